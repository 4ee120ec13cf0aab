# SPDX-License-Identifier: MIT
# gridora_add_windows_resources(TARGET DESCRIPTION [MANIFEST FILE]): the
# program's Windows resources, from resources/windows/program.rc.in: the
# icon, the version (FileDescription DESCRIPTION, the product's name and
# version) and, where given, the manifest. The caller's folder enables RC.
function(gridora_add_windows_resources target description)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "MANIFEST" "")
  set(rc_name ${target})
  set(rc_description ${description})
  set(rc_manifest "")
  set(depends ${GRIDORA_ICON})
  if(arg_MANIFEST)
    set(rc_manifest "1 24 \"${arg_MANIFEST}\"\n")
    list(APPEND depends ${arg_MANIFEST})
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/program.rc.in ${rc} @ONLY)
  # The resource compiler's output changes with the files the script pulls in.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${depends}")
  target_sources(${target} PRIVATE ${rc})
endfunction()
