# gavchik_source_files(OUT ROOT [FOLDER...]): the C++ files (.h, .cpp) of the program's
# folders under ROOT and of any FOLDER given, relative to ROOT; the page's npm packages
# left out. For the checks that read the sources as text (layers, format).
function(gavchik_source_files out root)
  set(globs)
  foreach(folder pixels assets scene app world care stats replay web desktop bench ${ARGN})
    list(APPEND globs "${root}/${folder}/*")
  endforeach()
  file(GLOB_RECURSE files RELATIVE "${root}" ${globs})
  list(FILTER files INCLUDE REGEX "\\.(h|cpp)$")
  list(FILTER files EXCLUDE REGEX "/node_modules/")
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()
