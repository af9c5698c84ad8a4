/*
 * Keeps named groups in memory with their edits staged beside the loaded data, and sends the
 * changes through callbacks the caller supplies. Group edits look a group up by number and mark
 * its state; member edits fill its added, removed and order lists, which members() resolves into
 * one current list. Saving runs in two passes: saveHeaders settles states and gives new groups
 * their server numbers, then saveMembers sends the lists. That order matters, because a group
 * still under a provisional number is handed to notSaved instead of being sent.
 */
#include "foundation/StagedGroups.h"

#include <QSet>

namespace {
const QString kLoaded = QStringLiteral("0");
const QString kAdded = QStringLiteral("1");
const QString kModified = QStringLiteral("2");
const QString kDeleted = QStringLiteral("3");
const QString kOnlyDelete = QStringLiteral("ONLY_DELETE");

// Drops repeats while keeping the order of first appearance: a, b, a becomes a, b. The set only
// answers whether a key was seen; the list carries the order.
QStringList onceEach(const QStringList &keys)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString &k : keys)
        if (!seen.contains(k)) {
            seen.insert(k);
            out << k;
        }
    return out;
}
} // namespace

QStringList StagedGroup::members() const
{
    // A captured order wins outright and added and removed are not consulted, so addMember and
    // removeMember must keep it current. Once removals empty it, the list is computed from the
    // other three again.
    if (!order.isEmpty())
        return onceEach(order);
    // With orig a, b, added c and removed a, the result is b, c.
    const QSet<QString> gone(removed.cbegin(), removed.cend());
    QStringList out;
    for (const QString &k : orig + added)
        if (!gone.contains(k))
            out << k;
    return onceEach(out);
}

void StagedGroups::clear()
{
    m_groups.clear();
    m_orderChanged = false;
    // m_nextNew keeps counting: a provisional number is never given twice.
}

// Appends in call order, and that order becomes the row order. Numbers must be unique among the
// groups, since a lookup stops at the first match.
void StagedGroups::addLoaded(const QString &number, const QString &name, const QStringList &members,
                             int viewOrder, const QString &kind)
{
    StagedGroup g;
    g.number = number;
    g.name = name;
    g.kind = kind;
    g.state = kLoaded;
    g.orig = members;
    g.viewOrder = viewOrder;
    m_groups << g;
}

int StagedGroups::indexOf(const QString &number) const
{
    for (int i = 0; i < m_groups.size(); ++i)
        if (m_groups.at(i).number == number)
            return i;
    return -1;
}

// The pointer leads into the list itself: use it at once, as adding, removing or moving a group
// can invalidate it.
const StagedGroup *StagedGroups::find(const QString &number) const
{
    const int i = indexOf(number);
    return i < 0 ? nullptr : &m_groups.at(i);
}

StagedGroup *StagedGroups::at(const QString &number)
{
    const int i = indexOf(number);
    return i < 0 ? nullptr : &m_groups[i];
}

int StagedGroups::indexOfName(const QString &name) const
{
    for (int i = 0; i < m_groups.size(); ++i)
        if (m_groups.at(i).name == name)
            return i;
    return -1;
}

bool StagedGroups::hasChanges() const
{
    if (m_orderChanged)
        return true;
    for (const StagedGroup &g : m_groups)
        if (g.state != kLoaded || g.hasMemberChanges())
            return true;
    return false;
}

QString StagedGroups::add(const QString &name, const QString &kind)
{
    StagedGroup g;
    // The first new group gets "N1", the next "N2". The leading N is what isNew() tests, so it
    // also decides that sentNumber() is empty.
    g.number = QStringLiteral("N") + QString::number(m_nextNew++);
    g.name = name;
    g.kind = kind;
    g.state = kAdded;
    m_groups << g;
    return g.number;
}

bool StagedGroups::rename(const QString &number, const QString &name, const QString &kind)
{
    StagedGroup *g = at(number);
    if (!g || (g->name == name && g->kind == kind))
        return false;
    // An added group must stay added, or remove() would mark it deleted instead of dropping it. A
    // deleted one stays deleted, though its name and kind still change.
    if (g->state != kAdded && g->state != kDeleted)
        g->state = kModified;
    g->name = name;
    g->kind = kind;
    return true;
}

bool StagedGroups::remove(const QString &number)
{
    const int i = indexOf(number);
    if (i < 0)
        return false;
    // A group still in the added state is simply dropped; another must stay in the list as deleted
    // so that saveHeaders can send its deletion.
    if (m_groups.at(i).state == kAdded)
        m_groups.removeAt(i);
    else
        m_groups[i].state = kDeleted;
    return true;
}

bool StagedGroups::undoRemove(const QString &number)
{
    StagedGroup *g = at(number);
    if (!g || g->state != kDeleted)
        return false;
    // The state before the removal is not remembered, so the group comes back as modified and its
    // header is sent at the next save even if nothing else changed.
    g->state = kModified;
    return true;
}

bool StagedGroups::moveGroup(const QString &number, Move how)
{
    const int from = indexOf(number);
    if (from < 0)
        return false;
    const int last = int(m_groups.size()) - 1;
    // The target is clamped to the list: Up from row 0 gives max(0, -1) = 0, which equals the
    // start and returns false without raising the order flag.
    int to = from;
    switch (how) {
    case Move::First: to = 0; break;
    case Move::Up: to = qMax(0, from - 1); break;
    case Move::Down: to = qMin(last, from + 1); break;
    case Move::Last: to = last; break;
    }
    if (to == from)
        return false;
    m_groups.move(from, to);
    // One move shifts the positions of other groups too, so this flag makes saveHeaders send
    // unchanged groups as well.
    m_orderChanged = true;
    return true;
}

bool StagedGroups::addMember(const QString &number, const QString &key)
{
    StagedGroup *g = at(number);
    if (!g || g->members().contains(key))
        return false;
    // Adding back a loaded key cancels its staged removal rather than listing it as added. With no
    // captured order, orig a, b minus a plus a is a, b again and leaves no change to save.
    if (g->orig.contains(key))
        g->removed.removeAll(key);
    else if (!g->added.contains(key))
        g->added << key;
    // Only an order already captured is extended. Appending to an empty one would turn it into a
    // one-key list that hides the other members.
    if (!g->order.isEmpty())
        g->order << key;
    return true;
}

bool StagedGroups::removeMember(const QString &number, const QString &key)
{
    StagedGroup *g = at(number);
    if (!g || !g->members().contains(key))
        return false;
    // A loaded key has to be recorded as removed, because orig is left untouched until a save; a
    // key that was only staged just leaves added.
    if (g->orig.contains(key)) {
        if (!g->removed.contains(key))
            g->removed << key;
    } else {
        g->added.removeAll(key);
    }
    g->order.removeAll(key);
    return true;
}

void StagedGroups::setMemberOrder(const QString &number, const QStringList &shown)
{
    StagedGroup *g = at(number);
    if (!g)
        return;
    // The shown keys take the shown places in their new order; the others stay put.
    const QSet<QString> shownSet(shown.cbegin(), shown.cend());
    // With members a, b, c, d and shown d, b, the places of b and d are refilled in turn, giving
    // a, d, c, b.
    QStringList order = g->members();
    int next = 0;
    for (QString &k : order)
        if (shownSet.contains(k) && next < shown.size())
            k = shown.at(next++);
    g->order = order;
}

QString StagedGroups::memberNo(const QString &key)
{
    // "x,y,101" gives "101" and "101" gives itself. Two parts, as in "x,y", have no third one and
    // give an empty text, which memberRows skips.
    const QStringList parts = key.split(QLatin1Char(','));
    if (parts.size() == 1)
        return key;
    return parts.value(2);
}

QList<StagedGroups::MemberRow> StagedGroups::memberRows(const QStringList &members)
{
    QStringList lines = onceEach(members);
    if (lines.isEmpty())
        lines << kOnlyDelete;
    QList<MemberRow> rows;
    QSet<QString> taken;
    for (int i = 0; i < lines.size(); ++i) {
        const bool marker = lines.at(i) == kOnlyDelete;
        const QString no = marker ? QString() : memberNo(lines.at(i));
        // Two different keys can share a number, so repeats are checked again here by number. Keys
        // "x,y,7", "x,z,7" and "x,y,9" send 7 at position 0 and 9 at position 2. The marker's
        // empty number is let through on purpose.
        if ((!marker && no.isEmpty()) || taken.contains(no))
            continue;
        taken.insert(no);
        rows << MemberRow{i == 0 ? QStringLiteral("0") : QStringLiteral("1"), no, i};
    }
    return rows;
}

bool StagedGroups::adoptNumber(const QString &number, const QString &serverNumber)
{
    StagedGroup *g = at(number);
    if (!g || !g->isNew() || serverNumber.isEmpty())
        return false;
    // From here the old provisional number finds nothing; callers must use the server's number.
    g->number = serverNumber;
    g->state = kModified;
    return true;
}

QStringList StagedGroups::saveHeaders(const std::function<HeaderReply(const HeaderSend &)> &send,
                                     OnRefusal onRefusal)
{
    bool allSaved = true;
    QStringList refused;
    QStringList deletedNow;
    for (int i = 0; i < m_groups.size(); ++i) {
        // This reference points into the list, so send must not add, remove or move groups while
        // the loop runs.
        const StagedGroup &g = m_groups.at(i);
        if (g.state == kLoaded && !m_orderChanged)
            continue;
        HeaderSend h;
        h.number = g.number;
        h.name = g.name;
        h.kind = g.kind;
        h.sentNumber = g.sentNumber();
        h.sentState = g.state == kDeleted ? QStringLiteral("0") : QStringLiteral("1");
        h.position = i;
        const HeaderReply r = send(h);
        if (r.outcome == HeaderOutcome::Refused) {
            allSaved = false;
            // For a new group this is its provisional number, the same text saveMembers compares
            // with skip.
            refused << g.number;
            if (onRefusal == OnRefusal::Stop)
                break;
            continue;
        }
        // The state is left as it was, so the next save sends this header again.
        if (r.outcome == HeaderOutcome::NoReply) {
            allSaved = false;
            continue;
        }
        StagedGroup &saved = m_groups[i];
        // Removal waits until the loop is over: taking a group out here would shift the rows after
        // it, and with them the index and the positions sent.
        if (saved.state == kDeleted)
            deletedNow << saved.number;
        saved.state = kLoaded;
        if (h.sentNumber.isEmpty())
            saved.number = r.newNumber;
    }
    // A deleted group is gone on the server: its members must not follow.
    for (const QString &n : deletedNow)
        m_groups.removeAt(indexOf(n));
    // A group order not saved whole is asked for again at the next save.
    if (allSaved)
        m_orderChanged = false;
    return refused;
}

void StagedGroups::saveMembers(const std::function<bool(const MemberSend &)> &send,
                               const std::function<void(const StagedGroup &)> &notSaved,
                               const QStringList &skip)
{
    for (StagedGroup &g : m_groups) {
        if (!g.hasMemberChanges() || g.state == kDeleted)
            continue;
        if (g.sentNumber().isEmpty() || skip.contains(g.number)) {
            notSaved(g);
            continue;
        }
        // Taken once before sending, so the list that becomes the loaded one below is exactly the
        // list the rows were built from.
        const QStringList members = g.members();
        if (!send(MemberSend{g.number, g.name, g.kind, memberRows(members)}))
            continue;
        // orig now holds the members in their sent order, so clearing the captured order loses
        // nothing.
        g.orig = members;
        g.added.clear();
        g.removed.clear();
        g.order.clear();
    }
}
