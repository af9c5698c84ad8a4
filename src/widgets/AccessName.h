#pragma once
// Names for screen readers and UI automation (Qt's accessibility bridge): every
// input, grid and indicator of a screen is named through these, so that the
// tree reads the same on every screen.
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QWidget;

// Names a widget: its caption, the label beside it or its hint. An indicator
// (an icon-only label or picture) also gets a description of its state in the
// program's own words; call again with the new state whenever it changes
// (a reader is told of the change).
void proc_SetAccessName(QWidget *Widget, const QString &Name, const QString &State = QString());

// A grey hint shown while the edit is empty (Qt's placeholder, never real
// text), which also names the edit unless a name is given.
void proc_SetHint(QLineEdit *Edit, const QString &Hint, const QString &Name = QString());

// The label beside a widget becomes its caption: the widget is named by the
// label's text, and a mnemonic in the label moves the focus to it.
void proc_SetCaptionLabel(QLabel *Label, QWidget *Widget);

// A popup menu named by what it is for, and each of its submenus (as they
// stand) by its title: a reader announces the menu it opens by that name.
void proc_SetMenuAccessName(QMenu *Menu, const QString &Name);

// An item that only heads a part of its menu ("---- 기타업무 ----"): read as
// a heading and skipped by the arrows, it cannot be chosen.
void proc_MarkMenuHeading(QAction *Item);

// A picture that only decorates (a background, a slide) needs no name.
void proc_MarkDecorative(QWidget *Widget);
bool func_IsDecorative(const QWidget *Widget);
