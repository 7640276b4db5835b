// A rigid body of the mechanical model (element kind 0): its list of hinge
// points, each holding one reference, and its number in the body
// hierarchy. The body's mass data, pose, persistence, hierarchy step and
// equations come with the body element's own work; until then those
// operations answer 0 or null.
#pragma once

#include "foundation/MyArray.h"
#include "multibody/Primitive3DObject.h"

class HingePoint3D;
class Joint3D;

class Body3D : public Primitive3DObject {
public:
    explicit Body3D(BodyEditor* model);
    Body3D(BodyEditor* model, const MyString& id, const MyString& name, GLBasicObject* object);
    // Gives back the reference on every hinge point: one that nothing else
    // holds is deleted, the others survive without a body.
    ~Body3D() override;

    int GenerateEquations(EquationTree* tree) override;
    Primitive3DObject* GetAttachedElement() override { return nullptr; }

    // Appends a hinge point not yet listed and takes a reference; 0 for null
    // or one already listed.
    int AddHingePoint(HingePoint3D* hingePoint);
    int HasHingePoint(const HingePoint3D* hingePoint) const;
    // Takes the hinge point off the list (its scene object, or the body's
    // when it hangs from the hinge point's, goes to the scene root with its
    // locks cleared) and gives the reference back; 0 when not listed.
    int RemoveHingePoint(HingePoint3D* hingePoint);
    const MyArray<HingePoint3D*>& GetHingePointList() const { return HingePoints; }

    int GetBodyIndex() const { return BodyIndex; }
    void SetBodyIndex(int index) { BodyIndex = index; }
    int GetStateOffset() const { return StateOffset; }
    ExpressionNode* GetCOMAbsHNode() const { return nullptr; }
    // The body's step of the hierarchy walk (0 failure, 1 done, 2 loop).
    int BuildTree(int& bodyCounter, int& stateCounter, HingePoint3D* from, MyArray<Body3D*>& bodyPath,
                  MyArray<Joint3D*>& jointPath);

protected:
    MyArray<HingePoint3D*> HingePoints;
    int BodyIndex = -1;
    int StateOffset = -1;
};
