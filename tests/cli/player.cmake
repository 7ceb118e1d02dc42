# bank-game --autoplay N --player PROFILE --summary FILE: the same seed plays
# the same session, another seed another one; without remote settings the
# figures show no ad; a profile with a problem is refused, naming the file,
# the JSON path and the rule.
set(dir ${OUT}/cli-player)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})

function(session name seed)
  execute_process(COMMAND ${BIN} --headless --autoplay 2 --player typical --seed ${seed} --local-time 15:30:00
                          --data-dir ${dir}/${name} --summary ${dir}/${name}.jsonl ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: exit ${rc}: ${out} ${err}")
  endif()
  file(READ ${dir}/${name}.jsonl line)
  string(STRIP "${line}" line)
  set(${name} "${line}" PARENT_SCOPE)
endfunction()

session(first 21)
session(again 21)
session(other 22)
if(NOT first STREQUAL again)
  message(FATAL_ERROR "the same seed played another session:\n${first}\n${again}")
endif()
if(first STREQUAL other)
  message(FATAL_ERROR "another seed played the same session")
endif()
string(JSON served GET "${first}" customers_served)
string(JSON player GET "${first}" player)
string(JSON customers LENGTH "${first}" customers)
if(NOT served EQUAL 2 OR NOT customers EQUAL 2 OR NOT player STREQUAL "typical")
  message(FATAL_ERROR "unexpected figures: ${first}")
endif()

session(noads 21 --config none)
foreach(key interstitials rewarded app_opens rewards banner_seconds fullscreen_ad_seconds revenue_usd)
  string(JSON v GET "${noads}" ${key})
  if(NOT v EQUAL 0)
    message(FATAL_ERROR "${key} is ${v} without any ads: ${noads}")
  endif()
endforeach()
string(JSON first_ad TYPE "${noads}" first_ad_seconds)
string(JSON free GET "${noads}" longest_ad_free_seconds)
string(JSON play GET "${noads}" play_seconds)
if(NOT first_ad STREQUAL "NULL" OR NOT free EQUAL play)
  message(FATAL_ERROR "without ads the whole session is free of them: ${noads}")
endif()

# Profiles with a problem: what each must say.
set(good [=["thinkSeconds": {"median": 1, "max": 5}, "keySeconds": {"median": 0.3, "max": 2}, "wrongPick": 0.1,
  "mistypedKey": 0.1, "takeReward": 0.5, "pausePerCustomer": 0.1, "pauseSeconds": {"median": 10, "max": 60},
  "ratePanel": 0.1, "exitPanel": 0.1, "sessionMinutes": {"median": 5, "spread": 0.5, "min": 1, "max": 30}]=])
set(cases
    "{${good}, \"wrongPick\": 1.5}|/wrongPick: expected a number from 0 to 1"
    "{${good}, \"thinkSecond\": 1}|/thinkSecond: not a member of a player profile"
    "{${good}, \"pauseSeconds\": {\"median\": 90, \"max\": 60}}|/pauseSeconds/median: lies outside min and max"
    "{${good}, \"sessionMinutes\": {\"median\": 5, \"min\": 9, \"max\": 3}}|/sessionMinutes: min is above max"
    "{${good}, \"keySeconds\": 2}|/keySeconds: expected {"
    "{\"wrongPick\": 0.1}|needs \"thinkSeconds\""
    "[1, 2]|expected one object"
    "{${good}|")
set(k 0)
foreach(c IN LISTS cases)
  string(FIND "${c}" "|" bar REVERSE)
  string(SUBSTRING "${c}" 0 ${bar} text)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${c}" ${from} -1 says)
  math(EXPR k "${k} + 1")
  file(WRITE ${dir}/bad${k}.json "${text}")
  execute_process(COMMAND ${BIN} --headless --autoplay 1 --player ${dir}/bad${k}.json --data-dir ${dir}/bad
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(FIND "${err}" "${dir}/bad${k}.json" named)
  string(FIND "${err}" "${says}" said)
  if(NOT rc EQUAL 2 OR named EQUAL -1 OR said EQUAL -1)
    message(FATAL_ERROR "profile ${k} (${text}): exit ${rc}, expected 2 and \"${says}\": ${err}")
  endif()
endforeach()

execute_process(COMMAND ${BIN} --headless --autoplay 1 --player nobody --data-dir ${dir}/bad
                ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR NOT err MATCHES "no player profile \"nobody\".*it has hesitant, quick, typical")
  message(FATAL_ERROR "an unknown profile: exit ${rc}: ${err}")
endif()
execute_process(COMMAND ${BIN} --headless --player typical ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--player goes with --autoplay")
  message(FATAL_ERROR "--player alone: exit ${rc}: ${err}")
endif()
