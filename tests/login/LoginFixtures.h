#pragma once
// Replies of the login requests and a ready service for the login tests.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <memory>

#include "foundation/IniFile.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "main/MainLogin.h"
#include "support/ChannelTestKit.h"
#include "support/TestEnv.h"

namespace login_testing {

// The globals a login against the sample server starts from: the sample
// identity, this PC's machine code, a settings file in the program folder and
// the shared connection; giMainTag 99 until a login has run.
inline void prepareSampleLogin()
{
    gUserInfo = TUSER_INFO();
    channel_testing::setSampleIdentity();
    gUserInfo.MC = QStringLiteral("[A]5A5A5A5A");
    gsExeStamp = QStringLiteral("202401010000");
    gIni = new IniFile(testing_support::programDir() + QStringLiteral("QORVORT_env.ini"));
    gConnectServer = proc_ConnectSharedServer;
    giMainTag = 99;
}

// What prepareSampleLogin and the login left: the connection and the settings file.
inline void releaseSampleLogin()
{
    proc_FreeTcpClient(gTcpClient);
    gbConnected = false;
    delete gIni;
    gIni = nullptr;
}

// A row C_0 .. C_(n-1) from the given values (missing ones empty).
inline QJsonObject row(QStringList values, int columns)
{
    values.resize(columns);
    return channel_testing::columnObjectRow(values);
}

inline QString reply(const QString &code, const QString &msg, const QList<QJsonObject> &rows = {})
{
    QJsonArray a;
    for (const auto &r : rows)
        a.append(r);
    QJsonObject o{{QStringLiteral("OUT_CODE"), code}, {QStringLiteral("OUT_MSG"), msg},
                  {QStringLiteral("OUT_VAL"), QString()}, {QStringLiteral("OUT_ROW1"), a}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// The user row of a login reply: kind from type, 19 columns.
inline QStringList userValues(const QString &type)
{
    return {QStringLiteral("1001"), QStringLiteral("홍길동"), type, QStringLiteral("H0001"),
            QStringLiteral("B000001"), QStringLiteral("S000001"), QStringLiteral("77"), QStringLiteral("그룹"),
            QStringLiteral("50000"), QStringLiteral("01099998888"), QStringLiteral("20190730233015"),
            QStringLiteral("088"), QStringLiteral(" 123-456 "), QStringLiteral("Y"), QStringLiteral("1001"),
            QStringLiteral("Y"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("1")};
}

// A fake service reached through discovery, the settings file in the temp
// folder and the identity of the sample user.
struct LoginService
{
    LoginService()
    {
        gIni = new IniFile(testing_support::programDir() + QStringLiteral("QORVORT_env.ini"));
        gUserInfo.ID = QStringLiteral("abc");
        gUserInfo.PW = QStringLiteral("pw1");
        gUserInfo.MC = QStringLiteral("[A]1234ABCD");
        gUserInfo.GUBUN = QStringLiteral("R");
        gUserInfo.GUBUN_MODE = QStringLiteral("R");
        gsExeStamp = QStringLiteral("201907301200");
        giMainTag = 99;
        // The shared connection is not what these tests look at.
        gConnectServer = [] {};
    }
    ~LoginService()
    {
        delete gIni;
        gIni = nullptr;
        gConnectServer = [] {};
    }
    void setReply(const QString &reqNum, const QString &json)
    {
        kit.server.setReply(reqNum, {FakeServiceServer::frame('1', json)});
    }
    QStringList vals(const QString &reqNum) const { return fields(reqNum, QStringLiteral("VAL")); }
    // One envelope field of every request sent with this code.
    QStringList fields(const QString &reqNum, const QString &field) const
    {
        return kit.server.requestFields(reqNum, field);
    }
    channel_testing::ServiceSetup kit;
};

} // namespace login_testing
