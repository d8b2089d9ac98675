# The core for the page: the desktop's own CMake files of every folder, compiled
# unchanged, but for two things the page goes without. The pictures come decoded (the
# desktop's decoder ran on the build machine, see pictures/), so gavchik-assets is
# defined here without libjpeg; and what writes files (PNG, GIF, the replay tool) is left
# out by the folders themselves. The catalogues of texts (lang/) are compiled by the
# desktop tree's gavchik-lang-tool.

# nlohmann-json is headers only. Its folder alone is put in reach: the host's other
# headers must stay out of the WebAssembly build.
find_path(GAVCHIK_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_include ${CMAKE_CURRENT_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_include})
file(CREATE_LINK ${GAVCHIK_JSON_INCLUDE}/nlohmann ${json_include}/nlohmann SYMBOLIC)
add_library(gavchik-json INTERFACE)
target_include_directories(gavchik-json SYSTEM INTERFACE ${json_include})
add_library(nlohmann_json::nlohmann_json ALIAS gavchik-json)

foreach(dir pixels text embedded lang)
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
target_link_libraries(gavchik-assets PUBLIC gavchik-pixels PRIVATE gavchik-embedded gavchik-text)
# Its sources and headers are those of assets/, for the include check.
set_target_properties(gavchik-assets PROPERTIES GAVCHIK_FOLDER assets)

set(GAVCHIK_BUILD_QT OFF)
foreach(dir scene game script headless replay session access)
  add_subdirectory(${PROJECT_SOURCE_DIR}/${dir} ${PROJECT_BINARY_DIR}/core/${dir})
endforeach()
