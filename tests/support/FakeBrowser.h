#pragma once
// The recording browser installed before every test class: no test starts
// QtWebEngine unless it installs the real maker itself. It records the
// addresses loaded and the scripts run, and apart from them the scripts the
// browser dropped as no page was asked for yet; a test plays the page's side
// with finishLoad and answer.
#include <QList>
#include <QPointer>
#include <QStringList>

#include "platform/Browser.h"

class FakeBrowser : public Browser
{
    Q_OBJECT
public:
    using Browser::Browser;

    // The page finished loading.
    void finishLoad(bool ok = true) { emit loadEnd(ok); }
    // The page raised a dialog with this text.
    void answer(const QString &text) { emit dialogText(text); }

    QStringList loads;
    QList<std::pair<QString, QByteArray>> posts;
    // The scripts run in a page.
    QStringList scripts;
    // The pages asked for and the scripts run, in their order: "load <address>",
    // "post <address>" and the script texts.
    QStringList pageCalls;
    // The scripts given before any page: dropped, never run.
    QStringList scriptsWithoutPage;

protected:
    void loadPage(const QString &url) override
    {
        loads << url;
        pageCalls << QStringLiteral("load ") + url;
    }
    void postPage(const QString &url, const QByteArray &body) override
    {
        posts << std::pair{url, body};
        pageCalls << QStringLiteral("post ") + url;
    }
    void runPageScript(const QString &script) override
    {
        scripts << script;
        pageCalls << script;
    }
    void scriptWithoutPage(const QString &script) override { scriptsWithoutPage << script; }

public:
    // The page-function calls of a script: the script itself, or each call
    // of several joined into one (func_PageCalls), without its try block.
    static QStringList callsIn(const QString &script) { return func_SplitPageCalls(script); }
};

class FakeBrowserMaker : public BrowserMaker
{
public:
    Browser *create(QWidget *parent) override;
    void prepare() override { ++prepared; }
    // Every browser made since the class started (gone ones as nullptr).
    QList<QPointer<FakeBrowser>> made;
    // How often the engine's start was asked for ahead of the browsers.
    int prepared = 0;
};

namespace testing_support {
FakeBrowserMaker &fakeBrowsers();
// The fake browser inside a widget (a screen or popup); nullptr when none.
FakeBrowser *fakeBrowserIn(QWidget *w);
} // namespace testing_support
