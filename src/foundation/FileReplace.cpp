#include "foundation/FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

std::function<QString(QFileDevice &, const QByteArray &)> gWriteAllBytes = [](QFileDevice &File,
                                                                            const QByteArray &Bytes) {
    return File.write(Bytes) == Bytes.size() ? QString() : File.errorString();
};

namespace {

bool replaceInPlace(const QString &Path, const QByteArray &Bytes, QString &Error)
{
    QFile f(Path);
    if (!f.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        Error = f.errorString();
        return false;
    }
    const QByteArray old = f.readAll();
    const auto put = [&f](const QByteArray &b) {
        if (!f.seek(0))
            return f.errorString();
        const QString error = gWriteAllBytes(f, b);
        if (!error.isEmpty())
            return error;
        return f.resize(b.size()) ? QString() : f.errorString();
    };
    Error = put(Bytes);
    if (Error.isEmpty())
        return true;
    // The old bytes fit in the room they had.
    put(old);
    return false;
}

} // namespace

bool func_ReplaceFileBytes(const QString &Path, const QByteArray &Bytes, QString &Error)
{
    Error.clear();
    QSaveFile f(Path);
    // Unbuffered: a write that fails for want of space fails here. A buffered
    // one would fail only in the flush of the commit, which still puts the
    // short file in place of the good one.
    if (f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        Error = gWriteAllBytes(f, Bytes);
        if (!Error.isEmpty()) {
            f.cancelWriting(); // the old file stays; the temporary one goes with f
            return false;
        }
        if (f.commit())
            return true;
        Error = f.errorString();
        return false;
    }
    if (!QFileInfo::exists(Path)) {
        Error = f.errorString();
        return false;
    }
    return replaceInPlace(Path, Bytes, Error);
}
