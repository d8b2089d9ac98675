# Fills the metainfo template: the release's version and, where the game has a web
# address for one, the screenshot that software centres show. Included by the build
# and run by the tests (cmake -P) with:
#   METAINFO_TEMPLATE, METAINFO_OUTPUT, METAINFO_VERSION, METAINFO_SCREENSHOT_URL (may be empty)
set(PROJECT_VERSION ${METAINFO_VERSION})
set(GAVCHIK_METAINFO_SCREENSHOTS "")
if(METAINFO_SCREENSHOT_URL)
  set(GAVCHIK_METAINFO_SCREENSHOTS "
  <screenshots>
    <screenshot type=\"default\">
      <caption>The dog on the grass by day, with the gauges slid open</caption>
      <image>${METAINFO_SCREENSHOT_URL}</image>
    </screenshot>
  </screenshots>")
endif()
configure_file(${METAINFO_TEMPLATE} ${METAINFO_OUTPUT} @ONLY)
