/*
 * Packs values into one record's cells and reads them back. A write compares the new value with
 * the held one, releases the old one and empties the cell, then puts a text or plain number at the
 * end of the shared character buffer and anything else in the list of values. Replaced texts and
 * numbers stay in the buffer as counted waste until a later write finds enough of it to compact,
 * which moves the places and rewrites the cells pointing at them. Reads go from a cell's kind and
 * place to the value.
 */
#include "widgets/GridRecord.h"

#include <algorithm>
#include <cstring>

namespace {

// A length of this or more takes two characters in front of its text.
constexpr qsizetype kLongText = 0x8000;
// A number: its type, then its 64 bits.
constexpr qsizetype kNumberChars = 5;

qsizetype headOf(qsizetype length)
{
    return length < kLongText ? 1 : 2;
}

void appendText(QString &texts, QStringView text)
{
    const qsizetype n = text.size();
    const qsizetype at = texts.size();
    texts.resize(at + headOf(n) + n);
    // Taken after the resize, which may move the buffer.
    char16_t *out = reinterpret_cast<char16_t *>(texts.data()) + at;
    // A length of 70,000 is written as 0x8001 and then 4,464 (1 * 65,536 + 4,464). The top bit of
    // the first character tells textAt() which form it reads, so a one-character length must stay
    // below 0x8000.
    if (n < kLongText) {
        *out++ = char16_t(n);
    } else {
        *out++ = char16_t(0x8000 | (n >> 16));
        *out++ = char16_t(n & 0xFFFF);
    }
    std::copy_n(text.utf16(), n, out);
}

// The plain numbers kept in the buffer, by their 64 bits.
bool isPlainNumber(int type)
{
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double;
}

quint64 numberBits(const QVariant &value)
{
    quint64 bits = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
        // Widened with its sign, so that numberAt() gets a negative int back when it narrows the
        // bits again.
        bits = quint64(qint64(*static_cast<const int *>(value.constData())));
        break;
    case QMetaType::LongLong:
        bits = quint64(*static_cast<const qint64 *>(value.constData()));
        break;
    case QMetaType::Double:
        std::memcpy(&bits, value.constData(), sizeof bits);
        break;
    default:
        break;
    }
    return bits;
}

} // namespace

GridRecord::GridRecord(qsizetype columns, qsizetype textRoom) : m_cells(qMax<qsizetype>(0, columns), quint32(Empty))
{
    if (textRoom > 0)
        m_texts.reserve(textRoom);
}

QStringView GridRecord::textAt(quint32 place) const
{
    const char16_t *at = reinterpret_cast<const char16_t *>(m_texts.constData()) + place;
    qsizetype length = at[0];
    if (length & 0x8000)
        return QStringView(at + 2, ((length & 0x7FFF) << 16) | at[1]);
    return QStringView(at + 1, length);
}

int GridRecord::numberTypeAt(quint32 place) const
{
    return m_texts.at(place).unicode();
}

QVariant GridRecord::numberAt(quint32 place) const
{
    const char16_t *at = reinterpret_cast<const char16_t *>(m_texts.constData()) + place;
    quint64 bits = 0;
    // storeNumber() writes the lowest 16 bits first, so reading starts at the last character: an
    // int of 70,000 lies as 4,464, 1, 0, 0 behind its type.
    for (int i = 4; i >= 1; --i)
        bits = (bits << 16) | at[i];
    switch (at[0]) {
    case QMetaType::Int:
        return QVariant(int(qint64(bits)));
    case QMetaType::LongLong:
        return QVariant(qint64(bits));
    case QMetaType::Double: {
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        return QVariant(d);
    }
    default:
        break;
    }
    return QVariant();
}

QVariant GridRecord::value(qsizetype column) const
{
    if (column < 0 || column >= m_cells.size())
        return QVariant();
    const quint32 cell = m_cells.at(column);
    switch (kindOf(cell)) {
    case Text:
        return textAt(placeOf(cell)).toString();
    case Other:
        return m_others.at(placeOf(cell));
    case NullText:
        return QString();
    case Number:
        return numberAt(placeOf(cell));
    case Empty:
        break;
    }
    return QVariant();
}

// The view points into the record's own memory, so it holds only until the record is next changed.
bool GridRecord::textView(qsizetype column, QStringView &text) const
{
    if (column < 0 || column >= m_cells.size())
        return false;
    const quint32 cell = m_cells.at(column);
    switch (kindOf(cell)) {
    case Text:
        text = textAt(placeOf(cell));
        return true;
    case NullText:
        text = QStringView();
        return true;
    case Other:
        // A text is found here when the buffer had no place left for it and storeText() put it
        // among the other values.
        if (const QVariant &v = m_others.at(placeOf(cell)); v.typeId() == QMetaType::QString) {
            text = *static_cast<const QString *>(v.constData());
            return true;
        }
        return false;
    case Number:
    case Empty:
        break;
    }
    return false;
}

bool GridRecord::set(qsizetype column, const QVariant &value)
{
    if (column < 0 || column >= m_cells.size())
        return false;
    const quint32 cell = m_cells.at(column);
    // Equal means as the grid has always compared cells: the same type and
    // an equal value (a null text equals an empty one).
    if (!value.isValid()) {
        if (kindOf(cell) == Empty)
            return false;
    } else if (value.typeId() == QMetaType::QString) {
        QStringView old;
        if (textView(column, old) && old == *static_cast<const QString *>(value.constData()))
            return false;
    } else if (kindOf(cell) == Other) {
        const QVariant &old = m_others.at(placeOf(cell));
        if (old.typeId() == value.typeId() && old == value)
            return false;
    } else if (kindOf(cell) == Number && numberTypeAt(placeOf(cell)) == value.typeId()) {
        if (numberAt(placeOf(cell)) == value)
            return false;
    }
    release(cell);
    // The cell must be empty before anything is stored: storing may compact the buffer, and a cell
    // still pointing at its released text would have it copied along as if in use.
    m_cells[column] = cellOf(Empty, 0);
    if (!value.isValid())
        return true;
    if (value.typeId() == QMetaType::QString) {
        const QString &text = *static_cast<const QString *>(value.constData());
        // Null needs a kind of its own, as a stored text of length 0 comes back empty but not
        // null.
        if (text.isNull())
            m_cells[column] = cellOf(NullText, 0);
        else
            storeText(column, text);
    } else if (!storeNumber(column, value)) {
        // Also takes a plain number that found no room in the buffer.
        storeOther(column, value);
    }
    return true;
}

void GridRecord::appendColumn()
{
    m_cells.append(quint32(Empty));
}

void GridRecord::release(quint32 cell)
{
    switch (kindOf(cell)) {
    case Text: {
        const qsizetype length = textAt(placeOf(cell)).size();
        m_spent += headOf(length) + length;
        break;
    }
    case Number:
        m_spent += kNumberChars;
        break;
    case Other:
        // The entry is emptied, not removed: removing it would shift the later values away from
        // the places their cells hold.
        m_others[placeOf(cell)] = QVariant();
        break;
    case Empty:
    case NullText:
        break;
    }
}

// With 200 characters in the buffer, 101 spent ones lead to compacting and 100 do not; up to 64
// spent ones are left alone whatever the size.
bool GridRecord::makeRoom(qsizetype chars)
{
    // A record rewritten many times (a live order) keeps its buffer small.
    if (m_spent > 64 && m_spent * 2 > m_texts.size())
        compactTexts();
    return m_texts.size() + chars <= qsizetype(kPlaceMask);
}

void GridRecord::storeText(qsizetype column, QStringView text)
{
    if (!makeRoom(headOf(text.size()) + text.size())) {
        storeOther(column, text.toString());
        return;
    }
    // Read after makeRoom(), since compacting shortens the buffer and changes where its end is.
    const qsizetype place = m_texts.size();
    appendText(m_texts, text);
    m_cells[column] = cellOf(Text, quint32(place));
}

bool GridRecord::storeNumber(qsizetype column, const QVariant &value)
{
    const int type = value.typeId();
    if (!isPlainNumber(type) || !makeRoom(kNumberChars))
        return false;
    const qsizetype place = m_texts.size();
    m_texts.resize(place + kNumberChars);
    char16_t *at = reinterpret_cast<char16_t *>(m_texts.data()) + place;
    at[0] = char16_t(type);
    quint64 bits = numberBits(value);
    for (int i = 1; i <= 4; ++i, bits >>= 16)
        at[i] = char16_t(bits & 0xFFFF);
    m_cells[column] = cellOf(Number, quint32(place));
    return true;
}

void GridRecord::storeOther(qsizetype column, const QVariant &value)
{
    qsizetype place = 0;
    // A stored value is always valid, so an invalid entry marks a free place, and the first one is
    // used again before the list grows.
    while (place < m_others.size() && m_others.at(place).isValid())
        ++place;
    if (place == m_others.size())
        m_others.append(value);
    else
        m_others[place] = value;
    m_cells[column] = cellOf(Other, quint32(place));
}

void GridRecord::compactTexts()
{
    QString texts;
    texts.reserve(m_texts.size() - m_spent);
    for (qsizetype c = 0; c < m_cells.size(); ++c) {
        const quint32 cell = m_cells.at(c);
        // The new place is the end of the new buffer before the cell's content is appended.
        const quint32 place = quint32(texts.size());
        if (kindOf(cell) == Text)
            appendText(texts, textAt(placeOf(cell)));
        else if (kindOf(cell) == Number)
            texts.append(QStringView(m_texts).sliced(placeOf(cell), kNumberChars));
        else
            continue;
        m_cells[c] = cellOf(kindOf(cell), place);
    }
    // The old buffer is replaced only after the loop, because each cell not yet visited still
    // points into it.
    m_texts = std::move(texts);
    m_spent = 0;
}
