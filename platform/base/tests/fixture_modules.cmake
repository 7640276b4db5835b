# testmod.so: a small module with C exports, a string table, custom data and
# version information, for the module and resource tests. It lies beside the
# test program, with a copy in plugins/ for loading relative to a module's
# own folder.
veltra_shared_module(platform_testmod SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/data/testmod.cpp LINK platform)
set_target_properties(platform_testmod PROPERTIES OUTPUT_NAME testmod)
veltra_embed_resources(platform_testmod TYPE XML_DATA NAMES 3003
                       FILES ${CMAKE_CURRENT_SOURCE_DIR}/tests/data/testmod_texts.xml)
veltra_embed_resources(platform_testmod TYPE RC_DATA NAMES BLOB
                       FILES ${CMAKE_CURRENT_SOURCE_DIR}/tests/data/testmod_blob.bin)
add_custom_command(TARGET platform_testmod POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:platform_testmod>/plugins
                   COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:platform_testmod>
                           $<TARGET_FILE_DIR:platform_testmod>/plugins/
                   VERBATIM)
# The test program is defined after the fixtures.
cmake_language(DEFER CALL add_dependencies platform_base_tests platform_testmod)
