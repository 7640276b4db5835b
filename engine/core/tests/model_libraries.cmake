# User model libraries for the model-library tests: small C libraries in the
# folder enginelibs/ beside the test program. TestModelLib depends on
# ModelLibHelper, which lies beside it and is found through the run path
# ($ORIGIN) alone: the folder is on no search path.
set(ENGINE_TEST_LIBRARY_DIR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/enginelibs)
set(ENGINE_TEST_LIBRARY_SOURCES ${CMAKE_CURRENT_LIST_DIR}/data)
set(ENGINE_TEST_LIBRARY_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/../../kernel/include)

function(engine_test_library target name source)
  add_library(${target} SHARED ${ENGINE_TEST_LIBRARY_SOURCES}/${source})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${ENGINE_TEST_LIBRARY_DIR}
    C_VISIBILITY_PRESET default
    BUILD_RPATH "$ORIGIN")
  target_include_directories(${target} PRIVATE ${ENGINE_TEST_LIBRARY_INCLUDE})
  target_link_options(${target} PRIVATE -Wl,--enable-new-dtags)
  add_dependencies(engine_tests ${target})
endfunction()

engine_test_library(engine_testlib_helper ModelLibHelper modellib_helper.c)
engine_test_library(engine_testlib_model TestModelLib modellib.c)
target_link_libraries(engine_testlib_model PRIVATE engine_testlib_helper)
engine_test_library(engine_testlib_sfunction TestSFunction sfunctionlib.c)
