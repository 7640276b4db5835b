# Build time. The helpers of Veltra.cmake apply these settings to every
# library and test program they make, so a new target gets them without a
# line of its own.
#
# Test programs: their own sources are compiled for a short build (-Og with
# line tables only, which keeps file:line in backtraces and failure output);
# the libraries they test keep the build type's flags. The Debug build (the
# sanitizer build) keeps full debug information everywhere.
set(VELTRA_TEST_COMPILE_OPTIONS "-Og;-g1" CACHE STRING
    "Compile options of the test programs' own sources (not in Debug builds)")

# Precompiled headers. Most of a source's compile time goes into parsing the
# standard library's headers again, so they are compiled once per kind of
# target and shared: one header for the libraries (position-independent code),
# one for the test programs (GoogleTest as well, their own flags). The
# compiler checks that a shared header was made with the sources' settings and
# parses the text where it was not, so a mismatch costs time, never
# correctness (-Winvalid-pch names it). Clang refuses mismatches outright, so
# there each test program keeps a header of its own and libraries none.
option(VELTRA_PCH "Precompile the headers every source includes" ON)

set(VELTRA_PCH_STD_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio>
  <cstdlib> <cstring> <filesystem> <fstream> <functional> <limits> <map>
  <memory> <mutex> <optional> <set> <sstream> <string> <string_view> <thread>
  <unordered_map> <utility> <vector>)

if(VELTRA_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(VELTRA_PCH_SHARED ON)
else()
  set(VELTRA_PCH_SHARED OFF)
endif()

# Every target compiles with -pthread and 64-bit file offsets (the wx flags
# some libraries pass on), the two macros the standard headers test, so that
# one precompiled header fits them all. Both change nothing on 64-bit Linux.
add_compile_definitions(_FILE_OFFSET_BITS=64)
add_compile_options(-pthread)
add_link_options(-pthread)

# Unity batches. A library's sources are compiled a batch at a time, each
# batch as one source that includes them, so the headers they share are parsed
# once per batch instead of once per source. Names local to a source
# (anonymous namespaces, static functions, macros) therefore share a scope
# with the other sources of its batch: two sources of one library must not
# define the same file-local name. A source that must stay alone (one that
# defines macros before system headers, for example) sets the source property
# SKIP_UNITY_BUILD_INCLUSION with a comment why. Test programs are batched
# the same way: their sources are many and small, and each spends most of its
# compile on the headers of the library it tests. The same rule holds there:
# two sources of one test program must not define the same file-local name
# (a helper or a fixture class in an anonymous namespace); the compiler names
# a clash as a redefinition.
option(VELTRA_UNITY "Compile each library and test program in unity batches" ON)
set(VELTRA_UNITY_BATCH_SIZE 8 CACHE STRING "Sources of a library in one unity batch")
set(VELTRA_UNITY_TEST_BATCH_SIZE 16 CACHE STRING "Sources of a test program in one unity batch")
# Test sources compiled on their own: each defines a file-local name that
# another source of its program defines too (cmake/UnityAlone.cmake).
include(UnityAlone)
# Libraries and test programs compiled source by source all the same (a
# regular expression of target names; empty for none).
set(VELTRA_UNITY_EXCLUDE "")

# veltra_pch_flavour(<target> <out-var>): "_openmp" when the target itself
# links the OpenMP run time (its sources see _OPENMP, which the standard
# headers test), else empty.
function(veltra_pch_flavour name out)
  get_target_property(libs ${name} LINK_LIBRARIES)
  if(libs AND "OpenMP::OpenMP_CXX" IN_LIST libs)
    set(${out} "_openmp" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# veltra_unity_settings(<target> <batch size>): unity batches for a library or
# test program (unless VELTRA_UNITY is off or VELTRA_UNITY_EXCLUDE names it).
function(veltra_unity_settings name size)
  if(VELTRA_UNITY AND NOT (VELTRA_UNITY_EXCLUDE AND name MATCHES "${VELTRA_UNITY_EXCLUDE}"))
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                          UNITY_BUILD_BATCH_SIZE ${size})
    # GCC takes every source of a batch for a header and warns of a class
    # that holds a type of its own source's anonymous namespace, as it would
    # be one in a header; in a source that is how it should be.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# veltra_test_build_settings(<target>): the settings of a test program.
function(veltra_test_build_settings name)
  veltra_unity_settings(${name} ${VELTRA_UNITY_TEST_BATCH_SIZE})
  get_target_property(sources ${name} SOURCES)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${CMAKE_SOURCE_DIR})
    if(path IN_LIST VELTRA_UNITY_ALONE)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  if(VELTRA_TEST_COMPILE_OPTIONS)
    target_compile_options(${name} PRIVATE "$<$<NOT:$<CONFIG:Debug>>:${VELTRA_TEST_COMPILE_OPTIONS}>")
  endif()
  if(VELTRA_PCH_SHARED)
    veltra_pch_flavour(${name} flavour)
    target_precompile_headers(${name} REUSE_FROM veltra_pch_tests${flavour})
  elseif(VELTRA_PCH)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
  endif()
endfunction()

# veltra_library_build_settings(<target>): the settings of a library of the
# project (static, shared or an object library of the platform). Call it
# after the target's own links.
function(veltra_library_build_settings name)
  veltra_unity_settings(${name} ${VELTRA_UNITY_BATCH_SIZE})
  if(VELTRA_PCH_SHARED)
    veltra_pch_flavour(${name} flavour)
    target_precompile_headers(${name} REUSE_FROM veltra_pch_libraries${flavour})
  endif()
endfunction()

# The targets that own the shared headers, for libraries and test programs,
# each with and without OpenMP: never linked into anything.
if(VELTRA_PCH_SHARED)
  find_package(GTest REQUIRED)
  find_package(OpenMP REQUIRED COMPONENTS CXX)
  foreach(flavour IN ITEMS "" "_openmp")
    add_library(veltra_pch_libraries${flavour} STATIC ${CMAKE_CURRENT_LIST_DIR}/pch/pch_library.cpp)
    target_precompile_headers(veltra_pch_libraries${flavour} PRIVATE ${VELTRA_PCH_STD_HEADERS})
    add_library(veltra_pch_tests${flavour} STATIC ${CMAKE_CURRENT_LIST_DIR}/pch/pch_library.cpp)
    set_target_properties(veltra_pch_tests${flavour} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(veltra_pch_tests${flavour} PRIVATE -fPIE
      "$<$<NOT:$<CONFIG:Debug>>:${VELTRA_TEST_COMPILE_OPTIONS}>")
    target_link_libraries(veltra_pch_tests${flavour} PRIVATE GTest::gtest)
    target_precompile_headers(veltra_pch_tests${flavour} PRIVATE <gtest/gtest.h> ${VELTRA_PCH_STD_HEADERS})
    if(flavour)
      target_link_libraries(veltra_pch_libraries${flavour} PRIVATE OpenMP::OpenMP_CXX)
      target_link_libraries(veltra_pch_tests${flavour} PRIVATE OpenMP::OpenMP_CXX)
    endif()
  endforeach()
endif()

# lld links the test programs and modules in a fraction of the default
# linker's time.
option(VELTRA_LLD "Link with lld when it is installed" ON)
find_program(VELTRA_LLD_PROGRAM ld.lld)
if(VELTRA_LLD AND VELTRA_LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()
