#pragma once
// Shared records and global lists of the whole client.
#include <QString>
#include <QStringList>

#include "foundation/CodePage.h"

// ---- program folders, edition and separator (set by the main window) --------
extern QString gsSep;      // field separator "│" (U+2502)
extern QString gsAppDir;   // program folder, ends with the separator
extern QString gsLogDir;   // gsAppDir + "LOG/"
extern QString gsCidDir;   // gsAppDir + "CID/"
extern QString gsTitle;    // message-box caption of the edition
extern int giEdition;      // edition index
