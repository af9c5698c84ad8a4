#include "foundation/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace cp949 {

namespace {
// Qt 6.4 maps plain "CP949" to EUC-KR, which lacks the extended syllables;
// "windows-949" is the full code page.
constexpr const char *kCodecName = "windows-949";

int charBytes(char32_t ch)
{
    if (ch < 0x80)
        return 1;
    QStringEncoder enc(kCodecName, QStringConverter::Flag::Stateless);
    const QString one = QString::fromUcs4(&ch, 1);
    QByteArray b = enc.encode(one);
    return b.isEmpty() ? 1 : int(b.size());
}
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

int byteLength(const QString &text)
{
    return int(encode(text).size());
}

QString cutToBytes(const QString &text, int maxBytes)
{
    if (maxBytes <= 0)
        return QString();
    // Fast path: plain ASCII counts one byte a character.
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) { ascii = false; break; }
    if (ascii)
        return text.left(maxBytes);
    if (byteLength(text) <= maxBytes)
        return text;
    int used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        char32_t ch = text.at(i).unicode();
        qsizetype units = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ch = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            units = 2;
        }
        const int w = charBytes(ch);
        if (used + w > maxBytes)
            break;
        used += w;
        i += units;
    }
    return text.left(i);
}

QString padRightBytes(const QString &text, int width)
{
    QString cut = cutToBytes(text, width);
    const int len = byteLength(cut);
    return len < width ? cut + QString(width - len, QLatin1Char(' ')) : cut;
}

} // namespace cp949
