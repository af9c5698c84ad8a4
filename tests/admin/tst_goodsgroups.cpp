#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

#include "AdminFixture.h"
#include "admin/PROD_ADMIN_GROUPU.h"
#include "foundation/uLanSet.h"
#include "main/BoardScreen.h"
#include "support/ChannelTestKit.h"
#include "support/AccessCheck.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using namespace admin_testing;
using testing_support::messages;

namespace {

const QString kHeader = QStringLiteral("CS05_05_V01");
const QString kMembers = QStringLiteral("CS05_06_V02");
const QString kAllOrder = QStringLiteral("CS05_08_V01");

// A loaded goods group of a store (the store's group list starts with its
// "all goods" entry, as the store load leaves it).
void addGroup(int store, const QString &no, const QString &name, const QString &type, const QStringList &goods)
{
    TST_LIST &st = gStList[store];
    if (st.GOODS_GRP_LST.isEmpty()) {
        TST_GOODS_GROUP_LIST all;
        all.GRP_NO = QStringLiteral("0");
        st.GOODS_GRP_LST.append(all);
    }
    TST_GOODS_GROUP_LIST g;
    g.ST_CODE = st.ST_CODE;
    g.GRP_NO = no;
    g.GRP_NAME = name;
    g.DATA_STATUS = QStringLiteral("1");
    g.GRP_USE_TYPE = type;
    for (const QString &n : goods) {
        g.GOODS.append(makeGoods(st.ST_CODE, {n, n}));
        g.SL_GOODS.append(n);
    }
    st.GOODS_GRP_LST.append(g);
    st.SL_GROUP_NO.append(no);
}

QList<FakeFrame> headerSaved(const QString &number)
{
    const QJsonObject page = channel_testing::replyPage(QStringLiteral("1"), QString(),
                                                        channel_testing::columnObjectRows({{number}}));
    return FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Compact))});
}

FakeReply replyOf(const QList<FakeFrame> &frames)
{
    FakeReply r;
    r.frames = frames;
    return r;
}

} // namespace

class TestGoodsGroups : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    QStringList sent(const QString &req) const { return m_setup->server.requestFields(req, "VAL"); }
    TFRM_PRODUCT *open()
    {
        FRM_PRODUCT = new TFRM_PRODUCT;
        FRM_PRODUCT->btnGrpSearch->click();
        return FRM_PRODUCT;
    }
    GridModel *groups() const { return FRM_PRODUCT->cxGridProductGrpGrp->gridModel(); }
    QStringList column(const char *name) const
    {
        QStringList out;
        for (int r = 0; r < groups()->recordCount(); ++r)
            out << groups()->value(r, QString::fromLatin1(name)).toString();
        return out;
    }
    // Focuses the group with this name.
    void focus(const QString &name)
    {
        for (int r = 0; r < groups()->recordCount(); ++r)
            if (groups()->value(r, "GRP_GRP_GRPNM").toString() == name)
                QVERIFY(FRM_PRODUCT->cxGridProductGrpGrp->setFocusedRecord(r));
        QCOMPARE(FRM_PRODUCT->CLB_GRP_SELECT_GRPNM->text(), name);
    }
    void tick(GridView *grid, const char *checkColumn, const char *noColumn, const QString &no)
    {
        GridModel *m = grid->gridModel();
        for (int r = 0; r < m->recordCount(); ++r)
            if (m->value(r, QString::fromLatin1(noColumn)).toString() == no)
                m->setValue(r, QString::fromLatin1(checkColumn), QStringLiteral("Y"));
    }
    // A new group of the first type staged with one goods item.
    void addNewGroup(const QString &name, const QString &goodsNo)
    {
        FRM_PRODUCT->proc_GoodsGrp_Change("1", "", name, "1");
        focus(name);
        tick(FRM_PRODUCT->cxGridProductGrpAllGoods, "GRP_ALLGOODS_CHK", "GRP_ALLGOODS_GOODSNO", goodsNo);
        FRM_PRODUCT->cxButton13->click();
    }
    void answerSaves()
    {
        m_setup->server.setReply(kHeader, headerSaved(QString()));
        m_setup->server.setReply(kMembers, okReply());
        m_setup->server.setReply(kAllOrder, okReply());
    }

private slots:
    void init()
    {
        m_setup = startSession();
        QVERIFY(m_setup);
        gUserInfo.ID = QStringLiteral("user1");
        for (const char *no : {"101", "102", "103", "104"})
            addGoods(0, makeGoods(kSt1, {no, QStringLiteral("상품") + no}));
        addGroup(0, "11", "치킨류", "1", {"101", "102"});
        addGroup(0, "12", "음료", "1", {"103"});
        addGroup(0, "13", "배달", "3", {});
        addGroup(0, "14", "통계", "4", {});
    }
    void cleanup() { endSession(m_setup); }

    void loadsTheStoresGroups()
    {
        TFRM_PRODUCT *screen = open();
        QCOMPARE(column("GRP_GRP_GRPNM"), (QStringList{"치킨류", "음료", "배달", "통계"}));
        QCOMPARE(column("GRP_GRP_GRPSTATUS"), (QStringList{"0", "0", "0", "0"}));
        QCOMPARE(column("GRP_GRP_ORIG_GOODS").first(), QStringLiteral("101\r\n102\r\n"));
        // Type "1" is the filter at start.
        QCOMPARE(screen->cxGridProductGrpGrp->rowCountShown(), 2);
        QCOMPARE(screen->cxGridProductGrpAllGoods->recordCount(), 4);
        focus("치킨류");
        QCOMPARE(screen->cxGridProductGrpGrpGoods->recordCount(), 2);
    }

    // The staged states of a group through the editor's hand-back and the
    // delete button; provisional numbers stay unique.
    void stagedStates()
    {
        TFRM_PRODUCT *screen = open();
        screen->proc_GoodsGrp_Change("1", "", "새그룹A", "1");
        screen->proc_GoodsGrp_Change("1", "", "새그룹B", "1");
        const QString a = column("GRP_GRP_GRPNO").at(4);
        const QString b = column("GRP_GRP_GRPNO").at(5);
        screen->proc_GoodsGrp_Change("3", a, "", "");
        screen->proc_GoodsGrp_Change("1", "", "새그룹C", "1");
        QCOMPARE(column("GRP_GRP_GRPNM"), (QStringList{"치킨류", "음료", "배달", "통계", "새그룹B", "새그룹C"}));
        const QString c = column("GRP_GRP_GRPNO").at(5);
        QVERIFY(c != b);
        QVERIFY(c.startsWith('N') && b.startsWith('N'));
        // A modify of the second new group reaches it, not the third.
        screen->proc_GoodsGrp_Change("2", b, "새그룹B2", "1");
        QCOMPARE(column("GRP_GRP_GRPNM").at(4), QStringLiteral("새그룹B2"));
        QCOMPARE(column("GRP_GRP_GRPSTATUS").at(4), QStringLiteral("1"));

        screen->proc_GoodsGrp_Change("2", "12", "음료", "1");
        QCOMPARE(column("GRP_GRP_GRPSTATUS").at(1), QStringLiteral("0")); // nothing changed
        screen->proc_GoodsGrp_Change("2", "12", "음료수", "1");
        QCOMPARE(column("GRP_GRP_GRPSTATUS").at(1), QStringLiteral("2"));
        focus("치킨류");
        screen->btnGrpDeleteOrCancel->click();
        QCOMPARE(column("GRP_GRP_GRPSTATUS").at(0), QStringLiteral("3"));
        QCOMPARE(screen->btnGrpDeleteOrCancel->text(), QStringLiteral("삭제취소"));
        // The deleted group is drawn red and struck out, the others plain.
        const QModelIndex deleted = groups()->index(0, 0);
        QCOMPARE(groups()->data(deleted, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(groups()->data(deleted, Qt::FontRole).value<QFont>().strikeOut());
        QVERIFY(!groups()->data(groups()->index(1, 0), Qt::FontRole).isValid());
        screen->btnGrpDeleteOrCancel->click();
        QCOMPARE(column("GRP_GRP_GRPSTATUS").at(0), QStringLiteral("2"));
        QCOMPARE(screen->btnGrpDeleteOrCancel->text(), QStringLiteral("삭제"));
        QVERIFY(!groups()->data(deleted, Qt::FontRole).isValid());
    }

    // Moving one group sends every group with its position; a deleted one
    // goes with status "0".
    void movedGroupSendsEveryGroup()
    {
        TFRM_PRODUCT *screen = open();
        answerSaves();
        focus("음료");
        screen->cxButton19->click(); // up
        QCOMPARE(column("GRP_GRP_GRPNM").mid(0, 2), (QStringList{"음료", "치킨류"}));
        screen->btnGrpInfoSave->click();
        QCOMPARE(sent(kHeader), (QStringList{joined({kSt1, "user1", "음료", "12", "1", "1", "0"}),
                                             joined({kSt1, "user1", "치킨류", "11", "1", "1", "1"}),
                                             joined({kSt1, "user1", "배달", "13", "1", "3", "2"}),
                                             joined({kSt1, "user1", "통계", "14", "1", "4", "3"})}));
        QVERIFY(sent(kMembers).isEmpty());
        QVERIFY(sent(kAllOrder).isEmpty());
    }

    // Goods added after the goods order was changed are still sent; a group
    // emptied sends one marker row.
    void memberListsAsStaged()
    {
        TFRM_PRODUCT *screen = open();
        answerSaves();
        focus("치킨류");
        screen->cxGridProductGrpGrpGoods->setFocusedRecord(1);
        screen->cxButton12->click(); // first: 102 101
        tick(screen->cxGridProductGrpAllGoods, "GRP_ALLGOODS_CHK", "GRP_ALLGOODS_GOODSNO", "104");
        tick(screen->cxGridProductGrpAllGoods, "GRP_ALLGOODS_CHK", "GRP_ALLGOODS_GOODSNO", "101");
        screen->cxButton13->click(); // <<추가: 104 joins, 101 is there
        QCOMPARE(screen->cxGridProductGrpGrpGoods->recordCount(), 3);
        focus("음료");
        tick(screen->cxGridProductGrpGrpGoods, "GRP_GRPGOODS_CHK", "GRP_GRPGOODS_GOODSNO", "103");
        screen->cxButton14->click(); // 삭제: the group is empty
        QCOMPARE(screen->cxGridProductGrpGrpGoods->recordCount(), 0);
        screen->btnGrpInfoSave->click();
        QVERIFY(sent(kHeader).isEmpty());
        QCOMPARE(sent(kMembers), (QStringList{joined({"11", "0", "102", "0", kSt1, "11", "1", "101", "1", kSt1,
                                                      "11", "1", "104", "2", kSt1}),
                                              joined({"12", "0", "", "0", kSt1})}));
        QCOMPARE(m_setup->server.requestFields(kMembers, "CALLTYPE"), (QStringList{"CMM1", "CMM1"}));
    }

    // The all-goods order goes only after a move that moved a row.
    void allGoodsOrderOnlyAfterAMove()
    {
        TFRM_PRODUCT *screen = open();
        answerSaves();
        screen->cxGridProductGrpAllGoods->setFocusedRecord(0);
        screen->cxButton26->click(); // first: already first
        screen->btnGrpInfoSave->click();
        QVERIFY(sent(kAllOrder).isEmpty());
        QTRY_VERIFY(screen->btnGrpInfoSave->isEnabled());
        screen->cxGridProductGrpAllGoods->setFocusedRecord(0);
        screen->cxButton27->click(); // last
        screen->btnGrpInfoSave->click();
        QCOMPARE(sent(kAllOrder), QStringList{joined({kSt1, "102", "0", "user1", kSt1, "103", "1", "user1", kSt1,
                                                      "104", "2", "user1", kSt1, "101", "3", "user1"})});
    }

    // A group's goods list whose reply is lost after it went out may stand:
    // told as unknown in a box that stays (never as failed), the save button
    // marked.
    void lostMemberListIsToldUnknown_data() { channel_testing::addLostAfterSendRows(); }
    void lostMemberListIsToldUnknown()
    {
        QFETCH(QString, fault);
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        TFRM_PRODUCT *screen = open();
        answerSaves();
        m_setup->server.setReply(kMembers, channel_testing::lostReply(fault));
        focus("치킨류");
        screen->cxGridProductGrpGrpGoods->setFocusedRecord(1);
        screen->cxButton12->click(); // first: 102 101
        messages().clear();
        screen->btnGrpInfoSave->click();
        QCOMPARE(sent(kMembers).size(), 1);
        // Then the reload asks before it drops the changes still staged.
        QCOMPARE(messages().texts().value(0), QStringLiteral("상품그룹 상품 저장 결과를 확인하지 못했습니다. 서버에서 "
                                                             "다시 읽은 내용을 확인한 뒤 다시 시도하세요.\r\n치킨류"));
        QCOMPARE(messages().shown.constFirst().kind, QStringLiteral("E"));
        QVERIFY(!messages().texts().join(QLatin1Char('\n')).contains(gLanText[43]));
        QVERIFY(screen->btnGrpInfoSave->text().endsWith(QStringLiteral(" *")));
    }

    // The all-goods order whose reply is lost after it went out may stand:
    // told as unknown in a box that stays; a refusal is told by the server's
    // message. Neither is silent, and the screen is read again after the save.
    void allGoodsOrderNotSavedIsTold_data()
    {
        channel_testing::addLostAfterSendRows();
        QTest::newRow("refused") << QStringLiteral("refused");
    }
    void allGoodsOrderNotSavedIsTold()
    {
        QFETCH(QString, fault);
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        TFRM_PRODUCT *screen = open();
        answerSaves();
        if (fault == QLatin1String("refused"))
            m_setup->server.setReply(kAllOrder, okReply(QString(), "-2", "잠김"));
        else
            m_setup->server.setReply(kAllOrder, channel_testing::lostReply(fault));
        screen->cxGridProductGrpAllGoods->setFocusedRecord(0);
        screen->cxButton27->click(); // last
        messages().clear();
        screen->btnGrpInfoSave->click();
        QCOMPARE(sent(kAllOrder).size(), 1);
        if (fault == QLatin1String("refused")) {
            QCOMPARE(messages().texts(), QStringList{gLanText[0] + QStringLiteral("\r\n-2:잠김")});
        } else {
            QCOMPARE(messages().texts(), QStringList{QStringLiteral("전체상품 순서 저장 결과를 확인하지 못했습니다. 서버에서 "
                                                                    "다시 읽은 내용을 확인한 뒤 다시 시도하세요.")});
            QCOMPARE(messages().shown.constLast().kind, QStringLiteral("E"));
        }
    }

    // A new group gets its number before its goods are sent; a refused one
    // sends no goods and is named.
    void newGroupsAndARefusedHeader()
    {
        TFRM_PRODUCT *screen = open();
        answerSaves();
        addNewGroup(QStringLiteral("세트"), QStringLiteral("101"));
        m_setup->server.queueReply(kHeader, replyOf(headerSaved("701")));
        screen->btnGrpInfoSave->click();
        QCOMPARE(sent(kHeader), QStringList{joined({kSt1, "user1", "세트", "", "1", "1", "4"})});
        QCOMPARE(sent(kMembers), QStringList{joined({"701", "0", "101", "0", kSt1})});

        m_setup->server.clearRequests();
        QTRY_VERIFY(screen->btnGrpInfoSave->isEnabled());
        screen->proc_GoodsGrp_Change("1", "", "실패그룹", "1");
        focus("실패그룹");
        tick(screen->cxGridProductGrpAllGoods, "GRP_ALLGOODS_CHK", "GRP_ALLGOODS_GOODSNO", "102");
        screen->cxButton13->click();
        m_setup->server.queueReply(kHeader, replyOf(okReply(QString(), "-1", "중복")));
        messages().answers.enqueue(1); // the failure told
        messages().answers.enqueue(2); // the staging kept at the reload
        screen->btnGrpInfoSave->click();
        QCOMPARE(sent(kHeader).size(), 1);
        QVERIFY(sent(kMembers).isEmpty());
        // The group is named; the reload then asks, since the group keeps its staging.
        const QStringList texts = messages().texts();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.at(0), QStringLiteral("실패그룹그룹이 입력에 실패하여 해당 그룹데이터는 입력되지 않습니다.\r\n"
                                             "다시 시도하여 주시기 바랍니다."));
        QVERIFY(texts.at(1).startsWith(QStringLiteral("변경된 정보가 있습니다.")));
        QCOMPARE(column("GRP_GRP_GRPNM").constLast(), QStringLiteral("실패그룹"));
    }

    // A new group whose header reply is lost after it went out: told as
    // unknown in a box that stays, its staging kept and the save marked; the
    // next save reads the groups back first and, finding the group there,
    // saves it as that group instead of making a second one.
    void lostHeaderIsToldAndNotMadeTwice_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("reply dropped") << "dropped";
        QTest::newRow("reply unreadable") << "unreadable";
        QTest::newRow("connection reset") << "reset";
    }
    void lostHeaderIsToldAndNotMadeTwice()
    {
        QFETCH(QString, fault);
        int readBacks = 0;
        const testing_support::ScopedHook readBack(gReInitialization, [&readBacks](int) {
            ++readBacks;
            // The server made the group before its reply was lost.
            if (!gStList[0].SL_GROUP_NO.contains(QStringLiteral("702")))
                addGroup(0, "702", "세트", "1", {});
        });
        TFRM_PRODUCT *screen = open();
        answerSaves();
        addNewGroup(QStringLiteral("세트"), QStringLiteral("101"));
        m_setup->server.queueReply(kHeader, channel_testing::lostReply(fault));
        messages().answers.enqueue(1); // the unknown outcome told
        messages().answers.enqueue(2); // the staging kept at the reload
        screen->btnGrpInfoSave->click();
        QCOMPARE(sent(kHeader), QStringList{joined({kSt1, "user1", "세트", "", "1", "1", "4"})});
        QVERIFY(sent(kMembers).isEmpty());
        const QStringList texts = messages().texts();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.at(0), QStringLiteral("상품그룹 저장 결과를 확인하지 못했습니다. 서버에서 다시 읽은 내용을 "
                                             "확인한 뒤 다시 시도하세요.\r\n세트"));
        QCOMPARE(messages().shown.at(0).autoCloseMs, 0);
        QVERIFY(texts.at(1).startsWith(QStringLiteral("변경된 정보가 있습니다.")));
        QCOMPARE(column("GRP_GRP_GRPNM").constLast(), QStringLiteral("세트"));
        QCOMPARE(screen->btnGrpInfoSave->text(), QStringLiteral("저장 *"));

        messages().clear();
        m_setup->server.clearRequests();
        QTRY_VERIFY(screen->btnGrpInfoSave->isEnabled());
        const int before = readBacks;
        screen->btnGrpInfoSave->click();
        QVERIFY(readBacks > before);
        // Sent as the group the server holds, with its goods: no second group.
        QCOMPARE(sent(kHeader), QStringList{joined({kSt1, "user1", "세트", "702", "1", "1", "4"})});
        QCOMPARE(sent(kMembers), QStringList{joined({"702", "0", "101", "0", kSt1})});
        QCOMPARE(screen->btnGrpInfoSave->text(), QStringLiteral("저장"));
    }

    // The type filter hides groups of other types, their staged changes
    // are saved all the same.
    void filterHidesButSaves()
    {
        TFRM_PRODUCT *screen = open();
        answerSaves();
        screen->proc_GoodsGrp_Change("2", "11", "치킨", "1");
        QVERIFY(screen->cbGroupType->setValue("3"));
        QCOMPARE(screen->cxGridProductGrpGrp->rowCountShown(), 1);
        screen->btnGrpInfoSave->click();
        QCOMPARE(sent(kHeader), QStringList{joined({kSt1, "user1", "치킨", "11", "1", "1", "0"})});
    }

    // A store with a master store shows the master's shared groups instead
    // of its own and saves them under the master's code.
    void masterStoreGroups()
    {
        gStList[1].MASTER_ST_CODE = kSt1;
        addGroup(1, "21", "지점매장", "1", {});
        addGroup(1, "22", "지점통계", "4", {});
        FRM_PRODUCT = new TFRM_PRODUCT;
        QVERIFY(FRM_PRODUCT->CCB_GRP_ST->setValue(kSt2));
        QCOMPARE(FRM_PRODUCT->FSGRP_SELECT_MASTER_ST_CODE, kSt1);
        QCOMPARE(column("GRP_GRP_GRPNM"), (QStringList{"지점매장", "통계"}));
        answerSaves();
        FRM_PRODUCT->proc_GoodsGrp_Change("2", "14", "통계2", "4");
        FRM_PRODUCT->proc_GoodsGrp_Change("2", "21", "지점매장2", "1");
        FRM_PRODUCT->btnGrpInfoSave->click();
        QCOMPARE(sent(kHeader), (QStringList{joined({kSt2, "user1", "지점매장2", "21", "1", "1", "0"}),
                                             joined({kSt1, "user1", "통계2", "14", "1", "4", "1"})}));
    }

    // Deleting the focused group that was never saved leaves no group focused,
    // its type included.
    void deletingTheFocusedNewGroup()
    {
        TFRM_PRODUCT *screen = open();
        QVERIFY(screen->cbGroupType->setValue("3"));
        screen->proc_GoodsGrp_Change("1", "", "새그룹", "3");
        focus("새그룹");
        QCOMPARE(screen->FSGRP_SELECT_GRP_TYPE, QStringLiteral("3"));
        screen->btnGrpDeleteOrCancel->click();
        QVERIFY(!column("GRP_GRP_GRPNM").contains(QStringLiteral("새그룹")));
        QVERIFY(screen->FSGRP_SELECT_GRP_NO.isEmpty());
        QVERIFY(screen->FSGRP_SELECT_GRP_TYPE.isEmpty());
    }

    // The group tab's side columns get a third of the form less a margin,
    // rounded; the middle one the rest.
    void groupColumnWidths_data()
    {
        QTest::addColumn<int>("formWidth");
        QTest::addColumn<int>("side");
        QTest::newRow("rounded down") << 1200 << 393;
        QTest::newRow("rounded up") << 1300 << 427;
    }
    void groupColumnWidths()
    {
        QFETCH(int, formWidth);
        QFETCH(int, side);
        TFRM_PRODUCT *screen = open();
        screen->cxPageControl1->setCurrentWidget(screen->cxTabSheet1);
        screen->resize(formWidth, 700);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        screen->proc_SizeGrpPanels();
        const QList<int> sizes = screen->splGrp->sizes();
        QCOMPARE(sizes.at(0), side);
        QCOMPARE(sizes.at(2), side);
        QCOMPARE(sizes.at(1), screen->splGrp->width() - 2 * screen->splGrp->handleWidth() - 2 * side);
    }

    // A group save has the main window load the store data again, once.
    void saveReSyncsTheStoreData()
    {
        QList<int> calls;
        testing_support::ScopedHook hook(gReInitialization, [&](int part) { calls << part; });
        TFRM_PRODUCT *screen = open();
        answerSaves();
        screen->proc_GoodsGrp_Change("2", "12", "음료수", "1");
        QVERIFY(calls.isEmpty());
        screen->btnGrpInfoSave->click();
        QCOMPARE(sent(kHeader).size(), 1);
        QCOMPARE(calls, QList<int>{1});
    }

    // A refused header leaves its group staged with its goods unsent; the
    // groups after it are still saved with their goods.
    void refusedHeaderDoesNotStopTheOthers()
    {
        TFRM_PRODUCT *screen = open();
        answerSaves();
        focus("치킨류");
        tick(screen->cxGridProductGrpAllGoods, "GRP_ALLGOODS_CHK", "GRP_ALLGOODS_GOODSNO", "103");
        screen->cxButton13->click();
        screen->proc_GoodsGrp_Change("2", "11", "치킨", "1");
        focus("음료");
        tick(screen->cxGridProductGrpAllGoods, "GRP_ALLGOODS_CHK", "GRP_ALLGOODS_GOODSNO", "104");
        screen->cxButton13->click();
        screen->proc_GoodsGrp_Change("2", "12", "음료수", "1");
        m_setup->server.queueReply(kHeader, replyOf(okReply(QString(), "-1", "중복")));
        messages().answers.enqueue(1); // the refused group told
        messages().answers.enqueue(2); // the staging kept at the reload
        screen->btnGrpInfoSave->click();
        QCOMPARE(sent(kHeader), (QStringList{joined({kSt1, "user1", "치킨", "11", "1", "1", "0"}),
                                             joined({kSt1, "user1", "음료수", "12", "1", "1", "1"})}));
        QCOMPARE(sent(kMembers), QStringList{joined({"12", "0", "103", "0", kSt1, "12", "1", "104", "1", kSt1})});
        QCOMPARE(column("GRP_GRP_GRPSTATUS"), (QStringList{"2", "0", "0", "0"}));
    }

    // A master store outside the store list: the store's own shared groups
    // are shown and saved under the store's own code.
    void masterOutsideTheList()
    {
        gStList[1].MASTER_ST_CODE = QStringLiteral("S999999");
        addGroup(1, "22", "지점통계", "4", {});
        FRM_PRODUCT = new TFRM_PRODUCT;
        QVERIFY(FRM_PRODUCT->CCB_GRP_ST->setValue(kSt2));
        QCOMPARE(column("GRP_GRP_GRPNM"), QStringList{"지점통계"});
        answerSaves();
        FRM_PRODUCT->proc_GoodsGrp_Change("2", "22", "지점통계2", "4");
        FRM_PRODUCT->btnGrpInfoSave->click();
        QCOMPARE(sent(kHeader), QStringList{joined({kSt2, "user1", "지점통계2", "22", "1", "4", "0"})});
    }

    // Declining the discard question keeps the store and its staging; the
    // next choice works.
    void declinedDiscardKeepsTheStore()
    {
        TFRM_PRODUCT *screen = open();
        screen->proc_GoodsGrp_Change("2", "11", "치킨", "1");
        messages().answers.enqueue(2);
        QVERIFY(screen->CCB_GRP_ST->setValue(kSt2));
        QCOMPARE(screen->CCB_GRP_ST->value(), kSt1);
        QCOMPARE(screen->FSGRP_SELECT_ST_CODE, kSt1);
        QCOMPARE(column("GRP_GRP_GRPNM").first(), QStringLiteral("치킨"));
        QVERIFY(!screen->FBGRP_SELECT_ROLLBACK);
        messages().answers.enqueue(1);
        QVERIFY(screen->CCB_GRP_ST->setValue(kSt2));
        QCOMPARE(screen->FSGRP_SELECT_ST_CODE, kSt2);
        QCOMPARE(groups()->recordCount(), 0);
        QCOMPARE(messages().texts().size(), 2);
    }

    void everyControlIsNamed()
    {
        TFRM_PRODUCT *screen = open();
        screen->show();
        for (QWidget *tab : {screen->cxTabSheet1, screen->cxTabSheet3}) {
            screen->cxPageControl1->setCurrentWidget(tab);
            QCOMPARE(testing_support::unnamedControls(screen), QStringList());
        }
        screen->cxButton20->click();
        QCOMPARE(testing_support::unnamedControls(FRM_PROD_ADMIN_GROUP), QStringList());
    }

    void editorHandsBackTrimmedNames()
    {
        TFRM_PRODUCT *screen = open();
        screen->cxButton20->click();
        TFRM_PROD_ADMIN_GROUP *editor = FRM_PROD_ADMIN_GROUP;
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->CGB_GROUP_POPUP_TITLE->text(), QStringLiteral("그룹추가"));
        QCOMPARE(editor->CCB_GROUP_TYPE->value(), QStringLiteral("1"));
        QCOMPARE(editor->CCB_GROUP_TYPE->itemCount(), 4);
        QCOMPARE(editor->CTE_GRP_NAME->maxLength(), 32);
        editor->CTE_GRP_NAME->setText("   ");
        editor->btnGoodsGrpApply->click();
        QCOMPARE(messages().texts(), QStringList{"그룹명을 입력하세요"});
        QVERIFY(editor->isVisible());
        QCOMPARE(groups()->recordCount(), 4);
        editor->CTE_GRP_NAME->setText("  사이드 ");
        editor->btnGoodsGrpApply->click();
        QVERIFY(!editor->isVisible());
        QCOMPARE(column("GRP_GRP_GRPNM").constLast(), QStringLiteral("사이드"));
        QCOMPARE(column("GRP_GRP_GRPSTATUS").constLast(), QStringLiteral("1"));

        // Modify: the group's type chosen, nothing defaulted.
        QVERIFY(screen->cbGroupType->setValue("4"));
        focus("통계");
        screen->cxButton21->click();
        QCOMPARE(editor->CGB_GROUP_POPUP_TITLE->text(), QStringLiteral("그룹수정"));
        QCOMPARE(editor->CCB_GROUP_TYPE->description(), QStringLiteral("상품통계용"));
        QCOMPARE(editor->FS_GOODS_GROUP_STATUS, QStringLiteral("2"));
        editor->btnGoodsGrpApply->click();
        QCOMPARE(column("GRP_GRP_GRPSTATUS").at(3), QStringLiteral("0")); // handed back unchanged
    }
};

QORVORT_TEST(TestGoodsGroups)
#include "tst_goodsgroups.moc"
