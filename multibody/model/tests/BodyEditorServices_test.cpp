// The model's services: adding and finding elements, collecting through a
// found element, display categories and the scene settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestScene.h"
#include "multibody/BodyEditor.h"
#include "multibody/JointInteraction3D.h"
#include "multibody/Port3D.h"

using model_test::Mechanism;
using model_test::Text;

namespace {

TEST(ModelServices, AddedBodiesTakeAFreeNumberedID) {
    BodyEditor model;
    model.AddBody(MyString(L"World"), MyString(L"W"), nullptr, 1);
    model.AddBody(MyString(L"World2"), MyString(L"W2"), nullptr, 1);
    Body3D* third = model.AddBody(MyString(L"World"), MyString(L"W3"), nullptr, 1);
    EXPECT_EQ(Text(third->GetIDText()), L"World3");
    EXPECT_EQ(Text(third->GetName()), L"W3");
    Body3D* kept = model.AddBody(MyString(L"World"), MyString(L""), nullptr, 0);
    EXPECT_EQ(Text(kept->GetIDText()), L"World");
    Body3D* empty = model.AddBody(MyString(L""), MyString(L""), nullptr, 1);
    EXPECT_TRUE(empty->GetIDText().IsEmpty());
    ASSERT_EQ(model.Bodies.GetCount(), 5);
    EXPECT_EQ(model.Bodies[4], empty);
}

// Two bodies, a joint, a free hinge point and a port on a hinge point.
struct ServedModel : Mechanism {
    ServedModel() {
        a = AddBody(L"A", L"A");
        b = AddBody(L"B", L"B");
        joint = AddJoint(a, b, L"J");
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
    BodyEditor other;
    Body3D stranger(&other);
    EXPECT_EQ(m.model.FindElement(&stranger), nullptr);

    GLObjectList own, related;
    EXPECT_EQ(m.model.CollectElementGLObjects(m.joint, own, related), 1);
    ASSERT_EQ(own.GetCount(), 1);
    EXPECT_EQ(own[0], m.joint->GetMainGLObject());
    EXPECT_GE(related.Find(m.joint->GetHingePointList()[0]->GetMainGLObject()), 0);
    EXPECT_GE(related.Find(jointHinge->GetMainGLObject()), 0);
    EXPECT_EQ(m.model.CollectElementGLObjects(m.free, own, related), 0);
    MyArray<Primitive3DObject*> parts;
    EXPECT_EQ(m.model.CollectElementParts(m.joint, parts), 1);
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
        g_highlights->push_back(Text(Name) + (flag ? L"+" : L"-"));
    }
};

class NotedHinge : public HingePoint3D {
public:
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
            BodyEditor model;
            model.AppendBody(new NotedBody(&model, L"Body"));
            NotedJoint* joint = new NotedJoint(&model, L"Joint");
            joint->AppendHingePoint(new NotedHinge(&model, L"JH"));
            model.AppendKinematicPair(joint);
            model.AppendKinematicPair(new NotedJoint(&model, L"Spring", kSpringElement));
            NotedPort* port = new NotedPort(&model, L"Port");
            port->SetHingePoint(new NotedHinge(&model, L"PH"));
            model.AppendPort(port);
            model.SetElementsTransparent(c.category, c.on);
            EXPECT_EQ(calls, c.calls);
        }
        g_highlights = nullptr;
    }
}

TEST(ModelServices, SceneSettingsWithAndWithoutAScene) {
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
    EXPECT_EQ(s.model.SetShowGrid(0), 1);
    s.model.SetGridNrSquares(7);
    s.model.SetGridSize(0.25);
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
    model.Clear(0);
    model.GetAdditionalNormalEquations(out);
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(&model.GetAdditionalPorts(), &model.AdditionalPorts);
}

} // namespace
