/*
 * Builds the settings screen in code and fills it from the settings held in memory. The
 * constructor makes the tabs, the device frames and the controls; proc_init then loads the stored
 * values, giving the printer and caller-ID frames empty device lists at first. proc_ListDevices
 * fetches the serial ports and printers on a worker thread, and proc_DevicesListed hands them to
 * the frames and the link tab back on the window's thread. Tabs are shown or hidden by index, so
 * the order in which the constructor adds them matters to proc_init. The printing groups wait
 * until the printers' page is first opened.
 */
#include "login/CONFIGU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSerialPortInfo>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QtConcurrent/QtConcurrentRun>
#include <QVBoxLayout>

#include "foundation/IniFile.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "login/CID_SETU.h"
#include "login/PRINT_SETU.h"
#include "main/MainLoads.h"
#include "print/ReceiptPages.h"
#include "widgets/AccessName.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/TabLeaves.h"
#include "widgets/WidgetFillers.h"

TFRM_CONFIG *FRM_CONFIG = nullptr;

// Held in a std::function, so another lister can be assigned. proc_ListDevices copies it and runs
// the copy on a worker thread, so whatever is put here must not touch widgets or other state of
// the window's thread.
std::function<QStringList()> gSerialPortList = [] {
    QStringList ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        // A name ends at its first NUL, as the port list hands it over.
        QString name = info.systemLocation();
        // A QString can hold a NUL inside its length, so "/dev/ttyS0" followed by two NULs would
        // be 12 characters long and unequal to the same 10-character name. Cutting at the first
        // NUL makes names comparable; a name without one is left whole.
        if (const qsizetype nul = name.indexOf(QChar(0)); nul >= 0)
            name.truncate(nul);
        // The entry is the system location, on Linux a path such as /dev/ttyS0, not the short port
        // name.
        ports << name;
    }
    // Plain text order, independent of the order in which the system reports the ports: ttyS10
    // comes before ttyS2.
    ports.sort();
    return ports;
};

// The numeric colours have red in the lowest byte: 0x000080FF is red FF, green 80, blue 00, the
// orange its caption names. The names are UTF-8 bytes and need QString::fromUtf8. The order here
// is the order of the items in every list colourPicker makes, and the array size must be raised
// along with a new entry.
const std::array<TPickerColour, 13> kPickerColours = {{
    {ColorText::clBlack, "검정"},
    {ColorText::clWhite, "흰색"},
    {ColorText::clRed, "빨강"},
    {0x000080FF, "주황"},
    {ColorText::clYellow, "노랑"},
    {ColorText::clLime, "연두"},
    {ColorText::clGreen, "초록"},
    {ColorText::clAqua, "하늘"},
    {ColorText::clFuchsia, "자홍"},
    {ColorText::clPurple, "보라"},
    {ColorText::clNavy, "남색"},
    {0xF0CAA6, "스카이블루"},
    {ColorText::clBlue, "파랑"},
}};

namespace {

// Stores the new page in the caller's member through the reference and returns it as well. The
// page is made without a parent because addTab gives it to the tab widget, which then owns it.
// Each call appends, so call order decides the tab index.
QWidget *addSheet(QTabWidget *tabs, QWidget *&sheet, const char *name, const QString &caption)
{
    sheet = new QWidget;
    sheet->setObjectName(QLatin1String(name));
    tabs->addTab(sheet, caption);
    return sheet;
}

// Hands back the pointer with its own type, so a control can be made, named and assigned to its
// member in one expression.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QCheckBox *check(QWidget *parent, QLayout *layout, const char *name, const QString &caption)
{
    auto *box = named(new QCheckBox(caption, parent), name);
    layout->addWidget(box);
    return box;
}

// Radio buttons with the same parent exclude one another in Qt, so the parent passed here decides
// which buttons form one choice. Each question therefore needs a group box of its own.
QRadioButton *radio(QWidget *parent, QLayout *layout, const char *name, const QString &caption)
{
    auto *button = named(new QRadioButton(caption, parent), name);
    layout->addWidget(button);
    return button;
}

// A layout constructed with the box as parent installs itself on it, which is why nothing keeps
// the pointer and callers reach it through layout(). Pass false for controls side by side.
QGroupBox *group(QWidget *parent, const char *name, const QString &title, bool vertical = true)
{
    auto *box = named(new QGroupBox(title, parent), name);
    if (vertical)
        new QVBoxLayout(box);
    else
        new QHBoxLayout(box);
    return box;
}

QIcon swatch(TColor colour)
{
    QPixmap pix(14, 14);
    pix.fill(ColorText::toQColor(colour));
    QPainter p(&pix);
    p.setPen(Qt::darkGray);
    // With a one-pixel pen drawRect covers one pixel more than the width and height given, so 13
    // draws the border exactly on the outer pixels 0 to 13 of the 14-pixel square. The grey line
    // keeps the white swatch visible on a white list.
    p.drawRect(0, 0, 13, 13);
    return QIcon(pix);
}

// A colour list of the thirteen colours, 10 rows shown; the value of an item is its colour.
QComboBox *colourPicker(QWidget *parent, const char *name, const QString &accessName)
{
    auto *picker = named(new QComboBox(parent), name);
    // The item data is a quint32 colour and the item index is the position in kPickerColours, so
    // reordering the table moves the indexes but not the values.
    for (const TPickerColour &c : kPickerColours)
        picker->addItem(swatch(c.color), QString::fromUtf8(c.name), QVariant::fromValue<quint32>(c.color));
    picker->setMaxVisibleItems(10);
    proc_SetAccessName(picker, accessName);
    return picker;
}

// A sample text for showing a background and text colour together. A plain label does not paint
// its palette's background by itself; setAutoFillBackground makes a colour set there visible.
QLabel *preview(QWidget *parent, const char *name)
{
    auto *label = named(new QLabel(QStringLiteral("가나다 123"), parent), name);
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(90);
    return label;
}

QString dlvyTitle()
{
    return QStringLiteral("   배달의 민족 연동 방식 :  ");
}

} // namespace

// The build steps run before the two wiring calls and FormCreate, so the controls they make
// already exist by then. The stored values are put in later by proc_init, which also starts the
// listing of the devices.
TFRM_CONFIG::TFRM_CONFIG(QWidget *parent)
    : BoardScreen(QStringLiteral("FRM_CONFIG"), QStringLiteral("설정하기"), parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { width: 150px; height: 30px; }"));
    layout->addWidget(cxPageControl1);
    // The order of these six calls fixes the tab indexes. proc_init hides the caller-ID tab as
    // index 3 and the order-app matching tab as index 4, so a tab inserted before them would make
    // it hide the wrong page unless those numbers change too.
    addSheet(cxPageControl1, cxTabSheet6, "cxTabSheet6", QStringLiteral("기본설정"));
    addSheet(cxPageControl1, cxTabSheet7, "cxTabSheet7", QStringLiteral("기본설정2"));
    addSheet(cxPageControl1, cxTabSheet1, "cxTabSheet1", QStringLiteral("프린터기설정"));
    addSheet(cxPageControl1, cxTabSheet2, "cxTabSheet2", QStringLiteral("CID설정"));
    addSheet(cxPageControl1, cxTabSheet8, "cxTabSheet8", QStringLiteral("주문어플브랜드매칭"));
    addSheet(cxPageControl1, cxTabSheet3, "cxTabSheet3", QStringLiteral("지역"));

    auto *cidLayout = new QVBoxLayout(cxTabSheet2);
    cxPageControl2 = new QTabWidget(cxTabSheet2);
    cxPageControl2->setObjectName(QStringLiteral("cxPageControl2"));
    cidLayout->addWidget(cxPageControl2);
    addSheet(cxPageControl2, cxTabSheet4, "cxTabSheet4", QStringLiteral("키폰"));
    addSheet(cxPageControl2, cxTabSheet5, "cxTabSheet5", QStringLiteral("CID장비"));
    auto *devices = new QHBoxLayout(cxTabSheet5);
    // Both frames start with Tag 0. proc_Cid_Init gives the second one Tag 1 before loading it;
    // until then they would stand for the same device.
    FRM_CID_SET1 = new TFRM_CID_SET(cxTabSheet5);
    FRM_CID_SET1->setObjectName(QStringLiteral("FRM_CID_SET1"));
    FRM_CID_SET2 = new TFRM_CID_SET(cxTabSheet5);
    FRM_CID_SET2->setObjectName(QStringLiteral("FRM_CID_SET2"));
    devices->addWidget(FRM_CID_SET1);
    devices->addWidget(FRM_CID_SET2);

    auto *printerLayout = new QVBoxLayout(cxTabSheet1);
    printerLayout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(cxTabSheet1);
    scroll->setObjectName(QStringLiteral("cxScrollBox1"));
    // Lets the inner widget grow with the scroll area; otherwise it would keep its own size and
    // leave the rest of the page empty.
    scroll->setWidgetResizable(true);
    auto *printers = new QWidget;
    auto *printerRow = new QHBoxLayout(printers);
    // Index i is also the Tag that proc_Print_Init gives the frame, while the object name counts
    // from 1: FRM_PRINT_SET[0] is named FRM_PRINT_SET1.
    for (int i = 0; i < 4; ++i) {
        FRM_PRINT_SET[i] = new TFRM_PRINT_SET(printers);
        FRM_PRINT_SET[i]->setObjectName(QStringLiteral("FRM_PRINT_SET%1").arg(i + 1));
        printerRow->addWidget(FRM_PRINT_SET[i]);
    }
    // The scroll area takes ownership here of the widget, which was made without a parent.
    scroll->setWidget(printers);
    printerLayout->addWidget(scroll);

    buildBasicTab();
    buildBasic2Tab();
    buildKeyPhoneTab();
    buildLinkTab();
    buildRegionTab();
    wireBasicHandlers();
    wireLinkHandlers();
    FormCreate();
}

// Places the groups in a grid: the settings in columns 0 and 1, the list of order columns beside
// them in column 2 over rows 0 to 4, and the colours in row 5. Widgets are only created here;
// apart from fixed Tags, list items and disabled or hidden states, no setting is chosen.
void TFRM_CONFIG::buildBasicTab()
{
    auto *outer = new QVBoxLayout(cxTabSheet6);
    auto *scroll = named(new QScrollArea(cxTabSheet6), "sbBasic");
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    auto *page = new QWidget;
    scroll->setWidget(page);
    auto *grid = new QGridLayout(page);

    QGroupBox *alarms = group(page, "gbAlarm", QStringLiteral("알림음 설정"), false);
    CCB_ALAM_LOGIN = check(alarms, alarms->layout(), "CCB_ALAM_LOGIN", QStringLiteral("로그인"));
    CCB_ALAM_1001 = check(alarms, alarms->layout(), "CCB_ALAM_1001", QStringLiteral("신규접수"));
    CCB_ALAM_3001 = check(alarms, alarms->layout(), "CCB_ALAM_3001", QStringLiteral("배차"));
    CCB_ALAM_3003 = check(alarms, alarms->layout(), "CCB_ALAM_3003", QStringLiteral("출발"));
    CCB_ALAM_4001 = check(alarms, alarms->layout(), "CCB_ALAM_4001", QStringLiteral("완료"));
    chkAlarmMessage = check(alarms, alarms->layout(), "chkAlarmMessage", QStringLiteral("메세지"));
    grid->addWidget(alarms, 0, 0, 1, 2);

    QGroupBox *msgBox = group(page, "gbMsgBox", QStringLiteral("메세지박스"), false);
    CCB_AUTO_CLOSE = check(msgBox, msgBox->layout(), "CCB_AUTO_CLOSE", QStringLiteral("자동닫기"));
    CRB_MSG_TIME1 = radio(msgBox, msgBox->layout(), "CRB_MSG_TIME1", QStringLiteral("1초"));
    CRB_MSG_TIME2 = radio(msgBox, msgBox->layout(), "CRB_MSG_TIME2", QStringLiteral("1.5초"));
    CRB_MSG_TIME3 = radio(msgBox, msgBox->layout(), "CRB_MSG_TIME3", QStringLiteral("2초"));
    // The Tag carries the time of the caption in milliseconds, 1.5초 being 1500, so the value goes
    // with the button and need not be read from its text.
    CRB_MSG_TIME1->setProperty("Tag", 1000);
    CRB_MSG_TIME2->setProperty("Tag", 1500);
    CRB_MSG_TIME3->setProperty("Tag", 2000);
    grid->addWidget(msgBox, 1, 0);

    QGroupBox *orders = group(page, "gbOrdFont", QStringLiteral("주문내역"), false);
    auto *fontLabel = new QLabel(QStringLiteral("글자크기"), orders);
    orders->layout()->addWidget(fontLabel);
    CCB_FONT_SIZE = named(new QComboBox(orders), "CCB_FONT_SIZE");
    // The item index is the size minus 8, so size 10 sits at index 2. Changing the first size
    // shifts that relation for code that works by index.
    for (int size = 8; size <= 14; ++size)
        CCB_FONT_SIZE->addItem(QString::number(size));
    proc_SetCaptionLabel(fontLabel, CCB_FONT_SIZE);
    orders->layout()->addWidget(CCB_FONT_SIZE);
    grid->addWidget(orders, 1, 1);

    QGroupBox *notice = group(page, "gbNoticeAlarm", QStringLiteral("공지 설정 알림"), false);
    cxRadioButton1 = radio(notice, notice->layout(), "cxRadioButton1", QStringLiteral("1번"));
    cxRadioButton2 = radio(notice, notice->layout(), "cxRadioButton2", QStringLiteral("연속(확인시까지)"));
    grid->addWidget(notice, 2, 0);

    QGroupBox *control = group(page, "gbWkControl", QStringLiteral("관제설정"), false);
    radOrdWkControl = radio(control, control->layout(), "radOrdWkControl", QStringLiteral("주문관제"));
    radWorkWkControl = radio(control, control->layout(), "radWorkWkControl", QStringLiteral("배송원관제"));
    grid->addWidget(control, 2, 1);

    QGroupBox *serial = group(page, "gbSerialNo", QStringLiteral("시리얼 번호"), false);
    CTE_SERIAL_NO = named(new QLineEdit(serial), "CTE_SERIAL_NO");
    CTE_SERIAL_NO->setReadOnly(true);
    CTE_SERIAL_NO->setAlignment(Qt::AlignCenter);
    proc_SetAccessName(CTE_SERIAL_NO, QStringLiteral("시리얼 번호"));
    serial->layout()->addWidget(CTE_SERIAL_NO);
    grid->addWidget(serial, 3, 0);

    // Kept as a member because proc_init enables this group and its two controls for user kind "5"
    // only.
    gbTransApp = group(page, "gbTransApp", QStringLiteral("외부연동 프로그램"), false);
    chkTransAppAuto = check(gbTransApp, gbTransApp->layout(), "chkTransAppAuto", QStringLiteral("자동 실행"));
    btnTransAppExec = named(new QPushButton(QStringLiteral("프로그램 실행"), gbTransApp), "btnTransAppExec");
    gbTransApp->layout()->addWidget(btnTransAppExec);
    grid->addWidget(gbTransApp, 3, 1);

    QGroupBox *intake = group(page, "gbAccept", QStringLiteral("접수창 설정"));
    QGroupBox *menu = group(intake, "gbMenuPopup", QStringLiteral("메뉴판 새창"), false);
    chkMenuNewPop = check(menu, menu->layout(), "chkMenuNewPop", QStringLiteral("새창으로 메뉴판"));
    intake->layout()->addWidget(menu);
    QGroupBox *start = group(intake, "gbAccStart", QStringLiteral("기본검색"), false);
    CRB_ACC_CUST = radio(start, start->layout(), "CRB_ACC_CUST", QStringLiteral("고객전화번호"));
    CRB_ACC_ADDR = radio(start, start->layout(), "CRB_ACC_ADDR", QStringLiteral("고객주소"));
    // Tag 0 stands for searching by the customer's telephone number and Tag 1 for searching by
    // address.
    CRB_ACC_CUST->setProperty("Tag", 0);
    CRB_ACC_ADDR->setProperty("Tag", 1);
    intake->layout()->addWidget(start);
    QGroupBox *first = group(intake, "gbSearchAuto", QStringLiteral(" 첫번째 검색결과 자동선택 "), false);
    chkSearchAutoAddr = check(first, first->layout(), "chkSearchAutoAddr", QStringLiteral("자주쓰는 명칭"));
    chkSearchAutoDaum = check(first, first->layout(), "chkSearchAutoDaum", QStringLiteral("Daum 검색"));
    intake->layout()->addWidget(first);
    QGroupBox *addr = group(intake, "gbAddrView", QStringLiteral(" 주소 표시 "), false);
    chkViewAddrDetail = check(addr, addr->layout(), "chkViewAddrDetail", QStringLiteral("지번/도로명 표시"));
    intake->layout()->addWidget(addr);
    grid->addWidget(intake, 4, 0, 1, 2);

    QGroupBox *columns = group(page, "gbOrdColumn", QStringLiteral("주문내역 컬럼 삭제"));
    CHK_ORD_GRID = named(new QListWidget(columns), "CHK_ORD_GRID");
    CHK_ORD_GRID->setMinimumHeight(260);
    proc_SetAccessName(CHK_ORD_GRID, QStringLiteral("주문내역 컬럼 삭제"));
    // The list's events go through this object's eventFilter before the list itself handles them.
    CHK_ORD_GRID->installEventFilter(this);
    makeTabLeave(CHK_ORD_GRID);
    columns->layout()->addWidget(CHK_ORD_GRID);
    grid->addWidget(columns, 0, 2, 5, 1);

    QGroupBox *colours = named(new QGroupBox(QStringLiteral("주문리스트 색상"), page), "gbOrdColor");
    auto *cg = new QGridLayout(colours);
    cg->addWidget(new QLabel(QStringLiteral("배경"), colours), 0, 1);
    cg->addWidget(new QLabel(QStringLiteral("글씨"), colours), 0, 2);
    // Puts one line of the colour table in place: caption, background picker, text picker and
    // preview in columns 0 to 3. Row 0 holds the two column headings, so the lines start at row 1.
    const auto row = [&](int r, const QString &caption, QComboBox *back, QComboBox *fore, QLabel *label) {
        cg->addWidget(new QLabel(caption, colours), r, 0);
        cg->addWidget(back, r, 1);
        cg->addWidget(fore, r, 2);
        cg->addWidget(label, r, 3);
    };
    ccbNormalBColor = colourPicker(colours, "ccbNormalBColor", QStringLiteral("일반 배경"));
    ccbNormalFColor = colourPicker(colours, "ccbNormalFColor", QStringLiteral("일반 글씨"));
    ccbStOrdNoCheckBColor = colourPicker(colours, "ccbStOrdNoCheckBColor", QStringLiteral("가맹점주문 미확인 배경"));
    ccbStOrdNoCheckFColor = colourPicker(colours, "ccbStOrdNoCheckFColor", QStringLiteral("가맹점주문 미확인 글씨"));
    ccbOrdDvryNotAddrBColor = colourPicker(colours, "ccbOrdDvryNotAddrBColor", QStringLiteral("배달주문 주소없을때 배경"));
    ccbOrdCardCancelFColor = colourPicker(colours, "ccbOrdCardCancelFColor", QStringLiteral("카드/현금영수증 취소 글씨"));
    // The two rows without a picker of their own take the normal colour.
    const auto normalOnly = [&](const char *name, const QString &access) {
        // A disabled list with a single item and no item data, unlike those of colourPicker:
        // currentData() yields an invalid QVariant here, so no colour can be read from it.
        auto *picker = named(new QComboBox(colours), name);
        picker->addItem(swatch(ColorText::clBlack), QStringLiteral("일반색상"));
        picker->setEnabled(false);
        proc_SetAccessName(picker, access);
        return picker;
    };
    ccbOrdDvryNotAddrFColor = normalOnly("ccbOrdDvryNotAddrFColor", QStringLiteral("배달주문 주소없을때 글씨"));
    ccbOrdCardCancelBColor = normalOnly("ccbOrdCardCancelBColor", QStringLiteral("카드/현금영수증 취소 배경"));
    lbNormalColor = preview(colours, "lbNormalColor");
    lbStOrdNoCheckColor = preview(colours, "lbStOrdNoCheckColor");
    lbOrdDvryNotAddrColor = preview(colours, "lbOrdDvryNotAddrColor");
    lbOrdCardCancelColor = preview(colours, "lbOrdCardCancelColor");
    row(1, QStringLiteral("일반"), ccbNormalBColor, ccbNormalFColor, lbNormalColor);
    row(2, QStringLiteral("가맹점주문 미확인"), ccbStOrdNoCheckBColor, ccbStOrdNoCheckFColor, lbStOrdNoCheckColor);
    row(3, QStringLiteral("배달주문 주소없을때"), ccbOrdDvryNotAddrBColor, ccbOrdDvryNotAddrFColor, lbOrdDvryNotAddrColor);
    row(4, QStringLiteral("카드/현금영수증 취소"), ccbOrdCardCancelBColor, ccbOrdCardCancelFColor, lbOrdCardCancelColor);
    grid->addWidget(colours, 5, 0, 1, 2);

    cxButton2 = named(new QPushButton(QStringLiteral("아크로 에디트 설치"), page), "cxButton2");
    grid->addWidget(cxButton2, 5, 2, Qt::AlignBottom);

    gbWidget = group(page, "gbWidget", QStringLiteral("위젯"), false);
    CCB_USE_WIDGET = check(gbWidget, gbWidget->layout(), "CCB_USE_WIDGET", QStringLiteral("사용"));
    // Hidden, but built so that CCB_USE_WIDGET points to a real control. Neither this group nor
    // gbStoreTree below has been added to the grid, so showing one also means giving it a cell.
    gbWidget->setVisible(false);
    gbStoreTree = group(page, "gbStoreTree", QStringLiteral("가맹점 트리"), false);
    chkTreeStoreExpand = check(gbStoreTree, gbStoreTree->layout(), "chkTreeStoreExpand", QStringLiteral("확장"));
    gbStoreTree->setVisible(false);
    // Row 6 and column 3 hold nothing. They take up the spare space, which keeps the groups
    // together at the top left when the window is larger than they need.
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(3, 1);
}

void TFRM_CONFIG::buildBasic2Tab()
{
    auto *v = new QVBoxLayout(cxTabSheet7);
    // The doubled && shows as one ampersand; a single one would be taken as the mark of a keyboard
    // shortcut and disappear from the title.
    QGroupBox *focus = group(cxTabSheet7, "gbOrdFocus", QStringLiteral(" 배달&&테이크 리스트 초점 "), false);
    radOrdFocusSelect = radio(focus, focus->layout(), "radOrdFocusSelect", QStringLiteral("선택따라가기(기존)"));
    radOrdFocusViewPos = radio(focus, focus->layout(), "radOrdFocusViewPos", QStringLiteral("보는화면유지(스크롤위치)"));
    v->addWidget(focus);
    QGroupBox *cook = group(cxTabSheet7, "gbCookView", QStringLiteral(" 주문리스트 조리시간 표시 설정 "), false);
    radCookDateView1 = radio(cook, cook->layout(), "radCookDateView1", QStringLiteral("조리완료까지 남은시간(기존)"));
    radCookDateView2 = radio(cook, cook->layout(), "radCookDateView2", QStringLiteral("조리 소요 시간"));
    v->addWidget(cook);
    v->addStretch(1);
}

// Two separate connections, each in its own group box with its own save button: the key phone
// server and the KT PC phone. proc_Cid_Init fills both, from gCidInfo and gCidKtInfo.
void TFRM_CONFIG::buildKeyPhoneTab()
{
    auto *v = new QVBoxLayout(cxTabSheet4);
    auto *cid = named(new QGroupBox(QStringLiteral("키폰 연결"), cxTabSheet4), "gbCidServer");
    auto *g = new QGridLayout(cid);
    CCB_CID_USE = named(new QCheckBox(QStringLiteral("사용"), cid), "CCB_CID_USE");
    CCB_IGUBUN = named(new QCheckBox(QStringLiteral("신규 CID 사용"), cid), "CCB_IGUBUN");
    // Not offered to the user, yet proc_Cid_Init still sets it from gCidInfo.IGubun, so the
    // control has to exist.
    CCB_IGUBUN->setVisible(false);
    g->addWidget(CCB_CID_USE, 0, 0);
    g->addWidget(CCB_IGUBUN, 0, 1);
    // Adds one captioned line in row r and ties the label to its control. Row 0 is taken by the
    // check boxes, so the fields use rows 1 to 4 and the save button row 5.
    const auto field = [&](int r, const QString &caption, QWidget *w) {
        auto *label = new QLabel(caption, cid);
        g->addWidget(label, r, 0);
        g->addWidget(w, r, 1);
        proc_SetCaptionLabel(label, w);
    };
    CTE_CID_STATION = named(new QLineEdit(cid), "CTE_CID_STATION");
    field(1, QStringLiteral("내선"), CTE_CID_STATION);
    CCB_CID_IP = named(new QComboBox(cid), "CCB_CID_IP");
    field(2, QStringLiteral("서버명"), CCB_CID_IP);
    CTE_CID_IP = named(new QLineEdit(cid), "CTE_CID_IP");
    field(3, QStringLiteral("IP"), CTE_CID_IP);
    CCE_CID_PORT = named(new QSpinBox(cid), "CCE_CID_PORT");
    // The whole range of port numbers. A spin box pulls a value outside its range to the nearest
    // end, so a stored 70000 would show as 65535.
    CCE_CID_PORT->setRange(0, 65535);
    field(4, QStringLiteral("Port"), CCE_CID_PORT);
    CBT_CU_TEL = named(new QPushButton(QStringLiteral("저장"), cid), "CBT_CU_TEL");
    g->addWidget(CBT_CU_TEL, 5, 1, Qt::AlignRight);
    v->addWidget(cid);

    auto *kt = named(new QGroupBox(QStringLiteral("KT PC PHONE"), cxTabSheet4), "gbKtCid");
    auto *k = new QGridLayout(kt);
    CCB_KT_USE = named(new QCheckBox(QStringLiteral("사용"), kt), "CCB_KT_USE");
    k->addWidget(CCB_KT_USE, 0, 0);
    CTE_KT_ID = named(new QLineEdit(kt), "CTE_KT_ID");
    CTE_KT_PW = named(new QLineEdit(kt), "CTE_KT_PW");
    CTE_KT_PW->setEchoMode(QLineEdit::Password);
    auto *idLabel = new QLabel(QStringLiteral("아이디"), kt);
    auto *pwLabel = new QLabel(QStringLiteral("비밀번호"), kt);
    k->addWidget(idLabel, 1, 0);
    k->addWidget(CTE_KT_ID, 1, 1);
    k->addWidget(pwLabel, 2, 0);
    k->addWidget(CTE_KT_PW, 2, 1);
    proc_SetCaptionLabel(idLabel, CTE_KT_ID);
    proc_SetCaptionLabel(pwLabel, CTE_KT_PW);
    cxButton1 = named(new QPushButton(QStringLiteral("저장"), kt), "cxButton1");
    k->addWidget(cxButton1, 3, 1, Qt::AlignRight);
    v->addWidget(kt);
    v->addStretch(1);
}

// From top to bottom: two lines of link settings, the head of the matching with its save button,
// and the matching grid, which takes the remaining height. The port list and the grid's stores are
// filled in later.
void TFRM_CONFIG::buildLinkTab()
{
    auto *v = new QVBoxLayout(cxTabSheet8);
    v->addWidget(named(new QLabel(QStringLiteral("타사 프로그램 연동"), cxTabSheet8), "lbOtherProgram"));

    auto *bt = new QHBoxLayout;
    auto *btCaption = named(new QLabel(QStringLiteral("   배달통 연동"), cxTabSheet8), "lbBtUse");
    bt->addWidget(btCaption);
    CKB_BT_USE = named(new QCheckBox(cxTabSheet8), "CKB_BT_USE");
    proc_SetAccessName(CKB_BT_USE, QStringLiteral("배달통 연동"));
    bt->addWidget(CKB_BT_USE);
    CLB_BT_ID = named(new QLabel(QStringLiteral("아이디"), cxTabSheet8), "CLB_BT_ID");
    CTE_BT_ID = named(new QLineEdit(cxTabSheet8), "CTE_BT_ID");
    CTE_BT_ID->setMaxLength(20);
    // This only advises an input method which keyboard to offer; it does not refuse other
    // characters, as a validator would.
    CTE_BT_ID->setInputMethodHints(Qt::ImhLatinOnly);
    cxLabel2 = named(new QLabel(QStringLiteral("비밀번호"), cxTabSheet8), "cxLabel2");
    CTE_BT_PW = named(new QLineEdit(cxTabSheet8), "CTE_BT_PW");
    CTE_BT_PW->setMaxLength(20);
    CTE_BT_PW->setEchoMode(QLineEdit::Password);
    proc_SetCaptionLabel(CLB_BT_ID, CTE_BT_ID);
    proc_SetCaptionLabel(cxLabel2, CTE_BT_PW);
    cxButton5 = named(new QPushButton(QStringLiteral("저장"), cxTabSheet8), "cxButton5");
    // Two buttons on this tab carry the caption 저장, so the access name tells which of them this
    // is.
    proc_SetAccessName(cxButton5, QStringLiteral("배달통 저장"));
    // The list type is spelled out because labels, edits and buttons are different pointer types,
    // from which a plain braced list could not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{CLB_BT_ID, CTE_BT_ID, cxLabel2, CTE_BT_PW, cxButton5})
        bt->addWidget(w);
    bt->addStretch(1);
    v->addLayout(bt);

    auto *bm = new QHBoxLayout;
    CGB_NAME = named(new QLabel(dlvyTitle(), cxTabSheet8), "CGB_NAME");
    bm->addWidget(CGB_NAME);
    CCB_OTHER_APP_USE = named(new QCheckBox(cxTabSheet8), "CCB_OTHER_APP_USE");
    proc_SetAccessName(CCB_OTHER_APP_USE, QStringLiteral("배달의 민족 연동"));
    bm->addWidget(CCB_OTHER_APP_USE);
    CRB_DLVY_TYPE_AUTO = named(new QRadioButton(QStringLiteral("자동"), cxTabSheet8), "CRB_DLVY_TYPE_AUTO");
    CRB_DLVY_TYPE_PRT = named(new QRadioButton(QStringLiteral("프린터"), cxTabSheet8), "CRB_DLVY_TYPE_PRT");
    // The printer way is the preselected one. The pair excludes each other through the shared
    // parent cxTabSheet8, so another radio button placed directly on this page would join the same
    // choice.
    CRB_DLVY_TYPE_PRT->setChecked(true);
    cxLabel10 = named(new QLabel(QStringLiteral("PORT"), cxTabSheet8), "cxLabel10");
    // Left empty here. The ports arrive through proc_DevicesListed, which passes them to
    // proc_Link_SetPorts.
    CCB_COM_PORT = named(new QComboBox(cxTabSheet8), "CCB_COM_PORT");
    proc_SetCaptionLabel(cxLabel10, CCB_COM_PORT);
    CBT_CHECK = named(new QPushButton(QStringLiteral("체크"), cxTabSheet8), "CBT_CHECK");
    for (QWidget *w :
         std::initializer_list<QWidget *>{CRB_DLVY_TYPE_AUTO, CRB_DLVY_TYPE_PRT, cxLabel10, CCB_COM_PORT, CBT_CHECK})
        bm->addWidget(w);
    bm->addStretch(1);
    v->addLayout(bm);

    auto *head = new QHBoxLayout;
    head->addWidget(named(new QLabel(QStringLiteral("가맹점 매칭"), cxTabSheet8), "lbStoreMatch"));
    cxButton4 = named(new QPushButton(QStringLiteral("저장"), cxTabSheet8), "cxButton4");
    proc_SetAccessName(cxButton4, QStringLiteral("가맹점 매칭 저장"));
    head->addWidget(cxButton4);
    head->addStretch(1);
    v->addLayout(head);

    cxGrid2 = named(new GridView(cxTabSheet8), "cxGrid2");
    // Both names point to the same grid, so a change through one shows through the other.
    CTV_TRS_ST_NAME = cxGrid2;
    proc_SetAccessName(cxGrid2, QStringLiteral("가맹점 매칭"));
    // The order of the addColumn calls gives the column numbers. The kMatch constants address
    // columns by these positions, so a column inserted or moved here requires changing them as
    // well.
    cxGrid2->addColumn(QStringLiteral("cxGridColumn1"), QStringLiteral("가맹점명"));
    cxGrid2->addColumn(QStringLiteral("cxGridColumn2"), QStringLiteral("배달의 민족 가맹점명"));
    cxGrid2->addColumn(QStringLiteral("CTV_TRS_ST_NAMEColumn1"), QStringLiteral("요기요 가맹점명"));
    cxGrid2->addColumn(QStringLiteral("CTV_TRS_ST_NAMEColumn2"), QStringLiteral("배달통 가맹점명"));
    cxGrid2->addColumn(QStringLiteral("CTV_TRS_ST_NAMEColumn3"), QStringLiteral("BM_NO"));
    cxGrid2->addColumn(QStringLiteral("CTV_TRS_ST_NAMEColumn4"), QStringLiteral("YG_NO"));
    cxGrid2->addColumn(QStringLiteral("CTV_TRS_ST_NAMEColumn5"), QStringLiteral("BT_NO"));
    GridModel *m = cxGrid2->gridModel();
    // The store names used by the three order apps can be typed in; the other columns are not
    // opened for editing here.
    for (int c : {kMatchBmName, kMatchYgName, kMatchBtName})
        m->setColumnEditable(c, true);
    // Hidden columns stay in the model, so each row can carry its BM_NO, YG_NO and BT_NO beside
    // the names without showing them. They are picked by column name here, not by number.
    for (const char *name : {"CTV_TRS_ST_NAMEColumn3", "CTV_TRS_ST_NAMEColumn4", "CTV_TRS_ST_NAMEColumn5"})
        cxGrid2->setColumnVisible(QString::fromLatin1(name), false);
    cxGrid2->horizontalHeader()->setSectionsMovable(false);
    cxGrid2->setDataRowHeight(30);
    cxGrid2->setHeaderHeight(30);
    cxGrid2->setSortingEnabled(false);
    // Each column holds its caption whole; the last shown one takes the rest of the width.
    cxGrid2->fitColumnsToCaptions();
    cxGrid2->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(cxGrid2, 1);
}

void TFRM_CONFIG::buildRegionTab()
{
    auto *v = new QVBoxLayout(cxTabSheet3);
    gbConfigAddr = named(new QGroupBox(QStringLiteral(" 주소검색 지역  "), cxTabSheet3), "gbConfigAddr");
    auto *g = new QGridLayout(gbConfigAddr);
    // The position in this table decides a province's check box, Tag and object name together.
    // Reordering it would attach a Tag to another province, so the order has to stay as it is.
    static const char *const kProvinces[17] = {"서울", "경기", "인천", "강원", "충북", "충남", "대전", "세종", "경북",
                                               "경남", "대구", "울산", "부산", "전북", "전남", "광주", "제주"};
    for (int i = 0; i < 17; ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(kProvinces[i]), gbConfigAddr);
        // The number is padded to two digits. For i = 9, 경남, this gives the name chkAddr10 and Tag
        // 10; for i = 0 it gives chkAddr01 and Tag 1.
        box->setObjectName(QStringLiteral("chkAddr%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        box->setProperty("Tag", i + 1);
        chkAddr[i] = box;
        // Six boxes to a row: i = 9 goes to row 1, column 3, and the last one, i = 16, to row 2,
        // column 4. Row 3 is therefore free for the save button.
        g->addWidget(box, i / 6, i % 6);
        // toggled fires whenever the state changes, also when code calls setChecked, so
        // chkAddr01Click runs while boxes are being set by code and not only after a user's click.
        connect(box, &QCheckBox::toggled, this, [this, box] { chkAddr01Click(box); });
    }
    btnConfigAddrSave = named(new QPushButton(QStringLiteral("저장"), gbConfigAddr), "btnConfigAddrSave");
    proc_SetAccessName(btnConfigAddrSave, QStringLiteral("지역 저장"));
    g->addWidget(btnConfigAddrSave, 3, 5);
    v->addWidget(gbConfigAddr);
    cxLabel28 = named(new QLabel(QStringLiteral("※설정 변경 후 프로그램 다시 시작해야 적용됩니다"), cxTabSheet3), "cxLabel28");
    cxLabel28->setStyleSheet(QStringLiteral("color: red;"));
    v->addWidget(cxLabel28);
    v->addStretch(1);
    connect(btnConfigAddrSave, &QPushButton::clicked, this, [this] { btnConfigAddrSaveClick(); });
}

// Loads the stored settings into the finished controls, then hides or disables what the edition
// and the user kind do not get. Each call connects the tab change once more; proc_FillGoodsGroups
// does its work only the first time, so a repeated connection adds nothing to the lists.
void TFRM_CONFIG::proc_init()
{
    cxGrid2->gridModel()->setColumnCaption(kMatchStore, QStringLiteral("가맹점명"));
    // Index 3 is the caller-ID tab, hidden for edition 2. Its frames are loaded further down all
    // the same.
    cxPageControl1->setTabVisible(3, giEdition != 2);
    // The device lists come later (proc_ListDevices): the stored choices are
    // shown meanwhile.
    proc_Basic_Init();
    proc_Print_Init();
    // The matching grid's store column shows a store's name for its code, as
    // the device frames' store column does: one list (a network has
    // thousands of stores) that the three share.
    const QList<QPair<QString, QString>> stores = func_StoreItems();
    proc_Cid_Init(stores);
    cxGrid2->gridModel()->setColumnItems(kMatchStore, stores);

    const QString kind = func_UserKind();
    // User kinds are compared as text. The comparison with "5" below goes by character order,
    // which matches the number order only for one-digit kinds: "10" would sort before "5".
    const bool branch = kind == QLatin1String("5");
    gbTransApp->setEnabled(branch);
    chkTransAppAuto->setEnabled(branch);
    btnTransAppExec->setEnabled(branch);
    // Kinds from "5" on ("5" branch, "7" head office, "9" administrator) do not see the matching.
    if (!kind.isEmpty() && kind >= QLatin1String("5"))
        cxPageControl1->setTabVisible(4, false);
    proc_Link_Init();
    proc_LoadStoreAppMatching();
    proc_Addr_Init();
    cxPageControl1->setCurrentIndex(0);
    cxPageControl2->setCurrentIndex(0);
    // Started after the frames were loaded with empty lists. The result comes through the event
    // loop, after this method has gone on, so the loading above cannot wipe out the lists that
    // arrive.
    proc_ListDevices();
    // A network has a printing group per store or more: the printers' page
    // gets them when it is first shown, not the page's first showing.
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this](int Index) {
        // Compares the page itself and not its number, so this keeps working if the tabs are
        // reordered.
        if (cxPageControl1->widget(Index) == cxTabSheet1)
            proc_FillGoodsGroups();
    });
}

// Builds one model of the printing groups and gives the same model to the printer frames, instead
// of a copy of a long list for each.
void TFRM_CONFIG::proc_FillGoodsGroups()
{
    // The model's existence is the mark that the work is done. Groups that enter gGrpPrint after
    // the first showing are not added by later calls.
    if (m_goodsGroups)
        return;
    // The first entry, code "0", stands for all groups and comes before those of gGrpPrint; the +
    // 1 in the reservation below is for it.
    QList<QPair<QString, QString>> groups{{QStringLiteral("0"), QStringLiteral("전체")}};
    groups.reserve(gGrpPrint.size() + 1);
    // as_const keeps the loop from detaching a shared Qt container, which would copy it.
    for (const TGrpPrint &g : std::as_const(gGrpPrint))
        groups.append({g.sCode.str(), g.sName.str()});
    m_goodsGroups = new QStandardItemModel(this);
    proc_AppendModelItems(m_goodsGroups, groups);
    for (TFRM_PRINT_SET *printer : FRM_PRINT_SET)
        printer->proc_SetGoodsGroups(m_goodsGroups);
}

// Runs Work on a thread of the global pool and then Done, with its result, on the thread of this
// window. Work must not touch widgets; Done may. The watcher is a child of the window, so if the
// window is destroyed first, Done is not called, while Work itself still runs to its end.
template <typename Result>
void TFRM_CONFIG::listOffWindow(std::function<Result()> Work, std::function<void(const Result &)> Done)
{
    // Counts the listings still under way. It goes up before the work starts and down before Done
    // is called, so Done sees the count without its own listing.
    ++m_listingsOut;
    auto *listing = new QFutureWatcher<Result>(this);
    // Connected before setFuture, so that even work that ends at once cannot finish unnoticed.
    connect(listing, &QFutureWatcherBase::finished, this, [this, listing, Done] {
        // The watcher is still sending its signal here, so it must not be deleted directly.
        // deleteLater waits for the event loop, which leaves it valid for the result() call below.
        listing->deleteLater();
        --m_listingsOut;
        Done(listing->result());
    });
    listing->setFuture(QtConcurrent::run(std::move(Work)));
}
// The template's body is in this source file, so other source files can only link to result types
// instantiated here. The pair used by proc_ListDevices needs no such line because it is used in
// this file; a new type used elsewhere does.
template void TFRM_CONFIG::listOffWindow<QStringList>(std::function<QStringList()>,
                                                      std::function<void(const QStringList &)>);

void TFRM_CONFIG::proc_ListDevices()
{
    // Listing the serial ports (udev) and the printers (CUPS) asks the system
    // and may take long: a worker does it, and the lists are filled in when
    // they come. The worker gets the listers themselves, not the globals.
    const std::function<QStringList()> ports = gSerialPortList;
    // The worker keeps a bare pointer, so the object behind receiptPages() has to outlive the
    // listing.
    ReceiptPages *pages = &receiptPages();
    using Lists = std::pair<QStringList, QStringList>;
    // Both lists travel as one result, so the controls are filled only when the slower of the two
    // is complete.
    listOffWindow<Lists>([ports, pages] { return Lists{ports(), pages->installedPrinters()}; },
                         [this](const Lists &lists) {
                             proc_DevicesListed(lists.first, lists.second);
                             // Set after the lists have been handed on, so once it is true the
                             // controls have already been given them.
                             m_devicesListed = true;
                         });
}

// Gives the frames and the link tab the real lists in place of the empty ones they were loaded
// with. It changes widgets and so belongs on the window's thread, where listOffWindow calls it.
void TFRM_CONFIG::proc_DevicesListed(const QStringList &Ports, const QStringList &Printers)
{
    for (TFRM_PRINT_SET *printer : FRM_PRINT_SET)
        printer->proc_SetDevices(Ports, Printers);
    FRM_CID_SET1->proc_SetPorts(Ports);
    FRM_CID_SET2->proc_SetPorts(Ports);
    proc_Link_SetPorts(Ports);
}

// Shows the key phone and KT settings, finds which listed server the stored record means, and then
// loads the two device frames. Stores is the list proc_init also gives to the matching grid.
void TFRM_CONFIG::proc_Cid_Init(const QList<QPair<QString, QString>> &Stores)
{
    // Up while code changes the controls, so that a handler testing it can tell loading from a
    // user's input. It is taken down before the two device frames are loaded.
    m_loading = true;
    CCB_CID_USE->setChecked(gCidInfo.Use_yn == "1");
    CCB_IGUBUN->setChecked(gCidInfo.IGubun != 0);
    CTE_CID_IP->setText(gCidInfo.SERVER_IP);
    // The Tag is the index in the server list, and 0 is 직접입력, an address typed by hand. If no
    // server matches below, it stays 0 and the edit keeps the stored address.
    CTE_CID_IP_Tag = 0;
    const ImageCombo *servers = gCodeCombos().CCB_CID;
    CCB_CID_IP->clear();
    CCB_CID_IP->addItem(QStringLiteral("직접입력"));
    // Without a server combo the count is 0, and the list offers only the entry for typing the
    // address.
    const int count = servers ? servers->itemCount() : 0;
    // k is the index in this list, one ahead of the source because of the first entry: the third
    // server is item 2 there and index 3 here.
    for (int k = 1; k <= count; ++k) {
        const QString name = servers->itemDescription(k - 1);
        const QString address = servers->itemValue(k - 1);
        CCB_CID_IP->addItem(name);
        // A record without a server name is matched by its address. If the second server has that
        // address, its name is taken over at k = 2 and the Tag becomes 2; from k = 3 on the name
        // is no longer blank, so only the name comparison below can match.
        if (gCidInfo.SVR_NAME.trimmed().isEmpty() && !gCidInfo.SERVER_IP->isEmpty() && address == gCidInfo.SERVER_IP) {
            // This changes the record in memory, not just the screen: later readers of gCidInfo
            // see the name that was found.
            gCidInfo.SVR_NAME = name;
            CTE_CID_IP->setText(address);
            CTE_CID_IP_Tag = k;
        } else if (gCidInfo.SVR_NAME.trimmed() == name) {
            // The loop goes on after a match, so if two servers have the same name the last one is
            // chosen.
            CTE_CID_IP_Tag = k;
            // A match by name shows the address from the server list, even where the stored one
            // differs; gCidInfo.SERVER_IP is not changed here.
            CTE_CID_IP->setText(address);
        }
    }
    // Selecting from code is no choice of the user's: the list acts on activation only.
    CCB_CID_IP->setCurrentIndex(CTE_CID_IP_Tag);
    CTE_CID_STATION->setText(gCidInfo.NaeSun);
    CCE_CID_PORT->setValue(gCidInfo.Port);
    CCB_KT_USE->setChecked(gCidKtInfo.Use_yn == "1");
    CTE_KT_ID->setText(gCidKtInfo.ID);
    CTE_KT_PW->setText(gCidKtInfo.PW);
    m_loading = false;

    FRM_CID_SET1->CGB_NAME->setTitle(QStringLiteral("CID장비1"));
    // The Tag says which device's record and section the frame uses, so it has to be set before
    // proc_Load.
    FRM_CID_SET1->Tag = 0;
    FRM_CID_SET2->CGB_NAME->setTitle(QStringLiteral("CID장비2"));
    FRM_CID_SET2->Tag = 1;
    // The second device does not offer this model. The button is only hidden, so the model numbers
    // of the others do not shift.
    FRM_CID_SET2->CRB_SUNPO->setVisible(false);
    // The empty list stands for the ports, which are not known yet; proc_SetPorts brings them and
    // keeps the shown port chosen.
    FRM_CID_SET1->proc_Load({}, Stores);
    FRM_CID_SET2->proc_Load({}, Stores);
}

// Gives each printer frame its number and then loads it. The title counts from 1 and the Tag from
// 0, so 프린터기1 is Tag 0. The empty lists are replaced through proc_DevicesListed, and the printing
// groups follow from proc_FillGoodsGroups.
void TFRM_CONFIG::proc_Print_Init()
{
    for (int i = 0; i < 4; ++i) {
        FRM_PRINT_SET[i]->CGB_NAME->setTitle(QStringLiteral("프린터기%1").arg(i + 1));
        FRM_PRINT_SET[i]->Tag = i;
        FRM_PRINT_SET[i]->proc_Load({}, {});
    }
}
