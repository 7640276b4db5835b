// The editor's application object started in the test's process with a
// command line, closed and shut down at the end; its documents and the host
// link stored in the profile.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "multibody/BodyEditorApplication.h"
#include "multibody/BodyEditorApplicationDoc.h"
#include "platform/registry.h"
#include "shared_gui/SharedGuiLibrary.h"

namespace app_test {

struct StartedEditor {
    // Fresh: without the settings of earlier starts.
    explicit StartedEditor(std::wstring commandLine, bool fresh = true) : line(std::move(commandLine)) {
        if (fresh) SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Veltra");
        // The program loads the shared GUI library at its start, handing it
        // the about-box logo; this test program has no logo, so the library
        // is loaded here, before the editor's views use GL. Loaded first at
        // shut-down, the GL libraries it links are torn down at exit in an
        // order that leaves the GL driver's records of the display to the
        // leak check.
        SharedGuiEntry(kSharedGuiStopUpdateCheck);
        app.m_lpCmdLine = line.data();
        started = app.InitInstance();
    }
    ~StartedEditor() {
        app.CloseAllDocuments(FALSE);
        if (app.m_pMainWnd) app.m_pMainWnd->DestroyWindow();
        app.ExitInstance();
    }
    StartedEditor(const StartedEditor&) = delete;
    StartedEditor& operator=(const StartedEditor&) = delete;

    std::vector<CBodyEditorApplicationDoc*> Documents() {
        std::vector<CBodyEditorApplicationDoc*> all;
        POSITION t = app.GetFirstDocTemplatePosition();
        CDocTemplate* docs = t ? app.GetNextDocTemplate(t) : nullptr;
        for (POSITION p = docs ? docs->GetFirstDocPosition() : nullptr; p;)
            all.push_back(dynamic_cast<CBodyEditorApplicationDoc*>(docs->GetNextDoc(p)));
        return all;
    }
    std::wstring Link(const wchar_t* entry) { return app.GetProfileString(L"Commandline", entry, L"<none>"); }

    std::wstring line;
    CBodyEditorApplicationApp app;
    BOOL started = FALSE;
};

}  // namespace app_test
