// The past board closed while a search's rows are being written on the row
// writers' pool, round after round: each close waits for the blocks being
// written and returns within a limit of the window thread's own time.
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "OrderFixture.h"
#include "orders/ORD_OLDU.h"
#include "support/ChannelTestKit.h"
#include "support/RecordingPresenter.h"
#include "widgets/DateEdit.h"
#include "support/TestMain.h"

using namespace order_testing;

namespace {

// Ends the test program when a step has held the thread that made this
// for more than Ms of its own time (its work and its own waits): a close that
// waits for ever would otherwise hold the test until ctest ends it. A loaded
// machine that leaves the thread waiting for a processor does not count.
class StepTimeLimit
{
public:
    StepTimeLimit(int ms, int round)
        : m_thread([this, ms, round] {
              std::unique_lock<std::mutex> lock(m_mutex);
              while (!m_ended.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_done; })) {
                  if (m_own.ownMs() > ms)
                      qFatal("the close of round %d held its thread for more than %d ms", round, ms);
              }
          })
    {
    }
    ~StepTimeLimit()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_all();
        m_thread.join();
    }
    qint64 ownMs() const { return m_own.ownMs(); }

private:
    channel_testing::OwnTime m_own;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_thread;
};

} // namespace

class TestPastBoardClose : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

private slots:
    void init()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        useBoardUser();
    }
    void cleanup()
    {
        delete m_setup;
        m_setup = nullptr;
        forgetBoardUser();
    }

    // 50 rounds, blocks of 1 to 8 rows, the board closed as soon as the
    // search's click returns, while the writers are busy.
    void closeInTheMiddle()
    {
        const auto restore = qScopeGuard([from = TFRM_ORD_OLD::AsideFromRows, block = TFRM_ORD_OLD::AsideBlockRows,
                                          slice = TFRM_ORD_OLD::FillSliceMs] {
            TFRM_ORD_OLD::AsideFromRows = from;
            TFRM_ORD_OLD::AsideBlockRows = block;
            TFRM_ORD_OLD::FillSliceMs = slice;
        });
        TFRM_ORD_OLD::AsideFromRows = 1;
        // A block at a time into the grid: the click returns with blocks left.
        TFRM_ORD_OLD::FillSliceMs = 0;
        QList<QStringList> rows;
        for (int n = 0; n < 2000; ++n)
            rows << orderFields(QStringLiteral("C%1").arg(n, 6, 10, QLatin1Char('0')), QStringLiteral("4001"));
        constexpr int kLimitMs = 10000;
        int midway = 0; // rounds closed with blocks still being written or taken
        for (int round = 0; round < 50; ++round) {
            TFRM_ORD_OLD::AsideBlockRows = 1 + round % 8;
            reply(m_setup->server, {page(rows, QString())});
            auto board = std::make_unique<TFRM_ORD_OLD>();
            board->resize(1400, 700);
            board->show();
            board->proc_init();
            board->Tag = 1;
            board->CDE_FROM->setDate(QDate(2026, 11, 11));
            board->CDE_TO->setDate(QDate(2026, 12, 11));
            board->CBT_SEARCH->click();
            midway += board->isSearching() ? 1 : 0;
            qint64 heldMs = 0;
            {
                const StepTimeLimit limit(kLimitMs, round);
                board.reset();
                heldMs = limit.ownMs();
            }
            QVERIFY2(heldMs < kLimitMs, qPrintable(QString::number(heldMs)));
        }
        qInfo("%d of 50 rounds closed while the rows came in", midway);
        QVERIFY2(midway >= 25, qPrintable(QString::number(midway)));
    }
};

QORVORT_TEST(TestPastBoardClose)
#include "tst_pastboardclose.moc"
