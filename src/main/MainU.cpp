#include "main/MainU.h"
#include "main/MainLoads.h"

#include <QApplication>
#include <QButtonGroup>
#include <QTcpSocket>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryFile>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>
#include <stdexcept>

#include "foundation/Clock.h"
#include "foundation/IniFile.h"
#include "foundation/RunConfig.h"
#include "foundation/SetAsideInput.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl.h"
#include "intake/ACPU.h"
#include "main/CHR_MAINU.h"
#include "main/MainPanels.h"
#include "main/ReplyWaitSign.h"
#include "main/Settings.h"
#include "main/Skins.h"
#include "main/Sounds.h"
#include "main/UpdateCheck.h"
#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "platform/AppResources.h"
#include "platform/InstanceGuard.h"
#include "platform/ProcessControl.h"
#include "widgets/AccessName.h"
#include "widgets/GridView.h"
#include "widgets/TabLeaves.h"
#include "widgets/WidgetFillers.h"
#include "widgets/WindowInFront.h"

TFRM_MAIN *FRM_MAIN = nullptr;
std::function<bool()> gLoginStep;
std::function<void()> gEndProgram = [] { QCoreApplication::exit(0); };
QByteArray gLogoStream;
QByteArray gLoginPngStream3;
QByteArray gLoginPngStream4;

namespace {

const QString kVersionText = QStringLiteral("1.1.67");
constexpr const char *kIconTheme = "breeze";
const QString kInstanceName = QStringLiteral("QORVORT");

// Width of the tool-panel tab strip and of a panel slid out over the board.
constexpr int kToolTabWidth = 30;
constexpr int kToolPanelWidth = 500;

// Places the floating tool panels again whenever the window's client area
// changes size.
class ToolPanelPlacer : public QObject
{
public:
    ToolPanelPlacer(QObject *parent, std::function<void()> place) : QObject(parent), m_place(std::move(place)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            m_place();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_place;
};

// While a tool panel is out, a press anywhere else in its window slides it
// back, as a drawer does. Popups are windows of their own and do not count.
class ToolPanelCloser : public QObject
{
public:
    ToolPanelCloser(QWidget *panel, std::function<void()> close)
        : QObject(panel), m_panel(panel), m_close(std::move(close))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->window() == m_panel->window() && w != m_panel && !m_panel->isAncestorOf(w))
                m_close();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_panel;
    std::function<void()> m_close;
};

// Space or Enter on the tool tabs slides the current panel out or back, as a
// click on its tab does: the keyboard's way to the panel already chosen.
class ToolTabKeys : public QObject
{
public:
    ToolTabKeys(QObject *parent, std::function<void()> toggle) : QObject(parent), m_toggle(std::move(toggle)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_toggle();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_toggle;
};

// Every page button is a stop for Tab. A button group keeps only its focused
// button in the Tab chain, as for radio buttons, and its arrows do not move
// in a group whose buttons may all be up: the other pages could not be
// reached from the keyboard.
class PageButton : public QToolButton
{
public:
    PageButton(QButtonGroup *group, QWidget *parent) : QToolButton(parent), m_group(group) {}
    static void keepTabStops(QButtonGroup *group)
    {
        for (QAbstractButton *b : group->buttons())
            b->setFocusPolicy(Qt::TabFocus);
    }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QToolButton::focusInEvent(event);
        keepTabStops(m_group);
    }

private:
    QButtonGroup *m_group;
};

// The store-status branch list tells when its drop-down opens and closes:
// the timed refresh waits while the user picks a branch.
class BranchCombo : public QComboBox
{
public:
    BranchCombo(QWidget *parent, std::function<void(bool open)> onPopup)
        : QComboBox(parent), m_onPopup(std::move(onPopup))
    {
    }
    void showPopup() override
    {
        m_onPopup(true);
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        m_onPopup(false);
    }

private:
    std::function<void(bool open)> m_onPopup;
};

// The board panel keeps every hosted screen at its full size.
class BoardPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        for (QObject *o : children())
            if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
                w->setGeometry(rect());
    }
};

QByteArray readResource(const QString &name, const QString &type)
{
    proc_InitResources();
    QFile f(QStringLiteral(":/images/") + name + QLatin1Char('.') + type.toLower());
    if (name.isEmpty() || !QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Resource " + name + " not found").toStdString());
    return f.readAll();
}

} // namespace

QString func_EditionValue(int Table)
{
    if (giEdition < 0 || giEdition >= kEditionRowCount)
        return QString();
    return gEditionTables[Table][giEdition];
}

// ---- program entry ----------------------------------------------------------------

void proc_MainUnitInitialization()
{
    proc_SetUpProcess();
    // No developer-tools port of the embedded browser unless the one who
    // starts the program asks for it (QTWEBENGINE_REMOTE_DEBUGGING): any local
    // user could drive the logged-in pages through it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void proc_ProgramEntry()
{
    // A second copy runs in full; only the caller-ID server poll looks at this.
    giFirstInstance = instanceGuard().claimFirst(kInstanceName) ? 1 : 0;
    giEdition = kThisEdition;
    gUserInfo.GUBUN = QStringLiteral("R");
    proc_RegisterSkins();
    FRM_MAIN = new TFRM_MAIN;
    FRM_CHR_MAIN = new TFRM_CHR_MAIN;
    FRM_ORD_OLD = new TFRM_ORD_OLD;
    FRM_ORD = new TFRM_ORD;
    FRM_ACP = new TFRM_ACP;
}

void proc_SetProgramValues()
{
    gsProgramCode = func_EditionValue(0);
    gsTitle = func_EditionValue(1);
    gsUpdaterName = func_EditionValue(2);
    gsDeviceCode = func_EditionValue(3);
    gsVersionText = kVersionText;
    gUserInfo.GUBUN_MODE = gUserInfo.GUBUN == "T" ? QStringLiteral("T") : QStringLiteral("R");
    func_GetFileVersion(QCoreApplication::applicationFilePath(), gsExeStamp);
    gsSep = QStringLiteral("\u2502");
    gFmt = TFormatSettings();
    func_SyncConnected(); // down until the login makes the shared connection
    giIdleSeconds = 0;
    gsLanguage = QStringLiteral("0001");
    proc_SetLanguage();
}

// ---- the window ---------------------------------------------------------------------

TFRM_MAIN::TFRM_MAIN(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FRM_MAIN"));
    FRM_MAIN = this;
    buildLayout();
    // A store load that broke off leaves the store-status list unfiltered.
    // (The store-select tree has no filter of its own yet.)
    gStoreTreeHooks.refilterAfterStoreFailure = [this] { proc_StoreStatusTreeFilter(QString()); };
    // The past orders never refresh by themselves: other ticked stores filter them again.
    gStoreTreeHooks.storeSelectionChanged = [] {
        if (FRM_ORD_OLD)
            FRM_ORD_OLD->proc_Filter();
    };
    FormCreate();
    proc_InitHosting();
    proc_InitCid();
    proc_InitPrint();
    proc_InitMessages();
}

TFRM_MAIN::~TFRM_MAIN()
{
    // The link's sockets go with the children, after this window has stopped
    // being one: their last events must not reach it.
    if (idtCID)
        idtCID->disconnect(this);
    if (FRM_MAIN == this)
        FRM_MAIN = nullptr;
    gStoreTreeHooks.refilterAfterStoreFailure = nullptr;
    gStoreTreeHooks.storeSelectionChanged = nullptr;
    // Its drop-down reports to this window's fields, so it goes while they exist.
    delete cbStStatusBR;
    cbStStatusBR = nullptr;
    // Also when the window goes without the shutdown having run.
    freeIntakeWindows();
    releasePrinterPorts();
}

void TFRM_MAIN::buildLayout()
{
    // The glyphs come from one icon theme installed with the program, whatever
    // the desktop's own theme is; its dark glyphs stand out on the light buttons of
    // the top menu.
    // Some platform plugins (offscreen, minimal) search no system folder for
    // themes: the data folders' icon folders are named here.
    QStringList iconPaths = QIcon::themeSearchPaths();
    for (const QString &dir : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                        QStandardPaths::LocateDirectory))
        if (!iconPaths.contains(dir))
            iconPaths << dir;
    QIcon::setThemeSearchPaths(iconPaths);
    QIcon::setThemeName(QString::fromLatin1(kIconTheme));
    resize(1446, 813);
    // What the layout needs: a laptop's 768 lines less the window manager's
    // title bar and a task bar still show the status bar, where the user,
    // the pay balance and a printer's failure are told.
    setMinimumSize(1200, kMinimumHeight);
    // The design size is larger than a laptop's screen: shown or restored,
    // the frame stays inside the screen's free area.
    proc_KeepOnScreen(this);
    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Top menu: caption under the glyph; the page buttons form one group in
    // which pressing one releases the others and all may be up.
    cxGroupBox1 = new QWidget(central);
    cxGroupBox1->setObjectName(QStringLiteral("cxGroupBox1"));
    cxGroupBox1->setFixedHeight(84);
    cxGroupBox1->setAutoFillBackground(true);
    cxGroupBox1->setStyleSheet(QStringLiteral("#cxGroupBox1 { background: #16417a; }"));
    auto *top = new QHBoxLayout(cxGroupBox1);
    top->setContentsMargins(6, 4, 6, 4);
    top->setSpacing(2);
    topMenuGroup = new QButtonGroup(this);
    topMenuGroup->setExclusive(false);
    auto makeButton = [&](QToolButton *&b, const char *name, const QString &caption, const char *glyph,
                          bool grouped) {
        b = grouped ? new PageButton(topMenuGroup, cxGroupBox1) : new QToolButton(cxGroupBox1);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setIcon(QIcon::fromTheme(QLatin1String(glyph)));
        b->setIconSize(QSize(32, 32));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFixedSize(74, 74);
        if (grouped) {
            b->setCheckable(true);
            topMenuGroup->addButton(b);
        }
        top->addWidget(b);
    };
    makeButton(cxButton3, "cxButton3", QStringLiteral("홈"), "go-home", true);
    makeButton(cxButton1, "cxButton1", QStringLiteral("접수"), "document-new", true);
    makeButton(btnMainTopPrint, "btnMainTopPrint", QStringLiteral("인쇄"), "document-print", false);
    makeButton(cxButton5, "cxButton5", QStringLiteral("배달&&TAKE"), "view-list-details", true);
    makeButton(cxButton14, "cxButton14", QStringLiteral("과거배송"), "view-history", true);
    makeButton(btnMainTopProduct, "btnMainTopProduct", QStringLiteral("상품"), "package", true);
    makeButton(cxButton7, "cxButton7", QStringLiteral("설정"), "configure", true);
    makeButton(btnMainTopAdmin, "btnMainTopAdmin", QStringLiteral("관리자웹"), "internet-web-browser", false);
    makeButton(btnMainTopCalculate, "btnMainTopCalculate", QStringLiteral("정산"), "accessories-calculator", true);
    makeButton(btnMainTopWorker, "btnMainTopWorker", QStringLiteral("직원"), "system-users", true);
    makeButton(btnMainTopMyInfo, "btnMainTopMyInfo", QStringLiteral("가맹점"), "view-bank", true);
    makeButton(btnMainTopStatistic, "btnMainTopStatistic", QStringLiteral("통계"), "office-chart-bar", true);
    makeButton(btnMainTopWorkControl, "btnMainTopWorkControl", QStringLiteral("관제"), "map-flat", false);
    makeButton(cxButton2, "cxButton2", QStringLiteral("수정"), "document-edit", false);
    makeButton(Button1, "Button1", QStringLiteral("전화걸려옴"), "call-incoming", false);
    makeButton(Button2, "Button2", QStringLiteral("기사전화리스트"), "phone", false);
    makeButton(cxButton6, "cxButton6", QStringLiteral("매장POS"), "view-barcode", false);
    makeButton(cxButton9, "cxButton9", QStringLiteral("고객"), "user-identity", false);
    Edit2 = new QLineEdit(cxGroupBox1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    top->addWidget(Edit2);
    for (QWidget *hidden : {static_cast<QWidget *>(cxButton2), static_cast<QWidget *>(Button1),
                            static_cast<QWidget *>(Button2), static_cast<QWidget *>(cxButton6),
                            static_cast<QWidget *>(cxButton9), static_cast<QWidget *>(Edit2)})
        hidden->setVisible(false);
    top->addStretch(1);
    // The two right-most buttons stay at the right edge.
    makeButton(btnMainTopRefresh, "btnMainTopRefresh", QStringLiteral("동기화"), "view-refresh", false);
    makeButton(btnMainTopRemote, "btnMainTopRemote", QStringLiteral("원격"), "krdc", false);
    connect(topMenuGroup, &QButtonGroup::buttonToggled, this, [this](QAbstractButton *pressed, bool down) {
        PageButton::keepTabStops(topMenuGroup);
        if (!down)
            return;
        for (QAbstractButton *other : topMenuGroup->buttons())
            if (other != pressed && other->isChecked())
                other->setChecked(false);
    });
    PageButton::keepTabStops(topMenuGroup);
    proc_ApplySkin(cxGroupBox1, QStringLiteral("NEP_TOP_VORT"));
    outer->addWidget(cxGroupBox1);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);

    // Side tool panels: a strip of tabs on the left edge. A tab slides its
    // panel out over the board panel; a second click on it, or a press
    // elsewhere in the window, slides it back. The strip keeps its place in
    // the layout, the panel itself floats.
    ATP_MAIN = new QTabWidget(central);
    ATP_MAIN->setObjectName(QStringLiteral("ATP_MAIN"));
    ATP_MAIN->setTabPosition(QTabWidget::West);
    ATP_MAIN->setDocumentMode(true);
    ATP_MAIN->setAutoFillBackground(true);
    ATP_MAIN->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; }").arg(kToolTabWidth));
    auto makePanel = [&](QWidget *&panel, const char *name, const QString &caption) {
        panel = new QWidget;
        panel->setObjectName(QString::fromLatin1(name));
        ATP_MAIN->addTab(panel, caption);
    };
    makePanel(atStoreSelect, "atStoreSelect", QStringLiteral("  가맹점선택  "));
    makePanel(AdvToolPanel1, "AdvToolPanel1", QStringLiteral("  배송원관제  "));
    makePanel(atStoreStatus, "atStoreStatus", QStringLiteral("  가맹점현황  "));
    makePanel(AdvToolPanel3, "AdvToolPanel3", QStringLiteral("  CID내역  "));
    makePanel(AdvToolPanel4, "AdvToolPanel4", QStringLiteral("  직원 출퇴근  "));
    makePanel(AdvToolPanel2, "AdvToolPanel2", QStringLiteral("  메세지  "));

    auto *selectLayout = new QVBoxLayout(atStoreSelect);
    selectLayout->setContentsMargins(0, 0, 0, 0);
    cxTreeViewStoreSelect = new QTreeWidget(atStoreSelect);
    cxTreeViewStoreSelect->setObjectName(QStringLiteral("cxTreeViewStoreSelect"));
    cxTreeViewStoreSelect->setHeaderLabels({QStringLiteral("가맹점명")});
    proc_SetAccessName(cxTreeViewStoreSelect, QStringLiteral("가맹점선택"));
    makeTabLeave(cxTreeViewStoreSelect);
    selectLayout->addWidget(cxTreeViewStoreSelect);

    auto *statusLayout = new QVBoxLayout(atStoreStatus);
    statusLayout->setContentsMargins(2, 2, 2, 2);
    // Two rows, so that every control keeps its caption at the panel's width.
    auto *search = new QHBoxLayout;
    auto *search2 = new QHBoxLayout;
    cbStStatusBR = new BranchCombo(atStoreStatus, [this](bool open) { FB_STORE_STATUS_ST_POP = open; });
    cbStStatusBR->setObjectName(QStringLiteral("cbStStatusBR"));
    cbStStatusBR->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    chkStatusTel = new QCheckBox(QStringLiteral("연락처"), atStoreStatus);
    chkStatusTel->setObjectName(QStringLiteral("chkStatusTel"));
    chkStatusAccount = new QCheckBox(QStringLiteral("가상계좌"), atStoreStatus);
    chkStatusAccount->setObjectName(QStringLiteral("chkStatusAccount"));
    chkStatusWkDay = new QCheckBox(QStringLiteral("영업시간/요일"), atStoreStatus);
    chkStatusWkDay->setObjectName(QStringLiteral("chkStatusWkDay"));
    CTE_ST_NAME2 = new QLineEdit(atStoreStatus);
    CTE_ST_NAME2->setObjectName(QStringLiteral("CTE_ST_NAME2"));
    cxButton18 = new QPushButton(QStringLiteral("검색"), atStoreStatus);
    cxButton18->setObjectName(QStringLiteral("cxButton18"));
    lbStoreStatusRefresh = new QLabel(atStoreStatus);
    lbStoreStatusRefresh->setObjectName(QStringLiteral("lbStoreStatusRefresh"));
    search->addWidget(cbStStatusBR, 1);
    search->addWidget(chkStatusTel);
    search->addWidget(chkStatusAccount);
    search->addWidget(chkStatusWkDay);
    auto *nameLabel = new QLabel(QStringLiteral("가맹점명"), atStoreStatus);
    proc_SetCaptionLabel(nameLabel, CTE_ST_NAME2);
    proc_SetAccessName(cbStStatusBR, QStringLiteral("지사"));
    search2->addWidget(nameLabel);
    search2->addWidget(CTE_ST_NAME2, 1);
    search2->addWidget(cxButton18);
    search2->addWidget(lbStoreStatusRefresh);
    statusLayout->addLayout(search);
    statusLayout->addLayout(search2);
    CTV_STLIST_VIEW = new GridView(atStoreStatus);
    CTV_STLIST_VIEW->setObjectName(QStringLiteral("CTV_STLIST_VIEW"));
    proc_AddStoreStatusColumns(CTV_STLIST_VIEW);
    proc_SetAccessName(CTV_STLIST_VIEW, QStringLiteral("가맹점현황"));
    statusLayout->addWidget(CTV_STLIST_VIEW, 1);
    connect(cbStStatusBR, &QComboBox::currentIndexChanged, this, [this] { cbStStatusBRPropertiesChange(); });
    connect(cxButton18, &QPushButton::clicked, this, &TFRM_MAIN::cxButton18Click);
    connect(CTE_ST_NAME2, &QLineEdit::returnPressed, this, &TFRM_MAIN::CTE_ST_NAME2KeyPress);
    for (QWidget *panel : {AdvToolPanel1, AdvToolPanel3, AdvToolPanel4, AdvToolPanel2})
        new QVBoxLayout(panel);
    buildRiderAndAttendancePanels();
    // The user's choice of store-status columns is kept for the next start.
    const std::pair<QCheckBox *, QString> statusOptions[] = {{chkStatusTel, QStringLiteral("MainStatusTel")},
                                                            {chkStatusAccount, QStringLiteral("MainStatusAccount")},
                                                            {chkStatusWkDay, QStringLiteral("MainStatusWkDay")}};
    for (const auto &[box, key] : statusOptions) {
        connect(box, &QCheckBox::clicked, this, [this, key = key](bool checked) {
            applyStoreStatusOptions(chkStatusTel->isChecked(), chkStatusAccount->isChecked(),
                                    chkStatusWkDay->isChecked());
            if (gIni)
                gIni->WriteString(QStringLiteral("User"), key, checked ? QStringLiteral("Y") : QStringLiteral("N"));
        });
    }
    ATP_MAIN->setCurrentWidget(atStoreStatus);
    auto *toolStrip = new QWidget(central);
    toolStrip->setObjectName(QStringLiteral("ATP_MAIN_STRIP"));
    toolStrip->setFixedWidth(kToolTabWidth);
    body->addWidget(toolStrip);
    connect(ATP_MAIN, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (index < 0)
            return;
        proc_SlideToolPanel(!(m_toolPanelOpen && index == ATP_MAIN->currentIndex()));
        ATP_MAINTabLeftClick(index);
    });
    // A tab chosen by the keyboard's arrows or a screen reader slides its panel out too.
    connect(ATP_MAIN, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0 && !m_settingToolTabs)
            proc_SlideToolPanel(true);
    });
    ATP_MAIN->tabBar()->installEventFilter(
        new ToolTabKeys(ATP_MAIN, [this] { proc_SlideToolPanel(!m_toolPanelOpen); }));
    central->installEventFilter(new ToolPanelPlacer(central, [this] { placeToolPanel(); }));
    m_toolPanelCloser = new ToolPanelCloser(ATP_MAIN, [this] { proc_SlideToolPanel(false); });

    pnlMainBoard = new BoardPanel(central);
    pnlMainBoard->setObjectName(QStringLiteral("pnlMainBoard"));
    pnlMainBoard->setAutoFillBackground(true);
    QPalette pal = pnlMainBoard->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pnlMainBoard->setPalette(pal);
    body->addWidget(pnlMainBoard, 1);
    outer->addLayout(body, 1);
    setCentralWidget(central);

    DSB_STATUS = new QStatusBar(this);
    DSB_STATUS->setObjectName(QStringLiteral("DSB_STATUS"));
    DSB_STATUS->setSizeGripEnabled(false);
    QFont statusFont(QStringLiteral("굴림체"));
    statusFont.setPixelSize(16);
    // The bar is as tall as its text with the panels' frames, so no line is cut.
    const int statusHeight = QFontMetrics(statusFont).height() + 8;
    DSB_STATUS->setFixedHeight(statusHeight);
    const int widths[7] = {400, 150, 200, 150, 100, 200, 100};
    const int minimums[7] = {200, 150, 200, 150, 100, 200, 100};
    const QString texts[7] = {QStringLiteral("가맹점명"), QString(), QStringLiteral("페이"), QStringLiteral("충전"),
                              QString(), QString(), QStringLiteral("Ver")};
    for (int i = 0; i < 7; ++i) {
        auto *panel = new QLabel(texts[i], DSB_STATUS);
        panel->setObjectName(QStringLiteral("DSB_STATUS_") + QString::number(i));
        panel->setFont(statusFont);
        panel->setMinimumWidth(minimums[i]);
        panel->resize(widths[i], statusHeight);
        panel->setFrameShape(QFrame::StyledPanel);
        if (i == 5)
            panel->setAlignment(Qt::AlignCenter);
        DSB_STATUS->addPermanentWidget(panel, i == 0 ? 1 : 0);
        DSB_STATUS_Panels[i] = panel;
    }
    DSB_STATUS_Panels[1]->setVisible(false);
    // A printer whose last job failed, shown until it prints again.
    DSB_PRINT_FAIL = new QLabel(DSB_STATUS);
    DSB_PRINT_FAIL->setObjectName(QStringLiteral("DSB_PRINT_FAIL"));
    DSB_PRINT_FAIL->setFont(statusFont);
    DSB_PRINT_FAIL->setFrameShape(QFrame::StyledPanel);
    DSB_PRINT_FAIL->setStyleSheet(QStringLiteral("color: #c00000;"));
    DSB_PRINT_FAIL->setVisible(false);
    DSB_STATUS->addWidget(DSB_PRINT_FAIL);
    // The orders not printed stay listed until they print or the user takes
    // the notice as read.
    DSB_PRINT_FAIL_CLEAR = new QToolButton(DSB_STATUS);
    DSB_PRINT_FAIL_CLEAR->setObjectName(QStringLiteral("DSB_PRINT_FAIL_CLEAR"));
    DSB_PRINT_FAIL_CLEAR->setFont(statusFont);
    DSB_PRINT_FAIL_CLEAR->setText(QStringLiteral("닫기"));
    DSB_PRINT_FAIL_CLEAR->setFocusPolicy(Qt::StrongFocus);
    proc_SetAccessName(DSB_PRINT_FAIL_CLEAR, QStringLiteral("출력 실패 알림 닫기"));
    DSB_PRINT_FAIL_CLEAR->setVisible(false);
    connect(DSB_PRINT_FAIL_CLEAR, &QToolButton::clicked, this, &TFRM_MAIN::proc_DismissUnprinted);
    DSB_STATUS->addWidget(DSB_PRINT_FAIL_CLEAR);
    // A request the user started that still waits for the server says so.
    proc_ShowReplyWaitsIn(DSB_STATUS, statusFont);
    setStatusBar(DSB_STATUS);

    tmr_Close_Box = new QTimer(this);
    tmr_Close_Box->setObjectName(QStringLiteral("tmr_Close_Box"));
    connect(tmr_Close_Box, &QTimer::timeout, this, &TFRM_MAIN::tmr_Close_BoxTimer);
    tmr_Initialization = new QTimer(this);
    tmr_Initialization->setObjectName(QStringLiteral("tmr_Initialization"));
    tmr_Initialization->setInterval(200);
    tmr_Initialization->setSingleShot(true);
}

void TFRM_MAIN::proc_SetToolPanelVisible(int index, bool visible)
{
    // Hiding the current tab makes another one current: no reason to slide out.
    m_settingToolTabs = true;
    ATP_MAIN->setTabVisible(index, visible);
    m_settingToolTabs = false;
}

bool TFRM_MAIN::func_ToolPanelVisible(int index) const
{
    return ATP_MAIN->isTabVisible(index);
}

void TFRM_MAIN::proc_SlideToolPanel(bool open)
{
    if (open != m_toolPanelOpen) {
        if (open)
            qApp->installEventFilter(m_toolPanelCloser);
        else
            qApp->removeEventFilter(m_toolPanelCloser);
    }
    m_toolPanelOpen = open;
    placeToolPanel();
}

bool TFRM_MAIN::func_ToolPanelOpen() const
{
    return m_toolPanelOpen;
}

bool TFRM_MAIN::func_ToolPanelPinned(const QWidget *Panel) const
{
    return m_toolPanelOpen && Panel && ATP_MAIN->currentWidget() == Panel;
}

void TFRM_MAIN::placeToolPanel()
{
    QWidget *area = ATP_MAIN->parentWidget();
    const int top = cxGroupBox1->geometry().bottom() + 1;
    const int width = m_toolPanelOpen ? qMin(kToolPanelWidth, area->width()) : kToolTabWidth;
    ATP_MAIN->setGeometry(0, top, width, qMax(0, area->height() - top));
    // Slid in, the panels are out of sight: hidden, they neither lay out nor
    // repaint while their contents change (the store-status countdown ticks
    // every second).
    if (auto *pages = ATP_MAIN->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly))
        pages->setVisible(m_toolPanelOpen);
    ATP_MAIN->raise();
}

void TFRM_MAIN::proc_DockForm(QWidget *form)
{
    if (!form)
        return;
    form->setParent(pnlMainBoard, Qt::Widget);
    // Screens lie on top of each other: the one in front must hide the others.
    form->setAutoFillBackground(true);
    form->setGeometry(pnlMainBoard->rect());
    form->show();
}

// ---- creation -------------------------------------------------------------------------

bool TFRM_MAIN::runUpdateCheck()
{
    if (!func_CheckUpdate())
        return false;
    func_ShowMsg(QStringLiteral("프로그램 업데이틀 실행합니다."), QStringLiteral("I"));
    processControl().start(RunConfig::programDir() + gsUpdaterName, {}, false);
    QThread::msleep(100);
    endHungCopies();
    return true;
}

void TFRM_MAIN::loadLoginPictures()
{
    gLogoStream = readResource(func_EditionValue(5), func_EditionValue(6));
    gLoginPngStream3.clear();
    gLoginPngStream4.clear();
    if (!func_EditionValue(8).isEmpty())
        gLoginPngStream3 = readResource(func_EditionValue(8), QStringLiteral("PNG"));
    if (!func_EditionValue(9).isEmpty())
        gLoginPngStream4 = readResource(func_EditionValue(8), QStringLiteral("PNG"));
}

void TFRM_MAIN::FormCreate()
{
    try {
        proc_SetProgramValues();
        if (runUpdateCheck()) {
            UpdateStarted = true;
            return;
        }
        setWindowState(windowState() | Qt::WindowMaximized);
        gbBaseDataReady = false;
        setWindowTitle(func_EditionValue(4));
        CTV_STLIST_VIEW->gridModel()->setColumnCaption(
            CTV_STLIST_VIEW->columnIndex(QLatin1String(StoreStatusColumn::PAY)), func_EditionValue(10));
        loadLoginPictures();
        QCoreApplication::setApplicationName(gsProgramCode);
        set_aside_input::processEvents();
        QThread::msleep(10);

        gsAppDir = RunConfig::programDir();
        gsLogDir = gsAppDir + QStringLiteral("LOG/");
        gsCidDir = gsAppDir + QStringLiteral("CID/");
        gsImgDir = gsAppDir + QStringLiteral("IMG/");
        QDir().mkpath(gsAppDir + QStringLiteral("GOODS"));
        QDir().mkpath(gsImgDir);
        gsDatedLogFile = gsLogDir + Clock::today().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log");
        gsIniPath = gsAppDir + func_SettingsFileName(gsProgramCode);
        // The log folder must exist before the first entry, or the start
        // banner of a first start would be lost.
        proc_CheckFolders();
        proc_WriteLog(QStringLiteral("---------- START PROGRAM ") + gsProgramCode + QStringLiteral(" ----------"));
        proc_WriteLog(QStringLiteral("Program Main FormCreate"));
        proc_WriteLog(QStringLiteral("Program Version Info : ") + gsVersionText);

        delete gIni;
        gIni = new IniFile(gsIniPath);
        GS_CHK_STNO.clear();
        proc_InitPollGaps();
        gslHdCode.clear();
        gslStCode.clear();
        gslStTel.clear();
        gslDvryBrCode.clear();
        gslWkTel.clear();
        gsMsgSyncDate.clear();
        giMsgCheckCnt = -1;
        gsl_Notice_No.clear();
        FFilter_STLIST = GridCriteriaList();
        FB_STORE_STATUS_ST_POP = false;
    } catch (const std::exception &e) {
        func_ShowMsg(QStringLiteral("frmMain[FormCreate]:") + QString::fromLocal8Bit(e.what()), QStringLiteral("I"));
    }
}

void TFRM_MAIN::FormResize() {}

void TFRM_MAIN::proc_CheckFolders()
{
    QDir().mkpath(gsLogDir);
    QDir().mkpath(gsAppDir + QStringLiteral("CID/"));
    // A log that cannot be written is lost without a word at every entry:
    // the user hears of it once here, and the program goes on. The request
    // logs are kept only where their folder was made, so only then.
    const QString requestLogs = RunConfig::programDir() + QStringLiteral("1T/");
    QStringList closed;
    for (const QString &dir : {gsLogDir, requestLogs}) {
        if (dir == requestLogs && !QFileInfo(dir).isDir())
            continue;
        QTemporaryFile probe(dir + QStringLiteral("write-check-XXXXXX"));
        if (!probe.open())
            closed << QDir::toNativeSeparators(dir);
    }
    if (closed.isEmpty())
        return;
    proc_WriteLog(QStringLiteral("LOG FOLDER NOT WRITABLE : ") + closed.join(QStringLiteral(", ")));
    func_ShowMsg(QStringLiteral("다음 폴더에 기록할 수 없어 기록이 남지 않습니다 (권한과 디스크 공간을 확인하세요).\n")
                     + closed.join(QLatin1Char('\n')),
                 QStringLiteral("E"));
}

void TFRM_MAIN::proc_InitPollGaps()
{
    giMsgCheckGap = 5;
    giDvryInfoGap = 10;
}

bool TFRM_MAIN::Func_Process(const QString &ProcName)
{
    return processControl().isRunning(ProcName);
}

int TFRM_MAIN::KillProcess(const QString &ProcName)
{
    return func_KillProcess(ProcName);
}

void TFRM_MAIN::proc_playsound(int iIdx)
{
    ::proc_playsound(iIdx);
}

void TFRM_MAIN::proc_Skin(QWidget *form)
{
    Q_UNUSED(form);
}

// ---- first showing --------------------------------------------------------------------

void TFRM_MAIN::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A window coming back from the task bar is no new showing.
    if (!event->spontaneous())
        QMetaObject::invokeMethod(this, &TFRM_MAIN::FormShow, Qt::QueuedConnection);
}

void TFRM_MAIN::applyStoreStatusOptions(bool tel, bool account, bool wkDay)
{
    chkStatusTel->setChecked(tel);
    chkStatusAccount->setChecked(account);
    chkStatusWkDay->setChecked(wkDay);
    using namespace StoreStatusColumn;
    CTV_STLIST_VIEW->setColumnVisible(QLatin1String(TEL), tel);
    CTV_STLIST_VIEW->setColumnVisible(QLatin1String(VBANK), account);
    CTV_STLIST_VIEW->setColumnVisible(QLatin1String(WK_TM), wkDay);
    CTV_STLIST_VIEW->setColumnVisible(QLatin1String(WK_DAY), wkDay);
}

void TFRM_MAIN::readStartSettings()
{
    TSettingsHooks hooks;
    hooks.applyGridFont = proc_ApplyOrderGridFont;
    hooks.applyStoreStatusOptions = [this](bool tel, bool account, bool wkDay) {
        applyStoreStatusOptions(tel, account, wkDay);
    };
    proc_ReadSettingsBeforeLogin(*gIni, gsIniPath, hooks);
}

void TFRM_MAIN::FormShow()
{
    if (Tag == 99) {
        gEndProgram();
        return;
    }
    if (Tag == 1)
        return;
    Tag = 0;
    Proc_Initialization();
}

// ---- self-closing boxes ---------------------------------------------------------------

void TFRM_MAIN::tmr_Close_BoxTimer()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->inherits("QDialog") && w->windowTitle() == gsTitle) {
            w->close();
            tmr_Close_Box->stop();
            return;
        }
    }
}
