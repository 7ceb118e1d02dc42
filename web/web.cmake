# The web build (emscripten). SDL2 and its libraries come from BANK_WEB_LIBS,
# the prefix tools/web.sh builds them into, through their own CMake configs
# (emscripten's bundled SDL2 config would download its ports). There is no
# libcurl on the web: remote settings use the browser's fetch.
set(BANK_WEB_LIBS "" CACHE PATH "prefix of the web builds of SDL2, SDL2_image, SDL2_ttf, SDL2_mixer and freetype")
if(NOT BANK_WEB_LIBS)
  message(FATAL_ERROR "BANK_WEB_LIBS is not set: tools/web.sh builds the libraries and sets it")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${BANK_WEB_LIBS}")
set(SDL2_DIR "${BANK_WEB_LIBS}/lib/cmake/SDL2")
set(SDL2_image_DIR "${BANK_WEB_LIBS}/lib/cmake/SDL2_image")
set(SDL2_ttf_DIR "${BANK_WEB_LIBS}/lib/cmake/SDL2_ttf")
set(SDL2_mixer_DIR "${BANK_WEB_LIBS}/lib/cmake/SDL2_mixer")
find_package(SDL2 REQUIRED CONFIG)
# SDL2_image's config looks for libpng and libjpeg; it reads PNG with the
# stb_image inside it and has no JPEG, so empty targets stand for them.
add_library(PNG::PNG INTERFACE IMPORTED)
add_library(JPEG::JPEG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
set(FREETYPE_LIBRARY "${BANK_WEB_LIBS}/lib/libfreetype.a" CACHE FILEPATH "")
set(FREETYPE_INCLUDE_DIR_ft2build "${BANK_WEB_LIBS}/include/freetype2" CACHE PATH "")
set(FREETYPE_INCLUDE_DIR_freetype2 "${BANK_WEB_LIBS}/include/freetype2" CACHE PATH "")
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)

# The names a phone project's SDL2 targets have (SDL2::SDL2 comes from SDL2's config).
add_library(SDL2_image::SDL2_image ALIAS SDL2_image::SDL2_image-static)
add_library(SDL2_ttf::SDL2_ttf ALIAS SDL2_ttf::SDL2_ttf-static)
add_library(SDL2_mixer::SDL2_mixer ALIAS SDL2_mixer::SDL2_mixer-static)
# No libcurl: the browser's fetch is the transport. The assets are packed at
# /assets, which the game finds next to itself (the page's root).
set(BANK_CURL OFF CACHE BOOL "" FORCE)
set(BANK_DEV_ASSETS OFF CACHE BOOL "" FORCE)
# nlohmann-json is header-only; only its own folder is taken from the host,
# never the host's /usr/include as a whole.
set(BANK_WEB_JSON_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${BANK_WEB_JSON_INCLUDE}")
file(CREATE_LINK /usr/include/nlohmann "${BANK_WEB_JSON_INCLUDE}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${BANK_WEB_JSON_INCLUDE}")

# The C++ library of Debian's emscripten has no <coroutine> yet.
include(CheckIncludeFileCXX)
set(CMAKE_REQUIRED_FLAGS "-std=c++20")
check_include_file_cxx(coroutine BANK_WEB_HAS_COROUTINE)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT BANK_WEB_HAS_COROUTINE)
  include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/web/include")
endif()
# -Wno-maybe-uninitialized is gcc's.
add_compile_options(-Wno-unknown-warning-option)

# Exceptions are used (the JSON readers); wasm exceptions are the small and
# fast kind. The timed sequences hand over from one coroutine to the next
# (symmetric transfer), which needs wasm tail calls.
add_compile_options(-fwasm-exceptions -mtail-call)
add_link_options(-fwasm-exceptions -mtail-call)

# The fonts go to the browser with the glyphs the game's texts use (Latin,
# punctuation, currency signs, arrows): a tenth of their size.
find_program(BANK_PYFTSUBSET pyftsubset REQUIRED)
set(BANK_WEB_GLYPHS "U+0020-007E,U+00A0-017F,U+2000-206F,U+20A0-20CF,U+2190-21FF,U+2212")
set(BANK_WEB_FONTS "${CMAKE_BINARY_DIR}/web-fonts")
file(GLOB bank_fonts CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/fonts/*")
set(bank_web_fonts "")
foreach(f IN LISTS bank_fonts)
  get_filename_component(name "${f}" NAME)
  set(out "${BANK_WEB_FONTS}/${name}")
  if(name MATCHES "\\.ttf$")
    add_custom_command(OUTPUT "${out}" DEPENDS "${f}"
      COMMAND "${BANK_PYFTSUBSET}" "${f}" "--unicodes=${BANK_WEB_GLYPHS}" "--output-file=${out}"
      COMMENT "fewer glyphs for the web: ${name}" VERBATIM)
  else()
    add_custom_command(OUTPUT "${out}" DEPENDS "${f}" COMMAND ${CMAKE_COMMAND} -E copy "${f}" "${out}" VERBATIM)
  endif()
  list(APPEND bank_web_fonts "${out}")
endforeach()
add_custom_target(bank_web_fonts DEPENDS ${bank_web_fonts})

function(bank_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  # Every asset as it is, but the fonts (cut down above) and the app icon
  # (the page serves it beside the game; the game draws no window icon).
  file(GLOB entries CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set(preload "")
  foreach(e IN LISTS entries)
    get_filename_component(name "${e}" NAME)
    if(NOT name STREQUAL "fonts" AND NOT name STREQUAL "icon")
      list(APPEND preload "--preload-file=${e}@/assets/${name}")
    endif()
  endforeach()
  add_dependencies(${target} bank_web_fonts)
  target_link_options(${target} PRIVATE
    "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html"
    "--js-library=${CMAKE_SOURCE_DIR}/web/library_bank.js"
    ${preload}
    "--preload-file=${BANK_WEB_FONTS}@/assets/fonts"
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    -sMINIFY_HTML=0
    # SDL's audio calls these from its own JavaScript (a file: the names begin with a dollar sign)
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']")
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html"
    "${CMAKE_SOURCE_DIR}/web/library_bank.js" ${packed} ${bank_web_fonts})
endfunction()
