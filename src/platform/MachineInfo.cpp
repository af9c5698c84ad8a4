/*
 * Answers questions about the machine from the file system, Qt's system information and the user's
 * standard folders. Callers go through machineInfo(), so a replacement installed with
 * setMachineInfo() serves the calls after it. A failed lookup comes back as a value, such as an
 * empty folder or a zero serial, not as an error.
 */
#include "platform/MachineInfo.h"
#include "platform/LayerSlot.h"

#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <sys/statvfs.h>

namespace {
LayerSlot<MachineInfo, LinuxMachineInfo> g_layer;
} // namespace

MachineInfo &machineInfo()
{
    return g_layer.get();
}

void setMachineInfo(MachineInfo *info)
{
    g_layer.set(info);
}

QString formatVolumeSerial(quint32 serial)
{
    // Each half is padded to four digits: 0x0012ABCD gives "0012-ABCD".
    return QStringLiteral("%1-%2")
        .arg(serial >> 16, 4, 16, QLatin1Char('0'))
        .arg(serial & 0xFFFF, 4, 16, QLatin1Char('0'))
        .toUpper();
}

// Windows shell folder numbers the program asks for, mapped to XDG folders.
QString LinuxMachineInfo::specialFolder(int csidl)
{
    switch (csidl) {
    // The shared and the per-user numbers lead to the same folder of this user.
    case 0x00: // desktop
    case 0x10: // desktop folder
    case 0x19: // common desktop
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case 0x05: // documents
    case 0x2e: // common documents
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case 0x1a: // roaming application data
    case 0x23: // common application data
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    case 0x1c: // local application data
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case 0x27: // pictures
        return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    case 0x0d: // music
        return QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    case 0x20: // internet cache
        return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    case 0x07: // start-up programs
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/autostart");
    default:
        return QString();
    }
}

QString LinuxMachineInfo::volumeSerial(const QString &path)
{
    struct statvfs st;
    // A failed lookup ends here with "0000-0000" and does not try the machine's id.
    if (path.isEmpty() || ::statvfs(QFile::encodeName(path).constData(), &st) != 0)
        return formatVolumeSerial(0);
    const quint64 fsid = quint64(st.f_fsid);
    // Folds both halves together so the high bits count too: 0x0000000100000002 gives 1 ^ 2 = 3,
    // "0000-0003". Equal halves cancel to 0 and take the fallback below.
    quint32 serial = quint32(fsid ^ (fsid >> 32));
    if (serial == 0) {
        // Some filesystems (overlay, tmpfs) report no id: the machine's id stays stable instead.
        QFile f(QStringLiteral("/etc/machine-id"));
        // Eight hex digits fill 32 bits exactly; an unreadable file leaves the serial 0.
        if (f.open(QIODevice::ReadOnly))
            serial = f.read(8).toUInt(nullptr, 16);
    }
    return formatVolumeSerial(serial);
}

int LinuxMachineInfo::osMajorVersion()
{
    // Release "6.8.0-generic" gives 6; a first part that is no number gives 0.
    return QSysInfo::kernelVersion().section(QLatin1Char('.'), 0, 0).toInt();
}

QString LinuxMachineInfo::osVersionText()
{
    const bool is64 = QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"));
    return QSysInfo::prettyProductName() + (is64 ? QStringLiteral(" 64-bit") : QStringLiteral(" 32-bit"));
}
