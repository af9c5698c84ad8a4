// Real pages: these tests start QtWebEngine and drive pages served on
// 127.0.0.1 by a FakeHttpServer (the sample server's own map pages among
// them), so that the page-function calls and the dialog answers are checked
// against a real browser rather than the recording fake.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include "admin/AdminFixture.h"
#include "admin/STOREINFOU.h"
#include "admin/STORE_BLOCKU.h"
#include "dispatch/WORK_CONTROLU.h"
#include "foundation/ugnl.h"
#include "main/MainPanels.h"
#include "orders/OrderActionKit.h"
#include "orders/OrderRequests.h"
#include "platform/Browser.h"
#include "support/ChannelTestKit.h"
#include "support/FakeBrowser.h"
#include "support/FakeHttpServer.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/PageFailPanel.h"

// Chromium inside QtWebEngine frees some of its own objects through a base
// of another size; with the sanitizers that stops the program in Qt's
// library, not ours. Only this program, which starts a real browser, lets it pass.
// The leak check sets aside what QtWebEngine's library allocates (its frames
// carry no names: tools/lsan.supp names the library), and a suppression
// matches any frame kept with an allocation. Only the frames nearest to the
// allocation are kept, so that an object this program allocates in a slot or
// an override the engine calls (a page's load end, its alerts) is reported
// with the program's frame on top and the engine's calls beneath it left out.
extern "C" const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0:malloc_context_size=5";
}

namespace {

// QtWebEngine under the sanitizers takes its time to start.
constexpr int kPageWaitMs = 60000;
const QByteArray kHtml = "text/html; charset=utf-8";

const QByteArray kEchoPage = R"(<!DOCTYPE html><html><head><meta charset="utf-8"></head><body>
<script>function echo(a) { alert(a); } function ask(a) { confirm("c" + a); prompt("p" + a, "x"); }</script>
</body></html>)";

} // namespace

class TestRealMapPage : public QObject
{
    Q_OBJECT
    WebEngineBrowserMaker m_real;
    FakeHttpServer m_http;

    QString pageUrl(const QString &path) const { return QStringLiteral("http://") + m_http.hostPort() + path; }

    bool servePage(const QString &name)
    {
        QFile f(testing_support::sampleServerFolder() + QStringLiteral("pages/linkage/kakao/") + name);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray type = name.endsWith(QLatin1String(".js")) ? "text/javascript; charset=utf-8" : kHtml;
        m_http.setPage(QStringLiteral("/linkage/kakao/") + name, f.readAll(), type);
        return true;
    }

    // The rider-centred screen on screen with two present riders, W0001
    // (with a quote in his name) and W0002.
    static std::unique_ptr<TFRM_WORK_CONTROL> riderScreen()
    {
        std::unique_ptr<TFRM_WORK_CONTROL> w(new TFRM_WORK_CONTROL);
        w->resize(1200, 800);
        w->show();
        TWORK_INFO r;
        r.WK_CODE = "W0001";
        r.WK_NAME = QStringLiteral("김 \"기사\"");
        r.DATA_STATUS = "1";
        r.WK_ATTEND_CD = "0001";
        r.WK_ATTEND_WORK_WAIT = 1;
        r.WK_LAN_X = "126.978";
        r.WK_LAT_Y = "37.5665";
        TWORK_INFO r2 = r;
        r2.WK_CODE = "W0002";
        r2.WK_NAME = QStringLiteral("이기사");
        r2.WK_LAN_X = "126.98";
        r2.WK_LAT_Y = "37.57";
        gWorkInfo = {r, r2};
        gslWkCode = QStringList{QStringLiteral("W0001"), QStringLiteral("W0002")};
        gslWkReadInfo = gslWkCode;
        w->proc_WorkReadInfo();
        return w;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_http.start());
        m_http.setPage(QStringLiteral("/echo.html"), kEchoPage, kHtml);
        QVERIFY(servePage(QStringLiteral("map_canvas.js")));
        QVERIFY(servePage(QStringLiteral("map_polygon_view.html")));
        QVERIFY(servePage(QStringLiteral("map_polygon_draw.html")));
    }
    // The sample server's rider-control page with a document written into
    // it, as the sample server answers the program's post.
    bool serveControlPage(const QString &document)
    {
        QFile page(testing_support::sampleServerFolder() + QStringLiteral("pages/map/control.html"));
        QFile script(testing_support::sampleServerFolder() + QStringLiteral("pages/map/control.js"));
        if (!page.open(QIODevice::ReadOnly) || !script.open(QIODevice::ReadOnly))
            return false;
        m_http.setPage(QStringLiteral("/map/control.html"),
                       page.readAll().replace("/*MAP_DOCUMENT*/null", document.toUtf8()), kHtml);
        m_http.setPage(QStringLiteral("/map/control.js"), script.readAll(), "text/javascript; charset=utf-8");
        return true;
    }

    void init() { setBrowserMaker(&m_real); }
    void cleanup() { setBrowserMaker(&testing_support::fakeBrowsers()); }

    void valuesReachThePageAsTheyAre_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quote, backslash, script end") << QStringLiteral("블록 \"A\" \\ </script><b>x</b>");
        QTest::newRow("line breaks and quotes") << QStringLiteral("a\nb 'c' \u2028 `d` ${e}");
        QTest::newRow("coordinates") << QStringLiteral("37.5665,126.978|37.1,127.2");
    }
    // A page function gets the program's text unchanged, whatever it holds;
    // the page's dialogs are handed on, never shown.
    void valuesReachThePageAsTheyAre()
    {
        QFETCH(QString, text);
        QWidget host;
        Browser *b = func_NewBrowser(&host);
        QVERIFY(!qobject_cast<FakeBrowser *>(b));
        QSignalSpy loaded(b, &Browser::loadEnd);
        QSignalSpy dialogs(b, &Browser::dialogText);
        b->loadUrl(pageUrl(QStringLiteral("/echo.html")));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, kPageWaitMs);
        QCOMPARE(loaded.first().first().toBool(), true);
        b->callFunction(QStringLiteral("echo"), {text});
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.count(), 1, kPageWaitMs);
        QCOMPARE(dialogs.first().first().toString(), text);
        b->callFunction(QStringLiteral("ask"), {text});
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.count(), 3, kPageWaitMs);
        QCOMPARE(dialogs.at(1).first().toString(), QStringLiteral("c") + text);
        QCOMPARE(dialogs.at(2).first().toString(), QStringLiteral("p") + text);
    }

    // Calls joined into one script each run, also after one that throws:
    // a call the page cannot run does not take the others with it.
    void joinedCallsRunPastAThrow()
    {
        QWidget host;
        Browser *b = func_NewBrowser(&host);
        QSignalSpy loaded(b, &Browser::loadEnd);
        QSignalSpy dialogs(b, &Browser::dialogText);
        b->loadUrl(pageUrl(QStringLiteral("/echo.html")));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, kPageWaitMs);
        b->runScript(func_PageCalls({func_PageCall(QStringLiteral("echo"), {QStringLiteral("1")}),
                                     func_PageCall(QStringLiteral("notOnThePage"), {QStringLiteral("2")}),
                                     func_PageCall(QStringLiteral("echo"), {QStringLiteral("3\n;")}),
                                     QStringLiteral("echo(null.x)"),
                                     func_PageCall(QStringLiteral("echo"), {QStringLiteral("5")})}));
        b->runScript(QStringLiteral("alert('end')"));
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.count(), 4, kPageWaitMs);
        QStringList texts;
        for (const QList<QVariant> &d : std::as_const(dialogs))
            texts << d.first().toString();
        QCOMPARE(texts, (QStringList{"1", "3\n;", "5", "end"}));
    }

    // The drawing popup on the sample server's drawing page: "그리기", a
    // triangle drawn by clicks and a double-click, "저장": the block and its
    // three points are sent.
    void drawnTriangleIsSaved()
    {
        std::unique_ptr<channel_testing::ServiceSetup> setup(channel_testing::newConnectedService());
        QVERIFY(setup);
        // The fresh environment put the recording fake back.
        setBrowserMaker(&m_real);
        admin_testing::resetStores();
        gStList[0].ST_LAT_Y = QStringLiteral("37.5665");
        gStList[0].ST_LNG_X = QStringLiteral("126.978");
        gUserInfo.ID = QStringLiteral("abc");
        gsUrlPolygonView = pageUrl(QStringLiteral("/linkage/kakao/map_polygon_view.html"));
        gsUrlPolygonDraw = pageUrl(QStringLiteral("/linkage/kakao/map_polygon_draw.html"));
        setup->server.setReply(QStringLiteral("CS08_01_V01"),
                               FakeServiceServer::pages({QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\",\"OUT_ROW1\":[]}")}));
        setup->server.setReply(QStringLiteral("CS08_03_V02"), admin_testing::okReply(QStringLiteral("501")));
        setup->server.setReply(QStringLiteral("CS08_05_V01"), admin_testing::okReply());

        FRM_STOREINFO = new TFRM_STOREINFO;
        std::unique_ptr<TFRM_STOREINFO> screen(FRM_STOREINFO);
        screen->cbAdminBlockSTPropertiesChange();
        screen->btnBlockAdd->click();
        TFRM_STORE_BLOCK *popup = FRM_STORE_BLOCK;
        QVERIFY(popup);
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        // Loaded, and centred a second later.
        QTRY_VERIFY_WITH_TIMEOUT(!popup->FB_MAP_DRAW, kPageWaitMs);
        popup->edtBlockNm->setText(QStringLiteral("삼각형"));
        popup->edtBlockPrice->setText(QStringLiteral("2,000"));

        popup->btnBlockDraw->click();
        popup->Chromium1->runScript(QStringLiteral(
            "[[37.5700, 126.9750], [37.5700, 126.9820], [37.5620, 126.9790]].forEach(function (p) {"
            "  var s = toScreen(p[0], p[1]);"
            "  canvas.dispatchEvent(new MouseEvent('click', {clientX: s.x, clientY: s.y, bubbles: true}));"
            "});"
            "canvas.dispatchEvent(new MouseEvent('dblclick', {bubbles: true}));"));
        popup->btnBlockSave->click();
        QTRY_COMPARE_WITH_TIMEOUT(setup->server.requestFields(QStringLiteral("CS08_05_V01"), "VAL").size(), 1,
                                  kPageWaitMs);
        QCOMPARE(setup->server.requestFields(QStringLiteral("CS08_03_V02"), "VAL"),
                 QStringList{admin_testing::joined({admin_testing::kSt1, "1", "", "삼각형", "2000", "1", "abc"})});
        const QStringList f =
            setup->server.requestFields(QStringLiteral("CS08_05_V01"), "VAL").first().split(gsSep);
        QCOMPARE(f.size(), 16); // three rows of five, and the text after the last separator
        const double triangle[3][2] = {{37.5700, 126.9750}, {37.5700, 126.9820}, {37.5620, 126.9790}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(f.at(i * 5), i == 0 ? QStringLiteral("0") : QStringLiteral("1"));
            QCOMPARE(f.at(i * 5 + 1), QStringLiteral("501"));
            // One pixel of the page is 0.00005 degrees.
            QVERIFY2(qAbs(f.at(i * 5 + 2).toDouble() - triangle[i][0]) < 0.0001, qPrintable(f.at(i * 5 + 2)));
            QVERIFY2(qAbs(f.at(i * 5 + 3).toDouble() - triangle[i][1]) < 0.0001, qPrintable(f.at(i * 5 + 3)));
            QCOMPARE(f.at(i * 5 + 4), QString::number(i + 1));
        }
        QCOMPARE(setup->server.requestFields(QStringLiteral("CS08_05_V01"), "ITEM_CNT"), QStringList{"3"});
        QTRY_VERIFY(!popup->isVisible());
    }

    // The block map at an address where nothing listens: the browser's load
    // ends with the panel and the address in place of its error page; once
    // the page is served, "다시 시도" loads it and the panel goes away.
    void unreachableMapShowsThePanel()
    {
        quint16 port = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        std::unique_ptr<channel_testing::ServiceSetup> setup(channel_testing::newConnectedService());
        QVERIFY(setup);
        setBrowserMaker(&m_real);
        admin_testing::resetStores();
        const QString address =
            QStringLiteral("http://127.0.0.1:%1/linkage/kakao/map_polygon_view.html").arg(port);
        gsUrlPolygonView = address;
        setup->server.setReply(QStringLiteral("CS08_01_V01"),
                               FakeServiceServer::pages({QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\",\"OUT_ROW1\":[]}")}));
        FRM_STOREINFO = new TFRM_STOREINFO;
        std::unique_ptr<TFRM_STOREINFO> screen(FRM_STOREINFO);
        screen->resize(1200, 800);
        screen->show();
        QSignalSpy loaded(screen->Chromium1, &Browser::loadEnd);
        auto *panel = screen->Chromium1->findChild<PageFailPanel *>();
        QVERIFY(panel);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, kPageWaitMs);
        QCOMPARE(loaded.first().first().toBool(), false);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->lblPageAddress->text(), address);
        QCOMPARE(panel->geometry(), screen->Chromium1->rect());

        FakeHttpServer late;
        QVERIFY(late.start(port));
        QFile f(testing_support::sampleServerFolder() + QStringLiteral("pages/linkage/kakao/map_polygon_view.html"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        late.setPage(QStringLiteral("/linkage/kakao/map_polygon_view.html"), f.readAll(), kHtml);
        panel->btnPageRetry->click();
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, kPageWaitMs);
        QCOMPARE(loaded.last().first().toBool(), true);
        QVERIFY(!panel->isVisible());
        QVERIFY(late.targets().contains(QStringLiteral("/linkage/kakao/map_polygon_view.html")));
    }

    // A rider chosen on the rider-centred screen: his document is posted to
    // the map page as a form and drawn there; a click on his ready order
    // raises "R|12", which assigns that order to him.
    void riderMapPostsAndAnswers()
    {
        std::unique_ptr<channel_testing::ServiceSetup> setup(channel_testing::newConnectedService());
        QVERIFY(setup);
        setBrowserMaker(&m_real);
        setup->server.setReply(kOrderAssignReq, order_action_testing::done());
        order_action_testing::setUser(QStringLiteral("5000"));
        gUserInfo.MAP_GUBUN = "1";
        gsUrlWorkControl = pageUrl(QStringLiteral("/map/control.html"));
        std::unique_ptr<TFRM_WORK_CONTROL> w = riderScreen();
        GridModel *ready = w->cxGridDvryMultiOrder->gridModel();
        const int row = ready->appendRecord();
        const std::pair<const char *, QVariant> values[] = {
            {"DMO_ORD_NO", QStringLiteral("O12")},        {"DMO_ORD_TODAY_ALL_NO", 12},
            {"DMO_ORD_STATUS", QStringLiteral("2001")},   {"DMO_ST_CODE", QStringLiteral("S0001")},
            {"DMO_ST_NAME", QStringLiteral("본점")},       {"DMO_ST_LNG_X", QStringLiteral("126.975")},
            {"DMO_ST_LAT_Y", QStringLiteral("37.566")},   {"DMO_CU_LNG_X", QStringLiteral("126.981")},
            {"DMO_CU_LAT_Y", QStringLiteral("37.5675")}, {"DMO_CU_ADDR", QStringLiteral("역삼동 1")}};
        for (const auto &[column, value] : values)
            ready->setValue(row, QString::fromLatin1(column), value);
        const QString document = w->func_BuildMapJson(QStringLiteral("W0001"));
        QVERIFY(serveControlPage(document));

        QSignalSpy loaded(w->Chromium2, &Browser::loadEnd);
        QSignalSpy dialogs(w->Chromium2, &Browser::dialogText);
        w->CTV_DVRY->setFocusedRecord(0);
        w->CTV_DVRYCellClick(Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, kPageWaitMs);
        QCOMPARE(loaded.first().first().toBool(), true);
        FakeHttpRequest post;
        for (const FakeHttpRequest &request : m_http.requests())
            if (request.target == QLatin1String("/map/control.html"))
                post = request;
        QCOMPARE(post.method, QByteArray("POST"));
        QCOMPARE(post.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QVERIFY(post.body.startsWith("JsonData="));
        QCOMPARE(QString::fromUtf8(QByteArray::fromPercentEncoding(post.body.mid(9).replace('+', ' '))), document);

        // The rider, his ready order and its store are drawn.
        w->Chromium2->runScript(QStringLiteral("alert(Object.keys(markers).sort().join(',') + '|' + Object.keys(lines).join(','))"));
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.count(), 1, kPageWaitMs);
        QCOMPARE(dialogs.first().first().toString(), QStringLiteral("12,S0001,W0001|12"));
        w->Chromium2->runScript(QStringLiteral(
            "var m = markers['12'], s = toScreen(Number(m.lat), Number(m.lng)), b = canvas.getBoundingClientRect();"
            "canvas.dispatchEvent(new MouseEvent('click', {clientX: s.x + b.left, clientY: s.y + b.top, bubbles: true}));"));
        QTRY_COMPARE_WITH_TIMEOUT(setup->server.requestFields(kOrderAssignReq, QStringLiteral("VAL")).size(), 1, kPageWaitMs);
        QCOMPARE(dialogs.at(1).first().toString(), QStringLiteral("R|12"));
        QCOMPARE(setup->server.requestFields(kOrderAssignReq, QStringLiteral("VAL")).first(),
                 func_OrderAssignVal(QStringLiteral("O12"), QStringLiteral("W0001")));

        // A feed's batch: each page function's calls run as one script in the page.
        w->proc_OpenMapCalls();
        w->proc_JsHideMarkers(w->Chromium2, QStringLiteral("12"));
        for (const char *key : {"13", "14"})
            w->proc_JsAddMapMarkers(w->Chromium2, QStringLiteral("126.979"), QStringLiteral("37.567"),
                                    QStringLiteral("READY/01.png"), QStringLiteral("역삼동"), QString::fromLatin1(key),
                                    QStringLiteral("N"));
        w->proc_CloseMapCalls();
        w->Chromium2->runScript(QStringLiteral(
            "alert(Object.keys(markers).filter(function (k) { return !markers[k].hidden; }).sort().join(','))"));
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.count(), 3, kPageWaitMs);
        QCOMPARE(dialogs.at(2).first().toString(), QStringLiteral("13,14,S0001,W0001"));

        // Another rider, and back: the page is not posted again; it shows the
        // chosen rider with the ready orders and is centred on him.
        const auto posts = [&] {
            int n = 0;
            for (const FakeHttpRequest &request : m_http.requests())
                n += request.target == QLatin1String("/map/control.html") && request.method == "POST" ? 1 : 0;
            return n;
        };
        const QString shown = QStringLiteral(
            "alert(Object.keys(markers).filter(function (k) { return !markers[k].hidden; }).sort().join(',')"
            " + '|' + centre.lng + ',' + centre.lat)");
        const int postsBefore = posts();
        w->CTV_DVRY->setFocusedRecord(1);
        w->CTV_DVRYCellClick(Qt::LeftButton);
        w->Chromium2->runScript(shown);
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.count(), 4, kPageWaitMs);
        QCOMPARE(dialogs.at(3).first().toString(), QStringLiteral("13,14,S0001,W0002|126.98,37.57"));
        w->CTV_DVRY->setFocusedRecord(0);
        w->CTV_DVRYCellClick(Qt::LeftButton);
        w->Chromium2->runScript(shown);
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.count(), 5, kPageWaitMs);
        QCOMPARE(dialogs.at(4).first().toString(), QStringLiteral("13,14,S0001,W0001|126.978,37.5665"));
        QCOMPARE(posts(), postsBefore);
    }

    // The map page answered a rider's post with 500: the failure is told in
    // the map's place; the next rider click posts again, counted at the
    // map's server, and once served the map loads and the next rider takes
    // it without a post.
    void riderMapAnswered500PostsAgain()
    {
        std::unique_ptr<channel_testing::ServiceSetup> setup(channel_testing::newConnectedService());
        QVERIFY(setup);
        setBrowserMaker(&m_real);
        gUserInfo.MAP_GUBUN = "1";
        gsUrlWorkControl = pageUrl(QStringLiteral("/map/control.html"));
        std::unique_ptr<TFRM_WORK_CONTROL> w = riderScreen();
        m_http.setResponse(QStringLiteral("/map/control.html"), "<html><body>Internal Server Error</body></html>", 500);
        const auto posts = [&] {
            int n = 0;
            for (const FakeHttpRequest &request : m_http.requests())
                n += request.target == QLatin1String("/map/control.html") && request.method == "POST" ? 1 : 0;
            return n;
        };
        const auto choose = [&](int record) {
            w->CTV_DVRY->setFocusedRecord(record);
            w->CTV_DVRYCellClick(Qt::LeftButton);
        };
        auto *panel = w->Chromium2->findChild<PageFailPanel *>();
        QVERIFY(panel);
        QSignalSpy loaded(w->Chromium2, &Browser::loadEnd);
        QSignalSpy dialogs(w->Chromium2, &Browser::dialogText);
        // The web engine itself may send a post answered 500 a second time:
        // what counts is that a click sends one at all.
        const int before = posts();
        choose(0);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, kPageWaitMs);
        QCOMPARE(loaded.last().first().toBool(), false);
        const int failed = posts();
        QVERIFY(failed > before);
        QVERIFY(panel->isVisible());

        QVERIFY(serveControlPage(w->func_BuildMapJson(QStringLiteral("W0002"))));
        choose(1);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, kPageWaitMs);
        QCOMPARE(loaded.last().first().toBool(), true);
        const int loadedPosts = posts();
        QVERIFY(loadedPosts > failed);
        QVERIFY(!panel->isVisible());

        // A script run after the click follows any load it asked for.
        choose(0);
        w->Chromium2->runScript(QStringLiteral("alert(centre.lng + ',' + centre.lat)"));
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.count(), 1, kPageWaitMs);
        QCOMPARE(dialogs.first().first().toString(), QStringLiteral("126.978,37.5665"));
        QCOMPARE(posts(), loadedPosts);
        gsUrlWorkControl.clear();
    }

    // The home page gets the address as the program built it: the encoded
    // user ID and name are not encoded again, and the group name arrives
    // with its blank.
    void homePageReadsItsAddress()
    {
        QFile f(testing_support::sampleServerFolder() + QStringLiteral("pages/home/main.html"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        m_http.setPage(QStringLiteral("/home/main.html"), f.readAll(), kHtml);
        gsUrlMainHome = pageUrl(QStringLiteral("/home/main.html"));
        gUserInfo.USER_TYPE_CD = "7000";
        gUserInfo.ID = QStringLiteral("ab#1");
        gUserInfo.NM = QStringLiteral("홍 길동");
        gUserInfo.GRP_NAME = QStringLiteral("A B");
        QWidget host;
        Browser *b = func_NewBrowser(&host);
        QSignalSpy loaded(b, &Browser::loadEnd);
        QSignalSpy dialogs(b, &Browser::dialogText);
        b->loadUrl(func_MainHomeUrl());
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, kPageWaitMs);
        b->runScript(QStringLiteral("alert([values.USER_ID, values.USER_NAME, values.GRP_NAME, "
                                    "document.getElementById('greeting').textContent].join('|'))"));
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.count(), 1, kPageWaitMs);
        QCOMPARE(dialogs.first().first().toString(), QStringLiteral("ab#1|홍 길동|A B|홍 길동님, 환영합니다"));
        gUserInfo = TUSER_INFO();
        gsUrlMainHome.clear();
    }
};

QORVORT_TEST(TestRealMapPage)
#include "tst_mappage.moc"
