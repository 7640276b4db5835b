// The generated equations evaluated by the test evaluator: every law's fu,
// dfu and d2fu against the motion-law library's law of the same code (and
// against central differences of fu), the end values at u = 0 and u = 1,
// and the time handling of the four motion types against the description's
// times and stroke.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "caddel/MotionLaws.h"
#include "testing/TarskEvaluator.h"
#include "wendrix/SignalGeneratorDescription.h"

namespace {

using testing_support::TarskEvaluator;
using wendrix::CSignalGeneratorDescription;
using Values = std::map<std::string, double>;

// The equations section of the description's implementation text.
std::string Equations(CSignalGeneratorDescription& d) {
    const std::string text = MyString(d.GetImplementationText()).ToUtf8();
    const std::string marker = "\n equations\n";
    const size_t at = text.find(marker);
    EXPECT_NE(at, std::string::npos);
    return at == std::string::npos ? std::string() : text.substr(at + marker.size());
}

Values Parameters(const CSignalGeneratorDescription& d) {
    return {{"stroke", d.Stroke}, {"start_time", d.StartTime}, {"stop_time", d.StopTime},
            {"return_time", d.ReturnTime}, {"end_time", d.EndTime}, {"period", d.Period},
            {"CV", d.CV}, {"CA", d.CA}, {"n", d.n}, {"alpha", d.alpha}, {"BB", d.BB}, {"BM", d.BM}};
}

caddel::Motion Law(const CSignalGeneratorDescription& d, double u) {
    switch (d.ProfileType) {
        case wendrix::kRamp: return caddel::Ramp(u);
        case wendrix::kTrapezoidal: return caddel::Trapezoidal(u);
        case wendrix::kPartialTrapezoidal: return caddel::PartialTrapezoidal(u, d.CV);
        case wendrix::kGenevaMechanism: return caddel::GenevaMechanism(u);
        case wendrix::kSine: return caddel::Sine(u);
        case wendrix::kCubic: return caddel::Cubic(u);
        case wendrix::kPartialCubic: return caddel::PartialCubic(u, d.CV, d.CA);
        case wendrix::kCycloidal: return caddel::Cycloidal(u);
        case wendrix::kModSine: return caddel::StandardModifiedSine(u);
        case wendrix::kModTrapezoidal: return caddel::ModifiedTrapezoidal(u);
        case wendrix::kModSineConstVelocity: return caddel::ModifiedSineWithConstantVelocity(u);
        case wendrix::kGenModSineConstVelocity: return caddel::GeneralModifiedSineWithConstantVelocity(u, d.alpha, d.n);
        case wendrix::k345Polynomial: return caddel::Polynomial345(u);
        default: return caddel::Polynomial13579(u, d.BB, d.BM);
    }
}

// The law's own equations alone: no time handling (an unknown motion type)
// and no events.
struct LawEquations {
    CSignalGeneratorDescription d;
    TarskEvaluator evaluator;

    bool Make(int law, unsigned flags, const std::function<void(CSignalGeneratorDescription&)>& shape) {
        d.MotionType = 99;
        d.GenerateEvents = 0;
        d.ProfileType = law;
        d.DoOutputPosition = flags & 1;
        d.DoOutputVelocity = (flags & 2) != 0;
        d.DoOutputAcceleration = (flags & 4) != 0;
        if (shape) shape(d);
        std::string error;
        const bool parsed = evaluator.Parse(Equations(d), &error);
        EXPECT_TRUE(parsed) << error;
        return parsed;
    }
    Values At(double u) {
        Values inputs = Parameters(d), values;
        inputs["u"] = u;
        std::string error;
        EXPECT_TRUE(evaluator.Evaluate(inputs, &values, &error)) << error;
        return values;
    }
};

// Points of (0, 1) off every law's breakpoints (1/12, 1/8, 1/4, CV and CA
// bounds ...), where the accelerations jump.
std::vector<double> Grid() {
    std::vector<double> grid;
    for (int k = 0; k < 89; ++k) grid.push_back((k + 0.29) / 89.0);
    return grid;
}

struct ShapeSet {
    const char* name;
    std::function<void(CSignalGeneratorDescription&)> set;
};

TEST(GeneratedEquations, EveryLawAgreesWithTheMotionLawLibrary) {
    const ShapeSet shapes[] = {
        {"default shape parameters", nullptr},
        {"other shape parameters",
         [](CSignalGeneratorDescription& d) {
             d.CV = 0.35;
             d.CA = 0.1;
             d.alpha = 0.12;
             d.n = 0.4;
             d.BB = 30;
             d.BM = -10;
         }},
    };
    for (const ShapeSet& shape : shapes) {
        for (int law = 0; law < wendrix::kProfileTypeCount; ++law) {
            for (unsigned flags = 0; flags < 8; ++flags) {
                SCOPED_TRACE(std::string(shape.name) + ", law " + std::to_string(law) + ", flags " + std::to_string(flags));
                LawEquations equations;
                if (!equations.Make(law, flags, shape.set)) continue;
                const bool p = flags & 1, v = flags & 2, a = (flags & 4) && law != wendrix::kRamp;
                for (double u : Grid()) {
                    const Values values = equations.At(u);
                    const caddel::Motion want = Law(equations.d, u);
                    EXPECT_EQ(values.count("fu"), p ? 1u : 0u);
                    EXPECT_EQ(values.count("dfu"), v ? 1u : 0u);
                    EXPECT_EQ(values.count("d2fu"), a ? 1u : 0u);
                    if (p) {
                        EXPECT_NEAR(values.at("fu"), want.p, 1e-9) << "u " << u;
                    }
                    if (v) {
                        EXPECT_NEAR(values.at("dfu"), want.v, 1e-9) << "u " << u;
                    }
                    if (a) {
                        EXPECT_NEAR(values.at("d2fu"), want.a, 1e-9) << "u " << u;
                    }
                }
            }
        }
    }
}

TEST(GeneratedEquations, TheDerivativesAreThoseOfThePositionAndTheEndsRest) {
    for (int law = 0; law < wendrix::kProfileTypeCount; ++law) {
        SCOPED_TRACE(law);
        LawEquations equations;
        if (!equations.Make(law, 7, nullptr)) continue;
        constexpr double h = 1e-6;
        for (double u : Grid()) {
            const Values at = equations.At(u), before = equations.At(u - h), after = equations.At(u + h);
            EXPECT_NEAR(at.at("dfu"), (after.at("fu") - before.at("fu")) / (2 * h), 2e-6 * std::max(1.0, std::fabs(at.at("dfu"))))
                << "u " << u;
            if (law != wendrix::kRamp) {
                EXPECT_NEAR(at.at("d2fu"), (after.at("dfu") - before.at("dfu")) / (2 * h),
                            2e-5 * std::max(1.0, std::fabs(at.at("d2fu"))))
                    << "u " << u;
            }
        }
        const Values start = equations.At(0), end = equations.At(1);
        EXPECT_NEAR(start.at("fu"), 0, 1e-12);
        EXPECT_NEAR(end.at("fu"), 1, 1e-9);
        if (law != wendrix::kRamp) {
            EXPECT_NEAR(start.at("dfu"), 0, 1e-12);
            EXPECT_NEAR(end.at("dfu"), 0, 1e-9);
            EXPECT_NEAR(start.at("d2fu"), 0, 1e-12);
            EXPECT_NEAR(end.at("d2fu"), 0, 1e-9);
        } else {
            EXPECT_EQ(start.at("dfu"), 0.0);
            EXPECT_EQ(end.at("dfu"), 0.0);
        }
    }
}

// The motion's u, x, v and a at a time, from the description's times and
// stroke and the library's cycloidal law.
struct Expected {
    double u, x, v, a;
};

Expected Motion(const CSignalGeneratorDescription& d, double time) {
    const double rise = d.StopTime - d.StartTime, fall = d.EndTime - d.ReturnTime;
    const bool periodic = d.MotionType == wendrix::kIntermittentStep || d.MotionType == wendrix::kContinuousPulse;
    const double t = periodic ? std::fmod(time, d.Period) : time;
    const auto clamp = [](double u) { return u < 0 ? 0.0 : u > 1 ? 1.0 : u; };
    const bool pulse = d.MotionType == wendrix::kPulse || d.MotionType == wendrix::kContinuousPulse;
    if (pulse && t >= d.ReturnTime) {
        const double u = t < d.EndTime ? clamp((t - d.ReturnTime) / fall) : 1.0;
        const caddel::Motion m = caddel::Cycloidal(u);
        return {u, d.Stroke * (1 - m.p), -m.v * d.Stroke / fall, -m.a * d.Stroke / (fall * fall)};
    }
    const double u = t < d.StartTime ? 0.0 : t < d.StopTime ? (t - d.StartTime) / rise : 1.0;
    const caddel::Motion m = caddel::Cycloidal(u);
    const double steps = d.MotionType == wendrix::kIntermittentStep ? std::trunc(time / d.Period) : 0.0;
    return {u, d.Stroke * (steps + m.p), m.v * d.Stroke / rise, m.a * d.Stroke / (rise * rise)};
}

TEST(GeneratedEquations, TheTimeHandlingOfEveryMotionType) {
    for (int type = 0; type < wendrix::kMotionTypeCount; ++type) {
        SCOPED_TRACE(type);
        CSignalGeneratorDescription d;
        d.MotionType = type;
        d.Stroke = 2.5;
        d.StartTime = 0.5;
        d.StopTime = 1.25;
        d.ReturnTime = 2;
        d.EndTime = 3.5;
        d.Period = 4;
        TarskEvaluator evaluator;
        std::string error;
        ASSERT_TRUE(evaluator.Parse(Equations(d), &error)) << error;
        std::vector<double> times;
        for (double mark : {0.0, 0.5, 1.25, 2.0, 3.5, 4.0, 4.5, 5.25, 6.0, 7.5, 8.0}) {
            for (double offset : {-0.01, 0.0, 0.01}) times.push_back(mark + offset);
        }
        times.push_back(0.9);
        times.push_back(2.75);
        times.push_back(6.75);
        for (double time : times) {
            if (time < 0) continue;
            Values inputs = Parameters(d), values;
            inputs["time"] = time;
            ASSERT_TRUE(evaluator.Evaluate(inputs, &values, &error)) << error;
            const Expected want = Motion(d, time);
            EXPECT_NEAR(values.at("u"), want.u, 1e-12) << "time " << time;
            EXPECT_NEAR(values.at("x"), want.x, 1e-9) << "time " << time;
            EXPECT_NEAR(values.at("v"), want.v, 1e-9) << "time " << time;
            EXPECT_NEAR(values.at("a"), want.a, 1e-8) << "time " << time;
            EXPECT_EQ(values.at("evt1"), 0.0);
        }
    }
}

TEST(TarskEvaluator, AnUnknownNameOrACycleIsAnErrorWithItsLine) {
    TarskEvaluator unknown;
    std::string error;
    ASSERT_TRUE(unknown.Parse("x = 1;\ny = x + z;\n", &error)) << error;
    Values values;
    EXPECT_FALSE(unknown.Evaluate({}, &values, &error));
    EXPECT_EQ(error, "line 2: unknown name z");

    TarskEvaluator cycle;
    ASSERT_TRUE(cycle.Parse("a = b + 1;\nif u < 1 then\n\tb = a;\nelse\n\tb = 0;\nend;\n", &error)) << error;
    EXPECT_FALSE(cycle.Evaluate({{"u", 0.5}}, &values, &error));
    EXPECT_EQ(error, "line 1: equations read each other");

    TarskEvaluator ordered;
    ASSERT_TRUE(ordered.Parse("y = -x^2 + 3 mod 2;\nx = 2*pi - twopi + 3;\n", &error)) << error;
    ASSERT_TRUE(ordered.Evaluate({}, &values, &error)) << error;
    EXPECT_DOUBLE_EQ(values.at("y"), -9 + 1);

    TarskEvaluator broken;
    EXPECT_FALSE(broken.Parse("if u < 1 then\n\tx = 1;\n", &error));
    EXPECT_EQ(error, "line 3: missing end; at ''");
}

}  // namespace
