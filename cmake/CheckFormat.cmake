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

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/pixels/*" "${SOURCE_DIR}/assets/*" "${SOURCE_DIR}/scene/*"
     "${SOURCE_DIR}/app/*" "${SOURCE_DIR}/world/*" "${SOURCE_DIR}/care/*"
     "${SOURCE_DIR}/stats/*" "${SOURCE_DIR}/replay/*" "${SOURCE_DIR}/web/*"
     "${SOURCE_DIR}/desktop/*" "${SOURCE_DIR}/bench/*" "${SOURCE_DIR}/tests/*")
list(FILTER files INCLUDE REGEX "\\.(h|cpp)$")
list(FILTER files EXCLUDE REGEX "/node_modules/")
list(SORT files)

execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${files}
                WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Not as .clang-format has it (above); clang-format -i FILE mends it.")
endif()
list(LENGTH files count)
message("${count} files as .clang-format has them")
