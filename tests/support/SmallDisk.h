#pragma once
// A file system of its own for a test folder: a tmpfs of a few KB to fill to
// its last byte, or one mounted read-only. Mounting needs root; a test asks
// mounted() and takes another way (or skips) when it could not.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing_support {

class SmallDisk
{
public:
    // Options as mount takes them: "size=16k", "ro", "size=64k,nr_inodes=3".
    SmallDisk(const QString &folder, const QString &options) : m_folder(folder)
    {
        QDir().mkpath(folder);
        QProcess p;
        p.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), options,
                                          QStringLiteral("tmpfs"), folder});
        m_mounted = p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString path(const QString &name) const { return m_folder + QLatin1Char('/') + name; }

    // Takes every byte left with a file of its own.
    void fill()
    {
        QFile f(path(QStringLiteral("filler")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return;
        for (qsizetype block = 4096; block >= 1; block /= 2)
            while (f.write(QByteArray(block, 'x')) == block) {
            }
    }
    void makeRoom() { QFile::remove(path(QStringLiteral("filler"))); }

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace testing_support
