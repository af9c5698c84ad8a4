#include "foundation/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QTimer>
#include <atomic>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <time.h>

#include "foundation/CodePage.h"
#include "foundation/FileReplace.h"
#include "foundation/ufunc.h"

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

bool isComment(const QString &trimmed)
{
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// "[Name]" gives Name; any other line gives a null text.
QString sectionOf(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return QString();
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    const QString name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    return name.isNull() ? QStringLiteral("") : name;
}

// "Key=Value" gives Key; comments and lines without "=" give a null text.
QString keyOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || isComment(t) || t.startsWith(QLatin1Char('[')))
        return QString();
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return QString();
    return t.left(eq).trimmed();
}

QString valueOf(const QString &line)
{
    QString v = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\''))
        && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A line break inside a name or value would start a new line in the file and
// could forge other keys; it is written as a blank.
QString oneLine(const QString &s)
{
    QString r = s;
    r.replace(QLatin1Char('\r'), QLatin1Char(' '));
    r.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return r;
}

bool parseInt(const QString &text, int &out)
{
    qint64 v = 0;
    if (!parseSettingsNumber(text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    out = int(v);
    return true;
}

} // namespace

bool parseSettingsNumber(const QString &text, qint64 &value)
{
    QStringView t = QStringView(text).trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.front() == QLatin1Char('-');
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t = t.mid(1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t = t.mid(2);
    }
    // Digits must follow at once: no second sign, no blank.
    if (t.isEmpty() || !t.front().isLetterOrNumber())
        return false;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, base);
    if (!ok)
        return false;
    value = negative ? -v : v;
    return true;
}

// One line of the file with what it is: a section header, a key or anything
// else (comments, blanks), found once when the line is read or written.
struct IniFileLine
{
    QString text;
    QString name; // the section's name or the key's name; null for other lines
    bool header = false;

    explicit IniFileLine(QString t) : text(std::move(t))
    {
        name = sectionOf(text);
        header = !name.isNull();
        if (!header)
            name = keyOf(text);
    }
    bool isKey() const { return !header && !name.isNull(); }
};

struct IniFile::Lines
{
    QList<IniFileLine> lines;
    bool utf8 = false;
    // Lines whose bytes do not survive decoding (bytes invalid in the file's
    // code), by their decoded text: written back as they were read, so that a
    // write elsewhere in the file does not change them.
    QHash<QString, QList<QByteArray>> undecodable;

    // [header, end) of the first section with this name; header -1 when missing.
    std::pair<qsizetype, qsizetype> section(const QString &name) const
    {
        qsizetype header = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!lines.at(i).header)
                continue;
            if (header >= 0)
                return {header, i};
            if (same(lines.at(i).name, name))
                header = i;
        }
        return {header, lines.size()};
    }
    // Lines of the section's keys in file order (comments and other lines left out).
    QList<qsizetype> keyLines(const QString &sectionName) const
    {
        QList<qsizetype> found;
        const auto [header, end] = section(sectionName);
        for (qsizetype i = header + 1; header >= 0 && i < end; ++i)
            if (lines.at(i).isKey())
                found << i;
        return found;
    }
    qsizetype key(const QString &sectionName, const QString &name) const
    {
        for (const qsizetype i : keyLines(sectionName))
            if (same(lines.at(i).name, name))
                return i;
        return -1;
    }
};

namespace {

// What tells whether the file changed since it was read: where it is, its
// size and the time of its last change.
struct FileStamp
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = 0;
    qint64 changedNs = 0;

    bool operator==(const FileStamp &) const = default;
};

qint64 nanoseconds(const timespec &t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

FileStamp stampOf(const QString &path)
{
    FileStamp s;
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.changedNs = nanoseconds(st.st_mtim);
    return s;
}

qint64 wallClockNs()
{
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

// File times move in steps of a clock tick (a few milliseconds), so a change
// made in the same tick as an earlier one can leave the time as it was. Text
// read within this long after the file's time is read again next time.
// (Our own writes are known without reading them back.)
constexpr qint64 kFileTimeStepNs = 50 * 1000 * 1000;

struct CachedFile
{
    FileStamp stamp;
    bool settled = false; // read well after the file's last change
    std::shared_ptr<const IniFile::Lines> lines;
    int holds = 0;        // IniFileWriteHold objects alive for the file
    bool unsaved = false; // lines written while held, not yet in the file
};

// The files' contents, shared by every IniFile object of the program: the
// settings file is read by many screens, each with its own object.
QMutex g_cacheLock;
QHash<QString, CachedFile> g_cache;

// Once per run of the program: the user hears once that settings are not
// being kept, the log has every failure.
std::atomic_bool g_saveFailureTold = false;

void tellSaveFailure(const QString &fileName, const QString &reason)
{
    proc_WriteLog(QStringLiteral("INI SAVE FAIL ") + reason + QStringLiteral(" : ") + fileName);
    if (g_saveFailureTold.exchange(true) || !QCoreApplication::instance())
        return;
    // Not from inside the caller's work: a box has its own event loop.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        // Any write can fail, a refresh's too: the box takes no keys.
        func_ShowProgramMsg(QStringLiteral("설정 파일을 저장하지 못했습니다 (디스크 공간을 확인하세요)."), QStringLiteral("E"));
    });
}

void remember(const QString &fileName, const FileStamp &stamp, bool settled, std::shared_ptr<const IniFile::Lines> lines)
{
    QMutexLocker lock(&g_cacheLock);
    CachedFile &cached = g_cache[fileName];
    cached.stamp = stamp;
    cached.settled = settled;
    cached.lines = std::move(lines);
    cached.unsaved = false;
}

} // namespace

void proc_ResetSettingsSaveNotice()
{
    g_saveFailureTold = false;
}

IniFile::IniFile(const QString &fileName) : m_fileName(fileName) {}

// Read again only when the file changed: another copy of the program or
// another object of this one may have written it meanwhile.
std::shared_ptr<const IniFile::Lines> IniFile::load() const
{
    const FileStamp stamp = stampOf(m_fileName);
    {
        QMutexLocker lock(&g_cacheLock);
        const auto cached = g_cache.constFind(m_fileName);
        // While held, the lines in memory are the file's: what was written
        // meanwhile is not on disk yet.
        if (cached != g_cache.cend() && cached->lines
            && (cached->holds > 0 || (cached->settled && cached->stamp == stamp)))
            return cached->lines;
    }
    auto lines = std::make_shared<Lines>();
    const qint64 readAt = wallClockNs();
    QFile f(m_fileName);
    if (f.open(QIODevice::ReadOnly)) {
        QByteArray bytes = f.readAll();
        if (bytes.startsWith(kUtf8Bom)) {
            lines->utf8 = true;
            bytes.remove(0, kUtf8Bom.size());
        }
        // Line by line: a line feed byte is never part of a character in either code.
        QList<QByteArray> raw = bytes.split('\n');
        // The final line break leaves one empty item behind.
        if (!raw.isEmpty() && raw.back().isEmpty())
            raw.removeLast();
        lines->lines.reserve(raw.size());
        for (QByteArray &r : raw) {
            if (r.endsWith('\r'))
                r.chop(1);
            QString t = lines->utf8 ? QString::fromUtf8(r) : cp949::decode(r);
            if ((lines->utf8 ? t.toUtf8() : cp949::encode(t)) != r)
                lines->undecodable[t].append(r);
            lines->lines.emplace_back(std::move(t));
        }
    }
    remember(m_fileName, stamp, !stamp.exists || readAt - stamp.changedNs > kFileTimeStepNs, lines);
    return lines;
}

bool IniFile::save(const Lines &lines) const
{
    {
        QMutexLocker lock(&g_cacheLock);
        const auto cached = g_cache.find(m_fileName);
        if (cached != g_cache.end() && cached->holds > 0) {
            cached->lines = std::make_shared<Lines>(lines);
            cached->unsaved = true;
            return true;
        }
    }
    QByteArray bytes = lines.utf8 ? kUtf8Bom : QByteArray();
    auto undecodable = lines.undecodable;
    for (const IniFileLine &line : lines.lines) {
        const QString &l = line.text;
        const auto kept = undecodable.find(l);
        if (kept != undecodable.end() && !kept->isEmpty())
            bytes += kept->takeFirst();
        else
            bytes += lines.utf8 ? l.toUtf8() : cp949::encode(l);
        bytes += "\r\n";
    }
    QString error;
    if (!func_ReplaceFileBytes(m_fileName, bytes, error)) {
        {
            // What is on disk is unknown to us now: read it again next time.
            QMutexLocker lock(&g_cacheLock);
            const auto cached = g_cache.find(m_fileName);
            if (cached != g_cache.end()) {
                cached->lines.reset();
                cached->unsaved = false;
            }
        }
        tellSaveFailure(m_fileName, error);
        return false;
    }
    // What we wrote is what the file holds: no need to read it back.
    remember(m_fileName, stampOf(m_fileName), true, std::make_shared<Lines>(lines));
    return true;
}

QString IniFile::ReadString(const QString &Section, const QString &Key, const QString &Default) const
{
    const auto lines = load();
    const qsizetype i = lines->key(Section, Key);
    return i < 0 ? Default : valueOf(lines->lines.at(i).text);
}

int IniFile::ReadInteger(const QString &Section, const QString &Key, int Default) const
{
    int v = Default;
    return parseInt(ReadString(Section, Key, QString()), v) ? v : Default;
}

bool IniFile::ReadBool(const QString &Section, const QString &Key, bool Default) const
{
    return ReadInteger(Section, Key, Default ? 1 : 0) != 0;
}

bool IniFile::WriteString(const QString &Section, const QString &Key, const QString &Value)
{
    const QString section = oneLine(Section).trimmed();
    const QString key = oneLine(Key).trimmed();
    const QString value = oneLine(Value);
    Lines lines = *load();
    const qsizetype i = lines.key(section, key);
    if (i >= 0) {
        // Keep the key as the file spells it.
        const QString line = lines.lines.at(i).name + QLatin1Char('=') + value;
        // Nothing to write when the file already reads back this value.
        if (valueOf(lines.lines.at(i).text) == valueOf(line))
            return true;
        lines.lines[i] = IniFileLine(line);
    } else {
        auto [header, end] = lines.section(section);
        if (header < 0) {
            lines.lines.emplace_back(QLatin1Char('[') + section + QLatin1Char(']'));
            end = lines.lines.size();
        } else {
            // After the section's last entry, before the blank lines that part it from the next.
            while (end - 1 > header && lines.lines.at(end - 1).text.trimmed().isEmpty())
                --end;
        }
        lines.lines.insert(end, IniFileLine(key + QLatin1Char('=') + value));
    }
    return save(lines);
}

bool IniFile::WriteInteger(const QString &Section, const QString &Key, int Value)
{
    return WriteString(Section, Key, QString::number(Value));
}

bool IniFile::WriteBool(const QString &Section, const QString &Key, bool Value)
{
    return WriteString(Section, Key, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::SectionExists(const QString &Section) const
{
    return load()->section(Section).first >= 0;
}

bool IniFile::ValueExists(const QString &Section, const QString &Key) const
{
    return load()->key(Section, Key) >= 0;
}

void IniFile::ReadSection(const QString &Section, QStringList &Strings) const
{
    Strings.clear();
    const auto lines = load();
    for (const qsizetype i : lines->keyLines(Section))
        Strings << lines->lines.at(i).name;
}

void IniFile::ReadSections(QStringList &Strings) const
{
    Strings.clear();
    for (const IniFileLine &l : load()->lines)
        if (l.header)
            Strings << l.name;
}

void IniFile::ReadSectionValues(const QString &Section, QStringList &Strings) const
{
    Strings.clear();
    const auto lines = load();
    for (const qsizetype i : lines->keyLines(Section))
        Strings << lines->lines.at(i).name + QLatin1Char('=') + valueOf(lines->lines.at(i).text);
}

bool IniFile::EraseSection(const QString &Section)
{
    const auto current = load();
    const auto [header, end] = current->section(Section);
    if (header < 0)
        return true;
    Lines lines = *current;
    lines.lines.remove(header, end - header);
    return save(lines);
}

bool IniFile::DeleteKey(const QString &Section, const QString &Key)
{
    const auto current = load();
    const qsizetype i = current->key(Section, Key);
    if (i < 0)
        return true;
    Lines lines = *current;
    lines.lines.removeAt(i);
    return save(lines);
}

IniFileWriteHold::IniFileWriteHold(const IniFile &file) : m_fileName(file.FileName())
{
    file.load();
    QMutexLocker lock(&g_cacheLock);
    ++g_cache[m_fileName].holds;
}

IniFileWriteHold::~IniFileWriteHold()
{
    std::shared_ptr<const IniFile::Lines> lines;
    {
        QMutexLocker lock(&g_cacheLock);
        CachedFile &cached = g_cache[m_fileName];
        if (--cached.holds > 0 || !cached.unsaved)
            return;
        lines = cached.lines;
    }
    if (lines)
        IniFile(m_fileName).save(*lines);
}
