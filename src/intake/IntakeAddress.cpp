/*
 * Finds addresses for an order from two sources, the store's own place names and an address
 * service, and keeps the records of the grids that list them. Typed text becomes a filter for the
 * place names, or a checked keyword for the service. A search lists matching store places first,
 * then posts an "A" and a "K" pass, reads each JSON reply into TMSG_ADDR records and appends them
 * as rows. A chosen keyword hit is looked up again to get its full address. Both grids share
 * columns 1 to 12, so func_AddrToRow and func_AddrFromRow must stay in step.
 */
#include "intake/IntakeAddress.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>

#include <algorithm>
#include <cmath>

#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl_func.h"
#include "widgets/GridModel.h"

namespace {

bool isInteger(const QString &Text)
{
    // An empty text is no integer, nor is one too long for 64 bits.
    bool ok = false;
    Text.toLongLong(&ok);
    return ok;
}

// A reply value as text, whether the service sent a string or a number.
QString jsonText(const QJsonObject &Row, const char *Key)
{
    // A missing key, a null or a boolean falls through to the empty text, so callers need not
    // check which keys a row has.
    const QJsonValue v = Row.value(QLatin1String(Key));
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        // As the service wrote it: "126.987", never "126.98699999999999" nor "1e+06".
        return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    return QString();
}

// "12" and "3" give "12-3"; an empty second number gives "12".
QString numberWithSub(const QString &Main, const QString &Sub)
{
    return Sub.isEmpty() ? Main : Main + QLatin1Char('-') + Sub;
}

TMSG_ADDR addrFromReplyRow(const QJsonObject &Row)
{
    TMSG_ADDR a;
    // The kind of hit travels in ADDR_NO: func_SearchRowKept tests it and appendResultRow copies
    // it into the kind column.
    a.ADDR_NO = jsonText(Row, "SCH_TYPE");
    a.ADDR_1 = jsonText(Row, "SIDO");
    a.ADDR_2 = jsonText(Row, "SIGUNGU");
    a.ADDR_3 = jsonText(Row, "DONG");
    a.ADDR_4 = jsonText(Row, "JIBUN_ADDR");
    a.ADDR_6 = jsonText(Row, "ROAD_ADDR");
    a.ADDR_8 = jsonText(Row, "H_DONG");
    a.ADDR_9 = jsonText(Row, "ROAD_NAME");
    a.ADDR_10 = jsonText(Row, "BUILDING_NAME");
    // The service's own spelling of the parcel-number keys.
    a.ADDR_11 = numberWithSub(jsonText(Row, "MAIN_ADDERSS_NO"), jsonText(Row, "SUB_ADDERSS_NO"));
    a.ADDR_12 = numberWithSub(jsonText(Row, "MAIN_BUILDING_NO"), jsonText(Row, "SUB_BUILDING_NO"));
    // Str<N> cuts the texts to their record widths at whole characters.
    a.ADDR_LAT_X = jsonText(Row, "LOCATION_X");
    a.ADDR_LAT_Y = jsonText(Row, "LOCATION_Y");
    return a;
}

const QString kSearchErr = QStringLiteral("proc_Load_Addr_Daum 검색에러");

QString refusalLog(const QString &prefix, const TAddrSearchReply &reply)
{
    return prefix + QStringLiteral(" : RETURN_MESSAGE : ") + reply.message + QLatin1Char(':') + reply.value;
}

// An empty or unreadable reply ends the search or the lookup; logged, true.
bool replyFailed(const TAddrSearchReply &reply)
{
    // A refusal, a readable reply whose code is not "1", gives false here; callers must still ask
    // reply.ok() afterwards.
    if (reply.empty) {
        proc_WriteLog(kSearchErr);
        return true;
    }
    if (!reply.error.isEmpty()) {
        proc_WriteLog(QStringLiteral("Exception Err ") + reply.error);
        return true;
    }
    return false;
}

void appendResultRow(GridModel *model, const QString &text, const TMSG_ADDR &addr)
{
    const int r = model->appendRecord();
    model->setValue(r, 0, text);
    func_AddrToRow(model, r, addr);
    // func_AddrToRow leaves ADDR_NO out, so the kind is written separately.
    model->setValue(r, kAddrKindColumn, QString(addr.ADDR_NO));
    model->setValue(r, kAddrKindColumn + 1, QString());
}

// One pass of the keyword search at the address service; see func_RunAddrSearch.
bool searchPass(GridModel *model, const QString &type, int page, const QString &keyword, const QString &stX,
                const QString &stY, int radiusM)
{
    // A row that says the search is under way while the service answers.
    const int busy = model->appendRecord();
    model->setValue(busy, 0, QStringLiteral("주소를 검색하고 있습니다…"));
    const QString text = func_HttpPostList(func_AddrSearchFields(type, keyword, stX, stY, radiusM, page));
    // Removed before the reply is judged, so no return leaves the notice standing, and before rows
    // are appended, so its index still holds.
    model->deleteRecord(busy);
    const TAddrSearchReply reply = func_ReadAddrSearchReply(text);
    if (replyFailed(reply))
        return false;
    if (!reply.ok()) {
        proc_WriteLog(refusalLog(QStringLiteral("proc_Load_Addr_Daum"), reply));
        // A refused "A" pass counts as done so that the "K" pass still runs; a refused "K" pass
        // ends the search with false.
        return type == QLatin1String("A");
    }
    model->beginUpdate();
    for (const TMSG_ADDR &addr : reply.rows)
        if (func_SearchRowKept(addr, stX, stY, radiusM))
            appendResultRow(model, func_SearchResultText(addr), addr);
    model->endUpdate();
    return true;
}

} // namespace

TAddrWordKey func_ParseAddrWord(const QString &Keyword)
{
    const QString key = func_TrimControls(Keyword);
    if (key.isEmpty())
        return {};
    QStringList parts = func_Split(QStringLiteral(" "), key);
    for (QString &p : parts)
        p = func_TrimControls(p);
    switch (parts.size()) {
    case 1:
        return {parts.at(0), QString()};
    case 2:
        // The check works on a copy because remove() edits in place: "12-3" is tested as "123" but
        // returned with its hyphen. So "역삼동 12-3" splits into dong and number, while "강남구 역삼동"
        // stays whole as the dong.
        if (!isInteger(QString(parts.at(1)).remove(QLatin1Char('-'))))
            return {parts.at(0) + QLatin1Char(' ') + parts.at(1), QString()};
        return {parts.at(0), parts.at(1)};
    default:
        if (parts.size() > 20)
            return {};
        // Here the third word is taken as the number without a check, and words after it are
        // dropped.
        return {parts.at(0) + QLatin1Char(' ') + parts.at(1), parts.at(2)};
    }
}

QString func_BunjiKeyPress(const QString &Keyword, const QString &Key)
{
    const QString k = func_TrimControls(Keyword);
    const bool back = Key == QLatin1String("<");
    if (k.isEmpty())
        return back ? k : Key;
    if (back)
        return k.left(k.size() - 1);
    const QChar last = k.back();
    // "역삼동" and key "1" give "역삼동 1"; key "2" then gives "역삼동 12", since the keyword now ends in a
    // digit. The space is what lets func_ParseAddrWord see the number as a word of its own.
    if (last != QLatin1Char('-') && !last.isDigit())
        return k + QLatin1Char(' ') + Key;
    return k + Key;
}

TChosungRange func_ChosungRange(const QString &RowText)
{
    TChosungRange r;
    if (RowText.isEmpty() || RowText == QStringLiteral("전체"))
        return r;
    r.any = false;
    if (RowText == QStringLiteral("기타")) {
        // The bounds are stored crosswise: low holds the last consonant and high the first, and
        // func_InChosungRange reads them that way when outside is set.
        r.outside = true;
        r.low = QChar(0x314E);  // ㅎ
        r.high = QChar(0x3131); // ㄱ
    } else if (RowText == QStringLiteral("ㅁ-ㅂ")) {
        // Taking the third character as elsewhere would end the range at ㅂ (U+3142) and leave out
        // ㅃ (U+3143).
        r.low = QChar(0x3141);  // ㅁ
        r.high = QChar(0x3143); // ㅃ
    } else {
        r.low = RowText.at(0);
        // "ㅈ-ㅊ" takes characters 0 and 2, and ㅉ falls between them by its code; a row of one or
        // two characters holds just its first.
        r.high = RowText.size() >= 3 ? RowText.at(2) : RowText.at(0);
    }
    return r;
}

bool func_InChosungRange(const TChosungRange &Range, const QString &Initial)
{
    if (Range.any)
        return true;
    if (Range.outside) // below ㄱ (an empty initial too) or above ㅎ
        return Initial < QString(Range.high) || Initial > QString(Range.low);
    // Whole strings are compared: an empty initial lies below the lower bound, and a longer text
    // that begins with the upper bound lies above it.
    return QString(Range.low) <= Initial && Initial <= QString(Range.high);
}

bool func_PlacePasses(const TMSG_ADDR &Place, const TAddrWordFilter &Filter)
{
    // The dong must match exactly, whereas the parcel number needs only the same beginning: "12"
    // passes "12-3" and also "123".
    if (!Filter.dong.isEmpty() && Filter.dong != (Filter.adminDong ? Place.ADDR_8 : Place.ADDR_3))
        return false;
    if (!Filter.bunji.isEmpty() && !Place.ADDR_11.startsWith(Filter.bunji))
        return false;
    // One of the two names within the range is enough; the place is dropped when both lie outside.
    if (!Filter.chosung.any && !func_InChosungRange(Filter.chosung, Place.WORD_ADDR_NAME)
        && !func_InChosungRange(Filter.chosung, Place.WORD_ADDR_NAME2))
        return false;
    return Filter.group.isEmpty() || Filter.group == Place.GRP_TEXT;
}

QString func_PlaceName(const TMSG_ADDR &Place)
{
    // Equal names are returned once and untrimmed; func_SearchPlaceText trims that case itself.
    if (Place.WORD_ADDR == Place.ADDR_10)
        return Place.WORD_ADDR;
    return func_TrimControls(Place.WORD_ADDR + QLatin1Char(' ') + Place.ADDR_10);
}

QString func_PlaceWordText(const TMSG_ADDR &Place, bool WithAddress)
{
    const QString name = func_PlaceName(Place);
    return WithAddress ? name + QStringLiteral("\r\n") + func_AddrJoin(Place.ADDR_4, Place.ADDR_6) : name;
}

TAddrWordFilter func_AddrWordFilter(const QString &Keyword, bool AdminDong, const QString &ConsonantRow,
                                    const QString &Group)
{
    TAddrWordFilter filter;
    const TAddrWordKey key = func_ParseAddrWord(Keyword);
    filter.dong = key.dong;
    filter.bunji = key.bunji;
    filter.adminDong = AdminDong;
    filter.chosung = func_ChosungRange(ConsonantRow);
    // For all groups this must be empty: unlike the consonant row, "전체" has no special meaning
    // here and would be compared as a group name.
    filter.group = Group;
    return filter;
}

QStringList func_ChosungRows()
{
    // func_ChosungRange reads these texts back, with "전체", "ㅁ-ㅂ" and "기타" matched literally, so a
    // changed label must be changed there too.
    return {QStringLiteral("전체"),  QStringLiteral("ㄱ-ㄴ"), QStringLiteral("ㄷ-ㄹ"),
            QStringLiteral("ㅁ-ㅂ"), QStringLiteral("ㅅ-ㅇ"), QStringLiteral("ㅈ-ㅊ"),
            QStringLiteral("ㅋ-ㅌ"), QStringLiteral("ㅍ-ㅎ"), QStringLiteral("기타")};
}

QStringList func_ParcelKeys()
{
    QStringList keys;
    for (int digit = 1; digit <= 9; ++digit)
        keys << QString::number(digit);
    // func_BunjiKeyPress knows "<" as the erase key; the other keys are appended as text.
    return keys << QStringLiteral("0") << QStringLiteral("-") << QStringLiteral("<");
}

void func_FillPlaceWords(GridModel *Model, const TST_LIST *Store, const TAddrWordFilter &Filter, bool WithAddress)
{
    Model->beginUpdate();
    Model->clearRecords();
    if (Store) {
        for (const TMSG_ADDR &place : Store->ST_MSG_ADDR2) {
            if (!func_PlacePasses(place, Filter))
                continue;
            const int r = Model->appendRecord();
            Model->setValue(r, 0, func_PlaceWordText(place, WithAddress));
            func_AddrToRow(Model, r, place);
            // In this grid column 13 holds an initial, not the kind of the search results, so
            // kAddrKindColumn does not apply to its rows.
            Model->setValue(r, 13, QString(place.WORD_ADDR_NAME));
            Model->setValue(r, 14, QString(place.WORD_ADDR_NAME2));
            Model->setValue(r, 15, place.GRP_TEXT);
        }
    }
    Model->endUpdate();
}

void func_FillAddrGroups(GridModel *Model, const TST_LIST &Store)
{
    struct Row
    {
        QString text;
        QString number;
        int order;
    };
    QList<Row> rows;
    if (!Store.ST_MSG_ADDR.isEmpty()) {
        // Order -1 puts this row ahead of groups ordered from -1 upwards; at an equal order the
        // stable sort keeps it first, as it was appended first. A group ordered below -1 would
        // come before it.
        rows.append({QStringLiteral("전체"), QString(), -1});
        for (const TST_MSG_GRP &grp : Store.ST_MSG_ADDR)
            rows.append({grp.GRP_TEXT, QString(grp.GRP_NO), func_IntOr(grp.VIEW_ORDER, 1)});
    }
    // Records in the order shown, so that record 0 is the first row.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.order < b.order; });
    Model->beginUpdate();
    Model->clearRecords();
    for (const Row &row : std::as_const(rows)) {
        const int r = Model->appendRecord();
        Model->setValue(r, 0, row.text);
        Model->setValue(r, 1, row.number);
        Model->setValue(r, 2, row.order);
    }
    Model->endUpdate();
}

bool func_FillAddrDongs(GridModel *Model, const TST_LIST *Store, bool AdminDong)
{
    Model->setColumnCaption(0, AdminDong ? QStringLiteral("행정동") : QStringLiteral("법정동"));
    Model->beginUpdate();
    Model->clearRecords();
    if (Store) {
        for (const QString &dong : AdminDong ? Store->SL_MSG_DONG8 : Store->SL_MSG_DONG) {
            const QString d = func_TrimControls(dong);
            if (!d.isEmpty())
                Model->setValue(Model->appendRecord(), 0, d);
        }
    }
    // Counted before the extra row goes in and after empty names are left out: one dong gives one
    // row and false, two dongs give three rows and true.
    const bool all = Model->recordCount() >= 2;
    if (all)
        Model->setValue(Model->insertRecord(0), 0, QStringLiteral("전체"));
    Model->endUpdate();
    return all;
}

TAddrSearchRefusal func_CheckAddrSearch(const QString &Keyword, const QString &RadiusText, QString &LastKey)
{
    const QString word = func_TrimControls(Keyword);
    if (word.isEmpty())
        return TAddrSearchRefusal::Empty;
    // The radius is part of the key, so the same word may be searched again with another radius.
    const QString key = word + QLatin1Char('|') + RadiusText;
    if (key == LastKey)
        return TAddrSearchRefusal::Same;
    // Stored before the word count is checked: five words are refused as TooManyWords the first
    // time and, if sent again unchanged, as Same. An empty keyword does not get this far and
    // leaves LastKey alone.
    LastKey = key;
    // Four words are the most a search accepts.
    if (func_Split(QStringLiteral(" "), word).size() >= 5)
        return TAddrSearchRefusal::TooManyWords;
    return TAddrSearchRefusal::None;
}

QString func_AddrSearchRefusalText(TAddrSearchRefusal Refusal)
{
    switch (Refusal) {
    case TAddrSearchRefusal::Empty:
        return QStringLiteral("검색어가 있어야 조회할 수 있습니다.");
    case TAddrSearchRefusal::Same:
        return QStringLiteral("검색어를 변경하세요");
    case TAddrSearchRefusal::TooManyWords:
        return QStringLiteral("검색어가 잘못되었습니다.\r\n다시 입력하세요");
    case TAddrSearchRefusal::None:
        break;
    }
    return QString();
}

bool func_RefuseAddrSearch(const QString &Keyword, const QString &RadiusText, QString &LastKey,
                           const std::function<void(int)> &ShowPage, const std::function<void()> &FocusKeyword)
{
    const TAddrSearchRefusal refusal = func_CheckAddrSearch(Keyword, RadiusText, LastKey);
    if (refusal == TAddrSearchRefusal::None)
        return false;
    // TooManyWords has no branch here, so the page in view stays.
    if (refusal == TAddrSearchRefusal::Empty)
        ShowPage(0);
    else if (refusal == TAddrSearchRefusal::Same)
        ShowPage(1);
    func_ShowMsg(func_AddrSearchRefusalText(refusal), QStringLiteral("I"));
    FocusKeyword();
    return true;
}

int func_RadiusMetres(const QString &RadiusText)
{
    // The result is in metres, the unit in which func_GetDistance is compared and the service's
    // radius field is filled.
    return func_IntOr(RadiusText.trimmed(), 5) * 1000;
}

bool func_PlaceMatchesSearch(const TMSG_ADDR &Place, const QString &Keyword, const QString &StX, const QString &StY,
                             int RadiusM)
{
    // The whole keyword, inner spaces included, must stand within a single field; words spread
    // over two fields do not match.
    const bool holds = Place.ADDR_4.contains(Keyword) || Place.ADDR_6.contains(Keyword)
                       || Place.ADDR_10.contains(Keyword) || Place.WORD_ADDR.contains(Keyword);
    // The distance is worked out only for places whose text matched, and one exactly on the radius
    // is kept.
    return holds && func_GetDistance(StX, StY, Place.ADDR_LAT_X, Place.ADDR_LAT_Y) <= RadiusM;
}

QString func_SearchPlaceText(const TMSG_ADDR &Place)
{
    // With equal names func_PlaceName would return the text untrimmed, hence the separate branch.
    const QString first = Place.WORD_ADDR == Place.ADDR_10 ? func_TrimControls(Place.ADDR_10) : func_PlaceName(Place);
    return first + QStringLiteral("\r\n") + func_AddrJoin(Place.ADDR_4, Place.ADDR_6);
}

QString func_SearchResultText(const TMSG_ADDR &Addr)
{
    // Without a building name the text starts with the line break, so the address stays on the
    // second line.
    return Addr.ADDR_10 + QStringLiteral("\r\n") + func_AddrJoin(Addr.ADDR_4, Addr.ADDR_6);
}

QStringList func_AddrSearchFields(const QString &Type, const QString &Addr, const QString &Rx, const QString &Ry,
                                  int RadiusM, int Page)
{
    // rx takes the longitude and ry the latitude, as func_RunAddrSearch passes them; a 3 km search
    // sends "radius=3000".
    return {QStringLiteral("addrType=") + Type,      QStringLiteral("addr=") + Addr,
            QStringLiteral("rx=") + Rx,              QStringLiteral("ry=") + Ry,
            QStringLiteral("radius=%1").arg(RadiusM), QStringLiteral("page=%1").arg(Page),
            QStringLiteral("pagesize=15")};
}

QStringList func_AddrLookupFields(const QString &Addr)
{
    // No position or radius is sent, so the lookup is not tied to the store's surroundings.
    return {QStringLiteral("addrType=A"), QStringLiteral("addr=") + Addr, QStringLiteral("page=1"),
            QStringLiteral("pagesize=15")};
}

TAddrSearchReply func_ReadAddrSearchReply(const QString &Text)
{
    TAddrSearchReply r;
    if (Text.isEmpty())
        return r;
    // From here on a reply did arrive; it ends with an error text, with a refusal code or with
    // rows.
    r.empty = false;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(Text.toUtf8(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        // Valid JSON that is not an object has no parser error to quote, so it gets a text of its
        // own; without one, replyFailed would take it for readable.
        r.error = err.error != QJsonParseError::NoError ? err.errorString() : QStringLiteral("reply is no object");
        return r;
    }
    const QJsonObject o = doc.object();
    r.code = jsonText(o, "RETURN_CODE");
    r.message = jsonText(o, "RETURN_MESSAGE");
    r.value = jsonText(o, "RETURN_VALUE");
    // A refusal returns without rows but keeps code, message and value for the log. jsonText makes
    // a numeric 1 and the string "1" alike.
    if (r.code != QLatin1String("1"))
        return r;
    // A missing or non-array OUT_ROW1 yields an empty array, so a reply can be ok() and still hold
    // no rows.
    for (const QJsonValue &row : o.value(QLatin1String("OUT_ROW1")).toArray())
        if (row.isObject())
            r.rows << addrFromReplyRow(row.toObject());
    return r;
}

bool func_SearchRowKept(const TMSG_ADDR &Addr, const QString &StX, const QString &StY, int RadiusM)
{
    // Other kinds skip the distance test and are listed however far away they lie.
    if (QString(Addr.ADDR_NO) != QLatin1String("address"))
        return true;
    return func_GetDistance(StX, StY, Addr.ADDR_LAT_X, Addr.ADDR_LAT_Y) <= RadiusM;
}

bool func_RunAddrSearch(GridModel *Results, const TST_LIST *Store, const QString &Keyword, int RadiusM, int Page)
{
    // Without a store the passes still run, with empty coordinates.
    const QString stX = Store ? QString(Store->ST_LNG_X) : QString();
    const QString stY = Store ? QString(Store->ST_LAT_Y) : QString();
    Results->clearRecords();
    if (Store) {
        Results->beginUpdate();
        for (const TMSG_ADDR &place : Store->ST_MSG_ADDR2)
            if (func_PlaceMatchesSearch(place, Keyword, stX, stY, RadiusM))
                appendResultRow(Results, func_SearchPlaceText(place), place);
        Results->endUpdate();
    }
    // "K" is not asked when the "A" pass returns false, and the rows listed so far stay. Nothing
    // is merged: a place found by several sources appears once for each.
    return searchPass(Results, QStringLiteral("A"), Page, Keyword, stX, stY, RadiusM)
           && searchPass(Results, QStringLiteral("K"), Page, Keyword, stX, stY, RadiusM);
}

TAddrResolve func_ResolveKeywordRow(GridModel *Results, int Row, TMSG_ADDR &Address, bool RetryRefusalByRoad)
{
    // Saved first because take() replaces the whole record, and the road-name address and building
    // name are needed after that.
    const QString rowRoad = Address.ADDR_6;
    const QString placeName = Address.ADDR_10;
    const QString lookup = Address.ADDR_4.isEmpty() ? Address.ADDR_6 : Address.ADDR_4;
    // Takes the first found address into the record and the row.
    auto take = [&](const TAddrSearchReply &reply) {
        if (reply.rows.isEmpty()) {
            // Only the province is cleared; the other fields and the grid row stay as listed, and
            // the result is still Resolved. func_CompleteProvince can then fill the province from
            // the address words.
            Address.ADDR_1.clear();
            return;
        }
        Address = reply.rows.first();
        if (!placeName.isEmpty())
            Address.ADDR_10 = placeName;
        func_AddrToRow(Results, Row, Address);
        Results->setValue(Row, 0, func_SearchResultText(Address));
        // The row now counts as a resolved address, no longer as the hit it was listed as.
        Results->setValue(Row, kAddrKindColumn, QStringLiteral("address"));
        Results->setValue(Row, kAddrKindColumn + 1, QString());
    };
    TAddrSearchReply reply = func_ReadAddrSearchReply(func_HttpPostList(func_AddrLookupFields(lookup)));
    if (replyFailed(reply))
        return TAddrResolve::Failed;
    // When the row has no parcel-number address, lookup already is the road-name one, and asking
    // again would repeat the same question.
    if (RetryRefusalByRoad && !reply.ok() && !rowRoad.isEmpty() && rowRoad != lookup) {
        reply = func_ReadAddrSearchReply(func_HttpPostList(func_AddrLookupFields(rowRoad)));
        if (replyFailed(reply))
            return TAddrResolve::Failed;
    }
    if (!reply.ok()) {
        proc_WriteLog(refusalLog(QStringLiteral("cxGridADDRGrpAllCellClick"), reply));
        return TAddrResolve::Refused;
    }
    take(reply);
    // A parcel number without numbers: the road-name address may tell it.
    if (func_TrimControls(Address.ADDR_11) == QLatin1String("-") && !rowRoad.isEmpty() && rowRoad != lookup) {
        const TAddrSearchReply again = func_ReadAddrSearchReply(func_HttpPostList(func_AddrLookupFields(rowRoad)));
        if (again.empty) {
            proc_WriteLog(kSearchErr);
            return TAddrResolve::Failed;
        }
        // A refused or rowless second answer leaves the address of the first lookup in place.
        if (again.ok() && !again.rows.isEmpty())
            take(again);
    }
    return TAddrResolve::Resolved;
}

bool func_CompleteProvince(TMSG_ADDR &Address)
{
    // A province already present is enough; coordinates are asked for only when it is missing.
    if (!Address.ADDR_1.isEmpty())
        return true;
    if (QString(Address.ADDR_LAT_X).isEmpty() || QString(Address.ADDR_LAT_Y).isEmpty())
        return false;
    const QString text = Address.ADDR_4.isEmpty() ? Address.ADDR_6 : Address.ADDR_4;
    const QStringList words = func_Split(QStringLiteral(" "), text);
    // "서울 강남구 역삼동" gives "서울" and "강남구". With two words or fewer nothing is filled in and the
    // function still returns true, so true does not promise a province.
    if (words.size() > 2) {
        Address.ADDR_1 = words.at(0);
        Address.ADDR_2 = words.at(1);
    }
    return true;
}

QString func_AddrPopDistanceText(double Metres)
{
    // Hundreds of metres, a half to the even neighbour, then tenths of a km.
    const double tenths = std::nearbyint(Metres / 100.0);
    // The rounding is already done on whole tenths, so formatting decides no half: 960 m is 9.6,
    // rounds to 10 and prints as "1km" without a trailing zero.
    QString text = QString::number(tenths / 10.0, 'f', QLocale::FloatingPointShortest);
    // Follows the system locale: where the decimal sign is a comma, 1234 m reads "1,2km".
    text.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    return text + QStringLiteral("km");
}

void func_AddrToRow(GridModel *Model, int Record, const TMSG_ADDR &Addr)
{
    // The order here is the column layout, shifted by one because column 0 holds the display text.
    // A new field needs the loop bound and func_AddrFromRow changed with it.
    const QString parts[] = {Addr.ADDR_1,  Addr.ADDR_2,  Addr.ADDR_3,  Addr.ADDR_4,      Addr.ADDR_6,     Addr.ADDR_8,
                             Addr.ADDR_9,  Addr.ADDR_10, Addr.ADDR_11, Addr.ADDR_12, Addr.ADDR_LAT_X, Addr.ADDR_LAT_Y};
    for (int c = 0; c < 12; ++c)
        Model->setValue(Record, c + 1, parts[c]);
}

TMSG_ADDR func_AddrFromRow(const GridModel *Model, int Record)
{
    auto col = [&](int c) { return Model->value(Record, c).toString(); };
    // Fields without a column, such as ADDR_NO and WORD_ADDR, keep their defaults, so a record
    // read back from a row is not the full original.
    TMSG_ADDR a;
    a.ADDR_1 = col(1);
    a.ADDR_2 = col(2);
    a.ADDR_3 = col(3);
    a.ADDR_4 = col(4);
    a.ADDR_6 = col(5);
    a.ADDR_8 = col(6);
    a.ADDR_9 = col(7);
    a.ADDR_10 = col(8);
    a.ADDR_11 = col(9);
    a.ADDR_12 = col(10);
    a.ADDR_LAT_X = col(11);
    a.ADDR_LAT_Y = col(12);
    return a;
}

QString func_AddrMapUrl(const QString &Page, const QString &CuX, const QString &CuY, const QString &StX,
                        const QString &StY)
{
    // The parameters come longitude first, but the query names latitude first; mind the crossing
    // when editing. Page must carry no query of its own, since "?" is added here.
    return Page + QStringLiteral("?MOVE_LAT_Y=") + CuY + QStringLiteral("&MOVE_LNG_X=") + CuX
           + QStringLiteral("&STOP_LAT_Y=") + StY + QStringLiteral("&STOP_LNG_X=") + StX;
}

QString func_AddDetailText(const QString &Detail, const QString &Building)
{
    // An empty building name is contained in every text, so the detail comes back unchanged. The
    // test is a plain substring match: "1" counts as present in "101".
    if (Detail.contains(Building))
        return Detail;
    // With an empty detail the trim removes the joining space and leaves just the building name.
    return (Detail + QLatin1Char(' ') + Building).trimmed();
}
