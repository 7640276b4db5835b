// Hinge points: the shared count of their holders, names, connection,
// derived equations and their XML form.
#include "multibody/HingePoint3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ModelTestScene.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "multibody/Body3D.h"
#include "multibody/EquationTree.h"
#include "multibody/ExpressionNode.h"
#include "multibody/VariableNodes.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/Port3D.h"
#include "platform/text.h"
#include "testing/LogCapture.h"
#include "testing/TestData.h"

using model_test::SceneModel;
using model_test::ExpectGolden;
using model_test::FirstElement;
using model_test::Text;

namespace {

// The least a pair needs to be created: the overrides return constants and touch neither the tree
// nor the scene, so what the tests see comes from the base class and the hinge point. Without an
// object argument the pair has no scene object, which the walk test relies on.
class HingeTestPair : public KinematicPair3D {
public:
    HingeTestPair(BodyEditor* model, const wchar_t* id, const wchar_t* name, GLBasicObject* object = nullptr)
        : KinematicPair3D(kJointElement, model, MyString(id), MyString(name), nullptr, nullptr, object) {}
    int GenerateEquations(EquationTree*) override { return 7; }
    Primitive3DObject* GetAttachedElement() override { return nullptr; }
    int PlaceJointObject() override { return 0; }
};

// A hinge point that says when it dies.
class WatchedHingePoint : public HingePoint3D {
public:
    // The flag is only borrowed, so it must outlive the hinge point. It lets a test learn of the
    // deletion without touching the deleted object.
    WatchedHingePoint(BodyEditor* model, Body3D* body, GLBasicObject* object, bool* dead)
        : HingePoint3D(model, body, object), dead(dead) {}
    ~WatchedHingePoint() override { *dead = true; }
    bool* dead;
};

// The values serve as indices into the array holds of the lifetime test and give the order in
// which the sets are sorted, so they must stay 0, 1 and 2.
enum Holder { kBodyHolder, kPairHolder, kPortHolder };

std::string HolderName(Holder h) { return h == kBodyHolder ? "body" : h == kPairHolder ? "pair" : "port"; }

struct LifetimeCase {
    std::vector<Holder> order;  // the holders, in the order they are deleted
};

std::string HolderOrderLabel(const LifetimeCase& c) {
    std::string text;
    for (Holder h : c.order)
        text += HolderName(h) + " ";
    return text;
}

// Lists the seven non-empty sets of holders in every order of deletion: three sets of one give 3
// cases, three pairs give 6 and the full set gives 6, so 15 in all.
std::vector<LifetimeCase> AllHolderOrders() {
    std::vector<LifetimeCase> cases;
    const std::vector<std::vector<Holder>> sets = {{kBodyHolder},
                                                   {kPairHolder},
                                                   {kPortHolder},
                                                   {kBodyHolder, kPairHolder},
                                                   {kBodyHolder, kPortHolder},
                                                   {kPairHolder, kPortHolder},
                                                   {kBodyHolder, kPairHolder, kPortHolder}};
    for (std::vector<Holder> set : sets) {
        // std::next_permutation returns false once it has passed the last order. Starting from the
        // sorted set is what makes the loop reach them all.
        std::sort(set.begin(), set.end());
        do
            cases.push_back({set});
        while (std::next_permutation(set.begin(), set.end()));
    }
    return cases;
}

class HingePointLifetime : public ::testing::TestWithParam<LifetimeCase> {};

// Builds the holders named by the case around one hinge point, then deletes them in the given
// order. The hinge point must live while a holder remains and die at the very step that takes the
// last one.
TEST_P(HingePointLifetime, DiesWithTheLastHolder) {
    const LifetimeCase& c = GetParam();
    SceneModel s;
    bool dead = false;
    const bool holds[3] = {
        std::count(c.order.begin(), c.order.end(), kBodyHolder) > 0,
        std::count(c.order.begin(), c.order.end(), kPairHolder) > 0,
        std::count(c.order.begin(), c.order.end(), kPortHolder) > 0,
    };
    GLBasicObject* bodyObject = s.Frame(L"B");
    Body3D* body = holds[kBodyHolder] ? new Body3D(&s.model, MyString(L"B"), MyString(L"Arm"), bodyObject) : nullptr;
    // The hinge object hangs under the body's object even when the case has no Body3D. That allows
    // the check at the end that the parent object stays when the hinge point goes.
    GLBasicObject* hingeObject = s.Frame(L"H", bodyObject);
    HingePoint3D* hinge = new WatchedHingePoint(&s.model, body, hingeObject, &dead);
    if (body) body->AddHingePoint(hinge);
    HingeTestPair* pair = holds[kPairHolder] ? new HingeTestPair(&s.model, L"KP", L"Joint1", s.Frame(L"KP")) : nullptr;
    if (pair) pair->AppendHingePoint(hinge);
    Port3D* port = holds[kPortHolder] ? new Port3D(&s.model) : nullptr;
    if (port) port->SetHingePoint(hinge);
    // Each holder counts once. Naming the body in the constructor and then adding the hinge point
    // to it makes one reference together, not two.
    ASSERT_EQ(hinge->GetReferenceCount(), (int)c.order.size()) << HolderOrderLabel(c);

    // A pair or a port that goes takes the hinge point off its body too.
    std::vector<Holder> holding = c.order;
    // Dropping a holder that is not in the list changes nothing, so the body may be dropped twice.
    auto drop = [&holding](Holder h) { holding.erase(std::remove(holding.begin(), holding.end(), h), holding.end()); };
    for (size_t i = 0; i < c.order.size(); ++i) {
        switch (c.order[i]) {
        case kBodyHolder: delete body; break;
        case kPairHolder: delete pair; break;
        case kPortHolder: delete port; break;
        }
        drop(c.order[i]);
        // For the order pair, body, port, deleting the pair leaves only the port holding. Deleting
        // the body then changes nothing, and the hinge point dies with the port. For the order
        // pair, body it dies at once, with the body still to be deleted.
        if (c.order[i] != kBodyHolder) drop(kBodyHolder);
        EXPECT_EQ(dead, holding.empty()) << HolderOrderLabel(c) << "after holder " << i;
        if (dead) {
            // Whatever is left lets go of nothing.
            for (size_t j = i + 1; j < c.order.size(); ++j) {
                // These holders must have forgotten the hinge point already; one that still listed
                // it would release a deleted object here. The break after the loop is needed too,
                // since the checks below it read from the hinge point.
                if (c.order[j] == kBodyHolder) delete body;
                if (c.order[j] == kPairHolder) delete pair;
                if (c.order[j] == kPortHolder) delete port;
            }
            break;
        }
        EXPECT_EQ(hinge->GetReferenceCount(), (int)holding.size()) << HolderOrderLabel(c);
        if (c.order[i] == kBodyHolder) {
            EXPECT_EQ(hinge->GetBody(), nullptr) << HolderOrderLabel(c);
        }
        if (c.order[i] == kPairHolder) {
            EXPECT_EQ(hinge->GetKinematicPair(), nullptr) << HolderOrderLabel(c);
        }
    }
    EXPECT_TRUE(dead) << HolderOrderLabel(c);
    // The hinge point's object went with it; nothing else was deleted.
    EXPECT_EQ(s.model.FindSceneObject(MyString(L"H")), nullptr) << HolderOrderLabel(c);
    // Without a Body3D nobody in the test deletes the object "B", so it must still be found. It
    // would be missing if the hinge point took its parent object along.
    if (!holds[kBodyHolder]) {
        EXPECT_NE(s.model.FindSceneObject(MyString(L"B")), nullptr) << HolderOrderLabel(c);
    }
}

// GoogleTest takes only letters, digits and underscores in a parameter's name, so the holders are
// joined as "body_pair_port" here and not by the blanks of HolderOrderLabel.
INSTANTIATE_TEST_SUITE_P(EveryOrder, HingePointLifetime, ::testing::ValuesIn(AllHolderOrders()),
                         [](const ::testing::TestParamInfo<LifetimeCase>& info) {
                             std::string name;
                             for (Holder h : info.param.order)
                                 name += (name.empty() ? "" : "_") + HolderName(h);
                             return name;
                         });

TEST(HingePointHolders, ReleasesThatAreNotTheLastClearTheirHolder) {
    SceneModel s;
    Body3D body(&s.model, MyString(L"B"), MyString(L"Arm"), s.Frame(L"B"));
    bool dead = false;
    // Allocated on the heap because the last holder to let go deletes it; the test itself must
    // not.
    HingePoint3D* hinge = new WatchedHingePoint(&s.model, &body, nullptr, &dead);
    body.AddHingePoint(hinge);
    // Adding the same hinge point again is refused and takes no reference. The count of 2 below is
    // the body and the pair.
    EXPECT_EQ(body.AddHingePoint(hinge), 0);
    {
        HingeTestPair pair(&s.model, L"KP", L"Joint1");
        pair.AppendHingePoint(hinge);
        EXPECT_EQ(hinge->GetReferenceCount(), 2);
        // The body lets go while the pair holds on.
        EXPECT_EQ(body.RemoveHingePoint(hinge), 1);
        EXPECT_FALSE(dead);
        EXPECT_EQ(hinge->GetBody(), nullptr);
        EXPECT_EQ(body.HasHingePoint(hinge), 0);
        EXPECT_EQ(body.RemoveHingePoint(hinge), 0);
    }
    // The pair went out of scope at the closing brace. It was the last holder, so its destructor
    // has deleted the hinge point.
    EXPECT_TRUE(dead);
}

TEST(HingePointHolders, MovingToAnotherBodyKeepsAHingePointItsOldBodyAloneHeld) {
    SceneModel s;
    Body3D first(&s.model);
    Body3D second(&s.model);
    bool dead = false;
    HingePoint3D* hinge = new WatchedHingePoint(&s.model, &first, nullptr, &dead);
    first.AddHingePoint(hinge);
    // The first body holds the only reference. If it were released before the second body took
    // hold, the count would fall to 0 and the hinge point would be deleted in the middle of the
    // move.
    hinge->SetBody(&second);
    EXPECT_FALSE(dead);
    EXPECT_EQ(hinge->GetBody(), &second);
    // The reference moves with the hinge point: 1 before and 1 after, with only the second body
    // listing it.
    EXPECT_EQ(hinge->GetReferenceCount(), 1);
    EXPECT_EQ(first.HasHingePoint(hinge), 0);
    EXPECT_EQ(second.HasHingePoint(hinge), 1);
}

TEST(HingePointHolders, ANewPairDetachesFromTheBodyFirst) {
    SceneModel s;
    Body3D body(&s.model);
    HingeTestPair first(&s.model, L"KP1", L"J1");
    HingeTestPair second(&s.model, L"KP2", L"J2");
    HingePoint3D* hinge = new HingePoint3D(&s.model, &body, nullptr);
    body.AddHingePoint(hinge);
    // Gaining a first pair leaves the body in place, as the next line checks. Changing from one
    // pair to another is what takes the hinge point off its body.
    first.AppendHingePoint(hinge);
    EXPECT_EQ(hinge->GetBody(), &body);
    hinge->SetPair(&second);
    EXPECT_EQ(hinge->GetBody(), nullptr);
    EXPECT_EQ(body.HasHingePoint(hinge), 0);
    EXPECT_EQ(hinge->GetKinematicPair(), &second);
}

TEST(HingePointHolders, TheEditableCopyBorrows) {
    SceneModel s;
    Body3D body(&s.model, MyString(L"B"), MyString(L"Arm"), s.Frame(L"B"));
    HingePoint3D* hinge = new HingePoint3D(&s.model, &body, s.Frame(L"B\\Hinge0", body.GetMainGLObject()));
    body.AddHingePoint(hinge);
    hinge->SetName(MyString(L"Hinge0"));
    hinge->SetID(MyString(L"B\\Hinge0"), 0);
    hinge->SetGeneratePort(1);
    {
        // The inner block ends the copy's life before the checks below. They would find a changed
        // count or a missing list entry if the copy had held the body or released it on its way
        // out.
        HingePoint3DData copy(hinge, &s.model, &body);
        EXPECT_EQ(Text(copy.GetName()), L"Hinge0");
        EXPECT_EQ(copy.GetGeneratePort(), 1);
        EXPECT_EQ(copy.GetBody(), &body);
        // The copy has no scene object of its own, so editing its position moves nothing in the
        // scene.
        EXPECT_EQ(copy.GetMainGLObject(), nullptr);
        copy.SetName(MyString(L"Pivot"));
        copy.SetID(MyString(L"B\\Hinge7"), 0);
        GLPosition position;
        position.Set(0.0, 0.0, 2.0);
        copy.SetPosition(position);
        // Carries the edited name, ID and position over to the original. The ID and the position
        // are then read from the original's scene object, which shows that they arrive there too.
        copy.ApplyToHingePoint();
    }
    EXPECT_EQ(hinge->GetReferenceCount(), 1);
    EXPECT_EQ(body.HasHingePoint(hinge), 1);
    EXPECT_EQ(Text(hinge->GetName()), L"Pivot");
    EXPECT_EQ(Text(hinge->GetMainGLObject()->GetIDText()), L"B\\Hinge7");
    EXPECT_DOUBLE_EQ(hinge->GetMainGLObject()->GetPosition().GetZ(), 2.0);
}

TEST(HingePointNames, OwnerPrefixesAndDisplayNames) {
    SceneModel s;
    Body3D body(&s.model, MyString(L"B"), MyString(L"Body1"), nullptr);
    HingeTestPair pair(&s.model, L"KP", L"Joint1");
    Port3D port(&s.model);
    port.SetName(MyString(L"Port1"));

    // The cast picks the constructor that takes a body. A bare nullptr would fit the ones for a
    // pair and a port just as well and would not compile.
    HingePoint3D lone(&s.model, static_cast<Body3D*>(nullptr), nullptr);
    lone.SetName(MyString(L"Hinge0"));
    MyString text;
    lone.GetAbsHName(text);
    // With no owner the prefix is empty but its backslash stays, so the name begins with one.
    EXPECT_EQ(Text(text), L"\\Hinge0\\AbsH");
    lone.GetDisplayName(text, 0);
    EXPECT_EQ(Text(text), L"Hinge0");

    HingePoint3D* onBody = new HingePoint3D(&s.model, &body, nullptr);
    body.AddHingePoint(onBody);
    onBody->SetName(MyString(L"Hinge0"));
    pair.AppendHingePoint(onBody);
    onBody->GetAbsHName(text);
    // The hinge point now has both a body and a pair. Variable names use the pair's name, whereas
    // the display name lets the caller choose: 0 names the body and 1 the pair.
    EXPECT_EQ(Text(text), L"Joint1\\Hinge0\\AbsH");
    onBody->GetRelHName(text);
    EXPECT_EQ(Text(text), L"Joint1\\Hinge0\\RelH");
    onBody->GetDisplayName(text, 0);
    EXPECT_EQ(Text(text), L"Body1 (Hinge0)");
    onBody->GetDisplayName(text, 1);
    EXPECT_EQ(Text(text), L"Joint1 (Hinge0)");

    HingePoint3D onPort(&s.model, &port, nullptr);
    onPort.SetName(MyString(L"Tip"));
    onPort.GetDisplayName(text, 1);
    EXPECT_EQ(Text(text), L"Port1 (Tip)");
    // The array deletes the strings it holds, so the names collected here need no clean-up by the
    // test.
    MyDeepDeleteArray<MyString*> names;
    onPort.CollectNames(names);
    ASSERT_EQ(names.GetCount(), 1);
    EXPECT_EQ(Text(*names[0]), L"Port1\\Tip");
    // The given prefix is not used; the owner's is.
    EXPECT_EQ(onPort.CheckAndRegisterName(names, MyString(L"Other\\"), MyString(L"")), 0);
    EXPECT_EQ(Text(s.model.GetErrorText()), L"Name \"Port1\\Tip\" is used more than once.");
}

TEST(HingePointConnection, OpenEndsAndConnectedPairs) {
    SceneModel s;
    Body3D body(&s.model);
    HingePoint3D* hinge = new HingePoint3D(&s.model, &body, nullptr);
    body.AddHingePoint(hinge);
    // The argument selects the question: 1 asks whether the hinge point is still open and 0
    // whether it is joined to a pair. The answers change places once the pair is appended, though
    // the body stays the same.
    EXPECT_EQ(hinge->IsConnected(1), 1);
    EXPECT_EQ(hinge->IsConnected(0), 0);
    HingeTestPair pair(&s.model, L"KP", L"J");
    pair.AppendHingePoint(hinge);
    EXPECT_EQ(hinge->IsConnected(1), 0);
    EXPECT_EQ(hinge->IsConnected(0), 1);
}

TEST(HingePointWalk, StepsFromTheBody) {
    SceneModel s;
    Body3D body(&s.model, MyString(L"B"), MyString(L"Arm"), s.Frame(L"B"));
    GLBasicObject* object = s.Frame(L"H", body.GetMainGLObject());
    HingePoint3D* hinge = new HingePoint3D(&s.model, &body, object);
    body.AddHingePoint(hinge);
    MyArray<Body3D*> bodies;
    MyArray<Joint3D*> joints;
    int bodyCounter = 0, stateCounter = 0;
    // The walk needs the body it comes from; null is answered with 0. With the body given but no
    // pair on the hinge point there is nothing further to visit, and that counts as success.
    EXPECT_EQ(hinge->BuildTreeFromBody(bodyCounter, stateCounter, nullptr, bodies, joints), 0);
    EXPECT_EQ(hinge->BuildTreeFromBody(bodyCounter, stateCounter, &body, bodies, joints), 1);
    EXPECT_EQ(object->GetLock(0), 0);
    HingeTestPair pair(&s.model, L"KP", L"J");
    pair.AppendHingePoint(hinge);
    // A pair without a scene object stops the walk.
    EXPECT_EQ(hinge->BuildTreeFromBody(bodyCounter, stateCounter, &body, bodies, joints), 0);
    EXPECT_EQ(hinge->ReattachToHierarchy(bodyCounter, stateCounter, nullptr, bodies, joints), 0);
    // Leaving the pair takes the hinge point off its body and unlocks it.
    object->LockAll();
    // The object was locked just before, so the lock of 0 below can only come from this call. The
    // object must also move from under the body's object to the root of the scene.
    hinge->SetPair(nullptr);
    EXPECT_EQ(body.HasHingePoint(hinge), 0);
    EXPECT_EQ(hinge->GetBody(), nullptr);
    EXPECT_EQ(object->GetLock(3), 0);
    EXPECT_EQ(object->GetParent(), s.Root());
}

TEST(HingePointEquations, DerivedNodesPrintAsGolden) {
    SceneModel s;
    GLBasicObject* bodyObject = s.Frame(L"B");
    // The body stands at height 1 so that the two frames can be told apart. A placement of the
    // hinge point taken in the world would show that 1 in its RelH, where the test expects 0.
    bodyObject->GetPosition().Set(0.0, 0.0, 1.0);
    Body3D body(&s.model, MyString(L"B"), MyString(L"Arm"), bodyObject);
    GLBasicObject* hingeObject = s.Frame(L"B\\Hinge0", bodyObject);
    hingeObject->GetPosition().Set(0.5, 0.0, 0.0);
    HingePoint3D* onBody = new HingePoint3D(&s.model, &body, hingeObject);
    body.AddHingePoint(onBody);
    onBody->SetName(MyString(L"Hinge0"));

    GLBasicObject* pairObject = s.Frame(L"KP1");
    HingeTestPair pair(&s.model, L"KP1", L"Joint1", pairObject);
    HingePoint3D* onPair = new HingePoint3D(&s.model, &pair, s.Frame(L"KP1\\Hinge1", pairObject));
    pair.AppendHingePoint(onPair);
    onPair->SetName(MyString(L"Hinge1"));

    EquationTree tree;
    // Before the body has its AbsH node there is nothing to derive from, so both getters return
    // null. The two CreateAbsHNode calls must therefore come before the generation.
    EXPECT_EQ(onBody->GetInverseHNode(&tree), nullptr);
    EXPECT_EQ(onBody->GetPositionNode(&tree), nullptr);
    body.CreateAbsHNode(&tree);
    pair.CreateAbsHNode(&tree);
    // On the body, with no pair, the walk ends there.
    EXPECT_EQ(onBody->GenerateEquations(&tree), 1);
    ExpressionNode* adjoint = onBody->GetInvAdjointHNode(&tree);
    // A second request must return the same node. A new one each time would write the same
    // variable into the tree twice.
    EXPECT_EQ(onBody->GetInvAdjointHNode(&tree), adjoint);
    ExpressionNode* inverse = onBody->GetInverseHNode(&tree);
    EXPECT_EQ(adjoint->GetOperand1(), nullptr);  // the variable, not its equation
    ExpressionNode* noOri = onBody->GetInvAdjointNoOriHNode(&tree);
    EXPECT_EQ(onBody->GetInvAdjointNoOriHNode(&tree), noOri);
    EXPECT_EQ(onBody->GetInverseHNode(&tree), inverse);
    // The placement of the hinge point on its body is the RelH parameter.
    const double* relH = static_cast<BaseVariableNode*>(onBody->GetRelHNode())->GetValueData();
    // The values are a 4 x 4 matrix stored by rows: index 3 is the x of the position and index 11
    // the z. The hinge point lies at x = 0.5 on its body, so 0.5 and 0 are expected.
    EXPECT_DOUBLE_EQ(relH[3], 0.5);
    EXPECT_DOUBLE_EQ(relH[11], 0.0);
    // On the pair without a body the walk has nowhere to go.
    EXPECT_EQ(onPair->GenerateEquations(&tree), 0);
    // Called only for the nodes it adds to the tree, which become part of the golden text.
    onPair->GetPositionNode(&tree);
    // A hinge point hanging from neither generates nothing.
    HingePoint3D loose(&s.model, &pair, s.Frame(L"loose"));
    EXPECT_EQ(loose.GenerateEquations(&tree), 0);
    MyString text;
    tree.WriteModelText(text);
    // The golden text covers the whole tree, so a getter call added above may change it as much as
    // a change in the equations does.
    ExpectGolden("hinge_point_equations.txt", Text(text));
}

// The hinge point as its holder writes it: inside a "HingePoint" element.
std::wstring HingeXml(HingePoint3D& hinge) { return model_test::WrittenElement(hinge, L"HingePoint"); }

TEST(HingePointXml, RoundTripsToTheSameText) {
    SceneModel s;
    // The hinge point is read back into the model that still holds the original, under the same
    // ID. Renaming is switched off so that the ID stays as written and the two texts can be
    // compared.
    s.model.SetRenameOnRead(0);
    Body3D* body = new Body3D(&s.model, MyString(L"Body1"), MyString(L"Arm"), nullptr);
    // The element names the body only by its ID, so the body must be in the model before the
    // reading can find it.
    s.model.AppendBody(body);
    HingeTestPair* pair = new HingeTestPair(&s.model, L"KP1", L"Joint1");
    s.model.AppendKinematicPair(pair);
    HingePoint3D* hinge = new HingePoint3D(&s.model, pair, nullptr);
    pair->AppendHingePoint(hinge);
    hinge->SetBody(body);
    hinge->SetID(MyString(L"KP1\\Hinge0"), 0);
    hinge->SetName(MyString(L"Hinge0"));
    // Angle brackets and an ampersand have a meaning in XML, so they must be escaped on writing
    // and restored on reading. One third, used in the position below, has no finite decimal form
    // and tests the digits written.
    hinge->SetDescription(MyString(L"a <pin> & a hole"));
    GLPosition position;
    position.Set(0.1, -2.5, 1.0 / 3.0);
    hinge->SetPosition(position);
    GLOrientation orientation;
    orientation.GetAngles().Set(0.3, -0.2, 1.1);
    // Setting the angles does not update the matrix by itself; it has to be computed before the
    // orientation is handed over.
    orientation.ComputeMatrix();
    hinge->SetOrientation(orientation);
    hinge->SetGeneratePort(1);
    const std::wstring written = HingeXml(*hinge);
    ExpectGolden("hinge_point.xml", written);

    XMLDocument document;
    ASSERT_EQ(document.LoadString(written.c_str()), 1);
    HingePoint3D* read = new HingePoint3D(&s.model, pair, nullptr);
    pair->AppendHingePoint(read);
    ASSERT_EQ(read->ReadXML(nullptr, FirstElement(document)), 1);
    EXPECT_EQ(read->GetBody(), body);
    EXPECT_EQ(body->HasHingePoint(read), 1);
    // One reference is the pair's, taken when the hinge point was appended; the other is the
    // body's, taken when the reading resolved its ID.
    EXPECT_EQ(read->GetReferenceCount(), 2);
    EXPECT_EQ(read->GetGeneratePort(), 1);
    EXPECT_EQ(read->GetOutputAbsHMatrix(), 0);
    EXPECT_EQ(HingeXml(*read), written);
    EXPECT_EQ(read->ReadXML(nullptr, nullptr), 0);
}

// One document names a body, a pair and a port, and is read by two hinge points. Which of the
// holders is accepted depends on where the reading hinge point already hangs.
TEST(HingePointXml, HoldersNamedByADocumentAreCheckedAgainstTheReader) {
    SceneModel s;
    Body3D* body = new Body3D(&s.model, MyString(L"Body1"), MyString(L"Arm"), nullptr);
    s.model.AppendBody(body);
    HingeTestPair* pair = new HingeTestPair(&s.model, L"KP1", L"Joint1");
    s.model.AppendKinematicPair(pair);
    Port3D* port = new Port3D(&s.model);
    port->SetID(MyString(L"Port1"), 0);
    s.model.AppendPort(port);

    // A body's hinge point naming a pair and a port takes neither.
    XMLDocument document;
    ASSERT_EQ(document.LoadString(L"<HingePoint><ID>x</ID><Name>Hinge0</Name><GeneratePort>TRUE</GeneratePort>"
                                  L"<BodyID>Body1</BodyID><KPID>KP1</KPID><PortID>Port1</PortID></HingePoint>"),
              1);
    HingePoint3D* onBody = new HingePoint3D(&s.model, body, nullptr);
    body->AddHingePoint(onBody);
    // Both flags start as the opposite of what the reading should leave. GeneratePort is TRUE in
    // the document and must become 1; the AbsH output is absent from it and must fall back to 0
    // instead of keeping its old value.
    onBody->SetGeneratePort(0);
    onBody->SetOutputAbsHMatrix(1);
    testing_support::LogCapture log;
    ASSERT_EQ(onBody->ReadXML(nullptr, FirstElement(document)), 1);
    EXPECT_EQ(onBody->GetKinematicPair(), nullptr);
    EXPECT_EQ(onBody->GetPort(), nullptr);
    // The body lists it already: no second reference.
    EXPECT_EQ(onBody->GetReferenceCount(), 1);
    EXPECT_EQ(onBody->GetGeneratePort(), 1);
    EXPECT_EQ(onBody->GetOutputAbsHMatrix(), 0);
    // One message for the pair and one for the port that were refused. The count is still 2 after
    // the second reading below, which must therefore log nothing.
    EXPECT_EQ(log.texts().size(), 2u) << log.text();

    // A pair's hinge point naming its own pair keeps it, and keeps its port
    // for the model section to resolve.
    HingePoint3D* onPair = new HingePoint3D(&s.model, pair, nullptr);
    pair->AppendHingePoint(onPair);
    ASSERT_EQ(onPair->ReadXML(nullptr, FirstElement(document)), 1);
    EXPECT_EQ(onPair->GetKinematicPair(), pair);
    EXPECT_EQ(onPair->GetPort(), nullptr);
    // The port is kept as an ID only; GetPort stays null although a port of that ID is already in
    // the model.
    EXPECT_EQ(Text(onPair->GetPortIDToResolve()), L"Port1");
    EXPECT_EQ(onPair->GetBody(), body);
    EXPECT_EQ(log.texts().size(), 2u) << log.text();
    // The pair goes first: nothing is left pointing at it.
    s.model.KinematicPairs.RemoveAll();
    delete pair;
    EXPECT_EQ(onBody->GetKinematicPair(), nullptr);
}

} // namespace
