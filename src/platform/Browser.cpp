#include "platform/Browser.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "platform/LayerSlot.h"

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

class WebEngineBrowser : public Browser
{
public:
    explicit WebEngineBrowser(QWidget *parent) : Browser(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_view = new QWebEngineView(this);
        m_view->setPage(new ClaimingPage(this, m_view));
        layout->addWidget(m_view);
        connect(m_view, &QWebEngineView::loadFinished, this, &Browser::loadEnd);
    }

    // Tolerant parsing keeps the escapes the caller already made ("%23" stays,
    // "+" stays); only what an address cannot carry, such as a blank, goes
    // out escaped, and the page reads it back as it was built.
    void loadUrl(const QString &url) override
    {
        m_address = url;
        m_view->load(QUrl(url, QUrl::TolerantMode));
    }
    void postForm(const QString &url, const QByteArray &body) override
    {
        m_address = url;
        QWebEngineHttpRequest request(QUrl(url, QUrl::TolerantMode), QWebEngineHttpRequest::Post);
        request.setHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded"));
        request.setPostData(body);
        m_view->load(request);
    }
    void runScript(const QString &script) override { m_view->page()->runJavaScript(script); }
    QString address() const override { return m_address; }

private:
    QWebEngineView *m_view = nullptr;
    QString m_address;
};

LayerSlot<BrowserMaker, WebEngineBrowserMaker> g_layer;

} // namespace

Browser *WebEngineBrowserMaker::create(QWidget *parent)
{
    return new WebEngineBrowser(parent);
}

Browser *func_NewBrowser(QWidget *parent)
{
    return g_layer.get().create(parent);
}

void setBrowserMaker(BrowserMaker *maker)
{
    g_layer.set(maker);
}
