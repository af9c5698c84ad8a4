// The map page and the program: what the page answers (its dialog texts:
// "L|n" tick and "R|n" assign on the one-rider map, "x|W0001" on the
// all-riders map) is read to an order number or a rider code or refused, and
// whatever a server put in the coordinates and texts the program hands the
// page keeps the map document valid JSON and the route line in its points.
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>

#include "FuzzKit.h"
#include "dispatch/ControlText.h"
#include "dispatch/MapDocument.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzkit::init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(fuzzkit::bytes(data, size));
    QString kind, number;
    if (func_MapOrderAnswer(text, kind, number)) {
        bool ok = false;
        if (QString::number(number.toInt(&ok)) != number || !ok)
            std::abort();
    }
    const QString rider = func_MapRiderAnswer(text);
    if (!rider.isEmpty() && !rider.startsWith(QLatin1Char('W')))
        std::abort();

    // The same text as four server values: the destination, the store.
    const QStringList v = text.split(QLatin1Char('\n'));
    const TOrderPlace place =
        func_OrderPlace(v.value(0), v.value(1), v.value(2), v.value(3), QStringLiteral("ACTION/"), v.value(4));
    const QString points = place.linePoints();
    if (!points.isEmpty() && (points.count(QChar(0x2502)) != 1 || points.count(QLatin1Char(',')) != 2))
        std::abort();
    const QString coords = place.lineCoords();
    if (!coords.isEmpty() && coords.count(QLatin1Char(',')) != 3)
        std::abort();
    const QString marker = func_MapMarkerJson(place.lng, place.lat, place.image, v.value(5), v.value(6), QStringLiteral("N"));
    const QString line = func_MapLineJson(v.value(6), QStringLiteral("#FF0000"), coords);
    const QString doc = func_MapDocument(place.stLng, place.stLat, v.value(7), {marker},
                                         line.isEmpty() ? QStringList() : QStringList{line});
    QJsonParseError err{};
    if (!QJsonDocument::fromJson(doc.toUtf8(), &err).isObject() || err.error != QJsonParseError::NoError)
        std::abort();
    return 0;
}
