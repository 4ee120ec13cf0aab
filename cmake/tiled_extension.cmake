# SPDX-License-Identifier: MIT
# The Tiled extension that opens the window's matrix.txt: one folder, the
# script and its ten-tile tileset (kept in the source tree; a test holds it
# to what gridora-matrix writes). Installed as share/gridora/tiled/gridora/.
set(GRIDORA_TILED_EXTENSION ${PROJECT_BINARY_DIR}/tiled/gridora)
set(tiled_sources ${PROJECT_SOURCE_DIR}/resources/tiled)
set(tiled_files "")
foreach(file gridora.js gridora-tiles.png)
  add_custom_command(OUTPUT ${GRIDORA_TILED_EXTENSION}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${tiled_sources}/${file} ${GRIDORA_TILED_EXTENSION}/${file}
    DEPENDS ${tiled_sources}/${file}
    VERBATIM)
  list(APPEND tiled_files ${GRIDORA_TILED_EXTENSION}/${file})
endforeach()
add_custom_target(tiled-extension ALL DEPENDS ${tiled_files})
if(NOT CMAKE_CROSSCOMPILING)
  install(DIRECTORY ${GRIDORA_TILED_EXTENSION} DESTINATION ${CMAKE_INSTALL_DATADIR}/gridora/tiled)
endif()
