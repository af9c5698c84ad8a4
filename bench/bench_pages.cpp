// Paged replies: time and memory of reading them.
//
// Time: 10,000 order rows of 91 fields (8.3 MB in 5 frames) served by the
// fake service server on loopback, read through the channel, parsed and split
// into fields as the list loads do. In the same run and rounds, the same
// frames parsed once each with QJsonDocument::fromJson, held together as a
// reply's pages are, and split the same way (the least reading the reply can
// cost with the library the program uses), and a plain socket read of the
// bytes. Prints the medians and the ratios. The same reply is also read
// as a back-office list screen reads one: the list loader
// (func_LoadListPages), then the list walk (func_ReadListPages) splitting
// each page's rows.
//
// Memory: a paged reply of 180 MiB served from a second process (so that only
// the reader's memory counts), read, parsed and split; prints how far the
// reader's peak resident size rose above where it stood before.
//
// Targets: the channel and the list loader each at most 1.5 times the
// library, the peak at most twice the reply. Besides BENCH_TARGETS and BENCH_ROUNDS (BenchKit.h),
// BENCH_BIG_MIB=n makes the big reply n MiB (the short run of the ctest
// entry). Run it by hand from an optimised build.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <cstdio>
#include <thread>

#include "BenchKit.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "support/FakeServiceServer.h"

namespace {

using bench::median;

constexpr int kRows = 10000;
constexpr int kFields = 91;
constexpr int kPageRows = 2000;
constexpr int kRounds = 5;
constexpr int kBigMiB = 180;
const QString kReq = QStringLiteral("OR01_01_V01");

// Order rows (field text with one address field) in pages of kPageRows,
// until `rows` rows or, when bytes is above 0, until the frames come to at
// least that many bytes. The last frame is typed "1".
QList<FakeFrame> orderPages(int rows, qint64 bytes = 0)
{
    QList<FakeFrame> frames;
    qint64 total = 0;
    for (int first = 0; bytes > 0 ? total < bytes : first < rows; first += kPageRows) {
        QString json = QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\",\"OUT_ROW1\":[");
        for (int r = first; r < first + kPageRows; ++r) {
            json += r == first ? QStringLiteral("\"") : QStringLiteral(",\"");
            for (int f = 0; f < kFields; ++f)
                json += (f == 3 ? QStringLiteral("서울시 강남구 ") : QString()) + QString::number(r * 100 + f) + gsSep;
            json += QLatin1Char('"');
        }
        json += QStringLiteral("]}");
        frames << FakeServiceServer::frame('2', json);
        total += FakeServiceServer::frameBytes(frames.last()).size();
    }
    frames.last().type = '1';
    return frames;
}

qint64 replyBytes(const QList<FakeFrame> &frames)
{
    qint64 n = 0;
    for (const FakeFrame &f : frames)
        n += FakeServiceServer::frameBytes(f).size();
    return n;
}

// Rows and fields read from a reply.
struct Count
{
    qint64 rows = 0;
    qint64 fields = 0;
};

void countRows(const QJsonArray &rows, Count &count)
{
    for (const QJsonValue &row : rows) {
        count.fields += func_RowFields(row).size();
        ++count.rows;
    }
}

// The program's way: the paged sender, then each page's rows split. readMs
// (when given) gets the time of the sender alone.
Count readThroughChannel(int readTimeout, double *readMs = nullptr)
{
    Count count;
    QElapsedTimer t;
    t.start();
    const TReplyPages pages =
        func_SendRecvReplies(gTcpClient, kReq, QStringLiteral("ADM1"), gsSep, QString::number(kPageRows), readTimeout);
    if (readMs)
        *readMs = t.nsecsElapsed() / 1e6;
    for (const TServerReply &page : pages)
        countRows(page.rows(1), count);
    return count;
}

// A list screen's way: the back-office list loader, then the list walk.
Count readThroughListLoader()
{
    Count count;
    const TReplyPages pages = func_LoadListPages(kReq, gsSep);
    func_ReadListPages(kReq, pages, {}, [&count](const TServerReply &page) { countRows(page.rows(1), count); });
    return count;
}

// The library's way: one parse of each frame's JSON, the documents held
// together as a reply's pages are, then their rows split.
Count readWithLibrary(const QList<FakeFrame> &frames)
{
    Count count;
    QList<QJsonDocument> docs;
    for (const FakeFrame &f : frames)
        docs << QJsonDocument::fromJson(f.json);
    for (const QJsonDocument &d : docs)
        countRows(d.object().value(QStringLiteral("OUT_ROW1")).toArray(), count);
    return count;
}

// The second process: serves a reply of about `mib` MiB, prints its port,
// its size in bytes and its rows, and runs until its standard input closes.
int serve(QCoreApplication &app, int mib)
{
    FakeServiceServer server;
    const QList<FakeFrame> frames = orderPages(0, qint64(mib) * 1024 * 1024);
    server.setReply(kReq, frames);
    if (!server.start())
        return 1;
    std::printf("%d %lld %lld\n", int(server.port()), replyBytes(frames), qint64(frames.size()) * kPageRows);
    std::fflush(stdout);
    std::thread([] {
        char c;
        while (std::fread(&c, 1, 1, stdin) == 1) {
        }
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }).detach();
    return app.exec();
}

struct Peak
{
    qint64 replyBytes = 0;
    qint64 riseBytes = 0;
};

// Reads the big reply from a second process: the reader's peak resident
// size above its size before, from the kernel's high-water mark (reset
// first). False (with the reason on stderr) when the reading failed.
bool measurePeak(int mib, Peak &peak)
{
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve"), QString::number(mib)});
    QByteArray line;
    while (!line.contains('\n') && server.waitForReadyRead(300000))
        line += server.readAllStandardOutput();
    const QList<QByteArray> said = line.trimmed().split(' ');
    const int port = said.value(0).toInt();
    const qint64 rows = said.value(2).toLongLong();
    peak.replyBytes = said.value(1).toLongLong();
    if (port <= 0 || peak.replyBytes <= 0) {
        std::fprintf(stderr, "the serving process did not start\n");
        return false;
    }
    proc_CreateTcpClient(gTcpClient);
    if (!func_Connect(gTcpClient, QStringLiteral("127.0.0.1"), port, 10000)) {
        std::fprintf(stderr, "cannot connect to the serving process\n");
        return false;
    }
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            std::fprintf(stderr, "cannot reset the peak resident size: the rise counts from the start\n");
    }
    const qint64 before = bench::statusKiB("VmRSS:");
    const Count count = readThroughChannel(120000);
    const qint64 high = bench::statusKiB("VmHWM:");
    peak.riseBytes = (high - before) * 1024;
    proc_FreeTcpClient(gTcpClient);
    server.closeWriteChannel();
    if (!server.waitForFinished(10000))
        server.kill();
    if (count.rows != rows || count.fields != rows * (kFields + 1)) {
        std::fprintf(stderr, "big reply: read %lld of %lld rows, %lld fields\n", count.rows, rows, count.fields);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--serve") == 0)
        return serve(app, QByteArray(argv[2]).toInt());

    QTemporaryDir home;
    bench::useHome(home);
    gsLanguage = QStringLiteral("0001");
    gsDeviceCode = QStringLiteral("CA6");
    gsVersionText = QStringLiteral("1.1.67");
    gUserInfo.ID = QStringLiteral("bench");

    // The memory first, while nothing else has been read.
    bool ok = false;
    int bigMiB = qEnvironmentVariableIntValue("BENCH_BIG_MIB", &ok);
    if (!ok || bigMiB <= 0)
        bigMiB = kBigMiB;
    Peak peak;
    if (!measurePeak(bigMiB, peak))
        return 2;

    FakeServiceServer server;
    const QList<FakeFrame> frames = orderPages(kRows);
    const qint64 bytes = replyBytes(frames);
    server.setReply(kReq, frames);
    if (!bench::startConnectedService(server))
        return 2;

    const QByteArray request =
        func_RequestFrame(func_BuildEnvelope(kReq, QStringLiteral("ADM1"), gsSep, QString::number(kPageRows)));
    const int rounds = bench::rounds(kRounds);
    QList<double> raw, sender, channel, loader, library;
    for (int round = 0; round < rounds; ++round) {
        // A plain socket: the bytes alone, no framing, no decoding.
        QTcpSocket plain;
        plain.connectToHost(QStringLiteral("127.0.0.1"), server.port());
        plain.waitForConnected(5000);
        QElapsedTimer t;
        t.start();
        plain.write(request);
        plain.waitForBytesWritten(5000);
        qint64 got = 0;
        while (got < bytes && plain.waitForReadyRead(5000))
            got += plain.readAll().size();
        raw << t.nsecsElapsed() / 1e6;
        if (got != bytes) {
            std::fprintf(stderr, "plain read got %lld of %lld bytes\n", got, bytes);
            return 2;
        }

        t.restart();
        double readMs = 0;
        const Count read = readThroughChannel(60000, &readMs);
        channel << t.nsecsElapsed() / 1e6;
        sender << readMs;

        t.restart();
        const Count listed = readThroughListLoader();
        loader << t.nsecsElapsed() / 1e6;

        t.restart();
        const Count parsed = readWithLibrary(frames);
        library << t.nsecsElapsed() / 1e6;

        for (const Count &c : {read, listed, parsed}) {
            if (c.rows != kRows || c.fields != qint64(kRows) * (kFields + 1)) {
                std::fprintf(stderr, "read %lld rows, %lld fields\n", c.rows, c.fields);
                return 2;
            }
        }
    }
    proc_FreeTcpClient(gTcpClient);

    const double r = median(raw), c = median(channel), lo = median(loader), l = median(library);
    const double peakRatio = double(peak.riseBytes) / double(peak.replyBytes);
    std::printf("paged reply: %d rows x %d fields in %lld frames, %.1f MB (medians of %d)\n", kRows, kFields,
                qint64(frames.size()), bytes / 1e6, rounds);
    std::printf("plain socket read                   %8.1f ms\n", r);
    std::printf("fromJson and split (library)        %8.1f ms  %5.2f x plain read\n", l, l / r);
    std::printf("channel: read, parse and split      %8.1f ms  %5.2f x plain read, %5.2f x library\n", c, c / r,
                c / l);
    std::printf("  of which the sender (read, parse) %8.1f ms\n", median(sender));
    std::printf("list loader: read, parse and split  %8.1f ms  %5.2f x plain read, %5.2f x library\n", lo, lo / r,
                lo / l);
    std::printf("big reply %.1f MB: peak resident rise %.1f MB, %.2f x the reply\n", peak.replyBytes / 1e6,
                peak.riseBytes / 1e6, peakRatio);
    bench::Targets targets;
    targets.atMost("library-ratio", c / l, 1.5);
    targets.atMost("loader-ratio", lo / l, 1.5);
    targets.atMost("peak-ratio", peakRatio, 2.0);
    return targets.finish();
}
