#pragma once
// Pop-up alerts at the edge of the screen: frameless windows with a bold
// caption, a text and a close button, each closing by itself after the display
// time. A click on an alert closes it. The main window keeps one manager; tests
// put a recording one in its place.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;
class QToolButton;

// One shown alert.
class AlertWindow : public QWidget
{
    Q_OBJECT
public:
    AlertWindow(QWidget *owner, const QString &caption, const QString &text, int displayMs);

    QLabel *captionLabel = nullptr; // bold 16 px
    QLabel *textLabel = nullptr;    // 13 px
    QToolButton *closeButton = nullptr;
    QTimer *lifeTimer = nullptr;
    // The hint (switched off: kept for the program, never shown) and the tag.
    QString hint;
    qint64 tag = 0;

signals:
    void clicked(AlertWindow *window);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

class AlertWindowManager : public QObject
{
    Q_OBJECT
public:
    // Alerts are windows of owner, so none outlives it.
    explicit AlertWindowManager(QWidget *owner);

    static constexpr int kDisplayMs = 20000;

    // Shows an alert; hint and tag travel with it.
    virtual void showAlert(const QString &caption, const QString &text, const QString &hint, qint64 tag);
    // The alerts still open, oldest first.
    QList<AlertWindow *> windows() const;
    // The click handler: closes the alert that was clicked.
    void proc_AlertClick(AlertWindow *window);

protected:
    // While alerts stand: a button shown, hidden, enabled, disabled or moved,
    // a page shown or hidden, a window moved, resized or shown, places them again.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Room kept from the screen's left and bottom edges (the main window's
    // tool tabs, its status bar).
    static constexpr int kEdgeClearance = 40;
    // How far apart the places tried for the stack lie.
    static constexpr int kPlaceStep = 20;
    // Puts the stack where it covers no working button of the program's
    // windows; when every place covers one, at the bottom left.
    void placeWindows();
    // Places the stack once the program's changes of the moment are made:
    // a page's switch shows and hides many buttons at once.
    void placeLater();
    QWidget *m_owner;
    QList<QPointer<AlertWindow>> m_windows;
    QTimer *m_placeTimer = nullptr;
    // Whether the application's events are watched (only while alerts stand).
    bool m_watching = false;
};
