#include "foundation/uLanSet.h"

QString gLanText[kLanTextCount];
QString gsLanguage = QStringLiteral("0001");
