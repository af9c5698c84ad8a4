#include "main/Sounds.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <exception>

#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "platform/SoundPlayer.h"

namespace {

bool soundOn()
{
    return gUserSet.MuteSound == "0";
}

} // namespace

void proc_playsound(int iIdx)
{
    try {
        // No event loop here: callers play sounds in the middle of their work
        // (the board's refresh among them), and the play itself is queued.
        if (!soundOn())
            return;
        // A queued call instead of a thread per sound: nothing is left behind
        // to free, and the mute switch and the player are only touched here.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [iIdx] {
                if (soundOn())
                    soundPlayer().play(iIdx);
            },
            Qt::QueuedConnection);
    } catch (const std::exception &e) {
        proc_WriteLogFile(QStringLiteral("main[proc_playsound:") + QString::fromLocal8Bit(e.what()), gsDatedLogFile);
    }
}
