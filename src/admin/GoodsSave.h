#pragma once
// The saves of the goods popups that carry many rows in one request (call
// type "CMM1"): sent with the save button held down, a missing reply or a
// refusal told to the user in the program's words.
#include <QStringList>

#include "foundation/ugnl2.h"

class QAbstractButton;

enum class TRowsSave {
    NoReply, // logged with the VAL text, network text shown
    Refused, // "실패했습니다." with the code and message shown
    Saved,   // "저장했습니다." with the message shown
};

// Sends one request of call type "ADM1" with the save button held down; the
// parsed reply, not valid when none came.
TServerReply func_SendSave(const QString &ReqNum, const QString &Val, QAbstractButton *Button);

// Sends Fields (Rows rows of Cols columns, each field followed by the
// separator) as ReqNum; Reply holds the parsed reply. Without TellSaved a
// success is not told.
TRowsSave func_SaveRows(const QString &ReqNum, const QStringList &Fields, int Rows, int Cols,
                        QAbstractButton *Button, TServerReply &Reply, bool TellSaved = true);
