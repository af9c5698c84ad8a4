# Run-time settings of the sanitizer builds (tools/test, tools/fuzz). Sourced.
# Every report is fatal; leaks are reported except Qt's and the system
# libraries' own allocations listed, each with its reason, in tools/lsan.supp.
export ASAN_OPTIONS="detect_stack_use_after_return=1:detect_leaks=1:strict_init_order=1:check_initialization_order=1:abort_on_error=1:print_summary=1"
export LSAN_OPTIONS="suppressions=$ROOT/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
