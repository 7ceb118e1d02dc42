# A data folder that cannot be had: said once on the log with the way out,
# and in a window on screen too (a recorded window session holds the notice
# and replays with it); the game plays on.
set(dir ${OUT}/cli-data-folder)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})

function(said_once err text what)
  string(FIND "${err}" "${text}" first)
  string(FIND "${err}" "${text}" last REVERSE)
  if(first EQUAL -1 OR NOT first EQUAL last)
    message(FATAL_ERROR "${what}: '${text}' is not said once: ${err}")
  endif()
endfunction()

# No home at all.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=HOME --unset=XDG_DATA_HOME ${BIN} --headless --quit-after 1
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "no home: exit ${rc}: ${err}")
endif()
said_once("${err}" "progress cannot be saved: there is no data folder" "no home")
said_once("${err}" "name a folder it can write with --data-dir DIR" "no home")

# A folder that cannot be made, in a window, recorded.
execute_process(COMMAND ${BIN} --data-dir /dev/null/game --quit-after 1 --seed 3 --record ${dir}/window.rec
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a folder that cannot be made: exit ${rc}: ${err}")
endif()
said_once("${err}" "progress cannot be saved: /dev/null/game is not writable (Not a directory)" "no folder")
file(STRINGS ${dir}/window.rec head REGEX "\"notice\":\"progress cannot be saved: /dev/null/game is not writable\"")
if(NOT head)
  message(FATAL_ERROR "the window session did not show the notice")
endif()
execute_process(COMMAND ${BIN} --replay ${dir}/window.rec OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "replay: steps=[1-9][0-9]* digest=")
  message(FATAL_ERROR "the window session with its notice does not replay: exit ${rc}: ${out}")
endif()
