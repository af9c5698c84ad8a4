#pragma once
// Test programs: each folder under tests/ is one program that runs every test
// class registered in it. Register a class with QORVORT_TEST(ClassName) in its .cpp.
#include <QObject>
#include <functional>

namespace testing_support {
using Factory = std::function<QObject *()>;
int registerTest(const char *name, Factory factory);
} // namespace testing_support

#define QORVORT_TEST(Class)                                                                          \
    static const int qorvort_test_reg_##Class =                                                      \
        testing_support::registerTest(#Class, [] { return static_cast<QObject *>(new Class); });
