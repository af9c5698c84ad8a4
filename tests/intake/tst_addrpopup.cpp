// The address search popup: the distance text without widgets; then the popup opened from an intake window against a loopback
// address service: picks handed to the window that opened it, "닫기" giving
// the window back its address, the keyword search and its picks, the
// on-screen keyboard and the place-name lists.
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "foundation/IniFile.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc_system.h"
#include "IntakeFixture.h"
#include "intake/ACCEPTU.h"
#include "intake/FRM_ACP_ADDR_POPU.h"
#include "intake/IntakeAddress.h"
#include "main/MainLoads.h"
#include "main/Settings.h"
#include "platform/VirtualKeyboard.h"
#include "support/ChannelTestKit.h"
#include "support/FakeHttpServer.h"
#include "support/FakeVirtualKeyboard.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"

using namespace intake_testing;

class TestAddrPopupText : public QObject
{
    Q_OBJECT

private slots:
    // Hundreds of metres rounded half to even, shown in kilometres.
    void distanceText_data()
    {
        QTest::addColumn<double>("metres");
        QTest::addColumn<QString>("text");
        QTest::newRow("1234") << 1234.0 << "1.2km";
        QTest::newRow("1250, half down to even") << 1250.0 << "1.2km";
        QTest::newRow("1350, half up to even") << 1350.0 << "1.4km";
        QTest::newRow("none") << 0.0 << "0km";
        QTest::newRow("49") << 49.0 << "0km";
        QTest::newRow("whole km") << 10000.0 << "10km";
    }
    void distanceText()
    {
        QFETCH(double, metres);
        QTEST(func_AddrPopDistanceText(metres), "text");
    }
};

class TestAddrPopup : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *setup = nullptr;
    AddressService *service = nullptr;

    void answer(const QString &key, const QByteArray &body) { service->answer(key, body); }
    QList<FakeHttpRequest> posts() const { return service->requests(); }

    // The sample store: three place names in two dongs and two groups.
    void storeWithPlaces()
    {
        TST_LIST s = storeRecord(QStringLiteral("S000001"), QStringLiteral("행복치킨"), QStringLiteral("N"));
        s.ST_LNG_X = kStoreX;
        s.ST_LAT_Y = kStoreY;
        s.DVRY_TYPE_CD = QStringLiteral("D001");
        s.ST_MSG_ADDR2 = {place(QStringLiteral("1"), QStringLiteral("명동빌라"), QStringLiteral("명동빌라"),
                                QStringLiteral("명동2가"), QStringLiteral("12-3"), kStoreY, QStringLiteral("빌라")),
                          place(QStringLiteral("2"), QStringLiteral("행복상가"), QStringLiteral("명동타워"),
                                QStringLiteral("명동2가"), QStringLiteral("12-35"), QStringLiteral("37.5776")),
                          place(QStringLiteral("3"), QStringLiteral("충무빌딩"), QString(),
                                QStringLiteral("충무로1가"), QStringLiteral("7"))};
        s.SL_MSG_DONG = {QStringLiteral("명동2가"), QStringLiteral("충무로1가")};
        s.SL_MSG_DONG8 = {QStringLiteral("명동2가행정"), QStringLiteral("충무로1가행정")};
        TST_MSG_GRP other, villa;
        other.GRP_NO = QStringLiteral("1");
        other.GRP_TEXT = QStringLiteral("기타");
        other.VIEW_ORDER = QStringLiteral("2");
        villa.GRP_NO = QStringLiteral("2");
        villa.GRP_TEXT = QStringLiteral("빌라");
        villa.VIEW_ORDER = QStringLiteral("1");
        s.ST_MSG_ADDR = {other, villa};
        setStores({s});
        gsl_Out_DVRY = QStringList{};
        gDvryGrpInfo.resize(1);
        gDvryGrpInfo[0].DVRY_TYPE_CD = QStringLiteral("D001");
    }

    // An intake window on the sample store holding a first address.
    void openStore(TFRM_ACCEPT &w, int slot = 0)
    {
        w.Tag = slot;
        w.proc_Fill_Pick_Lists();
        w.CTE_ST_NO->setText(QStringLiteral("S000001"));
        w.proc_Set_Store_Data();
        w.proc_Set_Addr_Data(firstAddress());
    }

    static TMSG_ADDR firstAddress()
    {
        TMSG_ADDR a;
        a.ADDR_1 = QStringLiteral("서울");
        a.ADDR_2 = QStringLiteral("종로구");
        a.ADDR_3 = QStringLiteral("관철동");
        a.ADDR_4 = QStringLiteral("서울 종로구 관철동 5");
        a.ADDR_6 = QStringLiteral("서울 종로구 종로 51");
        a.ADDR_8 = QStringLiteral("종로1.2.3.4가동");
        a.ADDR_9 = QStringLiteral("종로");
        a.ADDR_10 = QStringLiteral("종로타워");
        a.ADDR_11 = QStringLiteral("5");
        a.ADDR_12 = QStringLiteral("51");
        a.ADDR_LAT_X = QStringLiteral("126.9844");
        a.ADDR_LAT_Y = QStringLiteral("37.5703");
        return a;
    }

    static void pickWord(TFRM_ACP_ADDR_POP *pop, int record)
    {
        pop->CTV_ADDR_WORD->setFocusedRecord(record);
        pop->proc_Select_Addr();
    }

    static QStringList wordRows(const TFRM_ACP_ADDR_POP *pop) { return placeWordRows(pop->CTV_ADDR_WORD); }

    // The service's one hit, a place ("keyword") in 명동2가, and the lookup
    // that resolves it into its parcel-number address; that address is given.
    QString answerKeywordHit()
    {
        const QString jibun = QStringLiteral("서울 중구 명동2가 25");
        answer(QStringLiteral("K|*"),
               serviceReply(QStringLiteral("1"), {serviceRow(QStringLiteral("keyword"), jibun,
                                                             QStringLiteral("서울 중구 명동10길 29"),
                                                             QStringLiteral("명동교자"), QString(), QString(), kStoreY,
                                                             QString())}));
        answer(QStringLiteral("A|") + jibun,
               serviceReply(QStringLiteral("1"), {serviceRow(QStringLiteral("address"), jibun,
                                                             QStringLiteral("서울 중구 명동10길 29"), QString(),
                                                             QStringLiteral("25"), QString())}));
        return jibun;
    }

    static void search(TFRM_ACP_ADDR_POP *pop, const QString &keyword)
    {
        QTRY_VERIFY(pop->btnGrpAllGoodsWordSearch->isEnabled());
        pop->CTE_ADDR_WORD_S2->setText(keyword);
        pop->btnGrpAllGoodsWordSearch->click();
    }

private slots:
    void init()
    {
        proc_ClearGlobals();
        testing_support::messages().clear();
        channel_testing::clearDailyLog();
        FakeVirtualKeyboard &keyboard = testing_support::fakeVirtualKeyboard();
        keyboard = FakeVirtualKeyboard();
        setVirtualKeyboard(&keyboard);
        setup = new channel_testing::ServiceSetup;
        setup->server.setDefaultReply(reply(QStringLiteral(
            R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"기본","OUT_ROW1":[{"C_0":"3500","C_1":"1000","C_2":"0"}]})")));
        QVERIFY(setup->connectShared());
        service = new AddressService;
        QVERIFY(service->startService());
        gUserSet.SearchAutoDaum = QStringLiteral("Y");
        gUserSet.SearchAutoAddr = QStringLiteral("N");
        gUserSet.ViewAddrDetail = QStringLiteral("Y");
        gUserSet.VKeyboard = QString();
        storeWithPlaces();
    }
    void cleanup()
    {
        proc_FreePopup(FRM_ACP_ADDR_POP);
        delete service;
        service = nullptr;
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
        delete setup;
        setup = nullptr;
    }

    // Each pick goes to the window at once, with its distance shown; "닫기"
    // after several picks gives the window back every field it had, and
    // hides the popup; "선택완료" keeps the last pick.
    void closeGivesBackTheOldAddress_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("닫기") << true;
        QTest::newRow("선택완료") << false;
    }
    void closeGivesBackTheOldAddress()
    {
        QFETCH(bool, cancel);
        TFRM_ACCEPT w;
        openStore(w);
        TFRM_ACP_ADDR_POP *pop = TFRM_ACP_ADDR_POP::proc_Open(&w);
        QVERIFY(pop->isVisible());
        QCOMPARE(wordRows(pop), (QStringList{"명동빌라", "행복상가 명동타워", "충무빌딩"}));
        // Opened on the window's address: the panel shows it.
        QCOMPARE(pop->CTE_ADDR_NAME->text(), QStringLiteral("서울 종로구 종로 51"));
        pickWord(pop, 0);
        QCOMPARE(w.CTE_ADDR_NAME_OLD->text(), QStringLiteral("서울 중구 명동2가 12-3"));
        QCOMPARE(pop->CLB_DIS->text(), QStringLiteral("0km"));
        pickWord(pop, 1);
        QCOMPARE(w.CTE_ADDR_NAME->text(), QStringLiteral("명동타워"));
        QCOMPARE(pop->CM_ADDR_DETAIL->toPlainText(), QStringLiteral("명동타워"));
        QCOMPARE(pop->CLB_DIS->text(), QStringLiteral("1.2km")); // 1234 m north
        (cancel ? pop->cxButton3 : pop->cxButton2)->click();
        QVERIFY(!pop->isVisible());
        if (!cancel) {
            QCOMPARE(w.CTE_ADDR_NAME_OLD->text(), QStringLiteral("서울 중구 명동2가 12-35"));
            return;
        }
        const TMSG_ADDR a = firstAddress();
        QCOMPARE(w.CTE_AREA1->text(), a.ADDR_1);
        QCOMPARE(w.CTE_AREA2->text(), a.ADDR_2);
        QCOMPARE(w.CTE_ADDR1->toolTip(), a.ADDR_3);
        QCOMPARE(w.CTE_ADDR_NAME_OLD->text(), a.ADDR_4);
        QCOMPARE(w.CTE_ADDR_NAME_NEW->text(), a.ADDR_6);
        QCOMPARE(w.CTE_CU_ADDR_8->text(), a.ADDR_8);
        QCOMPARE(w.CTE_CU_ADDR_9->text(), a.ADDR_9);
        QCOMPARE(w.CTE_CU_ADDR_10->text(), a.ADDR_10);
        QCOMPARE(w.CTE_CU_ADDR_11->text(), a.ADDR_11);
        QCOMPARE(w.CTE_CU_ADDR_12->text(), a.ADDR_12);
        QCOMPARE(w.CTE_CU_MAP_X->text(), QString(a.ADDR_LAT_X));
        QCOMPARE(w.CTE_CU_MAP_Y->text(), QString(a.ADDR_LAT_Y));
    }

    // A double click on a place name hands the row over once per click and
    // closes the popup; the double click itself hands nothing over again.
    void doubleClickPicksOnceAndCloses()
    {
        TFRM_ACCEPT w;
        openStore(w);
        TFRM_ACP_ADDR_POP *pop = TFRM_ACP_ADDR_POP::proc_Open(&w);
        QVERIFY(pop->isVisible());
        QSignalSpy doubleClicks(pop->CTV_ADDR_WORD, &GridView::cellDoubleClicked);
        const int row = pop->CTV_ADDR_WORD->recordRow(1);
        const QRect cell = pop->CTV_ADDR_WORD->visualRect(pop->CTV_ADDR_WORD->model()->index(row, 0));
        // A double click as the system delivers it: a click, then the second press.
        QTest::mouseClick(pop->CTV_ADDR_WORD->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(w.CTE_ADDR_NAME_OLD->text(), QStringLiteral("서울 중구 명동2가 12-35"));
        // Marks what a further handover would write again.
        w.CTE_ADDR_NAME_OLD->clear();
        QTest::mouseDClick(pop->CTV_ADDR_WORD->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(doubleClicks.size(), 1);
        QVERIFY(!pop->isVisible());
        QVERIFY(w.CTE_ADDR_NAME_OLD->text().isEmpty());
    }

    // The popup writes into the window that opened it only; a window gone
    // meanwhile gets nothing and nothing breaks.
    void writesIntoItsOwnerOnly()
    {
        TFRM_ACCEPT first;
        openStore(first, 0);
        auto *second = new TFRM_ACCEPT;
        openStore(*second, 1);
        TFRM_ACP_ADDR_POP *pop = TFRM_ACP_ADDR_POP::proc_Open(second);
        QCOMPARE(pop->FI_SENDER_TAG, 1);
        QCOMPARE(pop->FI_SENDER_GUBUN, 0);
        pickWord(pop, 2);
        QCOMPARE(second->CTE_ADDR_NAME_OLD->text(), QStringLiteral("서울 중구 충무로1가 7"));
        QCOMPARE(first.CTE_ADDR_NAME_OLD->text(), firstAddress().ADDR_4);
        delete second;
        QVERIFY(!pop->owner());
        pickWord(pop, 0);
        pop->cxButton3->click();
        QCOMPARE(first.CTE_ADDR_NAME_OLD->text(), firstAddress().ADDR_4);
    }

    // Keyword search: the store's own place first, then the service's hits;
    // the first row is picked once: a place name is resolved by its
    // parcel-number address and handed over with its own building name.
    void searchPicksTheFirstResult()
    {
        const QString jibun = answerKeywordHit();
        TFRM_ACCEPT w;
        openStore(w);
        TFRM_ACP_ADDR_POP *pop = TFRM_ACP_ADDR_POP::proc_Open(&w);
        search(pop, QStringLiteral("교자"));
        QCOMPARE(pop->cxPageControl4->currentIndex(), 1);
        QVERIFY(pop->btnGrpAllGoodsWordSearch->isChecked());
        const QList<FakeHttpRequest> sent = posts();
        QCOMPARE(sent.size(), 3);
        QCOMPARE(formField(sent.at(2).body, "addr"), jibun);
        QCOMPARE(pop->cxGridADDRGrpAll->gridModel()->value(0, kAddrKindColumn).toString(), QStringLiteral("address"));
        QCOMPARE(w.CTE_CU_ADDR_11->text(), QStringLiteral("25"));
        QCOMPARE(w.CTE_ADDR_NAME->text(), QStringLiteral("명동교자"));
        QCOMPARE(w.CTE_AREA1->text(), QStringLiteral("서울"));
        QCOMPARE(pop->CTE_ADDR1->text(), jibun);
        QVERIFY(pop->cxGridADDRGrpAll->isEnabled());
        // The same keyword again is refused without a request.
        search(pop, QStringLiteral("교자"));
        QCOMPARE(posts().size(), 3);
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("검색어를 변경하세요")});
    }

    // The end of a search shows the first row with its legal dong as the
    // hint; a modify window's detail text keeps what it had and gets the
    // building name added unless it holds it. A next search picks its own
    // first row, also when the first row was focused already.
    void searchEndShowsTheFirstRow_data()
    {
        QTest::addColumn<int>("gubun");
        QTest::addColumn<QString>("detail"); // typed before the search; empty: as opened
        QTest::addColumn<QString>("shown");
        QTest::newRow("new order") << 0 << QString() << QStringLiteral("명동교자");
        QTest::newRow("modify, name added") << 1 << QString() << QStringLiteral("종로타워 명동교자");
        QTest::newRow("modify, name held") << 1 << QStringLiteral("명동교자 2층") << QStringLiteral("명동교자 2층");
    }
    void searchEndShowsTheFirstRow()
    {
        QFETCH(int, gubun);
        QFETCH(QString, detail);
        const QString jibun = answerKeywordHit();
        TFRM_ACCEPT w;
        openStore(w);
        w.GI_GUBUN = gubun;
        TFRM_ACP_ADDR_POP *pop = TFRM_ACP_ADDR_POP::proc_Open(&w);
        if (!detail.isEmpty())
            pop->CM_ADDR_DETAIL->setPlainText(detail);
        search(pop, QStringLiteral("교자"));
        QCOMPARE(pop->CTE_ADDR1->text(), jibun);
        QCOMPARE(pop->CTE_ADDR1->toolTip(), QStringLiteral("명동2가"));
        QCOMPARE(w.CTE_ADDR1->toolTip(), QStringLiteral("명동2가"));
        QTEST(pop->CM_ADDR_DETAIL->toPlainText(), "shown");
        QCOMPARE(w.CTE_CU_ADDR_11->text(), QStringLiteral("25"));

        // The store's own 명동빌라 comes first now; its row is current before
        // the search ends, as a focus coming to the list makes it.
        GridView *results = pop->cxGridADDRGrpAll;
        const QMetaObject::Connection current =
            connect(results->gridModel(), &QAbstractItemModel::rowsInserted, results, [results] {
                const QSignalBlocker quiet(results->selectionModel());
                results->setFocusedRow(0);
            });
        search(pop, QStringLiteral("빌라"));
        disconnect(current);
        QCOMPARE(results->focusedRow(), 0);
        QCOMPARE(pop->cxGridADDRGrpAll->recordCount(), 2);
        QCOMPARE(w.CTE_ADDR_NAME_OLD->text(), QStringLiteral("서울 중구 명동2가 12-3"));
        QCOMPARE(pop->CTE_ADDR1->text(), QStringLiteral("서울 중구 명동2가 12-3"));
        QCOMPARE(pop->CTE_ADDR1->toolTip(), QStringLiteral("명동2가"));
    }

    // A place name whose lookup fails: refused, it is handed over as listed
    // without asking again by the road-name address; no reply, nothing is
    // handed over; either way the result list is enabled again.
    void placeLookupFails_data()
    {
        QTest::addColumn<QByteArray>("lookup");
        QTest::addColumn<QString>("windowAddress");
        QTest::addColumn<QString>("log");
        QTest::newRow("refused") << serviceReply(QStringLiteral("0"), {}, QStringLiteral("없음"), QStringLiteral("x"))
                                 << QStringLiteral("서울 중구 명동2가 99")
                                 << QStringLiteral("cxGridADDRGrpAllCellClick : RETURN_MESSAGE : 없음:x");
        QTest::newRow("no reply") << QByteArray() << firstAddress().ADDR_4
                                  << QStringLiteral("proc_Load_Addr_Daum 검색에러");
    }
    void placeLookupFails()
    {
        QFETCH(QByteArray, lookup);
        const QString jibun = QStringLiteral("서울 중구 명동2가 99");
        answer(QStringLiteral("K|*"),
               serviceReply(QStringLiteral("1"), {serviceRow(QStringLiteral("keyword"), jibun,
                                                             QStringLiteral("서울 중구 명동길 99"),
                                                             QStringLiteral("없는가게"), QStringLiteral("99"), QString(),
                                                             kStoreY, QString())}));
        answer(QStringLiteral("A|") + jibun, lookup);
        TFRM_ACCEPT w;
        openStore(w);
        TFRM_ACP_ADDR_POP *pop = TFRM_ACP_ADDR_POP::proc_Open(&w);
        search(pop, QStringLiteral("없는가게"));
        QCOMPARE(posts().size(), 3);
        QTEST(w.CTE_ADDR_NAME_OLD->text(), "windowAddress");
        QFETCH(QString, log);
        QVERIFY(channel_testing::dailyLogLines().contains(log));
        QVERIFY(pop->cxGridADDRGrpAll->isEnabled());
    }

    // "자판입력" shows only with VKeyboard "Y"; the keyboard opens on the
    // search text and what it gives back is searched for.
    void keyboardOnlyWhenSet_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Y") << "Y" << true;
        QTest::newRow("N") << "N" << false;
        QTest::newRow("empty") << "" << false;
    }
    void keyboardOnlyWhenSet()
    {
        QFETCH(QString, setting);
        QFETCH(bool, shown);
        gUserSet.VKeyboard = setting;
        FakeVirtualKeyboard &keyboard = testing_support::fakeVirtualKeyboard();
        keyboard.answer = QStringLiteral("명동 길");
        TFRM_ACCEPT w;
        openStore(w);
        TFRM_ACP_ADDR_POP *pop = TFRM_ACP_ADDR_POP::proc_Open(&w);
        QCOMPARE(pop->BTN_KEYBOARD->isVisible(), shown);
        pop->CTE_ADDR_WORD_S2->setText(QStringLiteral("명"));
        pop->BTN_KEYBOARD->click();
        QCOMPARE(keyboard.openedWith, shown ? QStringList{QStringLiteral("명")} : QStringList{});
        QCOMPARE(pop->CTE_ADDR_WORD_S2->text(), shown ? QStringLiteral("명동 길") : QStringLiteral("명"));
        const QList<FakeHttpRequest> sent = posts();
        QCOMPARE(sent.size(), shown ? 2 : 0);
        if (shown)
            QCOMPARE(formField(sent.at(0).body, "addr"), QStringLiteral("명동 길"));
    }

    // The keyboard giving back the text it was opened on searches nothing.
    void keyboardUnchangedSearchesNothing()
    {
        gUserSet.VKeyboard = QStringLiteral("Y");
        testing_support::fakeVirtualKeyboard().answer = QStringLiteral("명동");
        TFRM_ACCEPT w;
        openStore(w);
        TFRM_ACP_ADDR_POP *pop = TFRM_ACP_ADDR_POP::proc_Open(&w);
        pop->CTE_ADDR_WORD_S2->setText(QStringLiteral("명동"));
        pop->BTN_KEYBOARD->click();
        QCOMPARE(testing_support::fakeVirtualKeyboard().openedWith.size(), 1);
        QCOMPARE(posts().size(), 0);
    }

    // The lists of the opening: groups in their order after "전체", dongs
    // with "전체"; a dong, then the parcel keys 1, 2, "-", 3, narrow the
    // place names; the group and the administrative dongs filter too.
    void placeNameLists()
    {
        TFRM_ACCEPT w;
        openStore(w);
        TFRM_ACP_ADDR_POP *pop = TFRM_ACP_ADDR_POP::proc_Open(&w);
        GridView *groups = pop->CTV_ADDR_GRP;
        QCOMPARE(shownTexts(groups), (QStringList{"전체", "빌라", "기타"}));
        QCOMPARE(pop->CTV_ADDR_DONG->recordCount(), 3);
        QCOMPARE(pop->CTV_BUNJI2->gridModel()->value(0, 0).toString(), QStringLiteral("1"));
        QCOMPARE(pop->cxPageControl4->currentIndex(), 0);

        auto click = [](GridView *grid, int record) {
            grid->setFocusedRecord(record);
            emit grid->cellClicked(record, 0, Qt::LeftButton, Qt::NoModifier);
        };
        click(pop->CTV_ADDR_DONG, 1);
        QCOMPARE(pop->CTE_ADDR_WORD_S2->text(), QStringLiteral("명동2가 "));
        QCOMPARE(wordRows(pop), (QStringList{"명동빌라", "행복상가 명동타워"}));
        for (int key : {0, 1, 10, 2}) // 1, 2, -, 3
            click(pop->CTV_BUNJI2, key);
        QCOMPARE(pop->CTE_ADDR_WORD_S2->text(), QStringLiteral("명동2가 12-3"));
        QCOMPARE(wordRows(pop), (QStringList{"명동빌라", "행복상가 명동타워"}));
        click(pop->CTV_BUNJI2, 4); // 5
        QCOMPARE(wordRows(pop), QStringList{QStringLiteral("행복상가 명동타워")});
        pop->cxButton105->click();
        QCOMPARE(wordRows(pop).size(), 3);
        groups->setFocusedRow(1); // "빌라"
        emit groups->cellClicked(groups->rowRecord(1), 0, Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(wordRows(pop), QStringList{QStringLiteral("명동빌라")});
        pop->CRB_DONG8->click();
        QCOMPARE(pop->CTV_ADDR_DONG->gridModel()->value(1, 0).toString(), QStringLiteral("명동2가행정"));
        QCOMPARE(gStList.at(0).CRB_DONG, 1);
    }

    // The intake window's address search goes to the popup when AddrPopup
    // is "Y" and the window is prepared; otherwise the window's own page.
    void formOpensThePopupWhenSet_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("prepared");
        QTest::addColumn<bool>("opened");
        QTest::newRow("Y") << "Y" << true << true;
        QTest::newRow("Y, not prepared") << "Y" << false << false;
        QTest::newRow("empty") << "" << true << false;
    }
    void formOpensThePopupWhenSet()
    {
        QFETCH(QString, setting);
        QFETCH(bool, prepared);
        QFETCH(bool, opened);
        gUserSet.AddrPopup = setting;
        TFRM_ACCEPT w;
        openStore(w, 2);
        w.GB_LOAD = prepared;
        w.proc_Open_Addr_Search();
        QCOMPARE(FRM_ACP_ADDR_POP && FRM_ACP_ADDR_POP->isVisible(), opened);
        if (!opened)
            return;
        QCOMPARE(FRM_ACP_ADDR_POP->owner(), &w);
        QCOMPARE(FRM_ACP_ADDR_POP->FI_SENDER_TAG, 2);
        QCOMPARE(FRM_ACP_ADDR_POP->OLD_ADDR.address.ADDR_4, firstAddress().ADDR_4);
        QVERIFY(w.GB_LOAD);
    }

    // A window counts as the popup's owner only while the slot it was
    // opened for holds it: a new-order slot by its number, or the modify slot.
    void slotHoldsTheOwner_data()
    {
        QTest::addColumn<int>("gubun");
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("inNewSlot"); // the new-order slot holding the window, -1 none
        QTest::addColumn<bool>("inModSlot");
        QTest::addColumn<bool>("holds");
        QTest::newRow("new order, in its slot") << 0 << 1 << 1 << false << true;
        QTest::newRow("new order, another window in its slot") << 0 << 1 << 2 << false << false;
        QTest::newRow("new order, slot out of range") << 0 << 5 << 4 << false << false;
        QTest::newRow("new order, only in the modify slot") << 0 << 1 << -1 << true << false;
        QTest::newRow("modify, in the slot") << 1 << 0 << -1 << true << true;
        QTest::newRow("modify, another window in the slot") << 1 << 0 << 0 << false << false;
    }
    void slotHoldsTheOwner()
    {
        QFETCH(int, gubun);
        QFETCH(int, tag);
        QFETCH(int, inNewSlot);
        QFETCH(bool, inModSlot);
        TFRM_ACCEPT mine, other;
        std::array<QPointer<TFRM_ACCEPT>, 5> newSlots, modSlots;
        newSlots.fill(&other);
        modSlots[0] = inModSlot ? &mine : &other;
        if (inNewSlot >= 0)
            newSlots[inNewSlot] = &mine;
        QTEST(func_AddrPopSlotHolds(&mine, gubun, tag, newSlots, modSlots), "holds");
    }

    // The radius is picked from its fixed list: typed keys only move to a
    // listed entry, and what the store keeps is always one of them.
    void radiusFromTheListOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("radius");
        QTest::newRow("not listed") << "99" << "5";
        QTest::newRow("listed, two digits") << "15" << "15";
        QTest::newRow("listed") << "7" << "7";
    }
    void radiusFromTheListOnly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, radius);
        QTemporaryDir dir;
        gIni = new IniFile(dir.filePath(QStringLiteral("env.ini")));
        TFRM_ACCEPT w;
        openStore(w);
        TFRM_ACP_ADDR_POP *pop = TFRM_ACP_ADDR_POP::proc_Open(&w);
        QComboBox *list = pop->CCB_DISTANCE;
        const QStringList listed{"1", "2", "3", "4", "5", "7", "10", "15", "20"};
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        QCOMPARE(entries, listed);
        // The digits are one entry typed: on a busy machine the work of the
        // first may outlast the pause after which a list begins its search anew.
        const int interval = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(60000);
        const auto restore = qScopeGuard([interval] { QApplication::setKeyboardInputInterval(interval); });
        QTest::keyClicks(list, typed);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(list->currentText(), radius);
        QCOMPARE(list->count(), listed.size());
        QCOMPARE(func_ReadStoreDistance(*gIni, QStringLiteral("S000001")), radius);
        QCOMPARE(QString(gStList.at(0).LAST_DISTANCE), radius);
        delete gIni;
        gIni = nullptr;
    }

    // Radius and dong kind are read from the settings file at every opening
    // and written there when chosen in the popup.
    void radiusAndDongKindInSettings()
    {
        QTemporaryDir dir;
        gIni = new IniFile(dir.filePath(QStringLiteral("env.ini")));
        const QString code = QStringLiteral("S000001");
        func_WriteStoreDistance(*gIni, code, QStringLiteral("3"));
        func_WriteStoreDongKind(*gIni, code, 1);
        TFRM_ACCEPT w;
        openStore(w);
        TFRM_ACP_ADDR_POP *pop = TFRM_ACP_ADDR_POP::proc_Open(&w);
        QCOMPARE(pop->CCB_DISTANCE->currentText(), QStringLiteral("3"));
        QVERIFY(pop->CRB_DONG8->isChecked());
        QCOMPARE(pop->CTV_ADDR_DONG->gridModel()->columnCaption(0), QStringLiteral("행정동"));
        pop->CCB_DISTANCE->setCurrentIndex(pop->CCB_DISTANCE->findText(QStringLiteral("10")));
        emit pop->CCB_DISTANCE->activated(pop->CCB_DISTANCE->currentIndex());
        pop->CRB_DONG->click();
        QCOMPARE(func_ReadStoreDistance(*gIni, code), QStringLiteral("10"));
        QCOMPARE(func_ReadStoreDongKind(*gIni, code), 0);
        pop->cxButton2->click();
        func_WriteStoreDistance(*gIni, code, QStringLiteral("15"));
        TFRM_ACP_ADDR_POP::proc_Open(&w);
        QCOMPARE(pop->CCB_DISTANCE->currentText(), QStringLiteral("15"));
        QVERIFY(pop->CRB_DONG->isChecked());
        delete gIni;
        gIni = nullptr;
    }
};

QORVORT_TEST(TestAddrPopupText)
QORVORT_TEST(TestAddrPopup)
#include "tst_addrpopup.moc"
