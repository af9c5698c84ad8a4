#pragma once
// The file dialogs of a test: each asks for a path and gets the scripted one
// (empty: the user cancelled), and what was suggested is recorded.
#include <QStringList>

#include "widgets/FileDialogs.h"

class FakeFileDialogs : public FileDialogService
{
public:
    QString savePath(const QString &SuggestedName, const QString &Filter) override
    {
        suggested << SuggestedName;
        filters << Filter;
        return saveAnswers.isEmpty() ? saveAnswer : saveAnswers.takeFirst();
    }
    QString openPath(const QString &Filter) override
    {
        filters << Filter;
        ++openCount;
        return openAnswers.isEmpty() ? openAnswer : openAnswers.takeFirst();
    }

    QString saveAnswer;
    // Answers of the next save dialogs, in turn; saveAnswer once they are used up.
    QStringList saveAnswers;
    QString openAnswer;
    // Answers of the next open dialogs, in turn; openAnswer once they are used up.
    QStringList openAnswers;
    int openCount = 0;
    QStringList suggested;
    QStringList filters;
};

namespace testing_support {
// The fake every test class starts with, installed and emptied.
FakeFileDialogs &fakeFileDialogs();
} // namespace testing_support
