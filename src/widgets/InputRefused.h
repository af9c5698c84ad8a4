#pragma once
// A field that does not take what was typed or pasted says so at the field:
// a tip under it, shown without taking the keyboard, that goes after a few
// seconds or with the field. Nothing typed is dropped without a word.
#include <QString>

class QLabel;
class QWidget;

void proc_ShowInputRefused(QWidget *Field, const QString &Text);
// The field's tip (nullptr before its first refusal).
QLabel *func_InputRefusedTip(const QWidget *Field);
