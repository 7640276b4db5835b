// The spring page of the object property sheet.

#include "scene_dialogs/GLSpringPropertyPage.h"

#include "base/SimulatorLanguage.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "scene/GLBasicObject.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"
#include "scene/GLSpring.h"
#include "scene/GLVariable.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"
#include "scene_dialogs/GLOrientationVarEditDialog.h"
#include "scene_dialogs/GLPositionVarEditDialog.h"
#include "scene_dialogs/SceneDialogModel.h"

namespace {

using Page = GLSpringPropertyPage;

// DDX_Radio finds its group by this WS_GROUP. The type group ends where "Tube" carries it, and the
// representation group ends at "Dynamic Sizing", which has the style added for that reason.
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;

// The order of the radios is the stored value: Straight, Dual Quaternion and Twist give 0, 1 and
// 2, which ApplyToSpring puts into SpringType unchanged, and Tube and Spiral give 0 and 1 for
// SpringRepresentation. Moving a radio would change what it stores. The two descriptions and their
// buttons lie inside the tab control's rectangle, which spans 122 to 198 downwards.
const platform::DialogItemTemplate kSpringPageItems[] = {
    {Page::kSpringTypeGroup, nullptr, WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 110, 52, L"Spring Type"},
    {Page::kStraightRadio, nullptr, WC_BUTTON, kFirstRadio, 0, 15, 20, 95, 10, L"Straight"},
    {Page::kDualQuaternionRadio, nullptr, WC_BUTTON, kRadio, 0, 15, 32, 95, 10, L"Dual Quaternion"},
    {Page::kTwistRadio, nullptr, WC_BUTTON, kRadio, 0, 15, 44, 95, 10, L"Twist"},
    {Page::kRepresentationGroup, nullptr, WC_BUTTON, BS_GROUPBOX, 0, 7, 62, 110, 40, L"Representation"},
    {Page::kTubeRadio, nullptr, WC_BUTTON, kFirstRadio, 0, 15, 75, 95, 10, L"Tube"},
    {Page::kSpiralRadio, nullptr, WC_BUTTON, kRadio, 0, 15, 87, 95, 10, L"Spiral"},
    {Page::kDynamicSizing, nullptr, WC_BUTTON, kCheck | WS_GROUP, 0, 11, 106, 100, 10, L"Dynamic Sizing"},
    {Page::kSizingGroup, nullptr, WC_BUTTON, BS_GROUPBOX, 0, 124, 7, 206, 110, L"Sizing"},
    {0xFFFF, nullptr, WC_STATIC, SS_LEFT, 0, 132, 22, 70, 8, L"Nr. Turns:"},
    {Page::kNrTurns, nullptr, WC_EDIT, kEdit, 0, 206, 20, 60, 12, L""},
    {0xFFFF, nullptr, WC_STATIC, SS_LEFT, 0, 132, 37, 70, 8, L"Wire Radius:"},
    {Page::kWireRadius, nullptr, WC_EDIT, kEdit, 0, 206, 35, 60, 12, L""},
    {0xFFFF, nullptr, WC_STATIC, SS_LEFT, 0, 132, 52, 70, 8, L"Radius at rest:"},
    {Page::kRestRadius, nullptr, WC_EDIT, kEdit, 0, 206, 50, 60, 12, L""},
    {0xFFFF, nullptr, WC_STATIC, SS_LEFT, 0, 132, 67, 70, 8, L"Nr. Segments:"},
    {Page::kSegments, nullptr, WC_EDIT, kEdit, 0, 206, 65, 60, 12, L""},
    {0xFFFF, nullptr, WC_STATIC, SS_LEFT, 0, 132, 82, 70, 8, L"Circle Elements:"},
    {Page::kCircleElements, nullptr, WC_EDIT, kEdit, 0, 206, 80, 60, 12, L""},
    {Page::kUpperClosed, L"IDC_UPPER_CLOSED_CHECK", WC_BUTTON, kCheck, 0, 132, 98, 90, 10, L"Upper Side Closed"},
    {Page::kLowerClosed, L"IDC_LOWER_CLOSED_CHECK", WC_BUTTON, kCheck, 0, 228, 98, 90, 10, L"Lower Side Closed"},
    {Page::kTabs, nullptr, WC_TABCONTROL, WS_TABSTOP, 0, 7, 122, 323, 76, L""},
    {Page::kPositionText, nullptr, WC_STATIC, SS_LEFT, 0, 15, 142, 236, 16, L""},
    {Page::kPositionButton, nullptr, WC_BUTTON, kPush, 0, 258, 142, 64, 14, L"Position"},
    {Page::kOrientationText, nullptr, WC_STATIC, SS_LEFT, 0, 15, 162, 236, 32, L""},
    {Page::kOrientationButton, nullptr, WC_BUTTON, kPush, 0, 258, 162, 64, 14, L"Orientation"},
};

const platform::DialogTemplate kGLSpringPropertyPageTemplate = {GLSpringPropertyPage::IDD,
                                                                L"IDD_GL_SPRING_PAGE",
                                                                WS_CHILD | WS_CAPTION,
                                                                0,
                                                                0,
                                                                0,
                                                                337,
                                                                205,
                                                                L"Spring Properties",
                                                                8,
                                                                L"MS Sans Serif",
                                                                PLATFORM_ITEMS(kSpringPageItems)};
const platform::ResourceEntry kGLSpringPropertyPageResources[] = {
    PLATFORM_DIALOG(kGLSpringPropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kGLSpringPropertyPageResources);

// The model whose chooser the open editor offers: set on the editor's thread
// for the editor's life only.
thread_local Model* t_chooserModel = nullptr;

// ChooseVariable is handed to the editors as a plain function pointer and gets no page, so the
// model reaches it through the thread's variable. The destructor writes null and not an earlier
// model, so only one scope may be open on a thread at a time.
class ChooserModelScope {
public:
    explicit ChooserModelScope(Model* model) { t_chooserModel = model; }
    ~ChooserModelScope() { t_chooserModel = nullptr; }
    ChooserModelScope(const ChooserModelScope&) = delete;
    ChooserModelScope& operator=(const ChooserModelScope&) = delete;
};

// A text without a string is shown as empty.
CString ShownText(const MyString& text) { return CString(text.GetString() ? text.GetString() : L""); }

} // namespace

// The number boxes have no entry here: a typed number waits in its box until a click on one of the
// listed controls, a tab change, Apply or OK takes it to the spring.
BEGIN_MESSAGE_MAP(GLSpringPropertyPage, CD3DObjectPage)
ON_BN_CLICKED(GLSpringPropertyPage::kStraightRadio, &GLSpringPropertyPage::OnControlClicked)
ON_BN_CLICKED(GLSpringPropertyPage::kDualQuaternionRadio, &GLSpringPropertyPage::OnControlClicked)
ON_BN_CLICKED(GLSpringPropertyPage::kTwistRadio, &GLSpringPropertyPage::OnControlClicked)
ON_BN_CLICKED(GLSpringPropertyPage::kTubeRadio, &GLSpringPropertyPage::OnControlClicked)
ON_BN_CLICKED(GLSpringPropertyPage::kSpiralRadio, &GLSpringPropertyPage::OnControlClicked)
ON_BN_CLICKED(GLSpringPropertyPage::kDynamicSizing, &GLSpringPropertyPage::OnControlClicked)
ON_BN_CLICKED(GLSpringPropertyPage::kUpperClosed, &GLSpringPropertyPage::OnControlClicked)
ON_BN_CLICKED(GLSpringPropertyPage::kLowerClosed, &GLSpringPropertyPage::OnControlClicked)
ON_BN_CLICKED(GLSpringPropertyPage::kPositionButton, &GLSpringPropertyPage::OnPosition)
ON_BN_CLICKED(GLSpringPropertyPage::kOrientationButton, &GLSpringPropertyPage::OnOrientation)
ON_NOTIFY(TCN_SELCHANGE, GLSpringPropertyPage::kTabs, &GLSpringPropertyPage::OnTabChanged)
END_MESSAGE_MAP()

GLSpringPropertyPage::GLSpringPropertyPage() : CD3DObjectPage(IDD) {}

// The check of the kind is what makes the cast valid. Null means no object or one of another kind,
// and each caller must test for it.
GLSpring* GLSpringPropertyPage::GetSpring() const {
    return glObject && glObject->GetKind() == GLBasicObject::kSpring ? static_cast<GLSpring*>(glObject) : nullptr;
}

// Before the tab control exists, or while it has no selection (GetCurSel gives -1), the start tab
// counts as selected.
int GLSpringPropertyPage::SelectedTab() const {
    const int selected = m_tabs.GetSafeHwnd() ? m_tabs.GetCurSel() : kStartTab;
    return selected == kEndTab ? kEndTab : kStartTab;
}

// Moves values between boxes and members only; UpdateControls and ApplyToSpring move them between
// members and spring. A number that does not parse ends the exchange and makes UpdateData(TRUE)
// return FALSE.
void GLSpringPropertyPage::DoDataExchange(CDataExchange* dx) {
    CD3DObjectPage::DoDataExchange(dx);
    DDX_Control(dx, kTabs, m_tabs);
    DDX_Radio(dx, kStraightRadio, m_springType);
    DDX_Radio(dx, kTubeRadio, m_representation);
    DDX_Check(dx, kDynamicSizing, m_dynamicSizing);
    DDX_Text(dx, kNrTurns, m_nrTurns);
    DDX_Text(dx, kWireRadius, m_wireRadius);
    DDX_Text(dx, kRestRadius, m_restRadius);
    DDX_Text(dx, kSegments, m_segments);
    DDX_Text(dx, kCircleElements, m_circleElements);
    DDX_Check(dx, kUpperClosed, m_upperClosed);
    DDX_Check(dx, kLowerClosed, m_lowerClosed);
    // The descriptions go one way, to the window: they are changed through the editors and never
    // read back from the page.
    if (!dx->m_bSaveAndValidate) {
        SetDlgItemText(kPositionText, m_positionText.GetString());
        SetDlgItemText(kOrientationText, m_orientationText.GetString());
    }
}

BOOL GLSpringPropertyPage::OnInitDialog() {
    // The base translates the template's texts first, so that the spring's
    // values and descriptions shown next stay.
    CD3DObjectPage::OnInitDialog();
    // The tabs are inserted at kStartTab and kEndTab because SelectedTab compares the control's
    // index with these same constants.
    m_tabs.InsertItem(kStartTab, SimulatorMessage(L"StartPositionOrientation", L"Start Position/Orientation").c_str());
    m_tabs.InsertItem(kEndTab, SimulatorMessage(L"EndPositionOrientation", L"End Position/Orientation").c_str());
    // The descriptions and buttons lie on the tab control.
    m_tabs.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Comes after the tabs are in place, since the selected one decides which end is described.
    UpdateControls();
    return TRUE;
}

// Copies the spring into the members inside ReadObject and fills the boxes only after it has
// succeeded. If the read is refused, the window keeps what it showed.
void GLSpringPropertyPage::UpdateControls() {
    GLSpring* spring = GetSpring();
    if (!GetSafeHwnd() || !spring || !objectSheet) return;
    // Chosen once, so that position and orientation come from the same end of the spring.
    const bool end = SelectedTab() == kEndTab;
    MyString position, orientation;
    auto read = [&] {
        m_springType = spring->SpringType;
        m_representation = spring->SpringRepresentation;
        m_dynamicSizing = spring->DynamicSizing;
        m_nrTurns = spring->NrTurns;
        m_wireRadius = spring->GetWireRadius();
        m_restRadius = spring->RestRadius;
        m_segments = spring->GetSpringAccuracy();
        m_circleElements = spring->GetCircleElements();
        m_upperClosed = spring->Closed;
        m_lowerClosed = spring->ClosedCopy;
        (end ? spring->GetEndPosition() : spring->GetPosition()).GetDescription(position, 1);
        (end ? spring->GetEndOrientation() : spring->GetOrientation()).GetDescription(orientation, 1);
    };
    if (!objectSheet->ReadObject(SheetLock::kSimulation, read)) return;
    m_positionText = ShownText(position);
    m_orientationText = ShownText(orientation);
    UpdateData(FALSE);
}

// Writes the sizes, kinds and check marks of the page, but neither position nor orientation; those
// change only through EditEnd. The boxes are read before the write begins, so the spring gets the
// whole set of values or none.
void GLSpringPropertyPage::ApplyToSpring() {
    GLSpring* spring = GetSpring();
    if (!spring || !objectSheet) return;
    // A box that does not read has told the user so; nothing is written.
    if (GetSafeHwnd() && !UpdateData(TRUE)) return;
    auto write = [&] {
        spring->SpringType = m_springType;
        spring->SpringRepresentation = m_representation;
        spring->DynamicSizing = m_dynamicSizing;
        spring->SetWireRadius(m_wireRadius);
        spring->SetSpringAccuracy(m_segments);
        spring->SetCircleElements(m_circleElements);
        spring->NrTurns = m_nrTurns;
        spring->RestRadius = m_restRadius;
        spring->Closed = m_upperClosed;
        spring->ClosedCopy = m_lowerClosed;
        // Released after the last value is set and within the same write, so that whatever is
        // built afterwards finds the new values together.
        spring->ReleaseGLResources();
    };
    // The sheet is told of changes only if the write took place.
    if (objectSheet->WriteObjectHeldFromDrawing(SheetLock::kSimulation, write)) objectSheet->ApplyChanges();
}

// Writes first and then reads back, so the page shows what the spring really holds. If a box does
// not parse, nothing is written and the read puts the stored values back: "abc" typed over 8 turns
// becomes 8 again, and the click that led here is undone with it.
void GLSpringPropertyPage::OnControlClicked() {
    ApplyToSpring();
    UpdateControls();
}

// The notification arrives after the selection has moved, so SelectedTab already gives the new
// tab. Applying first is harmless to both ends, as ApplyToSpring writes neither, and it keeps
// typed numbers that UpdateControls would otherwise overwrite.
void GLSpringPropertyPage::OnTabChanged(NMHDR*, LRESULT* result) {
    ApplyToSpring();
    UpdateControls();
    if (result) *result = TRUE;
}

// The boxes go to the spring before the base page does its part, and the base's answer is passed
// on.
BOOL GLSpringPropertyPage::OnApply() {
    ApplyToSpring();
    if (objectSheet) objectSheet->ApplyChanges();
    return CD3DObjectPage::OnApply();
}

// The boxes are taken over while the page still has its window, before the base handles OK.
void GLSpringPropertyPage::OnOK() {
    ApplyToSpring();
    CD3DObjectPage::OnOK();
}

// The callback behind the editors' "Choose Variable" buttons. Without a model or a popup it
// returns 0 and leaves the outputs alone, which the position editor treats as nothing chosen.
int GLSpringPropertyPage::ChooseVariable(const MyString& current, MyString& chosen, const double** values, int* rows,
                                         int* columns) {
    auto popup = GetSceneDialogModelCalls().popupVariablesDialog;
    if (!t_chooserModel || !popup) return 0;
    // The popup fills a pointer to non-const numbers, so a local one takes the result and is then
    // handed on as const. It stays null if the popup sets nothing.
    double* found = nullptr;
    const int result = popup(t_chooserModel, current, chosen, &found, rows, columns);
    if (values) *values = found;
    return result;
}

// Takes one end of the spring through an editor as text: written out as XML, edited, parsed and
// read back. The spring is untouched while the editor is open, and it stays so if the user
// cancels, the text does not load or the expected element is absent.
void GLSpringPropertyPage::EditEnd(bool orientation) {
    // Fixed before the editor opens and used for both directions, so the result returns to the end
    // it came from.
    const bool end = SelectedTab() == kEndTab;
    GLSpring* spring = GetSpring();
    if (!spring || !objectSheet) return;
    // The same tag is written, edited and searched for again, so for a position it must match the
    // "Position" that CGLPositionVarEditDialog reads and writes.
    const wchar_t* tag = orientation ? L"Orientation" : L"Position";
    // The end of the selected tab as the editor's text.
    MyString text;
    // This writes into the text and only reads the spring, which is why it is run through
    // ReadObject.
    auto write = [&] {
        int depth = 0;
        AppendXmlStartTag(text, tag, depth);
        if (orientation)
            (end ? spring->GetEndOrientation() : spring->GetOrientation()).WriteXMLD3D(text, depth);
        else
            (end ? spring->GetEndPosition() : spring->GetPosition()).WriteXML(text, depth);
        AppendXmlEndTag(text, tag, depth);
    };
    if (!objectSheet->ReadObject(SheetLock::kSimulation, write)) return;
    int accepted = 0;
    {
        // The model is offered only while the editor runs; the scope closes before the answer is
        // looked at.
        ChooserModelScope chooser(model);
        accepted = orientation ? EditOrientationText(nullptr, text, &ChooseVariable)
                               : EditPositionText(nullptr, text, &ChooseVariable);
    }
    if (!accepted) return;
    // Section comes from this document, so the document must live until the write below has read
    // it.
    XMLDocument document;
    if (!document.LoadString(text.GetString() ? text.GetString() : L"")) return;
    XMLSection* section = document.FindSection(tag);
    if (!section) return;
    // Read back into the same end under the locks of a write (the values it
    // replaces may be bound and drawn meanwhile); variables become the
    // plot's.
    GLPlot* plot = objectSheet->GetGLPlot();
    // Without a plot the reader is made with a null scene.
    GLValueVeltraReader reader(plot ? plot->GetScene() : nullptr);
    objectSheet->WriteObjectHeldFromDrawing(SheetLock::kSimulation, [&] {
        // Installed inside the write, so this reader serves the one element being read and no
        // later reading.
        GLValueReaderScope installed(&reader);
        if (orientation)
            (end ? spring->GetEndOrientation() : spring->GetOrientation()).ReadXMLD3D(nullptr, section);
        else
            (end ? spring->GetEndPosition() : spring->GetPosition()).ReadXML(nullptr, section);
    });
    // Takes over the numbers in the boxes and, once written, reports the change to the sheet,
    // which the write above does not do itself. The new end is kept, since ApplyToSpring does not
    // touch it, and UpdateControls then shows its description.
    ApplyToSpring();
    UpdateControls();
}
