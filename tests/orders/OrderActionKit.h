#pragma once
// What the tests of the order menu, the rider picker and the confirm popup
// share: a one-frame reply, a reply that never arrives whole, and the user.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "foundation/ugnl.h"
#include "support/ChannelTestKit.h"
#include "support/FakeServiceServer.h"

namespace order_action_testing {

// OUT_CODE and OUT_MSG (given even when empty) and the row sets.
inline FakeReply answer(const QString &code, const QString &msg, const QJsonArray &row1 = {},
                        const QJsonArray &row2 = {}, const QJsonArray &row3 = {})
{
    QJsonObject o = channel_testing::replyPage(code, QString(), row1, row2, row3);
    o.insert(QStringLiteral("OUT_MSG"), msg);
    FakeReply r;
    r.frames = FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact))});
    return r;
}
inline FakeReply done(const QString &msg = QString())
{
    return answer(QStringLiteral("1"), msg);
}
// The connection closes in the middle of the reply: the sender gets nothing.
inline FakeReply broken()
{
    FakeReply r = done();
    r.fault = FakeReply::Fault::CloseMidFrame;
    return r;
}

inline void setUser(const QString &kind)
{
    gUserInfo.ID = QStringLiteral("sample");
    gUserInfo.USER_TYPE_CD = kind;
    gUserInfo.HD = QStringLiteral("H0001");
    gUserInfo.BR = QStringLiteral("B000001");
    gUserInfo.ST = QStringLiteral("S0001");
    gUserInfo.MULTI_TYPE = QStringLiteral("2");
    gUserInfo.USER_CODE = QStringLiteral("U000001");
    gUserInfo.MC = QStringLiteral("M1");
    gUserInfo.GRP_NAME = QStringLiteral("강남총판");
}

} // namespace order_action_testing
