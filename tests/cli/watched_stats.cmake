# A watched replay is a window like any: --stats counts the frames it
# presented and times its first from the process's start.
set(dir ${OUT}/cli-watched)
file(REMOVE_RECURSE ${dir})
execute_process(COMMAND ${BIN} --headless --quit-after 1 --seed 3 --data-dir ${dir}/data --record ${dir}/short.rec
                OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "record: exit ${rc}: ${err}")
endif()
execute_process(COMMAND ${BIN} --replay ${dir}/short.rec --watch --stats OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE rc)
string(STRIP "${out}" out)
string(REGEX MATCH "[^\n]*$" last "${out}")
if(NOT rc EQUAL 0 OR NOT last MATCHES
   "^stats: first_frame_ms=[1-9][0-9]*\\.[0-9] frames=([1-9][0-9]*) steps=60 .* present_count=([0-9]+)$"
   OR NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2)
  message(FATAL_ERROR "exit ${rc}, last line '${last}': ${err}")
endif()
