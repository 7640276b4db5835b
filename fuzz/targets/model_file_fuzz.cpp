// Model files as the host hands them to the support library: the bytes read
// as a binary container and as an XML model file (model text, icons, the
// main-model flag, icon bytes), and saved over, which must leave a container
// whose lengths describe it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "support/ModelFileExports.h"
#include "support/SupportFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetSupportMessageBoxesAllowed(0);
    for (const char* name : {"model.bin", "model.vmx"}) {
        const std::wstring path = platform::Utf8ToWide(fuzz_support::WriteInputFile(name, data, size));
        int length = 0;
        GetModelFromFile(path.c_str(), &length);
        HICON first = nullptr, second = nullptr;
        if (GetModelIconsFromFile(path.c_str(), &first, &second)) {
            DestroyIcon(first);
            DestroyIcon(second);
        }
        GetIsMainModel(path.c_str());
        std::vector<unsigned char> icon(kModelIconBufferBytes);
        ReadModelIconBytes(path.c_str(), icon.data(), kModelIconBufferBytes);
    }
    const std::string binary = fuzz_support::WriteInputFile("saved.bin", data, size);
    const std::wstring wide = platform::Utf8ToWide(binary);
    if (!SaveModelInfoToFile(wide.c_str(), L"info") || !SaveModelToFile(wide.c_str(), "m", 1)) return 0;
    std::string bytes;
    if (!platform::ReadWholeFile(binary, &bytes) || bytes.size() < 16) std::abort();
    int32_t lengths[4];
    std::memcpy(lengths, bytes.data(), 16);
    if (16u + lengths[1] + lengths[2] + lengths[3] != bytes.size() || lengths[2] != 4 || lengths[3] != 1) std::abort();
    return 0;
}
