// The base of every object of the older scene kind: name, type code, place
// in the object tree, position, orientation, rotation, duplication settings
// and transformations; the factory that makes a child from its keyword; and
// the object part of the keyword/tab text form and of the XML form.
//
// Tree: an object owns its children (deleted last to first with the object)
// and its transformations. The constructor appends the new object to its
// parent's children. Nothing generates duplicates: the duplication settings
// are stored and read only.
//
// Text form: every object is a block: its keyword line, its class's keys and
// end keyword (and those of each intermediate class), then the object part:
//   ObjectName\t"<name in UTF-8>"
//   ShowReferenceFrame\t1                          (only when set)
//   Position + three value lines
//   Orientation + the orientation's fifteen lines
//   HasDuplicates, NrDuplicates, Duplicate*Offset  (version 3.2 and later)
//   Rotation
//   NumberOfChilds\t<n>
//   the n child blocks
//   BasicObjectEnd
// A child that writes nothing at the version (WritesAtVersion 0) is neither
// counted nor written, so the count always equals the blocks that follow.
//
// Reading from outside: a count is a bound, never a size to reserve; a
// negative count, a count larger than the children present, a child block cut
// short and nesting deeper than kMaxReadNesting make the read give 0. A read
// that gives 0 removes the children it added, so the tree passed in keeps
// the children it had. An unknown keyword or a value that does not scan ends
// the key loop and the lines up to the part's end keyword are dropped.
//
// XML form: an element named after the kind (D3DObjectKinds.h) holding the
// class's elements, the object part ("Name", "ShowReferenceFrame",
// "Position", "Orientation", the duplication elements when HasDuplicates is
// set, "Rotation") and "Childs" with the children's elements.
//
// No lock: the callers hold the model's simulation lock.
#pragma once

#include <string>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "legacy_scene/D3DObjectKinds.h"
#include "legacy_scene/D3DOrientation.h"
#include "legacy_scene/D3DValue.h"
#include "legacy_scene/D3DVector.h"

class D3DObjectScene;
class LegacyTextReader;
class LegacyTextWriter;
class XMLSection;

// An extra transformation of an object; the object owns it.
class D3DTransformation {
public:
    explicit D3DTransformation(int type) : type(type) {}
    D3DTransformation(const D3DTransformation&) = delete;
    D3DTransformation& operator=(const D3DTransformation&) = delete;
    virtual ~D3DTransformation() = default;

    // Appends the values bound to variables; 1 when there was one.
    virtual int CollectVariables(D3DValueList& list) = 0;
    virtual void RenameVariables(const MyString& from, const MyString& to) = 0;
    int GetType() const { return type; }

private:
    int type;
};

// Scale factors along x, y and z (type 2).
class D3DScaleTransformation : public D3DTransformation {
public:
    static constexpr int kType = 2;
    // The scale (1, 1, 1).
    D3DScaleTransformation();

    int CollectVariables(D3DValueList& list) override { return ScaleValue.CollectVariables(list); }
    void RenameVariables(const MyString& from, const MyString& to) override { ScaleValue.RenameVariables(from, to); }

    D3DVector ScaleValue;
};

class D3DBasicObject;
using D3DObjectList = MyArray<D3DBasicObject*>;
using D3DFileNameList = MyArray<MyString*>;

class D3DBasicObject {
public:
    // Readers refuse trees nested deeper than this many levels (the object
    // read first is level 1, each child one below its parent), so editors
    // and writers keep every tree within it.
    static constexpr int kMaxReadNesting = 256;

    // Appends itself to the parent's children when the parent is not null.
    D3DBasicObject(int kind, D3DObjectScene* scene, D3DBasicObject* parent);
    D3DBasicObject(const D3DBasicObject&) = delete;
    D3DBasicObject& operator=(const D3DBasicObject&) = delete;
    // Deletes the children last to first, then the transformations; the
    // scene forgets the object as selected object and active camera.
    virtual ~D3DBasicObject();

    virtual void SetName(const MyString& name);
    // Forwards to every child.
    virtual void PropagateToChildren(int value);
    // 1 when the object has a parent: the root cannot be moved, rotated or
    // scaled.
    virtual int IsMovable() const;
    virtual int IsRotatable() const;
    virtual int IsScalable() const;
    virtual int IsReservedQuery() const { return 0; }
    // Brings the object up to date after a change: every child's; 1.
    virtual int UpdateObject();
    // Appends "Object Name: ", the name and CR LF CR LF.
    virtual void GetDescription(MyString& text);
    // Appends the values of position, orientation, rotation and
    // transformations that are bound to variables to values, and every child
    // whose own collection gives 1 to objects. 1 when the object's own values
    // hold a variable.
    virtual int CollectVariables(D3DValueList& values, D3DObjectList& objects);
    virtual void UpdateFromVariables(int /*force*/) {}
    virtual void ReservedOperation(int, int, int, int) {}
    // Navigation by keyboard and mouse; nothing in the base.
    virtual void MoveWithMouse(int /*dx*/, int /*dy*/, int /*modeA*/, int /*modeB*/) {}
    // Forwards to every child; 1.
    virtual int PropagateSetting(int value);
    // The object part of the text form; 1. Classes write their keyword line
    // and own keys first.
    virtual int WriteText(LegacyTextWriter& out, double version);
    // The object part, the stream standing after the class's end keyword.
    virtual int ReadText(LegacyTextReader& in, double version);
    // The object part of the XML form; 1.
    virtual int WriteXML(MyString& out, int& depth);
    // The children of "Childs", then the object part.
    virtual int ReadXML(const XMLSection* section);
    // Forwards to every child; the list collects new copies of the names of
    // the files the scene uses (the caller owns them).
    virtual void CollectFileNames(D3DFileNameList& names);
    // Every child, then the values of position, orientation, rotation and
    // the transformations.
    virtual void RenameVariables(const MyString& from, const MyString& to);
    // Whether the text form at the version holds a block of this object:
    // IsStored in the base; kinds that an older version did not know give 0
    // below it.
    virtual int WritesAtVersion(double /*version*/) const { return IsStored; }

    void GetName(MyString& out) const { out = Name; }
    const MyString& GetName() const { return Name; }
    int GetKind() const { return Kind; }
    D3DObjectScene* GetScene() const { return Scene; }
    D3DBasicObject* GetParent() const { return Parent; }
    int GetChildCount() const { return Children.GetCount(); }
    // The child at the index; null outside the list.
    D3DBasicObject* GetChild(int index) const;
    int GetTransformationCount() const { return Transformations.GetCount(); }
    // The levels of the object's subtree as the readers count them: 1 for
    // the object alone, each child (a geometry file's sub-object too) one
    // below its parent, a part that the tree leaves out (IsListed 0) on its
    // owner's level.
    int TreeLevels() const;
    // The level of the deepest object of the subtree, counted from the top
    // of the tree (level 1): what a reader of the whole tree meets.
    int DeepestLevelFromTop() const;

    // A new child of the class the keyword names (exact, case-sensitive):
    // "D3DFrame", "D3DXFile" or "D3DFile", "D3DCube", "D3DCylinder" or
    // "D3DCilinder", "D3DCone", "D3DSquare", "D3DCircle", "D3DSphere",
    // "D3DTorus", "D3DSpiral", "D3DBeam", "D3DVectorArrow", "D3DLine",
    // "D3DCamera", "D3DLight". Null for any other keyword.
    D3DBasicObject* CreateChild(const wchar_t* keyword);
    // Removes the first occurrence from the children and deletes it; a
    // pointer that is no child is left alone.
    void DeleteChild(D3DBasicObject* child);
    // Takes the child out of the children without deleting it: 1, or 0 when
    // it is no child. The caller owns it then.
    int DetachChild(D3DBasicObject* child);
    // Appends an object without parent (or this object's own child) to the
    // children; 1, or 0 for null or an object of another parent.
    int AttachChild(D3DBasicObject* child);
    void ShowReferenceFrameOn() { ShowReferenceFrame = 1; }
    void ShowReferenceFrameOff() { ShowReferenceFrame = 0; }
    // Makes the object the scene's active camera.
    void MakeActiveCamera();
    // Makes the object the scene's selected object.
    void SelectInScene();
    // The element of the kind with WriteXML's content and the "Childs" list
    // of the stored children; 0 and nothing written for a kind without tag.
    int WriteXMLTree(MyString& out, int& depth);
    // Reads a keyword line and the block of a new child; the child, or null
    // (nothing added) when the keyword is unknown or the block fails.
    D3DBasicObject* ReadChildFromText(LegacyTextReader& in, double version);
    // A new child of the section's kind ("D3D" + the section's name) read
    // from the section; null (nothing added) when it fails.
    D3DBasicObject* ReadChildFromXML(const XMLSection* section);

    // 0 for parts that their owner writes itself.
    int IsStored = 1;
    // 0 for parts that the object tree of the editor leaves out (an arrow's
    // shaft and head); a geometry file's sub-objects are listed although
    // they are not stored.
    int IsListed = 1;
    int ShowReferenceFrame = 0;
    MyString Name;
    int HasDuplicates = 0;
    int NrDuplicates = 4;
    float DuplicatePositionOffset[3] = {0.0f, 0.0f, 0.0f};
    float DuplicateOrientationOffset[3] = {0.0f, 0.0f, 0.0f};
    float DuplicateScaleOffset[3] = {1.0f, 1.0f, 1.0f};
    // Navigation locks of position and rotation components; not stored.
    int LockPositionX = 0, LockPositionY = 0, LockPositionZ = 0;
    int LockRotationX = 0, LockRotationY = 0, LockRotationZ = 0;
    // A generated copy takes no values from variables.
    int IsGeneratedCopy = 0;
    D3DPosition Position;
    D3DOrientation Orientation;
    D3DRotation Rotation;

protected:
    // Appends a transformation (owned from then on).
    void AddTransformation(D3DTransformation* transformation);
    // Takes a transformation out of the list without deleting it.
    void RemoveTransformation(D3DTransformation* transformation);
    // The key parser of the object part (LegacyKeyResult).
    int ReadObjectKey(const std::string& line, LegacyTextReader& in, double version);
    // The children's blocks after a "NumberOfChilds" line of `count` (-1: a
    // count that did not read; the blocks present are read).
    int ReadChildBlocks(int count, LegacyTextReader& in, double version);
    // The block of one child whose keyword line has been read: a kind the
    // factory does not know is passed over whole and named
    // (LegacyKeyResult).
    int ReadChildBlock(const std::string& keyword, LegacyTextReader& in, double version);
    // Writes the blocks of the children that write at the version, with the
    // count line before them.
    void WriteChildBlocks(LegacyTextWriter& out, double version);
    // Deletes the children from the index on (those a failed read added).
    void DeleteChildrenFrom(int index);

    D3DObjectScene* Scene;
    D3DBasicObject* Parent;
    D3DObjectList Children;
    MyArray<D3DTransformation*> Transformations;

private:
    int Kind;
};

// The factory of CreateChild: a new object of the keyword's class with the
// scene and the parent (which may be null); null for an unknown keyword.
D3DBasicObject* CreateD3DObject(const wchar_t* keyword, D3DObjectScene* scene, D3DBasicObject* parent);
