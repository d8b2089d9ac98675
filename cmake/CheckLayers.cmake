# Holds every source file of the program to its library's place in the layers: a file
# may include only headers of its own library and of the libraries below it.
#
#   cmake -DSOURCE_DIR=<root> -P cmake/CheckLayers.cmake
#
# Runs with every build (target gavchik-layers) and as a test. A wrong include fails
# here even where it would compile, as a header-only one does.

# Which library a file belongs to: the first pattern its path matches.
set(owners
  "^pixels/"                          pixels
  "^assets/tool/"                     art
  "^assets/"                          assets
  "^scene/"                           scene
  "^app/HeadlessPlatform"             headless
  "^app/qt/"                          qt
  "^web/"                             web
  "^(app|world|care|stats)/"          game
  "^replay/(Script|Dump)\\."          script
  "^replay/"                          replay
  "^desktop/"                         desktop
  "^bench/"                           bench)

# What each library may include, as path patterns.
set(game_headers "^(app/TForm1|world/|care/|stats/)")
set(allowed_pixels   "^pixels/")
set(allowed_assets   "^pixels/" "^assets/[^/]+$")
set(allowed_art      "^pixels/" "^assets/JpegGuard" "^assets/Embedded\\.h" "^assets/tool/")
set(allowed_scene    "^pixels/" "^assets/[^/]+$" "^scene/")
set(allowed_headless "^pixels/" "^assets/[^/]+$" "^scene/" "^app/HeadlessPlatform")
set(allowed_game     "^pixels/" "^assets/[^/]+$" "^scene/" "${game_headers}")
set(allowed_script   ${allowed_game} "^replay/(Script|Dump)\\.")
set(allowed_qt       ${allowed_script} "^app/qt/")
set(allowed_web      ${allowed_game} "^replay/" "^app/HeadlessPlatform" "^web/")
set(allowed_replay   ${allowed_game} "^replay/" "^app/HeadlessPlatform")
set(allowed_desktop  "^pixels/" "^assets/[^/]+$")
set(allowed_bench    ".")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<source root> -P CheckLayers.cmake")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/SourceFiles.cmake)
gavchik_source_files(files "${SOURCE_DIR}")

set(faults "")
foreach(file IN LISTS files)
  set(owner "")
  set(rest ${owners})
  while(rest)
    list(POP_FRONT rest pattern library)
    if(file MATCHES "${pattern}")
      set(owner ${library})
      break()
    endif()
  endwhile()
  if(NOT owner)
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT header MATCHES "/")
      continue()  # a header beside the file, in its own folder
    endif()
    set(ok FALSE)
    foreach(allowed IN LISTS allowed_${owner})
      if(header MATCHES "${allowed}")
        set(ok TRUE)
        break()
      endif()
    endforeach()
    if(NOT ok)
      string(APPEND faults "  ${file} (${owner}) includes ${header}\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that cross the layers (README, Layout):\n${faults}")
endif()
