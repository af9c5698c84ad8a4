// What the input guard keeps between actions, on a real display: a control
// the program changes under the user's pointer again and again (a board that
// nobody touches, refreshed all day) leaves it one span at most and, once no
// press made before the change can still come, nothing at all, its filter
// gone; a press made before the change and delivered after it is still dropped.
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "support/RealInput.h"
#include "support/TestMain.h"
#include "widgets/ButtonBusy.h"
#include "widgets/InputHoldState.h"

class TestInputHoldRealInput : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    QPushButton *m_button = nullptr;

private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        m_window = std::make_unique<QWidget>();
        m_window->resize(300, 200);
        m_button = new QPushButton(QStringLiteral("저장"), m_window.get());
        m_button->setGeometry(50, 50, 200, 60);
        testing_support::showOnDisplay(m_window.get());
        // What an earlier action left to drop has gone once input came after it.
        testing_support::pressOnce(m_window.get(), QPoint(10, 10));
        QTRY_VERIFY_WITH_TIMEOUT(!input_hold_state::filtering(), 10000);
    }
    void cleanup() { m_window.reset(); }

    // The changes of an untouched board's refreshes, the event loop going
    // round between them as it does.
    void changesWithNoInputLeaveNothingBehind()
    {
        for (int i = 0; i < 300; ++i) {
            dropEarlierPresses(m_button);
            QVERIFY2(input_hold_state::spansKept() <= 1, qPrintable(QString::number(input_hold_state::spansKept())));
            QTest::qWait(2);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!input_hold_state::filtering(), 5000);
        QCOMPARE(input_hold_state::spansKept(), 0);
    }

    // A press made before the change, still in the window system's queue
    // when it comes, acts on nothing; one made after the change acts.
    void pressMadeBeforeTheChangeIsDropped()
    {
        QSignalSpy clicked(m_button, &QPushButton::clicked);
        const QPoint global = testing_support::pressablePointOf(m_button, m_button->rect().center());
        QVERIFY(!QTest::currentTestFailed());
        // This thread reads nothing meanwhile: the press waits in the queue.
        QVERIFY2(testing_support::clickFromHere(global), "xdotool failed");
        testing_support::waitForXServer();
        for (int i = 0; i < 3; ++i)
            dropEarlierPresses(m_button);
        QTest::qWait(500);
        QCOMPARE(clicked.count(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!input_hold_state::filtering(), 5000);
        testing_support::pressOnce(m_button, m_button->rect().center());
        QTRY_COMPARE(clicked.count(), 1);
    }
};

QORVORT_DISPLAY_TEST(TestInputHoldRealInput)
#include "tst_inputhold.moc"
