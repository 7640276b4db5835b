// The application object: the thread of the program's user interface, its
// profile (settings kept under the application's registry key) and its
// command routing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cstring.h"
#include "platform/cursor.h"
#include "platform/profile.h"
#include "platform/thread.h"
#include "platform/wnd.h"

class CDocTemplate;
class CDocument;
class CCommandLineInfo;

class PLATFORM_API CWinApp : public CWinThread, public CCmdTarget, public platform::AppProfile {
public:
    // The one application object of the process registers itself.
    explicit CWinApp(LPCWSTR appName = nullptr);
    // The application object of a library: its profile, start and stop,
    // without taking the place of the program's object (AfxGetApp).
    struct LibraryObject {};
    CWinApp(LPCWSTR appName, LibraryObject);
    ~CWinApp() override;

    LPCWSTR m_pszAppName = nullptr;
    LPCWSTR m_pszRegistryKey = nullptr;
    LPCWSTR m_pszProfileName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPWSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;

    BOOL InitInstance() override;
    int ExitInstance() override;
    // As any CWinThread: window messages go to their windows' PreTranslateMessage
    // first (dialog keys of modeless dialogs), thread messages to the thread's map.
    BOOL PreTranslateMessage(MSG* msg) override;

    // Sets the registry key of the profile (a company or product name).
    void SetRegistryKey(LPCWSTR key);
    void SetAppName(LPCWSTR name);

    // The recent-file list: the profile section "Recent File List" with the
    // entries "File1".."FileN", most recent first. LoadStdProfileSettings
    // reads it and sets its length (at most 16); without that call there is
    // no list and adding does nothing. A path already in the list moves to
    // the front; every change is stored at once. Documents add their path
    // when it is set (CDocument::SetPathName).
    void LoadStdProfileSettings(UINT maxRecentFiles = 4);
    virtual void AddToRecentFileList(LPCWSTR path);
    const std::vector<std::wstring>& GetRecentFileList() const { return recentFiles_; }
    // The File menu's recent files: when a popup holding ID_FILE_MRU_FILE1
    // opens (WM_INITMENUPOPUP), that item and the entries made from it give
    // way to one entry per file, ids ID_FILE_MRU_FILE1 + i, texts "&1 name"
    // .. "&9 name", "1&0 name" (RecentFileMenuText); with no files, the
    // placeholder stays, greyed. Choosing an entry opens its file through
    // OpenDocumentFile and moves it to the front; a file that does not open
    // leaves the list.
    void OnUpdateRecentFileMenu(CCmdUI* ui);
    void OnOpenRecentFile(UINT id);

    // An icon resource (RT_ICON) of the resource module gives an icon with
    // pixels (winapi.h); other icons are handles that name them.
    HICON LoadIcon(UINT id) const;
    HICON LoadStandardIcon(LPCWSTR name) const;
    // A cursor resource (RT_CURSOR) of the resource module; null when missing
    // (cursor.h). LoadStandardCursor takes IDC_ARROW, IDC_WAIT, ...
    HCURSOR LoadCursor(UINT id) const;
    HCURSOR LoadCursor(LPCWSTR name) const;
    HCURSOR LoadStandardCursor(LPCWSTR name) const;
    // The wait cursor: 1 begins one, -1 ends one, 0 shows it again. Wait
    // cursors nest over the process; the last end brings back the cursor
    // from before the first begin.
    virtual void DoWaitCursor(int code);

    // The message box of AfxMessageBox calls with the application's name as caption.
    virtual int DoMessageBox(LPCWSTR prompt, UINT type, UINT helpId);
    // The print set-up dialog (ID_FILE_PRINT_SETUP).
    void OnFilePrintSetup();
    // Exit (ID_APP_EXIT): closes the main window as its close box does, so
    // modified documents are offered for saving first.
    void OnAppExit();

    // Document templates (docview.h); the application owns them.
    void AddDocTemplate(CDocTemplate* docTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& position) const;
    // A new document of the first template.
    void OnFileNew();
    // Asks for a file through the open dialog and opens it.
    void OnFileOpen();
    // Opens `path` with the first template (a document already open on the
    // same file, platform::IsSameFile, is activated instead); null on failure.
    virtual CDocument* OpenDocumentFile(LPCWSTR path);
    // Asks every modified document whether to save; FALSE when one is cancelled.
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL endSession);
    // Passes each argument of m_lpCmdLine (the program's arguments when
    // null) to `info.ParseParam`, flags without their '/' or '-'. A '/'
    // followed by further slashes starts an absolute path, not a flag.
    void ParseCommandLine(CCommandLineInfo& info);
    // Runs the command the command line asked for (docview_shell.cpp): a new
    // document, opening the named file, printing it (then closing it) on the
    // default or the named printer, DDE (nothing to do here), registering or
    // unregistering the document types, or nothing. FALSE when it failed, and
    // after printing and (un)registering, so that the program ends.
    BOOL ProcessShellCommand(CCommandLineInfo& info);
    // Opening documents through the shell needs no set-up here (no DDE).
    void EnableShellOpen();
    // Writes (removes) the shell entries of every template with a file type
    // id under HKEY_CURRENT_USER\Software\Classes: the extension naming the
    // type, the type's name, its default icon and its open command (the
    // program's path with "%1"). Removing leaves an extension that names
    // another type alone.
    void RegisterShellFileTypes();
    void UnregisterShellFileTypes();
    // The command line being processed while ProcessShellCommand prints;
    // null otherwise (the view's print path reads the printer from it).
    CCommandLineInfo* m_pCmdInfo = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void StoreRecentFileList();

    std::vector<std::unique_ptr<CDocTemplate>> templates_;
    std::vector<std::wstring> recentFiles_;
    UINT maxRecentFiles_ = 0;
    CString recentPlaceholder_;  // the text of the placeholder item, as first seen
    CString appName_;
    CString registryKey_;
};

PLATFORM_API CWinApp* AfxGetApp();
// The main window of the calling thread: the one set for the thread (a modal
// sheet sets itself), else the application's.
PLATFORM_API CWnd* AfxGetMainWnd();
PLATFORM_API HINSTANCE AfxGetInstanceHandle();
PLATFORM_API HINSTANCE AfxGetResourceHandle();
PLATFORM_API void AfxSetResourceHandle(HINSTANCE module);

namespace platform {
// Sets the calling thread's main window and returns the previous one.
PLATFORM_API CWnd* SetThreadMainWnd(CWnd* wnd);
// A path as a menu shows it: the name alone when the file is in `folder`
// (the current folder), else the path kept within `maxLength` characters by
// putting "..." for folders after the root, keeping the last ones; the name
// alone when even that is too long.
PLATFORM_API std::wstring AbbreviatePathForMenu(std::wstring_view path, std::wstring_view folder,
                                                size_t maxLength = 30);
// The text of recent-file entry `index` (from 0): "&1 name" .. "&9 name",
// "1&0 name", "11 name" ..; ampersands in the name doubled.
PLATFORM_API std::wstring RecentFileMenuText(size_t index, std::wstring_view shownName);
}  // namespace platform
