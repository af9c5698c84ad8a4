/*
 * Plays numbered sounds through one cached QSoundEffect per number. play() checks for an audio
 * output, turns the number into a resource path, stops any other sound and starts the effect,
 * creating it when the cache has none.
 */
#include "platform/SoundPlayer.h"
#include "platform/LayerSlot.h"

#include <QApplication>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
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

QtSoundPlayer::~QtSoundPlayer()
{
    // An effect the application freed first has left a null pointer here, so nothing is deleted
    // twice.
    for (const QPointer<QSoundEffect> &e : std::as_const(m_effects))
        delete e.data();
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
    // Null on the first use of a number and also after the application freed the effect; the new
    // one then replaces the entry.
    QSoundEffect *effect = m_effects.value(number);
    if (!effect) {
        effect = new QSoundEffect(qApp); // the application frees it if it ends first
        // QFile takes ":/sounds/WAVE3.wav", while the URL of the same resource is
        // "qrc:/sounds/WAVE3.wav".
        effect->setSource(QUrl(QStringLiteral("qrc") + path));
        m_effects.insert(number, effect);
    }
    for (const QPointer<QSoundEffect> &other : std::as_const(m_effects))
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
