#pragma once
// Code page 949 texts: fixed-width record fields, log files, receipts, device
// records and legacy files all count bytes in this code page, two bytes for a
// Hangul syllable. One helper serves both directions and byte-width cuts.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cp949 {

// Unicode text to code page 949 bytes; characters it cannot hold become "?".
QByteArray encode(const QString &text);
// Code page 949 bytes to Unicode text.
QString decode(const QByteArray &bytes);
// Number of bytes the text takes in code page 949.
int byteLength(const QString &text);
// The longest leading part of text that fits in maxBytes bytes, never cutting
// a character in half.
QString cutToBytes(const QString &text, int maxBytes);
// Pads with blanks on the right (or cuts) to exactly width bytes.
QString padRightBytes(const QString &text, int width);

} // namespace cp949

// The longest leading part of text whose whole characters, each counted by
// width, add up to at most maxWidth.
QString cutToWidth(const QString &text, int maxWidth, int (*width)(char32_t));

// str[N]: a text of at most N bytes in code page 949, cut at the last whole
// character when stored. Reads as a QString.
template <int N>
class Str
{
public:
    static constexpr int capacity = N;

    Str() = default;
    Str(const QString &s) : m_value(cp949::cutToBytes(s, N)) {}
    Str(const char *s) : Str(QString::fromUtf8(s)) {}
    Str &operator=(const QString &s)
    {
        m_value = cp949::cutToBytes(s, N);
        return *this;
    }
    Str &operator=(const char *s) { return *this = QString::fromUtf8(s); }

    operator const QString &() const { return m_value; }
    const QString &str() const { return m_value; }
    const QString *operator->() const { return &m_value; }

    bool isEmpty() const { return m_value.isEmpty(); }
    qsizetype length() const { return m_value.length(); }
    QString trimmed() const { return m_value.trimmed(); }
    int toInt(bool *ok = nullptr) const { return m_value.toInt(ok); }
    double toDouble(bool *ok = nullptr) const { return m_value.toDouble(ok); }
    void clear() { m_value.clear(); }

    friend bool operator==(const Str &a, const Str &b) { return a.m_value == b.m_value; }
    friend bool operator==(const Str &a, const QString &b) { return a.m_value == b; }
    friend bool operator==(const Str &a, const char *b) { return a.m_value == QString::fromUtf8(b); }
    friend bool operator==(const QString &a, const Str &b) { return a == b.m_value; }
    friend bool operator!=(const Str &a, const QString &b) { return a.m_value != b; }
    friend bool operator!=(const Str &a, const char *b) { return a.m_value != QString::fromUtf8(b); }
    friend QString operator+(const Str &a, const QString &b) { return a.m_value + b; }
    friend QString operator+(const QString &a, const Str &b) { return a + b.m_value; }
    friend QString operator+(const Str &a, const char *b) { return a.m_value + QString::fromUtf8(b); }
    friend QString operator+(const char *a, const Str &b) { return QString::fromUtf8(a) + b.m_value; }

private:
    QString m_value;
};
