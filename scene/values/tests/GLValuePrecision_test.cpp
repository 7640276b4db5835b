// Vectors and orientations cut to six significant digits with negligible
// components set to +0, for a table of vectors, and per representation of
// an orientation.
#include <gtest/gtest.h>

#include <cmath>

#include "scene/GLOrientation.h"
#include "scene/GLVector.h"

namespace value_precision_test {

TEST(GLValuePrecision, VectorsKeepSixDigitsAndDropNegligibleComponents) {
    struct Case {
        double in[3];
        double out[3];
    } cases[] = {
        {{1.23456789, -2.0000004, 0.1}, {1.23457, -2.0, 0.1}},
        {{1.0, 1e-9, -1e-9}, {1.0, 0.0, 0.0}},           // 1e-9 * 1e8 = 0.1 < 1
        {{1.0, 2e-8, 0.0}, {1.0, 2e-8, 0.0}},            // 2 > 1: kept
        {{-0.0, 0.0, 3.0}, {0.0, 0.0, 3.0}},
        {{1234.56789, 0.005, 0.0}, {1234.57, 0.0, 0.0}},  // 0.005 * 1e8 < 1234.57^2
        {{1e-20, 0.0, 0.0}, {1e-20, 0.0, 0.0}},          // alone it is the whole vector
    };
    for (const Case& c : cases) {
        GLVector v;
        v.Set(c.in[0], c.in[1], c.in[2]);
        v.LimitPrecision();
        // The comparison allows a few units in the last place, because a value rounded to six
        // decimal digits need not be the very double of the literal. It also takes -0 and +0 as
        // equal, hence the sign checks below.
        EXPECT_DOUBLE_EQ(c.out[0], v.GetX()) << c.in[0];
        EXPECT_DOUBLE_EQ(c.out[1], v.GetY()) << c.in[1];
        EXPECT_DOUBLE_EQ(c.out[2], v.GetZ()) << c.in[2];
        EXPECT_FALSE(std::signbit(v.GetX()) && v.GetX() == 0.0) << "no -0";
        EXPECT_FALSE(std::signbit(v.GetY()) && v.GetY() == 0.0) << "no -0";
    }
}

TEST(GLValuePrecision, OrientationsLimitTheParametersOfTheirRepresentation) {
    GLOrientation bryant;
    // The squared length is about 2.52, so -1e-12 times 1e8 falls far below it and y must become
    // +0, not keep its minus sign.
    bryant.GetAngles().Set(0.52359877559, -1e-12, 1.5);
    bryant.LimitPrecision();
    EXPECT_DOUBLE_EQ(0.523599, bryant.GetAngles().GetX());
    EXPECT_EQ(0.0, bryant.GetAngles().GetY());
    EXPECT_FALSE(std::signbit(bryant.GetAngles().GetY()));

    GLOrientation directionUp;
    directionUp.SetOrientationType(0);
    directionUp.GetDirection().Set(1e-17, 0.333333333, 0.942809042);
    directionUp.GetUp().Set(0.0, 0.942809042, -0.333333333);
    directionUp.LimitPrecision();
    EXPECT_EQ(0.0, directionUp.GetDirection().GetX());
    EXPECT_DOUBLE_EQ(0.333333, directionUp.GetDirection().GetY());
    EXPECT_DOUBLE_EQ(-0.333333, directionUp.GetUp().GetZ());

    GLOrientation parameters;
    parameters.SetOrientationType(3);
    parameters.GetEulerParameters().Set(0.707106781, 0.0, 0.0);
    parameters.GetRotationParameter()->SetValue(0.707106781);
    // The fourth parameter is a value of its own beside the vector, so both must be rounded by the
    // one call.
    parameters.LimitPrecision();
    EXPECT_DOUBLE_EQ(0.707107, parameters.GetEulerParameters().GetX());
    EXPECT_DOUBLE_EQ(0.707107, parameters.GetRotationParameter()->GetValue());

    GLOrientation matrix;
    matrix.SetOrientationType(4);
    double before[16], after[16];
    // The elements are compared exactly with a copy taken before the call: for type 4 not even a
    // last digit may change.
    matrix.GetMatrix(before);
    matrix.LimitPrecision();
    matrix.GetMatrix(after);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(before[i], after[i]);
}

}  // namespace value_precision_test
