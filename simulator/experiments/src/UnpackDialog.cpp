// The "Veltra Unpack" dialog.

#include "experiments/UnpackDialog.h"

#include "app/FileFilters.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "foundation/PathLists.h"
#include "platform/commdlg.h"
#include "platform/resources.h"

namespace {

using UnpackDlg = CUnpackDialog;

// The order of the rows matters beyond tabbing. WS_GROUP on the first radio button opens the group
// and WS_GROUP on the folder field closes it, so just the two radio buttons exclude each other; a
// control put between them would disturb the numbering DDX_Radio uses.
const platform::DialogItemTemplate kUnpackItems[] = {
    {UnpackDlg::kPackedGroup, L"IDC_PACKED_FILE_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 236, 34, L"Veltra packed file"},
    {UnpackDlg::kArchiveName, L"IDC_PACKED_FILE_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 14, 20, 168,
     14, L""},
    {UnpackDlg::kBrowsePackedFile, L"IDC_BROWSE_PACKED_FILE", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 186, 20, 50, 14,
     L"Browse"},
    {UnpackDlg::kIcon, L"IDC_UNPACK_ICON", WC_STATIC, SS_ICON, 0, 251, 12, 20, 20, L""},
    {UnpackDlg::kUnpackGroup, L"IDC_UNPACK_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 46, 264, 70, L"Unpack"},
    {UnpackDlg::kFullPath, L"IDC_UNPACK_FULL_PATH", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 14, 58, 120,
     10, L"Unpack with full path"},
    {UnpackDlg::kToDirectory, L"IDC_UNPACK_TO_DIRECTORY", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 14, 72, 120, 10,
     L"Unpack to directory"},
    {UnpackDlg::kFolder, L"IDC_UNPACK_FOLDER_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 0, 24,
     84, 186, 14, L""},
    {UnpackDlg::kKeepRelativePaths, L"IDC_KEEP_RELATIVE_PATHS", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 24, 101, 120,
     10, L"Keep Relative Paths"},
    {UnpackDlg::kBrowseFolder, L"IDC_BROWSE_UNPACK_FOLDER", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 214, 84, 50, 14,
     L"&Browse"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 167, 122, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 221, 122, 50, 14, L"Cancel"},
};
// No WS_THICKFRAME here, so the window has a fixed size and needs no layout code.
const platform::DialogTemplate kUnpack = {
    UnpackDlg::IDD, L"IDD_UNPACK_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 278, 143,
    L"Veltra Unpack", 8, L"MS Sans Serif", PLATFORM_ITEMS(kUnpackItems)};
const platform::ResourceEntry kUnpackResources[] = {PLATFORM_DIALOG(kUnpack)};
PLATFORM_MODULE_RESOURCES(kUnpackResources);

constexpr int kUnpackWindowIcon = 240;

}  // namespace

// The check box shares the handler of the radio buttons, so its member is current right after each
// click.
BEGIN_MESSAGE_MAP(CUnpackDialog, CDialog)
    ON_BN_CLICKED(CUnpackDialog::kFullPath, &CUnpackDialog::OnUnpackModeChanged)
    ON_BN_CLICKED(CUnpackDialog::kToDirectory, &CUnpackDialog::OnUnpackModeChanged)
    ON_BN_CLICKED(CUnpackDialog::kKeepRelativePaths, &CUnpackDialog::OnUnpackModeChanged)
    ON_BN_CLICKED(CUnpackDialog::kBrowsePackedFile, &CUnpackDialog::OnBrowsePackedFile)
    ON_BN_CLICKED(CUnpackDialog::kBrowseFolder, &CUnpackDialog::OnBrowseFolder)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CUnpackDialog::CUnpackDialog(CWnd* parent) : CDialog(IDD, parent) {
    // Set here so that it is in place before DoModal builds the window.
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

void CUnpackDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kArchiveName, archiveName);
    // The member is the button's position in its group: 0 for the full path, 1 for the directory.
    // The first button's id must be given.
    DDX_Radio(dx, kFullPath, mode);
    DDX_Text(dx, kFolder, folder);
    DDX_Check(dx, kKeepRelativePaths, keepRelativePaths);
}

BOOL CUnpackDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    icon = LoadIconW(SimulatorResourceModule(), MAKEINTRESOURCEW(kUnpackWindowIcon));
    if (icon) {
        SetIcon(icon, TRUE);
        SendDlgItemMessage(kIcon, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
    // Puts the values the caller set before DoModal into the controls; EnableControls then works
    // from the same mode.
    UpdateData(FALSE);
    EnableControls();
    return TRUE;
}

// Folder field, its browse button and the relative path option matter only when unpacking to a
// directory, and are greyed otherwise. It reads the member, not the radio buttons, so the members
// must be up to date before the call.
void CUnpackDialog::EnableControls() {
    BOOL toDirectory = mode == kModeToDirectory;
    for (int id : {kFolder, kBrowseFolder, kKeepRelativePaths})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(toDirectory);
}

void CUnpackDialog::OnUnpackModeChanged() {
    // Brings the clicked button into mode first; otherwise the controls would follow the previous
    // choice.
    UpdateData(TRUE);
    EnableControls();
}

void CUnpackDialog::OnBrowseFolder() {
    // Saves what was typed so far: the UpdateData(FALSE) below rewrites all controls from the
    // members and would otherwise undo unsaved edits. The current folder is also handed to the
    // chooser.
    UpdateData(TRUE);
    MyString chosen;
    // Leaving the chooser without a folder keeps the old one.
    if (!BrowseForFolder(chosen, MyString(static_cast<LPCWSTR>(folder)), MyString())) return;
    folder = chosen.Text();
    UpdateData(FALSE);
    EnableControls();
}

void CUnpackDialog::OnBrowsePackedFile() {
    // As with the folder, all fields are fetched first because all are written back after the
    // choice.
    UpdateData(TRUE);
    CFileDialog chooser(TRUE, L"*.vmz", archiveName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, GetPackedFileFilter(),
                        this);
    if (chooser.DoModal() != IDOK) return;
    archiveName = chooser.GetPathName();
    UpdateData(FALSE);
    EnableControls();
}

void CUnpackDialog::OnDestroy() {
    CDialog::OnDestroy();
    icon = nullptr;  // a shared resource of the library
}
