#pragma once
// A small activity indicator: a ring of dots. Switched on it shows the watched
// link as active (coloured, the lead dot darkest); switched off it stands
// greyed. It turns only while there is work to show: each pulse() turns it one
// round at ten frames a second, then it stands still again, so a link that is
// up but quiet repaints nothing. Shows the caller-ID link on the order board.
#include <QWidget>

class QTimer;

class ActivityIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit ActivityIndicator(QWidget *parent = nullptr);

    // The link's state: on shows it active, off greys it and stops any turn.
    void setAnimating(bool on);
    bool isAnimating() const { return m_on; }
    // Work arrived: one round, when on and shown; a pulse while turning starts the round again.
    void pulse();
    // Whether a round is under way (its frame timer runs).
    bool isTurning() const;
    int frame() const { return m_frame; }

    QSize sizeHint() const override { return {20, 20}; }

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void stopTurning();

    QTimer *m_timer = nullptr;
    bool m_on = false;
    int m_frame = 0;
    int m_stepsLeft = 0;
};
