// The block page of the representation sheet: its template and the block's
// origin and sides.

#include "multibody/Cube3DPropPage.h"

#include "foundation/LanguageToggle.h"
#include "multibody/Repr3DSheet.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "scene/GLCube.h"

namespace {

using Block = CCube3DPropPage;

// WS_GROUP opens a radio group that runs to the next control with the same style, so the three
// origin buttons and the three side buttons exclude each other only within their own set.
constexpr DWORD kBlockFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kBlockRadio = BS_AUTORADIOBUTTON;

// The order of the radio buttons is part of the data: DDX_Radio counts them from the group's first
// button, so Bottom, Corner and Center are 0, 1 and 2 and must match the GLCube values that
// `origin` holds. The disabled Inside button still counts, which makes Inside and Outside 2.
const platform::DialogItemTemplate kBlockItems[] = {
    {Block::kOriginGroup, L"IDC_PLACEMENT_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 110, 55, L"Origin"},
    {Block::kBottom, L"IDC_CUBE_CENTER_RADIO1", WC_BUTTON, kBlockFirstRadio, 0, 14, 20, 96, 10, L"Bottom"},
    {Block::kCorner, L"IDC_CUBE_CENTER_RADIO2", WC_BUTTON, kBlockRadio, 0, 14, 33, 96, 10, L"Corner"},
    {Block::kCenter, L"IDC_CUBE_CENTER_RADIO3", WC_BUTTON, kBlockRadio, 0, 14, 46, 96, 10, L"Center"},
    {Block::kSidesGroup, L"IDC_SIDES_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 125, 7, 110, 55, L"Show Side"},
    {Block::kOutside, L"IDC_SHOW_SIDE_RADIO1", WC_BUTTON, kBlockFirstRadio, 0, 132, 20, 96, 10, L"Outside"},
    {Block::kInside, L"IDC_SHOW_SIDE_RADIO2", WC_BUTTON, kBlockRadio | WS_DISABLED, 0, 132, 33, 96, 10, L"Inside"},
    {Block::kInsideAndOutside, L"IDC_SHOW_SIDE_RADIO3", WC_BUTTON, kBlockRadio, 0, 132, 46, 96, 10,
     L"Inside and Outside"},
};
const platform::DialogTemplate kBlockPage = {
    Block::IDD, L"IDD_BLOCK_PROPERTY_PAGE", WS_CHILD | WS_CAPTION, 0, 0, 0, 250, 164, L"Block Properties", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kBlockItems)};
const platform::ResourceEntry kBlockPageResources[] = {PLATFORM_DIALOG(kBlockPage)};
PLATFORM_MODULE_RESOURCES(kBlockPageResources);

// Both callers take null as "no block here" and then touch no object.
GLCube* SheetBlock(CRepr3DSheet* sheet) {
    return SheetObjectOfKind<GLCube>(sheet, GLBasicObject::kCube);
}

} // namespace

IMPLEMENT_DYNCREATE(CCube3DPropPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CCube3DPropPage, CPropertyPage)
    ON_BN_CLICKED(CCube3DPropPage::kBottom, &CCube3DPropPage::OnChanged)
    ON_BN_CLICKED(CCube3DPropPage::kCorner, &CCube3DPropPage::OnChanged)
    ON_BN_CLICKED(CCube3DPropPage::kCenter, &CCube3DPropPage::OnChanged)
    ON_BN_CLICKED(CCube3DPropPage::kOutside, &CCube3DPropPage::OnChanged)
    ON_BN_CLICKED(CCube3DPropPage::kInside, &CCube3DPropPage::OnChanged)
    ON_BN_CLICKED(CCube3DPropPage::kInsideAndOutside, &CCube3DPropPage::OnChanged)
END_MESSAGE_MAP()

CCube3DPropPage::CCube3DPropPage() : CPropertyPage(IDD) {}

// Sets the members only; controls that already exist show them after the next UpdateData(FALSE).
void CCube3DPropPage::Reset(CRepr3DSheet* newSheet) {
    sheet = newSheet;
    origin = GLCube::kCorner;
    sides = 2;
}

// Without a block the members keep their earlier values, and these are still shown.
void CCube3DPropPage::LoadFromObject(CRepr3DSheet* newSheet) {
    sheet = newSheet;
    if (GLCube* block = SheetBlock(sheet)) {
        // A stored value outside the three buttons would select none of them, so it is passed over
        // and `origin` stays as it was.
        if (block->CubeCenter >= GLCube::kBottom && block->CubeCenter <= GLCube::kCenter) origin = block->CubeCenter;
        // The block stores a yes or no, the page an index: 0 becomes Outside, anything else Inside
        // and Outside. Index 1 never comes from here.
        sides = block->ShowInnerSide ? 2 : 0;
    }
    // The sheet can be loaded before this page has a window; OnInitDialog then fills the controls.
    if (m_hWnd) UpdateData(FALSE);
}

// Writes the members as the last data exchange left them; it does not read the controls itself.
void CCube3DPropPage::WriteValues() {
    GLCube* block = SheetBlock(sheet);
    if (!block) return;
    sheet->WriteObject([&] {
        // Everything but Corner and Center ends as Bottom, also the -1 that DDX_Radio gives when
        // no button is selected.
        block->CubeCenter = origin == GLCube::kCorner || origin == GLCube::kCenter ? origin : GLCube::kBottom;
        block->ShowInnerSide = sides != 0 ? 1 : 0;
        // Comes after both values are set, so what is built next starts from the new ones.
        block->ReleaseGLResources();
    });
}

void CCube3DPropPage::ApplyToObject() {
    WriteValues();
    // The base class is named because this class's own OnOK calls ApplyToObject: an unqualified
    // call would never end.
    CPropertyPage::OnOK();
}

void CCube3DPropPage::OnOK() { ApplyToObject(); }

BOOL CCube3DPropPage::OnApply() {
    WriteValues();
    // Must follow the write, or the editor would draw the block's old values.
    RedrawOwnerEditor(sheet);
    return CPropertyPage::OnApply();
}

BOOL CCube3DPropPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // A page shown first was never given the sheet: it is the sheet it is in.
    if (!sheet) sheet = dynamic_cast<CRepr3DSheet*>(GetSheet());
    LoadFromObject(sheet);
    if (m_hWnd) UpdateData(FALSE);
    g_languageToggle.TranslateWindow(this, IDD);
    return TRUE;
}

void CCube3DPropPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    // Takes the id of the group's first button, the one with WS_GROUP, and stands for the whole
    // group.
    DDX_Radio(dx, kBottom, origin);
    DDX_Radio(dx, kOutside, sides);
}
