#pragma once
// What the program tells the server about the machine, and the user's special folders.
#include <QString>

class MachineInfo
{
public:
    virtual ~MachineInfo() = default;

    // Serial of the volume that holds path, "XXXX-XXXX" (upper and lower 16 bits,
    // upper-case hex); "0000-0000" when it cannot be read.
    virtual QString volumeSerial(const QString &path) = 0;
    // Major version number of the operating system.
    virtual int osMajorVersion() = 0;
    // Description of the operating system, "64-bit" included on a 64-bit system.
    virtual QString osVersionText() = 0;
    // Path of a shell folder by its Windows number (0 desktop, 5 documents, 26
    // application data, ...); empty when unknown.
    virtual QString specialFolder(int csidl) = 0;
};

MachineInfo &machineInfo();
// Installs a layer (not owned); nullptr restores the Linux one.
void setMachineInfo(MachineInfo *info);

// Formats a 32-bit serial as "XXXX-XXXX".
QString formatVolumeSerial(quint32 serial);

class LinuxMachineInfo : public MachineInfo
{
public:
    // From the filesystem id (statvfs f_fsid) of the volume; /etc/machine-id
    // when the filesystem reports none.
    QString volumeSerial(const QString &path) override;
    // Major number of the kernel release.
    int osMajorVersion() override;
    QString osVersionText() override;
    // XDG user folders through QStandardPaths.
    QString specialFolder(int csidl) override;
};
