// The port element: its hinge point, scene objects, type texts and the
// editable copy of the port dialog.
#include "multibody/Port3D.h"

#include <string>

#include "foundation/LanguageToggle.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"

namespace {

// The position is the type number, so 12 is "OutputHMatrix". WriteXML stores these texts and
// ReadXML searches for them, so changing a text makes saved ports of that type unrecognised.
constexpr const wchar_t* kTypeNames[kPort3DTypeCount] = {
    L"InputWrenchFull",          L"InputWrenchRotation",
    L"InputWrenchTranslation",   L"InputWrenchOneComponent",
    L"OutputTwistFull",          L"OutputTwistRotation",
    L"OutputTwistTranslation",   L"OutputTwistOneComponent",
    L"OutputAccelerationFull",   L"OutputAccelerationRotation",
    L"OutputAccelerationTranslation", L"OutputAccelerationOneComponent",
    L"OutputHMatrix",            L"OutputRotationMatrix",
    L"OutputPositionVector",     L"OutputPositionComponent",
    L"OutputJMatrix",
};

// A text key with the English wording that Look passes along as the fallback.
struct Word {
    const wchar_t* key;
    const wchar_t* english;
};

constexpr Word kActuatorType{L"IDS_ACTUATOR_TYPE_STRING", L"Actuator Type"};
constexpr Word kSensorType{L"IDS_SENSOR_TYPE_STRING", L"Sensor Type"};
constexpr Word kActuator{L"IDS_ACTUATOR_STRING", L"Actuator"};
constexpr Word kSensor{L"IDS_SENSOR_STRING", L"Sensor"};
constexpr Word kForce{L"IDS_FORCE_STRING", L"Force"};
constexpr Word kTorque{L"IDS_TORQUE_STRING", L"Torque"};
constexpr Word kVelocity{L"IDS_VELOCITY_STRING", L"Velocity"};
constexpr Word kOmega{L"IDS_OMEGA_STRING", L"Omega"};
constexpr Word kAcceleration{L"IDS_ACCELERATION_STRING", L"Acceleration"};
// The shipped table has no text for this key.
constexpr Word kAngularAcceleration{L"IDS_ANGULARE_ACCELERATION_STRING", L"Angular Acceleration"};
constexpr Word kHMatrix{L"IDS_HMATRIX_STRING", L"H-Matrix"};
constexpr Word kRotationMatrix{L"IDS_ROTATION_MATRIX_STRING", L"Rotation Matrix"};
constexpr Word kPosition{L"IDS_POSITION_STRING", L"Position"};
constexpr Word kJMatrix{L"IDS_JMATRIX_STRING", L"J-Matrix"};
constexpr Word kUnknownPort{L"IDS_UNKNOWN_PORT_STRING", L"Unknown Port"};

std::wstring Look(const Word& word) { return g_languageToggle.GetMessageOr(word.key, word.english); }

// "<kind type>: <word> <kind> (<size>)"; an empty size drops the kind and
// the size ("Sensor Type: H-Matrix (4x4)" has its size in the word's place).
std::wstring Describe(const Word& kindType, const Word& word, const Word* kind, const wchar_t* size) {
    std::wstring text = Look(kindType) + L": " + Look(word);
    if (kind) text += L" " + Look(*kind);
    if (size) text += std::wstring(L" ") + size;
    return text;
}

} // namespace

Port3D::Port3D(BodyEditor* model) : Primitive3DObject(kPortElement, model, nullptr) {}

// The unnamed int only selects this overload, which Port3DData uses; its value is ignored.
Port3D::Port3D(BodyEditor* model, int) : Primitive3DObject(kPortElement, model, nullptr) {}

Port3D::~Port3D() {
    // The member is cleared before the calls below, so code they lead back into this port finds no
    // hinge point. The local pointer keeps it reachable for detaching and then releasing.
    HingePoint3D* hingePoint = HingePoint;
    HingePoint = nullptr;
    if (hingePoint) {
        hingePoint->DetachFromBody();
        hingePoint->ReleaseFromPort(this);
    }
}

void Port3D::DeleteAllGLObjects() {
    Primitive3DObject::DeleteAllGLObjects();
    if (HingePoint) HingePoint->DeleteAllGLObjects();
}

int Port3D::IsConnected(int flag) {
    (void)flag;
    // The hinge point is asked with 1 whatever flag the caller gave.
    return HingePoint && HingePoint->IsConnected(1) ? 1 : 0;
}

// Returns the hinge point only while the port's main scene object hangs directly below the hinge
// point's main object; otherwise null.
Primitive3DObject* Port3D::GetAttachedElement() {
    GLBasicObject* parent = GetMainGLParent();
    if (!parent || !HingePoint || HingePoint->GetMainGLObject() != parent) return nullptr;
    return HingePoint;
}

void Port3D::CollectGLObjects(GLObjectList& own, GLObjectList& related) {
    CollectAllGLObjects(own);
    // The hinge point's own and related objects both go to related, which keeps own limited to the
    // port's objects.
    if (HingePoint) HingePoint->CollectGLObjects(related, related);
}

void Port3D::CollectParts(MyArray<Primitive3DObject*>& parts) {
    parts.Add(this);
    if (HingePoint) parts.Add(HingePoint);
}

void Port3D::SetTransparent(int flag) {
    Primitive3DObject::SetTransparent(flag);
    if (HingePoint) HingePoint->SetTransparent(flag);
}

// Null stands for the port's current hinge point and yields 1 even when there is none. A hinge
// point the port does not hold yields 0. Only the link to the body is cut: the port keeps its
// pointer and its reference.
int Port3D::DisconnectHingePoint(HingePoint3D* hingePoint) {
    if (!hingePoint) {
        if (HingePoint) DisconnectHingePoint(HingePoint);
        return 1;
    }
    if (hingePoint != HingePoint) return 0;
    hingePoint->DetachFromBody();
    return 1;
}

void Port3D::SetHingePoint(HingePoint3D* hingePoint) {
    if (hingePoint == HingePoint) return;
    HingePoint3D* old = HingePoint;
    HingePoint = hingePoint;
    // The port holds one reference on its hinge point. The new one is secured before the old one
    // is given back, and the equality test above keeps the count unchanged when the same pointer
    // is set again.
    if (hingePoint) hingePoint->AddRef();
    if (old) old->ReleaseFromPort(this);
}

int Port3D::HasAttachedHingePoint() const { return HingePoint && HingePoint->GetBody() ? 1 : 0; }

Body3D* Port3D::GetBody() const { return HingePoint ? HingePoint->GetBody() : nullptr; }

Primitive3DObject* Port3D::FindElement(Primitive3DObject* element) {
    if (element == this) return this;
    if (element && element == HingePoint) return HingePoint;
    return nullptr;
}

void Port3D::AddHingePointTo(MyArray<HingePoint3D*>& list) const {
    if (HingePoint) list.Add(HingePoint);
}

// AddHingePointTo adds the bare pointer without a reference, so emptying the list is enough.
void Port3D::ReleaseHingePointList(MyArray<HingePoint3D*>& list) { list.RemoveAll(); }

void Port3D::SetHingePointIDs(const MyString& id) {
    if (!HingePoint) return;
    MyString text;
    // An id "P3" gives the hinge point "P3\Hinge0". An empty id is passed on as an empty text
    // instead of a lone suffix.
    if (!id.IsEmpty()) text.Format(L"%s\\Hinge%d", id.Text(), 0);
    HingePoint->SetID(text, 0);
}

// Both tables are indexed by type number. The last column entry is 0 because the Jacobian's width
// depends on the mechanism: type 16 with 5 coordinates gives 6x5. An unknown type gives 0x0.
void Port3D::GetTypeSize(int type, int coordinateCount, int& rows, int& columns) {
    static const int kRows[kPort3DTypeCount] = {6, 3, 3, 1, 6, 3, 3, 1, 6, 3, 3, 1, 4, 3, 3, 1, 6};
    static const int kColumns[kPort3DTypeCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 3, 1, 1, 0};
    if (type < 0 || type >= kPort3DTypeCount) {
        rows = columns = 0;
        return;
    }
    rows = kRows[type];
    columns = type == kOutputJMatrix ? coordinateCount : kColumns[type];
}

// Types 0 to 11 repeat in groups of four: full, rotation, translation, one component. The result
// indexes the domain names in PortNode.cpp: 2 mechanical, 3 translation, 4 rotation, and 0 signal
// for the pose types. Type 7 with selector 4 has remainder 3 and a selector above 2, hence 3.
int Port3D::GetTypeDomain(int type, int selector) {
    if (type < 0 || type > kOutputAccelerationOneComponent) return 0;
    switch (type % 4) {
    case 0: return 2;
    case 1: return 4;
    case 2: return 3;
    default: return selector < 3 ? 4 : 3;
    }
}

// Null for a type outside the table, so callers must test the result or stay in range, as the loop
// in ReadXML does.
const wchar_t* Port3D::GetTypeName(int type) {
    return type >= 0 && type < kPort3DTypeCount ? kTypeNames[type] : nullptr;
}

void Port3D::GetTypeDescription(MyString& out) const {
    std::wstring text;
    // The one-component types: -X, -Y, -Z with the rotational word for
    // selectors 0-2 and the translational one for 3-5.
    auto component = [&](const Word& kindType, const Word& rotational, const Word& translational,
                         const Word& kind, int limit) {
        // The limit is 6 for wrench and motion components and 3 for a position. Type 3 with
        // selector 4 takes the translational word and axis 4 % 3 = 1, which reads "Actuator Type:
        // Force-Y Actuator" in English.
        if (PortComponentSelector < 0 || PortComponentSelector >= limit) return Look(kUnknownPort);
        const wchar_t* axes[] = {L"-X", L"-Y", L"-Z"};
        const Word& word = PortComponentSelector < 3 ? rotational : translational;
        return Look(kindType) + L": " + Look(word) + axes[PortComponentSelector % 3] + L" " + Look(kind);
    };
    switch (PortType) {
    case 0: text = Describe(kActuatorType, kForce, &kActuator, L"(6x1)"); break;
    case 1: text = Describe(kActuatorType, kTorque, &kActuator, L"(3x1)"); break;
    case 2: text = Describe(kActuatorType, kForce, &kActuator, L"(3x1)"); break;
    case 3: text = component(kActuatorType, kTorque, kForce, kActuator, 6); break;
    case 4: text = Describe(kSensorType, kVelocity, &kSensor, L"(6x1)"); break;
    case 5: text = Describe(kSensorType, kOmega, &kSensor, L"(3x1)"); break;
    case 6: text = Describe(kSensorType, kVelocity, &kSensor, L"(3x1)"); break;
    case 7: text = component(kSensorType, kOmega, kVelocity, kSensor, 6); break;
    case 8: text = Describe(kSensorType, kAcceleration, &kSensor, L"(6x1)"); break;
    case 9: text = Describe(kSensorType, kAngularAcceleration, &kSensor, L"(3x1)"); break;
    case 10: text = Describe(kSensorType, kAcceleration, &kSensor, L"(3x1)"); break;
    case 11: text = component(kSensorType, kAngularAcceleration, kAcceleration, kSensor, 6); break;
    case 12: text = Describe(kSensorType, kHMatrix, nullptr, L"(4x4)"); break;
    case 13: text = Describe(kSensorType, kRotationMatrix, nullptr, L"(3x3)"); break;
    case 14: text = Describe(kSensorType, kPosition, &kSensor, L"(3x1)"); break;
    case 15: text = component(kSensorType, kPosition, kPosition, kSensor, 3); break;
    case 16: text = Describe(kSensorType, kJMatrix, &kSensor, L"(6xn)"); break;
    default: text = Look(kUnknownPort); break;
    }
    out.AssignWide(text.c_str());
}

// The editable copy.

Port3DData::Port3DData(Port3D* edited)
    : Port3D(edited ? edited->GetOwnerModel() : nullptr, 0), EditedPort(edited) {
    // Without an edited port the members keep their initial values, and Apply does nothing.
    if (!edited) return;
    HingePoint = edited->HingePoint;  // borrowed, no reference
    Name.Assign(edited->Name);
    ID.Assign(edited->ID);
    Description.Assign(edited->Description);
    PowerPort = edited->PowerPort;
    PortComponentSelector = edited->PortComponentSelector;
    PortType = edited->PortType;
    CoordinateType = edited->CoordinateType;
    FreqDiffLimit = edited->FreqDiffLimit;
}

// The hinge point belongs to the edited port. Clearing the pointer here makes the base destructor,
// which runs next, skip detaching and releasing it.
Port3DData::~Port3DData() { HingePoint = nullptr; }

void Port3DData::Apply() {
    if (!EditedPort) return;
    // The copy's hinge point pointer is only compared, not handed over. If it is unchanged the
    // hinge point goes to its stored pose; if it is different or null, the edited port's hinge
    // point leaves its body but stays with the port.
    if (HingePoint3D* hingePoint = EditedPort->HingePoint) {
        if (hingePoint == HingePoint)
            hingePoint->PlaceAtStoredPose();
        else
            EditedPort->DisconnectHingePoint(hingePoint);
    }
    EditedPort->Name.Assign(Name);
    EditedPort->ID.Assign(ID);
    EditedPort->Description.Assign(Description);
    EditedPort->PowerPort = PowerPort;
    EditedPort->PortComponentSelector = PortComponentSelector;
    EditedPort->PortType = PortType;
    EditedPort->CoordinateType = CoordinateType;
    EditedPort->FreqDiffLimit = FreqDiffLimit;
    // Binding the object that is already bound replaces nothing, but SetMainGLObject ends by
    // writing ID to it. That is how an ID changed in the copy reaches the scene object.
    if (GLBasicObject* object = EditedPort->GetMainGLObject()) EditedPort->SetMainGLObject(object, 0);
}
