// Joints turned round as the joint dialog turns them: the hinge points
// swapped, the direction changed, or the hinge points swapped alone. The
// editor shows the body where it stood, and the submodel generated after
// starts it there and moves it as the one generated before; undo, redo,
// saving and reading, copying and pasting keep it there bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "EndToEnd.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3DData.h"
#include "multibody/Spring3D.h"
#include "scene/GLFrame.h"
#include "scene/GLSphere.h"
#include "testing/TarskEvaluator.h"
#include "testing/TempDir.h"

namespace swapped_joints_test {

using shell_test::GenerateInto;
using shell_test::Integrate;
using shell_test::SetMass;
using testing_support::TarskEvaluator;
using testing_support::TarskMatrix;

// What is done to the joint, on its editable copy as the dialog works.
enum class Turn { DialogSwap, DirectionOnly, SwapOnly };

const char* TurnName(Turn turn) {
    switch (turn) {
    case Turn::DialogSwap: return "the dialog's swap";
    case Turn::DirectionOnly: return "the direction changed";
    default: return "the hinge points swapped alone";
    }
}

// The dialog's Swap toggles the direction choice and applies it to the
// copy, then swaps the copy's hinge points; OK writes the copy back and
// the editor checks the model.
void TurnRound(shell_test::EditorFixture& f, Joint3D* joint, Turn turn) {
    Joint3DData copy(joint);
    if (turn != Turn::SwapOnly) copy.SetUserDirection(copy.GetUserDirection() ? 0 : 1);
    if (turn != Turn::DirectionOnly) copy.SwapHingePoints();
    copy.ApplyToJoint();
    f.editor.CheckModel();
}

// The spring dialog's Swap and direction radios, on the spring's copy.
void TurnRound(shell_test::EditorFixture& f, Spring3D* spring, Turn turn) {
    Spring3DData copy(spring);
    if (turn != Turn::SwapOnly) copy.SetUserDirection(copy.GetUserDirection() ? 0 : 1);
    if (turn != Turn::DirectionOnly) copy.SwapHingePoints();
    copy.ApplyToSpring();
    f.editor.CheckModel();
}

// The rotation of Bryant angles (x, then y, then z about the turned axes),
// its nine values column by column as the joint keeps them.
std::vector<double> Columns(double a, double b, double c) {
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c),
                 sc = std::sin(c);
    // R = Rx(a) Ry(b) Rz(c), row by row.
    const double r[3][3] = {{cb * cc, -cb * sc, sb},
                            {sa * sb * cc + ca * sc, -sa * sb * sc + ca * cc, -sa * cb},
                            {-ca * sb * cc + sa * sc, ca * sb * sc + sa * cc, ca * cb}};
    std::vector<double> out;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) out.push_back(r[row][column]);
    return out;
}

std::vector<double> Shown(Body3D* body, shell_test::EditorFixture& f) {
    GLMATRIX m;
    body->GetMainGLObject()->GetMatrixRelativeTo(f.scene->GetRootFrame(), &m, false);
    return std::vector<double>(m.m, m.m + 16);
}

double Apart(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return HUGE_VAL;
    double most = 0;
    for (size_t i = 0; i < a.size(); ++i) most = std::max(most, std::fabs(a[i] - b[i]));
    return most;
}

// The body's pose at the start of the submodel (row by row) in the scene's
// storage order, and its poses at the times from the joint velocity.
struct Motion {
    std::vector<double> start;
    std::vector<std::vector<double>> motion;
};

// The values of the submodel at its start (with the joint velocity) and at
// each time of the motion.
using Sample = std::function<void(const std::map<std::string, TarskMatrix>&)>;

Motion Generate(shell_test::EditorFixture& f, const std::vector<double>& speed,
                const std::map<std::string, TarskMatrix>& inputs = {}, const Sample& sample = {}) {
    Motion run;
    TarskEvaluator evaluator;
    std::map<std::string, int> places;
    EXPECT_TRUE(GenerateInto(f, 4.6, evaluator, &places));
    if (!places.count("P")) {
        ADD_FAILURE() << "no state P";
        return run;
    }
    std::vector<double> y(static_cast<size_t>(evaluator.StateCount()), 0.0);
    std::vector<double> rates;
    std::map<std::string, TarskMatrix> at;
    std::string error;
    if (!evaluator.Rates(inputs, y, &rates, &at, &error)) {
        ADD_FAILURE() << error;
        return run;
    }
    const TarskMatrix& h = at["Bob\\AbsH"];
    for (int k = 0; k < 16; ++k) run.start.push_back(h(k % 4, k / 4));
    const TarskMatrix& m0 = at["MassMatrix"];
    const size_t n = speed.size();
    EXPECT_EQ(m0.values.size(), n * n);
    const size_t momentum = static_cast<size_t>(places["P"]);
    for (size_t i = 0; i < n && m0.values.size() == n * n; ++i)
        for (size_t j = 0; j < n; ++j) y[momentum + i] += m0(static_cast<int>(i), static_cast<int>(j)) * speed[j];
    if (sample) {
        if (!evaluator.Rates(inputs, y, &rates, &at, &error)) {
            ADD_FAILURE() << error;
            return run;
        }
        sample(at);
    }
    std::vector<double> times;
    for (int i = 1; i <= 4; ++i) times.push_back(0.25 * i);
    Integrate(
        evaluator, y, times,
        [&](double, const std::map<std::string, TarskMatrix>& values) {
            run.motion.push_back(values.at("Bob\\AbsH").values);
            if (sample) sample(values);
        },
        inputs);
    return run;
}

struct JointCase {
    const char* label;
    int type;
    int axis;  // both move axes, for the one-axis types
    std::vector<double> values;
    std::vector<double> speed;  // empty: a type that generates no submodel
    int axis2 = -1;             // the second move axis when it is another
};

std::vector<JointCase> Cases() {
    std::vector<double> turned = Columns(0.3, -0.5, 0.7);
    std::vector<double> moving = turned;
    for (double shift : {0.3, 0.2, -0.1}) moving.push_back(shift);
    return {
        {"rotation about y", kPureRotationJoint, 1, {0.4}, {0.7}},
        {"rotation about z", kPureRotationJoint, 2, {-0.9}, {-0.3}},
        {"translation along x", kPureTranslationJoint, 0, {0.35}, {0.6}},
        {"free rotation", kFreeRotationJoint, 0, turned, {0.4, -0.3, 0.8}},
        {"free motion", kFreeMovingJoint, 0, moving, {0.4, -0.3, 0.8, 0.2, 0.5, -0.1}},
        {"free translation", kFreeTranslationJoint, 0, {0.3, 0.2, -0.1}, {}},
    };
}

Body3D* BodyNamed(BodyEditor* model, const wchar_t* name) {
    for (int i = 0; i < model->Bodies.GetCount(); ++i)
        if (model->Bodies[i] && std::wstring(model->Bodies[i]->GetName().Text()) == name) return model->Bodies[i];
    return nullptr;
}

// The joint (not a spring) with a hinge point on the body.
Joint3D* JointOn(BodyEditor* model, Body3D* body) {
    for (int i = 0; i < model->KinematicPairs.GetCount(); ++i) {
        auto* joint = dynamic_cast<Joint3D*>(model->KinematicPairs[i]);
        if (!joint || joint->GetPairKind() != 0) continue;
        for (int k = 0; k < joint->GetHingePointList().GetCount(); ++k) {
            HingePoint3D* h = joint->GetHingePointList()[k];
            if (h && h->GetBody() == body) return joint;
        }
    }
    return nullptr;
}

// The fixed "Base" and the body "Bob" (centre of mass off its frame,
// unequal moments) joined by the case's joint at its initial values, drawn
// from the base to the body or from the body to the base, shown by a
// sphere as the joint dialog shows a new joint. The body's hinge frame
// stands at the body's origin, turned by the Bryant angles given.
Joint3D* HangBody(shell_test::EditorFixture& f, const JointCase& c, int fromBody,
                  const std::vector<double>& hingeTurn = {0, 0, 0}) {
    Body3D* base = f.AddBody(L"Base");
    base->SetIsFixedWorld(1);
    Body3D* body = f.AddBody(L"Bob");
    SetMass(body, 2, {0.2, 0.3, 0.4}, {0.1, -0.05, 0.2});
    auto* bodyFrame = new GLFrame(f.scene, body->GetMainGLObject());
    bodyFrame->GetOrientation().SetOrientationType(1);
    bodyFrame->GetOrientation().GetAngles().Set(hingeTurn[0], hingeTurn[1], hingeTurn[2]);
    bodyFrame->GetOrientation().ComputeMatrix();
    auto* onBody = new HingePoint3D(f.model, MyString(L"HA"), MyString(L"HA"), body, bodyFrame);
    auto* onBase = new HingePoint3D(f.model, MyString(L"HB"), MyString(L"HB"), base,
                                    new GLFrame(f.scene, base->GetMainGLObject()));
    HingePoint3D* first = fromBody ? onBody : onBase;
    Joint3D* joint = f.model->AddJoint(MyString(L"J"), MyString(L"J"), first, fromBody ? onBase : onBody,
                                       new GLSphere(f.scene, first->GetMainGLObject()));
    if (!joint) return nullptr;
    joint->SetJointType(c.type);
    joint->SetMoveAxes(c.axis, c.axis2 < 0 ? c.axis : c.axis2, 0.0);
    MyArray<double> initial;
    for (double value : c.values) initial.Add(value);
    joint->SetInitialValues(initial);
    return joint;
}

// A body (centre of mass off its frame, unequal moments) hanging from the
// fixed base by a joint at its initial values, drawn from the base to the
// body or from the body to the base, then turned round: the editor shows
// the body where it stood (also after the current states are taken as the
// initial values), and under slanted gravity from the same joint velocity
// the submodel moves it as before.
TEST(SwappedJointsEndToEnd, AJointTurnedRoundKeepsItsBodyAndItsMotion) {
    for (const JointCase& c : Cases()) {
        for (int fromBody : {0, 1}) {
            for (Turn turn : {Turn::DialogSwap, Turn::DirectionOnly, Turn::SwapOnly}) {
                SCOPED_TRACE(std::string(c.label) + (fromBody ? ", drawn from the body, " : ", drawn from the base, ") +
                             TurnName(turn));
                shell_test::EditorFixture f;
                Joint3D* joint = HangBody(f, c, fromBody);
                ASSERT_TRUE(joint);
                Body3D* body = BodyNamed(f.model, L"Bob");
                f.model->SetGravity(1.5, -3, -9);

                Motion before;
                if (c.speed.empty()) {
                    ASSERT_TRUE(f.editor.CheckModel()) << platform::WideToUtf8(f.LastError());
                } else {
                    before = Generate(f, c.speed);
                }
                const std::vector<double> shown = Shown(body, f);
                if (!c.speed.empty()) {
                    EXPECT_LT(Apart(before.start, shown), 1e-12) << "the submodel's start";
                }

                TurnRound(f, joint, turn);
                EXPECT_LT(Apart(Shown(body, f), shown), 1e-12) << "the editor's body after";
                // The shown pose read back as the initial values is the same
                // pose.
                MyArray<double> turned;
                joint->GetInitialValues(turned);
                f.editor.CurrentStatesToInitialValues();
                MyArray<double> read;
                joint->GetInitialValues(read);
                ASSERT_EQ(read.GetCount(), turned.GetCount());
                for (int k = 0; k < read.GetCount(); ++k)
                    EXPECT_NEAR(read[k], turned[k], 1e-12) << "the current states as initial values, " << k;
                ASSERT_TRUE(f.editor.CheckModel()) << platform::WideToUtf8(f.LastError());
                EXPECT_LT(Apart(Shown(body, f), shown), 1e-12) << "the editor's body after the states' values";
                if (c.speed.empty()) continue;
                const Motion after = Generate(f, c.speed);
                EXPECT_LT(Apart(Shown(body, f), shown), 1e-12) << "the editor's body after generating";
                EXPECT_LT(Apart(after.start, shown), 1e-12) << "the submodel's start after";
                ASSERT_EQ(after.motion.size(), before.motion.size());
                for (size_t i = 0; i < after.motion.size(); ++i)
                    EXPECT_LT(Apart(after.motion[i], before.motion[i]), 1e-7) << "at t " << 0.25 * (i + 1);
            }
        }
    }
}

// The joints of the table swapped as the dialog swaps them, in a loaded
// document: reading the document back, undoing and redoing the swap (the
// undo snapshots of later actions), swapping back and a copy of the two
// bodies and the joint pasted show the body at the same pose bit for bit,
// and swapped twice the joint has its values back bit for bit.
TEST(SwappedJointsEndToEnd, ASwappedJointsBodyStaysThroughUndoSavingAndCopying) {
    for (const JointCase& c : Cases()) {
        for (int fromBody : {0, 1}) {
            SCOPED_TRACE(std::string(c.label) + (fromBody ? ", drawn from the body" : ", drawn from the base"));
            testing_support::TempDir dir;
            const std::wstring drawn = platform::Utf8ToWide(dir.file("drawn.gyx"));
            const std::wstring swapped = platform::Utf8ToWide(dir.file("swapped.gyx"));
            {
                shell_test::EditorFixture source;
                ASSERT_TRUE(HangBody(source, c, fromBody));
                ASSERT_TRUE(source.editor.CheckModel()) << platform::WideToUtf8(source.LastError());
                ASSERT_EQ(source.editor.WriteDocumentFile(drawn.c_str()), 1);
            }
            shell_test::EditorFixture f;
            ASSERT_EQ(f.editor.LoadDocument(drawn.c_str()), 1);
            Body3D* body = BodyNamed(f.model, L"Bob");
            ASSERT_TRUE(body);
            Joint3D* joint = JointOn(f.model, body);
            ASSERT_TRUE(joint);
            ASSERT_TRUE(f.editor.CheckModel()) << platform::WideToUtf8(f.LastError());
            const std::vector<double> before = Shown(body, f);
            const std::wstring document = f.Document();
            TurnRound(f, joint, Turn::DialogSwap);
            const std::vector<double> after = Shown(body, f);
            EXPECT_EQ(after, before) << "the swap";
            // Later actions record the swapped state.
            f.editor.ShowReferenceFrames(1);
            f.editor.ShowReferenceFrames(0);
            ASSERT_EQ(f.editor.WriteDocumentFile(swapped.c_str()), 1);

            {
                shell_test::EditorFixture read;
                ASSERT_EQ(read.editor.LoadDocument(swapped.c_str()), 1);
                Body3D* again = BodyNamed(read.model, L"Bob");
                ASSERT_TRUE(again);
                EXPECT_EQ(Shown(again, read), after) << "read back";
                ASSERT_TRUE(read.editor.CheckModel()) << platform::WideToUtf8(read.LastError());
                EXPECT_EQ(Shown(again, read), after) << "read back and checked";
            }

            // Loaded, then two snapshots of the swapped joint.
            ASSERT_EQ(f.editor.GetUndoCount(), 3);
            auto firstOnBody = [&]() {
                Body3D* bob = BodyNamed(f.model, L"Bob");
                Joint3D* on = bob ? JointOn(f.model, bob) : nullptr;
                return on && on->GetFirstHingePoint() ? on->GetFirstHingePoint()->GetBody() == bob : false;
            };
            f.editor.Undo();
            body = BodyNamed(f.model, L"Bob");
            ASSERT_TRUE(body);
            EXPECT_EQ(Shown(body, f), after) << "undone to the first snapshot after the swap";
            EXPECT_EQ(firstOnBody(), !fromBody) << "undone to the first snapshot after the swap";
            f.editor.Undo();
            body = BodyNamed(f.model, L"Bob");
            ASSERT_TRUE(body);
            EXPECT_EQ(Shown(body, f), before) << "undone to the loaded document";
            EXPECT_EQ(firstOnBody(), fromBody != 0) << "undone to the loaded document";
            EXPECT_EQ(f.Document(), document) << "undone to the loaded document";
            f.editor.Redo();
            f.editor.Redo();
            body = BodyNamed(f.model, L"Bob");
            ASSERT_TRUE(body);
            EXPECT_EQ(firstOnBody(), !fromBody) << "redone";
            EXPECT_EQ(Shown(body, f), after) << "redone";
            ASSERT_TRUE(f.editor.CheckModel()) << platform::WideToUtf8(f.LastError());
            EXPECT_EQ(Shown(body, f), after) << "redone and checked";

            {
                // Swapped twice, the joint is the loaded one, its values to
                // the bit.
                shell_test::EditorFixture twice;
                ASSERT_EQ(twice.editor.LoadDocument(drawn.c_str()), 1);
                Body3D* again = BodyNamed(twice.model, L"Bob");
                Joint3D* swappedTwice = again ? JointOn(twice.model, again) : nullptr;
                ASSERT_TRUE(swappedTwice);
                ASSERT_TRUE(twice.editor.CheckModel()) << platform::WideToUtf8(twice.LastError());
                MyArray<double> loaded;
                swappedTwice->GetInitialValues(loaded);
                HingePoint3D* first = swappedTwice->GetFirstHingePoint();
                const int direction = swappedTwice->GetUserDirection();
                TurnRound(twice, swappedTwice, Turn::DialogSwap);
                TurnRound(twice, swappedTwice, Turn::DialogSwap);
                MyArray<double> values;
                swappedTwice->GetInitialValues(values);
                EXPECT_EQ(std::vector<double>(values.GetData(), values.GetData() + values.GetCount()),
                          std::vector<double>(loaded.GetData(), loaded.GetData() + loaded.GetCount()))
                    << "the values swapped twice";
                EXPECT_EQ(swappedTwice->GetFirstHingePoint(), first);
                EXPECT_EQ(swappedTwice->GetUserDirection(), direction);
                EXPECT_EQ(Shown(again, twice), before) << "swapped twice";
            }

            // The two bodies and the joint copied and pasted: the copy of the
            // body stands against the copy of the base as the body against
            // the base (the paste shifts the copies by the grid).
            Body3D* base = BodyNamed(f.model, L"Base");
            ASSERT_TRUE(base);
            joint = JointOn(f.model, body);
            ASSERT_TRUE(joint);
            f.Select({body->GetMainGLObject(), base->GetMainGLObject(), joint->GetMainGLObject()});
            ASSERT_EQ(f.editor.Copy(), 1);
            ASSERT_EQ(f.editor.Paste(), 1);
            ASSERT_TRUE(f.editor.CheckModel()) << platform::WideToUtf8(f.LastError());
            Body3D* pastedBody = BodyNamed(f.model, L"Bob2");
            Body3D* pastedBase = BodyNamed(f.model, L"Base2");
            ASSERT_TRUE(pastedBody && pastedBase);
            Joint3D* pastedJoint = JointOn(f.model, pastedBody);
            ASSERT_TRUE(pastedJoint);
            EXPECT_EQ(pastedJoint->GetFirstHingePoint()->GetBody(), fromBody ? pastedBase : pastedBody)
                << "the pasted joint drawn as the swapped one";
            auto against = [](Body3D* a, Body3D* b) {
                GLMATRIX m;
                a->GetMainGLObject()->GetMatrixRelativeTo(b->GetMainGLObject(), &m, false);
                return std::vector<double>(m.m, m.m + 16);
            };
            EXPECT_EQ(against(pastedBody, pastedBase), against(body, base)) << "the pasted copy";
            EXPECT_EQ(Shown(body, f), after) << "the body after the paste";
        }
    }
}

// A body hanging from the fixed base by a spring (its hinge points off
// both bodies' origins and turned) started at a turned and shifted pose,
// drawn from the base or from the body, then turned round as the spring
// dialog turns it: the editor shows the body where it stood, and under
// slanted gravity from the same velocity the submodel moves it as before.
TEST(SwappedJointsEndToEnd, ASpringTurnedRoundKeepsItsBodyAndItsMotion) {
    // The spring's pose, R row by row, then the shift.
    std::vector<double> pose;
    const std::vector<double> columns = Columns(0.6, -0.4, 0.9);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) pose.push_back(columns[static_cast<size_t>(3 * k + r)]);
    for (double shift : {0.4, 0.3, -0.5}) pose.push_back(shift);
    const std::vector<double> speed = {0.4, -0.3, 0.8, 0.2, 0.5, -0.1};
    for (int fromBody : {0, 1}) {
        for (Turn turn : {Turn::DialogSwap, Turn::DirectionOnly, Turn::SwapOnly}) {
            SCOPED_TRACE(std::string(fromBody ? "drawn from the body, " : "drawn from the base, ") + TurnName(turn));
            shell_test::EditorFixture f;
            Body3D* base = f.AddBody(L"Base");
            base->SetIsFixedWorld(1);
            Body3D* body = f.AddBody(L"Bob", 1.0, 0.5, -0.5);
            SetMass(body, 2, {0.2, 0.3, 0.4}, {0.1, -0.05, 0.2});
            auto hinge = [&](Body3D* on, const wchar_t* name, double x, double y, double z, double a) {
                auto* frame = new GLFrame(f.scene, on->GetMainGLObject());
                frame->GetPosition().Set(x, y, z);
                frame->GetOrientation().SetOrientationType(1);
                frame->GetOrientation().GetAngles().Set(a, -0.5 * a, 0.3);
                frame->GetOrientation().ComputeMatrix();
                return new HingePoint3D(f.model, MyString(name), MyString(name), on, frame);
            };
            HingePoint3D* onBase = hinge(base, L"H1", 0.3, -0.2, 0.1, 0.2);
            HingePoint3D* onBody = hinge(body, L"H2", -0.1, 0.25, 0.3, -0.3);
            auto* spring = static_cast<Spring3D*>(f.model->AddSpring(
                MyString(L"Spring"), MyString(L"Spring"), fromBody ? onBody : onBase, fromBody ? onBase : onBody,
                new GLFrame(f.scene, f.scene->GetRootFrame())));
            ASSERT_TRUE(spring);
            MyArray<double> values;
            for (double value : pose) values.Add(value);
            spring->SetInitialValues(values);
            f.model->SetGravity(1.5, -3, -9);
            const Motion before = Generate(f, speed);
            const std::vector<double> shown = Shown(body, f);
            EXPECT_LT(Apart(before.start, shown), 1e-12) << "the submodel's start";
            TurnRound(f, spring, turn);
            EXPECT_LT(Apart(Shown(body, f), shown), 1e-12) << "the editor's body after";
            const Motion after = Generate(f, speed);
            EXPECT_LT(Apart(after.start, shown), 1e-12) << "the submodel's start after";
            ASSERT_EQ(after.motion.size(), before.motion.size());
            for (size_t i = 0; i < after.motion.size(); ++i)
                EXPECT_LT(Apart(after.motion[i], before.motion[i]), 1e-7) << "at t " << 0.25 * (i + 1);
        }
    }
}

// The six pairs of differing move axes.
constexpr int kSeparatedAxes[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 2}, {2, 1}, {1, 0}};

// The Bryant angles of the quarter turn that brings the second axis onto
// the first.
std::vector<double> JoiningTurn(int first, int second) {
    constexpr double q = 1.5707963267948966;
    static const std::vector<double> turns[3][3] = {
        {{0, 0, 0}, {0, 0, -q}, {0, q, 0}},
        {{0, 0, q}, {0, 0, 0}, {-q, 0, 0}},
        {{0, -q, 0}, {q, 0, 0}, {0, 0, 0}},
    };
    return turns[first][second];
}

// A translation whose two move axes differ: the editor shows the body
// turned so that the second hinge point's axis lies along the first's, and
// the submodel starts the body there and moves it as the same joint with
// joined axes whose body hinge frame carries that turn.
TEST(SwappedJointsEndToEnd, ATranslationWithSeparatedAxesStartsAndMovesAsShown) {
    for (const auto& pair : kSeparatedAxes) {
        for (int fromBody : {0, 1}) {
            const int a1 = pair[0], a2 = pair[1];
            SCOPED_TRACE("axes " + std::to_string(a1) + " and " + std::to_string(a2) +
                         (fromBody ? ", drawn from the body" : ", drawn from the base"));
            const JointCase separated{"separated", kPureTranslationJoint, a1, {0.35}, {0.6}, a2};
            // The body slides along the axis of the base's hinge point (the
            // first drawn from the base, the second drawn from the body).
            const int baseAxis = fromBody ? a2 : a1;
            const int bodyAxis = fromBody ? a1 : a2;
            const JointCase joined{"joined", kPureTranslationJoint, baseAxis, {0.35}, {0.6}};
            shell_test::EditorFixture twin;
            // The body's hinge frame turned back by the separated joint's
            // turn: the same pose with joined axes.
            ASSERT_TRUE(HangBody(twin, joined, fromBody, JoiningTurn(bodyAxis, baseAxis)));
            twin.model->SetGravity(1.5, -3, -9);
            const Motion reference = Generate(twin, joined.speed);

            shell_test::EditorFixture f;
            ASSERT_TRUE(HangBody(f, separated, fromBody));
            f.model->SetGravity(1.5, -3, -9);
            Body3D* body = BodyNamed(f.model, L"Bob");
            const Motion before = Generate(f, separated.speed);
            const std::vector<double> shown = Shown(body, f);
            EXPECT_LT(Apart(shown, Shown(BodyNamed(twin.model, L"Bob"), twin)), 1e-12) << "the editor against the twin";
            EXPECT_LT(Apart(before.start, shown), 1e-12) << "the submodel's start";
            ASSERT_EQ(before.motion.size(), reference.motion.size());
            for (size_t i = 0; i < before.motion.size(); ++i)
                EXPECT_LT(Apart(before.motion[i], reference.motion[i]), 1e-7) << "at t " << 0.25 * (i + 1);
        }
    }
}

// A translation or a rotation with separated axes turned round as the
// dialog turns it (the swap exchanges the move axes): the editor shows the
// body where it stood, and the submodel starts it there and moves it as
// before.
TEST(SwappedJointsEndToEnd, AJointWithSeparatedAxesTurnedRoundKeepsItsBodyAndItsMotion) {
    const int pairs[][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 2}};
    for (int type : {kPureTranslationJoint, kPureRotationJoint})
        for (const auto& pair : pairs) {
            for (int fromBody : {0, 1}) {
                for (Turn turn : {Turn::DialogSwap, Turn::DirectionOnly, Turn::SwapOnly}) {
                    SCOPED_TRACE(std::string(type == kPureRotationJoint ? "rotation" : "translation") +
                                 ", axes " + std::to_string(pair[0]) + " and " + std::to_string(pair[1]) +
                                 (fromBody ? ", drawn from the body, " : ", drawn from the base, ") +
                                 TurnName(turn));
                    const JointCase c = type == kPureRotationJoint
                                            ? JointCase{"separated", type, pair[0], {0.4}, {0.7}, pair[1]}
                                            : JointCase{"separated", type, pair[0], {0.35}, {0.6}, pair[1]};
                    shell_test::EditorFixture f;
                    Joint3D* joint = HangBody(f, c, fromBody);
                    ASSERT_TRUE(joint);
                    f.model->SetGravity(1.5, -3, -9);
                    Body3D* body = BodyNamed(f.model, L"Bob");
                    // The moved object is free to slide only along the axis on
                    // which it stands off its parent, or to turn only about the
                    // axis that its turn keeps.
                    auto slidesAsPlaced = [&](const char* when) {
                        GLBasicObject* moved = nullptr;
                        int reversed = 0;
                        joint->FindMovedObject(moved, reversed);
                        ASSERT_TRUE(moved) << when;
                        double at[3];
                        moved->GetPosition().Get(at);
                        double m[16];
                        moved->GetOrientation().GetMatrix(m);
                        for (int k = 0; k < 3; ++k) {
                            const bool free =
                                type == kPureRotationJoint ? std::fabs(m[5 * k] - 1) < 1e-12 : at[k] != 0;
                            const int lock = type == kPureRotationJoint ? 3 + k : k;
                            EXPECT_EQ(moved->GetLock(lock), free ? 0 : 1) << when << ", axis " << k;
                        }
                    };
                    const Motion before = Generate(f, c.speed);
                    const std::vector<double> shown = Shown(body, f);
                    EXPECT_LT(Apart(before.start, shown), 1e-12) << "the submodel's start";
                    slidesAsPlaced("before");

                    TurnRound(f, joint, turn);
                    EXPECT_LT(Apart(Shown(body, f), shown), 1e-12) << "the editor's body after";
                    slidesAsPlaced("after");
                    MyArray<double> turned;
                    joint->GetInitialValues(turned);
                    f.editor.CurrentStatesToInitialValues();
                    MyArray<double> read;
                    joint->GetInitialValues(read);
                    ASSERT_EQ(read.GetCount(), 1);
                    EXPECT_NEAR(read[0], turned[0], 1e-12) << "the current states as initial values";
                    const Motion after = Generate(f, c.speed);
                    EXPECT_LT(Apart(Shown(body, f), shown), 1e-12) << "the editor's body after generating";
                    EXPECT_LT(Apart(after.start, shown), 1e-12) << "the submodel's start after";
                    ASSERT_EQ(after.motion.size(), before.motion.size());
                    for (size_t i = 0; i < after.motion.size(); ++i)
                        EXPECT_LT(Apart(after.motion[i], before.motion[i]), 1e-7)
                            << "at t " << 0.25 * (i + 1);
                }
            }
        }
}

// A rotation or a translation with separated axes driven through the
// joint, drawn from the base (its own sphere then the moved object) or from
// the body, as drawn or turned round as the dialog turns it.
struct DrivenCase {
    int type;
    int a1, a2;
    int fromBody;
    bool spring;  // a spring on the coordinate, else a constant port effort
    int turned;   // 0 as drawn, else 1 + the Turn

    bool rotation() const { return type == kPureRotationJoint; }
    Turn turn() const { return static_cast<Turn>(turned > 0 ? turned - 1 : 0); }
    double initial() const { return rotation() ? 0.4 : 0.35; }
    double stiffness() const { return spring ? (rotation() ? 6.0 : 8.0) : 0.0; }
    double effort() const { return spring ? 0.0 : (rotation() ? 0.8 : 1.1); }
    int baseAxis() const { return fromBody ? a2 : a1; }
    int bodyAxis() const { return fromBody ? a1 : a2; }
    std::map<std::string, TarskMatrix> inputs() const {
        if (spring) return {};
        return {{"J.e", TarskMatrix(effort())}};
    }
    std::string label() const {
        return std::string(rotation() ? "rotation" : "translation") + ", axes " + std::to_string(a1) + " and " +
               std::to_string(a2) + (fromBody ? ", drawn from the body, " : ", drawn from the base, ") +
               (spring ? "a spring" : "an effort") + ", " + (turned ? TurnName(turn()) : "as drawn");
    }
    // The joint of the case c (the driven case's joint, or its joined twin)
    // hung with its spring or port under the gravity, turned round as the
    // case says, giving its constraint forces or not.
    bool hang(shell_test::EditorFixture& f, const JointCase& c, const std::vector<double>& hingeTurn,
              const double (&gravity)[3], int forces = 0) const {
        Joint3D* joint = HangBody(f, c, fromBody, hingeTurn);
        if (!joint) return false;
        JointAdditionalComponents& components = joint->GetAdditionalComponents();
        components.HasSpring = spring;
        components.SpringValue = stiffness();
        joint->SetGeneratePort(!spring);
        f.model->SetGravity(gravity[0], gravity[1], gravity[2]);
        if (turned) TurnRound(f, joint, turn());
        joint->SetOutputConstraintForces(forces);
        return true;
    }
};

std::vector<DrivenCase> DrivenCases() {
    std::vector<DrivenCase> cases;
    for (int type : {kPureRotationJoint, kPureTranslationJoint})
        for (const auto& pair : kSeparatedAxes)
            for (int fromBody : {0, 1})
                for (bool spring : {true, false})
                    for (int turned = 0; turned < 4; ++turned)
                        cases.push_back({type, pair[0], pair[1], fromBody, spring, turned});
    return cases;
}

// The submodel moves the body of a driven case as the same joint with
// joined axes along the base's hinge axis (the body's hinge frame turned
// back for a translation, as placed), and the energy v P / 2 - m g.c +
// k q^2 / 2 less the port's work e (q - q0) keeps its value.
TEST(SwappedJointsEndToEnd, AJointWithSeparatedAxesActsAlongItsAxis) {
    const double mass = 2, com[3] = {0.1, -0.05, 0.2}, gravity[3] = {1.5, -3, -9};
    for (const DrivenCase& d : DrivenCases()) {
        SCOPED_TRACE(d.label());
        const double speed = d.rotation() ? 0.7 : 0.6;
        const double stiffness = d.stiffness(), effort = d.effort();
        const std::map<std::string, TarskMatrix> inputs = d.inputs();

        shell_test::EditorFixture twin;
        const JointCase joined{"joined", d.type, d.baseAxis(), {d.initial()}, {speed}};
        ASSERT_TRUE(d.hang(twin, joined,
                           d.rotation() ? std::vector<double>{0, 0, 0} : JoiningTurn(d.bodyAxis(), d.baseAxis()),
                           gravity));
        const Motion reference = Generate(twin, joined.speed, inputs);

        shell_test::EditorFixture f;
        const JointCase separated{"separated", d.type, d.a1, {d.initial()}, {speed}, d.a2};
        ASSERT_TRUE(d.hang(f, separated, {0, 0, 0}, gravity));
        const std::string coordinate = d.rotation() ? "J\\phi" : "J\\pos";
        double q0 = 0, energy0 = 0;
        int samples = 0;
        const Motion motion = Generate(f, separated.speed, inputs, [&](const auto& values) {
            ASSERT_TRUE(values.count(coordinate) && values.count("v") && values.count("P"));
            const TarskMatrix& h = values.at("Bob\\AbsH");
            const double q = values.at(coordinate).values[0];
            double e = 0.5 * values.at("v").values[0] * values.at("P").values[0];
            for (int i = 0; i < 3; ++i)
                e -= mass * gravity[i] * (h(i, 0) * com[0] + h(i, 1) * com[1] + h(i, 2) * com[2] + h(i, 3));
            e += 0.5 * stiffness * q * q;
            if (samples++ == 0) {
                q0 = q;
                energy0 = e;
                return;
            }
            EXPECT_NEAR(e - effort * (q - q0), energy0, 1e-8 * std::max(1.0, std::fabs(energy0)))
                << "the energy, sample " << samples - 1;
        });
        EXPECT_EQ(samples, 5);
        EXPECT_LT(Apart(motion.start, Shown(BodyNamed(twin.model, L"Bob"), twin)), 1e-12)
            << "the submodel's start against the twin";
        ASSERT_EQ(motion.motion.size(), reference.motion.size());
        for (size_t i = 0; i < motion.motion.size(); ++i)
            EXPECT_LT(Apart(motion.motion[i], reference.motion[i]), 1e-7) << "at t " << 0.25 * (i + 1);
    }
}

// A document whose joint holds a second move axis that is no axis (0 to 2)
// reads as before; the joint with a spring and a port effort then moves its
// body as with joined axes along its first axis, as its placement and RelH
// take it, and its wrench stays on that axis.
TEST(SwappedJointsEndToEnd, AJointWhoseSecondAxisIsNoAxisActsAlongItsFirst) {
    for (int type : {kPureRotationJoint, kPureTranslationJoint}) {
        for (int fromBody : {0, 1}) {
            for (const char* stored : {"9", "-1"}) {
                const bool rotation = type == kPureRotationJoint;
                SCOPED_TRACE(std::string(rotation ? "rotation" : "translation") +
                             (fromBody ? ", drawn from the body" : ", drawn from the base") + ", second axis " +
                             stored);
                const JointCase joined{"joined", type, 1, {rotation ? 0.4 : 0.35}, {rotation ? 0.7 : 0.6}};
                const std::map<std::string, TarskMatrix> inputs = {{"J.e", TarskMatrix(rotation ? 0.8 : 1.1)}};
                auto hang = [&](shell_test::EditorFixture& f) {
                    Joint3D* joint = HangBody(f, joined, fromBody);
                    if (!joint) return false;
                    joint->GetAdditionalComponents().HasSpring = 1;
                    joint->GetAdditionalComponents().SpringValue = rotation ? 6.0 : 8.0;
                    joint->SetGeneratePort(1);
                    f.model->SetGravity(1.5, -3, -9);
                    return true;
                };
                shell_test::EditorFixture twin;
                ASSERT_TRUE(hang(twin));
                const Motion reference = Generate(twin, joined.speed, inputs);

                testing_support::TempDir dir;
                const std::string path = dir.file("joint.gyx");
                {
                    shell_test::EditorFixture source;
                    ASSERT_TRUE(hang(source));
                    ASSERT_TRUE(source.editor.CheckModel()) << platform::WideToUtf8(source.LastError());
                    ASSERT_EQ(source.editor.WriteDocumentFile(platform::Utf8ToWide(path).c_str()), 1);
                }
                std::string text = testing_support::ReadFileBytes(path);
                const std::string key = "<MoveAxis2>1</MoveAxis2>";
                const size_t at = text.find(key);
                ASSERT_NE(at, std::string::npos);
                text.replace(at, key.size(), std::string("<MoveAxis2>") + stored + "</MoveAxis2>");
                std::ofstream(path, std::ios::binary) << text;

                shell_test::EditorFixture f;
                ASSERT_EQ(f.editor.LoadDocument(platform::Utf8ToWide(path).c_str()), 1);
                Body3D* body = BodyNamed(f.model, L"Bob");
                ASSERT_TRUE(body);
                Joint3D* joint = JointOn(f.model, body);
                ASSERT_TRUE(joint);
                int axis1 = -1, axis2 = -1;
                double screw = 0;
                joint->GetMoveAxes(axis1, axis2, screw);
                EXPECT_EQ(axis1, 1);
                EXPECT_EQ(axis2, std::stoi(stored)) << "read as stored";
                const Motion motion = Generate(f, joined.speed, inputs);
                EXPECT_LT(Apart(motion.start, reference.start), 1e-12) << "the submodel's start";
                ASSERT_EQ(motion.motion.size(), reference.motion.size());
                for (size_t i = 0; i < motion.motion.size(); ++i)
                    EXPECT_LT(Apart(motion.motion[i], reference.motion[i]), 1e-7) << "at t " << 0.25 * (i + 1);
            }
        }
    }
}

// The pose elements by which the body may stand apart when a joint is held
// by the model's stiff constraint springs and dampers instead of its
// coordinate: under these loads the springs give way by a few 1e-4.
constexpr double kConstraintSpringGive = 5e-3;

// The driven cases of one joint type, axis pair and side drawn from: the
// stiff constraint springs make each case slow, so each such group is a test
// of its own.
struct DrivenGroup {
    int type;
    int a1, a2;
    int fromBody;
};

std::vector<DrivenGroup> DrivenGroups() {
    std::vector<DrivenGroup> groups;
    for (int type : {kPureRotationJoint, kPureTranslationJoint})
        for (const auto& pair : kSeparatedAxes)
            for (int fromBody : {0, 1}) groups.push_back({type, pair[0], pair[1], fromBody});
    return groups;
}

class SeparatedAxesConstraintForces : public ::testing::TestWithParam<DrivenGroup> {};

// A driven case giving its constraint forces (the joint then a cut of the
// tree, held by the stiff constraint springs): from rest the body starts
// and moves as without them, and as the same joint with joined axes giving
// them.
TEST_P(SeparatedAxesConstraintForces, AJointGivingThemMovesAsWithout) {
    const DrivenGroup& g = GetParam();
    for (const DrivenCase& d : DrivenCases()) {
        if (d.type != g.type || d.a1 != g.a1 || d.a2 != g.a2 || d.fromBody != g.fromBody) continue;
        SCOPED_TRACE(d.label());
        // A slide kept within a few decimetres: the constraint springs hold
        // a body whose first hinge point is its own by the translation of
        // the second hinge point in its frame, which grows with the slide.
        const double scale = d.rotation() ? 1.0 : 0.1;
        const double gravity[3] = {1.5 * scale, -3 * scale, -9 * scale};
        const std::map<std::string, TarskMatrix> inputs = d.inputs();
        // From rest: the tree joint's one rate, the free joint's six of the
        // body held by the constraint.
        const std::vector<double> tree = {0.0};
        const std::vector<double> cut(6, 0.0);

        const JointCase separated{"separated", d.type, d.a1, {d.initial()}, tree, d.a2};
        shell_test::EditorFixture without;
        ASSERT_TRUE(d.hang(without, separated, {0, 0, 0}, gravity, 0));
        const Motion reference = Generate(without, tree, inputs);

        shell_test::EditorFixture with;
        ASSERT_TRUE(d.hang(with, separated, {0, 0, 0}, gravity, 1));
        const Motion motion = Generate(with, cut, inputs);

        EXPECT_LT(Apart(motion.start, reference.start), 1e-12) << "the submodel's start";
        ASSERT_EQ(motion.motion.size(), reference.motion.size());
        for (size_t i = 0; i < motion.motion.size(); ++i)
            EXPECT_LT(Apart(motion.motion[i], reference.motion[i]), kConstraintSpringGive)
                << "at t " << 0.25 * (i + 1);
        if (d.turned) continue;
        // The same joint with joined axes along the base's hinge axis gives
        // its forces alike.
        shell_test::EditorFixture twin;
        const JointCase joined{"joined", d.type, d.baseAxis(), {d.initial()}, tree};
        ASSERT_TRUE(d.hang(twin, joined,
                           d.rotation() ? std::vector<double>{0, 0, 0} : JoiningTurn(d.bodyAxis(), d.baseAxis()),
                           gravity, 1));
        const Motion joinedMotion = Generate(twin, cut, inputs);
        EXPECT_LT(Apart(joinedMotion.start, reference.start), 1e-12) << "the joined twin's start";
        ASSERT_EQ(joinedMotion.motion.size(), reference.motion.size());
        for (size_t i = 0; i < joinedMotion.motion.size(); ++i)
            EXPECT_LT(Apart(joinedMotion.motion[i], reference.motion[i]), kConstraintSpringGive)
                << "the joined twin at t " << 0.25 * (i + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(SwappedJointsEndToEnd, SeparatedAxesConstraintForces, ::testing::ValuesIn(DrivenGroups()),
                         [](const auto& info) {
                             const DrivenGroup& g = info.param;
                             return std::string(g.type == kPureRotationJoint ? "Rotation" : "Translation") +
                                    "Axes" + std::to_string(g.a1) + std::to_string(g.a2) +
                                    (g.fromBody ? "FromTheBody" : "FromTheBase");
                         });

// A rotation driven by its port against its upper end stop, as drawn or
// with its direction changed (its own coordinate then turned round), drawn
// from the base or from the body: giving its constraint forces, it stops
// the body where it stops without them.
TEST(SwappedJointsEndToEnd, AJointGivingItsConstraintForcesStopsAtItsOwnEndStop) {
    const double gravity[3] = {1.5, -3, -9};
    for (int fromBody : {0, 1}) {
        for (int turned : {0, 1}) {
            SCOPED_TRACE(std::string(fromBody ? "drawn from the body" : "drawn from the base") +
                         (turned ? ", the direction changed" : ", as drawn"));
            const JointCase c{"stopped", kPureRotationJoint, 2, {0.4}, {0.0}};
            auto hang = [&](shell_test::EditorFixture& f, int forces, int stop = 1) {
                Joint3D* joint = HangBody(f, c, fromBody);
                if (!joint) return false;
                f.model->SetGravity(gravity[0], gravity[1], gravity[2]);
                if (turned) TurnRound(f, joint, Turn::DirectionOnly);
                joint->SetGeneratePort(1);
                // The stop a tenth above where the joint's own coordinate
                // starts, which the port's torque drives it up to.
                MyArray<double> start;
                joint->GetInitialValues(start);
                JointAdditionalComponents& components = joint->GetAdditionalComponents();
                components.HasMaximum = stop;
                components.MaximumValue = start[0] + 0.1;
                joint->SetOutputConstraintForces(forces);
                return true;
            };
            const std::map<std::string, TarskMatrix> inputs = {{"J.e", TarskMatrix(2.0)}};
            shell_test::EditorFixture without;
            ASSERT_TRUE(hang(without, 0));
            const Motion reference = Generate(without, {0.0}, inputs);
            shell_test::EditorFixture with;
            ASSERT_TRUE(hang(with, 1));
            const Motion motion = Generate(with, std::vector<double>(6, 0.0), inputs);
            ASSERT_EQ(motion.motion.size(), reference.motion.size());
            for (size_t i = 0; i < motion.motion.size(); ++i)
                EXPECT_LT(Apart(motion.motion[i], reference.motion[i]), kConstraintSpringGive)
                    << "at t " << 0.25 * (i + 1);
            // The stop holds the body: without it the body turns on.
            shell_test::EditorFixture unstopped;
            ASSERT_TRUE(hang(unstopped, 0, 0));
            const Motion free = Generate(unstopped, {0.0}, inputs);
            ASSERT_EQ(free.motion.size(), reference.motion.size());
            EXPECT_GT(Apart(free.motion.back(), reference.motion.back()), 20 * kConstraintSpringGive);
        }
    }
}

// A body spinning steadily about the vertical axis of the base's hinge
// point, its centre of mass off the axis, on a rotation with separated
// axes drawn from the body (it turns about the base's z, its first axis
// the body's x) that gives its constraint forces: once the stiff
// constraint springs have settled, the joint's outputs, the wrench it puts
// on its second hinge point's body in the first's frame, are the closed
// form's: the body takes the force (-m w^2 r, 0, m g) that holds its centre
// of mass on its circle and up and the torque (0, -r m g, 0) that keeps it
// from tipping, the base the same turned round.
TEST(SwappedJointsEndToEnd, ASpinningJointsConstraintForcesAreTheClosedForms) {
    const double mass = 2, r = 0.3, spin = 2, g = 9.81;
    shell_test::EditorFixture f;
    const JointCase c{"spinning", kPureRotationJoint, 0, {0.0}, {}, 2};
    Joint3D* joint = HangBody(f, c, 1);
    ASSERT_TRUE(joint);
    SetMass(BodyNamed(f.model, L"Bob"), mass, {0.2, 0.3, 0.4}, {r, 0, 0});
    joint->SetOutputConstraintForces(1);
    f.model->SetGravity(0, 0, -g);
    std::map<std::string, TarskMatrix> last;
    // The body's twist about the base's origin, on which the axis stands.
    const Motion motion = Generate(f, {0, 0, spin, 0, 0, 0}, {}, [&](const auto& values) { last = values; });
    ASSERT_EQ(motion.motion.size(), 4u);
    // Still about the base's z: the centre of mass keeps its height.
    const std::vector<double>& h = motion.motion.back();
    EXPECT_NEAR(h[10], 1.0, 1e-6) << "the body's z axis stays up";
    const double expected[6] = {0, r * mass * g, 0, mass * spin * spin * r, 0, -mass * g};
    for (int k = 0; k < 6; ++k) {
        const std::string name = "J_e" + std::to_string(k + 1);
        ASSERT_TRUE(last.count(name)) << name;
        if (k == 2) continue;
        EXPECT_NEAR(last.at(name).values[0], expected[k], 2e-3 * mass * g) << name;
    }
}

// A joint that closes a loop has no side it hangs from: a rotation with
// separated axes drawn from the base, made a constraint joint giving its
// constraint forces beside a tree rotation about the base's axis between
// the same two frames, frees its first axis, the base's, and the body
// moves as on the tree rotation alone.
TEST(SwappedJointsEndToEnd, ALoopClosingJointWithSeparatedAxesTurnsAboutItsFirstAxis) {
    for (const auto& pair : kSeparatedAxes) {
        const int a1 = pair[0], a2 = pair[1];
        SCOPED_TRACE("axes " + std::to_string(a1) + " and " + std::to_string(a2));
        const JointCase tree{"tree", kPureRotationJoint, a1, {0.4}, {0.7}};
        shell_test::EditorFixture alone;
        ASSERT_TRUE(HangBody(alone, tree, 0));
        alone.model->SetGravity(1.5, -3, -9);
        const Motion reference = Generate(alone, tree.speed);

        shell_test::EditorFixture f;
        ASSERT_TRUE(HangBody(f, tree, 0));
        f.model->SetGravity(1.5, -3, -9);
        Body3D* base = BodyNamed(f.model, L"Base");
        Body3D* body = BodyNamed(f.model, L"Bob");
        auto* onBase = new HingePoint3D(f.model, MyString(L"HC"), MyString(L"HC"), base,
                                        new GLFrame(f.scene, base->GetMainGLObject()));
        auto* onBody = new HingePoint3D(f.model, MyString(L"HD"), MyString(L"HD"), body,
                                        new GLFrame(f.scene, body->GetMainGLObject()));
        Joint3D* closing = f.model->AddJoint(MyString(L"K"), MyString(L"K"), onBase, onBody,
                                             new GLSphere(f.scene, onBase->GetMainGLObject()));
        ASSERT_TRUE(closing);
        closing->SetJointType(kPureRotationJoint);
        closing->SetMoveAxes(a1, a2, 0.0);
        closing->MakeConstraintJoint(1);
        closing->SetOutputConstraintForces(1);
        const Motion motion = Generate(f, tree.speed);
        EXPECT_LT(Apart(motion.start, reference.start), 1e-12) << "the submodel's start";
        ASSERT_EQ(motion.motion.size(), reference.motion.size());
        for (size_t i = 0; i < motion.motion.size(); ++i)
            EXPECT_LT(Apart(motion.motion[i], reference.motion[i]), kConstraintSpringGive)
                << "at t " << 0.25 * (i + 1);
    }
}

} // namespace swapped_joints_test
