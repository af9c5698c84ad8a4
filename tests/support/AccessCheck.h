#pragma once
// What a screen reader or UI automation tool needs of every screen: each
// visible input, grid, button and picture indicator carries an accessible name.
#include <QStringList>

class QWidget;

namespace testing_support {

// The visible controls under root (root included) that a reader would find
// without a name: line edits, spin and date edits, combos, check boxes, radio
// and other buttons, grids and lists, and labels that show only a picture
// (unless marked decorative). Each entry names the widget's class, object name
// and its parents' object names. Parts that a control draws for itself (a
// grid's headers, a combo's list, a tab bar's arrows) are not looked at.
QStringList unnamedControls(QWidget *root);

// A widget as the checks name it: its class, then its parents' object names
// (class names where a parent has none) down to it.
QString describeWidget(const QWidget *w);

} // namespace testing_support
