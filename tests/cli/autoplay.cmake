# bank-game --headless --autoplay 1 on a fresh data folder serves the balance
# inquiry, through the shipped ads by default and with none for --config none.
foreach(run shipped none)
  file(REMOVE_RECURSE ${OUT}/cli-autoplay-${run})
  set(config)
  if(run STREQUAL "none")
    set(config --config none)
  endif()
  execute_process(COMMAND ${BIN} --headless --autoplay 1 --seed 5 --data-dir ${OUT}/cli-autoplay-${run} ${config}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${run}: exit ${rc}: ${out} ${err}")
  endif()
  string(STRIP "${out}" out)
  string(REGEX MATCH "[^\n]*$" last "${out}")
  if(run STREQUAL "none")
    set(ads "0/0/0")
  else()
    set(ads "[0-9]+/[1-9][0-9]*/[0-9]+")  # the first field takes a rewarded auto-fill
  endif()
  if(NOT last MATCHES "^autoplay: served=1 tasks=0 closes=0 ads=${ads} sim_s=[0-9.]+ wall_ms=[0-9]+$")
    message(FATAL_ERROR "${run}: unexpected last line: '${last}'")
  endif()
endforeach()
