#include "platform/SoundPlayer.h"
#include "platform/LayerSlot.h"

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include "foundation/ufunc.h"
#include "platform/AppResources.h"

QString soundResourcePath(int number)
{
    proc_InitResources();
    const QString path = QStringLiteral(":/sounds/WAVE") + QString::number(number) + QStringLiteral(".wav");
    return QFile::exists(path) ? path : QString();
}

// One effect per sound, created on first use and kept by the player, so no
// object outlives its owner or piles up per call.
struct QtSoundPlayer::Effects
{
    QMap<int, QPointer<QSoundEffect>> byNumber;
};

QtSoundPlayer::QtSoundPlayer() : m_effects(new Effects) {}

QtSoundPlayer::~QtSoundPlayer()
{
    for (const QPointer<QSoundEffect> &e : std::as_const(m_effects->byNumber))
        delete e.data();
    delete m_effects;
}

void QtSoundPlayer::play(int number)
{
    if (QMediaDevices::audioOutputs().isEmpty()) {
        proc_WriteLog(QStringLiteral("proc_playsound: no audio output, sound ") + QString::number(number)
                      + QStringLiteral(" skipped"));
        return;
    }
    const QString path = soundResourcePath(number);
    if (path.isEmpty()) {
        QApplication::beep();
        return;
    }
    QSoundEffect *effect = m_effects->byNumber.value(number);
    if (!effect) {
        effect = new QSoundEffect(qApp); // the application frees it if it ends first
        effect->setSource(QUrl(QStringLiteral("qrc") + path));
        m_effects->byNumber.insert(number, effect);
    }
    for (const QPointer<QSoundEffect> &other : std::as_const(m_effects->byNumber))
        if (other && other != effect && other->isPlaying())
            other->stop();
    effect->play();
}

namespace {
LayerSlot<SoundPlayer, QtSoundPlayer> g_layer;
}

SoundPlayer &soundPlayer()
{
    return g_layer.get();
}

void setSoundPlayer(SoundPlayer *player)
{
    g_layer.set(player);
}
