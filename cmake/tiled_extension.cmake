# SPDX-License-Identifier: MIT
# The Tiled extension that opens the window's matrix.txt: one folder, the
# script and its ten-tile tileset, which gridora-matrix's own tileset writer
# makes at build time. Installed as share/gridora/tiled/gridora/.
# A cross build makes the tileset with the host's gridora-matrix.
set(GRIDORA_TILED_EXTENSION ${PROJECT_BINARY_DIR}/tiled/gridora)
set(tileset_work ${PROJECT_BINARY_DIR}/tiled/tileset)
if(CMAKE_CROSSCOMPILING)
  set(tileset_writer ${GRIDORA_HOST_MATRIX})
  set(tileset_writer_target "")
else()
  set(tileset_writer $<TARGET_FILE:gridora-matrix>)
  set(tileset_writer_target gridora-matrix)
endif()
add_custom_command(OUTPUT ${GRIDORA_TILED_EXTENSION}/gridora-tiles.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${tileset_work} ${GRIDORA_TILED_EXTENSION}
  COMMAND ${tileset_writer} --no-progress -f tmx -o ${tileset_work}/gridora.tmx 1 1 10
  COMMAND ${CMAKE_COMMAND} -E copy ${tileset_work}/gridora-tiles.png
          ${GRIDORA_TILED_EXTENSION}/gridora-tiles.png
  DEPENDS ${tileset_writer_target}
  COMMENT "Making the Tiled extension's tileset"
  VERBATIM)
add_custom_command(OUTPUT ${GRIDORA_TILED_EXTENSION}/gridora.js
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/tiled/gridora.js
          ${GRIDORA_TILED_EXTENSION}/gridora.js
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/tiled/gridora.js
  VERBATIM)
add_custom_target(tiled-extension ALL
  DEPENDS ${GRIDORA_TILED_EXTENSION}/gridora-tiles.png ${GRIDORA_TILED_EXTENSION}/gridora.js)
if(NOT CMAKE_CROSSCOMPILING)
  install(DIRECTORY ${GRIDORA_TILED_EXTENSION} DESTINATION ${CMAKE_INSTALL_DATADIR}/gridora/tiled)
endif()
