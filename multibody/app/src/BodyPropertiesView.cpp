// The body form's template and its edit button.
#include "multibody/BodyPropertiesView.h"

#include "multibody/BodyEditorInterface.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"

namespace {

// The frame, solo, hidden and description items use ids declared in the base form, so code there
// can find them by the same ids in this template. SS_NOTIFY makes the description text report
// clicks to its parent, which a plain static control does not do.
const platform::DialogItemTemplate kBodyViewItems[] = {
    {CBodyPropertiesView::kName, L"IDC_BODY_NAME", WC_STATIC, SS_LEFT, 0, 1, 1, 150, 9, L""},
    {CBodyPropertiesView::kEditButton, L"IDC_EDIT_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 1, 12, 50, 14,
     L"&Edit Body"},
    {CElementPropertiesView::kShowFrame, L"IDC_SHOW_FRAME_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 56, 12,
     70, 10, L"Show &Frame"},
    {CElementPropertiesView::kSolo, nullptr, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 56, 24, 30, 10, L"Solo"},
    {CElementPropertiesView::kHidden, nullptr, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 90, 24, 35, 10, L"Hidden"},
    {CElementPropertiesView::kDescriptionGroup, L"IDC_DESCRIPTION_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 3, 37, 190, 40,
     L"Description"},
    {CElementPropertiesView::kDescriptionText, L"IDC_DESCRIPTION_TEXT", WC_STATIC, SS_LEFT | SS_NOTIFY, 0, 8, 47, 180,
     26, L""},
};
// A child window without a border, to be embedded in a parent. The group box is the outermost
// item: it ends at 3 + 190 = 193 across and 37 + 40 = 77 down, inside the 196 by 80 units.
const platform::DialogTemplate kBodyViewTemplate = {
    CBodyPropertiesView::IDD, L"IDD_BODY_PROPERTIES", WS_CHILD, 0, 0, 0, 196, 80, L"", 8, L"MS Sans Serif",
    PLATFORM_ITEMS(kBodyViewItems)};
const platform::ResourceEntry kBodyViewResources[] = {PLATFORM_DIALOG(kBodyViewTemplate)};
PLATFORM_MODULE_RESOURCES(kBodyViewResources);

}  // namespace

BEGIN_MESSAGE_MAP(CBodyPropertiesView, CElementPropertiesView)
    ON_BN_CLICKED(CBodyPropertiesView::kEditButton, &CBodyPropertiesView::OnEdit)
END_MESSAGE_MAP()

CBodyPropertiesView::CBodyPropertiesView()
    : CElementPropertiesView(IDD, kName, L"IDS_NO_BODY_STRING", L"No Body", true) {}

void CBodyPropertiesView::OnEdit() {
    // With no body on the form the click does nothing. The properties bar sets element and
    // interface together, so a body implies an interface.
    if (Primitive3DObject* body = GetElement()) editorInterface->EditBodyProperties(body);
}
