#pragma once
// One receipt printer's settings (the settings screen holds four, Tag 0 to 3
// for printers 1 to 4, section "Print" + (Tag + 1)). Every control stores its
// value in the printer's record and the settings file at once; "테스트" opens
// the connection and prints a short test receipt a second later.
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QWidget>
#include <functional>

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

// The test receipts: serial bytes and network lines, time "yyyy-mm-dd hh:nn:ss".
QByteArray func_TestPrintSerialBytes(const QDateTime &Now);
QByteArray func_TestPrintTcpBytes(const QDateTime &Now);

class TFRM_PRINT_SET : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_PRINT_SET(QWidget *parent = nullptr);

    int Tag = 0; // entry of gPrintSet

    QGroupBox *CGB_NAME = nullptr; // "프린터기1" .. "프린터기4"
    QCheckBox *CCB_USE = nullptr;
    QPushButton *CBT_CU_TEL = nullptr; // 테스트
    QGroupBox *cxGroupBox7 = nullptr;  // 구분
    QRadioButton *CRB_Epson = nullptr;
    QRadioButton *CRB_SynCrown = nullptr;
    QGroupBox *cxGroupBox3 = nullptr; // 연결방식
    QRadioButton *CRB_SERIAL = nullptr;
    QRadioButton *CRB_ETHERNET = nullptr;
    QRadioButton *CRB_USB = nullptr;
    QRadioButton *CRB_LPT = nullptr;
    QGroupBox *CGB_COM = nullptr;
    QComboBox *CCB_COM_PORT = nullptr;
    QComboBox *CCB_COM_RATE = nullptr;
    QGroupBox *CGB_ETHERNET = nullptr;
    QLineEdit *CTE_IP = nullptr;
    QSpinBox *CCE_PORT = nullptr;
    QGroupBox *CGB_USB = nullptr;
    QComboBox *CCB_USB = nullptr;
    QGroupBox *CGB_LPT = nullptr;
    QComboBox *CCB_LPT = nullptr;
    QGroupBox *cxGroupBox1 = nullptr; // receipt options
    QRadioButton *CRB_AUTO = nullptr;
    QRadioButton *CRB_MANUAL = nullptr;
    QCheckBox *CCB_BM_NO_PRINT = nullptr;
    QCheckBox *CCB_ST1001 = nullptr;
    QCheckBox *CCB_ST1005 = nullptr;
    QRadioButton *CRB_MOD_ALL = nullptr;
    QRadioButton *CRB_MOD_GOODS = nullptr;
    QCheckBox *CCB_ST2001 = nullptr;
    QCheckBox *CCB_ST4001 = nullptr;
    QCheckBox *CCB_TST1001 = nullptr;
    QCheckBox *CCB_TST1005 = nullptr;
    QRadioButton *CRB_TMOD_ALL = nullptr;
    QRadioButton *CRB_TMOD_GOODS = nullptr;
    QCheckBox *CCB_TST2001 = nullptr;
    QCheckBox *CCB_TST4001 = nullptr;
    QCheckBox *CCB_CUST = nullptr;
    QCheckBox *CCB_STORE = nullptr;
    QCheckBox *CCB_KITCHEN = nullptr;
    QCheckBox *CCB_KITCHEN_GOOD = nullptr;
    QCheckBox *CCB_ST_ADDR = nullptr;
    QCheckBox *CCB_GOOD_BIG = nullptr;
    QCheckBox *CCB_MEMO_BIG = nullptr;
    QCheckBox *CCB_ST_BIZNO = nullptr;
    QCheckBox *CCB_ST_CEONAME = nullptr;
    QCheckBox *CCB_ST_BIZNAME = nullptr;
    QComboBox *cbGoodsGroup = nullptr; // value "0" all, then the goods groups
    QTimer *Timer1 = nullptr;

    // Shows the printer's record: serial ports and installed printers to
    // choose from, then the stored values.
    void proc_Load(const QStringList &Ports, const QStringList &Printers);
    // "전체" and the goods groups to choose from (one list the four printers
    // share, made when their page is first shown), the stored group chosen.
    void proc_SetGoodsGroups(QAbstractItemModel *Groups);
    // The serial ports and installed printers to choose from, the stored
    // port or printer chosen (the lists come after the page is shown).
    void proc_SetDevices(const QStringList &Ports, const QStringList &Printers);

    void CCB_USEClick();
    void CRB_ConnectionClick(int Type);
    void CCB_ST1005Click();
    void CCB_TST1005Click();
    void CCB_CUSTClick();
    void CBT_CU_TELClick();
    void Timer1Timer();

private:
    QString section() const;
    void write(const char *Key, const QString &Value);
    void setSwitch(QCheckBox *Box, bool On);
    void showModRadios(QCheckBox *Box, QRadioButton *All, QRadioButton *Goods, const QString &Kind);
    void setOptionsEnabled(bool On);
    QString logPrefix() const;
    // True (and logged with Kind) while printer Tag is sending receipts.
    bool busyPrinting(const QString &Kind) const;

    // Each state and option box's own click handler.
    QHash<QCheckBox *, std::function<void()>> m_clickOf;
    // True while the stored settings are put on the frame: nothing is written back then.
    bool m_loading = false;
};
