// A model's properties by section and entry: one record per row of the
// property table (model/ModelSettingTable.h), in its order; integers with
// their debug values, and texts. Names compare with case and whole; an
// entry that begins with "debug_" addresses the debug value of the property
// named by the rest. Any thread may call these: the records are guarded by
// modelSettingsMutex, and texts are handed out as copies. The model holds
// one (Model::Properties).
#pragma once

#include <mutex>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "model/ModelSetting.h"
#include "platform/export.h"

class Model;
class XMLSection;

class VELTRA_EXPORT ModelProperties {
public:
    explicit ModelProperties(Model& model) : model(model) {}
    ModelProperties(const ModelProperties&) = delete;
    ModelProperties& operator=(const ModelProperties&) = delete;

    // Deletes any records and makes them anew with the table's defaults
    // (called by the model's constructor).
    void InitModelSettings();
    // The integer (or debug) value; -1 when the model has no such property.
    // In section "processing" the entry "showresult" always gives 1 and the
    // others their value, with or without "debug_".
    int GetModelSettingsInt(const wchar_t* section, const wchar_t* key) const;
    // Sets the value (with "debug_" the debug value); in section
    // "processing" a plain set also sets the debug value (to 1 for
    // "showresult"). Nothing for a property the model has not.
    void SetModelSettingsInt(const wchar_t* section, const wchar_t* key, int value);
    // A copy of a property's text (empty for an integer property); 0 when
    // the model has no such property. No "debug_" form.
    int GetModelSettingsString(const wchar_t* section, const wchar_t* key, MyString& text) const;
    // A text property takes the text; an integer property the text's first
    // decimal integer as SetModelSettingsInt takes it (nothing without one).
    void SetModelSettingsString(const wchar_t* section, const wchar_t* key, const wchar_t* text);
    // Every property of the source takes its place here by position: text,
    // value and debug value. Both models' mutexes are taken in the order of
    // their model indexes.
    void CopyModelSettingsFrom(const Model& source);
    // The "ModelProperties" element at the depth (start and end tag always),
    // with one escaped "ModelProperty" line (section, entry, value) two
    // levels deeper for each value, normal or debug, that differs from its
    // default; 1.
    int WriteModelPropertiesXML(MyString& out, int& depth);
    // Takes the values of the "ModelProperties" child of the element, when
    // there is one, as SetModelSettingsString does (elements lacking an
    // attribute, and unknown entries, are skipped; nothing else is reset),
    // then applies the general simulation properties; 1.
    int ReadModelPropertiesXML(const XMLSection* element);

private:
    // The model's properties in their fixed order; the first of a section
    // and entry (the caller holds modelSettingsMutex).
    ModelSetting* FindModelSetting(const wchar_t* section, const wchar_t* entry) const;
    MyDeepDeleteArray<ModelSetting*> modelSettings;
    // modelSettingsMutex guards the records of modelSettings: their values
    // are set by the host's thread and read by the model's thread, the code
    // generators and the experiment writers.
    mutable std::mutex modelSettingsMutex;
    Model& model;
};
