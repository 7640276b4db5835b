// A model's properties by section and entry: integers with their debug
// values, and texts; the copy between models and the XML form in which the
// values that differ from their defaults travel inside experiments and
// model files.

#include <climits>
#include <cstdint>
#include <cwchar>
#include <mutex>
#include <string>
#include <utility>

#include "foundation/XMLEntities.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "model/ModelProperties.h"
#include "model/Model.h"
#include "model/ModelSetting.h"
#include "platform/format.h"

namespace {

// An entry that begins with "debug_" addresses the debug value of the
// property named by the rest.
const wchar_t* PropertyEntry(const wchar_t* entry, bool& debug) {
    debug = std::wcsncmp(entry, L"debug_", 6) == 0;
    return debug ? entry + 6 : entry;
}

bool IsProcessing(const wchar_t* section) { return std::wcscmp(section, L"processing") == 0; }

// The first decimal integer of a text as "%d" reads it: leading white space
// skipped, an optional sign, the digits; the rest ignored. False without
// digits. Values beyond the 32-bit range are held at its ends.
bool ReadDecimalInteger(const wchar_t* text, int& value) {
    if (!text) return false;
    wchar_t* end = nullptr;
    const long long read = std::wcstoll(text, &end, 10);
    if (end == text) return false;
    value = read > INT_MAX ? INT_MAX : read < INT_MIN ? INT_MIN : static_cast<int>(read);
    return true;
}

// One self-closing "ModelProperty" line at a depth.
void AppendModelPropertyLine(MyString& out, int depth, const wchar_t* section, const std::wstring& entry,
                             const wchar_t* value) {
    std::wstring line;
    AppendXmlIndent(line, depth);
    line += L"<ModelProperty section=\"";
    AppendXmlEscaped(line, section);
    line += L"\" entry=\"";
    AppendXmlEscaped(line, entry.c_str());
    line += L"\" value=\"";
    AppendXmlEscaped(line, value);
    line += L"\"/>\n";
    out.AppendWide(line.c_str());
}

}  // namespace

void ModelProperties::InitModelSettings() {
    std::lock_guard<std::mutex> guard(modelSettingsMutex);
    modelSettings.DeleteAll();
    for (const ModelSettingTableRow& row : ModelSettingTable()) modelSettings.Add(new ModelSetting(row));
}

ModelSetting* ModelProperties::FindModelSetting(const wchar_t* section, const wchar_t* entry) const {
    for (int i = 0; i < modelSettings.GetCount(); ++i) {
        ModelSetting* setting = modelSettings[i];
        if (std::wcscmp(setting->row->section, section) == 0 && std::wcscmp(setting->row->entry, entry) == 0)
            return setting;
    }
    return nullptr;
}

int ModelProperties::GetModelSettingsInt(const wchar_t* section, const wchar_t* entry) const {
    if (!section || !entry) return -1;
    bool debug = false;
    const wchar_t* name = PropertyEntry(entry, debug);
    std::lock_guard<std::mutex> guard(modelSettingsMutex);
    const ModelSetting* setting = FindModelSetting(section, name);
    if (!setting) return -1;
    if (IsProcessing(section)) return std::wcscmp(name, L"showresult") == 0 ? 1 : setting->integerValue;
    return debug ? setting->debugValue : setting->integerValue;
}

void ModelProperties::SetModelSettingsInt(const wchar_t* section, const wchar_t* entry, int value) {
    if (!section || !entry) return;
    bool debug = false;
    const wchar_t* name = PropertyEntry(entry, debug);
    std::lock_guard<std::mutex> guard(modelSettingsMutex);
    ModelSetting* setting = FindModelSetting(section, name);
    if (!setting) return;
    if (debug) {
        setting->debugValue = value;
        return;
    }
    if (IsProcessing(section)) setting->debugValue = std::wcscmp(name, L"showresult") == 0 ? 1 : value;
    setting->integerValue = value;
}

int ModelProperties::GetModelSettingsString(const wchar_t* section, const wchar_t* entry, MyString& text) const {
    if (!section || !entry) return 0;
    std::lock_guard<std::mutex> guard(modelSettingsMutex);
    const ModelSetting* setting = FindModelSetting(section, entry);
    if (!setting) return 0;
    text.Assign(setting->textValue);
    return 1;
}

void ModelProperties::SetModelSettingsString(const wchar_t* section, const wchar_t* entry, const wchar_t* text) {
    if (!section || !entry) return;
    bool debug = false;
    const wchar_t* name = PropertyEntry(entry, debug);
    {
        std::lock_guard<std::mutex> guard(modelSettingsMutex);
        ModelSetting* setting = FindModelSetting(section, name);
        if (!setting) return;
        if (setting->IsText()) {
            setting->textValue.AssignWide(text ? text : L"");
            return;
        }
    }
    int value = 0;
    if (ReadDecimalInteger(text, value)) SetModelSettingsInt(section, entry, value);
}

void ModelProperties::CopyModelSettingsFrom(const Model& source) {
    if (&source == &model) return;
    const ModelProperties& from = source.Properties();
    // Both mutexes in one order, by model index (then by address for models
    // without one), so that copies in opposite directions cannot deadlock.
    const Model* first = &model;
    const Model* second = &source;
    const auto order = [](const Model* model) {
        return std::pair(model->GetModelIndex(), reinterpret_cast<std::uintptr_t>(model));
    };
    if (order(second) < order(first)) std::swap(first, second);
    std::lock_guard<std::mutex> firstGuard(first->Properties().modelSettingsMutex);
    std::lock_guard<std::mutex> secondGuard(second->Properties().modelSettingsMutex);
    const int count = modelSettings.GetCount() < from.modelSettings.GetCount() ? modelSettings.GetCount()
                                                                                : from.modelSettings.GetCount();
    for (int i = 0; i < count; ++i) {
        modelSettings[i]->textValue.Assign(from.modelSettings[i]->textValue);
        modelSettings[i]->integerValue = from.modelSettings[i]->integerValue;
        modelSettings[i]->debugValue = from.modelSettings[i]->debugValue;
    }
}

int ModelProperties::WriteModelPropertiesXML(MyString& out, int& depth) {
    AppendXmlStartTag(out, L"ModelProperties", depth);
    {
        std::lock_guard<std::mutex> guard(modelSettingsMutex);
        const int lineDepth = depth + 1;
        for (int i = 0; i < modelSettings.GetCount(); ++i) {
            const ModelSetting& setting = *modelSettings[i];
            const ModelSettingTableRow& row = *setting.row;
            if (setting.IsText()) {
                if (std::wcscmp(setting.textValue.Text(), row.textDefault) != 0)
                    AppendModelPropertyLine(out, lineDepth, row.section, row.entry, setting.textValue.Text());
                continue;
            }
            if (setting.integerValue != row.integerDefault)
                AppendModelPropertyLine(out, lineDepth, row.section, row.entry,
                                        platform::FormatW(L"%d", setting.integerValue).c_str());
            if (setting.debugValue != row.debugDefault)
                AppendModelPropertyLine(out, lineDepth, row.section, std::wstring(L"debug_") + row.entry,
                                        platform::FormatW(L"%d", setting.debugValue).c_str());
        }
    }
    AppendXmlEndTag(out, L"ModelProperties", depth);
    return 1;
}

int ModelProperties::ReadModelPropertiesXML(const XMLSection* element) {
    if (!element) return 1;
    int position = 0;
    const XMLSection* properties = element->GetNextSectionByName(L"ModelProperties", position);
    if (!properties) return 1;
    // A value is taken as SetModelSettingsString takes it: a text property
    // its text ("debug_" aside), an integer property the value's integer with
    // the entry as written; an element missing an attribute, an unknown
    // entry or an integer that does not read change nothing.
    position = 0;
    while (const XMLSection* property = properties->GetNextSectionByName(L"ModelProperty", position)) {
        ++position;
        MyString section, entry, value;
        if (!property->GetAttribute(L"section", section) || !property->GetAttribute(L"entry", entry) ||
            !property->GetAttribute(L"value", value))
            continue;
        SetModelSettingsString(section.Text(), entry.Text(), value.Text());
    }
    model.Settings().ApplyGeneralSimulationProperties();
    return 1;
}
