#pragma once
// The statistics screen (FRM_STATISTICS), one of the top menu's board screens:
// each store's completed calls and fee setting for one distributor over at
// most a month, filtered by store name and exported.
#include <QDate>

#include "main/BoardScreen.h"

class DateEdit;
class GridView;
class ImageCombo;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The text of a store's monthly fee setting: fee kind C_5 with the amounts C_6 and C_7.
QString func_SttFeeText(const QString &FeeKind, const QString &Amount6, const QString &Amount7);

class TFRM_STATISTICS : public BoardScreen
{
    Q_OBJECT
public:
    explicit TFRM_STATISTICS(QWidget *parent = nullptr);

    QTabWidget *CPC_STATISTICS;
    QWidget *tsSttStoreCall;
    ImageCombo *cbSttStoreCall;
    DateEdit *dtSttCallFrom;
    DateEdit *dtSttCallTo;
    QPushButton *btnSttStoreCallSearch;
    QPushButton *cxButton8;
    QLineEdit *edtSttCallStoreSearch;
    QPushButton *btnSttStoreCallSTSearch;
    GridView *cxGridSttWorkGroupCallCnt;

    // Base name of the export file, set by each search.
    QString FSEARCH_ST_CALL_CNT;

    void btnSttStoreCallSearchClick();
    void btnSttStoreCallSTSearchClick() { proc_FilterSttStoreCall(); }
    void cxButton8Click();
    void proc_FilterSttStoreCall();
};

extern TFRM_STATISTICS *FRM_STATISTICS;
