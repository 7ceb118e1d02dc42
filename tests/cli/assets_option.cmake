# --assets names the asset folder; one without a project table stops the game with a clear error.
execute_process(COMMAND ${BIN} --headless --quit-after 0.1 --assets ${OUT}/no-such-assets
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0 OR NOT err MATCHES "error: no game assets in [^\n]*/no-such-assets")
  message(FATAL_ERROR "exit ${rc}: ${err}")
endif()
get_filename_component(src_assets ${CMAKE_CURRENT_LIST_DIR}/../../assets ABSOLUTE)
execute_process(COMMAND ${BIN} --headless --quit-after 0.1 --stats --verbose --assets ${src_assets}
                --data-dir ${OUT}/cli-assets OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT err MATCHES "assets: ${src_assets}\n")
  message(FATAL_ERROR "exit ${rc}: ${err}")
endif()
# Information lines only with --verbose.
execute_process(COMMAND ${BIN} --headless --quit-after 0.1 --assets ${src_assets} --data-dir ${OUT}/cli-assets
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR err MATCHES "assets: ")
  message(FATAL_ERROR "exit ${rc}: ${err}")
endif()
