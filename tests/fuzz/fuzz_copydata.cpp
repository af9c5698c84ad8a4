// The partner's copy-data payload: any bytes are deciphered or rejected, and
// whatever the partner enciphers comes back whole.
#include <QBuffer>
#include <cstdlib>

#include "FuzzKit.h"
#include "foundation/AesLib.h"
#include "main/CopyDataHandler.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzkit::init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzzkit::bytes(data, size);
    (void)handleCopyDataMessage(kCopyDataCode, input);

    QBuffer plain;
    // The data goes in before open(), since QBuffer ignores setData() while it is open.
    plain.setData(input);
    plain.open(QIODevice::ReadOnly);
    QBuffer container;
    container.open(QIODevice::WriteOnly);
    TEncryption enc(copyDataPassPhrase(), 0, kCopyDataBufferSize);
    if (!enc.EncryptStream(&plain, &container, false))
        std::abort();
    if (handleCopyDataMessage(kCopyDataCode, container.data()) != CopyDataOutcome::Deciphered)
        std::abort();

    // QBuffer must be closed to change its mode; reopening keeps the enciphered bytes and puts the
    // position back at 0, where deciphering starts.
    container.close();
    container.open(QIODevice::ReadOnly);
    QBuffer back;
    back.open(QIODevice::WriteOnly);
    // A second object with the same three arguments, so the round trip can't lean on state left in
    // enc.
    TEncryption dec(copyDataPassPhrase(), 0, kCopyDataBufferSize);
    // Empty input counts too: it must encipher, be accepted and come back empty.
    if (!dec.DecryptStream(&container, &back, false, container.size()) || back.data() != input)
        std::abort();
    return 0;
}
