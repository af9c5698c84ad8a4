#pragma once
// Rewriting a whole file so that a failure never leaves less than before: the
// new bytes go to a file beside it that takes the old one's place only once
// every byte is written. Where no file can be made beside it (a folder the
// program may not write), the file is rewritten in place and, when that
// fails half way (a full disk), its old bytes are put back.
#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <functional>

// True when Path now holds exactly Bytes. False with the reason in Error when
// it could not be written; the file then holds what it held before.
bool func_ReplaceFileBytes(const QString &Path, const QByteArray &Bytes, QString &Error);

// Writes every byte of Bytes to an open file: the reason when it could not,
// an empty text when it did. Tests put a full disk here where none can be
// mounted.
extern std::function<QString(QFileDevice &File, const QByteArray &Bytes)> gWriteAllBytes;
