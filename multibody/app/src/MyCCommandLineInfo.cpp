// The editor's command line: the framework's parameters and the host's
// named arguments.
#include "multibody/MyCCommandLineInfo.h"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/text.h"

namespace {

// A decimal number as a "%d" scan reads it: blanks, an optional sign, at
// least one digit, whatever follows ignored. False (nothing read) without a
// digit or past 64 bits.
struct ScannedDecimal {
    bool negative = false;
    uint64_t magnitude = 0;
};
bool ScanDecimal(const std::wstring& text, ScannedDecimal* out) {
    size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t' || text[i] == L'\n' || text[i] == L'\r' ||
                               text[i] == L'\v' || text[i] == L'\f'))
        ++i;
    ScannedDecimal number;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) number.negative = text[i++] == L'-';
    const size_t firstDigit = i;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        const uint64_t digit = static_cast<uint64_t>(text[i] - L'0');
        if (number.magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) return false;
        number.magnitude = number.magnitude * 10 + digit;
    }
    if (i == firstDigit) return false;
    *out = number;
    return true;
}

}  // namespace

MyCCommandLineInfo::~MyCCommandLineInfo() = default;

void MyCCommandLineInfo::ParseParam(LPCWSTR param, BOOL flag, BOOL last) {
    CCommandLineInfo::ParseParam(param, flag, last);
    if (!param) return;
    const std::wstring text = param;
    const size_t equals = text.find(L'=');
    if (equals == std::wstring::npos || equals == 0) return;
    const std::wstring name = text.substr(0, equals);
    const std::wstring value = text.substr(equals + 1);
    ScannedDecimal number;
    if (platform::EqualsNoCase(name, L"WindowHandle")) {
        // Handles are never negative: a negative number names no window.
        if (ScanDecimal(value, &number) && !number.negative) windowHandle = number.magnitude;
    } else if (platform::EqualsNoCase(name, L"CallbackMessageID")) {
        constexpr uint64_t kLargest = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
        if (ScanDecimal(value, &number) && number.magnitude <= kLargest + (number.negative ? 1 : 0))
            callbackMessageId = number.negative ? static_cast<int32_t>(-static_cast<int64_t>(number.magnitude))
                                                : static_cast<int32_t>(number.magnitude);
    } else if (platform::EqualsNoCase(name, L"SubmodelName")) {
        submodelName.AssignWide(value.c_str());
    }
}
