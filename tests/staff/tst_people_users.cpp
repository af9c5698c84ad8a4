// The program users on the staff screen and the user editor, against the
// fake service server.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "foundation/uLanSet.h"
#include "foundation/LogWriter.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "main/MainLoads.h"
#include "staff/PEOPLE_NEWU.h"
#include "staff/PEOPLE_USERU.h"
#include "staff/PPL_USERU.h"
#include "StaffFixture.h"
#include "support/ChannelTestKit.h"
#include "support/FakeFileDialogs.h"
#include "support/FakeServiceServer.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/XlsxRead.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using staff_testing::columnPage;
using testing_support::messages;

namespace {

// Drives the user list of the staff screen and the editor it opens through their real widgets,
// with a fake server supplying the replies. A test signs in through the global gUserInfo, sets the
// replies it needs, builds FRM_PEOPLE_NEW and then clicks or types; it checks the VAL fields sent,
// the messages shown and what grid or editor holds. The editor is opened from the sheet, so tests
// reach it through the global FRM_PPL_USER. Replies have to be set before the click that asks for
// them. The save rules are also tested as a plain function.
const QString kListReq = QStringLiteral("CS07_24_V01");
const QString kLoadReq = QStringLiteral("CS07_25_V01");
const QString kCheckReq = QStringLiteral("CS07_26_V01");
const QString kSaveReq = QStringLiteral("CS07_27_V01");

// A user row C_0..C_11: ID, status, number, password, name, type, phone,
// -, head office, branch, store, memo.
QStringList user(const QString &id, const QString &status, const QString &no, const QString &name,
                 const QString &phone)
{
    // Password and memo are derived from the ID, so a test can tell whose data it sees: "kim01"
    // gets "pwkim01" and "메모 kim01". The kind is fixed at 5002 and the branch at B01.
    return {id, status, no, "pw" + id, name, "5002", phone, "", "H01", "B01", "", "메모 " + id};
}

QString sep(const QStringList &fields)
{
    // The separator follows the last field too, as in the requests: {"B01", "5000"} becomes B01,
    // separator, 5000, separator. Splitting such a text therefore yields one empty piece more than
    // it has fields.
    QString val;
    for (const QString &f : fields)
        val += f + gsSep;
    return val;
}

QStringList shownNames(const GridView *grid)
{
    // Goes through the shown rows and maps each to its record, so the result reflects the filter
    // and the order on screen. Reading the model by record number would also return rows the
    // filter hides.
    QStringList names;
    for (int row = 0; row < grid->rowCountShown(); ++row)
        names << grid->gridModel()->value(grid->rowRecord(row), "UUM_UserName").toString();
    return names;
}

// The logged-in user "abc" of branch B01 (kind 5) and the user kinds of
// the common codes.
void signIn(bool master)
{
    // Callers run this before they build TFRM_PEOPLE_NEW. No login takes place, the global is
    // simply filled in; cleanup() takes back just the master flag, since the other values are set
    // anew by the next sign-in.
    gUserInfo.ID = QStringLiteral("abc");
    gUserInfo.USER_CODE = QStringLiteral("B01");
    gUserInfo.USER_TYPE_CD = QStringLiteral("5000");
    gUserInfo.HD = QStringLiteral("H01");
    gUserInfo.BR = QStringLiteral("B01");
    gUserInfo.ST = QString();
    gUserInfo.HDBR_MASTER_YN = master;
    // The entries are appended to whatever the list already holds, so a test that signs in twice,
    // as exportForMastersOnly does through open(), appends the three kinds a second time.
    for (const auto &[code, name] : {std::pair{"1001", "상담원"}, std::pair{"5001", "지사관리자"},
                                     std::pair{"5002", "지사직원"}}) {
        TCOM_CODE_LIST ut;
        ut.SY_CODE = QStringLiteral("UT");
        ut.DT_CODE = QString::fromLatin1(code);
        ut.DT_NAME = QString::fromUtf8(name);
        gComCodeList.append(ut);
    }
    // 1001 is listed here although the editor must not offer it: newUserIsCheckedThenSaved expects
    // 5001 and 5002 alone, which would prove nothing if the common codes held just those two.
    gCodeCombos().CCB_UT->setItems({{"1001", "상담원"}, {"5001", "지사관리자"}, {"5002", "지사직원"}});
}

} // namespace

// Each test runs in a fresh session; the screen and the session go afterwards and the user is no
// branch master again.
class SessionCase : public QObject
{
    Q_OBJECT
protected:
    // Owned by the test between init() and cleanup(); null outside that span, so nothing may touch
    // the server before init() has succeeded.
    channel_testing::ServiceSetup *m_setup = nullptr;

private slots:
    void init()
    {
        m_setup = staff_testing::startSession();
        QVERIFY(m_setup);
    }
    void cleanup()
    {
        // The screen goes before the server it talks to. This also runs after tests that open no
        // screen, such as saveChecks, so the global pointer has to be null again once a screen was
        // deleted, or the next cleanup would delete it twice.
        delete FRM_PEOPLE_NEW;
        delete m_setup;
        m_setup = nullptr;
        gUserInfo.HDBR_MASTER_YN = false;
    }
};

// The list side: what a search asks for, how the filters narrow the rows, the export, and who may
// open the editor on which row. open() gives the tests the same three users, and the row numbers
// used below refer to their order.
class TestUserSheet : public SessionCase
{
    Q_OBJECT

    TPeopleUserSheet *open(bool master)
    {
        // The signed-in "abc" is the first of the three rows, so row 0 is the own account and row
        // 1 somebody else's. Signing in comes first because the form is built for the user who is
        // in gUserInfo at that time.
        signIn(master);
        m_setup->server.setReply(kListReq, FakeServiceServer::pages({columnPage(
                                               {user("abc", "1", "1", "나사용", "01012345678"),
                                                user("kim01", "2", "2", "김정지", "01012349999"),
                                                user("lee01", "1", "3", "이정상", "01088881234")})}));
        // The detail reply is kim01's whichever row is opened. Tests that open another row may
        // therefore check what the editor took from the list, but not the name or ID it shows.
        m_setup->server.setReply(kLoadReq, FakeServiceServer::pages({columnPage(
                                               {user("kim01", "2", "2", "김정지", "01012349999")})}));
        FRM_PEOPLE_NEW = new TFRM_PEOPLE_NEW;
        return FRM_PEOPLE_NEW->UserSheet;
    }

private slots:
    void listFilterAndStatusReload()
    {
        TPeopleUserSheet *sheet = open(true);
        // Building the screen asks the server for nothing; the first list request comes with the
        // search button.
        QVERIFY(m_setup->server.requests().isEmpty());
        sheet->btnUserSearch->click();
        QCOMPARE(m_setup->server.requestFields(kListReq, "VAL"), QStringList{sep({"B01", "5000"})});
        const GridView *grid = sheet->cxGridUserManager;
        QCOMPARE(shownNames(grid), QStringList({"나사용", "김정지", "이정상"}));
        const GridModel *m = grid->gridModel();
        QCOMPARE(m->value(0, "UUM_UserTel").toString(), QStringLiteral("010-1234-5678"));
        // displayText() gives what the cell paints, value() what it stores. The kind and the
        // status are kept as codes and painted as names, here 5002 as "지사직원" and 2 as "정지".
        QCOMPARE(m->displayText(0, grid->columnIndex("UUM_UserType")), QStringLiteral("지사직원"));
        QCOMPARE(m->displayText(1, grid->columnIndex("UUM_UserDataStatus")), QStringLiteral("정지"));
        // The third user's number from the server is 3 while this column holds 2, so UUM_No
        // matches the record's position counted from zero and must not be sent as the user's
        // number.
        QCOMPARE(m->value(2, "UUM_No").toInt(), 2);
        QCOMPARE(m->value(1, "UUM_UserID").toString(), QStringLiteral("kim01"));

        // The phone matches the dashed text: digits across a dash do not.
        sheet->edtUserTel->setText("1234");
        QTest::keyClick(sheet->edtUserTel, Qt::Key_Return);
        // "1234" is found in the middle group of the first two numbers and in the last group of
        // 010-8888-1234, so the three rows stay.
        QCOMPARE(shownNames(grid), QStringList({"나사용", "김정지", "이정상"}));
        sheet->edtUserTel->setText("12345678");
        QTest::keyClick(sheet->edtUserTel, Qt::Key_Return);
        QCOMPARE(shownNames(grid), QStringList());
        // The blanks around the text are dropped before matching, while the dash is kept:
        // 1234-5678 is part of 010-1234-5678 and of no other number here.
        sheet->edtUserTel->setText(" 1234-5678 ");
        QTest::keyClick(sheet->edtUserTel, Qt::Key_Return);
        QCOMPARE(shownNames(grid), QStringList({"나사용"}));
        sheet->edtUserTel->clear();
        sheet->edtUserName->setText("정");
        // The keypad's Enter applies the filter as Return did above. The phone field was emptied
        // first, because the filters work together.
        QTest::keyClick(sheet->edtUserName, Qt::Key_Enter);
        QCOMPARE(shownNames(grid), QStringList({"김정지", "이정상"}));

        // A status change asks the server again, then filters the new rows.
        const int loads = m_setup->server.requestFields(kListReq, "VAL").size();
        sheet->cbUserStatus->setValue("2");
        QCOMPARE(m_setup->server.requestFields(kListReq, "VAL").size(), loads + 1);
        // The name filter "정" is still set. It would let 이정상 through as well, but that user has
        // status 1, so one row satisfies both conditions.
        QCOMPARE(shownNames(grid), QStringList({"김정지"}));
        QVERIFY(sheet->btnUserSearch->isEnabled());
    }

    void exportForMastersOnly()
    {
        TPeopleUserSheet *sheet = open(false);
        // Without the master flag both the export and the adding of users are off as soon as the
        // sheet exists, before any list is loaded.
        QVERIFY(!sheet->cxButton8->isEnabled());
        QVERIFY(!sheet->btnUserAdd->isEnabled());
        // The screen is built again rather than the flag switched under it, so the second half
        // tests a sheet that was made for a master.
        delete FRM_PEOPLE_NEW;
        sheet = open(true);
        QVERIFY(sheet->cxButton8->isEnabled());
        sheet->btnUserSearch->click();
        const QString path = testing_support::programDir() + "users.xlsx";
        // The fake dialog returns this path instead of opening a window. It has to be set before
        // the click, since the export asks for the path during the click; the name the export
        // proposed is recorded in "suggested".
        testing_support::fakeFileDialogs().saveAnswer = path;
        sheet->cxButton8->click();
        QCOMPARE(testing_support::fakeFileDialogs().suggested, QStringList{"사용자관리.xlsx"});
        const auto book = testing_support::readXlsx(path);
        QVERIFY(book.ok);
        // One heading row and the three users. Cells count from 1, so cell(2, 2) is the phone of
        // the first user, exported with its dashes as the grid shows it.
        QCOMPARE(book.rowCount, 4);
        QCOMPARE(book.cell(1, 1).text, QStringLiteral("사용자명"));
        QCOMPARE(book.cell(2, 2).text, QStringLiteral("010-1234-5678"));
    }

    void openingRights_data()
    {
        QTest::addColumn<bool>("master");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("statusEnabled");
        // Mode "2" changes the focused user and "1" adds one. A master may open everything but
        // cannot change the own status; another user may open just the own row. In the two refused
        // rows statusEnabled is not looked at, because the test returns before that check.
        QTest::newRow("master, own row") << true << "2" << 0 << true << false;
        QTest::newRow("master, other row") << true << "2" << 1 << true << true;
        QTest::newRow("master, new user") << true << "1" << 0 << true << true;
        QTest::newRow("other, own row") << false << "2" << 0 << true << true;
        QTest::newRow("other, other row") << false << "2" << 1 << false << true;
        QTest::newRow("other, new user") << false << "1" << 0 << false << true;
    }
    void openingRights()
    {
        QFETCH(bool, master);
        QFETCH(QString, mode);
        QFETCH(int, row);
        QFETCH(bool, opens);
        QFETCH(bool, statusEnabled);
        TPeopleUserSheet *sheet = open(master);
        sheet->btnUserSearch->click();
        sheet->cxGridUserManager->setFocusedRow(row);
        sheet->proc_Open_User(mode);
        // The global may be null when the editor was refused, hence the test of the pointer before
        // its visibility.
        QCOMPARE(FRM_PPL_USER && FRM_PPL_USER->isVisible(), opens);
        if (!opens) {
            QCOMPARE(messages().texts(),
                     QStringList{"마스터 사용자가 아닙니다.\r\n로그인 사용자의 정보만 수정 할 수 있습니다."});
            // The refusal comes before the detail is requested, so another user's data does not
            // even reach the client.
            QVERIFY(m_setup->server.requestFields(kLoadReq, "VAL").isEmpty());
            return;
        }
        QCOMPARE(FRM_PPL_USER->cbUsrUsrStatus->isEnabled(), statusEnabled);
        // For row 0 the detail reply carries kim01's number 2, yet 1 is expected: the number is
        // taken from the list row and not from the reply. A new user has neither a number nor a
        // branch here.
        QCOMPARE(FRM_PPL_USER->FSUSR_USRSEQ, mode == "1" ? QString() : QString::number(row + 1));
        QCOMPARE(FRM_PPL_USER->FSUSR_USER_BR_CODE, mode == "1" ? QString() : QStringLiteral("B01"));
        // A second opening while it shows is refused.
        messages().clear();
        sheet->btnUserMod->click();
        QCOMPARE(messages().texts(), QStringList{"사용자 창이 실행되어 있습니다."});
    }

    void noFocusedRowOpensNothing()
    {
        TPeopleUserSheet *sheet = open(true);
        // No search has run, so the grid is empty and has no focused row. The press must pass
        // silently: no message, no window and no request.
        sheet->btnUserMod->click();
        QVERIFY(!FRM_PPL_USER || !FRM_PPL_USER->isVisible());
        QVERIFY(messages().texts().isEmpty());
        QVERIFY(m_setup->server.requestFields(kLoadReq, "VAL").isEmpty());
    }
};

// The editor side: the save rules, the ID check, saving, and loading a stored user. openNew()
// signs in by itself, whereas a test using openStored() has to call signIn() first.
class TestUserEditor : public SessionCase
{
    Q_OBJECT

    void answer(const QString &req, const QString &code, const QString &msg, const QList<QStringList> &rows = {})
    {
        // replyPage() takes no message, so OUT_MSG is written into the finished object afterwards.
        // A code below zero is how these tests let the server refuse.
        QJsonObject o = channel_testing::replyPage(code, QString(), channel_testing::columnObjectRows(rows));
        o["OUT_MSG"] = msg;
        m_setup->server.setReply(req, FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(o).toJson())}));
    }
    TFRM_PPL_USER *openNew()
    {
        signIn(true);
        // Adding a user needs no list, but a successful save loads the list again, so its reply
        // has to be there from the start.
        answer(kListReq, "1", "", {user("abc", "1", "1", "나사용", "01012345678")});
        FRM_PEOPLE_NEW = new TFRM_PEOPLE_NEW;
        FRM_PEOPLE_NEW->UserSheet->btnUserAdd->click();
        return FRM_PPL_USER;
    }
    // The user list holding Row, which "수정" opens in the editor.
    TFRM_PPL_USER *openStored(const QStringList &Row)
    {
        // The same row serves as list entry and as detail. The search must come before the focus,
        // as there is no row to focus until the list has arrived.
        answer(kListReq, "1", "", {Row});
        answer(kLoadReq, "1", "", {Row});
        FRM_PEOPLE_NEW = new TFRM_PEOPLE_NEW;
        TPeopleUserSheet *sheet = FRM_PEOPLE_NEW->UserSheet;
        sheet->btnUserSearch->click();
        sheet->cxGridUserManager->setFocusedRow(0);
        sheet->btnUserMod->click();
        return FRM_PPL_USER;
    }

private slots:
    void saveChecks_data()
    {
        QTest::addColumn<bool>("newUser");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<bool>("checkOpen");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("refusal");
        // A Hangul syllable counts as two bytes in these limits. Sixteen syllables make 32 and
        // pass as a name, seventeen make 34 and are refused; ten syllables plus "a" make a
        // password of 21.
        const QString syllables16(16, QChar(0xAC00));
        const QString ok;
        QTest::newRow("ID of 3") << true << "abc" << "abc" << false << "1234" << "" << "" << "" << "사용자 ID는 4자 이상입니다.";
        QTest::newRow("ID of 4") << true << "abcd" << "abcd" << false << "1234" << "" << "" << "" << ok;
        QTest::newRow("not checked") << true << "abcd" << "" << true << "1234" << "" << "" << ""
                                     << "사용자 ID를 중복확인 해주세요.";
        QTest::newRow("changed after the check")
            << true << "abcde" << "abcd" << true << "1234" << "" << "" << ""
            << "중복 확인 후에 사용자ID를 변경하였습니다.\r\n다시 중복확인 해주세요.";
        // ID and checked ID are equal again, yet the save is refused: once the check button is
        // open, a remembered ID no longer counts. An empty remembered ID leads to the "not
        // checked" text instead.
        QTest::newRow("typed back after the check")
            << true << "abcd" << "abcd" << true << "1234" << "" << "" << ""
            << "중복 확인 후에 사용자ID를 변경하였습니다.\r\n다시 중복확인 해주세요.";
        // For an existing user the ID rules are skipped, so "ab" passes although it is too short
        // for a new one.
        QTest::newRow("changed user: no ID checks") << false << "ab" << "" << false << "1234" << "" << "" << "" << ok;
        QTest::newRow("password of 3") << false << "" << "" << false << "123" << "" << "" << ""
                                       << "사용자 비밀번호는 4~20자리 입니다.";
        QTest::newRow("password of 21 bytes") << false << "" << "" << false << QString(10, QChar(0xAC00)) + "a" << ""
                                              << "" << "" << "사용자 비밀번호는 4~20자리 입니다.";
        QTest::newRow("password of 20 bytes") << false << "" << "" << false << QString(10, QChar(0xAC00)) << "" << ""
                                              << "" << ok;
        // Blanks at the ends are removed before measuring, leaving two characters. A blank in the
        // middle has a refusal of its own, seen in the next row.
        QTest::newRow("password trimmed") << false << "" << "" << false << "  12  " << "" << "" << ""
                                          << "사용자 비밀번호는 4~20자리 입니다.";
        QTest::newRow("blank inside") << false << "" << "" << false << "12 34" << "" << "" << ""
                                      << "비밀번호에 공백입력을 할 수 없습니다.";
        // The dashes do not count. This number has 16 digits and is refused, while the next row
        // passes with 17 characters, dashes included.
        QTest::newRow("phone of 16") << false << "" << "" << false << "1234" << "0101-2345-6789-0123" << "" << ""
                                     << "전화번호는 최대 15자리 입니다.";
        QTest::newRow("phone of 15") << false << "" << "" << false << "1234" << "010-1234-5678-901" << "" << "" << ok;
        QTest::newRow("name of 17 syllables") << false << "" << "" << false << "1234" << "" << syllables16 + "가" << ""
                                              << "사용자명은 최대 32자리 입니다.";
        QTest::newRow("name of 16 syllables") << false << "" << "" << false << "1234" << "" << syllables16 << "" << ok;
        QTest::newRow("memo of 202 bytes") << false << "" << "" << false << "1234" << "" << "" << QString(101, QChar(0xAC00))
                                           << "메모는 최대 200자리 입니다.";
        // Password and phone are both wrong; the password is checked earlier and its message is
        // the one returned.
        QTest::newRow("password first") << false << "" << "" << false << "123" << "0101-2345-6789-0123" << "" << ""
                                        << "사용자 비밀번호는 4~20자리 입니다.";
    }
    void saveChecks()
    {
        QFETCH(bool, newUser);
        QFETCH(QString, id);
        QFETCH(QString, checked);
        QFETCH(bool, checkOpen);
        QFETCH(QString, password);
        QFETCH(QString, phone);
        QFETCH(QString, name);
        QFETCH(QString, memo);
        QFETCH(QString, refusal);
        QCOMPARE(func_UserSaveCheck(newUser, id, checked, checkOpen, password, phone, name, memo), refusal);
    }

    void newUserIsCheckedThenSaved()
    {
        QDir().mkpath(testing_support::programDir() + "1T");
        // The folder must exist before the log is written, and the name ends with a slash because
        // the request code and ".log" are appended to it directly, as at the end of this test.
        gsReqLogDir = testing_support::programDir() + "1T/";
        gbReqLog = true;
        TFRM_PPL_USER *editor = openNew();
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->cbUsrUsrType->items(), (QList<ImageCombo::Item>{{"5001", "지사관리자"}, {"5002", "지사직원"}}));
        QCOMPARE(editor->cbUsrUsrType->value(), QStringLiteral("5002"));
        QCOMPARE(editor->cbUsrUsrStatus->value(), QStringLiteral("1"));
        // A new user cannot be saved until the server has accepted the ID.
        QVERIFY(!editor->btnUsrSave->isEnabled());
        QCOMPARE(editor->edtUsrUsrPW->echoMode(), QLineEdit::Normal);
        // Only letters, digits and "_" get into the ID.
        QTest::keyClicks(editor->edtUsrUsrID, "new-user_1 !");
        // The text was typed key by key so that the field could filter it: "-", the blank and "!"
        // were dropped from "new-user_1 !".
        QCOMPARE(editor->edtUsrUsrID->text(), QStringLiteral("newuser_1"));

        answer(kCheckReq, "-1", "사용중인 아이디입니다.");
        editor->btnUsrIdCheck->click();
        QCOMPARE(m_setup->server.requestFields(kCheckReq, "VAL"), QStringList{sep({"newuser_1"})});
        QCOMPARE(messages().texts().last(), QStringLiteral("사용중인 아이디입니다."));
        // After a refused check the save stays off and the check button stays on, so another ID
        // can be tried.
        QVERIFY(!editor->btnUsrSave->isEnabled());
        QVERIFY(editor->btnUsrIdCheck->isEnabled());

        answer(kCheckReq, "1", "사용 가능합니다.");
        editor->btnUsrIdCheck->click();
        QVERIFY(editor->btnUsrSave->isEnabled());
        QVERIFY(!editor->btnUsrIdCheck->isEnabled());
        // The editor remembers which ID was accepted; the save compares against it and the state
        // of the check button.
        QCOMPARE(editor->FSUSR_ID_CHECK, QStringLiteral("newuser_1"));
        // A key after the check opens it again and the save is refused.
        QTest::keyClicks(editor->edtUsrUsrID, "2");
        // The ID is now newuser_12. The save button is still enabled, so it is the check inside
        // the save that stops the request.
        QVERIFY(editor->btnUsrIdCheck->isEnabled());
        editor->edtUsrUsrPW->setText("pass1234");
        editor->btnUsrSave->click();
        QCOMPARE(messages().texts().last(),
                 QStringLiteral("중복 확인 후에 사용자ID를 변경하였습니다.\r\n다시 중복확인 해주세요."));
        QVERIFY(m_setup->server.requestFields(kSaveReq, "VAL").isEmpty());

        // The accepting reply set earlier still stands, so this check passes for newuser_12.
        editor->btnUsrIdCheck->click();
        editor->edtUsrUsrName->setText(" 새사용자 ");
        editor->edtUsrUsrTel->setText("010-2222-3333");
        editor->edtUsrMemo->setText(" 야간 ");
        answer(kSaveReq, "1", "");
        const int loads = m_setup->server.requestFields(kListReq, "VAL").size();
        editor->btnUsrSave->click();
        // A new user's number is empty. The blanks around name and memo and the dashes of the
        // phone are gone. The order differs from a loaded row: the signed-in "abc" is at index 6,
        // with phone and memo at 7 and 8 before head office, branch and store.
        QCOMPARE(m_setup->server.requestFields(kSaveReq, "VAL"),
                 QStringList{sep({"newuser_12", "1", "", "pass1234", "새사용자", "5002", "abc", "01022223333", "야간",
                                  "H01", "B01", ""})});
        QCOMPARE(messages().texts().last(), gLanText[42]);
        QVERIFY(!editor->isVisible());
        // Saving makes the sheet ask for the list once more, so the new user can appear there.
        QCOMPARE(m_setup->server.requestFields(kListReq, "VAL").size(), loads + 1);

        // The password is in no log of the program folder.
        log_writer::flush();
        QDirIterator files(testing_support::programDir(), QDir::Files, QDirIterator::Subdirectories);
        int logs = 0;
        while (files.hasNext()) {
            QFile f(files.next());
            if (!f.fileName().endsWith(".log"))
                continue;
            ++logs;
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains("pass1234"), qPrintable(f.fileName()));
        }
        QVERIFY(logs >= 2); // the daily log and the save's request log
        // With request logging on, the save leaves a file named after its code. This shows that
        // the request was logged and that the search above really read it.
        QVERIFY(QFile::exists(gsReqLogDir + kSaveReq + ".log"));
    }

    void refusedSaveKeepsTheEditor()
    {
        TFRM_PPL_USER *editor = openNew();
        answer(kCheckReq, "1", "");
        editor->edtUsrUsrID->setText("newuser");
        editor->btnUsrIdCheck->click();
        editor->edtUsrUsrPW->setText("pass1234");
        answer(kSaveReq, "-2", "저장 불가");
        editor->btnUsrSave->click();
        QCOMPARE(messages().texts().last(), QStringLiteral("저장 불가"));
        // Code and message of the refusal end up in the daily log in this exact form, after the
        // request code.
        QVERIFY(channel_testing::dailyLog().contains(kSaveReq + " is Fail -2:저장 불가"));
        // The editor stays open with its input, so the user can correct and save again without
        // typing everything anew.
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->edtUsrUsrPW->text(), QStringLiteral("pass1234"));
    }

    void phoneLeftTooLong()
    {
        TFRM_PPL_USER *editor = openNew();
        editor->activateWindow();
        // Focus events reach the fields only in an active window, and it is leaving the field that
        // formats and checks the phone.
        QVERIFY(QTest::qWaitForWindowActive(editor));
        editor->edtUsrUsrTel->setFocus();
        QTest::keyClicks(editor->edtUsrUsrTel, "01012345678");
        editor->edtUsrMemo->setFocus();
        QCOMPARE(editor->edtUsrUsrTel->text(), QStringLiteral("010-1234-5678"));
        QVERIFY(messages().texts().isEmpty());

        editor->edtUsrUsrTel->setFocus();
        editor->edtUsrUsrTel->setText("0101-2345-6789-0123");
        editor->edtUsrMemo->setFocus();
        // Exactly one message: giving the focus back to the field must not trigger the check a
        // second time.
        QCOMPARE(messages().texts(), QStringList{"전화번호 길이가 너무 깁니다."});
        QCOMPARE(messages().shown.last().kind, QStringLiteral("E"));
        // The focus returns through the event loop after the message, so the test waits for it.
        // The text stays as typed, without new dashes.
        QTRY_VERIFY(editor->edtUsrUsrTel->hasFocus());
        QCOMPARE(editor->edtUsrUsrTel->text(), QStringLiteral("0101-2345-6789-0123"));
    }

    void existingUserLoaded_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QLineEdit::EchoMode>("echo");
        // "abc" is the signed-in user, who sees the own password in clear; for kim01 the field
        // holds the password but masks it.
        QTest::newRow("own account") << "abc" << QLineEdit::Normal;
        QTest::newRow("another user") << "kim01" << QLineEdit::Password;
    }
    void existingUserLoaded()
    {
        QFETCH(QString, id);
        QFETCH(QLineEdit::EchoMode, echo);
        signIn(true);
        // With the request log on, the detail's password stays out of it.
        QDir().mkpath(testing_support::programDir() + "1T");
        gsReqLogDir = testing_support::programDir() + "1T/";
        gbReqLog = true;
        TFRM_PPL_USER *editor = openStored(user(id, "2", "7", "김정지", "01012349999"));
        // The detail is requested by the user's number, 7, and not by the ID.
        QCOMPARE(m_setup->server.requestFields(kLoadReq, "VAL"), QStringList{sep({"7"})});
        QCOMPARE(editor->edtUsrUsrID->text(), id);
        QVERIFY(!editor->edtUsrUsrID->isEnabled());
        QVERIFY(!editor->btnUsrIdCheck->isEnabled());
        QVERIFY(editor->btnUsrSave->isEnabled());
        QVERIFY(editor->edtUsrUsrPW->isEnabled());
        QCOMPARE(editor->edtUsrUsrPW->text(), "pw" + id);
        QCOMPARE(editor->edtUsrUsrPW->echoMode(), echo);
        QCOMPARE(editor->cbUsrUsrStatus->value(), QStringLiteral("2"));
        QCOMPARE(editor->edtUsrUsrTel->text(), QStringLiteral("010-1234-9999"));
        QCOMPARE(editor->edtUsrMemo->text(), "메모 " + id);
        log_writer::flush();
        QFile log(gsReqLogDir + kLoadReq + ".log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray logged = log.readAll();
        // The code is looked for first, because an empty log would satisfy the password check as
        // well.
        QVERIFY(logged.contains(kLoadReq.toUtf8()));
        QVERIFY(!logged.contains(("pw" + id).toUtf8()));
    }

    // A stored status or user kind the lists lack is shown and saved back as stored.
    void storedCodesKept_data()
    {
        QTest::addColumn<int>("column"); // of the user row, also the save's field
        QTest::addColumn<QString>("stored");
        QTest::newRow("status 9") << 1 << "9";
        QTest::newRow("kind not offered") << 5 << "5099";
    }
    void storedCodesKept()
    {
        QFETCH(int, column);
        QFETCH(QString, stored);
        signIn(true);
        QStringList row = user("kim01", "1", "7", "김", "01012349999");
        row[column] = stored;
        TFRM_PPL_USER *editor = openStored(row);
        ImageCombo *box = column == 1 ? editor->cbUsrUsrStatus : editor->cbUsrUsrType;
        // The box returns the stored code although its list has no such item. Falling back to a
        // listed one would change the user on the next save without anybody having chosen it.
        QCOMPARE(box->value(), stored);
        answer(kSaveReq, "1", "");
        editor->btnUsrSave->click();
        QCOMPARE(m_setup->server.requestFields(kSaveReq, "VAL").constLast().split(gsSep).at(column), stored);
    }

    void loadFailures()
    {
        signIn(true);
        answer(kListReq, "1", "", {user("kim01", "1", "7", "김", "01012349999")});
        FRM_PEOPLE_NEW = new TFRM_PEOPLE_NEW;
        TPeopleUserSheet *sheet = FRM_PEOPLE_NEW->UserSheet;
        sheet->btnUserSearch->click();
        sheet->cxGridUserManager->setFocusedRow(0);
        answer(kLoadReq, "-1", "없는 사용자");
        sheet->btnUserMod->click();
        // The general load failure text comes first and the server's message follows on a line of
        // its own. The editor still opens, but empty.
        QCOMPARE(messages().texts(), QStringList{gLanText[0] + "\r\n없는 사용자"});
        QCOMPARE(FRM_PPL_USER->edtUsrUsrID->text(), QString());
        // The editor has to be closed before the next press, since a second opening is refused
        // while it shows.
        FRM_PPL_USER->btnUsrClose->click();
        // A row too short to be a user fills nothing either.
        answer(kLoadReq, "1", "짧음", {{"kim01", "1", "7"}});
        sheet->btnUserMod->click();
        QCOMPARE(messages().texts().last(), gLanText[0] + "\r\n짧음");
        QCOMPARE(FRM_PPL_USER->edtUsrUsrID->text(), QString());
    }
};

QORVORT_TEST(TestUserSheet)
QORVORT_TEST(TestUserEditor)
#include "tst_people_users.moc"
