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

# The areas whose link alone (<area>_alone, below) does not hold yet, because
# members of a class of theirs are still defined in areas above them. Their
# alone links are built on request only (`cmake --build build --target
# <area>_alone`), not by `make`. The work that moves those members down removes
# the names here; nothing else names the list. Empty: every area links alone.
set(VELTRA_ALONE_PENDING)

# veltra_object_library(<name> SOURCES ... [INCLUDE_DIRS ...] [PRIVATE_INCLUDE_DIRS ...] [LINK ...]
#                       [PRIVATE_LINK ...])
# One area of a library built from several: its objects go whole into the
# library that links it (every export is carried), its public headers under
# the given include folders. It links only the areas below it, so an include
# that runs back up fails to compile. Object libraries that link each other
# share headers only: the library links every area itself.
#
# Every area also links alone: the shared library <name>_alone holds the
# area's objects, those of every area below it and its LINK and PRIVATE_LINK
# libraries, linked with ${VELTRA_NO_UNDEFINED}, so a call that runs back up
# (a function or member defined only in an area above) fails to link, naming
# the symbol. `make` builds every alone link but those of VELTRA_ALONE_PENDING.
function(veltra_object_library name)
  cmake_parse_arguments(A "" "" "SOURCES;INCLUDE_DIRS;PRIVATE_INCLUDE_DIRS;LINK;PRIVATE_LINK" ${ARGN})
  add_library(${name} OBJECT ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${A_INCLUDE_DIRS} PRIVATE ${A_PRIVATE_INCLUDE_DIRS})
  target_link_libraries(${name} PUBLIC ${A_LINK} PRIVATE ${A_PRIVATE_LINK})
  veltra_library_build_settings(${name})
  veltra_alone_link(${name})
endfunction()

# veltra_alone_link(<area>)
# The alone link of an object library made by veltra_object_library (or
# linked like one): <area>_alone in the build's "alone" folder. The areas
# below are the object libraries among the area's links, and theirs in turn
# (each area records its closure in VELTRA_AREA_OBJECTS), since an object
# library that is linked further down gives its usage requirements only.
function(veltra_alone_link name)
  set(areas ${name})
  get_target_property(links ${name} LINK_LIBRARIES)
  foreach(link IN LISTS links)
    if(TARGET ${link})
      get_target_property(below ${link} VELTRA_AREA_OBJECTS)
      if(below)
        list(APPEND areas ${below})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES areas)
  set_target_properties(${name} PROPERTIES VELTRA_AREA_OBJECTS "${areas}")
  add_library(${name}_alone SHARED)
  set_target_properties(${name}_alone PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/alone)
  target_link_libraries(${name}_alone PRIVATE ${areas})
  target_link_options(${name}_alone PRIVATE ${VELTRA_NO_UNDEFINED})
  if(name IN_LIST VELTRA_ALONE_PENDING)
    set_target_properties(${name}_alone PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()

# veltra_layered_library(<name> AREAS <area>... [LINK ...] [PRIVATE_LINK ...]
#                        [EXCLUDE_SOURCES ...] [AREA_TARGETS <out-var>])
# A static library of a layer whose areas (folders of the current folder, each
# with include/, src/ and tests/) are given lowest first. Each area is the
# object library <name>_<area> of its src/*.cpp (less EXCLUDE_SOURCES), which
# sees its own include/ and src/ and the include folders of the areas before
# it, so an include that runs upward fails to compile. LINK and PRIVATE_LINK
# apply to every area. An area may be several folders joined with "+" (areas
# whose circle is not cut yet): one target <name>_<a>_<b> holds them all.
# <name> carries the objects of every area and offers every area's include
# folder; AREA_TARGETS names the area targets.
function(veltra_layered_library name)
  cmake_parse_arguments(A "" "AREA_TARGETS" "AREAS;LINK;PRIVATE_LINK;EXCLUDE_SOURCES" ${ARGN})
  add_library(${name} STATIC)
  set(below "")
  set(targets "")
  foreach(area IN LISTS A_AREAS)
    string(REPLACE "+" ";" folders ${area})
    string(REPLACE "+" "_" target ${name}_${area})
    set(sources "")
    set(includes "")
    set(privates "")
    foreach(folder IN LISTS folders)
      set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
      file(GLOB folder_sources CONFIGURE_DEPENDS ${dir}/src/*.cpp)
      list(APPEND sources ${folder_sources})
      list(APPEND includes ${dir}/include)
      list(APPEND privates ${dir}/src)
    endforeach()
    if(A_EXCLUDE_SOURCES)
      list(REMOVE_ITEM sources ${A_EXCLUDE_SOURCES})
    endif()
    veltra_object_library(${target}
      SOURCES ${sources}
      INCLUDE_DIRS ${includes}
      PRIVATE_INCLUDE_DIRS ${privates}
      LINK ${below} ${A_LINK}
      PRIVATE_LINK ${A_PRIVATE_LINK})
    target_link_libraries(${name} PUBLIC ${target})
    target_include_directories(${name} PUBLIC ${includes})
    set(below ${target})
    list(APPEND targets ${target})
  endforeach()
  if(A_AREA_TARGETS)
    set(${A_AREA_TARGETS} ${targets} PARENT_SCOPE)
  endif()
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
  target_link_options(${name} PRIVATE ${VELTRA_NO_UNDEFINED})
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

# veltra_test_home(<test>...): tests that are no GoogleTest programs (Python
# scripts, fuzz replays) get what veltra_test_main gives every test process:
# a configuration folder (VELTRA_HOME) and a runtime folder (XDG_RUNTIME_DIR)
# of their own, here under the build's test-home folder, which the fixture
# test test_home.clean empties before they run, and the headless display
# (VELTRA_DISPLAY). So they never touch the user's settings nor leave a
# runtime folder in the temporary folder, and stay headless where DISPLAY
# names a desktop (there a window without a UI driver waits for a person).
set(VELTRA_TEST_HOME_DIR ${CMAKE_BINARY_DIR}/test-home)
function(veltra_test_home)
  foreach(test IN LISTS ARGN)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
      "VELTRA_HOME=${VELTRA_TEST_HOME_DIR}/${test}/config" "XDG_RUNTIME_DIR=${VELTRA_TEST_HOME_DIR}/${test}/runtime"
      "VELTRA_DISPLAY=headless")
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED veltra_test_home)
  endforeach()
endfunction()

include(Resources)

# veltra_test_fixture(<target>...): modules and programs that only tests use
# (stand-ins, child processes, modules with made-up contents) go to a folder
# of their own, apart from the deliverables in bin; the tests find them by
# their target files or VELTRA_TEST_FIXTURE_DIR. They find platform.so and the
# other libraries in bin.
set(VELTRA_TEST_FIXTURE_DIR ${CMAKE_BINARY_DIR}/test-fixtures)
function(veltra_test_fixture)
  foreach(target IN LISTS ARGN)
    set_target_properties(${target} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${VELTRA_TEST_FIXTURE_DIR}
      LIBRARY_OUTPUT_DIRECTORY ${VELTRA_TEST_FIXTURE_DIR}
      BUILD_RPATH "$ORIGIN;$ORIGIN/../bin")
  endforeach()
endfunction()
