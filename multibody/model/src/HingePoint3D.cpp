// Hinge points: holders and references, names, connection, collections and
// the hierarchy walk.
#include "multibody/HingePoint3D.h"

#include "HierarchyWalk.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/Port3D.h"

namespace {

// Takes away moving and rotating of a scene object on its own. The constructors hand their object
// on unchecked, so null has to be accepted.
void ForbidDragging(GLBasicObject* object) {
    if (!object) return;
    object->SetMovable(0);
    object->SetRotatable(0);
}

} // namespace

// Starts without a scene object and without a holder; HingePoint3DData builds on this constructor
// and fills in the holder pointers itself.
HingePoint3D::HingePoint3D(BodyEditor* model) : Primitive3DObject(kHingePointElement, model, nullptr) {}

// Records the body but does not call AddHingePoint, unlike the constructor that also takes an ID
// and a name.
HingePoint3D::HingePoint3D(BodyEditor* model, Body3D* body, GLBasicObject* object)
    : Primitive3DObject(kHingePointElement, model, object), Body(body) {
    ForbidDragging(object);
}

HingePoint3D::HingePoint3D(BodyEditor* model, KinematicPair3D* pair, GLBasicObject* object)
    : Primitive3DObject(kHingePointElement, model, object), KinematicPair(pair) {
    ForbidDragging(object);
}

HingePoint3D::HingePoint3D(BodyEditor* model, Port3D* port, GLBasicObject* object)
    : Primitive3DObject(kHingePointElement, model, object), Port(port) {
    ForbidDragging(object);
}

HingePoint3D::HingePoint3D(BodyEditor* model, const MyString& id, const MyString& name, Body3D* body,
                           GLBasicObject* object)
    : Primitive3DObject(kHingePointElement, model, id, name, object), Body(body) {
    ForbidDragging(object);
    if (object) {
        Position.CopyValues(object->GetPosition());
        Orientation.Copy(object->GetOrientation());
    }
    // Registration comes last, when the pose and the body pointer are already in place, so the
    // body is handed a hinge point that is fully set up.
    if (body) body->AddHingePoint(this);
}

HingePoint3D::~HingePoint3D() {
    // Set before the body is told: a release that comes back through RemoveHingePoint then finds
    // DropReference returning false, so it cannot delete the object a second time.
    dying = true;
    Body3D* former = Body;
    Body = nullptr;
    if (former) former->RemoveHingePoint(this);
    UnlockSceneObject();
}

// References.

bool HingePoint3D::DropReference() {
    // Gives back one reference and tells whether it was the last. From a count of 2 the first call
    // leaves 1 and returns false, the next leaves 0 and returns true. A count already at 0 stays
    // there and returns false, so a release without a counted reference deletes nothing.
    if (dying || ReferenceCount <= 0) return false;
    return --ReferenceCount == 0;
}

// May delete the hinge point, so a caller without a reference of its own must not touch it
// afterwards. If it survives, Body is cleared only while it still names the releasing body.
void HingePoint3D::ReleaseFromBody(Body3D* body) {
    if (DropReference()) {
        delete this;
        return;
    }
    if (!dying && Body == body) Body = nullptr;
}

// Follows the same contract as ReleaseFromBody: the last reference deletes the object, and a pair
// that is no longer the current one leaves the pointer alone.
void HingePoint3D::Release(KinematicPair3D* pair) {
    if (DropReference()) {
        delete this;
        return;
    }
    if (!dying && KinematicPair == pair) KinematicPair = nullptr;
}

void HingePoint3D::ReleaseFromPort(Port3D* port) {
    if (DropReference()) {
        delete this;
        return;
    }
    if (!dying && Port == port) Port = nullptr;
}

void HingePoint3D::SetBody(Body3D* body) {
    // Null is ignored, so a hinge point cannot be detached this way; DetachFromBody is there for
    // that. Setting the same body again takes no second reference.
    if (!body || body == Body) return;
    Body3D* former = Body;
    // The reference of the new body is taken before the old one's is given
    // back, so that a hinge point held by its body alone survives the move.
    body->AddHingePoint(this);
    // Changed before the former body lets go: a ReleaseFromBody for the former body then no longer
    // matches Body and leaves the new pointer standing.
    Body = body;
    if (former) former->RemoveHingePoint(this);
}

void HingePoint3D::SetPair(KinematicPair3D* pair) {
    if (pair == KinematicPair) return;
    if (KinematicPair) DetachFromBody();
    KinematicPair = pair;
}

void HingePoint3D::DetachFromBody() {
    Body3D* former = Body;
    Body = nullptr;
    UnlockSceneObject();
    // The body's release may be the last reference: nothing after it.
    if (former) former->RemoveHingePoint(this);
}

void HingePoint3D::LockSceneObject() {
    if (MainGLObject) MainGLObject->LockAll();
}

void HingePoint3D::UnlockSceneObject() {
    if (MainGLObject) MainGLObject->UnlockAll();
}

// Puts the scene object at the stored Position and Orientation as seen from the body's scene
// object. Without a body, or while the object has no parent in the scene, nothing moves.
void HingePoint3D::PlaceAtStoredPose() {
    if (!MainGLObject || !MainGLObject->GetParent() || !Body) return;
    GLPosition position;
    GLOrientation orientation;
    position.CopyValues(Position);
    orientation.Copy(Orientation);
    MainGLObject->SetTransformRelativeTo(Body->GetMainGLObject(), position, orientation);
}

// Names.

Primitive3DObject* HingePoint3D::GetNameOwner() const {
    // The order decides the name: a hinge point with both a pair and a body is named after the
    // pair, and the body counts only when there is neither pair nor port. The result may be null.
    if (KinematicPair) return KinematicPair;
    if (Port) return Port;
    return Body;
}

// For an owner called Arm this gives "Arm\"; without an owner the text is empty and has no
// backslash.
void HingePoint3D::GetOwnerPrefix(MyString& out) const {
    out.AssignWide(L"");
    if (Primitive3DObject* owner = GetNameOwner()) {
        out.Assign(owner->GetName());
        out.AppendWide(L"\\");
    }
}

void HingePoint3D::GetFullName(MyString& out) const {
    GetOwnerPrefix(out);
    out.Append(Name);
}

// The backslash is added even when there is no owner, unlike in GetOwnerPrefix, so the name then
// begins with it.
void HingePoint3D::GetAbsHName(MyString& out) {
    MyString own;
    Primitive3DObject::GetAbsHName(own);
    if (Primitive3DObject* owner = GetNameOwner()) out.Assign(owner->GetName());
    else out.AssignWide(L"");
    out.AppendWide(L"\\");
    out.Append(own);
}

void HingePoint3D::GetRelHName(MyString& out) {
    MyString own;
    Primitive3DObject::GetRelHName(own);
    if (Primitive3DObject* owner = GetNameOwner()) out.Assign(owner->GetName());
    else out.AssignWide(L"");
    out.AppendWide(L"\\");
    out.Append(own);
}

// The text is allocated here and handed over as a raw pointer, so its ownership goes with the
// array.
void HingePoint3D::CollectNames(MyArray<MyString*>& names) {
    MyString* text = new MyString();
    GetOwnerPrefix(*text);
    text->Append(Name);
    names.Add(text);
}

int HingePoint3D::CheckAndRegisterName(MyArray<MyString*>& names, const MyString& prefix,
                                       const MyString& candidate) {
    (void)prefix;
    MyString own;
    // The prefix passed in is not used. The check runs with the prefix that CollectNames puts
    // before the name, so both work on the same form.
    GetOwnerPrefix(own);
    return Primitive3DObject::CheckAndRegisterName(names, own, candidate);
}

// With byPair 0 the body is the holder, otherwise the pair or, failing that, the port. Hinge point
// P1 on body Arm gives "Arm (P1)"; without a holder the bare name is returned.
void HingePoint3D::GetDisplayName(MyString& out, int byPair) {
    Primitive3DObject* holder = nullptr;
    if (!byPair) holder = Body;
    else if (KinematicPair) holder = KinematicPair;
    else holder = Port;
    if (!holder) {
        out.Assign(Name);
        return;
    }
    // An unset name yields a null pointer, which %s cannot take, so empty text stands in for it.
    out.Format(L"%s (%s)", holder->GetName().GetString() ? holder->GetName().GetString() : L"",
               Name.GetString() ? Name.GetString() : L"");
}

// Connection.

int HingePoint3D::IsConnected(int flag) {
    // A non-zero flag asks whether fewer than two holders are set: a body alone gives 1, a body
    // with a pair counts 2 and gives 0.
    if (flag) return (Body ? 1 : 0) + (KinematicPair ? 1 : 0) + (Port ? 1 : 0) < 2 ? 1 : 0;
    if (KinematicPair && KinematicPair->IsConnected(0)) return 1;
    if (Port) return Port->IsConnected(0);
    return 0;
}

// Decided by the scene tree alone: the parent object is compared with the main objects of the body
// and the pair. A port is not considered, and a parent that belongs to neither gives null.
Primitive3DObject* HingePoint3D::GetAttachedElement() {
    GLBasicObject* parent = GetMainGLParent();
    if (!parent) return nullptr;
    if (Body && Body->GetMainGLObject() == parent) return Body;
    if (KinematicPair && KinematicPair->GetMainGLObject() == parent) return KinematicPair;
    return nullptr;
}

// Collections.

void HingePoint3D::CollectGLObjects(GLObjectList& own, GLObjectList& related) {
    CollectAllGLObjects(own);
    if (KinematicPair) {
        KinematicPair->CollectAllGLObjects(related);
        const MyArray<HingePoint3D*>& others = KinematicPair->GetHingePointList();
        for (int i = 0; i < others.GetCount(); ++i) {
            // The pair's list holds this hinge point as well and can hold null entries, for
            // instance the placeholder that Joint3D::SetSecondHingePoint adds.
            if (others[i] && others[i] != this) others[i]->CollectAllGLObjects(related);
        }
    }
    if (Port) Port->CollectAllGLObjects(related);
}

void HingePoint3D::CollectParts(MyArray<Primitive3DObject*>& parts) {
    parts.Add(this);
    if (KinematicPair) {
        parts.Add(KinematicPair);
        const MyArray<HingePoint3D*>& others = KinematicPair->GetHingePointList();
        for (int i = 0; i < others.GetCount(); ++i) {
            if (others[i] && others[i] != this) parts.Add(others[i]);
        }
    }
    if (Port) parts.Add(Port);
}

// Hierarchy walk.

int HingePoint3D::BuildTreeFromBody(int& bodyCounter, int& stateCounter, Body3D* body, MyArray<Body3D*>& bodyPath,
                                    MyArray<Joint3D*>& jointPath) {
    return HierarchyWalk(bodyCounter, stateCounter, bodyPath, jointPath).FromHingePoint(this, body);
}

int HingePoint3D::ReattachToHierarchy(int& bodyCounter, int& stateCounter, KinematicPair3D* pair,
                                      MyArray<Body3D*>& bodyPath, MyArray<Joint3D*>& jointPath) {
    return HierarchyWalk(bodyCounter, stateCounter, bodyPath, jointPath).FromHingePointOfPair(this, pair);
}

int HingePoint3D::EnterFromBody(Body3D* body) {
    if (!body) return 0;
    // With neither pair nor port the branch simply ends here, which counts as success; the scene
    // object is not locked in that case.
    if (!KinematicPair && !Port) return 1;
    if (KinematicPair ? !KinematicPair->GetMainGLObject() : !Port->GetMainGLObject()) {
        if (OwnerModel) {
            // The pair goes first here as in the test above, so the element noted is the one whose
            // scene object was found missing.
            const Primitive3DObject* holder = KinematicPair;
            if (!holder) holder = Port;
            OwnerModel->NoteUnplaced(holder, BodyEditor::Unplaced::WithoutSceneObject);
        }
        return 0;
    }
    LockSceneObject();
    return KinematicPair ? kWalkGoesOn : 1;
}

int HingePoint3D::EnterFromPair(KinematicPair3D* pair) {
    if (!pair) return 0;
    if (!Body) {
        if (OwnerModel) OwnerModel->NoteUnplaced(this, BodyEditor::Unplaced::WithoutBody);
        return 0;
    }
    // The getters return a cached node whenever there is one, so nodes built for an earlier tree
    // have to be forgotten before the walk goes on.
    AbsHNode = nullptr;
    ResetGenerationNodes();
    LockSceneObject();
    if (!Body->GetMainGLObject()) return 0;
    return kWalkGoesOn;
}
