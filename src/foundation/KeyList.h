#pragma once
// A list of key texts (store codes, rider codes, ...) with an index from each
// key to its positions, so that finding a row's owner costs the same at a
// thousand stores as at ten. The index lives inside the list and every change
// goes through the few members below, so it can never fall out of step: the
// only way to reorder or reload is to assign a whole new list.
//
// Reads like a QStringList (and converts to one); a key that appears more
// than once is found at its first position, as QStringList::indexOf would.
#include <QDebug>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

class KeyList
{
public:
    KeyList() = default;
    KeyList(const QStringList &keys);
    KeyList(std::initializer_list<QString> keys);
    KeyList &operator=(const QStringList &keys);
    KeyList &operator=(std::initializer_list<QString> keys) { return *this = QStringList(keys); }

    // ---- reading, as a QStringList ----
    const QStringList &list() const { return m_keys; }
    operator const QStringList &() const { return m_keys; }
    qsizetype size() const { return m_keys.size(); }
    qsizetype count() const { return m_keys.size(); }
    bool isEmpty() const { return m_keys.isEmpty(); }
    const QString &at(qsizetype i) const { return m_keys.at(i); }
    const QString &operator[](qsizetype i) const { return m_keys.at(i); }
    QString value(qsizetype i) const { return m_keys.value(i); }
    QStringList::const_iterator begin() const { return m_keys.cbegin(); }
    QStringList::const_iterator end() const { return m_keys.cend(); }

    // ---- finding by key ----
    // First position of Key, -1 when absent.
    qsizetype indexOf(const QString &Key) const;
    bool contains(const QString &Key) const { return m_ends.contains(Key); }
    // Every position of Key, in list order (empty when absent).
    QList<qsizetype> positions(const QString &Key) const;

    // ---- changing ----
    void append(const QString &Key);
    KeyList &operator<<(const QString &Key)
    {
        append(Key);
        return *this;
    }
    // Appends Key unless it is already there; true when it was added.
    bool appendOnce(const QString &Key);
    void clear();
    // Room for n keys without growing (a load that knows its row count).
    void reserve(qsizetype n);
    // Removes the keys at several positions at once (any order, repeats and
    // positions out of range ignored); the others keep their order. Only the
    // keys from the first leaving position on move: those are the only ones
    // looked up again; the keys before it keep their index entries.
    void removePositions(const QList<qsizetype> &Positions);
    // Removes every occurrence of Key; nothing happens (and nothing is
    // walked) when it is absent.
    void removeAll(const QString &Key);

    // Moves on with every change of the list, to a number no other change of
    // any list had: what is made from a list and kept can tell whether the
    // list it was made from still stands (a copy carries its list's number).
    quint64 stamp() const { return m_stamp; }

    friend bool operator==(const KeyList &a, const KeyList &b) { return a.m_keys == b.m_keys; }
    friend bool operator==(const KeyList &a, const QStringList &b) { return a.m_keys == b; }
    friend bool operator==(const QStringList &a, const KeyList &b) { return a == b.m_keys; }
    friend bool operator!=(const KeyList &a, const QStringList &b) { return a.m_keys != b; }
    friend QDebug operator<<(QDebug d, const KeyList &k) { return d << k.m_keys; }

private:
    void rebuild();
    void link(const QString &Key, qsizetype Position);
    void changed();

    // First and last position of each key; m_next chains the positions of
    // a repeated key (-1 ends the chain), so no key needs a list of its own.
    struct Ends
    {
        qsizetype first;
        qsizetype last;
    };
    QStringList m_keys;
    QHash<QString, Ends> m_ends;
    QList<qsizetype> m_next; // same length as m_keys
    quint64 m_stamp = 0;
};
