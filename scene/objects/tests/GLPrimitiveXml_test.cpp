// The primitives in both XML forms and the keyword/tab text: golden files per
// class and form, read back into a new object and written again unchanged,
// the keyword text read by the older scene kind, and each class's reading
// rules (defaults set before reading, flags, old keys, bounded counts).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GoldenText.h"
#include "testing/scene/SceneXml.h"
#include "legacy_scene/D3DCilinder.h"
#include "legacy_scene/D3DFrame.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/LegacyText.h"
#include "platform/text.h"
#include "scene/GLCircle.h"
#include "scene/GLCube.h"
#include "scene/GLCylinder.h"
#include "scene/GLSphere.h"
#include "scene/GLScene.h"
#include "scene/GLSpiral.h"
#include "scene/GLSquare.h"
#include "scene/GLTorus.h"
#include "testing/LogCapture.h"

namespace {

using scene_test::ElementText;
using scene_test::ExpectGolden;
using scene_test::ParsedXml;

// One row of the round-trip test. Making and filling are separate steps because the same row also
// has to supply untouched objects: one per XML form to read the text into, and one for the
// null-element check. The set values differ from a fresh object's, so a key that is written but
// not read back shows up as different text.
struct FormCase {
    const char* stem;  // golden files <stem>_current.xml, _older.xml, _legacy.txt
    const wchar_t* currentElement;
    const wchar_t* olderElement;
    std::function<std::unique_ptr<GLPrimitive>()> make;  // a fresh object
    std::function<void(GLPrimitive&)> set;               // non-default values
};

// The cast is unchecked here and in the other setters, so each row of kFormCases must pair a
// setter with the class its make function creates.
void SetCylinder(GLPrimitive& p) {
    auto& c = static_cast<GLCylinder&>(p);
    c.Accuracy = 24;
    // Nine digits tell the two XML forms apart: the current one shortens this to 0.123457, the
    // older one keeps 0.123456789. The spiral and torus setters use the same value for one of
    // their radii.
    c.LowerRadius = 0.123456789;
    c.UpperRadius = 0.25;
    c.Height = 2.5;
    c.LowerClosed = 0;
    c.CenterInOrigin = 0;
    c.SideMode = 1;
    c.GetMeshScale().Set(1, 1, 2);
    c.GetPosition().Set(1, 2, 3);
}

void SetCube(GLPrimitive& p) {
    auto& c = static_cast<GLCube&>(p);
    c.CubeCenter = GLCube::kCorner;
    c.RibLength = 0.3;
    c.Accuracy = 3;
    c.ShowInnerSide = 0;
    c.Textured = 1;
    c.TextureFile.AssignWide(L"/textures/wood.png");
    // The corner placement makes the older form store texture origins shifted from the values in
    // memory. A textured corner cube with a non-zero origin therefore takes the round trip through
    // that shift.
    c.GetXOrigin()->SetValue(0.25);
}

void SetCircle(GLPrimitive& p) {
    auto& c = static_cast<GLCircle&>(p);
    c.Accuracy = 5;
    // Both radii get the same value because the XML has a single radius for a circle; two
    // different ones could not come back from a read.
    c.XRadius = c.YRadius = 1.75;
    c.StartAngle = 0.1;
    c.EndAngle = 2.0;
    c.BothSides = 0;
}

void SetSphere(GLPrimitive& p) {
    auto& s = static_cast<GLSphere&>(p);
    s.SideMode = 2;
    s.Accuracy = 20;
    // Marks the sphere as cut, which goes together with the four angles below. None of them is a
    // full-range value, so each angle has something to lose if its key is skipped.
    s.SphereAdvanced = 1;
    s.Theta1 = 0.5;
    s.Theta2 = 3.0;
    s.Phi1 = -0.25;
    s.Phi2 = 1.0;
    s.GetMeshScale().Set(2, 2, 1);
}

void SetSquare(GLPrimitive& p) {
    auto& s = static_cast<GLSquare&>(p);
    s.XLength = 2.5;
    s.YLength = 0.125;
    s.BothSides = 0;
    s.CornerInOrigin = 1;
    s.Accuracy = 9;
    auto* wave = new WaveSquare;
    wave->Amplitude = 0.5;
    wave->LengthY = 0;
    s.AddWave(wave);
}

void SetSpiral(GLPrimitive& p) {
    auto& s = static_cast<GLSpiral&>(p);
    s.NrTurns = 2.5;
    s.SpiralRadius = 0.123456789;
    s.TubeRadius = 0.01;
    s.Height = 3;
    s.Segments = 40;
    s.PointsPerSegment = 6;
    s.CenterInOrigin = 0;
    s.Closed = 0;
    s.ShowInnerSide = 1;
}

void SetTorus(GLPrimitive& p) {
    auto& t = static_cast<GLTorus&>(p);
    t.TorusRadius = 2;
    t.TubeRadius = 0.123456789;
    t.Segments = 30;
    t.PointsPerSegment = 7;
    t.CenterInOrigin = 0;
}

// The stem names the golden files and need not match the element name: the GLCube row uses
// block_current.xml, block_older.xml and block_legacy.txt. A new class needs a setter, a row here
// and those three files. The objects are made with two null arguments, so they live outside any
// scene.
const FormCase kFormCases[] = {
    {"cylinder", L"Cylinder3D", L"Cylinder", [] { return std::make_unique<GLCylinder>(nullptr, nullptr); },
     SetCylinder},
    {"block", L"Cube3D", L"Cube", [] { return std::make_unique<GLCube>(nullptr, nullptr); }, SetCube},
    {"circle", L"Circle3D", L"Circle", [] { return std::make_unique<GLCircle>(nullptr, nullptr); }, SetCircle},
    {"sphere", L"Sphere3D", L"Sphere", [] { return std::make_unique<GLSphere>(nullptr, nullptr); }, SetSphere},
    {"square", L"Square3D", L"Square", [] { return std::make_unique<GLSquare>(nullptr, nullptr); }, SetSquare},
    {"spiral", L"Spiral3D", L"Spiral", [] { return std::make_unique<GLSpiral>(nullptr, nullptr); }, SetSpiral},
    {"torus", L"Torus3D", L"Torus", [] { return std::make_unique<GLTorus>(nullptr, nullptr); }, SetTorus},
};

// The element name comes from the caller, so matching text says nothing about the name the class
// itself is known by; the factory test covers that for the classes it lists. A failed write is
// reported, but the text made so far is still returned and compared.
std::wstring Current(GLPrimitive& p, const wchar_t* element) {
    return ElementText(element, [&](MyString& t, int& d) { EXPECT_EQ(1, p.WriteXML(t, d)); });
}

// Same path as Current, through WriteXMLOld. The result has to be read with ReadXMLOld, since the
// two forms differ in keys, digits and defaults.
std::wstring Older(GLPrimitive& p, const wchar_t* element) {
    return ElementText(element, [&](MyString& t, int& d) { EXPECT_EQ(1, p.WriteXMLOld(t, d)); });
}

// Each call starts with empty text and an empty object list, so calls cannot influence one
// another. The check is an EXPECT because googletest's ASSERT macros need a function that returns
// void.
std::wstring Legacy(GLPrimitive& p) {
    MyString text;
    GLObjectList list;
    EXPECT_EQ(1, p.WriteD3DText(text, MyString(L""), 1, &list, nullptr));
    return text.GetString();
}

}  // namespace

// For each class one filled object is written in all three forms, each text is compared with its
// golden file, and then the texts are read back. Read-back is judged mostly by writing again and
// comparing text, so a member that no form writes would go unnoticed here.
TEST(GLPrimitiveXmlTest, EveryFormMatchesItsGoldenFileAndReadsBack) {
    for (const FormCase& c : kFormCases) {
        SCOPED_TRACE(c.stem);
        std::unique_ptr<GLPrimitive> shape = c.make();
        // The same object is written three times without being filled again. A writer that altered
        // its object would therefore spoil the texts that follow.
        c.set(*shape);
        const std::wstring current = Current(*shape, c.currentElement);
        const std::wstring older = Older(*shape, c.olderElement);
        ExpectGolden(std::string(c.stem) + "_current.xml", current);
        ExpectGolden(std::string(c.stem) + "_older.xml", older);
        const std::wstring legacy = Legacy(*shape);
        ExpectGolden(std::string(c.stem) + "_legacy.txt", legacy);
        // The older scene kind reads the block back whole.
        D3DScene legacyScene;
        D3DFrame holder(&legacyScene, nullptr);
        // The reader takes UTF-8, while the writers produce wide text, hence the conversion.
        LegacyTextReader in(platform::WideToUtf8(legacy));
        D3DBasicObject* read = holder.ReadChildFromText(in, 3.2);
        ASSERT_NE(nullptr, read);
        // Catches a reader that returns an object but stops early, for example at a key it does
        // not know, and leaves the rest of the block behind.
        EXPECT_TRUE(in.AtEnd());
        EXPECT_STREQ(shape->GetNameText().GetString(), read->GetName().GetString());
        for (bool old : {false, true}) {
            SCOPED_TRACE(old ? "older form" : "current form");
            ParsedXml xml(old ? older : current);
            ASSERT_TRUE(xml.Loaded());
            // A fresh object for each form, so nothing from the filled shape or from the other
            // form's read can hide a key that was not read.
            std::unique_ptr<GLPrimitive> back = c.make();
            ASSERT_EQ(1, old ? back->ReadXMLOld(nullptr, xml.Root()) : back->ReadXML(nullptr, xml.Root()));
            // Texts are compared rather than members because the current form loses digits. A
            // radius of 0.123456789 comes back as 0.123457, which is unequal as a number but is
            // written as the same text again.
            EXPECT_EQ(old ? older : current,
                      old ? Older(*back, c.olderElement) : Current(*back, c.currentElement));
            // The triangle count is worked out from the members, so it gives a second check that
            // does not depend on the writer used above.
            EXPECT_EQ(shape->GetShapeTriangleCount(), back->GetShapeTriangleCount());
        }
        std::unique_ptr<GLPrimitive> none = c.make();
        // Without an element both readers report failure with 0 instead of using defaults, unlike
        // an empty element, which the current form reads successfully.
        EXPECT_EQ(0, none->ReadXML(nullptr, nullptr));
        EXPECT_EQ(0, none->ReadXMLOld(nullptr, nullptr));
    }
}

TEST(GLPrimitiveXmlTest, CylinderReadingRules) {
    // Each row is read into a new cylinder. Root elements are just called C: the readers are
    // handed the element and accept it whatever its name.
    struct Case {
        const wchar_t* xml;
        bool older;
        // 0 shows the outer side, 1 the inner side and 2 both. A missing flag counts as true, so
        // an outer flag of false on its own gives 1.
        int sideMode;
        int lowerClosed;
        int upperClosed;
        // Tells the two forms apart when the key is missing: the current form resets the radius to
        // 0.5, while the older form leaves the 0.9 set before reading.
        double lowerRadius;
    };
    // In the last row Closed=false first opens both ends and then UpperClosed=true closes the
    // upper one again, giving lower 0 and upper 1. If the general key were applied after the end's
    // own key, the upper end would stay open.
    const Case cases[] = {
        // Without the side flags both sides show; inner false wins.
        {L"<C/>", false, 2, 1, 1, 0.5},
        {L"<C><ShowInnerSide>false</ShowInnerSide><ShowOuterSide>true</ShowOuterSide></C>", false, 0, 1, 1, 0.5},
        {L"<C><ShowOuterSide>false</ShowOuterSide><LowerClosed>false</LowerClosed></C>", false, 1, 0, 1, 0.5},
        {L"<C><LowerRadius>0.123456789</LowerRadius></C>", false, 2, 1, 1, 0.123456789},
        // The older form: "Closed" for both ends, each end's own key wins.
        {L"<C><Closed>false</Closed></C>", true, 2, 0, 0, 0.9},
        {L"<C><Closed>false</Closed><UpperClosed>true</UpperClosed><ShowInnerSide>false</ShowInnerSide></C>", true,
         0, 0, 1, 0.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.xml));
        GLCylinder cylinder(nullptr, nullptr);
        cylinder.LowerRadius = 0.9;  // the current form sets its defaults first
        ParsedXml xml(c.xml);
        ASSERT_EQ(1, c.older ? cylinder.ReadXMLOld(nullptr, xml.Root()) : cylinder.ReadXML(nullptr, xml.Root()));
        EXPECT_EQ(c.sideMode, cylinder.SideMode);
        EXPECT_EQ(c.lowerClosed, cylinder.LowerClosed);
        EXPECT_EQ(c.upperClosed, cylinder.UpperClosed);
        EXPECT_DOUBLE_EQ(c.lowerRadius, cylinder.LowerRadius);
    }

    // Six significant digits in the current form, all of them in the older.
    GLCylinder cylinder(nullptr, nullptr);
    cylinder.LowerRadius = 0.123456789;
    EXPECT_NE(std::wstring::npos, Current(cylinder, L"Cylinder3D").find(L"<LowerRadius>0.123457</LowerRadius>"));
    EXPECT_NE(std::wstring::npos, Older(cylinder, L"Cylinder").find(L"<LowerRadius>0.123456789</LowerRadius>"));

    // A count past the triangle limit keeps the count from before.
    testing_support::LogCapture log;
    // 12 differs from the 16 a new cylinder writes. The check below can thus tell that the value
    // from before the read is put back, and not the default which the current form sets first.
    cylinder.Accuracy = 12;
    ParsedXml huge(L"<C><Accuracy>2000000000</Accuracy><Height>3</Height></C>");
    // Refusing the count does not fail the read: the result is still 1 and the other keys, here
    // the height of 3, are taken over. The refusal shows up as exactly one log entry.
    ASSERT_EQ(1, cylinder.ReadXML(nullptr, huge.Root()));
    EXPECT_EQ(12, cylinder.Accuracy);
    EXPECT_EQ(3.0, cylinder.Height);
    EXPECT_EQ(1u, log.texts().size());
}

TEST(GLPrimitiveXmlTest, CylinderKeywordTextAndTheOlderScenesCylinder) {
    GLCylinder plain(nullptr, nullptr);
    const std::wstring text = Legacy(plain);
    // A find result of 0 means the text starts with this block; what follows it is left open. The
    // plain cylinder has no UpperRadius line, whereas the one below with an upper radius of 0.25
    // does.
    EXPECT_EQ(0u, text.find(L"D3DCylinder\nCircleElements\t16\nClosedCircle\t1\nShowInnerSide\t0\n"
                            L"CenterInOrigin\t1\nCylinderEnd\nScaleValue\nvalue\t1\nvalue\t1\nvalue\t1\n"));
    // The height travels in the z scale; the scale in memory is unchanged.
    GLCylinder tall(nullptr, nullptr);
    tall.Height = 4;
    tall.UpperRadius = 0.25;
    tall.SideMode = 2;
    const std::wstring tallText = Legacy(tall);
    EXPECT_NE(std::wstring::npos, tallText.find(L"ShowInnerSide\t1\nCenterInOrigin\t1\nUpperRadius\t0.250000\n"
                                                L"CylinderEnd\nScaleValue\nvalue\t1\nvalue\t1\nvalue\t4\n"));
    EXPECT_EQ(1.0, tall.GetMeshScale().GetZ());

    D3DScene legacy;
    D3DFrame holder(&legacy, nullptr);
    LegacyTextReader in(platform::WideToUtf8(tallText));
    D3DBasicObject* read = holder.ReadChildFromText(in, 3.2);
    ASSERT_NE(nullptr, read);
    // The reader returns the base type. The cast gives null if the keyword produced some other
    // class, and the ASSERT then stops before the members are used.
    auto* cylinder = dynamic_cast<D3DCilinder*>(read);
    ASSERT_NE(nullptr, cylinder);
    EXPECT_EQ(16, cylinder->CircleElements);
    EXPECT_FLOAT_EQ(0.5f, cylinder->LowerRadius);
    EXPECT_FLOAT_EQ(0.25f, cylinder->UpperRadius);
}

TEST(GLPrimitiveXmlTest, TheOlderFormsConeIsAnUncentredCylinderWithoutUpperRadius) {
    GLScene scene;
    scene.Clear();
    GLBasicObject* root = scene.GetRootFrame();
    // The older kind name Cone makes an ordinary cylinder object, so code that switches on the
    // kind needs no case for cones.
    GLBasicObject* cone = root->CreateChildByOldKindName(L"Cone");
    ASSERT_NE(nullptr, cone);
    EXPECT_EQ(GLBasicObject::kCylinder, cone->GetKind());
    auto* cylinder = dynamic_cast<GLCylinder*>(cone);
    ASSERT_NE(nullptr, cylinder);
    // The text has no key for the upper radius or the centring, so the two zeros expected below
    // must come from how a cone is set up and not from the file.
    ParsedXml xml(L"<Cone><Name>tip</Name><Height>2</Height></Cone>");
    ASSERT_EQ(1, cylinder->ReadXMLOld(nullptr, xml.Root()));
    EXPECT_EQ(0.0, cylinder->UpperRadius);
    EXPECT_EQ(0, cylinder->CenterInOrigin);
    EXPECT_EQ(2.0, cylinder->Height);
    MyString kindName;
    // The object does not report that it began as a cone; it gives Cylinder as its older name.
    // What makes it pointed is just the upper radius of 0.
    cone->GetOldKindName(kindName);
    EXPECT_STREQ(L"Cylinder", kindName.GetString());
    // The current form has no cone element.
    ParsedXml current(L"<Cone3D><Name>n</Name></Cone3D>");
    EXPECT_EQ(0, root->CreateChildFromElement(nullptr, current.Root()));
}

TEST(GLPrimitiveXmlTest, BlockPlacementsAndTheOlderFormsTextureOrigin) {
    struct Case {
        const wchar_t* text;
        int placement;
    };
    // The words are matched exactly, including case. Everything else falls back to the centre, so
    // "bottom" gives 2 although "Bottom" gives 0.
    const Case names[] = {{L"Bottom", 0}, {L"Corner", 1}, {L"Center", 2},
                          {L"center", 2}, {L"Middle", 2}, {L"bottom", 2}};
    for (const Case& c : names) {
        SCOPED_TRACE(platform::WideToUtf8(c.text));
        for (bool old : {false, true}) {
            GLCube cube(nullptr, nullptr);
            // Starting from Bottom shows that an unknown word really sets the centre and does not
            // merely leave the earlier placement in place.
            cube.CubeCenter = GLCube::kBottom;
            // The two forms use different keys for the placement, Center in the older and
            // CubeCenter in the current one, but share RibLength and the same set of words.
            const std::wstring xml = std::wstring(L"<C><") + (old ? L"Center>" : L"CubeCenter>") + c.text +
                                     (old ? L"</Center>" : L"</CubeCenter>") + L"<RibLength>-2</RibLength></C>";
            ParsedXml parsed(xml);
            ASSERT_EQ(1, old ? cube.ReadXMLOld(nullptr, parsed.Root()) : cube.ReadXML(nullptr, parsed.Root()));
            EXPECT_EQ(c.placement, cube.CubeCenter);
            EXPECT_EQ(1.0, cube.RibLength);  // a length of 0 or less becomes 1
        }
    }
    // A missing placement reads as centred.
    GLCube plain(nullptr, nullptr);
    // Set to something other than the centre first, so that the result below can only come from
    // the read.
    plain.CubeCenter = GLCube::kCorner;
    ParsedXml empty(L"<C/>");
    plain.ReadXML(nullptr, empty.Root());
    EXPECT_EQ(GLCube::kCenter, plain.CubeCenter);

    // A textured corner cube of the older form: both offsets 0.5 lower in
    // memory; written back, the file shows what was read, memory unchanged.
    ParsedXml older(L"<Cube><Center>Corner</Center><Texture><Filename>t.png</Filename>"
                    L"<XOrigin><Value>0.75</Value></XOrigin><YOrigin><Value>0.5</Value></YOrigin></Texture></Cube>");
    GLCube cube(nullptr, nullptr);
    ASSERT_EQ(1, cube.ReadXMLOld(nullptr, older.Root()));
    // The text has no flag for this; the presence of the Texture element is what switches
    // texturing on.
    EXPECT_EQ(1, cube.Textured);
    EXPECT_DOUBLE_EQ(0.25, cube.GetXOrigin()->GetValue());
    EXPECT_DOUBLE_EQ(0.0, cube.GetYOrigin()->GetValue());
    // Writing undoes the shift made on reading: 0.25 + 0.5 gives 0.75 and 0.0 + 0.5 gives 0.5. The
    // offsets in memory are checked again afterwards, because a writer that left them shifted
    // would move the texture by 0.5 with each save.
    const std::wstring written = Older(cube, L"Cube");
    EXPECT_NE(std::wstring::npos, scene_test::Squeeze(written.c_str()).find(L"<XOrigin><Value>0.75</Value></XOrigin>"));
    EXPECT_NE(std::wstring::npos, scene_test::Squeeze(written.c_str()).find(L"<YOrigin><Value>0.5</Value></YOrigin>"));
    EXPECT_DOUBLE_EQ(0.25, cube.GetXOrigin()->GetValue());
    EXPECT_DOUBLE_EQ(0.0, cube.GetYOrigin()->GetValue());
    // Turned texture axes turn the shift: z along x, y along z.
    GLCube turned(nullptr, nullptr);
    turned.Textured = 1;
    turned.CubeCenter = GLCube::kBottom;
    turned.GetZWrap().Set(1, 0, 0);
    turned.GetYWrap().Set(0, 0, 1);
    double dx = 0, dy = 0;
    // With these axes the texture's y direction runs along z and takes up the whole shift of -0.5,
    // while x gets nothing. The result is compared with a small tolerance to leave room for
    // rounding.
    turned.GetOlderTextureShift(&dx, &dy);
    EXPECT_NEAR(0.0, dx, 1e-12);
    EXPECT_NEAR(-0.5, dy, 1e-12);
    // A centred cube needs no shift even with turned axes, and here the zeros are expected
    // exactly.
    turned.CubeCenter = GLCube::kCenter;
    turned.GetOlderTextureShift(&dx, &dy);
    EXPECT_EQ(0.0, dx);
    EXPECT_EQ(0.0, dy);

    // This cube was last filled from an empty element, so the block shows the defaults of the
    // current form: centre placement 2 and a rib of 1.
    EXPECT_EQ(0u, Legacy(plain).find(L"D3DCube\nCubeCenter\t2\nRibLength\t1.000000\nShowInnerSide\t1\nCubeEnd\n"));
}

TEST(GLPrimitiveXmlTest, CircleAndSphereReadingRules) {
    // The circle stores one radius; both forms set their defaults first.
    GLCircle circle(nullptr, nullptr);
    // Both values differ from what the read should leave. The single XRadius key must replace the
    // 3 as well, and the angle, which has no key in the text, must go back to 0.
    circle.YRadius = 3;
    circle.StartAngle = 1;
    ParsedXml current(L"<C><XRadius>2</XRadius></C>");
    ASSERT_EQ(1, circle.ReadXML(nullptr, current.Root()));
    EXPECT_EQ(2.0, circle.YRadius);
    EXPECT_EQ(0.0, circle.StartAngle);
    // Accuracy wins over the old key CircleElements when both are present, so the result is 9 and
    // not 7. The radius goes back from 2 to 0.5 because this older form resets its defaults too,
    // unlike the cylinder's.
    ParsedXml older(L"<C><CircleElements>7</CircleElements><Accuracy>9</Accuracy></C>");
    ASSERT_EQ(1, circle.ReadXMLOld(nullptr, older.Root()));
    EXPECT_EQ(9, circle.Accuracy);
    EXPECT_EQ(0.5, circle.YRadius);
    ParsedXml onlyOld(L"<C><CircleElements>7</CircleElements></C>");
    ASSERT_EQ(1, circle.ReadXMLOld(nullptr, onlyOld.Root()));
    EXPECT_EQ(7, circle.Accuracy);
    EXPECT_EQ(0u, Legacy(circle).find(L"D3DCircle\nCircleElements\t7\nCircleEnd\n"));

    // The sphere: both sides without the side keys; "SphereAdvanced" missing
    // reads as cut (with the full angles); the older form's side number.
    GLSphere sphere(nullptr, nullptr);
    ParsedXml none(L"<S><Accuracy>12</Accuracy></S>");
    ASSERT_EQ(1, sphere.ReadXML(nullptr, none.Root()));
    EXPECT_EQ(2, sphere.SideMode);
    EXPECT_EQ(12, sphere.Accuracy);
    EXPECT_EQ(1, sphere.SphereAdvanced);
    EXPECT_DOUBLE_EQ(6.283185307179586, sphere.Theta2);
    // The older form stores the side mode as one number instead of two flags. The same sphere is
    // reused, so the cut flag must really change from 1 to 0 here.
    ParsedXml sides(L"<S><InsideOutside>1</InsideOutside><SphereAdvanced>false</SphereAdvanced></S>");
    ASSERT_EQ(1, sphere.ReadXMLOld(nullptr, sides.Root()));
    EXPECT_EQ(1, sphere.SideMode);
    EXPECT_EQ(0, sphere.SphereAdvanced);
    EXPECT_EQ(0u, Legacy(sphere).find(L"D3DSphere\nShowSides\t1\nSphereEnd\n"));

    // Bands past the triangle limit are refused (10^4 segments: 10^8).
    testing_support::LogCapture log;
    // The 12 expected below was set by the first read of this sphere. The older-form read in
    // between had no Accuracy key and left it alone, and the refused count brings it back.
    ParsedXml huge(L"<S><Accuracy>10000</Accuracy></S>");
    ASSERT_EQ(1, sphere.ReadXML(nullptr, huge.Root()));
    EXPECT_EQ(12, sphere.Accuracy);
    EXPECT_EQ(1u, log.texts().size());
}

TEST(GLPrimitiveXmlTest, TheFactoryMakesEveryPrimitiveFromBothForms) {
    struct Case {
        const wchar_t* current;
        const wchar_t* older;
        int kind;
        const wchar_t* name;
    };
    const Case cases[] = {
        {L"Cube3D", L"Cube", GLBasicObject::kCube, L"Block"},
        {L"Cylinder3D", L"Cylinder", GLBasicObject::kCylinder, L"Cylinder"},
        {L"Circle3D", L"Circle", GLBasicObject::kCircle, L"Circle"},
        {L"Sphere3D", L"Sphere", GLBasicObject::kSphere, L"Sphere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.current));
        GLScene scene;
        // Each row gets its own cleared scene, so the child at index 0 below is the object just
        // made from the current form.
        scene.Clear();
        GLBasicObject* root = scene.GetRootFrame();
        ParsedXml xml(std::wstring(L"<") + c.current + L"><Name>n</Name></" + c.current + L">");
        ASSERT_EQ(1, root->CreateChildFromElement(nullptr, xml.Root()));
        EXPECT_EQ(c.kind, root->GetChildObject(0)->GetKind());
        // No XML is read into this object, so the name checked below is the one given at creation.
        // For the element Cube that default name is Block.
        GLBasicObject* old = root->CreateChildByOldKindName(c.older);
        ASSERT_NE(nullptr, old);
        EXPECT_EQ(c.kind, old->GetKind());
        EXPECT_STREQ(c.name, old->GetNameText().GetString());
    }
}

// Pins down which readers ask for a new surface. The sphere is the exception in both forms: its
// members change at once, but its built surface stays as it was.
TEST(GLPrimitiveXmlTest, ReadingAfterTheFirstBuildRebuildsAllButTheSphere) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<GLPrimitive>()> make;
        bool currentRebuilds;
    };
    const Case cases[] = {
        {"cylinder", [] { return std::make_unique<GLCylinder>(nullptr, nullptr); }, true},
        {"block", [] { return std::make_unique<GLCube>(nullptr, nullptr); }, true},
        {"circle", [] { return std::make_unique<GLCircle>(nullptr, nullptr); }, true},
        {"sphere", [] { return std::make_unique<GLSphere>(nullptr, nullptr); }, false},
    };
    ParsedXml xml(L"<P><Accuracy>8</Accuracy></P>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool old : {false, true}) {
            std::unique_ptr<GLPrimitive> shape = c.make();
            shape->BuildIfNeeded();
            const long long before = shape->GetBuiltTriangleCount();
            ASSERT_EQ(1, old ? shape->ReadXMLOld(nullptr, xml.Root()) : shape->ReadXML(nullptr, xml.Root()));
            shape->BuildIfNeeded();
            // The count includes the build made before reading, so 2 means the read led to a
            // rebuild and 1 means the old surface was kept.
            EXPECT_EQ(c.currentRebuilds ? 2 : 1, shape->GetBuildCount());
            if (!c.currentRebuilds) {
                // The sphere keeps its surface until a rebuild request.
                EXPECT_EQ(before, shape->GetBuiltTriangleCount());
                // This is the rebuild request. After it the sphere too is built from the accuracy
                // just read, which is why the last check holds for all the rows.
                shape->ReleaseGLResources();
                shape->BuildIfNeeded();
                EXPECT_EQ(2, shape->GetBuildCount());
            }
            EXPECT_EQ(shape->GetShapeTriangleCount(), shape->GetBuiltTriangleCount());
        }
    }
}
