/*
 * Checks that the settings file of the program folder is read into the global settings structures
 * with the right keys, defaults and conversions, and that the regions file and the per-store
 * sections survive a write and a read. A test writes an ini text through writeIni(), lets
 * readAll() run the reading procedures in a fixed order, and then compares the globals they
 * filled. The table-driven tests name their targets as text; everyKey() looks them up through
 * field(), conversions() through a table of its own. Values that go to the main window and not to
 * a global are caught by hooks passed into the reading. The globals and the files outlive a test,
 * so init() resets both before the next one.
 */
#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>

#include "foundation/CodePage.h"
#include "foundation/ColorText.h"
#include "foundation/IniFile.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "main/Settings.h"
#include "support/ChannelTestKit.h"
#include "support/FakePlatform.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

namespace {

// Tests that look at the file directly and tests that let the program read it share this path, so
// both see the same file.
QString iniPath()
{
    // The name is appended without a separator, so programDir() has to end with one.
    return testing_support::programDir() + QStringLiteral("QORVORT_env.ini");
}

// Writes the settings file as the Windows profile functions leave it: CR LF
// lines in code page 949.
void writeIni(const QString &text)
{
    // replace() changes its string in place, so it works on a copy of the const text. Callers
    // write plain LF; a text that already had CR LF would end up with CR CR LF. Line ends are
    // changed before the encoding, while the text is still Unicode.
    testing_support::writeProgramFile(QStringLiteral("QORVORT_env.ini"),
                                      cp949::encode(QString(text).replace(QLatin1String("\n"), QLatin1String("\r\n"))));
}

// Runs the reading in one go: the general part first, then the caller-ID lines and the printers.
// The IniFile is opened anew on each call, so a test can rewrite the file and call this again.
// With the default argument no hook is set, and the reading has to cope with that.
void readAll(const TSettingsHooks &hooks = {})
{
    IniFile ini(iniPath());
    proc_ReadSettingsBeforeLogin(ini, iniPath(), hooks);
    // Section numbers start at 1 while the arrays start at 0: [COMCID2] and [MULTI_COMCID2] arrive
    // in gComCidInfo[1] and gComCidInfo3[1].
    for (int n = 1; n <= 2; ++n) {
        proc_ReadComCidSettings(ini, n);
        proc_ReadComCidLines(ini, n);
    }
    // Four printer sections, [Print1] to [Print4], fill gPrintSet[0] to gPrintSet[3].
    for (int n = 1; n <= 4; ++n)
        proc_ReadPrintSettings(ini, n);
}


// Store-status options as the reading hands them to the main window.
struct StatusOptions
{
    // These start as false although the reading's default for the three options is on, so an
    // untouched structure does not look like a default that was read.
    bool tel = false, account = false, wkDay = false;
};
// Filled by the hook in everyKey() and read back by field(). init() does not reset it, so its
// content means something only after a readAll() that was given that hook.
StatusOptions g_options;

// Turns a bool into the same "1" or "0" the text fields hold, so that a single string column can
// state the expected value of either kind.
QString flag(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// The value of one target of the reading, by name, as text.
QString field(const QString &name)
{
    using F = std::function<QString()>;
    // References, not copies: field() is called twice in one test, before and after a second
    // reading, and has to show the globals as they are at each call.
    const TUSER_SET &s = gUserSet;
    const TUSER_INFO &u = gUserInfo;
    // Index 2 is the third printer, which is why the printer rows of everyKey_data() write to
    // [Print3]. A row for another printer number would be compared with the wrong element.
    const TPRINT_SET &p = gPrintSet[2];
    // Index 1 belongs to the second line, matching the [COMCID2] rows; the next reference does the
    // same for [MULTI_COMCID2].
    const TCOM_CID_INFO &c = gComCidInfo[1];
    const TCOM_CID_INFO &m = gComCidInfo3[1];
    auto n = [](int v) { return QString::number(v); };
    // Gives the name for a known colour and the $ form for others: clAqua stays "clAqua", while
    // 0x123456 becomes "$00123456". The expected texts of the colour rows have to be written in
    // that form.
    auto col = [](TColor v) { return ColorText::colorToText(v); };
    // Each entry is a function, so only the value asked for is fetched. The functions capture the
    // locals above by reference and are valid only until field() returns. gComCidInfo3[2] holds
    // the delivery link, behind the two elements of the [MULTI_COMCID] sections. Lists are joined
    // with commas, so a list of two empty entries shows as "," and an empty list as "".
    const QHash<QString, F> fields = {
        {"ID", [&] { return u.ID; }}, {"PW", [&] { return u.PW; }},
        {"SaveId", [&] { return s.SaveId.str(); }}, {"SavePw", [&] { return s.SavePw.str(); }},
        {"GUBUN", [&] { return u.GUBUN.str(); }}, {"MuteSound", [&] { return s.MuteSound.str(); }},
        {"GoodType", [&] { return n(s.GoodType); }}, {"StockUse", [&] { return s.StockUse.str(); }},
        {"ReqTime", [&] { return n(s.ReqTime); }}, {"QookStatus", [&] { return s.QookStatus.str(); }},
        {"StoreCard", [&] { return s.StoreCard.str(); }}, {"GoodsAdd", [&] { return s.GoodsAdd.str(); }},
        {"Msg1", [&] { return s.Msg1; }}, {"Msg2", [&] { return s.Msg2; }}, {"Msg3", [&] { return s.Msg3; }},
        {"Msg4", [&] { return s.Msg4; }}, {"Msg5", [&] { return s.Msg5; }},
        {"Alam_Login", [&] { return s.Alam_Login.str(); }}, {"Alam_MSG", [&] { return s.Alam_MSG; }},
        {"Alam_1001", [&] { return s.Alam_1001.str(); }}, {"Alam_3001", [&] { return s.Alam_3001.str(); }},
        {"Alam_3003", [&] { return s.Alam_3003.str(); }}, {"Alam_4001", [&] { return s.Alam_4001.str(); }},
        {"Alarm_Message", [&] { return s.Alarm_Message.str(); }}, {"FONT_SIZE", [&] { return n(s.FONT_SIZE); }},
        {"DATA_HEIGHT", [&] { return n(s.DATA_HEIGHT); }}, {"MsgClose", [&] { return n(s.MsgClose); }},
        {"NOTICE_ALAM", [&] { return s.NOTICE_ALAM.str(); }},
        {"ORDER_FOCUS_VIEW", [&] { return s.ORDER_FOCUS_VIEW.str(); }}, {"BT_USE", [&] { return n(s.BT_USE); }},
        {"BT_ID", [&] { return s.BT_ID.str(); }}, {"BT_PW", [&] { return s.BT_PW.str(); }},
        {"MsgTime", [&] { return n(s.MsgTime); }},
        {"DUSE", [&] { return flag(gDeliverySet.USE_YN); }}, {"LINKUSE", [&] { return gComCidInfo3[2].Use_yn.str(); }},
        {"ITYPE", [&] { return n(gDeliverySet.ITYPE); }}, {"DEF_STNO", [&] { return gDeliverySet.DEF_STNO.str(); }},
        {"ILEN", [&] { return n(gDeliverySet.ILEN); }}, {"LINKPORT", [&] { return gComCidInfo3[2].COMNAME.str(); }},
        {"BST_NAME_LIST", [&] { return gDeliverySet.BST_NAME_LIST.join(QLatin1Char(',')); }},
        {"ST_NO_LIST", [&] { return gDeliverySet.ST_NO_LIST.join(QLatin1Char(',')); }},
        {"CHARGE_POS_YN", [&] { return u.CHARGE_POS_YN.str(); }}, {"ChargeViewData", [&] { return s.ChargeViewData.str(); }},
        {"StoreTreeExpand", [&] { return s.StoreTreeExpand.str(); }}, {"MenuPopup", [&] { return s.MenuPopup.str(); }},
        {"TRS_APP_USE", [&] { return u.TRS_APP_USE.str(); }}, {"ACC_START", [&] { return n(s.ACC_START); }},
        {"SearchAutoAddr", [&] { return s.SearchAutoAddr.str(); }}, {"SearchAutoDaum", [&] { return s.SearchAutoDaum.str(); }},
        {"ViewAddrDetail", [&] { return s.ViewAddrDetail.str(); }},
        {"tel", [&] { return flag(g_options.tel); }}, {"account", [&] { return flag(g_options.account); }},
        {"wkday", [&] { return flag(g_options.wkDay); }},
        {"ViewWorkControlType", [&] { return s.ViewWorkControlType.str(); }},
        {"ColorNormalB", [&] { return col(s.ColorNormalB); }}, {"ColorNormalF", [&] { return col(s.ColorNormalF); }},
        {"ColorOrdStNoChkB", [&] { return col(s.ColorOrdStNoChkB); }},
        {"ColorOrdStNoChkF", [&] { return col(s.ColorOrdStNoChkF); }},
        {"ColorOrdDvryNoAddrB", [&] { return col(s.ColorOrdDvryNoAddrB); }},
        {"ColorOrdCardCancelF", [&] { return col(s.ColorOrdCardCancelF); }},
        {"COOK_VIEW_TYPE", [&] { return s.COOK_VIEW_TYPE.str(); }},
        {"CID.USE", [&] { return gCidInfo.Use_yn.str(); }}, {"SVR_NAME", [&] { return gCidInfo.SVR_NAME; }},
        {"SERVER_IP", [&] { return gCidInfo.SERVER_IP.str(); }}, {"Port", [&] { return n(gCidInfo.Port); }},
        {"NaeSun", [&] { return gCidInfo.NaeSun.str(); }}, {"IGubun", [&] { return n(gCidInfo.IGubun); }},
        {"KT.USE", [&] { return gCidKtInfo.Use_yn.str(); }}, {"KT.ID", [&] { return gCidKtInfo.ID; }},
        {"KT.PW", [&] { return gCidKtInfo.PW; }}, {"SOLBI.USE", [&] { return gSolbiInfo.USE_YN.str(); }},
        {"StoreId", [&] { return gSolbiInfo.StoreId.str(); }},
        {"COM.USE", [&] { return c.Use_yn.str(); }}, {"COM.iType", [&] { return n(c.iType); }},
        {"COM.COMNAME", [&] { return c.COMNAME.str(); }}, {"COM.Rate", [&] { return c.Rate.str(); }},
        {"COM.CH7", [&] { return c.CH[7].str(); }}, {"COM.MSG7", [&] { return c.MSG[7].str(); }},
        {"MULTI.USE", [&] { return m.Use_yn.str(); }}, {"MULTI.iType", [&] { return n(m.iType); }},
        {"MULTI.COMNAME", [&] { return m.COMNAME.str(); }}, {"MULTI.CH7", [&] { return m.CH[7].str(); }},
        {"MULTI.MSG7", [&] { return m.MSG[7].str(); }},
        {"P.USE_YN", [&] { return flag(p.USE_YN); }}, {"P.IGUBUN", [&] { return n(p.IGUBUN); }},
        {"P.ITYPE", [&] { return n(p.ITYPE); }}, {"P.PRTNAME", [&] { return p.PRTNAME; }},
        {"P.RATE", [&] { return p.RATE.str(); }}, {"P.PRT_TYPE", [&] { return p.PRT_TYPE.str(); }},
        {"P.PRT_ST_1001", [&] { return p.PRT_ST_1001.str(); }}, {"P.PRT_ST_2001", [&] { return p.PRT_ST_2001.str(); }},
        {"P.PRT_ST_1002", [&] { return p.PRT_ST_1002.str(); }}, {"P.PRT_ST_1002_1", [&] { return p.PRT_ST_1002_1.str(); }},
        {"P.PRT_ST_4001", [&] { return p.PRT_ST_4001.str(); }}, {"P.TPRT_ST_1001", [&] { return p.TPRT_ST_1001.str(); }},
        {"P.TPRT_ST_2001", [&] { return p.TPRT_ST_2001.str(); }}, {"P.TPRT_ST_1002", [&] { return p.TPRT_ST_1002.str(); }},
        {"P.TPRT_ST_1002_1", [&] { return p.TPRT_ST_1002_1.str(); }},
        {"P.TPRT_ST_4001", [&] { return p.TPRT_ST_4001.str(); }}, {"P.TPRT_STAT", [&] { return p.TPRT_STAT.str(); }},
        {"P.PRT_STAT", [&] { return p.PRT_STAT.str(); }}, {"P.PRT_OUT", [&] { return p.PRT_OUT.str(); }},
        {"P.PRT_OUT_ST_ADDR", [&] { return p.PRT_OUT_ST_ADDR.str(); }}, {"P.GOODS_BIG", [&] { return p.GOODS_BIG.str(); }},
        {"P.MEMO_BIG", [&] { return p.MEMO_BIG.str(); }}, {"P.BIZNAME", [&] { return p.BIZNAME.str(); }},
        {"P.BIZNO", [&] { return p.BIZNO.str(); }}, {"P.CEONAME", [&] { return p.CEONAME.str(); }},
        {"P.BM_NO_PRT", [&] { return p.BM_NO_PRT.str(); }}, {"P.PRT_GRP", [&] { return p.PRT_GRP.str(); }},
    };
    // An unknown name comes back as "?" plus the name, so a typing error in a table row fails its
    // comparison and shows the wrong name, with no call through an invalid iterator.
    const auto it = fields.find(name);
    return it == fields.end() ? QStringLiteral("?") + name : (*it)();
}
} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once for each row. init() runs before each test function
// and each row, so rows do not build on one another.
class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    // The order of the tests does not matter as long as this undoes what they leave behind in the
    // globals and in the program folder.
    void init()
    {
        proc_ClearGlobals();
        // A missing file makes remove() return false, which is ignored here: the aim is that no
        // file exists afterwards.
        QFile::remove(iniPath());
        // remove() does not delete a directory. regionsWriteFailure() puts one at this path and
        // therefore has to clear it away itself.
        QFile::remove(testing_support::programDir() + QStringLiteral("addr_info.ini"));
    }

    // The reading of a first start, with no settings file at all. The reading has to set each
    // default itself, because several of them, such as MsgTime 1500 or DATA_HEIGHT 25, are not
    // what an empty structure would hold.
    void defaultsWithoutFile()
    {
        readAll();
        const TUSER_SET &s = gUserSet;
        QCOMPARE(gUserInfo.ID, QString());
        QCOMPARE(gUserInfo.MC.str(), QStringLiteral("[A]1A2B-3C4D"));
        QCOMPARE(gUserInfo.GUBUN.str(), QStringLiteral("T"));
        QCOMPARE(gUserInfo.CHARGE_POS_YN.str(), QStringLiteral("Y"));
        QCOMPARE(gUserInfo.TRS_APP_USE.str(), QStringLiteral("0"));
        // Pairs of the value read and the default expected. The short text fields are converted to
        // QString when the list is built, so the list has to come after readAll().
        const QList<QPair<QString, QString>> texts = {
            {s.SaveId, "N"}, {s.SavePw, "N"}, {s.MuteSound, "0"}, {s.StockUse, "0"}, {s.QookStatus, "0"},
            {s.StoreCard, "0"}, {s.GoodsAdd, "0"}, {s.Alam_Login, "1"}, {s.Alam_MSG, "1"}, {s.Alam_1001, "0"},
            {s.Alam_3001, "0"}, {s.Alam_3003, "0"}, {s.Alam_4001, "0"}, {s.Alarm_Message, "0"},
            {s.NOTICE_ALAM, "1"}, {s.ORDER_FOCUS_VIEW, "0"}, {s.StoreTreeExpand, "N"}, {s.MenuPopup, "N"},
            {s.SearchAutoAddr, "N"}, {s.SearchAutoDaum, "Y"}, {s.ViewAddrDetail, "Y"},
            {s.ViewWorkControlType, "2"}, {s.COOK_VIEW_TYPE, "1"}, {s.Msg1, ""}, {s.ChargeViewData, ""}};
        // The index is put into the message because the value alone does not tell which field is
        // wrong: "3:1" means that the fourth pair, StockUse, was read as 1.
        for (int i = 0; i < texts.size(); ++i)
            QVERIFY2(texts[i].first == texts[i].second, qPrintable(QString::number(i) + QLatin1Char(':') + texts[i].first));
        QCOMPARE(s.GoodType, 0);
        QCOMPARE(s.ReqTime, 0);
        QCOMPARE(s.FONT_SIZE, 10);
        QCOMPARE(s.DATA_HEIGHT, 25);
        QCOMPARE(s.MsgClose, 1);
        QCOMPARE(s.BT_USE, 0);
        QCOMPARE(s.MsgTime, 1500);
        QCOMPARE(s.ACC_START, 0);
        // Without a file every colour is the window colour.
        QCOMPARE(TColor(s.ColorNormalB), TColor(ColorText::clWindow));
        // With a file that merely lacks this key the result is clRed, as colourDefaultsWithFile()
        // checks. The missing file decides here, not the missing key.
        QCOMPARE(TColor(s.ColorOrdCardCancelF), TColor(ColorText::clWindow));
        QVERIFY(!gDeliverySet.USE_YN);
        // The delivery link has no section number of its own; its state is kept in the third
        // element of gComCidInfo3 and is "0" when the delivery settings are off.
        QCOMPARE(gComCidInfo3[2].Use_yn.str(), QStringLiteral("0"));
        QCOMPARE(gDeliverySet.ITYPE, 1);
        // A length of 0 goes with empty lists, so a loop up to ILEN stays inside them.
        QCOMPARE(gDeliverySet.ILEN, 0);
        QVERIFY(gDeliverySet.BST_NAME_LIST.isEmpty());
        QCOMPARE(gCidInfo.Use_yn.str(), QStringLiteral("0"));
        QCOMPARE(gCidInfo.Port, 20005);
        QCOMPARE(gCidInfo.IGubun, 1);
        QCOMPARE(gCidKtInfo.Use_yn.str(), QStringLiteral("0"));
        QCOMPARE(gSolbiInfo.USE_YN.str(), QStringLiteral("0"));
        // Both caller-ID lines have to get their defaults, not just the first, and so do the first
        // two elements of gComCidInfo3.
        for (int n = 0; n < 2; ++n) {
            QCOMPARE(gComCidInfo[n].Use_yn.str(), QStringLiteral("0"));
            QCOMPARE(gComCidInfo[n].iType, 0);
            QCOMPARE(gComCidInfo[n].Rate.str(), QStringLiteral("9600"));
            QCOMPARE(gComCidInfo3[n].Use_yn.str(), QStringLiteral("0"));
        }
        // The same defaults are expected in each printer element, so a reading that skipped one of
        // the four sections would show here.
        for (const TPRINT_SET &p : gPrintSet) {
            QVERIFY(!p.USE_YN);
            QCOMPARE(p.RATE.str(), QStringLiteral("9600"));
            QCOMPARE(p.PRT_ST_1001.str(), QStringLiteral("1"));
            // The PRT_ and TPRT_ groups have opposite defaults for two states: PRT_ST_1001 is 1
            // and TPRT_ST_1001 is 0, while PRT_ST_2001 is 0 and TPRT_ST_2001 is 1. Copying one
            // group's defaults to the other would break this.
            QCOMPARE(p.TPRT_ST_2001.str(), QStringLiteral("1"));
            QCOMPARE(p.PRT_ST_1002_1.str(), QStringLiteral("0"));
            QCOMPARE(p.PRT_STAT.str(), QStringLiteral("01000"));
            QCOMPARE(p.PRT_OUT.str(), QStringLiteral("0110"));
            QCOMPARE(p.PRT_OUT_ST_ADDR.str(), QStringLiteral("1"));
            QCOMPARE(p.BIZNAME.str(), QStringLiteral("1"));
            QCOMPARE(p.BM_NO_PRT.str(), QStringLiteral("0"));
            QCOMPARE(p.PRT_GRP.str(), QStringLiteral("0"));
        }
        QVERIFY(!QFile::exists(iniPath())); // reading creates nothing
    }

    // One unrelated key is enough to make the file exist, and the colours then take their own
    // defaults, no longer the window colour that defaultsWithoutFile() expects.
    void colourDefaultsWithFile()
    {
        writeIni(QStringLiteral("[USER]\nGUBUN=R\n"));
        readAll();
        QCOMPARE(TColor(gUserSet.ColorNormalB), TColor(ColorText::clWhite));
        QCOMPARE(TColor(gUserSet.ColorNormalF), TColor(ColorText::clBlack));
        QCOMPARE(TColor(gUserSet.ColorOrdStNoChkB), TColor(ColorText::clBlue));
        QCOMPARE(TColor(gUserSet.ColorOrdStNoChkF), TColor(ColorText::clYellow));
        // The same default appears as the text $000080FF in the row for this key in
        // everyKey_data(); a change has to be made in both places.
        QCOMPARE(TColor(gUserSet.ColorOrdDvryNoAddrB), TColor(0x0080FF));
        QCOMPARE(TColor(gUserSet.ColorOrdCardCancelF), TColor(ColorText::clRed));
        QCOMPARE(gUserInfo.GUBUN.str(), QStringLiteral("R"));
    }

    // A colour text the program cannot read must not end the reading.
    void badColourKeepsReading()
    {
        // The unreadable colour comes first and readable keys follow it in the same section, in
        // [CID] and in [Print1], so the checks below show how far the reading got after it.
        writeIni(QStringLiteral("[User]\nColorNormalB=light blue\nColorNormalF=$00123456\nCOOK_VIEW_TYPE=2\n"
                                "[CID]\nUSE=1\nPort=7000\n[Print1]\nUSE=1\n"));
        // The log is emptied first, so that a line from an earlier test cannot satisfy the search
        // below.
        channel_testing::clearDailyLog();
        readAll();
        // The default that applies when a file exists, clWhite, replaces the bad text; clWindow
        // would mean the file was treated as missing.
        QCOMPARE(TColor(gUserSet.ColorNormalB), TColor(ColorText::clWhite));
        QVERIFY2(channel_testing::dailyLog().contains(QStringLiteral("ColorNormalB: \"light blue\" is not a colour")),
                 qPrintable(channel_testing::dailyLog()));
        QCOMPARE(TColor(gUserSet.ColorNormalF), TColor(0x123456));
        QCOMPARE(gUserSet.COOK_VIEW_TYPE.str(), QStringLiteral("2"));
        QCOMPARE(gCidInfo.Use_yn.str(), QStringLiteral("1"));
        QCOMPARE(gCidInfo.Port, 7000);
        // [Print1] is read by a later call in readAll(), so this holds only if the part before the
        // login returned normally.
        QVERIFY(gPrintSet[0].USE_YN);
    }


    // Every key of the reading: its default when the file lacks it, and the
    // stored value (spelled with another letter case for the section) in its
    // target when the file has it. A misspelt key or a wrong default shows here.
    void everyKey_data()
    {
        // Four texts for each row: the ini content, the name field() knows the target by, the
        // value expected when the key is missing, and the value expected when it is present.
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("absent");
        QTest::addColumn<QString>("stored");
        // Builds a file of one section with one key, so that the value can reach its target only
        // through that key. The row is named after section and key, which makes a failure point
        // straight at the spelling to check.
        auto row = [](const char *section, const char *key, const char *value, const char *fieldName,
                      const char *absent, const char *stored) {
            // For the section USER, the key GoodType and the value 3 the row is named
            // "USER.GoodType" and its file is "[USER]", then "GoodType=3". Values go through
            // fromUtf8 because some are Korean; field names are plain ASCII.
            QTest::addRow("%s.%s", section, key)
                << QStringLiteral("[%1]\n%2=%3\n").arg(QString::fromUtf8(section), QString::fromUtf8(key),
                                                       QString::fromUtf8(value))
                << QString::fromLatin1(fieldName) << QString::fromUtf8(absent) << QString::fromUtf8(stored);
        };
        // ID and PW are stored in an encoded form, so the expected text differs from the written
        // one: BGCGDG has to arrive as abc.
        row("user", "ID", "BGCGDG", "ID", "", "abc");
        row("User", "PW", "EGFGGG", "PW", "", "def");
        row("user", "SAVEID", "Y", "SaveId", "N", "Y");
        row("User", "SAVEPW", "Y", "SavePw", "N", "Y");
        row("user", "GUBUN", "R", "GUBUN", "T", "R");
        row("USER", "MuteSound", "1", "MuteSound", "0", "1");
        row("USER", "GoodType", "3", "GoodType", "0", "3");
        row("USER", "StockUse", "1", "StockUse", "0", "1");
        row("USER", "ReqTime", "20", "ReqTime", "0", "20");
        row("USER", "QookStatus", "1", "QookStatus", "0", "1");
        row("USER", "StoreCard", "1", "StoreCard", "0", "1");
        row("USER", "GoodsAdd", "1", "GoodsAdd", "0", "1");
        row("USER", "Msg1", "첫째 문구", "Msg1", "", "첫째 문구");
        row("USER", "Msg2", "둘째", "Msg2", "", "둘째");
        row("USER", "Msg3", "셋째", "Msg3", "", "셋째");
        row("USER", "Msg4", "넷째", "Msg4", "", "넷째");
        row("USER", "Msg5", "다섯째", "Msg5", "", "다섯째");
        row("USER", "Alam_Login", "0", "Alam_Login", "1", "0");
        // Alam_MSG is kept as text, not as a number: the leading zero of 07 has to survive.
        row("USER", "Alam_MSG", "07", "Alam_MSG", "1", "07");
        row("USER", "Alam_1001", "1", "Alam_1001", "0", "1");
        row("USER", "Alam_3001", "1", "Alam_3001", "0", "1");
        row("USER", "Alam_3003", "1", "Alam_3003", "0", "1");
        row("USER", "Alam_4001", "1", "Alam_4001", "0", "1");
        // The key is spelled Alam_Message while its target is the field Alarm_Message. The key has
        // to stay as it is in the file, or stored values are no longer found.
        row("USER", "Alam_Message", "1", "Alarm_Message", "0", "1");
        row("USER", "FONT_SIZE", "12", "FONT_SIZE", "10", "12");
        row("USER", "DATA_HEIGHT", "30", "DATA_HEIGHT", "25", "30");
        row("USER", "MsgClose", "0", "MsgClose", "1", "0");
        row("USER", "NOTICE_ALAM", "0", "NOTICE_ALAM", "1", "0");
        row("USER", "ORDER_FOCUS_VIEW", "1", "ORDER_FOCUS_VIEW", "0", "1");
        // BT_USE has no row in this table: it takes effect only together with BT_ID, and a file
        // with a single key cannot show that. conversions_data() covers it with two rows.
        row("USER", "BT_ID", "shop01", "BT_ID", "", "shop01");
        row("USER", "BT_PW", "pw!", "BT_PW", "", "pw!");
        row("USER", "MsgTime", "2000", "MsgTime", "1500", "2000");
        row("user", "CHARGE_POS_YN", "N", "CHARGE_POS_YN", "Y", "N");
        // The key and the field have different names here, TreeExpand and StoreTreeExpand; the
        // same holds for VIEW_WORK_CONTROL and ViewWorkControlType further down.
        row("USER", "TreeExpand", "Y", "StoreTreeExpand", "N", "Y");
        row("USER", "MenuPopup", "Y", "MenuPopup", "N", "Y");
        row("user", "TRS_APP_USE", "1", "TRS_APP_USE", "0", "1");
        row("USER", "ACC_START", "1", "ACC_START", "0", "1");
        row("USER", "SearchAutoAddr", "Y", "SearchAutoAddr", "N", "Y");
        row("USER", "SearchAutoDaum", "N", "SearchAutoDaum", "Y", "N");
        row("USER", "ViewAddrDetail", "N", "ViewAddrDetail", "Y", "N");
        // The three status options have no global. They are stored as Y or N, leave the reading as
        // bools through the hook, and are shown by field() as 1 or 0.
        row("USER", "MainStatusTel", "N", "tel", "1", "0");
        row("USER", "MainStatusAccount", "N", "account", "1", "0");
        row("USER", "MainStatusWkDay", "N", "wkday", "1", "0");
        row("USER", "VIEW_WORK_CONTROL", "1", "ViewWorkControlType", "2", "1");
        row("USER", "ColorNormalB", "clAqua", "ColorNormalB", "clWhite", "clAqua");
        row("USER", "ColorNormalF", "clNavy", "ColorNormalF", "clBlack", "clNavy");
        // A colour without a name is written in the $ form and has to come back in the same form.
        row("USER", "ColorOrdStNoChkB", "$00123456", "ColorOrdStNoChkB", "clBlue", "$00123456");
        row("USER", "ColorOrdStNoChkF", "clLime", "ColorOrdStNoChkF", "clYellow", "clLime");
        row("USER", "ColorOrdDvryNoAddrB", "clSilver", "ColorOrdDvryNoAddrB", "$000080FF", "clSilver");
        row("USER", "ColorOrdCardCancelF", "clPurple", "ColorOrdCardCancelF", "clRed", "clPurple");
        row("USER", "COOK_VIEW_TYPE", "2", "COOK_VIEW_TYPE", "1", "2");
        row("charge", "DATE", "2024-01-31", "ChargeViewData", "", "2024-01-31");
        // The file holds Y or N, but the link's field holds 1 or 0, so the stored Y is expected as
        // 1.
        row("delivery_set", "USE_YN", "Y", "LINKUSE", "0", "1");
        row("DELIVERY_SET", "ITYPE", "0", "ITYPE", "1", "0");
        row("DELIVERY_SET", "DEF_STNO", "1000001", "DEF_STNO", "", "1000001");
        // ILEN is checked through the list it creates: 2 without entries gives two empty names,
        // which join to a single comma. Without ILEN the list is empty and joins to an empty text.
        row("DELIVERY_SET", "ILEN", "2", "BST_NAME_LIST", "", ",");
        // The port is stored in [DELIVERY_SET] but lands in gComCidInfo3[2], beside the two lines
        // of the [MULTI_COMCID] sections.
        row("DELIVERY_SET", "COMNAME", "/dev/ttyS2", "LINKPORT", "", "/dev/ttyS2");
        row("cid", "USE", "1", "CID.USE", "0", "1");
        row("CID", "SVR_NAME", "본사 서버", "SVR_NAME", "", "본사 서버");
        row("CID", "SERVER_IP", "10.1.2.3", "SERVER_IP", "", "10.1.2.3");
        row("CID", "Port", "7000", "Port", "20005", "7000");
        row("CID", "NaeSun", "101", "NaeSun", "", "101");
        row("ktcid", "USE", "1", "KT.USE", "0", "1");
        row("KTCID", "ID", "kt01", "KT.ID", "", "kt01");
        row("KTCID", "PW", "kt!pw", "KT.PW", "", "kt!pw");
        row("solbi_info", "USE", "1", "SOLBI.USE", "0", "1");
        row("SOLBI_INFO", "StoreId", "S100", "StoreId", "", "S100");
        row("comcid2", "USE", "1", "COM.USE", "0", "1");
        row("COMCID2", "iType", "4", "COM.iType", "0", "4");
        row("COMCID2", "COMNAME", "/dev/ttyUSB1", "COM.COMNAME", "", "/dev/ttyUSB1");
        row("COMCID2", "RATE", "19200", "COM.Rate", "9600", "19200");
        // CH7 and MSG7 stand for the numbered keys of a line. The number in the key is the array
        // index itself, unlike the number in the section name, which is one higher than its index.
        row("COMCID2", "CH7", "1000009", "COM.CH7", "", "1000009");
        row("COMCID2", "MSG7", "여덟째 줄", "COM.MSG7", "", "여덟째 줄");
        row("multi_comcid2", "USE", "1", "MULTI.USE", "0", "1");
        row("MULTI_COMCID2", "iType", "2", "MULTI.iType", "0", "2");
        row("MULTI_COMCID2", "COMNAME", "/dev/ttyUSB2", "MULTI.COMNAME", "", "/dev/ttyUSB2");
        row("MULTI_COMCID2", "CH7", "1000010", "MULTI.CH7", "", "1000010");
        row("MULTI_COMCID2", "MSG7", "다중 줄", "MULTI.MSG7", "", "다중 줄");
        row("print3", "USE", "1", "P.USE_YN", "0", "1");
        row("PRINT3", "GUBUN", "1", "P.IGUBUN", "0", "1");
        row("Print3", "TYPE", "3", "P.ITYPE", "0", "3");
        row("Print3", "NAME", "주방 프린터", "P.PRTNAME", "", "주방 프린터");
        // The printer's rate is stored under the key RAGE, while the [COMCID] sections use RATE.
        row("Print3", "RAGE", "38400", "P.RATE", "9600", "38400");
        row("Print3", "PRT_TYPE", "1", "P.PRT_TYPE", "0", "1");
        row("Print3", "PRT_ST_1001", "0", "P.PRT_ST_1001", "1", "0");
        row("Print3", "PRT_ST_2001", "1", "P.PRT_ST_2001", "0", "1");
        row("Print3", "PRT_ST_1002", "1", "P.PRT_ST_1002", "0", "1");
        row("Print3", "PRT_ST_1002_1", "2", "P.PRT_ST_1002_1", "0", "2");
        row("Print3", "PRT_ST_4001", "1", "P.PRT_ST_4001", "0", "1");
        row("Print3", "TPRT_ST_1001", "1", "P.TPRT_ST_1001", "0", "1");
        row("Print3", "TPRT_ST_2001", "0", "P.TPRT_ST_2001", "1", "0");
        row("Print3", "TPRT_ST_1002", "1", "P.TPRT_ST_1002", "0", "1");
        row("Print3", "TPRT_ST_1002_1", "2", "P.TPRT_ST_1002_1", "0", "2");
        row("Print3", "TPRT_ST_4001", "1", "P.TPRT_ST_4001", "0", "1");
        // A stored TPRT_STAT does not reach its field: the expected text is empty with and without
        // the key. The row would fail if the reading began to take it.
        row("Print3", "TPRT_STAT", "11111", "P.TPRT_STAT", "", "");
        row("Print3", "PRT_STAT", "00100", "P.PRT_STAT", "01000", "00100");
        row("Print3", "PRT_OUT", "1001", "P.PRT_OUT", "0110", "1001");
        row("Print3", "PRT_OUT_ST_ADDR", "0", "P.PRT_OUT_ST_ADDR", "1", "0");
        row("Print3", "GOODS_BIG", "1", "P.GOODS_BIG", "0", "1");
        row("Print3", "MEMO_BIG", "1", "P.MEMO_BIG", "0", "1");
        row("Print3", "BIZNAME", "0", "P.BIZNAME", "1", "0");
        row("Print3", "BIZNO", "0", "P.BIZNO", "1", "0");
        row("Print3", "CEONAME", "0", "P.CEONAME", "1", "0");
        row("Print3", "BM_NO_PRT", "1", "P.BM_NO_PRT", "0", "1");
        row("Print3", "PRT_GRP", "G0001", "P.PRT_GRP", "0", "G0001");
    }
    // Reads twice per row: once from a file without the key and once from a file with it. For
    // FONT_SIZE that means 10 after the first reading and 12 after the second.
    void everyKey()
    {
        QFETCH(QString, lines);
        // This local hides the function of the same name, hence the :: in the two comparisons
        // below.
        QFETCH(QString, field);
        QFETCH(QString, absent);
        QFETCH(QString, stored);
        TSettingsHooks hooks;
        // The hook is passed to both readings, so g_options is set again before each comparison.
        hooks.applyStoreStatusOptions = [](bool t, bool a, bool w) { g_options = {t, a, w}; };
        // A file without the key (the colours need a file to take their defaults).
        writeIni(QStringLiteral("[Other]\nx=1\n"));
        readAll(hooks);
        QCOMPARE(::field(field), absent);
        // Clears what the first reading left, so the second one starts from the state of a new
        // program start and its result comes from the new file alone.
        proc_ClearGlobals();
        writeIni(lines);
        readAll(hooks);
        QCOMPARE(::field(field), stored);
    }

    // Cases where the value in the globals is not simply the text of the file. The field column
    // may list several names separated by spaces, and the expected column gives their values in
    // the same order, also separated by spaces. A value with a space in it would therefore be
    // ambiguous here.
    void conversions_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("USER and User are one section")
            << "[User]\nSAVEID=Y\nMuteSound=1\nCHARGE_POS_YN=N\n" << "SaveId MuteSound CHARGE_POS_YN" << "Y 1 N";
        // One-letter fields keep the first character and drop the rest: Yes becomes Y and Real
        // becomes R.
        QTest::newRow("one character kept") << "[USER]\nSAVEID=Yes\nGUBUN=Real\n" << "SaveId GUBUN" << "Y R";
        // A text that is no number gives the key's own default, not 0.
        QTest::newRow("number not parsed") << "[User]\nFONT_SIZE=abc\nMsgTime=x\n" << "FONT_SIZE MsgTime" << "10 1500";
        QTest::newRow("number parsed") << "[User]\nFONT_SIZE=12\nDATA_HEIGHT=30\n" << "FONT_SIZE DATA_HEIGHT"
                                       << "12 30";
        QTest::newRow("empty port") << "[CID]\nPort=\n" << "Port" << "20005";
        // $C, 0x7D0 and $1B58 would be 12, 2000 and 7000 if hexadecimal were accepted. The
        // defaults are expected instead, so a conversion that takes such prefixes must not be used
        // for these keys. Colours are different: they do accept the $ form.
        QTest::newRow("hexadecimal is no decimal number")
            << "[User]\nFONT_SIZE=$C\nMsgTime=0x7D0\n[CID]\nPort=$1B58\n" << "FONT_SIZE MsgTime Port"
            << "10 1500 20005";
        // Without a BT_ID the stored 1 is turned back to 0; the next row shows that an ID alone is
        // enough to keep it, with no BT_PW in the file.
        QTest::newRow("BT_USE without account") << "[User]\nBT_USE=1\n" << "BT_USE" << "0";
        QTest::newRow("BT_USE with account") << "[User]\nBT_USE=1\nBT_ID=shop\n" << "BT_USE" << "1";
        // The field holds five characters, so the sixth is dropped: 123456 becomes 12345.
        QTest::newRow("PRT_STAT cut") << "[Print1]\nPRT_STAT=123456\n" << "PRT_STAT" << "12345";
        // Only a capital Y switches an option on. The lower-case y gives 0, while the two options
        // missing from the file take their default and give 1.
        QTest::newRow("status option lower case") << "[User]\nMainStatusTel=y\n" << "tel account wkday"
                                                  << "0 1 1";
        // The key is present with 0 and still the result is 1, so the file has no influence on
        // this field.
        QTest::newRow("IGUBUN ignored") << "[CID]\nIGUBUN=0\n" << "IGubun" << "1";
        // For this printer NAME holds an address and the rate field 9100, kept as text like the
        // rates of the others. [Print2] is element 1 of gPrintSet.
        QTest::newRow("network printer rate") << "[Print2]\nTYPE=1\nNAME=10.0.0.9\nRAGE=9100\n"
                                              << "TYPE2 NAME2 RATE2" << "1 10.0.0.9 9100";
        // One Y sets two places, the flag of the delivery settings and the link's own field. The
        // next row shows that a lower-case y leaves both off.
        QTest::newRow("delivery link") << "[DELIVERY_SET]\nUSE_YN=Y\nCOMNAME=/dev/ttyS3\n"
                                       << "DUSE LINKUSE LINKPORT" << "1 1 /dev/ttyS3";
        QTest::newRow("delivery link lower case") << "[DELIVERY_SET]\nUSE_YN=y\n" << "DUSE LINKUSE" << "0 0";
        QTest::newRow("saved ID decoded") << "[USER]\nID=BGCGDG\n" << "ID" << "abc";
        // The first ten characters are kept, which is exactly the date; the time behind it is
        // dropped.
        QTest::newRow("charge date cut") << "[CHARGE]\nDATE=2024-01-01 10:00\n" << "ChargeViewData" << "2024-01-01";
        // The 19 digits are cut to 15 characters and the 12 letters to 10, without an error and
        // without spilling into neighbouring fields that this row could see.
        QTest::newRow("text fields cut") << "[CID]\nSERVER_IP=1234567890123456789\n[SOLBI_INFO]\nStoreId=ABCDEFGHIJKL\n"
                                         << "SERVER_IP StoreId" << "123456789012345 ABCDEFGHIJ";
    }
    void conversions()
    {
        QFETCH(QString, file);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        writeIni(file);
        // They start as false, so a hook that was never called would give "0 0 0", which the
        // lower-case row would reject because it expects "0 1 1".
        bool tel = false, account = false, wkDay = false;
        TSettingsHooks hooks;
        // Captures the locals by reference, which is valid because the hook runs inside readAll()
        // while they are still alive.
        hooks.applyStoreStatusOptions = [&](bool t, bool a, bool w) {
            tel = t;
            account = a;
            wkDay = w;
        };
        readAll(hooks);
        // Unlike the table in field(), this one copies the values when it is built, so it has to
        // stay behind readAll().
        const QHash<QString, QString> values = {
            {"SaveId", gUserSet.SaveId}, {"CHARGE_POS_YN", gUserInfo.CHARGE_POS_YN}, {"MuteSound", gUserSet.MuteSound}, {"GUBUN", gUserInfo.GUBUN},
            {"FONT_SIZE", QString::number(gUserSet.FONT_SIZE)}, {"DATA_HEIGHT", QString::number(gUserSet.DATA_HEIGHT)},
            {"MsgTime", QString::number(gUserSet.MsgTime)}, {"Port", QString::number(gCidInfo.Port)},
            {"BT_USE", QString::number(gUserSet.BT_USE)}, {"PRT_STAT", gPrintSet[0].PRT_STAT},
            {"tel", QString::number(tel)}, {"account", QString::number(account)}, {"wkday", QString::number(wkDay)},
            {"IGubun", QString::number(gCidInfo.IGubun)}, {"TYPE2", QString::number(gPrintSet[1].ITYPE)},
            {"NAME2", gPrintSet[1].PRTNAME}, {"RATE2", gPrintSet[1].RATE}, {"DUSE", QString::number(gDeliverySet.USE_YN)},
            {"LINKUSE", gComCidInfo3[2].Use_yn}, {"LINKPORT", gComCidInfo3[2].COMNAME}, {"ID", gUserInfo.ID},
            {"ChargeViewData", gUserSet.ChargeViewData}, {"SERVER_IP", gCidInfo.SERVER_IP},
            {"StoreId", gSolbiInfo.StoreId}};
        QStringList got;
        // Collects the values in the order the row names them, so "SaveId GUBUN" gives "Y R". A
        // name missing from the table gives "?" and fails the comparison.
        for (const QString &f : field.split(QLatin1Char(' ')))
            got << values.value(f, QStringLiteral("?"));
        QCOMPARE(got.join(QLatin1Char(' ')), expected);
    }

    // The file is encoded by writeIni() and decoded by the reading, so Korean text has to come
    // through both unchanged, in QString fields as well as in the short text fields.
    void koreanValuesFromCodePage949()
    {
        writeIni(QStringLiteral("[User]\nMsg1=문 앞에 두고 벨 눌러주세요\n[CID]\nNaeSun=본사 내선 101번\n"
                                "[COMCID1]\nUSE=1\niType=2\nCOMNAME=/dev/ttyUSB0\nMSG3=주방 전화\nCH3=1000123\n"
                                "[MULTI_COMCID1]\nUSE=1\nMSG0=배달 라인\n"));
        readAll();
        QCOMPARE(gUserSet.Msg1, QStringLiteral("문 앞에 두고 벨 눌러주세요"));
        QCOMPARE(gCidInfo.NaeSun.str(), QStringLiteral("본사 내선 101번"));
        QCOMPARE(gComCidInfo[0].Use_yn.str(), QStringLiteral("1"));
        QCOMPARE(gComCidInfo[0].iType, 2);
        QCOMPARE(gComCidInfo[0].COMNAME.str(), QStringLiteral("/dev/ttyUSB0"));
        // MSG3 of section 1 is MSG[3] of element 0: the section number is shifted by one, the key
        // number is not.
        QCOMPARE(gComCidInfo[0].MSG[3].str(), QStringLiteral("주방 전화"));
        QCOMPARE(gComCidInfo[0].CH[3].str(), QStringLiteral("1000123"));
        QCOMPARE(gComCidInfo3[0].Use_yn.str(), QStringLiteral("1"));
        QCOMPARE(gComCidInfo3[0].MSG[0].str(), QStringLiteral("배달 라인"));
        // The file has no [COMCID2], so the second line has to stay off although the first one is
        // in use.
        QCOMPARE(gComCidInfo[1].Use_yn.str(), QStringLiteral("0"));
    }

    // ILEN decides the size of both lists; the entries in the file only fill them.
    void deliveryListsSizedByILEN()
    {
        writeIni(QStringLiteral("[DELIVERY_SET]\nILEN=3\nBST_NAME_LIST0=본점\nST_NO_LIST0=1000001\n"));
        readAll();
        QCOMPARE(gDeliverySet.ILEN, 3);
        // Entries 1 and 2 are missing from the file and become empty strings, so the two lists
        // keep the same length and an index means the same row in both.
        QCOMPARE(gDeliverySet.BST_NAME_LIST, (QStringList{QStringLiteral("본점"), QString(), QString()}));
        QCOMPARE(gDeliverySet.ST_NO_LIST, (QStringList{QStringLiteral("1000001"), QString(), QString()}));
        // The globals are not cleared before this second reading, so the three entries from the
        // first one are still there. A negative length has to empty the list, not leave the old
        // one.
        writeIni(QStringLiteral("[DELIVERY_SET]\nILEN=-2\nBST_NAME_LIST0=x\n"));
        readAll();
        QVERIFY(gDeliverySet.BST_NAME_LIST.isEmpty());
    }

    // A damaged count must not make the start read billions of entries; the
    // entries the file holds still arrive, and a plausible count stays as written.
    void deliveryCountBeyondAnyListTakesTheEntriesPresent_data()
    {
        QTest::addColumn<QString>("ilen");
        QTest::addColumn<QString>("entries");
        QTest::addColumn<int>("expected");
        // One name but two numbers: entry 1 exists only as ST_NO_LIST1. The expected count of 2
        // shows that either of the two keys is enough for an entry to count as present.
        const QString two = QStringLiteral("BST_NAME_LIST0=본점\nST_NO_LIST0=1000001\nST_NO_LIST1=1000002\n");
        QTest::newRow("huge") << QStringLiteral("2147483647") << two << 2;
        // The limit is 1000. With 1001 the written count is dropped and the entries are counted in
        // the file, which gives 2.
        QTest::newRow("just above") << QStringLiteral("1001") << two << 2;
        // Entry 1 has neither key, so counting stops after entry 0 and the name at index 2 is not
        // taken.
        QTest::newRow("gap ends the run") << QStringLiteral("99999")
                                          << QStringLiteral("BST_NAME_LIST0=a\nBST_NAME_LIST2=c\n") << 1;
        QTest::newRow("none present") << QStringLiteral("50000") << QString() << 0;
        // 1000 is still accepted as written: two entries come from the file and the other 998 are
        // empty.
        QTest::newRow("largest kept as written") << QStringLiteral("1000") << two << 1000;
    }

    void deliveryCountBeyondAnyListTakesTheEntriesPresent()
    {
        QFETCH(QString, ilen);
        QFETCH(QString, entries);
        QFETCH(int, expected);
        writeIni(QStringLiteral("[DELIVERY_SET]\nILEN=") + ilen + QStringLiteral("\n") + entries);
        readAll();
        // ILEN itself is corrected along with the lists. If it kept the damaged number, code that
        // loops up to ILEN would run past their ends.
        QCOMPARE(gDeliverySet.ILEN, expected);
        QCOMPARE(gDeliverySet.BST_NAME_LIST.size(), expected);
        QCOMPARE(gDeliverySet.ST_NO_LIST.size(), expected);
        // The rows that expect two or more entries are the ones built from the shared text above,
        // so their first two entries are known. The name at index 1 is empty because the file
        // holds only its number.
        if (expected >= 2) {
            QCOMPARE(gDeliverySet.BST_NAME_LIST.mid(0, 2), (QStringList{QStringLiteral("본점"), QString()}));
            QCOMPARE(gDeliverySet.ST_NO_LIST.mid(0, 2),
                     (QStringList{QStringLiteral("1000001"), QStringLiteral("1000002")}));
        }
    }

    // A file of random bytes (damaged, or another program's) is kept as it
    // is; the caller-ID link starts from its defaults and the log says so.
    void unreadableFileKeptAndDefaultsUsed()
    {
        // The bytes come from a formula, so a failure can be repeated: i = 0 gives 7, i = 1 gives
        // 138 + 1 = 139. The largest possible value is 251, which fits in one byte.
        QByteArray junk;
        for (int i = 0; i < 4096; ++i)
            junk += char((i * 131 + 7) % 251 + (i % 3 == 0 ? 0 : 1));
        // Without an opening bracket no line can pass for a section header, so the bytes cannot
        // contain a [CID] section by chance.
        junk.replace('[', '(');
        testing_support::writeProgramFile(QStringLiteral("QORVORT_env.ini"), junk);
        channel_testing::clearDailyLog();
        readAll();
        QCOMPARE(gCidInfo.Port, 20005);
        QCOMPARE(gCidInfo.Use_yn.str(), QStringLiteral("0"));
        // The log line has to match as a whole, including the path, so a change of its wording has
        // to be made here too.
        QVERIFY(channel_testing::dailyLogLines().contains(
            QStringLiteral("Settings : no [CID] section in ") + iniPath() + QStringLiteral(", caller-ID defaults used")));
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compares the bytes after the reading: neither the defaults nor a repaired version may
        // have been written over the user's file.
        QCOMPARE(f.readAll(), junk);
    }

    // Fixes the order inside the reading: FONT_SIZE and DATA_HEIGHT first, then the hook, then
    // MsgClose. A hook called earlier would hand old values to the grids.
    void gridFontHookRunsAfterFontKeys()
    {
        writeIni(QStringLiteral("[User]\nFONT_SIZE=13\nDATA_HEIGHT=40\nMsgClose=0\n"));
        int sizeSeen = 0, heightSeen = 0, msgCloseSeen = -1;
        TSettingsHooks hooks;
        hooks.applyGridFont = [&] {
            sizeSeen = gUserSet.FONT_SIZE;
            heightSeen = gUserSet.DATA_HEIGHT;
            msgCloseSeen = gUserSet.MsgClose;
        };
        // 7 is neither the stored value 0 nor the default 1, so seeing it inside the hook proves
        // that MsgClose had not been touched by then.
        gUserSet.MsgClose = 7;
        readAll(hooks);
        QCOMPARE(sizeSeen, 13);
        // The hook here changes nothing, so it sees the height as stored. In the main window the
        // hook's work ends with the height that belongs to the font, 33 for size 13.
        QCOMPARE(heightSeen, 40);
        QCOMPARE(msgCloseSeen, 7); // not read yet at that point
        QCOMPARE(gUserSet.MsgClose, 0);
    }

    void screenSections()
    {
        // init() has removed the file, so the first three reads show the defaults: a distance of
        // 5, kind 0 and an empty stamp.
        IniFile ini(iniPath());
        QCOMPARE(func_ReadStoreDistance(ini, QStringLiteral("1000001")), QStringLiteral("5"));
        QCOMPARE(func_ReadStoreDongKind(ini, QStringLiteral("1000001")), 0);
        QCOMPARE(func_ReadMsgSyncStamp(ini, QStringLiteral("kim")), QString());
        // Each write reports whether it succeeded, and the result is checked before the values are
        // read back.
        QVERIFY(func_WriteStoreDistance(ini, QStringLiteral("1000001"), QStringLiteral("15")));
        QVERIFY(func_WriteStoreDongKind(ini, QStringLiteral("1000001"), 1));
        QVERIFY(func_WriteMsgSyncStamp(ini, QStringLiteral("kim"), QStringLiteral("20240305143015")));
        // A second object on the same path shows that the values can be read independently of the
        // one that wrote them.
        IniFile again(iniPath());
        // The section is asked for in lower case on purpose: section names are matched without
        // regard to case.
        QCOMPARE(again.ReadString(QStringLiteral("st_1000001"), QStringLiteral("last_distance"), QString()),
                 QStringLiteral("15"));
        QCOMPARE(func_ReadStoreDongKind(again, QStringLiteral("1000001")), 1);
        // Another store still gets the default, so the value written for 1000001 is kept for that
        // store alone.
        QCOMPARE(func_ReadStoreDistance(again, QStringLiteral("1000002")), QStringLiteral("5"));
        QVERIFY(again.WriteString(QStringLiteral("ST_10000032"), QStringLiteral("CRB_DONG"), QStringLiteral("0x1")));
        QCOMPARE(func_ReadStoreDongKind(again, QStringLiteral("1000003")), 0);
        QCOMPARE(func_ReadMsgSyncStamp(again, QStringLiteral("kim")), QStringLiteral("20240305143015"));
        // The board colours: defaults by state, a stored colour, and the
        // window colour when there is no settings file at all.
        QVERIFY(again.WriteString(QStringLiteral("Status"), QStringLiteral("CB_4001"), QStringLiteral("clRed")));
        // Only CB_4001 is stored, so 2001 and 3003 show the built-in colours of their states and
        // 4001 shows the stored one.
        QCOMPARE(TColor(func_ReadStatusColor(iniPath(), QStringLiteral("2001"))), TColor(ColorText::clSilver));
        QCOMPARE(TColor(func_ReadStatusColor(iniPath(), QStringLiteral("3003"))), TColor(0xF462B3));
        QCOMPARE(TColor(func_ReadStatusColor(iniPath(), QStringLiteral("4001"))), TColor(ColorText::clRed));
        // With the file gone, state 2001 changes from clSilver to clWindow. The function is given
        // the path, not an open IniFile, and so notices the missing file.
        QFile::remove(iniPath());
        QCOMPARE(TColor(func_ReadStatusColor(iniPath(), QStringLiteral("2001"))), TColor(ColorText::clWindow));
    }

    // Test servers and production servers keep separate province choices.
    void regionsByServerMode()
    {
        const QString regions = testing_support::programDir() + QStringLiteral("addr_info.ini");
        {
            // The inner block ends the life of the QFile, which closes it and puts its content on
            // disk before the program reads it.
            QFile f(regions);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Both sets of keys sit in the same section: ADDR1 to ADDR17 for mode R, and the same
            // names with a T in front for mode T.
            f.write("[AREA]\r\nADDR1=Y\r\nADDR17=Y\r\nTADDR2=Y\r\n");
        }
        proc_LoadAreaIni(QStringLiteral("R"));
        QCOMPARE(gAreaYN[0], QStringLiteral("Y"));
        // TADDR2 is Y, but in mode R only ADDR2 counts, and it is missing, so the answer is N. Key
        // numbers start at 1 and the array at 0.
        QCOMPARE(gAreaYN[1], QStringLiteral("N"));
        QCOMPARE(gAreaYN[16], QStringLiteral("Y"));
        proc_LoadAreaIni(QStringLiteral("T"));
        // Loading replaces the previous choice: the Y that mode R put at index 0 must not remain
        // after mode T is loaded.
        QCOMPARE(gAreaYN[0], QStringLiteral("N"));
        QCOMPARE(gAreaYN[1], QStringLiteral("Y"));
        QCOMPARE(gAreaYN[16], QStringLiteral("N"));

        gAreaYN.fill(QStringLiteral("N"));
        // Index 4 is written as TADDR5, one higher than the index.
        gAreaYN[4] = QStringLiteral("Y");
        QVERIFY(func_SaveAreaIni(QStringLiteral("T")));
        IniFile ini(regions);
        QCOMPARE(ini.ReadString(QStringLiteral("AREA"), QStringLiteral("TADDR5"), QString()), QStringLiteral("Y"));
        // Provinces not chosen are written as N, not left out.
        QCOMPARE(ini.ReadString(QStringLiteral("AREA"), QStringLiteral("TADDR1"), QString()), QStringLiteral("N"));
        // The production keys are left as they were.
        QCOMPARE(ini.ReadString(QStringLiteral("AREA"), QStringLiteral("ADDR1"), QString()), QStringLiteral("Y"));
        // Checks for the key itself, because reading it would give the default whether or not a
        // save in mode T had added it.
        QVERIFY(!ini.ValueExists(QStringLiteral("AREA"), QStringLiteral("ADDR5")));
    }

    // A regions file that cannot be written is reported, not taken as saved.
    void regionsWriteFailure()
    {
        const QString regions = testing_support::programDir() + QStringLiteral("addr_info.ini");
        QFile::remove(regions);
        // A directory with the file's name makes writing fail regardless of the rights of the user
        // who runs the tests.
        QVERIFY(QDir().mkpath(regions));
        gAreaYN.fill(QStringLiteral("Y"));
        QVERIFY(!func_SaveAreaIni(QStringLiteral("R")));
        // Removing the directory takes away the obstacle, and the next save of the same choices
        // has to succeed. It also leaves the folder ready for later tests, since init() would not
        // delete a directory.
        QVERIFY(QDir(regions).removeRecursively());
        QVERIFY(func_SaveAreaIni(QStringLiteral("R")));
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file; without
// its generated code the program would not link.
QORVORT_TEST(TestSettings)
#include "tst_settings.moc"
