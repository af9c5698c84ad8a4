#pragma once
// What both dispatch control windows share: a window of its own that stays on
// top, with the map page control cxPageControl4 filling it.
class QString;
class QTabWidget;
class QWidget;

// Names and sizes the window and gives it the page control with its one page.
QTabWidget *func_BuildControlWindow(QWidget *form, const QString &name, const QString &caption, int width,
                                    int height);
