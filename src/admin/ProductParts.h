#pragma once
// What the product screen's tabs share inside the screen: named labels and
// buttons.
#include <QLabel>
#include <QPushButton>

namespace product_parts {

inline QLabel *newLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

inline QPushButton *newButton(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace product_parts
