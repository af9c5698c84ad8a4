#pragma once
// Fakes of the layers the login uses (the PC clock, the remote-support program),
// installed before every test class, and a helper that works a modal dialog
// once it is showing.
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "platform/RemoteSupport.h"
#include "platform/SystemClock.h"

class FakeSystemClock : public SystemClock
{
public:
    bool setUtc(const QDateTime &utc) override
    {
        sets << utc;
        return allow;
    }
    QList<QDateTime> sets;
    bool allow = true;
};

class FakeRemoteSupport : public RemoteSupport
{
public:
    QString managerPath() const override { return path; }
    bool isManagerRunning() override { return running; }
    void endManager() override
    {
        calls << QStringLiteral("end");
        running = false;
    }
    bool startManager(const QString &p) override
    {
        calls << QStringLiteral("start:") + p;
        running = true;
        return true;
    }
    bool runInstaller(const QString &p) override
    {
        calls << QStringLiteral("install:") + p;
        return true;
    }
    QString path;
    bool running = false;
    QStringList calls;
};

namespace login_testing {

FakeSystemClock &fakeClock();
FakeRemoteSupport &fakeRemote();

// Runs action on the first modal dialog of class T that shows up (polled every
// 20 ms for up to 10 s); the action closes it or leaves it for another step.
template <typename T>
void whenModal(std::function<void(T *)> action);
void whenModalWidget(const char *className, std::function<void(QWidget *)> action);

template <typename T>
void whenModal(std::function<void(T *)> action)
{
    whenModalWidget(T::staticMetaObject.className(), [action](QWidget *w) { action(static_cast<T *>(w)); });
}

} // namespace login_testing
