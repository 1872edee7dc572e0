# What `cmake --install` puts where a desktop looks for it: the game in bin/, its content in
# share/pawpath/, a desktop entry and the icon in every size the icon theme asks for. The game
# finds its content from its own place (content_paths.h), so the prefix can be moved whole.
include(GNUInstallDirs)

set(PAWPATH_INSTALL_CONTENT_DIR "${CMAKE_INSTALL_DATADIR}/pawpath")
file(RELATIVE_PATH content_from_binary "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/pawpath")
target_compile_definitions(pawpath_content
  PRIVATE PAWPATH_CONTENT_FROM_BINARY="${content_from_binary}")

# Everything is one component, so a test can install it without writing over the
# install_manifest.txt that a player's own `cmake --install build` left for uninstalling.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME pawpath)

install(TARGETS pawpath RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# The data the game reads, without the notes for its developers or the C++ that builds the
# scenes. The levels go with their solutions, which the installed level checker reads back: a
# read-only install then checks clean.
set(content "${CMAKE_SOURCE_DIR}/content")
install(FILES "${content}/settings.json" DESTINATION "${PAWPATH_INSTALL_CONTENT_DIR}")
install(DIRECTORY "${content}/catalogues" "${content}/skeletons" "${content}/sounds"
  DESTINATION "${PAWPATH_INSTALL_CONTENT_DIR}"
  PATTERN "README.md" EXCLUDE)
install(DIRECTORY "${content}/levels" DESTINATION "${PAWPATH_INSTALL_CONTENT_DIR}"
  FILES_MATCHING PATTERN "level*.txt")

set(desktop "${CMAKE_SOURCE_DIR}/app/desktop")
install(FILES "${desktop}/pawpath.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
set(icons "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES "${desktop}/pawpath.svg" DESTINATION "${icons}/scalable/apps")
foreach(size IN ITEMS 16 24 32 48 64 128 256 512)
  install(FILES "${desktop}/pawpath-${size}.png" DESTINATION "${icons}/${size}x${size}/apps"
    RENAME pawpath.png)
endforeach()
