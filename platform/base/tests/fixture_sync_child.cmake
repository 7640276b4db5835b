# A second process for the cross-process tests of named mutexes and events,
# registered messages and window handles. It lands beside the test program,
# which finds it there.
add_executable(platform_sync_child ${CMAKE_CURRENT_SOURCE_DIR}/tests/data/sync_child.cpp)
target_link_libraries(platform_sync_child PRIVATE platform)
add_dependencies(platform_base_tests platform_sync_child)
