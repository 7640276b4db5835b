// A model's windows on an X11 display: the code-generation dialog and a plot
// panel in a host window show on the screen exactly what RenderWindow
// paints, also after they are resized.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "PlotModel.h"
#include "host/HostModel.h"
#include "host/PlotWindowExports.h"
#include "model/CodeGenerator.h"
#include "model/Model.h"
#include "platform/display.h"
#include "platform/winapi.h"
#include "testing/DisplayTest.h"
#include "views/CodeGenerationDialog.h"
#include "views/ModelViews.h"

namespace {

using testing_support::DisplayTest;
using testing_support::FirstDifference;
using testing_support::Picture;
using views_test::PlotModel;

// Adds nothing to DisplayTest. It gives the test its own suite name, while Settle, Screenshot,
// Rendered and XWindowOf are used in the test without being defined here.
class ModelViewsOnDisplay : public DisplayTest {};

TEST_F(ModelViewsOnDisplay, ScreenShowsRenderedPicture) {
    ASSERT_EQ(platform::CurrentDisplay(), platform::DisplayKind::X11);
    PlotModel plots;
    ASSERT_TRUE(plots.Valid());
    std::unique_ptr<CCodeGenerationDialog> codeGeneration;
    std::unique_ptr<host::HostWindow> host;
    struct Case {
        const char* name;
        std::function<HWND()> make;
        std::function<void()> destroy;
    };
    // The make and destroy functions capture codeGeneration and host by reference, so both
    // pointers are declared outside the table and keep the window's object alive between the two
    // calls.
    const Case cases[] = {
        {"code generation dialog",
         [&] {
             codeGeneration = std::make_unique<CCodeGenerationDialog>(plots.model, plots.model->GetCodeGenerator(0));
             codeGeneration->Create(CCodeGenerationDialog::IDD);
             codeGeneration->ShowWindow(SW_SHOW);
             return codeGeneration->GetSafeHwnd();
         },
         [&] {
             // The window is destroyed while its C++ object still exists, and then the object is
             // released.
             codeGeneration->DestroyWindow();
             codeGeneration.reset();
         }},
        {"plot panel",
         [&] {
             host = std::make_unique<host::HostWindow>(640, 420);
             RegisterWindowHandleForPlotPanel(plots.host.Index(), plots.panelId, host->Handle());
             PlotPanelSetBounds(plots.host.Index(), plots.panelId, 0, 0, 640, 420);
             return host->Handle();
         },
         [&] {
             // The null handle takes the panel out of the host window before that window is
             // destroyed.
             RegisterWindowHandleForPlotPanel(plots.host.Index(), plots.panelId, nullptr);
             host.reset();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND top = c.make();
        ASSERT_TRUE(IsWindow(top));
        Settle();
        ASSERT_NE(XWindowOf(top), 0u);
        Picture shown;
        ASSERT_TRUE(Screenshot(top, &shown));
        EXPECT_EQ(FirstDifference(shown, Rendered(top)), "");
        RECT before;
        GetWindowRect(top, &before);
        // The zeros for the position are ignored because of SWP_NOMOVE. The two sides grow by
        // different amounts, so swapped sides would show: 640 by 420 becomes 680 by 450.
        SetWindowPos(top, nullptr, 0, 0, before.right - before.left + 40, before.bottom - before.top + 30,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Settle();
        ASSERT_TRUE(Screenshot(top, &shown));
        // Proves that the second picture has the new width, so the comparison below is made on the
        // resized window.
        EXPECT_EQ(shown.width, before.right - before.left + 40);
        EXPECT_EQ(FirstDifference(shown, Rendered(top)), "");
        c.destroy();
        // The handle is dead by now and serves just as a key for the lookup.
        EXPECT_EQ(XWindowOf(top), 0u);
    }
}

}  // namespace
