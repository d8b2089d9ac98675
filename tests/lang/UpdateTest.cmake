# gavchik-lang-tool update on copies of the fixture's catalogues: the one missing a text
# gets it, unfinished (so the check then reports it for the translator); the one with a
# text no source has loses it and passes; a catalogue already up to date compiles to the
# same table after the update as before, its line breaks and quotes kept.
#
#   cmake -DTOOL=<gavchik-lang-tool> -DFIXTURE=<dir> -DWORK_DIR=<dir> -P UpdateTest.cmake
cmake_minimum_required(VERSION 3.25)

set(sources ${FIXTURE}/source.cpp ${FIXTURE}/page.js ${FIXTURE}/page.html)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${FIXTURE}/missing.ts ${FIXTURE}/obsolete.ts ${FIXTURE}/complete.ts
     DESTINATION ${WORK_DIR})

function(run expected_code)
  execute_process(COMMAND ${TOOL} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT code EQUAL expected_code)
    message(FATAL_ERROR "${TOOL} ${ARGN}: exit ${code}, not ${expected_code}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(0 source ${WORK_DIR}/before ${WORK_DIR}/complete.ts)
run(0 update ${WORK_DIR}/missing.ts ${WORK_DIR}/obsolete.ts ${WORK_DIR}/complete.ts -- ${sources})
foreach(said "missing.ts: added \"Две строки\\\\n\", to translate"
             "obsolete.ts: removed \"Лишний\"")
  if(NOT out MATCHES "${said}")
    message(FATAL_ERROR "The update did not say ${said}:\n${out}")
  endif()
endforeach()

run(1 check ${WORK_DIR}/missing.ts -- ${sources})
if(NOT out MATCHES "unfinished: \"Две строки\\\\n\" has no finished translation\n1 fault")
  message(FATAL_ERROR "The added text is not the one unfinished text:\n${out}")
endif()
run(0 check ${WORK_DIR}/obsolete.ts ${WORK_DIR}/complete.ts -- ${sources})

run(0 source ${WORK_DIR}/after ${WORK_DIR}/complete.ts)
file(READ ${WORK_DIR}/before/Catalogues.cpp before)
file(READ ${WORK_DIR}/after/Catalogues.cpp after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "The update changed a catalogue that was up to date:\n${before}\n${after}")
endif()
