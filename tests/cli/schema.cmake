# bank-game --schema: the committed schema is what the registry makes now,
# and every shipped scene and prefab names it and meets it (a JSON Schema
# validator of its own, Debian's python3-jsonschema).
get_filename_component(root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
execute_process(COMMAND ${BIN} --schema OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(READ ${root}/schema/scene.schema.json committed)
if(NOT rc EQUAL 0 OR NOT out STREQUAL committed)
  message(FATAL_ERROR "schema/scene.schema.json is not what the registry makes (exit ${rc}); write it again with\n"
                      "  build/bank-game --schema > schema/scene.schema.json\n${err}")
endif()
find_program(PYTHON python3 HINTS /usr/bin)
execute_process(COMMAND ${PYTHON} -c "import jsonschema" RESULT_VARIABLE rc ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PYTHON} has no jsonschema module: tools/setup.sh installs python3-jsonschema")
endif()
file(GLOB files ${root}/assets/scenes/*.json ${root}/assets/prefabs/*.json)
execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/validate_scenes.py ${root}/schema/scene.schema.json ${files}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "validate: files=[0-9]+ problems=0\n$")
  message(FATAL_ERROR "exit ${rc}\n${out}${err}")
endif()
