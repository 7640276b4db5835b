// Spirals and tori as objects: their default triangles, boxes, when they are
// rebuilt, and stored resolutions past the triangle limit.
#include "scene/GLSpiral.h"

#include <gtest/gtest.h>

#include "testing/scene/SceneGlContext.h"
#include "testing/scene/SceneXml.h"
#include "scene/GLTorus.h"

namespace {

using GLSpiralDrawTest = scene_test::GlContextTest;

void ExpectSpiralBox(GLMesh& mesh, const double expected[6]) {
    double box[6];
    ASSERT_EQ(1, mesh.GetBoundingBox(box));
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(expected[i], box[i], 1e-15) << i;
}

} // namespace

TEST(GLSpiralTest, DefaultsNamesAndBoxes) {
    GLSpiral spiral(nullptr, nullptr);
    GLTorus torus(nullptr, nullptr);
    EXPECT_STREQ(L"Spiral", spiral.GetNameText().GetString());
    EXPECT_STREQ(L"Torus", torus.GetNameText().GetString());
    EXPECT_EQ(GLBasicObject::kSpiral, spiral.GetKind());
    EXPECT_EQ(GLBasicObject::kTorus, torus.GetKind());
    EXPECT_EQ(-1, spiral.DisplayList);
    EXPECT_EQ(0, spiral.GetSurfaceCount()); // nothing before the first draw
    const double spiralBox[6] = {-0.55, -0.55, -0.55, 0.55, 0.55, 0.55};
    ExpectSpiralBox(spiral, spiralBox);
    spiral.CenterInOrigin = 0;
    const double standing[6] = {-0.55, -0.55, -0.05, 0.55, 0.55, 1.05};
    ExpectSpiralBox(spiral, standing);
    const double torusBox[6] = {-0.65, -0.65, -0.15, 0.65, 0.65, 0.15};
    ExpectSpiralBox(torus, torusBox);
    torus.CenterInOrigin = 0;
    ExpectSpiralBox(torus, torusBox);
}

TEST_F(GLSpiralDrawTest, BuiltAtTheFirstDrawAndKeptUntilARebuildRequest) {
    GLSpiral spiral(nullptr, nullptr);
    GLTorus torus(nullptr, nullptr);
    struct Case {
        GLPrimitive* mesh;
        int count;
    } cases[] = {{&spiral, 1600 + 28}, {&torus, 1600}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.count, c.mesh->GetShapeTriangleCount());
        ASSERT_EQ(1, c.mesh->DrawShape());
        EXPECT_EQ(1, c.mesh->IsMeshBuilt());
        ASSERT_EQ(1, c.mesh->GetSurfaceCount());
        // Drawn through vertex arrays: the triangles moved into the arrays.
        EXPECT_EQ(c.count, c.mesh->GetSurface(0)->ArrayTriangleCount);
    }
    // Reading keeps the surface; the rebuild request makes the next draw
    // build the new shape.
    scene_test::ParsedXml xml(L"<Torus3D><TorusNrSegments>1000</TorusNrSegments>"
                              L"<TorusPointsPerSegment>300</TorusPointsPerSegment></Torus3D>");
    ASSERT_EQ(1, torus.ReadXML(nullptr, xml.Root()));
    EXPECT_EQ(1, torus.IsMeshBuilt());
    torus.DrawShape();
    EXPECT_EQ(1600, torus.GetSurface(0)->ArrayTriangleCount);
    torus.ReleaseGLResources();
    EXPECT_EQ(0, torus.IsMeshBuilt());
    torus.DrawShape();
    EXPECT_EQ(320, torus.GetSurface(0)->ArrayTriangleCount); // past the resolution limit: 10 x 16
    // The centred and standing tori have the same corners.
    GLTorus standing(nullptr, nullptr);
    standing.CenterInOrigin = 0;
    standing.UseVertexArrays = 0;
    GLTorus centred(nullptr, nullptr);
    centred.UseVertexArrays = 0;
    standing.DrawShape();
    centred.DrawShape();
    ASSERT_EQ(1600, standing.GetSurface(0)->GetCount());
    for (int i = 0; i < 1600; ++i)
        for (int k = 0; k < 3; ++k)
            for (int a = 0; a < 3; ++a)
                ASSERT_EQ((*centred.GetSurface(0))[i].Vertices[k][a], (*standing.GetSurface(0))[i].Vertices[k][a]);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST(GLSpiralTest, StoredResolutionsPastTheTriangleLimitAreRefused) {
    GLSpiral spiral(nullptr, nullptr);
    // 4 S P past a million gives 10 rings per turn: a huge number of turns
    // would still pass the limit, and the settings before the read stay.
    scene_test::ParsedXml huge(L"<Spiral><NrTurns>4e6</NrTurns><Segments>1000</Segments>"
                               L"<PointsPerSegment>1000</PointsPerSegment><Height>3</Height></Spiral>");
    ASSERT_EQ(1, spiral.ReadXMLOld(nullptr, huge.Root()));
    EXPECT_EQ(5.0, spiral.NrTurns);
    EXPECT_EQ(50, spiral.Segments);
    EXPECT_EQ(16, spiral.PointsPerSegment);
    EXPECT_EQ(3.0, spiral.Height);
    scene_test::ParsedXml fine(L"<Spiral3D><SpiralNrTurns>2</SpiralNrTurns><SpiralNrSegments>600</SpiralNrSegments>"
                               L"<SpiralPointsPerSegment>500</SpiralPointsPerSegment></Spiral3D>");
    ASSERT_EQ(1, spiral.ReadXML(nullptr, fine.Root()));
    EXPECT_EQ(2.0, spiral.NrTurns);
    EXPECT_EQ(600, spiral.Segments);
    EXPECT_EQ(0, spiral.ReadXML(nullptr, nullptr));
    GLTorus torus(nullptr, nullptr);
    EXPECT_EQ(0, torus.ReadXMLOld(nullptr, nullptr));
}
