// The past-order board: the date range and its presets, the search's VAL and
// its rows, the filter bar, the counts, the export, and a month of orders
// read under the progress window.
#include <QAccessible>
#include <QApplication>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QDeadlineTimer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QScopeGuard>
#include <atomic>
#include <memory>
#include <stdexcept>

#include "foundation/Clock.h"
#include "foundation/XlsxReader.h"
#include "foundation/ugnl.h"
#include "main/MainLoads.h"
#include "orders/ORD_OLDU.h"
#include "orders/OrderRow.h"
#include "OrderFixture.h"
#include "support/AccessCheck.h"
#include "support/ChannelTestKit.h"
#include "support/FakeFileDialogs.h"
#include "support/FakePlatform.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/DateEdit.h"
#include "widgets/GridRecord.h"
#include "widgets/GridView.h"
#include "foundation/ugnl_func.h"
#include "widgets/ImageCombo.h"
#include "widgets/WidgetFillers.h"
#include "widgets/ProgressWindow.h"
#include "widgets/XlsxExport.h"

using namespace order_testing;
using channel_testing::dailyLogLines;

using TFieldMap = QMap<int, QString>;

namespace {

const QString kRangeMessage = QStringLiteral("조회 기간은 최대가 한달(31일) 입니다.\r\n조회 기간을 수정하세요");

QDate day(int m, int d, int y = 2026)
{
    return QDate(y, m, d);
}

// The past board's sample: an order of each case, all of the own branch.
// Shown newest first: P9 .. P1.
QList<QStringList> sampleRows()
{
    const auto row = [](const char *no, const char *state, const char *pay, const char *payMarker,
                        const char *cashMarker, const char *store, const char *storeName, const char *stLat,
                        const char *stLng, qint64 amount) {
        return orderFields(QString::fromLatin1(no), QString::fromLatin1(state),
                           {{19, QString::fromLatin1(payMarker)},
                            {20, QString::fromLatin1(pay)},
                            {90, QString::fromLatin1(cashMarker)},
                            {78, QStringLiteral("05012345678")},
                            {21, QString::number(amount)},
                            {33, QString::fromLatin1(store)},
                            {34, QString::fromUtf8(storeName)},
                            {73, QStringLiteral("37.5665")},
                            {74, QStringLiteral("126.9780")},
                            {76, QString::fromLatin1(stLat)},
                            {77, QString::fromLatin1(stLng)}});
    };
    // 37.5665/126.9780 is the destination; the start points are near (0 km) or about 12.5 km away.
    const char *nearLat = "37.5665", *nearLng = "126.9780", *farLat = "37.6790", *farLng = "126.9780";
    return {
        row("P1", "1001", "1001", "1", "", "S0001", "행복치킨", nearLat, nearLng, 10000),
        row("P2", "1002", "1002", "1", "", "S0002", "피자나라", nearLat, nearLng, 11000),
        row("P3", "1007", "1001", "1", "", "S0001", "행복치킨", nearLat, nearLng, 12000),
        row("P4", "2002", "1002", "1", "", "S0002", "피자나라", nearLat, nearLng, 13000),
        row("P5", "3003", "1001", "1", "2", "S0001", "행복치킨", nearLat, nearLng, 14000),
        row("P6", "4001", "1001", "1", "", "S0001", "행복치킨", nearLat, nearLng, 20000),
        row("P7", "4001", "1001", "1", "2", "S0002", "피자나라", nearLat, nearLng, 30000),
        row("P8", "4001", "1002", "1", "", "S0002", "피자나라", nearLat, nearLng, 40000),
        row("P9", "4001", "", "0", "", "S0001", "행복치킨", farLat, farLng, 50000),
    };
}

} // namespace

class TestPastBoard : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;
    std::unique_ptr<TFRM_ORD_OLD> m_board;

    TFRM_ORD_OLD *board() { return m_board.get(); }
    QStringList searchVals() const { return m_setup->server.requestFields(kReq, QStringLiteral("VAL")); }
    void setRange(const QDate &from, const QDate &to)
    {
        board()->CDE_FROM->setDate(from);
        board()->CDE_TO->setDate(to);
    }
    // The sample listed by a search of yesterday.
    void searchSample()
    {
        reply(m_setup->server, {page(sampleRows(), QString())});
        board()->CBT_SEARCH->click();
        QCOMPARE(board()->CTV_MAIN->recordCount(), 9);
    }
    QStringList shown() const { return shownOrderNos(m_board->CTV_MAIN); }
    // A month of orders in every state and payment, some far from their store.
    // Every search written on the pool's threads in blocks of Rows rows,
    // until the guard returned goes.
    static auto asideInBlocksOf(int Rows)
    {
        auto restore = qScopeGuard([from = TFRM_ORD_OLD::AsideFromRows, block = TFRM_ORD_OLD::AsideBlockRows] {
            TFRM_ORD_OLD::AsideFromRows = from;
            TFRM_ORD_OLD::AsideBlockRows = block;
        });
        TFRM_ORD_OLD::AsideFromRows = 1;
        TFRM_ORD_OLD::AsideBlockRows = Rows;
        return restore;
    }

    static QList<QStringList> manyRows(int count)
    {
        static const char *const kStates[] = {"4001", "4002", "1001", "1002", "1007", "2001", "2002", "3001", "3003", "4003"};
        QList<QStringList> rows;
        for (int n = 0; n < count; ++n) {
            const QDate at = day(12, 11).addDays(-(n % 30));
            rows << orderFields(at.toString(QStringLiteral("yyMMdd")) + QStringLiteral("%1").arg(n, 6, 10, QChar('0')),
                                QString::fromLatin1(kStates[n % 10]),
                                {{6, at.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 11:00:00")},
                                 {19, n % 7 ? QStringLiteral("1") : QStringLiteral("0")},
                                 {20, n % 3 ? QStringLiteral("1001") : QStringLiteral("1002")},
                                 {90, n % 11 ? QString() : QStringLiteral("2")},
                                 {21, QString::number(10000 + n)},
                                 {33, n % 2 ? QStringLiteral("S0001") : QStringLiteral("S0002")},
                                 {34, n % 2 ? QStringLiteral("행복치킨") : QStringLiteral("Pizza Nara")},
                                 {73, QStringLiteral("37.5665")},
                                 {74, QStringLiteral("126.9780")},
                                 {76, n % 5 ? QStringLiteral("37.5665") : QStringLiteral("37.6790")},
                                 {77, QStringLiteral("126.9780")}});
        }
        return rows;
    }
    // What a board holds after a search.
    struct Filled
    {
        QStringList recordOrder, shown, counts, footers;
        QList<QList<QVariant>> values;
    };
    static Filled filled(const TFRM_ORD_OLD *b)
    {
        Filled f;
        const GridModel *m = b->CTV_MAIN->gridModel();
        for (int r = 0; r < m->recordCount(); ++r) {
            f.recordOrder << m->value(r, OrdCol::ORD_NO).toString();
            f.values << m->recordValues(r);
        }
        f.shown = shownOrderNos(b->CTV_MAIN);
        for (const QLabel *l : {b->CLB_TOTAL_CNT, b->CLB_ORD_CNT, b->CLB_READY_CNT, b->CLB_PICKUP_CNT, b->CLB_START_CNT,
                                b->CLB_FINISH_CNT, b->CLB_WAIT_CNT, b->CLB_CANCEL_CNT, b->CLB_ETC_CNT})
            f.counts << l->text();
        for (int c = 0; c < m->columnCount(); ++c)
            f.footers << b->CTV_MAIN->footerText(c) + QLatin1Char('/') + QString::number(b->CTV_MAIN->footerSum(c));
        return f;
    }
    QAction *preset(int tag) const
    {
        for (QAction *a : m_board->PPM_DATE->actions())
            if (!a->isSeparator() && a->data().toInt() == tag)
                return a;
        return nullptr;
    }

private slots:
    void init()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        useBoardUser();
        gUserInfo.ST = QStringLiteral("S0001");
        gUserInfo.MULTI_TYPE = QStringLiteral("N");
        // The main window's payment names.
        gCodeCombos().CCB_O7->setItems({{"1001", "현금"}, {"1002", "카드"}});
        testing_support::messages().clear();
        testing_support::fakeFileDialogs() = FakeFileDialogs();
        testing_support::fakeProcesses().started.clear();
        m_board = std::make_unique<TFRM_ORD_OLD>();
        m_board->resize(1400, 700);
        m_board->show();
        m_board->proc_init();
        m_board->Tag = 1;
    }
    void cleanup()
    {
        m_board.reset();
        delete m_setup;
        m_setup = nullptr;
        forgetBoardUser();
        gHdList.clear();
        gslHdCode.clear();
        gCodeCombos().CCB_O7->clearItems();
        gdOldDvryDistance = 10;
    }

    // ---- the range --------------------------------------------------------------------------

    // The first showing sets yesterday's business day and searches nothing.
    void initialRange()
    {
        QCOMPARE(board()->CDE_FROM->date(), day(12, 11));
        QCOMPARE(board()->CDE_TO->date(), day(12, 11));
        QCOMPARE(board()->CLB_DAYTERM->text(), QStringLiteral("어제"));
        QVERIFY(searchVals().isEmpty());
    }

    void rangeCheck_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("sent");
        QTest::newRow("31 days") << day(11, 1) << day(12, 2) << true;
        QTest::newRow("31 days, from after to") << day(12, 2) << day(11, 1) << true;
        QTest::newRow("32 days") << day(11, 1) << day(12, 3) << false;
        QTest::newRow("32 days, from after to") << day(12, 3) << day(11, 1) << false;
        QTest::newRow("from after to within 31 days") << day(12, 5) << day(11, 20) << true;
    }
    // 31 days pass in either order and go as typed; a longer range is told,
    // both dates become yesterday, and nothing is sent.
    void rangeCheck()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, sent);
        reply(m_setup->server, {page({}, QString())});
        setRange(from, to);
        board()->CBT_SEARCH->click();
        if (sent) {
            QCOMPARE(searchVals().size(), 1);
            const QStringList val = searchVals().first().split(gsSep);
            QCOMPARE(val.value(8), from.toString(QStringLiteral("yyyyMMdd")));
            QCOMPARE(val.value(9), to.toString(QStringLiteral("yyyyMMdd")));
            QVERIFY(testing_support::messages().texts().isEmpty());
        } else {
            QVERIFY(searchVals().isEmpty());
            QCOMPARE(testing_support::messages().texts(), QStringList{kRangeMessage});
            QCOMPARE(testing_support::messages().shown.first().kind, QStringLiteral("I"));
            QCOMPARE(board()->CDE_FROM->date(), day(12, 11));
            QCOMPARE(board()->CDE_TO->date(), day(12, 11));
        }
    }

    void presets_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("어제") << 1 << "어제" << day(12, 11) << day(12, 11);
        QTest::newRow("10일전") << 10 << "10일전" << day(12, 2) << day(12, 2);
        QTest::newRow("최근일주일") << 17 << "최근일주일" << day(12, 4) << day(12, 11);
        QTest::newRow("최근보름") << 115 << "최근보름" << day(11, 26) << day(12, 11);
        QTest::newRow("최근한달") << 130 << "최근한달" << day(11, 11) << day(12, 11);
        QTest::newRow("사용자조회 keeps the dates") << 200 << "사용자조회" << day(12, 1) << day(12, 3);
    }
    // A preset sets the dates, names the range and searches at once.
    void presets()
    {
        QFETCH(int, tag);
        QFETCH(QString, caption);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        reply(m_setup->server, {page({}, QString())});
        setRange(day(12, 1), day(12, 3));
        QAction *item = preset(tag);
        QVERIFY(item);
        item->trigger();
        QCOMPARE(board()->CLB_DAYTERM->text(), caption);
        QCOMPARE(board()->CLB_DAYTERM->property("Tag").toInt(), tag);
        QCOMPARE(board()->CDE_FROM->date(), from);
        QCOMPARE(board()->CDE_TO->date(), to);
        QCOMPARE(searchVals().size(), 1);
        const QStringList val = searchVals().first().split(gsSep);
        QCOMPARE(val.value(8) + val.value(9),
                 from.toString(QStringLiteral("yyyyMMdd")) + to.toString(QStringLiteral("yyyyMMdd")));
    }

    void nothingHiddenTellsAReader_data()
    {
        QTest::addColumn<int>("tag"); // the preset chosen after opening; 0: none
        QTest::newRow("opening") << 0;
        QTest::newRow("최근일주일") << 17;
        QTest::newRow("어제") << 1;
    }
    // A reader hears nothing from what is not shown: opening the board and
    // choosing a range set the dates, and the date edits' calendars (closed)
    // follow them without a word.
    void nothingHiddenTellsAReader()
    {
        QFETCH(int, tag);
        m_board.reset();
        testing_support::ReaderNotices reader;
        m_board = std::make_unique<TFRM_ORD_OLD>();
        m_board->resize(1400, 700);
        m_board->show();
        m_board->proc_init();
        m_board->Tag = 1;
        QCoreApplication::processEvents();
        if (tag) {
            reply(m_setup->server, {page({}, QString())});
            QAction *item = preset(tag);
            QVERIFY(item);
            item->trigger();
            QCoreApplication::processEvents();
            QVERIFY(board()->CDE_FROM->date() != day(12, 1));
        }
        const QStringList hidden = reader.hiddenFocus();
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral("; "))));
    }

    // The range menu opens from the keyboard (space on its button) and a
    // reader hears each preset by its caption; the row menu opens on the
    // current row with the Menu key or Shift+F10.
    void menusByKeyboard()
    {
        QVERIFY(QTest::qWaitForWindowExposed(board()));
        board()->CLB_DAYTERM->setFocus();
        QTest::keyClick(board()->CLB_DAYTERM, Qt::Key_Space);
        QVERIFY(board()->PPM_DATE->isVisible());
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(board()->PPM_DATE);
        QVERIFY(menu);
        QStringList heard, captions;
        for (int i = 0; i < menu->childCount(); ++i)
            if (menu->child(i)->role() != QAccessible::Separator)
                heard << menu->child(i)->text(QAccessible::Name);
        for (QAction *a : board()->PPM_DATE->actions())
            if (!a->isSeparator())
                captions << a->text();
        QVERIFY(captions.contains(QStringLiteral("어제")));
        QCOMPARE(heard, captions);
        board()->PPM_DATE->hide();

        GridView *grid = board()->CTV_MAIN;
        const auto add = [grid](const char *no, const char *rider) {
            return addOrderRecord(grid, {{OrdCol::ORD_NO, QString::fromLatin1(no)},
                                         {OrdCol::CTH_WK_CODE, QString::fromLatin1(rider)},
                                         {OrdCol::ORD_ST_CODE, QStringLiteral("S0001")}});
        };
        const int withoutRider = add("P1", "");
        const int withRider = add("P2", "W0001");
        for (const auto &[key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
            QVERIFY(grid->setFocusedRecord(withoutRider));
            QTest::keyClick(grid, key, modifiers);
            QVERIFY(!board()->PPM_LIST->isVisible()); // no rider: nothing to offer
            QVERIFY(grid->setFocusedRecord(withRider));
            QTest::keyClick(grid, key, modifiers);
            QVERIFY(board()->PPM_LIST->isVisible());
            QCOMPARE(board()->FPOP_CTH_WK_CODE, QStringLiteral("W0001"));
            board()->PPM_LIST->hide();
        }
    }

    void toDateLeft_data()
    {
        QTest::addColumn<QDate>("typed");
        QTest::addColumn<QDate>("kept");
        // At 03:00 on the 10th the business day (from 05:00) is still the 9th.
        QTest::newRow("the business day stays") << day(12, 9) << day(12, 9);
        QTest::newRow("today becomes yesterday") << day(12, 10) << day(12, 9);
        QTest::newRow("a later day becomes yesterday") << day(12, 20) << day(12, 9);
        QTest::newRow("an earlier day stays") << day(12, 8) << day(12, 8);
    }
    void toDateLeft()
    {
        QFETCH(QDate, typed);
        QFETCH(QDate, kept);
        Clock::setFixed(QDateTime(day(12, 10), QTime(3, 0)));
        board()->CDE_TO->setDate(typed);
        board()->CDE_TOExit();
        QCOMPARE(board()->CDE_TO->date(), kept);
    }

    // The state buttons stand in this board's order: "취소" before "대기".
    void stateButtonOrder()
    {
        QList<QPushButton *> buttons;
        for (QPushButton *b : board()->findChildren<QPushButton *>())
            if (b->objectName().startsWith(QLatin1String("CBT_ST_")))
                buttons << b;
        std::sort(buttons.begin(), buttons.end(), [this](const QPushButton *a, const QPushButton *b) {
            return a->mapTo(board(), QPoint()).x() < b->mapTo(board(), QPoint()).x();
        });
        QStringList captions;
        for (const QPushButton *b : buttons)
            captions << b->text();
        QCOMPARE(captions, (QStringList{"전체", "접수", "요청", "배차", "출발", "완료", "취소", "대기", "문의"}));
    }

    // ---- the VAL ----------------------------------------------------------------------------

    void searchVal_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("brDvry");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("val");
        // A branch user's combo is filled at start-up, as there: a branch that
        // delivers takes its own branch as the chosen one.
        QTest::newRow("branch delivery user")
            << "5000" << "Y" << "" << "sample│5│H0001│B000001│S0001│N││2│20261201│20261211│N│";
        QTest::newRow("branch user, no delivery")
            << "5000" << "N" << "" << "sample│5000│H0001│B000001│S0001│N││2│20261201│20261211│N│";
        QTest::newRow("head office, a branch chosen")
            << "7000" << "N" << "B000009" << "sample│5│H0009│B000009│S0001│N││2│20261201│20261211│N│";
        QTest::newRow("head office, all branches")
            << "7000" << "N" << "0" << "sample│7000│H0001│B000001│S0001│N││2│20261201│20261211│N│";
    }
    void searchVal()
    {
        QFETCH(QString, userType);
        QFETCH(QString, brDvry);
        QFETCH(QString, branch);
        QFETCH(QString, val);
        gUserInfo.USER_TYPE_CD = userType;
        gUserInfo.BR_DVRY_YN = brDvry;
        THD_LIST hd;
        hd.HD_CODE = QStringLiteral("H0009");
        TBR_LIST br;
        br.HD_CODE = QStringLiteral("H0009");
        br.BR_CODE = QStringLiteral("B000009");
        br.DVRY_TYPE_CD = QStringLiteral("1009");
        hd.BR_LIST = {br};
        hd.SL_BRLIST = QStringList{QStringLiteral("B000009")};
        gHdList = {hd};
        gslHdCode = KeyList{QStringLiteral("H0009")};
        if (branch.isEmpty()) {
            proc_SetBranchCombo(board()->cbOrdBr, QString(), false);
        } else {
            board()->cbOrdBr->clearItems();
            board()->cbOrdBr->addItem(QStringLiteral("0"), QStringLiteral("전체"));
            board()->cbOrdBr->addItem(QStringLiteral("B000009"), QStringLiteral("구지사"));
            board()->cbOrdBr->setValue(branch);
            board()->cbOrdBrPropertiesChange();
        }
        reply(m_setup->server, {page({}, QString())});
        setRange(day(12, 1), day(12, 11));
        board()->CBT_SEARCH->click();
        QCOMPARE(searchVals(), QStringList{val});
        const QStringList calls = m_setup->server.requestFields(kReq, QStringLiteral("CALLTYPE"));
        QCOMPARE(calls, QStringList{QStringLiteral("ADM5")});
        QCOMPARE(m_setup->server.requestFields(kReq, QStringLiteral("PAGECOUNT")), QStringList{"10000"});
        if (userType == QLatin1String("7000"))
            QCOMPARE(board()->FSELECT_DVRY_TYPE_CD,
                     branch == QLatin1String("B000009") ? QStringLiteral("1009") : QString());
    }

    // ---- the rows ---------------------------------------------------------------------------

    void rowFill_data()
    {
        QTest::addColumn<TFieldMap>("fields");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("shown");
        using M = QMap<int, QString>;
        QTest::newRow("READY_TIME from field 51") << M{{51, "2026-12-11 10:07:30"}} << int(OrdCol::READY_TIME)
                                                  << QVariant(QStringLiteral("10:07"));
        QTest::newRow("READY_TIME empty field 51") << M{{51, " "}} << int(OrdCol::READY_TIME) << QVariant(QString());
        QTest::newRow("READY_TIME unreadable field 51")
            << M{{51, "어제쯤"}} << int(OrdCol::READY_TIME) << QVariant(QString());
        QTest::newRow("arrival 930") << M{{49, "930"}} << int(OrdCol::CTH_WK_ARR_TIME)
                                     << QVariant(QStringLiteral("09:30"));
        QTest::newRow("arrival 1405") << M{{49, " 1405 "}} << int(OrdCol::CTH_WK_ARR_TIME)
                                      << QVariant(QStringLiteral("14:05"));
        QTest::newRow("arrival empty") << M{{49, ""}} << int(OrdCol::CTH_WK_ARR_TIME) << QVariant(QString());
        QTest::newRow("arrival date empty") << M{{67, "2026-12-11 10:30:00"}} << int(OrdCol::CTH_WK_ARR_DATE)
                                            << QVariant(QString());
        QTest::newRow("store latitude from 76") << M{{73, "37.1"}, {76, "37.9"}} << int(OrdCol::ORD_ST_LAT_Y)
                                                << QVariant(QStringLiteral("37.9"));
        QTest::newRow("store longitude from 77") << M{{74, "126.1"}, {77, "127.9"}} << int(OrdCol::ORD_ST_LNG_X)
                                                 << QVariant(QStringLiteral("127.9"));
        QTest::newRow("EA_ADDR5 cut to its area")
            << M{{37, " 서울특별시 중구 세종대로 110 "}} << int(OrdCol::EA_ADDR5)
            << QVariant(func_AddrCutArea(QStringLiteral("서울특별시 중구 세종대로 110")));
        QTest::newRow("no payment history") << M{{84, "카드->현금"}} << int(OrdCol::CHARGE_HISTORY)
                                            << QVariant(QString());
        QTest::newRow("no share") << M{} << int(OrdCol::SHARE_CALL) << QVariant(QString());
        QTest::newRow("takeout: no destination") << M{{32, "Y"}} << int(OrdCol::ADDR4) << QVariant(QString());
        QTest::newRow("receiving group as sent") << M{{5, "2001"}, {52, "1009"}} << int(OrdCol::CTH_DVRY_TYPE_CD)
                                                 << QVariant(QStringLiteral("1009"));
        // The first payment reads as the payment does: by the pay marker of field 19.
        QTest::newRow("first payment, not paid on delivery") << M{{19, "0"}, {40, "1002"}} << int(OrdCol::ORG_PAY_TYPE)
                                                             << QVariant(QStringLiteral("선결제"));
        QTest::newRow("first payment by card") << M{{19, "1"}, {40, " 1002 "}} << int(OrdCol::ORG_PAY_TYPE)
                                               << QVariant(QStringLiteral("카드"));
        QTest::newRow("first payment cash of the second kind")
            << M{{19, "1"}, {40, "1001"}, {90, "2"}} << int(OrdCol::ORG_PAY_TYPE) << QVariant(QStringLiteral("현금(P)"));
        QTest::newRow("relay number as sent") << M{{78, "05012345678"}} << int(OrdCol::CU_050_NUM)
                                              << QVariant(QStringLiteral("05012345678"));
    }
    // Where the past board reads a row its own way.
    void rowFill()
    {
        QFETCH(TFieldMap, fields);
        QFETCH(int, column);
        QFETCH(QVariant, shown);
        TOrderRow row;
        QVERIFY(func_ReadOrderRow(rowText(orderFields(QStringLiteral("P1"), QStringLiteral("4001"), fields)), row));
        GridModel m;
        for (int c = 0; c < OrdCol::Count; ++c)
            m.addColumn(QString::fromLatin1(kOrderColumns.at(c).field));
        const int r = m.appendRecord();
        const bool readable = proc_WriteOldOrderRecord(m, r, row, Clock::now());
        QCOMPARE(readable, !fields.value(51).contains(QStringLiteral("어제")));
        QCOMPARE(m.value(r, column).toString(), shown.toString());
        // A record of its own, from a copy of the lists (as the pool's threads write it): the same cells.
        GridRecord own(OrdCol::Count);
        QCOMPARE(proc_WriteOldOrderRecord(own, row, Clock::now(), TOrderCellSources::current()), readable);
        for (int c = 0; c < OrdCol::Count; ++c)
            QCOMPARE(own.value(c), m.value(r, c));
    }

    // A short row and an unreadable request time are logged; every other row still comes.
    void badRowsAmongGood()
    {
        QList<QStringList> rows = sampleRows();
        rows.insert(3, orderFields(QStringLiteral("SHORT"), QStringLiteral("4001"), {}, 60));
        rows[5][51] = QStringLiteral("not a time");
        reply(m_setup->server, {page(rows.mid(0, 6), QString()), page(rows.mid(6), QString())});
        board()->CBT_SEARCH->click();
        board()->TrackBar1->setValue(10);
        QCOMPARE(shown(), (QStringList{"P9", "P8", "P7", "P6", "P5", "P4", "P3", "P2", "P1"}));
        const QStringList log = dailyLogLines();
        QCOMPARE(channel_testing::countLinesStarting(log, kReq + QStringLiteral(" BAD ROW SHORT")), 1);
        QCOMPARE(channel_testing::countLinesStarting(log, kReq + QStringLiteral(" BAD READY TIME P5")), 1);
        QTRY_VERIFY(board()->CBT_SEARCH->isEnabled());
    }

    // A refused page ends the reading: the rows before it stay. No reply keeps the grid.
    void refusedAndMissingPages()
    {
        const QList<QStringList> rows = sampleRows();
        reply(m_setup->server, {page(rows.mid(0, 3), QString()), page({}, QString(), QStringLiteral("-1"),
                                                                      QStringLiteral("점검중")),
                                page(rows.mid(3), QString())});
        board()->CBT_SEARCH->click();
        QCOMPARE(shown(), (QStringList{"P3", "P2", "P1"}));
        QCOMPARE(channel_testing::countLinesStarting(dailyLogLines(), kReq + QStringLiteral(" is Fail -1:점검중")), 1);
        FakeReply broken;
        broken.frames = FakeServiceServer::pages({page(sampleRows(), QString())});
        broken.fault = FakeReply::Fault::CloseMidFrame;
        m_setup->server.setReply(kReq, broken);
        QTRY_VERIFY(board()->CBT_SEARCH->isEnabled());
        board()->CBT_SEARCH->click();
        QVERIFY2(channel_testing::countLinesStarting(dailyLogLines(), kReq + QStringLiteral(" ERR[NO RESULT]")) == 1,
                 qPrintable(channel_testing::dailyLog()));
        QCOMPARE(shown(), (QStringList{"P3", "P2", "P1"}));
    }

    // ---- the filters and the counts ---------------------------------------------------------

    void filters_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("orders");
        const QStringList all{"P8", "P7", "P6", "P5", "P4", "P3", "P2", "P1"};
        QTest::newRow("nothing pressed: 10 km") << QStringList{} << all;
        QTest::newRow("every state released: everything")
            << QStringList{"CBT_ST_ALL"} << all;
        QTest::newRow("only 대기: 1007 hidden") << QStringList{"CBT_ST_ALL", "CBT_ST_WAIT"} << QStringList{"P2"};
        QTest::newRow("only 요청: 2002 hidden") << QStringList{"CBT_ST_ALL", "CBT_ST_READY"} << QStringList{};
        QTest::newRow("완료 and 출발") << QStringList{"CBT_ST_ALL", "CBT_ST_END", "CBT_ST_PICKUP"}
                                    << QStringList{"P8", "P7", "P6", "P5"};
        QTest::newRow("the distance button presses every state")
            << QStringList{"CBT_ST_ALL", "CBT_ST_END", "CBT_DVRY_DIST"} << all;
        QTest::newRow("cash: 현금 and 현금(P)") << QStringList{"CBT_PAY_ALL", "CBT_PAY_CASH"}
                                             << QStringList{"P7", "P6", "P5", "P3", "P1"};
        QTest::newRow("card") << QStringList{"CBT_PAY_ALL", "CBT_PAY_CARD"} << QStringList{"P8", "P4", "P2"};
        QTest::newRow("prepaid, no limit") << QStringList{"CBT_PAY_ALL", "CBT_PAY_PRE", "TrackBar1=10"}
                                           << QStringList{"P9"};
        QTest::newRow("no limit") << QStringList{"TrackBar1=10"}
                                  << QStringList{"P9", "P8", "P7", "P6", "P5", "P4", "P3", "P2", "P1"};
        QTest::newRow("12.5 km hidden at 10 km bar position 9") << QStringList{"TrackBar1=9"} << all;
        QTest::newRow("store name") << QStringList{"CTE_CU_NAME=피자"} << QStringList{"P8", "P7", "P4", "P2"};
    }
    // The bar's sets over a sample; the counts and the footer follow what is shown.
    void filters()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, orders);
        searchSample();
        TFRM_ORD_OLD *b = board();
        for (const QString &step : steps) {
            const QString name = step.section(QLatin1Char('='), 0, 0);
            const QString value = step.section(QLatin1Char('='), 1);
            if (!step.contains(QLatin1Char('='))) {
                auto *button = b->findChild<QPushButton *>(name);
                QVERIFY2(button, qPrintable(step));
                button->click();
            } else if (name == QLatin1String("TrackBar1")) {
                b->TrackBar1->setValue(value.toInt());
            } else {
                auto *edit = b->findChild<QLineEdit *>(name);
                edit->setText(value);
                QTest::keyClick(edit, Qt::Key_Return);
            }
        }
        QCOMPARE(shown(), orders);
        QCOMPARE(b->CLB_TOTAL_CNT->text(), QString::number(orders.size()));
        int finished = 0;
        for (const QString &o : orders)
            finished += o >= QLatin1String("P6") ? 1 : 0;
        QCOMPARE(b->CLB_FINISH_CNT->text(), QString::number(finished));
    }

    void storeCriterion_data()
    {
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QStringList>("orders");
        QTest::newRow("the first store of the list") << ",S0001" << "" << QStringList{"P6", "P5", "P3", "P1"};
        QTest::newRow("the second store") << ",S0002" << "" << QStringList{"P8", "P7", "P4", "P2"};
        QTest::newRow("every store ticked: none") << ",S0001,S0002" << ""
                                                  << QStringList{"P8", "P7", "P6", "P5", "P4", "P3", "P2", "P1"};
        QTest::newRow("no store ticked: none") << "" << ""
                                               << QStringList{"P8", "P7", "P6", "P5", "P4", "P3", "P2", "P1"};
        QTest::newRow("a store of another branch than the chosen one") << ",S0001" << "B000009"
                                                                        << QStringList{"P8", "P7", "P6", "P5", "P4", "P3", "P2", "P1"};
        QTest::newRow("a store unknown") << ",S0009" << ""
                                         << QStringList{"P8", "P7", "P6", "P5", "P4", "P3", "P2", "P1"};
    }
    // The stores ticked in the main window's tree (the first one too) as the grid's store group.
    void storeCriterion()
    {
        QFETCH(QString, ticked);
        QFETCH(QString, branch);
        QFETCH(QStringList, orders);
        searchSample();
        gStList[0].BR_CODE = kOwnBranch;
        gStList[1].BR_CODE = kOwnBranch;
        TFRM_ORD_OLD *b = board();
        b->filter3->items.clear();
        proc_AddStoreCriteria(*b->filter3, ticked, branch);
        b->CTV_MAIN->setCriteria(b->FilterRoot);
        QCOMPARE(shown(), orders);
    }

    // Counts by state (1007 with 1002, 2002 with 2001) and the completed
    // orders' amounts by payment; filtering again and again leaves every
    // store's counters of the live board alone.
    void countsAndFooter()
    {
        for (TST_LIST &s : gStList)
            s.IST4 = 7;
        searchSample();
        TFRM_ORD_OLD *b = board();
        b->TrackBar1->setValue(10);
        const QString footer = b->CTV_MAIN->footerText(QStringLiteral("CTV_MAIN_ADDR4"));
        QCOMPARE(footer, QStringLiteral("선결제(1):50,000 현금(1):20,000 현금(P)(1):30,000 카드(1):40,000"));
        const auto count = [&](QLabel *l) { return l->text().toInt(); };
        QCOMPARE(count(b->CLB_TOTAL_CNT), 9);
        QCOMPARE(count(b->CLB_ORD_CNT), 1);
        QCOMPARE(count(b->CLB_WAIT_CNT), 2);
        QCOMPARE(count(b->CLB_READY_CNT), 1);
        QCOMPARE(count(b->CLB_START_CNT), 1);
        QCOMPARE(count(b->CLB_FINISH_CNT), 4);
        QCOMPARE(count(b->CLB_PICKUP_CNT) + count(b->CLB_CANCEL_CNT) + count(b->CLB_ETC_CNT), 0);
        // Hiding the card rows takes them out of the footer.
        b->CBT_PAY_ALL->click();
        b->CBT_PAY_CASH->click();
        b->CBT_PAY_PRE->click();
        QVERIFY(b->CTV_MAIN->footerText(QStringLiteral("CTV_MAIN_ADDR4")).endsWith(QStringLiteral(" 카드(0):0")));
        QCOMPARE(count(b->CLB_TOTAL_CNT), 6);
        for (int i = 0; i < 10; ++i)
            b->proc_Filter();
        for (const TST_LIST &s : std::as_const(gStList))
            QCOMPARE(s.IST4, 7);
    }

    // A screen reader that read every cell of a week's board (77 orders,
    // thousands of cells) leaves a filter by store name as quick as without
    // it, on the same rows, the current order kept.
    void storeFilterWithEveryCellRead()
    {
        reply(m_setup->server, {page(manyRows(77), QString())});
        setRange(day(11, 11), day(12, 11));
        TFRM_ORD_OLD *b = board();
        b->TrackBar1->setValue(10);
        b->CBT_SEARCH->click();
        QTRY_VERIFY_WITH_TIMEOUT(!b->isSearching(), 60000);
        GridView *grid = b->CTV_MAIN;
        QCOMPARE(grid->rowCountShown(), 77);
        QVERIFY(grid->setFocusedRecord(10));
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
        QVERIFY(table && table->tableInterface());
        int cells = 0;
        for (int row = 0; row < grid->rowCountShown(); ++row)
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                cells += table->tableInterface()->cellAt(row, c) ? 1 : 0;
        QVERIFY2(cells > 7000, qPrintable(QString::number(cells)));
        b->CTE_CU_NAME->setText(QStringLiteral("pizza"));
        qint64 ms = 0;
        {
            // The window thread's own time: its work and its own waits.
            const channel_testing::OwnTime own;
            QTest::keyClick(b->CTE_CU_NAME, Qt::Key_Return);
            ms = own.ownMs();
        }
        QVERIFY2(ms < 100, qPrintable(QStringLiteral("%1 ms").arg(ms)));
        QCOMPARE(grid->rowCountShown(), 39); // the even ones
        for (int row = 0; row < grid->rowCountShown(); ++row)
            QCOMPARE(grid->gridModel()->displayText(grid->rowRecord(row), OrdCol::ORD_ST_NAME), QStringLiteral("Pizza Nara"));
        QCOMPARE(grid->focusedRecord(), 10);
        QCOMPARE(b->CLB_TOTAL_CNT->text(), QStringLiteral("39"));
    }

    // ---- the export -------------------------------------------------------------------------

    // Named by the range; only the rows shown; the file opened.
    void exportShownRows()
    {
        searchSample();
        TFRM_ORD_OLD *b = board();
        b->CBT_ST_ALL->click();
        b->CBT_ST_END->click();
        setRange(day(3, 1, 2024), day(3, 31, 2024));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("past.xlsx"));
        FakeFileDialogs &dialogs = testing_support::fakeFileDialogs();
        dialogs.saveAnswer = path;
        b->btnOrdOldExcelSave->click();
        QCOMPARE(dialogs.suggested, QStringList{QStringLiteral("20240301_20240331내역.xlsx")});
        QTRY_VERIFY_WITH_TIMEOUT(b->btnOrdOldExcelSave->isEnabled(), 30000);
        const XlsxSheet sheet = func_ReadXlsx(path);
        QVERIFY2(sheet.ok, qPrintable(sheet.error));
        int noColumn = 0, relayColumn = 0;
        for (int c = 1; c <= sheet.columnCount; ++c) {
            if (sheet.text(1, c) == QStringLiteral("주문번호"))
                noColumn = c;
            if (sheet.text(1, c) == QStringLiteral("050 안심번호"))
                relayColumn = c;
        }
        QVERIFY(noColumn > 0 && relayColumn > 0);
        QStringList numbers, relays;
        for (int r = 2; r <= sheet.rowCount; ++r) {
            numbers << sheet.text(r, noColumn);
            relays << sheet.text(r, relayColumn);
        }
        QCOMPARE(numbers, (QStringList{"P8", "P7", "P6"}));
        // The relay number as the server gave it, without dashes.
        QCOMPARE(relays, QStringList(3, QStringLiteral("05012345678")));
        QCOMPARE(testing_support::fakeProcesses().started.size(), 1);
    }

    // "검색" or "엑셀" pressed by the space bar keeps the keyboard once its
    // work is done (the rows in, in one go or in slices; the file written):
    // a second space does the same again, not what the next button does.
    void spaceBarButtonKeepsTheKeyboard_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("sliceMs");
        QTest::newRow("검색") << "CBT_SEARCH" << 1000000;
        QTest::newRow("검색, rows in slices") << "CBT_SEARCH" << 0;
        QTest::newRow("엑셀") << "btnOrdOldExcelSave" << 1000000;
    }
    void spaceBarButtonKeepsTheKeyboard()
    {
        QFETCH(QString, button);
        QFETCH(int, sliceMs);
        const auto restore = qScopeGuard([was = TFRM_ORD_OLD::FillSliceMs] { TFRM_ORD_OLD::FillSliceMs = was; });
        TFRM_ORD_OLD::FillSliceMs = sliceMs;
        TFRM_ORD_OLD *b = board();
        reply(m_setup->server, {page(manyRows(300), QString())});
        QTemporaryDir folder;
        FakeFileDialogs &dialogs = testing_support::fakeFileDialogs();
        dialogs.saveAnswer = folder.filePath(QStringLiteral("past.xlsx"));
        const bool exporting = button == QLatin1String("btnOrdOldExcelSave");
        if (exporting) {
            b->CBT_SEARCH->click();
            QTRY_VERIFY(!b->isSearching() && b->CBT_SEARCH->isEnabled());
        }
        b->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(b));
        auto *pressed = b->findChild<QPushButton *>(button);
        QVERIFY(pressed);
        pressed->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), pressed);
        const qsizetype searches = searchVals().size();

        for (int press = 1; press <= 2; ++press) {
            QTest::keyClick(pressed, Qt::Key_Space);
            QTRY_VERIFY_WITH_TIMEOUT(!b->isSearching() && pressed->isEnabled(), 30000);
            // The board's own keyboard (the progress window that showed
            // meanwhile hands the board back to the window manager, which
            // the offscreen platform has none of).
            QTRY_COMPARE(b->focusWidget(), pressed);
            QCOMPARE(searchVals().size(), searches + (exporting ? 0 : press));
            QCOMPARE(dialogs.suggested.size(), exporting ? press : 0);
            b->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(b));
            QCOMPARE(QApplication::focusWidget(), pressed);
        }
    }

    // On a machine with no program for xlsx files the export is still a good
    // one: the user reads where the file was saved, as information.
    void exportWithoutAProgramForIt()
    {
        searchSample();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("past.xlsx"));
        testing_support::fakeFileDialogs().saveAnswer = path;
        FakeProcessControl &procs = testing_support::fakeProcesses();
        const testing_support::ScopedHook<int> noProgram(procs.exitCode, 3);
        board()->btnOrdOldExcelSave->click();
        QTRY_VERIFY_WITH_TIMEOUT(board()->btnOrdOldExcelSave->isEnabled(), 30000);
        QVERIFY(func_ReadXlsx(path).ok);
        const QList<MsgRequest> &shown = testing_support::messages().shown;
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, QStringLiteral("I"));
        QVERIFY2(shown.first().text.startsWith(QStringLiteral("엑셀 파일을 저장했습니다.\n") + path + u'\n'),
                 qPrintable(shown.first().text));
        QVERIFY(shown.first().text.contains(QStringLiteral("열 프로그램이 없어")));
    }

    // ---- a month of orders ------------------------------------------------------------------

    // The progress window shows while 40 days of orders come in and goes
    // afterwards; "검색" pressed meanwhile sends nothing.
    void monthUnderProgress()
    {
        QList<QStringList> rows;
        for (int d = 1; d <= 40; ++d)
            for (int i = 0; i < 30; ++i) {
                const QDate at = day(12, 12).addDays(-d);
                rows << orderFields(at.toString(QStringLiteral("yyMMdd")) + QStringLiteral("%1").arg(i, 8, 10, QChar('0')),
                                    i % 3 ? QStringLiteral("4001") : QStringLiteral("4002"),
                                    {{6, at.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 11:00:00")}});
            }
        QStringList pages;
        for (int p = 0; p < rows.size(); p += 400)
            pages << page(rows.mid(p, 400), QString());
        reply(m_setup->server, pages);
        setRange(day(11, 11), day(12, 11));
        bool progressSeen = false;
        int pressed = 0;
        QTimer poke;
        poke.setInterval(0);
        connect(&poke, &QTimer::timeout, this, [&] {
            if (FRM_PROGRESS && FRM_PROGRESS->isVisible()) {
                progressSeen = true;
                ++pressed;
                board()->CBT_SEARCH->click();
                board()->proc_CS01_01_V01();
            }
        });
        poke.start();
        board()->CBT_SEARCH->click();
        QTRY_VERIFY_WITH_TIMEOUT(!board()->isSearching(), 60000);
        poke.stop();
        QVERIFY(progressSeen);
        QVERIFY(pressed > 0);
        QCOMPARE(searchVals().size(), 1);
        QVERIFY(!FRM_PROGRESS || !FRM_PROGRESS->isVisible());
        QCOMPARE(board()->CTV_MAIN->recordCount(), 1200);
        QTRY_VERIFY(board()->CBT_SEARCH->isEnabled());
    }

    // ---- a month in slices --------------------------------------------------------------------

    // The same reply filled in slices of 32 rows and in one go: the records
    // in the reply's order with the same values, the same rows shown, the
    // same counts and footers.
    void slicedFillEqualsOneGo()
    {
        const QList<QStringList> rows = manyRows(700);
        reply(m_setup->server, {page(rows.mid(0, 300), QString()), page(rows.mid(300), QString())});
        setRange(day(11, 11), day(12, 11));
        const auto restore = qScopeGuard([was = TFRM_ORD_OLD::FillSliceMs] { TFRM_ORD_OLD::FillSliceMs = was; });
        TFRM_ORD_OLD::FillSliceMs = 1000000;
        board()->CBT_SEARCH->click();
        QVERIFY(!board()->isSearching());
        const Filled oneGo = filled(board());

        // Another board shown for the same days.
        const auto anotherBoard = [] {
            auto b = std::make_unique<TFRM_ORD_OLD>();
            b->resize(1400, 700);
            b->show();
            b->proc_init();
            b->CDE_FROM->setDate(day(11, 11));
            b->CDE_TO->setDate(day(12, 11));
            return b;
        };
        auto sliced = anotherBoard();
        TFRM_ORD_OLD::FillSliceMs = 0;
        sliced->CBT_SEARCH->click();
        QVERIFY2(sliced->isSearching(), "700 rows in slices of 32 are not in before the click returns");
        QTRY_VERIFY_WITH_TIMEOUT(!sliced->isSearching(), 60000);
        const Filled inSlices = filled(sliced.get());

        QStringList replied;
        for (const QStringList &r : rows)
            replied << r.at(0);
        QCOMPARE(inSlices.recordOrder, replied);
        QCOMPARE(inSlices.recordOrder, oneGo.recordOrder);
        QVERIFY(inSlices.values == oneGo.values);
        QCOMPARE(inSlices.shown, oneGo.shown);
        QCOMPARE(inSlices.counts, oneGo.counts);
        QCOMPARE(inSlices.footers, oneGo.footers);
        QVERIFY(inSlices.shown.size() > 0 && inSlices.shown.size() < rows.size()); // the 10 km limit took some
        QVERIFY(sliced->CBT_SEARCH->isEnabled());

        // Written on the pool's threads in blocks of 64 rows: the same again.
        const auto restoreAside = asideInBlocksOf(64);
        auto aside = anotherBoard();
        aside->CBT_SEARCH->click();
        QTRY_VERIFY_WITH_TIMEOUT(!aside->isSearching(), 60000);
        const Filled inBlocks = filled(aside.get());
        QCOMPARE(inBlocks.recordOrder, replied);
        QVERIFY(inBlocks.values == oneGo.values);
        QCOMPARE(inBlocks.shown, oneGo.shown);
        QCOMPARE(inBlocks.counts, oneGo.counts);
        QCOMPARE(inBlocks.footers, oneGo.footers);
    }

    // Rows written on the pool's threads: a row that cannot be read and an
    // unreadable request time are logged in the reply's order, a refused
    // page ends the reading after the rows before it, and a board closed
    // while blocks are being written leaves nothing running.
    void blocksOnThePoolsThreads()
    {
        QList<QStringList> rows = manyRows(300);
        rows.insert(70, orderFields(QStringLiteral("SHORT"), QStringLiteral("4001"), {}, 60));
        rows[150][51] = QStringLiteral("not a time");
        const QString unreadable = rows.at(150).at(0);
        reply(m_setup->server, {page(rows.mid(0, 200), QString()), page(rows.mid(200), QString()),
                                page({}, QString(), QStringLiteral("-1"), QStringLiteral("점검중")),
                                page(manyRows(20), QString())});
        setRange(day(11, 11), day(12, 11));
        const auto restore = asideInBlocksOf(16);
        board()->CBT_SEARCH->click();
        QTRY_VERIFY_WITH_TIMEOUT(!board()->isSearching(), 60000);
        QStringList replied;
        for (const QStringList &r : std::as_const(rows))
            if (r.at(0) != QLatin1String("SHORT"))
                replied << r.at(0);
        QCOMPARE(filled(board()).recordOrder, replied);
        const QStringList log = dailyLogLines();
        const auto lineOf = [&log](const QString &start) {
            for (int i = 0; i < log.size(); ++i)
                if (log.at(i).contains(start))
                    return i;
            return -1;
        };
        QCOMPARE(channel_testing::countLinesStarting(log, kReq + QStringLiteral(" BAD ROW SHORT")), 1);
        QCOMPARE(channel_testing::countLinesStarting(log, kReq + QStringLiteral(" BAD READY TIME ") + unreadable), 1);
        QCOMPARE(channel_testing::countLinesStarting(log, kReq + QStringLiteral(" is Fail -1:점검중")), 1);
        const int badRow = lineOf(kReq + QStringLiteral(" BAD ROW SHORT"));
        const int badTime = lineOf(kReq + QStringLiteral(" BAD READY TIME ") + unreadable);
        const int refused = lineOf(kReq + QStringLiteral(" is Fail -1:점검중"));
        QVERIFY(badRow < badTime && badTime < refused);

        // Closed in the middle: the blocks left are dropped.
        reply(m_setup->server, {page(manyRows(3000), QString())});
        TFRM_ORD_OLD::AsideBlockRows = 8;
        board()->CBT_SEARCH->click();
        QVERIFY(board()->isSearching());
        m_board.reset();
        QTest::qWait(50);
        QVERIFY(!FRM_PROGRESS || !FRM_PROGRESS->isVisible());
    }

    // A writer that throws ends the search after the rows before it; the
    // blocks still waiting on the pool are let go then, so that a board
    // closed afterwards is called by none of them (under ASan, a call into
    // the deleted board is a report).
    void throwingWriterThenBoardClosed()
    {
        const QList<QStringList> rows = manyRows(400);
        reply(m_setup->server, {page(rows, QString())});
        setRange(day(11, 11), day(12, 11));
        const auto restore = asideInBlocksOf(8);
        // The 21st row throws. The rows of the blocks after its block wait
        // until the board is closed (or at most 300 ms, the time a search
        // that lets them go waits for them): they are still being written, or
        // waiting for a thread, when the search ends.
        const QString thrower = rows.at(20).at(0);
        QSet<QString> later;
        for (qsizetype i = 24; i < rows.size(); ++i)
            later.insert(rows.at(i).at(0));
        const auto closed = std::make_shared<std::atomic<bool>>(false);
        testing_support::ScopedHook throwing(
            TFRM_ORD_OLD::AsideRowWriting, [thrower, later, closed](const QJsonValue &row) {
                const QString orderNo = row.toString().section(gsSep, 0, 0);
                if (orderNo == thrower)
                    throw std::runtime_error("writer broke");
                const QDeadlineTimer until(300);
                while (later.contains(orderNo) && !closed->load() && !until.hasExpired())
                    QThread::msleep(1);
            });
        board()->CBT_SEARCH->click();
        QTRY_VERIFY_WITH_TIMEOUT(!board()->isSearching(), 60000);
        QStringList before;
        for (qsizetype i = 0; i < 20; ++i)
            before << rows.at(i).at(0);
        QCOMPARE(filled(board()).recordOrder, before);
        QCOMPARE(channel_testing::countLinesStarting(dailyLogLines(), kReq + QStringLiteral(" Exception Err writer broke")),
                 1);
        // A search that ended before the click returned gives "검색" back once
        // the handler is through, on the next turn of the event loop.
        QTRY_VERIFY_WITH_TIMEOUT(board()->CBT_SEARCH->isEnabled(), 5000);

        m_board.reset();
        closed->store(true);
        // Long enough for every block left to have run, had it not been let go.
        QTest::qWait(300);
    }

    // Between the slices the window answers: a timer is served while the rows
    // come in; "검색" meanwhile asks nothing and mixes nothing in; a board
    // closed in the middle leaves nothing running.
    void windowAnswersDuringFill()
    {
        const QList<QStringList> rows = manyRows(600);
        reply(m_setup->server, {page(rows, QString())});
        setRange(day(11, 11), day(12, 11));
        const auto restore = qScopeGuard([was = TFRM_ORD_OLD::FillSliceMs] { TFRM_ORD_OLD::FillSliceMs = was; });
        TFRM_ORD_OLD::FillSliceMs = 0;
        int servedMidway = 0;
        QTimer probe;
        probe.setInterval(0);
        connect(&probe, &QTimer::timeout, this, [&] {
            if (!board() || !board()->isSearching())
                return;
            const int in = board()->CTV_MAIN->recordCount();
            if (in > 0 && in < 600)
                ++servedMidway;
            board()->proc_CS01_01_V01();
            board()->proc_Filter();
        });
        probe.start();
        board()->CBT_SEARCH->click();
        QTRY_VERIFY_WITH_TIMEOUT(!board()->isSearching(), 60000);
        probe.stop();
        QVERIFY(servedMidway > 0);
        QCOMPARE(searchVals().size(), 1);
        QCOMPARE(board()->CTV_MAIN->recordCount(), rows.size());
        QCOMPARE(board()->CLB_TOTAL_CNT->text(), QString::number(board()->CTV_MAIN->rowCountShown()));

        // A second search, the board gone after its first slice.
        board()->CBT_SEARCH->click();
        QVERIFY(board()->isSearching());
        m_board.reset();
        QTest::qWait(50);
        QVERIFY(!FRM_PROGRESS || !FRM_PROGRESS->isVisible());
    }

    // ---- the export off the window's thread ---------------------------------------------------

    // The workbook written in the background holds what the grid shows, as
    // the export on the window's thread writes it; the file is opened.
    void exportInBackground()
    {
        reply(m_setup->server, {page(manyRows(300), QString())});
        board()->CBT_SEARCH->click();
        QTRY_VERIFY_WITH_TIMEOUT(!board()->isSearching(), 60000);
        TFRM_ORD_OLD *b = board();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("past.xlsx"));
        testing_support::fakeFileDialogs().saveAnswer = path;
        b->btnOrdOldExcelSave->click();
        QVERIFY(!b->btnOrdOldExcelSave->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(b->btnOrdOldExcelSave->isEnabled(), 30000);
        QCOMPARE(testing_support::fakeProcesses().started.size(), 1);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("past.xlsx")});

        const QString direct = folder.filePath(QStringLiteral("direct.xlsx"));
        QVERIFY(func_ExportGridXlsx(b->CTV_MAIN, direct));
        const XlsxSheet sheet = func_ReadXlsx(path), today = func_ReadXlsx(direct);
        QVERIFY2(sheet.ok && today.ok, qPrintable(sheet.error + today.error));
        QCOMPARE(sheet.rowCount, today.rowCount);
        QCOMPARE(sheet.columnCount, today.columnCount);
        for (int r = 1; r <= today.rowCount; ++r)
            for (int c = 1; c <= today.columnCount; ++c) {
                QCOMPARE(sheet.cell(r, c).text, today.cell(r, c).text);
                QCOMPARE(sheet.cell(r, c).number, today.cell(r, c).number);
            }
        // Row by row what the grid shows, in the order it shows them.
        const GridModel *m = b->CTV_MAIN->gridModel();
        QCOMPARE(sheet.rowCount, 1 + b->CTV_MAIN->rowCountShown());
        int sheetColumn = 0;
        for (int visual = 0; visual < b->CTV_MAIN->horizontalHeader()->count(); ++visual) {
            const int column = b->CTV_MAIN->horizontalHeader()->logicalIndex(visual);
            if (!b->CTV_MAIN->isColumnShown(column))
                continue;
            ++sheetColumn;
            QCOMPARE(sheet.text(1, sheetColumn), m->columnCaption(column));
            for (int row = 0; row < b->CTV_MAIN->rowCountShown(); ++row) {
                const int record = b->CTV_MAIN->rowRecord(row);
                const XlsxCell cell = sheet.cell(row + 2, sheetColumn);
                if (!cell.number)
                    QCOMPARE(cell.text, m->displayText(record, column));
            }
        }
    }

    // A workbook that cannot take the chosen name is told, and leaves no
    // file behind; what stood there stays.
    void exportFailureLeavesNoFile()
    {
        searchSample();
        QTemporaryDir folder;
        // A folder of that name: the finished workbook cannot take it.
        const QString path = folder.filePath(QStringLiteral("past.xlsx"));
        QVERIFY(QDir().mkpath(path));
        testing_support::fakeFileDialogs().saveAnswer = path;
        board()->btnOrdOldExcelSave->click();
        QTRY_VERIFY_WITH_TIMEOUT(board()->btnOrdOldExcelSave->isEnabled(), 30000);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
        QVERIFY(QFileInfo(path).isDir());
        const QStringList shown = testing_support::messages().texts();
        QVERIFY2(shown.size() == 1 && shown.first().startsWith(QStringLiteral("엑셀 파일을 저장하지 못했습니다.\r\n") + path),
                 qPrintable(shown.join(QLatin1Char('|'))));
        QCOMPARE(testing_support::fakeProcesses().started.size(), 0);
    }
};

QORVORT_TEST(TestPastBoard)
#include "tst_pastboard.moc"
