/*
 * Keeps an element's scene objects, one main object and a list of further ones, and the owner link
 * from each bound object back to this holder. Bind and Unbind maintain that link, and the methods
 * that swap, add or delete objects change the pointers here together with it. The main object may
 * also stand in the list, so removals and replacements deal with both places.
 */
#include "multibody/GLReferenceObject.h"

#include "scene/GLCube.h"
#include "scene/GLCylinder.h"
#include "scene/GLLine.h"
#include "scene/GLMesh.h"
#include "scene/GLSTLFile.h"
#include "scene/GLSphere.h"
#include "scene/GLSpiral.h"
#include "scene/GLSpring.h"
#include "scene/GLTorus.h"

namespace {

// A new object of a kind an element's main object may take; null for the
// other kinds.
GLBasicObject* CreateReferenceObjectOfKind(int kind, GLObjectScene* scene) {
    switch (kind) {
    case GLBasicObject::kSTLFile: return new GLSTLFile(scene, nullptr);
    case GLBasicObject::kCube: return new GLCube(scene, nullptr);
    case GLBasicObject::kCylinder: return new GLCylinder(scene, nullptr);
    case GLBasicObject::kSphere: return new GLSphere(scene, nullptr);
    case GLBasicObject::kTorus: return new GLTorus(scene, nullptr);
    case GLBasicObject::kSpiral: return new GLSpiral(scene, nullptr);
    case GLBasicObject::kLine: return new GLLine(scene, nullptr);
    case GLBasicObject::kSpring: return new GLSpring(scene, nullptr);
    default: return nullptr;
    }
}

// Must accept the same kinds as the switch in CreateReferenceObjectOfKind, since
// ChangeMainGLObjectKind uses the created object without a null check.
bool IsCreatableReferenceKind(int kind) {
    switch (kind) {
    case GLBasicObject::kSTLFile:
    case GLBasicObject::kCube:
    case GLBasicObject::kCylinder:
    case GLBasicObject::kSphere:
    case GLBasicObject::kTorus:
    case GLBasicObject::kSpiral:
    case GLBasicObject::kLine:
    case GLBasicObject::kSpring: return true;
    default: return false;
    }
}

} // namespace

GLReferenceObject::GLReferenceObject(GLBasicObject* mainObject) : MainGLObject(mainObject) {
    if (mainObject) Bind(mainObject);
}

GLReferenceObject::~GLReferenceObject() {
    // The objects are released, not deleted; clearing their owner keeps them from pointing at a
    // destroyed holder.
    if (MainGLObject) Unbind(MainGLObject);
    for (int i = 0; i < GLObjects.GetCount(); ++i)
        Unbind(GLObjects[i]);
    GLObjects.RemoveAll();
    MainGLObject = nullptr;
}

GLBasicObject* GLReferenceObject::CreateObjectOfKind(int kind, GLObjectScene* scene) {
    return CreateReferenceObjectOfKind(kind, scene);
}

GLReferenceObject* GLReferenceObject::Of(const GLBasicObject* object) {
    // The owner may be of another class or absent; the cast gives null in both cases.
    return object ? dynamic_cast<GLReferenceObject*>(object->GetOwner()) : nullptr;
}

void GLReferenceObject::Bind(GLBasicObject* object) {
    GLObjectOwner* owner = object->GetOwner();
    if (owner == this) return;
    // An object has one owner, so a previous reference object must drop it from its main pointer
    // and list before the link is moved here.
    if (GLReferenceObject* previous = dynamic_cast<GLReferenceObject*>(owner)) previous->RemoveGLObject(object);
    object->SetOwner(this);
}

void GLReferenceObject::Unbind(GLBasicObject* object) {
    // The owner is checked first, so an object that has since been bound elsewhere keeps its new
    // owner.
    if (object && object->GetOwner() == this) object->SetOwner(nullptr);
}

void GLReferenceObject::RemoveGLObject(GLBasicObject* object) {
    if (!object) return;
    if (object == MainGLObject) MainGLObject = nullptr;
    const int index = GLObjects.Find(object);
    if (index >= 0) GLObjects.RemoveAt(index);
}

void GLReferenceObject::SetMainGLObject(GLBasicObject* object, int deleteOld) {
    GLBasicObject* old = MainGLObject;
    if (old && old != object) Unbind(old);
    // The old main object's slot is looked up before the pointer changes, so that the new object
    // takes the same place in the list. With a null object that slot becomes null, which is why
    // loops over the list have to tolerate null entries.
    const int index = old ? GLObjects.Find(old) : -1;
    MainGLObject = object;
    if (index >= 0) GLObjects[index] = object;
    if (object) Bind(object);
    // Deleted last, when neither the main pointer nor its list slot refers to it. With deleteOld 0
    // the old object lives on without this owner.
    if (object != old && old && deleteOld) delete old;
}

void GLReferenceObject::ChangeMainGLObjectKind(int kind, int deleteOld) {
    GLBasicObject* old = MainGLObject;
    // Checked before anything is created: a missing main object or scene, an unchanged kind or one
    // that can't be created leaves everything as it was.
    if (!old || old->GetKind() == kind || !old->GetScene() || !IsCreatableReferenceKind(kind)) return;
    GLBasicObject* object = CreateReferenceObjectOfKind(kind, old->GetScene());
    // A mesh also takes the old object's properties (GLMesh::CopyTransformFrom).
    object->CopyTransformFrom(old);
    SetMainGLObject(object, deleteOld);
}

void GLReferenceObject::ReplaceGLObject(GLBasicObject* oldObject, GLBasicObject* newObject) {
    if (!oldObject || !newObject || oldObject == newObject) return;
    const int index = GLObjects.Find(oldObject);
    // Only an object held here, as main or in the list, may be replaced.
    if (oldObject != MainGLObject && index < 0) return;
    oldObject->ReplaceWith(newObject);
    if (oldObject == MainGLObject) MainGLObject = newObject;
    if (index >= 0) GLObjects[index] = newObject;
    // The old object is released but not deleted, so it remains the caller's concern.
    Unbind(oldObject);
    Bind(newObject);
}

void GLReferenceObject::AddGLObject(GLBasicObject* object) {
    if (!object || GLObjects.Find(object) >= 0) return;
    GLObjects.Add(object);
    Bind(object);
}

void GLReferenceObject::AddGLObjectsFrom(const GLObjectList& objects) {
    for (int i = 0; i < objects.GetCount(); ++i) {
        // Unlike AddGLObject, this lists the objects without binding them, so their owner stays as
        // it was.
        if (objects[i] && GLObjects.Find(objects[i]) < 0) GLObjects.Add(objects[i]);
    }
}

void GLReferenceObject::DeleteGLObject(GLBasicObject* object) {
    if (!object) return;
    const int index = GLObjects.Find(object);
    if (object != MainGLObject && index < 0) return;
    // Both references are dropped before the delete, so the holder is left with no pointer to the
    // dead object.
    if (index >= 0) GLObjects.RemoveAt(index);
    if (object == MainGLObject) MainGLObject = nullptr;
    Unbind(object);
    object->DetachToRoot(true, nullptr);
    delete object;
}

void GLReferenceObject::DeleteAllGLObjects() {
    DeleteGLObject(MainGLObject);
    GLObjectList copy;
    // DeleteGLObject removes entries from GLObjects, so the loop runs over a copy. It is taken
    // after the main object is gone, so a main object that was also listed isn't visited again.
    copy.AppendArray(GLObjects);
    for (int i = 0; i < copy.GetCount(); ++i)
        DeleteGLObject(copy[i]);
}

void GLReferenceObject::ApplyToGLObjects(double factor) {
    GLObjectList objects;
    // The collected list holds each object once, so a mesh that is both main and listed is scaled
    // by 2 for factor 2, not by 4.
    CollectAllGLObjects(objects);
    for (int i = 0; i < objects.GetCount(); ++i) {
        if (GLMesh* mesh = objects[i]->AsMesh()) mesh->ScaleBy(factor);
    }
}

void GLReferenceObject::CollectAllGLObjects(GLObjectList& out) const {
    // Appends to what the caller already has in out, skipping objects found there, so several
    // holders can be gathered into one list.
    if (MainGLObject && out.Find(MainGLObject) < 0) out.Add(MainGLObject);
    for (int i = 0; i < GLObjects.GetCount(); ++i) {
        GLBasicObject* object = GLObjects[i];
        if (object && object != MainGLObject && out.Find(object) < 0) out.Add(object);
    }
}

GLBasicObject* GLReferenceObject::GetMainGLParent() const { return MainGLObject ? MainGLObject->GetParent() : nullptr; }
