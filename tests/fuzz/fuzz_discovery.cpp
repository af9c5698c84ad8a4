// The discovery answer ("host,port") as the service server's address: any
// body must leave a host text and a port a socket can take.
#include <cstdlib>

#include "FuzzKit.h"
#include "foundation/uTcpClient.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzkit::init(argc, argv);
    // Every endpoint answers with the input; nothing leaves the machine.
    qputenv("QORVORT_DISCOVERY", "127.0.0.1:1,127.0.0.1:2,127.0.0.1:3");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString body = QString::fromUtf8(fuzzkit::bytes(data, size));
    gDiscoveryGet = [&body](const QString &, int, QString &answer) {
        answer = body;
        return true;
    };
    gsSvrHost.clear();
    giSvrPort = 0;
    proc_GetConnectInfo(func_DiscoveryUrls().first(), 0);
    // A port outside what a socket can take would wrap when connecting.
    if (giSvrPort < 0 || giSvrPort > 65535)
        std::abort();
    return 0;
}
