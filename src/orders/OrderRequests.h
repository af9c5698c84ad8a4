#pragma once
// The requests that change an order after it was taken: a new state
// ("CS01_11_V02") and a rider ("CS01_18_V02"), and the one way every screen
// sends an order request and reads its reply. Two styles are in use: plain
// (the sender reads OUT_CODE itself) and through func_CallProc (a result text).
#include <QString>

enum class TSendOutcome;

inline const QString kOrderStatusReq = QStringLiteral("CS01_11_V02");
inline const QString kOrderAssignReq = QStringLiteral("CS01_18_V02");
// A cancelled order taken again as a new one.
inline const QString kOrderReacceptReq = QStringLiteral("CS01_30_V01");

// VAL of a state change: order, user, kind, current state, new state, the
// reason (only for "4002"), two empty fields; each followed by the separator.
QString func_OrderStatusVal(const QString &OrdNo, const QString &CurStatus, const QString &NewStatus,
                            const QString &CancelCd);
// VAL of an assignment: order, user, kind, rider, one empty field.
QString func_OrderAssignVal(const QString &OrdNo, const QString &WkCode);
// VAL of the re-acceptance and the settlement requests: order, user, kind, Last.
QString func_OrderActionVal(const QString &OrdNo, const QString &Last);

// The outcome of a plain order request. NoReply: it never went out (no
// connection). Lost: it went out and its reply was lost (dropped, reset,
// unreadable, none in time): the server may have made the change.
struct TOrderReply
{
    enum Kind { NoReply, Refused, Done, Lost };
    Kind kind = NoReply;
    QString outMsg;
    bool done() const { return kind == Done; }
};

// Sends one request (30 s, no counts) and reads the reply: no reply (NoReply
// or Lost) logs ReqNum + " ERR[NO RESULT]"; a refusal shows "실패했습니다.", a line break and
// the server's message and logs ReqNum + " is Fail " + code + ":" + message.
// Nothing is shown for Done, NoReply or Lost: what follows is the sender's.
// ByProgram: the program sent it by itself (a timer), so the refusal's box
// does not take the keyboard (func_ShowProgramMsg).
TOrderReply func_SendOrderRequest(const QString &ReqNum, const QString &CallType, const QString &Val,
                                  bool ByProgram = false);
// After a plain change was done: "성공했습니다." and the server's message when it says one.
void proc_ShowOrderChangeDone(const QString &OutMsg);

// An order change whose reply was lost after it went out (What names it:
// "주문 상태 변경", "배차"): never told as failed, since the server may have made
// it. An error box, which stays until answered: an information box may close
// by itself before the user has read that he must look before he tries again.
void proc_TellOrderChangeUnknown(const QString &What, bool ByProgram = false);

// A cancelled order taken again whose reply was lost: the server may have
// made the new order already, and the old one shows as it was. Until a
// re-acceptance of it is answered, one more of it is sent only when the user
// says so (true: none is unknown, or he said yes).
bool func_ReacceptAgainAsked(const QString &OrdNo);
// What became of a re-acceptance of OrdNo that went out: Lost keeps it asked.
void proc_NoteReaccept(const QString &OrdNo, bool Lost);

// Through func_CallProc ("ADM1"): the result text "1│" when done, else
// "<code>│<message>" or "999│<network text>│"; Outcome as func_CallProc gives it.
QString func_CallOrderProc(const QString &ReqNum, const QString &Val, const QString &SuccessText = QString(),
                           const QString &FailureText = QString(), TSendOutcome *Outcome = nullptr);
bool func_OrderProcDone(const QString &Result);
