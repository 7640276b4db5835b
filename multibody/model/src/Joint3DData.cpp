// The editable copy of a joint that the joint dialogs work on.
#include "multibody/Joint3DData.h"

#include "PairEditCopy.h"

#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "scene/GLFrame.h"
#include "scene/GLScene.h"
#include "scene/GLSphere.h"

namespace {

// The size of the sphere that shows a new joint.
constexpr double kNewJointSphereSize = 0.7;

// A hinge point of the same name on the same body at the same pose, with a
// frame of its own below the body's object.
HingePoint3D* NewHingePointLike(BodyEditor* model, HingePoint3D* like) {
    Body3D* body = like->GetBody();
    GLBasicObject* bodyObject = body ? body->GetMainGLObject() : nullptr;
    GLFrame* frame = bodyObject ? new GLFrame(bodyObject->GetScene(), bodyObject) : nullptr;
    auto* made = new HingePoint3D(model, MyString(), like->GetName(), body, frame);
    made->SetPosition(like->GetPositionRef());
    made->SetOrientation(like->GetOrientationRef());
    made->PlaceAtStoredPose();
    return made;
}

} // namespace

Joint3DData::Joint3DData(Joint3D* edited, BodyEditor* model)
    : Joint3D(edited ? edited->GetOwnerModel() : model, kJointDataKind), EditedJoint(edited) {
    if (!edited) return;
    JointTypeValue = edited->JointTypeValue;
    MoveAxis1 = edited->MoveAxis1;
    MoveAxis2 = edited->MoveAxis2;
    ScrewAngle = edited->ScrewAngle;
    PairKind = edited->PairKind;
    // Borrowed: no reference, the hinge points keep their pair.
    for (int i = 0; i < edited->HingePoints.GetCount(); ++i)
        HingePoints.Add(edited->HingePoints[i]);
    Name.Assign(edited->Name);
    ID.Assign(edited->ID);
    Description.Assign(edited->Description);
    CopyEditedFields(*edited, *this);
    InitialValue.RemoveAll();
    InitialValue.AppendArray(edited->InitialValue);
    InitValLocked = edited->InitValLocked;
    UserDirection = edited->UserDirection;
}

Joint3DData::~Joint3DData() {
    // The borrowed entries are not the copy's to give back.
    HingePoints.RemoveAll();
    ReleaseCreatedHingePoints(this, CreatedHingePoints);
}

void Joint3DData::CopyEditedFields(const Joint3D& from, Joint3D& to) {
    to.UserConstraint = from.UserConstraint;
    to.ConstraintJoint = from.ConstraintJoint;
    to.GeneratePort = from.GeneratePort;
    to.OutputPosition = from.OutputPosition;
    to.OutputVelocity = from.OutputVelocity;
    to.OutputConstraintForces = from.OutputConstraintForces;
    to.OverrideConstraintParameter = from.OverrideConstraintParameter;
    to.OutputGlobalConstraintParameters = from.OutputGlobalConstraintParameters;
    for (int i = 0; i < 6; ++i) {
        to.ConstraintSpringValues[i] = from.ConstraintSpringValues[i];
        to.ConstraintDamperValues[i] = from.ConstraintDamperValues[i];
    }
    to.Components = from.Components;
}

void Joint3DData::SwapHingePoints() {
    HingePointsSwapped = !HingePointsSwapped;
    Joint3D::SwapHingePoints();
}

void Joint3DData::ReplaceHingePoint(HingePoint3D* hingePoint) {
    ReplaceWithCreatedHingePoint(OwnerModel, this, HingePoints, CreatedHingePoints, hingePoint);
}

void Joint3DData::ApplyToJoint() {
    if (EditedJoint && EditedJoint != this) {
        if (HingePointsSwapped) EditedJoint->SwapHingePoints();
        ApplyCopiedHingePoints(*EditedJoint, this, HingePoints, CreatedHingePoints);
    } else if (!EditedJoint) {
        CreateEditedJoint();
        if (!EditedJoint) return;
    }
    Joint3D& joint = *EditedJoint;
    if (&joint != this) {
        joint.InitialValue.RemoveAll();
        joint.InitialValue.AppendArray(InitialValue);
    }
    joint.InitValLocked = InitValLocked;
    joint.UserDirection = UserDirection;
    joint.SetJointType(JointTypeValue);
    joint.MoveAxis1 = MoveAxis1;
    joint.MoveAxis2 = MoveAxis2;
    joint.ScrewAngle = ScrewAngle;
    joint.PairKind = PairKind;
    joint.Name.Assign(Name);
    joint.ID.Assign(ID);
    joint.Description.Assign(Description);
    CopyEditedFields(*this, joint);
    if (GLBasicObject* object = joint.GetMainGLObject()) joint.SetMainGLObject(object, 0);
}

void Joint3DData::CreateEditedJoint() {
    if (!OwnerModel) return;
    HingePoint3D* first = nullptr;
    HingePoint3D* second = nullptr;
    GetConnectedHingePoints(first, second);
    // A hinge point belongs to one pair: where the copy chose one that
    // another pair holds, the new joint gets its own in the same place and
    // the other keeps its connection.
    for (HingePoint3D** chosen : {&first, &second}) {
        KinematicPair3D* holder = *chosen ? (*chosen)->GetKinematicPair() : nullptr;
        if (holder && holder != this) *chosen = NewHingePointLike(OwnerModel, *chosen);
    }
    GLScene* scene = OwnerModel->GetScene();
    GLSphere* sphere = nullptr;
    if (scene) {
        sphere = new GLSphere(scene, scene->GetRootFrame());
        sphere->GetMeshScale().Set(kNewJointSphereSize, kNewJointSphereSize, kNewJointSphereSize);
    }
    EditedJoint = OwnerModel->AddJoint(Name, Name, first, second, sphere);
    // Created hinge points that the new joint holds are its own now.
    for (HingePoint3D* taken : {first, second}) {
        const int place = taken ? CreatedHingePoints.Find(taken) : -1;
        if (place >= 0) CreatedHingePoints.RemoveAt(place);
    }
}
