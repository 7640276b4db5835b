// The application object: the thread of the program's user interface, its
// profile (settings kept under the application's registry key) and its
// command routing.
#pragma once

#include <memory>
#include <vector>

#include "platform/cstring.h"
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
    // Window messages go to their windows' PreTranslateMessage first (dialog
    // keys of modeless dialogs), then thread messages to the thread's map.
    BOOL PreTranslateMessage(MSG* msg) override;

    // Sets the registry key of the profile (a company or product name).
    void SetRegistryKey(LPCWSTR key);
    void SetAppName(LPCWSTR name);

    // An icon resource (RT_ICON) of the resource module gives an icon with
    // pixels (winapi.h); other icons and cursors are handles that name them.
    HICON LoadIcon(UINT id) const;
    HICON LoadStandardIcon(LPCWSTR name) const;
    HCURSOR LoadCursor(UINT id) const;
    HCURSOR LoadStandardCursor(LPCWSTR name) const;

    // The message box of AfxMessageBox calls with the application's name as caption.
    virtual int DoMessageBox(LPCWSTR prompt, UINT type, UINT helpId);
    // The print set-up dialog (ID_FILE_PRINT_SETUP).
    void OnFilePrintSetup();

    // Document templates (docview.h); the application owns them.
    void AddDocTemplate(CDocTemplate* docTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& position) const;
    // A new document of the first template.
    void OnFileNew();
    // Asks for a file through the open dialog and opens it.
    void OnFileOpen();
    // Opens `path` with the first template (a document already open on the
    // same path, compared without case, is activated instead); null on failure.
    virtual CDocument* OpenDocumentFile(LPCWSTR path);
    // Asks every modified document whether to save; FALSE when one is cancelled.
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL endSession);
    // Passes each argument of m_lpCmdLine (the program's arguments when
    // null) to `info.ParseParam`, flags without their '/' or '-'. A '/'
    // followed by further slashes starts an absolute path, not a flag.
    void ParseCommandLine(CCommandLineInfo& info);
    // Runs the command the command line asked for: a new document, opening
    // the named file, or nothing. FALSE when it failed.
    BOOL ProcessShellCommand(CCommandLineInfo& info);

private:
    std::vector<std::unique_ptr<CDocTemplate>> templates_;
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
}  // namespace platform
