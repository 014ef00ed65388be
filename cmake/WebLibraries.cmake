# The libraries of the browser build: SDL2, SDL2_ttf (with FreeType), SDL2_image and SDL2_mixer as
# scripts/web.sh builds them from Debian's sources into LEXORA_WEB_PREFIX. They are linked by path:
# emcc maps the usual -l names to its own ports, which would be downloaded at build time.
if(NOT LEXORA_WEB_PREFIX OR NOT EXISTS "${LEXORA_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No SDL2 for the browser in LEXORA_WEB_PREFIX (${LEXORA_WEB_PREFIX}): "
                      "build through scripts/web.sh")
endif()
set(web_lib "${LEXORA_WEB_PREFIX}/lib")
add_library(lexora_web_sdl INTERFACE)
target_include_directories(lexora_web_sdl SYSTEM INTERFACE "${LEXORA_WEB_PREFIX}/include"
                                                           "${LEXORA_WEB_PREFIX}/include/SDL2")
file(GLOB web_freetype "${web_lib}/libfreetype*.a")
target_link_libraries(lexora_web_sdl INTERFACE "${web_lib}/libSDL2_ttf.a" "${web_lib}/libSDL2_image.a"
                      "${web_lib}/libSDL2_mixer.a" ${web_freetype} "${web_lib}/libSDL2.a")
add_library(PkgConfig::SDL2 ALIAS lexora_web_sdl)
