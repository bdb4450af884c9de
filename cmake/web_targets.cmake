# The browser game: the platform/web backend (with the shared GL ES 2 renderer and OpenAL
# device, which emscripten maps onto WebGL 1 and WebAudio) and the web entry point, linked
# into index.html's tessel.js and tessel.wasm, with the assets (and the fonts fonts.json names)
# packed into tessel.data. The command-line program is left out of the default build here.
set_target_properties(tessel PROPERTIES EXCLUDE_FROM_ALL ON
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/cli)

file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/*.cpp)
add_library(platform_web STATIC ${web_sources})
target_include_directories(platform_web PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(platform_web PUBLIC engine platform_gl platform_openal platform_preferences
  PRIVATE nlohmann_json::nlohmann_json tessel_warnings)

file(GLOB app_web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
# Recording and playing replays: the same app files as the command line's.
set(app_replay_sources headless_run match_report replay_library replay_probe replay_run
  replay_session replay_viewer)
list(TRANSFORM app_replay_sources PREPEND ${CMAKE_SOURCE_DIR}/app/)
list(TRANSFORM app_replay_sources APPEND .cpp)
add_executable(tessel_web ${app_web_sources} ${CMAKE_SOURCE_DIR}/app/app_setup.cpp
  ${CMAKE_SOURCE_DIR}/app/demo/demo_components.cpp ${app_replay_sources})
set_target_properties(tessel_web PROPERTIES OUTPUT_NAME tessel
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(tessel_web PRIVATE game platform_web platform_headless tessel_warnings
  nlohmann_json::nlohmann_json)
target_compile_definitions(tessel_web PRIVATE TESSEL_VERSION="${PROJECT_VERSION}"
  TESSEL_SOURCE_ASSETS="/assets")

# The assets folder becomes /assets in the browser's file system; font files keep their paths.
set(assets_dir ${CMAKE_SOURCE_DIR}/assets)
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${assets_dir}/*)
set(preload "SHELL:--preload-file ${assets_dir}@/assets")
file(READ ${assets_dir}/fonts.json fonts_json)
string(JSON font_count LENGTH ${fonts_json} fonts)
math(EXPR last_font "${font_count} - 1")
foreach(i RANGE ${last_font})
  string(JSON file_count LENGTH ${fonts_json} fonts ${i} files)
  math(EXPR last_file "${file_count} - 1")
  foreach(j RANGE ${last_file})
    string(JSON font_file GET ${fonts_json} fonts ${i} files ${j})
    if(NOT IS_ABSOLUTE ${font_file})
      # Relative font files are inside the assets folder, so already packed.
      if(EXISTS ${assets_dir}/${font_file})
        break()
      endif()
      continue()
    endif()
    if(EXISTS ${font_file})
      list(APPEND preload "SHELL:--preload-file ${font_file}@${font_file}")
      list(APPEND asset_files ${font_file})
      break()  # the first file that exists is the one the game loads
    endif()
  endforeach()
endforeach()

target_link_options(tessel_web PRIVATE ${preload}
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -lGL -lopenal
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free)
set_property(TARGET tessel_web APPEND PROPERTY LINK_DEPENDS ${asset_files})

# The page, its manifest, icons and offline cache beside the program.
file(GLOB web_page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.html
  ${CMAKE_SOURCE_DIR}/app/web/*.js ${CMAKE_SOURCE_DIR}/app/web/*.webmanifest
  ${CMAKE_SOURCE_DIR}/app/web/*.png)
foreach(f ${web_page_files})
  get_filename_component(name ${f} NAME)
  configure_file(${f} ${CMAKE_BINARY_DIR}/${name} COPYONLY)
endforeach()
