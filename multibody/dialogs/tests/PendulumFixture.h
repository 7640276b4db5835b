// The double pendulum the dialog tests edit: a fixed body "Base" (the
// reference body until the hierarchy is built) and two links hanging from
// it by rotation joints, Base - J1 - Upper - J2 - Lower, in a scene without
// windows, in an editing interface whose document text the tests compare.
// Each joint's hinge points
// are "H1" on the body above and "H2" on the body below; each link carries
// one more free hinge point, "Tip", of its own.
#pragma once

#include <memory>
#include <string>

#include "foundation/MyString.h"
#include "foundation/XMLFunctions.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorInterface.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "scene/GLFrame.h"
#include "scene/GLScene.h"
#include "scene/GLSphere.h"

namespace dialog_test {

// The editing interface is a BodyEditorInterface unless a test needs
// another kind on the same model (the Windows side, for the dialog table).
template <class Editor> struct PendulumWith {
    PendulumWith() : ownedScene(MakeScene()), scene(ownedScene.get()), editor(nullptr, scene, 0), model(*editor.GetModel()) {
        base = AddBody(L"Body0", L"Base");
        base->SetIsFixedWorld(1);
        upper = AddBody(L"Body1", L"Upper");
        lower = AddBody(L"Body2", L"Lower");
        j1 = AddJoint(base, upper, L"KP0", L"J1");
        j2 = AddJoint(upper, lower, L"KP1", L"J2");
        upperTip = AddHinge(upper, L"Tip");
        lowerTip = AddHinge(lower, L"Tip");
        model.SetReferenceBody(base);
    }
    // The body hierarchy as the editor builds it after each edit (with the
    // model's own reference body "World" and a weld for the fixed body).
    int Build() { return model.CreateHierarchy(0); }
    // A frame under the parent (the root for null) with an ID.
    GLBasicObject* Frame(const std::wstring& id, GLBasicObject* parent = nullptr) {
        GLBasicObject* object = new GLFrame(scene, parent);
        object->SetID(id.c_str());
        return object;
    }
    Body3D* AddBody(const wchar_t* id, const wchar_t* name) {
        GLBasicObject* sphere = new GLSphere(scene, nullptr);
        sphere->SetID(id);
        Body3D* body = new Body3D(&model, MyString(id), MyString(name), sphere);
        model.AppendBody(body);
        return body;
    }
    HingePoint3D* AddHinge(Body3D* body, const wchar_t* name) {
        std::wstring id = std::wstring(body->GetIDText().GetString()) + L"\\" + name;
        return new HingePoint3D(&model, MyString(id.c_str()), MyString(name), body,
                                Frame(id, body->GetMainGLObject()));
    }
    Joint3D* AddJoint(Body3D* a, Body3D* b, const wchar_t* id, const wchar_t* name, int type = kPureRotationJoint) {
        Joint3D* joint = new Joint3D(&model, MyString(id), MyString(name), AddHinge(a, L"H1"), AddHinge(b, L"H2"),
                                     Frame(id));
        joint->SetJointType(type);
        model.AppendKinematicPair(joint);
        return joint;
    }
    // The document text (the element IDs renumbered first, as every save
    // does).
    std::wstring Text() {
        MyString out;
        editor.WriteDocumentText(out);
        return out.GetString() ? out.GetString() : L"";
    }
    static GLScene* MakeScene() {
        auto* made = new GLScene();
        made->SetRootFrame(new GLFrame(made, nullptr));
        return made;
    }

    // Declared first: the scene outlives the editing interface and its model.
    std::unique_ptr<GLScene> ownedScene;
    GLScene* scene;
    Editor editor;
    BodyEditor& model;
    Body3D* base;
    Body3D* upper;
    Body3D* lower;
    Joint3D* j1;
    Joint3D* j2;
    HingePoint3D* upperTip;
    HingePoint3D* lowerTip;
};

using Pendulum = PendulumWith<BodyEditorInterface>;

}  // namespace dialog_test
