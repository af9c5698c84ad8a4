// The board's row colours: the look of every row of both grids, the state
// colours the count labels hold and their change by a double click, and the
// memo hint.
#include "orders/ORDU.h"

#include <QLabel>
#include <QPalette>

#include "foundation/Clock.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "main/MainU.h"
#include "orders/ORD_OLDU.h"
#include "orders/OrderRow.h"
#include "widgets/ColorDialogs.h"
#include "widgets/GridView.h"

// Keeps the order state colours in the background palettes of the count labels and draws the rows
// of both grids from them. proc_SetRowLooks gives each grid a callback that reads the labels
// whenever a look is asked for, so a new label colour needs no second setup. Looks that change
// with time report when they turn; the earliest moment is kept in m_lookTurnsAt, and
// repaintTurnedRows repaints the live grid once it has come. A double click on a label picks a
// colour, saves it and passes it on to the main window and the older board.
void proc_SetCountLabelColour(QLabel *Label, TColor Colour)
{
    if (!Label)
        return;
    QPalette pal = Label->palette();
    pal.setColor(QPalette::Window, ColorText::toQColor(Colour));
    Label->setPalette(pal);
    Label->setAutoFillBackground(true);
}

// Reads back what proc_SetCountLabelColour put in the palette; there is no second record of the
// colour. A null label gives clWindow.
TColor func_CountLabelColour(const QLabel *Label)
{
    return Label ? ColorText::fromQColor(Label->palette().color(QPalette::Window)) : ColorText::clWindow;
}

QList<QLabel *> TFRM_ORD::func_StateColourLabels() const
{
    return {CLB_ORD_CNT,    CLB_READY_CNT, CLB_PICKUP_CNT, CLB_START_CNT,
            CLB_FINISH_CNT, CLB_WAIT_CNT,  CLB_CANCEL_CNT, CLB_ETC_CNT};
}

// The order of the array decides which state gets which colour: the sixth label, index 5, fills
// cnt1002. All eight pointers must be set, as they are used without a check.
TOrderRowColours func_CountLabelRowColours(const std::array<const QLabel *, 8> &Labels)
{
    TOrderRowColours c;
    const auto colour = [&](int i) { return Labels[i]->palette().color(QPalette::Window); };
    c.cnt1001 = colour(0);
    c.cnt2001 = colour(1);
    c.cnt3001 = colour(2);
    c.cnt3003 = colour(3);
    c.cnt4001 = colour(4);
    c.cnt1002 = colour(5);
    c.cnt4002 = colour(6);
    c.cnt4003 = colour(7);
    c.ColorNormalB = gUserSet.ColorNormalB;
    c.ColorNormalF = gUserSet.ColorNormalF;
    c.ColorOrdStNoChkB = gUserSet.ColorOrdStNoChkB;
    c.ColorOrdStNoChkF = gUserSet.ColorOrdStNoChkF;
    c.ColorOrdDvryNoAddrB = gUserSet.ColorOrdDvryNoAddrB;
    c.ColorOrdCardCancelF = gUserSet.ColorOrdCardCancelF;
    return c;
}

// Built anew at each call, so it follows the labels. The order here must match the indexes in
// func_CountLabelRowColours, where the wait label comes sixth.
TOrderRowColours TFRM_ORD::func_RowColours() const
{
    return func_CountLabelRowColours({CLB_ORD_CNT, CLB_READY_CNT, CLB_PICKUP_CNT, CLB_START_CNT, CLB_FINISH_CNT,
                                      CLB_WAIT_CNT, CLB_CANCEL_CNT, CLB_ETC_CNT});
}

void TFRM_ORD::proc_SetRowLooks()
{
    for (GridView *grid : {CTV_MAIN, CTV_MAIN_COMP}) {
        const TOrderGrid kind = grid == CTV_MAIN ? TOrderGrid::Live : TOrderGrid::Completed;
        GridModel *model = grid->gridModel();
        // CTV_MAINCustomDrawCell / CTV_MAIN_COMPCustomDrawCell.
        model->setRecordLook([this, kind, model](int record) {
            const TOrderRowLook out = func_OrderRowLook(kind, *model, record, func_RowColours(), Clock::now);
            if (!out.failure.isEmpty()) {
                // Once per order and failure, not for every cell painted.
                const QString key = model->value(record, OrdCol::ORD_NO).toString() + out.failure;
                if (!m_lookFailures.contains(key)) {
                    m_lookFailures.insert(key);
                    proc_WriteLog(out.failure);
                }
            }
            // Keeps the earliest turn of the rows drawn: with 10:05 held, a row turning at 10:02
            // replaces it, and one turning at 10:09 does not. An invalid time means none is
            // awaited.
            if (out.turnsAt.isValid() && (!m_lookTurnsAt.isValid() || out.turnsAt < m_lookTurnsAt))
                m_lookTurnsAt = out.turnsAt;
            return out.look;
        });
        model->setColumnHint(OrdCol::ORD_MEMO,
                             [this, grid](int record) { return CTV_MAIN_ORD_MEMOGetCellHint(grid, record); });
    }
    // A new state colour shows at once.
    for (QLabel *label : func_StateColourLabels())
        label->installEventFilter(this);
}

// Cheap to call often, as it returns until the awaited moment is reached. The time is cleared
// before the repaint because a past one would stay the earliest, and every later call would
// repaint.
void TFRM_ORD::repaintTurnedRows()
{
    if (!m_lookTurnsAt.isValid() || Clock::now() < m_lookTurnsAt)
        return;
    // Painting again finds the next one.
    m_lookTurnsAt = QDateTime();
    CTV_MAIN->viewport()->update();
}

QString TFRM_ORD::CTV_MAIN_ORD_MEMOGetCellHint(const GridView *Grid, int Record) const
{
    return Grid->gridModel()->displayText(Record, OrdCol::ORD_MEMO);
}

void TFRM_ORD::CLB_ORD_CNTDblClick(QLabel *Sender)
{
    if (!Sender)
        return;
    TColor colour = func_CountLabelColour(Sender);
    // The label's Tag names the settings key: a Tag of 1001 would give CB_1001.
    const QString state = QString::number(Sender->property("Tag").toInt());
    const bool chosen = func_ColorDialog1(colour);
    if (chosen)
        proc_SetCountLabelColour(Sender, colour);
    // The && keeps the settings file untouched when the dialog is cancelled.
    const bool saved = chosen && func_IniWriteStr(gsIniPath, QStringLiteral("Status"), QStringLiteral("CB_") + state,
                                                  ColorText::colorToText(colour));
    // The board button is the one place that sets the labels and the map
    // colours from the settings; without a settings file to keep it, the
    // choice lasts for the run.
    if (FRM_MAIN) {
        // Told before cxButton5Click, which sets the labels again from the settings; the choice
        // has to be known by then. The button runs after a cancelled dialog too.
        if (chosen)
            FRM_MAIN->proc_StateColourChosen(state, colour, saved);
        FRM_MAIN->cxButton5Click();
    }
    // Copied last, so the older board gets the colours the labels ended up with. Labels are
    // matched by object name, and one not found there is null and skipped by
    // proc_SetCountLabelColour.
    if (FRM_ORD_OLD)
        for (QLabel *label : func_StateColourLabels())
            proc_SetCountLabelColour(FRM_ORD_OLD->findChild<QLabel *>(label->objectName()),
                                     func_CountLabelColour(label));
}
