# SPDX-License-Identifier: MIT
# cmake -DINPUT=FILE -DOUTPUT=FILE [-DRULES_OF=GROFF -DTITLE=TEXT] -P windows_text.cmake
# A text file as Notepad opens it with a double-click: UTF-8 with a byte
# order mark, lines ended by CR LF. With RULES_OF, INPUT is gridora-matrix's
# help2man include file, and OUTPUT the rules it states, set as plain text by
# groff: the sections from EXAMPLES up to FILES, which is of Linux's folders.
file(READ "${INPUT}" text)
# A source's license line is the source's, not the text's.
if(text MATCHES "^# SPDX-License-Identifier")
  string(FIND "${text}" "\n" line_end)
  math(EXPR line_end "${line_end} + 1")
  string(SUBSTRING "${text}" ${line_end} -1 text)
endif()
if(DEFINED RULES_OF)
  string(FIND "${text}" "\n[EXAMPLES]\n" first)
  string(FIND "${text}" "\n[FILES]\n" last)
  if(first LESS 0 OR last LESS first)
    message(FATAL_ERROR "${INPUT}: no [EXAMPLES] section before [FILES]")
  endif()
  math(EXPR length "${last} - ${first} + 1")
  string(SUBSTRING "${text}" ${first} ${length} text)
  string(REGEX REPLACE "\n\\[([A-Z ]+)\\]\n" "\n.SH \\1\n" text "${text}")
  # Left-aligned and unhyphenated, as a text file reads best.
  set(page "${OUTPUT}.roff")
  file(WRITE "${page}" ".TH GRIDORA-MATRIX 1\n.ad l\n.nh\n${text}")
  execute_process(COMMAND "${RULES_OF}" -man -Tutf8 -P-c -P-b -P-u -rcR=1 -rLL=78n
                  INPUT_FILE "${page}" OUTPUT_VARIABLE text RESULT_VARIABLE status
                  ERROR_VARIABLE errors)
  file(REMOVE "${page}")
  if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "${RULES_OF} could not set ${INPUT} (${status}): ${errors}")
  endif()
  # Without the page's header and footer lines, which name a manual page.
  string(FIND "${text}" "\n" header_end)
  string(FIND "${text}" "\n" footer_start REVERSE)
  string(SUBSTRING "${text}" 0 ${footer_start} text)
  string(FIND "${text}" "\n" footer_start REVERSE)
  math(EXPR length "${footer_start} - ${header_end}")
  string(SUBSTRING "${text}" ${header_end} ${length} text)
  string(STRIP "${text}" text)
  set(text "${TITLE}\n\n${text}\n")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 bom)
file(WRITE "${OUTPUT}" "${bom}${text}")
