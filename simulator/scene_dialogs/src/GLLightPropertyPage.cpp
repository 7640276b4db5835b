// The GL light page of the object property sheet.

#include "scene_dialogs/GLLightPropertyPage.h"

#include "scene/ColorBytes.h"
#include "GLPlotDialogLocks.h"
#include "app/HelpTopics.h"
#include "app/SliderScroll.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "scene/GLColorValue.h"
#include "scene/GLLight.h"
#include "scene/GLPlot.h"
#include "scene/GLValue.h"
#include "scene_dialogs/D3DColorPropertyPage.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"

namespace {

using GLLightPage = CGLLightPropertyPage;

// WS_GROUP on the On button starts a radio group that also takes in Off, which has no WS_GROUP.
// The owner-drawn swatch after them carries WS_GROUP and so ends the group. DDX_Radio walks this
// group and gives 0 for its first button, 1 for the second and -1 when none is checked, so kOn and
// kOff have to match the button order.
constexpr DWORD kGLLightPageRadioFirst = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kGLLightPageRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kGLLightPagePush = BS_PUSHBUTTON | WS_TABSTOP;
// TBS_AUTOTICKS must stay in the style, because a trackbar ignores SetTicFreq without it.
constexpr DWORD kGLLightPageSlider = TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS | WS_TABSTOP;

// One colour part's group at the given top: On and Off, the swatch and its
// "Choose Color" button.
#define GL_LIGHT_PAGE_PART(group, groupName, caption, top, on, onName, off, offName, color, colorName,       \
                           choose, chooseName)                                                               \
    {group, groupName, WC_BUTTON, BS_GROUPBOX, 0, 5, top, 150, 50, caption},                                 \
        {on, onName, WC_BUTTON, kGLLightPageRadioFirst, 0, 12, top + 14, 30, 10, L"On"},                     \
        {off, offName, WC_BUTTON, kGLLightPageRadio, 0, 12, top + 30, 30, 10, L"Off"},                       \
        {color, colorName, WC_BUTTON, BS_OWNERDRAW | WS_GROUP, 0, 46, top + 12, 42, 30, L""}, {              \
        choose, chooseName, WC_BUTTON, kGLLightPagePush, 0, 96, top + 20, 52, 14, L"Choose Color"            \
    }

// The array order is also the tab order and decides the radio groups, so a new item must not come
// between an On button and its Off button. The three colour parts are 50 units high and start 54
// apart, which leaves a gap of 4. For Diffuse, with top 58, On lands at 72, Off at 88, the swatch
// at 70 and the button at 78.
const platform::DialogItemTemplate kGLLightPageItems[] = {
    GL_LIGHT_PAGE_PART(GLLightPage::kAmbientGroup, L"IDC_AMBIENT_COLOR_STATIC", L"Ambient", 4,
                       GLLightPage::kAmbientOn, L"IDC_AMBIENT_ON_OFF_RADIO1", GLLightPage::kAmbientOff,
                       L"IDC_AMBIENT_ON_OFF_RADIO2", GLLightPage::kAmbientColor, L"",
                       GLLightPage::kChooseAmbient, L"IDC_CHOOSE_AMBIENT_COLOR_BUTTON"),
    GL_LIGHT_PAGE_PART(GLLightPage::kDiffuseGroup, L"IDC_DIFFUSE_COLOR_STATIC", L"Diffuse", 58,
                       GLLightPage::kDiffuseOn, L"IDC_DIFFUSE_ON_OFF_RADIO1", GLLightPage::kDiffuseOff,
                       L"IDC_DIFFUSE_ON_OFF_RADIO2", GLLightPage::kDiffuseColor, L"",
                       GLLightPage::kChooseDiffuse, L"IDC_CHOOSE_DIFFUSE_COLOR_BUTTON"),
    GL_LIGHT_PAGE_PART(GLLightPage::kSpecularGroup, L"IDC_SPECULAR_COLOR_STATIC", L"Specular", 112,
                       GLLightPage::kSpecularOn, L"IDC_SPECULAR_ON_OFF_RADIO1", GLLightPage::kSpecularOff,
                       L"IDC_SPECULAR_ON_OFF_RADIO2", GLLightPage::kSpecularColor, L"IDC_SPECULAR_COLOR",
                       GLLightPage::kChooseSpecular, L"IDC_CHOOSE_SPECULAR_COLOR_BUTTON"),
    {GLLightPage::kDirectionGroup, L"IDC_DIRECTION_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 162, 4, 170, 92,
     L"Direction"},
    {GLLightPage::kParallel, L"", WC_BUTTON, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 0, 170, 16, 80, 10,
     L"Parallel"},
    {GLLightPage::kSpotExponentLabel, L"IDC_SPOT_EXPONENT_STATIC", WC_STATIC, SS_LEFT, 0, 170, 31, 150, 8,
     L"Spot Exponent[Wide-Narrow]:"},
    {GLLightPage::kSpotExponent, L"", TRACKBAR_CLASS, kGLLightPageSlider, 0, 168, 41, 158, 15, L""},
    {GLLightPage::kSpotAngleLabel, L"IDC_SPOT_CUTOFF_STATIC", WC_STATIC, SS_LEFT, 0, 170, 61, 150, 8,
     L"Spot Angle [0..90]:"},
    {GLLightPage::kSpotAngle, L"", TRACKBAR_CLASS, kGLLightPageSlider, 0, 168, 71, 158, 15, L""},
    {GLLightPage::kAttenuationGroup, L"IDC_ATT_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 162, 100, 170, 82,
     L"Attenuation"},
    {GLLightPage::kConstantLabel, L"IDC_CONST_ATT_STATIC", WC_STATIC, SS_LEFT, 0, 170, 112, 150, 8,
     L"Constant [0-100%]:"},
    {GLLightPage::kConstant, L"", TRACKBAR_CLASS, kGLLightPageSlider, 0, 168, 121, 158, 15, L""},
    {GLLightPage::kLinearLabel, L"IDC_LIN_ATT_STATIC", WC_STATIC, SS_LEFT, 0, 170, 136, 150, 8,
     L"Linear [0-100%]:"},
    {GLLightPage::kLinear, L"", TRACKBAR_CLASS, kGLLightPageSlider, 0, 168, 145, 158, 15, L""},
    {GLLightPage::kQuadraticLabel, L"IDC_QUAD_ATT_STATIC", WC_STATIC, SS_LEFT, 0, 170, 160, 150, 8,
     L"Quadratic [0-100%]:"},
    {GLLightPage::kQuadratic, L"", TRACKBAR_CLASS, kGLLightPageSlider, 0, 168, 169, 158, 15, L""},
    {GLLightPage::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, kGLLightPagePush, 0, 282, 186, 50, 14, L"Help"},
};
#undef GL_LIGHT_PAGE_PART

// The size of 337 by 205 dialog units leaves 5 units free beyond the right column, which ends at
// 162 + 170 = 332, and below the Help button, which ends at 186 + 14 = 200.
const platform::DialogTemplate kGLLightPropertyPageTemplate = {CGLLightPropertyPage::IDD,
                                                               L"IDD_GL_LIGHT_PAGE",
                                                               WS_CHILD | WS_CAPTION,
                                                               0,
                                                               0,
                                                               0,
                                                               337,
                                                               205,
                                                               L"Light Properties",
                                                               8,
                                                               L"MS Sans Serif",
                                                               PLATFORM_ITEMS(kGLLightPageItems)};
const platform::ResourceEntry kGLLightPropertyPageResources[] = {
    PLATFORM_DIALOG(kGLLightPropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kGLLightPropertyPageResources);

// The controls that follow the diffuse and specular parts and "Parallel".
const int kGLLightDirectionControls[] = {
    GLLightPage::kDirectionGroup, GLLightPage::kSpotExponentLabel, GLLightPage::kSpotExponent,
    GLLightPage::kSpotAngleLabel, GLLightPage::kSpotAngle,         GLLightPage::kAttenuationGroup,
    GLLightPage::kConstantLabel,  GLLightPage::kConstant,          GLLightPage::kLinearLabel,
    GLLightPage::kLinear,         GLLightPage::kQuadraticLabel,    GLLightPage::kQuadratic,
};

// The help topic of each light type, 1 to 5.
const wchar_t* const kGLLightHelpTopics[] = {
    L"Toolboxes/Zaziradoz_Irevaze/3DAnimation/3DAnimationAmbientLight.htm",
    L"Toolboxes/Zaziradoz_Irevaze/3DAnimation/3DAnimationPointLight.htm",
    L"Toolboxes/Zaziradoz_Irevaze/3DAnimation/3DAnimationSpotLight.htm",
    L"Toolboxes/Zaziradoz_Irevaze/3DAnimation/3DAnimationDirectionalLight.htm",
    L"Toolboxes/Zaziradoz_Irevaze/3DAnimation/3DAnimationParallelPointLight.htm",
};

// A number as a slider position: truncated towards zero, held inside the
// range of an int.
int GLLightSliderPosition(double value) {
    // The test is written as a negated range check so that NaN, which fails both comparisons, also
    // gives 0. The cast below would be undefined for NaN or for a number outside the range of an
    // int.
    if (!(value > -2147483648.0 && value < 2147483648.0)) return 0;
    return static_cast<int>(value);
}

// A part's colour as its swatch shows it: black while the part is off;
// [0,1] numbers (the range flag set) times 255.
COLORREF GLLightPartColor(const GLColorValue& color, int range, bool on) {
    // The caller passes the switch state held by the page, not the flag in the light.
    if (!on) return 0;
    // With the range flag set, a red of 0.5 is scaled to 127.5; without it, a red of 128 is used
    // with factor 1 and stays 128.
    return SceneColorRef(color.GetRed()->GetValue(), color.GetGreen()->GetValue(),
                         color.GetBlue()->GetValue(), range ? 255.0 : 1.0);
}

} // namespace

// The seven switches can share OnSwitched because it reads back the whole page and need not know
// which one was clicked. They are auto buttons, so their check state has already changed when
// BN_CLICKED arrives. Trackbars report to their parent through WM_HSCROLL, hence the scroll entry.
BEGIN_MESSAGE_MAP(CGLLightPropertyPage, CD3DObjectPage)
ON_BN_CLICKED(CGLLightPropertyPage::kAmbientOn, &CGLLightPropertyPage::OnSwitched)
ON_BN_CLICKED(CGLLightPropertyPage::kAmbientOff, &CGLLightPropertyPage::OnSwitched)
ON_BN_CLICKED(CGLLightPropertyPage::kDiffuseOn, &CGLLightPropertyPage::OnSwitched)
ON_BN_CLICKED(CGLLightPropertyPage::kDiffuseOff, &CGLLightPropertyPage::OnSwitched)
ON_BN_CLICKED(CGLLightPropertyPage::kSpecularOn, &CGLLightPropertyPage::OnSwitched)
ON_BN_CLICKED(CGLLightPropertyPage::kSpecularOff, &CGLLightPropertyPage::OnSwitched)
ON_BN_CLICKED(CGLLightPropertyPage::kParallel, &CGLLightPropertyPage::OnSwitched)
ON_BN_CLICKED(CGLLightPropertyPage::kChooseAmbient, &CGLLightPropertyPage::OnChooseAmbient)
ON_BN_CLICKED(CGLLightPropertyPage::kChooseDiffuse, &CGLLightPropertyPage::OnChooseDiffuse)
ON_BN_CLICKED(CGLLightPropertyPage::kChooseSpecular, &CGLLightPropertyPage::OnChooseSpecular)
ON_BN_CLICKED(CGLLightPropertyPage::kHelpButton, &CGLLightPropertyPage::OnHelp)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

CGLLightPropertyPage::CGLLightPropertyPage() : CD3DObjectPage(IDD) {}

// Only stores the pointers; the page does not delete any of them. The controls are not filled here
// but in OnInitDialog and UpdateControls. A null light or sheet makes UpdateControls and
// ApplyToLight do nothing, and a null colour page makes ShowColorPage do nothing.
void CGLLightPropertyPage::SetObject(GLLight* object, Model* of, CD3DObjectPropertySheet* sheet,
                                     CD3DColorPropertyPage* ambient, CD3DColorPropertyPage* diffuse,
                                     CD3DColorPropertyPage* specular) {
    CD3DObjectPage::SetObject(static_cast<GLBasicObject*>(object), of, sheet);
    light = object;
    ambientPage = ambient;
    diffusePage = diffuse;
    specularPage = specular;
}

// Runs in both directions: UpdateData(TRUE) copies the controls into the members,
// UpdateData(FALSE) the members into the controls. The DDX_Control lines attach the swatch and
// slider objects on the first pass, so those objects have no window before that.
void CGLLightPropertyPage::DoDataExchange(CDataExchange* dx) {
    CD3DObjectPage::DoDataExchange(dx);
    DDX_Control(dx, kAmbientColor, m_ambientColor);
    DDX_Control(dx, kDiffuseColor, m_diffuseColor);
    DDX_Control(dx, kSpecularColor, m_specularColor);
    DDX_Control(dx, kSpotExponent, m_spotExponentSlider);
    DDX_Control(dx, kSpotAngle, m_spotAngleSlider);
    DDX_Control(dx, kConstant, m_constantSlider);
    DDX_Control(dx, kLinear, m_linearSlider);
    DDX_Control(dx, kQuadratic, m_quadraticSlider);
    DDX_Radio(dx, kAmbientOn, m_ambient);
    DDX_Radio(dx, kDiffuseOn, m_diffuse);
    DDX_Radio(dx, kSpecularOn, m_specular);
    DDX_Check(dx, kParallel, m_parallel);
    DDX_Slider(dx, kSpotExponent, m_spotExponent);
    DDX_Slider(dx, kSpotAngle, m_spotAngle);
    DDX_Slider(dx, kConstant, m_constant);
    DDX_Slider(dx, kLinear, m_linear);
    DDX_Slider(dx, kQuadratic, m_quadratic);
}

BOOL CGLLightPropertyPage::OnInitDialog() {
    CD3DObjectPage::OnInitDialog();
    // The ranges must be set before UpdateControls sends the positions, as a trackbar holds a
    // position inside its current range. With the default range of 0 to 100, an exponent of 120
    // would end at 100, and the next ApplyToLight would read that back into the light.
    m_spotExponentSlider.SetRange(0, 128);
    m_spotAngleSlider.SetRange(0, 90);
    for (CSliderCtrl* slider : {&m_constantSlider, &m_linearSlider, &m_quadraticSlider})
        slider->SetRange(0, 100);
    for (CSliderCtrl* slider :
         {&m_spotExponentSlider, &m_spotAngleSlider, &m_constantSlider, &m_linearSlider, &m_quadraticSlider})
        slider->SetTicFreq(10);
    // The on flags need no simulation lock, as only this page writes them;
    // the render threads are held, as drawing turns the ambient part off for
    // a moment.
    if (light) {
        GLPlot* plot = objectSheet ? objectSheet->GetGLPlot() : nullptr;
        GLRenderThreadsHeld held(plot ? plot->GetScene() : nullptr);
        // This is the one place where the switches are loaded from the light; UpdateControls does
        // not reload them. They have to be set before it runs, since the swatch colours and the
        // visible controls depend on them.
        m_ambient = light->AmbientOn ? kOn : kOff;
        m_diffuse = light->DiffuseOn ? kOn : kOff;
        m_specular = light->SpecularOn ? kOn : kOff;
    }
    UpdateControls();
    return TRUE;
}

// The base class decides the result; refreshing the controls does not change it.
BOOL CGLLightPropertyPage::OnSetActive() {
    const BOOL active = CD3DObjectPage::OnSetActive();
    // Back from a colour page: the swatches show the new colours.
    UpdateControls();
    return active;
}

// Carries the light's values to the screen in two steps: the callback copies them into members and
// locals under the lock, then the window work follows outside the callback. If the read fails, the
// controls keep what they show. Input not yet written is overwritten here, so handlers call
// ApplyToLight first.
void CGLLightPropertyPage::UpdateControls() {
    if (!light || !objectSheet) return;
    COLORREF ambient = 0, diffuse = 0, specular = 0;
    auto read = [&] {
        // The light keeps attenuation as a fraction and the slider as whole percent, so 0.25
        // becomes position 25.
        m_constant = GLLightSliderPosition(light->SpotConstAttenuation * 100);
        m_linear = GLLightSliderPosition(light->SpotLinearAttenuation * 100);
        m_quadratic = GLLightSliderPosition(light->SpotQuadraticAttenuation * 100);
        m_spotExponent = GLLightSliderPosition(light->SpotExponent);
        // In OpenGL a cutoff of 180 means light in all directions and lies outside the usual 0 to
        // 90, so it is shown at the right end of the slider.
        m_spotAngle = light->SpotCutOff == 180.0 ? 90 : GLLightSliderPosition(light->SpotCutOff);
        m_parallel = light->Parallel ? 1 : 0;
        // Tests m_ambient instead of light->AmbientOn, because drawing may clear that flag for a
        // moment and the swatch would then turn black.
        ambient = GLLightPartColor(light->GetAmbientColor(), light->AmbientColorRange, m_ambient == kOn);
        diffuse = GLLightPartColor(light->GetDiffuseColor(), light->DiffuseColorRange, m_diffuse == kOn);
        specular = GLLightPartColor(light->GetSpecularColor(), light->SpecularColorRange, m_specular == kOn);
    };
    // The callback fills the locals by reference, so it has to finish before ReadObject returns;
    // the colours are used right below.
    if (!objectSheet->ReadObject(SheetLock::kSimulation, read)) return;
    m_ambientColor.m_color = ambient;
    m_diffuseColor.m_color = diffuse;
    m_specularColor.m_color = specular;
    // Without a window the members are still up to date, but UpdateData and the control calls need
    // one.
    if (!GetSafeHwnd()) return;
    ShowDirectionControls();
    UpdateData(FALSE);
    for (CColorButton* button : {&m_ambientColor, &m_diffuseColor, &m_specularColor})
        if (button->GetSafeHwnd()) button->Invalidate(TRUE);
}

// Works from the members, not the controls, so they must be current before the call. With diffuse
// off, specular on and Parallel ticked, the direction and attenuation controls are visible but
// disabled. Parallel itself stays enabled, so it can be unticked again. With both diffuse and
// specular off, all of these are hidden.
void CGLLightPropertyPage::ShowDirectionControls() {
    const bool shown = m_diffuse == kOn || m_specular == kOn;
    const bool enabled = m_parallel == 0;
    auto set = [this](int id, bool show, bool enable) {
        ShowControl(id, show);
        EnableControl(id, enable);
    };
    for (int id : kGLLightDirectionControls)
        set(id, shown, enabled);
    set(kParallel, shown, true);
    set(kChooseAmbient, true, m_ambient == kOn);
    set(kChooseDiffuse, true, m_diffuse == kOn);
    set(kChooseSpecular, true, m_specular == kOn);
}

// Writes every value the page edits, not just the one that changed. UpdateData comes first so that
// the members hold the user's input; without a window the members are written as they stand.
void CGLLightPropertyPage::ApplyToLight() {
    if (!light || !objectSheet) return;
    if (GetSafeHwnd()) UpdateData(TRUE);
    const bool written = objectSheet->WriteObject(SheetLock::kSimulation, [this] {
        // The divisor is 100.0 because an integer division would turn each position below 100 into
        // 0; position 37 gives 0.37.
        light->SpotConstAttenuation = m_constant / 100.0;
        light->SpotLinearAttenuation = m_linear / 100.0;
        light->SpotQuadraticAttenuation = m_quadratic / 100.0;
        light->SpotExponent = m_spotExponent;
        light->SpotCutOff = m_spotAngle;
        light->Parallel = m_parallel ? 1 : 0;
        // Comparing with kOn makes a group with no button checked, -1, count as off.
        light->AmbientOn = m_ambient == kOn ? 1 : 0;
        light->DiffuseOn = m_diffuse == kOn ? 1 : 0;
        light->SpecularOn = m_specular == kOn ? 1 : 0;
    });
    // Changes are announced only after a successful write, and outside the write callback.
    if (written) objectSheet->ApplyChanges();
}

// The order matters: UpdateControls copies members to controls, so running it first would undo the
// click. Afterwards it recolours the swatches and shows or disables the dependent controls for the
// new state.
void CGLLightPropertyPage::OnSwitched() {
    ApplyToLight();
    UpdateControls();
}

BOOL CGLLightPropertyPage::OnApply() {
    ApplyToLight();
    UpdateControls();
    // The default apply runs OnOK, which writes the light once more.
    return CD3DObjectPage::OnApply();
}

void CGLLightPropertyPage::OnOK() {
    ApplyToLight();
    UpdateControls();
    CD3DObjectPage::OnOK();
}

// Moving a slider changes the light at once, without waiting for Apply. UpdateControls is not
// needed, because no swatch, visibility or enabled state depends on a slider position.
void CGLLightPropertyPage::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    if (ScrollSliderOf({&m_spotExponentSlider, &m_spotAngleSlider, &m_constantSlider, &m_linearSlider,
                        &m_quadraticSlider},
                       code, position, bar))
        ApplyToLight();
    CD3DObjectPage::OnHScroll(code, position, bar);
}

// A negative index means the page is not in this sheet, so it cannot be made active. When the user
// returns from the colour page, OnSetActive refreshes the swatches.
void CGLLightPropertyPage::ShowColorPage(CD3DColorPropertyPage* page) {
    if (!objectSheet || !page || objectSheet->GetPageIndex(page) < 0) return;
    objectSheet->SetActivePage(page);
}

void CGLLightPropertyPage::OnHelp() {
    // Without a light the type is 0, which fails the range check below, so no help opens. Type 3
    // picks entry 2, the spot light topic; the table order and the limit of 5 have to change
    // together with the types.
    const int type = light ? light->GetLightType() : 0;
    if (type >= 1 && type <= 5) ShowHelpTopic(kGLLightHelpTopics[type - 1], 2);
}
