#pragma once
// The staff screen's tests share one organisation: branch B01 with its master
// store S000001 and a second store, branch B02 without a master store.
#include <QJsonDocument>
#include <QList>
#include <QString>
#include <QStringList>
#include <tuple>

#include "foundation/ugnl.h"
#include "support/ChannelTestKit.h"

namespace people_testing {

inline const QString kMaster = QStringLiteral("S000001");

// Branch B01 with its master store S000001 and a second store; branch B02
// without a master store.
inline void resetBranches()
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
    gUserInfo.DVRY_MNG_YN = QStringLiteral("Y");
}

// A fresh environment, the branches above and a connected fake server;
// nullptr when the connection failed.
inline channel_testing::ServiceSetup *startSession()
{
    auto *setup = channel_testing::newConnectedService();
    if (setup)
        resetBranches();
    return setup;
}

// One reply page of column-object rows (C_0, C_1, ...).
inline QString columnPage(const QList<QStringList> &rows, const QString &code = QStringLiteral("1"))
{
    const QJsonObject o = channel_testing::replyPage(code, QString(), channel_testing::columnObjectRows(rows));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace people_testing
