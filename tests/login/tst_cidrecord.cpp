// Records of the caller-ID server: golden bytes of both requests and the
// split of a reply.
#include <QTest>

#include "foundation/CodePage.h"
#include "foundation/ugnl.h"
#include "login/uCidRecord.h"
#include "support/TestMain.h"

class TestCidRecord : public QObject
{
    Q_OBJECT
private slots:
    void requests_data()
    {
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("req101");
        QTest::addColumn<QString>("req102");
        const QString s14(14, QLatin1Char(' '));
        // The blank fields from the time to the end: 52 bytes, which with the 41 before them make
        // 93.
        const QString tail101 = QString(8 + 4 + 20 + 20, QLatin1Char(' '));
        QTest::newRow("spaces removed") << "12 34" << ("1010000" + s14 + "123400" + s14 + tail101)
                                        << ("1020000" + s14 + "123400" + s14 + QString(8, ' '));
        QTest::newRow("two characters") << "ab" << ("1010000" + s14 + "ab  00" + s14 + tail101)
                                        << ("1020000" + s14 + "ab  00" + s14 + QString(8, ' '));
        // With a comma, request 101 puts 9999 in the line field and lets the station text run on
        // through station, result and telephone, 4 + 2 + 14 = 20 bytes, cut or padded to fit.
        // Request 102 keeps its usual form and takes the first four bytes, so "12,45" becomes
        // "12,4" and "00".
        QTest::newRow("comma, long") << "1234,5678901234567890123"
                                     << ("1019999" + s14 + "1234,567890123456789" + tail101)
                                     << ("1020000" + s14 + "123400" + s14 + QString(8, ' '));
        QTest::newRow("comma, short") << "12,4" << ("1019999" + s14 + "12,4  " + s14 + tail101)
                                      << ("1020000" + s14 + "12,400" + s14 + QString(8, ' '));
        QTest::newRow("comma, five") << "12,45" << ("1019999" + s14 + "12,45 " + s14 + tail101)
                                     << ("1020000" + s14 + "12,400" + s14 + QString(8, ' '));
        // A two-byte syllable counts two bytes and is never cut in half.
        QTest::newRow("hangul") << "가나다" << ("1010000" + s14 + "가나00" + s14 + tail101)
                                << ("1020000" + s14 + "가나00" + s14 + QString(8, ' '));
    }
    void requests()
    {
        QFETCH(QString, station);
        QFETCH(QString, req101);
        QFETCH(QString, req102);
        const QString r101 = func_CidMakeReq101(station);
        const QString r102 = func_CidMakeReq102(station);
        QCOMPARE(r101, req101);
        QCOMPARE(r102, req102);
        // Lengths are counted in CP949 bytes: the Hangul request has 91 characters but 93 bytes.
        QCOMPARE(cp949::encode(r101).size(), 93);
        QCOMPARE(cp949::encode(r102).size(), 49);
    }

    // Reading such a request back splits the long text by position: "1234", then ",5", then the
    // remaining 14 digits.
    void commaStationFields()
    {
        HEADER h;
        QVERIFY(func_CidParseRecord(cp949::encode(func_CidMakeReq101("1234,5678901234567890123")), h));
        QCOMPARE(h.sLine.str(), QStringLiteral("9999"));
        QCOMPARE(h.sStation.str(), QStringLiteral("1234"));
        QCOMPARE(h.sResult.str(), QStringLiteral(",5"));
        QCOMPARE(h.sTelNum.str(), QStringLiteral("67890123456789"));
    }

    void parseReply_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QStringList>("fields");
        const QByteArray full = "117" "1   " "0212345678    " "ST01" "00" "01098765432   " "12:34:56"
                                "SEOU" "GANGNAM             " "06236               ";
        QTest::newRow("93 bytes") << full
                                  << QStringList{"117", "1", "0212345678", "ST01", "00", "01098765432", "12:34:56",
                                                 "SEOU", "GANGNAM", "06236"};
        // The telephone field starts at byte 27, so 30 bytes leave three of it, "010", and the
        // fields behind it come back empty.
        QTest::newRow("30 bytes") << full.left(30)
                                  << QStringList{"117", "1", "0212345678", "ST01", "00", "010", "", "", "", ""};
    }
    void parseReply()
    {
        QFETCH(QByteArray, record);
        QFETCH(QStringList, fields);
        HEADER h;
        // A leftover value: the short record must clear the field, not leave it as it was.
        h.sPostStr = QStringLiteral("old");
        QVERIFY(func_CidParseRecord(record, h));
        const QStringList got{h.sType, h.sLine, h.sMainLn, h.sStation, h.sResult,
                              h.sTelNum, h.sSndTime, h.sCityStr, h.sWardStr, h.sPostStr};
        QCOMPARE(got, fields);
    }

    // Two upper-case digits of the low byte only: 256 is 0x100 and gives "00".
    void byteHex_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("hex");
        QTest::newRow("10") << 10 << "0A";
        QTest::newRow("255") << 255 << "FF";
        QTest::newRow("256") << 256 << "00";
        QTest::newRow("0") << 0 << "00";
    }
    void byteHex()
    {
        QFETCH(int, value);
        QFETCH(QString, hex);
        QCOMPARE(func_ByteHex(quint16(value)), hex);
    }

    // The text is trimmed before it is padded, so " ab " becomes "ab00"; text longer than the
    // width is not cut.
    void rpadW()
    {
        QCOMPARE(func_RPadW(QStringLiteral(" ab "), 4, QLatin1Char('0')), QStringLiteral("ab00"));
        QCOMPARE(func_RPadW(QStringLiteral("abcdef"), 4, QLatin1Char(' ')), QStringLiteral("abcdef"));
    }
};

QORVORT_TEST(TestCidRecord)
#include "tst_cidrecord.moc"
