#pragma once
// Records every message box and answers from a script (default: first button).
// A box the program raised by itself (MsgRequest::raisedByProgram) is recorded
// with that flag; it gets its answer at once, through request.answered.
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
        const int answer = answers.isEmpty() ? defaultAnswer : answers.dequeue();
        if (!request.raisedByProgram)
            return answer;
        if (request.answered)
            request.answered(answer);
        return 0;
    }
    QStringList texts() const
    {
        QStringList t;
        for (const auto &r : shown)
            t << r.text;
        return t;
    }
    // Whether each box shown was raised by the program itself, in order.
    QList<bool> raisedByProgram() const
    {
        QList<bool> r;
        for (const auto &m : shown)
            r << m.raisedByProgram;
        return r;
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
