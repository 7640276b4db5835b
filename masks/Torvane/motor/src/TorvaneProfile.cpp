// The library's application profile.

#include "torvane/TorvaneProfile.h"

namespace torvane {
namespace {

class TorvaneAppProfile : public platform::AppProfile {
public:
    TorvaneAppProfile() : AppProfile(L"Torvane") {
        SetRegistryKey(L"Veltra");
        SetProfileName(kProfileName);
    }
};

}  // namespace

platform::AppProfile& TorvaneProfile() {
    static TorvaneAppProfile profile;
    return profile;
}

}  // namespace torvane
