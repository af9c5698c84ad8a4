/*
 * Runs the popup that registers a new goods item or edits a stored one, with tabs for base data,
 * options and extra data. proc_GetMode starts each use: it keeps the store and goods codes, resets
 * the save flags and fills the controls from the shared list gStList. Each tab has its own save,
 * which joins its controls into one request in a fixed field order. A new item has an empty goods
 * number until a save's reply brings one, and the later saves carry that number. FI_GOODS_CHANGE
 * records that something was saved, so that closing refreshes the product list through
 * FRM_PRODUCT.
 */
#include "admin/PROD_ADMIN_GOODSU.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "admin/GoodsSave.h"
#include "widgets/ButtonBusy.h"
#include "admin/PRODUCTU.h"
#include "foundation/Clock.h"
#include "foundation/Money.h"
#include "foundation/uGoods.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "main/BoardScreen.h"
#include "main/MainGoods.h"
#include "widgets/AccessName.h"
#include "widgets/DateEdit.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"
#include "widgets/WidgetFillers.h"

TFRM_PROD_ADMIN_GOODS *FRM_PROD_ADMIN_GOODS = nullptr;

namespace {

const QString kI = QStringLiteral("I");
const QString kBaseReq = QStringLiteral("CS05_02_V01");
const QString kOptionReq = QStringLiteral("CS05_03_V01");
const QString kExtraReq = QStringLiteral("CS05_04_V01");

// These names key the columns of the option grid. Filling, editing and saving all reach the cells
// through them, so a column added in buildOptionTab under another key would no longer be found.
const QString kOptType = QStringLiteral("GDS_OPT_TYPE");
const QString kOptStatus = QStringLiteral("GDS_OPT_DATASTATUS");
const QString kOptName = QStringLiteral("GDS_OPT_NM");
const QString kOptPrice = QStringLiteral("GDS_OPT_PRICE");
const QString kOptNo = QStringLiteral("GDS_OPT_NO");
// Change mark of a grid row, which decides what the option save sends: "0" is a stored row left
// alone, "1" a row added here, "2" a stored row that was edited. Rows marked "0" are skipped.
const QString kOptChg = QStringLiteral("GDS_OPT_CHG_GUBUN");

// One list serves both the grid column and the input combo, so the two show the same caption for a
// code. The codes follow the lists OP1 to OP4 of a goods item: its third list becomes type "3".
const QList<ImageCombo::Item> kOptTypeItems = {{QStringLiteral("1"), QStringLiteral("옵션1")},
                                               {QStringLiteral("2"), QStringLiteral("옵션2")},
                                               {QStringLiteral("3"), QStringLiteral("옵션3")},
                                               {QStringLiteral("4"), QStringLiteral("옵션4")}};

// Gives "00", "01" and so on up to count - 1, so 24 ends at "23". The leading zero matters: the
// hour and minute combos are set by matching this text, and their texts are joined unchanged into
// the time field.
QStringList twoDigits(int count)
{
    QStringList l;
    for (int i = 0; i < count; ++i)
        l << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return l;
}

// Hands back the same pointer with its own type, so a widget can be created, named and assigned in
// one expression.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QString prefixed(const QString &prefix, const char *rest)
{
    return prefix + QString::fromLatin1(rest);
}

// The sale status a new item starts with, and the fallback when fillSale cannot select the stored
// one.
const QString kSaleNormal = QStringLiteral("1");

// An option price of the grid: a number added here, or the stored text, which
// may group thousands ("1,500"); the server takes digits only.
qint64 optionPrice(const GridModel *m, int r)
{
    return func_MoneyOr0(m->value(r, kOptPrice).toString().remove(u','));
}

// Switches the discount off and gives its fields a harmless start: today to today, 00:00 to 23:59.
// While it is off, func_DiscountFields ignores these values; they are what the user sees first
// after switching it on. All pointers in Sale must be set already.
void resetDiscount(TSaleControls &Sale)
{
    // Index 1 is the "not applied" entry; the order comes from addItems in buildSaleBox.
    Sale.Dis->setCurrentIndex(1);
    Sale.DisPrice->setValue(0);
    Sale.DisFrom->setDate(Clock::today());
    Sale.DisTo->setDate(Clock::today());
    Sale.FromHH->setCurrentText(QStringLiteral("00"));
    Sale.FromMM->setCurrentText(QStringLiteral("00"));
    Sale.ToHH->setCurrentText(QStringLiteral("23"));
    Sale.ToMM->setCurrentText(QStringLiteral("59"));
}

// One sale kind from the stored item. The limits belong to the goods item,
// not to its discount: they are shown whether a discount is stored or not,
// since every save sends them.
void fillSale(TSaleControls &Sale, const QString &Status, const QString &Price, const QString &DnPrice,
              const QString &Period, const QString &Time, const QString &LimitDay, const QString &LimitOnce)
{
    // A status this list lacks ("3") is shown and saved back as it is stored.
    if (!func_SelectStoredCode(Sale.Status, Status, func_TableText(gSaleStatusName, Status)))
        Sale.Status->setValue(kSaleNormal);
    Sale.Price->setValue(func_MoneyOr0(Price));
    // The period alone decides whether a discount is stored; a price without a period counts as
    // none. The period is 16 characters, the first 8 for the start day and the next 8 for the end
    // day.
    if (!Period.isEmpty()) {
        Sale.Dis->setCurrentIndex(0);
        Sale.DisPrice->setValue(func_MoneyOr0(DnPrice));
        Sale.DisFrom->setDateText(func_DateDash(Period.left(8)));
        Sale.DisTo->setDateText(func_DateDash(Period.mid(8, 8)));
        // The time is four pairs of digits: "09302100" gives 09 and 30 for the start, 21 and 00
        // for the end. These combos are not editable, so setCurrentText only picks a listed text,
        // and a pair that matches no item leaves its combo as it was.
        Sale.FromHH->setCurrentText(Time.mid(0, 2));
        Sale.FromMM->setCurrentText(Time.mid(2, 2));
        Sale.ToHH->setCurrentText(Time.mid(4, 2));
        Sale.ToMM->setCurrentText(Time.mid(6, 2));
    } else {
        resetDiscount(Sale);
    }
    // Set outside the branch above, because an item without a discount still has its limits.
    Sale.LimitDay->setValue(func_MoneyOr0(LimitDay));
    Sale.LimitOnce->setValue(func_MoneyOr0(LimitOnce));
}

// Shows a save's failure; true when the reply was a success.
bool checkSaveReply(const QString &ReqNum, const TServerReply &Reply)
{
    // A missing reply is only logged here, while a refusal is shown with the server's code and
    // text. A caller that wants the user to hear about a missing reply must say so itself, as
    // btnGoodsBaseSaveClick does before calling this.
    if (!Reply.valid) {
        proc_WriteLog(ReqNum + QStringLiteral(" ERR[NO RESULT]"));
        return false;
    }
    if (!Reply.isSuccess()) {
        func_ShowMsg(Reply.outCode() + QLatin1Char(':') + Reply.outMsg(), kI);
        return false;
    }
    return true;
}

} // namespace

// Turns the discount controls into the three request fields price, period and time, the reverse of
// what fillSale reads. Switched off, it gives "0" and two empty texts, and an empty period is what
// fillSale takes as no discount. Both the base and the extra save use it, each with its own set of
// controls.
TDiscountFields func_DiscountFields(const TSaleControls &Sale)
{
    if (Sale.Dis->currentIndex() != 0)
        return {QStringLiteral("0"), QString(), QString()};
    // Start and end are joined without a separator: 09, 30, 21 and 00 become "09302100". The parts
    // have to stay in this order, since fillSale cuts them by position.
    return {QString::number(Sale.DisPrice->value()), Sale.DisFrom->dateText() + Sale.DisTo->dateText(),
            Sale.FromHH->currentText() + Sale.FromMM->currentText() + Sale.ToHH->currentText()
                + Sale.ToMM->currentText()};
}

// Builds the tabs first, because the combos filled at the end are created in buildExtraTab. No
// goods item is loaded here; proc_GetMode does that for each use.
TFRM_PROD_ADMIN_GOODS::TFRM_PROD_ADMIN_GOODS()
    : PopupForm(QStringLiteral("FRM_PROD_ADMIN_GOODS"), QStringLiteral("상품 등록/수정"),
                QStringLiteral("상품 추가/수정"), 619)
{
    // The order of the addTab calls fixes the indexes used elsewhere: 0 base, 1 options, 2 extra,
    // 3 image. proc_GetMode and the base save show and hide tabs by these numbers, so a tab put in
    // between shifts them.
    cxPageControl4 = named(new QTabWidget(this), "cxPageControl4");
    cxPageControl4->addTab(buildBaseTab(), QStringLiteral("기본정보"));
    cxPageControl4->addTab(buildOptionTab(), QStringLiteral("  옵션  "));
    cxPageControl4->addTab(buildExtraTab(), QStringLiteral("  추가  "));
    // The image tab has no function in this program.
    auto *imageTab = named(new QWidget, "cxTabSheet4");
    cxPageControl4->addTab(imageTab, QStringLiteral(" 이미지 "));
    cxPageControl4->setTabVisible(3, false);
    body()->addWidget(cxPageControl4);
    btnClose = named(new QPushButton(QStringLiteral("닫기"), this), "btnClose");
    proc_EscapeClicks(this, btnClose);
    body()->addWidget(btnClose, 0, Qt::AlignRight);
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });

    // The detail list depends on the chosen type, so the type combo is filled first and its value
    // is then passed on to fill the details.
    proc_SetGoodsCombo(cbGoodsTypeCD, QStringLiteral("C1"), QString(), true);
    proc_SetGoodsCombo(cbGoodsDetailCD, QStringLiteral("C2"), cbGoodsTypeCD->value(), true);
}

// Creates one set of sale controls and stores the pointers in Sale. It runs once for delivery
// orders (Ord) and once for sales in the store (Sell), so both sets have the same fields and
// ranges and can go through fillSale, resetDiscount and func_DiscountFields. The callers replace
// the object names given here with their final ones.
QWidget *TFRM_PROD_ADMIN_GOODS::buildSaleBox(const QString &title, const QString &prefix, TSaleControls &Sale)
{
    auto *box = new QGroupBox(title);
    auto *form = new QFormLayout(box);
    Sale.Status = new ImageCombo(box);
    Sale.Status->setObjectName(prefixed(prefix, "Status"));
    Sale.Status->setItems({{QStringLiteral("0"), gSaleStatusName[0]},
                           {kSaleNormal, gSaleStatusName[1]},
                           {QStringLiteral("2"), gSaleStatusName[2]}});
    Sale.Price = new MoneyEdit(-999999, 9999999, box);
    Sale.Price->setObjectName(prefixed(prefix, "Price"));
    Sale.Dis = new QComboBox(box);
    Sale.Dis->setObjectName(prefixed(prefix, "Dis"));
    // The order is relied on by index: 0 means the discount applies, 1 that it does not.
    // resetDiscount, fillSale and func_DiscountFields all test or set these numbers.
    Sale.Dis->addItems({QStringLiteral("적용"), QStringLiteral("미적용")});
    Sale.DisPrice = new MoneyEdit(-999999, 9999999, box);
    Sale.DisPrice->setObjectName(prefixed(prefix, "DisPrice"));
    Sale.DisFrom = new DateEdit(box);
    Sale.DisFrom->setObjectName(prefixed(prefix, "DisFrom"));
    Sale.DisTo = new DateEdit(box);
    Sale.DisTo->setObjectName(prefixed(prefix, "DisTo"));
    auto timeCombo = [&](const char *name, int count) {
        auto *c = new QComboBox(box);
        c->setObjectName(prefixed(prefix, name));
        c->addItems(twoDigits(count));
        return c;
    };
    Sale.FromHH = timeCombo("DisFromHH", 24);
    Sale.FromMM = timeCombo("DisFromMM", 60);
    Sale.ToHH = timeCombo("DisToHH", 24);
    Sale.ToMM = timeCombo("DisToMM", 60);
    Sale.LimitDay = new MoneyEdit(0, 99999, box);
    Sale.LimitDay->setObjectName(prefixed(prefix, "LimitDay"));
    Sale.LimitOnce = new MoneyEdit(0, 99999, box);
    Sale.LimitOnce->setObjectName(prefixed(prefix, "LimitOnce"));

    // Puts a field and its unit into one row widget, because a form row takes a single widget as
    // its field.
    auto withUnit = [box](QWidget *w, const QString &unit) {
        auto *row = new QWidget(box);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(w, 1);
        h->addWidget(new QLabel(unit, row));
        return row;
    };
    // The caption is tied to the input itself, passed separately, since the field placed in the
    // row may be just a wrapper holding an input and its unit. Inside this lambda the parameter
    // hides the helper template of the same name.
    auto addRow = [&](const QString &caption, QWidget *field, QWidget *named) {
        auto *label = new QLabel(caption, box);
        form->addRow(label, field);
        proc_SetCaptionLabel(label, named);
    };
    addRow(QStringLiteral("상태"), Sale.Status, Sale.Status);
    addRow(QStringLiteral("가격"), withUnit(Sale.Price, QStringLiteral("원")), Sale.Price);
    addRow(QStringLiteral("할인적용"), Sale.Dis, Sale.Dis);
    addRow(QStringLiteral("할인가격"), withUnit(Sale.DisPrice, QStringLiteral("원")), Sale.DisPrice);
    auto *period = new QWidget(box);
    auto *ph = new QHBoxLayout(period);
    ph->setContentsMargins(0, 0, 0, 0);
    ph->addWidget(Sale.DisFrom);
    ph->addWidget(new QLabel(QStringLiteral("~"), period));
    ph->addWidget(Sale.DisTo);
    addRow(QStringLiteral("할인기간"), period, Sale.DisFrom);
    // One caption serves several inputs in this row and the time row, and it is tied to the first.
    // The others get a name of their own so that they can be told apart.
    proc_SetAccessName(Sale.DisTo, QStringLiteral("할인기간 끝"));
    auto *time = new QWidget(box);
    auto *th = new QHBoxLayout(time);
    th->setContentsMargins(0, 0, 0, 0);
    for (auto [w, unit] : {std::pair<QWidget *, const char *>{Sale.FromHH, "시"}, {Sale.FromMM, "분 ~"},
                           {Sale.ToHH, "시"}, {Sale.ToMM, "분"}}) {
        th->addWidget(w);
        // The units are plain char literals with Korean text, so they are read as UTF-8; reading
        // them as Latin-1, as is done for the object names, would garble them.
        th->addWidget(new QLabel(QString::fromUtf8(unit), time));
    }
    th->addStretch(1);
    addRow(QStringLiteral("할인시간"), time, Sale.FromHH);
    proc_SetAccessName(Sale.FromMM, QStringLiteral("할인시간 시작 분"));
    proc_SetAccessName(Sale.ToHH, QStringLiteral("할인시간 끝 시"));
    proc_SetAccessName(Sale.ToMM, QStringLiteral("할인시간 끝 분"));
    addRow(QStringLiteral("1일 제한"), withUnit(Sale.LimitDay, QStringLiteral("개")), Sale.LimitDay);
    addRow(QStringLiteral("1회 제한"), withUnit(Sale.LimitOnce, QStringLiteral("개")), Sale.LimitOnce);
    // Has to come after all the controls are created, as it writes through the pointers in Sale.
    resetDiscount(Sale);
    Sale.Status->setValue(kSaleNormal);
    return box;
}

// Builds the one tab that a new item starts with: status, name, delivery terms and description,
// with a save for just these fields.
QWidget *TFRM_PROD_ADMIN_GOODS::buildBaseTab()
{
    auto *tab = named(new QWidget, "cxTabSheet1");
    auto *v = new QVBoxLayout(tab);
    auto *statusRow = new QHBoxLayout;
    auto *statusLabel = new QLabel(QStringLiteral("상품상태"), tab);
    // The three status buttons share the tab as parent, which makes Qt treat them as one exclusive
    // group. proc_SetStatusRadios depends on that and lifts it while clearing them.
    radGoodsStatusNormal = named(new QRadioButton(QStringLiteral("정상"), tab), "radGoodsStatusNormal");
    radGoodsStatusStop = named(new QRadioButton(QStringLiteral("정지"), tab), "radGoodsStatusStop");
    radGoodsStatusDelete = named(new QRadioButton(QStringLiteral("삭제"), tab), "radGoodsStatusDelete");
    statusRow->addWidget(statusLabel);
    statusRow->addWidget(radGoodsStatusNormal);
    statusRow->addWidget(radGoodsStatusStop);
    statusRow->addWidget(radGoodsStatusDelete);
    statusRow->addStretch(1);
    v->addLayout(statusRow);

    auto *nameRow = new QHBoxLayout;
    auto *nameLabel = new QLabel(QStringLiteral("상품명"), tab);
    edtGoodsNM = named(new QLineEdit(tab), "edtGoodsNM");
    edtGoodsNM->setMaxLength(66);
    proc_SetCaptionLabel(nameLabel, edtGoodsNM);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(edtGoodsNM, 1);
    v->addLayout(nameRow);

    QWidget *ordBox = buildSaleBox(QStringLiteral("주문배달 설정"), QStringLiteral("GoodsOrd"), Ord);
    ordBox->setObjectName(QStringLiteral("cxGroupBox4"));
    // From here the names from buildSaleBox are replaced: "GoodsOrdStatus" becomes
    // "cbGoodsOrdStatus", so the final name also tells the kind of control.
    Ord.Status->setObjectName(QStringLiteral("cbGoodsOrdStatus"));
    Ord.Price->setObjectName(QStringLiteral("edtGoodsOrdPrice"));
    Ord.Dis->setObjectName(QStringLiteral("cbGoodsOrdDis"));
    Ord.DisPrice->setObjectName(QStringLiteral("edtGoodsOrdDisPrice"));
    Ord.DisFrom->setObjectName(QStringLiteral("dteGoodsOrdDisFrom"));
    Ord.DisTo->setObjectName(QStringLiteral("dteGoodsOrdDisTo"));
    Ord.FromHH->setObjectName(QStringLiteral("cbGoodsOrdDisFromHH"));
    Ord.FromMM->setObjectName(QStringLiteral("cbGoodsOrdDisFromMM"));
    Ord.ToHH->setObjectName(QStringLiteral("cbGoodsOrdDisToHH"));
    Ord.ToMM->setObjectName(QStringLiteral("cbGoodsOrdDisToMM"));
    Ord.LimitDay->setObjectName(QStringLiteral("edtGoodsOrdLimitDay"));
    Ord.LimitOnce->setObjectName(QStringLiteral("edtGoodsOrdLimitOnce"));
    v->addWidget(ordBox);

    auto *detailRow = new QHBoxLayout;
    auto *detailLabel = new QLabel(QStringLiteral("상품설명"), tab);
    edtGoodsDetail = named(new QLineEdit(tab), "edtGoodsDetail");
    edtGoodsDetail->setMaxLength(200);
    proc_SetCaptionLabel(detailLabel, edtGoodsDetail);
    detailRow->addWidget(detailLabel);
    detailRow->addWidget(edtGoodsDetail, 1);
    v->addLayout(detailRow);
    btnGoodsBaseSave = named(new QPushButton(QStringLiteral("저장"), tab), "btnGoodsBaseSave");
    proc_SetAccessName(btnGoodsBaseSave, QStringLiteral("기본정보 저장"));
    v->addWidget(btnGoodsBaseSave, 0, Qt::AlignRight);
    connect(btnGoodsBaseSave, &QPushButton::clicked, this, [this] { btnGoodsBaseSaveClick(); });
    return tab;
}

// Builds the option grid and the inputs below it. The inputs work on the focused row or add a new
// one, and nothing reaches the server until the option save is clicked.
QWidget *TFRM_PROD_ADMIN_GOODS::buildOptionTab()
{
    auto *tab = named(new QWidget, "cxTabSheet2");
    auto *v = new QVBoxLayout(tab);
    cxGridGoodsOption = named(new GridView(tab), "cxGridGoodsOption");
    GridModel *m = cxGridGoodsOption->gridModel();
    m->setColumnItems(cxGridGoodsOption->addColumn(kOptType, QStringLiteral("구분")), kOptTypeItems);
    m->setColumnItems(cxGridGoodsOption->addColumn(kOptStatus, QStringLiteral("상태")),
                      {{QStringLiteral("1"), QStringLiteral("보이기")},
                       {QStringLiteral("2"), QStringLiteral("안보이기")},
                       {QStringLiteral("0"), QStringLiteral("삭제")}});
    cxGridGoodsOption->addColumn(kOptName, QStringLiteral("옵션명"));
    cxGridGoodsOption->addColumn(kOptPrice, QStringLiteral("추가금액"));
    cxGridGoodsOption->addColumn(kOptNo, QStringLiteral("옵션번호"));
    cxGridGoodsOption->addColumn(kOptChg, QStringLiteral("변경"));
    // The option number and the change mark are working data for the save, kept in the row but not
    // shown.
    cxGridGoodsOption->setColumnVisible(kOptNo, false);
    cxGridGoodsOption->setColumnVisible(kOptChg, false);
    // Cells cannot be edited in place. Changes go through the add and modify buttons, which also
    // set the change mark; an edit made directly in a cell would leave the mark at "0" and the row
    // would not be sent.
    cxGridGoodsOption->setEditTriggers(QAbstractItemView::NoEditTriggers);
    proc_SetAccessName(cxGridGoodsOption, QStringLiteral("옵션목록"));
    v->addWidget(cxGridGoodsOption, 1);
    // Follows the current row rather than mouse clicks, so moving with the keys fills the inputs
    // too.
    connect(cxGridGoodsOption->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { cxGridGoodsOptionRowClick(); });

    auto *inputs = new QHBoxLayout;
    cbGoodsOpType = named(new ImageCombo(tab), "cbGoodsOpType");
    cbGoodsOpType->setItems(kOptTypeItems);
    proc_SetAccessName(cbGoodsOpType, QStringLiteral("구분"));
    edtGoodsOpName = named(new QLineEdit(tab), "edtGoodsOpName");
    edtGoodsOpName->setMaxLength(32);
    proc_SetHint(edtGoodsOpName, QStringLiteral("옵션명"));
    edtGoodsOpPrice = named(new MoneyEdit(-99999, 999999, tab), "edtGoodsOpPrice");
    proc_SetAccessName(edtGoodsOpPrice, QStringLiteral("추가금액"));
    inputs->addWidget(cbGoodsOpType);
    inputs->addWidget(edtGoodsOpName, 1);
    inputs->addWidget(edtGoodsOpPrice);
    inputs->addWidget(new QLabel(QStringLiteral("원"), tab));
    v->addLayout(inputs);

    auto *row = new QHBoxLayout;
    radGoodsOpShow = named(new QRadioButton(QStringLiteral("보이기"), tab), "radGoodsOpShow");
    radGoodsOpNotShow = named(new QRadioButton(QStringLiteral("안보이기"), tab), "radGoodsOpNotShow");
    radGoodsOpDelete = named(new QRadioButton(QStringLiteral("삭제"), tab), "radGoodsOpDelete");
    radGoodsOpShow->setChecked(true);
    btnGoodsOpAdd = named(new QPushButton(QStringLiteral("추가"), tab), "btnGoodsOpAdd");
    btnGoodsOpMod = named(new QPushButton(QStringLiteral("수정"), tab), "btnGoodsOpMod");
    btnGoodsOpSave = named(new QPushButton(QStringLiteral("저장"), tab), "btnGoodsOpSave");
    proc_SetAccessName(btnGoodsOpAdd, QStringLiteral("옵션 추가"));
    proc_SetAccessName(btnGoodsOpMod, QStringLiteral("옵션 수정"));
    proc_SetAccessName(btnGoodsOpSave, QStringLiteral("옵션 저장"));
    for (QWidget *w : std::initializer_list<QWidget *>{radGoodsOpShow, radGoodsOpNotShow, radGoodsOpDelete})
        row->addWidget(w);
    row->addStretch(1);
    for (QWidget *w : std::initializer_list<QWidget *>{btnGoodsOpAdd, btnGoodsOpMod, btnGoodsOpSave})
        row->addWidget(w);
    v->addLayout(row);
    connect(btnGoodsOpAdd, &QPushButton::clicked, this, [this] { btnGoodsOpAddClick(); });
    connect(btnGoodsOpMod, &QPushButton::clicked, this, [this] { btnGoodsOpModClick(); });
    connect(btnGoodsOpSave, &QPushButton::clicked, this, [this] { btnGoodsOpSaveClick(); });
    return tab;
}

// Builds the barcode, category, tax and stock fields and the terms for sales in the store.
// proc_GetMode keeps this tab hidden for a new item until the base save has given it a number.
QWidget *TFRM_PROD_ADMIN_GOODS::buildExtraTab()
{
    auto *tab = named(new QWidget, "cxTabSheet3");
    auto *v = new QVBoxLayout(tab);
    auto *form = new QFormLayout;
    edtGoodsBarcode = named(new QLineEdit(tab), "edtGoodsBarcode");
    edtGoodsBarcode->setMaxLength(20);
    auto *barcodeLabel = new QLabel(QStringLiteral("바코드"), tab);
    form->addRow(barcodeLabel, edtGoodsBarcode);
    proc_SetCaptionLabel(barcodeLabel, edtGoodsBarcode);

    auto *typeRow = new QWidget(tab);
    auto *th = new QHBoxLayout(typeRow);
    th->setContentsMargins(0, 0, 0, 0);
    cbGoodsTypeCD = named(new ImageCombo(typeRow), "cbGoodsTypeCD");
    cbGoodsDetailCD = named(new ImageCombo(typeRow), "cbGoodsDetailCD");
    th->addWidget(cbGoodsTypeCD);
    th->addWidget(cbGoodsDetailCD);
    auto *typeLabel = new QLabel(QStringLiteral("상품분류/구분"), tab);
    form->addRow(typeLabel, typeRow);
    proc_SetCaptionLabel(typeLabel, cbGoodsTypeCD);
    proc_SetAccessName(cbGoodsDetailCD, QStringLiteral("상품구분"));
    // A detail code belongs to a type, so each change of type refills the detail combo. Code that
    // sets both must therefore set the type first.
    connect(cbGoodsTypeCD, &ImageCombo::valueChanged, this, [this](const QString &type) {
        proc_SetGoodsCombo(cbGoodsDetailCD, QStringLiteral("C2"), type, true);
    });

    cbGoodsFR = named(new ImageCombo(tab), "cbGoodsFR");
    auto *frLabel = new QLabel(QStringLiteral("프렌차이즈 상품"), tab);
    form->addRow(frLabel, cbGoodsFR);
    proc_SetCaptionLabel(frLabel, cbGoodsFR);
    frLabel->setVisible(false);
    cbGoodsFR->setVisible(false);

    // The tax pair and the stock pair each have a row widget as parent. Exclusive radio buttons
    // are grouped by parent, so with the tab as common parent, choosing a stock option would clear
    // the tax choice.
    auto *taxRow = new QWidget(tab);
    auto *tx = new QHBoxLayout(taxRow);
    tx->setContentsMargins(0, 0, 0, 0);
    radGoodsTaxY = named(new QRadioButton(QStringLiteral("과세"), taxRow), "radGoodsTaxY");
    radGoodsTaxN = named(new QRadioButton(QStringLiteral("비과세"), taxRow), "radGoodsTaxN");
    tx->addWidget(radGoodsTaxY);
    tx->addWidget(radGoodsTaxN);
    form->addRow(new QLabel(QStringLiteral("과세여부"), tab), taxRow);

    auto *stockRow = new QWidget(tab);
    auto *sh = new QHBoxLayout(stockRow);
    sh->setContentsMargins(0, 0, 0, 0);
    radGoodsStockY = named(new QRadioButton(QStringLiteral("사용"), stockRow), "radGoodsStockY");
    radGoodsStockN = named(new QRadioButton(QStringLiteral("미사용"), stockRow), "radGoodsStockN");
    edtGoodsStockCnt = named(new QLineEdit(stockRow), "edtGoodsStockCnt");
    // Allows up to 7 digits and, after a point, up to 4 more: "12.5" can be typed, "12.34567"
    // cannot. An empty field passes as well.
    edtGoodsStockCnt->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,7}(\\.\\d{0,4})?")), this));
    proc_SetAccessName(edtGoodsStockCnt, QStringLiteral("재고수량"));
    sh->addWidget(radGoodsStockY);
    sh->addWidget(radGoodsStockN);
    sh->addWidget(edtGoodsStockCnt);
    sh->addWidget(new QLabel(QStringLiteral("개"), stockRow));
    form->addRow(new QLabel(QStringLiteral("재고관리여부"), tab), stockRow);
    v->addLayout(form);

    QWidget *sellBox = buildSaleBox(QStringLiteral("매장판매 설정"), QStringLiteral("GoodsSell"), Sell);
    sellBox->setObjectName(QStringLiteral("cxGroupBox6"));
    Sell.Status->setObjectName(QStringLiteral("cbGoodsSellStatus"));
    Sell.Price->setObjectName(QStringLiteral("edtGoodsSellPrice"));
    Sell.Dis->setObjectName(QStringLiteral("cbGoodsSellDis"));
    Sell.DisPrice->setObjectName(QStringLiteral("edtGoodsSellDisPrice"));
    Sell.DisFrom->setObjectName(QStringLiteral("dteGoodsSellDisFrom"));
    Sell.DisTo->setObjectName(QStringLiteral("dteGoodsSellDisTo"));
    Sell.FromHH->setObjectName(QStringLiteral("cbGoodsSellDisFromHH"));
    Sell.FromMM->setObjectName(QStringLiteral("cbGoodsSellDisFromMM"));
    Sell.ToHH->setObjectName(QStringLiteral("cbGoodsSellDisToHH"));
    Sell.ToMM->setObjectName(QStringLiteral("cbGoodsSellDisToMM"));
    Sell.LimitDay->setObjectName(QStringLiteral("edtGoodsSellLimitDay"));
    Sell.LimitOnce->setObjectName(QStringLiteral("edtGoodsSellLimitOnce"));
    v->addWidget(sellBox);
    btnGoodsAdd1Save = named(new QPushButton(QStringLiteral("저장"), tab), "btnGoodsAdd1Save");
    proc_SetAccessName(btnGoodsAdd1Save, QStringLiteral("추가정보 저장"));
    v->addWidget(btnGoodsAdd1Save, 0, Qt::AlignRight);
    connect(btnGoodsAdd1Save, &QPushButton::clicked, this, [this] { btnGoodsAdd1SaveClick(); });
    return tab;
}

// ---- filling ------------------------------------------------------------------------------------

void TFRM_PROD_ADMIN_GOODS::proc_GetMode(int iType, const QString &sStCode, const QString &sStGoodsNo)
{
    // Clears what the previous use of the form left behind. Anyone calling this after a save must
    // set FI_GOODS_CHANGE afterwards, as btnGoodsOpSaveClick does, or closing will not refresh the
    // product list.
    FI_GOODS_CHANGE = 0;
    FBBASE_SAVE_UNKNOWN = false;
    proc_MarkUnsaved(btnGoodsBaseSave, false);
    // Mode 2 edits a stored item. In another mode only the base tab is offered, because the option
    // and extra requests carry a goods number that a new item does not have yet.
    const bool modify = iType == 2;
    cxPageControl4->setTabVisible(1, modify);
    cxPageControl4->setTabVisible(2, modify);
    cxPageControl4->setTabVisible(3, false);
    FSGOODS_ST_CODE = sStCode;
    FSGOODS_ST_GOODS_NO = sStGoodsNo;
    proc_GetValueSet(sStCode, sStGoodsNo);
}

// Checks the button for a stored status: "1" normal, "2" stopped, "0" deleted. Another value
// leaves all three clear, and the base save then asks for a choice. For a new item the buttons are
// disabled with "1" checked, so it is sent as normal.
void TFRM_PROD_ADMIN_GOODS::proc_SetStatusRadios(const QString &Status, bool Enabled)
{
    for (QRadioButton *r : {radGoodsStatusNormal, radGoodsStatusStop, radGoodsStatusDelete}) {
        r->setEnabled(Enabled);
        // Radios of one parent are exclusive: all three may be cleared only
        // with the exclusivity lifted for a moment.
        r->setAutoExclusive(false);
        r->setChecked(false);
    }
    if (Status == QLatin1String("1"))
        radGoodsStatusNormal->setChecked(true);
    else if (Status == QLatin1String("2"))
        radGoodsStatusStop->setChecked(true);
    else if (Status == QLatin1String("0"))
        radGoodsStatusDelete->setChecked(true);
    for (QRadioButton *r : {radGoodsStatusNormal, radGoodsStatusStop, radGoodsStatusDelete})
        r->setAutoExclusive(true);
}

// The grid's current row can refill these inputs through cxGridGoodsOptionRowClick, so
// proc_GetValueSet calls this after clearing the grid.
void TFRM_PROD_ADMIN_GOODS::proc_ResetOptionInputs()
{
    cbGoodsOpType->setValue(QStringLiteral("1"));
    edtGoodsOpName->clear();
    edtGoodsOpPrice->setValue(0);
}

// Fills all tabs from the local store list, without asking the server. An empty or unknown goods
// number gives the defaults of a new item.
void TFRM_PROD_ADMIN_GOODS::proc_GetValueSet(const QString &sStCode, const QString &sStGoodsNo)
{
    // gslStCode and gStList are read side by side: the position of a code in the first is that of
    // its store in the second. The size check covers a list that is shorter than its keys. The
    // goods numbers and GOODS_LIST work the same way below.
    const qsizetype si = gslStCode.indexOf(sStCode);
    if (si < 0 || si >= gStList.size())
        return;
    const TST_LIST &st = gStList.at(si);
    const qsizetype gi = func_GoodsKeyIndex(st.SL_GOODS_NO, sStGoodsNo);
    cxGridGoodsOption->gridModel()->clearRecords();
    proc_ResetOptionInputs();
    if (sStGoodsNo.isEmpty() || gi < 0 || gi >= st.GOODS_LIST.size()) {
        edtGoodsNM->clear();
        // Disabled, because a new item is always registered with the normal status.
        proc_SetStatusRadios(QStringLiteral("1"), false);
        func_SelectStoredCode(Ord.Status, kSaleNormal);
        Ord.Price->setValue(0);
        resetDiscount(Ord);
        Ord.LimitDay->setValue(0);
        Ord.LimitOnce->setValue(0);
        edtGoodsDetail->clear();
        edtGoodsBarcode->clear();
        // A new item starts on the first type and detail offered.
        for (ImageCombo *box : {cbGoodsTypeCD, cbGoodsDetailCD}) {
            func_SelectStoredCode(box, QString());
            if (box->count() > 0)
                box->setCurrentIndex(0);
        }
        radGoodsTaxY->setChecked(true);
        radGoodsStockN->setChecked(true);
        edtGoodsStockCnt->setText(QStringLiteral("0"));
        func_SelectStoredCode(Sell.Status, kSaleNormal);
        Sell.Price->setValue(0);
        resetDiscount(Sell);
        Sell.LimitDay->setValue(0);
        Sell.LimitOnce->setValue(0);
        return;
    }
    const TGOODS_LIST &g = st.GOODS_LIST.at(gi);
    proc_SetStatusRadios(g.DATA_STATUS, true);
    edtGoodsNM->setText(g.GOODS_NAME);
    fillSale(Ord, g.ORD_STATUS, g.ORD_PRICE, g.ORD_DN_PRICE, g.ORD_DN_PERIOD, g.ORD_DN_TIME, g.ORD_LIMIT_DAY,
             g.ORD_LIMIT_ONCE);
    edtGoodsDetail->setText(g.GOODS_MEMO);

    GridModel *m = cxGridGoodsOption->gridModel();
    // The rows are added as one batch, closed by endUpdate below; every path through the loops has
    // to reach that call.
    m->beginUpdate();
    const std::pair<const QList<TGOOD_OP> *, const QStringList *> lists[] = {
        {&g.OP1, &g.SL_OP1}, {&g.OP2, &g.SL_OP2}, {&g.OP3, &g.SL_OP3}, {&g.OP4, &g.SL_OP4}};
    // The list an option comes from gives its type: OP1 is "1" and OP4 is "4". Options of one type
    // thus stand together, in this order.
    for (int type = 0; type < 4; ++type) {
        const auto [ops, keys] = lists[type];
        // Stops at the shorter of the two lists, so a key without an option, or an option without
        // a key, is not read.
        const qsizetype n = qMin(keys->size(), ops->size());
        for (qsizetype k = 0; k < n; ++k) {
            const TGOOD_OP &op = ops->at(k);
            // Deleted options are not shown. A row gets status "0" in the grid only when the user
            // deletes it here, and then it has yet to be saved.
            if (op.DATA_STATUS == "0")
                continue;
            const int r = m->appendRecord();
            m->setValue(r, kOptType, QString::number(type + 1));
            m->setValue(r, kOptName, op.OPTION_NAME);
            m->setValue(r, kOptPrice, op.OPTION_PRICE.str());
            m->setValue(r, kOptNo, op.ST_GOODS_OP_NO.str());
            m->setValue(r, kOptStatus, op.DATA_STATUS.str());
            // A row straight from the list starts as unchanged, so a save with no edits sends
            // nothing.
            m->setValue(r, kOptChg, QStringLiteral("0"));
        }
    }
    m->endUpdate();

    edtGoodsBarcode->setText(g.BARCODE);
    // Refills the details; a stored code the active lists lack is kept.
    func_SelectStoredCode(cbGoodsTypeCD, g.GOODS_TYPE_CD,
                          func_GetComCodeName(QStringLiteral("C1"), g.GOODS_TYPE_CD, 0));
    // Comes after the type, whose change refills this combo and would drop a detail chosen
    // earlier.
    func_SelectStoredCode(cbGoodsDetailCD, g.GOODS_DETAIL_CD,
                          func_GetComCodeName(QStringLiteral("C2"), g.GOODS_DETAIL_CD, 0));
    if (g.TAX_YN == "Y")
        radGoodsTaxY->setChecked(true);
    else if (g.TAX_YN == "N")
        radGoodsTaxN->setChecked(true);
    if (g.STOCK_YN == "Y")
        radGoodsStockY->setChecked(true);
    else if (g.STOCK_YN == "N")
        radGoodsStockN->setChecked(true);
    edtGoodsStockCnt->setText(g.STOCK_CNT);
    fillSale(Sell, g.SELL_STATUS, g.SELL_PRICE, g.SELL_DN_PRICE, g.SELL_DN_PERIOD, g.SELL_DN_TIME,
             g.SELL_LIMIT_DAY, g.SELL_LIMIT_ONCE);
}

// ---- base information -----------------------------------------------------------------------

void TFRM_PROD_ADMIN_GOODS::btnGoodsBaseSaveClick()
{
    QString status;
    if (radGoodsStatusNormal->isChecked())
        status = QStringLiteral("1");
    else if (radGoodsStatusStop->isChecked())
        status = QStringLiteral("2");
    else if (radGoodsStatusDelete->isChecked())
        status = QStringLiteral("0");
    else {
        func_ShowMsg(QStringLiteral("상품상태를 선택하세요"), kI);
        return;
    }
    const QString name = edtGoodsNM->text().trimmed();
    if (name.isEmpty()) {
        func_ShowMsg(QStringLiteral("상품명을 입력하세요."), kI);
        return;
    }
    // The last save of this new item was lost and the server may have made
    // it: the store's goods are read from the server first, and an item of
    // this name found there is saved as that item instead of being made a
    // second time. Unread, nothing goes.
    if (FBBASE_SAVE_UNKNOWN && FSGOODS_ST_GOODS_NO.isEmpty()) {
        // The button is busy only while the list is read. The inner block ends that before a
        // message is shown and before func_SendSave takes the same button.
        bool read = false;
        {
            const ButtonBusy busy(btnGoodsBaseSave);
            read = func_ReadStoreGoods(FSGOODS_ST_CODE);
        }
        if (!read) {
            func_ShowMsg(func_GoodsNotReadBackText(), QStringLiteral("E"));
            return;
        }
        // The number found becomes this form's item, so the request below changes that item. If
        // the number is still empty, the request goes out as one for a new item.
        FSGOODS_ST_GOODS_NO = func_StoreGoodsNamed(FSGOODS_ST_CODE, name);
        if (FRM_PRODUCT)
            FRM_PRODUCT->btnGoodsSearchClick();
    }
    // The 13 fields go by position, so their order and number must stay as they are. The three
    // discount fields are sent even when the discount is off, as "0" and two empty texts, which
    // keeps the limits and the description in their places.
    const TDiscountFields dis = func_DiscountFields(Ord);
    const QString val = func_JoinVal({FSGOODS_ST_CODE, FSGOODS_ST_GOODS_NO, gUserInfo.ID, name, status,
                                      Ord.Status->value(),
                                      QString::number(Ord.Price->value()), dis.price, dis.period, dis.time,
                                      QString::number(Ord.LimitDay->value()),
                                      QString::number(Ord.LimitOnce->value()), edtGoodsDetail->text()});
    TSendOutcome outcome = TSendOutcome::NotSent;
    const TServerReply r = func_SendSave(kBaseReq, val, btnGoodsBaseSave, &outcome);
    // The request went out but no answer came, so the item may or may not be saved. The flag makes
    // the next click on a new item read the store's goods first; a successful save or proc_GetMode
    // clears it.
    if (outcome == TSendOutcome::Lost) {
        proc_WriteLog(kBaseReq + QStringLiteral(" ERR[NO RESULT]"));
        FBBASE_SAVE_UNKNOWN = true;
        proc_MarkUnsaved(btnGoodsBaseSave, true);
        // A stored item: the list shows what the server holds now, not the edit.
        if (!FSGOODS_ST_GOODS_NO.isEmpty() && FRM_PRODUCT)
            FRM_PRODUCT->proc_GoodsInfoChangeAfter(FSGOODS_ST_CODE, FSGOODS_ST_GOODS_NO);
        proc_TellSaveUnknown(QStringLiteral("상품 저장"));
        return;
    }
    // Handles a missing reply other than a lost one: the user gets a message here, and
    // checkSaveReply then logs it and ends the save. After a refusal the form stays open with its
    // input, and FBBASE_SAVE_UNKNOWN keeps its value.
    if (!r.valid)
        func_ShowMsg(gLanText[43], kI);
    if (!checkSaveReply(kBaseReq, r))
        return;
    // From now on the form edits this item. Without the number, a second click on save would
    // register another one, and the option and extra saves would not know their item.
    if (FSGOODS_ST_GOODS_NO.isEmpty())
        FSGOODS_ST_GOODS_NO = r.outVal();
    FBBASE_SAVE_UNKNOWN = false;
    proc_MarkUnsaved(btnGoodsBaseSave, false);
    FI_GOODS_CHANGE = 1;
    // Answer 1 means the user goes on to the other tabs. The product list is not refreshed on this
    // path; FI_GOODS_CHANGE is already set, so btnCloseClick does it later.
    if (func_ShowMsg(QStringLiteral("상품 기본정보를 저장했습니다\r\n추가 정보를 입력하시겠습니까?"), QStringLiteral("Q"))
        == 1) {
        cxPageControl4->setTabVisible(1, true);
        cxPageControl4->setTabVisible(2, true);
        cxPageControl4->setCurrentIndex(1);
        return;
    }
    if (FRM_PRODUCT)
        FRM_PRODUCT->proc_GoodsInfoChangeAfter(FSGOODS_ST_CODE, FSGOODS_ST_GOODS_NO);
    close();
}

// ---- extra information ------------------------------------------------------------------------

void TFRM_PROD_ADMIN_GOODS::btnGoodsAdd1SaveClick()
{
    const QString barcode = edtGoodsBarcode->text();
    // An empty barcode is allowed and sent as such. One that is filled in must read as a number,
    // and the value equal to -kCurr4Scale is refused too; the text is sent as typed, not the
    // parsed number.
    if (!barcode.isEmpty()) {
        qint64 number = 0;
        if (!func_TryCurr4(barcode, number) || number == -kCurr4Scale) {
            func_ShowMsg(QStringLiteral("바코드 값이 잘못되었습니다."), kI);
            return;
        }
    }
    const TDiscountFields dis = func_DiscountFields(Sell);
    qint64 stock = 0;
    func_TryCurr4(edtGoodsStockCnt->text(), stock);
    // 16 fields by position. The stock switch stands before the stock count and the tax switch
    // comes last, and each switch is sent as "N" unless its yes button is checked. The count goes
    // through func_Curr4Whole, not as the typed text.
    const QString val = func_JoinVal(
        {FSGOODS_ST_CODE, FSGOODS_ST_GOODS_NO, gUserInfo.ID, Sell.Status->value(),
         QString::number(Sell.Price->value()), dis.price, dis.period, dis.time, QString::number(Sell.LimitDay->value()),
         QString::number(Sell.LimitOnce->value()), barcode, cbGoodsTypeCD->value(), cbGoodsDetailCD->value(),
         radGoodsStockY->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"),
         QString::number(func_Curr4Whole(stock)), radGoodsTaxY->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")});
    const TServerReply r = func_SendSave(kExtraReq, val, btnGoodsAdd1Save);
    if (!checkSaveReply(kExtraReq, r))
        return;
    if (FSGOODS_ST_GOODS_NO.isEmpty())
        FSGOODS_ST_GOODS_NO = r.outVal();
    func_ShowMsg(QStringLiteral("상품 추가정보를 저장하였습니다."), kI);
    FI_GOODS_CHANGE = 1;
}

// ---- options ----------------------------------------------------------------------------------------

QString TFRM_PROD_ADMIN_GOODS::func_OptionStatus() const
{
    if (radGoodsOpDelete->isChecked())
        return QStringLiteral("0");
    return radGoodsOpNotShow->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
}

// Copies the focused row into the inputs so that the modify button can write them back. Without a
// focused row the inputs keep what they hold.
void TFRM_PROD_ADMIN_GOODS::cxGridGoodsOptionRowClick()
{
    const int r = cxGridGoodsOption->focusedRecord();
    if (r < 0)
        return;
    const GridModel *m = cxGridGoodsOption->gridModel();
    const QString status = m->value(r, kOptStatus).toString();
    if (status == QLatin1String("1"))
        radGoodsOpShow->setChecked(true);
    else if (status == QLatin1String("2"))
        radGoodsOpNotShow->setChecked(true);
    else if (status == QLatin1String("0"))
        radGoodsOpDelete->setChecked(true);
    edtGoodsOpName->setText(m->value(r, kOptName).toString());
    // The cell may hold a number or grouped text, and optionPrice handles both: "1,500" arrives
    // here as 1500.
    edtGoodsOpPrice->setValue(optionPrice(m, r));
}

// Adds a row to the grid only; the server learns of it with the option save. The delete status is
// refused, since there would be nothing stored to delete.
void TFRM_PROD_ADMIN_GOODS::btnGoodsOpAddClick()
{
    if (radGoodsOpDelete->isChecked()) {
        func_ShowMsg(QStringLiteral("삭제상태는 추가할 수 없습니다."), kI);
        return;
    }
    const QString name = edtGoodsOpName->text().trimmed();
    if (name.isEmpty()) {
        func_ShowMsg(QStringLiteral("옵션명을 입력해야 합니다."), kI);
        return;
    }
    GridModel *m = cxGridGoodsOption->gridModel();
    const QString type = cbGoodsOpType->value();
    int at = m->recordCount();
    // A new option of type 1 goes in front of the first row of type 2, to stay with its kind: with
    // types 1, 1, 2, 3 it is inserted at position 2. Without a row of type 2, and for the other
    // types, it goes to the end.
    if (type == QLatin1String("1"))
        for (int r = 0; r < m->recordCount(); ++r)
            if (m->value(r, kOptType).toString() == QLatin1String("2")) {
                at = r;
                break;
            }
    const int r = m->insertRecord(at);
    m->setValue(r, kOptName, name);
    m->setValue(r, kOptPrice, QVariant::fromValue<qint64>(edtGoodsOpPrice->value()));
    m->setValue(r, kOptType, type);
    m->setValue(r, kOptChg, QStringLiteral("1"));
    m->setValue(r, kOptStatus, radGoodsOpNotShow->isChecked() ? QStringLiteral("2") : QStringLiteral("1"));
    // A local number made of type and row, such as "N1_2" for type 1 at row 2. The save sends an
    // empty number for rows marked "1", so this text does not reach the server.
    m->setValue(r, kOptNo, QStringLiteral("N") + type + QLatin1Char('_') + QString::number(r));
}

// Applies the inputs to the focused row, or deletes it when the delete status is chosen. As with
// adding, the server is not called here.
void TFRM_PROD_ADMIN_GOODS::btnGoodsOpModClick()
{
    const int r = cxGridGoodsOption->focusedRecord();
    if (r < 0)
        return;
    GridModel *m = cxGridGoodsOption->gridModel();
    const QString status = func_OptionStatus();
    if (status == QLatin1String("0")) {
        // A row added here is unknown to the server, so it is simply dropped. A stored row has to
        // stay in the grid with status "0", because the save sends the deletion from it.
        if (m->value(r, kOptChg).toString() == QLatin1String("1")) {
            m->deleteRecord(r);
            return;
        }
        m->setValue(r, kOptStatus, status);
    } else {
        m->setValue(r, kOptName, edtGoodsOpName->text().trimmed());
        m->setValue(r, kOptPrice, QVariant::fromValue<qint64>(edtGoodsOpPrice->value()));
        m->setValue(r, kOptStatus, status);
        // The name, price and status are already written at this point. A different type in the
        // combo only brings this message; the row keeps its type.
        if (m->value(r, kOptType).toString() != cbGoodsOpType->value())
            func_ShowMsg(QStringLiteral("옵션종류는 변경되지 않습니다."), kI);
    }
    // Only an unchanged row becomes "2". An added row must keep "1": otherwise the save would send
    // its local number as if it were a stored one.
    if (m->value(r, kOptChg).toString() == QLatin1String("0"))
        m->setValue(r, kOptChg, QStringLiteral("2"));
}

// Sends the added, changed and deleted rows in one request. The names of all rows are checked
// first, including those that will not be sent, and the first row without one gets the focus.
void TFRM_PROD_ADMIN_GOODS::btnGoodsOpSaveClick()
{
    GridModel *m = cxGridGoodsOption->gridModel();
    for (int r = 0; r < m->recordCount(); ++r)
        if (m->value(r, kOptName).toString().trimmed().isEmpty()) {
            func_ShowMsg(QStringLiteral("옵션 상품명이 있어야 합니다."), kI);
            cxGridGoodsOption->setFocusedRecord(r);
            return;
        }
    QStringList fields;
    int sent = 0;
    for (int r = 0; r < m->recordCount(); ++r) {
        const QString mark = m->value(r, kOptChg).toString();
        if (mark == QLatin1String("0"))
            continue;
        // Each row adds 9 fields, and the 9 passed to func_SaveRows has to match. The last one
        // counts the rows sent, not the grid rows: with marks "0", "2", "1" the second and third
        // rows go out with 0 and 1, 18 fields in all. An added row has an empty option number.
        fields << FSGOODS_ST_CODE << gUserInfo.ID
               << (mark == QLatin1String("1") ? QString() : m->value(r, kOptNo).toString()) << FSGOODS_ST_GOODS_NO
               << m->value(r, kOptStatus).toString() << m->value(r, kOptType).toString()
               << m->value(r, kOptName).toString() << QString::number(optionPrice(m, r)) << QString::number(sent);
        ++sent;
    }
    if (sent == 0)
        return;
    TServerReply r;
    const TRowsSave outcome = func_SaveRows(kOptionReq, fields, sent, 9, btnGoodsOpSave, r);
    // The change marks are untouched, so another click sends the same rows again.
    if (outcome == TRowsSave::NoReply)
        return;
    if (outcome == TRowsSave::Saved) {
        if (FRM_PRODUCT)
            FRM_PRODUCT->proc_GetGoodsDetailInfo(FSGOODS_ST_CODE, FSGOODS_ST_GOODS_NO);
        // Refills the form from gStList, which gives the rows their stored numbers and the mark
        // "0" in place of the local ones. It comes after the call for the item's details, so that
        // the refill can use them.
        proc_GetMode(2, FSGOODS_ST_CODE, FSGOODS_ST_GOODS_NO);
        // Must follow proc_GetMode, which sets this to 0. btnCloseClick only asks whether it is
        // nonzero, so 1 and 2 have the same effect there.
        FI_GOODS_CHANGE = 2;
    }
    // Reached for every outcome except NoReply, so also when the rows were not saved.
    if (FRM_PRODUCT)
        FRM_PRODUCT->proc_ChangeGoodsOptCnt(FSGOODS_ST_GOODS_NO, QStringLiteral("1"));
}

// Refreshes the item in the product list only if it has a number and something was saved since
// proc_GetMode. Closing without a save leaves the list alone.
void TFRM_PROD_ADMIN_GOODS::btnCloseClick()
{
    if (!FSGOODS_ST_GOODS_NO.isEmpty() && FI_GOODS_CHANGE != 0 && FRM_PRODUCT)
        FRM_PRODUCT->proc_GoodsInfoChangeAfter(FSGOODS_ST_CODE, FSGOODS_ST_GOODS_NO);
    close();
}
