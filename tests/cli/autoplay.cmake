# bank-game --headless --autoplay 1 on a fresh data folder serves the balance inquiry.
file(REMOVE_RECURSE ${OUT}/cli-autoplay)
execute_process(COMMAND ${BIN} --headless --autoplay 1 --seed 5 --data-dir ${OUT}/cli-autoplay
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}: ${out} ${err}")
endif()
string(STRIP "${out}" out)
string(REGEX MATCH "[^\n]*$" last "${out}")
if(NOT last MATCHES "^autoplay: served=1 tasks=0 closes=0 sim_s=[0-9.]+ wall_ms=[0-9]+$")
  message(FATAL_ERROR "unexpected last line: '${last}'")
endif()
