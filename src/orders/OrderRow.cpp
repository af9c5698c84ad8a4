/*
 * Turns the server's separator-joined order text into a TOrderRow and writes that row into the
 * cells of a grid record. func_ReadOrderRow comes first, the destination text is composed from the
 * row, and writeOrderCells then puts the cells through a CellWriter that stores into either a
 * GridModel or a GridRecord. The live and the past board share that function; a given Past moment
 * selects the past board's readings. What the cells need besides the row comes from the program's
 * global lists or from a TOrderCellSources filled beforehand.
 */
#include "orders/OrderRow.h"

#include "foundation/Money.h"
#include "foundation/OrderCodes.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "foundation/uOrderTime.h"
#include "main/MainLoads.h"
#include "widgets/GridModel.h"
#include "widgets/GridRecord.h"
#include "widgets/ImageCombo.h"

// An entry's position is its column number, because func_OrderColumnName looks it up with the
// OrdCol value. A new column therefore goes into OrdCol and into this table at the same place. Too
// many entries do not compile, but too few do and leave empty ones at the end.
const std::array<TOrderColumnDef, OrdCol::Count> kOrderColumns = {{
    {"CHK", "", true},
    {"TODAY_ALL_NO", "당일접수번호", false},
    {"TODAY_NO", "매장별순번", true},
    {"ST_DVRY_TYPE_CD", "소속배송그룹", false},
    {"ORD_BR_NAME", "발주총판명", false},
    {"ORD_ST_NAME", "발주가맹점", false},
    {"ORD_PATH_CD", "발주경로", false},
    {"STATUS_CD", "상태", false},
    {"READY_TIME", "조리시간", false},
    {"ADD_TIME", "경과시간", false},
    {"ORD_DATE", "접수시간", false},
    {"CTH_DATE", "배차시간", false},
    {"CTH_WK_ARR_TIME", "배송원도착시간", false},
    {"PICKUP_DATE", "출발시간", false},
    {"END_DATE", "완료시간", false},
    {"CU_TEL", "고객전화번호", false},
    {"CU_050_NUM", "050 안심번호", false},
    {"END_CNT", "완료횟수", false},
    {"ADDR4", "도착지", false},
    {"DISTANCE", "거리", false},
    {"DVRY_AMT", "배달료", false},
    {"EX_CHARGE", "할증요금", false},
    {"GOODS_NAME", "상품명", false},
    {"ORD_AMT", "상품금액", false},
    {"DISCOUNT_AMT", "할인료", false},
    {"SRV_AMT", "봉사료", false},
    {"PAY_MILEAGE", "페이", false},
    {"PAY_AMT", "결제총액", false},
    {"PAY_TYPE_CD", "결제종류", false},
    {"TRAN_TYPE", "카드승인", false},
    {"MNG_FEE", "배달수수료", false},
    {"CTH_DVRY_TYPE_CD", "수주배송그룹", false},
    {"CTH_ST_NAME", "배송원소속가맹점", false},
    {"CTH_ST_TEL", "수주가맹점연락처", false},
    {"WK_NAME", "배송원명", false},
    {"WK_TEL", "배송원연락처", false},
    {"ORD_MEMO", "특이사항", false},
    {"CU_NAME", "고객명", false},
    {"DRVY_CNT", "대행건수", false},
    {"TAKEOUT_YN", "서비스", true},
    {"ORD_NO", "주문번호", false},
    {"ORG_PAY_TYPE", "최초지불코드", false},
    {"CASH_CNT", "송금횟수", false},
    {"CASH_AMT", "송금합계", false},
    {"PUT_ID", "입력자ID", false},
    {"MULTI_END_CNT", "멀티완료횟수", false},
    {"MNG_TYPE", "건당관리비구분", false},
    {"VAN_TYPE_CD", "VAN구분", false},
    {"CARD_APPR_NUM", "카드승인번호", false},
    {"POS_ORD_CODE", "POS주문코드", false},
    {"TAKEOUT_DATE", "픽업예정시간", false},
    {"WK_INOUT", "구분", true},
    {"DRVY_TYPE_CD", "발주배송그룹", false},
    {"ORD_TODAY_ADD_NO", "당일부가번호", true},
    {"ORD_DATE2", "접수시간2", true},
    {"PICKUP_DATE2", "출발시간2", true},
    {"TAKEOUT_DATE2", "픽업시간2", true},
    {"END_DATE2", "완료시간2", true},
    {"ORD_ST_CODE", "가맹점코드", true},
    {"XY_ACC_TYPE", "좌표정확도구분", true},
    {"EA_ADDR5", "도착입력주소", true},
    {"TYPE_CD", "서비스종류", false},
    {"ORD_NO2", "주문번호2", true},
    {"READY_TIME2", "준비시간2", true},
    {"CU_TEL2", "고객전화번호2", true},
    {"BR_CODE", "총판코드", true},
    {"WK_TEL2", "배송원연락처2", true},
    {"CTH_BR_CODE", "배차총판코드", true},
    {"CTH_ST_CODE", "배차 가맹점 코드", true},
    {"CTH_DATE2", "배차시간2", true},
    {"CTH_WK_ARR_TIME2", "배송원 도착시간2", true},
    {"MOD_DATE", "수정시간", true},
    {"MOD_USER_ID", "최종수정자ID", true},
    {"MASTER_ST_CODE", "마스터가맹점코드", true},
    {"CTH_MNG_BR_CODE", "배차관리총판코드", true},
    {"CTH_MNG_HD_CODE", "배차관리본사코드", true},
    {"ORD_HD_CODE", "발주제휴본사코드", true},
    {"EA_ADDR_MOD_CNT", "도착주소변경횟수", true},
    {"CTH_WK_ARR_DATE", "배송원도착일시", true},
    {"READY_CTH_YN", "준비시간배차후변경여부", true},
    {"EA_ADDR_10", "도착주소10", true},
    {"CTH_WK_CODE", "배송원코드", true},
    {"ACQUIRER_NAME", "카드사명", false},
    {"EA_LAT_Y", "도착지Y", true},
    {"EA_LNG_X", "도착지X", true},
    {"READY_CHANGE_DATE2", "준비로변경된시간2", true},
    {"ORD_ST_LAT_Y", "주문가맹점Y좌표", true},
    {"ORD_ST_LNG_X", "주문가맹점X좌표", true},
    {"ORD_ST_DISTANCE", "직영가맹점과의거리", true},
    {"SA_LAT_Y", "출발지좌표Y", true},
    {"SA_LNG_X", "출발지좌표X", true},
    {"SHARE_CALL", "공유", false},
    {"SHARE_OVER", "공유로인해보이는시간", true},
    {"DVRY_TAX_YN", "배달대행료과세여부", true},
    {"DVRY_NLT_TYPE", "배송그룹무제한그룹", true},
    {"ST_DVRY_HD_CODE", "가맹점배달대행제휴본사코드", true},
    {"ST_DVRY_BR_CODE", "가맹점배달대행총판코드", true},
    {"CHARGE_HISTORY", "결제변경이력", false},
    {"DVRY_GRP_TYPE", "배달대행그룹구분", true},
    {"READY_CHANGE_DATE", "요청으로변경된시간", false},
    {"ORD_ST_TEL", "발주가맹점연락처", false},
    {"ROW_DEL", "삭제플래그", true},
    {"ARR_TIME", "도착_예정시간", true},
}};

QString func_OrderColumnName(const QString &Prefix, int Column)
{
    // std::array::at throws for a Column outside the table, so it must be from 0 to OrdCol::Count
    // - 1.
    const QString field = QString::fromLatin1(kOrderColumns.at(Column).field);
    const bool completed = Prefix.endsWith(QLatin1String("COMP_"));
    // The payment column loses the last character of the prefix: with "GRID_" it is
    // "GRIDPAY_TYPE_CD", while the state column is "GRID_STATUS_CD". A prefix ending in "COMP_"
    // keeps its underscore.
    if (Column == OrdCol::PAY_TYPE_CD && !completed)
        return Prefix.chopped(1) + field;
    // These two fields are spelled DRVY in the table and DVRY in the completed names. mid(4) drops
    // the first four letters, so "DRVY_CNT" under "COMP_" becomes "COMP_DVRY_CNT".
    if (completed && (Column == OrdCol::DRVY_CNT || Column == OrdCol::DRVY_TYPE_CD))
        return Prefix + QStringLiteral("DVRY") + field.mid(4);
    return Prefix + field;
}

bool func_ReadOrderRow(const QString &Text, TOrderRow &Row)
{
    QStringList fields = func_SplitUnescape(gsSep, Text);
    // A text with too few fields is refused before Row is touched, so the caller's row keeps what
    // it held.
    if (fields.size() < TOrderRow::kFewestFields)
        return false;
    // The count is taken before the padding below, after which a field that was not sent can no
    // longer be told from an empty one.
    Row.received = int(fields.size());
    // A short row is filled up with null texts so that each field index below kFields can be read.
    // A longer row keeps its extra fields, since the larger of the two sizes is used.
    fields.resize(qMax<qsizetype>(fields.size(), TOrderRow::kFields));
    Row.f = std::move(fields);
    Row.text = Text;
    return true;
}

QString func_BadOrderRowName(const QString &Text)
{
    const QStringList fields = func_SplitUnescape(gsSep, Text);
    // A text without a single separator is no row at all, whatever it starts with.
    const QString orderNo = fields.size() > 1 ? fields.at(OrderField::OrderNo).trimmed() : QString();
    // With a blank order number the first 40 characters of the raw text stand in, so the name is
    // empty only when the text itself is. The size test above covers indexes 0 and 1, so
    // OrderField::OrderNo has to be one of them.
    return orderNo.isEmpty() ? Text.left(40) : orderNo;
}

int func_OrderStateNumber(const QString &State)
{
    // Accepted is the fallback for a state that gives no number. writeOrderCells stores the number
    // from here, so such a row is also written as accepted.
    return func_IntOr(State, OrderStateNumber::Accepted);
}

int func_GetStatusTypeIndex(int Status)
{
    using namespace OrderStateNumber;
    // Requested and RequestedCounted share index 2, Waiting and WaitingShown share 6. An unknown
    // state gives 8, so a caller gets a value from 1 to 8 and never 0.
    switch (Status) {
    case Accepted: return 1;
    case Requested:
    case RequestedCounted: return 2;
    case Assigned: return 3;
    case PickedUp: return 4;
    case Completed: return 5;
    case Waiting:
    case WaitingShown: return 6;
    case Cancelled: return 7;
    default: return 8;
    }
}

namespace {

// The destination text from the address parts, each cut by Cut: the
// building in brackets, the parcel-form switch and the road address choosing
// the form, EA_ADDR_10 appended when the text does not hold it yet.
template <typename CutPart>
QString composeDestText(const TOrderRow &Row, CutPart Cut)
{
    const QString parcel = Cut(Row.at(OrderField::DestAddress).trimmed());
    const QString detail = Cut(Row.at(OrderField::DestDetail).trimmed());
    QString building = Cut(Row.at(OrderField::DestBuilding).trimmed());
    const QString road = Cut(Row.at(OrderField::DestRoadAddress).trimmed());
    // The brackets are added only around a building that is left after the cut; otherwise an empty
    // one would show as "[]".
    if (!building.isEmpty())
        building = QLatin1Char('[') + building + QLatin1Char(']');
    const QString extra = Row.at(OrderField::DestExtra).trimmed();
    const int formSwitch = func_IntOr(Row.at(OrderField::DestParcelForm), 0);
    QString text;
    // The parcel form is used when the switch is not 0 or there is no road address. Its blanks are
    // fixed: parcel "A 1", detail "2F" and no building give "A 1 2F " with a blank at the end,
    // which func_ReadyDestText trims and func_OrderDestText does not. In the road form the
    // building follows directly: "Road 5" and "[B]" give "Road 5[B]".
    if (formSwitch != 0 || road.isEmpty())
        text = parcel + QLatin1Char(' ') + detail + QLatin1Char(' ') + building;
    else if (!detail.trimmed().isEmpty() && !road.trimmed().isEmpty())
        text = road + building;
    else
        text = detail + road + building;
    // The position counts from 1, so anything below 1 means not found. EA_ADDR_10 is trimmed but
    // not passed through Cut, and it is added without a blank before it.
    if (!extra.isEmpty() && func_PosNoSpace(extra, text) < 1)
        text += extra;
    return text;
}

// The destination with each part cut to its area by the given region names.
QString destTextIn(const TOrderRow &Row, const QStringList &Regions)
{
    return composeDestText(Row, [&Regions](const QString &Part) { return func_AddrCutArea(Part, Regions); });
}

QString cutAfterSecondWord(const QString &Part)
{
    // "A B C 12" becomes "C 12", while "C 12" has only two words and stays whole. Empty pieces
    // count as words here, so two blanks in a row use up one of the two that are dropped.
    const QStringList words = Part.split(QLatin1Char(' '));
    return words.size() > 2 ? words.mid(2).join(QLatin1Char(' ')) : Part;
}

} // namespace

QString func_OrderDestText(const TOrderRow &Row)
{
    return destTextIn(Row, gslRegionNames);
}

QString func_ReadyDestText(const TOrderRow &Row)
{
    // Anything but "N" gives an empty text, a missing value included. The blanks around the value
    // are ignored here, unlike in pastDestText, which compares the field as sent.
    if (Row.at(OrderField::Takeout).trimmed() != QLatin1String("N"))
        return QString();
    // The parts are cut by word count and not by region names, so this text does not depend on
    // gslRegionNames and can differ from func_OrderDestText for the same row.
    return composeDestText(Row, &cutAfterSecondWord).trimmed();
}

namespace {

// Tells whether the customer's number is to be masked for a user. A kind starting with "7" is
// matched by head office and one starting with "5" by branch; in both cases one of the user's own
// stores also lifts the mask. Kind "7" with Hd "H1" sees the number of an order of "H1" plainly.
// Other kinds get no mask. The office and branch codes are trimmed before the comparison, the
// store code is looked up as sent.
bool telMasked(const TOrderRow &Row, const QString &Kind, const QString &Hd, const QString &Br, const KeyList &Stores)
{
    // The user's stores are looked through only for an order outside the
    // own head office or branch.
    if (Kind.startsWith(QLatin1Char('7')))
        return !(Row.at(OrderField::HeadOfficeCode).trimmed() == Hd ||
                 Stores.contains(Row.at(OrderField::StoreCode)));
    if (Kind.startsWith(QLatin1Char('5')))
        return !(Row.at(OrderField::BranchCode).trimmed() == Br ||
                 Stores.contains(Row.at(OrderField::StoreCode)));
    return false;
}

const QString kPrepaid = QStringLiteral("선결제");
const QString kSecondCash = QStringLiteral("현금(P)");

// A payment kind's name from the copied sources, or from the payment combo
// when there are none.
QString payKindText(const QString &code, const TOrderCellSources *Sources)
{
    // A code that is not among the copied kinds gives an empty text, as a missing combo does
    // below.
    if (Sources)
        return Sources->payKinds.value(code);
    const ImageCombo *combo = gCodeCombos().CCB_O7;
    return combo ? combo->descriptionOf(code) : QString();
}

QString payText(const QString &Marker, const QString &Kind, const QString &CashMarker,
                const TOrderCellSources *Sources)
{
    // The marker is tested first, so an order whose marker is not "1" reads as prepaid even when
    // its kind is cash.
    if (Marker != QLatin1String("1"))
        return kPrepaid;
    if (Kind == PayKind::Cash && CashMarker == QLatin1String("2"))
        return kSecondCash;
    return payKindText(Kind, Sources);
}

QString orgPayText(const QString &OrgPayKind, const QString &CashMarker, const TOrderCellSources *Sources)
{
    // No pay marker is at hand for the first payment, so a blank code is what stands for prepaid.
    // The trim serves this test only; the code is compared and looked up below as sent.
    if (OrgPayKind.trimmed().isEmpty())
        return kPrepaid;
    if (OrgPayKind == PayKind::Cash && CashMarker == QLatin1String("2"))
        return kSecondCash;
    return payKindText(OrgPayKind, Sources);
}

} // namespace

bool func_OrderTelMasked(const TOrderRow &Row)
{
    return telMasked(Row, gUserInfo.USER_TYPE_CD.str(), gUserInfo.HD.str(), gUserInfo.BR.str(), gslStCode);
}

QString func_OrderPayText(const QString &Marker, const QString &Kind, const QString &CashMarker)
{
    // A null Sources makes the name come from the payment combo as it is at the time of the call.
    return payText(Marker, Kind, CashMarker, nullptr);
}

QString func_OrderOrgPayText(const QString &OrgPayKind, const QString &CashMarker)
{
    return orgPayText(OrgPayKind, CashMarker, nullptr);
}

TOrderCellSources TOrderCellSources::current()
{
    TOrderCellSources sources;
    sources.userKind = gUserInfo.USER_TYPE_CD.str();
    sources.hd = gUserInfo.HD.str();
    sources.br = gUserInfo.BR.str();
    sources.branchDelivery = gUserInfo.BR_DVRY_YN.str() == QLatin1String("Y");
    sources.stores = gslStCode;
    // Without a combo payKinds stays empty, and payKindText then gives empty names, just as it
    // does when it finds no combo itself.
    if (const ImageCombo *combo = gCodeCombos().CCB_O7) {
        // The list is walked from the back because insert replaces an earlier value: with "1"
        // listed as A and later as B, B goes in first and A then takes its place.
        const QList<ImageCombo::Item> items = combo->items();
        // The first of a code listed twice names it, as the combo's lookup does.
        for (auto it = items.crbegin(); it != items.crend(); ++it)
            sources.payKinds.insert(it->first, it->second);
    }
    sources.regions = gslRegionNames;
    return sources;
}

namespace {

// Drops the result of func_TimeText, so it suits cells that need only the text. writeOrderCells
// calls func_TimeText directly where it also has to know whether the moment could be read.
QString timeText(const QString &text, int mode)
{
    QString out;
    func_TimeText(text, mode, out);
    return out;
}

} // namespace

QString func_OrderAddTimeText(const GridModel &Model, int Record, const QDateTime &Now)
{
    QString text;
    // The state and the three times come from the record's cells and not from a row, so the record
    // has to be written before this is called. The elapsed text can then be renewed with a later
    // Now without the server's row.
    func_OrderMinTextAt(Now, Model.value(Record, OrdCol::STATUS_CD).toString(),
                        Model.value(Record, OrdCol::ORD_DATE2).toString(),
                        Model.value(Record, OrdCol::PICKUP_DATE2).toString(),
                        Model.value(Record, OrdCol::END_DATE2).toString(), 0, text);
    return text;
}

QString func_RowStamp(const TOrderRow &Row)
{
    // A row that was never modified is stamped with its acceptance time, so the stamp is blank
    // only when both are.
    const QString &modified = Row.at(OrderField::ModifiedAt);
    return modified.trimmed().isEmpty() ? Row.at(OrderField::AcceptedAt) : modified;
}

bool func_NewerThanShown(const GridModel &Model, int Record, const QString &Stamp)
{
    // MOD_DATE is written from the modification time alone. A record whose order has none shows an
    // empty stamp, and any row for it then counts as newer.
    const QString shown = Model.value(Record, OrdCol::MOD_DATE).toString().trimmed();
    // The stamps are compared as text, which follows time only while both have the same
    // fixed-width form: "10:00" is above "09:59", but "9:59" would be above "10:00". An equal
    // stamp is not newer.
    return shown.isEmpty() || Stamp > shown;
}

namespace {

// The text a cell ends with when Second is written over First: the grid
// keeps a cell that is given an equal text, so an empty Second leaves an
// empty First as it was (null or not). The past board writes each of its
// own readings once and its cells hold what the live board's text and then
// its own would have left; First is only worked out when it can matter.
template <typename FirstText>
QString keptOver(FirstText First, const QString &Second)
{
    if (!Second.isEmpty())
        return Second;
    // With First "12:30" and an empty Second the cell ends empty; with both empty, First itself is
    // returned, so a null text stays null.
    const QString first = First();
    return first.isEmpty() ? first : Second;
}

QString keptOver(const QString &First, const QString &Second)
{
    // Wraps a text that is already at hand for the version above. The reference in the lambda is
    // sound because it is called before this returns.
    return keptOver([&First] { return First; }, Second);
}

// The cells of one record as they are written, each stored by Store(column,
// value): into a grid's record, or into a record of its own. Every text
// goes in the one value, set in place for each cell: a month of orders
// writes millions of them, and a value made and dropped per cell is a good
// part of the cost.
template <typename Store>
class CellWriter
{
public:
    explicit CellWriter(Store S) : m_store(std::move(S)) {}
    void operator()(int Column, const QString &Text)
    {
        // The store receives a reference to a value that the next text cell overwrites, so it has
        // to copy what it wants to keep.
        m_text.setValue(Text);
        m_store(Column, m_text);
    }
    void operator()(int Column, qint64 Number) { m_store(Column, QVariant(Number)); }
    void operator()(int Column, double Number) { m_store(Column, QVariant(Number)); }
    // Only a QString, qint64 or double is accepted. An int, a bool or a literal picks this deleted
    // version and fails to compile, where it might otherwise be converted unnoticed; that is why a
    // plain zero is written as qint64(0) below.
    template <typename Other>
    void operator()(int, Other) = delete;

private:
    Store m_store;
    QVariant m_text = QVariant(QString());
};

// Every column of an order record from the row, each written once by put.
// With Past, the past board's own readings (see proc_WriteOldOrderRecord)
// take the place of the live board's; its result is then whether the
// requested moment read. Without Sources, what the cells read besides the
// row comes from the program's lists as they are now.
template <typename Put>
bool writeOrderCells(Put &put, const TOrderRow &Row, const QString &Dest, const QDateTime *Past,
                     const TOrderCellSources *Sources)
{
    using namespace OrdCol;
    // Copies a field exactly as sent, blanks included. Cells that need trimming, masking or a
    // number call put directly.
    const auto as = [&](int column, int field) { put(column, Row.at(field)); };
    const bool past = Past != nullptr;

    const int state = func_OrderStateNumber(Row.at(OrderField::State));
    const bool delivery = Row.at(OrderField::Takeout) == QLatin1String("N");
    // This takes in each state number from Assigned to Completed, so a new state numbered between
    // them counts as assigned too. feeState further down names its three states one by one and
    // would not take it in.
    const bool assigned = state >= OrderStateNumber::Assigned && state <= OrderStateNumber::Completed;
    const QString stateText = QString::number(state);

    const QString orderNo = Row.at(OrderField::OrderNo).trimmed();
    put(ORD_NO, orderNo);
    put(ORD_NO2, orderNo);
    as(TODAY_NO, OrderField::StoreSequence);
    as(ORD_TODAY_ADD_NO, OrderField::TodayAddNo);
    // A missing or unreadable number falls back to 1 here, while the counts and sums below fall
    // back to 0.
    put(TODAY_ALL_NO, func_WholeOr(Row.at(OrderField::TodayAllNo), 1));
    as(TYPE_CD, OrderField::Kind);
    put(STATUS_CD, stateText);
    as(ORD_DATE2, OrderField::AcceptedAt);
    put(ORD_DATE, timeText(Row.at(OrderField::AcceptedAt), 1));
    as(PICKUP_DATE2, OrderField::PickedUpAt);
    put(PICKUP_DATE, timeText(Row.at(OrderField::PickedUpAt), 0));
    as(TAKEOUT_DATE2, OrderField::TakeoutAt);
    put(TAKEOUT_DATE, timeText(Row.at(OrderField::TakeoutAt), 0));
    as(END_DATE2, OrderField::CompletedAt);
    put(END_DATE, timeText(Row.at(OrderField::CompletedAt), 0));
    // The mode 0 text serves both telephone columns, so it is worked out once; an order masked for
    // this user gets the mode 1 text in CU_TEL instead.
    const QString tel = func_PhoneMask(Row.at(OrderField::CustomerTel), 0);
    const bool masked = Sources ? telMasked(Row, Sources->userKind, Sources->hd, Sources->br, Sources->stores)
                                : func_OrderTelMasked(Row);
    put(CU_TEL, masked ? func_PhoneMask(Row.at(OrderField::CustomerTel), 1) : tel);
    put(CU_TEL2, tel);
    as(END_CNT, OrderField::CompletedCount);
    // Kilometres with four decimals (metres x 10).
    put(DISTANCE, func_OrderDistanceMetres(Row.at(OrderField::DistanceMetres), [&orderNo] {
        // The label is built in a lambda, so the text is joined only if func_OrderDistanceMetres
        // asks for it, not for each order. A distance of 1234 metres is stored as 12340, which
        // reads as 1.2340 km.
        return QStringLiteral("ORDER ROW ") + orderNo + QStringLiteral(" DISTANCE");
    }) * 10);
    // An order that is not a delivery shows a fee of 0 whatever the server sent; the commission in
    // MNG_FEE follows the same rule.
    put(DVRY_AMT, delivery ? func_MoneyOr0(Row.at(OrderField::DeliveryFee)) : qint64(0));
    put(ORD_AMT, func_MoneyOr0(Row.at(OrderField::GoodsAmount)));
    put(DISCOUNT_AMT, func_MoneyOr0(Row.at(OrderField::Discount)));
    put(SRV_AMT, func_MoneyOr0(Row.at(OrderField::ServiceCharge)));
    // Kept in a variable because the past board uses it again for ORG_PAY_TYPE when both payment
    // kinds are the same.
    const QString payKind =
        payText(Row.at(OrderField::PayMarker), Row.at(OrderField::PayKind), Row.at(OrderField::CashMarker), Sources);
    put(PAY_TYPE_CD, payKind);
    put(PAY_AMT, func_MoneyOr0(Row.at(OrderField::PayAmount)));
    put(PAY_MILEAGE, func_MoneyOr0(Row.at(OrderField::PayMileage)));
    as(TRAN_TYPE, OrderField::CardApproval);
    as(WK_NAME, OrderField::RiderName);
    put(WK_TEL, func_PhoneMask(Row.at(OrderField::RiderTel), 0));
    as(WK_TEL2, OrderField::RiderTel);
    as(ORD_MEMO, OrderField::Memo);
    as(CTH_ST_NAME, OrderField::RiderStoreName);
    as(DRVY_CNT, OrderField::DeliveryCount);
    as(ORD_PATH_CD, OrderField::OrderPath);
    put(CTH_ST_TEL, func_PhoneMask(Row.at(OrderField::RiderStoreTel), 0));
    as(CU_NAME, OrderField::CustomerName);
    as(TAKEOUT_YN, OrderField::Takeout);
    as(ORD_ST_CODE, OrderField::StoreCode);
    as(ORD_ST_NAME, OrderField::StoreName);
    as(DRVY_TYPE_CD, OrderField::OrderGroup);
    as(XY_ACC_TYPE, OrderField::PositionAccuracy);
    // The live board stores the detail as sent, the past board with its area cut off. When the cut
    // leaves nothing, the cell ends empty and does not fall back to the full detail.
    if (past)
        put(EA_ADDR5, keptOver(Row.at(OrderField::DestDetail),
                               func_AddrCutArea(Row.at(OrderField::DestDetail).trimmed(),
                                                Sources ? Sources->regions : gslRegionNames)));
    else
        as(EA_ADDR5, OrderField::DestDetail);
    as(READY_TIME2, OrderField::ReadyMinutes);
    as(GOODS_NAME, OrderField::GoodsName);
    // Left as a lambda so that the past board looks the name up only when its own text turns out
    // empty; the live board calls it directly.
    const auto firstPayText = [&Row, Sources] {
        return orgPayText(Row.at(OrderField::FirstPayKind), Row.at(OrderField::CashMarker), Sources);
    };
    // The boards can show different names for one order: with a pay marker other than "1" and a
    // first kind of card, the past board reads "선결제" while the live board shows the name of the
    // kind.
    if (past) {
        // The first payment reads as the payment does, from the pay marker;
        // mostly it is the payment kind itself, whose text is there.
        const QString firstKind = Row.at(OrderField::FirstPayKind).trimmed();
        put(ORG_PAY_TYPE,
            keptOver(firstPayText, firstKind == Row.at(OrderField::PayKind)
                                       ? payKind
                                       : payText(Row.at(OrderField::PayMarker), firstKind,
                                                 Row.at(OrderField::CashMarker), Sources)));
    } else {
        put(ORG_PAY_TYPE, firstPayText());
    }
    put(CASH_CNT, func_WholeOr(Row.at(OrderField::TransferCount), 0));
    put(CASH_AMT, func_WholeOr(Row.at(OrderField::TransferSum), 0));
    as(BR_CODE, OrderField::BranchCode);
    as(PUT_ID, OrderField::EnteredBy);
    as(CTH_BR_CODE, OrderField::AssignedBranchCode);
    as(CTH_ST_CODE, OrderField::AssignedStoreCode);
    if (past)
        put(CTH_WK_ARR_TIME2,
            keptOver(Row.at(OrderField::RiderArrivalTime), Row.at(OrderField::RiderArrivalTime).trimmed()));
    else
        as(CTH_WK_ARR_TIME2, OrderField::RiderArrivalTime);
    as(CTH_DATE2, OrderField::AssignedAt);
    put(CTH_DATE, timeText(Row.at(OrderField::AssignedAt), 0));
    as(READY_CHANGE_DATE2, OrderField::RequestedAt);
    QString readyChange;
    // The result is kept along with the text because the past board reports at the end whether
    // this moment could be read.
    const bool readyChangeRead = func_TimeText(Row.at(OrderField::RequestedAt), 0, readyChange);
    put(READY_CHANGE_DATE, readyChange);
    // The live board shows the receiving group only from Assigned to Completed; in any other state
    // the cell is emptied even if the row carries a group.
    const QString group = assigned ? Row.at(OrderField::ReceivingGroup) : QString();
    // The past board shows the receiving group as sent.
    put(CTH_DVRY_TYPE_CD, past ? keptOver(group, Row.at(OrderField::ReceivingGroup)) : group);
    as(ST_DVRY_TYPE_CD, OrderField::StoreGroup);
    put(MULTI_END_CNT, func_WholeOr(Row.at(OrderField::MultiCompletedCount), 0));
    put(EX_CHARGE, func_WholeOr(Row.at(OrderField::Surcharge), 0));
    as(MNG_TYPE, OrderField::ManagementKind);
    const bool branchDelivery =
        Sources ? Sources->branchDelivery : gUserInfo.BR_DVRY_YN.str() == QLatin1String("Y");
    // The same field as in MNG_TYPE, but filled only for a user whose branch delivery switch is
    // "Y"; for others the cell is emptied.
    put(WK_INOUT, branchDelivery ? Row.at(OrderField::ManagementKind) : QString());
    const bool feeState = state == OrderStateNumber::Assigned || state == OrderStateNumber::PickedUp ||
                          state == OrderStateNumber::Completed;
    put(MNG_FEE, delivery && feeState ? func_WholeOr(Row.at(OrderField::DeliveryCommission), 0) : qint64(0));
    as(VAN_TYPE_CD, OrderField::VanKind);
    as(CARD_APPR_NUM, OrderField::CardApprovalNo);
    as(MOD_USER_ID, OrderField::ModifiedBy);
    as(MASTER_ST_CODE, OrderField::MasterStoreCode);
    as(CTH_MNG_BR_CODE, OrderField::AssignedManagingBranchCode);
    as(CTH_MNG_HD_CODE, OrderField::AssignedManagingHeadOfficeCode);
    as(ORD_HD_CODE, OrderField::HeadOfficeCode);
    const QString arrivalDate = Row.at(OrderField::RiderArrivedAt).trimmed();
    // The empty second text means that the past board ends with an empty cell whatever date came
    // in. CHARGE_HISTORY below is emptied in the same way.
    put(CTH_WK_ARR_DATE, past ? keptOver(arrivalDate, QString()) : arrivalDate);
    as(READY_CTH_YN, OrderField::ReadyChangedAfterAssigned);
    as(POS_ORD_CODE, OrderField::PosOrderCode);
    as(EA_ADDR_10, OrderField::DestExtra);
    as(CTH_WK_CODE, OrderField::RiderCode);
    as(ACQUIRER_NAME, OrderField::CardCompany);
    as(EA_LAT_Y, OrderField::DestLatitude);
    as(EA_LNG_X, OrderField::DestLongitude);
    // The past board places the store by its pick-up point.
    const QString &destY = Row.at(OrderField::DestLatitude);
    const QString &destX = Row.at(OrderField::DestLongitude);
    put(ORD_ST_LAT_Y, past ? keptOver(destY, Row.at(OrderField::StoreLatitude)) : destY);
    put(ORD_ST_LNG_X, past ? keptOver(destX, Row.at(OrderField::StoreLongitude)) : destX);
    as(ORD_BR_NAME, OrderField::BranchName);
    as(SA_LAT_Y, OrderField::StoreLatitude);
    as(SA_LNG_X, OrderField::StoreLongitude);
    // For the past board this mode 0 text is worked out only when the relay number is empty, since
    // otherwise the number as sent takes its place.
    const auto relayText = [&Row] { return func_PhoneMask(Row.at(OrderField::RelayNumber), 0); };
    // The past board shows the relay number as the server gives it.
    put(CU_050_NUM, past ? keptOver(relayText, Row.at(OrderField::RelayNumber)) : relayText());
    as(DVRY_TAX_YN, OrderField::DeliveryTaxed);
    as(DVRY_NLT_TYPE, OrderField::UnlimitedGroup);
    as(ST_DVRY_HD_CODE, OrderField::StoreDeliveryHeadOfficeCode);
    as(ST_DVRY_BR_CODE, OrderField::StoreDeliveryBranchCode);
    const QString &chargeHistory = Row.at(OrderField::ChargeHistory);
    put(CHARGE_HISTORY, past ? keptOver(chargeHistory, QString()) : chargeHistory);
    as(DVRY_GRP_TYPE, OrderField::DeliveryGroupKind);
    as(MOD_DATE, OrderField::ModifiedAt);
    put(ORD_ST_TEL, func_PhoneMask(Row.at(OrderField::StoreTel), 0));
    // When the row has no arrival minutes the cell is not touched at all, so a record that is
    // written again keeps the value it had.
    if (Row.hasArrTime())
        as(ARR_TIME, OrderField::ArrivalMinutes);
    put(ADDR4, Dest);
    // Each point is passed as longitude, then latitude. Dividing by 1000.0 turns 2500 into 2.5 and
    // keeps the result a double, which the writer accepts.
    put(ORD_ST_DISTANCE, func_GetDistance(Row.at(OrderField::StoreLongitude), Row.at(OrderField::StoreLatitude),
                                          destX, destY) / 1000.0);
    // A live write ends here and leaves SHARE_CALL, SHARE_OVER, CTH_WK_ARR_TIME, ADD_TIME and
    // READY_TIME as they were. Cells put below this line belong to the past board alone.
    if (!past)
        return true;

    put(SHARE_CALL, QString());
    put(SHARE_OVER, QString());
    const QString arrival = Row.at(OrderField::RiderArrivalTime).trimmed();
    // The time is padded on the left to four digits before it is split: "930" becomes "0930" and
    // shows as "09:30". An empty time is tested for separately below, so that padding does not
    // turn it into a time of day.
    const QString hhnn = func_LPadA(arrival, QStringLiteral("0"), 4);
    put(CTH_WK_ARR_TIME, arrival.isEmpty() ? QString() : hhnn.left(2) + QLatin1Char(':') + hhnn.mid(2, 2));
    // The elapsed time from the texts the record now holds.
    QString elapsed;
    // The inputs are the ones func_OrderAddTimeText reads back from the cells, so both give the
    // same text for the same moment. All rows written with one Past are measured against the same
    // clock.
    func_OrderMinTextAt(*Past, stateText, Row.at(OrderField::AcceptedAt), Row.at(OrderField::PickedUpAt),
                        Row.at(OrderField::CompletedAt), 0, elapsed);
    put(ADD_TIME, elapsed);
    // The requested moment's hour and minute as written (empty when there is
    // none or it cannot be read): read above already when it has no blanks around it.
    const QString requested = Row.at(OrderField::RequestedAt).trimmed();
    // Starts as the text already read for READY_CHANGE_DATE. Equal sizes mean that trimming
    // removed nothing, so that reading and its result still hold; otherwise the trimmed text is
    // read anew into readyAt.
    QString readyAt = readyChange;
    const bool readable =
        requested.size() == Row.at(OrderField::RequestedAt).size() ? readyChangeRead
                                                                   : func_TimeText(requested, 0, readyAt);
    // The cell is written even when the moment could not be read; the return value is what tells
    // the caller.
    put(READY_TIME, readyAt);
    return readable;
}

} // namespace

namespace {

// Cells stored into a grid's record, its changes reported as the grid does.
struct ModelStore
{
    // Held by reference, so a writer made from this must not outlive the model.
    GridModel &model;
    int record;
    void operator()(int Column, const QVariant &Value) const { model.setValue(record, Column, Value); }
};

CellWriter<ModelStore> modelCells(GridModel &Model, int Record)
{
    return CellWriter<ModelStore>(ModelStore{Model, Record});
}

} // namespace

void proc_WriteOrderRecord(GridModel &Model, int Record, const TOrderRow &Row, const QString &Dest)
{
    auto put = modelCells(Model, Record);
    // The null Past selects the live readings and the null Sources the program's current lists.
    // The result is not used, since a live write returns true in every case.
    writeOrderCells(put, Row, Dest, nullptr, nullptr);
}

namespace {

// The past board's destination: empty for a takeout order.
QString pastDestText(const TOrderRow &Row, const QStringList &Regions)
{
    // The field is compared without trimming, as writeOrderCells does for its own delivery test,
    // so the destination and the fee agree on what a delivery is.
    return Row.at(OrderField::Takeout) == QLatin1String("N") ? destTextIn(Row, Regions) : QString();
}

} // namespace

bool proc_WriteOldOrderRecord(GridModel &Model, int Record, const TOrderRow &Row, const QDateTime &Now)
{
    auto put = modelCells(Model, Record);
    // The regions come from the global list here and the null Sources lets the other cells read
    // the globals too, so both halves of the record rest on the same state of the program.
    return writeOrderCells(put, Row, pastDestText(Row, gslRegionNames), &Now, nullptr);
}

bool proc_WriteOldOrderRecord(GridRecord &Record, const TOrderRow &Row, const QDateTime &Now,
                              const TOrderCellSources &Sources)
{
    // The lambda stores into the GridRecord, and the writer's type is deduced from it. Regions,
    // user, stores and payment kinds all come from Sources on this path, so records written with
    // one copy are consistent even if the global lists change in between.
    CellWriter put([&Record](int Column, const QVariant &Value) { Record.set(Column, Value); });
    return writeOrderCells(put, Row, pastDestText(Row, Sources.regions), &Now, &Sources);
}
