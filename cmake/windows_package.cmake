# SPDX-License-Identifier: MIT
# The Windows release: the installer, made with NSIS, and a zip of the same
# files, both into GRIDORA_PACKAGE_DIR (build/ by default):
#   gridora-VERSION-win64-setup.exe, gridora-VERSION-win64.zip
find_program(GRIDORA_MAKENSIS makensis REQUIRED)
find_program(GRIDORA_ZIP zip REQUIRED)
set(GRIDORA_PACKAGE_DIR ${PROJECT_SOURCE_DIR}/build CACHE PATH "Where the Windows release files go")

set(package_name gridora-${PROJECT_VERSION}-win64)
set(GRIDORA_SETUP ${GRIDORA_PACKAGE_DIR}/${package_name}-setup.exe)
set(GRIDORA_ZIP_FILE ${GRIDORA_PACKAGE_DIR}/${package_name}.zip)
set(GRIDORA_PRODUCT_NAME "Gridora ${PROJECT_VERSION} Lite")
set(GRIDORA_ICON ${PROJECT_SOURCE_DIR}/resources/mainicon.ico)
set(GRIDORA_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(GRIDORA_README ${PROJECT_SOURCE_DIR}/README.md)
# The programs' paths are known when they are built; the script is written then.
set(GRIDORA_EXE "$<TARGET_FILE:gridora>")
set(GRIDORA_MATRIX_EXE "$<TARGET_FILE:gridora-matrix>")
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/gridora.nsi.in
               ${CMAKE_BINARY_DIR}/gridora.nsi.configured @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/gridora.nsi INPUT ${CMAKE_BINARY_DIR}/gridora.nsi.configured)

add_custom_command(OUTPUT ${GRIDORA_SETUP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GRIDORA_PACKAGE_DIR}
  COMMAND ${GRIDORA_MAKENSIS} -V2 -NOCD ${CMAKE_BINARY_DIR}/gridora.nsi
  DEPENDS gridora gridora-matrix ${CMAKE_BINARY_DIR}/gridora.nsi ${GRIDORA_ICON} ${GRIDORA_LICENSE}
          ${GRIDORA_README}
  COMMENT "Making ${package_name}-setup.exe"
  VERBATIM)

set(zip_dir ${CMAKE_BINARY_DIR}/zip)
set(zip_root ${zip_dir}/${package_name})
file(MAKE_DIRECTORY ${zip_dir})
add_custom_command(OUTPUT ${GRIDORA_ZIP_FILE}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_root}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_root} ${GRIDORA_PACKAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:gridora> $<TARGET_FILE:gridora-matrix> ${zip_root}
  COMMAND ${CMAKE_COMMAND} -E copy ${GRIDORA_LICENSE} ${zip_root}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${GRIDORA_README} ${zip_root}/README.md
  COMMAND ${CMAKE_COMMAND} -E rm -f ${GRIDORA_ZIP_FILE}
  COMMAND ${GRIDORA_ZIP} -q -X -r ${GRIDORA_ZIP_FILE} ${package_name}
  WORKING_DIRECTORY ${zip_dir}
  DEPENDS gridora gridora-matrix ${GRIDORA_LICENSE} ${GRIDORA_README}
  COMMENT "Making ${package_name}.zip"
  VERBATIM)

add_custom_target(package-windows ALL DEPENDS ${GRIDORA_SETUP} ${GRIDORA_ZIP_FILE})
