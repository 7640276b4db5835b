// The status messages of the motor editor.

#include "torvane/StatusTexts.h"

#include "foundation/LanguageToggle.h"
#include "platform/resources.h"

namespace {

// Holds the editor's status messages and looks them up by number, asking the language service
// first and this table second. The grid's status constants, such as 8, 15 and 19 to 21, are these
// numbers, so renumbering an entry means changing them too. Entry 18 holds a %s that the lookup
// returns unfilled.
const platform::ResourceEntry kTorvaneStatusTexts[] = {
    PLATFORM_STRING(1, L"Motor not added, no parameters found"),
    PLATFORM_STRING(2, L"New motor added"),
    PLATFORM_STRING(3, L"Motor not copied, make a selection first"),
    PLATFORM_STRING(4, L"Selected motor copied"),
    PLATFORM_STRING(5, L"Motor not deleted, motor is read-only"),
    PLATFORM_STRING(6, L"Motor not deleted, make a selection first"),
    PLATFORM_STRING(7, L"Selected motor deleted"),
    PLATFORM_STRING(8, L"This parameter is read-only"),
    PLATFORM_STRING(9, L"Motor file not opened"),
    PLATFORM_STRING(10, L"Motor file not saved"),
    PLATFORM_STRING(11, L"Motor file opened"),
    PLATFORM_STRING(12, L"Motor file saved"),
    PLATFORM_STRING(13, L"This motor is read-only"),
    PLATFORM_STRING(14, L"Do you like to edit this motor?"),
    PLATFORM_STRING(15, L"Enter a unique keyname for this motor"),
    PLATFORM_STRING(16, L"Motor not found"),
    PLATFORM_STRING(17, L"Select a motor in the list"),
    PLATFORM_STRING(18, L"The motor database is incorrect for motor %s"),
    PLATFORM_STRING(19, L"A text may not hold a comma"),
    PLATFORM_STRING(20, L"A text may not hold a single quote"),
    PLATFORM_STRING(21, L"A number must be finite"),
};
PLATFORM_MODULE_RESOURCES(kTorvaneStatusTexts);

}  // namespace

namespace torvane {

std::wstring TorvaneStatusText(int number) {
    MyString text;
    if (g_languageToggle.GetStringById(number, text)) return text.GetString();
    wchar_t buffer[512] = {};
    // The table's own address selects the module, so the string comes from the library that holds
    // this code and not from the program that loaded it. A result of 0 means no such string and
    // yields an empty text; the buffer limits a message to 511 characters.
    const int length = LoadStringW(platform::ModuleOfAddress(kTorvaneStatusTexts), static_cast<UINT>(number), buffer, 512);
    return std::wstring(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

}  // namespace torvane
