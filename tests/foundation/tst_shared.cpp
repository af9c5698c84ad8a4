/*
 * Checks the shared text, address, file, lookup, process and power helpers in one test class and
 * color text conversion in a second. Table-driven slots come in pairs: the function ending in
 * _data fills named rows, and Qt Test runs its partner once per row, which fetches the columns and
 * compares. Other slots write program-wide variables such as gAreaYN, gsAppDir and gComCodeList
 * before calling the helper that reads them. Process and power calls end in fakes from
 * testing_support, which record each request and return the result the test has set.
 */
#include <QFile>
#include <QTest>

#include "foundation/ColorText.h"
#include "foundation/IniFile.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "support/FakePlatform.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

class TestSharedFunctions : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and each data row, so the list is filled again
    // whatever an earlier test left in it.
    void init() { gslRegionNames = func_RegionNames(); }

    void chosung_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("letter");
        QTest::newRow("김치") << QStringLiteral("김치") << QStringLiteral("ㄱ");
        // Double consonants have their own entries: 빵 is ㅃ, 방 is ㅂ.
        QTest::newRow("빵") << QStringLiteral("빵") << QStringLiteral("ㅃ");
        QTest::newRow("방") << QStringLiteral("방") << QStringLiteral("ㅂ");
        QTest::newRow("first syllable") << QStringLiteral("가") << QStringLiteral("ㄱ");
        // U+D7A3 is the last precomposed Hangul syllable. Each initial consonant covers 588 code
        // points from U+AC00, so (0xD7A3 - 0xAC00) / 588 gives 18, the last of the 19 initials.
        QTest::newRow("last syllable") << QString(QChar(0xD7A3)) << QStringLiteral("ㅎ");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("latin") << QStringLiteral("Abc") << QString();
        // A lone consonant lies outside the syllable block, so it has no initial to extract and
        // the result is empty, as for Latin text.
        QTest::newRow("jamo alone") << QStringLiteral("ㄱ") << QString();
    }
    void chosung()
    {
        QFETCH(QString, text);
        QFETCH(QString, letter);
        QCOMPARE(func_GetChosung(text), letter);
    }

    void addressCut_data()
    {
        QTest::addColumn<QString>("addr");
        QTest::addColumn<QString>("result");
        // When the first word is a region, it and the word after it are cut. Any other first word
        // leaves the address as it was.
        QTest::newRow("province first") << QStringLiteral("서울 강남구 역삼동 123") << QStringLiteral("역삼동 123");
        QTest::newRow("no province") << QStringLiteral("강남구 역삼동 123") << QStringLiteral("강남구 역삼동 123");
        // With only two words nothing would remain after the cut, so the address comes back whole.
        QTest::newRow("two words") << QStringLiteral("서울 강남구") << QStringLiteral("서울 강남구");
        QTest::newRow("long name") << QStringLiteral("제주특별자치시 연동 1") << QStringLiteral("1");
        // Splitting at each blank makes the gap an empty second word. That empty word is cut with
        // the region, and 강남구 survives.
        QTest::newRow("two blanks after the region") << QStringLiteral("서울  강남구 역삼동") << QStringLiteral("강남구 역삼동");
        // The leading blank makes the first word empty. It matches no region, so nothing is cut,
        // not even the blank.
        QTest::newRow("blank in front") << QStringLiteral(" 서울 강남구 역삼동") << QStringLiteral(" 서울 강남구 역삼동");
        // The trailing blank counts as the start of a third, empty word. Unlike the two-word row
        // above, the cut goes ahead and leaves an empty string.
        QTest::newRow("region, blank at the end") << QStringLiteral("서울 강남구 ") << QStringLiteral("");
        QTest::newRow("region only word") << QStringLiteral("서울") << QStringLiteral("서울");
        // The region has to match the whole first word; a word that merely begins with 서울 doesn't
        // count.
        QTest::newRow("region inside a word") << QStringLiteral("서울역 강남구 역삼동") << QStringLiteral("서울역 강남구 역삼동");
        QTest::newRow("empty") << QString() << QString();
    }
    void addressCut()
    {
        QFETCH(QString, addr);
        QFETCH(QString, result);
        QCOMPARE(func_AddrCutArea(addr), result);
    }

    // The plain join keeps the first address in full and adds the second one's tail, the part
    // after its first two words, in brackets. The short join reduces both addresses to their
    // tails. An empty side adds no brackets.
    void addressJoins()
    {
        const QString a1 = QStringLiteral("서울 강남구 역삼동 123");
        const QString a2 = QStringLiteral("서울 강남구 빌딩 3층");
        QCOMPARE(func_AddrJoin(QString(), a2), a2);
        QCOMPARE(func_AddrJoin(a1, QString()), a1);
        QCOMPARE(func_AddrJoin(a1, a2), a1 + QStringLiteral("[빌딩 3층]"));
        QCOMPARE(func_AddrShortJoin(QString(), a2), QStringLiteral("빌딩 3층"));
        QCOMPARE(func_AddrShortJoin(QString(), QString()), QString());
        QCOMPARE(func_AddrShortJoin(a1, a2), QStringLiteral("역삼동 123[빌딩 3층]"));
        // The bracketed tail already in the first address is moved to the end, once.
        QCOMPARE(func_AddrShortJoin(QStringLiteral("서울 강남구 [빌딩 3층] 역삼동"), a2),
                 QStringLiteral(" 역삼동[빌딩 3층]"));
        // Two blanks in a row make an empty word.
        QCOMPARE(func_AddrTail(QStringLiteral("a  b c")), QStringLiteral("b c"));
    }

    void textConversions()
    {
        // The limit counts UTF-8 bytes, not characters. A Hangul syllable takes 3 bytes, so 20
        // bytes hold six of them (18 bytes) and the seventh is dropped whole.
        QCOMPARE(func_CutUtf8Len(QStringLiteral("가나다라마바사아자차"), 20), QStringLiteral("가나다라마바"));
        QCOMPARE(func_CutUtf8Len(QStringLiteral("ab가"), 4), QStringLiteral("ab"));
        QCOMPARE(func_CutUtf8Len(QStringLiteral("abc"), 10), QStringLiteral("abc"));
        // The emoji is two UTF-16 units but 4 bytes in UTF-8. With the "a" that makes 5, over the
        // limit of 4, so both units go together and no half pair remains.
        QCOMPARE(func_CutUtf8Len(QStringLiteral("a\U0001F600b"), 4), QStringLiteral("a"));
        QCOMPARE(func_OnlyDigits(QStringLiteral("010-1234-5678")), QStringLiteral("01012345678"));
        QCOMPARE(func_SafeFileName(QStringLiteral("a\\b/c:d*e?f\"g<h>i|j[k]")), QStringLiteral("abcdefghij(k)"));
        QCOMPARE(func_DateTimeDash(QStringLiteral("20240131")), QStringLiteral("2024-01-31"));
        QCOMPARE(func_DateTimeDash(QStringLiteral("20240131235907")), QStringLiteral("2024-01-31 23:59:07"));
        QCOMPARE(func_DateTimeDash(QString()), QString());
        // Eight digits give a date and fourteen a date with time. Four digits fit neither form and
        // give an empty string.
        QCOMPARE(func_DateTimeDash(QStringLiteral("2024")), QString());
        // Blanks are ignored in both texts and the position counts from 1. In 서울역삼동 the match 역삼
        // starts at 3; counting the blank would make it 4. A result of 0 means not found.
        QCOMPARE(func_PosNoSpace(QStringLiteral("역 삼"), QStringLiteral("서울 역삼동")), 3);
        QCOMPARE(func_PosNoSpace(QStringLiteral("부산"), QStringLiteral("서울 역삼동")), 0);
        QCOMPARE(func_PosNoSpace(QString(), QStringLiteral("abc")), 0);
    }

    void letterCodec()
    {
        // Each byte becomes two letters, low half first, with A for 0 up to P for 15. The letter
        // "a" is 0x61, so 1 gives B and 6 gives G.
        QCOMPARE(func_EncodeNibbles("abc"), QStringLiteral("BGCGDG"));
        QCOMPARE(func_DecodeNibbles(QStringLiteral("BGCGDG")), QByteArray("abc"));
        // The last D has no partner to complete a byte, so it is dropped and the two whole bytes
        // before it are kept.
        QCOMPARE(func_DecodeNibbles(QStringLiteral("BGCGD")), QByteArray("ab"));
        QCOMPARE(func_EncodeNibbles("abc", 1), QString());
        // Covers all 256 byte values, including zero, which would end a plain C string early.
        const QByteArray all = [] {
            QByteArray b;
            for (int i = 0; i < 256; ++i)
                b += char(i);
            return b;
        }();
        const QString letters = func_EncodeNibbles(all);
        QCOMPARE(letters.size(), 512);
        for (const QChar c : letters)
            QVERIFY(c >= QLatin1Char('A') && c <= QLatin1Char('P'));
        QCOMPARE(func_DecodeNibbles(letters), all);
    }

    void areaFlags()
    {
        const QString path = gsAppDir + QStringLiteral("addr_info.ini");
        // Starting from Y gives the check its meaning: the N values below can only have been
        // written by the load.
        gAreaYN.fill(QStringLiteral("Y"));
        proc_LoadAreaIni(QString());
        for (const QString &f : gAreaYN)
            QCOMPARE(f, QStringLiteral("N"));

        for (int i = 0; i < 17; ++i)
            gAreaYN[i] = i % 2 ? QStringLiteral("Y") : QStringLiteral("N");
        // The argument is put in front of the key names, and keys count from 1 while the array
        // counts from 0. So gAreaYN[1], set to Y above, is stored as TADDR2, and gAreaYN[16] as
        // TADDR17.
        QVERIFY(func_SaveAreaIni(QStringLiteral("T")));
        const IniFile ini(path);
        QCOMPARE(ini.ReadString(QStringLiteral("AREA"), QStringLiteral("TADDR2"), QString()), QStringLiteral("Y"));
        QCOMPARE(ini.ReadString(QStringLiteral("AREA"), QStringLiteral("TADDR17"), QString()), QStringLiteral("N"));
        QVERIFY(!ini.ValueExists(QStringLiteral("AREA"), QStringLiteral("ADDR2")));

        // The second set and the first set are separate keys.
        gAreaYN.fill(QStringLiteral("Y"));
        // Nothing was saved under X, so the load must replace the Y values with N instead of
        // keeping them or reading the T keys.
        proc_LoadAreaIni(QStringLiteral("X"));
        QCOMPARE(gAreaYN[1], QStringLiteral("N"));
        proc_LoadAreaIni(QStringLiteral("T"));
        QCOMPARE(gAreaYN[0], QStringLiteral("N"));
        QCOMPARE(gAreaYN[1], QStringLiteral("Y"));
    }

    void areaFlagsUnwritable()
    {
        // The file's place is a folder: saving fails quietly.
        const QString saved = gsAppDir;
        gsAppDir = gsAppDir + QStringLiteral("missing/folder/");
        QVERIFY(!func_SaveAreaIni(QString()));
        gsAppDir = saved;
    }

    void lookups()
    {
        // -1 stands for no match; 0 can't serve, because it is the valid index of the first entry.
        QCOMPARE(func_GrpPrintIndex(QStringLiteral("9")), -1);
        gGrpPrint.resize(2);
        gGrpPrint[0].sCode = QStringLiteral("1");
        gGrpPrint[1].sCode = QStringLiteral("9");
        QCOMPARE(func_GrpPrintIndex(QStringLiteral("9")), 1);

        TCOM_CODE_LIST c;
        c.SY_CODE = QStringLiteral("ORD");
        c.DT_CODE = QStringLiteral("1001");
        c.DT_NAME = QStringLiteral("접수");
        c.DT_VALUE = QStringLiteral("v1");
        c.DT_VALUE2 = QStringLiteral("v2");
        gComCodeList = {c};
        // The last argument picks the field: 0 the name, 1 and 2 the two values. Another number or
        // an unknown code gives an empty string.
        QCOMPARE(func_GetComCodeName(QStringLiteral("ORD"), QStringLiteral("1001"), 0), QStringLiteral("접수"));
        QCOMPARE(func_GetComCodeName(QStringLiteral("ORD"), QStringLiteral("1001"), 1), QStringLiteral("v1"));
        QCOMPARE(func_GetComCodeName(QStringLiteral("ORD"), QStringLiteral("1001"), 2), QStringLiteral("v2"));
        QCOMPARE(func_GetComCodeName(QStringLiteral("ORD"), QStringLiteral("1001"), 3), QString());
        QCOMPARE(func_GetComCodeName(QStringLiteral("ORD"), QStringLiteral("1002"), 0), QString());
    }

    void colorToHtml()
    {
        QCOMPARE(func_ColorToHtml(ColorText::clRed), QStringLiteral("#FF0000"));
        // The value holds blue, green, red from high to low byte, while HTML wants red first: F4,
        // 62, B3 becomes B3, 62, F4.
        QCOMPARE(func_ColorToHtml(0x00F462B3), QStringLiteral("#B362F4"));
        QCOMPARE(func_ColorToHtml(ColorText::clWindow), QStringLiteral("#FFFFFF"));
    }

    void processesGoThroughTheLayer()
    {
        auto &fake = testing_support::fakeProcesses();
        qint64 pid = 0;
        // The quotes keep the blank inside the program path. Without waiting there is no exit
        // code, so -1 comes back even though the start worked; the pid shows the success.
        QCOMPARE(func_RunProcess(QStringLiteral("\"/opt/my app/TRANS_APP\" -x 1"), 1, false, &pid), -1);
        QCOMPARE(pid, qint64(4242));
        QCOMPARE(fake.started.size(), 1);
        QCOMPARE(fake.started[0].program, QStringLiteral("/opt/my app/TRANS_APP"));
        QCOMPARE(fake.started[0].arguments, QStringList({QStringLiteral("-x"), QStringLiteral("1")}));
        QVERIFY(!fake.started[0].wait);

        fake.exitCode = 7;
        QCOMPARE(func_RunProcess(QStringLiteral("setup"), 5, true), 7);
        QVERIFY(fake.started[1].wait);

        fake.startFails = true;
        // Cleared first, so the 4242 from the earlier start can't be mistaken for a new process.
        pid = 0;
        QCOMPARE(func_RunProcess(QStringLiteral("missing"), 1, false, &pid), -1);
        QCOMPARE(pid, qint64(0));
        QCOMPARE(func_RunProcess(QString(), 1, true), -1);
    }

    void shutdownAndOs()
    {
        auto &power = testing_support::fakePower();
        QVERIFY(!func_ExitWindows(ExitFlags::Shutdown | ExitFlags::Force));
        power.allow = true;
        QVERIFY(func_ExitWindows(ExitFlags::Reboot));
        // The refused request is recorded too: 5 is Shutdown and Force combined, 2 is Reboot.
        QCOMPARE(power.requests, QList<unsigned>({5u, 2u}));
        QVERIFY(func_Is64BitOS());
        testing_support::fakeMachine().versionText = QStringLiteral("Test OS 32-bit");
        QVERIFY(!func_Is64BitOS());
    }
};

class TestColorText : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<quint32>("color");
        QTest::newRow("name") << QStringLiteral("clRed") << true << 0x0000FFu;
        QTest::newRow("name any case") << QStringLiteral("CLWHITE") << true << 0xFFFFFFu;
        QTest::newRow("system") << QStringLiteral("clWindow") << true << 0xFF000005u;
        QTest::newRow("alias") << QStringLiteral("clLtGray") << true << 0xC0C0C0u;
        QTest::newRow("hex") << QStringLiteral("$00808040") << true << 0x808040u;
        QTest::newRow("0x") << QStringLiteral("0xF462B3") << true << 0xF462B3u;
        QTest::newRow("decimal") << QStringLiteral("16777215") << true << 0xFFFFFFu;
        // Read as a signed 32-bit number, -16777211 has the same bits as 0xFF000005, the clWindow
        // value above.
        QTest::newRow("negative system") << QStringLiteral("-16777211") << true << 0xFF000005u;
        QTest::newRow("garbage") << QStringLiteral("blue-ish") << false << 0u;
        QTest::newRow("empty") << QString() << false << 0u;
        QTest::newRow("bad hex") << QStringLiteral("$GG") << false << 0u;
        // This needs 33 bits. It has to be rejected, not shortened to its low 32 bits.
        QTest::newRow("too big") << QStringLiteral("$1FFFFFFFF") << false << 0u;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(quint32, color);
        // A starting value that no row expects shows that a failed parse leaves the caller's color
        // untouched.
        TColor c = 0x123456;
        QCOMPARE(ColorText::textToColor(text, c), ok);
        QCOMPARE(c, ok ? color : 0x123456u);
    }
    void roundTrip_data()
    {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<QString>("text");
        QTest::newRow("named") << 0x00FFFFu << QStringLiteral("clYellow");
        QTest::newRow("system") << 0xFF00000Fu << QStringLiteral("clBtnFace");
        // A color without a name is written as a dollar sign and eight hex digits, which
        // textToColor can read back.
        QTest::newRow("unnamed") << 0x00F462B3u << QStringLiteral("$00F462B3");
        QTest::newRow("gray") << 0x808080u << QStringLiteral("clGray");
    }
    void roundTrip()
    {
        QFETCH(quint32, color);
        QFETCH(QString, text);
        QCOMPARE(ColorText::colorToText(color), text);
        TColor back = 0;
        QVERIFY(ColorText::textToColor(text, back));
        QCOMPARE(back, color);
        // The mask removes the top byte, which marks system colors and is no color channel, so
        // 0xFF00000F is compared as 0x00000F.
        QCOMPARE(ColorText::fromQColor(ColorText::toQColor(color & 0xFFFFFF)), color & 0xFFFFFF);
    }
    void bgrOrder()
    {
        const QColor c = ColorText::toQColor(0x00804020);
        QCOMPARE(c.red(), 0x20);
        QCOMPARE(c.green(), 0x40);
        QCOMPARE(c.blue(), 0x80);
    }
};

QORVORT_TEST(TestSharedFunctions)
QORVORT_TEST(TestColorText)
#include "tst_shared.moc"
