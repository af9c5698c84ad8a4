# Runs a benchmark whose target was set out of reach (BENCH_TARGETS in the
# environment of the test) and passes only when the run says so on its last
# line and exits 1:  cmake -DPROGRAM=<bench> -DMISSED=<target> -P CheckTargets.cmake
execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(STRIP "${out}" out)
string(REGEX MATCH "[^\n]*$" last "${out}")
message("${out}")
if(NOT rc STREQUAL "1")
    message(FATAL_ERROR "exit code ${rc}, expected 1\n${err}")
endif()
if(NOT last MATCHES "^targets: missed (.*, )?${MISSED}(,|$)")
    message(FATAL_ERROR "last line \"${last}\", expected \"targets: missed\" naming ${MISSED}")
endif()
