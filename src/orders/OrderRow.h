#pragma once
// The order row of the boards: the columns of the order grids in their
// design order, reading a row text into its fields, and what each column
// shows (destination text, masked telephone, payment texts). Works on the
// shared GridModel without any widget, so the refresh and its tests use the
// same code.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

#include "foundation/KeyList.h"

class GridModel;
class GridRecord;

// Column positions of an order grid; a grid made by func_MakeOrderGrid has
// its columns in this order, so a position is also the model's column index.
namespace OrdCol {
enum : int {
    CHK, TODAY_ALL_NO, TODAY_NO, ST_DVRY_TYPE_CD, ORD_BR_NAME, ORD_ST_NAME, ORD_PATH_CD, STATUS_CD, READY_TIME,
    ADD_TIME, ORD_DATE, CTH_DATE, CTH_WK_ARR_TIME, PICKUP_DATE, END_DATE, CU_TEL, CU_050_NUM, END_CNT, ADDR4,
    DISTANCE, DVRY_AMT, EX_CHARGE, GOODS_NAME, ORD_AMT, DISCOUNT_AMT, SRV_AMT, PAY_MILEAGE, PAY_AMT, PAY_TYPE_CD,
    TRAN_TYPE, MNG_FEE, CTH_DVRY_TYPE_CD, CTH_ST_NAME, CTH_ST_TEL, WK_NAME, WK_TEL, ORD_MEMO, CU_NAME, DRVY_CNT,
    TAKEOUT_YN, ORD_NO, ORG_PAY_TYPE, CASH_CNT, CASH_AMT, PUT_ID, MULTI_END_CNT, MNG_TYPE, VAN_TYPE_CD,
    CARD_APPR_NUM, POS_ORD_CODE, TAKEOUT_DATE, WK_INOUT, DRVY_TYPE_CD, ORD_TODAY_ADD_NO, ORD_DATE2, PICKUP_DATE2,
    TAKEOUT_DATE2, END_DATE2, ORD_ST_CODE, XY_ACC_TYPE, EA_ADDR5, TYPE_CD, ORD_NO2, READY_TIME2, CU_TEL2, BR_CODE,
    WK_TEL2, CTH_BR_CODE, CTH_ST_CODE, CTH_DATE2, CTH_WK_ARR_TIME2, MOD_DATE, MOD_USER_ID, MASTER_ST_CODE,
    CTH_MNG_BR_CODE, CTH_MNG_HD_CODE, ORD_HD_CODE, EA_ADDR_MOD_CNT, CTH_WK_ARR_DATE, READY_CTH_YN, EA_ADDR_10,
    CTH_WK_CODE, ACQUIRER_NAME, EA_LAT_Y, EA_LNG_X, READY_CHANGE_DATE2, ORD_ST_LAT_Y, ORD_ST_LNG_X,
    ORD_ST_DISTANCE, SA_LAT_Y, SA_LNG_X, SHARE_CALL, SHARE_OVER, DVRY_TAX_YN, DVRY_NLT_TYPE, ST_DVRY_HD_CODE,
    ST_DVRY_BR_CODE, CHARGE_HISTORY, DVRY_GRP_TYPE, READY_CHANGE_DATE, ORD_ST_TEL, ROW_DEL, ARR_TIME,
    Count
};
} // namespace OrdCol

struct TOrderColumnDef
{
    const char *field;   // the column name without the grid's prefix
    const char *caption;
    bool internal;       // kept for the program, never shown to the user
};
extern const std::array<TOrderColumnDef, OrdCol::Count> kOrderColumns;

// The component name of a column in a grid whose columns start with Prefix
// ("CTV_MAIN_", "CTV_MAIN_COMP_"). Three live-grid names are spelt their
// own way and kept, since settings files store them.
QString func_OrderColumnName(const QString &Prefix, int Column);

// Field positions of an order row as the server sends it (the board's
// orders, the past orders, the dispatch screens' orders). Fields 7 and 85
// are sent but read by nobody. The column a field lands in is named beside it.
namespace OrderField {
enum : int {
    OrderNo = 0,             // ORD_NO
    StoreSequence = 1,       // TODAY_NO: the order's number at its store today
    TodayAddNo = 2,          // ORD_TODAY_ADD_NO
    TodayAllNo = 3,          // TODAY_ALL_NO: the order's number today
    Kind = 4,                // TYPE_CD (OrderKind)
    State = 5,               // STATUS_CD (OrderState)
    AcceptedAt = 6,          // ORD_DATE2
    PickedUpAt = 8,          // PICKUP_DATE2
    TakeoutAt = 9,           // TAKEOUT_DATE2: when a takeout is to be picked up
    CompletedAt = 10,        // END_DATE2
    CustomerTel = 11,        // CU_TEL
    CompletedCount = 12,     // END_CNT
    DestAddress = 13,        // the destination's parcel address
    DistanceMetres = 14,     // DISTANCE
    DeliveryFee = 15,        // DVRY_AMT
    GoodsAmount = 16,        // ORD_AMT
    Discount = 17,           // DISCOUNT_AMT
    ServiceCharge = 18,      // SRV_AMT
    PayMarker = 19,          // "1": paid on delivery, anything else prepaid
    PayKind = 20,            // PAY_TYPE_CD (PayKind)
    PayAmount = 21,          // PAY_AMT
    PayMileage = 22,         // PAY_MILEAGE
    CardApproval = 23,       // TRAN_TYPE
    RiderName = 24,          // WK_NAME
    RiderTel = 25,           // WK_TEL
    Memo = 26,               // ORD_MEMO
    RiderStoreName = 27,     // CTH_ST_NAME
    DeliveryCount = 28,      // DRVY_CNT
    OrderPath = 29,          // ORD_PATH_CD
    RiderStoreTel = 30,      // CTH_ST_TEL
    CustomerName = 31,       // CU_NAME
    Takeout = 32,            // TAKEOUT_YN: "N" for a delivery
    StoreCode = 33,          // ORD_ST_CODE
    StoreName = 34,          // ORD_ST_NAME
    OrderGroup = 35,         // DRVY_TYPE_CD: the ordering store's delivery group
    PositionAccuracy = 36,   // XY_ACC_TYPE
    DestDetail = 37,         // EA_ADDR5: the destination's detail as entered
    ReadyMinutes = 38,       // READY_TIME2
    GoodsName = 39,          // GOODS_NAME
    FirstPayKind = 40,       // ORG_PAY_TYPE
    TransferCount = 41,      // CASH_CNT
    TransferSum = 42,        // CASH_AMT
    BranchCode = 43,         // BR_CODE
    DestBuilding = 44,       // the destination's building, shown in brackets
    DestRoadAddress = 45,    // the destination's road address
    EnteredBy = 46,          // PUT_ID
    AssignedBranchCode = 47, // CTH_BR_CODE
    AssignedStoreCode = 48,  // CTH_ST_CODE
    RiderArrivalTime = 49,   // CTH_WK_ARR_TIME2: "hhnn"
    AssignedAt = 50,         // CTH_DATE2
    RequestedAt = 51,        // READY_CHANGE_DATE2: when the order was requested
    ReceivingGroup = 52,     // CTH_DVRY_TYPE_CD
    NoShareSeconds = 53,     // how long the own group keeps a requested order
    StoreGroup = 54,         // ST_DVRY_TYPE_CD
    MultiCompletedCount = 55, // MULTI_END_CNT
    Surcharge = 56,          // EX_CHARGE
    ManagementKind = 57,     // MNG_TYPE (and WK_INOUT)
    DeliveryCommission = 58, // MNG_FEE
    VanKind = 59,            // VAN_TYPE_CD
    CardApprovalNo = 60,     // CARD_APPR_NUM
    ModifiedBy = 61,         // MOD_USER_ID
    MasterStoreCode = 62,    // MASTER_ST_CODE
    AssignedManagingBranchCode = 63,     // CTH_MNG_BR_CODE
    AssignedManagingHeadOfficeCode = 64, // CTH_MNG_HD_CODE
    HeadOfficeCode = 65,     // ORD_HD_CODE
    DestParcelForm = 66,     // not 0: the destination reads in its parcel form
    RiderArrivedAt = 67,     // CTH_WK_ARR_DATE
    ReadyChangedAfterAssigned = 68, // READY_CTH_YN
    PosOrderCode = 69,       // POS_ORD_CODE
    DestExtra = 70,          // EA_ADDR_10
    RiderCode = 71,          // CTH_WK_CODE
    CardCompany = 72,        // ACQUIRER_NAME
    DestLatitude = 73,       // EA_LAT_Y
    DestLongitude = 74,      // EA_LNG_X
    BranchName = 75,         // ORD_BR_NAME
    StoreLatitude = 76,      // SA_LAT_Y: the pick-up point
    StoreLongitude = 77,     // SA_LNG_X
    RelayNumber = 78,        // CU_050_NUM
    PrintMarker = 79,        // "Y": the automatic printers print the order
    DeliveryTaxed = 80,      // DVRY_TAX_YN
    UnlimitedGroup = 81,     // DVRY_NLT_TYPE
    StoreDeliveryHeadOfficeCode = 82, // ST_DVRY_HD_CODE
    StoreDeliveryBranchCode = 83,     // ST_DVRY_BR_CODE
    ChargeHistory = 84,      // CHARGE_HISTORY
    DeliveryGroupKind = 86,  // DVRY_GRP_TYPE
    ModifiedAt = 87,         // MOD_DATE
    StoreTel = 88,           // ORD_ST_TEL
    ArrivalMinutes = 89,     // ARR_TIME: sent only in rows of 90 fields and more
    CashMarker = 90,         // "2": a cash payment of the second kind (현금(P))
};
} // namespace OrderField

// One order row, split at the separator. Rows of 89 and 90 fields are
// accepted: the fields they lack read as empty.
struct TOrderRow
{
    static constexpr int kFields = 91;
    static constexpr int kFewestFields = 89;
    QStringList f;       // always kFields entries once read
    int received = 0;    // number of fields the row had
    QString text;        // the row as received
    const QString &at(int i) const { return f.at(i); }
    bool hasArrTime() const { return received > OrderField::ArrivalMinutes; }
};
// False (row untouched) for a row of fewer than 89 fields.
bool func_ReadOrderRow(const QString &Text, TOrderRow &Row);
// How the log names a row that cannot be read: its order number, or its
// first 40 characters when it has none.
QString func_BadOrderRowName(const QString &Text);

// Order state as a number: 1001 when the text is not one.
int func_OrderStateNumber(const QString &State);
// Index of a state's counter: 1 for 1001, 2 for 2001/2002, 3 for 3001, 4 for
// 3003, 5 for 4001, 6 for 1002/1007, 7 for 4002, 8 for the rest (0 is the total).
int func_GetStatusTypeIndex(int Status);

// The destination text of a row (ADDR4, print jobs, dispatch lists), before
// the takeout rule empties it.
QString func_OrderDestText(const TOrderRow &Row);
// The destination text the ready queue's merge writes: every address part of
// more than two words loses its first two, whatever they are; trimmed, and
// empty for a takeout order.
QString func_ReadyDestText(const TOrderRow &Row);
// Whether the user sees the customer's number with its last digits hidden:
// a head office outside its own orders and stores, a branch likewise.
bool func_OrderTelMasked(const TOrderRow &Row);
// PAY_TYPE_CD and ORG_PAY_TYPE texts; PayKindText gives a payment code's name.
QString func_OrderPayText(const QString &Marker, const QString &PayKind, const QString &CashMarker);
QString func_OrderOrgPayText(const QString &OrgPayKind, const QString &CashMarker);

// The elapsed-time text of a record (ADD_TIME): since intake, since pick-up
// for 3003, intake to completion for 4001, at the moment Now.
QString func_OrderAddTimeText(const GridModel &Model, int Record, const QDateTime &Now);

// When a row was last changed: its MOD_DATE, or its ORD_DATE2 when that is
// blank.
QString func_RowStamp(const TOrderRow &Row);
// Whether Stamp is newer than the MOD_DATE the record shows (text order); a
// record that shows none takes any row.
bool func_NewerThanShown(const GridModel &Model, int Record, const QString &Stamp);

// Writes every column of a record from the row; Dest goes to ADDR4.
void proc_WriteOrderRecord(GridModel &Model, int Record, const TOrderRow &Row, const QString &Dest);

// Writes a record of the past-order board from the row: the board's columns
// as proc_WriteOrderRecord writes them, with the past board's own readings:
// the destination (empty for a takeout order), the elapsed time at Now,
// READY_TIME as "hh:nn" of the requested moment, the rider's arrival from
// its "hhnn" (left-padded with "0"), the store's position from the pick-up
// point, EA_ADDR5 cut to its area, the receiving group as sent, the first
// payment by the pay marker, the relay number as sent, and no payment
// history, share or arrival date. False when the requested moment is neither
// empty nor a date and time: that cell is left empty and the rest is written.
bool proc_WriteOldOrderRecord(GridModel &Model, int Record, const TOrderRow &Row, const QDateTime &Now);

// What an order's cells read besides the row: the user, the user's stores,
// the payment kinds' names and the region names. A copy taken on the
// window's thread lets the past board write its rows on other threads
// while the window goes on (and may load these lists again meanwhile).
struct TOrderCellSources
{
    QString userKind;
    QString hd;
    QString br;
    bool branchDelivery = false; // BR_DVRY_YN "Y"
    KeyList stores;
    QHash<QString, QString> payKinds; // code -> name, as the payment combo lists them
    QStringList regions;
    // The sources as the program holds them now (window's thread only).
    static TOrderCellSources current();
};

// proc_WriteOldOrderRecord into a record of the board's columns that is not
// in a grid yet, from the given sources; safe on any thread.
bool proc_WriteOldOrderRecord(GridRecord &Record, const TOrderRow &Row, const QDateTime &Now,
                              const TOrderCellSources &Sources);
