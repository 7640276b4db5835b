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

# Precompiled headers: each test program compiles GoogleTest's header once.
option(VELTRA_PCH "Precompile the headers every test source includes" ON)

# veltra_test_build_settings(<target>): the settings of a test program.
function(veltra_test_build_settings name)
  if(VELTRA_TEST_COMPILE_OPTIONS)
    target_compile_options(${name} PRIVATE "$<$<NOT:$<CONFIG:Debug>>:${VELTRA_TEST_COMPILE_OPTIONS}>")
  endif()
  if(VELTRA_PCH)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
  endif()
endfunction()
