#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QGuiApplication>
#include <QStyleHints>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>
#include <memory>
#include <tuple>

#include "foundation/Clock.h"
#include "foundation/uLanSet.h"
#include "foundation/ugnl.h"
#include "intake/ACCEPTU.h"
#include "main/MainLoads.h"
#include "foundation/uTcpClient.h"
#include "orders/ALAM_ORDERU.h"
#include "orders/ORDU.h"
#include "orders/ORD_WORKU.h"
#include "orders/OrderRequests.h"
#include "orders/OrderRow.h"
#include "OrderActionKit.h"
#include "OrderFixture.h"
#include "support/ChannelTestKit.h"
#include "support/FakeBrowser.h"
#include "support/FakeMainLayers.h"
#include "support/OrderDistanceCases.h"
#include "support/RealInput.h"
#include "support/TypingUnderBoxes.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WindowStacking.h"
#include "widgets/GoodsTree.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MessageDlg.h"

using namespace order_action_testing;
using channel_testing::columnObjectRows;
using channel_testing::fieldTextRows;

namespace {

const QString kWorkAbleReq = QStringLiteral("CS01_17_V01");
const QString kDetailReq = QStringLiteral("CS01_13_V01");
const QString kConfirmReq = QStringLiteral("CS01_12_V02");
const QString kOrdNo = QStringLiteral("261212000001");

// The riders reply: the order's store and current rider, then code, name, count, phone per rider.
FakeReply riders(const QString &current, const QList<QStringList> &rows)
{
    QList<QStringList> list;
    for (const QStringList &r : rows)
        list << QStringList{r.at(0), QString(), r.at(1), r.at(2), r.at(3)};
    return answer(QStringLiteral("1"), QString(),
                  columnObjectRows({{"S0001", "행복치킨", "37.5", "127.0", current}}), columnObjectRows(list));
}
// Records the push buttons a style is asked to draw.
class ButtonRecorder : public QProxyStyle
{
public:
    struct Drawn
    {
        QString caption;
        QRect rect;
        QColor fill, text;
    };
    QList<Drawn> buttons;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_PushButton) {
            const auto *b = qstyleoption_cast<const QStyleOptionButton *>(option);
            const_cast<ButtonRecorder *>(this)->buttons.append(
                {b->text, b->rect, b->palette.color(QPalette::Button), b->palette.color(QPalette::ButtonText)});
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

const QList<QStringList> kRiders{{"W1", "김배송", "2", "01030000001"}, {"W2", "이배송", "x", "01030000002"}};

} // namespace

// Base of the rider picker classes: a connected fake server, the user, the
// picker opened from the board.
class RiderPickerTest : public QObject
{
    Q_OBJECT
protected:
    channel_testing::ServiceSetup *m_setup = nullptr;
    std::unique_ptr<TFRM_ORD> m_board;

    QStringList sent(const QString &req) const { return m_setup->server.requestFields(req, QStringLiteral("VAL")); }
    TFRM_ORD_WORK *picker(const QString &state)
    {
        if (!FRM_ORD_WORK)
            FRM_ORD_WORK = new TFRM_ORD_WORK;
        FRM_ORD_WORK->FORDER_NO = kOrdNo;
        FRM_ORD_WORK->FORDER_STATUS_CD = state;
        return FRM_ORD_WORK;
    }
    QStringList assignColumn() const
    {
        QStringList out;
        GridModel *m = FRM_ORD_WORK->CTV_DVRY_VIEW->gridModel();
        for (int r = 0; r < m->recordCount(); ++r)
            out << m->value(r, QString::fromLatin1(TFRM_ORD_WORK::CTV_DVRY_VIEWColumn5)).toString();
        return out;
    }
    // The centre of a cell, on the grid's viewport.
    QPoint cellCentre(int record, const char *column) const
    {
        GridView *g = FRM_ORD_WORK->CTV_DVRY_VIEW;
        const QModelIndex index = g->model()->index(g->recordRow(record), g->columnIndex(QString::fromLatin1(column)));
        return g->visualRect(index).center();
    }
    void clickCell(int record, const char *column)
    {
        QTest::mouseClick(FRM_ORD_WORK->CTV_DVRY_VIEW->viewport(), Qt::LeftButton, {}, cellCentre(record, column));
    }
    // The board's order under the menu, its branch chosen, and "배송원배차".
    void openFromBoard(const QString &state)
    {
        m_board = std::make_unique<TFRM_ORD>();
        GridModel *m = m_board->CTV_MAIN->gridModel();
        const int r = m->appendRecord();
        m->setValue(r, OrdCol::ORD_NO, kOrdNo);
        m->setValue(r, OrdCol::STATUS_CD, state);
        m->setValue(r, OrdCol::TAKEOUT_YN, QStringLiteral("N"));
        m_board->CTV_MAIN->setFocusedRecord(r);
        QVERIFY(m_board->func_GetOrderPopupSet());
        m_board->FSELECT_BR_CODE = QStringLiteral("B000001");
        m_board->NEtcDvry->trigger();
    }

    void start()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        setUser(QStringLiteral("5000"));
        testing_support::messages().clear();
    }
    void stop()
    {
        m_board.reset();
        delete std::exchange(FRM_ORD_WORK, nullptr);
        delete m_setup;
        m_setup = nullptr;
        gUserInfo = TUSER_INFO();
        gsUrlStoreAroundDelivery.clear();
    }
};

// The rider picker: the list of riders who can take an order, the mark of
// the current rider, and the release and assignment it sends.
class TestRiderPicker : public RiderPickerTest
{
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void listRequest()
    {
        gUserInfo.USER_TYPE_CD = QStringLiteral("7123");
        m_setup->server.setReply(kWorkAbleReq, riders(QString(), kRiders));
        QVERIFY(picker(QStringLiteral("2001"))->func_GetWorkAbleList(QStringLiteral("B000009")));
        QCOMPARE(sent(kWorkAbleReq), QStringList{"5123│H0001│B000009│S0001│2│261212000001│"});
        QCOMPARE(m_setup->server.requestFields(kWorkAbleReq, QStringLiteral("CALLTYPE")), QStringList{"ADM1"});
        GridModel *m = FRM_ORD_WORK->CTV_DVRY_VIEW->gridModel();
        QCOMPARE(m->value(0, QString::fromLatin1(TFRM_ORD_WORK::CTV_DVRY_VIEWColumn1)).toString(), QStringLiteral("김배송"));
        QCOMPARE(m->value(0, QString::fromLatin1(TFRM_ORD_WORK::CTV_DVRY_VIEWColumn2)).toString(),
                 QStringLiteral("010-3000-0001"));
        QCOMPARE(m->value(0, QString::fromLatin1(TFRM_ORD_WORK::CTV_DVRY_VIEWColumn3)).toInt(), 2);
        QCOMPARE(m->value(1, QString::fromLatin1(TFRM_ORD_WORK::CTV_DVRY_VIEWColumn3)).toInt(), 0);
        QCOMPARE(m->value(1, QString::fromLatin1(TFRM_ORD_WORK::CTV_DVRY_VIEWColumn6)).toString(), QStringLiteral("W2"));
        QCOMPARE(FRM_ORD_WORK->FORD_ST_CODE, QStringLiteral("S0001"));
    }

    void currentRiderMark_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("marks");
        QTest::newRow("2001 with a named rider") << "2001" << "W1" << QStringList{"1", "1"};
        QTest::newRow("3001 by rider W1") << "3001" << "W1" << QStringList{"배차배송원", "1"};
        QTest::newRow("3003 by rider W2") << "3003" << "W2" << QStringList{"1", "배차배송원"};
        QTest::newRow("3001 without rider") << "3001" << "" << QStringList{"1", "1"};
    }
    void currentRiderMark()
    {
        QFETCH(QString, state);
        QFETCH(QString, current);
        QFETCH(QStringList, marks);
        m_setup->server.setReply(kWorkAbleReq, riders(current, kRiders));
        QVERIFY(picker(state)->func_GetWorkAbleList(QStringLiteral("B000001")));
        QCOMPARE(assignColumn(), marks);
    }

    // Rider W1 has the order: his button does nothing; choosing W2 releases
    // the order first, then assigns it and closes the picker.
    void reassign()
    {
        m_setup->server.setReply(kWorkAbleReq, riders(QStringLiteral("W1"), kRiders));
        m_setup->server.setReply(kOrderStatusReq, done());
        m_setup->server.setReply(kOrderAssignReq, done());
        openFromBoard(QStringLiteral("3001"));
        QVERIFY(FRM_ORD_WORK && FRM_ORD_WORK->isVisible());
        QCOMPARE(FRM_ORD_WORK->size(), QSize(761, 646));
        clickCell(0, TFRM_ORD_WORK::CTV_DVRY_VIEWColumn5);
        QVERIFY(sent(kOrderAssignReq).isEmpty());
        clickCell(1, TFRM_ORD_WORK::CTV_DVRY_VIEWColumn5);
        QCOMPARE(sent(kOrderStatusReq), QStringList{"261212000001│sample│5│3001│3002││││"});
        QCOMPARE(sent(kOrderAssignReq), QStringList{"261212000001│sample│5│W2││"});
        QCOMPARE(m_setup->server.requestCodes().filter(QStringLiteral("CS01_1")),
                 (QStringList{"CS01_17_V01", "CS01_11_V02", "CS01_18_V02"}));
        QCOMPARE(testing_support::messages().texts(), QStringList{"배차되었습니다."});
        QVERIFY(!FRM_ORD_WORK->isVisible());
    }

    void refusedRelease()
    {
        m_setup->server.setReply(kWorkAbleReq, riders(QStringLiteral("W1"), kRiders));
        m_setup->server.setReply(kOrderStatusReq, answer("-5", "출발한 주문입니다."));
        m_setup->server.setReply(kOrderAssignReq, done());
        openFromBoard(QStringLiteral("3003"));
        FRM_ORD_WORK->CTV_DVRY_VIEW->setFocusedRecord(1);
        FRM_ORD_WORK->CTV_DVRY_VIEWCellClick(
            FRM_ORD_WORK->CTV_DVRY_VIEW->columnIndex(QString::fromLatin1(TFRM_ORD_WORK::CTV_DVRY_VIEWColumn1)));
        QCOMPARE(testing_support::messages().texts(), QStringList{"출발한 주문입니다."});
        QVERIFY(sent(kOrderAssignReq).isEmpty());
        QVERIFY(FRM_ORD_WORK->isVisible());
    }

    // A refused assignment leaves the picker open with its list; the name
    // column assigns on a click, other columns do not.
    void refusedAssignment()
    {
        m_setup->server.setReply(kWorkAbleReq, riders(QString(), kRiders));
        m_setup->server.setReply(kOrderAssignReq, answer("-2", "운행 한도 초과"));
        openFromBoard(QStringLiteral("2001"));
        clickCell(0, TFRM_ORD_WORK::CTV_DVRY_VIEWColumn2);
        QVERIFY(sent(kOrderAssignReq).isEmpty());
        clickCell(0, TFRM_ORD_WORK::CTV_DVRY_VIEWColumn1);
        QVERIFY(sent(kOrderStatusReq).isEmpty());
        QCOMPARE(sent(kOrderAssignReq), QStringList{"261212000001│sample│5│W1││"});
        QCOMPARE(testing_support::messages().texts(), QStringList{"-2\n운행 한도 초과"});
        QVERIFY(FRM_ORD_WORK->isVisible());
        QCOMPARE(FRM_ORD_WORK->CTV_DVRY_VIEW->recordCount(), 2);
    }

    // A release or an assignment whose reply is lost may have been made:
    // told as unknown in a box that stays, the picker (its rider marks, the
    // state it was opened on) closes and the board reads the orders again.
    // "배송원배차" again before a whole read sends the order to no rider.
    void lostAssignmentIsToldUnknown_data() { channel_testing::addLostAfterSendRows({"배차", "배차취소"}); }
    void lostAssignmentIsToldUnknown()
    {
        QFETCH(QString, action);
        QFETCH(QString, fault);
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        const bool release = action == QStringLiteral("배차취소");
        m_setup->server.setReply(kWorkAbleReq, riders(release ? QStringLiteral("W1") : QString(), kRiders));
        m_setup->server.setReply(kOrderStatusReq, release ? channel_testing::lostReply(fault) : done());
        m_setup->server.setReply(kOrderAssignReq, channel_testing::lostReply(fault));
        // The orders cannot be read meanwhile.
        m_setup->server.setReply(order_testing::kReq, broken());
        openFromBoard(release ? QStringLiteral("3001") : QStringLiteral("2001"));
        const testing_support::ScopedHook board(FRM_ORD, m_board.get());
        QVERIFY(FRM_ORD_WORK->isVisible());
        clickCell(1, TFRM_ORD_WORK::CTV_DVRY_VIEWColumn5);
        QCOMPARE(sent(release ? kOrderStatusReq : kOrderAssignReq).size(), 1);
        QCOMPARE(sent(kOrderAssignReq).size(), release ? 0 : 1);
        QCOMPARE(testing_support::messages().texts(),
                 QStringList{"배차 결과를 확인하지 못했습니다. 주문현황에서 주문 상태를 확인한 뒤 다시 시도하세요."});
        QCOMPARE(testing_support::messages().shown.constLast().kind, QStringLiteral("E"));
        QVERIFY(!FRM_ORD_WORK->isVisible());
        QCOMPARE(order_testing::refreshVals(m_setup->server).size(), 1);

        testing_support::messages().clear();
        QVERIFY(m_board->func_GetOrderPopupSet());
        m_board->NEtcDvry->trigger();
        QCOMPARE(order_testing::refreshVals(m_setup->server).size(), 2);
        QCOMPARE(m_setup->server.requestCodes().count(kWorkAbleReq), 1);
        QVERIFY(!FRM_ORD_WORK->isVisible());
        QCOMPARE(sent(kOrderAssignReq).size(), release ? 0 : 1);
        QCOMPARE(testing_support::messages().shown.constLast().kind, QStringLiteral("E"));
    }

    void doubleClick_data()
    {
        QTest::addColumn<QByteArray>("column");
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QStringList>("assigned");
        const QStringList once{"261212000001│sample│5│W1││"};
        QTest::newRow("phone") << QByteArray(TFRM_ORD_WORK::CTV_DVRY_VIEWColumn2) << done() << QStringList{};
        QTest::newRow("running orders") << QByteArray(TFRM_ORD_WORK::CTV_DVRY_VIEWColumn3) << done() << QStringList{};
        QTest::newRow("name, done") << QByteArray(TFRM_ORD_WORK::CTV_DVRY_VIEWColumn1) << done() << once;
        // Refused, the picker stays open under the second press.
        QTest::newRow("name, refused") << QByteArray(TFRM_ORD_WORK::CTV_DVRY_VIEWColumn1) << answer("-2", "한도")
                                       << once;
        QTest::newRow("button, refused") << QByteArray(TFRM_ORD_WORK::CTV_DVRY_VIEWColumn5) << answer("-2", "한도")
                                         << once;
    }
    // One double click is one gesture: at most one assignment, and only on
    // the name or the button.
    void doubleClick()
    {
        QFETCH(QByteArray, column);
        QFETCH(FakeReply, reply);
        QFETCH(QStringList, assigned);
        m_setup->server.setReply(kWorkAbleReq, riders(QString(), kRiders));
        m_setup->server.setReply(kOrderAssignReq, reply);
        openFromBoard(QStringLiteral("2001"));
        QVERIFY(QTest::qWaitForWindowExposed(FRM_ORD_WORK));
        GridView *g = FRM_ORD_WORK->CTV_DVRY_VIEW;
        const QModelIndex index = g->model()->index(g->recordRow(0), g->columnIndex(QString::fromLatin1(column)));
        const QPoint at = g->viewport()->mapTo(FRM_ORD_WORK, g->visualRect(index).center());
        QTest::mouseDClick(FRM_ORD_WORK->windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        QCOMPARE(sent(kOrderAssignReq), assigned);
    }

    // The button is as wide as "배차지정" and only it takes the click; the
    // current rider's cell is a yellow button face with black "배차배송원".
    void assignCellFaces()
    {
        m_setup->server.setReply(kWorkAbleReq, riders(QStringLiteral("W1"), kRiders));
        m_setup->server.setReply(kOrderStatusReq, done());
        m_setup->server.setReply(kOrderAssignReq, answer("-2", "한도"));
        openFromBoard(QStringLiteral("3001"));
        QVERIFY(QTest::qWaitForWindowExposed(FRM_ORD_WORK));
        GridView *g = FRM_ORD_WORK->CTV_DVRY_VIEW;
        const int column = g->columnIndex(QString::fromLatin1(TFRM_ORD_WORK::CTV_DVRY_VIEWColumn5));
        const QRect ownCell = g->visualRect(g->model()->index(g->recordRow(0), column));
        const QRect cell = g->visualRect(g->model()->index(g->recordRow(1), column));
        ButtonRecorder recorder;
        g->setStyle(&recorder);
        g->viewport()->grab();
        g->setStyle(nullptr);
        QCOMPARE(recorder.buttons.size(), 2);
        const ButtonRecorder::Drawn own = recorder.buttons.at(0);
        QCOMPARE(own.caption, QStringLiteral("배차배송원"));
        QCOMPARE(own.fill, QColor(Qt::yellow));
        QCOMPARE(own.text, QColor(Qt::black));
        QVERIFY(own.rect.width() > ownCell.width() - 6 && ownCell.contains(own.rect));
        const ButtonRecorder::Drawn button = recorder.buttons.at(1);
        QCOMPARE(button.caption, QStringLiteral("배차지정"));
        QVERIFY(cell.contains(button.rect));
        QVERIFY2(button.rect.width() < cell.width() / 2, qPrintable(QString::number(button.rect.width())));
        QVERIFY(button.rect.width() > g->fontMetrics().horizontalAdvance(QStringLiteral("배차지정")));
        // Beside the button, in the same cell: no click; on it: the assignment.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 3, cell.center().y()));
        QVERIFY(sent(kOrderAssignReq).isEmpty());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, button.rect.center());
        QCOMPARE(sent(kOrderAssignReq), QStringList{"261212000001│sample│5│W2││"});
    }

    void noRiders()
    {
        m_setup->server.setReply(kWorkAbleReq, riders(QString(), {}));
        openFromBoard(QStringLiteral("2001"));
        QCOMPARE(testing_support::messages().texts(), QStringList{"배송가능한 배차원이 없습니다."});
        QVERIFY(!FRM_ORD_WORK->isVisible());
    }

    void refusedList()
    {
        m_setup->server.setReply(kWorkAbleReq, answer("-1", "권한 없음"));
        openFromBoard(QStringLiteral("2001"));
        QCOMPARE(testing_support::messages().texts(), QStringList{"실패했습니다.\r\n권한 없음"});
        QVERIFY(!FRM_ORD_WORK->isVisible());
    }

    void withoutBranch_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("head office") << "7000" << QStringList{"총판을 선택해야 합니다. "};
        QTest::newRow("branch") << "5000" << QStringList{};
    }
    void withoutBranch()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, shown);
        gUserInfo.USER_TYPE_CD = kind;
        m_setup->server.setReply(kWorkAbleReq, riders(QString(), kRiders));
        QVERIFY(picker(QStringLiteral("2001"))->func_GetWorkAbleList(QStringLiteral("B000001")));
        QVERIFY(!FRM_ORD_WORK->func_GetWorkAbleList(QString()));
        QCOMPARE(testing_support::messages().texts(), shown);
        QCOMPARE(sent(kWorkAbleReq).size(), 1);
        // The list stays as it was.
        QCOMPARE(FRM_ORD_WORK->CTV_DVRY_VIEW->recordCount(), 2);
    }

    void mapPage()
    {
        gsUrlStoreAroundDelivery = QStringLiteral("http://127.0.0.1:1/NEP/daumMapWKOrd.html");
        gUserInfo.USER_TYPE_CD = QStringLiteral("5001");
        gUserInfo.ST = QStringLiteral("S&1");
        picker(QStringLiteral("2001"))->proc_GetWorkAbleMap();
        FakeBrowser *browser = testing_support::fakeBrowserIn(FRM_ORD_WORK);
        QVERIFY(browser);
        QCOMPARE(browser->posts.size(), 1);
        QCOMPARE(browser->posts.constFirst().first, gsUrlStoreAroundDelivery);
        QCOMPARE(browser->posts.constFirst().second,
                 QByteArray("USER_TYPE_CD=5001&HD_CODE=H0001&BR_CODE=B000001&ST_CODE=S%261&MULTI_TYPE=2&ORD_NO=261212000001"));
    }

    void keysAssign_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("row");
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("rider");
        QTest::addColumn<bool>("refused");
        QTest::newRow("Enter, first rider") << int(Qt::Key_Return) << 0 << done() << "W1" << false;
        QTest::newRow("keypad Enter, second rider") << int(Qt::Key_Enter) << 1 << done() << "W2" << false;
        QTest::newRow("space, second rider") << int(Qt::Key_Space) << 1 << done() << "W2" << false;
        QTest::newRow("Enter, refused") << int(Qt::Key_Return) << 1 << answer("-2", "한도") << "W2" << true;
    }
    // Enter or Space on a rider's row assigns as a click on his name does:
    // the same request for that rider, its answer, the picker closed when
    // done and left open when refused. Held down, the key assigns once.
    void keysAssign()
    {
        QFETCH(int, key);
        QFETCH(int, row);
        QFETCH(FakeReply, reply);
        QFETCH(QString, rider);
        QFETCH(bool, refused);
        m_setup->server.setReply(kWorkAbleReq, riders(QString(), kRiders));
        m_setup->server.setReply(kOrderAssignReq, reply);
        openFromBoard(QStringLiteral("2001"));
        QVERIFY(QTest::qWaitForWindowActive(FRM_ORD_WORK));
        GridView *g = FRM_ORD_WORK->CTV_DVRY_VIEW;
        g->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        QVERIFY(g->setFocusedRow(row));
        QTest::keyPress(g, Qt::Key(key));
        // The window system's repeats of the key held down, once the list
        // is back after the request: refused, it has the keyboard again.
        QTRY_VERIFY(g->isEnabled());
        if (refused)
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        for (int i = 0; i < 3; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(g, &repeat);
        }
        QTest::keyRelease(g, Qt::Key(key));
        QCOMPARE(sent(kOrderAssignReq), QStringList{QStringLiteral("261212000001│sample│5│%1││").arg(rider)});
        QCOMPARE(testing_support::messages().texts(),
                 refused ? QStringList{"-2\n한도"} : QStringList{"배차되었습니다."});
        QCOMPARE(FRM_ORD_WORK->isVisible(), refused);
    }

    // Escape closes the picker, as its close button does, from its list.
    void escapeCloses()
    {
        m_setup->server.setReply(kWorkAbleReq, riders(QString(), kRiders));
        openFromBoard(QStringLiteral("2001"));
        QVERIFY(QTest::qWaitForWindowActive(FRM_ORD_WORK));
        FRM_ORD_WORK->CTV_DVRY_VIEW->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(FRM_ORD_WORK->CTV_DVRY_VIEW));
        QTest::keyClick(FRM_ORD_WORK->CTV_DVRY_VIEW, Qt::Key_Escape);
        QVERIFY(!FRM_ORD_WORK->isVisible());
        QVERIFY(sent(kOrderAssignReq).isEmpty());
    }

    // A screen reader reads the assign cell as the button it shows: "배차지정",
    // and the current rider's yellow face as its own caption; not the code under it.
    void assignCellNames()
    {
        m_setup->server.setReply(kWorkAbleReq, riders(QStringLiteral("W1"), kRiders));
        QVERIFY(picker(QStringLiteral("3001"))->func_GetWorkAbleList(QStringLiteral("B000001")));
        GridView *g = FRM_ORD_WORK->CTV_DVRY_VIEW;
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(g);
        QVERIFY(grid && grid->tableInterface());
        const int column = g->columnIndex(QString::fromLatin1(TFRM_ORD_WORK::CTV_DVRY_VIEWColumn5));
        QStringList names;
        for (int row = 0; row < g->rowCountShown(); ++row) {
            QAccessibleInterface *cell = grid->tableInterface()->cellAt(row, column);
            QVERIFY(cell);
            names << cell->text(QAccessible::Name);
        }
        QCOMPARE(names, (QStringList{"배차배송원", "배차지정"}));
    }
};

// The new-order confirm popup: the order it shows, the confirmation and the
// refusal it sends, and the countdown to the automatic refusal.
class ConfirmPopupTest : public QObject
{
    Q_OBJECT
protected:
    channel_testing::ServiceSetup *m_setup = nullptr;
    std::unique_ptr<TFRM_ORD> m_board;
    QDateTime m_now;

    QStringList sent(const QString &req) const { return m_setup->server.requestFields(req, QStringLiteral("VAL")); }
    static QStringList orderFields(const QString &path, const QString &ordered)
    {
        QStringList f(65);
        f[2] = QStringLiteral("1001");
        f[3] = path;
        f[11] = ordered;
        f[28] = QStringLiteral("서울 중구 세종대로 110");
        f[54] = QStringLiteral("서울 중구 태평로1가 31");
        f[64] = QStringLiteral("3층");
        f[34] = QStringLiteral("1");
        f[35] = QStringLiteral("1001");
        f[36] = QStringLiteral("18000");
        f[44] = QStringLiteral("1234");
        f[45] = QStringLiteral("1017");
        return f;
    }
    // With m_hugeLine a third goods line whose amount passes the 64-bit range,
    // with an additional goods of its own.
    bool m_hugeLine = false;
    // The order's distance (field 44, metres) as the detail sends it.
    QString m_distance;
    FakeReply detail(const QString &path, const QString &ordered)
    {
        QStringList line(20);
        line[1] = QStringLiteral("G1");
        line[2] = QStringLiteral("후라이드");
        line[3] = QStringLiteral("2");
        line[4] = QStringLiteral("15000");
        line[5] = QStringLiteral("99999");
        line[6] = QStringLiteral("1");
        line[7] = QStringLiteral(" 순살 ");
        line[8] = QStringLiteral("2000");
        line[11] = QStringLiteral("1");
        line[12] = QStringLiteral("0");
        // Options 2 to 4, each name, price and code its own.
        line[9] = QStringLiteral("양념추가");
        line[10] = QStringLiteral("300");
        line[13] = QStringLiteral("C2");
        line[14] = QStringLiteral("치즈");
        line[15] = QStringLiteral("400");
        line[16] = QStringLiteral("C3");
        line[17] = QStringLiteral("콜라변경");
        line[18] = QStringLiteral("500");
        line[19] = QStringLiteral("C4");
        QStringList odd = line;
        odd[2] = QStringLiteral("양념");
        odd[3] = QStringLiteral("x");
        odd[6] = QStringLiteral("3");
        odd[11] = QStringLiteral("2");
        QStringList skipped(20);
        skipped[1] = QStringLiteral("0");
        QStringList extra(7);
        extra[0] = QStringLiteral("1");
        extra[2] = QStringLiteral("콜라");
        extra[3] = QStringLiteral("1500");
        extra[4] = QStringLiteral("2");
        extra[6] = QStringLiteral("A1");
        QStringList orphan = extra;
        orphan[0] = QStringLiteral("9");
        QList<QStringList> lines{line, odd, skipped};
        QList<QStringList> extras{extra, orphan};
        if (m_hugeLine) {
            QStringList big = line;
            big[1] = QStringLiteral("G9");
            big[2] = QStringLiteral("대형");
            big[4] = QStringLiteral("9000000000000000000");
            big[11] = QStringLiteral("3");
            QStringList bigExtra = extra;
            bigExtra[0] = QStringLiteral("3");
            lines.insert(2, big);
            extras << bigExtra;
        }
        QStringList order = orderFields(path, ordered);
        order[44] = m_distance;
        return answer(QStringLiteral("1"), QString(), fieldTextRows({order}),
                      fieldTextRows(lines), fieldTextRows(extras));
    }
    void at(const QString &time) { m_now = QDateTime(QDate(2026, 12, 12), QTime::fromString(time, "hh:mm:ss")); }
    // The board's new order under the menu and "접수확인" at the given time.
    void open(const QString &path, const QString &ordered, const QString &when, const QString &arrTime = QString(),
              const QString &state = QStringLiteral("1001"))
    {
        m_setup->server.setReply(kDetailReq, detail(path, ordered));
        at(when);
        GridModel *m = m_board->CTV_MAIN->gridModel();
        const int r = m->appendRecord();
        m->setValue(r, OrdCol::ORD_NO, kOrdNo);
        m->setValue(r, OrdCol::STATUS_CD, state);
        m->setValue(r, OrdCol::ARR_TIME, arrTime);
        m_board->CTV_MAIN->setFocusedRecord(r);
        QVERIFY(m_board->func_GetOrderPopupSet());
        m_board->NStatusOrderCheckClick();
    }
    // One tick at the given time: whether it sounded.
    bool tick(const QString &time)
    {
        at(time);
        const qsizetype before = testing_support::fakeSounds().played.size();
        FRM_ALAM_ORDER->TMR_AUTO_CANCELTimer();
        // Posted events only: the popup's own one-second timer would tick once
        // more at this time when a run takes longer than a second.
        QCoreApplication::sendPostedEvents();
        return testing_support::fakeSounds().played.size() > before;
    }
    // Ticks every second from one time to another: the seconds left (or
    // shown since) at which it sounded.
    QList<int> soundsBetween(const QString &from, const QString &to, const QString &deadline)
    {
        QList<int> out;
        const QTime end = QTime::fromString(to, "hh:mm:ss");
        const QTime dl = QTime::fromString(deadline, "hh:mm:ss");
        for (QTime t = QTime::fromString(from, "hh:mm:ss"); t <= end; t = t.addSecs(1))
            if (tick(t.toString("hh:mm:ss")))
                out << t.secsTo(dl);
        return out;
    }

    void start()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        setUser(QStringLiteral("5000"));
        gUserSet.MuteSound = QStringLiteral("0");
        Clock::setSource([this] { return m_now; });
        gCodeCombos().CCB_O4_1->setItems({{QStringLiteral("07"), QStringLiteral("재료소진")},
                                          {QStringLiteral("AB"), QStringLiteral("영업종료")}});
        m_board = std::make_unique<TFRM_ORD>();
        FRM_ORD = m_board.get();
        m_hugeLine = false;
        m_distance = QStringLiteral("1234");
        testing_support::messages().clear();
        testing_support::fakeSounds().played.clear();
    }
    void stop()
    {
        delete std::exchange(FRM_ALAM_ORDER, nullptr);
        FRM_ORD = nullptr;
        m_board.reset();
        delete m_setup;
        m_setup = nullptr;
        Clock::reset();
        gUserInfo = TUSER_INFO();
        gUserSet.MuteSound = QString();
        gCodeCombos().CCB_O4_1->setItems({});
    }
};

class TestConfirmPopup : public ConfirmPopupTest
{
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void showsTheOrder()
    {
        open(QStringLiteral("1001"), QStringLiteral("2026-12-12 12:00:00"), QStringLiteral("12:02:00"));
        QVERIFY(FRM_ALAM_ORDER && FRM_ALAM_ORDER->isVisible());
        QCOMPARE(sent(kDetailReq), QStringList{"261212000001│sample│1│"});
        QCOMPARE(m_setup->server.requestFields(kDetailReq, QStringLiteral("CALLTYPE")), QStringList{"ADM3"});
        TFRM_ALAM_ORDER *p = FRM_ALAM_ORDER;
        QCOMPARE(p->windowTitle(), QStringLiteral("신규주문알림"));
        QVERIFY(p->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(p->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(p->CTE_ORDER_NUM->text(), QStringLiteral("1,017"));
        QCOMPARE(p->CTE_ACP_TIME->text(), QStringLiteral("12-12 12:00"));
        QCOMPARE(p->CTE_DIS->text(), QStringLiteral("1.234Km"));
        QCOMPARE(p->CTE_PAY_GUBUN->text(), QStringLiteral("현금"));
        QCOMPARE(p->CTE_AMT->text(), QStringLiteral("18,000"));
        QCOMPARE(p->CTE_ORD_ST->text(), QStringLiteral("1001"));
        // The short form of the address, the second address's tail in
        // brackets, the addition after them.
        QCOMPARE(p->CMM_ADDR->toPlainText(), QStringLiteral("세종대로 110[태평로1가 31] 3층"));
        GoodsTreeModel *g = p->CTL_GOODS->goodsModel();
        QCOMPARE(g->lineCount(), 2);
        const GoodsTreeModel::Ref first{0, -1};
        // The base price and the four options' prices.
        QCOMPARE(g->number(first, GoodsTreeModel::PRICE), 18200);
        QCOMPARE(g->number(first, GoodsTreeModel::AMOUNT), 36400);
        QCOMPARE(g->text(first, GoodsTreeModel::OP1_NAME), QStringLiteral("순살"));
        QCOMPARE(g->number(first, GoodsTreeModel::OP1_PRICE), 2000);
        QCOMPARE(g->text(first, GoodsTreeModel::OP1_CD), QString());
        const QList<std::tuple<int, int, int, QString, int, QString>> options{
            {GoodsTreeModel::OP2_NAME, GoodsTreeModel::OP2_PRICE, GoodsTreeModel::OP2_CD, "양념추가", 300, "C2"},
            {GoodsTreeModel::OP3_NAME, GoodsTreeModel::OP3_PRICE, GoodsTreeModel::OP3_CD, "치즈", 400, "C3"},
            {GoodsTreeModel::OP4_NAME, GoodsTreeModel::OP4_PRICE, GoodsTreeModel::OP4_CD, "콜라변경", 500, "C4"}};
        for (const auto &[nameCol, priceCol, codeCol, name, price, code] : options) {
            QCOMPARE(g->text(first, nameCol), name);
            QCOMPARE(g->number(first, priceCol), price);
            QCOMPARE(g->text(first, codeCol), code);
        }
        // An unknown price kind has no base price, only its options'; a
        // quantity that is no number is 1.
        const GoodsTreeModel::Ref second{1, -1};
        QCOMPARE(g->number(second, GoodsTreeModel::PRICE), 3200);
        QCOMPARE(g->number(second, GoodsTreeModel::QTY), 1);
        QCOMPARE(g->childCount(0), 1);
        QCOMPARE(g->childCount(1), 0);
        QCOMPARE(g->text({0, 0}, GoodsTreeModel::GOODS_NAME), QStringLiteral("콜라"));
        QCOMPARE(g->number({0, 0}, GoodsTreeModel::AMOUNT), 3000);
    }

    // The order's distance reads as on the board and in the modify window:
    // whole metres shown in km, anything a server should never send as no
    // distance, logged when it is no distance at all.
    void distance_data() { testing_support::orderDistanceRows(); }
    void distance()
    {
        QFETCH(QString, text);
        QFETCH(QString, window);
        QFETCH(bool, logged);
        m_distance = text;
        channel_testing::clearDailyLog();
        open(QStringLiteral("1001"), QStringLiteral("2026-12-12 12:00:00"), QStringLiteral("12:02:00"));
        QVERIFY(FRM_ALAM_ORDER && FRM_ALAM_ORDER->isVisible());
        QCOMPARE(FRM_ALAM_ORDER->CTE_DIS->text(), window);
        const QStringList expected{QStringLiteral("CS01_13_V01 DISTANCE LEFT OUT [") + text + "]"};
        QCOMPARE(channel_testing::dailyLogLines().filter(QStringLiteral("LEFT OUT")),
                 logged ? expected : QStringList());
    }

    // A goods line whose amount passes the 64-bit range is left out with its
    // additional goods and told in the log; the other lines show.
    void unreadableAmountIsLeftOut()
    {
        m_hugeLine = true;
        open(QStringLiteral("1001"), QStringLiteral("2026-12-12 12:00:00"), QStringLiteral("12:02:00"));
        QVERIFY(FRM_ALAM_ORDER && FRM_ALAM_ORDER->isVisible());
        GoodsTreeModel *g = FRM_ALAM_ORDER->CTL_GOODS->goodsModel();
        QCOMPARE(g->lineCount(), 2);
        QCOMPARE(g->text({0, -1}, GoodsTreeModel::GOODS_NO), QStringLiteral("G1"));
        QCOMPARE(g->number({0, -1}, GoodsTreeModel::AMOUNT), 36400);
        QCOMPARE(g->childCount(0) + g->childCount(1), 1);
        QVERIFY(channel_testing::dailyLog().contains(
            QStringLiteral("CS01_13_V01 ROW SKIPPED[amount out of range]:261212000001,G9,대형")));
    }

    // Path "1001": five minutes from the order time, a sound every ten
    // seconds left, then the refusal "9999".
    void countdownOfPath1001()
    {
        m_setup->server.setReply(kOrderStatusReq, done());
        open(QStringLiteral("1001"), QStringLiteral("2026-12-12 12:00:00"), QStringLiteral("12:02:00"));
        QVERIFY(FRM_ALAM_ORDER->TMR_AUTO_CANCEL->isActive());
        tick(QStringLiteral("12:02:01"));
        QCOMPARE(FRM_ALAM_ORDER->CTE_WAIT_TIME->text(), QStringLiteral("2분 59초"));
        QList<int> expected;
        for (int left = 170; left > 0; left -= 10)
            expected << left;
        QCOMPARE(soundsBetween(QStringLiteral("12:02:02"), QStringLiteral("12:04:59"), QStringLiteral("12:05:00")),
                 expected);
        QCOMPARE(FRM_ALAM_ORDER->CTE_WAIT_TIME->text(), QStringLiteral("1초"));
        QVERIFY(sent(kOrderStatusReq).isEmpty());
        tick(QStringLiteral("12:05:00"));
        QCOMPARE(sent(kOrderStatusReq), QStringList{"261212000001│sample│5│1001│4002│9999│││"});
        QCOMPARE(testing_support::messages().texts(), QStringList{"자동취소 되었습니다"});
        QVERIFY(!FRM_ALAM_ORDER->isVisible());
        QVERIFY(!FRM_ALAM_ORDER->TMR_AUTO_CANCEL->isActive());
    }

    // Path "1014": ten minutes, sounding only in the last five, every 30 seconds.
    void countdownOfPath1014()
    {
        m_setup->server.setReply(kOrderStatusReq, done());
        open(QStringLiteral("1014"), QStringLiteral("2026-12-12 12:00:00"), QStringLiteral("12:00:00"));
        QCOMPARE(soundsBetween(QStringLiteral("12:00:01"), QStringLiteral("12:09:59"), QStringLiteral("12:10:00")),
                 (QList<int>{270, 240, 210, 180, 150, 120, 90, 60, 30}));
        QVERIFY(sent(kOrderStatusReq).isEmpty());
        tick(QStringLiteral("12:10:00"));
        QCOMPARE(sent(kOrderStatusReq).size(), 1);
    }

    // Another path: no countdown, a sound every ten seconds shown, no refusal.
    void otherPathOnlySounds()
    {
        m_setup->server.setReply(kOrderStatusReq, done());
        open(QStringLiteral("1011"), QStringLiteral("2026-12-12 12:00:00"), QStringLiteral("12:20:00"));
        const QList<int> sounds =
            soundsBetween(QStringLiteral("12:20:01"), QStringLiteral("12:20:40"), QStringLiteral("12:20:00"));
        QCOMPARE(sounds, (QList<int>{-10, -20, -30, -40}));
        QVERIFY(FRM_ALAM_ORDER->CTE_WAIT_TIME->text().isEmpty());
        QVERIFY(sent(kOrderStatusReq).isEmpty());
        QVERIFY(FRM_ALAM_ORDER->isVisible());
    }

    // Loading another order while the popup shows counts that order down.
    void reloadWhileVisible()
    {
        m_setup->server.setReply(kOrderStatusReq, done());
        open(QStringLiteral("1011"), QStringLiteral("2026-12-12 12:00:00"), QStringLiteral("12:20:00"));
        m_setup->server.setReply(kDetailReq, detail(QStringLiteral("1001"), QStringLiteral("2026-12-12 12:19:00")));
        FRM_ALAM_ORDER->TMR_AUTO_CANCEL->stop();
        m_board->proc_Load_AlamOrder(kOrdNo);
        QVERIFY(FRM_ALAM_ORDER->isVisible());
        QVERIFY(FRM_ALAM_ORDER->TMR_AUTO_CANCEL->isActive());
        tick(QStringLiteral("12:20:30"));
        QCOMPARE(FRM_ALAM_ORDER->CTE_WAIT_TIME->text(), QStringLiteral("3분 30초"));
        tick(QStringLiteral("12:24:00"));
        QCOMPARE(sent(kOrderStatusReq).size(), 1);
    }

    void confirmation_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("val");
        QTest::newRow("60분") << "CBT_60" << "261212000001│sample│1001│2001│60│";
        QTest::newRow("주문확인 with the default time") << "cxButton1" << "261212000001│sample│1001│1001│30│";
        QTest::newRow("배달요청변경") << "CBT_CONFIRM" << "261212000001│sample│1001│2001│30│";
    }
    void confirmation()
    {
        QFETCH(QString, button);
        QFETCH(QString, val);
        m_setup->server.setReply(kConfirmReq, done());
        open(QStringLiteral("1001"), QStringLiteral("2026-12-12 12:00:00"), QStringLiteral("12:01:00"));
        m_board->gsl_New_Order << kOrdNo << QStringLiteral("OTHER");
        auto *b = FRM_ALAM_ORDER->findChild<QPushButton *>(button);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(sent(kConfirmReq), QStringList{val});
        QCOMPARE(m_setup->server.requestFields(kConfirmReq, QStringLiteral("CALLTYPE")), QStringList{"ADM1"});
        QCOMPARE(testing_support::messages().texts(), QStringList{"성공했습니다."});
        QVERIFY(!FRM_ALAM_ORDER->isVisible());
        QCOMPARE(m_board->gsl_New_Order, QStringList{"OTHER"});
        QVERIFY(FRM_ALAM_ORDER->CBT_30->isChecked());
    }

    void refusal_data()
    {
        QTest::addColumn<QString>("outMsg");
        QTest::addColumn<QString>("shown");
        QTest::newRow("by the user") << "" << "주문취소 되었습니다";
        QTest::newRow("the server says SYSTEM") << "SYSTEM" << "자동취소 되었습니다";
    }
    void refusal()
    {
        QFETCH(QString, outMsg);
        QFETCH(QString, shown);
        m_setup->server.setReply(kOrderStatusReq, done(outMsg));
        open(QStringLiteral("1001"), QStringLiteral("2026-12-12 12:00:00"), QStringLiteral("12:01:00"));
        QList<QAction *> reasons = FRM_ALAM_ORDER->PPM_CANCEL->actions();
        QCOMPARE(reasons.size(), 2);
        QCOMPARE(reasons.at(1)->text(), QStringLiteral("영업종료"));
        testing_support::messages().answers.enqueue(2);
        reasons.at(0)->trigger();
        QVERIFY(sent(kOrderStatusReq).isEmpty());
        reasons.at(1)->trigger();
        // "AB" is no number: the reason goes as 1001.
        QCOMPARE(sent(kOrderStatusReq), QStringList{"261212000001│sample│5│1001│4002│1001│││"});
        QCOMPARE(testing_support::messages().texts(),
                 (QStringList{"주문 취소 하시겠습니까?", "주문 취소 하시겠습니까?", shown}));
        QVERIFY(!FRM_ALAM_ORDER->isVisible());
    }

    // What the countdown's own refusal tells (done, refused, no reply) comes
    // in boxes raised by the program, which take no keys; the same refusal
    // by the user's menu tells it in his ordinary box.
    void countdownOutcomeBoxesTakeNoKeys_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("byCountdown");
        QTest::addColumn<QString>("shown");
        QTest::newRow("countdown, done") << done() << true << "자동취소 되었습니다";
        QTest::newRow("countdown, refused") << answer("-1", "출발한 주문입니다.") << true
                                            << "실패했습니다.\r\n출발한 주문입니다.";
        QTest::newRow("countdown, reply lost")
            << broken() << true << "주문취소 결과를 확인하지 못했습니다. 주문현황에서 주문 상태를 확인한 뒤 다시 시도하세요.";
        QTest::newRow("user's menu, done") << done() << false << "주문취소 되었습니다";
        QTest::newRow("user's menu, refused") << answer("-1", "출발한 주문입니다.") << false
                                              << "실패했습니다.\r\n출발한 주문입니다.";
    }
    void countdownOutcomeBoxesTakeNoKeys()
    {
        QFETCH(FakeReply, reply);
        QFETCH(bool, byCountdown);
        QFETCH(QString, shown);
        m_setup->server.setReply(kOrderStatusReq, reply);
        open(QStringLiteral("1001"), QStringLiteral("2026-12-12 12:00:00"), QStringLiteral("12:02:00"));
        if (byCountdown) {
            tick(QStringLiteral("12:05:00"));
        } else {
            FRM_ALAM_ORDER->PPM_CANCEL->actions().at(0)->trigger();
            // The question was the user's own: it stays an ordinary box.
            QCOMPARE(testing_support::messages().shown.takeFirst().raisedByProgram, false);
        }
        QCOMPARE(sent(kOrderStatusReq).size(), 1);
        QCOMPARE(testing_support::messages().texts(), QStringList{shown.isEmpty() ? gLanText[43] : shown});
        QCOMPARE(testing_support::messages().raisedByProgram(), QList<bool>{byCountdown});
    }

    void failuresKeepItOpen_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused") << answer("-1", "이미 처리된 주문") << "실패했습니다.\r\n이미 처리된 주문";
    }
    void failuresKeepItOpen()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QString, shown);
        m_setup->server.setReply(kConfirmReq, reply);
        open(QStringLiteral("1001"), QStringLiteral("2026-12-12 12:00:00"), QStringLiteral("12:01:00"));
        QTest::mouseClick(FRM_ALAM_ORDER->cxButton1, Qt::LeftButton);
        QCOMPARE(testing_support::messages().texts(), QStringList{shown.isEmpty() ? gLanText[43] : shown});
        QVERIFY(FRM_ALAM_ORDER->isVisible());
        QCOMPARE(FRM_ALAM_ORDER->CTE_ORD_NO->text(), kOrdNo);
        QTRY_VERIFY(FRM_ALAM_ORDER->cxButton1->isEnabled());
    }

    // A confirmation or a cancellation whose reply is lost may have been
    // made: told as unknown (in a box of the program's when the countdown
    // sent it), the countdown stops (it would cancel an order perhaps
    // confirmed), the popup closes and the board reads the orders again;
    // "접수확인" before a whole read opens nothing.
    void lostOutcomeIsToldUnknown_data() { channel_testing::addLostAfterSendRows({"주문확인", "주문취소", "자동취소"}); }
    void lostOutcomeIsToldUnknown()
    {
        QFETCH(QString, action);
        QFETCH(QString, fault);
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        const bool confirm = action == QStringLiteral("주문확인");
        const QString req = confirm ? kConfirmReq : kOrderStatusReq;
        m_setup->server.setReply(req, channel_testing::lostReply(fault));
        m_setup->server.setReply(order_testing::kReq, broken());
        open(QStringLiteral("1001"), QStringLiteral("2026-12-12 12:00:00"), QStringLiteral("12:02:00"));
        QVERIFY(FRM_ALAM_ORDER->TMR_AUTO_CANCEL->isActive());
        if (confirm)
            QTest::mouseClick(FRM_ALAM_ORDER->cxButton1, Qt::LeftButton);
        else if (action == QStringLiteral("주문취소"))
            FRM_ALAM_ORDER->PPM_CANCEL->actions().at(0)->trigger();
        else
            tick(QStringLiteral("12:05:00"));
        QCOMPARE(sent(req).size(), 1);
        const QString what = confirm ? QStringLiteral("접수확인") : QStringLiteral("주문취소");
        QCOMPARE(testing_support::messages().texts().constLast(),
                 what + QStringLiteral(" 결과를 확인하지 못했습니다. 주문현황에서 주문 상태를 확인한 뒤 다시 시도하세요."));
        QCOMPARE(testing_support::messages().shown.constLast().kind, QStringLiteral("E"));
        QCOMPARE(testing_support::messages().shown.constLast().raisedByProgram, action == QStringLiteral("자동취소"));
        QVERIFY(!FRM_ALAM_ORDER->isVisible());
        QVERIFY(!FRM_ALAM_ORDER->TMR_AUTO_CANCEL->isActive());
        QCOMPARE(order_testing::refreshVals(m_setup->server).size(), 1);
        // The board's "접수확인" again: the orders are read first, and unread, nothing opens.
        testing_support::messages().clear();
        QVERIFY(m_board->func_GetOrderPopupSet());
        m_board->NStatusOrderCheckClick();
        QCOMPARE(order_testing::refreshVals(m_setup->server).size(), 2);
        QCOMPARE(sent(kDetailReq).size(), 1);
        QVERIFY(!FRM_ALAM_ORDER->isVisible());
    }

    // A confirmation that never went out (no connection) says so and keeps the popup.
    void notSentKeepsItOpen()
    {
        m_setup->server.setReply(kConfirmReq, done());
        open(QStringLiteral("1001"), QStringLiteral("2026-12-12 12:00:00"), QStringLiteral("12:01:00"));
        m_setup->server.setRefuseConnections(true);
        gTcpClient->Disconnect();
        gbConnected = false;
        QTest::mouseClick(FRM_ALAM_ORDER->cxButton1, Qt::LeftButton);
        QVERIFY(sent(kConfirmReq).isEmpty());
        QCOMPARE(testing_support::messages().texts(), QStringList{gLanText[43]});
        QVERIFY(FRM_ALAM_ORDER->isVisible());
        QVERIFY(FRM_ALAM_ORDER->TMR_AUTO_CANCEL->isActive());
    }

    void withoutItsOrder_data()
    {
        QJsonObject goodsOnly = channel_testing::replyPage(QStringLiteral("1"), QString(), {},
                                                           fieldTextRows({{"", "G1", "후라이드", "1", "15000"}}));
        goodsOnly.remove(QStringLiteral("OUT_ROW1"));
        FakeReply noOrderRow;
        noOrderRow.frames =
            FakeServiceServer::pages({QString::fromUtf8(QJsonDocument(goodsOnly).toJson(QJsonDocument::Compact))});
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("anotherShows");
        QTest::newRow("no reply") << broken() << false;
        QTest::newRow("reply without OUT_ROW1") << noOrderRow << false;
        QTest::newRow("no reply while another order shows") << broken() << true;
    }
    // Without its order the popup neither shows nor counts down nor sends:
    // the failure is told and that is all.
    void withoutItsOrder()
    {
        QFETCH(FakeReply, reply);
        QFETCH(bool, anotherShows);
        m_setup->server.setReply(kConfirmReq, done());
        m_setup->server.setReply(kOrderStatusReq, done());
        if (anotherShows) {
            open(QStringLiteral("1011"), QStringLiteral("2026-12-12 12:00:00"), QStringLiteral("12:01:00"));
            QVERIFY(FRM_ALAM_ORDER->TMR_AUTO_CANCEL->isActive());
        }
        m_setup->server.setReply(kDetailReq, reply);
        m_board->proc_Load_AlamOrder(kOrdNo);
        QCOMPARE(sent(kDetailReq).size(), anotherShows ? 2 : 1);
        QCOMPARE(testing_support::messages().texts(), QStringList{gLanText[43]});
        QVERIFY(FRM_ALAM_ORDER);
        QVERIFY(!FRM_ALAM_ORDER->isVisible());
        QVERIFY(!FRM_ALAM_ORDER->TMR_AUTO_CANCEL->isActive());
        QVERIFY(FRM_ALAM_ORDER->CTE_ORD_NO->text().isEmpty());
        QCOMPARE(FRM_ALAM_ORDER->CTL_GOODS->goodsModel()->lineCount(), 0);
        QVERIFY(sent(kConfirmReq).isEmpty() && sent(kOrderStatusReq).isEmpty());
    }

    void openGuard_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("arrTime");
        QTest::newRow("arrival time set") << "1001" << "30";
        QTest::newRow("no longer new") << "2001" << "";
    }
    void openGuard()
    {
        QFETCH(QString, state);
        QFETCH(QString, arrTime);
        open(QStringLiteral("1001"), QStringLiteral("2026-12-12 12:00:00"), QStringLiteral("12:01:00"), arrTime, state);
        QCOMPARE(testing_support::messages().texts(), QStringList{"이미 주문을 확인하였거나 상태가 변경되었습니다."});
        QVERIFY(sent(kDetailReq).isEmpty());
        QVERIFY(!FRM_ALAM_ORDER || !FRM_ALAM_ORDER->isVisible());
    }

    // The client area is 441 x 382 once shown, and every control keeps its
    // room inside it: none is cut, squeezed below its least size or hidden by another.
    void fitsItsClientArea()
    {
        open(QStringLiteral("1001"), QStringLiteral("2026-12-12 12:00:00"), QStringLiteral("12:02:00"));
        TFRM_ALAM_ORDER *p = FRM_ALAM_ORDER;
        QVERIFY(QTest::qWaitForWindowExposed(p));
        QCOMPARE(p->size(), QSize(441, 382));
        QVERIFY2(p->layout()->minimumSize().height() <= 382, qPrintable(QString::number(p->layout()->minimumSize().height())));
        const auto placed = [p](QWidget *w) { return QRect(w->mapTo(p, QPoint(0, 0)), w->size()); };
        for (QWidget *w : p->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(p) || !(qobject_cast<QPushButton *>(w) || qobject_cast<QLineEdit *>(w)
                                         || qobject_cast<QLabel *>(w) || qobject_cast<QPlainTextEdit *>(w)))
                continue;
            QVERIFY2(p->rect().contains(placed(w)), qPrintable(w->objectName()));
            if (!qobject_cast<QPlainTextEdit *>(w))
                QVERIFY2(w->height() >= w->minimumSizeHint().height(), qPrintable(w->objectName()));
            if (auto *b = qobject_cast<QPushButton *>(w))
                QVERIFY2(b->width() > b->fontMetrics().horizontalAdvance(b->text()), qPrintable(b->text()));
        }
        QVERIFY(p->CTL_GOODS->height() >= 60);
        // Side by side or one above another, never on top of each other.
        const QList<QWidget *> controls{p->CTE_ORDER_NUM, p->CTE_ACP_TIME, p->CMM_ADDR, p->CTE_DIS, p->CTE_PAY_GUBUN,
                                        p->CTE_AMT, p->CTE_WAIT_TIME, p->CTL_GOODS, p->CBT_30, p->CBT_120,
                                        p->CBT_CONFIRM, p->cxButton1, p->CBT_CANCEL, p->btnClose, p->cxLabel6};
        for (QWidget *a : controls)
            for (QWidget *b : controls)
                if (a != b)
                    QVERIFY2(!placed(a).intersects(placed(b)), qPrintable(a->objectName() + QLatin1Char('/') + b->objectName()));
    }

    void closeSendsNothing()
    {
        open(QStringLiteral("1001"), QStringLiteral("2026-12-12 12:00:00"), QStringLiteral("12:01:00"));
        FRM_ALAM_ORDER->CBT_60->setChecked(true);
        QTest::mouseClick(FRM_ALAM_ORDER->btnClose, Qt::LeftButton);
        QVERIFY(!FRM_ALAM_ORDER->isVisible());
        QVERIFY(!FRM_ALAM_ORDER->TMR_AUTO_CANCEL->isActive());
        QVERIFY(FRM_ALAM_ORDER->CBT_30->isChecked());
        QVERIFY(FRM_ALAM_ORDER->CTE_ORD_NO->text().isEmpty());
        QVERIFY(sent(kConfirmReq).isEmpty() && sent(kOrderStatusReq).isEmpty());
    }
};

// Real presses on a real display while the server holds the assignment.
class TestRiderPickerRealInput : public RiderPickerTest
{
    Q_OBJECT

private slots:
    void init() { QORVORT_SKIP_WITHOUT_REAL_INPUT(); start(); }
    void cleanup() { stop(); }

    void twoPressesAssignOnce_data()
    {
        QTest::addColumn<QByteArray>("column");
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("busyWindowManager");
        const QByteArray name(TFRM_ORD_WORK::CTV_DVRY_VIEWColumn1);
        const QByteArray button(TFRM_ORD_WORK::CTV_DVRY_VIEWColumn5);
        // Refused, the picker stays open under the pointer.
        QTest::newRow("name, refused") << name << answer("-2", "한도") << false;
        QTest::newRow("button, refused") << button << answer("-2", "한도") << false;
        QTest::newRow("button, done") << button << done() << false;
        // The second press handed on by the window manager after the assignment.
        QTest::newRow("button, refused, a busy window manager") << button << answer("-2", "한도") << true;
        QTest::newRow("button, done, a busy window manager") << button << done() << true;
    }
    // Two presses on a rider: one assignment. The presses lie further apart
    // than a double click, which the picker takes as one gesture anyway.
    void twoPressesAssignOnce()
    {
        QFETCH(QByteArray, column);
        QFETCH(FakeReply, reply);
        QFETCH(bool, busyWindowManager);
        reply.fault = FakeReply::Fault::Stall;
        reply.stallMs = kRealInputRequestMs;
        m_setup->server.setReply(kWorkAbleReq, riders(QString(), kRiders));
        m_setup->server.setReply(kOrderAssignReq, reply);
        openFromBoard(QStringLiteral("2001"));
        QVERIFY(FRM_ORD_WORK && FRM_ORD_WORK->isVisible());
        testing_support::showOnDisplay(FRM_ORD_WORK);
        testing_support::BusyWindowManager windowManager(FRM_ORD_WORK->CTV_DVRY_VIEW->viewport(), busyWindowManager);
        testing_support::pressTwiceDuringRequest(FRM_ORD_WORK->CTV_DVRY_VIEW->viewport(),
                                                 cellCentre(0, column.constData()), kRealInputRequestMs,
                                                 [this] { m_setup->server.releaseHeldReplies(); },
                                                 QGuiApplication::styleHints()->mouseDoubleClickInterval() + 200);
        windowManager.resume();
        QCOMPARE(sent(kOrderAssignReq), QStringList{"261212000001│sample│5│W1││"});
    }
};

// Real typing on a real display while the popup refuses its order by itself.
class TestConfirmPopupRealInput : public ConfirmPopupTest
{
    Q_OBJECT

    // Calls a function on the first event of a kind that reaches a widget.
    class OnFirst : public QObject
    {
    public:
        OnFirst(QWidget *widget, QEvent::Type type, std::function<void()> then) : m_type(type), m_then(std::move(then))
        {
            widget->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == m_type && m_then) {
                watched->removeEventFilter(this);
                std::exchange(m_then, {})();
            }
            return false;
        }

    private:
        QEvent::Type m_type;
        std::function<void()> m_then;
    };

    // An intake tab in a window of its own, shown beside the popup (which
    // stays on top and so covers nothing of it), the keyboard in the
    // customer's telephone; that edit, or null.
    QLineEdit *typingInIntake(QWidget &window)
    {
        QLineEdit *tel = testing_support::typingInIntake(window);
        FRM_ALAM_ORDER->move(window.frameGeometry().right() + 20, 0);
        return tel;
    }

private slots:
    void init() { QORVORT_SKIP_WITHOUT_REAL_INPUT(); start(); }
    void cleanup() { stop(); }

    // The countdown runs out while a phone number is being typed into an
    // intake tab, and the refusal's request holds the window's thread for a
    // while: every digit typed meanwhile arrives, in order.
    void typingGoesOnWhileTheCountdownRefuses()
    {
        FakeReply held = done();
        held.fault = FakeReply::Fault::Stall;
        held.stallMs = kRealInputRequestMs;
        m_setup->server.setReply(kOrderStatusReq, held);
        open(QStringLiteral("1001"), QStringLiteral("2026-12-12 12:00:00"), QStringLiteral("12:02:00"));
        QVERIFY(FRM_ALAM_ORDER && FRM_ALAM_ORDER->isVisible());
        QWidget window;
        QLineEdit *tel = typingInIntake(window);
        QVERIFY(tel);

        // The time runs out with the first digit typed: the popup's next tick
        // (within a second) sends the refusal.
        const OnFirst runOut(tel, QEvent::KeyPress, [this] { at(QStringLiteral("12:05:00")); });
        // The popup's buttons go off as the refusal is sent, and the user
        // types on: the rest of the number goes in while the request holds
        // this thread, and the request is let go once it is all typed.
        qsizetype typedBeforeRefusal = -1;
        const QString number = QStringLiteral("01098765432");
        std::unique_ptr<testing_support::TypingMeanwhile> rest;
        QWidget *buttons = FRM_ALAM_ORDER->CBT_CONFIRM->parentWidget();
        const OnFirst sending(buttons, QEvent::EnabledChange, [&] {
            typedBeforeRefusal = tel->text().size();
            rest = std::make_unique<testing_support::TypingMeanwhile>(
                number.mid(typedBeforeRefusal), 200, [this] { m_setup->server.releaseHeldReplies(); });
        });
        testing_support::typeKeys(number.left(1), 200);
        QTRY_VERIFY2_WITH_TIMEOUT(rest && rest->done(), "no refusal was sent after the first digit", 90000);
        QVERIFY2(rest->ok(), "xdotool failed");
        // Whatever the window system still had is read.
        QTest::qWait(300);
        QGuiApplication::sync();
        QCoreApplication::processEvents();

        QCOMPARE(sent(kOrderStatusReq), QStringList{"261212000001│sample│5│1001│4002│9999│││"});
        QVERIFY2(typedBeforeRefusal > 0 && typedBeforeRefusal < number.size(),
                 qPrintable(QStringLiteral("the refusal was sent with %1 digits typed").arg(typedBeforeRefusal)));
        QCOMPARE(tel->text(), number);
        QVERIFY(tel->hasFocus());
        QVERIFY(!FRM_ALAM_ORDER->isVisible());
        QCOMPARE(testing_support::messages().texts(), QStringList{"자동취소 되었습니다"});
        QTRY_VERIFY(buttons->isEnabled());
    }

    // The countdown refuses the order while a phone number is typed into an
    // intake tab, and the program's own message box tells it: every digit
    // and the Enter that follow stay with the intake, and the box stands
    // above it for the user to read, without the keyboard.
    void theRealBoxTakesNoKeysFromTheIntake()
    {
        proc_InstallMessageDialog();
        const auto restore = qScopeGuard([] {
            delete gMsgForm.data();
            setMsgPresenter(&testing_support::messages());
        });
        m_setup->server.setReply(kOrderStatusReq, done());
        open(QStringLiteral("1001"), QStringLiteral("2026-12-12 12:00:00"), QStringLiteral("12:02:00"));
        QVERIFY(FRM_ALAM_ORDER && FRM_ALAM_ORDER->isVisible());
        QWidget window;
        QLineEdit *tel = typingInIntake(window);
        QVERIFY(tel);
        int enters = 0;
        connect(tel, &QLineEdit::returnPressed, this, [&enters] { ++enters; });

        // The time runs out with the first digit; the box comes while the
        // number is being typed, and the rest of it and Enter follow.
        const OnFirst runOut(tel, QEvent::KeyPress, [this] { at(QStringLiteral("12:05:00")); });
        qsizetype typedBeforeBox = -1;
        const testing_support::MessageBoxWatch boxShown([&] { typedBeforeBox = tel->text().size(); });
        const QString number = QStringLiteral("01098765432");
        testing_support::typeKeys(number.left(4), 150);
        QTRY_VERIFY_WITH_TIMEOUT(gMsgForm && gMsgForm->isVisible(), 10000);
        testing_support::typeKeys(number.mid(4), 150);
        testing_support::pressKeys(QStringLiteral("Return"));
        QTest::qWait(300);
        QGuiApplication::sync();
        QCoreApplication::processEvents();

        QCOMPARE(sent(kOrderStatusReq), QStringList{"261212000001│sample│5│1001│4002│9999│││"});
        QVERIFY2(typedBeforeBox > 0 && typedBeforeBox <= 4,
                 qPrintable(QStringLiteral("the box came with %1 digits typed").arg(typedBeforeBox)));
        // Enter in the telephone writes the number with its dashes.
        QCOMPARE(tel->text(), QStringLiteral("010-9876-5432"));
        QCOMPARE(enters, 1);
        // The keyboard is still in the intake (its Enter may move it on there).
        QVERIFY(window.isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(QApplication::activeWindow(), &window);
        QCOMPARE(testing_support::activeWindowId(), quint32(window.winId()));
        // The box is still there for the user, above the window he types in.
        QDialog *box = gMsgForm;
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->findChild<QLabel *>(QStringLiteral("Message"))->text(), QStringLiteral("자동취소 되었습니다"));
        const QString above = testing_support::waitInFront(box, {&window}, false);
        QVERIFY2(above.isEmpty(), qPrintable(QStringLiteral("the box is not above the intake: ") + above));
        QVERIFY(!FRM_ALAM_ORDER->isVisible());
    }

    // A press on "배달요청변경" made while the popup's own refusal is being
    // sent went to a button that was off: the refusal fails, the popup stays
    // with its buttons on again, and the press made before sends nothing. The
    // next press confirms.
    void pressOnItsButtonDuringTheRefusalSendsNothing()
    {
        FakeReply held = answer(QStringLiteral("-5"), QStringLiteral("출발한 주문입니다."));
        held.fault = FakeReply::Fault::Stall;
        held.stallMs = kRealInputRequestMs;
        m_setup->server.setReply(kOrderStatusReq, held);
        m_setup->server.setReply(kConfirmReq, done());
        open(QStringLiteral("1001"), QStringLiteral("2026-12-12 12:00:00"), QStringLiteral("12:02:00"));
        QVERIFY(FRM_ALAM_ORDER && QTest::qWaitForWindowExposed(FRM_ALAM_ORDER));
        // The countdown's tick comes once the pointer is on the button; the press follows during the request.
        FRM_ALAM_ORDER->TMR_AUTO_CANCEL->stop();
        at(QStringLiteral("12:05:00"));
        QTimer::singleShot(100, FRM_ALAM_ORDER, [] { FRM_ALAM_ORDER->TMR_AUTO_CANCELTimer(); });
        QPushButton *confirm = FRM_ALAM_ORDER->CBT_CONFIRM;
        testing_support::pressOnceLater(confirm, confirm->rect().center(), 1500,
                                        [this] { m_setup->server.releaseHeldReplies(); });
        QTest::qWait(300);
        QGuiApplication::sync();
        QCoreApplication::processEvents();
        QCOMPARE(sent(kOrderStatusReq), QStringList{"261212000001│sample│5│1001│4002│9999│││"});
        QVERIFY(sent(kConfirmReq).isEmpty());
        QVERIFY(FRM_ALAM_ORDER->isVisible());
        QTRY_VERIFY(confirm->isEnabled());
        testing_support::pressOnce(confirm, confirm->rect().center());
        QCOMPARE(sent(kConfirmReq).size(), 1);
    }
};

QORVORT_TEST(TestRiderPicker)
QORVORT_TEST(TestConfirmPopup)
QORVORT_DISPLAY_TEST(TestRiderPickerRealInput)
QORVORT_DISPLAY_TEST(TestConfirmPopupRealInput)
#include "tst_orderpopups.moc"
