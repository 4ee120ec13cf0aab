# SPDX-License-Identifier: MIT
# Where no libpng is installed for the target (MinGW-w64 on Debian has none),
# it is built here, statically, from Debian's own source package of it, which
# scripts/install-deps windows fetches into GRIDORA_LIBPNG_SOURCE. It then
# stands in for find_package(PNG) as PNG::PNG.
set(GRIDORA_LIBPNG_SOURCE "" CACHE PATH "libpng's sources, built here instead of an installed libpng")
if(GRIDORA_LIBPNG_SOURCE)
  if(NOT EXISTS ${GRIDORA_LIBPNG_SOURCE}/png.h)
    message(FATAL_ERROR "no libpng sources in ${GRIDORA_LIBPNG_SOURCE} (scripts/install-deps windows)")
  endif()
  set(PNG_SHARED OFF CACHE BOOL "" FORCE)
  set(PNG_STATIC ON CACHE BOOL "" FORCE)
  set(PNG_EXECUTABLES OFF CACHE BOOL "" FORCE)
  set(PNG_TESTS OFF CACHE BOOL "" FORCE)
  set(SKIP_INSTALL_ALL ON)
  add_subdirectory(${GRIDORA_LIBPNG_SOURCE} ${PROJECT_BINARY_DIR}/libpng EXCLUDE_FROM_ALL)
  target_include_directories(png_static INTERFACE ${GRIDORA_LIBPNG_SOURCE}
                             ${PROJECT_BINARY_DIR}/libpng)
  add_library(PNG::PNG ALIAS png_static)
  set(PNG_FOUND TRUE)
endif()
