#include "widgets/ColorDialogs.h"

#include <QApplication>
#include <QColorDialog>

namespace {

class QtColorDialogs : public ColorDialogService
{
public:
    bool execute(TColor &Color) override
    {
        const QColor chosen = QColorDialog::getColor(ColorText::toQColor(Color), QApplication::activeWindow());
        if (!chosen.isValid())
            return false;
        Color = ColorText::fromQColor(chosen);
        return true;
    }
};

ColorDialogService *gInstalled = nullptr;

} // namespace

ColorDialogService *colorDialogs()
{
    static QtColorDialogs real;
    return gInstalled ? gInstalled : &real;
}

void setColorDialogs(ColorDialogService *service)
{
    gInstalled = service;
}

bool func_ColorDialog1(TColor &Color)
{
    return colorDialogs()->execute(Color);
}
