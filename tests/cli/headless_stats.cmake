# bank-game --headless --quit-after S --stats prints the stats line last.
file(REMOVE_RECURSE ${OUT}/cli-data)
execute_process(COMMAND ${BIN} --headless --data-dir ${OUT}/cli-data --seed 3 --quit-after 3 --stats
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}: ${err}")
endif()
string(STRIP "${out}" out)
string(REGEX MATCH "[^\n]*$" last "${out}")
# Nothing is drawn headless: no frames, no first frame.
if(NOT last MATCHES "^stats: first_frame_ms=-1.0 frames=0 steps=180 update_us_mean=[0-9.]+ update_us_max=[0-9.]+ render_us_mean=[0-9.]+ peak_rss_kb=[0-9]+ cpu_pct=[0-9.]+ present_count=0$")
  message(FATAL_ERROR "unexpected last line: '${last}'")
endif()
