// Model elements bound to scene objects: binding by identifier, lookups from
// objects, lifetimes on both sides, kinds of the main object, name checks.
#include "multibody/Primitive3DObject.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ModelTestScene.h"
#include "foundation/XMLDocument.h"
#include "multibody/JointInteraction3D.h"
#include "scene/GLCube.h"
#include "scene/GLMesh.h"
#include "scene/GLSphere.h"

using model_test::PlainElement;
using model_test::SceneModel;
using model_test::Text;

namespace {

// An element refers to one main scene object and a list of sub-objects, each object refers back to
// its element, and the tests check that both sides stay in step. Objects are bound by identifier,
// the main one by the element's own and the others by that text with _Sub0, _Sub1 and so on, or
// they are handed over directly. The tests then rename, replace, share and delete them from either
// side, using SceneModel for a scene with its model. The name tests mostly need only a model,
// since they work on a list of names already taken. The last test covers an element kind that has
// no objects and stores nothing.
struct BindingCase {
    const char* label;
    std::vector<const wchar_t*> sceneIDs;
    const wchar_t* id;
    // Null when the element is expected to end up without a main object, which does not exclude
    // sub-objects.
    const wchar_t* expectedMain;
    std::vector<const wchar_t*> expectedSubs;
};

class ElementBinding : public ::testing::TestWithParam<BindingCase> {};

TEST_P(ElementBinding, RebindingFindsMainAndConsecutiveSubObjects) {
    const BindingCase& c = GetParam();
    SceneModel s;
    // Objects without an identifier never match one.
    s.Frame(L"");
    for (const wchar_t* id : c.sceneIDs)
        s.Frame(id);
    PlainElement element(&s.model, nullptr);
    // The second argument 1 makes the element search the scene for its objects. Sub-objects are
    // looked up by number from 0 and the search ends at the first gap: with X_Sub0 and X_Sub2
    // present only X_Sub0 is bound, and with X_Sub1 alone none is.
    element.SetID(MyString(c.id), 1);
    if (c.expectedMain) {
        ASSERT_NE(element.GetMainGLObject(), nullptr) << c.label;
        EXPECT_EQ(Text(element.GetMainGLObject()->GetIDText()), c.expectedMain) << c.label;
        EXPECT_EQ(GLReferenceObject::Of(element.GetMainGLObject()), &element) << c.label;
    } else {
        EXPECT_EQ(element.GetMainGLObject(), nullptr) << c.label;
    }
    // The count has to hold before the loop below uses it as the range of its index.
    ASSERT_EQ(element.GetGLObjects().GetCount(), (int)c.expectedSubs.size()) << c.label;
    for (size_t i = 0; i < c.expectedSubs.size(); ++i) {
        GLBasicObject* sub = element.GetGLObjects()[(int)i];
        EXPECT_EQ(Text(sub->GetIDText()), c.expectedSubs[i]) << c.label;
        EXPECT_EQ(Primitive3DObject::Of(sub), &element) << c.label;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ElementBinding,
    ::testing::Values(BindingCase{"gap after Sub0", {L"X", L"X_Sub0", L"X_Sub2"}, L"X", L"X", {L"X_Sub0"}},
                      BindingCase{"two in a row", {L"X_Sub1", L"X", L"X_Sub0"}, L"X", L"X", {L"X_Sub0", L"X_Sub1"}},
                      BindingCase{"subs without main", {L"X_Sub0"}, L"X", nullptr, {L"X_Sub0"}},
                      BindingCase{"no Sub0", {L"X", L"X_Sub1"}, L"X", L"X", {}},
                      BindingCase{"other identifiers", {L"XY", L"x"}, L"X", nullptr, {}},
                      BindingCase{"empty identifier", {L"X"}, L"", nullptr, {}}),
    [](const ::testing::TestParamInfo<BindingCase>& info) {
        std::string name = info.param.label;
        // GoogleTest accepts only letters, digits and underscores in the name of a case, so "gap
        // after Sub0" becomes "gap_after_Sub0". Labels must still differ after this change.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(ElementObjects, RenamingWithoutRebindingNumbersTheSubObjects) {
    SceneModel s;
    PlainElement element(&s.model, s.Frame(L"old"), L"old");
    element.AddGLObject(s.Frame(L"a"));
    element.AddGLObject(s.Frame(L"b"));
    // With 0 as second argument no search takes place: the objects already held stay and receive
    // new identifiers, the sub-objects by their place in the list.
    element.SetID(MyString(L"Body4"), 0);
    EXPECT_EQ(Text(element.GetMainGLObject()->GetIDText()), L"Body4");
    EXPECT_EQ(Text(element.GetGLObjects()[0]->GetIDText()), L"Body4_Sub0");
    EXPECT_EQ(Text(element.GetGLObjects()[1]->GetIDText()), L"Body4_Sub1");
    // An empty identifier is passed on as empty; the sub-objects do not become _Sub0 and _Sub1,
    // which would be the same for every element without an identifier.
    element.SetID(MyString(L""), 0);
    EXPECT_EQ(Text(element.GetGLObjects()[0]->GetIDText()), L"");
    EXPECT_EQ(Text(element.GetGLObjects()[1]->GetIDText()), L"");
}

TEST(ElementObjects, ListsHoldEachObjectOnceAndForgetOnlyTheirOwn) {
    SceneModel s;
    GLBasicObject* main = s.Frame(L"M");
    GLBasicObject* a = s.Frame(L"a");
    GLBasicObject* b = s.Frame(L"b");
    PlainElement element(&s.model, main, L"M");
    element.AddGLObject(a);
    element.AddGLObject(a);
    GLObjectList more;
    more.Add(a);
    more.Add(b);
    // The list holds a, which is already there, and b, so the first call adds only b and the
    // second nothing.
    element.AddGLObjectsFrom(more);
    element.AddGLObjectsFrom(more);
    ASSERT_EQ(element.GetGLObjects().GetCount(), 2);
    EXPECT_EQ(element.GetGLObjects()[1], b);

    GLBasicObject* stranger = s.Frame(L"s");
    element.RemoveGLObject(stranger);
    EXPECT_EQ(element.GetGLObjects().GetCount(), 2);
    // Removing the main object clears that reference alone; the two sub-objects stay in the list.
    element.RemoveGLObject(main);
    EXPECT_EQ(element.GetMainGLObject(), nullptr);
    EXPECT_EQ(element.GetGLObjects().GetCount(), 2);

    GLObjectList all;
    element.SetMainGLObject(main, 0);
    element.CollectAllGLObjects(all);
    // Collecting a second time adds nothing to the list, which stays at the main object followed
    // by a and b.
    element.CollectAllGLObjects(all);
    ASSERT_EQ(all.GetCount(), 3);
    EXPECT_EQ(all[0], main);
}

TEST(ElementObjects, TheSameMainObjectWithTheDeleteFlagStays) {
    SceneModel s;
    GLBasicObject* main = s.Frame(L"M");
    PlainElement element(&s.model, main, L"M");
    // The flag asks for the old main object to be deleted. Here old and new are the same object,
    // so deleting it would leave the element with a dangling pointer; the call has to change
    // nothing.
    element.SetMainGLObject(main, 1);
    EXPECT_EQ(element.GetMainGLObject(), main);
    EXPECT_EQ(s.Root()->GetChildCount(), 1);
    EXPECT_EQ(GLReferenceObject::Of(main), &element);
}

TEST(ElementObjects, ANewMainObjectTakesThePlaceAndTheIdentifier) {
    SceneModel s;
    GLBasicObject* parent = s.Frame(L"P");
    GLBasicObject* old = s.Frame(L"E", parent);
    PlainElement element(&s.model, old, L"E");
    element.AddGLObject(old);
    // The new object starts without a parent and without an identifier, so both values checked
    // below must have been taken from the old one.
    GLBasicObject* replacement = new GLFrame(&s.scene, nullptr);
    element.SetMainGLObject(replacement, 1);
    EXPECT_EQ(element.GetMainGLObject(), replacement);
    EXPECT_EQ(replacement->GetParent(), parent);
    EXPECT_EQ(Text(replacement->GetIDText()), L"E");
    EXPECT_EQ(parent->GetChildCount(), 1);
    // The old object was listed too; its death took it off the list.
    EXPECT_EQ(element.GetGLObjects().GetCount(), 0);
}

TEST(ElementObjects, AnObjectBoundToAnotherElementLeavesItFirst) {
    SceneModel s;
    GLBasicObject* shared = s.Frame(L"X");
    // Held by a pointer so that the first element can be ended in the middle of the test, after
    // the second has taken the object.
    auto first = std::make_unique<PlainElement>(&s.model, shared, L"X");
    PlainElement second(&s.model, nullptr);
    second.SetID(MyString(L"X"), 1);
    EXPECT_EQ(second.GetMainGLObject(), shared);
    EXPECT_EQ(first->GetMainGLObject(), nullptr);
    EXPECT_EQ(GLReferenceObject::Of(shared), &second);
    // The first element's end no longer deletes the object.
    first.reset();
    EXPECT_EQ(s.Root()->GetChildCount(), 1);
}

TEST(ElementLifetime, ElementsSurviveTheDeathOfTheirObjects) {
    SceneModel s;
    GLBasicObject* main = s.Frame(L"M");
    GLBasicObject* sub = s.Frame(L"M_Sub0", main);
    PlainElement element(&s.model, nullptr);
    element.SetID(MyString(L"M"), 1);
    ASSERT_EQ(element.GetGLObjects().GetCount(), 1);
    // The object is deleted directly, not through the element, so its destructor has to take it
    // off the element's list. The main object below goes through its parent and must be forgotten
    // in the same way.
    delete sub;
    EXPECT_EQ(element.GetGLObjects().GetCount(), 0);
    EXPECT_EQ(element.GetMainGLObject(), main);
    s.Root()->DeleteChildObject(main);
    EXPECT_EQ(element.GetMainGLObject(), nullptr);
}

TEST(ElementLifetime, AnElementOutlivesItsScene) {
    auto s = std::make_unique<SceneModel>();
    PlainElement element(&s->model, s->Frame(L"M"), L"M");
    element.AddGLObject(s->Frame(L"M_Sub0"));
    // Scene and model end here, before the element. Its own destructor runs at the end of the test
    // and must not reach for either of them.
    s.reset();
    EXPECT_EQ(element.GetMainGLObject(), nullptr);
    EXPECT_EQ(element.GetGLObjects().GetCount(), 0);
}

TEST(ElementLifetime, DeletingAnElementLeavesForeignChildrenAtTheRoot) {
    SceneModel s;
    GLBasicObject* main = s.Frame(L"A");
    main->GetPosition().Set(1.0, 0.0, 0.0);
    GLBasicObject* sub = s.Frame(L"A_Sub0", main);
    GLBasicObject* foreign = s.Frame(L"B", sub);
    // The object stands at (0, 2, 0) below a parent at (1, 0, 0), which is (1, 2, 0) in the world.
    // Once it hangs at the root, its own position has to be that world position.
    foreign->GetPosition().Set(0.0, 2.0, 0.0);
    PlainElement other(&s.model, foreign, L"B");
    {
        PlainElement element(&s.model, nullptr);
        element.SetID(MyString(L"A"), 1);
        ASSERT_EQ(element.GetGLObjects().GetCount(), 1);
    }
    EXPECT_EQ(other.GetMainGLObject(), foreign);
    EXPECT_EQ(foreign->GetParent(), s.Root());
    // The main object and its sub-object are gone with the element, so the foreign one is the
    // root's only child.
    ASSERT_EQ(s.Root()->GetChildCount(), 1);
    // The world place is kept.
    EXPECT_DOUBLE_EQ(foreign->GetPosition().GetX(), 1.0);
    EXPECT_DOUBLE_EQ(foreign->GetPosition().GetY(), 2.0);

    GLBasicObject* kept = s.Frame(L"C");
    {
        PlainElement element(&s.model, s.Frame(L"D"), L"D");
        kept->MoveToParent(element.GetMainGLObject());
        // The same holds when one object is deleted through the element: the child moved below it
        // goes to the root, although this child belongs to no element.
        element.DeleteGLObject(element.GetMainGLObject());
        EXPECT_EQ(element.GetMainGLObject(), nullptr);
    }
    EXPECT_EQ(kept->GetParent(), s.Root());
}

struct KindCase {
    int kind;
    // False means that the call must leave the sphere itself in place, true that a new object of
    // the asked kind takes over.
    bool changes;
};

TEST(ElementObjects, ChangingTheMainObjectKind) {
    const KindCase cases[] = {{0, false},  {1, false},  {5, false},  {6, false}, {7, false},
                              {11, false}, {14, false}, {15, false}, {16, false}, {-1, false},
                              {8, false},  {3, true},   {2, true},   {4, true},  {9, true},
                              {10, true},  {12, true},  {13, true}};
    for (const KindCase& c : cases) {
        SceneModel s;
        GLBasicObject* parent = s.Frame(L"P");
        GLBasicObject* sphere = new GLSphere(&s.scene, parent);
        sphere->GetPosition().Set(1.0, 2.0, 3.0);
        PlainElement element(&s.model, sphere, L"E");
        element.ChangeMainGLObjectKind(c.kind, 1);
        GLBasicObject* main = element.GetMainGLObject();
        ASSERT_NE(main, nullptr) << c.kind;
        if (!c.changes) {
            EXPECT_EQ(main, sphere) << c.kind;
            continue;
        }
        EXPECT_EQ(main->GetKind(), c.kind);
        EXPECT_EQ(main->GetParent(), parent) << c.kind;
        // Since the flag is 1 the sphere is deleted, so the parent has one child and not two.
        // Identifier, position and the link back to the element pass to the new object.
        EXPECT_EQ(parent->GetChildCount(), 1) << c.kind;
        EXPECT_EQ(Text(main->GetIDText()), L"E") << c.kind;
        EXPECT_DOUBLE_EQ(main->GetPosition().GetZ(), 3.0) << c.kind;
        EXPECT_EQ(GLReferenceObject::Of(main), &element) << c.kind;
    }
    // Without a scene nothing is made; the element deletes its object.
    GLSphere* lone = new GLSphere(nullptr, nullptr);
    PlainElement element(nullptr, lone);
    // Kind 3 does replace the object in the table above, so only the lack of a scene holds it back
    // here.
    element.ChangeMainGLObjectKind(3, 0);
    EXPECT_EQ(element.GetMainGLObject(), lone);
}

TEST(ElementObjects, KeepingTheOldObjectWhenChangingKind) {
    SceneModel s;
    GLBasicObject* sphere = new GLSphere(&s.scene, nullptr);
    PlainElement element(&s.model, sphere, L"E");
    element.ChangeMainGLObjectKind(GLBasicObject::kCube, 0);
    EXPECT_EQ(element.GetMainGLObject()->GetKind(), GLBasicObject::kCube);
    // The old object is left outside the tree, no longer the element's.
    EXPECT_EQ(sphere->GetParent(), nullptr);
    EXPECT_EQ(GLReferenceObject::Of(sphere), nullptr);
    // With the flag 0 the old object ends up with neither a parent nor an element, so nobody else
    // would delete it.
    delete sphere;
}

TEST(ElementObjects, DefaultRepresentationIsALockedBlockOfGridSize) {
    SceneModel s;
    s.scene.SetGridSize(0.25, 0);
    PlainElement element(&s.model, s.Frame(L"E"), L"E");
    GLBasicObject* block = element.CreateDefaultRepresentation();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetKind(), GLBasicObject::kCube);
    EXPECT_EQ(block->GetParent(), element.GetMainGLObject());
    EXPECT_EQ(element.GetGLObjects()[0], block);
    EXPECT_DOUBLE_EQ(block->AsMesh()->GetMeshScale().GetY(), 0.25);
    for (int axis = 0; axis < 6; ++axis)
        EXPECT_EQ(block->GetLock(axis), 1) << axis;
    // The block was made with the grid size 0.25 as its scale, so the factor 2 brings it to 0.5.
    element.ApplyToGLObjects(2.0);
    EXPECT_DOUBLE_EQ(block->AsMesh()->GetMeshScale().GetY(), 0.5);

    PlainElement none(&s.model, nullptr);
    EXPECT_EQ(none.CreateDefaultRepresentation(), nullptr);
}

TEST(ElementObjects, HMatrixIsRowByRowRelativeToTheOther) {
    SceneModel s;
    GLBasicObject* a = s.Frame(L"A");
    a->GetPosition().Set(1.0, 2.0, 3.0);
    GLBasicObject* b = s.Frame(L"B");
    b->GetPosition().Set(0.0, 0.0, 1.0);
    PlainElement first(&s.model, a, L"A");
    PlainElement second(&s.model, b, L"B");
    PlainElement none(&s.model, nullptr);
    double h[16];
    // Without another element the matrix is relative to the world. Stored row by row, the last
    // column lies at 3, 7 and 11 and holds the position (1, 2, 3), with the fixed 1 at 15.
    ASSERT_EQ(first.GetHMatrix(nullptr, h, 0), 1);
    EXPECT_DOUBLE_EQ(h[3], 1.0);
    EXPECT_DOUBLE_EQ(h[7], 2.0);
    EXPECT_DOUBLE_EQ(h[11], 3.0);
    EXPECT_DOUBLE_EQ(h[15], 1.0);
    ASSERT_EQ(first.GetHMatrix(&second, h, 0), 1);
    // Relative to an object at height 1, the height 3 becomes 2.
    EXPECT_DOUBLE_EQ(h[11], 2.0);
    // An element without a main object counts like null here, so the world height 3 returns. If
    // the asked element itself has none, as below, the result is 0.
    ASSERT_EQ(first.GetHMatrix(&none, h, 0), 1);
    EXPECT_DOUBLE_EQ(h[11], 3.0);
    EXPECT_EQ(none.GetHMatrix(nullptr, h, 0), 0);
}

TEST(ElementObjects, TransparencyAndConnectionLinesReachEveryObject) {
    SceneModel s;
    GLBasicObject* cube = new GLCube(&s.scene, nullptr);
    PlainElement element(&s.model, cube, L"E");
    // The first value is kept for the comparison, because switching transparency off must bring
    // back the object's own alpha and not a fixed one.
    const double alpha = cube->AsMesh()->GetAlpha();
    element.SetTransparent(1);
    EXPECT_DOUBLE_EQ(cube->AsMesh()->GetAlpha(), 0.2);
    element.SetTransparent(0);
    EXPECT_DOUBLE_EQ(cube->AsMesh()->GetAlpha(), alpha);
}

struct NameCase {
    const char* label;
    const wchar_t* name;
    // Put in front of the name to form the full name, which is the text that is compared and
    // registered.
    const wchar_t* prefix;
    // Empty to check and register. Otherwise the call only tells whether the element's name
    // collides with this one, and adds nothing to the list.
    const wchar_t* candidate;
    int result;
    const wchar_t* registered;  // null: nothing registered
    const wchar_t* error;       // null: the error text stays empty
};

TEST(ElementNames, CheckAndRegister) {
    const NameCase cases[] = {
        {"plain", L"Body1", L"", L"", 1, L"Body1", nullptr},
        {"digit first", L"1abc", L"", L"", 1, L"1abc", nullptr},
        {"with prefix", L"Hinge0", L"Joint1\\", L"", 1, L"Joint1\\Hinge0", nullptr},
        {"blank", L"Body 1", L"", L"", 0, nullptr, L"Name \"Body 1\" contains illegal character ' '."},
        {"dot", L"a.b", L"", L"", 0, nullptr, L"Name \"a.b\" contains illegal character '.'."},
        {"used", L"Taken", L"", L"", 0, nullptr, L"Name \"Taken\" is used more than once."},
        {"used with prefix", L"X", L"P\\", L"", 0, nullptr, L"Name \"P\\X\" is used more than once."},
        {"candidate equal", L"Body 1", L"", L"Body 1", 0, nullptr, nullptr},
        {"candidate other", L"Body1", L"", L"Body2", 1, nullptr, nullptr},
    };
    // "candidate equal" holds a blank but expects no error text, so the candidate is compared
    // before the characters are checked. "Taken" and "P\X" are in the list from the start, which
    // makes index 2 the place of a newly registered name.
    for (const NameCase& c : cases) {
        BodyEditor model;
        PlainElement element(&model, nullptr, L"", c.name);
        MyDeepDeleteArray<MyString*> names;
        names.Add(new MyString(L"Taken"));
        names.Add(new MyString(L"P\\X"));
        EXPECT_EQ(element.CheckAndRegisterName(names, MyString(c.prefix), MyString(c.candidate)), c.result)
            << c.label;
        if (c.registered) {
            ASSERT_EQ(names.GetCount(), 3) << c.label;
            EXPECT_EQ(Text(*names[2]), c.registered) << c.label;
        } else {
            EXPECT_EQ(names.GetCount(), 2) << c.label;
        }
        EXPECT_EQ(Text(model.GetErrorText()), c.error ? c.error : L"") << c.label;
    }
}

TEST(ElementNames, SecondElementWithTheSameFullNameIsRefused) {
    BodyEditor model;
    PlainElement first(&model, nullptr, L"", L"Arm");
    PlainElement second(&model, nullptr, L"", L"Arm");
    MyDeepDeleteArray<MyString*> names;
    EXPECT_EQ(first.CheckAndRegisterName(names, MyString(L""), MyString(L"")), 1);
    EXPECT_EQ(second.CheckAndRegisterName(names, MyString(L""), MyString(L"")), 0);
    // CollectNames adds the name without asking whether it is taken, so the list grows from 1 to 2
    // although "Arm" is already in it.
    first.CollectNames(names);
    EXPECT_EQ(names.GetCount(), 2);
    MyString absH, relH;
    first.GetAbsHName(absH);
    first.GetRelHName(relH);
    EXPECT_EQ(Text(absH), L"Arm\\AbsH");
    EXPECT_EQ(Text(relH), L"Arm\\RelH");
}

TEST(JointInteractions, KindSixWithoutObjectsOrPersistence) {
    BodyEditor model;
    JointInteraction3D interaction(&model);
    EXPECT_EQ(interaction.GetKind(), kJointInteractionElement);
    EXPECT_EQ(interaction.GetMainGLObject(), nullptr);
    EXPECT_EQ(interaction.GetInteractionValue(), 2);
    EXPECT_EQ(interaction.GetInteractionReference(), nullptr);
    MyString out;
    int depth = 0;
    EXPECT_EQ(interaction.WriteXML(out, depth), 0);
    // The writer reports 0 and also leaves the text untouched, so no empty element is stored.
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(interaction.ReadXML(nullptr, nullptr), 0);
    EXPECT_EQ(interaction.GenerateEquations(nullptr), 0);
    EXPECT_EQ(interaction.IsConnected(1), 0);
    EXPECT_EQ(interaction.IsActive(), 1);
    EXPECT_EQ(interaction.HasElement(&interaction, nullptr), 0);
    EXPECT_EQ(interaction.GetAttachedElement(), nullptr);

    // A child element with content reads nothing either: ID, name and the
    // two members stay as constructed.
    XMLDocument document;
    // The stored value 5 differs from the constructed 2, so a reader that took anything from the
    // element would show in the checks below.
    ASSERT_TRUE(document.LoadString(L"<JointInteraction><ID>I7</ID><Name>Grip</Name><Value>5</Value></JointInteraction>"));
    MyString idBefore;
    interaction.GetID(idBefore);
    const std::wstring nameBefore = Text(interaction.GetName());
    EXPECT_EQ(interaction.ReadXML(nullptr, document.FindSection(L"JointInteraction")), 0);
    MyString id;
    interaction.GetID(id);
    EXPECT_EQ(Text(id), Text(idBefore));
    EXPECT_EQ(Text(interaction.GetName()), nameBefore);
    EXPECT_EQ(interaction.GetInteractionValue(), 2);
    EXPECT_EQ(interaction.GetInteractionReference(), nullptr);
}

} // namespace
