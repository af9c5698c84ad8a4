#include "platform/Browser.h"

#include <QList>
#include <QMetaObject>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QQuickWindow>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <utility>

#include "platform/LayerSlot.h"

void Browser::loadUrl(const QString &url)
{
    m_pageAsked = true;
    m_posted = false;
    m_address = url;
    m_body.clear();
    loadPage(url);
}

void Browser::postForm(const QString &url, const QByteArray &body)
{
    m_pageAsked = true;
    m_posted = true;
    m_address = url;
    m_body = body;
    postPage(url, body);
}

void Browser::askAgain()
{
    if (!m_pageAsked)
        return;
    // Copies: the calls below keep what they are given.
    const QString url = m_address;
    if (m_posted)
        postForm(url, QByteArray(m_body));
    else
        loadUrl(url);
}

void Browser::runScript(const QString &script)
{
    if (m_pageAsked)
        runPageScript(script);
    else
        scriptWithoutPage(script);
}

void Browser::callFunction(const QString &name, const QStringList &args)
{
    runScript(func_PageCall(name, args));
}

QString func_JsString(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '<':
            out += QStringLiteral("\\x3C");
            break;
        case 0x2028:
            out += QStringLiteral("\\u2028");
            break;
        case 0x2029:
            out += QStringLiteral("\\u2029");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString func_PageCall(const QString &name, const QStringList &args)
{
    QStringList literals;
    literals.reserve(args.size());
    for (const QString &a : args)
        literals << func_JsString(a);
    return name + QLatin1Char('(') + literals.join(QStringLiteral(", ")) + QLatin1Char(')');
}

namespace {
// Each call of several joined into one script stands in its own try block.
const QString kCallOpen = QStringLiteral("try { ");
const QString kCallClose = QStringLiteral("; } catch (e) { console.error(e); }");
} // namespace

QString func_PageCalls(const QStringList &calls)
{
    if (calls.size() == 1)
        return calls.first();
    QString out;
    for (const QString &call : calls) {
        if (!out.isEmpty())
            out += QLatin1Char('\n');
        out += kCallOpen + call + kCallClose;
    }
    return out;
}

QStringList func_SplitPageCalls(const QString &script)
{
    if (!script.startsWith(kCallOpen))
        return {script};
    QStringList calls = script.split(QLatin1Char('\n'));
    for (QString &call : calls)
        if (call.startsWith(kCallOpen) && call.endsWith(kCallClose))
            call = call.mid(kCallOpen.size(), call.size() - kCallOpen.size() - kCallClose.size());
    return calls;
}

namespace {

// Whether OpenGL here draws without a graphics processor (a virtual or remote
// display, a machine without one): composing the pages through it would cost
// far more memory and processor time than drawing them in software, for the
// same picture.
bool openGLIsSoftware()
{
    QOpenGLContext probe;
    QOffscreenSurface surface;
    surface.create();
    if (!probe.create() || !surface.isValid() || !probe.makeCurrent(&surface))
        return true;
    const QByteArray renderer = reinterpret_cast<const char *>(probe.functions()->glGetString(GL_RENDERER));
    probe.doneCurrent();
    for (const char *software : {"llvmpipe", "softpipe", "SWR", "Software Rasterizer"})
        if (renderer.contains(software))
            return true;
    return false;
}

// Chosen once, before the first view: Qt's software renderer for the pages
// where OpenGL is software. A window holding a page then keeps its ordinary
// drawing instead of being composed through OpenGL.
void chooseRendering()
{
    static bool chosen = false;
    if (std::exchange(chosen, true))
        return;
    if (openGLIsSoftware())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

// A page that shows no dialog: the text goes to the browser instead, and a
// confirm or prompt is answered "cancel", as nobody saw it.
class ClaimingPage : public QWebEnginePage
{
public:
    ClaimingPage(Browser *browser, QObject *parent) : QWebEnginePage(parent), m_browser(browser) {}

protected:
    void javaScriptAlert(const QUrl &, const QString &msg) override { emit m_browser->dialogText(msg); }
    bool javaScriptConfirm(const QUrl &, const QString &msg) override
    {
        emit m_browser->dialogText(msg);
        return false;
    }
    bool javaScriptPrompt(const QUrl &, const QString &msg, const QString &, QString *) override
    {
        emit m_browser->dialogText(msg);
        return false;
    }

private:
    Browser *m_browser;
};

// The view and its page (and with the first of them the web engine itself)
// are made only when the browser is first on screen or first given work: a
// browser that is never shown nor used costs nothing and renders nothing.
// Until then its calls are kept; they are replayed in their order, and a
// script always waits until the page asked for before it has loaded, so that
// it never runs against a blank or a leaving page.
class WebEngineBrowser;

// The holds alive, and the browsers that asked for their view meanwhile.
int g_viewHolds = 0;
QList<QPointer<WebEngineBrowser>> g_heldViews;

class WebEngineBrowser : public Browser
{
public:
    explicit WebEngineBrowser(QWidget *parent) : Browser(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

    // Asks for the view, made once the caller's work is done (the first view
    // starts the engine), or once the views are no longer held.
    void makeViewSoon()
    {
        if (m_view || m_viewAsked)
            return;
        if (g_viewHolds > 0) {
            if (!g_heldViews.contains(this))
                g_heldViews.append(this);
            return;
        }
        m_viewAsked = true;
        QMetaObject::invokeMethod(this, [this] { makeView(); }, Qt::QueuedConnection);
    }

protected:
    void loadPage(const QString &url) override
    {
        give({Call::Load, url, {}});
    }
    void postPage(const QString &url, const QByteArray &body) override
    {
        give({Call::Post, url, body});
    }
    // A page was asked for before (the browser drops a script given earlier).
    void runPageScript(const QString &script) override { give({Call::Script, script, {}}); }
    // Painted means on screen: not merely shown behind other screens.
    void paintEvent(QPaintEvent *) override { makeViewSoon(); }

private:
    struct Call
    {
        enum Kind { Load, Post, Script } kind;
        QString text; // the address, or the script
        QByteArray body;
    };

    void give(Call call)
    {
        m_calls.append(std::move(call));
        if (m_view)
            runCalls();
        else
            makeViewSoon();
    }

    void makeView()
    {
        if (m_view)
            return;
        chooseRendering();
        m_view = new QWebEngineView(this);
        m_view->setPage(new ClaimingPage(this, m_view));
        // Below anything the screen put over its browser (the failure panel).
        m_view->lower();
        layout()->addWidget(m_view);
        connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
            m_pageLoading = false;
            // The screen may go with its page's end.
            const QPointer<WebEngineBrowser> alive(this);
            emit loadEnd(ok);
            if (alive)
                runCalls();
        });
        runCalls();
    }

    void runCalls()
    {
        // A script always follows the load of its page (an earlier one was dropped).
        while (!m_calls.isEmpty()) {
            if (m_calls.first().kind == Call::Script && m_pageLoading)
                return;
            run(m_calls.takeFirst());
        }
    }

    void run(const Call &call)
    {
        // Tolerant parsing keeps the escapes the caller already made ("%23"
        // stays, "+" stays); only what an address cannot carry, such as a
        // blank, goes out escaped, and the page reads it back as it was built.
        const QUrl url(call.text, QUrl::TolerantMode);
        switch (call.kind) {
        case Call::Load:
            m_pageLoading = true;
            m_view->load(url);
            break;
        case Call::Post: {
            m_pageLoading = true;
            QWebEngineHttpRequest request(url, QWebEngineHttpRequest::Post);
            request.setHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded"));
            request.setPostData(call.body);
            m_view->load(request);
            break;
        }
        case Call::Script:
            m_view->page()->runJavaScript(call.text);
            break;
        }
    }

    QWebEngineView *m_view = nullptr;
    bool m_viewAsked = false;
    bool m_pageLoading = false; // a load asked for has not ended yet
    QList<Call> m_calls;        // not run yet, in the order given
};

LayerSlot<BrowserMaker, WebEngineBrowserMaker> g_layer;

} // namespace

BrowserViewHold::BrowserViewHold()
{
    ++g_viewHolds;
}

BrowserViewHold::~BrowserViewHold()
{
    if (--g_viewHolds > 0)
        return;
    const QList<QPointer<WebEngineBrowser>> waiting = std::exchange(g_heldViews, {});
    for (const QPointer<WebEngineBrowser> &browser : waiting)
        if (browser)
            browser->makeViewSoon();
}

Browser *WebEngineBrowserMaker::create(QWidget *parent)
{
    return new WebEngineBrowser(parent);
}

void WebEngineBrowserMaker::prepare()
{
    static bool started = false;
    if (std::exchange(started, true))
        return;
    chooseRendering();
    // A page without a view starts the engine, which stays up when it goes.
    (new QWebEnginePage)->deleteLater();
}

void func_PrepareBrowsers()
{
    g_layer.get().prepare();
}

Browser *func_NewBrowser(QWidget *parent)
{
    return g_layer.get().create(parent);
}

void setBrowserMaker(BrowserMaker *maker)
{
    g_layer.set(maker);
}
