// The cam's generated equations evaluated by the test evaluator: every law's
// dfu against the motion-law library's velocity of the same law (CrankRod
// with the description's crank and rod lengths), and the ratio i over the
// input angle for both motion types.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "caddel/MotionLaws.h"
#include "lobrin/SignalGeneratorDescription.h"
#include "testing/TarskEvaluator.h"

namespace {

using lobrin::CSignalGeneratorDescription;
using testing_support::TarskEvaluator;
using CamValues = std::map<std::string, double>;

// Supplies the inputs under the names used in the generated equations. Stroke goes in twice,
// because for CrankRod that field holds the rod length. The field n is a ratio to alpha, so the
// equations' n is the product: 3 * 0.1 gives 0.3.
CamValues CamParameters(const CSignalGeneratorDescription& d) {
    return {{"crank_length", d.CrankLength}, {"rod_length", d.Stroke}, {"stroke", d.Stroke},
            {"start_angle", d.StartAngle}, {"stop_angle", d.StopAngle}, {"return_angle", d.ReturnAngle},
            {"end_angle", d.EndAngle}, {"CV", d.CV}, {"CA", d.CA}, {"n", d.n * d.alpha},
            {"alpha", d.alpha}, {"BB", d.BB}, {"BM", d.BM}};
}

// The reference value: the library's velocity at the normalised position u, with the description's
// fields as shape parameters.
double CamLawVelocity(const CSignalGeneratorDescription& d, double u) {
    switch (d.ProfileType) {
        case lobrin::kRamp: return caddel::Ramp(u).v;
        case lobrin::kCrankRod: return caddel::CrankRod(u, d.CrankLength, d.Stroke).v;
        case lobrin::kTrapezoidal: return caddel::Trapezoidal(u).v;
        case lobrin::kPartialTrapezoidal: return caddel::PartialTrapezoidal(u, d.CV).v;
        case lobrin::kGenevaMechanism: return caddel::GenevaMechanism(u).v;
        case lobrin::kSine: return caddel::Sine(u).v;
        case lobrin::kCubic: return caddel::Cubic(u).v;
        case lobrin::kPartialCubic: return caddel::PartialCubic(u, d.CV, d.CA).v;
        case lobrin::kCycloidal: return caddel::Cycloidal(u).v;
        case lobrin::kModSine: return caddel::StandardModifiedSine(u).v;
        case lobrin::kModTrapezoidal: return caddel::ModifiedTrapezoidal(u).v;
        case lobrin::kModSineConstVelocity: return caddel::ModifiedSineWithConstantVelocity(u).v;
        case lobrin::kGenModSineConstVelocity:
            // The library takes the model's n, not the stored ratio, so it is multiplied by alpha
            // here as in CamParameters. Both sides would differ if only one of them did this.
            return caddel::GeneralModifiedSineWithConstantVelocity(u, d.alpha, d.n * d.alpha).v;
        case lobrin::k345Polynomial: return caddel::Polynomial345(u).v;
        // Serves the 13579 polynomial, but catches codes beyond the table too, so callers must
        // pass a law below kProfileTypeCount.
        default: return caddel::Polynomial13579(u, d.BB, d.BM).v;
    }
}

// The law's own text alone: its constants and the velocity chain.
bool ParseCamLaw(CSignalGeneratorDescription& d, TarskEvaluator& evaluator) {
    // The equations are appended to whatever the text holds, so it is emptied first.
    d.ImplementationText.AssignWide(L"");
    d.AppendLawEquations();
    std::string error;
    const bool parsed = evaluator.Parse(d.ImplementationText.ToUtf8(), &error);
    // An EXPECT doesn't end the test; the returned flag lets the caller skip this law and go on
    // with the others.
    EXPECT_TRUE(parsed) << error;
    return parsed;
}

// The inputs are taken by value. After a failed evaluation the map may lack names, so callers
// check with count before they use at, which would throw.
CamValues EvaluateCam(const TarskEvaluator& evaluator, CamValues inputs) {
    CamValues values;
    std::string error;
    EXPECT_TRUE(evaluator.Evaluate(inputs, &values, &error)) << error;
    return values;
}

// Points of (0, 1) off every law's breakpoints.
std::vector<double> CamGrid() {
    std::vector<double> grid;
    // 89 points from about 0.0033 to 0.992. The offset of 0.29 keeps them off round fractions: 0.5
    // would need k = 44.21.
    for (int k = 0; k < 89; ++k) grid.push_back((k + 0.29) / 89.0);
    return grid;
}

TEST(LobrinEquations, EveryLawsVelocityAgreesWithTheMotionLawLibrary) {
    // The members are filled by position, and alpha comes before n here. In the second shape 0.12
    // and the ratio 3.5 give the equations an n of 0.42.
    struct Shape {
        const char* name;
        double crank, rod, cv, ca, alpha, n, bb, bm;
    };
    const Shape shapes[] = {
        {"defaults", 0.5, 90, 0.2, 0.2, 0.1, 3, 0, 0},
        {"other shapes", 0.25, 0.8, 0.35, 0.1, 0.12, 3.5, 30, -10},
    };
    for (const Shape& shape : shapes) {
        for (int law = 0; law < lobrin::kProfileTypeCount; ++law) {
            SCOPED_TRACE(std::string(shape.name) + ", law " + std::to_string(law));
            CSignalGeneratorDescription d;
            d.ProfileType = law;
            d.CrankLength = shape.crank;
            d.Stroke = shape.rod;
            d.CV = shape.cv;
            d.CA = shape.ca;
            d.alpha = shape.alpha;
            d.n = shape.n;
            d.BB = shape.bb;
            d.BM = shape.bm;
            TarskEvaluator evaluator;
            if (!ParseCamLaw(d, evaluator)) continue;
            for (double u : CamGrid()) {
                CamValues inputs = CamParameters(d);
                inputs["u"] = u;
                const CamValues values = EvaluateCam(evaluator, inputs);
                ASSERT_TRUE(values.count("dfu")) << u;
                EXPECT_NEAR(values.at("dfu"), CamLawVelocity(d, u), 1e-9) << "u " << u;
            }
        }
    }
}

// Beyond the table no law is written: dfu stays undefined.
TEST(LobrinEquations, ACodeBeyondTheTableWritesNoLaw) {
    CSignalGeneratorDescription d;
    // The count itself is the first code without a law.
    d.ProfileType = lobrin::kProfileTypeCount;
    d.ImplementationText.AssignWide(L"");
    d.AppendLawDeclarations();
    d.AppendLawEquations();
    EXPECT_EQ(std::string(d.ImplementationText.ToUtf8()), "");
    d.BuildImplementationText();
    EXPECT_EQ(std::string(d.ImplementationText.ToUtf8()).find("dfu ="), std::string::npos);
}

// The ratio part of the implementation text (from the rise angle on, which
// the evaluator reads), with the angle as input: i is dfu times the stroke
// over the rise during the rise, the negated dfu over the fall during the
// mirrored return, and 0 at rest.
TEST(LobrinEquations, TheRatioFollowsTheInputAngleForBothMotionTypes) {
    for (int motion = 0; motion < lobrin::kMotionTypeCount; ++motion) {
        for (int law : {lobrin::kCrankRod, lobrin::kCycloidal, lobrin::kPartialCubic}) {
            SCOPED_TRACE("motion " + std::to_string(motion) + ", law " + std::to_string(law));
            CSignalGeneratorDescription d;
            d.MotionType = motion;
            d.ProfileType = law;
            // The rise takes 1.5 and the return 2.0, with rests before, between and after. Both
            // lengths appear as plain numbers in the expected values below, so they must change
            // together with these angles.
            d.StartAngle = 0.5;
            d.StopAngle = 2.0;
            d.ReturnAngle = 3.0;
            d.EndAngle = 5.0;
            d.CrankLength = 0.2;
            d.Stroke = law == lobrin::kCrankRod ? 0.7 : 1.5;
            d.BuildImplementationText();
            const std::string text = d.ImplementationText.ToUtf8();
            // The part before this line, with the settings block and the declarations, is cut off.
            // The assertion matters for substr, which throws when given npos.
            const size_t at = text.find("\trise_angle = ");
            ASSERT_NE(at, std::string::npos);
            TarskEvaluator evaluator;
            std::string error;
            ASSERT_TRUE(evaluator.Parse(text.substr(at), &error)) << error;
            // A crank moves its end by twice its length, so the 0.2 crank gives a stroke of 0.4,
            // while the field d.Stroke holds the rod length 0.7.
            const double stroke = law == lobrin::kCrankRod ? 2 * d.CrankLength : d.Stroke;
            // The steps fall on 0.05, 0.15 and so on, half a step away from the switching angles,
            // so accumulated rounding can't move a point to the other side.
            for (double angle = 0.05; angle < 6.28; angle += 0.1) {
                CamValues inputs = CamParameters(d);
                // The input would be the rod length under the wrong name. Without it, the text has
                // to arrive at the stroke of 0.4 by itself.
                if (law == lobrin::kCrankRod) inputs.erase("stroke");
                inputs["angle"] = angle;
                const CamValues values = EvaluateCam(evaluator, inputs);
                // Stays 0 during the rests, and for the intermittent step also between the return
                // and end angles.
                double expected = 0;
                if (angle >= d.StartAngle && angle < d.StopAngle) {
                    // At angle 1.25 the position u is 0.75 / 1.5 = 0.5. Dividing by the rise turns
                    // the velocity per u into one per unit of angle.
                    expected = CamLawVelocity(d, (angle - d.StartAngle) / 1.5) * stroke / 1.5;
                } else if (motion == lobrin::kContinuousPulse && angle >= d.ReturnAngle && angle < d.EndAngle) {
                    // Here u runs backwards, from 1 at angle 3 towards 0 at angle 5, so the return
                    // mirrors the rise; the minus sign is for the falling output.
                    expected = -CamLawVelocity(d, (d.EndAngle - angle) / 2.0) * stroke / 2.0;
                }
                ASSERT_TRUE(values.count("i"));
                EXPECT_NEAR(values.at("i"), expected, 1e-9) << "angle " << angle;
            }
        }
    }
}

}  // namespace
