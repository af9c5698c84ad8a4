/*
 * Covers a browser with a plain failure panel when one of its loads ends badly. The panel is a
 * child of the browser but stands in no layout, so it takes over the browser's size itself,
 * through an event filter. loadEnd shows or hides it; retry only sends the request again and
 * leaves the outcome to the next loadEnd.
 */
#include "widgets/PageFailPanel.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Browser.h"
#include "widgets/AccessName.h"

PageFailPanel::PageFailPanel(Browser *Browser) : QWidget(Browser), m_browser(Browser)
{
    setObjectName(QStringLiteral("PageFailPanel"));
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    lblPageFail = new QLabel(QStringLiteral("지도를 불러오지 못했습니다"), this);
    lblPageFail->setObjectName(QStringLiteral("lblPageFail"));
    lblPageFail->setAlignment(Qt::AlignCenter);
    lblPageFail->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lblPageAddress = new QLabel(this);
    lblPageAddress->setObjectName(QStringLiteral("lblPageAddress"));
    lblPageAddress->setAlignment(Qt::AlignCenter);
    lblPageAddress->setWordWrap(true);
    // Plain text, so that characters in the address that look like markup are shown as they are.
    lblPageAddress->setTextFormat(Qt::PlainText);
    lblPageAddress->setTextInteractionFlags(Qt::TextSelectableByMouse);
    proc_SetAccessName(lblPageAddress, QStringLiteral("지도 주소"));
    btnPageRetry = new QPushButton(QStringLiteral("다시 시도"), this);
    btnPageRetry->setObjectName(QStringLiteral("btnPageRetry"));
    layout->addWidget(lblPageFail);
    layout->addWidget(lblPageAddress);
    layout->addWidget(btnPageRetry, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    hide();

    Browser->installEventFilter(this);
    connect(Browser, &Browser::loadEnd, this, [this](bool ok) { loadEnd(ok); });
    connect(btnPageRetry, &QPushButton::clicked, this, [this] { retry(); });
}

bool PageFailPanel::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == m_browser && Event->type() == QEvent::Resize)
        setGeometry(m_browser->rect());
    return QWidget::eventFilter(Watched, Event);
}

void PageFailPanel::loadEnd(bool Ok)
{
    // Done before the result is looked at: either way the request is over, and a button left
    // disabled would still be so at the next failure.
    btnPageRetry->setEnabled(true);
    if (Ok) {
        hide();
        return;
    }
    lblPageAddress->setText(m_browser->address());
    // Sized here too, since a browser not resized after the panel was made has sent the filter
    // nothing.
    setGeometry(m_browser->rect());
    show();
    raise();
}

void PageFailPanel::retry()
{
    // One request at a time: the button comes back when this load ends.
    btnPageRetry->setEnabled(false);
    m_browser->askAgain();
}
