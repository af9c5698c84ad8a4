#include "intake/ACCEPTU.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QCloseEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/ufunc.h"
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
            index.sibling(index.row(), view->columnIndex(QStringLiteral("DATA_STAUS"))).data().toString();
        option->backgroundBrush = QBrush(Qt::white);
        option->palette.setColor(QPalette::Text, func_IntOr(state, 1) == 1 ? QColor(Qt::black) : QColor(Qt::red));
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("CTV_STNOLISTCustomDrawCell:Err2:") + QString::fromUtf8(e.what()));
    }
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
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    layout->addWidget(cxPageControl1);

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
    auto *searchRow = new QHBoxLayout;
    CTE_ST_NAME_SEARCH = new QLineEdit(cxTabSheet1);
    CTE_ST_NAME_SEARCH->setObjectName(QStringLiteral("CTE_ST_NAME_SEARCH"));
    proc_SetHint(CTE_ST_NAME_SEARCH, QStringLiteral("가맹점명"), QStringLiteral("가맹점명 검색"));
    cxButton31 = new QPushButton(QStringLiteral("검색"), cxTabSheet1);
    cxButton31->setObjectName(QStringLiteral("cxButton31"));
    searchRow->addWidget(CTE_ST_NAME_SEARCH, 1);
    searchRow->addWidget(cxButton31);
    storeLayout->addLayout(searchRow);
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

    // Page 2: the customer.
    auto *customerLayout = new QVBoxLayout(cxTabSheet2);
    auto *customerForm = new QFormLayout;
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
    customerForm->addRow(QStringLiteral("전화"), CTE_CU_TEL);
    customerForm->addRow(QStringLiteral("발주경로"), CCB_O3);
    customerForm->addRow(QStringLiteral("주소검색"), CTE_ADDR_WORD_S2);
    customerForm->addRow(QStringLiteral("배달대행 LOCK TIME"), CCB_LOCK_TIME);
    customerForm->addRow(QStringLiteral("검색반경(Km)"), CCB_DISTANCE);
    customerLayout->addLayout(customerForm);
    cxGroupBox17 = new TTagGroupBox(QStringLiteral("메뉴"), cxTabSheet2);
    cxGroupBox17->setObjectName(QStringLiteral("cxGroupBox17"));
    customerLayout->addWidget(cxGroupBox17, 1);

    CBT_CLOSE = new QPushButton(QStringLiteral("닫기"), this);
    CBT_CLOSE->setObjectName(QStringLiteral("CBT_CLOSE"));
    layout->addWidget(CBT_CLOSE, 0, Qt::AlignRight);
    connect(CBT_CLOSE, &QPushButton::clicked, this, qOverload<>(&TFRM_ACCEPT::proc_Close_Tab));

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

void TFRM_ACCEPT::proc_Acc_init()
{
    if (GI_GUBUN != 0)
        return;
    // No fee request may start while the form is being prepared.
    GB_LOAD = false;
    GB_CAL_CHARGE = false;
    GS_ST_CD.clear();
    // The caller has put the store and the customer's telephone in already;
    // they stay.
    proc_InitStGrid();
    CTE_ST_NAME_SEARCH->clear();
    CTE_ADDR_WORD_S2->clear();
    CTE_ORD_NO->clear();
    CTE_ST_MAX_X->clear();
    CTE_ST_MAX_Y->clear();
    // The store's place names and goods, loaded once per run.
    proc_St_Favarity3(CTE_ST_NO->text(), false);
    proc_Goods2(CTE_ST_NO->text(), false);
    proc_Set_Store_Data();
    cxPageControl1->setTabVisible(kStorePage, true);
    for (int page : {5, 6, 7})
        cxPageControl1->setTabVisible(page, false);
    cxPageControl1->setCurrentIndex(kCustomerPage);
    CCB_O3->setEnabled(true);
    GB_CAL_CHARGE = true;
    GB_LOAD = true;
}

void TFRM_ACCEPT::proc_Init()
{
    if (GI_GUBUN == 0) {
        clearOrderFields();
        // Opened without a call: the first eligible store, then the address search.
        proc_InitStGrid();
        proc_Set_Store_Data();
        proc_Open_Addr_Search();
    } else {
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
        model->setValue(r, QStringLiteral("CASH"), qint64(func_IntOr(store.CASH_ST, 0)));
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
    if (CCB_O3->currentIndex() < 0 && GI_GUBUN == 0 && CCB_O3->itemCount() > 0)
        CCB_O3->setCurrentIndex(0); // the edition's default order path
    CCB_LOCK_TIME_Tag = store.DVRY_LOCK_TIME;
    CCB_LOCK_TIME->setValue(QString::number(func_LockTimeValue(store.DVRY_LOCK_TIME)));
    cxLabel44_Tag = CCB_LOCK_TIME->currentIndex();
    CTE_ST_MAX_X->setText(store.ST_LNG_X);
    CTE_ST_MAX_Y->setText(store.ST_LAT_Y);
    if (gIni) {
        const QString distance = func_ReadStoreDistance(*gIni, store.ST_CODE);
        gStList[n].LAST_DISTANCE = distance;
        CCB_DISTANCE->setCurrentText(distance);
    }
    cxGroupBox17->Tag = n;
}

void TFRM_ACCEPT::proc_Filter_Store()
{
    const QString text = CTE_ST_NAME_SEARCH->text().trimmed();
    if (text.isEmpty()) {
        CTV_STNOLIST->setRecordFilter({});
        return;
    }
    CTV_STNOLIST->setRecordFilter([text](const GridModel &model, int record) {
        return model.value(record, QStringLiteral("ST_NAME")).toString().contains(text, Qt::CaseInsensitive);
    });
}

void TFRM_ACCEPT::proc_Open_Addr_Search()
{
    cxPageControl1->setCurrentIndex(kAddrPage);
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

void TFRM_ACCEPT::closeEvent(QCloseEvent *event)
{
    proc_Close_Tab();
    event->accept();
}
