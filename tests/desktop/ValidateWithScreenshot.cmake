# The metainfo as a build configured with GAVCHIK_SCREENSHOT_URL makes it: it must
# hold the screenshot and still pass the AppStream validator.
include(${CMAKE_CURRENT_LIST_DIR}/../../gavchik/ConfigureMetainfo.cmake)
execute_process(COMMAND appstreamcli validate --no-net ${METAINFO_OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "appstreamcli refuses ${METAINFO_OUTPUT}")
endif()
file(STRINGS ${METAINFO_OUTPUT} image REGEX "<image>${METAINFO_SCREENSHOT_URL}</image>")
if(NOT image)
  message(FATAL_ERROR "no screenshot in ${METAINFO_OUTPUT}")
endif()
