/*
 * Keeps the tree of scene objects: hanging objects in and out of it, searching it, replacing and
 * deleting its parts, and setting state on one object or a whole subtree. The parent pointer, the
 * child array, each child's childAt and the parent's childrenGone describe the same tree and have
 * to change together. RemoveChild and AppendChild look after the array and the places, while their
 * callers set the parent pointer. Simple walks over a subtree use a list of their own, and calls
 * that pass through each child's method go down by GLDescend. Deletion runs from the destructor,
 * which takes the object out of the table, scene and parent before it deletes the children.
 */
#include "scene/GLBasicObject.h"

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <utility>
#include <vector>

#include "scene/GLObjectNesting.h"
#include "scene/GLObjectScene.h"
#include "scene/GLObjectTable.h"
#include "scene/GLTransformation.h"

GLBasicObject::GLBasicObject(int kind, GLObjectScene* scene, GLBasicObject* parent)
    : kind(kind), objectId(GLObjectTable::Add(this)), name(L"No Name"), scene(scene) {
    SetGLIdentity(&worldMatrix);
    // Children leave from the front (a frame's first children re-hung one
    // by one) as often as from the end.
    children.SetRemovalsMoveShorterSide(true);
    // Without a given parent the object hangs under the scene's root frame. If there is no scene,
    // or it has no root frame yet, the object stays without a parent.
    this->parent = parent ? parent : (scene ? scene->GetRootFrame() : nullptr);
    if (this->parent) this->parent->AppendChild(this);
}

namespace {

// Counts the times FindChild had to search the whole array. Both counters are plain tallies that
// order no other data, so relaxed access is enough.
std::atomic<long long> g_glChildSearches{0};
std::atomic<long long> g_glChainSteps{0};
// The number of destructors of this class now deleting children on this thread, one inside the
// other.
thread_local int g_glDeleteNesting = 0;
// Points to the local list of the destructor at the last direct level, and is null while no such
// destructor runs on this thread.
thread_local std::vector<GLBasicObject*>* g_glPendingDeletes = nullptr;

// The walks over a subtree keep the objects still to visit in a list of
// their own, so that the depth of a tree never bounds the stack. Each object
// of the subtree from top, before its children, children in order; visit
// answers false to end the walk.
template <class Visit>
void VisitSubtreeFirst(GLBasicObject* top, Visit visit) {
    std::vector<GLBasicObject*> pending{top};
    while (!pending.empty()) {
        GLBasicObject* object = pending.back();
        pending.pop_back();
        if (!visit(object)) return;
        // Pushed from last to first, so that the first child is popped next. For A with children B
        // and C, and D below B, the order is A, B, D, C. The children are read after the visit, so
        // visit must not delete the object.
        for (int i = object->GetChildCount() - 1; i >= 0; --i) pending.push_back(object->GetChildObject(i));
    }
}

// Each object of the subtree after its children, children in order.
template <class Visit>
void VisitSubtreeLast(GLBasicObject* top, Visit visit) {
    // Each entry is an object with the index of its next child to enter. For A with children B and
    // C, and D below B, the order is D, B, C, A.
    std::vector<std::pair<GLBasicObject*, int>> open{{top, 0}};
    while (!open.empty()) {
        auto& [object, next] = open.back();
        if (next < object->GetChildCount()) {
            // The index is advanced before push_back, which may move the entries and leave the
            // references object and next dangling.
            GLBasicObject* child = object->GetChildObject(next++);
            open.push_back({child, 0});
            continue;
        }
        // Copied out first, because object refers into the entry that pop_back removes.
        GLBasicObject* done = object;
        open.pop_back();
        visit(done);
    }
}

// A setting made on the object, or on every object of its subtree.
template <class Set>
void SetOnObjectOrSubtree(GLBasicObject* top, bool recursive, Set set) {
    if (!recursive) {
        set(top);
        return;
    }
    VisitSubtreeFirst(top, [&set](GLBasicObject* object) {
        set(object);
        return true;
    });
}

}  // namespace

GLBasicObject::~GLBasicObject() {
    // A pick that names this object from now on finds nothing.
    GLObjectTable::Remove(objectId);
    if (scene) scene->ForgetObject(this);
    // This needs the parent pointer still set, since FindChild uses it to find the place without a
    // search.
    if (parent) parent->RemoveChild(this);
    parent = nullptr;
    if (g_glDeleteNesting >= kGLDirectNesting && g_glPendingDeletes) {
        // Below the direct levels (GLObjectNesting.h) the children go to the
        // list that the last direct level deletes, the last child first.
        for (int i = 0; i < children.GetCount(); ++i) {
            children[i]->PoseChanging();
            // This object is gone by the time the list is worked off, so the child must not try to
            // leave its array then.
            children[i]->parent = nullptr;
            g_glPendingDeletes->push_back(children[i]);
        }
        children.RemoveAll();
        childrenGone.clear();
    }
    ++g_glDeleteNesting;
    std::vector<GLBasicObject*> pending;
    std::vector<GLBasicObject*>* outer = g_glPendingDeletes;
    // Only the destructor that reaches the limit offers its list. If the limit were 2, the child
    // of the first deleted object would offer it, and the grandchild would put its own children
    // there instead of deleting them.
    if (g_glDeleteNesting == kGLDirectNesting) g_glPendingDeletes = &pending;
    // Each child takes itself out of the array as it goes.
    while (children.GetCount() > 0) {
        const int last = children.GetCount() - 1;
        GLBasicObject* child = children[last];
        // Read before the delete, as the child cannot be asked afterwards.
        const bool leaves = child->parent == this;
        delete child;
        // A child whose parent pointer was changed behind its back does not
        // take itself out; never loop on it (the pointer is only compared).
        if (!leaves || (last < children.GetCount() && children[last] == child)) {
            const int index = children.Find(child);
            if (index >= 0) {
                children.RemoveAt(index);
                NoteChildren();
            }
        }
        // An object deleted here puts its own children on the same list, so the loop runs until
        // the whole branch is gone while the nesting stays at the limit.
        while (!pending.empty()) {
            GLBasicObject* deeper = pending.back();
            pending.pop_back();
            delete deeper;
        }
    }
    // The list is local to this call, so the pointer to it must be reset before the call ends.
    g_glPendingDeletes = outer;
    --g_glDeleteNesting;
    for (int i = transformations.GetCount() - 1; i >= 0; --i)
        delete transformations[i];
    transformations.RemoveAll();
    // The owner is told last, when the object has no parent, children or transformations left.
    if (owner) owner->OnObjectDestroyed(this);
}

// Returns 1 if the child was found and taken out, otherwise 0. The child's parent pointer is left
// as it is, for the caller to clear or overwrite.
int GLBasicObject::RemoveChild(GLBasicObject* child) {
    const int index = FindChild(child);
    if (index < 0) return 0;
    // Read after FindChild, which may have renumbered the children.
    const int place = child->childAt;
    children.RemoveAt(index);
    child->childAt = -1;
    if (index == children.GetCount()) {
        // The last child: no index after it changes, and the places that
        // went after its own are past the end now.
        childrenGone.erase(std::lower_bound(childrenGone.begin(), childrenGone.end(), place), childrenGone.end());
    } else {
        childrenGone.insert(std::lower_bound(childrenGone.begin(), childrenGone.end(), place), place);
        // Once more places are gone than children remain, all are renumbered. With 4 children
        // left, the fifth gone place does it, so the cost is spread over the removals before it
        // and the list stays short.
        if (childrenGone.size() > static_cast<size_t>(children.GetCount())) NoteChildren();
    }
    return 1;
}

// The new place follows the places in use and those gone: 3 children and 1 gone place give place
// 4. The caller sets the parent pointer, and a child already in the array is not noticed.
void GLBasicObject::AppendChild(GLBasicObject* child) {
    child->childAt = children.GetCount() + static_cast<int>(childrenGone.size());
    children.Add(child);
}

// A child's index is its place less the number of gone places before it. With A, B, C, D at places
// 0 to 3, removing B leaves 1 in childrenGone, and D is found at 3 - 1 = 2. Removing from the
// middle therefore needs no change to the other children.
int GLBasicObject::FindChild(const GLBasicObject* child) {
    if (child && child->parent == this && child->childAt >= 0) {
        const auto before = std::lower_bound(childrenGone.begin(), childrenGone.end(), child->childAt);
        const int index = child->childAt - static_cast<int>(before - childrenGone.begin());
        // The array has the last word: an out-of-date place fails this test and leads to the full
        // search, which also puts the places right.
        if (index < children.GetCount() && children[index] == child) return index;
    }
    g_glChildSearches.fetch_add(1, std::memory_order_relaxed);
    const int index = children.Find(const_cast<GLBasicObject*>(child));
    if (index >= 0) NoteChildren();
    return index;
}

void GLBasicObject::NoteChainSteps(long long steps) { g_glChainSteps.fetch_add(steps, std::memory_order_relaxed); }

long long GLBasicObject::GetChainStepCount() { return g_glChainSteps.load(std::memory_order_relaxed); }

long long GLBasicObject::GetChildSearchCount() {
    return g_glChildSearches.load(std::memory_order_relaxed);
}

// Makes each place equal to the index again, which is what allows the list of gone places to be
// emptied.
void GLBasicObject::NoteChildren() {
    for (int i = 0; i < children.GetCount(); ++i) children[i]->childAt = i;
    childrenGone.clear();
}

GLBasicObject* GLBasicObject::GetChildObject(int index) const {
    return index >= 0 && index < children.GetCount() ? children[index] : nullptr;
}

// An object does not count as its own descendant, and null gives false.
bool GLBasicObject::IsDescendant(const GLBasicObject* object) const {
    if (!object || object == this) return false;
    // Up from the object towards the root; past a few levels, this object's
    // subtree is searched alongside, one object per level, and whichever
    // search ends first answers: a frame with a small subtree hung below a
    // deep chain costs its subtree, not the chain.
    constexpr int kLevelsAlone = 32;
    const GLBasicObject* p = object->parent;
    int level = 0;
    for (; p && level < kLevelsAlone; ++level, p = p->parent) {
        if (p == this) break;
    }
    // The way up ended within the first levels, at the root or at this object, so no second search
    // is needed.
    if (!p || p == this) {
        NoteChainSteps(level + 1);
        return p == this;
    }
    std::vector<const GLBasicObject*> below{this};
    long long steps = level;
    bool found = false;
    // Goes on from the level where the first loop stopped. When next reaches the end of the list,
    // the whole subtree has been seen without the object. For a subtree of three objects that is
    // in the fourth round at the latest, however long the chain above is.
    for (size_t next = 0; p && !found; p = p->parent) {
        ++steps;
        if (p == this || next == below.size()) {
            found = p == this;
            break;
        }
        const GLBasicObject* at = below[next++];
        for (int i = 0; i < at->children.GetCount() && !found; ++i) {
            ++steps;
            found = at->children[i] == object;
            below.push_back(at->children[i]);
        }
    }
    NoteChainSteps(steps);
    return found;
}

// Returns 0 and changes nothing if the replacement is null, is this object or has children.
// Otherwise children and transformations are handed over, not copied, and this object is left
// without parent, children or transformations. It is not deleted here.
int GLBasicObject::ReplaceWith(GLBasicObject* replacement) {
    if (!replacement || replacement == this || replacement->children.GetCount() > 0) return 0;
    PoseChanging();
    replacement->PoseChanging();
    // Done while the replacement's parent pointer still names its old parent. If that parent is
    // this object, it also keeps the replacement from becoming its own child below.
    if (replacement->parent) replacement->parent->RemoveChild(replacement);

    replacement->showReferenceFrame = showReferenceFrame;
    replacement->selectedInList0 = selectedInList0;
    replacement->name.AssignWide(name.GetString());
    replacement->parent = parent;

    replacement->children.RemoveAll();
    replacement->children.AppendArray(children);
    children.RemoveAll();
    childrenGone.clear();
    for (int i = 0; i < replacement->children.GetCount(); ++i)
        replacement->children[i]->parent = replacement;
    // The children's places were counted with this object's gone places, which do not move over
    // with them, so they are numbered afresh.
    replacement->NoteChildren();

    replacement->lockX = lockX;
    replacement->lockY = lockY;
    replacement->lockZ = lockZ;
    replacement->lockXPitch = lockXPitch;
    replacement->lockYYaw = lockYYaw;
    replacement->lockZRoll = lockZRoll;

    position.TransferValuesTo(replacement->position);
    orientation.TransferValuesTo(replacement->orientation);
    scale.TransferValuesTo(replacement->scale);
    rotation.TransferValuesTo(replacement->rotation);

    for (int i = 0; i < replacement->transformations.GetCount(); ++i)
        delete replacement->transformations[i];
    replacement->transformations.RemoveAll();
    replacement->transformations.AppendArray(transformations);
    // Emptied without deleting: the replacement owns them now, and this object's destructor would
    // otherwise delete them a second time.
    transformations.RemoveAll();

    replacement->movable = movable;
    replacement->rotatable = rotatable;

    if (parent) {
        // The replacement takes this object's place.
        int index = parent->FindChild(this);
        if (index >= 0) {
            parent->children[index] = replacement;
            // With the same place as well as the same index, the parent's gone places stay valid
            // for all its children. FindChild above may have renumbered them, so childAt is read
            // only now.
            replacement->childAt = childAt;
        }
        childAt = -1;
    }
    parent = nullptr;
    if (scene && scene->GetRootFrame() == this) scene->ReplaceRootFrame(replacement);

    if (scene && scene->IsSelected(this, 0)) {
        scene->RemoveFromSelection(this, -1);
        scene->AddToSelection(replacement, false, 0, 0, true);
    }
    return 1;
}

// Takes over position, orientation and scale; the rotation and the list of transformations stay as
// they are.
void GLBasicObject::CopyTransformFrom(const GLBasicObject* source) {
    PoseChanging();
    if (!source) return;
    position.CopyValues(source->position);
    orientation.Copy(source->orientation);
    scale.CopyValues(source->scale);
}

void GLBasicObject::DetachToRoot(bool withChildren, GLBasicObject* target) {
    if (withChildren) {
        // From the end, so that a child leaving the array does not shift those still to come.
        for (int i = children.GetCount() - 1; i >= 0; --i)
            children[i]->MoveToParent(target);
    }
    MoveToParent(nullptr);
}

// An object without a parent, such as the root frame, is never movable, whatever its flag says.
// With checkPermission false the flag is not looked at. The two tests below follow the same rule.
bool GLBasicObject::IsMovable(bool checkPermission) {
    if (!parent) return false;
    return checkPermission ? movable != 0 : true;
}

bool GLBasicObject::IsRotatable(bool checkPermission) {
    if (!parent) return false;
    return checkPermission ? rotatable != 0 : true;
}

bool GLBasicObject::IsScalable(bool checkPermission) {
    if (!parent) return false;
    return checkPermission ? scalable != 0 : true;
}

// The position is scaled along with the size, so the object grows or shrinks about its parent's
// origin: factor 2 takes position (1, 2, 3) to (2, 4, 6) and scale 1 to 2.
void GLBasicObject::ScaleBy(double factor) {
    PoseChanging();
    for (GLVector* v : {static_cast<GLVector*>(&position), static_cast<GLVector*>(&scale)}) {
        v->Set(v->GetX() * factor, v->GetY() * factor, v->GetZ() * factor);
    }
}

// The result says only whether this object itself has variable values; the caller adds it to
// objects on that answer. Objects below it are added here, each after its own descendants.
bool GLBasicObject::CollectVariableValues(GLValueList& values, GLObjectList& objects) {
    bool own = false;
    if (position.CollectVariableValues(values)) own = true;
    if (orientation.CollectVariableValues(values)) own = true;
    if (rotation.CollectVariableValues(values)) own = true;
    for (int i = 0; i < transformations.GetCount(); ++i) {
        if (transformations[i]->CollectVariableValues(values)) own = true;
    }
    for (int i = 0; i < children.GetCount(); ++i) {
        GLBasicObject* child = children[i];
        if (GLDescend([&] { return child->CollectVariableValues(values, objects); })) objects.Add(child);
    }
    return own;
}

void GLBasicObject::UpdateOrientation(bool force) {
    PoseChanging();
    orientation.UpdateMatrix(force || transformations.GetCount() > 0 ? 1 : 0);
}

// A locked axis drops its share of the movement without a sign to the caller: the result is true
// even if all three are locked.
bool GLBasicObject::MoveBy(int, double dx, double dy, double dz) {
    if (!lockX) position.GetXValue()->AddValue(dx);
    if (!lockY) position.GetYValue()->AddValue(dy);
    if (!lockZ) position.GetZValue()->AddValue(dz);
    return true;
}

void GLBasicObject::CollectFileNames(MyArray<MyString*>& names) {
    for (int i = 0; i < children.GetCount(); ++i) {
        GLBasicObject* child = children[i];
        GLDescend([&] { child->CollectFileNames(names); });
    }
}

// The names are new strings that belong to the caller. A copy that the array does not take is
// deleted at once, because nothing else would hold it.
void GLBasicObject::CollectVariableNames(MyArray<MyString*>& names) {
    GLValueList values;
    GLObjectList objects;
    CollectVariableValues(values, objects);
    for (int i = 0; i < values.GetCount(); ++i) {
        const wchar_t* text = values[i]->GetVariableNameText();
        if (!text) continue;
        MyString* copy = new MyString(text);
        if (names.Add(copy) < 0) delete copy;
    }
}

void GLBasicObject::RenameVariables(const MyString& oldPath, const MyString& newPath) {
    for (int i = 0; i < children.GetCount(); ++i) {
        GLBasicObject* child = children[i];
        GLDescend([&] { child->RenameVariables(oldPath, newPath); });
    }
    auto renameVector = [&](const GLVector& v) {
        for (GLValue* value : {v.GetXValue(), v.GetYValue(), v.GetZValue()}) value->RenameVariable(oldPath, newPath);
    };
    renameVector(position);
    renameVector(orientation.GetDirection());
    renameVector(orientation.GetUp());
    renameVector(orientation.GetAngles());
    renameVector(orientation.GetEulerParameters());
    if (orientation.GetRotationParameter()) orientation.GetRotationParameter()->RenameVariable(oldPath, newPath);
    renameVector(scale);
    renameVector(rotation);
    rotation.GetFourthValue()->RenameVariable(oldPath, newPath);
}

// Only list 0 touches the handles, and only with updateHandles: kind 2 shows the move handles,
// kind 3 the rotate handles, and another kind or a value of 0 hides both and returns 0. So value 1
// with kind 0 selects the object but returns 0. An unknown list changes nothing and its number is
// returned.
int GLBasicObject::SetSelectionState(int value, int list, int handleKind, bool updateHandles) {
    switch (list) {
    case 0:
        selectedInList0 = value;
        if (updateHandles) {
            if (value == 0 || (handleKind != 2 && handleKind != 3)) {
                showRotateHandles = 0;
                showMoveHandles = 0;
                return 0;
            }
            showRotateHandles = handleKind == 3 ? 1 : 0;
            showMoveHandles = handleKind == 2 ? 1 : 0;
        }
        return value;
    case 1:
        selectedInList1 = value;
        return value;
    case 2:
        selectedInList2 = value;
        return value;
    default:
        return list;
    }
}

int GLBasicObject::GetSelectionState(int list) {
    switch (list) {
    case 0:
        return selectedInList0;
    case 1:
        return selectedInList1;
    case 2:
        return selectedInList2;
    default:
        return 0;
    }
}

// This class only passes the call on to the children. It stops at the object itself, so the
// subtree of an object being forgotten is not asked.
void GLBasicObject::ForgetObject(GLBasicObject* object) {
    if (object == this) return;
    for (int i = 0; i < children.GetCount(); ++i) {
        GLBasicObject* child = children[i];
        GLDescend([&] { child->ForgetObject(object); });
    }
}

// Without a scene, or if the render threads cannot be locked, the child stays. The parent pointer
// is cleared after RemoveChild so that the child's destructor does not look for it here again. An
// object that is not a child is not deleted.
void GLBasicObject::DeleteChildObject(GLBasicObject* child) {
    if (!scene || !scene->LockRenderThreads()) return;
    scene->ClearVariableBindings();
    if (RemoveChild(child)) {
        child->parent = nullptr;
        delete child;
    }
    scene->UnlockRenderThreads();
}

void GLBasicObject::CollectMeshes(MyArray<GLMesh*>& meshes) {
    VisitSubtreeFirst(this, [&](GLBasicObject* object) {
        if (GLMesh* mesh = object->AsMesh()) meshes.Add(mesh);
        return true;
    });
}

// The counter moves only when an id is given, so the caller can carry it on to another subtree.
// With prefix "n", counter 5 and three objects of which the second has an id, the others get n5
// and n6 and the counter ends at 7.
void GLBasicObject::AssignIDs(const wchar_t* prefix, int& counter) {
    VisitSubtreeFirst(this, [&](GLBasicObject* object) {
        if (object->id.IsEmpty()) {
            object->id.Format(L"%ls%d", prefix ? prefix : L"", counter);
            ++counter;
        }
        return true;
    });
}

void GLBasicObject::ClearIDs() {
    VisitSubtreeFirst(this, [](GLBasicObject* object) {
        object->id.Empty();
        return true;
    });
}

// Children come before their parent, so this object is added last if it has an id.
void GLBasicObject::SelectObjectsWithID(int handleKind, bool makeCurrent) {
    VisitSubtreeLast(this, [&](GLBasicObject* object) {
        if (!object->id.IsEmpty() && object->scene) object->scene->AddToSelection(object, true, 0, handleKind, makeCurrent);
    });
}

// If several objects share the id, the first one met is returned, a parent before its children;
// null if there is none.
GLBasicObject* GLBasicObject::FindObjectByID(const MyString& text) {
    GLBasicObject* found = nullptr;
    VisitSubtreeFirst(this, [&](GLBasicObject* object) {
        if (object->id.Compare(text) == 0) found = object;
        return !found;
    });
    return found;
}

void GLBasicObject::SetShowReferenceFrame(int value, bool recursive) {
    SetOnObjectOrSubtree(this, recursive, [value](GLBasicObject* object) { object->showReferenceFrame = value; });
}

void GLBasicObject::SetDrawSolo(int value, bool recursive) {
    SetOnObjectOrSubtree(this, recursive,
                         [value](GLBasicObject* object) { object->drawSolo = static_cast<unsigned char>(value & 0xff); });
}

void GLBasicObject::SetDrawHidden(int value, bool recursive) {
    SetOnObjectOrSubtree(this, recursive, [value](GLBasicObject* object) {
        object->drawHidden = static_cast<unsigned char>(value & 0xff);
    });
}

void GLBasicObject::SetSaved(int value, bool recursive) {
    SetOnObjectOrSubtree(this, recursive, [value](GLBasicObject* object) { object->saved = value; });
}

int GLBasicObject::LockAll() {
    lockX = lockY = lockZ = lockXPitch = lockYYaw = lockZRoll = 1;
    return 1;
}

int GLBasicObject::UnlockAll() {
    lockX = lockY = lockZ = lockXPitch = lockYYaw = lockZRoll = 0;
    return 0;
}

// Axes 0 to 2 are the x, y and z positions, 3 to 5 the x, y and z turns. Another axis reads as
// unlocked, and SetLock ignores it.
int GLBasicObject::GetLock(int axis) const {
    const int locks[6] = {lockX, lockY, lockZ, lockXPitch, lockYYaw, lockZRoll};
    return axis >= 0 && axis < 6 ? locks[axis] : 0;
}

void GLBasicObject::SetLock(int axis, int value) {
    int* locks[6] = {&lockX, &lockY, &lockZ, &lockXPitch, &lockYYaw, &lockZRoll};
    if (axis >= 0 && axis < 6) *locks[axis] = value;
}

// With a result of 1 the object owns the transformation and its destructor deletes it; with 0 it
// stays with the caller.
int GLBasicObject::AddTransformation(GLTransformation* transformation) {
    if (!transformation) return 0;
    return transformations.Add(transformation) >= 0 ? 1 : 0;
}

GLTransformation* GLBasicObject::GetTransformation(int index) const {
    return index >= 0 && index < transformations.GetCount() ? transformations[index] : nullptr;
}
