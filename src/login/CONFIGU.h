#pragma once
// The settings screen (FRM_CONFIG), one of the top menu's board screens. Its
// page control holds the settings pages; the caller-ID page has an inner one
// with the caller-ID server ("키폰") and the two device frames ("CID장비").
// Almost every control stores its value in the shared records and the
// settings file the moment it is clicked; the connection groups, the
// "배달통" account, the store-name matching and the regions have a "저장".
#include "foundation/ColorText.h"
#include "main/BoardScreen.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>

class GridView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TFRM_CID_SET;
class TFRM_PRINT_SET;
class QStandardItemModel;
struct TST_LIST;

// The PC's serial ports, sorted, by the path a port is opened with. Tests put
// a list of their own in its place.
extern std::function<QStringList()> gSerialPortList;

// The thirteen colours of the order-list colour pickers, in list order.
struct TPickerColour
{
    TColor color;
    const char *name;
};
extern const std::array<TPickerColour, 13> kPickerColours;

// One store-name request of the delivery-app matching: app "1" 배달의 민족,
// "2" 요기요, "3" 배달통; mode "1" a new registration (no number), "2" a change of
// a registered name.
struct TStoreAppSend
{
    int app = 0; // 0, 1, 2: index of the app
    QString mode;
    QString number;
    QString name;
};
// What one row of the matching grid sends, app by app in their order, given
// the row's numbers and names (as typed) and the names the store record keeps.
QList<TStoreAppSend> func_StoreAppSends(const std::array<QString, 3> &Numbers, const std::array<QString, 3> &Names,
                                        const std::array<QString, 3> &Stored);
// The request text of one send: user│mode│number│store│app│name│.
QString func_StoreAppVal(const QString &User, const QString &StCode, const TStoreAppSend &Send);

class TFRM_CONFIG : public BoardScreen
{
    Q_OBJECT
public:
    explicit TFRM_CONFIG(QWidget *parent = nullptr);

    QTabWidget *cxPageControl1 = nullptr;
    QWidget *cxTabSheet6 = nullptr; // 기본설정
    QWidget *cxTabSheet7 = nullptr; // 기본설정2
    QWidget *cxTabSheet1 = nullptr; // 프린터기설정
    QWidget *cxTabSheet2 = nullptr; // CID설정
    QWidget *cxTabSheet8 = nullptr; // 주문어플브랜드매칭
    QWidget *cxTabSheet3 = nullptr; // 지역
    QTabWidget *cxPageControl2 = nullptr;
    QWidget *cxTabSheet4 = nullptr; // 키폰
    QWidget *cxTabSheet5 = nullptr; // CID장비
    TFRM_CID_SET *FRM_CID_SET1 = nullptr;
    TFRM_CID_SET *FRM_CID_SET2 = nullptr;
    // The four receipt printers' frames on 프린터기설정 (FRM_PRINT_SET1 .. 4).
    std::array<TFRM_PRINT_SET *, 4> FRM_PRINT_SET{};

    // ---- 기본설정 ----
    QCheckBox *CCB_ALAM_LOGIN = nullptr;
    QCheckBox *CCB_ALAM_1001 = nullptr;
    QCheckBox *CCB_ALAM_3001 = nullptr;
    QCheckBox *CCB_ALAM_3003 = nullptr;
    QCheckBox *CCB_ALAM_4001 = nullptr;
    QCheckBox *chkAlarmMessage = nullptr;
    QCheckBox *CCB_AUTO_CLOSE = nullptr;
    QRadioButton *CRB_MSG_TIME1 = nullptr; // 1000 ms
    QRadioButton *CRB_MSG_TIME2 = nullptr; // 1500 ms
    QRadioButton *CRB_MSG_TIME3 = nullptr; // 2000 ms
    QComboBox *CCB_FONT_SIZE = nullptr;    // "8" .. "14"
    QRadioButton *cxRadioButton1 = nullptr; // notice sound once
    QRadioButton *cxRadioButton2 = nullptr; // repeated until confirmed
    QRadioButton *radOrdWkControl = nullptr;
    QRadioButton *radWorkWkControl = nullptr;
    QLineEdit *CTE_SERIAL_NO = nullptr;
    QGroupBox *gbTransApp = nullptr;
    QCheckBox *chkTransAppAuto = nullptr;
    QPushButton *btnTransAppExec = nullptr;
    QCheckBox *chkMenuNewPop = nullptr;
    QRadioButton *CRB_ACC_CUST = nullptr; // Tag 0
    QRadioButton *CRB_ACC_ADDR = nullptr; // Tag 1
    QCheckBox *chkSearchAutoAddr = nullptr;
    QCheckBox *chkSearchAutoDaum = nullptr;
    QCheckBox *chkViewAddrDetail = nullptr;
    QListWidget *CHK_ORD_GRID = nullptr; // a ticked caption is a column taken off the order lists
    QComboBox *ccbNormalBColor = nullptr;
    QComboBox *ccbNormalFColor = nullptr;
    QComboBox *ccbStOrdNoCheckBColor = nullptr;
    QComboBox *ccbStOrdNoCheckFColor = nullptr;
    QComboBox *ccbOrdDvryNotAddrBColor = nullptr;
    QComboBox *ccbOrdCardCancelFColor = nullptr;
    QComboBox *ccbOrdDvryNotAddrFColor = nullptr;  // disabled: "일반색상"
    QComboBox *ccbOrdCardCancelBColor = nullptr;   // disabled: "일반색상"
    QLabel *lbNormalColor = nullptr;
    QLabel *lbStOrdNoCheckColor = nullptr;
    QLabel *lbOrdDvryNotAddrColor = nullptr;
    QLabel *lbOrdCardCancelColor = nullptr;
    QPushButton *cxButton2 = nullptr; // 아크로 에디트 설치
    QGroupBox *gbWidget = nullptr;    // hidden
    QCheckBox *CCB_USE_WIDGET = nullptr;
    QGroupBox *gbStoreTree = nullptr; // hidden
    QCheckBox *chkTreeStoreExpand = nullptr;

    // ---- 기본설정2 ----
    QRadioButton *radOrdFocusSelect = nullptr;
    QRadioButton *radOrdFocusViewPos = nullptr;
    QRadioButton *radCookDateView1 = nullptr;
    QRadioButton *radCookDateView2 = nullptr;

    // ---- CID설정 / 키폰 ----
    QCheckBox *CCB_CID_USE = nullptr;
    QCheckBox *CCB_IGUBUN = nullptr; // hidden
    QLineEdit *CTE_CID_STATION = nullptr;
    QComboBox *CCB_CID_IP = nullptr; // "직접입력", then the configured servers
    QLineEdit *CTE_CID_IP = nullptr;
    int CTE_CID_IP_Tag = 0;          // entry of CCB_CID_IP the address came from
    QSpinBox *CCE_CID_PORT = nullptr;
    QPushButton *CBT_CU_TEL = nullptr;
    QCheckBox *CCB_KT_USE = nullptr;
    QLineEdit *CTE_KT_ID = nullptr;
    QLineEdit *CTE_KT_PW = nullptr;
    QPushButton *cxButton1 = nullptr;

    // ---- 주문어플브랜드매칭 ----
    QCheckBox *CKB_BT_USE = nullptr;
    QLabel *CLB_BT_ID = nullptr;
    QLineEdit *CTE_BT_ID = nullptr;
    QLabel *cxLabel2 = nullptr;
    QLineEdit *CTE_BT_PW = nullptr;
    QPushButton *cxButton5 = nullptr;
    QLabel *CGB_NAME = nullptr; // "   배달의 민족 연동 방식 :  "
    QCheckBox *CCB_OTHER_APP_USE = nullptr;
    QRadioButton *CRB_DLVY_TYPE_AUTO = nullptr;
    QRadioButton *CRB_DLVY_TYPE_PRT = nullptr;
    QLabel *cxLabel10 = nullptr; // PORT
    QComboBox *CCB_COM_PORT = nullptr;
    QPushButton *CBT_CHECK = nullptr;
    QPushButton *cxButton4 = nullptr; // 저장 of 가맹점 매칭
    GridView *cxGrid2 = nullptr;
    GridView *CTV_TRS_ST_NAME = nullptr; // the same object as cxGrid2
    // Columns of the matching grid.
    enum MatchColumn { kMatchStore, kMatchBmName, kMatchYgName, kMatchBtName, kMatchBmNo, kMatchYgNo, kMatchBtNo };

    // ---- 지역 ----
    QGroupBox *gbConfigAddr = nullptr;
    std::array<QCheckBox *, 17> chkAddr{}; // chkAddr01 .. chkAddr17, Tag = province 1 .. 17
    QPushButton *btnConfigAddrSave = nullptr;
    QLabel *cxLabel28 = nullptr;

    // Prepares the pages once, right after the creation (the 설정 button calls it).
    void proc_init();
    // Whether this PC's serial ports and printers have come into the lists
    // (proc_init starts the listing; the page is shown before it ends) and
    // no later search for ports ("체크") is still out.
    bool devicesListed() const { return m_devicesListed && m_listingsOut == 0; }
    // Refills the column list from the live order list and the settings file.
    void proc_Ord_Grid_Load();
    // Shows the province flags (on the test server only the seven it serves).
    void proc_Addr_Init();
    // Fills the matching grid from the store records.
    void proc_LoadStoreAppMatching();
    // Sends the new and changed store names, app by app and row by row.
    void proc_SaveStoreAppMatching();

    // Handlers (what a click of the control does).
    void CHK_ORD_GRIDClickCheck();
    void CHK_ORD_GRIDExit();
    void radOrdWkControlClick();
    void btnTransAppExecClick();
    void cxButton2Click();
    void ColorPickerCloseUp(QComboBox *Picker);
    void CCB_CID_IPClick();
    void CBT_CU_TELClick();
    void cxButton1Click();
    void CKB_BT_USEClick();
    void cxButton5Click();
    void CCB_OTHER_APP_USEClick();
    void CRB_DLVY_TYPE_PRTClick();
    void CBT_CHECKClick();
    void cxButton4Click();
    void chkAddr01Click(QCheckBox *Box);
    void btnConfigAddrSaveClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBasicTab();
    void buildBasic2Tab();
    void buildKeyPhoneTab();
    void buildLinkTab();
    void buildRegionTab();
    void wireBasicHandlers();
    void wireLinkHandlers();
    void proc_Basic_Init();
    // The three show the stored devices; this PC's serial ports and printers
    // are added when the listing comes.
    void proc_Cid_Init(const QList<QPair<QString, QString>> &Stores);
    void proc_Print_Init();
    void proc_Link_Init();
    // The serial ports and printers are listed off the window's thread and
    // come to proc_DevicesListed, which fills them in keeping the choices.
    void proc_ListDevices();
    void proc_DevicesListed(const QStringList &Ports, const QStringList &Printers);
    // The link's port list (from Ports while it has none), the shown port kept.
    void proc_Link_SetPorts(const QStringList &Ports);
    // The printers' goods groups, one list for the four, made once.
    void proc_FillGoodsGroups();
    // A settings-file write of a handler; none while the page is being loaded
    // (the records then keep the values the controls are shown).
    void writeKey(const QString &Section, const QString &Key, const QString &Value);
    // Several keys of one section in one write of the file (none while loading).
    void writeKeys(const QString &Section, const QList<std::pair<QString, QString>> &KeyValues);
    // A check box that stores "1"/"0" or "Y"/"N" in a field and a key of "User".
    template <typename Field>
    void bindFlag(QCheckBox *Box, Field &Target, const char *Key, const char *On, const char *Off);
    // Copies the delivery link's port list into CCB_COM_PORT once it has
    // entries: up to eleven looks, 100 ms apart, made by a worker.
    void checkLinkPorts();
    // Runs Work on a worker and hands its result to Done on the window's
    // thread (not once the page is gone).
    template <typename Result>
    void listOffWindow(std::function<Result()> Work, std::function<void(const Result &)> Done);
    void repaintOrderLists();
    void showColours();

    bool m_loading = false;
    // The last matching save's reply was lost: the server may have given a
    // store its number in an app meanwhile.
    bool m_appSaveUnknown = false;
    bool m_devicesListed = false;
    int m_listingsOut = 0; // worker listings not come yet
    QStandardItemModel *m_goodsGroups = nullptr;
    // The column list is being filled or its ticks applied to the boards:
    // an item changed then is no click, and the list is not filled again.
    bool m_fillingColumns = false;
};

extern TFRM_CONFIG *FRM_CONFIG;
