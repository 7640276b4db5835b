// A six-degree-of-freedom spring between two bodies (element kind 3, pair
// kind 1): a FreeMoving joint whose relative motion a 6 x 6 stiffness K
// pulls back towards its unstretched configuration, written either on the
// twist of the relative transformation (type 0, "Twist") or on its dual
// quaternion (type 1, "DualQuaternion").
//
// InitialValue always holds twelve values: the rotation R of the initial
// relative transformation row by row (R[r][c] at 3r + c), then its
// translation. The rest pose is edited and kept with the spring; nothing
// else reads it. The spring's drawing is the first child of its first hinge
// point's scene object, a line or a spring drawn to the second hinge point.
//
// Generation: the state x (type 0 the twist logH of the relative
// transformation, type 1 its dual quaternion, of which six elements enter
// the law) and the force K (x - x0), x0 the state of the initial pose. As
// a tree joint the state is integrated and the force is the wrench "N\W"
// it transmits; solved as a constraint the state follows the two hinge
// points and the force acts on both bodies ("N\effort1", "N\effort2").
#pragma once

#include "foundation/MyMatrix.h"
#include "multibody/Joint3D.h"
#include "scene/GLOrientation.h"
#include "scene/GLVector.h"

class Spring3D : public Joint3D {
public:
    // A spring of the XML reader; both forms start FreeMoving with the
    // default pose, type 0 and the stiffness diag(1, 1, 1, 10, 10, 10).
    explicit Spring3D(BodyEditor* model);
    Spring3D(BodyEditor* model, const MyString& id, const MyString& name, HingePoint3D* first, HingePoint3D* second,
             GLBasicObject* object);
    ~Spring3D() override;

    // GLReferenceObject: both hooks place the drawing.
    void OnReferenceHook1(void* argument) override;
    void OnReferenceHook2(void* argument) override;
    // The pair's keys, "SpringType", "InitialValues", "KValues" (a line per
    // column of K), "ConstraintJoint", "UserConstraint",
    // "OutputConstraintForces" and "InitValLocked"; 1.
    int WriteXML(MyString& out, int& depth) override;
    // 0 for a null section. The pair's keys, a unique name from "Spring"
    // when the model renames on read, the type (0 unless a stored name),
    // twelve initial values, 36 numbers of K (a line per column) and the
    // flags (a missing one keeps its field); a spring now solved as a
    // constraint is made one. 1.
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    // Unless solved as a constraint: the spring law as a tree joint, then
    // the other hinge points; 0 when a step fails.
    int GenerateEquations(EquationTree* tree) override;
    // The spring law in force mode (the mode argument is the joints').
    int GenerateConstraintEquations(EquationTree* tree, int springDampers) override;
    // The spring law: mode 0 as a tree joint, 1 as forces on the two
    // bodies; 0 without an attached hinge point, or in force mode without
    // two connected ones.
    int GenerateSpringEquations(EquationTree* tree, int mode);
    // FreeMoving again, then the joint's step.
    int EnterHierarchy(int& stateCounter, HingePoint3D* from, MyArray<Joint3D*>& jointPath) override;
    // With two connected hinge points: the spring's object on the second
    // hinge point's, and the drawing (a line, or a spring with its end
    // frame) from the first hinge point to the second, at least (0, 0.1,
    // 0) long; 1. 0 when something is missing.
    int PlaceJointObject() override;
    // False: the drawing follows the hinge points' matrices.
    bool PlacingAgainChangesNothing() const override { return false; }
    // The moved object at the twelve initial values (transposed rotation,
    // negated translation for a reversed spring); nothing for a spring
    // solved as a constraint.
    void ApplyInitialValues() override;
    // The start-configuration search works on joints only: -1.
    int GetStartValues(MyArray<double>& out) override;
    int SetStartValues(const double* values) override;
    int SetStartValuesAt(const MyArray<double>& values, int index) override;
    int GetCoordinateCount() override { return -1; }
    int GetRateCount() override { return -1; }

    // 0 or 1; either makes the initial values twelve again when they are
    // not (identity and zeros).
    void SetSpringType(int type);
    int GetSpringType() const { return SpringType; }
    // The stiffness, 36 values row by row, changed in place by the editor.
    double* GetKValues() { return KValues.values; }
    const MyMatrix& GetKMatrix() const { return KValues; }
    // The initial pose from and into the twelve values; nothing unless
    // there are twelve.
    void GetInitialPosition(GLPosition& out) const;
    void SetInitialPosition(const GLPosition& in);
    void GetInitialOrientation(GLOrientation& out) const;
    void SetInitialOrientation(GLOrientation& in);
    void SetRestPosition(const GLPosition& in) { RestPosition.CopyValues(in); }
    void SetRestOrientation(const GLOrientation& in) { RestOrientation.Copy(in); }
    void GetRestPosition(GLPosition& out) const { out.CopyValues(RestPosition); }
    void GetRestOrientation(GLOrientation& out) const { out.Copy(RestOrientation); }

protected:
    friend class Spring3DData;

    void InitialiseSpring();
    static const SettingsTable<Spring3D>& SpringTypeKeys();
    static const SettingsTable<Spring3D>& SpringFlagKeys();

    int SpringType = 0;
    MyMatrix KValues;
    GLPosition RestPosition;
    GLOrientation RestOrientation;
};

// The editable copy of a spring that the spring dialog changes and applies
// back; it borrows the edited spring's hinge points as the joint's copy
// does (Joint3DData).
class Spring3DData : public Spring3D {
public:
    explicit Spring3DData(Spring3D* edited);
    ~Spring3DData() override;

    // Toggles HingePointsSwapped, then swaps as a joint.
    void SwapHingePoints() override;
    // A hinge point of the list gives its place to a new one the copy made.
    void ReplaceHingePoint(HingePoint3D* hingePoint);
    // Writes type, stiffness, rest pose, the hinge points (swapped once when
    // the copy was swapped an odd number of times), initial values, names
    // and flags back into the edited spring.
    void ApplyToSpring();

    Spring3D* GetEditedSpring() const { return EditedSpring; }
    int GetHingePointsSwapped() const { return HingePointsSwapped; }
    const MyArray<HingePoint3D*>& GetCreatedHingePoints() const { return CreatedHingePoints; }

private:
    Spring3D* EditedSpring;
    int HingePointsSwapped = 0;
    MyArray<HingePoint3D*> CreatedHingePoints;
};
