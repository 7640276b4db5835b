// A tree that describes the adjustable settings of a tool (run settings,
// options of an integration method) so that a generic client can list and
// edit them. Groups nest; each group holds settings; each setting has a
// name, its value as text, a type name, the allowed values of an enumerated
// setting and named properties (such as "lowerbound"). The tree only
// describes: applying a changed value is the owning tool's business.
//
// A group owns its settings and its child groups; a child registers itself
// with its parent when it is constructed, so a tree is built from the root
// down and destroyed by deleting the root. Lists keep the order of adding.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class ToolSettingProperty {
public:
    ToolSettingProperty(const wchar_t* propertyName, const wchar_t* propertyValue)
        : name(propertyName), value(propertyValue) {}

    MyString name;
    MyString value;
};

class ToolSetting {
public:
    ToolSetting(const wchar_t* settingName, const wchar_t* settingValue, const wchar_t* settingType);
    ToolSetting(const ToolSetting&) = delete;
    ToolSetting& operator=(const ToolSetting&) = delete;

    // Appends a property; 0 when either text is null (an empty text is fine).
    int AddProperty(const wchar_t* propertyName, const wchar_t* propertyValue);
    // Appends an allowed value; 0 for a null text.
    int AddString(const wchar_t* text);
    // Copies name, value and type out; always 1.
    int GetTexts(MyString& outName, MyString& outValue, MyString& outType) const;

    MyDeepDeleteArray<MyString*>& GetStrings() { return strings; }
    MyDeepDeleteArray<ToolSettingProperty*>& GetProperties() { return properties; }

    MyString name;
    MyString value;
    MyString type;
    MyDeepDeleteArray<ToolSettingProperty*> properties;
    MyDeepDeleteArray<MyString*> strings;
};

class ToolSettings {
public:
    // An empty group, appended to the parent's children when there is one.
    ToolSettings(ToolSettings* parentGroup, const wchar_t* groupName);
    // Virtual, so a group of a derived kind is destroyed whole by its parent.
    virtual ~ToolSettings() = default;
    ToolSettings(const ToolSettings&) = delete;
    ToolSettings& operator=(const ToolSettings&) = delete;

    // Creates a setting from the three texts, appends it and returns it; null
    // when it could not be added.
    ToolSetting* AddToolSetting(const wchar_t* settingName, const wchar_t* settingValue,
                                const wchar_t* settingType);

    MyDeepDeleteArray<ToolSettings*>& GetChildren() { return children; }
    MyDeepDeleteArray<ToolSetting*>& GetSettings() { return settings; }
    ToolSettings* GetParent() const { return parent; }
    const MyString& GetName() const { return name; }

    // Appends the names of the ancestors from the root down joined with ".",
    // then the separator and this group's name (a root appends only its own
    // name). Always 1.
    int GetFullName(MyString& out, wchar_t separator) const;

private:
    // Destroyed in reverse order: the name, then the children, then the
    // settings.
    MyDeepDeleteArray<ToolSetting*> settings;
    MyDeepDeleteArray<ToolSettings*> children;
    ToolSettings* parent;
    MyString name;
};
