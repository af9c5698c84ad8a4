/*
 * Rebuilds the global organisation, store, code and user data that the staff screen works with.
 * Each list is emptied before it is filled, so repeated calls end in the same state. startSession
 * calls it once the connection stands.
 */
#include "StaffFixture.h"

#include "foundation/ugnl.h"

namespace staff_testing {

// Branch B01 with its master store S000001 and a second store; branch B02
// without a master store.
void resetBranches()
{
    gHdList.clear();
    THD_LIST hd;
    hd.HD_CODE = QStringLiteral("H01");
    hd.DATA_STATUS = QStringLiteral("1");
    for (const auto &[code, name] : {std::pair{"B01", "일지사"}, std::pair{"B02", "이지사"}}) {
        TBR_LIST br;
        br.HD_CODE = QStringLiteral("H01");
        br.BR_CODE = QString::fromLatin1(code);
        br.BR_Name = QString::fromUtf8(name);
        br.DATA_STATUS = QStringLiteral("1");
        hd.BR_LIST.append(br);
        hd.SL_BRLIST.append(QString::fromLatin1(code));
    }
    gHdList.append(hd);
    gslHdCode = QStringList{QStringLiteral("H01")};
    gslDvryBrCode = QStringList{QStringLiteral("B01"), QStringLiteral("B02")};
    gStList.clear();
    gslStCode.clear();
    // Taking the first store of B01 would give S000002; only the Y marks the master.
    const QList<std::tuple<QString, QString, QString>> stores = {
        {"S000002", "B01", "N"}, {kMaster, "B01", "Y"}, {"S000003", "B02", "N"}};
    for (const auto &[code, branch, master] : stores) {
        TST_LIST st;
        st.ST_CODE = code;
        st.BR_CODE = branch;
        st.HD_CODE = QStringLiteral("H01");
        st.BR_MASTER_YN = master;
        gStList.append(st);
        gslStCode.append(code);
    }
    gComCodeList.clear();
    TCOM_CODE_LIST wa;
    wa.SY_CODE = QStringLiteral("WA");
    wa.DT_CODE = QStringLiteral("1");
    wa.DT_NAME = QStringLiteral("출근");
    gComCodeList.append(wa);
    // person() in the attendance tests uses bank 004, and this entry turns it into 국민은행 in the
    // account text.
    TCOM_CODE_LIST bank;
    bank.SY_CODE = QStringLiteral("BT");
    bank.DT_CODE = QStringLiteral("004");
    bank.DT_NAME = QStringLiteral("국민은행");
    gComCodeList.append(bank);
    gUserInfo.DVRY_MNG_YN = QStringLiteral("Y");
}

} // namespace staff_testing
