#pragma once
// The quick intake window: the intake window's behaviour on a layout of its
// own (an origin and a destination block, a service choice), without the
// goods tree. The main window makes five for new orders and one for
// modifications at login and keeps them ready; nothing shows them.
#include "intake/ACCEPTU.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ImageCombo;

class TFRM_ACCEPT_QUICK : public TFRM_ACCEPT
{
    Q_OBJECT
public:
    // Made without its controls; they come when it is first shown (proc_Build).
    explicit TFRM_ACCEPT_QUICK(QWidget *parent = nullptr);

protected:
    void proc_Build_Own() override;

    // ---- layout ----
public:
    // Captions of the input rows the intake window does not name.
    QLabel *CLB_TOTAL = nullptr;  // "발주가맹점"
    QLabel *cxLabel1 = nullptr;   // "발주경로"
    QLabel *cxLabel2 = nullptr;   // "서비스구분"
    QLabel *cxLabel6 = nullptr;   // "고객전화"
    QLabel *cxLabel9 = nullptr;   // "상세주소"
    // Origin block: contact and person in charge.
    QLineEdit *cxTextEdit1 = nullptr;
    QLineEdit *cxTextEdit2 = nullptr;
    // Destination block: address, address name, detail, contact and person in charge.
    QLabel *cxLabel44 = nullptr; // "도 착 지"
    QLabel *cxLabel49 = nullptr; // "주소명칭"; its double-click is the address name caption's
    QLabel *cxLabel50 = nullptr; // "상세주소"
    QLabel *cxLabel51 = nullptr; // "연 락 처"
    QLabel *cxLabel52 = nullptr; // "담당자"
    QLineEdit *cxTextEdit6 = nullptr;  // read-only; a click or Enter searches the address
    QPushButton *cxButton77 = nullptr; // "주소찾기"
    QLineEdit *cxTextEdit7 = nullptr;  // read-only, as cxTextEdit6
    QLineEdit *cxTextEdit5 = nullptr;
    QPushButton *cxButton17 = nullptr; // "상세주소문구"
    QLineEdit *cxTextEdit8 = nullptr;
    QLineEdit *cxTextEdit9 = nullptr;
    // Options in the amounts panel: round trip (CCB_WAIT_TIME), weight, passengers, service.
    QLabel *cxLabel53 = nullptr; // "왕복여부"
    QLabel *cxLabel54 = nullptr; // "무게"
    ImageCombo *cxImageComboBox2 = nullptr;
    QLabel *cxLabel55 = nullptr; // "탑승인원"
    ImageCombo *cxImageComboBox3 = nullptr;
    QGroupBox *cxGroupBox12 = nullptr;
    QRadioButton *cxRadioButton1 = nullptr; // "배송물류서비스"
    QRadioButton *cxRadioButton2 = nullptr; // "심부름서비스"
    // The input rows of the customer page, top to bottom.
    QWidget *pnlQuickInput = nullptr;

    bool FLoading = false;
    QString GS_ADDR_CLICK; // address search state
    QString GS_WK_CODE;
    QString GS_GOODS;

    // ---- behaviour ----
    // The quick window takes the intake window's handlers and requests; these
    // are the places where it behaves otherwise.
public:
    // The store on the form as the intake window puts it, then the fee again.
    void proc_Set_Store_Data() override;
    // Goods are only checked (adult goods, sold out); no line is kept.
    void proc_Add_Goods(int iType, const QString &G, const QString &O1 = QString(), const QString &O2 = QString(),
                        const QString &O3 = QString(), const QString &O4 = QString(),
                        const QString &A = QString()) override;
    // The amounts keep what is typed or loaded.
    void proc_Charge() override;
    // A delivery order is cooked after dispatch, any other kind not.
    QStringList func_Ord_Accept_Fields(const TOrderForm &Form) const override;
    // The intake window's checks without the goods names; a long detail
    // address is told in one line.
    bool func_Check_Input() override;
    // No goods lines to send.
    bool proc_Save_Goods(QStringList *FailedLines = nullptr, QStringList *UnknownLines = nullptr) override;

protected:
    // Leaving the detail address or an edit bound like it, and a key typed
    // there (13 for Enter): both ask the fee.
    virtual void CM_ADDR_DETAILExit();
    virtual void CM_ADDR_DETAILKeyPress(int key);
    bool func_Has_Menu_Page() const override { return false; }
    void proc_Enable_Kind_Box(bool bEnabled) override;
    QGroupBox *func_Takeout_Open_Group() const override { return CGB_ST1001; }
    // A modification stays changeable only for an order numbered on the
    // current business day.
    bool func_Status_Locked() const override;
    // The fee request carries the detail address where the intake window
    // sends the address name.
    QStringList func_Delivery_Charge_Fields() const override;
    // The bound edits' focus-out and Enter go to the two handlers above; a
    // double-click on the destination's address name caption clears the
    // address name as the origin's caption does.
    bool eventFilter(QObject *watched, QEvent *event) override;
    QString func_Form_Name() const override { return QStringLiteral("TFRM_ACCEPT_QUICK"); }

private:
    // Routes an edit's focus-out and keys to the two handlers above.
    void proc_Bind_Detail_Edit(QWidget *edit);
    QList<QWidget *> detailEdits;
};
