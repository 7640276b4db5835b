// The hinge-point form's template and its two edit buttons.
#include "multibody/HingePointPropertiesView.h"

#include "foundation/LanguageToggle.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditorInterface.h"
#include "multibody/HingePoint3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/Port3D.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"

namespace {

// SS_NOTIFY on the description text makes it report clicks; without it the description editor
// would not open. The places of the check boxes and the description are only starting values,
// since the base class's OnInitDialog ties them to the anchor and the form's edges.
const platform::DialogItemTemplate kHingePointViewItems[] = {
    {CHingePointPropertiesView::kName, L"IDC_HP_NAME", WC_STATIC, SS_LEFT, 0, 1, 1, 150, 9, L""},
    {CHingePointPropertiesView::kEditBody, L"IDC_EDIT_BODY_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 1, 12,
     56, 14, L"Edit &Body"},
    {CHingePointPropertiesView::kEditJoint, L"IDC_EDIT_KP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 60, 12,
     56, 14, L"Edit &Joint"},
    {CElementPropertiesView::kShowFrame, L"IDC_SHOW_FRAME_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 60, 28,
     70, 10, L"Show &Frame"},
    {CElementPropertiesView::kSolo, nullptr, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 60, 40, 30, 10, L"Solo"},
    {CElementPropertiesView::kHidden, nullptr, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 94, 40, 35, 10, L"Hidden"},
    {CElementPropertiesView::kDescriptionGroup, L"IDC_DESCRIPTION_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 3, 52, 190, 40,
     L"Description"},
    {CElementPropertiesView::kDescriptionText, L"IDC_DESCRIPTION_TEXT", WC_STATIC, SS_LEFT | SS_NOTIFY, 0, 8, 62, 180,
     26, L""},
};
// Fifteen units taller than the joint form, as the description group also starts 15 lower, at 52
// instead of 37: the check boxes lie under the buttons here and not beside one.
const platform::DialogTemplate kHingePointViewTemplate = {
    CHingePointPropertiesView::IDD, L"IDD_HINGEPOINT_PROPERTIES", WS_CHILD, 0, 0, 0, 196, 95, L"", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kHingePointViewItems)};
const platform::ResourceEntry kHingePointViewResources[] = {PLATFORM_DIALOG(kHingePointViewTemplate)};
PLATFORM_MODULE_RESOURCES(kHingePointViewResources);

}  // namespace

// Naming CElementPropertiesView as the base passes on the messages not listed here, so the check
// boxes and the description click keep working.
BEGIN_MESSAGE_MAP(CHingePointPropertiesView, CElementPropertiesView)
    ON_BN_CLICKED(CHingePointPropertiesView::kEditBody, &CHingePointPropertiesView::OnEditBody)
    ON_BN_CLICKED(CHingePointPropertiesView::kEditJoint, &CHingePointPropertiesView::OnEditJoint)
END_MESSAGE_MAP()

CHingePointPropertiesView::CHingePointPropertiesView()
    : CElementPropertiesView(IDD, kName, L"IDS_NO_CONNECTION_POINT", L"No Connection Point", true) {}

// Called from UpdateFromElement on each fill. A joint is looked for before a port, so a point with
// both gets the joint's button text.
void CHingePointPropertiesView::UpdateOwnControls(Primitive3DObject* element) {
    auto* hingePoint = dynamic_cast<HingePoint3D*>(element);
    CWnd* editBody = GetDlgItem(kEditBody);
    CWnd* editJoint = GetDlgItem(kEditJoint);
    if (!hingePoint || !editBody || !editJoint) return;
    editBody->EnableWindow(hingePoint->GetBody() ? TRUE : FALSE);
    if (KinematicPair3D* pair = hingePoint->GetKinematicPair()) {
        // Pair kinds 0 and 1 are those OnEditJoint has a dialog for; for another kind the button
        // is greyed. Keep the two places in step.
        editJoint->EnableWindow(pair->GetPairKind() == 0 || pair->GetPairKind() == 1 ? TRUE : FALSE);
        // Set again each time, because the button may still read "Edit Sensor" or "Edit Actuator"
        // from the point shown before.
        editJoint->SetWindowText(g_languageToggle.GetMessageOr(L"IDS_EDIT_JOINT", L"Edit &Joint").c_str());
    } else if (Port3D* port = hingePoint->GetPort()) {
        editJoint->EnableWindow(TRUE);
        // The translated string is a temporary that lasts to the end of the whole statement, so
        // its c_str() is valid during the call.
        editJoint->SetWindowText(port->IsActuator()
                                     ? g_languageToggle.GetMessageOr(L"IDS_EDIT_ACTUATOR", L"Edit &Actuator").c_str()
                                     : g_languageToggle.GetMessageOr(L"IDS_EDIT_SENSOR", L"Edit &Sensor").c_str());
    } else {
        // With neither joint nor port the button is only greyed and keeps its last text.
        editJoint->EnableWindow(FALSE);
    }
}

void CHingePointPropertiesView::OnEditBody() {
    auto* hingePoint = dynamic_cast<HingePoint3D*>(GetElement());
    // A hinge point from GetElement implies that editorInterface is set, so it is used unchecked
    // here and in OnEditJoint.
    if (hingePoint && hingePoint->GetBody()) editorInterface->EditBodyProperties(hingePoint->GetBody());
}

void CHingePointPropertiesView::OnEditJoint() {
    auto* hingePoint = dynamic_cast<HingePoint3D*>(GetElement());
    if (!hingePoint) return;
    if (KinematicPair3D* pair = hingePoint->GetKinematicPair()) {
        // Starts as accepted so that a pair of another kind, which opens no dialog, goes on to the
        // port below. A dialog that returns 0 ends the whole edit.
        int accepted = 1;
        if (pair->GetPairKind() == 0) accepted = editorInterface->EditJointProperties(pair);
        else if (pair->GetPairKind() == 1) accepted = editorInterface->EditSpringProperties(pair);
        if (!accepted) return;
        // The pair's dialog may have changed the model.
        if (!(hingePoint = dynamic_cast<HingePoint3D*>(GetElement()))) return;
    }
    // Not an else: a point with both a joint and a port gets the port's dialog after the joint's
    // was accepted.
    if (Port3D* port = hingePoint->GetPort()) editorInterface->EditPortProperties(port);
}
