# A Debian package of the installed game: `cpack -G DEB` in the build tree.
# Its dependencies are read off the programs' shared libraries by dpkg-shlibdeps.
set(GAVCHIK_PACKAGE_MAINTAINER "Gavchik developers" CACHE STRING
    "The package's maintainer, as \"Name <address>\"")

set(CPACK_PACKAGE_NAME gavchik)
set(CPACK_PACKAGE_VENDOR "Gavchik developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "virtual-pet game: a pixel-art dog to keep well")
set(CPACK_PACKAGE_DESCRIPTION
    "Гавчик (Gavchik) is a small single-window game in Russian. A pixel-art dog lives in a
scene of sky, grass and a kennel. Feed it by day, send it to sleep at night, heal it
when it is weak and play a bird hunt with it; keep its food, sleep and mood away from
zero for five minutes to win.

The package also holds gavchik-replay, which runs the same game on a virtual clock
without a screen, driven by a script of mouse events.")
set(CPACK_PACKAGE_CONTACT "${GAVCHIK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY gavchik)
set(CPACK_RESOURCE_FILE_README ${CMAKE_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
if(NOT CPACK_GENERATOR)
  set(CPACK_GENERATOR DEB)
endif()

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GAVCHIK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET gavchik)
  # Qt finds the Wayland platform only in its own package; without it the window needs X
  # (XWayland on a Wayland desktop).
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/_CPack_Packages/")

include(CPack)
