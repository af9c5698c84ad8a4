#pragma once
// A small busy indicator: a ring of dots that turns while the watched link is
// active and stands still (greyed) when it is not. Shows the caller-ID link's
// activity on the order board.
#include <QWidget>

class QTimer;

class ActivityIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit ActivityIndicator(QWidget *parent = nullptr);

    void setAnimating(bool on);
    bool isAnimating() const;
    int frame() const { return m_frame; }

    QSize sizeHint() const override { return {20, 20}; }

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QTimer *m_timer = nullptr;
    int m_frame = 0;
};
