#include "foundation/ugnl.h"

QString gsSep = QStringLiteral("\u2502");
QString gsAppDir;
QString gsLogDir;
QString gsCidDir;
QString gsTitle;
int giEdition = 0;
