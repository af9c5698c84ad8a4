#pragma once
// Tab belongs to the window's order of controls: Tab and Shift+Tab (with Ctrl
// held too) move the focus from a grid, list, tree or memo to the next /
// previous control, as from any other control. Arrows still move between
// cells; a memo takes no tab character, typed or pasted, so none reaches a
// saved text.
#include <QAbstractItemDelegate>
#include <QList>

class QAbstractItemView;
class QButtonGroup;
class QPlainTextEdit;
class QWidget;

void makeTabLeave(QAbstractItemView *view);
void makeTabLeave(QPlainTextEdit *edit);

// Every button of the group stays a stop for Tab. Qt keeps only the
// focused button of a group in the Tab order, as for radio buttons: a group of
// push buttons that each act (page buttons) would leave the others to the
// arrows, which press them.
void keepTabStops(QButtonGroup *group);

// Tab goes through the widgets in the order given (Shift+Tab back); what
// followed the first of them in the window's order follows the last.
void setTabChain(const QList<QWidget *> &widgets);

// Moves the focus from Widget (which has it) to the next or previous control
// of its window, as Tab or Shift+Tab on it does.
void moveFocusOn(QWidget *widget, bool next);

// For a view's closeEditor: a cell editor closed by Tab or Shift+Tab hands
// the focus on instead of opening the next cell's editor. Returns the hint to
// close with, and sets Leave to 1 (next), -1 (previous) or 0 (stay).
QAbstractItemDelegate::EndEditHint tabEditorHint(QAbstractItemDelegate::EndEditHint hint, int &leave);
