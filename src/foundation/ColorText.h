#pragma once
// Colour texts as the settings file keeps them: a colour name such as "clRed"
// or "clWindow", a decimal number or "$00BBGGRR". Values are in blue-green-red
// order (red in the low byte); system colours carry 0xFF in the high byte.
#include <QColor>
#include <QString>

// Same alias as the shared records use.
using TColor = quint32;

namespace ColorText {

constexpr TColor clSystemColor = TColor(0xFF000000u);
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clBtnFace = TColor(0xFF00000Fu);
constexpr TColor clWindow = TColor(0xFF000005u);
constexpr TColor clWindowText = TColor(0xFF000008u);

// Name or number to colour; false (value untouched) for a text that is neither.
// Names ignore letter case; numbers are decimal, "$" hex or "0x" hex.
bool textToColor(const QString &text, TColor &color);
// The colour's name when it has one, else "$" and eight upper-case hex digits.
QString colorToText(TColor color);
// Red-green-blue value of a colour; system colours give their usual look.
QRgb colorToRgb(TColor color);
QColor toQColor(TColor color);
TColor fromQColor(const QColor &color);

} // namespace ColorText
