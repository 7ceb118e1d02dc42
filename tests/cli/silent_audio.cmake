# A window on a machine whose sound device cannot be opened (ALSA asked for a
# device that does not exist) starts silent: nothing of the audio library's
# search on the terminal, and with --verbose one line that says why.
foreach(verbose "" --verbose)
  file(REMOVE_RECURSE ${OUT}/cli-silent)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=alsa AUDIODEV=bank-no-such-device
                          ${BIN} --data-dir ${OUT}/cli-silent --quit-after 0.5 --size 320x180 ${verbose}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit ${rc}: ${out} ${err}")
  endif()
  set(all "${out}${err}")
  if(all MATCHES "ALSA lib")
    message(FATAL_ERROR "the audio library printed its search: ${all}")
  endif()
  string(FIND "${all}" "the game runs silent" first)
  string(FIND "${all}" "the game runs silent" last REVERSE)
  if(verbose STREQUAL "" AND NOT first EQUAL -1)
    message(FATAL_ERROR "without --verbose the silent start is not told: ${all}")
  endif()
  if(verbose STREQUAL "--verbose" AND (first EQUAL -1 OR NOT first EQUAL last))
    message(FATAL_ERROR "with --verbose one line tells the silent start: ${all}")
  endif()
endforeach()
