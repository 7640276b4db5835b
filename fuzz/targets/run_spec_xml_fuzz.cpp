// The XML section "RunSpecs" read into a simulator with a method of every
// kind.
#include <cstdint>
#include <string>

#include "EngineFuzzSupport.h"
#include "engine/RunSpecSections.h"
#include "foundation/XMLDocument.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::wstring text = platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    XMLDocument document;
    if (!document.LoadString(text.c_str())) return 0;
    fuzz_support::FreshSimulator fresh;
    const int simulator = fresh.index;
    ReadRunSpecXML(simulator, document.FindSection(L"RunSpecs"));
    MyString written;
    WriteRunSpecXML(simulator, written, 0, 100.0);
    return 0;
}
