#pragma once
// One record of a grid, packed: a month of past orders is 50,000 records of
// a hundred columns, and a value of its own per cell (32 bytes, and a block
// of memory for each text) would take several times the server's reply.
// Here every text and every plain number (int, qint64, double: the amounts
// and counts of an order) of the record sits in one buffer, each cell is one
// number saying where its value is, and only other values (dates, ...) are
// kept as values. A copy shares the record's memory until either changes, so
// it may be taken on the window's thread and read on another.
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

class GridRecord
{
public:
    GridRecord() = default;
    // A record of this many empty cells, with room for this many characters
    // of texts and numbers.
    explicit GridRecord(qsizetype columns, qsizetype textRoom = 0);

    qsizetype size() const { return m_cells.size(); }
    // The cell's value as it was stored (a text comes back a text, a null
    // text null); an empty value out of range.
    QVariant value(qsizetype column) const;
    // A text cell's characters without a copy; false for any other cell.
    bool textView(qsizetype column, QStringView &text) const;
    // Stores a value; false when the cell already held an equal one (of the
    // same type), which leaves the record as it was.
    bool set(qsizetype column, const QVariant &value);
    // One more empty cell at the end.
    void appendColumn();
    // The characters the record's texts and numbers take, spent ones included.
    qsizetype textChars() const { return m_texts.size(); }
    // Gives back the room its buffer keeps beyond what it holds (a record
    // written once and then kept, among many).
    void squeeze() { m_texts.squeeze(); }

private:
    // A cell: its kind in the top three bits, its place below.
    enum Kind : quint32 { Empty = 0, Text = 1, Other = 2, NullText = 3, Number = 4 };
    static constexpr int kKindShift = 29;
    static constexpr quint32 kPlaceMask = (quint32(1) << kKindShift) - 1;
    static Kind kindOf(quint32 cell) { return Kind(cell >> kKindShift); }
    static quint32 placeOf(quint32 cell) { return cell & kPlaceMask; }
    static quint32 cellOf(Kind kind, quint32 place) { return (quint32(kind) << kKindShift) | place; }

    QStringView textAt(quint32 place) const;
    // The number at a place: its type and its 64 bits.
    int numberTypeAt(quint32 place) const;
    QVariant numberAt(quint32 place) const;
    // Lets go of what the cell held (its text's characters are spent, its
    // value's place is free for the next).
    void release(quint32 cell);
    void storeText(qsizetype column, QStringView text);
    // False for a value that is not a plain number.
    bool storeNumber(qsizetype column, const QVariant &value);
    // Room at the end of the buffer for this many characters: compacts a
    // buffer mostly spent; false when the places would not fit a cell.
    bool makeRoom(qsizetype chars);
    void storeOther(qsizetype column, const QVariant &value);
    // Writes the texts still used into a new buffer when more than half is spent.
    void compactTexts();

    QList<quint32> m_cells;
    // Each text as its length (one character, two for a length of 32,768 or
    // more) and then its characters; each number as its type and then its
    // 64 bits in four characters.
    QString m_texts;
    QList<QVariant> m_others; // an empty value is a free place
    qsizetype m_spent = 0;    // characters in m_texts no cell uses any more
};
