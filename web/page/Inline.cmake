# Writes the site's index.html: the page's style sheet and its own scripts put in place
# of the tags that name them, so that one response brings all of it and nothing waits on
# a request of its own. gavchik.js and gavchik.wasm stay files.
#
#   cmake -DPAGE_DIR=web/page -DOUTPUT=site/index.html -P Inline.cmake

file(READ ${PAGE_DIR}/index.html html)

function(inline tag file element)
  file(READ ${PAGE_DIR}/${file} text)
  string(FIND "${html}" "${tag}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "index.html has no ${tag}")
  endif()
  # The text would end its element early.
  string(TOLOWER "${text}" lower)
  string(FIND "${lower}" "</${element}" early)
  if(NOT early EQUAL -1)
    message(FATAL_ERROR "${file} holds </${element}: it cannot stand inside index.html")
  endif()
  string(REPLACE "${tag}" "<${element}>\n${text}</${element}>" html "${html}")
  set(html "${html}" PARENT_SCOPE)
endfunction()

inline("<link rel=\"stylesheet\" href=\"style.css\">" style.css style)
inline("<script src=\"start.js\"></script>" start.js script)
inline("<script src=\"page.js\"></script>" page.js script)
file(WRITE ${OUTPUT} "${html}")
