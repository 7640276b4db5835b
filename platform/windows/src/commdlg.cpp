// Common dialogs answered by the UI driver.
#include "platform/commdlg.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/log.h"
#include "platform/text.h"
#include "uidriver_desktop.h"

namespace {

// Null means no driver can answer. Callers treat that like a user's cancel, and the log line tells
// the two apart; `what` names the dialog in it.
platform::UiDriver* DriverOrLog(const wchar_t* what) {
    platform::UiDriver* d = platform::ui::ActingDriver();
    if (!d) platform::Log(platform::LogLevel::Info, std::wstring(what) + L" cancelled: no UI driver is installed");
    return d;
}

// True for a regular file only: a folder, or a path stat cannot reach, counts as missing. A link
// counts by what it points to.
bool FileExists(const std::wstring& path) {
    struct stat st;
    return stat(platform::WideToFileName(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Turns the API's NUL-separated list into the bar-separated filter of a request: "Text", "*.txt"
// and the empty end string become "Text|*.txt||". A null or empty list gives an empty filter.
std::wstring NulListToFilter(LPCWSTR list) {
    std::wstring out;
    if (!list) return out;
    // Each step skips one string and its NUL; an empty string ends the list, so the caller's list
    // must end with two NULs.
    for (const wchar_t* p = list; *p; p += wcslen(p) + 1) {
        out += p;
        out += L'|';
    }
    if (!out.empty()) out += L'|';
    return out;
}

// The last part of a path (both separators count).
size_t NameStart(const std::wstring& path) {
    // Without a separator the whole path is the name (0). A path that ends in one gives its
    // length, hence an empty name.
    size_t p = path.find_last_of(L"/\\");
    return p == std::wstring::npos ? 0 : p + 1;
}

// Adds the extension only to a name without any dot. Dots in folders don't count: "dir.d/notes"
// with "txt" becomes "dir.d/notes.txt", while "notes.old" stays.
std::wstring WithDefaultExtension(const std::wstring& path, const std::wstring& ext) {
    if (ext.empty()) return path;
    std::wstring name = path.substr(NameStart(path));
    if (name.find(L'.') != std::wstring::npos) return path;
    // "txt", ".txt" and "*.txt" all come down to "txt"; "*.*" comes down to nothing and leaves the
    // path alone.
    std::wstring e = ext;
    while (!e.empty() && (e[0] == L'*' || e[0] == L'.')) e.erase(0, 1);
    return e.empty() ? path : path + L"." + e;
}

// Asks the driver until it gives an acceptable file or cancels.
bool AskForFile(HWND owner, const platform::FileDialogRequest& request, std::vector<std::wstring>* paths,
                int* filterIndex) {
    platform::UiDriver* driver = DriverOrLog(request.open ? L"file open dialog" : L"file save dialog");
    if (!driver) return false;
    // The rounds are bounded because a driver that repeats a refused answer would otherwise keep
    // this loop going for ever.
    for (int round = 0; round < 100; ++round) {
        platform::FileDialogAnswer answer;
        if (!driver->OnFileDialog(owner, request, &answer) || answer.paths.empty()) return false;
        std::vector<std::wstring> chosen;
        // The extension goes on before the checks, so that they test the very names the caller
        // will receive.
        for (const auto& p : answer.paths) chosen.push_back(WithDefaultExtension(p, request.defaultExtension));
        bool again = false;
        for (const auto& p : chosen) {
            // One missing file sends the whole selection back to the driver; the files after it
            // are not looked at in this round.
            if (request.open && (request.flags & OFN_FILEMUSTEXIST) && !FileExists(p)) {
                MessageBox(owner, (p + L"\nFile not found.\nCheck the file name and try again.").c_str(),
                            request.title.empty() ? L"Open" : request.title.c_str(), MB_OK | MB_ICONWARNING);
                again = true;
                break;
            }
            // Anything but Yes asks for another name, and the default button is No, so an existing
            // file is replaced only on a clear answer.
            if (!request.open && (request.flags & OFN_OVERWRITEPROMPT) && FileExists(p) &&
                MessageBox(owner, (p + L" already exists.\nDo you want to replace it?").c_str(),
                            request.title.empty() ? L"Save As" : request.title.c_str(),
                            MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
                again = true;
                break;
            }
        }
        if (again) continue;
        *paths = chosen;
        // The outputs are written on acceptance only; a cancel leaves the caller's values as they
        // were.
        if (filterIndex) *filterIndex = answer.filterIndex;
        return true;
    }
    return false;
}

// The structure is both question and answer: lpstrFile gives the first name and receives the
// result. On a cancel or a short buffer nothing in it is changed.
bool RunFile(OPENFILENAMEW* ofn, bool open) {
    if (!ofn) return false;
    platform::FileDialogRequest request;
    request.open = open;
    request.title = ofn->lpstrTitle ? ofn->lpstrTitle : L"";
    request.filter = NulListToFilter(ofn->lpstrFilter);
    request.defaultExtension = ofn->lpstrDefExt ? ofn->lpstrDefExt : L"";
    request.initialFile = ofn->lpstrFile ? ofn->lpstrFile : L"";
    request.initialFolder = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : L"";
    request.flags = ofn->Flags;
    request.multiple = (ofn->Flags & OFN_ALLOWMULTISELECT) != 0;
    // Filters count from 1, and 0 from the caller is taken as the first.
    request.filterIndex = ofn->nFilterIndex > 0 ? static_cast<int>(ofn->nFilterIndex) : 1;
    std::vector<std::wstring> paths;
    int filterIndex = request.filterIndex;
    if (!AskForFile(ofn->hwndOwner, request, &paths, &filterIndex)) return false;
    // Several files: the folder, then the names, NUL-separated, ending with two NULs.
    std::wstring out;
    // paths[0] exists here, since AskForFile never succeeds with an empty selection.
    size_t offset = NameStart(paths[0]);
    if (paths.size() == 1) {
        out = paths[0];
        out.push_back(L'\0');
    } else {
        // The folder comes from the first path alone and the other names lose theirs, so the
        // selection has to lie in one folder. "/d/a.txt" and "/d/b.txt" give "/d", "a.txt",
        // "b.txt" and the offset 3.
        std::wstring folder = paths[0].substr(0, NameStart(paths[0]));
        if (!folder.empty()) folder.pop_back();
        out = folder + L'\0';
        offset = folder.size() + 1;
        for (const auto& p : paths) out += p.substr(NameStart(p)) + L'\0';
    }
    // This second NUL ends the list, for a single file too, and counts towards the size needed.
    out.push_back(L'\0');
    // The size includes both NULs: a path of 10 characters needs a buffer of 12. The test stands
    // before the first write to the structure.
    if (!ofn->lpstrFile || ofn->nMaxFile < out.size()) {
        platform::Log(platform::LogLevel::Warning, L"file dialog: the caller's buffer is too small for the chosen name");
        return false;
    }
    std::memcpy(ofn->lpstrFile, out.data(), out.size() * sizeof(wchar_t));
    ofn->nFilterIndex = static_cast<DWORD>(filterIndex);
    size_t name = NameStart(paths[0]);
    ofn->nFileOffset = static_cast<WORD>(offset);
    size_t dot = paths[0].find_last_of(L'.');
    // The dot must come after the name's first character, so ".profile" has no extension and the
    // value is the path's length. The index also holds for several files, where a NUL takes the
    // place of the separator.
    ofn->nFileExtension = static_cast<WORD>(dot != std::wstring::npos && dot > name ? dot + 1 : paths[0].size());
    return true;
}

// What an LPITEMIDLIST points to in this library: SHBrowseForFolderW allocates it,
// SHGetPathFromIDListW reads it and CoTaskMemFree deletes it. Callers must treat it as opaque.
struct ItemListBox {
    std::wstring path;
};

}  // namespace

BOOL GetOpenFileNameW(OPENFILENAMEW* ofn) { return RunFile(ofn, true) ? TRUE : FALSE; }
BOOL GetSaveFileNameW(OPENFILENAMEW* ofn) { return RunFile(ofn, false) ? TRUE : FALSE; }

BOOL ChooseColorW(CHOOSECOLORW* cc) {
    if (!cc) return FALSE;
    platform::UiDriver* driver = DriverOrLog(L"colour dialog");
    // Starts as the present colour, so a driver that accepts without choosing leaves it unchanged.
    COLORREF chosen = cc->rgbResult;
    if (!driver || !driver->OnColorDialog(cc->hwndOwner, cc->rgbResult, &chosen)) return FALSE;
    // Keeps the three colour bytes and clears the top one: 0x12345678 is stored as 0x00345678.
    cc->rgbResult = chosen & 0x00FFFFFFu;
    return TRUE;
}

BOOL ChooseFontW(CHOOSEFONTW* cf) {
    if (!cf || !cf->lpLogFont) return FALSE;
    platform::UiDriver* driver = DriverOrLog(L"font dialog");
    // The driver works on copies, so a cancel leaves the caller's font and colour untouched.
    LOGFONTW chosen = *cf->lpLogFont;
    COLORREF color = cf->rgbColors;
    if (!driver || !driver->OnFontDialog(cf->hwndOwner, *cf->lpLogFont, &chosen, &color)) return FALSE;
    *cf->lpLogFont = chosen;
    // The colour belongs to the effects part of the dialog; without CF_EFFECTS the caller's value
    // stays.
    if (cf->Flags & CF_EFFECTS) cf->rgbColors = color;
    int px = chosen.lfHeight < 0 ? -chosen.lfHeight : chosen.lfHeight;
    // Tenths of a point at 96 pixels to the inch, where 48 rounds to nearest: a height of -11
    // gives (7920 + 48) / 96 = 83, that is 8.3 points.
    cf->iPointSize = (px * 720 + 48) / 96;
    return TRUE;
}

BOOL PrintDlgW(PRINTDLGW* pd) {
    if (!pd) return FALSE;
    platform::UiDriver* driver = DriverOrLog(L"print dialog");
    // A copy of the shared setup, so the dialog opens with the last choice and a cancel does not
    // disturb it.
    platform::PrintSetup setup = CPrintDialog::Current();
    if (!driver || !driver->OnPrintDialog(pd->hwndOwner, &setup)) return FALSE;
    CPrintDialog::Current() = setup;
    // With the copies left to the printer, its DC makes them and the caller
    // prints once; otherwise the caller makes the copies it is told.
    const int copies = std::max(1, setup.copies);
    const bool printerCopies = (pd->Flags & PD_USEDEVMODECOPIESANDCOLLATE) != 0;
    // For 3 copies the caller reads 1 when the flag leaves them to the printer, and 3 otherwise.
    pd->nCopies = static_cast<WORD>(printerCopies ? 1 : copies);
    if (pd->Flags & PD_RETURNDC) {
        pd->hDC = platform::CreatePrinterDC(setup.paperWidthMm, setup.paperHeightMm, setup.landscape, setup.outputFile);
        if (pd->hDC && printerCopies) platform::SetPrinterCopies(pd->hDC, copies);
    }
    return TRUE;
}

// The list returned belongs to the caller, who gives it back with CoTaskMemFree; null means
// cancelled.
LPITEMIDLIST SHBrowseForFolderW(BROWSEINFOW* info) {
    if (!info) return nullptr;
    std::wstring chosen;
    if (!platform::BrowseForFolder(info->hwndOwner, info->lpszTitle ? info->lpszTitle : L"", L"", &chosen)) return nullptr;
    if (info->pszDisplayName) {
        std::wstring name = chosen.substr(NameStart(chosen));
        // pszDisplayName carries no size, so it must have room for MAX_PATH characters; a longer
        // name is cut to leave a place for the NUL.
        size_t n = std::min<size_t>(name.size(), MAX_PATH - 1);
        std::memcpy(info->pszDisplayName, name.data(), n * sizeof(wchar_t));
        info->pszDisplayName[n] = 0;
    }
    return reinterpret_cast<LPITEMIDLIST>(new ItemListBox{chosen});
}

BOOL SHGetPathFromIDListW(LPCITEMIDLIST list, LPWSTR path) {
    if (!list || !path) return FALSE;
    const auto* box = reinterpret_cast<const ItemListBox*>(list);
    // A path that does not fit with its NUL is refused, not cut, since a shortened path would name
    // another folder.
    if (box->path.size() >= MAX_PATH) return FALSE;
    std::memcpy(path, box->path.c_str(), (box->path.size() + 1) * sizeof(wchar_t));
    return TRUE;
}

// Deletes the block as an ItemListBox, so it must be a list from SHBrowseForFolderW; null does
// nothing.
void CoTaskMemFree(void* block) { delete static_cast<ItemListBox*>(block); }

namespace platform {

// An empty answer counts as a cancel. `chosen` may be null and is written only on success.
bool BrowseForFolder(HWND owner, const std::wstring& title, const std::wstring& initial, std::wstring* chosen) {
    UiDriver* driver = DriverOrLog(L"folder browser");
    std::wstring answer;
    if (!driver || !driver->OnFolderDialog(owner, title, initial, &answer) || answer.empty()) return false;
    if (chosen) *chosen = answer;
    return true;
}

}  // namespace platform

// ---- the classes ----

HWND CCommonDialog::OwnerHwnd() const {
    // Without a parent the active window serves. The loop then climbs from a child to its
    // top-level window, as a child window cannot own a dialog. The result can be null.
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : ::GetActiveWindow();
    while (owner && (::GetWindowLongPtrW(owner, GWL_STYLE) & WS_CHILD)) owner = ::GetParent(owner);
    return owner;
}

CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags, LPCWSTR filter,
                         CWnd* parent)
    : CCommonDialog(parent), open_(openFileDialog) {
    // The strings are copied into members, so the caller's need not outlive the constructor.
    defaultExt_ = defaultExtension ? defaultExtension : L"";
    filter_ = filter ? filter : L"";
    initialName_ = fileName ? fileName : L"";
    m_ofn.Flags = flags;
    // Points into defaultExt_. DoModal reads defaultExt_ itself, so setting another lpstrDefExt
    // later has no effect there.
    m_ofn.lpstrDefExt = defaultExt_.IsEmpty() ? nullptr : defaultExt_.GetString();
}

// Asks through AskForFile directly and keeps the paths in chosen_, so no buffer size limits the
// selection and lpstrFile is only read.
INT_PTR CFileDialog::DoModal() {
    platform::FileDialogRequest request;
    request.open = open_ != FALSE;
    request.title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : L"";
    request.filter = filter_.str();
    request.defaultExtension = defaultExt_.str();
    request.initialFile = initialName_.str();
    // A name put in lpstrFile after construction wins over the constructor's.
    if (m_ofn.lpstrFile && *m_ofn.lpstrFile) request.initialFile = m_ofn.lpstrFile;
    request.initialFolder = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : L"";
    request.flags = m_ofn.Flags;
    request.multiple = (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
    int filterIndex = static_cast<int>(m_ofn.nFilterIndex);
    request.filterIndex = filterIndex > 0 ? filterIndex : 1;
    // Cleared first, so that after a cancel the getters don't return the files of an earlier run.
    chosen_.clear();
    if (!AskForFile(OwnerHwnd(), request, &chosen_, &filterIndex)) return IDCANCEL;
    m_ofn.nFilterIndex = static_cast<DWORD>(filterIndex);
    return IDOK;
}

CString CFileDialog::GetPathName() const { return chosen_.empty() ? CString() : CString(chosen_.front()); }

CString CFileDialog::GetFileName() const {
    std::wstring p = GetPathName().str();
    return CString(p.substr(NameStart(p)));
}

// For "/d/a.tar.gz" the name is "a.tar.gz", the extension "gz" and the title "a.tar": both split
// at the last dot.
CString CFileDialog::GetFileExt() const {
    std::wstring name = GetFileName().str();
    size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? CString() : CString(name.substr(dot + 1));
}

CString CFileDialog::GetFileTitle() const {
    std::wstring name = GetFileName().str();
    size_t dot = name.find_last_of(L'.');
    return CString(dot == std::wstring::npos ? name : name.substr(0, dot));
}

CString CFileDialog::GetFolderPath() const {
    std::wstring p = GetPathName().str();
    size_t start = NameStart(p);
    // Leaves out the separator: "/d/a.txt" has its name at 3 and gives "/d".
    return CString(start ? p.substr(0, start - 1) : std::wstring());
}

// A position is the file's index plus one dressed as a pointer, so that null can mean the end. It
// must never be dereferenced.
void* CFileDialog::GetStartPosition() const {
    return chosen_.empty() ? nullptr : reinterpret_cast<void*>(static_cast<INT_PTR>(1));
}

CString CFileDialog::GetNextPathName(void*& position) const {
    // A null position wraps to the largest size_t and is caught by the range test below.
    size_t i = static_cast<size_t>(reinterpret_cast<INT_PTR>(position)) - 1;
    if (i >= chosen_.size()) {
        position = nullptr;
        return CString();
    }
    // With two files, position 1 returns the first and becomes 2; position 2 returns the second
    // and becomes null, which ends the caller's loop.
    position = i + 1 < chosen_.size() ? reinterpret_cast<void*>(static_cast<INT_PTR>(i + 2)) : nullptr;
    return CString(chosen_[i]);
}

COLORREF* CColorDialog::GetSavedCustomColors() {
    // One array for the whole process, so custom colours carry over from one dialog to the next.
    static COLORREF colors[16] = {};
    return colors;
}

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : CCommonDialog(parent) {
    m_cc.rgbResult = initial;
    m_cc.Flags = flags | CC_RGBINIT;
    m_cc.lpCustColors = GetSavedCustomColors();
}

INT_PTR CColorDialog::DoModal() {
    // The owner is looked up at each run, as the active window may have changed since
    // construction.
    m_cc.hwndOwner = OwnerHwnd();
    return ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}

CFontDialog::CFontDialog(const LOGFONTW* initial, DWORD flags, CDC*, CWnd* parent) : CCommonDialog(parent) {
    if (initial) {
        m_lf = *initial;
        flags |= CF_INITTOLOGFONTSTRUCT;
    } else {
        // Without a font to start from: a negative height means character height, here 11 pixels.
        m_lf.lfHeight = -11;
        m_lf.lfWeight = FW_NORMAL;
        std::wcsncpy(m_lf.lfFaceName, L"MS Sans Serif", LF_FACESIZE - 1);
    }
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = flags;
}

INT_PTR CFontDialog::DoModal() {
    m_cf.hwndOwner = OwnerHwnd();
    // Set again because a copied dialog object would still point to the m_lf of its source.
    m_cf.lpLogFont = &m_lf;
    return ChooseFontW(&m_cf) ? IDOK : IDCANCEL;
}

void CFontDialog::GetCurrentFont(LOGFONTW* font) const {
    if (font) *font = m_lf;
}

platform::PrintSetup& CPrintDialog::Current() {
    // Made on first use and handed out by reference: PrintDlgW writes an accepted choice here,
    // which the next dialog starts from.
    static platform::PrintSetup setup = [] {
        platform::PrintSetup s;
        s.printer = L"PDF";
        return s;
    }();
    return setup;
}

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent) : CCommonDialog(parent) {
    m_pd.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : 0);
    setup_ = Current();
}

INT_PTR CPrintDialog::DoModal() {
    m_pd.hwndOwner = OwnerHwnd();
    if (!(m_pd.Flags & PD_PRINTSETUP)) m_pd.Flags |= PD_RETURNDC;  // printing: the DC of the choice
    if (!PrintDlgW(&m_pd)) return IDCANCEL;
    // PrintDlgW has stored the choice in Current(); this object's copy must follow it before the
    // getters and CreatePrinterDC use it.
    setup_ = Current();
    return IDOK;
}

HDC CPrintDialog::GetPrinterDC() const { return m_pd.hDC; }

HDC CPrintDialog::CreatePrinterDC() {
    // Uses this object's copy of the setup, so a later dialog elsewhere does not change the paper
    // of this DC.
    m_pd.hDC = platform::CreatePrinterDC(setup_.paperWidthMm, setup_.paperHeightMm, setup_.landscape, setup_.outputFile);
    return m_pd.hDC;
}

CSize CPageSetupDialog::GetPaperSize() const {
    const platform::PrintSetup& s = Setup();
    // Millimetres to tenths: paper of 210 x 297 gives 2100 x 2970, and landscape swaps the two.
    int w = s.paperWidthMm * 10, h = s.paperHeightMm * 10;
    return s.landscape ? CSize(h, w) : CSize(w, h);
}
