// The main window's common codes: the hidden code combos they fill, the
// grid columns and the cancel-reason menus that take the combos' items after
// each load, and the load itself.
#include "main/MainLoads.h"
#include "main/MainLoads_Parts.h"

#include <QAction>
#include <QColor>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include "foundation/OrderCodes.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "widgets/GridModel.h"
#include "widgets/ImageCombo.h"

using namespace mainloads_parts;

namespace {

// ---- the code combos ---------------------------------------------------------------

struct FixedState
{
    QString value;
    QString description;
    // Position of the state's picture in orderStateIcon, 0 to 8, or -1 for a state that gets no
    // picture.
    int image;
};

// The item of "상품완료취소": a goods completion taken back.
constexpr QLatin1String kGoodsCompletionCancelled{"0"};

// The order states the state combo always holds; the common codes only add to them.
const QList<FixedState> &orderStates()
{
    // The order here is the order of the items in the state combo, because gCodeCombos adds them
    // one by one from the top. An image number has to stay below the count of colours in
    // orderStateIcon, as that function indexes its table without a check.
    static const QList<FixedState> states = {
        {OrderState::Accepted, QStringLiteral("접수"), 0},
        {OrderState::Requested, QStringLiteral("요청"), 1},
        {OrderState::Assigned, QStringLiteral("배차"), 2},
        {OrderState::PickedUp, QStringLiteral("출발"), 3},
        {OrderState::Completed, QStringLiteral("완료"), 4},
        {OrderState::Cancelled, QStringLiteral("취소"), 5},
        {OrderState::Inquiry, QStringLiteral("문의"), 6},
        {OrderState::Waiting, QStringLiteral("대기"), 7},
        {OrderState::GoodsCompleted, QStringLiteral("상품완료"), 8},
        {OrderState::WaitingShown, QStringLiteral("대기"), 7},
        {OrderState::RequestedCounted, QStringLiteral("요청"), 1},
        {OrderState::WaitingReleased, QStringLiteral("대기해제"), -1},
        {OrderState::Reserved, QStringLiteral("예약"), -1},
        {OrderState::ReservationReleased, QStringLiteral("예약해제"), -1},
        {OrderState::Reaccepted, QStringLiteral("재접수"), -1},
        {OrderState::AssignmentCancelled, QStringLiteral("배차취소"), -1},
        {OrderState::PickUpCancelled, QStringLiteral("출발취소"), -1},
        {OrderState::Refused, QStringLiteral("주문거절"), -1},
        {OrderState::Modified, QStringLiteral("주문수정"), -1},
        {OrderState::GoodsCompleted, QStringLiteral("상품완료"), -1},
        {kGoodsCompletionCancelled, QStringLiteral("상품완료취소"), -1},
    };
    return states;
}

// The image number is kept under a role of its own beside the icon, since a QIcon cannot be asked
// which picture it was made from. Roles from Qt::UserRole upwards are left to the application.
constexpr int kImageIndexRole = Qt::UserRole + 7;

// The nine order-state pictures: a dot in the state's colour.
QIcon orderStateIcon(int index)
{
    // Indexed directly by the image number, so index must be 0 to 8. addStateItem filters out the
    // negative numbers before it calls here.
    static const QColor colours[] = {QColor(0x2e, 0x7d, 0x32), QColor(0xf9, 0xa8, 0x25), QColor(0x15, 0x65, 0xc0),
                                     QColor(0x6a, 0x1b, 0x9a), QColor(0x60, 0x60, 0x60), QColor(0xc6, 0x28, 0x28),
                                     QColor(0x00, 0x83, 0x8f), QColor(0x8d, 0x6e, 0x63), QColor(0x2e, 0x3b, 0x4e)};
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colours[index]);
    p.setPen(Qt::NoPen);
    // A circle of 10 from (1, 1) in a 12 by 12 pixmap leaves one transparent pixel on each side,
    // so the smoothed edge is not cut off.
    p.drawEllipse(1, 1, 10, 10);
    return QIcon(pm);
}

// Appends one state and then works on the last position, count() - 1, to attach its image number.
// The number is stored even when it is -1; only the icon is left out then, because a negative
// number must not reach the colour table.
void addStateItem(ImageCombo *combo, const QString &value, const QString &description, int image)
{
    combo->addItem(value, description);
    const int i = combo->count() - 1;
    combo->setItemData(i, image, kImageIndexRole);
    if (image >= 0)
        combo->setItemIcon(i, orderStateIcon(image));
}

// Null until gCodeCombos is first called, and again after proc_FreeCodeCombos.
TMainCodeCombos *g_combos = nullptr;

// Both the freeing and the emptying before a reload go through this list. A combo added to
// TMainCodeCombos needs an entry here as well as in the creation table of gCodeCombos, or it is
// never deleted and keeps its old items on a reload.
QList<ImageCombo *> allCombos(const TMainCodeCombos &c)
{
    return {c.CCB_O8, c.CCB_O3,  c.CCB_O7, c.CCB_O1, c.CCB_O2,  c.CCB_O4, c.CCB_O4_1,
            c.CCB_WA, c.CCB_MT, c.CCB_BK, c.CCB_UT, c.CCB_VAN, c.CCB_CID};
}

// ---- code columns and cancel menus ------------------------------------------------

struct CodeColumn
{
    const char *form;
    const char *column;
    // A member pointer rather than a combo, so the table can be constant and exist before the
    // combos do; proc_CopyCodeColumns applies it to the live set.
    ImageCombo *TMainCodeCombos::*source;
};

// Which combo supplies the items of which grid column. The same column name may stand under two
// forms, so an entry counts only for models registered with its form name. Several columns can
// share one combo: every delivery type column here takes CCB_O8.
const CodeColumn kCodeColumns[] = {
    {"FRM_ORD", "CTV_MAIN_DRVY_TYPE_CD", &TMainCodeCombos::CCB_O8},
    {"FRM_ORD", "CTV_MAIN_ST_DVRY_TYPE_CD", &TMainCodeCombos::CCB_O8},
    {"FRM_ORD", "CTV_MAIN_CTH_DVRY_TYPE_CD", &TMainCodeCombos::CCB_O8},
    {"FRM_ORD", "CTV_MAIN_COMP_DVRY_TYPE_CD", &TMainCodeCombos::CCB_O8},
    {"FRM_ORD", "CTV_MAIN_COMP_ST_DVRY_TYPE_CD", &TMainCodeCombos::CCB_O8},
    {"FRM_ORD", "CTV_MAIN_COMP_CTH_DVRY_TYPE_CD", &TMainCodeCombos::CCB_O8},
    {"FRM_ORD_OLD", "CTV_MAIN_ST_DVRY_TYPE_CD", &TMainCodeCombos::CCB_O8},
    {"FRM_ORD_OLD", "CTV_MAIN_CTH_DVRY_TYPE_CD", &TMainCodeCombos::CCB_O8},
    {"FRM_ORD", "CTV_MAIN_ORD_PATH_CD", &TMainCodeCombos::CCB_O3},
    {"FRM_ORD", "CTV_MAIN_COMP_ORD_PATH_CD", &TMainCodeCombos::CCB_O3},
    {"FRM_ORD", "CTV_MAIN_TYPE_CD", &TMainCodeCombos::CCB_O1},
    {"FRM_ORD", "CTV_MAIN_COMP_TYPE_CD", &TMainCodeCombos::CCB_O1},
    {"FRM_ORD", "CTV_MAIN_VAN_TYPE_CD", &TMainCodeCombos::CCB_VAN},
    {"FRM_ORD", "CTV_MAIN_COMP_VAN_TYPE_CD", &TMainCodeCombos::CCB_VAN},
    {"FRM_MAIN", "CTV_DVRY_VIEWColumn9", &TMainCodeCombos::CCB_WA},
    {"FRM_MAIN", "CTV_MESSAGEColumn5", &TMainCodeCombos::CCB_MT},
};

struct RegisteredModel
{
    QString form;
    // Guarded, because a grid may be destroyed while it is still registered; the pointer then
    // turns null and proc_CopyCodeColumns drops the entry.
    QPointer<GridModel> model;
};
QList<RegisteredModel> g_codeModels;

struct RegisteredMenu
{
    QPointer<QMenu> menu;
    std::function<void(QAction *)> onClick;
};
// One slot for each TCancelMenu value, which is used directly as the index. A new kind of menu
// needs a larger array and a place in the loop of proc_BuildCancelMenus.
RegisteredMenu g_cancelMenus[3];

// Names of the dynamic properties that carry an item's number and text. The setter and both
// readers share them, so they cannot drift apart.
const char *kTagProperty = "Tag";
const char *kHintProperty = "Hint";

// Replaces the items of one registered menu with one item per cancel reason, where first is the
// reason's code and second its text. A menu that was never registered, or has been destroyed
// since, is passed over.
void rebuildCancelMenu(TCancelMenu which, const QList<ImageCombo::Item> &reasons)
{
    RegisteredMenu &reg = g_cancelMenus[int(which)];
    if (!reg.menu)
        return;
    reg.menu->clear();
    for (const ImageCombo::Item &reason : reasons) {
        // Items belong to their menu, so emptying the menu frees them.
        auto *item = new QAction(reason.second, reg.menu);
        // In the order status menu the tag says which state to set and the hint carries the reason
        // code. In the other two menus the tag itself is the reason, as a number.
        if (which == TCancelMenu::OrderStatusCancel)
            proc_SetMenuItemTag(item, OrderStateNumber::Cancelled, reason.first);
        else
            proc_SetMenuItemTag(item, func_CancelReasonTag(reason.first));
        // Copied into the connection, so the item does not depend on the slot in g_cancelMenus.
        // Items already built keep their handler when the slot is registered anew, until the menu
        // is rebuilt. The item is also the connection's context, so the captured pointer cannot
        // outlive it.
        const auto onClick = reg.onClick;
        QObject::connect(item, &QAction::triggered, item, [item, onClick] {
            if (onClick)
                onClick(item);
        });
        reg.menu->addAction(item);
    }
}

// Takes one code row: first into gComCodeList, whatever its group or status, then into the combo
// of its group, if it has one. value() gives an empty string for a missing field, so a short row
// leaves its last fields empty instead of reading past the end.
void comCodeRow(const QStringList &f)
{
    TCOM_CODE_LIST c;
    c.SY_CODE = f.value(0);
    c.SY_NAME = f.value(1);
    c.DT_CODE = f.value(2);
    c.DT_NAME = f.value(3);
    c.MOD_DATE = f.value(4);
    c.VIEW_ORDER = f.value(5);
    c.PARENT_SY_CODE = f.value(6);
    c.PARENT_DT_CODE = f.value(7);
    c.DT_VALUE = f.value(8);
    c.DATA_STATUS = f.value(9);
    c.DT_VALUE2 = f.value(10);
    gComCodeList.append(c);

    TMainCodeCombos &cc = gCodeCombos();
    const QString sy = c.SY_CODE;
    // Only the groups O8, O3 and O4 look at this; the other groups take inactive codes into their
    // combos too.
    const bool active = c.DATA_STATUS == "1";
    const auto add = [&](ImageCombo *combo) { combo->addItem(c.DT_CODE, c.DT_NAME); };
    if (sy == QLatin1String("O8")) {
        if (active)
            add(cc.CCB_O8);
    } else if (sy == QLatin1String("O3")) {
        if (active)
            add(cc.CCB_O3);
    } else if (sy == QLatin1String("O7")) {
        add(cc.CCB_O7);
    } else if (sy == QLatin1String("O1")) {
        add(cc.CCB_O1);
    } else if (sy == QLatin1String("O2")) {
        // Known states keep their fixed item; only unknown ones are added.
        const bool known = cc.CCB_O2->setValue(c.DT_CODE);
        // New states go in with image -1 and so without an icon. This combo is not emptied before
        // a reload, which is why the lookup comes first: without it, each load would add the same
        // states again.
        if (!known || cc.CCB_O2->description().trimmed().isEmpty())
            addStateItem(cc.CCB_O2, c.DT_CODE, c.DT_NAME, -1);
    } else if (sy == QLatin1String("O4")) {
        if (active) {
            // CCB_O4 gets every active reason and is the source of the cancel menus. CCB_O4_1
            // holds just those whose DT_VALUE is "1", so an active reason with "0" appears in the
            // first combo only.
            add(cc.CCB_O4);
            if (c.DT_VALUE == QLatin1String("1"))
                add(cc.CCB_O4_1);
        }
    } else if (sy == QLatin1String("WA")) {
        add(cc.CCB_WA);
    } else if (sy == QLatin1String("MT")) {
        add(cc.CCB_MT);
    } else if (sy == QLatin1String("CT")) {
        add(cc.CCB_BK);
    } else if (sy == QLatin1String("UT")) {
        add(cc.CCB_UT);
    } else if (sy == QLatin1String("VT")) {
        add(cc.CCB_VAN);
    }
}

} // namespace

// ---- code combos ---------------------------------------------------------------------

TMainCodeCombos &gCodeCombos()
{
    // Built on first use and then shared by all callers. The combos have no parent, so they stay
    // alive until proc_FreeCodeCombos deletes them. As they are widgets, the first call needs a
    // running QApplication.
    if (!g_combos) {
        g_combos = new TMainCodeCombos;
        TMainCodeCombos &c = *g_combos;
        const QList<QPair<ImageCombo **, const char *>> made = {
            {&c.CCB_O8, "CCB_O8"}, {&c.CCB_O3, "CCB_O3"},     {&c.CCB_O7, "CCB_O7"}, {&c.CCB_O1, "CCB_O1"},
            {&c.CCB_O2, "CCB_O2"}, {&c.CCB_O4, "CCB_O4"},     {&c.CCB_O4_1, "CCB_O4_1"},
            {&c.CCB_WA, "CCB_WA"}, {&c.CCB_MT, "CCB_MT"},     {&c.CCB_BK, "CCB_BK"}, {&c.CCB_UT, "CCB_UT"},
            {&c.CCB_VAN, "CCB_VAN"}, {&c.CCB_CID, "CCB_CID"},
        };
        // Has to run before the states are added below, since CCB_O2 must exist by then.
        for (const auto &m : made) {
            *m.first = new ImageCombo;
            (*m.first)->setObjectName(QString::fromLatin1(m.second));
            (*m.first)->hide();
        }
        for (const FixedState &s : orderStates())
            addStateItem(c.CCB_O2, s.value, s.description, s.image);
    }
    return *g_combos;
}

// Deletes the combos and the struct that holds them. References taken from gCodeCombos earlier are
// invalid afterwards; a later call builds a new set that holds only the fixed states. A second
// call in a row does nothing.
void proc_FreeCodeCombos()
{
    if (!g_combos)
        return;
    for (ImageCombo *c : allCombos(*g_combos))
        delete c;
    delete g_combos;
    g_combos = nullptr;
}

int func_CodeComboImageIndex(const ImageCombo *Combo, int Index)
{
    // An item added without the role yields an invalid variant and so -1, the same answer as for a
    // state stored with -1.
    const QVariant v = Combo->itemData(Index, kImageIndexRole);
    return v.isValid() ? v.toInt() : -1;
}

// Only remembers the model; its columns receive their items at the next proc_CopyCodeColumns.
// Several models can be registered under one form name.
void proc_RegisterCodeColumns(const QString &FormName, GridModel *Model)
{
    g_codeModels.append({FormName, Model});
}

void proc_CopyCodeColumns()
{
    // Must come first, because the loop below uses each model without testing it.
    g_codeModels.removeIf([](const RegisteredModel &m) { return m.model.isNull(); });
    TMainCodeCombos &cc = gCodeCombos();
    for (const RegisteredModel &m : std::as_const(g_codeModels)) {
        for (const CodeColumn &c : kCodeColumns) {
            if (m.form != QLatin1String(c.form))
                continue;
            const int column = m.model->columnIndex(QString::fromLatin1(c.column));
            // A form's columns may be spread over several grids, so a model need not have every
            // column listed for its form; the ones it lacks are skipped.
            if (column >= 0)
                m.model->setColumnItems(column, (cc.*c.source)->items());
        }
    }
}

void proc_RegisterCancelMenu(TCancelMenu Which, QMenu *Menu, std::function<void(QAction *)> OnClick)
{
    // A second registration for the same kind replaces the first, and the menu stays as it is
    // until proc_BuildCancelMenus runs.
    g_cancelMenus[int(Which)] = {Menu, std::move(OnClick)};
}

void proc_BuildCancelMenus()
{
    // Read once, so all three menus get the same reasons in the same order.
    const QList<ImageCombo::Item> reasons = gCodeCombos().CCB_O4->items();
    for (TCancelMenu m : {TCancelMenu::OrderPopup, TCancelMenu::OrderStatusCancel, TCancelMenu::ModifyPopup})
        rebuildCancelMenu(m, reasons);
}

int func_MenuItemTag(const QAction *Item)
{
    // A null item and an item without a tag both give 0, so a tag of 0 cannot be told from none.
    return Item ? Item->property(kTagProperty).toInt() : 0;
}

QString func_MenuItemHint(const QAction *Item)
{
    return Item ? Item->property(kHintProperty).toString() : QString();
}

// Item must not be null here, unlike in the two readers above.
void proc_SetMenuItemTag(QAction *Item, int Tag, const QString &Hint)
{
    Item->setProperty(kTagProperty, Tag);
    Item->setProperty(kHintProperty, Hint);
}

int func_CancelReasonTag(const QString &Code)
{
    // 1001 is handed over as the number to use when the code cannot be read as one.
    return func_IntOr(Code, 1001);
}

void proc_Load_ComCode()
{
    TMainCodeCombos &cc = gCodeCombos();
    const LoadEnd end = runLoad(QStringLiteral("CS00_01_V01"), QStringLiteral("ADM3"), emptyVal(5),
                                [&](qsizetype rows) {
                                    // Runs only once a page has arrived, so without a reply the
                                    // old codes stay. Two combos are left out of the emptying:
                                    // CCB_O2 keeps its fixed states, and CCB_CID is filled by
                                    // proc_Load_ConfigCode, not from these rows.
                                    emptyFor(gComCodeList, rows);
                                    for (ImageCombo *c : allCombos(cc))
                                        if (c != cc.CCB_O2 && c != cc.CCB_CID)
                                            c->clearItems();
                                },
                                [](const QJsonArray &rows) {
                                    for (const QJsonValue &row : rows)
                                        comCodeRow(fieldRow(row));
                                });
    // After NoReply or Exception the grids and menus keep the items they had. A load that ended as
    // Failed still goes on, as the combos may have been emptied and filled by then.
    if (end != LoadEnd::Completed && end != LoadEnd::Failed)
        return;
    // Columns and menus are both taken from the combos, so they can only follow once the last page
    // has been read.
    proc_CopyCodeColumns();
    proc_BuildCancelMenus();
}
