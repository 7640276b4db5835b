// The generic forms of the methods' settings: every form walks the settings
// table that the method's classes declare (MethodSettings.h) and adds the
// method's key name around it. Every form stores what it reads; only a run
// refuses settings that would never advance.

#include "engine/MethodSettings.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/IntegrationMethod.h"
#include "engine/RunSpecText.h"
#include "engine/Simulator.h"
#include "foundation/ToolSettings.h"

namespace {

std::string Narrow(const MyString& text) {
    std::string narrow;
    for (const wchar_t* c = text.GetString(); c && *c; ++c)
        narrow += static_cast<char>(*c);
    return narrow;
}

bool HasKeyLines(const MethodSettingRows& rows) {
    for (const SettingRow* row : rows)
        if (row->text == SettingText::KeyLine) return true;
    return false;
}

// The settings that did not read, each as the simulator's error.
void Report(Simulator* simulator, const std::vector<std::wstring>& errors) {
    for (const std::wstring& error : errors)
        if (simulator) simulator->ReportError(error.c_str(), -1);
}

} // namespace

MethodSettingRows IntegrationMethod::SettingRows() const {
    MethodSettingRows rows;
    CollectSettings(rows);
    return rows;
}

// ---- Old line-per-key form ----

int IntegrationMethod::ReadRunSpecLine(const char* line) {
    return SettingRows().ReadOldLine(*this, line) == SettingLineResult::Read ? 1 : 0;
}

// ---- Text form ----

int IntegrationMethod::WriteSettings(std::ostream& out) {
    const MethodSettingRows rows = SettingRows();
    if (rows.empty()) return 1;
    const std::string key = Narrow(keyName);
    if (keyedSettings) out << key << kRunSpecLineEnd;
    rows.WriteValues(*this, out);
    if (!keyedSettings) return 1;
    out << kRunSpecLineEnd;
    if (!HasKeyLines(rows)) return 1;
    rows.WriteKeyLines(*this, out);
    out << "End" << key << kRunSpecLineEnd;
    return 1;
}

int IntegrationMethod::ReadSettings(std::istream& in) {
    const MethodSettingRows rows = SettingRows();
    // A value that does not read keeps the setting and is reported.
    std::vector<std::wstring> errors;
    rows.ReadValues(*this, in, kEverySettingsVersion, &errors);
    Report(simulator, errors);
    if (!HasKeyLines(rows)) return 1;
    // The rest of the values line, then key lines until the first line that
    // is not one (normally the end key); a key line whose value does not
    // read is reported and the reading goes on.
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) std::getline(in, line);
    for (int guard = 0; guard < 64 && in; ++guard) {
        if (line.size() > 2047) line.resize(2047);
        std::wstring error;
        const SettingLineResult read = rows.ReadKeyLine(*this, line.c_str(), kEverySettingsVersion, &error);
        if (read == SettingLineResult::NotMine) break;
        if (read == SettingLineResult::Bad) Report(simulator, {error});
        if (!std::getline(in, line)) break;
    }
    return 1;
}

// ---- XML form ----

int IntegrationMethod::WriteProperties(MyString& text, int depth) {
    SettingRows().WriteXml(*this, text, depth);
    return 1;
}

int IntegrationMethod::ReadProperties(const XMLSection* section) {
    // A value that does not read keeps the setting and is reported as the
    // simulator's own settings are.
    std::vector<std::wstring> errors;
    SettingRows().ReadXml(*this, section, kEverySettingsVersion, &errors);
    Report(simulator, errors);
    return 1;
}

// ---- Report ----

void IntegrationMethod::WriteReport(MyArray<MyString*>& lines) {
    const MethodSettingRows rows = SettingRows();
    if (rows.empty()) return;
    if (keyedSettings) AddReportLine(lines, new MyString(keyName.GetString()));
    rows.WriteReport(*this, lines);
}

// ---- Scripting ----

int IntegrationMethod::ListSettings(ToolSettings* group) {
    const MethodSettingRows rows = SettingRows();
    if (rows.empty()) return 0;
    ToolSettings* own = keyedSettings ? CreateSettingsGroup(group) : group;
    if (!own) return 0;
    return rows.ListSettings(*this, own);
}

int IntegrationMethod::GetOrSetSetting(const MyString& name, MyString& value) {
    if (!name.GetString()) return 0;
    return SettingRows().GetOrSetSetting(*this, name.GetString(), value, unknownSettingAnswer);
}
