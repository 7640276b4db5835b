// The logged data export file: the newest run of chosen variables as the
// columns of a comma-separated text.
#include <string>
#include <vector>

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "plot/PlotManager.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

struct Column {
    const Run* run;
    std::string name;  // code page 1252, as the file stores names
    std::string unit;
    UnitConversion conversion;  // stored values to the unit the header names
};

std::string Ansi(const MyString& text) { return platform::WideToCp1252(text.GetString()); }

}  // namespace

int PlotManager::WriteDataColumns(const MyArray<MyString*>& names, std::string& out, int listStyle) {
    std::vector<Column> columns;
    for (int i = 0; i < names.GetCount(); ++i) {
        if (!names[i]) continue;
        VariableData* variable = FindVariableData(names[i]->GetString());
        if (!variable) continue;
        const Run* run = variable->GetRun(0);
        if (!run) return 0;
        bool taken = false;
        for (const Column& column : columns) taken = taken || column.run == run;
        if (taken || run->GetCount() == 0) continue;
        MyString unit;
        variable->GetUnit(unit);
        columns.push_back({run, Ansi(*names[i]), Ansi(unit), variable->GetConversion()});
    }
    if (columns.empty()) return 0;
    int count = columns[0].run->GetCount();
    for (const Column& column : columns)
        if (column.run->GetCount() != count) return 0;

    std::string text;
    if (listStyle) {
        text += "t";
        text += kLineEnd;
        text += std::to_string(columns.size()) + kLineEnd;
        for (const Column& column : columns) text += "\"" + column.name + "\"" + kLineEnd;
    } else {
        for (size_t c = 0; c < columns.size(); ++c) {
            if (c > 0) text += ",";
            text += QuotedCsvField(columns[c].unit.empty() ? columns[c].name
                                                           : columns[c].name + "{" + columns[c].unit + "}");
        }
        text += kLineEnd;
    }
    for (int k = 0; k < count; ++k) {
        for (size_t c = 0; c < columns.size(); ++c) {
            if (c > 0) text += ",";
            // In the unit the header names, as the model's data files are,
            // so that reading the file back gives the stored values again.
            text += platform::FormatA("%.15lg", columns[c].conversion.Apply((*columns[c].run)[k]));
        }
        text += kLineEnd;
    }
    out += text;
    return 1;
}

int PlotManager::WriteDataFile(const MyString& fileName, const MyArray<MyString*>& names, int overwrite) {
    if (fileName.IsEmpty()) return 0;
    if (FileExists(fileName.GetString()) && !overwrite) return 0;
    MyString extension;
    int listStyle = GetPathExtension(fileName.GetString(), extension) && extension.CompareNoCase(L"n") == 0 ? 1 : 0;
    std::string text;
    if (!WriteDataColumns(names, text, listStyle)) return 0;
    // Written whole under a temporary name, then renamed: an earlier file
    // stays as it was when anything fails.
    return platform::WriteFileAtomic(platform::WideToFileName(fileName.GetString()), text) ? 1 : 0;
}
