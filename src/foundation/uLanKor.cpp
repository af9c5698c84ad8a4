/*
 * Loads the Korean strings into the shared gLanText array, both as the default choice of
 * proc_SetLanguage and as the base that proc_SetLangChn partly overwrites, so most edits here
 * change both languages.
 */
#include "foundation/uLanKor.h"

#include "foundation/uLanSet.h"

// Every slot is assigned anew, so calling this after the second table leaves none of its words
// behind.
void proc_SetLangKor()
{
    gLanText[0] = QStringLiteral("실패했습니다.");
    gLanText[1] = QStringLiteral("저장했습니다.");
    gLanText[2] = QStringLiteral("송금했습니다.");
    gLanText[3] = QStringLiteral("배차되었습니다.");
    gLanText[4] = QStringLiteral("성공했습니다.");
    gLanText[5] = QStringLiteral("전체");
    gLanText[6] = QStringLiteral("정상");
    gLanText[7] = QStringLiteral("정지");
    gLanText[8] = QStringLiteral("퇴직");
    gLanText[9] = QStringLiteral("캐쉬부족");
    // Entries 10 to 16 are the weekdays from Sunday, so Wednesday, three days on, is entry 13.
    gLanText[10] = QStringLiteral("일");
    gLanText[11] = QStringLiteral("월");
    gLanText[12] = QStringLiteral("화");
    gLanText[13] = QStringLiteral("수");
    gLanText[14] = QStringLiteral("목");
    gLanText[15] = QStringLiteral("금");
    gLanText[16] = QStringLiteral("토");
    // The same seven letters joined in the same order: the character at position 3 equals entry
    // 13.
    gLanText[17] = QStringLiteral("일월화수목금토");
    gLanText[18] = QStringLiteral("총판명");
    gLanText[19] = QStringLiteral("총판코드");
    gLanText[20] = QStringLiteral("제휴본사명");
    gLanText[21] = QStringLiteral("제휴본사코드");
    gLanText[22] = QStringLiteral("제휴본사");
    gLanText[23] = QStringLiteral("총판");
    gLanText[24] = QStringLiteral("메인");
    gLanText[25] = QStringLiteral("종속");
    gLanText[26] = QStringLiteral("일반");
    gLanText[27] = QStringLiteral("배차후");
    gLanText[28] = QStringLiteral("조리");
    gLanText[29] = QStringLiteral("배차배송원");
    gLanText[30] = QStringLiteral("무제한");
    gLanText[31] = QStringLiteral("캐쉬내역");
    gLanText[32] = QStringLiteral("동기화");
    gLanText[33] = QStringLiteral("확인");
    gLanText[34] = QStringLiteral("예");
    gLanText[35] = QStringLiteral("아니오");
    gLanText[36] = QStringLiteral("그룹");
    gLanText[37] = QStringLiteral("추가");
    gLanText[38] = QStringLiteral("수정");
    gLanText[39] = QStringLiteral("삭제");
    gLanText[40] = QStringLiteral("삭제취소");
    gLanText[41] = QStringLiteral("순번");
    gLanText[42] = QStringLiteral("처리되었습니다");
    gLanText[43] = QStringLiteral("인터넷 연결이 원활하지 정보 요청에 실패했습니다.");
    gLanText[44] = QStringLiteral("로그인에 실패했습니다.");
    gLanText[45] = QStringLiteral("상태가 변경되었습니다.");
    gLanText[46] = QStringLiteral("상태를 변경하시겠습니까?");
    // The second table has its own sentence here, so a change must be made there too.
    gLanText[47] = QStringLiteral("배송가능한 배차원이 없습니다.");
    gLanText[48] = QStringLiteral("데이터가 없습니다.");
    // Index 49 is the last slot; another text needs a larger kLanTextCount first.
    gLanText[49] = QStringLiteral("선택된 그룹이 없습니다.");
}
