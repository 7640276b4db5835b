// The base of every element of the mechanical model: identifier, name,
// description, element kind, owning model, the two expression nodes of the
// element's homogeneous transformation, the active flag, and the operations
// the model calls on every element.
//
// An element's ID is the ID of its main scene object; its n-th further
// scene object (n from 0) carries "<ID>_Sub<n>". Elements find their scene
// objects again by these identifiers when a document is read (SetID with
// rebinding, ReadXML).
//
// Destroying an element deletes its scene objects; scene objects of other
// elements that hung below them survive at the scene root.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "multibody/GLReferenceObject.h"
#include "scene/GLValue.h"

class BodyEditor;
class EquationTree;
class ExpressionNode;
class XMLSection;
template <class Owner> class SettingsTable;

// Element kinds.
enum ElementKind {
    kBodyElement = 0,
    kJointElement = 1,
    kHingePointElement = 2,
    kSpringElement = 3,
    kDamperElement = 4,
    kPortElement = 5,
    kJointInteractionElement = 6,
    kFlexibleBeamElement = 7,
};

class Primitive3DObject : public GLReferenceObject {
public:
    Primitive3DObject(int kind, BodyEditor* model, GLBasicObject* mainObject);
    // The main object, when given, takes the ID.
    Primitive3DObject(int kind, BodyEditor* model, const MyString& id, const MyString& name,
                      GLBasicObject* mainObject);

    // The element an object is bound to; null for none.
    static Primitive3DObject* Of(const GLBasicObject* object);

    // GLReferenceObject: the old main object hands its place in the scene
    // tree to the new one, which then carries the element's ID. A null
    // object changes nothing.
    void SetMainGLObject(GLBasicObject* object, int deleteOld) override;
    // The base operation; the new object takes the old object's ID.
    void ReplaceGLObject(GLBasicObject* oldObject, GLBasicObject* newObject) override;
    // Every object, the main one last unless listed, is moved with its
    // children to the scene root and deleted.
    void DeleteAllGLObjects() override;
    // Deletes the scene objects.
    ~Primitive3DObject() override;

    // Appends a new text holding Name (the caller owns it).
    virtual void CollectNames(MyArray<MyString*>& names);
    // With an empty candidate: checks the characters of Name (letters,
    // digits, '_') and registers prefix + Name in names unless it is there
    // already (a new text the caller owns); 0 with the model's error text
    // set on failure. With a candidate: 0 when prefix + Name equals it, else
    // 1, nothing registered.
    virtual int CheckAndRegisterName(MyArray<MyString*>& names, const MyString& prefix, const MyString& candidate);
    // A block of the scene's grid size under the main object, locked in all
    // six directions, listed as a further object; null without a main object
    // in a scene.
    virtual GLBasicObject* CreateDefaultRepresentation();
    virtual int IsConnected(int flag) {
        (void)flag;
        return 0;
    }
    virtual int HasElement(void* a, void* b) {
        (void)a;
        (void)b;
        return 0;
    }
    // The element's share of the equation submodel; 1 on success.
    virtual int GenerateEquations(EquationTree* tree) = 0;
    // The element this one hangs from in the scene tree, or null.
    virtual Primitive3DObject* GetAttachedElement() = 0;
    // Name + "\AbsH", Name + "\RelH".
    virtual void GetAbsHName(MyString& out);
    virtual void GetRelHName(MyString& out);
    // "ID", "Name" and "Description" at the depth; 1.
    virtual int WriteXML(MyString& out, int& depth);
    // Reads "ID" (empty when missing) and binds the scene objects of that ID
    // (SetID with rebinding); "Name" and "Description" when present. 1.
    virtual int ReadXML(GLReadContext context, const XMLSection* section);
    virtual void CollectGLObjects(GLObjectList& own, GLObjectList& related) {
        (void)own;
        (void)related;
    }
    virtual void CollectParts(MyArray<Primitive3DObject*>& parts) { (void)parts; }
    // Highlights (a mesh shows alpha 0.2) or restores every object.
    virtual void SetTransparent(int flag);
    // Dashed lines from every object to its children, or none.
    virtual void SetSceneFlag(int flag);
    virtual void SetActive(int flag) { Active = flag; }
    virtual int IsActive() { return Active; }

    void SetName(const MyString& name) { Name.Assign(name); }
    const MyString& GetName() const { return Name; }
    void GetID(MyString& out) const { out.Assign(ID); }
    const MyString& GetIDText() const { return ID; }
    void SetDescription(const MyString& text) { Description.Assign(text); }
    const MyString& GetDescription() const { return Description; }
    int GetKind() const { return Kind; }
    BodyEditor* GetOwnerModel() const { return OwnerModel; }
    // The ID becomes id. With rebind, the scene object of that ID becomes the
    // main object and the objects "<id>_Sub0", "<id>_Sub1", ... up to the
    // first missing one are listed; an empty id binds nothing. Without, the
    // element's objects are renamed after the new ID.
    void SetID(const MyString& id, int rebind);
    // How often the ID of a body has been written (SetID, an edited copy
    // applied back), in any model: a model's set of its bodies' IDs holds
    // while this stays the same.
    static unsigned GetBodyIDWriteCount();
    // A hidden 4 x 4 variable named by GetAbsHName (GetRelHName), kept in
    // AbsHNode (RelHNode) and returned.
    ExpressionNode* CreateAbsHNode(EquationTree* tree);
    ExpressionNode* CreateRelHNode(EquationTree* tree);
    ExpressionNode* GetAbsHNode() const { return AbsHNode; }
    ExpressionNode* GetRelHNode() const { return RelHNode; }
    // The transformation of the main object relative to other's main object
    // (the world when other or its main object is null), row by row with the
    // translation in column 4; cached takes the world matrices of the last
    // drawing. 0 without a main object.
    int GetHMatrix(const Primitive3DObject* other, double values[16], int cached);

protected:
    // Sets the model's error text from a language key, its English text and
    // the arguments; nothing without a model.
    void ReportError(const wchar_t* key, const wchar_t* english, const wchar_t* argument, wchar_t character = 0);
    // The ID becomes id; a body's write is counted (GetBodyIDWriteCount).
    void AssignID(const MyString& id);
    // The element keys of the XML form.
    static const SettingsTable<Primitive3DObject>& ElementKeys();

    MyString ID;
    MyString Name;
    MyString Description;
    int Kind;
    BodyEditor* OwnerModel;
    ExpressionNode* AbsHNode = nullptr;
    ExpressionNode* RelHNode = nullptr;
    int Active = 1;
};
