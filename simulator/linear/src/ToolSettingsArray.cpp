// The flat settings list of the settings queries: the tree walked depth
// first, each group's own settings before its child groups.

#include "linear/ToolSettingsArray.h"

#include "foundation/ToolSettings.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlStruct.h"

namespace {

// Lists the settings below a group as structs with key, value, type, enumerations and properties.
// ToolSettingsToArray calls itself for each child with the same result and keys, and Wanted
// filters on the full dotted key. An empty keys array selects everything. The settings of the
// group first passed in are not listed, just those of the groups below it.
bool Wanted(const MyString& key, xrlArray* keys, bool all) {
    if (all) return true;
    for (int i = 0; i < keys->GetSize(); ++i) {
        const wchar_t* text = keys->GetStringPtr(i);
        if (text && key.CompareWide(text) == 0) return true;
    }
    return false;
}

}  // namespace

int ToolSettingsToArray(ToolSettings* group, xrlArray* result, xrlArray* keys) {
    if (!group || !result || !keys) return 0;
    const bool all = keys->GetSize() == 0;
    MyDeepDeleteArray<ToolSettings*>& children = group->GetChildren();
    for (int c = 0; c < children.GetCount(); ++c) {
        ToolSettings* child = children[c];
        if (!child) continue;
        MyDeepDeleteArray<ToolSetting*>& settings = child->GetSettings();
        for (int s = 0; s < settings.GetCount(); ++s) {
            ToolSetting* setting = settings[s];
            if (!setting) continue;
            MyString name, value, type;
            setting->GetTexts(name, value, type);
            MyString key;
            // A group name of "A.B" and a setting "C" give the key "A.B.C". With an empty group
            // name the key is "C", without a leading dot.
            child->GetFullName(key, L'.');
            if (!key.IsEmpty()) key.AppendChar(L'.');
            key.Append(name);
            // Tested before AddStruct, so that a setting not asked for leaves no empty entry in
            // the result.
            if (!Wanted(key, keys, all)) continue;
            xrlStruct* entry = result->AddStruct();
            // Returning here also skips the remaining children of this group; entries added so far
            // stay in result.
            if (!entry) return 0;
            if (!entry->SetString(wxString(L"key"), key.GetString() ? key.GetString() : L"") ||
                !entry->SetString(wxString(L"value"), value.GetString() ? value.GetString() : L"") ||
                !entry->SetString(wxString(L"type"), type.GetString() ? type.GetString() : L"")) {
                return 0;
            }
            if (xrlArray* enumerations = entry->GetArrayPtr(wxString(L"enumerations"))) {
                MyDeepDeleteArray<MyString*>& texts = setting->GetStrings();
                for (int i = 0; i < texts.GetCount(); ++i) {
                    // A missing text is added as an empty one, so the positions in the array stay
                    // those of the setting's own list. Missing properties, in contrast, are
                    // skipped below.
                    enumerations->AddString(texts[i] && texts[i]->GetString() ? texts[i]->GetString() : L"");
                }
            }
            if (xrlArray* properties = entry->GetArrayPtr(wxString(L"properties"))) {
                MyDeepDeleteArray<ToolSettingProperty*>& list = setting->GetProperties();
                for (int i = 0; i < list.GetCount(); ++i) {
                    if (!list[i]) continue;
                    if (xrlStruct* property = properties->AddStruct()) {
                        property->SetString(wxString(L"key"), list[i]->name.GetString() ? list[i]->name.GetString() : L"");
                        property->SetString(wxString(L"value"), list[i]->value.GetString() ? list[i]->value.GetString() : L"");
                    }
                }
            }
        }
        // A failure inside the child's subtree ends only that subtree.
        ToolSettingsToArray(child, result, keys);
    }
    return 1;
}
