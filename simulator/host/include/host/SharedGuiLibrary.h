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
// Takes the about-box logo: RGB bytes, alpha bytes (null: opaque), width
// and height; the true code, or the false code for no pixels or no size.
// Its first call also starts the library's automatic update check.
constexpr const char* kSharedGuiSetLogo = "function30";
// Stops the automatic update check's thread; the true code when it ended.
constexpr const char* kSharedGuiStopUpdateCheck = "function43";

// An entry point of the shared GUI library; null when the library or the
// entry point is missing. The library, once found, stays loaded.
void* SharedGuiEntry(const char* name);

// Hands this library's about-box logo (the PNG resource "ABOUTBOXPNG" of type
// "RC_DATA") to the shared GUI library. Nothing without the resource or the
// library; a picture that does not decode is handed over as no pixels, which
// the library refuses.
void HandAboutBoxLogoToSharedGui();
// Stops the shared GUI library's update check (nothing without the library).
void StopSharedGuiUpdateCheck();
