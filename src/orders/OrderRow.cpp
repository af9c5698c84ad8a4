#include "orders/OrderRow.h"

#include "foundation/Money.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "foundation/uOrderTime.h"
#include "main/MainLoads.h"
#include "widgets/GridModel.h"
#include "widgets/GridRecord.h"
#include "widgets/ImageCombo.h"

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
    const QString field = QString::fromLatin1(kOrderColumns.at(Column).field);
    const bool completed = Prefix.endsWith(QLatin1String("COMP_"));
    if (Column == OrdCol::PAY_TYPE_CD && !completed)
        return Prefix.chopped(1) + field;
    if (completed && (Column == OrdCol::DRVY_CNT || Column == OrdCol::DRVY_TYPE_CD))
        return Prefix + QStringLiteral("DVRY") + field.mid(4);
    return Prefix + field;
}

bool func_ReadOrderRow(const QString &Text, TOrderRow &Row)
{
    QStringList fields = func_SplitUnescape(gsSep, Text);
    if (fields.size() < TOrderRow::kFewestFields)
        return false;
    Row.received = int(fields.size());
    fields.resize(qMax<qsizetype>(fields.size(), TOrderRow::kFields));
    Row.f = std::move(fields);
    Row.text = Text;
    return true;
}

QString func_BadOrderRowName(const QString &Text)
{
    const QStringList fields = func_SplitUnescape(gsSep, Text);
    // A text without a single separator is no row at all, whatever it starts with.
    const QString orderNo = fields.size() > 1 ? fields.first().trimmed() : QString();
    return orderNo.isEmpty() ? Text.left(40) : orderNo;
}

int func_OrderStateNumber(const QString &State)
{
    return func_IntOr(State, 1001);
}

int func_GetStatusTypeIndex(int Status)
{
    switch (Status) {
    case 1001: return 1;
    case 2001:
    case 2002: return 2;
    case 3001: return 3;
    case 3003: return 4;
    case 4001: return 5;
    case 1002:
    case 1007: return 6;
    case 4002: return 7;
    default: return 8;
    }
}

namespace {

// The destination text from the address parts, each cut by Cut: part 44 in
// brackets, field 66 and part 45 choosing the form, EA_ADDR_10 appended when
// the text does not hold it yet.
template <typename CutPart>
QString composeDestText(const TOrderRow &Row, CutPart Cut)
{
    const QString p13 = Cut(Row.at(13).trimmed());
    const QString p37 = Cut(Row.at(37).trimmed());
    QString p44 = Cut(Row.at(44).trimmed());
    const QString p45 = Cut(Row.at(45).trimmed());
    if (!p44.isEmpty())
        p44 = QLatin1Char('[') + p44 + QLatin1Char(']');
    const QString p70 = Row.at(70).trimmed();
    const int formSwitch = func_IntOr(Row.at(66), 0);
    QString text;
    if (formSwitch != 0 || p45.isEmpty())
        text = p13 + QLatin1Char(' ') + p37 + QLatin1Char(' ') + p44;
    else if (!p37.trimmed().isEmpty() && !p45.trimmed().isEmpty())
        text = p45 + p44;
    else
        text = p37 + p45 + p44;
    if (!p70.isEmpty() && func_PosNoSpace(p70, text) < 1)
        text += p70;
    return text;
}

// The destination with each part cut to its area by the given region names.
QString destTextIn(const TOrderRow &Row, const QStringList &Regions)
{
    return composeDestText(Row, [&Regions](const QString &Part) { return func_AddrCutArea(Part, Regions); });
}

QString cutAfterSecondWord(const QString &Part)
{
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
    if (Row.at(32).trimmed() != QLatin1String("N"))
        return QString();
    return composeDestText(Row, &cutAfterSecondWord).trimmed();
}

namespace {

bool telMasked(const TOrderRow &Row, const QString &Kind, const QString &Hd, const QString &Br, const KeyList &Stores)
{
    // The user's stores are looked through only for an order outside the
    // own head office or branch.
    if (Kind.startsWith(QLatin1Char('7')))
        return !(Row.at(65).trimmed() == Hd || Stores.contains(Row.at(33)));
    if (Kind.startsWith(QLatin1Char('5')))
        return !(Row.at(43).trimmed() == Br || Stores.contains(Row.at(33)));
    return false;
}

const QString kPrepaid = QStringLiteral("선결제");
const QString kSecondCash = QStringLiteral("현금(P)");

// A payment kind's name from the copied sources, or from the payment combo
// when there are none.
QString payKindText(const QString &code, const TOrderCellSources *Sources)
{
    if (Sources)
        return Sources->payKinds.value(code);
    const ImageCombo *combo = gCodeCombos().CCB_O7;
    return combo ? combo->descriptionOf(code) : QString();
}

QString payText(const QString &Marker, const QString &PayKind, const QString &CashMarker,
                const TOrderCellSources *Sources)
{
    if (Marker != QLatin1String("1"))
        return kPrepaid;
    if (PayKind == QLatin1String("1001") && CashMarker == QLatin1String("2"))
        return kSecondCash;
    return payKindText(PayKind, Sources);
}

QString orgPayText(const QString &OrgPayKind, const QString &CashMarker, const TOrderCellSources *Sources)
{
    if (OrgPayKind.trimmed().isEmpty())
        return kPrepaid;
    if (OrgPayKind == QLatin1String("1001") && CashMarker == QLatin1String("2"))
        return kSecondCash;
    return payKindText(OrgPayKind, Sources);
}

} // namespace

bool func_OrderTelMasked(const TOrderRow &Row)
{
    return telMasked(Row, gUserInfo.USER_TYPE_CD.str(), gUserInfo.HD.str(), gUserInfo.BR.str(), gslStCode);
}

QString func_OrderPayText(const QString &Marker, const QString &PayKind, const QString &CashMarker)
{
    return payText(Marker, PayKind, CashMarker, nullptr);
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
    if (const ImageCombo *combo = gCodeCombos().CCB_O7) {
        const QList<ImageCombo::Item> items = combo->items();
        // The first of a code listed twice names it, as the combo's lookup does.
        for (auto it = items.crbegin(); it != items.crend(); ++it)
            sources.payKinds.insert(it->first, it->second);
    }
    sources.regions = gslRegionNames;
    return sources;
}

namespace {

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
    func_OrderMinTextAt(Now, Model.value(Record, OrdCol::STATUS_CD).toString(),
                        Model.value(Record, OrdCol::ORD_DATE2).toString(),
                        Model.value(Record, OrdCol::PICKUP_DATE2).toString(),
                        Model.value(Record, OrdCol::END_DATE2).toString(), 0, text);
    return text;
}

QString func_RowStamp(const TOrderRow &Row)
{
    return Row.at(87).trimmed().isEmpty() ? Row.at(6) : Row.at(87);
}

bool func_NewerThanShown(const GridModel &Model, int Record, const QString &Stamp)
{
    const QString shown = Model.value(Record, OrdCol::MOD_DATE).toString().trimmed();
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
    const QString first = First();
    return first.isEmpty() ? first : Second;
}

QString keptOver(const QString &First, const QString &Second)
{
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
        m_text.setValue(Text);
        m_store(Column, m_text);
    }
    void operator()(int Column, qint64 Number) { m_store(Column, QVariant(Number)); }
    void operator()(int Column, double Number) { m_store(Column, QVariant(Number)); }
    template <typename Other>
    void operator()(int, Other) = delete;

private:
    Store m_store;
    QVariant m_text = QVariant(QString());
};

// Every column of an order record from the row, each written once by put.
// With Past, the past board's own readings (see proc_WriteOldOrderRecord)
// take the place of the live board's; its result is then whether field 51
// read. Without Sources, what the cells read besides the row comes from the
// program's lists as they are now.
template <typename Put>
bool writeOrderCells(Put &put, const TOrderRow &Row, const QString &Dest, const QDateTime *Past,
                     const TOrderCellSources *Sources)
{
    using namespace OrdCol;
    const auto as = [&](int column, int field) { put(column, Row.at(field)); };
    const bool past = Past != nullptr;

    const int state = func_OrderStateNumber(Row.at(5));
    const bool delivery = Row.at(32) == QLatin1String("N");
    const bool assigned = state >= 3001 && state <= 4001;
    const QString stateText = QString::number(state);

    const QString orderNo = Row.at(0).trimmed();
    put(ORD_NO, orderNo);
    put(ORD_NO2, orderNo);
    as(TODAY_NO, 1);
    as(ORD_TODAY_ADD_NO, 2);
    put(TODAY_ALL_NO, func_WholeOr(Row.at(3), 1));
    as(TYPE_CD, 4);
    put(STATUS_CD, stateText);
    as(ORD_DATE2, 6);
    put(ORD_DATE, timeText(Row.at(6), 1));
    as(PICKUP_DATE2, 8);
    put(PICKUP_DATE, timeText(Row.at(8), 0));
    as(TAKEOUT_DATE2, 9);
    put(TAKEOUT_DATE, timeText(Row.at(9), 0));
    as(END_DATE2, 10);
    put(END_DATE, timeText(Row.at(10), 0));
    const QString tel = func_PhoneMask(Row.at(11), 0);
    const bool masked = Sources ? telMasked(Row, Sources->userKind, Sources->hd, Sources->br, Sources->stores)
                                : func_OrderTelMasked(Row);
    put(CU_TEL, masked ? func_PhoneMask(Row.at(11), 1) : tel);
    put(CU_TEL2, tel);
    as(END_CNT, 12);
    // Kilometres with four decimals (metres x 10).
    put(DISTANCE, func_OrderDistanceMetres(Row.at(14), [&orderNo] {
        return QStringLiteral("ORDER ROW ") + orderNo + QStringLiteral(" DISTANCE");
    }) * 10);
    put(DVRY_AMT, delivery ? func_MoneyOr0(Row.at(15)) : qint64(0));
    put(ORD_AMT, func_MoneyOr0(Row.at(16)));
    put(DISCOUNT_AMT, func_MoneyOr0(Row.at(17)));
    put(SRV_AMT, func_MoneyOr0(Row.at(18)));
    const QString payKind = payText(Row.at(19), Row.at(20), Row.at(90), Sources);
    put(PAY_TYPE_CD, payKind);
    put(PAY_AMT, func_MoneyOr0(Row.at(21)));
    put(PAY_MILEAGE, func_MoneyOr0(Row.at(22)));
    as(TRAN_TYPE, 23);
    as(WK_NAME, 24);
    put(WK_TEL, func_PhoneMask(Row.at(25), 0));
    as(WK_TEL2, 25);
    as(ORD_MEMO, 26);
    as(CTH_ST_NAME, 27);
    as(DRVY_CNT, 28);
    as(ORD_PATH_CD, 29);
    put(CTH_ST_TEL, func_PhoneMask(Row.at(30), 0));
    as(CU_NAME, 31);
    as(TAKEOUT_YN, 32);
    as(ORD_ST_CODE, 33);
    as(ORD_ST_NAME, 34);
    as(DRVY_TYPE_CD, 35);
    as(XY_ACC_TYPE, 36);
    if (past)
        put(EA_ADDR5, keptOver(Row.at(37), func_AddrCutArea(Row.at(37).trimmed(),
                                                            Sources ? Sources->regions : gslRegionNames)));
    else
        as(EA_ADDR5, 37);
    as(READY_TIME2, 38);
    as(GOODS_NAME, 39);
    const auto firstPayText = [&Row, Sources] { return orgPayText(Row.at(40), Row.at(90), Sources); };
    if (past) {
        // The first payment reads as the payment does, from the pay marker of
        // field 19; mostly it is the payment kind itself, whose text is there.
        const QString firstKind = Row.at(40).trimmed();
        put(ORG_PAY_TYPE, keptOver(firstPayText, firstKind == Row.at(20)
                                                     ? payKind
                                                     : payText(Row.at(19), firstKind, Row.at(90), Sources)));
    } else {
        put(ORG_PAY_TYPE, firstPayText());
    }
    put(CASH_CNT, func_WholeOr(Row.at(41), 0));
    put(CASH_AMT, func_WholeOr(Row.at(42), 0));
    as(BR_CODE, 43);
    as(PUT_ID, 46);
    as(CTH_BR_CODE, 47);
    as(CTH_ST_CODE, 48);
    if (past)
        put(CTH_WK_ARR_TIME2, keptOver(Row.at(49), Row.at(49).trimmed()));
    else
        as(CTH_WK_ARR_TIME2, 49);
    as(CTH_DATE2, 50);
    put(CTH_DATE, timeText(Row.at(50), 0));
    as(READY_CHANGE_DATE2, 51);
    QString readyChange;
    const bool readyChangeRead = func_TimeText(Row.at(51), 0, readyChange);
    put(READY_CHANGE_DATE, readyChange);
    const QString group = assigned ? Row.at(52) : QString();
    // The past board shows the receiving group as sent.
    put(CTH_DVRY_TYPE_CD, past ? keptOver(group, Row.at(52)) : group);
    as(ST_DVRY_TYPE_CD, 54);
    put(MULTI_END_CNT, func_WholeOr(Row.at(55), 0));
    put(EX_CHARGE, func_WholeOr(Row.at(56), 0));
    as(MNG_TYPE, 57);
    const bool branchDelivery =
        Sources ? Sources->branchDelivery : gUserInfo.BR_DVRY_YN.str() == QLatin1String("Y");
    put(WK_INOUT, branchDelivery ? Row.at(57) : QString());
    const bool feeState = state == 3001 || state == 3003 || state == 4001;
    put(MNG_FEE, delivery && feeState ? func_WholeOr(Row.at(58), 0) : qint64(0));
    as(VAN_TYPE_CD, 59);
    as(CARD_APPR_NUM, 60);
    as(MOD_USER_ID, 61);
    as(MASTER_ST_CODE, 62);
    as(CTH_MNG_BR_CODE, 63);
    as(CTH_MNG_HD_CODE, 64);
    as(ORD_HD_CODE, 65);
    const QString arrivalDate = Row.at(67).trimmed();
    put(CTH_WK_ARR_DATE, past ? keptOver(arrivalDate, QString()) : arrivalDate);
    as(READY_CTH_YN, 68);
    as(POS_ORD_CODE, 69);
    as(EA_ADDR_10, 70);
    as(CTH_WK_CODE, 71);
    as(ACQUIRER_NAME, 72);
    as(EA_LAT_Y, 73);
    as(EA_LNG_X, 74);
    // The past board places the store by fields 76/77.
    put(ORD_ST_LAT_Y, past ? keptOver(Row.at(73), Row.at(76)) : Row.at(73));
    put(ORD_ST_LNG_X, past ? keptOver(Row.at(74), Row.at(77)) : Row.at(74));
    as(ORD_BR_NAME, 75);
    as(SA_LAT_Y, 76);
    as(SA_LNG_X, 77);
    const auto relayText = [&Row] { return func_PhoneMask(Row.at(78), 0); };
    // The past board shows the relay number as the server gives it.
    put(CU_050_NUM, past ? keptOver(relayText, Row.at(78)) : relayText());
    as(DVRY_TAX_YN, 80);
    as(DVRY_NLT_TYPE, 81);
    as(ST_DVRY_HD_CODE, 82);
    as(ST_DVRY_BR_CODE, 83);
    put(CHARGE_HISTORY, past ? keptOver(Row.at(84), QString()) : Row.at(84));
    as(DVRY_GRP_TYPE, 86);
    as(MOD_DATE, 87);
    put(ORD_ST_TEL, func_PhoneMask(Row.at(88), 0));
    if (Row.hasArrTime())
        as(ARR_TIME, 89);
    put(ADDR4, Dest);
    put(ORD_ST_DISTANCE, func_GetDistance(Row.at(77), Row.at(76), Row.at(74), Row.at(73)) / 1000.0);
    if (!past)
        return true;

    put(SHARE_CALL, QString());
    put(SHARE_OVER, QString());
    const QString arrival = Row.at(49).trimmed();
    const QString hhnn = func_LPadA(arrival, QStringLiteral("0"), 4);
    put(CTH_WK_ARR_TIME, arrival.isEmpty() ? QString() : hhnn.left(2) + QLatin1Char(':') + hhnn.mid(2, 2));
    // The elapsed time from the texts the record now holds.
    QString elapsed;
    func_OrderMinTextAt(*Past, stateText, Row.at(6), Row.at(8), Row.at(10), 0, elapsed);
    put(ADD_TIME, elapsed);
    // The requested moment's hour and minute as written (empty when there is
    // none or it cannot be read): read above already when it has no blanks around it.
    const QString requested = Row.at(51).trimmed();
    QString readyAt = readyChange;
    const bool readable =
        requested.size() == Row.at(51).size() ? readyChangeRead : func_TimeText(requested, 0, readyAt);
    put(READY_TIME, readyAt);
    return readable;
}

} // namespace

namespace {

// Cells stored into a grid's record, its changes reported as the grid does.
struct ModelStore
{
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
    writeOrderCells(put, Row, Dest, nullptr, nullptr);
}

namespace {

// The past board's destination: empty for a takeout order.
QString pastDestText(const TOrderRow &Row, const QStringList &Regions)
{
    return Row.at(32) == QLatin1String("N") ? destTextIn(Row, Regions) : QString();
}

} // namespace

bool proc_WriteOldOrderRecord(GridModel &Model, int Record, const TOrderRow &Row, const QDateTime &Now)
{
    auto put = modelCells(Model, Record);
    return writeOrderCells(put, Row, pastDestText(Row, gslRegionNames), &Now, nullptr);
}

bool proc_WriteOldOrderRecord(GridRecord &Record, const TOrderRow &Row, const QDateTime &Now,
                              const TOrderCellSources &Sources)
{
    CellWriter put([&Record](int Column, const QVariant &Value) { Record.set(Column, Value); });
    return writeOrderCells(put, Row, pastDestText(Row, Sources.regions), &Now, &Sources);
}
