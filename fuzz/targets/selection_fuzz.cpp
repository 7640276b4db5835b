// What other programs put on the desktop's selections: the first byte picks
// the decoder (text of a type, a uri-list of files, or a PNG picture), the
// rest is the data. Decoded text encodes back and decodes again to the same
// text (but for a carriage return before a line end); decoded paths are absolute, hold no NUL and read back from the list
// written of them; a decoded picture is a bitmap that reads back.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/detail/selection_codec.h"
#include "platform/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    static const char* const kTypes[] = {"UTF8_STRING", "STRING", "TEXT", "text/plain;charset=utf-8"};
    const unsigned pick = data[0] % 6;
    if (pick < 4) {
        std::wstring text;
        if (!platform::display::DecodeSelectionText(kTypes[pick], bytes, &text)) return 0;
        // Written for other programs and read back, a text is itself again,
        // but that a carriage return before a line end goes (an incoming text
        // cannot tell it from the line end's own): nothing else changes.
        std::wstring again;
        if (!platform::display::DecodeSelectionText("UTF8_STRING", platform::display::EncodeSelectionText(text), &again))
            __builtin_trap();
        auto withoutReturns = [](std::wstring t) {
            std::erase(t, L'\r');
            return t;
        };
        if (withoutReturns(again) != withoutReturns(text)) __builtin_trap();
        if (text.find(L"\r\r\n") == std::wstring::npos && again != text) __builtin_trap();
        return 0;
    }
    if (pick == 5) {
        std::string dib;
        if (!platform::display::DecodeSelectionPng(bytes, &dib)) return 0;
        platform::Image back;
        if (!back.LoadDib(dib.data(), dib.size())) __builtin_trap();
        return 0;
    }
    std::vector<std::string> paths;
    if (!platform::display::DecodeUriList(bytes, &paths)) return 0;
    for (const std::string& path : paths)
        if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) __builtin_trap();
    // The list written from the paths reads back to them.
    std::vector<std::string> again;
    if (!platform::display::DecodeUriList(platform::display::EncodeUriList(paths), &again) || again != paths)
        __builtin_trap();
    return 0;
}
