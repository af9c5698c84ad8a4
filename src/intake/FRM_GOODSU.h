#pragma once
// One goods button of the menu board: name and price (both add the goods or
// open its options), "+" and "-" for goods without options, the sale/stop
// button of an errand store and the "+19" mark of adult goods. A press on the
// tile off its buttons (its padding, the gaps between them, the "+19" mark)
// acts as the name, so the whole tile is one target. The board keeps its
// frames for the form's lifetime and hides those it does not use.
#include <QFrame>

class QLabel;
class QPushButton;

class TFRM_GOODS : public QFrame
{
    Q_OBJECT
public:
    explicit TFRM_GOODS(QWidget *parent = nullptr);

    QPushButton *SB_NAME = nullptr;    // Tag d*10
    QPushButton *CLB_CHARGE = nullptr; // Tag d*10; property "Hint": the price text
    QPushButton *SB_PLUS = nullptr;    // Tag d*10+1; property "Hint": the goods number
    QPushButton *SB_MINUS = nullptr;   // Tag d*10+2
    QPushButton *CBT_USE = nullptr;    // Tag d*10; "판매" or "품절"
    QLabel *CLB_ADULT = nullptr;       // "+19"

    // The frame's button tags: d*10 for the name, price and sale buttons,
    // d*10+1 for "+", d*10+2 for "-".
    void setTags(int d);
    static int tagOf(const QObject *button);
    // The goods number the frame shows.
    QString goodsNo() const;
    // Light yellow while the pointer is on the name or the price.
    void setHighlighted(bool on);

signals:
    // The pointer entered the frame or one of its two big buttons.
    void pointed();

protected:
    void enterEvent(QEnterEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // A left press on the tile itself, not yet released.
    bool m_pressed = false;
};
