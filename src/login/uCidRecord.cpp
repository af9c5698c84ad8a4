/*
 * Builds and splits fixed-width records whose positions count code page 949 bytes, not characters.
 * The request builders clean the station text with stationOf and bring each variable part to its
 * exact width with field, since one wrong width would shift all that follows. The parser walks the
 * same layout through kWidths, whose ten widths add up to 93.
 */
#include "login/uCidRecord.h"

#include <QStringList>
#include <exception>

#include "foundation/CodePage.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"

namespace {

// Field widths in wire order: sType .. sPostStr.
constexpr int kWidths[] = {3, 4, 14, 4, 2, 14, 8, 4, 20, 20};

QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Exactly Width bytes: cut at a whole character, then padded with blanks.
QString field(const QString &Text, int Width)
{
    return cp949::padRightBytes(Text, Width);
}

QString stationOf(const QString &NaeSun)
{
    QString t = NaeSun;
    t.remove(QLatin1Char(' '));
    return t;
}

} // namespace

QString func_RPadW(const QString &Text, int Length, QChar Fill)
{
    return func_RPadA(Text, Length, Fill);
}

QString func_ByteHex(quint16 Value)
{
    if (Value > 255)
        return QStringLiteral("00");
    return QStringLiteral("%1").arg(Value, 2, 16, QLatin1Char('0')).toUpper();
}

// Without a comma only the first four characters are used. With one, wherever it stands, the text
// is cut by position: "12,4567890" gives station "12,4", result "56" and number "7890", and the
// line becomes "9999".
QString func_CidMakeReq101(const QString &NaeSun)
{
    const QString t = stationOf(NaeSun);
    // Four Hangul are eight bytes, so field must still cut what func_RPadW leaves at four
    // characters.
    const QString station = field(func_RPadW(t.left(4), 4, QLatin1Char(' ')), 4);
    QString line = QStringLiteral("0000");
    QString result = QStringLiteral("00");
    QString telNum = spaces(14);
    if (t.contains(QLatin1Char(','))) {
        line = QStringLiteral("9999");
        result = field(t.mid(4, 2), 2);
        if (t.length() >= 7)
            telNum = field(t.mid(6, 14), 14);
    }
    return QStringLiteral("101") + line + spaces(14) + station + result + telNum + spaces(8) + spaces(4)
           + spaces(20) + spaces(20);
}

QString func_CidMakeReq102(const QString &NaeSun)
{
    const QString station = field(stationOf(NaeSun), 4);
    return QStringLiteral("102") + QStringLiteral("0000") + spaces(14) + station + QStringLiteral("00") + spaces(14)
           + spaces(8);
}

bool func_CidParseRecord(const QByteArray &Record, HEADER &Header)
{
    try {
        QStringList fields;
        int pos = 0;
        for (int width : kWidths) {
            // Cut as bytes before decoding, so two-byte characters cannot move later fields; past
            // the end mid gives an empty piece.
            fields << cp949::decode(Record.mid(pos, width)).trimmed();
            pos += width;
        }
        // Filled only after all ten pieces are decoded, so a failure while decoding leaves Header
        // as it was.
        Header.sType = fields[0];
        Header.sLine = fields[1];
        Header.sMainLn = fields[2];
        Header.sStation = fields[3];
        Header.sResult = fields[4];
        Header.sTelNum = fields[5];
        Header.sSndTime = fields[6];
        Header.sCityStr = fields[7];
        Header.sWardStr = fields[8];
        Header.sPostStr = fields[9];
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
