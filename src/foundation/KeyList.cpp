#include "foundation/KeyList.h"

#include <algorithm>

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
}

void KeyList::removePositions(QList<qsizetype> Positions)
{
    const qsizetype n = m_keys.size();
    // The new position of each old one; -1 for those leaving.
    QList<qsizetype> moved(n, 0);
    qsizetype leaving = 0;
    for (const qsizetype p : Positions)
        if (p >= 0 && p < n && moved.at(p) == 0) {
            moved[p] = -1;
            ++leaving;
        }
    if (leaving == 0)
        return;
    qsizetype kept = 0;
    for (qsizetype p = 0; p < n; ++p)
        if (moved.at(p) == 0)
            moved[p] = kept++;
    // The next kept position of the same key, along the old chain.
    const auto keptFrom = [&](qsizetype p) {
        while (p >= 0 && moved.at(p) < 0)
            p = m_next.at(p);
        return p;
    };
    QStringList keys;
    keys.reserve(kept);
    QList<qsizetype> next(kept, -1);
    for (qsizetype p = 0; p < n; ++p) {
        if (moved.at(p) < 0)
            continue;
        keys.append(m_keys.at(p));
        const qsizetype q = keptFrom(m_next.at(p));
        next[moved.at(p)] = q < 0 ? -1 : moved.at(q);
    }
    for (auto it = m_ends.begin(); it != m_ends.end();) {
        const qsizetype first = keptFrom(it->first);
        if (first < 0) {
            it = m_ends.erase(it);
            continue;
        }
        qsizetype last = it->last;
        if (moved.at(last) < 0) {
            last = first;
            for (qsizetype p = keptFrom(m_next.at(first)); p >= 0; p = keptFrom(m_next.at(p)))
                last = p;
        }
        it->first = moved.at(first);
        it->last = moved.at(last);
        ++it;
    }
    m_keys = std::move(keys);
    m_next = std::move(next);
}
