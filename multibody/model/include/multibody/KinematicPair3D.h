// The base of the elements that connect two bodies through hinge points:
// joints, springs, dampers and flexible beams. The pair holds one reference
// on each of its hinge points. Its persistence, hierarchy step and the
// element classes come with the kinematic pairs' own work; until then those
// operations answer 0.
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

    int IsConnected(int) override { return 1; }

    // Appends a hinge point not yet listed, with a reference, as its pair.
    void AppendHingePoint(HingePoint3D* hingePoint);
    const MyArray<HingePoint3D*>& GetHingePointList() const { return HingePoints; }
    // 0 joint, 1 spring, 2 damper, 3 flexible beam (from the element kind).
    int GetPairKind() const { return PairKind; }
    // The pair itself or one of its hinge points; else null.
    Primitive3DObject* FindElement(Primitive3DObject* element);
    // The pair's step of the hierarchy walk (0 failure, 1 done, 2 loop).
    virtual int ReattachToHierarchy(int& bodyCounter, int& stateCounter, HingePoint3D* from,
                                    MyArray<Body3D*>& bodyPath, MyArray<Joint3D*>& jointPath);

    // The pair kind of an element kind: 3 spring 1, 4 damper 2, 7 beam 3,
    // anything else 0.
    static int PairKindOf(int kind);

protected:
    MyArray<HingePoint3D*> HingePoints;
    int UserDirection = 1;
    int PairKind;
};
