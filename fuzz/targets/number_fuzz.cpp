// The number reader, narrow and wide: a finite number written with 17
// significant digits reads back as the same number.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string narrow(reinterpret_cast<const char*>(data), size);
    std::wstring wide(narrow.begin(), narrow.end());
    const char* end = nullptr;
    double value = platform::StrToDouble(narrow.c_str(), &end);
    if (end < narrow.c_str() || end > narrow.c_str() + narrow.size()) std::abort();
    const wchar_t* wideEnd = nullptr;
    double wideValue = platform::StrToDouble(wide.c_str(), &wideEnd);
    if (wideEnd < wide.c_str() || wideEnd > wide.c_str() + wide.size()) std::abort();
    // Bytes above 0x7f widen to other characters than they are as UTF-8, so
    // the two readers are compared on plain ASCII only.
    bool ascii = true;
    for (unsigned char c : narrow) ascii = ascii && c < 0x80;
    if (ascii && !(value == wideValue || (std::isnan(value) && std::isnan(wideValue)))) {
        std::fprintf(stderr, "narrow %.17g and wide %.17g differ\n", value, wideValue);
        std::abort();
    }
    platform::StrToInt(narrow.c_str());
    platform::StrToInt(wide.c_str());
    if (std::isfinite(value)) {
        std::string written = platform::FormatA("%.17g", value);
        double back = platform::StrToDouble(written.c_str());
        if (back != value) {
            std::fprintf(stderr, "%s reads back as %.17g, not %.17g\n", written.c_str(), back, value);
            std::abort();
        }
    }
    return 0;
}
