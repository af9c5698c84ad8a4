#pragma once
// Records exchanged with the caller-ID server: the "101" registration and
// the "102" poll built from this PC's station text, and the split of a
// 93-byte reply into a HEADER. Widths count code page 949 bytes.
#include <QByteArray>
#include <QString>

struct HEADER;

// The "101" request (93 bytes) for a station text (its spaces are removed).
QString func_CidMakeReq101(const QString &NaeSun);
// The "102" request: the first seven fields only, 49 bytes.
QString func_CidMakeReq102(const QString &NaeSun);
// Splits a reply record at the field positions (a shorter record leaves the
// missing fields empty), each field trimmed. False only when the split failed.
bool func_CidParseRecord(const QByteArray &Record, HEADER &Header);
// Trimmed Text padded with Fill to Length bytes; a longer text is not cut.
QString func_RPadW(const QString &Text, int Length, QChar Fill);
// Two upper-case hexadecimal digits of a byte value; "00" above 255.
QString func_ByteHex(quint16 Value);
