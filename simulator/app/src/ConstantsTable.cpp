/*
 * Reads named constants from the "Constants" section of an ini file and keeps them in file order
 * as objects the table owns. Load empties the table, then passes each line to ParseLine and stores
 * what it returns. One table serves the whole process: GetConstantsTable makes and loads it on
 * first use, ReleaseConstantsTable destroys it, and pointers obtained from it are invalid from
 * then on.
 */
#include "app/ConstantsTable.h"

#include <cwchar>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/IniFile.h"
#include "foundation/StringHelpers.h"
#include "platform/format.h"

namespace {

// The characters of the number at the start of a value text. A capital "E"
// continues the run as a small one does, so "6.674E-11" is one number.
bool IsNumberCharacter(wchar_t c) {
    return (c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.' || c == L'e' || c == L'E';
}

std::mutex g_tableMutex;                 // guards g_table
std::unique_ptr<ConstantsTable> g_table;  // the process's table

}  // namespace

ConstantsTable::ConstantsTable() : ConstantsTable(MyString(L"Constants.ini")) {}

ConstantsTable::ConstantsTable(const MyString& name) : fileName(name) { constants.SetGrowBy(1); }

ConstantsTable::~ConstantsTable() { Clear(); }

void ConstantsTable::Clear() {
    for (int i = constants.GetCount() - 1; i >= 0; --i) delete constants[i];
    constants.RemoveAll();
}

// Returns 0 only when the file cannot be read; a file without the section gives 1 and an empty
// table.
int ConstantsTable::Load() {
    Clear();
    IniFile ini(fileName);
    if (!ini.Read()) return 0;
    IniFileSection* section = ini.FindSection(L"Constants");
    if (!section) return 1;
    for (int i = 0; i < section->GetLineCount(); ++i) {
        MyString line;
        if (!section->GetLine(i, line)) continue;
        if (constStruct* constant = ParseLine(line)) {
            // A negative index means that the array did not take the pointer, so it is freed here.
            if (constants.Add(constant) < 0) delete constant;
        }
    }
    return 1;
}

// "c = 2.5E3 {m/s} speed" gives the name "c", the value 2500, the unit "m/s" and the description
// "speed". A line without "=" gives null.
constStruct* ConstantsTable::ParseLine(const MyString& line) {
    const std::wstring text = line.GetString() ? line.GetString() : L"";
    const size_t equals = text.find(L'=');
    if (equals == std::wstring::npos) return nullptr;
    auto constant = std::make_unique<constStruct>();
    constant->name = MyString(TrimmedText(text.substr(0, equals)).c_str());
    const std::wstring rest = TrimmedText(text.substr(equals + 1));
    size_t run = 0;
    while (run < rest.size() && IsNumberCharacter(rest[run])) ++run;
    const std::wstring number = rest.substr(0, run);
    // In the C locale, as the file is written whatever the user's locale.
    constant->value = platform::StrToDouble(number.c_str());
    std::wstring remainder = rest.substr(run);
    const size_t open = remainder.find(L'{');
    const size_t close = remainder.find(L'}');
    if (open != std::wstring::npos && close != std::wstring::npos && close > open) {
        constant->unit = MyString(TrimmedText(remainder.substr(open + 1, close - open - 1)).c_str());
        // The space keeps the words on either side of the braces apart.
        remainder.replace(open, close - open + 1, close - open + 1, L' ');
    }
    constant->description = MyString(TrimmedText(remainder).c_str());
    return constant.release();
}

const constStruct* ConstantsTable::GetConstant(int position) const {
    if (position < 0 || position >= constants.GetCount()) return nullptr;
    return constants[position];
}

ConstantsTable* GetConstantsTable() {
    std::lock_guard<std::mutex> lock(g_tableMutex);
    if (!g_table) {
        g_table = std::make_unique<ConstantsTable>();
        // The result is not looked at: after a failed load the empty table stays in use until it
        // is released.
        g_table->Load();
    }
    return g_table.get();
}

void ReleaseConstantsTable() {
    std::lock_guard<std::mutex> lock(g_tableMutex);
    g_table.reset();
}
