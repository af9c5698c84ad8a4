// What the main window asks of an intake window it prepares for a new order.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>

#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "intake/ACCEPTU.h"
#include "intake/ACPU.h"
#include "main/MainHosting.h"
#include "main/MainLogin.h"
#include "main/MainStart.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "orders/SEND_MSGU.h"
#include "support/ChannelTestKit.h"
#include "support/ProgramForms.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/ImageCombo.h"

class TestIntakeServices : public QObject
{
    Q_OBJECT
private slots:
    void init() { proc_ClearGlobals(); }

    // A new order loads the store's place names, then its goods, looks the
    // customer up and, for a caller without used addresses, shows the address
    // search, keeping the store and telephone the caller set; a modification
    // loads nothing here.
    void newOrderLoadsTheStore_data()
    {
        QTest::addColumn<int>("gubun");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("new order") << 0
                                   << QStringList{QStringLiteral("CS00_07_V05"), QStringLiteral("CS00_06_V04"),
                                                  QStringLiteral("CS01_03_V02")};
        QTest::newRow("modification") << 1 << QStringList{};
    }
    void newOrderLoadsTheStore()
    {
        QFETCH(int, gubun);
        channel_testing::ServiceSetup setup;
        setup.server.setDefaultReply(FakeReply{{FakeServiceServer::frame(
            '1', QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"","OUT_ROW1":[]})"))}});
        QVERIFY(setup.connectShared());
        gslStCode = QStringList{QStringLiteral("S000001")};
        gStList.resize(1);
        gStList[0].ST_CODE = QStringLiteral("S000001");

        TFRM_ACCEPT w;
        w.GI_GUBUN = gubun;
        w.CTE_ST_NO->setText(QStringLiteral("S000001"));
        w.CTE_CU_TEL->setText(QStringLiteral("01012345678"));
        w.cxPageControl1->setCurrentIndex(0);
        w.proc_Acc_init();
        QTEST(setup.server.requestCodes(), "requests");
        for (const QJsonObject &req : setup.server.requests())
            QVERIFY(req.value(QStringLiteral("VAL")).toString().contains(QStringLiteral("S000001")));
        // A new caller with no used address: the address search opens.
        QCOMPARE(w.cxPageControl1->currentIndex(), gubun == 0 ? TFRM_ACCEPT::kAddrPage : TFRM_ACCEPT::kStorePage);
        // The caller's telephone number is what the new order starts from.
        QCOMPARE(w.CTE_CU_TEL->text(), QStringLiteral("01012345678"));
        QCOMPARE(w.CTE_ST_NO->text(), QStringLiteral("S000001"));
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
    }

    // Closing the last open tab brings back the board the order came from.
    void closingTheLastTab_data()
    {
        QTest::addColumn<int>("iOrd");
        QTest::addColumn<QString>("page");
        QTest::newRow("today's board") << 1 << QStringLiteral("FRM_ORD");
        QTest::newRow("past orders") << 2 << QStringLiteral("FRM_ORD_OLD");
        QTest::newRow("neither") << 0 << QStringLiteral("FRM_ACP");
    }
    void closingTheLastTab()
    {
        QFETCH(int, iOrd);
        proc_ProgramEntry();
        TFRM_ACCEPT w;
        w.Tag = 2;
        w.GI_ORD = iOrd;
        for (int i = 0; i < FRM_ACP->cxPageControl1->count(); ++i)
            FRM_ACP->cxPageControl1->setTabVisible(i, i == 2 || i == 4);
        gsCurPage = QStringLiteral("FRM_ACP");
        w.proc_Close_Tab();
        // Another tab is still open: it becomes the active one.
        QCOMPARE(FRM_ACP->cxPageControl1->currentIndex(), 4);
        QCOMPARE(gsCurPage, QStringLiteral("FRM_ACP"));
        w.Tag = 4;
        w.proc_Close_Tab();
        QVERIFY(!FRM_ACP->cxPageControl1->isTabVisible(4));
        QTEST(gsCurPage, "page");
        testing_support::deleteForms();
    }
};

// The message composer checks title and body before it hands the record on.
class TestMessageComposer : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        proc_ClearGlobals();
        testing_support::messages().clear();
        channel_testing::clearDailyLog();
    }
    void cleanup() { testing_support::deleteForms(); }

    void sendChecksLengths_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("message"); // empty: sent
        QTest::addColumn<bool>("focusOnBody");
        const QString hangul = QStringLiteral("가");
        QTest::newRow("sent with its leading blanks") << QStringLiteral("  배차 요청") << QStringLiteral("본문")
                                                      << QString() << false;
        QTest::newRow("blank title") << QStringLiteral("   ") << QStringLiteral("본문")
                                     << QStringLiteral("제목을 입력하세요.") << false;
        // 33 syllables are 99 bytes in UTF-8, 34 are 102.
        QTest::newRow("title at 99 bytes") << hangul.repeated(33) << QString() << QString() << false;
        QTest::newRow("title over 100 bytes") << hangul.repeated(34) << QString()
                                              << QStringLiteral("제목을 줄이세요") << false;
        // 33 syllables and one letter are 100 bytes, with two letters 101.
        QTest::newRow("title at 100 bytes") << hangul.repeated(33) + QStringLiteral("a") << QString() << QString()
                                            << false;
        QTest::newRow("title at 101 bytes") << hangul.repeated(33) + QStringLiteral("ab") << QString()
                                            << QStringLiteral("제목을 줄이세요") << false;
        QTest::newRow("title and body too long") << hangul.repeated(34) << hangul.repeated(167)
                                                 << QStringLiteral("제목을 줄이세요") << false;
        // The body holds 300 characters: 166 syllables and two letters are
        // 500 bytes, with three letters 501.
        QTest::newRow("body at 500 bytes") << QStringLiteral("t") << hangul.repeated(166) + QStringLiteral("xx")
                                           << QString() << false;
        QTest::newRow("body over 500 bytes") << QStringLiteral("t") << hangul.repeated(166) + QStringLiteral("xxx")
                                             << QStringLiteral("내용을 줄이세요") << true;
    }
    void sendChecksLengths()
    {
        QFETCH(QString, title);
        QFETCH(QString, body);
        QFETCH(QString, message);
        QFETCH(bool, focusOnBody);
        channel_testing::ServiceSetup setup;
        setup.server.setReply(QStringLiteral("MG00_03_V01"),
                              FakeReply{{FakeServiceServer::frame('1', QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})"))}});
        QVERIFY(setup.connectShared());
        proc_ProgramEntry();
        TFRM_SEND_MSG w;
        w.gMsg.MSG_NO = QStringLiteral("77");
        w.gMsg.RCV_GRP_CODE = QStringLiteral("W00001");
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.CTE_TITLE->setText(title);
        w.CMM_BODY->setPlainText(body);
        w.activateWindow();
        w.cxButton1->setFocus();
        w.cxButton1->click();
        const QStringList vals = setup.server.requestFields(QStringLiteral("MG00_03_V01"), QStringLiteral("VAL"));
        const bool sent = vals.size() == 1 && vals.at(0).section(gsSep, 3, 3) == title;
        if (message.isEmpty()) {
            QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("성공했습니다.")});
            QCOMPARE(w.gMsg.MSG_TITLE, title);
            QCOMPARE(w.gMsg.MSG_CONTENT, body);
            QVERIFY(sent);
            QVERIFY(!w.isVisible());
        } else {
            QCOMPARE(testing_support::messages().texts(), QStringList{message});
            QCOMPARE(testing_support::messages().shown.last().kind, QStringLiteral("I"));
            QVERIFY(!sent);
            QVERIFY(w.isVisible());
            QCOMPARE(w.CMM_BODY->hasFocus(), focusOnBody);
            QCOMPARE(w.CTE_TITLE->hasFocus(), message == QStringLiteral("제목을 줄이세요"));
        }
    }

    // A message that did not go keeps the window and what was typed, for
    // another try; the next one that goes hides it.
    void failedSendKeepsTheTexts_data()
    {
        QTest::addColumn<QString>("reply"); // empty: the server closes without a reply
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << R"({"OUT_CODE":"-3","OUT_MSG":"수신자 없음"})" << "W00001"
                                 << "실패했습니다.\n수신자 없음";
        // Cut after it went: it may have been delivered, so it is told as unknown.
        QTest::newRow("no reply") << "" << "W00001" << "메세지 전송 결과를 확인하지 못했습니다. 메세지가 이미 전송되었을 수 있으니 받는 쪽에 확인한 뒤 다시 시도하세요.";
        QTest::newRow("no receiver") << "" << " " << "받는 대상이 정확하지 않습니다.\r\n다시 시도해주시기 바랍니다.";
    }
    void failedSendKeepsTheTexts()
    {
        QFETCH(QString, reply);
        QFETCH(QString, receiver);
        QFETCH(QString, message);
        channel_testing::ServiceSetup setup;
        const QString req = QStringLiteral("MG00_03_V01");
        if (reply.isEmpty()) {
            FakeReply closing{{FakeServiceServer::frame('1', QStringLiteral(R"({"OUT_CODE":"1"})"))}};
            closing.fault = FakeReply::Fault::CloseMidFrame;
            setup.server.setReply(req, closing);
        } else {
            setup.server.setReply(req, FakeReply{{FakeServiceServer::frame('1', reply)}});
        }
        QVERIFY(setup.connectShared());
        proc_ProgramEntry();
        TFRM_SEND_MSG w;
        w.gMsg.RCV_GRP_CODE = receiver;
        w.show();
        w.CTE_TITLE->setText(QStringLiteral("배차 요청"));
        w.CMM_BODY->setPlainText(QStringLiteral("빨리 와주세요"));
        w.cxButton1->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{message});
        QVERIFY(w.isVisible());
        QCOMPARE(w.CTE_TITLE->text(), QStringLiteral("배차 요청"));
        QCOMPARE(w.CMM_BODY->toPlainText(), QStringLiteral("빨리 와주세요"));

        // Sent the next time: the window goes.
        testing_support::messages().clear();
        w.gMsg.RCV_GRP_CODE = QStringLiteral("W00001");
        setup.server.setReply(req, FakeReply{{FakeServiceServer::frame('1', QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})"))}});
        QVERIFY(setup.connectShared());
        QTRY_VERIFY(w.cxButton1->isEnabled());
        w.cxButton1->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("성공했습니다.")});
        QVERIFY(!w.isVisible());
    }

    // The body takes at most 300 characters, typed or pasted.
    void bodyHoldsThreeHundred()
    {
        TFRM_SEND_MSG w;
        w.show();
        w.CMM_BODY->setPlainText(QStringLiteral("가").repeated(299));
        w.CMM_BODY->setFocus();
        w.CMM_BODY->moveCursor(QTextCursor::End);
        QTest::keyClicks(w.CMM_BODY, QStringLiteral("xyz"));
        QCOMPARE(w.CMM_BODY->toPlainText(), QStringLiteral("가").repeated(299) + QStringLiteral("x"));
        w.CMM_BODY->setPlainText(QStringLiteral("나").repeated(301));
        QCOMPARE(w.CMM_BODY->toPlainText(), QStringLiteral("나").repeated(300));
    }

    // Closing sends nothing and keeps what was typed.
    void closeKeepsTheTexts()
    {
        proc_ProgramEntry();
        TFRM_SEND_MSG w;
        w.show();
        w.CTE_TITLE->setText(QStringLiteral("제목"));
        w.cxButton2->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.CTE_TITLE->text(), QStringLiteral("제목"));
        // Not even tried: no request, no failure in the log.
        QVERIFY(!channel_testing::dailyLog().contains(QStringLiteral("MG00_03_V01")));
    }
};

// The past orders carry the same filter buttons as the board: the login
// turns them off and gives the export to masters only.
class TestPastOrderButtons : public QObject
{
    Q_OBJECT
private slots:
    void init() { proc_ClearGlobals(); }
    void loginSetsTheButtons_data()
    {
        QTest::addColumn<bool>("master");
        QTest::newRow("master") << true;
        QTest::newRow("not master") << false;
    }
    void loginSetsTheButtons()
    {
        QFETCH(bool, master);
        FRM_ORD_OLD = new TFRM_ORD_OLD;
        FRM_ORD_OLD->btnOrdOldExcelSave->setEnabled(!master);
        gUserInfo.HDBR_MASTER_YN = master;
        proc_LoginBoards();
        for (QPushButton *b : {FRM_ORD_OLD->CBT_ORD_IN, FRM_ORD_OLD->CBT_WK_ALL, FRM_ORD_OLD->CBT_WK_IN,
                               FRM_ORD_OLD->CBT_WK_OUT, FRM_ORD_OLD->CBT_CTH_WK_ALL, FRM_ORD_OLD->CBT_CTH_WK_IN,
                               FRM_ORD_OLD->CBT_CTH_WK_OUT})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QCOMPARE(FRM_ORD_OLD->btnOrdOldExcelSave->isEnabled(), master);
        delete FRM_ORD_OLD;
        FRM_ORD_OLD = nullptr;
    }
};

QORVORT_TEST(TestIntakeServices)
QORVORT_TEST(TestMessageComposer)
QORVORT_TEST(TestPastOrderButtons)
#include "tst_intake_services.moc"
