#pragma once
// Records every message box and answers from a script (default: first button).
#include <QList>
#include <QQueue>

#include "foundation/MsgPresenter.h"

class RecordingPresenter : public MsgPresenter
{
public:
    int show(const MsgRequest &request) override
    {
        shown.append(request);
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
    }

    QList<MsgRequest> shown;
    QQueue<int> answers;
    int defaultAnswer = 1;
};
