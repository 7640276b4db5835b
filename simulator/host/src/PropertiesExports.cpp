// The exports on model properties.

#include "host/PropertiesExports.h"

#include <string>

#include "base/SimulatorLanguage.h"
#include "experiments/ModelDescriptionStamps.h"
#include "host/ModelTable.h"
#include "host/ReturnBuffers.h"
#include "model/Model.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "properties/ModelDescriptionPage.h"
#include "properties/ModelDocumentationMaskPage.h"
#include "properties/ModelInfoPage.h"
#include "properties/ModelPropertiesSheet.h"
#include "properties/OptionPages.h"
#include "properties/ProcessingPage.h"
#include "properties/PropertiesStrings.h"
#include "properties/SimulatorModelPropertyPage.h"
#include "properties/UpdateFromLibraryDialog.h"
#include "views/ModelViews.h"

namespace {

// The message of a model name the sheet refuses; empty for a good name.
std::wstring RefusedNameText(const std::wstring& name) {
    if (name.empty()) return SimulatorMessage(L"EmptyNameMessage", L"Invalid Name: Name is empty");
    const wchar_t first = name[0];
    if (first >= L'0' && first <= L'9')
        return SimulatorMessage(L"NameStartsWithNumber", L"Invalid Name: Name may not start with a number");
    const bool letter = (first >= L'a' && first <= L'z') || (first >= L'A' && first <= L'Z') || first == L'_';
    if (!letter)
        return SimulatorMessage(L"NameStartsWithNonNormalChar",
                                L"Invalid Name: Name must start with normal chararcter ([a..z, A..Z])");
    return std::wstring();
}

std::wstring WithoutLeadingWhiteSpace(const wchar_t* text) {
    std::wstring name(text ? text : L"");
    const size_t first = name.find_first_not_of(L" \t\r\n");
    return first == std::wstring::npos ? std::wstring() : name.substr(first);
}

}  // namespace

// ---- Property sheets ----

int ModelPropertiesDialog(int index, int page) {
    // A model name makes the model properties sheet, which starts with the
    // description page; it is kept over the reopenings that a refused name
    // asks for, so that the edits stay.
    const bool modelProperties = GetPropertiesText(kPropertiesModelName).GetLength() > 0;
    CModelDescriptionPage descriptionPage;
    CModelInfoPage libraryPage;
    CModelDocumentationMaskPage backgroundPage;
    if (modelProperties) {
        MyString modelFile;
        if (ModelHolder model = GetModelFromIndex(index)) model->GetModelFileName(modelFile);
        libraryPage.SetProperties(modelFile.GetString(), GetPropertiesText(kLastLibraryPath).Text(),
                                  GetPropertiesText(kLastPropertiesString).Text());
        descriptionPage.SetProperties(GetPropertiesText(kPropertiesModelName).Text(),
                                      GetPropertiesText(kLastPropertiesString).Text());
        backgroundPage.SetProperties(GetPropertiesText(kLastPropertiesString).Text());
    }
    for (;;) {
        const std::wstring title = modelProperties
                                       ? SimulatorMessage(L"ModelProperties", L"Veltra Model Properties")
                                       : SimulatorMessage(L"GeneralPropertiesSheetTitle", L"Veltra General Properties");
        ModelHolder model = GetModelFromIndex(index);
        CModelPropertiesSheet sheet(title.c_str());
        if (modelProperties) {
            sheet.AddPage(&descriptionPage);
            sheet.AddPage(&libraryPage);
            sheet.AddPage(&backgroundPage);
        }
        // With a model, its processing and simulator pages; start page 2 is
        // the simulator page, 9 the description page.
        CProcessingPage processingPage;
        CSimulatorModelPropertyPage simulatorPage;
        if (model) {
            processingPage.SetModel(model.get());
            simulatorPage.SetModel(model.get());
            sheet.AddPage(&processingPage);
            sheet.AddPage(&simulatorPage);
            if (page == 2) sheet.m_psh.nStartPage = static_cast<UINT>(sheet.GetPageIndex(&simulatorPage));
        }
        // The general properties: the application's option pages after them.
        CGraphEditorPropertyPage editorPage;
        CPlotPropertiesPage plotsPage;
        CPathsPropertiesPage pathsPage;
        CInterfacePropertiesPage interfacePage;
        if (!modelProperties) {
            sheet.AddPage(&editorPage);
            sheet.AddPage(&plotsPage);
            sheet.AddPage(&pathsPage);
            sheet.AddPage(&interfacePage);
        }
        if (page == 9 && modelProperties) sheet.m_psh.nStartPage = static_cast<UINT>(sheet.GetPageIndex(&descriptionPage));
        if (sheet.DoModal() != IDOK) {
            ClearPropertiesStrings();
            return 0;
        }
        if (model) model->Settings().ApplyGeneralSimulationProperties();
        const int count = GetModelTableCount();
        for (int i = 0; i < count; ++i) {
            if (ModelHolder open = GetModelFromIndex(i)) {
                open->Settings().ReadApplicationSettings();
                open->Settings().ApplyScriptingServerSettings();
            }
        }
        if (!modelProperties) return 1;
        const std::wstring name = WithoutLeadingWhiteSpace(descriptionPage.GetName().GetString());
        SetPropertiesText(kPropertiesModelName, name.c_str());
        const std::wstring refused = RefusedNameText(name);
        if (refused.empty()) {
            // The library file of the page, then the pages' fields in order.
            SetPropertiesText(kLastLibraryPath, libraryPage.GetLibraryFile().GetString());
            MyString text = GetPropertiesText(kLastPropertiesString);
            libraryPage.StoreProperties(text);
            descriptionPage.StoreProperties(text);
            backgroundPage.StoreProperties(text);
            SetPropertiesText(kLastPropertiesString, text.Text());
            return 1;
        }
        const std::wstring caption = SimulatorMessage(L"IDS_VELTRA_ERROR_STRING", L"Veltra Error");
        ::MessageBox(nullptr, refused.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
        page = 9;
    }
}

int GeneralPropertiesDialog(int) {
    ClearPropertiesStrings();
    return ModelPropertiesDialog(-1, 0);
}

const wchar_t* ModelAttributesDialog(int index, const wchar_t* name, const wchar_t* properties) {
    SetPropertiesText(kPropertiesModelName, name);
    SetPropertiesText(kLastPropertiesString, properties);
    if (!ModelPropertiesDialog(index, 9)) {
        ClearPropertiesStrings();
        return nullptr;
    }
    return ReturnText(GetPropertiesText(kPropertiesModelName));
}

// ---- Kept texts and the description block ----

void SetLastPropertiesString(const wchar_t* text) { SetPropertiesText(kLastPropertiesString, text); }

const wchar_t* GetLastPropertiesString(void) { return ReturnText(GetPropertiesText(kLastPropertiesString)); }

void SetLastLibraryPath(const wchar_t* path) { SetPropertiesText(kLastLibraryPath, path); }

const wchar_t* GetLastLibraryPath(void) { return ReturnText(GetPropertiesText(kLastLibraryPath)); }

const wchar_t* GetLibraryPathFromModelProperties(const wchar_t* text) {
    SetPropertiesText(kLastPropertiesString, text ? text : L"");
    MyString path;
    if (!ReadLibraryPathFromDescription(text, path)) path.Empty();
    SetPropertiesText(kLastLibraryPath, path.Text());
    return ReturnText(path);
}

const wchar_t* UpdateTimeStamp(const wchar_t* text) {
    MyString updated;
    if (!UpdateDescriptionTimeStamp(text, updated)) return nullptr;
    SetPropertiesText(kLastPropertiesString, updated.Text());
    return ReturnText(updated);
}

const wchar_t* AboutToSaveXML(const wchar_t* libraryPath, const wchar_t* text) {
    MyString prepared;
    if (!PrepareModelInformationForSave(libraryPath, text, prepared)) return ReturnText(text ? text : L"");
    return ReturnText(prepared);
}

// ---- A model's properties by section and entry ----

void CopyModelPropertySettings(int sourceIndex, int targetIndex) {
    ModelHolder source = GetModelFromIndex(sourceIndex);
    ModelHolder target = GetModelFromIndex(targetIndex);
    if (source && target) target->Properties().CopyModelSettingsFrom(*source);
}

int GetModelSettingsInt(const wchar_t* section, const wchar_t* entry, int index) {
    return WithModel(index, -1, [&](Model& model) { return model.Properties().GetModelSettingsInt(section, entry); });
}

void SetModelSettingsInt(const wchar_t* section, const wchar_t* entry, int value, int index) {
    WithModel(index, [&](Model& model) { model.Properties().SetModelSettingsInt(section, entry, value); });
}

const wchar_t* GetModelSettingsString(const wchar_t* section, const wchar_t* entry, int index) {
    return WithModel(index, static_cast<const wchar_t*>(nullptr), [&](Model& model) -> const wchar_t* {
        MyString text;
        return model.Properties().GetModelSettingsString(section, entry, text) ? ReturnText(text) : nullptr;
    });
}

void SetModelSettingsString(const wchar_t* section, const wchar_t* entry, const wchar_t* value, int index) {
    WithModel(index, [&](Model& model) { model.Properties().SetModelSettingsString(section, entry, value); });
}

// ---- The host's callback and the dialogs ----

void* SetXMLBlock(void* callback) {
    SetXMLBlockCallback(reinterpret_cast<XMLBlockCallback>(callback));
    return callback;
}

const wchar_t* UpdateFromLibraryDialog(const wchar_t* text, HWND parent) {
    CWnd* owner = parent && ::IsWindow(parent) ? CWnd::FromHandle(parent) : nullptr;
    CUpdateFromLibraryDialog dialog(text, owner);
    if (dialog.DoModal() != IDOK) return nullptr;
    MyString result;
    dialog.GetResult(result);
    return ReturnText(result);
}

int FrequencyResponsePlotDialog(int index) {
    return WithViews(index, 0, [](ModelViews& views) { return views.FrequencyResponsePlotDialog(); });
}

int PowerSpectralDensityPlotDialog(int index) {
    return WithViews(index, 0, [](ModelViews& views) { return views.PowerSpectralDensityPlotDialog(); });
}
