// The library's application profile.

#include "base/SimulatorProfile.h"

#include <string>

#include "foundation/Configuration.h"

platform::AppProfile& SimulatorProfile() {
    static platform::AppProfile* profile = [] {
        auto* made = new platform::AppProfile(CONFIG_DEFAULT_PRODUCT);
        made->SetRegistryKey(CONFIG_DEFAULT_PRODUCT);
        made->SetProfileName(std::wstring(L"version ") + CONFIG_DEFAULT_VERSION);
        return made;
    }();
    return *profile;
}
