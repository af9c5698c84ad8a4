#include "intake/ACCEPTU.h"

#include <QAction>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QDateTime>
#include <QFrame>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSet>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QCloseEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QEvent>
#include <QKeyEvent>

#include <algorithm>

#include "foundation/Clock.h"
#include "foundation/ColorText.h"
#include "foundation/Money.h"
#include "foundation/ufunc_system.h"
#include "widgets/MoneyEdit.h"
#include "foundation/uGoods.h"
#include "foundation/uLanSet.h"
#include "foundation/uOrderTime.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "foundation/ugnl.h"
#include "main/Settings.h"
#include "widgets/AccessName.h"
#include "widgets/GridView.h"
#include "intake/ACPU.h"
#include "main/MainGoods.h"
#include "main/MainLoads.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "widgets/ImageCombo.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GoodsTree.h"
#include "intake/FRM_GOODSU.h"

void proc_Close_Tab(QWidget *window, int tabIndex, int iOrd)
{
    if (FRM_ACP && tabIndex >= 0 && tabIndex < FRM_ACP->cxPageControl1->count())
        FRM_ACP->cxPageControl1->setTabVisible(tabIndex, false);
    if (window)
        window->hide();
    if (!FRM_ACP)
        return;
    QTabWidget *tabs = FRM_ACP->cxPageControl1;
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->isTabVisible(i)) {
            tabs->setCurrentIndex(i);
            return;
        }
    }
    // No tab left: the board the order came from comes back (none for a
    // window that came from neither board).
    if (!FRM_MAIN)
        return;
    if (iOrd == 1)
        FRM_MAIN->proc_ShowPage(FRM_ORD, QStringLiteral("FRM_ORD"));
    else if (iOrd == 2)
        FRM_MAIN->proc_ShowPage(FRM_ORD_OLD, QStringLiteral("FRM_ORD_OLD"));
    FRM_MAIN->proc_TopMenuButtonDownFalse(true);
}

namespace {

// A list's name filter: the records whose column holds the trimmed text
// (like "%text%"); every record when the text is empty.
void proc_FilterLike(GridView *grid, int column, const QString &text)
{
    const QString part = text.trimmed();
    if (part.isEmpty()) {
        grid->setRecordFilter({});
        return;
    }
    grid->setRecordFilter([column, part](const GridModel &model, int record) {
        return model.value(record, column).toString().contains(part, Qt::CaseInsensitive);
    });
}

// One request of the window (call type "ADM1", 30 s). A missing reply is
// logged and the network text shown; the reply text (empty then) is given.
QString func_IntakeRequest(const QString &ReqNum, const QString &Val)
{
    QString reply;
    func_SendRecv(gTcpClient, ReqNum, QStringLiteral("ADM1"), Val, QString(), QString(), 30000, reply);
    if (reply.isEmpty()) {
        proc_WriteLog(ReqNum + QStringLiteral(" ERR[NO RESULT]"));
        func_ShowMsg(gLanText[43], QStringLiteral("I"));
    }
    return reply;
}

// The edition table of the word for the delivery fee.
constexpr int kFeeWordTable = 11;
constexpr int kPayBalanceWordTable = 13;

QLineEdit *hiddenEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->hide();
    return edit;
}

QWidget *addPage(QTabWidget *pages, const QString &name, const QString &caption)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    pages->addTab(page, caption);
    return page;
}

void setLabelLook(QLabel *label, TColor background, int pointSize)
{
    label->setStyleSheet(QStringLiteral("background-color: %1; font-size: %2pt;")
                             .arg(ColorText::toQColor(background).name())
                             .arg(pointSize));
}

void setLabelFontSize(QLabel *label, int pointSize)
{
    label->setStyleSheet(QStringLiteral("font-size: %1pt;").arg(pointSize));
}

} // namespace

void StoreRowDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->state & QStyle::State_Selected)
        return;
    try {
        auto *view = qobject_cast<const GridView *>(parent());
        if (!view)
            return;
        const QString state =
            index.sibling(index.row(), view->columnIndex(m_stateColumn)).data().toString();
        option->backgroundBrush = QBrush(Qt::white);
        option->palette.setColor(QPalette::Text, func_IntOr(state, 1) == 1 ? QColor(Qt::black) : QColor(Qt::red));
    } catch (const std::exception &e) {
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
    const QModelIndex stateIndex = index.sibling(index.row(), view->columnIndex(QStringLiteral("STATUS_TYPE")));
    const int state = func_IntOr(stateIndex.data(Qt::EditRole).toString(), 2);
    if (state == 0)
        option->backgroundBrush = QBrush(ColorText::toQColor(33023));
    else if (state == 1)
        option->backgroundBrush = QBrush(Qt::white);
}

QString func_StoreShareKind(const QString &MultiType, const QString &ShareYn)
{
    QString kind;
    if (MultiType == QLatin1String("N"))
        kind = QStringLiteral("개별");
    else if (MultiType == QLatin1String("M"))
        kind = QStringLiteral("메인");
    else
        kind = QStringLiteral("종속");
    return ShareYn == QLatin1String("N") ? kind : QStringLiteral("공유-") + kind;
}

bool func_StoreEligible(const TST_LIST &Store, const QString &UserMultiType)
{
    const QString &type = Store.MULTI_TYPE;
    return type == QLatin1String("N") || type == QLatin1String("M") || UserMultiType == QLatin1String("S");
}

int func_LockTimeValue(int Seconds)
{
    if (Seconds == -1 || Seconds == 0)
        return Seconds;
    if (Seconds >= 1 && Seconds <= 60)
        return (Seconds + 9) / 10 * 10;
    if (Seconds >= 61 && Seconds <= 180)
        return (Seconds + 59) / 60 * 60;
    if (Seconds >= 181 && Seconds <= 300)
        return 300;
    if (Seconds >= 301 && Seconds <= 600)
        return 600;
    return -1;
}

TFRM_ACCEPT::TFRM_ACCEPT(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ACCEPT"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The order's goods and amounts stand on the left, beside the pages, so that
    // they stay in view while goods are picked on the menu board.
    auto *mainRow = new QHBoxLayout;
    layout->addLayout(mainRow, 1);
    auto *leftColumn = new QWidget(this);
    leftColumn->setObjectName(QStringLiteral("leftColumn"));
    leftColumn->setFixedWidth(340);
    auto *leftLayout = new QVBoxLayout(leftColumn);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    mainRow->addWidget(leftColumn);
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    mainRow->addWidget(cxPageControl1, 1);

    cxTabSheet1 = addPage(cxPageControl1, QStringLiteral("cxTabSheet1"), QStringLiteral("  발주가맹점  "));
    cxTabSheet4 = addPage(cxPageControl1, QStringLiteral("cxTabSheet4"), QStringLiteral("발주배송그룹"));
    cxTabSheet2 = addPage(cxPageControl1, QStringLiteral("cxTabSheet2"), QStringLiteral("  고객정보  "));
    cxTabSheet3 = addPage(cxPageControl1, QStringLiteral("cxTabSheet3"), QStringLiteral("  주소명칭  "));
    cxTabSheet6 = addPage(cxPageControl1, QStringLiteral("cxTabSheet6"), QStringLiteral("메뉴판"));
    cxTabSheet11 = addPage(cxPageControl1, QStringLiteral("cxTabSheet11"), QStringLiteral("상세이력"));
    cxTabSheet9 = addPage(cxPageControl1, QStringLiteral("cxTabSheet9"), QStringLiteral("페이송금"));
    cxTabSheet10 = addPage(cxPageControl1, QStringLiteral("cxTabSheet10"), QStringLiteral("배송원배차"));
    // The delivery-group page is reached from the customer page only.
    cxPageControl1->setTabVisible(1, false);

    // A list filter: the edit and its "검색" button on one row above the list.
    auto searchRow = [](QVBoxLayout *layout, QLineEdit *&edit, const QString &editName, QPushButton *&button,
                        const QString &buttonName, const QString &what, const QString &hint) {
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
    };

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
    for (const char *hidden : {"ST_CODE", "MAP_X", "MAP_Y", "DATA_STAUS", "TEL_TYPE_CD"})
        CTV_STNOLIST->setColumnVisible(QString::fromLatin1(hidden), false);
    CTV_STNOLIST->setItemDelegate(new StoreRowDelegate(CTV_STNOLIST));
    storeLayout->addWidget(CTV_STNOLIST, 1);
    CTE_ST_MAX_X = hiddenEdit(cxTabSheet1, QStringLiteral("CTE_ST_MAX_X"));
    CTE_ST_MAX_Y = hiddenEdit(cxTabSheet1, QStringLiteral("CTE_ST_MAX_Y"));
    connect(CTE_ST_NAME_SEARCH, &QLineEdit::returnPressed, this, &TFRM_ACCEPT::proc_Filter_Store);
    connect(cxButton31, &QPushButton::clicked, this, &TFRM_ACCEPT::proc_Filter_Store);

    // Page 2: the customer. Its fields stand in two grids side by side (customer and address on the
    // left, delivery kind, fee and amounts on the right); the page scrolls as a whole when the
    // window is smaller than they need, so no row is ever squeezed over another.
    auto *customerScroll = new QScrollArea(cxTabSheet2);
    customerScroll->setObjectName(QStringLiteral("customerScroll"));
    customerScroll->setWidgetResizable(true);
    customerScroll->setFrameShape(QFrame::NoFrame);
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
    upperRow->addLayout(customerForm, 3);
    // A caption and its field at (row, pair); span 2 lets the field run over the second pair.
    auto place = [](QGridLayout *grid, int row, int pair, QWidget *caption, QWidget *field, int span = 1) {
        if (caption) {
            grid->addWidget(caption, row, pair * 2, Qt::AlignRight | Qt::AlignVCenter);
            if (auto *label = qobject_cast<QLabel *>(caption))
                proc_SetCaptionLabel(label, field);
        }
        grid->addWidget(field, row, pair * 2 + 1, 1, span * 2 - 1);
    };
    auto caption = [](const QString &name, const QString &text, QWidget *parent) {
        auto *label = new QLabel(text, parent);
        if (!name.isEmpty())
            label->setObjectName(name);
        return label;
    };
    CTE_CU_TEL = new QLineEdit(cxTabSheet2);
    CTE_CU_TEL->setObjectName(QStringLiteral("CTE_CU_TEL"));
    CCB_O3 = new ImageCombo(cxTabSheet2);
    CCB_O3->setObjectName(QStringLiteral("CCB_O3"));
    CTE_ADDR_WORD_S2 = new QLineEdit(cxTabSheet2);
    CTE_ADDR_WORD_S2->setObjectName(QStringLiteral("CTE_ADDR_WORD_S2"));
    CCB_LOCK_TIME = new ImageCombo(cxTabSheet2);
    CCB_LOCK_TIME->setObjectName(QStringLiteral("CCB_LOCK_TIME"));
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
    CCB_DISTANCE = new QComboBox(cxTabSheet2);
    CCB_DISTANCE->setObjectName(QStringLiteral("CCB_DISTANCE"));
    CCB_DISTANCE->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                            QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("15"),
                            QStringLiteral("20")});
    CBT_CU_TEL = new QPushButton(QStringLiteral("검색"), cxTabSheet2);
    CBT_CU_TEL->setObjectName(QStringLiteral("CBT_CU_TEL"));
    proc_SetAccessName(CBT_CU_TEL, QStringLiteral("고객 검색"));
    auto *telBox = new QWidget(cxTabSheet2);
    auto *telRow = new QHBoxLayout(telBox);
    telRow->setContentsMargins(0, 0, 0, 0);
    telRow->addWidget(CTE_CU_TEL, 1);
    telRow->addWidget(CBT_CU_TEL);
    place(customerForm, 0, 0, caption(QString(), QStringLiteral("전화"), cxTabSheet2), telBox);
    proc_SetAccessName(CTE_CU_TEL, QStringLiteral("전화"));
    place(customerForm, 0, 1, caption(QString(), QStringLiteral("발주경로"), cxTabSheet2), CCB_O3);
    auto lineEdit = [&](const QString &name, bool readOnly) {
        auto *edit = new QLineEdit(cxTabSheet2);
        edit->setObjectName(name);
        edit->setReadOnly(readOnly);
        return edit;
    };
    CTE_CU_NO = hiddenEdit(cxTabSheet2, QStringLiteral("CTE_CU_NO"));
    CTE_CU_NAME = lineEdit(QStringLiteral("CTE_CU_NAME"), false);
    CTE_USE_CNT = lineEdit(QStringLiteral("CTE_USE_CNT"), true);
    CCB_GENDER = new ImageCombo(cxTabSheet2);
    CCB_GENDER->setObjectName(QStringLiteral("CCB_GENDER"));
    CCB_GENDER->setItems({{QStringLiteral("0"), QStringLiteral("알수없음")},
                          {QStringLiteral("M"), QStringLiteral("남성")},
                          {QStringLiteral("F"), QStringLiteral("여성")}});
    CCB_GENDER->setEnabled(false);
    CCB_AGE = new ImageCombo(cxTabSheet2);
    CCB_AGE->setObjectName(QStringLiteral("CCB_AGE"));
    QList<ImageCombo::Item> ages{{QStringLiteral("0"), QStringLiteral("알수없음")}};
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
    proc_SetCaptionLabel(cxLabel18, cxImageComboBox1);
    CBT_APP_SEND = new QPushButton(QStringLiteral("어플다운문자발송"), cxTabSheet2);
    CBT_APP_SEND->setObjectName(QStringLiteral("CBT_APP_SEND"));
    CBT_APP_SEND->hide();
    CTE_APP_AUTH_DT = new QLabel(cxTabSheet2);
    CTE_APP_AUTH_DT->setObjectName(QStringLiteral("CTE_APP_AUTH_DT"));
    CTE_FIRST_ORD_DT = new QLabel(cxTabSheet2);
    CTE_FIRST_ORD_DT->setObjectName(QStringLiteral("CTE_FIRST_ORD_DT"));
    CTE_PELMO_PAY = lineEdit(QStringLiteral("CTE_PELMO_PAY"), true);
    CTE_APP_CNT = lineEdit(QStringLiteral("CTE_APP_CNT"), true);
    CTE_CU_MEMO = lineEdit(QStringLiteral("CTE_CU_MEMO"), false);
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
    place(customerForm, 7, 0, caption(QString(), QStringLiteral("주소검색"), cxTabSheet2), CTE_ADDR_WORD_S2);
    place(customerForm, 7, 1, caption(QString(), QStringLiteral("검색반경(Km)"), cxTabSheet2), CCB_DISTANCE);

    CTE_ADDR1 = lineEdit(QStringLiteral("CTE_ADDR1"), true);
    CTE_ADDR_NAME = lineEdit(QStringLiteral("CTE_ADDR_NAME"), true);
    CM_ADDR_DETAIL = new QPlainTextEdit(cxTabSheet2);
    CM_ADDR_DETAIL->setObjectName(QStringLiteral("CM_ADDR_DETAIL"));
    CM_ADDR_DETAIL->setFixedHeight(48);
    cxLabel7 = caption(QStringLiteral("cxLabel7"), QStringLiteral("주소"), cxTabSheet2);
    place(customerForm, 8, 0, cxLabel7, CTE_ADDR1, 2);
    cxLabel8 = caption(QStringLiteral("cxLabel8"), QStringLiteral("건물명칭"), cxTabSheet2);
    place(customerForm, 9, 0, cxLabel8, CTE_ADDR_NAME, 2);
    place(customerForm, 10, 0, caption(QString(), QStringLiteral("상세주소"), cxTabSheet2), CM_ADDR_DETAIL, 2);
    cxLabel10 = caption(QStringLiteral("cxLabel10"), QStringLiteral("특이사항"), cxTabSheet2);
    CM_ETC = new QPlainTextEdit(cxTabSheet2);
    CM_ETC->setObjectName(QStringLiteral("CM_ETC"));
    CM_ETC->setFixedHeight(48);
    place(customerForm, 11, 0, cxLabel10, CM_ETC, 2);
    // The used-address panel stands at the notes' place, wherever layout and scrolling put them.
    cxLabel10->installEventFilter(this);
    customerContent->installEventFilter(this);
    proc_SetAccessName(CM_ETC, QStringLiteral("특이사항"));
    // Spare height goes below the fields, never between them.
    customerForm->setRowStretch(12, 1);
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
    CTV_CU_ORD = new GridView;
    CTV_CU_ORD->setObjectName(QStringLiteral("CTV_CU_ORD"));
    proc_SetAccessName(CTV_CU_ORD, QStringLiteral("주문내역"));
    const QStringList orderColumns{QStringLiteral("오더번호"), QStringLiteral("접수\r\n시간"), QStringLiteral("상태"),
                                   QStringLiteral("발주경로"), QStringLiteral("도착지"), QStringLiteral("결제금액"),
                                   QStringLiteral("배송원명"), QStringLiteral("배송원연락처"), QStringLiteral("접수시간2"),
                                   QStringLiteral("도착주소3"), QStringLiteral("입력주소"), QStringLiteral("좌표Y"),
                                   QStringLiteral("좌표X"), QStringLiteral("구주소"), QStringLiteral("신주소")};
    for (int c = 0; c < orderColumns.size(); ++c) {
        CTV_CU_ORD->addColumn(QStringLiteral("C%1").arg(c), orderColumns.at(c));
        if (c == 0 || c >= 8)
            CTV_CU_ORD->setColumnVisible(QStringLiteral("C%1").arg(c), false);
    }
    CTV_CU_ORD->addColumn(QStringLiteral("CCO_ORD_NO"));
    CTV_CU_ORD->addColumn(QStringLiteral("CCO_ORD_STATUS_CD"));
    CTV_CU_ORD->setColumnVisible(QStringLiteral("CCO_ORD_NO"), false);
    CTV_CU_ORD->setColumnVisible(QStringLiteral("CCO_ORD_STATUS_CD"), false);
    CTV_CU_ORD->gridModel()->setColumnFormat(5, QStringLiteral(",0"));
    cxPageControl3->addTab(CTV_CU_ORD, QStringLiteral("주문내역"));
    CTV_CUST_GOODS = new GridView;
    CTV_CUST_GOODS->setObjectName(QStringLiteral("CTV_CUST_GOODS"));
    proc_SetAccessName(CTV_CUST_GOODS, QStringLiteral("상품내역"));
    const QStringList goodsColumns{QStringLiteral("상품일련번호"), QStringLiteral("옵션1코드"), QStringLiteral("옵션2코드"),
                                   QStringLiteral("상품명(옵션)"), QStringLiteral("누적갯수"), QStringLiteral("상품가격")};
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
    cxPageControl3->addTab(CTV_CUST_GOODS, QStringLiteral("상품내역"));
    auto *lowerRow = new QHBoxLayout;
    customerLayout->addLayout(lowerRow, 1);
    cxPageControl3->setMinimumHeight(160);
    lowerRow->addWidget(cxPageControl3, 1);

    // Floating over the customer page while a new order takes its address.
    pnl_Cu_Old_Addr = new QFrame(cxTabSheet2);
    pnl_Cu_Old_Addr->setObjectName(QStringLiteral("pnl_Cu_Old_Addr"));
    pnl_Cu_Old_Addr->setFrameShape(QFrame::Box);
    auto *addrLayout = new QVBoxLayout(pnl_Cu_Old_Addr);
    auto *addrTitle = new QLabel(QStringLiteral("고객이용 주소내역"), pnl_Cu_Old_Addr);
    CTV_CU_ADDR = new GridView(pnl_Cu_Old_Addr);
    CTV_CU_ADDR->setObjectName(QStringLiteral("CTV_CU_ADDR"));
    proc_SetAccessName(CTV_CU_ADDR, QStringLiteral("고객이용 주소내역"));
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
    pnl_Cu_Old_Addr->resize(420, 160);
    CTV_CU_ADDR->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    pnl_Cu_Old_Addr->hide();
    connect(addrClose, &QPushButton::clicked, pnl_Cu_Old_Addr, &QWidget::hide);
    connect(CTV_CU_ADDR, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        proc_Take_Cu_Addr(CTV_CU_ADDR->rowRecord(index.row()), true);
    });
    connect(CBT_CU_TEL, &QPushButton::clicked, this, &TFRM_ACCEPT::proc_Load_Customer);
    connect(CTE_CU_TEL, &QLineEdit::returnPressed, this, &TFRM_ACCEPT::proc_Load_Customer);
    connect(CTE_CU_TEL, &QLineEdit::editingFinished, this,
            [this] { CTE_CU_TEL->setText(func_PhoneMask(CTE_CU_TEL->text(), 0)); });
    connect(cxButton19, &QPushButton::clicked, this, &TFRM_ACCEPT::proc_Save_Customer);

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
    CRB_ORD->setChecked(true);
    CRG_TAKEOUT = new QRadioButton(QStringLiteral("테이크아웃"), cxGroupBox2);
    CRG_TAKEOUT->setObjectName(QStringLiteral("CRG_TAKEOUT"));
    kindRow->addWidget(CRB_ORD);
    kindRow->addWidget(CRG_TAKEOUT);
    // Errand stores take errands only.
    cxGroupBox13 = new QGroupBox(cxTabSheet2);
    cxGroupBox13->setObjectName(QStringLiteral("cxGroupBox13"));
    auto *errandRow = new QHBoxLayout(cxGroupBox13);
    CRB_HANTIS = new QRadioButton(QStringLiteral("편의점심부름"), cxGroupBox13);
    CRB_HANTIS->setObjectName(QStringLiteral("CRB_HANTIS"));
    CRB_HANTIS->setAutoExclusive(false);
    // A lone radio: a click never unchecks it, the form unchecks it for a food store.
    connect(CRB_HANTIS, &QRadioButton::clicked, this, [this] {
        CRB_HANTIS->setChecked(true);
        proc_Set_Ord_Kind();
    });
    errandRow->addWidget(CRB_HANTIS);
    cxGroupBox13->hide();
    // Both kind groups share one place: a store shows one of them.
    feeForm->addWidget(cxGroupBox2, 0, 0, 1, 2);
    feeForm->addWidget(cxGroupBox13, 0, 0, 1, 2);
    cxLabel43 = caption(QStringLiteral("cxLabel43"), QStringLiteral("배달대행\r\nLOCK TIME"), cxTabSheet2);
    place(feeForm, 0, 1, cxLabel43, CCB_LOCK_TIME);
    CCB_O8 = new ImageCombo(cxTabSheet2);
    CCB_O8->setObjectName(QStringLiteral("CCB_O8"));
    CTE_DVRY_TYPE_NAME = lineEdit(QStringLiteral("CTE_DVRY_TYPE_NAME"), true);
    CTE_DVRY_TYPE_NAME->setMaxLength(15);
    place(feeForm, 1, 0, caption(QString(), QStringLiteral("배송그룹"), cxTabSheet2), CCB_O8);
    place(feeForm, 1, 1, caption(QString(), QStringLiteral("배송그룹명"), cxTabSheet2), CTE_DVRY_TYPE_NAME);
    cxLabel4 = new QLabel(func_EditionValue(kFeeWordTable), cxTabSheet2);
    cxLabel4->setObjectName(QStringLiteral("cxLabel4"));
    CSE_DEL_FEE = new MoneyEdit(0, 9999999, cxTabSheet2);
    CSE_DEL_FEE->setObjectName(QStringLiteral("CSE_DEL_FEE"));
    proc_SetAccessName(CSE_DEL_FEE, QStringLiteral("배달료"));
    CCB_DEL_CNT = new QComboBox(cxTabSheet2);
    CCB_DEL_CNT->setObjectName(QStringLiteral("CCB_DEL_CNT"));
    CCB_DEL_CNT->setEditable(true);
    CCB_DEL_CNT->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    CCB_DEL_CNT->lineEdit()->setMaxLength(2);
    proc_SetAccessName(CCB_DEL_CNT, QStringLiteral("배달갯수"));
    CCE_BASE_FEE = lineEdit(QStringLiteral("CCE_BASE_FEE"), true);
    CCE_BASE_FEE->setEnabled(false);
    // Its caption names the box it shares with the kitchen time.
    proc_SetAccessName(CCE_BASE_FEE, QStringLiteral("건당 관리비"));
    cxLabel5 = caption(QStringLiteral("cxLabel5"), QStringLiteral("건당\r\n관리비"), cxTabSheet2);
    CLB_DIS = new QLabel(QStringLiteral("0.000km"), cxTabSheet2);
    CLB_DIS->setObjectName(QStringLiteral("CLB_DIS"));
    // A click on the distance shows the caller's used addresses again.
    CLB_DIS->installEventFilter(this);
    place(feeForm, 3, 1, caption(QString(), QStringLiteral("거리"), cxTabSheet2), CLB_DIS);
    CTE_DIS = hiddenEdit(cxTabSheet2, QStringLiteral("CTE_DIS"));
    CTE_AREA7 = hiddenEdit(cxTabSheet2, QStringLiteral("CTE_AREA7"));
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
        auto *edit = new MoneyEdit(0, typedMax < 0 ? Q_INT64_C(9999999999) : typedMax, cxGroupBox24);
        edit->setObjectName(name);
        edit->setReadOnly(typedMax < 0);
        edit->setDisplayFormat(QStringLiteral(",0"));
        edit->setValue(0);
        proc_SetAccessName(edit, caption);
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
    cxButton27 = new QPushButton(QStringLiteral("선결제"), cxGroupBox24);
    cxButton27->setObjectName(QStringLiteral("cxButton27"));
    payRow->addWidget(cxButton23);
    amountForm->addRow(payRow);
    auto minuteItems = [](const QString &suffix, const QString &first) {
        QList<ImageCombo::Item> items{{QStringLiteral("0"), first}};
        for (int m : {5, 10, 15, 20, 25, 30, 40, 50})
            items.append({QString::number(m), QStringLiteral("%1분 %2").arg(m).arg(suffix)});
        items.append({QStringLiteral("60"), QStringLiteral("1시간 ") + suffix});
        items.append({QStringLiteral("90"), QStringLiteral("1시간 30분 ") + suffix});
        items.append({QStringLiteral("120"), QStringLiteral("2시간 ") + suffix});
        return items;
    };
    CCB_TAKEOUT_TIME = new ImageCombo(cxTabSheet2);
    CCB_TAKEOUT_TIME->setObjectName(QStringLiteral("CCB_TAKEOUT_TIME"));
    CCB_TAKEOUT_TIME->setItems(minuteItems(QStringLiteral("후"), QStringLiteral("즉시")));
    CCB_TAKEOUT_TIME->setCurrentIndex(0);
    proc_SetAccessName(CCB_TAKEOUT_TIME, QStringLiteral("테이크아웃 예정시간"));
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
    feeRow->addWidget(CCB_TAKEOUT_TIME, 1);
    feeRow->addWidget(CCB_DEL_CNT);
    place(feeForm, 2, 0, cxLabel4, feeBox);
    auto *baseFeeBox = new QWidget(cxTabSheet2);
    auto *baseFeeRow = new QHBoxLayout(baseFeeBox);
    baseFeeRow->setContentsMargins(0, 0, 0, 0);
    baseFeeRow->addWidget(CCE_BASE_FEE, 1);
    baseFeeRow->addWidget(CCB_READ_TIME, 1);
    place(feeForm, 2, 1, cxLabel5, baseFeeBox);
    CCB_TAKEOUT_TIME->hide();
    CCB_READ_TIME->hide();
    // The kitchen is never asked to start later than the pick-up.
    auto clampReadTime = [this] {
        if (CCB_READ_TIME->currentIndex() > CCB_TAKEOUT_TIME->currentIndex())
            CCB_READ_TIME->setCurrentIndex(CCB_TAKEOUT_TIME->currentIndex());
    };
    connect(CCB_READ_TIME, &QComboBox::currentIndexChanged, this, clampReadTime);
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
    proc_SetAccessName(CBR_READY_CTH_Y, QStringLiteral("배차후 조리 사용"));
    proc_SetAccessName(CBR_READY_CTH_N, QStringLiteral("배차후 조리 미사용"));
    readyLayout->addWidget(CBR_READY_CTH_Y);
    readyLayout->addWidget(CBR_READY_CTH_N);
    feeForm->addWidget(CLB_READY_CTH, 4, 0, Qt::AlignRight | Qt::AlignVCenter);
    feeForm->addWidget(CGB_READH_CTH, 4, 1, 1, 3);
    CGB_DVRY_CHARGE = new QGroupBox(QStringLiteral("배달료 계산"), cxTabSheet2);
    CGB_DVRY_CHARGE->setObjectName(QStringLiteral("CGB_DVRY_CHARGE"));
    auto *chargeLayout = new QVBoxLayout(CGB_DVRY_CHARGE);
    CMM_DVRY_CHARGE = new QPlainTextEdit(CGB_DVRY_CHARGE);
    CMM_DVRY_CHARGE->setObjectName(QStringLiteral("CMM_DVRY_CHARGE"));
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
    feeForm->setRowStretch(7, 1);
    connect(CCB_O8, &ImageCombo::valueChanged, this, &TFRM_ACCEPT::proc_Delivery_Charge);
    connect(CRB_ORD, &QRadioButton::toggled, this, &TFRM_ACCEPT::proc_Set_Ord_Kind);
    connect(CCB_DEL_CNT, &QComboBox::currentTextChanged, this, &TFRM_ACCEPT::proc_Delivery_Charge);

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
    CTV_DVRY_TYPE->gridModel()->setColumnItems(2, {{QStringLiteral("1"), QStringLiteral("가능")}, {QStringLiteral("0"), QStringLiteral("불가")}});
    CTV_DVRY_TYPE->setColumnVisible(QStringLiteral("DVRY_TYPE_CD"), false);
    CTV_DVRY_TYPE->setItemDelegate(new DvryGroupRowDelegate(CTV_DVRY_TYPE));
    groupLayout->addWidget(CTV_DVRY_TYPE, 1);
    connect(CTE_DVRY_NAME, &QLineEdit::returnPressed, this, &TFRM_ACCEPT::proc_Refresh_Dvry_Type);
    connect(CTV_DVRY_TYPE, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        const int record = CTV_DVRY_TYPE->rowRecord(index.row());
        const GridModel *m = CTV_DVRY_TYPE->gridModel();
        CCB_O8->setValue(m->value(record, 1).toString());
        CTE_DVRY_TYPE_NAME->setText(m->value(record, 0).toString());
        proc_Cooking_Time();
        proc_Delivery_Charge();
    });

    // Page 7: the riders, filtered by name or terminal number.
    auto *riderLayout = new QVBoxLayout(cxTabSheet10);
    searchRow(riderLayout, CTE_DVLY_SEARCH, QStringLiteral("CTE_DVLY_SEARCH"), cxButton26, QStringLiteral("cxButton26"),
              QStringLiteral("배송원"), QStringLiteral("배송원명 또는 단말기번호"));
    connect(cxButton26, &QPushButton::clicked, this, &TFRM_ACCEPT::proc_Filter_Worker);
    CTV_DVRY = new GridView(cxTabSheet10);
    CTV_DVRY->setObjectName(QStringLiteral("CTV_DVRY"));
    proc_SetAccessName(CTV_DVRY, QStringLiteral("배송원 목록"));
    CTV_DVRY->addColumn(QStringLiteral("WK_NAME"), QStringLiteral("배송원명"));
    CTV_DVRY->addColumn(QStringLiteral("WK_TEL"), QStringLiteral("단말기번호"));
    riderLayout->addWidget(CTV_DVRY, 1);
    connect(CTE_DVLY_SEARCH, &QLineEdit::returnPressed, this, &TFRM_ACCEPT::proc_Filter_Worker);

    // Page 4: the menu board's goods groups.
    auto *menuLayout = new QVBoxLayout(cxTabSheet6);
    CTV_GOODS_GRP = new GridView(cxTabSheet6);
    CTV_GOODS_GRP->setObjectName(QStringLiteral("CTV_GOODS_GRP"));
    proc_SetAccessName(CTV_GOODS_GRP, QStringLiteral("상품그룹"));
    CTV_GOODS_GRP->addColumn(QStringLiteral("GRP_NAME"), QStringLiteral("그룹"));
    CTV_GOODS_GRP->addColumn(QStringLiteral("GRP_NO"), QString());
    CTV_GOODS_GRP->setColumnVisible(QStringLiteral("GRP_NO"), false);
    cxGroupBox18 = new TTagGroupBox(cxTabSheet6);
    cxGroupBox18->setObjectName(QStringLiteral("cxGroupBox18"));
    auto *consonantRow = new QHBoxLayout(cxGroupBox18);
    const char *consonants[][2] = {{"CBT_ST_ALL", "전체"}, {"CBT_ST_ACC", "ㄱ-ㄴ"}, {"cxButton3", "ㄷ-ㄹ"},
                                   {"cxButton5", "ㅁ-ㅂ"}, {"cxButton6", "ㅅ-ㅇ"}, {"cxButton7", "ㅈ-ㅊ"},
                                   {"cxButton8", "ㅋ-ㅌ"},  {"cxButton13", "ㅍ-ㅎ"}, {"cxButton15", "기타"}};
    for (int tag = 0; tag < 9; ++tag) {
        auto *button = new QPushButton(QString::fromUtf8(consonants[tag][1]), cxGroupBox18);
        button->setObjectName(QString::fromLatin1(consonants[tag][0]));
        button->setProperty("Tag", tag);
        proc_SetAccessName(button, QStringLiteral("초성 ") + button->text());
        consonantRow->addWidget(button);
        consonantButtons.append(button);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, button] { proc_Consonant_Click(button); });
    }
    CBT_ST_ALL = consonantButtons.constFirst();
    CCB_CHARGE = new ImageCombo(cxGroupBox18);
    CCB_CHARGE->setObjectName(QStringLiteral("CCB_CHARGE"));
    CCB_CHARGE->setItems({{QStringLiteral("0"), QStringLiteral("전체")},
                          {QStringLiteral("5000"), QStringLiteral("5천원이하")},
                          {QStringLiteral("10000"), QStringLiteral("1만원이하")},
                          {QStringLiteral("15000"), QStringLiteral("1만5천원이하")},
                          {QStringLiteral("20000"), QStringLiteral("2만원이하")},
                          {QStringLiteral("30000"), QStringLiteral("3만원이하")},
                          {QStringLiteral("40000"), QStringLiteral("4만원이하")},
                          {QStringLiteral("50000"), QStringLiteral("4만원초과")}});
    CCB_CHARGE->setCurrentIndex(0);
    proc_SetAccessName(CCB_CHARGE, QStringLiteral("가격"));
    consonantRow->addWidget(CCB_CHARGE);
    connect(CCB_CHARGE, &QComboBox::currentIndexChanged, this, &TFRM_ACCEPT::proc_Charge_Change);
    CTE_GOODS_NAME = new QLineEdit(cxGroupBox18);
    CTE_GOODS_NAME->setObjectName(QStringLiteral("CTE_GOODS_NAME"));
    proc_SetHint(CTE_GOODS_NAME, QStringLiteral("상품명"), QStringLiteral("상품명 검색"));
    consonantRow->addWidget(CTE_GOODS_NAME);
    cxButton2 = new QPushButton(QStringLiteral("검색"), cxGroupBox18);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    proc_SetAccessName(cxButton2, QStringLiteral("상품 검색"));
    consonantRow->addWidget(cxButton2);
    menuLayout->addWidget(cxGroupBox18);
    auto *boardRow = new QHBoxLayout;
    menuLayout->addLayout(boardRow, 1);
    boardRow->addWidget(CTV_GOODS_GRP, 1);
    cxGroupBox17 = new TTagGroupBox(QStringLiteral("메뉴"), cxTabSheet6);
    cxGroupBox17->setObjectName(QStringLiteral("cxGroupBox17"));
    boardRow->addWidget(cxGroupBox17, 4);
    CTL_GOODS = new GoodsTree(leftColumn);
    CTL_GOODS->setObjectName(QStringLiteral("CTL_GOODS"));
    proc_SetAccessName(CTL_GOODS, QStringLiteral("주문상품"));
    leftLayout->addWidget(CTL_GOODS, 1);
    leftLayout->addWidget(cxGroupBox24);
    buildGoodsArea();
    connect(CTV_STNOLIST, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        proc_Change_Store(CTV_STNOLIST->rowRecord(index.row()));
    });

    // Page 5: the history of the modified order.
    auto *historyLayout = new QVBoxLayout(cxTabSheet11);
    CTV_ORD_HIST = new GridView(cxTabSheet11);
    CTV_ORD_HIST->setObjectName(QStringLiteral("CTV_ORD_HIST"));
    proc_SetAccessName(CTV_ORD_HIST, QStringLiteral("상세이력"));
    const char *historyColumns[][2] = {{"CTV_ORD_HISTColumn1", "일시"},     {"CTV_ORD_HISTColumn2", "상태"},
                                       {"CTV_ORD_HISTColumn3", "사용자ID"}, {"CTV_ORD_HISTColumn4", "사용자구분"},
                                       {"CTV_ORD_HISTColumn5", "수정내역"}, {"CTV_ORD_HISTColumn6", "변경일시"},
                                       {"CTV_ORD_HISTColumn7", "연락처"}};
    for (const auto &column : historyColumns)
        CTV_ORD_HIST->addColumn(QString::fromLatin1(column[0]), QString::fromUtf8(column[1]));
    CTV_ORD_HIST->setColumnVisible(QStringLiteral("CTV_ORD_HISTColumn6"), false);
    CTV_ORD_HIST->gridModel()->setColumnItems(
        3, {{QStringLiteral("C"), QStringLiteral("고객")},   {QStringLiteral("W"), QStringLiteral("배송원")},
            {QStringLiteral("3"), QStringLiteral("가맹점")}, {QStringLiteral("5"), QStringLiteral("총판")},
            {QStringLiteral("7"), QStringLiteral("제휴본사")}, {QStringLiteral("9"), QStringLiteral("시스템")},
            {QStringLiteral("1"), QStringLiteral("상담원")}});
    historyLayout->addWidget(CTV_ORD_HIST, 1);

    // Page 3: the address pages, chosen by the address search (tabs hidden).
    auto *addrPageLayout = new QVBoxLayout(cxTabSheet3);
    cxGridADDRGrpAll = new GridView(cxTabSheet3);
    cxGridADDRGrpAll->setObjectName(QStringLiteral("cxGridADDRGrpAll"));
    proc_SetAccessName(cxGridADDRGrpAll, QStringLiteral("주소 검색결과"));
    cxGridADDRGrpAll->addColumn(QStringLiteral("ADDR_TEXT"), QStringLiteral("주소 검색결과"));
    for (int part = 1; part <= 12; ++part) {
        const QString name = QStringLiteral("ADDR_%1").arg(part);
        cxGridADDRGrpAll->addColumn(name);
        cxGridADDRGrpAll->setColumnVisible(name, false);
    }
    cxGridADDRGrpAll->addColumn(QStringLiteral("ADDR_NO"), QStringLiteral("구분"));
    cxGridADDRGrpAll->addColumn(QStringLiteral("ADDR_TYPE"), QStringLiteral("유형"));
    cxGridADDRGrpAll->setColumnVisible(QStringLiteral("ADDR_NO"), false);
    cxGridADDRGrpAll->setColumnVisible(QStringLiteral("ADDR_TYPE"), false);
    addrPageLayout->addWidget(cxGridADDRGrpAll, 1);
    cxPageControl2 = new QTabWidget(cxTabSheet3);
    cxPageControl2->setObjectName(QStringLiteral("cxPageControl2"));
    addrPageLayout->addWidget(cxPageControl2, 1);
    auto *mapPage = new QWidget;
    mapPage->setObjectName(QStringLiteral("cxTabSheet7"));
    cxPageControl2->addTab(mapPage, QStringLiteral("지도"));
    auto *detailPage = new QWidget;
    detailPage->setObjectName(QStringLiteral("cxTabSheet8"));
    cxPageControl2->addTab(detailPage, QStringLiteral("상세지명"));
    auto *wordPage = new QWidget;
    wordPage->setObjectName(QStringLiteral("cxTabSheet12"));
    cxPageControl2->addTab(wordPage, QStringLiteral("자주사용하는명칭"));
    // Detail address keypad: house-number keys.
    auto *detailLayout = new QVBoxLayout(detailPage);
    CTV_BUNJI2 = new GridView(detailPage);
    CTV_BUNJI2->setObjectName(QStringLiteral("CTV_BUNJI2"));
    proc_SetAccessName(CTV_BUNJI2, QStringLiteral("번지 입력"));
    CTV_BUNJI2->addColumn(QStringLiteral("KEY"), QStringLiteral("번지"));
    detailLayout->addWidget(CTV_BUNJI2, 1);
    // Frequently used names: consonant pick list, groups and names.
    auto *wordLayout = new QHBoxLayout(wordPage);
    // Dongs listed as legal or administrative ones (the store's own choice).
    cxGroupBox36 = new QGroupBox(wordPage);
    cxGroupBox36->setObjectName(QStringLiteral("cxGroupBox36"));
    auto *dongLayout = new QVBoxLayout(cxGroupBox36);
    CRB_DONG = new QRadioButton(QStringLiteral("법정동"), cxGroupBox36);
    CRB_DONG->setObjectName(QStringLiteral("CRB_DONG"));
    CRB_DONG->setChecked(true);
    CRB_DONG8 = new QRadioButton(QStringLiteral("행정동"), cxGroupBox36);
    CRB_DONG8->setObjectName(QStringLiteral("CRB_DONG8"));
    dongLayout->addWidget(CRB_DONG);
    dongLayout->addWidget(CRB_DONG8);
    dongLayout->addStretch(1);
    wordLayout->addWidget(cxGroupBox36);
    CTV_CHOSUNG = new GridView(wordPage);
    CTV_CHOSUNG->setObjectName(QStringLiteral("CTV_CHOSUNG"));
    proc_SetAccessName(CTV_CHOSUNG, QStringLiteral("초성"));
    CTV_CHOSUNG->addColumn(QStringLiteral("KEY"), QStringLiteral("초성"));
    wordLayout->addWidget(CTV_CHOSUNG, 1);
    CTV_ADDR_GRP = new GridView(wordPage);
    CTV_ADDR_GRP->setObjectName(QStringLiteral("CTV_ADDR_GRP"));
    proc_SetAccessName(CTV_ADDR_GRP, QStringLiteral("명칭그룹"));
    CTV_ADDR_GRP->addColumn(QStringLiteral("GRP_TEXT"), QStringLiteral("그룹"));
    CTV_ADDR_GRP->addColumn(QStringLiteral("GRP_NO"), QStringLiteral("그룹코드"));
    CTV_ADDR_GRP->addColumn(QStringLiteral("VIEW_ORDER"), QStringLiteral("순번"));
    CTV_ADDR_GRP->setColumnVisible(QStringLiteral("GRP_NO"), false);
    CTV_ADDR_GRP->setColumnVisible(QStringLiteral("VIEW_ORDER"), false);
    wordLayout->addWidget(CTV_ADDR_GRP, 1);
    CTV_ADDR_WORD = new GridView(wordPage);
    CTV_ADDR_WORD->setObjectName(QStringLiteral("CTV_ADDR_WORD"));
    proc_SetAccessName(CTV_ADDR_WORD, QStringLiteral("명칭"));
    CTV_ADDR_WORD->addColumn(QStringLiteral("MSG_NAME"), QStringLiteral("명칭"));
    wordLayout->addWidget(CTV_ADDR_WORD, 2);

    // Page 6: pay-transfer balances and fields.
    auto *payLayout = new QFormLayout(cxTabSheet9);
    auto payMoney = [this, payLayout](const QString &name, const QString &caption) {
        auto *edit = new MoneyEdit(0, Q_INT64_C(9999999999), cxTabSheet9);
        edit->setObjectName(name);
        proc_SetAccessName(edit, caption);
        payLayout->addRow(caption, edit);
        return edit;
    };
    cxCurrencyEdit2 = payMoney(QStringLiteral("cxCurrencyEdit2"), QStringLiteral("사용가능잔액"));
    cxCurrencyEdit3 = payMoney(QStringLiteral("cxCurrencyEdit3"), QStringLiteral("송금가능잔액"));
    cxTextEdit4 = new QLineEdit(cxTabSheet9);
    cxTextEdit4->setObjectName(QStringLiteral("cxTextEdit4"));
    proc_SetAccessName(cxTextEdit4, QStringLiteral("송금대상"));
    payLayout->addRow(QStringLiteral("송금대상"), cxTextEdit4);
    cxTextEdit3 = new QLineEdit(cxTabSheet9);
    cxTextEdit3->setObjectName(QStringLiteral("cxTextEdit3"));
    proc_SetAccessName(cxTextEdit3, QStringLiteral("송금메모"));
    payLayout->addRow(QStringLiteral("송금메모"), cxTextEdit3);
    cxCurrencyEdit1 = payMoney(QStringLiteral("cxCurrencyEdit1"), QStringLiteral("송금액"));
    cxButton25 = new QPushButton(QStringLiteral("현금"), cxGroupBox24);
    cxButton25->setObjectName(QStringLiteral("cxButton25"));
    payRow->addWidget(cxButton25);
    payRow->addWidget(cxButton27);
    for (QPushButton *pay : {cxButton23, cxButton25, cxButton27}) {
        pay->setCheckable(true);
        connect(pay, &QPushButton::toggled, this, [this, pay](bool down) {
            if (!down)
                return;
            for (QPushButton *other : {cxButton23, cxButton25, cxButton27})
                if (other != pay)
                    other->setChecked(false);
        });
    }
    cxButton23->setChecked(true);

    // Button groups under the pages: one shows at a time.
    auto *groupRow = new QHBoxLayout;
    groupRow->addStretch(1);
    layout->addLayout(groupRow);
    QGroupBox *group = nullptr;
    auto addGroup = [this, groupRow, &group](const QString &name) {
        group = new QGroupBox(this);
        group->setObjectName(name);
        new QHBoxLayout(group);
        groupRow->addWidget(group);
        return group;
    };
    // A button of the current group; a tag of 0 means none. The caption names
    // it, with the group's state where one caption shows in several groups.
    auto addButton = [this, &group](const QString &name, const QString &caption, int tag) {
        auto *button = new QPushButton(caption, group);
        button->setObjectName(name);
        if (tag != 0)
            button->setProperty("Tag", tag);
        proc_SetAccessName(button, caption);
        group->layout()->addWidget(button);
        return button;
    };
    auto addClose = [this, &addButton](const QString &name) {
        QPushButton *button = addButton(name, QStringLiteral("닫기"), 0);
        connect(button, &QPushButton::clicked, this, qOverload<>(&TFRM_ACCEPT::proc_Close_Tab));
        return button;
    };
    CGB_ACC = addGroup(QStringLiteral("CGB_ACC"));
    CBT_ACCEPT = addButton(QStringLiteral("CBT_ACCEPT"), QStringLiteral("접수"), 1001);
    CBT_REQ = addButton(QStringLiteral("CBT_REQ"), QStringLiteral("문의"), 4003);
    for (QPushButton *save : {CBT_ACCEPT, CBT_REQ})
        connect(save, &QPushButton::clicked, this, [this, save] { proc_Accept_Click(save); });
    CBT_CLOSE = addClose(QStringLiteral("CBT_CLOSE"));
    CGB_ST1001 = addGroup(QStringLiteral("CGB_ST1001"));
    CBT_10009 = addButton(QStringLiteral("CBT_10009"), QStringLiteral("수정"), 1009);
    addClose(QStringLiteral("CBT_10010"));
    cxButton86 = addButton(QStringLiteral("cxButton86"), QStringLiteral("배달요청"), 2001);
    CBT_12001 = addButton(QStringLiteral("CBT_12001"), QStringLiteral("배달요청"), 2001);
    CBT_12001->hide();
    CBT_11002 = addButton(QStringLiteral("CBT_11002"), QStringLiteral("대기"), 1002);
    CBT_14002 = addButton(QStringLiteral("CBT_14002"), QStringLiteral("취소"), 4002);
    CGB_ST2001 = addGroup(QStringLiteral("CGB_ST2001"));
    CBT_20009 = addButton(QStringLiteral("CBT_20009"), QStringLiteral("수정"), 1009);
    addClose(QStringLiteral("CBT_20010"));
    CBT_22001 = addButton(QStringLiteral("CBT_22001"), QStringLiteral("배차"), 3001);
    CBT_23003 = addButton(QStringLiteral("CBT_23003"), QStringLiteral("출발"), 3003);
    CBT_21002 = addButton(QStringLiteral("CBT_21002"), QStringLiteral("대기"), 1002);
    CBT_24002 = addButton(QStringLiteral("CBT_24002"), QStringLiteral("취소"), 4002);
    CGB_ST3001 = addGroup(QStringLiteral("CGB_ST3001"));
    CBT_30009 = addButton(QStringLiteral("CBT_30009"), QStringLiteral("수정"), 1009);
    addClose(QStringLiteral("CBT_30010"));
    CBT_33003 = addButton(QStringLiteral("CBT_33003"), QStringLiteral("출발"), 3003);
    CBT_33002 = addButton(QStringLiteral("CBT_33002"), QStringLiteral("배차취소"), 3002);
    CBT_34002 = addButton(QStringLiteral("CBT_34002"), QStringLiteral("취소"), 4002);
    CGB_ST3003 = addGroup(QStringLiteral("CGB_ST3003"));
    CBT_40009 = addButton(QStringLiteral("CBT_40009"), QStringLiteral("수정"), 1009);
    addClose(QStringLiteral("CBT_40010"));
    CBT_44001 = addButton(QStringLiteral("CBT_44001"), QStringLiteral("완료"), 4001);
    CBT_44002 = addButton(QStringLiteral("CBT_44002"), QStringLiteral("취소"), 4002);
    CGB_ST4001 = addGroup(QStringLiteral("CGB_ST4001"));
    CBT_50009 = addButton(QStringLiteral("CBT_50009"), QStringLiteral("수정"), 1009);
    CBT_AJ_RECALC = addButton(QStringLiteral("CBT_AJ_RECALC"), QStringLiteral("수정정산"), 1009);
    addClose(QStringLiteral("CBT_50010"));
    CBT_54002 = addButton(QStringLiteral("CBT_54002"), QStringLiteral("취소"), 4002);
    CBT_540021 = addButton(QStringLiteral("CBT_540021"), QStringLiteral("취소+정산취소"), 4002);
    CGB_ST1002 = addGroup(QStringLiteral("CGB_ST1002"));
    CBT_60009 = addButton(QStringLiteral("CBT_60009"), QStringLiteral("수정"), 1009);
    addClose(QStringLiteral("CBT_60010"));
    CBT_61003 = addButton(QStringLiteral("CBT_61003"), QStringLiteral("대기해제"), 1003);
    CBT_64002 = addButton(QStringLiteral("CBT_64002"), QStringLiteral("취소"), 4002);
    CGB_ST5001 = addGroup(QStringLiteral("CGB_ST5001"));
    CBT_70009 = addButton(QStringLiteral("CBT_70009"), QStringLiteral("수정"), 1009);
    addClose(QStringLiteral("CBT_70010"));
    CBT_71001 = addButton(QStringLiteral("CBT_71001"), QStringLiteral("접수"), 1001);
    CBT_72001 = addButton(QStringLiteral("CBT_72001"), QStringLiteral("준비"), 2001);
    CBT_AJ_CANCEL = addButton(QStringLiteral("CBT_AJ_CANCEL"), QStringLiteral("정산취소"), 2001);
    cxGroupBox10 = addGroup(QStringLiteral("cxGroupBox10"));
    cxButton30 = addClose(QStringLiteral("cxButton30"));
    cxButton28 = addButton(QStringLiteral("cxButton28"), QStringLiteral("배차"), 0);
    cxButton32 = addButton(QStringLiteral("cxButton32"), QStringLiteral("배차취소"), 0);
    cxGroupBox10->hide();
    proc_Show_Status_Group(CGB_ACC);

    PPM_CANCEL = new QMenu(this);
    PPM_CANCEL->setObjectName(QStringLiteral("PPM_CANCEL"));
    cxPageControl1->setCurrentIndex(kStorePage);
}

void TFRM_ACCEPT::clearOrderFields()
{
    CTE_CU_TEL->clear();
    CTE_ADDR_WORD_S2->clear();
    CTE_ORD_NO->clear();
    GS_ST_CD.clear();
}

void TFRM_ACCEPT::clearAddressFields()
{
    for (QLineEdit *e : {CTE_ADDR_NAME, CTE_ADDR1, CTE_ADDR_NAME_OLD, CTE_ADDR_NAME_NEW, CTE_CU_MAP_X, CTE_CU_MAP_Y,
                         CTE_AREA1, CTE_AREA2, CTE_CU_ADDR_8, CTE_CU_ADDR_9, CTE_CU_ADDR_10, CTE_CU_ADDR_11,
                         CTE_CU_ADDR_12}) {
        e->clear();
        e->setToolTip(QString());
    }
    cxLabel7->setToolTip(QString());
    CM_ADDR_DETAIL->clear();
    CTE_AREA7->clear();
    CTE_DIS->clear();
    CLB_DIS->setText(QStringLiteral("0.000km"));
    CSE_DEL_FEE->setValue(0);
    GS_DELIVERY_CHARGE.clear();
    m_addrTakenFor.clear();
}

void TFRM_ACCEPT::clearCustomerAndFee()
{
    CTV_CU_ORD->gridModel()->clearRecords();
    CTV_CUST_GOODS->gridModel()->clearRecords();
    CTV_CU_ADDR->gridModel()->clearRecords();
    pnl_Cu_Old_Addr->hide();
    for (MoneyEdit *e : {CCR_GOODS_AMT, CCR_DOWN_AMT, CCR_SRV_AMT, CCR_AMOUNT, CCR_PRE_AMT})
        e->setValue(0);
    clearCustomerFields();
    clearAddressFields();
    CM_ETC->clear();
    CTE_DVRY_NAME->clear();
    CTE_DVRY_TYPE_NAME->clear();
    cxLabel19->setToolTip(QString());
    cxLabel3->setToolTip(QString());
    CLB_READY_CTH->setToolTip(QString());
    CTL_GOODS->goodsModel()->clear();
    CCR_GOODS_AMT->setReadOnly(false);
    cxButton23->setChecked(true);
    CCB_WAIT_TIME->setCurrentIndex(3);
    CMM_DVRY_CHARGE->clear();
    CGB_DVRY_CHARGE->hide();
    {
        const QSignalBlocker block(CRB_ORD);
        CRB_ORD->setChecked(true);
    }
    m_keptAddress.clear();
    proc_Set_Ord_Kind();
    {
        const QSignalBlocker block(CCB_DEL_CNT);
        CCB_DEL_CNT->setCurrentText(QStringLiteral("1"));
    }
    GS_DELIVERY_CHARGE.clear();
}

void TFRM_ACCEPT::proc_Acc_init()
{
    if (GI_GUBUN != 0)
        return;
    proc_Set_Ord_Path(QString());
    // No fee request may start while the form is being prepared.
    GB_LOAD = false;
    GB_CAL_CHARGE = false;
    GS_ADDR_SEARCH.clear();
    // A food store's kind group until the store says otherwise.
    cxGroupBox2->show();
    cxGroupBox13->hide();
    CLB_READY_CTH->show();
    CGB_READH_CTH->show();
    GS_ST_CD.clear();
    // The caller has put the store and the customer's telephone in already;
    // they stay.
    proc_InitStGrid();
    // Past orders and the history show states and paths by the main window's names.
    TMainCodeCombos &codes = gCodeCombos();
    CTV_CU_ORD->gridModel()->setColumnItems(2, codes.CCB_O2->items());
    CTV_CU_ORD->gridModel()->setColumnItems(3, codes.CCB_O3->items());
    CTV_ORD_HIST->gridModel()->setColumnItems(1, codes.CCB_O2->items());
    CTE_ST_NAME_SEARCH->clear();
    CBT_ST_ALL->click();
    CTE_GOODS_NAME->clear();
    {
        const QSignalBlocker block(CCB_CHARGE);
        CCB_CHARGE->setCurrentIndex(0);
    }
    proc_Enable_Status_Buttons(true);
    CLB_READY_CTH->setText(gLanText[27] + QStringLiteral("\r\n") + gLanText[28]);
    CBR_READY_CTH_N->setChecked(true);
    cxLabel8->setText(QStringLiteral("건물명칭"));
    CTE_DVLY_SEARCH->clear();
    CCB_O8->show();
    // The discount looks plain again (its hint held the last order's breakdown).
    CCR_DOWN_AMT->setToolTip(QString());
    CCR_DOWN_AMT->setStyleSheet(QStringLiteral("background-color: #ffffff;"));
    cxLabel12->setToolTip(QString());
    cxLabel12->setStyleSheet(QStringLiteral("background-color: %1;").arg(ColorText::toQColor(15332847).name()));
    cxLabel27->setText(QStringLiteral("어플\r\n주문횟수"));
    setLabelLook(cxLabel4, 16117481, 11);
    cxLabel4->setText(QStringLiteral("배달료"));
    CSE_DEL_FEE->show();
    CCB_DEL_CNT->show();
    setLabelLook(cxLabel3, 16117481, 12);
    cxLabel3->setText(QStringLiteral("조리시간"));
    cxLabel43->setText(QStringLiteral("배달대행\r\nLOCK TIME"));
    setLabelFontSize(cxLabel5, 11);
    cxLabel5->setText(QStringLiteral("건당\r\n관리비"));
    CCB_TAKEOUT_TIME->hide();
    CCB_READ_TIME->hide();
    {
        const QSignalBlocker block(CCB_DEL_CNT);
        CCB_DEL_CNT->setCurrentText(QStringLiteral("1"));
    }
    // Address pages are chosen by the search, never by their tabs.
    for (int page = 0; page < cxPageControl2->count(); ++page)
        cxPageControl2->setTabVisible(page, false);
    cxPageControl2->setCurrentIndex(0);
    cxPageControl3->setCurrentIndex(0);
    proc_Fill_Pick_Lists();
    CTE_ADDR_WORD_S2->clear();
    cxGridADDRGrpAll->gridModel()->clearRecords();
    // A new order shows its own buttons alone.
    proc_Show_Status_Group(CGB_ACC);
    CTE_ORD_NO->clear();
    CTE_ST_MAX_X->clear();
    CTE_ST_MAX_Y->clear();
    // The store's place names and goods, loaded once per run.
    proc_St_Favarity3(CTE_ST_NO->text(), false);
    proc_Goods2(CTE_ST_NO->text(), false);
    clearCustomerAndFee();
    proc_Set_Store_Data();
    cxPageControl1->setCurrentIndex(kCustomerPage);
    proc_Load_Customer();
    cxPageControl1->setTabVisible(kStorePage, true);
    for (int page : {5, 6, 7})
        cxPageControl1->setTabVisible(page, false);
    cxPageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 130px; }"));
    // The page the lookup chose stays in front.
    CCB_O3->setEnabled(true);
    GB_CAL_CHARGE = true;
    proc_Delivery_Charge();
    cxGroupBox24->hide();
    cxGroupBox24->show();
    GB_LOAD = true;
}

void TFRM_ACCEPT::proc_Init()
{
    proc_Enable_Status_Buttons(true);
    if (GI_GUBUN == 0) {
        proc_Show_Status_Group(CGB_ACC);
        clearOrderFields();
        GB_CAL_CHARGE = false;
        clearCustomerAndFee();
        // Opened without a call: the first eligible store, then the address search.
        proc_InitStGrid();
        proc_Set_Store_Data();
        proc_Open_Addr_Search();
        GB_CAL_CHARGE = true;
        GB_LOAD = true;
    } else {
        // The order's state picks its button group once the order is loaded.
        proc_Show_Status_Group(nullptr);
        // A modification shows the order named in CTE_ORD_NO on the customer page.
        cxPageControl1->setCurrentIndex(kCustomerPage);
    }
}

void TFRM_ACCEPT::proc_InitStGrid()
{
    GridModel *model = CTV_STNOLIST->gridModel();
    model->beginUpdate();
    model->clearRecords();
    const QString userType = gUserInfo.MULTI_TYPE;
    for (const TST_LIST &store : std::as_const(gStList)) {
        const QString state = store.DATA_STAUS;
        if (func_IntOr(state, 1) == 0)
            continue; // deleted stores are never offered
        const int r = model->appendRecord();
        model->setValue(r, QStringLiteral("ST_CODE"), QString(store.ST_CODE));
        model->setValue(r, QStringLiteral("ST_NAME"), store.ST_NAME);
        model->setValue(r, QStringLiteral("MAIN_YN"), func_StoreShareKind(store.MULTI_TYPE, store.ST_SHAREYN));
        model->setValue(r, QStringLiteral("ST_TEL"), func_PhoneMask(store.ST_TEL, 0));
        model->setValue(r, QStringLiteral("CASH"), func_MoneyOr0(store.CASH_ST));
        model->setValue(r, QStringLiteral("MAP_X"), QString(store.ST_LNG_X));
        model->setValue(r, QStringLiteral("MAP_Y"), QString(store.ST_LAT_Y));
        model->setValue(r, QStringLiteral("DATA_STAUS"), state);
        model->setValue(r, QStringLiteral("TEL_TYPE_CD"), QString(store.TEL_TYPE_CD));
        if (CTE_ST_NO->text().isEmpty() && func_StoreEligible(store, userType)) {
            CTE_ST_NAME->setText(store.ST_NAME);
            CTE_ST_NO->setText(store.ST_CODE);
        }
    }
    model->endUpdate();
}

void TFRM_ACCEPT::proc_Set_Store_Data()
{
    const int n = int(gslStCode.indexOf(CTE_ST_NO->text()));
    if (n < 0 || n >= gStList.size()) {
        CTE_ST_NAME->clear();
        return;
    }
    const TST_LIST &store = gStList.at(n);
    CTE_ST_NAME->setText(store.ST_NAME);
    if (!CCB_O3->setValue(store.TEL_TYPE_CD))
        CCB_O3->setCurrentIndex(-1);
    // A food store delivers or hands over; an errand store runs errands
    // (its delivery radio stays checked, so the fee is still asked).
    const int shopType = func_IntOr(store.SHOP_TYPE, 1);
    if (shopType == 1 || shopType == 2 || shopType == 3) {
        const bool food = shopType == 1;
        cxGroupBox2->setVisible(food);
        cxGroupBox13->setVisible(!food);
        CRB_ORD->setChecked(true);
        CRB_HANTIS->setChecked(!food);
        cxLabel3->setText(food ? QStringLiteral("조리시간") : QStringLiteral("준비시간"));
        cxLabel23->setText(food ? QStringLiteral("펠모어플회원") : QStringLiteral("하니띠회원"));
        cxLabel24->setText(food ? QStringLiteral("어플인증일자") : QStringLiteral("성인인증일자"));
        // An errand is not cooked after dispatch.
        CLB_READY_CTH->setVisible(food);
        CGB_READH_CTH->setVisible(food);
    }
    if (CCB_O3->currentIndex() < 0 && GI_GUBUN == 0 && CCB_O3->itemCount() > 0)
        CCB_O3->setCurrentIndex(0); // the edition's default order path
    CCB_WAIT_TIME->setValue(QString(store.READY_TIME));
    CCB_LOCK_TIME_Tag = store.DVRY_LOCK_TIME;
    CCB_LOCK_TIME->setValue(QString::number(func_LockTimeValue(store.DVRY_LOCK_TIME)));
    cxLabel44_Tag = CCB_LOCK_TIME->currentIndex();
    CTE_ST_MAX_X->setText(store.ST_LNG_X);
    CTE_ST_MAX_Y->setText(store.ST_LAT_Y);
    CTV_ADDR_GRP_Tag = n;
    proc_Fill_Addr_Grp(store);
    cxGroupBox36_Tag = 1;
    (store.CRB_DONG != 0 ? CRB_DONG8 : CRB_DONG)->setChecked(true);
    cxGroupBox36_Tag = 0;
    if (gIni) {
        const QString distance = func_ReadStoreDistance(*gIni, store.ST_CODE);
        gStList[n].LAST_DISTANCE = distance;
        CCB_DISTANCE->setCurrentText(distance);
    }
    proc_Fill_Goods_Grp(store);
    cxGroupBox17->Tag = n;
    // Other goods: the next board is built whatever its filters.
    FSELECT_ST_CLOSE = true;
    proc_Load_Dvry_Type();
    proc_Cooking_Time();
    proc_Set_Pay_Balances();
    cxButton25->setText(QString(store.WK_GOODS_PAY_TYPE) == QLatin1String("2") ? QStringLiteral("현금(P)")
                                                                               : QStringLiteral("현금"));
    cxTextEdit4->clear();
    cxTextEdit4->setToolTip(QString());
    cxTextEdit4_Tag = 0;
    cxTextEdit3->clear();
    cxCurrencyEdit1->setValue(0);
    proc_Refresh_Dvry_Type();
}

void TFRM_ACCEPT::proc_Fill_Addr_Grp(const TST_LIST &store)
{
    CTV_ADDR_WORD->gridModel()->clearRecords();
    GridModel *model = CTV_ADDR_GRP->gridModel();
    model->beginUpdate();
    model->clearRecords();
    if (!store.ST_MSG_ADDR.isEmpty()) {
        int r = model->appendRecord();
        model->setValue(r, 0, QStringLiteral("전체"));
        model->setValue(r, 1, QString());
        model->setValue(r, 2, -1);
        for (const TST_MSG_GRP &grp : store.ST_MSG_ADDR) {
            r = model->appendRecord();
            model->setValue(r, 0, grp.GRP_TEXT);
            model->setValue(r, 1, QString(grp.GRP_NO));
            model->setValue(r, 2, func_IntOr(grp.VIEW_ORDER, 1));
        }
    }
    model->endUpdate();
    if (model->recordCount() > 0)
        CTV_ADDR_GRP->setFocusedRecord(0);
}

void TFRM_ACCEPT::proc_Fill_Goods_Grp(const TST_LIST &store)
{
    GridModel *model = CTV_GOODS_GRP->gridModel();
    model->beginUpdate();
    model->clearRecords();
    // With the menu popup the groups are chosen there, not on this page.
    if (QString(gUserSet.MenuPopup) == QLatin1String("N")) {
        const bool food = QString(store.SHOP_TYPE) == QLatin1String("1");
        if (food) {
            const int r = model->appendRecord();
            model->setValue(r, 0, QStringLiteral("전체"));
            model->setValue(r, 1, QString());
        }
        for (const TST_GOODS_GROUP_LIST &grp : store.GOODS_GRP_LST) {
            const QString use = grp.GRP_USE_TYPE;
            if (QString(grp.DATA_STATUS) != QLatin1String("1") || use == QLatin1String("4") || use == QLatin1String("5"))
                continue;
            if (!food && use != QLatin1String("3"))
                continue;
            const int r = model->appendRecord();
            model->setValue(r, 0, func_XmlUnescape(grp.GRP_NAME));
            model->setValue(r, 1, QString(grp.GRP_NO));
        }
    }
    model->endUpdate();
}

void TFRM_ACCEPT::proc_Set_Pay_Balances()
{
    // Balances are shown to a head-office or branch master only; others see stars.
    const QLineEdit::EchoMode echo = gUserInfo.HDBR_MASTER_YN ? QLineEdit::Normal : QLineEdit::Password;
    cxCurrencyEdit2->setEchoMode(echo);
    cxCurrencyEdit3->setEchoMode(echo);
    if (!gUserInfo.HDBR_MASTER_YN) {
        cxCurrencyEdit2->setValue(0);
        cxCurrencyEdit3->setValue(0);
        return;
    }
    const qint64 cash = func_MoneyOr0(gUserInfo.GRP_CASH);
    const qint64 outstanding = func_MoneyOr0(gUserInfo.CASH_OSTD);
    cxCurrencyEdit2->setValue(cash - outstanding);
    cxCurrencyEdit3->setValue(cash - func_MoneyOr0(gUserInfo.CASH_DEPOSIT) - outstanding);
}

void TFRM_ACCEPT::proc_Change_Store(int record)
{
    const GridModel *m = CTV_STNOLIST->gridModel();
    if (record < 0 || record >= m->recordCount())
        return;
    const QString code = m->value(record, QStringLiteral("ST_CODE")).toString();
    if (code == CTE_ST_NO->text())
        return;
    QLineEdit *kept[] = {CTE_AREA1,     CTE_AREA2,     CTE_ADDR_NAME_OLD, CTE_ADDR_NAME_NEW,
                         CTE_CU_ADDR_8, CTE_CU_ADDR_9, CTE_CU_ADDR_10,    CTE_CU_ADDR_11,
                         CTE_CU_ADDR_12, CTE_CU_MAP_X, CTE_CU_MAP_Y};
    QStringList address;
    for (QLineEdit *e : kept)
        address << e->text().left(20);
    const QString addrText = CTE_ADDR1->text();
    const QString addrHint = CTE_ADDR1->toolTip().left(20);
    const QString detail = CM_ADDR_DETAIL->toPlainText();
    if (!CTE_ST_NO->text().isEmpty() && CTL_GOODS->goodsModel()->lineCount() > 0
        && func_ShowMsg(QStringLiteral("등록된 상품이 있습니다.\r\n가맹점을 변경하시면 등록된 상품이 사라집니다.\r\n변경하시겠습니까?"),
                        QStringLiteral("Q"))
               != 1)
        return;
    CTE_ST_NO->setText(code);
    CCB_O3->setValue(m->value(record, QStringLiteral("TEL_TYPE_CD")).toString());
    CTL_GOODS->goodsModel()->clear();
    CCR_GOODS_AMT->setReadOnly(false);
    proc_St_Favarity3(code, false);
    proc_Goods2(code, false);
    proc_Set_Store_Data();
    proc_Load_Customer();
    // The address typed for the call stays with it whatever store takes the order.
    for (int i = 0; i < address.size(); ++i)
        kept[i]->setText(address.at(i));
    CTE_ADDR1->setText(addrText);
    CTE_ADDR1->setToolTip(addrHint);
    CM_ADDR_DETAIL->setPlainText(detail);
    proc_Delivery_Charge();
}

void TFRM_ACCEPT::proc_Fill_Pick_Lists()
{
    auto fill = [](GridView *view, const QStringList &keys) {
        GridModel *m = view->gridModel();
        m->beginUpdate();
        m->clearRecords();
        for (const QString &key : keys)
            m->setValue(m->appendRecord(), 0, key);
        m->endUpdate();
    };
    fill(CTV_BUNJI2, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                      QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                      QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("-"), QStringLiteral("<")});
    fill(CTV_CHOSUNG, {QStringLiteral("전체"), QStringLiteral("ㄱ-ㄴ"), QStringLiteral("ㄷ-ㄹ"), QStringLiteral("ㅁ-ㅂ"),
                       QStringLiteral("ㅅ-ㅇ"), QStringLiteral("ㅈ-ㅊ"), QStringLiteral("ㅋ-ㅌ"), QStringLiteral("ㅍ-ㅎ"),
                       QStringLiteral("기타")});
    CTV_CHOSUNG->setFocusedRecord(0);
}

void TFRM_ACCEPT::proc_Consonant_Click(QPushButton *button)
{
    ApplicationEvents1_Tag = 0;
    cxGroupBox18->Tag = button->property("Tag").toInt();
    // The ㅁ group also covers ㅃ.
    cxGroupBox18_Hint = cxGroupBox18->Tag == 3 ? QStringLiteral("ㅁ-ㅃ") : button->text();
    CTV_GOODS_GRP->setFocusedRecord(0);
    // Built when seen: a new call does not wait for the board of a large store.
    if (cxPageControl1->currentIndex() == kMenuPage)
        proc_Set_Menu_Board();
}

void TFRM_ACCEPT::proc_Charge_Change()
{
    CTV_GOODS_GRP->setFocusedRecord(0);
    CBT_ST_ALL->click();
}

QList<QGroupBox *> TFRM_ACCEPT::statusGroups() const
{
    return {CGB_ACC, CGB_ST1001, CGB_ST2001, CGB_ST3001, CGB_ST3003, CGB_ST4001, CGB_ST1002, CGB_ST5001};
}

void TFRM_ACCEPT::proc_Show_Status_Group(QGroupBox *shown)
{
    for (QGroupBox *g : statusGroups())
        g->setVisible(g == shown);
}

void TFRM_ACCEPT::proc_Enable_Status_Buttons(bool bEnabled)
{
    for (QPushButton *button : {CBT_10009, cxButton86, CBT_12001, CBT_11002, CBT_14002, CBT_20009, CBT_22001,
                                CBT_23003, CBT_21002, CBT_24002, CBT_30009, CBT_33003, CBT_33002, CBT_34002,
                                CBT_40009, CBT_44001, CBT_44002, CBT_50009, CBT_54002, CBT_540021, CBT_60009,
                                CBT_61003, CBT_64002, CBT_70009, CBT_71001, CBT_72001, cxButton28, cxButton32})
        button->setEnabled(bEnabled);
}

void TFRM_ACCEPT::proc_Filter_Store()
{
    proc_FilterLike(CTV_STNOLIST, CTV_STNOLIST->columnIndex(QStringLiteral("ST_NAME")), CTE_ST_NAME_SEARCH->text());
}

void TFRM_ACCEPT::proc_Filter_Worker()
{
    // Digits search the terminal number, anything else the name.
    const QString text = CTE_DVLY_SEARCH->text().trimmed();
    const QString digits = func_OnlyDigits(text);
    if (digits.isEmpty())
        proc_FilterLike(CTV_DVRY, CTV_DVRY->columnIndex(QStringLiteral("WK_NAME")), text);
    else
        proc_FilterLike(CTV_DVRY, CTV_DVRY->columnIndex(QStringLiteral("WK_TEL")), digits);
}

void TFRM_ACCEPT::proc_Open_Addr_Search()
{
    cxPageControl1->setCurrentIndex(kAddrPage);
}

QString func_PastGoodsOptionText(const TGOODS_LIST &Goods, const QStringList &OptionCodes, qint64 &Price)
{
    const QList<TGOOD_OP> *opLists[] = {&Goods.OP1, &Goods.OP2, &Goods.OP3, &Goods.OP4};
    QString text;
    bool allFound = true;
    for (int slot = 0; slot < 4; ++slot) {
        const QString code = OptionCodes.value(slot);
        bool found = false;
        if (func_IntOr(code, 0) > 0) {
            for (const TGOOD_OP &op : *opLists[slot]) {
                if (QString(op.ST_GOODS_OP_NO) != code)
                    continue;
                Price += func_IntOr(op.OPTION_PRICE, 0);
                // A name joins the text only while every earlier one was found.
                if (allFound)
                    text += (slot == 0 ? QString() : QStringLiteral(",")) + op.OPTION_NAME;
                found = true;
                break;
            }
        }
        allFound = allFound && found;
    }
    return text;
}

void TFRM_ACCEPT::clearCustomerFields()
{
    CTE_CU_NO->clear();
    CTE_CU_NAME->clear();
    CTE_USE_CNT->clear();
    CCB_GENDER->setCurrentIndex(0);
    CCB_AGE->setCurrentIndex(0);
    CRB_CUST->clear();
    CTE_APP_AUTH_DT->clear();
    CTE_FIRST_ORD_DT->clear();
    CTE_PELMO_PAY->clear();
    CTE_APP_CNT->clear();
    CTE_CU_MEMO->clear();
}

void TFRM_ACCEPT::fillCustomer(const QJsonValue &row)
{
    CTE_CU_NO->setText(func_RowCol(row, 0));
    CCB_GENDER->setValue(func_RowCol(row, 1));
    CCB_AGE->setValue(func_RowCol(row, 2));
    CTE_CU_NAME->setText(func_RowCol(row, 3));
    if (func_RowCol(row, 4) == QLatin1String("Y")) {
        CRB_CUST->setText(QStringLiteral("회원"));
        CBT_APP_SEND->hide();
        cxLabel18->show();
        cxImageComboBox1->show();
    } else {
        CRB_CUST->setText(QStringLiteral("비회원"));
        CBT_APP_SEND->setEnabled(func_RowCol(row, 13) == QLatin1String("Y"));
        CBT_APP_SEND->show();
        cxLabel18->hide();
        cxImageComboBox1->hide();
    }
    auto dateTimeText = [](const QString &text) {
        QDateTime value;
        if (text.isEmpty() || !readFmtDateTime(text, value))
            return QString();
        return formatDateTimeText(value, QStringLiteral("yyyy-mm-dd")) + QStringLiteral("\r\n") +
               formatDateTimeText(value, QStringLiteral("hh:nn"));
    };
    CTE_APP_AUTH_DT->setText(dateTimeText(func_RowCol(row, 5)));
    CTE_FIRST_ORD_DT->setText(dateTimeText(func_RowCol(row, 14)));
    CTE_PELMO_PAY->setText(func_FormatMoney(func_MoneyOr0(func_RowCol(row, 6)), QStringLiteral(",0")));
    cxImageComboBox1->setValue(func_RowCol(row, 7) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2"));
    CTE_CU_MEMO->setText(func_RowCol(row, 8));
    CTE_APP_CNT->setText(func_RowCol(row, 9));
    CTE_USE_CNT->setText(func_RowCol(row, 10));
}

void TFRM_ACCEPT::proc_Load_Customer()
{
    static const QString kReq = QStringLiteral("CS01_03_V02");
    const QString tel = func_OnlyDigits(CTE_CU_TEL->text());
    if (tel.isEmpty())
        return;
    // A lookup that finds nobody must not leave the previous caller's data
    // (and number, which the address request would use) on the form.
    clearCustomerFields();
    CTV_CU_ORD->gridModel()->clearRecords();
    CTV_CUST_GOODS->gridModel()->clearRecords();
    CTV_CU_ADDR->gridModel()->clearRecords();
    pnl_Cu_Old_Addr->hide();
    // An address taken from another caller's used addresses goes with him; one typed or
    // searched stays (a store change looks the same caller up again and keeps it).
    if (!m_addrTakenFor.isEmpty() && m_addrTakenFor != tel) {
        clearAddressFields();
        CMM_DVRY_CHARGE->clear();
        CGB_DVRY_CHARGE->hide();
    }
    const QStringList pages = func_SendRecvPages(gTcpClient, kReq, QStringLiteral("ADM1"),
                                                 func_JoinVal({CTE_ST_NO->text(), tel}), QStringLiteral("3000"), 30000);
    if (pages.isEmpty()) {
        proc_WriteLog(kReq + QStringLiteral(" ERR[NO RESULT]"));
        return;
    }
    GridModel *orders = CTV_CU_ORD->gridModel();
    GridModel *goods = CTV_CUST_GOODS->gridModel();
    orders->beginUpdate();
    goods->beginUpdate();
    try {
        func_ReadListPages(kReq, pages, {}, [&](const TServerReply &page) {
            const QJsonArray customer = page.rows(1);
            if (customer.size() == 1 && func_RowColCount(customer.at(0)) > 1)
                fillCustomer(customer.at(0));
            for (const QJsonValue &row : page.rows(2)) {
                const int r = orders->appendRecord();
                QString time;
                func_TimeText(func_RowCol(row, 0), 3, time);
                const QString values[] = {QString(), time, func_RowCol(row, 1), func_RowCol(row, 11),
                                          func_AddrShortJoin(func_RowCol(row, 3), func_RowCol(row, 12)),
                                          QString(), func_RowCol(row, 5), func_PhoneMask(func_RowCol(row, 6), 0),
                                          func_RowCol(row, 0), func_RowCol(row, 7), func_RowCol(row, 8),
                                          func_RowCol(row, 9), func_RowCol(row, 10), func_RowCol(row, 3),
                                          func_RowCol(row, 12)};
                for (int c = 0; c < 15; ++c)
                    if (c != 5)
                        orders->setValue(r, c, values[c]);
                orders->setValue(r, 5, func_MoneyOr0(func_RowCol(row, 4)));
                orders->setValue(r, QStringLiteral("CCO_ORD_NO"), func_RowCol(row, 13));
                orders->setValue(r, QStringLiteral("CCO_ORD_STATUS_CD"), func_RowCol(row, 1));
            }
            for (const QJsonValue &row : page.rows(3)) {
                TGOODS_LIST item;
                func_GetGoods(CTE_ST_NO->text(), func_RowCol(row, 0), item);
                if (item.GOODS_NAME.isEmpty())
                    continue;
                qint64 price = func_IntOr(item.ORD_PRICE, 0);
                const QString options = func_PastGoodsOptionText(
                    item, {func_RowCol(row, 1), func_RowCol(row, 2), func_RowCol(row, 4), func_RowCol(row, 5)}, price);
                const int r = goods->appendRecord();
                goods->setValue(r, 0, func_RowCol(row, 0));
                goods->setValue(r, 1, func_RowCol(row, 1));
                goods->setValue(r, 2, func_RowCol(row, 2));
                goods->setValue(r, 3, options.isEmpty() ? item.GOODS_NAME : item.GOODS_NAME + QLatin1Char('(') + options + QLatin1Char(')'));
                goods->setValue(r, 4, func_IntOr(func_RowCol(row, 3), 1));
                goods->setValue(r, 5, price);
                goods->setValue(r, QStringLiteral("CCG_GOODSOP3_CD"), func_RowCol(row, 4));
                goods->setValue(r, QStringLiteral("CCG_GOODSOP4_CD"), func_RowCol(row, 5));
            }
        });
    } catch (const std::exception &e) {
        proc_WriteLog(kReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
    goods->endUpdate();
    orders->endUpdate();

    proc_Load_Cu_Addr();
    cxPageControl3->setCurrentIndex(0);
    cxPageControl2->setCurrentIndex(2);
    if (GI_GUBUN != 0)
        return;
    if (CTV_CU_ADDR->recordCount() == 0) {
        proc_Open_Addr_Search();
    } else if (QString(gUserSet.MenuPopup) == QLatin1String("Y")) {
        cxPageControl1->setCurrentIndex(kMenuPage);
    } else {
        cxPageControl1->setCurrentIndex(kCustomerPage);
        cxPageControl3->setCurrentIndex(1);
    }
}

void TFRM_ACCEPT::proc_Load_Cu_Addr()
{
    static const QString kReq = QStringLiteral("CS01_29_V02");
    if (func_IntOr(CTE_CU_NO->text(), 0) == 0)
        return;
    const int storeIndex = cxGroupBox17->Tag;
    const QString storeCode = storeIndex >= 0 && storeIndex < gStList.size() ? QString(gStList.at(storeIndex).ST_CODE) : QString();
    const QStringList pages = func_SendRecvPages(gTcpClient, kReq, QStringLiteral("ADM1"),
                                                 func_JoinVal({storeCode, CTE_CU_NO->text()}), QStringLiteral("3000"), 30000);
    if (pages.isEmpty()) {
        proc_WriteLog(kReq + QStringLiteral(" ERR[NO RESULT]"));
        return;
    }
    GridModel *model = CTV_CU_ADDR->gridModel();
    model->beginUpdate();
    model->clearRecords();
    try {
        QSet<QString> places;
        func_ReadListPages(kReq, pages, {}, [&](const TServerReply &page) {
            for (const QJsonValue &row : page.rows(1)) {
                const QString key = func_RowCol(row, 4) + QLatin1Char(',') + func_RowCol(row, 5);
                if (places.contains(key))
                    continue;
                if (places.size() >= 3)
                    break; // three places are enough
                places.insert(key);
                const int r = model->appendRecord();
                const int from[] = {5, 4, 1, 3, 2, 6, 7, 8, 9, 10, 11, 12, 13};
                for (int c = 1; c <= 13; ++c)
                    model->setValue(r, c, func_RowCol(row, from[c - 1]));
                QString shown = func_AddrShortJoin(func_RowCol(row, 2), func_RowCol(row, 6));
                const QString name = func_RowCol(row, 11);
                if (!name.isEmpty() && func_PosNoSpace(name, shown) < 1)
                    shown += name;
                model->setValue(r, 0, shown);
            }
        });
    } catch (const std::exception &e) {
        proc_WriteLog(kReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
    model->endUpdate();
    if (model->recordCount() > 0 && CTE_CU_MAP_X->text().isEmpty()) {
        proc_Take_Cu_Addr(0, false);
        if (isVisible() && FRM_ACP && FRM_ACP->cxPageControl1->currentIndex() == Tag)
            focusAddrDetail();
    }
    if (model->recordCount() > 0 && GI_GUBUN == 0) {
        pnl_Cu_Old_Addr->show();
        placeUsedAddrPanel();
        pnl_Cu_Old_Addr->raise();
    }
    proc_Delivery_Charge();
}

void TFRM_ACCEPT::focusAddrDetail()
{
    CM_ADDR_DETAIL->moveCursor(QTextCursor::End);
    CM_ADDR_DETAIL->setFocus();
}

void TFRM_ACCEPT::proc_Take_Cu_Addr(int record, bool byClick)
{
    const GridModel *m = CTV_CU_ADDR->gridModel();
    if (record < 0 || record >= m->recordCount())
        return;
    auto col = [&](int c) { return m->value(record, c).toString(); };
    CTE_ADDR_NAME->setText(col(11));
    CTE_ADDR1->setText(func_AddrJoin(col(5), col(6)));
    CTE_ADDR1->setToolTip(col(3));
    QString detail = col(4);
    if (!CTE_ADDR_NAME->text().isEmpty())
        detail.remove(CTE_ADDR_NAME->text());
    CM_ADDR_DETAIL->setPlainText(detail.trimmed());
    CTE_CU_MAP_X->setText(col(1));
    CTE_CU_MAP_Y->setText(col(2));
    CTE_ADDR_NAME_NEW->setText(col(6));
    CTE_ADDR_NAME_OLD->setText(col(5));
    CTE_AREA1->setText(col(7));
    CTE_AREA2->setText(col(8));
    QLineEdit *parts[] = {CTE_CU_ADDR_8, CTE_CU_ADDR_9, CTE_CU_ADDR_10, CTE_CU_ADDR_11, CTE_CU_ADDR_12};
    for (int i = 0; i < 5; ++i)
        parts[i]->setText(col(9 + i));
    m_addrTakenFor = func_OnlyDigits(CTE_CU_TEL->text());
    if (!byClick)
        return;
    proc_Delivery_Charge();
    pnl_Cu_Old_Addr->hide();
    if (isVisible())
        focusAddrDetail();
}

void TFRM_ACCEPT::proc_Save_Customer()
{
    static const QString kReq = QStringLiteral("CS01_04_V01");
    try {
        const QString tel = CTE_CU_TEL->text().remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
        const QString reply = func_IntakeRequest(
            kReq, func_JoinVal({CTE_ST_NO->text(), tel, gUserInfo.ID, CTE_CU_NAME->text().trimmed(), CTE_CU_MEMO->text()}));
        if (reply.isEmpty())
            return;
        // The order number stays: the modify tab saves against it next.
        const TServerReply r = func_ParseReply(reply);
        if (r.outCode() == QLatin1String("1"))
            func_ShowMsg(gLanText[1], QStringLiteral("I"));
        else
            func_ShowMsg(QStringLiteral("실패했습니다.\n") + r.outMsg(), QStringLiteral("I"));
    } catch (const std::exception &e) {
        proc_WriteLog(kReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
}

namespace {

// The group record of a delivery-type code: the other groups follow the
// user's own in gDvryGrpInfo in the order of gsl_Out_DVRY; nullptr when the
// code has none.
TDVRY_GRP_INFO *groupRecord(const QString &code)
{
    const qsizetype p = gsl_Out_DVRY.indexOf(code);
    if (p >= 0)
        return p + 1 < gDvryGrpInfo.size() ? &gDvryGrpInfo[p + 1] : nullptr;
    if (!gDvryGrpInfo.isEmpty() && QString(gDvryGrpInfo[0].DVRY_TYPE_CD) == code)
        return &gDvryGrpInfo[0];
    return nullptr;
}

QString nowHhnn()
{
    return Clock::now().toString(QStringLiteral("HHmm"));
}


} // namespace

QString func_DistanceKmText(qint64 Metres)
{
    return QString::number(Metres / 1000.0, 'g', QLocale::FloatingPointShortest) + QStringLiteral("Km");
}

QList<QPair<QString, QString>> func_CookingItems(const QList<QPair<QString, QString>> &Template, int Delay)
{
    if (Delay < 1)
        return Template;
    QList<QPair<QString, QString>> items;
    for (const auto &item : Template)
        items.append({QString::number(func_IntOr(item.first, 0) + Delay),
                      item.second + QStringLiteral("+") + QString::number(Delay) + QStringLiteral("분")});
    return items;
}

QString TFRM_ACCEPT::func_Delivery_Charge_Val() const
{
    return func_JoinVal({CTE_ST_NO->text(), CCB_O8->value(), CTE_ST_MAX_Y->text(), CTE_ST_MAX_X->text(),
                         CTE_CU_MAP_Y->text(), CTE_CU_MAP_X->text(), CCB_DEL_CNT->currentText(),
                         CTE_ADDR_NAME_OLD->text(), CTE_ADDR_NAME->text(), CTE_ADDR_NAME_NEW->text(),
                         CTE_AREA7->text(), QString(), CTE_CU_ADDR_8->text()});
}

void TFRM_ACCEPT::proc_Delivery_Charge()
{
    static const QString kReq = QStringLiteral("CS01_09_V03");
    if (!GB_CAL_CHARGE)
        return;
    CCE_BASE_FEE->setText(QStringLiteral("배차후결정"));
    bool okX = false;
    bool okY = false;
    const double x = CTE_CU_MAP_X->text().toDouble(&okX);
    const double y = CTE_CU_MAP_Y->text().toDouble(&okY);
    if (!okX || !okY || x == -1 || y == -1)
        return; // no coordinates yet
    bool countOk = false;
    CCB_DEL_CNT->currentText().trimmed().toInt(&countOk);
    if (!countOk) {
        // Setting the count asks again with 1 through its change event.
        CCB_DEL_CNT->setCurrentText(QStringLiteral("1"));
        func_ShowMsg(QStringLiteral("배달갯수란은 숫자만 입력 가능합니다."), QStringLiteral("I"));
        return;
    }
    if (CCB_O8->value().isEmpty())
        return;
    const double distance =
        func_GetDistance(CTE_ST_MAX_X->text(), CTE_ST_MAX_Y->text(), CTE_CU_MAP_X->text(), CTE_CU_MAP_Y->text());
    const QString val = func_Delivery_Charge_Val();
    if (val == GS_DELIVERY_CHARGE)
        return; // nothing changed since the last request
    GS_DELIVERY_CHARGE = val;
    try {
        QString reply;
        func_SendRecv(gTcpClient, kReq, QStringLiteral("ADM1"), val, QString(), QString(), 30000, reply);
        if (reply.isEmpty()) {
            proc_WriteLog(kReq + QStringLiteral(" ERR[NO RESULT]"));
            // Asked again next time: a fee of earlier inputs must not stay.
            GS_DELIVERY_CHARGE.clear();
            return;
        }
        const TServerReply r = func_ParseReply(reply);
        if (r.outCode() != QLatin1String("1")) {
            proc_WriteLog(kReq + QStringLiteral(" is Fail ") + r.outCode() + QLatin1Char(':') + r.outMsg());
            GS_DELIVERY_CHARGE.clear();
            return;
        }
        CMM_DVRY_CHARGE->setPlainText(r.outVal());
        const QJsonArray rows = r.rows(1);
        const QJsonValue row = rows.isEmpty() ? QJsonValue() : rows.at(0);
        const qint64 fee = func_MoneyOr0(func_RowCol(row, 0));
        const int surcharge = func_IntOr(func_RowCol(row, 2), 0);
        const QString feeWord = func_EditionValue(kFeeWordTable);
        setLabelLook(cxLabel4, 16117481, 12);
        if (!CRB_ORD->isChecked()) {
            cxLabel4->setText(QStringLiteral("주방\r\n발주시간"));
        } else if (surcharge > 0) {
            setLabelLook(cxLabel4, 6974207, 11);
            cxLabel4->setText(feeWord + QStringLiteral("\n할증:") + QString::number(surcharge));
        } else {
            cxLabel4->setText(feeWord);
        }
        CSE_DEL_FEE->setValue(fee);
        const qint64 metres = qRound64(distance);
        CTE_DIS->setText(QString::number(metres));
        CLB_DIS->setText(func_DistanceKmText(metres));
        CGB_DVRY_CHARGE->show();
    } catch (const std::exception &e) {
        GS_DELIVERY_CHARGE.clear();
        proc_WriteLog(kReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
}

int TFRM_ACCEPT::func_Delay_Time() const
{
    // The first record of the chosen group; a group without one has no delay.
    const QString code = CCB_O8->value();
    for (const TDVRY_GRP_INFO &g : std::as_const(gDvryGrpInfo)) {
        if (QString(g.DVRY_TYPE_CD) != code)
            continue;
        const QString add = g.ADD_DELAY_TIME_YN;
        return g.DELAY_TIME > 0 && (add == QLatin1String("Y") || add == QLatin1String("A")) ? g.DELAY_TIME : 0;
    }
    return 0;
}

void TFRM_ACCEPT::proc_Cooking_Time()
{
    if (GI_GUBUN == 1)
        return;
    const int delay = qMax(0, func_Delay_Time());
    CCB_WAIT_TIME->setItems(func_CookingItems(CCB_ORG_COOKING_TIME->items(), delay));
    const int n = cxGroupBox17->Tag;
    const QString ready = n >= 0 && n < gStList.size() ? QString(gStList.at(n).READY_TIME) : QString();
    const int minutes = delay + func_IntOr(ready, 15);
    CCB_WAIT_TIME->setValue(QString::number(minutes));
    CCB_WAIT_TIME_Tag = minutes;
}

void TFRM_ACCEPT::proc_Load_Dvry_Type()
{
    GridModel *m = CTV_DVRY_TYPE->gridModel();
    m->beginUpdate();
    m->clearRecords();
    QList<ImageCombo::Item> items;
    const int n = cxGroupBox17->Tag;
    ImageCombo *names = gCodeCombos().CCB_O8;
    auto typeName = [names](const QString &code) { return names ? names->descriptionOf(code) : QString(); };
    if (n >= 0 && n < gStList.size()) {
        const TST_LIST &store = gStList.at(n);
        items.append({store.DVRY_TYPE_CD, QStringLiteral("선택안함(내그룹만)")});
        int r = m->appendRecord();
        m->setValue(r, 1, QString(store.DVRY_TYPE_CD));
        m->setValue(r, 0, QStringLiteral("(내그룹)") + typeName(store.DVRY_TYPE_CD));
        m->setValue(r, 5, func_PhoneMask(store.DVRY_BR_TEL, 0));
        const QString now = nowHhnn();
        for (const TDVRY_LIST &out : store.DVRY_OUT_LIST) {
            items.append({out.DVRY_TYPE_CD, out.DT_NAME});
            r = m->appendRecord();
            m->setValue(r, 1, QString(out.DVRY_TYPE_CD));
            m->setValue(r, 0, typeName(out.DVRY_TYPE_CD));
            m->setValue(r, 5, func_PhoneMask(out.BR_TEL, 0));
            if (TDVRY_GRP_INFO *g = groupRecord(out.DVRY_TYPE_CD)) {
                const QString from = QString(g->MNG_STIME).trimmed();
                const QString to = QString(g->MNG_ETIME).trimmed();
                g->MNG_YN = QString(g->BMNG_TIME) != QLatin1String("Y") || from.isEmpty() || to.isEmpty() ||
                            func_TimeInRange(now, from, to);
            }
        }
    }
    m->endUpdate();
    {
        const QSignalBlocker block(CCB_O8); // the fee is asked once the form is ready
        CCB_O8->setItems(items);
        if (m->recordCount() > 0) {
            CCB_O8->setCurrentIndex(0);
            CTE_DVRY_TYPE_NAME->setText(m->value(0, 0).toString());
        }
    }
    proc_Refresh_Dvry_Type();
}

void TFRM_ACCEPT::proc_Refresh_Dvry_Type()
{
    GridModel *m = CTV_DVRY_TYPE->gridModel();
    const QString now = nowHhnn();
    m->beginUpdate();
    for (int r = 0; r < m->recordCount(); ++r) {
        const TDVRY_GRP_INFO *g = groupRecord(m->value(r, 1).toString());
        m->setValue(r, 2, g ? QString(g->STATUS_TYPE) : QString());
        const int delay = g ? g->DELAY_TIME : 0;
        m->setValue(r, 3, delay < 1 ? QStringLiteral("원활") : QString::number(delay) + QStringLiteral("분지연"));
        const bool surcharged = g && QString(g->EX_YN) == QLatin1String("Y") &&
                                func_TimeInRange(now, QString(g->EX_S_TIME).trimmed(), QString(g->EX_E_TIME).trimmed());
        m->setValue(r, 4, surcharged ? QStringLiteral("할증\r\n") + QString(g->EX_CHARGE) + QStringLiteral("원")
                                     : QStringLiteral("미할증"));
    }
    m->endUpdate();
    proc_FilterLike(CTV_DVRY_TYPE, 0, CTE_DVRY_NAME->text());
}

void TFRM_ACCEPT::proc_Set_Ord_Kind()
{
    QLineEdit *kept[] = {CTE_ADDR_NAME, CTE_ADDR_NAME_OLD, CTE_ADDR_NAME_NEW, CTE_CU_MAP_X, CTE_CU_MAP_Y};
    const bool delivery = CRB_ORD->isChecked();
    // The delivery group stays choosable for a takeout: the order still belongs to one.
    if (delivery)
        CCB_O8->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{CSE_DEL_FEE, CCE_BASE_FEE, CCB_DEL_CNT})
        w->setEnabled(delivery);
    CSE_DEL_FEE->setVisible(delivery);
    CCB_DEL_CNT->setVisible(delivery);
    CCE_BASE_FEE->setVisible(delivery);
    CCB_TAKEOUT_TIME->setVisible(!delivery);
    CCB_READ_TIME->setVisible(!delivery);
    CLB_READY_CTH->setVisible(delivery);
    CGB_READH_CTH->setVisible(delivery);
    if (delivery) {
        setLabelFontSize(cxLabel5, 11);
        cxLabel5->setText(QStringLiteral("건당\r\n관리비"));
        setLabelLook(cxLabel4, 16117481, 12);
        cxLabel4->setText(func_EditionValue(kFeeWordTable));
        // Back from takeout: the address the takeout put aside returns.
        if (!m_keptAddress.isEmpty()) {
            for (int i = 0; i < 5; ++i)
                kept[i]->setText(m_keptAddress.value(i));
            CM_ADDR_DETAIL->setPlainText(m_keptAddress.value(5));
            CTE_DIS->setText(QString::number(func_IntOr(m_keptAddress.value(6), 0)));
            CTE_ADDR1->setText(m_keptAddress.value(7));
            CTE_ADDR1->setToolTip(m_keptAddress.value(8));
            m_keptAddress.clear();
        }
        proc_Delivery_Charge();
        return;
    }
    {
        const QSignalBlocker block(CCB_DEL_CNT);
        CCB_DEL_CNT->setCurrentText(QStringLiteral("1"));
    }
    CSE_DEL_FEE->setValue(0);
    CCE_BASE_FEE->setText(QStringLiteral("0"));
    setLabelFontSize(cxLabel4, 11);
    cxLabel4->setText(QStringLiteral("테이크아웃\r\n예정시간"));
    setLabelLook(cxLabel5, 16117481, 11);
    cxLabel5->setText(QStringLiteral("주방\r\n발주시간"));
    if (m_keptAddress.isEmpty()) {
        for (QLineEdit *e : kept)
            m_keptAddress << e->text();
        m_keptAddress << CM_ADDR_DETAIL->toPlainText() << CTE_DIS->text() << CTE_ADDR1->text() << CTE_ADDR1->toolTip();
    }
    for (QLineEdit *e : kept)
        e->clear();
    CM_ADDR_DETAIL->clear();
    CTE_ADDR1->clear();
    CTE_ADDR1->setToolTip(QString());
    CTE_DIS->setText(QStringLiteral("0"));
    CLB_DIS->setText(QStringLiteral("0.000km"));
    GS_DELIVERY_CHARGE.clear();
    pnl_Cu_Old_Addr->hide();
}

QList<TOrdPathItem> func_OrdPathItems(bool NewOrder, const QString &OrdPathCd)
{
    // The path value this edition never offers on a new order.
    static const QString kExcludedPathValue = QStringLiteral("3");
    auto byHandOnly = [](const QString &value2) { return value2.mid(3, 1) != QLatin1String("1"); };
    bool onlyOwn = false;
    if (!NewOrder)
        onlyOwn = !byHandOnly(func_GetComCodeName(QStringLiteral("O3"), OrdPathCd, 2));
    QList<TOrdPathItem> items;
    for (const TCOM_CODE_LIST &code : std::as_const(gComCodeList)) {
        if (QString(code.SY_CODE) != QLatin1String("O3"))
            continue;
        const QString dtCode = code.DT_CODE;
        if (NewOrder) {
            if (!byHandOnly(code.DT_VALUE2) || code.DT_VALUE == kExcludedPathValue)
                continue;
        } else if (onlyOwn ? dtCode != OrdPathCd : !byHandOnly(code.DT_VALUE2)) {
            continue;
        }
        items.append({dtCode, code.DT_NAME, func_IntOr(code.DT_VALUE2.left(2), 11)});
    }
    return items;
}

void TFRM_ACCEPT::proc_Set_Ord_Path(const QString &sOrdPathCd)
{
    const QList<TOrdPathItem> paths = func_OrdPathItems(GI_GUBUN == 0, sOrdPathCd);
    QList<ImageCombo::Item> items;
    for (const TOrdPathItem &item : paths)
        items.append({item.value, item.name});
    CCB_O3->setItems(items);
    CCB_O3->setCurrentIndex(-1); // the store (or the order) chooses the path
    // Each item's number rides along as its tag.
    for (int i = 0; i < paths.size(); ++i)
        CCB_O3->setItemData(i, paths.at(i).tag, kOrdPathTagRole);
}

void TFRM_ACCEPT::proc_ppm_Click(QAction *Sender)
{
    if (!Sender || (FICANCEL_TYPE != 1 && FICANCEL_TYPE != 2))
        return;
    FI_CANCEL_REASON = func_MenuItemTag(Sender);
}

void TFRM_ACCEPT::proc_Close_Tab()
{
    ApplicationEvents1_Tag = 0;
    ::proc_Close_Tab(this, Tag, GI_ORD);
}

bool TFRM_ACCEPT::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched != nullptr &&
        (watched == cxLabel10 || watched == cxLabel10->parent()))
        placeUsedAddrPanel();
    if (watched == CLB_DIS && event->type() == QEvent::MouseButtonRelease && CTV_CU_ADDR->recordCount() > 0) {
        pnl_Cu_Old_Addr->show();
        pnl_Cu_Old_Addr->raise();
        placeUsedAddrPanel();
    }
    if (watched == CGB_GOODS && event->type() == QEvent::Enter)
        ApplicationEvents1_Tag = 1;
    // Pointing at a consonant button ends the wheel's redirection to a grid.
    if (event->type() == QEvent::Enter && consonantButtons.contains(qobject_cast<QPushButton *>(watched)))
        ApplicationEvents1_Tag = 0;
    return QWidget::eventFilter(watched, event);
}

void TFRM_ACCEPT::placeUsedAddrPanel()
{
    if (pnl_Cu_Old_Addr && pnl_Cu_Old_Addr->isVisible())
        pnl_Cu_Old_Addr->move(cxLabel10->mapTo(cxTabSheet2, QPoint(0, 0)));
}

void TFRM_ACCEPT::closeEvent(QCloseEvent *event)
{
    proc_Close_Tab();
    event->accept();
}

// ---- goods and amounts --------------------------------------------------------------

namespace {

// Enter/exit of the amount edits: a 0 is cleared on entering so the amount
// can be typed over; leaving recomputes (an empty text reads 0).
class AmountFocus : public QObject
{
public:
    AmountFocus(TFRM_ACCEPT *form, MoneyEdit *edit, bool openPicker)
        : QObject(edit), m_form(form), m_edit(edit), m_openPicker(openPicker)
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            if (!m_edit->isReadOnly() && m_edit->value() == 0)
                m_edit->clear();
            if (m_openPicker)
                m_form->proc_Open_Menu_Pop();
        } else if (event->type() == QEvent::FocusOut && !m_edit->isReadOnly()) {
            if (m_edit->text().trimmed().isEmpty())
                m_edit->setValue(0);
            m_form->proc_Charge();
        }
        return false;
    }

private:
    TFRM_ACCEPT *m_form;
    MoneyEdit *m_edit;
    bool m_openPicker;
};

// "-" and "+" typed on a grid act as its "-" and "+" cells of the focused row.
class PlusMinusKeys : public QObject
{
public:
    PlusMinusKeys(QWidget *grid, std::function<void(bool plus)> act) : QObject(grid), m_act(std::move(act))
    {
        grid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Minus && key != Qt::Key_Plus)
            return false;
        m_act(key == Qt::Key_Plus);
        return true;
    }

private:
    std::function<void(bool)> m_act;
};

// An option grid: display text, number, view order and name.
GridView *optionGrid(QWidget *parent, const QString &name, const QString &title)
{
    auto *grid = new GridView(parent);
    grid->setObjectName(name);
    proc_SetAccessName(grid, title.trimmed());
    grid->addColumn(QStringLiteral("NAME_TEXT"), title);
    grid->addColumn(QStringLiteral("OP_NO"));
    grid->addColumn(QStringLiteral("VIEW_ORDER"));
    grid->addColumn(QStringLiteral("OP_NAME"));
    for (const char *hidden : {"OP_NO", "VIEW_ORDER", "OP_NAME"})
        grid->setColumnVisible(QString::fromLatin1(hidden), false);
    return grid;
}

// The entries in use of an option list, by view order.
QList<TGOOD_OP> entriesInUse(const QList<TGOOD_OP> &list)
{
    QList<TGOOD_OP> out;
    for (const TGOOD_OP &op : list)
        if (op.DATA_STATUS == "1")
            out.append(op);
    std::stable_sort(out.begin(), out.end(), [](const TGOOD_OP &a, const TGOOD_OP &b) {
        return func_IntOr(a.VIEW_ORDER, 0) < func_IntOr(b.VIEW_ORDER, 0);
    });
    return out;
}

QString optionDisplay(const TGOOD_OP &op)
{
    return op.OPTION_NAME + QLatin1Char(':') + op.OPTION_PRICE + QStringLiteral("원");
}

// The menu-board frame's width by the main window's.
int boardFrameWidth(const QWidget *form)
{
    const QWidget *main = FRM_MAIN ? static_cast<const QWidget *>(FRM_MAIN) : form->window();
    return main->width() > 1099 ? 180 : 140;
}

constexpr int kBoardFrameHeight = 84;

} // namespace

void TFRM_ACCEPT::buildGoodsArea()
{
    auto *boardLayout = new QVBoxLayout(cxGroupBox17);
    pnlAlarmPopup = new QLabel(QStringLiteral("팝업메뉴를 사용중입니다."), cxGroupBox17);
    pnlAlarmPopup->setObjectName(QStringLiteral("pnlAlarmPopup"));
    pnlAlarmPopup->hide();
    boardLayout->addWidget(pnlAlarmPopup);
    cxScrollBox1 = new QScrollArea(cxGroupBox17);
    cxScrollBox1->setObjectName(QStringLiteral("cxScrollBox1"));
    cxScrollBox1->setWidgetResizable(false);
    cxScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CGB_GOODS = new QWidget;
    CGB_GOODS->setObjectName(QStringLiteral("CGB_GOODS"));
    cxScrollBox1->setWidget(CGB_GOODS);
    boardLayout->addWidget(cxScrollBox1, 1);

    // The option panel.
    PNL_OPTION = new QFrame(cxGroupBox17);
    PNL_OPTION->setObjectName(QStringLiteral("PNL_OPTION"));
    boardLayout->addWidget(PNL_OPTION, 1);
    auto *panelLayout = new QVBoxLayout(PNL_OPTION);
    cxGroupBox21 = new QGroupBox(PNL_OPTION);
    cxGroupBox21->setObjectName(QStringLiteral("cxGroupBox21"));
    panelLayout->addWidget(cxGroupBox21, 1);
    auto *optionLayout = new QGridLayout(cxGroupBox21);
    for (int k = 0; k < 4; ++k) {
        CTV_OP[k] = optionGrid(cxGroupBox21, QStringLiteral("CTV_OP%1").arg(k + 1), QStringLiteral(" 옵션%1").arg(k + 1));
        pnlOpNoGoods[k] = new QLabel(QStringLiteral(" 옵션%1의 상품이 없습니다.").arg(k + 1), cxGroupBox21);
        pnlOpNoGoods[k]->setObjectName(QStringLiteral("pnlOp%1NoGoods").arg(k + 1));
        optionLayout->addWidget(CTV_OP[k], 0, k);
        optionLayout->addWidget(pnlOpNoGoods[k], 1, k);
        connect(CTV_OP[k], &QAbstractItemView::clicked, this, &TFRM_ACCEPT::proc_Option_Text);
        connect(CTV_OP[k], &QAbstractItemView::activated, this, &TFRM_ACCEPT::proc_Option_Text);
    }
    CTV_ADD_GOODS = new GridView(cxGroupBox21);
    CTV_ADD_GOODS->setObjectName(QStringLiteral("CTV_ADD_GOODS"));
    proc_SetAccessName(CTV_ADD_GOODS, QStringLiteral("추가상품"));
    CTV_ADD_GOODS->addColumn(QStringLiteral("MINUS"), QStringLiteral("-"));
    CTV_ADD_GOODS->addColumn(QStringLiteral("NAME_TEXT"), QStringLiteral("추가상품"));
    CTV_ADD_GOODS->addColumn(QStringLiteral("OP_NO"));
    CTV_ADD_GOODS->addColumn(QStringLiteral("VIEW_ORDER"));
    CTV_ADD_GOODS->addColumn(QStringLiteral("PLUS"), QStringLiteral("+"));
    CTV_ADD_GOODS->setColumnVisible(QStringLiteral("OP_NO"), false);
    CTV_ADD_GOODS->setColumnVisible(QStringLiteral("VIEW_ORDER"), false);
    optionLayout->addWidget(CTV_ADD_GOODS, 2, 0, 1, 4);
    connect(CTV_ADD_GOODS, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        proc_Add_Goods_Click(CTV_ADD_GOODS->rowRecord(index.row()), index.column());
    });
    // The "-" and "+" cells from the keyboard: the keys on the focused row.
    new PlusMinusKeys(CTV_ADD_GOODS, [this](bool plus) {
        proc_Add_Goods_Click(CTV_ADD_GOODS->focusedRecord(), plus ? 4 : 0);
    });
    auto *choiceRow = new QHBoxLayout;
    CTE_GOOD_NAME = new QLineEdit(cxGroupBox21);
    CTE_GOOD_NAME->setObjectName(QStringLiteral("CTE_GOOD_NAME"));
    CTE_GOOD_NAME->setReadOnly(true);
    proc_SetAccessName(CTE_GOOD_NAME, QStringLiteral("선택한 상품"));
    cxButton22 = new QPushButton(QStringLiteral("-"), cxGroupBox21);
    cxButton22->setObjectName(QStringLiteral("cxButton22"));
    cxButton22->setProperty("Tag", 1);
    proc_SetAccessName(cxButton22, QStringLiteral("선택한 상품 빼기"));
    cxButton21 = new QPushButton(QStringLiteral("+"), cxGroupBox21);
    cxButton21->setObjectName(QStringLiteral("cxButton21"));
    cxButton21->setProperty("Tag", 0);
    proc_SetAccessName(cxButton21, QStringLiteral("선택한 상품 더하기"));
    cxButton18 = new QPushButton(QStringLiteral("닫기"), cxGroupBox21);
    cxButton18->setObjectName(QStringLiteral("cxButton18"));
    choiceRow->addWidget(CTE_GOOD_NAME, 1);
    choiceRow->addWidget(cxButton22);
    choiceRow->addWidget(cxButton21);
    choiceRow->addWidget(cxButton18);
    optionLayout->addLayout(choiceRow, 3, 0, 1, 4);
    connect(cxButton22, &QPushButton::clicked, this, [this] { proc_Option_Button(1); });
    connect(cxButton21, &QPushButton::clicked, this, [this] { proc_Option_Button(0); });
    connect(cxButton18, &QPushButton::clicked, PNL_OPTION, &QWidget::hide);
    PNL_OPTION->hide();

    // The goods tree and the amounts.
    connect(CTL_GOODS, &GoodsTree::minusClicked, this, &TFRM_ACCEPT::proc_Goods_Minus);
    connect(CTL_GOODS, &GoodsTree::plusClicked, this, &TFRM_ACCEPT::proc_Goods_Plus);
    connect(CTL_GOODS, &GoodsTree::amountDoubleClicked, this, &TFRM_ACCEPT::proc_Goods_Minus);
    connect(CTL_GOODS, &QAbstractItemView::clicked, this, &TFRM_ACCEPT::proc_Open_Menu_Pop);
    connect(CTL_GOODS->goodsModel(), &GoodsTreeModel::edited, this, &TFRM_ACCEPT::proc_Charge);
    new AmountFocus(this, CCR_GOODS_AMT, true);
    new AmountFocus(this, CCR_DOWN_AMT, false);
    new AmountFocus(this, CCR_SRV_AMT, false);
    new AmountFocus(this, CCR_PRE_AMT, false);
    connect(CCR_PRE_AMT, &QLineEdit::returnPressed, this, &TFRM_ACCEPT::proc_Charge);
    // Pointing at the board's empty area sends the wheel to the board.
    CGB_GOODS->installEventFilter(this);
    connect(CCR_GOODS_AMT, &QLineEdit::returnPressed, this, &TFRM_ACCEPT::proc_Charge);
    connect(CCR_DOWN_AMT, &QLineEdit::returnPressed, this, [this] {
        proc_Charge();
        CCR_SRV_AMT->setFocus();
    });
    connect(CCR_SRV_AMT, &QLineEdit::returnPressed, this, [this] {
        proc_Charge();
        CCR_PRE_AMT->setFocus();
    });

    // The menu board's filters.
    auto boardFromFirstGroup = [this] {
        CTV_GOODS_GRP->setFocusedRecord(0);
        CBT_ST_ALL->click();
        proc_Set_Menu_Board();
    };
    connect(CTE_GOODS_NAME, &QLineEdit::returnPressed, this, boardFromFirstGroup);
    connect(cxButton2, &QPushButton::clicked, this, boardFromFirstGroup);
    connect(CTV_GOODS_GRP, &QAbstractItemView::clicked, this, [this] {
        ApplicationEvents1_Tag = 0;
        // The consonant filter goes back to all; the clicked group stays.
        cxGroupBox18->Tag = CBT_ST_ALL->property("Tag").toInt();
        cxGroupBox18_Hint = CBT_ST_ALL->text();
        proc_Set_Menu_Board();
    });
    connect(CTV_CUST_GOODS, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        proc_Cust_Goods_Click(CTV_CUST_GOODS->rowRecord(index.row()), index.column());
    });
    // Showing the menu page builds the board (or opens the picker instead).
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index != kMenuPage)
            return;
        if (QString(gUserSet.MenuPopup) == QLatin1String("Y"))
            proc_Open_Menu_Pop();
        else
            proc_Set_Menu_Board();
    });
}

void TFRM_ACCEPT::proc_Add_Goods(int iType, const QString &G, const QString &O1, const QString &O2,
                                 const QString &O3, const QString &O4, const QString &A)
{
    const int n = cxGroupBox17->Tag;
    if (G.isEmpty() || n < 0 || n >= gStList.size())
        return;
    const TST_LIST &store = gStList.at(n);
    const qsizetype p = store.SL_GOODS_NO.indexOf(G);
    if (p < 0 || p >= store.GOODS_LIST.size())
        return;
    const TGOODS_LIST item = store.GOODS_LIST.at(p);
    if (iType == 0) {
        const QString refusal = func_AddGoodsRefusal(item, store.SHOP_TYPE, CTE_APP_AUTH_DT->text());
        if (!refusal.isEmpty()) {
            func_ShowMsg(refusal, QStringLiteral("I"));
            return;
        }
    }
    GoodsTreeModel *tree = CTL_GOODS->goodsModel();
    if (!func_ApplyGoods(*tree, item, func_GoodsPriceCurr4(item, CRB_ORD->isChecked()), iType, {O1, O2, O3, O4}, A))
        return;
    if (tree->lineCount() == 0)
        CCR_GOODS_AMT->setValue(0);
    CTL_GOODS->expandAll();
    proc_Charge();
}

void TFRM_ACCEPT::proc_Goods_Minus(GoodsTreeModel::Ref ref)
{
    GoodsTreeModel *tree = CTL_GOODS->goodsModel();
    if (!ref.isValid())
        return;
    func_GoodsMinus(*tree, ref);
    if (tree->lineCount() == 0)
        CCR_GOODS_AMT->setValue(0);
    proc_Charge();
}

void TFRM_ACCEPT::proc_Goods_Plus(GoodsTreeModel::Ref ref)
{
    if (!ref.isValid())
        return;
    func_GoodsPlus(*CTL_GOODS->goodsModel(), ref);
    proc_Charge();
}

void TFRM_ACCEPT::proc_Charge()
{
    GoodsTreeModel *tree = CTL_GOODS->goodsModel();
    TOrderAmounts typed;
    typed.goods = CCR_GOODS_AMT->value();
    typed.down = CCR_DOWN_AMT->value();
    typed.service = CCR_SRV_AMT->value();
    typed.prepaid = CCR_PRE_AMT->value();
    typed.receive = CCR_AMOUNT->value();
    const TOrderAmounts out = func_ChargeAmounts(*tree, typed, GI_GUBUN == 1, cxButton27->isChecked());
    CCR_GOODS_AMT->setValue(out.goods);
    CCR_AMOUNT->setValue(out.receive);
    // The goods amount is typed only while no goods are listed.
    CCR_GOODS_AMT->setReadOnly(tree->lineCount() > 0);
    if (GI_GUBUN == 1)
        GB_GOODS = true;
}

void TFRM_ACCEPT::proc_Set_Menu_Board()
{
    if (QString(gUserSet.MenuPopup) == QLatin1String("Y")) {
        for (TFRM_GOODS *f : std::as_const(GSL_GOODS))
            f->hide();
        return;
    }
    TBoardFilter filter;
    filter.storeCode = CTE_ST_NO->text();
    filter.name = CTE_GOODS_NAME->text().trimmed();
    filter.chargeIndex = CCB_CHARGE->currentIndex();
    filter.consonantTag = cxGroupBox18->Tag;
    if (CTV_GOODS_GRP->recordCount() > 0) {
        if (CTV_GOODS_GRP->focusedRecord() < 0)
            CTV_GOODS_GRP->setFocusedRecord(0);
        filter.groupNo = CTV_GOODS_GRP->gridModel()->value(CTV_GOODS_GRP->focusedRecord(), 1).toString();
    }
    if (FSELECT_BUILT && !FSELECT_ST_CLOSE && filter == FSELECT_BOARD)
        return;
    FSELECT_ST_CLOSE = false;
    ++boardBuilds;

    const int n = cxGroupBox17->Tag;
    QList<TBoardGoods> goods;
    bool food = true;
    if (n >= 0 && n < gStList.size() && gStList.at(n).ST_CODE == filter.storeCode) {
        QList<qint64> values;
        for (int i = 0; i < CCB_CHARGE->itemCount(); ++i)
            values << func_MoneyOr0(CCB_CHARGE->itemValue(i));
        const TST_LIST &store = gStList.at(n);
        food = store.SHOP_TYPE == "1";
        goods = func_BoardGoods(store, filter, func_PriceBand(values, filter.chargeIndex),
                                func_ConsonantRange(filter.consonantTag, cxGroupBox18_Hint), CRB_ORD->isChecked());
    }

    for (TFRM_GOODS *f : std::as_const(GSL_GOODS))
        f->hide();
    const int width = boardFrameWidth(this);
    const int boardWidth = qMax(cxScrollBox1->viewport()->width(), width + 4);
    const bool wide = width == 180;
    int x = 2;
    int y = 2;
    int bottom = 0;
    for (int d = 0; d < goods.size(); ++d) {
        const TGOODS_LIST &item = goods.at(d).item;
        if (d >= GSL_GOODS.size()) {
            auto *frame = new TFRM_GOODS(CGB_GOODS);
            for (QPushButton *b : {frame->SB_NAME, frame->CLB_CHARGE, frame->SB_PLUS, frame->SB_MINUS})
                connect(b, &QPushButton::clicked, this, [this, b] { proc_SPF_Click(b); });
            connect(frame->CBT_USE, &QPushButton::clicked, this, [this, frame] { proc_GUSE_Click(frame->CBT_USE); });
            connect(frame, &TFRM_GOODS::pointed, this, [this] { ApplicationEvents1_Tag = 1; });
            GSL_GOODS.append(frame);
        }
        TFRM_GOODS *frame = GSL_GOODS.at(d);
        frame->setGeometry(x, y, width, kBoardFrameHeight);
        bottom = y + kBoardFrameHeight;
        if (boardWidth - width < width + x + 2) {
            x = 2;
            y += kBoardFrameHeight + 2;
        } else {
            x += width + 2;
        }
        frame->CLB_ADULT->hide();
        frame->CBT_USE->hide();
        frame->setTags(d);
        const QString name = item.GOODS_NAME;
        frame->SB_NAME->setText(name);
        frame->SB_NAME->setToolTip(name);
        const qsizetype chars = name.trimmed().size();
        QFont font = frame->SB_NAME->font();
        font.setPointSize(chars < 6 ? (wide ? 13 : 12) : chars <= 8 ? 10 : 8);
        frame->SB_NAME->setFont(font);
        const qint64 price = func_Curr4RoundHalfEven(func_GoodsPriceCurr4(item, CRB_ORD->isChecked()));
        frame->SB_PLUS->setProperty("Hint", QString(item.ST_GOODS_NO));
        frame->CLB_CHARGE->setText(func_FormatMoney(price, QStringLiteral("#,##0")) + QStringLiteral("원"));
        frame->CLB_CHARGE->setProperty("Hint", QString::number(price));
        proc_SetAccessName(frame->SB_NAME, name);
        proc_SetAccessName(frame->CLB_CHARGE, name + QLatin1Char(' ') + frame->CLB_CHARGE->text());
        proc_SetAccessName(frame->SB_PLUS, name + QStringLiteral(" 더하기"));
        proc_SetAccessName(frame->SB_MINUS, name + QStringLiteral(" 빼기"));
        frame->SB_PLUS->setVisible(goods.at(d).plain);
        frame->SB_MINUS->setVisible(goods.at(d).plain);
        if (!food) {
            frame->CLB_ADULT->setVisible(item.ADULT_YN == "Y");
            const bool onSale = item.ORD_STATUS == "1";
            frame->CBT_USE->setText(onSale ? QStringLiteral("판매") : QStringLiteral("품절"));
            frame->CBT_USE->setProperty("skin", onSale ? QStringLiteral("NEP_ACP_BTN1") : QStringLiteral("NEP_ACP_BTN3"));
            proc_SetAccessName(frame->CBT_USE, name + QLatin1Char(' ') + frame->CBT_USE->text());
            frame->CBT_USE->show();
        }
        frame->show();
    }
    const int height = goods.isEmpty() ? 0 : qMax(bottom + 2, cxScrollBox1->viewport()->height());
    CGB_GOODS->resize(boardWidth, height);
    CGB_GOODS->show();
    PNL_OPTION->hide();
    FSELECT_BOARD = filter;
    FSELECT_BUILT = true;
}

void TFRM_ACCEPT::proc_SPF_Click(QObject *Sender)
{
    const int t = TFRM_GOODS::tagOf(Sender);
    const int d = t / 10;
    const int k = t % 10;
    if (t < 0 || d >= GSL_GOODS.size())
        return;
    TFRM_GOODS *frame = GSL_GOODS.at(d);
    const QString goodsNo = frame->goodsNo();
    if (k == 0) {
        if (!frame->SB_PLUS->isHidden()) {
            proc_Add_Goods(0, goodsNo);
        } else {
            proc_Load_Option(goodsNo);
            PNL_OPTION->show();
            PNL_OPTION->raise();
        }
    } else if (k == 1) {
        proc_Add_Goods(0, goodsNo);
    } else if (k >= 2 && k <= 4) {
        proc_Add_Goods(1, goodsNo);
    }
}

void TFRM_ACCEPT::proc_GUSE_Click(QPushButton *Sender)
{
    static const QString kReq = QStringLiteral("CS05_15_V01");
    const bool soldOut = Sender->text() == QStringLiteral("품절");
    const QString s = soldOut ? QStringLiteral("1") : QStringLiteral("2");
    const QString word = soldOut ? QStringLiteral("판매") : QStringLiteral("품절");
    if (func_ShowMsg(QLatin1Char('[') + word + QStringLiteral("]상태로 변경하시겠습니까?"), QStringLiteral("Q")) != 1)
        return;
    const int d = TFRM_GOODS::tagOf(Sender) / 10;
    if (d < 0 || d >= GSL_GOODS.size())
        return;
    const QString goodsNo = GSL_GOODS.at(d)->goodsNo();
    try {
        const QString reply = func_IntakeRequest(kReq, func_JoinVal({CTE_ST_NO->text(), goodsNo, s}));
        if (reply.isEmpty())
            return;
        const TServerReply r = func_ParseReply(reply);
        if (r.outCode() != QLatin1String("1")) {
            func_ShowMsg(gLanText[0] + QLatin1Char('\n') + r.outMsg(), QStringLiteral("I"));
            return;
        }
        func_ShowMsg(QStringLiteral("상태를 변경했습니다"), QStringLiteral("I"));
        Sender->setText(s == QLatin1String("1") ? QStringLiteral("판매") : QStringLiteral("품절"));
        Sender->setProperty("skin", s == QLatin1String("1") ? QStringLiteral("NEP_ACP_BTN1") : QStringLiteral("NEP_ACP_BTN3"));
        proc_Mod_Goods_Status(goodsNo, s);
    } catch (const std::exception &e) {
        proc_WriteLog(kReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
}

void TFRM_ACCEPT::proc_Mod_Goods_Status(const QString &G, const QString &S)
{
    const int n = cxGroupBox17->Tag;
    if (n < 0 || n >= gStList.size())
        return;
    func_SetGoodsStatus(gStList[n], G, S);
}

void TFRM_ACCEPT::proc_Open_Menu_Pop()
{
    if (QString(gUserSet.MenuPopup) != QLatin1String("Y") || QString(gUserSet.VKeyboard) != QLatin1String("Y"))
        return;
    if (pnlAlarmPopup->isHidden())
        pnlAlarmPopup->show();
}

void TFRM_ACCEPT::proc_Load_Option(const QString &G)
{
    const int n = cxGroupBox17->Tag;
    if (n < 0 || n >= gStList.size())
        return;
    const TST_LIST &store = gStList.at(n);
    const qsizetype p = store.SL_GOODS_NO.indexOf(G);
    if (p < 0 || p >= store.GOODS_LIST.size())
        return;
    const TGOODS_LIST &item = store.GOODS_LIST.at(p);
    const qint64 price = func_Curr4RoundHalfEven(func_GoodsPriceCurr4(item, CRB_ORD->isChecked()));
    cxGroupBox21->setTitle(item.GOODS_NAME + QLatin1Char('(') + QString::number(price) + QStringLiteral("원) 옵션"));
    cxGroupBox21_Hint = G;
    CTE_GOOD_NAME->setText(item.GOODS_NAME);
    CTE_GOOD_NAME_Hint = item.GOODS_NAME;
    const QList<TGOOD_OP> *lists[4] = {&item.OP1, &item.OP2, &item.OP3, &item.OP4};
    bool anyOption = false;
    for (int k = 0; k < 4; ++k) {
        GridModel *m = CTV_OP[k]->gridModel();
        m->beginUpdate();
        m->clearRecords();
        for (const TGOOD_OP &op : entriesInUse(*lists[k])) {
            const int r = m->appendRecord();
            m->setValue(r, 0, optionDisplay(op));
            m->setValue(r, 1, QString(op.ST_GOODS_OP_NO));
            m->setValue(r, 2, func_IntOr(op.VIEW_ORDER, 0));
            m->setValue(r, 3, op.OPTION_NAME);
        }
        m->endUpdate();
        CTV_OP[k]->setCurrentIndex(QModelIndex());
        pnlOpNoGoods[k]->setVisible(m->recordCount() == 0);
        anyOption = anyOption || m->recordCount() > 0;
    }
    // With options, "-" and "+" wait for the first choice.
    cxButton22->setEnabled(!anyOption);
    cxButton21->setEnabled(!anyOption);
    GridModel *adds = CTV_ADD_GOODS->gridModel();
    adds->beginUpdate();
    adds->clearRecords();
    for (const TGOOD_OP &op : entriesInUse(item.ADD)) {
        const int r = adds->appendRecord();
        adds->setValue(r, 0, QStringLiteral("-"));
        adds->setValue(r, 1, optionDisplay(op));
        adds->setValue(r, 2, QString(op.ST_GOODS_OP_NO));
        adds->setValue(r, 3, func_IntOr(op.VIEW_ORDER, 0));
        adds->setValue(r, 4, QStringLiteral("+"));
    }
    adds->endUpdate();
    CTV_ADD_GOODS->setCurrentIndex(QModelIndex());
}

void TFRM_ACCEPT::proc_Option_Text()
{
    cxButton22->setEnabled(false);
    cxButton21->setEnabled(false);
    QStringList names;
    for (GridView *grid : CTV_OP) {
        const int r = grid->focusedRecord();
        if (r >= 0)
            names << grid->gridModel()->value(r, 3).toString();
    }
    QString text = names.join(QLatin1Char(','));
    if (!text.isEmpty())
        text = QLatin1Char('(') + text + QLatin1Char(')');
    CTE_GOOD_NAME->setText(CTE_GOOD_NAME_Hint + text);
    cxButton22->setEnabled(true);
    cxButton21->setEnabled(true);
}

namespace {

// The chosen option numbers of the four grids; false (with Missing the first
// grid) when a grid has rows but none is chosen.
bool chosenOptions(GridView *const grids[4], QStringList &Options, int &Missing)
{
    Options.clear();
    for (int k = 0; k < 4; ++k) {
        const int r = grids[k]->focusedRecord();
        if (r < 0 && grids[k]->recordCount() > 0) {
            Missing = k + 1;
            return false;
        }
        Options << (r >= 0 ? grids[k]->gridModel()->value(r, 1).toString() : QString());
    }
    return true;
}

} // namespace

void TFRM_ACCEPT::proc_Option_Button(int iType)
{
    QStringList options;
    int missing = 0;
    if (!chosenOptions(CTV_OP, options, missing)) {
        func_ShowMsg(QStringLiteral("옵션%1이 선택되지 않았습니다.").arg(missing), QStringLiteral("I"));
        return;
    }
    proc_Add_Goods(iType, cxGroupBox21_Hint, options.at(0), options.at(1), options.at(2), options.at(3));
}

void TFRM_ACCEPT::proc_Add_Goods_Click(int record, int column)
{
    const bool minus = column == 0;
    if ((!minus && column != 4) || record < 0)
        return;
    QStringList options;
    int missing = 0;
    if (!chosenOptions(CTV_OP, options, missing))
        return;
    const QString goodsNo = cxGroupBox21_Hint;
    if (CTL_GOODS->goodsModel()->findLine(func_GoodsLineKey(goodsNo, options)) < 0)
        proc_Add_Goods(0, goodsNo, options.at(0), options.at(1), options.at(2), options.at(3));
    proc_Add_Goods(minus ? 1 : 0, goodsNo, options.at(0), options.at(1), options.at(2), options.at(3),
                   CTV_ADD_GOODS->gridModel()->value(record, 2).toString());
}

void TFRM_ACCEPT::proc_Cust_Goods_Click(int record, int column)
{
    if (record < 0 || column != CTV_CUST_GOODS->columnIndex(QStringLiteral("C3")))
        return;
    const GridModel *m = CTV_CUST_GOODS->gridModel();
    // Past goods carry "0" for an option not chosen; the board leaves it empty.
    auto option = [m, record](const QString &column) {
        const QString code = m->value(record, column).toString().trimmed();
        return func_IntOr(code, 0) > 0 ? code : QString();
    };
    proc_Add_Goods(0, m->value(record, QStringLiteral("C0")).toString(), option(QStringLiteral("C1")),
                   option(QStringLiteral("C2")), option(QStringLiteral("CCG_GOODSOP3_CD")),
                   option(QStringLiteral("CCG_GOODSOP4_CD")));
}

// ---- checking and saving a new order --------------------------------------------------

TOrderForm TFRM_ACCEPT::func_Order_Form() const
{
    TOrderForm f;
    f.storeCode = CTE_ST_NO->text();
    f.userId = gUserInfo.ID;
    f.userType = gUserInfo.USER_TYPE_CD;
    const int n = cxGroupBox17->Tag;
    const TST_LIST *store = n >= 0 && n < gStList.size() ? &gStList.at(n) : nullptr;
    f.shopType = store ? store->SHOP_TYPE.str() : QStringLiteral("1");
    f.appName = store ? store->ST_APP_NAME : QString();
    f.storeDvryType = store ? store->DVRY_TYPE_CD.str() : QString();
    f.delivery = CRB_ORD->isChecked();
    f.ordPath = CCB_O3->value();
    f.tel = CTE_CU_TEL->text();
    f.addr3 = CTE_ADDR1->toolTip();
    f.addrOld = CTE_ADDR_NAME_OLD->text();
    f.addrNew = CTE_ADDR_NAME_NEW->text();
    f.addrDetail = CM_ADDR_DETAIL->toPlainText();
    f.mapX = CTE_CU_MAP_X->text();
    f.mapY = CTE_CU_MAP_Y->text();
    f.notes = CM_ETC ? CM_ETC->toPlainText() : QString();
    f.area1 = CTE_AREA1->text();
    f.area2 = CTE_AREA2->text();
    f.addr8 = CTE_CU_ADDR_8->text();
    f.addr9 = CTE_CU_ADDR_9->text();
    f.addr10 = CTE_CU_ADDR_10->text();
    f.addr11 = CTE_CU_ADDR_11->text();
    f.addr12 = CTE_CU_ADDR_12->text();
    f.goodsAmt = CCR_GOODS_AMT->value();
    f.downAmt = CCR_DOWN_AMT->value();
    f.srvAmt = CCR_SRV_AMT->value();
    f.amount = CCR_AMOUNT->value();
    f.preAmt = CCR_PRE_AMT->value();
    f.delFee = CSE_DEL_FEE->value();
    f.baseFee = CCE_BASE_FEE->text();
    f.delCnt = CCB_DEL_CNT->currentText();
    f.cashDown = cxButton25->isChecked();
    f.prepaidDown = cxButton27->isChecked();
    f.takeoutMinutes = func_IntOr(CCB_TAKEOUT_TIME->value(), 0);
    f.readTime = CCB_READ_TIME->value();
    f.waitMinutes = func_IntOr(CCB_WAIT_TIME->value(), 0);
    f.dvryGroup = CCB_O8->value();
    f.readyAfterDispatch = CBR_READY_CTH_Y->isChecked();
    // The store's own seconds while the item chosen for the store is kept.
    f.lockSeconds = CCB_LOCK_TIME->currentIndex() == cxLabel44_Tag ? CCB_LOCK_TIME_Tag
                                                                  : func_IntOr(CCB_LOCK_TIME->value(), 0);
    f.now = Clock::now();
    return f;
}

QStringList TFRM_ACCEPT::func_Ord_Accept_Fields(const TOrderForm &Form) const
{
    return func_OrderFields(Form, func_GoodsSummary(*CTL_GOODS->goodsModel()));
}

bool TFRM_ACCEPT::func_Check_Input()
{
    const TInputProblem problem = func_FirstInputProblem(func_Order_Form(), *CTL_GOODS->goodsModel());
    if (problem.kind == TInputProblem::None)
        return true;
    func_ShowMsg(problem.message, QStringLiteral("I"));
    switch (problem.kind) {
    case TInputProblem::Store: cxPageControl1->setCurrentIndex(kStorePage); break;
    case TInputProblem::BaseFee: CCE_BASE_FEE->setFocus(); break;
    case TInputProblem::GoodsAmt: CCR_GOODS_AMT->setFocus(); break;
    case TInputProblem::DownAmt: CCR_DOWN_AMT->setFocus(); break;
    case TInputProblem::SrvAmt: CCR_SRV_AMT->setFocus(); break;
    case TInputProblem::GoodsName: CTL_GOODS->setFocusedRef({problem.line, -1}); break;
    default: break;
    }
    return false;
}

void TFRM_ACCEPT::proc_Accept_Click(QPushButton *button)
{
    // Both save buttons stay down until this save has ended, whatever its outcome.
    const ButtonBusy accept(CBT_ACCEPT);
    const ButtonBusy inquiry(CBT_REQ);
    func_Ord_Accept(QString::number(button->property("Tag").toInt()));
    ApplicationEvents1_Tag = 0;
}

bool TFRM_ACCEPT::func_Ord_Accept(const QString &a)
{
    static const QString kReq = QStringLiteral("CS01_05_V05");
    if (!func_Check_Input())
        return false;
    try {
        // The group record of the chosen delivery group, else the first.
        const QString group = CCB_O8->value();
        const TDVRY_GRP_INFO *grp = gDvryGrpInfo.isEmpty() ? nullptr : &gDvryGrpInfo.first();
        for (const TDVRY_GRP_INFO &g : std::as_const(gDvryGrpInfo))
            if (g.DVRY_TYPE_CD == group) {
                grp = &g;
                break;
            }
        if (CCB_LOCK_TIME->value() != QLatin1String("-1") && grp
            && (grp->STATUS_TYPE == "0" || !grp->MNG_YN)
            && func_ShowMsg(QStringLiteral("배송그룹이 운행중이 아닙니다.\r\n배차가 안됩니다.\r\n접수 하시겠습니까?"),
                            QStringLiteral("Q"))
                   != 1)
            return false;
        TOrderForm form = func_Order_Form();
        form.buttonTag = a;
        if (func_SaveOrdKind(form) == QLatin1String("1002")) {
            // A takeout order carries no address and no fee.
            CSE_DEL_FEE->setValue(0);
            CTE_DIS->setText(QStringLiteral("0"));
            CLB_DIS->setText(QStringLiteral("0.000km"));
        }
        const QString val = func_JoinVal(func_Ord_Accept_Fields(form));
        proc_WriteLog(QStringLiteral("ACC:") + val);
        const QString reply = func_IntakeRequest(kReq, val);
        proc_WriteLog(QStringLiteral("ACC:") + reply);
        if (reply.isEmpty())
            return false;
        CTE_ORD_NO->clear();
        const TServerReply r = func_ParseReply(reply);
        const QJsonArray rows = r.rows(1);
        if (r.outCode() != QLatin1String("1") || rows.size() != 1) {
            const QString text = r.outCode() + QLatin1Char(' ') + r.outMsg();
            func_ShowMsg(text, QStringLiteral("I"));
            proc_WriteLog(text);
            return false;
        }
        CTE_ORD_NO->setText(func_RowCol(rows.at(0), 0));
        QStringList failed;
        proc_Save_Goods(&failed);
        if (!r.outMsg().trimmed().isEmpty())
            func_ShowMsg(r.outMsg(), QStringLiteral("I"));
        func_Ord_Complete();
        if (!failed.isEmpty())
            func_ShowMsg(QStringLiteral("주문은 접수되었으나 저장되지 않은 상품이 있습니다.\r\n") + failed.join(QStringLiteral("\r\n")),
                         QStringLiteral("I"));
        proc_Close_Tab();
        return true;
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        proc_WriteLog(QStringLiteral("Acc_Err:") + message);
        // Only an order the server has numbered is closed; anything else
        // stays as typed so that it can be sent again.
        if (!CTE_ORD_NO->text().isEmpty()) {
            proc_Close_Tab();
            return true;
        }
        func_ShowMsg(QStringLiteral("주문을 저장하지 못했습니다.\r\n") + message, QStringLiteral("E"));
        return false;
    }
}

bool TFRM_ACCEPT::proc_Save_Goods(QStringList *FailedLines)
{
    static const QString kLine = QStringLiteral("CS01_06_V04");
    static const QString kAdd = QStringLiteral("CS01_08_V02");
    const QString store = CTE_ST_NO->text();
    const QString user = gUserInfo.ID;
    const QString ordNo = CTE_ORD_NO->text();
    const GoodsTreeModel *tree = CTL_GOODS->goodsModel();
    auto send = [](const QString &req, const QString &val) {
        QString reply;
        func_SendRecv(gTcpClient, req, QStringLiteral("ADM1"), val, QString(), QString(), 30000, reply);
        if (reply.isEmpty())
            proc_WriteLog(req + QStringLiteral(" ERR[NO RESULT] ") + val);
        return reply;
    };
    try {
        if (tree->lineCount() == 0) {
            send(kLine, func_JoinVal(func_GoodsLineFields(store, user, ordNo, *tree, -1, TGOODS_LIST{})));
            return true;
        }
        for (int l = 0; l < tree->lineCount(); ++l) {
            const QString name = tree->text({l, -1}, GoodsTreeModel::GOODS_NAME);
            TGOODS_LIST record;
            func_GetGoods(store, tree->text({l, -1}, GoodsTreeModel::GOODS_NO), record);
            const QString reply = send(kLine, func_JoinVal(func_GoodsLineFields(store, user, ordNo, *tree, l, record)));
            if (reply.isEmpty()) {
                if (FailedLines)
                    *FailedLines << name;
                continue;
            }
            const TServerReply r = func_ParseReply(reply);
            if (r.outCode() != QLatin1String("1")) {
                proc_WriteLog(kLine + QStringLiteral(" is Fail ") + r.outCode() + QLatin1Char(':') + r.outMsg());
                if (FailedLines)
                    *FailedLines << name;
                continue;
            }
            for (int c = 0; c < tree->childCount(l); ++c)
                send(kAdd, func_JoinVal(func_AddGoodsFields(store, user, ordNo, r.outVal(), *tree, {l, c}, record)));
        }
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("ACC_GOOD_ERR:") + QString::fromUtf8(e.what()));
    }
    return true;
}

bool TFRM_ACCEPT::func_Ord_Complete()
{
    static const QString kReq = QStringLiteral("CS01_19_V01");
    try {
        const QString reply = func_IntakeRequest(kReq, func_JoinVal({CTE_ORD_NO->text()}));
        if (reply.isEmpty())
            return false;
        const TServerReply r = func_ParseReply(reply);
        if (r.outCode() == QLatin1String("1"))
            return true;
        func_ShowMsg(r.outMsg(), QStringLiteral("E"));
    } catch (const std::exception &e) {
        proc_WriteLog(kReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
    return false;
}
