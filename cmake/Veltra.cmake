# Helpers that keep each folder's CMakeLists short.
include(GoogleTest)
include(BuildSpeed)

# veltra_static_library(<name> SOURCES ... [INCLUDE_DIRS ...] [LINK ...] [PRIVATE_LINK ...])
# A static library of the project: position-independent, hidden symbols,
# its public headers under the given include folders.
function(veltra_static_library name)
  cmake_parse_arguments(A "" "" "SOURCES;INCLUDE_DIRS;LINK;PRIVATE_LINK" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${A_INCLUDE_DIRS})
  target_link_libraries(${name} PUBLIC ${A_LINK} PRIVATE ${A_PRIVATE_LINK})
  veltra_library_build_settings(${name})
endfunction()

# veltra_shared_module(<name> SOURCES ... [LINK ...] [WHOLE_ARCHIVE ...])
# A deliverable shared library: named without the "lib" prefix (Name.so), so
# a module asked for as "Name.dll" is found as "Name.so". Static libraries whose
# exports the deliverable carries are linked whole.
function(veltra_shared_module name)
  cmake_parse_arguments(A "" "" "SOURCES;LINK;WHOLE_ARCHIVE;INCLUDE_DIRS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "")
  target_include_directories(${name} PUBLIC ${A_INCLUDE_DIRS})
  foreach(lib IN LISTS A_WHOLE_ARCHIVE)
    target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
  target_link_libraries(${name} PUBLIC ${A_LINK})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  veltra_library_build_settings(${name})
endfunction()

# veltra_tests(<name> LABEL <label> SOURCES ... [LINK ...])
# A GoogleTest executable registered with CTest, one CTest test per test case.
# Its main (from the testing library) gives every process its own temporary
# VELTRA_HOME and XDG_RUNTIME_DIR, so tests run in parallel without sharing
# settings and never touch the user's.
function(veltra_tests name)
  cmake_parse_arguments(A "" "LABEL" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LINK} veltra_test_main GTest::gtest)
  target_compile_definitions(${name} PRIVATE VELTRA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  veltra_test_build_settings(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${A_LABEL}" TIMEOUT 300)
endfunction()

include(Resources)
