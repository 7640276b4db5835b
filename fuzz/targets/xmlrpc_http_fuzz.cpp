// HTTP heads and bodies as a server or client receives them; a message that
// loads and can be written loads again from what was written.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <wx/mstream.h>

#include "xmlrpc/XmlRpcHTTP.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    XmlRpcHTTP message;
    wxMemoryInputStream in(data, size);
    if (!message.Load(&in, true)) return 0;
    wxString query;
    message.GetMethodRequestQueryString(L"redirect", &query);
    message.KeepsConnection();
    message.GetResponseStatusText().length();
    wxMemoryOutputStream out;
    if (!message.ToOutputStream(&out)) return 0;
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    XmlRpcHTTP again;
    wxMemoryInputStream back(bytes.data(), bytes.size());
    if (!again.Load(&back, true)) {
        std::fprintf(stderr, "a written message does not load:\n%s\n", bytes.c_str());
        std::abort();
    }
    return 0;
}
