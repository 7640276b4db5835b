// Joints turned round as the joint dialog turns them: the hinge points
// swapped, the direction changed, or the hinge points swapped alone. The
// editor shows the body where it stood, and the submodel generated after
// starts it there and moves it as the one generated before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "EndToEnd.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3DData.h"
#include "scene/GLFrame.h"
#include "testing/TarskEvaluator.h"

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

Motion Generate(shell_test::EditorFixture& f, const std::vector<double>& speed) {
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
    if (!evaluator.Rates({}, y, &rates, &at, &error)) {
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
    std::vector<double> times;
    for (int i = 1; i <= 4; ++i) times.push_back(0.25 * i);
    Integrate(evaluator, y, times, [&](double, const std::map<std::string, TarskMatrix>& values) {
        run.motion.push_back(values.at("Bob\\AbsH").values);
    });
    return run;
}

struct JointCase {
    const char* label;
    int type;
    int axis;  // both move axes, for the one-axis types
    std::vector<double> values;
    std::vector<double> speed;  // empty: a type that generates no submodel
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

// A body (centre of mass off its frame, unequal moments) hanging from the
// fixed base by a joint at its initial values, drawn from the base to the
// body or from the body to the base, then turned round: the editor shows
// the body where it stood, and under slanted gravity from the same joint
// velocity the submodel moves it as before.
TEST(SwappedJointsEndToEnd, AJointTurnedRoundKeepsItsBodyAndItsMotion) {
    for (const JointCase& c : Cases()) {
        for (int fromBody : {0, 1}) {
            for (Turn turn : {Turn::DialogSwap, Turn::DirectionOnly, Turn::SwapOnly}) {
                SCOPED_TRACE(std::string(c.label) + (fromBody ? ", drawn from the body, " : ", drawn from the base, ") +
                             TurnName(turn));
                shell_test::EditorFixture f;
                Body3D* base = f.AddBody(L"Base");
                base->SetIsFixedWorld(1);
                Body3D* body = f.AddBody(L"Bob");
                SetMass(body, 2, {0.2, 0.3, 0.4}, {0.1, -0.05, 0.2});
                Joint3D* joint = nullptr;
                if (fromBody) {
                    auto* first = new HingePoint3D(f.model, MyString(L"HA"), MyString(L"HA"), body,
                                                   new GLFrame(f.scene, body->GetMainGLObject()));
                    auto* second = new HingePoint3D(f.model, MyString(L"HB"), MyString(L"HB"), base,
                                                    new GLFrame(f.scene, base->GetMainGLObject()));
                    joint = f.model->AddJoint(MyString(L"J"), MyString(L"J"), first, second,
                                              new GLFrame(f.scene, first->GetMainGLObject()));
                    ASSERT_TRUE(joint);
                    joint->SetJointType(c.type);
                } else {
                    joint = f.model->AddJointBetween(base, body, c.type);
                    ASSERT_TRUE(joint);
                }
                joint->SetMoveAxes(c.axis, c.axis, 0.0);
                MyArray<double> initial;
                for (double value : c.values) initial.Add(value);
                joint->SetInitialValues(initial);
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

}  // namespace swapped_joints_test
