/*
 * Lays out one goods tile, gives its buttons the tags a shared handler can tell them apart by, and
 * makes the bare parts of the tile press the name button. The constructor builds the child buttons
 * and filters the events of the name and price. Pointer entry, whether on the frame or on those
 * two, comes out as one signal. A left press on the frame itself is held in m_pressed through move
 * and release, and ends in a click of SB_NAME.
 */
#include "intake/FRM_GOODSU.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "foundation/ColorText.h"

TFRM_GOODS::TFRM_GOODS(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("TFRM_GOODS"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // Sets the resting white; it shows because autoFillBackground paints the palette's Window
    // colour.
    setHighlighted(false);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(1);
    auto button = [this](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setFlat(true);
        // Enter presses it as space does: the board is worked from the keyboard too.
        b->setAutoDefault(true);
        return b;
    };
    SB_NAME = button(QStringLiteral("SB_NAME"), QString());
    CLB_CHARGE = button(QStringLiteral("CLB_CHARGE"), QString());
    SB_MINUS = button(QStringLiteral("SB_MINUS"), QStringLiteral("-"));
    SB_PLUS = button(QStringLiteral("SB_PLUS"), QStringLiteral("+"));
    CBT_USE = new QPushButton(QStringLiteral("판매"), this);
    CBT_USE->setObjectName(QStringLiteral("CBT_USE"));
    CLB_ADULT = new QLabel(QStringLiteral("+19"), this);
    CLB_ADULT->setObjectName(QStringLiteral("CLB_ADULT"));
    CLB_ADULT->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    for (QPushButton *b : {SB_MINUS, SB_PLUS})
        b->setFixedWidth(24);
    // Name and price fill the tile, so a press lands on a button wherever it can.
    for (QPushButton *b : {SB_NAME, CLB_CHARGE, SB_MINUS, SB_PLUS})
        b->setSizePolicy(b->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    for (QPushButton *b : {SB_NAME, CLB_CHARGE})
        b->setMinimumWidth(0);
    grid->addWidget(SB_NAME, 0, 0, 1, 4);
    grid->addWidget(CLB_ADULT, 1, 0);
    grid->addWidget(CLB_CHARGE, 1, 1);
    grid->addWidget(SB_MINUS, 1, 2);
    grid->addWidget(SB_PLUS, 1, 3);
    grid->addWidget(CBT_USE, 2, 0, 1, 4);
    CLB_ADULT->hide();
    CBT_USE->hide();
    // The frame's own enterEvent does not tell which child the pointer is on, so these two are
    // watched through eventFilter.
    SB_NAME->installEventFilter(this);
    CLB_CHARGE->installEventFilter(this);
}

void TFRM_GOODS::setTags(int d)
{
    // Tile 3 gets 30 on these three buttons, 31 on "+" and 32 on "-".
    for (QPushButton *b : {SB_NAME, CLB_CHARGE, CBT_USE})
        b->setProperty("Tag", d * 10);
    SB_PLUS->setProperty("Tag", d * 10 + 1);
    SB_MINUS->setProperty("Tag", d * 10 + 2);
}

int TFRM_GOODS::tagOf(const QObject *button)
{
    // No button gives -1; a button whose tag was not set reads 0, the same as the name button of
    // tile 0.
    return button ? button->property("Tag").toInt() : -1;
}

QString TFRM_GOODS::goodsNo() const
{
    return SB_PLUS->property("Hint").toString();
}

void TFRM_GOODS::setHighlighted(bool on)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, on ? ColorText::toQColor(0xE0FFF9) : QColor(Qt::white));
    setPalette(p);
}

void TFRM_GOODS::enterEvent(QEnterEvent *event)
{
    emit pointed();
    QFrame::enterEvent(event);
}

bool TFRM_GOODS::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        setHighlighted(true);
        // Crossing from the frame onto a button emits the signal again, so receivers must bear
        // repeats.
        emit pointed();
    } else if (event->type() == QEvent::Leave) {
        setHighlighted(false);
    }
    // Enter and Leave are passed on, so the buttons keep their own hover handling.
    return QFrame::eventFilter(watched, event);
}

void TFRM_GOODS::mousePressEvent(QMouseEvent *event)
{
    // While the name button is disabled the bare tile takes no press either.
    if (event->button() != Qt::LeftButton || !SB_NAME->isEnabled()) {
        QFrame::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    SB_NAME->setDown(true);
    event->accept();
}

void TFRM_GOODS::mouseMoveEvent(QMouseEvent *event)
{
    // The frame holds the mouse during a press, so moves off the tile arrive too and let the
    // button spring up.
    if (m_pressed)
        SB_NAME->setDown(rect().contains(event->position().toPoint()));
    QFrame::mouseMoveEvent(event);
}

void TFRM_GOODS::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    // Cleared before click(), which runs directly connected slots at once.
    m_pressed = false;
    SB_NAME->setDown(false);
    event->accept();
    // Released off the tile: no press, as a button does.
    if (rect().contains(event->position().toPoint()))
        SB_NAME->click();
}
