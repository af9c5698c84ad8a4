#pragma once
// Interface texts: fifty texts in Korean, or the second table for "0002".
#include <QString>

constexpr int kLanTextCount = 50;
extern QString gLanText[kLanTextCount];
extern QString gsLanguage; // "0001" Korean, "0002" the second table

// Fills gLanText for gsLanguage: exactly "0002" takes the second table, any
// other code the Korean one.
void proc_SetLanguage();
