/*
 * Asks the user for a colour through a replaceable service. func_ColorDialog1() looks the service
 * up at each call, so a newly installed one serves from the next call on.
 */
#include "widgets/ColorDialogs.h"

#include <QApplication>
#include <QColorDialog>

#include "platform/LayerSlot.h"
#include "widgets/ProgramClose.h"
#include "widgets/WindowInFront.h"

namespace {

class QtColorDialogs : public ColorDialogService
{
public:
    bool execute(TColor &Color) override
    {
        // Qt's own dialog, stacked as every window the user opens.
        QColorDialog dialog(ColorText::toQColor(Color), windowInFront());
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        proc_OpenAboveAll(&dialog);
        // Being a named local, this lasts through exec() until the function returns.
        const program_close::BoxLoop loop;
        if (dialog.exec() != QDialog::Accepted)
            return false;
        const QColor chosen = dialog.selectedColor();
        if (!chosen.isValid())
            return false;
        // Written only after both checks, so that either failing exit leaves the caller's colour
        // as it was.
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
