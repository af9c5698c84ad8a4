#pragma once
// Records every message box and answers from a script (default: first button).
#include <QList>
#include <QQueue>

#include <functional>

#include "foundation/MsgPresenter.h"

class RecordingPresenter : public MsgPresenter
{
public:
    int show(const MsgRequest &request) override
    {
        shown.append(request);
        // What happens while the box is up (a feed's refresh, a timer).
        if (whileShown)
            whileShown(request);
        return answers.isEmpty() ? defaultAnswer : answers.dequeue();
    }
    QStringList texts() const
    {
        QStringList t;
        for (const auto &r : shown)
            t << r.text;
        return t;
    }
    void clear()
    {
        shown.clear();
        answers.clear();
        defaultAnswer = 1;
        whileShown = nullptr;
    }

    QList<MsgRequest> shown;
    QQueue<int> answers;
    int defaultAnswer = 1;
    // Runs as each box is shown; install it with ScopedHook.
    std::function<void(const MsgRequest &)> whileShown;
};
