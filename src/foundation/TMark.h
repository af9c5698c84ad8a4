/*
 * Prints a label to stderr with the process's minor page faults, the calling thread's CPU time and
 * the steady clock, both times in milliseconds.
 */
#pragma once
// TEMPORARY timing marks (removed before commit)
#include <chrono>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
inline void tmark(const char *n)
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::fprintf(stderr, "TMARK %-40s %ld %.1f %.1f\n", n, ru.ru_minflt, ts.tv_sec * 1e3 + ts.tv_nsec / 1e6,
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count());
}
