// The intake form's auxiliaries: the user phrases, the wheel over its long
// lists, the page change and a few small handlers.
#include "intake/ACCEPTU.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "main/Settings.h"
#include "widgets/AccessName.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/PopupForm.h"

namespace {

// Gives the intake form its helpers around the order fields: phrases for the notes, row-wise wheel
// scrolling, the clearing of an address and the work done when a page comes to the front.
// buildAuxiliaries wires them to controls it doesn't create, such as the notes, the long lists and
// the pay buttons, so the page builders have to run before it. A phrase travels from the fixed
// list, the user settings or the edit panel through func_PhraseInFront into CM_ETC. The wheel
// handler and the page change both go by the current page index, and the tags
// ApplicationEvents1_Tag and cxPageControl1_Tag switch them on or mute them.
const QStringList kFixedPhrases{
    QStringLiteral("빠른배송해주세요"), QStringLiteral("뜨겁게해주세요"),   QStringLiteral("차갑게해주세요"),
    QStringLiteral("신분증확인해주세요"), QStringLiteral("5만원권"),        QStringLiteral("10만원권수표"),
    QStringLiteral("현관비밀번호"),     QStringLiteral("문앞에놔주세요"),   QStringLiteral("노크해주세요"),
    QStringLiteral("벨눌러주세요"),     QStringLiteral("전화주세요"),       QStringLiteral("수저넉넉하게주세요"),
    QStringLiteral("포장잘해주세요"),   QStringLiteral("요기요선결제"),     QStringLiteral("배달의민족건결제"),
    QStringLiteral("배달통선결제"),     QStringLiteral("단골고객님")};

QStringList userPhrases()
{
    return {gUserSet.Msg1, gUserSet.Msg2, gUserSet.Msg3, gUserSet.Msg4, gUserSet.Msg5};
}

// A menu caption shows "&" as typed, not as a shortcut mark.
QString menuCaption(const QString &phrase)
{
    // The phrase is copied first because replace works in place. "A&B" becomes "A&&B" for the
    // caption alone; the action's data keeps "A&B", and that is what goes into the notes.
    return QString(phrase).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

QString func_PhraseInFront(const QString &Phrase, const QString &Remark)
{
    // The new phrase goes before what is already there, so the latest one stands first: "노크해주세요"
    // put before "★5만원권★2층" gives "★노크해주세요★★5만원권★2층".
    return QStringLiteral("★") + Phrase + QStringLiteral("★") + Remark;
}

void TFRM_ACCEPT::buildAuxiliaries()
{
    // The phrase button stands right of the notes.
    CBT_FAV = new QPushButton(QStringLiteral("상용구"), cxTabSheet2);
    CBT_FAV->setObjectName(QStringLiteral("CBT_FAV"));
    // The notes sit in a grid nested inside other layouts, so each grid below the page is asked
    // for CM_ETC; indexOf answers -1 where it is absent. buildCustomerPage puts the notes in row
    // 11, column 1 over three columns, so the button lands in row 11, column 1 + 3 = 4.
    for (QGridLayout *grid : cxTabSheet2->findChildren<QGridLayout *>()) {
        const int at = grid->indexOf(CM_ETC);
        if (at < 0)
            continue;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
        grid->addWidget(CBT_FAV, row, column + columnSpan);
        break;
    }
    PPM_USER_MSG = new QMenu(this);
    PPM_USER_MSG->setObjectName(QStringLiteral("PPM_USER_MSG"));
    proc_SetMenuAccessName(PPM_USER_MSG, QStringLiteral("상용구"));
    for (const QString &phrase : kFixedPhrases)
        PPM_USER_MSG->addAction(menuCaption(phrase))->setData(phrase);
    PPM_USER_MSG->addSeparator();
    // These five actions start without text, and proc_User_Msg_Popup fills them by position from
    // userPhrases. The number here has to match the length of that list, since at() there does no
    // range repair. The object names run from MenuItem6 to MenuItem10.
    for (int i = 0; i < 5; ++i) {
        QAction *item = PPM_USER_MSG->addAction(QString());
        item->setObjectName(QStringLiteral("MenuItem%1").arg(6 + i));
        userMsgItems << item;
    }
    MenuItem4 = PPM_USER_MSG->addSeparator();
    MenuItem5 = PPM_USER_MSG->addAction(QStringLiteral("사용자설정"));
    MenuItem5->setObjectName(QStringLiteral("MenuItem5"));
    CBT_FAV->setMenu(PPM_USER_MSG);
    // The user phrases are read again each time the menu opens, so a change of the settings shows
    // without building the menu anew.
    connect(PPM_USER_MSG, &QMenu::aboutToShow, this, &TFRM_ACCEPT::proc_User_Msg_Popup);
    connect(PPM_USER_MSG, &QMenu::triggered, this, &TFRM_ACCEPT::proc_User_Msg_Click);

    pnlUserMsg = new QFrame(cxTabSheet2);
    pnlUserMsg->setObjectName(QStringLiteral("pnlUserMsg"));
    pnlUserMsg->setFrameShape(QFrame::Box);
    pnlUserMsg->setAutoFillBackground(true);
    auto *panelLayout = new QGridLayout(pnlUserMsg);
    auto *title = new QLabel(QStringLiteral("사용자 저장 문구"), pnlUserMsg);
    title->setObjectName(QStringLiteral("cxLabel30"));
    proc_DragPanelBy(title, pnlUserMsg);
    panelLayout->addWidget(title, 0, 0, 1, 2);
    for (int i = 0; i < 5; ++i) {
        auto *label = new QPushButton(QStringLiteral("설정%1").arg(i + 1), pnlUserMsg);
        label->setObjectName(QStringLiteral("cxLabel%1").arg(31 + i));
        label->setFlat(true);
        label->setToolTip(QStringLiteral("라벨을 선택하시면 설정문구가 추가됩니다."));
        auto *edit = new QLineEdit(pnlUserMsg);
        edit->setObjectName(QStringLiteral("CTE_USER_MSG%1").arg(i + 1));
        edit->setToolTip(QStringLiteral("설정라벨을 선택하시면 저장문구가 추가됩니다."));
        proc_SetAccessName(edit, label->text());
        panelLayout->addWidget(label, i + 1, 0);
        panelLayout->addWidget(edit, i + 1, 1);
        userMsgLabels << label;
        CTE_USER_MSG << edit;
        // The index is captured by value because the loop variable is gone when the click comes.
        // The handler takes a tag from 1, like the captions "설정1" to "설정5".
        connect(label, &QPushButton::clicked, this, [this, i] { proc_User_Msg_Label(i + 1); });
    }
    auto *buttons = new QHBoxLayout;
    cxButton20 = new QPushButton(QStringLiteral("저장"), pnlUserMsg);
    cxButton20->setObjectName(QStringLiteral("cxButton20"));
    cxButton24 = new QPushButton(QStringLiteral("닫기"), pnlUserMsg);
    cxButton24->setObjectName(QStringLiteral("cxButton24"));
    buttons->addStretch(1);
    buttons->addWidget(cxButton20);
    buttons->addWidget(cxButton24);
    panelLayout->addLayout(buttons, 6, 0, 1, 2);
    pnlUserMsg->hide();
    connect(cxButton20, &QPushButton::clicked, this, &TFRM_ACCEPT::proc_Save_User_Msg);
    connect(cxButton24, &QPushButton::clicked, pnlUserMsg, &QWidget::hide);

    // The wheel over these lists moves them a row at a time (see
    // ApplicationEvents1Message); a list's wheel goes to its viewport.
    for (QAbstractScrollArea *list : std::initializer_list<QAbstractScrollArea *>{
             CTV_ADD_GOODS, cxScrollBox1, CTV_ADDR_WORD, cxGridADDRGrpAll}) {
        wheelLists << list->viewport();
        list->viewport()->installEventFilter(this);
    }
    // Pointing at the goods groups or the goods search gives the wheel back.
    for (QWidget *w : std::initializer_list<QWidget *>{CTV_GOODS_GRP, cxGroupBox18, CTE_GOODS_NAME, cxButton2})
        w->installEventFilter(this);

    // The page change, by the user or the program alike; a click on the
    // page in front runs it again.
    connect(cxPageControl1, &QTabWidget::tabBarClicked, this, [this](int index) {
        // Qt sends tabBarClicked before it switches the page. A click on another tab therefore
        // fails this test, and just a click on the tab already in front passes, for which no
        // change of page would be reported.
        if (index == cxPageControl1->currentIndex())
            cxPageControl1Change();
    });

    // Small handlers.
    connect(cxButton28, &QPushButton::clicked, this, [this] { cxPageControl1->setCurrentIndex(7); });
    // "카드", "현금" and "선결제": a click on the one that is down keeps it down.
    for (QPushButton *pay : {cxButton23, cxButton25, cxButton27})
        connect(pay, &QPushButton::clicked, this, [pay](bool down) {
            // A click on a checked button lets it up, which would leave no payment kind chosen.
            // Since clicked comes from a user's click and not from setChecked, the toggled handler
            // in buildPayPage can still let the other two up.
            if (!down)
                pay->setChecked(true);
        });
    cxLabel4->installEventFilter(this);
    cxLabel8->installEventFilter(this);
}

void TFRM_ACCEPT::proc_Caption_Event(QObject *watched, QEvent *event)
{
    if (watched == cxLabel4 && event->type() == QEvent::MouseButtonRelease
        && !CMM_DVRY_CHARGE->toPlainText().trimmed().isEmpty()) {
        CGB_DVRY_CHARGE->show();
        CGB_DVRY_CHARGE->raise();
    }
    if (watched == cxLabel8 && event->type() == QEvent::MouseButtonDblClick)
        proc_Clear_Addr_Name();
}

void TFRM_ACCEPT::proc_Clear_Addr_Name()
{
    // The address line and the areas keep their text.
    for (QLineEdit *e : {CTE_ADDR_NAME, CTE_ADDR_NAME_OLD, CTE_ADDR_NAME_NEW, CTE_CU_MAP_X, CTE_CU_MAP_Y})
        e->clear();
    CM_ADDR_DETAIL->clear();
    CTE_ADDR1->setToolTip(QString());
    // The hidden distance field and its label are reset together, because the map position they
    // were measured to has just been cleared.
    CTE_DIS->setText(QStringLiteral("0"));
    CLB_DIS->setText(QStringLiteral("0.000km"));
}

// ---- phrases ----------------------------------------------------------------------

void TFRM_ACCEPT::proc_User_Msg_Popup()
{
    const QStringList phrases = userPhrases();
    for (int i = 0; i < userMsgItems.size(); ++i) {
        userMsgItems[i]->setText(menuCaption(phrases.at(i)));
        userMsgItems[i]->setData(phrases.at(i));
        userMsgItems[i]->setVisible(!phrases.at(i).isEmpty());
    }
    MenuItem4->setVisible(!phrases.join(QString()).trimmed().isEmpty());
}

void TFRM_ACCEPT::proc_User_Msg_Click(QAction *item)
{
    if (!item || item->isSeparator())
        return;
    if (item == MenuItem5) {
        const QStringList phrases = userPhrases();
        for (int i = 0; i < CTE_USER_MSG.size(); ++i)
            CTE_USER_MSG[i]->setText(phrases.at(i));
        pnlUserMsg->adjustSize();
        // The panel is a direct child of cxTabSheet2 and lies in no layout, while the button sits
        // deeper, inside the scrolled page. Its corner is therefore mapped to the page's
        // coordinates, so that the panel opens over the button wherever the page is scrolled to.
        pnlUserMsg->move(CBT_FAV->mapTo(cxTabSheet2, QPoint(0, 0)));
        pnlUserMsg->show();
        pnlUserMsg->raise();
        CTE_USER_MSG.first()->setFocus();
        return;
    }
    pnlUserMsg->hide();
    CM_ETC->setPlainText(func_PhraseInFront(item->data().toString(), CM_ETC->toPlainText()));
    CM_ETC->setFocus();
    // setPlainText puts the cursor back at the start; moving it to the end lets the user go on
    // typing after the existing notes.
    CM_ETC->moveCursor(QTextCursor::End);
}

void TFRM_ACCEPT::proc_User_Msg_Label(int tag)
{
    if (tag < 1 || tag > CTE_USER_MSG.size())
        return;
    // The text is taken from the edit as it stands, so a phrase just typed can be used without
    // saving it. Tag 1 reads the first edit, at index 0.
    CM_ETC->setPlainText(func_PhraseInFront(CTE_USER_MSG.at(tag - 1)->text(), CM_ETC->toPlainText()));
    CM_ETC->setFocus();
    CM_ETC->moveCursor(QTextCursor::End);
    pnlUserMsg->hide();
}

void TFRM_ACCEPT::proc_Save_User_Msg()
{
    QStringList phrases;
    for (int i = 0; i < 5; ++i)
        phrases << CTE_USER_MSG.at(i)->text();
    proc_SetUserPhrases(phrases);
}

// ---- the wheel ----------------------------------------------------------------------

bool TFRM_ACCEPT::ApplicationEvents1Message(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter
        && (watched == CTV_GOODS_GRP || watched == cxGroupBox18 || watched == CTE_GOODS_NAME || watched == cxButton2))
        ApplicationEvents1_Tag = 0;
    if (event->type() != QEvent::Wheel || ApplicationEvents1_Tag != 1 || !wheelLists.contains(watched))
        return false;
    const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
    // A sideways turn is not ours: the list takes it as usual.
    if (delta == 0)
        return false;
    // Away from the user scrolls up; toward the user down.
    const bool down = delta < 0;
    std::function<void()> step;
    const int page = cxPageControl1->currentIndex();
    // The list to move follows from the pages in front, not from the list under the pointer. On
    // the menu page it is the added goods while the option panel is visible, else the scroll box.
    if (page == kMenuPage) {
        if (PNL_OPTION->isVisible())
            step = [this, down] { CTV_ADD_GOODS->scrollStep(down); };
        else
            step = [this, down] {
                cxScrollBox1->verticalScrollBar()->triggerAction(down ? QAbstractSlider::SliderSingleStepAdd
                                                                      : QAbstractSlider::SliderSingleStepSub);
            };
    } else if (page == kAddrPage && cxPageControl2->currentIndex() == 2) {
        GridView *list = cxPageControl4->currentIndex() == 0 ? CTV_ADDR_WORD : cxGridADDRGrpAll;
        step = [list, down] { list->scrollStep(down); };
    } else {
        return false;
    }
    // One step per whole notch; a finer wheel's parts of a notch add up
    // until they make one. A turn the other way starts afresh.
    if ((wheelRest < 0) != down)
        wheelRest = 0;
    wheelRest += delta;
    const int notches = qAbs(wheelRest / QWheelEvent::DefaultDeltasPerStep);
    wheelRest %= QWheelEvent::DefaultDeltasPerStep;
    for (int i = 0; i < notches; ++i)
        step();
    // The event counts as handled even when no whole notch was reached; otherwise the list would
    // also scroll by itself for the partial turn.
    return true;
}

// ---- the page change ------------------------------------------------------------------

void TFRM_ACCEPT::cxPageControl1Change()
{
    // While the tag is 1, code can switch pages without starting the searches and refreshes below.
    if (cxPageControl1_Tag == 1)
        return;
    const int page = cxPageControl1->currentIndex();
    if (page == 1) {
        proc_Refresh_Dvry_Type();
    } else if (page == kAddrPage) {
        proc_Open_Addr_Search();
    } else if (page == kMenuPage && func_Has_Menu_Page()) {
        cxGroupBox18->hide();
        if (QString(gUserSet.MenuPopup) != QLatin1String("Y")) {
            // Back from the picker: the goods groups return to the board.
            const int n = int(gslStCode.indexOf(CTE_ST_NO->text()));
            // The store number is looked up in gslStCode and the place found is used in gStList,
            // so both lists must keep the same order. An unknown number gives -1 and skips the
            // refill. isHidden tells whether the popup itself was hidden, even if its page is not
            // on screen.
            if (!pnlAlarmPopup->isHidden() && n >= 0 && n < gStList.size())
                proc_Fill_Goods_Grp(gStList.at(n));
            pnlAlarmPopup->hide();
            cxGroupBox18->show();
            proc_Set_Menu_Board();
        } else {
            pnlAlarmPopup->show();
            proc_Show_Menu_Pop();
        }
    }
    // The panel stands on the customer page, which is no longer in front.
    if ((page == kAddrPage || page == kMenuPage) && !pnl_Cu_Old_Addr->isHidden())
        pnl_Cu_Old_Addr->hide();
}
