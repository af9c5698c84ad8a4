// The staff record editor: its checks and save, pay terms, delivery settings,
// daily charges, and the photo and papers against a loopback image page.
#include <QBuffer>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "StaffFixture.h"
#include "foundation/Clock.h"
#include "foundation/MsgPresenter.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "staff/PEOPLE_NEWU.h"
#include "staff/PPL_CONTRACTU.h"
#include "staff/PPL_HISTORYU.h"
#include "staff/PPL_MNGU.h"
#include "staff/TEMPIMGFU.h"
#include "support/ChannelTestKit.h"
#include "support/FakeFileDialogs.h"
#include "support/FakeHttpServer.h"
#include "support/FakeServiceServer.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/DateEdit.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/InputRefused.h"
#include "widgets/MoneyEdit.h"

using staff_testing::kMaster;
using testing_support::messages;

namespace {

// Opens the staff record editor through func_ShowPplMng, works its tabs and checks what goes out
// to two loopback servers: the service server for records, pay terms and registrations, and an
// image page for uploads, downloads and deletions. Session sets up both, the globals and a fixed
// clock before each test and takes them down afterwards. The editor is one reused window,
// FRM_PPL_MNG, so several tests check that nothing remains of the record shown before. A reply has
// to be in place before the click that requests it. Four test classes cover the record, its
// details, its images and the opening.
const QString kOther = QStringLiteral("S000002");

QString jsonText(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QString page(const QList<QStringList> &rows1, const QList<QStringList> &rows2 = {},
             const QString &code = QStringLiteral("1"), const QString &val = QString())
{
    // The two row lists become the two result sets of a reply. The pay terms load uses both, terms
    // in the first and daily charges in the second; most other loads fill just the first. Code "1"
    // means success, and val becomes OUT_VAL, which the duplicate checks read.
    return jsonText(channel_testing::replyPage(code, val, channel_testing::columnObjectRows(rows1),
                                               channel_testing::columnObjectRows(rows2)));
}

// A rider row of the load (C_0..C_24).
QStringList riderRow(const QString &store = kMaster)
{
    // The columns not set here, 1, 18 and 19, stay empty; column 18 is the photo's file name, so
    // this rider causes no download. Several values are chosen to be changed by the load: the
    // phones get dashes, "1500.7" is shown as 1500, and column 23 is split into 900101 and
    // 1234567.
    QStringList c(25);
    c[0] = store;
    c[2] = "W1";
    c[3] = "kimrider";
    c[4] = "pw12";
    c[5] = "김기사";
    c[6] = "E100";
    c[7] = "01011112222";
    c[8] = "01033334444";
    c[9] = "900101";
    c[10] = "M";
    c[11] = "20230301";
    c[12] = "";
    c[13] = "서울";
    c[14] = "088";
    c[15] = "1234567890123";
    c[16] = "1500.7";
    c[17] = "300";
    c[20] = "1";
    c[21] = "2";
    c[22] = "9";
    c[23] = "9001011234567";
    c[24] = "김실명";
    return c;
}

// Stores with names, the user "boss", the banks and charge names, 15 February 2024.
class Session
{
public:
    // Owned by this object from start() to stop(). It is a plain pointer because startSession()
    // hands over a new setup that stop() deletes, while the temporary folder and the image server
    // clean up after themselves.
    channel_testing::ServiceSetup *setup = nullptr;
    QTemporaryDir dir;
    std::unique_ptr<FakeHttpServer> web;
    FakeHttpServer &http() { return *web; }

    bool start()
    {
        // Returns false when either server cannot be started. init() verifies the result, so a
        // test does not run against a half-built session.
        setup = staff_testing::startSession();
        if (!setup)
            return false;
        // The ID "boss" is the first field of the save requests below. The multi-store fields are
        // emptied because one test fills them, and they would otherwise turn a later rider's store
        // into the master store.
        gUserInfo.ID = QStringLiteral("boss");
        gUserInfo.USER_TYPE_CD = QStringLiteral("5001");
        gUserInfo.MULTI_TYPE = QString();
        gUserInfo.MASTER_ST_CODE = QString();
        // gStList and gslStCode run in parallel: the position of a code in one is the index of its
        // store in the other. Both codes must have been listed by startSession(), since indexOf()
        // gives -1 for an unknown one.
        gStList[gslStCode.indexOf(kMaster)].ST_NAME = QStringLiteral("본점");
        gStList[gslStCode.indexOf(kOther)].ST_NAME = QStringLiteral("둘째가게");
        // The last value tells whether a code is in use. Bank 020 is not, which is why a new
        // record offers one bank, 088, and sends it unless another is picked.
        for (const auto &[sy, dt, name, status] :
             {std::tuple{"CT", "088", "신한", "1"}, std::tuple{"CT", "020", "우리", "0"},
              std::tuple{"WC", "01", "보험료", "1"}, std::tuple{"WC", "02", "렌트비", "1"},
              std::tuple{"WV", "1", "오토바이", "1"}}) {
            TCOM_CODE_LIST code;
            code.SY_CODE = QString::fromLatin1(sy);
            code.DT_CODE = QString::fromLatin1(dt);
            code.DT_NAME = QString::fromUtf8(name);
            code.DATA_STATUS = QString::fromLatin1(status);
            gComCodeList.append(code);
        }
        // The expected dates rest on this day. A new rider joins on 20240215, and a new daily
        // charge runs from 2024-02-15 to 2024-03-16, which is 30 days later because February 2024
        // has 29 days.
        Clock::setFixed(QDateTime(QDate(2024, 2, 15), QTime(10, 0)));
        gsImgDir = dir.path() + QStringLiteral("/IMG/");
        web = std::make_unique<FakeHttpServer>();
        if (!web->start())
            return false;
        // The port is known only once the server is listening, so the three addresses are built
        // after start().
        const QString base = QStringLiteral("http://") + web->hostPort();
        gsUrlImageFileUp = base + QStringLiteral("/up");
        gsUrlImageFileDel = base + QStringLiteral("/del");
        gsUrlImageFileDown = base + QStringLiteral("/img/");
        // Opening a record sets off several loads besides the record itself. These empty successes
        // let them pass quietly, and a test replaces just the ones it is about. The record loads
        // CS07_15_V01 and CS06_54_V01 have no default, so a test that opens a stored record has to
        // supply them.
        setup->server.setReply("CS07_14_V02", FakeServiceServer::pages({page({})}));
        setup->server.setReply("CS07_16_V01", FakeServiceServer::pages({page({})}));
        setup->server.setReply("CS06_56_V01", FakeServiceServer::pages({page({})}));
        setup->server.setReply("CS07_17_V01", FakeServiceServer::pages({page({})}));
        setup->server.setReply("CS07_28_V01", FakeServiceServer::pages({page({})}));
        setup->server.setReply("CS07_30_V01", FakeServiceServer::pages({page({})}));
        return true;
    }
    void stop()
    {
        // The windows go first and the servers after them, so no window outlives the server it
        // sends to. The clock is global and is reset at the end, or the next test class would keep
        // this fixed day.
        proc_FreePplMng();
        delete FRM_PEOPLE_NEW;
        delete setup;
        setup = nullptr;
        web.reset();
        gUserInfo.DVRY_MNG_YN = QString();
        Clock::reset();
    }
    // Sets the standing answer, which serves every later request of that code until it is
    // replaced. queue() below adds an answer for a single request instead, for tests where the
    // same code must answer differently each time.
    void reply(const QString &code, const QString &json) { setup->server.setReply(code, FakeServiceServer::pages({json})); }
    void queue(const QString &code, const QString &json)
    {
        FakeReply r;
        r.frames = FakeServiceServer::pages({json});
        setup->server.queueReply(code, r);
    }
    QStringList vals(const QString &code) const { return setup->server.requestFields(code, "VAL"); }
    QStringList codes() const { return setup->server.requestCodes(); }
};

// A new rider filled so that every check passes but the duplicate checks.
TFRM_PPL_MNG *newRider(const QString &store = kMaster)
{
    // "W" opens a rider and "E" an employee; an empty code means a new record. Some values carry
    // blanks at the ends, " pass1 " for instance, so the expected requests also prove the
    // trimming. The birth date picked in the three boxes agrees with the first part of the
    // resident number, 900304.
    TFRM_PPL_MNG *f = func_ShowPplMng("W", QString(), store);
    f->CTE_PA_ID->setText("rider01");
    f->CTE_PA_PASS->setText(" pass1 ");
    f->CTE_PA_NAME->setText("박기사");
    f->CTE_PA_ENO->setText("E777");
    f->CTE_PA_AUTH_PHONE->setText("010-5555-6666");
    f->CTE_PA_PHONE->setText("010-7777-8888");
    f->CICB_PA_YEAR->setValue("90");
    f->CICB_PA_MONTH->setValue("03");
    f->CICB_PA_DAY->setValue("04");
    f->CTE_JUMINNUM->setText("900304");
    f->CTE_JUMINNUM2->setText("1234567");
    f->edtRealNM->setText(" 박실명 ");
    f->CTE_PA_ADD->setText("부산");
    return f;
}

// Whether Other sits on Anchor's line of the window.
bool sameLine(const QWidget *Anchor, const QWidget *Other)
{
    // The centres are compared in window coordinates, so the two widgets may have different
    // parents. Up to half the anchor's height of difference is allowed, because a label and a
    // field on one line need not have the same height.
    const int a = Anchor->mapTo(Anchor->window(), Anchor->rect().center()).y();
    const int b = Other->mapTo(Other->window(), Other->rect().center()).y();
    return qAbs(a - b) <= Anchor->height() / 2;
}

// Both duplicate checks passed.
void passChecks(Session &s, TFRM_PPL_MNG *f)
{
    // OUT_VAL "Y" means the value is free. A passed check disables its button, and the save goes
    // by those buttons. The two "available" messages are cleared so that a test sees just its own.
    s.reply("CS07_06_V01", page({}, {}, "1", "Y"));
    s.reply("CS07_07_V01", page({}, {}, "1", "Y"));
    f->CBT_AUTH_ID->click();
    f->CBT_AUTH_ENO->click();
    messages().clear();
}

} // namespace

// Covers the first tab: the checks before a save, the two duplicate checks, the request of a new
// and of a changed record, and what the window shows when it is reused.
class TestPplMngRecord : public QObject
{
    Q_OBJECT
    Session s;

private slots:
    void init() { QVERIFY(s.start()); }
    void cleanup() { s.stop(); }

    void saveChecksInOrder_data()
    {
        // "fault" selects which single field saveChecksInOrder() spoils; 99 spoils them together.
        // "focus" names the field the cursor must land in, translated to a widget by the table in
        // the test.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("resident number first part") << 0 << "주민등록번호가 맞지 않습니다." << "CTE_JUMINNUM";
        QTest::newRow("resident number second part") << 1 << "주민등록번호가 맞지 않습니다." << "CTE_JUMINNUM2";
        QTest::newRow("legal name") << 2 << "실명이 없습니다." << "edtRealNM";
        QTest::newRow("ID not checked") << 3 << "아이디 중복체크를 해야합니다." << "CTE_PA_ID";
        QTest::newRow("number not checked") << 4 << "사번 중복체크를 해야합니다." << "CTE_PA_ENO";
        QTest::newRow("password of 3") << 5 << "비밀번호는 4자이상 입력해야 합니다." << "CTE_PA_PASS";
        QTest::newRow("name") << 6 << "성명이 없습니다." << "CTE_PA_NAME";
        QTest::newRow("terminal number") << 7 << "인증 단말기번호가 없습니다." << "CTE_PA_AUTH_PHONE";
        QTest::newRow("mobile number") << 8 << "휴대폰 번호가 없습니다." << "CTE_PA_PHONE";
        QTest::newRow("employee number") << 9 << "사번이 없습니다." << "CTE_PA_ENO";
        // Every fault at once: the first check speaks.
        QTest::newRow("all at once") << 99 << "주민등록번호가 맞지 않습니다." << "CTE_JUMINNUM";
    }
    void saveChecksInOrder()
    {
        QFETCH(int, fault);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // Starts from a rider that would be accepted, so the message can come from nothing but the
        // fault added afterwards.
        TFRM_PPL_MNG *f = newRider();
        passChecks(s, f);
        const bool all = fault == 99;
        if (all || fault == 0)
            f->CTE_JUMINNUM->setText("90030");
        // The blanks do not help: " 123456 " is eight characters long but has six digits where
        // seven are needed. The first part is spoiled in the same way, five digits instead of six.
        if (all || fault == 1)
            f->CTE_JUMINNUM2->setText(" 123456 ");
        if (all || fault == 2)
            f->edtRealNM->setText("  ");
        // An enabled check button is what "not checked" means to the save, so enabling it is
        // enough to undo the check.
        if (all || fault == 3)
            f->CBT_AUTH_ID->setEnabled(true);
        if (all || fault == 4)
            f->CBT_AUTH_ENO->setEnabled(true);
        if (all || fault == 5)
            f->CTE_PA_PASS->setText("abc");
        if (all || fault == 6)
            f->CTE_PA_NAME->setText(" ");
        if (all || fault == 7)
            f->CTE_PA_AUTH_PHONE->clear();
        if (all || fault == 8)
            f->CTE_PA_PHONE->clear();
        if (all || fault == 9)
            f->CTE_PA_ENO->clear();
        const QHash<QString, QWidget *> widgets{
            {"CTE_JUMINNUM", f->CTE_JUMINNUM}, {"CTE_JUMINNUM2", f->CTE_JUMINNUM2}, {"edtRealNM", f->edtRealNM},
            {"CTE_PA_ID", f->CTE_PA_ID},       {"CTE_PA_ENO", f->CTE_PA_ENO},       {"CTE_PA_PASS", f->CTE_PA_PASS},
            {"CTE_PA_NAME", f->CTE_PA_NAME},   {"CTE_PA_AUTH_PHONE", f->CTE_PA_AUTH_PHONE},
            {"CTE_PA_PHONE", f->CTE_PA_PHONE}};
        f->CBT_PEOPLE_SAVE->click();
        // One message although several fields may be wrong: the save stops at the first failing
        // check, moves the focus there and sends nothing.
        QCOMPARE(messages().texts(), QStringList{message});
        QCOMPARE(f->focusWidget(), widgets.value(focus));
        QVERIFY(s.vals("CS07_18_V03").isEmpty());
    }

    // The joining date is picked, never typed nor emptied from the keyboard;
    // a key that would type says so, with the way to the calendar.
    void joiningDateTakesNoKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("told");
        QTest::newRow("Delete") << int(Qt::Key_Delete) << true;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << true;
        QTest::newRow("digit") << int(Qt::Key_7) << true;
        QTest::newRow("Up") << int(Qt::Key_Up) << false;
    }
    void joiningDateTakesNoKey()
    {
        QFETCH(int, key);
        QFETCH(bool, told);
        // An employee is used, so the record comes from CS06_54_V01 and is saved with CS06_55_V01.
        s.reply("CS06_54_V01", page({riderRow()}));
        TFRM_PPL_MNG *f = func_ShowPplMng("E", "W1", kMaster);
        QCOMPARE(f->CDE_PA_FIRST_WORKDATE->dateText(), QStringLiteral("20230301"));
        f->CDE_PA_FIRST_WORKDATE->setFocus();
        QTest::keyClick(f->CDE_PA_FIRST_WORKDATE, Qt::Key(key));
        QCOMPARE(f->CDE_PA_FIRST_WORKDATE->dateText(), QStringLiteral("20230301"));
        // The hint may not exist at all when no key was refused, so the pointer is tested along
        // with its visibility. The Up key types nothing and therefore brings no hint, but it must
        // not move the date either.
        QLabel *tip = func_InputRefusedTip(f->CDE_PA_FIRST_WORKDATE);
        QCOMPARE(tip && tip->isVisible(), told);
        if (told)
            QVERIFY2(tip->text().contains(QStringLiteral("달력")) && tip->text().contains(QStringLiteral("F4")),
                     qPrintable(tip->text()));
        s.reply("CS06_55_V01", page({}));
        f->CBT_PEOPLE_SAVE->click();
        // The separators on both sides make sure that 20230301 is a whole field of the request and
        // not part of another one.
        QVERIFY2(s.vals("CS06_55_V01").value(0).contains(QStringLiteral("│20230301│")),
                 qPrintable(s.vals("CS06_55_V01").value(0)));
    }

    // Both amounts of the charge account read ",0 원".
    void chargeAmountsShowWon_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::newRow("pay balance") << "CCE_PA_PELMO_AMT";
        QTest::newRow("deposit") << "CCE_PA_ACCOUNT_AMT";
    }
    void chargeAmountsShowWon()
    {
        QFETCH(QString, amount);
        // A rider is needed, because the charge account group is hidden for employees.
        TFRM_PPL_MNG *f = newRider();
        const MoneyEdit *edit = amount == "CCE_PA_PELMO_AMT" ? f->CCE_PA_PELMO_AMT : f->CCE_PA_ACCOUNT_AMT;
        QVERIFY(edit->isVisible());
        int units = 0;
        // Counts the visible "원" labels that stand on the amount's own line and begin right of it.
        // The group may hold others, for the second amount for example, and those must not count
        // here, so exactly one is expected.
        for (const QLabel *label : f->CGB_INFO11->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("원") && label->isVisible() && sameLine(edit, label) &&
                label->x() >= edit->geometry().right())
                ++units;
        QCOMPARE(units, 1);
    }

    void idCheckLengthAndReopen_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("sent");
        QTest::newRow("3 characters") << "abc" << false;
        QTest::newRow("4 characters") << "abcd" << true;
    }
    void idCheckLengthAndReopen()
    {
        QFETCH(QString, id);
        QFETCH(bool, sent);
        TFRM_PPL_MNG *f = newRider();
        f->CTE_PA_ID->setText(id);
        s.reply("CS07_06_V01", page({}, {}, "1", "Y"));
        f->CBT_AUTH_ID->click();
        // The too short ID is refused before anything is sent, and the button stays on so the user
        // can try again.
        if (!sent) {
            QCOMPARE(messages().texts(), QStringList{"4자이상 입력해야 합니다."});
            QVERIFY(s.vals("CS07_06_V01").isEmpty());
            QVERIFY(f->CBT_AUTH_ID->isEnabled());
            return;
        }
        QCOMPARE(s.vals("CS07_06_V01"), QStringList{id + "│"});
        QCOMPARE(messages().texts(), QStringList{"사용 가능합니다."});
        QVERIFY(!f->CBT_AUTH_ID->isEnabled());
        // After a passed check the cursor moves on to the password, the next thing to fill in.
        QCOMPARE(f->focusWidget(), f->CTE_PA_PASS);
        // One key in the checked ID asks for a new check before a save.
        QTest::keyClick(f->CTE_PA_ID, Qt::Key_E);
        QVERIFY(f->CBT_AUTH_ID->isEnabled());
        messages().clear();
        // Marks the number as checked without a request, so the message can be about the ID and
        // nothing else.
        f->CBT_AUTH_ENO->setEnabled(false);
        f->CBT_PEOPLE_SAVE->click();
        QCOMPARE(messages().texts(), QStringList{"아이디 중복체크를 해야합니다."});
    }

    // The number's own length counts, not the store name's.
    void employeeNumberCheckTestsTheNumber_data()
    {
        QTest::addColumn<QString>("storeName");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("sent");
        // The long store name has more than four characters and the number has three. If the
        // length of the name were tested by mistake, this row would send a request, and the last
        // row would send none.
        QTest::newRow("short number, long store name") << "아주긴가맹점이름" << "123" << false;
        QTest::newRow("short number, short store name") << "짧" << "123" << false;
        QTest::newRow("4 characters, short store name") << "짧" << "1234" << true;
    }
    void employeeNumberCheckTestsTheNumber()
    {
        QFETCH(QString, storeName);
        QFETCH(QString, number);
        QFETCH(bool, sent);
        gStList[gslStCode.indexOf(kMaster)].ST_NAME = storeName;
        TFRM_PPL_MNG *f = newRider();
        f->CTE_PA_ENO->setText(number);
        s.reply("CS07_07_V01", page({}, {}, "1", "Y"));
        f->CBT_AUTH_ENO->click();
        if (sent) {
            // The number is checked within its store, so the request carries the store code first;
            // the ID check sends the ID alone.
            QCOMPARE(s.vals("CS07_07_V01"), QStringList{kMaster + "│" + number + "│"});
            QVERIFY(!f->CBT_AUTH_ENO->isEnabled());
            QCOMPARE(f->focusWidget(), f->CTE_PA_AUTH_PHONE);
            // One key in the checked number asks for a new check before a save.
            QTest::keyClick(f->CTE_PA_ENO, Qt::Key_5);
            QVERIFY(f->CBT_AUTH_ENO->isEnabled());
            messages().clear();
            // The ID counts as checked here, the mirror image of the ID test, so the save
            // complains about the number.
            f->CBT_AUTH_ID->setEnabled(false);
            f->CBT_PEOPLE_SAVE->click();
            QCOMPARE(messages().texts(), QStringList{"사번 중복체크를 해야합니다."});
            QCOMPARE(f->focusWidget(), f->CTE_PA_ENO);
        } else {
            QCOMPARE(messages().texts(), QStringList{"4자이상 입력해야 합니다."});
            QVERIFY(s.vals("CS07_07_V01").isEmpty());
            QCOMPARE(f->focusWidget(), f->CTE_PA_ENO);
        }
    }

    void refusedCheckKeepsButton()
    {
        TFRM_PPL_MNG *f = newRider();
        // Written out as JSON because page() has no place for a message. The request itself
        // succeeds with OUT_CODE 1; it is OUT_VAL "N" that says the ID is taken, so looking at the
        // code alone would accept it.
        s.reply("CS07_06_V01", R"({"OUT_CODE":"1","OUT_MSG":"사용중인 아이디입니다.","OUT_VAL":"N"})");
        f->CBT_AUTH_ID->click();
        QVERIFY(f->CBT_AUTH_ID->isEnabled());
        QCOMPARE(messages().texts(), QStringList{"사용중인 아이디입니다."});
    }

    // A multi-store user registering a rider of another store: the store
    // becomes the master store (its item added), the next save goes through,
    // and the saved record becomes an existing one in place.
    void multiStoreNewRiderSaveAndAfter()
    {
        // These three values together make a multi-store user whose master store is kMaster, while
        // the rider below is opened for the other store.
        gUserInfo.USER_TYPE_CD = QStringLiteral("3001");
        gUserInfo.MULTI_TYPE = QStringLiteral("M");
        gUserInfo.MASTER_ST_CODE = kMaster;
        TFRM_PPL_MNG *f = newRider(kOther);
        QCOMPARE(f->CICB_PA_ST->itemCount(), 1);
        passChecks(s, f);
        // The first press sends nothing. It explains the rule and switches the store box to the
        // master store, whose item was not in the box before, so the second press can succeed
        // without the user touching the box.
        f->CBT_PEOPLE_SAVE->click();
        QCOMPARE(messages().texts(), QStringList{"멀티가맹점일경우는 마스터 가맹점만 배송원을 등록할수 있습니다."});
        QCOMPARE(f->CICB_PA_ST->value(), kMaster);
        QCOMPARE(f->CICB_PA_ST->description(), QStringLiteral("본점"));
        QVERIFY(s.vals("CS07_18_V03").isEmpty());
        messages().clear();
        // The reply to an insert carries the new record's code, here W9, which the editor takes
        // over below.
        s.reply("CS07_18_V03", page({{"W9"}}));
        f->CBT_PEOPLE_SAVE->click();
        QCOMPARE(messages().texts(), QStringList{"저장했습니다."});
        // Traced from newRider(): password and legal name trimmed, phones without dashes, birth
        // date 900304 joined from the three boxes, today's fixed date as joining date, an empty
        // leaving date, bank 088 as the one in use, and both parts of the resident number joined
        // to 9003041234567.
        QCOMPARE(s.vals("CS07_18_V03"),
                 QStringList{"boss│" + kMaster + "│rider01│pass1│박기사│E777│01055556666│01077778888│900304│M│20240215││부산│"
                             "088││9003041234567│박실명│"});
        QCOMPARE(f->CTE_PA_WORK_CD->text(), QStringLiteral("W9"));
        QCOMPARE(f->CTE_CODE->text(), QStringLiteral("W9"));
        // These buttons need an existing record and come on after the save. The test polls, as
        // they need not be enabled at the moment the click returns.
        for (QPushButton *b : {f->CBT_PA_PEOPLE_PICTURE, f->CBT_PEOPLE_POINT, f->CBT_PELMPAY_LIST,
                               f->CBT_WORKIMG_UPLOAD, f->CBT_PARENTIMG_UPLOAD, f->cxButton9, f->cxButton12,
                               f->cxButton1, f->cxButton2, f->cxButton3})
            QTRY_VERIFY2(b->isEnabled(), qPrintable(b->text()));
        // The next save changes the record: code and status, no ID, no bank.
        f->CRBT_STATUS_2->setChecked(true);
        s.reply("CS07_19_V03", page({}));
        QTRY_VERIFY(f->CBT_PEOPLE_SAVE->isEnabled());
        f->CBT_PEOPLE_SAVE->click();
        // Now the code W9 and the chosen status 2 stand where the store came before, and neither
        // the ID nor the bank is sent.
        QCOMPARE(s.vals("CS07_19_V03"),
                 QStringList{"boss│W9│2│" + kMaster + "│pass1│박기사│E777│01055556666│01077778888│900304│M│20240215││부산│"
                             "│9003041234567│박실명│"});
        // Still one insert: the second save must have gone out as a change, or the rider would
        // exist twice.
        QCOMPARE(s.vals("CS07_18_V03").size(), 1);
    }

    // A new rider whose save loses its reply after it went out may be
    // registered: told as unknown in a box that stays (never as failed), the
    // record kept new; its next save asks first and sends nothing unless confirmed.
    void lostNewRiderIsToldUnknownAndAsksFirst_data() { channel_testing::addLostAfterSendRows(); }
    void lostNewRiderIsToldUnknownAndAsksFirst()
    {
        QFETCH(QString, fault);
        // The wait for a reply is shortened for this test, since a reply that never comes would
        // otherwise hold it up for the full time. The hook lives as long as the function, and the
        // old value returns with its end.
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        TFRM_PPL_MNG *f = newRider();
        passChecks(s, f);
        s.setup->server.setReply("CS07_18_V03", channel_testing::lostReply(fault));
        f->CBT_PEOPLE_SAVE->click();
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("새 인원 저장 결과를 확인하지 못했습니다. 서버에서 다시 "
                                                                "읽은 내용을 확인한 뒤 다시 시도하세요.")});
        QCOMPARE(messages().shown.constLast().kind, QStringLiteral("E"));
        QVERIFY(f->isVisible());
        // The code stays empty, which is what keeps the record new and makes the next save an
        // insert again.
        QVERIFY(f->CTE_CODE->text().isEmpty());

        const QString askFirst = QStringLiteral("앞서 보낸 새 인원 저장 결과를 확인하지 못했습니다.\r\n"
                                                "목록에 이미 있으면 다시 저장할 때 두 개가 됩니다.\r\n"
                                                "목록을 확인하셨고, 다시 저장 하시겠습니까?");
        s.reply("CS07_18_V03", page({{"W9"}}));
        messages().clear();
        // The answer has to be queued before the click, because the question is asked during the
        // click. In this box 2 declines and 1 confirms, as the request counts below show.
        messages().answers.enqueue(2);
        QTRY_VERIFY(f->CBT_PEOPLE_SAVE->isEnabled());
        f->CBT_PEOPLE_SAVE->click();
        QCOMPARE(messages().texts(), QStringList{askFirst});
        // The one request is the lost one from before; declining added none.
        QCOMPARE(s.vals("CS07_18_V03").size(), 1);
        messages().clear();
        messages().answers.enqueue(1);
        QTRY_VERIFY(f->CBT_PEOPLE_SAVE->isEnabled());
        f->CBT_PEOPLE_SAVE->click();
        QCOMPARE(messages().texts(), (QStringList{askFirst, QStringLiteral("저장했습니다.")}));
        // The lost request and the confirmed one. The reply arrives this time, so the record gets
        // its code and is no longer new.
        QCOMPARE(s.vals("CS07_18_V03").size(), 2);
        QCOMPARE(f->CTE_CODE->text(), QStringLiteral("W9"));
    }

    void existingRecordLoadAndSave_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("val");
        // 20241345 has month 13 and is no date, so the field stays empty and the save sends an
        // empty leaving date instead of handing the stored text back.
        QTest::newRow("rider, leaving date not a date")
            << "W" << "20241345" << "CS07_19_V03"
            << "boss│W1│1│" + kMaster + "│pw12│김기사│E100│01011112222│01033334444│900101│M│20230301││서울││9001011234567│김실명│";
        QTest::newRow("rider, leaving date")
            << "W" << "20240131" << "CS07_19_V03"
            << "boss│W1│1│" + kMaster + "│pw12│김기사│E100│01011112222│01033334444│900101│M│20230301│20240131│서울││"
                                         "9001011234567│김실명│";
        // An employee's request ends after the address and one empty field. The resident number
        // and the legal name are in the loaded row, but they belong to riders and are left out.
        QTest::newRow("employee without a joining date sends no rider field")
            << "E" << "" << "CS06_55_V01"
            << "boss│W1│1│" + kMaster + "│pw12│김기사│E100│01011112222│01033334444│900101│M│││서울│";
    }
    void existingRecordLoadAndSave()
    {
        QFETCH(QString, kind);
        QFETCH(QString, leaving);
        QFETCH(QString, request);
        QFETCH(QString, val);
        QStringList row = riderRow();
        row[12] = leaving;
        // A blank as joining date has to be read as no date, which the expected request shows as
        // an empty field.
        if (kind == "E") {
            row[11] = " ";
            row[14] = QString();
            row[16] = "1";
        }
        s.reply(kind == "W" ? "CS07_15_V01" : "CS06_54_V01", page({row}));
        TFRM_PPL_MNG *f = func_ShowPplMng(kind, "W1", kMaster);
        QCOMPARE(s.vals(kind == "W" ? "CS07_15_V01" : "CS06_54_V01"), QStringList{"W1│"});
        QCOMPARE(f->CTE_PA_AUTH_PHONE->text(), QStringLiteral("010-1111-2222"));
        QCOMPARE(f->CDE_PA_RETIRE_DATE->dateText(), leaving == "20240131" ? leaving : QString());
        // The ID and the store of an existing record are fixed; the change request has no place
        // for the ID.
        QVERIFY(!f->CTE_PA_ID->isEnabled());
        QVERIFY(!f->CICB_PA_ST->isEnabled());
        if (kind == "W") {
            QCOMPARE(f->CTE_PA_CHARGE_ACCOUNT->text(), func_PhoneFormat("1234567890123"));
            // The stored 1500.7 loses its fraction and is not rounded up to 1501.
            QCOMPARE(f->CCE_PA_PELMO_AMT->value(), 1500);
            QCOMPARE(f->CTE_PA_GRADE_CNT->text(), QStringLiteral("4.5"));
        }
        // The loads that follow, in order.
        QStringList after;
        // The record load itself and the two group and rule loads are left out, so the comparison
        // is about the order of the rest. A rider reads pay terms, papers and delivery settings;
        // an employee reads other pay terms and the papers but no delivery settings.
        for (const QString &code : s.codes())
            if (code != "CS07_28_V01" && code != "CS07_30_V01" && code != "CS07_15_V01" && code != "CS06_54_V01")
                after << code;
        QCOMPARE(after, kind == "W" ? QStringList({"CS07_16_V01", "CS07_14_V02", "CS07_17_V01"})
                                    : QStringList({"CS06_56_V01", "CS07_14_V02"}));
        s.reply(request, page({}));
        f->CBT_PEOPLE_SAVE->click();
        QCOMPARE(s.vals(request), QStringList{val});
    }

    // A stored birth date whose year the year list lacks goes back as stored.
    void storedBirthYearKept()
    {
        QStringList row = riderRow();
        // Year "20" is not an item of the year box. The box must still hold it, or opening and
        // saving the record would give the rider another birth date. Index 9 of the request is the
        // birth date.
        row[9] = "200101";
        s.reply("CS07_15_V01", page({row}));
        TFRM_PPL_MNG *f = func_ShowPplMng("W", "W1", kMaster);
        QCOMPARE(f->CICB_PA_YEAR->value(), QStringLiteral("20"));
        s.reply("CS07_19_V03", page({}));
        f->CBT_PEOPLE_SAVE->click();
        QCOMPARE(s.vals("CS07_19_V03").constLast().split(gsSep).at(9), QStringLiteral("200101"));
    }

    // The masked digits of the resident number are never put where hovering shows them.
    void residentNumberHasNoTooltip()
    {
        s.reply("CS07_15_V01", page({riderRow()}));
        TFRM_PPL_MNG *f = func_ShowPplMng("W", "W1", kMaster);
        QCOMPARE(f->CTE_JUMINNUM2->text(), QStringLiteral("1234567"));
        // Changing the text as well covers tooltips that might be set on editing, not just those
        // set while loading. Both the old and the new digits are then searched for in every widget
        // of the window.
        f->CTE_JUMINNUM2->setText("7654321");
        for (QWidget *w : f->findChildren<QWidget *>())
            QVERIFY2(!w->toolTip().contains("1234567") && !w->toolTip().contains("7654321"),
                     qPrintable(w->objectName()));
        QCOMPARE(f->CTE_JUMINNUM2->echoMode(), QLineEdit::Password);
    }

    void emptyResidentNumberTakesBirthDate()
    {
        QStringList row = riderRow();
        row[23] = QString();
        s.reply("CS07_15_V01", page({row}));
        TFRM_PPL_MNG *f = func_ShowPplMng("W", "W1", kMaster);
        // Without a stored resident number the first part is filled from the birth date in column
        // 9. The second part cannot be derived and stays empty, so a save is refused until it is
        // entered.
        QCOMPARE(f->CTE_JUMINNUM->text(), QStringLiteral("900101"));
        QVERIFY(f->CTE_JUMINNUM2->text().isEmpty());
        f->CBT_PEOPLE_SAVE->click();
        QCOMPARE(messages().texts(), QStringList{"주민등록번호가 맞지 않습니다."});
    }

    // Every opening prepares the window, also while it is shown.
    void openingAgainWhileShownLoadsTheNewRecord()
    {
        QStringList second = riderRow();
        second[2] = "W2";
        second[5] = "이기사";
        // Queued, as the same request must return two different riders one after the other.
        s.queue("CS07_15_V01", page({riderRow()}));
        s.queue("CS07_15_V01", page({second}));
        TFRM_PPL_MNG *f = func_ShowPplMng("W", "W1", kMaster);
        QVERIFY(f->isVisible());
        // Leaves the first tab on purpose: the next opening has to go back to it, although the
        // window is already visible and is not shown anew.
        f->cxPageControl1->setCurrentIndex(1);
        QCOMPARE(func_ShowPplMng("W", "W2", kMaster), f);
        QCOMPARE(f->CTE_PA_NAME->text(), QStringLiteral("이기사"));
        QCOMPARE(f->cxPageControl1->currentIndex(), 0);
        // A record whose load fails shows nothing of the one before.
        s.queue("CS07_15_V01", page({}, {}, "-1"));
        s.reply("CS07_16_V01", page({}, {}, "-1"));
        func_ShowPplMng("W", "W3", kMaster);
        QVERIFY(f->CTE_PA_NAME->text().isEmpty());
        QVERIFY(f->CTE_JUMINNUM2->text().isEmpty());
        QVERIFY(f->CTE_PA_PASS->text().isEmpty());
        // A new record after that starts empty, with the first page open.
        func_ShowPplMng("W", QString(), kMaster);
        QVERIFY(f->CTE_PA_NAME->text().isEmpty());
        QVERIFY(f->CTE_PA_WORK_CD->text().isEmpty());
        QVERIFY(f->CBT_AUTH_ID->isEnabled());
        QVERIFY(!f->CBT_PA_PEOPLE_PICTURE->isEnabled());
        // New records offer only the banks in use.
        QCOMPARE(f->CICB_PA_CHARGE_BANK->itemCount(), 1);
    }
};

// Covers the tabs that need an existing record: pay terms, daily charges, and delivery settings
// with their fee groups and rules.
class TestPplMngDetail : public QObject
{
    Q_OBJECT
    Session s;

    TFRM_PPL_MNG *openRider(const QStringList &dvry = {})
    {
        s.reply("CS07_15_V01", page({riderRow()}));
        // The last two columns are the in-use mark and the kind. Group 9 is not in use, so the box
        // offers the other three. Its value is kind followed by number: group 5 of kind 1 is "15",
        // 7 of kind 2 is "27".
        s.reply("CS07_28_V01",
                page({{"5", "첫그룹", "", "", "1", "1"}, {"7", "둘째그룹", "", "", "1", "2"}, {"8", "셋째그룹", "", "", "1", "3"},
                      {"9", "안쓰는그룹", "", "", "0", "1"}}));
        if (!dvry.isEmpty())
            s.reply("CS07_17_V01", page({dvry}));
        // Without delivery settings given, the empty reply from Session::start() applies. The
        // group list has to be answered before the opening, since the stored group is looked up in
        // it.
        return func_ShowPplMng("W", "W1", kMaster);
    }

private slots:
    void init() { QVERIFY(s.start()); }
    void cleanup() { s.stop(); }

    void feeGroupByNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("sent");
        QTest::newRow("kind 1") << "5" << "15" << "5";
        QTest::newRow("kind 2 after 1 found nothing") << "7" << "27" << "7";
        QTest::newRow("kind 3") << "8" << "38" << "8";
        // A number that is not among the offered groups selects the "0" item. The same happens for
        // group 9, which exists but is not in use, and both are then saved as 0.
        QTest::newRow("no such group") << "4" << "0" << "0";
        QTest::newRow("a group not offered") << "9" << "0" << "0";
    }
    void feeGroupByNumber()
    {
        QFETCH(QString, number);
        QFETCH(QString, value);
        QFETCH(QString, sent);
        // The stored settings hold the group's bare number without its kind, so the editor has to
        // find the kind by searching the offered groups.
        QStringList dvry{"", "", "N", "01020330", "4", "10", "2", "15", "1", "3000", "Y", "N", number};
        TFRM_PPL_MNG *f = openRider(dvry);
        // The three groups in use and the "0" item for no group.
        QCOMPARE(f->CCB_WK_GRP_NO->itemCount(), 4);
        QCOMPARE(f->CCB_WK_GRP_NO->value(), value);
        // Code 2 in column 6 means a rate, which limits the amount beside it to 100. Column 8 is
        // 1, a fixed amount, whose limit is 10000.
        QVERIFY(f->CRBT_PA_MYST_FIXRATE->isChecked());
        QCOMPARE(f->CCE_PA_MYST_CALAMT->maximum(), 100);
        QCOMPARE(f->CCE_PA_OTST_CALAMT->maximum(), 10000);
        s.reply("CS07_21_V02", page({}));
        f->cxButton12->click();
        // User and record code replace the first two columns and the rest goes back as it came.
        // The group is sent as its number alone, "7" and not the box value "27".
        QCOMPARE(s.vals("CS07_21_V02"), QStringList{"boss│W1│N│01020330│4│10│2│15│1│3000│Y│N│" + sent + "│"});
        QCOMPARE(messages().texts().last(), QStringLiteral("저장했습니다."));
    }

    // The delivery tab heads its rule grid as the staff screen's rule tab does.
    void ruleGridCaptions_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<bool>("shown");
        QTest::newRow("kind") << "PWG_RULE_TYPE" << "배달대행구분" << "" << true;
        QTest::newRow("from") << "PWG_RULE_S" << "이상" << "완료건수" << true;
        QTest::newRow("to") << "PWG_RULE_E" << "이하" << "완료건수" << true;
        QTest::newRow("fee") << "PWG_RULE_CHARGE" << "수수료" << "" << true;
        QTest::newRow("fee kind") << "PWG_RULE_CHARGE_TYPE" << "수수료구분" << "" << false;
        QTest::newRow("changed at") << "PWG_RULE_MOD_DATE" << "수정일시" << "" << true;
        QTest::newRow("changed by") << "PWG_RULE_MOD_USER" << "수정자" << "" << true;
        QTest::newRow("rule number") << "PWG_RULE_NO" << "기타" << "" << false;
    }
    void ruleGridCaptions()
    {
        QFETCH(QString, column);
        QFETCH(QString, band);
        QFETCH(QString, parent);
        QFETCH(bool, shown);
        TFRM_PPL_MNG *f = openRider();
        const GridView *grid = f->cxGridPeopleWkGrpRule;
        // The caption belongs to the band and not to the column, so the lookup goes from column to
        // band and from there to the parent band. A parent below zero means the band stands at the
        // top, compared here as an empty caption.
        const int b = grid->columnBand(grid->columnIndex(column));
        QCOMPARE(grid->bandCaption(b), band);
        const int up = grid->bandParent(b);
        QCOMPARE(up < 0 ? QString() : grid->bandCaption(up), parent);
        QCOMPARE(grid->isBandVisible(b), shown);
    }

    void noGroupChosenStillAsksForRules()
    {
        TFRM_PPL_MNG *f = openRider({"", "", "Y", "00000450", "3", "5", "1", "0", "1", "0", "N", "N", "7"});
        // Opening the record has already asked for the rules of group 7. Clearing the requests
        // leaves just those caused by the changes below.
        s.setup->server.clearRequests();
        f->CCB_WK_GRP_NO->setCurrentIndex(0);
        // With no group chosen the number is sent empty, but the request still goes out. For "38"
        // it carries the number 8 without the kind.
        QCOMPARE(s.vals("CS07_30_V01"), QStringList{"│0│"});
        f->CCB_WK_GRP_NO->setValue("38");
        QCOMPARE(s.vals("CS07_30_V01").last(), QStringLiteral("8│0│"));
    }

    void unitsLimitTheAmounts()
    {
        TFRM_PPL_MNG *f = openRider();
        f->CRBT_PA_MYST_FIXRATE->setChecked(true);
        // Emptied first so the typed digits start a new number instead of extending the loaded
        // one.
        f->CCE_PA_MYST_CALAMT->clear();
        QTest::keyClicks(f->CCE_PA_MYST_CALAMT, "150");
        // "1" and "5" are taken; the "0" would make 150, above the rate's limit of 100, so that
        // key is refused and 15 remains.
        QCOMPARE(f->CCE_PA_MYST_CALAMT->value(), 15);
        f->CRBT_PA_MYST_FIXAMT->setChecked(true);
        f->CCE_PA_MYST_CALAMT->clear();
        QTest::keyClicks(f->CCE_PA_MYST_CALAMT, "10001");
        // The last "1" would make 10001, above 10000, so 1000 remains. Switching the unit has to
        // lift the limit first, or the input would stop at two digits.
        QCOMPARE(f->CCE_PA_MYST_CALAMT->value(), 1000);
    }

    // Stored codes the lists lack are shown and saved back as stored: the
    // pay terms' bank, work hours and move type, the dispatch terms' share
    // hours, cars at once and minutes until done.
    void storedCodesKept_data()
    {
        // "column" is the place in the loaded row and "field" the place in the save. They are
        // equal because user and record code take the places of the first two loaded columns.
        QTest::addColumn<bool>("pay"); // else the dispatch terms
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("field"); // of the save's VAL
        QTest::newRow("bank") << true << 2 << "099" << 2;
        QTest::newRow("work hours to 24:00") << true << 9 << "08302400" << 9;
        QTest::newRow("move type") << true << 10 << "9" << 10;
        QTest::newRow("share hours to 24:00") << false << 3 << "22002400" << 3;
        QTest::newRow("cars at once") << false << 4 << "12" << 4;
        QTest::newRow("minutes until done") << false << 5 << "45" << 5;
    }
    void storedCodesKept()
    {
        QFETCH(bool, pay);
        QFETCH(int, column);
        QFETCH(QString, stored);
        QFETCH(int, field);
        // Both rows are valid as they stand, and just one value in one of them is replaced, so the
        // save can differ from the load in no other place.
        QStringList terms{"", "", "004", "123-45", "홍길동", "3", "9", "2", "25000", "08301830", "1"};
        QStringList dvry{"", "", "N", "01020330", "4", "10", "2", "15", "1", "3000", "Y", "N", "5"};
        (pay ? terms : dvry)[column] = stored;
        s.reply("CS07_16_V01", page({terms}));
        TFRM_PPL_MNG *f = openRider(dvry);
        const QString req = pay ? QStringLiteral("CS07_20_V01") : QStringLiteral("CS07_21_V02");
        s.reply(req, page({}));
        (pay ? f->cxButton9 : f->cxButton12)->click();
        QCOMPARE(s.vals(req).constLast().split(gsSep).at(field), stored);
    }

    void payTermsLoadAndSave_data()
    {
        QTest::addColumn<QString>("payType");
        QTest::addColumn<QString>("sentPayType");
        QTest::newRow("a listed code") << "9" << "9";
        // Text that is no number is taken as 1. A number without a radio button, such as 7,
        // selects none and is sent as an empty field.
        QTest::newRow("not a number counts as 1") << "x" << "1";
        QTest::newRow("outside the codes: none selected") << "7" << "";
    }
    void payTermsLoadAndSave()
    {
        QFETCH(QString, payType);
        QFETCH(QString, sentPayType);
        // The first set holds the pay terms and the second the daily charges: number, charge code,
        // amount, start and end, with two columns in between that are not used here.
        s.reply("CS07_16_V01", page({{"", "", "004", "123-45", "홍길동", "3", payType, "2", "25000.9", "08301830", "1"}},
                                    {{"11", "", "02", "", "5000", "20240101", "20240131"}}));
        TFRM_PPL_MNG *f = openRider();
        QCOMPARE(f->CTV_WK_CHARGE->recordCount(), 1);
        QCOMPARE(f->CTV_WK_CHARGE->gridModel()->value(0, "CTV_WK_CHARGEColumn4").toString(), QStringLiteral("2024-01-01"));
        f->CTE_PA_ACCOUNT_OWNER->setText(" 홍길동 ");
        s.reply("CS07_20_V01", page({}));
        f->cxButton9->click();
        // On the way back the account number loses its dash, the amount its fraction (25000.9
        // becomes 25000) and the owner the blanks typed around the name.
        QCOMPARE(s.vals("CS07_20_V01"),
                 QStringList{"boss│W1│004│12345│홍길동│3│" + sentPayType + "│2│25000│08301830│1│"});
    }

    void saveNeedsTheRecord()
    {
        // The record is new and has no code yet. The save functions are called directly so that
        // each one's own check is tested; each tells the user once and none sends a request.
        TFRM_PPL_MNG *f = func_ShowPplMng("E", QString(), kMaster);
        f->proc_Save_Detail();
        f->proc_Save_Dvry();
        f->proc_Save_Charge(0);
        QCOMPARE(messages().texts(), QStringList(3, "종업원을 먼저 등록하셔야 합니다."));
        QVERIFY(s.vals("CS06_57_V01").isEmpty());
        QVERIFY(s.vals("CS07_21_V02").isEmpty());
    }

    void chargeDatesAreCheckedFirst_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("startAfter");
        QTest::addColumn<QString>("endAfter");
        // A date counts as valid with eight digits. "2024-02-0" has seven, "24-2-1" has four; a
        // wrong one is emptied in the grid and the right one beside it is kept.
        QTest::newRow("start of 7 digits") << "2024-02-0" << "2024-03-01" << "" << "2024-03-01";
        QTest::newRow("end empty") << "2024-02-01" << "" << "2024-02-01" << "";
        QTest::newRow("both wrong") << "24-2-1" << "2024030" << "" << "";
    }
    void chargeDatesAreCheckedFirst()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, startAfter);
        QFETCH(QString, endAfter);
        TFRM_PPL_MNG *f = openRider();
        // Each press adds a charge row, filled with the first charge code "01", today as start and
        // an end 30 days later.
        f->cxButton1->click();
        f->cxButton1->click();
        GridModel *m = f->CTV_WK_CHARGE->gridModel();
        QCOMPARE(m->value(0, "CTV_WK_CHARGEColumn5").toString(), QStringLiteral("2024-03-16"));
        QCOMPARE(m->value(0, "CTV_WK_CHARGEColumn2").toString(), QStringLiteral("01"));
        m->setValue(1, "CTV_WK_CHARGEColumn4", start);
        m->setValue(1, "CTV_WK_CHARGEColumn5", end);
        f->cxButton3->click();
        // Rows are numbered from 1 in messages, so record 1 is the second.
        QCOMPARE(messages().texts(), QStringList{"2번째에 날짜형식이 안맞는게 있습니다."});
        QCOMPARE(m->value(1, "CTV_WK_CHARGEColumn4").toString(), startAfter);
        QCOMPARE(m->value(1, "CTV_WK_CHARGEColumn5").toString(), endAfter);
        QCOMPARE(m->value(0, "CTV_WK_CHARGEColumn4").toString(), QStringLiteral("2024-02-15"));
        // The first row is fine and could have been inserted, but the dates of the rows are
        // checked before the first request, so neither an insert nor a change goes out.
        QVERIFY(s.vals("CS07_11_V01").isEmpty());
        QVERIFY(s.vals("CS07_10_V01").isEmpty());
    }

    // Two failures reported together; a saved row is never inserted twice;
    // a refused row stays as typed.
    void chargeSaveReportsAndNeverInsertsTwice()
    {
        // Row 0 is stored under number 11; the two rows added below have no number yet. That
        // number is what decides between a change, CS07_10_V01, and an insert, CS07_11_V01.
        s.reply("CS07_16_V01", page({}, {{"11", "", "02", "", "5000", "20240101", "20240131"}}));
        TFRM_PPL_MNG *f = openRider();
        GridModel *m = f->CTV_WK_CHARGE->gridModel();
        f->cxButton1->click();
        f->cxButton1->click();
        m->setValue(1, "CTV_WK_CHARGEColumn3", 7000);
        m->setValue(2, "CTV_WK_CHARGEColumn3", 9000);
        m->setValue(2, "CTV_WK_CHARGEColumn2", "02");
        // The outcomes in row order: the change of row 1 is refused, the insert of row 2 succeeds,
        // the insert of row 3 is refused.
        s.queue("CS07_10_V01", page({}, {}, "-1"));
        s.queue("CS07_11_V01", page({}));
        s.queue("CS07_11_V01", jsonText(channel_testing::replyPage("-2", "", {})));
        // After the insert the server has the old row and the new one.
        s.reply("CS07_16_V01", page({}, {{"11", "", "02", "", "5000", "20240101", "20240131"},
                                         {"12", "", "01", "", "7000", "20240215", "20240316"}}));
        f->cxButton3->click();
        QTRY_VERIFY(f->cxButton3->isEnabled());
        // The rows that failed are collected in one message, and a failure does not stop the rows
        // after it.
        QCOMPARE(messages().texts(), QStringList{"1번째 Err:bad\r\n3번째 Err:bad"});
        // The 1 before the number 11 marks a change; deleting sends the same request with 0 in
        // that place.
        QCOMPARE(s.vals("CS07_10_V01"), QStringList{"boss│02│5000│20240101│20240131│1│11│"});
        QCOMPARE(s.vals("CS07_11_V01"),
                 QStringList({"boss│W1│01│7000│20240215│20240316│", "boss│W1│02│9000│20240215│20240316│"}));
        // Two rows read back from the server and the refused one behind them. The inserted row now
        // has its number 12, so a later save changes it instead of inserting it again.
        QCOMPARE(m->recordCount(), 3);
        QCOMPARE(m->value(1, "CTV_WK_CHARGEColumn1").toString(), QStringLiteral("12"));
        // The refused new row, as typed.
        QCOMPARE(m->value(2, "CTV_WK_CHARGEColumn1").toString(), QString());
        QCOMPARE(m->value(2, "CTV_WK_CHARGEColumn2").toString(), QStringLiteral("02"));
        QCOMPARE(m->value(2, "CTV_WK_CHARGEColumn3").toLongLong(), 9000);
        messages().clear();
        s.setup->server.clearRequests();
        s.reply("CS07_10_V01", page({}));
        s.reply("CS07_11_V01", page({}));
        f->cxButton3->click();
        QTRY_VERIFY(f->cxButton3->isEnabled());
        // The second save inserts the refused row alone, while the two numbered rows go out as
        // changes.
        QCOMPARE(s.vals("CS07_11_V01"), QStringList{"boss│W1│02│9000│20240215│20240316│"});
        QCOMPARE(s.vals("CS07_10_V01").size(), 2);
    }

    // An insert the server took whose reading back failed: the next save
    // reads first and inserts only what is still new; nothing is sent while
    // the charges cannot be read.
    void insertedChargeUnreadIsNotInsertedAgain_data()
    {
        QTest::addColumn<bool>("noReply");
        QTest::newRow("reading refused") << false;
        QTest::newRow("reading unanswered") << true;
    }
    void insertedChargeUnreadIsNotInsertedAgain()
    {
        QFETCH(bool, noReply);
        const QStringList saved{"11", "", "02", "", "5000", "20240101", "20240131"};
        const QStringList inserted{"12", "", "01", "", "7000", "20240215", "20240316"};
        // Either the server refuses the reading with -1, or it breaks the connection in the middle
        // of a frame. In both cases the client cannot learn the number of the row it just
        // inserted.
        FakeReply unread;
        if (noReply) {
            unread.fault = FakeReply::Fault::CloseMidFrame;
            unread.frames = FakeServiceServer::pages({page({}, {saved, inserted})});
        } else {
            unread.frames = FakeServiceServer::pages({page({}, {}, "-1")});
        }
        s.reply("CS07_16_V01", page({}, {saved}));
        TFRM_PPL_MNG *f = openRider();
        GridModel *m = f->CTV_WK_CHARGE->gridModel();
        f->cxButton1->click();
        m->setValue(1, "CTV_WK_CHARGEColumn3", 7000);
        s.reply("CS07_10_V01", page({}));
        s.reply("CS07_11_V01", page({}));
        // Set after the opening, so the first reading succeeded and the one that follows the
        // insert fails.
        s.setup->server.setReply("CS07_16_V01", unread);
        s.setup->server.clearRequests();
        f->cxButton3->click();
        QTRY_VERIFY(f->cxButton3->isEnabled());
        QCOMPARE(s.vals("CS07_11_V01"), QStringList{"boss│W1│01│7000│20240215│20240316│"});
        // The reading comes last, after the change and the insert, as it has to fetch the new
        // row's number.
        QCOMPARE(s.codes().last(), QStringLiteral("CS07_16_V01"));
        // Still unreadable: the next save sends nothing.
        s.setup->server.clearRequests();
        f->cxButton3->click();
        QTRY_VERIFY(f->cxButton3->isEnabled());
        // The inserted row still has no number. Sending it again would store it twice, so the save
        // stops when the reading that has to come first fails.
        QCOMPARE(s.codes(), QStringList{"CS07_16_V01"});
        // Readable again, with a row typed meanwhile: read first, that row
        // alone inserted, the two known ones changed.
        f->cxButton1->click();
        m->setValue(2, "CTV_WK_CHARGEColumn3", 3000);
        s.reply("CS07_16_V01", page({}, {saved, inserted}));
        s.setup->server.clearRequests();
        f->cxButton3->click();
        QTRY_VERIFY(f->cxButton3->isEnabled());
        QCOMPARE(s.codes().first(), QStringLiteral("CS07_16_V01"));
        // The amount 3000 identifies the row typed meanwhile. The 7000 row was recognised in what
        // the server returned and goes out as a change of number 12.
        QCOMPARE(s.vals("CS07_11_V01"), QStringList{"boss│W1│01│3000│20240215│20240316│"});
        QCOMPARE(s.vals("CS07_10_V01"), QStringList({"boss│02│5000│20240101│20240131│1│11│",
                                                     "boss│01│7000│20240215│20240316│1│12│"}));
    }

    // The delete of an inserted row not read back reaches the server: the
    // first press reads the numbers, the next deletes by number.
    void insertedChargeUnreadIsDeletedOnTheServer()
    {
        const QStringList inserted{"12", "", "01", "", "7000", "20240215", "20240316"};
        TFRM_PPL_MNG *f = openRider();
        // The pay terms reply is still the empty one, so this added row is record 0 and the sole
        // charge.
        f->cxButton1->click();
        s.reply("CS07_11_V01", page({}));
        // The insert below succeeds but the reading after it is refused, which leaves a row on the
        // screen that is stored without the client knowing its number.
        s.reply("CS07_16_V01", page({}, {}, "-1"));
        f->cxButton3->click();
        QTRY_VERIFY(f->cxButton3->isEnabled());
        s.reply("CS07_16_V01", page({}, {inserted}));
        s.reply("CS07_10_V01", page({}));
        messages().clear();
        f->CTV_WK_CHARGE->setFocusedRecord(0);
        f->cxButton2->click();
        QTRY_VERIFY(f->cxButton2->isEnabled());
        // The first press neither deletes nor says anything. Dropping the row from the grid alone
        // would report a deletion while the server keeps the charge.
        QVERIFY(messages().texts().isEmpty());
        QCOMPARE(f->CTV_WK_CHARGE->gridModel()->value(0, "CTV_WK_CHARGEColumn1").toString(), QStringLiteral("12"));
        f->CTV_WK_CHARGE->setFocusedRecord(0);
        f->cxButton2->click();
        // The 0 before the number marks the deletion, and 12 is the number fetched by the first
        // press.
        QCOMPARE(s.vals("CS07_10_V01"), QStringList{"boss│01│7000│20240215│20240316│0│12│"});
        QCOMPARE(messages().texts(), QStringList{"삭제했습니다."});
        QCOMPARE(f->CTV_WK_CHARGE->recordCount(), 0);
        QVERIFY(s.vals("CS07_11_V01").size() == 1);
    }

    void chargeSaveAllGood()
    {
        TFRM_PPL_MNG *f = openRider();
        s.reply("CS07_10_V01", page({}));
        // Set after the first opening, so the charge appears with the second one, which loads the
        // record again into the same window.
        s.reply("CS07_16_V01", page({}, {{"11", "", "02", "", "5000", "20240101", "20240131"}}));
        TFRM_PPL_MNG *g = func_ShowPplMng("W", "W1", kMaster);
        QCOMPARE(g, f);
        f->cxButton3->click();
        QCOMPARE(messages().texts(), QStringList{"저장했습니다."});
        // Nothing was inserted: the rows are not read again.
        QCOMPARE(s.codes().count("CS07_16_V01"), 2);
    }

    void deleteCharge_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<QString>("message");
        QTest::newRow("unsaved row") << false << "1" << 1 << "삭제했습니다.";
        QTest::newRow("saved row") << true << "1" << 1 << "삭제했습니다.";
        QTest::newRow("saved row refused") << true << "-1" << 2 << "bad";
    }
    void deleteCharge()
    {
        QFETCH(bool, saved);
        QFETCH(QString, answer);
        QFETCH(int, rowsAfter);
        QFETCH(QString, message);
        s.reply("CS07_16_V01", page({}, {{"11", "", "02", "", "5000", "20240101", "20240131"}}));
        TFRM_PPL_MNG *f = openRider();
        // Adds an unsaved row behind the stored one, so record 0 has a number and record 1 has
        // none.
        f->cxButton1->click();
        f->CTV_WK_CHARGE->setFocusedRecord(saved ? 0 : 1);
        s.reply("CS07_10_V01", page({}, {}, answer));
        f->cxButton2->click();
        QCOMPARE(messages().texts(), QStringList{message});
        QCOMPARE(f->CTV_WK_CHARGE->recordCount(), rowsAfter);
        // The unsaved row is just dropped from the grid without a request. The stored one leaves
        // it only after the server agreed; refused, both rows stay.
        QCOMPARE(s.vals("CS07_10_V01"), saved ? QStringList{"boss│02│5000│20240101│20240131│0│11│"} : QStringList{});
    }
};

namespace {

QByteArray imageBytes(const char *format)
{
    // A small plain picture, encoded in memory. The bytes are real image data, which the upload
    // requires, and small enough to compare whole.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A multipart part's headers and body by its name; empty when missing.
QPair<QByteArray, QByteArray> part(const FakeHttpRequest &request, const QByteArray &name)
{
    // The boundary comes from the request's own header, with its quotes removed, and each part in
    // the body starts with it after two dashes.
    const QByteArray type = request.header("Content-Type");
    const QByteArray boundary = "--" + type.mid(type.indexOf("boundary=") + 9).replace("\"", "");
    qsizetype at = 0;
    while ((at = request.body.indexOf(boundary, at)) >= 0) {
        // Steps over the boundary and the line break behind it. At the closing boundary there is
        // no further one to be found, so the loop ends there.
        at += boundary.size() + 2;
        const qsizetype headEnd = request.body.indexOf("\r\n\r\n", at);
        const qsizetype next = request.body.indexOf(boundary, at);
        if (headEnd < 0 || next < 0)
            break;
        const QByteArray head = request.body.mid(at, headEnd - at);
        // The four bytes skipped are the blank line after the headers. The two taken off at the
        // end are the line break before the next boundary, which is not part of the file; without
        // this a byte-for-byte comparison would fail.
        if (head.contains("name=\"" + name + "\""))
            return {head, request.body.mid(headEnd + 4, next - headEnd - 4 - 2)};
    }
    return {};
}

// The first form post the image page received.
FakeHttpRequest firstPost(const FakeHttpServer &server)
{
    // Returns an empty request when nothing was posted, so a comparison in the test fails instead
    // of reading past the list.
    for (const FakeHttpRequest &r : server.requests())
        if (r.method == "POST")
            return r;
    return {};
}

// Notes, for every message shown, how many posts the image page had
// received by then; the message itself goes on to the recording presenter.
class PostCountingPresenter : public MsgPresenter
{
public:
    explicit PostCountingPresenter(const FakeHttpServer &Web) : m_web(Web) {}
    int show(const MsgRequest &request) override
    {
        int posts = 0;
        for (const FakeHttpRequest &r : m_web.requests())
            posts += r.method == "POST" ? 1 : 0;
        // Counted before the message is passed on, so the number is what the page had received
        // when the message appeared. The server is held by reference and must outlive this object.
        postsSeen.append(posts);
        return messages().show(request);
    }
    QList<int> postsSeen;

private:
    const FakeHttpServer &m_web;
};

} // namespace

// Covers the photo and the scanned papers: choosing a file, posting it to the image page,
// registering its name with the service server, showing it, and deleting it again. An upload is
// registered only after the page has answered with "Y" and the stored name.
class TestPplMngImages : public QObject
{
    Q_OBJECT
    Session s;

    TFRM_PPL_MNG *openRecord(const QString &kind = "W")
    {
        s.reply(kind == "W" ? "CS07_15_V01" : "CS06_54_V01", page({riderRow()}));
        return func_ShowPplMng(kind, "W1", kMaster);
    }
    // Path chosen for the photo or a rider's contract, with the image page
    // and the registrations taking it; the messages before are forgotten.
    void chooseAndUpload(TFRM_PPL_MNG *f, const QString &path, bool paper)
    {
        // One path is offered. A second dialog finds no answer left and counts as cancelled, which
        // ends the asking after a refused file.
        testing_support::fakeFileDialogs().openAnswers = {path};
        s.http().setResponse("/up", "Y│p.jpg");
        s.reply("CS07_08_V01", page({}));
        s.reply("CS07_09_V01", page({}));
        messages().clear();
        // Papers are uploaded through the handler with a tag, 0 being the contract, while the
        // photo has a button of its own.
        if (paper)
            f->CBT_WORKIMG_UPLOADClick(0);
        else
            f->CBT_PA_PEOPLE_PICTURE->click();
    }
    QString file(const QString &name, const QByteArray &bytes)
    {
        // Writes the file into the session's temporary folder, outside the IMG folder the upload
        // copies to, so the original and the copy can be told apart.
        const QString path = s.dir.path() + "/" + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

private slots:
    void init() { QVERIFY(s.start()); }
    void cleanup() { s.stop(); }

    // An image registration whose reply is lost after it went out may
    // stand: told as unknown in a box that stays, never as failed; a
    // contract's papers are read again.
    void lostRegistrationIsToldUnknown_data() { channel_testing::addLostAfterSendRows({"사진", "계약서"}); }
    void lostRegistrationIsToldUnknown()
    {
        QFETCH(QString, action);
        QFETCH(QString, fault);
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        const bool paper = action == QStringLiteral("계약서");
        TFRM_PPL_MNG *f = openRecord();
        const QString req = paper ? QStringLiteral("CS07_09_V01") : QStringLiteral("CS07_08_V01");
        testing_support::fakeFileDialogs().openAnswers = {file("me.JPG", imageBytes("JPEG"))};
        // The image page accepts the file. What gets lost is the reply to the registration that
        // follows, so the picture is stored but the outcome of registering it is unknown.
        s.http().setResponse("/up", "Y│p.jpg");
        s.setup->server.setReply(req, channel_testing::lostReply(fault));
        // The opening has already read the papers once, so the count is compared before and after.
        const qsizetype papers = s.vals("CS07_14_V02").size();
        messages().clear();
        if (paper)
            f->CBT_WORKIMG_UPLOADClick(0);
        else
            f->CBT_PA_PEOPLE_PICTURE->click();
        QCOMPARE(s.vals(req), QStringList{paper ? QStringLiteral("1│1│W1│4│p.jpg│││") : QStringLiteral("W1│p.jpg│")});
        QCOMPARE(messages().texts().value(0),
                 (paper ? QStringLiteral("계약서/동의서") : QStringLiteral("배송원"))
                     + QStringLiteral(" 이미지 등록 결과를 확인하지 못했습니다. 다시 읽은 이미지를 확인한 뒤 다시 시도하세요."));
        QCOMPARE(messages().shown.constFirst().kind, QStringLiteral("E"));
        // gLanText[43] must not appear in any of the messages shown, whether first or later.
        QVERIFY(!messages().texts().join(QLatin1Char('\n')).contains(gLanText[43]));
        // The contract's papers are read once more, which shows the user whether the registration
        // stands. For the photo this list is not read.
        QCOMPARE(s.vals("CS07_14_V02").size(), papers + (paper ? 1 : 0));
    }

    void photoUploadSendsTheForm()
    {
        TFRM_PPL_MNG *f = openRecord();
        const QByteArray jpeg = imageBytes("JPEG");
        // Two answers for two presses; the second file has another extension to show that the name
        // sent follows the chosen file.
        testing_support::fakeFileDialogs().openAnswers = {file("me.JPG", jpeg), file("me2.png", imageBytes("PNG"))};
        s.http().setResponse("/up", "Y│W1_photo.jpg");
        s.http().setResponse("/img/W1_photo.jpg", jpeg);
        s.reply("CS07_08_V01", page({}));
        f->CBT_PA_PEOPLE_PICTURE->click();
        QCOMPARE(messages().texts(), QStringList{"배송원 이미지가 정상적으로 등록되었습니다"});
        const QList<FakeHttpRequest> requests = s.http().requests();
        // One request although the picture is shown afterwards: it is not downloaded from the page
        // again.
        QCOMPARE(requests.size(), 1);
        const FakeHttpRequest &up = requests.first();
        QCOMPARE(up.method, QByteArray("POST"));
        QCOMPARE(up.target, QStringLiteral("/up"));
        QVERIFY(up.header("Content-Type").startsWith("multipart/form-data; boundary="));
        // The page is sent these values exactly as written, including the underscore in
        // "Keep_Alive", so they must not be tidied up.
        for (const auto &[name, value] : {std::pair{"Cache-Control", "no-cache"}, std::pair{"Connection", "Keep_Alive"},
                                          std::pair{"Content-Encoding", "utf-8"},
                                          std::pair{"Accept-Encoding", "gzip, deflate"}})
            QCOMPARE(up.header(name), QByteArray(value));
        const auto filePart = part(up, "FileImg");
        // The name is replaced by 12345 and the extension is kept as it was, capital letters
        // included.
        QVERIFY2(filePart.first.contains("filename=\"12345.JPG\""), filePart.first.constData());
        QCOMPARE(filePart.second, jpeg);
        // The form carries the kind of upload, the store code and the person's code beside the
        // file, as plain text parts.
        for (const auto &[name, value] : {std::pair{"UploadType", "worker"}, std::pair{"Code", "S000001"},
                                          std::pair{"wk_code", "W1"}}) {
            const auto p = part(up, name);
            QCOMPARE(p.second, QByteArray(value));
            QVERIFY(p.first.contains("text/plain; charset=utf-8"));
        }
        // The name registered is the one the page answered with, not the name of the chosen or of
        // the sent file.
        QCOMPARE(s.vals("CS07_08_V01"), QStringList{"W1│W1_photo.jpg│"});
        QVERIFY(QFile::exists(s.dir.path() + "/IMG/12345.JPG"));
        QVERIFY(!f->PeopleImage.isNull());
        // After a success a second press asks for a file again.
        QTRY_VERIFY(f->CBT_PA_PEOPLE_PICTURE->isEnabled());
        f->CBT_PA_PEOPLE_PICTURE->click();
        QCOMPARE(testing_support::fakeFileDialogs().openCount, 2);
        QCOMPARE(s.http().requests().size(), 2);
        QVERIFY(part(s.http().requests().last(), "FileImg").first.contains("filename=\"12345.png\""));
    }

    void refusedUploadAsksForAnotherFile()
    {
        TFRM_PPL_MNG *f = openRecord("E");
        // The file holds PNG data under the name .gif. It is sent nevertheless, so the content and
        // not the extension decides whether a file is a picture.
        testing_support::fakeFileDialogs().openAnswers = {file("a.gif", imageBytes("PNG"))};
        s.http().setResponse("/up", "N│too big");
        f->CBT_PA_PEOPLE_PICTURE->click();
        QCOMPARE(messages().texts(), QStringList{"이미지가 정상적으로 등록되지 않았습니다 이미지 사이즈를 확인하여 주세요"});
        // After the page's "N" the dialog opens a second time. It is cancelled there, and no
        // pending path may remain, or a later press could send the refused file.
        QCOMPARE(testing_support::fakeFileDialogs().openCount, 2);
        QCOMPARE(part(firstPost(s.http()), "UploadType").second, QByteArray("employee"));
        // The page did not store the photo, so nothing may be registered for the employee.
        QVERIFY(s.vals("CS06_53_V01").isEmpty());
        QVERIFY(f->FPeoplePendingPath.isEmpty());
    }

    // A file the image page would not take is refused by name before
    // anything is copied or sent, and stays where the user keeps it.
    void unfitFilesAreRefusedUntouched_data()
    {
        QTest::addColumn<bool>("paper");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("size"); // the file is grown to this, zeros after the bytes
        QTest::addColumn<QString>("message");
        const QString tooBig = QStringLiteral("파일이 너무 큽니다.");
        const QString notImage = QStringLiteral("이미지 파일이 아닙니다.");
        const QByteArray jpeg = imageBytes("JPEG");
        const qint64 big = 11 * 1024 * 1024;
        const QByteArray text = "<html>not a picture</html>";
        for (const bool paper : {false, true}) {
            const char *who = paper ? "paper" : "photo";
            QTest::addRow("%s, 11 MB", who) << paper << "big.jpg" << jpeg << big << tooBig;
            QTest::addRow("%s, text named .jpg", who) << paper << "note.jpg" << text << qint64(text.size()) << notImage;
            QTest::addRow("%s, zero bytes", who) << paper << "empty.jpg" << QByteArray() << qint64(0) << notImage;
        }
        // The first eight bytes of a JPEG look like one but cannot be decoded, so the check has to
        // read the picture and not just its beginning.
        QTest::newRow("photo, a picture's start only") << false << "cut.jpg" << jpeg.left(8) << qint64(8) << notImage;
    }
    void unfitFilesAreRefusedUntouched()
    {
        QFETCH(bool, paper);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, size);
        QFETCH(QString, message);
        TFRM_PPL_MNG *f = openRecord();
        const QString path = file(name, bytes);
        // Grows the file to the wanted size with zeros; for the smaller rows the size already fits
        // and nothing changes.
        QVERIFY(QFile::resize(path, size));
        // Removes copies made earlier, so the empty folder found at the end proves that this file
        // was not copied.
        QDir(s.dir.path() + "/IMG").removeRecursively();
        chooseAndUpload(f, path, paper);
        QCOMPARE(messages().texts(), QStringList{message});
        // Refused, the user is asked for another file (and cancels).
        QCOMPARE(testing_support::fakeFileDialogs().openCount, 2);
        QVERIFY(s.http().requests().isEmpty());
        QVERIFY(s.vals("CS07_08_V01").isEmpty() && s.vals("CS07_09_V01").isEmpty());
        // The refusal must not shrink, move or delete the user's own file.
        QCOMPARE(QFileInfo(path).size(), size);
        QVERIFY(QDir(s.dir.path() + "/IMG").entryList(QDir::Files).isEmpty());
        QVERIFY(f->PeopleImage.isNull());
        QVERIFY(f->FPeoplePendingPath.isEmpty());
    }

    // A JPEG saved by QImage goes out as it is, also when the user picks the
    // upload's own copy of the last file, which stays.
    void chosenJpegIsSentAndKept_data()
    {
        QTest::addColumn<bool>("paper");
        QTest::addColumn<bool>("ownCopy");
        QTest::addColumn<QString>("message");
        const QString photo = QStringLiteral("배송원 이미지가 정상적으로 등록되었습니다");
        const QString contract = QStringLiteral("배송원 근로 계약서 이미지가 정상적으로 등록되었습니다");
        QTest::newRow("photo") << false << false << photo;
        QTest::newRow("paper") << true << false << contract;
        QTest::newRow("photo, the upload's own copy") << false << true << photo;
        QTest::newRow("paper, the upload's own copy") << true << true << contract;
    }
    void chosenJpegIsSentAndKept()
    {
        QFETCH(bool, paper);
        QFETCH(bool, ownCopy);
        QFETCH(QString, message);
        TFRM_PPL_MNG *f = openRecord();
        const QString folder = ownCopy ? s.dir.path() + "/IMG" : s.dir.path();
        QVERIFY(QDir().mkpath(folder));
        // In the "own copy" rows the chosen file is the very file the upload copies to. Removing
        // the target before copying would destroy the source and leave nothing to send.
        const QString path = folder + (ownCopy ? "/12345.jpg" : "/scan.jpg");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(path, "JPEG"));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        // Closed before the upload, as an open handle could keep the file from being replaced.
        saved.close();
        chooseAndUpload(f, path, paper);
        QCOMPARE(messages().texts(), QStringList{message});
        const auto filePart = part(firstPost(s.http()), "FileImg");
        QVERIFY2(filePart.first.contains("filename=\"12345.jpg\""), filePart.first.constData());
        // The bytes are compared whole: a JPEG that is loaded and saved again would still look
        // right but would not be the same file.
        QCOMPARE(filePart.second, bytes);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), bytes);
        QFile copy(s.dir.path() + "/IMG/12345.jpg");
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), bytes);
    }

    // The upload asks for a packed answer itself, so it unpacks it too.
    void packedUploadAnswerIsRead_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("read");
        QTest::newRow("plain") << QByteArray() << QByteArray("Y│p.jpg") << true;
        QTest::newRow("gzip") << QByteArray("gzip")
                              << QByteArray::fromBase64("H4sIAAAAAAACA4t8NKWpQC+rIB0AWt1ksQkAAAA=") << true;
        QTest::newRow("deflate") << QByteArray("deflate") << QByteArray::fromBase64("eJyLfDSlqUAvqyAdABa/BDE=")
                                 << true;
        // Some servers send deflate data without the zlib header, others with it, under the same
        // name. Both forms have to be understood.
        QTest::newRow("raw deflate") << QByteArray("deflate") << QByteArray::fromBase64("i3w0palAL6sgHQA=") << true;
        QTest::newRow("said gzip, is not") << QByteArray("gzip") << QByteArray("Y│p.jpg") << false;
    }
    void packedUploadAnswerIsRead()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, body);
        QFETCH(bool, read);
        TFRM_PPL_MNG *f = openRecord();
        testing_support::fakeFileDialogs().openAnswers = {file("scan.jpeg", imageBytes("JPEG"))};
        // The answer is put together by hand so it can carry a Content-Encoding, with a length
        // that counts the packed bytes.
        QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\n";
        if (!encoding.isEmpty())
            answer += "Content-Encoding: " + encoding + "\r\n";
        answer += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        s.http().setRawAnswer(answer);
        s.reply("CS07_09_V01", page({}));
        messages().clear();
        f->CBT_WORKIMG_UPLOADClick(0);
        if (read) {
            QCOMPARE(s.vals("CS07_09_V01"), QStringList{"1│1│W1│4│p.jpg│││"});
            QCOMPARE(messages().texts(), QStringList{"배송원 근로 계약서 이미지가 정상적으로 등록되었습니다"});
        } else {
            // An answer that cannot be unpacked is no acceptance. Nothing is registered, even
            // though the raw bytes would read as a "Y".
            QVERIFY(s.vals("CS07_09_V01").isEmpty());
            QCOMPARE(messages().texts().size(), 2);
        }
    }

    void paperRegistrationCodes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("uploadType");
        QTest::addColumn<QString>("val");
        QTest::addColumn<QString>("message");
        // In the request the first field is 1 for registering, the second 1 for a rider and 2 for
        // an employee, and the fourth is the kind of paper: tag 0 gives 4, tag 1 gives 5 and tag 2
        // gives 6.
        QTest::newRow("rider contract") << "W" << 0 << "wk_contract" << "1│1│W1│4│p.jpg│││"
                                        << "배송원 근로 계약서 이미지가 정상적으로 등록되었습니다";
        QTest::newRow("employee contract") << "E" << 0 << "em_contract" << "1│2│W1│4│p.jpg│││"
                                           << "종업원 근로 계약서 이미지가 정상적으로 등록되었습니다";
        QTest::newRow("rider consent") << "W" << 1 << "wk_consent" << "1│1│W1│5│p.jpg│││"
                                       << "배송원 부모동의서 이미지가 정상적으로 등록되었습니다";
        QTest::newRow("employee consent") << "E" << 1 << "em_consent" << "1│2│W1│5│p.jpg│││"
                                          << "종업원 부모동의서 이미지가 정상적으로 등록되었습니다";
        QTest::newRow("rider ID card") << "W" << 2 << "wk_idcard" << "1│1│W1│6│p.jpg│││"
                                       << "배송원 배송원 신분증 이미지가 정상적으로 등록되었습니다";
    }
    void paperRegistrationCodes()
    {
        QFETCH(QString, kind);
        QFETCH(int, tag);
        QFETCH(QString, uploadType);
        QFETCH(QString, val);
        QFETCH(QString, message);
        TFRM_PPL_MNG *f = openRecord(kind);
        testing_support::fakeFileDialogs().openAnswer = file("scan.jpeg", imageBytes("JPEG"));
        s.http().setResponse("/up", "Y│p.jpg");
        s.reply("CS07_09_V01", page({}));
        // Opening the record has read the papers already. Without clearing, the last check could
        // not tell that reading from the one after the registration.
        s.setup->server.clearRequests();
        f->CBT_WORKIMG_UPLOADClick(tag);
        QCOMPARE(part(firstPost(s.http()), "UploadType").second, uploadType.toUtf8());
        QCOMPARE(s.vals("CS07_09_V01"), QStringList{val});
        QCOMPARE(messages().texts(), QStringList{message});
        // The registration shows the list again.
        QCOMPARE(s.codes().last(), QStringLiteral("CS07_14_V02"));
    }

    // A photo the image page does not have leaves the photo empty, silently.
    void missingPhotoStaysEmpty()
    {
        QStringList row = riderRow();
        // Column 18 is the photo's file name. The page has no response set for it, so the download
        // fails.
        row[18] = "gone.jpg";
        s.reply("CS07_15_V01", page({row}));
        TFRM_PPL_MNG *f = func_ShowPplMng("W", "W1", kMaster);
        QVERIFY(f->PeopleImage.isNull());
        QVERIFY(messages().texts().isEmpty());
        QCOMPARE(s.http().targets(), QStringList{"/img/gone.jpg"});
    }

    void framesAreReusedAndHidden()
    {
        const QByteArray png = imageBytes("PNG");
        s.http().setResponse("/img/c1.png", png);
        s.http().setResponse("/img/c2.png", png);
        s.http().setResponse("/img/p1.png", png);
        // The last column is the kind of paper, 4 for contracts and 5 for the parents' consent.
        // The fourth row has no file name and gets no frame, which leaves two contracts and one
        // consent.
        s.reply("CS07_14_V02", page({{"1", "c1.png", "c1s.png", "", "4"}, {"2", "c2.png", "c2s.png", "", "4"},
                                      {"3", "p1.png", "p1s.png", "", "5"}, {"4", "", "", "", "4"}}));
        TFRM_PPL_MNG *f = openRecord();
        QCOMPARE(f->GSL_PIC_CONTRACT.size(), 2);
        QCOMPARE(f->GSL_PIC_PARENT.size(), 1);
        QVERIFY(f->GSL_PIC_WORKER_ID_CARD.isEmpty());
        TFRM_IMG *first = f->GSL_PIC_CONTRACT.at(0);
        TFRM_IMG *second = f->GSL_PIC_CONTRACT.at(1);
        // A frame on a tab that is not open is not visible, so the tab has to be in front before
        // visibility can be tested.
        f->cxPageControl1->setCurrentWidget(f->tabPaper);
        QVERIFY(first->isVisible() && second->isVisible());
        QCOMPARE(second->NO, QStringLiteral("2"));
        // A frame's Tag is its position in its own list, counted from 0, while NO is the number
        // the server gave the paper.
        QCOMPARE(second->Tag, 1);
        QVERIFY(!second->Picture.isNull());
        // Now one contract is left. The frame that showed c1.png is reused for it and the other
        // two are hidden but kept, so the lists do not shrink and a list's size does not tell how
        // many papers there are.
        s.reply("CS07_14_V02", page({{"2", "c2.png", "c2s.png", "", "4"}}));
        f->proc_Load_Contract();
        QCOMPARE(f->GSL_PIC_CONTRACT.size(), 2);
        QCOMPARE(f->GSL_PIC_CONTRACT.at(0), first);
        QCOMPARE(first->FILENM, QStringLiteral("c2.png"));
        QVERIFY(first->isVisible());
        QVERIFY(!second->isVisible());
        QVERIFY(!f->GSL_PIC_PARENT.at(0)->isVisible());
    }

    void imageFormatByFirstBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("picture");
        QTest::newRow("bitmap") << imageBytes("BMP") << true;
        // Given as bytes because Qt can read GIF but has no writer for it, so imageBytes() cannot
        // make one.
        QTest::newRow("GIF") << QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=") << true;
        QTest::newRow("PNG") << imageBytes("PNG") << true;
        QTest::newRow("JPEG") << imageBytes("JPEG") << true;
        // The format is recognised at the very first byte; a valid picture one byte further on is
        // not searched for.
        QTest::newRow("PNG bytes after a stray one") << QByteArray("x") + imageBytes("PNG") << false;
        QTest::newRow("text") << QByteArray("<html>not found</html>") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void imageFormatByFirstBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, picture);
        // First the function alone, then the same bytes as a paper from the image page. The frame
        // appears either way, so a paper with broken data can still be seen and deleted.
        QCOMPARE(!func_ImageFromBytes(bytes).isNull(), picture);
        // A paper whose bytes are no picture still gets its frame.
        s.http().setResponse("/img/x.bin", bytes);
        s.reply("CS07_14_V02", page({{"1", "x.bin", "", "", "6"}}));
        TFRM_PPL_MNG *f = openRecord();
        QCOMPARE(f->GSL_PIC_WORKER_ID_CARD.size(), 1);
        QCOMPARE(!f->GSL_PIC_WORKER_ID_CARD.at(0)->Picture.isNull(), picture);
        QCOMPARE(f->GSL_PIC_WORKER_ID_CARD.at(0)->FILENM, QStringLiteral("x.bin"));
    }

    void deleteIsThePostThenTheRemoval_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("removed") << "1" << QStringList{"배송원 근로 계약서 이미지가 정상적으로 삭제되었습니다"};
        QTest::newRow("refused") << "-1"
                                 << QStringList{"계약서/동의서 이미지 작업중 장애가 발생하였습니다!\nbad",
                                                "근로 계약서 이미지가 정상적으로 삭제되지 않았습니다. 잠시 후에 다시 "
                                                "시도하여 주세요"};
    }
    void deleteIsThePostThenTheRemoval()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, told);
        // The second paper's name has a blank in it: the form post must encode it as "+", while
        // the service request carries it unchanged.
        s.reply("CS07_14_V02", page({{"1", "c1.png", "", "", "4"}, {"2", "c 2.png", "", "", "4"}}));
        TFRM_PPL_MNG *f = openRecord();
        s.http().setResponse("/del", "OK");
        s.reply("CS07_09_V01", page({}, {}, answer));
        messages().clear();
        // Every message, the removal's refusal included, comes after the post.
        PostCountingPresenter presenter(s.http());
        setMsgPresenter(&presenter);
        // Puts the recording presenter back even when a comparison fails and leaves the function
        // early. The global would otherwise keep pointing at a local object that is gone.
        const auto restore = qScopeGuard([] { setMsgPresenter(&messages()); });
        f->GSL_PIC_CONTRACT.at(1)->CBT_DEL->click();
        FakeHttpRequest del;
        for (const FakeHttpRequest &r : s.http().requests())
            if (r.method == "POST")
                del = r;
        QCOMPARE(del.method, QByteArray("POST"));
        QCOMPARE(del.target, QStringLiteral("/del"));
        QVERIFY(del.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
        QCOMPARE(del.body, QByteArray("FileImg=c+2.png"));
        // The leading 0 asks for removal, where registering sends 1. The paper is named by its
        // file and by its number, 2.
        QCOMPARE(s.vals("CS07_09_V01"), QStringList{"0│1│W1│4│c 2.png││2│"});
        QCOMPARE(messages().texts(), told);
        // Every message must have seen exactly one post: zero would mean it was shown before the
        // page was asked, two that the page was asked twice.
        QCOMPARE(presenter.postsSeen, QList<int>(told.size(), 1));
    }

    // A post the image page did not take removes nothing: what went wrong,
    // two blanks and the page's answer are told, then the failure.
    void failedDeletePostRemovesNothing_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("tail");
        QTest::newRow("page error") << true << "  boom";
        // Nothing answers at that address, so there is no page text and the message ends with the
        // two blanks alone.
        QTest::newRow("no page") << false << "  ";
    }
    void failedDeletePostRemovesNothing()
    {
        QFETCH(bool, reachable);
        QFETCH(QString, tail);
        s.reply("CS07_14_V02", page({{"1", "c1.png", "", "", "4"}}));
        TFRM_PPL_MNG *f = openRecord();
        if (reachable)
            s.http().setResponse("/del", "boom", 500);
        else
            gsUrlImageFileDel = QStringLiteral("http://127.0.0.1:1/del");
        // The service server would accept the removal, so an empty request list shows that it was
        // not asked. Removing the entry while the picture is still on the page would leave a file
        // nobody can reach.
        s.reply("CS07_09_V01", page({}));
        messages().clear();
        f->GSL_PIC_CONTRACT.at(0)->CBT_DEL->click();
        QVERIFY(s.vals("CS07_09_V01").isEmpty());
        const QStringList texts = messages().texts();
        QCOMPARE(texts.size(), 2);
        // The text must be longer than its tail, meaning that a description of the failure stands
        // in front of the blanks.
        QVERIFY2(texts.at(0).endsWith(tail) && texts.at(0).size() > tail.size(), qPrintable(texts.at(0)));
        QCOMPARE(texts.at(1),
                 QStringLiteral("근로 계약서 이미지가 정상적으로 삭제되지 않았습니다. 잠시 후에 다시 시도하여 주세요"));
    }

    void viewerCaptionsAndClose()
    {
        const QByteArray png = imageBytes("PNG");
        s.http().setResponse("/img/p1.png", png);
        s.reply("CS07_14_V02", page({{"3", "p1.png", "", "", "5"}}));
        TFRM_PPL_MNG *f = openRecord();
        f->cxPageControl1->setCurrentWidget(f->tabPaper);
        QTest::mouseDClick(f->GSL_PIC_PARENT.at(0)->Image1, Qt::LeftButton);
        QVERIFY(FRM_CONTRACT && FRM_CONTRACT->isVisible());
        QCOMPARE(FRM_CONTRACT->windowTitle(), QStringLiteral("계약서"));
        FRM_CONTRACT->close();
        // Closing the viewer hides it and keeps the window, which the photo below uses again with
        // another caption.
        QVERIFY(FRM_CONTRACT && !FRM_CONTRACT->isVisible());
        f->cxPageControl1->setCurrentWidget(f->tabBasic);
        // Called directly, as the photo has no frame with a double click like the papers have.
        f->CIME_PA_PEOPLEClick();
        QCOMPARE(FRM_CONTRACT->windowTitle(), QStringLiteral("이미지보기"));
        // Closing the editor for good takes the viewer and the history popups along.
        func_OpenPplHistory(FRM_PPL_POINT, "W1");
        f->close();
        // An ordinary close hides the editor and keeps the object for the next opening. Only
        // proc_FreePplMng() destroys it, and the viewer and the history window with it, leaving
        // the globals null.
        QVERIFY(!f->isVisible() && FRM_PPL_MNG == f);
        proc_FreePplMng();
        QVERIFY(!FRM_PPL_MNG && !FRM_CONTRACT && !FRM_PPL_POINT);
    }
};

// Covers how the window is opened and laid out: from the rider tab of the staff screen, and for
// each of the two kinds of staff.
class TestPplMngOpening : public QObject
{
    Q_OBJECT
    Session s;

private slots:
    void init() { QVERIFY(s.start()); }
    void cleanup() { s.stop(); }

    void riderTabOpensTheEditor()
    {
        // A list row of 18 fields, with kind, store, code and name filled in. The list reply uses
        // the field text form, unlike the object rows page() builds for the editor's loads.
        QStringList f(18);
        f[0] = "W";
        f[1] = kMaster;
        f[4] = "W1";
        f[6] = "김기사";
        s.reply("CS07_01_V02", jsonText(channel_testing::replyPage("1", QString(), channel_testing::fieldTextRows({f}))));
        FRM_PEOPLE_NEW = new TFRM_PEOPLE_NEW;
        FRM_PEOPLE_NEW->resize(1400, 700);
        FRM_PEOPLE_NEW->show();
        // Mouse events are aimed at positions in the grid, so the window must really be on screen
        // and laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(FRM_PEOPLE_NEW));
        FRM_PEOPLE_NEW->cbPeopleAdminDvryBR->setValue("B01");
        FRM_PEOPLE_NEW->CBT_SEARCH0->click();
        QVERIFY(FRM_PEOPLE_NEW->cxButton5->isVisible());
        QVERIFY(FRM_PEOPLE_NEW->cxButton6->isVisible());
        // This button opens an empty rider record: the code stays blank and the store is the one
        // of the listed rider.
        FRM_PEOPLE_NEW->cxButton5->click();
        QVERIFY(FRM_PPL_MNG && FRM_PPL_MNG->isVisible());
        QCOMPARE(FRM_PPL_MNG->windowTitle(), QStringLiteral("배송원 관리"));
        QCOMPARE(FRM_PPL_MNG->CICB_PA_ST->value(), kMaster);
        QVERIFY(FRM_PPL_MNG->CTE_CODE->text().isEmpty());
        s.reply("CS07_15_V01", page({riderRow()}));
        GridView *grid = FRM_PEOPLE_NEW->CTV_PEOPLE_VIEW;
        QCOMPARE(grid->recordCount(), 1);
        const QModelIndex cell = grid->model()->index(0, grid->columnIndex("CTV_PEOPLE_VIEWColumn7"));
        // The click focuses the row and the double click opens it. The editor is still showing the
        // new record from above and must now load W1 into the same window.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QCOMPARE(s.vals("CS07_15_V01"), QStringList{"W1│"});
        QCOMPARE(FRM_PPL_MNG->CTE_PA_NAME->text(), QStringLiteral("김기사"));
        QVERIFY(FRM_PPL_MNG->cxPageControl1->isTabVisible(2));
    }

    // The resident number, its "-" included, belongs to riders only; the
    // editor is reused, so a rider's layout must not linger for an employee.
    void residentNumberRowFollowsTheKind_data()
    {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<bool>("shown");
        // The kinds are opened one after the other and the window is judged after the last, so
        // both directions of a change are covered as well as a first opening.
        QTest::newRow("rider") << QStringList{"W"} << true;
        QTest::newRow("employee") << QStringList{"E"} << false;
        QTest::newRow("employee after a rider") << QStringList{"W", "E"} << false;
        QTest::newRow("rider after an employee") << QStringList{"E", "W"} << true;
    }
    void residentNumberRowFollowsTheKind()
    {
        QFETCH(QStringList, kinds);
        QFETCH(bool, shown);
        TFRM_PPL_MNG *f = nullptr;
        for (const QString &kind : kinds)
            f = func_ShowPplMng(kind, QString(), kMaster);
        for (QWidget *w : std::initializer_list<QWidget *>{f->CLB_JUMIN, f->CTE_JUMINNUM, f->lbJuminDash,
                                                           f->CTE_JUMINNUM2})
            QCOMPARE(w->isVisible(), shown);
        QCOMPARE(f->lbJuminDash->text(), QStringLiteral("-"));
        // The position matters only while the row is shown; hidden widgets need not have been laid
        // out.
        QVERIFY(sameLine(f->CTE_JUMINNUM, f->lbJuminDash) || !shown);
        // The photo note keeps the blanks after its colons.
        QCOMPARE(f->lbPhotoNote->text().split(QLatin1Char('\n')),
                 QStringList({"지원 포맷 : ", "JPG, PNG, GIF", "이미지 파일 크기 : ", "500K 이하"}));
    }

    // ">>" and "<<" stand beside the save buttons of the first three tabs and
    // can never be pressed.
    void arrowsBesideTheSaveButtons_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("기본정보") << 0;
        QTest::newRow("추가정보") << 1;
        QTest::newRow("배달설정") << 2;
    }
    void arrowsBesideTheSaveButtons()
    {
        QFETCH(int, tab);
        s.reply("CS07_15_V01", page({riderRow()}));
        TFRM_PPL_MNG *f = func_ShowPplMng("W", "W1", kMaster);
        // The three lists run in parallel, so "tab" picks a page together with the save button
        // that belongs to it.
        QWidget *page = QList<QWidget *>{f->tabBasic, f->tabDetail, f->tabDvry}.at(tab);
        QPushButton *save = QList<QPushButton *>{f->CBT_PEOPLE_SAVE, f->cxButton9, f->cxButton12}.at(tab);
        f->cxPageControl1->setCurrentWidget(page);
        // The save button has to be visible and usable first, so that arrows found disabled are
        // not just part of a page that is off as a whole.
        QVERIFY(save->isVisible() && save->isEnabled());
        QStringList arrows;
        QStringList names;
        for (QPushButton *b : page->findChildren<QPushButton *>()) {
            if (b->text() != QLatin1String(">>") && b->text() != QLatin1String("<<"))
                continue;
            QVERIFY(b->isVisible());
            QVERIFY(!b->isEnabled());
            QVERIFY(sameLine(save, b));
            arrows << b->text();
            names << b->accessibleName();
        }
        // Exactly one of each, in this order, on the page; the other buttons were skipped above.
        QCOMPARE(arrows, QStringList({">>", "<<"}));
        QVERIFY(!names.contains(QString()));
        // The signs alone say little to a screen reader, so each arrow needs a name, and the set
        // has two entries only if the names differ.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 2);
    }

    void employeeLayout()
    {
        TFRM_PPL_MNG *f = func_ShowPplMng("E", QString(), kMaster);
        QCOMPARE(f->windowTitle(), QStringLiteral("종업원 관리"));
        // Index 2 is the delivery tab, which exists for riders only.
        QVERIFY(!f->cxPageControl1->isTabVisible(2));
        QVERIFY(!f->CTE_JUMINNUM->isVisible());
        QVERIFY(!f->CGB_INFO11->isVisible());
        QCOMPARE(f->cxGroupBox14->title(), QStringLiteral("*종업원 상태"));
        // The move type box has its own list for employees, beginning with "주방"; the rider's list
        // must not be left in it.
        QCOMPARE(f->CICB_MOVE_TYPE->items().first().second, QStringLiteral("주방"));
    }
};

QORVORT_TEST(TestPplMngRecord)
QORVORT_TEST(TestPplMngDetail)
QORVORT_TEST(TestPplMngImages)
QORVORT_TEST(TestPplMngOpening)
#include "tst_ppl_mng.moc"
