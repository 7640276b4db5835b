// A rigid body of the mechanical model (element kind 0): its mass data, the
// hinge points fixed on it (the list holds one reference on each), its
// number in the body hierarchy, the two flags fixed-to-world and
// position-fixed, and the pose at which a fixed body sits in the world.
//
// Scene tree after the hierarchy walk: the body's object hangs from the
// object of the hinge point through which the walk reached it (the attached
// hinge point), the objects of its other hinge points hang from the body's,
// and the reference body's object hangs from the scene root.
//
// Generation: the body's AbsH (from the AbsH of the hinge point it hangs
// from, or its world placement), the centre-of-mass frame when it is not
// the body's, the inertia per unit mass, the mass and their product; then
// the body's other hinge points in list order.
#pragma once

#include "foundation/MyArray.h"
#include "multibody/InertiaData.h"
#include "multibody/Primitive3DObject.h"
#include "scene/GLOrientation.h"
#include "scene/GLVector.h"

class HingePoint3D;
class Joint3D;

class Body3D : public Primitive3DObject {
public:
    explicit Body3D(BodyEditor* model);
    Body3D(BodyEditor* model, const MyString& id, const MyString& name, GLBasicObject* object);
    // Gives back the reference on every hinge point: one that nothing else
    // holds is deleted, the others survive without a body.
    ~Body3D() override;

    // Primitive3DObject.
    // The body's Name, then the names of its free hinge points.
    void CollectNames(MyArray<MyString*>& names) override;
    // The body's own name with the prefix given, then every hinge point with
    // an empty prefix; 0 at the first failure.
    int CheckAndRegisterName(MyArray<MyString*>& names, const MyString& prefix, const MyString& candidate) override;
    int IsConnected(int) override { return 1; }
    // 0 when a hinge point's generation fails (what was made stays).
    int GenerateEquations(EquationTree* tree) override;
    // The hinge point whose scene object is the parent of the body's; null
    // for none.
    Primitive3DObject* GetAttachedElement() override;
    // The element keys, "Inertia", the free hinge points in "HingePoints",
    // "IsReferenceBody" (only for the reference body), "IsFixedWorld" and
    // "BodyPosFixed"; 1.
    int WriteXML(MyString& out, int& depth) override;
    // 0 for a null section. The element keys, a unique name when the model
    // renames on read, the mass data ("Inertia", else the older "MassWeight"
    // and "RotatianalInertia"), the hinge points of "HingePoints" as new
    // hinge points of this body, then the flags; 1.
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    // The body's objects into own, its hinge points' into related.
    void CollectGLObjects(GLObjectList& own, GLObjectList& related) override;
    // The body, then every hinge point without a pair.
    void CollectParts(MyArray<Primitive3DObject*>& parts) override;
    // The body's part of the animation scenery: first each spring line or
    // coil below one of its hinge points, bound at both ends to the AbsH
    // variables (under the prefix) of the spring's two hinge points; then
    // the body's scene object, named after the body and bound to its AbsH,
    // with the objects of its hinge points that belong to pairs (none with
    // NoJointSceneryObjectGeneration). 1, or 0 when a spring object cannot
    // be written.
    virtual int WriteSceneryXML(MyString& out, const MyString& prefix);
    // The joint (pair kind 0) of the attached hinge point; null for none, or
    // when the body hangs from a spring, damper or flexible beam.
    virtual Joint3D* GetParentJoint();

    int GetIsFixedWorld() const { return IsFixedWorld; }
    void SetIsFixedWorld(int value) { IsFixedWorld = value; }
    int GetBodyPosFixed() const { return BodyPosFixed; }
    void SetBodyPosFixed(int value) { BodyPosFixed = value; }
    int GetBodyIndex() const { return BodyIndex; }
    void SetBodyIndex(int index) { BodyIndex = index; }
    int GetStateOffset() const { return StateOffset; }
    double GetMass() const { return Inertia.Mass; }
    void GetInertiaData(InertiaData& out) const { out.Copy(Inertia); }
    void SetInertiaData(const InertiaData& in) { Inertia.Copy(in); }
    // The equation nodes of the last generation (null before one).
    ExpressionNode* GetMassNode() const { return MassNode; }
    ExpressionNode* GetMassInertiaNode() const { return MassInertiaNode; }
    // The AbsH of the centre of mass: the body's own AbsH when the centre
    // of mass is at the body frame.
    ExpressionNode* GetCOMAbsHNode() const;
    // N\AbsHCOM = multiplyH (N\AbsH, N\RelHCOM); the N\AbsHCOM node.
    ExpressionNode* GenerateCOMEquations(EquationTree* tree);
    // 1 when the body is its model's reference body.
    int IsReferenceBody() const;
    // 1 when the parent joint is a FreeMoving joint.
    int IsFreeMoving();

    // Appends a hinge point not yet listed and takes a reference; 0 for null
    // or one already listed.
    int AddHingePoint(HingePoint3D* hingePoint);
    int HasHingePoint(const HingePoint3D* hingePoint) const;
    // Takes the hinge point off the list (its scene object, or the body's
    // when it hangs from the hinge point's, goes to the scene root with its
    // locks cleared) and gives the reference back; 0 when not listed.
    int RemoveHingePoint(HingePoint3D* hingePoint);
    // The first hinge point whose ID equals the text exactly; null for an
    // empty text or none.
    HingePoint3D* FindHingePoint(const MyString& id) const;
    const MyArray<HingePoint3D*>& GetHingePointList() const { return HingePoints; }
    // The array becomes a copy of the list.
    void GetHingePoints(MyArray<HingePoint3D*>& out) const;
    // Appends the hinge points that generate a port or output their AbsH.
    void GetOutputHingePoints(MyArray<HingePoint3D*>& out) const;
    // Hinge point i gets the ID "<id>\Hinge<i>" (all empty for an empty id);
    // their scene objects are renamed with them.
    void SetHingePointIDs(const MyString& id);
    // The fixed pose; for a body hanging from a Weld joint with a scene
    // object, that object's pose in the world.
    void GetStartPose(GLPosition& position, GLOrientation& orientation);

    // The body's step of the hierarchy walk: numbers the body, hangs its
    // scene objects along the tree and walks on through its hinge points.
    // 0 failure, 1 done, 2 the body was reached a second time (a loop; the
    // path ends with it).
    int BuildTree(int& bodyCounter, int& stateCounter, HingePoint3D* from, MyArray<Body3D*>& bodyPath,
                  MyArray<Joint3D*>& jointPath);
    // The parts of the body's step, as the walk (HierarchyWalk) runs them:
    // entering the body (kWalkGoesOn to go on through its hinge points,
    // else the step's result; reference tells whether it is the reference
    // body), and leaving it after all its hinge points (1).
    int EnterTree(int& bodyCounter, int& stateCounter, HingePoint3D* from, MyArray<Body3D*>& bodyPath,
                  int& reference);
    int LeaveTree(int reference);
    // The walk's failure for a body without its scene object, named for the
    // model's error text: 0.
    int NoSceneObject();
    // 0 when a hinge point hanging below the body belongs to a joint that is
    // not solved as a constraint; else 1.
    int HasNoChildJoint();

protected:
    friend class Body3DData;

    // The hinge point whose scene object is the parent of the body's.
    HingePoint3D* FindAttachedHingePoint() const;
    static int IsFreeHingePoint(const HingePoint3D* hingePoint);
    // The old form of the mass data: "MassWeight" and 36 numbers of
    // "RotatianalInertia".
    void ReadOlderInertia(const XMLSection* section);
    void ReadHingePoints(GLReadContext context, const XMLSection* section);
    void ReadFlags(const XMLSection* section);

    MyArray<HingePoint3D*> HingePoints;
    InertiaData Inertia;
    int BodyIndex = -1;
    int StateOffset = -1;
    int IsFixedWorld = 0;
    int BodyPosFixed = 0;
    GLPosition FixedPosition;
    GLOrientation FixedOrientation;
    ExpressionNode* InertiaNode = nullptr;
    ExpressionNode* MassNode = nullptr;
    ExpressionNode* MassInertiaNode = nullptr;
    ExpressionNode* COMAbsHNode = nullptr;
};
