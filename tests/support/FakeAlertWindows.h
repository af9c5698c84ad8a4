#pragma once
// An alert manager that records what it was asked to show instead of opening windows.
#include <QList>
#include <QString>

#include "widgets/AlertWindows.h"

class FakeAlertWindows : public AlertWindowManager
{
public:
    FakeAlertWindows() : AlertWindowManager(nullptr) {}

    struct Alert
    {
        QString caption;
        QString text;
        QString hint;
        qint64 tag = 0;
    };
    void showAlert(const QString &caption, const QString &text, const QString &hint, qint64 tag) override
    {
        shown.append({caption, text, hint, tag});
    }
    QStringList captions() const
    {
        QStringList c;
        for (const Alert &a : shown)
            c << a.caption;
        return c;
    }
    QList<Alert> shown;
};
