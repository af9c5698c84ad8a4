// Every form of the program shows its captions whole and no control over
// another, at the order lists' default font size and at "글자크기" 12.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

#include "foundation/ugnl.h"
#include "intake/ACCEPTU.h"
#include "intake/ACPU.h"
#include "login/AuthPhoneU.h"
#include "login/CID_SETU.h"
#include "login/LoginHdListU.h"
#include "login/LoginU.h"
#include "login/PRINT_SETU.h"
#include "login/RegDeviceU.h"
#include "main/MSGLISTU.h"
#include "main/MainHosting.h"
#include "main/NOTICE_VIEWU.h"
#include "orders/ALAM_ORDERU.h"
#include "orders/ARTICLEU.h"
#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "orders/ORD_WORK_LIMITU.h"
#include "orders/OrderRow.h"
#include "orders/SEND_MSGU.h"
#include "orders/WORK_DVRY_SETU.h"
#include "support/LayoutCheck.h"
#include "support/TestMain.h"
#include "HostingFixture.h"
#include "widgets/AccessName.h"
#include "widgets/GridView.h"

using namespace hosting_testing;
using testing_support::cutTexts;
using testing_support::layoutFaults;
using testing_support::overlappingSiblings;

namespace {

// Stand over the board by design: the tool panel slides in over it.
const QStringList kFloating{QStringLiteral("ATP_MAIN")};

// The main window as an office screen shows it (1920x1080 less the title bar).
const QSize kOfficeSize(1920, 1040);
// The main window at its lowest, on a laptop's 1366 columns: what a laptop's
// 768 lines leave under a title bar and a task bar may be no more.
const QSize kLaptopSize(1366, TFRM_MAIN::kMinimumHeight);

void showMain(QSize Size)
{
    // Not put on the offscreen screen, which is smaller and would fit the window to itself.
    FRM_MAIN->setAttribute(Qt::WA_DontShowOnScreen, true);
    FRM_MAIN->resize(Size);
    FRM_MAIN->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// "글자크기" chosen on the settings page, as a user picks it.
void chooseFontSize(int size)
{
    FRM_MAIN->cxButton7Click();
    QComboBox *box = FRM_CONFIG->CCB_FONT_SIZE;
    box->setCurrentIndex(box->findText(QString::number(size)));
    emit box->activated(box->currentIndex());
}

// The payment counts and sums a board's footer shows under the destination
// once orders are in.
void showPayBreakdown(GridView *grid)
{
    grid->setColumnFooterText(grid->gridModel()->columnName(OrdCol::ADDR4),
                              func_PayBreakdownText({2, 2, 1, 0}, {30000, 30000, 12000, 0}));
}

// An intake tab on the customer page, as a call opens it; with UsedAddresses
// the customer's used addresses are listed under the notes.
void showIntake(bool usedAddresses)
{
    auto *w = new TFRM_ACCEPT;
    FRM_MAIN->FRM_ACP_LIST[0] = w;
    FRM_ACP->proc_PlaceWindow(w, 0);
    FRM_ACP->cxPageControl1->setTabVisible(0, true);
    FRM_MAIN->proc_ShowPage(FRM_ACP, QStringLiteral("FRM_ACP"));
    w->show();
    w->cxPageControl1->setCurrentIndex(TFRM_ACCEPT::kCustomerPage);
    if (usedAddresses) {
        GridModel *m = w->CTV_CU_ADDR->gridModel();
        for (const char *address : {"서울 중구 세종대로 110 3층", "서울 중구 명동길 14", "서울 중구 을지로 30"})
            m->setValue(m->appendRecord(), 0, QString::fromUtf8(address));
        w->pnl_Cu_Old_Addr->show();
    }
}

// A window of its own, shown at the size it opens with.
QStringList faultsOfWindow(QWidget *w)
{
    w->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return layoutFaults(w, kFloating);
}

} // namespace

class TestLayoutFit : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        proc_ClearGlobals();
        gsCurPage.clear();
        buildMain(IntakeWindows::Left);
    }
    void cleanup() { deleteForms(); }

    // The checks see what a user would: a caption wider than its place, a
    // column caption wider than its column, siblings over each other.
    void checksFindCutAndOverlap()
    {
        QWidget form;
        form.setObjectName(QStringLiteral("form"));
        form.resize(400, 200);
        auto *narrow = new QLabel(QStringLiteral("입력자 그룹명"), &form);
        narrow->setObjectName(QStringLiteral("narrow"));
        narrow->setGeometry(0, 0, 30, 20);
        auto *wide = new QLabel(QStringLiteral("입력자"), &form);
        wide->setGeometry(0, 40, 200, 30);
        auto *over = new QPushButton(QStringLiteral("확인"), &form);
        over->setObjectName(QStringLiteral("over"));
        over->setGeometry(100, 50, 120, 30);
        auto *grid = new GridView(&form);
        grid->setObjectName(QStringLiteral("grid"));
        proc_SetAccessName(grid, QStringLiteral("목록"));
        grid->setGeometry(0, 100, 400, 100);
        grid->addColumn(QStringLiteral("A"), QStringLiteral("배송원도착시간"));
        grid->addColumn(QStringLiteral("B"), QStringLiteral("거리"));
        grid->setColumnWidth(0, 30);
        grid->setColumnWidth(1, 100);
        form.show();
        const QStringList cut = cutTexts(&form);
        QCOMPARE(cut.size(), 2);
        QVERIFY2(cut.at(0).startsWith(QStringLiteral("label QLabel form/narrow \"입력자 그룹명\"")), qPrintable(cut.at(0)));
        QVERIFY2(cut.at(1).startsWith(QStringLiteral("column caption QHeaderView form/grid/QHeaderView \"배송원도착시간\"")),
                 qPrintable(cut.at(1)));
        const QStringList overlaps = overlappingSiblings(&form);
        QCOMPARE(overlaps.size(), 1);
        QVERIFY2(overlaps.at(0).startsWith(QStringLiteral("overlap QLabel form/QLabel and QPushButton form/over")),
                 qPrintable(overlaps.at(0)));
        QVERIFY(overlappingSiblings(&form, {QStringLiteral("over")}).isEmpty());
    }

    // Every form at the default font size.
    void everyFormFits_data() { addFormRows(0); }
    void everyFormFits() { checkFormFits(); }
    // The same forms at font size 12: a test of its own, so that
    // the two halves can run apart.
    void everyFormFitsInLargeFont_data() { addFormRows(12); }
    void everyFormFitsInLargeFont() { checkFormFits(); }
    // The main window's pages at the lowest the window goes, on a laptop.
    void everyPageFitsALaptop_data()
    {
        addColumns();
        for (const char *f : {"board", "past board", "home", "settlement", "staff", "store info", "statistics",
                              "intake", "used addresses"})
            QTest::addRow("%s laptop", f) << QString::fromLatin1(f) << 0 << kLaptopSize;
    }
    void everyPageFitsALaptop()
    {
        QCOMPARE(FRM_MAIN->minimumHeight(), kLaptopSize.height());
        checkFormFits();
    }

private:
    static void addColumns()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<QSize>("mainSize");
    }
    static void addFormRows(int fontSize)
    {
        addColumns();
        // Not yet here: "settings" and "goods admin". Their pages inside scroll
        // areas and tab pages within tab pages are not laid out at a fixed
        // moment offscreen (printer boxes and goods-link buttons were measured
        // half laid out on some runs), so they would make this test flaky.
        const char *forms[] = {"login",         "phone",       "pc",         "picker",     "board",
                               "past board",    "home",        "settlement",
                               "staff",         "store info",  "statistics", "intake",     "used addresses", "notice viewer",
                               "notice alarm",  "messages",    "send message", "group settings", "rider limit",
                               "order alarm",   "printers",    "caller id"};
        for (const char *f : forms)
            QTest::addRow("%s %s", f, fontSize ? "12" : "default") << QString::fromLatin1(f) << fontSize << kOfficeSize;
    }
    static void checkFormFits()
    {
        QFETCH(QString, form);
        QFETCH(int, fontSize);
        QFETCH(QSize, mainSize);
        showMain(mainSize);
        if (fontSize)
            chooseFontSize(fontSize);
        const QHash<QString, std::function<void()>> pages = {
            {QStringLiteral("board"), [] {
                 FRM_MAIN->cxButton5Click();
                 showPayBreakdown(FRM_ORD->CTV_MAIN);
             }},
            {QStringLiteral("past board"), [] {
                 FRM_MAIN->cxButton14Click();
                 showPayBreakdown(FRM_ORD_OLD->CTV_MAIN);
             }},
            {QStringLiteral("home"), [] { FRM_MAIN->cxButton3Click(); }},
            {QStringLiteral("settlement"), [] { FRM_MAIN->btnMainTopCalculateClick(); }},
            {QStringLiteral("staff"), [] { FRM_MAIN->btnMainTopWorkerClick(); }},
            {QStringLiteral("store info"), [] { FRM_MAIN->btnMainTopMyInfoClick(); }},
            {QStringLiteral("statistics"), [] { FRM_MAIN->btnMainTopStatisticClick(); }},
            {QStringLiteral("intake"), [] { showIntake(false); }},
            {QStringLiteral("used addresses"), [] { showIntake(true); }}};
        const QHash<QString, std::function<QWidget *()>> windows = {
            {QStringLiteral("login"), [] { return new TfrmLogin; }},
            {QStringLiteral("phone"), [] { return new TFRM_AUTH_PHONE; }},
            {QStringLiteral("pc"), [] { return new TFRM_REG_DEVICE; }},
            {QStringLiteral("picker"), [] { return new TFRM_LOGIN_HDLIST; }},
            {QStringLiteral("notice viewer"), [] { return new TFRM_ARTICLE; }},
            {QStringLiteral("notice alarm"), [] { return new TFRM_NOTICE_VIEW; }},
            {QStringLiteral("messages"), [] { return new TFRM_MSGLIST; }},
            {QStringLiteral("send message"), [] { return new TFRM_SEND_MSG; }},
            {QStringLiteral("group settings"), [] { return new TFRM_DVRY_SET; }},
            {QStringLiteral("rider limit"), [] { return new TFRM_ORD_WORK_LIMIT; }},
            {QStringLiteral("order alarm"), [] { return new TFRM_ALAM_ORDER; }},
            {QStringLiteral("printers"), [] { return new TFRM_PRINT_SET; }},
            {QStringLiteral("caller id"), [] { return new TFRM_CID_SET; }}};
        QStringList faults;
        if (pages.contains(form)) {
            pages.value(form)();
            faults = layoutFaults(FRM_MAIN, kFloating);
        } else {
            const std::unique_ptr<QWidget> w(windows.value(form)());
            faults = faultsOfWindow(w.get());
        }
        for (const QString &f : std::as_const(faults))
            qInfo().noquote() << f;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults:\n").arg(faults.size()) + faults.join(QLatin1Char('\n'))));
    }
};

QORVORT_TEST(TestLayoutFit)
#include "tst_layoutfit.moc"
