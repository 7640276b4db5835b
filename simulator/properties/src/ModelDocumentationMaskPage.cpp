// The background image page of the model properties.

#include "properties/ModelDocumentationMaskPage.h"

#include <memory>
#include <string>

#include <wx/string.h>

#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "experiments/ModelDescriptionStamps.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "platform/dlgres.h"
#include "platform/commdlg.h"
#include "platform/resources.h"
#include "properties/ModelPropertiesSheet.h"
#include "xmlrpc/xrlConfiguration.h"

namespace {

using MaskIds = CModelDocumentationMaskPage;

// Edits which background a model shows: none, the parent's, an image or a script, with a scaling
// for the last two. The settings live as keyed values inside the Configuration element of the
// model's properties block. SetProperties loads that element into members, the controls exchange
// with those members, and StoreProperties merges them back into the element. The choice also
// decides which controls are enabled, so EnableControls has to run after each change of it.
const platform::DialogItemTemplate kMaskItems[] = {
    {MaskIds::kNone, L"IDC_MASK_NONE_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 14, 12, 150, 10,
     L"None"},
    {MaskIds::kInherit, L"IDC_MASK_INHERIT_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 14, 26, 150, 10,
     L"Inherit From Parent"},
    {MaskIds::kStaticImage, L"IDC_MASK_IMAGE_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 14, 40, 150, 10, L"Static Image"},
    {MaskIds::kScriptFile, L"IDC_MASK_SCRIPT_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 14, 54, 150, 10, L"Script File"},
    {MaskIds::kImageGroup, L"IDC_IMAGE_NAME_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 74, 251, 40, L"Image Name"},
    {MaskIds::kImageName, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 14, 90, 180, 13, L""},
    {MaskIds::kBrowseImage, L"IDC_BROWSE_IMAGE_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 200, 89, 50, 14,
     L"&Browse"},
    {MaskIds::kScriptGroup, L"IDC_SCRIPT_NAME_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 120, 251, 40, L"Script Name"},
    {MaskIds::kScriptName, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 14, 136, 180, 13, L""},
    {MaskIds::kBrowseScript, L"IDC_BROWSE_SCRIPT_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 200, 135, 50, 14,
     L"&Browse"},
    {MaskIds::kScalingLabel, L"IDC_SCALING_STATIC", WC_STATIC, SS_LEFT, 0, 14, 172, 40, 8, L"Scaling:"},
    {MaskIds::kScaling, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 60, 170, 60, 13, L""},
};
const platform::DialogTemplate kMaskTemplate = {MaskIds::IDD, L"IDD_DOCUMENTATION_MASK_PAGE", WS_CHILD | WS_CAPTION,
                                                0, 0, 0, 265, 311, L"Background Image", 8, L"MS Sans Serif",
                                                PLATFORM_ITEMS(kMaskItems)};
const platform::ResourceEntry kMaskResources[] = {PLATFORM_DIALOG(kMaskTemplate)};
PLATFORM_MODULE_RESOURCES(kMaskResources);

// These keys are shared by loading and storing, and they are part of the saved model: changing one
// would leave the values of existing models unread.
constexpr const wchar_t* kChoiceKey = L"DocumentationMask.MaskChoice";
constexpr const wchar_t* kImageKey = L"DocumentationMask.BitmapFilename";
constexpr const wchar_t* kScriptKey = L"DocumentationMask.ScriptFilename";
constexpr const wchar_t* kScalingKey = L"DocumentationMask.Scaling";

// The inner XML text of an element (its children written out).
std::wstring InnerText(XMLSection& element) {
    MyString out;
    // The writer takes this as an argument for its own bookkeeping, and its final value isn't used
    // here.
    int lineStart = 1;
    element.WriteToStringEx(out, 0, lineStart, 1);
    std::wstring text = out.GetString() ? out.GetString() : L"";
    const size_t first = text.find_first_not_of(L" \t\r\n");
    // An element with nothing but blanks inside gives an empty text, which StoreProperties takes
    // as nothing to load.
    if (first == std::wstring::npos) return L"";
    // Cuts from the first to the last character that isn't blank. For "\n  <a/>\n" these are at 3
    // and 6, so 6 - 3 + 1 = 4 characters remain.
    return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
}

}  // namespace

BEGIN_MESSAGE_MAP(CModelDocumentationMaskPage, CPropertyPage)
    ON_BN_CLICKED(CModelDocumentationMaskPage::kNone, &CModelDocumentationMaskPage::OnChoiceRadio)
    ON_BN_CLICKED(CModelDocumentationMaskPage::kInherit, &CModelDocumentationMaskPage::OnChoiceRadio)
    ON_BN_CLICKED(CModelDocumentationMaskPage::kStaticImage, &CModelDocumentationMaskPage::OnChoiceRadio)
    ON_BN_CLICKED(CModelDocumentationMaskPage::kScriptFile, &CModelDocumentationMaskPage::OnChoiceRadio)
    ON_BN_CLICKED(CModelDocumentationMaskPage::kBrowseImage, &CModelDocumentationMaskPage::OnBrowseImage)
    ON_BN_CLICKED(CModelDocumentationMaskPage::kBrowseScript, &CModelDocumentationMaskPage::OnBrowseScript)
END_MESSAGE_MAP()

CModelDocumentationMaskPage::CModelDocumentationMaskPage() : CPropertyPage(IDD) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

// Loads the page from the properties text. Each stage may end the loading: no text, no block, no
// Configuration element, or content that can't be parsed. The members then keep their former
// values.
void CModelDocumentationMaskPage::SetProperties(const wchar_t* propertiesText) {
    SetModelPropertyPageTitle(*this, IDD, L"Background Image", title);
    XMLDocument document;
    XMLSection* block = propertiesText && *propertiesText && document.LoadString(propertiesText)
                            ? FindPropertiesBlock(document)
                            : nullptr;
    XMLSection* configuration = block ? block->FindSection(L"Configuration") : nullptr;
    if (!configuration) return;
    xrlConfiguration values;
    if (!values.LoadFromString(wxString(InnerText(*configuration)))) return;
    int storedChoice = 0;
    // Loading goes through a local variable, so a missing choice leaves the member as it was. The
    // scaling below is treated the same way, while missing file names become empty.
    if (values.GetInteger(kChoiceKey, &storedChoice)) choice = storedChoice;
    const wchar_t* image = values.GetStringPtr(kImageKey);
    imageName = image ? image : L"";
    const wchar_t* script = values.GetStringPtr(kScriptKey);
    scriptName = script ? script : L"";
    double storedScaling = 1.0;
    if (values.GetDouble(kScalingKey, &storedScaling)) scaling = storedScaling;
    // The page may be filled before its window exists. In that case OnInitDialog brings the
    // members to the controls later; with a window they have to be shown now.
    if (GetSafeHwnd()) {
        EnableControls();
        UpdateData(FALSE);
    }
}

// Merges the members into the stored configuration. Values equal to their default are removed
// instead of written, so an untouched page adds no entries of its own. The existing content has to
// be loaded before any entry is changed, since the whole element is replaced at the end.
int CModelDocumentationMaskPage::StoreProperties(MyString& propertiesText) {
    return StorePropertiesText(propertiesText, [&](XMLSection& block) {
        XMLSection* configuration = block.FindSection(L"Configuration");
        if (!configuration) {
            configuration = new XMLSection(L"Configuration");
            // Ownership passes to the block only on success, so a refused element is deleted and
            // the block is left without a configuration.
            if (!block.AddEntity(configuration)) {
                delete configuration;
                return;
            }
        }
        // Members that are not in the page are kept.
        xrlConfiguration values;
        const std::wstring content = InnerText(*configuration);
        if (!content.empty()) values.LoadFromString(wxString(content));
        bool allDefault = true;
        // An empty file name removes its entry, so that a name deleted by the user doesn't survive
        // from the loaded content.
        if (imageName.IsEmpty()) {
            values.DeleteEntry(kImageKey);
        } else {
            values.SetString(kImageKey, imageName.GetString());
            allDefault = false;
        }
        if (scriptName.IsEmpty()) {
            values.DeleteEntry(kScriptKey);
        } else {
            values.SetString(kScriptKey, scriptName.GetString());
            allDefault = false;
        }
        // The exact comparison works for the default, because 1.0 has an exact binary value; a
        // scaling of 1.5 is written.
        if (scaling == 1.0) {
            values.DeleteEntry(kScalingKey);
        } else {
            values.SetDouble(kScalingKey, scaling);
            allDefault = false;
        }
        // The inherit choice is left out only when both names are empty and the scaling is 1.0.
        // With an image name present it is written even though it is the default, and the other
        // choices are written in every case.
        if (allDefault && choice == kChoiceInherit)
            values.DeleteEntry(kChoiceKey);
        else
            values.SetInteger(kChoiceKey, choice);
        wxString xml;
        values.ToXMLString(xml, false);
        // The values are wrapped in the element's own tags, because the raw text set below stands
        // for the element as a whole.
        const std::wstring element = L"<Configuration>" + std::wstring(xml.wc_str()) + L"</Configuration>";
        configuration->SetRawText(MyString(element.c_str()));
    });
}

void CModelDocumentationMaskPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Radio(dx, kNone, choice);
    DDX_Text(dx, kImageName, imageName);
    DDX_Text(dx, kScriptName, scriptName);
    DDX_Text(dx, kScaling, scaling);
    // A failing range check sends the focus back to the control exchanged last, so this line must
    // directly follow the exchange of the scaling field. Values such as 0.05 or 12 are refused
    // when the controls are read.
    DDV_MinMaxDouble(dx, scaling, 0.1, 10.0);
}

BOOL CModelDocumentationMaskPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    // The base class has created and filled the controls by now, so their enabled state can be
    // matched to the loaded choice.
    EnableControls();
    return TRUE;
}

// Derives the enabled state from the member choice and not from the radio buttons, so callers must
// bring that member up to date first. For the static image the image row and the scaling are
// enabled and the script row is disabled; for none or inherit all three are disabled.
void CModelDocumentationMaskPage::EnableControls() {
    auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
    };
    for (int id : {kImageGroup, kImageName, kBrowseImage}) enable(id, choice == kChoiceImage);
    for (int id : {kScriptGroup, kScriptName, kBrowseScript}) enable(id, choice == kChoiceScript);
    for (int id : {kScalingLabel, kScaling}) enable(id, choice == kChoiceImage || choice == kChoiceScript);
    enable(kScriptFile, true);
}

void CModelDocumentationMaskPage::OnChoiceRadio() {
    // Reading the controls first puts the newly clicked button into choice, which the next call
    // depends on.
    UpdateData(TRUE);
    EnableControls();
    UpdateData(FALSE);
}

// Offers the current name as the starting point and keeps it when the dialog is cancelled. The
// chosen path is stored in full, not relative to the model.
void CModelDocumentationMaskPage::OnBrowseImage() {
    CFileDialog dialog(TRUE, L"*.png", imageName.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       L"CompuServe PNG (*.png)|*.png|Windows Bitmap (*.bmp)|*.bmp|JPEG File Interchange (*.jpg)|*.jpg|"
                       L"CompuServe Bitmap (*.gif)|*.gif|Standard Vector Graphics (*.svg)|*.svg|All Files (*.*)|*.*||",
                       this);
    if (dialog.DoModal() != IDOK) return;
    imageName = dialog.GetPathName();
    UpdateData(FALSE);
}

// Works like the image button, but on the script name. The filter's first entry covers both
// "*.xml" and "*.script".
void CModelDocumentationMaskPage::OnBrowseScript() {
    CFileDialog dialog(TRUE, L"*.xml", scriptName.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       L"Veltra Script File(*.xml,*.script)|*.xml;*.script|All Files (*.*)|*.*||", this);
    if (dialog.DoModal() != IDOK) return;
    scriptName = dialog.GetPathName();
    UpdateData(FALSE);
}
