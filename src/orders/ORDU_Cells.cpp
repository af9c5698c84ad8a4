// What a click, a double click, a key or a tick does in the board's two
// grids: the selected order, the modify window, and the order-centred
// dispatch screen's list of orders to dispatch.
#include "orders/ORDU.h"

#include <utility>

#include "dispatch/WORK_CONTROL_OU.h"
#include "foundation/OrderCodes.h"
#include "main/MainU.h"
#include "orders/OrderRow.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridSight.h"
#include "widgets/GridView.h"

void TFRM_ORD::connectCellEvents()
{
    connect(CTV_MAIN, &GridView::cellClicked, this,
            [this](int, int, Qt::MouseButton button, Qt::KeyboardModifiers shift) { CTV_MAINCellClick(button, shift); });
    connect(CTV_MAIN_COMP, &GridView::cellClicked, this,
            [this](int, int, Qt::MouseButton button, Qt::KeyboardModifiers shift) {
                CTV_MAIN_COMPCellClick(button, shift);
            });
    connect(CTV_MAIN, &GridView::cellDoubleClicked, this,
            [this](int, int, Qt::KeyboardModifiers shift) { CTV_MAINCellDblClick(shift); });
    connect(CTV_MAIN_COMP, &GridView::cellDoubleClicked, this,
            [this](int, int, Qt::KeyboardModifiers shift) { CTV_MAIN_COMPCellDblClick(shift); });
    // Enter on a row opens its order as a double click does.
    CTV_MAIN->setEnterAsDoubleClick(true);
    CTV_MAIN_COMP->setEnterAsDoubleClick(true);
    connect(CTV_MAIN, &GridView::keyReleased, this, [this](int key, Qt::KeyboardModifiers) { CTV_MAINKeyUp(key); });
    connect(CTV_MAIN_COMP, &GridView::keyReleased, this,
            [this](int key, Qt::KeyboardModifiers) { CTV_MAIN_COMPKeyUp(key); });
    // The user moving on the live grid (keys, a click) while a saved order is
    // awaited keeps the row he went to.
    connect(CTV_MAIN->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!m_focusOnArrival.isEmpty() && !m_refreshing && func_FocusedOrderNo(CTV_MAIN) != m_focusOnArrivalFrom)
            m_focusOnArrival.clear();
    });
    // Only the live grid's ticks mean something: a completed order is never
    // dispatchable, and the completed grid's check column stays hidden.
    connect(CTV_MAIN->gridModel(), &GridModel::checkEdited, this, [this](int record, int column) {
        if (column == OrdCol::CHK)
            CTV_MAIN_CHKPropertiesEditValueChanged(record);
    });
}

QString TFRM_ORD::func_FocusedOrderNo(const GridView *Grid)
{
    const int record = Grid->focusedRecord();
    return record < 0 ? QString() : Grid->gridModel()->value(record, OrdCol::ORD_NO).toString();
}

void TFRM_ORD::CTV_MAINCellClick(Qt::MouseButton Button, Qt::KeyboardModifiers Shift)
{
    if (CTV_MAIN->focusedRecord() >= 0)
        FSELECT_ORD_NO = func_FocusedOrderNo(CTV_MAIN);
    const Qt::KeyboardModifiers held = Shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (Button != Qt::LeftButton || held != Qt::ControlModifier)
        return;
    // Without the order-centred screen the click only opens the screen the
    // settings choose; with it hidden, it is shown first.
    if (!FRM_WORK_CONTROL_O) {
        if (FRM_MAIN)
            FRM_MAIN->btnMainTopWorkControlClick();
        return;
    }
    if (!FRM_WORK_CONTROL_O->isVisible() && FRM_MAIN)
        FRM_MAIN->btnMainTopWorkControlClick();
    FRM_WORK_CONTROL_O->proc_OrderAddDelInMap(FSELECT_ORD_NO, 1);
}

void TFRM_ORD::CTV_MAIN_COMPCellClick(Qt::MouseButton Button, Qt::KeyboardModifiers Shift)
{
    Q_UNUSED(Button)
    Q_UNUSED(Shift)
    if (CTV_MAIN_COMP->focusedRecord() >= 0)
        FSELECT_ORD_NO_COMP = func_FocusedOrderNo(CTV_MAIN_COMP);
}

void TFRM_ORD::proc_ModifyFocused(GridView *Grid, Qt::KeyboardModifiers Shift)
{
    // A Ctrl-click selection is not followed by the modify window.
    if (Shift.testFlag(Qt::ControlModifier) || !FRM_MAIN)
        return;
    const int record = Grid->focusedRecord();
    if (record < 0)
        return;
    const GridModel *m = Grid->gridModel();
    FRM_MAIN->proc_Ord_Modify(m->value(record, OrdCol::ORD_NO).toString(), m->value(record, OrdCol::STATUS_CD).toString(),
                              QStringLiteral("1"), m->value(record, OrdCol::TODAY_ALL_NO).toString());
}

TFRM_ORD::RowsInSight TFRM_ORD::rowsInSight() const
{
    return {valuesInSight(CTV_MAIN, OrdCol::ORD_NO), valuesInSight(CTV_MAIN_COMP, OrdCol::ORD_NO)};
}

void TFRM_ORD::dropPressesOnMovedRows(const RowsInSight &Seen)
{
    const RowsInSight now = rowsInSight();
    if (now.first != Seen.first)
        dropEarlierPresses(CTV_MAIN);
    if (now.second != Seen.second)
        dropEarlierPresses(CTV_MAIN_COMP);
}

void TFRM_ORD::CTV_MAINCellDblClick(Qt::KeyboardModifiers Shift)
{
    proc_ModifyFocused(CTV_MAIN, Shift);
}

void TFRM_ORD::CTV_MAIN_COMPCellDblClick(Qt::KeyboardModifiers Shift)
{
    proc_ModifyFocused(CTV_MAIN_COMP, Shift);
}

void TFRM_ORD::CTV_MAINKeyUp(int Key)
{
    if (Key == Qt::Key_Up || Key == Qt::Key_Down)
        FSELECT_ORD_NO = func_FocusedOrderNo(CTV_MAIN);
}

void TFRM_ORD::proc_Focus_Order(const QString &OrdNo)
{
    m_focusOnArrival.clear();
    if (m_closing || !CTV_MAIN)
        return;
    // The completed list in front (an order opened from it): its grid, on
    // the order's row. A completed order is there already.
    if (CTV_MAIN_COMP->isVisibleTo(CTV_MAIN_COMP->window())) {
        CTV_MAIN_COMP->setFocus(Qt::OtherFocusReason);
        const qsizetype record = gsl_OrdNoComp.indexOf(OrdNo);
        if (record >= 0 && CTV_MAIN_COMP->setFocusedRecord(int(record)))
            FSELECT_ORD_NO_COMP = OrdNo;
        return;
    }
    if (!CTV_MAIN->isVisibleTo(CTV_MAIN->window()))
        return;
    CTV_MAIN->setFocus(Qt::OtherFocusReason);
    if (OrdNo.isEmpty() || focusOrderRow(OrdNo))
        return;
    m_focusOnArrival = OrdNo;
    m_focusOnArrivalFrom = func_FocusedOrderNo(CTV_MAIN);
}

bool TFRM_ORD::focusOrderRow(const QString &OrdNo)
{
    const qsizetype record = gsl_OrdNo.indexOf(OrdNo);
    if (record < 0 || !CTV_MAIN->setFocusedRecord(int(record)))
        return false;
    FSELECT_ORD_NO = OrdNo;
    return true;
}

void TFRM_ORD::takeFocusOnArrival()
{
    if (m_focusOnArrival.isEmpty())
        return;
    // The window's focus, whether or not it is active: the user may have gone
    // to another program. One who left the grid has his keyboard elsewhere.
    if (CTV_MAIN->window()->focusWidget() != CTV_MAIN) {
        m_focusOnArrival.clear();
        return;
    }
    // Not brought yet: a later refresh may. A row this refresh moved the
    // grid to (the user's row went away) is the program's doing, not a move.
    if (!gsl_OrdNo.contains(m_focusOnArrival)) {
        m_focusOnArrivalFrom = func_FocusedOrderNo(CTV_MAIN);
        return;
    }
    focusOrderRow(std::exchange(m_focusOnArrival, QString()));
}

void TFRM_ORD::CTV_MAIN_COMPKeyUp(int Key)
{
    if (Key == Qt::Key_Up || Key == Qt::Key_Down)
        FSELECT_ORD_NO_COMP = func_FocusedOrderNo(CTV_MAIN_COMP);
}

void TFRM_ORD::CTV_MAIN_CHKPropertiesEditValueChanged(int Record)
{
    // The row whose box changed (under the user's hand the focused one).
    const GridModel *m = CTV_MAIN->gridModel();
    if (Record < 0 || Record >= m->recordCount())
        return;
    FSELECT_ORD_NO = m->value(Record, OrdCol::ORD_NO).toString();
    const bool ticked = m->value(Record, OrdCol::CHK).toString() == QLatin1String("Y");
    const QString state = m->value(Record, OrdCol::STATUS_CD).toString();
    if (ticked && state != OrderState::Requested && state != OrderState::RequestedCounted)
        return;
    if (!FRM_WORK_CONTROL_O || !FRM_WORK_CONTROL_O->isVisible())
        return;
    const bool listed = FRM_WORK_CONTROL_O->func_ReadyOrderRecord(FSELECT_ORD_NO) >= 0;
    if (ticked != listed)
        FRM_WORK_CONTROL_O->proc_OrderAddDelInMap(FSELECT_ORD_NO, 1);
}
