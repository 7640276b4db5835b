// Gyrant on a desktop: started under the test's private X server it shows
// its main frame "Gyrant Editor", and the server's picture of that window is
// the picture the same start paints without a display (the application
// object started in this process, its frame rendered as headless windows
// are), within a small tolerance for the 3D view's rasterising. Closing the
// window ends the program with 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "multibody/BodyEditorApplication.h"
#include "multibody/BodyEditorApplicationView.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "scene/GLWindowAndDCWindows.h"
#include "testing/DisplayTest.h"

namespace {

using testing_support::DisplayTest;
using testing_support::Picture;


// The share of pixels whose channels differ by more than 8; 1 for pictures
// of different sizes.
double DifferingShare(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 1;
    size_t differing = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const int x = static_cast<int>((a.pixels[i] >> shift) & 0xFF);
            const int y = static_cast<int>((b.pixels[i] >> shift) & 0xFF);
            if (std::abs(x - y) > 8) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(a.pixels.size());
}

class GyrantOnTheDisplay : public DisplayTest {
protected:
    // The main frame's picture, and the colours its 3D view shows.
    static Picture HeadlessStartPicture(size_t* viewColours);
};

// The 3D view of the active document window once it has drawn the frame it
// was asked for (its render thread is idle again); null without one.
CWnd* DrawnActiveView(CWnd* mainWindow) {
    auto* frame = dynamic_cast<CMDIFrameWnd*>(mainWindow);
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    auto* view = child ? dynamic_cast<CBodyEditorApplicationView*>(child->GetActiveView()) : nullptr;
    WindowsBodyEditorInterface* editor = view ? view->GetEditorInterface() : nullptr;
    auto* window = editor ? dynamic_cast<GLWindowAndDCWindows*>(editor->GetWindow()) : nullptr;
    return window && window->WaitUntilIdle(60000) ? view : nullptr;
}

size_t DistinctColours(const Picture& picture) {
    return std::set<uint32_t>(picture.pixels.begin(), picture.pixels.end()).size();
}

// The frame of a start of the application object in this process, as
// headless windows paint it.
Picture GyrantOnTheDisplay::HeadlessStartPicture(size_t* viewColours) {
    SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Veltra");
    CBodyEditorApplicationApp app;
    std::wstring line = L"-noupdatecheck";
    app.m_lpCmdLine = line.data();
    Picture picture;
    if (app.InitInstance() && app.m_pMainWnd) {
        Settle();
        if (CWnd* view = DrawnActiveView(app.m_pMainWnd)) {
            Settle();
            picture = Rendered(app.m_pMainWnd->GetSafeHwnd());
            *viewColours = DistinctColours(Rendered(view->GetSafeHwnd()));
        }
    }
    app.CloseAllDocuments(FALSE);
    if (app.m_pMainWnd) app.m_pMainWnd->DestroyWindow();
    app.ExitInstance();
    SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Veltra");
    return picture;
}

TEST_F(GyrantOnTheDisplay, ShowsItsMainFrameAsItsHeadlessPicture) {
    // First, so that the program finds no editor running here.
    size_t viewColours = 0;
    const Picture headless = HeadlessStartPicture(&viewColours);
    ASSERT_GT(headless.width, 0);
    EXPECT_GT(viewColours, 8u) << "the new document's 3D view shows its scene";
    platform::ProcessOptions show;
    show.arguments = {GYRANT_PROGRAM, "-noupdatecheck"};
    show.environment = ToolEnvironment();
    show.environment->Set("VELTRA_DISPLAY", "x11");
    show.output = platform::ChildStream::Null;
    show.error = platform::ChildStream::Pipe;
    std::string error;
    std::unique_ptr<platform::Process> program = platform::Process::Start(show, &error);
    ASSERT_TRUE(program) << error;
    const platform::ProcessResult found = SearchWindowByName("^Gyrant Editor", 120000);
    ASSERT_TRUE(found.Succeeded()) << found.errorOutput << found.startError;
    const unsigned long window = std::stoul(found.output);

    // The program presents its picture once its queue runs empty.
    Picture shown;
    double share = 1;
    EXPECT_TRUE(PumpUntil([&] {
        if (!ScreenshotOf(window, &shown)) return false;
        share = DifferingShare(headless, shown);
        return share < 0.01;
    })) << shown.width << "x" << shown.height << " against " << headless.width << "x" << headless.height << ", "
        << share * 100 << "% of the pixels differ; first " << testing_support::FirstDifference(headless, shown);
    std::cout << "screenshot " << shown.width << "x" << shown.height << ": " << share * 100
              << "% of the pixels differ from the headless picture, whose 3D view shows "
              << viewColours << " colours" << std::endl;
    CloseFromOutside(window);
    ASSERT_TRUE(program->Wait(60000)) << "the program did not end when its window was closed";
    EXPECT_EQ(0, program->Exit().code) << program->TakeErrorOutput();
}

}  // namespace
