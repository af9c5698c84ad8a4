#include "intake/IntakeAddress.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>

#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl_func.h"
#include "widgets/GridModel.h"

namespace {

bool isInteger(const QString &Text)
{
    bool ok = false;
    Text.toLongLong(&ok);
    return ok;
}

// A reply value as text, whether the service sent a string or a number.
QString jsonText(const QJsonObject &Row, const char *Key)
{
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
        if (!isInteger(QString(parts.at(1)).remove(QLatin1Char('-'))))
            return {parts.at(0) + QLatin1Char(' ') + parts.at(1), QString()};
        return {parts.at(0), parts.at(1)};
    default:
        if (parts.size() > 20)
            return {};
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
        r.outside = true;
        r.low = QChar(0x314E);  // ㅎ
        r.high = QChar(0x3131); // ㄱ
    } else if (RowText == QStringLiteral("ㅁ-ㅂ")) {
        r.low = QChar(0x3141);  // ㅁ
        r.high = QChar(0x3143); // ㅃ
    } else {
        r.low = RowText.at(0);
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
    return QString(Range.low) <= Initial && Initial <= QString(Range.high);
}

bool func_PlacePasses(const TMSG_ADDR &Place, const TAddrWordFilter &Filter)
{
    if (!Filter.dong.isEmpty() && Filter.dong != (Filter.adminDong ? Place.ADDR_8 : Place.ADDR_3))
        return false;
    if (!Filter.bunji.isEmpty() && !Place.ADDR_11.startsWith(Filter.bunji))
        return false;
    if (!Filter.chosung.any && !func_InChosungRange(Filter.chosung, Place.WORD_ADDR_NAME)
        && !func_InChosungRange(Filter.chosung, Place.WORD_ADDR_NAME2))
        return false;
    return Filter.group.isEmpty() || Filter.group == Place.GRP_TEXT;
}

QString func_PlaceName(const TMSG_ADDR &Place)
{
    if (Place.WORD_ADDR == Place.ADDR_10)
        return Place.WORD_ADDR;
    return func_TrimControls(Place.WORD_ADDR + QLatin1Char(' ') + Place.ADDR_10);
}

QString func_PlaceWordText(const TMSG_ADDR &Place, bool WithAddress)
{
    const QString name = func_PlaceName(Place);
    return WithAddress ? name + QStringLiteral("\r\n") + func_AddrJoin(Place.ADDR_4, Place.ADDR_6) : name;
}

TAddrSearchRefusal func_CheckAddrSearch(const QString &Keyword, const QString &RadiusText, QString &LastKey)
{
    const QString word = func_TrimControls(Keyword);
    if (word.isEmpty())
        return TAddrSearchRefusal::Empty;
    const QString key = word + QLatin1Char('|') + RadiusText;
    if (key == LastKey)
        return TAddrSearchRefusal::Same;
    LastKey = key;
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

int func_RadiusMetres(const QString &RadiusText)
{
    return func_IntOr(RadiusText.trimmed(), 5) * 1000;
}

bool func_PlaceMatchesSearch(const TMSG_ADDR &Place, const QString &Keyword, const QString &StX, const QString &StY,
                             int RadiusM)
{
    const bool holds = Place.ADDR_4.contains(Keyword) || Place.ADDR_6.contains(Keyword)
                       || Place.ADDR_10.contains(Keyword) || Place.WORD_ADDR.contains(Keyword);
    return holds && func_GetDistance(StX, StY, Place.ADDR_LAT_X, Place.ADDR_LAT_Y) <= RadiusM;
}

QString func_SearchPlaceText(const TMSG_ADDR &Place)
{
    const QString first = Place.WORD_ADDR == Place.ADDR_10 ? func_TrimControls(Place.ADDR_10) : func_PlaceName(Place);
    return first + QStringLiteral("\r\n") + func_AddrJoin(Place.ADDR_4, Place.ADDR_6);
}

QString func_SearchResultText(const TMSG_ADDR &Addr)
{
    return Addr.ADDR_10 + QStringLiteral("\r\n") + func_AddrJoin(Addr.ADDR_4, Addr.ADDR_6);
}

QStringList func_AddrSearchFields(const QString &Type, const QString &Addr, const QString &Rx, const QString &Ry,
                                  int RadiusM, int Page)
{
    return {QStringLiteral("addrType=") + Type,      QStringLiteral("addr=") + Addr,
            QStringLiteral("rx=") + Rx,              QStringLiteral("ry=") + Ry,
            QStringLiteral("radius=%1").arg(RadiusM), QStringLiteral("page=%1").arg(Page),
            QStringLiteral("pagesize=15")};
}

QStringList func_AddrLookupFields(const QString &Addr)
{
    return {QStringLiteral("addrType=A"), QStringLiteral("addr=") + Addr, QStringLiteral("page=1"),
            QStringLiteral("pagesize=15")};
}

TAddrSearchReply func_ReadAddrSearchReply(const QString &Text)
{
    TAddrSearchReply r;
    if (Text.isEmpty())
        return r;
    r.empty = false;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(Text.toUtf8(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        r.error = err.error != QJsonParseError::NoError ? err.errorString() : QStringLiteral("reply is no object");
        return r;
    }
    const QJsonObject o = doc.object();
    r.code = jsonText(o, "RETURN_CODE");
    r.message = jsonText(o, "RETURN_MESSAGE");
    r.value = jsonText(o, "RETURN_VALUE");
    if (r.code != QLatin1String("1"))
        return r;
    for (const QJsonValue &row : o.value(QLatin1String("OUT_ROW1")).toArray())
        if (row.isObject())
            r.rows << addrFromReplyRow(row.toObject());
    return r;
}

bool func_SearchRowKept(const TMSG_ADDR &Addr, const QString &StX, const QString &StY, int RadiusM)
{
    if (QString(Addr.ADDR_NO) != QLatin1String("address"))
        return true;
    return func_GetDistance(StX, StY, Addr.ADDR_LAT_X, Addr.ADDR_LAT_Y) <= RadiusM;
}

void func_AddrToRow(GridModel *Model, int Record, const TMSG_ADDR &Addr)
{
    const QString parts[] = {Addr.ADDR_1,  Addr.ADDR_2,  Addr.ADDR_3,  Addr.ADDR_4,      Addr.ADDR_6,     Addr.ADDR_8,
                             Addr.ADDR_9,  Addr.ADDR_10, Addr.ADDR_11, Addr.ADDR_12, Addr.ADDR_LAT_X, Addr.ADDR_LAT_Y};
    for (int c = 0; c < 12; ++c)
        Model->setValue(Record, c + 1, parts[c]);
}

TMSG_ADDR func_AddrFromRow(const GridModel *Model, int Record)
{
    auto col = [&](int c) { return Model->value(Record, c).toString(); };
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
    return Page + QStringLiteral("?MOVE_LAT_Y=") + CuY + QStringLiteral("&MOVE_LNG_X=") + CuX
           + QStringLiteral("&STOP_LAT_Y=") + StY + QStringLiteral("&STOP_LNG_X=") + StX;
}

QString func_DetailKeyPress(const QString &Detail, const QString &Key)
{
    if (Key == QLatin1String("[SPACE]"))
        return Detail + QLatin1Char(' ');
    if (Key == QStringLiteral("◀"))
        return Detail.left(Detail.size() - 1);
    if (Key == QStringLiteral("전체삭제"))
        return QString();
    return Detail + Key;
}
