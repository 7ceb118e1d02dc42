# The simulation report opens offline in headless Chromium with every chart
# drawn and the figures of its session files (tests/web/report.mjs).
get_filename_component(root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(dir ${OUT}/sim-report)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
if(NOT EXISTS ${root}/tests/web/node_modules/playwright-core)
  message(FATAL_ERROR "no playwright-core in tests/web/node_modules: tools/setup.sh installs it (npm ci there)")
endif()
# Every ad location on beside the shipped settings.
execute_process(COMMAND /usr/bin/python3 ${root}/tools/simulate.py --configs ${root}/tools/configs/every-location-on.json
                        ${root}/assets/data/remote_settings.json --player typical --sessions 6 --customers 2
                        --workers 2 --game ${BIN} --out ${dir}/out
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "simulate.py failed (${rc}): ${out}${err}")
endif()
execute_process(COMMAND node ${root}/tests/web/report.mjs ${dir}/out ${dir}/report.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the report page: ${out}${err}")
endif()
message(STATUS "${out}")
