#include <QFile>
#include <QTest>

#include "foundation/CodePage.h"
#include "foundation/IniFile.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

namespace {

QString iniPath()
{
    return testing_support::programDir() + QStringLiteral("QORVORT_env.ini");
}

void writeRaw(const QByteArray &bytes)
{
    testing_support::writeProgramFile(QStringLiteral("QORVORT_env.ini"), bytes);
}

QByteArray readRaw()
{
    QFile f(iniPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT
private slots:
    void init() { QFile::remove(iniPath()); }

    void caseInsensitiveRoundTrip()
    {
        IniFile ini(iniPath());
        QVERIFY(ini.WriteString(QStringLiteral("USER"), QStringLiteral("GUBUN"), QStringLiteral("R")));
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
        QCOMPARE(ini.ReadString(QStringLiteral("USER"), QStringLiteral("id"), QString()), QStringLiteral("관리자"));
        QCOMPARE(ini.ReadString(QStringLiteral("PRINT1"), QStringLiteral("Port"), QString()), QStringLiteral("COM3"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("Print1"), QStringLiteral("HEX"), 0), 31);
        QCOMPARE(ini.ReadBool(QStringLiteral("USER"), QStringLiteral("MSGCLOSE"), false), true);
        QStringList keys;
        ini.ReadSection(QStringLiteral("user"), keys);
        QCOMPARE(keys, (QStringList{QStringLiteral("ID"), QStringLiteral("MsgClose")}));
        ini.ReadSectionValues(QStringLiteral("PRINT1"), keys);
        QCOMPARE(keys, (QStringList{QStringLiteral("PORT=COM3"), QStringLiteral("HEX=0x1F")}));
    }

    void defaults_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("integer");
        QTest::addColumn<bool>("flag");
        QTest::newRow("number") << QStringLiteral("42") << 42 << true;
        QTest::newRow("zero") << QStringLiteral("0") << 0 << false;
        QTest::newRow("negative") << QStringLiteral("-7") << -7 << true;
        QTest::newRow("not a number") << QStringLiteral("abc") << 99 << true;
        QTest::newRow("empty") << QString() << 99 << true;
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
        QCOMPARE(reader.ReadString(QStringLiteral("Msg"), QStringLiteral("u1"), QStringLiteral("none")), QStringLiteral("none"));
        QVERIFY(writer.WriteString(QStringLiteral("Msg"), QStringLiteral("u1"), QStringLiteral("1")));
        QCOMPARE(reader.ReadString(QStringLiteral("MSG"), QStringLiteral("U1"), QString()), QStringLiteral("1"));
        // Same size, same moment: still seen.
        QVERIFY(writer.WriteString(QStringLiteral("Msg"), QStringLiteral("u1"), QStringLiteral("2")));
        QCOMPARE(reader.ReadString(QStringLiteral("MSG"), QStringLiteral("U1"), QString()), QStringLiteral("2"));
        QVERIFY(readRaw().contains("u1=2"));
    }

    void otherSectionsAndKeysUntouched()
    {
        const QByteArray before = cp949::encode(QStringLiteral(
            "[USER]\r\nID=a\r\n; 주석\r\nPW=b\r\n\r\n[ORD_COLUMN]\r\nCOL1=10\r\n\r\n[Status]\r\nS1=1\r\n"));
        writeRaw(before);
        IniFile ini(iniPath());
        QVERIFY(ini.WriteString(QStringLiteral("user"), QStringLiteral("SAVE_ID"), QStringLiteral("Y")));
        QVERIFY(ini.WriteString(QStringLiteral("ord_column"), QStringLiteral("col1"), QStringLiteral("20")));
        QCOMPARE(readRaw(), cp949::encode(QStringLiteral(
                                "[USER]\r\nID=a\r\n; 주석\r\nPW=b\r\nSAVE_ID=Y\r\n\r\n[ORD_COLUMN]\r\nCOL1=20\r\n\r\n"
                                "[Status]\r\nS1=1\r\n")));
        QVERIFY(ini.DeleteKey(QStringLiteral("USER"), QStringLiteral("pw")));
        QVERIFY(ini.EraseSection(QStringLiteral("ORD_COLUMN")));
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
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("code page 949") << QByteArray();
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF");
    }
    void undecodableLinesKeptByteForByte()
    {
        QFETCH(QByteArray, head);
        const QByteArray odd = "[\xF4\xF4name]\r\nK\xFF=\x80v\r\n";
        writeRaw(head + odd + "[USER]\r\nID=a\r\n");
        IniFile ini(iniPath());
        QStringList before;
        ini.ReadSections(before);
        QVERIFY(ini.WriteString(QStringLiteral("USER"), QStringLiteral("PW"), QStringLiteral("b")));
        QCOMPARE(readRaw(), head + odd + "[USER]\r\nID=a\r\nPW=b\r\n");
        QStringList after;
        ini.ReadSections(after);
        QCOMPARE(after, before);
    }

    void lineBreakInValueCannotForgeKeys()
    {
        IniFile ini(iniPath());
        QVERIFY(ini.WriteString(QStringLiteral("USER"), QStringLiteral("ID"), QStringLiteral("x\r\n[USER]\r\nPW=stolen")));
        QVERIFY(!ini.ValueExists(QStringLiteral("USER"), QStringLiteral("PW")));
        QStringList sections;
        ini.ReadSections(sections);
        QCOMPARE(sections.size(), 1);
    }

    void utf8FileStaysUtf8()
    {
        writeRaw(QByteArray("\xEF\xBB\xBF[A]\r\nK=") + QStringLiteral("한글").toUtf8() + "\r\n");
        IniFile ini(iniPath());
        QCOMPARE(ini.ReadString(QStringLiteral("a"), QStringLiteral("k"), QString()), QStringLiteral("한글"));
        QVERIFY(ini.WriteString(QStringLiteral("A"), QStringLiteral("L"), QStringLiteral("값")));
        QCOMPARE(readRaw(), QByteArray("\xEF\xBB\xBF[A]\r\nK=") + QStringLiteral("한글\r\nL=값\r\n").toUtf8());
    }

    void unwritableFileReportsFailure()
    {
        IniFile ini(testing_support::programDir() + QStringLiteral("no/such/folder/x.ini"));
        QVERIFY(!ini.WriteString(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("1")));
        QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("d")), QStringLiteral("d"));
    }
};

QORVORT_TEST(TestIniFile)
#include "tst_ini.moc"
