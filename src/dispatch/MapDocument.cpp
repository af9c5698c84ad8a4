#include "dispatch/MapDocument.h"

#include <QJsonDocument>
#include <QUrl>

#include "foundation/ufunc_system.h"
#include "foundation/ugnl.h"

QJsonObject func_MapMarkerJson(const QString &LngX, const QString &LatY, const QString &PinType,
                               const QString &PinInfo, const QString &PinIndex, const QString &InfoYn)
{
    return QJsonObject{{QStringLiteral("lng_x"), LngX},       {QStringLiteral("lat_y"), LatY},
                       {QStringLiteral("pin_type"), PinType}, {QStringLiteral("pin_info"), PinInfo},
                       {QStringLiteral("pin_index"), PinIndex}, {QStringLiteral("info_yn"), InfoYn}};
}

QJsonObject func_MapPointJson(const QString &LngX, const QString &LatY)
{
    return QJsonObject{{QStringLiteral("lng_x"), LngX}, {QStringLiteral("lat_y"), LatY}};
}

QJsonObject func_MapLineJson(const QString &LineIndex, const QString &LineColor, const QString &Coords)
{
    const QStringList items = Coords.split(QLatin1Char(','));
    QJsonArray points;
    for (qsizetype i = 0; i + 1 < items.size(); i += 2)
        points.append(func_MapPointJson(items.at(i), items.at(i + 1)));
    if (points.isEmpty())
        return {};
    return QJsonObject{{QStringLiteral("line_index"), LineIndex},
                       {QStringLiteral("line_color"), LineColor},
                       {QStringLiteral("polyLine"), points}};
}

QString func_MapDocument(const QString &CentreX, const QString &CentreY, const QString &Level,
                         const QJsonArray &Markers, const QJsonArray &Lines)
{
    const QJsonObject doc{
        {QStringLiteral("locations"),
         QJsonObject{{QStringLiteral("lng_x"), CentreX}, {QStringLiteral("lat_y"), CentreY}, {QStringLiteral("map_lev"), Level}}},
        {QStringLiteral("mrkType1"), Markers},
        {QStringLiteral("mrkType2"), Lines},
        {QStringLiteral("mrkType3"), QJsonArray()}};
    return QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Compact));
}

QString func_BesideStoreLng(const QString &StoreLngX)
{
    bool ok = false;
    double lng = StoreLngX.trimmed().toDouble(&ok);
    if (!ok)
        lng = 0;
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
    if (second.isEmpty() || !(second.at(0) >= QLatin1Char('0') && second.at(0) <= QLatin1Char('9')))
        return false;
    bool ok = false;
    const int n = second.toInt(&ok);
    if (!ok || n < 0)
        return false;
    Kind = parts.at(0);
    Number = QString::number(n);
    return true;
}

QString func_MapRiderAnswer(const QString &Text)
{
    const QStringList parts = Text.split(QLatin1Char('|'));
    if (parts.size() < 2 || !parts.at(1).startsWith(QLatin1Char('W')))
        return {};
    return parts.at(1);
}
