// The GL material page of the object property sheet.

#include "scene_dialogs/GLMaterialPropertyPage.h"

#include <cmath>

#include "scene/ColorBytes.h"
#include "app/HelpTopics.h"
#include "app/SliderScroll.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "scene/GLBasicObject.h"
#include "scene/GLColorValue.h"
#include "scene/GLMesh.h"
#include "scene/GLPlot.h"
#include "scene/GLValue.h"
#include "scene/GLVector.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"
#include "scene_dialogs/SceneDialogModel.h"
#include "scene_dialogs/ValueGroups.h"

namespace {

using GLMaterialPage = CGLMaterialPropertyPage;

// The push-button style shared by the choose and help buttons; WS_TABSTOP keeps them reachable by
// keyboard.
constexpr DWORD kGLMaterialPagePush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kGLMaterialPageSlider = TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS | WS_TABSTOP;

// DDX_Radio numbers the buttons of a group from the one with WS_GROUP, so Value must come directly
// before Variable for m_mode to be 0 for the first and 1 for the second. The WS_GROUP on the
// transparency slider ends that group.
const platform::DialogItemTemplate kGLMaterialPageItems[] = {
    {GLMaterialPage::kTransparencyGroup, L"IDC_TRANSPARENCY_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 5, 4, 327, 62,
     L"Transparency"},
    {GLMaterialPage::kValueRadio, L"", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 12, 18, 46,
     10, L"Value :"},
    {GLMaterialPage::kVariableRadio, L"", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 12, 46, 46, 10, L"Variable :"},
    {GLMaterialPage::kTransparency, L"", TRACKBAR_CLASS, kGLMaterialPageSlider | WS_GROUP, 0, 60, 14, 204, 15,
     L""},
    {GLMaterialPage::kTransparentLabel, L"IDC_TRANSPARENT_STATIC", WC_STATIC, SS_LEFT, 0, 62, 31, 50, 8,
     L"Transparent"},
    {GLMaterialPage::kSolidLabel, L"IDC_SOLID_STATIC", WC_STATIC, SS_RIGHT, 0, 222, 31, 40, 8, L"Solid"},
    {GLMaterialPage::kVariableName, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 62, 45, 150, 12,
     L""},
    {GLMaterialPage::kChooseVariable, L"", WC_BUTTON, kGLMaterialPagePush, 0, 218, 44, 70, 14,
     L"Choose Variable"},
    {GLMaterialPage::kMaterialGroup, L"IDC_MATERIAL_OPTIONS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 5, 70, 327,
     110, L"Material Options"},
    {GLMaterialPage::kEmissiveGroup, L"IDC_EMISSIVE_COLOR_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 12, 82, 110, 90,
     L"Emissive Color"},
    {GLMaterialPage::kEmissiveColor, L"IDC_EMISSIVE_COLOR", WC_BUTTON, BS_OWNERDRAW, 0, 20, 96, 50, 30, L""},
    {GLMaterialPage::kChooseEmissive, L"IDC_CHOOSE_EMISSIVE_COLOR_BUTTON", WC_BUTTON, kGLMaterialPagePush, 0,
     20, 134, 60, 14, L"Choose Color"},
    {GLMaterialPage::kSpecularGroup, L"IDC_SPECULAR_HIGHLIGHTS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 130, 82,
     195, 90, L"Specular Highlights"},
    {GLMaterialPage::kSpecularColor, L"IDC_SPECULAR_COLOR", WC_BUTTON, BS_OWNERDRAW, 0, 138, 96, 50, 30, L""},
    {GLMaterialPage::kChooseSpecular, L"IDC_CHOOSE_SPECULAR_COLOR_BUTTON", WC_BUTTON, kGLMaterialPagePush, 0,
     138, 134, 60, 14, L"Choose Color"},
    {GLMaterialPage::kMatteLabel, L"IDC_MATTE_STATIC", WC_STATIC, SS_LEFT, 0, 202, 96, 40, 8, L"Matte"},
    {GLMaterialPage::kShininess, L"", TRACKBAR_CLASS, kGLMaterialPageSlider, 0, 198, 106, 122, 15, L""},
    {GLMaterialPage::kShinyLabel, L"IDC_SHINY_STATIC", WC_STATIC, SS_RIGHT, 0, 278, 124, 40, 8, L"Shiny"},
    {GLMaterialPage::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, kGLMaterialPagePush, 0, 282, 186, 50, 14,
     L"Help"},
};

const platform::DialogTemplate kGLMaterialPropertyPageTemplate = {CGLMaterialPropertyPage::IDD,
                                                                  L"IDD_GL_MATERIAL_PAGE",
                                                                  WS_CHILD | WS_CAPTION,
                                                                  0,
                                                                  0,
                                                                  0,
                                                                  337,
                                                                  205,
                                                                  L"Material",
                                                                  8,
                                                                  L"MS Sans Serif",
                                                                  PLATFORM_ITEMS(kGLMaterialPageItems)};
const platform::ResourceEntry kGLMaterialPropertyPageResources[] = {
    PLATFORM_DIALOG(kGLMaterialPropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kGLMaterialPropertyPageResources);

// Serves both as the top of the slider's range and as the scale of the curve below, so the right
// end of the slider gives exactly this power.
constexpr double kGLMaterialMaxShininess = 128.0;

// A number as a slider position: truncated towards zero, held inside the
// range of an int.
int GLMaterialSliderPosition(double value) {
    // The test is negated so that a NaN, which fails both comparisons, ends at 0 as well. A number
    // outside the range also gives 0 and not the nearest limit, because casting it to int would be
    // undefined.
    if (!(value > -2147483648.0 && value < 2147483648.0)) return 0;
    return static_cast<int>(value);
}

// The shininess slider's position for a power, and the power of a position.
int GLMaterialShininessPosition(double power) {
    // Zero, negative and NaN powers stop here, before the square roots.
    if (!(power > 0)) return 0;
    // The position follows the fourth root of the power, which gives the low powers more of the
    // track. Power 8 is 8 / 128 = 0.0625 of the maximum; two square roots make that 0.5, so the
    // slider stands at 64, half way.
    return GLMaterialSliderPosition(kGLMaterialMaxShininess *
                                    std::sqrt(std::sqrt(power / kGLMaterialMaxShininess)));
}
// The inverse curve: position 64 is a share of 0.5, whose fourth power is 0.0625, and 128 times
// that is 8 again. A change to one function must be made in the other too.
double GLMaterialShininessPower(int position) {
    const double share = position / kGLMaterialMaxShininess;
    return kGLMaterialMaxShininess * share * share * share * share;
}

// A null value counts as not bound, and a live variable is treated just like an ordinary one.
bool GLMaterialValueIsBound(const GLValue* value) {
    return value && (value->IsVariable() || value->IsLiveVariable());
}

// The button's colour into the vector as byte / 255; true when a component
// differed.
bool WriteGLMaterialButtonColor(COLORREF color, GLVector& vector) {
    // A COLORREF keeps red in its lowest byte, then green, then blue. 0x000080FF therefore gives
    // red 1.0, green 128 / 255 (about 0.502) and blue 0.
    const double red = (color & 0xFF) / 255.0;
    const double green = ((color >> 8) & 0xFF) / 255.0;
    const double blue = ((color >> 16) & 0xFF) / 255.0;
    // The comparison is exact, which works for components that were themselves set as byte / 255.
    // A component such as 0.3, which is no whole number of 255ths, differs from what a button can
    // hold and counts as a change.
    if (red == vector.GetX() && green == vector.GetY() && blue == vector.GetZ()) return false;
    vector.Set(red, green, blue);
    return true;
}

// The two lists that ShowMode enables in turn. The radios are in neither, so the user can switch
// back from either mode.
const int kGLMaterialValueControls[] = {GLMaterialPage::kTransparency, GLMaterialPage::kTransparentLabel,
                                        GLMaterialPage::kSolidLabel};
const int kGLMaterialVariableControls[] = {GLMaterialPage::kVariableName, GLMaterialPage::kChooseVariable};

} // namespace

BEGIN_MESSAGE_MAP(CGLMaterialPropertyPage, CD3DObjectPage)
ON_BN_CLICKED(CGLMaterialPropertyPage::kValueRadio, &CGLMaterialPropertyPage::OnMode)
ON_BN_CLICKED(CGLMaterialPropertyPage::kVariableRadio, &CGLMaterialPropertyPage::OnMode)
ON_BN_CLICKED(CGLMaterialPropertyPage::kChooseVariable, &CGLMaterialPropertyPage::OnChooseVariable)
ON_BN_CLICKED(CGLMaterialPropertyPage::kChooseSpecular, &CGLMaterialPropertyPage::OnChooseSpecular)
ON_BN_CLICKED(CGLMaterialPropertyPage::kChooseEmissive, &CGLMaterialPropertyPage::OnChooseEmissive)
ON_BN_CLICKED(CGLMaterialPropertyPage::kHelpButton, &CGLMaterialPropertyPage::OnHelp)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

CGLMaterialPropertyPage::CGLMaterialPropertyPage() : CD3DObjectPage(IDD) {}

// An object that is not a mesh leaves the mesh pointer null, and reading and writing then do
// nothing. The mode is taken from the alpha already here, so that the radios are right even at an
// exchange that comes before UpdateControls has read the mesh.
void CGLMaterialPropertyPage::SetObject(GLBasicObject* object, Model* of, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(object, of, sheet);
    mesh = object ? object->AsMesh() : nullptr;
    if (mesh) m_mode = GLMaterialValueIsBound(mesh->GetColorValue().GetAlpha()) ? kVariable : kValue;
}

void CGLMaterialPropertyPage::DoDataExchange(CDataExchange* dx) {
    CD3DObjectPage::DoDataExchange(dx);
    // The first exchange attaches these members to their windows; the slider calls in OnInitDialog
    // depend on that.
    DDX_Control(dx, kSpecularColor, m_specularColor);
    DDX_Control(dx, kEmissiveColor, m_emissiveColor);
    DDX_Control(dx, kTransparency, m_transparencySlider);
    DDX_Control(dx, kShininess, m_shininessSlider);
    DDX_Radio(dx, kValueRadio, m_mode);
    DDX_Text(dx, kVariableName, m_variableName);
    DDX_Slider(dx, kTransparency, m_transparency);
    DDX_Slider(dx, kShininess, m_shininess);
}

BOOL CGLMaterialPropertyPage::OnInitDialog() {
    CD3DObjectPage::OnInitDialog();
    m_transparencySlider.SetRange(0, 100);
    m_transparencySlider.SetTicFreq(10);
    m_shininessSlider.SetRange(0, static_cast<int>(kGLMaterialMaxShininess));
    m_shininessSlider.SetTicFreq(10);
    // The first exchange ran before the ranges were set, while a trackbar still has its default
    // range of 0 to 100. This pass puts the positions in again, so that a shininess position such
    // as 120 is not held at 100.
    UpdateControls();
    return TRUE;
}

// Copies the mesh's values into members and locals under the sheet's lock, and then shows them. It
// may run before the page has a window, in which case just the members are filled.
void CGLMaterialPropertyPage::UpdateControls() {
    if (!mesh || !objectSheet) return;
    COLORREF specular = 0, emissive = 0;
    auto read = [&] {
        GLVector& specularColor = mesh->GetSpecularColor();
        GLVector& emissiveColor = mesh->GetEmissiveColor();
        specular = SceneColorRef(specularColor.GetX(), specularColor.GetY(), specularColor.GetZ(), 255.0);
        emissive = SceneColorRef(emissiveColor.GetX(), emissiveColor.GetY(), emissiveColor.GetZ(), 255.0);
        GLValue* alpha = mesh->GetColorValue().GetAlpha();
        // Alpha 0.25 becomes position 25, towards the Transparent end, and 1.0 becomes 100 at the
        // Solid end. ApplyToObject divides by 100 to go back.
        m_transparency = GLMaterialSliderPosition(alpha->GetValue() * 100);
        if (GLMaterialValueIsBound(alpha)) {
            MyString name;
            BoundValueName(alpha, name);
            m_variableName = name.GetString() ? name.GetString() : L"";
            m_mode = kVariable;
        } else {
            m_variableName = L"";
            m_mode = kValue;
        }
        m_shininess = GLMaterialShininessPosition(mesh->GetShininessPower()->GetValue());
    };
    // When the sheet refuses the read, the colours, the members and the windows stay as they were.
    if (!objectSheet->ReadObject(SheetLock::kSimulation, read)) return;
    m_specularColor.m_color = specular;
    m_emissiveColor.m_color = emissive;
    if (!GetSafeHwnd()) return;
    ShowMode();
    UpdateData(FALSE);
    // The exchange does not cover the colours of the two owner-drawn buttons, so they have to be
    // told to repaint.
    for (CColorButton* button : {&m_specularColor, &m_emissiveColor})
        if (button->GetSafeHwnd()) button->Invalidate(TRUE);
}

void CGLMaterialPropertyPage::ShowMode() {
    for (int id : kGLMaterialValueControls)
        EnableControl(id, m_mode == kValue);
    for (int id : kGLMaterialVariableControls)
        EnableControl(id, m_mode == kVariable);
}

// Writes the page into the mesh. It returns 1 after a write, and 0 without a mesh or sheet, when
// the exchange fails or when the sheet refuses the write. A nonzero rebuild also releases the
// mesh's GL resources if something counted as changed.
int CGLMaterialPropertyPage::ApplyToObject(int rebuild) {
    if (!mesh || !objectSheet) return 0;
    if (GetSafeHwnd() && !UpdateData(TRUE)) return 0;
    GLPlot* plot = objectSheet->GetGLPlot();
    GLSceneWithPlotManager* scene = plot ? plot->GetScene() : nullptr;
    const bool written = objectSheet->WriteObject(SheetLock::kSimulation, [&] {
        bool changed = WriteGLMaterialButtonColor(m_specularColor.m_color, mesh->GetSpecularColor());
        // The call stands to the left of the ||. With changed first, a new specular colour would
        // cut the expression short and the emissive colour would not be written.
        changed = WriteGLMaterialButtonColor(m_emissiveColor.m_color, mesh->GetEmissiveColor()) || changed;
        // The alpha is replaced at every write. A variable needs the plot's
        // scene to be bound on; without one the slider's constant stands in.
        ValueRow alpha;
        alpha.number = m_transparency / 100.0;
        if (m_mode == kVariable) {
            // Kind 0 stands for a variable and kind 1 for a plain number, as in the other value
            // rows of these dialogs.
            alpha.kind = scene ? 0 : 1;
            alpha.name.AssignWide(m_variableName.GetString());
        } else {
            // This has to be compared before SetAlpha puts the new value in place, or the slider
            // would be compared with itself.
            changed = changed || alpha.number != mesh->GetColorValue().GetAlpha()->GetValue();
        }
        mesh->GetColorValue().SetAlpha(MakeBoundValue(alpha, scene));
        const double power = GLMaterialShininessPower(m_shininess);
        GLValue* shininess = mesh->GetShininessPower();
        // The old power is read before SetValue overwrites it, for the same reason.
        changed = changed || power != shininess->GetValue();
        shininess->SetValue(power);
        if (changed && rebuild) mesh->ReleaseGLResources();
    });
    if (!written) return 0;
    // Called after WriteObject has returned, so the sheet is told of the change outside the locked
    // write.
    objectSheet->ApplyChanges();
    return 1;
}

// The write takes the clicked radio into m_mode, and the read-back then greys the other group.
// Without a scene the write leaves a constant alpha, so the read-back sets the radio to Value
// again.
void CGLMaterialPropertyPage::OnMode() {
    ApplyToObject(0);
    UpdateControls();
}

// This is the one path that asks for a rebuild; the sliders, the mode radios, the variable choice,
// Apply and OK pass 0.
void CGLMaterialPropertyPage::ChooseColor(CColorButton& button) {
    // A cancelled choice leaves the colour, and the write finds no change.
    button.PickColor();
    ApplyToObject(1);
}

void CGLMaterialPropertyPage::OnChooseVariable() {
    auto popup = GetSceneDialogModelCalls().popupVariablesDialog;
    if (!model || !popup) return;
    // Takes over a name that has just been typed, so that the chooser opens with it and not with
    // the last stored one.
    if (GetSafeHwnd()) UpdateData(TRUE);
    MyString chosen;
    double* values = nullptr;
    int rows = 0, columns = 0;
    if (!popup(model, MyString(m_variableName.GetString()), chosen, &values, &rows, &columns)) return;
    // The transparency is one number: a vector or a matrix is not taken.
    if ((rows == 1 && columns == 1) || (rows == 0 && columns == 0))
        m_variableName = chosen.GetString() ? chosen.GetString() : L"";
    // The chosen name must be in the edit box before ApplyToObject, whose own exchange reads the
    // box and would otherwise bring the old name back.
    if (GetSafeHwnd()) UpdateData(FALSE);
    ApplyToObject(0);
    UpdateControls();
}

void CGLMaterialPropertyPage::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    // Horizontal trackbars report to their parent through WM_HSCROLL, so both sliders arrive here.
    // The mesh is written at once while the slider moves, and the base class gets the message in
    // either case.
    if (ScrollSliderOf({&m_transparencySlider, &m_shininessSlider}, code, position, bar)) {
        ApplyToObject(0);
        UpdateData(FALSE);
    }
    CD3DObjectPage::OnHScroll(code, position, bar);
}

BOOL CGLMaterialPropertyPage::OnApply() {
    ApplyToObject(0);
    // The default apply runs OnOK, which writes the mesh once more.
    return CD3DObjectPage::OnApply();
}

void CGLMaterialPropertyPage::OnOK() {
    ApplyToObject(0);
    CD3DObjectPage::OnOK();
}

void CGLMaterialPropertyPage::OnHelp() {
    ShowHelpTopic(L"Toolboxes/Zaziradoz_Irevaze/3DAnimation/3DAnimationMaterial.htm", 2);
}
