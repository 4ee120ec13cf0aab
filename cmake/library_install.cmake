# SPDX-License-Identifier: MIT
# The library's install: headers, libgridora.so.0 and libgridora.a,
# GridoraConfig.cmake (find_package(Gridora): Gridora::gridora and
# Gridora::gridora_static) and gridora.pc (pkg-config gridora).
include(CMakePackageConfigHelpers)

install(FILES ${gridora_public_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/gridora
        COMPONENT development)
install(TARGETS gridora_shared EXPORT GridoraTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT development
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT library
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(TARGETS gridora_static EXPORT GridoraTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)

set(gridora_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Gridora)
install(EXPORT GridoraTargets NAMESPACE Gridora:: DESTINATION ${gridora_cmake_dir}
        COMPONENT development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/GridoraConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/GridoraConfig.cmake INSTALL_DESTINATION ${gridora_cmake_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/GridoraConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/GridoraConfig.cmake
        ${CMAKE_CURRENT_BINARY_DIR}/GridoraConfigVersion.cmake
        DESTINATION ${gridora_cmake_dir} COMPONENT development)

# The .pc file finds the prefix from where it lies, so that the tree it is
# installed in may move.
file(RELATIVE_PATH gridora_pc_prefix "/root/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/root")
string(REGEX REPLACE "/$" "" gridora_pc_prefix "${gridora_pc_prefix}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/gridora.pc.in ${CMAKE_CURRENT_BINARY_DIR}/gridora.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/gridora.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
