// The GL plot dialog on a model that runs: a component bound to a variable
// shows the variable's current value (the run's last sample) in its value
// box after an apply.

#include "GLPlotDialogTest.h"

#include <cmath>

#include "host/DecayModel.h"
#include "platform/format.h"

namespace {

using namespace gl_plot_dialog_test;
namespace user = platform::user;

// The fixture owns a model that can be run, and a plot, window and one-cube scene put together by
// hand. The test creates the dialog itself, so TearDown also copes with none having been made.
class GLPlotDialogRun : public testing_support::GlDisplayTest {
protected:
    void SetUp() override {
        GlDisplayTest::SetUp();
        ASSERT_TRUE(decay.ok);
        Model& model = decay.model();
        const int plotId = CreateGLPlot(decay.host.Index());
        ASSERT_GE(plotId, 0);
        plot = PlotManagerGetGLPlot(model.GetPlotManagerIndex(), plotId);
        ASSERT_NE(nullptr, plot);
        window = CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_VISIBLE, 0, 0, 160, 120, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_TRUE(window);
        PlotRegisterGLWindowHandle(model.GetPlotManagerIndex(), plotId, window);
        const std::string scenery = folder.write("block.scn", "<Scenery3D><Cube><Name>Block</Name></Cube></Scenery3D>");
        // The update takes the path of the scenery file, not its text, so the scene is first
        // written to the temporary folder.
        ASSERT_EQ(1, model.Animations().UpdateGLPlotFromNewScenery(MyString(platform::Utf8ToWide(scenery).c_str())));
        saved = GetSceneDialogModelCalls();
        // The whole call table is copied and one entry replaced, so the other calls keep working;
        // TearDown puts the saved table back.
        SceneDialogModelCalls calls = saved;
        calls.popupVariablesDialog = &ChooseScripted;
        // The script is a global shared between tests, so it is reset first. Rows and columns stay
        // 0, which makes the answer a single number that binds one row only.
        g_chooser = ScriptedChooser();
        g_chooser.name = L"x";
        SetSceneDialogModelCalls(calls);
    }
    void TearDown() override {
        // The dialog goes first, while the model and the plot's window it was opened on still
        // exist.
        delete dialog;
        dialog = nullptr;
        SetSceneDialogModelCalls(saved);
        decay.model().CloseDialogs();
        if (window) ::DestroyWindow(window);
    }

    host::DecayModel decay{0.5, 1.0, L"bound"};
    testing_support::TempDir folder;
    Plot* plot = nullptr;
    HWND window = nullptr;
    CGLPlotDialog* dialog = nullptr;
    SceneDialogModelCalls saved;
};

TEST_F(GLPlotDialogRun, ABoundBoxShowsTheVariablesCurrentValueAfterAnApply) {
    dialog = new CGLPlotDialog(&decay.model());
    dialog->SetPlot(plot, &decay.model());
    ASSERT_EQ(1, dialog->CreateHidden());
    dialog->ShowWindow(SW_SHOW);
    HWND d = dialog->GetSafeHwnd();
    CGLTreeCtrl& tree = dialog->GetObjectTree();
    const std::wstring top = tree.GetItemText(tree.GetRootItem()).GetString();
    // The cube is looked for under a frame named after the scenery file, then directly under the
    // top item.
    HTREEITEM block = user::FindTreeItem(d, CGLPlotDialog::kObjectTree, {top, L"block", L"Block"});
    if (!block) block = user::FindTreeItem(d, CGLPlotDialog::kObjectTree, {top, L"Block"});
    ASSERT_TRUE(block);
    ASSERT_TRUE(user::SelectTreeItem(d, CGLPlotDialog::kObjectTree, block));

    // Bound before the run: the box shows the variable's value, none yet.
    ASSERT_TRUE(user::Click(d, 1197));
    // This calls ChooseScripted, which answers "x" without opening a dialog.
    ASSERT_TRUE(user::Click(d, 1200));
    const ValueRow& x = dialog->GetPositionPage().rows[0];
    EXPECT_EQ(L"x", std::wstring(x.name.GetString()));
    // Kind 0 is a variable, 1 a typed number.
    EXPECT_EQ(0, x.kind);
    // x' = -x / 2 from 1: at the run's end x = exp(-1/2).
    ASSERT_EQ(decay.host.Run(), 0);
    const double last = std::exp(-0.5);

    // A number typed into Y and applied: X shows the variable's current value.
    ASSERT_TRUE(user::SetText(d, 1210, L"0.25"));
    // Moving the focus out of the Y box applies the typed text; setting the text alone does not.
    ASSERT_TRUE(user::Focus(d, 1215));
    EXPECT_DOUBLE_EQ(0.25, dialog->GetPositionPage().rows[1].number);
    EXPECT_NEAR(last, dialog->GetPositionPage().rows[0].number, 1e-6);
    // The tolerance is wider here because the number, about 0.60653, is read back from the box's
    // text.
    EXPECT_NEAR(last, platform::StrToDouble(user::Text(d, 1198).c_str()), 1e-5);
    GLBasicObject* object = dialog->GetSelectedObject();
    ASSERT_NE(nullptr, object);
    EXPECT_NEAR(last, object->GetPosition().GetXValue()->GetCurrentValue(), 1e-6);
    // Showing a number must not turn the row into a constant.
    EXPECT_EQ(L"x", std::wstring(dialog->GetPositionPage().rows[0].name.GetString())) << "still bound";
}

}  // namespace
