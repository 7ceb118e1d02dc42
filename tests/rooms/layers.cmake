# Each room of src/ builds on the rooms below it alone. Probe files compile
# as files of a room do (its compile flags from compile_commands.json,
# through tools/check_room.sh as the build runs them): one that includes
# what the room may include builds; one that names a room it may not include
# does not find it; one that reaches such a header anyway, through "../"
# after a room's own folder, a path relative to the probe, an absolute path
# or a symbolic link, compiles and is then refused by the check, which names
# the header.
include(${BUILD_DIR}/rooms/rooms.cmake)
file(READ ${BUILD_DIR}/compile_commands.json db)
string(JSON n LENGTH "${db}")
math(EXPR last "${n} - 1")

# The flags of a file of `room`, without its output and source.
function(room_flags room out_flags out_dir)
  foreach(k RANGE ${last})
    string(JSON command GET "${db}" ${k} command)
    if(command MATCHES " -o [^ ]*/bank_room_${room}(_headers)?\\.dir/")
      string(JSON dir GET "${db}" ${k} directory)
      separate_arguments(args UNIX_COMMAND "${command}")
      set(flags "")
      set(skip FALSE)
      foreach(a IN LISTS args)
        if(skip)
          set(skip FALSE)
        elseif(a STREQUAL "-o" OR a STREQUAL "-c")
          set(skip TRUE)
        else()
          list(APPEND flags "${a}")
        endif()
      endforeach()
      set(${out_flags} "${flags}" PARENT_SCOPE)
      set(${out_dir} "${dir}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no compile command of a file of src/${room} in ${BUILD_DIR}/compile_commands.json")
endfunction()

set(probes ${OUT}/room_probes)
file(REMOVE_RECURSE ${probes})
file(MAKE_DIRECTORY ${probes})
# A folder beside the probes that is the game's names under another name.
file(CREATE_LINK ${SOURCE_DIR}/src/game ${probes}/shortcut SYMBOLIC)
file(RELATIVE_PATH up ${probes} ${SOURCE_DIR}/src/game/GameKeys.h)

# probe(NAME ROOM INCLUDE EXPECT): EXPECT is "builds", "not found" (the
# compiler finds no such header) or "refused" (the check names the header
# reached, src/game/GameKeys.h unless a fifth argument names another).
function(probe name room include expect)
  room_flags(${room} flags dir)
  set(src ${probes}/${name}.cpp)
  file(WRITE ${src} "#include \"${include}\"\nint probe_${name}() { return 0; }\n")
  list(JOIN BANK_SEES_${room} "," seen)
  list(JOIN BANK_ROOM_OUTSIDE "," outside)
  execute_process(COMMAND sh ${SOURCE_DIR}/tools/check_room.sh ${room} ${seen} ${SOURCE_DIR} ${outside}
                          ${flags} -MD -MT ${probes}/${name}.o -MF ${probes}/${name}.d -o ${probes}/${name}.o -c ${src}
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  set(what "a file of the room ${room} that includes \"${include}\"")
  if(expect STREQUAL "builds")
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${what} does not build:\n${err}")
    endif()
    return()
  endif()
  if(rc EQUAL 0)
    message(FATAL_ERROR "${what} builds")
  endif()
  if(EXISTS ${probes}/${name}.o)
    message(FATAL_ERROR "${what} was refused, but its object was left behind for the next build to take")
  endif()
  if(expect STREQUAL "not found")
    # g++: "X: No such file"; clang: "'X' file not found"
    if(NOT err MATCHES "${include}: No such file" AND NOT err MATCHES "'${include}' file not found")
      message(FATAL_ERROR "${what} failed for another reason than not finding it:\n${err}")
    endif()
  else()
    set(reached src/game/GameKeys.h)
    if(ARGC GREATER 4)
      set(reached ${ARGV4})
    endif()
    if(NOT err MATCHES "reaches ${reached}, which lies outside the rooms it may include")
      message(FATAL_ERROR "${what} failed, but not by the check naming ${reached}:\n${err}")
    endif()
  endif()
endfunction()

# What a room may include.
probe(own engine engine/Engine.h builds)
probe(below session platform/Files.h builds)
probe(scene_on_shell counter interaction/TaskShell.h builds)

# A room above, or beside, is not found.
probe(engine_game engine game/GameKeys.h "not found")
probe(engine_sdk engine sdk/PhoneSdk.h "not found")
probe(engine_window engine sdl/SdlVideo.h "not found")
probe(platform_engine platform engine/Object.h "not found")
probe(sdk_session sdk session/Session.h "not found")
probe(game_ads game ads/AdsManager.h "not found")
probe(flow_lobby flow lobby/TokenMachineManager.h "not found")
probe(scene_beside_scene cash counter/StatementManager.h "not found")

# Reaching it anyway.
probe(dot_dot engine engine/../game/GameKeys.h refused)
probe(relative engine ${up} refused)
probe(absolute engine ${SOURCE_DIR}/src/game/GameKeys.h refused)
probe(symbolic_link engine shortcut/GameKeys.h refused)
probe(outside_src engine ${SOURCE_DIR}/tests/support/TextFit.h refused tests/support/TextFit.h)
