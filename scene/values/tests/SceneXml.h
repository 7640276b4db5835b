// XML helpers of the scene tests: a parsed element from a text, and the text
// of a value written by a writer.
#pragma once

#include <memory>
#include <string>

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

}  // namespace scene_test
