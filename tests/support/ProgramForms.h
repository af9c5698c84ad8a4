#pragma once
// The forms a test builds through the program (entry, login, hosting) kept in
// their globals: freed after each test so that the next one starts without them.

namespace testing_support {

// Frees the intake windows the main window lists, every form global (each
// cleared before its form goes) and the settings file.
void deleteForms();

} // namespace testing_support
