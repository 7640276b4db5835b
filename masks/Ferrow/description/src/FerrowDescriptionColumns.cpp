// Rebuilding the column list from the data file, keeping earlier choices.

#include <string>
#include <unordered_map>

#include "ferrow/DataFileHeader.h"
#include "ferrow/FerrowDescription.h"
#include "platform/format.h"

namespace ferrow {
namespace {

// The whole name is one number: the file had no heading.
bool IsNumber(const MyString& name) {
    if (name.IsEmpty()) return false;
    const wchar_t* end = nullptr;
    platform::StrToDouble(name.Text(), &end);
    return end != name.Text() && *end == 0;
}

void ReplaceEach(MyString& text, const wchar_t* characters, wchar_t by) {
    for (const wchar_t* c = characters; *c; ++c) text.ReplaceChar(*c, by);
}

void TakeChoices(tableEntry& entry, const tableEntry& old) {
    entry.used = old.used;
    entry.modelName.Assign(old.modelName);
    entry.isVariable = old.isVariable;
    if (entry.isVariable == 0) entry.modelName.ReplaceChar(L'\\', L'_');
}

}  // namespace

MyString ModelNameOfColumn(const MyString& columnName) {
    MyString name(columnName);
    ReplaceEach(name, L"[, -", L'_');
    name.Replace(L"]", L"");
    ReplaceEach(name, L"\\/.", L'_');
    const int open = name.FindChar(L'{');
    if (open > 0 && name.FindCharFrom(L'}', open + 1) >= 0) {
        MyString cut;
        name.Left(open, cut);
        name.Assign(cut);
    }
    ReplaceEach(name, L"{}()[]", L'_');
    if (name.GetLength() > 0 && name.GetAt(0) >= L'0' && name.GetAt(0) <= L'9') name.InsertAt(0, L'_');
    if (name.CompareWide(L"time") == 0) name.AssignWide(L"timeData");
    return name;
}

void CFerrowDescription::ReadDataFile(const MyString& path) {
    MyString file(path);
    dataFileName.Assign(file);
    endTime = -1.0;
    MyDeepDeleteArray<MyString*> names;
    if (!ReadDataFileHeader(file, names, endTime)) {
        DeleteColumns();
        return;
    }
    MyDeepDeleteArray<tableEntry*> old;
    old.AppendArray(columns);
    columns.RemoveAll();

    bool numbers = names.GetCount() > 0;
    for (int i = 0; i < names.GetCount() && numbers; ++i) numbers = IsNumber(*names[i]);
    for (int i = 0; i < names.GetCount(); ++i) {
        auto* entry = new tableEntry;
        if (numbers)
            entry->columnName.Format(L"Column%d", i + 1);
        else
            entry->columnName.Assign(*names[i]);
        entry->used = 1;
        entry->isVariable = 0;
        entry->modelName = ModelNameOfColumn(entry->columnName);
        AddColumn(entry);
    }

    // Each new column takes the choices of the first old column of its name,
    // found through the old names instead of a walk over all of them.
    std::unordered_map<std::wstring, const tableEntry*> firstOfName;
    firstOfName.reserve(static_cast<size_t>(old.GetCount()));
    for (int k = 0; k < old.GetCount(); ++k)
        if (old[k]->columnName.GetString()) firstOfName.emplace(old[k]->columnName.GetString(), old[k]);
    bool matched = false;
    for (int i = 0; i < columns.GetCount(); ++i) {
        const wchar_t* name = columns[i]->columnName.GetString();
        const auto it = name ? firstOfName.find(name) : firstOfName.end();
        if (it == firstOfName.end()) continue;
        TakeChoices(*columns[i], *it->second);
        matched = true;
    }
    // Placeholders read from the element's texts (one per column up to the
    // last one it reads) give their choices by position. The file may have
    // more columns than that, the element leaving its last ones unread: those
    // stay unused, as the texts have them, instead of every choice being
    // dropped for fresh ones.
    if (!matched && old.GetCount() > 0 && old.GetCount() <= columns.GetCount()) {
        bool placeholders = false;
        for (int i = 0; i < old.GetCount(); ++i) {
            const tableEntry& placeholder = *old[i];
            if (placeholder.columnName.Find(L"dataVar[") != 0) continue;
            placeholders = true;
            tableEntry& entry = *columns[i];
            entry.used = placeholder.used;
            if (entry.used == 1) entry.modelName.Assign(placeholder.modelName);
            entry.isVariable = placeholder.isVariable;
            if (entry.isVariable == 0) entry.modelName.ReplaceChar(L'\\', L'_');
        }
        if (placeholders)
            for (int i = old.GetCount(); i < columns.GetCount(); ++i) columns[i]->used = 0;
    }
}

}  // namespace ferrow
