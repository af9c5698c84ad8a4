// The settings screen: what its pages show of the stored settings, what each
// control writes at once, the column list and colours of the order lists, the
// caller-ID server and telecom saves, the delivery-app links, the regions and
// the transfer program.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <atomic>
#include <memory>

#include "cid/CidFixture.h"
#include "foundation/IniFile.h"
#include "foundation/ugnl_func.h"
#include "hosting/HostingFixture.h"
#include "login/CID_SETU.h"
#include "login/CONFIGU.h"
#include "login/PRINT_SETU.h"
#include "main/MainLoads.h"
#include "main/Settings.h"
#include "support/AccessCheck.h"
#include "support/FakeCidServer.h"
#include "support/FakeDevices.h"
#include "support/FakePlatform.h"
#include "support/FakePrinters.h"
#include "support/HeaderInput.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using namespace hosting_testing;
using testing_support::messages;

namespace {

// Compared word for word in dispatchKind, once per real change of the dispatch kind, so a change
// to the text in the form must be made here too.
const QString kRestart = QStringLiteral("프로그램을 재시작 하여야 정상적으로 적용됩니다.");
// linksRefusedWithoutPlatform expects this text once for each refused click, two in a row.
const QString kRefused = QStringLiteral("플래폼 기능을 사용해야 설정할수 있습니다.");

QString stored(const QString &section, const QString &key)
{
    // A separate IniFile is opened on every call, so the answer does not come from the gIni object
    // that the screen itself writes through.
    IniFile ini(gsIniPath);
    return ini.ReadString(section, key, QStringLiteral("<none>"));
}

// The settings file's lines, blank ones left out.
QStringList fileLines()
{
    QFile f(gsIniPath);
    // A settings file that cannot be opened gives the same empty list as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    // Trimming also drops a carriage return left by the split at '\n', so the lines compare equal
    // whatever line ending the file has.
    for (const QByteArray &l : f.readAll().split('\n'))
        if (!l.trimmed().isEmpty())
            lines << QString::fromUtf8(l.trimmed());
    return lines;
}

// The user picks an entry of a drop-down list and the list closes.
void choose(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    // A failed QVERIFY2 returns from this helper only. The test is marked as failed, but the
    // calling function goes on with the box unchanged.
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand. Without it a slot connected to activated would not run.
    emit box->activated(i);
}

// Writes a settings file and reads it into the records as the start-up does.
void startWith(const QByteArray &ini)
{
    // The order matters: the file is written and closed first, then gIni is rebuilt on it, then
    // the records are read. Call this before openSettings, because the page takes its first state
    // from the records.
    QFile f(gsIniPath);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(ini);
    f.close();
    // gIni is a plain owning pointer, so the old object is deleted before it is replaced. A
    // pointer to it kept from before this call is dangling afterwards.
    delete gIni;
    gIni = new IniFile(gsIniPath);
    proc_ReadSettingsBeforeLogin(*gIni, gsIniPath);
}

// The page as a user finds it once this PC's ports and printers are listed.
TFRM_CONFIG *openSettings()
{
    // The click makes the main window create FRM_CONFIG. The ports and printers arrive later, so
    // the wait runs the event loop for up to 30 seconds. A timeout only warns and still returns
    // the page, and the result is null if the click opened none, which is why the first test
    // checks it.
    FRM_MAIN->cxButton7->click();
    if (FRM_CONFIG && !QTest::qWaitFor([] { return FRM_CONFIG->devicesListed(); }, 30000))
        qWarning("the ports and printers were not listed");
    return FRM_CONFIG;
}

// Reads through gIni, unlike stored(), and returns whole "key=value" lines in the order of the
// section, so columnList can check the order and the number of entries as well as the values.
QStringList sectionLines(const QString &section)
{
    QStringList lines;
    gIni->ReadSectionValues(section, lines);
    return lines;
}

// The last position of a header that shows a column.
int lastShownPosition(const QHeaderView *header)
{
    // Positions here are visual ones, counted from the left as the user sees them, and
    // logicalIndex turns each into the column that isSectionHidden expects. The walk stops at 0
    // even if that column is hidden too, and a header without columns gives -1.
    int pos = header->count() - 1;
    while (pos > 0 && header->isSectionHidden(header->logicalIndex(pos)))
        --pos;
    return pos;
}

// Gives the model's column index, not the position on screen, and the first match if a caption
// occurs twice. The order lists have separate models, so an index found in one must not be used in
// another. Without a match the result is -1.
int columnOf(const GridView *grid, const QString &caption)
{
    const GridModel *m = grid->gridModel();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->columnCaption(c) == caption)
            return c;
    return -1;
}


// ---- one field of the records the settings screen writes ----------------------------------

QString fieldText(const QString &value)
{
    // The fieldText overloads let one macro read fields of different types, the compiler choosing
    // by the type of the field. The texts they return are the ones the data rows of
    // controlSurvivesRestart have to spell.
    return value;
}
QString fieldText(int value)
{
    return QString::number(value);
}
// A bool reads as "true" or "false", not as the Y or N of the file. The row for
// gDeliverySet.USE_YN therefore expects "true".
QString fieldText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
// A colour by the name its picker shows it under.
QString fieldText(TColor value)
{
    // Using the picker's own name lets one value in a data row serve twice: choose() looks it up
    // in the drop-down list, and the record is then compared with it. A colour that no picker
    // offers falls back to its settings-file text.
    for (const TPickerColour &c : kPickerColours)
        if (c.color == value)
            return QString::fromUtf8(c.name);
    return ColorText::colorToText(value);
}

// Pairs the spelling of a field with a function that reads it. The read happens at call time, so
// the same entry serves before and after restart() has emptied and refilled the records.
struct SettingField
{
    // The C++ expression as written in the table, index included, such as gAreaYN[0]. Data rows
    // find their field by this exact text.
    const char *name;
    // A plain function pointer is enough because the lambdas of SETTING_FIELD capture nothing.
    QString (*read)();
};
// #f turns the expression into its name, and the lambda evaluates the same expression. This works
// without a capture only as long as f is a global object.
#define SETTING_FIELD(f) SettingField{#f, [] { return fieldText(f); }}

// Every field the screen's own controls put into a record and the settings
// (or regions) file, as the start-up reading fills it again.
const SettingField kSettingFields[] = {
    SETTING_FIELD(gUserSet.Alam_Login),
    SETTING_FIELD(gUserSet.Alam_1001),
    SETTING_FIELD(gUserSet.Alam_3001),
    SETTING_FIELD(gUserSet.Alam_3003),
    SETTING_FIELD(gUserSet.Alam_4001),
    SETTING_FIELD(gUserSet.Alarm_Message),
    SETTING_FIELD(gUserSet.MsgClose),
    SETTING_FIELD(gUserSet.MsgTime),
    SETTING_FIELD(gUserSet.FONT_SIZE),
    SETTING_FIELD(gUserSet.NOTICE_ALAM),
    SETTING_FIELD(gUserSet.ViewWorkControlType),
    SETTING_FIELD(gUserInfo.TRS_APP_USE),
    SETTING_FIELD(gUserSet.MenuPopup),
    SETTING_FIELD(gUserSet.ACC_START),
    SETTING_FIELD(gUserSet.SearchAutoAddr),
    SETTING_FIELD(gUserSet.SearchAutoDaum),
    SETTING_FIELD(gUserSet.ViewAddrDetail),
    SETTING_FIELD(gUserSet.ColorNormalB),
    SETTING_FIELD(gUserSet.ColorNormalF),
    SETTING_FIELD(gUserSet.ColorOrdStNoChkB),
    SETTING_FIELD(gUserSet.ColorOrdStNoChkF),
    SETTING_FIELD(gUserSet.ColorOrdDvryNoAddrB),
    SETTING_FIELD(gUserSet.ColorOrdCardCancelF),
    SETTING_FIELD(gUserSet.StoreTreeExpand),
    SETTING_FIELD(gUserSet.ORDER_FOCUS_VIEW),
    SETTING_FIELD(gUserSet.COOK_VIEW_TYPE),
    SETTING_FIELD(gCidInfo.Use_yn),
    SETTING_FIELD(gCidInfo.SVR_NAME),
    SETTING_FIELD(gCidInfo.SERVER_IP),
    SETTING_FIELD(gCidInfo.Port),
    SETTING_FIELD(gCidInfo.NaeSun),
    SETTING_FIELD(gCidKtInfo.Use_yn),
    SETTING_FIELD(gCidKtInfo.ID),
    SETTING_FIELD(gCidKtInfo.PW),
    SETTING_FIELD(gUserSet.BT_USE),
    SETTING_FIELD(gUserSet.BT_ID),
    SETTING_FIELD(gUserSet.BT_PW),
    SETTING_FIELD(gDeliverySet.USE_YN),
    SETTING_FIELD(gComCidInfo3[2].Use_yn),
    SETTING_FIELD(gDeliverySet.ITYPE),
    SETTING_FIELD(gComCidInfo3[2].COMNAME),
    SETTING_FIELD(gAreaYN[0]),
};

// A null result means that the name in a data row matches no table entry, for instance through a
// typing slip. controlSurvivesRestart checks for it before it touches the screen and prints the
// name.
const SettingField *settingField(const QString &name)
{
    for (const SettingField &f : kSettingFields)
        if (QLatin1String(f.name) == name)
            return &f;
    return nullptr;
}

// The values keep the order of kSettingFields, so position i of two snapshots is the same field
// and kSettingFields[i].name can name a difference.
QStringList settingValues()
{
    QStringList values;
    for (const SettingField &f : kSettingFields)
        values << f.read();
    return values;
}

// The records empty, then filled as the start-up fills them: the settings
// file read before the login, the regions in the base-data load.
void restart()
{
    // Emptying comes before reading. Otherwise a field that a control set in memory but never
    // wrote to the file would keep its value and look as if it had been restored.
    gUserSet = TUSER_SET();
    gCidInfo = TCID_INFO();
    gCidKtInfo = TCID_KT_INFO();
    gDeliverySet = TDELIVERY_SET();
    gComCidInfo3[2] = TCOM_CID_INFO();
    // Only these three members of gUserInfo are cleared; the rest of the record, such as
    // USER_TYPE_CD, stays as the test set it.
    gUserInfo.TRS_APP_USE.clear();
    gUserInfo.CHARGE_POS_YN.clear();
    gUserInfo.GUBUN.clear();
    gAreaYN.fill(QString());
    // The records are read through a newly built IniFile, so nothing held by the object the screen
    // wrote through can stand in for the file.
    delete gIni;
    gIni = new IniFile(gsIniPath);
    proc_ReadSettingsBeforeLogin(*gIni, gsIniPath);
    // Comes after the settings have been read because it is passed GUBUN, which was cleared above.
    proc_LoadAreaIni(gUserInfo.GUBUN);
}
} // namespace

// Qt Test calls init and cleanup around every test function and, for tests with data, around every
// row. The screen works on global records, so each row gets a new main window, an absent settings
// file and default fakes, and no test may count on what another left behind.
class TestConfigForm : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The records are emptied before the main window is built, so the window starts without
        // values from the row before.
        proc_ClearGlobals();
        gsCurPage.clear();
        buildMain(IntakeWindows::Left);
        cid_testing::fillLists();
        gsIniPath = testing_support::programDir() + QStringLiteral("QORVORT_env.ini");
        QFile::remove(gsIniPath);
        delete gIni;
        gIni = new IniFile(gsIniPath);
        // Kind "1" sees the matching page but has the transfer group disabled. Tests of the
        // transfer program set "5" before they open the page.
        gUserInfo.USER_TYPE_CD = QStringLiteral("1");
        // Replaces the port listing of the machine running the tests, so that counts and indexes
        // are fixed: two ports, /dev/ttyS1 at index 1. It is set again for every row because some
        // tests put their own function here.
        gSerialPortList = [] { return QStringList{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS1")}; };
        // The fakes outlive a single test, so their records are emptied for the tests that compare
        // exact counts of started programs and telecom logins.
        testing_support::fakeProcesses().started.clear();
        testing_support::fakeProcesses().running.clear();
        testing_support::fakeTelecomCid().logins.clear();
        // Comes last, so that messages raised while the window was being built do not count in the
        // exact message lists below.
        messages().clear();
    }
    // The forms go first, while the records they were built on still hold their values.
    void cleanup()
    {
        deleteForms();
        proc_ClearGlobals();
    }

    void pagesAndNames()
    {
        TFRM_CONFIG *page = openSettings();
        QVERIFY(page);
        QCOMPARE(page->cxGrid2->gridModel()->columnCount(), 7);
        QCOMPARE(page->cxGrid2->gridModel()->columnCaption(0), QStringLiteral("가맹점명"));
        // The check is repeated with each tab in front, and a failure prints the controls that
        // have no name.
        for (int i = 0; i < page->cxPageControl1->count(); ++i) {
            page->cxPageControl1->setCurrentIndex(i);
            QVERIFY2(testing_support::unnamedControls(page).isEmpty(),
                     qPrintable(testing_support::unnamedControls(page).join(", ")));
        }
    }

    // The page shows the file and writes nothing of it back but the six colours.
    void preparingWritesOnlyTheColours()
    {
        // Only one of the six colours is in this file, so exactly five lines have to be new
        // afterwards.
        startWith("[User]\nGUBUN=R\nTRS_APP_USE=1\nAlam_Login=1\nAlam_1001=1\nMsgTime=1200\nFONT_SIZE=20\nMsgClose=1\nNOTICE_ALAM=0\n"
                  "VIEW_WORK_CONTROL=1\nCOOK_VIEW_TYPE=2\nSearchAutoDaum=Y\nColorNormalB=clRed\nBT_USE=1\nBT_ID=bt\n"
                  "[CID]\nUSE=1\nSERVER_IP=10.0.0.9\nPort=7000\n[KTCID]\nUSE=1\nID=kt\nPW=pw\n"
                  "[DELIVERY_SET]\nUSE_YN=Y\nITYPE=0\n");
        // Taken after startWith and before the page opens, so every difference comes from opening
        // the page.
        const QStringList before = fileLines();
        openSettings();
        QStringList added = fileLines();
        // removeOne takes away one occurrence per earlier line, so a line that was written a
        // second time stays in the list and makes the comparison fail.
        for (const QString &line : before)
            added.removeOne(line);
        // The stored colour is kept; the others are written with their defaults.
        QCOMPARE(added, (QStringList{"ColorNormalF=clBlack", "ColorOrdStNoChkB=clBlue", "ColorOrdStNoChkF=clYellow",
                                     "ColorOrdDvryNoAddrB=$000080FF", "ColorOrdCardCancelF=clRed"}));
        // This catches lost lines. If an old line had vanished, the file would hold fewer than the
        // old and the new lines together, which the comparison of the new ones alone would not
        // show.
        QCOMPARE(fileLines().size(), before.size() + added.size());
        QVERIFY(fileLines().contains(QStringLiteral("ColorNormalB=clRed")));
        QVERIFY(messages().texts().isEmpty());
    }

    void loadingShowsTheStoredValues_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<bool>("loginAlarm");
        QTest::addColumn<int>("msgTimeButton"); // -1 none
        QTest::addColumn<QString>("fontShown");
        // The three buttons stand for 1000, 1500 and 2000 ms, so 1500 ticks the one at index 1 and
        // the font size 12 is shown as it is.
        QTest::newRow("login alarm on, 1.5 s, 12") << QByteArray("Alam_Login=1\nMsgTime=1500\nFONT_SIZE=12\n") << true << 1
                                                  << "12";
        // Neither value is on offer: 1200 ms ticks no button, hence -1, and font size 20 shows as
        // "8". The record and the file must still hold 1200 and 20 after the page has opened.
        QTest::newRow("login alarm off, 1200 ms, 20") << QByteArray("Alam_Login=0\nMsgTime=1200\nFONT_SIZE=20\n") << false
                                                      << -1 << "8";
    }
    void loadingShowsTheStoredValues()
    {
        QFETCH(QByteArray, user);
        QFETCH(bool, loginAlarm);
        QFETCH(int, msgTimeButton);
        QFETCH(QString, fontShown);
        startWith("[User]\n" + user);
        // Kept from before the page opens, to prove further down that showing an approximate value
        // does not change the stored one.
        const int msgTime = gUserSet.MsgTime;
        const int font = gUserSet.FONT_SIZE;
        TFRM_CONFIG *page = openSettings();
        QCOMPARE(page->CCB_ALAM_LOGIN->isChecked(), loginAlarm);
        const QList<QRadioButton *> times{page->CRB_MSG_TIME1, page->CRB_MSG_TIME2, page->CRB_MSG_TIME3};
        for (int i = 0; i < times.size(); ++i)
            QCOMPARE(times[i]->isChecked(), i == msgTimeButton);
        QCOMPARE(page->CCB_FONT_SIZE->currentText(), fontShown);
        QCOMPARE(gUserSet.MsgTime, msgTime);
        QCOMPARE(gUserSet.FONT_SIZE, font);
        QCOMPARE(stored("User", "FONT_SIZE"), QString::number(font));

        // A click stores at once; the font reaches the three order lists.
        page->CCB_ALAM_LOGIN->click();
        // A click flips the box from its loaded state, so the first row ends with "0" and the
        // second with "1".
        QCOMPARE(stored("User", "Alam_Login"), loginAlarm ? QStringLiteral("0") : QStringLiteral("1"));
        page->CRB_MSG_TIME3->click();
        QCOMPARE(gUserSet.MsgTime, 2000);
        QCOMPARE(stored("User", "MsgTime"), QStringLiteral("2000"));
        choose(page->CCB_FONT_SIZE, QStringLiteral("13"));
        QCOMPARE(stored("User", "FONT_SIZE"), QStringLiteral("13"));
        // The list holds plain QWidget pointers because only the font is looked at, which the
        // change must set on the live, the completed and the past list alike.
        for (QWidget *grid : std::initializer_list<QWidget *>{FRM_ORD->cxGrid1, FRM_ORD->cxGrid2, FRM_ORD_OLD->cxGrid1})
            QCOMPARE(grid->font().pointSize(), 13);
    }

    // Each control, ticked, chosen or typed (and saved where its group has a
    // "저장"), gives its record the value, and a start-up reading of the files
    // gives every field back as the screen left it.
    void controlSurvivesRestart_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("save"); // the group's "저장", none for a control that stores at once
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // The row name joins control and field because one control can appear twice:
        // CCB_OTHER_APP_USE sets both the link's USE_YN and the Use_yn of its port record. Only
        // the value is read as UTF-8, since colours and server names are Korean.
        const auto row = [](const char *control, const char *save, const char *field, const char *value) {
            QTest::addRow("%s %s", control, field) << QString::fromLatin1(control) << QString::fromLatin1(save)
                                                   << QString::fromLatin1(field) << QString::fromUtf8(value);
        };
        // Each value must differ from what a start-up reading gives without the control, or the
        // test stops. This box therefore expects "0": the alarm is on by default and one click
        // turns it off.
        row("CCB_ALAM_LOGIN", "", "gUserSet.Alam_Login", "0");
        row("CCB_ALAM_1001", "", "gUserSet.Alam_1001", "1");
        row("CCB_ALAM_3001", "", "gUserSet.Alam_3001", "1");
        row("CCB_ALAM_3003", "", "gUserSet.Alam_3003", "1");
        row("CCB_ALAM_4001", "", "gUserSet.Alam_4001", "1");
        row("chkAlarmMessage", "", "gUserSet.Alarm_Message", "1");
        row("CCB_AUTO_CLOSE", "", "gUserSet.MsgClose", "0");
        row("CRB_MSG_TIME1", "", "gUserSet.MsgTime", "1000");
        row("CRB_MSG_TIME3", "", "gUserSet.MsgTime", "2000");
        row("CCB_FONT_SIZE", "", "gUserSet.FONT_SIZE", "13");
        row("cxRadioButton1", "", "gUserSet.NOTICE_ALAM", "0");
        row("radOrdWkControl", "", "gUserSet.ViewWorkControlType", "1");
        row("chkTransAppAuto", "", "gUserInfo.TRS_APP_USE", "1");
        row("chkMenuNewPop", "", "gUserSet.MenuPopup", "Y");
        row("CRB_ACC_ADDR", "", "gUserSet.ACC_START", "1");
        row("chkSearchAutoAddr", "", "gUserSet.SearchAutoAddr", "Y");
        row("chkSearchAutoDaum", "", "gUserSet.SearchAutoDaum", "N");
        row("chkViewAddrDetail", "", "gUserSet.ViewAddrDetail", "N");
        // The colour rows carry the name from the picker, which is both what choose() selects and
        // what fieldText returns for the record.
        row("ccbNormalBColor", "", "gUserSet.ColorNormalB", "스카이블루");
        row("ccbNormalFColor", "", "gUserSet.ColorNormalF", "남색");
        row("ccbStOrdNoCheckBColor", "", "gUserSet.ColorOrdStNoChkB", "초록");
        row("ccbStOrdNoCheckFColor", "", "gUserSet.ColorOrdStNoChkF", "흰색");
        row("ccbOrdDvryNotAddrBColor", "", "gUserSet.ColorOrdDvryNoAddrB", "보라");
        row("ccbOrdCardCancelFColor", "", "gUserSet.ColorOrdCardCancelF", "자홍");
        row("chkTreeStoreExpand", "", "gUserSet.StoreTreeExpand", "Y");
        row("radOrdFocusViewPos", "", "gUserSet.ORDER_FOCUS_VIEW", "1");
        row("radCookDateView2", "", "gUserSet.COOK_VIEW_TYPE", "2");
        row("CCB_CID_USE", "", "gCidInfo.Use_yn", "1");
        // This server name is not built in. The test adds it to the shared server list before the
        // page opens.
        row("CCB_CID_IP", "", "gCidInfo.SVR_NAME", "첫째서버");
        // The address, the port and the station share one save button. Each row changes one of
        // them, and the comparison of all fields shows whether the save disturbed the others.
        row("CTE_CID_IP", "CBT_CU_TEL", "gCidInfo.SERVER_IP", "10.0.0.9");
        row("CCE_CID_PORT", "CBT_CU_TEL", "gCidInfo.Port", "7000");
        row("CTE_CID_STATION", "CBT_CU_TEL", "gCidInfo.NaeSun", "12 34");
        row("CCB_KT_USE", "", "gCidKtInfo.Use_yn", "1");
        row("CTE_KT_ID", "cxButton1", "gCidKtInfo.ID", "ktuser");
        row("CTE_KT_PW", "cxButton1", "gCidKtInfo.PW", "ktpass");
        row("CKB_BT_USE", "", "gUserSet.BT_USE", "1");
        row("CTE_BT_ID", "cxButton5", "gUserSet.BT_ID", "btuser");
        row("CTE_BT_PW", "cxButton5", "gUserSet.BT_PW", "btpass");
        row("CCB_OTHER_APP_USE", "", "gDeliverySet.USE_YN", "true");
        row("CCB_OTHER_APP_USE", "", "gComCidInfo3[2].Use_yn", "1");
        row("CRB_DLVY_TYPE_PRT", "", "gDeliverySet.ITYPE", "0");
        // /dev/ttyS1 can be chosen because init's listing offers it, and it is in the box because
        // openSettings waits for the listing.
        row("CCB_COM_PORT", "cxButton4", "gComCidInfo3[2].COMNAME", "/dev/ttyS1");
        // The regions are saved to addr_info.ini and not to the settings file, which is why
        // restart() loads them separately.
        row("chkAddr01", "btnConfigAddrSave", "gAreaYN[0]", "Y");
    }
    void controlSurvivesRestart()
    {
        QFETCH(QString, control);
        QFETCH(QString, save);
        QFETCH(QString, field);
        QFETCH(QString, value);
        const SettingField *target = settingField(field);
        QVERIFY2(target, qPrintable(field));
        // An account name kept, so that switching the "배달통" account on
        // survives the reading; lines of the two settings no key fills.
        startWith("[User]\nBT_ID=bt\nVKeyboard=Y\nAddrPopup=Y\n");
        // startWith rewrites the settings file only. A region file left by an earlier row would
        // make the reading start from saved regions instead of the defaults.
        QFile::remove(gsAppDir + QStringLiteral("addr_info.ini"));
        proc_LoadAreaIni(gUserInfo.GUBUN);
        // The transfer program is offered to user kind 5 only.
        gUserInfo.USER_TYPE_CD = control == QLatin1String("chkTransAppAuto") ? QStringLiteral("5") : QStringLiteral("1");
        gCodeCombos().CCB_CID->addItem(QStringLiteral("10.1.1.1"), QStringLiteral("첫째서버"));
        // The server list is shared by the whole program, and a failed QVERIFY returns early. The
        // guard empties the list on every way out of the function.
        const auto servers = qScopeGuard([] { gCodeCombos().CCB_CID->clearItems(); });
        TFRM_CONFIG *page = openSettings();
        // Without this check a control that does nothing could pass, because the expected value
        // would already be there.
        QVERIFY2(target->read() != value, "the value is what the reading gives anyway");

        auto *widget = page->findChild<QWidget *>(control);
        QVERIFY2(widget, qPrintable(control));
        // A disabled button ignores click(), so this fails with a clear cause instead of a
        // puzzling value later.
        QVERIFY(widget->isEnabled());
        // The kind of widget decides how the value is given. A button takes no value, just one
        // click, so its row names the state that the click leads to.
        if (auto *box = qobject_cast<QComboBox *>(widget))
            choose(box, value);
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            edit->setText(value);
        else if (auto *spin = qobject_cast<QSpinBox *>(widget))
            spin->setValue(value.toInt());
        else
            qobject_cast<QAbstractButton *>(widget)->click();
        // Typed fields reach the record only through the save button of their group; controls
        // without one must have stored their value by now.
        if (!save.isEmpty())
            page->findChild<QPushButton *>(save)->click();
        QCOMPARE(target->read(), value);
        // A snapshot of all fields, not only the target. It shows a side effect the control had in
        // memory but did not write, and also a save that wrote something the records do not hold.
        const QStringList kept = settingValues();

        restart();
        QCOMPARE(target->read(), value);
        const QStringList read = settingValues();
        for (int i = 0; i < read.size(); ++i)
            QVERIFY2(read.at(i) == kept.at(i), qPrintable(QStringLiteral("%1: %2, left as %3")
                                                             .arg(QLatin1String(kSettingFields[i].name), read.at(i),
                                                                  kept.at(i))));
        // The file written at the start has VKeyboard=Y and AddrPopup=Y, yet the reading must
        // leave both fields empty.
        QVERIFY(gUserSet.VKeyboard.isEmpty());
        QVERIFY(gUserSet.AddrPopup.isEmpty());
    }

    // Every kind of control writes its key in the form the settings file keeps.
    void clicksWriteTheirKeys()
    {
        // startWith is not called, so the controls start from the emptied records. One click on
        // CCB_AUTO_CLOSE therefore gives "1" here, while the same click gives "0" in
        // controlSurvivesRestart, where the settings have been read first.
        TFRM_CONFIG *page = openSettings();
        struct Case
        {
            // The page owns the button; the case only points to it and must not outlive the page.
            QAbstractButton *button;
            const char *section, *key, *value;
        };
        const Case cases[] = {
            {page->chkAlarmMessage, "User", "Alam_Message", "1"},
            {page->CCB_AUTO_CLOSE, "User", "MsgClose", "1"},
            {page->chkMenuNewPop, "User", "MenuPopup", "Y"},
            {page->CRB_ACC_ADDR, "User", "ACC_START", "1"},
            {page->chkSearchAutoAddr, "User", "SearchAutoAddr", "Y"},
            {page->cxRadioButton1, "User", "NOTICE_ALAM", "0"},
            {page->radOrdFocusSelect, "User", "ORDER_FOCUS_VIEW", "0"},
            {page->radCookDateView2, "User", "COOK_VIEW_TYPE", "2"},
            {page->chkTransAppAuto, "USER", "TRS_APP_USE", "1"},
        };
        // init's user kind leaves the transfer group disabled, and click() does nothing on a
        // disabled button, so the group and its box are enabled by hand.
        page->gbTransApp->setEnabled(true);
        page->chkTransAppAuto->setEnabled(true);
        for (const Case &c : cases) {
            c.button->click();
            QVERIFY2(stored(QString::fromLatin1(c.section), QString::fromLatin1(c.key)) == QString::fromLatin1(c.value),
                     c.key);
        }
        QCOMPARE(gUserSet.ACC_START, 1);
        QCOMPARE(QString(gUserInfo.TRS_APP_USE), QStringLiteral("1"));
    }

    // A ticked caption leaves all three lists at once; the section holds one
    // line per offered caption; leaving the list lays the lists out again.
    void columnList()
    {
        // A caption that no list has, written before the page opens. It must be gone later, when
        // the section holds exactly one line per offered caption.
        gIni->WriteString(QStringLiteral("ORD_COLUMN"), QStringLiteral("없어진컬럼"), QStringLiteral("0"));
        TFRM_CONFIG *page = openSettings();
        QListWidget *list = page->CHK_ORD_GRID;
        // The captions of the live list's own columns, in their order on screen.
        QStringList offered;
        const GridModel *liveModel = FRM_ORD->CTV_MAIN->gridModel();
        // The loop runs over positions on screen and logicalIndex gives the column at each, so the
        // expected captions follow the order the user sees. Internal columns are left out because
        // the page does not offer them.
        for (int pos = 0; pos < liveModel->columnCount(); ++pos) {
            const int c = FRM_ORD->CTV_MAIN->horizontalHeader()->logicalIndex(pos);
            if (!liveModel->isColumnInternal(c))
                offered << liveModel->columnCaption(c);
        }
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        QCOMPARE(shown, offered);
        // Guards the fixed indexes used below, which would mean little in a very short list.
        QVERIFY(list->count() > 10);
        QListWidgetItem *item = list->item(3);
        const QString caption = item->text();
        // A tick means hidden and is stored as 0; no tick means shown and is stored as 1.
        item->setCheckState(Qt::Checked);

        const QStringList lines = sectionLines(QStringLiteral("ORD_COLUMN"));
        QCOMPARE(lines.size(), list->count());
        QStringList expected;
        // Only the caption at index 3 was ticked, so it alone ends in "=0". All other captions are
        // written as well, each with "=1", in the order of the list.
        for (int i = 0; i < list->count(); ++i)
            expected << list->item(i)->text() + (i == 3 ? QStringLiteral("=0") : QStringLiteral("=1"));
        QCOMPARE(lines, expected);
        for (GridView *grid : {FRM_ORD->CTV_MAIN, FRM_ORD->CTV_MAIN_COMP, FRM_ORD_OLD->CTV_MAIN}) {
            // Looked up anew for each list, since the same caption can have a different column
            // index in each.
            const int column = columnOf(grid, caption);
            QVERIFY(column >= 0);
            QVERIFY(grid->isColumnHidden(column));
        }

        // Shown again behind the list's back, it goes once the list is left.
        const int live = columnOf(FRM_ORD->CTV_MAIN, caption);
        FRM_ORD->CTV_MAIN->setColumnHidden(live, false);
        // The event is sent straight to the list, so the test does not depend on whether its
        // window has the keyboard focus.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(list, &out);
        QVERIFY(FRM_ORD->CTV_MAIN->isColumnHidden(live));

        // Unticking shows it in every list.
        item->setCheckState(Qt::Unchecked);
        QVERIFY(!FRM_ORD->CTV_MAIN->isColumnHidden(live));
        QVERIFY(sectionLines(QStringLiteral("ORD_COLUMN")).contains(caption + QStringLiteral("=1")));

        // A column the user moved on the board: the list follows its order.
        QHeaderView *header = FRM_ORD->CTV_MAIN->horizontalHeader();
        const QString first = list->item(0)->text();
        // Dragging moves a section only while the header allows it, so the test switches that on
        // itself.
        header->setSectionsMovable(true);
        // The drop goes to the last shown position, not to the last column of all, because a
        // hidden column takes up no room on screen to drop on.
        testing_support::dragColumnTo(header, columnOf(FRM_ORD->CTV_MAIN, first), lastShownPosition(header));
        // The page's list is read again from the form after the drag, and the caption that stood
        // first must now stand last.
        QCOMPARE(page->CHK_ORD_GRID->item(page->CHK_ORD_GRID->count() - 1)->text(), first);
        // With the first entry moved to the end, every other one has come forward by one place, so
        // the caption from index 3 is now at 2. The item is fetched anew because the old pointer
        // may belong to an entry that the reordering replaced.
        item = page->CHK_ORD_GRID->item(2);
        QCOMPARE(item->text(), caption);

        // The list reloaded shows what the file holds.
        item->setCheckState(Qt::Checked);
        page->proc_Ord_Grid_Load();
        // Index 2 is ticked and index 3 is not, which shows that the tick is read by caption and
        // has not stayed at the old place.
        QCOMPARE(page->CHK_ORD_GRID->item(2)->checkState(), Qt::Checked);
        QCOMPARE(page->CHK_ORD_GRID->item(3)->checkState(), Qt::Unchecked);
    }

    // The past board's layout saved (a column of it moved or widened, or the
    // save itself) reads the list again: a caption the file hides meanwhile
    // shows ticked.
    void pastBoardReloadsTheList_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("column moved") << "move";
        QTest::newRow("column widened") << "widen";
        QTest::newRow("layout saved") << "save";
    }
    void pastBoardReloadsTheList()
    {
        QFETCH(QString, change);
        TFRM_CONFIG *page = openSettings();
        const QString caption = page->CHK_ORD_GRID->item(3)->text();
        // The starting point has to be unticked, or the tick at the end would prove nothing.
        QCOMPARE(page->CHK_ORD_GRID->item(3)->checkState(), Qt::Unchecked);
        // Written directly through gIni, so the page is not told. The tick can appear only if the
        // page reads the section again.
        gIni->WriteString(QStringLiteral("ORD_COLUMN"), caption, QStringLiteral("0"));
        GridView *past = FRM_ORD_OLD->CTV_MAIN;
        QHeaderView *header = past->horizontalHeader();
        // The column is looked up in the past board's own model. It stays valid after the move,
        // because a drag changes positions on screen and not column indexes.
        const int first = columnOf(past, page->CHK_ORD_GRID->item(0)->text());
        header->setSectionsMovable(true);
        if (change == QLatin1String("move"))
            testing_support::dragColumnTo(header, first, lastShownPosition(header));
        else if (change == QLatin1String("widen"))
            testing_support::dragColumnEdge(header, first, 20);
        else
            FRM_ORD_OLD->proc_Save_Grid();
        // The caption is still at index 3 even after the move, because the list follows the column
        // order of the live board and not that of the past one.
        QCOMPARE(page->CHK_ORD_GRID->item(3)->text(), caption);
        QCOMPARE(page->CHK_ORD_GRID->item(3)->checkState(), Qt::Checked);
        // What the past board saved is its layout as it now stands.
        const int last = header->count() - 1;
        // Name_ and Width_ keys are numbered by position on screen, so the position is turned into
        // a column before its name is compared.
        QCOMPARE(stored(QStringLiteral("MAIN_GIRD"), QStringLiteral("Name_%1").arg(last)),
                 past->gridModel()->columnName(header->logicalIndex(last)));
        // After the move this is the column's new position; after the widening the position is the
        // same and the width is the changed one.
        QCOMPARE(stored(QStringLiteral("MAIN_GIRD"), QStringLiteral("Width_%1").arg(header->visualIndex(first))),
                 QString::number(past->columnWidth(first)));
    }

    void colours_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // Orange is stored as a hexadecimal number, while the two colours below are stored by
        // name, so the rows cover both forms of colour text.
        QTest::newRow("orange background of rows without address")
            << "ccbOrdDvryNotAddrBColor" << "주황" << "ColorOrdDvryNoAddrB" << "$000080FF";
        QTest::newRow("sky blue normal background") << "ccbNormalBColor" << "스카이블루" << "ColorNormalB" << "clSkyBlue";
        QTest::newRow("navy text of cancelled cards") << "ccbOrdCardCancelFColor" << "남색" << "ColorOrdCardCancelF"
                                                      << "clNavy";
    }
    void colours()
    {
        QFETCH(QString, picker);
        QFETCH(QString, colour);
        QFETCH(QString, key);
        QFETCH(QString, text);
        TFRM_CONFIG *page = openSettings();
        auto *box = page->findChild<QComboBox *>(picker);
        QVERIFY(box);
        QCOMPARE(box->count(), 13);
        choose(box, colour);
        QCOMPARE(stored("User", key), text);
        TColor expected = 0;
        // The stored text is turned back into a colour for the comparisons below. The check makes
        // sure the text can be read at all, since expected would otherwise stay 0.
        QVERIFY(ColorText::textToColor(text, expected));
        const QColor shown = ColorText::toQColor(expected);
        if (key == QLatin1String("ColorNormalB")) {
            QCOMPARE(gUserSet.ColorNormalB, expected);
            QCOMPARE(page->lbNormalColor->palette().color(QPalette::Window), shown);
            // The sample of the cancelled-card rows takes the normal background, because only the
            // text colour of those rows can be chosen. One change must therefore reach both
            // samples.
            QCOMPARE(page->lbOrdCardCancelColor->palette().color(QPalette::Window), shown);
        } else if (key == QLatin1String("ColorOrdDvryNoAddrB")) {
            QCOMPARE(page->lbOrdDvryNotAddrColor->palette().color(QPalette::Window), shown);
        } else {
            QCOMPARE(page->lbOrdCardCancelColor->palette().color(QPalette::WindowText), shown);
        }
        // The text colour of rows without an address cannot be chosen: its picker is disabled and
        // shows the entry for the normal colour.
        QVERIFY(!page->ccbOrdDvryNotAddrFColor->isEnabled());
        QCOMPARE(page->ccbOrdDvryNotAddrFColor->currentText(), QStringLiteral("일반색상"));
    }

    void dispatchKind()
    {
        startWith("[User]\nVIEW_WORK_CONTROL=2\n");
        TFRM_CONFIG *page = openSettings();
        QVERIFY(page->radWorkWkControl->isChecked());
        // Qt emits clicked for a radio button that is already ticked, so the page itself has to
        // notice that the kind is unchanged and stay silent.
        page->radWorkWkControl->click(); // the kind it has: nothing
        QVERIFY(messages().texts().isEmpty());
        QCOMPARE(stored("User", "VIEW_WORK_CONTROL"), QStringLiteral("2"));
        page->radOrdWkControl->click();
        QCOMPARE(messages().texts(), QStringList{kRestart});
        QCOMPARE(stored("User", "VIEW_WORK_CONTROL"), QStringLiteral("1"));
        QCOMPARE(QString(gUserSet.ViewWorkControlType), QStringLiteral("1"));
        // Going back to the kind the program started with still counts as a change and brings the
        // message a second time.
        page->radWorkWkControl->click();
        QCOMPARE(messages().texts(), (QStringList{kRestart, kRestart}));
        QCOMPARE(stored("User", "VIEW_WORK_CONTROL"), QStringLiteral("2"));
    }

    void callerIdServer()
    {
        // Listens inside the test program, so that the link has something to connect to after the
        // save.
        FakeCidServer cid;
        QVERIFY(cid.start());
        gCodeCombos().CCB_CID->addItem(QStringLiteral("10.1.1.1"), QStringLiteral("첫째서버"));
        gCodeCombos().CCB_CID->addItem(QStringLiteral("127.0.0.1"), QStringLiteral("둘째서버"));
        gCidInfo.SERVER_IP = QStringLiteral("127.0.0.1");
        gCidInfo.Port = 20005;
        TFRM_CONFIG *page = openSettings();
        // The two servers plus the direct-input entry, which comes first.
        QCOMPARE(page->CCB_CID_IP->count(), 3);
        QCOMPARE(page->CCB_CID_IP->itemText(0), QStringLiteral("직접입력"));
        QCOMPARE(page->CCB_CID_IP->currentText(), QStringLiteral("둘째서버"));
        QCOMPARE(gCidInfo.SVR_NAME, QStringLiteral("둘째서버"));
        QCOMPARE(page->CTE_CID_IP->text(), QStringLiteral("127.0.0.1"));
        // Opening the page fills in the name in the record but writes nothing; the file gets it
        // only when the user chooses.
        QCOMPARE(stored("CID", "SVR_NAME"), QStringLiteral("<none>"));

        choose(page->CCB_CID_IP, QStringLiteral("직접입력"));
        QVERIFY(page->CTE_CID_IP->text().isEmpty());
        QCOMPARE(stored("CID", "SERVER_IP"), QString());
        QCOMPARE(stored("CID", "SVR_NAME"), QStringLiteral("직접입력"));
        choose(page->CCB_CID_IP, QStringLiteral("첫째서버"));
        QCOMPARE(stored("CID", "SERVER_IP"), QStringLiteral("10.1.1.1"));

        // Saved in use: the five keys and the kind, and the link connects.
        page->CTE_CID_IP->setText(QStringLiteral("127.0.0.1"));
        // The port is taken from the running fake, so the test does not rely on a fixed number.
        page->CCE_CID_PORT->setValue(cid.port());
        page->CTE_CID_STATION->setText(QStringLiteral("12 34"));
        page->CCB_CID_USE->setChecked(true);
        messages().clear();
        page->CBT_CU_TEL->click();
        QCOMPARE(stored("CID", "USE"), QStringLiteral("1"));
        QCOMPARE(stored("CID", "SERVER_IP"), QStringLiteral("127.0.0.1"));
        QCOMPARE(stored("CID", "Port"), QString::number(cid.port()));
        QCOMPARE(stored("CID", "NaeSun"), QStringLiteral("12 34"));
        QCOMPARE(stored("CID", "SVR_NAME"), QStringLiteral("첫째서버"));
        QCOMPARE(stored("CID", "IGUBUN"), QStringLiteral("0"));
        // The connection is made while the event loop runs, so the count is tried again until it
        // is 1 or the time is up.
        QTRY_COMPARE(cid.connectionCount(), 1);
        QCOMPARE(messages().texts().last(), QStringLiteral("저장했습니다."));
    }

    void telecomSave_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("logins");
        // An existing login is left alone: the save writes the account but makes no login call.
        // Only a record with LOGIN "0" leads to one.
        QTest::newRow("logged in: saved only") << "1" << 0;
        QTest::newRow("logged out: logs in") << "0" << 1;
    }
    void telecomSave()
    {
        QFETCH(QString, login);
        QFETCH(int, logins);
        // Sets the answer of the fake service for the row that logs in.
        testing_support::fakeTelecomCid().loginCode = 200;
        // Set before the page opens and unchanged until the save, where it decides whether a login
        // is made.
        gCidKtInfo.LOGIN = login;
        TFRM_CONFIG *page = openSettings();
        page->CCB_KT_USE->setChecked(true);
        page->CTE_KT_ID->setText(QStringLiteral("ktuser"));
        page->CTE_KT_PW->setText(QStringLiteral("ktpass"));
        page->cxButton1->click();
        QCOMPARE(stored("KTCID", "USE"), QStringLiteral("1"));
        QCOMPARE(stored("KTCID", "ID"), QStringLiteral("ktuser"));
        QCOMPARE(stored("KTCID", "PW"), QStringLiteral("ktpass"));
        QCOMPARE(testing_support::fakeTelecomCid().logins.size(), logins);
        QCOMPARE(messages().texts().last(), QStringLiteral("저장했습니다."));
    }

    void linksRefusedWithoutPlatform()
    {
        // This value makes the page refuse both links. linkRows sets "Y" and goes through the same
        // two boxes successfully.
        gUserInfo.CHARGE_POS_YN = QStringLiteral("N");
        TFRM_CONFIG *page = openSettings();
        page->CKB_BT_USE->click();
        // The click ticks the box first, so the page must take the tick back for it to end
        // unticked.
        QVERIFY(!page->CKB_BT_USE->isChecked());
        QCOMPARE(gUserSet.BT_USE, 0);
        QVERIFY(page->CTE_BT_ID->isHidden());
        page->CCB_OTHER_APP_USE->click();
        QVERIFY(!page->CCB_OTHER_APP_USE->isChecked());
        QVERIFY(!gDeliverySet.USE_YN);
        // The refusal leaves an "N" in the file, not a missing key.
        QCOMPARE(stored("DELIVERY_SET", "USE_YN"), QStringLiteral("N"));
        QCOMPARE(messages().texts(), (QStringList{kRefused, kRefused}));
    }

    void linkRows()
    {
        gUserInfo.CHARGE_POS_YN = QStringLiteral("Y");
        TFRM_CONFIG *page = openSettings();
        page->cxPageControl1->setCurrentWidget(page->cxTabSheet8);
        page->CKB_BT_USE->click();
        QCOMPARE(stored("User", "BT_USE"), QStringLiteral("1"));
        // isHidden looks at the field's own hidden flag, so this shows that the row itself was
        // opened by the tick.
        QVERIFY(!page->CTE_BT_ID->isHidden());
        // Both fields blank: the account is off, the box stays ticked.
        page->CTE_BT_ID->setText(QStringLiteral("  "));
        page->cxButton5->click();
        QCOMPARE(stored("User", "BT_USE"), QStringLiteral("0"));
        QVERIFY(page->CKB_BT_USE->isChecked());
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("저장했습니다.")});

        // The app link: its kind shows the port row, whose ports are this PC's.
        page->CCB_OTHER_APP_USE->click();
        QCOMPARE(stored("DELIVERY_SET", "USE_YN"), QStringLiteral("Y"));
        QCOMPARE(QString(gComCidInfo3[2].Use_yn), QStringLiteral("1"));
        page->CRB_DLVY_TYPE_AUTO->click();
        QCOMPARE(stored("DELIVERY_SET", "ITYPE"), QStringLiteral("1"));
        QVERIFY(page->CBT_CHECK->isHidden());
        page->CRB_DLVY_TYPE_PRT->click();
        QCOMPARE(stored("DELIVERY_SET", "ITYPE"), QStringLiteral("0"));
        QVERIFY(!page->CBT_CHECK->isHidden());
        // The two ports of init's listing.
        QCOMPARE(page->CCB_COM_PORT->count(), 2);
        // "저장" of the matching keeps the chosen port as the link's port.
        page->CCB_COM_PORT->setCurrentIndex(1);
        page->cxButton4->click();
        QCOMPARE(stored("DELIVERY_SET", "COMNAME"), QStringLiteral("/dev/ttyS1"));
        QCOMPARE(QString(gComCidInfo3[2].COMNAME), QStringLiteral("/dev/ttyS1"));
    }

    // The page is shown while this PC's ports and printers are still being
    // listed (a slow listing holds no click); they come in afterwards with
    // the stored choices kept, also a port this PC does not list now.
    void devicesListedAfterTheShowing()
    {
        // Holds the listing back until the test lets it go. It is shared because the function in
        // gSerialPortList can still be running after this test has returned early.
        auto listing = std::make_shared<QSemaphore>();
        gSerialPortList = [listing] {
            // The time limit keeps a failed test from leaving the listing blocked for good.
            listing->tryAcquire(1, 30000);
            return QStringList{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS1")};
        };
        testing_support::recordingPages().installed = {QStringLiteral("영수증"), QStringLiteral("주방")};
        // The first printer is on a port and the second is an installed printer, so the stored
        // choice has to return to a different box for each of them.
        gPrintSet[0].ITYPE = 0;
        gPrintSet[0].PRTNAME = QStringLiteral("/dev/ttyS1");
        gPrintSet[1].ITYPE = 2;
        gPrintSet[1].PRTNAME = QStringLiteral("주방");
        // This port is not in the listing, so the box has to add it itself.
        gComCidInfo[0].COMNAME = QStringLiteral("/dev/ttyUSB0");
        gComCidInfo3[2].COMNAME = QStringLiteral("/dev/ttyS0");
        // Emptied so that the list found here at the end can only come from the listing.
        gComCidInfo3[2].slList.clear();
        // The button is clicked directly because openSettings would wait for the very listing that
        // is being held back.
        FRM_MAIN->cxButton7->click();
        TFRM_CONFIG *page = FRM_CONFIG;
        QVERIFY(page);
        QVERIFY(!page->devicesListed());
        // The boxes already show the stored choices, although no port has been listed yet.
        QCOMPARE(page->FRM_PRINT_SET[0]->CCB_COM_PORT->currentText(), QStringLiteral("/dev/ttyS1"));
        QCOMPARE(page->FRM_CID_SET1->CCB_COM_PORT->currentText(), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(page->CCB_COM_PORT->currentText(), QStringLiteral("/dev/ttyS0"));

        listing->release();
        QVERIFY(QTest::qWaitFor([page] { return page->devicesListed(); }, 30000));
        // One expectation per box: the entries in their order, and the entry that must be chosen
        // once the listing is in.
        struct Shown
        {
            QComboBox *box;
            QStringList items;
            QString current;
        };
        const QStringList ports{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS1")};
        const QStringList printers{QStringLiteral("영수증"), QStringLiteral("주방")};
        // Only the box that belongs to the printer's kind shows the stored printer; CCB_LPT of the
        // same printer stands on the first one. The unlisted /dev/ttyUSB0 comes after the listed
        // ports and stays chosen.
        const Shown shown[] = {
            {page->FRM_PRINT_SET[0]->CCB_COM_PORT, ports, QStringLiteral("/dev/ttyS1")},
            {page->FRM_PRINT_SET[1]->CCB_USB, printers, QStringLiteral("주방")},
            {page->FRM_PRINT_SET[1]->CCB_LPT, printers, QStringLiteral("영수증")},
            {page->FRM_CID_SET1->CCB_COM_PORT, ports + QStringList{QStringLiteral("/dev/ttyUSB0")},
             QStringLiteral("/dev/ttyUSB0")},
            {page->CCB_COM_PORT, ports, QStringLiteral("/dev/ttyS0")},
        };
        for (const Shown &s : shown) {
            QStringList items;
            for (int i = 0; i < s.box->count(); ++i)
                items << s.box->itemText(i);
            QCOMPARE(items, s.items);
            QCOMPARE(s.box->currentText(), s.current);
        }
        QCOMPARE(gComCidInfo3[2].slList, ports);
        // Nothing of it was written back.
        QCOMPARE(stored("Print1", "NAME"), QStringLiteral("<none>"));
    }

    // The printers' goods groups come when their page is first shown, one
    // list for the four, each printer's stored group chosen.
    void goodsGroupsWithThePrintersPage()
    {
        gGrpPrint.clear();
        for (const auto &[code, name] : {std::pair{"G1", "주방"}, std::pair{"G2", "음료"}}) {
            TGrpPrint g;
            g.sCode = QString::fromLatin1(code);
            g.sName = QString::fromUtf8(name);
            gGrpPrint.append(g);
        }
        gPrintSet[2].PRT_GRP = QStringLiteral("G2");
        TFRM_CONFIG *page = openSettings();
        // Still empty, because another page is in front when the screen opens.
        QCOMPARE(page->FRM_PRINT_SET[0]->cbGoodsGroup->count(), 0);
        page->cxPageControl1->setCurrentWidget(page->cxTabSheet1);
        for (int i = 0; i < 4; ++i) {
            QComboBox *box = page->FRM_PRINT_SET[i]->cbGoodsGroup;
            // The two groups plus the entry for all goods, which comes first.
            QCOMPARE(box->count(), 3);
            QCOMPARE(box->itemText(0), QStringLiteral("전체"));
            QCOMPARE(box->itemText(2), QStringLiteral("음료"));
            // Only the third printer has a stored group. The others fall back to the entry for all
            // goods, whose code is "0".
            QCOMPARE(box->currentData().toString(), QString::fromLatin1(i == 2 ? "G2" : "0"));
        }
        // A choice is the printer's own.
        QComboBox *first = page->FRM_PRINT_SET[0]->cbGoodsGroup;
        first->setCurrentIndex(1);
        // Sent by hand, as in choose(), because setCurrentIndex alone does not report a user's
        // choice.
        emit first->activated(1);
        QCOMPARE(QString(gPrintSet[0].PRT_GRP), QStringLiteral("G1"));
        QCOMPARE(page->FRM_PRINT_SET[1]->cbGoodsGroup->currentData().toString(), QStringLiteral("0"));
        // Printer sections count from 1 and the records from 0, so gPrintSet[0] is stored under
        // Print1.
        QCOMPARE(stored("Print1", "PRT_GRP"), QStringLiteral("G1"));
    }

    // "체크" looks for the link's ports up to eleven times, 100 ms apart, on a
    // worker: the click returns at once and the ports come into the list later.
    void linkPortCheck()
    {
        gDeliverySet.USE_YN = true;
        gDeliverySet.ITYPE = 0;
        gComCidInfo3[2].Use_yn = QStringLiteral("1");
        // With no port to be found, the check has to go through all its looks, which is the
        // longest case.
        gSerialPortList = [] { return QStringList(); };
        TFRM_CONFIG *page = openSettings();
        QCOMPARE(page->CCB_COM_PORT->count(), 0);
        QElapsedTimer clock;
        clock.start();
        page->CBT_CHECK->click();
        // The looks take a second at least: the window has not waited for them.
        QVERIFY(!page->devicesListed());
        QVERIFY(QTest::qWaitFor([page] { return page->devicesListed(); }, 30000));
        // Eleven looks have ten pauses of 100 ms between them, so the check takes at least 1000
        // ms.
        QVERIFY(clock.elapsed() >= 1000);
        QCOMPARE(page->CCB_COM_PORT->count(), 0);
        // An adapter plugged in meanwhile is found at the next look.
        auto looks = std::make_shared<std::atomic<int>>(0);
        gSerialPortList = [looks] {
            // Looks 1 and 2 find nothing and look 3 finds the adapter. The count of exactly 3
            // below shows that the search stops at the first success.
            return ++*looks < 3 ? QStringList() : QStringList{QStringLiteral("/dev/ttyUSB0")};
        };
        page->CBT_CHECK->click();
        QVERIFY(QTest::qWaitFor([page] { return page->devicesListed(); }, 30000));
        QCOMPARE(looks->load(), 3);
        QCOMPARE(page->CCB_COM_PORT->count(), 1);
        QCOMPARE(gComCidInfo3[2].slList, QStringList{QStringLiteral("/dev/ttyUSB0")});
    }

    // The matching's "저장" keeps the link's stored port, also one this PC does not list now.
    void linkPortKeptBySaving_data()
    {
        QTest::addColumn<QByteArray>("port");
        QTest::addColumn<int>("shown"); // -1 none
        QTest::addColumn<int>("count");
        // Index 1 of the two listed ports.
        QTest::newRow("listed") << QByteArray("/dev/ttyS1") << 1 << 2;
        // The stored port is added after the two listed ones, which gives index 2 and three
        // entries.
        QTest::newRow("unplugged") << QByteArray("/dev/ttyUSB3") << 2 << 3;
        // No entry is chosen, so the index is -1, and saving must keep the port empty instead of
        // taking the first one in the list.
        QTest::newRow("none stored") << QByteArray() << -1 << 2;
    }
    void linkPortKeptBySaving()
    {
        QFETCH(QByteArray, port);
        QFETCH(int, shown);
        QFETCH(int, count);
        startWith("[DELIVERY_SET]\nUSE_YN=Y\nITYPE=0\nCOMNAME=" + port + "\n");
        TFRM_CONFIG *page = openSettings();
        QCOMPARE(page->CCB_COM_PORT->count(), count);
        QCOMPARE(page->CCB_COM_PORT->currentIndex(), shown);
        // Saved without touching the box, so any difference afterwards comes from the save itself.
        page->cxButton4->click();
        QCOMPARE(page->CCB_COM_PORT->currentIndex(), shown);
        QCOMPARE(stored("DELIVERY_SET", "COMNAME"), QString::fromUtf8(port));
        QCOMPARE(QString(gComCidInfo3[2].COMNAME), QString::fromUtf8(port));
    }

    void regionsOnTheTestServer()
    {
        gUserInfo.GUBUN = QStringLiteral("T");
        // Every region is switched on in the record, so a closed one that shows unticked has been
        // switched off by the page.
        gAreaYN.fill(QStringLiteral("Y"));
        TFRM_CONFIG *page = openSettings();
        // Region numbers count from 1, as in the keys of the file, while chkAddr counts from 0;
        // the loops below use p - 1 for that reason.
        const QList<int> closed{5, 6, 7, 9, 10, 11, 12, 14, 15, 16};
        for (int p = 1; p <= 17; ++p) {
            QCOMPARE(page->chkAddr[p - 1]->isEnabled(), !closed.contains(p));
            QCOMPARE(page->chkAddr[p - 1]->isChecked(), !closed.contains(p));
        }
        QCOMPARE(page->chkAddr[7]->text(), QStringLiteral("세종"));
        // chkAddr[1] is region 2, the one open region expected as "N" in the file.
        page->chkAddr[1]->click(); // 경기 off
        page->btnConfigAddrSave->click();
        QCOMPARE(messages().texts(),
                 QStringList{QStringLiteral("주소검색에 사용되는 지역 정보가 변경되었습니다.\r\n프로그램을 다시 시작해야 적용됩니다.")});
        IniFile regions(gsAppDir + QStringLiteral("addr_info.ini"));
        // All seventeen regions are written. The closed ones are saved as "N" although the record
        // held "Y" when the page opened.
        for (int p = 1; p <= 17; ++p)
            QCOMPARE(regions.ReadString(QStringLiteral("AREA"), QStringLiteral("TADDR%1").arg(p), QString()),
                     (closed.contains(p) || p == 2) ? QStringLiteral("N") : QStringLiteral("Y"));
        // With GUBUN "T" the regions go under TADDR keys, and no ADDR key may be written beside
        // them.
        QVERIFY(!regions.ValueExists(QStringLiteral("AREA"), QStringLiteral("ADDR1")));
    }

    void transferProgram()
    {
        gUserInfo.USER_TYPE_CD = QStringLiteral("5");
        gUserInfo.GUBUN = QStringLiteral("T");
        // The program file only has to exist. Its content does not matter, because the start is
        // recorded by the fake and nothing is run.
        testing_support::writeProgramFile(QStringLiteral("TRANS_APP.exe"), "x");
        TFRM_CONFIG *page = openSettings();
        QVERIFY(page->gbTransApp->isEnabled());
        // User kind "5" gets the transfer group but not the page at index 4, the reverse of what
        // the counsellor sees in the last test.
        QVERIFY(!page->cxPageControl1->isTabVisible(4));
        page->btnTransAppExec->click();
        QCOMPARE(testing_support::fakeProcesses().started.size(), 1);
        // The "/t" goes with the GUBUN "T" set above.
        QCOMPARE(testing_support::fakeProcesses().started.first().arguments, QStringList{QStringLiteral("/t")});
        // The fake does not mark a started program as running by itself, so the test adds it
        // before the second click.
        testing_support::fakeProcesses().running << QStringLiteral("TRANS_APP.exe");
        page->btnTransAppExec->click();
        // Still one start: the second click only brings the message.
        QCOMPARE(testing_support::fakeProcesses().started.size(), 1);
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("이미 실행중입니다.")});
        // The editor installer is not shipped: nothing opens.
        page->cxButton2->click();
        QCOMPARE(testing_support::fakeProcesses().started.size(), 1);
    }

    void counsellorSeesTheMatchingNotTheTransfer()
    {
        // Relies on the user kind "1" that init sets.
        TFRM_CONFIG *page = openSettings();
        QVERIFY(!page->gbTransApp->isEnabled());
        QVERIFY(page->cxPageControl1->isTabVisible(4));
        // The test loads nothing itself, so these three rows come from what init prepared.
        QCOMPARE(page->cxGrid2->recordCount(), 3);
        QCOMPARE(page->cxGrid2->gridModel()->displayText(1, 0), QStringLiteral("정지분식"));
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so the code that moc generates for it has to
// be included here, below the class.
QORVORT_TEST(TestConfigForm)
#include "tst_configform.moc"
