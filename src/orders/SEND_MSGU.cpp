/*
 * Builds the message window in code and sends what is typed in it. The send button copies title
 * and body into gMsg, checks their sizes and passes the record to the main window. Both buttons
 * only hide the window, so the same widgets and record serve the next message. FormCreate empties
 * the boxes but leaves gMsg alone.
 */
#include "orders/SEND_MSGU.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/ufunc.h"
#include "main/MainU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/PopupForm.h"
#include "widgets/TabLeaves.h"
#include "widgets/TextLimit.h"
#include "widgets/WindowInFront.h"

TFRM_SEND_MSG *FRM_SEND_MSG = nullptr;

namespace {
// The byte limits count UTF-8 and can bite before the character limits. A Hangul syllable takes 3
// bytes, so 33 of them (99 bytes) fit the title and 34 (102) do not, though the box accepts 50.
// For the body, 166 syllables make 498 bytes and 167 make 501.
constexpr int kTitleMaxBytes = 100;
constexpr int kContentMaxBytes = 500;
constexpr int kTitleMaxChars = 50;
constexpr int kBodyMaxChars = 300;
} // namespace

TFRM_SEND_MSG::TFRM_SEND_MSG(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Made once, shown from more than one window: above whichever opened it.
    proc_OpenAboveOpener(this);
    setObjectName(QStringLiteral("FRM_SEND_MSG"));
    resize(692, 349);
    auto *layout = new QVBoxLayout(this);
    cxGroupBox37 = new QLabel(QStringLiteral("메세지"), this);
    cxGroupBox37->setObjectName(QStringLiteral("cxGroupBox37"));
    cxGroupBox37->setAlignment(Qt::AlignCenter);
    cxGroupBox37->setFixedHeight(37);
    cxGroupBox37->setStyleSheet(QStringLiteral("background-color: rgb(40, 58, 87); color: white;"));
    proc_DragWindowBy(cxGroupBox37);
    CTE_TITLE = new QLineEdit(this);
    CTE_TITLE->setObjectName(QStringLiteral("CTE_TITLE"));
    CTE_TITLE->setMaxLength(kTitleMaxChars);
    CMM_BODY = new QPlainTextEdit(this);
    CMM_BODY->setObjectName(QStringLiteral("CMM_BODY"));
    makeTabLeave(CMM_BODY);
    proc_LimitPlainText(CMM_BODY, kBodyMaxChars);
    proc_SetAccessName(CMM_BODY, QStringLiteral("내용"));
    auto *titleRow = new QHBoxLayout;
    auto *titleLabel = new QLabel(QStringLiteral("제목"), this);
    proc_SetCaptionLabel(titleLabel, CTE_TITLE);
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(CTE_TITLE, 1);
    auto *buttons = new QHBoxLayout;
    cxButton1 = new QPushButton(QStringLiteral("메세지전송"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton2 = new QPushButton(QStringLiteral("닫기"), this);
    proc_EscapeClicks(this, cxButton2);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    buttons->addStretch(1);
    buttons->addWidget(cxButton1);
    buttons->addWidget(new QLabel(QStringLiteral("|"), this));
    buttons->addWidget(cxButton2);
    buttons->addStretch(1);
    layout->addWidget(cxGroupBox37);
    layout->addLayout(titleRow);
    layout->addWidget(CMM_BODY, 1);
    layout->addLayout(buttons);
    connect(cxButton1, &QPushButton::clicked, this, &TFRM_SEND_MSG::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &TFRM_SEND_MSG::cxButton2Click);
    // Must come after both boxes exist, since it clears them through their pointers.
    FormCreate();
}

void TFRM_SEND_MSG::FormCreate()
{
    CTE_TITLE->clear();
    CMM_BODY->clear();
}

void TFRM_SEND_MSG::cxButton1Click()
{
    // Trimming serves this test only: a title of blanks is refused, but an accepted one keeps its
    // outer spaces. An empty body is let through.
    if (CTE_TITLE->text().trimmed().isEmpty()) {
        func_ShowMsg(QStringLiteral("제목을 입력하세요."), QStringLiteral("I"));
        return;
    }
    // The record is filled before the size checks, so a refused text stays in gMsg until the next
    // attempt overwrites it.
    gMsg.MSG_TITLE = CTE_TITLE->text();
    gMsg.MSG_CONTENT = CMM_BODY->toPlainText();
    if (gMsg.MSG_TITLE.toUtf8().size() > kTitleMaxBytes) {
        func_ShowMsg(QStringLiteral("제목을 줄이세요"), QStringLiteral("I"));
        CTE_TITLE->setFocus();
        return;
    }
    if (gMsg.MSG_CONTENT.toUtf8().size() > kContentMaxBytes) {
        func_ShowMsg(QStringLiteral("내용을 줄이세요"), QStringLiteral("I"));
        CMM_BODY->setFocus();
        return;
    }
    bool sent = false;
    {
        // The inner block limits the busy guard to the send call, so it is gone before the window
        // hides.
        const ButtonBusy busy(cxButton1);
        // Without a main window nothing is called and sent stays false, which is treated like a
        // failed send.
        sent = FRM_MAIN && FRM_MAIN->proc_Send_Message(gMsg);
    }
    // A message that did not go keeps its texts and the window, to be sent again.
    if (sent)
        hide();
}

void TFRM_SEND_MSG::cxButton2Click()
{
    hide();
}
