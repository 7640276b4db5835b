// The tool settings tree.
#include "foundation/ToolSettings.h"

ToolSetting::ToolSetting(const wchar_t* settingName, const wchar_t* settingValue, const wchar_t* settingType)
    : name(settingName), value(settingValue), type(settingType) {}

int ToolSetting::AddProperty(const wchar_t* propertyName, const wchar_t* propertyValue) {
    if (!propertyName || !propertyValue) return 0;
    auto* property = new ToolSettingProperty(propertyName, propertyValue);
    // A negative index means the array did not take the property, so it is still ours to delete.
    if (properties.Add(property) < 0) {
        delete property;
        return 0;
    }
    return 1;
}

int ToolSetting::AddString(const wchar_t* text) {
    if (!text) return 0;
    auto* copy = new MyString(text);
    if (strings.Add(copy) < 0) {
        delete copy;
        return 0;
    }
    return 1;
}

int ToolSetting::GetTexts(MyString& outName, MyString& outValue, MyString& outType) const {
    outName.Assign(name);
    outValue.Assign(value);
    outType.Assign(type);
    return 1;
}

ToolSettings::ToolSettings(ToolSettings* parentGroup, const wchar_t* groupName)
    : parent(parentGroup), name(groupName) {
    // A group hooks itself into its parent here, so callers only construct it. The parent's tree
    // deletes it later, so a group with a parent has to come from new.
    if (parent) parent->children.Add(this);
}

ToolSetting* ToolSettings::AddToolSetting(const wchar_t* settingName, const wchar_t* settingValue,
                                          const wchar_t* settingType) {
    auto* setting = new ToolSetting(settingName, settingValue, settingType);
    if (settings.Add(setting) < 0) {
        delete setting;
        return nullptr;
    }
    return setting;
}

int ToolSettings::GetFullName(MyString& out, wchar_t separator) const {
    if (parent) {
        // Ancestors are always joined with points; the caller's separator stands only before this
        // group's own name. With '/', "integrationmethod" below "simulator" below "model" gives
        // "model.simulator/integrationmethod".
        parent->GetFullName(out, L'.');
        out.AppendChar(separator);
    }
    // Appending keeps the ancestors' part written just above.
    out.Append(name);
    return 1;
}
