// The exports on the library's own settings.

#include "host/RegistryExports.h"

#include <string>

#include "base/SimulatorProfile.h"
#include "host/ReturnBuffers.h"

// Reads and writes settings through SimulatorProfile(), keeping no state of its own. Null names
// are turned away before the profile is reached, and the result of a write becomes 1 for done and
// 0 for not done.
int GetRegistryInt(const wchar_t* section, const wchar_t* entry, int defaultValue) {
    if (!section || !entry) return defaultValue;
    return static_cast<int>(SimulatorProfile().GetProfileInt(section, entry, defaultValue));
}

const wchar_t* GetRegistryString(const wchar_t* section, const wchar_t* entry, const wchar_t* defaultValue) {
    if (!section) return nullptr;
    if (!entry) return ReturnText(defaultValue ? defaultValue : L"");
    // The text is a local that dies on return, so ReturnText copies it into the calling thread's
    // buffer, where the next ReturnText on that thread replaces it.
    const std::wstring text = SimulatorProfile().GetProfileString(section, entry, defaultValue);
    return ReturnText(text.c_str());
}

int SetRegistryInt(const wchar_t* section, const wchar_t* entry, int value) {
    if (!section || !entry) return 0;
    return SimulatorProfile().WriteProfileInt(section, entry, value) ? 1 : 0;
}

int SetRegistryString(const wchar_t* section, const wchar_t* entry, const wchar_t* value) {
    if (!section) return 0;
    return SimulatorProfile().WriteProfileString(section, entry, value) ? 1 : 0;
}
