# The browser build: emcmake, with the libraries scripts/web-deps.sh builds on CMAKE_PREFIX_PATH
# and CMAKE_FIND_ROOT_PATH (`make web` sets both). The game, its tests and the headless driver
# build as for the desktop; what differs is here.

# Wasm's own exceptions: smaller and faster than emscripten's JavaScript ones. They rule out
# ASYNCIFY (binaryen 108 crashes on the two together), so the browser drives the frame loop.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

# Emscripten's link step runs its tools under node, which must find Debian's node modules
# whichever node is installed: set here, so a plain `cmake --build` of the tree links.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The static SDL libraries export only their `-static` targets.
foreach(lib SDL2_ttf SDL2_mixer SDL2_image)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
# FreeType (under SDL2_ttf) and libpng (under SDL2_image) were built with zlib.
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE ZLIB::ZLIB)
target_link_libraries(SDL2_image::SDL2_image INTERFACE PNG::PNG ZLIB::ZLIB)

# A program run under node (the tests, the headless driver): the machine's own files, the wasm
# inside the .js (3.1.6's loader fetches a separate .wasm by path under node 20, which fails),
# and the exit code handed back.
function(pawpath_node_program target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sSINGLE_FILE=1 -sEXIT_RUNTIME=1
                      -sENVIRONMENT=node)
endfunction()
