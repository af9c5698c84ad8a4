/*
 * Lets the user pick a rider for one order and sends the assignment. FORDER_NO and
 * FORDER_STATUS_CD must be set before the list is loaded, since the request, the marking of the
 * current rider and the assignment all read them. func_GetWorkAbleList() fills the grid and the
 * order's store and rider fields, and proc_Show() brings the window up. A click on a name, the
 * cell button and the keyboard all end in assignFocused(), which releases the current rider first
 * if there is one and hides the window once the order is assigned. The nearby map is separate: it
 * posts the login codes and the order number to an embedded browser.
 */
#include "orders/ORD_WORKU.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/OrderCodes.h"
#include "foundation/uTcpClient.h"
#include "foundation/uLanSet.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"
#include "foundation/ufunc_system.h"
#include "orders/ORDU.h"
#include "orders/OrderRequests.h"
#include "platform/Browser.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/CellButton.h"
#include "widgets/GridView.h"
#include "widgets/PopupForm.h"
#include "widgets/WindowInFront.h"

TFRM_ORD_WORK *FRM_ORD_WORK = nullptr;

namespace {

const QString kWorkAbleReq = QStringLiteral("CS01_17_V01");

// Fields of the order's row of the riders reply: its store and its rider.
namespace OrderStoreField {
enum : int { StoreCode = 0, StoreName = 1, StoreLatitude = 2, StoreLongitude = 3, RiderCode = 4 };
} // namespace OrderStoreField

// Fields of a rider row of the riders reply.
namespace RiderField {
// Position 1 of a rider row is not read.
enum : int { Code = 0, Name = 2, RunningOrders = 3, Tel = 4 };
} // namespace RiderField

// The rider code column is the only one marked false. It is there for assignFocused(), which reads
// the code back from the chosen row.
constexpr GridColumnDef kColumns[] = {
    {TFRM_ORD_WORK::CTV_DVRY_VIEWColumn1, "기사명", true},
    {TFRM_ORD_WORK::CTV_DVRY_VIEWColumn2, "연락처", true},
    {TFRM_ORD_WORK::CTV_DVRY_VIEWColumn3, "운행(배차+출발)", true},
    {TFRM_ORD_WORK::CTV_DVRY_VIEWColumn5, "지정배차", true},
    {TFRM_ORD_WORK::CTV_DVRY_VIEWColumn6, "기사코드", false},
};

} // namespace

TFRM_ORD_WORK::TFRM_ORD_WORK(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    // Made once, shown from more than one window: above whichever opened it.
    proc_OpenAboveOpener(this);
    setObjectName(QStringLiteral("FRM_ORD_WORK"));
    setWindowTitle(QStringLiteral("배송원 관제"));
    resize(761, 646);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    lbWorkTitle = new QLabel(QStringLiteral("배송원 배차"), this);
    lbWorkTitle->setObjectName(QStringLiteral("lbWorkTitle"));
    lbWorkTitle->setFixedHeight(30);
    // Colour value 6988288: red 0, green 162, blue 106.
    lbWorkTitle->setStyleSheet(
        QStringLiteral("background-color: rgb(0, 162, 106); color: white; font-weight: bold; padding-left: 8px;"));
    root->addWidget(lbWorkTitle);

    cxGrid1 = new GridView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // Both names point to the same grid, so a change made through one is seen through the other.
    CTV_DVRY_VIEW = cxGrid1;
    cxGrid1->addColumns(kColumns);
    proc_SetAccessName(cxGrid1, QStringLiteral("배송원 배차"));
    GridModel *m = cxGrid1->gridModel();
    m->setColumnAlignment(m->columnIndex(QString::fromLatin1(CTV_DVRY_VIEWColumn3)), Qt::AlignRight | Qt::AlignVCenter);
    QFont gridFont(QStringLiteral("굴림체"));
    gridFont.setPixelSize(13);
    cxGrid1->setFont(gridFont);
    cxGrid1->setDataRowHeight(30);
    cxGrid1->setHeaderHeight(30);
    cxGrid1->setWordWrap(true);
    cxGrid1->horizontalHeader()->setSectionsMovable(false);
    cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // A click or key press is meant to choose a rider, so it must not open a cell editor.
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The current rider's cell is a yellow face, not a button.
    const int assignColumn = m->columnIndex(QString::fromLatin1(CTV_DVRY_VIEWColumn5));
    proc_SetCellButtons(cxGrid1, assignColumn,
                        new CellButtonDelegate(
                            QStringLiteral("배차지정"),
                            [this](const QModelIndex &index) {
                                // The row is made current first, because assignFocused() works on
                                // the focused record and is not told which button was pressed.
                                cxGrid1->setCurrentIndex(index);
                                CTV_DVRY_VIEWColumn5PropertiesButtonClick();
                            },
                            this, [](const QModelIndex &index) {
                                CellButtonDelegate::Face face;
                                // "1" stands for a plain button. func_GetWorkAbleList() writes
                                // gLanText[29] into the current rider's cell instead, and that
                                // gets the yellow face.
                                if (index.data().toString() != QLatin1String("1")) {
                                    face.own = true;
                                    face.caption = gLanText[29];
                                    face.fill = QColor(255, 255, 0);
                                }
                                return face;
                            }));
    // Only a click assigns (the button has its own): a double click is one
    // click of the view, and a double click is no other. From the keyboard,
    // Enter or Space on a rider's row assigns as a click on his name does.
    connect(cxGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // A press in the button column is already handled by the delegate; passing it on as well
        // would handle one press twice.
        if (index.column() != cxGrid1->columnIndex(QString::fromLatin1(CTV_DVRY_VIEWColumn5)))
            CTV_DVRY_VIEWCellClick(index.column());
    });
    proc_PressRowByKeys(cxGrid1, [this] { assignFocused(); });
    // Escape closes the picker as its close button does.
    proc_EscapeCloses(this);
    root->addWidget(cxGrid1, 1);

    Chromium1 = func_NewBrowser(this);
    Chromium1->setObjectName(QStringLiteral("Chromium1"));
    Chromium1->hide();
    Chromium1->loadUrl(QStringLiteral("about:blank"));
}

// Drops what the last reply said about the store and rider. The order number and status are left
// alone, since they are set from outside and the request that follows needs them.
void TFRM_ORD_WORK::proc_ClearVariant()
{
    FORD_ST_CODE.clear();
    FORD_ST_NAME.clear();
    FSA_LAT_Y.clear();
    FSA_LAN_X.clear();
    FCTH_WK_CODE.clear();
}

// Returns true only when each page of the reply succeeded. The order's fields are cleared at once,
// but the old rows go only after a reply has come, so a call that gets no reply leaves them in the
// grid.
bool TFRM_ORD_WORK::func_GetWorkAbleList(const QString &sBrCode)
{
    proc_ClearVariant();
    // Only users of kind "7" choose a branch, so only they are asked to; for others the call just
    // fails.
    if (sBrCode.isEmpty()) {
        if (func_UserKind() == QLatin1String("7"))
            func_ShowMsg(QStringLiteral("총판을 선택해야 합니다. "), QStringLiteral("I"));
        return false;
    }
    // Puts "5" in place of the first character of the user type and keeps up to three that follow:
    // "1234" becomes "5234".
    const QString kind = QStringLiteral("5") + QString(gUserInfo.USER_TYPE_CD).mid(1, 3);
    const QString val = func_JoinVal({kind, gUserInfo.HD, sBrCode, gUserInfo.ST, gUserInfo.MULTI_TYPE, FORDER_NO});
    const TReplyPages pages =
        func_SendRecvReplies(gTcpClient, kWorkAbleReq, QStringLiteral("ADM1"), val, QStringLiteral("3000"), 30000);
    if (pages.isEmpty()) {
        proc_WriteLog(kWorkAbleReq + QStringLiteral(" ERR[NO RESULT]"));
        return false;
    }
    GridModel *m = CTV_DVRY_VIEW->gridModel();
    m->clearRecords();
    m->beginUpdate();
    bool loaded = true;
    for (const TServerReply &page : pages) {
        // Leaves by break and not by return, so that endUpdate() is still reached. Rows from
        // earlier pages stay in the grid, but the result is false.
        if (!page.isSuccess()) {
            func_ShowMsg(gLanText[0] + QStringLiteral("\r\n") + page.outMsg(), QStringLiteral("I"));
            proc_WriteLog(kWorkAbleReq + QStringLiteral(" is Fail ") + page.outCode() + QLatin1Char(':') + page.outMsg());
            loaded = false;
            break;
        }
        // Read before the riders, because the marking below compares each of them with
        // FCTH_WK_CODE. A later page without such a row keeps the values already read.
        for (const QJsonValue &row : page.rows(1)) {
            FORD_ST_CODE = func_RowCol(row, OrderStoreField::StoreCode);
            FORD_ST_NAME = func_RowCol(row, OrderStoreField::StoreName);
            FSA_LAT_Y = func_RowCol(row, OrderStoreField::StoreLatitude);
            FSA_LAN_X = func_RowCol(row, OrderStoreField::StoreLongitude);
            FCTH_WK_CODE = func_RowCol(row, OrderStoreField::RiderCode);
        }
        // The current rider is marked only while the order has one.
        const bool marks = FORDER_STATUS_CD != OrderState::Requested && FORDER_STATUS_CD != OrderState::RequestedCounted
                           && !FCTH_WK_CODE.isEmpty();
        for (const QJsonValue &row : page.rows(2)) {
            const int r = m->appendRecord();
            const QString code = func_RowCol(row, RiderField::Code);
            m->setValue(r, QString::fromLatin1(CTV_DVRY_VIEWColumn1), func_RowCol(row, RiderField::Name));
            m->setValue(r, QString::fromLatin1(CTV_DVRY_VIEWColumn2),
                        func_PhoneMask(func_RowCol(row, RiderField::Tel), 0));
            // A missing or unreadable count is stored as 0.
            m->setValue(r, QString::fromLatin1(CTV_DVRY_VIEWColumn3),
                        func_IntOr(func_RowCol(row, RiderField::RunningOrders), 0));
            // For an assigned order whose rider is "R7", the row of "R7" gets gLanText[29] and the
            // other rows get "1". While the order is only requested, each row gets "1".
            m->setValue(r, QString::fromLatin1(CTV_DVRY_VIEWColumn5),
                        marks && FCTH_WK_CODE == code ? gLanText[29] : QStringLiteral("1"));
            m->setValue(r, QString::fromLatin1(CTV_DVRY_VIEWColumn6), code);
        }
    }
    m->endUpdate();
    return loaded;
}

void TFRM_ORD_WORK::proc_Show()
{
    // Placed before show(), so the window does not appear in one spot and jump to another. It may
    // already be open behind others, hence raise() and activateWindow().
    proc_CentreOnMain(this);
    show();
    raise();
    activateWindow();
}

void TFRM_ORD_WORK::CTV_DVRY_VIEWCellClick(int column)
{
    // Only the name assigns. A click on the telephone or the order count just selects the row.
    if (column == CTV_DVRY_VIEW->columnIndex(QString::fromLatin1(CTV_DVRY_VIEWColumn1)))
        assignFocused();
}

void TFRM_ORD_WORK::CTV_DVRY_VIEWColumn5PropertiesButtonClick()
{
    assignFocused();
}

// Sends up to two requests for the focused rider. An order that already has a rider is first
// released, and the new assignment goes out only if that worked; otherwise it is assigned
// directly, as released starts out true. outcome holds the result of the last request sent, and
// the code after the requests relies on that.
void TFRM_ORD_WORK::assignFocused()
{
    const int record = CTV_DVRY_VIEW->focusedRecord();
    if (record < 0 || m_assigning)
        return;
    // One press sends once: the list takes no click while the requests run.
    m_assigning = true;
    ButtonBusy busy(CTV_DVRY_VIEW);
    const QString wkCode =
        CTV_DVRY_VIEW->gridModel()->value(record, QString::fromLatin1(CTV_DVRY_VIEWColumn6)).toString();
    bool assigned = false;
    bool released = true;
    TSendOutcome outcome = TSendOutcome::Answered;
    if (FORDER_STATUS_CD == OrderState::Assigned || FORDER_STATUS_CD == OrderState::PickedUp) {
        const QString result =
            func_CallOrderProc(kOrderStatusReq, func_OrderStatusVal(FORDER_NO, FORDER_STATUS_CD,
                                                                    OrderState::AssignmentCancelled, QString()),
                               QString(), QString(), &outcome);
        released = func_OrderProcDone(result);
        // A lost answer gets no message here, because it is not known whether the release was
        // made; the end of the method deals with it.
        if (!released && outcome != TSendOutcome::Lost)
            func_ShowMsg(func_CallProcMessage(result), QStringLiteral("I"));
    }
    if (released) {
        assigned = func_OrderProcDone(func_CallOrderProc(kOrderAssignReq, func_OrderAssignVal(FORDER_NO, wkCode),
                                                         gLanText[3], gLanText[0], &outcome));
        if (!assigned && outcome == TSendOutcome::NotSent)
            func_ShowMsg(gLanText[43], QStringLiteral("I"));
    }
    // Reset before the returns below. The window is hidden and used again, so a flag left set
    // would block later assignments.
    m_assigning = false;
    if (assigned) {
        hide();
        return;
    }
    // A refused or unsent request leaves the picker open, so the user can try again or choose
    // another rider.
    if (outcome != TSendOutcome::Lost)
        return;
    // The release or the assignment may have been made: this list (its
    // rider marked, the state it was opened on) is no longer the order's.
    // The board reads the order again before it is sent to any rider.
    hide();
    // With the order board present, the unclear change is handed to it together with the order
    // number; without it, the user is only told.
    if (FRM_ORD)
        FRM_ORD->proc_OrderChangeUnknown(FORDER_NO, QStringLiteral("배차"));
    else
        proc_TellOrderChangeUnknown(QStringLiteral("배차"));
}

QByteArray func_WorkAbleMapBody(const QString &OrdNo)
{
    // UTF-8 form values, each encoded so that no value can add a field.
    QByteArray body;
    const std::pair<const char *, QString> fields[] = {
        {"USER_TYPE_CD", gUserInfo.USER_TYPE_CD}, {"HD_CODE", gUserInfo.HD}, {"BR_CODE", gUserInfo.BR},
        {"ST_CODE", gUserInfo.ST}, {"MULTI_TYPE", gUserInfo.MULTI_TYPE}, {"ORD_NO", OrdNo}};
    for (const auto &[name, value] : fields) {
        // The separator goes before each field but the first, giving "USER_TYPE_CD=..&HD_CODE=..".
        // Only the values are encoded, since the names are fixed plain ASCII.
        if (!body.isEmpty())
            body += '&';
        body += name;
        body += '=';
        body += func_FormValue(value, QByteArrayLiteral("-._~"), false);
    }
    return body;
}

void TFRM_ORD_WORK::proc_GetWorkAbleMap()
{
    // Sent as a form post, so the codes travel in the request body and not in the address.
    // FORDER_NO must already be the order wanted.
    Chromium1->postForm(gsUrlStoreAroundDelivery, func_WorkAbleMapBody(FORDER_NO));
}
