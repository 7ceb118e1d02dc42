# bank-game --check-data: the shipped data pass; a copy broken in three files
# names every problem, each as FILE: JSON-PATH: rule, and fails.
execute_process(COMMAND ${BIN} --check-data OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^check-data: files=[0-9]+ problems=0\n$")
  message(FATAL_ERROR "the shipped data: exit ${rc}\n${out}${err}")
endif()

get_filename_component(src ${CMAKE_CURRENT_LIST_DIR}/../../assets ABSOLUTE)
set(copy ${OUT}/check-data-assets)
file(REMOVE_RECURSE ${copy})
file(MAKE_DIRECTORY ${copy})
file(GLOB entries RELATIVE ${src} ${src}/*)
foreach(e IN LISTS entries)
  if(e STREQUAL "scenes" OR e STREQUAL "data")
    file(COPY ${src}/${e} DESTINATION ${copy})
  else()
    file(CREATE_LINK ${src}/${e} ${copy}/${e} SYMBOLIC)
  endif()
endforeach()
# Two problems in one scene: a list too short for its rule, a field of the wrong kind.
file(READ ${copy}/scenes/MainCounter.json scene)
string(REPLACE "\"$15,980.00\"" "" scene "${scene}")
string(REPLACE "\"$342.10\"," "\"$342.10\"" scene "${scene}")
string(REGEX REPLACE "\"fontSize\": [0-9.]+" "\"fontSize\": \"big\"" scene "${scene}")
file(WRITE ${copy}/scenes/MainCounter.json "${scene}")
file(READ ${copy}/data/remote_settings.json settings)
string(REPLACE "\"show_banner_ad\": \"true\"," "" settings "${settings}")
file(WRITE ${copy}/data/remote_settings.json "${settings}")
file(READ ${copy}/data/publishers.json publishers)
string(REPLACE "https://tellerday.example.com/privacy" "ftp://tellerday.example.com/privacy" publishers "${publishers}")
file(WRITE ${copy}/data/publishers.json "${publishers}")

execute_process(COMMAND ${BIN} --check-data --assets ${copy} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "the broken copy: exit ${rc}\n${out}${err}")
endif()
foreach(expected
    "${copy}/scenes/MainCounter.json: /objects/[0-9]+/components/[0-9]+/customerBalance: needs at least 4 entries"
    "${copy}/scenes/MainCounter.json: /objects/[0-9/a-z]+/fontSize: expected a number"
    "${copy}/data/remote_settings.json: /show_banner_ad: missing"
    "${copy}/data/publishers.json: /publishers/0/privacy: expected an http:// or https:// address")
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "no line like '${expected}' in\n${out}")
  endif()
endforeach()
# One line a problem, then the count of them all.
string(REGEX MATCHALL "\n" ends "${out}")
list(LENGTH ends n)
math(EXPR problems "${n} - 1")
if(NOT out MATCHES "\ncheck-data: files=[0-9]+ problems=${problems}\n$")
  message(FATAL_ERROR "the last line does not count the ${problems} problems:\n${out}")
endif()
# Seen as the player would: the screenshot of the refused scene is its card,
# and says why.
file(REMOVE ${OUT}/check-data-card.png)
execute_process(COMMAND ${BIN} --screenshot ${OUT}/check-data-card.png --scene MainCounter --at 0.5 --size 640x360
                        --assets ${copy} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT out MATCHES "scene=MainCounter could not be opened: scenes/MainCounter.json: /objects/"
   OR NOT EXISTS ${OUT}/check-data-card.png)
  message(FATAL_ERROR "the refused scene's screenshot: exit ${rc}\n${out}${err}")
endif()
