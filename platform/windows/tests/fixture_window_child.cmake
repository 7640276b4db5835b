# window_child: a second process owning top-level windows for the tests of
# other processes' windows (messages, raising, activation, finding them by
# caption), found in the test fixtures' folder.
add_executable(platform_window_child ${CMAKE_CURRENT_SOURCE_DIR}/tests/data/window_child.cpp)
veltra_test_fixture(platform_window_child)
target_link_libraries(platform_window_child PRIVATE platform veltra_child_loop)
add_dependencies(platform_windows_tests platform_window_child)
