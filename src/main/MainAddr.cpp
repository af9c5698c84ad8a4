#include "main/MainAddr.h"

void proc_Load_AddrFiles(const std::function<void()> &) {}
void proc_Sys_Addr() {}
int func_AddrAreaFlag(const QString &) { return 0; }
QString func_AddrAreaFile(const QString &) { return {}; }
qsizetype func_AddSorted(QStringList &, const QString &) { return 0; }
