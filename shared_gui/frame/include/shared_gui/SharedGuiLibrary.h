// What the programs and libraries that use the shared GUI library
// ("Faskel") call of it: the names of its entry points and the by-name
// loader. The library is loaded by name when it is present; without it the
// calls do nothing.
//
// The library's exports that report success or failure answer one of two
// fixed 32-bit codes, neither 0 nor 1 (SharedGuiCodes.h).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/image.h"
#include "platform/modules.h"
#include "platform/resources.h"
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
inline void* SharedGuiEntry(const char* name) {
    static HMODULE library = ::LoadLibraryW(kSharedGuiLibraryName);
    return library ? reinterpret_cast<void*>(::GetProcAddress(library, name)) : nullptr;
}

// Hands the calling module's about-box logo (the PNG resource "ABOUTBOXPNG"
// of type "RC_DATA") to the shared GUI library. Nothing without the
// resource or the library; a picture that does not decode is handed over as
// no pixels, which the library refuses.
inline void HandAboutBoxLogoToSharedGui() {
    HMODULE self = platform::ModuleOfAddress(reinterpret_cast<const void*>(&HandAboutBoxLogoToSharedGui));
    HRSRC resource = ::FindResourceW(self, L"ABOUTBOXPNG", L"RC_DATA");
    if (!resource) return;
    auto setLogo = reinterpret_cast<int32_t (*)(const unsigned char*, const unsigned char*, int32_t, int32_t)>(
        SharedGuiEntry(kSharedGuiSetLogo));
    if (!setLogo) return;
    const void* bytes = ::LockResource(::LoadResource(self, resource));
    platform::Image logo;
    if (!bytes || !logo.LoadData(bytes, ::SizeofResource(self, resource), platform::ImageFormat::Png)) {
        setLogo(nullptr, nullptr, 0, 0);
        return;
    }
    const int width = logo.Width();
    const int height = logo.Height();
    std::vector<unsigned char> rgb;
    std::vector<unsigned char> alpha;
    rgb.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    alpha.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF color = logo.GetPixel(x, y);
            rgb.push_back(GetRValue(color));
            rgb.push_back(GetGValue(color));
            rgb.push_back(GetBValue(color));
            alpha.push_back(logo.GetAlpha(x, y));
        }
    }
    setLogo(rgb.data(), alpha.data(), width, height);
}

// Stops the shared GUI library's update check (nothing without the library).
inline void StopSharedGuiUpdateCheck() {
    if (auto stop = reinterpret_cast<int32_t (*)()>(SharedGuiEntry(kSharedGuiStopUpdateCheck))) stop();
}
