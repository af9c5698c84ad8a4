#pragma once
// The saves of the goods popups that carry many rows in one request (call
// type "CMM1"): sent with the save button held down, a missing reply or a
// refusal told to the user in the program's words.
#include <QStringList>

#include "foundation/ugnl2.h"

class QAbstractButton;
enum class TSendOutcome;

enum class TRowsSave {
    NoReply, // logged with the VAL text, network text shown
    Refused, // "실패했습니다." with the code and message shown
    Saved,   // "저장했습니다." with the message shown
};

// Sends one request of call type "ADM1" with the save button held down; the
// parsed reply, not valid when none came.
// Outcome (when given) gets what became of the request.
TServerReply func_SendSave(const QString &ReqNum, const QString &Val, QAbstractButton *Button,
                           TSendOutcome *Outcome = nullptr);

// A save whose reply was lost after it went out: the server may hold it.
// Told in a box that stays ("<What> 결과를 확인하지 못했습니다. ..."), never
// as a failure; the screen keeps what the user typed, marks its save button
// (proc_MarkUnsaved) and reads the records back from the server before it
// sends a new record again.
// Detail (names of the records) goes on a line of its own below.
void proc_TellSaveUnknown(const QString &What, const QString &Detail = QString());
// The save button's mark of values whose save is not known to have happened:
// a star after its caption, said to a screen reader too; cleared by false.
void proc_MarkUnsaved(QAbstractButton *Button, bool Unsaved);

// Sends Fields (Rows rows of Cols columns, each field followed by the
// separator) as ReqNum; Reply holds the parsed reply. Without TellSaved a
// success is not told.
// Outcome (when given) gets what became of the request, and a lost reply is
// then left for the caller to tell (NoReply is given all the same).
TRowsSave func_SaveRows(const QString &ReqNum, const QStringList &Fields, int Rows, int Cols,
                        QAbstractButton *Button, TServerReply &Reply, bool TellSaved = true,
                        TSendOutcome *Outcome = nullptr);

// One group's member rows of a staged groups' save, sent as func_SaveRows
// does without a word on success: true when saved. A reply lost after it
// went out adds Name to Lost, for the caller to tell once for every group
// (proc_TellGroupsUnknown); the list stays staged for the next save.
bool func_SaveGroupRows(const QString &ReqNum, const QStringList &Fields, int Rows, int Cols, const QString &Name,
                        QStringList &Lost);
// What a staged groups' save tells of the groups in Lost: their save as What
// unknown (proc_TellSaveUnknown), the save button marked. Nothing when empty.
void proc_TellGroupsUnknown(QAbstractButton *Button, const QString &What, const QStringList &Lost);

// The number of the store's goods item of this name (not deleted) as the
// program's table holds it, empty when there is none: what a read-back shows
// of a new item whose save was lost.
QString func_StoreGoodsNamed(const QString &StCode, const QString &Name);
// Why goods whose save was lost were not sent again: the store's goods could
// not be read from the server to see whether it holds them.
QString func_GoodsNotReadBackText();
