// What lines and arrows send to OpenGL (read back through the feedback
// buffer): a GL line from the position to the end, a cylinder along the
// segment, nothing for coinciding ends, and an arrow's two parts from the
// origin to the tip for positive and negative values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "testing/scene/SceneFeedback.h"
#include "testing/scene/SceneGlContext.h"
#include "scene/GLCylinder.h"
#include "scene/GLLine.h"
#include "scene/GLScene.h"
#include "scene/GLVectorArrow.h"

namespace {

using scene_test::FeedbackPrimitive;
using scene_test::ReadFeedback;

class GLLineArrowDrawTest : public scene_test::GlContextTest {};

// The smallest and largest corner coordinates of the primitives of a kind.
struct Extent {
    double lo[3] = {1e300, 1e300, 1e300};
    double hi[3] = {-1e300, -1e300, -1e300};
    int count = 0;
};

Extent Measure(const std::vector<FeedbackPrimitive>& primitives, int kind) {
    Extent e;
    for (const FeedbackPrimitive& p : primitives) {
        if (p.kind != kind) continue;
        ++e.count;
        for (const auto& c : p.corners)
            for (int k = 0; k < 3; ++k) {
                e.lo[k] = std::min(e.lo[k], c[k]);
                e.hi[k] = std::max(e.hi[k], c[k]);
            }
    }
    return e;
}

// Feedback coordinates are window positions of 1/100 unit.
constexpr double kFeedbackTolerance = 0.011;

}  // namespace

TEST_F(GLLineArrowDrawTest, LinesDrawTheirSegment) {
    GLScene scene;
    auto* root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
    scene.SetRootFrame(root);
    auto* line = new GLLine(&scene, root);
    line->GetPosition().Set(1, 0, 0);
    line->GetEndPosition().Set(1, 3, 0);

    Extent e = Measure(ReadFeedback([&] { line->Render(true, 0); }), FeedbackPrimitive::kLine);
    ASSERT_EQ(1, e.count);
    const double segment[6] = {1, 0, 0, 1, 3, 0};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(segment[k], e.lo[k], kFeedbackTolerance) << k;
        EXPECT_NEAR(segment[k + 3], e.hi[k], kFeedbackTolerance) << k;
    }

    // As a cylinder of diameter 0.5 around the segment.
    line->SetUseCylinder(1);
    line->cylinderThickness = 0.5;
    const std::vector<FeedbackPrimitive> cylinder = ReadFeedback([&] { line->Render(true, 0); });
    e = Measure(cylinder, FeedbackPrimitive::kPolygon);
    EXPECT_GT(e.count, 15);
    const double tube[6] = {0.75, 0, -0.25, 1.25, 3, 0.25};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(tube[k], e.lo[k], kFeedbackTolerance) << k;
        EXPECT_NEAR(tube[k + 3], e.hi[k], kFeedbackTolerance) << k;
    }
    for (const FeedbackPrimitive& p : cylinder)
        for (const auto& c : p.corners) EXPECT_LE(std::hypot(c[0] - 1, c[2]), 0.25 + kFeedbackTolerance);

    // Coinciding ends draw nothing.
    line->GetEndPosition().Set(1, 0, 0);
    EXPECT_TRUE(ReadFeedback([&] { line->Render(true, 0); }).empty());
    line->SetUseCylinder(0);
    EXPECT_TRUE(ReadFeedback([&] { line->Render(true, 0); }).empty());
}

TEST_F(GLLineArrowDrawTest, ArrowsDrawShaftAndConeToTheTip) {
    GLScene scene;
    auto* root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
    scene.SetRootFrame(root);
    auto* arrow = new GLVectorArrow(&scene, root);
    const struct Case {
        double value;
        double lo, hi;
    } cases[] = {{2, 0, 2.5}, {-2, -2.5, 0}};
    for (const Case& c : cases) {
        arrow->GetVectorValue()->SetValue(c.value);
        arrow->UpdateOrientation(true);
        const Extent e = Measure(ReadFeedback([&] { arrow->Render(true, 0); }), FeedbackPrimitive::kPolygon);
        EXPECT_GT(e.count, 30) << c.value;
        EXPECT_NEAR(c.lo, e.lo[2], kFeedbackTolerance) << c.value;
        EXPECT_NEAR(c.hi, e.hi[2], kFeedbackTolerance) << c.value;
        // The cone's base is the widest part.
        EXPECT_NEAR(-0.25, e.lo[0], kFeedbackTolerance) << c.value;
        EXPECT_NEAR(0.25, e.hi[1], kFeedbackTolerance) << c.value;
    }
}
