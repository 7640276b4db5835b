// Rich-text documents read for their text (the agreement the loader shows):
// the text is never longer than the input, and reading is the same twice.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/richtext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::wstring text = platform::RtfToText(bytes);
    if (text.size() > size) std::abort();
    if (platform::RtfToText(bytes) != text) std::abort();
    return 0;
}
