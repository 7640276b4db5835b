// The model's data export and import settings.

#include "model/ExportData.h"

#include <fstream>

#include "base/SimulatorLanguage.h"
#include "model/Model.h"
#include "platform/text.h"

namespace {

void AddLine(MyArray<MyString*>& lines, const MyString& text) {
    auto* line = new MyString(text);
    if (lines.Add(line) < 0) delete line;
}

const wchar_t* Flag(int value) { return value == 1 ? L"TRUE" : L"FALSE"; }

}  // namespace

ExportData::ExportData(Model* model) : model(model) { exportNames.emplace_back(L"time"); }

int ExportData::ReadDataFile() {
    std::ifstream in(platform::WideToUtf8(readFileName.GetString() ? readFileName.GetString() : L""),
                     std::ios::binary);
    if (in) return 1;
    if (model) {
        MyString text;
        text.Format(SimulatorMessage(L"CannotOpenFileWithName", L"Unable to open File \"%s\"").c_str(),
                    readFileName.GetString() ? readFileName.GetString() : L"");
        model->LogError(text.GetString());
    }
    return 0;
}

void ExportData::GetReport(MyArray<MyString*>& lines) const {
    MyString line;
    line.Format(L"Write As Text:\t%s", Flag(writeAsText));
    AddLine(lines, line);
    line.Format(L"Read As Text:\t%s", Flag(readAsText));
    AddLine(lines, line);
    line.Format(L"Write Header:\t%s", Flag(writeHeader));
    AddLine(lines, line);
    line.Format(L"Read Header:\t%s", Flag(readHeader));
    AddLine(lines, line);
    line.Format(L"Read FileName:\t\"%s\"", readFileName.GetString() ? readFileName.GetString() : L"");
    AddLine(lines, line);
    line.Format(L"Write FileName:\t\"%s\"", writeFileName.GetString() ? writeFileName.GetString() : L"");
    AddLine(lines, line);
    line.Format(L"Do Write:\t%s", Flag(doWrite));
    AddLine(lines, line);
    AddLine(lines, MyString(L"Output Variables:"));
    for (const MyString& name : exportNames) {
        line.Format(L"\t%s", name.GetString() ? name.GetString() : L"");
        AddLine(lines, line);
    }
    if (exportNames.empty()) AddLine(lines, MyString(L"\tNo Output Variables"));
    AddLine(lines, MyString(L"Import Variables:"));
    for (const MyString& name : importNames) {
        line.Format(L"\t%s", name.GetString() ? name.GetString() : L"");
        AddLine(lines, line);
    }
    if (importNames.empty()) AddLine(lines, MyString(L"\tNo Import Variables"));
}
