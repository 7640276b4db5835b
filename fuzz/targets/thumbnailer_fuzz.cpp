// Model files as the file manager hands them to the thumbnailer: the bytes as
// a ".vmx" file, its icon read and made a picture at three sizes. A picture
// made has exactly the size asked for; none is larger than the thumbnailer
// allows before it is resampled.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "loader/Thumbnailer.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::PrivateHome();
    const std::wstring path = platform::Utf8ToWide(fuzz_support::WriteInputFile("model.vmx", data, size));
    for (int side : {16, 32, 48}) {
        platform::Image picture;
        if (!thumbnailer::ModelIcon(path, side, &picture)) continue;
        if (picture.Width() != side || picture.Height() != side) std::abort();
    }
    return 0;
}
