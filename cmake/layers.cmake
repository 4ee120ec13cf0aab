# SPDX-License-Identifier: MIT
# The libraries of the layers under src/, one per folder.

# Our own warnings, for our own targets only: third-party code built here
# keeps its flags.
add_library(gridora_warnings INTERFACE)
target_compile_options(gridora_warnings INTERFACE -Wall -Wextra -Wpedantic)

# A target that sets GRIDORA_PORTABLE links every layer's kernels built for
# the baseline processor alone, so that the tests also run the loops that
# the clones stand in for.
define_property(TARGET PROPERTY GRIDORA_PORTABLE
  BRIEF_DOCS "Link the kernels built for the baseline processor only"
  FULL_DOCS "Link the kernels built for the baseline processor only")

function(gridora_layer_target name)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_link_libraries(${name} PRIVATE gridora_warnings)
endfunction()

# Includes are rooted at src/, so that each names its layer: "core/…".
# gridora_add_layer(name sources... [USES libraries...] [KERNELS sources...])
# USES are the layers below (and the libraries) that this one builds on.
# KERNELS, the loops that depend on the instruction set, are built twice,
# with the AVX2 clones (name_kernels) and for the baseline alone
# (name_kernels_portable); the layer's users link one of the two.
function(gridora_add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "USES;KERNELS")
  add_library(${name} STATIC ${layer_UNPARSED_ARGUMENTS})
  gridora_layer_target(${name})
  target_link_libraries(${name} PUBLIC ${layer_USES})
  if(NOT layer_KERNELS)
    return()
  endif()
  foreach(kernels ${name}_kernels ${name}_kernels_portable)
    add_library(${kernels} STATIC ${layer_KERNELS})
    gridora_layer_target(${kernels})
    target_link_libraries(${kernels} PUBLIC ${layer_USES})
  endforeach()
  target_compile_definitions(${name}_kernels_portable PRIVATE GRIDORA_NO_CLONES)
  target_link_libraries(${name} INTERFACE
    $<IF:$<BOOL:$<TARGET_PROPERTY:GRIDORA_PORTABLE>>,${name}_kernels_portable,${name}_kernels>)
endfunction()
