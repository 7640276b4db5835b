// The motor mask library's application profile: the current user's registry
// key Software\Veltra\version 4.6, which the library only reads.
#pragma once

#include "platform/profile.h"

namespace torvane {

// The product version the profile name carries.
constexpr const wchar_t* kProfileName = L"version 4.6";

platform::AppProfile& TorvaneProfile();

}  // namespace torvane
