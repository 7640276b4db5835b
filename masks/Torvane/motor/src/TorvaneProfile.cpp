// The library's application profile.

#include "torvane/TorvaneProfile.h"

namespace torvane {
namespace {

class TorvaneAppProfile : public platform::AppProfile {
public:
    TorvaneAppProfile() : AppProfile(L"Torvane") {
        SetRegistryKey(kRegistryKey);
        SetProfileName(kProfileName);
    }
};

// The application object while it lives (the library runs on its host's
// thread only).
platform::AppProfile* g_torvaneInstalledProfile = nullptr;

}  // namespace

platform::AppProfile& TorvaneProfile() {
    if (g_torvaneInstalledProfile) return *g_torvaneInstalledProfile;
    static TorvaneAppProfile profile;
    return profile;
}

void SetTorvaneProfile(platform::AppProfile* profile) { g_torvaneInstalledProfile = profile; }

}  // namespace torvane
