#pragma once
// Controls the store screen's pages are built from, shared by the units of
// the screen (STOREINFOU and its page files).
#include <QString>
#include <initializer_list>
#include <utility>

class GridView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace storeinfo_parts {
QPushButton *newButton(const QString &text, const char *name, QWidget *parent);
QLabel *newLabel(const QString &text, QWidget *parent);
QComboBox *newCombo(const char *name, const QString &accessName, QWidget *parent);
// A read-only list of whole rows (row height 25, header 30).
GridView *newListGrid(const char *name, const QString &accessName, QWidget *parent,
                      std::initializer_list<std::pair<const char *, const char *>> columns);
// An area search edit with the hint "지역검색".
QLineEdit *newAreaSearch(const char *name, QWidget *parent);
} // namespace storeinfo_parts
