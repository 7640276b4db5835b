// Meshes as ray-tracer meshes: ray triangles in world coordinates with the
// mesh scale, the colours of the triangles and of the hits (plain, 0..255,
// colour map), the texture sampled at a hit, the empty mesh, freeing, and
// the renaming of every bound value of a mesh.
#include "scene/GLMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/PathLists.h"
#include "platform/text.h"
#include "scene/GLScene.h"
#include "scene/TextureData.h"
#include "testing/TestData.h"

namespace {

// A mesh of the triangles it is given (normals (0, 0, 1) unless given).
class RayMesh : public GLMesh {
public:
    explicit RayMesh(GLScene* scene, GLBasicObject* parent = nullptr) : GLMesh(kCube, scene, parent) {}
    int DrawShape() override { return 1; }
    GLSurface* AddTriangle(const double a[3], const double b[3], const double c[3]) {
        const double n[3] = {0, 0, 1};
        return AddTriangle(a, b, c, n);
    }
    GLSurface* AddTriangle(const double a[3], const double b[3], const double c[3], const double n[3]) {
        auto* surface = new GLSurface(4);
        surface->Add(MakeFlatTriangle(a, b, c, n));
        AddSurface(surface);
        return surface;
    }
    // The hooks of exact shapes, open to the tests.
    using GLMesh::PrepareRayColors;
    using GLMesh::SetRayHitColors;
    // Every mesh value bound to a renaming value (see below).
    void BindAll(std::vector<GLValue*>* bound);
};

const double kA[3] = {0, 0, 0}, kB[3] = {1, 0, 0}, kC[3] = {0, 1, 0};

void ExpectVector(const GLVECTOR& v, double x, double y, double z, const char* what) {
    EXPECT_NEAR(x, v.x, 1e-12) << what;
    EXPECT_NEAR(y, v.y, 1e-12) << what;
    EXPECT_NEAR(z, v.z, 1e-12) << what;
}

void ExpectColor(const GLCOLOR& c, double r, double g, double b, double a, const char* what) {
    EXPECT_DOUBLE_EQ(r, c.red) << what;
    EXPECT_DOUBLE_EQ(g, c.green) << what;
    EXPECT_DOUBLE_EQ(b, c.blue) << what;
    EXPECT_DOUBLE_EQ(a, c.alpha) << what;
}

// A ray along -z through (x, y) from z = 5.
RayTraceRay DownRay(double x, double y) {
    RayTraceRay ray;
    ray.origin = {x, y, 5};
    ray.direction = {0, 0, -1};
    ray.nearestDistance = 100000;
    return ray;
}

}  // namespace

TEST(GLMeshRayTraceTest, TrianglesInWorldCoordinatesWithTheMeshScale) {
    GLScene scene;
    auto* root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
    scene.SetRootFrame(root);
    RayMesh mesh(&scene, root);
    mesh.AddTriangle(kA, kB, kC);
    mesh.GetMeshScale().Set(2, 1, 1);
    mesh.CollectRayPrimitives(nullptr);
    ASSERT_EQ(1, mesh.RayData.RayTriangles.GetSize());
    const RayTriangle* t = mesh.RayData.RayTriangles[0];
    ExpectVector(t->p1, 2, 0, 0, "x doubled");
    ExpectVector(t->p2, 0, 1, 0, "y kept");
    ExpectVector(t->n0, 0, 0, 1, "normal unscaled");
    mesh.FreeRayTriangles();
    EXPECT_EQ(0, mesh.RayData.RayTriangles.GetSize());

    // Moved by (1, 2, 3) and turned 90 degrees about z: corner = R (s v) + t.
    mesh.GetPosition().Set(1, 2, 3);
    mesh.GetOrientation().SetOrientationType(1);
    mesh.GetOrientation().GetAngles().Set(0, 0, 90);
    mesh.GetOrientation().ComputeMatrix();
    GLMATRIX world;
    mesh.GetMatrixRelativeTo(nullptr, &world, false);
    mesh.CollectRayPrimitives(nullptr);
    ASSERT_EQ(1, mesh.RayData.RayTriangles.GetSize());
    t = mesh.RayData.RayTriangles[0];
    const GLVECTOR scaled{2, 0, 0};
    GLVECTOR expected;
    TransformGLPoint(&expected, &world, &scaled);
    ExpectVector(t->p1, expected.x, expected.y, expected.z, "turned corner");
    ExpectVector(t->p0, 1, 2, 3, "origin at the position");
    // A turn about z keeps the normal (0, 0, 1).
    ExpectVector(t->n2, 0, 0, 1, "turned normal");
}

// A normal stays perpendicular to its surface under any mesh scale and any
// scale of the object, as GL turns the normals of a scaled mesh it draws:
// the corner normals of a flat triangle in the plane x + z = 1 (normal
// (1, 0, 1) / sqrt 2) are the world triangle's own unit normal, on the
// outside (the other way round for a mirroring scale, which turns the
// triangle's corners the other way). Only turned, a stretched sphere was lit
// as the unstretched one: traced as triangles, an ellipsoid of radii 3, 1, 1
// differed from its exact form by 30 of 255 on average.
TEST(GLMeshRayTraceTest, NormalsStayPerpendicularToTheScaledSurface) {
    struct ScaleCase {
        const char* name;
        double mesh[3], object[3];
        double angle;  // turn about y, degrees
        int mirrored;
    };
    const ScaleCase cases[] = {
        {"even", {2, 2, 2}, {1, 1, 1}, 0, 0},
        {"mesh stretched along x", {3, 1, 1}, {1, 1, 1}, 0, 0},
        {"mesh uneven", {0.5, 2, 4}, {1, 1, 1}, 0, 0},
        {"mesh uneven and turned", {0.5, 2, 4}, {1, 1, 1}, 30, 0},
        {"mesh flattened along z", {1, 1, 0}, {1, 1, 1}, 0, 0},
        {"mesh mirrored along x", {-2, 1, 1}, {1, 1, 1}, 0, 1},
        {"object stretched along x", {1, 1, 1}, {3, 1, 1}, 0, 0},
        {"object and mesh uneven, turned", {0.5, 2, 4}, {1, 3, 0.7}, 50, 0},
    };
    const double a[3] = {1, 0, 0}, b[3] = {1, 1, 0}, c[3] = {0, 0, 1};
    const double n[3] = {std::sqrt(0.5), 0, std::sqrt(0.5)};
    for (const ScaleCase& k : cases) {
        GLScene scene;
        auto* root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
        scene.SetRootFrame(root);
        RayMesh mesh(&scene, root);
        mesh.AddTriangle(a, b, c, n);
        mesh.GetMeshScale().Set(k.mesh[0], k.mesh[1], k.mesh[2]);
        mesh.GetScale().Set(k.object[0], k.object[1], k.object[2]);
        mesh.GetOrientation().SetOrientationType(1);
        mesh.GetOrientation().GetAngles().Set(0, k.angle, 0);
        mesh.GetOrientation().ComputeMatrix();
        mesh.CollectRayPrimitives(nullptr);
        ASSERT_EQ(1, mesh.RayData.RayTriangles.GetSize()) << k.name;
        const RayTriangle* t = mesh.RayData.RayTriangles[0];
        const double sign = k.mirrored ? -1 : 1;
        for (const GLVECTOR* corner : {&t->n0, &t->n1, &t->n2})
            ExpectVector(*corner, sign * t->normal.x, sign * t->normal.y, sign * t->normal.z, k.name);
    }
}

TEST(GLMeshRayTraceTest, HitsThroughTheTreeWithTheTriangleAndPreparedColours) {
    GLScene scene;
    RayMesh mesh(&scene);
    mesh.AddTriangle(kA, kB, kC);
    mesh.GetColorValue().SetValues(0.2, 0.4, 0.6, 0.5);
    mesh.GetSpecularColor().Set(0.1, 0.2, 0.3);
    mesh.CollectRayPrimitives(nullptr);
    mesh.BuildRayTree();
    ASSERT_NE(nullptr, mesh.RayData.RayTree);

    RayTraceRay ray = DownRay(0.25, 0.25);
    RayHitCell cell;
    EXPECT_DOUBLE_EQ(5.0, mesh.IntersectRay(&ray, &cell));
    EXPECT_EQ(mesh.RayData.RayTriangles[0], cell.triangle);
    RayHitRecord hit;
    mesh.GetRayHit(&ray, &hit, &cell);
    ExpectVector(hit.point, 0.25, 0.25, 0, "hit point");
    ExpectColor(hit.ambient, 0.2, 0.4, 0.6, 1.0, "triangle colour");
    ExpectColor(hit.diffuse, 0.2, 0.4, 0.6, 0.5, "second colour");
    ExpectColor(hit.specular, 0.1, 0.2, 0.3, 1.0, "specular");
    EXPECT_EQ(0.5, mesh.GetRayColorAlpha());
    EXPECT_EQ(15.0, mesh.GetRayShininessPower());

    RayTraceRay miss = DownRay(2, 2);
    EXPECT_EQ(-1.0, mesh.IntersectRay(&miss, &cell));

    // Exact shapes give their hits the prepared colours and the power.
    RayHitRecord exact;
    mesh.SetRayHitColors(&exact);
    ExpectColor(exact.ambient, 0.2, 0.4, 0.6, 1.0, "exact ambient");
    ExpectColor(exact.diffuse, 0.2, 0.4, 0.6, 0.5, "exact diffuse");
    EXPECT_EQ(15.0, exact.shininess);

    mesh.FreeRayTriangles();
    EXPECT_EQ(nullptr, mesh.RayData.RayTree);
    EXPECT_EQ(0, mesh.RayData.RayTriangles.GetSize());
}

TEST(GLMeshRayTraceTest, ColoursOfTrianglesAndHits) {
    const struct Case {
        const char* what;
        double red;
        int range01;
        int colorMap;
        int surfaceColour;  // the surface has its own colour and the mesh does not override
        double triangleRed;
        double hitRed;
    } cases[] = {
        {"0..1", 0.5, 1, 0, 0, 0.5, 0.5},
        {"0..1 above 1", 1.5, 1, 0, 0, 1.5, 1.0},
        {"0..255 unclamped on triangles", 510, 0, 0, 0, 2.0, 1.0},
        {"negative", -0.5, 1, 0, 0, -0.5, 0.0},
        {"colour map", 1.0, 1, 1, 0, 1.0, -1},
        {"surface colour", 0.5, 1, 0, 1, 0.75, 0.5},
    };
    for (const Case& c : cases) {
        GLScene scene;
        RayMesh mesh(&scene);
        GLSurface* surface = mesh.AddTriangle(kA, kB, kC);
        if (c.surfaceColour) {
            surface->HasOwnColor = 1;
            surface->SurfaceColors[0] = GLColor(0.75, 0.75, 0.75);
            mesh.OverrideColor = 0;
        }
        mesh.ColorRange01 = c.range01;
        mesh.UseColorMap = c.colorMap;
        mesh.GetColorValue().SetValues(c.red, c.red, c.red, 1);
        mesh.CollectRayPrimitives(nullptr);
        ASSERT_EQ(1, mesh.RayData.RayTriangles.GetSize()) << c.what;
        EXPECT_DOUBLE_EQ(c.triangleRed, mesh.RayData.RayTriangles[0]->colour.red) << c.what;
        GLCOLOR ambient, diffuse, specular;
        mesh.GetRayColors(&ambient, &diffuse, &specular);
        if (c.colorMap) {
            // The last entry of the table, as drawing takes it.
            double rgba[4];
            mesh.GetMaterialColor(rgba);
            EXPECT_DOUBLE_EQ(rgba[0], ambient.red) << c.what;
            EXPECT_DOUBLE_EQ(rgba[2], ambient.blue) << c.what;
        } else {
            EXPECT_DOUBLE_EQ(c.hitRed, ambient.red) << c.what;
        }
        ExpectColor(mesh.RayData.RayAmbient, ambient.red, ambient.green, ambient.blue, 1.0, c.what);
        EXPECT_DOUBLE_EQ(diffuse.red, mesh.RayData.RayDiffuse.red) << c.what;
    }
}

TEST(GLMeshRayTraceTest, MeshWithoutTrianglesHasNoTreeAndNoHit) {
    GLScene scene;
    RayMesh mesh(&scene);
    mesh.CollectRayPrimitives(nullptr);
    mesh.BuildRayTree();
    EXPECT_EQ(nullptr, mesh.RayData.RayTree);
    RayTraceRay ray = DownRay(0, 0);
    RayHitCell cell;
    EXPECT_EQ(-1.0, mesh.IntersectRay(&ray, &cell));
    RayHitRecord hit;
    mesh.GetRayHit(&ray, &hit, &cell);  // nothing to describe
    ExpectColor(hit.ambient, 0, 0, 0, 1, "untouched");
}

// The texture is white over blue (texture coordinate 0 its top edge): a hit
// in the blue half takes blue times the prepared colours, and the textured
// triangles carry the texture coordinates of the surface.
TEST(GLMeshRayTraceTest, TexturedHitSamplesTheScenesTexture) {
    GLScene scene;
    RayMesh mesh(&scene);
    GLSurface* surface = mesh.AddTriangle(kA, kB, kC);
    for (int k = 0; k < 3; ++k) {
        (*surface)[0].TexCoords[k][0] = 0.1;
        (*surface)[0].TexCoords[k][1] = 0.9;
    }
    const std::string file = testing_support::TestDataFile(__FILE__, "../../../files/tests/data/tex_rgb.png");
    int w = 0, h = 0, a = 0;
    const int index = scene.GetTextureList().FindOrAddTexture(MyString(platform::Utf8ToWide(file).c_str()), w, h, a,
                                                              0, nullptr, TextureData::kRepeat, TextureData::kRepeat);
    ASSERT_GE(index, 0);
    ASSERT_TRUE(scene.GetTextureList().Get(index)->LoadPixels());
    mesh.Textured = 1;
    mesh.TextureIndex = index;
    mesh.GetColorValue().SetValues(0.5, 0.5, 0.5, 1);
    mesh.GetShininessPower()->SetValue(64);
    mesh.CollectRayPrimitives(nullptr);
    mesh.BuildRayTree();
    ASSERT_EQ(1, mesh.RayData.RayTriangles.GetSize());
    EXPECT_EQ(1, mesh.RayData.RayTriangles[0]->textured);
    EXPECT_EQ(1, mesh.IsRayTextured());

    RayTraceRay ray = DownRay(0.25, 0.25);
    RayHitCell cell;
    ASSERT_GT(mesh.IntersectRay(&ray, &cell), 0);
    RayHitRecord hit;
    mesh.GetRayHit(&ray, &hit, &cell);
    ExpectColor(hit.ambient, 0, 0, 0.5, 1, "blue texel times the colour");
    EXPECT_DOUBLE_EQ(0.5, hit.specular.blue);
    EXPECT_EQ(64.0, hit.shininess);

    // A texture index the scene does not hold: plain triangles.
    mesh.FreeRayTriangles();
    mesh.TextureIndex = index + 5;
    mesh.CollectRayPrimitives(nullptr);
    ASSERT_EQ(1, mesh.RayData.RayTriangles.GetSize());
    EXPECT_EQ(0, mesh.RayData.RayTriangles[0]->textured);
}

namespace {

// A value bound by name that follows renames.
class RenamedValue : public GLValue {
public:
    explicit RenamedValue(const wchar_t* name) : path(name) {}
    int IsVariable() const override { return 1; }
    void RenameVariable(const MyString& oldPath, const MyString& newPath) override {
        ReplacePathPrefix(oldPath, newPath, path);
    }
    MyString path;
};

}  // namespace

void RayMesh::BindAll(std::vector<GLValue*>* bound) {
    auto bind = [&](auto setter) {
        auto* v = new RenamedValue(L"Sub\\v");
        setter(v);
        bound->push_back(v);
    };
    for (GLVector* vector : {static_cast<GLVector*>(&MeshScale), &ColorMultipliers, &ColorOffsets, &YWrap, &ZWrap,
                             &Transparency, &SpecularColor, &EmissiveColor}) {
        bind([&](GLValue* v) { vector->SetX(v); });
        bind([&](GLValue* v) { vector->SetY(v); });
        bind([&](GLValue* v) { vector->SetZ(v); });
    }
    bind([&](GLValue* v) { ColorValue.SetRed(v); });
    bind([&](GLValue* v) { ColorValue.SetGreen(v); });
    bind([&](GLValue* v) { ColorValue.SetBlue(v); });
    bind([&](GLValue* v) { ColorValue.SetAlpha(v); });
    for (GLValue** member : {&XOrigin, &YOrigin, &TextureScale, &ShininessPower})
        bind([&](GLValue* v) {
            delete *member;
            *member = v;
        });
    bind([&](GLValue* v) { position.SetX(v); });
}

TEST(GLMeshRayTraceTest, RenameReachesEveryMeshValueAndTheObjectsOwn) {
    GLScene scene;
    RayMesh mesh(&scene);
    std::vector<GLValue*> bound;
    mesh.BindAll(&bound);
    ASSERT_EQ(33u, bound.size());
    mesh.RenameVariables(MyString(L"Sub"), MyString(L"New"));
    for (size_t i = 0; i < bound.size(); ++i)
        EXPECT_STREQ(L"New\\v", static_cast<RenamedValue*>(bound[i])->path.GetString()) << i;
    mesh.RenameVariables(MyString(L"Missing"), MyString(L"X"));
    for (size_t i = 0; i < bound.size(); ++i)
        EXPECT_STREQ(L"New\\v", static_cast<RenamedValue*>(bound[i])->path.GetString()) << i;
}
