/*
 * Keeps two indexes in step: an ordered map from arrival number to item, and a hash from order
 * number to arrival number. Each insertion or removal must change both. Entries are parsed lazily
 * in readEntries, and put discards a reading together with the text it came from.
 */
#include "orders/ReadyQueue.h"

#include "orders/OrderReactions.h"

void ReadyQueue::put(const QString &orderNo, const QString &entry)
{
    const auto at = m_place.constFind(orderNo);
    if (at != m_place.cend()) {
        Item &item = m_items.at(*at);
        item.entry = entry;
        // Lists handed out earlier share ownership of the old reading, so it stays valid for them.
        item.read.reset();
        return;
    }
    const quint64 place = m_next++;
    m_items.emplace(place, Item{orderNo, entry});
    m_place.insert(orderNo, place);
}

void ReadyQueue::remove(const QString &orderNo)
{
    const auto at = m_place.find(orderNo);
    if (at == m_place.end())
        return;
    // The map goes first, because erasing from the hash invalidates the iterator that supplies the
    // key.
    m_items.erase(*at);
    m_place.erase(at);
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

QList<std::pair<QString, std::shared_ptr<const ReadyQueue::Read>>> ReadyQueue::readEntries()
{
    QList<std::pair<QString, std::shared_ptr<const Read>>> list;
    list.reserve(size());
    for (auto &[place, item] : m_items) {
        // A failed reading is kept too, so a bad entry is not parsed again.
        if (!item.read) {
            auto read = std::make_shared<Read>();
            read->ok = func_ReadReadyEntry(item.entry, read->row, read->previous);
            item.read = std::move(read);
        }
        list.append({item.entry, item.read});
    }
    return list;
}
