#pragma once
// What the settlement tests share: a reply page as the fake server sends it
// and a press that waits for a button to come up again.
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

namespace staff_testing {

inline QString json(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Presses a button and waits until it is up again: a button that sends stays
// down until the clicks queued during its request have been dropped.
inline void press(QPushButton *button)
{
    button->click();
    QTRY_VERIFY(button->isEnabled());
}

} // namespace staff_testing
