// The simulator library's own resources.

#include "base/SimulatorResources.h"

#include "platform/modules.h"

namespace {

// An object of this library: its address names the library's module.
const int moduleAnchor = 0;

}  // namespace

HINSTANCE SimulatorResourceModule() { return platform::ModuleOfAddress(&moduleAnchor); }

const platform::DialogTemplate* SimulatorDialogTemplate(UINT id) {
    return platform::FindDialogTemplate(SimulatorResourceModule(), id);
}
