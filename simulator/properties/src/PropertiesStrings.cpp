// The texts the property exports keep between calls.

#include "properties/PropertiesStrings.h"

#include <mutex>

namespace {
// Guards the three texts.
std::mutex g_propertiesTextMutex;
MyString g_propertiesTexts[3];

bool IsPropertiesText(PropertiesText which) { return which >= kPropertiesModelName && which <= kLastLibraryPath; }
}  // namespace

MyString GetPropertiesText(PropertiesText which) {
    if (!IsPropertiesText(which)) return MyString();
    std::lock_guard<std::mutex> guard(g_propertiesTextMutex);
    return MyString(g_propertiesTexts[which].Text());
}

void SetPropertiesText(PropertiesText which, const wchar_t* text) {
    if (!text || !IsPropertiesText(which)) return;
    MyString copy(text);  // the text may be a copy of this one
    std::lock_guard<std::mutex> guard(g_propertiesTextMutex);
    g_propertiesTexts[which].Assign(copy);
}

void ClearPropertiesStrings() {
    std::lock_guard<std::mutex> guard(g_propertiesTextMutex);
    g_propertiesTexts[kPropertiesModelName].Empty();
    g_propertiesTexts[kLastPropertiesString].Empty();
}
