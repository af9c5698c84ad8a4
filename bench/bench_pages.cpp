// Paged reply throughput: 10,000 order rows of 91 fields served by the fake
// service server on loopback, read with func_SendRecvPages and split into
// fields, against a plain socket reading the same bytes in the same run.
// Prints the times and the ratio. Not a test: run it by hand.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchKit.h"
#include "foundation/RunConfig.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "support/FakeServiceServer.h"

namespace {

constexpr int kRows = 10000;
constexpr int kFields = 91;
constexpr int kPageRows = 2000;
constexpr int kRounds = 5;

QList<FakeFrame> orderPages()
{
    QList<FakeFrame> frames;
    for (int first = 0; first < kRows; first += kPageRows) {
        QString json = QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\",\"OUT_ROW1\":[");
        for (int r = first; r < first + kPageRows; ++r) {
            json += r == first ? QStringLiteral("\"") : QStringLiteral(",\"");
            for (int f = 0; f < kFields; ++f)
                json += (f == 3 ? QStringLiteral("서울시 강남구 ") : QString()) + QString::number(r * 100 + f) + gsSep;
            json += QLatin1Char('"');
        }
        json += QStringLiteral("]}");
        frames << FakeServiceServer::frame(first + kPageRows >= kRows ? '1' : '2', json);
    }
    return frames;
}

using bench::median;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    bench::useHome(home);
    gsLanguage = QStringLiteral("0001");
    gsDeviceCode = QStringLiteral("CA6");
    gsVersionText = QStringLiteral("1.1.67");
    gUserInfo.ID = QStringLiteral("bench");

    FakeServiceServer server;
    const QList<FakeFrame> frames = orderPages();
    qint64 replyBytes = 0;
    for (const FakeFrame &f : frames)
        replyBytes += FakeServiceServer::frameBytes(f).size();
    server.setReply(QStringLiteral("OR01_01_V01"), frames);
    if (!bench::startConnectedService(server))
        return 1;

    const QByteArray request = func_RequestFrame(func_BuildEnvelope(
        QStringLiteral("OR01_01_V01"), QStringLiteral("ADM1"), gsSep, QString::number(kPageRows)));
    QList<double> raw, channel, split;
    for (int round = 0; round < kRounds; ++round) {
        // A plain socket: the bytes alone, no framing, no decoding.
        QTcpSocket plain;
        plain.connectToHost(QStringLiteral("127.0.0.1"), server.port());
        plain.waitForConnected(5000);
        QElapsedTimer t;
        t.start();
        plain.write(request);
        plain.waitForBytesWritten(5000);
        qint64 got = 0;
        while (got < replyBytes && plain.waitForReadyRead(5000))
            got += plain.readAll().size();
        raw << t.nsecsElapsed() / 1e6;
        if (got != replyBytes) {
            std::fprintf(stderr, "plain read got %lld of %lld bytes\n", got, replyBytes);
            return 1;
        }

        t.restart();
        const QStringList pages = func_SendRecvPages(gTcpClient, QStringLiteral("OR01_01_V01"),
                                                     QStringLiteral("ADM1"), gsSep, QString::number(kPageRows), 60000);
        channel << t.nsecsElapsed() / 1e6;
        int rows = 0, fields = 0;
        for (const QString &page : pages) {
            const QJsonArray set = func_ParseReply(page).rows(1);
            for (const QJsonValue &row : set) {
                fields += int(func_RowFields(row).size());
                ++rows;
            }
        }
        split << t.nsecsElapsed() / 1e6;
        if (rows != kRows || fields != kRows * (kFields + 1)) {
            std::fprintf(stderr, "read %d rows, %d fields\n", rows, fields);
            return 1;
        }
    }
    proc_FreeTcpClient(gTcpClient);

    const double r = median(raw), c = median(channel), s = median(split);
    std::printf("paged reply: %d rows x %d fields in %lld frames, %.1f MB\n", kRows, kFields,
                qint64(frames.size()), replyBytes / 1e6);
    std::printf("plain socket read        %8.1f ms (median of %d)\n", r, kRounds);
    std::printf("func_SendRecvPages       %8.1f ms  ratio %.2f\n", c, c / r);
    std::printf("  + parse and split rows %8.1f ms  ratio %.2f\n", s, s / r);
    return 0;
}
