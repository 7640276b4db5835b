// The motion-law library, loaded by path as the engine loads it: every law
// against the reference table of tests/data/motion_laws.py, derivatives
// against central differences, the textbook maxima, and the parameter checks
// with their messages.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "caddel/MotionLaws.h"
#include "foundation/Configuration.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "testing/TestData.h"

namespace {

using LawFunction = int (*)(double*, int, double*, int, int);
using TextFunction = const char* (*)();
constexpr double kPi = std::numbers::pi;

class Caddel : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        MyString folder;
        GetExecutableDirectory(folder);
        const std::wstring path = std::wstring(folder.GetString()) + L"/Caddel.so";
        module = LoadLibraryW(path.c_str());
        ASSERT_NE(module, nullptr) << platform::LastModuleError();
    }
    static void TearDownTestSuite() {
        if (module) FreeLibrary(module);
        module = nullptr;
    }

    static LawFunction Law(const std::string& name) {
        auto law = reinterpret_cast<LawFunction>(GetProcAddress(module, name.c_str()));
        EXPECT_NE(law, nullptr) << name;
        return law;
    }
    static std::string Message() {
        return reinterpret_cast<TextFunction>(GetProcAddress(module, "LastErrorMessage"))();
    }
    // Calls a law with u and its parameters and three outputs.
    static int Call(const std::string& name, std::vector<double> in, double out[3]) {
        const int nIn = static_cast<int>(in.size());
        return Law(name)(in.data(), nIn, out, 3, 1);
    }

    static HMODULE module;
};

HMODULE Caddel::module = nullptr;

struct ReferenceRow {
    std::string law;
    std::vector<double> parameters;
    double u, p, v, a;
};

std::vector<ReferenceRow> ReadReference() {
    std::ifstream file(testing_support::TestDataFile(__FILE__, "motion_laws.csv"));
    std::vector<ReferenceRow> rows;
    std::string line;
    std::getline(file, line); // header
    while (std::getline(file, line)) {
        std::stringstream fields(line);
        std::string law, parameters, u, p, v, a;
        std::getline(fields, law, ',');
        std::getline(fields, parameters, ',');
        std::getline(fields, u, ',');
        std::getline(fields, p, ',');
        std::getline(fields, v, ',');
        std::getline(fields, a, ',');
        ReferenceRow row{law, {}, std::stod(u), std::stod(p), std::stod(v), std::stod(a)};
        std::stringstream values(parameters);
        double value;
        while (values >> value)
            row.parameters.push_back(value);
        rows.push_back(row);
    }
    return rows;
}

bool Near(double value, double reference, double tolerance) {
    return std::fabs(value - reference) <= tolerance * std::max(1.0, std::fabs(reference));
}

} // namespace

TEST_F(Caddel, EveryLawMatchesTheReferenceTable) {
    const std::vector<ReferenceRow> rows = ReadReference();
    ASSERT_GT(rows.size(), 1000u);
    std::map<std::string, int> checked;
    for (const ReferenceRow& row : rows) {
        std::vector<double> in{row.u};
        in.insert(in.end(), row.parameters.begin(), row.parameters.end());
        double out[3] = {-7, -7, -7};
        ASSERT_EQ(Call(row.law, in, out), 0) << row.law << " u=" << row.u;
        EXPECT_TRUE(Near(out[0], row.p, 1e-12) && Near(out[1], row.v, 1e-12) && Near(out[2], row.a, 1e-12))
            << row.law << " u=" << row.u << ": (" << out[0] << ", " << out[1] << ", " << out[2] << ") against ("
            << row.p << ", " << row.v << ", " << row.a << ")";
        ++checked[row.law];
    }
    EXPECT_EQ(checked.size(), 16u);
}

TEST_F(Caddel, VelocityAndAccelerationAreDerivativesOfThePosition) {
    using caddel::Motion;
    struct Case {
        const char* name;
        std::function<Motion(double)> law;
        double tolerance; // the decimal constants of two laws' positions
    };
    const Case cases[] = {
        {"trapezoidal", caddel::Trapezoidal, 1e-6},
        {"partial trapezoidal", [](double u) { return caddel::PartialTrapezoidal(u, 0.3); }, 1e-6},
        {"cubic", caddel::Cubic, 1e-6},
        {"partial cubic", [](double u) { return caddel::PartialCubic(u, 0.2, 0.1); }, 1e-6},
        {"3-4-5", caddel::Polynomial345, 1e-6},
        {"1-3-5-7-9", [](double u) { return caddel::Polynomial13579(u, 100, -50); }, 1e-6},
        {"crank and rod", [](double u) { return caddel::CrankRod(u, 1, 3); }, 1e-6},
        {"geneva", caddel::GenevaMechanism, 1e-6},
        {"sine", caddel::Sine, 1e-6},
        {"cycloidal", caddel::Cycloidal, 1e-6},
        {"standard modified sine", caddel::StandardModifiedSine, 1e-5},
        {"modified trapezoidal", caddel::ModifiedTrapezoidal, 1e-5},
        {"modified sine with constant velocity", caddel::ModifiedSineWithConstantVelocity, 1e-6},
        {"general modified sine", [](double u) { return caddel::GeneralModifiedSineWithConstantVelocity(u, 0.1, 0.2); },
         1e-6},
        {"general modified sine without quarter sine",
         [](double u) { return caddel::GeneralModifiedSineWithConstantVelocity(u, 0, 0.2); }, 1e-6},
    };
    const double h = 1e-6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Points inside the cases (no case bound lies within h of them).
        for (double u = 0.0137; u < 1; u += 0.0311) {
            const Motion m = c.law(u), before = c.law(u - h), after = c.law(u + h);
            EXPECT_NEAR(m.v, (after.p - before.p) / (2 * h), c.tolerance * std::max(1.0, std::fabs(m.v))) << u;
            EXPECT_NEAR(m.a, (after.v - before.v) / (2 * h), 1e-5 * std::max(1.0, std::fabs(m.a))) << u;
        }
    }
}

TEST_F(Caddel, PeaksOfVelocityAndAccelerationAreTheTextbookValues) {
    struct Case {
        const char* law;
        double maxV, maxA;
    };
    const Case cases[] = {
        {"ProfileCycloidal", 2, 2 * kPi},
        {"ProfilePolynomial345", 1.875, 10 / std::sqrt(3.0)},
        {"ProfileSine", kPi / 2, kPi * kPi / 2},
    };
    for (const Case& c : cases) {
        double maxV = 0, maxA = 0;
        for (int i = 0; i <= 100000; ++i) {
            double out[3];
            ASSERT_EQ(Call(c.law, {i / 100000.0}, out), 0);
            maxV = std::max(maxV, std::fabs(out[1]));
            maxA = std::max(maxA, std::fabs(out[2]));
        }
        EXPECT_NEAR(maxV, c.maxV, 1e-8) << c.law;
        EXPECT_NEAR(maxA, c.maxA, 1e-8) << c.law;
    }
}

TEST_F(Caddel, SpecialPointsAndLimits) {
    using caddel::Motion;
    struct Case {
        const char* what;
        Motion got, expected;
    };
    const double nan = std::nan("");
    const double r = 1, l = 4;
    const Case cases[] = {
        {"crank at start", caddel::CrankRod(0, r, l), {0, 0, kPi * kPi / 2 * (1 - r / l)}},
        {"crank at end", caddel::CrankRod(1, r, l), {1, 0, -kPi * kPi / 2 * (1 + r / l)}},
        {"crank is periodic", caddel::CrankRod(2, r, l), {0, 0, kPi * kPi / 2 * (1 - r / l)}},
        {"cubic below zero", caddel::Cubic(-0.1), {-16 * 0.001 / 3, 0.16, -3.2}},
        {"trapezoidal at its middle accelerates", caddel::Trapezoidal(0.5), {0.5, 2, 4}},
        {"NaN takes the last case", caddel::Trapezoidal(nan), {1, 0, 0}},
        {"NaN takes the last case (1-3-5-7-9)", caddel::Polynomial13579(nan, 0, 0), {1, 0, 0}},
        {"ramp below zero", caddel::Ramp(-0.5), {0, 1, 0}},
        {"cycloidal continues", caddel::Cycloidal(1.5), {1.5, 2, 0}},
        {"standard modified sine at its end", caddel::StandardModifiedSine(1), {1, 0, 0}},
        {"without quarter sine and constant-velocity part: a ramp",
         caddel::GeneralModifiedSineWithConstantVelocity(0.4, 0, 0), {0.4, 1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.got.p, c.expected.p, 1e-12) << c.what;
        EXPECT_NEAR(c.got.v, c.expected.v, 1e-12) << c.what;
        EXPECT_NEAR(c.got.a, c.expected.a, 1e-12) << c.what;
    }
    // Laws with a zero parameter equal the laws without it.
    for (double u = -0.1; u < 1.2; u += 0.01) {
        const Motion cubic = caddel::Cubic(u), partial = caddel::PartialCubic(u, 0, 0);
        EXPECT_NEAR(cubic.p, partial.p, 1e-12) << u;
        EXPECT_NEAR(cubic.v, partial.v, 1e-12) << u;
        EXPECT_NEAR(cubic.a, partial.a, 1e-12) << u;
        const Motion trapezoidal = caddel::Trapezoidal(u), partialT = caddel::PartialTrapezoidal(u, 0);
        EXPECT_NEAR(trapezoidal.p, partialT.p, 1e-12) << u;
        EXPECT_NEAR(trapezoidal.a, partialT.a, 1e-12) << u;
        // alpha = 0 is the limit of the general law as alpha goes to 0.
        const Motion limit = caddel::GeneralModifiedSineWithConstantVelocity(u, 0, 0.3);
        const Motion near = caddel::GeneralModifiedSineWithConstantVelocity(u, 1e-9, 0.3);
        if (u >= 0 && u < 1) {
            EXPECT_NEAR(limit.p, near.p, 1e-6) << u;
            EXPECT_NEAR(limit.v, near.v, 1e-6) << u;
            EXPECT_NEAR(limit.a, near.a, 1e-5) << u;
        }
    }
    const Motion end = caddel::GeneralModifiedSineWithConstantVelocity(1, 0, 0.3);
    EXPECT_NEAR(end.p, 1, 1e-12);
}

// An alpha that passes the checks but is so small against n that the
// general formulas would square n / alpha past the largest double: the law
// is the alpha = 0 law there, finite, through the export as well.
TEST_F(Caddel, AVanishingQuarterSineGivesTheLawWithoutIt) {
    for (double n : {0.5, 0.3, 0.1, 1e-3}) {
        for (double alpha : {1e-160, 1e-200, 1e-300, 4.9e-324}) {
            for (double u = -0.1; u <= 1.1; u += 0.005) {
                const caddel::Motion limit = caddel::GeneralModifiedSineWithConstantVelocity(u, 0, n);
                double out[3];
                ASSERT_EQ(Call("ProfileGeneralModifiedSineWithConstantVelocity", {u, alpha, n}, out), 0);
                EXPECT_TRUE(std::isfinite(out[0]) && std::isfinite(out[1]) && std::isfinite(out[2]))
                    << n << " " << alpha << " " << u;
                EXPECT_NEAR(out[0], limit.p, 1e-15) << n << " " << alpha << " " << u;
                EXPECT_NEAR(out[1], limit.v, 1e-15) << n << " " << alpha << " " << u;
                EXPECT_NEAR(out[2], limit.a, 1e-13 * std::fabs(limit.a) + 1e-15) << n << " " << alpha << " " << u;
            }
        }
    }
}

TEST_F(Caddel, ParameterChecksAnswerInTheirOrderWithTheirTexts) {
    struct Case {
        const char* law;
        std::vector<double> parameters;
        const char* message; // null: accepted
    };
    const char* cv = "The Continuous Velocity must be in range [0..100]%";
    const char* ca = "The Continuous Acceleration must be in range [0..100]%";
    const char* sum = "CV + 2*CA must be smaller than 100%";
    const char* alpha = "Alpha must be in range [0..50]%";
    const char* n = "N must be in range [alpha..50]%";
    const Case cases[] = {
        {"ProfilePartialCubic", {1, 0}, sum},
        {"ProfilePartialCubic", {1.5, 0}, cv},
        {"ProfilePartialCubic", {-0.1, 0}, cv},
        {"ProfilePartialCubic", {0, 1.2}, ca},
        {"ProfilePartialCubic", {0, 0.5}, sum},
        {"ProfilePartialCubic", {0, 0.4999}, nullptr},
        {"ProfilePartialCubic", {std::nan(""), 0.1}, nullptr},
        {"ProfilePartialTrapezoidal", {0}, nullptr},
        {"ProfilePartialTrapezoidal", {1}, cv},
        {"ProfileGeneralModifiedSineWithConstantVelocity", {0.5, 0.5}, nullptr},
        {"ProfileGeneralModifiedSineWithConstantVelocity", {0, 0.2}, nullptr},
        {"ProfileGeneralModifiedSineWithConstantVelocity", {0.2, 0.1}, n},
        {"ProfileGeneralModifiedSineWithConstantVelocity", {0.2, 0.51}, n},
        {"ProfileGeneralModifiedSineWithConstantVelocity", {0.51, 0.6}, alpha},
        {"ProfileCrankRod", {1, 1}, "The Crank Length must be smaller than the Rod Length"},
        {"ProfileCrankRod", {0, 0}, "The Crank Length must be larger then zero"},
        {"ProfileCrankRod", {1, -1}, "The Rod Length must be larger then zero"},
        {"ProfileCrankRod", {1, 2}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.law) + (c.message ? c.message : " accepted"));
        std::vector<double> in{0.3};
        in.insert(in.end(), c.parameters.begin(), c.parameters.end());
        // A success leaves the buffer as the last failure left it.
        double before[3] = {-1, -1, -1};
        ASSERT_EQ(Call("ProfileCrankRod", {0.3, 1, 1}, before), 1);
        double out[3] = {-7, -8, -9};
        const int result = Call(c.law, in, out);
        if (c.message) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(Message(), c.message);
            EXPECT_EQ(out[0], -7); // outputs untouched
            EXPECT_EQ(out[1], -8);
            EXPECT_EQ(out[2], -9);
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(Message(), "The Crank Length must be smaller than the Rod Length");
        }
    }
}

TEST_F(Caddel, ArrayLengthsAreCheckedBeforeAnythingIsReadOrWritten) {
    double in[4] = {0.5, 0.2, 0.1, 0};
    double out[4] = {0, 0, 0, -5};
    // Longer arrays are fine; the laws read and write only what they use.
    EXPECT_EQ(Law("ProfilePartialCubic")(in, 4, out, 4, 0), 0);
    EXPECT_EQ(out[3], -5);
    // Shorter ones are refused with a message.
    EXPECT_EQ(Law("ProfilePartialCubic")(in, 2, out, 3, 0), 1);
    EXPECT_EQ(Message(), "not enough inputs/outputs");
    EXPECT_EQ(Law("ProfileSine")(in, 1, out, 2, 0), 1);
    EXPECT_EQ(Law("ProfileSine")(nullptr, 1, out, 3, 0), 1);
    EXPECT_EQ(Law("ProfileSine")(in, 0, out, 3, 0), 1);
    // The 1-3-5-7-9 law wants exactly three of each and leaves no message.
    Call("ProfileCrankRod", {0.3, 1, 1}, out);
    EXPECT_EQ(Law("ProfilePolynomial13579")(in, 4, out, 3, 0), 1);
    EXPECT_EQ(Law("ProfilePolynomial13579")(in, 3, out, 4, 0), 1);
    EXPECT_EQ(Message(), "The Crank Length must be smaller than the Rod Length");
    EXPECT_EQ(Law("ProfilePolynomial13579")(in, 3, out, 3, 0), 0);
}

TEST_F(Caddel, EachThreadReadsTheMessageOfItsOwnFailedCall) {
    double out[3];
    ASSERT_EQ(Call("ProfilePartialTrapezoidal", {0.5, 2}, out), 1);
    std::string other;
    std::thread([&] {
        other = Message(); // nothing failed on this thread yet
        double o[3];
        Call("ProfileCrankRod", {0.5, 2, 1}, o);
    }).join();
    EXPECT_EQ(other, "");
    EXPECT_EQ(Message(), "The Continuous Velocity must be in range [0..100]%");
}
