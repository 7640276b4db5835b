// The light page of the object property sheet.

#include "scene_dialogs/D3DLightPropertyPage.h"

#include <cmath>

#include "app/HelpTopics.h"
#include "legacy_scene/D3DLight.h"
#include "legacy_scene/D3DObjectKinds.h"
#include "legacy_scene/D3DValue.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"

namespace {

using LightPage = CD3DLightPropertyPage;

constexpr DWORD kLightPageEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

const platform::DialogItemTemplate kLightPageItems[] = {
    {LightPage::kAttenuationGroup, L"IDC_ATT_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 150, 70, L"Attenuation"},
    {LightPage::kConstantLabel, L"IDC_CONST_ATT_STATIC", WC_STATIC, SS_LEFT, 0, 15, 22, 50, 8, L"Constant:"},
    {LightPage::kConstantEdit, L"", WC_EDIT, kLightPageEdit, 0, 70, 20, 80, 12, L""},
    {LightPage::kLinearLabel, L"IDC_LIN_ATT_STATIC", WC_STATIC, SS_LEFT, 0, 15, 40, 50, 8, L"Linear:"},
    {LightPage::kLinearEdit, L"", WC_EDIT, kLightPageEdit, 0, 70, 38, 80, 12, L""},
    {LightPage::kQuadraticLabel, L"IDC_QUAD_ATT_STATIC", WC_STATIC, SS_LEFT, 0, 15, 58, 50, 8, L"Quadratic:"},
    {LightPage::kQuadraticEdit, L"", WC_EDIT, kLightPageEdit, 0, 70, 56, 80, 12, L""},
    // The cone group box starts hidden; its labels and edits do not.
    {LightPage::kConeGroup, L"IDC_CONE_STATIC", WC_BUTTON, BS_GROUPBOX, PLATFORM_ITEM_HIDDEN, 170, 7, 150, 70,
     L"Cone Settings"},
    {LightPage::kRangeLabel, L"IDC_RANGE_STATIC", WC_STATIC, SS_LEFT, 0, 178, 22, 50, 8, L"Range:"},
    {LightPage::kRangeEdit, L"", WC_EDIT, kLightPageEdit, 0, 233, 20, 80, 12, L""},
    {LightPage::kUmbraLabel, L"IDC_UMBRA_STATIC", WC_STATIC, SS_LEFT, 0, 178, 40, 50, 8, L"Umbra:"},
    {LightPage::kUmbraEdit, L"", WC_EDIT, kLightPageEdit, 0, 233, 38, 80, 12, L""},
    {LightPage::kPenumbraLabel, L"IDC_PENUMBRA_STATIC", WC_STATIC, SS_LEFT, 0, 178, 58, 50, 8, L"Penumbra:"},
    {LightPage::kPenumbraEdit, L"", WC_EDIT, kLightPageEdit, 0, 233, 56, 80, 12, L""},
    {LightPage::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 280, 184, 50, 14,
     L"Help"},
};

const platform::DialogTemplate kD3DLightPropertyPageTemplate = {CD3DLightPropertyPage::IDD,
                                                                L"IDD_LIGHT_PAGE",
                                                                WS_CHILD | WS_CAPTION,
                                                                0,
                                                                0,
                                                                0,
                                                                337,
                                                                205,
                                                                L"Light Properties",
                                                                8,
                                                                L"MS Sans Serif",
                                                                PLATFORM_ITEMS(kLightPageItems)};
const platform::ResourceEntry kD3DLightPropertyPageResources[] = {
    PLATFORM_DIALOG(kD3DLightPropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DLightPropertyPageResources);

// The page's number differs from the light's, in single precision; a NaN on
// either side counts as a difference.
bool LightNumberDiffers(const D3DValue* value, float page) {
    if (!value) return false;
    const float held = value->GetValue();
    return std::isnan(held) || std::isnan(page) || held != page;
}

void StoreLightNumber(D3DValue* value, float page) {
    if (LightNumberDiffers(value, page)) value->SetValue(page);
}

float LightNumber(const D3DValue* value) { return value ? value->GetValue() : 0.0f; }

} // namespace

BEGIN_MESSAGE_MAP(CD3DLightPropertyPage, CD3DObjectPage)
ON_EN_SETFOCUS(CD3DLightPropertyPage::kConstantEdit, &CD3DLightPropertyPage::OnEditChange)
ON_EN_SETFOCUS(CD3DLightPropertyPage::kLinearEdit, &CD3DLightPropertyPage::OnEditChange)
ON_EN_SETFOCUS(CD3DLightPropertyPage::kQuadraticEdit, &CD3DLightPropertyPage::OnEditChange)
ON_EN_SETFOCUS(CD3DLightPropertyPage::kRangeEdit, &CD3DLightPropertyPage::OnEditChange)
ON_EN_SETFOCUS(CD3DLightPropertyPage::kUmbraEdit, &CD3DLightPropertyPage::OnEditChange)
ON_EN_SETFOCUS(CD3DLightPropertyPage::kPenumbraEdit, &CD3DLightPropertyPage::OnEditChange)
ON_BN_CLICKED(CD3DLightPropertyPage::kHelpButton, &CD3DLightPropertyPage::OnHelp)
END_MESSAGE_MAP()

CD3DLightPropertyPage::CD3DLightPropertyPage() : CD3DObjectPage(IDD) {}

D3DLight* CD3DLightPropertyPage::GetLight() const {
    return d3dObject && d3dObject->GetKind() == kD3DKindLight ? static_cast<D3DLight*>(d3dObject) : nullptr;
}

const wchar_t* CD3DLightPropertyPage::HelpTopicOfType(int type) {
    static const wchar_t* const kTopics[] = {L"3DAnimationAmbientLight.htm", L"3DAnimationPointLight.htm",
                                             L"3DAnimationSpotLight.htm", L"3DAnimationDirectionalLight.htm",
                                             L"3DAnimationParallelPointLight.htm"};
    return type >= 0 && type < 5 ? kTopics[type] : nullptr;
}

void CD3DLightPropertyPage::DoDataExchange(CDataExchange* dx) {
    CD3DObjectPage::DoDataExchange(dx);
    DDX_Text(dx, kConstantEdit, m_constant);
    DDX_Text(dx, kPenumbraEdit, m_penumbra);
    DDX_Text(dx, kRangeEdit, m_range);
    DDX_Text(dx, kUmbraEdit, m_umbra);
    DDX_Text(dx, kLinearEdit, m_linear);
    DDX_Text(dx, kQuadraticEdit, m_quadratic);
}

void CD3DLightPropertyPage::ShowControlsOfType() {
    D3DLight* light = GetLight();
    const int type = light ? light->GetLightType() : D3DLight::kAmbient;
    const bool attenuation = type != D3DLight::kAmbient && type != D3DLight::kDirectional;
    const bool cone = type == D3DLight::kSpot;
    for (int id : {kAttenuationGroup, kConstantLabel, kLinearLabel, kQuadraticLabel, kConstantEdit, kLinearEdit,
                   kQuadraticEdit})
        ShowControl(id, attenuation);
    for (int id : {kConeGroup, kRangeLabel, kUmbraLabel, kPenumbraLabel, kRangeEdit, kUmbraEdit, kPenumbraEdit})
        ShowControl(id, cone);
}

bool CD3DLightPropertyPage::ReadLight() {
    if (!objectSheet) return false;
    return objectSheet->ReadObject(SheetLock::kSimulation, [this] {
        D3DLight* light = GetLight();
        if (!light) return;
        m_constant = LightNumber(light->GetConstantAttenuation());
        m_linear = LightNumber(light->GetLinearAttenuation());
        m_quadratic = LightNumber(light->GetQuadraticAttenuation());
        m_range = LightNumber(light->GetRange());
        m_umbra = LightNumber(light->GetUmbra());
        m_penumbra = LightNumber(light->GetPenumbra());
    });
}

BOOL CD3DLightPropertyPage::OnInitDialog() {
    CD3DObjectPage::OnInitDialog();
    ShowControlsOfType();
    if (ReadLight()) UpdateData(FALSE);
    return TRUE;
}

void CD3DLightPropertyPage::WriteAndRefresh() {
    if (!GetLight() || !objectSheet) return;
    // A box that holds no number has shown its message and keeps its
    // member; the numbers are written as they stand.
    objectSheet->WriteObject(SheetLock::kSimulation, [this] {
        if (GetSafeHwnd()) UpdateData(TRUE);
        D3DLight* light = GetLight();
        if (!light) return;
        StoreLightNumber(light->GetConstantAttenuation(), m_constant);
        StoreLightNumber(light->GetLinearAttenuation(), m_linear);
        StoreLightNumber(light->GetQuadraticAttenuation(), m_quadratic);
        StoreLightNumber(light->GetRange(), m_range);
        StoreLightNumber(light->GetUmbra(), m_umbra);
        StoreLightNumber(light->GetPenumbra(), m_penumbra);
    });
    if (ReadLight() && GetSafeHwnd()) UpdateData(FALSE);
}

void CD3DLightPropertyPage::OnEditChange() { WriteAndRefresh(); }

BOOL CD3DLightPropertyPage::OnApply() {
    WriteAndRefresh();
    return CD3DObjectPage::OnApply();
}

void CD3DLightPropertyPage::OnOK() {
    WriteAndRefresh();
    CD3DObjectPage::OnOK();
}

void CD3DLightPropertyPage::OnHelp() {
    D3DLight* light = GetLight();
    if (const wchar_t* topic = HelpTopicOfType(light ? light->GetLightType() : -1)) ShowHelpTopic(topic, 2);
}
