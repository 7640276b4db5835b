// A model's properties by section and entry: integers with their debug
// values, and texts.

#include <algorithm>
#include <cwchar>
#include <mutex>

#include "model/Model.h"
#include "model/ModelSetting.h"

namespace {

// An entry that begins with "debug_" addresses the debug value of the
// property named by the rest.
const wchar_t* PropertyEntry(const wchar_t* entry, bool& debug) {
    debug = std::wcsncmp(entry, L"debug_", 6) == 0;
    return debug ? entry + 6 : entry;
}

bool IsProcessing(const wchar_t* section) { return std::wcscmp(section, L"processing") == 0; }

}  // namespace

ModelSetting* Model::FindModelSetting(const wchar_t* section, const wchar_t* entry) const {
    for (int i = 0; i < modelSettings.GetCount(); ++i) {
        ModelSetting* setting = modelSettings[i];
        if (std::wcscmp(setting->section.Text(), section) == 0 && std::wcscmp(setting->entry.Text(), entry) == 0)
            return setting;
    }
    return nullptr;
}

int Model::AddModelSetting(const wchar_t* section, const wchar_t* entry, const wchar_t* description,
                           const wchar_t* textDefault, int integerDefault, int debugDefault) {
    if (!section || !entry) return 0;
    auto* setting = new ModelSetting;
    setting->section.AssignWide(section);
    setting->entry.AssignWide(entry);
    setting->description.AssignWide(description ? description : L"");
    setting->isText = textDefault ? 1 : 0;
    setting->textValue.AssignWide(textDefault ? textDefault : L"");
    setting->integerValue = textDefault ? -1 : integerDefault;
    setting->debugValue = textDefault ? -1 : (IsProcessing(section) ? integerDefault : debugDefault);
    std::lock_guard<std::mutex> guard(modelSettingsMutex);
    if (modelSettings.Add(setting) < 0) {
        delete setting;
        return 0;
    }
    return 1;
}

int Model::GetModelSettingsCount() const {
    std::lock_guard<std::mutex> guard(modelSettingsMutex);
    return modelSettings.GetCount();
}

int Model::GetModelSettingsInt(const wchar_t* section, const wchar_t* entry) const {
    if (!section || !entry) return -1;
    bool debug = false;
    const wchar_t* name = PropertyEntry(entry, debug);
    std::lock_guard<std::mutex> guard(modelSettingsMutex);
    const ModelSetting* setting = FindModelSetting(section, name);
    if (!setting) return -1;
    if (IsProcessing(section)) return std::wcscmp(name, L"showresult") == 0 ? 1 : setting->integerValue;
    return debug ? setting->debugValue : setting->integerValue;
}

void Model::SetModelSettingsInt(const wchar_t* section, const wchar_t* entry, int value) {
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

int Model::GetModelSettingsString(const wchar_t* section, const wchar_t* entry, MyString& text) const {
    if (!section || !entry) return 0;
    std::lock_guard<std::mutex> guard(modelSettingsMutex);
    const ModelSetting* setting = FindModelSetting(section, entry);
    if (!setting) return 0;
    text.Assign(setting->textValue);
    return 1;
}

void Model::SetModelSettingsString(const wchar_t* section, const wchar_t* entry, const wchar_t* text) {
    if (!section || !entry) return;
    bool debug = false;
    const wchar_t* name = PropertyEntry(entry, debug);
    {
        std::lock_guard<std::mutex> guard(modelSettingsMutex);
        ModelSetting* setting = FindModelSetting(section, name);
        if (!setting) return;
        if (setting->isText) {
            setting->textValue.AssignWide(text ? text : L"");
            return;
        }
    }
    // An integer property reads the text's first decimal integer, as "%d"
    // does ("12abc" gives 12); a text without one changes nothing.
    if (!text) return;
    wchar_t* end = nullptr;
    const long value = std::wcstol(text, &end, 10);
    if (end == text) return;
    SetModelSettingsInt(section, entry, static_cast<int>(value));
}

void Model::CopyModelSettingsFrom(const Model& source) {
    if (&source == this) return;
    std::scoped_lock guard(modelSettingsMutex, source.modelSettingsMutex);
    const int count = std::min(modelSettings.GetCount(), source.modelSettings.GetCount());
    for (int i = 0; i < count; ++i) {
        modelSettings[i]->textValue.Assign(source.modelSettings[i]->textValue);
        modelSettings[i]->integerValue = source.modelSettings[i]->integerValue;
        modelSettings[i]->debugValue = source.modelSettings[i]->debugValue;
    }
}
