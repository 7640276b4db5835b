// The GL plot dialog tests' fixture: a host model whose GL plot, drawn on a
// window of the test thread, shows a robot scene; and the variable chooser
// answered by a script.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "scene_dialogs/GLPlotDialog.h"
#include "scene_dialogs/GLTreeCtrl.h"
#include "scene_dialogs/SceneDialogModel.h"
#include "base/SimulatorProfile.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/PlotWindowExports.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/SimulationLock.h"
#include "platform/ctrlconst.h"
#include "platform/dc.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/Plot.h"
#include "plot/PlotManagerTable.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"
#include "scene/GLValue.h"
#include "scene/GLVector.h"
#include "scene/GLOrientation.h"
#include "testing/GlDisplayTest.h"
#include "testing/MessagePump.h"
#include "testing/ImageCompare.h"
#include "testing/ModelGLPlot.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"


namespace gl_plot_dialog_test {


namespace user = platform::user;

inline std::wstring Wide(const std::string& text) { return platform::Utf8ToWide(text); }

using testing_support::PumpMessages;
using testing_support::WaitFor;

// A robot under the plot's root: a block, a vector arrow, a spring, a camera
// and a light; the default scene's "Scenery" frame stands beside it.
inline const char kRobotScenery[] =
    "<Scenery3D>"
    "<Cube><Name>Block</Name></Cube>"
    "<VectorArrow><Name>Arrow</Name></VectorArrow>"
    "<Spring><Name>Coil</Name></Spring>"
    "<Camera><Name>Eye</Name></Camera>"
    "<Light><Name>Lamp</Name></Light>"
    "</Scenery3D>";

// A host model with two GL plots, the first on a window of this thread and
// holding the robot scene.
class GLPlotDialogTest : public testing_support::GlDisplayTest {
protected:
    void SetUp() override {
        GlDisplayTest::SetUp();
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index()).get();
        ASSERT_TRUE(shownPlot.Create(host.Index()));
        handle = shownPlot.handle;
        plotId = shownPlot.plotId;
        plot = shownPlot.plot;
        window = shownPlot.window;
        ASSERT_EQ(1, model->Animations().UpdateGLPlotFromNewScenery(MyString(Wide(folder.write("robot.scn", kRobotScenery)).c_str())));
    }
    void TearDown() override {
        delete dialog;
        dialog = nullptr;
        model->CloseDialogs();
    }

    // A dialog of this thread on the plot, shown.
    HWND OpenHere() {
        dialog = new CGLPlotDialog(model);
        dialog->SetPlot(plot, model);
        EXPECT_EQ(1, dialog->CreateHidden());
        dialog->ShowWindow(SW_SHOW);
        return dialog->GetSafeHwnd();
    }
    // The item of an object named by its path from the top item down.
    HTREEITEM Item(HWND d, const std::vector<std::wstring>& path) {
        std::vector<std::wstring> full{TopName(d)};
        full.insert(full.end(), path.begin(), path.end());
        return user::FindTreeItem(d, CGLPlotDialog::kObjectTree, full);
    }
    std::wstring TopName(HWND d) {
        CGLTreeCtrl& tree = DialogOf(d)->GetObjectTree();
        HTREEITEM top = tree.GetRootItem();
        return top ? std::wstring(tree.GetItemText(top).GetString()) : std::wstring();
    }
    CGLPlotDialog* DialogOf(HWND d) { return static_cast<CGLPlotDialog*>(CWnd::FromHandle(d)); }
    bool Select(HWND d, const std::vector<std::wstring>& path) {
        HTREEITEM item = Item(d, path);
        return item && user::SelectTreeItem(d, CGLPlotDialog::kObjectTree, item);
    }
    std::wstring SelectedName(CGLPlotDialog* shown) {
        GLBasicObject* object = shown->GetSelectedObject();
        return object ? std::wstring(object->GetNameText().GetString()) : std::wstring(L"(none)");
    }
    std::vector<int> Locks(CGLPlotDialog* shown) {
        return std::vector<int>(shown->GetLocks(), shown->GetLocks() + 6);
    }

    host::HostModel host{L"gldialog"};
    testing_support::ModelGLPlot shownPlot;  // the plot and its window
    testing_support::TempDir folder;
    Model* model = nullptr;
    int handle = -1;
    int plotId = -1;
    Plot* plot = nullptr;
    HWND window = nullptr;
    CGLPlotDialog* dialog = nullptr;
};



// The model's variable chooser as the page tests script it: the answer the
// next call gives, and the start names it was called with.
struct ScriptedChooser {
    int result = 1;
    std::wstring name;
    int rows = 0, columns = 0;
    std::vector<std::wstring> starts;
};
inline ScriptedChooser g_chooser;

inline int ChooseScripted(Model*, const MyString& start, MyString& chosen, double** values, int* rows, int* columns) {
    g_chooser.starts.push_back(start.GetString() ? start.GetString() : L"");
    if (!g_chooser.result) return 0;
    chosen.AssignWide(g_chooser.name.c_str());
    *values = nullptr;
    *rows = g_chooser.rows;
    *columns = g_chooser.columns;
    return 1;
}

// The page tests answer the chooser themselves.
class GLPlotDialogPages : public GLPlotDialogTest {
protected:
    void SetUp() override {
        GLPlotDialogTest::SetUp();
        saved = GetSceneDialogModelCalls();
        SceneDialogModelCalls calls = saved;
        calls.popupVariablesDialog = &ChooseScripted;
        SetSceneDialogModelCalls(calls);
        g_chooser = ScriptedChooser();
    }
    void TearDown() override {
        SetSceneDialogModelCalls(saved);
        GLPlotDialogTest::TearDown();
    }
    GLBasicObject* Block(HWND d) {
        return reinterpret_cast<GLBasicObject*>(dialog->GetObjectTree().GetItemData(Item(d, {L"robot", L"Block"})));
    }
    static std::wstring Bound(GLValue* value) {
        const wchar_t* name = value ? value->GetVariableNameText() : nullptr;
        return name ? name : L"";
    }
    SceneDialogModelCalls saved;
};


}  // namespace gl_plot_dialog_test
