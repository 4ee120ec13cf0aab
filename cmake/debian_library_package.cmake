# SPDX-License-Identifier: MIT
# Run by CPack once the packages are built (CPACK_POST_BUILD_SCRIPTS): the
# library's packages get their own summary, and libgridora0 the ldconfig
# trigger in place of CPack's maintainer scripts, and a symbols file of what
# libgridora.so.0 exports, each at the version that brought it (this one).
find_program(DPKG_DEB dpkg-deb REQUIRED)
find_program(NM nm REQUIRED)

function(gridora_mend_package deb summary library)
  set(tree ${CMAKE_CURRENT_BINARY_DIR}/mend)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND ${DPKG_DEB} -R ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${tree}/DEBIAN/control control)
  string(REGEX REPLACE "\nDescription: [^\n]*" "\nDescription: ${summary}" control "${control}")
  file(WRITE ${tree}/DEBIAN/control "${control}")
  if(library)
    file(REMOVE ${tree}/DEBIAN/postinst ${tree}/DEBIAN/postrm)
    file(WRITE ${tree}/DEBIAN/triggers "activate-noawait ldconfig\n")
    file(GLOB_RECURSE objects ${tree}/usr/lib/*.so.*)
    list(FILTER objects EXCLUDE REGEX "\\.so\\.[0-9]+$")
    execute_process(COMMAND ${NM} -D --defined-only ${objects} OUTPUT_VARIABLE symbols
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
    set(text "libgridora.so.0 ${CPACK_GRIDORA_LIBRARY_PACKAGE} #MINVER#\n")
    set(names "")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[0-9a-f]+ [A-Za-z] " "" name "${line}")
      list(APPEND names "${name}")
    endforeach()
    list(SORT names)
    list(REMOVE_DUPLICATES names)
    foreach(name IN LISTS names)
      string(APPEND text " ${name}@Base ${CPACK_PACKAGE_VERSION}\n")
    endforeach()
    file(WRITE ${tree}/DEBIAN/symbols "${text}")
    file(CHMOD ${tree}/DEBIAN/triggers ${tree}/DEBIAN/symbols PERMISSIONS OWNER_READ OWNER_WRITE
         GROUP_READ WORLD_READ)
  endif()
  execute_process(COMMAND ${DPKG_DEB} --root-owner-group -Zxz --build ${tree} ${deb}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endfunction()

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name ${deb} NAME)
  if(name MATCHES "^${CPACK_GRIDORA_LIBRARY_PACKAGE}_")
    gridora_mend_package(${deb} "${CPACK_GRIDORA_LIBRARY_SUMMARY}" TRUE)
  elseif(name MATCHES "^${CPACK_GRIDORA_DEVELOPMENT_PACKAGE}_")
    gridora_mend_package(${deb} "${CPACK_GRIDORA_DEVELOPMENT_SUMMARY}" FALSE)
  endif()
endforeach()
