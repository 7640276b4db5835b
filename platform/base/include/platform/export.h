// Visibility of exported symbols. Everything is compiled with hidden
// visibility; a C export of a deliverable is marked VELTRA_EXPORT.
#pragma once

#define VELTRA_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
#define VELTRA_C_EXPORT extern "C" VELTRA_EXPORT
#else
#define VELTRA_C_EXPORT VELTRA_EXPORT
#endif

// The platform library is the one shared library every process loads once;
// its whole interface is public.
#define PLATFORM_API VELTRA_EXPORT
