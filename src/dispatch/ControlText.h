#pragma once
// Texts the dispatch control screens compute from an order row: the
// destination text, the marker image with its minutes, the substitute
// position of an order without destination coordinates.
#include <QString>
#include <QStringList>

#include "orders/OrderRow.h"

// Folder + the minutes since Since ("00".."99", "99_" beyond) + ".png".
QString func_ElapsedImage(const QString &Folder, const QString &Since);
// Whether an order has a destination: its longitude and latitude both
// non-blank. The map and the order lists go by this one rule; an order
// without a destination is drawn beside its store.
bool func_HasDestination(const QString &Lng, const QString &Lat);
// An order row of the control feed's fields (missing fields empty).
TOrderRow func_ControlOrderRow(const QStringList &Fields);
// The destination text of an order row's fields (the address parts,
// the part in brackets, the form switch and the detail).
QString func_ControlDestText(const QStringList &Fields);

// Where an order's marker stands and what it shows.
struct TOrderPlace
{
    QString lng, lat; // the destination, or beside the store
    bool placed = false; // the destination has both coordinates
    QString image;       // Folder + minutes, or Folder + "loop.png"
    QString stLng, stLat; // the store's position, trimmed
    // Whether the four values are coordinates (numbers in degrees): only then
    // is there a route line.
    bool hasLine() const;
    // The route line's points, empty when there is no line.
    QString linePoints() const;
    // The same points for a map document's line ("x,y,x,y"), empty likewise.
    QString lineCoords() const;
};
// An order's marker: at its destination when the destination's longitude
// and latitude are both non-blank, else beside its store with the loop
// image, whether or not the store has coordinates (then no route line).
// Folder "ACTION/", "START/" or "READY/"; the minutes since Since.
TOrderPlace func_OrderPlace(const QString &Lng, const QString &Lat, const QString &StLng, const QString &StLat,
                            const QString &Folder, const QString &Since);
// The same from an order row's fields (its destination and its store position).
TOrderPlace func_OrderPlace(const QStringList &Fields, const QString &Folder, const QString &Since);
