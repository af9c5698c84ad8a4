#pragma once
// A memo (QPlainTextEdit) that takes at most a number of characters, as a
// line edit's maximum length does: typing, pasting or a program's text beyond
// it is cut at the limit, never in the middle of a character.
class QPlainTextEdit;

void proc_LimitPlainText(QPlainTextEdit *Edit, int MaxChars);
