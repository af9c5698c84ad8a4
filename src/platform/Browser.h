#pragma once
// The embedded browser that shows the operator's web pages (maps, admin and
// home pages). A screen asks for one with func_NewBrowser and talks to its
// page in three ways: it loads an address, calls a page function in the main
// frame, and hears back through loadEnd and the page's JavaScript dialogs,
// which the browser never shows: every alert, confirm and prompt is claimed
// and its text handed on through dialogText.
#include <QString>
#include <QStringList>
#include <QWidget>

class Browser : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    void loadUrl(const QString &url);
    // Posts a form body ("application/x-www-form-urlencoded") to an address.
    void postForm(const QString &url, const QByteArray &body);
    // Runs a script in the page's main frame. A script given before any page
    // was asked for (loaded or posted to) is dropped: there is nothing for it
    // to change, and the first page, once asked for, draws from its own
    // document what such a script would have drawn a second time.
    void runScript(const QString &script);
    // Calls a page function: runScript(func_PageCall(name, args)).
    void callFunction(const QString &name, const QStringList &args = {});
    // The address last asked for (loaded or posted to).
    QString address() const { return m_address; }
    // Asks for the page asked for last once more: loaded again, or posted
    // again with its body. Nothing before any page was asked for.
    void askAgain();

signals:
    void loadEnd(bool ok);
    // The message of an alert, confirm or prompt the page raised.
    void dialogText(const QString &text);

protected:
    virtual void loadPage(const QString &url) = 0;
    virtual void postPage(const QString &url, const QByteArray &body) = 0;
    // Runs a script for the page asked for last.
    virtual void runPageScript(const QString &script) = 0;
    // A script dropped as no page was asked for yet.
    virtual void scriptWithoutPage(const QString &script) { Q_UNUSED(script); }

private:
    bool m_pageAsked = false;
    bool m_posted = false; // the page asked for last was posted to, with m_body
    QString m_address;
    QByteArray m_body;
};

// Text as a JavaScript string literal in double quotes: quote, backslash,
// line breaks, other control characters and "<" are escaped, so that a
// server's value can neither end the literal nor close a script block.
// Coordinates, numbers and plain words come out unchanged between the quotes.
QString func_JsString(const QString &text);
// The script text of a page-function call: name(arg, arg, ...), each argument
// a string literal, separated by ", "; empty parentheses without arguments.
QString func_PageCall(const QString &name, const QStringList &args);
// Several page-function calls (texts of func_PageCall) as one script. Each
// runs in a try block of its own, so that one that throws (on a marker the
// page does not hold, say) does not keep the calls after it from running;
// its error goes to the page's console, which the web engine logs. A single
// call is sent as it is.
QString func_PageCalls(const QStringList &calls);
// The calls of a script func_PageCalls made: the script itself, or each joined call without its try block.
QStringList func_SplitPageCalls(const QString &script);

// Makes the browsers of the program.
class BrowserMaker
{
public:
    virtual ~BrowserMaker() = default;
    // A new browser owned by parent.
    virtual Browser *create(QWidget *parent) = 0;
    // Starts what the browsers share ahead of the first of them; nothing
    // for a maker that has nothing to start.
    virtual void prepare() {}
};

// A browser of the maker in use (QtWebEngine unless a test installed another).
Browser *func_NewBrowser(QWidget *parent);
// Installs a maker (not owned); nullptr restores the QtWebEngine one.
void setBrowserMaker(BrowserMaker *maker);
// Starts the browsers' engine of the maker in use ahead of the first browser.
// The web engine's start makes its helper process by copying this one: made
// while the program is small (at the login window), the copy is quick and
// the base data loaded afterwards is not slowed by the copy's sharing.
void func_PrepareBrowsers();

// QtWebEngine browsers: each makes its view and page (the first of them
// starts the web engine) only when it is first on screen or first given work;
// until then it costs nothing. Calls are run in the order given, and a script
// waits until the page asked for before it has loaded, never running against
// a blank or leaving page.
class WebEngineBrowserMaker : public BrowserMaker
{
public:
    Browser *create(QWidget *parent) override;
    void prepare() override;
};

// While one lives, QtWebEngine browsers make no view (their calls are kept):
// work that must not wait for the web engine's start, such as the start-up's
// base-data load, holds them. The views asked for meanwhile are made once the
// last hold has ended.
class BrowserViewHold
{
public:
    BrowserViewHold();
    ~BrowserViewHold();
    BrowserViewHold(const BrowserViewHold &) = delete;
    BrowserViewHold &operator=(const BrowserViewHold &) = delete;
};
