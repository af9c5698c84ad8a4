#pragma once
// A screen of the board panel opened from the top menu: created without an owner
// on the first press of its button, it puts itself into the main window's board
// panel and lives until the main window frees it at shutdown.
#include <QWidget>
#include <functional>

// Has the main window load its base data again after a screen changed it
// (0 everything, 1 the store data); nothing without a main window. Tests put a
// recorder in its place.
extern std::function<void(int iPartType)> gReInitialization;

class BoardScreen : public QWidget
{
    Q_OBJECT
public:
    int Tag = 0;

    // Puts the screen into the main window's board panel.
    void FormCreate();

protected:
    // The form's name and caption; the form calls FormCreate once it is built.
    BoardScreen(const QString &name, const QString &caption, QWidget *parent);
};
