#pragma once
// Controls the store screen's pages are built from, shared by the units of
// the screen (STOREINFOU and its page files).
#include <QString>
#include <initializer_list>
#include <utility>

class GridModel;
class GridView;
struct TADDR_INFO;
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
// Columns ADDR_1, ADDR_2 and ADDR_3 .. ADDR_12 of a place-name grid record
// from a place of the address tree in 시/도 Addr1 and 구/군 Addr2.
void setPlaceCells(GridModel *m, int record, const TADDR_INFO &e, const QString &Addr1, const QString &Addr2);
} // namespace storeinfo_parts
