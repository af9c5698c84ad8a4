// The board's branch selection, its cash refresh and the order rows it
// cannot read, with the main window and the board created as at the
// program's start, against a fake service server.
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "OrderFixture.h"
#include "support/ChannelTestKit.h"
#include "support/ProgramForms.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/ImageCombo.h"
#include "widgets/WidgetFillers.h"

using namespace order_testing;
using channel_testing::dailyLogLines;

namespace {

// Head office H0001 with B000001 (delivery type 1001, master store S0001)
// and B000002 (no delivery type, no master store); S0002 is B000001's
// second store.
void makeNetwork()
{
    // The codes here are the ones the tests below rely on. A list of codes goes with each list of
    // records, in the same order: SL_BRLIST with BR_LIST, gslHdCode with gHdList, gslStCode with
    // gStList. Add to both together, so that an index found in the codes fits the records.
    THD_LIST hd;
    hd.HD_CODE = "H0001";
    hd.DATA_STATUS = "1";
    for (const auto &[code, type] : {std::pair{"B000001", "1001"}, std::pair{"B000002", ""}}) {
        TBR_LIST br;
        br.HD_CODE = "H0001";
        br.BR_CODE = code;
        br.DVRY_TYPE_CD = type;
        br.DATA_STATUS = "1";
        hd.BR_LIST.append(br);
        hd.SL_BRLIST.append(QString::fromLatin1(code));
    }
    gHdList = {hd};
    gslHdCode = QStringList{QStringLiteral("H0001")};
    gStList = QList<TST_LIST>(2);
    gslStCode = QStringList{QStringLiteral("S0001"), QStringLiteral("S0002")};
    for (int i = 0; i < 2; ++i) {
        gStList[i].ST_CODE = gslStCode.at(i);
        gStList[i].BR_CODE = "B000001";
        // S0001 is the master store with type 1001. S0002 differs in both, so a selection that
        // took the wrong store would show S0002 or 1009.
        gStList[i].BR_MASTER_YN = i == 0 ? "Y" : "N";
        gStList[i].DVRY_TYPE_CD = i == 0 ? "1001" : "1009";
    }
}

// One page of a cash reply: a row's fields are joined by gsSep into one string of the array. The
// stamp is what the board is expected to keep as gsSyncCashDate when the page is accepted. The
// code "1" is accepted; cashRefused passes "-7" to have the page turned down.
QString cashPage(const QList<QStringList> &rows, const QString &stamp, const QString &code = QStringLiteral("1"))
{
    QJsonArray array;
    for (const QStringList &r : rows)
        array.append(r.join(gsSep));
    return QString::fromUtf8(
        QJsonDocument(channel_testing::replyPage(code, stamp, {}, array)).toJson(QJsonDocument::Compact));
}

} // namespace

// The tests share the program's globals and its forms. init() builds the service, the program, the
// user and the network anew for each of them and cleanup() takes them down, so a test sets just
// what differs, mostly the user's type and rights and the server's next reply. The requests the
// server recorded show what was asked; the forms, the globals and the daily log show what became
// of the answer.
class TestBoardSelection : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    // One field of VAL from each kReq request so far, in the order sent, so constLast() is the
    // latest. Fields count from 0: in "sample│5000│H0001│B000001│││4│1│││N│" field 1 is the user
    // type, 3 the branch and 6 the stamp "4". A field past the end reads as an empty string.
    QStringList sent(int field) const
    {
        QStringList out;
        for (const QString &val : m_setup->server.requestFields(kReq, QStringLiteral("VAL")))
            out << val.split(gsSep).value(field);
        return out;
    }
    QStringList badRowLines() const { return dailyLogLines().filter(QStringLiteral("BAD ROW")); }
    // The status bar's count of them, when it shows.
    QString badRowNotice() const
    {
        // The label is looked up by its object name and may not exist yet; no label and a hidden
        // one both give an empty string. isVisibleTo() leaves aside whether the main window itself
        // is on the screen.
        const auto *panel = FRM_MAIN->DSB_STATUS->findChild<QLabel *>(QStringLiteral("DSB_STATUS_BAD_ROWS"));
        return panel && panel->isVisibleTo(FRM_MAIN) ? panel->text() : QString();
    }
    // The order is that of the "expected" columns of the data tables: head office, branch, its
    // delivery type, master store, that store's type.
    QStringList selection() const
    {
        return {FRM_ORD->FSELECT_HD_CODE, FRM_ORD->FSELECT_BR_CODE, FRM_ORD->FSELECT_DVRY_TYPE_CD,
                FRM_ORD->FSELECT_BR_ST_CODE, FRM_ORD->FSELECT_ST_DVRY_TYPE_CD};
    }

private slots:
    void init()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        // The service comes first, so that the program starts with a connection already up. The
        // user and the network are filled in after the start, and before a test changes the combo
        // or loads, since both read them.
        proc_ProgramEntry();
        gUserInfo.ID = QStringLiteral("sample");
        gUserInfo.HD = "H0001";
        gUserInfo.BR = "B000001";
        gUserInfo.GRP_NAME = QStringLiteral("샘플지사");
        makeNetwork();
        gbBaseDataReady = true;
        // The default answer is an empty page with stamp "1". A load a test sets off without a
        // reply of its own therefore ends with gsSyncDate at "1".
        reply(m_setup->server, {page({}, QStringLiteral("1"))});
    }
    void cleanup()
    {
        // The forms go before the service they send to: their timers, such as TMR_SEARCH, may
        // still be running when a test ends.
        testing_support::deleteForms();
        delete m_setup;
        m_setup = nullptr;
        // These globals outlive the forms, so they are emptied by hand; otherwise the user type or
        // rights set by one test would still hold in the next, as init() sets just some of the
        // fields.
        gUserInfo = TUSER_INFO();
        gHdList.clear();
        gslHdCode.clear();
        gStList.clear();
        gslStCode.clear();
        gbBaseDataReady = false;
    }

    // ---- branch change ----

    // A head office picks a branch of the combo (after "전체", item 0).
    void headOfficeChoosesBranch_data()
    {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QStringList>("expected"); // HD, BR, delivery type, master store, its type
        QTest::addColumn<bool>("groupSetShown");
        QTest::newRow("branch with a type and a master store")
            << "B000001" << QStringList{"H0001", "B000001", "1001", "S0001", "1001"} << true;
        QTest::newRow("branch without either") << "B000002" << QStringList{"H0001", "B000002", "", "", ""} << false;
        // "0" is the key of "전체". It empties the whole selection, the head office included, though
        // the user belongs to H0001.
        QTest::newRow("all branches") << "0" << QStringList{"", "", "", "", ""} << false;
    }
    void headOfficeChoosesBranch()
    {
        QFETCH(QString, branch);
        QFETCH(QStringList, expected);
        QFETCH(bool, groupSetShown);
        gUserInfo.USER_TYPE_CD = "7000";
        ImageCombo *combo = FRM_ORD->cbOrdBr;
        combo->setItems({{"0", "전체"}, {"B000001", "코르빅 샘플지사"}, {"B000002", "코르빅 동부지사"}});
        // Away from the branch first, so that the choice is a change; the
        // earlier choice must not leave anything behind.
        combo->setValue(branch == QLatin1String("B000001") ? QStringLiteral("B000002") : QStringLiteral("B000001"));
        // Leaves group mode and puts a text in the notice, so that the return to group mode and
        // the empty notice checked below can come only from the choice.
        FRM_ORD->btnSelectBaeChaClick();
        FRM_ORD->LB_NOTICE->setText(QStringLiteral("공지"));
        QVERIFY(combo->setValue(branch));
        QCOMPARE(selection(), expected);
        QVERIFY(FRM_ORD->LB_NOTICE->text().isEmpty());
        // isHidden() tells whether the button itself was hidden, whatever the state of the form
        // around it; isVisible() would also be false while the form is not shown.
        QCOMPARE(!FRM_ORD->btnDvryGrpSet->isHidden(), groupSetShown);
        const bool chosen = branch != QLatin1String("0");
        for (QPushButton *b : {FRM_ORD->CBT_ORD_IN, FRM_ORD->CBT_WK_IN, FRM_ORD->btnSelectGrp, FRM_ORD->btnSelectBaeCha})
            QCOMPARE(b->isEnabled(), chosen);
        if (chosen) {
            // Back in group mode.
            QVERIFY(FRM_ORD->btnSelectGrp->isChecked());
            QVERIFY(!FRM_ORD->CBT_ORD_IN->isHidden());
            QVERIFY(FRM_ORD->btnMyReadyCall->isHidden());
        }
        // The last load asked for every order of the new selection.
        QCOMPARE(sent(6).constLast(), QString());
        // With a branch chosen the request names that branch and sends "5" as the type. With "전체"
        // it falls back on the user's own branch B000001 and own type 7000, though the selection
        // is empty.
        QCOMPARE(sent(3).constLast(), chosen ? branch : QStringLiteral("B000001"));
        QCOMPARE(sent(1).constLast(), chosen ? QStringLiteral("5") : QStringLiteral("7000"));
    }

    // A branch user: the base-data load fills the combo, and its first item
    // selects the user's own delivery branch (or nothing without one).
    void branchUserAtBaseDataLoad_data()
    {
        QTest::addColumn<QString>("brDvryYn");
        QTest::addColumn<QStringList>("expected");
        // Unlike a head office's choice of the same branch, the master store stays empty here,
        // while its type is still filled with 1001.
        QTest::newRow("delivery branch") << "Y" << QStringList{"H0001", "B000001", "1001", "", "1001"};
        QTest::newRow("not one") << "N" << QStringList{"", "", "", "", ""};
    }
    void branchUserAtBaseDataLoad()
    {
        QFETCH(QString, brDvryYn);
        QFETCH(QStringList, expected);
        gUserInfo.USER_TYPE_CD = "5000";
        gUserInfo.BR_DVRY_YN = brDvryYn;
        gUserInfo.MNG_DVRY_TYPE_CD = "1001";
        // An old stamp, so that the empty field 6 below proves it was dropped before the load. The
        // "1" found afterwards is the stamp of the default reply.
        FRM_ORD->gsSyncDate = QStringLiteral("41");
        proc_SetBranchCombo(FRM_ORD->cbOrdBr, QString(), false);
        QCOMPARE(selection(), expected);
        // A full reload follows at once.
        QCOMPARE(sent(6), QStringList{QString()});
        QCOMPARE(FRM_ORD->gsSyncDate, QStringLiteral("1"));
        QVERIFY(FRM_ORD->TMR_SEARCH->isActive());
    }

    // Before the base data are in, the change loads nothing: the tick does, once they are.
    void changeBeforeBaseData()
    {
        gbBaseDataReady = false;
        gUserInfo.USER_TYPE_CD = "5000";
        gUserInfo.BR_DVRY_YN = "Y";
        FRM_ORD->gsSyncDate = QStringLiteral("41");
        proc_SetBranchCombo(FRM_ORD->cbOrdBr, QString(), false);
        QCOMPARE(FRM_ORD->FSELECT_BR_CODE, QStringLiteral("B000001"));
        // The stamp is dropped even though nothing is sent, so the load that the running timer
        // makes later is a full one for the new selection, not a refresh from 41.
        QVERIFY(FRM_ORD->gsSyncDate.isEmpty());
        QVERIFY(m_setup->server.requestCodes().filter(kReq).isEmpty());
        QVERIFY(FRM_ORD->TMR_SEARCH->isActive());
    }

    // With the store-status panel slid out, its list is filtered again by its name box.
    void pinnedStoreStatusRefiltered()
    {
        gUserInfo.USER_TYPE_CD = "7000";
        FRM_MAIN->ATP_MAIN->setCurrentWidget(FRM_MAIN->atStoreStatus);
        FRM_MAIN->proc_SlideToolPanel(true);
        FRM_MAIN->CTE_ST_NAME2->setText(QStringLiteral(" 치킨 "));
        // Emptied after the name is typed, so that the filter found below was made by the branch
        // change and not by the typing.
        FRM_MAIN->FFilter_STLIST = GridCriteriaList{};
        FRM_ORD->cbOrdBr->setItems({{"0", "전체"}, {"B000001", "코르빅 샘플지사"}});
        FRM_ORD->cbOrdBr->setValue(QStringLiteral("B000001"));
        QCOMPARE(FRM_MAIN->FFilter_STLIST.items.size(), 1);
        // The blanks around the name are trimmed before it is put between the wildcards: " 치킨 "
        // gives "%치킨%".
        QCOMPARE(FRM_MAIN->FFilter_STLIST.items.first().value, QStringLiteral("%치킨%"));
        FRM_MAIN->proc_SlideToolPanel(false);
    }

    // ---- cash refresh ----

    void cashRowsApplied()
    {
        gUserInfo.USER_TYPE_CD = "5000";
        gUserInfo.USER_CODE = "B000001";
        gUserInfo.MULTI_TYPE = "1";
        gUserInfo.HDBR_MASTER_YN = true;
        FRM_ORD->gsSyncCashDate = QStringLiteral("OLD");
        // Fields in order: kind (1 head office, 2 branch, 3 store), code, state, cash, deposit
        // 200, an empty one, outstanding 300, extra charge flag Y, extra charge 500, and the
        // store's connection time.
        const auto row = [](const char *kind, const char *code, const char *state, const char *cash,
                            const char *conn = "") {
            return QStringList{kind, code, state, cash, "200", "", "300", "Y", "500", conn};
        };
        // One reply in two pages with different stamps. The rows of both are applied, but the
        // stamp kept is the first page's, NEW and not LATER.
        m_setup->server.setReply(
            kReq, FakeServiceServer::pages(
                      {cashPage({row("1", "H0001", "2", "900000"), row("2", "B000002", "3", "800000"),
                                 row("3", "S0002", "1", "70000", "101500")},
                                QStringLiteral("NEW")),
                       cashPage({row("2", "B000001", "1", "1500000"), row("3", "S9999", "1", "1"),
                                 row("4", "S0001", "1", "2"), row("3", "H0001", "1", "3")},
                                QStringLiteral("LATER"))}));
        FRM_ORD->proc_Load_Cash();
        QCOMPARE(m_setup->server.requestFields(kReq, QStringLiteral("VAL")),
                 QStringList{"sample│5000│H0001│B000001││1│OLD│1│││C│"});
        QCOMPARE(m_setup->server.requestFields(kReq, QStringLiteral("CALLTYPE")), QStringList{"ADM5"});
        QCOMPARE(FRM_ORD->gsSyncCashDate, QStringLiteral("NEW"));
        const THD_LIST &hd = gHdList.at(0);
        QCOMPARE((QStringList{hd.CASH_HD.str(), hd.CASH_DEPOSIT.str(), hd.DATA_STATUS.str(), hd.CASH_OSTD.str()}),
                 (QStringList{"900000", "200", "2", "300"}));
        const TBR_LIST &br = hd.BR_LIST.at(1);
        QCOMPARE((QStringList{br.CASH_BR.str(), br.CASH_DEPOSIT.str(), br.DATA_STATUS.str(), br.CASH_OSTD.str()}),
                 (QStringList{"800000", "200", "3", "300"}));
        const TST_LIST &st = gStList.at(1);
        QCOMPARE((QStringList{st.CASH_ST.str(), st.CASH_DEPOSIT.str(), st.DATA_STAUS.str(), st.CASH_OSTD.str(),
                              st.ADD_EX_YN.str(), st.ADD_EX_CHARGE.str(), st.ST_CONN_TIME.str()}),
                 (QStringList{"70000", "200", "1", "300", "Y", "500", "101500"}));
        // Unknown codes and kinds, and a code of the wrong kind, change nothing.
        QVERIFY(gStList.at(0).CASH_ST.str().isEmpty());
        QVERIFY(gStList.at(0).ST_CONN_TIME.str().isEmpty());
        // The user's own row.
        QCOMPARE((QStringList{gUserInfo.GRP_CASH.str(), gUserInfo.CASH_DEPOSIT.str(), gUserInfo.CASH_OSTD.str()}),
                 (QStringList{"1500000", "200", "300"}));
        // Cash with thousands separators, then the outstanding sum in brackets; this form needs
        // HDBR_MASTER_YN, as the next test shows.
        QCOMPARE(FRM_MAIN->DSB_STATUS_Panels[2]->text(), QStringLiteral("페이:1,500,000(300)"));
        // The next refresh asks from the new stamp.
        m_setup->server.setReply(kReq, FakeServiceServer::pages({cashPage({}, QStringLiteral("NEXT"))}));
        FRM_ORD->proc_Load_Cash();
        QCOMPARE(sent(6).constLast(), QStringLiteral("NEW"));
        QCOMPARE(FRM_ORD->gsSyncCashDate, QStringLiteral("NEXT"));
    }

    void cashPanelWithoutMasterRights()
    {
        gUserInfo.USER_CODE = "B000001";
        gUserInfo.HDBR_MASTER_YN = false;
        m_setup->server.setReply(kReq, FakeServiceServer::pages({cashPage(
                                           {{"2", "B000001", "1", "1500000", "0", "", "7000", "N", "0", ""}},
                                           QStringLiteral("NEW"))}));
        FRM_ORD->proc_Load_Cash();
        // The right decides what is displayed, not what is stored: the 7000 is kept in gUserInfo
        // all the same.
        QCOMPARE(gUserInfo.CASH_OSTD.str(), QStringLiteral("7000"));
        // Neither the cash nor what is outstanding shows.
        QCOMPARE(FRM_MAIN->DSB_STATUS_Panels[2]->text(), QStringLiteral("페이:????"));
    }

    void cashNoReply()
    {
        FRM_ORD->gsSyncCashDate = QStringLiteral("OLD");
        FakeReply broken;
        broken.frames = FakeServiceServer::pages({cashPage({}, QStringLiteral("NEW"))});
        // The connection closes inside the frame, so the page and its stamp NEW do not arrive
        // whole.
        broken.fault = FakeReply::Fault::CloseMidFrame;
        m_setup->server.setReply(kReq, broken);
        // Disabled beforehand, so that finding it enabled shows that the load enables it again on
        // the failing path too.
        FRM_ORD->cxGroupBox2->setEnabled(false);
        channel_testing::clearDailyLog();
        FRM_ORD->proc_Load_Cash();
        QVERIFY(dailyLogLines().contains(QStringLiteral("CS01_01_V05 Cash Info ERR[NO RESULT]")));
        // The request layer has reconnected: the connection is up, and no wait is marked.
        QVERIFY(gTcpClient->Connected());
        QVERIFY(gbConnected);
        QVERIFY(!FRM_MAIN->TmrSocketConnRetry->isActive());
        QVERIFY(FRM_ORD->cxGroupBox2->isEnabled());
        // The old stamp stays, so the next refresh asks again for the changes this one did not
        // get.
        QCOMPARE(FRM_ORD->gsSyncCashDate, QStringLiteral("OLD"));
    }

    void cashRefused()
    {
        FRM_ORD->gsSyncCashDate = QStringLiteral("OLD");
        gUserInfo.USER_CODE = "B000001";
        gUserInfo.GRP_CASH = "5";
        // The page holds a readable row for the user's own branch, with cash 99. Because of the
        // code -7 neither the row nor the stamp is taken: the cash stays 5.
        m_setup->server.setReply(
            kReq, FakeServiceServer::pages({cashPage({{"2", "B000001", "1", "99", "0", "", "0", "N", "0", ""}},
                                                     QStringLiteral("NEW"), QStringLiteral("-7"))}));
        channel_testing::clearDailyLog();
        FRM_ORD->proc_Load_Cash();
        QVERIFY(dailyLogLines().contains(QStringLiteral("CS01_01_V05 is Fail -7:bad")));
        QCOMPARE(FRM_ORD->gsSyncCashDate, QStringLiteral("OLD"));
        QCOMPARE(gUserInfo.GRP_CASH.str(), QStringLiteral("5"));
    }

    // ---- rows that cannot be read ----

    void skippedAndCounted_data()
    {
        QTest::addColumn<QStringList>("bad");
        QTest::addColumn<QString>("logged");
        const QStringList a2 = orderFields(QStringLiteral("A2"), QStringLiteral("1001"), {}, 60);
        const QStringList noNumber = orderFields(QString(), QStringLiteral("1001"), {}, 60);
        const QString notice = QStringLiteral("서버 점검 중입니다. 잠시 후 다시 시도해 주십시오. 불편을 드려 죄송합니다.");
        QTest::newRow("60 fields") << a2 << QStringLiteral("A2");
        // Without an order number to name the row by, the log gets the first 40 characters of its
        // text.
        QTest::newRow("60 fields, no order number") << noNumber << rowText(noNumber).left(40);
        // The notice is 43 characters long, so the logged text stops after "죄송합".
        QTest::newRow("no separator at all") << QStringList{notice} << notice.left(40);
    }
    // A row that cannot be read is logged, counted and left out; the good rows
    // around it show, the stamp advances, and the next refresh asks from it.
    void skippedAndCounted()
    {
        QFETCH(QStringList, bad);
        QFETCH(QString, logged);
        const QString line = QStringLiteral("CS01_01_V05 BAD ROW ") + logged;
        gUserInfo.USER_TYPE_CD = "5000";
        channel_testing::clearDailyLog();
        // The first load has no stamp and brings A0 with stamp 4. The second asks from 4 and is
        // merged, so A0 stays beside A1 and A3 while the bad row between them is left out.
        reply(m_setup->server, {page({orderFields("A0", "1001")}, QStringLiteral("4"))});
        FRM_ORD->proc_Load_Order();
        reply(m_setup->server,
              {page({orderFields("A1", "1001"), bad, orderFields("A3", "3001")}, QStringLiteral("9"))});
        FRM_ORD->proc_Load_Order();
        QCOMPARE(FRM_ORD->gsl_OrdNo.list(), (QStringList{"A0", "A1", "A3"}));
        QCOMPARE(FRM_ORD->gsSyncDate, QStringLiteral("9"));
        QVERIFY(FRM_ORD->TMR_PASS_TIME->isActive());
        QCOMPARE(badRowLines(), QStringList{line});
        QCOMPARE(badRowNotice(), QStringLiteral("읽지 못한 주문 1건"));

        reply(m_setup->server, {page({}, QStringLiteral("10"))});
        FRM_ORD->proc_Load_Order();
        QCOMPARE(refreshVals(m_setup->server),
                 (QStringList{"sample│5000│H0001│B000001││││1│││N│", "sample│5000│H0001│B000001│││4│1│││N│",
                              "sample│5000│H0001│B000001│││9│1│││N│"}));
        // An empty refresh neither logs the bad row again nor needs it sent again, as the stamp
        // had already moved past it.
        QCOMPARE(badRowLines(), QStringList{line});

        // A full load brings the same row again: it counts once; another one counts too.
        FRM_ORD->gsSyncDate.clear();
        // A5 has 88 fields and cannot be read either. A full load replaces the board's orders, so
        // with two bad rows the list ends up empty.
        reply(m_setup->server, {page({bad, orderFields("A5", "1001", {}, 88)}, QStringLiteral("11"))});
        FRM_ORD->proc_Load_Order();
        QCOMPARE(FRM_ORD->gsSyncDate, QStringLiteral("11"));
        QVERIFY(FRM_ORD->gsl_OrdNo.list().isEmpty());
        // The log gets a line each time a bad row arrives, so the first one is there twice. The
        // notice counts different rows: that one and A5 make 2.
        QCOMPARE(badRowLines(), (QStringList{line, line, QStringLiteral("CS01_01_V05 BAD ROW A5")}));
        QCOMPARE(badRowNotice(), QStringLiteral("읽지 못한 주문 2건"));
    }
};

QORVORT_TEST(TestBoardSelection)
#include "tst_boardselection.moc"
