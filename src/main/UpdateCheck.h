#pragma once
// Update check at start: the update server describes the current program
// files; a file of this edition that is missing or has another modification
// time means the updater must run.
#include <QByteArray>
#include <QString>

// One file element of the update description.
struct TUpdateInfos
{
    double filesize = 0; // not filled
    QString src_path;
    QString dest_path;
    QString dest_attr;   // not filled
    QString full_path;   // program folder + dest_path
    QString file_time;   // "yyyy-mm-dd hh:nn:ss"
};

// Name of the description at the update server's root.
inline constexpr const char *kUpdateInfoFile = "CSA_MAIN_INFO.xml";
// At most this many file elements are looked at.
inline constexpr int kUpdateInfoMax = 70;

// True when an update is due: asks RunConfig::updateUrl() (no address: no
// check) and compares with the files in RunConfig::programDir().
bool func_CheckUpdate();
// The same against a given server address, program folder and edition index.
bool func_CheckUpdateAt(const QString &baseUrl, const QString &programDir, int edition);
// The comparison alone, on a fetched description (empty body: False).
bool func_CheckUpdateInfo(const QByteArray &body, const QString &programDir, int edition);

// The file's modification time as "YYYYMMDDHHNN"; false and an empty Stamp
// when the file has no time (it does not exist).
bool func_GetFileVersion(const QString &FileName, QString &Stamp);

// Blocking HTTP GET that lets no user input through while it waits; false on
// a failed request, a status other than 2xx or the time running out.
bool func_HttpGetBody(const QString &url, int timeoutMs, QByteArray &body);
