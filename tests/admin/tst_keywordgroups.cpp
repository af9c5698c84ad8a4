// The store screen's keyword groups: staged edits on screen, the save that
// sends headers before members, "<<추가" without a chosen group, and the
// discard question on a store change.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "KeywordFixture.h"
#include "admin/GRPMSGU.h"
#include "support/RecordingPresenter.h"
#include "widgets/CheckCombo.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using namespace keyword_testing;
using admin_testing::joined;
using admin_testing::okReply;
using testing_support::messages;

namespace {

QStringList groupNames(TFRM_STOREINFO *s)
{
    return column(s->cxGridProductGrpGrp, QStringLiteral("GRP_GRP_GRPNM"));
}

QStringList memberNos(TFRM_STOREINFO *s)
{
    return column(s->CTV_GRP_ADDR_DATA, QStringLiteral("ADDR_NO"));
}

void focusGroup(TFRM_STOREINFO *s, const QString &name)
{
    GridView *g = s->cxGridProductGrpGrp;
    for (int row = 0; row < g->rowCountShown(); ++row)
        if (g->gridModel()->value(g->rowRecord(row), QStringLiteral("GRP_GRP_GRPNM")).toString() == name)
            g->setFocusedRow(row);
}

void focusMember(TFRM_STOREINFO *s, const QString &no)
{
    GridView *g = s->CTV_GRP_ADDR_DATA;
    for (int row = 0; row < g->rowCountShown(); ++row)
        if (g->gridModel()->value(g->rowRecord(row), QStringLiteral("ADDR_NO")).toString() == no)
            g->setFocusedRow(row);
}

// Ticks the search results with these numbers and presses "<<추가".
void addResults(TFRM_STOREINFO *s, const QStringList &nos)
{
    for (const QString &no : nos)
        tick(s->cxGridADDRGrpAll, QStringLiteral("ADDR_NO"), no, QStringLiteral("CHK"));
    s->cxButton13->click();
}

// A new group through the name popup.
void addGroup(TFRM_STOREINFO *s, const QString &name)
{
    s->cxButton20->click();
    QVERIFY(FRM_GRP_MSG && FRM_GRP_MSG->isVisible());
    QCOMPARE(FRM_GRP_MSG->btnGoodsGrpApply->text(), QStringLiteral("추가"));
    FRM_GRP_MSG->CTE_GRP_NAME->setText(name);
    FRM_GRP_MSG->btnGoodsGrpApply->click();
    QVERIFY(!FRM_GRP_MSG->isVisible());
}

QList<QJsonObject> requestsOf(channel_testing::ServiceSetup *setup, const QString &code)
{
    QList<QJsonObject> out;
    for (const QJsonObject &r : setup->server.requests())
        if (r.value("REQNUM").toString() == code)
            out << r;
    return out;
}

// A second 시/도 with one 구/군 and no places: 경기 성남시 (정자동).
void addGyeonggi()
{
    TADDR_2 d;
    d.ADDR2 = QStringLiteral("성남시");
    d.SL_ADDR3 = {QStringLiteral("정자동")};
    d.SL_ADDR8 = {QStringLiteral("정자1동")};
    TADDR_1 g;
    g.ADDR1 = QStringLiteral("경기");
    g.ADDR2 = {d};
    g.SL_ADDR2 = {QStringLiteral("성남시")};
    gAddr1 << g;
    gslAddr1 << g.ADDR1;
}

QStringList checkComboItems(CheckCombo *c)
{
    QStringList out;
    for (int i = 0; i < c->itemCount(); ++i)
        out << c->itemCaption(i);
    return out;
}

} // namespace

class TestKeywordGroups : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    // The screen on "그룹관리" with store 1's groups and the search results
    // of 서울 강남구 (101, 102, 104).
    TFRM_STOREINFO *openGroups()
    {
        TFRM_STOREINFO *s = openAddrPage(m_setup, 1);
        s->btnGrpAllGoodsWordSearch->click();
        m_setup->server.clearRequests();
        return s;
    }

private slots:
    void init()
    {
        m_setup = storeinfo_testing::startSession();
        QVERIFY(m_setup);
        setAddressTree();
    }
    void cleanup() { endSession(m_setup); }

    void pageShowsTheStoresGroups()
    {
        TFRM_STOREINFO *s = openGroups();
        QCOMPARE(groupNames(s), (QStringList{"기타", "아파트", "학교"}));
        QCOMPARE(s->FSAREAGRP_SELECT_ST_CODE, kSt1);
        QCOMPARE(column(s->cxGridADDRGrpAll, "ADDR_NO"), (QStringList{"101", "102", "104"}));
        // A place the tree does not hold is not shown, yet stays a member.
        focusGroup(s, "아파트");
        QCOMPARE(memberNos(s), (QStringList{"101", "102"}));
        QCOMPARE(s->FGroups.find("1")->members(), (QStringList{key(101), "서울,강남구,999", key(102)}));
        QCOMPARE(s->CLB_GRP_SELECT_GRPNM->text(), QStringLiteral("아파트"));
        QVERIFY(!s->FGroups.hasChanges());
    }

    // Headers go first, each changed group in row order; then each changed
    // member list, a new group's under the number its header got, an
    // emptied group as one "ONLY_DELETE" row.
    void saveSendsHeadersThenMembers()
    {
        TFRM_STOREINFO *s = openGroups();
        addGroup(s, "새그룹");
        focusGroup(s, "새그룹");
        addResults(s, {"104", "101"});
        QCOMPARE(memberNos(s), (QStringList{"101", "104"}));
        s->proc_Grp_Change("2", "2", "학교2");
        focusGroup(s, "학교2");
        tick(s->CTV_GRP_ADDR_DATA, "ADDR_NO", "103", "CHK");
        s->cxButton14->click();
        QVERIFY(memberNos(s).isEmpty());

        m_setup->server.setReply(kHeaderReq, okReply("77"));
        m_setup->server.setReply(kMembersReq, okReply());
        s->btnAreaGrpInfoSave->click();

        QStringList codes;
        for (const QString &c : m_setup->server.requestCodes())
            if (c.startsWith("CS08_0"))
                codes << c;
        QCOMPARE(codes, (QStringList{kHeaderReq, kHeaderReq, kMembersReq, kMembersReq}));
        QCOMPARE(m_setup->server.requestFields(kHeaderReq, "VAL"),
                 (QStringList{joined({kSt1, "abc", "학교2", "2", "1", "2"}), joined({kSt1, "abc", "새그룹", "", "1", "3"})}));
        const QList<QJsonObject> members = requestsOf(m_setup, kMembersReq);
        QCOMPARE(members.at(0).value("VAL").toString(), joined({kSt1, "abc", "2", "0", "", "0"}));
        QCOMPARE(members.at(0).value("ITEM_CNT").toString(), QStringLiteral("1"));
        QCOMPARE(members.at(1).value("VAL").toString(),
                 joined({kSt1, "abc", "77", "0", "101", "0", kSt1, "abc", "77", "1", "104", "1"}));
        QCOMPARE(members.at(1).value("ITEM_CNT").toString(), QStringLiteral("2"));
        for (const QJsonObject &r : members) {
            QCOMPARE(r.value("CALLTYPE").toString(), QStringLiteral("CMM1"));
            QCOMPARE(r.value("COL_CNT").toString(), QStringLiteral("6"));
        }
        // Saved, then reloaded from the server: nothing left to ask about.
        QVERIFY(m_setup->server.requestCodes().contains(kPlacesReq));
        QVERIFY(!s->FGroups.hasChanges());
        QVERIFY(messages().texts().isEmpty());
    }

    // A new group whose header reply is lost after it went out may be
    // stored: told as unknown in a box that stays (never "failed"), its
    // members not sent; kept on the user's word, it is saved next time under
    // the number the server read back shows for its name, not made again.
    // A member list whose reply is lost is told as unknown too.
    void lostSaveIsToldUnknown_data() { channel_testing::addLostAfterSendRows({"그룹", "그룹데이터"}); }
    void lostSaveIsToldUnknown()
    {
        QFETCH(QString, action);
        QFETCH(QString, fault);
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        TFRM_STOREINFO *s = openGroups();
        const bool header = action == QStringLiteral("그룹");
        if (header) {
            addGroup(s, "새그룹");
            focusGroup(s, "새그룹");
            addResults(s, {"104"});
            m_setup->server.setReply(kHeaderReq, channel_testing::lostReply(fault));
        } else {
            focusGroup(s, "학교");
            addResults(s, {"104"});
            m_setup->server.setReply(kMembersReq, channel_testing::lostReply(fault));
        }
        // What the server holds: the new group made, as number 77.
        using namespace channel_testing;
        const QJsonObject page = replyPage(
            QStringLiteral("1"), QString(),
            fieldTextRows({{kSt1, "1", "아파트", "1", "1"}, {kSt1, "2", "학교", "1", "2"}, {kSt1, "77", "새그룹", "1", "3"}}),
            fieldTextRows({nameRow(kSt1, "1", 101, "강남역"), nameRow(kSt1, "2", 103)}));
        m_setup->server.setReply(kPlacesReq,
                                 FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Compact))}));
        // The notice, then "no" to the reload's question: the changes stay.
        for (int answer : {1, 2})
            messages().answers.enqueue(answer);
        s->btnAreaGrpInfoSave->click();
        QCOMPARE(messages().texts().value(0),
                 (header ? QStringLiteral("명칭그룹 저장") : QStringLiteral("명칭그룹 데이터 저장"))
                     + QStringLiteral(" 결과를 확인하지 못했습니다. 서버에서 다시 읽은 내용을 확인한 뒤 다시 시도하세요.\r\n")
                     + (header ? QStringLiteral("새그룹") : QStringLiteral("학교")));
        QCOMPARE(messages().shown.constFirst().kind, QStringLiteral("E"));
        QVERIFY(!messages().texts().join(QLatin1Char('\n')).contains(QStringLiteral("입력에 실패")));
        QVERIFY(requestsOf(m_setup, kMembersReq).size() == (header ? 0 : 1));
        if (!header)
            return;
        QVERIFY(s->FGroups.hasChanges());
        m_setup->server.setReply(kHeaderReq, okReply("78"));
        m_setup->server.setReply(kMembersReq, okReply());
        messages().clear();
        QTRY_VERIFY(s->btnAreaGrpInfoSave->isEnabled());
        s->btnAreaGrpInfoSave->click();
        const QStringList headers = m_setup->server.requestFields(kHeaderReq, "VAL");
        QCOMPARE(headers.size(), 2);
        QCOMPARE(headers.at(0), joined({kSt1, "abc", "새그룹", "", "1", "3"}));
        QCOMPARE(headers.at(1), joined({kSt1, "abc", "새그룹", "77", "1", "3"}));
    }

    // A refused header stops the headers; the new groups after it send no
    // members and say so, keeping their changes.
    void refusedHeaderStopsLaterGroups()
    {
        TFRM_STOREINFO *s = openGroups();
        for (const QString &name : {QStringLiteral("C"), QStringLiteral("D")}) {
            addGroup(s, name);
            focusGroup(s, name);
            addResults(s, {"102"});
        }
        s->proc_Grp_Change("2", "1", "아파트2");
        m_setup->server.queueReply(kHeaderReq, FakeReply{okReply(), {}, 0, 0, 3});
        m_setup->server.setReply(kHeaderReq, okReply("", "-1", "refused"));
        // The two notices, then "no" to the reload's question: the changes stay.
        for (int answer : {1, 1, 2})
            messages().answers.enqueue(answer);
        s->btnAreaGrpInfoSave->click();
        QCOMPARE(requestsOf(m_setup, kHeaderReq).size(), 2);
        QVERIFY(requestsOf(m_setup, kMembersReq).isEmpty());
        const QString tail = QStringLiteral("그룹이 입력에 실패하여 해당 그룹데이터는 입력되지 않습니다.\r\n다시 시도하여 주시기 바랍니다.");
        QCOMPARE(messages().texts().mid(0, 2), (QStringList{"C" + tail, "D" + tail}));
        QCOMPARE(messages().texts().size(), 3);
        QVERIFY(s->FGroups.hasChanges());
        QCOMPARE(s->FGroups.find(s->FGroups.groups().at(3).number)->state, QStringLiteral("1"));
    }

    // With no group chosen each ticked place goes to the group of its
    // keyword category (made when missing; "기타" without one); a place
    // already in that group is not added again.
    void addWithoutChosenGroup()
    {
        TFRM_STOREINFO *s = openGroups();
        QVERIFY(s->FSGRP_SELECT_GRP_NO.isEmpty());
        addResults(s, {"101", "102", "104"});
        QCOMPARE(groupNames(s), (QStringList{"기타", "아파트", "학교", "역", "몰"}));
        const auto membersOf = [s](const QString &name) {
            return s->FGroups.groups().at(s->FGroups.indexOfName(name)).members();
        };
        QCOMPARE(membersOf("역"), QStringList{key(101)});
        QCOMPARE(membersOf("몰"), QStringList{key(102)});
        QCOMPARE(membersOf("기타"), QStringList{key(104)});
        addResults(s, {"101"});
        QCOMPARE(membersOf("역"), QStringList{key(101)});
        QCOMPARE(groupNames(s).size(), 5);
        // Every result is unticked afterwards.
        QCOMPARE(column(s->cxGridADDRGrpAll, "CHK"), (QStringList{"N", "N", "N"}));

        // Into a chosen group: its members already there are not added twice.
        focusGroup(s, "아파트");
        addResults(s, {"102", "104"});
        QCOMPARE(memberNos(s), (QStringList{"101", "102", "104"}));
        QCOMPARE(membersOf("아파트"), (QStringList{key(101), "서울,강남구,999", key(102), key(104)}));
    }

    // Declining the discard question keeps the store whose groups are
    // shown in the combo; the next change asks again and works.
    void declinedDiscardShowsTheOldStore()
    {
        TFRM_STOREINFO *s = openGroups();
        s->proc_Grp_Change("2", "2", "학교2");
        messages().answers.enqueue(2);
        s->CCB_ADDR_GRP_ST->setValue(kSt2);
        QCOMPARE(messages().texts().size(), 1);
        QVERIFY(messages().texts().first().startsWith(QStringLiteral("변경된 정보가 있습니다.")));
        QCOMPARE(s->CCB_ADDR_GRP_ST->value(), kSt1);
        QCOMPARE(s->FSAREAGRP_SELECT_ST_CODE, kSt1);
        QCOMPARE(groupNames(s), (QStringList{"기타", "아파트", "학교2"}));
        QVERIFY(!m_setup->server.requestCodes().contains(kPlacesReq));

        messages().answers.enqueue(1);
        m_setup->server.queueReply(kPlacesReq, FakeReply{otherStorePlacesReply(), {}, 0, 0, 3});
        s->CCB_ADDR_GRP_ST->setValue(kSt2);
        QCOMPARE(messages().texts().size(), 2);
        QCOMPARE(s->FSAREAGRP_SELECT_ST_CODE, kSt2);
        QCOMPARE(groupNames(s), (QStringList{"기타", "단골"}));
        QVERIFY(!s->FGroups.hasChanges());
    }

    // A store change returns the search to "법정동" with its dong names.
    void storeChangeResetsDongKind()
    {
        TFRM_STOREINFO *s = openGroups();
        s->cxComboBox1->setCurrentIndex(1);
        QCOMPARE(s->CCB_ADDR3->itemCaption(0), QStringLiteral("역삼1동"));
        s->CCB_ADDR_GRP_ST->setValue(kSt2);
        QCOMPARE(s->cxComboBox1->currentText(), QStringLiteral("법정동"));
        QStringList dongs;
        for (int i = 0; i < s->CCB_ADDR3->itemCount(); ++i)
            dongs << s->CCB_ADDR3->itemCaption(i);
        QCOMPARE(dongs, (QStringList{"역삼동", "삼성동"}));
    }

    // Agreeing to discard, then a store search or branch that finds no
    // store: nothing is reloaded, so the groups and their edits stay, and
    // "<<추가" still files into the selected group.
    void agreedDiscardWithoutReloadKeepsGroups_data()
    {
        QTest::addColumn<bool>("byBranch");
        QTest::newRow("store search finds nothing") << false;
        QTest::newRow("branch without stores") << true;
    }
    void agreedDiscardWithoutReloadKeepsGroups()
    {
        QFETCH(bool, byBranch);
        TBR_LIST empty;
        empty.HD_CODE = QStringLiteral("H01");
        empty.BR_CODE = QStringLiteral("B02");
        empty.BR_Name = QStringLiteral("빈지사");
        empty.DATA_STATUS = QStringLiteral("1");
        gHdList[0].BR_LIST.append(empty);
        gHdList[0].SL_BRLIST.append(empty.BR_CODE);
        TFRM_STOREINFO *s = openGroups();
        focusGroup(s, "학교");
        addResults(s, {"101"});
        messages().answers.enqueue(1);
        if (byBranch) {
            QVERIFY(s->cbAreaGrpBR->setValue(QStringLiteral("B02")));
        } else {
            s->edtAreaGrpStSearch->setText(QStringLiteral("없는가맹점"));
            s->btnAreaGrpStSearch->click();
        }
        QCOMPARE(messages().texts().size(), 1);
        QCOMPARE(s->CCB_ADDR_GRP_ST->value(), kSt1);
        QVERIFY(!m_setup->server.requestCodes().contains(kPlacesReq));
        QVERIFY(s->FGroups.hasChanges());
        QCOMPARE(groupNames(s), (QStringList{"기타", "아파트", "학교"}));
        QCOMPARE(memberNos(s), (QStringList{"103", "101"}));

        addResults(s, {"102"});
        QCOMPARE(memberNos(s), (QStringList{"103", "101", "102"}));
        QCOMPARE(s->FGroups.find("2")->members(), (QStringList{key(103), key(101), key(102)}));
    }

    // Agreeing to discard before a store search that finds a store asks
    // once and shows that store's groups.
    void agreedStoreSearchAsksOnce()
    {
        TFRM_STOREINFO *s = openGroups();
        s->proc_Grp_Change("2", "2", "학교2");
        messages().answers.enqueue(1);
        m_setup->server.queueReply(kPlacesReq, FakeReply{otherStorePlacesReply(), {}, 0, 0, 3});
        s->edtAreaGrpStSearch->setText(QStringLiteral("가맹점이"));
        s->btnAreaGrpStSearch->click();
        QCOMPARE(messages().texts().size(), 1);
        QCOMPARE(s->FSAREAGRP_SELECT_ST_CODE, kSt2);
        QCOMPARE(groupNames(s), (QStringList{"기타", "단골"}));
        QVERIFY(!s->FGroups.hasChanges());
    }

    // A store change sets the search region to the store's 시/도 and 구/군
    // where the address tree holds them, with that 구/군's 법정동 names,
    // and runs no search.
    void storeChangeSetsSearchRegion_data()
    {
        QTest::addColumn<QString>("addr1");
        QTest::addColumn<QString>("addr2");
        QTest::addColumn<QString>("shown1");
        QTest::addColumn<QString>("shown2");
        QTest::addColumn<QStringList>("dongs");
        QTest::newRow("both held") << "서울" << "중구" << "서울" << "중구" << QStringList{"명동"};
        QTest::newRow("구/군 not held") << "서울" << "동구" << "서울" << "강남구" << QStringList{"역삼동", "삼성동"};
        QTest::newRow("시/도 not held") << "서울특별시" << "중구" << "경기" << "성남시" << QStringList{"정자동"};
    }
    void storeChangeSetsSearchRegion()
    {
        QFETCH(QString, addr1);
        QFETCH(QString, addr2);
        addGyeonggi();
        gStList[1].ADDR1 = addr1;
        gStList[1].ADDR2 = addr2;
        TFRM_STOREINFO *s = openGroups();
        s->CCB_ADDR1->setCurrentIndex(s->CCB_ADDR1->findText(QStringLiteral("경기")));
        s->cxComboBox1->setCurrentIndex(1);
        QCOMPARE(s->CCB_ADDR2->currentText(), QStringLiteral("성남시"));
        s->CCB_ADDR_GRP_ST->setValue(kSt2);
        QTEST(s->CCB_ADDR1->currentText(), "shown1");
        QTEST(s->CCB_ADDR2->currentText(), "shown2");
        QCOMPARE(s->cxComboBox1->currentText(), QStringLiteral("법정동"));
        QTEST(checkComboItems(s->CCB_ADDR3), "dongs");
        QCOMPARE(column(s->cxGridADDRGrpAll, "ADDR_NO"), (QStringList{"101", "102", "104"}));
    }

    // A moved group keeps its members; a member order saves with the places
    // the tree could not show kept where they were.
    void movesKeepMembersWithTheirGroup()
    {
        TFRM_STOREINFO *s = openGroups();
        focusGroup(s, "학교");
        s->cxButton19->click();
        s->cxButton19->click();
        QCOMPARE(groupNames(s), (QStringList{"학교", "기타", "아파트"}));
        QCOMPARE(s->CLB_GRP_SELECT_GRPNM->text(), QStringLiteral("학교"));
        QCOMPARE(memberNos(s), QStringList{"103"});
        focusGroup(s, "아파트");
        QCOMPARE(memberNos(s), (QStringList{"101", "102"}));
        focusMember(s, "102");
        s->cxButton12->click();
        QCOMPARE(memberNos(s), (QStringList{"102", "101"}));
        focusGroup(s, "학교");
        focusGroup(s, "아파트");
        QCOMPARE(memberNos(s), (QStringList{"102", "101"}));

        m_setup->server.setReply(kHeaderReq, okReply());
        m_setup->server.setReply(kMembersReq, okReply());
        s->btnAreaGrpInfoSave->click();
        QCOMPARE(m_setup->server.requestFields(kHeaderReq, "VAL"),
                 (QStringList{joined({kSt1, "abc", "학교", "2", "1", "0"}), joined({kSt1, "abc", "기타", "0", "1", "1"}),
                              joined({kSt1, "abc", "아파트", "1", "1", "2"})}));
        QCOMPARE(m_setup->server.requestFields(kMembersReq, "VAL"),
                 QStringList{joined({kSt1, "abc", "1", "0", "102", "0", kSt1, "abc", "1", "1", "999", "1", kSt1, "abc",
                                     "1", "1", "101", "2"})});
    }

    // "기타" can be neither renamed nor deleted; a deleted group is shown
    // struck out and its delete button offers the undo.
    void otherGroupAndDeleteButton()
    {
        TFRM_STOREINFO *s = openGroups();
        focusGroup(s, "기타");
        s->cxButton21->click();
        s->btnGrpDeleteOrCancel->click();
        QCOMPARE(messages().texts(),
                 (QStringList{"기타 그룹은 수정, 삭제할수 없습니다.", "기타 그룹은 수정, 삭제할수 없습니다."}));
        QVERIFY(!FRM_GRP_MSG || !FRM_GRP_MSG->isVisible());
        focusGroup(s, "학교");
        s->btnGrpDeleteOrCancel->click();
        QCOMPARE(s->btnGrpDeleteOrCancel->text(), QStringLiteral("삭제취소"));
        QCOMPARE(s->FGroups.find("2")->state, QStringLiteral("3"));
        s->btnGrpDeleteOrCancel->click();
        QCOMPARE(s->FGroups.find("2")->state, QStringLiteral("2"));
        QCOMPARE(s->btnGrpDeleteOrCancel->text(), QStringLiteral("삭제"));
    }
};

QORVORT_TEST(TestKeywordGroups)
#include "tst_keywordgroups.moc"
