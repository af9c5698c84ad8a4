#include "main/CopyDataHandler.h"

#include <QBuffer>

#include "foundation/AesLib.h"

QByteArray copyDataPassPhrase()
{
    return QByteArrayLiteral("uppest_ozzftk:{5A1C93E4-7D20-4B6E-A3F1-0E9B27C4D865}");
}

CopyDataOutcome handleCopyDataMessage(quint32 dataCode, const QByteArray &data)
{
    if (dataCode != kCopyDataCode)
        return CopyDataOutcome::Ignored;
    QBuffer source;
    source.setData(data);
    source.open(QIODevice::ReadOnly);
    QBuffer plain;
    plain.open(QIODevice::WriteOnly);
    // Mode 0: the key length follows from the pass phrase's length.
    TEncryption cipher(copyDataPassPhrase(), 0, kCopyDataBufferSize);
    const bool ok = cipher.DecryptStream(&source, &plain, false, source.size());
    // This program has no use for the content, valid or not.
    return ok ? CopyDataOutcome::Deciphered : CopyDataOutcome::Rejected;
}
