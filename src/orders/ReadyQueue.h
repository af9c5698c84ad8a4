#pragma once
// The board's ready queue: requested orders (2001/2002) waiting for the
// merge onto the live grid, each with its entry (the row's fields joined by
// U+0002, then the state its live record had). Entries keep the order they
// arrived in: an order already queued keeps its place when its entry is
// replaced, one that leaves and comes back joins at the end. Each order is
// found through a hash, so a refresh's rows cost the same however long the
// queue has grown.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <utility>

#include "orders/OrderRow.h"

class ReadyQueue
{
public:
    qsizetype size() const { return qsizetype(m_items.size()); }
    // Queues the order at the end, or replaces its entry where it stands.
    void put(const QString &orderNo, const QString &entry);
    // Takes the order off the queue, if it is on it.
    void remove(const QString &orderNo);
    void clear();
    // Order numbers and entries in queue order.
    QStringList orderNos() const;
    QStringList entries() const;

    // An entry read back into the row's fields and the state before; ok is
    // false for an entry that cannot be read.
    struct Read
    {
        bool ok = false;
        TOrderRow row;
        QString previous;
        // Set by the merge once the entry's order stands on the board as the
        // entry has it: what it decided for that share outlook (who looks,
        // the share times) holds while the entry and the outlook stay.
        mutable QString settledFor;
    };
    // Entries in queue order, each with its reading. The merge walks every
    // entry on every refresh and most stand unchanged for minutes, so an
    // entry is read once, the first time it is asked for after it was put.
    QList<std::pair<QString, std::shared_ptr<const Read>>> readEntries();

private:
    struct Item
    {
        QString orderNo;
        QString entry;
        std::shared_ptr<const Read> read; // null until asked for
    };
    // Keyed by arrival number, so the map walks in queue order.
    std::map<quint64, Item> m_items;
    QHash<QString, quint64> m_place;
    quint64 m_next = 0;
};
