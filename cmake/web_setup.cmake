# Set-up of the browser build, before the layers are defined: C++ exceptions on (the engine
# reports errors as exceptions and catches them per component), and nlohmann::json taken from the
# host's headers through a folder that holds only it, so no other host header can shadow
# emscripten's own system headers.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

find_path(TESSEL_NLOHMANN_PARENT nlohmann/json.hpp PATHS /usr/include /usr/local/include
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TESSEL_NLOHMANN_PARENT)
  message(FATAL_ERROR "The web build needs nlohmann/json.hpp (Debian package nlohmann-json3-dev)")
endif()
set(TESSEL_WEB_THIRD_PARTY ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${TESSEL_WEB_THIRD_PARTY})
file(CREATE_LINK ${TESSEL_NLOHMANN_PARENT}/nlohmann ${TESSEL_WEB_THIRD_PARTY}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${TESSEL_WEB_THIRD_PARTY})
