/*
 * Checks the IniFile class against real files: what it reads, which bytes it writes, and what is
 * left when a write fails. Tests put bytes on disk with writeRaw(), act through one or more
 * IniFile objects, then compare the values read back or the raw bytes, so that layout and code
 * page count as much as values. The held-write and failed-save tests put a hook in gWriteAllBytes
 * that counts or breaks writes. Most tests share one settings path, which is why init() removes
 * that file before each of them.
 */
#include <optional>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <sys/stat.h>
#include <utime.h>

#include "foundation/CodePage.h"
#include "foundation/FileReplace.h"
#include "foundation/IniFile.h"
#include "support/ChannelTestKit.h"
#include "support/RecordingPresenter.h"
#include "support/SmallDisk.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

namespace {

// The file name is joined on without a separator, so programDir() has to end in one. Tests on a
// small disk build their own path instead.
QString iniPath()
{
    return testing_support::programDir() + QStringLiteral("QORVORT_env.ini");
}

void writeRaw(const QByteArray &bytes)
{
    testing_support::writeProgramFile(QStringLiteral("QORVORT_env.ini"), bytes);
}

// A file that cannot be opened gives the same empty array as an empty file, so empty bytes do not
// show that the file exists.
QByteArray readRawAt(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray readRaw()
{
    return readRawAt(iniPath());
}

// A settings file of about the size of a real one (4.5 KB).
QByteArray realSizedFile()
{
    QString text = QStringLiteral("[USER]\r\nID=BGCGDG\r\nSAVEID=Y\r\n\r\n[ORD_COLUMN]\r\n");
    // Grows by size, not by a fixed count, and ends at or just past 4400 characters. The lines run
    // COL0=0, COL1=7, COL2=14; all is ASCII, so one character becomes one byte.
    for (int i = 0; text.size() < 4400; ++i)
        text += QStringLiteral("COL%1=%2\r\n").arg(i).arg(i * 7);
    return cp949::encode(text);
}

// The file's time set back by an hour, so that any rewrite shows in it.
void ageFile(const QString &path)
{
    struct stat st = {};
    // A failed check here returns from this helper alone: the test is marked failed, yet the
    // caller's next statement still runs.
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    const utimbuf times{st.st_atime - 3600, st.st_mtime - 3600};
    QVERIFY(::utime(QFile::encodeName(path).constData(), &times) == 0);
}

qint64 fileTimeNs(const QString &path)
{
    struct stat st = {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // Whole seconds times 1000000000 plus the nanosecond part, so two writes within one second can
    // still differ: 5 s and 20 ns give 5000000020.
    return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// The times an unsaved settings file was told, each in a box the program
// raised by itself: the write may come under a user's typing, whose keys it
// does not take.
int timesTold()
{
    // Pending events run first, so that a box raised through the event loop is recorded before the
    // count.
    QCoreApplication::processEvents();
    const QString text = QStringLiteral("설정 파일을 저장하지 못했습니다 (디스크 공간을 확인하세요).");
    int told = 0;
    // Counts over everything recorded so far, so a later call that still gives 1 shows that no
    // further box came.
    for (const MsgRequest &box : std::as_const(testing_support::messages().shown))
        told += box.raisedByProgram && box.text == text;
    return told;
}

} // namespace

// Qt Test runs each private slot as a test, after the slot of the same name ending in _data has
// supplied its rows. init() runs before each row too, so one row does not see the settings file of
// another.
class TestIniFile : public QObject
{
    Q_OBJECT
private slots:
    void init() { QFile::remove(iniPath()); }

    void caseInsensitiveRoundTrip()
    {
        IniFile ini(iniPath());
        QVERIFY(ini.WriteString(QStringLiteral("USER"), QStringLiteral("GUBUN"), QStringLiteral("R")));
        // Finds the entry in spite of the other case and changes the value alone: the file keeps
        // the spelling of the first write, USER and GUBUN.
        QVERIFY(ini.WriteString(QStringLiteral("User"), QStringLiteral("gubun"), QStringLiteral("T")));
        QCOMPARE(ini.ReadString(QStringLiteral("user"), QStringLiteral("Gubun"), QString()), QStringLiteral("T"));
        QVERIFY(ini.SectionExists(QStringLiteral("uSeR")));
        QVERIFY(ini.ValueExists(QStringLiteral("USER"), QStringLiteral("GUBUN")));
        // One section, one key: the second write replaced the first.
        QStringList sections;
        ini.ReadSections(sections);
        QCOMPARE(sections, QStringList{QStringLiteral("USER")});
        QCOMPARE(readRaw(), QByteArray("[USER]\r\nGUBUN=T\r\n"));
    }

    void koreanBytesInCodePage949()
    {
        IniFile ini(iniPath());
        const QString section = QStringLiteral("가맹점");
        const QString key = QStringLiteral("상호");
        // The last two syllables are in code page 949 but not in plain EUC-KR, so a narrower
        // encoder would lose them.
        const QString value = QStringLiteral("홍길동 치킨 똠햏");
        QVERIFY(ini.WriteString(section, key, value));
        QCOMPARE(readRaw(), cp949::encode(QLatin1Char('[') + section + QStringLiteral("]\r\n") + key
                                          + QLatin1Char('=') + value + QStringLiteral("\r\n")));
        QCOMPARE(IniFile(iniPath()).ReadString(section, key, QString()), value);
    }

    void existingFileReadsRight()
    {
        // A settings file as the program has always written it: code page 949,
        // comments, blank lines, keys spelt in other cases.
        writeRaw(cp949::encode(QStringLiteral("; 설정\r\n[User]\r\nID = 관리자 \r\nMsgClose=1\r\n\r\n"
                                              "[Print1]\r\nPORT=\"COM3\"\r\nHEX=0x1F\r\n")));
        IniFile ini(iniPath());
        // The blanks around the equals sign and at the end of the line belong to neither key nor
        // value.
        QCOMPARE(ini.ReadString(QStringLiteral("USER"), QStringLiteral("id"), QString()), QStringLiteral("관리자"));
        // Surrounding quotes are taken off on reading, while the file keeps them.
        QCOMPARE(ini.ReadString(QStringLiteral("PRINT1"), QStringLiteral("Port"), QString()), QStringLiteral("COM3"));
        // The 0x prefix makes the number hexadecimal: 1 * 16 + 15 = 31.
        QCOMPARE(ini.ReadInteger(QStringLiteral("Print1"), QStringLiteral("HEX"), 0), 31);
        QCOMPARE(ini.ReadBool(QStringLiteral("USER"), QStringLiteral("MSGCLOSE"), false), true);
        QStringList keys;
        ini.ReadSection(QStringLiteral("user"), keys);
        QCOMPARE(keys, (QStringList{QStringLiteral("ID"), QStringLiteral("MsgClose")}));
        // The list still holds ID and MsgClose from the call before, so the result shows that its
        // contents are replaced, not added to. HEX comes back as its text, not as 31.
        ini.ReadSectionValues(QStringLiteral("PRINT1"), keys);
        QCOMPARE(keys, (QStringList{QStringLiteral("PORT=COM3"), QStringLiteral("HEX=0x1F")}));
    }

    void defaults_data()
    {
        // Each stored text is read as a number with default 99 and as a flag with default true. A
        // 99 in the integer column therefore marks text that is no usable number, and only the
        // stored 0 turns the flag false.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("integer");
        QTest::addColumn<bool>("flag");
        QTest::newRow("number") << QStringLiteral("42") << 42 << true;
        QTest::newRow("zero") << QStringLiteral("0") << 0 << false;
        QTest::newRow("negative") << QStringLiteral("-7") << -7 << true;
        QTest::newRow("not a number") << QStringLiteral("abc") << 99 << true;
        QTest::newRow("empty") << QString() << 99 << true;
        // Above 2147483647, the largest 32-bit int, so the default comes back and not a cut-off
        // number.
        QTest::newRow("too large") << QStringLiteral("99999999999") << 99 << true;
        QTest::newRow("double sign") << QStringLiteral("--1") << 99 << true;
    }
    void defaults()
    {
        QFETCH(QString, stored);
        QFETCH(int, integer);
        QFETCH(bool, flag);
        IniFile ini(iniPath());
        QVERIFY(ini.WriteString(QStringLiteral("A"), QStringLiteral("K"), stored));
        QCOMPARE(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("K"), 99), integer);
        QCOMPARE(ini.ReadBool(QStringLiteral("A"), QStringLiteral("K"), true), flag);
        QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("missing"), QStringLiteral("d")), QStringLiteral("d"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("missing"), QStringLiteral("K"), 5), 5);
    }

    void writeThroughSeenByAnotherObject()
    {
        IniFile writer(iniPath());
        IniFile reader(iniPath());
        // The reader looks before the file exists, so it has already found nothing when the writer
        // makes the entry; holding on to that first answer would fail the next read.
        QCOMPARE(reader.ReadString(QStringLiteral("Msg"), QStringLiteral("u1"), QStringLiteral("none")), QStringLiteral("none"));
        QVERIFY(writer.WriteString(QStringLiteral("Msg"), QStringLiteral("u1"), QStringLiteral("1")));
        QCOMPARE(reader.ReadString(QStringLiteral("MSG"), QStringLiteral("U1"), QString()), QStringLiteral("1"));
        // Same size, same moment: still seen.
        QVERIFY(writer.WriteString(QStringLiteral("Msg"), QStringLiteral("u1"), QStringLiteral("2")));
        QCOMPARE(reader.ReadString(QStringLiteral("MSG"), QStringLiteral("U1"), QString()), QStringLiteral("2"));
        // The value is in the file itself once the call returns, not just shared between the two
        // objects in memory.
        QVERIFY(readRaw().contains("u1=2"));
    }

    void otherSectionsAndKeysUntouched()
    {
        // Has a comment inside a section and blank lines between sections, the parts that a
        // rewrite from parsed keys alone would drop.
        const QByteArray before = cp949::encode(QStringLiteral(
            "[USER]\r\nID=a\r\n; 주석\r\nPW=b\r\n\r\n[ORD_COLUMN]\r\nCOL1=10\r\n\r\n[Status]\r\nS1=1\r\n"));
        writeRaw(before);
        IniFile ini(iniPath());
        QVERIFY(ini.WriteString(QStringLiteral("user"), QStringLiteral("SAVE_ID"), QStringLiteral("Y")));
        QVERIFY(ini.WriteString(QStringLiteral("ord_column"), QStringLiteral("col1"), QStringLiteral("20")));
        // SAVE_ID goes right after PW=b, ahead of the blank line that closes the section, and COL1
        // keeps its spelling though it was written as col1.
        QCOMPARE(readRaw(), cp949::encode(QStringLiteral(
                                "[USER]\r\nID=a\r\n; 주석\r\nPW=b\r\nSAVE_ID=Y\r\n\r\n[ORD_COLUMN]\r\nCOL1=20\r\n\r\n"
                                "[Status]\r\nS1=1\r\n")));
        QVERIFY(ini.DeleteKey(QStringLiteral("USER"), QStringLiteral("pw")));
        QVERIFY(ini.EraseSection(QStringLiteral("ORD_COLUMN")));
        // The erased section takes its header, COL1 and the blank line after it along, so a single
        // blank line stays between SAVE_ID=Y and [Status].
        QCOMPARE(readRaw(), cp949::encode(QStringLiteral("[USER]\r\nID=a\r\n; 주석\r\nSAVE_ID=Y\r\n\r\n[Status]\r\nS1=1\r\n")));
        QVERIFY(!ini.SectionExists(QStringLiteral("ORD_COLUMN")));
        // Comments and blank lines are no keys, not even of an empty name.
        QCOMPARE(ini.ReadString(QStringLiteral("USER"), QString(), QStringLiteral("d")), QStringLiteral("d"));
        QVERIFY(!ini.ValueExists(QStringLiteral("USER"), QString()));
        QCOMPARE(ini.ReadString(QStringLiteral("STATUS"), QStringLiteral("s1"), QString()), QStringLiteral("1"));
    }

    // Bytes that are no character of the file's code (a file written by
    // another program) are kept as they were when another key is written;
    // found by the settings-file fuzz target.
    void undecodableLinesKeptByteForByte_data()
    {
        // The head goes in front of the sample: the three mark bytes make the file UTF-8, and
        // without them it is read as code page 949.
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("code page 949") << QByteArray();
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF");
    }
    void undecodableLinesKeptByteForByte()
    {
        QFETCH(QByteArray, head);
        // A hex escape swallows every hex digit that follows it; n, = and v are none, so each
        // escape stays one byte.
        const QByteArray odd = "[\xF4\xF4name]\r\nK\xFF=\x80v\r\n";
        writeRaw(head + odd + "[USER]\r\nID=a\r\n");
        IniFile ini(iniPath());
        QStringList before;
        ini.ReadSections(before);
        QVERIFY(ini.WriteString(QStringLiteral("USER"), QStringLiteral("PW"), QStringLiteral("b")));
        // One line is added at the end and nothing else moves. Decoding and encoding the odd lines
        // again could put replacement characters in them, which this comparison would show.
        QCOMPARE(readRaw(), head + odd + "[USER]\r\nID=a\r\nPW=b\r\n");
        QStringList after;
        ini.ReadSections(after);
        QCOMPARE(after, before);
    }

    void lineBreakInValueCannotForgeKeys()
    {
        IniFile ini(iniPath());
        // Written as it stands, this value would spread over three lines and bring in a second
        // [USER] header with a PW key under it.
        QVERIFY(ini.WriteString(QStringLiteral("USER"), QStringLiteral("ID"), QStringLiteral("x\r\n[USER]\r\nPW=stolen")));
        QVERIFY(!ini.ValueExists(QStringLiteral("USER"), QStringLiteral("PW")));
        QStringList sections;
        ini.ReadSections(sections);
        QCOMPARE(sections.size(), 1);
    }

    void utf8FileStaysUtf8()
    {
        // The mark settles the encoding for later writes as well. A Korean syllable takes three
        // bytes here against two in code page 949, so a line added in the wrong code would show in
        // the raw comparison.
        writeRaw(QByteArray("\xEF\xBB\xBF[A]\r\nK=") + QStringLiteral("한글").toUtf8() + "\r\n");
        IniFile ini(iniPath());
        QCOMPARE(ini.ReadString(QStringLiteral("a"), QStringLiteral("k"), QString()), QStringLiteral("한글"));
        QVERIFY(ini.WriteString(QStringLiteral("A"), QStringLiteral("L"), QStringLiteral("값")));
        QCOMPARE(readRaw(), QByteArray("\xEF\xBB\xBF[A]\r\nK=") + QStringLiteral("한글\r\nL=값\r\n").toUtf8());
    }

    // A disk with no room left: the save fails, the file keeps every old byte,
    // the log says why and the user hears it once; with room again the next
    // save writes the new value.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("mount");
        QTest::newRow("small file system filled") << true;
        QTest::newRow("writes failing for want of space") << false;
    }
    void fullDiskKeepsTheOldFile()
    {
        QFETCH(bool, mount);
        // Made for both rows but used only when mount is true; the other row keeps its file in the
        // program folder and lets a hook play the full disk.
        testing_support::SmallDisk disk(testing_support::programDir() + QStringLiteral("disk"), QStringLiteral("size=16k"));
        if (mount && !disk.mounted())
            QSKIP("not here: no small file system can be mounted here (needs root); the other row covers the rule");
        const QString path = mount ? disk.path(QStringLiteral("QORVORT_env.ini")) : iniPath();
        const QByteArray old = realSizedFile();
        {
            // The inner block closes the file, which flushes its bytes, before the disk is filled.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(old), old.size());
        }
        // Held in an optional so that reset() can lift the failure in the middle of the test, as
        // makeRoom() does for the mounted disk.
        std::optional<testing_support::ScopedHook<decltype(gWriteAllBytes)>> noSpace;
        if (mount)
            disk.fill();
        else
            noSpace.emplace(gWriteAllBytes, [](QFileDevice &f, const QByteArray &b) {
                // About half of some 4400 bytes go out before the failure, so a save that wrote
                // straight over the settings file would leave it torn. The returned text is the
                // reason for the failure; an empty one means success.
                f.write(b.left(b.size() / 2));
                return QStringLiteral("No space left on device");
            });
        channel_testing::clearDailyLog();

        IniFile ini(path);
        QVERIFY(!ini.WriteString(QStringLiteral("USER"), QStringLiteral("ID"), QStringLiteral("CHANGED")));
        QCOMPARE(readRawAt(path), old);
        // The refused value is not kept in memory either: a read gives what the file holds.
        QCOMPARE(ini.ReadString(QStringLiteral("USER"), QStringLiteral("ID"), QString()), QStringLiteral("BGCGDG"));
        QVERIFY(!ini.WriteString(QStringLiteral("USER"), QStringLiteral("NEW_KEY"), QStringLiteral("1")));
        QCOMPARE(readRawAt(path), old);
        const QStringList log = channel_testing::dailyLogLines().filter(QStringLiteral("INI SAVE FAIL "));
        QCOMPARE(log.size(), 2);
        QVERIFY2(log.first().startsWith(QStringLiteral("INI SAVE FAIL No space left on device")), qPrintable(log.first()));
        // Two failed saves make two log lines but a single box.
        QCOMPARE(timesTold(), 1);

        if (mount)
            disk.makeRoom();
        else
            noSpace.reset();
        QVERIFY(ini.WriteString(QStringLiteral("USER"), QStringLiteral("ID"), QStringLiteral("CHANGED")));
        QCOMPARE(IniFile(path).ReadString(QStringLiteral("user"), QStringLiteral("id"), QString()), QStringLiteral("CHANGED"));
        // ID changes in its place and SAVEID still follows it, so the retry kept the order of the
        // lines.
        QVERIFY(readRawAt(path).startsWith("[USER]\r\nID=CHANGED\r\nSAVEID=Y\r\n"));
        QCOMPARE(timesTold(), 1);
    }

    // No file can be made beside the settings file (the file system has no
    // inode left): the file is rewritten in place, and when the disk is full
    // half way its old bytes are put back.
    void rewriteInPlaceWhenNoFileCanBeMadeBeside()
    {
        // The three inodes go to the root folder, the settings file and the filler, so no
        // temporary file can be made afterwards.
        testing_support::SmallDisk disk(testing_support::programDir() + QStringLiteral("disk"),
                                        QStringLiteral("size=16k,nr_inodes=3"));
        if (!disk.mounted())
            QSKIP("not here: no small file system can be mounted here (needs root)");
        const QString path = disk.path(QStringLiteral("QORVORT_env.ini"));
        const QByteArray old = realSizedFile();
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(old), old.size());
        }
        // The filler takes the last inode and all the room.
        disk.fill();
        // Proves the condition that the test stands on: with an inode to spare, the save could use
        // a file beside the old one and the rewrite in place would go untested.
        QVERIFY(!QFile(disk.path(QStringLiteral("one-more"))).open(QIODevice::WriteOnly));

        IniFile ini(path);
        // Shorter than before: fits where the old bytes were.
        QVERIFY(ini.DeleteKey(QStringLiteral("ORD_COLUMN"), QStringLiteral("COL0")));
        // The equals sign keeps the match exact, as COL10= does not contain COL0=.
        QVERIFY(!readRawAt(path).contains("COL0="));
        const QByteArray shorter = readRawAt(path);
        // Longer than the room the file has: the old bytes stay.
        QVERIFY(!ini.WriteString(QStringLiteral("USER"), QStringLiteral("LONG"), QString(8000, QLatin1Char('x'))));
        // With 4 KB pages a file of about 4400 bytes holds two, 8192 bytes in all, while the 8000
        // added characters bring the need to about 12400. The write runs out of room, and the
        // contents from before it must be back.
        QCOMPARE(readRawAt(path), shorter);
    }

    // The file is written only when what it reads back changes; a change made
    // by someone else is read, even in the same clock tick.
    void rewritesOnlyOnChange_data()
    {
        // A step is a verb followed by section, key and value, split at the blanks; the second
        // column says whether the file must have been touched.
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("same value") << "write USER ID a" << false;
        QTest::newRow("same value, other case of key") << "write user id a" << false;
        // The quoted entry already reads back as q, so the write changes nothing and the quotes
        // stay in the file.
        QTest::newRow("same value quoted in the file") << "write USER QUOTED q" << false;
        QTest::newRow("same number") << "int USER N 5" << false;
        QTest::newRow("same flag") << "bool USER FLAG 1" << false;
        QTest::newRow("other value") << "write USER ID b" << true;
        QTest::newRow("other number") << "int USER N 6" << true;
        QTest::newRow("new key") << "write USER NEW x" << true;
        QTest::newRow("new section") << "write NEWSEC K x" << true;
        // Deleting or erasing what is not there counts as success, yet leaves the file alone.
        QTest::newRow("missing key deleted") << "delete USER NONE" << false;
        QTest::newRow("key deleted") << "delete USER ID" << true;
        QTest::newRow("missing section erased") << "erase NONE" << false;
        QTest::newRow("section erased") << "erase USER" << true;
    }
    void rewritesOnlyOnChange()
    {
        QFETCH(QString, step);
        QFETCH(bool, rewritten);
        const QByteArray before("[USER]\r\nID=a\r\nQUOTED=\"q\"\r\nN=5\r\nFLAG=1\r\n");
        writeRaw(before);
        // Without this a rewrite could fall in the same clock tick as writeRaw() and leave the
        // time equal, which would hide it.
        ageFile(iniPath());
        const qint64 timeBefore = fileTimeNs(iniPath());
        IniFile ini(iniPath());
        const QStringList w = step.split(QLatin1Char(' '));
        // A delete step has three words and an erase step two, so w[3] is read only for the
        // writing verbs, whose steps have four.
        if (w[0] == QLatin1String("write"))
            QVERIFY(ini.WriteString(w[1], w[2], w[3]));
        else if (w[0] == QLatin1String("int"))
            QVERIFY(ini.WriteInteger(w[1], w[2], w[3].toInt()));
        else if (w[0] == QLatin1String("bool"))
            QVERIFY(ini.WriteBool(w[1], w[2], w[3] == QLatin1String("1")));
        else if (w[0] == QLatin1String("delete"))
            QVERIFY(ini.DeleteKey(w[1], w[2]));
        else
            QVERIFY(ini.EraseSection(w[1]));
        // The time catches a rewrite with equal bytes, which the comparison of contents after it
        // cannot see.
        QCOMPARE(fileTimeNs(iniPath()) != timeBefore, rewritten);
        QCOMPARE(readRaw() != before, rewritten);
    }

    void outsideChangeIsRead_data()
    {
        QTest::addColumn<bool>("aged");
        QTest::newRow("changed in the same clock tick") << false;
        QTest::newRow("changed long after the reading") << true;
    }
    void outsideChangeIsRead()
    {
        QFETCH(bool, aged);
        // Ten bytes, as many as the later contents, so the size gives no sign of the change.
        // Without ageing the time may be equal too; with it the time jumps by an hour.
        writeRaw("[A]\r\nK=1\r\n");
        if (aged)
            ageFile(iniPath());
        IniFile ini(iniPath());
        QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("K"), QString()), QStringLiteral("1"));
        // Read a second time so that a copy kept from the first reading would already be in use
        // when the file changes.
        QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("K"), QString()), QStringLiteral("1"));
        // Same size, written where it is (as an editor or another program may).
        writeRaw("[A]\r\nK=2\r\n");
        QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("K"), QString()), QStringLiteral("2"));
        QCOMPARE(IniFile(iniPath()).ReadString(QStringLiteral("a"), QStringLiteral("k"), QString()), QStringLiteral("2"));
    }

    // A megabyte on one line (a damaged or hand-edited file) costs one
    // reading, not one per value: the start reads hundreds of values.
    void longLineReadOnce()
    {
        writeRaw("[JUNK]\r\nX=" + QByteArray(1024 * 1024, 'x') + "\r\n[USER]\r\nID=a\r\n");
        ageFile(iniPath());
        // Started after the big file is made, so that writing the megabyte does not count.
        const channel_testing::OwnTime own;
        for (int i = 0; i < 1000; ++i) {
            // A new object on each pass, so the parsed contents have to outlive the object that
            // read them for the time limit to hold.
            IniFile ini(iniPath());
            QCOMPARE(ini.ReadString(QStringLiteral("USER"), QStringLiteral("ID"), QString()), QStringLiteral("a"));
            QVERIFY(!ini.ValueExists(QStringLiteral("USER"), QStringLiteral("PW")));
        }
        // Each reading of the whole file takes milliseconds of the thread's
        // own work (more under the sanitizers): a thousand of them would
        // take many seconds.
        QVERIFY2(own.ownMs() < 3000, qPrintable(QString::number(own.ownMs())));
        IniFile ini(iniPath());
        QVERIFY(ini.WriteString(QStringLiteral("USER"), QStringLiteral("ID"), QStringLiteral("b")));
        // The 10 bytes before the run of x and the 16 after it make 26; changing a to b keeps the
        // length.
        QCOMPARE(readRaw().size(), 1024 * 1024 + 26);
        QVERIFY(readRaw().endsWith("[USER]\r\nID=b\r\n"));
    }

    // A hold keeps a burst of writes in memory: every object of the file reads
    // them at once, the file is written once when the last hold ends, and an
    // inner hold's end writes nothing.
    void heldWritesReachTheFileOnce_data()
    {
        QTest::addColumn<bool>("nested");
        QTest::newRow("one hold") << false;
        QTest::newRow("hold within a hold") << true;
    }
    void heldWritesReachTheFileOnce()
    {
        QFETCH(bool, nested);
        const QByteArray before("[USER]\r\nID=a\r\n");
        writeRaw(before);
        int writes = 0;
        // Counts the calls but still writes the bytes, so that the file can be checked as well. It
        // stays in place to the end of the test and thus sees writes during the holds and after
        // them.
        const testing_support::ScopedHook counting(gWriteAllBytes, [&](QFileDevice &f, const QByteArray &b) {
            ++writes;
            return f.write(b) == b.size() ? QString() : f.errorString();
        });
        IniFile ini(iniPath());
        {
            const IniFileWriteHold outer(ini);
            {
                // The inner hold is made from a temporary IniFile that is gone by the next
                // statement, so a hold has to stand for the file and not for the object given to
                // it.
                std::optional<IniFileWriteHold> inner;
                if (nested)
                    inner.emplace(IniFile(iniPath()));
                for (int i = 0; i < 5; ++i)
                    QVERIFY(ini.WriteInteger(QStringLiteral("MAIN_GIRD"), QStringLiteral("Width_%1").arg(i), 50 + i));
                QVERIFY(ini.WriteString(QStringLiteral("USER"), QStringLiteral("ID"), QStringLiteral("b")));
                // Another object, asked in another case, finds the last of the five widths, 50 + 4
                // = 54, although the file does not have it yet.
                QCOMPARE(IniFile(iniPath()).ReadInteger(QStringLiteral("main_gird"), QStringLiteral("width_4"), 0), 54);
                QCOMPARE(IniFile(iniPath()).ReadString(QStringLiteral("USER"), QStringLiteral("ID"), QString()),
                         QStringLiteral("b"));
            }
            // In the nested row the inner hold has just ended, and the outer one still keeps all
            // six writes back.
            QCOMPARE(writes, 0);
            QCOMPARE(readRaw(), before);
        }
        QCOMPARE(writes, 1);
        // Six calls end in one write: the changed ID stays in its place, and the new section
        // follows at the end with its keys in the order written.
        QCOMPARE(readRaw(), QByteArray("[USER]\r\nID=b\r\n[MAIN_GIRD]\r\nWidth_0=50\r\nWidth_1=51\r\n"
                                       "Width_2=52\r\nWidth_3=53\r\nWidth_4=54\r\n"));
        // Nothing held: nothing written at the end.
        {
            const IniFileWriteHold idle(ini);
            QCOMPARE(ini.ReadString(QStringLiteral("USER"), QStringLiteral("ID"), QString()), QStringLiteral("b"));
        }
        QCOMPARE(writes, 1);
        QVERIFY(ini.WriteString(QStringLiteral("USER"), QStringLiteral("ID"), QStringLiteral("c")));
        QCOMPARE(writes, 2);
    }

    // A held burst that cannot be written at its end keeps the file as it
    // was, is logged and told as any failed save; the next write tries again.
    void heldWritesThatFailAreTold()
    {
        const QByteArray old = realSizedFile();
        writeRaw(old);
        channel_testing::clearDailyLog();
        // The notice state and the recorded boxes are cleared so that the single box counted below
        // belongs to this burst.
        proc_ResetSettingsSaveNotice();
        testing_support::messages().clear();
        IniFile ini(iniPath());
        {
            // Must be declared before the hold. Locals are destroyed in reverse order, so the hold
            // ends and writes while this hook still fails; the other way round the write would
            // succeed.
            const testing_support::ScopedHook noSpace(gWriteAllBytes, [](QFileDevice &f, const QByteArray &b) {
                f.write(b.left(b.size() / 2));
                return QStringLiteral("No space left on device");
            });
            const IniFileWriteHold hold(ini);
            // Under a hold the call returns true with nothing on disk yet, so its caller does not
            // learn of the later failure from the result; the log and the box tell of it.
            QVERIFY(ini.WriteString(QStringLiteral("USER"), QStringLiteral("ID"), QStringLiteral("CHANGED")));
        }
        QCOMPARE(readRaw(), old);
        QCOMPARE(channel_testing::dailyLogLines().filter(QStringLiteral("INI SAVE FAIL No space left on device")).size(), 1);
        QCOMPARE(timesTold(), 1);
        // The held value is given up with the failed write, so reads agree with the file again.
        QCOMPARE(ini.ReadString(QStringLiteral("USER"), QStringLiteral("ID"), QString()), QStringLiteral("BGCGDG"));
        QVERIFY(ini.WriteString(QStringLiteral("USER"), QStringLiteral("ID"), QStringLiteral("CHANGED")));
        QVERIFY(readRaw().startsWith("[USER]\r\nID=CHANGED\r\n"));
    }

    void unwritableFileReportsFailure()
    {
        // The folder does not exist, so the file cannot be made. The refused value must not linger
        // in memory: the read gives the default d.
        IniFile ini(testing_support::programDir() + QStringLiteral("no/such/folder/x.ini"));
        QVERIFY(!ini.WriteString(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("1")));
        QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("d")), QStringLiteral("d"));
    }
};

// The moc output is included because the Q_OBJECT class is defined in a .cpp file; without it the
// class would have no meta-object code to link.
QORVORT_TEST(TestIniFile)
#include "tst_ini.moc"
