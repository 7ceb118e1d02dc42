# cmake --install into a fresh prefix; the installed binary runs from P/bin on
# the installed assets, with its desktop entry and icons beside it.
cmake_minimum_required(VERSION 3.25)
set(prefix ${OUT}/install-prefix)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc}): ${err}")
endif()
foreach(f bin/bank-game share/bank-game/project.json share/bank-game/fonts/DejaVuSans-Bold.ttf
          share/bank-game/fonts/LICENSE share/bank-game/icon/icon.png
          share/applications/com.tellerday.bank.desktop
          share/icons/hicolor/scalable/apps/com.tellerday.bank.svg
          share/icons/hicolor/256x256/apps/com.tellerday.bank.png)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(STRINGS ${prefix}/share/applications/com.tellerday.bank.desktop entry)
if(NOT "Exec=bank-game" IN_LIST entry OR NOT "Icon=com.tellerday.bank" IN_LIST entry)
  message(FATAL_ERROR "the desktop entry does not start the game with its icon: ${entry}")
endif()
execute_process(COMMAND ${prefix}/bin/bank-game --headless --quit-after 1 --stats --verbose --data-dir ${prefix}/data
                WORKING_DIRECTORY ${prefix} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(STRIP "${out}" out)
string(REGEX MATCH "[^\n]*$" last "${out}")
if(NOT rc EQUAL 0 OR NOT last MATCHES "^stats: first_frame_ms=-1.0 frames=0 steps=60 ")
  message(FATAL_ERROR "exit ${rc}, last line '${last}': ${err}")
endif()
if(NOT err MATCHES "assets: ${prefix}/share/bank-game\n")
  message(FATAL_ERROR "the installed game did not run on its installed assets: ${err}")
endif()
