#include "orders/ReadyQueue.h"

QString ReadyQueue::entry(const QString &orderNo) const
{
    const auto at = m_place.constFind(orderNo);
    return at == m_place.cend() ? QString() : m_items.at(*at).entry;
}

void ReadyQueue::put(const QString &orderNo, const QString &entry)
{
    const auto at = m_place.constFind(orderNo);
    if (at != m_place.cend()) {
        m_items.at(*at).entry = entry;
        return;
    }
    const quint64 place = m_next++;
    m_items.emplace(place, Item{orderNo, entry});
    m_place.insert(orderNo, place);
}

bool ReadyQueue::remove(const QString &orderNo)
{
    const auto at = m_place.find(orderNo);
    if (at == m_place.end())
        return false;
    m_items.erase(*at);
    m_place.erase(at);
    return true;
}

void ReadyQueue::clear()
{
    m_items.clear();
    m_place.clear();
}

QStringList ReadyQueue::orderNos() const
{
    QStringList list;
    list.reserve(size());
    for (const auto &[place, item] : m_items)
        list << item.orderNo;
    return list;
}

QStringList ReadyQueue::entries() const
{
    QStringList list;
    list.reserve(size());
    for (const auto &[place, item] : m_items)
        list << item.entry;
    return list;
}
