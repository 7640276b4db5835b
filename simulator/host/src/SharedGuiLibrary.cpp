// The shared GUI library, loaded by name from this library's folder.

#include "host/SharedGuiLibrary.h"

#include <cstdint>
#include <vector>

#include "platform/image.h"
#include "platform/modules.h"
#include "platform/resources.h"

// Finds functions of the shared GUI library by name and calls them if they exist, so that a
// missing library or function makes the calls do nothing. The library handle is a static, set on
// the first lookup; a failed load is kept as null and not tried again.
void* SharedGuiEntry(const char* name) {
    static HMODULE library = ::LoadLibraryW(kSharedGuiLibraryName);
    return library ? reinterpret_cast<void*>(::GetProcAddress(library, name)) : nullptr;
}

void HandAboutBoxLogoToSharedGui() {
    // The address of this very function picks out the module that holds it, so the logo is sought
    // there and not in the program's executable.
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
    // Pixels go out row by row: with a width of 4, pixel (1, 2) is number 9, at alpha[9] and
    // rgb[27] to rgb[29].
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

void StopSharedGuiUpdateCheck() {
    if (auto stop = reinterpret_cast<int32_t (*)()>(SharedGuiEntry(kSharedGuiStopUpdateCheck))) stop();
}
