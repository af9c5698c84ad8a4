#pragma once
// What each test class takes, so that a folder's classes can be dealt into
// test entries that each take about the same, and a class that takes long
// can run in parts (see TestMain.cpp).
#include <QStringList>

namespace testing_support {

struct TestCost
{
    // The seconds the class is expected to take on a machine that runs three
    // times as many jobs as it has cores: its own work stretched twelve times,
    // and the time it waits (timers, servers, other processes) as it is.
    double seconds = 0;
    // The runs it is cut into, each in a process of its own with its own
    // initTestCase and cleanupTestCase.
    int parts = 1;
    // Test functions that each take a part of their own (the first parts).
    QStringList alone;
};

// The cost of a class by its name; an unmeasured class is taken as an
// average one.
TestCost testCost(const char *name);

// The test functions of one part of a class cut into parts: the functions
// named alone each make one part, in their order; the others are dealt in
// turn over the remaining parts (or over all, when none is named).
QStringList functionsOfPart(const QStringList &functions, const TestCost &cost, int part);

} // namespace testing_support
