/*
 * Lets the user edit the settings of one receipt printer, the one whose index is in Tag, and send
 * it a test page. A click or a finished edit runs a handler that changes gPrintSet[Tag] at once
 * and passes the same value to write, which stores it in that printer's section of the INI file.
 * Loading goes the other way, from the record into the controls, with m_loading set so that
 * nothing is written back. Tag therefore has to be right before proc_Load or any handler runs. A
 * test takes two steps: the button takes over the connection fields and has the connection opened
 * or checked, and Timer1 queues the page a second later.
 */
#include "login/PRINT_SETU.h"
#include "widgets/ImageCombo.h"

#include <QScopedValueRollback>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QSpinBox>
#include <QTcpSocket>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <tuple>
#include <type_traits>

#include "foundation/Clock.h"
#include "foundation/CodePage.h"
#include "foundation/IniFile.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl.h"
#include "main/MainStart.h"
#include "main/MainU.h"
#include "print/PrintQueue.h"
#include "print/ReceiptPages.h"
#include "print/ReceiptPort.h"
#include "print/ReceiptText.h"
#include "widgets/AccessName.h"

namespace {

// The kind part of a printer's error lines, by its connection kind.

const QStringList kRates = {QStringLiteral("4800"),  QStringLiteral("9600"),  QStringLiteral("19200"),
                            QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200")};

// The form in which an on/off choice is kept, both in the one-character fields of the record and
// in the INI file. proc_Load compares with "1", so an empty value reads as off.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Case matters in the pattern: MM is the month and mm the minutes, while HH gives the 24-hour
// clock.
QString stamp(const QDateTime &now)
{
    return QStringLiteral("인쇄일시 : ") + now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Creates a child widget under the object name given. The text is used for buttons, check boxes
// and radio buttons only; for other types the if constexpr drops the setText call, which a
// QComboBox or QSpinBox would not compile with.
template <class T>
T *make(QWidget *parent, const char *name, const QString &text = QString())
{
    T *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    if constexpr (std::is_base_of_v<QAbstractButton, T>)
        w->setText(text);
    return w;
}

QGroupBox *group(QWidget *parent, const char *name, const QString &title)
{
    auto *g = new QGroupBox(title, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

// Adds a caption and its combo box to the layout, caption first, and ties the two together with
// proc_SetCaptionLabel. The caller keeps only the box; the label belongs to the parent widget.
QComboBox *captioned(QWidget *parent, QLayout *layout, const char *name, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    auto *box = make<QComboBox>(parent, name);
    proc_SetCaptionLabel(label, box);
    layout->addWidget(label);
    layout->addWidget(box);
    return box;
}

} // namespace

// The whole page is joined as text first and encoded to code page 949 in one go, control sequences
// included. The time is passed in, so the same moment gives the same bytes.
QByteArray func_TestPrintSerialBytes(const QDateTime &Now)
{
    return cp949::encode(escpos::INIT + escpos::SIZE0 + QStringLiteral("TEST\n") + stamp(Now) + QStringLiteral("\r\n")
                         + escpos::FEEDCUT);
}

// Gives the same two lines, TEST and the print time, as a list of pieces for func_EscPosBytes.
// Timer1Timer uses the result for a network printer and also as the raw bytes for the USB and LPT
// kinds.
QByteArray func_TestPrintTcpBytes(const QDateTime &Now)
{
    return func_EscPosBytes({escpos::INIT, escpos::SIZE0, QStringLiteral("TEST"), stamp(Now),
                             QStringLiteral("\x1B\x64\x05"), QStringLiteral("\x1B\x69\x01")});
}

// Builds the controls, puts them in their switched-off state, fills m_clickOf and connects the
// signals, in that order, because the connections need the finished widgets. Tag is read inside
// the handlers only when they run, never while building, so it can be set after construction.
TFRM_PRINT_SET::TFRM_PRINT_SET(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_PRINT_SET"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    CGB_NAME = group(this, "CGB_NAME", QStringLiteral("프린터기"));
    outer->addWidget(CGB_NAME);
    auto *layout = new QVBoxLayout(CGB_NAME);

    auto *top = new QHBoxLayout;
    CCB_USE = make<QCheckBox>(CGB_NAME, "CCB_USE", QStringLiteral("사용"));
    CBT_CU_TEL = make<QPushButton>(CGB_NAME, "CBT_CU_TEL", QStringLiteral("테스트"));
    // Stays disabled until setOptionsEnabled(true) runs, that is, until the printer is switched on
    // with CCB_USE.
    CBT_CU_TEL->setEnabled(false);
    top->addWidget(CCB_USE);
    top->addStretch(1);
    top->addWidget(CBT_CU_TEL);
    layout->addLayout(top);

    // Radio buttons exclude each other within one parent widget. The printer make and the
    // connection kind each need a box of their own, or choosing one would clear the other.
    cxGroupBox7 = group(CGB_NAME, "cxGroupBox7", QStringLiteral("구분"));
    auto *makes = new QHBoxLayout(cxGroupBox7);
    CRB_Epson = make<QRadioButton>(cxGroupBox7, "CRB_Epson", QStringLiteral("Epson"));
    CRB_SynCrown = make<QRadioButton>(cxGroupBox7, "CRB_SynCrown", QStringLiteral("SynCrown"));
    CRB_Epson->setChecked(true);
    makes->addWidget(CRB_Epson);
    makes->addWidget(CRB_SynCrown);
    layout->addWidget(cxGroupBox7);

    cxGroupBox3 = group(CGB_NAME, "cxGroupBox3", QStringLiteral("연결방식"));
    auto *kinds = new QHBoxLayout(cxGroupBox3);
    CRB_SERIAL = make<QRadioButton>(cxGroupBox3, "CRB_SERIAL", QStringLiteral("SERIAL"));
    CRB_ETHERNET = make<QRadioButton>(cxGroupBox3, "CRB_ETHERNET", QStringLiteral("ETHERNET"));
    CRB_USB = make<QRadioButton>(cxGroupBox3, "CRB_USB", QStringLiteral("USB"));
    CRB_LPT = make<QRadioButton>(cxGroupBox3, "CRB_LPT", QStringLiteral("LPT"));
    CRB_SERIAL->setChecked(true);
    for (QRadioButton *b : {CRB_SERIAL, CRB_ETHERNET, CRB_USB, CRB_LPT})
        kinds->addWidget(b);
    layout->addWidget(cxGroupBox3);

    CGB_COM = group(CGB_NAME, "CGB_COM", QString());
    auto *com = new QHBoxLayout(CGB_COM);
    CCB_COM_PORT = captioned(CGB_COM, com, "CCB_COM_PORT", QStringLiteral("PORT"));
    CCB_COM_RATE = captioned(CGB_COM, com, "CCB_COM_RATE", QStringLiteral("속도"));
    CCB_COM_RATE->setEditable(true);
    CCB_COM_RATE->addItems(kRates);
    // Index 1 of kRates is 9600. The box is editable, so a rate outside the list can be typed or
    // loaded too.
    CCB_COM_RATE->setCurrentIndex(1);
    layout->addWidget(CGB_COM);

    CGB_ETHERNET = group(CGB_NAME, "CGB_ETHERNET", QString());
    auto *net = new QHBoxLayout(CGB_ETHERNET);
    auto *ipLabel = new QLabel(QStringLiteral("IP"), CGB_ETHERNET);
    CTE_IP = make<QLineEdit>(CGB_ETHERNET, "CTE_IP");
    CTE_IP->setText(QStringLiteral("192.168.0.131"));
    proc_SetCaptionLabel(ipLabel, CTE_IP);
    auto *portLabel = new QLabel(QStringLiteral("Port"), CGB_ETHERNET);
    CCE_PORT = make<QSpinBox>(CGB_ETHERNET, "CCE_PORT");
    // A QSpinBox stops at 99 by default, so without this range the 9100 set in CRB_ConnectionClick
    // would be cut to 99.
    CCE_PORT->setRange(0, 65535);
    CCE_PORT->setButtonSymbols(QAbstractSpinBox::NoButtons);
    proc_SetCaptionLabel(portLabel, CCE_PORT);
    net->addWidget(ipLabel);
    net->addWidget(CTE_IP, 1);
    net->addWidget(portLabel);
    net->addWidget(CCE_PORT);
    layout->addWidget(CGB_ETHERNET);

    CGB_USB = group(CGB_NAME, "CGB_USB", QString());
    CCB_USB = captioned(CGB_USB, new QHBoxLayout(CGB_USB), "CCB_USB", QStringLiteral("USB"));
    layout->addWidget(CGB_USB);
    CGB_LPT = group(CGB_NAME, "CGB_LPT", QString());
    CCB_LPT = captioned(CGB_LPT, new QHBoxLayout(CGB_LPT), "CCB_LPT", QStringLiteral("LPT"));
    layout->addWidget(CGB_LPT);

    cxGroupBox1 = group(CGB_NAME, "cxGroupBox1", QString());
    auto *options = new QGridLayout(cxGroupBox1);
    auto *out = group(cxGroupBox1, "cxGroupBox2", QStringLiteral("영수증출력"));
    auto *outLayout = new QHBoxLayout(out);
    CRB_AUTO = make<QRadioButton>(out, "CRB_AUTO", QStringLiteral("자동"));
    CRB_MANUAL = make<QRadioButton>(out, "CRB_MANUAL", QStringLiteral("수동"));
    CCB_BM_NO_PRINT = make<QCheckBox>(out, "CCB_BM_NO_PRINT", QStringLiteral("배민앱출력안함"));
    CRB_AUTO->setChecked(true);
    outLayout->addWidget(CRB_AUTO);
    outLayout->addWidget(CRB_MANUAL);
    outLayout->addWidget(CCB_BM_NO_PRINT);
    options->addWidget(out, 0, 0, 1, 2);

    // Builds one row of order-state boxes, used once for deliveries and once for take-outs. The
    // pointers come in by reference, so the call fills the members themselves. The order of names
    // must match the order of creation: accept, modify, all, goods, request, done.
    auto states = [this](const char *name, const QString &title, QCheckBox *&accept, QCheckBox *&modify,
                         QRadioButton *&all, QRadioButton *&goods, QCheckBox *&request, QCheckBox *&done,
                         const char *const names[6]) {
        auto *g = group(cxGroupBox1, name, title);
        auto *l = new QHBoxLayout(g);
        accept = make<QCheckBox>(g, names[0], QStringLiteral("접수"));
        modify = make<QCheckBox>(g, names[1], QStringLiteral("수정"));
        all = make<QRadioButton>(g, names[2], QStringLiteral("전체"));
        goods = make<QRadioButton>(g, names[3], QStringLiteral("상품수정"));
        request = make<QCheckBox>(g, names[4], QStringLiteral("요청"));
        done = make<QCheckBox>(g, names[5], QStringLiteral("완료"));
        // showModRadios reaches this group through All->group() to lift the exclusive rule for a
        // moment, so both buttons must be in it.
        auto *pair = new QButtonGroup(g);
        pair->addButton(all);
        pair->addButton(goods);
        // The two radio buttons refine the "수정" box and show only while it is checked;
        // showModRadios brings them out.
        all->hide();
        goods->hide();
        for (QWidget *w : std::initializer_list<QWidget *>{accept, modify, all, goods, request, done})
            l->addWidget(w);
        return g;
    };
    const char *const deliveryNames[6] = {"CCB_ST1001",    "CCB_ST1005", "CRB_MOD_ALL",
                                          "CRB_MOD_GOODS", "CCB_ST2001", "CCB_ST4001"};
    const char *const takeoutNames[6] = {"CCB_TST1001",    "CCB_TST1005", "CRB_TMOD_ALL",
                                         "CRB_TMOD_GOODS", "CCB_TST2001", "CCB_TST4001"};
    options->addWidget(states("cxGroupBox4", QStringLiteral("배달출력"), CCB_ST1001, CCB_ST1005, CRB_MOD_ALL,
                              CRB_MOD_GOODS, CCB_ST2001, CCB_ST4001, deliveryNames),
                       1, 0, 1, 2);
    options->addWidget(states("cxGroupBox5", QStringLiteral("TakeOut출력"), CCB_TST1001, CCB_TST1005, CRB_TMOD_ALL,
                              CRB_TMOD_GOODS, CCB_TST2001, CCB_TST4001, takeoutNames),
                       2, 0, 1, 2);

    auto *copies = group(cxGroupBox1, "cxGroupBox6", QStringLiteral("영수증선택"));
    auto *copiesLayout = new QHBoxLayout(copies);
    CCB_CUST = make<QCheckBox>(copies, "CCB_CUST", QStringLiteral("고객용"));
    CCB_STORE = make<QCheckBox>(copies, "CCB_STORE", QStringLiteral("매장용"));
    CCB_KITCHEN = make<QCheckBox>(copies, "CCB_KITCHEN", QStringLiteral("주방상품전체"));
    CCB_KITCHEN_GOOD = make<QCheckBox>(copies, "CCB_KITCHEN_GOOD", QStringLiteral("주방상품별"));
    for (QCheckBox *b : {CCB_CUST, CCB_STORE, CCB_KITCHEN, CCB_KITCHEN_GOOD})
        copiesLayout->addWidget(b);
    options->addWidget(copies, 3, 0, 1, 2);

    auto *items = group(cxGroupBox1, "cxGroupBox8", QStringLiteral("출력항목"));
    auto *itemsLayout = new QGridLayout(items);
    CCB_ST_ADDR = make<QCheckBox>(items, "CCB_ST_ADDR", QStringLiteral("사업자주소"));
    CCB_GOOD_BIG = make<QCheckBox>(items, "CCB_GOOD_BIG", QStringLiteral("상품폰트크게"));
    CCB_MEMO_BIG = make<QCheckBox>(items, "CCB_MEMO_BIG", QStringLiteral("메모폰트크게"));
    CCB_ST_BIZNO = make<QCheckBox>(items, "CCB_ST_BIZNO", QStringLiteral("사업자번호"));
    CCB_ST_CEONAME = make<QCheckBox>(items, "CCB_ST_CEONAME", QStringLiteral("대표자명"));
    CCB_ST_BIZNAME = make<QCheckBox>(items, "CCB_ST_BIZNAME", QStringLiteral("사업자명"));
    QCheckBox *const itemBoxes[] = {CCB_ST_ADDR, CCB_GOOD_BIG, CCB_MEMO_BIG, CCB_ST_BIZNO, CCB_ST_CEONAME, CCB_ST_BIZNAME};
    // Fills two rows of three: n = 4, CCB_ST_CEONAME, lands in row 1, column 1. Row 2 is left for
    // the goods group below.
    for (int n = 0; n < 6; ++n)
        itemsLayout->addWidget(itemBoxes[n], n / 3, n % 3);
    auto *groupRow = new QHBoxLayout;
    cbGoodsGroup = captioned(items, groupRow, "cbGoodsGroup", QStringLiteral("그룹상품"));
    itemsLayout->addLayout(groupRow, 2, 0, 1, 3);
    options->addWidget(items, 4, 0, 1, 2);
    layout->addWidget(cxGroupBox1);
    layout->addStretch(1);

    // Leaves a second between the test button, which has the connection opened, and the test page.
    // It fires once for each start.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setSingleShot(true);

    // Design state: the connection groups and options wait for "사용".
    for (QWidget *w : std::initializer_list<QWidget *>{CGB_COM, cxGroupBox3, CGB_ETHERNET, CGB_USB, CGB_LPT, cxGroupBox1})
        w->setEnabled(false);
    // Leaves the serial group as the one visible connection group, in step with CRB_SERIAL being
    // checked above.
    CGB_ETHERNET->hide();
    CGB_USB->hide();
    CGB_LPT->hide();

    // Boxes that store "1" or "0" under their own key.
    const std::tuple<QCheckBox *, Str<1> TPRINT_SET::*, const char *> plain[] = {
        {CCB_BM_NO_PRINT, &TPRINT_SET::BM_NO_PRT, "BM_NO_PRT"},
        {CCB_ST1001, &TPRINT_SET::PRT_ST_1001, "PRT_ST_1001"},
        {CCB_ST2001, &TPRINT_SET::PRT_ST_2001, "PRT_ST_2001"},
        {CCB_ST4001, &TPRINT_SET::PRT_ST_4001, "PRT_ST_4001"},
        {CCB_TST1001, &TPRINT_SET::TPRT_ST_1001, "TPRT_ST_1001"},
        {CCB_TST2001, &TPRINT_SET::TPRT_ST_2001, "TPRT_ST_2001"},
        {CCB_TST4001, &TPRINT_SET::TPRT_ST_4001, "TPRT_ST_4001"},
        {CCB_ST_ADDR, &TPRINT_SET::PRT_OUT_ST_ADDR, "PRT_OUT_ST_ADDR"},
        {CCB_GOOD_BIG, &TPRINT_SET::GOODS_BIG, "GOODS_BIG"},
        {CCB_MEMO_BIG, &TPRINT_SET::MEMO_BIG, "MEMO_BIG"},
        {CCB_ST_BIZNO, &TPRINT_SET::BIZNO, "BIZNO"},
        {CCB_ST_CEONAME, &TPRINT_SET::CEONAME, "CEONAME"},
        {CCB_ST_BIZNAME, &TPRINT_SET::BIZNAME, "BIZNAME"},
    };
    // One handler serves all the plain boxes: the pointer to member picks the record field and the
    // key names its INI entry. The names are captured as copies because the loop's bindings are
    // gone by the time a click comes.
    for (const auto &[b, f, k] : plain) {
        m_clickOf.insert(b, [this, box = b, field = f, key = k] {
            gPrintSet[Tag].*field = flag(box->isChecked());
            write(key, flag(box->isChecked()));
        });
    }
    // These boxes do more than store their own flag: the two "수정" boxes also show or hide their
    // radio buttons, and the four copy boxes together make one string. They go into the same map
    // so that setSwitch can run them too.
    m_clickOf.insert(CCB_ST1005, [this] { CCB_ST1005Click(); });
    m_clickOf.insert(CCB_TST1005, [this] { CCB_TST1005Click(); });
    for (QCheckBox *b : {CCB_CUST, CCB_STORE, CCB_KITCHEN, CCB_KITCHEN_GOOD})
        m_clickOf.insert(b, [this] { CCB_CUSTClick(); });
    for (auto it = m_clickOf.cbegin(); it != m_clickOf.cend(); ++it)
        connect(it.key(), &QCheckBox::clicked, this, it.value());

    connect(CCB_USE, &QCheckBox::clicked, this, &TFRM_PRINT_SET::CCB_USEClick);
    connect(CBT_CU_TEL, &QPushButton::clicked, this, &TFRM_PRINT_SET::CBT_CU_TELClick);
    connect(Timer1, &QTimer::timeout, this, &TFRM_PRINT_SET::Timer1Timer);
    const std::pair<QRadioButton *, int> makeButtons[] = {{CRB_Epson, 0}, {CRB_SynCrown, 1}};
    for (const auto &[b, n] : makeButtons)
        connect(b, &QRadioButton::clicked, this, [this, n = n] {
            gPrintSet[Tag].IGUBUN = n;
            write("GUBUN", QString::number(n));
        });
    const std::pair<QRadioButton *, int> kindButtons[] = {{CRB_SERIAL, 0}, {CRB_ETHERNET, 1}, {CRB_USB, 2}, {CRB_LPT, 3}};
    for (const auto &[b, n] : kindButtons)
        connect(b, &QRadioButton::clicked, this, [this, n = n] { CRB_ConnectionClick(n); });
    // PRTNAME and RATE serve every connection kind. For serial they hold the port name and the
    // baud rate, for Ethernet the IP address and the TCP port, and for USB and LPT PRTNAME is the
    // printer's name. activated comes from a user's choice only, so refilling the list stores
    // nothing.
    connect(CCB_COM_PORT, &QComboBox::activated, this, [this] {
        gPrintSet[Tag].PRTNAME = CCB_COM_PORT->currentText();
        write("NAME", gPrintSet[Tag].PRTNAME);
    });
    connect(CCB_COM_RATE, &QComboBox::activated, this, [this] {
        gPrintSet[Tag].RATE = CCB_COM_RATE->currentText();
        write("RAGE", gPrintSet[Tag].RATE);
    });
    connect(CTE_IP, &QLineEdit::editingFinished, this, [this] {
        gPrintSet[Tag].PRTNAME = CTE_IP->text();
        write("NAME", gPrintSet[Tag].PRTNAME);
    });
    connect(CCE_PORT, &QSpinBox::editingFinished, this, [this] {
        gPrintSet[Tag].RATE = QString::number(CCE_PORT->value());
        write("RAGE", gPrintSet[Tag].RATE);
    });
    for (QComboBox *box : {CCB_USB, CCB_LPT})
        connect(box, &QComboBox::activated, this, [this, box] {
            gPrintSet[Tag].PRTNAME = box->currentText();
            write("NAME", gPrintSet[Tag].PRTNAME);
        });
    connect(CRB_AUTO, &QRadioButton::clicked, this, [this] {
        gPrintSet[Tag].PRT_TYPE = "0";
        write("PRT_TYPE", QStringLiteral("0"));
        CCB_BM_NO_PRINT->show();
    });
    connect(CRB_MANUAL, &QRadioButton::clicked, this, [this] {
        gPrintSet[Tag].PRT_TYPE = "1";
        write("PRT_TYPE", QStringLiteral("1"));
        // setChecked does not emit clicked, so the box's own handler does not run. The record and
        // the INI file are set to "0" by hand below.
        CCB_BM_NO_PRINT->setChecked(false);
        CCB_BM_NO_PRINT->hide();
        gPrintSet[Tag].BM_NO_PRT = "0";
        write("BM_NO_PRT", QStringLiteral("0"));
    });
    const std::tuple<QRadioButton *, Str<1> TPRINT_SET::*, const char *, const char *> modButtons[] = {
        {CRB_MOD_ALL, &TPRINT_SET::PRT_ST_1002_1, "PRT_ST_1002_1", "1"},
        {CRB_MOD_GOODS, &TPRINT_SET::PRT_ST_1002_1, "PRT_ST_1002_1", "2"},
        {CRB_TMOD_ALL, &TPRINT_SET::TPRT_ST_1002_1, "TPRT_ST_1002_1", "1"},
        {CRB_TMOD_GOODS, &TPRINT_SET::TPRT_ST_1002_1, "TPRT_ST_1002_1", "2"},
    };
    // Both buttons of a pair write the same field, "1" for all and "2" for goods, so the later
    // click replaces the earlier value.
    for (const auto &[b, field, key, value] : modButtons)
        connect(b, &QRadioButton::clicked, this, [this, field = field, key = key, value = value] {
            gPrintSet[Tag].*field = QString::fromLatin1(value);
            write(key, QString::fromLatin1(value));
        });
    connect(cbGoodsGroup, &QComboBox::activated, this, [this] {
        // What is kept is the data behind the entry, cut to 15 characters, not the text on show.
        // proc_Load and proc_SetGoodsGroups find the entry again by that data.
        gPrintSet[Tag].PRT_GRP = cbGoodsGroup->currentData().toString().left(15);
        write("PRT_GRP", gPrintSet[Tag].PRT_GRP);
    });
}

QString TFRM_PRINT_SET::section() const
{
    // Tag counts from 0 and the sections from 1: Tag 0 gives "Print1".
    return QStringLiteral("Print%1").arg(Tag + 1);
}

// While the printer sends receipts its port belongs to its own thread: the
// test leaves it alone then (logged), and can be pressed again afterwards.
bool TFRM_PRINT_SET::busyPrinting(const QString &Kind) const
{
    if (!func_PrinterSending(Tag))
        return false;
    proc_WriteLog(logPrefix() + Kind + QStringLiteral("printing receipts"));
    return true;
}

QString TFRM_PRINT_SET::logPrefix() const
{
    // Numbered from 1 like the INI section, so Tag 1 logs as "PRT2_". The kind of connection is
    // added by the caller.
    return QStringLiteral("PRT%1_").arg(Tag + 1);
}

// Does nothing while the controls are being loaded or when there is no INI file. Only the file is
// held back: the handlers have changed gPrintSet themselves, whatever happens here.
void TFRM_PRINT_SET::write(const char *Key, const QString &Value)
{
    if (gIni && !m_loading)
        gIni->WriteString(section(), QLatin1String(Key), Value);
}

// Does in code what a user's click does. setChecked alone emits no clicked signal, so the stored
// handler is called to bring the record and the INI file along. Box must be one of those the
// constructor put into m_clickOf.
void TFRM_PRINT_SET::setSwitch(QCheckBox *Box, bool On)
{
    Box->setChecked(On);
    m_clickOf.value(Box)();
}

// CCB_USE is left out of the list on purpose: disabled with the rest, it could not switch the
// printer on again.
void TFRM_PRINT_SET::setOptionsEnabled(bool On)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cxGroupBox7, cxGroupBox3, CGB_COM, CGB_USB, CGB_LPT,
                                                       CGB_ETHERNET, cxGroupBox1, CBT_CU_TEL})
        w->setEnabled(On);
}

// Shows the record of printer Tag in the controls. The order matters: the connection kind first,
// since it resets the Ethernet fields, then the device lists and stored values, and the "수정" boxes
// before their radio buttons.
void TFRM_PRINT_SET::proc_Load(const QStringList &Ports, const QStringList &Printers)
{
    // The old value comes back on every way out. proc_SetDevices does the same inside this call
    // and so restores true, not false, which keeps the rest of the load from writing.
    const QScopedValueRollback<bool> loading(m_loading, true);
    // A copy, because CCB_USEClick and CRB_ConnectionClick below write into gPrintSet[Tag] while
    // the values are still being read.
    const TPRINT_SET p = gPrintSet[Tag];
    // Tells CCB_USEClick that this is a load and not a click. Without the mark, a printer in use
    // would have its stored print choices replaced by the switch-on defaults, in the record as
    // well.
    CCB_USE->setProperty("Tag", 1);
    CCB_USE->setChecked(p.USE_YN);
    CCB_USEClick();
    CCB_USE->setProperty("Tag", 0);
    (p.IGUBUN == 0 ? CRB_Epson : CRB_SynCrown)->setChecked(true);
    QRadioButton *kinds[] = {CRB_SERIAL, CRB_ETHERNET, CRB_USB, CRB_LPT};
    // Guards the four-entry array. A kind outside 0 to 3 leaves the radio buttons and the visible
    // group as they are.
    if (p.ITYPE >= 0 && p.ITYPE <= 3) {
        kinds[p.ITYPE]->setChecked(true);
        CRB_ConnectionClick(p.ITYPE);
    }
    // The stored connection goes back into the fields after the kind's own defaults.
    proc_SetDevices(Ports, Printers);
    if (p.ITYPE == 0)
        CCB_COM_RATE->setCurrentText(p.RATE);
    if (p.ITYPE == 1) {
        CTE_IP->setText(p.PRTNAME);
        CCE_PORT->setValue(func_PrinterPortOf(p.RATE));
    }
    (p.PRT_TYPE == "1" ? CRB_MANUAL : CRB_AUTO)->setChecked(true);
    // The box belongs to automatic printing only, as in the CRB_AUTO and CRB_MANUAL handlers.
    CCB_BM_NO_PRINT->setVisible(p.PRT_TYPE != "1");
    CCB_BM_NO_PRINT->setChecked(p.BM_NO_PRT == "1");
    const std::pair<QCheckBox *, QString> boxes[] = {
        {CCB_ST1001, p.PRT_ST_1001},       {CCB_ST1005, p.PRT_ST_1002},      {CCB_ST2001, p.PRT_ST_2001},
        {CCB_ST4001, p.PRT_ST_4001},       {CCB_TST1001, p.TPRT_ST_1001},    {CCB_TST1005, p.TPRT_ST_1002},
        {CCB_TST2001, p.TPRT_ST_2001},     {CCB_TST4001, p.TPRT_ST_4001},    {CCB_ST_ADDR, p.PRT_OUT_ST_ADDR},
        {CCB_GOOD_BIG, p.GOODS_BIG},       {CCB_MEMO_BIG, p.MEMO_BIG},       {CCB_ST_BIZNO, p.BIZNO},
        {CCB_ST_CEONAME, p.CEONAME},       {CCB_ST_BIZNAME, p.BIZNAME},
    };
    for (const auto &[box, value] : boxes)
        box->setChecked(value == QLatin1String("1"));
    // Has to follow the loop above: showModRadios looks at whether the "수정" box is checked to
    // decide if the pair is shown.
    showModRadios(CCB_ST1005, CRB_MOD_ALL, CRB_MOD_GOODS, p.PRT_ST_1002_1);
    showModRadios(CCB_TST1005, CRB_TMOD_ALL, CRB_TMOD_GOODS, p.TPRT_ST_1002_1);
    // One character for each copy, in the order customer, store, kitchen with all goods, kitchen
    // by goods. With nothing stored, "0110" checks the store copy and the kitchen copy with all
    // goods. A shorter string leaves the missing places unchecked.
    const QString out = p.PRT_OUT.isEmpty() ? QStringLiteral("0110") : QString(p.PRT_OUT);
    QCheckBox *copies[] = {CCB_CUST, CCB_STORE, CCB_KITCHEN, CCB_KITCHEN_GOOD};
    for (int n = 0; n < 4; ++n)
        copies[n]->setChecked(out.size() > n && out.at(n) == u'1');
    // findData gives -1 for a group that is not in the list; qMax turns that into 0, the first
    // entry.
    cbGoodsGroup->setCurrentIndex(qMax(0, cbGoodsGroup->findData(p.PRT_GRP.str())));
}

// Exchanging the model loses the current choice, so it is looked up again from the record. The
// combo box does not take ownership of Groups; it stays with the caller.
void TFRM_PRINT_SET::proc_SetGoodsGroups(QAbstractItemModel *Groups)
{
    const QScopedValueRollback<bool> loading(m_loading, true);
    cbGoodsGroup->setModel(Groups);
    cbGoodsGroup->setCurrentIndex(qMax(0, cbGoodsGroup->findData(gPrintSet[Tag].PRT_GRP.str())));
}

// Refills the port and printer lists and selects the stored device again, since clear drops the
// choice. It sets m_loading itself and reads the record directly, so it also works outside
// proc_Load, for instance when the lists change later.
void TFRM_PRINT_SET::proc_SetDevices(const QStringList &Ports, const QStringList &Printers)
{
    const QScopedValueRollback<bool> loading(m_loading, true);
    const TPRINT_SET &p = gPrintSet[Tag];
    CCB_COM_PORT->clear();
    CCB_COM_PORT->addItems(Ports);
    CCB_USB->clear();
    CCB_USB->addItems(Printers);
    CCB_LPT->clear();
    CCB_LPT->addItems(Printers);
    switch (p.ITYPE) {
    case 0:
        // A stored port this PC does not list now stays the choice.
        if (!p.PRTNAME.isEmpty() && CCB_COM_PORT->findText(p.PRTNAME) < 0)
            CCB_COM_PORT->addItem(p.PRTNAME);
        CCB_COM_PORT->setCurrentIndex(CCB_COM_PORT->findText(p.PRTNAME));
        break;
    case 2:
        // Unlike a serial port, a printer that is not listed is not added: findText returns -1 and
        // the box shows no choice.
        CCB_USB->setCurrentIndex(CCB_USB->findText(p.PRTNAME));
        break;
    case 3:
        CCB_LPT->setCurrentIndex(CCB_LPT->findText(p.PRTNAME));
        break;
    default:
        break;
    }
}

// Runs for a user's click and, with the Tag property set to 1, from proc_Load. Both enable or
// disable the options and set USE_YN; only a click that switches the printer on goes on to the
// default print choices.
void TFRM_PRINT_SET::CCB_USEClick()
{
    const bool on = CCB_USE->isChecked();
    setOptionsEnabled(on);
    gPrintSet[Tag].USE_YN = on;
    write("USE", flag(on));
    if (on && CCB_USE->property("Tag").toInt() == 1)
        return;
    if (on) {
        // A printer switched on prints accepted deliveries and requested take-outs.
        setSwitch(CCB_ST1001, true);
        setSwitch(CCB_ST2001, false);
        setSwitch(CCB_ST1005, false);
        setSwitch(CCB_ST4001, false);
        setSwitch(CCB_TST1001, false);
        setSwitch(CCB_TST2001, true);
        setSwitch(CCB_TST1005, false);
        setSwitch(CCB_TST4001, false);
    }
    // Asked after USE_YN has been changed above, so the answer counts this printer's new state.
    // The main window or its button may not exist yet.
    if (FRM_MAIN && FRM_MAIN->btnMainTopPrint)
        FRM_MAIN->btnMainTopPrint->setEnabled(func_PrinterInUse());
}

// Shows the group of the chosen kind, 0 serial, 1 Ethernet, 2 USB, 3 LPT, and stores the kind.
// PRTNAME and RATE keep their old values until a field is edited or the test button is pressed.
void TFRM_PRINT_SET::CRB_ConnectionClick(int Type)
{
    QGroupBox *groups[] = {CGB_COM, CGB_ETHERNET, CGB_USB, CGB_LPT};
    for (int n = 0; n < 4; ++n)
        groups[n]->setVisible(n == Type);
    // Hidden and shown again so that it stays below the connection group.
    cxGroupBox1->hide();
    cxGroupBox1->show();
    gPrintSet[Tag].ITYPE = Type;
    write("TYPE", QString::number(Type));
    // A name kept for another kind is no IP address, so the field starts empty. Neither call emits
    // editingFinished, so these defaults are not stored by themselves.
    if (Type == 1) {
        CTE_IP->clear();
        CCE_PORT->setValue(9100);
    }
}

// Kind is the stored choice: "1" checks All, "2" checks Goods, anything else neither. While Box is
// unchecked the pair is just hidden.
void TFRM_PRINT_SET::showModRadios(QCheckBox *Box, QRadioButton *All, QRadioButton *Goods, const QString &Kind)
{
    const bool on = Box->isChecked();
    All->setVisible(on);
    Goods->setVisible(on);
    if (!on)
        return;
    if (Kind == QLatin1String("1"))
        All->setChecked(true);
    else if (Kind == QLatin1String("2"))
        Goods->setChecked(true);
    else {
        // Neither: the pair is exclusive only while one of them is checked.
        All->group()->setExclusive(false);
        All->setChecked(false);
        Goods->setChecked(false);
        All->group()->setExclusive(true);
    }
}

// The flag and the kind are separate fields. Unchecking the box leaves PRT_ST_1002_1 alone, so
// checking it again brings back the earlier radio choice.
void TFRM_PRINT_SET::CCB_ST1005Click()
{
    gPrintSet[Tag].PRT_ST_1002 = flag(CCB_ST1005->isChecked());
    showModRadios(CCB_ST1005, CRB_MOD_ALL, CRB_MOD_GOODS, gPrintSet[Tag].PRT_ST_1002_1);
    write("PRT_ST_1002", gPrintSet[Tag].PRT_ST_1002);
}

// The take-out counterpart of CCB_ST1005Click, with its own fields, so the two order types are set
// independently.
void TFRM_PRINT_SET::CCB_TST1005Click()
{
    gPrintSet[Tag].TPRT_ST_1002 = flag(CCB_TST1005->isChecked());
    showModRadios(CCB_TST1005, CRB_TMOD_ALL, CRB_TMOD_GOODS, gPrintSet[Tag].TPRT_ST_1002_1);
    write("TPRT_ST_1002", gPrintSet[Tag].TPRT_ST_1002);
}

// Rebuilds the whole string from all four boxes, whichever was clicked. With customer and
// kitchen-all checked it becomes "1010". proc_Load reads the places in the same order.
void TFRM_PRINT_SET::CCB_CUSTClick()
{
    QString out;
    for (QCheckBox *b : {CCB_CUST, CCB_STORE, CCB_KITCHEN, CCB_KITCHEN_GOOD})
        out += flag(b->isChecked());
    gPrintSet[Tag].PRT_OUT = out;
    write("PRT_OUT", out);
}

// First step of a test: takes the connection fields into the record, has the connection opened or
// the printer checked, saves the settings and starts Timer1. When the printer is busy, break
// leaves only the switch, so saving and the timer still follow.
void TFRM_PRINT_SET::CBT_CU_TELClick()
{
    TPRINT_SET &p = gPrintSet[Tag];
    switch (p.ITYPE) {
    case 0: {
        p.PRTNAME = CCB_COM_PORT->currentText();
        p.RATE = CCB_COM_RATE->currentText();
        if (busyPrinting(func_PrinterErrTag(0)))
            break;
        // Reached only after busyPrinting said no, since the port is touched here and not on the
        // printer's thread. It is closed so that the queued open starts afresh with the new name
        // and rate.
        QSerialPort *com = func_PrinterSerialPort(Tag);
        com->setPortName(p.PRTNAME);
        com->setBaudRate(func_BaudRateOf(p.RATE, com->baudRate()));
        com->close();
        proc_QueuePrinterOpen(Tag, logPrefix() + func_PrinterErrTag(0), nullptr);
        break;
    }
    case 1: {
        p.PRTNAME = CTE_IP->text();
        p.RATE = QString::number(CCE_PORT->value());
        if (busyPrinting(func_PrinterErrTag(1)))
            break;
        // abort drops the old connection at once, along with any data not yet sent, so that the
        // queued open connects to the address just entered.
        func_PrinterTcpClient(Tag)->abort();
        proc_QueuePrinterOpen(Tag, logPrefix() + func_PrinterErrTag(1), nullptr);
        break;
    }
    case 2:
    case 3: {
        // An empty list (the printers not listed yet) keeps the stored printer.
        if (const QComboBox *printers = p.ITYPE == 2 ? CCB_USB : CCB_LPT; printers->count() > 0)
            p.PRTNAME = printers->currentText();
        if (busyPrinting(func_PrinterErrTag(p.ITYPE)))
            break;
        // Asked on the printer's own thread, where its printer object is
        // made too; like the start-up, no printer object for a printer that
        // is not there.
        proc_QueueSystemPrinterCheck(Tag, logPrefix() + func_PrinterErrTag(p.ITYPE), nullptr);
        break;
    }
    default:
        break;
    }
    // Typed values that no signal has stored yet reach the INI file here. For USB and LPT, RATE
    // was not touched above and is written back unchanged.
    write("RAGE", p.RATE);
    write("NAME", p.PRTNAME);
    p.PRT_TYPE = CRB_AUTO->isChecked() ? "0" : "1";
    write("PRT_TYPE", p.PRT_TYPE);
    write("GUBUN", QString::number(p.IGUBUN));
    p.PRT_ST_1001 = flag(CCB_ST1001->isChecked());
    write("PRT_ST_1001", p.PRT_ST_1001);
    p.PRT_ST_1002 = flag(CCB_ST1005->isChecked());
    write("PRT_ST_1002", p.PRT_ST_1002);
    CCB_CUSTClick();
    // Pressing the button again within the second restarts the count, so quick presses lead to one
    // page.
    Timer1->start();
}

// Second step of a test: queues the page for the connection kind in the record. The time is taken
// once, so the raw bytes and the drawn page carry the same stamp.
void TFRM_PRINT_SET::Timer1Timer()
{
    Timer1->stop();
    TPRINT_SET &p = gPrintSet[Tag];
    const QDateTime now = Clock::now();
    // The test page goes out on the printer's own thread, behind the
    // connection the test button opened; the printer counts as in use once
    // it went out.
    const auto inUse = [i = Tag](bool ok) {
        // A failed page leaves USE_YN as it was. The callback holds the printer's index and not
        // this widget, so it does not depend on the form still being there when the answer comes.
        if (ok)
            gPrintSet[i].USE_YN = true;
    };
    switch (p.ITYPE) {
    case 0:
    case 1: {
        const bool serial = p.ITYPE == 0;
        proc_QueuePrinterTestPage(Tag, serial ? func_TestPrintSerialBytes(now) : func_TestPrintTcpBytes(now),
                                  logPrefix() + func_PrinterErrTag(p.ITYPE), inUse);
        break;
    }
    case 2:
    case 3: {
        // On the printer of that name only, never on the default one; a raw
        // queue gets the bytes a network printer gets, as receipts do.
        const QString prefix = logPrefix() + func_PrinterErrTag(p.ITYPE);
        // Name, bytes, page and printer pointer are taken here and copied into the job, so that
        // Send, which runs on the printer's thread, does not read a record the user may be
        // changing.
        const QString name = p.PRTNAME;
        const QByteArray bytes = func_TestPrintTcpBytes(now);
        QPrinter *kept = p.ITYPE == 2 ? p.PRT_USB : p.PRT_LPT;
        const QString family = func_ReceiptFontFamily();
        const TPageJob page{QString(), 10, {{10, false, QStringLiteral("TEST"), family}, {10, false, stamp(now), family}}};
        // The test button's answer may not have made the printer object yet:
        // the page then makes one, which the record keeps.
        const auto made = std::make_shared<QPrinter *>(nullptr);
        // What the user reads when the test page does not go out, made on the
        // printer's thread, where the print system may be asked.
        const auto failure = std::make_shared<QString>();
        // Send and Done share made and failure through the shared pointers: Send fills them in,
        // and Done reads them once the result is known.
        TPrintJob job;
        job.Printer = Tag;
        job.Send = [kept, made, name, bytes, page, prefix, failure, i = Tag, type = p.ITYPE] {
            QString error;
            if (func_PrintOnSystemQueue(kept, *made, name, QStringLiteral("PelMo TEST"), bytes, {page}, error))
                return true;
            proc_WriteLog(prefix + error);
            *failure = func_MissingQueueText(i, type, name);
            // Used when func_MissingQueueText has nothing to say. The number counts from 1, so
            // index 0 reads "프린터기1", with the print error on the next line.
            if (failure->isEmpty())
                *failure = QStringLiteral("프린터기%1 테스트 출력에 실패했습니다.\n").arg(i + 1) + error;
            return false;
        };
        // The user pressed "테스트": the answer is his, whatever it is.
        job.Done = [i = Tag, type = p.ITYPE, made, inUse, failure, stops = func_PrintStopsMade()](bool ok) {
            // Called for a failed page too, so a printer object made on the way is still handed
            // over. stops was read when the job was put together, not when this answer arrives.
            proc_KeepPrinterObject(i, type, *made, stops);
            inUse(ok);
            if (!ok)
                func_ShowMsg(*failure, QStringLiteral("E"));
        };
        proc_QueuePrintJob(std::move(job));
        break;
    }
    default:
        break;
    }
}
