/*
 * Sets the names, states and marks that a screen reader reads from widgets and menus. The caption,
 * hint and menu helpers work out a name and pass it to proc_SetAccessName, which writes it. Null
 * pointers are accepted throughout and change nothing.
 */
#include "widgets/AccessName.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

namespace {
const char *const kDecorative = "decorative";
} // namespace

// An empty State clears a description set earlier, but does not touch a widget that has none.
void proc_SetAccessName(QWidget *Widget, const QString &Name, const QString &State)
{
    if (!Widget)
        return;
    Widget->setAccessibleName(Name);
    // The description is the indicator's state; Qt tells a reader when it changes.
    if (!State.isEmpty() || !Widget->accessibleDescription().isEmpty())
        Widget->setAccessibleDescription(State);
}

void proc_SetHint(QLineEdit *Edit, const QString &Hint, const QString &Name)
{
    if (!Edit)
        return;
    Edit->setPlaceholderText(Hint);
    proc_SetAccessName(Edit, Name.isEmpty() ? Hint.simplified() : Name);
}

void proc_SetCaptionLabel(QLabel *Label, QWidget *Widget)
{
    if (!Label || !Widget)
        return;
    Label->setBuddy(Widget);
    // A caption's "&" marks its mnemonic; "&&" is a plain ampersand.
    const QString text = Label->text();
    QString name;
    // Each "&" is skipped and the character after it kept: "&Name" gives "Name", "A&&B" gives
    // "A&B", and a lone "&" at the end is dropped.
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && ++i >= text.size())
            break;
        name += text.at(i);
    }
    proc_SetAccessName(Widget, name.simplified());
}

void proc_SetMenuAccessName(QMenu *Menu, const QString &Name)
{
    if (!Menu)
        return;
    proc_SetAccessName(Menu, Name);
    for (QAction *item : Menu->actions())
        if (QMenu *sub = item->menu())
            proc_SetMenuAccessName(sub, sub->title().remove(QLatin1Char('&')));
}

void proc_MarkMenuHeading(QAction *Item)
{
    if (Item)
        Item->setEnabled(false);
}

void proc_MarkDecorative(QWidget *Widget)
{
    if (Widget)
        Widget->setProperty(kDecorative, true);
}

bool func_IsDecorative(const QWidget *Widget)
{
    // A widget never marked has no such property, which reads as false.
    return Widget && Widget->property(kDecorative).toBool();
}
