// The 3D-file page of the representation sheet: its template, the file
// name with its file dialog and the mesh flags.

#include "multibody/STL3DPropPage.h"

#include "foundation/LanguageToggle.h"
#include "foundation/MyString.h"
#include "multibody/Repr3DSheet.h"
#include "platform/commdlg.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "scene/GLSTLFile.h"

namespace {

using STLPage = CSTL3DPropPage;

// Edits the file name and mesh flags of the sheet's STL object through copies held in the page.
// LoadFromObject fills the copies, DoDataExchange moves them to and from the controls, and OnOK
// writes them back under the sheet's render lock. Browsing and ticking boxes therefore leave the
// object alone until OK or Apply. Without an STL object in the sheet, loading and storing do
// nothing.
constexpr DWORD kSTLCheck = BS_AUTOCHECKBOX | WS_TABSTOP;

// Smooth Normals is created hidden but still takes part in the exchange, so the object's flag
// passes through the page and is written back by OnOK.
const platform::DialogItemTemplate kSTLItems[] = {
    {STLPage::kFileNameGroup, L"IDC_FILENAME_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 236, 36, L"File Name"},
    {STLPage::kFileName, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 14, 21, 160, 12, L""},
    {STLPage::kBrowse, L"IDC_BROWSE_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 184, 20, 50, 14, L"Browse"},
    {STLPage::kSizePositionGroup, L"IDC_SIZE_POS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 50, 115, 46,
     L"Size/Position"},
    {STLPage::kNormalize, L"IDC_NORMALIZE", WC_BUTTON, kSTLCheck | WS_GROUP, 0, 14, 63, 100, 10, L"Normalize Size"},
    {STLPage::kToCenter, L"IDC_TO_CENTER", WC_BUTTON, kSTLCheck, 0, 14, 78, 100, 10, L"Center to Origin"},
    {STLPage::kGeneralGroup, L"IDC_GENERAL_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 128, 50, 115, 46, L"General"},
    {STLPage::kSmoothNormals, L"IDC_SMOOTH_NORMALS", WC_BUTTON, kSTLCheck | WS_GROUP, PLATFORM_ITEM_HIDDEN, 135, 63,
     100, 10, L"Smooth Normals"},
    {STLPage::kInnerSide, L"IDC_INNER_SIDE", WC_BUTTON, kSTLCheck, 0, 135, 78, 100, 10, L"Draw Both Sides"},
};
const platform::DialogTemplate kSTLPage = {
    STLPage::IDD, L"IDD_3D_STL_PROP_PAGE", WS_CHILD | WS_CAPTION, 0, 0, 0, 250, 164, L"STL File", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kSTLItems)};
const platform::ResourceEntry kSTLPageResources[] = {PLATFORM_DIALOG(kSTLPage)};
PLATFORM_MODULE_RESOURCES(kSTLPageResources);

// Gives null when the sheet has no object of the STL kind, which callers must test before use.
GLSTLFile* SheetFileObject(CRepr3DSheet* sheet) {
    return SheetObjectOfKind<GLSTLFile>(sheet, GLBasicObject::kSTLFile);
}

} // namespace

IMPLEMENT_DYNCREATE(CSTL3DPropPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CSTL3DPropPage, CPropertyPage)
    ON_BN_CLICKED(CSTL3DPropPage::kBrowse, &CSTL3DPropPage::OnBrowse)
    ON_BN_CLICKED(CSTL3DPropPage::kNormalize, &CSTL3DPropPage::OnChanged)
    ON_BN_CLICKED(CSTL3DPropPage::kToCenter, &CSTL3DPropPage::OnChanged)
    ON_BN_CLICKED(CSTL3DPropPage::kSmoothNormals, &CSTL3DPropPage::OnChanged)
    ON_BN_CLICKED(CSTL3DPropPage::kInnerSide, &CSTL3DPropPage::OnChanged)
END_MESSAGE_MAP()

CSTL3DPropPage::CSTL3DPropPage() : CPropertyPage(IDD) {}

void CSTL3DPropPage::LoadFromObject() {
    GLSTLFile* file = SheetFileObject(sheet);
    if (!file) return;
    const wchar_t* name = file->GetFileName().GetString();
    // A std::wstring cannot be built from a null pointer, so a missing name becomes empty text.
    fileName = name ? name : L"";
    normalize = file->NormalizeMesh;
    toCenter = file->ToCenter;
    smoothNormals = file->SmoothNormals;
    innerSide = file->ShowInnerSide;
}

// Fills the members only; the controls follow with the next UpdateData(FALSE), as in Refresh.
void CSTL3DPropPage::SetSheet(CRepr3DSheet* newSheet) {
    sheet = newSheet;
    LoadFromObject();
}

void CSTL3DPropPage::Refresh() {
    // Reading the controls first keeps what the user typed when there is no STL object to load.
    // With one, its values replace the typed ones.
    if (m_hWnd) UpdateData(TRUE);
    LoadFromObject();
    if (m_hWnd) UpdateData(FALSE);
}

BOOL CSTL3DPropPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // A page shown first was never given the sheet: it is the sheet it is in.
    if (!sheet) sheet = dynamic_cast<CRepr3DSheet*>(GetSheet());
    // The base class has already shown the members once, before they were loaded, so the load has
    // to be followed by a second transfer to the controls.
    LoadFromObject();
    UpdateData(FALSE);
    g_languageToggle.TranslateWindow(this, IDD);
    return TRUE;
}

void CSTL3DPropPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, kFileName, fileName);
    DDX_Check(dx, kNormalize, normalize);
    DDX_Check(dx, kToCenter, toCenter);
    DDX_Check(dx, kSmoothNormals, smoothNormals);
    DDX_Check(dx, kInnerSide, innerSide);
}

void CSTL3DPropPage::OnBrowse() {
    CFileDialog dialog(TRUE, L"*.stl", fileName.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, this);
    // Cancelling leaves name, controls and the modified state as they were.
    if (dialog.DoModal() != IDOK) return;
    fileName = dialog.GetPathName().GetString();
    UpdateData(FALSE);
    SetModified(TRUE);
}

void CSTL3DPropPage::OnOK() {
    if (m_hWnd) UpdateData(TRUE);
    GLSTLFile* file = SheetFileObject(sheet);
    if (!file) return;
    MyString trimmed(fileName.c_str());
    trimmed.Trim();
    // The trimmed name is kept in the page too, so that page and object hold the same text.
    fileName = trimmed.GetString() ? trimmed.GetString() : L"";
    sheet->WriteObject([&] {
        file->SetFileName(trimmed);
        file->NormalizeMesh = normalize;
        file->SmoothNormals = smoothNormals;
        file->ToCenter = toCenter;
        file->ShowInnerSide = innerSide;
        // Drops what was built from the old file and flags, while the render threads are still
        // held and cannot be using it.
        file->ReleaseGLResources();
    });
}

BOOL CSTL3DPropPage::OnApply() {
    // The base class calls OnOK, which does the writing, so the redraw has to come after it to
    // show the new values.
    const BOOL accepted = CPropertyPage::OnApply();
    RedrawOwnerEditor(sheet);
    return accepted;
}
