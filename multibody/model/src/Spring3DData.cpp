// The editable copy of a spring that the spring dialog works on.
#include "PairEditCopy.h"
#include "multibody/Spring3D.h"

Spring3DData::Spring3DData(Spring3D* edited) : Spring3D(edited->GetOwnerModel()), EditedSpring(edited) {
    // Borrowed: no reference, the hinge points keep their pair.
    for (int i = 0; i < edited->HingePoints.GetCount(); ++i)
        HingePoints.Add(edited->HingePoints[i]);
    Name.Assign(edited->Name);
    ID.Assign(edited->ID);
    Description.Assign(edited->Description);
    UserConstraint = edited->UserConstraint;
    ConstraintJoint = edited->ConstraintJoint;
    // The cut that the hierarchy chose: without it a spring that closes a
    // loop would show as no constraint, and OK would clear its flag.
    LoopClosing = edited->LoopClosing;
    InitialValue.RemoveAll();
    InitialValue.AppendArray(edited->InitialValue);
    InitValLocked = edited->InitValLocked;
    UserDirection = edited->UserDirection;
    SpringType = edited->SpringType;
    KValues.CopyFrom(edited->KValues);
    RestPosition.CopyValues(edited->RestPosition);
    RestOrientation.Copy(edited->RestOrientation);
}

Spring3DData::~Spring3DData() {
    // The borrowed entries are not the copy's to give back.
    HingePoints.RemoveAll();
    ReleaseCreatedHingePoints(this, CreatedHingePoints);
}

void Spring3DData::SwapHingePoints() {
    HingePointsSwapped = !HingePointsSwapped;
    Spring3D::SwapHingePoints();
}

void Spring3DData::ReplaceHingePoint(HingePoint3D* hingePoint) {
    ReplaceWithCreatedHingePoint(OwnerModel, this, HingePoints, CreatedHingePoints, hingePoint);
}

void Spring3DData::ApplyToSpring() {
    Spring3D& spring = *EditedSpring;
    spring.SpringType = SpringType;
    spring.KValues.CopyFrom(KValues);
    spring.RestPosition.CopyValues(RestPosition);
    spring.RestOrientation.Copy(RestOrientation);
    if (HingePointsSwapped) spring.SwapHingePoints();
    ApplyCopiedHingePoints(spring, this, HingePoints, CreatedHingePoints);
    spring.InitialValue.RemoveAll();
    spring.InitialValue.AppendArray(InitialValue);
    spring.InitValLocked = InitValLocked;
    spring.UserDirection = UserDirection;
    spring.Name.Assign(Name);
    spring.ID.Assign(ID);
    spring.Description.Assign(Description);
    spring.UserConstraint = UserConstraint;
    if (ConstraintJoint != spring.ConstraintJoint) {
        if (ConstraintJoint) spring.MakeConstraintJoint(0);
        else spring.ConstraintJoint = 0;
    }
    if (GLBasicObject* object = spring.GetMainGLObject()) spring.SetMainGLObject(object, 0);
}
