// Meshes: texture coordinates of the three wrap styles against numpy
// (tests/data/texture_reference.py), the colour with and without colour map,
// highlight, the passes that draw a mesh, vertex arrays against immediate
// drawing, and both XML forms and the keyword text against golden files.
#include "scene/GLMesh.h"

#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "testing/scene/SceneGlContext.h"
#include "testing/scene/SceneOffscreen.h"
#include "testing/scene/SceneTestWindow.h"
#include "testing/scene/SceneXml.h"
#include "platform/text.h"
#include "scene/GLCamera.h"
#include "scene/GLScene.h"
#include "scene/GLViewPort.h"
#include "scene/GLShapeBuilders.h"
#include "testing/GlDisplayTest.h"
#include "testing/ImageCompare.h"
#include "testing/LogCapture.h"
#include "testing/TestData.h"

#include "GoldenText.h"

namespace {

using scene_test::ExpectGolden;

// A mesh of the triangles it is given; DrawShape counts its calls and draws
// the surfaces one-sided.
class TestMesh : public GLMesh {
public:
    // Both parameters default to null, so a test can put a mesh on the stack without a scene; the
    // tests that need the scene's texture list or picking pass one.
    explicit TestMesh(GLScene* scene = nullptr, GLBasicObject* parent = nullptr)
        : GLMesh(kCube, scene, parent) {}
    // The texture state is read at the moment of drawing, so texturedDraws counts only the calls
    // that arrive with GL_TEXTURE_2D enabled, while shapesDrawn counts every call. Comparing the
    // two tells a textured pass from an untextured one.
    int DrawShape() override {
        ++shapesDrawn;
        if (glIsEnabled(GL_TEXTURE_2D)) ++texturedDraws;
        return DrawMesh(twoSided);
    }
    // The box is fixed at -1..1 on each axis, minimum corner first, whatever triangles the mesh
    // holds.
    int GetBoundingBox(double box[6]) override {
        const double b[6] = {-1, -1, -1, 1, 1, 1};
        for (int i = 0; i < 6; ++i)
            box[i] = b[i];
        return 1;
    }
    // Puts the first count triangles into one new surface and returns it, so that the test can
    // read the coordinates the mesh later writes there. All get the normal (0, 0, 1), even where
    // the corners lie in another plane, so count must not exceed the rows of corners.
    GLSurface* AddTriangles(const double (*corners)[3][3], int count) {
        auto* surface = new GLSurface(16);
        const double n[3] = {0, 0, 1};
        for (int i = 0; i < count; ++i)
            surface->Add(MakeFlatTriangle(corners[i][0], corners[i][1], corners[i][2], n));
        AddSurface(surface);
        return surface;
    }
    int shapesDrawn = 0;
    int texturedDraws = 0;
    int twoSided = 0;
};

// The reference file is read at the first call and kept for the rest of the run. Its rows are
// looked up by "uv_" and the case name.
const testing_support::NamedRows& TextureReferences() {
    static const testing_support::NamedRows rows =
        testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "texture_reference.txt"));
    return rows;
}

// The corners are placed around kCentre (1, 2, 3). The second triangle lies in the plane z = 3
// through the centre, and the first corner of the third, (1, 2, 5), sits straight above the
// centre, where an angle about the z axis has no direction.
const double kTriangles[3][3][3] = {
    {{1.5, 2.0, 3.0}, {1.0, 2.5, 3.5}, {0.2, 1.1, 2.7}},
    {{2.0, 2.0, 3.0}, {1.0, 3.0, 3.0}, {0.0, 2.0, 3.0}},
    {{1.0, 2.0, 5.0}, {1.0, 1.0, 3.0}, {1.3, 2.4, 1.0}},
};
const double kCentre[3] = {1.0, 2.0, 3.0};

} // namespace

TEST(GLMeshTest, TextureCoordinatesOfTheWrapStylesMatchTheScript) {
    double seam[1][3][3];
    // On a unit circle about the centre these are 342, 18 and 324 degrees, so the triangle crosses
    // angle 0 and its corners fall at both ends of a 0..360 range. Such a triangle shows whether a
    // wrap keeps its three corners together.
    const double seamAngles[3] = {1.9 * M_PI, 0.1 * M_PI, 1.8 * M_PI};
    for (int k = 0; k < 3; ++k) {
        seam[0][k][0] = std::cos(seamAngles[k]) + kCentre[0];
        seam[0][k][1] = std::sin(seamAngles[k]) + kCentre[1];
        seam[0][k][2] = 0.5 + kCentre[2];
    }
    // One row per wrap: the style, the second and third wrap axes, the texture origin and scale,
    // and whether the seam triangle replaces the three of kTriangles. A name needs a matching
    // entry in the reference file, or the lookup with at() throws.
    struct Case {
        const char* name;
        int style;
        double y[3], z[3];
        double xOrigin, yOrigin, scale;
        bool seam;
    } cases[] = {
        {"planar_default", 0, {0, 1, 0}, {0, 0, 1}, 0.5, 0.5, 1, false},
        {"planar_axes", 0, {0, 0, 1}, {1, 0, 0}, 0.25, 0.75, 2, false},
        {"cylindrical_default", 1, {0, 1, 0}, {0, 0, 1}, 0.5, 0.5, 1, false},
        {"cylindrical_axes", 1, {1, 0, 0}, {0, 1, 0}, 0.1, 0.2, 0.5, false},
        {"spherical_default", 2, {0, 1, 0}, {0, 0, 1}, 0.5, 0.5, 1, false},
        {"cylindrical_seam", 1, {0, 1, 0}, {0, 0, 1}, 0.25, 0.5, 1, true},
        {"spherical_seam", 2, {0, 1, 0}, {0, 0, 1}, 0.25, 0.5, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMesh mesh;
        // The surface stays reachable through this pointer, because the coordinates are written
        // into its triangles in place.
        GLSurface* s = c.seam ? mesh.AddTriangles(seam, 1) : mesh.AddTriangles(kTriangles, 3);
        mesh.WrapStyle = c.style;
        mesh.GetYWrap().Set(c.y[0], c.y[1], c.y[2]);
        mesh.GetZWrap().Set(c.z[0], c.z[1], c.z[2]);
        mesh.GetXOrigin()->SetValue(c.xOrigin);
        mesh.GetYOrigin()->SetValue(c.yOrigin);
        mesh.GetTextureScale()->SetValue(c.scale);
        // Style, axes, origin and scale all have to be set by now, since the coordinates are
        // worked out from them in this call.
        ASSERT_EQ(1, mesh.GenerateTextureCoordinates(kCentre));
        const auto& rows = TextureReferences().at(std::string("uv_") + c.name);
        // Checked with ASSERT because the loops below index rows by triangle number.
        ASSERT_EQ((size_t)s->GetCount(), rows.size());
        for (int t = 0; t < s->GetCount(); ++t)
            for (int k = 0; k < 3; ++k) {
                // A row holds the three corners of a triangle one after another as pairs, so
                // corner 2 is compared with columns 4 and 5.
                EXPECT_NEAR(rows[t][2 * k], (*s)[t].TexCoords[k][0], 1e-12)
                    << "triangle " << t << " corner " << k;
                EXPECT_NEAR(rows[t][2 * k + 1], (*s)[t].TexCoords[k][1], 1e-12)
                    << "triangle " << t << " corner " << k;
            }
    }
    // The shape's own coordinates stay.
    TestMesh own;
    GLSurface* s = own.AddTriangles(kTriangles, 1);
    (*s)[0].TexCoords[1][0] = 7;
    // With style 3 the generator must leave the triangles alone: the 7 put into corner 1
    // beforehand has to survive the call.
    own.WrapStyle = 3;
    own.GenerateTextureCoordinates(kCentre);
    EXPECT_EQ(7.0, (*s)[0].TexCoords[1][0]);
}

// The suffix "_normal" goes in front of the extension, after either kind of path separator. A name
// without an extension still gets the dot, so "wood" becomes "wood_normal.".
TEST(GLMeshTest, NormalMapNamesFollowTheTextureFile) {
    struct Case {
        const wchar_t* texture;
        const wchar_t* normalMap;
    } cases[] = {
        {L"C:\\tex\\wood.jpg", L"C:\\tex\\wood_normal.jpg"},
        {L"wood", L"wood_normal."},
        {L"/textures/stone.png", L"/textures/stone_normal.png"},
        {L"/stone.png", L"/stone_normal.png"},
    };
    for (const Case& c : cases) {
        TestMesh mesh;
        mesh.TextureFile.AssignWide(c.texture);
        MyString name;
        mesh.GetNormalMapName(name);
        EXPECT_STREQ(c.normalMap, name.GetString());
    }
}

TEST(GLMeshTest, ColourThroughMultipliersRangesAndTheColourMap) {
    TestMesh mesh;
    double rgba[4];
    // Each component meets another case: 0.5 and the alpha 0.75 pass unchanged, 2.0 is cut to 1
    // and -1.0 is raised to 0.
    mesh.GetColorValue().SetValues(0.5, 2.0, -1.0, 0.75);
    mesh.GetMaterialColor(rgba);
    // Clamped to 0..1 in the 0..1 range.
    EXPECT_EQ(0.5, rgba[0]);
    EXPECT_EQ(1.0, rgba[1]);
    EXPECT_EQ(0.0, rgba[2]);
    EXPECT_EQ(0.75, rgba[3]);
    // 0..255: multipliers and offsets first, then divided by 255.
    mesh.ColorRange01 = 0;
    // Red gives 100 * 0.5 + 1 = 51 and blue 10 * 2 + 5 = 25. Green stays 300 * 1 + 0 = 300, which
    // is above 255 and so ends at 1.0 after the division.
    mesh.GetColorValue().SetValues(100, 300, 10, 1);
    mesh.GetColorMultipliers().Set(0.5, 1, 2);
    mesh.GetColorOffsets().Set(1, 0, 5);
    mesh.GetMaterialColor(rgba);
    EXPECT_DOUBLE_EQ(51.0 / 255, rgba[0]);
    EXPECT_DOUBLE_EQ(1.0, rgba[1]);
    EXPECT_DOUBLE_EQ(25.0 / 255, rgba[2]);
    // The colour map takes the red component's index: 0.5 * 0.5 + 1 in the
    // 0..1 range is past the end of the table.
    mesh.UseColorMap = 1;
    mesh.ColorRange01 = 1;
    mesh.GetColorValue().SetValues(0.2, 0, 0, 1);
    // The multipliers and offsets of the 0..255 part are still set on this mesh, so they go back
    // to 1 and 0 before the index is worked out.
    mesh.GetColorMultipliers().Set(1, 1, 1);
    mesh.GetColorOffsets().Set(0, 0, 0);
    mesh.GetMaterialColor(rgba);
    // Red 0.2 in the 0..1 range gives the index 0.2 * 255 = 51. A table entry keeps red in the
    // lowest byte, green in the next and blue in the third.
    const uint32_t entry = mesh.GetColorMap().GetColorTable()[51];
    EXPECT_DOUBLE_EQ((entry & 0xFF) / 255.0, rgba[0]);
    EXPECT_DOUBLE_EQ(((entry >> 8) & 0xFF) / 255.0, rgba[1]);
    EXPECT_DOUBLE_EQ(((entry >> 16) & 0xFF) / 255.0, rgba[2]);
    // A value that is not a number has no index of its own; it must take the first entry of the
    // table.
    mesh.GetColorValue().SetValues(std::nan(""), 0, 0, 1);
    mesh.GetMaterialColor(rgba);
    EXPECT_DOUBLE_EQ((mesh.GetColorMap().GetColorTable()[0] & 0xFF) / 255.0, rgba[0]);
}

TEST(GLMeshTest, HighlightSavesTheAlphaAndMakesTheMeshTransparent) {
    TestMesh mesh;
    mesh.GetColorValue().SetValues(1, 1, 1, 0.9);
    EXPECT_TRUE(mesh.IsTransparent());
    mesh.GetColorValue().GetAlpha()->SetValue(1.0);
    EXPECT_FALSE(mesh.IsTransparent());
    // Only the pointer matters here: an address other than null turns the highlight on and null
    // turns it off, so the variable's value is never looked at in the test.
    int any = 1;
    mesh.SetHighlight(&any);
    EXPECT_EQ(0.2, mesh.GetAlpha());
    EXPECT_TRUE(mesh.IsTransparent());
    mesh.SetHighlight(&any); // a second highlight keeps the saved alpha
    // If the second call saved the alpha again it would store the highlight's own 0.2, and the
    // original 1.0 could not come back.
    EXPECT_EQ(1.0, mesh.GetSavedAlpha());
    mesh.SetHighlight(nullptr);
    EXPECT_EQ(1.0, mesh.GetAlpha());
    EXPECT_FALSE(mesh.IsTransparent());
    // The pick name is the object's identifier.
    EXPECT_EQ(mesh.GetObjectId(), mesh.GetPickName());
    // GLObjectTable::Find(0) returns null, so a pick name of zero could never be turned back into
    // its object.
    EXPECT_NE(0u, mesh.GetPickName());
}

using GLMeshDrawTest = scene_test::GlContextTest;

TEST_F(GLMeshDrawTest, PassesDrawOpaqueAndTransparentMeshesOnce) {
    // Pass 0 draws both kinds of mesh, pass 1 the opaque ones, pass 2 the transparent ones, and
    // pass 3 draws nothing here. A highlighted opaque mesh moves from pass 1 to pass 2 because its
    // alpha drops to 0.2, and a mesh with alpha 0 is left out of every pass.
    struct Case {
        double alpha;
        bool highlight;
        int drawnInPass[4]; // passes 0, 1, 2, 3
    } cases[] = {
        {1.0, false, {1, 1, 0, 0}},
        {0.5, false, {1, 0, 1, 0}},
        {1.0, true, {1, 0, 1, 0}},
        {0.0, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (int pass = 0; pass < 4; ++pass) {
            // A new mesh for each pass starts its counter at 0, so the expected number is that of
            // one pass alone.
            TestMesh mesh;
            mesh.GetColorValue().GetAlpha()->SetValue(c.alpha);
            int any = 1;
            // The highlight comes after the alpha is set, because it saves the alpha it finds and
            // puts its own in place.
            if (c.highlight) mesh.SetHighlight(&any);
            // Render also answers true for a pass in which it has nothing to draw, so the counter
            // is what tells whether the shape was drawn.
            EXPECT_TRUE(mesh.Render(true, pass));
            EXPECT_EQ(c.drawnInPass[pass], mesh.shapesDrawn) << "alpha " << c.alpha << " pass " << pass;
        }
    }
    TestMesh hidden;
    hidden.SetDrawHidden(1, false);
    EXPECT_TRUE(hidden.Render(true, 0));
    EXPECT_EQ(0, hidden.shapesDrawn);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(GLMeshDrawTest, VertexArraysAndImmediateDrawingEmitTheSameTriangles) {
    // Feedback mode returns the vertices the drawing emitted.
    auto emitted = [](TestMesh& mesh) {
        std::vector<GLfloat> buffer(4096);
        // OpenGL requires the buffer to be set before feedback mode is entered. A triangle takes
        // 11 values in GL_3D form, the token, the corner count and three corners of three values,
        // so 12 triangles need 132 and fit easily into 4096.
        glFeedbackBuffer((GLsizei)buffer.size(), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        mesh.DrawMesh(mesh.twoSided);
        // Leaving feedback mode returns the number of values written, or a negative number when
        // the buffer overflowed; an overflow is turned into an empty result, which the checks
        // below notice.
        const GLint n = glRenderMode(GL_RENDER);
        buffer.resize(n > 0 ? (size_t)n : 0);
        return buffer;
    };
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The volume of -4..4 holds the whole box of edge 2, so no triangle is clipped into a polygon
    // with another number of corners.
    glOrtho(-4, 4, -4, 4, -4, 4);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Culled faces never reach the feedback buffer, so with culling on the back half of the box
    // would be missing.
    glDisable(GL_CULL_FACE);
    TestMesh arrays, immediate;
    ASSERT_EQ(1, arrays.AddSurface(new GLSurface));
    ASSERT_EQ(1, immediate.AddSurface(new GLSurface));
    // Each mesh gets a box of its own in its own surface, because drawing with arrays empties the
    // triangle list of the surface it draws.
    BuildBox(0, 0, 0, 2, 2, 2, 0, 2, 1, arrays.GetSurface(0));
    BuildBox(0, 0, 0, 2, 2, 2, 0, 2, 1, immediate.GetSurface(0));
    // Switched off before the first draw: once the triangles have moved into arrays, the lists
    // that immediate drawing walks through are empty.
    immediate.SetUseVertexArrays(0);
    const std::vector<GLfloat> a = emitted(arrays);
    const std::vector<GLfloat> b = emitted(immediate);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    // The first draw moved the triangles into the arrays.
    EXPECT_EQ(0, arrays.GetSurface(0)->GetCount());
    // Six faces of one cell, each split into two triangles.
    EXPECT_EQ(12, arrays.GetSurface(0)->ArrayTriangleCount);
    // Two-sided immediate drawing emits every triangle twice.
    immediate.twoSided = 1;
    // Against the 132 values of the one-sided drawing this gives 264.
    EXPECT_EQ(2 * b.size(), emitted(immediate).size());
    // Wireframe: one line loop per triangle of the lists (none left in arrays).
    immediate.OverrideQuality = 1;
    immediate.Wireframe = 1;
    EXPECT_FALSE(emitted(immediate).empty());
    arrays.OverrideQuality = 1;
    arrays.Wireframe = 1;
    EXPECT_TRUE(emitted(arrays).empty());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

namespace {

// A mesh with every kind of key set: a bound colour, a colour map, the
// texture with its axes, a colour key and a wireframe override.
void SetEveryKey(TestMesh& mesh) {
    mesh.SetName(MyString(L"Wheel"));
    mesh.GetMeshScale().Set(2, 1, 0.5);
    // The alpha of 0.6 is the value both XML forms must store, although the mesh is highlighted by
    // the time it is written.
    mesh.GetColorValue().SetValues(0.25, 0.5, 0.75, 0.6);
    // Red becomes a value bound to a variable, starting at the same 0.25; the read-back checks
    // look for this variable name.
    mesh.GetColorValue().SetRed(new GLVariableValue(L"Model\\temperature", 0.25));
    mesh.GetColorMultipliers().Set(2, 1, 1);
    mesh.GetColorOffsets().Set(0, 0.125, 0);
    // A new mesh works in the 0..1 range, so 0 differs from the default and has to travel through
    // the file.
    mesh.ColorRange01 = 0;
    mesh.GetSpecularColor().Set(0.1, 0.2, 0.3);
    mesh.GetEmissiveColor().Set(0, 0, 0.5);
    mesh.GetShininessPower()->SetValue(40);
    mesh.UseColorMap = 1;
    mesh.GetColorMap().SetType(2);
    mesh.OverrideQuality = 1;
    mesh.Wireframe = 1;
    mesh.Textured = 1;
    // The space and the ampersand are deliberate test characters: XML must escape an ampersand in
    // text, and reading has to turn it back.
    mesh.TextureFile.AssignWide(L"/textures/wood & oak.jpg");
    mesh.WrapStyle = 1;
    mesh.GetYWrap().Set(1, 0, 0);
    mesh.GetZWrap().Set(0, 0, 1);
    mesh.GetXOrigin()->SetValue(0.25);
    mesh.GetTextureScale()->SetValue(3);
    mesh.HasTransparency = 1;
    mesh.GetTransparency().Set(1, 0, 1);
}

template <typename Write> std::wstring Element(const wchar_t* name, Write write) {
    return scene_test::ElementText(name, write);
}

} // namespace

TEST(GLMeshXmlTest, BothFormsAndTheKeywordTextMatchTheirGoldenFilesAndReadBack) {
    TestMesh mesh;
    SetEveryKey(mesh);
    int any = 1;
    mesh.SetHighlight(&any); // the saved alpha is stored, not 0.2
    const std::wstring current = Element(L"Cube3D", [&](MyString& t, int& d) { mesh.WriteXML(t, d); });
    const std::wstring older = Element(L"Cube", [&](MyString& t, int& d) { mesh.WriteXMLOld(t, d); });
    ExpectGolden("mesh_current.xml", current);
    ExpectGolden("mesh_older.xml", older);
    // Writing must not disturb the display: the files hold 0.6, but the mesh still shows the
    // highlight's 0.2 afterwards.
    EXPECT_EQ(0.2, mesh.GetAlpha());

    MyString text;
    GLObjectList list;
    mesh.WriteD3DText(text, MyString(L""), 1, &list, nullptr);
    ExpectGolden("mesh_legacy.txt", text.GetString());

    for (bool old : {false, true}) {
        SCOPED_TRACE(old ? "older form" : "current form");
        scene_test::ParsedXml xml(old ? older : current);
        ASSERT_TRUE(xml.Loaded());
        TestMesh back;
        GLVariableValueReader reader;
        // The scope is given the address of the reader, so the reader is declared first; locals
        // are destroyed in reverse order and it therefore outlives the scope.
        GLValueReaderScope scope(&reader);
        ASSERT_EQ(1, old ? back.ReadXMLOld(nullptr, xml.Root()) : back.ReadXML(nullptr, xml.Root()));
        // The mesh read back was never highlighted, so 0.6 here comes from the alpha saved by the
        // highlight, not from the 0.2 in force while writing.
        EXPECT_EQ(0.6, back.GetAlpha());
        EXPECT_STREQ(L"Model\\temperature", back.GetColorValue().GetRed()->GetVariableNameText());
        EXPECT_EQ(0, back.GetZWrap().GetX());
        EXPECT_EQ(1, back.GetZWrap().GetZ());
        EXPECT_EQ(1, back.Wireframe);
        EXPECT_EQ(1, back.UseColorMap);
        EXPECT_EQ(1, back.HasTransparency);
        EXPECT_EQ(3, back.GetTextureScale()->GetValue());
        // Writing the new mesh in the same form again must give the same text to the letter, which
        // also covers the keys that have no check of their own above.
        const std::wstring again =
            old ? Element(L"Cube", [&](MyString& t, int& d) { back.WriteXMLOld(t, d); })
                : Element(L"Cube3D", [&](MyString& t, int& d) { back.WriteXML(t, d); });
        EXPECT_EQ(old ? older : current, again);
    }
    // The null section.
    TestMesh none;
    // A missing section is answered with 0 and must not be dereferenced.
    EXPECT_EQ(0, none.ReadXML(nullptr, nullptr));
    EXPECT_EQ(0, none.ReadXMLOld(nullptr, nullptr));
}

TEST(GLMeshXmlTest, KeyConditionsAndWrapAxisDefaults) {
    // Without the override colour none of the colour keys is written.
    TestMesh plain;
    plain.OverrideColor = 0;
    const std::wstring text = Element(L"Cube3D", [&](MyString& t, int& d) { plain.WriteXML(t, d); });
    EXPECT_NE(std::wstring::npos, text.find(L"<OverrideColor>false</OverrideColor>"));
    // The names are searched as plain pieces of text, so neither an opening nor a closing tag may
    // contain them. The mesh scale, texture and render quality are absent because this mesh keeps
    // their defaults.
    for (const wchar_t* key : {L"ColorValue", L"SpecularColor", L"EmissiveColor", L"ShininessPower",
                               L"ColorMap", L"MeshScale", L"Texture", L"RenderQuality"})
        EXPECT_EQ(std::wstring::npos, text.find(key)) << platform::WideToUtf8(key);

    // A stored third axis of zeros takes its default from the second.
    struct Case {
        // The second axis goes in as XML text; the third is stored as zeros, and z holds what it
        // must become. The result stands at right angles to the second axis: for (1, 0, 1) it is
        // (0, 1, 0).
        const wchar_t* y;
        double z[3];
    } cases[] = {
        {L"<X><Value>0</Value></X><Y><Value>0</Value></Y><Z><Value>1</Value></Z>", {1, 0, 0}},
        {L"<X><Value>1</Value></X><Y><Value>0</Value></Y><Z><Value>1</Value></Z>", {0, 1, 0}},
        {L"<X><Value>1</Value></X><Y><Value>0</Value></Y><Z><Value>0</Value></Z>", {0, 0, 1}},
    };
    for (const Case& c : cases) {
        const std::wstring xml =
            std::wstring(L"<Cube3D><RenderQuality>63</RenderQuality><Texture><YWrap>") + c.y +
            L"</YWrap><ZWrap><X><Value>0</Value></X><Y><Value>0</Value></Y>"
            L"<Z><Value>0</Value></Z></ZWrap><WrapStyle>7</WrapStyle></Texture></Cube3D>";
        scene_test::ParsedXml parsed(xml);
        ASSERT_TRUE(parsed.Loaded());
        TestMesh mesh;
        // Set beforehand, so that the 0 expected below can only come from reading the file.
        mesh.Wireframe = 1;
        ASSERT_EQ(1, mesh.ReadXML(nullptr, parsed.Root()));
        EXPECT_EQ(c.z[0], mesh.GetZWrap().GetX());
        EXPECT_EQ(c.z[1], mesh.GetZWrap().GetY());
        EXPECT_EQ(c.z[2], mesh.GetZWrap().GetZ());
        // The stored style 7 is outside the styles the mesh knows and falls back to 0.
        EXPECT_EQ(0, mesh.WrapStyle);
        EXPECT_EQ(0, mesh.Wireframe);
        // The text has no key for this flag or for the scale: the texture section alone switches
        // texturing on, and the scale ends at 1.
        EXPECT_EQ(1, mesh.Textured);
        EXPECT_EQ(1.0, mesh.GetTextureScale()->GetValue());
    }
}

namespace {

// A dark blue background, an orthographic view of (-w, -h)-(w, h) along -z
// with identity model-view, depth test, back faces culled, no lighting.
void ClearToUnlitOrthoView(double w, double h) {
    // The blue of 0.4 is 102 of 255, a number the blended colours of the probes below are worked
    // out from. Blending is left as the caller set it.
    glClearColor(0, 0, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-w, w, -h, h, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
}

} // namespace

// Three unlit boxes seen from above: an opaque one coloured through the
// colour map, a half-transparent green one over its right half and beyond and a
// highlighted one; the opaque pass first, then the transparent pass with
// blending, as the scene draws them.
TEST_F(GLMeshDrawTest, ColourMapTransparencyAndHighlightRenderAsTheReference) {
    // GLEW fills its function pointers and extension flags only in glewInit, and that needs a
    // current context, so it comes before the extension check and the framebuffer.
    ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
    ASSERT_TRUE(GLEW_EXT_framebuffer_object);
    const int width = 80, height = 60;
    scene_test::OffscreenTarget target(width, height);
    ASSERT_TRUE(target.complete);
    ClearToUnlitOrthoView(4, 3);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    TestMesh mapped, glass, marked;
    for (TestMesh* m : {&mapped, &glass, &marked})
        ASSERT_EQ(1, m->AddSurface(new GLSurface));
    // The first three numbers are the centre and the next three the edges: this box covers x from
    // -3 to 0. The glass covers -1.5 to 1.5 at z = 2, nearer to the viewer, so it overlaps the
    // right half of this box and reaches past it over the background.
    BuildBox(-1.5, 0, 0, 3, 3, 1, 0, 2, 2, mapped.GetSurface(0));
    mapped.UseColorMap = 1;
    mapped.GetColorValue().SetValues(0.8, 0, 0, 1);
    BuildBox(0, 0, 2, 3, 4, 1, 0, 2, 1, glass.GetSurface(0));
    glass.GetColorValue().SetValues(0, 1, 0, 0.5);
    BuildBox(-2.5, -2.25, 0, 2, 1, 1, 0, 2, 1, marked.GetSurface(0));
    marked.GetColorValue().SetValues(1, 1, 1, 1);
    int any = 1;
    // At alpha 0.2 the box is no longer opaque, so it is skipped in pass 1 and drawn with blending
    // in pass 2.
    marked.SetHighlight(&any);

    // The order matters: blending mixes with what is already in the colour buffer, and the glass
    // drawn first would also hide the box behind it through the depth test.
    for (int pass : {1, 2}) {
        if (pass == 2) glEnable(GL_BLEND);
        for (TestMesh* m : {&mapped, &glass, &marked})
            ASSERT_TRUE(m->Render(false, pass));
    }
    glDisable(GL_BLEND);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());

    // The colour map's entry of 0.8 * 255, the glass over it at half, the
    // glass over the background, the highlighted box at 0.2.
    const uint32_t entry = mapped.GetColorMap().GetColorTable()[204];
    const int mapRgb[3] = {(int)(entry & 0xFF), (int)((entry >> 8) & 0xFF), (int)((entry >> 16) & 0xFF)};
    // The view is 8 units wide on 80 pixels, so 10 pixels make a unit, with y counted from the
    // top. Over the background the glass gives green 255 / 2 = 128 and blue 102 / 2 = 51; the
    // highlighted box gives 255 * 0.2 = 51 in red and green and 51 + 102 * 0.8 = 133 in blue.
    struct Probe {
        int x, y;
        int rgb[3];
    } probes[] = {
        {15, 30, {mapRgb[0], mapRgb[1], mapRgb[2]}},
        {35, 30, {mapRgb[0] / 2, (mapRgb[1] + 255) / 2, mapRgb[2] / 2}},
        {50, 30, {0, 128, 51}},
        {10, 50, {51, 51, 133}},
    };
    for (const Probe& p : probes) {
        int rgb[3];
        target.Pixel(p.x, p.y, rgb);
        // The tolerance of 3 takes up the whole-number division in the expected values and the
        // rounding of the blending.
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p.rgb[c], rgb[c], 3) << "pixel " << p.x << "," << p.y << " channel " << c;
    }
    CBitmap image;
    ASSERT_TRUE(target.Picture(image));
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "mesh_passes.png"), 8));
}

// A unit cube with the planar texture coordinates of the mesh's defaults,
// drawn through the scene's texture list: the picture the script computes
// (textured_cube_reference.py), one count of the texture and of its normal
// map held until release; a texture file that is missing or in a format
// the loader refuses leaves the cube untextured.
TEST_F(GLMeshDrawTest, TexturedCubeRendersAsTheReferenceAndGivesItsTexturesBack) {
    ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
    const int size = 96;
    scene_test::OffscreenTarget target(size, size);
    ASSERT_TRUE(target.complete);
    // A null error means that the loader's wording is not checked for that file, only that the
    // failure is reported.
    struct Case {
        const char* file;
        bool textured;
        const char* error;
    } cases[] = {
        {"tex_cosine.png", true, ""},
        {"no_such_texture.png", false, nullptr},
        // A format the image loader refuses (a fixture of the texture tests).
        {"../../../files/tests/data/tex.pcx", false, "unsupported image format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each file gets a new scene, so its texture list, counts and message start empty. It is
        // declared before the cube, which is therefore destroyed first.
        GLScene scene;
        TestMesh cube(&scene);
        ASSERT_EQ(1, cube.AddSurface(new GLSurface));
        ASSERT_EQ(1, BuildBox(0, 0, 0, 1, 1, 1, 0, 2, 1, cube.GetSurface(0)));
        const double centre[3] = {0, 0, 0};
        // This has to happen before the first drawing, which may move the triangles out of the
        // surface's list into vertex arrays.
        cube.GenerateTextureCoordinates(centre);
        cube.Textured = 1;
        cube.TextureFile.AssignWide(
            platform::Utf8ToWide(testing_support::TestDataFile(__FILE__, c.file)).c_str());

        // A picture that cannot be read is logged as an error and shown as
        // the scene's message, once however often the cube is drawn.
        testing_support::LogCapture log;
        for (int draw = 0; draw < 2; ++draw) {
            ClearToUnlitOrthoView(1, 1);
            // The helper has just reset the model-view matrix, so the turns do not add up over the
            // two drawings. OpenGL applies the last one first: the cube turns about y, then tilts
            // about x.
            glRotated(25, 1, 0, 0);
            glRotated(-35, 0, 1, 0);
            ASSERT_TRUE(cube.Render(false, 0));
        }
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
        EXPECT_EQ(2, cube.shapesDrawn);
        EXPECT_EQ(c.textured ? 2 : 0, cube.texturedDraws);
        // Drawing must switch texturing off again, or it would leak into whatever is drawn next.
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        if (c.textured) {
            EXPECT_TRUE(log.lines().empty());
            EXPECT_TRUE(scene.GetMessageText().IsEmpty());
        } else {
            ASSERT_EQ(1u, log.lines().size());
            EXPECT_EQ(platform::LogLevel::Error, log.lines()[0].level);
            const std::wstring told = log.texts()[0];
            EXPECT_EQ(0u, told.find(L"The texture "));
            EXPECT_NE(std::wstring::npos, told.find(cube.TextureFile.GetString()));
            if (c.error) {
                EXPECT_NE(std::wstring::npos, told.find(platform::Utf8ToWide(c.error)));
            }
            // The log and the scene must carry the very same text.
            EXPECT_EQ(told, scene.GetMessageText().GetString());
        }

        const GLTextureList& list = scene.GetTextureList();
        // Copied now, because the release below resets both fields to -1 and the list still has to
        // be asked about the old places.
        const int texture = cube.TextureIndex, normalMap = cube.NormalTextureIndex;
        ASSERT_GE(texture, 0);
        ASSERT_GE(normalMap, 0);
        EXPECT_EQ(1, list.GetRefCount(texture));
        // A file that failed to load keeps its entry and its one count; only the loaded flag tells
        // it from a good one.
        EXPECT_EQ(c.textured ? 1 : 0, list.Get(texture)->IsLoaded());
        // The normal map gets an entry too, but is not loaded for any of the three files. That is
        // not reported: the textured case expects an empty log and the others a single line about
        // the texture itself.
        EXPECT_EQ(0, list.Get(normalMap)->IsLoaded());
        if (c.error) {
            EXPECT_EQ(c.error, list.Get(texture)->GetLoadError());
        }
        if (c.textured) {
            CBitmap image;
            ASSERT_TRUE(target.Picture(image));
            // Only pixels on the outline may fall the other way.
            EXPECT_TRUE(image_compare::MatchesReference(
                image, testing_support::TestDataFile(__FILE__, "mesh_textured_cube.png"), 24, 12));
        } else {
            // The centre of the 96 pixel picture lies on the cube, and without texture or lighting
            // it shows the mesh's plain white.
            int rgb[3];
            target.Pixel(48, 48, rgb);
            EXPECT_EQ(255, rgb[0]);
            EXPECT_EQ(255, rgb[1]);
            EXPECT_EQ(255, rgb[2]);
        }
        // A second drawing keeps the same counts.
        ASSERT_TRUE(cube.Render(false, 0));
        EXPECT_EQ(texture, cube.TextureIndex);
        EXPECT_EQ(1, list.GetRefCount(texture));

        cube.ReleaseGLResources();
        EXPECT_EQ(-1, cube.TextureIndex);
        EXPECT_EQ(-1, cube.NormalTextureIndex);
        // The cube held the only count, so giving it back must remove the entry from the list.
        EXPECT_EQ(nullptr, list.Get(texture));
        EXPECT_EQ(nullptr, list.Get(normalMap));
    }
}

// A pick renders the scene with the selection names only: the textured cube
// names itself and is drawn without its texture, which the drawing after it
// binds again.
using GLMeshPickTest = testing_support::GlDisplayTest;

TEST_F(GLMeshPickTest, PickingDrawsTheTexturedMeshWithoutItsTexture) {
    GLScene scene;
    scene.Clear();
    auto* camera = new GLCamera(&scene, nullptr);
    camera->GetPosition().Set(10, 0, 0);
    camera->GetAlwaysUpVector().Set(0, 0, 1);
    scene_test::TestGLWindow window(nullptr, 200, 150, true);
    ASSERT_EQ(1, window.Initialize());
    GLViewPort* viewport = window.GetViewPorts()[0];
    viewport->SetCamera(camera);
    auto* cube = new TestMesh(&scene);
    ASSERT_EQ(1, cube->AddSurface(new GLSurface));
    ASSERT_EQ(1, BuildBox(0, 0, 0, 1, 1, 1, 0, 2, 1, cube->GetSurface(0)));
    cube->Textured = 1;
    cube->TextureFile.AssignWide(
        platform::Utf8ToWide(testing_support::TestDataFile(__FILE__, "tex_cosine.png")).c_str());
    // This drawing binds the texture once for real; without it, an unchanged count of textured
    // draws after the pick would prove nothing.
    ASSERT_EQ(1, window.Render(nullptr, nullptr));
    EXPECT_GT(cube->texturedDraws, 0);
    ASSERT_TRUE(window.MakeCurrent());

    // The counts are noted after the normal drawing, so that the differences below belong to the
    // pick alone.
    const int drawn = cube->shapesDrawn, textured = cube->texturedDraws;
    GLObjectList hits;
    // The middle of the 200 x 150 window, where the camera at (10, 0, 0) sees the cube at the
    // origin.
    ASSERT_EQ(1, scene.PickObjects(viewport, MyPoint(100, 75), &hits));
    ASSERT_EQ(1, hits.GetCount());
    EXPECT_EQ(cube, hits[0]);
    // The two counts together make the proof: the pick did draw the shape, but with texturing off.
    EXPECT_GT(cube->shapesDrawn, drawn);
    EXPECT_EQ(textured, cube->texturedDraws);
}
