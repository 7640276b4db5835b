// The joint editor's data: copies of all joints, their connections and
// names, checked and written back at OK.
#include "multibody/JointEditorData.h"

#include <cwchar>
#include <string>
#include <vector>

#include "foundation/LanguageToggle.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorInterface.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "multibody/Joint3DData.h"
#include "scene/GLManager.h"
#include "scene/GLScene.h"

namespace {

// Entry i of a joint's connection points, null when missing.
HingePoint3D* ConnectionPoint(const Joint3D* joint, int i) {
    // A joint may have fewer than two points, so the count is checked first. The callers pass 0
    // for the first point and 1 for the second.
    const MyArray<HingePoint3D*>& list = joint->GetHingePointList();
    return i < list.GetCount() ? list[i] : nullptr;
}

// The body of a connection point; a null entry is unconnected.
Body3D* BodyOf(HingePoint3D* point) { return point ? point->GetBody() : nullptr; }

// Exact comparison, upper and lower case included: "Joint1" and "joint1" count as different names.
bool SameText(const MyString& a, const MyString& b) { return std::wcscmp(a.Text(), b.Text()) == 0; }

} // namespace

// A null editor gives a null model, with which Reload returns 0 and the lists stay empty.
JointEditorData::JointEditorData(BodyEditorInterface* editor)
    : JointEditorData(editor ? editor->GetModel() : nullptr, editor ? editor->GetGLManager() : nullptr) {}

JointEditorData::JointEditorData(BodyEditor* model, GLManager* manager) : model(model), manager(manager) { Reload(); }

// Both lists own their copies. Deleting a joint moves it from one list to the other, so a copy is
// in just one of them and is freed once. The bodies, the model and the manager are not owned.
JointEditorData::~JointEditorData() {
    for (int i = joints.GetCount() - 1; i >= 0; --i)
        delete joints[i];
    for (int i = deletedJoints.GetCount() - 1; i >= 0; --i)
        delete deletedJoints[i];
    FreeNames(hingeNames1);
    FreeNames(hingeNames2);
}

// The array owns its strings. It is emptied after they are freed, so it can be filled again or
// passed here a second time.
void JointEditorData::FreeNames(MyArray<MyString*>& names) {
    for (int i = 0; i < names.GetCount(); ++i)
        delete names[i];
    names.RemoveAll();
}

// Null stands for no selection, whether the index is -1 or past the end; the other methods rely on
// this in place of their own range check.
Joint3DData* JointEditorData::Current() const {
    return currentJoint >= 0 && currentJoint < joints.GetCount() ? joints[currentJoint] : nullptr;
}

// Replaces the copies in the list with new ones from the model, dropping edits not yet applied,
// and selects the first joint. Returns 0 without a model.
int JointEditorData::Reload() {
    if (!model) return 0;
    currentJoint = body1 = body2 = hinge1 = hinge2 = -1;
    for (int i = joints.GetCount() - 1; i >= 0; --i)
        delete joints[i];
    joints.RemoveAll();
    FreeNames(hingeNames1);
    FreeNames(hingeNames2);
    MyArray<Joint3D*> modelJoints;
    model->CollectJoints(modelJoints);
    // Null entries are left out, so an index into the copies need not equal the index in the
    // model's list.
    for (int i = 0; i < modelJoints.GetCount(); ++i)
        if (modelJoints[i]) joints.Add(new Joint3DData(modelJoints[i]));
    if (joints.GetCount() > 0) currentJoint = 0;
    bodies.RemoveAll();
    // The bodies must be collected before the selection is rebuilt, since it looks up the
    // connected bodies in this list.
    model->GetBodies(bodies);
    SelectCurrentJoint();
    return 1;
}

// Derives the body and hinge indices and the name lists from the points the current copy is
// connected to. Every change of connection ends here, so the indices show what the copy holds and
// not what was asked for.
void JointEditorData::SelectCurrentJoint() {
    if (!model) return;
    body1 = body2 = hinge1 = hinge2 = -1;
    FreeNames(hingeNames1);
    FreeNames(hingeNames2);
    Joint3DData* joint = Current();
    HingePoint3D* first = joint ? ConnectionPoint(joint, 0) : nullptr;
    HingePoint3D* second = joint ? ConnectionPoint(joint, 1) : nullptr;
    Body3D* a = BodyOf(first);
    Body3D* b = BodyOf(second);
    // Fills one side. The name at index i belongs to point i of the body, and a null point gets an
    // empty name to keep that pairing, because ConnectToHinge uses the index on the same list. An
    // unconnected side keeps -1 and no names.
    auto fill = [this](Body3D* body, HingePoint3D* point, int& bodyIndex, MyArray<MyString*>& names, int& hinge) {
        if (!body) return;
        bodyIndex = bodies.Find(body);
        MyArray<HingePoint3D*> points;
        body->GetHingePoints(points);
        for (int i = 0; i < points.GetCount(); ++i)
            names.Add(new MyString(points[i] ? points[i]->GetName() : MyString()));
        hinge = points.Find(point);
    };
    fill(a, first, body1, hingeNames1, hinge1);
    fill(b, second, body2, hingeNames2, hinge2);
    ShowInScene(joint, first, second, a, b);
}

// Makes the scene's selection match the current joint, its two points and their bodies. Needs a
// model, which the caller has checked.
void JointEditorData::ShowInScene(Joint3DData* joint, HingePoint3D* first, HingePoint3D* second, Body3D* a, Body3D* b) {
    GLScene* scene = model->GetScene();
    if (!scene) return;
    {
        // The locks cover the change of selection and are released at the end of this block,
        // before the redraw below.
        GLRenderLocks hold(scene);
        scene->DeselectAll();
        auto add = [scene](GLBasicObject* object) {
            if (object) scene->AddToSelection(object, true, 0, 0, false);
        };
        // The object selected is that of the model's joint, not of the copy. A joint just added
        // has none, so just its points and bodies are selected.
        if (joint && joint->GetEditedJoint()) add(joint->GetEditedJoint()->GetMainGLObject());
        if (first) add(first->GetMainGLObject());
        if (second) add(second->GetMainGLObject());
        if (a) add(a->GetMainGLObject());
        if (b) add(b->GetMainGLObject());
    }
    if (manager) manager->RedrawSceneInAllWindows(scene);
}

void JointEditorData::CurrentJointChanged() {
    if (model) SelectCurrentJoint();
}

// Connects one side, 0 for the first and otherwise the second, to the first hinge point of the
// body chosen in the index field. An index outside the list changes nothing.
void JointEditorData::ConnectToBody(int which) {
    Joint3DData* joint = Current();
    const int index = which == 0 ? body1 : body2;
    if (!model || !joint || index < 0 || index >= bodies.GetCount() || !bodies[index]) return;
    Body3D* chosen = bodies[index];
    // Only an existing connection point can already belong to the body.
    if (joint->GetHingePointList().GetCount() > which && BodyOf(ConnectionPoint(joint, which)) == chosen) return;
    MyArray<HingePoint3D*> points;
    chosen->GetHingePoints(points);
    if (points.GetCount() > 0 && points[0]) {
        if (which == 0)
            joint->SetFirstHingePoint(points[0]);
        else
            joint->SetSecondHingePoint(points[0]);
    }
    // Also run when the body had no usable point: the connection is then unchanged, and the index
    // goes back from the chosen body to the one really connected.
    SelectCurrentJoint();
}

// Like ConnectToBody, but takes the chosen point of the body. The points are collected anew and
// the index is checked against them before use.
void JointEditorData::ConnectToHinge(int which) {
    Joint3DData* joint = Current();
    const int index = which == 0 ? body1 : body2;
    if (!model || !joint || index < 0 || index >= bodies.GetCount() || !bodies[index]) return;
    MyArray<HingePoint3D*> points;
    bodies[index]->GetHingePoints(points);
    const int hinge = which == 0 ? hinge1 : hinge2;
    if (hinge >= 0 && hinge < points.GetCount() && points[hinge]) {
        if (which == 0)
            joint->SetFirstHingePoint(points[hinge]);
        else
            joint->SetSecondHingePoint(points[hinge]);
    }
    SelectCurrentJoint();
}

// These four expect the index field of their side to hold the new choice already; they take it
// from there and not from a parameter.
void JointEditorData::Body1Changed() { ConnectToBody(0); }
void JointEditorData::Body2Changed() { ConnectToBody(1); }
void JointEditorData::HingePoint1Changed() { ConnectToHinge(0); }
void JointEditorData::HingePoint2Changed() { ConnectToHinge(1); }

// Without a current joint the result is an empty string.
void JointEditorData::GetCurrentName(MyString& out) const {
    Joint3DData* joint = Current();
    out.Assign(joint ? joint->GetName() : MyString());
}

// The name is taken as given; form and duplicates are examined in CheckBeforeApply.
void JointEditorData::SetCurrentName(const MyString& name) {
    if (Joint3DData* joint = Current()) joint->SetName(name);
}

// Adds a copy with no joint of the model behind it, names it and selects it. Its two connection
// points are required at CheckBeforeApply.
void JointEditorData::AddJoint() {
    if (!model) return;
    auto* joint = new Joint3DData(nullptr, model);
    joints.Add(joint);
    currentJoint = joints.GetCount() - 1;
    MyString name;
    // Takes the lowest free number: with Joint1 and Joint3 present the new one becomes Joint2. The
    // new copy is in the list already and is therefore left out of the comparison. Names of other
    // model objects are not looked at here.
    for (int n = 1;; ++n) {
        name.Format(L"%s%d", L"Joint", n);
        bool taken = false;
        for (int i = 0; i < joints.GetCount() && !taken; ++i)
            taken = joints[i] != joint && SameText(joints[i]->GetName(), name);
        if (!taken) break;
    }
    joint->SetID(name, 1);
    joint->SetName(name);
    SelectCurrentJoint();
}

// The copy is kept and not freed, because Apply needs it to find the joint to remove from the
// model.
void JointEditorData::DeleteCurrentJoint() {
    Joint3DData* joint = Current();
    if (!model || !joint) return;
    deletedJoints.Add(joint);
    joints.RemoveAt(currentJoint);
    // The index stays, so the next joint moves up into the selection. Deleting the last of three
    // goes from 2 to 1, and deleting the only one gives -1.
    if (currentJoint >= joints.GetCount()) currentJoint = joints.GetCount() - 1;
    SelectCurrentJoint();
}

// Checks the form of the names, then the connections of new joints, then duplicates, and stops at
// the first failure with 0, a message and the index of the joint. The model's joints are not
// changed.
int JointEditorData::CheckBeforeApply(MyString& error, int& badJoint) {
    badJoint = -1;
    error.AssignWide(L"");
    if (!model) return 1;
    std::vector<MyString> names;
    for (int i = 0; i < joints.GetCount(); ++i) {
        // The check is given a copy of the name. These copies go back to the joints at the very
        // end, so a failure leaves their names alone.
        MyString name(joints[i]->GetName());
        if (!model->CheckName(name, L"")) {
            model->GetLastError(error);
            badJoint = i;
            return 0;
        }
        names.push_back(name);
    }
    for (int i = 0; i < joints.GetCount(); ++i) {
        // Copies of joints already in the model are not tested; just those added here must have
        // both points on bodies.
        if (joints[i]->GetEditedJoint()) continue;
        if (!BodyOf(ConnectionPoint(joints[i], 0)) || !BodyOf(ConnectionPoint(joints[i], 1))) {
            const std::wstring format = g_languageToggle.GetMessageOr(
                L"IDS_JOINT_NOT_CONNECTED", L"Joint %s needs two connection points on bodies.", 0);
            error.Format(format.c_str(), names[i].Text());
            badJoint = i;
            return 0;
        }
    }
    // The model's name space without its joints' names, which the copies
    // replace.
    MyArray<MyString*> rest;
    // The strings collected here are owned by this method and freed before it returns.
    model->CollectNameSpace(rest);
    MyArray<Joint3D*> modelJoints;
    model->CollectJoints(modelJoints);
    for (int j = 0; j < modelJoints.GetCount(); ++j) {
        if (!modelJoints[j]) continue;
        MyArray<MyString*> own;
        modelJoints[j]->CollectNames(own);
        for (int k = 0; k < own.GetCount(); ++k) {
            for (int r = 0; r < rest.GetCount(); ++r) {
                // One entry is removed for each name of a joint. If the model lists "Arm" twice
                // and a joint accounts for one, the other stays and still clashes. As deleted
                // joints are among the model's joints, their names become free for reuse.
                if (!SameText(*rest[r], *own[k])) continue;
                delete rest[r];
                rest.RemoveAt(r);
                break;
            }
        }
        FreeNames(own);
    }
    const MyString* duplicate = nullptr;
    // Each name is compared with those before it and then with the rest of the model, so the later
    // of two equal joints is reported: for A, B, A the index is 2.
    for (int i = 0; i < static_cast<int>(names.size()) && !duplicate; ++i) {
        for (int j = 0; j < i && !duplicate; ++j)
            if (SameText(names[i], names[j])) duplicate = &names[i];
        for (int r = 0; r < rest.GetCount() && !duplicate; ++r)
            if (SameText(names[i], *rest[r])) duplicate = &names[i];
        if (duplicate) badJoint = i;
    }
    if (duplicate) {
        const std::wstring format =
            g_languageToggle.GetMessageOr(L"IDS_DUPLICATE_NAME_STRING", L"Error: Duplicate Name Found: \"%s\"", 0);
        error.Format(format.c_str(), duplicate->Text());
    }
    // The message is complete by now and the duplicate points into the vector, so the strings can
    // go on both paths.
    FreeNames(rest);
    if (duplicate) return 0;
    for (int i = 0; i < joints.GetCount(); ++i)
        joints[i]->SetName(names[i]);
    return 1;
}

// Writes the copies to the model and carries out the deletions. It checks nothing itself, so
// CheckBeforeApply has to succeed first. Returns 0 without a model.
int JointEditorData::Apply() {
    if (!model) return 0;
    GLScene* scene = model->GetScene();
    {
        GLRenderLocks hold(scene);
        for (int i = 0; i < joints.GetCount(); ++i)
            joints[i]->ApplyToJoint();
        for (int i = 0; i < deletedJoints.GetCount(); ++i) {
            Joint3D* source = deletedJoints[i]->GetEditedJoint();
            // A joint added and deleted before Apply has nothing in the model to remove.
            if (!source) continue;
            // The joint is detached from its points and loses its scene objects while it is still
            // part of the model; after its removal the pointer is not used again.
            source->DisconnectHingePoint(nullptr);
            source->DeleteAllGLObjects();
            model->RemoveKinematicPair(source);
        }
    }
    for (int i = deletedJoints.GetCount() - 1; i >= 0; --i)
        delete deletedJoints[i];
    // The emptied list keeps a second Apply from removing the same joints again. The other copies
    // stay for further editing.
    deletedJoints.RemoveAll();
    return 1;
}
