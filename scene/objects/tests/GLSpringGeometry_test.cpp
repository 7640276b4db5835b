// The spring's centre lines, frames and coil against numpy
// (tests/data/spiral_spring_reference.py), the default spring's coil radius and
// pitch, and degenerate springs that never give numbers that are not ones.
#include "scene/GLSpringGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "testing/TestData.h"

namespace {

const testing_support::NamedRows& SpringReferences() {
    static const testing_support::NamedRows rows =
        testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "spiral_spring_reference.txt"));
    return rows;
}

GLMATRIX SpringEndFrame() {
    GLMATRIX m;
    const std::vector<double>& row = SpringReferences().at("spring_end").at(0);
    for (int i = 0; i < 16; ++i)
        m.m[i] = row.at(i);
    return m;
}

void ExpectSpringFrames(const std::vector<GLMATRIX>& frames, const std::string& name) {
    const auto& rows = SpringReferences().at(name);
    ASSERT_EQ(rows.size(), frames.size());
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 3; ++r)
                EXPECT_NEAR(rows[i][3 * c + r], frames[i].m[4 * c + r], 1e-12)
                    << name << " frame " << i << " column " << c << " row " << r;
}

bool SpringFramesAreFinite(const std::vector<GLMATRIX>& frames) {
    for (const GLMATRIX& f : frames)
        for (double v : f.m)
            if (!std::isfinite(v)) return false;
    return true;
}

} // namespace

TEST(GLSpringGeometryTest, CentreLinesOfTheThreeTypesMatchTheReferenceScript) {
    const GLMATRIX end = SpringEndFrame();
    for (int type = 0; type <= 2; ++type) {
        SCOPED_TRACE(type);
        const auto& rows = SpringReferences().at("spring_path_" + std::to_string(type));
        std::vector<GLVECTOR> points(rows.size());
        ASSERT_EQ(1, SpringCentreLine(type, &end, (int)points.size(), points.data()));
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_NEAR(rows[i][0], points[i].x, 1e-12) << "point " << i;
            EXPECT_NEAR(rows[i][1], points[i].y, 1e-12) << "point " << i;
            EXPECT_NEAR(rows[i][2], points[i].z, 1e-12) << "point " << i;
        }
        // Every line ends exactly at the end frame's origin.
        EXPECT_EQ(end.m[12], points.back().x);
        EXPECT_EQ(end.m[14], points.back().z);
    }
    GLVECTOR unused[4];
    EXPECT_EQ(0, SpringCentreLine(3, &end, 4, unused));
    EXPECT_EQ(0, SpringCentreLine(-1, &end, 4, unused));
    EXPECT_EQ(0, SpringCentreLine(0, &end, 1, unused));
}

TEST(GLSpringGeometryTest, FramesAndCoilMatchTheReferenceScript) {
    const GLMATRIX end = SpringEndFrame();
    const int n = (int)SpringReferences().at("spring_frame_1").size();
    std::vector<GLVECTOR> points(n);
    std::vector<GLMATRIX> frames(n);
    SpringCentreLine(1, &end, n, points.data());
    ComputeSpringFrames(points.data(), n, frames.data());
    ExpectSpringFrames(frames, "spring_frame_1");
    double radius = 0, pitch = 0;
    CoilSpringFrames(frames.data(), n, 1, 5, 0.05, 0.5, &radius, &pitch);
    EXPECT_NEAR(SpringReferences().at("spring_coil_radius")[0][0], radius, 1e-12);
    EXPECT_NEAR(SpringReferences().at("spring_pitch_degrees")[0][0], pitch * 180 / M_PI, 1e-10);
    ExpectSpringFrames(frames, "spring_coil_1");
}

TEST(GLSpringGeometryTest, DefaultSpringHasTheCoilRadiusAndPitchOfItsSolidLength) {
    // From (0, 0, 0) to (0, 0, 1), identity orientations, the cubic curve of
    // 101 points: length 1, radius (10 (0.05 + 0.5 pi) - 1) / (10 pi).
    GLMATRIX end;
    SetGLIdentity(&end);
    end.m[14] = 1;
    std::vector<GLVECTOR> points(101);
    std::vector<GLMATRIX> frames(101);
    ASSERT_EQ(1, SpringCentreLine(1, &end, 101, points.data()));
    ComputeSpringFrames(points.data(), 101, frames.data());
    EXPECT_NEAR(1.0, SpringCentreLineLength(frames.data(), 101, 1), 1e-12);
    double radius = 0, pitch = 0;
    CoilSpringFrames(frames.data(), 101, 1, 5, 0.05, 0.5, &radius, &pitch);
    EXPECT_NEAR(0.48408, radius, 5e-6);
    EXPECT_NEAR(86.24, pitch * 180 / M_PI, 5e-3);
    EXPECT_NEAR(SpringReferences().at("spring_default")[0][0], radius, 1e-12);
    EXPECT_NEAR(SpringReferences().at("spring_default")[0][1], pitch * 180 / M_PI, 1e-10);
    // Types 0 and 2 give the same straight line; type 1 bunches its points
    // towards both ends.
    std::vector<GLVECTOR> straight(11), screw(11), cubic(11);
    SpringCentreLine(0, &end, 11, straight.data());
    SpringCentreLine(2, &end, 11, screw.data());
    SpringCentreLine(1, &end, 11, cubic.data());
    for (int i = 0; i < 11; ++i) {
        EXPECT_NEAR(straight[i].z, screw[i].z, 1e-15);
        EXPECT_EQ(0.0, screw[i].x);
    }
    EXPECT_LT(cubic[1].z, straight[1].z);
    EXPECT_GT(cubic[9].z, straight[9].z);
}

TEST(GLSpringGeometryTest, CoilRadiusOverTheLength) {
    struct Case {
        double length;
        int turns;
        double wire, rest, radius;
    } cases[] = {
        {0.2, 5, 0.05, 0.5, 0.5},                                       // shorter than solid: rest radius
        {0.5, 5, 0.05, 0.5, (0.5 + 5 * M_PI - 0.5) / (10 * M_PI)},      // exactly solid
        {16.3, 5, 0.05, 0.5, 0.0},                                      // past 2 c (d + pi e)
        {1.0, 0, 0.05, 0.5, 0.0},                                       // no turns: straight tube
        {0.0, 0, 0.05, 0.5, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.radius, SpringCoilRadius(c.length, c.turns, c.wire, c.rest), 1e-15) << c.length;
}

TEST(GLSpringGeometryTest, TwistsRoundTripAndHalfTurnsStayFinite) {
    // exp(log T) = T, also for a half turn, where the antisymmetric part of
    // the rotation vanishes.
    struct Case {
        const char* what;
        double twist[6];
    } cases[] = {
        {"general", {0.3, -0.4, 1.2, 0.5, 1.0, -2.0}},
        {"small angle", {1e-6, 2e-6, 0, 1, 2, 3}},
        {"pure translation", {0, 0, 0, 1, -1, 0.5}},
        {"half turn", {0, M_PI, 0, 0.2, 0.1, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GLMATRIX t, back;
        TwistToTransformation(c.twist, &t);
        double twist[6];
        TransformationToTwist(&t, twist);
        for (double v : twist)
            EXPECT_TRUE(std::isfinite(v));
        TwistToTransformation(twist, &back);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(t.m[i], back.m[i], 1e-12) << i;
        // The screw line of a half turn is finite and ends at t.
        std::vector<GLVECTOR> points(9);
        ASSERT_EQ(1, SpringCentreLine(2, &t, 9, points.data()));
        for (const GLVECTOR& p : points)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_NEAR(t.m[12], points[7].x + (points[8].x - points[7].x), 1e-15);
    }
}

TEST(GLSpringGeometryTest, ZeroLengthLinesGiveFiniteFrames) {
    // The end frame on the start frame: every segment is zero.
    GLMATRIX end;
    SetGLIdentity(&end);
    for (int type = 0; type <= 2; ++type) {
        std::vector<GLVECTOR> points(6);
        std::vector<GLMATRIX> frames(6);
        ASSERT_EQ(1, SpringCentreLine(type, &end, 6, points.data()));
        ComputeSpringFrames(points.data(), 6, frames.data());
        double radius = 0, pitch = 0;
        CoilSpringFrames(frames.data(), 6, type, 5, 0.05, 0.5, &radius, &pitch);
        EXPECT_TRUE(SpringFramesAreFinite(frames)) << type;
        EXPECT_EQ(0.0, SpringCentreLineLength(frames.data(), 6, type));
    }
    // A line straight down: the first normal comes from the second axis.
    GLVECTOR down[2] = {{0, 0, 0}, {0, 0, -2}};
    GLMATRIX frames[2];
    ComputeSpringFrames(down, 2, frames);
    EXPECT_TRUE(SpringFramesAreFinite({frames[0], frames[1]}));
    EXPECT_NEAR(1.0, std::fabs(frames[0].m[4]), 1e-15); // normal (+-1, 0, 0)
    EXPECT_EQ(-1.0, frames[0].m[2]);                    // tangent down
}
