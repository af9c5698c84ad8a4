# The sanitizer builds of tools/test and tools/fuzz: clang with
# AddressSanitizer and UndefinedBehaviorSanitizer, and their run-time settings.
# Sourced after common.sh. Every report is fatal; leaks are reported except
# Qt's and the system libraries' own allocations listed, each with its reason,
# in tools/lsan.supp.
install_packages lld clang libclang-rt-14-dev

# sanitizer_build FOLDER EXTRA_SANITIZERS: sets what build_all needs for a
# Debug build at -O1 with frame pointers (stack traces) in FOLDER.
sanitizer_build() {
  BUILD="$1"
  BUILD_TYPE=Debug
  local flags="-O1 -fno-omit-frame-pointer -fsanitize=$2address,undefined -fno-sanitize-recover=undefined"
  BUILD_ARGS=(
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
    "-DCMAKE_CXX_FLAGS=$flags"
    "-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld $flags"
  )
}

export ASAN_OPTIONS="detect_stack_use_after_return=1:detect_leaks=1:strict_init_order=1:check_initialization_order=1:abort_on_error=1:print_summary=1"
export LSAN_OPTIONS="suppressions=$ROOT/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
