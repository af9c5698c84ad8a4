#pragma once
// Tells a screen reader of something the program shows by itself where the
// keyboard is not (the board cut off, receipts waiting, a field's refusal):
// a changed picture or label alone is heard only by someone who goes to it.
#include <QString>

class QWidget;

// While Shown, Widget shows Text: a reader hears Text once, as a notification
// from Widget, when Shown turns true; calls while it stays shown (a refresh
// that finds it so again, a count in it that changes) say nothing more. Once
// it went (Shown false) its next appearance is told again.
void proc_AnnounceShown(QWidget *Widget, bool Shown, const QString &Text = QString());
