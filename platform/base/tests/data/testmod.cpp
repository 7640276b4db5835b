// A small loadable module for the module and resource tests: C exports, a
// string table, a named custom resource and version information. Its
// XML_DATA 3003 and RC_DATA "BLOB" resources are embedded from files by the
// build.
#include "platform/export.h"
#include "platform/modules.h"
#include "platform/resources.h"

namespace {

// A custom resource declared in code (type and name given as texts).
const char kNotes[] = "notes of the test module";

const platform::ResourceEntry kResources[] = {
    PLATFORM_STRING(101, L"Simulation stopped."),
    PLATFORM_STRING(102, L"Größe ändern"),
    PLATFORM_STRING(103, L""),
    {L"NOTES", L"Readme", 0, kNotes, sizeof kNotes - 1},
};
PLATFORM_MODULE_RESOURCES(kResources);

const platform::VersionString kVersionStrings[] = {
    {L"CompanyName", L"Test Works"}, {L"FileDescription", L"Module for the platform tests"},
    {L"FileVersion", L"4.6.2.17"},   {L"ProductName", L"Test Product"},
    {L"ProductVersion", L"4.6"},     {L"LegalCopyright", L"(c) Test Works"},
};

const platform::VersionResource kVersion = {
    {4, 6, 2, 17}, {4, 6, 0, 0},    0x0409,
    1200,          kVersionStrings, sizeof kVersionStrings / sizeof kVersionStrings[0],
};
PLATFORM_MODULE_VERSION(kVersion);

} // namespace

// An exported variable.
extern "C" {
VELTRA_EXPORT int testmod_counter = 7;
}

VELTRA_C_EXPORT int TestModAdd(int a, int b) {
    return a + b;
}

// Loads a module as code of this module does: relative names are looked up
// in this module's folder first.
VELTRA_C_EXPORT HMODULE TestModLoad(const wchar_t* name) {
    return LoadLibraryW(name);
}

// This module's handle, found from the address of one of its functions.
VELTRA_C_EXPORT HMODULE TestModSelf() {
    return platform::ModuleOfAddress(reinterpret_cast<const void*>(&TestModSelf));
}
