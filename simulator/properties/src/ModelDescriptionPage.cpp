// The description page of the model properties.

#include "properties/ModelDescriptionPage.h"

#include <string>

#include "app/HelpTopics.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "experiments/ModelDescriptionStamps.h"
#include "foundation/StringHelpers.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "properties/ModelPropertiesSheet.h"

namespace {

using DescriptionIds = CModelDescriptionPage;

// Shows the descriptive texts of a model and writes them back into its properties XML.
// SetProperties parses that XML and copies the texts into members, DoDataExchange moves them
// between members and controls, and StoreProperties puts them into the XML again. The members are
// the meeting point of all three, so control contents have to be exchanged into them before
// storing. The version is kept apart from the other texts, as three parts inside a ModelVersion
// section of its own.
constexpr UINT kDescriptionLabel = static_cast<UINT>(IDC_STATIC);
constexpr DWORD kFieldStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// ES_NUMBER lets only digits be typed, yet the parts stay strings, so an empty part remains
// distinct from "0".
constexpr DWORD kNumberStyle = ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP;

// The order of the rows is also the tab order of the controls. Labels and separators share the
// IDC_STATIC id, so they can't be told apart by id; a control that code must reach needs its own.
// Positions and sizes are in dialog units, within the 265 by 311 of the template below.
const platform::DialogItemTemplate kDescriptionItems[] = {
    {kDescriptionLabel, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 9, 50, 8, L"Name:"},
    {DescriptionIds::kName, L"", WC_EDIT, kFieldStyle, 0, 60, 7, 198, 13, L""},
    {kDescriptionLabel, L"IDC_STATIC", WC_STATIC, SS_ETCHEDHORZ, 0, 7, 26, 251, 1, L""},
    {kDescriptionLabel, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 32, 80, 8, L"Description:"},
    {DescriptionIds::kDescription, L"", WC_EDIT,
     ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 42, 251, 60, L""},
    {kDescriptionLabel, L"IDC_STATIC", WC_STATIC, SS_ETCHEDHORZ, 0, 7, 108, 251, 1, L""},
    {kDescriptionLabel, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 116, 50, 8, L"Title:"},
    {DescriptionIds::kTitle, L"", WC_EDIT, kFieldStyle, 0, 60, 114, 198, 13, L""},
    {kDescriptionLabel, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 134, 50, 8, L"Keywords:"},
    {DescriptionIds::kKeywords, L"", WC_EDIT, kFieldStyle, 0, 60, 132, 198, 13, L""},
    {kDescriptionLabel, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 152, 50, 8, L"Author:"},
    {DescriptionIds::kAuthor, L"", WC_EDIT, kFieldStyle, 0, 60, 150, 198, 13, L""},
    {kDescriptionLabel, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 170, 50, 8, L"Manager:"},
    {DescriptionIds::kManager, L"", WC_EDIT, kFieldStyle, 0, 60, 168, 198, 13, L""},
    {kDescriptionLabel, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 188, 50, 8, L"Project:"},
    {DescriptionIds::kProject, L"", WC_EDIT, kFieldStyle, 0, 60, 186, 198, 13, L""},
    {kDescriptionLabel, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 206, 50, 8, L"Company:"},
    {DescriptionIds::kCompany, L"", WC_EDIT, kFieldStyle, 0, 60, 204, 198, 13, L""},
    {kDescriptionLabel, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 224, 50, 8, L"Department:"},
    {DescriptionIds::kDepartment, L"", WC_EDIT, kFieldStyle, 0, 60, 222, 198, 13, L""},
    {kDescriptionLabel, L"IDC_STATIC", WC_STATIC, SS_ETCHEDHORZ, 0, 7, 241, 251, 1, L""},
    {kDescriptionLabel, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 250, 50, 8, L"HelpPage:"},
    {DescriptionIds::kHelpPage, L"", WC_EDIT, kFieldStyle, 0, 60, 248, 150, 13, L""},
    {DescriptionIds::kModelHelp, L"IDC_MODEL_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 214, 247, 44, 14,
     L"Model Help"},
    {kDescriptionLabel, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 268, 50, 8, L"Version:"},
    {DescriptionIds::kMajorVersion, L"", WC_EDIT, kNumberStyle, 0, 60, 266, 30, 13, L""},
    {DescriptionIds::kMinorVersion, L"", WC_EDIT, kNumberStyle, 0, 94, 266, 30, 13, L""},
    {DescriptionIds::kPatchVersion, L"", WC_EDIT, kNumberStyle, 0, 128, 266, 30, 13, L""},
    {DescriptionIds::kHelp, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 208, 290, 50, 14, L"Help"},
};
const platform::DialogTemplate kDescriptionTemplate = {
    DescriptionIds::IDD, L"IDD_MODEL_DESCRIPTION_PAGE", WS_CHILD | WS_CAPTION, 0, 0, 0, 265, 311, L"Description", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kDescriptionItems)};
const platform::ResourceEntry kDescriptionResources[] = {PLATFORM_DIALOG(kDescriptionTemplate)};
PLATFORM_MODULE_RESOURCES(kDescriptionResources);

// A text with every LF shown as CR LF (after CR LF and CR became LF).
std::wstring WithWindowsLineEnds(const wchar_t* text) {
    // Normalizing first keeps an existing CR LF from growing to CR CR LF: "a\r\nb" becomes "a\nb"
    // and then "a\r\nb" again.
    std::wstring out;
    for (wchar_t c : NormalizeLineBreaks(text)) {
        if (c == L'\n') out += L'\r';
        out += c;
    }
    return out;
}

}  // namespace

BEGIN_MESSAGE_MAP(CModelDescriptionPage, CPropertyPage)
    ON_BN_CLICKED(CModelDescriptionPage::kModelHelp, &CModelDescriptionPage::OnModelHelp)
    ON_BN_CLICKED(CModelDescriptionPage::kHelp, &CModelDescriptionPage::OnHelp)
END_MESSAGE_MAP()

CModelDescriptionPage::CModelDescriptionPage() : CPropertyPage(IDD) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

// Fills the members from the properties text. The name and the page title are set first, so they
// hold even when the text is empty, can't be parsed or has no properties block; the other members
// then keep the values they had. No control is touched here: the texts appear with the next
// exchange towards the window.
void CModelDescriptionPage::SetProperties(const wchar_t* modelName, const wchar_t* propertiesText) {
    name = modelName ? modelName : L"";
    // The member title goes with the page caption, while titleField holds the model's Title
    // element.
    SetModelPropertyPageTitle(*this, IDD, L"Description", title);
    XMLDocument document;
    if (!propertiesText || !*propertiesText || !document.LoadString(propertiesText)) return;
    const XMLSection* block = FindPropertiesBlock(document);
    if (!block) return;
    auto field = [&](const wchar_t* element) { return CString(PropertiesChildText(*block, element).Text()); };
    // A multi-line edit control breaks lines at CR LF and not at a lone LF, so this text is
    // converted while the single-line fields are taken as they are.
    description = WithWindowsLineEnds(PropertiesChildText(*block, L"Description").Text()).c_str();
    titleField = field(L"Title");
    keywords = field(L"Keywords");
    author = field(L"Author");
    manager = field(L"Manager");
    project = field(L"Project");
    company = field(L"Company");
    department = field(L"Department");
    helpPage = field(L"HelpPage");
    // The search starts at the first entry, so the first ModelVersion section is the one read.
    // Without such a section the three parts stay unchanged.
    int position = 0;
    if (const XMLSection* version = block->GetNextSectionByName(L"ModelVersion", position)) {
        majorVersion = PropertiesChildText(*version, L"MajorVersion").Text();
        minorVersion = PropertiesChildText(*version, L"MinorVersion").Text();
        patchVersion = PropertiesChildText(*version, L"PatchVersion").Text();
    }
}

// Writes the members into the properties block that StorePropertiesText hands to the lambda, and
// passes on that function's result. The name is shown on the page but isn't among the stored
// fields. Nothing is read from the controls here.
int CModelDescriptionPage::StoreProperties(MyString& propertiesText) {
    return StorePropertiesText(propertiesText, [&](XMLSection& block) {
        const std::pair<const wchar_t*, const CString*> fields[] = {
            {L"Description", &description}, {L"Title", &titleField}, {L"Keywords", &keywords},
            {L"Author", &author},            {L"Manager", &manager},  {L"Project", &project},
            {L"Company", &company},          {L"Department", &department}, {L"HelpPage", &helpPage},
        };
        // Empty values are handed over too, so a text the user has cleared is not skipped.
        for (const auto& [element, value] : fields) SetPropertiesChild(block, element, value->GetString());
        XMLSection* version = block.FindSection(L"ModelVersion");
        // A new section is made only when at least one part is filled in. With "2", "" and "" it
        // is created and all three parts are set; with three empty parts a model without a version
        // gets no section. An existing section is updated even when all parts are empty.
        if (!version && (!majorVersion.IsEmpty() || !minorVersion.IsEmpty() || !patchVersion.IsEmpty())) {
            version = new XMLSection(L"ModelVersion");
            // The block takes the section over when the call succeeds; after a refusal it is still
            // owned here and must be deleted.
            if (!block.AddEntity(version)) {
                delete version;
                version = nullptr;
            }
        }
        if (!version) return;
        SetPropertiesChild(*version, L"MajorVersion", majorVersion.GetString());
        SetPropertiesChild(*version, L"MinorVersion", minorVersion.GetString());
        SetPropertiesChild(*version, L"PatchVersion", patchVersion.GetString());
    });
}

void CModelDescriptionPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    // Every exchange covers all fields in one direction, so members changed in code need
    // UpdateData(FALSE) to be seen, and typed text needs UpdateData(TRUE) to be used.
    DDX_Text(dx, kName, name);
    DDX_Text(dx, kDescription, description);
    DDX_Text(dx, kTitle, titleField);
    DDX_Text(dx, kKeywords, keywords);
    DDX_Text(dx, kAuthor, author);
    DDX_Text(dx, kManager, manager);
    DDX_Text(dx, kProject, project);
    DDX_Text(dx, kCompany, company);
    DDX_Text(dx, kDepartment, department);
    DDX_Text(dx, kHelpPage, helpPage);
    DDX_Text(dx, kMajorVersion, majorVersion);
    DDX_Text(dx, kMinorVersion, minorVersion);
    DDX_Text(dx, kPatchVersion, patchVersion);
}

BOOL CModelDescriptionPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    // The controls exist only after the base class call above, so the focus can't be set any
    // earlier.
    if (CWnd* field = GetDlgItem(kName)) {
        field->SetFocus();
        // The range 0 to -1 selects the whole name, so typing replaces it.
        field->SendMessage(EM_SETSEL, 0, -1);
        field->SendMessage(EM_SCROLLCARET, 0, 0);
    }
    // FALSE tells the dialog manager that the focus has been set here; TRUE would let it move the
    // focus to its default control.
    return FALSE;
}

// Opens the help page as typed at this moment, without waiting for the sheet to be confirmed. The
// trimmed text is written back to the field, so "  guide.html " turns into "guide.html" on screen
// as well, and a text of blanks alone ends up empty and opens nothing.
void CModelDescriptionPage::OnModelHelp() {
    UpdateData(TRUE);
    helpPage = TrimmedText(helpPage.GetString()).c_str();
    UpdateData(FALSE);
    if (!helpPage.IsEmpty()) OpenDocumentationFile(helpPage.GetString());
}

void CModelDescriptionPage::OnHelp() { ModelPropertiesHelp(); }
