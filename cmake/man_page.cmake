# SPDX-License-Identifier: MIT
# gridora_add_man_page(PAGE TEMPLATE file.in) or
# gridora_add_man_page(PAGE COMMAND ... [DEPENDS ...]): makes the manual page
# PAGE (say gridora.1) in the build tree, from a template configured with the
# project's variables or by a command that writes it, compresses it as Debian
# asks (gzip -9, no name or time stamp) and installs it under share/man/manN.
function(gridora_add_man_page page)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TEMPLATE" "COMMAND;DEPENDS")
  set(built ${CMAKE_CURRENT_BINARY_DIR}/${page})
  if(arg_TEMPLATE)
    configure_file(${arg_TEMPLATE} ${built} @ONLY)
  else()
    add_custom_command(OUTPUT ${built} COMMAND ${arg_COMMAND} DEPENDS ${arg_DEPENDS} VERBATIM)
  endif()
  add_custom_command(OUTPUT ${built}.gz COMMAND gzip -9 -n -f -k ${built}
                     DEPENDS ${built} VERBATIM)
  string(MAKE_C_IDENTIFIER "man_${page}" target)
  add_custom_target(${target} ALL DEPENDS ${built}.gz)
  string(REGEX MATCH "[0-9]$" section "${page}")
  install(FILES ${built}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
