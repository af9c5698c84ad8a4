/*
 * Converts colours between settings text, the 32-bit blue-green-red value and Qt's colour types.
 * Names are looked up in one table for both directions, and what has no name there passes as a
 * number. A system colour stays an index in text and value; it becomes a real colour only in
 * colorToRgb, which toQColor also goes through, and fromQColor cannot undo that step.
 */
#include "foundation/ColorText.h"

#include <array>

#include "foundation/IniFile.h"

namespace ColorText {

namespace {
struct Named
{
    TColor color;
    const char *name;
};

// System colours: 0xFF000000 + the system colour index.
constexpr TColor sys(int index)
{
    return TColor(0xFF000000u | unsigned(index));
}

// Both textToColor and colorToText search this from the top. Index 25 has no entry, so 0xFF000019
// is written as "$FF000019".
const std::array<Named, 52> kNames{{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {sys(0), "clScrollBar"},
    {sys(1), "clBackground"},
    {sys(2), "clActiveCaption"},
    {sys(3), "clInactiveCaption"},
    {sys(4), "clMenu"},
    {sys(5), "clWindow"},
    {sys(6), "clWindowFrame"},
    {sys(7), "clMenuText"},
    {sys(8), "clWindowText"},
    {sys(9), "clCaptionText"},
    {sys(10), "clActiveBorder"},
    {sys(11), "clInactiveBorder"},
    {sys(12), "clAppWorkSpace"},
    {sys(13), "clHighlight"},
    {sys(14), "clHighlightText"},
    {sys(15), "clBtnFace"},
    {sys(16), "clBtnShadow"},
    {sys(17), "clGrayText"},
    {sys(18), "clBtnText"},
    {sys(19), "clInactiveCaptionText"},
    {sys(20), "clBtnHighlight"},
    {sys(21), "cl3DDkShadow"},
    {sys(22), "cl3DLight"},
    {sys(23), "clInfoText"},
    {sys(24), "clInfoBk"},
    {sys(26), "clHotLight"},
    {sys(27), "clGradientActiveCaption"},
    {sys(28), "clGradientInactiveCaption"},
    {sys(29), "clMenuHighlight"},
    {sys(30), "clMenuBar"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
}};

// Aliases that read but are never written.
const std::array<Named, 2> kAliases{{{clSilver, "clLtGray"}, {clGray, "clDkGray"}}};

// The usual look of the system colours (as RGB), by index.
QRgb systemRgb(int index)
{
    static const QRgb table[31] = {
        qRgb(200, 200, 200), qRgb(0, 0, 0),       qRgb(153, 180, 209), qRgb(191, 205, 219),
        qRgb(240, 240, 240), qRgb(255, 255, 255), qRgb(100, 100, 100), qRgb(0, 0, 0),
        qRgb(0, 0, 0),       qRgb(0, 0, 0),       qRgb(180, 180, 180), qRgb(244, 247, 252),
        qRgb(171, 171, 171), qRgb(0, 120, 215),   qRgb(255, 255, 255), qRgb(240, 240, 240),
        qRgb(160, 160, 160), qRgb(109, 109, 109), qRgb(0, 0, 0),       qRgb(0, 0, 0),
        qRgb(255, 255, 255), qRgb(105, 105, 105), qRgb(227, 227, 227), qRgb(0, 0, 0),
        qRgb(255, 255, 225), qRgb(0, 0, 0),       qRgb(0, 102, 204),   qRgb(185, 209, 234),
        qRgb(215, 228, 242), qRgb(51, 153, 255),  qRgb(240, 240, 240)};
    // The index comes from a colour's low byte and can reach 255, past the table's 31 entries;
    // those give black.
    return index >= 0 && index < 31 ? table[index] : qRgb(0, 0, 0);
}
} // namespace

bool textToColor(const QString &text, TColor &color)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (const Named &n : kNames)
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
            color = n.color;
            return true;
        }
    // A text "clLtGray" gives clSilver, which colorToText then writes back as "clSilver".
    for (const Named &n : kAliases)
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
            color = n.color;
            return true;
        }
    qint64 v = 0;
    if (!parseSettingsNumber(t, v))
        return false;
    // A 32-bit value either way: "$FF000005" and -16777211 are the same colour.
    if (v > qint64(0xFFFFFFFFu) || v < qint64(INT32_MIN))
        return false;
    // A negative number wraps by 2^32: -16777211 becomes 4278190085, which is 0xFF000005 or
    // clWindow.
    color = TColor(quint32(v));
    return true;
}

QString colorToText(TColor color)
{
    for (const Named &n : kNames)
        if (n.color == color)
            return QLatin1String(n.name);
    // Eight digits keep the high byte, and the "$" makes textToColor read the text as hex:
    // 0x123456 gives "$00123456".
    return QStringLiteral("$%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}

QRgb colorToRgb(TColor color)
{
    const quint32 c = quint32(color);
    // Only a high byte of exactly 0xFF marks a system colour. Any other is dropped, so clNone
    // (0x1FFFFFFF) comes out white and clDefault (0x20000000) black.
    if ((c & 0xFF000000u) == 0xFF000000u)
        return systemRgb(int(c & 0xFF));
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QColor toQColor(TColor color)
{
    return QColor::fromRgb(colorToRgb(color));
}

TColor fromQColor(const QColor &color)
{
    // The high byte stays zero, so a system colour sent through toQColor comes back as a plain
    // one: clWindow turns into 0xFFFFFF and is then named "clWhite".
    return TColor(quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16));
}

} // namespace ColorText
