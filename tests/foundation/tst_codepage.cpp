/*
 * Pins down the code page functions and the byte-limited string type used with them: what a text
 * costs in bytes, where a cut may fall, and that encoding loses nothing. Qt Test runs a slot
 * ending in _data first and then its namesake once for each row, so column names and types must
 * match the QFETCH lines.
 */
#include <QTest>

#include "foundation/CodePage.h"
#include "support/TestMain.h"

class TestCodePage : public QObject
{
    Q_OBJECT
private slots:
    void roundTripHangul()
    {
        // 똠 and 햏 are outside EUC-KR; the full code page must hold them.
        const QString s = QStringLiteral("홍길동 똠햏 ABC");
        const QByteArray b = cp949::encode(s);
        // Five syllables at two bytes, two blanks and three letters: 15 bytes.
        QCOMPARE(b.size(), 2 * 5 + 2 + 3);
        QCOMPARE(cp949::decode(b), s);
    }
    void cutAtWholeCharacters_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("out");
        QTest::newRow("ascii cut") << QString(60, QLatin1Char('a')) << 50 << QString(50, QLatin1Char('a'));
        QTest::newRow("30 syllables in 50 bytes") << QString(30, QChar(0xAC00)) << 50 << QString(25, QChar(0xAC00));
        // Two syllables take four bytes; the third would end at byte six, so the fifth byte stays
        // unused.
        QTest::newRow("odd limit keeps whole syllable") << QStringLiteral("가나다") << 5 << QStringLiteral("가나");
        QTest::newRow("mixed") << QStringLiteral("a가b") << 2 << QStringLiteral("a");
        QTest::newRow("fits") << QStringLiteral("가") << 2 << QStringLiteral("가");
        QTest::newRow("zero") << QStringLiteral("abc") << 0 << QString();
        // Short texts are taken whole only when even two bytes a character fit.
        QTest::newRow("half the room fits") << QStringLiteral("가나") << 4 << QStringLiteral("가나");
        // Three units against three bytes look like a fit, yet the text needs six, so a length
        // check in units alone would fail here.
        QTest::newRow("as many units as bytes") << QStringLiteral("가나다") << 3 << QStringLiteral("가");
        // The pair is two UTF-16 units but counts one byte: a plus pair is two, and the syllable
        // would make four.
        QTest::newRow("pair is one byte") << QStringLiteral("a\U0001F600가") << 3 << QStringLiteral("a\U0001F600");
    }
    void cutAtWholeCharacters()
    {
        QFETCH(QString, in);
        QFETCH(int, n);
        QFETCH(QString, out);
        QCOMPARE(cp949::cutToBytes(in, n), out);
        // Assigning to the five-byte field has to cut by itself, so every row also checks that no
        // text ends up over five bytes.
        Str<5> s5;
        s5 = in;
        QVERIFY(cp949::byteLength(s5) <= 5);
    }
    // The byte count of plain ASCII is its length; every text counts what
    // the encoder writes for it.
    void byteLengthAsEncoded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("digits") << QStringLiteral("0930");
        QTest::newRow("controls and blanks") << QStringLiteral("\t a\r\n\x7f");
        QTest::newRow("NUL") << QString(QChar(0)) + QStringLiteral("a");
        QTest::newRow("hangul") << QStringLiteral("가나다");
        QTest::newRow("mixed") << QStringLiteral("a가 1");
        QTest::newRow("latin-1 letter") << QStringLiteral("café");
        QTest::newRow("pair") << QStringLiteral("a\U0001F600");
        QTest::newRow("lone surrogate") << QStringLiteral("a") + QChar(0xD800);
        QTest::newRow("hangul jamo") << QStringLiteral("ㄱㅏ");
        QTest::newRow("long ascii") << QString(300, QLatin1Char('x'));
    }
    void byteLengthAsEncoded()
    {
        QFETCH(QString, text);
        QCOMPARE(cp949::byteLength(text), int(cp949::encode(text).size()));
    }
    void fixedWidthField()
    {
        Str<4> code = "12345";
        QCOMPARE(code.str(), QStringLiteral("1234"));
        QVERIFY(code == "1234");
        QCOMPARE(code + "!", QStringLiteral("1234!"));
    }
};

QORVORT_TEST(TestCodePage)
#include "tst_codepage.moc"
