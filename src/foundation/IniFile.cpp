#include "foundation/IniFile.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <limits>

#include "foundation/CodePage.h"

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

struct IniFile::Lines
{
    QStringList text;
    bool utf8 = false;
    // Lines whose bytes do not survive decoding (bytes invalid in the file's
    // code), by their decoded text: written back as they were read, so that a
    // write elsewhere in the file does not change them.
    QHash<QString, QList<QByteArray>> undecodable;

    // [header, end) of the first section with this name; header -1 when missing.
    std::pair<qsizetype, qsizetype> section(const QString &name) const
    {
        qsizetype header = -1;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QString s = sectionOf(text.at(i));
            if (s.isNull())
                continue;
            if (header >= 0)
                return {header, i};
            if (same(s, name))
                header = i;
        }
        return {header, text.size()};
    }
    // Lines of the section's keys in file order (comments and other lines left out).
    QList<qsizetype> keyLines(const QString &sectionName) const
    {
        QList<qsizetype> lines;
        const auto [header, end] = section(sectionName);
        for (qsizetype i = header + 1; header >= 0 && i < end; ++i)
            if (!keyOf(text.at(i)).isNull())
                lines << i;
        return lines;
    }
    qsizetype key(const QString &sectionName, const QString &name) const
    {
        for (const qsizetype i : keyLines(sectionName))
            if (same(keyOf(text.at(i)), name))
                return i;
        return -1;
    }
};

IniFile::IniFile(const QString &fileName) : m_fileName(fileName) {}

// Read afresh on every call: another copy of the program or a settings screen
// with its own object may have written the file meanwhile.
IniFile::Lines IniFile::load() const
{
    Lines lines;
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    QByteArray bytes = f.readAll();
    if (bytes.startsWith(kUtf8Bom)) {
        lines.utf8 = true;
        bytes.remove(0, kUtf8Bom.size());
    }
    // Line by line: a line feed byte is never part of a character in either code.
    QList<QByteArray> raw = bytes.split('\n');
    // The final line break leaves one empty item behind.
    if (!raw.isEmpty() && raw.back().isEmpty())
        raw.removeLast();
    lines.text.reserve(raw.size());
    for (QByteArray &r : raw) {
        if (r.endsWith('\r'))
            r.chop(1);
        const QString t = lines.utf8 ? QString::fromUtf8(r) : cp949::decode(r);
        if ((lines.utf8 ? t.toUtf8() : cp949::encode(t)) != r)
            lines.undecodable[t].append(r);
        lines.text << t;
    }
    return lines;
}

bool IniFile::save(const Lines &lines) const
{
    QByteArray bytes = lines.utf8 ? kUtf8Bom : QByteArray();
    auto undecodable = lines.undecodable;
    for (const QString &l : lines.text) {
        const auto kept = undecodable.find(l);
        if (kept != undecodable.end() && !kept->isEmpty())
            bytes += kept->takeFirst();
        else
            bytes += lines.utf8 ? l.toUtf8() : cp949::encode(l);
        bytes += "\r\n";
    }
    QSaveFile f(m_fileName);
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

QString IniFile::ReadString(const QString &Section, const QString &Key, const QString &Default) const
{
    const Lines lines = load();
    const qsizetype i = lines.key(Section, Key);
    return i < 0 ? Default : valueOf(lines.text.at(i));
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
    Lines lines = load();
    const qsizetype i = lines.key(section, key);
    if (i >= 0) {
        // Keep the key as the file spells it.
        lines.text[i] = keyOf(lines.text.at(i)) + QLatin1Char('=') + value;
    } else {
        auto [header, end] = lines.section(section);
        if (header < 0) {
            lines.text << QLatin1Char('[') + section + QLatin1Char(']');
            end = lines.text.size();
        } else {
            // After the section's last entry, before the blank lines that part it from the next.
            while (end - 1 > header && lines.text.at(end - 1).trimmed().isEmpty())
                --end;
        }
        lines.text.insert(end, key + QLatin1Char('=') + value);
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
    return load().section(Section).first >= 0;
}

bool IniFile::ValueExists(const QString &Section, const QString &Key) const
{
    return load().key(Section, Key) >= 0;
}

void IniFile::ReadSection(const QString &Section, QStringList &Strings) const
{
    Strings.clear();
    const Lines lines = load();
    for (const qsizetype i : lines.keyLines(Section))
        Strings << keyOf(lines.text.at(i));
}

void IniFile::ReadSections(QStringList &Strings) const
{
    Strings.clear();
    for (const QString &l : load().text) {
        const QString s = sectionOf(l);
        if (!s.isNull())
            Strings << s;
    }
}

void IniFile::ReadSectionValues(const QString &Section, QStringList &Strings) const
{
    Strings.clear();
    const Lines lines = load();
    for (const qsizetype i : lines.keyLines(Section))
        Strings << keyOf(lines.text.at(i)) + QLatin1Char('=') + valueOf(lines.text.at(i));
}

bool IniFile::EraseSection(const QString &Section)
{
    Lines lines = load();
    const auto [header, end] = lines.section(Section);
    if (header < 0)
        return true;
    lines.text.remove(header, end - header);
    return save(lines);
}

bool IniFile::DeleteKey(const QString &Section, const QString &Key)
{
    Lines lines = load();
    const qsizetype i = lines.key(Section, Key);
    if (i < 0)
        return true;
    lines.text.removeAt(i);
    return save(lines);
}
