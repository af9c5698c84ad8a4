/*
 * Holds the named style sheets in one list inside this unit and answers lookups against it.
 * Registration reads a sheet's whole text from the resources, so applying or returning a skin
 * later needs no file access. The bulk register and unregister calls walk the same table of own
 * skins, and a flag makes them alternate: registering again works only after an unregister.
 */
#include "main/Skins.h"

#include <QFile>
#include <QList>
#include <QWidget>

#include "platform/AppResources.h"

namespace {

struct Skin
{
    QString name;
    QString styleSheet;
};

QList<Skin> &skins()
{
    static QList<Skin> s;
    return s;
}

// A linear scan ignoring case, shared by registering, removing and looking up, so all of them
// agree on what counts as the same name. -1 means not registered.
int indexOf(const QString &skinName)
{
    for (int i = 0; i < skins().size(); ++i)
        if (skins().at(i).name.compare(skinName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Own skins in registration order: (skin name, style sheet resource). The
// second "iMaginary" comes from another unit and is refused: the first stays.
const QList<QPair<QString, QString>> kOwnSkins = {
    {QStringLiteral("NEP_ACP_BTN3"), QStringLiteral("NEP_ACP_BTN3")},
    {QStringLiteral("NEP_GRID"), QStringLiteral("NEP_GRID")},
    {QStringLiteral("NEP_SKIN_01"), QStringLiteral("NEP_SKIN_01")},
    {QStringLiteral("NEP_COMMON"), QStringLiteral("NEP_COMMON")},
    {QStringLiteral("NEP_ACP_BTN1"), QStringLiteral("NEP_ACP_BTN1")},
    {QStringLiteral("NEP_ACP_BTN2"), QStringLiteral("NEP_ACP_BTN2")},
    {QStringLiteral("iMaginary"), QStringLiteral("IMAGINARY")},
    {QStringLiteral("NEP_BTN"), QStringLiteral("NEP_BTN")},
    {QStringLiteral("NEP_TOP_VORT"), QStringLiteral("NEP_TOP_VORT")},
    {QStringLiteral("iMaginary"), QStringLiteral("IMAGINARY")},
};

bool g_registered = false;

} // namespace

bool func_RegisterSkin(const QString &skinName, const QString &resourceName)
{
    if (skinName.isEmpty() || indexOf(skinName) >= 0)
        return false;
    // The sheet is opened through a ":/" resource path, so the resources are initialised before
    // the open.
    proc_InitResources();
    QFile f(QStringLiteral(":/skins/") + resourceName + QStringLiteral(".qss"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    skins().append({skinName, QString::fromUtf8(f.readAll())});
    return true;
}

bool func_UnregisterSkin(const QString &skinName)
{
    const int i = indexOf(skinName);
    if (i < 0)
        return false;
    skins().removeAt(i);
    return true;
}

bool func_SkinRegistered(const QString &skinName)
{
    return indexOf(skinName) >= 0;
}

QStringList func_SkinNames()
{
    QStringList names;
    for (const Skin &s : std::as_const(skins()))
        names << s.name;
    return names;
}

QString func_SkinStyleSheet(const QString &skinName)
{
    const int i = indexOf(skinName);
    // An empty result can also come from a registered skin whose file is empty;
    // func_SkinRegistered tells the two apart.
    return i < 0 ? QString() : skins().at(i).styleSheet;
}

bool proc_ApplySkin(QWidget *widget, const QString &skinName)
{
    const int i = indexOf(skinName);
    if (!widget || i < 0)
        return false;
    // The widget receives the sheet's text, so removing the skin from the list later does not
    // change its look.
    widget->setStyleSheet(skins().at(i).styleSheet);
    return true;
}

void proc_RegisterSkins()
{
    if (g_registered)
        return;
    g_registered = true;
    for (const auto &[name, resource] : kOwnSkins)
        func_RegisterSkin(name, resource);
}

void proc_UnregisterSkins()
{
    if (!g_registered)
        return;
    g_registered = false;
    for (const auto &[name, resource] : kOwnSkins)
        func_UnregisterSkin(name);
}
