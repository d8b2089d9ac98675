# gavchik_source_files(OUT ROOT): the C++ files (.h, .cpp) under ROOT, relative to it,
# but for build trees (build*/ at the top), hidden folders and the page's npm packages.
# For the checks that read the sources as text (layers, format).
function(gavchik_source_files out root)
  file(GLOB_RECURSE files RELATIVE "${root}" "${root}/*.h" "${root}/*.cpp")
  list(FILTER files EXCLUDE REGEX "^build[^/]*/|(^|/)\\.|/node_modules/")
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()
