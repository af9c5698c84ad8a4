#pragma once
// What the staff screen tests share: branch B01 with its master store.
#include <QJsonDocument>
#include <QList>
#include <QString>
#include <QStringList>

#include "support/ChannelTestKit.h"

namespace staff_testing {

inline const QString kMaster = QStringLiteral("S000001");

// Branch B01 with its master store S000001 and a second store; branch B02
// without a master store; the attendance states and the banks of the common
// codes; a user with the rider rights.
void resetBranches();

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

} // namespace staff_testing
