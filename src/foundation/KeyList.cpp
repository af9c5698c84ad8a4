#include "foundation/KeyList.h"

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
