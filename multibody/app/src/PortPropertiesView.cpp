// The port form's template, its captions by the port's direction and its
// edit button.
#include "multibody/PortPropertiesView.h"

#include "foundation/LanguageToggle.h"
#include "multibody/BodyEditorInterface.h"
#include "multibody/Port3D.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"

namespace {

const platform::DialogItemTemplate kPortViewItems[] = {
    {CPortPropertiesView::kNameCaption, L"IDC_PORT_NAME_STATIC", WC_STATIC, SS_LEFT, 0, 1, 1, 56, 9, L"Port Name:"},
    {CPortPropertiesView::kName, L"IDC_PORT_NAME", WC_STATIC, SS_LEFT, 0, 58, 1, 130, 9, L""},
    {CPortPropertiesView::kEditButton, L"IDC_EDIT_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 1, 12, 56, 14,
     L"&Edit Port"},
    {CElementPropertiesView::kShowFrame, L"IDC_SHOW_FRAME_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 62, 12,
     70, 10, L"Show &Frame"},
    {CElementPropertiesView::kSolo, nullptr, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 62, 24, 30, 10, L"Solo"},
    {CElementPropertiesView::kHidden, nullptr, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 96, 24, 35, 10, L"Hidden"},
    {CElementPropertiesView::kDescriptionGroup, L"IDC_DESCRIPTION_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 3, 37, 190, 40,
     L"Description"},
    {CElementPropertiesView::kDescriptionText, L"IDC_DESCRIPTION_TEXT", WC_STATIC, SS_LEFT, 0, 8, 47, 180, 26, L""},
};
const platform::DialogTemplate kPortViewTemplate = {
    CPortPropertiesView::IDD, L"IDD_PORT_PROPERTIES", WS_CHILD, 0, 0, 0, 196, 80, L"", 8, L"MS Sans Serif",
    PLATFORM_ITEMS(kPortViewItems)};
const platform::ResourceEntry kPortViewResources[] = {PLATFORM_DIALOG(kPortViewTemplate)};
PLATFORM_MODULE_RESOURCES(kPortViewResources);

}  // namespace

BEGIN_MESSAGE_MAP(CPortPropertiesView, CElementPropertiesView)
    ON_BN_CLICKED(CPortPropertiesView::kEditButton, &CPortPropertiesView::OnEdit)
END_MESSAGE_MAP()

// The port form reacts to no click on its description.
CPortPropertiesView::CPortPropertiesView()
    : CElementPropertiesView(IDD, kName, L"IDS_NO_PORT_STRING", L"No Port", false) {}

void CPortPropertiesView::UpdateOwnControls(Primitive3DObject* element) {
    auto* port = dynamic_cast<Port3D*>(element);
    if (!port) return;
    const bool actuator = port->IsActuator() != 0;
    const std::wstring caption =
        (actuator ? g_languageToggle.GetMessageOr(L"IDS_ACTUATOR_NAME_STRING", L"Actuator Name")
                  : g_languageToggle.GetMessageOr(L"IDS_SENSOR_NAME_STRING", L"Sensor Name")) +
        L":";
    SetDlgItemText(kNameCaption, caption.c_str());
    SetDlgItemText(kEditButton, actuator ? g_languageToggle.GetMessageOr(L"IDS_EDIT_ACTUATOR", L"Edit &Actuator").c_str()
                                         : g_languageToggle.GetMessageOr(L"IDS_EDIT_SENSOR", L"Edit &Sensor").c_str());
}

void CPortPropertiesView::OnEdit() {
    if (Primitive3DObject* port = GetElement()) editorInterface->EditPortProperties(port);
}
