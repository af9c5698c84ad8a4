#pragma once
// The partner program's copy-data message: a payload enciphered with a
// built-in pass phrase. The main window deciphers it and keeps nothing.
#include <QByteArray>

// The data code of the partner's message (hexadecimal 8064).
constexpr quint32 kCopyDataCode = 32868;
// Chunk size of the decipher run.
constexpr quint32 kCopyDataBufferSize = 262144;

// The pass phrase the partner enciphers with (52 characters).
QByteArray copyDataPassPhrase();

enum class CopyDataOutcome {
    Ignored,    // another data code: nothing was done
    Deciphered, // the payload was deciphered and discarded
    Rejected    // wrong pass phrase, damaged or short payload; discarded as well
};

// Handles one copy-data message: any code but kCopyDataCode is ignored; the
// payload of that code is deciphered as one piece and discarded whatever the
// result. The outcome is only for the caller's checks; nothing is shown.
CopyDataOutcome handleCopyDataMessage(quint32 dataCode, const QByteArray &data);
