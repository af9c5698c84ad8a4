#pragma once
// The main window of a logged-in user with its inbox, connected to a fake
// service server, and the message rows and reply pages the tests send.
#include <QFile>
#include <QJsonDocument>
#include <QMap>
#include <memory>
#include <optional>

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

inline const QString kReply = QStringLiteral("MG00_02_V01");

// A message with buttons, polled live (a later poll).
inline QStringList buttonMessage(const QString &no, const QMap<int, QString> &fields)
{
    QMap<int, QString> f = {{4, "1008"}, {7, "1"}, {8, "확인"}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        f[it.key()] = it.value();
    return messageRow(no, f);
}

// The inbox of the fault as offices saw it: an order link, a notice link and
// a plain confirmation, in the order they came.
inline QList<QStringList> threeWaitingMessages()
{
    return {buttonMessage("M1", {{7, "2"}, {8, "주문보기"}, {13, "1"}, {14, "240301000123"}, {15, "3001"}}),
            buttonMessage("M2", {{4, "4001"}, {7, "2"}, {8, "공지보기"}, {13, "2"}, {14, "900001"}}),
            buttonMessage("M3", {{7, "1"}, {8, "확인"}})};
}

// A rider's question the program answers by itself the moment it comes.
inline QStringList riderQuestion(const QString &no)
{
    return buttonMessage(no, {{4, "3001"}, {7, "4"}, {8, "답변"}, {18, "W"}, {19, "W00001"}});
}

// The same message again, confirmed elsewhere.
inline QStringList confirmedElsewhere(const QString &no)
{
    return buttonMessage(no, {{24, "20240301103015"}, {25, "Y"}});
}

// A reply read for its outcome only (an answer, a sent message).
inline QString outcomePage(const QString &code, const QString &msg = QString())
{
    QJsonObject o;
    o.insert(QStringLiteral("OUT_CODE"), code);
    o.insert(QStringLiteral("OUT_MSG"), msg);
    return pageText(o);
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
    // Where the user clicks the inbox row of a message (its title), in the
    // grid's viewport; nullopt when the message has no row.
    static std::optional<QPoint> inboxRowPoint(const QString &no)
    {
        GridView *grid = FRM_MSGLIST->CTV_MESSAGE;
        const int record = int(numbers(grid).indexOf(no));
        if (record < 0)
            return std::nullopt;
        const QModelIndex cell =
            grid->model()->index(grid->recordRow(record), grid->columnIndex(func_MessageColumn(6)));
        return grid->visualRect(cell).center();
    }

    FakeAlertWindows alerts;

private:
    std::unique_ptr<channel_testing::ServiceSetup> m_setup;
    AlertWindowManager *m_savedAlerts = nullptr;
};

} // namespace message_testing
