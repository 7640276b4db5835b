// XML files and texts: the bytes are loaded as a file (encoding detection,
// line ends) and as a text; a loaded tree is written out and must load again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz_support::WriteInputFile("input.xml", data, size);
    XMLDocument file;
    file.LoadFile(platform::Utf8ToWide(path).c_str());

    std::wstring text = platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    XMLDocument document;
    if (!document.LoadString(text.c_str()) || !document.GetRoot()) return 0;
    // Look-ups on whatever tree came out.
    XMLSection* root = document.GetRoot();
    MyString value;
    int number = 0;
    double real = 0;
    GetXmlChildString(root, L"a", value);
    GetXmlChildInt(root, L"a\\b", number);
    GetXmlChildDouble(root, L"a\\b\\c", real);
    document.FindSection(L"a\\b");
    // What the writer makes of a loaded tree reads back.
    MyString written;
    int lineStart = 1;
    root->WriteToStringEx(written, 0, lineStart, 1);
    XMLDocument again;
    if (written.GetLength() > 0 && !again.LoadString(written.GetString())) {
        std::fprintf(stderr, "written tree does not load: %ls\n", again.GetErrorText());
        std::abort();
    }
    return 0;
}
