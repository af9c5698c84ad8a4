/*
 * Sends requests that carry made-up secrets, lets each exchange end in a different way, and
 * searches all logs for those secrets. init creates the request log folder before it connects,
 * because that is when request logging is switched on, and cleanup removes it again. Each test
 * also checks that the server received the unmasked value and that the expected log line is there
 * with "(hidden)" in place of the secret. A passing search thus cannot come from a request that
 * was not sent or not logged.
 */
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTest>

#include "foundation/CodePage.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "support/ChannelTestKit.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

using namespace channel_testing;

namespace {

// A PIN, a password, a resident number, an account and its holder.
const QStringList kSecrets{QStringLiteral("731946"), QStringLiteral("Pw0rd9x"), QStringLiteral("8507152345678"),
                           QStringLiteral("3333017654321"), QStringLiteral("홍예금주")};

// The order matters: the values index the endings labels, and the loop over the rows runs from
// Refused to CutReply. A new ending goes between those two, with its label at the same place.
enum Ending { Refused, NoReply, TimedOut, CutReply };

} // namespace

// Passwords, PINs, resident numbers and accounts never reach a log of the
// request layer, however the exchange ends.
class TestChannelSecrets : public QObject
{
    Q_OBJECT
    ServiceSetup *m_setup = nullptr;

    QString reqLogDir() const { return testing_support::programDir() + QStringLiteral("1T"); }

private slots:
    void init()
    {
        m_setup = new ServiceSetup;
        // The request logs are on when their folder is there as the connection is made.
        QDir(reqLogDir()).removeRecursively();
        QVERIFY(QDir().mkpath(reqLogDir()));
        QVERIFY(m_setup->connectShared());
        // Without this check the tests could run with request logging off and find no secrets
        // because nothing was written.
        QVERIFY(gbReqLog);
        clearDailyLog();
    }
    void cleanup()
    {
        delete m_setup;
        m_setup = nullptr;
        // A folder left behind would switch request logging on for the next connection made in
        // this program directory.
        QDir(reqLogDir()).removeRecursively();
    }

    // One row for each way every secret request and reply can end: a
    // code missing from the secret lists fails its rows.
    void secretsStayOutOfLogs_data()
    {
        // secretVal marks codes whose request value must be hidden, secretReply those whose reply
        // must be; LN02_02_V01 is both. The 21 codes with 4 endings each make 84 rows.
        QTest::addColumn<QString>("reqNum");
        QTest::addColumn<bool>("secretVal");
        QTest::addColumn<bool>("secretReply");
        QTest::addColumn<int>("ending");
        struct Code
        {
            const char *reqNum;
            bool val;
            bool reply;
        };
        const Code codes[] = {
            {"LN02_01_V01", true, false}, {"LN02_02_V01", true, true},  {"CS07_27_V01", true, false},
            {"CS07_18_V03", true, false}, {"CS07_19_V03", true, false}, {"CS06_52_V01", true, false},
            {"CS06_55_V01", true, false}, {"CS07_20_V01", true, false}, {"CS06_57_V01", true, false},
            {"CS04_03_V01", true, false}, {"CS01_21_V01", true, false}, {"CS07_24_V01", false, true},
            {"CS07_25_V01", false, true}, {"CS07_15_V01", false, true}, {"CS06_54_V01", false, true},
            {"CS07_16_V01", false, true}, {"CS06_56_V01", false, true}, {"CS07_03_V01", false, true},
            {"CS07_02_V01", false, true}, {"CS04_02_V01", false, true}, {"CS01_25_V02", false, true},
        };
        const char *endings[] = {"refused", "no reply", "timed out", "cut reply"};
        for (const Code &c : codes)
            for (int e = Refused; e <= CutReply; ++e)
                QTest::addRow("%s %s", c.reqNum, endings[e]) << QString::fromLatin1(c.reqNum) << c.val << c.reply << e;
    }
    void secretsStayOutOfLogs()
    {
        QFETCH(QString, reqNum);
        QFETCH(bool, secretVal);
        QFETCH(bool, secretReply);
        QFETCH(int, ending);
        // The side that is not secret carries "plain" or "open" instead. Those words must still
        // appear in the log, so masking everything would fail as well.
        const QString val = func_JoinVal(secretVal ? kSecrets : QStringList{QStringLiteral("plain")});
        // OUT_CODE is -1, so even the exchange that arrives whole ends in a refusal.
        const QString json = QString::fromUtf8(
            QJsonDocument(replyPage(QStringLiteral("-1"), QString(),
                                    columnObjectRows({secretReply ? kSecrets : QStringList{QStringLiteral("open")}})))
                .toJson(QJsonDocument::Compact));
        FakeReply fixture;
        fixture.frames = {FakeServiceServer::frame('1', json)};
        switch (ending) {
        case NoReply:
            fixture.fault = FakeReply::Fault::CloseMidFrame;
            break;
        case TimedOut:
            // The first page is in when the rest never comes.
            fixture.frames.prepend(FakeServiceServer::frame('2', json));
            fixture.fault = FakeReply::Fault::Stall;
            // Counted after the prepend: frame 0 arrives whole and the stall hits frame 1, the one
            // that would end the reply.
            fixture.faultFrame = 1;
            fixture.stallMs = -1;
            break;
        case CutReply:
            fixture.fault = FakeReply::Fault::ShortLength;
            // Counted in UTF-8 bytes, not characters: the holder's name has 4 characters but takes
            // 12 bytes, and a length taken from the QString would cut at another place.
            fixture.shortLength = quint32(5 + json.toUtf8().size() - 10);
            break;
        default:
            break;
        }
        m_setup->server.setReply(reqNum, fixture);

        // The timed-out rows wait out the read timeout: a short one for them.
        const int readTimeout = ending == TimedOut ? 100 : 300;
        TServerReply out;
        func_SendRecv(gTcpClient, reqNum, QStringLiteral("ADM1"), val, QString(), QString(), readTimeout, out);
        // The server still gets the request as it was.
        QCOMPARE(m_setup->server.requestFields(reqNum, QStringLiteral("VAL")), QStringList{val});
        // A refusal is still a readable reply. The other three endings must leave the reply
        // invalid.
        QCOMPARE(out.valid, ending == Refused);

        const QString logs = allLogs();
        for (const QString &secret : kSecrets)
            QVERIFY2(!logs.contains(secret), qPrintable(secret + QStringLiteral(" in:\n") + logs));
        const QString shownVal = secretVal ? QStringLiteral("(hidden)") : val;
        if (ending == Refused) {
            QFile entry(reqLogDir() + QLatin1Char('/') + reqNum + QStringLiteral(".log"));
            QVERIFY(entry.open(QIODevice::ReadOnly));
            // An entry is the code, the value and the reply, parted by blanks and closed by a line
            // break. The file is in code page 949, so it is decoded before the search.
            const QString line = reqNum + QLatin1Char(' ') + shownVal + QLatin1Char(' ')
                                 + (secretReply ? QStringLiteral("(hidden)") : json) + QStringLiteral("\r\n");
            QVERIFY2(cp949::decode(entry.readAll()).contains(line), qPrintable(logs));
        } else {
            const QString log = dailyLog();
            // The failed request is logged with its whole JSON, but a secret VAL is replaced
            // before it gets there. The fields around it stay readable.
            QVERIFY2(log.contains(reqNum + QStringLiteral(" Send Except 1 {\"LANGUAGE\":\"0001\",\"VAL\":\"") + shownVal
                                  + QStringLiteral("\",\"CALLTYPE\":\"ADM1\",\"REQNUM\":\"") + reqNum + QLatin1Char('"')),
                     qPrintable(log));
            // A cut frame is normally logged with its beginning, which for these codes would hold
            // the secrets, so the mask takes the place of the frame text.
            if (ending == CutReply && secretReply)
                QVERIFY2(log.contains(reqNum + QStringLiteral(" ERR[BAD REPLY] (hidden)\r\n")), qPrintable(log));
        }
    }

    // func_CallProc's own refusal line ("<code> <VAL>:<message>") writes the
    // VAL of a secret request as "(hidden)"; one row per secret request code.
    void refusalLineKeepsSecrets_data()
    {
        QTest::addColumn<QString>("reqNum");
        // These are the eleven codes whose val flag is set in the table of
        // secretsStayOutOfLogs_data. A new secret request belongs in both lists.
        for (const char *code : {"LN02_01_V01", "LN02_02_V01", "CS07_27_V01", "CS07_18_V03", "CS07_19_V03",
                                 "CS06_52_V01", "CS06_55_V01", "CS07_20_V01", "CS06_57_V01", "CS04_03_V01",
                                 "CS01_21_V01"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void refusalLineKeepsSecrets()
    {
        QFETCH(QString, reqNum);
        const QString val = func_JoinVal(kSecrets);
        // A whole and readable refusal is needed here, because func_CallProc writes this line for
        // a refused request and not for a missing reply.
        m_setup->server.setReply(reqNum, FakeServiceServer::pages({QString::fromUtf8(
                                             QJsonDocument(replyPage(QStringLiteral("-3"), QString(), {}))
                                                 .toJson(QJsonDocument::Compact))}));
        QString result;
        func_CallProc(gTcpClient, reqNum, QStringLiteral("ADM1"), QString(), QString(), val, 1, result);
        // Refused, and the server got the request as it was.
        QCOMPARE(result, QStringLiteral("-3") + gsSep + QStringLiteral("bad"));
        QCOMPARE(m_setup->server.requestFields(reqNum, QStringLiteral("VAL")), QStringList{val});

        const QString logs = allLogs();
        for (const QString &secret : kSecrets)
            QVERIFY2(!logs.contains(secret), qPrintable(secret + QStringLiteral(" in:\n") + logs));
        const QString log = dailyLog();
        // Just the value is masked; the server's message "bad" stays in the line.
        QVERIFY2(log.contains(reqNum + QStringLiteral(" (hidden):bad\r\n")), qPrintable(log));
    }
};

QORVORT_TEST(TestChannelSecrets)
#include "tst_channel_secrets.moc"
