/*
 * Chooses by gsLanguage which table fills the shared texts, empty until the first call.
 */
#include "foundation/uLanSet.h"

#include "foundation/uLanChn.h"
#include "foundation/uLanKor.h"

QString gLanText[kLanTextCount];
QString gsLanguage = QStringLiteral("0001");

void proc_SetLanguage()
{
    if (gsLanguage == QLatin1String("0002"))
        proc_SetLangChn();
    else
        proc_SetLangKor();
}
