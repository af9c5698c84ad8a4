#include "support/FakeLoginLayers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

#include "support/TestEnv.h"

namespace login_testing {

namespace {
FakeSystemClock *g_clock = nullptr;
FakeRemoteSupport *g_remote = nullptr;

const int g_reset = testing_support::addResetHook([] {
    delete g_clock;
    delete g_remote;
    g_clock = new FakeSystemClock;
    g_remote = new FakeRemoteSupport;
    setSystemClock(g_clock);
    setRemoteSupport(g_remote);
});
} // namespace

FakeSystemClock &fakeClock()
{
    return *g_clock;
}

FakeRemoteSupport &fakeRemote()
{
    return *g_remote;
}

void whenModalWidget(const char *className, std::function<void(QWidget *)> action)
{
    // Owned by the application, and gone once it has acted: a timer that
    // held itself through its own handler would never be freed.
    auto *timer = new QTimer(QCoreApplication::instance());
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    const QByteArray name(className);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, name, action] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && name == w->metaObject()->className()) {
            timer->stop();
            timer->deleteLater();
            action(w);
        } else if (elapsed->elapsed() > 10000) {
            timer->stop();
            timer->deleteLater();
            // Nothing came: close whatever is modal so that the test does not hang.
            if (w)
                w->close();
        }
    });
    timer->start(20);
}

} // namespace login_testing
