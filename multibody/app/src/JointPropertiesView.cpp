// The joint form's template and its edit button.
#include "multibody/JointPropertiesView.h"

#include "multibody/BodyEditorInterface.h"
#include "multibody/KinematicPair3D.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"

namespace {

// The name, the edit button and the check boxes carry this form's starting places; the base class
// moves the boxes and the description once the window exists. SS_NOTIFY is again needed for the
// description click.
const platform::DialogItemTemplate kJointViewItems[] = {
    {CJointPropertiesView::kName, L"IDC_JOINT_NAME", WC_STATIC, SS_LEFT, 0, 1, 1, 150, 9, L""},
    {CJointPropertiesView::kEditButton, L"IDC_EDIT_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 1, 12, 50, 14,
     L"&Edit Joint"},
    {CElementPropertiesView::kShowFrame, L"IDC_SHOW_FRAME_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 56, 12,
     70, 10, L"Show &Frame"},
    {CElementPropertiesView::kSolo, nullptr, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 56, 24, 30, 10, L"Solo"},
    {CElementPropertiesView::kHidden, nullptr, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 90, 24, 35, 10, L"Hidden"},
    {CElementPropertiesView::kDescriptionGroup, L"IDC_DESCRIPTION_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 3, 37, 190, 40,
     L"Description"},
    {CElementPropertiesView::kDescriptionText, L"IDC_DESCRIPTION_TEXT", WC_STATIC, SS_LEFT | SS_NOTIFY, 0, 8, 47, 180,
     26, L""},
};
// Created hidden and as a child, like the other property forms.
const platform::DialogTemplate kJointViewTemplate = {
    CJointPropertiesView::IDD, L"IDD_JOINT_PROPERTIES", WS_CHILD, 0, 0, 0, 196, 80, L"", 8, L"MS Sans Serif",
    PLATFORM_ITEMS(kJointViewItems)};
const platform::ResourceEntry kJointViewResources[] = {PLATFORM_DIALOG(kJointViewTemplate)};
PLATFORM_MODULE_RESOURCES(kJointViewResources);

}  // namespace

// The check boxes and the description are served by the base class's map, which this one continues
// into.
BEGIN_MESSAGE_MAP(CJointPropertiesView, CElementPropertiesView)
    ON_BN_CLICKED(CJointPropertiesView::kEditButton, &CJointPropertiesView::OnEdit)
END_MESSAGE_MAP()

CJointPropertiesView::CJointPropertiesView()
    : CElementPropertiesView(IDD, kName, L"IDS_NO_JOINT", L"No Joint", true) {}

// The element is fetched afresh at each click, and the cast gives null when it is gone or is no
// joint, so the click then does nothing.
void CJointPropertiesView::OnEdit() {
    auto* pair = dynamic_cast<KinematicPair3D*>(GetElement());
    if (!pair) return;
    // Kind 0 opens the joint dialog and kind 1 the spring dialog; other kinds open none. The
    // dialog's answer is not needed, because no step follows that uses the pair.
    if (pair->GetPairKind() == 0) editorInterface->EditJointProperties(pair);
    else if (pair->GetPairKind() == 1) editorInterface->EditSpringProperties(pair);
}
