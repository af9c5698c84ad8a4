/*
 * Shows one notice in a small read-only tool window that stays on top, and lets the user stop that
 * notice's alarm. The constructor builds the widgets, then proc_Fill copies a TNotice into them
 * and stores its SEQ_NO on the title field. cxButton1Click reads that key back to find the notice
 * in the shared gNotice list and in the main window's number list, so proc_Fill has to run before
 * the button can act on a notice. An event filter watches the focus and ends the dimmed state.
 */
#include "main/NOTICE_VIEWU.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "foundation/ugnl.h"
#include "main/MainU.h"
#include "widgets/AccessName.h"
#include "widgets/PopupForm.h"
#include "widgets/TabLeaves.h"

TFRM_NOTICE_VIEW::TFRM_NOTICE_VIEW(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FRM_NOTICE_VIEW"));
    setWindowTitle(QStringLiteral("공지 알람"));
    // Pop-ups come one per notice: a closed one must not stay behind.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(722, 353);
    // Needs the size set above: the window's own half size is taken off the screen's centre. With
    // 722 x 353 the offset is (360, 176), so a work area centred at (959, 519) puts the top left
    // corner at (599, 343).
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    setWindowOpacity(kDimmedOpacity);

    auto *grid = new QGridLayout(this);
    // The label and edit pointers come in by reference, so each call fills the member fields
    // themselves.
    const auto makeRow = [this, grid](QLabel *&label, const QString &caption, QLineEdit *&edit, const char *name,
                                      int row) {
        label = new QLabel(caption, this);
        // Without this the label would not paint the Window colour that proc_Fill puts in its
        // palette.
        label->setAutoFillBackground(true);
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        proc_SetCaptionLabel(label, edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
    };
    makeRow(cxLabel42, QStringLiteral("공지 구분"), CTE_NOTICE_GUBUN, "CTE_NOTICE_GUBUN", 0);
    makeRow(cxLabel1, QStringLiteral("제목"), CTE_TITLE, "CTE_TITLE", 1);
    makeRow(cxLabel2, QStringLiteral("입력자 그룹명"), CTE_GROUP, "CTE_GROUP", 2);
    CMM_BODY = new QPlainTextEdit(this);
    CMM_BODY->setObjectName(QStringLiteral("CMM_BODY"));
    makeTabLeave(CMM_BODY);
    CMM_BODY->setReadOnly(true);
    CMM_BODY->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CMM_BODY->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CMM_BODY->setLineWrapMode(QPlainTextEdit::NoWrap);
    proc_SetAccessName(CMM_BODY, QStringLiteral("내용"));
    grid->addWidget(CMM_BODY, 3, 0, 1, 2);
    grid->setRowStretch(3, 1);
    cxButton1 = new QPushButton(QStringLiteral("알림삭제"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    grid->addWidget(cxButton1, 4, 1, Qt::AlignRight);
    connect(cxButton1, &QPushButton::clicked, this, &TFRM_NOTICE_VIEW::cxButton1Click);
    // "알림삭제" is the pop-up's only way out: Escape does what it does.
    proc_EscapeClicks(this, cxButton1);
    for (QWidget *w : {static_cast<QWidget *>(CTE_TITLE), static_cast<QWidget *>(CTE_GROUP),
                       static_cast<QWidget *>(CMM_BODY), static_cast<QWidget *>(cxButton1)})
        w->installEventFilter(this);
}

void TFRM_NOTICE_VIEW::proc_Fill(const TNotice &Notice)
{
    // Stays invalid for a kind not named below, and the labels then keep the palette they have.
    QColor colour;
    if (Notice.ARTICLE_TYPE == QStringLiteral("플랫폼공지"))
        colour = QColor(255, 128, 0);
    else if (Notice.ARTICLE_TYPE == QStringLiteral("제휴사공지"))
        colour = QColor(181, 181, 255);
    else if (Notice.ARTICLE_TYPE == QStringLiteral("배송그룹공지"))
        colour = QColor(255, 104, 180);
    if (colour.isValid())
        for (QLabel *label : {cxLabel42, cxLabel1, cxLabel2}) {
            QPalette p = label->palette();
            p.setColor(QPalette::Window, colour);
            label->setPalette(p);
        }
    CTE_NOTICE_GUBUN->setText(Notice.ARTICLE_TYPE);
    CTE_TITLE->setText(Notice.ARTICLE_TITLE);
    // Kept as text, because cxButton1Click compares it with SEQ_NO and removes it from a list by
    // value.
    CTE_TITLE->setProperty("Hint", Notice.SEQ_NO.str());
    CTE_GROUP->setText(Notice.PUT_GRP_NAME);
    CMM_BODY->setPlainText(Notice.ARTICLE_BODY);
}

void TFRM_NOTICE_VIEW::cxButton1Click()
{
    const QString seqNo = CTE_TITLE->property("Hint").toString();
    if (FRM_MAIN)
        FRM_MAIN->gsl_Notice_No.removeAll(seqNo);
    // The entry stays in gNotice and is just flagged; the search ends at the first match, and no
    // match changes nothing.
    for (TNotice &n : gNotice)
        if (n.SEQ_NO == seqNo) {
            n.bRead = true;
            n.bDel = true;
            break;
        }
    // WA_DeleteOnClose makes this delete the window once control is back in the event loop, so
    // pointers to it must not be used later.
    close();
}

void TFRM_NOTICE_VIEW::CMM_BODYEnter()
{
    setWindowOpacity(1.0);
}

bool TFRM_NOTICE_VIEW::eventFilter(QObject *watched, QEvent *event)
{
    // Focus events are observed, not consumed: the base class call lets the widget handle them as
    // usual.
    if (event->type() == QEvent::FocusIn)
        CMM_BODYEnter();
    return QWidget::eventFilter(watched, event);
}
