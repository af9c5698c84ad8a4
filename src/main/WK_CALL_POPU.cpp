/*
 * Builds a small frameless window with four read-only fields and a close button, and places it
 * over another window on request. The fields are public and are filled from outside; this code
 * only creates, clears and shows them. Closing merely hides the window, so the same object and its
 * texts survive until the next call.
 */
#include "main/WK_CALL_POPU.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/AccessName.h"
#include "widgets/PopupForm.h"

TFRM_WK_CALL_POP::TFRM_WK_CALL_POP(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FRM_WK_CALL_POP"));
    setWindowTitle(QStringLiteral("배송원"));
    setFixedSize(465, 259);
    auto *layout = new QVBoxLayout(this);

    CGB_GROUP_POPUP_TITLE = new QWidget(this);
    CGB_GROUP_POPUP_TITLE->setObjectName(QStringLiteral("CGB_GROUP_POPUP_TITLE"));
    CGB_GROUP_POPUP_TITLE->setMouseTracking(true);
    // Borderless: the title panel is the handle the popup is dragged by.
    proc_DragWindowBy(CGB_GROUP_POPUP_TITLE);
    auto *titleLayout = new QHBoxLayout(CGB_GROUP_POPUP_TITLE);
    auto *title = new QLabel(QStringLiteral("배  송  원"), CGB_GROUP_POPUP_TITLE);
    title->setObjectName(QStringLiteral("lbTitle"));
    titleLayout->addWidget(title);
    layout->addWidget(CGB_GROUP_POPUP_TITLE);

    auto *rows = new QFormLayout;
    // Takes the member pointer by reference, so each call both creates the field and sets the
    // member.
    auto addRow = [&](QLineEdit *&edit, const char *name, const QString &caption) {
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        // The limit also cuts texts set by the program, so anything past 32 characters is not
        // shown.
        edit->setMaxLength(32);
        auto *label = new QLabel(caption, this);
        proc_SetCaptionLabel(label, edit);
        rows->addRow(label, edit);
    };
    addRow(edtWkName, "edtWkName", QStringLiteral("배송원명"));
    addRow(edtBrName, "edtBrName", QStringLiteral("총 판 명"));
    addRow(edtWkTel, "edtWkTel", QStringLiteral("연 락 처"));
    addRow(edtWkStatusCnt, "edtWkStatusCnt", QStringLiteral("운행실적"));
    layout->addLayout(rows);

    btnClose = new QPushButton(QStringLiteral("닫기"), this);
    proc_EscapeClicks(this, btnClose);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, &TFRM_WK_CALL_POP::btnCloseClick);
    layout->addWidget(btnClose, 0, Qt::AlignRight);
}

// Hiding keeps the texts, so without this a field that is not set again would still show the
// previous call's value.
void TFRM_WK_CALL_POP::proc_ClearEdit()
{
    edtWkName->clear();
    edtBrName->clear();
    edtWkTel->clear();
    edtWkStatusCnt->clear();
}

void TFRM_WK_CALL_POP::btnCloseClick()
{
    hide();
}

void TFRM_WK_CALL_POP::proc_ShowOver(QWidget *Owner)
{
    if (Owner) {
        const QRect frame = Owner->frameGeometry();
        // For an owner frame at (0,0) of 1000 by 800 the centre is (499,399), and the popup's
        // corner goes to (267,270). Without an owner the position is left alone.
        move(frame.center() - QPoint(width() / 2, height() / 2));
    }
    // A rider's call comes by itself: shown on top without taking the
    // keyboard from whatever the user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    show();
    // A popup still open from an earlier call is brought to the front again.
    raise();
}
