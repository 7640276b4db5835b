// The base of every object of a 3D scene: frames, primitives, meshes, 3D-file
// objects, cameras and lights.
//
// The objects of a scene form one tree under the scene's root frame. Each
// object knows its parent, owns its children and is placed relative to its
// parent by a position, an orientation and a scale made of animation values
// that may be bound to simulation variables (local transformation =
// translation x orientation x scale; the scale is left out when all three
// factors are exactly 1). The world transformation is the parent's world
// transformation times the local one.
//
// Kinds (fixed at construction): 0 frame, 1 X file, 2 STL file, 3 cube,
// 4 cylinder, 5 cone, 6 square, 7 circle, 8 sphere, 9 torus, 10 spiral,
// 11 vector arrow, 12 line, 13 spring, 14 camera, 15 light.
//
// Every object has an identifier of the process's object table
// (GLObjectTable) from construction to destruction: the name it loads into
// OpenGL's selection buffer, which picking decodes back into the object.
//
// Ownership: an object owns its children and its extra transformations and
// deletes them when it is destroyed; it does not own its scene, parent, owner
// or export reference. Destroying an object tells the scene to forget it
// (selection, current object, camera and light lists), takes it out of its
// parent's children, deletes its children (last first) and transformations
// (last first) and then tells its owner.
//
// Threads: these classes take no lock. Tree edits and drawing run on the
// thread that edits the scene, with the render threads of the scene's windows
// held off by the callers (GLScene::LockRenderThreads); DeleteChildObject is
// the one operation that takes those locks itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "scene/GLColor.h"
#include "scene/GLOrientation.h"
#include "scene/GLSurface.h"
#include "scene/GLValue.h"
#include "scene/GLVector.h"
#include "scene/GLVectorMath.h"

template <class Owner> class SettingsTable;
class GLBasicObject;
class GLCamera;
class GLCameraViewport;
class GLMesh;
struct GLFont;
struct GLMouseEvent;
struct MyPoint;
class GLObjectScene;
class GLTransformation;
class XMLSection;

using GLObjectList = MyArray<GLBasicObject*>;

// An object of the embedding application that owns a scene object; told once
// when the object is destroyed.
class GLObjectOwner {
public:
    virtual void OnObjectDestroyed(GLBasicObject* object) = 0;

protected:
    ~GLObjectOwner() = default;
};

class GLBasicObject {
public:
    enum Kind {
        kFrame = 0,
        kXFile = 1,
        kSTLFile = 2,
        kCube = 3,
        kCylinder = 4,
        kCone = 5,
        kSquare = 6,
        kCircle = 7,
        kSphere = 8,
        kTorus = 9,
        kSpiral = 10,
        kVectorArrow = 11,
        kLine = 12,
        kSpring = 13,
        kCamera = 14,
        kLight = 15,
        kFigure = 16,  // the flat figures of a drawing and their handles
    };

    // The parent is the given one, else the scene's root frame, else none;
    // the object appends itself to its parent's children (when the array
    // cannot grow it stays out of them with the parent set).
    GLBasicObject(int kind, GLObjectScene* scene, GLBasicObject* parent);
    GLBasicObject(const GLBasicObject&) = delete;
    GLBasicObject& operator=(const GLBasicObject&) = delete;

    // Virtual operations, in the order subclasses extend them.
    // Draws the object's bounding box: nothing here.
    virtual void DrawBoundingBox() {}
    // Copies the class's own properties to another object: nothing here.
    virtual void CopyPropertiesTo(GLBasicObject* target) { (void)target; }
    virtual ~GLBasicObject();
    virtual void SetName(const MyString& text) { name.AssignWide(text.GetString()); }
    // Puts the replacement in this object's place: it takes the parent, the
    // index among the parent's children, the children, the transformations,
    // the animated values with their bindings, the name, the reference-frame
    // flag, the selection, the locks and the move and rotate permissions.
    // This object is left with constant values and no parent, children or
    // transformations; the caller deletes it. 0 (nothing changes) for a null
    // replacement, one that has children, or this object itself; else 1.
    virtual int ReplaceWith(GLBasicObject* replacement);
    // Position numbers, orientation and scale numbers of the source.
    virtual void CopyTransformFrom(const GLBasicObject* source);
    // With withChildren, first moves the children (last first) under target
    // (the root frame when null); then moves this object under the root
    // frame. World places are kept.
    virtual void DetachToRoot(bool withChildren, GLBasicObject* target);
    // False without a parent (the root frame); else the permission when
    // checkPermission is set, true otherwise.
    virtual bool IsMovable(bool checkPermission);
    virtual bool IsRotatable(bool checkPermission);
    virtual bool IsScalable(bool checkPermission);
    // Multiplies the position and the scale numbers by the factor.
    virtual void ScaleBy(double factor);
    // Appends the bound values of position, orientation, rotation and the
    // transformations, then asks each child, appending the children that
    // answer true to objects. True when this object's own parts added a value.
    virtual bool CollectVariableValues(GLValueList& values, GLObjectList& objects);
    // Refreshes the orientation's matrix; forced when asked or when the object
    // carries transformations.
    virtual void UpdateOrientation(bool force);
    // Moves or turns the object relative to the camera (interactive moves,
    // GLBasicObjectMove.cpp). The right button alone turns the object about
    // its own origin around the camera's axes (about the view axis in depth
    // mode 1), half a degree per pixel; the left button moves it across the
    // view by the pixel size at the object (along the view axis in depth
    // mode 1, perspective cameras only). With rotateOnly set the left button
    // turns as the right one does. Nothing without a camera or a button, or
    // when the object may not move or turn.
    virtual void MoveWithMouse(GLCameraViewport* viewport, GLCamera* camera, GLMouseEvent* mouse, const MyPoint& point,
                               double dx, double dy, int depthMode, int rotateOnly);
    // Adds the differences to the unlocked position components; true.
    virtual bool MoveBy(int unused, double dx, double dy, double dz);
    // A drag of the selected object in a frame (mode 0 the root frame's, 1
    // the parent's, 2 its own, 3 the camera's) under the object's six locks
    // and the mouse's axis constraint. A fully locked object hands the drag
    // to its parent (dragged then names the object the drag began on);
    // rotations go about the frame's axes, moves along one axis or across
    // the grid plane, snapped when the mouse asks for it; the scene shows
    // the new value as its info text and the frame's move marker. True when
    // the drag was taken (moved then names the object that took it); false
    // lets the scene try another mode.
    virtual bool DragWithMouse(GLCameraViewport* viewport, int mode, GLCamera* camera, GLBasicObject* dragged,
                               GLMouseEvent* mouse, const MyPoint& point, double dx, double dy, int rollMode,
                               int rotateOnly, GLBasicObject** moved);
    // Asks every child to add its file names.
    virtual void CollectFileNames(MyArray<MyString*>& names);
    // A new string per bound value (collection order, duplicates kept); the
    // caller owns them.
    virtual void CollectVariableNames(MyArray<MyString*>& names);
    // List 0 sets the selection and, with updateHandles, the handles: kind 3
    // rotate handles, kind 2 move handles, anything else (or deselecting)
    // neither (answer 0). Lists 1 and 2 set their flag. Answers the value, or
    // the list number for a list outside 0..2.
    virtual int SetSelectionState(int value, int list, int handleKind, bool updateHandles);
    virtual int GetSelectionState(int list);
    // Draws the object in one pass of the scene's render (mode: bit value 4
    // the solo pass; the two low bits 0 both kinds, 1 the main pass, 2 the
    // overlay pass, 3 neither). In the solo pass an object that is not solo
    // only passes the pass on to its children and answers whether any of
    // them drew; a hidden object draws nothing and answers true. Otherwise
    // (GLBasicObjectDraw.cpp) the local transformation is applied when asked;
    // the main pass draws the reference frame; the children render (below a
    // solo object without the solo bit), each on its parent's model-view
    // matrix and with a dotted link when links are shown; the main pass
    // places and draws the handles, the root's overlay pass its grid plane,
    // the main pass of a selected object its bounding box; last the
    // duplicates. False when a child answered false.
    virtual bool Render(bool applyTransformation, int mode);
    virtual bool IsHandle() { return false; }
    // Called over the tree for an object about to be destroyed: passed on to
    // the children unless the object is this one.
    virtual void ForgetObject(GLBasicObject* object);
    virtual GLMesh* AsMesh() { return nullptr; }
    virtual void ReleaseGLResources() {}
    // Prepares ray tracing of the subtree: each child collects with the
    // OpenGL matrix set to its world transformation (the list passes on
    // unchanged; meshes add their world-space primitives); then an object
    // with duplicates collects once more per copy, with its own and its
    // parent's values set for the copy and restored afterwards.
    virtual void CollectRayPrimitives(MyArray<GLMesh*>* meshes);
    virtual void SetHighlight(void* argument) { (void)argument; }
    // Persistence (GLBasicObjectXml.cpp). A class with keys of its own
    // overrides these and calls the base operation first (the frame writes
    // its "ScaleValue" before the base keys of the older form), so that the
    // common keys and the children always lead the element.
    //
    // The current XML form: the object's keys and its "ChildObjects3D" (the
    // object element itself is the caller's); 1. Children that are not saved
    // and lights (with their subtrees) are left out.
    virtual int WriteXML(MyString& out, int& depth);
    // 0 for a missing section, else 1. Missing keys keep their values; the
    // children read are appended to the present ones. The context goes
    // unchanged to every value read and to every child.
    virtual int ReadXML(GLReadContext context, const XMLSection* section);
    // The older XML form ("Childs", the older orientation form, export
    // mode): 0 for a missing section, else 1.
    virtual int ReadXMLOld(GLReadContext context, const XMLSection* section);
    // 1; a child whose kind has no older name is skipped (logged) and the
    // element stays balanced.
    virtual int WriteXMLOld(MyString& out, int& depth);
    // The keyword/tab text of the older scene kind: the common block (name,
    // transformation relative to the reference, children, "BasicObjectEnd").
    // A class writes its head lines first and then calls this. The list must
    // not be null; its objects follow the children. 1.
    virtual int WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                             GLBasicObject* reference);
    virtual void ReservedOperation() {}
    // Follows the rename of a submodel: the children first, then every
    // animated value of this object (position; the orientation's direction,
    // up, angles, Euler parameters and rotation parameter; scale; rotation)
    // replaces the old path at the front of its bound variable's name.
    virtual void RenameVariables(const MyString& oldPath, const MyString& newPath);

    // Drawing aids (GLBasicObjectDraw.cpp), in the current model-view frame,
    // with the scene's settings (none without a scene).
    // The axes of the object's frame up to 0.85 size in red, green and blue
    // with cone heads (cached per size and thickness) and, when the scene has
    // an outline font, their letters facing the active camera. Nothing while
    // the scene picks or for size 0.
    void DrawReferenceFrame(double size, double thickness);
    // Filled (normals per corner; with bothSides each triangle once more in
    // the opposite winding) or as outlines of line width 1; true.
    bool DrawTriangles(const MyArray<GLTriangle>& triangles, bool outline, bool bothSides);
    // The handles placed for this frame (PlaceHandles), then no longer placed.
    void DrawMoveHandles();
    void DrawRotateHandles();
    // The root's grid plane across the active camera's view, the move marker
    // and the checkerboard; the flat line grid in a 2D scene. Nothing while
    // the scene picks.
    void DrawGrid();
    // The selection box's colour after the three selection states.
    void GetSelectionColour(GLColor& out) const;
    // Places the move handles (rotation false) or the rotation handles of
    // this frame when the selection shows them (force: as if it did): sized
    // after the mesh (this object's, else the given one) or the scene's frame
    // size, along the one axis the locks leave free, or all three. A fully
    // locked object hands the handles to its parent.
    void PlaceHandles(bool rotation, GLMesh* mesh, bool force);
    // The most copies an object draws of itself (the object included); a
    // larger count read or set is cut to it.
    static constexpr int kMaxDuplicates = 1000;

    // Tree.
    GLBasicObject* GetParent() const { return parent; }
    GLObjectScene* GetScene() const { return scene; }
    int GetChildCount() const { return children.GetCount(); }
    // How often, over all objects, a child was searched for in its parent's
    // children because its noted place did not hold (the lists' cost).
    static long long GetChildSearchCount();
    // Null outside 0..count-1.
    GLBasicObject* GetChildObject(int index) const;
    // True for a child or a descendant of one; false for this object.
    bool IsDescendant(const GLBasicObject* object) const;
    // How many objects the walks of transformation chains (relative and
    // world matrices not cached) and of descendant tests have stepped
    // through, in all scenes since the program began (their cost).
    static long long GetChainStepCount();
    // Under the scene's render-thread locks: clears the scene's variable
    // bindings, takes the child out and deletes it. Nothing without a scene or
    // when the locks cannot be taken.
    void DeleteChildObject(GLBasicObject* child);
    // Appends the meshes of the subtree, pre-order.
    void CollectMeshes(MyArray<GLMesh*>& meshes);

    // Names and identifiers.
    // The object's properties text (the dialogs' Object Properties page);
    // the base object has none and leaves the text empty.
    virtual void GetPropertiesText(MyString* text) {
        if (text) text->Empty();
    }
    void GetName(MyString& out) const { out.AssignWide(name.GetString()); }
    const MyString& GetNameText() const { return name; }
    void GetID(MyString& out) const { out.AssignWide(id.GetString()); }
    const MyString& GetIDText() const { return id; }
    void SetID(const wchar_t* text) { id.AssignWide(text ? text : L""); }
    // Pre-order: every object without an identifier gets prefix and counter
    // ("B1"), and the counter goes up.
    void AssignIDs(const wchar_t* prefix, int& counter);
    // Empties the identifiers of the subtree.
    void ClearIDs();
    // Post-order: adds every object with an identifier to the scene's
    // selection list 0, keeping what is selected.
    void SelectObjectsWithID(int handleKind, bool makeCurrent);
    // Pre-order: the first object of the subtree with that identifier.
    GLBasicObject* FindObjectByID(const MyString& text);

    // Flags; recursive ones set the whole subtree.
    void SetShowReferenceFrame(int value, bool recursive);
    int GetShowReferenceFrame() const { return showReferenceFrame; }
    void SetDrawSolo(int value, bool recursive);
    void SetDrawHidden(int value, bool recursive);
    int GetDrawSolo() const { return drawSolo; }
    int GetDrawHidden() const { return drawHidden; }
    void SetShowGrid(int value) { showGrid = value; }
    int GetShowGrid() const { return showGrid; }
    void SetSaved(int value, bool recursive);
    int GetSaved() const { return saved; }
    void SetMovable(int value) { movable = value; }
    void SetRotatable(int value) { rotatable = value; }
    // Sets all six locks; 1.
    int LockAll();
    // Clears all six locks; 0.
    int UnlockAll();
    void SetShowChildLinks(int value) { showChildLinks = value; }
    void SetHandlesOnSelf() { handlesOnSelf = 1; }
    void SetReversed(int value) { reversed = value; }
    int GetReversed() const { return reversed; }
    int IsListed() const { return listed; }
    int GetKind() const { return kind; }
    // The object's identifier in the object table: its selection-buffer
    // name, never 0, fixed for the object's life.
    uint32_t GetObjectId() const { return objectId; }
    // The element name of a kind in the older XML form and the copy format
    // ("Frame", "File", "Cube", ...); the empty text for kinds outside 0..15.
    static const wchar_t* OldKindName(int kind);
    // The name of a kind shown to the user ("Frame", "X-File", "Block",
    // "Sphere (Ellipsoid)", ..., "2D Object" for the figures); "Unknown" for
    // any other number.
    static const wchar_t* GetKindName(int kind);
    const wchar_t* GetKindName() const { return GetKindName(kind); }
    // The element name of a kind in the current XML form ("Frame3D", ...);
    // the empty text for kinds outside 0..15.
    static const wchar_t* KindElementName(int kind);
    // Assigns the older element name of this object's kind; a kind without
    // one leaves the text as it was.
    void GetOldKindName(MyString& out) const;

    // Children made from elements (GLObjectFactory.cpp). From a child
    // element of "ChildObjects3D": creates the child of that kind (this
    // object's scene, this object as parent) and lets it read the element;
    // 1 when a child was made, else 0 (unknown names, "XFile3D", "Cone3D",
    // "Light3D", kinds whose class is not in this library).
    int CreateChildFromElement(GLReadContext context, const XMLSection* element);
    // The children of "ChildObjects3D" (older: of "Childs", made by their
    // older names) read (GLObjectNesting.h: at once, or from the thread's
    // list of those still to read), and one of them.
    void ReadChildElements(GLReadContext context, const XMLSection* list, bool older);
    void ReadChildElement(GLReadContext context, const XMLSection* element, bool older);
    // The children's elements in the current form (older: in the older
    // form, relative to this object) written at the depth
    // (GLObjectNesting.h), and written at once.
    void WriteChildElements(MyString& out, int& depth, bool older);
    void WriteChildren(MyString& out, int& depth, bool older);
    void WriteOlderChildren(MyString& out, int& depth);
    // From an older element name: the new child, nothing read into it; null
    // for a null or unknown name. "Cone" makes a cylinder without upper
    // radius that is not centred in its origin.
    GLBasicObject* CreateChildByOldKindName(const wchar_t* name);
    // Whether CreateChildByOldKindName makes a child for the name: a known
    // older element name of a kind this library has.
    static bool CanCreateOldKind(const wchar_t* name);
    // An object element that made no child is passed over with a word:
    // "The object "N" of the unknown kind "K" was passed over" ("An object of
    // the unknown kind "K" ..." without a "Name"), noted for the reader's
    // caller while an XmlValueProblems scope is open, else one line in the
    // platform log.
    static void TellPassedOver(const XMLSection* element);
    // Says what a reader passed over the same way: a note of the innermost
    // XmlValueProblems scope, else a platform log line.
    static void TellReader(const std::wstring& text);

    // Objects as text (GLBasicObjectScenery.cpp), the form of the object
    // clipboard and of scenery files. Writes the object's whole element of
    // the older form: the start tag named by its kind (OldKindName), the body
    // (WriteXMLOld) and the end tag; 1 (0, nothing written, for a kind
    // without an older name).
    int WriteOldXMLElement(MyString& out, int& depth);
    // Makes a child of the kind the element names and reads it (ReadXMLOld,
    // an empty document as context). The first camera that the read added to
    // the scene's list becomes the active one. Null for a null element or an
    // unknown name; a child that fails to read is deleted again.
    GLBasicObject* CreateChildFromOldXML(const XMLSection* element);

    // Scenery files (GLBasicObjectScenery.cpp): XML files whose "Scenery3D"
    // element (the root or a child of it) holds objects in the older form.
    // Loads the file as a new last child frame, named after the file's title
    // and remembering the file's name; without keep, the children that were
    // there before are deleted. A scene without a camera gets one under this
    // object, made active. Null when the file cannot be loaded, holds no
    // object, or an object fails to read; the frame made for the file is then
    // deleted again, so that the tree is as it was.
    GLBasicObject* LoadScenery(const wchar_t* fileName, int keep);
    // Loads the file again in place of every frame of the subtree that was
    // loaded from it (names compared ignoring case); the old frame is deleted
    // under the render-thread locks. With add, a file that no frame came from
    // is loaded as a new last child. 1 when a frame was reloaded or added.
    int ReloadScenery(const wchar_t* fileName, int add);

    // Matrix-variable export. Writes the whole older element of the object
    // (start and end tag included) with, in place of its position and
    // orientation, its transformation relative to the reference (null: the
    // parent when relative is nonzero, else the world), bound to the
    // elements "<prefix><matrix variable>[r,c]" of a 4x4 matrix variable
    // when a matrix variable name is set. relative 0 writes the children
    // flat (the list's objects and the owner's children, relative to this
    // object). 1.
    int ExportXML(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                  GLBasicObject* reference);
    // binding: 0 position only, 1 orientation only, 2 both.
    void SetMatrixVariable(const MyString& variableName, int binding);
    const MyString& GetMatrixVariableName() const { return matrixVariableName; }
    int GetMatrixBinding() const { return matrixBinding; }
    void SetListed(int value) { listed = value; }
    const MyString& GetSceneryFileName() const { return sceneryFileName; }
    void SetSceneryFileName(const MyString& text) { sceneryFileName.AssignWide(text.GetString()); }
    // Duplicates drawn of the object: count and the offsets of position,
    // orientation and scale from one copy to the next.
    void SetDuplicates(int has, int count, const double pos[3], const double ori[3], const double scaleOffset[3]);
    int GetHasDuplicates() const { return hasDuplicates; }
    int GetNrDuplicates() const { return nrDuplicates; }
    // The three offsets of position, orientation (Bryant angles) and scale.
    const double* GetDuplicatePositionOffset() const { return duplPosOffset; }
    const double* GetDuplicateOrientationOffset() const { return duplOriOffset; }
    const double* GetDuplicateScaleOffset() const { return duplScaleOffset; }

    // Component 0, 1 or 2 of the vector; 0 for any other index.
    static double GetComponentValue(const GLVector& vector, int index);
    // The handles placed for the current frame (PlaceHandles).
    int GetMoveHandlesPlaced() const { return moveHandlesPlaced; }
    int GetMoveHandlesAxis() const { return moveHandlesAxis; }
    const double* GetMoveHandlesSize() const { return moveHandlesSize; }
    const double* GetMoveHandlesCentre() const { return moveHandlesCentre; }
    int GetRotateHandlesPlaced() const { return rotateHandlesPlaced; }
    int GetRotateHandlesAxis() const { return rotateHandlesAxis; }
    const double* GetRotateHandlesSize() const { return rotateHandlesSize; }
    const double* GetRotateHandlesCentre() const { return rotateHandlesCentre; }
    int GetHandlesOnSelf() const { return handlesOnSelf; }
    // The move marker that a move leaves on its frame for a few drawings.
    int GetMarkerCountdown() const { return markerCountdown; }
    const double* GetMarkerPosition() const { return markerPosition; }
    double GetMarkerSize() const { return markerSize; }

    // Transformation chain.
    // The transformation from this object's frame to the reference's (null:
    // the world). With useCache the cached world matrices are used (see
    // UpdateWorldMatrices); otherwise the chain is built from the current
    // values, each orientation recomputed.
    void GetMatrixRelativeTo(GLBasicObject* reference, GLMATRIX* out, bool useCache);
    // Sets position and orientation so that the matrix relative to the
    // reference becomes m: relative to the parent, m is the new local
    // transformation; relative to this object, m is applied in the object's
    // own frame; relative to another object (not for an object without
    // parent), through the parent's matrix relative to it. The scale stays.
    void SetMatrixRelativeTo(GLBasicObject* reference, const GLMATRIX* m);
    // The matrix relative to the reference as a position and an orientation.
    void GetTransformRelativeTo(GLBasicObject* reference, GLPosition& outPosition,
                                GLOrientation& outOrientation);
    // Places this object at the position and orientation relative to the
    // reference; when the reference is a child, the child is moved instead.
    void SetTransformRelativeTo(GLBasicObject* reference, GLPosition& inPosition,
                                GLOrientation& inOrientation);
    // Re-parents the object (null: the root frame) without moving it in the
    // world; its own scale stays. A new parent inside the object's subtree is
    // first moved under the root frame. 0 (nothing changes) when the new
    // parent is the present one or this object, when there is no root frame
    // to fall back on, or for the root frame itself; else 1.
    int MoveToParent(GLBasicObject* newParent);
    // On the root only: the cached world matrix of every object of the tree
    // from the stored orientation matrices; with ownedOnly, only the subtrees
    // of children that have an owner.
    void UpdateWorldMatrices(bool ownedOnly);
    const GLMATRIX& GetWorldMatrix() const { return worldMatrix; }
    // Multiplies the current OpenGL matrix by the local transformation, and by
    // the whole chain from the root down to this object.
    void ApplyTransform();
    void ApplyWorldTransform();
    // The local transformation; fresh recomputes the orientation's matrix
    // from its values first.
    void GetLocalMatrix(GLMATRIX* out, bool fresh);

    // While a WorldPoseScope lives on a thread, the world matrix of an object
    // (GetMatrixRelativeTo the world, not cached) is kept once computed, so
    // that a walk asks each object of a chain once: it is its parent's kept
    // matrix times its own local transformation, the very product a walk
    // from the top makes. An object's kept matrix, and those of its subtree,
    // go when its pose is set (SetMatrixRelativeTo, a read of its keys, a
    // copy of another's), when it changes parent, or when its position,
    // orientation or scale is handed out. For bulk edits that move objects
    // only so: values bound to variables must not change while it lives.
    // Scopes nest (the outermost decides).
    class WorldPoseScope {
    public:
        WorldPoseScope();
        ~WorldPoseScope();
        WorldPoseScope(const WorldPoseScope&) = delete;
        WorldPoseScope& operator=(const WorldPoseScope&) = delete;

    private:
        bool outermost;
    };

    // Parts.
    GLPosition& GetPosition() {
        PoseChanging();
        return position;
    }
    GLOrientation& GetOrientation() {
        PoseChanging();
        return orientation;
    }
    GLScale& GetScale() {
        PoseChanging();
        return scale;
    }
    GLRotation& GetRotation() { return rotation; }
    // The object takes the transformation (appended); 0 when the list cannot
    // grow (the transformation is not taken then).
    int AddTransformation(GLTransformation* transformation);
    int GetTransformationCount() const { return transformations.GetCount(); }
    GLTransformation* GetTransformation(int index) const;

    void SetOwner(GLObjectOwner* value) { owner = value; }
    GLObjectOwner* GetOwner() const { return owner; }
    int GetLock(int axis) const;
    void SetLock(int axis, int value);

protected:
    // Persistence helpers: the duplicate and lock keys of both forms (reset
    // to no duplicates, 4 copies, first), the exported transformation and
    // the children of a flat export.
    void ReadDuplicatesAndLocks(GLReadContext context, const XMLSection* section);
    void ReadCommonKeys(GLReadContext context, const XMLSection* section, bool older);
    // The settings-table rows of the keys both forms share: the flags before
    // the names (the current form writes the reference frame's only when it
    // is set), the duplicates' flag and count (only for an object with
    // duplicates; the count is cut to what can be drawn when read) and the
    // six locks (the current form writes only those that are set).
    static const SettingsTable<GLBasicObject>& FlagKeys(bool older);
    static const SettingsTable<GLBasicObject>& DuplicateKeys();
    static const SettingsTable<GLBasicObject>& LockKeys(bool older);
    void WriteExportedTransform(MyString& out, int& depth);
    void WriteFlatChildren(MyString& out, int& depth);
    // Drawing helpers (GLBasicObjectDraw.cpp): the dotted link to a child
    // with its arrow head half way, and the letters of the reference frame.
    void DrawChildLink(GLBasicObject* child);
    void DrawFrameLetters(double size, const GLFont& font);
    // Takes the child out of the children (its only occurrence); 1 when
    // found. The child must be alive.
    int RemoveChild(GLBasicObject* child);
    // Appends the child to the children, noting its place.
    void AppendChild(GLBasicObject* child);
    // The index of the living child among the children, or -1: its noted
    // place less the places before it that went; when that does not hold, a
    // search, and every child's place noted again.
    int FindChild(const GLBasicObject* child);
    // Notes each child's index as its place; no place has gone since.
    void NoteChildren();
    // The kept world matrices of this object's subtree go (see
    // WorldPoseScope); call before its pose or parent changes.
    void PoseChanging() {
        if (poseStamp.load(std::memory_order_relaxed) != 0) ForgetWorldPoses();
    }

    GLObjectOwner* owner = nullptr;
    // Matrix-variable export.
    int exportRelativeToParent = 1;
    MyString exportPrefix;
    GLObjectList* exportList = nullptr;
    GLBasicObject* exportReference = nullptr;
    int exportAsMatrix = 0;
    // Reference-frame drawing: the arrow heads' cone for the size and
    // thickness below.
    MyArray<GLTriangle> FrameArrowMesh;
    double FrameArrowSize = 1.0;
    double FrameArrowThickness = 1.0;
    int showReferenceFrame = 0;
    unsigned char drawSolo = 0;
    unsigned char drawHidden = 0;
    int selectedInList0 = 0;
    int selectedInList1 = 0;
    int selectedInList2 = 0;
    int showGrid = 0;
    int showChildLinks = 0;
    // Move marker and handles of interactive moves.
    int markerCountdown = 0;
    double markerPosition[3] = {0, 0, 0};
    double markerSize = 1.0;
    int rotateHandlesPlaced = 0;
    int rotateHandlesAxis = -1;
    double rotateHandlesCentre[3] = {0, 0, 0};
    double rotateHandlesSize[3] = {1, 1, 1};
    int moveHandlesPlaced = 0;
    int moveHandlesAxis = -1;
    double moveHandlesCentre[3] = {0, 0, 0};
    double moveHandlesSize[3] = {1, 1, 1};
    int showRotateHandles = 0;
    int showMoveHandles = 0;
    int handlesOnSelf = 0;
    // Duplicates drawn of the object.
    int hasDuplicates = 0;
    int nrDuplicates = 4;
    double duplPosOffset[3] = {0, 0, 0};
    double duplOriOffset[3] = {0, 0, 0};
    double duplScaleOffset[3] = {1, 1, 1};
    int reversed = 0;
    const int kind;
    // Taken from the object table by the constructor, given back first
    // thing by the destructor.
    const uint32_t objectId;
    int saved = 1;
    MyString name;
    MyString matrixVariableName;
    int matrixBinding = 2;
    MyString id;
    MyString sceneryFileName;
    GLBasicObject* parent = nullptr;
    GLObjectScene* scene;
    GLMATRIX worldMatrix;
    // The world matrix kept in the scope of this stamp (0: none; see
    // WorldPoseScope). Written only by the scope's thread.
    std::atomic<uint64_t> poseStamp{0};
    GLMATRIX poseWorld;
    int listed = 1;
    GLObjectList children;
    // A child is found among the children without a search: each object
    // keeps its place among its parent's children as counted at the parent's
    // last noting, and the parent the places (ascending) of the children
    // that went since, except a last child's. Adding at the end gives the
    // next place; a removal elsewhere notes its place as gone; once more
    // places have gone than children are left, the children are noted again.
    int childAt = -1;
    std::vector<int> childrenGone;
    GLPosition position;
    GLOrientation orientation;
    GLScale scale;
    GLRotation rotation;
    int lockX = 0;
    int lockY = 0;
    int lockZ = 0;
    int lockXPitch = 0;
    int lockYYaw = 0;
    int lockZRoll = 0;
    int movable = 1;
    int rotatable = 1;
    int scalable = 1;
    MyArray<GLTransformation*> transformations;

private:
    // Virtual so that code built against this header alone (a module that
    // holds the scene library inside) reaches it through the object.
    virtual void ForgetWorldPoses();
    void KeptWorldMatrix(GLMATRIX* out);
    static void NoteChainSteps(long long steps);

public:
    // The handles the selection asks for.
    int GetShowRotateHandles() const { return showRotateHandles; }
    int GetShowMoveHandles() const { return showMoveHandles; }
};
