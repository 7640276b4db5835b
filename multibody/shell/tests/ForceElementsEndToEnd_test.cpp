// Springs of generated submodels checked by physics, end to end: where the
// editor shows a spring's body at rest and where the submodel has it, the
// force at the rest pose, the energy kept, and the same motion whichever
// way round the spring is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "EndToEnd.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Spring3D.h"
#include "scene/GLFrame.h"

namespace {

using shell_test::GenerateInto;
using shell_test::Integrate;
using shell_test::SetMass;
using testing_support::TarskEvaluator;
using testing_support::TarskMatrix;

// A rigid transformation, row by row.
using Pose = std::array<double, 16>;

Pose Multiply(const Pose& a, const Pose& b) {
    Pose c{};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 4; ++j) c[4 * r + j] += a[4 * r + k] * b[4 * k + j];
    return c;
}

Pose Inverse(const Pose& a) {
    Pose b{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) b[4 * r + c] = a[4 * c + r];
        for (int c = 0; c < 3; ++c) b[4 * r + 3] -= a[4 * c + r] * a[4 * c + 3];
    }
    b[15] = 1;
    return b;
}

// The turn about the axis a by |a| (Rodrigues), then the shift.
Pose Turned(const double (&a)[3], const double (&shift)[3]) {
    const double angle = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    const double k[3] = {a[0] / angle, a[1] / angle, a[2] / angle};
    const double s = std::sin(angle), c = 1 - std::cos(angle);
    const double skew[3][3] = {{0, -k[2], k[1]}, {k[2], 0, -k[0]}, {-k[1], k[0], 0}};
    Pose p{};
    for (int r = 0; r < 3; ++r) {
        for (int j = 0; j < 3; ++j) {
            double square = 0;
            for (int m = 0; m < 3; ++m) square += skew[r][m] * skew[m][j];
            p[4 * r + j] = (r == j ? 1 : 0) + s * skew[r][j] + c * square;
        }
        p[4 * r + 3] = shift[r];
    }
    p[15] = 1;
    return p;
}

// The object's transformation relative to the reference, as the scene has it.
Pose SceneMatrix(GLBasicObject* object, GLBasicObject* reference) {
    GLMATRIX m;
    object->GetMatrixRelativeTo(reference, &m, false);
    Pose p{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) p[4 * r + c] = m.m[4 * c + r];
    return p;
}

double Largest(const Pose& a, const std::vector<double>& b) {
    double largest = 0;
    for (size_t i = 0; i < 16; ++i) largest = std::max(largest, std::fabs(a[i] - b[i]));
    return largest;
}

// A hinge point on the body at the position, turned by the Bryant angles,
// its stored pose the frame's.
HingePoint3D* AddHinge(shell_test::EditorFixture& f, Body3D* body, const wchar_t* name, const double (&at)[3],
                       const double (&angles)[3]) {
    auto* frame = new GLFrame(f.scene, body->GetMainGLObject());
    frame->GetPosition().Set(at[0], at[1], at[2]);
    frame->GetOrientation().SetOrientationType(1);
    frame->GetOrientation().GetAngles().Set(angles[0], angles[1], angles[2]);
    frame->GetOrientation().ComputeMatrix();
    auto* hinge = new HingePoint3D(f.model, MyString(name), MyString(name), body, frame);
    hinge->SetPosition(frame->GetPosition());
    hinge->SetOrientation(frame->GetOrientation());
    return hinge;
}

// K = 4 (A A' + I) with a full A: symmetric, positive definite, coupled.
std::array<double, 36> CoupledStiffness() {
    std::array<double, 36> k{};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            double s = i == j ? 1 : 0;
            for (int m = 0; m < 6; ++m) s += std::sin(1.0 + 7 * i + 3 * m) * std::sin(1.0 + 7 * j + 3 * m);
            k[static_cast<size_t>(i * 6 + j)] = 4 * s;
        }
    return k;
}

// A body (mass 2, centre of mass off its frame, unequal moments) on a
// spring from the fixed base whose rest pose V is turned and shifted, the
// spring's hinge points off both bodies' origins and turned: V places the
// body's hinge point in the base's. Drawn from the base to the body, from
// the body to the base (the hinge points swapped, as the editor swaps them,
// which inverts the values) and with the direction turned round (which
// inverts them too), the spring has the same rest: the editor shows the
// body there, the submodel starts it there, the spring's force is zero
// there; under gravity the body keeps its energy and moves alike in all
// four, twist and dual-quaternion springs alike.
TEST(ForceElementsEndToEnd, ASpringRestsAtItsRestPoseAndMovesAlikeWhicheverWayRoundItIsDrawn) {
    const double mass = 2, moments[3] = {0.2, 0.3, 0.4}, com[3] = {0.1, -0.05, 0.2}, g = 9.81;
    const double baseAt[3] = {0.3, -0.2, 0.1}, baseAngles[3] = {0.2, -0.1, 0.4};
    const double bodyAt[3] = {-0.1, 0.25, 0.3}, bodyAngles[3] = {-0.3, 0.5, 0.1};
    const double restTurn[3] = {0.6, -0.4, 0.9}, restShift[3] = {0.4, 0.3, -0.5};
    const Pose rest = Turned(restTurn, restShift);
    const std::array<double, 36> stiffness = CoupledStiffness();
    struct Kind {
        int type;
        const char* state;
        std::vector<int> part;  // the state's elements that enter the law
        double factor;          // of K
    };
    const Kind kinds[] = {{0, "Spring\\h", {0, 1, 2, 3, 4, 5}, 1}, {1, "Spring\\L", {1, 2, 3, 5, 6, 7}, 4}};
    const struct {
        bool swap, turn;
        const char* label;
    } ways[] = {{false, false, "drawn from the base"},
                {true, false, "drawn from the body"},
                {false, true, "drawn from the base, turned round"},
                {true, true, "drawn from the body, turned round"}};
    std::vector<double> times;
    for (int i = 1; i <= 4; ++i) times.push_back(0.25 * i);
    for (const Kind& kind : kinds) {
        std::vector<std::vector<double>> firstMotion;
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string("spring type ") + std::to_string(kind.type) + ", " + way.label);
            shell_test::EditorFixture f;
            Body3D* base = f.AddBody(L"Base");
            base->SetIsFixedWorld(1);
            Body3D* body = f.AddBody(L"Bob", 1.0, 0.5, -0.5);
            SetMass(body, mass, moments, com);
            HingePoint3D* onBase = AddHinge(f, base, L"H1", baseAt, baseAngles);
            HingePoint3D* onBody = AddHinge(f, body, L"H2", bodyAt, bodyAngles);
            const Pose baseHinge = SceneMatrix(onBase->GetMainGLObject(), base->GetMainGLObject());
            const Pose bodyHinge = SceneMatrix(onBody->GetMainGLObject(), body->GetMainGLObject());
            auto* spring = static_cast<Spring3D*>(f.model->AddSpring(MyString(L"Spring"), MyString(L"Spring"), onBase,
                                                                     onBody, new GLFrame(f.scene, f.scene->GetRootFrame())));
            ASSERT_TRUE(spring);
            spring->SetSpringType(kind.type);
            std::copy(stiffness.begin(), stiffness.end(), spring->GetKValues());
            MyArray<double> values;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) values.Add(rest[static_cast<size_t>(4 * r + c)]);
            for (int r = 0; r < 3; ++r) values.Add(rest[static_cast<size_t>(4 * r + 3)]);
            spring->SetInitialValues(values);
            if (way.swap) spring->SwapHingePoints();
            if (way.turn) spring->SetUserDirection(!spring->GetUserDirection());
            f.model->SetGravity(0, 0, -g);
            TarskEvaluator evaluator;
            std::map<std::string, int> places;
            ASSERT_TRUE(GenerateInto(f, 4.6, evaluator, &places));
            ASSERT_TRUE(places.count(kind.state) && places.count("P")) << "no states " << kind.state << " and P";

            // The base stands at the world's origin.
            const Pose expected = Multiply(Multiply(baseHinge, rest), Inverse(bodyHinge));
            const Pose shown = SceneMatrix(body->GetMainGLObject(), f.scene->GetRootFrame());
            EXPECT_LT(Largest(expected, std::vector<double>(shown.begin(), shown.end())), 1e-12) << "the editor's body";
            std::vector<double> y(static_cast<size_t>(evaluator.StateCount()), 0.0);
            std::vector<double> rates;
            std::map<std::string, TarskMatrix> at;
            std::string error;
            ASSERT_TRUE(evaluator.Rates({}, y, &rates, &at, &error)) << error;
            ASSERT_EQ(at["Bob\\AbsH"].values.size(), 16u);
            EXPECT_LT(Largest(expected, at["Bob\\AbsH"].values), 1e-12) << "the submodel's body at the start";
            ASSERT_EQ(at["Spring\\F"].values.size(), 6u);
            for (double force : at["Spring\\F"].values) EXPECT_EQ(force, 0.0) << "the force at the rest pose";

            // The energy: v'P/2, the spring's (x - x0)' K (x - x0)/2 (x - x0
            // the state's integral), the centre of mass's height m g z.
            const size_t state = static_cast<size_t>(places[kind.state]), momentum = static_cast<size_t>(places["P"]);
            auto energy = [&](const std::map<std::string, TarskMatrix>& values, const std::vector<double>& s) {
                const TarskMatrix& v = values.at("v");
                const TarskMatrix& h = values.at("Bob\\AbsH");
                double e = 0;
                for (size_t i = 0; i < 6; ++i) e += 0.5 * v.values[i] * s[momentum + i];
                for (size_t i = 0; i < 6; ++i)
                    for (size_t j = 0; j < 6; ++j)
                        e += 0.5 * kind.factor * s[state + static_cast<size_t>(kind.part[i])] * stiffness[i * 6 + j] *
                             s[state + static_cast<size_t>(kind.part[j])];
                return e + mass * g * (h(2, 0) * com[0] + h(2, 1) * com[1] + h(2, 2) * com[2] + h(2, 3));
            };
            const double energy0 = energy(at, y);
            std::vector<std::vector<double>> motion;
            Integrate(evaluator, y, times, [&](double t, const std::map<std::string, TarskMatrix>& values) {
                EXPECT_NEAR(energy(values, y), energy0, 1e-7 * std::max(1.0, std::fabs(energy0))) << "at t " << t;
                motion.push_back(values.at("Bob\\AbsH").values);
            });
            ASSERT_EQ(motion.size(), times.size());
            if (firstMotion.empty()) {
                firstMotion = motion;
                // Gravity has moved the body off its rest.
                EXPECT_GT(std::fabs(motion.back()[11] - expected[11]), 1e-2);
                continue;
            }
            double apart = 0;
            for (size_t i = 0; i < times.size(); ++i)
                for (size_t k = 0; k < 16; ++k) apart = std::max(apart, std::fabs(motion[i][k] - firstMotion[i][k]));
            EXPECT_LT(apart, 1e-7) << "the motion against the spring drawn from the base";
        }
    }
}

// The same spring solved as a constraint (a force between the two bodies),
// the body held at the spring's rest by a free joint from the base: drawn
// either way round and with the direction either way, the spring pulls
// with no force at its rest, and under gravity the body moves alike.
TEST(ForceElementsEndToEnd, ASpringSolvedAsAConstraintPullsWithNoForceAtItsRest) {
    const double mass = 2, moments[3] = {0.2, 0.3, 0.4}, com[3] = {0.1, -0.05, 0.2}, g = 9.81;
    const double baseAt[3] = {0.3, -0.2, 0.1}, baseAngles[3] = {0.2, -0.1, 0.4};
    const double bodyAt[3] = {-0.1, 0.25, 0.3}, bodyAngles[3] = {-0.3, 0.5, 0.1};
    const double restTurn[3] = {0.6, -0.4, 0.9}, restShift[3] = {0.4, 0.3, -0.5};
    const Pose rest = Turned(restTurn, restShift);
    const std::array<double, 36> stiffness = CoupledStiffness();
    std::vector<double> times;
    for (int i = 1; i <= 4; ++i) times.push_back(0.25 * i);
    for (int type : {0, 1}) {
        std::vector<std::vector<double>> firstMotion;
        for (int way = 0; way < 4; ++way) {
            const bool swap = way & 1, turn = way & 2;
            SCOPED_TRACE("spring type " + std::to_string(type) + (swap ? ", drawn from the body" : ", drawn from the base") +
                         (turn ? ", turned round" : ""));
            shell_test::EditorFixture f;
            Body3D* base = f.AddBody(L"Base");
            base->SetIsFixedWorld(1);
            Body3D* body = f.AddBody(L"Bob");
            SetMass(body, mass, moments, com);
            HingePoint3D* onBase = AddHinge(f, base, L"H1", baseAt, baseAngles);
            HingePoint3D* onBody = AddHinge(f, body, L"H2", bodyAt, bodyAngles);
            const Pose baseHinge = SceneMatrix(onBase->GetMainGLObject(), base->GetMainGLObject());
            const Pose bodyHinge = SceneMatrix(onBody->GetMainGLObject(), body->GetMainGLObject());
            const Pose expected = Multiply(Multiply(baseHinge, rest), Inverse(bodyHinge));
            GLMATRIX place;
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) place.m[4 * c + r] = expected[static_cast<size_t>(4 * r + c)];
            body->GetMainGLObject()->SetMatrixRelativeTo(f.scene->GetRootFrame(), &place);
            ASSERT_TRUE(f.model->AddJointBetween(base, body, kFreeMovingJoint));
            auto* spring = static_cast<Spring3D*>(f.model->AddSpring(MyString(L"Spring"), MyString(L"Spring"), onBase,
                                                                     onBody, new GLFrame(f.scene, f.scene->GetRootFrame())));
            ASSERT_TRUE(spring);
            spring->SetSpringType(type);
            std::copy(stiffness.begin(), stiffness.end(), spring->GetKValues());
            MyArray<double> values;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) values.Add(rest[static_cast<size_t>(4 * r + c)]);
            for (int r = 0; r < 3; ++r) values.Add(rest[static_cast<size_t>(4 * r + 3)]);
            spring->SetInitialValues(values);
            if (swap) spring->SwapHingePoints();
            if (turn) spring->SetUserDirection(!spring->GetUserDirection());
            spring->MakeConstraintJoint(1);
            f.model->SetGravity(0, 0, -g);
            TarskEvaluator evaluator;
            std::map<std::string, int> places;
            ASSERT_TRUE(GenerateInto(f, 4.6, evaluator, &places));
            ASSERT_FALSE(places.count(type ? "Spring\\L" : "Spring\\h")) << "the spring is no state";
            std::vector<double> y(static_cast<size_t>(evaluator.StateCount()), 0.0);
            std::vector<double> rates;
            std::map<std::string, TarskMatrix> at;
            std::string error;
            ASSERT_TRUE(evaluator.Rates({}, y, &rates, &at, &error)) << error;
            EXPECT_LT(Largest(expected, at["Bob\\AbsH"].values), 1e-12) << "the submodel's body at the start";
            ASSERT_EQ(at["Spring\\F"].values.size(), 6u);
            for (double force : at["Spring\\F"].values) EXPECT_NEAR(force, 0.0, 1e-9) << "the force at the rest pose";
            std::vector<std::vector<double>> motion;
            Integrate(evaluator, y, times, [&](double, const std::map<std::string, TarskMatrix>& values) {
                motion.push_back(values.at("Bob\\AbsH").values);
            });
            ASSERT_EQ(motion.size(), times.size());
            if (firstMotion.empty()) {
                firstMotion = motion;
                continue;
            }
            double apart = 0;
            for (size_t i = 0; i < times.size(); ++i)
                for (size_t k = 0; k < 16; ++k) apart = std::max(apart, std::fabs(motion[i][k] - firstMotion[i][k]));
            EXPECT_LT(apart, 1e-7) << "the motion against the spring drawn from the base";
        }
    }
}

}  // namespace
