// Templates: a file read as text, its conditional blocks resolved and its
// keywords replaced, with keywords that refer to each other and to themselves.
#include <cstdint>

#include "FuzzSupport.h"
#include "foundation/TemplatePreprocessor.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MyDeepDeleteArray<keywordStruct> keywords;
    if (keywords.GetCount() == 0) {
        keywords.Add(new keywordStruct(L"A", L"1"));
        keywords.Add(new keywordStruct(L"B", L"false"));
        keywords.Add(new keywordStruct(L"N", L"42"));
        keywords.Add(new keywordStruct(L"Q", L"\"x y\""));
        keywords.Add(new keywordStruct(L"R", L"%S%-%R%"));
        keywords.Add(new keywordStruct(L"S", L"%A%%Q%"));
    }
    std::string path = fuzz_support::WriteInputFile("input.tmpl", data, size);
    MyString text;
    if (!ReadTextFile(platform::Utf8ToWide(path).c_str(), text, 2)) return 0;
    MyString once;
    ReplaceKeywords(text, once, keywords, 1);
    PreprocessText(text, keywords);
    MyString result;
    ReplaceKeywords(text, result, keywords, 0);
    return 0;
}
