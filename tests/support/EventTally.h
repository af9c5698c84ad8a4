#pragma once
// Counts the events of chosen kinds that reach an object or anything under it
// (its child widgets, their timers) while the tally lives: what an idle screen
// must not do (run a timer, paint) shows up here. The first receivers are kept
// by name for the failure message.
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace testing_support {

class EventTally : public QObject
{
public:
    EventTally(QObject *root, QList<QEvent::Type> types)
        : m_root(root)
        , m_types(std::move(types))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~EventTally() override { QCoreApplication::instance()->removeEventFilter(this); }

    int count(QEvent::Type type) const { return m_counts.value(type); }
    // Who got them, "Class objectName" (the first twenty).
    QString receivers() const { return m_receivers.join(QStringLiteral(", ")); }
    void reset()
    {
        m_counts.clear();
        m_receivers.clear();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_root && m_types.contains(event->type()) && isUnderRoot(watched)) {
            ++m_counts[event->type()];
            if (m_receivers.size() < 20)
                m_receivers << QString::fromLatin1(watched->metaObject()->className()) + QLatin1Char(' ') +
                                   watched->objectName();
        }
        return false;
    }

private:
    bool isUnderRoot(const QObject *o) const
    {
        for (; o; o = o->parent())
            if (o == m_root)
                return true;
        return false;
    }

    QPointer<QObject> m_root;
    QList<QEvent::Type> m_types;
    QHash<int, int> m_counts;
    QStringList m_receivers;
};

} // namespace testing_support
