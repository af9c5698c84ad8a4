#pragma once
// The program speaks Korean whatever the machine's language: Qt's own texts
// (file dialogs, a text field's edit menu, standard buttons) from Qt's Korean
// translations, and dates, weekdays included, in the Korean locale.
#include <QLocale>

// The locale every date text of the program is written in.
QLocale koreanLocale();

// Makes the Korean locale the default and loads Qt's Korean translations
// (qtbase_ko from Qt's translations folder) into the application; false, and
// logged, when they could not be loaded (Qt's texts then stay English).
// Once, after the application object exists and before any window.
bool useKoreanTexts();
