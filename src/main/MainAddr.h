#pragma once
// The address tree: provinces, their districts and the system place names,
// read from the data files of the program's DOC folder and completed with
// the newer place names the service server holds.
#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/ugnl.h"

// Builds gAddr1/gslAddr1 from DOC/addr1.dat and the data file of every
// province enabled in gAreaYN ("T" before the file name on the test
// server). ProgressStep, when given, runs once after the skeleton and once
// after each enabled province. Raises WORD_ADDR_NO of gUserSet to the
// highest place-name number read.
void proc_Load_AddrFiles(const std::function<void()> &ProgressStep = {});
// Adds the place names newer than WORD_ADDR_NO of gUserSet from the server.
void proc_Sys_Addr();

// Flag number (1 to 17, the index into gAreaYN plus one) and data file name
// of a province; 0 and an empty name for any other name.
int func_AddrAreaFlag(const QString &Province);
QString func_AddrAreaFile(const QString &Province);

// Inserts Text into a list kept sorted (letter case ignored); a text the
// list already holds is not added again. Gives its position.
qsizetype func_AddSorted(QStringList &List, const QString &Text);
