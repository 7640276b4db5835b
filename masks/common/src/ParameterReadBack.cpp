// The read-back of a parameter value from a type text.

#include "masks/ParameterReadBack.h"

#include <cwchar>

#include "platform/format.h"

namespace masks {
namespace {

bool IsReadBackSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// " = %lg" at p: white space, "=", white space, a number.
bool ScanAssignedNumber(const wchar_t* p, double& value) {
    while (IsReadBackSpace(*p)) ++p;
    if (*p != L'=') return false;
    ++p;
    while (IsReadBackSpace(*p)) ++p;
    const wchar_t* end = nullptr;
    const double read = platform::StrToDouble(p, &end);
    if (end == p) return false;
    value = read;
    return true;
}

}  // namespace

bool ReadBackNumber(const MyString& text, const wchar_t* name, double& value) {
    if (!name || !*name) return false;
    const wchar_t* chars = text.Text();
    const int nameLength = static_cast<int>(std::wcslen(name));
    for (int at = text.FindFrom(name, 0); at >= 0; at = text.FindFrom(name, at + 1)) {
        if (ScanAssignedNumber(chars + at + nameLength, value)) return true;
    }
    return false;
}

}  // namespace masks
