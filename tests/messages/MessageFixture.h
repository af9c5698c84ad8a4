#pragma once
// The main window of a logged-in user with its inbox, connected to a fake
// service server, and the message rows and reply pages the tests send.
#include <QFile>
#include <QJsonDocument>
#include <QMap>
#include <memory>

#include "foundation/IniFile.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "main/MSGLISTU.h"
#include "main/MainLogin.h"
#include "main/MainMessages.h"
#include "main/MainU.h"
#include "support/ChannelTestKit.h"
#include "support/FakeAlertWindows.h"
#include "support/ProgramForms.h"
#include "support/TestEnv.h"
#include "widgets/GridView.h"

namespace message_testing {

inline const QString kPoll = QStringLiteral("MG00_01_V01");

// A message row of 31 fields: an unconfirmed system note without buttons,
// with the given fields (by column) put in.
inline QStringList messageRow(const QString &no, const QMap<int, QString> &fields = {})
{
    QStringList f(kMessageFieldCount);
    f[0] = no;
    f[1] = QStringLiteral("20240301093015");
    f[2] = QStringLiteral("1");
    f[3] = QStringLiteral("2");
    f[4] = QStringLiteral("1001");
    f[5] = QStringLiteral("제목 ") + no;
    f[6] = QStringLiteral("내용 ") + no;
    f[13] = QStringLiteral("0");
    f[18] = QStringLiteral("9");
    f[19] = QStringLiteral("SYS0001");
    f[20] = QStringLiteral("system");
    f[22] = QStringLiteral("C");
    f[24] = QStringLiteral("20240301093015");
    f[25] = QStringLiteral("N");
    for (auto it = fields.begin(); it != fields.end(); ++it)
        f[it.key()] = it.value();
    return f;
}

inline QString pageText(const QJsonObject &page)
{
    return QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Compact));
}

// One reply page of field-text rows.
inline QString page(const QList<QStringList> &rows, const QString &val = QStringLiteral("S1"),
                    const QString &code = QStringLiteral("1"), const QList<QStringList> &rows2 = {})
{
    return pageText(channel_testing::replyPage(code, val, channel_testing::fieldTextRows(rows),
                                               channel_testing::fieldTextRows(rows2)));
}

// A session: fresh environment, fake server connected, the main window of
// user "abc" with its inbox and a recording alert manager.
class Session
{
public:
    bool start()
    {
        proc_ClearGlobals();
        m_setup.reset(channel_testing::newConnectedService());
        if (!m_setup)
            return false;
        proc_ProgramEntry();
        FRM_MAIN->proc_CreateMessageWindows();
        m_savedAlerts = FRM_MAIN->DAW_MNG;
        FRM_MAIN->DAW_MNG = &alerts;
        gUserInfo.USER_TYPE_CD = QStringLiteral("5000");
        gUserInfo.HD = QStringLiteral("H0001");
        gUserInfo.BR = QStringLiteral("B000001");
        gUserInfo.ST = QStringLiteral("S000001");
        gUserInfo.ID = QStringLiteral("abc");
        gUserInfo.MC = QStringLiteral("M1");
        gUserSet.MuteSound = QStringLiteral("0");
        gsServerTime = QStringLiteral("20240301090000");
        gsMsgFile = gsCidDir + gsServerTime + QStringLiteral("_abc.Dat");
        server().clearRequests();
        channel_testing::clearDailyLog();
        return true;
    }
    ~Session()
    {
        if (FRM_MAIN)
            FRM_MAIN->DAW_MNG = m_savedAlerts;
        testing_support::deleteForms();
    }

    FakeServiceServer &server() { return m_setup->server; }
    void replyPoll(const QStringList &pages) { server().setReply(kPoll, FakeServiceServer::pages(pages)); }
    // The records of a grid as their message numbers (item 1), in record order.
    static QStringList numbers(GridView *grid)
    {
        QStringList n;
        for (int r = 0; r < grid->recordCount(); ++r)
            n << grid->gridModel()->value(r, func_MessageColumn(1)).toString();
        return n;
    }
    QStringList inbox() const { return numbers(FRM_MSGLIST->CTV_MESSAGE); }

    FakeAlertWindows alerts;

private:
    std::unique_ptr<channel_testing::ServiceSetup> m_setup;
    AlertWindowManager *m_savedAlerts = nullptr;
};

} // namespace message_testing
