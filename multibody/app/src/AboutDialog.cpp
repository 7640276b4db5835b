/*
 * Registers the about box's template as a module resource and runs the dialog. The picture's
 * SS_NOTIFY style makes it report clicks, which the message map brings to OnPictureClicked.
 */
#include "multibody/AboutDialog.h"

#include "foundation/LanguageToggle.h"
#include "multibody/BlockGame.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/menu.h"

namespace {

const platform::DialogItemTemplate kAboutItems[] = {
    {CAboutDlg::kPicture, L"IDC_ABOUT_PICTURE", WC_STATIC, SS_ICON | SS_NOTIFY, 0, 11, 17, 20, 20, L""},
    {0xFFFF, nullptr, WC_STATIC, SS_LEFT | SS_NOPREFIX, 0, 40, 10, 160, 8, L"Veltra Gyrant"},
    {0xFFFF, nullptr, WC_STATIC, SS_LEFT, 0, 40, 25, 160, 8, L"Multibody editor"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 168, 40, 50, 14, L"OK"},
};
const platform::DialogTemplate kAboutTemplate = {
    CAboutDlg::IDD, L"IDD_ABOUTBOX", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 225, 62,
    L"About Veltra Gyrant", 8, L"MS Shell Dlg", PLATFORM_ITEMS(kAboutItems)};
const platform::ResourceEntry kAboutResources[] = {PLATFORM_DIALOG(kAboutTemplate)};
PLATFORM_MODULE_RESOURCES(kAboutResources);

}  // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_STN_CLICKED(CAboutDlg::kPicture, &CAboutDlg::OnPictureClicked)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    return TRUE;
}

void CAboutDlg::OnPictureClicked() {
    // A key that is down sets the top bit and so makes the state negative. Both Ctrl and Alt must
    // be down at the moment of the click; one alone counts as a plain click and takes the other
    // branch.
    if (GetAsyncKeyState(VK_CONTROL) < 0 && GetAsyncKeyState(VK_MENU) < 0) {
        PlayBlockGame();
        clickCounter = 0;
    } else {
        --clickCounter;
    }
}
