#include <QFile>
#include <QTest>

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

QString iniPath()
{
    return testing_support::programDir() + QStringLiteral("QORVORT_env.ini");
}

// Writes the settings file as the Windows profile functions leave it: CR LF
// lines in code page 949.
void writeIni(const QString &text)
{
    QFile f(iniPath());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(cp949::encode(QString(text).replace(QLatin1String("\n"), QLatin1String("\r\n"))));
}

void readAll(const TSettingsHooks &hooks = {})
{
    IniFile ini(iniPath());
    proc_ReadSettingsBeforeLogin(ini, iniPath(), hooks);
    for (int n = 1; n <= 2; ++n) {
        proc_ReadComCidSettings(ini, n);
        proc_ReadComCidLines(ini, n);
    }
    for (int n = 1; n <= 4; ++n)
        proc_ReadPrintSettings(ini, n);
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        proc_ClearGlobals();
        QFile::remove(iniPath());
        QFile::remove(testing_support::programDir() + QStringLiteral("addr_info.ini"));
    }

    void defaultsWithoutFile()
    {
        readAll();
        const TUSER_SET &s = gUserSet;
        QCOMPARE(gUserInfo.ID, QString());
        QCOMPARE(gUserInfo.MC.str(), QStringLiteral("[A]1A2B-3C4D"));
        QCOMPARE(gUserInfo.GUBUN.str(), QStringLiteral("T"));
        QCOMPARE(gUserInfo.CHARGE_POS_YN.str(), QStringLiteral("Y"));
        QCOMPARE(gUserInfo.TRS_APP_USE.str(), QStringLiteral("0"));
        const QList<QPair<QString, QString>> texts = {
            {s.SaveId, "N"}, {s.SavePw, "N"}, {s.MuteSound, "0"}, {s.StockUse, "0"}, {s.QookStatus, "0"},
            {s.StoreCard, "0"}, {s.GoodsAdd, "0"}, {s.Alam_Login, "1"}, {s.Alam_MSG, "1"}, {s.Alam_1001, "0"},
            {s.Alam_3001, "0"}, {s.Alam_3003, "0"}, {s.Alam_4001, "0"}, {s.Alarm_Message, "0"},
            {s.NOTICE_ALAM, "1"}, {s.ORDER_FOCUS_VIEW, "0"}, {s.StoreTreeExpand, "N"}, {s.MenuPopup, "N"},
            {s.SearchAutoAddr, "N"}, {s.SearchAutoDaum, "Y"}, {s.ViewAddrDetail, "Y"},
            {s.ViewWorkControlType, "2"}, {s.COOK_VIEW_TYPE, "1"}, {s.Msg1, ""}, {s.ChargeViewData, ""}};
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
        QCOMPARE(TColor(s.ColorOrdCardCancelF), TColor(ColorText::clWindow));
        QVERIFY(!gDeliverySet.USE_YN);
        QCOMPARE(gComCidInfo3[2].Use_yn.str(), QStringLiteral("0"));
        QCOMPARE(gDeliverySet.ITYPE, 1);
        QCOMPARE(gDeliverySet.ILEN, 0);
        QVERIFY(gDeliverySet.BST_NAME_LIST.isEmpty());
        QCOMPARE(gCidInfo.Use_yn.str(), QStringLiteral("0"));
        QCOMPARE(gCidInfo.Port, 20005);
        QCOMPARE(gCidInfo.IGubun, 1);
        QCOMPARE(gCidKtInfo.Use_yn.str(), QStringLiteral("0"));
        QCOMPARE(gSolbiInfo.USE_YN.str(), QStringLiteral("0"));
        for (int n = 0; n < 2; ++n) {
            QCOMPARE(gComCidInfo[n].Use_yn.str(), QStringLiteral("0"));
            QCOMPARE(gComCidInfo[n].iType, 0);
            QCOMPARE(gComCidInfo[n].Rate.str(), QStringLiteral("9600"));
            QCOMPARE(gComCidInfo3[n].Use_yn.str(), QStringLiteral("0"));
        }
        for (const TPRINT_SET &p : gPrintSet) {
            QVERIFY(!p.USE_YN);
            QCOMPARE(p.RATE.str(), QStringLiteral("9600"));
            QCOMPARE(p.PRT_ST_1001.str(), QStringLiteral("1"));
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

    void colourDefaultsWithFile()
    {
        writeIni(QStringLiteral("[USER]\nGUBUN=R\n"));
        readAll();
        QCOMPARE(TColor(gUserSet.ColorNormalB), TColor(ColorText::clWhite));
        QCOMPARE(TColor(gUserSet.ColorNormalF), TColor(ColorText::clBlack));
        QCOMPARE(TColor(gUserSet.ColorOrdStNoChkB), TColor(ColorText::clBlue));
        QCOMPARE(TColor(gUserSet.ColorOrdStNoChkF), TColor(ColorText::clYellow));
        QCOMPARE(TColor(gUserSet.ColorOrdDvryNoAddrB), TColor(0x0080FF));
        QCOMPARE(TColor(gUserSet.ColorOrdCardCancelF), TColor(ColorText::clRed));
        QCOMPARE(gUserInfo.GUBUN.str(), QStringLiteral("R"));
    }

    // A colour text the program cannot read must not end the reading.
    void badColourKeepsReading()
    {
        writeIni(QStringLiteral("[User]\nColorNormalB=light blue\nColorNormalF=$00123456\nCOOK_VIEW_TYPE=2\n"
                                "[CID]\nUSE=1\nPort=7000\n[Print1]\nUSE=1\n"));
        channel_testing::clearDailyLog();
        readAll();
        QCOMPARE(TColor(gUserSet.ColorNormalB), TColor(ColorText::clWhite));
        QVERIFY2(channel_testing::dailyLog().contains(QStringLiteral("ColorNormalB: \"light blue\" is not a colour")),
                 qPrintable(channel_testing::dailyLog()));
        QCOMPARE(TColor(gUserSet.ColorNormalF), TColor(0x123456));
        QCOMPARE(gUserSet.COOK_VIEW_TYPE.str(), QStringLiteral("2"));
        QCOMPARE(gCidInfo.Use_yn.str(), QStringLiteral("1"));
        QCOMPARE(gCidInfo.Port, 7000);
        QVERIFY(gPrintSet[0].USE_YN);
    }

    void conversions_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("USER and User are one section")
            << "[User]\nSAVEID=Y\nMuteSound=1\nCHARGE_POS_YN=N\n" << "SaveId MuteSound CHARGE_POS_YN" << "Y 1 N";
        QTest::newRow("one character kept") << "[USER]\nSAVEID=Yes\nGUBUN=Real\n" << "SaveId GUBUN" << "Y R";
        QTest::newRow("number not parsed") << "[User]\nFONT_SIZE=abc\nMsgTime=x\n" << "FONT_SIZE MsgTime" << "10 1500";
        QTest::newRow("number parsed") << "[User]\nFONT_SIZE=12\nDATA_HEIGHT=30\n" << "FONT_SIZE DATA_HEIGHT"
                                       << "12 30";
        QTest::newRow("empty port") << "[CID]\nPort=\n" << "Port" << "20005";
        QTest::newRow("BT_USE without account") << "[User]\nBT_USE=1\n" << "BT_USE" << "0";
        QTest::newRow("BT_USE with account") << "[User]\nBT_USE=1\nBT_ID=shop\n" << "BT_USE" << "1";
        QTest::newRow("PRT_STAT cut") << "[Print1]\nPRT_STAT=123456\n" << "PRT_STAT" << "12345";
        QTest::newRow("status option lower case") << "[User]\nMainStatusTel=y\n" << "tel account wkday"
                                                  << "0 1 1";
        QTest::newRow("IGUBUN ignored") << "[CID]\nIGUBUN=0\n" << "IGubun" << "1";
        QTest::newRow("network printer rate") << "[Print2]\nTYPE=1\nNAME=10.0.0.9\nRAGE=9100\n"
                                              << "TYPE2 NAME2 RATE2" << "1 10.0.0.9 9100";
        QTest::newRow("delivery link") << "[DELIVERY_SET]\nUSE_YN=Y\nCOMNAME=/dev/ttyS3\n"
                                       << "DUSE LINKUSE LINKPORT" << "1 1 /dev/ttyS3";
        QTest::newRow("delivery link lower case") << "[DELIVERY_SET]\nUSE_YN=y\n" << "DUSE LINKUSE" << "0 0";
        QTest::newRow("saved ID decoded") << "[USER]\nID=BGCGDG\n" << "ID" << "abc";
        QTest::newRow("charge date cut") << "[CHARGE]\nDATE=2024-01-01 10:00\n" << "ChargeViewData" << "2024-01-01";
        QTest::newRow("text fields cut") << "[CID]\nSERVER_IP=1234567890123456789\n[SOLBI_INFO]\nStoreId=ABCDEFGHIJKL\n"
                                         << "SERVER_IP StoreId" << "123456789012345 ABCDEFGHIJ";
    }
    void conversions()
    {
        QFETCH(QString, file);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        writeIni(file);
        bool tel = false, account = false, wkDay = false;
        TSettingsHooks hooks;
        hooks.applyStoreStatusOptions = [&](bool t, bool a, bool w) {
            tel = t;
            account = a;
            wkDay = w;
        };
        readAll(hooks);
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
        for (const QString &f : field.split(QLatin1Char(' ')))
            got << values.value(f, QStringLiteral("?"));
        QCOMPARE(got.join(QLatin1Char(' ')), expected);
    }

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
        QCOMPARE(gComCidInfo[0].MSG[3].str(), QStringLiteral("주방 전화"));
        QCOMPARE(gComCidInfo[0].CH[3].str(), QStringLiteral("1000123"));
        QCOMPARE(gComCidInfo3[0].Use_yn.str(), QStringLiteral("1"));
        QCOMPARE(gComCidInfo3[0].MSG[0].str(), QStringLiteral("배달 라인"));
        QCOMPARE(gComCidInfo[1].Use_yn.str(), QStringLiteral("0"));
    }

    void deliveryListsSizedByILEN()
    {
        writeIni(QStringLiteral("[DELIVERY_SET]\nILEN=3\nBST_NAME_LIST0=본점\nST_NO_LIST0=1000001\n"));
        readAll();
        QCOMPARE(gDeliverySet.ILEN, 3);
        QCOMPARE(gDeliverySet.BST_NAME_LIST, (QStringList{QStringLiteral("본점"), QString(), QString()}));
        QCOMPARE(gDeliverySet.ST_NO_LIST, (QStringList{QStringLiteral("1000001"), QString(), QString()}));
        writeIni(QStringLiteral("[DELIVERY_SET]\nILEN=-2\nBST_NAME_LIST0=x\n"));
        readAll();
        QVERIFY(gDeliverySet.BST_NAME_LIST.isEmpty());
    }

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
        gUserSet.MsgClose = 7;
        readAll(hooks);
        QCOMPARE(sizeSeen, 13);
        QCOMPARE(heightSeen, 40);
        QCOMPARE(msgCloseSeen, 7); // not read yet at that point
        QCOMPARE(gUserSet.MsgClose, 0);
    }

    void screenSections()
    {
        IniFile ini(iniPath());
        QCOMPARE(func_ReadStoreDistance(ini, QStringLiteral("1000001")), QStringLiteral("5"));
        QCOMPARE(func_ReadStoreDongKind(ini, QStringLiteral("1000001")), 0);
        QCOMPARE(func_ReadMsgSyncStamp(ini, QStringLiteral("kim")), QString());
        QVERIFY(func_WriteStoreDistance(ini, QStringLiteral("1000001"), QStringLiteral("15")));
        QVERIFY(func_WriteStoreDongKind(ini, QStringLiteral("1000001"), 1));
        QVERIFY(func_WriteMsgSyncStamp(ini, QStringLiteral("kim"), QStringLiteral("20240305143015")));
        IniFile again(iniPath());
        QCOMPARE(again.ReadString(QStringLiteral("st_1000001"), QStringLiteral("last_distance"), QString()),
                 QStringLiteral("15"));
        QCOMPARE(func_ReadStoreDongKind(again, QStringLiteral("1000001")), 1);
        QCOMPARE(func_ReadStoreDistance(again, QStringLiteral("1000002")), QStringLiteral("5"));
        QCOMPARE(func_ReadMsgSyncStamp(again, QStringLiteral("kim")), QStringLiteral("20240305143015"));
        // The board colours: defaults by state, a stored colour, and the
        // window colour when there is no settings file at all.
        QVERIFY(again.WriteString(QStringLiteral("Status"), QStringLiteral("CB_4001"), QStringLiteral("clRed")));
        QCOMPARE(TColor(func_ReadStatusColor(iniPath(), QStringLiteral("2001"))), TColor(ColorText::clSilver));
        QCOMPARE(TColor(func_ReadStatusColor(iniPath(), QStringLiteral("3003"))), TColor(0xF462B3));
        QCOMPARE(TColor(func_ReadStatusColor(iniPath(), QStringLiteral("4001"))), TColor(ColorText::clRed));
        QFile::remove(iniPath());
        QCOMPARE(TColor(func_ReadStatusColor(iniPath(), QStringLiteral("2001"))), TColor(ColorText::clWindow));
    }

    // Test servers and production servers keep separate province choices.
    void regionsByServerMode()
    {
        const QString regions = testing_support::programDir() + QStringLiteral("addr_info.ini");
        {
            QFile f(regions);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[AREA]\r\nADDR1=Y\r\nADDR17=Y\r\nTADDR2=Y\r\n");
        }
        proc_LoadAreaIni(QStringLiteral("R"));
        QCOMPARE(gAreaYN[0], QStringLiteral("Y"));
        QCOMPARE(gAreaYN[1], QStringLiteral("N"));
        QCOMPARE(gAreaYN[16], QStringLiteral("Y"));
        proc_LoadAreaIni(QStringLiteral("T"));
        QCOMPARE(gAreaYN[0], QStringLiteral("N"));
        QCOMPARE(gAreaYN[1], QStringLiteral("Y"));
        QCOMPARE(gAreaYN[16], QStringLiteral("N"));

        gAreaYN.fill(QStringLiteral("N"));
        gAreaYN[4] = QStringLiteral("Y");
        QVERIFY(func_SaveAreaIni(QStringLiteral("T")));
        IniFile ini(regions);
        QCOMPARE(ini.ReadString(QStringLiteral("AREA"), QStringLiteral("TADDR5"), QString()), QStringLiteral("Y"));
        QCOMPARE(ini.ReadString(QStringLiteral("AREA"), QStringLiteral("TADDR1"), QString()), QStringLiteral("N"));
        // The production keys are left as they were.
        QCOMPARE(ini.ReadString(QStringLiteral("AREA"), QStringLiteral("ADDR1"), QString()), QStringLiteral("Y"));
        QVERIFY(!ini.ValueExists(QStringLiteral("AREA"), QStringLiteral("ADDR5")));
    }
};

QORVORT_TEST(TestSettings)
#include "tst_settings.moc"
