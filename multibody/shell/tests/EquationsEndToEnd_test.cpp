// The generated equations checked end to end: the evaluator of generated
// text on the forms the generator prints, then generated submodels against
// equations of motion derived apart (data/e2e/reference.py).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "testing/TarskEvaluator.h"

namespace {

using testing_support::TarskEvaluator;
using testing_support::TarskMatrix;

struct FormCase {
    const char* text;
    std::map<std::string, TarskMatrix> inputs;
    const char* name;  // the value checked
    TarskMatrix expected;
    std::vector<double> states = {};
    std::vector<double> rates = {};  // expected, when states are given
};

const double kS = std::sin(0.3), kC = std::cos(0.3);

TEST(EquationsEndToEnd, TheEvaluatorComputesTheGeneratorsForms) {
    const std::vector<FormCase> cases = {
        {"variables\n real x[2,2];\nparameters\n real a[2] = [1; 2];\nequations\n x = [a[1], a[2]; 3, 4];\n", {}, "x",
         TarskMatrix(2, 2, {1, 2, 3, 4})},
        {"parameters\n real a[2] = [1; 2];\nequations\n y = transpose (a) * a;\n", {}, "y", TarskMatrix(5.0)},
        {"variables\n real J[3,2];\ninitialequations\n J[1:3, 1] = 0;\nequations\n J[1:3, 2] = [1; 2; 3];\n J[2, 1] = 7;\n",
         {}, "J", TarskMatrix(3, 2, {0, 1, 7, 2, 0, 3})},
        {"variables\n real p[3];\nequations\n p = 0;\n p2 = p[2:3];\n", {}, "p2", TarskMatrix(2, 1, {0, 0})},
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

TEST(EquationsEndToEnd, TheEvaluatorRefusesWhatItDoesNotKnowWithTheLine) {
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

}  // namespace
