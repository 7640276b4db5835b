// Drops and connections that find their element by picking: the editor's
// window draws the scene for real (the display fixture) and picks the
// object under the point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "testing/GlDisplayTest.h"
#include "testing/scene/SceneTestWindow.h"

namespace {

using shell_test::SlotCall;

class EditorPicking : public testing_support::GlDisplayTest {};

// The selection text of a joint with a block of its own between two
// bodies, copied without the bodies.
std::wstring JointSelectionText() {
    shell_test::EditorFixture source;
    Body3D* a = source.AddBody(L"A");
    Body3D* b = source.AddBody(L"B", 1, 0, 0);
    Joint3D* joint = source.model->AddJointBetween(a, b, kPureRotationJoint);
    auto* shape = new GLCube(source.scene, nullptr);
    joint->SetMainGLObject(shape, 0);
    source.Select({shape});
    EXPECT_EQ(source.editor.Copy(), 1);
    return source.editor.GetSelectionText().Text();
}

TEST_F(EditorPicking, ADropOnABodyProposesTheConnection) {
    const std::wstring text = JointSelectionText();
    shell_test::RecordingEditor editor;
    auto* window = new scene_test::TestGLWindow(editor.GetGLManager(), 400, 300, true);
    const int index = editor.GetGLManager()->FindWindow(window);
    ASSERT_GE(index, 0);
    editor.SetWindow(index);
    ASSERT_EQ(editor.CreateScene(), 1);
    GLScene* scene = editor.GetScene();
    // A large table under the middle of the perspective view.
    auto* block = new GLCube(scene, scene->GetRootFrame());
    block->GetMeshScale().Set(4, 4, 4);
    editor.GetModel()->AddBody(MyString(L"Table"), MyString(L"Table"), block, 1);
    const MyPoint middle(200, 150);
    ASSERT_EQ(editor.GetGLManager()->PickObject(index, middle), block);

    ASSERT_EQ(editor.InsertText(text.c_str(), &middle), 1);
    EXPECT_EQ(editor.calls,
              (std::vector<SlotCall>{{L"EditConnectionFromPrimitive", L"Table", L"BRotation", L"ConnectionPoint1"}}));

    // A connection drawn from the table onto itself is refused.
    editor.SetConnectionStart(block);
    editor.CreateConnection(middle, middle);
    EXPECT_EQ(editor.GetLastError().ToStdWstring(), L"Cannot create a connection to same object");
    // Onto empty space nothing is proposed.
    editor.calls.clear();
    editor.CreateConnection(middle, MyPoint(2, 2));
    EXPECT_TRUE(editor.calls.empty());
}

}  // namespace
