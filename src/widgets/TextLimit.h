#pragma once
// A memo (QPlainTextEdit) that takes at most a number of characters, as a
// line edit's maximum length does: what is typed, pasted or set beyond it is
// dropped from the end of what came in, so the text that was there stays
// whole, and never in the middle of a character.
class QPlainTextEdit;

void proc_LimitPlainText(QPlainTextEdit *Edit, int MaxChars);
