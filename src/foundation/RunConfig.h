#pragma once
// The few settings that come from the environment instead of the command line,
// so that tests and tools/run can point the program elsewhere without a rebuild.
#include <QString>
#include <QStringList>

namespace RunConfig {

// QORVORT_HOME, else the folder of the program file. Always ends with "/".
QString programDir();
// QORVORT_DISCOVERY split at commas ("host" or "host:port"); empty when unset.
QStringList discoveryHosts();
// QORVORT_UPDATE_URL; empty means no update check.
QString updateUrl();
// QORVORT_REMOTE_DIR, the folder of the remote-support program; else its usual
// install folder. Always ends with "/".
QString remoteSupportDir();

// QORVORT_SHOW_QUICK is "1": the first quick intake window shows after login.
bool showQuickIntake();

// Tests point the program folder at a temp directory.
void setProgramDirForTest(const QString &dir);

} // namespace RunConfig
