#pragma once
// What the benchmark programs share: the median of a run's rounds, the
// temporary home of a run and the fake service server that the shared
// connection is connected to.
#include <QDir>
#include <QList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "foundation/RunConfig.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "support/FakeServiceServer.h"

namespace bench {

inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// The program folder and the log folder of a run inside the given home.
inline void useHome(const QTemporaryDir &home)
{
    RunConfig::setProgramDirForTest(home.path());
    gsLogDir = home.path() + QStringLiteral("/LOG/");
    QDir().mkpath(gsLogDir);
}

// Starts the server on 127.0.0.1 and connects gTcpClient to it; false (with
// the reason on stderr) when either fails.
inline bool startConnectedService(FakeServiceServer &server)
{
    if (!server.start()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return false;
    }
    proc_CreateTcpClient(gTcpClient);
    if (!func_Connect(gTcpClient, QStringLiteral("127.0.0.1"), server.port(), 10000)) {
        std::fprintf(stderr, "cannot connect to the fake server\n");
        return false;
    }
    return true;
}

} // namespace bench
