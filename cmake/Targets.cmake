# Settings every target of the project takes: the warnings, and with GAVCHIK_WERROR
# (CI builds with it) the warnings as errors.
function(gavchik_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(GAVCHIK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A library of the project. Every include is written from the source root
# ("scene/Form.h"); which headers a library may use is what it links, and
# tests/LayerCheck.cmake holds each folder to that.
function(gavchik_library target kind)
  add_library(${target} ${kind} ${ARGN})
  gavchik_warnings(${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
