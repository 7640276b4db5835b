// What the simulator library uses of the shared GUI library ("Faskel"),
// which it loads by name when it is present.
//
// The library's exports that report success or failure answer one of two
// fixed 32-bit codes, neither 0 nor 1; both sides use these values.
#pragma once

#include <cstdint>

#include "shared_gui/SharedGuiCodes.h"

// The library's module name.
constexpr const wchar_t* kSharedGuiLibraryName = L"Faskel";
// Runs the product-update check now (argument: positive for a check the
// user asked for); the true code, or the false code when it could not run.
constexpr const char* kSharedGuiCheckForUpdates = "function31";
// The true code when the update check found a newer version.
constexpr const char* kSharedGuiIsUpdateAvailable = "function42";
// Shows the about box over a window (null: centred on the desktop).
constexpr const char* kSharedGuiAboutBox = "function36";

// An entry point of the library; null when the library or the entry point
// is missing. The library, once found, stays loaded.
void* SharedGuiEntry(const char* name);
