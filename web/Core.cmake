# The libraries of the core for the page, by their own names, compiled unchanged from the
# desktop's sources. The folders whose CMake files need what the page goes without
# (libpng, giflib, libjpeg) have their libraries defined here, with the same sources but
# for two: gavchik-assets carries the pictures decoded (the desktop's own decoder ran on
# the build machine, see pictures/), and the runner gets no frame writer.

add_library(gavchik-pixels INTERFACE)
target_include_directories(gavchik-pixels INTERFACE ${PROJECT_SOURCE_DIR})
gavchik_library(gavchik-text STATIC
  ${PROJECT_SOURCE_DIR}/pixels/Words.cpp
  ${PROJECT_SOURCE_DIR}/pixels/WholeFile.cpp
)

set(GAVCHIK_BUILD_QT OFF)
foreach(dir scene app world care stats)
  add_subdirectory(${PROJECT_SOURCE_DIR}/${dir} ${PROJECT_BINARY_DIR}/core/${dir})
endforeach()

set(pictures_source ${CMAKE_CURRENT_BINARY_DIR}/PagePictures.cpp)
add_custom_command(
  OUTPUT ${pictures_source}
  COMMAND ${GAVCHIK_NATIVE_BUILD}/gavchik-web-pictures source ${pictures_source}
  DEPENDS ${GAVCHIK_NATIVE_BUILD}/gavchik-web-pictures
  COMMENT "Taking the pictures as the desktop decodes them"
  VERBATIM)
gavchik_library(gavchik-assets STATIC
  ${PROJECT_SOURCE_DIR}/assets/Export.cpp
  ${PROJECT_SOURCE_DIR}/assets/Icon.cpp
  ${PROJECT_SOURCE_DIR}/assets/Picture.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/pictures/PreDecoded.cpp
  ${pictures_source}
)
target_link_libraries(gavchik-assets PUBLIC gavchik-pixels)

# nlohmann-json is headers only. Its folder alone is put in reach: the host's other
# headers must stay out of the WebAssembly build.
find_path(GAVCHIK_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_include ${CMAKE_CURRENT_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_include})
file(CREATE_LINK ${GAVCHIK_JSON_INCLUDE}/nlohmann ${json_include}/nlohmann SYMBOLIC)
add_library(gavchik-json INTERFACE)
target_include_directories(gavchik-json SYSTEM INTERFACE ${json_include})

set(replay ${PROJECT_SOURCE_DIR}/replay)
gavchik_library(gavchik-script STATIC ${replay}/Dump.cpp ${replay}/Script.cpp)
target_link_libraries(gavchik-script PUBLIC gavchik-game gavchik-json PRIVATE gavchik-text)

gavchik_library(gavchik-replay-lib STATIC ${replay}/Input.cpp ${replay}/Replay.cpp)
target_link_libraries(gavchik-replay-lib PUBLIC gavchik-script gavchik-headless)
