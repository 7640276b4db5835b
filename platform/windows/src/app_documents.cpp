// The application's documents (CWinApp, app.h): its document templates,
// File New and File Open, the recent files of the File menu, and the command
// line.
#include "platform/app.h"

#include <cwchar>

#include "docview_impl.h"
#include "platform/commdlg.h"
#include "platform/ctrlconst.h"
#include "platform/docview.h"
#include "platform/files.h"
#include "platform/menu.h"
#include "platform/text.h"

using namespace platform::ui::docview;

// ---- The application's documents ----

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
    // The list takes ownership of the pointer, so the caller must not delete it. Order matters:
    // the first template added serves File New, File Open and paths that are not open yet.
    if (docTemplate) templates_.emplace_back(docTemplate);
}

// A position stands for an index into templates_, with null marking the end, so an empty list
// gives null at once.
POSITION CWinApp::GetFirstDocTemplatePosition() const { return templates_.empty() ? nullptr : PositionOf(0); }

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& position) const {
    if (!position) return nullptr;
    size_t i = IndexOf(position);
    // A position can outlast the list it was made for; an index past the end finishes the walk
    // instead of reading out of range.
    if (i >= templates_.size()) {
        position = nullptr;
        return nullptr;
    }
    // Moves on before returning, so with two templates the second call hands back the last one and
    // leaves the position null.
    position = i + 1 < templates_.size() ? PositionOf(i + 1) : nullptr;
    return templates_[i].get();
}

void CWinApp::OnFileNew() {
    if (!templates_.empty()) templates_.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    if (templates_.empty()) return;
    CString filterName, ext, filter;
    templates_.front()->GetDocString(filterName, DocStringIndex::filterName);
    templates_.front()->GetDocString(ext, DocStringIndex::filterExt);
    // A name of "Text files" and an extension of ".txt" give "Text files|*.txt||". If either part
    // is missing, the dialog gets a null filter.
    if (!filterName.IsEmpty() && !ext.IsEmpty()) filter = filterName + L"|*" + ext + L"||";
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       filter.IsEmpty() ? nullptr : filter.GetString());
    if (dialog.DoModal() != IDOK) return;
    OpenDocumentFile(dialog.GetPathName());
}

CDocument* CWinApp::OpenDocumentFile(LPCWSTR path) {
    if (templates_.empty() || !path) return nullptr;
    // Looks through the open documents of all templates first, so a file that is already open has
    // its frame activated instead of being loaded twice. Documents without a path are passed over,
    // as they cannot match a file.
    for (auto& t : templates_) {
        POSITION p = t->GetFirstDocPosition();
        while (p) {
            CDocument* document = t->GetNextDoc(p);
            if (!document->GetPathName().IsEmpty() && platform::IsSameFile(document->GetPathName().GetString(), path)) {
                POSITION v = document->GetFirstViewPosition();
                if (CFrameWnd* frame = FrameOfView(document->GetNextView(v))) frame->ActivateFrame();
                return document;
            }
        }
    }
    // The first template opens the file whatever its extension.
    return templates_.front()->OpenDocumentFile(path);
}

// Stops at the first document whose SaveModified refuses and returns FALSE. Documents handled
// before that are not rolled back, and none is closed here.
BOOL CWinApp::SaveAllModified() {
    for (auto& t : templates_) {
        POSITION p = t->GetFirstDocPosition();
        while (p) {
            if (!t->GetNextDoc(p)->SaveModified()) return FALSE;
        }
    }
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL) {
    for (auto& t : templates_) t->CloseAllDocuments();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    std::vector<std::wstring> args;
    if (m_lpCmdLine) {
        args = platform::SplitCommandLine(m_lpCmdLine);
    } else {
        args = platform::CommandLineArguments();
        // This list starts with the program's name, which is not a parameter; m_lpCmdLine is split
        // without such a step.
        if (!args.empty()) args.erase(args.begin());
    }
    for (size_t i = 0; i < args.size(); ++i) {
        // "/p" arrives as the flag "p", while "/data/a.txt" has a second slash and stays a whole
        // path.
        const std::wstring& a = args[i];
        // '-' marks a flag; so does '/' unless more slashes follow, which
        // makes the parameter an absolute path.
        bool flag = !a.empty() && (a[0] == L'-' || (a[0] == L'/' && a.find(L'/', 1) == std::wstring::npos));
        // Only one leading character is removed, so "--x" is passed on as "-x".
        std::wstring param = flag ? a.substr(1) : a;
        info.ParseParam(param.c_str(), flag ? TRUE : FALSE, i + 1 == args.size() ? TRUE : FALSE);
    }
}

// ---- The commands of the File menu: the recent files and Exit ----

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, &CWinApp::OnOpenRecentFile)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

void CWinApp::OnAppExit() {
    // Goes through the window's own WM_CLOSE handling, which can still decline to close. Without a
    // main window the command does nothing.
    if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

namespace {
constexpr const wchar_t* kRecentFilePlaceholder = L"Recent File";

// Entries begin with their number; the placeholder (or its translation) does not.
bool IsRecentFileEntry(const CString& text) { return std::wcsncmp(text.GetString(), L"&1 ", 3) == 0; }
}  // namespace

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* ui) {
    if (!ui) return;
    CMenu* menu = ui->m_pMenu;
    // Without a menu there are no items to rebuild, so only the enabled state follows the list.
    if (!menu) {
        ui->Enable(!recentFiles_.empty());
        return;
    }
    const UINT at = ui->m_nIndex;
    CString text;
    menu->GetMenuString(at, text, MF_BYPOSITION);
    // Keeps the menu's own wording before the item is removed, so it can return when the list is
    // empty. Text starting with "&1 " is an entry from an earlier pass and must not replace it.
    if (!IsRecentFileEntry(text)) recentPlaceholder_ = text;
    // The placeholder and the entries of an earlier opening sit together from `at`.
    while (static_cast<int>(at) < menu->GetMenuItemCount()) {
        const UINT id = menu->GetMenuItemID(static_cast<int>(at));
        if (id < ID_FILE_MRU_FILE1 || id > ID_FILE_MRU_LAST) break;
        // The index stays the same because the following items move up into the gap. The loop ends
        // at the first item whose id lies outside the recent-file range.
        menu->RemoveMenu(at, MF_BYPOSITION);
    }
    if (recentFiles_.empty()) {
        menu->InsertMenu(at, MF_BYPOSITION | MF_STRING | MF_DISABLED | MF_GRAYED, ID_FILE_MRU_FILE1,
                         recentPlaceholder_.IsEmpty() ? kRecentFilePlaceholder : recentPlaceholder_.GetString());
        ui->m_nIndex = at;
    } else {
        const std::wstring folder = platform::FileNameToWide(platform::CurrentFolder());
        for (size_t i = 0; i < recentFiles_.size(); ++i) {
            const std::wstring entry =
                platform::RecentFileMenuText(i, platform::AbbreviatePathForMenu(recentFiles_[i], folder));
            // The id carries the list index, which OnOpenRecentFile recovers by subtracting
            // ID_FILE_MRU_FILE1.
            menu->InsertMenu(at + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, ID_FILE_MRU_FILE1 + i,
                             entry.c_str());
        }
        // Three entries inserted at position 5 occupy 5 to 7, so the index becomes 7.
        ui->m_nIndex = at + static_cast<UINT>(recentFiles_.size()) - 1;
    }
    // The command-update pass goes on after the last entry.
    ui->m_nIndexMax = static_cast<UINT>(menu->GetMenuItemCount());
    // Enable is not called on this path, so the flag is set directly.
    ui->m_bEnableChanged = TRUE;
}

void CWinApp::OnOpenRecentFile(UINT id) {
    const size_t index = id - ID_FILE_MRU_FILE1;
    if (index >= recentFiles_.size()) return;
    // A copy is needed, since AddToRecentFileList erases and inserts in recentFiles_ and would
    // invalidate a reference into it.
    const std::wstring path = recentFiles_[index];
    if (OpenDocumentFile(path.c_str())) {
        // Opening names the path again, or activates a document already on it.
        AddToRecentFileList(path.c_str());
        return;
    }
    // The document reported why; a file that does not open leaves the list.
    for (auto it = recentFiles_.begin(); it != recentFiles_.end(); ++it) {
        // Searches by text instead of reusing the index, which may no longer fit if the list
        // changed during the open attempt.
        if (*it == path) {
            recentFiles_.erase(it);
            break;
        }
    }
    StoreRecentFileList();
}

namespace platform {

// With a limit of 20 and another current folder, "/srv/work/reports/q1.txt" (24 characters)
// becomes "/.../reports/q1.txt" (19).
std::wstring AbbreviatePathForMenu(std::wstring_view path, std::wstring_view folder, size_t maxLength) {
    const size_t slash = path.find_last_of(L'/');
    if (slash == std::wstring_view::npos) return std::wstring(path);
    const std::wstring_view name = path.substr(slash + 1);
    // For a file directly under the root the part before the slash is empty, so the parent is
    // given as "/" explicitly.
    const std::wstring_view parent = slash == 0 ? std::wstring_view(L"/") : path.substr(0, slash);
    // A file in the current folder shows its bare name even when the full path would fit. An empty
    // folder skips this test.
    if (!folder.empty() && IsSameFile(parent, folder)) return std::wstring(name);
    if (path.size() <= maxLength) return std::wstring(path);
    // The root, "..." for the first folders, then as many of the last ones as fit.
    const size_t rootLength = path.front() == L'/' ? 1 : 0;
    const std::wstring_view root = path.substr(0, rootLength);
    const std::wstring_view rest = path.substr(rootLength);
    constexpr std::wstring_view kDots = L"...";
    // Each round drops one more leading folder, so the first tail that fits keeps the most
    // folders. If none fits, the bare name is returned, even when it exceeds the limit.
    for (size_t at = rest.find(L'/'); at != std::wstring_view::npos; at = rest.find(L'/', at + 1)) {
        const std::wstring_view tail = rest.substr(at);
        if (root.size() + kDots.size() + tail.size() <= maxLength)
            return std::wstring(root) + std::wstring(kDots) + std::wstring(tail);
    }
    return std::wstring(name);
}

std::wstring RecentFileMenuText(size_t index, std::wstring_view shownName) {
    const size_t number = index + 1;
    std::wstring text;
    // The ampersand marks the access key: 1 to 9 use their digit, 10 uses 0, and 11 onwards have
    // none. IsRecentFileEntry depends on the first entry starting with "&1 ".
    if (number < 10) {
        text = L"&" + std::to_wstring(number);
    } else if (number == 10) {
        text = L"1&0";
    } else {
        text = std::to_wstring(number);
    }
    text += L' ';
    for (wchar_t c : shownName) {
        // A single ampersand would be taken as an access key mark, so "R&D.txt" is written as
        // "R&&D.txt".
        if (c == L'&') text += L'&';
        text += c;
    }
    return text;
}

}  // namespace platform
