// XML files and texts: the bytes are loaded as a file (encoding detection,
// line ends), as a text and as UTF-8 bytes (the same tree as the text); a
// loaded tree is written out and must load again.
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

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::wstring text = platform::Utf8ToWide(bytes);
    XMLDocument document;
    const bool loaded = document.LoadString(text.c_str()) && document.GetRoot();
    // The same text as UTF-8 bytes (up to the first zero, where the wide text
    // ends too) loads the same tree.
    XMLDocument utf8;
    const bool loadedUtf8 = utf8.LoadUtf8(bytes.substr(0, bytes.find('\0'))) && utf8.GetRoot();
    if (loaded != loadedUtf8) {
        std::fprintf(stderr, "the wide text %s, its UTF-8 bytes %s\n", loaded ? "loads" : "fails",
                     loadedUtf8 ? "load" : "fail");
        std::abort();
    }
    if (!loaded) return 0;
    MyString wideForm, utf8Form;
    int wideStart = 1, utf8Start = 1;
    document.GetRoot()->WriteToStringEx(wideForm, 0, wideStart, 1);
    utf8.GetRoot()->WriteToStringEx(utf8Form, 0, utf8Start, 1);
    if (wideForm.Compare(utf8Form) != 0) {
        std::fprintf(stderr, "the UTF-8 bytes load another tree\n");
        std::abort();
    }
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
