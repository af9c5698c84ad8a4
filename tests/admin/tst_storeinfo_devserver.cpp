// The store screen's block tab against tools/devserver: the sample blocks
// listed and drawn, a block added through the popup, reordered and deleted,
// and the configuration pointing the map pages at the server's own pages.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/STOREINFOU.h"
#include "admin/STORE_BLOCKU.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "main/MainLoads.h"
#include "support/ChannelTestKit.h"
#include "support/FakeBrowser.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

namespace {

// Reads the names row by row as the grid shows them. rowRecord turns a shown row into the record
// index the model wants, so the comparisons below check the order on screen.
QStringList blockNames(TFRM_STOREINFO *s)
{
    QStringList out;
    GridView *g = s->cxGridBlockMapList;
    for (int row = 0; row < g->rowCountShown(); ++row)
        out << g->gridModel()->value(g->rowRecord(row), QStringLiteral("GBM_BLOCK_NM")).toString();
    return out;
}

// Focuses the row and calls the click handler directly, without a mouse event. The row is looked
// up through blockNames, so the name has to be listed at that moment: indexOf gives -1 for a
// missing name and the first match for a repeated one.
void clickName(TFRM_STOREINFO *s, const QString &name)
{
    const int row = int(blockNames(s).indexOf(name));
    s->cxGridBlockMapList->setFocusedRow(row);
    s->cxGridBlockMapListCellClick();
}

} // namespace

class TestStoreBlocksDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

private slots:
    void init()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(startWithStoresAndConfigCodes());
    }
    void cleanup()
    {
        // A failed QCOMPARE returns from the test at once, so the screen is freed here through the
        // global pointer and not at the end of each test. It goes before the client, so no screen
        // is left when the connection is taken down.
        delete FRM_STOREINFO;
        proc_FreeTcpClient(gTcpClient);
    }

    void blocksRoundTrip()
    {
        if (skippedWithoutServer())
            return;
        // The port is known only once the server runs, so the expected addresses are put together
        // here. Both pages share this prefix.
        const QString pages = QStringLiteral("http://127.0.0.1:%1/linkage/kakao/").arg(m_server->httpPort());
        QCOMPARE(gsUrlPolygonView, pages + QStringLiteral("map_polygon_view.html"));
        QCOMPARE(gsUrlPolygonDraw, pages + QStringLiteral("map_polygon_draw.html"));

        auto *screen = FRM_STOREINFO = new TFRM_STOREINFO;
        QCOMPARE(screen->cbAdminBlockST->value(), QStringLiteral("S000001"));
        screen->btnAdminBlockSearch->click();
        QCOMPARE(blockNames(screen), (QStringList{"본점 주변", "시청 방면", "남대문 (정지)"}));
        clickName(screen, QStringLiteral("시청 방면"));
        // The click fills the fields from the focused block: the price with a thousands separator,
        // the polygon as one flat list, here three corners in six numbers.
        QCOMPARE(screen->edtBlockPrice->text(), QStringLiteral("1,500"));
        QCOMPARE(screen->FSBLOCK_SELECT_PLOYGON_XY, QStringLiteral("37.5630,126.9740,37.5630,126.9860,37.5590,126.9800"));

        // Every normal block at once: the stopped one is left out.
        FakeBrowser *map = testing_support::fakeBrowserIn(screen);
        screen->btnAdminBlockSetAllShow->click();
        // The bar stands between blocks, so one bar means two of the three listed blocks were
        // sent.
        QCOMPARE(map->scripts.last().count(QLatin1Char('|')), 1);

        // A new block drawn and saved.
        screen->btnBlockAdd->click();
        // Read after the click on btnBlockAdd, because that click opens the popup.
        TFRM_STORE_BLOCK *popup = FRM_STORE_BLOCK;
        popup->edtBlockNm->setText(QStringLiteral("새 블록"));
        popup->edtBlockPrice->setText(QStringLiteral("3,000"));
        // The answer stands in for the drawn polygon and also triggers the save: no button is
        // pressed after it, yet the popup closes and the block is listed. The leading 1 and the
        // brackets are dropped on the way, so "1(37.56,126.97),(37.57,126.98),..." is read back
        // below as "37.56,126.97,37.57,126.98,...".
        testing_support::fakeBrowserIn(popup)->answer(QStringLiteral("1(37.56,126.97),(37.57,126.98),(37.55,126.99)"));
        QVERIFY(!popup->isVisible());
        QCOMPARE(blockNames(screen), (QStringList{"본점 주변", "시청 방면", "남대문 (정지)", "새 블록"}));
        clickName(screen, QStringLiteral("새 블록"));
        QCOMPARE(screen->edtBlockPrice->text(), QStringLiteral("3,000"));
        QCOMPARE(screen->FSBLOCK_SELECT_PLOYGON_XY, QStringLiteral("37.56,126.97,37.57,126.98,37.55,126.99"));

        // First in the order, kept by the server.
        screen->btnBlockViewF->click();
        screen->btnAdminBlockViewSave->click();
        QCOMPARE(blockNames(screen), (QStringList{"새 블록", "본점 주변", "시청 방면", "남대문 (정지)"}));

        // Deleted again.
        clickName(screen, QStringLiteral("새 블록"));
        // The clickName before this looked the row up afresh, which matters because the block has
        // moved since it was added.
        screen->btnBlockDel->click();
        QCOMPARE(blockNames(screen), (QStringList{"본점 주변", "시청 방면", "남대문 (정지)"}));
        QCOMPARE(testing_support::messages().texts().last(), gLanText[42]);
        // Catches trouble that was only logged, and prints the whole log when it fails.
        QVERIFY2(!channel_testing::logHasTrouble(), qPrintable(channel_testing::dailyLog()));
    }

    // "검색" without text lands on the store already shown and loads it; a
    // store without coordinates lists its blocks and leaves the map where it was.
    void searchAndStoreWithoutCoordinates()
    {
        if (skippedWithoutServer())
            return;
        auto *screen = FRM_STOREINFO = new TFRM_STOREINFO;
        FakeBrowser *map = testing_support::fakeBrowserIn(screen);
        QCOMPARE(screen->cbAdminBlockST->value(), QStringLiteral("S000001"));
        // Making the screen chooses a store but lists nothing, so the rows below can only come
        // from the search click.
        QVERIFY(blockNames(screen).isEmpty());
        screen->btnAdminBlockStSearch->click();
        QCOMPARE(blockNames(screen), (QStringList{"본점 주변", "시청 방면", "남대문 (정지)"}));
        QCOMPARE(map->scripts.last(), QStringLiteral("setMapCenter(\"37.5665\", \"126.9780\", \"\")"));

        QVERIFY(screen->cbAdminBlockBR->setValue(QStringLiteral("B000002")));
        // Cleared after the branch change and before the search, so the isEmpty check below covers
        // what the search itself sends to the map.
        map->scripts.clear();
        screen->edtBlockStSearch->setText(QStringLiteral("국밥"));
        screen->btnAdminBlockStSearch->click();
        QCOMPARE(screen->cbAdminBlockST->value(), QStringLiteral("S000006"));
        QCOMPARE(blockNames(screen), (QStringList{"신설동", "용두동"}));
        QVERIFY(map->scripts.isEmpty());
        QVERIFY2(!channel_testing::logHasTrouble(), qPrintable(channel_testing::dailyLog()));
    }
};

QORVORT_TEST(TestStoreBlocksDevServer)
#include "tst_storeinfo_devserver.moc"
