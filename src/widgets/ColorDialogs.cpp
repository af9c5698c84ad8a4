#include "widgets/ColorDialogs.h"

#include <QApplication>
#include <QColorDialog>

#include "platform/LayerSlot.h"
#include "widgets/WindowInFront.h"

namespace {

class QtColorDialogs : public ColorDialogService
{
public:
    bool execute(TColor &Color) override
    {
        const QColor chosen = QColorDialog::getColor(ColorText::toQColor(Color), windowInFront());
        if (!chosen.isValid())
            return false;
        Color = ColorText::fromQColor(chosen);
        return true;
    }
};

LayerSlot<ColorDialogService, QtColorDialogs> g_layer;

} // namespace

ColorDialogService *colorDialogs()
{
    return &g_layer.get();
}

void setColorDialogs(ColorDialogService *service)
{
    g_layer.set(service);
}

bool func_ColorDialog1(TColor &Color)
{
    return colorDialogs()->execute(Color);
}
