// XML files and texts: the bytes are loaded as a file (encoding detection,
// line ends), as a text and as UTF-8 bytes (the same tree as the text); a
// loaded tree is written out and must load again.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "platform/text.h"

namespace {

// Whether the UTF-8 load reads the bytes in another encoding: a UTF-16
// byte-order mark, or a declaration naming ISO-8859-1 or windows-1252 (taken
// coarsely: any declaration mentioning such a name counts).
bool NamesAnotherEncoding(std::string_view bytes) {
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") return true;
    if (bytes.substr(0, 5) != "<?xml") return false;
    const std::string declaration =
        platform::FoldCaseUtf8(bytes.substr(0, std::min(bytes.find("?>"), size_t{1024})));
    return declaration.find("8859") != std::string::npos || declaration.find("latin") != std::string::npos ||
           declaration.find("1252") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz_support::WriteInputFile("input.xml", data, size);
    XMLDocument file;
    file.LoadFile(platform::Utf8ToWide(path).c_str());

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::wstring text = platform::Utf8ToWide(bytes);
    XMLDocument document;
    const bool loaded = document.LoadString(text.c_str()) && document.GetRoot();
    // The same text as UTF-8 bytes (up to the first zero, where the wide text
    // ends too) loads the same tree, unless the bytes name another encoding
    // (a UTF-16 byte-order mark, or a declaration naming ISO-8859-1 or
    // windows-1252), which the UTF-8 load reads them in.
    XMLDocument utf8;
    const std::string_view utf8Bytes = bytes.substr(0, bytes.find('\0'));
    const bool loadedUtf8 = utf8.LoadUtf8(utf8Bytes) && utf8.GetRoot();
    const bool sameText = !NamesAnotherEncoding(utf8Bytes);
    if (sameText && loaded != loadedUtf8) {
        std::fprintf(stderr, "the wide text %s, its UTF-8 bytes %s\n", loaded ? "loads" : "fails",
                     loadedUtf8 ? "load" : "fail");
        std::abort();
    }
    if (!loaded) return 0;
    if (sameText) {
        MyString wideForm, utf8Form;
        int wideStart = 1, utf8Start = 1;
        document.GetRoot()->WriteToStringEx(wideForm, 0, wideStart, 1);
        utf8.GetRoot()->WriteToStringEx(utf8Form, 0, utf8Start, 1);
        if (wideForm.Compare(utf8Form) != 0) {
            std::fprintf(stderr, "the UTF-8 bytes load another tree\n");
            std::abort();
        }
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
