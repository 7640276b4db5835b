// XML helpers of the scene tests: a parsed element from a text, and the text
// of a value written by a writer.
#pragma once

#include <memory>
#include <string>

#include "foundation/MyString.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"

namespace scene_test {

// Holds a parsed document; Root() is the top element of the text.
class ParsedXml {
public:
    explicit ParsedXml(const std::wstring& text) { loaded = document.LoadString(text.c_str()); }
    bool Loaded() const { return loaded == 1; }
    XMLSection* Root() const {
        XMLSection* root = document.GetRoot();
        if (!root) return nullptr;
        int position = 0;
        return root->GetNextSection(position);
    }

private:
    XMLDocument document;
    int loaded = 0;
};

// Text without blanks and line breaks, for comparing written XML.
inline std::wstring Squeeze(const wchar_t* text) {
    std::wstring out;
    for (const wchar_t* p = text; p && *p; ++p) {
        if (*p != L' ' && *p != L'\n' && *p != L'\r' && *p != L'\t') out += *p;
    }
    return out;
}

// The text of an element named name holding what write(text, depth) appends
// at depth 1, as the element of an object of a scene.
template <typename Write>
std::wstring ElementText(const wchar_t* name, Write write) {
    MyString text;
    text.Format(L"<%s>\n", name);
    int depth = 1;
    write(text, depth);
    MyString end;
    end.Format(L"</%s>\n", name);
    text.Append(end);
    return text.GetString();
}

}  // namespace scene_test
