#include "orders/OrderLook.h"

#include "foundation/OrderCodes.h"
#include "foundation/ufunc.h"
#include "foundation/uOrderTime.h"
#include "orders/OrderRow.h"

namespace {

QColor labelColour(const TOrderRowColours &c, int state)
{
    using namespace OrderStateNumber;
    switch (state) {
    case Accepted: return c.cnt1001;
    case Waiting:
    case WaitingShown: return c.cnt1002;
    case Requested:
    case RequestedCounted: return c.cnt2001;
    case Assigned: return c.cnt3001;
    case PickedUp: return c.cnt3003;
    case Completed: return c.cnt4001;
    case Cancelled: return c.cnt4002;
    case Inquiry: return c.cnt4003;
    default: return ColorText::toQColor(c.ColorNormalB);
    }
}

// The completed grid knows the end states only.
QColor completedColour(const TOrderRowColours &c, int state)
{
    using namespace OrderStateNumber;
    switch (state) {
    case Completed: return c.cnt4001;
    case Cancelled: return c.cnt4002;
    case Inquiry: return c.cnt4003;
    default: return ColorText::toQColor(c.ColorNormalB);
    }
}

bool lowAccuracyDelivery(const GridModel &m, int r)
{
    return m.value(r, OrdCol::TAKEOUT_YN).toString() == QLatin1String("N")
           && func_IntOr(m.value(r, OrdCol::XY_ACC_TYPE).toString(), 1) == 3;
}

// The text colour and weight of a row that is not unconfirmed.
void textLook(const GridModel &m, int r, const TOrderRowColours &c, GridModel::RecordLook &look)
{
    const QString tran = m.value(r, OrdCol::TRAN_TYPE).toString().trimmed();
    if (!tran.isEmpty()) {
        const int kind = func_IntOr(tran, 11);
        look.foreground = ColorText::toQColor(kind == 12 || kind == 22 ? c.ColorOrdCardCancelF : c.ColorNormalF);
    }
    look.bold = m.value(r, OrdCol::PAY_TYPE_CD).toString() == QStringLiteral("현금");
}

// Whole seconds from one wall-clock moment to another, as the clock on the
// wall reads them (no time-zone look-up for every cell painted).
qint64 wallSecondsBetween(const QDateTime &From, const QDateTime &To)
{
    const qint64 ms = From.date().daysTo(To.date()) * 86400000LL + From.time().msecsTo(To.time());
    return ms / 1000;
}

} // namespace

TOrderRowLook func_OrderRowLook(TOrderGrid Grid, const GridModel &Model, int Record, const TOrderRowColours &Colours,
                                const std::function<QDateTime()> &Now)
{
    TOrderRowLook out;
    GridModel::RecordLook &look = out.look;
    const int state = func_OrderStateNumber(Model.value(Record, OrdCol::STATUS_CD).toString());
    if (Grid == TOrderGrid::Completed) {
        // Only a low-accuracy colour of exactly pure red stays; any other
        // gives way to the state's colour.
        const TColor mark = lowAccuracyDelivery(Model, Record) ? Colours.ColorOrdDvryNoAddrB : TColor(0);
        look.background = mark == ColorText::clRed ? ColorText::toQColor(mark) : completedColour(Colours, state);
        textLook(Model, Record, Colours, look);
        return out;
    }

    look.background = labelColour(Colours, state);
    if (Grid == TOrderGrid::Past) {
        // Past orders are settled: no order turns unconfirmed here.
        if (lowAccuracyDelivery(Model, Record))
            look.background = ColorText::toQColor(Colours.ColorOrdDvryNoAddrB);
        textLook(Model, Record, Colours, look);
        look.bold = false;
        return out;
    }
    bool unconfirmed = false;
    if (state == OrderStateNumber::Accepted &&
        Model.value(Record, OrdCol::ORD_PATH_CD).toString() == OrderPath::StoreOrder &&
        Model.value(Record, OrdCol::ARR_TIME).toString().isEmpty()) {
        const QString taken = Model.value(Record, OrdCol::ORD_DATE2).toString();
        QDateTime intake;
        if (!readFmtDateTime(taken, intake)) {
            // The state colour stays; the rest of the look goes on.
            out.failure = QStringLiteral("CTV_MAINCustomDrawCell:Err2:")
                          + QStringLiteral("'%1' is not a valid date and time").arg(taken);
        } else if (wallSecondsBetween(intake, Now()) > 10) {
            unconfirmed = true;
            look.background = ColorText::toQColor(Colours.ColorOrdStNoChkB);
        } else {
            out.turnsAt = intake.addSecs(11);
        }
    }
    if (unconfirmed) {
        look.foreground = ColorText::toQColor(Colours.ColorOrdStNoChkF);
        return out;
    }
    if (lowAccuracyDelivery(Model, Record))
        look.background = ColorText::toQColor(Colours.ColorOrdDvryNoAddrB);
    textLook(Model, Record, Colours, look);
    return out;
}
