#pragma once
// The intake window: one order taken or modified in a tab of the intake
// container. The main window creates five for new orders and one for
// modifications at login and keeps them to the end; a window that is not
// visible is free.
#include <QGroupBox>
#include <QJsonValue>
#include <QStyledItemDelegate>
#include <QString>
#include <QWidget>

#include "intake/IntakeGoods.h"
#include "intake/IntakeSave.h"

class QAction;
class QJsonArray;
class QComboBox;
class QFrame;
class QFormLayout;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QPlainTextEdit;
struct TGOODS_LIST;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class GridView;
class GoodsTree;
class MoneyEdit;
class QScrollArea;
class TFRM_GOODS;
class QAbstractButton;
class QRadioButton;
class ImageCombo;
class Browser;
enum class TSendOutcome;
struct TST_LIST;
struct TMSG_ADDR;
struct TAddrSnapshot;

// Store list rows: black on white for an active store (state 1, or a state
// that is no number), red text otherwise (a row that is not selected). The
// state is read from the grid's column StateColumn.
class StoreRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit StoreRowDelegate(QObject *parent, const QString &StateColumn = QStringLiteral("DATA_STAUS"))
        : QStyledItemDelegate(parent), m_stateColumn(StateColumn)
    {
    }
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QString m_stateColumn;
};

// Delivery-group rows: orange for a group out of service, white for one in
// service (a row that is not selected).
class DvryGroupRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// A rider's distance: the metres in whole tenths of a kilometre (halves to
// even) + "Km"; text that is no number counts as 0.
QString func_RiderDistanceText(const QString &Metres);
// The day a past order belongs to, "yyyy-mm-dd": its time (yesterday when it
// is no date-time) less 5 hours.
QString func_PastOrderDay(const QString &OrderTime);
// Minutes plus a delivery group's delay, both as the server sends them; false
// when the sum leaves the range of minutes (an int), which no real delay does.
bool func_TryAddDelay(int Minutes, int Delay, int &Result);
// Whether Delay added to every item of Template and to Ready stays in range.
bool func_DelayFits(const QList<QPair<QString, QString>> &Template, int Ready, int Delay);
// Cooking-time items from the template: with a delay d above 0 each item
// reads "<caption>+<d>분" and is worth its value plus d. A delay that takes an
// item out of range is logged and left out: the template as it is.
QList<QPair<QString, QString>> func_CookingItems(const QList<QPair<QString, QString>> &Template, int Delay);

// One order path offered by the intake window: common code of group "O3",
// its name and the number its DT_VALUE2 starts with (11 when none).
struct TOrdPathItem
{
    QString value;
    QString name;
    int tag = 11;
};
// Order paths offered: on a new order neither the paths that cannot be chosen
// by hand (fourth DT_VALUE2 character "1") nor the edition's excluded one; on
// the modify window such a path of the order itself is the only one offered.
QList<TOrdPathItem> func_OrdPathItems(bool NewOrder, const QString &OrdPathCd);

// Share kind shown in the store list, from the store's MULTI_TYPE ("N" single,
// "M" main, else dependent) and ST_SHAREYN ("N" not shared).
QString func_StoreShareKind(const QString &MultiType, const QString &ShareYn);
// A store that may be chosen without a call: single and main stores, and a
// dependent store only for a user whose MULTI_TYPE is UserMultiType "S".
bool func_StoreEligible(const TST_LIST &Store, const QString &UserMultiType);
// Lock-time combo value for a store lock time in seconds: -1 and 0 as they
// are, 1..60 up to tens, 61..180 up to minutes, then 300, 600, and -1
// ("무제한") above 600 or below -1.
int func_LockTimeValue(int Seconds);

// The first refusal of a pay transfer, empty when it may be sent: no
// recipient, an amount of 0 or less, no PIN, more than Sendable. Focus names
// where the operator must act: 1 the amount, 2 the PIN, 0 nowhere.
QString func_PayTransferRefusal(const QString &RecipientId, qint64 Amount, const QString &Pin, qint64 Sendable,
                                int &Focus);
// What the user's group may send: GRP_CASH - CASH_DEPOSIT - CASH_OSTD.
qint64 func_PaySendable();
// The eight fields of a pay transfer from the logged-in user: PIN, sender
// kind and code by the user kind, relation, recipient, TransferKind::PayTransfer,
// amount, order.
QString func_PayTransferVal(const QString &Pin, int Relation, const QString &RecipientId, qint64 Amount,
                            const QString &OrdNo);
// The remark with a phrase put in front: "★" phrase "★" remark.
QString func_PhraseInFront(const QString &Phrase, const QString &Remark);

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

// What a call brings to the intake window that takes it.
struct IncomingCall
{
    int store = -1;            // the store called (or calling): its index in gStList; -1 none
    QString caller;            // the caller's number as it came
    bool storeCalling = false; // the caller is that store itself, not a customer
};

class TFRM_ACCEPT : public QWidget
{
    Q_OBJECT
public:
    // How much of the window its construction makes: all of it, or only what
    // is read before it is first placed on a tab to be shown (the fields
    // below that are no controls, the window's own place and PPM_CANCEL); the
    // pages and controls then come with proc_Build. The start-up keeps its
    // windows ready that way: a window that is never opened costs little.
    enum class TBuild { Whole, OnFirstPlacing };
    explicit TFRM_ACCEPT(QWidget *parent = nullptr, TBuild build = TBuild::Whole);
    // Makes the pages and controls of a window made without them (once; the
    // container does it when it places the window on a tab, and showing it
    // does it too). Nothing for a window made whole.
    void proc_Build();
    bool func_Built() const { return cxPageControl1 != nullptr; }
    void setVisible(bool visible) override;

    // ---- the places a derived intake form changes ----
    // Every hook the quick intake form overrides stands in this group; the
    // rest of its behaviour is this form's.
    // Puts the store in CTE_ST_NO on the form (virtual: the quick intake form
    // has fewer controls).
    virtual void proc_Set_Store_Data();
    // Double-click on the store list: switches to the row's store, asking
    // first when goods are listed; the address typed so far is kept.
    virtual void proc_Change_Store(int record);
    // Adds one (iType 0) or takes one away (iType 1) of goods G with the
    // option numbers and the additional goods A (empty for none); then the
    // amounts. Virtual: the quick intake form only checks.
    virtual void proc_Add_Goods(int iType, const QString &G, const QString &O1 = QString(),
                                const QString &O2 = QString(), const QString &O3 = QString(),
                                const QString &O4 = QString(), const QString &A = QString());
    // Recomputes the line amounts, the goods amount and the amount to receive.
    virtual void proc_Charge();
    // The fields of the new-order request (virtual: the quick form changes fields).
    virtual QStringList func_Ord_Accept_Fields(const TOrderForm &Form) const;
    // Shows the first problem and gives false; true when the form may be saved.
    virtual bool func_Check_Input();
    // A delivery order without the customer's coordinates asks whether to
    // save it so; true when it may be saved.
    bool func_Confirm_Address();
    // Sends the goods lines of the order in CTE_ORD_NO; the names of the lines
    // the server did not take (or that were not sent) go to FailedLines, those
    // whose reply was lost after they went out (the server may hold them) to
    // UnknownLines. An additional line of a saved line goes as "<goods> -
    // <additional>"; a line not saved stands for its additional lines.
    virtual bool proc_Save_Goods(QStringList *FailedLines = nullptr, QStringList *UnknownLines = nullptr);
    // The last step of proc_Build: a derived window adds and arranges its own controls.
    virtual void proc_Build_Own() {}
    // Page 4 of the page control shows the menu board or the picker; the
    // quick window shows neither there.
    virtual bool func_Has_Menu_Page() const { return true; }
    // The order kind box and its radios enabled or disabled: on every
    // preparation, and by the loaded order's state. The quick window leaves
    // them as they are.
    virtual void proc_Enable_Kind_Box(bool bEnabled);
    // The button group of a takeout order that is still open (OrderState::Accepted).
    virtual QGroupBox *func_Takeout_Open_Group() const { return CGB_ST3003; }
    // A modification whose status buttons are all locked after the load: one
    // not opened from today's board.
    virtual bool func_Status_Locked() const { return GI_ORD != 1; }
    // The fields of the fee request from the form's values (virtual: the
    // quick intake form sends its own detail address).
    virtual QStringList func_Delivery_Charge_Fields() const;
    // The class name the form's failure logs start with.
    virtual QString func_Form_Name() const { return QStringLiteral("TFRM_ACCEPT"); }
    // ---- end of the hooks ----
    // Parameter text of the fee request: func_Delivery_Charge_Fields joined.
    QString func_Delivery_Charge_Val() const;
    // The form's values as the save reads them; a control the form lacks
    // gives its field's default.
    TOrderForm func_Order_Form() const;
    // Whether the form lives in a slot of the main window's intake lists (a
    // popup's answer must find it there still); the quick window does not.
    bool func_Has_Intake_Slot() const { return !func_IsQuick(); }

    // 0 to 4 for the five new-order windows, 5 for the modification window:
    // the container tab this window lives in and hides when it closes.
    int Tag = 0;
    int GI_GUBUN = 0;   // 0 takes new orders, 1 modifies an order
    int GI_ORD = 1;     // screen that comes back when the last tab closes: 1 today's board, 2 past orders
    int GI_ACP_NUM = 0; // slot of a new-order window
    QString GS_ST_CD;   // state code of the order to modify
    // Store telephone, head office, branch and order time of the order to modify.
    QString GS_ST_TEL, GS_HD_CD, GS_BR_CD, GS_ORD_DT;
    // The loaded order's delivery group (another user's store may not list it).
    QString GS_DVRY_TYPE_CD;
    QString GS_ADDR_SEARCH; // key of the last keyword address search; empty after opening

    // Pages by index: 0 store list, 1 delivery groups (tab hidden), 2 customer,
    // 3 address search, 4 menu board, 5 order history, 6 pay transfer, 7 riders.
    QTabWidget *cxPageControl1 = nullptr;
    QWidget *cxTabSheet1 = nullptr;
    QWidget *cxTabSheet4 = nullptr;
    QWidget *cxTabSheet2 = nullptr;
    QWidget *cxTabSheet3 = nullptr;
    QWidget *cxTabSheet6 = nullptr;
    QWidget *cxTabSheet11 = nullptr;
    QWidget *cxTabSheet9 = nullptr;
    QWidget *cxTabSheet10 = nullptr;
    static constexpr int kStorePage = 0;
    static constexpr int kCustomerPage = 2;
    static constexpr int kAddrPage = 3;
    static constexpr int kMenuPage = 4;

    // Store list of page 0 (columns by name: ST_CODE, ST_NAME, MAIN_YN, ST_TEL,
    // CASH, MAP_X, MAP_Y, DATA_STAUS, TEL_TYPE_CD) and its name filter.
    GridView *CTV_STNOLIST = nullptr;
    QLineEdit *CTE_ST_NAME_SEARCH = nullptr;
    QPushButton *cxButton31 = nullptr;
    QLineEdit *CTE_ST_MAX_X = nullptr; // store longitude (hidden)
    QLineEdit *CTE_ST_MAX_Y = nullptr; // store latitude (hidden)
    ImageCombo *CCB_LOCK_TIME = nullptr;
    int CCB_LOCK_TIME_Tag = 0; // the store's lock time in seconds
    int cxLabel44_Tag = -1;    // the lock-time item chosen when the store was set
    QComboBox *CCB_DISTANCE = nullptr;
    QPushButton *CBT_CLOSE = nullptr;
    // Button groups: new order, then one per order state; the buttons carry
    // their state code in the property "Tag".
    QGroupBox *CGB_ACC = nullptr;
    QGroupBox *CGB_ST1001 = nullptr, *CGB_ST2001 = nullptr, *CGB_ST3001 = nullptr, *CGB_ST3003 = nullptr;
    QGroupBox *CGB_ST4001 = nullptr, *CGB_ST1002 = nullptr, *CGB_ST5001 = nullptr;
    QGroupBox *cxGroupBox10 = nullptr; // never shown
    QPushButton *CBT_ACCEPT = nullptr, *CBT_REQ = nullptr;
    QPushButton *CBT_10009 = nullptr, *cxButton86 = nullptr, *CBT_12001 = nullptr, *CBT_11002 = nullptr,
                *CBT_14002 = nullptr;
    QPushButton *CBT_20009 = nullptr, *CBT_22001 = nullptr, *CBT_23003 = nullptr, *CBT_21002 = nullptr,
                *CBT_24002 = nullptr;
    QPushButton *CBT_30009 = nullptr, *CBT_33003 = nullptr, *CBT_33002 = nullptr, *CBT_34002 = nullptr;
    QPushButton *CBT_40009 = nullptr, *CBT_44001 = nullptr, *CBT_44002 = nullptr;
    QPushButton *CBT_50009 = nullptr, *CBT_AJ_RECALC = nullptr, *CBT_54002 = nullptr, *CBT_540021 = nullptr;
    QPushButton *CBT_60009 = nullptr, *CBT_61003 = nullptr, *CBT_64002 = nullptr;
    QPushButton *CBT_70009 = nullptr, *CBT_71001 = nullptr, *CBT_72001 = nullptr, *CBT_AJ_CANCEL = nullptr;
    QPushButton *cxButton28 = nullptr, *cxButton32 = nullptr, *cxButton30 = nullptr;
    // The eight groups, in their order.
    QList<QGroupBox *> statusGroups() const;
    // Shows one of the eight groups and hides the others (none for nullptr).
    void proc_Show_Status_Group(QGroupBox *shown);
    // Enables or disables every status-action button together.
    void proc_Enable_Status_Buttons(bool bEnabled);
    // State indicators of the loaded order: one down at a time, never clicked by hand.
    QPushButton *CBT_1001 = nullptr, *CBT_2001 = nullptr, *CBT_3001 = nullptr, *CBT_3003 = nullptr,
                *CBT_4001 = nullptr, *CBT_4002 = nullptr, *CBT_1002 = nullptr;
    // Presses the indicator of a state code and shows its button group.
    void proc_Show_Order_State(const QString &StateCd, bool Delivery, bool Settled, bool Reaccepted);

    // ---- acting on the loaded order ----
    // Page of the riders who can take the order.
    static constexpr int kRiderPage = 7;
    // One action on the order in CTE_ORD_NO: with a rider code its assignment,
    // else the new state, or OrderState::Reaccepted to take a cancelled order
    // again as a new one. Tells the user the outcome; true when the server
    // accepted. sSpare is not read: the state change's spare field always goes
    // empty.
    bool func_Ord_Status(const QString &sStatus, const QString &sWkCode, const QString &sCancelCd,
                         const QString &sSpare = QString());
    // An action on the loaded order went out and its reply was lost: the
    // window and the board read the order again, then the outcome is told
    // as unknown (What names the action).
    void proc_Order_Outcome_Unknown(const QString &What);
    // A state button: its tag is the new state; "배차" (OrderState::Assigned) only
    // shows the riders.
    void CBT_12001Click(QPushButton *Sender);
    // "배달요청": the modification saved first, then OrderState::Requested.
    void cxButton86Click();
    // "취소" (FICANCEL_TYPE 1) and "취소+정산취소" (2): the reasons pop up.
    void CBT_14002Click();
    void CBT_540021Click();
    // "수정정산": the modification saved, then the settlement made again.
    void CBT_AJ_RECALCClick();
    // "정산취소": asks, then cancels the order's settlement.
    void CBT_AJ_CANCELClick();
    // Riders who can take the order, fewest running orders first.
    void proc_Load_Riders();
    // "즉시배차" (column 8) assigns the focused rider.
    void CTV_DVRYCellClick(int column);
    // Opens an order of today's business day from the customer's past orders.
    void CTV_CU_ORDCellDblClick(Qt::KeyboardModifiers modifiers);

    // Customer page.
    QPushButton *CBT_CU_TEL = nullptr; // "검색"
    QLineEdit *CTE_CU_NO = nullptr;    // hidden
    QLineEdit *CTE_CU_NAME = nullptr;
    QLineEdit *CTE_USE_CNT = nullptr;
    ImageCombo *CCB_GENDER = nullptr;
    ImageCombo *CCB_AGE = nullptr;
    QLabel *CRB_CUST = nullptr;
    QLabel *cxLabel18 = nullptr;
    ImageCombo *cxImageComboBox1 = nullptr;
    QPushButton *CBT_APP_SEND = nullptr;
    QLabel *CTE_APP_AUTH_DT = nullptr;
    QLabel *CTE_FIRST_ORD_DT = nullptr;
    QLineEdit *CTE_PELMO_PAY = nullptr;
    QLineEdit *CTE_APP_CNT = nullptr;
    QLineEdit *CTE_CU_MEMO = nullptr;
    QPushButton *cxButton19 = nullptr; // "저장"
    QTabWidget *cxPageControl3 = nullptr; // 0 past orders, 1 past goods
    GridView *CTV_CU_ORD = nullptr;
    GridView *CTV_CUST_GOODS = nullptr;
    QFrame *pnl_Cu_Old_Addr = nullptr;
    GridView *CTV_CU_ADDR = nullptr;
    // The customer's address (the hidden parts carry it to the fee and the save).
    QLineEdit *CTE_ADDR_NAME = nullptr;
    QLineEdit *CTE_ADDR1 = nullptr;
    QPlainTextEdit *CM_ADDR_DETAIL = nullptr;
    QLineEdit *CTE_CU_MAP_X = nullptr;
    QLineEdit *CTE_CU_MAP_Y = nullptr;
    QLineEdit *CTE_ADDR_NAME_OLD = nullptr;
    QLineEdit *CTE_ADDR_NAME_NEW = nullptr;
    QLineEdit *CTE_AREA1 = nullptr;
    QLineEdit *CTE_AREA2 = nullptr;
    QLineEdit *CTE_CU_ADDR_8 = nullptr;
    QLineEdit *CTE_CU_ADDR_9 = nullptr;
    QLineEdit *CTE_CU_ADDR_10 = nullptr;
    QLineEdit *CTE_CU_ADDR_11 = nullptr;
    QLineEdit *CTE_CU_ADDR_12 = nullptr;
    QLineEdit *CTE_AREA7 = nullptr;

    // Delivery group, fee and cooking time.
    QGroupBox *cxGroupBox2 = nullptr;    // delivery or takeout (food stores)
    QGroupBox *cxGroupBox13 = nullptr;   // errand (errand stores)
    QRadioButton *CRB_HANTIS = nullptr;  // "편의점심부름"
    QLabel *cxLabel3 = nullptr;          // "조리시간" or "준비시간"
    QRadioButton *CRB_ORD = nullptr;     // "배달"
    QRadioButton *CRG_TAKEOUT = nullptr; // "테이크아웃"
    ImageCombo *CCB_O8 = nullptr;        // value: delivery-type code
    QLineEdit *CTE_DVRY_TYPE_NAME = nullptr;
    GridView *CTV_DVRY_TYPE = nullptr;   // page 1
    MoneyEdit *CSE_DEL_FEE = nullptr;
    QLineEdit *CCE_BASE_FEE = nullptr;
    QComboBox *CCB_DEL_CNT = nullptr;
    // Amounts of the order: goods, discount, service, to receive, prepaid.
    QGroupBox *cxGroupBox24 = nullptr;
    MoneyEdit *CCR_GOODS_AMT = nullptr, *CCR_DOWN_AMT = nullptr, *CCR_SRV_AMT = nullptr;
    MoneyEdit *CCR_AMOUNT = nullptr, *CCR_PRE_AMT = nullptr;
    QLabel *cxLabel14 = nullptr, *cxLabel15 = nullptr, *cxLabel37 = nullptr;
    // Captions the form changes at run time (shop type, delivery kind, edition).
    QLabel *cxLabel5 = nullptr, *cxLabel7 = nullptr, *cxLabel8 = nullptr, *cxLabel19 = nullptr, *cxLabel23 = nullptr,
           *cxLabel24 = nullptr, *cxLabel25 = nullptr, *cxLabel26 = nullptr, *cxLabel27 = nullptr, *cxLabel43 = nullptr;
    // Takeout pick-up and kitchen order times (takeout only), and whether
    // cooking starts after dispatch (delivery only).
    ImageCombo *CCB_TAKEOUT_TIME = nullptr;
    ImageCombo *CCB_READ_TIME = nullptr;
    QLabel *CLB_READY_CTH = nullptr;
    QGroupBox *CGB_READH_CTH = nullptr;
    QRadioButton *CBR_READY_CTH_Y = nullptr;
    QRadioButton *CBR_READY_CTH_N = nullptr;
    QLabel *cxLabel4 = nullptr;          // fee caption, with the surcharge
    QLabel *CLB_DIS = nullptr;           // distance in km
    QLineEdit *CTE_DIS = nullptr;        // distance in metres (hidden)
    QGroupBox *CGB_DVRY_CHARGE = nullptr;
    QPlainTextEdit *CMM_DVRY_CHARGE = nullptr;
    ImageCombo *CCB_WAIT_TIME = nullptr;
    int CCB_WAIT_TIME_Tag = 0;
    ImageCombo *CCB_ORG_COOKING_TIME = nullptr; // hidden template of the cooking items
    // Parameter text of the last fee request sent; empty: the next is sent.
    QString GS_DELIVERY_CHARGE;
    QLineEdit *CTE_ST_NO = nullptr;
    QLineEdit *CTE_ST_NAME = nullptr;
    QLineEdit *CTE_CU_TEL = nullptr;
    QLineEdit *CTE_ORD_NO = nullptr;      // text: order to modify; hint (placeholder): "1" or "2" from the caller
    QLineEdit *CTE_ADDR_WORD_S2 = nullptr;
    ImageCombo *CCB_O3 = nullptr;         // order path
    static constexpr int kOrdPathTagRole = Qt::UserRole + 1; // CCB_O3 item tag
    TTagGroupBox *cxGroupBox17 = nullptr; // menu board
    // Cancel reasons (items: caption = reason name, data = reason code as integer).
    QMenu *PPM_CANCEL = nullptr;

    // Resets the window for a new order of the store in CTE_ST_NO.
    void proc_Acc_init();
    // Prepares the window by GI_GUBUN before the caller shows it.
    void proc_Init();
    // Prepares a free window, already placed on its tab, for a new order of
    // a call: the call's store (none: the store fields empty), the caller's
    // number as the customer's telephone unless the store itself calls. A
    // store that takes no orders (its state not "1"), or no store, leaves the
    // store page in front. The caller shows the window.
    void takeCall(const IncomingCall &Call);
    // The keyboard's place once the shown window comes to the front: the
    // start field the settings name (ACC_START: the telephone, else the place
    // name search unless AddrPopup sends it to the popup). bringFieldPage: its
    // page comes to the front (a window opened by the user, whose page nothing
    // else chose); otherwise the page in front stays (the one a caller's
    // lookup chose) and, when the field is not on it, its first control takes
    // the keyboard, so that the keyboard is never on a field that is not shown.
    // A modify window: the first control of the page its order opened on.
    void proc_Focus_Start(bool bringFieldPage);
    // The keyboard back to this window in front: the control that last had it
    // here, else the first control of the page in front.
    void proc_Focus_Back();
    // The keyboard to the detail address after the address popup closed: its
    // page (the customer page) comes to the front, as the popup's search
    // had the user's attention, so that what he types next is seen.
    void proc_Focus_AddrDetail();
    // proc_Init, then the menu board's group filter starts over.
    void proc_ReInitialization();
    // ---- an existing order in the modify window ----
    // Loads the order in CTE_ORD_NO (list kind in its placeholder) into the form.
    void proc_Load_Ord_Modify();
    // Whether the last proc_Load_Ord_Modify read the order's header.
    bool FOrderLoaded = false;
    // The order's history into CTV_ORD_HIST.
    void proc_Load_Ord_Hist();
    // The discount breakdown into the hint of the discount.
    void proc_Load_Discount();
    // Checks and saves the modified order (with its goods when they changed).
    bool func_Ord_Modify();
    // Tells the server the goods of the order are sent again.
    bool func_Ord_Goods_Renew();
    // The fields of the modify request.
    QStringList func_Ord_Modify_Fields(const TOrderForm &Form) const;
    // A "수정" button: saves and closes the tab.
    void CBT_10009Click();
    QLineEdit *CTE_ORG_ORD_NO = nullptr; // the order this one was accepted again from; "0" none
    QLineEdit *CTE_BR_NO = nullptr;      // the order's branch
    QWidget *cxGroupBox23 = nullptr;     // the order's customer, address and fee area
    // Full telephone of an order of another user's store, whose shown number is masked.
    QString GS_CU_TEL;
    // Fills the store list; the first eligible store is chosen when none is.
    void proc_InitStGrid();
    // Filters the store list by the typed name.
    void proc_Filter_Store();
    // Filters the rider list of page 7 by name, or by terminal number when digits are typed.
    void proc_Filter_Worker();
    QLineEdit *CTE_DVLY_SEARCH = nullptr;
    GridView *CTV_DVRY = nullptr; // riders (page 7), columns named as they are read
    // Opens the address page for entry: the place names, or the search
    // results when the store has no place-name groups; the keyword edit
    // focused once the form is prepared (the telephone edit before).
    void proc_Open_Addr_Search();
    // ---- finding the address ----
    // Puts an address on the form and asks the fee again; an empty record
    // clears the address and the coordinates.
    void proc_Set_Addr_Data(const TMSG_ADDR &address);
    // The address fields as they are now, with the caller whose used address
    // they hold; the restore puts every field back as it was and asks the fee
    // again only when a field had changed meanwhile.
    TAddrSnapshot addrSnapshot() const;
    void restoreAddrSnapshot(const TAddrSnapshot &snapshot);
    // Searches the keyword around the store: its own place names within the
    // radius, then the address and the keyword passes of the address service.
    void proc_Load_Addr_Daum(int page);
    // Puts a result row's address on the form, resolving a place first; -1 does nothing.
    void proc_Apply_Search_Addr(int row);
    // Lists the place names that pass the dong, parcel, consonant and group
    // filters and puts the first (or no address) on the form.
    void proc_Fill_Addr_Words();
    // Lists the store's legal or administrative dongs.
    void proc_Fill_Addr_Dong();
    // Handlers of the address page.
    void proc_Addr_Dong_Click(int record);
    void proc_Bunji_Click(int record);
    void proc_Addr_Word_Click();
    void proc_Dong_Kind_Click(QRadioButton *button);
    void proc_Distance_Closed();
    void proc_Show_Map();
    void proc_Detail_Key(QPushButton *key);
    void proc_Addr_Reset();
    QTabWidget *cxPageControl4 = nullptr; // 0 place names, 1 search results (tabs hidden)
    GridView *CTV_ADDR_DONG = nullptr;
    QPushButton *btnGrpAllGoodsWordSearch = nullptr; // "주소 검색"
    QPushButton *cxButton105 = nullptr;              // "초기화"
    QPushButton *cxButton106 = nullptr;              // "자주쓰는 명칭"
    // The order's address line and fee, shown on the address page.
    QLineEdit *takenAddress = nullptr;
    QLineEdit *takenFee = nullptr;
    QPushButton *CBT_ADDR = nullptr;                 // "주소찾기"
    QPushButton *CBT_MAP = nullptr;                  // "지도"
    QPushButton *cxButton76 = nullptr;               // "상세주소문구"
    QPushButton *cxButton61 = nullptr;               // "확인" of the detail keypad
    QList<QPushButton *> detailKeys;                 // the other keys of the detail keypad
    Browser *CRM_MAP = nullptr;
    // Looks the customer up by the telephone number, then the used addresses.
    void proc_Load_Customer();
    // The customer's used addresses (at most three distinct places).
    void proc_Load_Cu_Addr();
    void proc_Save_Customer();
    // Asks for the delivery fee when its inputs changed and shows it.
    void proc_Delivery_Charge();
    // Delay minutes of the group in CCB_O8 that count toward cooking.
    int func_Delay_Time() const;
    void proc_Cooking_Time();
    // Delivery or takeout: takeout puts the address aside and zeroes the fee;
    // delivery brings the address back and asks the fee again.
    void proc_Set_Ord_Kind();
    // Order-path items of CCB_O3; sOrdPathCd is the modified order's path.
    void proc_Set_Ord_Path(const QString &sOrdPathCd);
    // Delivery groups of the chosen store into CCB_O8 and the group list.
    void proc_Load_Dvry_Type();
    // State, delay and surcharge columns of the group list, then its name filter.
    void proc_Refresh_Dvry_Type();
    QLineEdit *CTE_DVRY_NAME = nullptr; // group-list filter
    QPushButton *cxButton1 = nullptr;   // group-list "검색"
    QPushButton *cxButton26 = nullptr;  // rider-list "검색"
    QPushButton *cxButton16 = nullptr;  // closes the fee calculation box
    QLabel *cxLabel10 = nullptr;        // "특이사항"; the used-address panel opens under it
    QPlainTextEdit *CM_ETC = nullptr;   // the order's notes
    QLabel *cxLabel12 = nullptr;        // discount caption (its hint: the discount breakdown)
    // Keyword address search results: the shown text, the twelve address parts, "구분", "유형".
    GridView *cxGridADDRGrpAll = nullptr;
    // Order history of the modified order (page 5).
    GridView *CTV_ORD_HIST = nullptr;
    // Legal or administrative dongs on the place-name page; Tag 1 while the store sets them.
    QGroupBox *cxGroupBox36 = nullptr;
    int cxGroupBox36_Tag = 0;
    QRadioButton *CRB_DONG = nullptr, *CRB_DONG8 = nullptr;
    // The order's goods: goods lines with their additional goods.
    GoodsTree *CTL_GOODS = nullptr;
    // The order's goods lines: those of CTL_GOODS; a window without it (the
    // quick window) reads an empty list that nothing fills. Never nullptr.
    GoodsTreeModel *func_Order_Lines() const;
    // Address pages: 0 "지도", 1 "상세지명" (house-number keys CTV_BUNJI2),
    // 2 "자주사용하는명칭" (consonant list CTV_CHOSUNG, groups, names).
    QTabWidget *cxPageControl2 = nullptr;
    GridView *CTV_BUNJI2 = nullptr;
    GridView *CTV_CHOSUNG = nullptr;
    // Refills the two fixed pick lists of the address pages.
    void proc_Fill_Pick_Lists();
    // Menu-board filters: consonant buttons (Tag 0 "전체" to 8 "기타"), whose
    // choice cxGroupBox18 keeps in Tag and Hint, the price filter and the name.
    TTagGroupBox *cxGroupBox18 = nullptr;
    QString cxGroupBox18_Hint;
    QPushButton *CBT_ST_ALL = nullptr;
    QList<QPushButton *> consonantButtons;
    ImageCombo *CCB_CHARGE = nullptr;
    QLineEdit *CTE_GOODS_NAME = nullptr;
    QPushButton *cxButton2 = nullptr; // "검색": the goods name from the first group
    // A consonant button chosen: keeps its filter and starts from the first group.
    void proc_Consonant_Click(QPushButton *button);
    // The price filter changed: back to all consonants and the first group.
    void proc_Charge_Change();
    // Menu board's goods groups (GRP_NAME "그룹", hidden GRP_NO).
    GridView *CTV_GOODS_GRP = nullptr;
    // Keyword groups of the store (GRP_TEXT "그룹", hidden GRP_NO "그룹코드",
    // hidden VIEW_ORDER "순번") and their place names.
    GridView *CTV_ADDR_GRP = nullptr;
    int CTV_ADDR_GRP_Tag = -1;
    GridView *CTV_ADDR_WORD = nullptr;
    // Pay-transfer page: balances, cash button and transfer fields.
    MoneyEdit *cxCurrencyEdit1 = nullptr;
    MoneyEdit *cxCurrencyEdit2 = nullptr;
    MoneyEdit *cxCurrencyEdit3 = nullptr;
    QPushButton *cxButton25 = nullptr;
    QLineEdit *cxTextEdit3 = nullptr;
    QLineEdit *cxTextEdit4 = nullptr;
    int cxTextEdit4_Tag = 0;
    // Recipients of the loaded order (ID hidden, side, name, telephone,
    // relation) and the send button.
    GridView *CTV_SEND_CASH = nullptr;
    QPushButton *cxButton29 = nullptr; // "송금하기"
    // Lists the recipients of the order in CTE_ORD_NO.
    void proc_Load_Pay_Targets();
    // The chosen recipient, the amount, the PIN and the recipient list emptied.
    void proc_Clear_Pay_Input();
    // Takes the focused recipient into cxTextEdit4.
    void proc_Set_Pay_Target();
    // "송금하기": the checks, then the transfer.
    void proc_Send_Pay_Click();
    // Sends the transfer; 1 when the server took it, else 0.
    int func_Send_Pay();
    // Pay buttons: at most one down ("카드" down at first).
    QPushButton *cxButton23 = nullptr; // "카드"
    QPushButton *cxButton27 = nullptr; // "선결제"

    // ---- goods and amounts ----
    // The tree's "-" and "+" on a line.
    void proc_Goods_Minus(GoodsTreeModel::Ref ref);
    void proc_Goods_Plus(GoodsTreeModel::Ref ref);
    // Goods changed in the modify window.
    bool GB_GOODS = false;

    // The menu board: goods frames in a scroll area inside cxGroupBox17.
    QScrollArea *cxScrollBox1 = nullptr;
    QWidget *CGB_GOODS = nullptr;
    QList<TFRM_GOODS *> GSL_GOODS;
    // Filters of the last build; FSELECT_ST_CLOSE forces the next one.
    TBoardFilter FSELECT_BOARD;
    bool FSELECT_BUILT = false;
    bool FSELECT_ST_CLOSE = false;
    // Number of board builds so far (a build that changed nothing is not one).
    int boardBuilds = 0;
    void proc_Set_Menu_Board();
    // A board button: name or price (k 0), "+" (k 1) or "-" (k 2) of frame d (tag d*10+k).
    void proc_SPF_Click(QObject *Sender);
    // The sale/stop button of a frame.
    void proc_GUSE_Click(QPushButton *Sender);
    void proc_Mod_Goods_Status(const QString &G, const QString &S);
    // A click in the goods tree or the goods amount: with "VKeyboard" "Y" as
    // well, as proc_Show_Menu_Pop.
    void proc_Open_Menu_Pop();
    // With the picker setting ("MenuPopup" "Y") and goods the user may change:
    // the notice panel shows and the touch picker opens on this form's goods.
    void proc_Show_Menu_Pop();
    // The goods of an order the user may not change (another store's) are locked.
    bool func_Goods_Locked() const;
    // Hides the touch picker when this form opened it (the store or the order changed).
    void proc_Hide_Menu_Pop();
    // The picker's "닫기": its lines (an emptied list too), discount and service
    // charge become this form's, and the amounts are recomputed.
    void proc_Set_Picked_Goods(GoodsTree *From, qint64 Down, qint64 Srv);
    // After a change of the goods lines: a list that had lines and has none now
    // leaves the goods amount at 0 (typed again by hand).
    void proc_Goods_Emptied(bool HadLines);
    QLabel *pnlAlarmPopup = nullptr;

    // Option panel of a goods item with options or additional goods.
    QFrame *PNL_OPTION = nullptr;
    QGroupBox *cxGroupBox21 = nullptr;
    QString cxGroupBox21_Hint; // goods number
    GridView *CTV_OP[4] = {};  // CTV_OP1 .. CTV_OP4 (columns NAME_TEXT, OP_NO, VIEW_ORDER, OP_NAME)
    QLabel *pnlOpNoGoods[4] = {};
    GridView *CTV_ADD_GOODS = nullptr; // MINUS, NAME_TEXT, OP_NO, VIEW_ORDER, PLUS
    QLineEdit *CTE_GOOD_NAME = nullptr;
    QString CTE_GOOD_NAME_Hint;
    QPushButton *cxButton22 = nullptr; // "-" (Tag 1)
    QPushButton *cxButton21 = nullptr; // "+" (Tag 0)
    QPushButton *cxButton18 = nullptr; // "닫기"
    void proc_Load_Option(const QString &G);
    // The goods record G of the menu board's store; nullptr when the store
    // does not list it.
    const TGOODS_LIST *func_Board_Goods(const QString &G) const;
    void proc_Option_Text();
    // The panel's "-" (iType 1) or "+" (iType 0).
    void proc_Option_Button(int iType);
    // A click in the additional-goods grid: its "-" or "+" column.
    void proc_Add_Goods_Click(int record, int column);
    // A click in the past-goods grid's name column orders it again.
    void proc_Cust_Goods_Click(int record, int column);

    // ---- checking and saving ----
    // Checks and saves a new order; a is the pressed button's tag.
    bool func_Ord_Accept(const QString &a);
    // The last save's reply (a new order's or a modification's) was lost
    // after it went out: the server may hold it, and the next save of this
    // form asks first.
    bool FSaveOutcomeUnknown = false;
    // Outcome (when given) gets what became of the request: a lost one is
    // left for the caller to tell.
    bool func_Ord_Complete(TSendOutcome *Outcome = nullptr);
    // The boxes after the goods lines and the completion of a saved order or
    // modification (Lead "주문은 접수되었으나" or "수정은 저장되었으나"): lines
    // refused, lines and a completion whose outcome is unknown. True when
    // anything is unknown; the board then reads the orders again.
    bool proc_Tell_Follow_Ups(const QString &Lead, const QStringList &FailedLines, const QStringList &UnknownLines,
                              TSendOutcome Completed);
    // The accept or inquiry button: stays down until the save ends.
    void proc_Accept_Click(QPushButton *button);

    // Takes a row of the used-address grid into the address fields.
    void proc_Take_Cu_Addr(int record, bool byClick);
    // Cancels the shown order with the item's reason code.
    void proc_ppm_Click(QAction *Sender);
    // Hides this window and its tab (see proc_Close_Tab above); a quick
    // window only hides.
    void proc_Close_Tab();
    // The group's usable and sendable balances on the pay page (stars
    // without master rights); the board's cash refresh renews them.
    void proc_Set_Pay_Balances();

    // Cancel kind: 1 the state only, 2 the state and then the settlement.
    int FICANCEL_TYPE = 1;
    // Reason code of the last cancel chosen in the menu.
    int FI_CANCEL_REASON = 0;
    // 1 while wheel scrolling is redirected to a grid; closing resets it.
    int ApplicationEvents1_Tag = 0;
    // A wheel turn over the long lists while ApplicationEvents1_Tag is 1:
    // one row (or line) per notch in the list the page shows; true when the
    // turn was taken so.
    bool ApplicationEvents1Message(QObject *watched, QEvent *event);
    // The page control's new page: delivery groups, address entry, menu
    // board or picker. Nothing while cxPageControl1_Tag is 1.
    void cxPageControl1Change();
    int cxPageControl1_Tag = 0;
    // The widgets whose wheel turns ApplicationEvents1Message translates.
    QList<QObject *> wheelLists;
    // The part of a notch turned but not yet stepped (signed like the turn).
    int wheelRest = 0;

    // ---- phrases ----
    QPushButton *CBT_FAV = nullptr; // "상용구"
    QMenu *PPM_USER_MSG = nullptr;
    QList<QAction *> userMsgItems; // MenuItem6 .. MenuItem10: Msg1 .. Msg5
    QAction *MenuItem4 = nullptr;  // separator before "사용자설정"
    QAction *MenuItem5 = nullptr;  // "사용자설정"
    QFrame *pnlUserMsg = nullptr;  // "사용자 저장 문구"
    QList<QPushButton *> userMsgLabels;   // "설정1" .. "설정5" (cxLabel31 .. cxLabel35)
    QList<QLineEdit *> CTE_USER_MSG;      // CTE_USER_MSG1 .. CTE_USER_MSG5
    QPushButton *cxButton20 = nullptr;    // "저장"
    QPushButton *cxButton24 = nullptr;    // "닫기"
    // Before PPM_USER_MSG opens: the user phrases as its items.
    void proc_User_Msg_Popup();
    // A menu item chosen: its phrase in front of CM_ETC, or the phrase panel.
    void proc_User_Msg_Click(QAction *item);
    // A label "설정n" clicked: the edit n's phrase in front of CM_ETC.
    void proc_User_Msg_Label(int tag);
    // "저장": Msg1 .. Msg5 from the edits, written to the settings file.
    void proc_Save_User_Msg();
    bool GB_LOAD = false;
    bool GB_CAL_CHARGE = false;

protected:
    // Which window the construction makes: the intake window, or the quick
    // intake window, which lacks the goods tree, the lock-time and
    // takeout-time choices, the ready-after-dispatch choice and the errand
    // box (their pointers stay nullptr and every use of them is skipped).
    enum class TLayout { Intake, Quick };
    TFRM_ACCEPT(QWidget *parent, TBuild build, TLayout layout);
    bool func_IsQuick() const { return m_layout == TLayout::Quick; }
    // A double-click on the address name caption: the address typed so far
    // goes, the address line and the areas stay.
    void proc_Clear_Addr_Name();
    // Shows the problem and moves the focus to its field; true when there is none.
    bool proc_Show_Input_Problem(const TInputProblem &problem);

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TLayout m_layout = TLayout::Intake;
    // The goods lines func_Order_Lines gives a window without CTL_GOODS: always empty.
    GoodsTreeModel *m_noGoodsLines = nullptr;
    // The construction steps, in the order the constructor calls them: one a
    // page or a group of controls. The customer page gives the row its fee
    // area stands in; the fee area gives the row of the pay buttons.
    void buildStorePage();
    QHBoxLayout *buildCustomerPage();
    // The used-address panel, a row of the customer page's form.
    void buildUsedAddrPanel(QGridLayout *form, int row);
    QHBoxLayout *buildFeeArea(QHBoxLayout *upperRow);
    void buildDvryGroupPage();
    void buildRiderPage();
    void buildMenuPage();
    // The order's goods tree and the amounts in the left column.
    void buildOrderGoods(QWidget *leftColumn, QVBoxLayout *leftLayout);
    // The menu board, the option panel, the goods tree's and amounts' handlers.
    void buildGoodsArea();
    void buildHistoryPage();
    void buildAddressPages();
    void buildPayPage(QHBoxLayout *payRow);
    // The recipient list and the send button of the pay page.
    void buildPayTransfer(QFormLayout *payLayout);
    // The phrase button, menu and panel beside the notes; the wheel's lists.
    void buildAuxiliaries();
    // The fee caption's click (the fee detail) and the building-name
    // caption's double-click (the address name cleared).
    void proc_Caption_Event(QObject *watched, QEvent *event);
    // The button groups under the pages.
    void buildStatusButtons(QVBoxLayout *layout);
    // The loaded order's state indicators above them, its kept values and the "수정" buttons' handler.
    void buildOrderState(QVBoxLayout *layout);
    // What every opening clears and enables before the window's own kind is prepared.
    void prepareOpening();
    // The modify window: the order loaded, its pages, and another store's order read-only.
    void initModifyWindow();
    // The last step of every opening: the form ready for fee requests.
    void finishOpening();
    // The order's header row, goods lines and additional goods onto the form
    // (a window without the goods tree takes no goods lines).
    void applyOrderHeader(const QJsonValue &row);
    void addOrderGoods(const QJsonArray &Lines, const QJsonArray &Added);
    // The cooking-time label and item from the stored minutes, the ready flag and the base time.
    void showCookingTime(const QString &Minutes, const QString &ReadyFlag, const QString &BaseTime);
    // The rider grid's columns, and the handlers of the order actions.
    void buildRiderGrid();
    void buildOrderActions();
    // The chosen cancel reason applied as FICANCEL_TYPE says.
    void proc_Cancel_Order(const QString &sCancelCd);
    // Store data on the lists of the address and menu pages and the pay page.
    void proc_Fill_Addr_Grp(const TST_LIST &store);
    void proc_Fill_Goods_Grp(const TST_LIST &store);
    void clearOrderFields();
    void clearCustomerFields();
    // Customer, address and fee of the previous order, before a new one; every
    // opener (a call, a reused tab, the modify window) runs it.
    void clearCustomerAndFee();
    // The address texts takeout put aside (empty while delivering).
    QStringList m_keptAddress;
    // Telephone of the caller whose used address fills the address fields; empty when the
    // address was typed or searched. Another caller's lookup must not keep that address.
    QString m_addrTakenFor;
    // The address controls, the detail, the distance and the fee.
    void clearAddressFields();
    // The address fields a snapshot holds, in the order of its texts.
    QList<QLineEdit *> addrSnapshotEdits() const;
    // After the address fields changed: the fee again (none without a position).
    void afterAddrChanged();
    // The address controls a chosen result replaces (not the detail, not the fee).
    void clearAddrControls();
    // The text to the clipboard, then the address page for entry.
    void openAddrSearchFrom(const QString &text);
    // The store's place names and goods (each loaded once per run), then its
    // data on the form.
    void loadStore(const QString &code);
    // Page 0 (place names, "자주쓰는 명칭" down) or 1 (results, "주소 검색" down).
    void showAddrPage(int page);
    // The keyword edit focused with the caret at its end (when showing).
    void focusAddrWord();
    // The store whose place names the address page lists (nullptr when none).
    const TST_LIST *addrStore() const;
    // Fee 0 and distance 0, as no fee is known (takeout, a failed fee request);
    // the breakdown goes with the fee.
    void clearFeeAndDistance();
    // As clearFeeAndDistance, and the fee is asked again even for the same
    // inputs (a failed request, an address without a position).
    void dropFee();
    void fillCustomer(const QJsonValue &row);
    // The caret to the end of the detail address, and the keyboard to it
    // where it is shown; on a page behind (the address search in front) the
    // keyboard stays where the user works, never on a field he cannot see.
    void focusAddrDetail();
    // Whether the user has this window before him: shown, and for an intake
    // window its tab the container's current one (a quick window has none).
    bool inFront() const;
    // The menu page's Tab order (see proc_Set_Menu_Board), and the amounts' own order in it.
    void orderMenuTabs();
    QList<QWidget *> m_amountTabs;
    // The page of cxPageControl1 holding the widget, -1 for none.
    int pageOf(const QWidget *widget) const;
    // The first control of the page in front that Tab reaches; nullptr for none.
    QWidget *firstControlInPage() const;
    // Whether the keyboard may be put on the widget: shown, enabled and taking Tab.
    static bool canTakeFocus(const QWidget *widget);
};
