# SPDX-License-Identifier: MIT
# gridora_write_debian_copyright(LICENSE OUTPUT): the package's copyright file
# in Debian's machine-readable format, made from LICENSE so that the two
# cannot disagree. LICENSE is the MIT License: its first line names it, a
# "Copyright (c) ..." line follows, and the rest is the licence text.
function(gridora_write_debian_copyright license output)
  file(STRINGS ${license} lines)
  list(POP_FRONT lines title)
  if(NOT title STREQUAL "MIT License")
    message(FATAL_ERROR "${license}: expected the MIT License, found '${title}'")
  endif()
  set(holder "")
  set(text "")
  set(blank_pending FALSE)
  foreach(line IN LISTS lines)
    if(holder STREQUAL "" AND line MATCHES "^Copyright \\(c\\) (.+)$")
      set(holder "${CMAKE_MATCH_1}")
    elseif(holder STREQUAL "")
      continue()
    elseif(line STREQUAL "")
      set(blank_pending TRUE)
    else()
      # Debian's format: the licence indented by one space, a paragraph break
      # as a line holding " .".
      if(blank_pending AND NOT text STREQUAL "")
        string(APPEND text " .\n")
      endif()
      set(blank_pending FALSE)
      string(APPEND text " ${line}\n")
    endif()
  endforeach()
  if(holder STREQUAL "" OR text STREQUAL "")
    message(FATAL_ERROR "${license}: no 'Copyright (c) ...' line followed by the licence text")
  endif()
  # Debian calls the MIT License "Expat".
  file(WRITE ${output}
       "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
       "Upstream-Name: ${PROJECT_NAME}\n"
       "Source: ${PROJECT_HOMEPAGE_URL}\n"
       "\n"
       "Files: *\n"
       "Copyright: ${holder}\n"
       "License: Expat\n"
       "${text}")
endfunction()
