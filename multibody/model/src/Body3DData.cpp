// The editable copy of a body: made from the body, edited by the body
// dialog, applied back in one step.
#include "multibody/Body3DData.h"

#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "multibody/ModelHelpers.h"
#include "scene/GLFrame.h"
#include "scene/GLMesh.h"

namespace {

// The scene object of the body's parent joint when that joint is of the
// type and has one.
GLBasicObject* ParentJointObject(Body3D* body, int type) {
    Joint3D* joint = body->GetParentJoint();
    return joint && joint->GetJointType() == type ? joint->GetMainGLObject() : nullptr;
}

} // namespace

// Fills the copy from the source without changing it; a null source leaves an empty copy on which
// Apply does nothing. The copy's own HingePoints list stays empty, as the dialog works on
// HingePointData.
Body3DData::Body3DData(Body3D* source) : Body3D(source ? source->GetOwnerModel() : nullptr), SourceBody(source) {
    HingePointData.SetGrowBy(1);
    if (!source) return;
    Inertia.Copy(source->Inertia);
    int active = 0;
    for (int i = 0; i < source->HingePoints.GetCount(); ++i) {
        HingePoint3D* hingePoint = source->HingePoints[i];
        if (!hingePoint) continue;
        // The copy owns these entries and deletes them in its destructor. Null entries are
        // skipped, so an index here need not match the source's list.
        HingePointData.Add(new HingePoint3DData(hingePoint, OwnerModel, source));
        if (hingePoint->IsActive()) ++active;
    }
    // Entry 0 is selected as soon as one hinge point is active; -1 means no selection.
    SelectedHingePoint = active > 0 ? 0 : -1;
    Name.Assign(source->GetName());
    // Assigned directly, not through AssignID, so making a copy does not raise the count of body
    // ID writes.
    ID.Assign(source->GetIDText());
    Description.Assign(source->GetDescription());
    IsFixedWorld = source->IsFixedWorld;

    GLBasicObject* object = source->GetMainGLObject();
    if (!object) {
        RepresentationKind = 8;
        ShowReferenceFrame = 0;
        return;
    }
    RepresentationKind = object->GetKind();
    if (IsFixedWorld) {
        Position.CopyValues(source->FixedPosition);
        Orientation.Copy(source->FixedOrientation);
        // A weld joint's object overrides the stored fixed pose, as in GetStartPose. Apply writes
        // the pose back to the same joint objects.
        if (GLBasicObject* weld = ParentJointObject(source, kWeldJoint))
            weld->GetTransformRelativeTo(nullptr, Position, Orientation);
    } else if (GLBasicObject* free = ParentJointObject(source, kFreeMovingJoint)) {
        free->GetTransformRelativeTo(nullptr, Position, Orientation);
    }
    ShowReferenceFrame = object->GetShowReferenceFrame();
    if (GLMesh* mesh = object->AsMesh()) {
        Scale.CopyValues(mesh->GetMeshScale());
        Colour.CopyValuesFrom(mesh->GetColorValue());
    }
}

Body3DData::~Body3DData() {
    for (int i = HingePointData.GetCount() - 1; i >= 0; --i)
        delete HingePointData[i];
    HingePointData.RemoveAll();
}

void Body3DData::AddHingePoint() {
    MyArray<MyString*> names;
    for (int i = 0; i < HingePointData.GetCount(); ++i) {
        // The list only borrows the names of the entries, so its texts must not be deleted.
        if (HingePointData[i]) names.Add(const_cast<MyString*>(&HingePointData[i]->GetName()));
    }
    // For a body named "Arm" the search starts from "ArmH" and compares only with the hinge points
    // in this copy.
    MyString base(Name);
    base.AppendWide(L"H");
    MyString name;
    MakeUniqueName(base, names, name);
    // The null hinge point marks the entry as new; Apply creates the real one when it meets it.
    HingePoint3DData* entry = new HingePoint3DData(nullptr, OwnerModel, SourceBody);
    entry->SetName(name);
    entry->SetID(name, 0);
    const int index = HingePointData.Add(entry);
    SelectedHingePoint = index >= 0 ? index : -1;
}

void Body3DData::RemoveSelectedHingePoint() {
    if (SelectedHingePoint < 0 || SelectedHingePoint >= HingePointData.GetCount()) return;
    delete HingePointData[SelectedHingePoint];
    HingePointData.RemoveAt(SelectedHingePoint);
    // Removing the last of three entries moves the selection from 2 to 1; removing a sole entry
    // gives -1. The body's real hinge point stays until Apply.
    if (SelectedHingePoint >= HingePointData.GetCount()) --SelectedHingePoint;
}

int Body3DData::Apply() {
    Body3D* source = SourceBody;
    if (!source) return 1;
    source->Inertia.Copy(Inertia);

    GLBasicObject* object = source->GetMainGLObject();
    // Holds indices into the source's list. They stay valid through the first loop, which only
    // appends to that list.
    MyArray<int> keep;
    for (int i = 0; i < HingePointData.GetCount(); ++i) {
        HingePoint3DData* entry = HingePointData[i];
        if (!entry) continue;
        if (HingePoint3D* edited = entry->GetEditedHingePoint()) {
            const int index = source->HingePoints.Find(edited);
            if (index >= 0) keep.Add(index);
        } else {
            // Added in the dialog: a frame below the body's object.
            GLFrame* frame = new GLFrame(object ? object->GetScene() : nullptr, object);
            HingePoint3D* made = new HingePoint3D(OwnerModel, source, frame);
            source->AddHingePoint(made);
            keep.Add(source->HingePoints.GetCount() - 1);
            // From now on the entry counts as an edited one, so a second Apply does not create the
            // hinge point again.
            entry->SetEditedHingePoint(made);
        }
        entry->ApplyToHingePoint();
    }
    // The hinge points deleted in the dialog.
    for (int i = source->HingePoints.GetCount() - 1; i >= 0; --i) {
        // Running backwards keeps the lower indices valid while entries are removed. With four
        // hinge points and keep holding 0 and 2, index 3 goes first, then 1.
        if (keep.Find(i) < 0 && source->HingePoints[i]) source->RemoveHingePoint(source->HingePoints[i]);
    }

    source->Name.Assign(Name);
    // AssignID counts the write, which tells holders of body ID sets that these are out of date.
    source->AssignID(ID);
    source->Description.Assign(Description);
    source->IsFixedWorld = IsFixedWorld;
    // Without a scene object the data above is still applied; pose, frame, scale and colour have
    // nowhere to go.
    if (!object) return 1;
    if (IsFixedWorld) {
        source->FixedPosition.CopyValues(Position);
        source->FixedOrientation.Copy(Orientation);
        if (GLBasicObject* weld = ParentJointObject(source, kWeldJoint))
            weld->SetTransformRelativeTo(nullptr, Position, Orientation);
    } else if (GLBasicObject* free = ParentJointObject(source, kFreeMovingJoint)) {
        free->SetTransformRelativeTo(nullptr, Position, Orientation);
    }
    // Comes after AssignID, because the main object is given the element's current ID here.
    source->SetMainGLObject(object, 0);
    object->SetShowReferenceFrame(ShowReferenceFrame, false);
    if (GLMesh* mesh = object->AsMesh()) {
        mesh->GetMeshScale().CopyValues(Scale);
        mesh->GetColorValue().CopyValuesFrom(Colour);
    }
    // The change of kind stands last, since it may replace the object that the lines above still
    // write to.
    if (RepresentationKind == object->GetKind()) object->ReleaseGLResources();
    else source->ChangeMainGLObjectKind(RepresentationKind, 1);
    return 1;
}
