// The kinematic joint between two bodies (element kind 1): a kinematic pair
// whose two connected hinge points define two frames, and whose type says
// which relative motions between them are free.
//
//   type  name               free motion                          dof  coordinates
//   0     "PureRotation"     rotation about MoveAxis1             1    1 angle
//   1     "PureTranslation"  translation along MoveAxis1          1    1 displacement
//   2     "Screw"            coupled rotation and translation     1    1 value
//   3     "FreeRotation"     any rotation                         3    9 (3 x 3 block)
//   4     "FreeTranslation"  any translation                      3    3 displacements
//   5     "FreeMoving"       any rotation and translation         6    12 (block, then 3)
//   6     "Weld"             none                                 0    0
//
// A rotation block is the first three elements of each of the first three
// four-element groups of a 4 x 4 transformation in the scene's storage
// order; FreeMoving's translations are the first three of the fourth group.
// Axis numbers: 0 x, 1 y, 2 z of a hinge point's frame.
//
// A joint is solved as a constraint, outside the body tree, when it is a
// constraint joint or outputs its constraint forces, and it closes a loop or
// the model builds its hierarchy for generation.
//
// Scene locks of the moved object (GLBasicObject::SetLock): indices 0-2 are
// the translations along x, y, z and 3-5 the rotations about x, y, z.
//
// Scene values: a joint's coordinates are the local pose of the object its
// motion moves (FindMovedObject); with the flag 0 a reversed joint reports
// and takes them from its own point of view (signs changed, the rotation
// block inverted), with 1 as the object's pose stands. A joint solved as a
// constraint reads the pose of its second hinge point's object relative to
// its first's and is never written.
//
// XML: the pair's keys, then the joint's own; the reader also takes the
// older forms ("Constraint" with six integers, a single "InitialValue",
// no "AdditionalComponents").
//
// Generation (one run at a time; the nodes belong to the run's tree): a
// tree joint writes its coordinates, rates and initial values by type, its
// relative transformation "<Name>\RelH" from them and its AbsH from the
// hinge point it hangs from, hands the walk on to its other hinge points
// and, for one degree of freedom with a port or additional components,
// its wrench. The generator then asks for the rate equations (from the
// model's "v" and "P") and the motion axes. Screw and FreeTranslation tree
// joints have no equations yet: their generation fails with a message.
#pragma once

#include "foundation/MyArray.h"
#include "multibody/KinematicPair3D.h"

class JointInteraction3D;

enum JointType {
    kPureRotationJoint = 0,
    kPureTranslationJoint = 1,
    kScrewJoint = 2,
    kFreeRotationJoint = 3,
    kFreeTranslationJoint = 4,
    kFreeMovingJoint = 5,
    kWeldJoint = 6,
};

// The element kind that makes an editable copy; stored as a joint.
constexpr int kJointDataKind = 8;

// The additional components of a one-degree-of-freedom joint: a spring on
// its coordinate, a damper on its rate and two end stops with their own
// stiffness and damping.
struct JointAdditionalComponents {
    int HasSpring = 0;
    double SpringValue = 1.0;
    int HasDamping = 0;
    double DampingValue = 1.0;
    int HasMinimum = 0;
    double MinimumValue = 0.0;
    int HasMaximum = 0;
    double MaximumValue = 1.0;
    double SpringValueBounds = 10000.0;
    double DampingValueBounds = 100.0;
};

class Joint3D : public KinematicPair3D {
public:
    // Kind 1 (a joint), 3 (a spring) or kJointDataKind (an editable copy,
    // stored as kind 1).
    explicit Joint3D(BodyEditor* model, int kind = kJointElement);
    Joint3D(BodyEditor* model, const MyString& id, const MyString& name, HingePoint3D* first, HingePoint3D* second,
            GLBasicObject* object, int kind = kJointElement);
    ~Joint3D() override;

    // Primitive3DObject and KinematicPair3D.
    int GenerateEquations(EquationTree* tree) override;
    // The first hinge point whose scene object is the parent of the
    // joint's: after the walk, its hinge point on the parent body.
    Primitive3DObject* GetAttachedElement() override;
    // The pair's keys, "JointType", the axes, "ScrewAngle" (a screw only),
    // the flags, the constraint values (with the override only), the
    // initial values ("InitialValue" for one, else "InitialValues"),
    // "InitValLocked" and "AdditionalComponents" when a component is on; 1.
    int WriteXML(MyString& out, int& depth) override;
    // 0 for a null section. The pair's keys and, when the model renames on
    // read, a unique name from the base "Joint"; then the joint's keys, each
    // missing one keeping or resetting its field as written down in the
    // reader; initial values of another count than the type's are dropped.
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    // A new direction first inverts the initial values.
    void SetUserDirection(int value) override;
    // The move axes exchange, the initial values invert and the pair swaps;
    // the joint's object then keeps the relative transformation between the
    // two hinge points, now placed on the new second one.
    void SwapHingePoints() override;
    // The joint's step of the hierarchy walk: a joint solved as a constraint
    // sits on its second hinge point outside the tree; a tree joint takes its
    // state index, walks on as a pair and sets the locks of its moved object
    // by type.
    int EnterHierarchy(int& stateCounter, HingePoint3D* from, MyArray<Joint3D*>& jointPath) override;
    int LeaveHierarchy(HingePoint3D* from, int result) override;
    // Unless solved as a constraint: the joint's object sits on the second
    // connected hinge point (identity between the two); 1.
    int PlaceJointObject() override;
    // True for a joint solved as a constraint (nothing is placed) and for
    // one whose object and second connected hinge point's object are parent
    // and child: the placement then gives the child the identity (or its
    // inverse) relative to the parent, whatever the scene around them.
    bool PlacingAgainChangesNothing() const override;
    // The joint rates from the model's velocity vector v (its entries from
    // StateIndex; negated for a reversed joint); nothing for a null v or a
    // joint solved as a constraint.
    void GenerateRateEquations(ExpressionNode* v, EquationTree* tree) override;

    // Operations the joint adds.
    virtual int GetStateIndex() { return StateIndex; }
    // ConstraintJoint = 1 (UserConstraint = 1 too for a user choice); the
    // joint's object is put on its second hinge point.
    virtual void MakeConstraintJoint(int user);
    // Stores the value when it is 0 or the joint is a constraint joint or
    // outputs its constraint forces.
    virtual void SetLoopClosing(int value);
    // "N\Bk" from the model's vector P: skew (P[s+1:s+3]) for FreeRotation,
    // the 6 x 6 block form for FreeMoving; nothing for other types, a joint
    // solved as a constraint or a null P.
    virtual void GenerateFreeRateEquations(ExpressionNode* rates, EquationTree* tree);
    virtual ExpressionNode* GetRateVectorNode() { return BkNode; }
    // The initial values into out (nothing when out is the joint's own).
    virtual void GetInitialValues(MyArray<double>& out);
    // Coordinates exchanged with the scene: by type, 1, 1, 1, 9, 3, 12, 0.
    virtual int GetCoordinateCount();
    // Rate entries: the degrees of freedom by type, 0 for an unknown type.
    virtual int GetRateCount();
    // Appends the coordinates (by type 1, 1, 1, 9, 3, 12, none); nothing
    // without a moved object.
    virtual void GetJointValues(MyArray<double>& out, int flag);
    // Writes the coordinates from values[start]: the values used (9, 3, 12;
    // 0 for the one-value types, which take theirs all the same), 0 and
    // nothing done for a joint solved as a constraint, a Weld, too few
    // values or no moved object.
    virtual int SetJointValues(const MyArray<double>& values, int start, int flag);
    // The start-configuration search's values: the one coordinate (flag 1),
    // or the Bryant angles and then the position of the free types. The
    // count (1, 3, 3, 6), 0 for none.
    virtual int GetStartValues(MyArray<double>& out);
    // The same written back (a one-value joint clamped to its end stops
    // afterwards); the caller gives as many values as the count.
    virtual int SetStartValues(const double* values);
    // SetStartValues at the array position; 0 when too few values remain.
    virtual int SetStartValuesAt(const MyArray<double>& values, int index);
    // The initial values measured from the scene (flag 0).
    void ResetInitialValues() override;
    // Copies the source when it holds as many values as the joint's list
    // (not 0, not the list itself); else nothing.
    virtual void SetInitialValues(const MyArray<double>& source);
    // Places the moved object at the initial values (reversed joints with
    // signs changed, its axes drawn reversed). Nothing for a joint solved as
    // a constraint, without scene object or with other than one or two
    // hinge points; a list shorter than the free types need is not read and
    // is logged with the joint's name.
    virtual void ApplyInitialValues();
    // The hinge points first, then the joint.
    void SetActive(int flag) override;
    // A joint solved as a constraint: the relative motion of its two
    // bodies, "N_relH" and "N_relT", tied down per constrained direction,
    // exactly (springDampers 0) or by a stiff spring and damper (the
    // rotations of a translation with separated axes held from its quarter
    // turn), and the efforts of both hinge points; 1, or 0 (nothing
    // written) without two connected hinge points.
    virtual int GenerateConstraintEquations(EquationTree* tree, int springDampers);
    // The effort of free direction 0-5 of a constraint joint: its port's
    // torque or force and its additional components on the Euler angle or
    // translation of relH and the flow rates[direction]; "0" for the free
    // types and for a joint without port and components. The port and the
    // components act on the joint's own coordinate, relH's turned round
    // when UserDirection is 0 (then the flow and the sum are turned too).
    virtual ExpressionNode* GenerateFreeDirectionEffort(EquationTree* tree, ExpressionNode* relT,
                                                        ExpressionNode* relH, const MyArray<ExpressionNode*>& rates,
                                                        int direction);
    // The unit twists of the free directions in absolute coordinates into
    // the 6 x n variable, hinge being the AbsH of the attached hinge point:
    // 1 (Weld writes nothing). Screw and FreeTranslation: 0, nothing
    // written.
    virtual int GenerateMotionAxisEquations(ExpressionNode* axes, ExpressionNode* hinge, EquationTree* tree);

    int GetJointType() const { return JointTypeValue; }
    // The type, LoopClosing cleared, and the initial values of the type's
    // length and defaults unless they already have that length.
    void SetJointType(int type);
    // Both axes clamped into 0 to 2; the screw angle only for PureRotation
    // and Screw joints.
    void SetMoveAxes(int axis1, int axis2, double screwAngle);
    void GetMoveAxes(int& axis1, int& axis2, double& screwAngle) const;
    double GetScrewAngle() const { return ScrewAngle; }
    int GetInitValLocked() const { return InitValLocked; }
    int SetInitValLocked(int value) { return InitValLocked = value; }
    int GetGeneratePort() const { return GeneratePort; }
    int SetGeneratePort(int value) { return GeneratePort = value; }
    int GetOutputPosition() const { return OutputPosition; }
    int SetOutputPosition(int value) { return OutputPosition = value; }
    int GetOutputVelocity() const { return OutputVelocity; }
    int SetOutputVelocity(int value) { return OutputVelocity = value; }
    int GetOutputConstraintForces() const { return OutputConstraintForces; }
    int SetOutputConstraintForces(int value) { return OutputConstraintForces = value; }
    void SetOverrideConstraintParameter(int value) { OverrideConstraintParameter = value; }
    int GetOverrideConstraintParameter() const { return OverrideConstraintParameter; }
    int GetOutputGlobalConstraintParameters() const { return OutputGlobalConstraintParameters; }
    void SetOutputGlobalConstraintParameters(int value) { OutputGlobalConstraintParameters = value; }
    void SetSceneLocked(int value) { SceneLocked = value; }
    int GetSceneLocked() const { return SceneLocked; }
    int GetConstraintJoint() const { return ConstraintJoint; }
    int GetUserConstraint() const { return UserConstraint; }
    int GetLoopClosing() const { return LoopClosing; }
    int GetReversed() const { return Reversed; }
    JointAdditionalComponents& GetAdditionalComponents() { return Components; }
    // Six values each: rotations about x, y, z, then translations.
    double* GetConstraintSpringValues() { return ConstraintSpringValues; }
    double* GetConstraintDamperValues() { return ConstraintDamperValues; }
    const MyArray<double>& GetInitialValueList() const { return InitialValue; }

    // Six flags, rotations about x, y, z then translations: 1 for a
    // direction the type constrains. A rotation frees MoveAxis1, or, when
    // the joint is a cut only because it gives its constraint forces, the
    // axis its tree form turns about (MoveAxisFor the object the last walk
    // that passed it moved).
    void GetConstrainedDirections(int flags[6]) const;
    // 1 when the joint is solved as a constraint only for its constraint
    // forces: neither a constraint joint nor closing a loop.
    int OutputOnlyCut() const;
    // 1 when a spring, damper or end stop is on.
    int HasAdditionalComponents() const;
    // The spring, damper and end stops on the coordinate q and rate qd:
    // their parameters "<base>\Spring", ..., their force variables with
    // their equations (the signs turned for reversed), each appended to
    // terms; 1. The end stops bound the joint's own coordinate: given
    // ownQ and ownQd (q and qd turned round, for a reversed joint), they
    // take those with the signs of a joint that is not reversed.
    int GenerateAdditionalComponentEquations(const MyString& base, ExpressionNode* q, ExpressionNode* qd,
                                             MyArray<ExpressionNode*>& terms, EquationTree* tree, int reversed,
                                             ExpressionNode* ownQ = nullptr, ExpressionNode* ownQd = nullptr);
    // The same on direction 0-5 of a relative H matrix (an angle of the
    // Euler sequence that starts with the rotation's axis, or a
    // translation entry) with rates[direction]; 1. Reversed: the end stops
    // bound that coordinate turned round.
    int GenerateDirectionComponents(const MyString& base, int direction, ExpressionNode* relH,
                                    const MyArray<ExpressionNode*>& rates, MyArray<ExpressionNode*>& terms,
                                    EquationTree* tree, int reversed);

    // The end stops of a one-value joint applied to its first initial value
    // and to its scene pose.
    void ClampToEndStops();
    // The squared violation of a joint solved as a constraint (0 for
    // others), translations divided by the scene's grid size when it is
    // above 0; flag: the hinge points' cached matrices.
    double GetConstraintError(int flag);
    // The squared angles between the frame of axis1 turned by the rotation
    // block of m (row by row) and the frame of axis2; 0 for axes outside 0
    // to 2.
    static double AxisFrameError(const double m[16], int axis1, int axis2);
    // factor^2 (m[12]^2 + m[13]^2 + m[14]^2).
    static double ScaledTranslationError(double factor, const double m[16]);

    // ConstraintJoint, UserConstraint and LoopClosing = 0.
    void ClearConstraintFlags();
    int IsSolvedAsConstraint() const;
    // The degrees of freedom by type (1, 1, 1, 3, 3, 6, 0; 0 for others);
    // 0 for a joint solved as a constraint unless ignoreConstraint is set.
    int GetDegreesOfFreedom(int ignoreConstraint) const;
    // StateIndex = counter; counter += the degrees of freedom.
    void AssignStateIndex(int& counter);
    // The first and second connected hinge points; null unless exactly two.
    HingePoint3D* GetFirstHingePoint() const;
    HingePoint3D* GetSecondHingePoint() const;
    // For the editable copy, whose list borrows: entry 0 (1) becomes the
    // hinge point, appended when missing; no reference, no pair set.
    void SetFirstHingePoint(HingePoint3D* hingePoint);
    void SetSecondHingePoint(HingePoint3D* hingePoint);
    int HasInteraction(JointInteraction3D* interaction) const;
    const MyArray<JointInteraction3D*>& GetInteractions() const { return Interactions; }
    // The object the joint's motion moves, and whether the joint runs
    // against the scene hierarchy (that object's reversed flag is set to
    // match); null and 0 when nothing is found.
    void FindMovedObject(GLBasicObject*& object, int& reversed);
    // The axis a rotation of the moved object turns about, or a
    // translation runs along, in the frame of the hinge point on its
    // parent's side: MoveAxis1 when that is the first hinge point,
    // MoveAxis2 when the moved object is the first hinge point's own (its
    // parent then sits on the second).
    int MoveAxisFor(const GLBasicObject* moved) const;
    // The initial values for the joint's frames trading roles, so that the
    // scene shows the bodies where they stood: one-axis types negate (with
    // ScrewAngle), FreeRotation transposes its block, FreeTranslation
    // negates, a FreeMoving joint transposes its rotation and negates its
    // shift (as a reversed joint places them), a spring's pose becomes the
    // inverse transformation.
    void InvertInitialValues();
    // The joint's object on the second connected hinge point, whatever the
    // constraint state.
    void PlaceOnSecondHingePoint();

    // Generation-time nodes (null outside a generation).
    ExpressionNode* GetWrenchNode() const { return WrenchNode; }
    // The effort of the joint's port: the torque of PureRotation and Screw,
    // the force of PureTranslation; null for other types.
    ExpressionNode* GetJointEffortNode() const;
    // The matching flow: the angular twist, or the twist.
    ExpressionNode* GetJointFlowNode() const;

    // The name of a joint type; empty outside 0 to 6.
    static const wchar_t* TypeName(int type);
    // The type of a name; an unknown text reads as PureRotation.
    static int TypeOfName(const wchar_t* name);
    static int DegreesOfFreedomOf(int type);
    static int CoordinateCountOf(int type);

protected:
    friend class Joint3DData;

    // The keys of the XML form: type, axes, flags and constraint values;
    // the initial values' lock.
    static const SettingsTable<Joint3D>& JointKeys();
    static const SettingsTable<Joint3D>& JointLockKeys();
    // The older "Constraint" key: six integers, a 0 at place k frees the
    // rotation about axis k (k < 3) or the translation along k - 3.
    void ReadOlderConstraint(const XMLSection* section);
    void ReadInitialValues(const XMLSection* section);
    // The "InitialValue" children with a text of an "InitialValues"
    // section, kept when their count is the list's.
    void ReadInitialValueList(const XMLSection* list);
    // Locks the moved object by type: 0 for a one-axis type whose axis is
    // outside 0 to 2 (left fully locked).
    int LockMovedObject(GLBasicObject* object);
    // A body at one of the hinge points other than `from` has its place fixed.
    bool HoldsPlaceFixedBody(HingePoint3D* from) const;

    // The coordinates, rates, initial values and their equations of the
    // types that have them; 1 (then the scene shows the initial values).
    int CreateRotationCoordinates(EquationTree* tree);
    int CreateTranslationCoordinates(EquationTree* tree);
    int CreateFreeRotationCoordinates(EquationTree* tree);
    int CreateFreeMovingCoordinates(EquationTree* tree);
    // "<base>\RelH" (relH) from the coordinates: a rotation about, or a
    // translation along, an axis by q (nothing past the sine and cosine,
    // respectively the rotation, for an axis outside 0 to 2), the
    // quaternion of a free rotation, quaternion and position of a free
    // motion. A translation whose second axis is another turns by
    // MoveAxisTurn, as the editor shows its moved side.
    void BuildRotationRelativeH(const MyString& base, ExpressionNode* relH, int axis, ExpressionNode* q,
                                EquationTree* tree);
    void BuildTranslationRelativeH(const MyString& base, ExpressionNode* relH, int axis, int secondAxis,
                                   ExpressionNode* q, EquationTree* tree);
    // The Bryant angles of the quarter turn that brings the second move
    // axis onto the first (0 to 2 each): a translation's moved side stands
    // so turned.
    static const double* MoveAxisTurn(int axis1, int axis2);
    // That turn as a 3 x 3 matrix of literals; null unless both axes are 0
    // to 2 and differ.
    static ExpressionNode* MoveAxisTurnMatrix(int axis1, int axis2, EquationTree* tree);
    ExpressionNode* BuildFreeRotationRelativeH(ExpressionNode* relH, ExpressionNode* quaternion, EquationTree* tree);
    void BuildFreeMovingRelativeH(const MyString& base, ExpressionNode* relH, ExpressionNode* quaternion,
                                  ExpressionNode* translation, EquationTree* tree);

    int JointTypeValue = kPureRotationJoint;
    int MoveAxis1 = 2;
    int MoveAxis2 = 2;
    double ScrewAngle = 0.0;
    JointAdditionalComponents Components;
    MyArray<double> InitialValue;
    int InitValLocked = 0;
    int GeneratePort = 0;
    int OutputPosition = 0;
    int OutputVelocity = 0;
    int OutputConstraintForces = 0;
    int ConstraintJoint = 0;
    int UserConstraint = 0;
    int LoopClosing = 0;
    int OverrideConstraintParameter = 0;
    int OutputGlobalConstraintParameters = 0;
    double ConstraintSpringValues[6];
    double ConstraintDamperValues[6];
    ExpressionNode* PositionNode = nullptr;
    ExpressionNode* KinematicPositionNode = nullptr;
    ExpressionNode* RateNode = nullptr;
    ExpressionNode* KinematicRateNode = nullptr;
    ExpressionNode* InitialPositionNode = nullptr;
    ExpressionNode* TranslationNode = nullptr;
    ExpressionNode* TranslationRateNode = nullptr;
    ExpressionNode* WrenchNode = nullptr;
    ExpressionNode* ForceNode = nullptr;
    ExpressionNode* TorqueNode = nullptr;
    ExpressionNode* TwistNode = nullptr;
    ExpressionNode* AngularTwistNode = nullptr;
    ExpressionNode* MotionAxisNode = nullptr;
    ExpressionNode* BkNode = nullptr;
    int StateIndex = -1;
    int Reversed = 0;
    // The object the last walk that passed the joint as a tree joint moved
    // (compared, never followed); null after a walk that cut it for a loop.
    const GLBasicObject* TreeMovedObject = nullptr;
    int SceneLocked = 0;
    MyArray<JointInteraction3D*> Interactions;

private:
    void InitialiseDefaults();
    // The one-axis coordinates (rotation: "phi"/"omega", else "pos").
    int CreateOneAxisCoordinates(EquationTree* tree, int rotation);
    // The quaternion of a free rotation or motion, integrated from the
    // twist variable of the given name and size.
    void CreateQuaternionCoordinates(EquationTree* tree, const wchar_t* twistSuffix, int twistRows);
    // The wrench "N\Wrench" of a one-degree-of-freedom joint, in the frame
    // of its second hinge point, about or along the axis the moved object
    // moves on there; 0 without a second connected hinge point.
    int GenerateOneAxisWrench(EquationTree* tree, const GLBasicObject* moved);
    // The first hinge point's object under its body's, the joint's object
    // on the second hinge point's with zero position and rotation.
    void SitOnSecondHingePoint(HingePoint3D* first, HingePoint3D* second);
};
