// The vector arrow: its two parts, their placement from the value, the box,
// selection, variables and ray tracing.
#include "scene/GLVectorArrow.h"

#include <algorithm>
#include <cmath>

#include "scene/GLCylinder.h"

GLVectorArrow::GLVectorArrow(GLObjectScene* scene, GLBasicObject* parent)
    : GLMesh(kVectorArrow, scene, parent), VectorValue(new GLValue(1.0)) {
    // The arrow keeps pointers to its parts, which a deletion must reach.
    if (this->scene) this->scene->CountObjectHolder(1);
    name.AssignWide(L"VectorArrow");
    // The parts must exist before CopyParameters, which uses both pointers without a test. Passing
    // true there also sets the cone's upper radius to 0, which gives it a point.
    PrepareParts();
    CopyParameters(true);
}

GLVectorArrow::~GLVectorArrow() {
    // Balances the count made in the constructor. The two cylinders are children of the arrow and
    // are not deleted here.
    if (scene) scene->CountObjectHolder(-1);
    delete VectorValue;
}

// Compares addresses and does not look inside the part, so it can be asked about a pointer whose
// cylinder has already been deleted.
bool GLVectorArrow::IsPart(const GLCylinder* part) const {
    if (!part) return false;
    for (int i = 0; i < children.GetCount(); ++i)
        if (children[i] == part) return true;
    return false;
}

// Builds a cylinder along +z with y as its up direction. UpdateOrientation later changes just the
// z component of that direction, so x and y have to be 0 from the start.
GLCylinder* GLVectorArrow::MakePart() {
    auto* part = new GLCylinder(scene, this);
    GLOrientation& o = part->GetOrientation();
    o.SetOrientationType(0);
    o.GetDirection().Set(0, 0, 1);
    o.GetUp().Set(0, 1, 0);
    o.UpdateMatrix(1);
    return part;
}

void GLVectorArrow::PreparePart(GLCylinder* part) {
    // The part carries the arrow's own id as its pick name, so a pick on the shaft or the cone
    // leads to the arrow.
    part->SetPickName(GetObjectId());
    part->SetListed(0);
    part->SetSaved(0, false);
    part->CenterInOrigin = 0;
}

void GLVectorArrow::PrepareParts() {
    // A part deleted behind the arrow's back is no child any more.
    if (!IsPart(ShaftCylinder)) ShaftCylinder = MakePart();
    if (!IsPart(ConeCylinder)) ConeCylinder = MakePart();
    PreparePart(ShaftCylinder);
    PreparePart(ConeCylinder);
}

// Both parts must be present. The shaft's height is not set here, since its length comes from the
// z scale in UpdateOrientation. With false the cone keeps whatever upper radius it has.
void GLVectorArrow::CopyParameters(bool withUpperRadius) {
    ShaftCylinder->Accuracy = Accuracy;
    ConeCylinder->Accuracy = Accuracy;
    ConeCylinder->LowerRadius = ConeRadius;
    if (withUpperRadius) ConeCylinder->UpperRadius = 0.0;
    ConeCylinder->Height = ConeHeight;
    ShaftCylinder->LowerRadius = CylinderRadius;
    ShaftCylinder->UpperRadius = CylinderRadius;
}

void GLVectorArrow::SetVectorValue(GLValue* value) {
    // Passing the value already held must do nothing, because the next line would delete the
    // object that is about to be kept.
    if (value == VectorValue) return;
    delete VectorValue;
    // Null is replaced by a constant 1, so the other methods can use VectorValue without a test.
    // The arrow owns the value it is given.
    VectorValue = value ? value : new GLValue(1.0);
}

void GLVectorArrow::ForgetObject(GLBasicObject* object) {
    if (object == ShaftCylinder) ShaftCylinder = nullptr;
    if (object == ConeCylinder) ConeCylinder = nullptr;
    GLMesh::ForgetObject(object);
}

void GLVectorArrow::UpdateOrientation(bool force) {
    GLBasicObject::UpdateOrientation(force);
    if (!IsPart(ShaftCylinder) || !IsPart(ConeCylinder)) return;
    // Value 2, offset 0.5 and scale -2 give -5: the shaft is stretched by 5 and turned to -z, and
    // the cone sits at z = -5 pointing the same way. The sign goes into the direction, so the
    // scale is not negative.
    const double length = (VectorValue->GetValue() + VectorOffset) * VectorScale;
    const double sign = length >= 0.0 ? 1.0 : -1.0;
    ShaftCylinder->GetMeshScale().GetZValue()->SetValue(std::fabs(length));
    ShaftCylinder->GetOrientation().GetDirection().GetZValue()->SetValue(sign);
    ConeCylinder->GetPosition().GetZValue()->SetValue(length);
    ConeCylinder->GetOrientation().GetDirection().GetZValue()->SetValue(sign);
    // A variable can change while the arrow itself stays put, so the parts are then updated by
    // force on each call.
    const bool partsForced = force || VectorValue->IsVariable();
    ShaftCylinder->UpdateOrientation(partsForced);
    ConeCylinder->UpdateOrientation(partsForced);
}

int GLVectorArrow::SetSelectionState(int value, int list, int handleKind, bool updateHandles) {
    int result = 0;
    if (IsPart(ShaftCylinder)) ShaftCylinder->SetSelectionState(value, list, handleKind, updateHandles);
    // The result is the cone's; without a cone it is 0, whatever the shaft returned.
    if (IsPart(ConeCylinder)) result = ConeCylinder->SetSelectionState(value, list, handleKind, updateHandles);
    return result;
}

void GLVectorArrow::ReleaseGLResources() {
    // Both parts are required because CopyParameters writes to both. It runs before the release so
    // that what the parts build afterwards has the arrow's current radii and accuracy.
    if (IsPart(ShaftCylinder) && IsPart(ConeCylinder)) {
        CopyParameters(false);
        ShaftCylinder->ReleaseGLResources();
        ConeCylinder->ReleaseGLResources();
    }
    GLMesh::ReleaseGLResources();
}

bool GLVectorArrow::CollectVariableValues(GLValueList& values, GLObjectList& objects) {
    bool found = GLMesh::CollectVariableValues(values, objects);
    if (VectorValue->CollectIfVariable(values)) found = true;
    return found;
}

void GLVectorArrow::RenameVariables(const MyString& oldPath, const MyString& newPath) {
    GLMesh::RenameVariables(oldPath, newPath);
    VectorValue->RenameVariable(oldPath, newPath);
}

int GLVectorArrow::GetBoundingBox(double box[6]) {
    double shaft[6] = {0, 0, 0, 0, 0, 0}, cone[6] = {0, 0, 0, 0, 0, 0};
    const bool hasShaft = IsPart(ShaftCylinder) && ShaftCylinder->GetBoundingBox(shaft);
    const bool hasCone = IsPart(ConeCylinder) && ConeCylinder->GetBoundingBox(cone);
    // Two boxes are merged by the smaller minimum and the larger maximum. With one part its box is
    // taken as it is; with none the zeros of cone give an empty box at the origin, and the return
    // is still 1.
    for (int i = 0; i < 6; ++i) {
        if (hasShaft && hasCone)
            box[i] = i < 3 ? std::min(shaft[i], cone[i]) : std::max(shaft[i], cone[i]);
        else
            box[i] = hasShaft ? shaft[i] : cone[i];
    }
    return 1;
}

// The arrow has no surface of its own, so the ray is not looked at: the distance is always -1 and
// the hit cell stays unwritten. GetRayHit accordingly has nothing to fill in.
bool GLVectorArrow::IntersectOwnRay(RayTraceRay*, RayHitCell*, double& distance) const {
    distance = -1.0;
    return true;
}

void GLVectorArrow::GetRayHit(const RayTraceRay*, RayHitRecord*, const RayHitCell*) const {}
