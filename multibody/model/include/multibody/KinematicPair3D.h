// The base of the elements that connect two bodies through hinge points:
// joints (element kind 1), springs (3), dampers (4) and flexible beams (7).
// A pair never points at bodies: it holds a list of hinge points (one
// reference on each, the hinge point naming the pair back), and connects
// the bodies of its body-attached ones. GetConnectedHingePoints is the one
// definition of what a pair connects: exactly two body-attached hinge
// points; any other number is "not connected".
#pragma once

#include "foundation/MyArray.h"
#include "multibody/Primitive3DObject.h"

class Body3D;
class HingePoint3D;
class Joint3D;

class KinematicPair3D : public Primitive3DObject {
public:
    KinematicPair3D(int kind, BodyEditor* model);
    // Each hinge point given is appended, referenced and told its pair; a
    // scene object given loses its move and rotate permissions.
    KinematicPair3D(int kind, BodyEditor* model, const MyString& id, const MyString& name, HingePoint3D* first,
                    HingePoint3D* second, GLBasicObject* object);
    // Detaches, releases and drops every hinge point, last to first.
    ~KinematicPair3D() override;

    // Primitive3DObject.
    // The pair's objects, then those of every hinge point.
    void DeleteAllGLObjects() override;
    // The pair's Name, then every hinge point's qualified name.
    void CollectNames(MyArray<MyString*>& names) override;
    // The pair's own check, then every hinge point's with the prefix
    // "<prefix><Name>\"; 0 at the first failure.
    int CheckAndRegisterName(MyArray<MyString*>& names, const MyString& prefix, const MyString& candidate) override;
    int IsConnected(int) override { return 1; }
    // The element keys, "HingePointConnections" holding "HingePoints" with
    // one "HingePoint" per hinge point, and "UserDirection"; 1.
    int WriteXML(MyString& out, int& depth) override;
    // 0 for a null section. The element keys, a unique name when the model
    // renames on read, the hinge points (the current form makes new ones,
    // the older form names hinge points of bodies by "BodyID" and "HingeID")
    // and "UserDirection"; 1.
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    // The pair's objects into own, every hinge point's into related.
    void CollectGLObjects(GLObjectList& own, GLObjectList& related) override;
    // The pair, then every hinge point.
    void CollectParts(MyArray<Primitive3DObject*>& parts) override;
    void SetTransparent(int flag) override;

    // Operations the pair adds.
    // The joint's initial values from the scene: nothing for other pairs.
    virtual void ResetInitialValues() {}
    virtual void SetUserDirection(int value) { UserDirection = value; }
    virtual int GetUserDirection() { return UserDirection; }
    // A hinge point of the pair is detached from its body (it stays in the
    // pair): 0. Null detaches every hinge point: 1.
    virtual int DisconnectHingePoint(HingePoint3D* hingePoint);
    // Hinge point i gets the ID "<id>\Hinge<i>" (all empty for an empty id).
    virtual void SetHingePointIDs(const MyString& id);
    // The two connected hinge points exchange their places; nothing unless
    // exactly two are body-attached.
    virtual void SwapHingePoints();
    // The pair's step of the hierarchy walk: hangs the pair's object under
    // the hinge point the walk came from, the other hinge points' objects
    // under the pair's, and walks on into their bodies. 0 failure, 1 done,
    // 2 loop (a failed branch's hinge point goes back to its parent).
    int ReattachToHierarchy(int& bodyCounter, int& stateCounter, HingePoint3D* from, MyArray<Body3D*>& bodyPath,
                            MyArray<Joint3D*>& jointPath);
    // The parts of the step as the walk (HierarchyWalk) runs them. Entering
    // the pair: kWalkGoesOn to go on through its hinge points, else the
    // step's result (this pair's check of its scene object; the kinds of
    // pair add theirs). Leaving it with the result of its hinge points (1,
    // or the first other result): the step's result.
    virtual int EnterHierarchy(int& stateCounter, HingePoint3D* from, MyArray<Joint3D*>& jointPath);
    virtual int LeaveHierarchy(HingePoint3D* from, int result);
    // Places the pair's scene object after the hierarchy walk.
    virtual int PlaceJointObject() = 0;
    // Whether PlaceJointObject, called again while none of the pair's
    // objects has moved, sets every transform to the bits it has: true where
    // the placement sets nothing or only a constant transform; false here.
    virtual bool PlacingAgainChangesNothing() const { return false; }
    // The pair's rate equations: none here.
    virtual void GenerateRateEquations(ExpressionNode* node, EquationTree* tree) {
        (void)node;
        (void)tree;
    }

    // The first and second body-attached hinge points; false (both null)
    // unless there are exactly two.
    bool GetConnectedHingePoints(HingePoint3D*& first, HingePoint3D*& second) const;
    // Appends the body of every body-attached hinge point, in list order.
    void GetConnectedBodies(MyArray<Body3D*>& out) const;
    bool HasAttachedHingePoint() const;

    // Appends a hinge point not yet listed, with a reference, as its pair.
    void AppendHingePoint(HingePoint3D* hingePoint);
    const MyArray<HingePoint3D*>& GetHingePointList() const { return HingePoints; }
    // 0 joint, 1 spring, 2 damper, 3 flexible beam (from the element kind).
    int GetPairKind() const { return PairKind; }
    // The pair itself or one of its hinge points; else null.
    Primitive3DObject* FindElement(Primitive3DObject* element);

    // The pair kind of an element kind: 3 spring 1, 4 damper 2, 7 beam 3,
    // anything else 0.
    static int PairKindOf(int kind);
    // The element name a pair of the pair kind (0 to 3) is written under:
    // "Joint3D", "Spring3D", "Damper3D", "FlexibleBeam3D"; null for others.
    static const wchar_t* ElementNameOf(int pairKind);

protected:
    // The hinge points of "HingePointConnections" in the older form.
    void ReadOlderHingePoints(GLReadContext context, const XMLSection* connections);

    MyArray<HingePoint3D*> HingePoints;
    int UserDirection = 1;
    int PairKind;
};
