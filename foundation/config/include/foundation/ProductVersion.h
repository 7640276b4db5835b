// The version information each deliverable of the product carries: the
// product's name and version with the deliverable's own description, as
// resource 1 of type RT_VERSION. One use per module, in a source file the
// module links (not in a static library, whose object the linker may drop):
//
//     VELTRA_PRODUCT_VERSION_INFO(L"Veltra support library");
#pragma once

#include "platform/resources.h"

#define VELTRA_PRODUCT_VERSION_INFO(description)                                                      \
    namespace {                                                                                       \
    const ::platform::VersionString kProductVersionStrings[] = {                                      \
        {L"CompanyName", L"Veltra"},  {L"FileDescription", description}, {L"FileVersion", L"4.6.0.0"}, \
        {L"ProductName", L"Veltra"}, {L"ProductVersion", L"4.6"},                                     \
    };                                                                                                \
    const ::platform::VersionResource kProductVersion = {                                             \
        {4, 6, 0, 0},                                                                                 \
        {4, 6, 0, 0},                                                                                 \
        0x0409,                                                                                       \
        1200,                                                                                         \
        kProductVersionStrings,                                                                       \
        sizeof kProductVersionStrings / sizeof kProductVersionStrings[0],                             \
    };                                                                                                \
    PLATFORM_MODULE_VERSION(kProductVersion);                                                         \
    }
