/*
 * Builds the map page's JSON as text from the inside out and reads the page's replies back.
 * Markers, points and lines are made first as finished JSON objects, then func_MapDocument places
 * them unchanged in its arrays, and func_MapPostBody wraps the result for posting. The two answer
 * readers split a dialog text at "|" and accept it by the first character of its second part.
 * Apart from the configured addresses and the map choice, nothing here keeps state between calls.
 */
#include "dispatch/MapDocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include "foundation/Money.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl.h"

namespace {

// A text as a JSON string, quotes included.
QString jsonString(const QString &Text)
{
    // A JSON document needs an array or object at its top, so the text is wrapped in an array and
    // the outer brackets are cut off: a"b becomes ["a\"b"], then "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{Text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// An object of string values, the keys in the order given.
QString jsonObject(std::initializer_list<std::pair<const char *, QString>> Members)
{
    // Values go in as they are, so each must already be JSON: a jsonString, jsonObject or
    // jsonArray result. Keys are not escaped either and must be plain names.
    QStringList items;
    for (const auto &[key, value] : Members)
        items << QLatin1Char('"') + QLatin1String(key) + QStringLiteral("\":") + value;
    return QLatin1Char('{') + items.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString jsonArray(const QStringList &Items)
{
    return QLatin1Char('[') + Items.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace

QString func_MapMarkerJson(const QString &LngX, const QString &LatY, const QString &PinType, const QString &PinInfo,
                           const QString &PinIndex, const QString &InfoYn)
{
    return jsonObject({{"lng_x", jsonString(LngX)},
                       {"lat_y", jsonString(LatY)},
                       {"pin_type", jsonString(PinType)},
                       {"pin_info", jsonString(PinInfo)},
                       {"pin_index", jsonString(PinIndex)},
                       {"info_yn", jsonString(InfoYn)}});
}

QString func_MapPointJson(const QString &LngX, const QString &LatY)
{
    return jsonObject({{"lng_x", jsonString(LngX)}, {"lat_y", jsonString(LatY)}});
}

QString func_MapLineJson(const QString &LineIndex, const QString &LineColor, const QString &Coords)
{
    // A trailing single value is dropped: "127.1,37.5,127.2" gives one point. An empty text splits
    // into one empty item, which makes no pair and so no line.
    const QStringList items = Coords.split(QLatin1Char(','));
    QStringList points;
    for (qsizetype i = 0; i + 1 < items.size(); i += 2)
        points << func_MapPointJson(items.at(i), items.at(i + 1));
    if (points.isEmpty())
        return {};
    return jsonObject(
        {{"line_index", jsonString(LineIndex)}, {"line_color", jsonString(LineColor)}, {"polyLine", jsonArray(points)}});
}

QString func_MapDocument(const QString &CentreX, const QString &CentreY, const QString &Level,
                         const QStringList &Markers, const QStringList &Lines)
{
    const QString centre =
        jsonObject({{"lng_x", jsonString(CentreX)}, {"lat_y", jsonString(CentreY)}, {"map_lev", jsonString(Level)}});
    return jsonObject({{"locations", centre},
                       {"mrkType1", jsonArray(Markers)},
                       {"mrkType2", jsonArray(Lines)},
                       {"mrkType3", jsonArray({})}});
}

QString func_BesideStoreLng(const QString &StoreLngX)
{
    const double lng = func_ServerDecimal(StoreLngX, -180, 180, 0, QStringLiteral("STORE LNG_X"));
    // "127.1" gives "127.101128"; fifteen digits keep the rounding noise of the addition out of
    // the text.
    return QString::number(lng + 0.001128, 'g', 15);
}

QString func_MapLinePoints(const QString &DestLng, const QString &DestLat, const QString &StLng, const QString &StLat)
{
    return DestLng + QLatin1Char(',') + DestLat + QChar(0x2502) + StLng + QLatin1Char(',') + StLat;
}

QString func_MapPageUrl()
{
    if (gUserInfo.MAP_GUBUN == "1")
        return gsUrlWorkControl;
    // Port and path replace those of the configured address, while its scheme and host stay.
    QUrl url(gsUrlMapServer);
    url.setPort(8091);
    url.setPath(QStringLiteral("/naver/windows/naverMultiMap_V01.html"));
    return url.toString();
}

QByteArray func_MapPostBody(const QString &Document)
{
    return QByteArrayLiteral("JsonData=") + func_FormValue(Document);
}

bool func_MapOrderAnswer(const QString &Text, QString &Kind, QString &Number)
{
    const QStringList parts = Text.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return false;
    const QString &second = parts.at(1);
    // The digit is tested before toInt because toInt would also take a sign or a leading blank, as
    // in "+12". The empty test must come first, since at(0) needs a character.
    if (second.isEmpty() || !(second.at(0) >= QLatin1Char('0') && second.at(0) <= QLatin1Char('9')))
        return false;
    bool ok = false;
    const int n = second.toInt(&ok);
    if (!ok || n < 0)
        return false;
    // Both results are written only after every check has passed, so a false return leaves the
    // caller's values alone. "R|012" gives "R" and "12"; a number too large for an int is refused
    // above.
    Kind = parts.at(0);
    Number = QString::number(n);
    return true;
}

QString func_MapRiderAnswer(const QString &Text)
{
    const QStringList parts = Text.split(QLatin1Char('|'));
    // Parts after the second are ignored, and an order answer such as "L|12" yields an empty text.
    if (parts.size() < 2 || !parts.at(1).startsWith(QLatin1Char('W')))
        return {};
    return parts.at(1);
}
