/*
 * Checks how proc_Load_AddrFiles builds the address tree in gAddr1 and gslAddr1 from a skeleton
 * file and per-province place-name files, and how proc_Sys_Addr then adds rows from the fake
 * server. For each test init() empties the tree and the DOC folder and writes a new skeleton; the
 * test adds its province files, switches provinces on with enable() and runs the load. Flags, tree
 * and highest place number are globals, so the order counts: flags before the load, and the load
 * before the server request, which sends that number. Small lookup helpers turn the tree into
 * string lists for comparison.
 */
#include <QDir>
#include <QFile>
#include <QTest>

#include "GoodsLoadKit.h"
#include "foundation/CodePage.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl_func.h"
#include "main/MainAddr.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

using namespace goodsload_testing;
using namespace channel_testing;

namespace {

// Ties the fake server's reply to the request proc_Sys_Addr sends, and finds that request again in
// the server's record.
const QString kAddrReq = QStringLiteral("CS00_12_V01");

// Built on each call, so it follows the current gsAppDir; that path must end in a slash, because
// "DOC/" is appended directly.
QString docDir()
{
    return gsAppDir + QStringLiteral("DOC/");
}

// The name is relative to DOC. init() deletes that folder before the first write, so
// writeProgramFile has to create it again.
void writeFile(const QString &name, const QByteArray &bytes)
{
    testing_support::writeProgramFile(QStringLiteral("DOC/") + name, bytes);
}

// The skeleton: "|province|district|dong|dong8" lines in code page 949.
void writeSkeleton(const QStringList &lines)
{
    // Every line ends in CR LF, the last one too, so the files have no unterminated final line.
    QByteArray out;
    for (const QString &l : lines)
        out += cp949::encode(l) + "\r\n";
    writeFile(QStringLiteral("addr1.dat"), out);
}

// A place-name line of the data files (15 fields, a 16th when WordAddr is given).
QString placeLine(int no, const QString &keyword, const QString &province, const QString &district,
                  const QString &wordAddr = QString())
{
    // Counting from 0, field 6 is the road address and field 8 the lot address, both starting with
    // province and district. For "서울" and "강남구" they are "서울 강남구 테헤란로 1" and "서울 강남구 역삼동 1".
    // Fields 13 and 14 are latitude and longitude. An empty district leaves two spaces in a row in
    // both addresses.
    QStringList f = {QString::number(no), QStringLiteral("3"), keyword, province, district, QStringLiteral("동3"),
                     province + QLatin1Char(' ') + district + QStringLiteral(" 테헤란로 1"), QStringLiteral("a6"),
                     province + QLatin1Char(' ') + district + QStringLiteral(" 역삼동 1"), QStringLiteral("a9"),
                     QStringLiteral("a10"), QStringLiteral("a11"), QStringLiteral("a12"), QStringLiteral("37.5"),
                     QStringLiteral("127.25")};
    if (!wordAddr.isEmpty())
        f << wordAddr;
    return f.join(QLatin1Char('|'));
}

// A province file: each line in code page 949, stored as letter pairs.
void writeProvince(const QString &name, const QStringList &lines)
{
    QByteArray out;
    // Each line is encoded on its own and the CR LF is added afterwards in plain form, so the file
    // can be split into lines before anything is decoded.
    for (const QString &l : lines)
        out += func_EncodeNibbles(cp949::encode(l)).toLatin1() + "\r\n";
    writeFile(name, out);
}

// Clears every flag first, so the list given is the complete set of enabled provinces, whatever an
// earlier test left. func_AddrAreaFlag counts from 1 and gAreaYN from 0, hence the minus 1; a name
// passed here must therefore have a flag of at least 1.
void enable(const QStringList &provinces)
{
    for (QString &flag : gAreaYN)
        flag = QStringLiteral("N");
    for (const QString &p : provinces)
        gAreaYN[func_AddrAreaFlag(p) - 1] = QStringLiteral("Y");
}

// Relies on gslAddr1 and gAddr1 sharing positions. The pointer goes into gAddr1 itself, so take it
// after the load and drop it once the tree changes. An unknown name gives null.
const TADDR_1 *province(const QString &name)
{
    const qsizetype i = gslAddr1.indexOf(name);
    return i < 0 ? nullptr : &gAddr1.at(i);
}

// Searches the array by exact name instead of taking the position from SL_ADDR2, so the result
// doesn't depend on the list and the array agreeing. Null when either the province or the district
// is absent.
const TADDR_2 *district(const QString &p, const QString &d)
{
    const TADDR_1 *a = province(p);
    if (!a)
        return nullptr;
    for (const TADDR_2 &x : a->ADDR2)
        if (x.ADDR2 == d)
            return &x;
    return nullptr;
}

// Accepts null and returns an empty list for it, so a result of district() can be passed straight
// in. An empty result therefore means either that the district has no place names or that it
// doesn't exist.
QStringList keywords(const TADDR_2 *d)
{
    QStringList out;
    if (d)
        for (const TADDR_INFO &i : d->ADDR_INFO)
            out << i.KEYWORD_TEXT;
    return out;
}

// Unlike keywords(), this needs a province that exists: the pointer is used unchecked.
QStringList districtNames(const TADDR_1 *a)
{
    QStringList out;
    for (const TADDR_2 &d : a->ADDR2)
        out << d.ADDR2;
    return out;
}

} // namespace

// The address tree from the DOC files and the server's newer place names.
class TestAddrTree : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The tree and its name list are cleared together because they are read by shared
        // position. The area flags are not reset here; each test sets them through enable().
        gAddr1.clear();
        gslAddr1.clear();
        gUserSet.WORD_ADDR_NO = "";
        gUserInfo.GUBUN = "R";
        // Removes the province files of the previous test as well, which an enabled flag would
        // otherwise load again.
        QDir(docDir()).removeRecursively();
        testing_support::messages().clear();
        clearDailyLog();
        // 경기 before 서울: tree positions differ from the flag order.
        writeSkeleton({QStringLiteral("0|경기|수원시|영통동|영통"), QStringLiteral("0|서울|중구|명동|명동"),
                       QStringLiteral("0|서울|강남구|역삼동|역삼"), QStringLiteral("0|서울|강남구|삼성동|삼성"),
                       QStringLiteral("0|세종||조치원읍|조치원"), QStringLiteral("0|제주|제주시|연동|연동")});
    }

    void skeleton()
    {
        // Only one province is enabled and no province file exists, yet all four skeleton
        // provinces must appear: the flags choose place-name files, not skeleton entries.
        enable({QStringLiteral("서울")});
        proc_Load_AddrFiles();
        QCOMPARE(gslAddr1, (QStringList{"경기", "서울", "세종", "제주"}));
        const TADDR_1 *seoul = province(QStringLiteral("서울"));
        // The skeleton names 중구 first, so this order shows that districts are sorted and that the
        // two 강남구 lines make one entry.
        QCOMPARE(seoul->SL_ADDR2, (QStringList{"강남구", "중구"}));
        // The array stands in the list's order, so a position in one is the same entry in the other.
        QCOMPARE(districtNames(seoul), seoul->SL_ADDR2);
        QCOMPARE(district("서울", "강남구")->SL_ADDR3, (QStringList{"삼성동", "역삼동"}));
        // A province without districts has one named like itself.
        QCOMPARE(province(QStringLiteral("세종"))->SL_ADDR2, QStringList{QStringLiteral("세종")});
    }

    void provinceFlagsChooseFiles_data()
    {
        QTest::addColumn<QString>("gubun");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("loaded");
        QTest::newRow("jeju only") << "R" << QStringList{"제주"} << QStringList{"ADDR_17.dat"};
        QTest::newRow("jeju on the test server") << "T" << QStringList{"제주"} << QStringList{"TADDR_17.dat"};
        // The expected files stand in tree order, not in the order enabled: the skeleton puts 경기
        // first, so ADDR_02.dat is seen before ADDR_01.dat.
        QTest::newRow("seoul and gyeonggi")
            << "R" << QStringList{"서울", "경기"} << QStringList{"ADDR_02.dat", "ADDR_01.dat"};
    }
    void provinceFlagsChooseFiles()
    {
        QFETCH(QString, gubun);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, loaded);
        // Each file's single place name is the file's own name.
        for (const QString &prefix : {QString(), QStringLiteral("T")}) {
            // Both sets of files are always written, with and without the T. Reading the wrong
            // set, or a province that is off, then shows up as a wrong keyword.
            writeProvince(prefix + "ADDR_17.dat", {placeLine(1, prefix + "ADDR_17.dat", "제주", "제주시")});
            writeProvince(prefix + "ADDR_01.dat", {placeLine(2, prefix + "ADDR_01.dat", "서울", "중구")});
            writeProvince(prefix + "ADDR_02.dat", {placeLine(3, prefix + "ADDR_02.dat", "경기", "수원시")});
        }
        gUserInfo.GUBUN = gubun;
        enable(enabled);
        int steps = 0;
        proc_Load_AddrFiles([&steps] { ++steps; });
        QStringList read;
        // Walks the whole tree, not just the enabled provinces, so a place name that landed
        // anywhere unexpected is caught too.
        for (const TADDR_1 &a : gAddr1)
            for (const TADDR_2 &d : a.ADDR2)
                read << keywords(&d);
        QCOMPARE(read, loaded);
        // The callback runs once more than there are enabled provinces: 2 calls for 제주 alone, 3
        // for 서울 and 경기.
        QCOMPARE(steps, 1 + enabled.size());
        QVERIFY(testing_support::messages().texts().isEmpty());
    }

    // An empty district is accepted only where the province stands in as its own district. The 세종
    // line lands under 세종/세종, while the 서울 line has no such place and is dropped without
    // disturbing the line after it.
    void sejongWithoutDistrict()
    {
        writeProvince("ADDR_08.dat", {placeLine(5, QStringLiteral("정부청사"), "세종", "")});
        writeProvince("ADDR_01.dat", {placeLine(6, QStringLiteral("빈구"), "서울", ""),
                                      placeLine(7, QStringLiteral("명동성당"), "서울", "중구")});
        enable({QStringLiteral("세종"), QStringLiteral("서울")});
        proc_Load_AddrFiles();
        QCOMPARE(keywords(district("세종", "세종")), QStringList{QStringLiteral("정부청사")});
        QCOMPARE(keywords(district("서울", "중구")), QStringList{QStringLiteral("명동성당")});
        // The highest number over all files read: 5 from the 세종 file, 7 from the 서울 file.
        QCOMPARE(gUserSet.WORD_ADDR_NO.str(), QStringLiteral("7"));
    }

    void placeNameFields()
    {
        // The one line here with a 16th field, which must end up in WORD_ADDR.
        writeProvince("ADDR_01.dat", {placeLine(12, QStringLiteral("역삼빌딩"), "서울", "강남구", QStringLiteral("역삼 빌딩"))});
        enable({QStringLiteral("서울")});
        proc_Load_AddrFiles();
        const TADDR_2 *d = district("서울", "강남구");
        // SL_ADDR_NO keeps the number as text beside ADDR_INFO, where the same number is an
        // integer.
        QCOMPARE(d->SL_ADDR_NO, QStringList{QStringLiteral("12")});
        const TADDR_INFO &i = d->ADDR_INFO.at(0);
        QCOMPARE(i.ADDR_NO, 12);
        QCOMPARE(i.KEYWORD_NO, 3);
        QCOMPARE(i.WORD_ADDR, QStringLiteral("역삼 빌딩"));
        QCOMPARE(i.ADDR_4, QStringLiteral("서울 강남구 테헤란로 1"));
        // Put together by the load: the keyword, a line break, the road address, then the lot
        // address in brackets. Both addresses lose their leading province and district, so "서울 강남구
        // 테헤란로 1" becomes "테헤란로 1".
        QCOMPARE(i.ADDR_7, QStringLiteral("역삼빌딩\r\n테헤란로 1[역삼동 1]"));
        QCOMPARE(i.LAT_Y, 37.5);
        QCOMPARE(i.LNG_X, 127.25);
    }

    // New districts, districts out of order and a district in two runs:
    // every place name lands under its own district's name.
    void districtsByName()
    {
        // The skeleton gives 강남구 and 중구 at positions 0 and 1. In sorted order 마포구 moves 중구 to 2,
        // and 가나구 moves it to 3. A position remembered from the first 중구 line would thus point at
        // another district when A4 arrives.
        writeProvince("ADDR_01.dat", {placeLine(1, "A1", "서울", "중구"), placeLine(2, "A2", "서울", "마포구"),
                                      placeLine(3, "A3", "서울", "강남구"), placeLine(4, "A4", "서울", "중구"),
                                      placeLine(5, "A5", "서울", "가나구")});
        enable({QStringLiteral("서울")});
        proc_Load_AddrFiles();
        const TADDR_1 *seoul = province(QStringLiteral("서울"));
        QCOMPARE(seoul->SL_ADDR2, (QStringList{"가나구", "강남구", "마포구", "중구"}));
        QCOMPARE(districtNames(seoul), seoul->SL_ADDR2);
        QCOMPARE(keywords(district("서울", "중구")), (QStringList{"A1", "A4"}));
        // The number list must grow in step with ADDR_INFO, also when the district comes back in a
        // second run.
        QCOMPARE(district("서울", "중구")->SL_ADDR_NO, (QStringList{"1", "4"}));
        QCOMPARE(keywords(district("서울", "마포구")), QStringList{"A2"});
        QCOMPARE(keywords(district("서울", "강남구")), QStringList{"A3"});
        // The skeleton's names stay with their district.
        QCOMPARE(district("서울", "중구")->SL_ADDR3, QStringList{QStringLiteral("명동")});
    }

    // Names that differ only in letter case are one district, so the name
    // list and the array keep the same positions.
    void districtNameLetterCase()
    {
        // The first spelling read names the district; the line spelled "DCITY" adds its place name
        // to "Dcity" and makes no second entry.
        writeProvince("ADDR_01.dat", {placeLine(1, "A1", "서울", "Dcity"), placeLine(2, "A2", "서울", "DCITY")});
        enable({QStringLiteral("서울")});
        proc_Load_AddrFiles();
        const TADDR_1 *seoul = province(QStringLiteral("서울"));
        QCOMPARE(districtNames(seoul), seoul->SL_ADDR2);
        QCOMPARE(keywords(district("서울", "Dcity")), (QStringList{"A1", "A2"}));
    }

    void shortLineIsSkipped()
    {
        // The middle line has 5 fields instead of 15. It must cost only itself: A1 before it and
        // A3 after it still load.
        writeProvince("ADDR_01.dat", {placeLine(1, "A1", "서울", "중구"), QStringLiteral("2|3|짧은줄|서울|중구"),
                                      placeLine(3, "A3", "서울", "중구")});
        enable({QStringLiteral("서울")});
        proc_Load_AddrFiles();
        QCOMPARE(keywords(district("서울", "중구")), (QStringList{"A1", "A3"}));
        // The log names the file, the line counted from 1 and the number of fields found. init()
        // cleared the log, so the entry comes from this load.
        QVERIFY(dailyLog().contains(QStringLiteral("proc_Load_AddrFiles ADDR_01.dat line 2 skipped: 5 fields")));
    }

    void noProvinceEnabled()
    {
        // An empty list leaves all flags at "N". The skeleton is present, so the message comes
        // from the flags alone.
        enable({});
        proc_Load_AddrFiles();
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("설정->지역 에 사용하는 주소가 없습니다.")});
        QCOMPARE(testing_support::messages().shown.at(0).kind, QStringLiteral("E"));
        // The start-up's load tells it: the box takes no keys.
        QCOMPARE(testing_support::messages().raisedByProgram(), QList<bool>{true});
    }

    void missingSkeletonShowsNoAddress()
    {
        // init() has just written the skeleton, so it has to be removed here. 서울 stays enabled,
        // which shows that a missing skeleton alone is enough to raise the same message.
        QFile::remove(docDir() + QStringLiteral("addr1.dat"));
        enable({QStringLiteral("서울")});
        proc_Load_AddrFiles();
        QVERIFY(gAddr1.isEmpty());
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("설정->지역 에 사용하는 주소가 없습니다.")});
    }

    // The server adds what is newer than the files: the request carries the
    // highest number read, and rows go by their province's name.
    void serverPlaceNames()
    {
        // The shared connection must be up before proc_Sys_Addr runs, since its request goes to
        // this fake server.
        ServiceSetup setup;
        QVERIFY(setup.connectShared());
        writeProvince("ADDR_01.dat", {placeLine(40, "A40", "서울", "중구"), placeLine(41, "A41", "서울", "중구")});
        writeProvince("ADDR_02.dat", {placeLine(30, "B30", "경기", "수원시")});
        enable({QStringLiteral("서울"), QStringLiteral("경기")});
        proc_Load_AddrFiles();
        // Turns a file line into server columns, so both sources are tested with the same field
        // layout.
        const auto row = [](const QString &line) { return line.split(QLatin1Char('|')); };
        // The first page mixes enabled and disabled provinces; the second carries code "0" and
        // must be refused without undoing the first.
        setup.server.setReply(kAddrReq,
                              frames({objectPage({row(placeLine(50, "S50", "서울", "중구", QStringLiteral("무시"))),
                                                  row(placeLine(51, "S51", "경기", "성남시")),
                                                  row(placeLine(52, "S52", "제주", "제주시")),
                                                  row(placeLine(53, "S53", "세종", ""))}),
                                      objectPage({row(placeLine(60, "S60", "서울", "중구"))}, QStringLiteral("0"))}));
        proc_Sys_Addr();
        // One number covers all provinces: 41 from the 서울 file wins over 30 from the 경기 file,
        // although both were read.
        QCOMPARE(vals(setup.server, kAddrReq), QStringList{joined({"41"})});
        QCOMPARE(setup.server.requests().constLast().value(QStringLiteral("CALLTYPE")).toString(), QStringLiteral("ADM1"));
        // Server rows are appended behind those from the file. S60 is absent because its page was
        // refused.
        QCOMPARE(keywords(district("서울", "중구")), (QStringList{"A40", "A41", "S50"}));
        // The row for S50 carried a 16th column, but server rows don't fill WORD_ADDR from it,
        // unlike lines in the files.
        QVERIFY(district("서울", "중구")->ADDR_INFO.at(2).WORD_ADDR.isEmpty());
        // 성남시 is not in the skeleton, so the row has to create the district, and the name list
        // must follow.
        QCOMPARE(keywords(district("경기", "성남시")), QStringList{"S51"});
        QCOMPARE(districtNames(province("경기")), province("경기")->SL_ADDR2);
        // 제주 and 세종 are in the tree but not enabled, so their rows are left out.
        QVERIFY(keywords(district("제주", "제주시")).isEmpty());
        QVERIFY(keywords(district("세종", "세종")).isEmpty());
        // Only rows taken in raise the number: 52 and 53 belong to disabled provinces and 60 to
        // the refused page, which leaves 51.
        QCOMPARE(gUserSet.WORD_ADDR_NO.str(), QStringLiteral("51"));
        QVERIFY(dailyLog().contains(QStringLiteral("CS00_12_V01 is Fail 0:bad")));
    }

    // The skeleton lists 경기 before 서울, so a province's position in the
    // tree is not its flag's position: only the enabled 서울 takes rows.
    // A row too short to place is left out and the rest still load.
    void serverRowsGoByTheirProvinceFlag()
    {
        ServiceSetup setup;
        QVERIFY(setup.connectShared());
        // No province file is written, so every place name found below came from the server.
        enable({QStringLiteral("서울")});
        proc_Load_AddrFiles();
        const auto row = [](const QString &line) { return line.split(QLatin1Char('|')); };
        setup.server.setReply(kAddrReq, frames({objectPage({row(placeLine(70, "S70", "서울", "중구")),
                                                            row(placeLine(71, "G71", "경기", "수원시")),
                                                            {"72", "1", QStringLiteral("짧은줄"), "서울"},
                                                            row(placeLine(73, "S73", "서울", "강남구"))})}));
        proc_Sys_Addr();
        QCOMPARE(keywords(district("서울", "중구")), QStringList{"S70"});
        QCOMPARE(keywords(district("서울", "강남구")), QStringList{"S73"});
        QVERIFY(keywords(district("경기", "수원시")).isEmpty());
        // The short row is logged column by column, each followed by a bar, hence the one at the
        // end.
        QVERIFY(dailyLog().contains(QStringLiteral("CS00_12_V01 row skipped: 72|1|짧은줄|서울|")));
        QCOMPARE(gUserSet.WORD_ADDR_NO.str(), QStringLiteral("73"));
    }

    // With no place name read, the number stays the empty text set in init(), and the request
    // carries one empty field, not "0".
    void serverRequestWithoutFiles()
    {
        ServiceSetup setup;
        QVERIFY(setup.connectShared());
        enable({QStringLiteral("서울")});
        proc_Load_AddrFiles();
        setup.server.setReply(kAddrReq, frames({objectPage({})}));
        proc_Sys_Addr();
        QCOMPARE(vals(setup.server, kAddrReq), QStringList{joined({""})});
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// below; without it the meta-object is missing at link time.
QORVORT_TEST(TestAddrTree)
#include "tst_addrtree.moc"
