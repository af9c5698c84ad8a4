#pragma once
// The requests about riders' warnings and dispatch restrictions at stores:
// the riders of a branch with their counts, one rider's history at a store,
// and a change of his state. The store screen's dispatch-limit tab and the
// order board's restriction dialog both go through these.
#include <QString>
#include <functional>

enum class TSendOutcome;

// One rider at one store (CS07_34_V01).
struct TWorkerLimit
{
    QString WK_CODE, ST_CODE, RSTR_STATUS; // "0" none, "1" warned, "2" restricted
    qint64 WARN_CNT = 0, RSTR_CNT = 0;     // 0 when the server sends no number
    QString DVRY_TYPE_NAME, WK_NAME, ST_NAME;
};

// One change of a rider's state (CS07_33_V01, second row set).
struct TWorkerLimitLog
{
    QString LOG_DATE, PUT_USER_ID, RSTR_TYPE, RSTR_MEMO;
    QString LOG_NO;
};

// The rider and his state at the store as the history reply heads it
// (CS07_33_V01, first row set).
struct TWorkerLimitRider
{
    QString RSTR_STATUS; // "0" none, "1" warned, "2" restricted, as the server sends it
    QString WK_NAME, ST_NAME, BR_NAME, DVRY_TYPE_NAME;
};

// The riders of branch BrCode: onStart once a reply came, onRow for every
// row in order. A refused page is told ("실패했습니다.\r\n" + message) and ends
// the reading with the rows before it kept; no reply is only logged. False
// unless every page was read.
bool func_LoadWorkerLimits(const QString &BrCode, const std::function<void()> &onStart,
                           const std::function<void(const TWorkerLimit &)> &onRow);
// The history of rider WkCode at store StCode, read the same way; onRider
// (when given) takes every heading row of the rider before the page's history.
bool func_LoadWorkerLimitHistory(const QString &StCode, const QString &WkCode, const std::function<void()> &onStart,
                                 const std::function<void(const TWorkerLimitLog &)> &onRow,
                                 const std::function<void(const TWorkerLimitRider &)> &onRider = {});
// Sets the rider's state at the store ("0" none, "1" warned, "2" restricted)
// with Memo as the reason; the outcome is told to the user, a lost reply as
// unknown. True when saved; nothing is sent (false) without a store or a
// rider. Outcome (when given) gets what became of the request: a caller
// reads the rider's state back after a lost one.
bool func_SetWorkerRestriction(const QString &StCode, const QString &WkCode, const QString &State,
                               const QString &Memo = QString(), TSendOutcome *Outcome = nullptr);
