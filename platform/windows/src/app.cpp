// The application object.
#include "platform/app.h"

#include <atomic>

#include "platform/commdlg.h"
#include "platform/docview.h"
#include "platform/dlgres.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {
// Holds the first application object built with the one-argument constructor while the slot is
// null. Only that object's destructor empties it, so AfxGetApp returns null before and after its
// lifetime.
std::atomic<CWinApp*> g_app{nullptr};
// Per-thread override of the main window. AfxGetMainWnd prefers it to the application's
// m_pMainWnd, and it starts as null on each thread.
thread_local CWnd* t_mainWnd = nullptr;

// Every CWinThread offers window messages to the windows' PreTranslateMessage.
BOOL PreTranslateForWindows(MSG* msg) { return CWnd::WalkPreTranslateTree(nullptr, msg); }
// Constructing the global below registers the hook as a side effect; nothing else uses the object.
struct PreTranslateHookInstaller {
    PreTranslateHookInstaller() { platform::SetWindowPreTranslateHook(&PreTranslateForWindows); }
} g_preTranslateHookInstaller;
}  // namespace

CWinApp::CWinApp(LPCWSTR appName) : platform::AppProfile(appName ? appName : L"") {
    if (appName) SetAppName(appName);
    // The exchange succeeds only while the slot is null, so a second application object leaves the
    // first one registered.
    CWinApp* expected = nullptr;
    g_app.compare_exchange_strong(expected, this);
}

// Leaves g_app alone, so AfxGetApp does not return an object built this way.
CWinApp::CWinApp(LPCWSTR appName, LibraryObject) : platform::AppProfile(appName ? appName : L"") {
    if (appName) SetAppName(appName);
}

CWinApp::~CWinApp() {
    // Comparing with this object keeps the destruction of an unregistered one from clearing
    // another's registration. The local copy is needed because a failed exchange writes to its
    // first argument.
    CWinApp* self = this;
    g_app.compare_exchange_strong(self, nullptr);
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return CWinThread::ExitInstance(); }

BOOL CWinApp::PreTranslateMessage(MSG* msg) { return CWinThread::PreTranslateMessage(msg); }

void CWinApp::SetRegistryKey(LPCWSTR key) {
    registryKey_ = key ? key : L"";
    // Points into registryKey_'s own buffer, so it must be set again after each change of that
    // string. A null key is stored here as empty but passed to the base as null.
    m_pszRegistryKey = registryKey_.GetString();
    platform::AppProfile::SetRegistryKey(key);
}

void CWinApp::SetAppName(LPCWSTR name) {
    appName_ = name ? name : L"";
    m_pszAppName = appName_.GetString();
    SetApplicationName(appName_.str());
}

namespace {
constexpr const wchar_t* kRecentFileSection = L"Recent File List";
constexpr UINT kMostRecentFiles = 16;
std::wstring RecentFileEntry(size_t index) { return L"File" + std::to_wstring(index + 1); }
}  // namespace

void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles) {
    // A request for 20 is cut to 16, and 4 stays 4. Zero turns the list off, as
    // AddToRecentFileList then returns at once.
    maxRecentFiles_ = maxRecentFiles < kMostRecentFiles ? maxRecentFiles : kMostRecentFiles;
    recentFiles_.clear();
    for (size_t i = 0; i < maxRecentFiles_; ++i) {
        std::wstring path = GetProfileString(kRecentFileSection, RecentFileEntry(i).c_str(), L"");
        // Empty slots are skipped, so stored File1 and File3 become indexes 0 and 1.
        if (!path.empty()) recentFiles_.push_back(std::move(path));
    }
}

void CWinApp::AddToRecentFileList(LPCWSTR path) {
    if (!maxRecentFiles_ || !path || !*path) return;
    const std::wstring full = platform::FileNameToWide(platform::AbsolutePath(platform::WideToFileName(path)));
    // Dropping the old entry first turns a repeat into a move: adding c to a, b, c gives c, a, b.
    for (auto it = recentFiles_.begin(); it != recentFiles_.end(); ++it) {
        if (platform::IsSameFile(*it, full)) {
            recentFiles_.erase(it);
            break;
        }
    }
    recentFiles_.insert(recentFiles_.begin(), full);
    if (recentFiles_.size() > maxRecentFiles_) recentFiles_.resize(maxRecentFiles_);
    StoreRecentFileList();
}

void CWinApp::StoreRecentFileList() {
    // Visits the slots past the list's end too, with null as their value; otherwise a list that
    // shrank would leave old paths stored.
    for (size_t i = 0; i < maxRecentFiles_; ++i)
        WriteProfileString(kRecentFileSection, RecentFileEntry(i).c_str(),
                           i < recentFiles_.size() ? recentFiles_[i].c_str() : nullptr);
}

HICON CWinApp::LoadIcon(UINT id) const {
    // An icon resource gives an icon with pixels; otherwise the handle names the id.
    HICON icon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
    return icon ? icon : reinterpret_cast<HICON>(static_cast<UINT_PTR>(id));
}
// The name pointer itself becomes the handle; no resource is loaded here.
HICON CWinApp::LoadStandardIcon(LPCWSTR name) const { return reinterpret_cast<HICON>(const_cast<LPWSTR>(name)); }

int CWinApp::DoMessageBox(LPCWSTR prompt, UINT type, UINT) {
    CWnd* main = AfxGetMainWnd();
    return MessageBox(main ? main->GetSafeHwnd() : nullptr, prompt, m_pszAppName ? m_pszAppName : L"", type);
}

void CWinApp::OnFilePrintSetup() {
    CPrintDialog dialog(TRUE);
    dialog.DoModal();
}

CWinApp* AfxGetApp() { return g_app.load(); }

CWnd* AfxGetMainWnd() {
    if (t_mainWnd) return t_mainWnd;
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
    CWinApp* app = AfxGetApp();
    return app && app->m_hInstance ? app->m_hInstance : GetModuleHandleW(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
    HINSTANCE h = platform::GetResourceModule();
    return h ? h : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE module) { platform::SetResourceModule(module); }

namespace platform {
// Affects the calling thread only. The previous window is returned so that a caller can put it
// back afterwards.
CWnd* SetThreadMainWnd(CWnd* wnd) {
    CWnd* old = t_mainWnd;
    t_mainWnd = wnd;
    return old;
}
}  // namespace platform
