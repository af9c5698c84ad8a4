// The board's row colours: the look of a live and a completed row from the
// state colours of the settings file (through the count labels) and the
// user's colours; the state colour change by a double click on a count
// label; the memo hint; and the two windows the board's bar opens.
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include "foundation/Clock.h"
#include "foundation/ColorText.h"
#include "foundation/IniFile.h"
#include "foundation/ugnl.h"
#include "main/MainHosting.h"
#include "main/MainU.h"
#include "orders/ARTICLEU.h"
#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "orders/OrderRow.h"
#include "orders/WORK_DVRY_SETU.h"
#include "OrderFixture.h"
#include "support/ChannelTestKit.h"
#include "support/EventTally.h"
#include "support/FakeColorDialogs.h"
#include "support/ProgramForms.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"

using namespace order_testing;
using channel_testing::dailyLogLines;

namespace {

using Row = QMap<int, QString>;

// The settings' state colours of the tests: three of their own, the rest defaults.
void writeStateColours()
{
    IniFile ini(gsIniPath);
    ini.WriteString(QStringLiteral("Status"), QStringLiteral("CB_2001"), QStringLiteral("clLime"));
    ini.WriteString(QStringLiteral("Status"), QStringLiteral("CB_1002"), QStringLiteral("$00112233"));
    ini.WriteString(QStringLiteral("Status"), QStringLiteral("CB_4002"), QStringLiteral("clMaroon"));
}

// The user's colours as the settings give them by default, but a grey for
// states without a label so that it shows apart from white.
void useDefaultUserColours()
{
    gUserSet.ColorNormalB = 0xF0F0F0;
    gUserSet.ColorNormalF = ColorText::clBlack;
    gUserSet.ColorOrdStNoChkB = ColorText::clBlue;
    gUserSet.ColorOrdStNoChkF = ColorText::clYellow;
    gUserSet.ColorOrdDvryNoAddrB = 0x0080FF;
    gUserSet.ColorOrdCardCancelF = ColorText::clRed;
}

int addRecord(GridView *grid, const Row &set)
{
    Row values{{OrdCol::ORD_NO, QStringLiteral("261212000001")}, {OrdCol::STATUS_CD, QStringLiteral("1001")},
               {OrdCol::ORD_PATH_CD, QStringLiteral("1001")}, {OrdCol::ORD_DATE2, QStringLiteral("2026-12-12 10:00:00")},
               {OrdCol::TAKEOUT_YN, QStringLiteral("N")},     {OrdCol::XY_ACC_TYPE, QStringLiteral("1")},
               {OrdCol::PAY_TYPE_CD, QStringLiteral("카드")}};
    return order_testing::addOrderRecord(grid, values, set);
}

// A cell of a record as the grid's view asks for it.
QModelIndex shownCell(GridView *grid, int record, int column)
{
    return grid->model()->index(grid->recordRow(record), column);
}

QColor colour(TColor c)
{
    return ColorText::toQColor(c);
}

constexpr int kNone = -1; // no text colour of the row's own

} // namespace

class TestRowColours : public QObject
{
    Q_OBJECT

    GridView *grid(const QString &which) const { return which == QLatin1String("live") ? FRM_ORD->CTV_MAIN : FRM_ORD->CTV_MAIN_COMP; }

private slots:
    void init()
    {
        proc_ProgramEntry();
        QVERIFY(FRM_MAIN && FRM_ORD);
        useBoardUser(); // 10:30:00, own settings file
        useDefaultUserColours();
        writeStateColours();
        FRM_MAIN->cxButton5Click();
        testing_support::fakeColorDialogs() = FakeColorDialogs();
    }
    void cleanup()
    {
        testing_support::deleteForms();
        forgetBoardUser();
        gUserSet = TUSER_SET();
    }

    void rowLook_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<Row>("row");
        QTest::addColumn<int>("noAddrB"); // ColorOrdDvryNoAddrB of the case
        QTest::addColumn<int>("background");
        QTest::addColumn<int>("foreground");
        QTest::addColumn<bool>("bold");
        const int orange = 0x0080FF;
        const auto live = [](const char *name) -> QTestData & { return QTest::newRow(name) << QStringLiteral("live"); };
        const auto comp = [](const char *name) -> QTestData & { return QTest::newRow(name) << QStringLiteral("comp"); };
        using namespace OrdCol;

        // State colours: the settings' own, else their defaults.
        live("1001 default white") << Row{} << orange << 0xFFFFFF << kNone << false;
        live("2001 from the settings") << Row{{STATUS_CD, "2001"}} << orange << 0x00FF00 << kNone << false;
        live("2002 as 2001") << Row{{STATUS_CD, "2002"}} << orange << 0x00FF00 << kNone << false;
        live("3001 default") << Row{{STATUS_CD, "3001"}} << orange << 0x808040 << kNone << false;
        live("3003 default") << Row{{STATUS_CD, "3003"}} << orange << 0xF462B3 << kNone << false;
        live("4001 default") << Row{{STATUS_CD, "4001"}} << orange << 0xFFFF80 << kNone << false;
        live("1002 from the settings") << Row{{STATUS_CD, "1002"}} << orange << 0x112233 << kNone << false;
        live("1007 as 1002") << Row{{STATUS_CD, "1007"}} << orange << 0x112233 << kNone << false;
        live("4002 from the settings") << Row{{STATUS_CD, "4002"}} << orange << 0x000080 << kNone << false;
        live("4003 default white") << Row{{STATUS_CD, "4003"}} << orange << 0xFFFFFF << kNone << false;
        live("other state: ColorNormalB") << Row{{STATUS_CD, "3005"}} << orange << 0xF0F0F0 << kNone << false;
        live("state not a number: 1001") << Row{{STATUS_CD, "x"}} << orange << 0xFFFFFF << kNone << false;

        // Not yet confirmed by the store: more than 10 whole seconds.
        const Row pending{{ORD_PATH_CD, "1016"}, {ORD_DATE2, "2026-12-12 10:29:49"}};
        live("unconfirmed at 11 s") << pending << orange << 0xFF0000 << 0x00FFFF << false;
        live("not yet at 10 s") << Row{{ORD_PATH_CD, "1016"}, {ORD_DATE2, "2026-12-12 10:29:50"}} << orange
                                << 0xFFFFFF << kNone << false;
        Row other = pending;
        other[ORD_PATH_CD] = "1001";
        live("another path") << other << orange << 0xFFFFFF << kNone << false;
        Row arrived = pending;
        arrived[ARR_TIME] = "1045";
        live("arrival time set") << arrived << orange << 0xFFFFFF << kNone << false;
        Row requested = pending;
        requested[STATUS_CD] = "2001";
        live("only state 1001") << requested << orange << 0x00FF00 << kNone << false;
        Row marked = pending;
        marked[XY_ACC_TYPE] = "3";
        marked[TRAN_TYPE] = "12";
        marked[PAY_TYPE_CD] = "현금";
        live("unconfirmed: nothing else") << marked << orange << 0xFF0000 << 0x00FFFF << false;

        // Destination of low accuracy.
        live("delivery accuracy 3") << Row{{STATUS_CD, "3001"}, {XY_ACC_TYPE, "3"}} << orange << orange << kNone
                                    << false;
        live("takeout accuracy 3") << Row{{STATUS_CD, "3001"}, {XY_ACC_TYPE, "3"}, {TAKEOUT_YN, "Y"}} << orange
                                   << 0x808040 << kNone << false;
        live("accuracy 2") << Row{{STATUS_CD, "3001"}, {XY_ACC_TYPE, "2"}} << orange << 0x808040 << kNone << false;
        live("accuracy not a number") << Row{{STATUS_CD, "3001"}, {XY_ACC_TYPE, "?"}} << orange << 0x808040 << kNone
                                      << false;

        // Card and receipt transactions; cash in bold.
        live("approval cancelled 12") << Row{{TRAN_TYPE, "12"}} << orange << 0xFFFFFF << 0x0000FF << false;
        live("receipt cancelled 22") << Row{{TRAN_TYPE, " 22 "}} << orange << 0xFFFFFF << 0x0000FF << false;
        live("approval 11") << Row{{TRAN_TYPE, "11"}} << orange << 0xFFFFFF << 0x000000 << false;
        live("receipt 21") << Row{{TRAN_TYPE, "21"}} << orange << 0xFFFFFF << 0x000000 << false;
        live("kind not a number: 11") << Row{{TRAN_TYPE, "x"}} << orange << 0xFFFFFF << 0x000000 << false;
        live("cash bold") << Row{{PAY_TYPE_CD, "현금"}} << orange << 0xFFFFFF << kNone << true;
        live("cash (P) regular") << Row{{PAY_TYPE_CD, "현금(P)"}} << orange << 0xFFFFFF << kNone << false;

        // The completed grid: end states; accuracy 3 only in exactly pure red.
        comp("4001") << Row{{STATUS_CD, "4001"}} << orange << 0xFFFF80 << kNone << false;
        comp("4002 from the settings") << Row{{STATUS_CD, "4002"}} << orange << 0x000080 << kNone << false;
        comp("4003") << Row{{STATUS_CD, "4003"}} << orange << 0xFFFFFF << kNone << false;
        comp("other: ColorNormalB") << Row{{STATUS_CD, "3001"}} << orange << 0xF0F0F0 << kNone << false;
        comp("accuracy 3, default orange: state") << Row{{STATUS_CD, "4001"}, {XY_ACC_TYPE, "3"}} << orange
                                                 << 0xFFFF80 << kNone << false;
        comp("accuracy 3, pure red") << Row{{STATUS_CD, "4001"}, {XY_ACC_TYPE, "3"}} << 0x0000FF << 0x0000FF << kNone
                                     << false;
        comp("takeout, pure red: state") << Row{{STATUS_CD, "4001"}, {XY_ACC_TYPE, "3"}, {TAKEOUT_YN, "Y"}}
                                         << 0x0000FF << 0xFFFF80 << kNone << false;
        comp("no unconfirmed mark") << pending << orange << 0xF0F0F0 << kNone << false;
        comp("cancelled card, cash") << Row{{STATUS_CD, "4002"}, {TRAN_TYPE, "22"}, {PAY_TYPE_CD, "현금"}} << orange
                                     << 0x000080 << 0x0000FF << true;
    }
    void rowLook()
    {
        QFETCH(QString, grid);
        QFETCH(Row, row);
        QFETCH(int, noAddrB);
        QFETCH(int, background);
        QFETCH(int, foreground);
        QFETCH(bool, bold);
        gUserSet.ColorOrdDvryNoAddrB = TColor(noAddrB);
        GridView *g = this->grid(grid);
        const int r = addRecord(g, row);
        // Every cell of the row alike.
        for (int column : {int(OrdCol::TODAY_ALL_NO), int(OrdCol::ADDR4)}) {
            const QModelIndex cell = shownCell(g, r, column);
            QCOMPARE(cell.data(Qt::BackgroundRole).value<QBrush>().color(), colour(TColor(background)));
            const QVariant text = cell.data(Qt::ForegroundRole);
            if (foreground == kNone)
                QVERIFY2(!text.isValid(), qPrintable(text.value<QColor>().name()));
            else
                QCOMPARE(text.value<QColor>(), colour(TColor(foreground)));
            QCOMPARE(cell.data(Qt::FontRole).value<QFont>().bold(), bold);
        }
    }

    // An intake time that cannot be read keeps the state colour and is
    // written to the daily log once, not for every cell painted.
    void unreadableIntakeTime()
    {
        const int r = addRecord(FRM_ORD->CTV_MAIN, {{OrdCol::ORD_PATH_CD, QStringLiteral("1016")},
                                                    {OrdCol::ORD_DATE2, QStringLiteral("12/12 10:00")},
                                                    {OrdCol::PAY_TYPE_CD, QStringLiteral("현금")}});
        for (int column : {int(OrdCol::TODAY_ALL_NO), int(OrdCol::ADDR4)}) {
            const QModelIndex cell = shownCell(FRM_ORD->CTV_MAIN, r, column);
            QCOMPARE(cell.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
            QVERIFY(cell.data(Qt::FontRole).value<QFont>().bold());
        }
        QCOMPARE(dailyLogLines().filter(QStringLiteral("CTV_MAINCustomDrawCell:Err2:")).size(), 1);
    }

    // A row shown as not yet unconfirmed is painted again once it turns,
    // at the board's next second.
    void unconfirmedRowRepaintedWhenItTurns()
    {
        // The board as a window of its own (the main window stays hidden).
        FRM_ORD->setParent(nullptr);
        FRM_ORD->resize(1200, 600);
        FRM_ORD->show();
        QVERIFY(QTest::qWaitForWindowExposed(FRM_ORD));
        FRM_ORD->TMR_PASS_TIME->stop();
        FRM_ORD->TMR_SEARCH->stop();
        addRecord(FRM_ORD->CTV_MAIN, {{OrdCol::ORD_PATH_CD, QStringLiteral("1016")},
                                      {OrdCol::ORD_DATE2, QStringLiteral("2026-12-12 10:29:50")}});
        // The row's own first paint is over once the viewport stays quiet a while.
        testing_support::EventTally paints(FRM_ORD->CTV_MAIN->viewport(), {QEvent::Paint});
        for (int quiet = 0, rounds = 0; quiet < 3 && rounds < 100; ++rounds) {
            paints.reset();
            QTest::qWait(50);
            quiet = paints.count(QEvent::Paint) == 0 ? quiet + 1 : 0;
        }
        FRM_ORD->TMR_PASS_TIMETimer(); // 10 s old
        QTest::qWait(50);
        QCOMPARE(paints.count(QEvent::Paint), 0);
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 30, 1)));
        FRM_ORD->TMR_PASS_TIMETimer();
        QTRY_VERIFY(paints.count(QEvent::Paint) > 0);
        FRM_ORD->TMR_PASS_TIME->stop();
        FRM_ORD->hide();
    }

    // The past board's labels of the same names take this board's colours.
    void doubleClickSetsTheStateColour()
    {
        QLabel *pastLabel = FRM_ORD_OLD->CLB_PICKUP_CNT;
        const int r = addRecord(FRM_ORD->CTV_MAIN, {{OrdCol::STATUS_CD, QStringLiteral("3001")}});
        FakeColorDialogs &dialog = testing_support::fakeColorDialogs();
        dialog.answer = 0x123456;
        QTest::mouseDClick(FRM_ORD->CLB_PICKUP_CNT, Qt::LeftButton);
        QCOMPARE(dialog.opened, QList<TColor>{0x808040}); // opened on the label's colour
        QCOMPARE(IniFile(gsIniPath).ReadString(QStringLiteral("Status"), QStringLiteral("CB_3001"), QString()),
                 QStringLiteral("$00123456"));
        QCOMPARE(func_CountLabelColour(FRM_ORD->CLB_PICKUP_CNT), TColor(0x123456));
        QCOMPARE(gsColor3001, QStringLiteral("#563412"));
        QCOMPARE(func_CountLabelColour(pastLabel), TColor(0x123456));
        QCOMPARE(shownCell(FRM_ORD->CTV_MAIN, r, OrdCol::ADDR4).data(Qt::BackgroundRole).value<QBrush>().color(),
                 colour(0x123456));
        // Another label's key for another state.
        dialog.answer = ColorText::clRed;
        QTest::mouseDClick(FRM_ORD->CLB_START_CNT, Qt::LeftButton);
        QCOMPARE(IniFile(gsIniPath).ReadString(QStringLiteral("Status"), QStringLiteral("CB_3003"), QString()),
                 QStringLiteral("clRed"));
        QCOMPARE(gsColor3003, QStringLiteral("#FF0000"));
    }

    // Cancelled: nothing written, the map colours and the past board's
    // labels still follow the settings again.
    void cancelledDialogWritesNothing()
    {
        QLabel *pastLabel = FRM_ORD_OLD->CLB_READY_CNT;
        QFile file(gsIniPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        gsColor2001 = QStringLiteral("#000000");
        proc_SetCountLabelColour(FRM_ORD->CLB_READY_CNT, ColorText::clBlue);
        QTest::mouseDClick(FRM_ORD->CLB_READY_CNT, Qt::LeftButton);
        QCOMPARE(testing_support::fakeColorDialogs().opened, QList<TColor>{ColorText::clBlue});
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(gsColor2001, QStringLiteral("#00FF00")); // clLime of the settings
        QCOMPARE(func_CountLabelColour(FRM_ORD->CLB_READY_CNT), TColor(ColorText::clLime));
        QCOMPARE(func_CountLabelColour(pastLabel), TColor(ColorText::clLime));
    }

    // Without a settings file nothing is written, and the chosen colour still
    // lasts for the run: on the label, its rows, the map and the past board.
    void noSettingsFileNothingWritten()
    {
        QVERIFY(QFile::remove(gsIniPath));
        const int r = addRecord(FRM_ORD->CTV_MAIN, {{OrdCol::STATUS_CD, QStringLiteral("3001")}});
        testing_support::fakeColorDialogs().answer = 0x123456;
        QTest::mouseDClick(FRM_ORD->CLB_PICKUP_CNT, Qt::LeftButton);
        QVERIFY(!QFile::exists(gsIniPath));
        QCOMPARE(func_CountLabelColour(FRM_ORD->CLB_PICKUP_CNT), TColor(0x123456));
        QCOMPARE(gsColor3001, QStringLiteral("#563412"));
        QCOMPARE(func_CountLabelColour(FRM_ORD_OLD->CLB_PICKUP_CNT), TColor(0x123456));
        QCOMPARE(shownCell(FRM_ORD->CTV_MAIN, r, OrdCol::ADDR4).data(Qt::BackgroundRole).value<QBrush>().color(),
                 colour(0x123456));

        // "배달&TAKE" reads the labels from the settings again: the choice
        // outlasts it, and another state's choice joins it.
        testing_support::fakeColorDialogs().answer = ColorText::clRed;
        QTest::mouseDClick(FRM_ORD->CLB_START_CNT, Qt::LeftButton);
        FRM_MAIN->cxButton5->click();
        QCOMPARE(func_CountLabelColour(FRM_ORD->CLB_PICKUP_CNT), TColor(0x123456));
        QCOMPARE(gsColor3001, QStringLiteral("#563412"));
        QCOMPARE(func_CountLabelColour(FRM_ORD->CLB_START_CNT), TColor(ColorText::clRed));
        QCOMPARE(gsColor3003, QStringLiteral("#FF0000"));
        QCOMPARE(shownCell(FRM_ORD->CTV_MAIN, r, OrdCol::ADDR4).data(Qt::BackgroundRole).value<QBrush>().color(),
                 colour(0x123456));
        // The past board sets its labels again each time it is shown.
        FRM_ORD_OLD->FormShow();
        QCOMPARE(func_CountLabelColour(FRM_ORD_OLD->CLB_PICKUP_CNT), TColor(0x123456));
        QCOMPARE(func_CountLabelColour(FRM_ORD_OLD->CLB_START_CNT), TColor(ColorText::clRed));

        // Once a settings file keeps a choice, the file's colour is the one.
        writeStateColours();
        testing_support::fakeColorDialogs().answer = 0x00AA00;
        QTest::mouseDClick(FRM_ORD->CLB_PICKUP_CNT, Qt::LeftButton);
        IniFile(gsIniPath).WriteString(QStringLiteral("Status"), QStringLiteral("CB_3001"), QStringLiteral("clBlue"));
        FRM_MAIN->cxButton5->click();
        QCOMPARE(func_CountLabelColour(FRM_ORD->CLB_PICKUP_CNT), TColor(ColorText::clBlue));
        QCOMPARE(func_CountLabelColour(FRM_ORD->CLB_START_CNT), TColor(ColorText::clRed));
    }

    void memoHintIsTheMemo()
    {
        const QString memo = QStringLiteral("문 앞에 두고 벨 누르지 마세요. 아기가 자고 있어요.");
        for (GridView *g : {FRM_ORD->CTV_MAIN, FRM_ORD->CTV_MAIN_COMP}) {
            const int r = addRecord(g, {{OrdCol::ORD_MEMO, memo}});
            QCOMPARE(shownCell(g, r, OrdCol::ORD_MEMO).data(Qt::ToolTipRole).toString(), memo);
            QVERIFY(!shownCell(g, r, OrdCol::ADDR4).data(Qt::ToolTipRole).isValid());
        }
    }

    // "배송그룹설정" makes the window once and shows it; a branch change
    // closes it, the board's end frees it.
    void deliveryGroupSettingsWindow()
    {
        FRM_ORD->btnDvryGrpSet->click();
        QVERIFY(FRM_DVRY_SET);
        TFRM_DVRY_SET *first = FRM_DVRY_SET;
        QVERIFY(first->isVisible());
        QCOMPARE(first->objectName(), QStringLiteral("FRM_DVRY_SET"));
        QCOMPARE(first->windowTitle(), QStringLiteral("배송그룹 설정관리"));
        QCOMPARE(first->size(), QSize(515, 691));
        gbBaseDataReady = false;
        FRM_ORD->cbOrdBrPropertiesChange();
        FRM_ORD->TMR_SEARCH->stop();
        QVERIFY(!first->isVisible());
        FRM_ORD->btnDvryGrpSet->click();
        QCOMPARE(FRM_DVRY_SET, first);
        QVERIFY(first->isVisible());
        FRM_ORD->FormClose();
        QVERIFY(!FRM_DVRY_SET);
    }

    // A click on the ticker opens the notice viewer on the line's notice and
    // stops the ticker until the viewer is closed.
    void tickerOpensTheNotice()
    {
        QTest::mouseClick(FRM_ORD->dxWheelPicker1, Qt::LeftButton);
        QVERIFY(!FRM_ARTICLE); // no notice line: nothing
        FRM_MAIN->gsl_Notice3 = {QStringLiteral("배송료 인상 안내") + QChar(2) + QStringLiteral("17"),
                                 QStringLiteral("설 연휴 운영") + QChar(2) + QStringLiteral("18")};
        FRM_ORD->proc_Dvry_Display();
        FRM_ORD->dxWheelPicker1Index = 1;
        QTest::mouseClick(FRM_ORD->dxWheelPicker1, Qt::LeftButton);
        QVERIFY(FRM_ARTICLE);
        QVERIFY(FRM_ARTICLE->isVisible());
        QCOMPARE(FRM_ARTICLE->objectName(), QStringLiteral("FRM_ARTICLE"));
        QCOMPARE(FRM_ARTICLE->size(), QSize(863, 575));
        QCOMPARE(FRM_ARTICLE->FVIEW_SEQ_NO, QStringLiteral("18"));
        QVERIFY(FRM_ORD->bArticle);
        FRM_ARTICLE->CBT_PEOPLE_POINT_CLOSE->click();
        QVERIFY(!FRM_ARTICLE->isVisible());
        QVERIFY(!FRM_ORD->bArticle);
        FRM_MAIN->gsl_Notice3.clear();
    }
};

QORVORT_TEST(TestRowColours)
#include "tst_rowcolours.moc"
