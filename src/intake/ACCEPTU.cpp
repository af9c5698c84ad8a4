#include "intake/ACCEPTU.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/ufunc.h"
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

TFRM_ACCEPT::TFRM_ACCEPT(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ACCEPT"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    layout->addWidget(cxPageControl1);

    auto *storePage = new QWidget;
    auto *storeForm = new QFormLayout(storePage);
    CTE_ST_NO = new QLineEdit(storePage);
    CTE_ST_NO->setObjectName(QStringLiteral("CTE_ST_NO"));
    CTE_ST_NAME = new QLineEdit(storePage);
    CTE_ST_NAME->setObjectName(QStringLiteral("CTE_ST_NAME"));
    CTE_ORD_NO = new QLineEdit(storePage);
    CTE_ORD_NO->setObjectName(QStringLiteral("CTE_ORD_NO"));
    CTE_ORD_NO->setReadOnly(true);
    storeForm->addRow(QStringLiteral("가맹점코드"), CTE_ST_NO);
    storeForm->addRow(QStringLiteral("가맹점명"), CTE_ST_NAME);
    storeForm->addRow(QStringLiteral("주문번호"), CTE_ORD_NO);
    cxPageControl1->addTab(storePage, QStringLiteral("  발주가맹점  "));

    auto *customerPage = new QWidget;
    auto *customerLayout = new QVBoxLayout(customerPage);
    auto *customerForm = new QFormLayout;
    CTE_CU_TEL = new QLineEdit(customerPage);
    CTE_CU_TEL->setObjectName(QStringLiteral("CTE_CU_TEL"));
    CCB_O3 = new ImageCombo(customerPage);
    CCB_O3->setObjectName(QStringLiteral("CCB_O3"));
    CTE_ADDR_WORD_S2 = new QLineEdit(customerPage);
    CTE_ADDR_WORD_S2->setObjectName(QStringLiteral("CTE_ADDR_WORD_S2"));
    customerForm->addRow(QStringLiteral("전화"), CTE_CU_TEL);
    customerForm->addRow(QStringLiteral("전화구분"), CCB_O3);
    customerForm->addRow(QStringLiteral("주소검색"), CTE_ADDR_WORD_S2);
    customerLayout->addLayout(customerForm);
    cxGroupBox17 = new TTagGroupBox(QStringLiteral("메뉴"), customerPage);
    cxGroupBox17->setObjectName(QStringLiteral("cxGroupBox17"));
    customerLayout->addWidget(cxGroupBox17, 1);
    cxPageControl1->addTab(customerPage, QStringLiteral("  고객정보  "));

    PPM_CANCEL = new QMenu(this);
    PPM_CANCEL->setObjectName(QStringLiteral("PPM_CANCEL"));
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
    // The caller has put the store and the customer's telephone in already;
    // they stay.
    CTE_ADDR_WORD_S2->clear();
    if (GI_GUBUN == 0) {
        // The store's place names and goods, loaded once per run.
        proc_St_Favarity3(CTE_ST_NO->text(), false);
        proc_Goods2(CTE_ST_NO->text(), false);
        cxPageControl1->setCurrentIndex(1);
        CCB_O3->setEnabled(true);
    }
}

void TFRM_ACCEPT::proc_Init()
{
    if (GI_GUBUN == 0) {
        clearOrderFields();
        cxPageControl1->setCurrentIndex(0);
    } else {
        // A modification shows the order named in CTE_ORD_NO on the customer page.
        cxPageControl1->setCurrentIndex(1);
    }
}

void TFRM_ACCEPT::proc_ppm_Click(QAction *Sender)
{
    if (!Sender || (FICANCEL_TYPE != 1 && FICANCEL_TYPE != 2))
        return;
    FI_CANCEL_REASON = func_MenuItemTag(Sender);
}

void TFRM_ACCEPT::proc_Close_Tab()
{
    ::proc_Close_Tab(this, Tag, GI_ORD);
}

void TFRM_ACCEPT::closeEvent(QCloseEvent *event)
{
    proc_Close_Tab();
    event->accept();
}
