#pragma once
// The past orders (FRM_ORD_OLD), created by the program entry after the main window
// and hosted in the main window's board panel until the program ends.
#include <QWidget>

class GridView;
class ImageCombo;
class QPushButton;

class TFRM_ORD_OLD : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ORD_OLD(QWidget *parent = nullptr);

    int Tag = 0;

    // The past orders carry the board's column names ("CTV_MAIN_" + field);
    // the common-code load sets the items of the store and performing
    // delivery-type columns.
    GridView *cxGrid1 = nullptr;
    GridView *CTV_MAIN = nullptr; // the same object as cxGrid1
    ImageCombo *cbOrdBr = nullptr; // branch, filled by the base-data load
    QPushButton *btnOrdOldExcelSave = nullptr; // enabled for master users at login
    // The rider and order filters, disabled at login.
    QPushButton *CBT_ORD_IN = nullptr;
    QPushButton *CBT_WK_ALL = nullptr;
    QPushButton *CBT_WK_IN = nullptr;
    QPushButton *CBT_WK_OUT = nullptr;
    QPushButton *CBT_CTH_WK_ALL = nullptr;
    QPushButton *CBT_CTH_WK_IN = nullptr;
    QPushButton *CBT_CTH_WK_OUT = nullptr;

    void FormCreate();
    // Prepares the filters and the code columns; the main window calls it on
    // the first showing of the past orders.
    void proc_init();
    // Rebuilds the past-order filter; the past-orders screen fills it in.
    void proc_Filter();
    // The live board's saved column layout ("MAIN_GIRD", hidden captions of
    // "ORD_COLUMN"); applied whenever the past orders are shown.
    void proc_Load_Grid();

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFRM_ORD_OLD *FRM_ORD_OLD;
