#pragma once
// Fakes of the main window's layers, installed before every test class: no
// test plays a real sound, holds the program's instance lock or ends the
// program's loop.
#include <QList>
#include <QString>

#include "platform/InstanceGuard.h"
#include "platform/SoundPlayer.h"

class FakeSoundPlayer : public SoundPlayer
{
public:
    void play(int number) override { played << number; }
    QList<int> played;
};

class FakeInstanceGuard : public InstanceGuard
{
public:
    bool claimFirst(const QString &name) override
    {
        claimed << name;
        return first;
    }
    QStringList claimed;
    bool first = true;
};

namespace testing_support {
FakeSoundPlayer &fakeSounds();
FakeInstanceGuard &fakeInstance();
// How many times the program was told to end since the class started.
int programEndRequests();
} // namespace testing_support
