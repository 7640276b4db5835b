// A sensor or actuator port on a hinge point (element kind 5); the port
// holds one reference on its hinge point. An actuator brings a wrench into
// the mechanism at the hinge point, a sensor delivers a motion quantity of
// it; a signal port has one variable, a power port an effort and a flow.
#pragma once

#include "multibody/Primitive3DObject.h"

class HingePoint3D;
class Body3D;

// The port types; the first four are actuators.
enum Port3DType {
    kInputWrenchFull = 0,
    kInputWrenchRotation = 1,
    kInputWrenchTranslation = 2,
    kInputWrenchOneComponent = 3,
    kOutputTwistFull = 4,
    kOutputTwistRotation = 5,
    kOutputTwistTranslation = 6,
    kOutputTwistOneComponent = 7,
    kOutputAccelerationFull = 8,
    kOutputAccelerationRotation = 9,
    kOutputAccelerationTranslation = 10,
    kOutputAccelerationOneComponent = 11,
    kOutputHMatrix = 12,
    kOutputRotationMatrix = 13,
    kOutputPositionVector = 14,
    kOutputPositionComponent = 15,
    kOutputJMatrix = 16,
    kPort3DTypeCount = 17,
};

class Port3D : public Primitive3DObject {
public:
    explicit Port3D(BodyEditor* model);
    // Detaches the hinge point from its body and gives the reference back.
    ~Port3D() override;

    // The element's objects, then the hinge point's.
    void DeleteAllGLObjects() override;
    // 1 when the hinge point is an open end.
    int IsConnected(int flag) override;
    // Ports generate through GeneratePortEquations.
    int GenerateEquations(EquationTree*) override { return 0; }
    // The hinge point, when the port's scene object hangs from its object.
    Primitive3DObject* GetAttachedElement() override;
    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    // The port's objects into own, the hinge point's into related.
    void CollectGLObjects(GLObjectList& own, GLObjectList& related) override;
    void CollectParts(MyArray<Primitive3DObject*>& parts) override;
    void SetTransparent(int flag) override;

    // The port's declaration and equations. bodyNumber: the body's place
    // among the moving bodies (-1 for the reference body); bodyIndex: its
    // hierarchy index; coordinateCount: the number of joint coordinates.
    // 1 on success, 0 when nothing or only the declaration was added.
    virtual int GeneratePortEquations(int bodyNumber, int bodyIndex, int coordinateCount, EquationTree* tree);
    // Null: the present hinge point, 1. Otherwise 0 unless it is the port's
    // hinge point, which leaves its body (the port keeps it), then 1.
    virtual int DisconnectHingePoint(HingePoint3D* hingePoint);

    // The port gives the reference on its present hinge point back, then
    // holds the new one (with a reference, as its port).
    void SetHingePoint(HingePoint3D* hingePoint);
    HingePoint3D* GetHingePoint() const { return HingePoint; }

    int IsActuator() const { return PortType >= kInputWrenchFull && PortType <= kInputWrenchOneComponent; }
    int GetPowerPort() const { return PowerPort; }
    void SetPowerPort(int value) { PowerPort = value; }
    int GetPortType() const { return PortType; }
    void SetPortType(int value) { PortType = value; }
    int GetPortComponentSelector() const { return PortComponentSelector; }
    void SetPortComponentSelector(int value) { PortComponentSelector = value; }
    int GetCoordinateType() const { return CoordinateType; }
    void SetCoordinateType(int value) { CoordinateType = value; }
    double GetFreqDiffLimit() const { return FreqDiffLimit; }
    void SetFreqDiffLimit(double value) { FreqDiffLimit = value; }
    // 1 when the hinge point lies on a body.
    int HasAttachedHingePoint() const;
    Body3D* GetBody() const;
    Primitive3DObject* FindElement(Primitive3DObject* element);
    void AddHingePointTo(MyArray<HingePoint3D*>& list) const;
    // Empties the list without releasing its hinge points.
    static void ReleaseHingePointList(MyArray<HingePoint3D*>& list);
    // The hinge point's ID becomes "<id>\Hinge0" (empty for an empty id).
    void SetHingePointIDs(const MyString& id);
    // The localised description of the port type.
    void GetTypeDescription(MyString& out) const;

    // The rows and columns of the port variable (6 x coordinateCount for
    // the Jacobian); 0 x 0 outside the types.
    static void GetTypeSize(int type, int coordinateCount, int& rows, int& columns);
    // The domain of a power port of the type and selector; 0 for the pose
    // types and outside the types.
    static int GetTypeDomain(int type, int selector);
    // The XML name of a type; null outside the types.
    static const wchar_t* GetTypeName(int type);

protected:
    friend class Port3DData;
    // For the editable copy.
    Port3D(BodyEditor* model, int);

    int PowerPort = 0;
    int PortComponentSelector = 0;
    int PortType = kInputWrenchOneComponent;
    double FreqDiffLimit = 1000.0;
    int CoordinateType = 0;
    HingePoint3D* HingePoint = nullptr;

private:
    int GenerateMotionEquations(int bodyNumber, int bodyIndex, EquationTree* tree);
    int GeneratePoseEquations(int bodyNumber, int coordinateCount, EquationTree* tree);
};

// The editable copy the port dialog works on: it shares the edited port's
// hinge point without a reference.
class Port3DData : public Port3D {
public:
    explicit Port3DData(Port3D* edited);
    ~Port3DData() override;
    // Writes the copy back into the edited port.
    void Apply();
    Port3D* GetEditedPort() const { return EditedPort; }

private:
    Port3D* EditedPort;
};
