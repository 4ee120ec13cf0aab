# SPDX-License-Identifier: MIT
# The libraries of the layers under src/, one per folder.

# Our own warnings, for our own targets only: third-party code built here
# keeps its flags.
add_library(gridora_warnings INTERFACE)
target_compile_options(gridora_warnings INTERFACE -Wall -Wextra -Wpedantic)

# The loops that depend on the instruction set, gathered from every layer:
# built twice, with the AVX2 clones and for the baseline alone, so that the
# tests also run the loops the clones stand in for. A target that sets
# GRIDORA_PORTABLE links the baseline build.
define_property(TARGET PROPERTY GRIDORA_PORTABLE
  BRIEF_DOCS "Link the kernels built for the baseline processor only"
  FULL_DOCS "Link the kernels built for the baseline processor only")
set_property(GLOBAL PROPERTY GRIDORA_KERNELS "")

# Includes are rooted at src/, so that each names its layer: "core/…".
# gridora_add_layer(name sources... [KERNELS sources...])
function(gridora_add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "KERNELS")
  add_library(${name} STATIC ${layer_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_link_libraries(${name} PRIVATE gridora_warnings)
  foreach(source IN LISTS layer_KERNELS)
    set_property(GLOBAL APPEND PROPERTY GRIDORA_KERNELS ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  endforeach()
endfunction()

function(gridora_add_kernels)
  get_property(kernels GLOBAL PROPERTY GRIDORA_KERNELS)
  foreach(name gridora_kernels gridora_kernels_portable)
    add_library(${name} STATIC ${kernels})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
    target_compile_features(${name} PUBLIC cxx_std_20)
    target_link_libraries(${name} PRIVATE gridora_warnings)
  endforeach()
  target_compile_definitions(gridora_kernels_portable PRIVATE GRIDORA_NO_CLONES)
  # The core's users link the kernels after it, the portable ones where asked.
  target_link_libraries(gridora_core INTERFACE
    $<IF:$<BOOL:$<TARGET_PROPERTY:GRIDORA_PORTABLE>>,gridora_kernels_portable,gridora_kernels>)
endfunction()
