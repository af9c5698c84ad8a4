/*
 * Hosts one browser page in a top-level window that keeps its size and widgets between openings.
 * Each proc_Open loads the page anew and brings the window forward, and each close ends by calling
 * proc_Sys_Addr.
 */
#include "admin/WORD_ADDRU.h"

#include <QCloseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "foundation/ugnl.h"
#include "main/MainAddr.h"
#include "platform/Browser.h"
#include "widgets/AccessName.h"
#include "widgets/PageFailPanel.h"
#include "widgets/WindowInFront.h"

TFRM_WORD_ADDR *FRM_WORD_ADDR = nullptr;

TFRM_WORD_ADDR::TFRM_WORD_ADDR() : QWidget(nullptr, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    // Made once, shown from more than one window: above whichever opened it.
    proc_OpenAboveOpener(this);
    // Taller than a laptop's screen at its design size.
    proc_KeepOnScreen(this);
    setObjectName(QStringLiteral("FRM_WORD_ADDR"));
    setWindowTitle(QStringLiteral("자주사용하는명칭등록"));
    resize(1254, 861);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Chromium1 = func_NewBrowser(this);
    Chromium1->setObjectName(QStringLiteral("Chromium1"));
    proc_SetAccessName(Chromium1, QStringLiteral("자주사용하는명칭등록"));
    new PageFailPanel(Chromium1);
    layout->addWidget(Chromium1);
}

void TFRM_WORD_ADDR::proc_Open()
{
    Chromium1->loadUrl(gsUrlAddrWordAdd);
    // Only a hidden window is centred, so one that is already open stays where the user moved it.
    // At the design size rect().center() is (626, 430), the offset from the window's corner to its
    // middle.
    if (!isVisible() && screen())
        move(screen()->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void TFRM_WORD_ADDR::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    proc_Sys_Addr();
}
