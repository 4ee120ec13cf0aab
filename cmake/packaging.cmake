# SPDX-License-Identifier: MIT
# make package: a Debian package of the two programs, with what a distribution
# asks for beside them: the copyright file, the changelog, manual pages,
# AppStream metadata, and stripped binaries (the build tree keeps its symbols);
# and the library's two: libgridora0 (libgridora.so.0, with its shlibs,
# symbols and ldconfig trigger) and libgridora-dev (headers, the static
# library, the CMake and pkg-config files).
include(${CMAKE_CURRENT_LIST_DIR}/debian_copyright.cmake)

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})
gridora_write_debian_copyright(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/copyright)
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${doc_dir})
foreach(component library development)
  install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${GRIDORA_PACKAGE_${component}} COMPONENT ${component})
endforeach()

set(maintainer "Gridora developers <dev@gridora.invalid>")
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
                   COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md
                           -DOUTPUT=changelog -DPACKAGE=${PROJECT_NAME} -DMAINTAINER=${maintainer}
                           -P ${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake
                   COMMAND gzip -9 -n -f changelog
                   DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md
                           ${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake
                           ${CMAKE_CURRENT_LIST_DIR}/civil_date.cmake
                   WORKING_DIRECTORY ${PROJECT_BINARY_DIR} VERBATIM)
add_custom_target(changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${doc_dir})

# A stripping install (the package's) also drops the compiler's notes, as
# Debian's own packages do; the build tree keeps everything.
foreach(program IN ITEMS gridora gridora-matrix)
  if(TARGET ${program} AND CMAKE_OBJCOPY)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${program}>\"
    COMMAND_ERROR_IS_FATAL ANY)
endif()")
  endif()
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "Gridora developers")
set(CPACK_PACKAGE_CONTACT ${maintainer})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-map generator: grids of pseudo-random tile numbers")
set(CPACK_PACKAGE_DESCRIPTION
    "Gridora writes matrix.txt, a grid of pseudo-random tile numbers, from three\n\
whole numbers: map width, map length and the number of tile kinds. The same\n\
numbers give the same file on every fresh start. The package holds the window\n\
program (gridora) and the command-line tool for scripts (gridora-matrix).")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# One package a component: the programs (every install without a component
# of its own), the library, its development files.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified library development)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${GRIDORA_PACKAGE_library})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${GRIDORA_PACKAGE_development})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_UNSPECIFIED_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
# CPack puts the one summary above every package's description;
# debian_library_package.cmake gives the library's packages their own.
set(CPACK_GRIDORA_LIBRARY_SUMMARY "tile-map generator library: gridora-matrix's maps from code")
set(CPACK_GRIDORA_DEVELOPMENT_SUMMARY "tile-map generator library: development files")
set(CPACK_COMPONENT_LIBRARY_DESCRIPTION
    "libgridora makes the maps of gridora-matrix, the same numbers for the same\n\
arguments, into a program's own buffers or into any of the formats: text,\n\
csv, Tiled maps and pictures. This package holds the shared library.")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
    "libgridora makes the maps of gridora-matrix into a program's own buffers or\n\
into any of the formats. This package holds the C and C++ headers, the\n\
static library, and the files that CMake's find_package(Gridora) and\n\
pkg-config read.")
set(CPACK_GRIDORA_LIBRARY_PACKAGE ${GRIDORA_PACKAGE_library})
set(CPACK_GRIDORA_DEVELOPMENT_PACKAGE ${GRIDORA_PACKAGE_development})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "${GRIDORA_PACKAGE_library} (= ${PROJECT_VERSION}), zlib1g-dev")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# CPack calls ldconfig from maintainer scripts; Debian wants its trigger,
# and a symbols file beside the shlibs: the finished package is mended.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_library_package.cmake)
include(CPack)
