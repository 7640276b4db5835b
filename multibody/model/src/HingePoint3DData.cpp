// The editable copy of a hinge point.
#include "multibody/Body3D.h"
#include "multibody/HingePoint3D.h"

// Takes over the holder pointers without registering with the holders. The body comes from the
// argument, not from the edited hinge point, and with a null edited one it is the only value set.
HingePoint3DData::HingePoint3DData(HingePoint3D* edited, BodyEditor* model, Body3D* body)
    : HingePoint3D(model), EditedHingePoint(edited) {
    Body = body;
    if (!edited) return;
    SetActive(edited->IsActive());
    KinematicPair = edited->GetKinematicPair();
    Port = edited->GetPort();
    Position.CopyValues(edited->GetPositionRef());
    Orientation.Copy(edited->GetOrientationRef());
    Name.Assign(edited->GetName());
    ID.Assign(edited->GetIDText());
    Description.Assign(edited->GetDescription());
    GeneratePort = edited->GetGeneratePort();
    OutputAbsHMatrix = edited->GetOutputAbsHMatrix();
}

// The copy holds nothing: its borrowed holders are forgotten before the
// hinge point's destructor would look at them.
HingePoint3DData::~HingePoint3DData() {
    Body = nullptr;
    KinematicPair = nullptr;
    Port = nullptr;
}

// Only the active flag follows the new hinge point; the pose, names and holders copied earlier
// stay as they are.
void HingePoint3DData::SetEditedHingePoint(HingePoint3D* hingePoint) {
    EditedHingePoint = hingePoint;
    if (hingePoint) SetActive(hingePoint->IsActive());
}

void HingePoint3DData::ApplyToHingePoint() {
    HingePoint3D* target = EditedHingePoint;
    if (!target) return;
    target->Body = Body;
    target->KinematicPair = KinematicPair;
    target->Port = Port;
    target->Position.CopyValues(Position);
    target->Orientation.Copy(Orientation);
    target->Name.Assign(Name);
    target->ID.Assign(ID);
    target->Description.Assign(Description);
    target->GeneratePort = GeneratePort;
    target->OutputAbsHMatrix = OutputAbsHMatrix;
    if (GLBasicObject* object = target->GetMainGLObject()) {
        target->SetMainGLObject(object, 0);
        // Comes last because PlaceAtStoredPose reads the Body, Position and Orientation that were
        // written to the target above.
        if (object->GetParent() && target->Body) target->PlaceAtStoredPose();
    }
}
