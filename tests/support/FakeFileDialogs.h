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
        return saveAnswer;
    }
    QString openPath(const QString &Filter) override
    {
        filters << Filter;
        return openAnswer;
    }

    QString saveAnswer;
    QString openAnswer;
    QStringList suggested;
    QStringList filters;
};

namespace testing_support {
// The fake every test class starts with, installed and emptied.
FakeFileDialogs &fakeFileDialogs();
} // namespace testing_support
