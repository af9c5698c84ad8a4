/*
 * Holds small helpers without a common state of their own: text and address conversions, lookups
 * in the global lists, the area flags file and thin calls into the platform layer. Most take a
 * text and give a new one, with an empty text as the answer to input they cannot use. The address
 * helpers build on func_AddrTail, which drops the first two words. The region check of
 * func_AddrCutArea depends on gslRegionNames, which starts empty and has to be filled before it
 * can cut anything.
 */
#include "foundation/ugnl_func.h"

#include <QProcess>

#include "foundation/CodePage.h"
#include "foundation/IniFile.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "platform/MachineInfo.h"
#include "platform/PowerControl.h"
#include "platform/ProcessControl.h"

const QString gsChosungTable = QStringLiteral("ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ");
QStringList gslRegionNames;

// func_AddrCutArea compares the whole first word of an address with this list, so each spelling,
// short or long, needs an entry of its own.
QStringList func_RegionNames()
{
    return QStringList{
        QStringLiteral("서울"),     QStringLiteral("서울시"),     QStringLiteral("서울특별시"),
        QStringLiteral("부산"),     QStringLiteral("부산시"),     QStringLiteral("부산광역시"),
        QStringLiteral("대구"),     QStringLiteral("대구시"),     QStringLiteral("대구광역시"),
        QStringLiteral("인천"),     QStringLiteral("인천시"),     QStringLiteral("인천광역시"),
        QStringLiteral("광주"),     QStringLiteral("광주시"),     QStringLiteral("광주광역시"),
        QStringLiteral("대전"),     QStringLiteral("대전시"),     QStringLiteral("대전광역시"),
        QStringLiteral("울산"),     QStringLiteral("울산시"),     QStringLiteral("울산광역시"),
        QStringLiteral("세종"),     QStringLiteral("세종시"),     QStringLiteral("세종특별자치시"),
        QStringLiteral("경기"),     QStringLiteral("경기도"),     QStringLiteral("강원"),
        QStringLiteral("강원도"),   QStringLiteral("충청도"),     QStringLiteral("충북"),
        QStringLiteral("충청북도"), QStringLiteral("충남"),       QStringLiteral("충청남도"),
        QStringLiteral("전라도"),   QStringLiteral("전북"),       QStringLiteral("전라북도"),
        QStringLiteral("전남"),     QStringLiteral("전라남도"),   QStringLiteral("경상도"),
        QStringLiteral("경북"),     QStringLiteral("경상북도"),   QStringLiteral("경남"),
        QStringLiteral("경상남도"), QStringLiteral("제주"),       QStringLiteral("제주시"),
        QStringLiteral("제주특별자치시")};
}

QString func_GetChosung(const QString &Text)
{
    if (Text.isEmpty())
        return QString();
    const char32_t c = Text.at(0).unicode();
    // Only the precomposed syllables have an initial consonant by this rule.
    if (c < 0xAC00 || c > 0xD7A3)
        return QString();
    // Unicode orders the syllables by initial consonant, with 21 vowels times 28 endings, 588
    // syllables, for each. "나" is U+B098, 1176 after U+AC00, and 1176 / 588 = 2 picks "ㄴ". The
    // last syllable gives 18, the last index of the table.
    return gsChosungTable.at(int((c - 0xAC00) / 588));
}

int func_GrpPrintIndex(const QString &Code)
{
    for (int i = 0; i < gGrpPrint.size(); ++i)
        if (gGrpPrint.at(i).sCode == Code)
            return i;
    return -1;
}

int func_PosNoSpace(const QString &Sub, const QString &Text)
{
    QString s = Sub, t = Text;
    s.remove(QLatin1Char(' '));
    t.remove(QLatin1Char(' '));
    // Without this an empty search text would be found at the start of any text and give 1.
    if (s.isEmpty())
        return 0;
    // indexOf gives -1 when nothing is found, so adding 1 makes that 0. The position counts in the
    // text without blanks: "b c" in "a b c" gives 2.
    return int(t.indexOf(s)) + 1;
}

QString func_AddrTail(const QString &Addr)
{
    // Two blanks in a row produce an empty word, and that word counts as one of the two dropped.
    const QStringList words = Addr.split(QLatin1Char(' '));
    if (words.size() <= 2)
        return Addr;
    return words.mid(2).join(QLatin1Char(' '));
}

QString func_AddrShortJoin(const QString &Addr, const QString &Addr2)
{
    if (Addr.isEmpty())
        return Addr2.isEmpty() ? QString() : func_AddrTail(Addr2);
    QString result = func_AddrTail(Addr);
    if (!Addr2.isEmpty()) {
        const QString bracket = QLatin1Char('[') + func_AddrTail(Addr2) + QLatin1Char(']');
        // Takes out the same bracket if the address already carries it, so joining again does not
        // double it: "A B C[D]" with "A B D" stays "C[D]".
        result.remove(bracket);
        result += bracket;
    }
    return result;
}

QString func_AddrJoin(const QString &Addr, const QString &Addr2)
{
    if (Addr.isEmpty())
        return Addr2;
    if (Addr2.isEmpty())
        return Addr;
    return Addr + QLatin1Char('[') + func_AddrTail(Addr2) + QLatin1Char(']');
}

QString func_CutUtf8Len(const QString &Text, int MaxBytes)
{
    // The lambda gives the UTF-8 length of one code point; a Hangul syllable takes 3 bytes, so a
    // limit of 7 has room for two of them.
    return cutToWidth(Text, MaxBytes, [](char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; });
}

bool func_ExitWindows(unsigned Flags)
{
    return powerControl().requestExit(Flags);
}

int func_RunProcess(const QString &CommandLine, int ShowMode, bool Wait, qint64 *ProcessId)
{
    Q_UNUSED(ShowMode) // windows open as the started program decides
    QStringList args = QProcess::splitCommand(CommandLine);
    if (args.isEmpty())
        return -1;
    const QString program = args.takeFirst();
    const ProcessControl::StartResult r = processControl().start(program, args, Wait);
    if (!r.started)
        return -1;
    // Without Wait the return value is -1 whether the program started or not. ProcessId is written
    // only after a start, so a caller that needs to know presets it and looks there.
    if (!Wait) {
        if (ProcessId)
            *ProcessId = r.pid;
        return -1;
    }
    return r.exitCode;
}

bool func_Is64BitOS()
{
    return machineInfo().osVersionText().contains(QLatin1String("64-bit"));
}

QString func_EncodeNibbles(const QByteArray &Bytes, int Flag)
{
    if (Flag == 1)
        return QString();
    QString out;
    out.reserve(Bytes.size() * 2);
    for (const char ch : Bytes) {
        const auto b = quint8(ch);
        // The low half goes first: 0x4B gives "L" (11) and then "E" (4). func_DecodeNibbles relies
        // on this order and computes 11 + 16 * 4 = 75, which is 0x4B again.
        out += QChar(u'A' + (b & 0x0F));
        out += QChar(u'A' + (b >> 4));
    }
    return out;
}

QByteArray func_DecodeNibbles(const QString &Text)
{
    QByteArray out;
    out.reserve(Text.size() / 2);
    for (qsizetype i = 0; i + 1 < Text.size(); i += 2)
        out += char(quint8((Text.at(i).unicode() - u'A') + 16 * (Text.at(i + 1).unicode() - u'A')));
    return out;
}

QString func_DateTimeDash(const QString &Text)
{
    if (Text.size() == 8)
        return func_DateDash(Text);
    if (Text.size() == 14)
        return func_DateDash(Text.left(8)) + QLatin1Char(' ') + Text.mid(8, 2) + QLatin1Char(':')
            + Text.mid(10, 2) + QLatin1Char(':') + Text.mid(12, 2);
    return QString();
}

QString func_OnlyDigits(const QString &Text)
{
    QString out;
    for (const QChar c : Text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

QString func_SafeFileName(const QString &Text)
{
    QString out;
    for (const QChar c : Text) {
        // Forbidden characters are dropped without a replacement, so two different texts can end
        // as the same name, and a text made only of them ends empty.
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            continue;
        out += c == QLatin1Char('[') ? QLatin1Char('(') : c == QLatin1Char(']') ? QLatin1Char(')') : c;
    }
    return out;
}

QString func_AddrCutArea(const QString &Addr)
{
    return func_AddrCutArea(Addr, gslRegionNames);
}

QString func_AddrCutArea(const QString &Addr, const QStringList &Regions)
{
    if (Addr.isEmpty())
        return QString();
    // Only an address of three words or more that starts with a region is
    // cut: the words are looked at in place, not split out (every row of a
    // past search goes through here).
    const qsizetype firstBlank = Addr.indexOf(QLatin1Char(' '));
    if (firstBlank < 0 || Addr.indexOf(QLatin1Char(' '), firstBlank + 1) < 0)
        return Addr;
    // "서울 강남구 역삼동 1" starts with a listed word and becomes "역삼동 1"; with another first word the
    // address comes back whole.
    if (Regions.contains(QStringView(Addr).left(firstBlank)))
        return func_AddrTail(Addr);
    return Addr;
}

namespace {
// Both sets of flags share one section and differ by the key: for i = 3 it is "TADDR3" with
// selector "T" and "ADDR3" with any other.
QString areaKey(const QString &Selector, int i)
{
    return (Selector == QLatin1String("T") ? QStringLiteral("T") : QString()) + QStringLiteral("ADDR")
        + QString::number(i);
}

QString areaIniPath()
{
    return gsAppDir + QStringLiteral("addr_info.ini");
}
} // namespace

bool func_SaveAreaIni(const QString &Selector)
{
    IniFile ini(areaIniPath());
    // Keys count from 1 and the array from 0. The first write that fails ends the loop, so the
    // keys after it keep their old values.
    for (int i = 1; i <= int(gAreaYN.size()); ++i)
        if (!ini.WriteString(QStringLiteral("AREA"), areaKey(Selector, i), gAreaYN[i - 1]))
            return false;
    return true;
}

void proc_LoadAreaIni(const QString &Selector)
{
    const IniFile ini(areaIniPath());
    // "N" is the default passed for a key that the file lacks, so without a file the flags are
    // off.
    for (int i = 1; i <= int(gAreaYN.size()); ++i)
        gAreaYN[i - 1] = ini.ReadString(QStringLiteral("AREA"), areaKey(Selector, i), QStringLiteral("N"));
}

QString func_GetComCodeName(const QString &SyCode, const QString &DtCode, int Mode)
{
    // The first entry with both codes decides, even when the asked text in it is empty. A Mode
    // other than 0 to 2 gives an empty text.
    for (const TCOM_CODE_LIST &c : gComCodeList) {
        if (c.SY_CODE != SyCode || c.DT_CODE != DtCode)
            continue;
        switch (Mode) {
        case 0:
            return c.DT_NAME;
        case 1:
            return c.DT_VALUE;
        case 2:
            return c.DT_VALUE2;
        default:
            return QString();
        }
    }
    return QString();
}

QString func_UserKind()
{
    return gUserInfo.USER_TYPE_CD.str().left(1);
}

QString func_ColorToHtml(TColor Color)
{
    // QColor::name() writes its hex digits in lower case, hence the conversion.
    return ColorText::toQColor(Color).name().toUpper();
}
