#pragma once
// The program's own skins: Qt style sheets registered by name at start and
// looked up by the name a form gives its controls.
#include <QString>
#include <QStringList>

class QWidget;

// Registers the own skins in their fixed order (once; later calls do nothing).
void proc_RegisterSkins();
// Removes every own skin (the program's end).
void proc_UnregisterSkins();

// Registers one skin; false (and the first one kept) when the name is taken
// or the style sheet resource is missing. Names match without regard to case.
bool func_RegisterSkin(const QString &skinName, const QString &resourceName);
bool func_UnregisterSkin(const QString &skinName);
bool func_SkinRegistered(const QString &skinName);
// The registered names in registration order.
QStringList func_SkinNames();
// The style sheet of a registered skin; empty for an unknown name.
QString func_SkinStyleSheet(const QString &skinName);
// Gives a control the look of a skin; an unknown name leaves the control as it is.
bool proc_ApplySkin(QWidget *widget, const QString &skinName);
