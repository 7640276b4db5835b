// The "Veltra Pack" dialog.

#include "experiments/PackDialog.h"

#include <ctime>
#include <string>

#include "app/FileFilters.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "foundation/PathHelpers.h"
#include "platform/commctrl.h"
#include "platform/commdlg.h"
#include "platform/files.h"
#include "platform/resources.h"
#include "platform/shellapi.h"

namespace {

using PackDlg = CPackDialog;

// The order of the rows is the tab order. Positions are dialog units and hold only for the layout
// at opening; OnSize moves all of these controls when the window changes size, so a control added
// here needs a place there too.
const platform::DialogItemTemplate kPackItems[] = {
    {PackDlg::kArchiveGroup, L"IDC_ARCHIVE_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 300, 34, L"Veltra packed file"},
    {PackDlg::kArchiveName, L"IDC_ARCHIVE_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 14, 20, 224, 14,
     L""},
    {PackDlg::kBrowseButton, L"IDC_BROWSE_FOR_PACK_FILE_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 244, 20,
     50, 14, L"Browse"},
    {PackDlg::kIcon, L"IDC_PACK_ICON", WC_STATIC, SS_ICON, 0, 318, 12, 20, 20, L""},
    {PackDlg::kSelectGroup, L"IDC_SELECT_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 46, 336, 150,
     L"Select all the files which should be stored in the Veltra packed file."},
    {PackDlg::kFileList, L"IDC_FILE_LIST", WC_LISTVIEW,
     LVS_REPORT | LVS_SORTASCENDING | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0, 14, 60, 322, 126, L""},
    {PackDlg::kAddFilesButton, L"IDC_ADD_FILE_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 7, 202, 60, 14,
     L"Add File(s)"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 239, 202, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 293, 202, 50, 14, L"Cancel"},
};
// WS_THICKFRAME is what lets the user resize the window.
const platform::DialogTemplate kPack = {
    PackDlg::IDD, L"IDD_PACK_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0,
    350, 223, L"Veltra Pack", 8, L"MS Sans Serif", PLATFORM_ITEMS(kPackItems)};
const platform::ResourceEntry kPackResources[] = {PLATFORM_DIALOG(kPack)};
PLATFORM_MODULE_RESOURCES(kPackResources);

constexpr int kPackWindowIcon = 240;
// Shown for a file for which the shell supplies no icon.
constexpr int kDefaultFileIcon = 254;

std::wstring PackMessage(const wchar_t* key, const wchar_t* english) { return SimulatorMessage(key, english); }

// A control's rectangle in the dialog's client coordinates.
CRect ControlRect(CWnd* dialog, int id) {
    CRect r;
    if (CWnd* control = dialog->GetDlgItem(id)) {
        control->GetWindowRect(&r);
        // GetWindowRect gives screen coordinates, while MoveWindow on a child expects those of the
        // dialog's client area; OnSize reads with this function and writes with MoveControl.
        dialog->ScreenToClient(&r);
    }
    return r;
}

void MoveControl(CWnd* dialog, int id, const CRect& r) {
    if (CWnd* control = dialog->GetDlgItem(id)) control->MoveWindow(&r, TRUE);
}

}  // namespace

// OK has no entry here because CDialog already routes IDOK to the virtual OnOK.
BEGIN_MESSAGE_MAP(CPackDialog, CDialog)
    ON_WM_DESTROY()
    ON_BN_CLICKED(CPackDialog::kBrowseButton, &CPackDialog::OnBrowse)
    ON_WM_SIZE()
    ON_BN_CLICKED(CPackDialog::kAddFilesButton, &CPackDialog::OnAddFiles)
END_MESSAGE_MAP()

CPackDialog::CPackDialog(CWnd* parent) : CDialog(IDD, parent) { m_lpDialogTemplate = SimulatorDialogTemplate(IDD); }

// The dialog owns its rows, so a pointer got from GetFile is valid only as long as the dialog
// lives.
CPackDialog::~CPackDialog() {
    for (int i = files.GetCount() - 1; i >= 0; --i) delete files[i];
    files.RemoveAll();
}

// Works without a window: files added before the dialog is shown get their list rows in
// OnInitDialog, while OnAddFiles inserts the row itself. A path that does not exist is still
// added, but is not marked valid or selected.
int CPackDialog::AddFile(const MyString& path, const MyString& comment) {
    auto* row = new fileInformation;
    row->path = path;
    row->comment = comment;
    const std::string native = platform::NativePath(std::wstring_view(path.Text()));
    const platform::FileStatus status = platform::StatusOfPath(native);
    if (status.kind != platform::FileStatus::kNone) {
        struct tm local {};
        // The stored time is turned into local time, which is what DateText shows.
        time_t when = static_cast<time_t>(status.modified);
        localtime_r(&when, &local);
        row->size = uint64_t(status.size);
        row->second = local.tm_sec;
        row->minute = local.tm_min;
        row->hour = local.tm_hour;
        row->day = local.tm_mday;
        row->month = local.tm_mon;
        // Years are counted from 1980, while tm_year counts from 1900: a tm_year of 124 is stored
        // as 44. The month stays zero-based. DateText undoes both.
        row->year = local.tm_year - 80;
        row->selected = 1;
        row->valid = 1;
    }
    int index = files.Add(row);
    // The array did not take the row, so nothing else would free it; the caller sees the negative
    // index.
    if (index < 0) delete row;
    return index;
}

// Any index is allowed; one out of range gives null, on which OnOK relies.
fileInformation* CPackDialog::GetFile(int index) const {
    return index >= 0 && index < files.GetCount() ? files[index] : nullptr;
}

// Sizes are in units of 1024 bytes, grouped by thousands. Below 1,024,000 bytes no separator is
// needed, and sizes of 1 to 1023 bytes show as "1KB" so that only an empty file reads "0KB".
MyString CPackDialog::SizeText(uint64_t size) {
    MyString text;
    if (size == 0) {
        text = L"0KB";
    } else if (size < 1024) {
        text = L"1KB";
    } else if (size < 1024000) {
        text.Format(L"%dKB", int(size / 1024));
    } else if (size <= 1073741823) {
        // Groups after the first keep their zeros ("1,000KB").
        int k = int((size / 1024) % 1000), t = int(size / 1024000);
        // Since 1,024,000 is 1000 times 1024, t counts thousands of KB and k is the rest. A size
        // of 5,171,200 bytes is 5050 KB: t is 5 and k is 50, giving "5,050KB". The largest size
        // here, 1,073,741,823 bytes, has t 1048 and k 575 and gives "1,048,575KB".
        if (t < 1000)
            text.Format(L"%d,%03dKB", t, k);
        else
            text.Format(L"%d,%03d,%03dKB", t / 1000, t % 1000, k);
    } else {
        text.Format(L"%.2gGB", double(size) / 1073741824.0);
    }
    return text;
}

// Month first, with a two-digit year. A row with month 0, day 5, year 44, hour 15 and minute 7
// gives "1/5/24 3:07 PM": 44 + 80 is 124, and its remainder by 100 is 24.
MyString CPackDialog::DateText(const fileInformation& row) {
    int hour = row.hour;
    const wchar_t* half = L"AM";
    if (hour >= 13) {
        hour -= 12;
        half = L"PM";
    } else if (hour == 12) {
        // Noon is already 12 on the half-day clock, so only the half changes.
        half = L"PM";
    }
    MyString text;
    text.Format(L"%d/%d/%02d %d:%02d %s", row.month + 1, row.day, (row.year + 80) % 100, hour, row.minute, half);
    return text;
}

// The first exchange, made by CDialog::OnInitDialog, binds fileList to its window. Until then its
// methods have no control to work on, which is why OnSize tests for the handle.
void CPackDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kFileList, fileList);
    DDX_Text(dx, kArchiveName, archiveName);
}

BOOL CPackDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    fileList.ModifyStyle(0, LVS_SHOWSELALWAYS);
    windowIcon = LoadIconW(SimulatorResourceModule(), MAKEINTRESOURCEW(kPackWindowIcon));
    if (windowIcon) {
        SetIcon(windowIcon, TRUE);
        SendDlgItemMessage(kIcon, STM_SETICON, reinterpret_cast<WPARAM>(windowIcon), 0);
    }
    defaultIcon = LoadIconW(SimulatorResourceModule(), MAKEINTRESOURCEW(kDefaultFileIcon));
    imageList.Create(16, 16, ILC_COLOR16, 0, 1);
    imageList.SetBkColor(GetSysColor(COLOR_WINDOW));
    // The check boxes must be on before rows go in, because InsertFileRow sets each tick through
    // the state image they bring.
    fileList.SetExtendedStyle(fileList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    const struct {
        const wchar_t* key;
        int width;
    } columns[] = {{L"Filename", 100}, {L"Type", 80},     {L"Directory", 100},
                   {L"Size", 70},      {L"Modified", 90}, {L"Comment", 100}};
    // The position in the table is the column number, so the order must agree with the kColumn
    // constants used for the cell texts. The English heading doubles as the message key.
    for (int c = 0; c < 6; ++c)
        fileList.InsertColumn(c, PackMessage(columns[c].key, columns[c].key).c_str(), LVCFMT_LEFT, columns[c].width);
    // The row's index in the files array goes along as its item data; the place in the list is
    // decided by the sorting.
    for (int i = 0; i < files.GetCount(); ++i) InsertFileRow(files[i], i);
    fileList.SetImageList(&imageList, LVSIL_SMALL);
    if (files.GetCount() > 0) fileList.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SizeColumns();
    return TRUE;
}

// The directory column is left out and keeps its width of 100, so a long path does not push the
// others out of view. Each of the others is made to fit both its cells and its heading.
void CPackDialog::SizeColumns() {
    for (int c : {kColumnName, kColumnType, kColumnSize, kColumnModified, kColumnComment})
        fileList.SetColumnWidth(c, LVSCW_AUTOSIZE_USEHEADER);
}

// Returns the item's actual position, which in the sorted list may differ from the index asked
// for. The cells are therefore filled through the returned item, never through the index.
int CPackDialog::InsertFileRow(fileInformation* row, int index) {
    SHFILEINFOW shell{};
    SHGetFileInfoW(row->path.Text(), 0, &shell, sizeof shell, SHGFI_ICON | SHGFI_SMALLICON | SHGFI_TYPENAME);
    row->imageIndex = imageList.Add(shell.hIcon ? shell.hIcon : defaultIcon);
    // SHGetFileInfoW hands over an icon the caller must destroy, and the image list keeps its own
    // copy. The default icon is not destroyed, as later rows use it too.
    if (shell.hIcon) DestroyIcon(shell.hIcon);
    row->typeName = shell.szTypeName;
    MyString name, folder;
    GetPathFileName(row->path.Text(), name);
    GetPathDirectory(row->path.Text(), folder, 1);
    int item = fileList.InsertItem(index, name.Text(), row->imageIndex);
    fileList.SetItemText(item, kColumnDirectory, folder.Text());
    if (row->valid) {
        fileList.SetItemText(item, kColumnType, row->typeName.Text());
        fileList.SetItemText(item, kColumnSize, SizeText(row->size).Text());
        fileList.SetItemText(item, kColumnModified, DateText(*row).Text());
    } else {
        fileList.SetItemText(item, kColumnType, PackMessage(L"UnknownType", L"Unknown Type").c_str());
        fileList.SetItemText(item, kColumnSize, PackMessage(L"NoSize", L"No Size").c_str());
        fileList.SetItemText(item, kColumnModified, PackMessage(L"NoDate", L"No Date").c_str());
    }
    fileList.SetItemText(item, kColumnComment, row->comment.Text());
    // State image 2 is the ticked box and 1 the empty one.
    fileList.SetItemState(item, INDEXTOSTATEIMAGEMASK(row->selected ? 2 : 1), LVIS_STATEIMAGEMASK);
    // The link back to the files array. It stays right because rows are only ever appended while
    // the dialog is open; removing one would shift the indices of those after it.
    fileList.SetItemData(item, DWORD_PTR(index));
    return item;
}

void CPackDialog::OnOK() {
    // The ticks live only in the list control until now. They are copied before the base class
    // closes the dialog, and only on OK: after Cancel the rows keep their earlier selection. Item
    // and array order differ, hence the way through the item data.
    for (int item = 0; item < fileList.GetItemCount(); ++item)
        if (fileInformation* row = GetFile(int(fileList.GetItemData(item)))) row->selected = fileList.GetCheck(item) ? 1 : 0;
    CDialog::OnOK();
}

void CPackDialog::OnDestroy() {
    CDialog::OnDestroy();
    // The icons are the library's shared resources; only the handle goes.
    windowIcon = nullptr;
}

void CPackDialog::OnBrowse() {
    // Fetches a name typed by hand, so that the chooser starts from it.
    UpdateData(TRUE);
    CFileDialog chooser(TRUE, L"*.vmz", archiveName, OFN_HIDEREADONLY, GetPackedFileFilter(), this);
    if (chooser.DoModal() != IDOK) return;
    archiveName = chooser.GetPathName();
    SetDlgItemText(kArchiveName, archiveName);
}

// Added files stay in the array even if the dialog is cancelled afterwards.
void CPackDialog::OnAddFiles() {
    CFileDialog chooser(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT, GetAllFilesFilter(), this);
    if (chooser.DoModal() != IDOK) return;
    const std::wstring comment = PackMessage(L"UserAddedFile", L"User Added File");
    for (void* position = chooser.GetStartPosition(); position;) {
        CString path = chooser.GetNextPathName(position);
        int index = AddFile(MyString(static_cast<LPCWSTR>(path)), MyString(comment.c_str()));
        // The array did not take the file, so there is no row to show; the remaining files are
        // still tried.
        if (index < 0) continue;
        // The added file's own item: the sorted list places it by its name.
        const int item = InsertFileRow(files[index], index);
        if (item >= 0) fileList.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    fileList.SetImageList(&imageList, LVSIL_SMALL);
    SizeColumns();
}

void CPackDialog::OnSize(UINT type, int width, int height) {
    CDialog::OnSize(type, width, height);
    // Size messages already arrive while the window is being created, before the list is bound.
    if (!fileList.GetSafeHwnd()) return;
    // Each rectangle builds on ones placed before it, so the order matters. Cancel sits 10 pixels
    // from the lower right corner; OK, the add button and the bottom of the group follow from it.
    CRect cancel = ControlRect(this, IDCANCEL);
    cancel.MoveToXY(width - 10 - cancel.Width(), height - 10 - cancel.Height());
    MoveControl(this, IDCANCEL, cancel);
    // OK takes its width from Cancel. With a width of 700 and a Cancel 100 wide, Cancel spans 590
    // to 690 and OK 480 to 580.
    CRect ok(cancel.left - 10 - cancel.Width(), cancel.top, cancel.left - 10, cancel.bottom);
    MoveControl(this, IDOK, ok);
    CRect add = ControlRect(this, kAddFilesButton);
    add.MoveToXY(40, cancel.top);
    MoveControl(this, kAddFilesButton, add);
    CRect select = ControlRect(this, kSelectGroup);
    select.right = width - 10;
    select.bottom = cancel.top - 10;
    MoveControl(this, kSelectGroup, select);
    // The list keeps its upper left corner and ends 10 pixels inside the group on the right and at
    // the bottom.
    CRect list = ControlRect(this, kFileList);
    list.right = width - 20;
    list.bottom = select.bottom - 10;
    MoveControl(this, kFileList, list);
    // The top row is laid out from right to left: icon, group, browse button, then the edit field,
    // which takes what is left. Only horizontal positions change.
    CRect icon = ControlRect(this, kIcon);
    icon.MoveToX(width - 10 - icon.Width());
    MoveControl(this, kIcon, icon);
    CRect group = ControlRect(this, kArchiveGroup);
    group.right = icon.left - 10;
    MoveControl(this, kArchiveGroup, group);
    CRect browse = ControlRect(this, kBrowseButton);
    browse.MoveToX(group.right - 20 - browse.Width());
    MoveControl(this, kBrowseButton, browse);
    CRect edit = ControlRect(this, kArchiveName);
    edit.right = browse.left - 10;
    MoveControl(this, kArchiveName, edit);
}
