// The editing interface's initial state, its default viewports and the
// small operations that bind it to its window and scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "scene/GLCamera.h"
#include "scene/GLViewPort.h"
#include "scene/GLWindowAndDC.h"
#include "testing/TempDir.h"

namespace {

using shell_test::EditorFixture;
using shell_test::PickWindow;

// Nothing is attached here, so each getter must answer from the object alone. Indexes report -1
// for "none", which keeps an absent entry apart from entry 0.
TEST(EditorInterfaceState, AFreshInterfaceHasTheInitialState) {
    BodyEditorInterface editor;
    EXPECT_EQ(editor.GetEditMode(), 2);
    EXPECT_EQ(editor.GetUndoIndex(), -1);
    EXPECT_EQ(editor.GetUndoCount(), 0);
    EXPECT_EQ(editor.GetUndoLimit(), 50);
    EXPECT_EQ(editor.GetWindowIndex(), -1);
    EXPECT_EQ(editor.GetSceneIndex(), -1);
    EXPECT_EQ(editor.GetScene(), nullptr);
    EXPECT_EQ(editor.GetWindow(), nullptr);
    EXPECT_NE(editor.GetModel(), nullptr);
    EXPECT_NE(editor.GetGLManager(), nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(editor.GetViewportId(i), -1);
    EXPECT_STREQ(editor.GetDocumentPath(), L"");
    EXPECT_TRUE(editor.GetSelectionText().IsEmpty());
    EXPECT_TRUE(editor.GetLastError().empty());
    EXPECT_EQ(editor.IsModified(), 0);
    EXPECT_EQ(editor.GetPasteOffset(), 0.0);
    const MyRect rect = editor.GetWindowRect();
    EXPECT_EQ(rect.right, 1);
    EXPECT_EQ(rect.bottom, 1);
    EXPECT_EQ(editor.CanPaste(), 0);
    // CanPaste reads the selection text even without a scene. Empty text and "<" both give 0,
    // while "<S" gives 1, so a lone opening bracket is not enough.
    editor.SetSelectionText(MyString(L"<"));
    EXPECT_EQ(editor.CanPaste(), 0);
    editor.SetSelectionText(MyString(L"<S"));
    EXPECT_EQ(editor.CanPaste(), 1);
    EXPECT_EQ(editor.CanUndo(), 0);
    EXPECT_EQ(editor.CanRedo(), 0);
    // Without a scene: the getters' fallbacks, and nothing to set up.
    EXPECT_EQ(editor.GetMoveConstraint(), 3);
    EXPECT_EQ(editor.GetGridType(), 3);
    EXPECT_EQ(editor.GetViewType(), 0);
    EXPECT_EQ(editor.SetupDefaultViewports(), 0);
    EXPECT_EQ(editor.CanCopy(), 0);
    // The selection text is still "<S" at this point, so text that can be pasted does not make
    // copying possible.
    EXPECT_EQ(editor.Copy(), 0);
}

// The four viewports: side, front, top and perspective, the last shown
// alone and the active camera.
TEST(EditorInterfaceViewports, ABareWindowGetsFour) {
    // The fixture has already run the viewport setup, so this test only inspects the result.
    EditorFixture f;
    ASSERT_EQ(f.window->GetViewPortCount(), 4);
    const std::vector<GLViewPort*> ports = f.window->GetViewPorts();
    // One index ties the tables to the ports: port 0 is the side view with camera type 3, and port
    // 3 is the perspective with type 0.
    const int types[4] = {3, 2, 1, 0};
    // Fractions of the window as left, top, right, bottom. Halves are exact in binary, so plain
    // equality is fine below.
    const double rects[4][4] = {{0, 0, 0.5, 0.5}, {0.5, 0, 1, 0.5}, {0, 0.5, 0.5, 1}, {0.5, 0.5, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ports[i]->GetId(), f.editor.GetViewportId(i));
        ASSERT_NE(ports[i]->GetCamera(), nullptr);
        EXPECT_EQ(ports[i]->GetCamera()->GetCameraType(), types[i]);
        // Only port 3 is enabled and maximized, yet its relative rectangle stays the lower right
        // quarter, {0.5, 0.5, 1, 1}.
        EXPECT_EQ(ports[i]->IsEnabled(), i == 3);
        EXPECT_EQ(ports[i]->IsMaximized(), i == 3);
        MyRect rect;
        ports[i]->GetRelativeRect(rect);
        EXPECT_EQ(rect.left, rects[i][0]);
        EXPECT_EQ(rect.top, rects[i][1]);
        EXPECT_EQ(rect.right, rects[i][2]);
        EXPECT_EQ(rect.bottom, rects[i][3]);
    }
    GLCamera* side = ports[0]->GetCamera();
    EXPECT_EQ(side->GetLock(3), 1);
    EXPECT_EQ(side->GetLock(4), 1);
    EXPECT_EQ(side->UseLookAt, 0);
    EXPECT_EQ(side->GetPosition().GetX(), 10);
    GLCamera* perspective = ports[3]->GetCamera();
    EXPECT_EQ(f.scene->GetActiveCamera(), perspective);
    EXPECT_EQ(perspective->UseLookAt, 1);
    EXPECT_EQ(perspective->AlwaysUseUp, 1);
    EXPECT_EQ(perspective->GetPosition().GetX(), 15);
    EXPECT_EQ(perspective->GetPosition().GetZ(), 5);
    // Type 0 is also the answer without a scene, so the active camera check above is what proves
    // the perspective is in use.
    EXPECT_EQ(f.editor.GetViewType(), 0);
    // The scene is new: its default lights and the four cameras.
    EXPECT_EQ(f.scene->GetLights().GetCount(), 4);
    EXPECT_EQ(f.scene->GetCameras().GetCount(), 4);
    EXPECT_EQ(f.model->GetScene(), f.scene);
}

TEST(EditorInterfaceViewports, FourViewportsAreReused) {
    EditorFixture f;
    // This copies pointers, not viewports, so the changes below reach the window's own objects.
    std::vector<GLViewPort*> before = f.window->GetViewPorts();
    // Moved and shown otherwise; set up again they are found by their ids.
    before[1]->SetRelativeRect(MyRect(0.1, 0.1, 0.2, 0.2));
    before[3]->SetMaximized(0);
    ASSERT_EQ(f.editor.SetupDefaultViewports(), 1);
    const std::vector<GLViewPort*> after = f.window->GetViewPorts();
    ASSERT_EQ(after.size(), 4u);
    // Equal pointers show that the same objects were kept in the same order, not replaced by equal
    // ones.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(after[i], before[i]);
    MyRect rect;
    after[1]->GetRelativeRect(rect);
    // The left edge went from 0.5 to 0.1 and is back at 0.5, so setup resets the layout of reused
    // viewports too.
    EXPECT_EQ(rect.left, 0.5);
    EXPECT_EQ(after[3]->IsMaximized(), 1);
    EXPECT_EQ(f.scene->GetActiveCamera(), after[3]->GetCamera());
}

TEST(EditorInterfaceViewports, ViewTypesShowOneOrAll) {
    EditorFixture f;
    const struct {
        int type;
        int shown;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 0}, {4, 4}};
    // The cases share one editor, so each starts from the view the last one left. Type 0 comes
    // after 3 because it is the starting view and would otherwise prove no change.
    for (const auto& c : cases) {
        f.editor.SetViewType(c.type);
        EXPECT_EQ(f.editor.GetViewType(), c.shown) << c.type;
    }
}

TEST(EditorInterfaceSettings, ConstraintsGridAndGhosting) {
    EditorFixture f;
    // Translation mode sets the frame of moves; turns keep theirs.
    EXPECT_EQ(f.editor.SetMoveConstraint(1), 1);
    // The value 1 differs from the fallback of 3 given without a scene, so it must come from the
    // setting.
    EXPECT_EQ(f.editor.GetMoveConstraint(), 1);
    EXPECT_EQ(f.scene->GetDragFrame(1), 1);
    EXPECT_EQ(f.scene->GetDragFrame(0), 2);
    f.editor.SetGridType(0);
    EXPECT_EQ(f.scene->GetGridType(), 0);
    // The perspective camera shows the scene's grid plane.
    EXPECT_EQ(f.editor.GetGridType(), 0);
    Body3D* body = f.AddBody(L"Box");
    f.editor.SetBodiesTransparent(1);
    EXPECT_EQ(f.editor.GetBodiesTransparent(), 1);
    // The cast is unchecked and relies on AddBody giving the body a GLCube as its main object.
    auto* block = static_cast<GLCube*>(body->GetMainGLObject());
    // Any alpha below 1 passes, but switching back must restore exactly 1.0.
    EXPECT_LT(block->GetAlpha(), 1.0);
    f.editor.SetBodiesTransparent(0);
    EXPECT_EQ(block->GetAlpha(), 1.0);
}

TEST(EditorInterfaceFiles, ScenerySavesTheThreePathsAndRestoresThem) {
    EditorFixture f;
    shell_test::BuildPendulum(f);
    ASSERT_EQ(f.editor.CheckModel(), 1);
    testing_support::TempDir dir;
    const std::wstring path = platform::Utf8ToWide(dir.file("model.gyx"));
    // The write comes first so that the editor, model and scene have a real path to keep when the
    // scenery text is generated with a different one.
    ASSERT_EQ(f.editor.WriteDocumentFile(path.c_str()), 1);
    MyString text;
    EXPECT_EQ(f.editor.GenerateSceneryText(text, L"Model\\"), 1);
    EXPECT_NE(std::wstring(text.Text()).find(L"<Scenery3D>"), std::wstring::npos);
    // Since path is a std::wstring, this compares the text. Two raw pointers would compare
    // addresses, hence EXPECT_STREQ in the first test.
    EXPECT_EQ(f.editor.GetDocumentPath(), path);
    MyString modelPath;
    f.model->GetDocumentPathName(modelPath);
    EXPECT_EQ(std::wstring(modelPath.Text()), path);
    EXPECT_EQ(std::wstring(f.scene->GetFilePath().Text()), path);
}

}  // namespace
