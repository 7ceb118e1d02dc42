# The simulation runner gives the same sessions on a local cluster and on a
# scheduler with two workers on 127.0.0.1 (tests/sim/cluster_test.py).
get_filename_component(root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
execute_process(COMMAND /usr/bin/python3 ${root}/tests/sim/cluster_test.py ${BIN} ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${out}${err}")
endif()
message(STATUS "${out}")
