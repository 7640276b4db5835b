// The fifteen laws against tests/data/make_law_samples.py (numpy, from the
// laws' piecewise formulas): the samples of a region from 0.5 s to 2.5 s
// and from level 1 to -2, the coefficients against the laws' maxima by dense
// sampling, and the sampling's own rules (Flat's two points, null arrays,
// abutting regions, Partial Trapezoidal without room to accelerate).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "lumbrel/MotionLaws.h"
#include "masks/MotionLawFactors.h"
#include "testing/TestData.h"

namespace {

using lumbrel::kUnbounded;
using lumbrel::Wendrix;
constexpr double kPi = std::numbers::pi;

const testing_support::NamedRows& Reference() {
    static const testing_support::NamedRows rows =
        testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "law_samples.txt"));
    return rows;
}

bool Near(double x, double ref, double tolerance) { return std::fabs(x - ref) <= tolerance * std::max(1.0, std::fabs(ref)); }

struct Sampled {
    MyArray<double> time, level, velocity, acceleration;
    Sampled() {
        time.SetGrowBy(1000);
        level.SetGrowBy(1000);
        velocity.SetGrowBy(1000);
        acceleration.SetGrowBy(1000);
    }
    void From(Wendrix& law) { EXPECT_EQ(law.AppendSamples(&time, &level, &velocity, &acceleration), 1); }
};

struct LawCase {
    int index;
    const char* reference;      // the case's name in the reference file
    std::vector<double> params;  // raw values, none for the defaults
    // positionFactor is 1 throughout; then velocity, acceleration, jerk,
    // initial and crossover jerk factors as the law sets them.
    double coefficients[5];
    // Relative tolerances against the numpy maxima, in the same order:
    // max |f'|, max |f''|, max |f'''| (signed for 1-3-5-7-9), the jerk after
    // the start and at the middle; 0 where the factor is unbounded or is no
    // jerk at that point.
    double tolerances[5];
};

constexpr double U = kUnbounded;
constexpr double kDigits = 1e-4;

const LawCase kLaws[] = {
    {1, "ProfileRamp", {}, {1, U, U, U, 0}, {1e-12, 0, 0, 0, 1e-12}},
    {2, "ProfileTrapezoidal", {}, {2, 4, U, U, U}, {1e-12, 1e-12, 0, 0, 0}},
    {3, "ProfilePartialTrapezoidal", {}, {2 / 1.2, 4 / 0.96, U, U, 0}, {1e-12, 1e-12, 0, 0, kDigits}},
    {3, "ProfilePartialTrapezoidal_0.5", {0.5}, {2 / 1.5, 4 / 0.75, U, U, 0}, {1e-12, 1e-12, 0, 0, kDigits}},
    {4, "ProfileGenevaMechanism", {}, {2.4142135623730985, 8.493265948123, U, U, -118.53797210346663},
     {kDigits, kDigits, 0, 0, kDigits}},
    {5, "ProfileSine", {}, {kPi / 2, kPi * kPi / 2, U, U, -kPi * kPi * kPi / 2}, {kDigits, kDigits, 0, 0, kDigits}},
    {6, "ProfileCubic", {}, {2, 8, 32, 32, -32}, {kDigits, kDigits, kDigits, kDigits, kDigits}},
    {7, "ProfilePartialCubic", {}, {2 / 1.2, 8 / 1.44, 8 / 1.44 / 0.1, 8 / 1.44 / 0.1, 0},
     {kDigits, kDigits, kDigits, kDigits, kDigits}},
    {7, "ProfilePartialCubic_0.3_0.1", {0.3, 0.1}, {2 / 1.3, 8 / 1.17, 8 / 1.17 / 0.125, 8 / 1.17 / 0.125, 0},
     {kDigits, kDigits, kDigits, kDigits, kDigits}},
    {8, "ProfileCycloidal", {}, {2, 2 * kPi, 4 * kPi * kPi, 4 * kPi * kPi, -4 * kPi * kPi},
     {kDigits, kDigits, kDigits, kDigits, kDigits}},
    {9, "ProfileStandardModifiedSine", {}, {1.7596033859537705, 5.52795707054409, 69.46635728872427, 69.46635728872427,
                                            -23.15545242957476},
     {kDigits, kDigits, kDigits, kDigits, kDigits}},
    {10, "ProfileModifiedTrapezoidal", {}, {2, 4.888123762813258, 61.425974812367315, 61.425974812367315,
                                            -61.425974812367315},
     {kDigits, kDigits, kDigits, kDigits, kDigits}},
    {11, "ProfileModifiedSineWithConstantVelocity", {}, {1.2557636781522392, 9.207492413480612, 173.55714314504664,
                                                         173.55714314504664, 0},
     {kDigits, kDigits, kDigits, kDigits, kDigits}},
    {12, "ProfileGeneralModifiedSineWithConstantVelocity", {}, {kPi / (0.4 + 0.6 * kPi), kPi * kPi / 0.6 / (0.4 + 0.6 * kPi),
                                                                kPi * kPi * kPi / 0.12 / (0.4 + 0.6 * kPi),
                                                                kPi * kPi * kPi / 0.12 / (0.4 + 0.6 * kPi), 0},
     {kDigits, kDigits, kDigits, kDigits, kDigits}},
    // n < 2 alpha: the largest jerk lies in the quarter cosine, the initial
    // jerk is the quarter sine's at the start.
    {12, "ProfileGeneralModifiedSineWithConstantVelocity_0.15_0.25", {0.15, 0.25},
     {kPi / (-0.2 + 0.8 * kPi), kPi * kPi / 0.5 / (-0.2 + 0.8 * kPi), kPi * kPi * kPi / 0.1 / (-0.2 + 0.8 * kPi),
      kPi * kPi * kPi / 0.15 / (-0.2 + 0.8 * kPi), 0},
     {kDigits, kDigits, kDigits, kDigits, kDigits}},
    {13, "ProfilePolynomial345", {}, {1.875, 10 / std::sqrt(3.0), 60, 60, -30}, {kDigits, kDigits, kDigits, kDigits, kDigits}},
    {14, "ProfilePolynomial13579", {}, {1.640625, 7.2145506567817889, 66.681479433579554, 0, 0},
     {kDigits, kDigits, kDigits, kDigits, kDigits}},
    // With these end and middle jerks the polynomial is the 3-4-5 law.
    {14, "ProfilePolynomial13579_60_-30", {60, -30}, {1.875, 10 / std::sqrt(3.0), 60, 60, -30},
     {kDigits, kDigits, kDigits, kDigits, kDigits}},
};

TEST(MotionLaws, SamplesCoefficientsAndMaximaAgreeWithTheReference) {
    ASSERT_FALSE(Reference().empty()) << "law_samples.txt not found";
    for (const LawCase& c : kLaws) {
        SCOPED_TRACE(c.reference);
        std::unique_ptr<Wendrix> law(lumbrel::CreateMotionLaw(c.index));
        ASSERT_NE(law, nullptr);
        law->SetRegion(0.5, 2.5, 1, -2);
        MyString message;
        if (!c.params.empty()) {
            MyArray<double> values;
            for (double v : c.params) values.Add(v);
            EXPECT_EQ(law->SetParameters(0, &values, &message, 1), 1) << message.ToUtf8();
        }
        ASSERT_EQ(law->ComputeDerived(0, &message), 1);

        // The coefficients as the law sets them.
        EXPECT_EQ(law->GetPositionFactor(), 1);
        const double got[5] = {law->GetVelocityFactor(), law->GetAccelerationFactor(), law->GetJerkFactor(),
                               law->GetInitialJerkFactor(), law->GetCrossoverJerkFactor()};
        const bool scanned = c.index == 14;  // the reference's jerk maximum is signed
        for (int k = 0; k < 5; ++k) {
            EXPECT_TRUE(Near(got[k], c.coefficients[k], 1e-12))
                << "coefficient " << k << ": " << got[k] << " vs " << c.coefficients[k];
        }

        // The coefficients against the maxima of the law by dense sampling.
        const auto maxima = Reference().find(std::string(c.reference) + "_maxima");
        ASSERT_NE(maxima, Reference().end());
        const std::vector<double>& m = maxima->second.at(0);
        ASSERT_EQ(m.size(), 7u);
        const double sampled[5] = {m[0], m[1], scanned ? m[6] : m[2], m[3], m[4]};
        for (int k = 0; k < 5; ++k) {
            if (c.tolerances[k] == 0) continue;
            EXPECT_TRUE(Near(got[k], sampled[k], c.tolerances[k]))
                << "maximum " << k << ": " << got[k] << " vs sampled " << sampled[k];
        }

        // The samples of the region.
        const auto rows = Reference().find(c.reference);
        ASSERT_NE(rows, Reference().end());
        ASSERT_EQ(rows->second.size(), 1000u);
        Sampled s;
        s.From(*law);
        ASSERT_EQ(s.time.GetCount(), 1000);
        ASSERT_EQ(s.level.GetCount(), 1000);
        ASSERT_EQ(s.velocity.GetCount(), 1000);
        ASSERT_EQ(s.acceleration.GetCount(), 1000);
        int failures = 0;
        for (int i = 0; i < 1000 && failures < 5; ++i) {
            const std::vector<double>& r = rows->second[i];
            ASSERT_EQ(r.size(), 4u);
            const double values[4] = {s.time[i], s.level[i], s.velocity[i], s.acceleration[i]};
            for (int k = 0; k < 4; ++k) {
                if (!Near(values[k], r[k], 1e-12)) {
                    ADD_FAILURE() << "sample " << i << " column " << k << ": " << values[k] << " vs " << r[k];
                    ++failures;
                }
            }
        }
    }
}

TEST(MotionLaws, CatalogueNamesAndCreation) {
    const wchar_t* names[lumbrel::kMotionLawCount] = {
        L"Flat", L"Ramp", L"Trapezoidal", L"Partial Trapezoidal", L"Geneva Mechanism", L"Sine", L"Cubic",
        L"Partial Cubic", L"Cycloidal", L"Standard Modified Sine", L"Modified Trapezoidal",
        L"Modified Sine With Constant Velocity (MSC50)", L"General Modified Sine With Constant Velocity (MSC%)",
        L"3-4-5 Polynomial", L"1-3-5-7-9 Polynomial"};
    for (int i = 0; i < lumbrel::kMotionLawCount; ++i) {
        std::unique_ptr<Wendrix> law(lumbrel::CreateMotionLaw(i));
        ASSERT_NE(law, nullptr);
        EXPECT_STREQ(law->GetName(), names[i]);
        EXPECT_STREQ(lumbrel::GetMotionLawName(i), names[i]);
        MyString function;
        law->GetDllFunctionName(&function);
        EXPECT_STREQ(function.Text(), lumbrel::GetMotionLawFunctionName(i));
        EXPECT_EQ(lumbrel::FindMotionLawByName(names[i]), i);
        EXPECT_EQ(lumbrel::FindMotionLawByFunctionName(function.Text()), i);
    }
    EXPECT_STREQ(lumbrel::GetMotionLawFunctionName(11), L"ProfileModifiedSineWithConstantVelocity");
    EXPECT_EQ(lumbrel::CreateMotionLaw(-1), nullptr);
    EXPECT_EQ(lumbrel::CreateMotionLaw(15), nullptr);
    EXPECT_EQ(lumbrel::FindMotionLawByName(L"Sinus"), -1);
    EXPECT_EQ(lumbrel::FindMotionLawByFunctionName(nullptr), -1);
}

TEST(MotionLaws, RampFlatAndSineSampling) {
    // Ramp from 0 to 2 over 0.5 s: velocity 4, no acceleration.
    lumbrel::ProfileRamp ramp;
    ramp.SetRegion(1, 1.5, 0, 2);
    Sampled r;
    r.From(ramp);
    ASSERT_EQ(r.velocity.GetCount(), 1000);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_DOUBLE_EQ(r.velocity[i], 4);
        EXPECT_EQ(r.acceleration[i], 0);
    }

    // Flat: its start and stop time, both at the start level.
    lumbrel::ProfileFlat flat;
    flat.SetRegion(2, 3, 0.7, 5);
    Sampled f;
    f.From(flat);
    ASSERT_EQ(f.time.GetCount(), 2);
    EXPECT_EQ(f.time[0], 2);
    EXPECT_EQ(f.time[1], 3);
    EXPECT_EQ(f.level[0], 0.7);
    EXPECT_EQ(f.level[1], 0.7);
    EXPECT_EQ(f.velocity[1], 0);
    EXPECT_EQ(f.acceleration[1], 0);

    // Sine behind the flat region in the same arrays: 1000 more, from its own
    // start to start + 0.999 D, and f''(0) = pi^2 / 2.
    lumbrel::ProfileSine sine;
    sine.SetRegion(3, 5, 0.7, 1.7);
    f.From(sine);
    ASSERT_EQ(f.time.GetCount(), 1002);
    EXPECT_EQ(f.time[2], 3);  // equal to Flat's stop-time sample
    EXPECT_DOUBLE_EQ(f.time[1001], 3 + 0.999 * 2);
    EXPECT_DOUBLE_EQ(f.acceleration[2], kPi * kPi / 2 / 4);
    EXPECT_EQ(f.level[2], 0.7);
}

TEST(MotionLaws, AbuttingRegionsGiveOneIncreasingTime) {
    lumbrel::ProfileCycloidal first;
    lumbrel::ProfileCubic second;
    first.SetRegion(0, 1, 0, 1);
    second.SetRegion(1, 1.5, 1, 0);
    Sampled s;
    s.From(first);
    s.From(second);
    ASSERT_EQ(s.time.GetCount(), 2000);
    for (int i = 1; i < 2000; ++i) ASSERT_LT(s.time[i - 1], s.time[i]) << i;
    EXPECT_EQ(s.time[1000], 1);
}

TEST(MotionLaws, NullDerivativeArraysAndZeroAmplitude) {
    lumbrel::ProfileGenevaMechanism law;
    law.SetRegion(0, 2, 3, -1);
    MyArray<double> time, level;
    time.SetGrowBy(1000);
    level.SetGrowBy(1000);
    EXPECT_EQ(law.AppendSamples(&time, &level, nullptr, nullptr), 1);
    EXPECT_EQ(time.GetCount(), 1000);
    EXPECT_EQ(level.GetCount(), 1000);
    EXPECT_EQ(level[0], 3);  // the law's u = 0 case

    // A negative amplitude mirrors a positive one; none holds the level.
    lumbrel::ProfileTrapezoidal up, down, still;
    up.SetRegion(0, 1, 0, 2);
    down.SetRegion(0, 1, 0, -2);
    still.SetRegion(0, 1, 0.5, 0.5);
    Sampled a, b, c;
    a.From(up);
    b.From(down);
    c.From(still);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a.level[i], -b.level[i]);
        ASSERT_EQ(a.velocity[i], -b.velocity[i]);
        ASSERT_EQ(a.acceleration[i], -b.acceleration[i]);
        ASSERT_EQ(c.level[i], 0.5);
        ASSERT_EQ(c.velocity[i], 0);
    }
    EXPECT_EQ(a.acceleration[0], 0);
    EXPECT_EQ(a.acceleration[500], 8);  // f''(1/2) = +4
}

TEST(MotionLaws, PartialTrapezoidalWithoutRoomStaysAtItsStartLevel) {
    for (double cv : {1.0, 1.2}) {
        lumbrel::ProfilePartialTrapezoidal law;
        MyArray<double> values;
        values.Add(cv);
        MyString message;
        EXPECT_EQ(law.SetParameters(0, &values, &message, 1), 0);
        EXPECT_EQ(law.GetCV(), cv);  // stored although refused
        law.SetRegion(0, 1, 2, 5);
        Sampled s;
        s.From(law);
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(s.level[i], 2) << cv;
            ASSERT_EQ(s.velocity[i], 0);
            ASSERT_EQ(s.acceleration[i], 0);
        }
    }
    // With 20 %: the peak acceleration A up to u = 0.4, none at 0.6 and at 0.
    lumbrel::ProfilePartialTrapezoidal law;
    MyArray<double> u, f, df, d2f;
    law.AppendNormalizedSamples(1000, &u, &f, &df, &d2f);
    EXPECT_EQ(d2f[0], 0);
    EXPECT_DOUBLE_EQ(d2f[400], 4 / 0.96);
    EXPECT_EQ(d2f[600], 0);
}

// Every law's coefficients are the mask libraries' law factors, which the
// profile generator's tests hold against their sympy derivation.
TEST(MotionLaws, CoefficientsAreTheMaskLibrariesLawFactors) {
    struct Case {
        int index;
        std::vector<double> params;
        masks::LawFactors want;
    };
    const Case cases[] = {
        {1, {}, *masks::FixedLawFactors(masks::kRamp)},
        {2, {}, *masks::FixedLawFactors(masks::kTrapezoidal)},
        {3, {0.5}, masks::PartialTrapezoidalFactors(0.5)},
        {4, {}, *masks::FixedLawFactors(masks::kGenevaMechanism)},
        {5, {}, *masks::FixedLawFactors(masks::kSine)},
        {6, {}, *masks::FixedLawFactors(masks::kCubic)},
        {7, {0.3, 0.1}, masks::PartialCubicFactors(0.3, 0.1)},
        {8, {}, *masks::FixedLawFactors(masks::kCycloidal)},
        {9, {}, *masks::FixedLawFactors(masks::kModSine)},
        {10, {}, *masks::FixedLawFactors(masks::kModTrapezoidal)},
        {11, {}, *masks::FixedLawFactors(masks::kModSineConstVelocity)},
        {12, {0.1, 0.3}, masks::GenModSineFactors(0.1, 0.3)},
        {12, {0.1, 0.125}, masks::GenModSineFactors(0.1, 0.125)},
        {12, {0.2, 0.25}, masks::GenModSineFactors(0.2, 0.25)},
        {13, {}, *masks::FixedLawFactors(masks::k345Polynomial)},
        {14, {0, 20}, masks::Polynomial13579Factors(0, 20)},
        {14, {30, 45}, masks::Polynomial13579Factors(30, 45)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        std::unique_ptr<Wendrix> law(lumbrel::CreateMotionLaw(c.index));
        ASSERT_NE(law, nullptr);
        MyString message;
        if (!c.params.empty()) {
            MyArray<double> values;
            for (double v : c.params) values.Add(v);
            ASSERT_EQ(law->SetParameters(0, &values, &message, 1), 1) << message.ToUtf8();
        }
        ASSERT_EQ(law->ComputeDerived(0, &message), 1);
        EXPECT_EQ(law->GetPositionFactor(), c.want.Position);
        EXPECT_EQ(law->GetVelocityFactor(), c.want.Velocity);
        EXPECT_EQ(law->GetAccelerationFactor(), c.want.Acceleration);
        EXPECT_EQ(law->GetJerkFactor(), c.want.Jerk);
        EXPECT_EQ(law->GetInitialJerkFactor(), c.want.InitialJerk);
        EXPECT_EQ(law->GetCrossoverJerkFactor(), c.want.CrossoverJerk);
    }
    // With BM > 0 the velocity peaks away from the middle of the rise, above
    // the middle's 1.640625 - BM / 96.
    EXPECT_GT(masks::Polynomial13579Factors(0, 20).Velocity, 1.640625 - 20.0 / 96 + 0.1);
    // n < 2 alpha: the start's jerk is a quarter of the quarter cosine's
    // (69.6009 and 278.404 for alpha 20 %, n 25 %).
    const masks::LawFactors steep = masks::GenModSineFactors(0.2, 0.25);
    EXPECT_NEAR(steep.InitialJerk, 69.600906685086577, 1e-12 * 69.6);
    EXPECT_NEAR(steep.Jerk, 278.40362674034631, 1e-12 * 278.4);
}

TEST(MotionLaws, NormalisedGridAndParameterisedShapes) {
    // The grid is i / count; a count of 0 appends nothing.
    lumbrel::ProfilePolynomial13579 polynomial;
    MyArray<double> u, f, df, d2f;
    EXPECT_EQ(polynomial.AppendNormalizedSamples(0, &u, &f, &df, &d2f), 1);
    EXPECT_EQ(u.GetCount(), 0);
    EXPECT_EQ(polynomial.AppendNormalizedSamples(8, &u, &f, nullptr, &d2f), 1);
    EXPECT_EQ(u.GetCount(), 8);
    EXPECT_EQ(df.GetCount(), 0);
    EXPECT_EQ(u[3], 3.0 / 8);
    EXPECT_DOUBLE_EQ(f[4], 0.5);
    EXPECT_EQ(d2f[0], 0);

    // Partial Cubic's defaults: f(1/2) = 1/2 and the peak velocity 5/3.
    lumbrel::ProfilePartialCubic cubic;
    MyArray<double> cu, cf, cdf;
    cubic.AppendNormalizedSamples(1000, &cu, &cf, &cdf, nullptr);
    EXPECT_NEAR(cf[500], 0.5, 1e-12);
    EXPECT_NEAR(cdf[500], 5.0 / 3, 1e-12);

    // The general modified sine's constant velocity b K from 0.3 to 0.7.
    lumbrel::ProfileGeneralModifiedSineWithConstantVelocity general;
    MyArray<double> gu, gf, gdf;
    general.AppendNormalizedSamples(1000, &gu, &gf, &gdf, nullptr);
    EXPECT_NEAR(gdf[300], 1.37490, 1e-5);
    EXPECT_NEAR(gdf[699], 1.37490, 1e-5);
}

}  // namespace
