// XML-RPC value texts as a peer sends them: the bytes (UTF-8) are read as a
// <value>; what is written of a value read back is written the same again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/text.h"
#include "xmlrpc/xrlType.h"

namespace {

wxString Written(const wxString& text) {
    xrlType value(text);
    wxString out;
    if (value.GetType() != XRL_TYPE_NIL) value.ToXMLString(out, true);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::wstring text = platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    wxString first = Written(wxString(text));
    if (first.empty()) return 0;
    // The first writing is canonical: later ones must not change it.
    wxString second = Written(first);
    wxString third = Written(second);
    if (second != third) {
        std::fprintf(stderr, "value text changes on rewriting:\n%ls\n%ls\n", (const wchar_t*)second.wc_str(),
                     (const wchar_t*)third.wc_str());
        std::abort();
    }
    return 0;
}
