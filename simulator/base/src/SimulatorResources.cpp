// The simulator library's own resources.

#include "base/SimulatorResources.h"

#include "foundation/DLLVersion.h"
#include "platform/modules.h"

namespace {

// An object of this library: its address names the library's module.
const int moduleAnchor = 0;

}  // namespace

HINSTANCE SimulatorResourceModule() { return platform::ModuleOfAddress(&moduleAnchor); }

const platform::DialogTemplate* SimulatorDialogTemplate(UINT id) {
    return platform::FindDialogTemplate(SimulatorResourceModule(), id);
}

bool SimulatorModuleVersion(int version[4]) {
    wchar_t path[4096] = {0};
    const HINSTANCE self = SimulatorResourceModule();
    if (!self || GetModuleFileNameW(self, path, 4096) == 0) return false;
    CDLLVersion file(path);
    if (!file.valid) return false;
    version[0] = static_cast<int>(file.major);
    version[1] = static_cast<int>(file.minor);
    version[2] = static_cast<int>(file.build);
    version[3] = static_cast<int>(file.revision);
    return true;
}
