# SPDX-License-Identifier: MIT
# The release's identity besides its version: the application id that names the
# desktop file and the AppStream metadata (the web address backwards), and the
# release date, written once in CHANGELOG.md beside the version it dates.
set(GRIDORA_APP_ID org.example.gridora)
# Who makes it: the about page's "by", the Windows installer's publisher.
set(GRIDORA_MAKER Brastel)
# The window's caption, the about page's first line, the Windows resources'
# and installer's product name.
set(GRIDORA_PRODUCT_NAME "Gridora ${PROJECT_VERSION} Lite")
set(GRIDORA_ICON ${PROJECT_SOURCE_DIR}/resources/mainicon.ico)

include(${CMAKE_CURRENT_LIST_DIR}/civil_date.cmake)

string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md release_heading
     REGEX "^## \\[${version_pattern}\\] - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
if(NOT release_heading)
  message(FATAL_ERROR "CHANGELOG.md has no heading '## [${PROJECT_VERSION}] - YYYY-MM-DD' "
                      "for the version in project()")
endif()
string(REGEX MATCH "[0-9-]+$" GRIDORA_RELEASE_DATE "${release_heading}")
# Manual pages are dated "December 2026"; help2man takes the date as seconds.
gridora_civil_date(${GRIDORA_RELEASE_DATE} GRIDORA_RELEASE_EPOCH GRIDORA_RELEASE_MONTH)
