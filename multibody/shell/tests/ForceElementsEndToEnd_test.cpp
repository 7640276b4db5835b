// Springs and dampers of generated submodels checked by physics, end to
// end: where the editor shows a spring's body at rest and where the
// submodel has it, the force at the rest pose, the same motion whichever
// way round the spring is drawn, the energy kept by springs and end stops
// and taken by dampers at the rate of their power.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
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

// The submodel's states integrated with the engine's RKF45 (relerr 1e-10)
// and, beside them, the energy the dampers took: its rate is the power
// that power gives at each evaluation. At each time the values, to check.
void IntegrateWithLoss(TarskEvaluator& evaluator, std::vector<double>& y, double& loss, const std::vector<double>& times,
                       const std::function<double(const std::map<std::string, TarskMatrix>&)>& power,
                       const std::function<void(double, const std::map<std::string, TarskMatrix>&)>& check) {
    struct Context {
        TarskEvaluator* evaluator;
        const std::function<double(const std::map<std::string, TarskMatrix>&)>* power;
        size_t n;
        std::string error;
    } context{&evaluator, &power, y.size(), ""};
    const Rkf45Derivative derivative = [](void* c, double*, double* state, double* yp) {
        auto* context = static_cast<Context*>(c);
        const std::vector<double> states(state, state + context->n);
        std::vector<double> rates;
        std::map<std::string, TarskMatrix> values;
        if (!context->evaluator->Rates({}, states, &rates, &values, &context->error)) {
            std::fill(yp, yp + context->n + 1, 0.0);
            return 0;
        }
        std::copy(rates.begin(), rates.end(), yp);
        yp[context->n] = (*context->power)(values);
        return 0;
    };
    std::vector<double> all = y;
    all.push_back(loss);
    std::vector<double> work(6 * all.size() + 3);
    std::vector<int> iwork(5);
    const int neqn = static_cast<int>(all.size());
    double t = 0, relerr = 1e-10;
    const double abserr = 1e-12;
    int iflag = 1;
    for (double tout : times) {
        do {
            Rkf45(derivative, &context, &neqn, all.data(), &t, &tout, &relerr, &abserr, &iflag, work.data(),
                  iwork.data());
        } while (iflag == 4);
        ASSERT_EQ(iflag, 2) << "at t " << t;
        ASSERT_TRUE(context.error.empty()) << context.error;
        y.assign(all.begin(), all.end() - 1);
        loss = all.back();
        std::vector<double> rates;
        std::map<std::string, TarskMatrix> values;
        std::string error;
        ASSERT_TRUE(evaluator.Rates({}, y, &rates, &values, &error)) << error;
        check(tout, values);
    }
}

// A body (mass 2, centre of mass off its frame) on one joint from the fixed
// base, turning about or moving along the base's x axis, under gravity
// slanted against every axis, with a spring k q^2/2 and a damper on the
// joint, and end stops (a stiff spring ks and damper cs beyond each bound):
// its energy v P / 2 - m g.c + k q^2 / 2 + ks d^2 / 2 (d the depth beyond a
// bound) falls at the rate c qd^2 (+ cs qd^2 beyond a bound) exactly: the
// energy and the work the dampers did, integrated beside the states, sum
// to the start's energy. The joint drawn from the base to the body and from
// the body to the base (reversed: its coordinate the body's negated), where
// the end stops stand at the bounds of the joint's own coordinate.
TEST(ForceElementsEndToEnd, AJointsDampersTakeTheEnergyAtTheRateOfTheirPower) {
    const double mass = 2, moments[3] = {0.1, 0.25, 0.4}, com[3] = {0.3, -0.4, -0.6};
    const double gravity[3] = {1.5, -3, -9};
    struct Case {
        const char* label;
        int type;
        bool reversed;
        double spring, damping;
        bool minimum, maximum;
        double stopSpring, stopDamping;
        double initial, rate;
    };
    const Case cases[] = {
        {"rotational damper", kPureRotationJoint, false, 0, 0.7, false, false, 0, 0, 0.4, 1.5},
        {"rotational spring and damper, reversed", kPureRotationJoint, true, 6, 0.7, false, false, 0, 0, 0.4, 1.5},
        {"linear spring and damper", kPureTranslationJoint, false, 8, 0.9, false, false, 0, 0, 0.1, 1.0},
        {"linear damper, reversed", kPureTranslationJoint, true, 0, 0.9, false, false, 0, 0, 0.1, 1.0},
        {"rotational spring between stops", kPureRotationJoint, false, 3, 0, true, true, 4000, 0, 0.2, 4.0},
        {"rotational damper between damped stops", kPureRotationJoint, false, 0, 0.3, true, true, 4000, 5, 0.2, 4.0},
        {"rotational spring between stops, reversed", kPureRotationJoint, true, 3, 0, true, true, 4000, 0, 0.4, 4.0},
        {"linear spring between damped stops, reversed", kPureTranslationJoint, true, 4, 0, true, true, 20000, 10, 0.4,
         2.0},
    };
    const double lower = -0.3, upper = 0.5;
    std::vector<double> times;
    for (int i = 1; i <= 8; ++i) times.push_back(0.25 * i);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        shell_test::EditorFixture f;
        Body3D* base = f.AddBody(L"Base");
        base->SetIsFixedWorld(1);
        Body3D* body = f.AddBody(L"Bob");
        SetMass(body, mass, moments, com);
        Joint3D* joint = nullptr;
        std::string name;
        if (!c.reversed) {
            joint = f.model->AddJointBetween(base, body, c.type);
            ASSERT_TRUE(joint);
            joint->SetMoveAxes(0, 0, 0.0);
            name = c.type == kPureRotationJoint ? "BobRotation" : "BobTranslation";
        } else {
            auto* first = new HingePoint3D(f.model, MyString(L"HangA"), MyString(L"HangA"), body,
                                           new GLFrame(f.scene, body->GetMainGLObject()));
            auto* second = new HingePoint3D(f.model, MyString(L"HangB"), MyString(L"HangB"), base,
                                            new GLFrame(f.scene, base->GetMainGLObject()));
            joint = f.model->AddJoint(MyString(L"Hang"), MyString(L"Hang"), first, second,
                                      new GLFrame(f.scene, first->GetMainGLObject()));
            ASSERT_TRUE(joint);
            joint->SetJointType(c.type);
            joint->SetMoveAxes(0, 0, 0.0);
            name = "Hang";
        }
        MyArray<double> initial;
        initial.Add(c.initial);
        joint->SetInitialValues(initial);
        JointAdditionalComponents& components = joint->GetAdditionalComponents();
        components.HasSpring = c.spring > 0;
        components.SpringValue = c.spring;
        components.HasDamping = c.damping > 0;
        components.DampingValue = c.damping;
        components.HasMinimum = c.minimum;
        components.MinimumValue = lower;
        components.HasMaximum = c.maximum;
        components.MaximumValue = upper;
        components.SpringValueBounds = c.stopSpring;
        components.DampingValueBounds = c.stopDamping;
        f.model->SetGravity(gravity[0], gravity[1], gravity[2]);
        TarskEvaluator evaluator;
        std::map<std::string, int> places;
        ASSERT_TRUE(GenerateInto(f, 4.6, evaluator, &places));
        const std::string coordinate = name + (c.type == kPureRotationJoint ? "\\phi" : "\\pos");
        const std::string rate = c.type == kPureRotationJoint ? name + "\\omega" : coordinate + "Dot";
        ASSERT_TRUE(places.count(coordinate) && places.count("P")) << "no states " << coordinate << " and P";
        const size_t momentum = static_cast<size_t>(places["P"]);
        std::vector<double> y(static_cast<size_t>(evaluator.StateCount()), 0.0);
        std::vector<double> rates;
        std::map<std::string, TarskMatrix> at;
        std::string error;
        ASSERT_TRUE(evaluator.Rates({}, y, &rates, &at, &error)) << error;
        ASSERT_EQ(at["MassMatrix"].values.size(), 1u);
        // The joint's own rate: the body's turned round where the joint is.
        y[momentum] = at["MassMatrix"].values[0] * (c.reversed ? -c.rate : c.rate);
        auto depth = [&](double q) { return q < lower && c.minimum ? lower - q : q > upper && c.maximum ? q - upper : 0.0; };
        auto energy = [&](const std::map<std::string, TarskMatrix>& values) {
            const TarskMatrix& h = values.at("Bob\\AbsH");
            const double q = values.at(coordinate).values[0];
            double e = 0.5 * values.at("v").values[0] * y[momentum];
            for (int i = 0; i < 3; ++i)
                e -= mass * gravity[i] * (h(i, 0) * com[0] + h(i, 1) * com[1] + h(i, 2) * com[2] + h(i, 3));
            return e + 0.5 * c.spring * q * q + 0.5 * c.stopSpring * depth(q) * depth(q);
        };
        // The extremes over every evaluation, the stops' bounces included.
        double lowest = c.initial, highest = c.initial;
        auto power = [&](const std::map<std::string, TarskMatrix>& values) {
            lowest = std::min(lowest, values.at(coordinate).values[0]);
            highest = std::max(highest, values.at(coordinate).values[0]);
            const double qd = values.at(rate).values[0];
            return (c.damping + (depth(values.at(coordinate).values[0]) > 0 ? c.stopDamping : 0.0)) * qd * qd;
        };
        ASSERT_TRUE(evaluator.Rates({}, y, &rates, &at, &error)) << error;
        ASSERT_NEAR(at.at(rate).values[0], c.rate, 1e-12);
        const double energy0 = energy(at);
        double loss = 0;
        IntegrateWithLoss(evaluator, y, loss, times, power, [&](double t, const std::map<std::string, TarskMatrix>& values) {
            // The stops switch on and off inside a step: a looser bound there.
            const double tolerance = c.minimum || c.maximum ? 1e-6 : 1e-8;
            EXPECT_NEAR(energy(values) + loss, energy0, tolerance * std::max(1.0, std::fabs(energy0))) << "at t " << t;
        });
        if (c.damping > 0 || c.stopDamping > 0) EXPECT_GT(loss, 0.01) << "the dampers took energy";
        if (c.maximum || c.minimum) EXPECT_TRUE(highest > upper || lowest < lower) << "the motion meets a stop";
        if (c.maximum) EXPECT_LT(highest, upper + 0.1) << "the upper stop holds";
        if (c.minimum) EXPECT_GT(lowest, lower - 0.1) << "the lower stop holds";
    }
}

// A body on a twist spring from an arm that swings on a rotation joint
// from the fixed base (a spring on a moving base), under slanted gravity,
// started moving: the energy of both bodies and the spring keeps its
// value.
TEST(ForceElementsEndToEnd, ASpringOnAMovingBaseKeepsTheEnergy) {
    const double gravity[3] = {1.5, -3, -9};
    const double armCom[3] = {0, 0.1, -0.5}, bobCom[3] = {0.1, -0.05, 0.2};
    const std::array<double, 36> stiffness = CoupledStiffness();
    shell_test::EditorFixture f;
    Body3D* base = f.AddBody(L"Base");
    base->SetIsFixedWorld(1);
    Body3D* arm = f.AddBody(L"Arm");
    SetMass(arm, 1.5, {0.2, 0.15, 0.1}, armCom);
    Joint3D* swing = f.model->AddJointBetween(base, arm, kPureRotationJoint);
    ASSERT_TRUE(swing);
    swing->SetMoveAxes(1, 1, 0.0);
    Body3D* bob = f.AddBody(L"Bob");
    SetMass(bob, 2, {0.2, 0.3, 0.4}, bobCom);
    HingePoint3D* onArm = AddHinge(f, arm, L"H1", {0.2, 0, -1}, {0.3, 0, 0});
    HingePoint3D* onBob = AddHinge(f, bob, L"H2", {0, 0.1, 0.2}, {0, -0.2, 0.1});
    auto* spring = static_cast<Spring3D*>(f.model->AddSpring(MyString(L"Spring"), MyString(L"Spring"), onArm, onBob,
                                                             new GLFrame(f.scene, f.scene->GetRootFrame())));
    ASSERT_TRUE(spring);
    std::copy(stiffness.begin(), stiffness.end(), spring->GetKValues());
    f.model->SetGravity(gravity[0], gravity[1], gravity[2]);
    TarskEvaluator evaluator;
    std::map<std::string, int> places;
    ASSERT_TRUE(GenerateInto(f, 4.6, evaluator, &places));
    ASSERT_TRUE(places.count("Spring\\h") && places.count("P")) << "no states Spring\\h and P";
    const size_t state = static_cast<size_t>(places["Spring\\h"]), momentum = static_cast<size_t>(places["P"]);
    std::vector<double> y(static_cast<size_t>(evaluator.StateCount()), 0.0);
    const double start[6] = {0.2, -0.1, 0.3, 0.05, 0.1, -0.08};
    for (size_t i = 0; i < 6; ++i) y[state + i] = start[i];
    std::vector<double> rates;
    std::map<std::string, TarskMatrix> at;
    std::string error;
    ASSERT_TRUE(evaluator.Rates({}, y, &rates, &at, &error)) << error;
    const TarskMatrix m0 = at["MassMatrix"];
    ASSERT_EQ(m0.values.size(), 49u);
    const double speed[7] = {1.2, 0.5, -0.4, 1.0, 0.3, -0.2, 0.4};
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) y[momentum + static_cast<size_t>(i)] += m0(i, j) * speed[j];
    auto height = [&](const TarskMatrix& h, const double (&c)[3]) {
        double e = 0;
        for (int i = 0; i < 3; ++i) e += gravity[i] * (h(i, 0) * c[0] + h(i, 1) * c[1] + h(i, 2) * c[2] + h(i, 3));
        return e;
    };
    auto energy = [&](const std::map<std::string, TarskMatrix>& values, const std::vector<double>& s) {
        double e = 0;
        for (size_t i = 0; i < 7; ++i) e += 0.5 * values.at("v").values[i] * s[momentum + i];
        for (size_t i = 0; i < 6; ++i)
            for (size_t j = 0; j < 6; ++j) e += 0.5 * s[state + i] * stiffness[i * 6 + j] * s[state + j];
        return e - 1.5 * height(values.at("Arm\\AbsH"), armCom) - 2 * height(values.at("Bob\\AbsH"), bobCom);
    };
    ASSERT_TRUE(evaluator.Rates({}, y, &rates, &at, &error)) << error;
    const double energy0 = energy(at, y);
    std::vector<double> times;
    for (int i = 1; i <= 8; ++i) times.push_back(0.25 * i);
    Integrate(evaluator, y, times, [&](double t, const std::map<std::string, TarskMatrix>& values) {
        EXPECT_NEAR(energy(values, y), energy0, 1e-7 * std::max(1.0, std::fabs(energy0))) << "at t " << t;
    });
}

}  // namespace
