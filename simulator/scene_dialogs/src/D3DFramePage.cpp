// The frame page of the object property sheet.

#include "scene_dialogs/D3DFramePage.h"

#include "app/HelpTopics.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"

namespace {

const platform::DialogItemTemplate kFramePageItems[] = {
    {CD3DFramePage::kOverrideCheck, L"", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 12, 12, 120, 10,
     L"Override Group Color"},
    {CD3DFramePage::kHelpButton, L"", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 282, 186, 50, 14, L"Help"},
};

const platform::DialogTemplate kD3DFramePageTemplate = {CD3DFramePage::IDD,
                                                        L"IDD_D3D_FRAME_PAGE",
                                                        WS_CHILD | WS_CAPTION,
                                                        0,
                                                        0,
                                                        0,
                                                        337,
                                                        205,
                                                        L"Frame Properties",
                                                        8,
                                                        L"MS Sans Serif",
                                                        PLATFORM_ITEMS(kFramePageItems)};
const platform::ResourceEntry kD3DFramePageResources[] = {PLATFORM_DIALOG(kD3DFramePageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DFramePageResources);

} // namespace

BEGIN_MESSAGE_MAP(CD3DFramePage, CD3DObjectPage)
ON_BN_CLICKED(CD3DFramePage::kOverrideCheck, &CD3DFramePage::OnOverrideGroupColor)
ON_BN_CLICKED(CD3DFramePage::kHelpButton, &CD3DFramePage::OnHelp)
END_MESSAGE_MAP()

CD3DFramePage::CD3DFramePage() : CD3DObjectPage(IDD) {}

void CD3DFramePage::DoDataExchange(CDataExchange* dx) {
    CD3DObjectPage::DoDataExchange(dx);
    DDX_Check(dx, kOverrideCheck, m_overrideGroupColor);
}

void CD3DFramePage::OnOverrideGroupColor() {
    if (!objectSheet) return;
    const int before = m_overrideGroupColor;
    UpdateData(TRUE);
    if (!d3dObject || m_overrideGroupColor == before) return;
    if (m_overrideGroupColor) objectSheet->AddGroupColorPage(d3dObject, 1);
    else objectSheet->RemoveGroupColorPage();
}

void CD3DFramePage::OnHelp() {
    ShowHelpTopic(L"3DAnimationReferenceFrames.htm", 2);
}
