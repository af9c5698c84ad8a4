#include "orders/ORD_OLDU.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "main/MainLoads.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "widgets/AccessName.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

TFRM_ORD_OLD *FRM_ORD_OLD = nullptr;

TFRM_ORD_OLD::TFRM_ORD_OLD(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ORD_OLD"));
    auto *outer = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    cbOrdBr = new ImageCombo(this);
    cbOrdBr->setObjectName(QStringLiteral("cbOrdBr"));
    proc_SetAccessName(cbOrdBr, QStringLiteral("지사"));
    tools->addWidget(cbOrdBr);
    proc_MakeFilterButtons(this, tools);
    btnOrdOldExcelSave = func_MakeBoardButton(this, tools, "btnOrdOldExcelSave", QStringLiteral("엑셀"));
    tools->addStretch(1);
    outer->addLayout(tools);
    cxGrid1 = func_MakeOrderGrid(this, QStringLiteral("CTV_MAIN_"), "cxGrid1");
    CTV_MAIN = cxGrid1;
    proc_SetAccessName(cxGrid1, QStringLiteral("과거배송"));
    outer->addWidget(cxGrid1, 1);
    FormCreate();
}

void TFRM_ORD_OLD::FormCreate()
{
    proc_RegisterCodeColumns(QStringLiteral("FRM_ORD_OLD"), CTV_MAIN->gridModel());
    if (FRM_MAIN)
        FRM_MAIN->proc_DockForm(this);
}

void TFRM_ORD_OLD::proc_init()
{
    // The branch filter starts at its first entry ("all" where there is one).
    if (cbOrdBr->count() > 0)
        cbOrdBr->setCurrentIndex(0);
    // The code columns take the main window's code combos as they are now.
    proc_CopyCodeColumns();
}

void TFRM_ORD_OLD::proc_Filter() {}

void TFRM_ORD_OLD::proc_Load_Grid()
{
    proc_LoadOrderGridLayout(CTV_MAIN, QStringLiteral("MAIN_GIRD"), QStringLiteral("CTV_MAIN_CHK"));
}

void TFRM_ORD_OLD::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    proc_Load_Grid();
}
