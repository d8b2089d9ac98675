# Holds every source file of the program to the layers that the link lines make: a file
# may include only headers of its own folder's library or program and of the libraries
# that it links (cmake/Layers.cmake writes them down at configure time).
#
#   cmake -DSOURCE_DIR=<root> -DLAYERS=<build>/layers.cmake -P cmake/CheckLayers.cmake
#
# Runs with every build (target gavchik-layers) and as a test. A wrong include fails
# here even where it would compile, as a header-only one does.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT LAYERS)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<root> -DLAYERS=<file> -P CheckLayers.cmake")
endif()
include("${LAYERS}")

# The folder of the project's libraries and programs that `path` lies in, the innermost
# where they nest (assets/tool/ in assets/); empty where it lies in none.
function(owner_of path out)
  set(best "")
  foreach(folder IN LISTS gavchik_folders)
    string(LENGTH "${folder}" length)
    string(LENGTH "${best}" best_length)
    if(path MATCHES "^${folder}/" AND length GREATER best_length)
      set(best ${folder})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/SourceFiles.cmake)
gavchik_source_files(files "${SOURCE_DIR}")

set(faults "")
foreach(file IN LISTS files)
  # A .cpp file belongs to the target that compiles it, in this tree; a header to its
  # folder.
  owner_of("${file}" home)
  if(file MATCHES "\\.cpp$")
    string(MAKE_C_IDENTIFIER "${file}" file_key)
    set(owner "${gavchik_owner_${file_key}}")
  else()
    set(owner "${home}")
  endif()
  if(NOT owner)
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${owner}" key)
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT header MATCHES "/")
      continue()  # a header beside the file, in its own folder
    endif()
    owner_of("${header}" from)
    # Beside the file, in its own folder, is always in reach.
    if(NOT from OR (NOT from IN_LIST gavchik_allowed_${key} AND NOT from STREQUAL home))
      string(APPEND faults "  ${file} (${owner}) includes ${header}\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that reach past what the folder's targets link:\n${faults}")
endif()
