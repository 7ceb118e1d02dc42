# bank-game --screenshot writes a PNG of the named scene.
file(REMOVE ${OUT}/cli-shot.png)
execute_process(COMMAND ${BIN} --screenshot ${OUT}/cli-shot.png --scene MainMenu --at 1 --size 640x360
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}: ${err}")
endif()
file(SIZE ${OUT}/cli-shot.png size)
if(size LESS 2000)
  message(FATAL_ERROR "the screenshot is too small (${size} bytes)")
endif()
