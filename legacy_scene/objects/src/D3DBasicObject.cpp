// The base of every object of the older scene kind: the tree, variable
// collection, renaming and the description.
#include "legacy_scene/D3DBasicObject.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "legacy_scene/D3DObjectScene.h"

// Keeps the object tree and passes work down it: a parent owns its children and transformations,
// and updates, settings, file names, variable collection and renaming all recurse through the
// child list. The constructor enters an object in its parent's list, after which DetachChild and
// AttachChild move ownership out and in. The scene pointer may be null, so it is tested before
// each call on it.
D3DScaleTransformation::D3DScaleTransformation() : D3DTransformation(kType) { ScaleValue.SetValues(1.0f, 1.0f, 1.0f); }

D3DBasicObject::D3DBasicObject(int kind, D3DObjectScene* scene, D3DBasicObject* parent)
    : Name(L"No Name"), Scene(scene), Parent(parent), Kind(kind) {
    Children.SetGrowBy(1);
    Transformations.SetGrowBy(1);
    if (parent) parent->Children.Add(this);
}

// Does not take itself out of the parent's list. Whoever deletes an object must remove it there
// first, as DeleteChild and DeleteChildrenFrom do, or the parent would delete it a second time.
D3DBasicObject::~D3DBasicObject() {
    DeleteChildrenFrom(0);
    for (int i = Transformations.GetCount() - 1; i >= 0; --i) delete Transformations[i];
    Transformations.RemoveAll();
    if (Scene) Scene->ForgetObject(this);
}

void D3DBasicObject::DeleteChildrenFrom(int index) {
    for (int i = Children.GetCount() - 1; i >= index && i >= 0; --i) {
        D3DBasicObject* child = Children[i];
        // Unlisted before the delete, so the list never holds a child that is ending. Going from
        // the back keeps the lower indexes valid: with five children and index 2, numbers 4, 3 and
        // 2 go, and 0 and 1 stay.
        Children.RemoveAt(i);
        delete child;
    }
}

void D3DBasicObject::SetName(const MyString& name) { Name = name; }

int D3DBasicObject::TreeLevels() const {
    // A list of its own instead of a call per level: a tree built through
    // the interface may be far deeper than a reader takes.
    int deepest = 0;
    // The object itself is level 1. A frame holding an arrow gives 2, since the arrow's unlisted
    // shaft and head add no level.
    std::vector<std::pair<const D3DBasicObject*, int>> pending{{this, 1}};
    while (!pending.empty()) {
        const auto [object, level] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, level);
        // An arrow's shaft and head are read within the arrow's own block,
        // on its level.
        for (int i = 0; i < object->Children.GetCount(); ++i)
            pending.emplace_back(object->Children[i], object->Children[i]->IsListed ? level + 1 : level);
    }
    return deepest;
}

// Ancestors plus own levels: an object two steps below the top with one listed child gives 2 + 2 =
// 4.
int D3DBasicObject::DeepestLevelFromTop() const {
    int above = 0;
    for (const D3DBasicObject* parent = Parent; parent; parent = parent->Parent) ++above;
    return above + TreeLevels();
}

void D3DBasicObject::PropagateToChildren(int value) {
    for (int i = 0; i < Children.GetCount(); ++i) Children[i]->PropagateToChildren(value);
}

int D3DBasicObject::IsMovable() const { return Parent ? 1 : 0; }
int D3DBasicObject::IsRotatable() const { return Parent ? 1 : 0; }
int D3DBasicObject::IsScalable() const { return Parent ? 1 : 0; }

int D3DBasicObject::UpdateObject() {
    for (int i = 0; i < Children.GetCount(); ++i) Children[i]->UpdateObject();
    return 1;
}

void D3DBasicObject::GetDescription(MyString& text) {
    text.AppendWide(L"Object Name: ");
    text.Append(Name);
    text.AppendWide(L"\r\n\r\n");
}

// The result covers this object's own values only; a child with bound values goes into the list
// instead. Descendants are added before their parent, and adding this object is left to the
// caller.
int D3DBasicObject::CollectVariables(D3DValueList& values, D3DObjectList& objects) {
    int result = 0;
    result |= Position.CollectVariables(values);
    result |= Orientation.CollectVariables(values);
    result |= Rotation.CollectVariables(values);
    for (int i = 0; i < Transformations.GetCount(); ++i) result |= Transformations[i]->CollectVariables(values);
    for (int i = 0; i < Children.GetCount(); ++i)
        if (Children[i]->CollectVariables(values, objects) == 1) objects.Add(Children[i]);
    // Reduced to 0 or 1 because the parent's test above compares with exactly 1.
    return result ? 1 : 0;
}

int D3DBasicObject::PropagateSetting(int value) {
    for (int i = 0; i < Children.GetCount(); ++i) Children[i]->PropagateSetting(value);
    return 1;
}

void D3DBasicObject::CollectFileNames(D3DFileNameList& names) {
    for (int i = 0; i < Children.GetCount(); ++i) Children[i]->CollectFileNames(names);
}

void D3DBasicObject::RenameVariables(const MyString& from, const MyString& to) {
    for (int i = 0; i < Children.GetCount(); ++i) Children[i]->RenameVariables(from, to);
    Position.RenameVariables(from, to);
    Orientation.RenameVariables(from, to);
    Rotation.RenameVariables(from, to);
    // A binding left on a name that no longer exists would stop the
    // animation silently: the transformations' values are renamed too.
    for (int i = 0; i < Transformations.GetCount(); ++i) Transformations[i]->RenameVariables(from, to);
}

D3DBasicObject* D3DBasicObject::GetChild(int index) const {
    return index >= 0 && index < Children.GetCount() ? Children[index] : nullptr;
}

D3DBasicObject* D3DBasicObject::CreateChild(const wchar_t* keyword) { return CreateD3DObject(keyword, Scene, this); }

void D3DBasicObject::DeleteChild(D3DBasicObject* child) {
    if (DetachChild(child)) delete child;
}

// On 1 the caller owns the child, which still points at its scene. Null or an object that is not a
// direct child gives 0 and changes nothing.
int D3DBasicObject::DetachChild(D3DBasicObject* child) {
    int index = child ? Children.Find(child) : -1;
    if (index < 0) return 0;
    Children.RemoveAt(index);
    child->Parent = nullptr;
    return 1;
}

// Takes ownership. A child of another parent is refused until detached there, so no object has two
// owners; one already listed gives 1 without a second entry.
int D3DBasicObject::AttachChild(D3DBasicObject* child) {
    if (!child || child == this) return 0;
    if (child->Parent && child->Parent != this) return 0;
    if (Children.Find(child) >= 0) return 1;
    child->Parent = this;
    return Children.Add(child) >= 0 ? 1 : 0;
}

void D3DBasicObject::MakeActiveCamera() {
    if (Scene) Scene->SetActiveCamera(this);
}

void D3DBasicObject::SelectInScene() {
    if (Scene) Scene->SetSelectedObject(this);
}

// The object owns the transformation from here on and deletes it when it ends.
void D3DBasicObject::AddTransformation(D3DTransformation* transformation) {
    if (transformation) Transformations.Add(transformation);
}

// Only unlists it: the caller owns the transformation again and must delete it.
void D3DBasicObject::RemoveTransformation(D3DTransformation* transformation) {
    int index = Transformations.Find(transformation);
    if (index >= 0) Transformations.RemoveAt(index);
}
