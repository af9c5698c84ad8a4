// Deduction groups and their rules on the staff screen, the two editors and
// the rider assignment popup, against the fake service server.
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "staff/PEOPLE_NEWU.h"
#include "staff/PEOPLE_RULEU.h"
#include "staff/PPL_WKGRPU.h"
#include "staff/PPL_WKGRP_RULEU.h"
#include "staff/PPL_WK_WKGRPU.h"
#include "StaffFixture.h"
#include "support/ChannelTestKit.h"
#include "support/FakeServiceServer.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"

using staff_testing::columnPage;
using staff_testing::kMaster;
using testing_support::messages;

namespace {

// Both requests serve the whole list as well as a single entry: the second VAL field is "0" for
// the list, or the number of the one group or rule wanted. A reply set for either therefore
// answers the search and the opening of an editor alike.
const QString kGrpReq = QStringLiteral("CS07_28_V01");
const QString kRuleReq = QStringLiteral("CS07_30_V01");

// A group row C_0..C_6: number, name, changed at, by, status, kind, riders.
QStringList group(const QString &no, const QString &name, const QString &kind, const QString &status = "1")
{
    // The parameters do not follow the columns: kind is passed before status, but status lands in
    // C_4 and kind in C_5. group("12", "요금그룹", "3", "2") is a fee group that is stopped.
    return {no, name, "2026-01-02", "kim", status, kind, "3"};
}

// A rule row C_0..C_10: counts 1..10, fees 3000..5000.
QStringList rule(const QString &no, const QString &dvryType, const QString &chargeType, const QString &charge)
{
    // Both ranges are filled with different values, so a test can tell from the numbers alone
    // which pair was read: 1 and 10 mean the counts, 3000 and 5000 the fees.
    return {no, dvryType, "1", "10", "3000", "5000", chargeType, charge, "2026-01-03", "lee", ""};
}

// Reads a column as the user sees it. Shown rows are mapped to records through rowRecord, so rows
// hidden by a filter drop out, and displayText gives names such as "정상" where the record holds a
// code.
QStringList shownColumn(const GridView *grid, const char *column)
{
    QStringList values;
    for (int row = 0; row < grid->rowCountShown(); ++row)
        values << grid->gridModel()->displayText(grid->rowRecord(row), grid->columnIndex(column));
    return values;
}

// Each field is followed by the separator, the last one too, which is how the requests are built.
// An empty field still leaves its separator, so sep({"", "abc"}) starts with one, and splitting
// the result gives one extra empty element at the end.
QString sep(const QStringList &fields)
{
    QString val;
    for (const QString &f : fields)
        val += f + gsSep;
    return val;
}

} // namespace

// ---- reading of a rule row -----------------------------------------------------------

class TestWkGrpRuleRow : public QObject
{
    Q_OBJECT
private slots:
    // The row under test differs only in charge kind and charge, so a change of range or caption
    // can come only from the group kind.
    void rangeAndCharge_data()
    {
        QTest::addColumn<QString>("grpKind");
        QTest::addColumn<QString>("chargeType");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("caption");
        QTest::newRow("count, fixed") << "1" << "1" << "500" << "1" << "10" << "500원" << "완료건수";
        QTest::newRow("count, rate") << "1" << "2" << "3" << "1" << "10" << "3%" << "완료건수";
        QTest::newRow("fee, rate") << "3" << "2" << "10" << "3000" << "5000" << "10%" << "배달대행료";
        // A charge kind other than 1 or 2 gives an empty text, not the bare number, since neither
        // 원 nor % could be put after it.
        QTest::newRow("other charge kind") << "3" << "9" << "500" << "3000" << "5000" << "" << "배달대행료";
        // An empty group kind reads like kind "1": the count range with the count caption. The
        // charge 0 still shows as "0원" and is not left blank.
        QTest::newRow("no kind") << "" << "1" << "0" << "1" << "10" << "0원" << "완료건수";
    }
    void rangeAndCharge()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, shown);
        QFETCH(QString, caption);
        QFETCH(QString, grpKind);
        QFETCH(QString, chargeType);
        QFETCH(QString, charge);
        const QJsonObject row = channel_testing::columnObjectRow(rule("7", "3", chargeType, charge));
        // The rule row does not say which of its two ranges counts; that depends on the group it
        // belongs to, so the group kind is passed in next to the row.
        const TWkGrpRule r = func_WkGrpRule(row, grpKind);
        QCOMPARE(r.RangeS, from);
        QCOMPARE(r.RangeE, to);
        QCOMPARE(r.Charge, shown);
        QCOMPARE(func_WkGrpRangeCaption(grpKind), caption);
        QCOMPARE(r.No, QStringLiteral("7"));
        QCOMPARE(r.DvryType, QStringLiteral("3"));
        QCOMPARE(r.ModUser, QStringLiteral("lee"));
    }
};

// Each test runs in a fresh session signed in as "abc"; the screen and the session go afterwards.
class SignedInCase : public QObject
{
    Q_OBJECT
protected:
    // Owned by the test case: made in init, deleted in cleanup. Its server member is the fake
    // server that holds the prepared replies and records the requests.
    channel_testing::ServiceSetup *m_setup = nullptr;

private slots:
    // Qt Test runs this before each test function and again before each data row, so no replies or
    // recorded requests of an earlier row are counted in a later one.
    void init()
    {
        m_setup = staff_testing::startSession();
        QVERIFY(m_setup);
        // The signed-in ID goes out with each save as the changing user; it is the "abc" in the
        // expected VAL strings.
        gUserInfo.ID = QStringLiteral("abc");
    }
    void cleanup()
    {
        // The screen goes first, while the session it works with still exists. Some tests, such as
        // groupChecks, open no screen; the delete then relies on the pointer being null.
        delete FRM_PEOPLE_NEW;
        delete m_setup;
        m_setup = nullptr;
    }
};

// ---- the sheet -------------------------------------------------------------------------

class TestWkGrpSheet : public SignedInCase
{
    Q_OBJECT

    TPeopleWkGrpSheet *open()
    {
        // The screen is kept in its global pointer, where cleanup finds it for deletion. Replies
        // can be set before or after this call, because nothing is requested until a search is
        // clicked.
        FRM_PEOPLE_NEW = new TFRM_PEOPLE_NEW;
        return FRM_PEOPLE_NEW->WkGrpSheet;
    }
    void reply(const QString &req, const QList<QStringList> &rows)
    {
        // Sets a one-page reply that stays in force for later requests of the same code until
        // another call replaces it. An empty list of rows is a valid answer without entries.
        m_setup->server.setReply(req, FakeServiceServer::pages({columnPage(rows)}));
    }

private slots:
    void groupsAndTheRulesOfTheChosenOne()
    {
        reply(kGrpReq, {group("11", "건수그룹", "1"), group("12", "요금그룹", "3", "2")});
        reply(kRuleReq, {rule("1", "1", "1", "500"), rule("2", "3", "2", "3")});
        TPeopleWkGrpSheet *sheet = open();
        // Opening the screen must not ask the server for anything; the first load belongs to the
        // search button.
        QVERIFY(m_setup->server.requests().isEmpty());
        sheet->btnPeopleWkGrpSearch->click();
        QCOMPARE(m_setup->server.requestFields(kGrpReq, "VAL"), QStringList{sep({kMaster, "0"})});
        const GridView *groups = sheet->cxGridPeopleWkGrp;
        QCOMPARE(shownColumn(groups, "PWG_GRP_NM"), QStringList({"건수그룹", "요금그룹"}));
        // The code columns show names: kind "1" and "3" become the two range types, status "1" and
        // "2" become 정상 and 정지.
        QCOMPARE(shownColumn(groups, "PWG_GRP_WK_TYPE"), QStringList({"당일전체건수별", "대행료구간별"}));
        QCOMPARE(shownColumn(groups, "PWG_GRP_STATUS"), QStringList({"정상", "정지"}));
        // The first group's rules follow the load.
        QCOMPARE(m_setup->server.requestFields(kRuleReq, "VAL"), QStringList{sep({"11", "0"})});
        const GridView *rules = sheet->cxGridPeopleWkGrpRule;
        // The band caption names the unit of the range below it and so has to change with the kind
        // of the chosen group, here "1" for counts.
        QCOMPARE(rules->bandCaption(sheet->RangeBand), QStringLiteral("완료건수"));
        QCOMPARE(shownColumn(rules, "PWG_RULE_S"), QStringList({"1", "1"}));
        QCOMPARE(shownColumn(rules, "PWG_RULE_E"), QStringList({"10", "10"}));
        QCOMPARE(shownColumn(rules, "PWG_RULE_CHARGE"), QStringList({"500원", "3%"}));
        QCOMPARE(shownColumn(rules, "PWG_RULE_TYPE"), QStringList({"내가게", "세무처리"}));

        // The fee group shows the fee range of the same rows.
        sheet->cxGridPeopleWkGrp->setFocusedRow(1);
        // Only the last request is compared after this, so the test leaves open how many loads the
        // focus change and this call cause together.
        sheet->proc_WkGrpSelect();
        QCOMPARE(m_setup->server.requestFields(kRuleReq, "VAL").last(), sep({"12", "0"}));
        QCOMPARE(sheet->FPPL_WKGRP_SELECT_WK_GRP_TYPE, QStringLiteral("3"));
        QCOMPARE(rules->bandCaption(sheet->RangeBand), QStringLiteral("배달대행료"));
        // The rule reply has not changed since the first group. Only the group kind is now "3",
        // which moves the shown range from 1..10 to 3000..5000.
        QCOMPARE(shownColumn(rules, "PWG_RULE_S"), QStringList({"3000", "3000"}));
        QCOMPARE(shownColumn(rules, "PWG_RULE_E"), QStringList({"5000", "5000"}));
        // Both search buttons must be usable again after the loads, or the user could not search a
        // second time.
        QVERIFY(sheet->btnPeopleWkGrpSearch->isEnabled());
        QVERIFY(sheet->btnPeopleWkGrpRuleSearch->isEnabled());
    }

    // The three rules have numbers equal to their delivery kinds, so the rule numbers left in the
    // grid tell directly which kinds passed. "-1" is the combo's value for all kinds.
    void ruleFilter_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("전체") << "-1" << QStringList({"1", "2", "3"});
        QTest::newRow("세무처리") << "3" << QStringList({"3"});
        QTest::newRow("타가게") << "2" << QStringList({"2"});
    }
    void ruleFilter()
    {
        QFETCH(QStringList, shown);
        QFETCH(QString, kind);
        reply(kGrpReq, {group("11", "건수그룹", "1")});
        reply(kRuleReq, {rule("1", "1", "1", "500"), rule("2", "2", "1", "600"), rule("3", "3", "2", "3")});
        TPeopleWkGrpSheet *sheet = open();
        // The filter is chosen before the search, so it has to be applied to freshly loaded rules
        // as well and not only when the combo changes.
        sheet->cbPeopleWkGrpDvryType->setValue(kind);
        sheet->btnPeopleWkGrpSearch->click();
        QCOMPARE(shownColumn(sheet->cxGridPeopleWkGrpRule, "PWG_RULE_NO"), shown);
        // Back to all without asking the server again.
        const int asked = m_setup->server.requestFields(kRuleReq, "VAL").size();
        // Index 0 is the entry for all kinds. The hidden rules must still be in the grid's model,
        // because the three rows have to come back while the count of rule requests stays as it
        // was.
        sheet->cbPeopleWkGrpDvryType->setCurrentIndex(0);
        sheet->proc_WkGrpRule_Filter();
        QCOMPARE(sheet->cxGridPeopleWkGrpRule->rowCountShown(), 3);
        QCOMPARE(m_setup->server.requestFields(kRuleReq, "VAL").size(), asked);
    }

    void editorsNeedAStoreAndAGroup()
    {
        reply(kGrpReq, {});
        TPeopleWkGrpSheet *sheet = open();
        sheet->btnPeopleWkGrpSearch->click();
        // No group: no rules, and no rule to add.
        QCOMPARE(sheet->cxGridPeopleWkGrpRule->recordCount(), 0);
        QVERIFY(m_setup->server.requestFields(kRuleReq, "VAL").isEmpty());
        sheet->btnPeopleWkGrpRuleAdd->click();
        sheet->btnPeopleWkGrpRuleMod->click();
        // Add and change refuse with the same text, once for each click. Neither may get as far as
        // creating the editor, which is why the pointer is checked for null next.
        QCOMPARE(messages().texts(), QStringList({"선택된 차감그룹이 없습니다.", "선택된 차감그룹이 없습니다."}));
        QVERIFY(!FRM_PPL_WKGRP_RULE);

        // A branch without master store, a group row focused all the same.
        messages().clear();
        reply(kGrpReq, {group("11", "건수그룹", "1")});
        sheet->cbPeopleWkGrpBR->setValue("B02");
        // Choosing this branch has to empty the selected store code; a code left from the branch
        // before would let a group be saved for the wrong store.
        QCOMPARE(sheet->FPPL_WKGRP_SELECT_ST_CODE, QString());
        // Makes sure that a group row has the focus, so the refusals below can come only from the
        // missing store and not from a missing row.
        QVERIFY(sheet->cxGridPeopleWkGrp->focusedRecord() >= 0);
        sheet->btnPeopleWkGrpMod->click();
        sheet->btnPeopleWkGrpAdd->click();
        QCOMPARE(messages().texts(), QStringList({"선택된 가맹점이 없습니다.", "선택된 가맹점이 없습니다."}));
        QVERIFY(!FRM_PPL_WKGRP);
    }

    void ruleDetailWithoutRowOpensNoEditor()
    {
        // A single group, so the search selects it and the rule that follows is read with kind
        // "3".
        reply(kGrpReq, {group("12", "요금그룹", "3")});
        reply(kRuleReq, {rule("5", "2", "1", "700")});
        TPeopleWkGrpSheet *sheet = open();
        sheet->btnPeopleWkGrpSearch->click();
        sheet->cxGridPeopleWkGrpRule->setFocusedRow(0);
        // The stored rule opens with the fee range for a kind "3" group.
        sheet->btnPeopleWkGrpRuleMod->click();
        // Changing a rule asks for that one rule by group and number, "12" and "5", so the editor
        // opens with what the server holds now and not with the grid's copy.
        QCOMPARE(m_setup->server.requestFields(kRuleReq, "VAL").last(), sep({"12", "5"}));
        QVERIFY(FRM_PPL_WKGRP_RULE && FRM_PPL_WKGRP_RULE->isVisible());
        TFRM_PPL_WKGRP_RULE *editor = FRM_PPL_WKGRP_RULE;
        QCOMPARE(editor->FPPL_WK_GRP_RULE_NO, QStringLiteral("5"));
        QCOMPARE(editor->cbDvryType->value(), QStringLiteral("2"));
        // For a stored rule the delivery kind is fixed and only the status can be changed. A new
        // rule has it the other way round, see ruleSaveSendsTheFeeRange.
        QVERIFY(!editor->cbDvryType->isEnabled());
        QVERIFY(editor->cbDataStatus->isEnabled());
        // The row also carries the counts 1..10. Seeing 3000 and 5000 here shows that the editor
        // picks its range by the group kind, as the grid does.
        QCOMPARE(editor->edtCntPayS->value(), 3000);
        QCOMPARE(editor->edtCntPayE->value(), 5000);
        QCOMPARE(editor->edtCharge->value(), 700);
        QCOMPARE(editor->lbCntPayS->text(), QStringLiteral("요금시작구간(이상)"));
        // Closing only hides the editor. The object stays and is used again, so the pointer taken
        // above is still valid for the checks at the end.
        editor->btnWkGrpRulerClose->click();
        QVERIFY(!editor->isVisible());

        // The rule is gone meanwhile: told, and no editor a save could zero it from.
        reply(kRuleReq, {});
        sheet->btnPeopleWkGrpRuleMod->click();
        // The whole message list is compared, so this also shows that the successful opening
        // before it reported nothing.
        QCOMPARE(messages().texts(),
                 QStringList{"정보를 불러오는데 실패했습니다. \r\n검색 후 다시 수정하시기 바랍니다."});
        QVERIFY(!editor->isVisible());
        QVERIFY(m_setup->server.requestFields("CS07_31_V01", "VAL").isEmpty());
    }

    void groupListFailureKeepsRowsAndButtons()
    {
        reply(kGrpReq, {group("11", "건수그룹", "1")});
        TPeopleWkGrpSheet *sheet = open();
        sheet->btnPeopleWkGrpSearch->click();
        // The connection breaks inside the reply, so the client never gets a complete answer. That
        // must be kept apart from a complete reply with no groups, which would rightly empty the
        // list.
        FakeReply broken;
        broken.fault = FakeReply::Fault::CloseMidFrame;
        broken.frames = FakeServiceServer::pages({columnPage({})});
        m_setup->server.setReply(kGrpReq, broken);
        sheet->btnPeopleWkGrpSearch->click();
        QCOMPARE(messages().texts(), QStringList{gLanText[43]});
        QVERIFY(channel_testing::dailyLog().contains(kGrpReq + " ERR[NO RESULT]"));
        // The group of the first search is still there: the grid may be cleared only once a usable
        // reply has arrived, not when the request is sent.
        QCOMPARE(sheet->cxGridPeopleWkGrp->recordCount(), 1);
        QVERIFY(sheet->btnPeopleWkGrpSearch->isEnabled());
    }
};

// ---- the editors ---------------------------------------------------------------------------

class TestWkGrpEditors : public SignedInCase
{
    Q_OBJECT

    TPeopleWkGrpSheet *openWithGroup(const QString &kind)
    {
        // The editors need a selected group, so the search is part of the setup. Group "12" is the
        // only one and the rule list is empty; a test that needs a stored rule or another status
        // sets its own replies.
        m_setup->server.setReply(kGrpReq, FakeServiceServer::pages({columnPage({group("12", "그룹", kind)})}));
        m_setup->server.setReply(kRuleReq, FakeServiceServer::pages({columnPage({})}));
        FRM_PEOPLE_NEW = new TFRM_PEOPLE_NEW;
        TPeopleWkGrpSheet *sheet = FRM_PEOPLE_NEW->WkGrpSheet;
        sheet->btnPeopleWkGrpSearch->click();
        return sheet;
    }
    void answer(const QString &req, const QString &code, const QString &msg = QString())
    {
        QJsonObject o = channel_testing::replyPage(code, QString(), {});
        // The message is set in each case, so without the msg argument the reply carries an empty
        // one and not a text put there by replyPage.
        o["OUT_MSG"] = msg;
        m_setup->server.setReply(req, FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(o).toJson())}));
    }

private slots:
    // An empty refusal means that the input is accepted. The rows cover both sides of the length
    // limit and the status rule, which holds for new groups only.
    void groupChecks_data()
    {
        QTest::addColumn<bool>("newGroup");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("refusal");
        // U+AC00 takes three bytes in UTF-8, so 34 of them make 102 bytes although they are far
        // fewer than 100 characters. The limit counts bytes.
        const QString tooLong = QString(34, QChar(0xAC00)); // 102 UTF-8 bytes
        QTest::newRow("over 100 bytes") << true << tooLong << "1" << "차감그룹명은 최대 100자리 입니다.";
        // The longest name that is accepted: 33 times 3 bytes plus one for the "a" is exactly 100.
        QTest::newRow("100 bytes") << true << QString(33, QChar(0xAC00)) + "a" << "1" << "";
        QTest::newRow("blanks only") << true << "   " << "1" << "차감그룹명이 없습니다.";
        QTest::newRow("new, stopped") << true << "그룹" << "2" << "차감그룹 등록의 상태는 정상만 가능합니다.";
        QTest::newRow("new, deleted") << true << "그룹" << "0" << "차감그룹 등록의 상태는 정상만 가능합니다.";
        // Status "2" passes here because the group already exists; the same status is refused for
        // a new group two rows up.
        QTest::newRow("changed, stopped") << false << "그룹" << "2" << "";
    }
    void groupChecks()
    {
        QFETCH(QString, refusal);
        QFETCH(bool, newGroup);
        QFETCH(QString, name);
        QFETCH(QString, status);
        QCOMPARE(func_WkGrpCheck(newGroup, name, status), refusal);
    }

    // A stored group whose code the editor's list lacks: shown and sent back
    // as stored; a new group is not offered the code.
    void storedGroupCodeKept_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("kindCombo"); // else the status combo
        QTest::newRow("kind 2, which has no name") << "2" << "1" << true;
        QTest::newRow("status 5") << "3" << "5" << false;
    }
    void storedGroupCodeKept()
    {
        QFETCH(QString, kind);
        QFETCH(QString, status);
        QFETCH(bool, kindCombo);
        // openWithGroup takes no status, so the replies are set here to let the status row store
        // its "5".
        m_setup->server.setReply(kGrpReq, FakeServiceServer::pages({columnPage({group("12", "그룹", kind, status)})}));
        m_setup->server.setReply(kRuleReq, FakeServiceServer::pages({columnPage({})}));
        FRM_PEOPLE_NEW = new TFRM_PEOPLE_NEW;
        TPeopleWkGrpSheet *sheet = FRM_PEOPLE_NEW->WkGrpSheet;
        sheet->btnPeopleWkGrpSearch->click();
        sheet->cxGridPeopleWkGrp->setFocusedRow(0);
        sheet->btnPeopleWkGrpMod->click();
        TFRM_PPL_WKGRP *editor = FRM_PPL_WKGRP;
        QVERIFY(editor && editor->isVisible());
        ImageCombo *box = kindCombo ? editor->cbWkGrpType : editor->cbWkGrpStatus;
        const QString stored = kindCombo ? kind : status;
        // The code has no name in the list, so the combo shows the code itself. Falling back to
        // the first entry would change the group at the next save without the user noticing.
        QCOMPARE(box->currentText(), stored);
        answer("CS07_29_V01", "1");
        editor->btnUsrSave->click();
        // Fields of the group save: store, user, group number, status, name, kind. The user
        // touched nothing, so each value has to go back as it was read.
        QCOMPARE(m_setup->server.requestFields("CS07_29_V01", "VAL").last(),
                 sep({kMaster, "abc", "12", status, "그룹", kind}));
        sheet->btnPeopleWkGrpAdd->click();
        QVERIFY(editor->isVisible());
        // The same editor object now serves a new group. The entry added for the stored code must
        // be gone, or the user could give it to a group that never had it.
        QCOMPARE(box->indexOfValue(stored), -1);
    }

    // A stored rule whose delivery kind or fee kind the lists lack: saved back as stored.
    void storedRuleCodeKept_data()
    {
        // Each row has one code that the lists lack and one they know, so the two combos are
        // tested apart from each other.
        QTest::addColumn<QString>("dvryType");
        QTest::addColumn<QString>("chargeType");
        QTest::newRow("delivery kind 4") << "4" << "1";
        QTest::newRow("fee kind 3") << "1" << "3";
    }
    void storedRuleCodeKept()
    {
        QFETCH(QString, dvryType);
        QFETCH(QString, chargeType);
        m_setup->server.setReply(kGrpReq, FakeServiceServer::pages({columnPage({group("12", "그룹", "3")})}));
        m_setup->server.setReply(kRuleReq,
                                 FakeServiceServer::pages({columnPage({rule("5", dvryType, chargeType, "700")})}));
        FRM_PEOPLE_NEW = new TFRM_PEOPLE_NEW;
        TPeopleWkGrpSheet *sheet = FRM_PEOPLE_NEW->WkGrpSheet;
        sheet->btnPeopleWkGrpSearch->click();
        sheet->cxGridPeopleWkGrpRule->setFocusedRow(0);
        sheet->btnPeopleWkGrpRuleMod->click();
        TFRM_PPL_WKGRP_RULE *editor = FRM_PPL_WKGRP_RULE;
        QVERIFY(editor && editor->isVisible());
        // Checked by value and not by text: what matters for the save is that the combo still
        // holds the stored code.
        QCOMPARE(editor->cbDvryType->value(), dvryType);
        QCOMPARE(editor->cbChargeType->value(), chargeType);
        answer("CS07_31_V01", "1");
        editor->btnWkGrpRuleSave->click();
        const QStringList sent = m_setup->server.requestFields("CS07_31_V01", "VAL").last().split(gsSep);
        // Position 4 of the rule save is the delivery kind and position 9 the charge kind; the
        // counts are at 5 and 6, the fees at 7 and 8. The full order is spelled out in
        // ruleSaveSendsTheFeeRange.
        QCOMPARE(sent.at(4), dvryType);
        QCOMPARE(sent.at(9), chargeType);
    }

    // A new group whose save loses its reply after it went out may be
    // stored: told as unknown in a box that stays (never as failed), the
    // group list read again, the popup kept with what was typed and marked;
    // its next save asks first and sends nothing unless confirmed.
    void lostNewGroupIsToldUnknownAndAsksFirst_data() { channel_testing::addLostAfterSendRows(); }
    void lostNewGroupIsToldUnknownAndAsksFirst()
    {
        QFETCH(QString, fault);
        // Caps the wait for a reply at one second, so the test does not sit through the normal
        // timeout when no answer comes.
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        TPeopleWkGrpSheet *sheet = openWithGroup("3");
        Q_UNUSED(sheet)
        FRM_PEOPLE_NEW->WkGrpSheet->btnPeopleWkGrpAdd->click();
        TFRM_PPL_WKGRP *editor = FRM_PPL_WKGRP;
        QVERIFY(editor && editor->isVisible());
        editor->edtWkGrpName->setText(QStringLiteral("새그룹"));
        m_setup->server.setReply("CS07_29_V01", channel_testing::lostReply(fault));
        // Taken after the first search and before the save, so the check below counts only the
        // reload that the unknown outcome causes.
        const qsizetype loads = m_setup->server.requestFields(kGrpReq, "VAL").size();
        messages().clear();
        editor->btnUsrSave->click();
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("차감그룹 저장 결과를 확인하지 못했습니다. 서버에서 다시 "
                                                                "읽은 내용을 확인한 뒤 다시 시도하세요.")});
        QCOMPARE(messages().shown.constLast().kind, QStringLiteral("E"));
        QCOMPARE(m_setup->server.requestFields(kGrpReq, "VAL").size(), loads + 1);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->edtWkGrpName->text(), QStringLiteral("새그룹"));
        // The trailing " *" on the save button is the visible mark that an earlier save of this
        // popup is still unsettled.
        QVERIFY(editor->btnUsrSave->text().endsWith(QStringLiteral(" *")));

        const QString askFirst = QStringLiteral("앞서 보낸 차감그룹 저장 결과를 확인하지 못했습니다.\r\n"
                                                "목록에 이미 있으면 다시 저장할 때 두 개가 됩니다.\r\n"
                                                "목록을 확인하셨고, 다시 저장 하시겠습니까?");
        answer("CS07_29_V01", "1");
        messages().clear();
        // The answer must be queued before the click, because the question is asked and answered
        // while the click is being handled. 2 declines, 1 further down confirms.
        messages().answers.enqueue(2);
        // The save button is off while a request runs and comes back through the event loop, so it
        // has to be waited for; clicking a disabled button would do nothing.
        QTRY_VERIFY(editor->btnUsrSave->isEnabled());
        editor->btnUsrSave->click();
        QCOMPARE(messages().texts(), QStringList{askFirst});
        // Still the one request whose reply was lost: declining must not send a second.
        QCOMPARE(m_setup->server.requestFields("CS07_29_V01", "VAL").size(), 1);
        QVERIFY(editor->isVisible());
        messages().clear();
        messages().answers.enqueue(1);
        QTRY_VERIFY(editor->btnUsrSave->isEnabled());
        editor->btnUsrSave->click();
        // After the confirmation the question is followed by the normal success text, and the
        // popup closes as after any good save.
        QCOMPARE(messages().texts(), (QStringList{askFirst, gLanText[42]}));
        QCOMPARE(m_setup->server.requestFields("CS07_29_V01", "VAL").size(), 2);
        QVERIFY(!editor->isVisible());
    }

    void groupSaveAddAndModify()
    {
        TPeopleWkGrpSheet *sheet = openWithGroup("3");
        sheet->btnPeopleWkGrpAdd->click();
        TFRM_PPL_WKGRP *editor = FRM_PPL_WKGRP;
        QVERIFY(editor && editor->isVisible());
        QVERIFY(editor->cbWkGrpType->isEnabled());
        QVERIFY(!editor->cbWkGrpStatus->isEnabled());
        // Only the kinds "1" and "3" are offered for a new group. A stored kind "2" appears only
        // when such a group is opened, see storedGroupCodeKept.
        QCOMPARE(editor->cbWkGrpType->items(), (TCodeItems{{"1", "당일전체건수별"}, {"3", "대행료구간별"}}));
        // A refusal sends nothing and keeps the popup.
        editor->btnUsrSave->click();
        QCOMPARE(messages().texts(), QStringList{"차감그룹명이 없습니다."});
        QVERIFY(m_setup->server.requestFields("CS07_29_V01", "VAL").isEmpty());

        // The blanks around the name are there on purpose: the request further down has to carry
        // "새그룹" without them.
        editor->edtWkGrpName->setText("  새그룹 ");
        editor->cbWkGrpType->setValue("3");
        // The server's refusal: its own message is shown as it came, the code and message go to
        // the log, and the popup stays open with the input for another try.
        answer("CS07_29_V01", "-1", "중복된 이름");
        editor->btnUsrSave->click();
        QCOMPARE(messages().texts().last(), QStringLiteral("중복된 이름"));
        QVERIFY(channel_testing::dailyLog().contains("CS07_29_V01 is Fail -1:중복된 이름"));
        QVERIFY(editor->isVisible());

        const int loads = m_setup->server.requestFields(kGrpReq, "VAL").size();
        answer("CS07_29_V01", "1");
        // The button comes back once the refused request is over.
        QTRY_VERIFY(editor->btnUsrSave->isEnabled());
        editor->btnUsrSave->click();
        // The group number is empty for a new group, which is what tells this request apart from a
        // change. The status is "1", the only one allowed here.
        QCOMPARE(m_setup->server.requestFields("CS07_29_V01", "VAL").last(),
                 sep({kMaster, "abc", "", "1", "새그룹", "3"}));
        QCOMPARE(messages().texts().last(), gLanText[42]);
        QVERIFY(!editor->isVisible());
        QCOMPARE(m_setup->server.requestFields(kGrpReq, "VAL").size(), loads + 1);

        // Modify: the stored group, its kind fixed, its status free.
        m_setup->server.setReply(kGrpReq, FakeServiceServer::pages({columnPage({group("12", "그룹", "3", "1")})}));
        sheet->cxGridPeopleWkGrp->setFocusedRow(0);
        sheet->btnPeopleWkGrpMod->click();
        QCOMPARE(m_setup->server.requestFields(kGrpReq, "VAL").last(), sep({kMaster, "12"}));
        QVERIFY(editor->isVisible());
        QVERIFY(!editor->cbWkGrpType->isEnabled());
        QVERIFY(editor->cbWkGrpStatus->isEnabled());
        QCOMPARE(editor->edtWkGrpName->text(), QStringLiteral("그룹"));
        editor->cbWkGrpStatus->setValue("2");
        QTRY_VERIFY(editor->btnUsrSave->isEnabled());
        editor->btnUsrSave->click();
        // The number "12" makes this a change. Only the status differs from what was loaded, and
        // the success reply set earlier still applies to this second save.
        QCOMPARE(m_setup->server.requestFields("CS07_29_V01", "VAL").last(), sep({kMaster, "abc", "12", "2", "그룹", "3"}));
    }

    void ruleChecks_data()
    {
        QTest::addColumn<QString>("grpKind");
        QTest::addColumn<QString>("chargeType");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("fields"); // count from, to, fee from, to, charge
        const QStringList none;
        QTest::newRow("end below start") << "1" << "1" << "10" << "9" << "500" << "시작구간 값이 종료구간 값보다 큽니다." << none;
        QTest::newRow("start below 0") << "1" << "1" << "-1" << "5" << "500" << "시작구간 값이 0보다 작습니다." << none;
        // All three values are wrong here. The order of the range is checked before its sign and
        // before the charge, so only the first refusal comes back.
        QTest::newRow("first failure wins") << "1" << "1" << "-1" << "-2" << "-5" << "시작구간 값이 종료구간 값보다 큽니다."
                                            << none;
        QTest::newRow("negative fee") << "1" << "1" << "0" << "5" << "-1" << "수수료는 0보다 작을 수 없습니다." << none;
        QTest::newRow("rate 101") << "1" << "2" << "0" << "5" << "101" << "정률의 수수료 값은 100보다 클 수 없습니다." << none;
        // 100 is the highest rate allowed. The limit holds for charge kind "2" alone; the next row
        // passes 5000 as a fixed amount.
        QTest::newRow("rate 100") << "1" << "2" << "0" << "5" << "100" << ""
                                  << QStringList({"0", "5", "0", "0", "100"});
        QTest::newRow("fixed 5000") << "1" << "1" << "0" << "5" << "5000" << ""
                                    << QStringList({"0", "5", "0", "0", "5000"});
        QTest::newRow("0 to 0") << "1" << "1" << "0" << "0" << "0" << "" << QStringList({"0", "0", "0", "0", "0"});
        // Empty fields count as 0 and are not taken for bad numbers, unlike the lone "-" below.
        QTest::newRow("empty reads 0") << "1" << "1" << "" << "" << "" << "" << QStringList({"0", "0", "0", "0", "0"});
        // For a kind "3" group the range goes into the fee fields and both counts are sent as 0;
        // the count groups above have it the other way round.
        QTest::newRow("fee range") << "3" << "1" << "3000" << "5000" << "500" << ""
                                   << QStringList({"0", "0", "3000", "5000", "500"});
        // A text that cannot be read as a number is refused before the range and limit checks,
        // which need numbers to compare.
        QTest::newRow("not a number") << "1" << "1" << "-" << "5" << "500"
                                      << "시작구간 또는 수수료에 잘못된 숫자를 입력하셨습니다." << none;
        QTest::newRow("charge not a number") << "3" << "1" << "1" << "5" << "5원"
                                             << "시작구간 또는 수수료에 잘못된 숫자를 입력하셨습니다." << none;
    }
    void ruleChecks()
    {
        QFETCH(QString, grpKind);
        QFETCH(QString, chargeType);
        QFETCH(QString, from);
        QFETCH(QString, refusal);
        QFETCH(QStringList, fields);
        QFETCH(QString, to);
        QFETCH(QString, charge);
        TWkGrpRuleFields f;
        QCOMPARE(func_WkGrpRuleCheck(grpKind, chargeType, from,
                                     to, charge, f),
                 refusal);
        // The fields are compared only for accepted input. After a refusal nothing is sent, so
        // their contents are left open.
        if (refusal.isEmpty())
            QCOMPARE(QStringList({f.CntS, f.CntE, f.PayS, f.PayE, f.Charge}), fields);
        // Compares two yes/no values, so it works in both directions: a number that cannot be read
        // must be logged, and the other refusals and accepted input must not leave that line.
        QCOMPARE(channel_testing::dailyLog().contains("btnWkGrpRuleSaveClick 숫자 변환 오류"),
                 refusal.startsWith(QStringLiteral("시작구간 또는")));
    }

    void ruleSaveSendsTheFeeRange()
    {
        TPeopleWkGrpSheet *sheet = openWithGroup("3");
        sheet->btnPeopleWkGrpRuleAdd->click();
        TFRM_PPL_WKGRP_RULE *editor = FRM_PPL_WKGRP_RULE;
        QVERIFY(editor && editor->isVisible());
        // A new rule may choose its delivery kind, but its status is fixed, just as for a new
        // group.
        QVERIFY(editor->cbDvryType->isEnabled());
        QVERIFY(!editor->cbDataStatus->isEnabled());
        QCOMPARE(editor->edtCharge->value(), 0);
        editor->cbDvryType->setValue("3");
        editor->cbChargeType->setValue("2");
        // Typed as a user would: a rate above 100 is refused first.
        editor->edtCntPayS->clear();
        QTest::keyClicks(editor->edtCntPayS, "3000");
        editor->edtCntPayE->clear();
        QTest::keyClicks(editor->edtCntPayE, "5000");
        editor->edtCharge->clear();
        QTest::keyClicks(editor->edtCharge, "101");
        editor->btnWkGrpRuleSave->click();
        QCOMPARE(messages().texts(), QStringList{"정률의 수수료 값은 100보다 클 수 없습니다."});
        QVERIFY(m_setup->server.requestFields("CS07_31_V01", "VAL").isEmpty());

        editor->edtCharge->setValue(10);
        answer("CS07_31_V01", "1");
        const int loads = m_setup->server.requestFields(kRuleReq, "VAL").size();
        editor->btnWkGrpRuleSave->click();
        // Fields: rule number (empty for a new rule), user, status, group, delivery kind, counts
        // from and to, fees from and to, charge kind, charge. The whole list is compared, so it
        // also shows that the refused 101 never went out.
        QCOMPARE(m_setup->server.requestFields("CS07_31_V01", "VAL"),
                 QStringList{sep({"", "abc", "1", "12", "3", "0", "0", "3000", "5000", "2", "10"})});
        QCOMPARE(messages().texts().last(), gLanText[42]);
        QVERIFY(!editor->isVisible());
        // The rules are read again exactly once after the save, so the grid shows the new rule
        // without another search.
        QCOMPARE(m_setup->server.requestFields(kRuleReq, "VAL").size(), loads + 1);
    }
};

// ---- the rider assignment --------------------------------------------------------------------

class TestWkGrpAssign : public SignedInCase
{
    Q_OBJECT

    // The rider list with riders W1..W3 of the master store.
    TFRM_PEOPLE_NEW *openRiders()
    {
        QList<QStringList> rows;
        for (const char *code : {"W1", "W2", "W3"}) {
            // The list gets all 18 fields at once so that they can be set by position; those not
            // named below stay empty.
            QStringList f(18);
            f[0] = "W";
            f[1] = kMaster;
            f[4] = QString::fromLatin1(code);
            f[6] = QStringLiteral("기사") + QString::fromLatin1(code);
            rows << f;
        }
        const QJsonObject o = channel_testing::replyPage("1", QString(), channel_testing::fieldTextRows(rows));
        m_setup->server.setReply("CS07_01_V02", FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(o).toJson())}));
        // One group for each case of the popup: an active count group, a stopped group and an
        // active fee group.
        m_setup->server.setReply(kGrpReq, FakeServiceServer::pages({columnPage(
                                              {group("11", "건수그룹", "1"), group("12", "정지그룹", "1", "2"),
                                               group("13", "요금그룹", "3")})}));
        m_setup->server.setReply(kRuleReq, FakeServiceServer::pages({columnPage({rule("1", "1", "2", "10")})}));
        FRM_PEOPLE_NEW = new TFRM_PEOPLE_NEW;
        FRM_PEOPLE_NEW->CBT_SEARCH0->click();
        return FRM_PEOPLE_NEW;
    }
    void tick(TFRM_PEOPLE_NEW *screen, int record)
    {
        // Addresses the record in the model, not the shown row. "Y" in this column is what counts
        // as ticked.
        screen->CTV_PEOPLE_VIEW->gridModel()->setValue(record, "CTV_PEOPLE_VIEWColumn1", QStringLiteral("Y"));
    }
    void answer(const QString &code)
    {
        // Unlike the answer of the editor tests this leaves the message to replyPage;
        // failedOrEmptySave expects that text after the code.
        const QJsonObject o = channel_testing::replyPage(code, QString(), {});
        m_setup->server.setReply("CS07_32_V01", FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(o).toJson())}));
    }

private slots:
    void ridersHandedOver()
    {
        TFRM_PEOPLE_NEW *screen = openRiders();
        // Both the selection and the current cell have to go, because a focused rider alone is
        // enough to open the popup.
        screen->CTV_PEOPLE_VIEW->clearSelection();
        screen->CTV_PEOPLE_VIEW->setCurrentIndex({});
        screen->cxButton7->click();
        QCOMPARE(messages().texts(), QStringList{"선택된 기사가 없습니다."});
        QVERIFY(!FRM_PPL_WK_WKGRP);
        // The focused rider alone.
        screen->CTV_PEOPLE_VIEW->setFocusedRow(1);
        screen->cxButton7->click();
        QVERIFY(FRM_PPL_WK_WKGRP && FRM_PPL_WK_WKGRP->isVisible());
        QCOMPARE(FRM_PPL_WK_WKGRP->FSLWK_CODE_LIST, QStringList{"W2"});
        QCOMPARE(FRM_PPL_WK_WKGRP->FSWK_WKGRP_ST_CODE, kMaster);
        FRM_PPL_WK_WKGRP->cxButton1->click();
        // Ticked riders win over the focused one.
        tick(screen, 0);
        tick(screen, 2);
        screen->cxButton7->click();
        QCOMPARE(FRM_PPL_WK_WKGRP->FSLWK_CODE_LIST, QStringList({"W1", "W3"}));
    }

    void groupsOfTheComboAndTheirRules()
    {
        TFRM_PEOPLE_NEW *screen = openRiders();
        screen->CTV_PEOPLE_VIEW->setFocusedRow(0);
        screen->cxButton7->click();
        TFRM_PPL_WK_WKGRP *popup = FRM_PPL_WK_WKGRP;
        QCOMPARE(m_setup->server.requestFields(kGrpReq, "VAL"), QStringList{sep({kMaster, "0"})});
        // The stopped group is left out.
        QCOMPARE(popup->cbWkGrpNo->items(),
                 (QList<ImageCombo::Item>{{"00", "선택안함"}, {"111", "건수그룹"}, {"313", "요금그룹"}}));
        // The popup starts with no group chosen, and its rules are asked for with group number
        // "0".
        QCOMPARE(m_setup->server.requestFields(kRuleReq, "VAL"), QStringList{sep({"0", "0"})});
        popup->cbWkGrpNo->setValue("313");
        QCOMPARE(m_setup->server.requestFields(kRuleReq, "VAL").last(), sep({"13", "0"}));
        QCOMPARE(popup->cxGridPeopleWkGrpRule->bandCaption(popup->RangeBand), QStringLiteral("배달대행료"));
        QCOMPARE(shownColumn(popup->cxGridPeopleWkGrpRule, "PWG_RULE_S"), QStringList{"3000"});
        QCOMPARE(shownColumn(popup->cxGridPeopleWkGrpRule, "PWG_RULE_CHARGE"), QStringList{"10%"});
        // The same rule row as before, now read for a count group: the start of the range changes
        // from 3000 to 1.
        popup->cbWkGrpNo->setValue("111");
        QCOMPARE(popup->cxGridPeopleWkGrpRule->bandCaption(popup->RangeBand), QStringLiteral("완료건수"));
        QCOMPARE(shownColumn(popup->cxGridPeopleWkGrpRule, "PWG_RULE_S"), QStringList{"1"});
        // The popup's own captions, with the fee kind and the rule number shown.
        const GridModel *m = popup->cxGridPeopleWkGrpRule->gridModel();
        QStringList captions;
        for (int c = 0; c < m->columnCount(); ++c)
            captions << m->columnCaption(c);
        QCOMPARE(captions, (QStringList{"배달대행구분", "완료건수 이상", "완료건수이하", "수수료", "수수료구분", "수정자", "기타", "룰No"}));
        // These two columns must stay visible in the popup, so having their captions in the model
        // is not enough.
        QVERIFY(!popup->cxGridPeopleWkGrpRule->isColumnHidden(m->columnIndex("PWG_RULE_NO")));
        QVERIFY(!popup->cxGridPeopleWkGrpRule->isColumnHidden(m->columnIndex("PWG_RULE_CHARGE_TYPE")));
    }

    // The request repeats three fields for each rider: code, user, group number. ITEM_CNT is the
    // number of riders actually sent and COL_CNT the fields of one rider, so the two must match
    // the length of VAL.
    void save_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("val");
        QTest::newRow("three riders") << QStringList({"W1", "W2", "W3"}) << "111" << "3"
                                      << sep({"W1", "abc", "11", "W2", "abc", "11", "W3", "abc", "11"});
        // Choosing no group still sends a request: group number "0" takes the assignment away from
        // both riders.
        QTest::newRow("선택안함") << QStringList({"W1", "W2"}) << "00" << "2" << sep({"W1", "abc", "0", "W2", "abc", "0"});
        // Empty codes are dropped before counting, so three entries give one item.
        QTest::newRow("empty codes skipped") << QStringList({"", "W2", ""}) << "313" << "1" << sep({"W2", "abc", "13"});
    }
    void save()
    {
        QFETCH(QString, group);
        QFETCH(QString, val);
        QFETCH(QString, items);
        QFETCH(QStringList, codes);
        TFRM_PEOPLE_NEW *screen = openRiders();
        screen->CTV_PEOPLE_VIEW->setFocusedRow(0);
        screen->cxButton7->click();
        TFRM_PPL_WK_WKGRP *popup = FRM_PPL_WK_WKGRP;
        // Replaces the riders handed over by the screen. The save works from the popup's own list
        // and not from what is focused behind it.
        popup->FSLWK_CODE_LIST = codes;
        popup->cbWkGrpNo->setValue(group);
        answer("1");
        const int riderLoads = m_setup->server.requestFields("CS07_01_V02", "VAL").size();
        popup->cxButton12->click();
        QCOMPARE(m_setup->server.requestFields("CS07_32_V01", "VAL"), QStringList{val});
        QCOMPARE(m_setup->server.requestFields("CS07_32_V01", "CALLTYPE"), QStringList{"CMM1"});
        QCOMPARE(m_setup->server.requestFields("CS07_32_V01", "ITEM_CNT"), QStringList{items});
        QCOMPARE(m_setup->server.requestFields("CS07_32_V01", "COL_CNT"), QStringList{"3"});
        QCOMPARE(messages().texts(), QStringList{"정상적으로 처리되었습니다."});
        QVERIFY(!popup->isVisible());
        // The rider list is read again once after the save, as the assignment belongs to the
        // riders shown there.
        QCOMPARE(m_setup->server.requestFields("CS07_01_V02", "VAL").size(), riderLoads + 1);
    }

    // An assignment whose reply is lost after it went out may stand: told
    // as unknown in a box that stays (never as failed), the riders read
    // again, the popup kept for a second "저장".
    void lostSaveIsToldUnknown_data() { channel_testing::addLostAfterSendRows(); }
    void lostSaveIsToldUnknown()
    {
        QFETCH(QString, fault);
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        TFRM_PEOPLE_NEW *screen = openRiders();
        screen->CTV_PEOPLE_VIEW->setFocusedRow(0);
        screen->cxButton7->click();
        TFRM_PPL_WK_WKGRP *popup = FRM_PPL_WK_WKGRP;
        popup->cbWkGrpNo->setValue("111");
        // Set only after the popup has loaded its groups and rules, so the fault hits the save and
        // nothing before it.
        m_setup->server.setReply("CS07_32_V01", channel_testing::lostReply(fault));
        const int riderLoads = m_setup->server.requestFields("CS07_01_V02", "VAL").size();
        messages().clear();
        popup->cxButton12->click();
        QCOMPARE(m_setup->server.requestFields("CS07_32_V01", "VAL").size(), 1);
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("차감그룹 지정 결과를 확인하지 못했습니다. 다시 읽은 배송원 "
                                                                "목록을 확인한 뒤 다시 시도하세요.")});
        QCOMPARE(messages().shown.constLast().kind, QStringLiteral("E"));
        QVERIFY(popup->isVisible());
        // The list is reloaded although the result is unknown; the message sends the user to it to
        // see whether the assignment went through.
        QCOMPARE(m_setup->server.requestFields("CS07_01_V02", "VAL").size(), riderLoads + 1);
    }

    void failedOrEmptySave()
    {
        TFRM_PEOPLE_NEW *screen = openRiders();
        screen->CTV_PEOPLE_VIEW->setFocusedRow(0);
        screen->cxButton7->click();
        TFRM_PPL_WK_WKGRP *popup = FRM_PPL_WK_WKGRP;
        // Only empty codes: nothing to send.
        popup->FSLWK_CODE_LIST = QStringList({"", ""});
        popup->cxButton12->click();
        QVERIFY(m_setup->server.requestFields("CS07_32_V01", "VAL").isEmpty());
        QCOMPARE(messages().texts(), QStringList{"선택된 기사가 없습니다."});
        QVERIFY(popup->isVisible());
        // A refusal is shown, not logged, and the popup stays.
        messages().clear();
        // Empties the log first, so the check below sees only what this refused save writes.
        channel_testing::clearDailyLog();
        popup->FSLWK_CODE_LIST = QStringList{"W1"};
        answer("-3");
        popup->cxButton12->click();
        // The refusal is built from a general text, a line break, and the code and message of the
        // reply. The group save differs: it shows the message alone and logs it.
        QCOMPARE(messages().texts(), QStringList{gLanText[0] + "\r\n-3:bad"});
        QVERIFY(!channel_testing::dailyLog().contains(" is Fail "));
        QVERIFY(popup->isVisible());
        // After a refusal the save button has to come back, otherwise the popup left open would be
        // of no use for a second try.
        QTRY_VERIFY(popup->cxButton12->isEnabled());
    }
};

// Each test class needs its own entry here. SignedInCase has none because it is only the base of
// the others. The classes are declared in a .cpp file, so the moc output has to be included after
// them.
QORVORT_TEST(TestWkGrpRuleRow)
QORVORT_TEST(TestWkGrpSheet)
QORVORT_TEST(TestWkGrpEditors)
QORVORT_TEST(TestWkGrpAssign)
#include "tst_people_rules.moc"
