// The model's services: adding and finding elements, collecting through a
// found element, display categories and the scene settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestScene.h"
#include "multibody/Body3DData.h"
#include "multibody/BodyEditor.h"
#include "multibody/JointInteraction3D.h"
#include "multibody/Port3D.h"

using model_test::Mechanism;
using model_test::Text;

namespace {

// The last argument of AddBody asks for a unique ID. With "World" and "World2" taken, the third
// body asking for "World" gets "World3": the plain ID is tried first, then the numbers from 2 up.
// The name is stored as given.
TEST(ModelServices, AddedBodiesTakeAFreeNumberedID) {
    BodyEditor model;
    model.AddBody(MyString(L"World"), MyString(L"W"), nullptr, 1);
    model.AddBody(MyString(L"World2"), MyString(L"W2"), nullptr, 1);
    Body3D* third = model.AddBody(MyString(L"World"), MyString(L"W3"), nullptr, 1);
    EXPECT_EQ(Text(third->GetIDText()), L"World3");
    EXPECT_EQ(Text(third->GetName()), L"W3");
    // With 0 as the last argument the ID is taken as given, so two bodies of the list now share
    // "World".
    Body3D* kept = model.AddBody(MyString(L"World"), MyString(L""), nullptr, 0);
    EXPECT_EQ(Text(kept->GetIDText()), L"World");
    // An empty ID stays empty even when a unique one is asked for; it gets no number.
    Body3D* empty = model.AddBody(MyString(L""), MyString(L""), nullptr, 1);
    EXPECT_TRUE(empty->GetIDText().IsEmpty());
    ASSERT_EQ(model.Bodies.GetCount(), 5);
    EXPECT_EQ(model.Bodies[4], empty);
}

// A program adding bodies one by one: each added body asking for a unique
// ID looked through the whole list, and once more for every number it
// tried, so n bodies asking for one ID cost n^3 / 6 comparisons (100 s for
// 4000). The IDs now come from a set made by one walk of the list.
TEST(ModelServices, BodiesAddedOneByOneWalkTheListOnce) {
    model_test::SceneModel m;
    // Round i puts its three bodies at the indices 3i, 3i + 1 and 3i + 2, which is how the checks
    // below pick them out: index 1197 is the "Body" of round 399, the 400th to ask for that ID,
    // hence "Body400".
    for (int i = 0; i < 400; ++i) {
        const std::wstring own = L"Own" + std::to_wstring(i);
        m.model.AddBody(MyString(L"Body"), MyString(L"Body"), m.Frame(L""), 1);
        m.model.AddBody(MyString(own.c_str()), MyString(own.c_str()), m.Frame(L""), 1);
        // "Own0" was already taken by the line above in round 0, so the first body added here
        // becomes "Own02" and the one of round i becomes "Own0" followed by i + 2, up to
        // "Own0401". The IDs of the line above never have a zero in front of another digit, so the
        // two series don't meet.
        m.model.AddBody(MyString(L"Own0"), MyString(L"Own0"), m.Frame(L""), 1);
    }
    ASSERT_EQ(m.model.Bodies.GetCount(), 1200);
    EXPECT_EQ(Text(m.model.Bodies[0]->GetIDText()), L"Body");
    EXPECT_EQ(Text(m.model.Bodies[3]->GetIDText()), L"Body2");
    EXPECT_EQ(Text(m.model.Bodies[2]->GetIDText()), L"Own02");
    EXPECT_EQ(Text(m.model.Bodies[1197]->GetIDText()), L"Body400");
    EXPECT_EQ(Text(m.model.Bodies[1198]->GetIDText()), L"Own399");
    EXPECT_EQ(Text(m.model.Bodies[1199]->GetIDText()), L"Own0401");
    // One walk for 1200 added bodies means that the set also takes in each ID AddBody hands out; a
    // set made again after every addition would count a walk each time.
    EXPECT_EQ(m.model.GetBodyListWalkCount(), 1u);
}

// The set of IDs follows what changed the list or an ID since the last
// added body: each change is made after three bodies "A", "A2", "A3" were
// added, then "A" is asked for again.
TEST(ModelServices, AnAddedBodysIDSeesTheChangesMadeSinceTheLastOne) {
    enum Change { kNone, kRenamed, kRenamedToA4, kApplied, kRemoved, kAppended, kPushed, kCleared };
    // The field expected is the ID the last request for "A" must get after the change.
    struct Case {
        const char* label;
        Change change;
        const wchar_t* expected;
    };
    // The lowest free ID wins, with the plain one before any number. Renaming "A2" leaves a gap
    // that is filled again, renaming "A" to "A4" frees "A" itself, and an "A4" from elsewhere
    // leaves 2, 3 and 4 taken, so the answer is "A5".
    const Case cases[] = {
        {"nothing changed", kNone, L"A4"},
        {"A2 renamed B", kRenamed, L"A2"},
        {"A renamed A4", kRenamedToA4, L"A"},
        {"A3 renamed B by its edited copy", kApplied, L"A3"},
        {"A2 removed with the selection", kRemoved, L"A2"},
        {"a body A4 appended by the model", kAppended, L"A5"},
        {"a body A4 put into the list", kPushed, L"A5"},
        {"the model cleared", kCleared, L"A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        model_test::SceneModel m;
        Body3D* added[3];
        // The loop variable is a reference to the array's pointer, so the assignment fills added.
        for (Body3D*& body : added)
            body = m.model.AddBody(MyString(L"A"), MyString(L"A"), m.Frame(L""), 1);
        ASSERT_EQ(Text(added[2]->GetIDText()), L"A3");
        switch (c.change) {
        case kNone: break;
        case kRenamed: added[1]->SetID(MyString(L"B"), 0); break;
        case kRenamedToA4: added[0]->SetID(MyString(L"A4"), 0); break;
        case kApplied: {
            Body3DData copy(added[2]);
            copy.SetID(MyString(L"B"), 0);
            // The set is made again after the copy's own ID was written.
            m.model.AddBody(MyString(L"C"), MyString(L"C"), m.Frame(L""), 1);
            // Only Apply changes the ID of the body in the list. As the set was made again just
            // before, a right answer below can't come from a refresh set off by the copy's SetID.
            ASSERT_EQ(copy.Apply(), 1);
            ASSERT_EQ(Text(added[2]->GetIDText()), L"B");
            break;
        }
        case kRemoved:
            // RemoveSelectedBodies goes by the scene's selection, so the body is selected through
            // its main object first.
            m.scene.AddToSelection(added[1]->GetMainGLObject(), true, 0, 0, false);
            ASSERT_EQ(m.model.RemoveSelectedBodies(), 1);
            break;
        case kAppended: m.model.AppendBody(new Body3D(&m.model, MyString(L"A4"), MyString(L"A4"), m.Frame(L""))); break;
        // This goes straight to the public list, past every method of the model, so the change has
        // to be noticed from the list itself.
        case kPushed: m.model.Bodies.Add(new Body3D(&m.model, MyString(L"A4"), MyString(L"A4"), m.Frame(L""))); break;
        case kCleared: m.model.Clear(0); break;
        }
        Body3D* body = m.model.AddBody(MyString(L"A"), MyString(L"A"), m.Frame(L""), 1);
        EXPECT_EQ(Text(body->GetIDText()), c.expected);
    }
}

// The reference body made by every hierarchy building replaces the one made
// before it and keeps the ID "World".
TEST(ModelServices, TheWorldMadeAgainKeepsItsID) {
    model_test::Mechanism m;
    Body3D* a = m.AddBody(L"A", L"A");
    a->SetIsFixedWorld(1);
    m.AddJoint(a, m.AddBody(L"B", L"B"), L"J");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(m.model.CreateHierarchy(0)) << Text(m.model.GetErrorText());
        ASSERT_NE(m.model.GetReferenceBody(), nullptr);
        EXPECT_EQ(Text(m.model.GetReferenceBody()->GetIDText()), L"World");
    }
    // A, B and one reference body. If earlier reference bodies stayed, three builds would leave
    // five bodies, and a leftover would still hold the ID "World".
    EXPECT_EQ(m.model.Bodies.GetCount(), 3);
}

// Two bodies, a joint, a free hinge point and a port on a hinge point.
struct ServedModel : Mechanism {
    ServedModel() {
        a = AddBody(L"A", L"A");
        b = AddBody(L"B", L"B");
        joint = AddJoint(a, b, L"J");
        // This hinge point is tied to body A alone, with no pair and no port, unlike portHinge
        // below, which the port holds as well.
        free = AddHinge(a, L"Free");
        portHinge = AddHinge(b, L"P");
        port = new Port3D(&model);
        port->SetHingePoint(portHinge);
        model.AppendPort(port);
    }
    Body3D* a;
    Body3D* b;
    Joint3D* joint;
    HingePoint3D* free;
    HingePoint3D* portHinge;
    Port3D* port;
};

TEST(ModelServices, FindElementAnswersForTheModelsElementsOnly) {
    ServedModel m;
    HingePoint3D* jointHinge = m.joint->GetHingePointList()[1];
    for (Primitive3DObject* e : std::vector<Primitive3DObject*>{m.a, m.joint, jointHinge, m.port, m.portHinge})
        EXPECT_EQ(m.model.FindElement(e), e);
    // A body's free hinge point is not searched.
    EXPECT_EQ(m.model.FindElement(m.free), nullptr);
    EXPECT_EQ(m.model.FindElement(nullptr), nullptr);
    // The stranger is never appended to a list, so it stays an ordinary local; it is declared
    // after its model and therefore destroyed before it.
    BodyEditor other;
    Body3D stranger(&other);
    EXPECT_EQ(m.model.FindElement(&stranger), nullptr);

    // own receives the joint's main object, related the objects of its hinge points.
    GLObjectList own, related;
    EXPECT_EQ(m.model.CollectElementGLObjects(m.joint, own, related), 1);
    ASSERT_EQ(own.GetCount(), 1);
    EXPECT_EQ(own[0], m.joint->GetMainGLObject());
    EXPECT_GE(related.Find(m.joint->GetHingePointList()[0]->GetMainGLObject()), 0);
    EXPECT_GE(related.Find(jointHinge->GetMainGLObject()), 0);
    EXPECT_EQ(m.model.CollectElementGLObjects(m.free, own, related), 0);
    MyArray<Primitive3DObject*> parts;
    EXPECT_EQ(m.model.CollectElementParts(m.joint, parts), 1);
    // The joint comes first, then its two hinge points. The failing call below must leave these
    // three in place.
    ASSERT_EQ(parts.GetCount(), 3);
    EXPECT_EQ(parts[0], m.joint);
    EXPECT_EQ(m.model.CollectElementParts(&stranger, parts), 0);
    EXPECT_EQ(parts.GetCount(), 3);
}

// Elements that note the highlight calls they receive.
std::vector<std::wstring>* g_highlights = nullptr;

class NotedBody : public Body3D {
public:
    NotedBody(BodyEditor* model, const wchar_t* name) : Body3D(model, MyString(name), MyString(name), nullptr) {}
    void SetTransparent(int flag) override {
        // The list must be set before any call arrives. Entries are kept in call order, "+" for on
        // and "-" for off.
        g_highlights->push_back(Text(Name) + (flag ? L"+" : L"-"));
    }
};

class NotedHinge : public HingePoint3D {
public:
    // The cast picks the constructor taking a body; a bare nullptr would fit the one taking a port
    // just as well.
    NotedHinge(BodyEditor* model, const wchar_t* name) : HingePoint3D(model, static_cast<Body3D*>(nullptr), nullptr) {
        SetName(MyString(name));
    }
    void SetTransparent(int flag) override { g_highlights->push_back(Text(Name) + (flag ? L"+" : L"-")); }
};

class NotedInteraction : public JointInteraction3D {
public:
    NotedInteraction(BodyEditor* model) : JointInteraction3D(model) {}
    void SetTransparent(int flag) override { g_highlights->push_back(flag ? L"I+" : L"I-"); }
};

class NotedJoint : public Joint3D {
public:
    NotedJoint(BodyEditor* model, const wchar_t* name, int kind = kJointElement) : Joint3D(model, kind) {
        SetName(MyString(name));
        interaction = new NotedInteraction(model);
        Interactions.Add(interaction);
    }
    // This runs before the destructor of Joint3D, so the base class finds an empty list and no
    // pointer to the deleted interaction. RemoveAll only drops the pointer; the delete is done
    // here.
    ~NotedJoint() override {
        Interactions.RemoveAll();
        delete interaction;
    }
    void SetTransparent(int flag) override { g_highlights->push_back(Text(Name) + (flag ? L"+" : L"-")); }
    NotedInteraction* interaction;
};

class NotedPort : public Port3D {
public:
    NotedPort(BodyEditor* model, const wchar_t* name) : Port3D(model) { SetName(MyString(name)); }
    void SetTransparent(int flag) override { g_highlights->push_back(Text(Name) + (flag ? L"+" : L"-")); }
};

TEST(ModelServices, TransparencyByCategory) {
    struct Case {
        int category;
        int on;
        std::vector<std::wstring> calls;
    };
    // The expected calls are in order: category 8 goes through bodies, pairs, interactions and
    // ports, then the hinge points of pairs before those of ports.
    const std::vector<Case> cases = {
        {0, 1, {L"Body+"}},
        {1, 0, {L"Joint-", L"Spring-"}},
        {2, 1, {L"JH+", L"PH+"}},
        {3, 1, {}},
        {4, 1, {}},
        {5, 1, {L"Port+"}},
        // Only a pair of element kind 1 shows its interactions.
        {6, 1, {L"I+"}},
        {7, 1, {}},
        {8, 1, {L"Body+", L"Joint+", L"Spring+", L"I+", L"Port+", L"JH+", L"PH+"}},
        {9, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        std::vector<std::wstring> calls;
        g_highlights = &calls;
        {
            // The inner block destroys the model while calls is still alive, so a highlight call
            // made during destruction has a list to write to.
            BodyEditor model;
            model.AppendBody(new NotedBody(&model, L"Body"));
            NotedJoint* joint = new NotedJoint(&model, L"Joint");
            joint->AppendHingePoint(new NotedHinge(&model, L"JH"));
            model.AppendKinematicPair(joint);
            // This has the class of a joint but the element kind of a spring, and it holds an
            // interaction too; that tells a choice by kind from a choice by class.
            model.AppendKinematicPair(new NotedJoint(&model, L"Spring", kSpringElement));
            NotedPort* port = new NotedPort(&model, L"Port");
            port->SetHingePoint(new NotedHinge(&model, L"PH"));
            model.AppendPort(port);
            model.SetElementsTransparent(c.category, c.on);
            EXPECT_EQ(calls, c.calls);
        }
        // calls ends with this round, so the global must not keep its address.
        g_highlights = nullptr;
    }
}

TEST(ModelServices, SceneSettingsWithAndWithoutAScene) {
    // Without a scene the getters fall back to fixed values and the setters that report a result
    // return 0. The two grid setters return nothing, so the size is read back to show that it was
    // not kept.
    BodyEditor model;
    EXPECT_EQ(model.GetRefFramesSize(), 1.0);
    EXPECT_EQ(model.GetRefFramesThickness(), 1.0);
    EXPECT_EQ(model.GetGridSize(), 1.0);
    EXPECT_EQ(model.GetShowGrid(), 0);
    EXPECT_EQ(model.GetGridNrSquares(), 0);
    EXPECT_EQ(model.SetRefFramesSize(3.0), 0);
    EXPECT_EQ(model.SetRefFramesThickness(3.0), 0);
    EXPECT_EQ(model.SetShowGrid(1), 0);
    model.SetGridNrSquares(4);
    model.SetGridSize(2.0);
    EXPECT_EQ(model.GetGridSize(), 1.0);

    model_test::SceneModel s;
    EXPECT_EQ(s.model.SetRefFramesSize(3.0), 1);
    EXPECT_EQ(s.model.SetRefFramesThickness(2.5), 1);
    // The 1 expected here reports success; the value set is 0.
    EXPECT_EQ(s.model.SetShowGrid(0), 1);
    s.model.SetGridNrSquares(7);
    s.model.SetGridSize(0.25);
    // Reading from the scene as well shows that the model passes the setting on to it. The numbers
    // used are exact in binary, so comparing for equality holds.
    EXPECT_EQ(s.scene.GetRefFramesSize(), 3.0);
    EXPECT_EQ(s.model.GetRefFramesSize(), 3.0);
    EXPECT_EQ(s.model.GetRefFramesThickness(), 2.5);
    EXPECT_EQ(s.model.GetShowGrid(), 0);
    EXPECT_EQ(s.model.GetGridNrSquares(), 7);
    EXPECT_EQ(s.scene.GetGridSize(), 0.25);
    EXPECT_EQ(s.model.GetGridSize(), 0.25);
}

TEST(ModelServices, AdditionalCodeTexts) {
    BodyEditor model;
    model.SetAdditionalInitialEquations(MyString(L"a = 1;"));
    model.SetAdditionalNormalEquations(MyString(L"b = 2;"));
    model.SetAdditionalFinalEquations(MyString(L"c = 3;"));
    model.AdditionalVariables.AssignWide(L"real v;");
    MyString out;
    model.GetAdditionalInitialEquations(out);
    EXPECT_EQ(Text(out), L"a = 1;");
    model.GetAdditionalNormalEquations(out);
    EXPECT_EQ(Text(out), L"b = 2;");
    model.GetAdditionalFinalEquations(out);
    EXPECT_EQ(Text(out), L"c = 3;");
    model.GetAdditionalVariables(out);
    EXPECT_EQ(Text(out), L"real v;");
    // Clear empties the additional code as well as the elements; out still holds the last text
    // read, so the empty result must come from the getter.
    model.Clear(0);
    model.GetAdditionalNormalEquations(out);
    EXPECT_TRUE(out.IsEmpty());
    // The getter returns the model's own list, not a copy, so ports added through it belong to the
    // model.
    EXPECT_EQ(&model.GetAdditionalPorts(), &model.AdditionalPorts);
}

} // namespace
