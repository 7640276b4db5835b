// What the joint editor edits: editable copies of all joints of a model
// (new ones appended), the copies deleted since opening, the model's bodies
// and the hinge-point names of the current joint's two bodies. Nothing
// reaches the model before Apply. The current joint, its connection points
// and bodies are shown as the scene selection.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class Body3D;
class BodyEditor;
class BodyEditorInterface;
class GLManager;
class HingePoint3D;
class Joint3DData;

class JointEditorData {
public:
    // The model and GL manager of the editing interface (null: an empty
    // editor that does nothing); loads the copies.
    explicit JointEditorData(BodyEditorInterface* editor);
    JointEditorData(BodyEditor* model, GLManager* manager);
    ~JointEditorData();
    JointEditorData(const JointEditorData&) = delete;
    JointEditorData& operator=(const JointEditorData&) = delete;

    // Copies of the model's joints in model order, the first current; the
    // deleted copies stay. 0 without model.
    int Reload();
    // Bodies, hinge names and indexes from the current joint, shown in the
    // scene. A null or bodiless connection point counts as unconnected.
    void SelectCurrentJoint();
    void CurrentJointChanged();
    // Connect the current joint to the body at body 1 (2), or to the hinge
    // point at hinge 1 (2) of that body. A body without hinge points is
    // refused (the connection stays).
    void Body1Changed();
    void Body2Changed();
    void HingePoint1Changed();
    void HingePoint2Changed();
    void GetCurrentName(MyString& out) const;
    void SetCurrentName(const MyString& name);
    // A new joint "Joint<n>" (the first n no copy is named so), its ID the
    // same text, made current.
    void AddJoint();
    // The current copy moves to the deleted ones; the next (or, for the
    // last, the previous) becomes current.
    void DeleteCurrentJoint();
    // 1 when every copy's name is valid, the final names of the model hold
    // no duplicate and every new joint has two connection points on bodies;
    // else 0 with the message in error and the offending copy in badJoint.
    // Valid names are stored trimmed.
    int CheckBeforeApply(MyString& error, int& badJoint);
    // Writes the copies in order, then removes the deleted source joints
    // with their scene objects. 0 without model.
    int Apply();

    BodyEditor* GetModel() const { return model; }
    const MyArray<Joint3DData*>& GetJoints() const { return joints; }
    const MyArray<Joint3DData*>& GetDeletedJoints() const { return deletedJoints; }
    const MyArray<Body3D*>& GetBodies() const { return bodies; }
    const MyArray<MyString*>& GetHingeNames1() const { return hingeNames1; }
    const MyArray<MyString*>& GetHingeNames2() const { return hingeNames2; }

    int currentJoint = -1;
    int body1 = -1;
    int body2 = -1;
    int hinge1 = -1;
    int hinge2 = -1;

private:
    Joint3DData* Current() const;
    void ConnectToBody(int which);
    void ConnectToHinge(int which);
    void ShowInScene(Joint3DData* joint, HingePoint3D* first, HingePoint3D* second, Body3D* a, Body3D* b);
    static void FreeNames(MyArray<MyString*>& names);

    BodyEditor* model = nullptr;
    GLManager* manager = nullptr;
    MyArray<Joint3DData*> deletedJoints;
    MyArray<Joint3DData*> joints;
    MyArray<Body3D*> bodies;
    MyArray<MyString*> hingeNames1;
    MyArray<MyString*> hingeNames2;
};
