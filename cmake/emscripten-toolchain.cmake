# Toolchain for the browser build: emscripten's own CMake platform file (as emcmake would use),
# found through $EMSCRIPTEN, em-config or Debian's install folder, plus what Debian's emscripten
# needs to link (its JavaScript optimizer finds acorn only through NODE_PATH) and to run wasm
# programs under node 20.
if(DEFINED ENV{EMSCRIPTEN} AND EXISTS "$ENV{EMSCRIPTEN}/cmake/Modules/Platform/Emscripten.cmake")
  set(TESSEL_EMSCRIPTEN_ROOT "$ENV{EMSCRIPTEN}")
else()
  find_program(TESSEL_EM_CONFIG em-config)
  if(TESSEL_EM_CONFIG)
    execute_process(COMMAND ${TESSEL_EM_CONFIG} EMSCRIPTEN_ROOT OUTPUT_VARIABLE TESSEL_EMSCRIPTEN_ROOT
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT TESSEL_EMSCRIPTEN_ROOT OR NOT EXISTS "${TESSEL_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
    set(TESSEL_EMSCRIPTEN_ROOT /usr/share/emscripten)
  endif()
endif()
if(NOT EXISTS "${TESSEL_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "The web build needs emscripten (Debian package 'emscripten'); none found "
    "in ${TESSEL_EMSCRIPTEN_ROOT} (set EMSCRIPTEN to its folder)")
endif()

# Node 20 rejects the option CTest would otherwise pass; its built-in fetch cannot load files.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE STRING
  "Runs wasm programs built for node")

include("${TESSEL_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

set(TESSEL_WEB_NODE_PATH /usr/share/nodejs CACHE PATH "Where node finds acorn for emcc's optimizer")
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${TESSEL_WEB_NODE_PATH})
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=${TESSEL_WEB_NODE_PATH})
