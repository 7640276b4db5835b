// Reading a template file into a text with a chosen line end.
#include <string>

#include "foundation/TemplatePreprocessor.h"
#include "platform/files.h"
#include "platform/text.h"

int ReadTextFile(const wchar_t* path, MyString& text, int lineEnd) {
    text.Empty();
    std::string bytes;
    if (!path || !platform::ReadWholeFile(platform::NativePath(std::wstring_view(path)), &bytes)) return 0;
    const wchar_t* end = lineEnd == 0 ? L"\r\n" : lineEnd == 1 ? L"\r" : L"\n";
    std::wstring out;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t stop = start;
        while (stop < bytes.size() && bytes[stop] != '\r' && bytes[stop] != '\n' && bytes[stop] != '\0')
            ++stop;
        // Each line is decoded as a whole, so multi-byte characters survive.
        out += platform::Utf8ToWide(std::string_view(bytes).substr(start, stop - start));
        out += end;
        if (stop < bytes.size() && bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n')
            ++stop;
        start = stop + 1;
    }
    text.AssignWide(out.c_str());
    return 1;
}
