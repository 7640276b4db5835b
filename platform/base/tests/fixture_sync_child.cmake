# A second process for the cross-process tests of named mutexes and events,
# registered messages and window handles, found in the test fixtures' folder.
add_executable(platform_sync_child ${CMAKE_CURRENT_SOURCE_DIR}/tests/data/sync_child.cpp)
veltra_test_fixture(platform_sync_child)
target_link_libraries(platform_sync_child PRIVATE platform veltra_child_loop)
add_dependencies(platform_base_tests platform_sync_child)
