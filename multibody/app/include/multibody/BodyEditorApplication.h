// The editor's application object: start-up (splash, command line, registry
// and language, the host link, the hand-over to an editor that already runs,
// the document template and the main frame, the first document), the
// commands it handles itself (About, New, Open, Print Setup) and shut-down
// (version stamp, the shared GUI library's update check stopped).
//
// Threads: the user-interface thread only.
#pragma once

#include "multibody/MyCCommandLineInfo.h"
#include "platform/app.h"

class CBodyEditorApplicationApp : public CWinApp {
public:
    // The application's name, "Veltra Gyrant", which also names its profile
    // key.
    CBodyEditorApplicationApp();
    ~CBodyEditorApplicationApp() override;

    // The start-up; false when the process is to end (another editor took
    // the request, or a step failed).
    BOOL InitInstance() override;
    // The shut-down; harmless after a start-up that stopped early.
    int ExitInstance() override;
    // One message of the loop; once the main frame is gone the loop ends
    // (WM_QUIT is posted).
    BOOL PumpMessage() override;

    // The shared GUI library's About dialog over the desktop.
    void OnAppAbout();
    // A new document with the first template; unless the keep-link mark is
    // set (multibody/FileNewForHost.h), the profile's host link is reset
    // first, so the document is not linked to the host.
    void OnFileNew();
    // Opens a model file with the first template, visible.
    void OpenModelFile(LPCWSTR path);

    // The search for a running editor (a top-level window whose caption
    // starts with "Gyrant Editor", the last one found) and the hand-over of
    // this start's request to it ("Action" and "LoadModel" of
    // "Commandline", then message 5684 with 1234, 0, sent). 1 when one was
    // found and told, 0 when none runs.
    int HandOverToRunningEditor();

    MyCCommandLineInfo& GetCommandLineInfo() { return commandLineInfo; }

    // The caption prefix of the editor's main window.
    static constexpr const wchar_t* kMainWindowCaption = L"Gyrant Editor";

protected:
    MyCCommandLineInfo commandLineInfo;
    // The main frame's window while it lives (the frame deletes itself).
    HWND mainWindow = nullptr;

    DECLARE_MESSAGE_MAP()
};
