// The object tree: construction and destruction in any order, tree queries,
// replacement, permissions, identifiers, selection states, the scene's lists
// and the collection of bound values.
#include "scene/GLBasicObject.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "scene/GLCamera.h"
#include "scene/GLLight.h"
#include "scene/GLManager.h"
#include "scene/GLScene.h"
#include "scene/GLTransformation.h"

namespace {

// Each notice appends the object's address, so the vector holds both how often and in what order
// objects died. The pointers are dead by then and may only be compared, never followed. An Owner
// must outlive the objects that point to it, or be taken off them first.
struct Owner : GLObjectOwner {
    void OnObjectDestroyed(GLBasicObject* object) override { destroyed.push_back(object); }
    std::vector<GLBasicObject*> destroyed;
};

// A root frame in a scene.
struct SceneFixture {
    // The root must be set before Add runs, because an object constructed with a null parent lands
    // under the scene's root frame. The scene deletes the root and everything below it, so tests
    // built on the fixture don't free their objects.
    SceneFixture() {
        root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
        scene.SetRootFrame(root);
    }
    GLBasicObject* Add(GLBasicObject* parent = nullptr, int kind = GLBasicObject::kCube) {
        return new GLBasicObject(kind, &scene, parent);
    }
    GLScene scene;
    GLBasicObject* root;
};

// Copies the text into a std::wstring so that EXPECT_EQ compares characters and not the addresses
// of two buffers.
std::wstring Id(const GLBasicObject* o) {
    return o->GetIDText().GetString();
}

}  // namespace

TEST(GLBasicObjectTest, TreeQueries) {
    SceneFixture f;
    GLBasicObject* a = f.Add();
    GLBasicObject* b = f.Add();
    GLBasicObject* grandchild = f.Add(a);
    EXPECT_EQ(f.root, a->GetParent());
    // Children keep the order of construction: a is 0 and b is 1. The grandchild counts only under
    // a, so index 2 is already past the end of the root's list.
    EXPECT_EQ(f.root->GetChildObject(1), b);
    EXPECT_EQ(nullptr, f.root->GetChildObject(-1));
    EXPECT_EQ(nullptr, f.root->GetChildObject(2));
    EXPECT_TRUE(f.root->IsDescendant(grandchild));
    EXPECT_FALSE(f.root->IsDescendant(f.root));
    EXPECT_FALSE(b->IsDescendant(grandchild));
    EXPECT_FALSE(a->IsDescendant(nullptr));
    EXPECT_STREQ(L"No Name", a->GetNameText().GetString());
    EXPECT_EQ(GLBasicObject::kCube, a->GetKind());

    // Permissions: none for the root frame; the check asks for the flag.
    EXPECT_FALSE(f.root->IsMovable(true));
    EXPECT_FALSE(f.root->IsRotatable(true));
    EXPECT_FALSE(f.root->IsScalable(true));
    EXPECT_FALSE(f.root->IsMovable(false));
    // With true the check honours the flag just cleared, with false it ignores it. The root frame
    // above is refused either way, so its refusal doesn't rest on the flag.
    a->SetMovable(0);
    EXPECT_FALSE(a->IsMovable(true));
    EXPECT_TRUE(a->IsMovable(false));
    EXPECT_TRUE(a->IsScalable(true));

    // Locks hold the position still per axis.
    a->SetLock(1, 1);
    // The move reports success although the locked axis 1 dropped its share: (0,0,0) plus (1,2,3)
    // gives (1,0,3).
    EXPECT_TRUE(a->MoveBy(0, 1.0, 2.0, 3.0));
    EXPECT_EQ(1.0, a->GetPosition().GetX());
    EXPECT_EQ(0.0, a->GetPosition().GetY());
    EXPECT_EQ(3.0, a->GetPosition().GetZ());
    EXPECT_EQ(1, a->LockAll());
    a->MoveBy(0, 1.0, 1.0, 1.0);
    EXPECT_EQ(1.0, a->GetPosition().GetX());
    EXPECT_EQ(0, a->UnlockAll());
    // Scaling acts on the position as well as on the scale: x goes from 1 to 2, and so does the
    // scale's y. It needs the UnlockAll before it, since x was still locked.
    a->ScaleBy(2.0);
    EXPECT_EQ(2.0, a->GetPosition().GetX());
    EXPECT_EQ(2.0, a->GetScale().GetY());

    // Recursive flags reach the whole subtree.
    f.root->SetShowReferenceFrame(1, true);
    EXPECT_EQ(1, grandchild->GetShowReferenceFrame());
    // 0x101 reads back as 1, so the getter doesn't return the argument as it was passed. With
    // false as second argument the child a keeps 0.
    f.root->SetDrawHidden(0x101, false);
    EXPECT_EQ(1, f.root->GetDrawHidden());
    EXPECT_EQ(0, a->GetDrawHidden());
    f.root->SetSaved(0, true);
    EXPECT_EQ(0, grandchild->GetSaved());

    // An object without scene and parent stays alone.
    GLBasicObject loose(GLBasicObject::kLight, nullptr, nullptr);
    EXPECT_EQ(nullptr, loose.GetParent());
    // There is no scene whose root frame could stand in for the null parent, so the move is
    // refused with 0. Having no parent also lets the object live on the stack, as nothing else
    // will delete it.
    EXPECT_EQ(0, loose.MoveToParent(nullptr));
}

// Trees destroyed from any object, in any order: every object is deleted
// once, leaves its parent and the scene's lists, and its owner hears of it.
// The descendant test against the walk up from the object, on a tree of
// chains deeper and shallower than the levels it climbs alone, with frames
// of small and large subtrees hung along them: every pair of a sample,
// both ways, and an object of another tree.
TEST(GLBasicObjectTest, IsDescendantAnswersAsTheWalkUpFromTheObject) {
    SceneFixture f;
    // A fixed seed, with the generator's sequence set by the standard, builds the same tree on
    // every run, so a failure can be repeated.
    std::mt19937 rng(3);
    std::vector<GLBasicObject*> objects{f.root};
    for (int i = 0; i < 600; ++i) {
        // Mostly the last object (long chains), sometimes any (branches).
        GLBasicObject* parent = rng() % 5 ? objects.back() : objects[rng() % objects.size()];
        objects.push_back(f.Add(parent));
    }
    GLBasicObject* stranger = new GLBasicObject(GLBasicObject::kFrame, &f.scene, nullptr);
    GLBasicObject* strangerChild = new GLBasicObject(GLBasicObject::kCube, &f.scene, stranger);
    // The reference answer: plain steps through GetParent up to the top. Null and the holder
    // itself are turned away first, because neither counts as a descendant.
    auto walk = [](const GLBasicObject* holder, const GLBasicObject* object) {
        if (!object || object == holder) return false;
        for (const GLBasicObject* p = object->GetParent(); p; p = p->GetParent())
            if (p == holder) return true;
        return false;
    };
    // Null takes part only as the object asked about; the loop skips it as a holder, since a
    // method can't be called on it. With the 120 random picks that makes 123 holders times 124
    // objects, 15252 pairs. Repeated picks do no harm.
    std::vector<GLBasicObject*> sample{f.root, stranger, strangerChild, nullptr};
    for (int i = 0; i < 120; ++i) sample.push_back(objects[rng() % objects.size()]);
    int descendants = 0;
    for (GLBasicObject* a : sample) {
        if (!a) continue;
        for (GLBasicObject* b : sample) {
            ASSERT_EQ(a->IsDescendant(b), walk(a, b)) << a->GetObjectId() << " " << (b ? b->GetObjectId() : 0);
            descendants += walk(a, b);
        }
    }
    // Guards the test itself: if nearly every pair were unrelated, an IsDescendant that always
    // said false would almost pass. The root alone accounts for roughly 120 of the hits.
    EXPECT_GT(descendants, 300);
    delete stranger;
}

// Every round builds the same five objects: the root holds a and d, a holds b, and b holds c. They
// share one owner, which is declared before the fixture and so outlives it. The fixture is on the
// heap so that each case can choose when the scene dies.
TEST(GLBasicObjectTest, DestructionInAnyOrder) {
    for (int order = 0; order < 4; ++order) {
        SCOPED_TRACE(order);
        Owner owner;
        auto* f = new SceneFixture;
        GLBasicObject* a = f->Add();
        auto* b = new GLCamera(&f->scene, a);
        auto* c = new GLLight(&f->scene, b);
        auto* d = new GLCamera(&f->scene, nullptr);
        auto* scale = new GLScaleTransformation;
        // Gives a a transformation with a bound value, so that its destruction also has nested
        // parts to release. The test never deletes scale itself after handing it over.
        scale->GetScale().SetX(new GLVariableValue(L"s", 1.0));
        ASSERT_EQ(1, a->AddTransformation(scale));
        // The element type is spelled out because the pointers are of different classes, from
        // which a bare braced list could not be deduced.
        for (GLBasicObject* o : std::initializer_list<GLBasicObject*>{f->root, a, b, c, d})
            o->SetOwner(&owner);
        f->scene.AddCamera(b);
        f->scene.SetActiveCamera(b);
        EXPECT_EQ(0x4000, f->scene.AddLight(c));
        // b and its child c sit in different selection lists, so deleting b alone must clean up
        // both lists.
        f->scene.AddToSelection(b, true, 0, 2, true);
        f->scene.AddToSelection(c, true, 1, 0, false);
        switch (order) {
        case 0: // the scene first: the root frame is told last
        {
            // The pointer is saved first, since f can't be read after the delete.
            GLBasicObject* root = f->root;
            delete f;
            ASSERT_EQ(5u, owner.destroyed.size());
            EXPECT_EQ(d, owner.destroyed.front()); // the last child first
            // After d comes the deepest object of a's branch, so children are reported before the
            // objects that hold them. Places 2 and 3, left to b and a, are not checked one by one.
            EXPECT_EQ(c, owner.destroyed[1]);
            EXPECT_EQ(root, owner.destroyed.back());
            // Skips the delete after the switch, which would free the fixture a second time.
            continue;
        }
        case 1: // leaves first
            delete c;
            delete d;
            delete b;
            break;
        case 2: // a middle object
            // c goes down with b. The scene is asked at once, while it is still alive, because a
            // pointer left in its lists would only be followed later.
            delete b;
            EXPECT_EQ(nullptr, f->scene.GetActiveCamera());
            EXPECT_EQ(nullptr, f->scene.GetCurrentObject());
            EXPECT_EQ(0, f->scene.GetSelection(0).GetCount());
            EXPECT_EQ(0, f->scene.GetSelection(1).GetCount());
            EXPECT_EQ(1, f->scene.GetCameras().GetCount());
            EXPECT_EQ(0, f->scene.GetLights().GetCount());
            EXPECT_EQ(0, a->GetChildCount());
            break;
        case 3: // through the parent, under the render-thread locks
            // Takes a, b and c in one call, so d moves up from index 1 to 0. The scene has no
            // manager here, and then the lock is granted.
            f->root->DeleteChildObject(a);
            EXPECT_EQ(1, f->root->GetChildCount());
            EXPECT_EQ(d, f->root->GetChildObject(0));
            break;
        }
        delete f;
        // The total covers both errors: an object reported twice would raise it above five, a
        // missed one would keep it below.
        EXPECT_EQ(5u, owner.destroyed.size());
    }
}

TEST(GLBasicObjectTest, ReplaceWith) {
    SceneFixture f;
    GLBasicObject* first = f.Add();
    GLBasicObject* old = f.Add();
    GLBasicObject* last = f.Add();
    GLBasicObject* child = f.Add(old);
    old->SetName(MyString(L"Body"));
    old->GetPosition().SetX(new GLVariableValue(L"x", 2.0));
    old->GetOrientation().GetAngles().Set(0.1, 0.2, 0.3);
    // The angles reach the orientation's matrix only through this call, so it follows each change
    // to them.
    old->GetOrientation().ComputeMatrix();
    old->SetLock(4, 1);
    old->SetRotatable(0);
    ASSERT_EQ(1, old->AddTransformation(new GLScaleTransformation));
    f.scene.AddToSelection(old, true, 0, 3, true);

    // The replacement starts under another parent, so the test also sees it leave that one: last
    // ends with no children.
    GLBasicObject* replacement = new GLBasicObject(GLBasicObject::kSphere, &f.scene, last);
    // The refused calls come first and must leave the tree as it is, because the replacement below
    // relies on old still being at index 1 with its child.
    EXPECT_EQ(0, old->ReplaceWith(nullptr));
    EXPECT_EQ(0, old->ReplaceWith(old));
    EXPECT_EQ(0, last->ReplaceWith(old)); // the replacement has children

    ASSERT_EQ(1, old->ReplaceWith(replacement));
    EXPECT_EQ(nullptr, old->GetParent());
    EXPECT_EQ(0, old->GetChildCount());
    EXPECT_EQ(0, old->GetTransformationCount());
    EXPECT_EQ(0, last->GetChildCount());
    // The replacement takes over old's slot between first and last instead of being appended, so
    // the order of the siblings holds and the count stays 3.
    EXPECT_EQ(replacement, f.root->GetChildObject(1));
    EXPECT_EQ(3, f.root->GetChildCount());
    EXPECT_EQ(f.root, replacement->GetParent());
    EXPECT_EQ(replacement, child->GetParent());
    EXPECT_EQ(child, replacement->GetChildObject(0));
    EXPECT_EQ(1, replacement->GetTransformationCount());
    EXPECT_STREQ(L"Body", replacement->GetNameText().GetString());
    EXPECT_EQ(1, replacement->GetLock(4));
    EXPECT_FALSE(replacement->IsRotatable(true));
    // The bound value moves with its binding; the old object keeps a constant.
    EXPECT_EQ(1, replacement->GetPosition().GetXValue()->IsVariable());
    EXPECT_EQ(0, old->GetPosition().GetXValue()->IsVariable());
    EXPECT_EQ(2.0, old->GetPosition().GetX());
    EXPECT_NEAR(0.2, replacement->GetOrientation().GetAngles().GetY(), 1e-15);
    // The selection moves to the replacement.
    EXPECT_FALSE(f.scene.IsSelected(old, 0));
    EXPECT_EQ(0, old->GetSelectionState(0));
    EXPECT_TRUE(f.scene.IsSelected(replacement, 0));
    EXPECT_EQ(replacement, f.scene.GetCurrentObject());
    // old has no parent any more, so the test has to free it. Its destructor must not touch the
    // child and transformation that moved away.
    delete old;
    EXPECT_EQ(3, f.root->GetChildCount());
    EXPECT_EQ(replacement, child->GetParent());

    // The scene's root frame replaced: the scene follows.
    GLBasicObject* newRoot = new GLBasicObject(GLBasicObject::kFrame, &f.scene, nullptr);
    // f.root is not updated by the replacement. It still names the old frame and dangles after the
    // delete, so the checks use newRoot.
    GLBasicObject* oldRoot = f.root;
    ASSERT_EQ(1, oldRoot->ReplaceWith(newRoot));
    EXPECT_EQ(newRoot, f.scene.GetRootFrame());
    EXPECT_EQ(newRoot, first->GetParent());
    delete oldRoot;
    // The dying frame must not reset the scene's root, which by now is another object.
    EXPECT_EQ(newRoot, f.scene.GetRootFrame());
    EXPECT_EQ(3, newRoot->GetChildCount());
}

TEST(GLBasicObjectTest, Identifiers) {
    SceneFixture f;
    GLBasicObject* a = f.Add();
    GLBasicObject* c = f.Add();
    GLBasicObject* d = f.Add(a);
    // An identifier set beforehand is kept and uses up no number: the root takes 1, a is passed
    // over, d takes 2 and c takes 3, which leaves the counter at 4.
    a->SetID(L"X");
    int counter = 1;
    f.scene.AssignIDs(L"B", counter);
    EXPECT_EQ(L"B1", Id(f.root));
    EXPECT_EQ(L"X", Id(a));
    EXPECT_EQ(L"B2", Id(d)); // pre-order: A's child before C
    EXPECT_EQ(L"B3", Id(c));
    EXPECT_EQ(4, counter);
    EXPECT_EQ(d, f.root->FindObjectByID(MyString(L"B2")));
    // The search tells upper from lower case.
    EXPECT_EQ(nullptr, f.root->FindObjectByID(MyString(L"b2")));

    c->ClearIDs();
    // Clearing c leaves three objects with an identifier. They are added in the order d, a, root,
    // and the last one added ends up current. Handle kind 3 is the one that shows the rotate
    // handles.
    f.scene.SelectObjectsWithID(3, true);
    EXPECT_EQ(3, f.scene.GetSelection(0).GetCount());
    EXPECT_EQ(d, f.scene.GetSelection(0)[0]); // post-order
    EXPECT_EQ(f.root, f.scene.GetCurrentObject());
    EXPECT_FALSE(f.scene.IsSelected(c, 0));
    EXPECT_EQ(1, d->GetShowRotateHandles());
    f.scene.ClearIDs();
    EXPECT_EQ(L"", Id(d));
}

// Numbers from the root object instead of through the scene, with a preset identifier on a leaf:
// the count goes on to the next sibling, so c gets B2 and the counter ends at 3.
TEST(GLBasicObjectTest, IdentifiersOfTheEdgeCase) {
    SceneFixture f;
    GLBasicObject* a = f.Add();
    GLBasicObject* c = f.Add();
    a->SetID(L"X");
    int counter = 1;
    f.root->AssignIDs(L"B", counter);
    EXPECT_EQ(L"B1", Id(f.root));
    EXPECT_EQ(L"X", Id(a));
    EXPECT_EQ(L"B2", Id(c));
    EXPECT_EQ(3, counter);
}

TEST(GLBasicObjectTest, SelectionStates) {
    GLBasicObject o(GLBasicObject::kCube, nullptr, nullptr);
    struct Case {
        int value, list, handleKind;
        bool update;
        int result, rotate, move;
    } cases[] = {
        {1, 0, 3, true, 1, 1, 0}, {1, 0, 2, true, 1, 0, 1}, {1, 0, 1, true, 0, 0, 0},
        {0, 0, 3, true, 0, 0, 0}, {1, 0, 3, true, 1, 1, 0}, {1, 0, 2, false, 1, 1, 0},
        {5, 1, 0, true, 5, 1, 0}, {1, 2, 0, true, 1, 1, 0}, {1, 7, 0, true, 7, 1, 0},
    };
    // The rows share one object and depend on their order, as each starts from the handles the
    // previous row left. Kind 3 shows rotate, kind 2 move, and kind 1 neither, though the state is
    // still stored as 1. Row six asks for kind 2 without update, so the rotate handles of row five
    // stay. Lists 1 and 2 leave the handles alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.list << " " << c.handleKind);
        EXPECT_EQ(c.result, o.SetSelectionState(c.value, c.list, c.handleKind, c.update));
        EXPECT_EQ(c.rotate, o.GetShowRotateHandles());
        EXPECT_EQ(c.move, o.GetShowMoveHandles());
        // Only lists 0 to 2 store a state. For list 7 the setter hands the index back and the
        // getter answers 0.
        if (c.list >= 0 && c.list < 3) {
            EXPECT_EQ(c.value, o.GetSelectionState(c.list));
        }
    }
    EXPECT_EQ(0, o.GetSelectionState(7));

    // The scene's lists: adding without "add" deselects the others.
    SceneFixture f;
    GLBasicObject* a = f.Add();
    GLBasicObject* b = f.Add();
    f.scene.AddToSelection(a, true, 0, 2, true);
    f.scene.AddToSelection(b, false, 0, 0, false);
    EXPECT_EQ(0, a->GetSelectionState(0));
    EXPECT_EQ(b, f.scene.GetCurrentObject());  // not a frame: current either way
    f.scene.AddToSelection(a, true, 2, 0, false);
    // With -1 in place of a list index the caller need not know where the object is selected; here
    // it leaves list 2.
    f.scene.RemoveFromSelection(a, -1);
    EXPECT_EQ(0, a->GetSelectionState(2));
    f.scene.SetSelectionEnabled(0);
    // While selection is disabled, adding has no effect, even with both flags set.
    f.scene.AddToSelection(a, true, 0, 0, true);
    EXPECT_FALSE(f.scene.IsSelected(a, 0));
}

TEST(GLBasicObjectTest, CollectVariableValues) {
    SceneFixture f;
    GLBasicObject* child = f.Add();
    GLBasicObject* grandchild = f.Add(child);
    GLBasicObject* other = f.Add();
    grandchild->GetOrientation().GetAngles().SetY(new GLVariableValue(L"phi", 0.0));
    other->GetPosition().SetZ(new GLVariableValue(L"z", 0.0));
    other->GetRotation().SetFourthValue(new GLVariableValue(L"w", 0.0));
    auto* scale = new GLScaleTransformation;
    scale->GetScale().SetX(new GLVariableValue(L"s", 0.0));
    other->AddTransformation(scale);
    other->GetScale().SetX(new GLVariableValue(L"not collected", 0.0));

    GLValueList values;
    GLObjectList objects;
    // The result doesn't say whether something was found: it is false although one value was
    // added. Both lists grow together, so objects[0] is the holder of values[0].
    EXPECT_FALSE(child->CollectVariableValues(values, objects));
    ASSERT_EQ(1, values.GetCount());
    EXPECT_STREQ(L"phi", values[0]->GetVariableNameText());
    ASSERT_EQ(1, objects.GetCount());
    EXPECT_EQ(grandchild, objects[0]);

    MyArray<MyString*> names;
    f.root->CollectVariableNames(names);
    std::vector<std::wstring> got;
    for (int i = 0; i < names.GetCount(); ++i) {
        got.push_back(names[i]->GetString());
        // The collected names are separate strings that belong to the caller, so each is copied
        // and then freed. The values above stay with their objects and are not deleted.
        delete names[i];
    }
    // The order is part of the contract: child's branch comes before other, and within other the
    // position, then the rotation, then the transformations. The object's own scale is left out,
    // so its bound name must not appear.
    EXPECT_EQ((std::vector<std::wstring>{L"phi", L"z", L"w", L"s"}), got);
}

TEST(GLBasicObjectTest, RenderThreadLocksGuardDeletion) {
    struct Refusing : GLManager {
        // A manager that never grants the lock. It is declared before the scene that points to it,
        // so it is destroyed after it.
        int LockAllRenderThreads() override { return 0; }
    } manager;
    GLScene scene(&manager);
    GLBasicObject* root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
    scene.SetRootFrame(root);
    GLBasicObject* a = new GLBasicObject(GLBasicObject::kCube, &scene, nullptr);
    // Without the lock the call must leave the tree alone, so a is still the first child. The call
    // returns nothing to check; only the tree shows the refusal.
    root->DeleteChildObject(a);
    EXPECT_EQ(a, root->GetChildObject(0));
    EXPECT_EQ(0, scene.LockRenderThreads());
    GLScene plain;
    EXPECT_EQ(1, plain.LockRenderThreads());
    plain.SetError(3, L"no file");
    MyString text;
    EXPECT_EQ(3, plain.GetError(&text));
    EXPECT_STREQ(L"no file", text.GetString());
}

TEST(GLBasicObjectTest, KindNames) {
    // Kinds 1 and 2 share one name here, and a number outside the table gives an empty string, not
    // null.
    const std::pair<int, const wchar_t*> cases[] = {{0, L"Frame"}, {1, L"File"},   {2, L"File"},   {5, L"Cone"},
                                                    {11, L"VectorArrow"}, {15, L"Light"}, {16, L""}, {-1, L""}};
    for (auto& [kind, name] : cases) EXPECT_STREQ(name, GLBasicObject::OldKindName(kind)) << kind;
}

TEST(GLBasicObjectTest, KindNamesShownToTheUser) {
    const std::pair<int, const wchar_t*> cases[] = {
        {0, L"Frame"},   {1, L"X-File"},  {2, L"STL-File"},     {3, L"Block"},        {4, L"Cylinder"},
        {5, L"Cone"},    {6, L"Square"},  {7, L"Circle"},       {8, L"Sphere (Ellipsoid)"},
        {9, L"Torus"},   {10, L"Spiral"}, {11, L"Vector-Arrow"}, {12, L"Line"},       {13, L"Spring"},
        {14, L"Camera"}, {15, L"Light"},  {16, L"2D Object"},   {17, L"Unknown"},     {-1, L"Unknown"}};
    // Unlike OldKindName, this tells the two file kinds apart, has a name for 16, and answers
    // Unknown beyond the table.
    for (auto& [kind, name] : cases) EXPECT_STREQ(name, GLBasicObject::GetKindName(kind)) << kind;
    SceneFixture f;
    EXPECT_STREQ(L"Block", f.Add()->GetKindName());
}

TEST(GLBasicObjectTest, CopyTransformAndDetach) {
    SceneFixture f;
    GLBasicObject* source = f.Add();
    GLBasicObject* target = f.Add(source);
    GLBasicObject* child = f.Add(target);
    source->GetPosition().Set(1, 2, 3);
    source->GetOrientation().SetOrientationType(2);
    source->GetOrientation().GetAngles().Set(0.1, 0.2, 0.3);
    source->GetOrientation().ComputeMatrix();
    source->GetScale().Set(2, 2, 2);
    source->GetRotation().Set(1, 0, 0);
    // The copy writes 2 through this binding instead of replacing it, so y changes its value and
    // remains a variable.
    target->GetPosition().SetY(new GLVariableValue(L"y", 0.0));
    target->CopyTransformFrom(source);
    target->CopyTransformFrom(nullptr);
    EXPECT_EQ(2.0, target->GetPosition().GetY());
    EXPECT_EQ(1, target->GetPosition().GetYValue()->IsVariable());  // the binding stays
    EXPECT_EQ(2, target->GetOrientation().GetOrientationType());
    EXPECT_EQ(0.3, target->GetOrientation().GetAngles().GetZ());
    EXPECT_EQ(2.0, target->GetScale().GetX());
    // The rotation is not part of the copy: the source has 1 here and the target stays at 0.
    EXPECT_EQ(0.0, target->GetRotation().GetX());

    // Detached with its children: all three end under the root frame.
    target->DetachToRoot(true, nullptr);
    EXPECT_EQ(f.root, target->GetParent());
    EXPECT_EQ(f.root, child->GetParent());
    EXPECT_EQ(0, source->GetChildCount());
    EXPECT_EQ(3, f.root->GetChildCount());
}

TEST(GLBasicObjectTest, CachedWorldMatricesOfOwnedObjectsOnly) {
    SceneFixture f;
    Owner owner;
    GLBasicObject* owned = f.Add();
    GLBasicObject* below = f.Add(owned);
    GLBasicObject* plain = f.Add();
    owned->SetOwner(&owner);
    for (GLBasicObject* o : {owned, below, plain}) o->GetPosition().Set(1, 0, 0);
    f.root->UpdateWorldMatrices(true);
    EXPECT_EQ(1.0, owned->GetWorldMatrix().m[12]);
    EXPECT_EQ(2.0, below->GetWorldMatrix().m[12]);  // no owner, but below an owned one
    // plain was moved to x = 1 too, but with no owner on it or above it the update passes it by.
    // For below, the offsets add up: 1 + 1 = 2.
    EXPECT_EQ(0.0, plain->GetWorldMatrix().m[12]);
    // owner is declared after the fixture and so is destroyed before it. Without this line the
    // dying scene would notify an owner that is gone.
    owned->SetOwner(nullptr);
}
