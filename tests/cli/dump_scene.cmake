# bank-game --dump-scene: a scene written out in full and the same scene
# built from a prefab with "set" list alike; one value changed lists apart.
get_filename_component(src ${CMAKE_CURRENT_LIST_DIR}/../../assets ABSOLUTE)
set(copy ${OUT}/dump-scene-assets)
file(REMOVE_RECURSE ${copy})
file(MAKE_DIRECTORY ${copy}/scenes ${copy}/prefabs)
foreach(e art fonts sounds data)
  file(CREATE_LINK ${src}/${e} ${copy}/${e} SYMBOLIC)
endforeach()
file(WRITE ${copy}/project.json [[
{"firstScene": "Inline", "build": ["Inline", "Prefabbed", "Changed"], "layers": {"Default": 0, "UI": 5},
 "tags": ["Untagged"]}
]])
set(label [[{"name": "Label", "position": [0, 1, 0], "components": [{"type": "Text", "text": "prefab"}]}]])
file(WRITE ${copy}/prefabs/Sign.json "{\"name\": \"Sign\", \"components\": [
  {\"type\": \"SpriteRenderer\", \"size\": [2, 1], \"color\": \"#C9A24A\"},
  {\"type\": \"InputField\", \"textObject\": \"./Label\"}], \"children\": [${label}]}")
function(inline name colour)
  file(WRITE ${copy}/scenes/${name}.json "{\"objects\": [{\"name\": \"Board\", \"children\": [
    {\"name\": \"Door\", \"position\": [3, 0, 0], \"active\": false, \"components\": [
      {\"type\": \"SpriteRenderer\", \"size\": [2.0, 1], \"color\": \"${colour}\"},
      {\"type\": \"InputField\", \"textObject\": \"Board/Door/Label\"}],
     \"children\": [{\"name\": \"Label\", \"position\": [0, 1, 0], \"components\": [{\"type\": \"Text\", \"text\": \"Open\"}]}]}]}]}")
endfunction()
inline(Inline "#C9A24A")
inline(Changed "#C9A24B")
file(WRITE ${copy}/scenes/Prefabbed.json [[
{"objects": [{"name": "Board", "children": [
  {"name": "Door", "prefab": "Sign", "active": false, "position": [3, 0, 0], "set": {"Label": {"Text": {"text": "Open"}}}}]}]}
]])

foreach(scene Inline Prefabbed Changed)
  execute_process(COMMAND ${BIN} --dump-scene ${scene} --assets ${copy} OUTPUT_VARIABLE ${scene} ERROR_VARIABLE err
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "--dump-scene ${scene}: exit ${rc}\n${err}")
  endif()
endforeach()
if(NOT Inline MATCHES "Board/Door \\(inactive\\) tag=Untagged layer=0 position=\\[3, 0, 0\\][^\n]*\n  SpriteRenderer\n"
   OR NOT Inline MATCHES "\n    textObject: \"@Board/Door/Label\"\n" OR NOT Inline MATCHES "\n    size: \\[2,1\\]\n")
  message(FATAL_ERROR "the listing lacks the object, its place, its component or the path it names:\n${Inline}")
endif()
if(NOT Prefabbed STREQUAL Inline)
  message(FATAL_ERROR "the prefabbed scene lists apart from the same scene in full:\n${Prefabbed}\n---\n${Inline}")
endif()
if(Changed STREQUAL Inline)
  message(FATAL_ERROR "a changed colour lists alike:\n${Changed}")
endif()

execute_process(COMMAND ${BIN} --dump-scene ../scenes/Inline --assets ${copy} OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT err MATCHES "no scene '../scenes/Inline' in the build list")
  message(FATAL_ERROR "a path for a name: exit ${rc}\n${out}${err}")
endif()
