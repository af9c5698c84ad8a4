/*
 * Shared helpers for logging, message boxes, text conversion, dates and delays. Log entries are
 * stamped with Clock::now(), given a path made of a folder and the day, and queued to log_writer;
 * until the folder globals are set, daily and caller-ID entries have no file to go to. The box
 * functions build a MsgRequest from gUserSet, gsTitle and gLanText and pass it to the presenter
 * held in g_presenter, which logs the text as long as no dialog is installed. The remaining
 * functions mostly turn one text into another without shared state, though func_JoinVal reads
 * gsSep and can write to the daily log.
 */
#include "foundation/ufunc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "foundation/Clock.h"
#include "foundation/CodePage.h"
#include "foundation/LogWriter.h"
#include "foundation/MsgPresenter.h"
#include "foundation/SetAsideInput.h"
#include "foundation/uLanSet.h"
#include "foundation/ugnl.h"
#include "platform/LayerSlot.h"

namespace {

// "(yyyy-mm-dd hh:mm:ss:zzz) " of the daily and caller-ID logs; the caller's
// own log files have "." before the milliseconds.
QString logStamp(const QDateTime &now, const QString &format = QStringLiteral("yyyy-MM-dd HH:mm:ss:zzz"))
{
    return QLatin1Char('(') + now.toString(format) + QStringLiteral(") ");
}

// An entry of the daily log as it goes into the file.
QString dailyLine(const QDateTime &now, const QString &msg)
{
    return logStamp(now) + msg + QStringLiteral("\r\n");
}

// The main window's box-closing timer, when it registered one.
QPointer<QTimer> g_closeBoxTimer;

} // namespace

// How long an information box stays before it closes itself; 0: it stays.
int func_MsgAutoCloseMs(const QString &Kind)
{
    // All three conditions must hold: with MsgClose 1 and MsgTime 3000 an "I" box gets 3000, while
    // a "Q" or "E" box gets 0 and waits for the user. A zero or negative MsgTime also means the
    // box stays.
    if (Kind != QLatin1String("I") || gUserSet.MsgClose != 1 || gUserSet.MsgTime <= 0)
        return 0;
    return gUserSet.MsgTime;
}

void proc_RegisterCloseBoxTimer(QTimer *timer)
{
    // The QPointer turns null by itself when the timer is destroyed, so msgRequest needs no more
    // than a null check and nobody has to unregister.
    g_closeBoxTimer = timer;
}

QString func_DatedLogPath(const QString &Dir, const QDateTime &Now)
{
    // Dir and the file name are joined as they are, so Dir must already end with its path
    // separator. An empty result tells the callers that there is nowhere to write.
    return Dir.isEmpty() ? QString() : Dir + Now.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
}

void proc_WriteLog(const QString &Msg)
{
    // One reading of the clock serves both the path and the stamp. With two readings, an entry
    // made at midnight could carry one day in its text and land in the file of another.
    const QDateTime now = Clock::now();
    const QString path = func_DatedLogPath(gsLogDir, now);
    if (!path.isEmpty())
        log_writer::append(path, dailyLine(now, Msg));
}

void proc_WriteLogFile(const QString &Msg, const QString &FileName)
{
    const QDateTime now = Clock::now();
    // FileName is used as given, without a dated part, and an empty name drops the entry silently.
    if (!FileName.isEmpty())
        log_writer::append(FileName, logStamp(now, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + Msg + QStringLiteral("\r\n"));
}

bool proc_WriteBinLog(const HEADER &Header)
{
    const QDateTime now = Clock::now();
    const QString path = func_DatedLogPath(gsCidDir, now);
    // Device records pad their fields with blanks or NULs; neither belongs in the history.
    const QString line = logStamp(now) + func_TrimControls(Header.sSndTime) + QLatin1Char(',')
                         + func_TrimControls(Header.sMainLn) + QLatin1Char(',') + func_TrimControls(Header.sTelNum)
                         + QLatin1Char(',') + func_TrimControls(Header.sLine) + QLatin1Char('\n');
    // The call must still reach the intake screen; only its history line is lost.
    const QString failure = QStringLiteral("proc_WriteBinLog Err : ") + path + QStringLiteral(" ") + line.trimmed();
    // Without a caller-ID folder nothing is queued, so the lost line is noted here directly. That
    // note is itself dropped when gsLogDir is empty too.
    if (path.isEmpty()) {
        proc_WriteLog(failure);
        return false;
    }
    // The last two arguments are the daily log's path and a finished entry for it, which the
    // writer uses if the first file cannot be written. The true that follows therefore means
    // queued, not written.
    log_writer::append(path, line, func_DatedLogPath(gsLogDir, now), dailyLine(now, failure));
    return true;
}

void WriteTimeGapOver(const QString &Text, int Seconds, const QDateTime &StartTime, const QDateTime &EndTime)
{
    if (giEdition != 0)
        return;
    // Both times are cut to whole seconds before the subtraction, so 10.9 s to 13.1 s counts as 3,
    // not 2.2. The comparison is strict: with Seconds 3 a gap of 3 is not logged and a gap of 4
    // is. An EndTime before StartTime gives a negative gap.
    const qint64 gap = EndTime.toSecsSinceEpoch() - StartTime.toSecsSinceEpoch();
    if (Seconds < gap)
        proc_WriteLog(QStringLiteral("WriteTimeGapOver(") + QString::number(Seconds) + QStringLiteral("):") + Text);
}

// ---- message boxes ------------------------------------------------------------

namespace {

// Used only until the program installs its dialog: nothing can be shown, so
// the box counts as closed.
class NoScreenPresenter : public MsgPresenter
{
public:
    int show(const MsgRequest &request) override
    {
        proc_WriteLog(QStringLiteral("MessageBox[") + request.kind + QStringLiteral("] ") + request.text);
        // A box raised by the user's action hands its result back as the return value. One raised
        // by the program reports through answered instead, here before show() has returned, so a
        // callback must not rely on running later.
        if (!request.raisedByProgram)
            return 2;
        if (request.answered)
            request.answered(2);
        return 0;
    }
};

LayerSlot<MsgPresenter, NoScreenPresenter> g_presenter;

} // namespace

MsgPresenter *msgPresenter()
{
    // The box functions ask for the presenter at each box and do not keep the pointer, so a newly
    // installed one serves the next box.
    return &g_presenter.get();
}

void setMsgPresenter(MsgPresenter *presenter)
{
    g_presenter.set(presenter);
}

namespace {

// The request of a box of this kind; false for a kind that shows nothing.
bool msgRequest(const QString &Msg, const QString &Kind, MsgRequest &r)
{
    // Every call, whatever its kind, stops the main window's box-closing timer
    // and gives it the current delay.
    if (g_closeBoxTimer) {
        g_closeBoxTimer->setInterval(gUserSet.MsgTime);
        g_closeBoxTimer->stop();
    }
    r.caption = gsTitle;
    r.text = Msg;
    r.kind = Kind;
    // "I" and "E" carry one button and "Q" two. For any other kind the request stays half filled
    // and must not be shown, which is why each caller tests the result first; the timer has been
    // stopped by then all the same.
    if (Kind == QLatin1String("I") || Kind == QLatin1String("E")) {
        r.buttons = {gLanText[33]};
    } else if (Kind == QLatin1String("Q")) {
        r.buttons = {gLanText[34], gLanText[35]};
    } else {
        return false;
    }
    r.autoCloseMs = func_MsgAutoCloseMs(Kind);
    return true;
}

} // namespace

int func_ShowMsg(const QString &Msg, const QString &Kind)
{
    MsgRequest r;
    if (!msgRequest(Msg, Kind, r))
        return 0;
    // The presenter's result goes straight to the caller. defaultButton keeps the value MsgRequest
    // gives it; func_ShowMsgDefault differs in setting it.
    return msgPresenter()->show(r);
}

int func_ShowMsgDefault(const QString &Msg, const QString &Kind, int DefaultButton)
{
    MsgRequest r;
    if (!msgRequest(Msg, Kind, r))
        return 0;
    r.defaultButton = DefaultButton;
    return msgPresenter()->show(r);
}

void func_ShowProgramMsg(const QString &Msg, const QString &Kind, std::function<void(int)> Answered)
{
    MsgRequest r;
    // A kind that shows nothing still answers, with 0 and before this function returns, so a
    // caller that continues its work in Answered is not left waiting.
    if (!msgRequest(Msg, Kind, r)) {
        if (Answered)
            Answered(0);
        return;
    }
    r.raisedByProgram = true;
    r.answered = std::move(Answered);
    // The return value is ignored because the user's choice arrives through answered.
    msgPresenter()->show(r);
}

void func_ShowMsgBy(bool ByProgram, const QString &Msg, const QString &Kind)
{
    if (ByProgram)
        func_ShowProgramMsg(Msg, Kind);
    else
        func_ShowMsg(Msg, Kind);
}

// ---- splitting and escaping -------------------------------------------------

QStringList func_Split(const QString &Delimiter, const QString &Text)
{
    QStringList list;
    if (Delimiter.size() != 1)
        return list;
    // One item more than Text has delimiters: empty parts stay, a trailing
    // delimiter gives a last empty item, an empty Text one empty item. The
    // list takes its size at once (rows of a hundred fields come by the
    // thousand).
    const QChar sep = Delimiter.at(0);
    // There is one item more than there are delimiters. "a,,b," holds three commas and gives the
    // four items "a", "", "b" and "".
    list.reserve(Text.count(sep) + 1);
    qsizetype from = 0;
    for (qsizetype at = Text.indexOf(sep); at >= 0; at = Text.indexOf(sep, from)) {
        list.append(Text.sliced(from, at - from));
        from = at + 1;
    }
    // After a trailing delimiter, from equals the size of Text, which sliced() accepts and answers
    // with an empty item.
    list.append(Text.sliced(from));
    return list;
}

QStringList func_SplitUnescape(const QString &Delimiter, const QString &Text)
{
    // Unescaping comes first, so a quote or backslash restored from its entity also splits the
    // text when it is the Delimiter.
    return func_Split(Delimiter, func_JsonUnescape(Text));
}

QString func_JoinVal(const QStringList &fields)
{
    QString val;
    QStringList cleaned;
    // Every field is followed by gsSep, the last one included: with "|" as separator, "a" and "b"
    // become "a|b|". An empty list gives an empty text.
    for (qsizetype n = 0; n < fields.size(); ++n) {
        const QString &f = fields.at(n);
        // A separator inside a field (typed or pasted by a user) would split it
        // at the service and shift every later field: it goes as a look-alike.
        if (!gsSep.isEmpty() && f.contains(gsSep)) {
            // What is noted for the log is the field's position, counted from 0.
            cleaned << QString::number(n);
            val += QString(f).replace(gsSep, QChar(0xFF5C)) + gsSep; // "｜"
        } else {
            val += f + gsSep;
        }
    }
    // The fields' texts stay out of the log: one may be a secret.
    if (!cleaned.isEmpty())
        proc_WriteLog(QStringLiteral("REQUEST FIELD SEPARATOR REPLACED [") + cleaned.join(QLatin1Char(','))
                      + QLatin1Char(']'));
    return val;
}

QString func_JsonEscape(const QString &Text)
{
    QString s = Text;
    // The two replacements do not disturb each other, since neither entity contains a quote or a
    // backslash.
    s.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    s.replace(QLatin1Char('\\'), QStringLiteral("&#92;"));
    return s;
}

QString func_JsonUnescape(const QString &Text)
{
    // Most texts hold no entity at all: hand them back without a copy.
    if (!Text.contains(QLatin1Char('&')))
        return Text;
    QString s = Text;
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&#92;"), QStringLiteral("\\"));
    return s;
}

QString func_EscapeField(const QString &Text)
{
    QString out;
    out.reserve(Text.size());
    // One pass over the source characters, so the "&" of an entity just written is not escaped
    // again. "&" itself has to be escaped, or a field that already holds the text "&#2;" would
    // come back as a control character.
    for (const QChar c : Text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case 0x0002: out += QStringLiteral("&#2;"); break;
        case 0x0003: out += QStringLiteral("&#3;"); break;
        case '\r': out += QStringLiteral("&#13;"); break;
        case '\n': out += QStringLiteral("&#10;"); break;
        default: out += c;
        }
    }
    return out;
}

QString func_UnescapeField(const QString &Text)
{
    if (!Text.contains(QLatin1Char('&')))
        return Text;
    static const std::pair<QString, QChar> entities[] = {
        {QStringLiteral("&amp;"), QLatin1Char('&')}, {QStringLiteral("&#2;"), QChar(0x0002)},
        {QStringLiteral("&#3;"), QChar(0x0003)},     {QStringLiteral("&#13;"), QLatin1Char('\r')},
        {QStringLiteral("&#10;"), QLatin1Char('\n')}};
    QString out;
    out.reserve(Text.size());
    // Decoding goes from left to right and never looks again at what it has written. "&amp;#2;"
    // gives "&", then "#2;" is copied, and the result is the text "&#2;". Replacing the entities
    // one after another over the whole text could decode it a second time into U+0002.
    for (qsizetype i = 0; i < Text.size();) {
        bool matched = false;
        if (Text.at(i) == QLatin1Char('&'))
            for (const auto &[entity, c] : entities)
                if (QStringView(Text).mid(i).startsWith(entity)) {
                    out += c;
                    i += entity.size();
                    matched = true;
                    break;
                }
        // An "&" that starts none of the five entities is copied as it stands, so unknown or
        // cut-off entities survive.
        if (!matched)
            out += Text.at(i++);
    }
    return out;
}

QString func_JoinFields(const QStringList &Fields, QChar Sep)
{
    QString out;
    for (qsizetype i = 0; i < Fields.size(); ++i) {
        if (i > 0)
            out += Sep;
        // Escaping each field before joining removes U+0002 and U+0003 from its text, so those
        // left in the result are separators. An empty list gives the same empty text as one empty
        // field, and func_SplitFields turns both into one empty field.
        out += func_EscapeField(Fields.at(i));
    }
    return out;
}

QStringList func_SplitFields(const QString &Text, QChar Sep)
{
    // The split must come before the unescaping. Otherwise a separator character restored inside a
    // field would cut that field in two.
    QStringList fields = Text.split(Sep);
    for (QString &f : fields)
        f = func_UnescapeField(f);
    return fields;
}

QString func_XmlEscape(const QString &Text)
{
    QString s = Text;
    // The ampersand goes first; done later, it would also double the "&" of the entities written
    // by the other replacements.
    s.replace(QLatin1Char('&'), QStringLiteral("&&"));
    s.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    s.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    s.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
    s.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return s;
}

// Decodes the five XML entities; "&amp;" last so that "&amp;lt;" stays "&lt;".
QString func_XmlUnescape(const QString &Text)
{
    QString s = Text;
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

// ---- telephone numbers --------------------------------------------------------

namespace {

// The number without "-", blanks and ")"; "(" stays. A number of plain
// digits, as most are, comes back as it is, without a copy.
QString phoneDigits(const QString &Number)
{
    const auto dropped = [](QChar c) { return c == QLatin1Char('-') || c == QLatin1Char(' ') || c == QLatin1Char(')'); };
    if (std::none_of(Number.cbegin(), Number.cend(), dropped))
        return Number;
    QString s = Number;
    s.remove(QLatin1Char('-'));
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char(')'));
    return s;
}

// Joins consecutive groups of the given sizes with "-", written into one text.
QString joinGroups(const QString &s, std::initializer_list<int> sizes)
{
    // The sizes should add up to the length of s: characters beyond their sum are left out, and a
    // group past the end comes out empty. "01012345678" with 3, 4, 4 gives "010-1234-5678".
    QString out;
    out.reserve(s.size() + qsizetype(sizes.size()));
    qsizetype at = 0;
    bool first = true;
    for (int n : sizes) {
        if (!first)
            out += QLatin1Char('-');
        first = false;
        out += QStringView(s).mid(at, n);
        at += n;
    }
    return out;
}

} // namespace

QString func_PhoneFormat(const QString &Number)
{
    const QString s = phoneDigits(Number);
    switch (s.size()) {
    case 11: return joinGroups(s, {3, 4, 4});
    case 12: return joinGroups(s, {4, 4, 4});
    case 13: return joinGroups(s, {2, 3, 4, 4});
    case 14: return joinGroups(s, {2, 4, 4, 4});
    case 15: return joinGroups(s, {3, 4, 4, 4});
    case 16: return joinGroups(s, {4, 4, 4, 4});
    // Returns Number and not s, so a text of unexpected length keeps the dashes and blanks it came
    // with.
    default: return Number;
    }
}

QString func_PhoneMask(const QString &Number, int Mask)
{
    QString s = phoneDigits(Number);
    // Masking replaces digits one for one, before grouping, so the length that picks the grouping
    // stays the same for numbers of four digits and more. "010-1234-5678" becomes "0101234****"
    // and then "010-1234-****".
    if (Mask == 1)
        s = s.size() < 4 ? QStringLiteral("****") : s.left(s.size() - 4) + QStringLiteral("****");
    const int n = int(s.size());
    if (n <= 3)
        return s;
    switch (n) {
    case 5:
    case 6:
    // The last four digits form one group and the rest goes in front: 5 digits are split 1-4, 6
    // digits 2-4 and 7 digits 3-4.
    case 7: return joinGroups(s, {n - 4, 4});
    case 8: return joinGroups(s, {4, 4});
    case 9: return joinGroups(s, {2, 3, 4});
    // Ten digits are ambiguous, so the prefix decides: "0212345678" gives "02-1234-5678", while
    // "0311234567" gives "031-123-4567".
    case 10: return s.startsWith(QLatin1String("02")) ? joinGroups(s, {2, 4, 4}) : joinGroups(s, {3, 3, 4});
    case 11: return joinGroups(s, {3, 4, 4});
    case 12: return joinGroups(s, {4, 4, 4});
    default: return Number;
    }
}

QString func_RemoveDash(const QString &Text)
{
    QString s = Text;
    return s.remove(QLatin1Char('-'));
}

// ---- fixed-width fields -------------------------------------------------------

QString func_TrimControls(const QString &Text)
{
    qsizetype from = 0;
    qsizetype to = Text.size();
    // Everything up to U+0020 counts as padding, but not when it stands inside the text. In a text
    // of padding alone, from runs up to to, the second loop does not start and the result is
    // empty.
    while (from < to && Text.at(from).unicode() <= 0x20)
        ++from;
    while (to > from && Text.at(to - 1).unicode() <= 0x20)
        --to;
    return Text.mid(from, to - from);
}

QString func_RPadA(const QString &Text, int Len, QChar PadChar)
{
    // Blanks and control characters go at both ends, as in device records.
    QString s = func_TrimControls(Text);
    int bytes = cp949::byteLength(s);
    if (Len < bytes)
        return s;
    // At least 1, so that the loop below advances and ends even if the pad character were counted
    // as no bytes.
    const int padBytes = qMax(1, cp949::byteLength(QString(PadChar)));
    // Counts bytes, not characters. From 3 bytes to a Len of 6, a two-byte pad goes 3, 5, 7 and
    // ends one byte over.
    while (bytes < Len) {
        s += PadChar;
        bytes += padBytes;
    }
    return s;
}

QString func_LPadA(const QString &Text, const QString &Pad, int Len)
{
    // Pad is repeated once for each missing byte whatever its own length, so it should be a single
    // one-byte character to hit Len exactly: two missing bytes with the Pad "00" put four zeros in
    // front. Unlike func_RPadA, Text is not trimmed.
    const int missing = Len - cp949::byteLength(Text);
    return missing > 0 ? Pad.repeated(missing) + Text : Text;
}

// ---- dates and times --------------------------------------------------------------

QString func_NowStr(const QString &Kind)
{
    // Kind writes months and minutes both as "mm", while Qt's format needs "MM" for months and
    // "HH" for the 24-hour clock. Kind therefore cannot go to toString() directly, and it must
    // match a key exactly, letter case included.
    static const QHash<QString, QString> formats = {
        {QStringLiteral("yyyy-mm-dd hh:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm:ss")},
        {QStringLiteral("yyyymmddhhmmss"), QStringLiteral("yyyyMMddHHmmss")},
        {QStringLiteral("yyyymmdd"), QStringLiteral("yyyyMMdd")},
        {QStringLiteral("yyyy-mm-dd"), QStringLiteral("yyyy-MM-dd")},
        {QStringLiteral("hhmmss"), QStringLiteral("HHmmss")},
        {QStringLiteral("yyyy-mm-dd hh:mm:ss:zzz"), QStringLiteral("yyyy-MM-dd HH:mm:ss:zzz")},
    };
    const auto it = formats.constFind(Kind);
    return it == formats.constEnd() ? QString() : Clock::now().toString(*it);
}

QString func_DateDash(const QString &Text)
{
    if (Text.size() < 8)
        return QStringLiteral("3000-12-31");
    // Characters after the eighth are ignored, so a "yyyymmddhhmmss" text gives its date part.
    // Nothing checks that they are digits or a real date.
    return Text.mid(0, 4) + QLatin1Char('-') + Text.mid(4, 2) + QLatin1Char('-') + Text.mid(6, 2);
}

QString func_TimeColon(const QString &Text)
{
    // "0930" gives "09:30". A short Text is not refused: mid() returns what there is, so "9" gives
    // "9:" and an empty Text ":".
    return Text.mid(0, 2) + QLatin1Char(':') + Text.mid(2, 2);
}

QString func_WeekdayText(const QString &Mask)
{
    static const QString days[7] = {QStringLiteral(" 일"), QStringLiteral(" 월"), QStringLiteral(" 화"), QStringLiteral(" 수"), QStringLiteral(" 목"), QStringLiteral(" 금"), QStringLiteral(" 토")};
    QString result;
    // Position 0 is Sunday, so "0100010" gives " 월 금". Positions missing from a short mask count
    // as not set, and those after the seventh are ignored.
    for (int i = 0; i < 7; ++i)
        if (i < Mask.size() && Mask.at(i) == QLatin1Char('1'))
            result += days[i];
    if (result.trimmed().isEmpty())
        return QStringLiteral(" 일 월 화 수 목 금 토");
    return result;
}

void proc_Delay(int Milliseconds)
{
    QElapsedTimer t;
    t.start();
    // Timers and replies keep running; user input is held back so that a
    // click cannot start a second action in the middle of the first.
    while (t.elapsed() < Milliseconds) {
        // Handlers run inside this call, so the wait lasts longer than asked when one of them is
        // slow. With Milliseconds 0 or less no events are processed at all.
        set_aside_input::processEvents();
        // The short sleep keeps the loop from using a whole processor core while it waits.
        QThread::msleep(1);
    }
}

// ---- Base64 -------------------------------------------------------------------------

QChar func_Base64Char(int Value)
{
    if (Value >= 0 && Value <= 25)
        return QChar(u'A' + Value);
    if (Value >= 26 && Value <= 51)
        return QChar(u'a' + Value - 26);
    if (Value >= 52 && Value <= 61)
        return QChar(u'0' + Value - 52);
    if (Value == 62)
        return QLatin1Char('+');
    if (Value == 63)
        return QLatin1Char('/');
    return QLatin1Char(' ');
}

QString func_Base64Encode(const QString &Text)
{
    const QString crlf = QStringLiteral("\r\n");
    QString out;
    const qsizetype n = Text.size();
    qsizetype i = 0;
    int emitted = 0;
    // Three characters of 8 bits are regrouped into four values of 6 bits, so Text should hold no
    // character above U+00FF. "Man" is 77, 97, 110, which gives 19, 22, 5, 46 and so "TWFu".
    for (; i + 3 <= n; i += 3) {
        const int a = Text.at(i).unicode(), b = Text.at(i + 1).unicode(), c = Text.at(i + 2).unicode();
        out += func_Base64Char(a >> 2);
        out += func_Base64Char(((a & 3) << 4) | (b >> 4));
        out += func_Base64Char(((b & 15) << 2) | (c >> 6));
        out += func_Base64Char(c & 63);
        emitted += 4;
        // emitted counts letters without the line ends, so a break falls after every 54 characters
        // of Text. A text of exactly 54 characters ends with CR LF, one of 3 characters does not.
        if (emitted % 72 == 0)
            out += crlf;
    }
    // One character left over fills two letters, the second with four zero bits at its end, and
    // "==" completes the group: "M" gives "TQ==".
    if (n - i == 1) {
        const int a = Text.at(i).unicode();
        out += func_Base64Char(a >> 2);
        out += func_Base64Char((a & 3) << 4);
        out += QStringLiteral("==") + crlf;
    } else if (n - i == 2) {
        const int a = Text.at(i).unicode(), b = Text.at(i + 1).unicode();
        out += func_Base64Char(a >> 2);
        out += func_Base64Char(((a & 3) << 4) | (b >> 4));
        out += func_Base64Char((b & 15) << 2);
        out += QLatin1Char('=') + crlf;
    }
    return out;
}

// ---- one-line functions -------------------------------------------------------------

QString func_IfThenStr(bool Flag, const QString &A, const QString &B)
{
    return Flag ? A : B;
}

double func_IfThenFloat(bool Flag, double A, double B)
{
    return Flag ? A : B;
}

bool func_StrEqual(const QString &A, const QString &B)
{
    return A.compare(B, Qt::CaseSensitive) == 0;
}

qint64 func_RoundUp(long double X)
{
    // trunc() cuts towards zero, so 1 is added just for a positive remainder: 2.1 gives 3, 2.0
    // stays 2 and -2.1 gives -2. X must fit into a qint64.
    const long double whole = std::trunc(X);
    return qint64(whole) + (X - whole > 0 ? 1 : 0);
}

int func_IntOr(const QString &Text, int Default)
{
    bool ok = false;
    // toInt() takes the whole text or nothing: an empty text, "12a" or a number too large for an
    // int leaves ok false and gives Default.
    const int n = Text.trimmed().toInt(&ok);
    return ok ? n : Default;
}
