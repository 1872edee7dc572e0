# The game for the browser: $(WEB_BUILD)/dist holds the page and everything it loads, to be served
# as it is (`make web`).
set(web_source "${CMAKE_CURRENT_SOURCE_DIR}/web")
set(web_dist "${CMAKE_BINARY_DIR}/dist")
set(web_stage "${CMAKE_BINARY_DIR}/web-stage")
set(web_font_dir /usr/share/fonts/truetype/dejavu)  # the window's default font folder
set(web_fonts ${web_font_dir}/DejaVuSans.ttf ${web_font_dir}/DejaVuSans-Bold.ttf)

# What the game reads at run time, packed into pawpath.data: the content's data files (not its
# C++ or its notes) under /content, and the two fonts where the window looks for them.
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}/content"
     "${CMAKE_SOURCE_DIR}/content/*")
list(FILTER web_content EXCLUDE REGEX "\\.(cpp|h|md)$")
list(FILTER web_content EXCLUDE REGEX "(^|/)CMakeLists\\.txt$")
set(web_staged)
set(web_late)
# The first load is a download: the sounds go as Ogg Vorbis (SDL2_mixer's own stb_vorbis decodes
# them), and the fonts keep only the characters the game writes (Latin, punctuation, arrows, a
# few symbols). A fixed stream serial keeps the encoding the same bytes from build to build, and
# so the service worker's version.
find_program(PYFTSUBSET pyftsubset REQUIRED)  # Debian's fonttools, which web-deps.sh installs
find_program(OGGENC oggenc REQUIRED)  # Debian's vorbis-tools, which web-deps.sh installs
set(web_font_characters "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+2212,U+2264-2265,U+25A0-25FF")
foreach(file IN LISTS web_content)
  set(from "${CMAKE_SOURCE_DIR}/content/${file}")
  set(to "${web_stage}/content/${file}")
  if(file MATCHES "\\.wav$")
    string(REGEX REPLACE "\\.wav$" ".ogg" to "${to}")
    if(file STREQUAL "sounds/Theme.wav")
      # The music is fetched after the first frame from beside the page (web_main.cpp): the
      # menu does not wait for it.
      set(to "${web_dist}/Theme.ogg")
      list(APPEND web_late "${to}")
    else()
      list(APPEND web_staged "${to}")
    endif()
    get_filename_component(folder "${to}" DIRECTORY)
    add_custom_command(OUTPUT "${to}" DEPENDS "${from}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
      COMMAND "${OGGENC}" --quiet --quality=2 --serial=1 "--output=${to}" "${from}"
      VERBATIM)
  else()
    add_custom_command(OUTPUT "${to}" DEPENDS "${from}"
      COMMAND ${CMAKE_COMMAND} -E copy "${from}" "${to}")
    list(APPEND web_staged "${to}")
  endif()
endforeach()
foreach(font IN LISTS web_fonts)
  get_filename_component(name "${font}" NAME)
  set(to "${web_stage}${web_font_dir}/${name}")
  add_custom_command(OUTPUT "${to}" DEPENDS "${font}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${web_stage}${web_font_dir}"
    COMMAND "${PYFTSUBSET}" "${font}" "--unicodes=${web_font_characters}" "--layout-features=*"
            "--output-file=${to}"
    VERBATIM)
  list(APPEND web_staged "${to}")
endforeach()
# DejaVu's licence goes with the fonts, where the system kept its documents.
set(web_font_licence /usr/share/doc/fonts-dejavu-core/copyright)
if(EXISTS "${web_font_licence}")
  set(to "${web_stage}${web_font_dir}/LICENSE")
  add_custom_command(OUTPUT "${to}" DEPENDS "${web_font_licence}"
    COMMAND ${CMAKE_COMMAND} -E copy "${web_font_licence}" "${to}")
  list(APPEND web_staged "${to}")
endif()
set(web_stage_list "${CMAKE_BINARY_DIR}/web-stage.list")
set(web_stage_pruned "${CMAKE_BINARY_DIR}/web-stage.pruned")
list(JOIN web_staged "\n" web_staged_lines)
file(WRITE "${web_stage_list}" "${web_staged_lines}\n")
add_custom_target(pawpath_web_stage DEPENDS ${web_staged} ${web_late}
  COMMAND ${CMAKE_COMMAND} -DSTAGE=${web_stage} -DKEEP=${web_stage_list} -DSTAMP=${web_stage_pruned}
          -P "${web_source}/prune_stage.cmake"
  BYPRODUCTS "${web_stage_pruned}")

# The page's own files are written beside the game after its link (below): a change to one of
# them links again, so that the page, the service worker's hashes and the compressed copies follow.
set(web_page_files "${web_source}/index.html;${web_source}/manifest.webmanifest;${web_source}/icon.svg;${web_source}/checker-worker.js;${web_source}/service-worker.js.in;${web_source}/write_service_worker.cmake;${web_source}/compress_dist.cmake")
add_executable(pawpath_web web/web_main.cpp web/web_probe.cpp web/web_checker.cpp)
target_link_libraries(pawpath_web PRIVATE pawpath_app pawpath_engine_web pawpath_driver)
add_dependencies(pawpath_web pawpath_web_stage)
set_target_properties(pawpath_web PROPERTIES OUTPUT_NAME pawpath RUNTIME_OUTPUT_DIRECTORY "${web_dist}"
  LINK_DEPENDS "${web_source}/pre.js;${CMAKE_SOURCE_DIR}/engine/backends/web/pawpath_web.js;${web_staged};${web_stage_pruned};${web_page_files}")
# One --preload-file for the whole stage: CMake merges repeated options into one. The page is our
# own (index.html): linking to .html runs Debian's html minifier, which fails.
target_link_options(pawpath_web PRIVATE
  -sENVIRONMENT=web,worker -sINITIAL_MEMORY=64MB -lidbfs.js -sEXPORTED_RUNTIME_METHODS=ccall
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/engine/backends/web/pawpath_web.js"
  "SHELL:--pre-js ${web_source}/pre.js"
  "SHELL:--preload-file ${web_stage}@/")

# The page, its manifest and icons beside the game (drawn smooth from the SVG; the maskable one
# fills the square with the icon's orange, the paw already inside the central safe circle), and
# the level checker's worker, which loads the game's module again (web/checker-worker.js); then
# the service worker, which names every file of the build with its hash and a version made from
# them; last the precompressed copies of all of it.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)  # Debian's librsvg2-bin, which web-deps.sh installs
find_program(BROTLI brotli REQUIRED)
find_program(GZIP gzip REQUIRED)
add_custom_command(TARGET pawpath_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy "${web_source}/index.html" "${web_source}/manifest.webmanifest"
          "${web_source}/icon.svg" "${web_source}/checker-worker.js" "${web_dist}"
  COMMAND "${RSVG_CONVERT}" -w 192 -h 192 "${web_source}/icon.svg" -o "${web_dist}/icon-192.png"
  COMMAND "${RSVG_CONVERT}" -w 512 -h 512 "${web_source}/icon.svg" -o "${web_dist}/icon-512.png"
  COMMAND "${RSVG_CONVERT}" -w 512 -h 512 "--background-color=#f28c28" "${web_source}/icon.svg"
          -o "${web_dist}/icon-maskable-512.png"
  COMMAND ${CMAKE_COMMAND} -DDIST=${web_dist} -DTEMPLATE=${web_source}/service-worker.js.in
          -P "${web_source}/write_service_worker.cmake"
  COMMAND ${CMAKE_COMMAND} -DDIST=${web_dist} -DBROTLI=${BROTLI} -DGZIP=${GZIP}
          -P "${web_source}/compress_dist.cmake"
  VERBATIM)
