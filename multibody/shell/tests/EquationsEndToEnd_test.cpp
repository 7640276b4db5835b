// The generated equations checked end to end: the evaluator of generated
// text on the forms the generator prints, then generated submodels against
// equations of motion derived apart (data/e2e/reference.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "EditorFixture.h"
#include "EndToEnd.h"
#include "multibody/HingePoint3D.h"
#include "multibody/InertiaData.h"
#include "multibody/Port3D.h"
#include "multibody/Spring3D.h"
#include "scene/GLCube.h"
#include "scene/GLFrame.h"
#include "testing/TarskEvaluator.h"
#include "testing/TestData.h"

namespace {

using testing_support::TarskEvaluator;
using testing_support::TarskMatrix;
using shell_test::GenerateInto;
using shell_test::Integrate;
using shell_test::SetMass;

struct FormCase {
    const char* text;
    std::map<std::string, TarskMatrix> inputs;
    const char* name;  // the value checked
    TarskMatrix expected;
    std::vector<double> states = {};
    std::vector<double> rates = {};  // expected, when states are given
};


// The suite's checks gather the largest deviation, printed when the suite
// ends: |value - reference| / max(1, |reference|), the absolute error for
// values up to 1 and the relative one above.
class EquationsEndToEnd : public ::testing::Test {
protected:
    static void TearDownTestSuite() { std::cout << "largest deviation: " << largest << std::endl; }
    static bool Near(double value, double reference, double tolerance) {
        const double deviation = std::fabs(value - reference) / std::max(1.0, std::fabs(reference));
        if (!(deviation <= tolerance)) {
            largest = std::isnan(deviation) ? deviation : std::max(largest, deviation);
            return false;
        }
        largest = std::max(largest, deviation);
        return true;
    }
    static inline double largest = 0;
};

const double kS = std::sin(0.3), kC = std::cos(0.3);

TEST_F(EquationsEndToEnd, TheEvaluatorComputesTheGeneratorsForms) {
    const std::vector<FormCase> cases = {
        {"variables\n real x[2,2];\nparameters\n real a[2] = [1; 2];\nequations\n x = [a[1], a[2]; 3, 4];\n", {}, "x",
         TarskMatrix(2, 2, {1, 2, 3, 4})},
        {"parameters\n real a[2] = [1; 2];\nequations\n y = transpose (a) * a;\n", {}, "y", TarskMatrix(5.0)},
        {"variables\n real J[3,2];\ninitialequations\n J[1:3, 1] = 0;\nequations\n J[1:3, 2] = [1; 2; 3];\n J[2, 1] = 7;\n",
         {}, "J", TarskMatrix(3, 2, {0, 1, 7, 2, 0, 3})},
        {"variables\n real p[3];\nequations\n p = 0;\n p2 = p[2:3];\n", {}, "p2", TarskMatrix(2, 1, {0, 0})},
        {"equations\n [a; b] = [1; 2];\n c = a + 10 * b;\n", {}, "c", TarskMatrix(21.0)},
        {"equations\n x = inverse ([2, 0; 0, 4]);\n", {}, "x", TarskMatrix(2, 2, {0.5, 0, 0, 0.25})},
        {"equations\n x = linsolve ([2, 1; 1, 3], [3; 5], 'cholesky');\n", {}, "x", TarskMatrix(2, 1, {0.8, 1.4})},
        {"equations\n x = skew ([1; 2; 3]);\n", {}, "x", TarskMatrix(3, 3, {0, -3, 2, 3, 0, -1, -2, 1, 0})},
        {"equations\n x = eye (2) * 3;\n", {}, "x", TarskMatrix(2, 2, {3, 0, 0, 3})},
        {"equations\n H = homogeneous ([c, -s, 0; s, c, 0; 0, 0, 1], [1; 2; 3]);\n x = multiplyH (H, inverseH (H));\n",
         {{"c", kC}, {"s", kS}}, "x", TarskMatrix(4, 4, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})},
        // Adjoint of a pure translation p: [I 0; skew(p) I].
        {"equations\n x = Adjoint (eye (3), [0; 0; 2]);\n y = x[4:6, 1:3];\n", {}, "y",
         TarskMatrix(3, 3, {0, -2, 0, 2, 0, 0, 0, 0, 0})},
        // adjoint of a twist (w; u): its 6 x 6 cross product, rows 4..6 (skew(u) skew(w)).
        {"equations\n A = adjoint ([0; 0; 1; 1; 0; 0]);\n x = A * [0; 0; 0; 0; 1; 0];\n", {}, "x",
         TarskMatrix(6, 1, {0, 0, 0, -1, 0, 0})},
        {"equations\n x = if (a > 1) then\n\t\t\t2 * a\n\t\telse\n\t\t\t0\n\t\tend;\n", {{"a", 3.0}}, "x", TarskMatrix(6.0)},
        {"equations\n R = dll ('Eskarot.dll', 'HMatrixFromEulXYZr', [0; 0; 0.3]);\n x = R[1:2, 1:2];\n", {}, "x",
         TarskMatrix(2, 2, {kC, -kS, kS, kC})},
        {"Pendulum 0 0\ntype MechanicsModel\n  ports\n    rotation psi in J;\nend;\nimplementation eq\nvariables\n"
         "\treal J\\phi;\n\treal P[2];\nparameters\n\treal J\\phiInitial = 0.5;\nequations\n"
         "\tJ\\phi = int (J\\omega) + J\\phiInitial;\n\tJ\\omega = 2 * J.e;\n\tP = int ([J\\phi; J\\omega]);\n"
         "implementation_end;\n",
         {{"J.e", 1.5}}, "J\\phi", TarskMatrix(0.75), {0.25, 1, 2}, {3, 0.75, 3}},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.text);
        TarskEvaluator evaluator;
        std::string error;
        ASSERT_TRUE(evaluator.Parse(c.text, &error)) << error;
        std::map<std::string, TarskMatrix> values;
        std::vector<double> rates;
        if (c.states.empty()) {
            ASSERT_TRUE(evaluator.Evaluate(c.inputs, &values, &error)) << error;
        } else {
            ASSERT_EQ(evaluator.StateCount(), static_cast<int>(c.states.size()));
            ASSERT_TRUE(evaluator.Rates(c.inputs, c.states, &rates, &values, &error)) << error;
            ASSERT_EQ(rates.size(), c.rates.size());
            for (size_t i = 0; i < rates.size(); ++i) EXPECT_NEAR(rates[i], c.rates[i], 1e-14) << "rate " << i;
        }
        ASSERT_TRUE(values.count(c.name)) << c.name;
        const TarskMatrix& got = values[c.name];
        ASSERT_EQ(got.rows, c.expected.rows);
        ASSERT_EQ(got.columns, c.expected.columns);
        for (size_t i = 0; i < got.values.size(); ++i) EXPECT_NEAR(got.values[i], c.expected.values[i], 1e-14) << i;
    }
}

TEST_F(EquationsEndToEnd, TheEvaluatorRefusesWhatItDoesNotKnowWithTheLine) {
    const struct {
        const char* text;
        bool parses;
        const char* error;
    } cases[] = {
        {"equations\n a = 1;\n b = frobnicate (a);\n", false, "line 3: unknown function frobnicate"},
        {"equations\n a = 1;\n\n e = constraint (a);\n", false, "line 4: unknown function constraint"},
        {"equations\n a = dll (x, 'f', 1);\n", false, "line 2: dll takes a library"},
        {"equations\n a = [1, 2; 3];\n", false, "line 2: rows of different lengths"},
        {"variables\n real v[3];\nequations\n v = [1; 2];\n", true, "line 4: a 2x1 value for v of 3x1"},
        {"variables\n real v[3];\nequations\n v = 0;\n w = v[4];\n", true, "line 5: index 4 outside 1..3"},
        {"equations\n a = [1, 2] * [3, 4];\n", true, "line 2: sizes 1x2 and 1x2 do not multiply"},
        {"equations\n [a; b] = [1; 2; 3];\n", true, "line 2: a 3x1 value for 2 names"},
        {"equations\n a = dll ('Eskarot.dll', 'NoSuch', 1);\n", true, "line 2: unknown library function NoSuch"},
        {"equations\n a = b + 1;\n", true, "line 2: unknown name b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TarskEvaluator evaluator;
        std::string error;
        const bool parsed = evaluator.Parse(c.text, &error);
        ASSERT_EQ(parsed, c.parses) << error;
        if (parsed) {
            std::map<std::string, TarskMatrix> values;
            EXPECT_FALSE(evaluator.Evaluate(std::map<std::string, TarskMatrix>{}, &values, &error));
        }
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}


// ---- Generated submodels against reference.py ----

// A link of a chain hanging from the fixed base, each turning about the
// world's x axis relative to the one before (the figures of reference.py):
// its joint lies at the body's origin, its centre of mass com below it, the
// next joint next below it.
struct Link {
    const wchar_t* name;
    double mass, ixx, com, next, initial;
};

struct Mechanism {
    const char* name;
    std::vector<Link> links;
};

const std::vector<Mechanism>& Mechanisms() {
    static const std::vector<Mechanism> mechanisms = {
        {"pendulum", {{L"Arm", 2.0, 0.3, 1.5, 0.0, 0.4}}},
        {"double_pendulum", {{L"Upper", 1.5, 0.2, 0.5, 1.0, 0.5}, {L"Lower", 0.8, 0.05, 0.6, 0.0, -0.3}}},
    };
    return mechanisms;
}

// The mechanism built as the user's commands build it: bodies on blocks,
// their mass data through an edit copy, a rotation joint between each two
// with its axis and initial angle, the model checked, then the text.
// With tip, a hinge point "Tip" on the last body, tip below its joint,
// that outputs its absolute H matrix.
std::string GenerateChain(const Mechanism& mechanism, double version, std::string* error, double tip = 0) {
    shell_test::EditorFixture f;
    Body3D* parent = f.AddBody(L"Base");
    parent->SetIsFixedWorld(1);
    double z = 0, parentZ = 0;
    for (const Link& link : mechanism.links) {
        Body3D* body = f.AddBody(link.name, 0, 0, z);
        InertiaData inertia;
        body->GetInertiaData(inertia);
        inertia.Mass = link.mass;
        inertia.Ixx = link.ixx;
        inertia.COMInReference = 0;
        inertia.position.Set(0, 0, -link.com);
        body->SetInertiaData(inertia);
        Joint3D* joint = f.model->AddJointBetween(parent, body, kPureRotationJoint);
        if (!joint) {
            *error = "no joint";
            return "";
        }
        // The joint's frames meet at the body's origin; its first hinge
        // point is set there on the parent as the user sets it, stored pose
        // included, with the joint's frame on it.
        HingePoint3D* hinge = joint->GetFirstHingePoint();
        hinge->GetMainGLObject()->GetPosition().Set(0, 0, z - parentZ);
        hinge->SetPosition(hinge->GetMainGLObject()->GetPosition());
        joint->GetMainGLObject()->GetPosition().Set(0, 0, 0);
        joint->SetMoveAxes(0, 0, 0.0);
        MyArray<double> initial;
        initial.Add(link.initial);
        joint->SetInitialValues(initial);
        parent = body;
        parentZ = z;
        z -= link.next;
    }
    if (tip != 0) {
        auto* hinge = new HingePoint3D(f.model, MyString(L"Tip"), MyString(L"Tip"), parent,
                                       new GLFrame(f.scene, parent->GetMainGLObject()));
        hinge->GetMainGLObject()->GetPosition().Set(0, 0, -tip);
        hinge->SetPosition(hinge->GetMainGLObject()->GetPosition());
        hinge->SetGeneratePort(1);
        hinge->SetOutputAbsHMatrix(1);
    }
    if (!f.editor.CheckModel()) {
        *error = platform::WideToUtf8(f.LastError());
        return "";
    }
    MyString text;
    if (!f.editor.GenerateModelText(MyString(L"Chain"), MyString(L""), MyString(L""), text, version)) {
        *error = platform::WideToUtf8(f.LastError());
        return "";
    }
    return platform::WideToUtf8(text.Text());
}

// A generated chain evaluated: its states are the joint angles' integrals
// and the momentum P.
struct Submodel {
    TarskEvaluator evaluator;
    std::vector<std::string> angles;  // "<body>Rotation\phi"
    std::vector<int> angleStates;     // where each angle's integral lies
    int momentumState = -1;
    int n = 0;
    std::string error;

    bool Load(const Mechanism& mechanism, double version, double tip = 0) {
        const std::string text = GenerateChain(mechanism, version, &error, tip);
        if (text.empty() || !evaluator.Parse(text, &error)) return false;
        n = static_cast<int>(mechanism.links.size());
        for (const Link& link : mechanism.links) angles.push_back(platform::WideToUtf8(link.name) + "Rotation\\phi");
        angleStates.assign(angles.size(), -1);
        int at = 0;
        for (const TarskEvaluator::State& state : evaluator.States()) {
            for (size_t i = 0; i < angles.size(); ++i)
                if (state.target == angles[i]) angleStates[i] = at;
            if (state.target == "P") momentumState = at;
            at += state.rows * state.columns;
        }
        if (momentumState < 0 || std::count(angleStates.begin(), angleStates.end(), -1) > 0) {
            error = "the states are not the angles and P";
            return false;
        }
        return true;
    }
    bool Run(const std::map<std::string, TarskMatrix>& inputs, const std::vector<double>& states,
             std::vector<double>* rates, std::map<std::string, TarskMatrix>* values) {
        return evaluator.Rates(inputs, states, rates, values, &error);
    }
};

std::string Label(const char* model, double version, const std::vector<double>& row) {
    std::string label = std::string(model) + ", target " + std::to_string(version).substr(0, 3) + ", at";
    for (double x : row) label += " " + std::to_string(x);
    return label;
}

const testing_support::NamedRows& Reference() {
    static const testing_support::NamedRows rows =
        testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "e2e/reference.csv"));
    return rows;
}

// The checks, each over every target: (model, check, tolerance).
struct ChainCheck {
    const char* model;
    const char* check;  // "mass matrix", "generalised forces", "trajectory"
    double tolerance;
};

const ChainCheck kChainChecks[] = {
    {"pendulum", "mass matrix", 1e-10},
    {"pendulum", "generalised forces", 1e-10},
    {"pendulum", "trajectory", 1e-6},
    {"pendulum", "tip H", 1e-9},
    {"double_pendulum", "mass matrix", 1e-10},
    {"double_pendulum", "generalised forces", 1e-10},
    {"double_pendulum", "trajectory", 1e-6},
};

TEST_F(EquationsEndToEnd, GeneratedChainsFollowTheirLagrangeEquations) {
    ASSERT_FALSE(Reference().empty()) << "reference.csv";
    // The numbers of the older target, which the newer one gives alike.
    std::map<std::string, std::vector<double>> older;
    auto sameOnBothTargets = [&](const std::string& key, double version, const std::vector<double>& numbers) {
        if (version < 4) {
            older[key] = numbers;
            return;
        }
        ASSERT_EQ(older[key].size(), numbers.size()) << key;
        for (size_t i = 0; i < numbers.size(); ++i)
            EXPECT_TRUE(Near(numbers[i], older[key][i], 1e-12)) << key << " [" << i << "]: target 4.6 " << numbers[i]
                                                                << ", target 3.6 " << older[key][i];
    };
    for (const ChainCheck& check : kChainChecks) {
        const Mechanism& mechanism =
            *std::find_if(Mechanisms().begin(), Mechanisms().end(),
                          [&](const Mechanism& m) { return std::string(m.name) == check.model; });
        for (double version : {3.6, 4.6}) {
            SCOPED_TRACE(std::string(check.model) + ", " + check.check + ", target " + std::to_string(version));
            const std::string what = check.check;
            // The tip at the arm's centre of mass.
            const double tip = what == "tip H" ? mechanism.links.back().com : 0;
            Submodel s;
            ASSERT_TRUE(s.Load(mechanism, version, tip)) << s.error;
            const int n = s.n;
            if (what == "tip H") {
                // The tip's port gives no effort; its H at the sample angles.
                const std::map<std::string, TarskMatrix> inputs = {{"Tip.e", TarskMatrix(6, 1)}};
                for (const std::vector<double>& row : Reference().at(std::string(check.model) + "_mass")) {
                    std::vector<double> states(static_cast<size_t>(s.evaluator.StateCount()), 0.0);
                    std::vector<double> rates;
                    std::map<std::string, TarskMatrix> values;
                    ASSERT_TRUE(s.Run(inputs, states, &rates, &values)) << s.error;
                    const double q0 = values[s.angles[0]].values[0];
                    states[static_cast<size_t>(s.angleStates[0])] = row[0] - q0;
                    ASSERT_TRUE(s.Run(inputs, states, &rates, &values)) << s.error;
                    ASSERT_TRUE(values.count("Tip_H")) << "no Tip_H";
                    const TarskMatrix& h = values["Tip_H"];
                    ASSERT_EQ(h.rows, 4);
                    ASSERT_EQ(h.columns, 4);
                    const double c = std::cos(row[0]), sn = std::sin(row[0]);
                    const double expected[16] = {1, 0, 0, 0, 0, c, -sn, tip * sn, 0, sn, c, -tip * c, 0, 0, 0, 1};
                    for (int k = 0; k < 16; ++k)
                        EXPECT_TRUE(Near(h.values[static_cast<size_t>(k)], expected[k], check.tolerance))
                            << "at " << row[0] << ": H[" << k / 4 + 1 << "," << k % 4 + 1 << "] "
                            << h.values[static_cast<size_t>(k)] << " against " << expected[k];
                }
                continue;
            }
            if (what == "mass matrix" || what == "generalised forces") {
                const auto& rows = Reference().at(std::string(check.model) + (what == "mass matrix" ? "_mass" : "_force"));
                for (size_t sample = 0; sample < rows.size(); ++sample) {
                    const std::vector<double>& row = rows[sample];
                    const std::string key = std::string(check.model) + ", " + what + ", sample " + std::to_string(sample);
                    const std::string label = Label(check.model, version, row);
                    // The angles given whole (initial angles 0), first at rest
                    // for the mass matrix, then with P = M v.
                    std::map<std::string, TarskMatrix> inputs;
                    for (const std::string& angle : s.angles) inputs[angle + "Initial"] = TarskMatrix(0.0);
                    std::vector<double> states(static_cast<size_t>(s.evaluator.StateCount()), 0.0);
                    for (int i = 0; i < n; ++i) states[static_cast<size_t>(s.angleStates[i])] = row[static_cast<size_t>(i)];
                    std::vector<double> rates;
                    std::map<std::string, TarskMatrix> values;
                    ASSERT_TRUE(s.Run(inputs, states, &rates, &values)) << s.error;
                    const TarskMatrix m = values["MassMatrix"];
                    ASSERT_EQ(static_cast<int>(m.values.size()), n * n) << label;
                    if (what == "mass matrix") {
                        for (int k = 0; k < n * n; ++k)
                            EXPECT_TRUE(Near(m.values[static_cast<size_t>(k)], row[static_cast<size_t>(2 * n + k)], check.tolerance))
                                << label << ": M[" << k << "] " << m.values[static_cast<size_t>(k)] << " against "
                                << row[static_cast<size_t>(2 * n + k)];
                        sameOnBothTargets(key, version, m.values);
                        continue;
                    }
                    for (int i = 0; i < n; ++i) {
                        double p = 0;
                        for (int j = 0; j < n; ++j) p += m(i, j) * row[static_cast<size_t>(n + j)];
                        states[static_cast<size_t>(s.momentumState + i)] = p;
                    }
                    ASSERT_TRUE(s.Run(inputs, states, &rates, &values)) << s.error;
                    for (int i = 0; i < n; ++i) {
                        const double v = values["v"].values[static_cast<size_t>(i)];
                        EXPECT_TRUE(Near(v, row[static_cast<size_t>(n + i)], check.tolerance)) << label << ": v" << i << " " << v;
                        const double rate = rates[static_cast<size_t>(s.momentumState + i)];
                        EXPECT_TRUE(Near(rate, row[static_cast<size_t>(2 * n + i)], check.tolerance))
                            << label << ": dP/dt[" << i << "] " << rate << " against " << row[static_cast<size_t>(2 * n + i)];
                    }
                    sameOnBothTargets(key, version, rates);
                }
                continue;
            }
            // From the initial angles at rest, with the engine's RKF45.
            std::vector<double> y(static_cast<size_t>(s.evaluator.StateCount()), 0.0);
            const auto& rows = Reference().at(std::string(check.model) + "_trajectory");
            std::vector<double> times;
            for (const std::vector<double>& row : rows) times.push_back(row[0]);
            size_t sample = 0;
            Integrate(s.evaluator, y, times, [&](double t, const std::map<std::string, TarskMatrix>& values) {
                const std::vector<double>& row = rows[sample++];
                for (int i = 0; i < n; ++i) {
                    const auto angle = values.find(s.angles[static_cast<size_t>(i)]);
                    ASSERT_NE(angle, values.end());
                    EXPECT_TRUE(Near(angle->second.values[0], row[static_cast<size_t>(1 + i)], check.tolerance))
                        << check.model << " at t " << t << ": " << s.angles[static_cast<size_t>(i)] << " "
                        << angle->second.values[0] << " against " << row[static_cast<size_t>(1 + i)];
                }
            });
        }
    }
}


// A symmetric body (Ixx = Iyy = 0.2, Izz = 0.5, mass 3, its centre of mass
// at the joint) turning freely on a FreeRotation joint without gravity, from
// the body-frame angular velocity (1, 0, 2): the momentum P (the angular
// momentum in world coordinates) and the energy v'P/2 keep their values, and
// the body-frame angular velocity turns about the body's z axis at
// (Izz - Ixx) / Ixx * 2 = 3 rad/s, its z part constant.
TEST_F(EquationsEndToEnd, AFreeSymmetricBodyTurnsAsTheClosedFormMotion) {
    const double ixx = 0.2, izz = 0.5, w0[3] = {1.0, 0.0, 2.0};
    const double rate = (izz - ixx) / ixx * w0[2];
    for (double version : {3.6, 4.6}) {
        SCOPED_TRACE("target " + std::to_string(version));
        shell_test::EditorFixture f;
        Body3D* base = f.AddBody(L"Base");
        base->SetIsFixedWorld(1);
        Body3D* body = f.AddBody(L"Top");
        InertiaData inertia;
        body->GetInertiaData(inertia);
        inertia.Mass = 3;
        inertia.Ixx = ixx;
        inertia.Iyy = ixx;
        inertia.Izz = izz;
        body->SetInertiaData(inertia);
        ASSERT_TRUE(f.model->AddJointBetween(base, body, kFreeRotationJoint));
        f.model->SetGravity(0, 0, 0);
        TarskEvaluator evaluator;
        std::map<std::string, int> places;
        ASSERT_TRUE(GenerateInto(f, version, evaluator, &places));
        ASSERT_TRUE(places.count("P")) << "no state P";
        const int momentum = places["P"];
        // At the start the body's frame is the world's: P = I w0.
        std::vector<double> y(static_cast<size_t>(evaluator.StateCount()), 0.0);
        const double p0[3] = {ixx * w0[0], ixx * w0[1], izz * w0[2]};
        for (int i = 0; i < 3; ++i) y[static_cast<size_t>(momentum + i)] = p0[i];
        const double energy0 = 0.5 * (p0[0] * w0[0] + p0[1] * w0[1] + p0[2] * w0[2]);
        std::vector<double> times;
        for (int i = 1; i <= 12; ++i) times.push_back(0.25 * i);
        Integrate(evaluator, y, times, [&](double tout, const std::map<std::string, TarskMatrix>& given) {
            std::map<std::string, TarskMatrix> values = given;
            const TarskMatrix& v = values["v"];
            const TarskMatrix& h = values["Top\\AbsH"];
            ASSERT_EQ(v.values.size(), 3u);
            ASSERT_EQ(h.values.size(), 16u);
            double energy = 0;
            for (int i = 0; i < 3; ++i) {
                const double p = y[static_cast<size_t>(momentum + i)];
                energy += 0.5 * p * v.values[static_cast<size_t>(i)];
                EXPECT_TRUE(Near(p, p0[i], 1e-8)) << "at t " << tout << ": P" << i + 1 << " " << p;
            }
            EXPECT_TRUE(Near(energy, energy0, 1e-8)) << "at t " << tout << ": energy " << energy;
            // The body-frame angular velocity R' v against the closed form.
            double wb[3];
            for (int i = 0; i < 3; ++i) wb[i] = h(0, i) * v.values[0] + h(1, i) * v.values[1] + h(2, i) * v.values[2];
            const double expected[3] = {w0[0] * std::cos(rate * tout), w0[0] * std::sin(rate * tout), w0[2]};
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(Near(wb[i], expected[i], 1e-6))
                    << "at t " << tout << ": body-frame w" << i + 1 << " " << wb[i] << " against " << expected[i];
        });
    }
}


// A body on a FreeRotation joint at the base's origin under gravity, its
// centre of mass (0.1, 0, -0.4) off the joint (mass 3, moments (0.2, 0.25,
// 0.5)), started turned by the Euler angles (0.3, -0.2, 0.1) at the world
// angular velocity (0.5, -1, 2): the mass matrix is the inertia about the
// joint in world coordinates, R Ip R'; the energy v'P/2 - m g.c and the
// vertical part of P (the angular momentum, which gravity does not turn
// about the vertical) keep their values, and the quaternion its length.
TEST_F(EquationsEndToEnd, ABodyOnABallJointSwingsWithItsEnergyAndVerticalMomentum) {
    const double mass = 3, moments[3] = {0.2, 0.25, 0.5}, com[3] = {0.1, 0, -0.4}, w0[3] = {0.5, -1.0, 2.0};
    const double g = -9.81;
    for (double version : {3.6, 4.6}) {
        SCOPED_TRACE("target " + std::to_string(version));
        shell_test::EditorFixture f;
        Body3D* base = f.AddBody(L"Base");
        base->SetIsFixedWorld(1);
        Body3D* body = f.AddBody(L"Top");
        SetMass(body, mass, moments, com);
        ASSERT_TRUE(f.model->AddJointBetween(base, body, kFreeRotationJoint));
        TarskEvaluator evaluator;
        std::map<std::string, int> places;
        ASSERT_TRUE(GenerateInto(f, version, evaluator, &places));
        ASSERT_TRUE(places.count("P") && places.count("TopBall\\quat")) << "no states P and TopBall\\quat";
        const size_t momentum = static_cast<size_t>(places["P"]);
        const std::map<std::string, TarskMatrix> inputs = {{"TopBall\\EulerXYZInitial", TarskMatrix(3, 1, {0.3, -0.2, 0.1})}};
        std::vector<double> y(static_cast<size_t>(evaluator.StateCount()), 0.0);
        std::vector<double> rates;
        std::map<std::string, TarskMatrix> values;
        std::string error;
        ASSERT_TRUE(evaluator.Rates(inputs, y, &rates, &values, &error)) << error;
        const TarskMatrix h0 = values["Top\\AbsH"];
        const TarskMatrix m0 = values["MassMatrix"];
        ASSERT_EQ(h0.values.size(), 16u);
        ASSERT_EQ(m0.values.size(), 9u);
        // The inertia about the joint in the body's frame, then turned.
        double ip[3][3];
        const double c2 = com[0] * com[0] + com[1] * com[1] + com[2] * com[2];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) ip[i][j] = (i == j ? moments[i] + mass * c2 : 0) - mass * com[i] * com[j];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double expected = 0;
                for (int k = 0; k < 3; ++k)
                    for (int l = 0; l < 3; ++l) expected += h0(i, k) * ip[k][l] * h0(j, l);
                EXPECT_TRUE(Near(m0(i, j), expected, 1e-12)) << "M[" << i << "," << j << "] " << m0(i, j) << " against " << expected;
            }
        for (int i = 0; i < 3; ++i) y[momentum + static_cast<size_t>(i)] = m0(i, 0) * w0[0] + m0(i, 1) * w0[1] + m0(i, 2) * w0[2];
        auto energy = [&](const std::map<std::string, TarskMatrix>& at, const std::vector<double>& state) {
            const TarskMatrix& v = at.at("v");
            const TarskMatrix& h = at.at("Top\\AbsH");
            double e = 0;
            for (int i = 0; i < 3; ++i) e += 0.5 * v.values[static_cast<size_t>(i)] * state[momentum + static_cast<size_t>(i)];
            const double height = h(2, 0) * com[0] + h(2, 1) * com[1] + h(2, 2) * com[2] + h(2, 3);
            return e - mass * g * height;
        };
        ASSERT_TRUE(evaluator.Rates(inputs, y, &rates, &values, &error)) << error;
        const double energy0 = energy(values, y);
        const double vertical0 = y[momentum + 2];
        std::vector<double> times;
        for (int i = 1; i <= 12; ++i) times.push_back(0.25 * i);
        Integrate(
            evaluator, y, times,
            [&](double t, const std::map<std::string, TarskMatrix>& at) {
                EXPECT_TRUE(Near(energy(at, y), energy0, 1e-8)) << "at t " << t << ": energy " << energy(at, y) << " against " << energy0;
                EXPECT_TRUE(Near(y[momentum + 2], vertical0, 1e-8)) << "at t " << t << ": P3 " << y[momentum + 2];
                const TarskMatrix& q = at.at("TopBall\\quat");
                double length = 0;
                for (double x : q.values) length += x * x;
                EXPECT_TRUE(Near(std::sqrt(length), 1, 1e-8)) << "at t " << t << ": |quat| " << std::sqrt(length);
            },
            inputs);
    }
}


// A body (centre of mass off its frame, unequal moments) on a free joint
// from the fixed base, turned and shifted by its initial values, the joint
// drawn from the body to the base (reversed) and, for the same pose, from
// the base to the body: the reversed joint's submodel starts the body where
// the editor shows it, and under slanted gravity, from the same joint
// velocity (which the reversed joint's rates take turned round twice, as
// the body's own), both move alike.
TEST_F(EquationsEndToEnd, AReversedFreeJointStartsWhereTheEditorShowsIt) {
    const double c = std::cos(0.5), s = std::sin(0.5);
    // The rotation about z by 0.5, column by column, then the translation.
    const double values[12] = {c, s, 0, -s, c, 0, 0, 0, 1, 0.3, 0.2, -0.1};
    const double speed[6] = {0.4, -0.3, 0.8, 0.2, 0.5, -0.1};
    std::vector<std::vector<double>> motions[2];
    double placed[12] = {};
    for (int reversed : {1, 0}) {
        SCOPED_TRACE(reversed ? "drawn from the body" : "drawn from the base");
        shell_test::EditorFixture f;
        Body3D* base = f.AddBody(L"Base");
        base->SetIsFixedWorld(1);
        Body3D* body = f.AddBody(L"Bob");
        SetMass(body, 2, {0.2, 0.3, 0.4}, {0.1, -0.05, 0.2});
        Joint3D* joint = nullptr;
        if (reversed) {
            auto* first = new HingePoint3D(f.model, MyString(L"HA"), MyString(L"HA"), body,
                                           new GLFrame(f.scene, body->GetMainGLObject()));
            auto* second = new HingePoint3D(f.model, MyString(L"HB"), MyString(L"HB"), base,
                                            new GLFrame(f.scene, base->GetMainGLObject()));
            joint = f.model->AddJoint(MyString(L"Free"), MyString(L"Free"), first, second,
                                      new GLFrame(f.scene, first->GetMainGLObject()));
            ASSERT_TRUE(joint);
            joint->SetJointType(kFreeMovingJoint);
        } else {
            joint = f.model->AddJointBetween(base, body, kFreeMovingJoint);
            ASSERT_TRUE(joint);
        }
        MyArray<double> initial;
        for (int k = 0; k < 12; ++k) initial.Add(reversed ? values[k] : placed[k]);
        joint->SetInitialValues(initial);
        f.model->SetGravity(1.5, -3, -9);
        TarskEvaluator evaluator;
        std::map<std::string, int> places;
        ASSERT_TRUE(GenerateInto(f, 4.6, evaluator, &places));
        ASSERT_TRUE(places.count("P")) << "no state P";
        GLMATRIX shown;
        body->GetMainGLObject()->GetMatrixRelativeTo(f.scene->GetRootFrame(), &shown, false);
        // The pose the reversed joint shows, as the forward joint's values.
        if (reversed) {
            for (int k = 0; k < 9; ++k) placed[k] = shown.m[4 * (k / 3) + k % 3];
            for (int k = 0; k < 3; ++k) placed[9 + k] = shown.m[12 + k];
        }
        std::vector<double> y(static_cast<size_t>(evaluator.StateCount()), 0.0);
        std::vector<double> rates;
        std::map<std::string, TarskMatrix> at;
        std::string error;
        ASSERT_TRUE(evaluator.Rates({}, y, &rates, &at, &error)) << error;
        const TarskMatrix& h = at["Bob\\AbsH"];
        ASSERT_EQ(h.values.size(), 16u);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 4; ++k)
                EXPECT_TRUE(Near(h(r, k), shown.m[4 * k + r], 1e-12))
                    << "the submodel's body at (" << r << ", " << k << ") " << h(r, k) << " against the editor's "
                    << shown.m[4 * k + r];
        const TarskMatrix m0 = at["MassMatrix"];
        ASSERT_EQ(m0.values.size(), 36u);
        const size_t momentum = static_cast<size_t>(places["P"]);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) y[momentum + static_cast<size_t>(i)] += m0(i, j) * speed[j];
        std::vector<double> times;
        for (int i = 1; i <= 4; ++i) times.push_back(0.25 * i);
        Integrate(evaluator, y, times, [&](double, const std::map<std::string, TarskMatrix>& values) {
            motions[reversed].push_back(values.at("Bob\\AbsH").values);
        });
    }
    ASSERT_EQ(motions[0].size(), motions[1].size());
    for (size_t i = 0; i < motions[0].size(); ++i)
        for (size_t k = 0; k < 16; ++k)
            EXPECT_TRUE(Near(motions[1][i][k], motions[0][i][k], 1e-7))
                << "at t " << 0.25 * static_cast<double>(i + 1) << ", element " << k << ": " << motions[1][i][k]
                << " against " << motions[0][i][k];
}


// A body of mass 2 hanging from the fixed base by a twist spring with
// translational stiffness 8 only, without gravity, started 0.1 along x from
// its rest pose: it oscillates as 0.1 cos (sqrt (k/m) t), sqrt (k/m) = 2.
TEST_F(EquationsEndToEnd, ASpringBodyOscillatesAtItsNaturalFrequency) {
    const double mass = 2, k = 8, x0 = 0.1, omega = std::sqrt(k / mass);
    for (double version : {3.6, 4.6}) {
        SCOPED_TRACE("target " + std::to_string(version));
        shell_test::EditorFixture f;
        Body3D* base = f.AddBody(L"Base");
        base->SetIsFixedWorld(1);
        Body3D* body = f.AddBody(L"Bob");
        InertiaData inertia;
        body->GetInertiaData(inertia);
        inertia.Mass = mass;
        body->SetInertiaData(inertia);
        auto* first = new HingePoint3D(f.model, MyString(L"H1"), MyString(L"H1"), base,
                                       new GLFrame(f.scene, base->GetMainGLObject()));
        auto* second = new HingePoint3D(f.model, MyString(L"H2"), MyString(L"H2"), body,
                                        new GLFrame(f.scene, body->GetMainGLObject()));
        auto* spring = static_cast<Spring3D*>(f.model->AddSpring(MyString(L"Spring"), MyString(L"Spring"), first, second,
                                                                 new GLFrame(f.scene, f.scene->GetRootFrame())));
        ASSERT_TRUE(spring);
        spring->SetSpringType(0);
        double* stiffness = spring->GetKValues();
        std::fill(stiffness, stiffness + 36, 0.0);
        for (int i = 3; i < 6; ++i) stiffness[i * 6 + i] = k;
        f.model->SetGravity(0, 0, 0);
        TarskEvaluator evaluator;
        std::map<std::string, int> places;
        ASSERT_TRUE(GenerateInto(f, version, evaluator, &places));
        ASSERT_TRUE(places.count("Spring\\h")) << "no state Spring\\h";
        const int twist = places["Spring\\h"];
        // The twist's translation part (after the rotation's three).
        std::vector<double> y(static_cast<size_t>(evaluator.StateCount()), 0.0);
        y[static_cast<size_t>(twist + 3)] = x0;
        std::vector<double> times;
        for (int i = 1; i <= 12; ++i) times.push_back(0.25 * i);
        Integrate(evaluator, y, times, [&](double t, const std::map<std::string, TarskMatrix>& values) {
            const auto h = values.find("Bob\\AbsH");
            ASSERT_NE(h, values.end());
            ASSERT_EQ(h->second.values.size(), 16u);
            EXPECT_TRUE(Near(h->second(0, 3) / x0, std::cos(omega * t), 1e-6))
                << "at t " << t << ": x " << h->second(0, 3) << " against " << x0 * std::cos(omega * t);
            EXPECT_TRUE(Near(h->second(1, 3), 0, 1e-9)) << "at t " << t;
            EXPECT_TRUE(Near(h->second(2, 3), 0, 1e-9)) << "at t " << t;
            EXPECT_TRUE(Near(h->second(0, 0), 1, 1e-9)) << "at t " << t;
        });
    }
}


// A body (mass 2, centre of mass off its frame, unequal moments) on a spring
// from the fixed base, twist and dual-quaternion alike, with a full
// stiffness that couples turning and moving, without gravity and damping,
// started turned and shifted and moving: its energy v'P/2 + (x - x0)' K
// (x - x0)/2 keeps its value (x the law's part of the state, K the law's
// stiffness, 4 K for the dual quaternion). That holds only when the
// library's Jacobians take the spring's velocity in the frame the body
// equations give it, and when the spring's velocity is the body's also
// where the spring's first hinge point is the body's (a reversed spring).
TEST_F(EquationsEndToEnd, ASpringBodyKeepsItsEnergyWhileItTurnsAndMoves) {
    const double mass = 2, moments[3] = {0.2, 0.3, 0.4}, com[3] = {0.1, -0.05, 0.2};
    const double turn[3] = {0.5, -0.3, 0.8}, shift[3] = {0.2, -0.1, 0.15};
    const double speed[6] = {1.0, -0.5, 2.0, 0.3, 0.2, -0.4};
    // K = 4 (A A' + I) with a full A: symmetric, positive definite, coupled.
    double stiffness[36];
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            double s = i == j ? 1 : 0;
            for (int k = 0; k < 6; ++k) s += std::sin(1.0 + 7 * i + 3 * k) * std::sin(1.0 + 7 * j + 3 * k);
            stiffness[i * 6 + j] = 4 * s;
        }
    // The starting state: the twist itself, or the dual quaternion (the
    // rotation's quaternion (w, x, y, z), then t q / 2) less the rest's.
    const double angle = std::sqrt(turn[0] * turn[0] + turn[1] * turn[1] + turn[2] * turn[2]);
    const double qr[4] = {std::cos(angle / 2), std::sin(angle / 2) * turn[0] / angle,
                          std::sin(angle / 2) * turn[1] / angle, std::sin(angle / 2) * turn[2] / angle};
    const double qd[4] = {-(shift[0] * qr[1] + shift[1] * qr[2] + shift[2] * qr[3]) / 2,
                          (shift[0] * qr[0] + shift[1] * qr[3] - shift[2] * qr[2]) / 2,
                          (-shift[0] * qr[3] + shift[1] * qr[0] + shift[2] * qr[1]) / 2,
                          (shift[0] * qr[2] - shift[1] * qr[1] + shift[2] * qr[0]) / 2};
    struct Case {
        int type;
        const char* state;
        std::vector<double> start;
        std::vector<int> part;  // the state's elements that enter the law
        double factor;          // of K
    };
    const Case cases[] = {
        {0, "Spring\\h", {turn[0], turn[1], turn[2], shift[0], shift[1], shift[2]}, {0, 1, 2, 3, 4, 5}, 1},
        {1, "Spring\\L", {qr[0] - 1, qr[1], qr[2], qr[3], qd[0], qd[1], qd[2], qd[3]}, {1, 2, 3, 5, 6, 7}, 4},
    };
    for (const Case& c : cases) {
        for (bool reversed : {false, true}) {
            for (double version : {3.6, 4.6}) {
                SCOPED_TRACE("spring type " + std::to_string(c.type) + (reversed ? ", reversed" : "") + ", target " +
                             std::to_string(version));
                shell_test::EditorFixture f;
                Body3D* base = f.AddBody(L"Base");
                base->SetIsFixedWorld(1);
                Body3D* body = f.AddBody(L"Bob");
                SetMass(body, mass, moments, com);
                auto* first = new HingePoint3D(f.model, MyString(L"H1"), MyString(L"H1"), base,
                                               new GLFrame(f.scene, base->GetMainGLObject()));
                auto* second = new HingePoint3D(f.model, MyString(L"H2"), MyString(L"H2"), body,
                                                new GLFrame(f.scene, body->GetMainGLObject()));
                if (reversed) std::swap(first, second);
                auto* spring = static_cast<Spring3D*>(f.model->AddSpring(MyString(L"Spring"), MyString(L"Spring"), first,
                                                                         second, new GLFrame(f.scene, f.scene->GetRootFrame())));
                ASSERT_TRUE(spring);
                spring->SetSpringType(c.type);
                std::copy(stiffness, stiffness + 36, spring->GetKValues());
                f.model->SetGravity(0, 0, 0);
                TarskEvaluator evaluator;
                std::map<std::string, int> places;
                ASSERT_TRUE(GenerateInto(f, version, evaluator, &places));
                ASSERT_TRUE(places.count(c.state) && places.count("P")) << "no states " << c.state << " and P";
                const size_t state = static_cast<size_t>(places[c.state]), momentum = static_cast<size_t>(places["P"]);
                std::vector<double> y(static_cast<size_t>(evaluator.StateCount()), 0.0);
                for (size_t i = 0; i < c.start.size(); ++i) y[state + i] = c.start[i];
                std::vector<double> rates;
                std::map<std::string, TarskMatrix> values;
                std::string error;
                ASSERT_TRUE(evaluator.Rates({}, y, &rates, &values, &error)) << error;
                const TarskMatrix m0 = values["MassMatrix"];
                ASSERT_EQ(m0.values.size(), 36u);
                for (int i = 0; i < 6; ++i)
                    for (int j = 0; j < 6; ++j) y[momentum + static_cast<size_t>(i)] += m0(i, j) * speed[j];
                // The rest state's part is 0 for both kinds.
                auto energy = [&](const std::map<std::string, TarskMatrix>& at, const std::vector<double>& s) {
                    const TarskMatrix& v = at.at("v");
                    double e = 0;
                    for (size_t i = 0; i < 6; ++i) e += 0.5 * v.values[i] * s[momentum + i];
                    for (size_t i = 0; i < 6; ++i)
                        for (size_t j = 0; j < 6; ++j)
                            e += 0.5 * c.factor * s[state + c.part[i]] * stiffness[i * 6 + j] * s[state + c.part[j]];
                    return e;
                };
                ASSERT_TRUE(evaluator.Rates({}, y, &rates, &values, &error)) << error;
                const double energy0 = energy(values, y);
                std::vector<double> times;
                for (int i = 1; i <= 8; ++i) times.push_back(0.25 * i);
                Integrate(evaluator, y, times, [&](double t, const std::map<std::string, TarskMatrix>& at) {
                    EXPECT_TRUE(Near(energy(at, y), energy0, 1e-7))
                        << "at t " << t << ": energy " << energy(at, y) << " against " << energy0;
                });
            }
        }
    }
}

// A joint of the type from parent to body, as AddJointBetween makes it, its
// first hinge point moved to (x, y, z) on the parent (the user's move), with
// its axis and initial value.
Joint3D* Join(shell_test::EditorFixture& f, Body3D* parent, Body3D* body, int type, int axis, double x, double y,
              double initialValue, double z = 0) {
    Joint3D* joint = f.model->AddJointBetween(parent, body, type);
    if (!joint) return nullptr;
    HingePoint3D* hinge = joint->GetFirstHingePoint();
    hinge->GetMainGLObject()->GetPosition().Set(x, y, z);
    hinge->SetPosition(hinge->GetMainGLObject()->GetPosition());
    joint->GetMainGLObject()->GetPosition().Set(0, 0, 0);
    joint->SetMoveAxes(axis, axis, 0.0);
    MyArray<double> initial;
    initial.Add(initialValue);
    joint->SetInitialValues(initial);
    return joint;
}

// Crank (length r = 0.5 about the world's z axis at the origin), rod
// (l = 1.5) and slider (along x), the bodies of mass 1 at their origins,
// without gravity. The check cuts the loop at the crank-rod joint, which
// the generation ties by the model's constraint springs and dampers (the
// defaults: 1e5 and 100 along, 1e4 and 100 about the axes), so the submodel
// is an ODE. Started at the crank angle pi/2 turning at 2 rad/s with the
// velocities the loop allows, the slider follows r cos(theta) + sqrt(l^2 -
// r^2 sin^2(theta)) within the springs' deflection, bounded by 1e-4 for the
// forces of this motion.
TEST_F(EquationsEndToEnd, ASliderCrankFollowsItsLoop) {
    const double r = 0.5, l = 1.5, theta0 = std::acos(-1.0) / 2, omega0 = 2;
    for (double version : {3.6, 4.6}) {
        SCOPED_TRACE("target " + std::to_string(version));
        shell_test::EditorFixture f;
        Body3D* base = f.AddBody(L"Base");
        base->SetIsFixedWorld(1);
        Body3D* crank = f.AddBody(L"Crank");
        Body3D* rod = f.AddBody(L"Rod", r, 0, 0);
        Body3D* slider = f.AddBody(L"Slider", r + l, 0, 0);
        ASSERT_TRUE(Join(f, base, crank, kPureRotationJoint, 2, 0, 0, 0));
        ASSERT_TRUE(Join(f, crank, rod, kPureRotationJoint, 2, r, 0, 0));
        ASSERT_TRUE(Join(f, base, slider, kPureTranslationJoint, 0, r + l, 0, 0));
        ASSERT_TRUE(Join(f, rod, slider, kPureRotationJoint, 2, l, 0, 0));
        f.model->SetGravity(0, 0, 0);
        TarskEvaluator evaluator;
        std::map<std::string, int> at;
        ASSERT_TRUE(GenerateInto(f, version, evaluator, &at));
        for (const char* name : {"CrankRotation\\phi", "SliderTranslation\\pos", "SliderRotation\\phi", "P"})
            ASSERT_TRUE(at.count(name)) << "no state " << name;
        // The closed loop at theta0: the slider at sqrt(l^2 - r^2), the rod
        // turned from the x axis by -asin(r / l), which the joint from the
        // slider to the rod measures as asin(r / l); the velocities: the
        // crank's, the slider's -r omega0, the rod's 0.
        std::vector<double> y(static_cast<size_t>(evaluator.StateCount()), 0.0);
        y[static_cast<size_t>(at["CrankRotation\\phi"])] = theta0;
        y[static_cast<size_t>(at["SliderTranslation\\pos"])] = std::sqrt(l * l - r * r) - (r + l);
        y[static_cast<size_t>(at["SliderRotation\\phi"])] = std::asin(r / l);
        std::string error;
        std::vector<double> rates;
        std::map<std::string, TarskMatrix> values;
        ASSERT_TRUE(evaluator.Rates({}, y, &rates, &values, &error)) << error;
        const TarskMatrix m = values["MassMatrix"];
        ASSERT_EQ(m.values.size(), 9u);
        const double v0[3] = {omega0, -r * omega0, 0};
        for (int i = 0; i < 3; ++i)
            y[static_cast<size_t>(at["P"] + i)] = m(i, 0) * v0[0] + m(i, 1) * v0[1] + m(i, 2) * v0[2];
        // A second, past half a turn of the crank (the stiff constraint
        // springs make each second costly).
        std::vector<double> times;
        for (int i = 1; i <= 4; ++i) times.push_back(0.25 * i);
        Integrate(evaluator, y, times, [&](double t, const std::map<std::string, TarskMatrix>& values) {
            const double theta = values.at("CrankRotation\\phi").values[0];
            const double x = r + l + values.at("SliderTranslation\\pos").values[0];
            const double expected = r * std::cos(theta) + std::sqrt(l * l - r * r * std::sin(theta) * std::sin(theta));
            EXPECT_TRUE(Near(x, expected, 1e-4)) << "at t " << t << ": slider " << x << " against " << expected
                                                 << " at the crank angle " << theta;
        });
    }
}

// ---- Mechanisms in three dimensions against reference.py ----

// A joint's spring, damper and port.
void AddComponents(Joint3D* joint, double spring, double damping) {
    JointAdditionalComponents& c = joint->GetAdditionalComponents();
    c.HasSpring = 1;
    c.SpringValue = spring;
    c.HasDamping = 1;
    c.DampingValue = damping;
    joint->SetGeneratePort(1);
}

// A wrench input "name" at the body's point in the coordinates of the type.
void AddPush(shell_test::EditorFixture& f, Body3D* body, const wchar_t* name, int coordinates) {
    auto* port = new Port3D(f.model);
    port->SetName(MyString(name));
    auto* hinge = new HingePoint3D(f.model, port, new GLFrame(f.scene, body->GetMainGLObject()));
    hinge->SetName(MyString((std::wstring(name) + L"Point").c_str()));
    hinge->SetBody(body);
    hinge->GetMainGLObject()->GetPosition().Set(0.2, 0.3, -1.0);
    hinge->SetPosition(hinge->GetMainGLObject()->GetPosition());
    port->SetMainGLObject(new GLCube(f.scene, hinge->GetMainGLObject()), 0);
    port->SetHingePoint(hinge);
    port->SetPortType(kInputWrenchFull);
    port->SetCoordinateType(coordinates);
    f.model->AppendPort(port);
}

// A mechanism of reference.py's MECHANISMS: built on the fixture's fixed
// base, its coordinates (the states' variables, with the sign that turns
// each into the reference's coordinate) and the inputs it is run with.
struct SpatialMechanism {
    const char* name;
    std::function<bool(shell_test::EditorFixture&, Body3D* base)> build;
    std::vector<std::pair<std::string, double>> coordinates;
    std::map<std::string, TarskMatrix> inputs;
};

TarskMatrix Wrench(std::vector<double> values) { return TarskMatrix(6, 1, std::move(values)); }

const std::vector<SpatialMechanism>& SpatialMechanisms() {
    static const std::vector<SpatialMechanism> mechanisms = {
        {"offset_pendulum",
         [](shell_test::EditorFixture& f, Body3D* base) {
             Body3D* arm = f.AddBody(L"Arm");
             SetMass(arm, 2, {0.1, 0.25, 0.4}, {0.3, -0.8, 0.2}, {0.4, -0.3, 0.7});
             f.model->SetGravity(1.5, -3, -9);
             return Join(f, base, arm, kPureRotationJoint, 2, 0, 0, 0.6) != nullptr;
         },
         {{"ArmRotation\\phi", 1}},
         {}},
        {"cart_pendulum",
         [](shell_test::EditorFixture& f, Body3D* base) {
             Body3D* cart = f.AddBody(L"Cart");
             SetMass(cart, 2, {0.1, 0.1, 0.1}, {0, 0, 0});
             Body3D* pole = f.AddBody(L"Pole");
             SetMass(pole, 0.5, {0.03, 0.05, 0.02}, {0, 0, -0.7});
             return Join(f, base, cart, kPureTranslationJoint, 0, 0, 0, 0.1) &&
                    Join(f, cart, pole, kPureRotationJoint, 1, 0, 0, 0.8);
         },
         {{"CartTranslation\\pos", 1}, {"PoleRotation\\phi", 1}},
         {}},
        {"tilted_double_pendulum",
         [](shell_test::EditorFixture& f, Body3D* base) {
             Body3D* upper = f.AddBody(L"Upper");
             SetMass(upper, 1.5, {0.2, 0.15, 0.1}, {0.1, 0, -0.5});
             Body3D* lower = f.AddBody(L"Lower", 0, 0, -1);
             SetMass(lower, 0.8, {0.05, 0.07, 0.03}, {0, 0.1, -0.6});
             f.model->SetGravity(1.5, -3, -9);
             return Join(f, base, upper, kPureRotationJoint, 0, 0, 0, 0.5) &&
                    Join(f, upper, lower, kPureRotationJoint, 1, 0, 0, -0.3, -1);
         },
         {{"UpperRotation\\phi", 1}, {"LowerRotation\\phi", 1}},
         {}},
        // The hinge "Hang" is drawn from the hung body to the base, so the
        // walk from the base passes it backwards: its value is the body's
        // angle negated.
        {"sprung_slider",
         [](shell_test::EditorFixture& f, Body3D* base) {
             Body3D* bob = f.AddBody(L"Bob");
             SetMass(bob, 2, {0.1, 0.1, 0.1}, {0, 0, 0});
             Joint3D* slide = Join(f, base, bob, kPureTranslationJoint, 0, 0, 0, 0.1);
             if (!slide) return false;
             AddComponents(slide, 8, 0.6);
             Body3D* hung = f.AddBody(L"Hung");
             SetMass(hung, 1.2, {0.07, 0.1, 0.1}, {0, 0, -0.8});
             auto* first = new HingePoint3D(f.model, MyString(L"HangA"), MyString(L"HangA"), hung,
                                            new GLFrame(f.scene, hung->GetMainGLObject()));
             auto* second = new HingePoint3D(f.model, MyString(L"HangB"), MyString(L"HangB"), base,
                                             new GLFrame(f.scene, base->GetMainGLObject()));
             Joint3D* hang = f.model->AddJoint(MyString(L"Hang"), MyString(L"Hang"), first, second,
                                               new GLFrame(f.scene, first->GetMainGLObject()));
             hang->SetJointType(kPureRotationJoint);
             hang->SetMoveAxes(0, 0, 0.0);
             MyArray<double> initial;
             initial.Add(0.3);
             hang->SetInitialValues(initial);
             AddComponents(hang, 5, 0.3);
             return true;
         },
         {{"BobTranslation\\pos", 1}, {"Hang\\phi", -1}},
         {{"BobTranslation.e", TarskMatrix(0.7)}, {"Hang.e", TarskMatrix(-0.4)}}},
        {"pushed_pendulum",
         [](shell_test::EditorFixture& f, Body3D* base) {
             Body3D* arm = f.AddBody(L"Arm");
             SetMass(arm, 2, {0.3, 0.2, 0.1}, {0, 0, -1.5});
             AddPush(f, arm, L"PushHinge", 0);
             AddPush(f, arm, L"PushWorld", 1);
             AddPush(f, arm, L"PushPoint", 2);
             AddPush(f, arm, L"PushBody", 3);
             return Join(f, base, arm, kPureRotationJoint, 0, 0, 0, 0.4) != nullptr;
         },
         {{"ArmRotation\\phi", 1}},
         {{"PushHinge", Wrench({0.7, -0.4, 0.3, 1.0, 2.0, -0.5})},
          {"PushWorld", Wrench({0.2, 0.1, -0.3, 0.5, -1.0, 2.0})},
          {"PushPoint", Wrench({-0.1, 0.3, 0.2, -0.8, 0.4, 1.1})},
          {"PushBody", Wrench({0.3, 0.2, 0.1, 1.5, -0.5, 0.7})}}},
    };
    return mechanisms;
}

// Each mechanism on both targets: the mass matrix and the momentum rates at
// the sample states, then the motion from its initial values at rest with
// the engine's RKF45.
TEST_F(EquationsEndToEnd, GeneratedSpatialMechanismsFollowTheirLagrangeEquations) {
    for (const SpatialMechanism& mechanism : SpatialMechanisms()) {
        const std::string name = mechanism.name;
        ASSERT_TRUE(Reference().count(name + "_mass")) << name << " in reference.csv";
        for (double version : {3.6, 4.6}) {
            SCOPED_TRACE(name + ", target " + std::to_string(version).substr(0, 3));
            shell_test::EditorFixture f;
            Body3D* base = f.AddBody(L"Base");
            base->SetIsFixedWorld(1);
            ASSERT_TRUE(mechanism.build(f, base));
            TarskEvaluator evaluator;
            std::map<std::string, int> at;
            ASSERT_TRUE(GenerateInto(f, version, evaluator, &at));
            const int n = static_cast<int>(mechanism.coordinates.size());
            ASSERT_TRUE(at.count("P")) << "no state P";
            for (const auto& [coordinate, sign] : mechanism.coordinates) ASSERT_TRUE(at.count(coordinate)) << coordinate;
            const size_t momentum = static_cast<size_t>(at["P"]);

            // The coordinates given whole (initial values 0).
            std::map<std::string, TarskMatrix> inputs = mechanism.inputs;
            for (const auto& [coordinate, sign] : mechanism.coordinates) inputs[coordinate + "Initial"] = TarskMatrix(0.0);
            const auto& masses = Reference().at(name + "_mass");
            const auto& forces = Reference().at(name + "_force");
            ASSERT_EQ(masses.size(), forces.size());
            for (size_t sample = 0; sample < masses.size(); ++sample) {
                const std::vector<double>& row = masses[sample];
                const std::string label = Label(mechanism.name, version, row);
                std::vector<double> y(static_cast<size_t>(evaluator.StateCount()), 0.0);
                for (int i = 0; i < n; ++i) {
                    const auto& [coordinate, sign] = mechanism.coordinates[static_cast<size_t>(i)];
                    y[static_cast<size_t>(at[coordinate])] = sign * row[static_cast<size_t>(i)];
                }
                std::vector<double> rates;
                std::map<std::string, TarskMatrix> values;
                std::string error;
                ASSERT_TRUE(evaluator.Rates(inputs, y, &rates, &values, &error)) << error;
                const TarskMatrix m = values["MassMatrix"];
                ASSERT_EQ(static_cast<int>(m.values.size()), n * n) << label;
                for (int k = 0; k < n * n; ++k)
                    EXPECT_TRUE(Near(m.values[static_cast<size_t>(k)], row[static_cast<size_t>(2 * n + k)], 1e-10))
                        << label << ": M[" << k << "] " << m.values[static_cast<size_t>(k)] << " against "
                        << row[static_cast<size_t>(2 * n + k)];
                const std::vector<double>& force = forces[sample];
                for (int i = 0; i < n; ++i) {
                    double p = 0;
                    for (int j = 0; j < n; ++j) p += m(i, j) * force[static_cast<size_t>(n + j)];
                    y[momentum + static_cast<size_t>(i)] = p;
                }
                ASSERT_TRUE(evaluator.Rates(inputs, y, &rates, &values, &error)) << error;
                for (int i = 0; i < n; ++i) {
                    const double v = values["v"].values[static_cast<size_t>(i)];
                    EXPECT_TRUE(Near(v, force[static_cast<size_t>(n + i)], 1e-10)) << label << ": v" << i << " " << v;
                    const double rate = rates[momentum + static_cast<size_t>(i)];
                    EXPECT_TRUE(Near(rate, force[static_cast<size_t>(2 * n + i)], 1e-10))
                        << label << ": dP/dt[" << i << "] " << rate << " against " << force[static_cast<size_t>(2 * n + i)];
                }
            }

            // From the stored initial values at rest.
            std::vector<double> y(static_cast<size_t>(evaluator.StateCount()), 0.0);
            const auto& rows = Reference().at(name + "_trajectory");
            std::vector<double> times;
            for (const std::vector<double>& row : rows) times.push_back(row[0]);
            size_t sample = 0;
            Integrate(
                evaluator, y, times,
                [&](double t, const std::map<std::string, TarskMatrix>& values) {
                    const std::vector<double>& row = rows[sample++];
                    for (int i = 0; i < n; ++i) {
                        const auto& [coordinate, sign] = mechanism.coordinates[static_cast<size_t>(i)];
                        const double value = sign * values.at(coordinate).values[0];
                        EXPECT_TRUE(Near(value, row[static_cast<size_t>(1 + i)], 1e-6))
                            << name << " at t " << t << ": " << coordinate << " " << value << " against "
                            << row[static_cast<size_t>(1 + i)];
                    }
                },
                mechanism.inputs);
        }
    }
}
// ---- Sensor ports against sensor_reference.py ----

// The arm of sensor_reference.py on the fixed base, its block turned, the
// joint about the block's x axis; on the arm one turned point that carries a
// full twist sensor in each of the four coordinates ("Twist0" ... "Twist3")
// and a pose sensor ("Pose").
bool BuildSensedArm(shell_test::EditorFixture& f) {
    Body3D* base = f.AddBody(L"Base");
    base->SetIsFixedWorld(1);
    Body3D* arm = f.AddBody(L"Arm", 0.2, -0.1, 0.4);
    GLOrientation& turn = arm->GetMainGLObject()->GetOrientation();
    turn.SetOrientationType(1);
    turn.GetAngles().Set(0.3, 0.5, -0.2);
    turn.ComputeMatrix();
    SetMass(arm, 2, {0.1, 0.2, 0.3}, {0.1, 0.2, -0.6}, {0.2, 0.4, -0.5});
    Joint3D* joint = f.model->AddJointBetween(base, arm, kPureRotationJoint);
    if (!joint) return false;
    joint->SetMoveAxes(0, 0, 0.0);
    const std::pair<const wchar_t*, int> sensors[] = {{L"Twist0", kOutputTwistFull}, {L"Twist1", kOutputTwistFull},
                                                      {L"Twist2", kOutputTwistFull}, {L"Twist3", kOutputTwistFull},
                                                      {L"Pose", kOutputHMatrix}};
    for (int i = 0; i < 5; ++i) {
        auto* port = new Port3D(f.model);
        port->SetName(MyString(sensors[i].first));
        auto* frame = new GLFrame(f.scene, arm->GetMainGLObject());
        frame->GetPosition().Set(0.3, -0.2, -0.8);
        frame->GetOrientation().SetOrientationType(1);
        frame->GetOrientation().GetAngles().Set(0.5, 0.1, -0.3);
        frame->GetOrientation().ComputeMatrix();
        auto* hinge = new HingePoint3D(f.model, port, frame);
        hinge->SetName(MyString((std::wstring(sensors[i].first) + L"Point").c_str()));
        hinge->SetBody(arm);
        hinge->SetPosition(frame->GetPosition());
        hinge->SetOrientation(frame->GetOrientation());
        port->SetMainGLObject(new GLCube(f.scene, hinge->GetMainGLObject()), 0);
        port->SetHingePoint(hinge);
        port->SetPortType(sensors[i].second);
        port->SetCoordinateType(i < 4 ? i : 0);
        f.model->AppendPort(port);
    }
    return true;
}

// At each sample state the twist sensors give the point's twist in the
// point's frame, in the world's (the velocity of the body's point at the
// world's origin), along the world's axes at the point and in the body's
// frame, and the pose sensor the point's pose, on both targets.
TEST_F(EquationsEndToEnd, SensorPortsGiveTheTwistInTheirCoordinates) {
    const testing_support::NamedRows reference =
        testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "e2e/sensor_reference.csv"));
    ASSERT_EQ(reference.count("sensor_twist"), 1u) << "sensor_reference.csv";
    const auto& twists = reference.at("sensor_twist");
    const auto& poses = reference.at("sensor_pose");
    ASSERT_EQ(twists.size(), poses.size());
    for (double version : {3.6, 4.6}) {
        SCOPED_TRACE("target " + std::to_string(version).substr(0, 3));
        shell_test::EditorFixture f;
        ASSERT_TRUE(BuildSensedArm(f));
        TarskEvaluator evaluator;
        std::map<std::string, int> at;
        ASSERT_TRUE(GenerateInto(f, version, evaluator, &at));
        ASSERT_TRUE(at.count("ArmRotation\\phi") && at.count("P")) << "no states ArmRotation\\phi and P";
        const std::map<std::string, TarskMatrix> inputs = {{"ArmRotation\\phiInitial", TarskMatrix(0.0)}};
        for (size_t sample = 0; sample < twists.size(); ++sample) {
            const std::vector<double>& twist = twists[sample];
            const double q = twist[0], v = twist[1];
            const std::string label = "at q " + std::to_string(q) + ", v " + std::to_string(v);
            std::vector<double> y(static_cast<size_t>(evaluator.StateCount()), 0.0);
            y[static_cast<size_t>(at["ArmRotation\\phi"])] = q;
            std::vector<double> rates;
            std::map<std::string, TarskMatrix> values;
            std::string error;
            ASSERT_TRUE(evaluator.Rates(inputs, y, &rates, &values, &error)) << error;
            y[static_cast<size_t>(at["P"])] = values["MassMatrix"].values[0] * v;
            ASSERT_TRUE(evaluator.Rates(inputs, y, &rates, &values, &error)) << error;
            for (int c = 0; c < 4; ++c) {
                const std::string name = "Twist" + std::to_string(c);
                ASSERT_EQ(values[name].values.size(), 6u) << name;
                for (size_t k = 0; k < 6; ++k)
                    EXPECT_TRUE(Near(values[name].values[k], twist[2 + 6 * c + k], 1e-12))
                        << label << ": " << name << "[" << k << "] " << values[name].values[k] << " against "
                        << twist[2 + 6 * c + k];
            }
            ASSERT_EQ(values["Pose"].values.size(), 16u);
            for (size_t k = 0; k < 16; ++k)
                EXPECT_TRUE(Near(values["Pose"].values[k], poses[sample][2 + k], 1e-12))
                    << label << ": Pose[" << k << "] " << values["Pose"].values[k] << " against " << poses[sample][2 + k];
        }
    }
}
}  // namespace
