// The block drawing popup: the page's answers, the checks before saving, the
// two saves and what follows them.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "StoreInfoFixture.h"
#include "admin/STORE_BLOCKU.h"
#include "foundation/Clock.h"
#include "foundation/uLanSet.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/TypingUnderBoxes.h"
#include "widgets/GridView.h"

using namespace storeinfo_testing;
using admin_testing::joined;
using admin_testing::okReply;
using testing_support::messages;

class TestBlockPopup : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    // The screen with store 1 chosen (its blocks listed) and the popup opened by "추가" with a
    // name and price typed; requests and messages so far forgotten.
    TFRM_STORE_BLOCK *openForAdd(const QString &name = QStringLiteral("새블록"),
                                 const QString &price = QStringLiteral("1,500"))
    {
        FRM_STOREINFO = new TFRM_STOREINFO;
        m_setup->server.setReply(kListReq, blockListReply(threeBlocks()));
        // The store chosen: its list and its place as the map's centre.
        FRM_STOREINFO->cbAdminBlockSTPropertiesChange();
        FRM_STOREINFO->btnBlockAdd->click();
        TFRM_STORE_BLOCK *p = FRM_STORE_BLOCK;
        if (!p)
            return nullptr;
        p->edtBlockNm->setText(name);
        p->edtBlockPrice->setText(price);
        m_setup->server.clearRequests();
        messages().clear();
        return p;
    }

    // The screen with store 1's blocks listed, block B2 (stopped, fixed price,
    // three points) clicked and "수정" pressed.
    TFRM_STORE_BLOCK *openForModify()
    {
        FRM_STOREINFO = new TFRM_STOREINFO;
        TFRM_STOREINFO *s = FRM_STOREINFO;
        m_setup->server.setReply(kListReq, blockListReply(threeBlocks()));
        m_setup->server.setReply(kPointsReq, pointsReply("B2", {{"1", "2"}, {"3", "4"}, {"5", "6"}}));
        s->cbAdminBlockSTPropertiesChange();
        s->cxGridBlockMapList->setFocusedRecord(1);
        s->cxGridBlockMapListCellClick();
        s->btnBlockMod->click();
        return FRM_STORE_BLOCK;
    }

private slots:
    void init()
    {
        m_setup = startSession();
        QVERIFY(m_setup);
        gsUrlPolygonDraw = QStringLiteral("http://127.0.0.1:1/linkage/kakao/map_polygon_draw.html");
    }
    void cleanup()
    {
        Clock::reset();
        delete FRM_STOREINFO;
        QVERIFY(!FRM_STORE_BLOCK); // the screen takes its popup with it
        delete m_setup;
        m_setup = nullptr;
    }

    // "추가": a cleared popup on the store, the drawing page reloaded, "삭제" hidden.
    void opensForANewBlock()
    {
        TFRM_STORE_BLOCK *p = openForAdd();
        QVERIFY(p);
        QVERIFY(p->isVisible());
        QCOMPARE(p->size(), QSize(1214, 730));
        // A window of its own with a title bar and a close box, on top.
        const Qt::WindowFlags flags = p->windowFlags();
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QVERIFY(!(flags & Qt::FramelessWindowHint));
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QCOMPARE(p->FS_STBLOCK_ST_CODE, kSt1);
        QCOMPARE(p->FS_STBLOCK_BR_CODE, QStringLiteral("B01"));
        QVERIFY(p->FS_STBLOCK_BLOCK_NO.isEmpty());
        QCOMPARE(p->FS_STBLOCK_PRICE_TYPE, QStringLiteral("1"));
        QVERIFY(!p->radStBlockStatusDelete->isVisibleTo(p));
        QCOMPARE(browserOf(p)->loads, QStringList{gsUrlPolygonDraw});

        // The page's load end centres the map a second later; nothing is drawn for a new block.
        browserOf(p)->finishLoad();
        QVERIFY(p->Timer1->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!p->FB_MAP_DRAW, 3000);
        QCOMPARE(browserOf(p)->scripts, QStringList{"setMapCenter(\"37.5665\", \"126.978\", \"\")"});
        // Later loads (the page's own navigation) leave the map alone.
        browserOf(p)->finishLoad();
        QVERIFY(!p->Timer1->isActive());
    }

    void refusedWhileShowing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("추가") << "btnBlockAdd";
        QTest::newRow("수정") << "btnBlockMod";
    }
    // While the popup shows, "추가" and "수정" leave it alone: the page is not
    // reloaded and the block being drawn keeps its store, number and inputs.
    void refusedWhileShowing()
    {
        QFETCH(QString, button);
        TFRM_STORE_BLOCK *p = openForModify();
        TFRM_STOREINFO *s = FRM_STOREINFO;
        QVERIFY(p && p->isVisible());
        p->edtBlockNm->setText(QStringLiteral("고친이름"));
        p->radStBlockStatusDelete->setChecked(true);
        const QStringList loads = browserOf(p)->loads;
        messages().clear();

        auto *b = s->findChild<QPushButton *>(button);
        QVERIFY(b);
        b->click();
        QCOMPARE(messages().texts(), QStringList{"블록을 추가, 수정중 입니다."});
        QCOMPARE(FRM_STORE_BLOCK, p);
        QVERIFY(p->isVisible());
        QCOMPARE(browserOf(p)->loads, loads);
        QCOMPARE(p->FS_STBLOCK_BLOCK_NO, QStringLiteral("B2"));
        QCOMPARE(p->FS_STBLOCK_POLYGON_XY, QStringLiteral("1,2,3,4,5,6"));
        QCOMPARE(p->edtBlockNm->text(), QStringLiteral("고친이름"));
        QVERIFY(p->radStBlockStatusDelete->isChecked());

        // Closed, it opens again.
        p->btnBlockClose->click();
        messages().clear();
        b->click();
        QVERIFY(messages().texts().isEmpty());
        QVERIFY(p->isVisible());
        QCOMPARE(browserOf(p)->loads.size(), loads.size() + 1);
    }

    // "수정" draws the block after centring; the next "추가" starts at "고정" and "사용" again.
    void modifyThenAdd()
    {
        TFRM_STORE_BLOCK *p = openForModify();
        TFRM_STOREINFO *s = FRM_STOREINFO;
        QVERIFY(p);
        QVERIFY(p->radStBlockStatusStop->isChecked());
        QVERIFY(p->radBlockPriceTypeStatic->isChecked());
        QVERIFY(p->radStBlockStatusDelete->isVisibleTo(p));
        browserOf(p)->finishLoad();
        QTRY_COMPARE_WITH_TIMEOUT(browserOf(p)->scripts,
                                  (QStringList{"setMapCenter(\"37.5665\", \"126.978\", \"\")",
                                               "addDrawPolygon(\"1,2,3,4,5,6\")"}),
                                  3000);
        p->radBlockPriceTypeAdd->setChecked(true);
        p->btnBlockClose->click();
        QVERIFY(!p->isVisible());

        s->btnBlockAdd->click();
        QCOMPARE(FRM_STORE_BLOCK, p);
        QVERIFY(p->radBlockPriceTypeStatic->isChecked());
        QVERIFY(p->radStBlockStatusNormal->isChecked());
        QCOMPARE(p->edtBlockPrice->text(), QStringLiteral("0"));
        QVERIFY(p->edtBlockNm->text().isEmpty());
        QVERIFY(!p->radStBlockStatusDelete->isVisibleTo(p));
    }

    void answers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("pointsVal");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("three points")
            << "1(37.5,127.0),(37.6,127.1),(37.55,127.2)"
            << joined({"0", "77", "37.5", "127.0", "1", "1", "77", "37.6", "127.1", "2", "1", "77", "37.55", "127.2", "3"})
            << QStringList{gLanText[1] + "\r\n좌표 저장"};
        QTest::newRow("blanks kept") << "1(37.5, 127.0),(37.6, 127.1),(37.55, 127.2)"
                                     << joined({"0", "77", "37.5", " 127.0", "1", "1", "77", "37.6", " 127.1", "2",
                                                "1", "77", "37.55", " 127.2", "3"})
                                     << QStringList{gLanText[1] + "\r\n좌표 저장"};
        QTest::newRow("one point") << "1(37.5,127.0)" << QString() << QStringList{};
        QTest::newRow("odd count") << "1(37.5,127.0),(37.6,127.1),(37.55)" << QString() << QStringList{};
        QTest::newRow("a point that is no coordinate")
            << QStringLiteral("1(37.5,127.0),(37.6,127\u25021),(37.55,127.2)") << QString() << QStringList{};
        QTest::newRow("a point out of range") << "1(37.5,127.0),(37.6,nan),(37.55,1e30)" << QString() << QStringList{};
        QTest::newRow("message") << "2블록을 (먼저) 그리세요" << QString() << QStringList{"블록을 먼저 그리세요"};
        QTest::newRow("other type") << "3(37.5,127.0),(37.6,127.1),(37.55,127.2)" << QString() << QStringList{};
        QTest::newRow("empty") << "" << QString() << QStringList{};
    }
    // The page's answer: type "1" with the points saves the block and its
    // points; type "2" is shown; anything else does nothing.
    void answers()
    {
        QFETCH(QString, answer);
        QFETCH(QString, pointsVal);
        QFETCH(QStringList, shown);
        TFRM_STORE_BLOCK *p = openForAdd();
        QVERIFY(p);
        m_setup->server.setReply(kSaveReq, okReply("77"));
        m_setup->server.setReply(kPointsSaveReq, okReply(QString(), "1", "좌표 저장"));
        browserOf(p)->answer(answer);
        QCOMPARE(messages().texts(), shown);
        if (pointsVal.isEmpty()) {
            QVERIFY(m_setup->server.requestCodes().isEmpty());
            QVERIFY(p->isVisible());
            return;
        }
        QCOMPARE(m_setup->server.requestFields(kSaveReq, "VAL"),
                 QStringList{joined({kSt1, "1", "", "새블록", "1500", "1", "abc"})});
        QCOMPARE(m_setup->server.requestFields(kPointsSaveReq, "VAL"), QStringList{pointsVal});
        QCOMPARE(m_setup->server.requestFields(kPointsSaveReq, "CALLTYPE"), QStringList{"CMM1"});
        QCOMPARE(m_setup->server.requestFields(kPointsSaveReq, "ITEM_CNT"), QStringList{"3"});
        QCOMPARE(m_setup->server.requestFields(kPointsSaveReq, "COL_CNT"), QStringList{"5"});
        // Both saved: the list again, and the popup closes.
        QCOMPARE(m_setup->server.requestCodes().last(), kListReq);
        QVERIFY(!p->isVisible());
    }

    void checks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent"); // the block request's VAL, empty when none
        QTest::newRow("empty price") << "블록" << "" << "금액이 잘못되었습니다." << "";
        QTest::newRow("not a number") << "블록" << "abc" << "금액이 잘못되었습니다." << "";
        QTest::newRow("the old not-a-number value") << "블록" << "-987654" << "금액이 잘못되었습니다." << "";
        QTest::newRow("fraction") << "블록" << "12.5" << "금액이 잘못되었습니다." << "";
        QTest::newRow("negative") << "블록" << "-5" << "금액이 0보다 작습니다." << "";
        QTest::newRow("blank name") << "   " << "1000" << "블록명이 없습니다." << "";
        QTest::newRow("name with blanks, grouped price")
            << " 새 블록 " << "1,500" << "" << joined({kSt1, "1", "", " 새 블록 ", "1500", "1", "abc"});
        QTest::newRow("zero") << "블록" << "0" << "" << joined({kSt1, "1", "", "블록", "0", "1", "abc"});
    }
    void checks()
    {
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        TFRM_STORE_BLOCK *p = openForAdd(name, price);
        QVERIFY(p);
        m_setup->server.setReply(kSaveReq, okReply("77"));
        m_setup->server.setReply(kPointsSaveReq, okReply());
        browserOf(p)->answer(QStringLiteral("1(1,2),(3,4),(5,6)"));
        if (sent.isEmpty()) {
            QCOMPARE(messages().texts(), QStringList{shown});
            QVERIFY(m_setup->server.requestCodes().isEmpty());
            QVERIFY(p->isVisible());
        } else {
            QCOMPARE(m_setup->server.requestFields(kSaveReq, "VAL"), QStringList{sent});
        }
    }

    void stateAndPriceType_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("priceType");
        QTest::newRow("정지, 추가") << "radStBlockStatusStop" << "2" << "2";
        QTest::newRow("삭제, 추가") << "radStBlockStatusDelete" << "0" << "2";
        QTest::newRow("사용, 추가") << "radStBlockStatusNormal" << "1" << "2";
    }
    void stateAndPriceType()
    {
        QFETCH(QString, radio);
        QFETCH(QString, state);
        QFETCH(QString, priceType);
        TFRM_STORE_BLOCK *p = openForAdd();
        QVERIFY(p);
        p->radBlockPriceTypeAdd->setChecked(true);
        p->radStBlockStatusStop->setChecked(true);
        p->findChild<QRadioButton *>(radio)->setChecked(true);
        // The three states exclude each other.
        int checked = 0;
        for (QRadioButton *r : {p->radStBlockStatusNormal, p->radStBlockStatusStop, p->radStBlockStatusDelete})
            checked += r->isChecked() ? 1 : 0;
        QCOMPARE(checked, 1);
        m_setup->server.setReply(kSaveReq, okReply("77"));
        browserOf(p)->answer(QStringLiteral("1(1,2),(3,4),(5,6)"));
        QCOMPARE(m_setup->server.requestFields(kSaveReq, "VAL"),
                 QStringList{joined({kSt1, state, "", "새블록", "1500", priceType, "abc"})});
    }

    // The block saved but its points refused: the popup stays with its
    // inputs, and the next "저장" updates that block instead of adding one.
    void refusedPointsThenRetry()
    {
        TFRM_STORE_BLOCK *p = openForAdd();
        QVERIFY(p);
        m_setup->server.setReply(kSaveReq, okReply("77"));
        m_setup->server.setReply(kPointsSaveReq, okReply(QString(), "-2", "좌표 오류"));
        browserOf(p)->answer(QStringLiteral("1(1,2),(3,4),(5,6)"));
        QCOMPARE(messages().texts(), QStringList{gLanText[0] + "\r\n-2:좌표 오류"});
        QVERIFY(p->isVisible());
        QCOMPARE(p->FS_STBLOCK_BLOCK_NO, QStringLiteral("77"));
        QCOMPARE(p->edtBlockNm->text(), QStringLiteral("새블록"));
        QVERIFY(!m_setup->server.requestCodes().contains(kListReq));

        m_setup->server.setReply(kSaveReq, okReply("99"));
        m_setup->server.setReply(kPointsSaveReq, okReply());
        browserOf(p)->answer(QStringLiteral("1(1,2),(3,4),(5,6)"));
        const QStringList saves = m_setup->server.requestFields(kSaveReq, "VAL");
        QCOMPARE(saves.size(), 2);
        QCOMPARE(saves.last(), joined({kSt1, "1", "77", "새블록", "1500", "1", "abc"}));
        QCOMPARE(m_setup->server.requestFields(kPointsSaveReq, "VAL").last(),
                 joined({"0", "77", "1", "2", "1", "1", "77", "3", "4", "2", "1", "77", "5", "6", "3"}));
        QCOMPARE(m_setup->server.requestCodes().last(), kListReq);
        QVERIFY(!p->isVisible());
    }

    // A new block whose save loses its reply after it went out may be stored:
    // told as unknown in a box that stays, no points sent, the list read
    // again; the popup keeps the block, marked, and its next save asks first.
    void lostNewBlockIsToldUnknownAndAsksFirst_data() { channel_testing::addLostAfterSendRows(); }
    void lostNewBlockIsToldUnknownAndAsksFirst()
    {
        QFETCH(QString, fault);
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        TFRM_STORE_BLOCK *p = openForAdd();
        QVERIFY(p);
        m_setup->server.setReply(kSaveReq, channel_testing::lostReply(fault));
        browserOf(p)->answer(QStringLiteral("1(1,2),(3,4),(5,6)"));
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("블럭 저장 결과를 확인하지 못했습니다. 서버에서 다시 "
                                                                "읽은 내용을 확인한 뒤 다시 시도하세요.")});
        QCOMPARE(messages().shown.constLast().kind, QStringLiteral("E"));
        QCOMPARE(m_setup->server.requestCodes(), (QStringList{kSaveReq, kListReq}));
        QVERIFY(p->isVisible());
        QVERIFY(p->FS_STBLOCK_BLOCK_NO.isEmpty());
        QCOMPARE(p->edtBlockNm->text(), QStringLiteral("새블록"));
        QVERIFY(p->btnBlockSave->text().endsWith(QStringLiteral(" *")));

        // Saved again: asked first; "no" sends nothing.
        const QString askFirst = QStringLiteral("앞서 보낸 이 블럭의 저장 결과를 확인하지 못했습니다.\r\n"
                                                "블럭 목록에 이미 있으면 다시 저장할 때 블럭이 두 개가 됩니다.\r\n"
                                                "블럭 목록을 확인하셨고, 다시 저장 하시겠습니까?");
        m_setup->server.setReply(kSaveReq, okReply("77"));
        m_setup->server.setReply(kPointsSaveReq, okReply());
        messages().clear();
        messages().answers.enqueue(2);
        browserOf(p)->answer(QStringLiteral("1(1,2),(3,4),(5,6)"));
        QCOMPARE(messages().texts(), QStringList{askFirst});
        QCOMPARE(m_setup->server.requestCodes().count(kSaveReq), 1);
        QVERIFY(p->isVisible());
        messages().clear();
        messages().answers.enqueue(1);
        browserOf(p)->answer(QStringLiteral("1(1,2),(3,4),(5,6)"));
        QCOMPARE(messages().texts().value(0), askFirst);
        QCOMPARE(m_setup->server.requestCodes().count(kSaveReq), 2);
        QVERIFY(!p->isVisible());
    }

    // The question before a new block is saved again, in the real box: a
    // Return meant for something else falls on it where the box put the
    // keyboard, and sends nothing.
    void returnOnTheSaveAgainQuestionSendsNothing()
    {
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        TFRM_STORE_BLOCK *p = openForAdd();
        QVERIFY(p);
        m_setup->server.setReply(kSaveReq, channel_testing::lostReply(QStringLiteral("reset")));
        browserOf(p)->answer(QStringLiteral("1(1,2),(3,4),(5,6)"));
        QCOMPARE(m_setup->server.requestCodes().count(kSaveReq), 1);
        m_setup->server.setReply(kSaveReq, okReply("77"));
        m_setup->server.setReply(kPointsSaveReq, okReply());
        {
            const testing_support::ReturnOnEveryBox returnKey;
            browserOf(p)->answer(QStringLiteral("1(1,2),(3,4),(5,6)"));
            QCOMPARE(returnKey.texts, QStringList{QStringLiteral(
                                          "앞서 보낸 이 블럭의 저장 결과를 확인하지 못했습니다.\r\n"
                                          "블럭 목록에 이미 있으면 다시 저장할 때 블럭이 두 개가 됩니다.\r\n"
                                          "블럭 목록을 확인하셨고, 다시 저장 하시겠습니까?")});
            QCOMPARE(returnKey.keyboardOn, QStringList{gLanText[35]});
        }
        QCOMPARE(m_setup->server.requestCodes().count(kSaveReq), 1);
        QVERIFY(p->isVisible());
    }

    // A refused block save sends no points and keeps the block new.
    void refusedBlock()
    {
        TFRM_STORE_BLOCK *p = openForAdd();
        QVERIFY(p);
        m_setup->server.setReply(kSaveReq, okReply(QString(), "-4", "중복된 블록명"));
        browserOf(p)->answer(QStringLiteral("1(1,2),(3,4),(5,6)"));
        QCOMPARE(messages().texts(), QStringList{"-4:중복된 블록명"});
        QCOMPARE(m_setup->server.requestCodes(), QStringList{kSaveReq});
        QVERIFY(p->FS_STBLOCK_BLOCK_NO.isEmpty());
        QVERIFY(p->isVisible());
    }

    // "그리기" starts a polygon; "저장" asks the page and stays off until its answer was handled.
    void drawAndSaveButtons()
    {
        TFRM_STORE_BLOCK *p = openForAdd();
        QVERIFY(p);
        FakeBrowser *b = browserOf(p);
        p->btnBlockDraw->click();
        QCOMPARE(b->scripts.last(), QStringLiteral("selectOverlay(\"POLYGON\")"));
        p->btnBlockSave->click();
        QCOMPARE(b->scripts.last(), QStringLiteral("getDrawLayout()"));
        QVERIFY(!p->btnBlockSave->isEnabled());
        // A second press meanwhile asks nothing more.
        p->btnBlockSave->click();
        QCOMPARE(b->scripts.count(QStringLiteral("getDrawLayout()")), 1);
        b->answer(QStringLiteral("2그려진 블럭이 없습니다."));
        QTRY_VERIFY(p->btnBlockSave->isEnabled());
        QVERIFY(!p->TimerSaveWait->isActive());
    }

    // A page that does not answer "저장": at ten seconds by the program's
    // clock the user is told and the button is back; nothing was sent.
    void unansweredSaveIsTold()
    {
        QDateTime now(QDate(2026, 12, 13), QTime(9, 0));
        Clock::setSource([&now] { return now; });
        TFRM_STORE_BLOCK *p = openForAdd();
        QVERIFY(p);
        p->btnBlockSave->click();
        QVERIFY(p->TimerSaveWait->isActive());
        now = now.addMSecs(9999);
        p->TimerSaveWaitTimer();
        QVERIFY(messages().texts().isEmpty());
        QVERIFY(!p->btnBlockSave->isEnabled());
        now = now.addMSecs(1);
        p->TimerSaveWaitTimer();
        QCOMPARE(messages().texts(), QStringList{"지도에서 응답이 없어 저장하지 못했습니다.\r\n다시 저장하세요."});
        QVERIFY(p->btnBlockSave->isEnabled());
        QVERIFY(!p->TimerSaveWait->isActive());
        QVERIFY(m_setup->server.requestCodes().isEmpty());
    }
};

QORVORT_TEST(TestBlockPopup)
#include "tst_storeblock.moc"
