// The controls of the intake form and their connections, built page by page
// in the order the constructor calls the steps.
#include "intake/ACCEPTU.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/ColorText.h"
#include "foundation/uLanSet.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "intake/ACCEPTU_Parts.h"
#include "main/MainU.h"
#include "staff/CALC_PAYSENDU.h"
#include "widgets/AccessName.h"
#include "widgets/GoodsTree.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"
#include "widgets/PopupForm.h"
#include "widgets/TabLeaves.h"
#include "widgets/TwoLineCellDelegate.h"

using namespace acceptu_parts;

namespace {

// Creates the controls of the intake form page by page and connects them to the form's handlers.
// The steps depend on each other: buildCustomerPage returns the row that buildFeeArea fills with
// its own grid, and buildFeeArea returns the pay row that buildPayPage completes. Grid columns are
// later addressed by name or by number, so the order in which they are added is part of their
// meaning, and hidden columns carry data for the handlers and the row colours. In the quick window
// some controls are not created, and code that uses them has to test for that first.
constexpr int kPayBalanceWordTable = 13;

// Makes a field that holds a value for the form's code without showing it. It goes into no layout,
// so it takes no room, and the parent frees it.
QLineEdit *hiddenEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->hide();
    return edit;
}

// A list filter: the edit and its "검색" button on one row above the list.
void searchRow(QVBoxLayout *layout, QLineEdit *&edit, const QString &editName, QPushButton *&button,
               const QString &buttonName, const QString &what, const QString &hint)
{
    // The page is taken from the layout, so the layout must already be installed on its page when
    // this runs. The edit and the button come back through the pointer references, which lets
    // callers pass the form's members directly.
    QWidget *page = layout->parentWidget();
    edit = new QLineEdit(page);
    edit->setObjectName(editName);
    proc_SetHint(edit, hint, what + QStringLiteral(" 검색"));
    button = new QPushButton(QStringLiteral("검색"), page);
    button->setObjectName(buttonName);
    proc_SetAccessName(button, what + QStringLiteral(" 검색"));
    auto *row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(button);
    layout->addLayout(row);
}

// A caption and its field at (row, pair); span 2 lets the field run over the second pair.
void place(QGridLayout *grid, int row, int pair, QWidget *caption, QWidget *field, int span = 1)
{
    if (caption) {
        // A pair is a caption column and a field column: pair 0 uses columns 0 and 1, pair 1 uses
        // 2 and 3. A field with span 2 in pair 0 covers 2 * 2 - 1 = 3 columns, from 1 to 3, so
        // nothing else may be placed in pair 1 of that row.
        grid->addWidget(caption, row, pair * 2, Qt::AlignRight | Qt::AlignVCenter);
        if (auto *label = qobject_cast<QLabel *>(caption))
            proc_SetCaptionLabel(label, field);
    }
    grid->addWidget(field, row, pair * 2 + 1, 1, span * 2 - 1);
}

QLabel *caption(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

QLineEdit *lineEdit(QWidget *parent, const QString &name, bool readOnly)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    return edit;
}

} // namespace

void StoreRowDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base call fills the option from the model and comes first, as it would otherwise
    // overwrite the colours set below. Selected rows return right after it and keep the view's
    // selection colours.
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->state & QStyle::State_Selected)
        return;
    try {
        // The delegate finds its columns through its parent, so it must be created with the grid
        // as parent; with another parent the rows keep their default look.
        auto *view = qobject_cast<const GridView *>(parent());
        if (!view)
            return;
        // The state is read from the row's own state column through a sibling index, whichever
        // cell is being painted. This works although buildStorePage hides DATA_STAUS, since hiding
        // a column takes nothing out of the model. A state of 1 gives black text and another
        // number red.
        const QString state =
            index.sibling(index.row(), view->columnIndex(m_stateColumn)).data().toString();
        option->backgroundBrush = QBrush(Qt::white);
        option->palette.setColor(QPalette::Text, func_IntOr(state, 1) == 1 ? QColor(Qt::black) : QColor(Qt::red));
    } catch (const std::exception &e) {
        // This runs while the list paints, and Qt does not support exceptions passing through its
        // event handling. The error is logged instead, and the cell is painted with what was set
        // so far.
        proc_WriteLog(QStringLiteral("CTV_STNOLISTCustomDrawCell:Err2:") + QString::fromUtf8(e.what()));
    }
}

void DvryGroupRowDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->state & QStyle::State_Selected)
        return;
    auto *view = qobject_cast<const GridView *>(parent());
    if (!view)
        return;
    // The code is read in the edit role because the column shows words for it: buildDvryGroupPage
    // maps "1" to "가능" and "0" to "불가". State 0 gets the marked background and 1 a white one; with
    // other values, such as the fallback 2, the background stays as the base class left it.
    const QModelIndex stateIndex = index.sibling(index.row(), view->columnIndex(QStringLiteral("STATUS_TYPE")));
    const int state = func_IntOr(stateIndex.data(Qt::EditRole).toString(), 2);
    if (state == 0)
        option->backgroundBrush = QBrush(ColorText::toQColor(33023));
    else if (state == 1)
        option->backgroundBrush = QBrush(Qt::white);
}

void TFRM_ACCEPT::buildStorePage()
{
    // Page 0: the store list with its name filter.
    auto *storeLayout = new QVBoxLayout(cxTabSheet1);
    auto *storeForm = new QFormLayout;
    CTE_ST_NO = new QLineEdit(cxTabSheet1);
    CTE_ST_NO->setObjectName(QStringLiteral("CTE_ST_NO"));
    CTE_ST_NAME = new QLineEdit(cxTabSheet1);
    CTE_ST_NAME->setObjectName(QStringLiteral("CTE_ST_NAME"));
    CTE_ST_NAME->setReadOnly(true);
    CTE_ORD_NO = new QLineEdit(cxTabSheet1);
    CTE_ORD_NO->setObjectName(QStringLiteral("CTE_ORD_NO"));
    CTE_ORD_NO->setReadOnly(true);
    storeForm->addRow(QStringLiteral("가맹점코드"), CTE_ST_NO);
    storeForm->addRow(QStringLiteral("가맹점명"), CTE_ST_NAME);
    storeForm->addRow(QStringLiteral("주문번호"), CTE_ORD_NO);
    storeLayout->addLayout(storeForm);
    searchRow(storeLayout, CTE_ST_NAME_SEARCH, QStringLiteral("CTE_ST_NAME_SEARCH"), cxButton31,
              QStringLiteral("cxButton31"), QStringLiteral("가맹점명"), QStringLiteral("가맹점명"));
    CTV_STNOLIST = new GridView(cxTabSheet1);
    CTV_STNOLIST->setObjectName(QStringLiteral("CTV_STNOLIST"));
    proc_SetAccessName(CTV_STNOLIST, QStringLiteral("가맹점 목록"));
    CTV_STNOLIST->addColumn(QStringLiteral("ST_CODE"), QStringLiteral("가맹점코드"));
    CTV_STNOLIST->addColumn(QStringLiteral("ST_NAME"), QStringLiteral("가맹점명"));
    CTV_STNOLIST->addColumn(QStringLiteral("MAIN_YN"), QStringLiteral("메인여부"));
    CTV_STNOLIST->addColumn(QStringLiteral("ST_TEL"), QStringLiteral("대표번호"));
    CTV_STNOLIST->addColumn(QStringLiteral("CASH"), QStringLiteral("캐쉬"));
    CTV_STNOLIST->addColumn(QStringLiteral("MAP_X"), QStringLiteral("좌표X"));
    CTV_STNOLIST->addColumn(QStringLiteral("MAP_Y"), QStringLiteral("좌표Y"));
    CTV_STNOLIST->addColumn(QStringLiteral("DATA_STAUS"), QStringLiteral("가맹점상태"));
    CTV_STNOLIST->addColumn(QStringLiteral("TEL_TYPE_CD"), QStringLiteral("발주경로"));
    CTV_STNOLIST->gridModel()->setColumnFormat(CTV_STNOLIST->columnIndex(QStringLiteral("CASH")), QStringLiteral(",0"));
    // These columns are hidden but still filled and read by name. DATA_STAUS, for one, decides the
    // text colour in StoreRowDelegate, so removing a column because it is not visible would break
    // its readers.
    for (const char *hidden : {"ST_CODE", "MAP_X", "MAP_Y", "DATA_STAUS", "TEL_TYPE_CD"})
        CTV_STNOLIST->setColumnVisible(QString::fromLatin1(hidden), false);
    // setItemDelegate does not take ownership. The grid as parent frees the delegate and is also
    // where the delegate looks up its columns.
    CTV_STNOLIST->setItemDelegate(new StoreRowDelegate(CTV_STNOLIST));
    storeLayout->addWidget(CTV_STNOLIST, 1);
    CTE_ST_MAX_X = hiddenEdit(cxTabSheet1, QStringLiteral("CTE_ST_MAX_X"));
    CTE_ST_MAX_Y = hiddenEdit(cxTabSheet1, QStringLiteral("CTE_ST_MAX_Y"));
    connect(CTE_ST_NAME_SEARCH, &QLineEdit::returnPressed, this, &TFRM_ACCEPT::proc_Filter_Store);
    connect(cxButton31, &QPushButton::clicked, this, &TFRM_ACCEPT::proc_Filter_Store);
    // The handler expects a record of the model, not a row on the screen, so the clicked row goes
    // through rowRecord first.
    connect(CTV_STNOLIST, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        proc_Change_Store(CTV_STNOLIST->rowRecord(index.row()));
    });
}

QHBoxLayout *TFRM_ACCEPT::buildCustomerPage()
{
    // Page 2: the customer. Its fields stand in two grids side by side (customer and address on the
    // left, delivery kind, fee and amounts on the right); the page scrolls as a whole when the
    // window is smaller than they need, so no row is ever squeezed over another.
    auto *customerScroll = new QScrollArea(cxTabSheet2);
    customerScroll->setObjectName(QStringLiteral("customerScroll"));
    customerScroll->setWidgetResizable(true);
    customerScroll->setFrameShape(QFrame::NoFrame);
    // The content widget needs no parent here, since setWidget hands it to the scroll area. The
    // fields below are created on cxTabSheet2, but adding them to a layout of this widget moves
    // them under it, so they scroll together. The hidden edits are in no layout and stay children
    // of cxTabSheet2.
    auto *customerContent = new QWidget;
    customerContent->setObjectName(QStringLiteral("customerContent"));
    customerScroll->setWidget(customerContent);
    auto *sheetLayout = new QVBoxLayout(cxTabSheet2);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->addWidget(customerScroll);
    auto *customerLayout = new QVBoxLayout(customerContent);
    auto *upperRow = new QHBoxLayout;
    customerLayout->addLayout(upperRow);
    auto *customerForm = new QGridLayout;
    customerForm->setColumnStretch(1, 1);
    customerForm->setColumnStretch(3, 1);
    // The stretch of 3 works against the 2 that buildFeeArea gives its grid in the same row: of
    // spare width, about three fifths go to the customer side and two fifths to the fees. Inside
    // each grid the field columns 1 and 3 grow and the caption columns do not.
    upperRow->addLayout(customerForm, 3);
    CTE_CU_TEL = new QLineEdit(cxTabSheet2);
    CTE_CU_TEL->setObjectName(QStringLiteral("CTE_CU_TEL"));
    CCB_O3 = new ImageCombo(cxTabSheet2);
    CCB_O3->setObjectName(QStringLiteral("CCB_O3"));
    CTE_ADDR_WORD_S2 = new QLineEdit(cxTabSheet2);
    CTE_ADDR_WORD_S2->setObjectName(QStringLiteral("CTE_ADDR_WORD_S2"));
    // The quick window has no lock-time choice.
    if (!func_IsQuick()) {
        CCB_LOCK_TIME = new ImageCombo(cxTabSheet2);
        CCB_LOCK_TIME->setObjectName(QStringLiteral("CCB_LOCK_TIME"));
        // The values are seconds, as the captions show: "60" is "1분" and "600" is "10분". "-1"
        // stands apart for no limit, so it must not be used in arithmetic as a time.
        CCB_LOCK_TIME->setItems({{QStringLiteral("0"), QStringLiteral("즉시")},
                                 {QStringLiteral("10"), QStringLiteral("10초")},
                                 {QStringLiteral("20"), QStringLiteral("20초")},
                                 {QStringLiteral("30"), QStringLiteral("30초")},
                                 {QStringLiteral("40"), QStringLiteral("40초")},
                                 {QStringLiteral("50"), QStringLiteral("50초")},
                                 {QStringLiteral("60"), QStringLiteral("1분")},
                                 {QStringLiteral("120"), QStringLiteral("2분")},
                                 {QStringLiteral("180"), QStringLiteral("3분")},
                                 {QStringLiteral("300"), QStringLiteral("5분")},
                                 {QStringLiteral("600"), QStringLiteral("10분")},
                                 {QStringLiteral("-1"), QStringLiteral("무제한")}});
    }
    CCB_DISTANCE = newRadiusCombo(cxTabSheet2);
    CBT_CU_TEL = new QPushButton(QStringLiteral("검색"), cxTabSheet2);
    CBT_CU_TEL->setObjectName(QStringLiteral("CBT_CU_TEL"));
    proc_SetAccessName(CBT_CU_TEL, QStringLiteral("고객 검색"));
    auto *telBox = new QWidget(cxTabSheet2);
    auto *telRow = new QHBoxLayout(telBox);
    telRow->setContentsMargins(0, 0, 0, 0);
    // The caller's number shows whole on a laptop's narrower page too: never
    // narrower than the longest number the mask makes (a 0505 number), with
    // the frame and the text's margins.
    CTE_CU_TEL->setMinimumWidth(CTE_CU_TEL->fontMetrics().horizontalAdvance(QStringLiteral("0000-0000-0000")) + 16);
    telRow->addWidget(CTE_CU_TEL, 1);
    telRow->addWidget(CBT_CU_TEL);
    place(customerForm, 0, 0, caption(QString(), QStringLiteral("전화"), cxTabSheet2), telBox);
    proc_SetAccessName(CTE_CU_TEL, QStringLiteral("전화"));
    place(customerForm, 0, 1, caption(QString(), QStringLiteral("발주경로"), cxTabSheet2), CCB_O3);
    CTE_CU_NO = hiddenEdit(cxTabSheet2, QStringLiteral("CTE_CU_NO"));
    CTE_CU_NAME = lineEdit(cxTabSheet2, QStringLiteral("CTE_CU_NAME"), false);
    CTE_USE_CNT = lineEdit(cxTabSheet2, QStringLiteral("CTE_USE_CNT"), true);
    CCB_GENDER = new ImageCombo(cxTabSheet2);
    CCB_GENDER->setObjectName(QStringLiteral("CCB_GENDER"));
    CCB_GENDER->setItems({{QStringLiteral("0"), QStringLiteral("알수없음")},
                          {QStringLiteral("M"), QStringLiteral("남성")},
                          {QStringLiteral("F"), QStringLiteral("여성")}});
    // Gender and age are shown but not open to the user. Disabling a combo stops input alone; code
    // can still set its value.
    CCB_GENDER->setEnabled(false);
    CCB_AGE = new ImageCombo(cxTabSheet2);
    CCB_AGE->setObjectName(QStringLiteral("CCB_AGE"));
    QList<ImageCombo::Item> ages{{QStringLiteral("0"), QStringLiteral("알수없음")}};
    // The code of an age band is its tens digit: band 3 gives the value "3" with the caption
    // "30대", and band 7 gives "70대". "0" stands for unknown, and "8" is added after the loop
    // because it covers everyone from 80 up.
    for (int band = 1; band <= 7; ++band)
        ages.append({QString::number(band), QString::number(band * 10) + QStringLiteral("대")});
    ages.append({QStringLiteral("8"), QStringLiteral("80대이상")});
    CCB_AGE->setItems(ages);
    CCB_AGE->setEnabled(false);
    CRB_CUST = new QLabel(cxTabSheet2);
    CRB_CUST->setObjectName(QStringLiteral("CRB_CUST"));
    cxLabel18 = new QLabel(QStringLiteral("회원소속"), cxTabSheet2);
    cxImageComboBox1 = new ImageCombo(cxTabSheet2);
    cxImageComboBox1->setObjectName(QStringLiteral("cxImageComboBox1"));
    cxImageComboBox1->setItems({{QStringLiteral("1"), QStringLiteral("내고객")}, {QStringLiteral("2"), QStringLiteral("타고객")}});
    // This caption goes into the member row below and not through place(), which would have tied
    // it to its field, so the tie is made here.
    proc_SetCaptionLabel(cxLabel18, cxImageComboBox1);
    CBT_APP_SEND = new QPushButton(QStringLiteral("어플다운문자발송"), cxTabSheet2);
    CBT_APP_SEND->setObjectName(QStringLiteral("CBT_APP_SEND"));
    CBT_APP_SEND->hide();
    CTE_APP_AUTH_DT = new QLabel(cxTabSheet2);
    CTE_APP_AUTH_DT->setObjectName(QStringLiteral("CTE_APP_AUTH_DT"));
    CTE_FIRST_ORD_DT = new QLabel(cxTabSheet2);
    CTE_FIRST_ORD_DT->setObjectName(QStringLiteral("CTE_FIRST_ORD_DT"));
    CTE_PELMO_PAY = lineEdit(cxTabSheet2, QStringLiteral("CTE_PELMO_PAY"), true);
    CTE_APP_CNT = lineEdit(cxTabSheet2, QStringLiteral("CTE_APP_CNT"), true);
    CTE_CU_MEMO = lineEdit(cxTabSheet2, QStringLiteral("CTE_CU_MEMO"), false);
    cxButton19 = new QPushButton(QStringLiteral("저장"), cxTabSheet2);
    cxButton19->setObjectName(QStringLiteral("cxButton19"));
    proc_SetAccessName(cxButton19, QStringLiteral("고객 저장"));
    place(customerForm, 1, 0, caption(QString(), QStringLiteral("고객명"), cxTabSheet2), CTE_CU_NAME);
    place(customerForm, 1, 1, caption(QString(), QStringLiteral("이용횟수"), cxTabSheet2), CTE_USE_CNT);
    place(customerForm, 2, 0, caption(QString(), QStringLiteral("성별"), cxTabSheet2), CCB_GENDER);
    place(customerForm, 2, 1, caption(QString(), QStringLiteral("연령"), cxTabSheet2), CCB_AGE);
    cxLabel23 = caption(QStringLiteral("cxLabel23"), QStringLiteral("어플회원"), cxTabSheet2);
    place(customerForm, 3, 0, cxLabel23, CRB_CUST);
    // The member's group, or for a non-member the button that sends the app link in its place.
    auto *memberBox = new QWidget(cxTabSheet2);
    auto *memberRow = new QHBoxLayout(memberBox);
    memberRow->setContentsMargins(0, 0, 0, 0);
    memberRow->addWidget(cxLabel18);
    memberRow->addWidget(cxImageComboBox1, 1);
    memberRow->addWidget(CBT_APP_SEND);
    customerForm->addWidget(memberBox, 3, 2, 1, 2);
    cxLabel24 = caption(QStringLiteral("cxLabel24"), QStringLiteral("어플인증일자"), cxTabSheet2);
    place(customerForm, 4, 0, cxLabel24, CTE_APP_AUTH_DT);
    cxLabel25 = caption(QStringLiteral("cxLabel25"), QStringLiteral("첫주문일자"), cxTabSheet2);
    place(customerForm, 4, 1, cxLabel25, CTE_FIRST_ORD_DT);
    // The wording comes from the same edition table entry as cxLabel37 in buildFeeArea, so the
    // balance has one name in both places.
    cxLabel26 = caption(QStringLiteral("cxLabel26"), func_EditionValue(kPayBalanceWordTable), cxTabSheet2);
    place(customerForm, 5, 0, cxLabel26, CTE_PELMO_PAY);
    cxLabel27 = caption(QStringLiteral("cxLabel27"), QStringLiteral("어플\r\n주문횟수"), cxTabSheet2);
    place(customerForm, 5, 1, cxLabel27, CTE_APP_CNT);
    auto *memoBox = new QWidget(cxTabSheet2);
    auto *memoRow = new QHBoxLayout(memoBox);
    memoRow->setContentsMargins(0, 0, 0, 0);
    memoRow->addWidget(CTE_CU_MEMO, 1);
    memoRow->addWidget(cxButton19);
    cxLabel19 = caption(QStringLiteral("cxLabel19"), QStringLiteral("메모"), cxTabSheet2);
    place(customerForm, 6, 0, cxLabel19, memoBox, 2);
    proc_SetAccessName(CTE_CU_MEMO, QStringLiteral("메모"));
    // The address tab's keys: find, map and the detail keypad.
    auto *addrKeys = new QWidget(cxTabSheet2);
    auto *addrKeysRow = new QHBoxLayout(addrKeys);
    addrKeysRow->setContentsMargins(0, 0, 0, 0);
    CBT_ADDR = new QPushButton(QStringLiteral("주소찾기"), addrKeys);
    CBT_ADDR->setObjectName(QStringLiteral("CBT_ADDR"));
    CBT_MAP = new QPushButton(QStringLiteral("지도"), addrKeys);
    CBT_MAP->setObjectName(QStringLiteral("CBT_MAP"));
    proc_SetAccessName(CBT_MAP, QStringLiteral("고객 위치 지도"));
    cxButton76 = new QPushButton(QStringLiteral("상세주소문구"), addrKeys);
    cxButton76->setObjectName(QStringLiteral("cxButton76"));
    for (QPushButton *key : {CBT_ADDR, CBT_MAP, cxButton76})
        addrKeysRow->addWidget(key);
    addrKeysRow->addStretch(1);
    customerForm->addWidget(addrKeys, 7, 1, 1, 3);

    CTE_ADDR1 = lineEdit(cxTabSheet2, QStringLiteral("CTE_ADDR1"), true);
    CTE_ADDR_NAME = lineEdit(cxTabSheet2, QStringLiteral("CTE_ADDR_NAME"), true);
    CM_ADDR_DETAIL = new QPlainTextEdit(cxTabSheet2);
    CM_ADDR_DETAIL->setObjectName(QStringLiteral("CM_ADDR_DETAIL"));
    makeTabLeave(CM_ADDR_DETAIL);
    CM_ADDR_DETAIL->setFixedHeight(48);
    cxLabel7 = caption(QStringLiteral("cxLabel7"), QStringLiteral("주소"), cxTabSheet2);
    place(customerForm, 8, 0, cxLabel7, CTE_ADDR1, 2);
    cxLabel8 = caption(QStringLiteral("cxLabel8"), QStringLiteral("건물명칭"), cxTabSheet2);
    place(customerForm, 9, 0, cxLabel8, CTE_ADDR_NAME, 2);
    place(customerForm, 10, 0, caption(QString(), QStringLiteral("상세주소"), cxTabSheet2), CM_ADDR_DETAIL, 2);
    cxLabel10 = caption(QStringLiteral("cxLabel10"), QStringLiteral("특이사항"), cxTabSheet2);
    CM_ETC = new QPlainTextEdit(cxTabSheet2);
    CM_ETC->setObjectName(QStringLiteral("CM_ETC"));
    makeTabLeave(CM_ETC);
    CM_ETC->setFixedHeight(48);
    place(customerForm, 11, 0, cxLabel10, CM_ETC, 2);
    proc_SetAccessName(CM_ETC, QStringLiteral("특이사항"));
    // Row numbers in this grid are fixed by hand: the notes are in row 11, this panel in row 12
    // and the stretch in row 13. A field added between them means renumbering what follows. While
    // the panel is hidden its row takes no height.
    buildUsedAddrPanel(customerForm, 12);
    // Spare height goes below the fields, never between them.
    customerForm->setRowStretch(13, 1);
    proc_SetAccessName(CM_ADDR_DETAIL, QStringLiteral("상세주소"));
    CTE_CU_MAP_X = hiddenEdit(cxTabSheet2, QStringLiteral("CTE_CU_MAP_X"));
    CTE_CU_MAP_Y = hiddenEdit(cxTabSheet2, QStringLiteral("CTE_CU_MAP_Y"));
    CTE_ADDR_NAME_OLD = hiddenEdit(cxTabSheet2, QStringLiteral("CTE_ADDR_NAME_OLD"));
    CTE_ADDR_NAME_NEW = hiddenEdit(cxTabSheet2, QStringLiteral("CTE_ADDR_NAME_NEW"));
    CTE_AREA1 = hiddenEdit(cxTabSheet2, QStringLiteral("CTE_AREA1"));
    CTE_AREA2 = hiddenEdit(cxTabSheet2, QStringLiteral("CTE_AREA2"));
    CTE_CU_ADDR_8 = hiddenEdit(cxTabSheet2, QStringLiteral("CTE_CU_ADDR_8"));
    CTE_CU_ADDR_9 = hiddenEdit(cxTabSheet2, QStringLiteral("CTE_CU_ADDR_9"));
    CTE_CU_ADDR_10 = hiddenEdit(cxTabSheet2, QStringLiteral("CTE_CU_ADDR_10"));
    CTE_CU_ADDR_11 = hiddenEdit(cxTabSheet2, QStringLiteral("CTE_CU_ADDR_11"));
    CTE_CU_ADDR_12 = hiddenEdit(cxTabSheet2, QStringLiteral("CTE_CU_ADDR_12"));

    cxPageControl3 = new QTabWidget(cxTabSheet2);
    cxPageControl3->setObjectName(QStringLiteral("cxPageControl3"));
    // The grid is created without a parent; addTab below hands it to the tab widget.
    CTV_CU_ORD = new GridView;
    CTV_CU_ORD->setObjectName(QStringLiteral("CTV_CU_ORD"));
    proc_SetAccessName(CTV_CU_ORD, QStringLiteral("주문내역"));
    const QStringList orderColumns{QStringLiteral("오더번호"), QStringLiteral("접수\r\n시간"), QStringLiteral("상태"),
                                   QStringLiteral("발주경로"), QStringLiteral("도착지"), QStringLiteral("결제금액"),
                                   QStringLiteral("배송원명"), QStringLiteral("배송원연락처"), QStringLiteral("접수시간2"),
                                   QStringLiteral("도착주소3"), QStringLiteral("입력주소"), QStringLiteral("좌표Y"),
                                   QStringLiteral("좌표X"), QStringLiteral("구주소"), QStringLiteral("신주소")};
    // Fifteen columns get the names C0 to C14. The test hides C0 and C8 to C14, which leaves C1 to
    // C7 on screen. The two named columns added after the loop take positions 15 and 16, so they
    // leave the numbers of the first fifteen unchanged.
    for (int c = 0; c < orderColumns.size(); ++c) {
        CTV_CU_ORD->addColumn(QStringLiteral("C%1").arg(c), orderColumns.at(c));
        if (c == 0 || c >= 8)
            CTV_CU_ORD->setColumnVisible(QStringLiteral("C%1").arg(c), false);
    }
    CTV_CU_ORD->addColumn(QStringLiteral("CCO_ORD_NO"));
    CTV_CU_ORD->addColumn(QStringLiteral("CCO_ORD_STATUS_CD"));
    CTV_CU_ORD->setColumnVisible(QStringLiteral("CCO_ORD_NO"), false);
    CTV_CU_ORD->setColumnVisible(QStringLiteral("CCO_ORD_STATUS_CD"), false);
    // Column 5 is "결제금액" by its place in orderColumns. Inserting a heading before it would move
    // the money format to another column.
    CTV_CU_ORD->gridModel()->setColumnFormat(5, QStringLiteral(",0"));
    cxPageControl3->addTab(CTV_CU_ORD, QStringLiteral("주문내역"));
    CTV_CUST_GOODS = new GridView;
    CTV_CUST_GOODS->setObjectName(QStringLiteral("CTV_CUST_GOODS"));
    proc_SetAccessName(CTV_CUST_GOODS, QStringLiteral("상품내역"));
    const QStringList goodsColumns{QStringLiteral("상품일련번호"), QStringLiteral("옵션1코드"), QStringLiteral("옵션2코드"),
                                   QStringLiteral("상품명(옵션)"), QStringLiteral("누적갯수"), QStringLiteral("상품가격")};
    // The first three columns hold the goods and option codes and are hidden; the name, the count
    // and the price, C3 to C5, are shown. The third and fourth option codes follow at positions 6
    // and 7, also hidden, so that column 5 stays the price.
    for (int c = 0; c < goodsColumns.size(); ++c) {
        CTV_CUST_GOODS->addColumn(QStringLiteral("C%1").arg(c), goodsColumns.at(c));
        if (c < 3)
            CTV_CUST_GOODS->setColumnVisible(QStringLiteral("C%1").arg(c), false);
    }
    CTV_CUST_GOODS->addColumn(QStringLiteral("CCG_GOODSOP3_CD"));
    CTV_CUST_GOODS->addColumn(QStringLiteral("CCG_GOODSOP4_CD"));
    CTV_CUST_GOODS->setColumnVisible(QStringLiteral("CCG_GOODSOP3_CD"), false);
    CTV_CUST_GOODS->setColumnVisible(QStringLiteral("CCG_GOODSOP4_CD"), false);
    CTV_CUST_GOODS->gridModel()->setColumnFormat(5, QStringLiteral(",0"));
    // The name with its options takes what the count and price leave.
    QHeaderView *goodsHeader = CTV_CUST_GOODS->horizontalHeader();
    goodsHeader->setSectionResizeMode(CTV_CUST_GOODS->columnIndex(QStringLiteral("C3")), QHeaderView::Stretch);
    for (const char *number : {"C4", "C5"})
        goodsHeader->setSectionResizeMode(CTV_CUST_GOODS->columnIndex(QString::fromLatin1(number)),
                                          QHeaderView::ResizeToContents);
    cxPageControl3->addTab(CTV_CUST_GOODS, QStringLiteral("상품내역"));
    auto *lowerRow = new QHBoxLayout;
    customerLayout->addLayout(lowerRow, 1);
    // The lists take the page's spare height through the stretch of their row. In a low window
    // they stop shrinking at 160 pixels, and the scroll area moves the page instead.
    cxPageControl3->setMinimumHeight(160);
    lowerRow->addWidget(cxPageControl3, 1);
    connect(CBT_CU_TEL, &QPushButton::clicked, this, &TFRM_ACCEPT::proc_Load_Customer);
    connect(CTE_CU_TEL, &QLineEdit::returnPressed, this, &TFRM_ACCEPT::proc_Load_Customer);
    // Leaving the field rewrites the number in its masked form. Enter sends returnPressed before
    // editingFinished, so proc_Load_Customer may still find the number as it was typed. setText
    // does not send editingFinished, so this handler does not start itself again.
    connect(CTE_CU_TEL, &QLineEdit::editingFinished, this,
            [this] { CTE_CU_TEL->setText(func_PhoneMask(CTE_CU_TEL->text(), 0)); });
    connect(cxButton19, &QPushButton::clicked, this, &TFRM_ACCEPT::proc_Save_Customer);
    return upperRow;
}

void TFRM_ACCEPT::buildUsedAddrPanel(QGridLayout *form, int row)
{
    // Right under the notes while a new order takes its address: a row of the
    // page's form, so that it pushes what lies below instead of covering it.
    pnl_Cu_Old_Addr = new QFrame(cxTabSheet2);
    pnl_Cu_Old_Addr->setObjectName(QStringLiteral("pnl_Cu_Old_Addr"));
    pnl_Cu_Old_Addr->setFrameShape(QFrame::Box);
    auto *addrLayout = new QVBoxLayout(pnl_Cu_Old_Addr);
    auto *addrTitle = new QLabel(QStringLiteral("고객이용 주소내역"), pnl_Cu_Old_Addr);
    addrTitle->setObjectName(QStringLiteral("cxGroupBox4"));
    CTV_CU_ADDR = new GridView(pnl_Cu_Old_Addr);
    CTV_CU_ADDR->setObjectName(QStringLiteral("CTV_CU_ADDR"));
    proc_SetAccessName(CTV_CU_ADDR, QStringLiteral("고객이용 주소내역"));
    // Just C0, the address, is shown and has a heading. C1 to C13 are hidden and keep the further
    // values of the same record, so a click needs to pass on no more than the record number.
    for (int c = 0; c < 14; ++c) {
        CTV_CU_ADDR->addColumn(QStringLiteral("C%1").arg(c), c == 0 ? QStringLiteral("주소") : QString());
        if (c > 0)
            CTV_CU_ADDR->setColumnVisible(QStringLiteral("C%1").arg(c), false);
    }
    auto *addrClose = new QPushButton(QStringLiteral("닫기"), pnl_Cu_Old_Addr);
    proc_SetAccessName(addrClose, QStringLiteral("주소내역 닫기"));
    addrLayout->addWidget(addrTitle);
    addrLayout->addWidget(CTV_CU_ADDR, 1);
    addrLayout->addWidget(addrClose, 0, Qt::AlignRight);
    CTV_CU_ADDR->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Room for the three addresses it lists at most.
    CTV_CU_ADDR->setMinimumHeight(CTV_CU_ADDR->headerHeight() + 3 * CTV_CU_ADDR->dataRowHeight()
                                  + 2 * CTV_CU_ADDR->frameWidth());
    form->addWidget(pnl_Cu_Old_Addr, row, 0, 1, 4);
    pnl_Cu_Old_Addr->hide();
    // Closing hides the panel and leaves its rows in place, so it can be shown again without
    // filling it anew.
    connect(addrClose, &QPushButton::clicked, pnl_Cu_Old_Addr, &QWidget::hide);
    connect(CTV_CU_ADDR, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        proc_Take_Cu_Addr(CTV_CU_ADDR->rowRecord(index.row()), true);
    });
}

QHBoxLayout *TFRM_ACCEPT::buildFeeArea(QHBoxLayout *upperRow)
{
    // Delivery or takeout, the delivery group, the fee and the cooking time.
    auto *feeForm = new QGridLayout;
    feeForm->setColumnStretch(1, 1);
    feeForm->setColumnStretch(3, 1);
    upperRow->addLayout(feeForm, 2);
    cxGroupBox2 = new QGroupBox(cxTabSheet2);
    cxGroupBox2->setObjectName(QStringLiteral("cxGroupBox2"));
    auto *kindRow = new QHBoxLayout(cxGroupBox2);
    CRB_ORD = new QRadioButton(QStringLiteral("배달"), cxGroupBox2);
    CRB_ORD->setObjectName(QStringLiteral("CRB_ORD"));
    // Delivery is the starting choice. It is set before toggled is connected at the end of this
    // method, so proc_Set_Ord_Kind does not run while the controls below are still to be created.
    CRB_ORD->setChecked(true);
    CRG_TAKEOUT = new QRadioButton(QStringLiteral("테이크아웃"), cxGroupBox2);
    CRG_TAKEOUT->setObjectName(QStringLiteral("CRG_TAKEOUT"));
    kindRow->addWidget(CRB_ORD);
    kindRow->addWidget(CRG_TAKEOUT);
    feeForm->addWidget(cxGroupBox2, 0, 0, 1, 2);
    // Errand stores take errands only (the quick window has no errand box).
    if (!func_IsQuick()) {
        cxGroupBox13 = new QGroupBox(cxTabSheet2);
        cxGroupBox13->setObjectName(QStringLiteral("cxGroupBox13"));
        auto *errandRow = new QHBoxLayout(cxGroupBox13);
        CRB_HANTIS = new QRadioButton(QStringLiteral("편의점심부름"), cxGroupBox13);
        CRB_HANTIS->setObjectName(QStringLiteral("CRB_HANTIS"));
        CRB_HANTIS->setAutoExclusive(false);
        // A lone radio: a click never unchecks it, the form unchecks it for a food store.
        connect(CRB_HANTIS, &QRadioButton::clicked, this, [this] {
            // With auto-exclusion off, a click on the checked radio lets it up. It is put down
            // again before proc_Set_Ord_Kind runs, so the order kind is worked out with the errand
            // chosen.
            CRB_HANTIS->setChecked(true);
            proc_Set_Ord_Kind();
        });
        errandRow->addWidget(CRB_HANTIS);
        cxGroupBox13->hide();
        // Both kind groups share one place: a store shows one of them.
        feeForm->addWidget(cxGroupBox13, 0, 0, 1, 2);
    }
    cxLabel43 = caption(QStringLiteral("cxLabel43"), QStringLiteral("배달대행\r\nLOCK TIME"), cxTabSheet2);
    // The quick window has no lock-time combo, so the pointer is tested before it is placed;
    // place() would hand a null field to the grid.
    if (CCB_LOCK_TIME)
        place(feeForm, 0, 1, cxLabel43, CCB_LOCK_TIME);
    CCB_O8 = new ImageCombo(cxTabSheet2);
    CCB_O8->setObjectName(QStringLiteral("CCB_O8"));
    CTE_DVRY_TYPE_NAME = lineEdit(cxTabSheet2, QStringLiteral("CTE_DVRY_TYPE_NAME"), true);
    CTE_DVRY_TYPE_NAME->setMaxLength(15);
    place(feeForm, 1, 0, caption(QString(), QStringLiteral("배송그룹"), cxTabSheet2), CCB_O8);
    place(feeForm, 1, 1, caption(QString(), QStringLiteral("배송그룹명"), cxTabSheet2), CTE_DVRY_TYPE_NAME);
    // This caption also opens the fee calculation: proc_Caption_Event shows CGB_DVRY_CHARGE when
    // the mouse is released on it and the calculation has text.
    cxLabel4 = new QLabel(func_EditionValue(kFeeWordTable), cxTabSheet2);
    cxLabel4->setObjectName(QStringLiteral("cxLabel4"));
    CSE_DEL_FEE = new MoneyEdit(0, 9999999, cxTabSheet2);
    CSE_DEL_FEE->setObjectName(QStringLiteral("CSE_DEL_FEE"));
    proc_SetAccessName(CSE_DEL_FEE, QStringLiteral("배달료"));
    CCB_DEL_CNT = new QComboBox(cxTabSheet2);
    CCB_DEL_CNT->setObjectName(QStringLiteral("CCB_DEL_CNT"));
    // The list offers 1 to 5, but the count can be typed as well. The limit of two characters
    // holds a typed number to 99.
    CCB_DEL_CNT->setEditable(true);
    CCB_DEL_CNT->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    CCB_DEL_CNT->lineEdit()->setMaxLength(2);
    proc_SetAccessName(CCB_DEL_CNT, QStringLiteral("배달갯수"));
    CCE_BASE_FEE = lineEdit(cxTabSheet2, QStringLiteral("CCE_BASE_FEE"), true);
    CCE_BASE_FEE->setEnabled(false);
    // Its caption names the box it shares with the kitchen time.
    proc_SetAccessName(CCE_BASE_FEE, QStringLiteral("건당 관리비"));
    cxLabel5 = caption(QStringLiteral("cxLabel5"), QStringLiteral("건당\r\n관리비"), cxTabSheet2);
    CLB_DIS = new QLabel(QStringLiteral("0.000km"), cxTabSheet2);
    CLB_DIS->setObjectName(QStringLiteral("CLB_DIS"));
    // A click on the distance shows the caller's used addresses again.
    CLB_DIS->installEventFilter(this);
    place(feeForm, 3, 1, caption(QString(), QStringLiteral("거리"), cxTabSheet2), CLB_DIS);
    // The distance is kept twice, as a value in this hidden edit and as text with its unit in
    // CLB_DIS. Code that changes one has to change the other, as proc_Clear_Addr_Name does with
    // "0" and "0.000km".
    CTE_DIS = hiddenEdit(cxTabSheet2, QStringLiteral("CTE_DIS"));
    CTE_AREA7 = hiddenEdit(cxTabSheet2, QStringLiteral("CTE_AREA7"));
    // The values are minutes. The visible cooking time and the hidden CCB_ORG_COOKING_TIME take
    // the same list, so a value valid in one is valid in the other.
    const QList<ImageCombo::Item> cooking{
        {QStringLiteral("0"), QStringLiteral("즉시")},   {QStringLiteral("3"), QStringLiteral("3분")},
        {QStringLiteral("5"), QStringLiteral("5분")},    {QStringLiteral("7"), QStringLiteral("7분")},
        {QStringLiteral("10"), QStringLiteral("10분")},  {QStringLiteral("15"), QStringLiteral("15분")},
        {QStringLiteral("20"), QStringLiteral("20분")},  {QStringLiteral("25"), QStringLiteral("25분")},
        {QStringLiteral("30"), QStringLiteral("30분")},  {QStringLiteral("40"), QStringLiteral("40분")},
        {QStringLiteral("50"), QStringLiteral("50분")},  {QStringLiteral("60"), QStringLiteral("60분")},
        {QStringLiteral("90"), QStringLiteral("90분")},  {QStringLiteral("120"), QStringLiteral("120분")}};
    CCB_ORG_COOKING_TIME = new ImageCombo(cxTabSheet2);
    CCB_ORG_COOKING_TIME->setObjectName(QStringLiteral("CCB_ORG_COOKING_TIME"));
    CCB_ORG_COOKING_TIME->setItems(cooking);
    CCB_ORG_COOKING_TIME->hide();
    CCB_WAIT_TIME = new ImageCombo(cxTabSheet2);
    CCB_WAIT_TIME->setObjectName(QStringLiteral("CCB_WAIT_TIME"));
    CCB_WAIT_TIME->setItems(cooking);
    cxLabel3 = new QLabel(QStringLiteral("조리시간"), cxTabSheet2);
    cxLabel3->setObjectName(QStringLiteral("cxLabel3"));
    place(feeForm, 3, 0, cxLabel3, CCB_WAIT_TIME);
    proc_SetAccessName(CCB_WAIT_TIME, QStringLiteral("조리시간"));
    // The amounts; their goods and discounts come with the goods entry.
    cxGroupBox24 = new QGroupBox(cxTabSheet2);
    cxGroupBox24->setObjectName(QStringLiteral("cxGroupBox24"));
    auto *amountForm = new QFormLayout(cxGroupBox24);
    // Typed amounts have their own ranges; the computed ones are read-only.
    auto amount = [this, amountForm](const QString &name, QLabel *label, const QString &caption,
                                     qint64 typedMax = -1) {
        // The one argument typedMax decides two things. Given 99999999, as for the goods amount,
        // the field can be typed in up to that limit. Left at -1, as for CCR_AMOUNT, it is
        // read-only and its range reaches 9999999999, so that a computed sum has more room than a
        // typed part.
        auto *edit = new MoneyEdit(0, typedMax < 0 ? Q_INT64_C(9999999999) : typedMax, cxGroupBox24);
        edit->setObjectName(name);
        edit->setReadOnly(typedMax < 0);
        edit->setDisplayFormat(QStringLiteral(",0"));
        edit->setValue(0);
        proc_SetAccessName(edit, caption);
        // A label is passed where the form keeps a pointer to the caption; otherwise the layout
        // makes one from the text. Both ways the field gets the same text as its accessible name.
        if (label)
            amountForm->addRow(label, edit);
        else
            amountForm->addRow(caption, edit);
        return edit;
    };
    CCR_GOODS_AMT = amount(QStringLiteral("CCR_GOODS_AMT"), nullptr, QStringLiteral("상품금액"), 99999999);
    cxLabel12 = new QLabel(QStringLiteral("할인금액"), cxGroupBox24);
    cxLabel12->setObjectName(QStringLiteral("cxLabel12"));
    CCR_DOWN_AMT = amount(QStringLiteral("CCR_DOWN_AMT"), cxLabel12, cxLabel12->text(), 9999999);
    CCR_SRV_AMT = amount(QStringLiteral("CCR_SRV_AMT"), nullptr, QStringLiteral("서비스금액"), 9999999);
    cxLabel14 = new QLabel(QStringLiteral("받을금액"), cxGroupBox24);
    cxLabel14->setObjectName(QStringLiteral("cxLabel14"));
    CCR_AMOUNT = amount(QStringLiteral("CCR_AMOUNT"), cxLabel14, cxLabel14->text());
    cxLabel15 = new QLabel(QStringLiteral("마이페이"), cxGroupBox24);
    cxLabel15->setObjectName(QStringLiteral("cxLabel15"));
    CCR_PRE_AMT = amount(QStringLiteral("CCR_PRE_AMT"), cxLabel15, cxLabel15->text());
    cxLabel37 = new QLabel(func_EditionValue(kPayBalanceWordTable), cxGroupBox24);
    cxLabel37->setObjectName(QStringLiteral("cxLabel37"));
    amountForm->addRow(cxLabel37);
    // Pay buttons: card, cash (on the pay page too) and prepaid, at most one down.
    auto *payRow = new QHBoxLayout;
    cxButton23 = new QPushButton(QStringLiteral("카드"), cxGroupBox24);
    cxButton23->setObjectName(QStringLiteral("cxButton23"));
    // The prepaid button is created here but not yet added to the row. buildPayPage first adds the
    // cash button and then this one, which gives the order card, cash, prepaid.
    cxButton27 = new QPushButton(QStringLiteral("선결제"), cxGroupBox24);
    cxButton27->setObjectName(QStringLiteral("cxButton27"));
    payRow->addWidget(cxButton23);
    amountForm->addRow(payRow);
    // Builds twelve entries valued in minutes: 0, eight steps from 5 to 50, then 60, 90 and 120.
    // With "후" the entry for 5 reads "5분 후", with "전" it reads "5분 전". Both time combos use it, so
    // the same index means the same number of minutes in each, and the clamp below relies on that.
    auto minuteItems = [](const QString &suffix, const QString &first) {
        QList<ImageCombo::Item> items{{QStringLiteral("0"), first}};
        for (int m : {5, 10, 15, 20, 25, 30, 40, 50})
            items.append({QString::number(m), QStringLiteral("%1분 %2").arg(m).arg(suffix)});
        items.append({QStringLiteral("60"), QStringLiteral("1시간 ") + suffix});
        items.append({QStringLiteral("90"), QStringLiteral("1시간 30분 ") + suffix});
        items.append({QStringLiteral("120"), QStringLiteral("2시간 ") + suffix});
        return items;
    };
    // The quick window has no takeout-time choice.
    if (!func_IsQuick()) {
        CCB_TAKEOUT_TIME = new ImageCombo(cxTabSheet2);
        CCB_TAKEOUT_TIME->setObjectName(QStringLiteral("CCB_TAKEOUT_TIME"));
        CCB_TAKEOUT_TIME->setItems(minuteItems(QStringLiteral("후"), QStringLiteral("즉시")));
        CCB_TAKEOUT_TIME->setCurrentIndex(0);
        proc_SetAccessName(CCB_TAKEOUT_TIME, QStringLiteral("테이크아웃 예정시간"));
    }
    CCB_READ_TIME = new ImageCombo(cxTabSheet2);
    CCB_READ_TIME->setObjectName(QStringLiteral("CCB_READ_TIME"));
    CCB_READ_TIME->setItems(minuteItems(QStringLiteral("전"), QStringLiteral("도착시")));
    CCB_READ_TIME->setCurrentIndex(0);
    proc_SetAccessName(CCB_READ_TIME, QStringLiteral("주방 발주시간"));
    // The fee row: for a delivery the fee with its count and the base fee; for a takeout the pick-up and
    // kitchen times in the same places.
    auto *feeBox = new QWidget(cxTabSheet2);
    auto *feeRow = new QHBoxLayout(feeBox);
    feeRow->setContentsMargins(0, 0, 0, 0);
    feeRow->addWidget(CSE_DEL_FEE, 1);
    if (CCB_TAKEOUT_TIME)
        feeRow->addWidget(CCB_TAKEOUT_TIME, 1);
    feeRow->addWidget(CCB_DEL_CNT);
    // The fee and the takeout time share one box under one caption, as do the base fee and the
    // kitchen time in the next. Showing one and hiding the other swaps them without moving the
    // rest of the row.
    place(feeForm, 2, 0, cxLabel4, feeBox);
    auto *baseFeeBox = new QWidget(cxTabSheet2);
    auto *baseFeeRow = new QHBoxLayout(baseFeeBox);
    baseFeeRow->setContentsMargins(0, 0, 0, 0);
    baseFeeRow->addWidget(CCE_BASE_FEE, 1);
    baseFeeRow->addWidget(CCB_READ_TIME, 1);
    place(feeForm, 2, 1, cxLabel5, baseFeeBox);
    CCB_READ_TIME->hide();
    // The quick window has neither the takeout time nor the ready-after-dispatch choice.
    if (!func_IsQuick()) {
        CCB_TAKEOUT_TIME->hide();
        // The kitchen is never asked to start later than the pick-up.
        auto clampReadTime = [this] {
            // Indexes can be compared because both lists come from minuteItems. With the pick-up
            // at index 2 (10 minutes) and the kitchen at index 4 (20 minutes), the kitchen goes
            // back to 2. That change calls the clamp once more, finds the two equal and ends.
            if (CCB_READ_TIME->currentIndex() > CCB_TAKEOUT_TIME->currentIndex())
                CCB_READ_TIME->setCurrentIndex(CCB_TAKEOUT_TIME->currentIndex());
        };
        connect(CCB_READ_TIME, &QComboBox::currentIndexChanged, this, clampReadTime);
        // The clamp listens to both combos, since an earlier pick-up can break the rule just as a
        // longer kitchen time can.
        connect(CCB_TAKEOUT_TIME, &QComboBox::currentIndexChanged, this, clampReadTime);
        CLB_READY_CTH = new QLabel(gLanText[27] + QStringLiteral("\r\n") + gLanText[28], cxTabSheet2);
        CLB_READY_CTH->setObjectName(QStringLiteral("CLB_READY_CTH"));
        CGB_READH_CTH = new QGroupBox(cxTabSheet2);
        CGB_READH_CTH->setObjectName(QStringLiteral("CGB_READH_CTH"));
        auto *readyLayout = new QHBoxLayout(CGB_READH_CTH);
        CBR_READY_CTH_Y = new QRadioButton(QStringLiteral("사용"), CGB_READH_CTH);
        CBR_READY_CTH_Y->setObjectName(QStringLiteral("CBR_READY_CTH_Y"));
        CBR_READY_CTH_N = new QRadioButton(QStringLiteral("미사용"), CGB_READH_CTH);
        CBR_READY_CTH_N->setObjectName(QStringLiteral("CBR_READY_CTH_N"));
        CBR_READY_CTH_N->setChecked(true);
        // The captions "사용" and "미사용" do not tell what is used, so each radio gets a fuller
        // accessible name.
        proc_SetAccessName(CBR_READY_CTH_Y, QStringLiteral("배차후 조리 사용"));
        proc_SetAccessName(CBR_READY_CTH_N, QStringLiteral("배차후 조리 미사용"));
        readyLayout->addWidget(CBR_READY_CTH_Y);
        readyLayout->addWidget(CBR_READY_CTH_N);
        feeForm->addWidget(CLB_READY_CTH, 4, 0, Qt::AlignRight | Qt::AlignVCenter);
        feeForm->addWidget(CGB_READH_CTH, 4, 1, 1, 3);
    }
    CGB_DVRY_CHARGE = new QGroupBox(QStringLiteral("배달료 계산"), cxTabSheet2);
    CGB_DVRY_CHARGE->setObjectName(QStringLiteral("CGB_DVRY_CHARGE"));
    auto *chargeLayout = new QVBoxLayout(CGB_DVRY_CHARGE);
    CMM_DVRY_CHARGE = new QPlainTextEdit(CGB_DVRY_CHARGE);
    CMM_DVRY_CHARGE->setObjectName(QStringLiteral("CMM_DVRY_CHARGE"));
    makeTabLeave(CMM_DVRY_CHARGE);
    CMM_DVRY_CHARGE->setReadOnly(true);
    proc_SetAccessName(CMM_DVRY_CHARGE, QStringLiteral("배달료 계산"));
    chargeLayout->addWidget(CMM_DVRY_CHARGE);
    cxButton16 = new QPushButton(QStringLiteral("닫기"), CGB_DVRY_CHARGE);
    cxButton16->setObjectName(QStringLiteral("cxButton16"));
    proc_SetAccessName(cxButton16, QStringLiteral("배달료 계산 닫기"));
    chargeLayout->addWidget(cxButton16, 0, Qt::AlignRight);
    connect(cxButton16, &QPushButton::clicked, CGB_DVRY_CHARGE, &QWidget::hide);
    CGB_DVRY_CHARGE->hide();
    feeForm->addWidget(CGB_DVRY_CHARGE, 6, 0, 1, 4);
    // The empty row 7 takes the spare height, so the rows above stay together at the top when the
    // window grows.
    feeForm->setRowStretch(7, 1);
    // The charge and order-kind handlers are connected last. Filling the count list already
    // changes its text, and an earlier connection would have started proc_Delivery_Charge with
    // part of the controls still missing.
    connect(CCB_O8, &ImageCombo::valueChanged, this, &TFRM_ACCEPT::proc_Delivery_Charge);
    // One connection is enough for both radios: they exclude each other within their group box, so
    // choosing takeout toggles CRB_ORD too.
    connect(CRB_ORD, &QRadioButton::toggled, this, &TFRM_ACCEPT::proc_Set_Ord_Kind);
    connect(CCB_DEL_CNT, &QComboBox::currentTextChanged, this, &TFRM_ACCEPT::proc_Delivery_Charge);
    return payRow;
}

void TFRM_ACCEPT::buildDvryGroupPage()
{
    // Page 1: the delivery groups the store may give orders to.
    auto *groupLayout = new QVBoxLayout(cxTabSheet4);
    searchRow(groupLayout, CTE_DVRY_NAME, QStringLiteral("CTE_DVRY_NAME"), cxButton1, QStringLiteral("cxButton1"),
              QStringLiteral("배송그룹명"), QStringLiteral("배송그룹명"));
    connect(cxButton1, &QPushButton::clicked, this, &TFRM_ACCEPT::proc_Refresh_Dvry_Type);
    CTV_DVRY_TYPE = new GridView(cxTabSheet4);
    CTV_DVRY_TYPE->setObjectName(QStringLiteral("CTV_DVRY_TYPE"));
    proc_SetAccessName(CTV_DVRY_TYPE, QStringLiteral("배송그룹 목록"));
    CTV_DVRY_TYPE->addColumn(QStringLiteral("DT_NAME"), QStringLiteral("배송그룹명"));
    CTV_DVRY_TYPE->addColumn(QStringLiteral("DVRY_TYPE_CD"), QStringLiteral("배송그룹"));
    CTV_DVRY_TYPE->addColumn(QStringLiteral("STATUS_TYPE"), QStringLiteral("서비스\r\n가능유무"));
    CTV_DVRY_TYPE->addColumn(QStringLiteral("DELAY"), QStringLiteral("지연"));
    CTV_DVRY_TYPE->addColumn(QStringLiteral("EX"), QStringLiteral("할증"));
    CTV_DVRY_TYPE->addColumn(QStringLiteral("BR_TEL"), QStringLiteral("연락처"));
    // Column 2 is STATUS_TYPE, counted from 0 in the order of the addColumn calls. The model keeps
    // the codes, and DvryGroupRowDelegate depends on reading them there.
    CTV_DVRY_TYPE->gridModel()->setColumnItems(2, {{QStringLiteral("1"), QStringLiteral("가능")}, {QStringLiteral("0"), QStringLiteral("불가")}});
    CTV_DVRY_TYPE->setColumnVisible(QStringLiteral("DVRY_TYPE_CD"), false);
    // The grid is passed as parent for the same two reasons as in buildStorePage: it frees the
    // delegate and lets it look up STATUS_TYPE.
    CTV_DVRY_TYPE->setItemDelegate(new DvryGroupRowDelegate(CTV_DVRY_TYPE));
    CTV_DVRY_TYPE->setItemDelegateForColumn(1, new TwoLineCellDelegate(CTV_DVRY_TYPE, 14));
    groupLayout->addWidget(CTV_DVRY_TYPE, 1);
    connect(CTE_DVRY_NAME, &QLineEdit::returnPressed, this, &TFRM_ACCEPT::proc_Refresh_Dvry_Type);
    connect(CTV_DVRY_TYPE, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // A click takes the group's code from column 1, which is hidden, and its name from column
        // 0. The number of the record is looked up first because the model is asked by record and
        // not by row on the screen.
        const int record = CTV_DVRY_TYPE->rowRecord(index.row());
        const GridModel *m = CTV_DVRY_TYPE->gridModel();
        CCB_O8->setValue(m->value(record, 1).toString());
        CTE_DVRY_TYPE_NAME->setText(m->value(record, 0).toString());
        proc_Cooking_Time();
        // The charge is worked out once the group, its name and the cooking time are all set.
        // Calling it directly also covers a click on the group already chosen, where the value of
        // CCB_O8 does not change.
        proc_Delivery_Charge();
    });
}

void TFRM_ACCEPT::buildRiderPage()
{
    // Page 7: the riders, filtered by name or terminal number.
    auto *riderLayout = new QVBoxLayout(cxTabSheet10);
    searchRow(riderLayout, CTE_DVLY_SEARCH, QStringLiteral("CTE_DVLY_SEARCH"), cxButton26, QStringLiteral("cxButton26"),
              QStringLiteral("배송원"), QStringLiteral("배송원명 또는 단말기번호"));
    // "검색" reads the riders again, then filters them.
    connect(cxButton26, &QPushButton::clicked, this, [this] {
        proc_Load_Riders();
        proc_Filter_Worker();
    });
    CTV_DVRY = new GridView(cxTabSheet10);
    CTV_DVRY->setObjectName(QStringLiteral("CTV_DVRY"));
    proc_SetAccessName(CTV_DVRY, QStringLiteral("배송원 목록"));
    buildRiderGrid();
    riderLayout->addWidget(CTV_DVRY, 1);
    // Enter filters the riders already loaded, while the button loads them again first.
    connect(CTE_DVLY_SEARCH, &QLineEdit::returnPressed, this, &TFRM_ACCEPT::proc_Filter_Worker);
}

void TFRM_ACCEPT::buildHistoryPage()
{
    // Page 5: the history of the modified order.
    auto *historyLayout = new QVBoxLayout(cxTabSheet11);
    CTV_ORD_HIST = new GridView(cxTabSheet11);
    CTV_ORD_HIST->setObjectName(QStringLiteral("CTV_ORD_HIST"));
    proc_SetAccessName(CTV_ORD_HIST, QStringLiteral("상세이력"));
    const char *historyColumns[][2] = {{"CTV_ORD_HISTColumn1", "일시"},     {"CTV_ORD_HISTColumn2", "상태"},
                                       {"CTV_ORD_HISTColumn3", "사용자ID"}, {"CTV_ORD_HISTColumn4", "사용자구분"},
                                       {"CTV_ORD_HISTColumn5", "수정내역"}, {"CTV_ORD_HISTColumn6", "변경일시"},
                                       {"CTV_ORD_HISTColumn7", "연락처"}};
    // The column names are plain ASCII, but the headings are Korean in UTF-8. Reading those as
    // Latin-1 would turn each byte into a character of its own.
    for (const auto &column : historyColumns)
        CTV_ORD_HIST->addColumn(QString::fromLatin1(column[0]), QString::fromUtf8(column[1]));
    CTV_ORD_HIST->setColumnVisible(QStringLiteral("CTV_ORD_HISTColumn6"), false);
    // Index 3 is the user kind, named CTV_ORD_HISTColumn4, as the names count from 1 and the
    // indexes from 0.
    CTV_ORD_HIST->gridModel()->setColumnItems(
        3, {{QStringLiteral("C"), QStringLiteral("고객")},   {QStringLiteral("W"), QStringLiteral("배송원")},
            {QStringLiteral("3"), QStringLiteral("가맹점")}, {QStringLiteral("5"), QStringLiteral("총판")},
            {QStringLiteral("7"), QStringLiteral("제휴본사")}, {QStringLiteral("9"), QStringLiteral("시스템")},
            {QStringLiteral("1"), QStringLiteral("상담원")}});
    historyLayout->addWidget(CTV_ORD_HIST, 1);
}

void TFRM_ACCEPT::buildPayPage(QHBoxLayout *payRow)
{
    // Page 6: pay-transfer balances and fields.
    auto *payLayout = new QFormLayout(cxTabSheet9);
    // Each amount on this page is made the same way, with a range from 0 to 9999999999. The rows
    // appear in the order of the calls, so moving a call moves its field on the page.
    auto payMoney = [this, payLayout](const QString &name, const QString &caption) {
        auto *edit = new MoneyEdit(0, Q_INT64_C(9999999999), cxTabSheet9);
        edit->setObjectName(name);
        proc_SetAccessName(edit, caption);
        payLayout->addRow(caption, edit);
        return edit;
    };
    cxCurrencyEdit2 = payMoney(QStringLiteral("cxCurrencyEdit2"), QStringLiteral("펠모페이잔액"));
    cxCurrencyEdit3 = payMoney(QStringLiteral("cxCurrencyEdit3"), QStringLiteral("페이송금가능금액"));
    cxTextEdit4 = new QLineEdit(cxTabSheet9);
    cxTextEdit4->setObjectName(QStringLiteral("cxTextEdit4"));
    proc_SetAccessName(cxTextEdit4, QStringLiteral("페이받을자"));
    payLayout->addRow(QStringLiteral("페이받을자"), cxTextEdit4);
    cxTextEdit3 = new QLineEdit(cxTabSheet9);
    cxTextEdit3->setObjectName(QStringLiteral("cxTextEdit3"));
    proc_SetAccessName(cxTextEdit3, QStringLiteral("PIN번호"));
    // The validator gets the edit as its parent, because setValidator does not take ownership.
    cxTextEdit3->setValidator(func_PinValidator(cxTextEdit3));
    payLayout->addRow(QStringLiteral("PIN번호"), cxTextEdit3);
    cxCurrencyEdit1 = payMoney(QStringLiteral("cxCurrencyEdit1"), QStringLiteral("송금할금액"));
    buildPayTransfer(payLayout);
    // The cash button belongs to the amounts box on the customer page, not to this page. It needs
    // cxGroupBox24 and the pay row, so buildFeeArea has to run first.
    cxButton25 = new QPushButton(QStringLiteral("현금"), cxGroupBox24);
    cxButton25->setObjectName(QStringLiteral("cxButton25"));
    payRow->addWidget(cxButton25);
    payRow->addWidget(cxButton27);
    for (QPushButton *pay : {cxButton23, cxButton25, cxButton27}) {
        pay->setCheckable(true);
        connect(pay, &QPushButton::toggled, this, [this, pay](bool down) {
            // A button that goes down lets the other two up. Each of those sends toggled with
            // false and returns here, so the handlers do not call each other in a circle. This
            // keeps at most one down; that a click cannot let up the last one is seen to in
            // buildAuxiliaries.
            if (!down)
                return;
            for (QPushButton *other : {cxButton23, cxButton25, cxButton27})
                if (other != pay)
                    other->setChecked(false);
        });
    }
    // Card is the starting choice. It is set after all three buttons are checkable, since
    // setChecked has no effect on a button that is not.
    cxButton23->setChecked(true);
}
