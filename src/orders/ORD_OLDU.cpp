#include "orders/ORD_OLDU.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "main/MainLoads.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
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
    tools->addWidget(cbOrdBr);
    const auto button = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        tools->addWidget(b);
        return b;
    };
    CBT_ORD_IN = button("CBT_ORD_IN", QStringLiteral("접수"));
    CBT_WK_ALL = button("CBT_WK_ALL", QStringLiteral("전체"));
    CBT_WK_IN = button("CBT_WK_IN", QStringLiteral("출근"));
    CBT_WK_OUT = button("CBT_WK_OUT", QStringLiteral("퇴근"));
    CBT_CTH_WK_ALL = button("CBT_CTH_WK_ALL", QStringLiteral("수행전체"));
    CBT_CTH_WK_IN = button("CBT_CTH_WK_IN", QStringLiteral("수행출근"));
    CBT_CTH_WK_OUT = button("CBT_CTH_WK_OUT", QStringLiteral("수행퇴근"));
    btnOrdOldExcelSave = button("btnOrdOldExcelSave", QStringLiteral("엑셀"));
    tools->addStretch(1);
    outer->addLayout(tools);
    cxGrid1 = func_MakeOrderGrid(this, QStringLiteral("CTV_MAIN_"), "cxGrid1");
    CTV_MAIN = cxGrid1;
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
