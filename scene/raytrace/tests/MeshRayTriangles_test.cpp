#include "scene/MeshRayTriangles.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "scene/GLSurface.h"

namespace {

// A texture one texel high whose red channel is the column number times 10
// (green 0, blue 255; alpha the column number when it has alpha).
struct Strip {
    std::vector<unsigned char> texels;
    RayTexture texture;
    Strip(int width, int height, bool alpha) {
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c) {
                texels.push_back(static_cast<unsigned char>(10 * c + 100 * r));
                texels.push_back(0);
                texels.push_back(255);
                if (alpha) texels.push_back(static_cast<unsigned char>(c));
            }
        texture = {texels.data(), width, height, alpha ? 1 : 0};
    }
};

double Red(const RayTexture& t, double u, double v) {
    double rgb[3] = {-1, -1, -1};
    double alpha = -1;
    if (!SampleRayTexture(t, u, v, rgb, &alpha)) return -1.0;
    return rgb[0] * 255.0;
}

const GLCOLOR kWhite{1, 1, 1, 1};

}  // namespace

TEST(MeshRayTriangles, TextureSamplingWrapsOnTexelPositions) {
    Strip s(5, 1, false);
    // x = 4 u; the pair is (ix - 1, ix) below fx 0.5, weights 0.5 - fx and 0.5 + fx.
    EXPECT_DOUBLE_EQ(0.0, Red(s.texture, 0.0, 0));     // x = 0: texels -1 and 0 clamp to 0
    EXPECT_DOUBLE_EQ(15.0, Red(s.texture, 0.5, 0));   // x = 2: texels 1 and 2
    EXPECT_DOUBLE_EQ(35.0, Red(s.texture, -0.25, 0)); // x = 4: texels 3 and 4
    EXPECT_DOUBLE_EQ(40.0, Red(s.texture, 1.25, 0));  // x = 5: column 4 twice
    EXPECT_DOUBLE_EQ(15.0, Red(s.texture, 3.0, 0));   // x = 12 -> 2
    EXPECT_DOUBLE_EQ(40.0, Red(s.texture, 2.5, 0));   // x = 10 -> 5 (a whole width stays W)
    EXPECT_DOUBLE_EQ(22.5, Red(s.texture, 0.6875, 0));  // x = 2.75: texels 2 and 3, 0.75 and 0.25
    double huge = Red(s.texture, 1e300, 0);
    EXPECT_GE(huge, 0.0);
    EXPECT_LE(huge, 40.0);
    EXPECT_GE(Red(s.texture, -1e300, 0), 0.0);
    // Coordinates that are not finite give no sample.
    EXPECT_EQ(-1.0, Red(s.texture, std::numeric_limits<double>::infinity(), 0));
    EXPECT_EQ(-1.0, Red(s.texture, 0, std::numeric_limits<double>::quiet_NaN()));
    // Nor does a texture without texels.
    RayTexture none;
    EXPECT_EQ(-1.0, Red(none, 0.5, 0.5));
}

TEST(MeshRayTriangles, TwoByTwoCentreIsTheFirstTexelAndAlphaIsNotInterpolated) {
    Strip s(2, 2, true);
    double rgb[3], alpha = -1;
    ASSERT_TRUE(SampleRayTexture(s.texture, 0.5, 0.5, rgb, &alpha));
    EXPECT_DOUBLE_EQ(0.0, rgb[0]);  // x = y = 0.5: texel (0, 0) with weight 1
    EXPECT_DOUBLE_EQ(1.0, rgb[2]);
    EXPECT_DOUBLE_EQ(0.0, alpha);
    // Between the columns the colour is mixed, the alpha is the first texel's.
    ASSERT_TRUE(SampleRayTexture(s.texture, 0.75, 0.0, rgb, &alpha));
    EXPECT_DOUBLE_EQ(2.5 / 255.0, rgb[0]);  // x = 0.75: texels 0 and 1, 0.75 and 0.25
    EXPECT_DOUBLE_EQ(0.0, alpha);
    ASSERT_TRUE(SampleRayTexture(s.texture, 1.0, 1.0, rgb, &alpha));
    EXPECT_DOUBLE_EQ(55.0 / 255.0, rgb[0]);  // x = y = 1: all four texels, a quarter each
    EXPECT_DOUBLE_EQ(0.0, alpha);
    ASSERT_TRUE(SampleRayTexture(s.texture, 1.5, 1.5, rgb, &alpha));
    EXPECT_DOUBLE_EQ(1.0 / 255.0, alpha);  // x = y = 1.5: texel (1, 1) twice each way
    EXPECT_DOUBLE_EQ(110.0 / 255.0, rgb[0]);
}

TEST(MeshRayTriangles, NearestHitWithAndWithoutTree) {
    MeshRayTriangles mesh;
    RayTraceRay ray;
    ray.origin = {0.1, 0.1, 10};
    ray.direction = {0, 0, -1};
    ray.nearestDistance = 100000.0;
    RayHitCell cell;
    // Without triangles: no tree, no hit.
    mesh.BuildRayTree();
    EXPECT_EQ(nullptr, mesh.RayTree);
    EXPECT_EQ(-1.0, mesh.IntersectRay(&ray, &cell));

    for (double z : {1.0, 4.0, 2.0}) {
        auto* t = new RayTriangle;
        // Corner normals apart, so that the hit's normal tells its weights.
        t->Set({-1, -1, z}, {1, -1, z}, {0, 1, z}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, &kWhite, &kWhite, &kWhite, 0);
        mesh.RayTriangles.Add(t);
    }
    // Without a tree the index of the nearest triangle goes to the cell.
    EXPECT_DOUBLE_EQ(6.0, mesh.IntersectRay(&ray, &cell));
    EXPECT_EQ(1, cell.index);
    RayHitRecord hit;
    ray.nearestDistance = 6.0;
    mesh.GetRayHit(&ray, &hit, &cell, nullptr, 15.0);
    EXPECT_DOUBLE_EQ(4.0, hit.point.z);

    mesh.BuildRayTree();
    ASSERT_NE(nullptr, mesh.RayTree);
    RayTraceRay again = ray;
    again.nearestDistance = 100000.0;
    RayHitCell treeCell;
    EXPECT_DOUBLE_EQ(6.0, mesh.IntersectRay(&again, &treeCell));
    EXPECT_EQ(mesh.RayTriangles[1], treeCell.triangle);
    EXPECT_DOUBLE_EQ(6.0, again.nearestDistance);
    // Both searches leave the kept hit's weights for its description.
    RayHitRecord treeHit;
    mesh.GetRayHit(&again, &treeHit, &treeCell, nullptr, 15.0);
    EXPECT_GT(treeHit.normal.x, 0.1);
    EXPECT_EQ(treeHit.normal.x, hit.normal.x);
    EXPECT_EQ(treeHit.normal.y, hit.normal.y);
    EXPECT_EQ(treeHit.normal.z, hit.normal.z);

    mesh.FreeRayTriangles();
    EXPECT_EQ(0, mesh.RayTriangles.GetSize());
    EXPECT_EQ(nullptr, mesh.RayTree);
}

TEST(MeshRayTriangles, TexturedHitTakesTheTextureTimesThePreparedColours) {
    MeshRayTriangles mesh;
    auto* t = new RayTriangle;
    const double uv0[2] = {0, 0}, uv1[2] = {1, 0}, uv2[2] = {0, 1};
    t->SetTextured({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, uv0, uv1, uv2, &kWhite, &kWhite,
                   &kWhite, 3.0);
    mesh.RayTriangles.Add(t);
    mesh.BuildRayTree();
    mesh.RayAmbient.Set(0.5, 0.5, 0.5);
    mesh.RayDiffuse.Set(1, 1, 1, 0.7);
    mesh.RaySpecular.Set(0.25, 0.25, 0.25);
    Strip s(2, 2, true);

    RayTraceRay ray;
    ray.origin = {0.25, 0.25, 1};
    ray.direction = {0, 0, -1};
    ray.nearestDistance = 100000.0;
    RayHitCell cell;
    ASSERT_DOUBLE_EQ(1.0, mesh.IntersectRay(&ray, &cell));
    RayHitRecord hit;
    mesh.GetRayHit(&ray, &hit, &cell, &s.texture, 42.0);
    // (u, v) = (0.25, 0.25): x = y = 0.25, texels 0 and 0 (clamped) and 0 and 1.
    EXPECT_DOUBLE_EQ(0.5, hit.ambient.blue);
    EXPECT_DOUBLE_EQ(1.0, hit.diffuse.blue);
    EXPECT_DOUBLE_EQ(0.25, hit.specular.blue);
    EXPECT_DOUBLE_EQ(0.0, hit.diffuse.alpha);  // the texel's alpha 0
    EXPECT_DOUBLE_EQ(42.0, hit.shininess);
    // Without a texture the triangle's own values stay.
    RayHitRecord plain;
    mesh.GetRayHit(&ray, &plain, &cell, nullptr, 42.0);
    EXPECT_DOUBLE_EQ(3.0, plain.shininess);
    EXPECT_DOUBLE_EQ(1.0, plain.diffuse.alpha);
}

TEST(MeshRayTriangles, SurfacesBecomeWorldTriangles) {
    GLSurface surface;
    const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0}, up[3] = {0, 0, 1};
    GLTriangle t = MakeFlatTriangle(a, b, c, up);
    t.Normals[1][0] = 3.0;  // a corner normal that is neither unit nor along z
    t.TexCoords[2][1] = 0.75;
    surface.Add(t);
    surface.SurfaceColors[1].Set(0.1, 0.2, 0.3, 0.4);
    // A quarter turn about z and a move, the mesh scaled (2, 1, 1).
    GLMATRIX world{{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1}};
    const GLCOLOR colour{1, 0, 0, 1}, second{1, 0, 0, 0.5}, third{0.5, 0.5, 0.5, 1};
    for (bool arrays : {false, true}) {
        if (arrays) {
            ASSERT_EQ(1, surface.BuildVertexArrays());
        }
        MeshRayTriangles mesh;
        ASSERT_EQ(1, mesh.AddSurface(surface, world, {2, 1, 1}, 0, colour, second, third, 15.0, 1));
        ASSERT_EQ(1, mesh.RayTriangles.GetSize());
        const RayTriangle& r = *mesh.RayTriangles[0];
        EXPECT_DOUBLE_EQ(5.0, r.p1.x);  // (2, 0, 0) turned onto y
        EXPECT_DOUBLE_EQ(8.0, r.p1.y);
        EXPECT_DOUBLE_EQ(4.0, r.p2.x);
        EXPECT_DOUBLE_EQ(7.0, r.p0.z);
        // Normals divided by the scale, turned and of unit length: (3, 0, 1)
        // becomes (1.5, 0, 1) and turns onto (0, 1.5, 1).
        EXPECT_DOUBLE_EQ(1.0, r.n0.z);
        EXPECT_NEAR(1.5 / std::sqrt(3.25), r.n1.y, 1e-15);
        EXPECT_NEAR(1.0 / std::sqrt(3.25), r.n1.z, 1e-15);
        EXPECT_EQ(1, r.textured);
        EXPECT_EQ(0.75, r.uv[2][1]);
        EXPECT_EQ(0.5, r.secondColour.alpha);
        EXPECT_EQ(15.0, r.value);
        // The surface's own colours when the mesh does not override them.
        ASSERT_EQ(1, mesh.AddSurface(surface, world, {1, 1, 1}, 1, colour, second, third, 15.0, 0));
        EXPECT_EQ(0.4, mesh.RayTriangles[1]->secondColour.alpha);
        EXPECT_EQ(0, mesh.RayTriangles[1]->textured);
    }
}

TEST(MeshRayTriangles, ColoursOfTheTrianglesAndOfTheHits) {
    MeshRayColorInput in;
    in.rgba[0] = 510;
    in.rgba[1] = 51;
    in.rgba[2] = -5;
    in.rgba[3] = 0.25;
    in.range01 = 0;
    in.specular[0] = 2.0;
    GLCOLOR colour, second, third;
    MeshRayTriangleColors(in, &colour, &second, &third);
    EXPECT_DOUBLE_EQ(2.0, colour.red);  // not limited
    EXPECT_DOUBLE_EQ(0.2, colour.green);
    EXPECT_EQ(1.0, colour.alpha);
    EXPECT_EQ(0.25, second.alpha);
    EXPECT_EQ(2.0, third.red);
    GLCOLOR ambient{9, 9, 9, 1}, diffuse{9, 9, 9, 1}, specular{9, 9, 9, 0.5};
    MeshRayColors(in, &ambient, &diffuse, &specular);
    EXPECT_DOUBLE_EQ(1.0, ambient.red);  // limited to 255 first
    EXPECT_DOUBLE_EQ(0.2, diffuse.green);
    EXPECT_EQ(0.0, diffuse.blue);        // and to 0 below
    EXPECT_EQ(0.25, diffuse.alpha);
    EXPECT_EQ(1.0, ambient.alpha);
    EXPECT_EQ(2.0, specular.red);
    EXPECT_EQ(0.5, specular.alpha);

    // In the 0..1 range a colour is limited to 1; through a colour map the
    // red value (times 255) picks the entry.
    in.range01 = 1;
    in.rgba[0] = 0.5;
    in.rgba[1] = 3.0;
    MeshRayColors(in, &ambient, &diffuse, &specular);
    EXPECT_EQ(1.0, ambient.green);
    uint32_t table[256] = {};
    table[127] = 0x00FF8040;  // red 0x40, green 0x80, blue 0xFF
    in.colorMap = table;
    MeshRayColors(in, &ambient, &diffuse, &specular);
    EXPECT_DOUBLE_EQ(64.0 / 255, ambient.red);
    EXPECT_DOUBLE_EQ(128.0 / 255, diffuse.green);
    EXPECT_DOUBLE_EQ(1.0, diffuse.blue);
    in.rgba[0] = std::numeric_limits<double>::quiet_NaN();
    table[0] = 0x000000FF;
    MeshRayColors(in, &ambient, &diffuse, &specular);
    EXPECT_DOUBLE_EQ(1.0, ambient.red);  // a value that is no number takes entry 0
}
