// The editor's calls of the shared GUI library, for the tests: runs the
// application object's start-up (which hands the about-box logo over), its
// About command and its shut-down, and prints each step, between the lines
// that the stand-in of the library beside this program prints.
#include <cstdio>

#include "multibody/BodyEditorApplication.h"
#include "platform/ctrlconst.h"

namespace {

void Step(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}

}  // namespace

int main() {
    CBodyEditorApplicationApp app;
    if (!app.InitInstance()) {
        Step("start-up failed");
        return 1;
    }
    Step("started");
    app.OnCmdMsg(ID_APP_ABOUT, CN_COMMAND, nullptr, nullptr);
    Step("about");
    app.CloseAllDocuments(FALSE);
    if (app.m_pMainWnd) app.m_pMainWnd->DestroyWindow();
    Step("shutting down");
    const int code = app.ExitInstance();
    Step("ended");
    return code;
}
