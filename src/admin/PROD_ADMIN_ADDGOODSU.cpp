/*
 * Lets the user tick which other goods of a store are offered as additions to one goods item, and
 * saves that choice. proc_AddGoodsList has to run first: it stores the store and item numbers that
 * the save sends and fills the grid from the store list in memory. Each row keeps its loaded tick
 * beside the current one, and the tick handlers derive a change mark from the two. Saving sends
 * the ticked rows and those newly cleared, then has the product screen refresh the item. A save
 * whose outcome is unknown keeps the window open with its ticks.
 */
#include "admin/PROD_ADMIN_ADDGOODSU.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "admin/GoodsSave.h"
#include "admin/PRODUCTU.h"
#include "foundation/uGoods.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "widgets/AccessName.h"
#include "widgets/GridView.h"
#include "widgets/WidgetFillers.h"

TFRM_PROD_ADMIN_ADDGOODS *FRM_PROD_ADMIN_ADDGOODS = nullptr;

namespace {

const QString kI = QStringLiteral("I");
const QString kSaveReq = QStringLiteral("CS05_07_V01");
const QString kChk = QStringLiteral("ADG_ADDGOODS_CHK");
const QString kName = QStringLiteral("ADG_ADDGOODS_GOODSNM");
// This is the column of the goods number; the similar kNo_ below is the value "N" of an unticked
// or unchanged row.
const QString kNo = QStringLiteral("ADG_ADDGOODS_GOODSNO");
// Holds the tick as loaded. Only proc_AddGoodsList writes it, so proc_MarkChanged can compare with
// it after any number of clicks.
const QString kOrigChk = QStringLiteral("ADG_ADDGOODS_ORIG_CHK");
const QString kChg = QStringLiteral("ADG_ADDGOODS_CHG_YN");
const QString kOpNo = QStringLiteral("ADG_ADDGOODS_OP_NO");
const QString kOpPrice = QStringLiteral("ADG_ADDGOODS_OP_PRICE");
const QString kYes = QStringLiteral("Y");
const QString kNo_ = QStringLiteral("N");

} // namespace

TFRM_PROD_ADMIN_ADDGOODS::TFRM_PROD_ADMIN_ADDGOODS()
    : PopupForm(QStringLiteral("FRM_PROD_ADMIN_ADDGOODS"), QStringLiteral("추가상품관리"), QStringLiteral("추가상품"),
                490)
{
    auto *top = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("상품명"), this);
    edtAddGoodsSearchText = new QLineEdit(this);
    edtAddGoodsSearchText->setObjectName(QStringLiteral("edtAddGoodsSearchText"));
    proc_SetCaptionLabel(label, edtAddGoodsSearchText);
    btnAddGoodsWordSearch = new QPushButton(QStringLiteral("찾기"), this);
    btnAddGoodsWordSearch->setObjectName(QStringLiteral("btnAddGoodsWordSearch"));
    btnAddGoodsSave = new QPushButton(QStringLiteral("저장"), this);
    btnAddGoodsSave->setObjectName(QStringLiteral("btnAddGoodsSave"));
    btnAddGoodsClose = new QPushButton(QStringLiteral("닫기"), this);
    proc_EscapeClicks(this, btnAddGoodsClose);
    btnAddGoodsClose->setObjectName(QStringLiteral("btnAddGoodsClose"));
    top->addWidget(label);
    top->addWidget(edtAddGoodsSearchText, 1);
    top->addWidget(btnAddGoodsWordSearch);
    top->addWidget(btnAddGoodsSave);
    top->addWidget(btnAddGoodsClose);
    body()->addLayout(top);

    chkAddGoodsAll = new QCheckBox(QStringLiteral("전체선택"), this);
    chkAddGoodsAll->setObjectName(QStringLiteral("chkAddGoodsAll"));
    body()->addWidget(chkAddGoodsAll);

    cxGridProductAddGoods = new GridView(this);
    cxGridProductAddGoods->setObjectName(QStringLiteral("cxGridProductAddGoods"));
    GridModel *m = cxGridProductAddGoods->gridModel();
    m->setColumnCheck(cxGridProductAddGoods->addColumn(kChk, QStringLiteral(" ")), true);
    cxGridProductAddGoods->addColumn(kName, QStringLiteral("상품명"));
    cxGridProductAddGoods->addColumn(kNo, QStringLiteral("추가상품NO"));
    // These columns hold working values for the code and are hidden from the user.
    for (const auto &[name, caption] : {std::pair{kOrigChk, "체크값"}, std::pair{kChg, "변경유무"},
                                        std::pair{kOpNo, "상품옵션번호"}, std::pair{kOpPrice, "옵션금액"}}) {
        cxGridProductAddGoods->addColumn(name, QString::fromUtf8(caption));
        cxGridProductAddGoods->setColumnVisible(name, false);
    }
    cxGridProductAddGoods->setEditTriggers(QAbstractItemView::NoEditTriggers);
    proc_SetAccessName(cxGridProductAddGoods, QStringLiteral("추가상품목록"));
    body()->addWidget(cxGridProductAddGoods, 1);
    resize(490, 480);

    // Ticks made in the grid arrive through this signal. The Enter key sets the cell in
    // eventFilter instead and calls proc_TickChanged itself.
    connect(m, &GridModel::checkEdited, this, [this](int record, int) { proc_TickChanged(record); });
    // The clicked signal comes from the user and not from setChecked, so proc_SetAllBox can change
    // the box without setting all the rows.
    connect(chkAddGoodsAll, &QCheckBox::clicked, this, [this] { chkAddGoodsAllClick(); });
    connect(btnAddGoodsWordSearch, &QPushButton::clicked, this, [this] { btnAddGoodsWordSearchClick(); });
    connect(btnAddGoodsSave, &QPushButton::clicked, this, [this] { btnAddGoodsSaveClick(); });
    connect(btnAddGoodsClose, &QPushButton::clicked, this, [this] { btnAddGoodsCloseClick(); });
    btnAddGoodsWordSearch->installEventFilter(this);
    // Enter on a row ticks or clears it, as the space bar does.
    cxGridProductAddGoods->installEventFilter(this);
}

// Enter on the search button acts on release and is still passed on to the base class. Enter on
// the grid acts on press and is consumed, so the base class does not handle it as well.
bool TFRM_PROD_ADMIN_ADDGOODS::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease && watched == btnAddGoodsWordSearch) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            btnAddGoodsWordSearchClick();
    } else if (event->type() == QEvent::KeyPress && watched == cxGridProductAddGoods) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int r = cxGridProductAddGoods->focusedRecord();
        // Without a focused record the key falls through to the base class.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && r >= 0) {
            GridModel *m = cxGridProductAddGoods->gridModel();
            m->setValue(r, kChk, m->value(r, kChk).toString() == kYes ? kNo_ : kYes);
            proc_TickChanged(r);
            return true;
        }
    }
    return PopupForm::eventFilter(watched, event);
}

// Shows a state worked out by code. Signals are blocked so that listeners do not take it for a
// choice of the user.
void TFRM_PROD_ADMIN_ADDGOODS::proc_SetAllBox(bool Checked)
{
    const QSignalBlocker block(chkAddGoodsAll);
    chkAddGoodsAll->setChecked(Checked);
}

// Loads in two passes: first each eligible goods item of the store as an unticked row, then a tick
// on those already added to the item. The item numbers are stored and the old rows cleared before
// the first return, so an unknown store leaves an empty list.
void TFRM_PROD_ADMIN_ADDGOODS::proc_AddGoodsList(const QString &sStCode, const QString &sStGoodsNo)
{
    FSGOODS_ADD_ST_CODE = sStCode;
    FSGOODS_ADD_ST_GOODS_NO = sStGoodsNo;
    FIGOODS_SEARCH_ADD_GOODS = 0;
    proc_SetAllBox(false);
    GridModel *m = cxGridProductAddGoods->gridModel();
    m->clearRecords();
    const qsizetype si = gslStCode.indexOf(sStCode);
    if (si < 0 || si >= gStList.size())
        return;
    const TST_LIST &st = gStList.at(si);
    const qsizetype n = qMin<qsizetype>(st.SL_GOODS_NO.size(), st.GOODS_LIST.size());
    m->beginUpdate();
    for (qsizetype g = 0; g < n; ++g) {
        const TGOODS_LIST &goods = st.GOODS_LIST.at(g);
        // Goods with status "0" are left out, and so is the item itself, which cannot be its own
        // addition.
        if (goods.DATA_STATUS == "0" || goods.ST_GOODS_NO == sStGoodsNo)
            continue;
        const int r = m->appendRecord();
        m->setValue(r, kChk, kNo_);
        m->setValue(r, kName, goods.GOODS_NAME);
        m->setValue(r, kNo, goods.ST_GOODS_NO.str());
        m->setValue(r, kOpNo, QString());
        m->setValue(r, kOpPrice, goods.ORD_PRICE.str());
        m->setValue(r, kOrigChk, kNo_);
        m->setValue(r, kChg, kNo_);
    }
    m->endUpdate();

    const qsizetype gi = func_GoodsKeyIndex(st.SL_GOODS_NO, sStGoodsNo);
    if (gi < 0 || gi >= st.GOODS_LIST.size())
        return;
    const TGOODS_LIST &goods = st.GOODS_LIST.at(gi);
    // Goods number to row, built once for the whole list of choices.
    QHash<QString, int> rowOf;
    // Going backwards makes the first row win if a goods number occurs twice.
    for (int r = m->recordCount() - 1; r >= 0; --r)
        rowOf.insert(m->value(r, kNo).toString(), r);
    m->beginUpdate();
    const qsizetype na = qMin<qsizetype>(goods.SL_ADD.size(), goods.ADD.size());
    for (qsizetype a = 0; a < na; ++a) {
        const TGOOD_OP &add = goods.ADD.at(a);
        if (add.DATA_STATUS == "0")
            continue;
        // The option number of an addition is looked up among the goods numbers. An addition whose
        // goods item was left out above has no row and is skipped.
        const int r = rowOf.value(add.ST_GOODS_OP_NO, -1);
        if (r < 0)
            continue;
        // Tick and original tick are set together, so a loaded addition counts as unchanged until
        // the user clears it.
        m->setValue(r, kChk, kYes);
        m->setValue(r, kOrigChk, kYes);
        m->setValue(r, kOpNo, add.ST_GOODS_OP_NO.str());
    }
    m->endUpdate();
}

// Compares with the loaded state instead of noting each click. A row loaded as "Y" and cleared is
// marked "Y"; ticked again, it returns to "N".
void TFRM_PROD_ADMIN_ADDGOODS::proc_MarkChanged(int Record)
{
    GridModel *m = cxGridProductAddGoods->gridModel();
    m->setValue(Record, kChg, m->value(Record, kChk).toString() == m->value(Record, kOrigChk).toString() ? kNo_ : kYes);
}

void TFRM_PROD_ADMIN_ADDGOODS::proc_TickChanged(int Record)
{
    const GridModel *m = cxGridProductAddGoods->gridModel();
    bool all = true;
    // Stops at the first unticked row, so the box for all is set only when no row holds "N".
    for (int r = 0; r < m->recordCount() && all; ++r)
        all = m->value(r, kChk).toString() != kNo_;
    proc_SetAllBox(all);
    // The mark goes on the row whose tick changed, whichever row has the focus.
    proc_MarkChanged(Record);
}

void TFRM_PROD_ADMIN_ADDGOODS::chkAddGoodsAllClick()
{
    GridModel *m = cxGridProductAddGoods->gridModel();
    proc_GridSetAll(cxGridProductAddGoods, chkAddGoodsAll->isChecked() ? kYes : kNo_, m->columnIndex(kChk));
    // The rows were set in bulk, so each mark is worked out again here; rows already in the wanted
    // state since loading stay unmarked.
    m->beginUpdate();
    for (int r = 0; r < m->recordCount(); ++r)
        proc_MarkChanged(r);
    m->endUpdate();
}

// The stored position is passed in and replaced by the result, so repeated clicks carry on from
// the last find.
void TFRM_PROD_ADMIN_ADDGOODS::btnAddGoodsWordSearchClick()
{
    FIGOODS_SEARCH_ADD_GOODS =
        func_GridFindNext(cxGridProductAddGoods, edtAddGoodsSearchText->text(),
                          cxGridProductAddGoods->columnIndex(kName), FIGOODS_SEARCH_ADD_GOODS);
}

// Sends five fields per row: store, "1" or "0", item, added goods number and a running number from
// 0. If the rows are a ticked one, an untouched empty one and a cleared one, the first goes as "1"
// with number 0 and the third as "0" with number 1.
void TFRM_PROD_ADMIN_ADDGOODS::btnAddGoodsSaveClick()
{
    const GridModel *m = cxGridProductAddGoods->gridModel();
    QStringList fields;
    int sent = 0;
    for (int r = 0; r < m->recordCount(); ++r) {
        const bool ticked = m->value(r, kChk).toString() == kYes;
        // Ticked rows are sent even when unchanged; unticked ones only if they were ticked on
        // loading.
        if (!ticked && m->value(r, kChg).toString() != kYes)
            continue;
        fields << FSGOODS_ADD_ST_CODE << (ticked ? QStringLiteral("1") : QStringLiteral("0"))
               << FSGOODS_ADD_ST_GOODS_NO << m->value(r, kNo).toString() << QString::number(sent);
        ++sent;
    }
    if (sent == 0)
        return;
    TServerReply r;
    TSendOutcome outcome = TSendOutcome::NotSent;
    // On any result but Saved the window stays open with its rows as they are. Only a lost reply
    // needs the extra steps below.
    if (func_SaveRows(kSaveReq, fields, sent, 5, btnAddGoodsSave, r, true, &outcome) != TRowsSave::Saved) {
        if (outcome == TSendOutcome::Lost) {
            // The choices may stand: they stay ticked and marked for the next
            // "저장" (which sends them whole again); the item is read back.
            proc_MarkUnsaved(btnAddGoodsSave, true);
            if (FRM_PRODUCT)
                FRM_PRODUCT->proc_GoodsInfoChangeAfter(FSGOODS_ADD_ST_CODE, FSGOODS_ADD_ST_GOODS_NO);
            proc_TellSaveUnknown(QStringLiteral("추가상품 저장"));
        }
        return;
    }
    proc_MarkUnsaved(btnAddGoodsSave, false);
    // The product screen may not exist, so it is updated only when its pointer is set.
    if (FRM_PRODUCT) {
        FRM_PRODUCT->proc_ChangeGoodsOptCnt(FSGOODS_ADD_ST_GOODS_NO, QStringLiteral("2"));
        FRM_PRODUCT->proc_GoodsInfoChangeAfter(FSGOODS_ADD_ST_CODE, FSGOODS_ADD_ST_GOODS_NO);
    }
    close();
}

void TFRM_PROD_ADMIN_ADDGOODS::btnAddGoodsCloseClick()
{
    close();
}

// Forgets the search position, so the next search after reopening starts afresh.
void TFRM_PROD_ADMIN_ADDGOODS::hideEvent(QHideEvent *event)
{
    FIGOODS_SEARCH_ADD_GOODS = 0;
    PopupForm::hideEvent(event);
}
