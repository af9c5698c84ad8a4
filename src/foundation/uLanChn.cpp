#include "foundation/uLanChn.h"

#include "foundation/uLanKor.h"
#include "foundation/uLanSet.h"

void proc_SetLangChn()
{
    // The second table is the Korean one except for the state words and entry 47.
    proc_SetLangKor();
    gLanText[5] = QStringLiteral("全部");
    gLanText[6] = QStringLiteral("正常");
    gLanText[7] = QStringLiteral("停止");
    gLanText[8] = QStringLiteral("退休");
    gLanText[9] = QStringLiteral("余額不足");
    gLanText[47] = QStringLiteral("배차가능한 배송원이 없습니다.");
}
