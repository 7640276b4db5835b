// The mesh settings and the primitive shapes of the older scene kind: their
// blocks at each version and their elements against reference files, single
// key lines, the version rules, the line's geometry and the descriptions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "ObjectTestSupport.h"
#include "legacy_scene/D3DCilinder.h"
#include "legacy_scene/D3DCircle.h"
#include "legacy_scene/D3DCone.h"
#include "legacy_scene/D3DCube.h"
#include "legacy_scene/D3DFrame.h"
#include "legacy_scene/D3DLight.h"
#include "legacy_scene/D3DLine.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/D3DSphere.h"
#include "legacy_scene/D3DSpiral.h"
#include "legacy_scene/D3DTorus.h"

using legacy_test::BindTree;
using legacy_test::ExpectReference;
using legacy_test::ParsedXml;
using legacy_test::ReadBlock;
using legacy_test::ReadXmlTree;
using legacy_test::TextOfTree;
using legacy_test::TwoRunManager;
using legacy_test::XmlOfTree;

namespace {

// A frame holding one shape of every kind with settings away from their
// defaults, and a sphere that is textured, carries a material and a colour
// map and overrides the render quality.
std::unique_ptr<D3DFrame> BuildShapes(D3DScene* scene, PlotManager& manager) {
    // Children are listed in the order they are made: cylinder, cone, cube, circle, sphere,
    // spiral, torus, line and the dressed sphere, nine in all. New shapes belong before the
    // dressed one, because the XML test takes the last child as that sphere.
    auto root = std::make_unique<D3DFrame>(scene, nullptr);
    root->Name.AssignWide(L"Shapes");
    D3DCilinder* cylinder = new D3DCilinder(scene, root.get());
    cylinder->CircleElements = 24;
    cylinder->ShowInnerSide = 1;
    cylinder->CenterInOrigin = 1;
    cylinder->LowerRadius = 0.25f;
    cylinder->UpperRadius = 0.75f;
    cylinder->MeshColor.SetValues(1.0f, 0.5f, 0.25f);
    // Takes the place of the constant green of 0.5 set one line above, so one colour has two
    // constant parts and a bound one.
    cylinder->MeshColor.SetY(new D3DVariable(&manager, MyString(L"c")));
    D3DCone* cone = new D3DCone(scene, root.get());
    cone->ClosedCone = 0;
    D3DCube* cube = new D3DCube(scene, root.get());
    cube->CubeCenter = 2;
    cube->RibLength = 2.5f;
    (new D3DCircle(scene, root.get()))->CircleElements = 8;
    D3DSphere* sphere = new D3DSphere(scene, root.get());
    sphere->ShowSides = 2;
    D3DSpiral* spiral = new D3DSpiral(scene, root.get());
    spiral->NrTurns = 3.25;
    // Two thirds has no finite decimal form, so the written digits are a rounded value. The round
    // trip shows that reading those digits gives the same digits again.
    spiral->SpiralHeight = 2.0 / 3.0;
    D3DTorus* torus = new D3DTorus(scene, root.get());
    torus->TorusSegments = 40;
    D3DLine* line = new D3DLine(scene, root.get());
    line->EndPosition.SetValues(2.0f, 0.0f, 0.0f);
    // The end point mixes constants with a bound z, so a bound value is also stored in a shape's
    // own section and not just among the mesh settings.
    line->EndPosition.SetZ(new D3DVariable(&manager, MyString(L"a\\b")));
    line->LineThickness = 0.05f;

    D3DSphere* dressed = new D3DSphere(scene, root.get());
    dressed->Name.AssignWide(L"Dressed");
    dressed->ScaleValue.SetValues(2.0f, 1.0f, 0.5f);
    dressed->OverrideColor = 0;
    dressed->Alpha->SetValue(0.75f);
    dressed->Direct3DColorRange = 0;
    dressed->MeshColorMultipliers.SetValues(0.5f, 0.5f, 0.5f);
    dressed->MeshColorOffsets.SetValues(0.1f, 0.0f, 0.0f);
    dressed->ApplyTexture = 1;
    // The name has backslashes, a space and a letter outside ASCII, so quoting and character
    // conversion are both put to use in the text and the XML form.
    dressed->TextureFileName.AssignWide(L"C:\\textures\\wood \u00e4.bmp");
    dressed->TextureWrapStyle = D3DMesh::kWrapCylinder;
    dressed->TextureWrapOrigin.SetValues(0.0f, 0.0f, 1.0f);
    dressed->TextureXOrigin->SetValue(0.25f);
    dressed->TextureHasTransparentColor = 1;
    dressed->TextureTransparentColor.SetValues(1.0f, 0.0f, 0.0f);
    dressed->ApplyMaterial = 1;
    dressed->MaterialSpecularColor.SetValues(0.2f, 0.3f, 0.4f);
    dressed->MaterialPower->SetValue(7.0f);
    dressed->MaterialEmissiveColor.SetValues(0.0f, 0.1f, 0.0f);
    dressed->OverrideRenderQuality = 1;
    dressed->RenderQuality = kD3DRenderPhong;
    dressed->UseColorMap = 1;
    // Type 16 is the map that the key lines further down reach through the name "rainbow".
    dressed->ColorMap.SetType(16);
    return root;
}

std::string VersionName(double version) {
    std::string text = FormatLegacyFloat(version);
    for (char& c : text)
        if (c == '.') c = '_';
    // A whole version may be printed without a point, and then "_0" is added: "3" becomes "3_0"
    // and the reference is shapes_3_0.txt, while "3.1" becomes "3_1".
    return text.find('_') == std::string::npos ? text + "_0" : text;
}

int CountKind(D3DBasicObject& parent, int kind) {
    int count = 0;
    // Counts direct children and does not go into their own children, which is enough for the flat
    // tree of BuildShapes.
    for (int i = 0; i < parent.GetChildCount(); ++i)
        if (parent.GetChild(i)->GetKind() == kind) ++count;
    return count;
}

// A whole block of a shape: keyword, the lines, the end keyword, an empty
// mesh section and object part.
std::string ShapeBlock(const std::string& keyword, const std::string& lines, const std::string& endKeyword,
                       const std::string& meshLines = "") {
    // The position decides who reads a line: what stands before endKeyword goes to the shape, and
    // what stands after it, up to MeshEnd, goes to the mesh settings. Both arguments must bring
    // their own line ends, or their last line would run into the next keyword.
    return keyword + "\n" + lines + endKeyword + "\n" + meshLines +
           "MeshEnd\nObjectName\t\"s\"\nNumberOfChilds\t0\nBasicObjectEnd\n";
}

}  // namespace

TEST(D3DShapes, EveryKindWritesTheReferenceTextAtEachVersionAndReadsBack) {
    // The versions surround the points where the stored form changes: the torus appears at 3.1 and
    // the spiral above 3.1. Of the nine shapes, 3.0 stores seven, 3.1 eight and the later ones
    // nine.
    for (double version : {3.0, 3.1, 3.2, 3.4, 3.6}) {
        // Manager and scene come first so that they are destroyed last, after both trees that
        // refer to them.
        TwoRunManager runs;
        D3DScene scene;
        std::unique_ptr<D3DFrame> root = BuildShapes(&scene, runs.manager);
        std::string text = TextOfTree(*root, version);
        ExpectReference(__FILE__, "shapes_" + VersionName(version) + ".txt", text);

        int result = 0;
        std::unique_ptr<D3DBasicObject> again = ReadBlock(text, version, &scene, &result);
        ASSERT_EQ(1, result) << version;
        BindTree(*again, runs.manager);
        // A shape left out by the version is missing from both texts, so equal texts say nothing
        // about it. The counts per kind below do.
        EXPECT_EQ(text, TextOfTree(*again, version)) << version;
        // The count always equals the blocks written: a spiral up to 3.1 and
        // a torus below 3.1 are left out, every sibling reads back.
        EXPECT_EQ(version > 3.1 ? 1 : 0, CountKind(*again, kD3DKindSpiral)) << version;
        EXPECT_EQ(version >= 3.1 ? 1 : 0, CountKind(*again, kD3DKindTorus)) << version;
        // The plain sphere and the dressed one. The line made after the spiral and the torus is
        // checked next, which shows that leaving those two out does not disturb what follows.
        EXPECT_EQ(2, CountKind(*again, kD3DKindSphere)) << version;
        EXPECT_EQ(1, CountKind(*again, kD3DKindLine)) << version;
        EXPECT_EQ(1, CountKind(*again, kD3DKindCylinder)) << version;
    }
}

TEST(D3DShapes, EveryKindWritesTheReferenceElementsAndReadsBack) {
    TwoRunManager runs;
    D3DScene scene;
    std::unique_ptr<D3DFrame> root = BuildShapes(&scene, runs.manager);
    std::string xml = XmlOfTree(*root);
    ExpectReference(__FILE__, "shapes.xml", xml);
    int result = 0;
    std::unique_ptr<D3DBasicObject> again = ReadXmlTree(xml, &scene, &result);
    ASSERT_EQ(1, result);
    BindTree(*again, runs.manager);
    EXPECT_EQ(xml, XmlOfTree(*again));

    // XML leaves no shape out, so the last child is the dressed sphere that BuildShapes made last.
    // An object added after it there would make this cast wrong.
    D3DSphere* dressed = static_cast<D3DSphere*>(again->GetChild(again->GetChildCount() - 1));
    float specular[3], transparent[3];
    dressed->MaterialSpecularColor.GetValues(specular);
    dressed->TextureTransparentColor.GetValues(transparent);
    // Values are chosen that differ from their neighbours, such as green 0.3 between 0.2 and 0.4,
    // so that swapped components are noticed.
    EXPECT_FLOAT_EQ(0.3f, specular[1]);
    EXPECT_FLOAT_EQ(7.0f, dressed->MaterialPower->GetValue());
    EXPECT_FLOAT_EQ(1.0f, transparent[0]);
    EXPECT_EQ(16, dressed->ColorMap.GetType());
    EXPECT_STREQ(L"C:\\textures\\wood \u00e4.bmp", dressed->TextureFileName.GetString());
}

TEST(D3DShapes, SingleKeyLinesSetTheirField) {
    using Get = std::function<double(D3DBasicObject*)>;
    auto cylinder = [](D3DBasicObject* o) { return static_cast<D3DCilinder*>(o); };
    auto cube = [](D3DBasicObject* o) { return static_cast<D3DCube*>(o); };
    auto mesh = [](D3DBasicObject* o) { return static_cast<D3DMesh*>(o); };
    // Each row feeds one or a few lines to a new shape and reads one field back as a double. Both
    // spellings of the cylinder's keywords are accepted, in mixed pairs too. Numbers outside a
    // setting's range end at 0, such as CubeCenter 5 and TextureWrapStyle 7, while 3 is kept. The
    // unknown map name "Teapot" leaves type 1, and an unclosed quote costs just its own line.
    struct Case {
        const char* keyword;
        const char* endKeyword;
        const char* line;     // a key of the shape, or "" and a mesh line
        const char* meshLine;
        Get field;
        double expected;
    } cases[] = {
        {"D3DCilinder", "CilinderEnd", "CircleElements\t7\n", "", [&](auto o) { return cylinder(o)->CircleElements; }, 7},
        {"D3DCylinder", "CilinderEnd", "ShowInnerSide\t2\n", "", [&](auto o) { return cylinder(o)->ShowInnerSide; }, 2},
        {"D3DCilinder", "CylinderEnd", "UpperRadius\t1.5\n", "", [&](auto o) { return cylinder(o)->UpperRadius; }, 1.5},
        {"D3DCube", "CubeEnd", "CubeCenter\t5\n", "", [&](auto o) { return cube(o)->CubeCenter; }, 0},
        {"D3DCube", "CubeEnd", "CubeCenter\t1\n", "", [&](auto o) { return cube(o)->CubeCenter; }, 1},
        // A value that does not read is named; the keys after it read.
        {"D3DCube", "CubeEnd", "RibLength\tx\nCubeCenter\t2\n", "", [&](auto o) { return cube(o)->CubeCenter; }, 2},
        {"D3DSphere", "SphereEnd", "ShowSides\t2\n", "", [](auto o) { return static_cast<D3DSphere*>(o)->ShowSides; }, 2},
        {"D3DSpiral", "SpiralEnd", "NrTurns\t2.123456789\n", "",
         [](auto o) { return static_cast<D3DSpiral*>(o)->NrTurns; }, 2.123456789},
        {"D3DTorus", "TorusEnd", "TorusSegments\t12\n", "", [](auto o) { return static_cast<D3DTorus*>(o)->TorusSegments; }, 12},
        {"D3DCone", "ConeEnd", "ClosedCone\t0\n", "", [](auto o) { return static_cast<D3DCone*>(o)->ClosedCone; }, 0},
        {"D3DLine", "LineEnd", "EndPosition\nvalue\t1\nvalue\t2\nvalue\t3\n", "",
         [](auto o) { return static_cast<D3DLine*>(o)->EndPosition.GetY()->GetValue(); }, 2},
        {"D3DLine", "LineEnd", "LineThickness\t0.5\n", "", [](auto o) { return static_cast<D3DLine*>(o)->LineThickness; }, 0.5},
        {"D3DCircle", "CircleEnd", "", "Alpha\t0.25\n", [&](auto o) { return mesh(o)->Alpha->GetValue(); }, 0.25},
        {"D3DCircle", "CircleEnd", "", "TextureWrapStyle\t7\n", [&](auto o) { return mesh(o)->TextureWrapStyle; }, 0},
        {"D3DCircle", "CircleEnd", "", "TextureWrapStyle\t3\n", [&](auto o) { return mesh(o)->TextureWrapStyle; }, 3},
        {"D3DCircle", "CircleEnd", "", "TextrueHasTransparentColor\t1\n",
         [&](auto o) { return mesh(o)->TextureHasTransparentColor; }, 1},
        {"D3DCircle", "CircleEnd", "", "TextureHasTransparentColor\t1\n",
         [&](auto o) { return mesh(o)->TextureHasTransparentColor; }, 1},
        {"D3DCircle", "CircleEnd", "", "MaterialPower\nvalue\t9\n", [&](auto o) { return mesh(o)->MaterialPower->GetValue(); }, 9},
        {"D3DCircle", "CircleEnd", "", "ColorMapName\t\"rainbow\"\n", [&](auto o) { return mesh(o)->ColorMap.GetType(); }, 16},
        {"D3DCircle", "CircleEnd", "", "ColorMapName\t\"Teapot\"\n", [&](auto o) { return mesh(o)->ColorMap.GetType(); }, 1},
        {"D3DCircle", "CircleEnd", "", "UseColorMap\t1\n", [&](auto o) { return mesh(o)->UseColorMap; }, 1},
        {"D3DCircle", "CircleEnd", "", "MeshbuilderIndex\t3\n", [&](auto o) { return mesh(o)->IsGeneratedCopy; }, 1},
        {"D3DCircle", "CircleEnd", "", "TextureFileName\t\"a\\b.bmp\"\n",
         [&](auto o) { return mesh(o)->TextureFileName.CompareWide(L"a\\b.bmp") == 0; }, 1},
        // A line that is no key and a value that does not read are passed
        // over; the keys after them read.
        {"D3DCircle", "CircleEnd", "", "RenderQuality\t64\nBogus\nRenderQuality\t128\n",
         [&](auto o) { return mesh(o)->RenderQuality; }, 128},
        {"D3DCircle", "CircleEnd", "", "ColorMapName\t\"Hsv\nRenderQuality\t64\n",
         [&](auto o) { return mesh(o)->RenderQuality; }, 64},
    };
    for (const Case& c : cases) {
        std::string text = ShapeBlock(c.keyword, c.line, c.endKeyword, c.meshLine);
        int result = 0;
        // Read as version 3.0 and without a scene. Spiral and torus are not written at 3.0 but are
        // read there, as are UpperRadius and ShowInnerSide, so the version governs what is written
        // and does not stop these keys from being read.
        std::unique_ptr<D3DBasicObject> shape = ReadBlock(text, 3.0, nullptr, &result);
        ASSERT_EQ(1, result) << text;
        // The float fields are widened to double, so a row for them needs a value that binary
        // holds exactly, such as 0.25, 0.5 or 1.5. A row with 0.1 would fail, because 0.1f widened
        // is not the double 0.1.
        EXPECT_DOUBLE_EQ(c.expected, c.field(shape.get())) << text;
        // The name stands near the end of the block, so "s" shows that the reader got past the
        // tested line and through the object part.
        EXPECT_STREQ(L"s", shape->GetName().GetString()) << text;
        EXPECT_EQ(1, static_cast<D3DMesh*>(shape.get())->AlphaChanged) << text;
    }
}

TEST(D3DShapes, TextFormLosesOrKeepsWhatTheStoredFormsAllow) {
    D3DScene scene;
    D3DFrame root(&scene, nullptr);
    // The reads below find the shapes by index: cube 0, cylinder 1, sphere 2. The values are away
    // from their defaults, so a lost key is seen as a default coming back.
    D3DCube* cube = new D3DCube(&scene, &root);
    cube->CubeCenter = 2;
    cube->RibLength = 3.0f;
    D3DCilinder* cylinder = new D3DCilinder(&scene, &root);
    cylinder->ShowInnerSide = 2;
    D3DSphere* sphere = new D3DSphere(&scene, &root);
    sphere->ShowSides = 2;
    sphere->UseColorMap = 1;

    // A cube at 3.1 stores no keys and reads back with its defaults; no
    // "UseColorMap" before 3.4 clears the flag.
    std::unique_ptr<D3DBasicObject> at31 = ReadBlock(TextOfTree(root, 3.1), 3.1, &scene);
    ASSERT_NE(nullptr, at31);
    D3DCube* cube31 = static_cast<D3DCube*>(at31->GetChild(0));
    EXPECT_EQ(0, cube31->CubeCenter);
    EXPECT_FLOAT_EQ(1.0f, cube31->RibLength);
    // The sphere was written with UseColorMap 1 and ShowSides 2. Neither is stored at 3.1, so both
    // come back as 0 without the read failing.
    EXPECT_EQ(0, static_cast<D3DSphere*>(at31->GetChild(2))->UseColorMap);
    EXPECT_EQ(0, static_cast<D3DSphere*>(at31->GetChild(2))->ShowSides);

    std::unique_ptr<D3DBasicObject> at32 = ReadBlock(TextOfTree(root, 3.2), 3.2, &scene);
    ASSERT_NE(nullptr, at32);
    // From 3.2 on the three settings are stored as plain numbers, so a 2 survives even where 1
    // would be the usual "on".
    EXPECT_EQ(2, static_cast<D3DCube*>(at32->GetChild(0))->CubeCenter);
    EXPECT_EQ(2, static_cast<D3DCilinder*>(at32->GetChild(1))->ShowInnerSide);
    EXPECT_EQ(2, static_cast<D3DSphere*>(at32->GetChild(2))->ShowSides);

    // XML keeps the sphere's 2 but turns the cylinder's flag 2 into 0.
    std::unique_ptr<D3DBasicObject> xml = ReadXmlTree(legacy_test::XmlOfTree(root), &scene);
    ASSERT_NE(nullptr, xml);
    EXPECT_EQ(2, static_cast<D3DCube*>(xml->GetChild(0))->CubeCenter);
    // In XML the cylinder's setting is a true or false word, and just 1 counts as true, so 2 is
    // written as false and read as 0. The sphere's setting is stored as its value and keeps the 2.
    EXPECT_EQ(0, static_cast<D3DCilinder*>(xml->GetChild(1))->ShowInnerSide);
    EXPECT_EQ(2, static_cast<D3DSphere*>(xml->GetChild(2))->ShowSides);
    EXPECT_EQ(1, static_cast<D3DSphere*>(xml->GetChild(2))->UseColorMap);

    // The cylinder's keyword and end keyword follow the version.
    std::string at30 = TextOfTree(root, 3.0);
    // At 3.0 the block has the older spelling and two keys. ShowInnerSide is 2 in this cylinder
    // but is left out, together with the origin flag and the radii.
    EXPECT_NE(std::string::npos, at30.find("D3DCilinder\r\nCircleElements\t16\r\nClosedCircle\t1\r\nCilinderEnd\r\n"));
    std::string at36 = TextOfTree(root, 3.6);
    // At 3.6 both keywords have the newer spelling and the four further keys follow in this fixed
    // order. The radii of 0.5 are the defaults of a new cylinder.
    EXPECT_NE(std::string::npos, at36.find("D3DCylinder\r\nCircleElements\t16\r\nClosedCircle\t1\r\nShowInnerSide\t2\r\n"
                                           "CenterInOrigin\t0\r\nLowerRadius\t0.5\r\nUpperRadius\t0.5\r\nCylinderEnd\r\n"));
}

TEST(D3DShapes, XmlElementsOfTheExceptions) {
    D3DScene scene;
    // Each row holds an XML element and a check on the object read from it. An element can act by
    // being there: Texture switches ApplyTexture on even though its wrap style 7 falls back to 0,
    // and an empty ColorMap sets UseColorMap but leaves the type at 1. After a MeshbuilderIndex
    // the Name is not read, so the circle keeps its default name.
    struct Case {
        const char* name;
        const char* xml;
        std::function<void(D3DBasicObject*)> check;
    } cases[] = {
        {"lower-case center", "<Cube><Center>center</Center></Cube>",
         [](D3DBasicObject* o) { EXPECT_EQ(0, static_cast<D3DCube*>(o)->CubeCenter); }},
        {"missing center", "<Cube></Cube>", [](D3DBasicObject* o) { EXPECT_EQ(0, static_cast<D3DCube*>(o)->CubeCenter); }},
        {"corner", "<Cube><Center>Corner</Center></Cube>",
         [](D3DBasicObject* o) { EXPECT_EQ(1, static_cast<D3DCube*>(o)->CubeCenter); }},
        {"wrap style 7", "<Circle><Texture><WrapStyle>7</WrapStyle></Texture></Circle>",
         [](D3DBasicObject* o) {
             EXPECT_EQ(1, static_cast<D3DMesh*>(o)->ApplyTexture);
             EXPECT_EQ(0, static_cast<D3DMesh*>(o)->TextureWrapStyle);
         }},
        {"builder index reads nothing more", "<Circle><MeshbuilderIndex>2</MeshbuilderIndex><Name>n</Name></Circle>",
         [](D3DBasicObject* o) { EXPECT_STREQ(L"Circle", o->GetName().GetString()); }},
        {"colour map without name keeps the type", "<Circle><ColorMap/></Circle>",
         [](D3DBasicObject* o) {
             EXPECT_EQ(1, static_cast<D3DMesh*>(o)->UseColorMap);
             EXPECT_EQ(1, static_cast<D3DMesh*>(o)->ColorMap.GetType());
         }},
        {"line end point", "<Line><EndPosition><X><Value>4</Value></X></EndPosition></Line>",
         [](D3DBasicObject* o) {
             float v[3];
             // The XML gives x alone; y and z have no element and keep their default.
             static_cast<D3DLine*>(o)->EndPosition.GetValues(v);
             EXPECT_FLOAT_EQ(4.0f, v[0]);
             EXPECT_FLOAT_EQ(0.0f, v[2]);
         }},
        {"absent elements keep the defaults", "<Spiral><NrTurns>x</NrTurns></Spiral>",
         [](D3DBasicObject* o) {
             // The number of turns does not read and the number of segments is absent. Both end
             // the same way, with the default of a new spiral and no error.
             EXPECT_DOUBLE_EQ(5.0, static_cast<D3DSpiral*>(o)->NrTurns);
             EXPECT_EQ(50, static_cast<D3DSpiral*>(o)->SpiralSegments);
         }},
    };
    for (const Case& c : cases) {
        int result = 0;
        std::unique_ptr<D3DBasicObject> object = ReadXmlTree(c.xml, &scene, &result);
        ASSERT_NE(nullptr, object) << c.name;
        EXPECT_EQ(1, result) << c.name;
        // The checks are lambdas that do not know the row they belong to. The trace adds the row's
        // name to their failure messages.
        SCOPED_TRACE(c.name);
        c.check(object.get());
    }
}

// The z scale is the distance between the points, and the z axis is their difference, not brought
// to length 1. For (0,3,4) the length is the root of 9 + 16, which is 5. The y axis must be at
// right angles to it: (0, 1, -0.75) gives 3 - 3 = 0.
TEST(D3DShapes, LineDerivesScaleAndAxesFromItsPoints) {
    // The rows cover the special directions. Along y alone the y axis cannot be (0,1,0), so it
    // becomes (0,0,1). Two equal points have no direction: the z axis is zero, and the length
    // becomes 1e-10 so that the scale is not zero.
    struct Case {
        float start[3];
        float end[3];
        float scale[3];
        float z[3];
        float y[3];
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0.1f, 0.1f, 1}, {0, 0, 1}, {0, 1, 0}},
        {{0, 0, 0}, {2, 0, 0}, {0.1f, 0.1f, 2}, {2, 0, 0}, {0, 1, 0}},
        {{1, 1, 1}, {1, 1, 1}, {0.1f, 0.1f, 1e-10f}, {0, 0, 0}, {0, 0, 1}},
        {{0, 0, 0}, {0, 3, 4}, {0.1f, 0.1f, 5}, {0, 3, 4}, {0, 1, -0.75f}},
        {{0, 0, 0}, {0, 2, 0}, {0.1f, 0.1f, 2}, {0, 2, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        // A line needs neither a scene nor a parent for this calculation, so each row gets a new
        // one on the stack and nothing carries over.
        D3DLine line(nullptr, nullptr);
        line.Position.SetValues(c.start[0], c.start[1], c.start[2]);
        line.EndPosition.SetValues(c.end[0], c.end[1], c.end[2]);
        // Mode 1 makes the line recompute even though its points are constants. Without this call
        // the scale and axes would not follow the two SetValues calls above.
        line.UpdateLine(1);
        float scale[3], current[3], z[3], y[3];
        line.ScaleValue.GetValues(scale);
        // The scale is kept twice, as the setting and as the current value. UpdateLine must change
        // both, so each is compared with the same expected numbers.
        line.CurrentScale.GetValues(current);
        line.Orientation.ZAxis.GetValues(z);
        line.Orientation.YAxis.GetValues(y);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(c.scale[i], scale[i]) << i;
            EXPECT_FLOAT_EQ(c.scale[i], current[i]) << i;
            EXPECT_FLOAT_EQ(c.z[i], z[i]) << i;
            EXPECT_FLOAT_EQ(c.y[i], y[i]) << i;
        }
    }

    // Mode 0 with constant points changes nothing.
    D3DLine line(nullptr, nullptr);
    line.EndPosition.SetValues(5, 0, 0);
    line.UpdateLine(0);
    float scale[3];
    line.ScaleValue.GetValues(scale);
    // The points are 5 apart, so a recalculation would give 5 here. The 1 is the scale of a new
    // line and shows that nothing was computed.
    EXPECT_FLOAT_EQ(1.0f, scale[2]);
    // A line takes its place from its two points and reports that it cannot be moved like other
    // shapes.
    EXPECT_EQ(0, line.IsMovable());
    // Mode 2 behaves like mode 0 for constant points: the length of 5 is still not taken over.
    line.UpdateLine(2);
    line.ScaleValue.GetValues(scale);
    EXPECT_FLOAT_EQ(1.0f, scale[2]);
}

TEST(D3DShapes, NewShapesAreNamedAndDescribeThemselves) {
    D3DScene scene;
    D3DCilinder cylinder(&scene, nullptr);
    // Not empty on purpose: the description has to replace what the string held.
    MyString text(L"old");
    cylinder.GetDescription(text);
    EXPECT_STREQ(L"Cylinder:\r\nObject Name: Cylinder\r\n\r\n\r\nColor :\r\n\tRed : \t1\r\n\tGreen : \t1\r\n\tBlue : \t1"
                 L"\r\nScale Values :\r\n\tx: \t1\r\n\ty: \t1\r\n\tz: \t1\r\n",
                 text.GetString());

    // The row owns its shape through a unique_ptr, so rows cannot be copied. That is why the loop
    // below goes over them by reference.
    struct Case {
        std::unique_ptr<D3DBasicObject> shape;
        const wchar_t* name;
        const wchar_t* heading;
    } cases[] = {
        {std::make_unique<D3DCone>(&scene, nullptr), L"Cone", L"Cone:\r\n"},
        {std::make_unique<D3DCube>(&scene, nullptr), L"Cube", L"Cube:\r\n"},
        {std::make_unique<D3DCircle>(&scene, nullptr), L"Circle", L"Circle:\r\n"},
        {std::make_unique<D3DSphere>(&scene, nullptr), L"Sphere", L"Sphere:\r\n"},
        {std::make_unique<D3DSpiral>(&scene, nullptr), L"Spiral", L"Spiral:\r\n"},
        {std::make_unique<D3DTorus>(&scene, nullptr), L"Torus", L"Torus:\r\n"},
        {std::make_unique<D3DLine>(&scene, nullptr), L"Line", L"Line:\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.name, c.shape->GetName().GetString());
        MyString description;
        c.shape->GetDescription(description);
        std::wstring expected = std::wstring(c.heading) + L"Object Name: " + c.name;
        // rfind with position 0 looks at the start of the text and nowhere else, so this asks
        // whether the description begins with the heading and the name. What follows depends on
        // the shape and is not compared.
        EXPECT_EQ(0, std::wstring(description.GetString()).rfind(expected, 0)) << platform::WideToUtf8(c.name);
    }
}

TEST(D3DShapes, DescriptionOfTextureAndRenderQuality) {
    D3DScene scene;
    D3DSphere sphere(&scene, nullptr);
    sphere.ApplyTexture = 1;
    sphere.TextureFileName.AssignWide(L"wood.bmp");
    // No wrap style has the number 9. The field is set directly, without the range check of the
    // readers, and the description has to name such a value "Unknown".
    sphere.TextureWrapStyle = 9;
    sphere.TextureHasTransparentColor = 1;
    sphere.TextureTransparentColor.SetValues(1.0f, 0.5f, 0.0f);
    sphere.OverrideRenderQuality = 1;
    sphere.RenderQuality = kD3DRenderGouraud;
    MyString text;
    sphere.GetDescription(text);
    std::wstring tail = text.GetString();
    // Cuts off the colour and scale part in front, which another test compares. If the heading
    // were missing, find would give npos and substr would throw, which also fails the test.
    tail = tail.substr(tail.find(L"\r\nTexture Settings"));
    EXPECT_EQ(L"\r\nTexture Settings :\r\n\tTexture filename : wood.bmp\r\n\tWrap type :Unknown\r\n"
              L"\tTransparent Color :\r\n\t\tRead : 1\r\n\t\tGreen : 0.5\r\n\t\tBlue : 0\r\n"
              L"\r\nObject Render Quality :\r\n\tGouraud\n",
              tail);
}

TEST(D3DMesh, TakingValuesCollectingAndFileNames) {
    TwoRunManager runs;
    D3DScene scene;
    D3DFrame root(&scene, nullptr);
    D3DCube* cube = new D3DCube(&scene, &root);
    // Two zeros around a 2: the zeros have to be replaced while the value between them stays.
    cube->ScaleValue.SetValues(0.0f, 2.0f, 0.0f);
    cube->ApplyVariableValues(0);
    float current[3];
    cube->CurrentScale.GetValues(current);
    EXPECT_FLOAT_EQ(1.0f, current[0]);  // mode 0 without variables: nothing
    // Mode 1 takes the values over although none is a variable. A scale of 0 becomes 1e-10 on the
    // way, in the setting as well as in the current scale, so the mesh does not collapse to a
    // scale of exactly zero.
    cube->ApplyVariableValues(1);
    float scale[3];
    cube->ScaleValue.GetValues(scale);
    cube->CurrentScale.GetValues(current);
    EXPECT_FLOAT_EQ(1e-10f, scale[0]);
    EXPECT_FLOAT_EQ(2.0f, scale[1]);
    EXPECT_FLOAT_EQ(1e-10f, current[2]);

    cube->OverrideColor = 0;
    cube->AlphaChanged = 1;
    // The flag is raised by hand first, so the 0 below can come just from this call. It is cleared
    // here with mode 5 on a cube that does not override its colour.
    cube->ApplyVariableValues(5);
    EXPECT_EQ(0, cube->AlphaChanged);

    D3DSphere* sphere = new D3DSphere(&scene, &root);
    // Both the colour and its offset are bound to the same variable, so a count of 2 would mean
    // that the offsets are collected as well.
    sphere->MeshColor.SetX(new D3DVariable(&runs.manager, MyString(L"c")));
    sphere->MeshColorOffsets.SetX(new D3DVariable(&runs.manager, MyString(L"c")));
    D3DCircle* chrome = new D3DCircle(&scene, &root);
    chrome->TextureWrapStyle = D3DMesh::kWrapChrome;
    D3DValueList values;
    D3DObjectList objects;
    root.CollectVariables(values, objects);
    EXPECT_EQ(1, values.GetCount());  // the colour, not the offsets
    // The two lists answer different questions. The sphere is listed because of its bound colour.
    // The circle has no variable and is listed for its chrome wrap style, and so adds an object
    // but no value. The cube has neither and is in neither list.
    ASSERT_EQ(2, objects.GetCount());
    EXPECT_EQ(sphere, objects[0]);
    EXPECT_EQ(chrome, objects[1]);
    // A mesh that does not override its colour does not use it, so the binding is still there but
    // is no longer collected.
    sphere->OverrideColor = 0;
    // RemoveAll takes the entries out without deleting them. The values and shapes still belong to
    // the tree, which is searched again right after, so deleting them here would leave it with
    // freed pointers.
    values.RemoveAll();
    objects.RemoveAll();
    root.CollectVariables(values, objects);
    EXPECT_EQ(0, values.GetCount());

    D3DFileNameList names;
    sphere->ApplyTexture = 1;
    root.CollectFileNames(names);
    // Switching the texture on is not enough: with an empty file name nothing is added. Once the
    // name is set, the same call on the root finds it in the child.
    EXPECT_EQ(0, names.GetCount());
    sphere->TextureFileName.AssignWide(L"t.bmp");
    root.CollectFileNames(names);
    ASSERT_EQ(1, names.GetCount());
    EXPECT_STREQ(L"t.bmp", names[0]->GetString());
    // In contrast to the two lists above, the strings in this list belong to the caller, so they
    // are deleted and not just removed.
    names.DeleteAll();
}
