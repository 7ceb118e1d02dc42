# --check-frames compares each frame drawn in parts with the same frame drawn
# whole: headless (off screen), in an autoplay and in the replay of its
# recording; its line comes last, after the run's own.
set(dir ${OUT}/cli-check)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})

function(run name)
  execute_process(COMMAND ${BIN} ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(STRIP "${out}" out)
  string(REGEX MATCH "[^\n]*\n[^\n]*$" tail "${out}")
  string(REGEX MATCH "^[^\n]*" before "${tail}")
  string(REGEX MATCH "[^\n]*$" last "${tail}")
  if(NOT rc EQUAL 0 OR NOT last MATCHES "^frames: checked=([1-9][0-9]*) differing=0 max_pixels=0$")
    message(FATAL_ERROR "${name}: exit ${rc}, last line '${last}': ${err}")
  endif()
  set(checked ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(before "${before}" PARENT_SCOPE)
endfunction()

# Headless, with the figures: frames counts what was presented, steps the steps.
run(headless --headless --data-dir ${dir}/run --seed 2 --quit-after 2 --size 480x270 --stats --check-frames)
if(NOT before MATCHES "^stats: first_frame_ms=[0-9]+\\.[0-9] frames=${checked} steps=120 .* present_count=${checked}$")
  message(FATAL_ERROR "headless: the stats line is '${before}'")
endif()

run(autoplay --headless --autoplay 1 --seed 9 --size 480x270 --data-dir ${dir}/play --record ${dir}/play.rec
    --check-frames)
if(NOT before MATCHES "^autoplay: served=1 ")
  message(FATAL_ERROR "autoplay: the line before is '${before}'")
endif()

run(replay --replay ${dir}/play.rec --check-frames)
if(NOT before MATCHES "^replay: steps=[1-9][0-9]* digest=")
  message(FATAL_ERROR "replay: the line before is '${before}'")
endif()
