#pragma once
// Test programs: each folder under tests/ is one program that runs every test
// class registered in it. Register a class with QORVORT_TEST(ClassName) in its .cpp.
// A class that drives a real display (X server, xcb platform, input through the
// X test extension) registers with QORVORT_DISPLAY_TEST: the program runs those
// only when given -realdisplay (CMakeLists.txt runs it so under Xvfb), and the
// others only without it.
#include <QObject>
#include <functional>

namespace testing_support {
using Factory = std::function<QObject *()>;
int registerTest(const char *name, Factory factory, bool realDisplay = false);
} // namespace testing_support

#define QORVORT_TEST(Class)                                                                          \
    static const int qorvort_test_reg_##Class =                                                      \
        testing_support::registerTest(#Class, [] { return static_cast<QObject *>(new Class); });

#define QORVORT_DISPLAY_TEST(Class)                                                                  \
    static const int qorvort_test_reg_##Class = testing_support::registerTest(                       \
        #Class, [] { return static_cast<QObject *>(new Class); }, true);
