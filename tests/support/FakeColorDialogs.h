#pragma once
// The colour dialog of a test: it records the colour it was opened on and
// answers the scripted colour, or a cancel when none is set.
#include <QList>
#include <optional>

#include "widgets/ColorDialogs.h"

class FakeColorDialogs : public ColorDialogService
{
public:
    bool execute(TColor &Color) override
    {
        opened << Color;
        if (!answer)
            return false;
        Color = *answer;
        return true;
    }

    // The colour the user picks; none: the dialog is cancelled.
    std::optional<TColor> answer;
    // The colours the dialog was opened on, in turn.
    QList<TColor> opened;
};

namespace testing_support {
// The fake every test class starts with, installed and emptied.
FakeColorDialogs &fakeColorDialogs();
} // namespace testing_support
