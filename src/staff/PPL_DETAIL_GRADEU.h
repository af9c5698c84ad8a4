#pragma once
// A rider's daily performance (FRM_PPL_DETAIL_GRADE): every delivery of one
// rider in a period, with fees, distance and ratings, opened from the staff
// screen's performance tab.
#include <QDate>

#include "widgets/PopupForm.h"

class DateEdit;
class GridView;
class QLabel;
class QLineEdit;
class QPushButton;

class TFRM_PPL_DETAIL_GRADE : public PopupForm
{
    Q_OBJECT
public:
    TFRM_PPL_DETAIL_GRADE();

    DateEdit *CDE_DGRADE_SD;
    DateEdit *CDE_DGRADE_ED;
    QLabel *CLB_WK_NAME;
    QLineEdit *CTE_WK_SABUN;
    QPushButton *CBT_DGRADE;
    QPushButton *cxButton1;
    QPushButton *CBT_GRADE_CLOSE;
    GridView *CGTV_DETAIL_GRADE_VIEW;

    // Takes the rider and the period, shows the window and loads the list:
    // every opening loads, also while the window already shows another rider.
    void proc_Open(const QString &Code, const QString &Name, const QDate &From, const QDate &To);
    void proc_Load();
    void CBT_DGRADEClick() { proc_Load(); }
    void cxButton1Click();
    void CBT_GRADE_CLOSEClick() { hide(); }
};

extern TFRM_PPL_DETAIL_GRADE *FRM_PPL_DETAIL_GRADE;
