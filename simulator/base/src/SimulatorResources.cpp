// The simulator library's own resources.

#include "base/SimulatorResources.h"

#include <algorithm>
#include <array>
#include <optional>

#include "foundation/DLLVersion.h"
#include "platform/modules.h"

namespace {

// An object of this library: its address names the library's module.
const int moduleAnchor = 0;

}  // namespace

// The library's module and its file's version do not change while it is
// loaded: both are looked up once.
HINSTANCE SimulatorResourceModule() {
    static const HINSTANCE module = platform::ModuleOfAddress(&moduleAnchor);
    return module;
}

const platform::DialogTemplate* SimulatorDialogTemplate(UINT id) {
    return platform::FindDialogTemplate(SimulatorResourceModule(), id);
}

namespace {

// The version of the library's file; none when it cannot be read.
std::optional<std::array<int, 4>> ReadModuleVersion() {
    wchar_t path[4096] = {0};
    const HINSTANCE self = SimulatorResourceModule();
    if (!self || GetModuleFileNameW(self, path, 4096) == 0) return std::nullopt;
    CDLLVersion file(path);
    if (!file.valid) return std::nullopt;
    return std::array<int, 4>{static_cast<int>(file.major), static_cast<int>(file.minor),
                              static_cast<int>(file.build), static_cast<int>(file.revision)};
}

}  // namespace

bool SimulatorModuleVersion(int version[4]) {
    static const std::optional<std::array<int, 4>> read = ReadModuleVersion();
    if (!read) return false;
    std::copy(read->begin(), read->end(), version);
    return true;
}
