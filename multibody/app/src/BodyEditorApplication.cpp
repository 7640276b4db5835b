// The editor's application object: start-up, its own commands and
// shut-down.
#include "multibody/BodyEditorApplication.h"

#include <string>

#include "loader/SplashScreenEx.h"
#include "multibody/BodyEditorApplicationDoc.h"
#include "multibody/BodyEditorApplicationView.h"
#include "multibody/BodyEditorSettings.h"
#include "multibody/ChildFrame.h"
#include "multibody/FileNewForHost.h"
#include "multibody/MainFrame.h"
#include "multibody/MultiDocTemplateEx.h"
#include "multibody/XRLvorlanLibrary.h"
#include "platform/ctrlconst.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/ole.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "shared_gui/SharedGuiLibrary.h"

namespace {

constexpr const wchar_t* kApplicationCommandline = L"Commandline";
// The string resource of the failed OLE start.
constexpr UINT kOleFailedStringId = 100;
constexpr UINT kApplicationNameStringId = 57344;
// The most-recently-used files kept.
constexpr UINT kRecentFileCount = 10;
constexpr DWORD kStartSplashMilliseconds = 3000;
// Two minutes: the longest HandOverToRunningEditor waits for the running editor to answer its
// message.
constexpr DWORD kHandOverAnswerMilliseconds = 120000;

// The start-up picture over the desktop while start-up runs; its window
// (the splash deletes itself when it closes), null when none opened.
HWND OpenStartSplash() {
    auto* splash = new loader::CSplashScreenEx;
    if (!splash->CreateSplashWindow(CWnd::GetDesktopWindow(), nullptr, kStartSplashMilliseconds,
                                    loader::CSS_CENTERSCREEN)) {
        // Deleted by hand only here: without a window the splash never closes, so it never deletes
        // itself.
        delete splash;
        return nullptr;
    }
    splash->LoadSplashPicture(L"ABOUTBOXPNG", L"RC_DATA");
    splash->ShowSplash();
    // The handle is returned and not the pointer, because the splash can close and delete itself
    // while start-up is still running.
    return splash->GetSafeHwnd();
}

void CloseStartSplash(HWND window) {
    if (!window || !::IsWindow(window)) return;
    // The permanent map gives only an object already attached to this handle, and the cast turns
    // down a window of another class, so a handle that has been reused closes nothing.
    if (auto* splash = dynamic_cast<loader::CSplashScreenEx*>(CWnd::FromHandlePermanent(window))) splash->CloseSplash();
}

const platform::ResourceEntry kApplicationResources[] = {
    PLATFORM_STRING(kOleFailedStringId,
                    L"OLE initialization failed.  Make sure that the OLE libraries are the correct version."),
    PLATFORM_STRING(kApplicationNameStringId, L"Veltra Gyrant"),
    PLATFORM_STRING(CMultiDocTemplateEx::kResourceId,
                    L"\nMechanicsModel\nGyrant Model\nVeltra Gyrant Files (*.gyx)\n.gyx\nGyrant.Model\nGyrant Document"),
};
PLATFORM_MODULE_RESOURCES(kApplicationResources);

}  // namespace

BEGIN_MESSAGE_MAP(CBodyEditorApplicationApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CBodyEditorApplicationApp::OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, &CBodyEditorApplicationApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CBodyEditorApplicationApp::CBodyEditorApplicationApp() : CWinApp(multibody::kEditorApplicationName) {}

CBodyEditorApplicationApp::~CBodyEditorApplicationApp() = default;

// The order matters: the command line is read first, the host link is stored next, and only then
// is a running editor looked for. The template must exist before a document can be opened, and the
// frame before a document's window can be shown.
BOOL CBodyEditorApplicationApp::InitInstance() {
    HandAboutBoxLogoToSharedGui();
    const HWND splash = OpenStartSplash();
    ParseCommandLine(commandLineInfo);
    // A file named relative to the working folder is the document's by its
    // absolute path: the recent files, the running editor that a second
    // start hands it to and the host that is told the generated files'
    // paths each have a working folder of their own.
    const std::wstring file = commandLineInfo.m_strFileName.GetString();
    // The emptiness test comes first because front() needs at least one character. A start with
    // arm.gyx in /home/work gives /home/work/arm.gyx, while a path that already begins with a
    // slash is left alone.
    if (!file.empty() && platform::NativePath(file).front() != '/')
        commandLineInfo.m_strFileName = platform::FileNameToWide(platform::AbsolutePath(platform::NativePath(file))).c_str();
    multibody::SetUpEditorRegistry(*this);
    // Stored before the hand-over, as documents take the link from the profile in TakeHostLink and
    // not from the process that was started.
    CBodyEditorApplicationDoc::WriteHostLink(
        this, reinterpret_cast<HWND>(static_cast<uintptr_t>(commandLineInfo.windowHandle)),
        static_cast<UINT>(commandLineInfo.callbackMessageId), commandLineInfo.submodelName.Text());
    // FALSE ends this process without a message loop; the running editor does the work.
    if (HandOverToRunningEditor()) return FALSE;

    CWinApp::InitInstance();
    if (!AfxOleInit()) {
        CString text;
        text.LoadString(kOleFailedStringId);
        AfxMessageBox(text.GetString());
        return FALSE;
    }
    LoadStdProfileSettings(kRecentFileCount);

    auto* docTemplate =
        new CMultiDocTemplateEx(CMultiDocTemplateEx::kResourceId, RUNTIME_CLASS(CBodyEditorApplicationDoc),
                                RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CBodyEditorApplicationView));
    // The application owns the template from here on, so it is not deleted in this method.
    AddDocTemplate(docTemplate);

    auto* frame = new CMainFrame;
    if (!frame->LoadFrame(CMainFrame::kResourceId, WS_OVERLAPPEDWINDOW)) {
        delete frame;
        StopSharedGuiUpdateCheck();
        return FALSE;
    }
    m_pMainWnd = frame;
    // The plain handle is kept beside m_pMainWnd because PumpMessage can still test it with
    // IsWindow after the frame object is gone.
    mainWindow = frame->GetSafeHwnd();

    // A start without a file would have ProcessShellCommand make the new document. That is held
    // back here, so that the document is made further down, inside the scope that keeps the host
    // link.
    if (commandLineInfo.m_nShellCommand == CCommandLineInfo::FileNew)
        commandLineInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
    frame->InitializeCustomization();
    frame->TranslateMenuBar();
    frame->ApplyDefaultLayout();
    frame->ShowWindow(m_nCmdShow);
    frame->UpdateWindow();

    if (!ProcessShellCommand(commandLineInfo)) {
        StopSharedGuiUpdateCheck();
        return FALSE;
    }
    if (commandLineInfo.m_strFileName.IsEmpty()) {
        {
            // While this object lives, OnFileNew leaves the stored host link alone. The braces end
            // it straight after the command, so a File New chosen later by the user does clear the
            // link.
            multibody::FileNewForHostScope forHost;
            OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr);
        }
        frame->TranslateMenuBar();
    }
    RegisterVorlanLibrary(nullptr);
    CloseStartSplash(splash);
    return TRUE;
}

int CBodyEditorApplicationApp::ExitInstance() {
    multibody::WriteVersionStamp();
    StopSharedGuiUpdateCheck();
    return CWinApp::ExitInstance();
}

// Looks after each message whether the main window still exists. Once it is gone both references
// to it are dropped, which also makes sure that the quit message is posted a single time; the loop
// then ends when that message is fetched.
BOOL CBodyEditorApplicationApp::PumpMessage() {
    if (!CWinApp::PumpMessage()) return FALSE;
    if (mainWindow && !::IsWindow(mainWindow)) {
        mainWindow = nullptr;
        m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    return TRUE;
}

void CBodyEditorApplicationApp::OnAppAbout() {
    // The entry is fetched at run time and cast to the signature it is called with. When there is
    // none, the command does nothing.
    if (auto about = reinterpret_cast<int32_t (*)(HWND)>(SharedGuiEntry(kSharedGuiAboutBox))) about(nullptr);
}

void CBodyEditorApplicationApp::OnFileNew() {
    POSITION position = GetFirstDocTemplatePosition();
    CDocTemplate* first = position ? GetNextDocTemplate(position) : nullptr;
    if (!first) return;
    // Cleared before the document is opened, because OnNewDocument reads the link at once. A
    // document the user makes therefore starts with no host to report to.
    if (!multibody::IsFileNewForHost()) CBodyEditorApplicationDoc::WriteHostLink(this, nullptr, 0, L"");
    first->OpenDocumentFile(nullptr, TRUE);
}

void CBodyEditorApplicationApp::OpenModelFile(LPCWSTR path) {
    POSITION position = GetFirstDocTemplatePosition();
    if (CDocTemplate* first = position ? GetNextDocTemplate(position) : nullptr)
        first->OpenDocumentFile(path, TRUE);
}

int CBodyEditorApplicationApp::HandOverToRunningEditor() {
    const std::wstring prefix = kMainWindowCaption;
    HWND found = nullptr;
    // The loop does not stop at a match, so with several running editors the last one listed is
    // taken.
    for (const platform::TopLevelWindow& window : platform::OtherProcessesTopLevelWindows())
        if (window.caption.compare(0, prefix.size(), prefix) == 0) found = window.window;
    if (!found) return 0;

    const wchar_t* action = L"Unknown";
    // InitInstance has not yet turned FileNew into FileNothing at this point, so a start without a
    // file is handed over as FileNew.
    if (commandLineInfo.m_nShellCommand == CCommandLineInfo::FileNew) action = L"FileNew";
    else if (commandLineInfo.m_nShellCommand == CCommandLineInfo::FileOpen) action = L"FileOpen";
    // The message sent below carries only a code, so the action and the file must be in the
    // profile before it goes out.
    WriteProfileString(kApplicationCommandline, L"Action", action);
    WriteProfileString(kApplicationCommandline, L"LoadModel", commandLineInfo.m_strFileName.GetString());
    ::BringWindowToTop(found);
    // The send waits until the running editor has made the document; a
    // running editor that does not answer in this time is left to it.
    platform::SetOtherProcessTimeout(kHandOverAnswerMilliseconds);
    ::SendMessage(found, CMainFrame::kHandOverMessage, CMainFrame::kHandOverCode, 0);
    return 1;
}
