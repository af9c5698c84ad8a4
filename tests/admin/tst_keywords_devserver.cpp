// Keyword groups and dispatch limits against tools/devserver: a group made,
// filled from the address search, moved and saved comes back in that order;
// a restricted rider lowered to a warning shows so after the reload.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "KeywordFixture.h"
#include "admin/GRPMSGU.h"
#include "admin/STOREINFOU.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "main/MainAddr.h"
#include "main/MainLoads.h"
#include "support/ChannelTestKit.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

namespace {

using keyword_testing::column;

// Takes the position of text among the column's values as the row to focus, so the match is exact
// and the first of equal texts wins. A failed QVERIFY returns from this helper only: the test is
// marked failed, but its next lines still run, with the focus where it was.
void focusRow(GridView *g, const QString &name, const QString &text)
{
    const int row = int(column(g, name).indexOf(text));
    QVERIFY(row >= 0);
    g->setFocusedRow(row);
}

} // namespace

class TestKeywordsDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // A return here leaves init() only, so each test makes the same check again before its
        // first step.
        if (skippedWithoutServer())
            return;
        QVERIFY(startWithStoresAndConfigCodes());
        QVERIFY(m_server->prepareHome(gsAppDir));
        gUserInfo.GUBUN = QStringLiteral("R");
        proc_LoadAreaIni(gUserInfo.GUBUN);
        proc_Load_AddrFiles();
    }
    void cleanup()
    {
        // The screen goes first, while the client and the address tree it worked with still exist.
        delete FRM_STOREINFO;
        proc_FreeTcpClient(gTcpClient);
        // gAddr1 and the name list gslAddr1 run side by side, so they are emptied together.
        gAddr1.clear();
        gslAddr1.clear();
    }

    void groupRoundTrip()
    {
        if (skippedWithoutServer())
            return;
        auto *s = FRM_STOREINFO = new TFRM_STOREINFO;
        s->CPC_STORE->setCurrentIndex(1);
        s->cxPageControl1->setCurrentIndex(1);
        QCOMPARE(s->CCB_ADDR_GRP_ST->value(), QStringLiteral("S000001"));
        QCOMPARE(column(s->cxGridProductGrpGrp, "GRP_GRP_GRPNM"), (QStringList{"기타", "아파트", "학교"}));

        // The click must return with the popup still open, as the next lines type into FRM_GRP_MSG
        // and apply it.
        s->cxButton20->click();
        FRM_GRP_MSG->CTE_GRP_NAME->setText(QStringLiteral("역세권"));
        FRM_GRP_MSG->btnGoodsGrpApply->click();
        focusRow(s->cxGridProductGrpGrp, "GRP_GRP_GRPNM", "역세권");
        s->CCB_ADDR1->setCurrentText(QStringLiteral("서울"));
        s->CCB_ADDR2->setCurrentText(QStringLiteral("강남구"));
        s->btnGrpAllGoodsWordSearch->click();
        QCOMPARE(column(s->cxGridADDRGrpAll, "ADDR_NO"), (QStringList{"101", "102"}));
        GridModel *results = s->cxGridADDRGrpAll->gridModel();
        // Ticked from the bottom up, yet 101 is expected before 102 at the end: the order of
        // ticking does not count.
        results->setValue(1, "CHK", "Y");
        results->setValue(0, "CHK", "Y");
        s->cxButton13->click();
        s->cxButton19->click();
        // The new group now stands third, before 학교. The same list after the reload below shows
        // that the save kept the place as well as the name.
        QCOMPARE(column(s->cxGridProductGrpGrp, "GRP_GRP_GRPNM"), (QStringList{"기타", "아파트", "역세권", "학교"}));
        s->btnAreaGrpInfoSave->click();
        QVERIFY2(!channel_testing::logHasTrouble(), qPrintable(channel_testing::dailyLog()));

        // Reads the groups again, so the checks that follow see what the save stored and not the
        // edits left on the screen.
        s->btnAreaGrpSearch->click();
        QCOMPARE(column(s->cxGridProductGrpGrp, "GRP_GRP_GRPNM"), (QStringList{"기타", "아파트", "역세권", "학교"}));
        focusRow(s->cxGridProductGrpGrp, "GRP_GRP_GRPNM", "역세권");
        QCOMPARE(column(s->CTV_GRP_ADDR_DATA, "ADDR_NO"), (QStringList{"101", "102"}));
        QVERIFY(!s->FGroups.hasChanges());
        QVERIFY(testing_support::messages().texts().isEmpty());
    }

    // Every sample name is a place of the sample address tree, so each
    // sample group shows its members (a 세종 name without 구/군 too); the
    // group search starts in the store's own area.
    void sampleGroupsShowTheirMembers_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QStringList>("groups"); // the sample ones (other tests may add more)
        QTest::addColumn<QStringList>("members"); // one of each group
        // groups and members pair up by position: 아파트 at 1 holds 101. Address 103 is in 기타 here
        // and in 단골 of the other store.
        QTest::newRow("S000001") << "S000001" << QStringList{"기타", "아파트", "학교"} << QStringList{"103", "101", "102"};
        QTest::newRow("S000002") << "S000002" << QStringList{"기타", "단골"} << QStringList{"301", "103"};
    }
    void sampleGroupsShowTheirMembers()
    {
        if (skippedWithoutServer())
            return;
        QFETCH(QString, store);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, members);
        auto *s = FRM_STOREINFO = new TFRM_STOREINFO;
        s->CPC_STORE->setCurrentIndex(1);
        s->cxPageControl1->setCurrentIndex(1);
        // For S000001 this sets the store the page already opened with; the S000002 row is the one
        // that tests a change of store.
        s->CCB_ADDR_GRP_ST->setValue(store);
        QCOMPARE(s->FSAREAGRP_SELECT_ST_CODE, store);
        // The search region follows the store's address (both are in 서울 중구).
        QCOMPARE(s->CCB_ADDR1->currentText() + "|" + s->CCB_ADDR2->currentText(), QStringLiteral("서울|중구"));
        for (int i = 0; i < groups.size(); ++i) {
            // Looked up by name, because a group saved by another test would shift the row
            // numbers.
            focusRow(s->cxGridProductGrpGrp, "GRP_GRP_GRPNM", groups.at(i));
            QCOMPARE(column(s->CTV_GRP_ADDR_DATA, "ADDR_NO"), QStringList{members.at(i)});
        }
    }

    // The registration page address points at the server's own page, which it serves.
    void registrationPage()
    {
        if (skippedWithoutServer())
            return;
        QCOMPARE(gsUrlAddrWordAdd,
                 QStringLiteral("http://127.0.0.1:%1/word_addr/word_addr_add.html").arg(m_server->httpPort()));
        QString body;
        QVERIFY(func_HttpGetBlocking(gsUrlAddrWordAdd, 3000, body));
        QVERIFY(body.contains(QStringLiteral("자주사용하는명칭등록")));
    }

    void riderLoweredToWarning()
    {
        if (skippedWithoutServer())
            return;
        auto *s = FRM_STOREINFO = new TFRM_STOREINFO;
        GridView *riders = s->cxGridWkLimitList;
        QCOMPARE(riders->rowCountShown(), 4);
        // Narrows the four riders shown at opening to the two of this store.
        s->cbWkLimitST->setValue(QStringLiteral("S000002"));
        QCOMPARE(column(riders, "WLL_WK_CODE"), (QStringList{"W00001", "W00002"}));
        focusRow(riders, "WLL_WK_CODE", "W00001");
        // Moving the focus in code is no click, so the slot that fills the history is called
        // directly.
        s->cxGridWkLimitListCellClick();
        QCOMPARE(column(s->cxGridWkLimitHistory, "WLH_RSTR_MEMO"), QStringList{"고객 불만"});
        s->btnWkLimitRSTR_1->click();
        // A rider lowered to a warning stays in the list; what changes is the status checked
        // below.
        QCOMPARE(column(riders, "WLL_WK_CODE"), (QStringList{"W00001", "W00002"}));
        focusRow(riders, "WLL_WK_CODE", "W00001");
        QCOMPARE(riders->gridModel()->value(riders->focusedRecord(), "WLL_WK_RSTR_STATUS").toString(), QStringLiteral("1"));
        s->cxGridWkLimitListCellClick();
        // The new entry comes ahead of the 고객 불만 one that was alone before.
        QCOMPARE(column(s->cxGridWkLimitHistory, "WLH_RSTR_TYPE").first(), QStringLiteral("경고변경"));
        QVERIFY2(!channel_testing::logHasTrouble(), qPrintable(channel_testing::dailyLog()));
    }
};

QORVORT_TEST(TestKeywordsDevServer)
#include "tst_keywords_devserver.moc"
