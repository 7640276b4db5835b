// The ray-trace settings dialog.

#include "scene_dialogs/RaytraceDialog.h"

#include "app/DialogRows.h"
#include "base/SimulatorResources.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace {

using D = CRaytraceDialog;
// The order of this table matters. WS_GROUP on the first size radio opens the radio group and
// WS_GROUP on the width label closes it, so the two radios between them form one group. The
// mnemonics of the width and height labels move the focus to the next tab stop, so their edits
// must follow them directly. The size spins have UDS_NOTHOUSANDS because they write into the
// edits: without it 1024 would appear with a thousands separator.
const platform::DialogItemTemplate kRaytraceItems[] = {
    {D::kParametersGroup, L"IDC_PARAMETERS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 150, 46, L"Parameters"},
    {D::kDepthStatic, L"IDC_RAYTRACE_DEPTH_STATIC", WC_STATIC, SS_LEFT, 0, 14, 21, 50, 8, L"Trace Depth:"},
    {D::kDepthEdit, L"IDC_RAYTRACE_DEPTH_EDIT", WC_EDIT, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 0, 70, 19,
     40, 14, L""},
    {D::kDepthSpin, L"IDC_RAYTRACE_DEPTH_SPIN", UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 110,
     19, 10, 14, L""},
    {D::kAntialiasCheck, L"IDC_ANTIALIAS_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP, 0, 14, 37, 66,
     10, L"Antialias:"},
    {D::kSizeGroup, L"IDC_SIZE_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 57, 150, 78, L"Size"},
    {D::kCurrentSizeRadio, L"IDC_CURRENT_SIZE_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 14, 70,
     120, 10, L"Current Window Size"},
    {D::kUserSizeRadio, L"IDC_USER_SIZE_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 14, 83, 120, 10, L"User Defined"},
    {D::kWidthStatic, L"IDC_WIDHT_STATIC", WC_STATIC, SS_LEFT | WS_GROUP, 0, 14, 100, 40, 8, L"W&idth:"},
    {D::kWidthEdit, L"IDC_WIDTH_EDIT", WC_EDIT, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 0, 70, 98, 60, 14,
     L""},
    {D::kWidthSpin, L"IDC_WIDTH_SPIN", UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
     0, 130, 98, 10, 14, L""},
    {D::kHeightStatic, L"IDC_HEIGHT_STATIC", WC_STATIC, SS_LEFT, 0, 14, 118, 40, 8, L"Hei&ght:"},
    {D::kHeightEdit, L"IDC_HEIGHT_EDIT", WC_EDIT, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 0, 70, 116, 60, 14,
     L""},
    {D::kHeightSpin, L"IDC_HEIGHT_SPIN", UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
     0, 130, 116, 10, 14, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 164, 7, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 164, 24, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kRaytraceDialog = {
    D::IDD, L"IDD_RAYTRACE_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 221, 142,
    L"Raytracing", 8, L"MS Sans Serif", PLATFORM_ITEMS(kRaytraceItems)};
const platform::ResourceEntry kRaytraceResources[] = {PLATFORM_DIALOG(kRaytraceDialog)};
PLATFORM_MODULE_RESOURCES(kRaytraceResources);

// The controls and the settings they show, with the ranges their edits accept.
constexpr DialogRowKind kRaytraceInteger = DialogRowKind::kInteger;
// The members are named by pointer, so one table serves both directions of the exchange. The radio
// row names the first button of the group.
const DialogRow<D> kRaytraceRows[] = {
    {D::kDepthEdit, kRaytraceInteger, &D::traceDepth, nullptr, 1, 100},
    {D::kAntialiasCheck, DialogRowKind::kCheck, &D::antialias},
    {D::kWidthEdit, kRaytraceInteger, &D::width, nullptr, 1, 10000000},
    {D::kHeightEdit, kRaytraceInteger, &D::height, nullptr, 1, 10000000},
    {D::kCurrentSizeRadio, DialogRowKind::kRadio, &D::sizeChoice},
};

// The size radios are left out of this list, so the user can still switch back when these controls
// are disabled.
const int kSizeControls[] = {D::kWidthStatic, D::kWidthEdit, D::kWidthSpin,
                             D::kHeightStatic, D::kHeightEdit, D::kHeightSpin};

}  // namespace

// The radios are automatic, so the button states have already changed when a click arrives here
// and UpdateData(TRUE) reads the new choice.
BEGIN_MESSAGE_MAP(CRaytraceDialog, CDialog)
    ON_BN_CLICKED(CRaytraceDialog::kCurrentSizeRadio, &CRaytraceDialog::OnCurrentSize)
    ON_BN_CLICKED(CRaytraceDialog::kUserSizeRadio, &CRaytraceDialog::OnUserSize)
END_MESSAGE_MAP()

CRaytraceDialog::CRaytraceDialog(CWnd* parent) : CDialog(IDD, parent) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

void CRaytraceDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    ExchangeDialogRows(dx, *this, kRaytraceRows);
    // The spins are attached here, which is why OnInitDialog can use them once the base class has
    // run the first exchange. Later exchanges find them attached and leave them alone.
    DDX_Control(dx, kDepthSpin, depthSpin);
    DDX_Control(dx, kHeightSpin, heightSpin);
    DDX_Control(dx, kWidthSpin, widthSpin);
}

BOOL CRaytraceDialog::OnInitDialog() {
    // A size of 0 is the usual picture size; it is in place before the
    // fields reach the controls.
    if (width == 0) width = 640;
    if (height == 0) height = 480;
    // The size at opening is kept so that OnCurrentSize can bring it back. Opened at 800 by 600,
    // the dialog returns to 800 by 600 after the user typed 1024 and then picked the current size.
    currentWidth = width;
    currentHeight = height;
    CDialog::OnInitDialog();
    // The template has no UDS_AUTOBUDDY, so each spin is tied to its edit by hand.
    widthSpin.SetBuddy(GetDlgItem(kWidthEdit));
    widthSpin.SetRange32(0, 10000);
    heightSpin.SetBuddy(GetDlgItem(kHeightEdit));
    heightSpin.SetRange32(0, 10000);
    depthSpin.SetBuddy(GetDlgItem(kDepthEdit));
    depthSpin.SetRange32(1, 100);
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
    // If the fields do not validate, the size controls keep the state the template gave them.
    if (UpdateData(TRUE)) EnableSizeControls();
    return TRUE;
}

void CRaytraceDialog::EnableSizeControls() {
    // A sizeChoice of 1 is the second radio, the user defined size; any other value disables the
    // six controls.
    for (int id : kSizeControls)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(sizeChoice == 1);
}

void CRaytraceDialog::OnCurrentSize() {
    // The controls are read first so that the UpdateData(FALSE) below does not put old values over
    // a depth or antialias setting the user has just changed. A field that fails validation ends
    // the click here, with the remembered size not restored.
    if (!UpdateData(TRUE)) return;
    width = currentWidth;
    height = currentHeight;
    UpdateData(FALSE);
    if (!UpdateData(TRUE)) return;
    EnableSizeControls();
}

void CRaytraceDialog::OnUserSize() {
    if (!UpdateData(TRUE)) return;
    EnableSizeControls();
}
