// Cell-gridding settings files: read from a file as File > Open reads them;
// what reads is written again and must read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "gridding/GriddingSettings.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring path = platform::Utf8ToWide(fuzz_support::WriteInputFile("settings.xml", data, size));
    GriddingSettings settings;
    MyString error;
    const GriddingSettingsRead read = LoadGriddingSettings(path.c_str(), settings, error);
    if (read != GriddingSettingsRead::Read) {
        if (error.IsEmpty()) std::abort();
        return 0;
    }
    // The number of cells read is one the dialog takes.
    if (settings.cellCount < kMinGriddedCells || settings.cellCount > kMaxGriddedCells) std::abort();
    // Every row and connection needs an element of its own in the bytes.
    if (settings.parameters.size() + settings.connections.size() > size / 8 + 1) std::abort();
    const std::wstring again = platform::Utf8ToWide(fuzz_support::PrivateHome() + "/again.xml");
    if (!SaveGriddingSettings(again.c_str(), settings, error)) std::abort();
    GriddingSettings back;
    if (LoadGriddingSettings(again.c_str(), back, error) != GriddingSettingsRead::Read) std::abort();
    if (back.parameters.size() != settings.parameters.size() || back.connections.size() != settings.connections.size() ||
        back.cellCount != settings.cellCount)
        std::abort();
    return 0;
}
