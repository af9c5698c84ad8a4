#pragma once
// The rider-control map page's side of the dispatch screens, apart from any
// widget: the map document posted to the page (centre, zoom, markers and
// route lines, every value a JSON string), the form body and address of the
// post, and the reading of the page's answers (dialog texts).
#include <QByteArray>
#include <QStringList>
#include <QString>

// The document is written as text, its keys in the order the page's
// readers expect (a JSON object of Qt would sort them); every value is a
// JSON string, escaped so that a typed text keeps the document valid.

// A marker object: position (longitude, latitude), image, information text,
// key (rider "W…", store "S…" or an order's day number) and whether its
// information window is open from the start ("Y"/"N").
QString func_MapMarkerJson(const QString &LngX, const QString &LatY, const QString &PinType, const QString &PinInfo,
                           const QString &PinIndex, const QString &InfoYn);
// A point object of a route line.
QString func_MapPointJson(const QString &LngX, const QString &LatY);
// A route line object from a comma-separated coordinate list taken in pairs
// (longitude, latitude); an empty text when the list holds no whole pair.
QString func_MapLineJson(const QString &LineIndex, const QString &LineColor, const QString &Coords);
// The map document: its centre and zoom, the marker objects in drawing order
// and the route line objects (none on the all-riders maps).
QString func_MapDocument(const QString &CentreX, const QString &CentreY, const QString &Level,
                         const QStringList &Markers, const QStringList &Lines = {});

// The longitude of an order drawn beside its store (no destination
// coordinates): the store's longitude (0 when not a number) + 0.001128, in
// the general format with at most 15 significant digits.
QString func_BesideStoreLng(const QString &StoreLngX);
// A route line's points as the page functions take them: "lng,lat" of the
// destination, "│", "lng,lat" of the store.
QString func_MapLinePoints(const QString &DestLng, const QString &DestLat, const QString &StLng, const QString &StLat);

// The address the map document is posted to: the configured rider-control
// page (gsUrlWorkControl) for MAP_GUBUN "1", else the fixed page on port 8091
// of the map server (gsUrlMapServer).
QString func_MapPageUrl();
// The post's form body: "JsonData=" and the document as a form value.
QByteArray func_MapPostBody(const QString &Document);

// A dispatch answer of the one-rider map ("L|12" tick, "R|12" assign): the
// kind (the first part) and the order's day number as decimal text without
// leading zeros; false when the text does not name a number (fewer than two
// parts, a second part not starting with a digit, not a whole number).
bool func_MapOrderAnswer(const QString &Text, QString &Kind, QString &Number);
// A rider answer of the all-riders map ("x|W0001"): the rider code, empty
// when the second part is missing or does not begin with "W".
QString func_MapRiderAnswer(const QString &Text);
