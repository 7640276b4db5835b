// The model's data export and import settings: the entries, their binding
// to the model's variables, and the settings' text, XML and report forms.

#include "model/ExportData.h"

#include <cstdio>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "base/SimulatorLanguage.h"
#include "foundation/PathLists.h"
#include "foundation/SettingsTable.h"
#include "foundation/XMLFunctions.h"
#include "platform/files.h"
#include "foundation/XMLTree.h"
#include "model/Model.h"
#include "model/ModelLog.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"
#include "platform/text.h"

// ---- Entries ----

ExportVariable::ExportVariable(const MyString& name, Model* model, char letter, bool addToModel)
    : name(name), model(model) {
    // Without a model there is nothing to look the name up in, so the entry carries its name
    // alone.
    if (!model) return;
    Rebind();
    // A name the model already knows is read from the model's own storage. The time entry passes
    // addToModel as false and so may stay unbound until a later Rebind finds it.
    if (valuePointer || !addToModel) return;
    // The new variable is given this entry's ownValue as its storage, so the entry must not go
    // away while the model still refers to it.
    valuePointer = model->Variables().AddVariable(
        name, letter, 0, 0, &ownValue, MyString(L""),
        MyString(SimulatorMessage(L"IDS_AUTO_ADDED_VARIABLES", L"Automatically added data variable").c_str()));
    // Only a returned address equal to ownValue means that the model took this entry's storage.
    // The destructor relies on the flag to decide whether there is a variable to remove.
    addedVariable = valuePointer == &ownValue;
    // AddVariable hands back just the value's address; the second lookup fills in the variable
    // itself.
    if (addedVariable) Rebind();
}

ExportVariable::~ExportVariable() {
    // An entry bound to a variable that was there before it leaves the model as it is.
    if (!addedVariable || !model) return;
    // No model variable may keep pointing at this entry's value.
    SimulationLock lock;
    lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutStop);
    // The variable is found by the address of its storage, not by name, so a rename in between
    // does not matter.
    model->StoredRuns().RemoveVariableOfStorage(&ownValue);
}

// Looks the name up afresh. Both pointers are cleared first, so a name that is no longer found
// leaves nulls and not the addresses of an earlier binding.
void ExportVariable::Rebind() {
    variable = nullptr;
    valuePointer = nullptr;
    if (!model) return;
    int row = 0;
    int column = 0;
    variable = model->Variables().FindVariable(name, &row, &column, 1);
    if (!variable || !variable->GetValueStorage()) return;
    // Values lie row after row: in a variable of 3 rows and 4 columns, row 1, column 2 is at
    // offset 1 * 4 + 2 = 6. An index outside the variable falls back to its first value.
    if (row >= 0 && column >= 0 && row < variable->rows && column < variable->columns)
        valuePointer = variable->GetValueStorage() + row * variable->columns + column;
    else
        valuePointer = variable->GetValueStorage();
}

// ---- The settings table ----

struct ExportDataSettingsRows {
    // One table serves the key lines, the XML and the report, so a setting added as a row here
    // appears in all three. It is built at the first call and then shared by every ExportData.
    static const SettingsTable<ExportData>& Table() {
        static const SettingRow kRows[] = {
            {.value = SettingField<&ExportData::writeAsText>, .kind = SettingKind::Flag,
             .text = SettingText::KeyLine, .textKey = "WriteAsText", .xmlName = L"WriteAsText",
             .reportFormat = L"Write As Text:\t%s"},
            {.value = SettingField<&ExportData::readAsText>, .kind = SettingKind::Flag, .text = SettingText::KeyLine,
             .textKey = "ReadAsText", .xmlName = L"ReadAsText", .reportFormat = L"Read As Text:\t%s"},
            {.value = SettingField<&ExportData::writeHeader>, .kind = SettingKind::Flag,
             .text = SettingText::KeyLine, .textKey = "WriteHeader", .xmlName = L"WriteHeader",
             .reportFormat = L"Write Header:\t%s"},
            {.value = SettingField<&ExportData::readHeader>, .kind = SettingKind::Flag, .text = SettingText::KeyLine,
             .textKey = "ReadHeader", .xmlName = L"ReadHeader", .reportFormat = L"Read Header:\t%s"},
            {.value = SettingField<&ExportData::readFileName>, .text = SettingText::KeyLine,
             .textKey = "ReadFilename", .xmlName = L"ReadFilename", .xmlCData = true,
             .reportFormat = L"Read FileName:\t\"%s\""},
            {.value = SettingField<&ExportData::writeFileName>, .text = SettingText::KeyLine,
             .textKey = "WriteFilename", .xmlName = L"WriteFilename", .xmlCData = true,
             .reportFormat = L"Write FileName:\t\"%s\""},
            {.value = SettingField<&ExportData::doWrite>, .kind = SettingKind::Flag, .text = SettingText::KeyLine,
             .textKey = "DoWrite", .xmlName = L"DoWrite", .reportFormat = L"Do Write:\t%s"},
        };
        static const SettingsTable<ExportData> table(kRows);
        return table;
    }
};

namespace {

// With a name the format is filled in; without one it is taken literally, so a percent sign in it
// has no special meaning.
void AddExportReportLine(MyArray<MyString*>& lines, const wchar_t* format, const MyString* name = nullptr) {
    auto* line = new MyString;
    if (name)
        line->Format(format, name->Text());
    else
        line->AssignWide(format);
    AddReportLine(lines, line);
}

// The text after a leading double quote up to the last one (to the end
// without a second), else the whole line.
MyString ExportSettingsName(const std::string& line) {
    std::string text = line;
    if (!text.empty() && text[0] == '"') {
        text.erase(0, 1);
        // The first quote is already gone, so a lone leading quote finds no second one: "abc gives
        // abc. Searching from the end keeps inner quotes, so "a"b" gives a"b.
        const size_t close = text.rfind('"');
        if (close != std::string::npos) text.erase(close);
    }
    return MyString(platform::Utf8ToWide(text).c_str());
}

// std::getline takes away the LF only, while WriteSettingsText ends its lines with CR LF; the CR
// left over would otherwise become part of a value or name.
void StripLineEnd(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

// The folder of a file name, its last separator included; empty when it has
// none.
std::wstring FolderOfFileName(const MyString& name) {
    const std::wstring text = name.Text();
    const size_t slash = text.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : text.substr(0, slash + 1);
}

}  // namespace

// ---- The object ----

ExportData::ExportData(Model* model) : model(model) {
    exportVariables.SetGrowBy(1);
    importVariables.SetGrowBy(1);
    // The time entry finds the model's time variable when a run opens the
    // output; no variable is added for it.
    auto* time = new ExportVariable(MyString(L"time"), model, 'F', false);
    // A negative result means that the list did not take the entry, which then has no other owner.
    if (exportVariables.Add(time) < 0) delete time;
}

ExportData::~ExportData() {
    // The output is closed while the entries it writes still exist.
    CloseOutput();
    DeleteEntries(exportVariables);
    DeleteEntries(importVariables);
}

// Deleting an entry can also remove its automatically added variable from the model, under the
// simulation lock. The output columns are dropped with the entries because they are derived from
// them.
void ExportData::DeleteEntries(MyArray<ExportVariable*>& list) {
    list.DeleteAll();
    ForgetOutputColumns();
}

// The time entry made by the constructor goes too and is not put back here; after a Clear, time is
// exported only if it is added again by name.
void ExportData::Clear() {
    CloseOutput();
    DeleteEntries(exportVariables);
    DeleteEntries(importVariables);
    readFileName.AssignWide(L"");
    writeFileName.AssignWide(L"");
    doWrite = 0;
    // These values also stand for any key line that a settings text lacks, since ReadSettingsText
    // starts from a Clear.
    writeAsText = 1;
    readAsText = 1;
    readHeader = 1;
    writeHeader = 1;
}

// Entries hold raw addresses into the variables' storage, so they have to be looked up again once
// the model's variables have been rebuilt or moved.
void ExportData::RebindVariables() {
    for (int i = 0; i < exportVariables.GetCount(); ++i) exportVariables[i]->Rebind();
    for (int i = 0; i < importVariables.GetCount(); ++i) importVariables[i]->Rebind();
    ForgetOutputColumns();
}

// Only the names change here. The entries keep their present bindings until RebindVariables looks
// the new names up.
void ExportData::RenameVariables(const MyString& oldPrefix, const MyString& newPrefix) {
    for (int i = 0; i < exportVariables.GetCount(); ++i) ReplacePathPrefix(oldPrefix, newPrefix, exportVariables[i]->name);
    for (int i = 0; i < importVariables.GetCount(); ++i) ReplacePathPrefix(oldPrefix, newPrefix, importVariables[i]->name);
}

void ExportData::CollectFileNames(MyArray<MyString*>& list) const {
    for (const MyString* name : {&readFileName, &writeFileName}) {
        if (name->IsEmpty()) continue;
        // The list receives copies, so it stays valid when the settings change or this object goes
        // away.
        auto* copy = new MyString(*name);
        if (list.Add(copy) < 0) delete copy;
    }
}

namespace {

// The names of a list's entries, as MyStringEquals compares them (up to
// the first zero).
std::unordered_set<std::wstring> EntryNames(const MyArray<ExportVariable*>& list) {
    std::unordered_set<std::wstring> names;
    names.reserve(static_cast<size_t>(list.GetCount()));
    for (int i = 0; i < list.GetCount(); ++i)
        if (list[i]->name.GetString()) names.emplace(list[i]->name.GetString());
    return names;
}

}  // namespace

// Returns 1 only when an entry was added; an empty name, a duplicate or a failed Add gives 0. The
// readers pass a set of the list's names, which spares them a scan of the whole list for each
// name. That set must match the same list.
int ExportData::AddUnique(MyArray<ExportVariable*>& list, const MyString& name, char letter,
                          std::unordered_set<std::wstring>* listNames) {
    if (name.IsEmpty()) return 0;
    if (listNames) {
        if (listNames->count(name.GetString())) return 0;
    } else {
        for (int i = 0; i < list.GetCount(); ++i) {
            if (MyStringEquals(list[i]->name, name)) return 0;
        }
    }
    auto* entry = new ExportVariable(name, model, letter);
    ForgetOutputColumns();
    if (list.Add(entry) < 0) {
        // This also takes back a variable that the entry's constructor may have added to the
        // model.
        delete entry;
        return 0;
    }
    // Recorded only after the Add succeeded, so the set keeps matching the list and a name
    // repeated later in the same input is recognised.
    if (listNames) listNames->emplace(name.GetString());
    return 1;
}

int ExportData::AddExportVariable(const MyString& name) { return AddUnique(exportVariables, name, 'F'); }
int ExportData::AddImportVariable(const MyString& name) { return AddUnique(importVariables, name, 'F'); }

void ExportData::GetReport(MyArray<MyString*>& lines) {
    ExportDataSettingsRows::Table().WriteReport(*this, lines);
    AddExportReportLine(lines, L"Output Variables:");
    for (int i = 0; i < exportVariables.GetCount(); ++i) AddExportReportLine(lines, L"\t%s", &exportVariables[i]->name);
    if (exportVariables.GetCount() == 0) AddExportReportLine(lines, L"\tNo Output Variables");
    AddExportReportLine(lines, L"Import Variables:");
    for (int i = 0; i < importVariables.GetCount(); ++i) AddExportReportLine(lines, L"\t%s", &importVariables[i]->name);
    if (importVariables.GetCount() == 0) AddExportReportLine(lines, L"\tNo Import Variables");
}

// ---- File names relative to the reference file ----

void ExportData::MakeFileNamesRelative() {
    const std::wstring folder = FolderOfFileName(referenceFileName);
    for (MyString* name : {&readFileName, &writeFileName}) {
        const std::wstring text = name->Text();
        const size_t slash = text.find_last_of(L"\\/");
        if (slash == std::wstring::npos) continue;
        const std::wstring file = text.substr(slash + 1);
        if (folder + file == text) name->AssignWide(file.c_str());
    }
}

// ---- Text form ----

int ExportData::WriteSettingsText(std::ostream& out) {
    // This changes the stored file names themselves, not just the written text.
    MakeFileNamesRelative();
    ExportDataSettingsRows::Table().WriteKeyLines(*this, out);
    // Each list is a count line followed by that many quoted names, exports before imports.
    // ReadSettingsText depends on this order, as nothing in the text labels the lists.
    for (const MyArray<ExportVariable*>* list : {&exportVariables, &importVariables}) {
        out << list->GetCount() << "\r\n";
        // Quotes inside a name are not doubled; the reader takes everything up to the last quote,
        // so such a name comes back unchanged.
        for (int i = 0; i < list->GetCount(); ++i) out << '"' << platform::WideToUtf8((*list)[i]->name.Text()) << "\"\r\n";
    }
    return 1;
}

// Returns 1 for a line that belongs to the settings, even one with a bad value, and 0 for any
// other. ReadSettingsText takes the 0 as the end of the key lines.
int ExportData::ParseSettingLine(const char* line) {
    if (!line) return 0;
    // The write settings may change under an open output.
    ForgetOutputColumns();
    std::wstring error;
    switch (ExportDataSettingsRows::Table().ReadKeyLine(*this, line, kEverySettingsVersion, &error)) {
        case SettingLineResult::Read:
            return 1;
        case SettingLineResult::Bad:
            // A value that does not read (a file name without its quotes
            // among them) leaves the setting as it was, is logged, and the
            // lines after it are read.
            if (model) model->GetLog().LogError(error.c_str());
            return 1;
        case SettingLineResult::NotMine:
            break;
    }
    return 0;
}

int ExportData::ReadSettingsText(std::istream& in) {
    Clear();
    std::string line;
    while (std::getline(in, line)) {
        StripLineEnd(line);
        // The line that stops the loop is not lost: it stays in `line` and is read below as the
        // count of export names.
        if (!ParseSettingLine(line.c_str())) break;
    }
    int count = 0;
    // Without a count the result is 0, though the settings read so far remain in place.
    if (std::sscanf(line.c_str(), "%d", &count) != 1) return 0;
    // Each name takes a line: the count bounds nothing beyond what is there.
    std::unordered_set<std::wstring> names = EntryNames(exportVariables);
    for (int i = 0; i < count && std::getline(in, line); ++i) {
        StripLineEnd(line);
        // The count is of lines, not of entries: an empty or repeated name uses up its line
        // without adding anything.
        AddUnique(exportVariables, ExportSettingsName(line), 'F', &names);
    }
    // A text that ends after the export names is accepted and leaves the import list empty.
    if (!(in >> count)) return 1;
    // Reading the count stops right after its digits. The rest of that line must be consumed, or
    // it would be taken as the first import name.
    std::getline(in, line);
    // The set is built anew because a name may stand in both lists; only repeats within one list
    // are refused.
    names = EntryNames(importVariables);
    for (int i = 0; i < count && std::getline(in, line); ++i) {
        StripLineEnd(line);
        AddUnique(importVariables, ExportSettingsName(line), 'F', &names);
    }
    return 1;
}

// ---- XML form ----

int ExportData::WriteSettingsXML(MyString& out, int& depth) {
    // As in the text form, the stored file names are shortened before they are written.
    MakeFileNamesRelative();
    ExportDataSettingsRows::Table().WriteXml(*this, out, depth);
    const struct {
        const wchar_t* list;
        const wchar_t* entry;
        const MyArray<ExportVariable*>* entries;
    } kLists[] = {{L"ExportVariables", L"ExportVariable", &exportVariables},
                  {L"ImportVariables", L"ImportVariable", &importVariables}};
    for (const auto& list : kLists) {
        AppendXmlStartTag(out, list.list, depth);
        for (int i = 0; i < list.entries->GetCount(); ++i) {
            AppendXmlStartTag(out, list.entry, depth);
            AppendXmlElement(out, L"VariableName", (*list.entries)[i]->name.Text(), depth, 0, 1);
            AppendXmlEndTag(out, list.entry, depth);
        }
        // An empty list still gets its start and end tags.
        AppendXmlEndTag(out, list.list, depth);
    }
    return 1;
}

// Unlike ReadSettingsText, this does not clear first: settings absent from the section keep their
// values, and the names found are added to the entries already there. Only a null section gives 0.
int ExportData::ReadSettingsXML(const XMLSection* section) {
    if (!section) return 0;
    ForgetOutputColumns();
    // A value that does not read (an empty flag) keeps its setting and is
    // logged.
    std::vector<std::wstring> errors;
    ExportDataSettingsRows::Table().ReadXml(*this, section, kEverySettingsVersion, &errors);
    for (const std::wstring& error : errors)
        if (model) model->GetLog().LogError(error.c_str());
    const struct {
        const wchar_t* list;
        const wchar_t* entry;
        MyArray<ExportVariable*>* entries;
    } kLists[] = {{L"ExportVariables", L"ExportVariable", &exportVariables},
                  {L"ImportVariables", L"ImportVariable", &importVariables}};
    for (const auto& list : kLists) {
        const XMLSection* holder = section->FindSection(list.list);
        // A section without this list leaves its entries untouched.
        if (!holder) continue;
        int position = 0;
        std::unordered_set<std::wstring> names = EntryNames(*list.entries);
        while (XMLSection* child = holder->GetNextSectionByName(list.entry, position)) {
            // Moves the search past the child just found; otherwise the loop would meet the same
            // child again.
            ++position;
            MyString name;
            // A child without a VariableName is passed over, and the ones after it are still read.
            if (GetXmlChildString(child, L"VariableName", name)) AddUnique(*list.entries, name, 'F', &names);
        }
    }
    return 1;
}
