// The line page of the representation sheet: its template and the line's
// form, size, cylinder settings and end points.

#include "multibody/Line3DPropPage.h"

#include "foundation/LanguageToggle.h"
#include "foundation/MyString.h"
#include "multibody/PositionDialog.h"
#include "multibody/Repr3DSheet.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "scene/GLLine.h"

namespace {

using Line = CLine3DPropPage;

// WS_GROUP on the first radio opens a group that runs to the next control with WS_GROUP. The
// second radio leaves the style out, so the two switch each other off and DDX_Radio counts them as
// one choice.
constexpr DWORD kLineFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kLineRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kLineCheck = BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP;
constexpr DWORD kLineEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kLineButton = BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP;

// The array order is also the tab order and the extent of the radio group. The Cylinder radio must
// stay behind the Line radio and before the first check box, whose WS_GROUP ends the group.
const platform::DialogItemTemplate kLineItems[] = {
    {Line::kRepresentationGroup, L"IDC_REPRESENTATION_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 236, 72,
     L"Representation"},
    {Line::kLineRadio, L"IDC_CYLINDER_LINE_RADIO1", WC_BUTTON, kLineFirstRadio, 0, 14, 20, 60, 10, L"Line"},
    {Line::kCylinderRadio, L"IDC_CYLINDER_LINE_RADIO2", WC_BUTTON, kLineRadio, 0, 14, 33, 60, 10, L"Cylinder"},
    {Line::kSizeLabel, L"IDC_LINE_THICKNESS_STATIC", WC_STATIC, SS_LEFT, 0, 86, 21, 64, 8, L"Line Thickness:"},
    {Line::kSize, L"", WC_EDIT, kLineEdit, 0, 152, 19, 56, 12, L""},
    {Line::kCircleElementsLabel, L"IDC_ACCURACY_STATIC", WC_STATIC, SS_LEFT, 0, 86, 37, 64, 8,
     L"Circle Elements:"},
    {Line::kCircleElements, L"", WC_EDIT, kLineEdit, 0, 152, 35, 56, 12, L""},
    {Line::kUpperClosed, L"IDC_UPPER_CLOSED_CHECK", WC_BUTTON, kLineCheck, 0, 14, 52, 96, 10,
     L"Upper Side Closed"},
    {Line::kLowerClosed, L"IDC_LOWER_CLOSED_CHECK", WC_BUTTON, kLineCheck, 0, 14, 64, 96, 10,
     L"Lower Side Closed"},
    {Line::kStartGroup, L"IDC_START_POSITION_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 84, 236, 36,
     L"Start Position"},
    {Line::kStartButton, L"IDC_START_POS_BUTTON", WC_BUTTON, kLineButton, 0, 14, 98, 50, 14, L"Position"},
    {Line::kStartText, L"", WC_STATIC, SS_LEFT, 0, 70, 101, 168, 8, L""},
    {Line::kEndGroup, L"IDC_END_POSITION_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 124, 236, 36, L"End Position"},
    {Line::kEndButton, L"IDC_END_POS_BUTTON", WC_BUTTON, kLineButton, 0, 14, 138, 50, 14, L"Position"},
    {Line::kEndText, L"", WC_STATIC, SS_LEFT, 0, 70, 141, 168, 8, L""},
};
const platform::DialogTemplate kLinePage = {
    Line::IDD, L"IDD_LINE_3D_PROP_PAGE", WS_CHILD | WS_CAPTION, 0, 0, 0, 250, 164, L"Line", 8, L"MS Sans Serif",
    PLATFORM_ITEMS(kLineItems)};
const platform::ResourceEntry kLinePageResources[] = {PLATFORM_DIALOG(kLinePage)};
PLATFORM_MODULE_RESOURCES(kLinePageResources);

// The result can be null, and both callers then leave the page and the object untouched.
GLLine* SheetLine(CRepr3DSheet* sheet) {
    return SheetObjectOfKind<GLLine>(sheet, GLBasicObject::kLine);
}

// GetString may give null, and a std::wstring must not be built from a null pointer, so an empty
// text takes its place.
std::wstring LinePointText(const GLPosition& point) {
    MyString text;
    point.GetDescription(text, 0);
    return text.GetString() ? text.GetString() : L"";
}

} // namespace

IMPLEMENT_DYNCREATE(CLine3DPropPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CLine3DPropPage, CPropertyPage)
    ON_BN_CLICKED(CLine3DPropPage::kLineRadio, &CLine3DPropPage::OnFormClicked)
    ON_BN_CLICKED(CLine3DPropPage::kCylinderRadio, &CLine3DPropPage::OnFormClicked)
    ON_BN_CLICKED(CLine3DPropPage::kUpperClosed, &CLine3DPropPage::OnClosedClicked)
    ON_BN_CLICKED(CLine3DPropPage::kLowerClosed, &CLine3DPropPage::OnClosedClicked)
    ON_BN_CLICKED(CLine3DPropPage::kStartButton, &CLine3DPropPage::OnStartPosition)
    ON_BN_CLICKED(CLine3DPropPage::kEndButton, &CLine3DPropPage::OnEndPosition)
END_MESSAGE_MAP()

CLine3DPropPage::CLine3DPropPage() : CPropertyPage(IDD) {
    // A line of length one along z. These points stay in use when LoadFromObject finds no line.
    startPoint.Set(0.0, 0.0, 0.0);
    endPoint.Set(0.0, 0.0, 1.0);
}

// Fills the page's own copies. Later edits change just these copies, and the line gets them back
// in WriteValues.
void CLine3DPropPage::LoadFromObject() {
    GLLine* line = SheetLine(sheet);
    if (!line) return;
    useCylinder = line->useCylinder ? 1 : 0;
    thickness = line->lineThickness;
    radius = line->cylinderThickness;
    // One edit serves both sizes. With thickness 2, radius 0.1 and the cylinder form chosen,
    // sizeValue becomes 0.1, while thickness keeps its 2 for a switch back.
    sizeValue = useCylinder ? radius : thickness;
    circleElements = line->circleElements;
    upperClosed = line->closed;
    lowerClosed = line->lowerClosed;
    startPoint.CopyValues(line->GetPosition());
    endPoint.CopyValues(line->GetEndPosition());
}

// Brings the point texts, the size of the current form and the visible controls in line with the
// members. It also works before the page has a window: then the members are updated and no control
// is touched.
void CLine3DPropPage::UpdateTexts() {
    // The controls are read first because the UpdateData(FALSE) below rewrites them all, and
    // anything typed since the last exchange would be lost. A refused entry ends the update here.
    if (m_hWnd && !UpdateData(TRUE)) return;
    startText = LinePointText(startPoint);
    endText = LinePointText(endPoint);
    if (useCylinder)
        radius = sizeValue;
    else
        thickness = sizeValue;
    if (!m_hWnd) return;
    UpdateData(FALSE);
    // These controls matter for a cylinder only. The size edit is not in the list, since both
    // forms use it.
    const int show = useCylinder ? SW_SHOW : SW_HIDE;
    for (int id : {kCircleElementsLabel, kCircleElements, kUpperClosed, kLowerClosed})
        GetDlgItem(id)->ShowWindow(show);
}

BOOL CLine3DPropPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // A page shown first was never given the sheet: it is the sheet it is in.
    if (!sheet) sheet = dynamic_cast<CRepr3DSheet*>(GetSheet());
    LoadFromObject();
    // Must come before UpdateTexts, which starts by reading the controls. Without it the values
    // set there by the base class, from before the load, would replace the loaded ones.
    UpdateData(FALSE);
    UpdateTexts();
    g_languageToggle.TranslateWindow(this, IDD);
    return TRUE;
}

void CLine3DPropPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    // DDX_Radio stores the index within the group, so Line is 0 and Cylinder is 1, which is why
    // useCylinder can be used directly as a condition.
    DDX_Radio(dx, kLineRadio, useCylinder);
    DDX_Text(dx, kSize, sizeValue);
    DDX_Text(dx, kCircleElements, circleElements);
    DDX_Check(dx, kUpperClosed, upperClosed);
    DDX_Check(dx, kLowerClosed, lowerClosed);
    // The static texts are read back too. UpdateTexts therefore builds both strings after its
    // read, so that the old text does not return.
    DDX_Text(dx, kStartText, startText);
    DDX_Text(dx, kEndText, endText);
}

void CLine3DPropPage::OnFormClicked() {
    // Taken before the exchange, which overwrites useCylinder. A click on the radio that is
    // already set then shows no difference and leaves the sizes alone.
    const int before = useCylinder;
    if (!UpdateData(TRUE)) return;
    if (useCylinder != before) {
        // The size typed for the form that was left is kept for it; the
        // edit then shows the size of the new form.
        if (before)
            radius = sizeValue;
        else
            thickness = sizeValue;
        // Example: the line form shows 3 and Cylinder is clicked. The exchange gives useCylinder 1
        // and sizeValue 3, the 3 goes to thickness, and sizeValue takes the stored radius.
        sizeValue = useCylinder ? radius : thickness;
        // The edit must hold the new size before UpdateTexts reads it again, or the 3 of the
        // example would be stored as the radius as well.
        UpdateData(FALSE);
    }
    UpdateTexts();
    SetModified(TRUE);
}

void CLine3DPropPage::OnClosedClicked() {
    UpdateTexts();
    SetModified(TRUE);
}

// The page's point changes on OK only. The exchange in UpdateTexts does not read the points
// themselves, so the new coordinates survive it and appear in the text.
void CLine3DPropPage::EditPoint(GLPosition& point) {
    CPositionDialog dialog(point, this);
    if (dialog.DoModal() != IDOK) return;
    dialog.ApplyTo(point);
    UpdateTexts();
    SetModified(TRUE);
}

// Reads the controls once more, so that an edit without a click after it is included. If an entry
// is refused, nothing is written to the line.
void CLine3DPropPage::WriteValues() {
    if (m_hWnd && !UpdateData(TRUE)) return;
    GLLine* line = SheetLine(sheet);
    if (!line) return;
    sheet->WriteObject([&] {
        line->SetUseCylinder(useCylinder);
        // Asks the line, not the page, which form is in force after the setter, and files the
        // typed size under that form.
        if (line->useCylinder)
            radius = sizeValue;
        else
            thickness = sizeValue;
        // Both sizes are written whatever the form, so the line also remembers the one not in use.
        line->lineThickness = thickness;
        line->cylinderThickness = radius;
        line->circleElements = circleElements;
        line->closed = upperClosed;
        line->lowerClosed = lowerClosed;
        line->GetPosition().CopyValues(startPoint);
        line->GetEndPosition().CopyValues(endPoint);
        // Comes after the last value is set, so that whatever is built next starts from the new
        // shape.
        line->ReleaseGLResources();
    });
}

void CLine3DPropPage::OnOK() { WriteValues(); }

BOOL CLine3DPropPage::OnApply() {
    // The base class calls OnOK, which writes the values. The redraw has to follow it to show the
    // changed line.
    const BOOL accepted = CPropertyPage::OnApply();
    RedrawOwnerEditor(sheet);
    return accepted;
}
