#include "orders/SEND_MSGU.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/ufunc.h"
#include "main/MainU.h"

TFRM_SEND_MSG *FRM_SEND_MSG = nullptr;

namespace {
constexpr int kTitleMaxBytes = 100;
constexpr int kContentMaxBytes = 500;
} // namespace

TFRM_SEND_MSG::TFRM_SEND_MSG(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FRM_SEND_MSG"));
    auto *layout = new QVBoxLayout(this);
    edtTitle = new QLineEdit(this);
    edtTitle->setObjectName(QStringLiteral("edtTitle"));
    memContent = new QPlainTextEdit(this);
    memContent->setObjectName(QStringLiteral("memContent"));
    cxButton1 = new QPushButton(QStringLiteral("메세지전송"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    layout->addWidget(edtTitle);
    layout->addWidget(memContent, 1);
    layout->addWidget(cxButton1);
    connect(cxButton1, &QPushButton::clicked, this, &TFRM_SEND_MSG::cxButton1Click);
}

void TFRM_SEND_MSG::cxButton1Click()
{
    MSG.MSG_TITLE = edtTitle->text();
    MSG.MSG_CONTENT = memContent->toPlainText();
    if (MSG.MSG_TITLE.trimmed().isEmpty()) {
        func_ShowMsg(QStringLiteral("제목을 입력하세요."), QStringLiteral("I"));
        return;
    }
    if (MSG.MSG_TITLE.toUtf8().size() > kTitleMaxBytes) {
        func_ShowMsg(QStringLiteral("제목을 줄이세요"), QStringLiteral("I"));
        edtTitle->setFocus();
        return;
    }
    if (MSG.MSG_CONTENT.toUtf8().size() > kContentMaxBytes) {
        func_ShowMsg(QStringLiteral("내용을 줄이세요"), QStringLiteral("I"));
        memContent->setFocus();
        return;
    }
    if (FRM_MAIN)
        FRM_MAIN->proc_Send_Message(MSG);
    hide();
}
