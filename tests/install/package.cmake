# The Debian package that tools/package.sh makes, unpacked as dpkg would lay
# it out (dpkg-deb -x into a scratch folder): the game starts from there on
# its own assets, draws with the libraries it loads as it starts, holds no
# path of the machine that built it, and all of it stays under 10 MB. Without
# a package the test is skipped, except in CI (CI set), which makes one first.
cmake_minimum_required(VERSION 3.25)
file(GLOB debs ${SOURCE_DIR}/build-release/teller-day_*.deb)
list(LENGTH debs found)
if(NOT found EQUAL 1)
  if(DEFINED ENV{CI})
    message(FATAL_ERROR "expected one package in ${SOURCE_DIR}/build-release, found ${found}: run tools/package.sh")
  endif()
  message("no package to test: tools/package.sh makes it")
  return()
endif()
set(root ${OUT}/package-root)
file(REMOVE_RECURSE ${root})
execute_process(COMMAND dpkg-deb -x ${debs} ${root} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed (${rc}): ${err}")
endif()

set(bin ${root}/usr/games/bank-game)
foreach(f usr/games/bank-game usr/share/bank-game/project.json usr/share/bank-game/fonts/DejaVuSans.ttf
          usr/share/applications/com.tellerday.bank.desktop usr/share/icons/hicolor/scalable/apps/com.tellerday.bank.svg
          usr/share/icons/hicolor/256x256/apps/com.tellerday.bank.png usr/share/doc/teller-day/changelog.gz)
  if(NOT EXISTS ${root}/${f})
    message(FATAL_ERROR "not in the package: ${f}")
  endif()
endforeach()
file(READ ${root}/usr/share/doc/teller-day/copyright copyright)
if(NOT copyright MATCHES "Files: assets/fonts/DejaVuSans.ttf" OR NOT copyright MATCHES "License: bitstream-vera\n Permission")
  message(FATAL_ERROR "the copyright file does not cover the fonts")
endif()
# The libraries it loads as it starts are not seen by dpkg-shlibdeps.
execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends)
foreach(lib libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libstdc\\+\\+6)
  if(NOT depends MATCHES "(^|, )${lib}( |,|$)")
    message(FATAL_ERROR "the package does not depend on ${lib}: ${depends}")
  endif()
endforeach()

# Stripped and with no path of the build machine: the source tree's, under
# which it was built.
file(SIZE ${bin} size)
if(size GREATER 10000000)
  message(FATAL_ERROR "the binary is ${size} bytes: not stripped?")
endif()
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" source_pattern "${SOURCE_DIR}")
file(STRINGS ${bin} leaks REGEX "${source_pattern}")
if(leaks)
  list(LENGTH leaks n)
  list(GET leaks 0 first)
  message(FATAL_ERROR "the binary names the build machine's source folder ${n} times, as in '${first}'")
endif()
file(GLOB_RECURSE all LIST_DIRECTORIES false ${root}/*)
set(total 0)
foreach(f IN LISTS all)
  file(SIZE ${f} s)
  math(EXPR total "${total} + ${s}")
endforeach()
if(total GREATER 10485760)
  message(FATAL_ERROR "the package holds ${total} bytes, more than 10 MB")
endif()

# Headless on its own assets, then a screenshot, which draws text and
# pictures with the libraries it loads (a missing one is logged).
execute_process(COMMAND ${bin} --headless --quit-after 1 --stats --verbose --data-dir ${root}/data
                WORKING_DIRECTORY ${OUT} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(STRIP "${out}" out)
string(REGEX MATCH "[^\n]*$" last "${out}")
if(NOT rc EQUAL 0 OR NOT last MATCHES "^stats: first_frame_ms=-1.0 frames=0 steps=60 ")
  message(FATAL_ERROR "exit ${rc}, last line '${last}': ${err}")
endif()
if(NOT err MATCHES "assets: ${root}/usr/share/bank-game\n")
  message(FATAL_ERROR "the unpacked game did not run on its own assets: ${err}")
endif()
set(ENV{XDG_CACHE_HOME} ${root}/cache)
execute_process(COMMAND ${bin} --screenshot ${root}/menu.png --scene MainMenu --at 0.5 --size 320x180
                WORKING_DIRECTORY ${OUT} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS ${root}/menu.png OR err MATCHES "cannot load")
  message(FATAL_ERROR "the unpacked game did not draw its menu (exit ${rc}): ${err}")
endif()
