#include "support/FakeCopyData.h"

#include <QBuffer>

#include "foundation/AesLib.h"
#include "platform/CopyDataChannel.h"
#include "support/TestEnv.h"

namespace fake_copydata {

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
    return cipher.EncryptStream(&source, &container, false) ? container.data() : QByteArray();
}

} // namespace fake_copydata

// Each test class starts with the channel closed.
static const int copyDataReset = testing_support::addResetHook([] { copyDataChannel()->close(); });
