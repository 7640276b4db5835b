// The library page of the model properties.

#include "properties/ModelInfoPage.h"

#include "LibraryFolders.h"

#include <string>

#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "experiments/ModelDescriptionStamps.h"
#include "foundation/FileHelpers.h"
#include "foundation/MyArray.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "properties/ModelPropertiesSheet.h"

namespace {

using InfoIds = CModelInfoPage;

// Shows where a model stands in relation to its library: file, version, dates, library file and
// update options. SetProperties fills the members from the properties XML and then looks for the
// library file in the configured folders; the same search runs again when the user leaves the
// library file field. StoreProperties writes the members back. The folder found is for display
// alone, whereas the library file is what gets stored.
constexpr UINT kInfoLabel = static_cast<UINT>(IDC_STATIC);

const platform::DialogItemTemplate kInfoItems[] = {
    {InfoIds::kFileNameLabel, L"IDC_FILENAME_STATIC", WC_STATIC, SS_LEFT, 0, 7, 9, 60, 8, L"Filename:"},
    {InfoIds::kFileName, L"", WC_STATIC, SS_LEFT, 0, 70, 9, 188, 8, L""},
    {kInfoLabel, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 23, 60, 8, L"Version:"},
    {InfoIds::kVersion, L"", WC_STATIC, SS_LEFT, 0, 70, 23, 188, 8, L""},
    {InfoIds::kCreatedLabel, L"IDC_CREATED_STATIC", WC_STATIC, SS_LEFT, 0, 7, 37, 60, 8, L"Created:"},
    {InfoIds::kCreated, L"", WC_STATIC, SS_LEFT, 0, 70, 37, 188, 8, L""},
    {InfoIds::kModifiedLabel, L"IDC_MODIFIED_STATIC", WC_STATIC, SS_LEFT, 0, 7, 51, 60, 8, L"Modified:"},
    {InfoIds::kModified, L"", WC_STATIC, SS_LEFT, 0, 70, 51, 188, 8, L""},
    {kInfoLabel, L"IDC_STATIC", WC_STATIC, SS_ETCHEDHORZ, 0, 7, 66, 251, 1, L""},
    {kInfoLabel, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 76, 60, 8, L"Library Path:"},
    {InfoIds::kLibraryPath, L"", WC_EDIT, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_DISABLED, 0, 70, 74, 188, 13,
     L""},
    {kInfoLabel, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 94, 60, 8, L"Library File:"},
    {InfoIds::kLibraryFile, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 70, 92, 188, 13, L""},
    {InfoIds::kMainModel, L"IDC_MAIN_MODEL_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 7, 116,
     120, 10, L"Main Model"},
    {InfoIds::kSubmodel, L"IDC_SUBMODEL_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 7, 130, 120, 10, L"Submodel"},
    {InfoIds::kKeepParameters, L"IDC_KEEP_PARAMETERS_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | BS_MULTILINE | WS_GROUP | WS_TABSTOP,
     0, 7, 150, 251, 20, L"Replace parameters when this model is used to update another model"},
    {InfoIds::kAllowUpdates, L"IDC_ALLOW_UPDATE_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 7, 176, 251, 10,
     L"Allow Model Updates"},
    {InfoIds::kHelp, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 208, 290, 50, 14, L"Help"},
};
const platform::DialogTemplate kInfoTemplate = {InfoIds::IDD, L"IDD_MODEL_INFO_PAGE", WS_CHILD | WS_CAPTION, 0, 0, 0,
                                                265, 311, L"Library", 8, L"MS Sans Serif", PLATFORM_ITEMS(kInfoItems)};
const platform::ResourceEntry kInfoResources[] = {PLATFORM_DIALOG(kInfoTemplate)};
PLATFORM_MODULE_RESOURCES(kInfoResources);

// "True"/"1" and "False"/"0" in any case; -1 for anything else.
int ReadBoolean(const MyString& text) {
    const std::wstring value = text.GetString() ? text.GetString() : L"";
    if (platform::EqualsNoCase(value, L"true") || value == L"1") return 1;
    if (platform::EqualsNoCase(value, L"false") || value == L"0") return 0;
    // The third result lets the caller tell a missing or unreadable value from a stored "False"
    // and pick its own default.
    return -1;
}

}  // namespace

BEGIN_MESSAGE_MAP(CModelInfoPage, CPropertyPage)
    ON_EN_KILLFOCUS(CModelInfoPage::kLibraryFile, &CModelInfoPage::OnLibraryFileKillFocus)
    ON_BN_CLICKED(CModelInfoPage::kHelp, &CModelInfoPage::OnHelp)
END_MESSAGE_MAP()

CModelInfoPage::CModelInfoPage() : CPropertyPage(IDD) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
    // Gives the version field a readable text even when no properties are ever loaded. hasVersion
    // tells this placeholder from a real version.
    version = SimulatorMessage(L"NoVersion", L"No Version Info").c_str();
}

// Fills the page from the model's file name, its library and its properties. The library argument
// is a fallback: a non-empty LibraryPath element in the properties replaces it. The library search
// comes last because it needs the final library file.
void CModelInfoPage::SetProperties(const wchar_t* modelFileName, const wchar_t* library, const wchar_t* propertiesText) {
    SetModelPropertyPageTitle(*this, IDD, L"Library", title);
    libraryFile = library ? library : L"";
    libraryPath = SimulatorMessage(L"NotFound", L"Not Found").c_str();
    fileName = modelFileName ? modelFileName : L"";
    XMLDocument document;
    XMLSection* block = propertiesText && *propertiesText && document.LoadString(propertiesText)
                            ? FindPropertiesBlock(document)
                            : nullptr;
    if (block) {
        // The element is called LibraryPath but holds the library file; the member libraryPath is
        // the folder in which that file was found.
        const MyString path = PropertiesChildText(*block, L"LibraryPath");
        if (!path.IsEmpty()) libraryFile = path.GetString();
        created = PropertiesChildText(*block, L"TimeStamp").GetString();
        const MyString stored = PropertiesChildText(*block, L"Version");
        if (!stored.IsEmpty()) {
            version = stored.GetString();
            hasVersion = 1;
        } else {
            version = SimulatorMessage(L"NoVersion", L"No Version Info").c_str();
        }
        const MyString kind = PropertiesChildText(*block, L"IsMainModel");
        if (!kind.IsEmpty()) {
            wchar_t* end = nullptr;
            const long value = std::wcstol(kind.GetString(), &end, 10);
            // When no digits were read, end still points to the start of the text and the type
            // stays as it was.
            if (end != kind.GetString()) modelType = value;
        }
        // Brings the number into the range of the two radio buttons: 7 becomes 1 and -3 becomes 0.
        modelType = modelType < 0 ? 0 : (modelType > 0 ? 1 : 0);
        const int keep = ReadBoolean(PropertiesChildText(*block, L"KeepParameterValues"));
        // The two options differ when their element is missing or unreadable: this one keeps its
        // present value, whereas updates are allowed.
        if (keep >= 0) keepParameters = keep;
        const int allow = ReadBoolean(PropertiesChildText(*block, L"AllowLibraryUpdate"));
        allowUpdates = allow >= 0 ? allow : 1;
    }
    // Called without exchange, as the members are newer than the controls at this point, and
    // reading the controls would overwrite them.
    UpdateLibraryPath(false);
}

// Searches for the library file and sets the folder to show. With exchange, the typed file name is
// read first and the result is shown afterwards; if the reading fails, nothing changes. Neither
// happens while the page has no window.
void CModelInfoPage::UpdateLibraryPath(bool exchange) {
    if (exchange && GetSafeHwnd() && !UpdateData(TRUE)) return;
    // Starts from "Not Found", so that every way through the search that finds no file, an empty
    // name included, ends with this text.
    libraryPath = SimulatorMessage(L"NotFound", L"Not Found").c_str();
    const std::wstring folders = ConfiguredLibraryFolders();
    const std::wstring file = libraryFile.GetString();
    if (!file.empty()) {
        if (IsAbsoluteLibraryFile(file)) {
            // An absolute file needs no folder, so its path field becomes empty when the file
            // exists.
            if (FileExists(file.c_str())) libraryPath = L"";
        } else {
            MyDeepDeleteArray<MyString*> list;
            // The folders may be separated by commas, semicolons or line breaks, so a folder name
            // containing a comma or semicolon would be split in two.
            SplitAtSeparators(folders.c_str(), list, L",;\n\r");
            for (int i = 0; i < list.GetCount(); ++i) {
                const std::wstring folder = list[i] && list[i]->GetString() ? list[i]->GetString() : L"";
                if (folder.empty()) continue;
                // The first folder that holds the file wins, so the order in the profile matters.
                // With "C:\a;C:\b" and a file present in both, "C:\a" is shown.
                if (FileExists(PathInFolder(folder, file).c_str())) {
                    libraryPath = folder.c_str();
                    break;
                }
            }
        }
    }
    if (exchange && GetSafeHwnd()) UpdateData(FALSE);
}

int CModelInfoPage::StoreProperties(MyString& propertiesText) {
    // "No Version Info" is never stored: only a version the model had.
    const CString storedVersion = hasVersion ? version : CString();
    return StorePropertiesText(propertiesText, [&](XMLSection& block) {
        SetPropertiesChild(block, L"LibraryPath", libraryFile.GetString());
        SetPropertiesChild(block, L"TimeStamp", created.GetString());
        SetPropertiesChild(block, L"Version", storedVersion.GetString());
        SetPropertiesChild(block, L"IsMainModel", modelType ? L"1" : L"0");
        // Both options are written as "True" or "False", which ReadBoolean understands when the
        // model is loaded again.
        SetPropertiesChild(block, L"KeepParameterValues", keepParameters ? L"True" : L"False");
        SetPropertiesChild(block, L"AllowLibraryUpdate", allowUpdates ? L"True" : L"False");
    });
}

void CModelInfoPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, kFileName, fileName);
    DDX_Text(dx, kVersion, version);
    DDX_Text(dx, kLibraryPath, libraryPath);
    DDX_Text(dx, kLibraryFile, libraryFile);
    DDX_Text(dx, kCreated, created);
    DDX_Text(dx, kModified, modified);
    // Names the first button of the group; modelType must be 0 or 1 here, which the limiting in
    // SetProperties ensures for loaded values.
    DDX_Radio(dx, kMainModel, modelType);
    DDX_Check(dx, kKeepParameters, keepParameters);
    DDX_Check(dx, kAllowUpdates, allowUpdates);
}

BOOL CModelInfoPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    // A label without a value would stand alone on the page, so it is hidden. The value fields can
    // stay, since an empty static text shows nothing.
    if (created.IsEmpty())
        if (CWnd* label = GetDlgItem(kCreatedLabel)) label->ShowWindow(SW_HIDE);
    if (modified.IsEmpty())
        if (CWnd* label = GetDlgItem(kModifiedLabel)) label->ShowWindow(SW_HIDE);
    if (fileName.IsEmpty())
        if (CWnd* label = GetDlgItem(kFileNameLabel)) label->ShowWindow(SW_HIDE);
    return TRUE;
}

void CModelInfoPage::OnOK() {
    // Clears the placeholder text from the member before the base class closes the page, so "No
    // Version Info" isn't left behind as if it were a version.
    if (!hasVersion) version = L"";
    CPropertyPage::OnOK();
}

// Runs the search when the field loses the focus, not at each keystroke, which spares the file
// checks for half-typed names.
void CModelInfoPage::OnLibraryFileKillFocus() { UpdateLibraryPath(true); }

void CModelInfoPage::OnHelp() { ModelPropertiesHelp(); }
