// A real browser makes its view (and starts the web engine) only when it is
// first on screen or given work, and not while its view is held; what it was
// given before is run in its order, a script never before the page asked for
// ahead of it, and a script given before any page not at all.
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "platform/Browser.h"
#include "support/FakeBrowser.h"
#include "support/FakeHttpServer.h"
#include "support/TestMain.h"

namespace {

// QtWebEngine under the sanitizers takes its time to start.
constexpr int kPageWaitMs = 60000;
const QByteArray kHtml = "text/html; charset=utf-8";

QByteArray titledPage(const char *title)
{
    return QByteArray("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") + title
           + "</title></head><body></body></html>";
}

QWebEngineView *viewOf(Browser *b)
{
    return b->findChild<QWebEngineView *>();
}

} // namespace

class TestBrowserView : public QObject
{
    Q_OBJECT
    WebEngineBrowserMaker m_real;
    FakeHttpServer m_http;

    QString pageUrl(const char *path) const { return QStringLiteral("http://") + m_http.hostPort() + QLatin1String(path); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_http.start());
        m_http.setPage(QStringLiteral("/a.html"), titledPage("A"), kHtml);
        m_http.setPage(QStringLiteral("/b.html"), titledPage("B"), kHtml);
    }
    void init() { setBrowserMaker(&m_real); }
    void cleanup() { setBrowserMaker(&testing_support::fakeBrowsers()); }

    // Hidden and idle it has no view; once its window is on screen it gets one.
    void viewComesWhenShown()
    {
        QWidget host;
        host.resize(400, 300);
        Browser *b = func_NewBrowser(&host);
        // As a screen holds it: filling its place.
        (new QVBoxLayout(&host))->addWidget(b);
        QTest::qWait(50);
        QVERIFY(!viewOf(b));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTRY_VERIFY_WITH_TIMEOUT(viewOf(b), kPageWaitMs);
    }

    // Everything given to a hidden browser before its view exists: the address
    // is known at once; the scripts run in order, each in the page asked for
    // before it; the first, given before any page, is dropped, never run in
    // the first page (a map would draw its markers twice).
    void callsBeforeTheViewRunInOrder()
    {
        QWidget host;
        Browser *b = func_NewBrowser(&host);
        QSignalSpy loaded(b, &Browser::loadEnd);
        QSignalSpy dialogs(b, &Browser::dialogText);
        // window.name outlives the page: it collects what each script saw.
        b->runScript(QStringLiteral("window.name = '0:' + document.title + ';'"));
        b->loadUrl(pageUrl("/a.html"));
        b->runScript(QStringLiteral("window.name += '1:' + document.title + ';'"));
        b->loadUrl(pageUrl("/b.html"));
        b->runScript(QStringLiteral("window.name += '2:' + document.title + ';'"));
        b->runScript(QStringLiteral("alert(window.name)"));
        QCOMPARE(b->address(), pageUrl("/b.html"));
        QVERIFY(!viewOf(b));
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.count(), 1, kPageWaitMs);
        QCOMPARE(dialogs.first().first().toString(), QStringLiteral("1:A;2:B;"));
        QCOMPARE(loaded.count(), 2);
        QCOMPARE(loaded.at(0).first().toBool(), true);
        QCOMPARE(loaded.at(1).first().toBool(), true);
        // Once there is a page, a script runs in it at once.
        b->runScript(QStringLiteral("alert('now:' + document.title)"));
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.count(), 2, kPageWaitMs);
        QCOMPARE(dialogs.last().first().toString(), QStringLiteral("now:B"));
    }

    // Two loads given one after the other: the first is replaced (its load
    // never ends), and the script after them meets the second page.
    void scriptAfterTwoLoadsMeetsTheSecondPage()
    {
        QWidget host;
        Browser *b = func_NewBrowser(&host);
        QSignalSpy loaded(b, &Browser::loadEnd);
        QSignalSpy dialogs(b, &Browser::dialogText);
        b->loadUrl(pageUrl("/a.html"));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, kPageWaitMs);
        b->loadUrl(pageUrl("/a.html?again"));
        b->loadUrl(pageUrl("/b.html"));
        b->runScript(QStringLiteral("alert(document.readyState + ':' + document.title)"));
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.count(), 1, kPageWaitMs);
        QCOMPARE(dialogs.first().first().toString(), QStringLiteral("complete:B"));
    }

    // A load given while views are held is kept; the view and the page come
    // when the hold ends.
    void heldViewComesAfterTheHold()
    {
        QWidget host;
        host.resize(400, 300);
        Browser *b = func_NewBrowser(&host);
        (new QVBoxLayout(&host))->addWidget(b);
        QSignalSpy loaded(b, &Browser::loadEnd);
        {
            const BrowserViewHold hold;
            b->loadUrl(pageUrl("/a.html"));
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            QTest::qWait(100);
            QVERIFY(!viewOf(b));
            QCOMPARE(loaded.count(), 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, kPageWaitMs);
        QVERIFY(viewOf(b));
        QCOMPARE(loaded.first().first().toBool(), true);
        QVERIFY(m_http.targets().contains(QStringLiteral("/a.html")));
    }
};

QORVORT_TEST(TestBrowserView)
#include "tst_browserview.moc"
