#pragma once
// Replies of the base-data requests for the load tests: pages built from
// field-text or column-object rows, a fake service server with the shared
// connection up, and the sample user.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTest>
#include <memory>

#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "main/MainLoads.h"
#include "support/ChannelTestKit.h"

namespace load_testing {

// A field-text row: the fields joined with the separator.
inline QJsonValue fields(const QStringList &f)
{
    return f.join(QStringLiteral("│"));
}

// A column-object row: C_0, C_1, ... in order.
inline QJsonValue cols(const QStringList &c)
{
    return channel_testing::columnObjectRow(c);
}

inline QString page(const QJsonArray &rows, const QString &code = QStringLiteral("1"),
                    const QString &msg = QString())
{
    QJsonObject o;
    o.insert(QStringLiteral("OUT_CODE"), code);
    o.insert(QStringLiteral("OUT_MSG"), msg);
    o.insert(QStringLiteral("OUT_ROW1"), rows);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

inline QString failedPage(const QString &code = QStringLiteral("-1"), const QString &msg = QStringLiteral("bad"))
{
    return page({}, code, msg);
}

// Every load test starts from empty lists, fresh combos and no tree hooks.
inline void resetLoads()
{
    proc_ClearGlobals();
    gsl_Out_DVRY.clear();
    proc_FreeCodeCombos();
    gStoreTreeHooks = TStoreTreeHooks();
}

// The fake server with the shared connection up and the sample user: kind
// "5" of head office H0001, branch B000001, managed type 0001.
class LoadServer
{
public:
    LoadServer()
    {
        resetLoads();
        channel_testing::setSampleIdentity();
        gUserInfo.USER_TYPE_CD = QStringLiteral("5");
        gUserInfo.HD = QStringLiteral("H0001");
        gUserInfo.BR = QStringLiteral("B000001");
        gUserInfo.ST = QString();
        gUserInfo.MNG_DVRY_TYPE_CD = QStringLiteral("0001");
        ok = setup.connectShared();
        channel_testing::clearDailyLog();
    }
    // Pages of one reply, in order (the last goes out as the last frame).
    void reply(const QString &reqNum, const QStringList &pages)
    {
        setup.server.setReply(reqNum, FakeServiceServer::pages(pages));
    }
    // A reply that never completes: the connection closes mid-frame.
    void noReply(const QString &reqNum)
    {
        FakeReply r;
        r.frames << FakeServiceServer::frame('1', page({}));
        r.fault = FakeReply::Fault::CloseMidFrame;
        setup.server.setReply(reqNum, r);
    }
    QJsonObject lastRequest() const
    {
        const QList<QJsonObject> all = setup.server.requests();
        return all.isEmpty() ? QJsonObject() : all.last();
    }

    channel_testing::ServiceSetup setup;
    bool ok = false;
};

// The server of one test: started by init(), stopped by cleanup().
class LoadServerSlot
{
public:
    bool start()
    {
        m_server = std::make_unique<LoadServer>();
        return m_server->ok;
    }
    void stop() { m_server.reset(); }
    LoadServer *operator->() const { return m_server.get(); }

private:
    std::unique_ptr<LoadServer> m_server;
};

} // namespace load_testing
