# Fails when a test of a build tree has no label. Each test's labels name its kind
# (docs/testing.md); a test without one would be left out of every run by label.
#
#   cmake -DBUILD_DIR=<tree> -DCTEST=<ctest> -DWORK_DIR=<scratch> -P cmake/CheckLabels.cmake
#
# Runs as a test. ctest lists the tree's tests from a scratch folder whose test file only
# includes the tree's: ctest writes its log where it lists, and the tree's own log belongs
# to the run this test is part of.

if(NOT BUILD_DIR OR NOT CTEST OR NOT WORK_DIR)
  message(FATAL_ERROR
          "usage: cmake -DBUILD_DIR=<tree> -DCTEST=<ctest> -DWORK_DIR=<scratch> -P CheckLabels.cmake")
endif()

file(MAKE_DIRECTORY "${WORK_DIR}")
file(WRITE "${WORK_DIR}/CTestTestfile.cmake" "subdirs(\"${BUILD_DIR}\")\n")

# count(OUT LISTING [ctest options]): how many tests ctest lists, and the listing.
function(count out listing)
  execute_process(COMMAND "${CTEST}" --show-only ${ARGN} WORKING_DIRECTORY "${WORK_DIR}"
                  OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT text MATCHES "Total Tests: ([0-9]+)")
    message(FATAL_ERROR "ctest could not list the tests of ${BUILD_DIR}:\n${text}${errors}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(${listing} "${text}" PARENT_SCOPE)
endfunction()

count(all listing)
# -LE . leaves out every test with a label: what remains has none.
count(unlabelled listing -LE .)
if(all EQUAL 0)
  message(FATAL_ERROR "ctest lists no tests in ${BUILD_DIR}")
endif()
if(unlabelled GREATER 0)
  string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" tests "${listing}")
  list(TRANSFORM tests REPLACE "^Test +#[0-9]+: " "  ")
  list(JOIN tests "\n" tests)
  message(FATAL_ERROR "${unlabelled} of ${all} tests have no label (LABELS where the test is "
                      "added, or gavchik_discover_tests(... LABELS)):\n${tests}")
endif()
message("${all} tests, each with a label")
