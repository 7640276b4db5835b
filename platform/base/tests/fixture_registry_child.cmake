# registry_child: a second process for the registry tests (concurrent writers,
# values read back by another process) and the command-line tests, found in
# the test fixtures' folder.
add_executable(platform_registry_child ${CMAKE_CURRENT_SOURCE_DIR}/tests/data/registry_child.cpp)
veltra_test_fixture(platform_registry_child)
set_target_properties(platform_registry_child PROPERTIES OUTPUT_NAME registry_child)
target_link_libraries(platform_registry_child PRIVATE platform)
# Deferred, so that it works wherever the test program is defined.
cmake_language(DEFER CALL add_dependencies platform_base_tests platform_registry_child)
