#pragma once
// Test programs: each folder under tests/ is one program that runs every test
// class registered in it. Register a class with QORVORT_TEST(ClassName) in its .cpp.
// A class that drives a real display (X server, xcb platform, input through the
// X test extension) registers with QORVORT_DISPLAY_TEST: the program runs those
// only when given -realdisplay (CMakeLists.txt runs it so under Xvfb), and the
// others only without it. A class that needs a laptop's screen (1366x768)
// registers with QORVORT_LAPTOP_DISPLAY_TEST: run with -laptopdisplay, on an
// Xvfb of that size.
#include <QObject>
#include <functional>

namespace testing_support {
using Factory = std::function<QObject *()>;
// Which run a class belongs to: headless, a real display (an office screen,
// 1920x1080) or a laptop's real display (1366x768).
enum class Display { None, Office, Laptop };
int registerTest(const char *name, Factory factory, Display display = Display::None);
} // namespace testing_support

#define QORVORT_TEST(Class)                                                                          \
    static const int qorvort_test_reg_##Class =                                                      \
        testing_support::registerTest(#Class, [] { return static_cast<QObject *>(new Class); });

#define QORVORT_DISPLAY_TEST(Class)                                                                  \
    static const int qorvort_test_reg_##Class = testing_support::registerTest(                       \
        #Class, [] { return static_cast<QObject *>(new Class); }, testing_support::Display::Office);

#define QORVORT_LAPTOP_DISPLAY_TEST(Class)                                                           \
    static const int qorvort_test_reg_##Class = testing_support::registerTest(                       \
        #Class, [] { return static_cast<QObject *>(new Class); }, testing_support::Display::Laptop);
