// The editing interface of the shell tests: a subclass that records the
// slots the base calls, on a GL window without context whose picking the
// test decides or, on the display fixture, on one that draws and picks for
// real; and a few ways of building models through the interface's own
// model.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/MyString.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorInterface.h"
#include "multibody/Joint3D.h"
#include "multibody/Primitive3DObject.h"
#include "platform/text.h"
#include "scene/GLCube.h"
#include "scene/GLManager.h"
#include "scene/GLMouseEvent.h"
#include "scene/GLScene.h"
#include "scene/GLViewPort.h"
#include "scene/GLVectorMath.h"
#include "testing/scene/SceneTestWindow.h"

namespace shell_test {

// A window whose picked object is set by the test, or, with a context (the
// display fixture open), the object the window's own picking finds.
class PickWindow : public scene_test::TestGLWindow {
public:
    explicit PickWindow(GLManager* manager, bool withContext = false)
        : TestGLWindow(manager, 400, 300, withContext), realPicking(withContext) {}
    GLBasicObject* PickObject(const MyPoint& point, int converted) override {
        return realPicking ? TestGLWindow::PickObject(point, converted) : picked;
    }
    // The moves the window is given, and whether it reports a change.
    int MouseMove(GLMouseEvent* event, const MyPoint& point, int a, int b, int* moved,
                  GLBasicObject** movedObject) override {
        if (event) events.push_back(*event);
        if (!answerMoves) return TestGLWindow::MouseMove(event, point, a, b, moved, movedObject);
        if (onMove) onMove();
        if (moved) *moved = 1;
        return 1;
    }
    GLBasicObject* picked = nullptr;
    std::vector<GLMouseEvent> events;
    int answerMoves = 0;
    // What the window's drag does to the scene, when given.
    std::function<void()> onMove;
    const bool realPicking;
};

// One slot call: its name and the names of its element arguments ("-"
// for null).
struct SlotCall {
    std::wstring slot;
    std::wstring first;
    std::wstring second;
    std::wstring third;
    bool operator==(const SlotCall&) const = default;
};

inline void PrintTo(const SlotCall& call, std::ostream* out) {
    *out << platform::WideToUtf8(call.slot + L"(" + call.first + L", " + call.second + L", " + call.third + L")");
}

inline std::wstring NameOf(Primitive3DObject* element) {
    return element ? std::wstring(element->GetName().Text()) : L"-";
}

class RecordingEditor : public BodyEditorInterface {
public:
    int EditConnectionToPrimitive(Primitive3DObject* a, Primitive3DObject* b, Primitive3DObject* c) override {
        calls.push_back({L"EditConnectionToPrimitive", NameOf(a), NameOf(b), NameOf(c)});
        return 0;
    }
    int EditConnection(Primitive3DObject* a, Primitive3DObject* b, Primitive3DObject* c) override {
        calls.push_back({L"EditConnection", NameOf(a), NameOf(b), NameOf(c)});
        return 0;
    }
    int EditConnectionFromPrimitive(Primitive3DObject* a, Primitive3DObject* b, Primitive3DObject* c) override {
        calls.push_back({L"EditConnectionFromPrimitive", NameOf(a), NameOf(b), NameOf(c)});
        return 0;
    }
    int EditBodyProperties(Primitive3DObject* a) override { return Record(L"EditBodyProperties", a); }
    int EditJoints() override { return Record(L"EditJoints", nullptr); }
    int EditJointProperties(Primitive3DObject* a) override { return Record(L"EditJointProperties", a); }
    int EditSpringProperties(Primitive3DObject* a) override { return Record(L"EditSpringProperties", a); }
    int EditPortProperties(Primitive3DObject* a) override { return Record(L"EditPortProperties", a); }
    int EditRepresentation(GLBasicObject*, int) override { return Record(L"EditRepresentation", nullptr); }
    int Record(const wchar_t* slot, Primitive3DObject* a) {
        calls.push_back({slot, NameOf(a), L"-", L"-"});
        return 0;
    }
    int Redraw() override {
        ++redraws;
        return BodyEditorInterface::Redraw();
    }
    std::vector<SlotCall> calls;
    int redraws = 0;
};

// An interface bound to a window of its manager and a new scene (a
// recording base interface unless a test needs another kind); on the
// display (the test's GlDisplayTest open) the window draws and picks.
template <class Editor> struct EditorFixtureWith {
    explicit EditorFixtureWith(bool onDisplay = false) {
        window = new PickWindow(editor.GetGLManager(), onDisplay);
        editor.SetWindow(editor.GetGLManager()->FindWindow(window));
        editor.CreateScene();
        model = editor.GetModel();
        scene = editor.GetScene();
    }
    // A body on a block under the scene's root, at the position.
    Body3D* AddBody(const wchar_t* name, double x = 0, double y = 0, double z = 0) {
        auto* block = new GLCube(scene, scene->GetRootFrame());
        block->GetPosition().Set(x, y, z);
        return model->AddBody(MyString(name), MyString(name), block, 1);
    }
    std::wstring Document() {
        MyString text;
        editor.WriteDocumentText(text);
        return text.Text();
    }
    // Selects the objects (replacing the selection).
    void Select(std::vector<GLBasicObject*> objects) {
        scene->DeselectAll();
        for (GLBasicObject* object : objects)
            scene->AddToSelection(object, true, 0, 0, false);
    }
    std::wstring LastError() const { return editor.GetLastError().ToStdWstring(); }
    // Where the object's origin shows in the window (window pixels, y down),
    // through the viewport shown maximised: its projection as the viewport
    // sets it up for drawing, in the window's context.
    MyPoint ScreenPoint(GLBasicObject* object) {
        GLViewPort* shown = nullptr;
        for (GLViewPort* viewPort : window->GetViewPorts())
            if (viewPort->IsEnabled() && (!shown || viewPort->IsMaximized())) shown = viewPort;
        if (!shown || !object || !window->MakeCurrent() || !shown->BeginDraw(0, 0)) return MyPoint(-1, -1);
        double projection[16], modelView[16];
        GLint view[4];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
        glGetIntegerv(GL_VIEWPORT, view);
        glDisable(GL_SCISSOR_TEST);
        GLMATRIX world;
        object->GetMatrixRelativeTo(nullptr, &world, false);
        const double at[4] = {world.m[12], world.m[13], world.m[14], 1.0};
        double eye[4] = {0, 0, 0, 0}, clip[4] = {0, 0, 0, 0};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) eye[r] += modelView[c * 4 + r] * at[c];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) clip[r] += projection[c * 4 + r] * eye[c];
        if (clip[3] == 0.0) return MyPoint(-1, -1);
        MyRect client;
        window->GetClientRect(&client);
        const double x = view[0] + (clip[0] / clip[3] + 1.0) / 2.0 * view[2];
        const double y = view[1] + (clip[1] / clip[3] + 1.0) / 2.0 * view[3];
        return MyPoint(std::floor(x), std::floor(client.bottom - y));
    }

    Editor editor;
    PickWindow* window = nullptr;
    BodyEditor* model = nullptr;
    GLScene* scene = nullptr;
};

using EditorFixture = EditorFixtureWith<RecordingEditor>;

// A pendulum: a body fixed to the world and an arm hanging from it.
inline void BuildPendulum(EditorFixture& f) {
    Body3D* base = f.AddBody(L"Base");
    base->SetIsFixedWorld(1);
    Body3D* arm = f.AddBody(L"Arm", 0, 0, -1);
    f.model->AddJointBetween(base, arm, kPureRotationJoint);
}

inline void BuildDoublePendulum(EditorFixture& f) {
    Body3D* base = f.AddBody(L"Base");
    base->SetIsFixedWorld(1);
    Body3D* upper = f.AddBody(L"Upper", 0, 0, -1);
    Body3D* lower = f.AddBody(L"Lower", 0, 0, -2);
    f.model->AddJointBetween(base, upper, kPureRotationJoint);
    f.model->AddJointBetween(upper, lower, kPureRotationJoint);
}

// Crank, rod and slider: a closed loop, which the check cuts. Each joint
// sits at its second body's origin: the crank turns about z at x = 0.5, the
// rod is joined to it at x = 1.5 and to the slider at x = 2.5, and the
// slider moves along x.
inline void BuildSliderCrank(EditorFixture& f) {
    Body3D* base = f.AddBody(L"Base");
    base->SetIsFixedWorld(1);
    Body3D* crank = f.AddBody(L"Crank", 0.5, 0, 0);
    Body3D* rod = f.AddBody(L"Rod", 1.5, 0, 0);
    Body3D* slider = f.AddBody(L"Slider", 2.5, 0, 0);
    f.model->AddJointBetween(base, crank, kPureRotationJoint);
    f.model->AddJointBetween(crank, rod, kPureRotationJoint);
    if (Joint3D* guide = f.model->AddJointBetween(base, slider, kPureTranslationJoint)) guide->SetMoveAxes(0, 0, 0.0);
    f.model->AddJointBetween(rod, slider, kPureRotationJoint);
}

}  // namespace shell_test
