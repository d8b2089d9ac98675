# Writes the site's sw.js from its template: the files of the site named with their
# SHA-256, and the version, a hash of those, that names the worker's cache. Any change to
# any file gives a new version, and so a new sw.js, which is what the browser looks at to
# find a new version of the site.
#
#   cmake -DSITE=site -DFILES=index.html,gavchik.js,... -DTEMPLATE=web/page/sw.js -P ServiceWorker.cmake

string(REPLACE "," ";" files "${FILES}")
set(entries "")
set(summary "")
foreach(name ${files})
  if(NOT EXISTS "${SITE}/${name}")
    message(FATAL_ERROR "${SITE}/${name}: missing")
  endif()
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND entries "  '${name}': '${hash}',\n")
  string(APPEND summary "${name} ${hash}\n")
endforeach()
string(SHA256 version "${summary}")
string(SUBSTRING "${version}" 0 16 version)

file(READ "${TEMPLATE}" text)
foreach(tag GAVCHIK_VERSION GAVCHIK_FILES)
  string(FIND "${text}" "@${tag}@" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} has no @${tag}@")
  endif()
endforeach()
string(REPLACE "@GAVCHIK_VERSION@" "${version}" text "${text}")
string(REPLACE "@GAVCHIK_FILES@" "{\n${entries}}" text "${text}")
file(WRITE "${SITE}/sw.js" "${text}")
