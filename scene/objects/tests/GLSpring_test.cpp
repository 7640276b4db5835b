// Springs: the coil of the default spring, the tube a draw issues, end
// frames that move the spring without a rebuild, degenerate springs that
// draw nothing, the sizes of the arrays and the mouse and scale rules.
#include "scene/GLSpring.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "testing/scene/SceneGlContext.h"
#include "testing/scene/SceneRenamingValue.h"

namespace {

using GLSpringDrawTest = scene_test::GlContextTest;

// The triangles the drawing issues (read back through the feedback buffer)
// and whether every coordinate was a number.
struct SpringIssued {
    // A polygon with n corners counts as n - 2 triangles, so the sum does not change when GL hands
    // a shape back as larger polygons.
    int triangles = 0;
    bool finite = true;
};

// Draws the spring once in feedback mode and walks the records GL wrote instead of pixels. With
// GL_3D a polygon record is a token, a corner count n and 3n coordinates: a triangle takes 2 + 9 =
// 11 floats, so the 3026 triangles of the largest case need 33286 of the 262144 floats.
SpringIssued DrawSpringFeedback(GLSpring& spring) {
    std::vector<GLfloat> buffer(1 << 18);
    // GL wants the buffer before the switch to feedback mode; the other way round the switch is an
    // error.
    glFeedbackBuffer((GLsizei)buffer.size(), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    spring.DrawShape();
    // Leaving feedback mode returns the number of floats written, or a negative number when the
    // buffer was too small. In that case the loop below does not run and the count stays 0.
    const GLint used = glRenderMode(GL_RENDER);
    SpringIssued out;
    EXPECT_GE(used, 0);
    for (GLint i = 0; i < used;) {
        EXPECT_EQ(GL_POLYGON_TOKEN, (int)buffer[i]);
        const int n = (int)buffer[i + 1];
        out.triangles += n - 2;
        for (int k = 0; k < 3 * n; ++k)
            if (!std::isfinite(buffer[i + 2 + k])) out.finite = false;
        // Steps over the token, the corner count and the coordinates to the next record.
        i += 2 + 3 * n;
    }
    return out;
}

// Feedback comes after clipping and culling, so a spring that left this box or had its back faces
// culled would give another triangle count. The springs drawn here must therefore fit within 3
// units of the origin.
void SetUpSpringView() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-3, 3, -3, 3, -3, 3);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
}

} // namespace

TEST(GLSpringTest, DefaultSpringWindsItsCoilToTheSolidLength) {
    GLSpring spring(nullptr, nullptr);
    EXPECT_STREQ(L"Spring", spring.GetNameText().GetString());
    EXPECT_EQ(GLBasicObject::kSpring, spring.GetKind());
    // 100 intervals have 101 end points, and there is one frame for each point.
    EXPECT_EQ(101, spring.GetPathPoints().GetCount());
    EXPECT_EQ(101, spring.GetFrames().GetCount());
    ASSERT_EQ(1, spring.ComputeSpringGeometry());
    // (10 (0.05 + 0.5 pi) - 1) / (10 pi) and atan2(10 pi r, 1).
    EXPECT_NEAR(0.48408, spring.GetCoilRadius(), 5e-6);
    EXPECT_NEAR(86.24, spring.GetPitchAngle() * 180 / M_PI, 5e-3);
    // The centre line ends at the end position; the wound frames lie on
    // the coil's radius around it.
    const GLVECTOR& last = spring.GetPathPoints()[100];
    EXPECT_NEAR(1.0, last.z, 1e-15);
    // Elements 12 and 13 are the frame's x and y translation. The default spring runs along z, so
    // their hypotenuse is the distance from the centre line.
    const GLMATRIX& f = spring.GetFrames()[50];
    EXPECT_NEAR(spring.GetCoilRadius(), std::hypot(f.m[12], f.m[13]), 1e-12);

    // A stretched spring is a straight tube; moving the end needs no rebuild.
    spring.GetEndPosition().GetZValue()->SetValue(20);
    ASSERT_EQ(1, spring.ComputeSpringGeometry());
    EXPECT_EQ(0.0, spring.GetCoilRadius());
    EXPECT_NEAR(20.0, spring.GetPathPoints()[100].z, 1e-13);
    EXPECT_NEAR(0.0, spring.GetFrames()[50].m[12], 1e-15);
}

// Each case runs with the three valid spring types, and what counts is the 0 from
// ComputeSpringGeometry; the results of the setters are not looked at.
TEST(GLSpringTest, DegenerateSpringsComputeNothing) {
    struct Case {
        const char* what;
        std::function<void(GLSpring&)> set;
    } cases[] = {
        {"end on the start", [](GLSpring& s) { s.GetEndPosition().Set(0, 0, 0); }},
        {"end on the start, turned", [](GLSpring& s) {
             // Start and end meet away from the origin and the end frame is turned: the missing
             // distance alone makes the spring degenerate, whatever the angles are.
             s.GetEndPosition().Set(1, 2, 3);
             s.GetPosition().Set(1, 2, 3);
             s.GetEndOrientation().GetAngles().Set(0.3, 1.0, -2.0);
         }},
        {"zero wire radius", [](GLSpring& s) { s.SetWireRadius(0); }},
        {"negative wire radius", [](GLSpring& s) { s.SetWireRadius(-0.1); }},
        {"type outside 0..2", [](GLSpring& s) { s.SpringType = 3; }},
        {"no path intervals", [](GLSpring& s) { s.SetSpringAccuracy(0); }},
        {"no ring points", [](GLSpring& s) { s.SetCircleElements(0); }},
        {"end that is not a number", [](GLSpring& s) { s.GetEndPosition().Set(NAN, 0, 1); }},
        {"infinite end", [](GLSpring& s) { s.GetEndPosition().Set(0, INFINITY, 1); }},
    };
    for (const Case& c : cases) {
        for (int type : {0, 1, 2}) {
            SCOPED_TRACE(c.what);
            GLSpring spring(nullptr, nullptr);
            // The type goes in before the case's own change, so the case that sets type 3
            // overrides it.
            spring.SpringType = type;
            c.set(spring);
            EXPECT_EQ(0, spring.ComputeSpringGeometry()) << "type " << type;
        }
    }
}

TEST_F(GLSpringDrawTest, OneDrawIssuesTwoFansAndTwoTrianglesPerRingPoint) {
    SetUpSpringView();
    struct Case {
        int type, representation, accuracy, elements;
    } cases[] = {{1, 1, 100, 15}, {0, 1, 10, 3}, {2, 0, 7, 8}, {1, 2, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GLSpring spring(nullptr, nullptr);
        spring.SpringType = c.type;
        spring.SpringRepresentation = c.representation;
        ASSERT_EQ(1, spring.SetSpringAccuracy(c.accuracy));
        ASSERT_EQ(1, spring.SetCircleElements(c.elements));
        // Moved off the z axis and turned, so that the two ends have different frames, yet still
        // inside the view box.
        spring.GetEndPosition().Set(0.5, -0.3, 1.2);
        spring.GetEndOrientation().GetAngles().Set(0.4, 0.2, -0.1);
        const SpringIssued issued = DrawSpringFeedback(spring);
        EXPECT_TRUE(issued.finite);
        // For 10 intervals of 3 ring points that is 2 x 10 x 3 = 60 triangles on the side and one
        // in each end fan, 62 together.
        EXPECT_EQ(GLSpring::SpringTriangleCount(c.accuracy, c.elements), issued.triangles);
    }
    // 100 intervals of 15 points: 3000 triangles and two fans of 13.
    EXPECT_EQ(3026, GLSpring::SpringTriangleCount(100, 15));
    // A degenerate spring draws nothing and fails nothing.
    GLSpring flat(nullptr, nullptr);
    // The start is still at the origin, so the spring has no length.
    flat.GetEndPosition().Set(0, 0, 0);
    EXPECT_EQ(0, DrawSpringFeedback(flat).triangles);
    // GL keeps an error until it is asked for, so this check also covers the draws of the loop
    // above.
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST(GLSpringTest, ArraysFollowTheCountsAndTheLimitRefusesHugeOnes) {
    GLSpring spring(nullptr, nullptr);
    ASSERT_EQ(1, spring.SetSpringAccuracy(10));
    EXPECT_EQ(11, spring.GetPathPoints().GetCount());
    EXPECT_EQ(11, spring.GetFrames().GetCount());
    // 2 x 10^6 x 15 triangles would pass the limit: refused, nothing changes.
    EXPECT_EQ(0, spring.SetSpringAccuracy(1000000));
    EXPECT_EQ(10, spring.GetSpringAccuracy());
    EXPECT_EQ(11, spring.GetPathPoints().GetCount());
    // With 10 intervals this would be about 2 x 10 x 10^6 = 20 million triangles, so the same
    // limit holds for the ring points and the 15 stays.
    EXPECT_EQ(0, spring.SetCircleElements(1000000));
    EXPECT_EQ(15, spring.GetCircleElements());
    ASSERT_EQ(1, spring.SetCircleElements(4));
    spring.SetWireRadius(0.2);
    ASSERT_EQ(1, spring.ComputeSpringGeometry());
    EXPECT_EQ(0.2, spring.GetWireRadius());
}

TEST(GLSpringTest, MouseScaleBoxAndValues) {
    GLSpring spring(nullptr, nullptr);
    EXPECT_FALSE(spring.IsMovable(false));
    EXPECT_FALSE(spring.IsRotatable(false));
    EXPECT_FALSE(spring.IsScalable(false));
    spring.GetPosition().Set(1, 2, 3);
    spring.GetEndPosition().Set(2, 0, 7);
    spring.GetMeshScale().Set(2, 2, 2);
    // Scaling moves both ends, (1, 2, 3) to (0.5, 1, 1.5) and (2, 0, 7) to (1, 0, 3.5), and leaves
    // the mesh scale alone.
    spring.ScaleBy(0.5);
    EXPECT_EQ(0.5, spring.GetPosition().GetX());
    EXPECT_EQ(3.5, spring.GetEndPosition().GetZ());
    EXPECT_EQ(2.0, spring.GetMeshScale().GetX());
    double box[6];
    ASSERT_EQ(1, spring.GetBoundingBox(box));
    // The box is given from the start of the spring: first the origin, then end minus start, (1 -
    // 0.5, 0 - 1, 3.5 - 1.5). The mesh scale of 2 does not enter.
    const double expected[6] = {0, 0, 0, 0.5, -1, 2};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], box[i]) << i;

    GLValueList values;
    GLObjectList objects;
    EXPECT_FALSE(spring.CollectVariableValues(values, objects));
    std::vector<std::wstring> renames;
    spring.GetEndPosition().SetZ(new scene_test::RenamingValue(L"Model\\x", &renames));
    spring.GetEndOrientation().GetAngles().SetX(new scene_test::RenamingValue(L"Model\\phi", &renames));
    spring.GetEndOrientation().SetRotationAngleValue(new scene_test::RenamingValue(L"Other\\w", &renames));
    EXPECT_TRUE(spring.CollectVariableValues(values, objects));
    EXPECT_EQ(2, values.GetCount()); // the rotation parameter counts for Euler parameters only
    // The rename reaches the rotation parameter too, although it was not collected; its path stays
    // because it does not begin with Model.
    spring.RenameVariables(MyString(L"Model"), MyString(L"Plant"));
    EXPECT_EQ((std::vector<std::wstring>{L"Plant\\x", L"Plant\\phi", L"Other\\w"}), renames);
}
