/*
 * Shows one new order and sends the user's answer to it. proc_LoadOrder clears the popup, fetches
 * the detail reply, fills the fields and the goods tree and shows the window, which starts a
 * one-second timer. For two order paths that timer counts down to a deadline and then refuses the
 * order by itself; for the others it only repeats the alert sound. Buttons, refusal menu and timer
 * all send through proc_Send_OrderConfirm, where m_sending lets one request run at a time. The
 * order number, its state and its path live in hidden fields, which proc_init empties along with
 * the visible ones.
 */
#include "orders/ALAM_ORDERU.h"

#include <QAction>
#include <QButtonGroup>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "foundation/Clock.h"
#include "foundation/Money.h"
#include "foundation/OrderCodes.h"
#include "foundation/uOrderTime.h"
#include "foundation/uTcpClient.h"
#include "foundation/uLanSet.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "main/MainLoads.h"
#include "main/Sounds.h"
#include "orders/ORDU.h"
#include "orders/OrderRequests.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GoodsTree.h"
#include "widgets/ImageCombo.h"
#include "widgets/TabLeaves.h"

TFRM_ALAM_ORDER *FRM_ALAM_ORDER = nullptr;

namespace {

// The detail request's code also opens the log lines about its reply. The confirm request is used
// for every answer except a refusal, which goes out as kOrderStatusReq.
const QString kDetailReq = QStringLiteral("CS01_13_V01");
const QString kConfirmReq = QStringLiteral("CS01_12_V02");
constexpr int kNewOrderSound = 3;
// The refusal reason of an order nobody confirmed in time.
constexpr int kUnansweredReason = 9999;

// Fields of the order row of the detail reply.
namespace DetailField {
// Zero-based positions in the row's field list. They are read with value(), which gives an empty
// text for a position past the end, so a short row leaves fields blank instead of failing.
enum : int {
    State = 2,
    OrderPath = 3,
    AcceptedAt = 11,
    DestAddress = 28,
    PayMarker = 34, // "1": paid on delivery, anything else prepaid
    PayKind = 35,
    PayAmount = 36,
    DistanceMetres = 44,
    TodayAllNo = 45,
    DestBuilding = 54,
    DestDetail = 64,
};
} // namespace DetailField

// Fields of a goods line of the detail reply.
namespace GoodsLineField {
// LineKey ties the additional goods rows to their line; it sits at position 11 here and at
// position 0 in the additional rows.
enum : int {
    GoodsNo = 1,
    Name = 2,
    Quantity = 3,
    FirstKindPrice = 4,  // the unit price when the price kind is "1"
    SecondKindPrice = 5, // the unit price when the price kind is "2"
    PriceKind = 6,
    Option1Name = 7,
    Option1Price = 8,
    Option2Name = 9,
    Option2Price = 10,
    LineKey = 11,
    Option1Code = 12,
    Option2Code = 13,
    Option3Name = 14,
    Option3Price = 15,
    Option3Code = 16,
    Option4Name = 17,
    Option4Price = 18,
    Option4Code = 19,
};
} // namespace GoodsLineField

// Fields of an additional goods row of the detail reply, under the goods
// line of the same key.
namespace GoodsChildField {
enum : int { LineKey = 0, Name = 2, Price = 3, Quantity = 4, GoodsNo = 6 };
} // namespace GoodsChildField

// The paths with a deadline. Orders of any other path wait without limit and are never refused by
// the timer.
bool countsDown(const QString &path)
{
    return path == OrderPath::DeliveryOrder || path == OrderPath::PartnerOrder;
}

qint64 wholeOr0(const QString &text)
{
    return func_WholeOr(text, 0);
}

// A goods line or additional goods: number, name, unit price, quantity, their amount and the line key.
void setGoods(GoodsTreeModel *m, GoodsTreeModel::Ref ref, const QString &no, const QString &name, qint64 price,
              qint64 qty, qint64 amount, const QString &key)
{
    m->setValue(ref, GoodsTreeModel::GOODS_NO, no);
    m->setValue(ref, GoodsTreeModel::GOODS_NAME, name);
    m->setValue(ref, GoodsTreeModel::PRICE, price);
    m->setValue(ref, GoodsTreeModel::QTY, qty);
    m->setValue(ref, GoodsTreeModel::AMOUNT, amount);
    m->setValue(ref, GoodsTreeModel::LINE_KEY, key);
}

void logSkippedRow(const QString &orderNo, const QString &code, const QString &name)
{
    proc_WriteLog(kDetailReq + QStringLiteral(" ROW SKIPPED[amount out of range]:") + orderNo + QLatin1Char(',') + code
                  + QLatin1Char(',') + name);
}

} // namespace

TFRM_ALAM_ORDER::TFRM_ALAM_ORDER(QWidget *parent)
    : PopupForm(QStringLiteral("FRM_ALAM_ORDER"), QStringLiteral("신규주문알림"), QStringLiteral("주문확인변경"), 441)
{
    // Passing the window flags along matters: setParent with the parent alone resets them, and the
    // popup would become a child area inside the parent instead of a window.
    if (parent)
        setParent(parent, windowFlags());
    cxGroupBox1 = CGB_GROUP_POPUP_TITLE;
    // A fixed client area: the order's fields two to a row, so that the goods keep the room left.
    setFixedSize(441, 382);
    auto *form = new QGridLayout;
    form->setVerticalSpacing(4);
    int row = 0;
    int column = 0;
    // Fills a grid of four columns, a caption and a field taking two. The address has span 3, so 1
    // + 3 uses up a whole row and the next field starts a new one. The caption label is returned
    // so that the caller can name it.
    const auto place = [&](QWidget *e, const QString &caption, int span = 1) {
        auto *l = new QLabel(caption, this);
        proc_SetCaptionLabel(l, e);
        form->addWidget(l, row, column);
        form->addWidget(e, row, column + 1, 1, span);
        column += 1 + span;
        if (column >= 4) {
            column = 0;
            ++row;
        }
        return l;
    };
    const auto edit = [&](QLineEdit *&e, const char *name, const QString &caption) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        return place(e, caption);
    };
    // The name set at the end of this line goes to the caption label that edit returns; the field
    // got its own name inside edit.
    edit(CTE_ORDER_NUM, "CTE_ORDER_NUM", QStringLiteral("접수번호"))->setObjectName(QStringLiteral("CLB_TOTAL"));
    edit(CTE_ACP_TIME, "CTE_ACP_TIME", QStringLiteral("주문시간"));
    CMM_ADDR = new QPlainTextEdit(this);
    CMM_ADDR->setObjectName(QStringLiteral("CMM_ADDR"));
    makeTabLeave(CMM_ADDR);
    CMM_ADDR->setReadOnly(true);
    CMM_ADDR->setFixedHeight(40);
    place(CMM_ADDR, QStringLiteral("주소"), 3);
    edit(CTE_DIS, "CTE_DIS", QStringLiteral("거리"));
    edit(CTE_PAY_GUBUN, "CTE_PAY_GUBUN", QStringLiteral("결제방식"));
    edit(CTE_AMT, "CTE_AMT", QStringLiteral("주문금액"));
    cxLabel6 = edit(CTE_WAIT_TIME, "CTE_WAIT_TIME", QStringLiteral("자동취소\r\n남은시간"));
    cxLabel6->setObjectName(QStringLiteral("cxLabel6"));
    body()->addLayout(form);
    // Never shown: these keep the order's state, number and path as the server sent them, for the
    // requests and the countdown to read back.
    for (auto [e, name] : {std::pair{&CTE_ORD_ST, "CTE_ORD_ST"}, std::pair{&CTE_ORD_NO, "CTE_ORD_NO"},
                           std::pair{&CTE_ORD_PATH_CD, "CTE_ORD_PATH_CD"}}) {
        *e = new QLineEdit(this);
        (*e)->setObjectName(QString::fromLatin1(name));
        (*e)->hide();
    }

    CTL_GOODS = new GoodsTree(this);
    CTL_GOODS->setObjectName(QStringLiteral("CTL_GOODS"));
    CTL_GOODS->setHeaderHidden(true);
    CTL_GOODS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The hidden columns still carry data: the option names, prices and codes and the line key
    // that addGoodsChild searches by.
    for (int c = 0; c < GoodsTreeModel::ColumnCount; ++c)
        CTL_GOODS->setColumnHidden(c, c != GoodsTreeModel::GOODS_NAME && c != GoodsTreeModel::PRICE
                                          && c != GoodsTreeModel::QTY && c != GoodsTreeModel::AMOUNT);
    proc_SetAccessName(CTL_GOODS, QStringLiteral("상품"));
    body()->addWidget(CTL_GOODS, 1);

    // The time buttons and the three sending buttons are off while a request
    // runs; 닫기 sends nothing and stays out of them.
    m_times = new QWidget(this);
    auto *times = new QHBoxLayout(m_times);
    times->setContentsMargins(0, 0, 0, 0);
    times->setSpacing(3);
    auto *cxLabel7 = new QLabel(QStringLiteral("도착시간"), m_times);
    cxLabel7->setObjectName(QStringLiteral("cxLabel7"));
    times->addWidget(cxLabel7);
    // The minutes serve as button ids, so the checked id is directly the arrival time to send.
    m_timeGroup = new QButtonGroup(this);
    m_timeGroup->setExclusive(true);
    for (auto [button, minutes] : {std::pair{&CBT_30, 30}, std::pair{&CBT_45, 45}, std::pair{&CBT_60, 60},
                                   std::pair{&CBT_70, 70}, std::pair{&CBT_80, 80}, std::pair{&CBT_90, 90},
                                   std::pair{&CBT_120, 120}}) {
        auto *b = new QPushButton(QStringLiteral("%1분").arg(minutes), m_times);
        b->setObjectName(QStringLiteral("CBT_%1").arg(minutes));
        b->setCheckable(true);
        b->setProperty("Tag", OrderStateNumber::Requested);
        b->setMinimumWidth(0);
        // Ignoring the captions' natural widths lets the seven buttons share the row equally
        // within the fixed window width.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        m_timeGroup->addButton(b, minutes);
        m_timeButtons << b;
        times->addWidget(b, 1);
        *button = b;
        // A time button is an answer in itself. It is checked before sending because the request
        // takes its minutes from the group.
        connect(b, &QPushButton::clicked, this, [this, b] {
            b->setChecked(true);
            proc_Send_OrderConfirm(OrderStateNumber::Requested, 0);
        });
    }
    body()->addWidget(m_times);
    m_actions = new QWidget(this);
    auto *foot = new QHBoxLayout(m_actions);
    foot->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](QPushButton *&b, const char *name, const QString &caption) {
        b = new QPushButton(caption, m_actions);
        b->setObjectName(QString::fromLatin1(name));
        foot->addWidget(b);
    };
    button(CBT_CONFIRM, "CBT_CONFIRM", QStringLiteral("배달요청변경"));
    button(cxButton1, "cxButton1", QStringLiteral("주문확인"));
    button(CBT_CANCEL, "CBT_CANCEL", QStringLiteral("주문거절(취소)"));
    CBT_CONFIRM->setDefault(true);
    CBT_CONFIRM->setProperty("Tag", OrderStateNumber::Requested);
    cxButton1->setProperty("Tag", OrderStateNumber::Accepted);
    btnClose = new QPushButton(QStringLiteral("닫기"), this);
    proc_EscapeClicks(this, btnClose);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    auto *footRow = new QHBoxLayout;
    footRow->addWidget(m_actions);
    footRow->addStretch();
    footRow->addWidget(btnClose);
    body()->addLayout(footRow);

    // Sends the same state as the time buttons, with whichever time is checked, 30 minutes unless
    // another was picked.
    connect(CBT_CONFIRM, &QPushButton::clicked, this, [this] { proc_Send_OrderConfirm(OrderStateNumber::Requested, 0); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { proc_Send_OrderConfirm(OrderStateNumber::Accepted, 0); });
    // This only opens the list of reasons; the refusal is sent once a reason is picked and
    // confirmed in PPM_CANCELClick.
    connect(CBT_CANCEL, &QPushButton::clicked, this, [this] { PPM_CANCEL->popup(QCursor::pos()); });
    connect(btnClose, &QPushButton::clicked, this, [this] {
        // Resetting before hiding stops the timer. A hidden popup with a running timer would still
        // refuse the order at its deadline.
        proc_init();
        hide();
    });

    TMR_AUTO_CANCEL = new QTimer(this);
    TMR_AUTO_CANCEL->setObjectName(QStringLiteral("TMR_AUTO_CANCEL"));
    TMR_AUTO_CANCEL->setInterval(1000);
    connect(TMR_AUTO_CANCEL, &QTimer::timeout, this, &TFRM_ALAM_ORDER::TMR_AUTO_CANCELTimer);

    // The refusal reasons the popup offers, as the main window holds them now.
    PPM_CANCEL = new QMenu(this);
    PPM_CANCEL->setObjectName(QStringLiteral("PPM_CANCEL"));
    proc_SetMenuAccessName(PPM_CANCEL, QStringLiteral("주문거절 사유"));
    // Without the code list the menu stays empty, and the user cannot refuse from this popup. The
    // items are made once here, so later changes to the list do not reach the menu.
    if (const ImageCombo *reasons = gCodeCombos().CCB_O4_1) {
        for (const ImageCombo::Item &reason : reasons->items()) {
            auto *item = new QAction(reason.second, PPM_CANCEL);
            // The tag carries the reason's code, which PPM_CANCELClick reads back and sends.
            proc_SetMenuItemTag(item, func_CancelReasonTag(reason.first));
            connect(item, &QAction::triggered, this, [this, item] { PPM_CANCELClick(item); });
            PPM_CANCEL->addAction(item);
        }
    }
    // Has to come last, since it touches the fields, the goods tree, the time buttons and the
    // timer created above.
    proc_init();
}

// Returns the popup to its empty state: no order, 30 minutes checked, timer stopped. It runs
// before each load and whenever the popup closes on an answer, so anyone who still needs the order
// number must copy it first.
void TFRM_ALAM_ORDER::proc_init()
{
    for (QLineEdit *e : {CTE_ORDER_NUM, CTE_ACP_TIME, CTE_DIS, CTE_PAY_GUBUN, CTE_AMT, CTE_WAIT_TIME, CTE_ORD_ST,
                         CTE_ORD_NO, CTE_ORD_PATH_CD})
        e->clear();
    // The tooltip holds the full order time that the deadline is computed from, and clearing the
    // field's text does not clear it.
    CTE_ACP_TIME->setToolTip(QString());
    CMM_ADDR->clear();
    CTL_GOODS->goodsModel()->clear();
    CBT_30->setChecked(true);
    TMR_AUTO_CANCEL->stop();
}

// With CBT_45 checked this gives "45". proc_init checks a button and the exclusive group keeps one
// checked, so the id is not the -1 of an empty selection.
QString TFRM_ALAM_ORDER::func_ArrivalMinutes() const
{
    return QString::number(m_timeGroup->checkedId());
}

// Replaces whatever the popup showed with order OrdNo. The old order is dropped before the request
// goes out, so a failed load does not bring it back.
void TFRM_ALAM_ORDER::proc_LoadOrder(const QString &OrdNo)
{
    proc_init();
    // Set ahead of the reply because the log lines for skipped goods rows take the order number
    // from this field.
    CTE_ORD_NO->setText(OrdNo);
    const QString val = func_JoinVal({OrdNo, gUserInfo.ID, QStringLiteral("1")});
    const TReplyPages pages =
        func_SendRecvReplies(gTcpClient, kDetailReq, QStringLiteral("ADM3"), val, QStringLiteral("3000"), 30000);
    bool hasOrder = false;
    if (pages.isEmpty()) {
        proc_WriteLog(kDetailReq + QStringLiteral(" ERR[NO RESULT]"));
    } else {
        GoodsTreeModel *goods = CTL_GOODS->goodsModel();
        goods->beginUpdate();
        func_ReadListPages(kDetailReq, pages, {}, [&](const TServerReply &page) {
            // Only the first order row of a page is used. A page without one is normal as long as
            // another page brings it.
            const QJsonArray orders = page.rows(1);
            if (!orders.isEmpty()) {
                fillOrder(func_RowFields(orders.first()));
                hasOrder = true;
            }
            // Goods lines go in before the additional goods, because addGoodsChild looks its line
            // up by key and drops a row whose line is not in the tree.
            for (const QJsonValue &row : page.rows(2))
                addGoodsLine(func_RowFields(row));
            for (const QJsonValue &row : page.rows(3))
                addGoodsChild(func_RowFields(row));
        });
        goods->endUpdate();
        CTL_GOODS->expandAll();
    }
    // Without its order the popup would sound on and confirm an empty state.
    if (!hasOrder) {
        // An empty reply was already logged above; this line is for a reply that came without an
        // order row.
        if (!pages.isEmpty())
            proc_WriteLog(kDetailReq + QStringLiteral(" NO ORDER ") + OrdNo);
        // Goods may have been added without an order, so the tree is emptied again before the
        // popup closes.
        proc_init();
        hide();
        func_ShowMsg(gLanText[43], QStringLiteral("I"));
        return;
    }
    // Shown again for another order, the countdown starts over for that order.
    if (isVisible())
        FormShow();
    else
        proc_Show();
}

void TFRM_ALAM_ORDER::fillOrder(const QStringList &f)
{
    CTE_ORD_ST->setText(f.value(DetailField::State));
    CTE_ORD_PATH_CD->setText(f.value(DetailField::OrderPath));
    // TMR_AUTO_CANCELTimer reads the order time from this tooltip, while the visible text is the
    // form made by func_TimeText. Dropping the tooltip would take away the base of the countdown.
    CTE_ACP_TIME->setToolTip(f.value(DetailField::AcceptedAt));
    QString acp;
    func_TimeText(f.value(DetailField::AcceptedAt), 1, acp);
    CTE_ACP_TIME->setText(acp);
    QString addr =
        func_AddrShortJoin(f.value(DetailField::DestAddress), f.value(DetailField::DestBuilding)).trimmed();
    const QString detail = f.value(DetailField::DestDetail);
    // The detail part is added only when the address does not already contain it, compared without
    // spaces, so it is not shown twice. A position below 1 means not found.
    if (!detail.isEmpty() && func_PosNoSpace(detail, addr) < 1)
        addr += QLatin1Char(' ') + detail;
    CMM_ADDR->setPlainText(addr.trimmed());
    // Only marker "1" looks at the pay kind; there, everything except cash is shown as card.
    if (f.value(DetailField::PayMarker) != QLatin1String("1"))
        CTE_PAY_GUBUN->setText(QStringLiteral("선결제"));
    else
        CTE_PAY_GUBUN->setText(f.value(DetailField::PayKind) == PayKind::Cash ? QStringLiteral("현금")
                                                                              : QStringLiteral("카드"));
    CTE_AMT->setText(func_FormatMoney(func_MoneyOr0(f.value(DetailField::PayAmount)), QStringLiteral("#,##0")));
    const qint64 metres = func_OrderDistanceMetres(f.value(DetailField::DistanceMetres),
                                                   [] { return kDetailReq + QStringLiteral(" DISTANCE"); });
    CTE_DIS->setText(func_DistanceKmText(metres));
    CTE_ORDER_NUM->setText(func_FormatMoney(wholeOr0(f.value(DetailField::TodayAllNo)), QStringLiteral("#,##0")));
}

// The unit price is the base price plus all four option prices, and the amount is that times the
// quantity: base 10000 with options 500 and 1000 gives 11500, and quantity 2 makes 23000. A
// quantity that cannot be read counts as 1.
void TFRM_ALAM_ORDER::addGoodsLine(const QStringList &f)
{
    using namespace GoodsLineField;
    // A row with number "0" and no name is passed over without a log line, unlike the unreadable
    // rows below.
    if (f.value(GoodsNo) == QLatin1String("0") && f.value(Name).isEmpty())
        return;
    const QString kind = f.value(PriceKind);
    // A price kind other than "1" or "2" has no base price of its own.
    const qint64 base = kind == QLatin1String("1")   ? wholeOr0(f.value(FirstKindPrice))
                        : kind == QLatin1String("2") ? wholeOr0(f.value(SecondKindPrice))
                                                     : 0;
    struct Option
    {
        int name, price, code, nameCol, priceCol, codeCol;
    };
    // Pairs each option's reply positions with its tree columns. Both the summing and the writing
    // loop run over this table, so an option left out of it is neither charged nor shown.
    const Option options[] = {
        {Option1Name, Option1Price, Option1Code, GoodsTreeModel::OP1_NAME, GoodsTreeModel::OP1_PRICE,
         GoodsTreeModel::OP1_CD},
        {Option2Name, Option2Price, Option2Code, GoodsTreeModel::OP2_NAME, GoodsTreeModel::OP2_PRICE,
         GoodsTreeModel::OP2_CD},
        {Option3Name, Option3Price, Option3Code, GoodsTreeModel::OP3_NAME, GoodsTreeModel::OP3_PRICE,
         GoodsTreeModel::OP3_CD},
        {Option4Name, Option4Price, Option4Code, GoodsTreeModel::OP4_NAME, GoodsTreeModel::OP4_PRICE,
         GoodsTreeModel::OP4_CD},
    };
    // A price or amount past the 64-bit range makes the row unreadable: it is
    // left out (its additional goods with it) and told in the log.
    qint64 price = base;
    bool readable = true;
    // After the first failed addition the && keeps the remaining options from being added, and the
    // partial price is not used.
    for (const Option &o : options)
        readable = readable && func_TryMoneyAdd(price, wholeOr0(f.value(o.price)), price);
    const qint64 qty = func_WholeOr(f.value(Quantity), 1);
    qint64 amount = 0;
    if (!readable || !func_TryMoneyMul(price, qty, amount)) {
        logSkippedRow(CTE_ORD_NO->text(), f.value(GoodsNo), f.value(Name));
        return;
    }
    // The line is appended only after the arithmetic has succeeded, so a skipped row leaves
    // nothing half filled in the tree.
    GoodsTreeModel *m = CTL_GOODS->goodsModel();
    const GoodsTreeModel::Ref ref = m->appendLine();
    for (const Option &o : options) {
        m->setValue(ref, o.nameCol, f.value(o.name).trimmed());
        m->setValue(ref, o.priceCol, wholeOr0(f.value(o.price)));
        // An option code of "0" is stored as an empty text.
        m->setValue(ref, o.codeCol, f.value(o.code) == QLatin1String("0") ? QString() : f.value(o.code));
    }
    // The key passes through a number on both sides, so "007" here and "7" in an additional row
    // still match.
    setGoods(m, ref, f.value(GoodsNo), f.value(Name), price, qty, amount, QString::number(wholeOr0(f.value(LineKey))));
}

// Adds a row under the goods line of the same key. Its amount is its own price times quantity,
// 1000 by 3 giving 3000, and is not added to the amount of the line above it.
void TFRM_ALAM_ORDER::addGoodsChild(const QStringList &f)
{
    using namespace GoodsChildField;
    if (f.value(LineKey) == QLatin1String("0") && f.value(Name).isEmpty())
        return;
    GoodsTreeModel *m = CTL_GOODS->goodsModel();
    const QString key = QString::number(wholeOr0(f.value(LineKey)));
    // No match means the key is unknown or the goods line was skipped; the row is then dropped
    // without a log line.
    const int line = m->findLine(key);
    if (line < 0)
        return;
    const qint64 price = wholeOr0(f.value(Price));
    const qint64 qty = func_WholeOr(f.value(Quantity), 1);
    qint64 amount = 0;
    if (!func_TryMoneyMul(price, qty, amount)) {
        logSkippedRow(CTE_ORD_NO->text(), f.value(GoodsNo), f.value(Name));
        return;
    }
    const GoodsTreeModel::Ref ref = m->appendChild(line);
    setGoods(m, ref, f.value(GoodsNo), f.value(Name), price, qty, amount, key);
    // These rows have no options, so the four option prices are written as zero instead of being
    // left unset.
    for (int c : {GoodsTreeModel::OP1_PRICE, GoodsTreeModel::OP2_PRICE, GoodsTreeModel::OP3_PRICE,
                  GoodsTreeModel::OP4_PRICE})
        m->setValue(ref, c, qint64(0));
}

// A popup that is already visible gets no show event from a new load, which is why proc_LoadOrder
// calls FormShow itself in that case.
void TFRM_ALAM_ORDER::showEvent(QShowEvent *event)
{
    PopupForm::showEvent(event);
    FormShow();
}

// dtShowTime sets the rhythm of the repeated sound, not the deadline, so showing the popup again
// gives the order no extra time. Starting a running timer begins its second anew.
void TFRM_ALAM_ORDER::FormShow()
{
    dtShowTime = Clock::now();
    TMR_AUTO_CANCEL->start();
    if (!countsDown(CTE_ORD_PATH_CD->text()))
        CTE_WAIT_TIME->clear();
}

// Runs once a second while the popup holds an order. Without a deadline it only sounds; with one
// it shows the time left and refuses the order when that runs out.
void TFRM_ALAM_ORDER::TMR_AUTO_CANCELTimer()
{
    // A tick that comes while a request of the popup runs waits for the next one.
    if (m_sending)
        return;
    const QDateTime now = Clock::now();
    const QString path = CTE_ORD_PATH_CD->text();
    if (!countsDown(path)) {
        // Counted from the moment of showing: the sound comes at 10, 20, 30 seconds and so on
        // until the order is answered or the popup is closed.
        if (dtShowTime.secsTo(now) % 10 == 0)
            proc_playsound(kNewOrderSound);
        return;
    }
    QDateTime ordered;
    if (!readFmtDateTime(CTE_ACP_TIME->toolTip(), ordered))
        ordered = now;
    // A delivery order has 5 minutes and a partner order 10, counted from the order time and not
    // from the showing. An order placed at 12:00:00 on the delivery path runs out at 12:05:00, and
    // one loaded after that is refused on the first tick.
    const QDateTime deadline = ordered.addSecs(path == OrderPath::DeliveryOrder ? 5 * 60 : 10 * 60);
    if (now >= deadline) {
        // Stopped first, so the automatic refusal is sent once. If no reply comes, the popup stays
        // open with the timer off and the user can still answer by hand.
        TMR_AUTO_CANCEL->stop();
        // Nobody pressed anything: the user may be typing in another window meanwhile.
        proc_Send_OrderConfirm(OrderStateNumber::Cancelled, kUnansweredReason, ButtonBusy::StartedBy::Program);
        return;
    }
    const qint64 left = now.secsTo(deadline);
    const qint64 minutes = left / 60;
    const qint64 seconds = left % 60;
    // 70 seconds left reads "1분 10초", 60 reads "1분 0초" and 59 reads "59초".
    CTE_WAIT_TIME->setText(minutes > 0 ? QStringLiteral("%1분 %2초").arg(minutes).arg(seconds)
                                       : QStringLiteral("%1초").arg(seconds));
    // Delivery orders sound every 10 seconds. Partner orders stay quiet for the first five minutes
    // and then sound every 30 seconds; as 300 itself is excluded, the first is at 270 seconds
    // left.
    const bool sound = path == OrderPath::DeliveryOrder ? left % 10 == 0 : left < 300 && left % 30 == 0;
    if (sound)
        proc_playsound(kNewOrderSound);
}

void TFRM_ALAM_ORDER::PPM_CANCELClick(QAction *Item)
{
    // Only the answer 1 goes on; anything else leaves the order and the popup as they were.
    if (func_ShowMsg(QStringLiteral("주문 취소 하시겠습니까?"), QStringLiteral("Q")) != 1)
        return;
    proc_Send_OrderConfirm(OrderStateNumber::Cancelled, func_MenuItemTag(Item));
}

// Every answer leaves through here. iReason counts only for a refusal, the other states send the
// arrival minutes instead. With no reply, or one that is not done, the popup keeps its order for
// another try; a lost reply or a success empties and hides it.
void TFRM_ALAM_ORDER::proc_Send_OrderConfirm(int iStatus, int iReason, ButtonBusy::StartedBy StartedBy)
{
    // Covers calls that do not come from a disabled button, such as the timer or the refusal menu.
    if (m_sending)
        return;
    m_sending = true;
    // The countdown's own refusal tells its outcome without taking the keys
    // of a user typing elsewhere (a phone number in an intake tab).
    const bool byProgram = StartedBy == ButtonBusy::StartedBy::Program;
    const auto tell = [byProgram](const QString &text) { func_ShowMsgBy(byProgram, text, QStringLiteral("I")); };
    TOrderReply reply;
    {
        // One press sends once: the buttons are off while the request runs.
        ButtonBusy busyTimes(m_times, StartedBy);
        ButtonBusy busy(m_actions, StartedBy);
        const QString status = QString::number(iStatus);
        // Both requests carry the state the popup was opened on next to the new one. A refusal
        // adds the reason; the others add the user's ID and the minutes, and that includes a plain
        // acceptance.
        if (iStatus == OrderStateNumber::Cancelled)
            reply = func_SendOrderRequest(
                kOrderStatusReq, QStringLiteral("ADM1"),
                func_OrderStatusVal(CTE_ORD_NO->text(), CTE_ORD_ST->text(), status, QString::number(iReason)),
                byProgram);
        else
            reply = func_SendOrderRequest(kConfirmReq, QStringLiteral("ADM1"),
                                          func_JoinVal({CTE_ORD_NO->text(), gUserInfo.ID, CTE_ORD_ST->text(), status,
                                                        func_ArrivalMinutes()}));
    }
    // Reset ahead of the outcomes below, since each of them returns on its own and a flag left set
    // would block every later answer and tick.
    m_sending = false;
    if (reply.kind == TOrderReply::NoReply) {
        tell(gLanText[43]);
        return;
    }
    if (reply.kind == TOrderReply::Lost) {
        // The server may have confirmed or cancelled it: the countdown stops
        // (it would cancel an order perhaps confirmed) and the popup goes
        // with the state it was opened on; the board reads the order again.
        const QString ordNo = CTE_ORD_NO->text();
        const QString what = iStatus == OrderStateNumber::Cancelled ? QStringLiteral("주문취소")
                                                                    : QStringLiteral("접수확인");
        // Empties the order number field, which is why the number was copied above for the calls
        // that follow.
        proc_init();
        hide();
        if (FRM_ORD)
            FRM_ORD->proc_OrderChangeUnknown(ordNo, what, byProgram);
        else
            proc_TellOrderChangeUnknown(what, byProgram);
        return;
    }
    // The order stays in the popup and this function shows no message of its own, so the user can
    // answer again.
    if (!reply.done())
        return;
    // Takes the answered order off the board's list of new orders. It has to happen before
    // proc_init clears the number.
    if (FRM_ORD)
        FRM_ORD->gsl_New_Order.removeAll(CTE_ORD_NO->text());
    // The automatic wording appears for the countdown's own refusal and also when the reply's
    // message is "SYSTEM", even if the user had picked a reason.
    if (iStatus == OrderStateNumber::Cancelled)
        tell(iReason == kUnansweredReason || reply.outMsg == QLatin1String("SYSTEM")
                 ? QStringLiteral("자동취소 되었습니다")
                 : QStringLiteral("주문취소 되었습니다"));
    else
        tell(gLanText[4]);
    proc_init();
    hide();
}
