// The stores' names in the three delivery apps on the settings screen: which
// request each row and app sends, what the replies leave in the store records,
// and how a missing reply ends the sending.
#include <QJsonDocument>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "cid/CidFixture.h"
#include "foundation/IniFile.h"
#include "foundation/uLanSet.h"
#include "hosting/HostingFixture.h"
#include "login/CONFIGU.h"
#include "main/BoardScreen.h"
#include "support/ChannelTestKit.h"
#include "support/FakeServiceServer.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"

using namespace hosting_testing;
using testing_support::messages;

namespace {

// The request code is the key under which the fake server queues replies and records what was
// sent, so the tests below count and compare requests by it alone.
const QString kReq = QStringLiteral("CS05_02_V01");
// Told when the sending has run to its end, even if the server refused one of the apps or there
// was nothing to send. A lost reply ends the sending without it.
const QString kAllSent = QStringLiteral("모두 전송했습니다");

// The separator follows every field, the last one too, and an empty field still adds its own. For
// example {"1", "", "x"} gives 1││x│, so a missing number keeps its place in the request.
QString joined(const QStringList &fields)
{
    QString val;
    for (const QString &f : fields)
        val += f + QStringLiteral("\u2502");
    return val;
}

// Builds one reply in a single frame. In these tests code "1" accepts the name and val carries the
// number the server gave, while code "0" refuses it. OUT_MSG is left out of the page when msg is
// empty.
FakeReply reply(const QString &code, const QString &val, const QString &msg = QString())
{
    QJsonObject page = channel_testing::replyPage(code, val, {});
    if (!msg.isEmpty())
        page.insert(QStringLiteral("OUT_MSG"), msg);
    FakeReply r;
    r.frames = {FakeServiceServer::frame('1', QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Compact)))};
    return r;
}

} // namespace

// The rule for what to send is checked alone in sends(), through func_StoreAppSends. The other
// tests open the settings screen from the main form, edit its grid, press "저장" and compare the
// requests, the messages and the records in gStList.
class TestStoreAppMatching : public QObject
{
    Q_OBJECT
private slots:
    // Each list has one entry per app, in the order of the BM, YG and BT columns. In the expected
    // text the app counts from 0, mode 1 is a new name and mode 2 a change of a stored one.
    void sends_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("expected"); // app:mode:number:name
        QTest::newRow("no number and a name: new")
            << QStringList{"", "", ""} << QStringList{"배민점", "", ""} << QStringList{"", "", ""}
            << QStringList{"0:1::배민점"};
        // The number loses its blanks as well: " 42 " goes out as 42.
        QTest::newRow("number and a changed name: change with the number")
            << QStringList{"", " 42 ", ""} << QStringList{"", "새이름", ""} << QStringList{"", "옛이름", ""}
            << QStringList{"1:2:42:새이름"};
        // Blanking a name is not a removal. The two spaces trim to nothing, so store number 7 and
        // its old name are left as they are.
        QTest::newRow("blank name with a number: nothing")
            << QStringList{"7", "", ""} << QStringList{"  ", "", ""} << QStringList{"옛이름", "", ""} << QStringList{};
        // The comparison with the stored name is made after trimming, so blanks around an
        // unchanged name cause no request.
        QTest::newRow("the same name after trimming: nothing")
            << QStringList{"", "", "9"} << QStringList{"", "", "  같은이름 "} << QStringList{"", "", "같은이름"}
            << QStringList{};
        QTest::newRow("three apps in order, trimmed")
            << QStringList{"", "", ""} << QStringList{" 가 ", "나", "다 "} << QStringList{"", "", ""}
            << QStringList{"0:1::가", "1:1::나", "2:1::다"};
    }
    void sends()
    {
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, names);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, expected);
        // Reads exactly three entries, so each list in the data rows must hold at least three.
        const auto arr = [](const QStringList &l) { return std::array<QString, 3>{l[0], l[1], l[2]}; };
        QStringList got;
        // Mode, number and name are filled in by one arg call, so a percent sign in one of them
        // would not be taken for another place marker.
        for (const TStoreAppSend &s : func_StoreAppSends(arr(numbers), arr(names), arr(stored)))
            got << QStringLiteral("%1:%2:%3:%4").arg(s.app).arg(s.mode, s.number, s.name);
        QCOMPARE(got, expected);
    }

    // Runs before every test and every data row, so each starts from cleared globals, a new
    // service and a new main form.
    void init()
    {
        proc_ClearGlobals();
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        gsCurPage.clear();
        buildMain(IntakeWindows::Left);
        gsIniPath = testing_support::programDir() + QStringLiteral("QORVORT_env.ini");
        delete gIni;
        gIni = new IniFile(gsIniPath);
        // This ID becomes the first field of each request's VAL.
        gUserInfo.ID = QStringLiteral("abc");
        gUserInfo.USER_TYPE_CD = QStringLiteral("1");
        gSerialPortList = [] { return QStringList(); };
        // Cleared last, so that boxes and log lines from the set-up itself are not counted by the
        // tests.
        messages().clear();
        channel_testing::clearDailyLog();
    }
    // The forms go first, while the service and the globals still exist.
    void cleanup()
    {
        deleteForms();
        delete m_setup;
        m_setup = nullptr;
        proc_ClearGlobals();
    }

    // One press of "저장" covers accepted, refused, changed, unchanged and blanked names. Six cells
    // are edited but four requests go out.
    void newAndChangedNames()
    {
        cid_testing::fillLists();
        gStList[1].BM_NO = QStringLiteral("77");
        gStList[1].BM_NAME = QStringLiteral("정지분식 배민");
        gStList[1].YG_NO = QStringLiteral("78");
        gStList[1].YG_NAME = QStringLiteral("같은이름");
        gStList[1].BT_NO = QStringLiteral("79");
        gStList[1].BT_NAME = QStringLiteral("통이름");
        FRM_MAIN->cxButton7->click();
        GridView *grid = FRM_CONFIG->CTV_TRS_ST_NAME;
        GridModel *m = grid->gridModel();
        QCOMPARE(m->recordCount(), 3);
        QCOMPARE(m->value(1, TFRM_CONFIG::kMatchBmNo).toString(), QStringLiteral("77"));
        QVERIFY(!grid->isColumnVisible(QStringLiteral("CTV_TRS_ST_NAMEColumn3")));

        // The user's edits: three new names on the first row, a changed and an
        // unchanged name and a blanked one on the second.
        m->setValue(0, TFRM_CONFIG::kMatchBmName, QStringLiteral(" 행복 배민 "));
        m->setValue(0, TFRM_CONFIG::kMatchYgName, QStringLiteral("행복 요기요"));
        m->setValue(0, TFRM_CONFIG::kMatchBtName, QStringLiteral("행복 배달통"));
        m->setValue(1, TFRM_CONFIG::kMatchBmName, QStringLiteral("정지분식 새이름"));
        m->setValue(1, TFRM_CONFIG::kMatchYgName, QStringLiteral(" 같은이름"));
        m->setValue(1, TFRM_CONFIG::kMatchBtName, QStringLiteral(""));
        // Replies are used up in sending order, row by row and app by app within a row: the first
        // store's three apps, then the second store's changed name. The last reply accepts without
        // a number.
        m_setup->server.queueReply(kReq, reply("1", "123456"));
        m_setup->server.queueReply(kReq, reply("0", "", "거부된 가맹점"));
        m_setup->server.queueReply(kReq, reply("1", "31"));
        m_setup->server.queueReply(kReq, reply("1", ""));
        FRM_CONFIG->cxButton4->click();

        // VAL holds the user, the mode, the app's store number, our store code, the app and the
        // trimmed name. The app counts from 1 here, where func_StoreAppSends counts from 0.
        QCOMPARE(m_setup->server.requestFields(kReq, "VAL"),
                 (QStringList{joined({"abc", "1", "", "0000001", "1", "행복 배민"}),
                              joined({"abc", "1", "", "0000001", "2", "행복 요기요"}),
                              joined({"abc", "1", "", "0000001", "3", "행복 배달통"}),
                              joined({"abc", "2", "77", "0000002", "1", "정지분식 새이름"})}));
        QCOMPARE(m_setup->server.requestFields(kReq, "CALLTYPE").value(0), QStringLiteral("ADM1"));
        // The refusal is told with the server's own text and does not stop the sending: the third
        // app and the second store still go out after it.
        QCOMPARE(messages().texts(), (QStringList{gLanText[0] + QStringLiteral("\r\n거부된 가맹점"), kAllSent}));
        // The new number cut to five characters; the refused app unchanged.
        QCOMPARE(QString(gStList[0].BM_NO), QStringLiteral("12345"));
        QCOMPARE(gStList[0].BM_NAME, QStringLiteral("행복 배민"));
        QVERIFY(gStList[0].YG_NO->isEmpty());
        QVERIFY(gStList[0].YG_NAME.isEmpty());
        QCOMPARE(QString(gStList[0].BT_NO), QStringLiteral("31"));
        QCOMPARE(gStList[1].BM_NAME, QStringLiteral("정지분식 새이름"));
        // The accepting reply carried no number, so the stored 77 must survive the change.
        QCOMPARE(QString(gStList[1].BM_NO), QStringLiteral("77"));
        // The blanked name was not sent, so the record keeps the old one, and the reload below
        // puts it back in the grid.
        QCOMPARE(gStList[1].BT_NAME, QStringLiteral("통이름"));
        // The reloaded grid shows the records.
        QCOMPARE(m->value(0, TFRM_CONFIG::kMatchBmNo).toString(), QStringLiteral("12345"));
        QCOMPARE(m->value(0, TFRM_CONFIG::kMatchBmName).toString(), QStringLiteral("행복 배민"));
        QVERIFY(m->value(0, TFRM_CONFIG::kMatchYgName).toString().isEmpty());
        QCOMPARE(m->value(1, TFRM_CONFIG::kMatchBtName).toString(), QStringLiteral("통이름"));
    }

    // A reply lost after the request went out ends the sending and is told
    // as unknown in a box that stays; the edits stay in the grid and the save
    // is marked. The next "저장" reads the stores back first: a store the
    // server registered meanwhile is not registered a second time.
    void lostReplyIsToldAndNotRegisteredTwice_data()
    {
        // Three ways to lose the reply, held to the same outcome.
        QTest::addColumn<QString>("fault");
        QTest::newRow("reply dropped") << "dropped";
        QTest::newRow("reply unreadable") << "unreadable";
        QTest::newRow("connection reset") << "reset";
    }
    void lostReplyIsToldAndNotRegisteredTwice()
    {
        QFETCH(QString, fault);
        cid_testing::fillLists();
        int readBacks = 0;
        // Stands in for reading the stores back from the server, and counts the calls. It fills
        // the record with the very name still waiting in the grid, which makes that edit an
        // unchanged name.
        const testing_support::ScopedHook readBack(gReInitialization, [&readBacks](int) {
            ++readBacks;
            // The server registered the first store before its reply was lost.
            gStList[0].BM_NO = QStringLiteral("55555");
            gStList[0].BM_NAME = QStringLiteral("첫째");
        });
        FRM_MAIN->cxButton7->click();
        GridModel *m = FRM_CONFIG->CTV_TRS_ST_NAME->gridModel();
        m->setValue(0, TFRM_CONFIG::kMatchBmName, QStringLiteral("첫째"));
        // A second edit, on a later row, shows whether the sending goes on after the loss.
        m->setValue(2, TFRM_CONFIG::kMatchYgName, QStringLiteral("셋째"));
        m_setup->server.queueReply(kReq, channel_testing::lostReply(fault));
        FRM_CONFIG->cxButton4->click();
        const QString val = joined({"abc", "1", "", "0000001", "1", "첫째"});
        QCOMPARE(m_setup->server.requestFields(kReq, "VAL"), QStringList{val});
        QCOMPARE(messages().texts(), QStringList{"배달앱 가맹점 매칭 저장 결과를 확인하지 못했습니다. 서버에서 다시 "
                                                 "읽은 내용을 확인한 뒤 다시 시도하세요."});
        // Zero means the box does not close by itself.
        QCOMPARE(messages().shown.constLast().autoCloseMs, 0);
        QVERIFY(channel_testing::dailyLog().contains(kReq + QLatin1Char(' ') + val + QStringLiteral(" ERR[NO RESULT]")));
        // The edits wait in the grid for the next "저장", marked.
        QCOMPARE(m->value(0, TFRM_CONFIG::kMatchBmName).toString(), QStringLiteral("첫째"));
        QCOMPARE(m->value(2, TFRM_CONFIG::kMatchYgName).toString(), QStringLiteral("셋째"));
        QVERIFY(gStList[0].BM_NAME.isEmpty());
        QCOMPARE(FRM_CONFIG->cxButton4->text(), QStringLiteral("저장 *"));
        // The loss alone must not read anything back; that waits for the next press.
        QCOMPARE(readBacks, 0);

        messages().clear();
        m_setup->server.clearRequests();
        // Unlike a queued reply, this one answers however many requests come, so a wrongly
        // repeated registration would show in the request list below.
        m_setup->server.setReply(kReq, reply("1", "31"));
        // The button may still be disabled just after the first press, and a click on a disabled
        // button does nothing.
        QTRY_VERIFY(FRM_CONFIG->cxButton4->isEnabled());
        FRM_CONFIG->cxButton4->click();
        QCOMPARE(readBacks, 1);
        // Only the third store goes: the first is registered already.
        QCOMPARE(m_setup->server.requestFields(kReq, "VAL"),
                 QStringList{joined({"abc", "1", "", "0000003", "2", "셋째"})});
        QCOMPARE(messages().texts(), QStringList{kAllSent});
        QCOMPARE(FRM_CONFIG->cxButton4->text(), QStringLiteral("저장"));
    }

    // The lists are not filled here, so the grid has no rows; the closing message comes although
    // no request was made.
    void emptyGridIsSentAtOnce()
    {
        FRM_MAIN->cxButton7->click();
        QCOMPARE(FRM_CONFIG->CTV_TRS_ST_NAME->recordCount(), 0);
        FRM_CONFIG->cxButton4->click();
        QCOMPARE(messages().texts(), QStringList{kAllSent});
        QVERIFY(m_setup->server.requestFields(kReq, "VAL").isEmpty());
    }

private:
    // Owned by the test: made in init() and deleted in cleanup().
    channel_testing::ServiceSetup *m_setup = nullptr;
};

QORVORT_TEST(TestStoreAppMatching)
#include "tst_storematch.moc"
