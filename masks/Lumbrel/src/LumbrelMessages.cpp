/*
 * Looks up interface messages in the selected language and fills one value into them. A looked-up
 * text serves as a format only when it takes exactly one argument of the kind the overload passes;
 * otherwise the caller's English text replaces it. That English text is not checked, so it has to
 * fit the value itself.
 */
#include "lumbrel/LumbrelMessages.h"

#include <cwchar>

#include "foundation/LanguageToggle.h"

namespace lumbrel {

namespace {

// Whether a format takes exactly one argument: "%%" aside, one conversion
// whose letter is one of the letters (with flags, width, precision and an
// optional l).
bool TakesOneConversion(const std::wstring& format, const wchar_t* letters) {
    // With the letters "eEfFgG", "%.2f mm" and "%g%%" pass, while "%d" and "%f to %f" do not.
    int conversions = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != L'%') continue;
        if (i + 1 < format.size() && format[i + 1] == L'%') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < format.size() && std::wcschr(L"-+ #0123456789.", format[j])) ++j;
        if (j < format.size() && format[j] == L'l') ++j;
        // A "*" width, a foreign letter or a "%" at the very end fails here, since formatting
        // would then read an argument of another type or one never passed.
        if (j >= format.size() || !std::wcschr(letters, format[j])) return false;
        ++conversions;
        i = j;
    }
    return conversions == 1;
}

}  // namespace

std::wstring LumbrelMessage(const wchar_t* key, const wchar_t* english) {
    return g_languageToggle.GetMessageOr(key, english, 1);
}

void SetFormattedMessage(MyString* message, const wchar_t* key, const wchar_t* english, double value) {
    if (!message) return;
    std::wstring format = LumbrelMessage(key, english);
    if (!TakesOneConversion(format, L"eEfFgG")) format = english;
    message->Format(format.c_str(), value);
}

void SetFormattedMessage(MyString* message, const wchar_t* key, const wchar_t* english, const wchar_t* text) {
    if (!message) return;
    std::wstring format = LumbrelMessage(key, english);
    if (!TakesOneConversion(format, L"s")) format = english;
    // A null text is shown as nothing.
    message->Format(format.c_str(), text ? text : L"");
}

void SetFormattedMessage(MyString* message, const wchar_t* key, const wchar_t* english, int value) {
    if (!message) return;
    std::wstring format = LumbrelMessage(key, english);
    if (!TakesOneConversion(format, L"di")) format = english;
    message->Format(format.c_str(), value);
}

}  // namespace lumbrel
