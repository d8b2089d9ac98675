# Holds every C++ source to .clang-format, so that the next change formatted by an editor
# shows only itself.
#
#   cmake -DSOURCE_DIR=<root> -DCLANG_FORMAT=<clang-format> -P cmake/CheckFormat.cmake
#
# Runs as a test. Another major version than Debian 12's formats a little differently:
# there the check says so and the test counts as skipped rather than failing on the tool.

set(kMajor 14)

if(NOT SOURCE_DIR OR NOT CLANG_FORMAT)
  message(FATAL_ERROR
          "usage: cmake -DSOURCE_DIR=<root> -DCLANG_FORMAT=<clang-format> -P CheckFormat.cmake")
endif()

execute_process(COMMAND "${CLANG_FORMAT}" --version OUTPUT_VARIABLE version
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${CLANG_FORMAT} --version failed")
endif()
if(NOT version MATCHES "version ${kMajor}\\.")
  string(STRIP "${version}" version)
  message("skipped: the sources are formatted with clang-format ${kMajor}, not ${version}")
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/SourceFiles.cmake)
gavchik_source_files(files "${SOURCE_DIR}")

execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${files}
                WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Not as .clang-format has it (above); clang-format -i FILE mends it.")
endif()
list(LENGTH files count)
message("${count} files as .clang-format has them")
