// The motor mask library's application profile: the current user's registry
// key Software\Veltra\version 4.6 (the product version), which the library
// only reads.
//
// In the library the profile is its application object (CTorvaneApp), which
// installs itself here while it lives; programs that link the motor classes
// without the library's interface read the same key through a profile of
// their own.
#pragma once

#include "foundation/Configuration.h"
#include "platform/profile.h"

namespace torvane {

// The registry key and the profile name of the product version.
inline constexpr const wchar_t* kRegistryKey = L"Veltra";
inline constexpr const wchar_t* kProfileName = L"version " CONFIG_DEFAULT_VERSION;

platform::AppProfile& TorvaneProfile();
// The application object makes itself the library's profile; null gives the
// profile back to the library's own.
void SetTorvaneProfile(platform::AppProfile* profile);

}  // namespace torvane
