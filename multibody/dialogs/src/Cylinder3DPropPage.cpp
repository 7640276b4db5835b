// The cylinder page of the representation sheet: its template and the
// cylinder's parameters.

#include "multibody/Cylinder3DPropPage.h"

#include "foundation/LanguageToggle.h"
#include "multibody/Repr3DSheet.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "scene/GLCylinder.h"

namespace {

using Cylinder = CCylinder3DPropPage;

constexpr DWORD kCylinderFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kCylinderRadio = BS_AUTORADIOBUTTON;
// WS_GROUP keeps each check box out of the group before it.
constexpr DWORD kCylinderCheck = BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP;
constexpr DWORD kCylinderEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// A label and its edit box on one row at the given top.
#define CYLINDER_ROW(label, edit, name, top, text)                                                          \
    {label, name, WC_STATIC, SS_LEFT, 0, 14, (top) + 2, 70, 8, text}, {                                     \
        edit, L"", WC_EDIT, kCylinderEdit, 0, 86, top, 56, 12, L""                                          \
    }

// Each CYLINDER_ROW yields two items, the label first. The label sits 2 units lower because it is
// 8 high and the edit 12: at top 7 the label covers 9 to 17 and the edit 7 to 19, so both are
// centred on 13. The radio buttons again give their index by their order: Bottom 0 and Center 1,
// then Outside 0, Inside 1, and Inside and Outside 2.
const platform::DialogItemTemplate kCylinderItems[] = {
    CYLINDER_ROW(Cylinder::kCircleElementsLabel, Cylinder::kCircleElements, L"IDC_ACCURACY_STATIC", 7,
                 L"Circle Elements:"),
    CYLINDER_ROW(Cylinder::kLowerRadiusLabel, Cylinder::kLowerRadius, L"IDC_LOWER_RADIUS_STATIC", 25,
                 L"Lower Radius:"),
    CYLINDER_ROW(Cylinder::kUpperRadiusLabel, Cylinder::kUpperRadius, L"IDC_UPPER_RADIUS_STATIC", 43,
                 L"Upper Radius:"),
    CYLINDER_ROW(Cylinder::kHeightLabel, Cylinder::kHeight, L"IDC_HEIGHT_STATIC", 61, L"Height:"),
    {Cylinder::kLowerClosed, L"IDC_LOWER_CLOSED_CHECK", WC_BUTTON, kCylinderCheck, 0, 152, 27, 90, 10,
     L"Lower Side Closed"},
    {Cylinder::kUpperClosed, L"IDC_UPPER_CLOSED_CHECK", WC_BUTTON, kCylinderCheck, 0, 152, 45, 90, 10,
     L"Upper Side Closed"},
    {Cylinder::kOriginGroup, L"IDC_PLACEMENT_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 84, 110, 42, L"Origin"},
    {Cylinder::kBottom, L"IDC_CYLINDER_CENTER_RADIO1", WC_BUTTON, kCylinderFirstRadio, 0, 14, 97, 96, 10,
     L"Bottom"},
    {Cylinder::kCenter, L"IDC_CYLINDER_CENTER_RADIO2", WC_BUTTON, kCylinderRadio, 0, 14, 110, 96, 10, L"Center"},
    {Cylinder::kSidesGroup, L"IDC_SIDES_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 125, 84, 117, 55, L"Show Side"},
    {Cylinder::kOutside, L"IDC_SHOW_SIDE_RADIO1", WC_BUTTON, kCylinderFirstRadio, 0, 132, 97, 96, 10,
     L"Outside"},
    {Cylinder::kInside, L"IDC_SHOW_SIDE_RADIO2", WC_BUTTON, kCylinderRadio | WS_DISABLED, 0, 132, 110, 96, 10,
     L"Inside"},
    {Cylinder::kInsideAndOutside, L"IDC_SHOW_SIDE_RADIO3", WC_BUTTON, kCylinderRadio, 0, 132, 123, 96, 10,
     L"Inside and Outside"},
};
#undef CYLINDER_ROW
// The same 250 by 164 units as the block page and the general page, so changing the kind does not
// call for another page size.
const platform::DialogTemplate kCylinderPage = {
    Cylinder::IDD, L"IDD_CYLINDER_PROPERTY_PAGE", WS_CHILD | WS_CAPTION, 0, 0, 0, 250, 164,
    L"Cylinder Properties", 8, L"MS Sans Serif", PLATFORM_ITEMS(kCylinderItems)};
const platform::ResourceEntry kCylinderPageResources[] = {PLATFORM_DIALOG(kCylinderPage)};
PLATFORM_MODULE_RESOURCES(kCylinderPageResources);

// LoadFromObject and WriteValues both test the result for null and then leave the object part out.
GLCylinder* SheetCylinder(CRepr3DSheet* sheet) {
    return SheetObjectOfKind<GLCylinder>(sheet, GLBasicObject::kCylinder);
}

} // namespace

IMPLEMENT_DYNCREATE(CCylinder3DPropPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CCylinder3DPropPage, CPropertyPage)
    ON_BN_CLICKED(CCylinder3DPropPage::kBottom, &CCylinder3DPropPage::OnChanged)
    ON_BN_CLICKED(CCylinder3DPropPage::kCenter, &CCylinder3DPropPage::OnChanged)
    ON_BN_CLICKED(CCylinder3DPropPage::kOutside, &CCylinder3DPropPage::OnChanged)
    ON_BN_CLICKED(CCylinder3DPropPage::kInside, &CCylinder3DPropPage::OnChanged)
    ON_BN_CLICKED(CCylinder3DPropPage::kInsideAndOutside, &CCylinder3DPropPage::OnChanged)
    ON_BN_CLICKED(CCylinder3DPropPage::kUpperClosed, &CCylinder3DPropPage::OnChanged)
    ON_BN_CLICKED(CCylinder3DPropPage::kLowerClosed, &CCylinder3DPropPage::OnChanged)
    ON_EN_CHANGE(CCylinder3DPropPage::kUpperRadius, &CCylinder3DPropPage::OnChanged)
    ON_EN_CHANGE(CCylinder3DPropPage::kLowerRadius, &CCylinder3DPropPage::OnChanged)
    ON_EN_CHANGE(CCylinder3DPropPage::kHeight, &CCylinder3DPropPage::OnChanged)
    ON_EN_CHANGE(CCylinder3DPropPage::kCircleElements, &CCylinder3DPropPage::OnChanged)
END_MESSAGE_MAP()

CCylinder3DPropPage::CCylinder3DPropPage() : CPropertyPage(IDD) {}

// The values describe a closed, straight cylinder that stands on its origin: both radii are 0.5,
// so its diameter of 1.0 equals its height. Neither the object nor the controls are touched.
void CCylinder3DPropPage::Reset(CRepr3DSheet* newSheet) {
    sheet = newSheet;
    height = 1.0;
    lowerRadius = 0.5;
    upperRadius = 0.5;
    circleElements = 16;
    origin = 0;
    sides = 0;
    upperClosed = 1;
    lowerClosed = 1;
}

// Copies the cylinder into the members and then the members into the controls. If the sheet shows
// no cylinder, the members keep what Reset or an earlier load gave them.
void CCylinder3DPropPage::LoadFromObject(CRepr3DSheet* newSheet) {
    sheet = newSheet;
    if (GLCylinder* cylinder = SheetCylinder(sheet)) {
        // The flag becomes a radio index: 0 selects Bottom and 1 selects Center.
        origin = cylinder->CenterInOrigin ? 1 : 0;
        // Copied without translation, unlike the block page's flag, so SideMode has to number the
        // sides as the buttons do. A stored 1 selects Inside although the user cannot click that
        // button.
        sides = cylinder->SideMode;
        upperClosed = cylinder->UpperClosed;
        lowerClosed = cylinder->LowerClosed;
        upperRadius = cylinder->UpperRadius;
        lowerRadius = cylinder->LowerRadius;
        height = cylinder->Height;
        // The object's Accuracy is what the page calls Circle Elements.
        circleElements = cylinder->Accuracy;
    }
    // UpdateData needs a window. When the page is loaded before it is first shown, the members
    // wait for OnInitDialog.
    if (m_hWnd) UpdateData(FALSE);
}

// The counterpart of LoadFromObject, field by field; a field added to one belongs in the other and
// in DoDataExchange too. It takes the members as they are, so the controls must have been
// exchanged before.
void CCylinder3DPropPage::WriteValues() {
    GLCylinder* cylinder = SheetCylinder(sheet);
    if (!cylinder) return;
    // All changes are made inside WriteObject, the way every page here writes. The sheet's Wrote()
    // later tells the dialog's caller whether the scene changed.
    sheet->WriteObject([&] {
        // Only index 0 means Bottom; any other value sets the flag.
        cylinder->CenterInOrigin = origin != 0 ? 1 : 0;
        cylinder->SideMode = sides;
        cylinder->UpperClosed = upperClosed;
        cylinder->LowerClosed = lowerClosed;
        cylinder->UpperRadius = upperRadius;
        cylinder->LowerRadius = lowerRadius;
        cylinder->Height = height;
        cylinder->Accuracy = circleElements;
        // Last, because the shape depends on the radii, height and element count set above it.
        cylinder->ReleaseGLResources();
    });
}

// Shared by the OK path: write first, then let the base class finish. The base is named
// explicitly, since OnOK of this class leads back here.
void CCylinder3DPropPage::ApplyToObject() {
    WriteValues();
    CPropertyPage::OnOK();
}

void CCylinder3DPropPage::OnOK() { ApplyToObject(); }

// Unlike OK, Apply leaves the sheet open, so the owning editor is redrawn at once, after the
// write, to show the new shape.
BOOL CCylinder3DPropPage::OnApply() {
    WriteValues();
    RedrawOwnerEditor(sheet);
    return CPropertyPage::OnApply();
}

BOOL CCylinder3DPropPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // A page shown first was never given the sheet: it is the sheet it is in.
    if (!sheet) sheet = dynamic_cast<CRepr3DSheet*>(GetSheet());
    // Also run with a null sheet, when the page's parent is of another type; the members are then
    // shown unchanged.
    LoadFromObject(sheet);
    if (m_hWnd) UpdateData(FALSE);
    // Follows the creation of the controls in the base class, as there is no text to translate
    // before that.
    g_languageToggle.TranslateWindow(this, IDD);
    return TRUE;
}

// `dx` decides the direction: UpdateData(FALSE) fills the controls from the members,
// UpdateData(TRUE) reads them back. The text of the four edits is converted to and from numbers on
// the way.
void CCylinder3DPropPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, kCircleElements, circleElements);
    DDX_Text(dx, kLowerRadius, lowerRadius);
    DDX_Text(dx, kUpperRadius, upperRadius);
    DDX_Text(dx, kHeight, height);
    DDX_Check(dx, kLowerClosed, lowerClosed);
    DDX_Check(dx, kUpperClosed, upperClosed);
    // One call covers a whole radio group, named by its first button; `origin` and `sides` are
    // positions in the group, not control ids.
    DDX_Radio(dx, kBottom, origin);
    DDX_Radio(dx, kOutside, sides);
}
