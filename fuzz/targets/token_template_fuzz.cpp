// Token templates: a file generated from a template (encoding detection,
// conditional blocks, replacement calls, environment references and token
// references with values that refer to each other and to themselves), then
// replaced in place; a file that fails must stay as it was.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/Zandor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zandor zandor;
    zandor.SetRecursion(256);
    zandor.SetToken(L"A", L"1");
    zandor.SetToken(L"B", L"false");
    zandor.SetToken(L"N", L"42");
    zandor.SetToken(L"L", L"one\ntwo");
    zandor.SetToken(L"R", L"%S%-%R%");
    zandor.SetToken(L"S", L"%A%%L%%S%");
    zandor.SetToken(L"D", L"%S%%S%%S%%S%");
    zandor.SetSystemToken(L"SYS", L"%A%");
    std::string path = fuzz_support::WriteInputFile("input.txt", data, size);
    std::string output = fuzz_support::PrivateHome() + "/output.txt";
    MyString in(platform::Utf8ToWide(path).c_str());
    zandor.ReplaceFromToFile(in, MyString(platform::Utf8ToWide(output).c_str()), nullptr);
    zandor.ReplaceFromToFileEscaped(in, MyString(platform::Utf8ToWide(output).c_str()), TokenEscaping::Xml, nullptr);
    if (!zandor.ReplaceInFile(in, nullptr)) {
        std::string after;
        if (!platform::ReadWholeFile(path, &after) || after != std::string(reinterpret_cast<const char*>(data), size))
            std::abort();
    }
    return 0;
}
