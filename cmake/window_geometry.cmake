# SPDX-License-Identifier: MIT
# gridora_window_geometry(VAR): the main window's designed rectangle (x, y,
# width, height) for the end-to-end tests, read from the one header that holds it.
function(gridora_window_geometry var)
  file(STRINGS ${PROJECT_SOURCE_DIR}/src/app/window_layout.h geometry_line
       REGEX "kMainWindowArea\\{")
  string(REGEX MATCH "\\{([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)\\}" geometry_match
         "${geometry_line}")
  if(NOT geometry_match)
    message(FATAL_ERROR "kMainWindowArea not found in src/app/window_layout.h")
  endif()
  set(${var} ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} PARENT_SCOPE)
endfunction()
