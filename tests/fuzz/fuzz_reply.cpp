// The service server's reply as the readers take it: unescaping, parsing,
// the members every caller reads, the three row sets in both row forms, and
// the list loaders' page walk (the input split into two pages).
#include <QJsonArray>
#include <QJsonValue>

#include "FuzzKit.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl2.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzkit::init(argc, argv);
    return 0;
}

namespace {
void readAll(const TServerReply &reply)
{
    (void)reply.outCode();
    (void)reply.outMsg();
    (void)reply.outVal();
    (void)reply.isSuccess();
    for (const QString &key : reply.json.keys())
        (void)reply.text(key);
    for (int set = 1; set <= 3; ++set) {
        for (const QJsonValue &row : reply.rows(set)) {
            const int n = func_RowColCount(row);
            for (int c = 0; c <= n; ++c)
                (void)func_RowCol(row, c);
            (void)func_RowColByName(row, QStringLiteral("C_0"));
            (void)func_RowFields(row);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzzkit::bytes(data, size);
    readAll(func_ParseReply(func_UnescapeReplyJson(input)));

    QByteArray first, second;
    fuzzkit::split(input, first, second);
    const TReplyPages pages{func_ParseReply(first), func_ParseReply(second)};
    func_ReadListPages(QStringLiteral("FZ01_01_V01"), pages, [] {}, readAll);
    return 0;
}
