#include <QApplication>
#include <QAccessible>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "foundation/Clock.h"
#include "foundation/IniFile.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "orders/OrderRow.h"
#include "OrderFixture.h"
#include "support/ChannelTestKit.h"
#include "support/EventTally.h"
#include "support/FakeMainLayers.h"
#include "support/HeaderInput.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/ActivityIndicator.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using namespace order_testing;
using channel_testing::dailyLogLines;

namespace {

QString cell(TFRM_ORD *board, const QString &orderNo, int column)
{
    return recordCell(board->CTV_MAIN, board->gsl_OrdNo, orderNo, column);
}

} // namespace

// The board's grids, their saved layout and the refresh of the day's orders
// against a fake service server.
class TestOrderBoard : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;
    std::unique_ptr<TFRM_ORD> m_board;

    TFRM_ORD *board()
    {
        if (!m_board)
            m_board = std::make_unique<TFRM_ORD>();
        return m_board.get();
    }
    void restart()
    {
        m_board.reset();
        delete gIni;
        gIni = new IniFile(gsIniPath);
        board()->proc_Load_Grid();
    }
    QStringList stamps() const { return refreshVals(m_setup->server); }
    // The counters as they should be: what the live and completed grids hold, by state and store.
    void checkCountersMatchBoard()
    {
        std::array<int, 9> sums{};
        std::array<std::array<int, 5>, 2> stores{};
        for (GridView *grid : {board()->CTV_MAIN, board()->CTV_MAIN_COMP}) {
            GridModel *m = grid->gridModel();
            for (int r = 0; r < m->recordCount(); ++r) {
                const int state = m->value(r, OrdCol::STATUS_CD).toInt();
                ++sums[0];
                ++sums[func_GetStatusTypeIndex(state)];
                const qsizetype st = gslStCode.indexOf(m->value(r, OrdCol::ORD_ST_CODE).toString());
                const int slot = state == 1001                     ? 0
                                 : state == 2001 || state == 2002 ? 1
                                 : state == 3001                  ? 2
                                 : state == 3003                  ? 3
                                 : state == 4001                  ? 4
                                                                  : -1;
                if (st >= 0 && slot >= 0)
                    ++stores[st][slot];
            }
        }
        QCOMPARE(board()->FI_CALL_SUM, sums);
        for (int st = 0; st < 2; ++st) {
            const TST_LIST &s = gStList.at(st);
            QCOMPARE((std::array<int, 5>{s.IST1, s.IST2, s.IST3, s.IST4, s.IST5}), stores[st]);
        }
        QCOMPARE(board()->gsl_OrdNo.size(), qsizetype(board()->CTV_MAIN->recordCount()));
        QCOMPARE(board()->gsl_OrdNoComp.size(), qsizetype(board()->CTV_MAIN_COMP->recordCount()));
    }

private slots:
    void init()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        useBoardUser();
        reply(m_setup->server, {page({}, QStringLiteral("1"))});
    }
    void cleanup()
    {
        m_board.reset();
        delete m_setup;
        m_setup = nullptr;
        forgetBoardUser();
        gUserSet.ViewWorkControlType = QString();
    }

    // ---- layout ----

    void layoutWithoutSettings_data()
    {
        QTest::addColumn<QString>("viewKind");
        QTest::addColumn<bool>("checkShown");
        QTest::newRow("order-centred control") << "1" << true;
        QTest::newRow("rider-centred control") << "2" << false;
    }
    void layoutWithoutSettings()
    {
        QFETCH(QString, viewKind);
        QFETCH(bool, checkShown);
        gUserSet.ViewWorkControlType = viewKind;
        board()->proc_Load_Grid();
        for (GridView *grid : {board()->CTV_MAIN, board()->CTV_MAIN_COMP}) {
            GridModel *m = grid->gridModel();
            for (int c = 1; c < m->columnCount(); ++c) {
                QCOMPARE(grid->horizontalHeader()->visualIndex(c), c);
                QVERIFY2(grid->isColumnHidden(c) == m->isColumnInternal(c), qPrintable(m->columnName(c)));
            }
            QCOMPARE(grid->horizontalHeader()->visualIndex(OrdCol::CHK), 0);
            if (!grid->isColumnHidden(OrdCol::CHK))
                QCOMPARE(grid->columnWidth(OrdCol::CHK), 25);
        }
        QCOMPARE(!board()->CTV_MAIN->isColumnHidden(OrdCol::CHK), checkShown);
        QVERIFY(board()->CTV_MAIN_COMP->isColumnHidden(OrdCol::CHK));
    }

    // A column moved and resized by the user comes back after a restart; the
    // check columns are never saved, a missing width takes the position's default.
    void layoutSurvivesRestart()
    {
        gUserSet.ViewWorkControlType = QStringLiteral("1");
        board()->proc_Load_Grid();
        for (GridView *grid : {board()->CTV_MAIN, board()->CTV_MAIN_COMP}) {
            QHeaderView *h = grid->horizontalHeader();
            h->moveSection(h->visualIndex(OrdCol::GOODS_NAME), 1);
            testing_support::dragColumnWidth(h, OrdCol::GOODS_NAME, 177);
        }
        for (const QString &section : {QStringLiteral("MAIN_GIRD"), QStringLiteral("MAIN_GIRD_COMP")}) {
            QCOMPARE(gIni->ReadString(section, QStringLiteral("Name_0"), QStringLiteral("<none>")),
                     QStringLiteral("<none>"));
            QCOMPARE(gIni->ReadString(section, QStringLiteral("Width_1"), QString()), QStringLiteral("177"));
        }
        // A width lost from the file: the default of its position.
        gIni->DeleteKey(QStringLiteral("MAIN_GIRD"), QStringLiteral("Width_2"));
        restart();
        for (GridView *grid : {board()->CTV_MAIN, board()->CTV_MAIN_COMP}) {
            QCOMPARE(grid->horizontalHeader()->visualIndex(OrdCol::GOODS_NAME), 1);
            QCOMPARE(grid->columnWidth(OrdCol::GOODS_NAME), 177);
            QVERIFY(grid->isColumnHidden(OrdCol::ORD_NO2));
            QCOMPARE(grid->horizontalHeader()->visualIndex(OrdCol::CHK), 0);
        }
        QCOMPARE(board()->CTV_MAIN->horizontalHeader()->logicalIndex(2), int(OrdCol::TODAY_ALL_NO));
        QCOMPARE(board()->CTV_MAIN->columnWidth(OrdCol::TODAY_ALL_NO), 100);
        // Its design width, widened to hold its caption whole.
        QCOMPARE(board()->CTV_MAIN_COMP->columnWidth(OrdCol::TODAY_ALL_NO),
                 qMax(57, board()->CTV_MAIN_COMP->captionWidth(OrdCol::TODAY_ALL_NO)));
        QVERIFY(!board()->CTV_MAIN->isColumnHidden(OrdCol::CHK));
        QVERIFY(board()->CTV_MAIN_COMP->isColumnHidden(OrdCol::CHK));
        QCOMPARE(gIni->ReadString(QStringLiteral("MAIN_GIRD_COMP"), QStringLiteral("Name_0"), QString()), QString());
    }

    // A column hidden in the settings and shown again comes back with the
    // width it had, also after other columns were resized meanwhile and the
    // program restarted; one never sized comes back with a usable width.
    void hiddenColumnKeepsItsWidth()
    {
        const QString section = QStringLiteral("ORD_COLUMN");
        board()->proc_Load_Grid();
        testing_support::dragColumnWidth(board()->CTV_MAIN->horizontalHeader(), OrdCol::GOODS_NAME, 150);
        gIni->WriteString(section, QStringLiteral("상품명"), QStringLiteral("0"));
        gIni->WriteString(section, QStringLiteral("고객명"), QStringLiteral("0"));
        board()->proc_Load_Grid();
        QVERIFY(board()->CTV_MAIN->isColumnHidden(OrdCol::GOODS_NAME));
        // Saves the layout with both hidden.
        testing_support::dragColumnWidth(board()->CTV_MAIN->horizontalHeader(), OrdCol::ORD_MEMO, 140);
        restart();
        testing_support::dragColumnWidth(board()->CTV_MAIN->horizontalHeader(), OrdCol::ORD_MEMO, 141);
        gIni->WriteString(section, QStringLiteral("상품명"), QStringLiteral("1"));
        gIni->WriteString(section, QStringLiteral("고객명"), QStringLiteral("1"));
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1)
                restart();
            else
                board()->proc_Load_Grid();
            GridView *grid = board()->CTV_MAIN;
            QVERIFY(!grid->isColumnHidden(OrdCol::GOODS_NAME));
            QCOMPARE(grid->columnWidth(OrdCol::GOODS_NAME), 150);
            QCOMPARE(grid->columnWidth(OrdCol::ORD_MEMO), 141);
            QVERIFY(grid->columnWidth(OrdCol::CU_NAME) >= 64);
        }
    }

    void missingWidthBeyondTheTable_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("position 41") << int(OrdCol::ORG_PAY_TYPE);
        QTest::newRow("position 49") << int(OrdCol::POS_ORD_CODE);
        QTest::newRow("position 61") << int(OrdCol::TYPE_CD);
    }
    // Past the table of default widths, a lost width gives the column its own
    // design width: wide enough for its caption.
    void missingWidthBeyondTheTable()
    {
        QFETCH(int, column);
        GridView *fresh = board()->CTV_MAIN;
        const int design = fresh->columnWidth(column);
        const QString caption = fresh->gridModel()->columnCaption(column);
        QVERIFY2(design > fresh->horizontalHeader()->fontMetrics().horizontalAdvance(caption),
                 qPrintable(caption + QStringLiteral(" %1").arg(design)));
        board()->proc_Load_Grid();
        testing_support::dragColumnWidth(fresh->horizontalHeader(), OrdCol::GOODS_NAME, 177); // saves every position
        QCOMPARE(gIni->ReadString(QStringLiteral("MAIN_GIRD"), QStringLiteral("Name_%1").arg(column), QString()),
                 fresh->gridModel()->columnName(column));
        gIni->DeleteKey(QStringLiteral("MAIN_GIRD"), QStringLiteral("Width_%1").arg(column));
        restart();
        QCOMPARE(board()->CTV_MAIN->columnWidth(column), design);
        QCOMPARE(board()->CTV_MAIN->columnWidth(OrdCol::GOODS_NAME), 177);
    }

    // A caption hidden in the settings' column list is hidden in both grids;
    // an internal column cannot be shown that way.
    void hiddenCaptions()
    {
        gIni->WriteString(QStringLiteral("ORD_COLUMN"), QStringLiteral("상품명"), QStringLiteral("0"));
        gIni->WriteString(QStringLiteral("ORD_COLUMN"), QStringLiteral("고객명"), QStringLiteral("1"));
        gIni->WriteString(QStringLiteral("ORD_COLUMN"), QStringLiteral("주문번호2"), QStringLiteral("1"));
        board()->proc_Load_Grid();
        for (GridView *grid : {board()->CTV_MAIN, board()->CTV_MAIN_COMP}) {
            QVERIFY(grid->isColumnHidden(OrdCol::GOODS_NAME));
            QVERIFY(!grid->isColumnHidden(OrdCol::CU_NAME));
            QVERIFY(grid->isColumnHidden(OrdCol::ORD_NO2));
        }
    }

    // The past orders show the live board's saved layout: a caption hidden in
    // the settings is hidden there too, and the saved order and widths hold.
    void pastBoardTakesTheLayout()
    {
        board()->proc_Load_Grid();
        QHeaderView *h = board()->CTV_MAIN->horizontalHeader();
        h->moveSection(h->visualIndex(OrdCol::CU_NAME), 1);
        testing_support::dragColumnWidth(h, OrdCol::CU_NAME, 133);
        gIni->WriteString(QStringLiteral("ORD_COLUMN"), QStringLiteral("상품명"), QStringLiteral("0"));
        gIni->WriteString(QStringLiteral("ORD_COLUMN"), QStringLiteral("주문번호2"), QStringLiteral("1"));
        TFRM_ORD_OLD past;
        past.show();
        GridView *grid = past.CTV_MAIN;
        QVERIFY(grid->isColumnHidden(OrdCol::GOODS_NAME));
        QVERIFY(grid->isColumnHidden(OrdCol::ORD_NO2));
        QVERIFY(!grid->isColumnHidden(OrdCol::ORD_MEMO));
        QCOMPARE(grid->horizontalHeader()->visualIndex(OrdCol::CU_NAME), 1);
        QCOMPARE(grid->columnWidth(OrdCol::CU_NAME), 133);
        // Shown again after the settings changed: the list is read anew.
        past.hide();
        gIni->WriteString(QStringLiteral("ORD_COLUMN"), QStringLiteral("상품명"), QStringLiteral("1"));
        past.show();
        QVERIFY(!grid->isColumnHidden(OrdCol::GOODS_NAME));
    }

    // The column layout is the user's: refreshes whose rows come and go
    // (completed orders leaving the live list in one pass, new ones, a full
    // reload), a search and the past board's rows leave the settings file as
    // it was, its bytes and its time; the user's drag of a column's edge on
    // any of the three lists saves that list's layout.
    void onlyTheUserSavesTheLayout()
    {
        gIni->WriteString(QStringLiteral("ORD_COLUMN"), QStringLiteral("상품명"), QStringLiteral("0"));
        board()->proc_Load_Grid();
        board()->resize(1600, 900);
        board()->show();
        QList<QStringList> rows;
        for (int i = 0; i < 40; ++i)
            rows << orderFields(QStringLiteral("A%1").arg(i), QStringLiteral("1001"));
        reply(m_setup->server, {page(rows, QStringLiteral("1"))});
        board()->proc_Load_Order();
        TFRM_ORD_OLD past;
        past.show();

        // Stamped well in the past, so that any write shows in its time.
        const QString path = gIni->FileName();
        const QDateTime before = QDateTime::currentDateTime().addSecs(-3600);
        const auto stampOf = [&path] { return QFileInfo(path).fileTime(QFileDevice::FileModificationTime); };
        const auto bytesOf = [&path] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(before, QFileDevice::FileModificationTime));
        }
        const QByteArray bytes = bytesOf();
        QVERIFY(!bytes.isEmpty());

        // Every third order completed (the first and last shown stay), and a new one.
        const QString later = QStringLiteral("2026-12-12 10:10:00");
        QList<QStringList> changed;
        for (int i = 1; i < 40; i += 3)
            changed << orderFields(QStringLiteral("A%1").arg(i), QStringLiteral("4001"), {{87, later}});
        changed << orderFields(QStringLiteral("B1"), QStringLiteral("1001"), {{87, later}});
        reply(m_setup->server, {page(changed, QStringLiteral("2"))});
        board()->proc_Load_Order();
        QCOMPARE(board()->CTV_MAIN->recordCount(), 28);
        QCOMPARE(board()->CTV_MAIN_COMP->recordCount(), 13);
        board()->CTE_CU_NAME->setText(QStringLiteral("행복"));
        board()->proc_Filter();
        board()->CTE_CU_NAME->clear();
        board()->proc_Filter();
        reply(m_setup->server, {page({orderFields(QStringLiteral("C1"), QStringLiteral("1001"), {{87, later}})},
                                     QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("ALL"))});
        board()->proc_Load_Order();
        QCOMPARE(shownOrderNos(board()->CTV_MAIN), QStringList{"C1"});
        GridModel *pastRows = past.CTV_MAIN->gridModel();
        for (int i = 0; i < 20; ++i)
            addOrderRecord(past.CTV_MAIN, {{OrdCol::ORD_NO, QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'))}});
        pastRows->deleteRecords({1, 4, 7, 10, 13});
        QCOMPARE(bytesOf(), bytes);
        QCOMPARE(stampOf(), before);

        // The user's drags: each list's own section, the past board's being the live one's.
        const struct
        {
            GridView *grid;
            const char *section;
        } lists[] = {{board()->CTV_MAIN, "MAIN_GIRD"}, {board()->CTV_MAIN_COMP, "MAIN_GIRD_COMP"},
                     {past.CTV_MAIN, "MAIN_GIRD"}};
        int dx = 20;
        for (const auto &list : lists) {
            QHeaderView *h = list.grid->horizontalHeader();
            const int width = list.grid->columnWidth(OrdCol::CU_NAME);
            testing_support::dragColumnEdge(h, OrdCol::CU_NAME, dx);
            QCOMPARE(list.grid->columnWidth(OrdCol::CU_NAME), width + dx);
            QCOMPARE(gIni->ReadString(QString::fromLatin1(list.section),
                                      QStringLiteral("Width_%1").arg(h->visualIndex(OrdCol::CU_NAME)), QString()),
                     QString::number(width + dx));
            dx += 7;
        }
        QVERIFY(stampOf() > before);
    }

    // ---- control panel ----

    void controlPanel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("shown");
        QTest::newRow("own group") << "CBT_ORD_IN" << "내  그  룹" << true;
        QTest::newRow("shared group") << "CBT_WK_IN" << "공 유 그 룹" << true;
        QTest::newRow("payment") << "CBT_PAY_ALL" << "결       제" << true;
        QTest::newRow("cash") << "CBT_PAY_CASH" << "현금" << true;
        QTest::newRow("card") << "CBT_PAY_CARD" << "카드" << true;
        QTest::newRow("prepaid") << "CBT_PAY_PRE" << "선결제" << true;
        QTest::newRow("distance") << "CBT_DVRY_DIST" << "관 제 거 리" << true;
        QTest::newRow("group choice") << "btnSelectGrp" << "그룹" << true;
        QTest::newRow("dispatch choice") << "btnSelectBaeCha" << "배차" << true;
        for (const char *hidden : {"CBT_WK_ALL", "CBT_WK_OUT", "CBT_CTH_WK_ALL", "CBT_CTH_WK_IN", "CBT_CTH_WK_OUT",
                                   "CBT_SRV_ALL", "CBT_SRV_ORD", "CBT_SRV_TAKEOUT", "CBT_ORD_ALL", "CBT_ORD_OUT",
                                   "btnMyReadyCall"})
            QTest::newRow(hidden) << hidden << "*" << false;
    }
    void controlPanel()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, shown);
        auto *button = board()->findChild<QPushButton *>(name);
        QVERIFY(button);
        if (caption != QLatin1String("*"))
            QCOMPARE(button->text(), caption);
        QCOMPARE(button->isHidden(), !shown);
    }

    // Creation sets the distance bar to 9 and makes the filters' sub-lists;
    // showing presses every payment button without filtering.
    void panelAtCreationAndShow()
    {
        TFRM_ORD *b = board();
        QCOMPARE(b->TrackBar1->value(), 9);
        QCOMPARE(b->TrackBar1->maximum(), 10);
        // The label names the limit the filter applies from the start.
        QCOMPARE(b->lbDvryDistance->text(), QStringLiteral("10km"));
        QCOMPARE(gdDvryDistance, 10.0);
        QVERIFY(b->cbOrdBrDvryTypeCD->isHidden());
        QVERIFY(b->PPM_LIST);
        QList<bool> joins;
        for (const GridCriteriaList &l : b->FilterRoot.lists)
            joins << l.orList;
        QCOMPARE(joins, (QList<bool>{true, true, true, false, true, true, true, true, false}));
        QCOMPARE(&*b->filter4, &b->FilterRoot.lists[3]);
        joins.clear();
        for (const GridCriteriaList &l : b->FilterRootComp.lists)
            joins << l.orList;
        QCOMPARE(joins, (QList<bool>{true, true, true, true, false, true, true, true, true, false}));
        QCOMPARE(&*b->filter59, &b->FilterRootComp.lists[9]);

        b->show();
        for (QPushButton *p : {b->CBT_PAY_ALL, b->CBT_PAY_CASH, b->CBT_PAY_CARD, b->CBT_PAY_PRE})
            QVERIFY(p->isChecked());
        b->CBT_PAY_ALL->click();
        for (QPushButton *p : {b->CBT_PAY_ALL, b->CBT_PAY_CASH, b->CBT_PAY_CARD, b->CBT_PAY_PRE})
            QVERIFY(!p->isChecked());
    }

    // ---- refresh ----

    // The first refresh is a full load: records added silently; later ones
    // bring what changed since the stamp, with their reactions.
    void fullLoadThenIncremental()
    {
        gPrintSet[1].USE_YN = true;
        gPrintSet[1].PRT_TYPE = QStringLiteral("0");
        gPrintSet[1].PRT_ST_1001 = QStringLiteral("1");
        reply(m_setup->server, {page({orderFields("A1", "1001"), orderFields("A2", "3001"),
                                      orderFields("A3", "3003", {{32, "Y"}, {13, "멀리"}})},
                                     QStringLiteral("5"))});
        board()->proc_Load_Order();
        QCOMPARE(board()->CTV_MAIN_Tag, 0);
        QCOMPARE(shownOrderNos(board()->CTV_MAIN), (QStringList{"A3", "A2", "A1"}));
        QVERIFY(board()->FReactions.slPrint.isEmpty());
        QVERIFY(board()->FReactions.slAccept.isEmpty() && board()->FReactions.slBaecha.isEmpty() &&
                board()->FReactions.slStart.isEmpty());
        QCOMPARE(board()->gsSyncDate, QStringLiteral("5"));
        QCOMPARE(cell(board(), "A1", OrdCol::ADDR4), QStringLiteral("역삼동 1 101동 "));
        QCOMPARE(cell(board(), "A3", OrdCol::ADDR4), QString()); // takeout
        QVERIFY(board()->TMR_SEARCH->isActive());
        QVERIFY(board()->TMR_PASS_TIME->isActive());

        reply(m_setup->server, {page({orderFields("A4", "1001", {{87, "2026-12-12 10:05:00"}}),
                                      orderFields("A2", "3003", {{87, "2026-12-12 10:06:00"}})},
                                     QStringLiteral("7"))});
        board()->proc_Load_Order();
        QCOMPARE(board()->CTV_MAIN_Tag, 1);
        QCOMPARE(func_Split(gsSep, stamps().last()).value(6), QStringLiteral("5"));
        QCOMPARE(board()->FReactions.slAccept, QStringList{"A4"});
        QCOMPARE(board()->FReactions.slStart, QStringList{"A2"});
        const QChar s(2);
        QCOMPARE(board()->FReactions.slPrint,
                 QStringList{QStringLiteral("1") + s + "A4" + s + "역삼동 1 101동 " + s + s + "행복치킨"});
        QCOMPARE(board()->gsSyncDate, QStringLiteral("7"));
        QCOMPARE(shownOrderNos(board()->CTV_MAIN), (QStringList{"A4", "A3", "A2", "A1"}));
        checkCountersMatchBoard();
    }

    // Each page of a refresh is parsed once: the channel's check of it is
    // what the board reads.
    void refreshParsesEachPageOnce()
    {
        const QStringList pages{page({orderFields("A1", "1001")}, QStringLiteral("5")),
                                page({orderFields("A2", "3001")}, QStringLiteral("5"))};
        reply(m_setup->server, pages);
        QStringList seen;
        const testing_support::ScopedHook counting(
            gReplyParsed, [&seen](const QByteArray &json) { seen << QString::fromUtf8(json); });
        board()->proc_Load_Order();
        QCOMPARE(shownOrderNos(board()->CTV_MAIN), (QStringList{"A2", "A1"}));
        for (const QString &p : pages)
            QCOMPARE(seen.count(p), 1);
    }

    // A row whose stamp is not newer than the shown one changes nothing.
    void unchangedStampIsSkipped()
    {
        reply(m_setup->server, {page({orderFields("A1", "1001")}, QStringLiteral("1"))});
        board()->proc_Load_Order();
        const auto sums = board()->FI_CALL_SUM;
        reply(m_setup->server, {page({orderFields("A1", "3001", {{24, "박배송"}})}, QStringLiteral("2"))});
        board()->proc_Load_Order();
        QCOMPARE(cell(board(), "A1", OrdCol::WK_NAME), QStringLiteral("김배송"));
        QCOMPARE(cell(board(), "A1", OrdCol::STATUS_CD), QStringLiteral("1001"));
        QCOMPARE(board()->FI_CALL_SUM, sums);
        QVERIFY(!board()->FReactions.modified);
    }

    // "A" in the first page's message: both grids start again from the reply.
    void fullReloadOrderedByServer()
    {
        reply(m_setup->server, {page({orderFields("A1", "1001"), orderFields("A2", "3001")}, QStringLiteral("1"))});
        board()->proc_Load_Order();
        board()->CTV_MAIN_COMP->gridModel()->appendRecord();
        reply(m_setup->server,
              {page({orderFields("A9", "1001")}, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("ALL"))});
        board()->proc_Load_Order();
        QCOMPARE(shownOrderNos(board()->CTV_MAIN), QStringList{"A9"});
        QCOMPARE(board()->CTV_MAIN_COMP->recordCount(), 0);
        QCOMPARE(board()->FReactions.slAccept, QStringList{"A9"}); // still incremental
        checkCountersMatchBoard();
    }

    // Counters follow the board over changes of state, store, sharing and leaving.
    void countersFollowTheBoard()
    {
        const QString later = QStringLiteral("2026-12-12 10:10:00");
        reply(m_setup->server, {page({orderFields("A1", "1001"), orderFields("A2", "3001", {{33, "S0002"}}),
                                      orderFields("A3", "3003"), orderFields("A4", "1002")},
                                     QStringLiteral("1"))});
        board()->proc_Load_Order();
        checkCountersMatchBoard();
        // A1 assigned, A2 completed, A3 requested (to the ready queue), A4 of
        // another branch and no longer shared (a takeout order).
        reply(m_setup->server,
              {page({orderFields("A1", "3001", {{87, later}}), orderFields("A2", "4001", {{33, "S0002"}, {87, later}}),
                     orderFields("A3", "2001", {{87, later}}),
                     orderFields("A4", "1002", {{43, "B9"}, {32, "Y"}, {87, later}})},
                    QStringLiteral("2"))});
        board()->proc_Load_Order();
        // A3 is merged back from the ready queue; A2 is on the completed list.
        QCOMPARE(shownOrderNos(board()->CTV_MAIN), (QStringList{"A3", "A1"}));
        QCOMPARE(board()->gsl_ReadyOrdNo.orderNos(), QStringList{"A3"});
        QCOMPARE(board()->gsl_OrdNoComp, QStringList{"A2"});
        checkCountersMatchBoard();
        QCOMPARE(board()->FI_CALL_SUM[0], 3);
    }

    // A refresh runs no event loop once its reply is in, with the sound on or
    // off: an event posted while its rows are applied is still waiting when
    // it returns (no repaint and no queued input inside it), and its sounds
    // start only afterwards.
    void refreshRunsNoEventLoop_data()
    {
        QTest::addColumn<QString>("mute");
        QTest::addColumn<QList<int>>("sounds");
        QTest::newRow("sound off") << "1" << QList<int>{};
        QTest::newRow("sound on") << "0" << QList<int>{3, 7, 0};
    }
    void refreshRunsNoEventLoop()
    {
        QFETCH(QString, mute);
        QFETCH(QList<int>, sounds);
        gUserSet.MuteSound = mute;
        gUserSet.Alam_1001 = gUserSet.Alam_3001 = QStringLiteral("1");
        gUserInfo.BR_DVRY_YN = QStringLiteral("Y");
        reply(m_setup->server, {page({orderFields("A1", "1001")}, QStringLiteral("1"))});
        board()->proc_Load_Order();
        QCoreApplication::processEvents();
        testing_support::fakeSounds().played.clear();
        // A new order of path 1016 without its arrival time (sound 3, and 0
        // from the recount) and an assigned one (sound 7).
        const QString later = QStringLiteral("2026-12-12 10:10:00");
        reply(m_setup->server, {page({orderFields("A2", "1001", {{29, "1016"}, {87, later}}),
                                      orderFields("A1", "3001", {{87, later}})},
                                     QStringLiteral("2"))});
        struct Receiver : QObject
        {
            int delivered = 0;
            bool event(QEvent *e) override
            {
                if (e->type() != QEvent::User)
                    return QObject::event(e);
                ++delivered;
                return true;
            }
        } receiver;
        bool posted = false;
        testing_support::ScopedHook feed(gBoardWkControlOrderO, [&](const TOrderRow &, const QString &) {
            if (!std::exchange(posted, true))
                QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        });
        board()->proc_Load_Order();
        QVERIFY(posted);
        QCOMPARE(receiver.delivered, 0);
        QVERIFY(testing_support::fakeSounds().played.isEmpty());
        QCOMPARE(board()->FReactions.slAccept, QStringList{"A2"});
        QCoreApplication::sendPostedEvents(&receiver);
        QCOMPARE(receiver.delivered, 1);
        QTRY_COMPARE(testing_support::fakeSounds().played, sounds);
    }

    // What a refresh's recount leaves (count labels, footer, the
    // unconfirmed-order sound, time columns) is what a recount of every shown
    // row gives, whether it recounted only the rows it wrote or all of them.
    // The time columns of rows a refresh leaves alone move on with the
    // elapsed-time timer: they are compared when the clock stood still.
    void recountEqualsFullRecount_data()
    {
        QTest::addColumn<QString>("filter"); // state button shown alone before the refresh
        QTest::addColumn<int>("secondsLater");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("message");
        const QString later = QStringLiteral("2026-12-12 10:10:00");
        const auto row = [&](const char *no, const char *state, QMap<int, QString> set = {}) {
            set.insert(87, later);
            return orderFields(QString::fromLatin1(no), QString::fromLatin1(state), set);
        };
        QTest::newRow("new rows") << QString() << 0
                                  << QList<QStringList>{row("A5", "1001"), row("A6", "3001", {{33, "S0002"}})}
                                  << QString();
        QTest::newRow("state changes") << QString() << 0
                                       << QList<QStringList>{row("A1", "3001"), row("A2", "3003", {{33, "S0002"}}),
                                                             row("A4", "1001")}
                                       << QString();
        QTest::newRow("rows moved to completed")
            << QString() << 0 << QList<QStringList>{row("A2", "4001", {{33, "S0002"}}), row("A3", "4002")} << QString();
        QTest::newRow("requested through the queue") << QString() << 0 << QList<QStringList>{row("A1", "2001")}
                                                     << QString();
        QTest::newRow("rows filtered out and in")
            << "CBT_ST_ACC" << 0 << QList<QStringList>{row("A1", "3001"), row("A4", "1001"), row("A7", "1001")}
            << QString();
        QTest::newRow("no longer shared")
            << QString() << 0 << QList<QStringList>{row("A4", "1002", {{43, "B9"}, {32, "Y"}})} << QString();
        QTest::newRow("waiting order turns due unchanged")
            << QString() << 12 << QList<QStringList>{row("A5", "1001")} << QString();
        QTest::newRow("arrival time comes") << QString() << 12
                                            << QList<QStringList>{row("U1", "1001", {{29, "1016"}, {6, "2026-12-12 10:29:55"}, {89, "1045"}})}
                                            << QString();
        QTest::newRow("full reload") << QString() << 12 << QList<QStringList>{row("A1", "3003"), row("A8", "1001")}
                                     << QStringLiteral("ALL");
    }
    void recountEqualsFullRecount()
    {
        QFETCH(QString, filter);
        QFETCH(int, secondsLater);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, message);
        gUserSet.MuteSound = QStringLiteral("0");
        // U1 came in by path 1016 five seconds ago and waits for its arrival time.
        reply(m_setup->server,
              {page({orderFields("A1", "1001"), orderFields("A2", "3001", {{33, "S0002"}, {49, "20"}, {50, "2026-12-12 10:05:00"}}),
                     orderFields("A3", "3003", {{8, "2026-12-12 10:20:00"}}), orderFields("A4", "1002"),
                     orderFields("U1", "1001", {{29, "1016"}, {6, "2026-12-12 10:29:55"}})},
                    QStringLiteral("1"))});
        board()->proc_Load_Order();
        if (!filter.isEmpty()) {
            QPushButton *alone = board()->findChild<QPushButton *>(filter);
            QVERIFY(alone);
            board()->CBT_ST_ALL->click();
            alone->click();
        }
        Clock::setFixed(Clock::now().addSecs(secondsLater));
        reply(m_setup->server, {page(rows, QStringLiteral("2"), QStringLiteral("1"), message)});

        // What the count shows, and whether it called for the unconfirmed-order sound.
        GridView *grid = board()->CTV_MAIN;
        const auto shown = [&] {
            QCoreApplication::processEvents();
            const bool sound = testing_support::fakeSounds().played.contains(0);
            testing_support::fakeSounds().played.clear();
            QStringList out;
            GridModel *m = grid->gridModel();
            for (int row = 0; row < grid->rowCountShown(); ++row) {
                const int r = grid->rowRecord(row);
                QStringList cells{m->value(r, OrdCol::ORD_NO).toString()};
                if (secondsLater == 0)
                    cells << m->value(r, OrdCol::ADD_TIME).toString() << m->value(r, OrdCol::READY_TIME).toString()
                          << m->value(r, OrdCol::CTH_WK_ARR_TIME).toString();
                out << cells.join(QLatin1Char('|'));
            }
            for (const QLabel *l : {board()->CLB_TOTAL_CNT, board()->CLB_ORD_CNT, board()->CLB_READY_CNT,
                                    board()->CLB_PICKUP_CNT, board()->CLB_START_CNT, board()->CLB_FINISH_CNT,
                                    board()->CLB_WAIT_CNT, board()->CLB_CANCEL_CNT, board()->CLB_ETC_CNT})
                out << l->objectName() + QLatin1Char('=') + l->text();
            out << grid->footerText(OrdCol::ADDR4) << (sound ? QStringLiteral("sound 0") : QString());
            return out;
        };
        QCoreApplication::processEvents();
        testing_support::fakeSounds().played.clear();
        board()->proc_Load_Order();
        QCOMPARE(board()->gsSyncDate, QStringLiteral("2"));
        const QStringList afterRefresh = shown();
        board()->proc_Chk_Cnt();
        QCOMPARE(afterRefresh, shown());
        checkCountersMatchBoard();
    }

    // ---- failures ----
    // ---- failures ----

    void noReply()
    {
        reply(m_setup->server, {page({orderFields("A1", "1001")}, QStringLiteral("4"))});
        board()->proc_Load_Order();
        FakeReply broken;
        broken.frames = FakeServiceServer::pages({page({orderFields("A2", "1001")}, QStringLiteral("5"))});
        broken.fault = FakeReply::Fault::CloseMidFrame;
        m_setup->server.setReply(kReq, broken);
        channel_testing::clearDailyLog();
        board()->proc_Load_Order();
        QVERIFY(dailyLogLines().contains(QStringLiteral("CS01_01_V05 ERR[NO RESULT] - 2")));
        // The request layer has reconnected: the connection is up.
        QVERIFY(gTcpClient->Connected());
        QVERIFY(gbConnected);
        QCOMPARE(board()->gsSyncDate, QStringLiteral("4"));
    }

    void failingPage_data()
    {
        QTest::addColumn<bool>("badFirstPage");
        QTest::newRow("first page fails") << true;
        QTest::newRow("second page fails") << false;
    }
    // A refresh that could not apply every page keeps the old stamp, so the
    // next one asks again and the board gets every row.
    void failingPage()
    {
        QFETCH(bool, badFirstPage);
        reply(m_setup->server, {page({orderFields("A1", "1001")}, QStringLiteral("4"))});
        board()->proc_Load_Order();

        const QString later = QStringLiteral("2026-12-12 10:10:00");
        const QString first = page({orderFields("A1", "3001", {{87, later}})}, QStringLiteral("9"),
                                   badFirstPage ? QStringLiteral("0") : QStringLiteral("1"));
        const QString second = page({orderFields("A2", "1001")}, QString(), QStringLiteral("7"), QStringLiteral("busy"));
        reply(m_setup->server, {first, second});
        channel_testing::clearDailyLog();
        board()->proc_Load_Order();
        QCOMPARE(board()->gsSyncDate, QStringLiteral("4"));
        const QStringList log = dailyLogLines();
        if (badFirstPage)
            QVERIFY(log.contains(QStringLiteral("CS01_01_V05 is Fail 0:bad")));
        else
            QVERIFY(log.contains(QStringLiteral("CS01_01_V05 is Fail 7:busy")));
        QVERIFY(board()->TMR_SEARCH->isActive());
        // A refused page ends the refresh as usual.
        QVERIFY(board()->TMR_PASS_TIME->isActive());
        checkCountersMatchBoard();

        reply(m_setup->server, {page({orderFields("A1", "3001", {{87, later}}), orderFields("A2", "1001")},
                                     QStringLiteral("9"))});
        board()->proc_Load_Order();
        QCOMPARE(func_Split(gsSep, stamps().last()).value(6), QStringLiteral("4"));
        QCOMPARE(board()->gsSyncDate, QStringLiteral("9"));
        QCOMPARE(shownOrderNos(board()->CTV_MAIN), (QStringList{"A2", "A1"}));
        QCOMPARE(cell(board(), "A1", OrdCol::STATUS_CD), QStringLiteral("3001"));
        checkCountersMatchBoard();
    }

    // A failure of any part while rows are applied: logged, the grids leave
    // their update, the panel and the tick come back, the counters are
    // recounted and the next refresh runs.
    void exceptionWhileApplying()
    {
        gUserInfo.BR_DVRY_YN = QStringLiteral("Y");
        reply(m_setup->server, {page({orderFields("A1", "1001")}, QStringLiteral("4"))});
        board()->proc_Load_Order();
        const QString later = QStringLiteral("2026-12-12 10:10:00");
        reply(m_setup->server, {page({orderFields("A1", "2001", {{87, later}}), orderFields("A2", "1001"),
                                      orderFields("A3", "1001")},
                                     QStringLiteral("9"))});
        int fed = 0;
        bool failing = true;
        testing_support::ScopedHook feed(gBoardWkControlOrderO, [&](const TOrderRow &row, const QString &) {
            if (failing && row.at(0) == QLatin1String("A3"))
                throw std::runtime_error("grid failed");
            ++fed;
        });
        channel_testing::clearDailyLog();
        board()->TMR_SEARCH_Tag = 2;
        board()->proc_Load_Order();
        QVERIFY(dailyLogLines().contains(QStringLiteral("CS01_01_V05 Exception Err grid failed")));
        QCOMPARE(fed, 2);
        QVERIFY(!board()->CTV_MAIN->gridModel()->isUpdating());
        QVERIFY(!board()->CTV_MAIN_COMP->gridModel()->isUpdating());
        QVERIFY(board()->cxGroupBox2->isEnabled());
        QVERIFY(board()->TMR_SEARCH->isActive());
        QCOMPARE(board()->TMR_SEARCH_Tag, 0);
        QVERIFY(!board()->TMR_PASS_TIME->isActive());
        QCOMPARE(shownOrderNos(board()->CTV_MAIN), (QStringList{"A2"}));
        checkCountersMatchBoard();

        failing = false;
        board()->proc_Load_Order();
        QCOMPARE(stamps().size(), 3);
        // A1 comes back through the ready queue.
        QCOMPARE(shownOrderNos(board()->CTV_MAIN), (QStringList{"A3", "A2", "A1"}));
        QCOMPARE(cell(board(), "A1", OrdCol::STATUS_CD), QStringLiteral("2001"));
        QVERIFY(board()->TMR_PASS_TIME->isActive());
        checkCountersMatchBoard();
    }

    // A refresh longer than a second leaves its trail: the steps and each
    // page's row count.
    void slowRefreshTrail()
    {
        gUserInfo.BR_DVRY_YN = QStringLiteral("Y");
        reply(m_setup->server, {page({orderFields("A1", "1001"), orderFields("A2", "1001")}, QStringLiteral("4")),
                                page({orderFields("A3", "1001")}, QString())});
        testing_support::ScopedHook slow(gBoardWkControlOrderO, [](const TOrderRow &, const QString &) {
            Clock::setFixed(Clock::now().addSecs(1));
        });
        channel_testing::clearDailyLog();
        board()->proc_Load_Order();
        const QStringList lines = dailyLogLines().filter(QStringLiteral("proc_LoadOrder:"));
        QCOMPARE(lines.size(), 1);
        static const QRegularExpression trail(QStringLiteral(
            "proc_LoadOrder:Step1 : 10:30:00,Step2 : 10:30:00"
            ",JS1Count : 210:30:00,JS1Count : 110:30:02,Step3 : 10:30:03,Step4 : 10:30:03,Step5 : 10:30:03"
            ",Step6 : 10:30:03, Step7 :10:30:03,Step8 : 10:30:03$"));
        QVERIFY2(trail.match(lines.first()).hasMatch(), qPrintable(lines.first()));
    }

    // A refresh asked for while one runs (by a handler run from the
    // request's waits, or by the work it feeds) is not started inside it: it
    // runs once, right after.
    void nestedCallRunsAfter()
    {
        gUserInfo.BR_DVRY_YN = QStringLiteral("Y");
        reply(m_setup->server, {page({orderFields("A1", "1001")}, QStringLiteral("4"))});
        int calls = 0;
        testing_support::ScopedHook feed(gBoardWkControlOrderO, [&](const TOrderRow &, const QString &) {
            if (board()->gsSyncDate == QLatin1String("4"))
                return; // the refresh run after
            ++calls;
            const qsizetype before = stamps().size();
            board()->proc_Load_Order();
            QCOMPARE(stamps().size(), before); // nothing sent from inside
        });
        board()->proc_Load_Order();
        QCOMPARE(calls, 1);
        const QStringList sent = stamps();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(func_Split(gsSep, sent.at(0)).value(6), QString());
        QCOMPARE(func_Split(gsSep, sent.at(1)).value(6), QStringLiteral("4"));
    }

    // Closing the board while a refresh runs with both timers on.
    void closeDuringRefresh()
    {
        reply(m_setup->server, {page({orderFields("A1", "1001")}, QStringLiteral("4"))});
        board()->TMR_SEARCH->start();
        board()->TMR_PASS_TIME->start();
        gUserInfo.BR_DVRY_YN = QStringLiteral("Y");
        testing_support::ScopedHook feed(gBoardWkControlOrderO,
                                         [this](const TOrderRow &, const QString &) { board()->close(); });
        board()->proc_Load_Order();
        QVERIFY(board()->isClosing());
        QVERIFY(!board()->TMR_SEARCH->isActive());
        QVERIFY(!board()->TMR_PASS_TIME->isActive());
        board()->TMR_SEARCHTimer();
        QVERIFY(!board()->TMR_SEARCH->isActive());
    }

    // ---- the tick ----

    // The tick's refresh leaves the timer off: the rest of the tick runs with
    // it stopped, and only the tick's end starts it.
    void tickTimerStartsOnlyAtItsEnd()
    {
        giDvryInfoGap = 1;
        giDvryInfoCnt = 0;
        QList<bool> activeDuringTick;
        testing_support::ScopedHook info(gBoardDvryInfoLoad,
                                         [&] { activeDuringTick << board()->TMR_SEARCH->isActive(); });
        board()->TMR_SEARCH->start();
        for (int tick = 1; tick <= 3; ++tick) {
            board()->TMR_SEARCHTimer();
            QVERIFY(board()->TMR_SEARCH->isActive());
        }
        QCOMPARE(stamps().size(), 1);
        QCOMPARE(activeDuringTick, (QList<bool>{false, false, false}));
    }

    void tickSchedule()
    {
        giDvryInfoGap = 4;
        giMsgCheckGap = 5;
        giDvryInfoCnt = 0;
        giMsgCheckCnt = 0;
        int infoLoads = 0;
        int messageChecks = 0;
        testing_support::ScopedHook info(gBoardDvryInfoLoad, [&] { ++infoLoads; });
        testing_support::ScopedHook msgs(gBoardMessageCheck, [&] { ++messageChecks; });

        gbBaseDataReady = false;
        channel_testing::clearDailyLog();
        for (int i = 0; i < 6; ++i)
            board()->TMR_SEARCHTimer();
        QVERIFY(m_setup->server.requestCodes().filter(kReq).isEmpty());
        QCOMPARE(infoLoads + messageChecks, 0);
        QVERIFY(!dailyLogLines().contains(QStringLiteral("In TMR_SEARCH")));

        gbBaseDataReady = true;
        QList<int> refreshTicks, infoTicks, messageTicks;
        for (int tick = 1; tick <= 12; ++tick) {
            const qsizetype before = stamps().size();
            const int i0 = infoLoads, m0 = messageChecks;
            board()->TMR_SEARCHTimer();
            QVERIFY(board()->TMR_SEARCH->isActive());
            if (stamps().size() > before)
                refreshTicks << tick;
            if (infoLoads > i0)
                infoTicks << tick;
            if (messageChecks > m0)
                messageTicks << tick;
        }
        QCOMPARE(refreshTicks, (QList<int>{3, 6, 9, 12}));
        QCOMPARE(infoTicks, (QList<int>{4, 8, 12}));
        QCOMPARE(messageTicks, (QList<int>{5, 10}));
    }

    // The notice strip shows each line six ticks, hidden in the first and fourth.
    void tickerPhases()
    {
        gbConnected = false; // the strip turns whether connected or not
        TFRM_ORD *b = board();
        b->CLB_DVRY_INFO->setVisible(true);
        b->dxWheelPicker1Lines = {QStringLiteral("첫 공지"), QStringLiteral("둘째 공지")};
        QString shown;
        QStringList texts, heard;
        for (int tick = 1; tick <= 12; ++tick) {
            b->TMR_SEARCHTimer();
            shown += b->dxWheelPicker1->isHidden() ? QLatin1Char('-') : QLatin1Char('o');
            texts << b->dxWheelPicker1->text();
            heard << QAccessible::queryAccessibleInterface(b->dxWheelPicker1)->text(QAccessible::Name);
        }
        QCOMPARE(shown, QStringLiteral("oo-oo-oo-oo-"));
        QCOMPARE(texts.at(5), QStringLiteral("둘째 공지"));
        QCOMPARE(texts.at(11), QStringLiteral("첫 공지"));
        // A reader hears the ticker by the line it shows.
        QCOMPARE(heard.at(5), QStringLiteral("공지: 둘째 공지"));
        QCOMPARE(heard.at(11), QStringLiteral("공지: 첫 공지"));
        b->bArticle = true;
        b->TMR_SEARCHTimer();
        QCOMPARE(b->dxWheelPicker1Tag, 0);
    }

    // Ticks that bring nothing leave the screen alone: the caller-ID ring and
    // the notice strip start no timer, the control panel is not greyed, and
    // without notices nothing is painted. The strip moves only at ticks.
    void quietTicksStartNoTimer_data()
    {
        QTest::addColumn<bool>("linkUp");
        QTest::addColumn<QStringList>("notices");
        QTest::newRow("caller-ID link down") << false << QStringList();
        QTest::newRow("caller-ID link up") << true << QStringList();
        QTest::newRow("link up, notices rolling") << true << QStringList{QStringLiteral("첫 공지"), QStringLiteral("둘째 공지")};
    }
    void quietTicksStartNoTimer()
    {
        QFETCH(bool, linkUp);
        QFETCH(QStringList, notices);
        TFRM_ORD *b = board();
        b->resize(1200, 700);
        b->show();
        QVERIFY(QTest::qWaitForWindowExposed(b));
        b->AWP_CID_STAT->setAnimating(linkUp);
        b->CLB_DVRY_INFO->setVisible(!notices.isEmpty());
        b->dxWheelPicker1Lines = notices;
        // The board is loaded; what follows are the refreshes of a quiet day.
        b->proc_Load_Order();
        using testing_support::EventTally;
        {
            // What the show and the load still have to paint is painted
            // before the quiet ticks are counted, however long the machine
            // makes it wait.
            EventTally settling(b, {QEvent::Paint});
            const QDeadlineTimer settled(30000);
            do {
                settling.reset();
                QTest::qWait(100);
            } while (settling.count(QEvent::Paint) > 0 && !settled.hasExpired());
        }
        EventTally ring(b->AWP_CID_STAT, {QEvent::Timer, QEvent::Paint});
        EventTally strip(b->CLB_DVRY_INFO, {QEvent::Timer});
        EventTally screen(b, {QEvent::Paint});
        EventTally panel(b->cxGroupBox2, {QEvent::EnabledChange});
        // A blink of the ticker leaves the strip's layout alone.
        EventTally notice(b->LB_NOTICE, {QEvent::Resize});
        for (int tick = 1; tick <= 6; ++tick) {
            b->TMR_SEARCHTimer();
            QCoreApplication::processEvents();
        }
        // The next tick is the test's to give.
        b->TMR_SEARCH->stop();
        b->TMR_PASS_TIME->stop();
        QTest::qWait(50);
        QCOMPARE(stamps().size(), 3);
        QCOMPARE(b->AWP_CID_STAT->isAnimating(), linkUp);
        QVERIFY(!b->AWP_CID_STAT->isTurning());
        QCOMPARE(panel.count(QEvent::EnabledChange), 0);
        QCOMPARE(notice.count(QEvent::Resize), 0);
        QVERIFY(b->cxGroupBox2->isEnabled());
        if (notices.isEmpty())
            QVERIFY2(screen.count(QEvent::Paint) == 0, qPrintable(screen.receivers()));
        // Between ticks nothing moves.
        screen.reset();
        QTest::qWait(300);
        QVERIFY2(ring.count(QEvent::Timer) + strip.count(QEvent::Timer) == 0,
                 qPrintable(ring.receivers() + QLatin1Char(' ') + strip.receivers()));
        QCOMPARE(ring.count(QEvent::Paint), 0);
        QVERIFY2(screen.count(QEvent::Paint) == 0, qPrintable(screen.receivers()));
    }

    // The control panel is greyed while a refresh walks rows, and only then.
    void panelGreyedOnlyWhileRowsAreWalked_data()
    {
        QTest::addColumn<bool>("withRows");
        QTest::newRow("nothing new") << false;
        QTest::newRow("two orders") << true;
    }
    void panelGreyedOnlyWhileRowsAreWalked()
    {
        QFETCH(bool, withRows);
        gUserInfo.BR_DVRY_YN = QStringLiteral("Y"); // rows go by the dispatch feed, seen there
        const QList<QStringList> rows =
            withRows ? QList<QStringList>{orderFields("A1", "1001"), orderFields("A2", "1001")} : QList<QStringList>{};
        reply(m_setup->server, {page(rows, QStringLiteral("5"))});
        QList<bool> enabledDuringWalk;
        testing_support::ScopedHook walk(gBoardWkControlOrderO, [&](const TOrderRow &, const QString &) {
            enabledDuringWalk << board()->cxGroupBox2->isEnabled();
        });
        testing_support::EventTally panel(board()->cxGroupBox2, {QEvent::EnabledChange});
        board()->proc_Load_Order();
        QCOMPARE(enabledDuringWalk, withRows ? (QList<bool>{false, false}) : QList<bool>{});
        QCOMPARE(panel.count(QEvent::EnabledChange) > 0, withRows);
        QVERIFY(board()->cxGroupBox2->isEnabled());
        QCOMPARE(board()->CTV_MAIN->recordCount(), withRows ? 2 : 0);
    }

    // A refresh that walks rows while the keyboard is on a control of the
    // panel (a state button, a search field) leaves it there: the control
    // is not greyed away from under it.
    void panelKeepsTheKeyboardThroughARefresh()
    {
        gUserInfo.BR_DVRY_YN = QStringLiteral("Y");
        reply(m_setup->server, {page({orderFields("A1", "1001"), orderFields("A2", "1001")}, QStringLiteral("5"))});
        TFRM_ORD *b = board();
        b->resize(1200, 700);
        b->show();
        b->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(b));
        b->CTE_CU_NAME->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(b->CTE_CU_NAME));
        testing_support::EventTally field(b->CTE_CU_NAME, {QEvent::FocusOut});
        b->proc_Load_Order();
        QCOMPARE(b->CTV_MAIN->recordCount(), 2);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(b->CTE_CU_NAME));
        QCOMPARE(field.count(QEvent::FocusOut), 0);
        QVERIFY(b->cxGroupBox2->isEnabled());
    }
};

QORVORT_TEST(TestOrderBoard)
#include "tst_board.moc"
