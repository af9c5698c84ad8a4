#include "foundation/KeyList.h"

#include <algorithm>
#include <atomic>

namespace {
std::atomic<quint64> g_stamps{0};
} // namespace

KeyList::KeyList(const QStringList &keys) : m_keys(keys)
{
    rebuild();
}

KeyList::KeyList(std::initializer_list<QString> keys) : m_keys(keys)
{
    rebuild();
}

KeyList &KeyList::operator=(const QStringList &keys)
{
    m_keys = keys;
    rebuild();
    return *this;
}

qsizetype KeyList::indexOf(const QString &Key) const
{
    const auto it = m_ends.constFind(Key);
    return it == m_ends.cend() ? -1 : it->first;
}

QList<qsizetype> KeyList::positions(const QString &Key) const
{
    QList<qsizetype> out;
    for (qsizetype p = indexOf(Key); p >= 0; p = m_next.at(p))
        out.append(p);
    return out;
}

void KeyList::append(const QString &Key)
{
    m_keys.append(Key);
    m_next.append(-1);
    link(Key, m_keys.size() - 1);
    changed();
}

bool KeyList::appendOnce(const QString &Key)
{
    if (contains(Key))
        return false;
    append(Key);
    return true;
}

void KeyList::clear()
{
    m_keys.clear();
    m_ends.clear();
    m_next.clear();
    changed();
}

void KeyList::changed()
{
    m_stamp = ++g_stamps;
}

void KeyList::reserve(qsizetype n)
{
    m_keys.reserve(n);
    m_next.reserve(n);
    m_ends.reserve(n);
}

void KeyList::link(const QString &Key, qsizetype Position)
{
    const auto it = m_ends.find(Key);
    if (it == m_ends.end()) {
        m_ends.insert(Key, {Position, Position});
        return;
    }
    m_next[it->last] = Position;
    it->last = Position;
}

void KeyList::rebuild()
{
    m_ends.clear();
    m_ends.reserve(m_keys.size());
    m_next = QList<qsizetype>(m_keys.size(), -1);
    for (qsizetype i = 0; i < m_keys.size(); ++i)
        link(m_keys.at(i), i);
    changed();
}

void KeyList::removePositions(const QList<qsizetype> &Positions)
{
    const qsizetype n = m_keys.size();
    // Positions before the first leaving one keep their place.
    qsizetype from = n;
    for (const qsizetype p : Positions)
        if (p >= 0 && p < n)
            from = std::min(from, p);
    if (from == n)
        return;
    // The new position of each position from `from` on; -1 for those leaving.
    QList<qsizetype> tail(n - from, 0);
    for (const qsizetype p : Positions)
        if (p >= from && p < n)
            tail[p - from] = -1;
    qsizetype kept = from;
    for (qsizetype &to : tail)
        if (to == 0)
            to = kept++;
    const auto moved = [&](qsizetype p) { return p < from ? p : tail.at(p - from); };
    // The next kept position of the same key, along the old chain.
    const auto keptFrom = [&](qsizetype p) {
        while (p >= 0 && moved(p) < 0)
            p = m_next.at(p);
        return p;
    };
    const auto link = [&](qsizetype p) {
        const qsizetype q = keptFrom(m_next.at(p));
        return q < 0 ? -1 : moved(q);
    };
    // The ends of the keys that occur from `from` on, while the old chains
    // are still there to follow; false when none of the key's places stays.
    const auto settle = [&](Ends &ends) {
        const qsizetype first = keptFrom(ends.first);
        if (first < 0)
            return false;
        qsizetype last = ends.last;
        if (moved(last) < 0) {
            last = first;
            for (qsizetype q = keptFrom(m_next.at(first)); q >= 0; q = keptFrom(m_next.at(q)))
                last = q;
        }
        ends.first = moved(first);
        ends.last = moved(last);
        return true;
    };
    if (n - from < m_ends.size() / 8) {
        // A short tail: its keys looked up, each met once at its last position.
        for (qsizetype p = from; p < n; ++p) {
            const auto it = m_ends.find(m_keys.at(p));
            if (it->last == p && !settle(*it))
                m_ends.erase(it);
        }
    } else {
        // A long one: every key walked in place, without hashing a key per position.
        for (auto it = m_ends.begin(); it != m_ends.end();) {
            if (it->last < from || settle(*it))
                ++it;
            else
                it = m_ends.erase(it);
        }
    }
    // Links from the unmoved part into the moved one, then the moved part
    // closes up in place: each position is written at or before the one read.
    for (qsizetype p = 0; p < from; ++p)
        if (m_next.at(p) >= from)
            m_next[p] = link(p);
    for (qsizetype p = from; p < n; ++p) {
        const qsizetype to = tail.at(p - from);
        if (to < 0)
            continue;
        m_next[to] = link(p);
        if (to != p)
            m_keys[to] = std::move(m_keys[p]);
    }
    m_keys.resize(kept);
    m_next.resize(kept);
    changed();
}

void KeyList::removeAll(const QString &Key)
{
    if (contains(Key))
        removePositions(positions(Key));
}
