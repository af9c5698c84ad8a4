/*
 * Checks the text helpers that turn phone numbers, separated fields, escapes, Base64, padded
 * columns, numbers and dates into exact strings or values, mostly through tables of input and
 * result. Expected values are fixed to the character, including what is passed through untouched,
 * so a changed helper shows up as a failed row. The tests are independent; the state they share is
 * the replaceable clock, which is put back after every run. The last test is about time rather
 * than text: a delay has to keep the event loop going.
 */
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "foundation/Clock.h"
#include "foundation/CodePage.h"
#include "foundation/ufunc.h"
#include "support/ChannelTestKit.h"
#include "support/TestMain.h"

class TestFormatting : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and every data row. A failed QCOMPARE leaves
    // the method at once, so a reset written at the end of dateKinds would be skipped and the
    // fixed time would reach later tests.
    void cleanup() { Clock::reset(); }

    void phoneMask_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("shown");
        QTest::newRow("mobile masked") << QStringLiteral("01012345678") << 1 << QStringLiteral("010-1234-****");
        QTest::newRow("mobile") << QStringLiteral("01012345678") << 0 << QStringLiteral("010-1234-5678");
        QTest::newRow("mobile with dashes") << QStringLiteral("010-1234-5678") << 0 << QStringLiteral("010-1234-5678");
        // Ten digits are split in two ways: a leading 02 gives 2-4-4, while 031 below gives 3-3-4.
        QTest::newRow("seoul 10") << QStringLiteral("0212345678") << 0 << QStringLiteral("02-1234-5678");
        QTest::newRow("seoul 10 masked") << QStringLiteral("0212345678") << 1 << QStringLiteral("02-1234-****");
        QTest::newRow("area 10") << QStringLiteral("0311234567") << 0 << QStringLiteral("031-123-4567");
        QTest::newRow("seoul 9") << QStringLiteral("021234567") << 0 << QStringLiteral("02-123-4567");
        QTest::newRow("8 digits") << QStringLiteral("15881234") << 0 << QStringLiteral("1588-1234");
        QTest::newRow("5 digits") << QStringLiteral("12345") << 0 << QStringLiteral("1-2345");
        QTest::newRow("6 digits") << QStringLiteral("123456") << 0 << QStringLiteral("12-3456");
        QTest::newRow("7 digits masked") << QStringLiteral("1234567") << 1 << QStringLiteral("123-****");
        QTest::newRow("12 digits") << QStringLiteral("050412345678") << 0 << QStringLiteral("0504-1234-5678");
        // Only lengths from 5 to 12 are grouped, and the mask covers the last group; outside that
        // range the number comes back without stars even when masking is asked for.
        QTest::newRow("13 unchanged, unmasked") << QStringLiteral("0101234567890") << 1 << QStringLiteral("0101234567890");
        QTest::newRow("4 unchanged, unmasked") << QStringLiteral("1234") << 1 << QStringLiteral("1234");
        // Masking makes it four characters long, and four are shown as given.
        QTest::newRow("3 unchanged") << QStringLiteral("123") << 1 << QStringLiteral("123");
        QTest::newRow("short") << QStringLiteral("1-2") << 0 << QStringLiteral("12");
        QTest::newRow("empty") << QString() << 0 << QString();
        // The closing parenthesis is dropped, the opening one counts as a character: (021234567 is
        // ten long and does not start with 02, so it is cut 3-3-4.
        QTest::newRow("parenthesis") << QStringLiteral("(02)1234567") << 0 << QStringLiteral("(02-123-4567");
        QTest::newRow("blanks") << QStringLiteral("010 1234 5678") << 0 << QStringLiteral("010-1234-5678");
        // Plain numbers are grouped as they are; marks are dropped first.
        QTest::newRow("only marks") << QStringLiteral("- )") << 0 << QStringLiteral("");
        QTest::newRow("four with marks, as given") << QStringLiteral("1-2-3-4") << 0 << QStringLiteral("1-2-3-4");
        QTest::newRow("12 regrouped") << QStringLiteral("010-1234-5678-9") << 0 << QStringLiteral("0101-2345-6789");
        QTest::newRow("13 with dashes, as given") << QStringLiteral("010-1234-5678-90") << 0
                                                  << QStringLiteral("010-1234-5678-90");
        QTest::newRow("letters grouped") << QStringLiteral("abcdefgh") << 0 << QStringLiteral("abcd-efgh");
        // Length is counted in characters, whatever they are: without the blank five remain, and
        // five are cut 1-4.
        QTest::newRow("hangul grouped") << QStringLiteral("전화 010") << 0 << QStringLiteral("전-화010");
        QTest::newRow("opening parenthesis kept") << QStringLiteral("(0212345678") << 0 << QStringLiteral("(02-1234-5678");
        QTest::newRow("masked with marks") << QStringLiteral("02)123-4567") << 1 << QStringLiteral("02-123-****");
        QTest::newRow("blank in front") << QStringLiteral(" 01012345678") << 0 << QStringLiteral("010-1234-5678");
    }
    void phoneMask()
    {
        QFETCH(QString, number);
        QFETCH(int, mask);
        QFETCH(QString, shown);
        QCOMPARE(func_PhoneMask(number, mask), shown);
    }

    void phoneFormat_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("shown");
        QTest::newRow("11") << QStringLiteral("010-1234-5678") << QStringLiteral("010-1234-5678");
        QTest::newRow("11 bare") << QStringLiteral("01012345678") << QStringLiteral("010-1234-5678");
        QTest::newRow("10 unchanged") << QStringLiteral("0212345678") << QStringLiteral("0212345678");
        QTest::newRow("12") << QStringLiteral("050412345678") << QStringLiteral("0504-1234-5678");
        // From 13 to 16 digits there are four groups. The last two hold four digits each, and the
        // front takes what is left: 2-3 for 13, 2-4 for 14, 3-4 for 15, 4-4 for 16.
        QTest::newRow("13") << QStringLiteral("0212312341234") << QStringLiteral("02-123-1234-1234");
        QTest::newRow("14") << QStringLiteral("02123412341234") << QStringLiteral("02-1234-1234-1234");
        QTest::newRow("15") << QStringLiteral("010123412341234") << QStringLiteral("010-1234-1234-1234");
        QTest::newRow("16") << QStringLiteral("0504123412341234") << QStringLiteral("0504-1234-1234-1234");
        QTest::newRow("17 unchanged") << QStringLiteral("05041234123412345") << QStringLiteral("05041234123412345");
        QTest::newRow("blank and parenthesis") << QStringLiteral("010) 1234 5678") << QStringLiteral("010-1234-5678");
    }
    void phoneFormat()
    {
        QFETCH(QString, number);
        QFETCH(QString, shown);
        QCOMPARE(func_PhoneFormat(number), shown);
        QCOMPARE(func_RemoveDash(shown), QString(shown).remove(QLatin1Char('-')));
    }

    void split_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QStringList>("parts");
        const QString sep = QStringLiteral("\u2502");
        // Three separators make four parts: empty fields between and after them are kept, so a
        // field's index stays the same whatever its neighbours hold.
        QTest::newRow("empty fields") << QStringLiteral("a") + sep + sep + QStringLiteral("b") + sep << sep
                                      << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b"), QString()};
        QTest::newRow("empty text") << QString() << sep << QStringList{QString()};
        QTest::newRow("no delimiter in text") << QStringLiteral("abc") << sep << QStringList{QStringLiteral("abc")};
        // Empty text is still one field, an empty one; the empty list is the answer to a delimiter
        // that is not exactly one character long.
        QTest::newRow("long delimiter") << QStringLiteral("a||b") << QStringLiteral("||") << QStringList();
        QTest::newRow("empty delimiter") << QStringLiteral("ab") << QString() << QStringList();
    }
    void split()
    {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        QFETCH(QStringList, parts);
        QCOMPARE(func_Split(delimiter, text), parts);
    }

    // Fields we join ourselves come back as they went in, however many of
    // the separators, their neighbours or the escapes' marks they hold.
    void joinedFields_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("sep");
        QTest::newRow("plain") << QStringList{"1", "역삼동 1", "", "행복치킨"} << 2;
        QTest::newRow("separators inside") << QStringList{"a\u0002b", "\u0003", "c\u0001d\u2502e", "\u0002"} << 2;
        QTest::newRow("line breaks") << QStringList{"a\r\nb", "\n"} << 3;
        // Text that already looks like an escape must not be decoded as one: &#2; has to return as
        // four characters, not as the separator with code 2.
        QTest::newRow("escapes as text") << QStringList{"&amp;", "&#2;", "&", "&&#3;;", "&#10"} << 2;
        QTest::newRow("one empty field") << QStringList{""} << 2;
    }
    void joinedFields()
    {
        QFETCH(QStringList, fields);
        QFETCH(int, sep);
        const QString joined = func_JoinFields(fields, QChar(sep));
        // One separator less than fields proves that those inside the fields were replaced; a raw
        // one left over would add a field on splitting.
        QCOMPARE(joined.count(QChar(sep)), fields.size() - 1);
        QCOMPARE(func_SplitFields(joined, QChar(sep)), fields);
    }

    void splitUnescape()
    {
        // Escaped quotes and backslashes come back before the split; an
        // escaped text never holds the separator.
        const QString sep = QStringLiteral("\u2502");
        QCOMPARE(func_SplitUnescape(sep, QStringLiteral("a&quot;b") + sep + QStringLiteral("C:&#92;x") + sep),
                 (QStringList{QStringLiteral("a\"b"), QStringLiteral("C:\\x"), QString()}));
    }

    void trimControls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("blanks") << QStringLiteral("  a b  ") << QStringLiteral("a b");
        // QString counts NUL as an ordinary character, so without trimming this text would be
        // seven long and unequal to 010.
        QTest::newRow("NUL padding") << QStringLiteral("010") + QString(4, QChar(0)) << QStringLiteral("010");
        QTest::newRow("line ends and tabs") << QStringLiteral("\r\n\t{x}\r\n") << QStringLiteral("{x}");
        QTest::newRow("inner kept") << QStringLiteral("a\tb") << QStringLiteral("a\tb");
        QTest::newRow("only controls") << QStringLiteral(" \t\r\n") << QString();
        QTest::newRow("hangul") << QStringLiteral(" 가나 ") << QStringLiteral("가나");
    }
    void trimControls()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(func_TrimControls(text), trimmed);
    }

    void escaping()
    {
        const QString text = QStringLiteral("say \"hi\" C:\\dir");
        QCOMPARE(func_JsonEscape(text), QStringLiteral("say &quot;hi&quot; C:&#92;dir"));
        QCOMPARE(func_JsonUnescape(func_JsonEscape(text)), text);
        // An entity already in the text is not escaped again, so it comes back as a bare quote.
        // The round trip above therefore holds only for text without such entities.
        QCOMPARE(func_JsonUnescape(func_JsonEscape(QStringLiteral("&quot;"))), QStringLiteral("\""));
        QCOMPARE(func_XmlEscape(QStringLiteral("A&B <c> 'd' \"e\"")),
                 QStringLiteral("A&&B &lt;c&gt; &apos;d&apos; &quot;e&quot;"));
        // The five entities decode; an escaped entity stays one level escaped.
        QCOMPARE(func_XmlUnescape(QStringLiteral("치킨&amp;피자 &lt;세트&gt; &apos;1&apos; &quot;2&quot; &amp;lt;")),
                 QStringLiteral("치킨&피자 <세트> '1' \"2\" &lt;"));
    }

    void base64_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        const QString crlf = QStringLiteral("\r\n");
        QTest::newRow("empty") << QString() << QString();
        // A line break follows a padded last group, as here, and each full line of 72 letters;
        // whole groups short of a line, as in abc, get none.
        QTest::newRow("one left") << QStringLiteral("a") << QStringLiteral("YQ==") + crlf;
        QTest::newRow("two left") << QStringLiteral("ab") << QStringLiteral("YWI=") + crlf;
        QTest::newRow("whole groups") << QStringLiteral("abc") << QStringLiteral("YWJj");
        const QString s54 = QString(54, QLatin1Char('a'));
        const QString line = QStringLiteral("YWFh").repeated(18);
        QTest::newRow("54: one full line") << s54 << line + crlf;
        QTest::newRow("56: line then rest") << s54 + QStringLiteral("ab") << line + crlf + QStringLiteral("YWI=") + crlf;
        QTest::newRow("108: two lines") << s54 + s54 << line + crlf + line + crlf;
        // Each character goes in as one Latin-1 byte: three times FF is 24 set bits, four groups
        // of six, each 63, a slash.
        QTest::newRow("latin-1 byte") << QStringLiteral("\u00ff\u00ff\u00ff") << QStringLiteral("////");
    }
    void base64()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(func_Base64Encode(text), encoded);
        // Standard Base64 once the line breaks are taken out.
        if (text.size() > 0 && text.size() < 200)
            QCOMPARE(QString(encoded).remove(QStringLiteral("\r\n")), QString::fromLatin1(text.toLatin1().toBase64()));
    }

    void base64Char_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("letter");
        QTest::newRow("0") << 0 << QStringLiteral("A");
        QTest::newRow("25") << 25 << QStringLiteral("Z");
        QTest::newRow("26") << 26 << QStringLiteral("a");
        QTest::newRow("51") << 51 << QStringLiteral("z");
        QTest::newRow("52") << 52 << QStringLiteral("0");
        QTest::newRow("61") << 61 << QStringLiteral("9");
        QTest::newRow("62") << 62 << QStringLiteral("+");
        QTest::newRow("63") << 63 << QStringLiteral("/");
        QTest::newRow("64") << 64 << QStringLiteral(" ");
        QTest::newRow("-1") << -1 << QStringLiteral(" ");
    }
    void base64Char()
    {
        QFETCH(int, value);
        QFETCH(QString, letter);
        QCOMPARE(QString(func_Base64Char(value)), letter);
    }

    void bytePadding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("len");
        QTest::addColumn<QString>("rpad");
        QTest::addColumn<QString>("lpad");
        // Right padding trims first: AB is two bytes, so three dots follow. Left padding keeps the
        // blanks: four bytes, so one zero.
        QTest::newRow("trim and pad") << QStringLiteral(" AB ") << 5 << QStringLiteral("AB...") << QStringLiteral("0 AB ");
        QTest::newRow("too long, not cut") << QStringLiteral(" AB ") << 1 << QStringLiteral("AB") << QStringLiteral(" AB ");
        QTest::newRow("control characters") << QStringLiteral("\tAB\r\n") << 3 << QStringLiteral("AB.") << QStringLiteral("\tAB\r\n");
        // Bytes are counted, not characters: two syllables are four bytes, so two pads reach six.
        QTest::newRow("hangul counts two") << QStringLiteral("가나") << 6 << QStringLiteral("가나..") << QStringLiteral("00가나");
        QTest::newRow("exact") << QStringLiteral("가") << 2 << QStringLiteral("가") << QStringLiteral("가");
        QTest::newRow("empty") << QString() << 3 << QStringLiteral("...") << QStringLiteral("000");
    }
    void bytePadding()
    {
        QFETCH(QString, text);
        QFETCH(int, len);
        QFETCH(QString, rpad);
        QFETCH(QString, lpad);
        QCOMPARE(func_RPadA(text, len, QLatin1Char('.')), rpad);
        QCOMPARE(func_LPadA(text, QStringLiteral("0"), len), lpad);
    }

    void twoBytePadMayOvershoot()
    {
        // Pads are added until the length is reached: one byte, then three, then five, the first
        // count not below four. A caller that needs an exact width must use a one-byte pad.
        const QString padded = func_RPadA(QStringLiteral("A"), 4, QChar(0xAC00));
        QCOMPARE(padded, QStringLiteral("A가가"));
        QCOMPARE(cp949::byteLength(padded), 5);
        // Here two bytes are missing and the pad goes in twice, once per missing byte, so a
        // two-byte pad ends at five.
        QCOMPARE(func_LPadA(QStringLiteral("1"), QStringLiteral("ab"), 3), QStringLiteral("abab1"));
    }

    void roundUp_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<qint64>("up");
        QTest::newRow("whole") << 2.0 << qint64(2);
        QTest::newRow("fraction") << 2.01 << qint64(3);
        // Up means towards positive infinity, not away from zero: -1.5 gives -1 and -0.2 gives 0.
        QTest::newRow("negative") << -1.5 << qint64(-1);
        QTest::newRow("small negative") << -0.2 << qint64(0);
        QTest::newRow("zero") << 0.0 << qint64(0);
        // The result exceeds 32 bits, so the return type has to stay 64 bits wide.
        QTest::newRow("large") << 5000000000.5 << qint64(5000000001);
    }
    void roundUp()
    {
        QFETCH(double, x);
        QFETCH(qint64, up);
        QCOMPARE(func_RoundUp(x), up);
    }

    // Server fields and settings come padded with blanks, at times wide ones.
    void intOr_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "3001" << 3001;
        QTest::newRow("blanks") << " 12\t" << 12;
        // U+3000 and U+00A0 are blanks outside ASCII; trimming only the space and tab would leave
        // them and give the fallback.
        QTest::newRow("wide blank") << QStringLiteral("\u300012\u00a0") << 12;
        QTest::newRow("sign") << "-5" << -5;
        // 77 is the fallback handed in by the test. No row holds it as text, so it can only come
        // from a failed conversion.
        QTest::newRow("empty") << "" << 77;
        QTest::newRow("hexadecimal") << "0x1A" << 77;
        QTest::newRow("text") << "12a" << 77;
    }
    void intOr()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(func_IntOr(text, 77), value);
    }

    void weekdays_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        const QString all = QStringLiteral(" 일 월 화 수 목 금 토");
        QTest::newRow("none set") << QStringLiteral("0000000") << all;
        QTest::newRow("empty") << QString() << all;
        QTest::newRow("all set") << QStringLiteral("1111111") << all;
        // Position 0 is Sunday: ones at 1 and 6 give Monday and Saturday. Each name carries a
        // blank in front, so the text starts with one.
        QTest::newRow("monday and saturday") << QStringLiteral("0100001") << QStringLiteral(" 월 토");
        QTest::newRow("short mask") << QStringLiteral("1") << QStringLiteral(" 일");
        // Only the character 1 sets a day; Y and x count as unset but still take up a position, so
        // the 1 at index 3 is Wednesday.
        QTest::newRow("other characters") << QStringLiteral("Y0x1000") << QStringLiteral(" 수");
    }
    void weekdays()
    {
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QCOMPARE(func_WeekdayText(mask), text);
    }

    void dateKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        // mm stands for month or minutes depending on its place; the fixed time has 03 and 07, so
        // a mix-up would show.
        QTest::newRow("date time") << QStringLiteral("yyyy-mm-dd hh:mm:ss") << QStringLiteral("2024-03-05 19:07:08");
        QTest::newRow("compact") << QStringLiteral("yyyymmddhhmmss") << QStringLiteral("20240305190708");
        QTest::newRow("date") << QStringLiteral("yyyymmdd") << QStringLiteral("20240305");
        QTest::newRow("dashed date") << QStringLiteral("yyyy-mm-dd") << QStringLiteral("2024-03-05");
        QTest::newRow("time") << QStringLiteral("hhmmss") << QStringLiteral("190708");
        QTest::newRow("milliseconds") << QStringLiteral("yyyy-mm-dd hh:mm:ss:zzz") << QStringLiteral("2024-03-05 19:07:08:045");
        // The kind is not a free pattern: another separator or upper case gives an empty text.
        QTest::newRow("unknown") << QStringLiteral("yyyy/mm/dd") << QString();
        QTest::newRow("upper case") << QStringLiteral("YYYYMMDD") << QString();
    }
    void dateKinds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        // Single-digit month, day, minutes and seconds and 45 milliseconds make missing leading
        // zeros visible.
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(19, 7, 8, 45)));
        QCOMPARE(func_NowStr(kind), text);
    }

    void dateDashAndTimeColon_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("date") << QStringLiteral("20240305") << QStringLiteral("2024-03-05") << QStringLiteral("20:24");
        QTest::newRow("longer") << QStringLiteral("20240305123456") << QStringLiteral("2024-03-05") << QStringLiteral("20:24");
        // Under eight characters there is no date, and 3000-12-31 stands in; from eight on the
        // first eight are used and the rest ignored.
        QTest::newRow("seven") << QStringLiteral("2024030") << QStringLiteral("3000-12-31") << QStringLiteral("20:24");
        QTest::newRow("time") << QStringLiteral("0930") << QStringLiteral("3000-12-31") << QStringLiteral("09:30");
        // The time is cut from the first two characters and the next two of whatever is given,
        // which is why a date yields 20:24 and empty text the bare colon.
        QTest::newRow("empty") << QString() << QStringLiteral("3000-12-31") << QStringLiteral(":");
    }
    void dateDashAndTimeColon()
    {
        QFETCH(QString, in);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QCOMPARE(func_DateDash(in), date);
        QCOMPARE(func_TimeColon(in), time);
    }

    void oneLiners()
    {
        QCOMPARE(func_IfThenStr(true, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a"));
        QCOMPARE(func_IfThenStr(false, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("b"));
        QCOMPARE(func_IfThenFloat(false, 1.5, 2.5), 2.5);
        QVERIFY(func_StrEqual(QStringLiteral("가a"), QStringLiteral("가a")));
        QVERIFY(!func_StrEqual(QStringLiteral("a"), QStringLiteral("A")));
    }

    void delayKeepsTimersRunning()
    {
        bool fired = false;
        // The timer can only fire while events are processed. A delay that merely slept would meet
        // the 60 ms but leave fired false.
        QTimer::singleShot(10, this, [&] { fired = true; });
        QElapsedTimer t;
        t.start();
        proc_Delay(60);
        QVERIFY(t.elapsed() >= 60);
        QVERIFY(fired);
        // No delay asked: no wait of its own.
        const channel_testing::OwnTime own;
        proc_Delay(0);
        QVERIFY2(own.ownMs() < 50, qPrintable(QString::number(own.ownMs())));
    }
};

// Q_OBJECT in a .cpp file needs the generated .moc included after the class; without it the
// meta-object functions are not defined and the link fails.
QORVORT_TEST(TestFormatting)
#include "tst_format.moc"
