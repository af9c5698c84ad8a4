// A grid's criteria: conditions made ready to test many records (folded
// values, each record's texts read once) and the groups a screen builds.
#include "widgets/GridModel.h"

#include <QVarLengthArray>

#include <algorithm>
#include <optional>

#include "foundation/Money.h"
#include "widgets/GridModel_Parts.h"

namespace {

// Letter case counts except for Latin letters (a Hangul or Greek text is
// matched as typed). A text with nothing to fold (digits, codes, Hangul,
// small letters) comes back as it is, without a copy.
QString latinFolded(const QString &text)
{
    // Below 0x80 only A to Z can change, so the script lookup is left to the other characters.
    const auto changes = [](QChar ch) {
        const char16_t u = ch.unicode();
        if (u < 0x80)
            return u >= 'A' && u <= 'Z';
        return ch.script() == QChar::Script_Latin && ch.toCaseFolded() != ch;
    };
    // Finds the first character that folding alters. "ab-12" has none and is returned as it is;
    // "abC" starts the rewriting at index 2.
    qsizetype first = 0;
    while (first < text.size() && !changes(text.at(first)))
        ++first;
    if (first == text.size())
        return text;
    QString out = text;
    for (qsizetype i = first; i < out.size(); ++i)
        if (out.at(i).script() == QChar::Script_Latin)
            out[i] = out.at(i).toCaseFolded();
    return out;
}

} // namespace

namespace gridmodel_parts {

// In a four-decimal column a signed integer is scaled down, so a stored 125000 gives 12.5;
// unsigned and double values are taken as stored. Other types go through their text.
double cellNumber(const GridModel &model, int record, int column)
{
    const QVariant raw = model.value(record, column);
    switch (raw.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return model.isColumnCurr4(column) ? double(raw.toLongLong()) / kCurr4Scale : raw.toDouble();
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return raw.toDouble();
    default:
        break;
    }
    // The text is parsed in the C locale after trimming: " 12.5 " gives 12.5, while "1,234", with
    // its group separator, is unreadable and gives 0.
    bool ok = false;
    const double n = raw.toString().trimmed().toDouble(&ok);
    return ok ? n : 0.0;
}

} // namespace gridmodel_parts

using gridmodel_parts::cellNumber;

// The texts of one record that the conditions look at, each read and folded
// when a condition first needs it.
class GridCriteriaMatcher::RecordTexts
{
public:
    RecordTexts(const GridModel &model, int record, const QList<Cell> &cells)
        : m_model(model), m_record(record), m_cells(cells), m_shown(cells.size()), m_folded(cells.size())
    {
    }
    const GridModel &model() const { return m_model; }
    int record() const { return m_record; }
    // An empty optional means not read yet, so a cell whose text is empty is still read only once.
    // The reference stays good as long as this object, since the arrays are never resized.
    const QString &shown(int cell)
    {
        std::optional<QString> &t = m_shown[cell];
        if (!t) {
            const Cell &c = m_cells.at(cell);
            t = c.on == GridCriterion::On::Stored ? m_model.value(m_record, c.column).toString()
                                                  : m_model.displayText(m_record, c.column);
        }
        return *t;
    }
    // Built on shown, so that a Less and an Equals condition on one cell share a single read of
    // the model.
    const QString &folded(int cell)
    {
        std::optional<QString> &t = m_folded[cell];
        if (!t)
            t = latinFolded(shown(cell));
        return *t;
    }

private:
    const GridModel &m_model;
    const int m_record;
    const QList<Cell> &m_cells;
    QVarLengthArray<std::optional<QString>, 8> m_shown, m_folded;
};

// Called in the body and not in the initializer list: prepare appends to m_cells, which is
// declared after m_root and would not be constructed yet.
GridCriteriaMatcher::GridCriteriaMatcher(const GridCriteriaList &criteria)
{
    // The cells are gathered as the conditions are prepared.
    m_root = prepare(criteria);
}

GridCriteriaMatcher::Group GridCriteriaMatcher::prepare(const GridCriteriaList &list)
{
    Group group;
    group.orList = list.orList;
    for (const GridCriterion &c : list.items) {
        Condition d;
        d.op = c.op;
        d.column = c.column;
        // This condition reads the model by column through cellNumber, so it takes no slot in
        // m_cells and its cell stays -1.
        if (c.op == GridCriterion::Op::LessEqualNumber) {
            bool ok = false;
            const double limit = c.value.trimmed().toDouble(&ok);
            d.limit = ok ? limit : 0.0;
            group.items.append(d);
            continue;
        }
        const auto same = [&](const Cell &cell) { return cell.column == c.column && cell.on == c.on; };
        // When no cell matches, the search gives the list's size, which is the index the append
        // below then fills.
        d.cell = int(std::find_if(m_cells.cbegin(), m_cells.cend(), same) - m_cells.cbegin());
        if (d.cell == m_cells.size())
            m_cells.append(Cell{c.column, c.on});
        if (c.op == GridCriterion::Op::Less) {
            d.value = c.value;
        } else if (c.op == GridCriterion::Op::InList) {
            for (const QString &v : c.values)
                d.values << latinFolded(v);
        } else {
            d.value = latinFolded(c.value);
            if (c.op == GridCriterion::Op::Like) {
                // "%word%", "word%", "%word": only the ends are wildcards.
                d.anyStart = d.value.startsWith(QLatin1Char('%'));
                // The leading sign goes before the end is looked at, so a lone "%" counts once: it
                // leaves an empty word with anyStart set, which every text ends with. "%Kim%"
                // becomes "kim" with both flags set.
                if (d.anyStart)
                    d.value.remove(0, 1);
                d.anyEnd = d.value.endsWith(QLatin1Char('%'));
                if (d.anyEnd)
                    d.value.chop(1);
            }
        }
        group.items.append(d);
    }
    for (const GridCriteriaList &sub : list.lists)
        group.lists.append(prepare(sub));
    return group;
}

bool GridCriteriaMatcher::accepts(const GridModel &model, int record) const
{
    RecordTexts texts(model, record, m_cells);
    return acceptsGroup(m_root, texts);
}

bool GridCriteriaMatcher::acceptsGroup(const Group &group, RecordTexts &texts) const
{
    // An empty group accepts every record. Without this test an empty OR group would fall through
    // to the last line and refuse them all.
    if (group.items.isEmpty() && group.lists.isEmpty())
        return true;
    const auto holds = [&texts](const Condition &c) {
        switch (c.op) {
        case GridCriterion::Op::LessEqualNumber:
            return cellNumber(texts.model(), texts.record(), c.column) <= c.limit;
        case GridCriterion::Op::Less:
            return texts.shown(c.cell) < c.value;
        case GridCriterion::Op::InList:
            return c.values.contains(texts.folded(c.cell));
        case GridCriterion::Op::Equals:
            return texts.folded(c.cell) == c.value;
        case GridCriterion::Op::NotEquals:
            return texts.folded(c.cell) != c.value;
        case GridCriterion::Op::Like:
            break;
        }
        const QString &text = texts.folded(c.cell);
        if (c.anyStart && c.anyEnd)
            return text.contains(c.value);
        if (c.anyStart)
            return text.endsWith(c.value);
        if (c.anyEnd)
            return text.startsWith(c.value);
        return text == c.value;
    };
    // The first result equal to orList decides: a true one settles an OR group, a false one an AND
    // group. Conditions come before sub-lists, and cells needed only by what is skipped are never
    // read.
    for (const Condition &c : group.items)
        if (holds(c) == group.orList)
            return group.orList;
    for (const Group &sub : group.lists)
        if (acceptsGroup(sub, texts) == group.orList)
            return group.orList;
    return !group.orList;
}

// Prepares the criteria anew on each call; to test many records, build one GridCriteriaMatcher and
// reuse it.
bool GridCriteriaList::accepts(const GridModel &model, int record) const
{
    return GridCriteriaMatcher(*this).accepts(model, record);
}

// The refs keep the root's address and a position, so root must outlive them and stay where it is,
// and orJoined needs an entry for each ref. Whatever root held before is dropped.
void makeCriteriaGroups(GridCriteriaList &root, std::initializer_list<GridCriteriaRef *> refs,
                        std::initializer_list<bool> orJoined)
{
    root = GridCriteriaList{};
    for (bool orList : orJoined)
        root.addList(orList);
    int i = 0;
    for (GridCriteriaRef *ref : refs)
        *ref = GridCriteriaRef(root, i++);
}
