#pragma once
// What a user sees of a screen's layout: every caption whole and no control
// lying over another.
#include <QStringList>

class QWidget;

namespace testing_support {

// The shown texts under root (root included) that their widget cuts: labels,
// buttons, check and radio boxes, group box titles, tabs, grid column captions
// and grid footers, and texts a widget holds outside its parent. A grid cell
// longer than its column is no fault (the user widens the column); its
// caption is. Each entry names the widget, its text and the room it needs and has.
QStringList cutTexts(QWidget *root);

// Pairs of shown sibling widgets under root that lie over each other. The
// parts a control lays out itself (a grid's viewport and header, a tab widget's
// bar, a spin box's edit) are not looked at. Widgets named in floating (object
// names) stand over others by design and are left out.
QStringList overlappingSiblings(QWidget *root, const QStringList &floating = {});

// Both of the above for root as it shows now and for each page of every tab
// widget under it in turn (each put back as it was), without repeats.
QStringList layoutFaults(QWidget *root, const QStringList &floating = {});

} // namespace testing_support
