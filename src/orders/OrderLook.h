#pragma once
// How a row of the order board's grids is painted: the colour of its state,
// the marks of an order the store has not confirmed and of a destination of
// low accuracy, the text colour of a card or receipt transaction and bold
// for cash. One function of a record, its colours and the moment, with no
// widget behind it, so that the grids and their tests paint the same way.
#include <QColor>
#include <QDateTime>
#include <QString>
#include <functional>

#include "foundation/ColorText.h"
#include "widgets/GridModel.h"

// The colours a row is painted with: the state colours (the backgrounds of
// the board's count labels) and the user's colours of the settings.
struct TOrderRowColours
{
    QColor cnt1001; // CLB_ORD_CNT
    QColor cnt2001; // CLB_READY_CNT: 2001, 2002
    QColor cnt3001; // CLB_PICKUP_CNT
    QColor cnt3003; // CLB_START_CNT
    QColor cnt4001; // CLB_FINISH_CNT
    QColor cnt1002; // CLB_WAIT_CNT: 1002, 1007
    QColor cnt4002; // CLB_CANCEL_CNT
    QColor cnt4003; // CLB_ETC_CNT
    TColor ColorNormalB = ColorText::clWhite;
    TColor ColorNormalF = ColorText::clBlack;
    TColor ColorOrdStNoChkB = ColorText::clBlue;
    TColor ColorOrdStNoChkF = ColorText::clYellow;
    TColor ColorOrdDvryNoAddrB = 0x0080FF;
    TColor ColorOrdCardCancelF = ColorText::clRed;
};

// The board's two grids: the live one (every state) and the completed one;
// and the past-order board's grid.
enum class TOrderGrid { Live, Completed, Past };

struct TOrderRowLook
{
    GridModel::RecordLook look;
    // What went wrong working the look out, as the daily log words it
    // ("CTV_MAINCustomDrawCell:Err2:" and the message); empty when nothing.
    // The look then holds what was set before the failure.
    QString failure;
    // For an order that is not yet unconfirmed but will be without any
    // change of its own (state 1001, path "1016", no arrival time): the
    // moment it turns; invalid otherwise.
    QDateTime turnsAt;
};

// The look of a record of an order grid (columns in OrdCol order) at the
// moment Now gives (asked only for an order that may be unconfirmed, so
// that most rows cost no clock reading). Live grid: the state's colour (ColorNormalB for a state
// without a label); an order of state 1001 from path "1016" without an
// arrival time whose intake (ORD_DATE2) lies more than 10 whole seconds
// before Now is unconfirmed (ColorOrdStNoChkB on ColorOrdStNoChkF, nothing
// else); otherwise a delivery whose position has accuracy 3 is
// ColorOrdDvryNoAddrB. Completed grid: a delivery of accuracy 3 takes
// ColorOrdDvryNoAddrB only when that is exactly $0000FF, else the state's
// colour (4001, 4002, 4003, ColorNormalB for the rest). Both, when not
// unconfirmed: a transaction type (trimmed, 11 when not a number) 12 or 22
// writes in ColorOrdCardCancelF, any other non-empty one in ColorNormalF;
// the pay kind exactly "현금" is bold. Past grid: the live grid's colours
// without the unconfirmed mark and without bold. A state or accuracy that
// is not a number counts as 1001 or 1.
TOrderRowLook func_OrderRowLook(TOrderGrid Grid, const GridModel &Model, int Record, const TOrderRowColours &Colours,
                                const std::function<QDateTime()> &Now);
