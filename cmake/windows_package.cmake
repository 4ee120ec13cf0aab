# SPDX-License-Identifier: MIT
# The Windows release: the installer, made with NSIS, and a zip of the same
# files (the Tiled extension among them, in tiled\gridora) and, for
# programs of one's own, the library: gridora.dll beside the programs, its
# import library in lib\ and the headers in include\gridora\, both into the
# build folder by the target package-windows:
#   gridora-VERSION-win64-setup.exe, gridora-VERSION-win64.zip
set(package_name gridora-${PROJECT_VERSION}-win64)
set(GRIDORA_SETUP ${PROJECT_BINARY_DIR}/${package_name}-setup.exe)
set(GRIDORA_ZIP_FILE ${PROJECT_BINARY_DIR}/${package_name}.zip)

# Without the tools the programs still build; only the release says what is missing.
find_program(GRIDORA_MAKENSIS makensis)
find_program(GRIDORA_ZIP zip)
find_program(GRIDORA_GROFF groff)
set(missing_tools "")
if(NOT GRIDORA_MAKENSIS)
  list(APPEND missing_tools "makensis (NSIS, for the installer)")
endif()
if(NOT GRIDORA_ZIP)
  list(APPEND missing_tools "zip")
endif()
if(NOT GRIDORA_GROFF)
  list(APPEND missing_tools "groff (for gridora-matrix-rules.txt)")
endif()
if(missing_tools)
  list(JOIN missing_tools " and " missing_tools)
  add_custom_target(package-windows
    COMMAND ${CMAKE_COMMAND} -E echo
            "package-windows: ${missing_tools} not found; install it (scripts/install-deps windows) and configure again"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
  return()
endif()
# The texts beside the programs, as Notepad opens them: the readme for a
# Windows user, the license, and the rules that gridora-matrix(1) states on
# Linux, set from the same source.
set(texts_dir ${CMAKE_BINARY_DIR}/windows-texts)
set(GRIDORA_LICENSE ${texts_dir}/LICENSE.txt)
set(GRIDORA_README ${texts_dir}/README.txt)
set(GRIDORA_RULES ${texts_dir}/gridora-matrix-rules.txt)
set(windows_text ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/README.txt.in ${texts_dir}/README.in @ONLY)
add_custom_command(OUTPUT ${GRIDORA_README}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${texts_dir}/README.in -DOUTPUT=${GRIDORA_README} -P ${windows_text}
  DEPENDS ${texts_dir}/README.in ${windows_text}
  VERBATIM)
add_custom_command(OUTPUT ${GRIDORA_LICENSE}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/LICENSE -DOUTPUT=${GRIDORA_LICENSE}
          -P ${windows_text}
  DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${windows_text}
  VERBATIM)
set(rules_source ${PROJECT_SOURCE_DIR}/resources/man/gridora-matrix.h2m)
add_custom_command(OUTPUT ${GRIDORA_RULES}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${rules_source} -DOUTPUT=${GRIDORA_RULES}
          -DRULES_OF=${GRIDORA_GROFF}
          "-DTITLE=gridora-matrix ${PROJECT_VERSION}: the rules it follows, exactly"
          -P ${windows_text}
  DEPENDS ${rules_source} ${windows_text}
  VERBATIM)
set(windows_texts ${GRIDORA_README} ${GRIDORA_LICENSE} ${GRIDORA_RULES})
set(GRIDORA_TILED_FOLDER ${GRIDORA_TILED_EXTENSION})
set(zip_dir ${CMAKE_BINARY_DIR}/zip)
set(zip_root ${zip_dir}/${package_name})
# The Tiled extension goes along.
set(zip_tiled
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_root}/tiled/gridora
  COMMAND ${CMAKE_COMMAND} -E copy ${tiled_files} ${zip_root}/tiled/gridora)

# The programs' paths are known when they are built; the script is written then.
set(GRIDORA_EXE "$<TARGET_FILE:gridora>")
set(GRIDORA_MATRIX_EXE "$<TARGET_FILE:gridora-matrix>")
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/gridora.nsi.in
               ${CMAKE_BINARY_DIR}/gridora.nsi.configured @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/gridora.nsi INPUT ${CMAKE_BINARY_DIR}/gridora.nsi.configured)

add_custom_command(OUTPUT ${GRIDORA_SETUP}
  COMMAND ${GRIDORA_MAKENSIS} -V2 -NOCD ${CMAKE_BINARY_DIR}/gridora.nsi
  DEPENDS gridora gridora-matrix ${CMAKE_BINARY_DIR}/gridora.nsi ${GRIDORA_ICON} ${windows_texts}
          ${tiled_files}
  COMMENT "Making ${package_name}-setup.exe"
  VERBATIM)

file(MAKE_DIRECTORY ${zip_dir})
add_custom_command(OUTPUT ${GRIDORA_ZIP_FILE}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_root}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_root}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:gridora> $<TARGET_FILE:gridora-matrix>
          $<TARGET_FILE:gridora_shared> ${zip_root}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_root}/lib ${zip_root}/include/gridora
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_LINKER_FILE:gridora_shared> ${zip_root}/lib
  COMMAND ${CMAKE_COMMAND} -E copy ${GRIDORA_PUBLIC_HEADERS} ${zip_root}/include/gridora
  COMMAND ${CMAKE_COMMAND} -E copy ${windows_texts} ${zip_root}
  ${zip_tiled}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${GRIDORA_ZIP_FILE}
  COMMAND ${GRIDORA_ZIP} -q -X -r ${GRIDORA_ZIP_FILE} ${package_name}
  WORKING_DIRECTORY ${zip_dir}
  DEPENDS gridora gridora-matrix gridora_shared ${GRIDORA_PUBLIC_HEADERS} ${windows_texts}
          ${tiled_files}
  COMMENT "Making ${package_name}.zip"
  VERBATIM)

add_custom_target(package-windows DEPENDS ${GRIDORA_SETUP} ${GRIDORA_ZIP_FILE})
