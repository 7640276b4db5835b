// The position and scale dialog's template and its three numbers.

#include "multibody/PositionDialog.h"

#include "foundation/LanguageToggle.h"
#include "foundation/MyString.h"
#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"
#include "scene/GLVector.h"

namespace {

// Asks for three numbers in a modal dialog, with one template serving both positions and scales.
// The type of the constructor's argument decides which: either way the values are copied in and a
// title is chosen, and OnInitDialog later sets the caption and hides the unit texts for a scale.
// The caller's vector is not changed while the dialog runs; the numbers go back through ApplyTo,
// which a caller uses after DoModal has returned IDOK.
constexpr DWORD kPositionEditStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// The rows are 18 units apart, with edit tops at 7, 25 and 43. Labels and unit texts sit 2 units
// lower than their edit box, so a moved row needs all three changed.
const platform::DialogItemTemplate kPositionItems[] = {
    {CPositionDialog::kXLabel, L"IDC_POS_X_STATIC", WC_STATIC, SS_LEFT, 0, 7, 9, 14, 8, L"X:"},
    {CPositionDialog::kXEdit, nullptr, WC_EDIT, kPositionEditStyle, 0, 24, 7, 90, 14, L""},
    {CPositionDialog::kXUnit, L"IDC_M_STATIC", WC_STATIC, SS_LEFT, 0, 118, 9, 20, 8, L"{m}"},
    {CPositionDialog::kYLabel, L"IDC_POS_Y_STATIC", WC_STATIC, SS_LEFT, 0, 7, 27, 14, 8, L"Y:"},
    {CPositionDialog::kYEdit, nullptr, WC_EDIT, kPositionEditStyle, 0, 24, 25, 90, 14, L""},
    {CPositionDialog::kYUnit, L"IDC_M_STATIC2", WC_STATIC, SS_LEFT, 0, 118, 27, 20, 8, L"{m}"},
    {CPositionDialog::kZLabel, L"IDC_POS_Z_STATIC", WC_STATIC, SS_LEFT, 0, 7, 45, 14, 8, L"Z:"},
    {CPositionDialog::kZEdit, nullptr, WC_EDIT, kPositionEditStyle, 0, 24, 43, 90, 14, L""},
    {CPositionDialog::kZUnit, L"IDC_M_STATIC3", WC_STATIC, SS_LEFT, 0, 118, 45, 20, 8, L"{m}"},
    {IDOK, nullptr, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 30, 64, 50, 14, L"OK"},
    {IDCANCEL, nullptr, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 86, 64, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kPositionTemplate = {
    CPositionDialog::IDD, L"IDD_POSITION_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 143, 85,
    L"Position", 8, L"MS Sans Serif", PLATFORM_ITEMS(kPositionItems)};
const platform::ResourceEntry kPositionDialogResources[] = {PLATFORM_DIALOG(kPositionTemplate)};
PLATFORM_MODULE_RESOURCES(kPositionDialogResources);

}  // namespace

CPositionDialog::CPositionDialog(const GLVector& vector, CWnd* parent) : CDialog(IDD, parent) {
    TakeValues(vector);
    title = g_languageToggle.GetMessageOr(L"IDS_POSITION_STRING", L"Position");
}

CPositionDialog::CPositionDialog(const GLScale& scale, CWnd* parent) : CDialog(IDD, parent) {
    TakeValues(scale);
    title = g_languageToggle.GetMessageOr(L"IDS_SCALE_STRING", L"Scale");
    // Read in OnInitDialog, since neither the caption nor the unit texts exist as windows before
    // DoModal.
    scaleMode = 1;
}

void CPositionDialog::TakeValues(const GLVector& vector) {
    x = vector.GetX();
    y = vector.GetY();
    z = vector.GetZ();
}

void CPositionDialog::ApplyTo(GLVector& vector) const { vector.Set(x, y, z); }

BOOL CPositionDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(title.c_str());
    g_languageToggle.TranslateWindow(this, IDD);
    if (scaleMode) {
        // The translation may have put the template's caption back.
        MyString scale;
        // A message that is missing or empty falls back to the title picked by the constructor, so
        // the caption is never left blank by a language without this entry.
        if (g_languageToggle.GetMessageInto(L"IDS_SCALE_STRING", scale) && !scale.IsEmpty())
            SetWindowText(scale.GetString());
        else
            SetWindowText(title.c_str());
    }
    // A scale is a plain factor, so the unit behind each box is hidden for it.
    for (int id : {kXUnit, kYUnit, kZUnit})
        if (CWnd* unit = GetDlgItem(id)) unit->ShowWindow(scaleMode ? SW_HIDE : SW_SHOW);
    return TRUE;
}

void CPositionDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // Runs both ways, filling the boxes or reading them. When reading, text that is no number ends
    // the exchange at that box and OK leaves the dialog open.
    DDX_Text(dx, kXEdit, x);
    DDX_Text(dx, kYEdit, y);
    DDX_Text(dx, kZEdit, z);
}
