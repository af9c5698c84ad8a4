// The back office's map pages when they do not load: the plain panel with
// the page's address in place of the browser's error page, and "다시 시도".
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "StoreInfoFixture.h"
#include "admin/STORE_BLOCKU.h"
#include "admin/WORD_ADDRU.h"
#include "foundation/ugnl.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/PageFailPanel.h"

using namespace storeinfo_testing;

class TestMapPageFail : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    // The map window of a row: the block tab's map, the drawing popup or the
    // place-name registration page, opened as the user opens it.
    QWidget *openMap(const QString &which)
    {
        FRM_STOREINFO = new TFRM_STOREINFO;
        if (which == QLatin1String("block map"))
            return FRM_STOREINFO;
        if (which == QLatin1String("drawing")) {
            FRM_STOREINFO->cbAdminBlockSTPropertiesChange();
            FRM_STOREINFO->btnBlockAdd->click();
            return FRM_STORE_BLOCK;
        }
        FRM_STOREINFO->cxButton5->click();
        return FRM_WORD_ADDR;
    }

private slots:
    void init()
    {
        m_setup = startSession();
        QVERIFY(m_setup);
        m_setup->server.setReply(kListReq, blockListReply(threeBlocks()));
        // Nothing listens there.
        gsUrlPolygonView = QStringLiteral("http://127.0.0.1:1/linkage/kakao/map_polygon_view.html");
        gsUrlPolygonDraw = QStringLiteral("http://127.0.0.1:1/linkage/kakao/map_polygon_draw.html");
        gsUrlAddrWordAdd = QStringLiteral("http://127.0.0.1:1/popup/word_addr_info.asp");
    }
    void cleanup() { endSession(m_setup); }

    void failedLoadShowsThePanel_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("address");
        QTest::newRow("block map") << "block map" << "http://127.0.0.1:1/linkage/kakao/map_polygon_view.html";
        QTest::newRow("drawing") << "drawing" << "http://127.0.0.1:1/linkage/kakao/map_polygon_draw.html";
        QTest::newRow("place names") << "place names" << "http://127.0.0.1:1/popup/word_addr_info.asp";
    }
    // The load's end with ok false shows the panel with the address;
    // "다시 시도" loads the same address again (once until that load ends),
    // and a load that ends well takes the panel away.
    void failedLoadShowsThePanel()
    {
        QFETCH(QString, which);
        QFETCH(QString, address);
        QWidget *w = openMap(which);
        QVERIFY(w);
        FakeBrowser *b = browserOf(w);
        QVERIFY(b);
        auto *panel = b->findChild<PageFailPanel *>();
        QVERIFY(panel);
        QCOMPARE(b->loads, QStringList{address});
        QVERIFY(!panel->isVisibleTo(b));

        b->finishLoad(false);
        QVERIFY(panel->isVisibleTo(b));
        QCOMPARE(panel->geometry(), b->rect());
        QCOMPARE(panel->lblPageFail->text(), QStringLiteral("지도를 불러오지 못했습니다"));
        QCOMPARE(panel->lblPageAddress->text(), address);
        QCOMPARE(panel->btnPageRetry->text(), QStringLiteral("다시 시도"));

        panel->btnPageRetry->click();
        panel->btnPageRetry->click();
        QCOMPARE(b->loads, QStringList({address, address}));
        b->finishLoad(false);
        QVERIFY(panel->isVisibleTo(b));
        QVERIFY(panel->btnPageRetry->isEnabled());

        panel->btnPageRetry->click();
        QCOMPARE(b->loads.size(), 3);
        b->finishLoad(true);
        QVERIFY(!panel->isVisibleTo(b));
    }

    // The drawing page is centred by the load that works, not by the one that failed.
    void drawingCentredAfterRetry()
    {
        TFRM_STORE_BLOCK *p = static_cast<TFRM_STORE_BLOCK *>(openMap(QStringLiteral("drawing")));
        QVERIFY(p);
        FakeBrowser *b = browserOf(p);
        b->finishLoad(false);
        QVERIFY(!p->Timer1->isActive());
        QVERIFY(p->FB_MAP_DRAW);
        b->findChild<PageFailPanel *>()->btnPageRetry->click();
        b->finishLoad(true);
        QVERIFY(p->Timer1->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!p->FB_MAP_DRAW, 3000);
        QCOMPARE(b->scripts, QStringList{"setMapCenter(\"37.5665\", \"126.978\", \"\")"});
    }
};

QORVORT_TEST(TestMapPageFail)
#include "tst_mappages.moc"
