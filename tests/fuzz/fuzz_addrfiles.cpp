// The address files of the DOC folder: the skeleton file addr1.dat and the
// province files (the input split in two; the second part is every province
// file) build the address tree without reading past a line.
#include <QFile>
#include <cstdlib>

#include "FuzzKit.h"
#include "main/MainAddr.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzkit::init(argc, argv);
    return 0;
}

namespace {
void writeDoc(const QString &name, const QByteArray &bytes)
{
    QFile f(gsAppDir + QStringLiteral("DOC/") + name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(bytes);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray skeleton, province;
    fuzzkit::split(fuzzkit::bytes(data, size), skeleton, province);
    proc_ClearGlobals();
    for (QString &flag : gAreaYN)
        flag = QStringLiteral("Y");
    writeDoc(QStringLiteral("addr1.dat"), skeleton);
    for (int flag = 1; flag <= int(gAreaYN.size()); ++flag)
        writeDoc(QStringLiteral("ADDR_%1.dat").arg(flag, 2, 10, QLatin1Char('0')), province);
    proc_Load_AddrFiles();
    if (gAddr1.size() != gslAddr1.size())
        std::abort();
    return 0;
}
