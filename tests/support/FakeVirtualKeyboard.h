#pragma once
// The on-screen keyboard of a test: it records where and on which text it
// was opened and answers the scripted text at once.
#include <QList>
#include <QPoint>
#include <QString>

#include "platform/VirtualKeyboard.h"

class FakeVirtualKeyboard : public VirtualKeyboard
{
public:
    QString type(const QPoint &At, const QString &Text) override
    {
        openedAt << At;
        openedWith << Text;
        return answer;
    }

    // The text the user has typed when he finishes.
    QString answer;
    QList<QPoint> openedAt;
    QList<QString> openedWith;
};

namespace testing_support {
// The fake every test class starts with, installed and emptied.
FakeVirtualKeyboard &fakeVirtualKeyboard();
} // namespace testing_support
