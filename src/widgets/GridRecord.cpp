#include "widgets/GridRecord.h"

namespace {

// A length of this or more takes two characters in front of its text.
constexpr qsizetype kLongText = 0x8000;

qsizetype headOf(qsizetype length)
{
    return length < kLongText ? 1 : 2;
}

void appendText(QString &texts, QStringView text)
{
    const qsizetype n = text.size();
    if (n < kLongText) {
        texts.append(QChar(char16_t(n)));
    } else {
        texts.append(QChar(char16_t(0x8000 | (n >> 16))));
        texts.append(QChar(char16_t(n & 0xFFFF)));
    }
    texts.append(text);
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
    case Empty:
        break;
    }
    return QVariant();
}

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
        if (const QVariant &v = m_others.at(placeOf(cell)); v.typeId() == QMetaType::QString) {
            text = *static_cast<const QString *>(v.constData());
            return true;
        }
        return false;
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
    }
    release(cell);
    m_cells[column] = cellOf(Empty, 0);
    if (!value.isValid())
        return true;
    if (value.typeId() == QMetaType::QString) {
        const QString &text = *static_cast<const QString *>(value.constData());
        if (text.isNull())
            m_cells[column] = cellOf(NullText, 0);
        else
            storeText(column, text);
    } else {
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
    case Other:
        m_others[placeOf(cell)] = QVariant();
        break;
    case Empty:
    case NullText:
        break;
    }
}

void GridRecord::storeText(qsizetype column, QStringView text)
{
    // A record rewritten many times (a live order) keeps its buffer small.
    if (m_spent > 64 && m_spent * 2 > m_texts.size())
        compactTexts();
    const qsizetype place = m_texts.size();
    if (place + headOf(text.size()) + text.size() > qsizetype(kPlaceMask)) {
        storeOther(column, text.toString());
        return;
    }
    appendText(m_texts, text);
    m_cells[column] = cellOf(Text, quint32(place));
}

void GridRecord::storeOther(qsizetype column, const QVariant &value)
{
    qsizetype place = 0;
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
        if (kindOf(cell) != Text)
            continue;
        const quint32 place = quint32(texts.size());
        appendText(texts, textAt(placeOf(cell)));
        m_cells[c] = cellOf(Text, place);
    }
    m_texts = std::move(texts);
    m_spent = 0;
}
