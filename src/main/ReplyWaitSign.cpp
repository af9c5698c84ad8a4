#include "main/ReplyWaitSign.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>

#include "foundation/uTcpClient.h"
#include "widgets/AccessName.h"
#include "widgets/Announce.h"

namespace {

const QString kLineName = QStringLiteral("서버 응답");
const QString kWaiting = QStringLiteral("서버 응답을 기다리는 중…");

} // namespace

void proc_ShowReplyWaitsIn(QStatusBar *Bar, const QFont &Font)
{
    auto *line = new QLabel(Bar);
    line->setObjectName(QStringLiteral("DSB_REPLY_WAIT"));
    line->setFont(Font);
    line->setFrameShape(QFrame::StyledPanel);
    line->hide();
    Bar->addWidget(line);
    proc_SetAccessName(line, kLineName);
    const QPointer<QLabel> shown(line);
    const QPointer<QStatusBar> bar(Bar);
    gReplyWaitShown = [shown, bar](bool Waiting) {
        if (!shown)
            return;
        if (Waiting) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            shown->setText(kWaiting);
            shown->show();
            proc_SetAccessName(shown, kLineName, kWaiting);
            proc_AnnounceShown(shown, true, kWaiting);
            // The request holds the window's thread, so no event paints the
            // line (showing it lays the status bar out at once): the bar is
            // painted now, and the painting takes the cursor's change to the
            // display.
            if (bar && bar->isVisible())
                bar->repaint();
        } else {
            QApplication::restoreOverrideCursor();
            shown->hide();
            proc_SetAccessName(shown, kLineName);
            proc_AnnounceShown(shown, false);
        }
    };
}
