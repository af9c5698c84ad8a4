#pragma once
// The rider picker (FRM_ORD_WORK): the riders of a branch who can take one
// order of the board, with their phone and running orders; a click on a
// rider's name or on "배차지정", or Enter or Space on his row, assigns the
// order to that rider; Escape closes it. The board makes it on first use
// without an owner, keeps it, and frees it when it closes.
#include <QString>
#include <QWidget>

class QLabel;
class GridView;
class Browser;

class TFRM_ORD_WORK : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ORD_WORK(QWidget *parent = nullptr);

    // Set by the opener before func_GetWorkAbleList.
    QString FORDER_NO;
    QString FORDER_STATUS_CD;
    // From the reply: the order's store, its start point and the current rider.
    QString FORD_ST_CODE, FORD_ST_NAME, FSA_LAT_Y, FSA_LAN_X, FCTH_WK_CODE;

    QLabel *lbWorkTitle = nullptr;
    GridView *cxGrid1 = nullptr;
    GridView *CTV_DVRY_VIEW = nullptr; // the same object as cxGrid1
    static constexpr const char *CTV_DVRY_VIEWColumn1 = "CTV_DVRY_VIEWColumn1"; // name
    static constexpr const char *CTV_DVRY_VIEWColumn2 = "CTV_DVRY_VIEWColumn2"; // phone
    static constexpr const char *CTV_DVRY_VIEWColumn3 = "CTV_DVRY_VIEWColumn3"; // running orders
    static constexpr const char *CTV_DVRY_VIEWColumn5 = "CTV_DVRY_VIEWColumn5"; // assign
    static constexpr const char *CTV_DVRY_VIEWColumn6 = "CTV_DVRY_VIEWColumn6"; // rider code
    Browser *Chromium1 = nullptr; // hidden; only proc_GetWorkAbleMap loads it

    // Loads the riders of branch sBrCode who can take FORDER_NO ("CS01_17_V01").
    // True when loaded (maybe without rows); false when nothing is to be shown.
    bool func_GetWorkAbleList(const QString &sBrCode);
    void proc_ClearVariant();
    // The map page of the order's surroundings in the hidden browser.
    void proc_GetWorkAbleMap();
    // Shows the picker centred on the main window.
    void proc_Show();

    // A click on a cell (only the name column assigns) and on the assign button.
    void CTV_DVRY_VIEWCellClick(int column);
    void CTV_DVRY_VIEWColumn5PropertiesButtonClick();

private:
    // Assigns the order to the rider of the focused row.
    void assignFocused();
    bool m_assigning = false;
};

// The map page's form body: user kind, head office, branch, store, multi type, order.
QByteArray func_WorkAbleMapBody(const QString &OrdNo);

extern TFRM_ORD_WORK *FRM_ORD_WORK;
