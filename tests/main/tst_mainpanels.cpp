// The main window's store-status list, status bar, delivery-information
// poll, home page, rider map window, attendance QR code and terms agreement.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QIcon>
#include <QJsonArray>
#include <QSet>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "foundation/Clock.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "main/CHR_MAINU.h"
#include "main/MainHosting.h"
#include "main/MainLoads.h"
#include "main/MainPanels.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "support/ChannelTestKit.h"
#include "support/FakeBrowser.h"
#include "support/FakePlatform.h"
#include "platform/ProcessControl.h"
#include "support/ProgramForms.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using namespace StoreStatusColumn;

namespace {

TST_LIST store(const QString &name, const QString &branch, const QString &type, const QString &multi)
{
    TST_LIST s;
    s.ST_NAME = name;
    s.BR_CODE = branch;
    s.DVRY_TYPE_CD = type;
    s.MULTI_TYPE = multi;
    s.DATA_STAUS = "1";
    return s;
}

// One head office with branch B1 (no delivery type), B2 and B3 (both type D1),
// and four stores: S1 and S4 of B1, S2 of B2, S3 of B3.
void loadNetwork()
{
    THD_LIST hd;
    hd.HD_CODE = "H1";
    for (const auto &[code, type] : {std::pair{"B1", ""}, std::pair{"B2", "D1"}, std::pair{"B3", "D1"}}) {
        TBR_LIST br;
        br.BR_CODE = code;
        br.DVRY_TYPE_CD = type;
        hd.BR_LIST.append(br);
        hd.SL_BRLIST.append(QLatin1String(code));
    }
    gHdList = {hd};
    gslHdCode = QStringList{QStringLiteral("H1")};
    gStList = {store(QStringLiteral("김밥천국"), "B1", "", "N"), store(QStringLiteral("피자나라"), "B2", "D1", "M"),
               store(QStringLiteral("치킨마을"), "B3", "D1", "S"), store(QStringLiteral("김밥나라"), "B1", "", "N")};
    gslStCode = QStringList{"S1", "S2", "S3", "S4"};
}

QStringList shownCodes(const GridView *grid)
{
    QStringList codes;
    for (int row = 0; row < grid->rowCountShown(); ++row)
        codes << grid->gridModel()->value(grid->rowRecord(row), QLatin1String(ST_CD)).toString();
    return codes;
}

QVariant cell(const QString &code, const char *column)
{
    const GridModel *m = FRM_MAIN->CTV_STLIST_VIEW->gridModel();
    for (int r = 0; r < m->recordCount(); ++r)
        if (m->value(r, QLatin1String(ST_CD)).toString() == code)
            return m->value(r, QLatin1String(column));
    return QVariant();
}

void chooseBranch(const QString &code)
{
    QComboBox *combo = FRM_MAIN->cbStStatusBR;
    if (combo->count() == 0)
        for (const char *b : {"B1", "B2", "B3"})
            combo->addItem(QLatin1String(b), QLatin1String(b));
    const int index = combo->findData(code);
    if (combo->currentIndex() == index)
        FRM_MAIN->cbStStatusBRPropertiesChange();
    else
        combo->setCurrentIndex(index);
}

} // namespace

// ---- rules without the window -------------------------------------------------------------

class TestStoreStatusRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { proc_SetLanguage(); }

    void connectionState_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QString>("seen");
        QTest::addColumn<QString>("expected");
        QTest::newRow("359 s ago") << QTime(10, 0) << "095401" << "접속중";
        QTest::newRow("360 s ago") << QTime(10, 0) << "095400" << "09:54";
        QTest::newRow("before midnight") << QTime(1, 0) << "235900" << "23:59";
        QTest::newRow("across five o'clock") << QTime(5, 0, 30) << "045800" << "접속중";
        QTest::newRow("early morning, seen in the afternoon") << QTime(15, 0) << "030000" << "03:00";
        QTest::newRow("60 s in the future") << QTime(12, 0) << "120100" << "접속중";
        QTest::newRow("blank") << QTime(12, 0) << "   " << "미접속";
        QTest::newRow("not a time") << QTime(12, 0) << "12ab00" << "미접속";
    }
    void connectionState()
    {
        QFETCH(QTime, now);
        QFETCH(QString, seen);
        QFETCH(QString, expected);
        QCOMPARE(func_StoreConnState(seen, now), expected);
    }

    void weekdayMarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("missing");
        QTest::newRow("blank: every day") << QString() << QString();
        QTest::newRow("mon wed fri") << QStringLiteral(" 월 수 금") << QStringLiteral("일화목토");
    }
    void weekdayMarks()
    {
        QFETCH(QString, text);
        QFETCH(QString, missing);
        const QList<TWeekdayMark> marks = func_WeekdayMarks(text);
        QCOMPARE(marks.size(), 7);
        QString names;
        QString redBold;
        for (const TWeekdayMark &m : marks) {
            names += m.name;
            const bool isMissing = m.color == QColor(Qt::red);
            QCOMPARE(m.bold, isMissing);
            QCOMPARE(isMissing || m.color == QColor(Qt::blue), true);
            if (isMissing)
                redBold += m.name;
        }
        QCOMPARE(names, QStringLiteral("일월화수목금토"));
        QCOMPARE(redBold, missing);
    }

    void workHours() { QCOMPARE(func_StoreWorkHours(QStringLiteral("09002200")), QStringLiteral("09:00~22:00")); }
};

// ---- the list in the main window ---------------------------------------------------------------

class TestStoreStatusList : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        proc_ClearGlobals();
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
        proc_ProgramEntry();
        loadNetwork();
    }
    void cleanup()
    {
        testing_support::deleteForms();
        Clock::reset();
        gStList.clear();
        gslStCode.clear();
        gHdList.clear();
        gslHdCode.clear();
    }

    // The weekday names sit two pixels below where the cell would centre them.
    void weekdayNamesTwoPixelsLow()
    {
        GridView *grid = FRM_MAIN->CTV_STLIST_VIEW;
        GridModel *m = grid->gridModel();
        m->clearRecords();
        const int r = m->appendRecord();
        const int col = grid->columnIndex(QLatin1String(StoreStatusColumn::WK_DAY));
        m->setValue(r, col, QStringLiteral("일"));
        const QModelIndex index = grid->model()->index(grid->recordRow(r), col);
        auto *delegate = qobject_cast<StoreStatusDelegate *>(grid->itemDelegate());
        QVERIFY(delegate);
        QStyleOptionViewItem opt;
        opt.rect = QRect(0, 0, 60, 30);
        opt.font = grid->font();
        QImage drawn(60, 30, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        {
            QPainter p(&drawn);
            delegate->paint(&p, opt, index);
        }
        // The first name as the cell would centre it, on the same background.
        delegate->initStyleOption(&opt, index);
        QImage centred(60, 30, QImage::Format_RGB32);
        centred.fill(drawn.pixel(1, 1));
        {
            QPainter p(&centred);
            p.setFont(opt.font);
            p.setPen(Qt::blue);
            p.drawText(QRect(5, 0, 20, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("일"));
        }
        const auto firstInkRow = [](const QImage &image) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 5; x < 25; ++x)
                    if (image.pixel(x, y) != image.pixel(1, 1))
                        return y;
            return -1;
        };
        QVERIFY(firstInkRow(centred) >= 0);
        QCOMPARE(firstInkRow(drawn), firstInkRow(centred) + 2);
    }

    // A store load that breaks off leaves the list unfiltered, whatever its name box held.
    void storeLoadExceptionClearsFilter()
    {
        channel_testing::ServiceSetup setup;
        QVERIFY(setup.connectShared());
        // A row of the wrong form (a column object where field text belongs) breaks the load off.
        const QJsonObject broken =
            channel_testing::replyPage(QStringLiteral("1"), QString(), channel_testing::columnObjectRows({{"S02"}}));
        setup.server.setReply(QStringLiteral("CS00_04_V02"),
                              FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(broken).toJson())}));
        FRM_MAIN->proc_StoreStatusTreeFilter(QStringLiteral("치킨"));
        proc_Load_StList();
        QCOMPARE(FRM_MAIN->FFilter_STLIST.items.size(), 1);
        QCOMPARE(FRM_MAIN->FFilter_STLIST.items.first().value, QStringLiteral("%%"));
        proc_FreeTcpClient(gTcpClient);
    }

    void storesOfBranch_data()
    {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("types");
        QTest::newRow("no delivery type: own stores only")
            << "B1" << QStringList{"S1", "S4"} << QStringList{"일반", "일반"};
        QTest::newRow("shared delivery type") << "B2" << QStringList{"S2", "S3"} << QStringList{"메인", "공유-종속"};
    }
    void storesOfBranch()
    {
        QFETCH(QString, branch);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, types);
        chooseBranch(branch);
        QCOMPARE(shownCodes(FRM_MAIN->CTV_STLIST_VIEW), codes);
        for (int i = 0; i < codes.size(); ++i)
            QCOMPARE(cell(codes[i], ST_TYPE).toString(), types[i]);
        QVERIFY(!FRM_MAIN->FB_STORE_STATUS_ST_POP);
    }

    void cellsAndFooter()
    {
        gStList[0].ORD_WORK_TIME = "09002200";
        gStList[0].CASH_ST = "15000";
        gStList[0].CASH_OSTD = "1200";
        gStList[0].ST_TEL = "0212345678";
        gStList[0].IST1 = 1;
        gStList[0].IST2 = 2;
        gStList[0].IST3 = 3;
        gStList[0].IST5 = 4;
        gStList[0].ADD_EX_YN = "Y";
        gStList[0].ADD_EX_CHARGE = "500";
        gStList[0].ST_CONN_TIME = "095900";
        gStList[3].CASH_ST = "abc";
        gStList[3].CASH_OSTD = "-";
        gStList[3].IST4 = 5;
        gStList[3].ST_CONN_TIME = "090000";
        chooseBranch(QStringLiteral("B1"));
        QCOMPARE(cell("S1", WK_TM).toString(), QStringLiteral("09:00~22:00"));
        QCOMPARE(cell("S1", TEL).toString(), QStringLiteral("02-1234-5678"));
        QCOMPARE(cell("S1", EX_ADD).toString(), QStringLiteral("500"));
        QCOMPARE(cell("S4", EX_ADD).toString(), QStringLiteral("미적용"));
        QCOMPARE(cell("S1", CONN_YN).toString(), QStringLiteral("접속중"));
        QCOMPARE(cell("S4", CONN_YN).toString(), QStringLiteral("09:00"));
        QCOMPARE(cell("S4", PAY).toLongLong(), 0);
        QCOMPARE(cell("S4", CASH_OSDT).toLongLong(), 0);
        QCOMPARE(cell("S1", CASH_OSDT).toLongLong(), 1200);
        GridView *grid = FRM_MAIN->CTV_STLIST_VIEW;
        QCOMPARE(grid->footerText(QLatin1String(PAY)), QStringLiteral("15,000"));
        QCOMPARE(grid->footerSum(QLatin1String(CNT1)), 3);
        QCOMPARE(grid->footerSum(QLatin1String(CNT2)), 8);
        QCOMPARE(grid->footerSum(QLatin1String(CNT3)), 4);
        QCOMPARE(grid->footerSum(QLatin1String(CNTS)), 15);
        QCOMPARE(gStList[0].ISTNUM, 10);
    }

    void nameFilter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("part of the name") << QStringLiteral(" 김밥 ") << QStringList{"S1", "S4"};
        QTest::newRow("one store") << QStringLiteral("나라") << QStringList{"S4"};
        QTest::newRow("empty shows all") << QString() << QStringList{"S1", "S4"};
    }
    void nameFilter()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        chooseBranch(QStringLiteral("B1"));
        FRM_MAIN->CTE_ST_NAME2->setText(QStringLiteral("천국"));
        QTest::keyClick(FRM_MAIN->CTE_ST_NAME2, Qt::Key_Return);
        QCOMPARE(shownCodes(FRM_MAIN->CTV_STLIST_VIEW), QStringList{"S1"});
        FRM_MAIN->CTE_ST_NAME2->setText(text);
        FRM_MAIN->cxButton18->click();
        QCOMPARE(shownCodes(FRM_MAIN->CTV_STLIST_VIEW), codes);
    }

    // The housekeeping tick's press of 검색 brings the board's new counts and
    // contacts into the list; none while the branch list is open.
    void timedRefresh()
    {
        chooseBranch(QStringLiteral("B1"));
        FRM_MAIN->TMR_CHK_PROCESS_Tag = 0;
        FRM_MAIN->FI_STORE_STATUS_ST_GAP = 2;
        gStList[0].IST1 = 7;
        gStList[0].ST_CONN_TIME = "095830";
        FRM_MAIN->TMR_CHK_PROCESSTimer(); // 1
        QCOMPARE(cell("S1", CNT1).toLongLong(), 0);
        FRM_MAIN->TMR_CHK_PROCESSTimer(); // 2
        QCOMPARE(cell("S1", CNT1).toLongLong(), 7);
        QCOMPARE(cell("S1", CONN_YN).toString(), QStringLiteral("접속중"));
        QCOMPARE(FRM_MAIN->lbStoreStatusRefresh->text(), QStringLiteral("정보업데이트중"));

        gStList[0].IST1 = 9;
        FRM_MAIN->FB_STORE_STATUS_ST_POP = true;
        for (int tick = 3; tick <= 12; ++tick)
            FRM_MAIN->TMR_CHK_PROCESSTimer();
        QCOMPARE(cell("S1", CNT1).toLongLong(), 7);
        FRM_MAIN->FB_STORE_STATUS_ST_POP = false;
        // The store-status tab refreshes too.
        QTabBar *tabs = FRM_MAIN->ATP_MAIN->tabBar();
        FRM_MAIN->show();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        QCOMPARE(cell("S1", CNT1).toLongLong(), 9);
    }

    void branchListOpenHoldsRefresh()
    {
        chooseBranch(QStringLiteral("B1"));
        FRM_MAIN->show();
        FRM_MAIN->cbStStatusBR->showPopup();
        QVERIFY(FRM_MAIN->FB_STORE_STATUS_ST_POP);
        FRM_MAIN->cbStStatusBR->hidePopup();
        QVERIFY(!FRM_MAIN->FB_STORE_STATUS_ST_POP);
    }

    void rowDrawing_data()
    {
        QTest::addColumn<QString>("seen");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::newRow("online, normal") << "095900" << "1" << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("offline") << "" << "1" << QColor(0xD8, 0xD8, 0xD8) << QColor(Qt::black);
        QTest::newRow("stopped") << "095900" << "2" << QColor(Qt::white) << QColor(Qt::red);
        QTest::newRow("state not a number") << "095900" << "x" << QColor(Qt::white) << QColor(Qt::black);
    }
    void rowDrawing()
    {
        QFETCH(QString, seen);
        QFETCH(QString, state);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        gStList[0].ST_CONN_TIME = seen;
        gStList[0].DATA_STAUS = state;
        chooseBranch(QStringLiteral("B1"));
        GridView *grid = FRM_MAIN->CTV_STLIST_VIEW;
        auto *delegate = qobject_cast<StoreStatusDelegate *>(grid->itemDelegate());
        QVERIFY(delegate);
        QStyleOptionViewItem option;
        option.initFrom(grid->viewport());
        option.state &= ~QStyle::State_Selected;
        delegate->initStyleOption(&option, grid->model()->index(grid->recordRow(0), grid->columnIndex(ST_NM)));
        QCOMPARE(option.backgroundBrush.color(), background);
        QCOMPARE(option.palette.color(QPalette::Text), text);
    }

    // Out over the board, every control of the search rows is whole: the
    // branch combo shows its name, the check boxes their captions, and the
    // name box has room to type.
    void searchRowsFitThePanel()
    {
        FRM_MAIN->cbStStatusBR->addItem(QStringLiteral("코르빅 샘플지사"), QStringLiteral("B1"));
        FRM_MAIN->show();
        FRM_MAIN->ATP_MAIN->setCurrentWidget(FRM_MAIN->atStoreStatus);
        FRM_MAIN->proc_SlideToolPanel(true);
        QVERIFY(QTest::qWaitForWindowExposed(FRM_MAIN));
        QCoreApplication::processEvents();
        QWidget *panel = FRM_MAIN->atStoreStatus;
        for (QWidget *w : {static_cast<QWidget *>(FRM_MAIN->cbStStatusBR), static_cast<QWidget *>(FRM_MAIN->chkStatusTel),
                           static_cast<QWidget *>(FRM_MAIN->chkStatusAccount),
                           static_cast<QWidget *>(FRM_MAIN->chkStatusWkDay), static_cast<QWidget *>(FRM_MAIN->cxButton18)}) {
            QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->objectName()));
            QVERIFY2(w->geometry().right() < panel->width(), qPrintable(w->objectName()));
        }
        QVERIFY(FRM_MAIN->CTE_ST_NAME2->width() >= 120);
        QVERIFY(FRM_MAIN->CTE_ST_NAME2->geometry().right() < panel->width());
    }

    void changeValueOfFirstMatch()
    {
        chooseBranch(QStringLiteral("B1"));
        FRM_MAIN->proc_TreeListChangeValue(FRM_MAIN->CTV_STLIST_VIEW, QLatin1String(ST_CD), QLatin1String(EX_ADD),
                                           QStringLiteral("700"), QStringLiteral("S4"));
        QCOMPARE(cell("S4", EX_ADD).toString(), QStringLiteral("700"));
        QCOMPARE(cell("S1", EX_ADD).toString(), QStringLiteral("미적용"));
        FRM_MAIN->proc_TreeListChangeValue(FRM_MAIN->CTV_STLIST_VIEW, QLatin1String(ST_CD), QLatin1String(EX_ADD),
                                           QStringLiteral("900"), QStringLiteral("S9"));
        QCOMPARE(cell("S1", EX_ADD).toString(), QStringLiteral("미적용"));
    }
};

// ---- top menu glyphs -----------------------------------------------------------------------------

class TestTopMenuGlyphs : public QObject
{
    Q_OBJECT
private slots:
    void init() { proc_ProgramEntry(); }
    void cleanup() { testing_support::deleteForms(); }

    // Every button shows a glyph of the installed theme, its own, at one size.
    void oneThemeGlyphPerButton()
    {
        QStringList names;
        for (QToolButton *b : FRM_MAIN->cxGroupBox1->findChildren<QToolButton *>()) {
            QVERIFY2(!b->icon().isNull(), qPrintable(b->text()));
            QVERIFY2(!b->icon().pixmap(32, 32).isNull(), qPrintable(b->text()));
            QCOMPARE(b->iconSize(), QSize(32, 32));
            names << b->icon().name();
        }
        QCOMPARE(QIcon::themeName(), QStringLiteral("breeze"));
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    }

    // A glyph must read against the face of its button: light glyphs on light
    // buttons all but vanish.
    void glyphsStandOutFromTheButton()
    {
        for (QToolButton *b : FRM_MAIN->cxGroupBox1->findChildren<QToolButton *>()) {
            const QImage glyph = b->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
            const double face = b->palette().color(QPalette::Button).lightnessF();
            int opaque = 0, distinct = 0;
            for (int y = 0; y < glyph.height(); ++y)
                for (int x = 0; x < glyph.width(); ++x) {
                    const QColor c = glyph.pixelColor(x, y);
                    if (c.alpha() <= 128)
                        continue;
                    ++opaque;
                    if (qAbs(c.lightnessF() - face) > 0.35)
                        ++distinct;
                }
            QVERIFY2(opaque > 0, qPrintable(b->text()));
            // A good part of the drawn glyph differs clearly from the face (coloured
            // glyphs such as the house have their own light areas).
            QVERIFY2(distinct * 6 >= opaque,
                     qPrintable(QStringLiteral("%1: %2 of %3 pixels stand out").arg(b->text()).arg(distinct).arg(opaque)));
        }
    }
};

// ---- status bar -------------------------------------------------------------------------------------

class TestStatusBar : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        proc_ClearGlobals();
        proc_ProgramEntry();
    }
    void cleanup()
    {
        testing_support::deleteForms();
        gUserInfo = TUSER_INFO();
    }

    void panels_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("panel0");
        QTest::addColumn<QString>("panel1");
        QTest::newRow("head office") << "7000" << "제휴본사명:본사A" << "제휴본사코드:H0001";
        QTest::newRow("branch") << "5000" << "총판명:본사A" << "총판코드:B000001";
        QTest::newRow("counsellor") << "1000" << "총판명:본사A" << "총판코드:B000001";
        QTest::newRow("store keeps") << "3000" << "가맹점명" << "";
    }
    void panels()
    {
        QFETCH(QString, type);
        QFETCH(QString, panel0);
        QFETCH(QString, panel1);
        gCodeCombos().CCB_UT->addItem(type, QStringLiteral("종류") + type);
        gUserInfo.USER_TYPE_CD = type;
        gUserInfo.GRP_NAME = QStringLiteral("본사A");
        gUserInfo.HD = "H0001";
        gUserInfo.BR = "B000001";
        gUserInfo.VBank_Name = QStringLiteral("국민");
        gUserInfo.VBank = "01012345678";
        gUserInfo.HDBR_MASTER_YN = true;
        gUserInfo.GRP_CASH = "1234567";
        FRM_MAIN->proc_Set_Stat();
        const auto &p = FRM_MAIN->DSB_STATUS_Panels;
        QCOMPARE(p[0]->text(), panel0);
        QCOMPARE(p[1]->text(), panel1);
        QCOMPARE(p[2]->text(), QStringLiteral("페이:1,234,567"));
        QCOMPARE(p[3]->text(), QStringLiteral("충전:국민 010-1234-5678"));
        QCOMPARE(p[5]->text(), QStringLiteral("종류") + type);
        QCOMPARE(p[6]->text(), QStringLiteral("Ver1.1.67"));
    }

    void payWithoutMasterRights_data()
    {
        QTest::addColumn<QString>("outstanding");
        QTest::addColumn<QString>("expected");
        QTest::newRow("outstanding") << "1200" << "페이:????(1,200)";
        QTest::newRow("none") << "0" << "페이:????";
        QTest::newRow("not a number") << "x" << "페이:????";
    }
    void payWithoutMasterRights()
    {
        QFETCH(QString, outstanding);
        QFETCH(QString, expected);
        gUserInfo.GRP_CASH = "50000";
        gUserInfo.CASH_OSTD = outstanding;
        FRM_MAIN->proc_Set_Stat();
        QCOMPARE(FRM_MAIN->DSB_STATUS_Panels[2]->text(), expected);
    }

    void testProgramMarked()
    {
        gsProgramCode = QStringLiteral("PelmoVORT_T");
        FRM_MAIN->proc_Set_Stat();
        QLabel *type = FRM_MAIN->DSB_STATUS_Panels[5];
        QCOMPARE(type->text(), QStringLiteral("테스트"));
        QVERIFY(type->autoFillBackground());
        QCOMPARE(type->palette().color(QPalette::Window), QColor(Qt::red));
        gsProgramCode = QStringLiteral("QORVORT");
    }
};

// ---- delivery information ------------------------------------------------------------------------------

namespace {

QStringList dvryRow(const QString &type, int fields)
{
    QStringList f;
    f << type;
    for (int i = 1; i < fields; ++i)
        f << QString::number(i);
    return f;
}

} // namespace

class TestDvryInfo : public QObject
{
    Q_OBJECT
    std::unique_ptr<channel_testing::ServiceSetup> m_setup;

    void reply(const QList<QJsonObject> &pages)
    {
        QStringList texts;
        for (const QJsonObject &p : pages)
            texts << QString::fromUtf8(QJsonDocument(p).toJson(QJsonDocument::Compact));
        m_setup->server.setReply(QStringLiteral("CS00_00_V01"), FakeServiceServer::pages(texts));
    }

private slots:
    void init()
    {
        m_setup.reset(channel_testing::newConnectedService());
        QVERIFY(m_setup);
        proc_ProgramEntry();
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(23, 0)));
        gUserInfo.ID = QStringLiteral("sample");
        gUserInfo.MNG_DVRY_TYPE_CD = "D0";
        gsl_Out_DVRY = QStringList{"D1", "D2"};
        gDvryGrpInfo = QList<TDVRY_GRP_INFO>(3);
        gDvryGrpInfo[0].DVRY_TYPE_CD = "D0";
        gDvryGrpInfo[1].DVRY_TYPE_CD = "D1";
        gDvryGrpInfo[2].DVRY_TYPE_CD = "D2";
        gsDvryInfoStamp = QStringLiteral("S0");
    }
    void cleanup()
    {
        testing_support::deleteForms();
        m_setup.reset();
        Clock::reset();
        gDvryGrpInfo.clear();
        gsl_Out_DVRY.clear();
        gUserInfo = TUSER_INFO();
        gsDvryInfoStamp.clear();
    }

    void requestText_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<QString>("val");
        QTest::newRow("own type only") << 1 << "sample│D0│S0│";
        QTest::newRow("watched types") << 3 << "sample│D0,D1,D2│S0│";
    }
    void requestText()
    {
        QFETCH(int, groups);
        QFETCH(QString, val);
        gDvryGrpInfo.resize(groups);
        reply({channel_testing::replyPage(QStringLiteral("1"), QStringLiteral("S1"), {})});
        FRM_MAIN->proc_Dvry_info();
        QCOMPARE(m_setup->server.requestFields(QStringLiteral("CS00_00_V01"), QStringLiteral("VAL")), QStringList{val});
        QCOMPARE(m_setup->server.requestFields(QStringLiteral("CS00_00_V01"), QStringLiteral("CALLTYPE")),
                 QStringList{"CMM5"});
        QCOMPARE(m_setup->server.requestFields(QStringLiteral("CS00_00_V01"), QStringLiteral("PAGECOUNT")),
                 QStringList{"3000"});
        QCOMPARE(gsDvryInfoStamp, QStringLiteral("S1"));
    }

    // Rows of 29, 33 and 37 fields; a type nobody watches lands in entry 0.
    void rowsIntoGroups()
    {
        reply({channel_testing::replyPage(
            QStringLiteral("1"), QStringLiteral("S1"),
            channel_testing::fieldTextRows({dvryRow("D1", 29), dvryRow("D2", 33), dvryRow("XX", 37)}))});
        FRM_MAIN->proc_Dvry_info();
        const TDVRY_GRP_INFO &d1 = gDvryGrpInfo[1];
        QCOMPARE(d1.EX_YN.str(), QStringLiteral("1"));
        QCOMPARE(d1.WK_3001, 6);
        QCOMPARE(d1.ST_TEXT, QStringLiteral("9"));
        QCOMPARE(d1.ONCE_CTH_CNT.str(), QStringLiteral("28"));
        QCOMPARE(d1.DVRY_GRP_TYPE.str(), QString());
        QCOMPARE(d1.DVRY_TYPE_CD.str(), QStringLiteral("D1"));
        const TDVRY_GRP_INFO &d2 = gDvryGrpInfo[2];
        QCOMPARE(d2.VIEW_DATA_WK.str(), QStringLiteral("32"));
        QCOMPARE(d2.ST_READY_FIX_YN.str(), QString());
        const TDVRY_GRP_INFO &own = gDvryGrpInfo[0];
        QCOMPARE(own.DVRY_TYPE_CD.str(), QStringLiteral("D0"));
        QCOMPARE(own.WK_PRE_CTH_YN.str(), QStringLiteral("3")); // cut to its width of 1
        QCOMPARE(own.ST_2001, 15);
        QVERIFY(!channel_testing::logHasTrouble());
    }

    void pollGaps_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("dvryGap");
        QTest::addColumn<int>("msgGap");
        QTest::newRow("below") << QStringList{"0", "1"} << 3 << 3;
        QTest::newRow("above") << QStringList{"100", "70"} << 60 << 60;
        QTest::newRow("not numbers") << QStringList{"x"} << 10 << 5;
        QTest::newRow("inside") << QStringList{"7", "20"} << 7 << 20;
    }
    void pollGaps()
    {
        QFETCH(QStringList, fields);
        QFETCH(int, dvryGap);
        QFETCH(int, msgGap);
        giDvryInfoGap = 30;
        giMsgCheckGap = 30;
        reply({channel_testing::replyPage(QStringLiteral("1"), QStringLiteral("S1"), {},
                                          channel_testing::fieldTextRows({fields}))});
        FRM_MAIN->proc_Dvry_info();
        QCOMPARE(giDvryInfoGap, dvryGap);
        QCOMPARE(giMsgCheckGap, msgGap);
    }

    void managedHours_data()
    {
        QTest::addColumn<QString>("managed");
        QTest::addColumn<QString>("now");
        QTest::addColumn<bool>("inside");
        QTest::newRow("23:00") << "Y" << "2300" << true;
        QTest::newRow("05:59") << "Y" << "0559" << true;
        QTest::newRow("06:01") << "Y" << "0601" << false;
        QTest::newRow("12:00") << "Y" << "1200" << false;
        QTest::newRow("not managed") << "N" << "1200" << true;
    }
    void managedHours()
    {
        QFETCH(QString, managed);
        QFETCH(QString, now);
        QFETCH(bool, inside);
        QStringList f = dvryRow("D1", 29);
        f[11] = managed;
        f[12] = QStringLiteral("0600");
        f[13] = QStringLiteral("2200");
        proc_StoreDvryInfoRow(f, now);
        QCOMPARE(gDvryGrpInfo[1].MNG_YN, inside);
    }

    // A failed first page keeps the stamp; a failed second page keeps what
    // the first stored.
    void failedPages()
    {
        reply({channel_testing::replyPage(QStringLiteral("0"), QStringLiteral("S9"),
                                          channel_testing::fieldTextRows({dvryRow("D1", 29)}))});
        FRM_MAIN->proc_Dvry_info();
        QCOMPARE(gsDvryInfoStamp, QStringLiteral("S0"));
        QCOMPARE(gDvryGrpInfo[1].WK_3001, 0);
        QVERIFY(channel_testing::dailyLogLines().contains(QStringLiteral("CS00_00_V01 is Fail 0:bad")));

        QStringList changed = dvryRow("D1", 29);
        changed[6] = QStringLiteral("44");
        reply({channel_testing::replyPage(QStringLiteral("1"), QStringLiteral("S2"),
                                          channel_testing::fieldTextRows({dvryRow("D1", 29)})),
               channel_testing::replyPage(QStringLiteral("0"), QStringLiteral("S3"),
                                          channel_testing::fieldTextRows({changed}))});
        FRM_MAIN->proc_Dvry_info();
        QCOMPARE(gsDvryInfoStamp, QStringLiteral("S2"));
        QCOMPARE(gDvryGrpInfo[1].WK_3001, 6);
    }

    void shortRowIsLogged()
    {
        reply({channel_testing::replyPage(QStringLiteral("1"), QStringLiteral("S1"),
                                          channel_testing::fieldTextRows({dvryRow("D1", 29), dvryRow("D2", 5)}))});
        FRM_MAIN->proc_Dvry_info();
        QCOMPARE(gDvryGrpInfo[1].WK_3001, 6);
        const QStringList log = channel_testing::dailyLogLines();
        QVERIFY(std::any_of(log.begin(), log.end(),
                            [](const QString &l) { return l.startsWith(QStringLiteral("CS00_00_V01 Exception Err ")); }));
    }
};

// ---- home page ----------------------------------------------------------------------------------------------

class TestHomePage : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        proc_ClearGlobals();
        gsUrlMainHome = QStringLiteral("http://127.0.0.1:18080/home/main.html");
        gUserInfo.USER_TYPE_CD = "5000";
        gUserInfo.ID = QStringLiteral("sample");
        gUserInfo.NM = QStringLiteral("홍길동");
        gUserInfo.GRP_NAME = QStringLiteral("A B");
        gUserInfo.HD = "H0001";
        gUserInfo.BR = "B000001";
        gUserInfo.ST = "S99";
        gUserInfo.BR_ST_CODE = "S01";
    }
    void cleanup()
    {
        testing_support::deleteForms();
        gUserInfo = TUSER_INFO();
        gsUrlMainHome.clear();
    }

    void address_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        const QString base = QStringLiteral("http://127.0.0.1:18080/home/main.html?USER_TYPE_CD=");
        QTest::newRow("blank name takes the group") << "7000" << "sample" << "   "
            << base + "7000&USER_ID=sample&USER_NAME=A+B&HD_CODE=H0001&BR_CODE=B000001&ST_CODE=S99&MULTI_TYPE=&GRP_NAME=A B";
        QTest::newRow("branch user: master store") << "5000" << "ab#1" << "홍 길동"
            << base + "5000&USER_ID=ab%231&USER_NAME=%ED%99%8D+%EA%B8%B8%EB%8F%99&HD_CODE=H0001&BR_CODE=B000001"
                      "&ST_CODE=S01&MULTI_TYPE=&GRP_NAME=A B";
        QTest::newRow("kept characters") << "7000" << "a@b!$'()*-._9" << "x"
            << base + "7000&USER_ID=a@b!$'()*-._9&USER_NAME=x&HD_CODE=H0001&BR_CODE=B000001&ST_CODE=S99"
                      "&MULTI_TYPE=&GRP_NAME=A B";
    }
    void address()
    {
        QFETCH(QString, type);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        gUserInfo.USER_TYPE_CD = type;
        gUserInfo.ID = id;
        gUserInfo.NM = name;
        QCOMPARE(func_MainHomeUrl(), expected);
    }

    // The home button before the page was loaded only brings the blank page
    // forward; the load after the base data loads it and marks 홈.
    void loadedOnceShownAlways()
    {
        proc_ProgramEntry();
        FakeBrowser *page = testing_support::fakeBrowserIn(FRM_CHR_MAIN);
        QVERIFY(page);
        FRM_MAIN->proc_Load_Main(2);
        QVERIFY(page->loads.isEmpty());
        QCOMPARE(gsCurPage, QStringLiteral("FRM_CHR_MAIN"));
        FRM_MAIN->proc_ShowPage(FRM_ORD, QStringLiteral("FRM_ORD"));
        FRM_MAIN->proc_Load_Main(1);
        QCOMPARE(page->loads, QStringList{func_MainHomeUrl()});
        QCOMPARE(gsCurPage, QStringLiteral("FRM_CHR_MAIN"));
        QVERIFY(FRM_MAIN->cxButton3->isChecked());
        FRM_MAIN->cxButton3->click();
        QCOMPARE(page->loads.size(), 1);
    }
};

// ---- rider map window, attendance QR code, terms agreement, system browser -------------------------------------

class TestBrowserPages : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        proc_ClearGlobals();
        proc_ProgramEntry();
        testing_support::messages().clear();
    }
    void cleanup()
    {
        testing_support::deleteForms();
        gUserInfo = TUSER_INFO();
        Clock::reset();
        testing_support::fakeProcesses().startFails = false;
    }

    void riderMapHidesAndReloads()
    {
        gsUrlAddrWkView = QStringLiteral("http://127.0.0.1/map/riders.html");
        gUserInfo.BR = "B 1";
        gUserInfo.ST = "S#1";
        gUserInfo.MULTI_TYPE = "M";
        gUserInfo.MASTER_ST_CODE = "S0";
        const QString address =
            QStringLiteral("http://127.0.0.1/map/riders.html?BRCODE=B 1&STCODE=S#1&MULTITYPE=M&MSTCODE=S0");
        FRM_MAIN->cxButton16->click();
        QPointer<TFRM_WK_VIEW> view = FRM_MAIN->FRM_WK_VIEW;
        QVERIFY(view);
        QCOMPARE(view->windowTitle(), QStringLiteral("기사관제"));
        QVERIFY(view->isVisible());
        FakeBrowser *page = testing_support::fakeBrowserIn(view);
        QCOMPARE(page->loads, QStringList{address});
        QVERIFY(!view->close());
        QVERIFY(view);
        QVERIFY(!view->isVisible());
        FRM_MAIN->cxButton16->click();
        QCOMPARE(FRM_MAIN->FRM_WK_VIEW, view);
        QVERIFY(view->isVisible());
        QCOMPARE(page->loads, (QStringList{address, address}));
        // The shutdown closes it for good.
        FRM_MAIN->proc_CloseProgram(QString());
        QVERIFY(!view);
    }

    void attendanceAddress()
    {
        gsUrlWorkAttend = QStringLiteral("http://127.0.0.1/work/");
        Clock::setFixed(QDateTime(QDate(2026, 3, 7), QTime(9, 0)));
        GridModel *m = FRM_MAIN->CTV_PEOPLE_VIEW->gridModel();
        const int r = m->appendRecord();
        m->setValue(r, 1, QStringLiteral("1"));
        m->setValue(r, 8, QStringLiteral("7"));
        QVERIFY(FRM_MAIN->CTV_PEOPLE_VIEW->setFocusedRecord(r));
        QSignalSpy changes(FRM_MAIN->EDT_QRTEXT, &QLineEdit::textChanged);
        FRM_MAIN->CTV_PEOPLE_VIEWCellClick();
        const QString text = FRM_MAIN->EDT_QRTEXT->text();
        QVERIFY(text.startsWith(QStringLiteral("http://127.0.0.1/work/?Q=")));
        QCOMPARE(QByteArray::fromBase64(text.mid(25).toLatin1()),
                 QByteArray("C_TYPE=1&WE_CODE=7&NOW_DATE=20260307"));
        QVERIFY(!FRM_MAIN->cxImage1->pixmap().isNull());
        // The same row again that day draws nothing new.
        FRM_MAIN->CTV_PEOPLE_VIEWCellClick();
        QCOMPARE(changes.count(), 1);
    }

    void quietZone_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<int>("modules");
        QTest::newRow("number") << "2" << 2;
        QTest::newRow("not a number") << "x" << 4;
    }
    void quietZone()
    {
        QFETCH(QString, zone);
        QFETCH(int, modules);
        FRM_MAIN->edtQuietZone->setText(zone);
        FRM_MAIN->EDT_QRTEXT->setText(QStringLiteral("http://127.0.0.1/work/?Q=QQ"));
        const QImage &image = *FRM_MAIN->QRCodeBitmap;
        // A version 2 code: 25 modules with the quiet zone on each side, white
        // around the black finder pattern.
        QCOMPARE(image.width(), 25 + 2 * modules);
        QCOMPARE(image.pixel(modules - 1, modules - 1), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(modules, modules), qRgb(0, 0, 0));
    }

    // The encoding chosen in the list decides the code's size, or refuses the text.
    void qrEncodings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<int>("width"); // 0: no code
        const QString digits = QString(QStringLiteral("0123456789")).repeated(6);
        QTest::newRow("automatic digits: numeric mode") << digits << 0 << 25;
        QTest::newRow("numeric") << digits << 1 << 25;
        QTest::newRow("ISO-8859-1 digits: byte mode") << digits << 3 << 33;
        QTest::newRow("alphanumeric") << "HELLO WORLD 123" << 2 << 21;
        QTest::newRow("numeric refuses letters") << "12a4" << 1 << 0;
        QTest::newRow("alphanumeric refuses lower case") << "hello" << 2 << 0;
        QTest::newRow("UTF-8 without BOM") << "ABCDEFGHIJKLMNO" << 4 << 21;
        QTest::newRow("UTF-8 with BOM: three bytes more") << "ABCDEFGHIJKLMNO" << 5 << 25;
    }
    void qrEncodings()
    {
        QFETCH(QString, text);
        QFETCH(int, encoding);
        QFETCH(int, width);
        const QImage image = func_QrImage(text, encoding, 0);
        QCOMPARE(image.isNull() ? 0 : image.width(), width);
    }

    // The opener starts but fails (no browser): the user hears of it when it ends.
    void openerFailsAfterStarting_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::newRow("fails") << 1;
        QTest::newRow("opens") << 0;
    }
    void openerFailsAfterStarting()
    {
        QFETCH(int, exitCode);
        const QString bin = testing_support::programDir() + QStringLiteral("opener/");
        QVERIFY(QDir().mkpath(bin));
        QFile script(bin + QString::fromLatin1(kUrlOpener));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nsleep 0.2\nexit %1\n").arg(exitCode).toLatin1());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.toLocal8Bit() + ':' + path);
        LinuxProcessControl real;
        setProcessControl(&real);
        const auto restore = qScopeGuard([&] {
            setProcessControl(&testing_support::fakeProcesses());
            qputenv("PATH", path);
        });
        channel_testing::clearDailyLog();
        const QString url = QStringLiteral("http://127.0.0.1/map/control.html");
        // Started: nothing is known yet, and the call does not wait for the end.
        QVERIFY(func_OpenUrl(url));
        QVERIFY(testing_support::messages().shown.isEmpty());
        if (exitCode != 0) {
            QTRY_COMPARE(testing_support::messages().shown.size(), 1);
            QCOMPARE(testing_support::messages().shown.first().kind, QStringLiteral("E"));
            QVERIFY(testing_support::messages().shown.first().text.contains(url));
            QVERIFY(channel_testing::dailyLogLines().contains(QStringLiteral("func_OpenUrl failed: xdg-open ") + url +
                                                             QStringLiteral(" (exit code 1)")));
        } else {
            QTest::qWait(1000);
            QVERIFY(testing_support::messages().shown.isEmpty());
        }
    }

    void termAgreement_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("kind");
        QTest::newRow("taken") << "{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\"}" << true << "" << "";
        QTest::newRow("refused") << "{\"OUT_CODE\":\"0\",\"OUT_MSG\":\"no\"}" << false << "인증에러:no" << "E";
        QTest::newRow("no reply") << "" << false << "" << "I";
    }
    void termAgreement()
    {
        QFETCH(QString, reply);
        QFETCH(bool, result);
        QFETCH(QString, shown);
        QFETCH(QString, kind);
        std::unique_ptr<channel_testing::ServiceSetup> setup(channel_testing::newConnectedService());
        QVERIFY(setup);
        testing_support::messages().clear();
        gUserInfo.ID = QStringLiteral("sample");
        gUserInfo.ST = "S0001";
        gUserInfo.OWNER_BIRTH = "800101";
        FakeReply answer;
        answer.frames = FakeServiceServer::pages({reply.isEmpty() ? QStringLiteral("{\"OUT_CODE\":\"1\"}") : reply});
        // No reply: the connection closes in the middle of it.
        if (reply.isEmpty())
            answer.fault = FakeReply::Fault::CloseMidFrame;
        setup->server.setReply(QStringLiteral("GR01_04_V01"), answer);
        QCOMPARE(func_Term(), result);
        QCOMPARE(setup->server.requestFields(QStringLiteral("GR01_04_V01"), QStringLiteral("VAL")),
                 QStringList{"sample│S0001│Y│800101│"});
        QCOMPARE(setup->server.requestFields(QStringLiteral("GR01_04_V01"), QStringLiteral("CALLTYPE")),
                 QStringList{"ADM1"});
        const QList<MsgRequest> &boxes = testing_support::messages().shown;
        QCOMPARE(boxes.size(), kind.isEmpty() ? 0 : 1);
        if (reply.isEmpty())
            QVERIFY(channel_testing::dailyLogLines().contains(QStringLiteral("GR01_04_V01 ERR[NO RESULT]")));
        if (!kind.isEmpty()) {
            QCOMPARE(boxes.first().kind, kind);
            QCOMPARE(boxes.first().text, shown.isEmpty() ? gLanText[43] : shown);
        }
    }

    // A good export is told as one: when no program opens the file, the user
    // reads, as information, that it was saved and where; when one does,
    // the opened file says it.
    void savedFileWithoutAProgram_data()
    {
        QTest::addColumn<bool>("startFails");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("told");
        QTest::newRow("opened") << false << 0 << false;
        QTest::newRow("no program for it") << false << 3 << true;
        QTest::newRow("no opener") << true << 0 << true;
    }
    void savedFileWithoutAProgram()
    {
        QFETCH(bool, startFails);
        QFETCH(int, exitCode);
        QFETCH(bool, told);
        FakeProcessControl &procs = testing_support::fakeProcesses();
        const testing_support::ScopedHook<bool> fails(procs.startFails, startFails);
        const testing_support::ScopedHook<int> exits(procs.exitCode, exitCode);
        procs.started.clear();
        channel_testing::clearDailyLog();
        GridView grid;
        grid.addColumn("NAME", QStringLiteral("이름"));
        grid.gridModel()->setValue(grid.gridModel()->appendRecord(), "NAME", QStringLiteral("홍길동"));
        const QString file = testing_support::programDir() + QStringLiteral("내역.xlsx");
        QVERIFY(func_SaveGridXlsx(&grid, file));
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(procs.started.size(), 1);
        QCOMPARE(procs.started.first().arguments, QStringList{file});
        const QList<MsgRequest> &shown = testing_support::messages().shown;
        QCOMPARE(shown.size(), told ? 1 : 0);
        if (!told)
            return;
        QCOMPARE(shown.first().kind, QStringLiteral("I"));
        QCOMPARE(shown.first().text, QStringLiteral("엑셀 파일을 저장했습니다.\n") + file +
                                         QStringLiteral("\n\n이 컴퓨터에는 이 파일을 열 프로그램이 없어 파일을 열지 않았습니다."));
        QVERIFY(!shown.first().text.contains(QStringLiteral("실행하지 못했습니다")));
        const QString why = startFails ? QString() : QStringLiteral(" (exit code %1)").arg(exitCode);
        QVERIFY2(channel_testing::dailyLogLines().contains(QStringLiteral("proc_OpenSavedFile: no program opened ") + file + why),
                 qPrintable(channel_testing::dailyLogLines().join('\n')));
    }

    // Without an opener the user hears of it and the log keeps the address.
    void systemBrowserMissing()
    {
        gsUrlWorkControl = QStringLiteral("http://127.0.0.1/map/control.html");
        testing_support::fakeProcesses().startFails = true;
        FRM_MAIN->Button2Click();
        QCOMPARE(testing_support::messages().shown.size(), 1);
        QCOMPARE(testing_support::messages().shown.first().kind, QStringLiteral("E"));
        QVERIFY(testing_support::messages().shown.first().text.contains(gsUrlWorkControl));
        QVERIFY(channel_testing::dailyLogLines().contains(QStringLiteral("func_OpenUrl failed: xdg-open ") +
                                                         gsUrlWorkControl));
    }

    // An address with a password (the admin page's) is never logged or shown in clear.
    void failedAddressHidesPassword_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("shown");
        QTest::newRow("admin page") << "http://127.0.0.1/admin?USER_ID=sample&USER_PWD=s3cret%21pw"
                                    << "http://127.0.0.1/admin?USER_ID=sample&USER_PWD=(hidden)";
        QTest::newRow("pin and password") << "http://127.0.0.1/p?PIN_NO=4321&PASSWORD=s3cret%21pw&X=1"
                                          << "http://127.0.0.1/p?PIN_NO=(hidden)&PASSWORD=(hidden)&X=1";
        QTest::newRow("nothing secret") << "http://127.0.0.1/map/control.html?USER_ID=sample"
                                        << "http://127.0.0.1/map/control.html?USER_ID=sample";
    }
    void failedAddressHidesPassword()
    {
        QFETCH(QString, url);
        QFETCH(QString, shown);
        testing_support::fakeProcesses().startFails = true;
        channel_testing::clearDailyLog();
        QVERIFY(!func_OpenUrl(url));
        QCOMPARE(testing_support::messages().shown.size(), 1);
        const QString text = testing_support::messages().shown.first().text;
        QVERIFY2(text.endsWith(shown), qPrintable(text));
        const QStringList log = channel_testing::dailyLogLines();
        QVERIFY2(log.contains(QStringLiteral("func_OpenUrl failed: xdg-open ") + shown), qPrintable(log.join('\n')));
        for (const QString &secret : {QStringLiteral("s3cret"), QStringLiteral("4321")}) {
            QVERIFY(!text.contains(secret));
            QVERIFY(!log.join('\n').contains(secret));
        }
    }
};

QORVORT_TEST(TestStoreStatusRules)
QORVORT_TEST(TestStoreStatusList)
QORVORT_TEST(TestTopMenuGlyphs)
QORVORT_TEST(TestStatusBar)
QORVORT_TEST(TestDvryInfo)
QORVORT_TEST(TestHomePage)
QORVORT_TEST(TestBrowserPages)
#include "tst_mainpanels.moc"
