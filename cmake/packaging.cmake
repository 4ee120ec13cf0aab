# SPDX-License-Identifier: MIT
# make package: a Debian package of the two programs, with what a distribution
# asks for beside them: the copyright file, the changelog, manual pages,
# AppStream metadata, and stripped binaries (the build tree keeps its symbols).
include(${CMAKE_CURRENT_LIST_DIR}/debian_copyright.cmake)

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})
gridora_write_debian_copyright(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/copyright)
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${doc_dir})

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
# The programs' package: the library's components (library, development)
# are not in it.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
include(CPack)
