// The order board's one-second tick and its refresh of the day's orders.
#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QLabel>
#include <QSet>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <exception>
#include <stdexcept>

#include "foundation/Clock.h"
#include "foundation/OrderCodes.h"
#include "foundation/SetAsideInput.h"
#include "foundation/uOrderTime.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "main/MainU.h"
#include "orders/BoardFeeds.h"
#include "orders/ORDU.h"
#include "orders/OrderReactions.h"
#include "orders/OrderRow.h"
#include "widgets/GridView.h"

std::function<void()> gBoardDvryInfoLoad = [] {
    if (FRM_MAIN)
        FRM_MAIN->proc_Dvry_info();
};
std::function<void()> gBoardMessageCheck = [] {
    if (FRM_MAIN)
        FRM_MAIN->proc_CHECK_Message();
};
std::function<void(const TOrderRow &row, const QString &dest)> gBoardWkControlOrderO = [](const TOrderRow &row,
                                                                                           const QString &dest) {
    TFRM_ORD::proc_Set_WkControlOrder_O(row.at(OrderField::OrderNo).trimmed(), row.at(OrderField::State),
                                        row.at(OrderField::RiderCode), row.at(OrderField::PayKind),
                                        row.at(OrderField::GoodsAmount), dest, row.at(OrderField::RequestedAt),
                                        row.text);
};

void proc_BoardPendingMessages()
{
    try {
        set_aside_input::processEvents();
    } catch (const std::exception &) {
        // A handler's failure is its own; the board's work goes on.
    }
}

namespace {

const QString kReqOrders = QStringLiteral("CS01_01_V05");

QString clockText(const char *format)
{
    return Clock::now().toString(QString::fromLatin1(format));
}

} // namespace

// ---- counters -------------------------------------------------------------------------------

void TFRM_ORD::proc_GetStatusCallSum(int iStatus, bool bTrueIncFalseDec)
{
    const int d = bTrueIncFalseDec ? 1 : -1;
    FI_CALL_SUM[0] += d;
    FI_CALL_SUM[func_GetStatusTypeIndex(iStatus)] += d;
}

void TFRM_ORD::proc_GetStCallIndex(int iStIdx, int iStatus, bool bTrueIncFalseDec)
{
    if (iStIdx < 0 || iStIdx >= gStList.size())
        return;
    const int d = bTrueIncFalseDec ? 1 : -1;
    TST_LIST &st = gStList[iStIdx];
    using namespace OrderStateNumber;
    switch (iStatus) {
    case Accepted: st.IST1 += d; break;
    case Requested:
    case RequestedCounted: st.IST2 += d; break;
    case Assigned: st.IST3 += d; break;
    case PickedUp: st.IST4 += d; break;
    case Completed: st.IST5 += d; break;
    default: break;
    }
}

void TFRM_ORD::countState(int state, int storeIndex, bool increase)
{
    proc_GetStatusCallSum(state, increase);
    proc_GetStCallIndex(storeIndex, state, increase);
}

// ---- the tick -------------------------------------------------------------------------------

void TFRM_ORD::TMR_SEARCHTimer()
{
    if (!gbBaseDataReady)
        return;
    proc_WriteLog(QStringLiteral("In TMR_SEARCH"));
    TMR_SEARCH->stop();
    // A refresh run from inside the tick leaves the timer to the tick's end.
    m_inTick = true;
    const auto tickEnds = qScopeGuard([this] { m_inTick = false; });
    ++TMR_SEARCH_Tag;
    const QDateTime start = Clock::now();
    QString trail = QStringLiteral("Step1 : ") + clockText("hh:mm:ss.zzz");
    const auto step = [&trail](const char *name) {
        trail += QLatin1String(name) + clockText("hh:mm:ss.zzz");
    };

    if (gbConnected) {
        // What the tick asks is the program's own: a server that does not
        // answer holds the window a few seconds, never the read timeout.
        const OwnRequests own;
        for (int &wait : m_loadWaits)
            if (wait > 0)
                --wait;
        // A reply of ours still owed: nothing more is asked until it comes.
        const bool owed = waitingOwedReply();
        // Another part's reply owed holds this one back; its own owed reply
        // is its own failure, counted as such.
        const auto heldByAnother = [&](OwnLoad Load) {
            return owed && !(m_owedPart == Load && gTcpClient && gTcpClient->OwedReqNum() == m_owedReq);
        };
        if (heldByAnother(OwnLoad::Orders))
            noteOrdersHeld();
        bool tickFailed = false;
        if (!owed && TMR_SEARCH_Tag >= 3) {
            TMR_SEARCH_Tag = 0;
            proc_WriteLog(QStringLiteral("3 Second Start"));
            step(",Step2 : ");
            // A load without reply ends the round: the server gets one
            // failing request (and one reconnect) a round, not one a load.
            m_inRefreshRound = true;
            m_roundFailed = false;
            m_roundOrders = 0;
            const auto roundEnds = qScopeGuard([this] { m_inRefreshRound = false; });
            const bool ridersDue = ownLoadDue(OwnLoad::Riders);
            if (!FB_WK_CONTROL_RESET) {
                if (ridersDue)
                    proc_Dvry_List();
                step(",Step3 : ");
                if (!m_roundFailed)
                    proc_Load_WorkControl();
                step(",Step4 : ");
            }
            proc_BoardPendingMessages();
            if (!FB_WK_CONTROL_RESET_O && !m_roundFailed && ridersDue) {
                proc_Dvry_List_O();
                step(",Step6 : ");
            }
            proc_BoardPendingMessages();
            if (!FCB_SELECT_MNGBR && !m_roundFailed) {
                proc_Load_Order();
                step(",Step7 : ");
            }
            proc_BoardPendingMessages();
            if (!m_roundFailed) {
                proc_Load_Cash();
                step(",Step8 : ");
            }
            m_inRefreshRound = false;
            tickFailed = m_roundFailed;
            if (m_roundFailed && m_roundOrders == 0 && !FCB_SELECT_MNGBR)
                noteOrdersHeld();
            if (m_roundOrders == 2)
                noteRefreshRound(true);
            else if (m_roundOrders == 1)
                noteRefreshRound(false);
            else if (m_roundFailed)
                TMR_SEARCH_Tag = 2; // a rider list failed first: one failure asks again on the next tick
        } else if (!owed) {
            probeStep();
        }
        const bool dvryInfoDue = ++giDvryInfoCnt >= giDvryInfoGap && ownLoadDue(OwnLoad::DvryInfo);
        if (dvryInfoDue && heldByAnother(OwnLoad::DvryInfo))
            noteHeld(OwnLoad::DvryInfo);
        if (dvryInfoDue && !owed && !tickFailed) {
            try {
                proc_BoardPendingMessages();
                if (gBoardDvryInfoLoad)
                    gBoardDvryInfoLoad();
                step(",Step9 : ");
                proc_BoardPendingMessages();
                proc_Dvry_Display();
                step(",Step10 : ");
                giDvryInfoCnt = 0;
                tickFailed = failedInRow(OwnLoad::DvryInfo) > 0;
                if (!tickFailed)
                    noLongerHeld(OwnLoad::DvryInfo);
            } catch (const std::exception &e) {
                // The counter stays: the next tick tries again.
                proc_WriteLog(QStringLiteral("TMR_SEARCHTimer FRM_MAIN.proc_Dvry_info Err:") +
                              QString::fromUtf8(e.what()));
            }
        }
        // The keep-alive waits for the owed reply too.
        if (FRM_MAIN && !owed)
            FRM_MAIN->proc_BoardConnectionStep();
        const bool messagesDue = ++giMsgCheckCnt >= giMsgCheckGap && ownLoadDue(OwnLoad::Messages);
        if (messagesDue && heldByAnother(OwnLoad::Messages))
            noteHeld(OwnLoad::Messages);
        if (messagesDue && !owed && !tickFailed) {
            try {
                proc_BoardPendingMessages();
                step(",Step12 : ");
                if (gBoardMessageCheck)
                    gBoardMessageCheck();
                step(",Step13 : ");
                giMsgCheckCnt = 0;
                if (failedInRow(OwnLoad::Messages) == 0)
                    noLongerHeld(OwnLoad::Messages);
            } catch (const std::exception &e) {
                proc_WriteLog(QStringLiteral("TMR_SEARCHTimer FRM_MAIN.proc_CHECK_Message Err:") +
                              QString::fromUtf8(e.what()));
            }
        }
        WriteTimeGapOver(trail, 1, start, Clock::now());
        if (FRM_MAIN)
            ++FRM_MAIN->NoticeTickCount;
    } else {
        // The loads start three ticks after the connection is back.
        TMR_SEARCH_Tag = 0;
        if (FRM_MAIN)
            FRM_MAIN->proc_BoardConnectionStep();
    }

    // The notice strip: each line stays six ticks, hidden in its first and fourth.
    if (!bArticle && !CLB_DVRY_INFO->isHidden()) {
        const int p = ++dxWheelPicker1Tag % 6;
        if (p == 0)
            dxWheelPicker1Tag = 0;
        dxWheelPicker1->setVisible(p != 0 && p != 3);
        if (!dxWheelPicker1Lines.isEmpty() && dxWheelPicker1Tag == 0) {
            proc_ShowTickerLine((dxWheelPicker1Index + 1) % int(dxWheelPicker1Lines.size()));
        }
    }
    if (!m_closing)
        TMR_SEARCH->start();
}

void TFRM_ORD::TMR_PASS_TIMETimer()
{
    TMR_PASS_TIME->stop();
    repaintTurnedRows();
    if (++TMR_PASS_TIME_Tag > 9) {
        TMR_PASS_TIME_Tag = 0;
        try {
            GridModel *m = CTV_MAIN->gridModel();
            const QDateTime now = Clock::now();
            // By the recount's own rules: a row the refresh leaves alone
            // shows what a recount would give it now.
            const QString cookView = gUserSet.COOK_VIEW_TYPE.str();
            m->beginUpdate();
            for (int r = 0; r < m->recordCount(); ++r)
                proc_WriteOrderTimes(*m, r, now, cookView);
            m->endUpdate();
        } catch (const std::exception &e) {
            proc_WriteLog(QStringLiteral("TMR_PASS_TIMETimer ") + QString::fromUtf8(e.what()));
        }
    }
    if (!m_closing)
        TMR_PASS_TIME->start();
}

// ---- the refresh ----------------------------------------------------------------------------

bool TFRM_ORD::proc_Load_Order()
{
    // Handlers that run while the refresh processes events may ask for one
    // more: it runs once this one is done, never inside it.
    if (m_refreshing) {
        m_refreshAgain = true;
        return false;
    }
    m_refreshing = true;
    const RowsInSight seen = rowsInSight();
    bool whole = false;
    do {
        m_refreshAgain = false;
        whole = runRefresh();
        // The rows read whole hold every change the server made: the
        // states of orders whose change got no reply are known again.
        if (whole)
            m_changeUnknown.clear();
    } while (m_refreshAgain && !m_closing);
    m_refreshing = false;
    // A close that came while the rows were walked left the lists to us.
    if (m_closing) {
        releaseLists();
        return false;
    }
    takeFocusOnArrival();
    dropPressesOnMovedRows(seen);
    return whole;
}

void TFRM_ORD::proc_NoReply()
{
    cxGroupBox2->setEnabled(true);
    // One failure asks again on the next tick rather than three ticks on
    // (the request layer has reconnected for the failed request); failures
    // in a row wait longer each time, and show.
    if (m_inRefreshRound) {
        m_roundFailed = true;
        m_roundOrders = 2;
    } else {
        noteRefreshRound(true);
    }
    // A live connection marked down here would keep the tick on its offline
    // side, where nothing is asked of the server: no refresh would go out
    // until the server dropped the idle connection.
    if (!func_SyncConnected()) {
        if (FRM_MAIN && FRM_MAIN->TmrSocketConnRetry)
            FRM_MAIN->TmrSocketConnRetry->start();
    }
}

void TFRM_ORD::noteRefreshRound(bool failed)
{
    noteOwnLoad(OwnLoad::Orders, !failed);
    if (!failed)
        return;
    // The next tick after one failure; then 2, 4, 8 ... ticks up to the longest
    // wait: a server that fails every refresh is not asked twice a second.
    TMR_SEARCH_Tag = 3 - func_FailedLoadWaitTicks(failedInRow(OwnLoad::Orders));
}

// The waits come from the request layer's one rule for the program's own loads.
static_assert(TFRM_ORD::kFailedRefreshMaxWait == kOwnLoadMaxWaitTicks);

namespace {

// Each part of the program's own loads: the request that tells its state
// in the daily log, the word for it there, and its name on the sign.
struct OwnLoadPart
{
    const char *reqNum;
    const char *logWord;
    const char *shown;
};
const OwnLoadPart kOwnLoadPartTable[TFRM_ORD::kOwnLoadParts] = {
    {"CS01_01_V05", "BOARD", "주문현황"},
    {"CSDVRY", "RIDERS", "관제 기사 목록"},
    {"MG00_01_V01", "MESSAGES", "메세지함"},
    {"CS00_00_V01", "DELIVERY INFO", "배송 현황"},
    {"999", "KEEP-ALIVE", "서버 연결"},
};

} // namespace

void TFRM_ORD::noteOwnLoad(OwnLoad Load, bool Answered)
{
    const std::size_t i = std::size_t(Load);
    const OwnLoadPart &part = kOwnLoadPartTable[i];
    const QString logHead = QLatin1String(part.reqNum) + QLatin1Char(' ') + QLatin1String(part.logWord);
    const bool wasStale = partStale(i);
    if (Answered) {
        m_failedLoads[i] = 0;
        m_loadWaits[i] = 0;
        m_heldTicks[i] = 0;
        if (wasStale)
            proc_WriteLog(logHead + QStringLiteral(" LIVE AGAIN"));
        // Any answer tells the connection answers: the keep-alive, asked only
        // after a minute without one, would clear its part late.
        bool connectionBack = false;
        if (Load != OwnLoad::KeepAlive) {
            int &keepAlive = m_failedLoads[std::size_t(OwnLoad::KeepAlive)];
            connectionBack = keepAlive >= kStaleAfterFailedRefreshes;
            keepAlive = 0;
        }
        if ((wasStale || connectionBack) && FRM_MAIN)
            FRM_MAIN->proc_ShowServerState();
        return;
    }
    if (m_inRefreshRound)
        m_roundFailed = true;
    // A request that got no reply at all leaves it owed: its long silence
    // counts once more (waitingOwedReply).
    if (gTcpClient && gTcpClient->OwesReply() && gTcpClient->OwedReqNum() != m_owedReq) {
        m_owedReq = gTcpClient->OwedReqNum();
        m_owedPart = Load;
        m_owedCountedAgain = false;
    }
    const int n = ++m_failedLoads[i];
    // The orders wait by the tick's count (noteRefreshRound); the others by their own.
    if (Load != OwnLoad::Orders)
        m_loadWaits[i] = func_FailedLoadWaitTicks(n);
    if (!wasStale && partStale(i)) {
        proc_WriteLog(logHead + QStringLiteral(" NOT LIVE: %1 in a row without reply").arg(n));
        if (FRM_MAIN)
            FRM_MAIN->proc_ShowServerState();
    }
}

bool TFRM_ORD::partStale(std::size_t Part) const
{
    return m_failedLoads[Part] >= kStaleAfterFailedRefreshes || m_heldTicks[Part] >= kStaleAfterHeldTicks;
}

void TFRM_ORD::noteHeld(OwnLoad Load)
{
    const std::size_t i = std::size_t(Load);
    const bool wasStale = partStale(i);
    ++m_heldTicks[i];
    if (wasStale || !partStale(i))
        return;
    const OwnLoadPart &part = kOwnLoadPartTable[i];
    proc_WriteLog(QLatin1String(part.reqNum) + QLatin1Char(' ') + QLatin1String(part.logWord)
                  + QStringLiteral(" NOT LIVE: held back %1 ticks by another load").arg(m_heldTicks[i]));
    if (FRM_MAIN)
        FRM_MAIN->proc_ShowServerState();
}

void TFRM_ORD::noLongerHeld(OwnLoad Load)
{
    const std::size_t i = std::size_t(Load);
    const bool wasStale = partStale(i);
    m_heldTicks[i] = 0;
    if (!wasStale || partStale(i))
        return;
    const OwnLoadPart &part = kOwnLoadPartTable[i];
    proc_WriteLog(QLatin1String(part.reqNum) + QLatin1Char(' ') + QLatin1String(part.logWord)
                  + QStringLiteral(" LIVE AGAIN"));
    if (FRM_MAIN)
        FRM_MAIN->proc_ShowServerState();
}

QStringList TFRM_ORD::staleParts() const
{
    QStringList parts;
    for (int i = 0; i < kOwnLoadParts; ++i)
        if (partStale(std::size_t(i)))
            parts << QString::fromUtf8(kOwnLoadPartTable[i].shown);
    return parts;
}

bool TFRM_ORD::waitingOwedReply()
{
    if (!gTcpClient || !gTcpClient->OwesReply()) {
        m_owedReq.clear();
        return false;
    }
    const qint64 ms = gTcpClient->OwedForMs();
    // Past this the next request reconnects: a server silent that long may
    // never answer it.
    if (ms >= kOwedReplyWaitMs)
        return false;
    if (ms >= kOwedCountsAgainMs && !m_owedCountedAgain && gTcpClient->OwedReqNum() == m_owedReq) {
        m_owedCountedAgain = true;
        proc_WriteLog(m_owedReq + QStringLiteral(" NO REPLY FOR %1ms").arg(ms));
        if (m_owedPart == OwnLoad::Orders)
            noteRefreshRound(true);
        else
            noteOwnLoad(m_owedPart, false);
    }
    return true;
}

void TFRM_ORD::owedReplyCame(const QString &ReqNum)
{
    Q_UNUSED(ReqNum);
    // The server answers again, late or back: the next tick asks what the
    // ticks held back meanwhile.
    m_probeFailed = false;
    if (TMR_SEARCH_Tag < 2)
        TMR_SEARCH_Tag = 2;
}

void TFRM_ORD::probeStep()
{
    // Only while the orders wait between failed refreshes.
    if (failedInRow(OwnLoad::Orders) == 0 || TMR_SEARCH_Tag >= 2) {
        m_probeTicks = 0;
        return;
    }
    if (++m_probeTicks < kProbeGapTicks)
        return;
    m_probeTicks = 0;
    TServerReply reply;
    TSendOutcome outcome = TSendOutcome::NotSent;
    func_SendRecv(gTcpClient, QStringLiteral("999"), QStringLiteral("DUM"), gsSep, QString(), QString(), 30000, reply,
                  nullptr, &outcome);
    const bool answered = outcome == TSendOutcome::Answered;
    // Answered after one that was not: the server is back. Answered all
    // along, only the orders fail: their waits go on.
    if (answered && m_probeFailed) {
        proc_WriteLog(kReqOrders + QStringLiteral(" SERVER ANSWERS AGAIN"));
        TMR_SEARCH_Tag = 2;
    }
    m_probeFailed = !answered;
}

void TFRM_ORD::fullClear()
{
    CTV_MAIN->gridModel()->clearRecords();
    CTV_MAIN_COMP->gridModel()->clearRecords();
    gsl_OrdNo.clear();
    gsl_OrdNoComp.clear();
    FCompPayKind.clear();
    resetCounters();
}

void TFRM_ORD::holdShownOrders()
{
    for (const bool completed : {false, true}) {
        const GridModel *m = (completed ? CTV_MAIN_COMP : CTV_MAIN)->gridModel();
        const KeyList &orderNos = completed ? gsl_OrdNoComp : gsl_OrdNo;
        for (int r = 0; r < m->recordCount(); ++r)
            FHeldBeforeReload.insert(orderNos.value(r), {m->value(r, OrdCol::STATUS_CD).toString(),
                                                         m->value(r, OrdCol::ORD_TODAY_ADD_NO).toString(),
                                                         m->value(r, OrdCol::MOD_DATE).toString(),
                                                         m->value(r, OrdCol::ORD_DATE2).toString(), completed});
    }
}

void TFRM_ORD::settleHeldOrders(bool reloadCompleted)
{
    if (reloadCompleted) {
        FHeldBeforeReload.clear();
        return;
    }
    // A reload stopped halfway: what it did not bring back stays held for
    // the next one, so that those orders do not print and sound as new.
    for (auto it = FHeldBeforeReload.begin(); it != FHeldBeforeReload.end();) {
        if (gsl_OrdNo.contains(it.key()) || gsl_OrdNoComp.contains(it.key()))
            it = FHeldBeforeReload.erase(it);
        else
            ++it;
    }
}

bool TFRM_ORD::reloadedModified(const QString &orderNo, const TOrderRow &row, bool &addNoChanged) const
{
    const auto held = FHeldBeforeReload.constFind(orderNo);
    if (held == FHeldBeforeReload.cend())
        return false;
    // As for an order found shown: only a newer stamp is a change.
    const QString shown = held->stamp.trimmed();
    if (!shown.isEmpty() && !(func_RowStamp(row) > shown))
        return false;
    addNoChanged = held->addNo != row.at(OrderField::TodayAddNo);
    return !row.at(OrderField::ModifiedAt).contains(held->date2);
}

TFRM_ORD::Reloaded TFRM_ORD::reloadedAs(const QString &orderNo, int state, bool completed) const
{
    const auto held = FHeldBeforeReload.constFind(orderNo);
    if (held == FHeldBeforeReload.cend() || held->completed != completed)
        return Reloaded::New;
    return func_OrderStateNumber(held->state) == state ? Reloaded::Unchanged : Reloaded::StateChanged;
}

QString TFRM_ORD::heldLiveState(const QString &orderNo) const
{
    const auto held = FHeldBeforeReload.constFind(orderNo);
    return held == FHeldBeforeReload.cend() || held->completed ? QString() : held->state;
}

void TFRM_ORD::resetCounters()
{
    FI_AMT_SUM.fill(0);
    FI_AMT_CNT.fill(0);
    FI_CALL_SUM.fill(0);
    // Only the stores that counted something are written: a store list of
    // thousands is mostly zeros, and writing them all would touch (and after
    // the web engine's start, copy) every page of the list on each reload.
    for (qsizetype i = 0; i < gStList.size(); ++i) {
        const TST_LIST &counted = std::as_const(gStList).at(i);
        if (counted.IST1 || counted.IST2 || counted.IST3 || counted.IST4 || counted.IST5 || counted.ISTNUM) {
            TST_LIST &st = gStList[i];
            st.IST1 = st.IST2 = st.IST3 = st.IST4 = st.IST5 = st.ISTNUM = 0;
        }
    }
}

bool TFRM_ORD::runRefresh()
{
    const bool incremental = !gsSyncDate.isEmpty();
    if (!incremental) {
        // Nothing reacts to a full load: nothing held matters.
        FHeldBeforeReload.clear();
        FSFilterReq.clear();
        CTV_MAIN_Tag = 0;
        gsl_ReadyOrdNo.clear();
        gsl_New_Order.clear();
        // The rows are recounted whole at the end.
        applyFilter();
    } else {
        CTV_MAIN_Tag = 1;
    }
    TMR_PASS_TIME->stop();

    const bool branchChosen = !FSELECT_BR_CODE.isEmpty();
    const QString val = func_JoinVal({gUserInfo.ID,
                                      branchChosen ? QStringLiteral("5") : gUserInfo.USER_TYPE_CD.str(),
                                      branchChosen ? FSELECT_HD_CODE : gUserInfo.HD.str(),
                                      branchChosen ? FSELECT_BR_CODE : gUserInfo.BR.str(), gUserInfo.ST.str(),
                                      gUserInfo.MULTI_TYPE.str(), gsSyncDate, QStringLiteral("1"), QString(),
                                      QString(), QStringLiteral("N")});
    ++FTEST_CNT;
    const TReplyPages pages =
        func_SendRecvReplies(gTcpClient, kReqOrders, QStringLiteral("ADM5"), val, QStringLiteral("3000"), 30000);
    if (pages.isEmpty()) {
        proc_WriteLog(kReqOrders + QStringLiteral(" ERR[NO RESULT] - ") + QString::number(FTEST_CNT));
        TMR_SEARCH_Tag = 0;
        proc_NoReply();
        return false;
    }
    // Answered (a refusal too): the board is live again. A tick's loads are
    // settled together at the tick's end.
    if (!m_inRefreshRound)
        noteRefreshRound(false);
    else if (m_roundOrders == 0)
        m_roundOrders = 1;

    // No event loop runs from here on (the window repaints once, after the
    // refresh), and a close during the request's waits ends it.
    if (m_closing)
        return false;
    FReactions = {};
    FRecountOrders.clear();
    bool recountAll = !incremental;
    const QDateTime start = Clock::now();
    QString trail = QStringLiteral("Step1 : ") + clockText("hh:mm:ss");
    const auto step = [&trail](const char *name) { trail += QLatin1String(name) + clockText("hh:mm:ss"); };
    GridModel *live = CTV_MAIN->gridModel();
    GridModel *completed = CTV_MAIN_COMP->gridModel();
    // Both grids take the records the walk appends in one block at its end.
    live->beginUpdate(GridModel::Appends::Deferred);
    completed->beginUpdate(GridModel::Appends::Deferred);
    bool updating = true;
    const auto endUpdate = [&] {
        if (!updating)
            return;
        updating = false;
        completed->endUpdate();
        live->endUpdate();
    };

    // The new stamp holds only once every page has been applied: a failure
    // keeps the old one, and the next refresh brings the same rows again
    // (rows not newer than what is shown are skipped). A row that cannot be
    // read is left out instead: asked for again, it would fail again and hold
    // back every order after it.
    QString newStamp;
    bool complete = true;
    bool reloading = false;
    const auto settleHeld = qScopeGuard([&] { settleHeldOrders(reloading && complete); });
    // A panel that has the keyboard is not greyed: greyed, it would hand the
    // keyboard to the next control, or, kept for it, make a reader announce
    // it again at every refresh. Nothing typed meanwhile reaches it anyway.
    QWidget *keyboard = cxGroupBox2->window()->focusWidget();
    const bool panelHasKeyboard = keyboard && cxGroupBox2->isAncestorOf(keyboard);
    QStringList removals;
    QStringList slDelComp;
    int focused = -1;
    QString focusedNo;
    int topRow = 0;
    try {
        if (!incremental)
            fullClear();
        focused = CTV_MAIN->focusedRecord();
        focusedNo = focused >= 0 ? gsl_OrdNo.value(focused) : QString();
        topRow = CTV_MAIN->verticalScrollBar()->value();
        step(",Step2 : ");
        for (int i = 0; i < pages.size(); ++i) {
            const TServerReply &page = pages.at(i);
            if (!page.valid)
                throw std::runtime_error(QStringLiteral("page %1 is not JSON").arg(i + 1).toStdString());
            if (page.outCode() != QLatin1String("1")) {
                // What earlier pages brought stays; the refresh ends as usual.
                proc_WriteLog(kReqOrders + QStringLiteral(" is Fail ") + page.outCode() + QLatin1Char(':') +
                              page.outMsg());
                complete = false;
                break;
            }
            if (i == 0) {
                newStamp = page.outVal();
                if (page.outMsg().startsWith(QLatin1Char('A'))) {
                    reloading = true;
                    if (incremental)
                        holdShownOrders();
                    fullClear();
                    recountAll = true;
                }
            }
            const QJsonArray rows = page.rows(1);
            trail += QStringLiteral(",JS1Count : ") + QString::number(rows.size()) + clockText("hh:mm:ss");
            // The control panel is greyed while rows are walked. A refresh
            // that brings none leaves it as it is: greying it for nothing
            // would repaint the board twice every three seconds.
            if (!rows.isEmpty() && !panelHasKeyboard)
                cxGroupBox2->setEnabled(false);
            for (int r = 0; r < rows.size(); ++r) {
                const QString text = func_JsonValueText(rows.at(r));
                if (!applyRow(text, incremental, removals, slDelComp))
                    skipBadRow(text);
            }
        }
        endUpdate();
    } catch (const std::exception &e) {
        complete = false;
        endUpdate();
        proc_WriteLog(kReqOrders + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
        // Records whose counters were already taken down leave all the same,
        // so the counters keep matching the board; the stamp stays, so the
        // rows are asked for again.
        removeRecords(CTV_MAIN, gsl_OrdNo, removals);
        removeRecords(CTV_MAIN_COMP, gsl_OrdNoComp, slDelComp);
        cxGroupBox2->setEnabled(true);
        if (!m_closing) {
            TMR_SEARCH_Tag = 0;
            if (!m_inTick)
                TMR_SEARCH->start();
        }
        reapplyShareTime();
        proc_Chk_Cnt();
        // The order-centred screen takes what the applied rows changed; its
        // markers wait for a refresh that completes.
        proc_RedrawWorkScreen(gWorkControlScreenO, gWorkFeedO, false);
        return false;
    }
    step(",Step3 : ");
    removeRecords(CTV_MAIN, gsl_OrdNo, removals);
    step(",Step4 : ");
    if (complete)
        gsSyncDate = newStamp;
    removeRecords(CTV_MAIN_COMP, gsl_OrdNoComp, slDelComp);
    step(",Step5 : ");
    const bool merged = func_Load_Ready_Data(FReactions.slPrint, FReactions.slAccept, FReactions.slBaecha,
                                             FReactions.slStart, FReactions.slFinish);
    if (FReactions.modified || merged) {
        proc_PrintReactions();
        restoreFocus(focusedNo, focused, topRow);
        proc_SoundReactions();
    }

    // While designated dispatch is on, requests whose share time passed since
    // show now: the rows shown change, and all are recounted.
    if (reapplyShareTime())
        recountAll = true;
    if (recountAll)
        proc_Chk_Cnt();
    else
        proc_Chk_CntChanged();
    FRecountOrders.clear();
    step(",Step6 : ");
    cxGroupBox2->setEnabled(true);
    if (!m_closing) {
        TMR_SEARCH_Tag = 0;
        // Inside the tick, the tick's end starts it: ticks never overlap.
        if (!m_inTick)
            TMR_SEARCH->start();
        TMR_PASS_TIME->start();
    }
    step(", Step7 :");
    proc_RedrawWorkScreen(gWorkControlScreenO, gWorkFeedO, true);
    step(",Step8 : ");
    WriteTimeGapOver(QStringLiteral("proc_LoadOrder:") + trail, 1, start, Clock::now());
    return complete;
}

bool TFRM_ORD::applyRow(const QString &text, bool incremental, QStringList &removals, QStringList &slDelComp)
{
    TOrderRow row;
    if (!func_ReadOrderRow(text, row))
        return false;
    GridModel *live = CTV_MAIN->gridModel();
    const QString orderNo = row.at(OrderField::OrderNo).trimmed();
    int record = int(gsl_OrdNo.indexOf(orderNo));
    const QString &stateText = row.at(OrderField::State);
    const int state = func_OrderStateNumber(stateText);
    const int storeIndex = int(gslStCode.indexOf(row.at(OrderField::StoreCode)));
    const auto leaveLive = [&] {
        if (record < 0)
            return;
        removals << orderNo;
        countState(func_OrderStateNumber(live->value(record, OrdCol::STATUS_CD).toString()), storeIndex, false);
        FReactions.modified = true;
    };

    if (stateText == OrderState::Completed || stateText == OrderState::Cancelled) {
        leaveLive();
        bool written = false;
        proc_Load_Order_Complete(FReactions.slPrint, FReactions.slFinish, slDelComp, row, incremental, written);
        if (written)
            FReactions.modified = true;
        gsl_ReadyOrdNo.remove(orderNo);
        return true;
    }

    const QString newStamp = func_RowStamp(row);
    // An order back from the completed list is listed and counted once.
    if (!leaveCompleted(row, newStamp, storeIndex, slDelComp))
        return true;

    QString dest = func_OrderDestText(row);
    proc_Set_WkControlOrder_O(row, dest);
    const bool delivery = row.at(OrderField::Takeout) == QLatin1String("N");
    const bool ownBranch = !gUserInfo.USER_TYPE_CD.str().startsWith(QLatin1Char('3')) &&
                           row.at(OrderField::BranchCode) == gUserInfo.BR.str();

    if (stateText == OrderState::Requested || stateText == OrderState::RequestedCounted) {
        // Requested orders wait in the ready queue for its merge, with the
        // state their live record had.
        // An order a reload brings back keeps the state it was shown in.
        QString previous = heldLiveState(orderNo);
        if (record >= 0) {
            previous = live->value(record, OrdCol::STATUS_CD).toString();
            if (!func_NewerThanShown(*live, record, row.at(OrderField::ModifiedAt)))
                return true;
            if (previous != OrderState::Requested && previous != OrderState::RequestedCounted)
                leaveLive();
        }
        gsl_ReadyOrdNo.put(orderNo, func_ReadyEntry(row, previous));
        return true;
    }
    if (incremental)
        gsl_ReadyOrdNo.remove(orderNo);

    if (!func_CheckShareOrder(shareArgs(row, false, false))) {
        leaveLive();
        return true;
    }

    if (!delivery)
        dest.clear();

    // Print jobs of the automatic printers whose condition holds, for this order.
    const auto print = [&](const std::function<bool(const TPRINT_SET &)> &condition) {
        if (row.at(OrderField::PrintMarker) == QLatin1String("Y"))
            proc_AddPrintJobs(FReactions.slPrint, orderNo, dest, row.at(OrderField::CompletedCount),
                              row.at(OrderField::StoreName), condition);
    };
    const auto on = [delivery](PrintSwitch which) {
        return [delivery, which](const TPRINT_SET &p) { return func_PrinterSwitchOn(p, delivery, which); };
    };

    // An order whose state changed since it was shown.
    const auto stateChanged = [&](bool addNoChanged) {
        if (state == OrderStateNumber::Accepted) {
            print([&](const TPRINT_SET &p) {
                return func_PrinterSwitchOn(p, delivery, PrintSwitch::Accept) && addNoChanged;
            });
            FReactions.slAccept << orderNo;
        } else if (state == OrderStateNumber::Assigned) {
            FReactions.slBaecha << orderNo;
        } else if (state == OrderStateNumber::PickedUp) {
            FReactions.slStart << orderNo;
        }
    };

    if (record < 0) {
        record = live->appendRecord();
        gsl_OrdNo.append(orderNo);
        live->setValue(record, OrdCol::CHK, QStringLiteral("N"));
        countState(state, storeIndex, true);
        const Reloaded reloaded = incremental ? reloadedAs(orderNo, state, false) : Reloaded::Unchanged;
        if (reloaded == Reloaded::StateChanged) {
            stateChanged(FHeldBeforeReload.value(orderNo).addNo != row.at(OrderField::TodayAddNo));
        } else if (reloaded == Reloaded::New) {
            if (state == OrderStateNumber::Accepted || state == OrderStateNumber::Waiting ||
                state == OrderStateNumber::WaitingShown) {
                print(on(PrintSwitch::Accept));
                FReactions.slAccept << orderNo;
            } else if (state == OrderStateNumber::Assigned) {
                FReactions.slBaecha << orderNo;
            } else if (state == OrderStateNumber::PickedUp) {
                FReactions.slStart << orderNo;
            }
        } else if (bool addNoChanged = false; ownBranch && reloadedModified(orderNo, row, addNoChanged)) {
            print([&](const TPRINT_SET &p) { return func_ModifyReprints(p, delivery, addNoChanged); });
        }
    } else {
        const QString shown = live->value(record, OrdCol::MOD_DATE).toString().trimmed();
        if (!shown.isEmpty() && !(newStamp > shown))
            return true;
        const int old = func_OrderStateNumber(live->value(record, OrdCol::STATUS_CD).toString());
        const QString addNo = live->value(record, OrdCol::ORD_TODAY_ADD_NO).toString();
        const bool addNoChanged = addNo != row.at(OrderField::TodayAddNo);
        countState(old, storeIndex, false);
        countState(state, storeIndex, true);
        if (old != state) {
            stateChanged(addNoChanged);
        } else if (ownBranch &&
                   !row.at(OrderField::ModifiedAt).contains(live->value(record, OrdCol::ORD_DATE2).toString())) {
            print([&](const TPRINT_SET &p) { return func_ModifyReprints(p, delivery, addNoChanged); });
        }
    }
    proc_WriteOrderRecord(*live, record, row, dest);
    FRecountOrders.insert(orderNo);
    FReactions.modified = true;
    return true;
}

TShareOrderArgs TFRM_ORD::shareArgs(const TOrderRow &row, bool trimmed, bool withCth) const
{
    TShareOrderArgs share = rowShareArgs(row, trimmed, withCth);
    share.ownBrCode = FSELECT_BR_CODE;
    share.ownMngDvryType = FSELECT_DVRY_TYPE_CD;
    share.ownBrStCode = FSELECT_BR_ST_CODE;
    share.ownStDvryType = FSELECT_ST_DVRY_TYPE_CD;
    return share;
}

TShareOrderArgs TFRM_ORD::rowShareArgs(const TOrderRow &row, bool trimmed, bool withCth)
{
    const auto field = [&](int i) { return trimmed ? row.at(i).trimmed() : row.at(i); };
    const int state = func_OrderStateNumber(row.at(OrderField::State));
    const bool assigned =
        withCth || (state >= OrderStateNumber::Assigned && state <= OrderStateNumber::Completed);
    TShareOrderArgs share;
    share.ordStCode = field(OrderField::StoreCode);
    share.brCode = field(OrderField::BranchCode);
    share.typeCd = field(OrderField::Kind);
    share.dvryTypeCd = field(OrderField::OrderGroup);
    share.stDvryTypeCd = field(OrderField::StoreGroup);
    share.cthStCode = assigned ? field(OrderField::AssignedStoreCode) : QString();
    share.cthDvryTypeCd = assigned ? field(OrderField::ReceivingGroup) : QString();
    share.statusCd = field(OrderField::State);
    share.stateTime = field(OrderField::RequestedAt);
    share.stDvryHdCode = row.at(OrderField::StoreDeliveryHeadOfficeCode);
    share.stDvryBrCode = row.at(OrderField::StoreDeliveryBranchCode);
    share.noShareSeconds = func_IntOr(row.at(OrderField::NoShareSeconds), 10);
    share.shareOn = field(OrderField::Takeout) == QLatin1String("N");
    return share;
}

void TFRM_ORD::proc_Set_WkControlOrder_O(const TOrderRow &row, const QString &dest)
{
    if (gBoardWkControlOrderO && func_UserFeedsControl())
        gBoardWkControlOrderO(row, dest);
}

void TFRM_ORD::proc_Set_WkControlOrder(const QString &sOrdNo, const QString &sStatusCd, const QString &sWkCode,
                                       const QString &sPayType, const QString &sOrdAmt, const QString &sRow)
{
    proc_SetWkCtlOrder(gWorkFeed, {sOrdNo, sStatusCd, sWkCode, sPayType, sOrdAmt, QString(), QString(), sRow}, false);
}

void TFRM_ORD::proc_Set_WkControlOrder_O(const QString &sOrdNo, const QString &sStatusCd, const QString &sWkCode,
                                         const QString &sPayType, const QString &sOrdAmt, const QString &sEAddr,
                                         const QString &sReadyChgTime, const QString &sRow)
{
    proc_SetWkCtlOrder(gWorkFeedO, {sOrdNo, sStatusCd, sWkCode, sPayType, sOrdAmt, sEAddr, sReadyChgTime, sRow},
                       true);
}

void TFRM_ORD::skipBadRow(const QString &text)
{
    const QString name = func_BadOrderRowName(text);
    proc_WriteLog(kReqOrders + QStringLiteral(" BAD ROW ") + name);
    const qsizetype before = FBadRows.size();
    FBadRows.insert(name);
    // A full load brings the same row again: it counts once.
    if (FBadRows.size() != before)
        showBadRowCount();
}

void TFRM_ORD::showBadRowCount()
{
    if (!FRM_MAIN || !FRM_MAIN->DSB_STATUS)
        return;
    if (!m_badRowPanel) {
        // One more panel beside the store name, in the look of the others.
        const QLabel *like = FRM_MAIN->DSB_STATUS_Panels[0];
        m_badRowPanel = new QLabel(FRM_MAIN->DSB_STATUS);
        m_badRowPanel->setObjectName(QStringLiteral("DSB_STATUS_BAD_ROWS"));
        m_badRowPanel->setFont(like->font());
        m_badRowPanel->setFrameShape(like->frameShape());
        FRM_MAIN->DSB_STATUS->insertPermanentWidget(1, m_badRowPanel);
    }
    m_badRowPanel->setText(QStringLiteral("읽지 못한 주문 %1건").arg(FBadRows.size()));
}

void TFRM_ORD::removeRecords(GridView *grid, KeyList &orderNos, const QStringList &removals)
{
    if (removals.isEmpty())
        return;
    FReactions.modified = true;
    // Outside an update: a deletion inside one reports the whole grid as
    // changed at its end, and the view would sort every row again.
    // The records go in one batch, one removal per run of adjacent ones,
    // and their keys with them.
    QList<qsizetype> positions;
    for (const QString &no : removals)
        positions << orderNos.positions(no.trimmed());
    if (positions.isEmpty())
        return;
    grid->gridModel()->deleteRecords(QList<int>(positions.cbegin(), positions.cend()));
    orderNos.removePositions(positions);
}

void TFRM_ORD::restoreFocus(const QString &orderNo, int focused, int topRow)
{
    if (!orderNo.isEmpty()) {
        const int now = CTV_MAIN->focusedRecord();
        if (now < 0 || gsl_OrdNo.value(now) != orderNo) {
            const int at = int(gsl_OrdNo.indexOf(orderNo));
            if (at >= 0 && at != focused)
                CTV_MAIN->setFocusedRecord(at);
            else if (CTV_MAIN->rowCountShown() > 0)
                CTV_MAIN->setFocusedRow(0);
        }
    }
    // "보는화면유지" keeps the rows the user looked at; "선택따라가기" keeps
    // the selected order in sight wherever the refresh moved it.
    if (gUserSet.ORDER_FOCUS_VIEW.str() == QLatin1String("1"))
        CTV_MAIN->verticalScrollBar()->setValue(topRow);
    else if (CTV_MAIN->currentIndex().isValid()) {
        // The rows the refresh added are laid out later: the scroll range
        // must hold them first, or a row near the end cannot come into sight.
        CTV_MAIN->doItemsLayout();
        CTV_MAIN->scrollTo(CTV_MAIN->currentIndex());
    }
}
