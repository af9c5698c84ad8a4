#include "foundation/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace cp949 {

namespace {
// Qt 6.4 maps plain "CP949" to EUC-KR, which lacks the extended syllables;
// "windows-949" is the full code page.
constexpr const char *kCodecName = "windows-949";
} // namespace

QByteArray encode(const QString &text)
{
    QStringEncoder enc(kCodecName, QStringConverter::Flag::Stateless);
    if (!enc.isValid())
        return text.toLatin1();
    return enc.encode(text);
}

QString decode(const QByteArray &bytes)
{
    QStringDecoder dec(kCodecName, QStringConverter::Flag::Stateless);
    if (!dec.isValid())
        return QString::fromLatin1(bytes);
    return dec.decode(bytes);
}

namespace {
bool isAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}
} // namespace

int byteLength(const QString &text)
{
    // Plain ASCII takes a byte a character: no encoder to set up (a fill
    // pads a field of every row of a month).
    if (isAscii(text))
        return int(text.size());
    return int(encode(text).size());
}

namespace {
// A character the code page cannot hold still takes its "?" byte.
int charBytes(char32_t ch)
{
    return ch < 0x80 ? 1 : qMax(1, byteLength(QString::fromUcs4(&ch, 1)));
}
} // namespace

QString cutToBytes(const QString &text, int maxBytes)
{
    if (maxBytes <= 0)
        return QString();
    // No character takes more than two bytes, nor more bytes than its UTF-16
    // units (a pair is one "?"): a text of at most half the room always fits.
    if (text.size() * 2 <= maxBytes)
        return text;
    // Fast path: plain ASCII counts one byte a character.
    if (isAscii(text))
        return text.left(maxBytes);
    if (byteLength(text) <= maxBytes)
        return text;
    return cutToWidth(text, maxBytes, charBytes);
}

QString padRightBytes(const QString &text, int width)
{
    QString cut = cutToBytes(text, width);
    const int len = byteLength(cut);
    return len < width ? cut + QString(width - len, QLatin1Char(' ')) : cut;
}

} // namespace cp949

QString cutToWidth(const QString &text, int maxWidth, int (*width)(char32_t))
{
    int used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // A surrogate pair is one character.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t ch = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        const int w = width(ch);
        if (used + w > maxWidth)
            break;
        used += w;
        i += pair ? 2 : 1;
    }
    return text.left(i);
}
