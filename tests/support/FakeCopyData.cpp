/*
 * Plays the partner's side of the copy-data channel. inject hands a message straight to the
 * channel's deliver with no socket involved, while AnsweringCopy runs a second channel on its own
 * thread. The reset hook closes the program's channel and resets window_pulse.
 */
#include "support/FakeCopyData.h"

#include <QBuffer>
#include <QMetaObject>
#include <QThread>

#include "foundation/AesLib.h"
#include "foundation/WindowPulse.h"
#include "platform/CopyDataChannel.h"
#include "support/ServerThread.h"
#include "support/TestEnv.h"

namespace fake_copydata {

AnsweringCopy::AnsweringCopy(const QString &name, std::optional<QByteArray> answer)
{
    auto *channel = new CopyDataChannel;
    if (answer)
        channel->setAliveAnswer([answer = *answer] { return answer; });
    m_thread = server_thread::start(channel);
    // listen runs on the channel's own thread; the blocking call means m_listening is settled
    // before the constructor returns.
    QMetaObject::invokeMethod(
        channel, [this, channel, name] { m_listening = channel->listen(name); }, Qt::BlockingQueuedConnection);
}

AnsweringCopy::~AnsweringCopy()
{
    // The channel goes with its thread (and closes its socket there).
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

void inject(quint32 code, const QByteArray &data)
{
    copyDataChannel()->deliver(code, data);
}

QByteArray encipher(const QByteArray &plain, const QByteArray &passPhrase)
{
    TEncryption cipher(passPhrase, 0, 4096);
    QBuffer source;
    source.setData(plain);
    source.open(QIODevice::ReadOnly);
    QBuffer container;
    container.open(QIODevice::WriteOnly);
    // A failed encryption gives an empty array, not a partial container.
    return cipher.EncryptStream(&source, &container, false) ? container.data() : QByteArray();
}

} // namespace fake_copydata

// Each test class starts with the channel closed and no window watched.
static const int copyDataReset = testing_support::addResetHook([] {
    copyDataChannel()->close();
    window_pulse::reset();
});
