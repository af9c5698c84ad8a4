#pragma once
// The intake window: one order taken or modified in a tab of the intake
// container. The main window creates five for new orders and one for
// modifications at login and keeps them to the end; a window that is not
// visible is free.
#include <QGroupBox>
#include <QString>
#include <QWidget>

class QAction;
class QLineEdit;
class QMenu;
class QTabWidget;
class ImageCombo;

// A panel that carries a number for its owner (the menu board keeps the
// store's index in gStList there).
class TTagGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;
    int Tag = 0;
};

// What the closing of an intake window does to the container and the boards:
// hides the window and its tab, activates the first tab still shown, and when
// none is left brings back the board named by iOrd (1 today's, 2 past orders).
void proc_Close_Tab(QWidget *window, int tabIndex, int iOrd);

class TFRM_ACCEPT : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ACCEPT(QWidget *parent = nullptr);

    // 0 to 4 for the five new-order windows, 5 for the modification window:
    // the container tab this window lives in and hides when it closes.
    int Tag = 0;
    int GI_GUBUN = 0;   // 0 takes new orders, 1 modifies an order
    int GI_ORD = 1;     // screen that comes back when the last tab closes: 1 today's board, 2 past orders
    int GI_ACP_NUM = 0; // slot of a new-order window
    QString GS_ST_CD;   // state code of the order to modify

    QTabWidget *cxPageControl1 = nullptr; // 0 ordering store, 1 customer
    QLineEdit *CTE_ST_NO = nullptr;
    QLineEdit *CTE_ST_NAME = nullptr;
    QLineEdit *CTE_CU_TEL = nullptr;
    QLineEdit *CTE_ORD_NO = nullptr;      // text: order to modify; hint (placeholder): "1" or "2" from the caller
    QLineEdit *CTE_ADDR_WORD_S2 = nullptr;
    ImageCombo *CCB_O3 = nullptr;         // telephone kind
    TTagGroupBox *cxGroupBox17 = nullptr; // menu board
    // Cancel reasons (items: caption = reason name, data = reason code as integer).
    QMenu *PPM_CANCEL = nullptr;

    // Resets the window for a new order of the store in CTE_ST_NO.
    void proc_Acc_init();
    // Prepares the window by GI_GUBUN before the caller shows it.
    void proc_Init();
    // Cancels the shown order with the item's reason code.
    void proc_ppm_Click(QAction *Sender);
    // Hides this window and its tab (see proc_Close_Tab above).
    void proc_Close_Tab();

    // Cancel kind: 1 the state only, 2 the state and then the settlement.
    int FICANCEL_TYPE = 1;
    // Reason code of the last cancel chosen in the menu.
    int FI_CANCEL_REASON = 0;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void clearOrderFields();
};
