/*
 * Checks what a login does to the program's state by scripting the service's reply, running the
 * login and then reading the results. A reply is registered under its request number before
 * proc_Login runs. Afterwards the tests look at the request that arrived, the global user record,
 * giMainTag (0 after an accepted login, 99 after a failed one), the recorded messages and the
 * clock changes asked for. Smaller steps, such as filling the user record or converting the
 * server's time, are also called directly. Because the results live in globals, the set-up before
 * a test puts back the ones that tests lean on, and several tests preset a global to a value that
 * shows whether it was touched.
 */
#include <QSignalSpy>
#include <QTest>

#include "foundation/Clock.h"
#include "foundation/FileReplace.h"
#include "foundation/IniFile.h"
#include "foundation/uLanSet.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl_func.h"
#include "login/LoginFixtures.h"
#include "main/MainLogin.h"
#include "support/FakeLoginLayers.h"
#include "support/HeaderInput.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include "foundation/ufunc_system.h"
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <memory>

#include "orders/ORDU.h"
#include "orders/OrderRow.h"
#include "widgets/GridView.h"

using namespace login_testing;

class TestLoginProcs : public QObject
{
    Q_OBJECT
    std::unique_ptr<LoginService> svc;

private slots:
    // The user record is emptied before the service is made, so whatever making the service puts
    // into it is still there when the test starts. The clock's permission is put back because the
    // refused row of loginSetsTheClock takes it away.
    void init()
    {
        testing_support::messages().clear();
        gUserInfo = TUSER_INFO();
        svc = std::make_unique<LoginService>();
        fakeClock().sets.clear();
        fakeClock().allow = true;
    }
    // Qt Test runs this after a failed test too. Without it, init would build the next service
    // before the assignment dropped the old one, and the two would exist side by side for a
    // moment.
    void cleanup() { svc.reset(); }

    // The fields are compared as one joined text, so their order, the two empty ones and the
    // closing separator after the last field are checked along with the values.
    void loginRequestIsSentOnceWithItsElevenFields()
    {
        svc->setReply(QStringLiteral("LN02_01_V01"),
                      reply(QStringLiteral("1"), QString(), {row(userValues(QStringLiteral("7001")), 19)}));
        // Put down here so that the check after the login can tell whether the login raised it.
        gbConnected = false;
        proc_Login(false);
        const QList<QJsonObject> reqs = svc->kit.server.requests();
        QCOMPARE(reqs.size(), 1);
        QCOMPARE(reqs[0].value(QStringLiteral("CALLTYPE")).toString(), QStringLiteral("SLG1"));
        const QString sep = QStringLiteral("\u2502");
        const QString expected = QStringList{QStringLiteral("abc"), QStringLiteral("pw1"),
                                             QStringLiteral("[A]1234ABCD"), QStringLiteral("P"),
                                             func_GetWinMajorVersion(), QString(), QStringLiteral("R"),
                                             QStringLiteral("1167"), QStringLiteral("201907301200"), QString(),
                                             QStringLiteral("6")}.join(sep) + sep;
        QCOMPARE(reqs[0].value(QStringLiteral("VAL")).toString(), expected);
        // The login also keeps the text it sent, which must match the sent VAL to the character.
        QCOMPARE(sSaveLoginSend, expected);
        // The one-shot connection is not the shared one.
        QCOMPARE(gbConnected, false);
        QCOMPARE(gTcpClient, nullptr);
    }

    // Whatever the user types as the login ID, the login request stays one
    // object and the ID one field of INFO, as of VAL: a separator in it goes
    // as its look-alike "｜", a quote and a backslash as their entities, and
    // a control character as it is; read back by the one rule, INFO and VAL
    // give the same ID.
    void typedIdStaysOneField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("quote") << QStringLiteral("ab\"c") << QStringLiteral("ab\"c");
        QTest::newRow("backslash") << QStringLiteral("ab\\c\\") << QStringLiteral("ab\\c\\");
        // The only kind of character here that does not read back as typed: U+2502 is the field
        // separator, so it comes back as U+FF5C and the original cannot be recovered.
        QTest::newRow("separator") << QStringLiteral("ab\u2502c") << QStringLiteral("ab\uFF5Cc");
        QTest::newRow("control character") << QStringLiteral("ab\u0001c\t") << QStringLiteral("ab\u0001c\t");
        QTest::newRow("all of them") << QStringLiteral("\"\\\u2502\u0001") << QStringLiteral("\"\\\uFF5C\u0001");
    }
    void typedIdStaysOneField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, readBack);
        svc->setReply(QStringLiteral("LN02_01_V01"),
                      reply(QStringLiteral("1"), QString(), {row(userValues(QStringLiteral("7001")), 19)}));
        gUserInfo.ID = typed;
        proc_Login(false);
        const QList<QJsonObject> reqs = svc->kit.server.requests();
        QCOMPARE(reqs.size(), 1);
        QCOMPARE(reqs[0].value(QStringLiteral("REQNUM")).toString(), QStringLiteral("LN02_01_V01"));
        const QString sep = QStringLiteral("\u2502");
        const QStringList info = reqs[0].value(QStringLiteral("INFO")).toString().split(sep);
        // Three closed fields split into four parts, the last one empty. A raw separator left in
        // the ID "ab│c" would make five.
        QCOMPARE(info.size(), 4); // ID, machine, version, each closed by the separator
        // Parsing the request as JSON does not undo the entities inside the text, so the field has
        // to be unescaped once more before it is compared.
        QCOMPARE(func_JsonUnescape(info[0]), readBack);
        QCOMPARE(info[1], QStringLiteral("[A]1234ABCD"));
        QCOMPARE(info[2], gsVersionText);
        const QStringList val = reqs[0].value(QStringLiteral("VAL")).toString().split(sep);
        // Eleven closed fields give twelve parts by the same count, so a thirteenth would mean
        // that the ID had spilled into a second field.
        QCOMPARE(val.size(), 12);
        QCOMPARE(func_JsonUnescape(val[0]), readBack);
    }

    // The login's own connection comes and goes; the shared connection's flag
    // says nothing about it, whether the login reached the service or not.
    void loginLeavesSharedConnectionFlag_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("flag");
        QTest::newRow("reached, flag down") << true << false;
        QTest::newRow("reached, flag up") << true << true;
        QTest::newRow("unreachable, flag up") << false << true;
    }
    void loginLeavesSharedConnectionFlag()
    {
        QFETCH(bool, reachable);
        QFETCH(bool, flag);
        svc->setReply(QStringLiteral("LN02_01_V01"),
                      reply(QStringLiteral("1"), QString(), {row(userValues(QStringLiteral("7001")), 19)}));
        svc->kit.server.setRefuseConnections(!reachable);
        gbConnected = flag;
        proc_Login(false);
        // Shows that the row really took the path it names; otherwise an unchanged flag would
        // prove little.
        QCOMPARE(giMainTag, reachable ? 0 : 99);
        QCOMPARE(gbConnected, flag);
        // init does not touch this flag, so a raised one would be carried into the next test.
        gbConnected = false;
    }

    // After the user record is filled the order board's filter buttons are
    // off, its export button is for masters only and the check column follows
    // the dispatch view kind.
    void orderBoardAfterLogin_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("viewKind");
        QTest::addColumn<bool>("master");
        // The fourth character of the type decides here: 7000 ends in 0 and is a master, 7001 is
        // not.
        QTest::newRow("master, view 2") << "7000" << "2" << true;
        QTest::newRow("not master, view 1") << "7001" << "1" << false;
    }
    void orderBoardAfterLogin()
    {
        QFETCH(QString, type);
        QFETCH(QString, viewKind);
        QFETCH(bool, master);
        FRM_ORD = new TFRM_ORD;
        // Starts at the opposite of the expected state, so the later check passes only if the
        // login itself set the button.
        FRM_ORD->btnOrdExcelSave->setEnabled(!master);
        // The column must be visible beforehand, or finding it hidden after the login would prove
        // nothing.
        QVERIFY(FRM_ORD->CTV_MAIN->isColumnVisible(QString::fromLatin1(TFRM_ORD::CTV_MAIN_CHK)));
        gUserSet.ViewWorkControlType = viewKind;
        svc->setReply(QStringLiteral("LN02_01_V01"),
                      reply(QStringLiteral("1"), QString(), {row(userValues(type), 19)}));
        proc_Login(false);
        for (QPushButton *b : {FRM_ORD->CBT_ORD_IN, FRM_ORD->CBT_WK_ALL, FRM_ORD->CBT_WK_IN, FRM_ORD->CBT_WK_OUT,
                               FRM_ORD->CBT_CTH_WK_ALL, FRM_ORD->CBT_CTH_WK_IN, FRM_ORD->CBT_CTH_WK_OUT})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QCOMPARE(FRM_ORD->btnOrdExcelSave->isEnabled(), master);
        // View kind "2" hides the check column; with "1" it stays as visible as it was.
        QCOMPARE(FRM_ORD->CTV_MAIN->isColumnVisible(QString::fromLatin1(TFRM_ORD::CTV_MAIN_CHK)),
                 viewKind != QLatin1String("2"));
        // The board is reached through a global pointer, so it is cleared along with the delete
        // and later logins do not find a destroyed board.
        delete FRM_ORD;
        FRM_ORD = nullptr;
    }

    // Hiding the check column at the login resizes it, which is the
    // program's doing: the settings file is not written. The user's drag of
    // a column's edge then keeps the whole layout in one write, not one for
    // each of its values.
    void hiddenCheckColumnIsKeptInOneWrite()
    {
        // A first start: no layout kept yet.
        QFile::remove(gIni->FileName());
        FRM_ORD = new TFRM_ORD;
        // Owns the board until the end of the test, while FRM_ORD only points at it for the code
        // under test.
        const std::unique_ptr<TFRM_ORD> board(FRM_ORD);
        gUserSet.ViewWorkControlType = QStringLiteral("2");
        int writes = 0;
        // Counts the call and still does the real write, since the file is read back below. An
        // empty string reports success, and a short write returns the device's error text.
        const testing_support::ScopedHook counting(gWriteAllBytes, [&](QFileDevice &f, const QByteArray &b) {
            ++writes;
            return f.write(b) == b.size() ? QString() : f.errorString();
        });
        proc_LoginBoards();
        QVERIFY(!FRM_ORD->CTV_MAIN->isColumnVisible(QString::fromLatin1(TFRM_ORD::CTV_MAIN_CHK)));
        // Both checks are needed: the count covers writes through the hook, and the missing file
        // shows that the settings were not created in some other way.
        QCOMPARE(writes, 0);
        QVERIFY(!QFile::exists(gIni->FileName()));
        // One write for each step of the drag that the grid reports.
        QSignalSpy steps(FRM_ORD->CTV_MAIN, &GridView::columnResizedByUser);
        testing_support::dragColumnEdge(FRM_ORD->CTV_MAIN->horizontalHeader(), OrdCol::CU_NAME, 20);
        QVERIFY(!steps.isEmpty());
        // Tied to the number of reported steps rather than to a fixed number, because one drag may
        // be reported as several resizes. Saving value by value would give many more writes than
        // steps.
        QCOMPARE(writes, steps.size());
        const int columns = FRM_ORD->CTV_MAIN->horizontalHeader()->count();
        // Opened anew on the same file name, so the keys come from what was saved and not from
        // what gIni holds.
        const IniFile reread(gIni->FileName());
        QStringList keys;
        reread.ReadSection(QStringLiteral("MAIN_GIRD"), keys);
        // Name and width of every column but the check column.
        QCOMPARE(keys.size(), 2 * (columns - 1));
        FRM_ORD = nullptr;
    }

    // Codes 1, 3, 4 and 9 let the user in, while 2 and E01 do not. The reply carries the same text
    // and the same full user row in each case, so the code alone makes the difference.
    void replyCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("3") << "3" << true;
        QTest::newRow("4") << "4" << true;
        QTest::newRow("9") << "9" << true;
        QTest::newRow("2 refused") << "2" << false;
        QTest::newRow("E01 refused") << "E01" << false;
    }
    void replyCodes()
    {
        QFETCH(QString, code);
        QFETCH(bool, accepted);
        svc->setReply(QStringLiteral("LN02_01_V01"),
                      reply(code, QStringLiteral("거부"), {row(userValues(QStringLiteral("7001")), 19)}));
        proc_Login(false);
        if (accepted) {
            QCOMPARE(giMainTag, 0);
            // The reply's text is not shown when the code is an accepted one, even though it is
            // filled in.
            QVERIFY(testing_support::messages().texts().isEmpty());
            QCOMPARE(gUserInfo.NM.str(), QStringLiteral("홍길동"));
        } else {
            QCOMPARE(giMainTag, 99);
            // The box joins code and text with a colon, as in "2:거부". The name stays empty
            // although the reply held a user row, so a refused reply must not fill the record.
            QCOMPARE(testing_support::messages().texts(), QStringList{code + QStringLiteral(":거부")});
            QCOMPARE(gUserInfo.NM.str(), QString());
        }
    }

    // A refused connection and an answer that is not JSON must look the same to the user: one
    // message made of the two texts, and a failed login.
    void noReplyShowsTexts43And44_data()
    {
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QString>("answer");
        QTest::newRow("no connection") << true << QString();
        QTest::newRow("unreadable reply") << false << "<html>busy</html>";
    }
    void noReplyShowsTexts43And44()
    {
        QFETCH(bool, refuse);
        QFETCH(QString, answer);
        svc->kit.server.setRefuseConnections(refuse);
        // The row without a connection has no answer to register, as its request never gets that
        // far.
        if (!answer.isEmpty())
            svc->setReply(QStringLiteral("LN02_01_V01"), answer);
        proc_Login(false);
        QCOMPARE(testing_support::messages().texts(), QStringList{gLanText[43] + gLanText[44]});
        QCOMPARE(giMainTag, 99);
    }

    void replyColumnsFillTheUser_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("userCode");
        QTest::addColumn<QString>("brDvry");
        QTest::addColumn<bool>("master");
        // The user code follows the type: 7001, 7000 and 1000 take the head office code H0001,
        // 5000 takes the branch code B000001, and 3000 leaves the old value. A fourth character 0
        // makes a master only for 7000 and 5000 here, as 1000 and 3000 end in 0 too and are not
        // masters.
        QTest::newRow("head office master") << "7001" << "H0001" << "N" << false;
        QTest::newRow("head office 4th char 0") << "7000" << "H0001" << "N" << true;
        QTest::newRow("branch master") << "5000" << "B000001" << "Y" << true;
        QTest::newRow("call agent") << "1000" << "H0001" << "N" << false;
        QTest::newRow("store keeps code") << "3000" << "KEEP" << "N" << false;
    }
    void replyColumnsFillTheUser()
    {
        QFETCH(QString, type);
        QFETCH(QString, userCode);
        QFETCH(QString, brDvry);
        QFETCH(bool, master);
        // Two marks set before the fill: KEEP must survive for type 3000 and be replaced for the
        // others, and the 5 in Ord_Read must go back to 0 for every type.
        gUserInfo.USER_CODE = QStringLiteral("KEEP");
        gUserInfo.Ord_Read = 5;
        proc_FillUserInfo(row(userValues(type), 19), false);
        QCOMPARE(gUserInfo.USER_SEQ_NO.str(), QStringLiteral("1001"));
        QCOMPARE(gUserInfo.USER_TYPE_CD.str(), type);
        QCOMPARE(gUserInfo.HD.str(), QStringLiteral("H0001"));
        QCOMPARE(gUserInfo.BR.str(), QStringLiteral("B000001"));
        QCOMPARE(gUserInfo.ST.str(), QStringLiteral("S000001"));
        QCOMPARE(gUserInfo.DEV_SEQ_NO.str(), QStringLiteral("77"));
        QCOMPARE(gUserInfo.GRP_NAME, QStringLiteral("그룹"));
        QCOMPARE(gUserInfo.GRP_CASH.str(), QStringLiteral("50000"));
        QCOMPARE(gUserInfo.AUTH_TEL.str(), QStringLiteral("01099998888"));
        QCOMPARE(gsServerTime, QStringLiteral("20190730233015"));
        QCOMPARE(gUserInfo.VBank_Code.str(), QStringLiteral("088"));
        QCOMPARE(gUserInfo.VBank.str(), QStringLiteral("123-456"));
        QCOMPARE(gUserInfo.PIN_NUM_YN.str(), QStringLiteral("Y"));
        QCOMPARE(gUserInfo.MNG_DVRY_TYPE_CD.str(), QStringLiteral("1001"));
        QCOMPARE(gUserInfo.DVRY_MNG_YN.str(), QStringLiteral("Y"));
        QCOMPARE(gUserInfo.GRP_STATUS.str(), QStringLiteral("1"));
        QCOMPARE(gUserInfo.USER_CODE.str(), userCode);
        QCOMPARE(gUserInfo.BR_DVRY_YN.str(), brDvry);
        QCOMPARE(gUserInfo.HDBR_MASTER_YN, master);
        QCOMPARE(gUserInfo.Ord_Read, 0);
    }

    // Three spaces count as no delivery type, so the flag is N, where the same 5000 user with the
    // value left as it was gets Y in replyColumnsFillTheUser.
    void branchWithBlankDeliveryTypeIsNoBranchDelivery()
    {
        QStringList v = userValues(QStringLiteral("5000"));
        v[14] = QStringLiteral("   ");
        proc_FillUserInfo(row(v, 19), false);
        QCOMPARE(gUserInfo.BR_DVRY_YN.str(), QStringLiteral("N"));
    }

    void fifteenColumnsLeaveDeliveryManagerFlag()
    {
        // Neither Y nor N, so a value written by the login could not be mistaken for the one left
        // alone.
        gUserInfo.DVRY_MNG_YN = QStringLiteral("Q");
        svc->setReply(QStringLiteral("LN02_01_V01"),
                      reply(QStringLiteral("1"), QString(), {row(userValues(QStringLiteral("7001")), 15)}));
        proc_Login(false);
        QCOMPARE(giMainTag, 0);
        QCOMPARE(gUserInfo.DVRY_MNG_YN.str(), QStringLiteral("Q"));
        // The refresh reads it always: absent means empty.
        proc_CheckChangeLoginInfo();
        QCOMPARE(gUserInfo.DVRY_MNG_YN.str(), QString());
        // The refresh sends the login's request number again, and the reply registered once above
        // serves both requests.
        QCOMPARE(svc->vals(QStringLiteral("LN02_01_V01")).size(), 2);
    }

    void messageFileAndLoginAfterLog()
    {
        // Must be set before the login, which builds the message file's path from it: the folder,
        // the server's time, an underscore and the login ID.
        gsCidDir = testing_support::programDir() + QStringLiteral("CID/");
        svc->setReply(QStringLiteral("LN02_01_V01"),
                      reply(QStringLiteral("1"), QString(), {row(userValues(QStringLiteral("7001")), 19)}));
        proc_Login(false);
        QCOMPARE(gsMsgFile, gsCidDir + QStringLiteral("20190730233015_abc.Dat"));
        QVERIFY(channel_testing::dailyLog().contains(QStringLiteral("Program Main LoginAfter")));
    }

    // The server's time runs nine hours ahead of UTC, so 05:30 on 1 August becomes 20:30 on 31
    // July, and 07:00 on New Year's Day falls in the year before. Text that is not a time gives an
    // invalid QDateTime.
    void serverTimeToUtc_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QDateTime>("utc");
        QTest::newRow("same day") << "20190730233015" << QDateTime(QDate(2019, 7, 30), QTime(14, 30, 15), Qt::UTC);
        QTest::newRow("day back") << "20190801053000" << QDateTime(QDate(2019, 7, 31), QTime(20, 30, 0), Qt::UTC);
        QTest::newRow("year back") << "20190101070000" << QDateTime(QDate(2018, 12, 31), QTime(22, 0, 0), Qt::UTC);
        QTest::newRow("garbage") << "2019x" << QDateTime();
    }
    void serverTimeToUtc()
    {
        QFETCH(QString, server);
        QFETCH(QDateTime, utc);
        QCOMPARE(func_ServerTimeToUtc(server), utc);
    }

    void clockIsSetOnlyWhenItDiffers()
    {
        Clock::setFixed(QDateTime(QDate(2019, 7, 30), QTime(10, 0, 0, 123)));
        proc_SetClockFromServer(QStringLiteral("20190730233015"));
        QCOMPARE(fakeClock().sets.size(), 1);
        // The server sends whole seconds, so the milliseconds are kept from the PC's own clock:
        // 23:30:15 from the server and .123 from the PC give 14:30:15.123 UTC.
        QCOMPARE(fakeClock().sets[0], QDateTime(QDate(2019, 7, 30), QTime(14, 30, 15, 123), Qt::UTC));

        fakeClock().sets.clear();
        // The same second as the server's, half a second on. A difference below one second must
        // not set the clock.
        Clock::setFixed(QDateTime(QDate(2019, 7, 30), QTime(23, 30, 15, 500)));
        proc_SetClockFromServer(QStringLiteral("20190730233015"));
        QVERIFY(fakeClock().sets.isEmpty());
        Clock::reset();
    }

    // The login sets the PC's clock from the server's; a PC that refuses
    // (no right to set it) logs in all the same.
    void loginSetsTheClock_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("allowed") << true;
        QTest::newRow("refused") << false;
    }
    void loginSetsTheClock()
    {
        QFETCH(bool, allowed);
        fakeClock().allow = allowed;
        Clock::setFixed(QDateTime(QDate(2019, 7, 30), QTime(9, 0, 0, 250)));
        svc->setReply(QStringLiteral("LN02_01_V01"),
                      reply(QStringLiteral("1"), QString(), {row(userValues(QStringLiteral("7001")), 19)}));
        proc_Login(false);
        // Released before the checks, because a failing check leaves the function at once and the
        // fixed time would stay on for later tests.
        Clock::reset();
        // The attempt is recorded in both rows, so a refusal shows only in that the login carries
        // on, without a message.
        QCOMPARE(fakeClock().sets, QList<QDateTime>{QDateTime(QDate(2019, 7, 30), QTime(14, 30, 15, 250), Qt::UTC)});
        QCOMPARE(giMainTag, 0);
        QVERIFY(channel_testing::dailyLog().contains(QStringLiteral("Program Main LoginAfter")));
        QVERIFY(testing_support::messages().texts().isEmpty());
    }

    void serverModeSetsPorts()
    {
        gUserInfo.GUBUN = QStringLiteral("T");
        proc_SetUserGubunValue();
        QCOMPARE(giSvrPort, 8995);
        QVERIFY(gsUrlAdminPage.endsWith(QStringLiteral(":8080/LINKAGE/LINKAGE_SPEED_LOGIN.asp")));
        gUserInfo.GUBUN = QStringLiteral("R");
        proc_SetUserGubunValue();
        QCOMPARE(giSvrPort, 7996);
        QVERIFY(gsUrlAddrMap.endsWith(QStringLiteral("/NEP/daumMap.html")));
        gUserInfo.GUBUN = QStringLiteral("X");
        // A mark for the unknown mode X, which must leave the port alone instead of falling back
        // to either of the two known ones.
        giSvrPort = 1;
        proc_SetUserGubunValue();
        QCOMPARE(giSvrPort, 1);
    }
};

// The moc include has to follow, because a class with Q_OBJECT that is declared in a .cpp file
// gets its meta-object code only that way.
QORVORT_TEST(TestLoginProcs)
#include "tst_loginprocs.moc"
