// The binding of a model element to the scene objects that show it.
//
// An element has one main scene object and a list of further scene objects
// (its sub-objects). Each bound object names the element as its owner
// (GLBasicObject::SetOwner), so the editor gets from a picked object to its
// element (GLReferenceObject::Of), and an object that is destroyed tells the
// element, which forgets it (OnObjectDestroyed): an element never keeps a
// reference to a deleted scene object.
//
// The scene tree owns the objects. This class deletes an object only in
// DeleteGLObject, DeleteAllGLObjects and SetMainGLObject with the delete
// flag; its destructor only unbinds.
//
// An object is bound to at most one element: binding an object that another
// element holds makes that element forget it first.
//
// Threads: the editor's user-interface thread only; whoever shows the scene
// holds GLScene::LockRenderThreads around calls that edit its tree.
#pragma once

#include "foundation/MyArray.h"
#include "scene/GLBasicObject.h"

class GLReferenceObject : public GLObjectOwner {
public:
    // Binds the main object when it is not null.
    explicit GLReferenceObject(GLBasicObject* mainObject);
    GLReferenceObject(const GLReferenceObject&) = delete;
    GLReferenceObject& operator=(const GLReferenceObject&) = delete;

    // The element an object is bound to; null for none or for an owner that
    // is not an element.
    static GLReferenceObject* Of(const GLBasicObject* object);
    // A new object of a creatable kind (those of ChangeMainGLObjectKind) with
    // its default parameters, in the scene and without a parent; null for
    // the other kinds.
    static GLBasicObject* CreateObjectOfKind(int kind, GLObjectScene* scene);

    // Virtual operations, in the order element classes extend them.
    virtual void OnReferenceHook1(void* argument) { (void)argument; }
    virtual void OnReferenceHook2(void* argument) { (void)argument; }
    // Forgets the object: the main object becomes null when it is the
    // object, and the object leaves the list. Its owner is not touched.
    virtual void RemoveGLObject(GLBasicObject* object);
    // Makes the object the main object; the old one is unbound and, when it
    // differs from the new one and deleteOld is set, deleted. When the old
    // main object was listed, the new one takes its place in the list.
    virtual void SetMainGLObject(GLBasicObject* object, int deleteOld);
    // Replaces the main object by a new object of a creatable scene kind
    // (2 3D file, 3 block, 4 cylinder, 8 sphere, 9 torus, 10 spiral, 12
    // line, 13 spring) in the main object's scene, placed as the old one.
    // Nothing for another kind, the main object's own kind, no main object
    // or a main object outside a scene.
    virtual void ChangeMainGLObjectKind(int kind, int deleteOld);
    // The new object takes the old object's place in the scene tree and in
    // this element (main object or list position); nothing when the old
    // object is not the element's.
    virtual void ReplaceGLObject(GLBasicObject* oldObject, GLBasicObject* newObject);
    // Appends and binds an object not yet listed.
    virtual void AddGLObject(GLBasicObject* object);
    // Appends the objects not yet listed, in array order, without binding.
    virtual void AddGLObjectsFrom(const GLObjectList& objects);
    // Deletes one of the element's objects, its children and itself moved to
    // the scene root first (world places kept); others are ignored.
    virtual void DeleteGLObject(GLBasicObject* object);
    // Deletes the main object, then every listed object.
    virtual void DeleteAllGLObjects();
    // Scales every mesh among the element's objects by the factor.
    virtual void ApplyToGLObjects(double factor);
    // Unbinds the main object and every listed object; deletes none.
    virtual ~GLReferenceObject();

    // Appends the main object and then the listed objects that are neither
    // the main object nor already in the array.
    void CollectAllGLObjects(GLObjectList& out) const;
    // The main object's parent; null without a main object.
    GLBasicObject* GetMainGLParent() const;

    GLBasicObject* GetMainGLObject() const { return MainGLObject; }
    const GLObjectList& GetGLObjects() const { return GLObjects; }

    // GLObjectOwner: a bound object is being destroyed.
    void OnObjectDestroyed(GLBasicObject* object) override { RemoveGLObject(object); }

protected:
    // Makes this element the object's owner; an element that held it forgets
    // it first.
    void Bind(GLBasicObject* object);
    // Clears the object's owner when it is this element.
    void Unbind(GLBasicObject* object);

    GLBasicObject* MainGLObject;
    GLObjectList GLObjects;
};
