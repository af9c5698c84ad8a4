/*
 * Drives the phone check, the PC registration and the head-office picker against a fake service,
 * then compares the requests sent, the messages recorded and the globals left behind. A test
 * scripts its replies by request code before the click or login that needs them, because the
 * dialogs send at once and the results are read straight afterwards. The two classes share no
 * object, but both work through gUserInfo, gIni and the recorded messages, so each init resets
 * these and builds a new service. Picker tests that go through proc_Login also plant a handler
 * first, since that call does not return while a picker is open.
 */
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include "foundation/uLanSet.h"
#include "login/AuthPhoneU.h"
#include "login/LoginFixtures.h"
#include "login/LoginHdListU.h"
#include "login/RegDeviceU.h"
#include "support/FakeLoginLayers.h"
#include "support/RecordingPresenter.h"
#include "support/TestMain.h"

using namespace login_testing;

class TestAuthDialogs : public QObject
{
    Q_OBJECT
    std::unique_ptr<LoginService> svc;
    // The separator of the fields within a request's VAL.
    const QString sep = QStringLiteral("\u2502");

    // A separator also follows the last field: join({"KEY1", "1234"}) gives "KEY1│1234│".
    QString join(const QStringList &f) const { return f.join(sep) + sep; }
    // A success reply whose single row has one column, the key that the dialog must send back when
    // registering.
    void keyReply(const QString &reqNum, const QString &key, const QString &msg = QString())
    {
        svc->setReply(reqNum, reply(QStringLiteral("1"), msg, {row({key}, 1)}));
    }
    // The dialog shown, the number typed and the code asked for.
    static void requestCode(TFRM_AUTH_PHONE &d, const QString &phone)
    {
        // The tests look at the requests and messages as soon as this returns, so the click has to
        // complete the whole exchange.
        d.show();
        d.CTE_AUTH_PHONE->setText(phone);
        d.CBTN_REQ_AUTH_NUM->click();
    }

private slots:
    void init()
    {
        // The reset comes before the service, whose constructor writes ID, PW and MC into
        // gUserInfo. The other way round, the "abc" expected in the requests would be wiped. The
        // fields set after the service are ones it leaves alone; user type 7001 appears in the
        // requests as "7".
        gUserInfo = TUSER_INFO();
        testing_support::messages().clear();
        svc = std::make_unique<LoginService>();
        QVERIFY(svc->kit.connectShared());
        gUserInfo.USER_TYPE_CD = QStringLiteral("7001");
        gUserInfo.USER_CODE = QStringLiteral("H0001");
        gUserInfo.NM = QStringLiteral("홍길동");
    }
    // Needed before the next init. There make_unique builds the new service, and with it a new
    // gIni, before the assignment would destroy an old one, whose destructor deletes whatever gIni
    // points to at that moment. Releasing the service here keeps the new settings file from being
    // deleted.
    void cleanup() { svc.reset(); }

    // The whole successful path: ask for a code, be refused a second one, register with the key
    // and the code. The replies carry no text, so the refusal is the only message expected.
    void phoneRequestAndRegister()
    {
        keyReply(QStringLiteral("LN00_03_V01"), QStringLiteral("KEY1"));
        svc->setReply(QStringLiteral("LN00_04_V01"), reply(QStringLiteral("1"), QString()));
        TFRM_AUTH_PHONE d;
        d.show();
        QCOMPARE(d.CLB_AUTH_TIME->text(), QStringLiteral("00:00"));
        d.CTE_AUTH_PHONE->setText(QStringLiteral("010-1234-5678"));
        d.CBTN_REQ_AUTH_NUM->click();
        // The phone number goes out as digits only, without its hyphens. The "1" before it marks
        // the phone request; the PC registration sends "2" in that place.
        QCOMPARE(svc->vals(QStringLiteral("LN00_03_V01")),
                 QStringList{join({"7", "H0001", "abc", "1", "01012345678"})});
        // Read directly after the click, before the timer has counted down the first of the 180
        // seconds.
        QCOMPARE(d.CLB_AUTH_TIME->text(), QStringLiteral("03:00"));
        QVERIFY(d.TMR_AUTH_TIME_NUM->isActive());
        QCOMPARE(d.requestKey(), QStringLiteral("KEY1"));
        // A second request while the code is pending is refused.
        d.CBTN_REQ_AUTH_NUM->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("인증번호요청 상태입니다.")});
        QCOMPARE(svc->vals(QStringLiteral("LN00_03_V01")).size(), 1);

        // Only the digits count: "1a234" is sent as "1234".
        d.CTE_AUTH_NUM->setText(QStringLiteral("1a234"));
        d.CBTN_REG->click();
        // The request begins with the key from the first reply, and the phone number is repeated
        // at its end, again as digits only.
        QCOMPARE(svc->vals(QStringLiteral("LN00_04_V01")),
                 QStringList{join({"KEY1", "1234", "7", "H0001", "abc", "01012345678"})});
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // Besides closing as accepted, the dialog leaves the verified number in gUserInfo for the
        // code that opened it.
        QCOMPARE(gUserInfo.AUTH_TEL.str(), QStringLiteral("01012345678"));
        QCOMPARE(svc->fields(QStringLiteral("LN00_03_V01"), QStringLiteral("CALLTYPE")), QStringList{"SLG1"});
        QCOMPARE(svc->fields(QStringLiteral("LN00_04_V01"), QStringLiteral("CALLTYPE")), QStringList{"SLG1"});
    }

    // The digits are counted, not the characters: "011 123 4567" has twelve characters but ten
    // digits and is sent, while "010-123-456" has eleven characters but nine digits and is
    // refused. Ten and eleven digits pass; the hint text has none.
    void phoneNumberDigits_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("sent");
        QTest::newRow("9 digits") << "010-123-456" << false;
        QTest::newRow("12 digits") << "010123456789" << false;
        QTest::newRow("hint") << "휴대전화번호를 입력하세요" << false;
        QTest::newRow("10 digits") << "011 123 4567" << true;
        QTest::newRow("11 digits") << "01012345678" << true;
    }
    void phoneNumberDigits()
    {
        QFETCH(QString, phone);
        QFETCH(bool, sent);
        keyReply(QStringLiteral("LN00_03_V01"), QStringLiteral("K"));
        TFRM_AUTH_PHONE d;
        requestCode(d, phone);
        // A refused number must not reach the service at all, so the count of requests is checked
        // as well as the message.
        QCOMPARE(svc->vals(QStringLiteral("LN00_03_V01")).size(), sent ? 1 : 0);
        if (!sent)
            QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("휴대전화번호를 정확히 입력하세요")});
    }

    // "1a23" leaves the three digits 123, one too few; with the four digits of "1a234" the same
    // step goes through. The refusal comes before any registration request is sent.
    void shortCodeIsRefused()
    {
        keyReply(QStringLiteral("LN00_03_V01"), QStringLiteral("K"));
        TFRM_AUTH_PHONE d;
        requestCode(d, QStringLiteral("01012345678"));
        d.CTE_AUTH_NUM->setText(QStringLiteral("1a23"));
        d.CBTN_REG->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("인증번호를 정확히 입력하세요")});
        QVERIFY(svc->vals(QStringLiteral("LN00_04_V01")).isEmpty());
    }

    // The hints are placeholders: the edits are empty until typed in (the
    // code's hint, longer than a code may be, does not fill the field), and
    // emptied again they stay empty.
    void editsAreEmptyUntilTyped()
    {
        TFRM_AUTH_PHONE d;
        d.show();
        // Keyboard focus is only given in an active window, so the focus checks below would fail
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(d.CTE_AUTH_PHONE->text(), QString());
        QCOMPARE(d.CTE_AUTH_NUM->text(), QString());
        QCOMPARE(d.CTE_AUTH_PHONE->placeholderText(), TFRM_AUTH_PHONE::phoneHint());
        QCOMPARE(d.CTE_AUTH_NUM->placeholderText(), TAuthCodeDialog::authNumHint());
        d.CTE_AUTH_NUM->setFocus();
        QTRY_VERIFY(d.CTE_AUTH_NUM->hasFocus());
        // Six keys are typed and five characters stay, which shows the length limit of the field.
        QTest::keyClicks(d.CTE_AUTH_NUM, QStringLiteral("123456"));
        QCOMPARE(d.CTE_AUTH_NUM->text(), QStringLiteral("12345"));
        d.CTE_AUTH_NUM->clear();
        // Moves the focus away from the emptied code field; the check after it would catch a hint
        // being written back as text.
        d.CTE_AUTH_PHONE->setFocus();
        QTRY_VERIFY(d.CTE_AUTH_PHONE->hasFocus());
        QCOMPARE(d.CTE_AUTH_NUM->text(), QString());
        TFRM_REG_DEVICE pc;
        pc.show();
        QCOMPARE(pc.CTE_AUTH_NUM->text(), QString());
        QCOMPARE(pc.CTE_ALIAS_NAME->placeholderText(), TFRM_REG_DEVICE::aliasHint());
    }

    // A reply code other than 1 shows the general failure text, a line break and the service's own
    // message. The countdown must not start, so the clock stays at 00:00.
    void failureAndNoReply()
    {
        svc->setReply(QStringLiteral("LN00_03_V01"), reply(QStringLiteral("5"), QStringLiteral("없음")));
        TFRM_AUTH_PHONE d;
        requestCode(d, QStringLiteral("01012345678"));
        QCOMPARE(testing_support::messages().texts(), QStringList{gLanText[0] + QStringLiteral("\r\n없음")});
        QCOMPARE(d.CLB_AUTH_TIME->text(), QStringLiteral("00:00"));
        // The number was taken before the request: registering says time ran out.
        testing_support::messages().clear();
        d.CBTN_REG->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("인증확인 시간이 초과하였습니다.")});
    }

    // When the time runs out the number is dropped as well. Registering then asks for a new
    // request, unlike after a failed request, where the number is still held and the dialog says
    // that the time has run out.
    void countdownRunsOutAndForgetsTheNumber()
    {
        keyReply(QStringLiteral("LN00_03_V01"), QStringLiteral("K"));
        TFRM_AUTH_PHONE d;
        requestCode(d, QStringLiteral("01012345678"));
        QCOMPARE(d.CLB_AUTH_TIME->text(), QStringLiteral("03:00"));
        // The full three minutes would outlast the five seconds that QTRY_COMPARE waits by
        // default, so the running timer is sped up to one tick per millisecond.
        d.TMR_AUTH_TIME_NUM->setInterval(1);
        QTRY_COMPARE(d.CLB_AUTH_TIME->text(), QStringLiteral("00:00"));
        QVERIFY(!d.TMR_AUTH_TIME_NUM->isActive());
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("인증번호 요청을 다시하세요")});
        testing_support::messages().clear();
        d.CBTN_REG->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("인증요청을 해야합니다.")});
    }

    // Minutes and remaining seconds, each padded to two digits: 61 is one minute and one second,
    // so "01:01".
    void timeText_data()
    {
        QTest::addColumn<int>("secs");
        QTest::addColumn<QString>("text");
        QTest::newRow("180") << 180 << "03:00";
        QTest::newRow("179") << 179 << "02:59";
        QTest::newRow("61") << 61 << "01:01";
        QTest::newRow("0") << 0 << "00:00";
    }
    void timeText()
    {
        QFETCH(int, secs);
        QFETCH(QString, text);
        QCOMPARE(TAuthCodeDialog::func_AuthTimeText(secs), text);
    }

    // Registers this PC in place of a phone: no number is typed, and an alias goes along with the
    // code. The first reply has a text this time, which is shown even though the request
    // succeeded.
    void pcRegistration()
    {
        // Replaces the machine code set by the service's constructor. The registration request
        // below carries it whole, as "[A]1".
        gUserInfo.MC = QStringLiteral("[A]1");
        keyReply(QStringLiteral("LN00_03_V01"), QStringLiteral("KEY2"), QStringLiteral("전송했습니다"));
        svc->setReply(QStringLiteral("LN00_05_V01"), reply(QStringLiteral("1"), QString()));
        TFRM_REG_DEVICE d;
        d.show();
        // The default alias ends in the user's name, which init put into gUserInfo.
        QCOMPARE(d.CTE_ALIAS_NAME->text(), QStringLiteral("관리자PC_홍길동"));
        d.CBTN_REQ_AUTH_NUM->click();
        QCOMPARE(svc->vals(QStringLiteral("LN00_03_V01")), QStringList{join({"7", "H0001", "abc", "2", "1"})});
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("전송했습니다")});
        QCOMPARE(d.CLB_AUTH_TIME->text(), QStringLiteral("03:00"));
        // Three digits are not a code.
        d.CTE_AUTH_NUM->setText(QStringLiteral("12-3"));
        testing_support::messages().clear();
        d.CBTN_REG->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("인증번호를 정확히 입력하세요")});
        QVERIFY(svc->vals(QStringLiteral("LN00_05_V01")).isEmpty());
        // An alias cleared falls back to the default.
        d.CTE_ALIAS_NAME->clear();
        d.CTE_AUTH_NUM->setText(QStringLiteral("1234"));
        d.CBTN_REG->click();
        // The key is still KEY2: the refused short code did not use up the request, so no new code
        // had to be asked for.
        QCOMPARE(svc->vals(QStringLiteral("LN00_05_V01")),
                 QStringList{join({"KEY2", "1234", "7", "H0001", "abc", "[A]1", "P", "관리자PC_홍길동"})});
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(svc->fields(QStringLiteral("LN00_03_V01"), QStringLiteral("CALLTYPE")), QStringList{"SLG1"});
        QCOMPARE(svc->fields(QStringLiteral("LN00_05_V01"), QStringLiteral("CALLTYPE")), QStringList{"SLG1"});
    }
};

// The head-office picker, first filled directly and then as part of proc_Login. A login answered
// with user type 9000 leads to the picker, and choosing a row there logs in a second time with
// that head office's account.
class TestHdList : public QObject
{
    Q_OBJECT
    std::unique_ptr<LoginService> svc;

    // The password is derived from the ID, "seoul" giving "seoulpw", so a test can tell from a
    // login request which row was used.
    static QJsonObject hd(const QString &code, const QString &name, const QString &id)
    {
        return row({code, name, id, id + QStringLiteral("pw")}, 4);
    }
    // Queues several replies as the pages of one answer; the service's own setReply sends a single
    // frame.
    void pages(const QStringList &jsons)
    {
        svc->kit.server.setReply(QStringLiteral("LN02_02_V01"), FakeServiceServer::pages(jsons));
    }
    // Three head offices, two on the first page and one on the second. The row numbers and search
    // counts in the tests depend on this order and these names.
    void twoPages()
    {
        pages({reply(QStringLiteral("1"), QString(),
                     {hd("H001", QStringLiteral("서울본사"), "seoul"), hd("H002", QStringLiteral("부산본사"), "busan")}),
               reply(QStringLiteral("1"), QString(), {hd("H103", QStringLiteral("대구지사"), "daegu")})});
    }

private slots:
    void init()
    {
        gUserInfo = TUSER_INFO();
        testing_support::messages().clear();
        svc = std::make_unique<LoginService>();
        QVERIFY(svc->kit.connectShared());
        // Set after the service is built, because its constructor writes "abc" and "pw1" here.
        gUserInfo.ID = QStringLiteral("admin");
        gUserInfo.PW = QStringLiteral("apw");
    }
    void cleanup() { svc.reset(); }

    void pagesFillTheList()
    {
        twoPages();
        TFRM_LOGIN_HDLIST d;
        // Starts non-empty so that the check proves a successful load clears it.
        QString result = QStringLiteral("x");
        d.func_GetLoginHDList(result);
        QCOMPARE(result, QString());
        QCOMPARE(svc->vals(QStringLiteral("LN02_02_V01")), QStringList{QStringLiteral("admin\u2502apw\u2502")});
        QCOMPARE(svc->fields(QStringLiteral("LN02_02_V01"), QStringLiteral("CALLTYPE")), QStringList{"SLG1"});
        // A single entry here means that a single request brought both pages.
        QCOMPARE(svc->fields(QStringLiteral("LN02_02_V01"), QStringLiteral("PAGECOUNT")), QStringList{"3000"});
        QCOMPARE(d.visibleRowCount(), 3);
        // The third row comes from page two, so the pages are appended in the order they arrive.
        QCOMPARE(d.visibleText(2, TFRM_LOGIN_HDLIST::CTV_LOGIN_HDLISTColumn1), QStringLiteral("대구지사"));
        QCOMPARE(d.visibleText(2, TFRM_LOGIN_HDLIST::CTV_LOGIN_HDLISTColumn2), QStringLiteral("H103"));
    }

    // The error text is the reply code, a colon and the message. Rows already received stay in the
    // list, so a non-empty result does not mean an empty list.
    void failureOnPageTwoKeepsPageOne()
    {
        pages({reply(QStringLiteral("1"), QString(), {hd("H001", QStringLiteral("서울본사"), "seoul")}),
               reply(QStringLiteral("2"), QStringLiteral("오류"))});
        TFRM_LOGIN_HDLIST d;
        QString result;
        d.func_GetLoginHDList(result);
        QCOMPARE(result, QStringLiteral("2:오류"));
        QCOMPARE(d.visibleRowCount(), 1);
    }

    // A successful reply without rows is reported through the result text too, so empty text
    // stands for a list with at least one row.
    void emptyListSaysNoData()
    {
        pages({reply(QStringLiteral("1"), QString())});
        TFRM_LOGIN_HDLIST d;
        QString result;
        d.func_GetLoginHDList(result);
        QCOMPARE(result, gLanText[48]);
    }

    // Spaces around the text are ignored and any part may match: "H10" is found in H103 but not in
    // H001 or H002, and "본사" is in two of the three names. An empty text lifts the filter.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        QTest::newRow("by name") << " 서울 " << 1;
        QTest::newRow("by code") << "H10" << 1;
        QTest::newRow("both columns") << "본사" << 2;
        QTest::newRow("nothing") << "광주" << 0;
        QTest::newRow("empty shows all") << "" << 3;
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(int, rows);
        twoPages();
        TFRM_LOGIN_HDLIST d;
        QString result;
        d.func_GetLoginHDList(result);
        d.edtSearch->setText(text);
        QTest::keyClick(d.edtSearch, Qt::Key_Return);
        QCOMPARE(d.visibleRowCount(), rows);
    }

    // A list that cannot be loaded is reported and no picker is shown: the
    // attempt ends with the login form still open.
    void listFailureShowsItsTextAndNoPicker()
    {
        // The login itself succeeds; it is the list request following it that fails with code 7. A
        // single login request then shows that no head office was tried.
        pages({reply(QStringLiteral("7"), QStringLiteral("권한 없음"))});
        svc->setReply(QStringLiteral("LN02_01_V01"),
                      reply(QStringLiteral("1"), QString(), {row(userValues(QStringLiteral("9000")), 19)}));
        giMainTag = 99;
        proc_Login(false);
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("7:권한 없음")});
        QCOMPARE(svc->vals(QStringLiteral("LN02_01_V01")).size(), 1);
        QCOMPARE(FRM_LOGIN_HDLIST, nullptr);
        // The administrator's own record is not filled.
        QCOMPARE(gUserInfo.NM.str(), QString());
    }

    // The passwords of the head offices stay in the picker's records: no model
    // a view or a screen reader can read holds them.
    void passwordsAreInNoModel()
    {
        twoPages();
        TFRM_LOGIN_HDLIST d;
        QString result;
        d.func_GetLoginHDList(result);
        QCOMPARE(d.visibleRowCount(), 3);
        const QStringList secrets{QStringLiteral("seoulpw"), QStringLiteral("busanpw"), QStringLiteral("daegupw")};
        QList<QAbstractItemModel *> models = d.findChildren<QAbstractItemModel *>();
        // The grid's model is added by hand in case it is not a child of the dialog; being listed
        // twice does no harm. The check after it makes sure the list's own model is among those
        // examined, so the loops cannot pass by looking at nothing.
        models << d.cxGrid1->model();
        QVERIFY(models.contains(d.CTV_LOGIN_HDLIST));
        for (QAbstractItemModel *m : models)
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c)
                    for (int role : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::ToolTipRole),
                                     int(Qt::AccessibleTextRole), int(Qt::UserRole), int(Qt::UserRole + 1)})
                        QVERIFY2(!secrets.contains(m->index(r, c).data(role).toString()),
                                 qPrintable(QStringLiteral("%1 %2,%3").arg(m->objectName()).arg(r).arg(c)));
    }

    // The row's "로그인" by keyboard: Enter on the focused row, or the picker's
    // own 로그인 button that a screen reader presses; both as the picked head office.
    void keyboardPicksTheHeadOffice_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("enter on the row") << "enter";
        QTest::newRow("press action") << "press";
    }
    void keyboardPicksTheHeadOffice()
    {
        QFETCH(QString, how);
        twoPages();
        svc->setReply(QStringLiteral("LN02_01_V01"),
                      reply(QStringLiteral("1"), QString(), {row(userValues(QStringLiteral("9000")), 19)}));
        // Planted before proc_Login, which blocks while the picker is open. The handler does its
        // work inside that call.
        whenModal<TFRM_LOGIN_HDLIST>([how](TFRM_LOGIN_HDLIST *d) {
            // Searching first: the rows shown are not the rows loaded.
            d->edtSearch->setText(QStringLiteral("H10"));
            d->btnSearch->click();
            QCOMPARE(d->visibleRowCount(), 1);
            d->cxGrid1->setFocus();
            // Row 0 of the filtered view is the third row loaded. Taking the visible row number as
            // an index into the loaded records would log in as seoul; the request checked at the
            // end must name daegu.
            d->cxGrid1->setCurrentIndex(d->filter->index(0, TFRM_LOGIN_HDLIST::CTV_LOGIN_HDLISTColumn1));
            if (how == QLatin1String("enter")) {
                QTest::keyClick(d->cxGrid1, Qt::Key_Return);
            } else {
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(d->btnLogin);
                // In a lambda a failing QVERIFY returns from the lambda only. It marks the test as
                // failed, but proc_Login keeps running.
                QVERIFY(iface && iface->actionInterface());
                QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("로그인"));
                iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            }
            // The picked account's login is answered as the administrator's: its picker is closed.
            QTRY_VERIFY(!d->isVisible());
            // Closing the second picker lets proc_Login return.
            whenModal<TFRM_LOGIN_HDLIST>([](TFRM_LOGIN_HDLIST *d2) { d2->close(); });
        });
        proc_Login(false);
        const QStringList logins = svc->vals(QStringLiteral("LN02_01_V01"));
        QCOMPARE(logins.size(), 2);
        // The first request is the administrator's, the second the picked account's. The
        // separators in the compared text make sure ID and password match as whole fields.
        QVERIFY2(logins[1].startsWith(QStringLiteral("daegu\u2502daegupw\u2502")), qPrintable(logins[1]));
    }

    void choosingLogsInAgainAsTheHeadOffice()
    {
        twoPages();
        // The administrator's reply; the picked account's login is answered the same,
        // so the second picker is closed.
        svc->setReply(QStringLiteral("LN02_01_V01"),
                      reply(QStringLiteral("1"), QString(), {row(userValues(QStringLiteral("9000")), 19)}));
        // An old saved ID, so that the empty value read at the end shows that the login overwrote
        // it.
        gIni->WriteString(QStringLiteral("USER"), QStringLiteral("ID"), QStringLiteral("AAAA"));
        whenModal<TFRM_LOGIN_HDLIST>([](TFRM_LOGIN_HDLIST *d) {
            whenModal<TFRM_LOGIN_HDLIST>([](TFRM_LOGIN_HDLIST *d2) { d2->close(); });
            // The row's "로그인" button.
            const QModelIndex button = d->filter->index(1, TFRM_LOGIN_HDLIST::CTV_LOGIN_HDLISTColumn5);
            // visualRect gives viewport coordinates, so the click goes to the viewport and not to
            // the grid itself. Nothing is filtered here, and row 1 is busan.
            QTest::mouseClick(d->cxGrid1->viewport(), Qt::LeftButton, {},
                              d->cxGrid1->visualRect(button).center());
        });
        proc_Login(false);
        const QStringList logins = svc->vals(QStringLiteral("LN02_01_V01"));
        QCOMPARE(logins.size(), 2);
        QVERIFY(logins[0].startsWith(QStringLiteral("admin\u2502apw\u2502")));
        QVERIFY(logins[1].startsWith(QStringLiteral("busan\u2502busanpw\u2502")));
        // The default "x" differs from the expected empty text, so a missing entry could not pass
        // for a cleared one.
        QCOMPARE(gIni->ReadString(QStringLiteral("USER"), QStringLiteral("ID"), QStringLiteral("x")), QString());
        QCOMPARE(gUserSet.SaveId.str(), QString());
    }
};

// Both classes declare Q_OBJECT in this source file, so the .moc include below has to follow them.
QORVORT_TEST(TestAuthDialogs)
QORVORT_TEST(TestHdList)
#include "tst_authdialogs.moc"
