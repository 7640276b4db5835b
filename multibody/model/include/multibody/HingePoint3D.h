// Hinge points: connection frames fixed on a body (a position and an
// orientation relative to the body's frame), shown by a scene object of
// their own. Kinematic pairs and ports connect to bodies only through hinge
// points.
//
// Lifetime: one intrusive count shared by the holders, the body's list, at
// most one kinematic pair and at most one port. Each holder takes a
// reference (AddRef; the body's AddHingePoint does so itself) and gives it
// back with the release of its kind (ReleaseFromBody, Release,
// ReleaseFromPort); the release that takes the count from 1 to 0 deletes the
// hinge point. Editable copies borrow hinge points without a reference.
//
// Names: the owner of a hinge point's names is its pair, else its port,
// else its body; its variables are called "<owner>\<name>\AbsH" and so on.
//
// Generation: GenerateEquations makes the absolute H matrix of the hinge
// point; the four derived nodes (inverse, inverse adjoint, adjoint of the
// inverse translation, position) are made on the first request of a run and
// returned from then on, until the next run resets them.
#pragma once

#include "multibody/Primitive3DObject.h"
#include "scene/GLOrientation.h"
#include "scene/GLVector.h"

class Body3D;
class Joint3D;
class KinematicPair3D;
class Port3D;
template <class Owner> class SettingsTable;

class HingePoint3D : public Primitive3DObject {
public:
    // The forms with a scene object clear its move and rotate permissions,
    // so that the user cannot drag the hinge point by itself. The first three
    // set one holder pointer and take no reference.
    HingePoint3D(BodyEditor* model, Body3D* body, GLBasicObject* object);
    HingePoint3D(BodyEditor* model, KinematicPair3D* pair, GLBasicObject* object);
    HingePoint3D(BodyEditor* model, Port3D* port, GLBasicObject* object);
    // The body appends the hinge point and takes a reference; the position
    // and orientation are the scene object's own (it must be given).
    HingePoint3D(BodyEditor* model, const MyString& id, const MyString& name, Body3D* body, GLBasicObject* object);
    // The former body drops the hinge point and the scene object's six
    // locks are cleared.
    ~HingePoint3D() override;

    // Primitive3DObject.
    // One new text: owner prefix + Name.
    void CollectNames(MyArray<MyString*>& names) override;
    // The base check with the hinge point's own owner prefix (the given one
    // is not used).
    int CheckAndRegisterName(MyArray<MyString*>& names, const MyString& prefix, const MyString& candidate) override;
    // flag != 0: 1 when fewer than two of body, pair and port are set (an
    // open end). flag 0: the pair's IsConnected(0), else the port's.
    int IsConnected(int flag) override;
    // AbsH from the body (multiplyH of the body's AbsH and the RelH
    // parameter holding the present placement) or from the pair, then the
    // walk goes on into the pair or the body. 0, generating nothing, when
    // the hinge point hangs from neither.
    int GenerateEquations(EquationTree* tree) override;
    // The body, when the scene object hangs from the body's; else the pair,
    // when from the pair's; else null.
    Primitive3DObject* GetAttachedElement() override;
    void GetAbsHName(MyString& out) override;
    void GetRelHName(MyString& out) override;
    // The element keys, "Position", "Orientation", "GeneratePort",
    // "OutputAbsHMatrix" and the IDs of the holders ("BodyID", "KPID",
    // "PortID"); 1.
    int WriteXML(MyString& out, int& depth) override;
    // 0 for a null section. A "BodyID" naming a body makes it the body (which
    // takes the hinge point); a "KPID" or "PortID" counts only when it names
    // the pair or port that reads the hinge point, and is otherwise ignored
    // and logged, so no pointer is left without a reference. A pair's
    // "PortID" is kept for the reader of the model section, which resolves
    // it after the ports (GetPortIDToResolve).
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    void CollectGLObjects(GLObjectList& own, GLObjectList& related) override;
    void CollectParts(MyArray<Primitive3DObject*>& parts) override;
    // "Body (Hinge)" by the body, or with byPair by the pair, else the port;
    // the hinge point's Name alone otherwise.
    virtual void GetDisplayName(MyString& out, int byPair);

    void GetPosition(GLPosition& out) const { out.CopyValues(Position); }
    void SetPosition(const GLPosition& in) { Position.CopyValues(in); }
    void GetOrientation(GLOrientation& out) const { out.Copy(Orientation); }
    void SetOrientation(const GLOrientation& in) { Orientation.Copy(in); }
    const GLPosition& GetPositionRef() const { return Position; }
    const GLOrientation& GetOrientationRef() const { return Orientation; }
    int GetGeneratePort() const { return GeneratePort; }
    void SetGeneratePort(int value) { GeneratePort = value; }
    int GetOutputAbsHMatrix() const { return OutputAbsHMatrix; }
    void SetOutputAbsHMatrix(int value) { OutputAbsHMatrix = value; }
    Body3D* GetBody() const { return Body; }
    KinematicPair3D* GetKinematicPair() const { return KinematicPair; }
    Port3D* GetPort() const { return Port; }
    int GetReferenceCount() const { return ReferenceCount; }
    const MyString& GetPortIDToResolve() const { return PortIDToResolve; }
    // The port named by the pending "PortID" takes the hinge point with a
    // reference when it has none of its own: 1. Otherwise (no such port, a
    // port holding another hinge point, or a port set already) the name is
    // logged and ignored: 0. The pending name is cleared either way.
    int ResolvePendingPort();

    // Moves the hinge point to another body (the old one drops it, the new
    // one takes it with a reference); nothing for null or the present body.
    void SetBody(Body3D* body);
    // A different pair set before detaches the hinge point from its body
    // first; no reference is taken here.
    void SetPair(KinematicPair3D* pair);
    // The body drops the hinge point; the scene object's locks are cleared.
    void DetachFromBody();
    void AddRef() { ++ReferenceCount; }
    // The holder gives its reference back: the last one deletes the hinge
    // point (do not use it afterwards); otherwise the holder's pointer is
    // cleared when it names the holder. A release with no reference left
    // does nothing.
    void ReleaseFromBody(Body3D* body);
    void Release(KinematicPair3D* pair);
    void ReleaseFromPort(Port3D* port);
    // Places the scene object at the stored pose relative to the body's.
    void PlaceAtStoredPose();

    // Derived nodes of the present run (null before GenerateEquations made
    // AbsH, except the two adjoints, which are made regardless).
    ExpressionNode* GetInverseHNode(EquationTree* tree);
    ExpressionNode* GetInvAdjointHNode(EquationTree* tree);
    ExpressionNode* GetPositionNode(EquationTree* tree);
    ExpressionNode* GetInvAdjointNoOriHNode(EquationTree* tree);

    // The hinge point's steps of the hierarchy walk: from the body into the
    // pair (0 failure, 1 done, 2 loop), and from the pair into the body.
    int BuildTreeFromBody(int& bodyCounter, int& stateCounter, Body3D* body, MyArray<Body3D*>& bodyPath,
                          MyArray<Joint3D*>& jointPath);
    int ReattachToHierarchy(int& bodyCounter, int& stateCounter, KinematicPair3D* pair, MyArray<Body3D*>& bodyPath,
                            MyArray<Joint3D*>& jointPath);
    // The two steps as the walk (HierarchyWalk) runs them: kWalkGoesOn to
    // go on into the pair (from the body) or into the body (from the pair),
    // else the step's result.
    int EnterFromBody(Body3D* body);
    int EnterFromPair(KinematicPair3D* pair);

    // The owner's prefix and the name ("Joint\ConnectionPoint1"), as
    // messages name the hinge point.
    void GetFullName(MyString& out) const;

protected:
    friend class HingePoint3DData;

    // For the editable copy: no holder, no scene object.
    explicit HingePoint3D(BodyEditor* model);

    // The element that names the hinge point's variables; null for none.
    Primitive3DObject* GetNameOwner() const;
    // The owner's Name and a backslash; empty without owner.
    void GetOwnerPrefix(MyString& out) const;
    void ResetGenerationNodes();
    void LockSceneObject();
    void UnlockSceneObject();
    // One holder reference given back; true when it was the last one (the
    // caller then deletes the hinge point).
    bool DropReference();

    static const SettingsTable<HingePoint3D>& XmlSettings();

    Body3D* Body = nullptr;
    KinematicPair3D* KinematicPair = nullptr;
    Port3D* Port = nullptr;
    GLPosition Position;
    GLOrientation Orientation;
    ExpressionNode* InverseHNode = nullptr;
    ExpressionNode* InvAdjointHNode = nullptr;
    ExpressionNode* InvAdjointNoOriHNode = nullptr;
    ExpressionNode* PositionNode = nullptr;
    int GeneratePort = 0;
    int OutputAbsHMatrix = 0;
    int ReferenceCount = 0;
    MyString PortIDToResolve;

private:
    // Set while the destructor runs: releases reaching the dying hinge point
    // through its former body do nothing.
    bool dying = false;
};

// The editable copy of a hinge point that the body's dialog works on. It
// borrows the edited hinge point's holders (no references), has no scene
// object, and is in no body's list.
class HingePoint3DData : public HingePoint3D {
public:
    HingePoint3DData(HingePoint3D* edited, BodyEditor* model, Body3D* body);
    ~HingePoint3DData() override;

    HingePoint3D* GetEditedHingePoint() const { return EditedHingePoint; }
    // The copy edits another hinge point and takes its active flag.
    void SetEditedHingePoint(HingePoint3D* hingePoint);
    // Copies the fields into the edited hinge point (holder pointers
    // unchanged in count), binds its scene object again under the new ID
    // and places it at the stored pose.
    void ApplyToHingePoint();

private:
    HingePoint3D* EditedHingePoint = nullptr;
};
