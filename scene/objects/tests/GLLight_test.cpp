// Lights without a display: types, effective colours, bound values and both
// XML forms.
#include "scene/GLLight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "testing/scene/SceneXml.h"
#include "foundation/XMLFunctions.h"
#include "scene/GLScene.h"

namespace {

using scene_test::ParsedXml;

// The callable receives the text buffer and the depth counter, so this one helper serves both
// WriteXML and WriteXMLOld; each test's lambda picks the writer.
template <typename Write>
std::wstring Element(Write write) {
    return scene_test::ElementText(L"Light", write);
}

}  // namespace

// The first half drives one light through a table of type codes, the second half checks how
// colour, range, multipliers, offsets and on flags combine in a light without a scene. Light is
// declared after scene so that it is destroyed first, while the scene it is registered with still
// exists.
TEST(GLLightTest, TypesAndEffectiveColors) {
    GLScene scene;
    GLLight light(&scene, nullptr);
    // 0x4000 is the value of GL_LIGHT0, written out because this file includes no OpenGL header.
    // The first light in a scene gets it.
    EXPECT_EQ(0x4000, light.GetLightNumber());
    EXPECT_STREQ(L"Light", light.GetNameText().GetString());
    EXPECT_TRUE(light.IsMovable(true));
    EXPECT_FALSE(light.IsScalable(false));

    // The type field is the code passed in and stored is what the light reports afterwards: 2 and
    // 5 both end up as 3, while 7 is kept although it shares its name with type 1. The remaining
    // fields are the cut-off in degrees and the flags the call must leave behind.
    struct Case {
        int type, stored;
        const wchar_t* name;
        double cutOff;
        int parallel, ambient, diffuse, specular;
    } cases[] = {
        {2, 3, L"Spot Light", 90, 0, 0, 1, 1},
        {5, 3, L"Spot Light", 90, 0, 0, 1, 1},
        {4, 4, L"Directional Light", 180, 1, 0, 1, 1},
        {1, 1, L"Ambient Light", 180, 1, 1, 0, 0},
        {7, 7, L"Ambient Light", 180, 1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The same light is used for every row, so a row also proves that flags from the row
        // before are overwritten. Type 1 turns ambient on and diffuse off, and type 7 right after
        // it must reverse both.
        light.SetLightType(c.type);
        EXPECT_EQ(c.stored, light.GetLightType());
        EXPECT_STREQ(c.name, light.GetNameText().GetString());
        EXPECT_EQ(c.cutOff, light.SpotCutOff);
        EXPECT_EQ(c.parallel, light.Parallel);
        EXPECT_EQ(c.ambient, light.AmbientOn);
        EXPECT_EQ(c.diffuse, light.DiffuseOn);
        EXPECT_EQ(c.specular, light.SpecularOn);
    }

    // Diffuse (200, 100, 0) in the 0..255 range; specular with multipliers
    // and offsets; the ambient part off.
    GLLight colours(nullptr, nullptr);
    // Without a scene there is no light number to hand out.
    EXPECT_EQ(-1, colours.GetLightNumber());
    colours.GetDiffuseColor().SetValues(200, 100, 0, 0.7);
    colours.DiffuseColorRange = 0;
    // Each specular component is colour times multiplier plus offset, starting from the initial
    // 0.5: 0.5 * 2 + 0.1 = 1.1, 0.5 * 1 + 0 = 0.5 and 0.5 * 0.5 - 0.1 = 0.15. The 1.1 shows that
    // the result is not clamped to 1.
    colours.GetSpecularMultipliers().Set(2, 1, 0.5);
    colours.GetSpecularOffset().Set(0.1, 0, -0.1);
    colours.GetAmbientColor().SetValues(1, 1, 1, 1);
    colours.AmbientOn = 0;
    // The odd starting values make the effect of a switched-off part visible: its red is
    // overwritten with 0, but the caller's alpha of 0.25 stays.
    GLColor ambient(9, 9, 9, 0.25), diffuse, specular;
    colours.GetEffectiveColors(ambient, diffuse, specular);
    EXPECT_EQ(0, ambient.red);
    EXPECT_EQ(0.25, ambient.alpha);
    EXPECT_NEAR(200.0 / 255, diffuse.red, 1e-15);
    EXPECT_NEAR(100.0 / 255, diffuse.green, 1e-15);
    EXPECT_EQ(0, diffuse.blue);
    EXPECT_NEAR(1.1, specular.red, 1e-15);
    EXPECT_NEAR(0.5, specular.green, 1e-15);
    EXPECT_NEAR(0.15, specular.blue, 1e-15);

    // Bound colour components are collected only for parts that are on.
    colours.GetAmbientColor().SetRed(new GLVariableValue(L"a", 1));
    // Ambient is still off here and diffuse is on, so of the two bound components only "d" may be
    // collected.
    colours.GetDiffuseColor().SetGreen(new GLVariableValue(L"d", 1));
    GLValueList values;
    GLObjectList objects;
    EXPECT_TRUE(colours.CollectVariableValues(values, objects));
    ASSERT_EQ(1, values.GetCount());
    EXPECT_STREQ(L"d", values[0]->GetVariableNameText());
}

TEST(GLLightTest, CurrentFormRoundTrips) {
    GLLight light(nullptr, nullptr);
    light.GetDiffuseColor().SetValues(0.25, 0.5, 0.75, 0.9);
    light.GetAmbientColor().SetBlue(new GLVariableValue(L"Lamp\\blue", 0.3));
    light.Parallel = 1;
    light.SpotExponent = 2.5;
    light.SpotCutOff = 30;
    light.SpotConstAttenuation = 0.5;
    light.SpotLinearAttenuation = 0.125;
    light.SpotQuadraticAttenuation = 1.0 / 3.0;
    const std::wstring text = Element([&](MyString& t, int& d) { light.WriteXML(t, d); });
    EXPECT_NE(std::wstring::npos, text.find(L"<Parallel>true</Parallel>"));
    // AmbientOn was never touched on this light, and the writer leaves it out of the text.
    EXPECT_EQ(std::wstring::npos, text.find(L"AmbientOn"));
    ParsedXml xml(text);
    ASSERT_TRUE(xml.Loaded());
    GLVariableValueReader reader;
    // The reader is declared before the scope that holds its address, so it outlives the scope.
    GLValueReaderScope scope(&reader);
    GLLight copy(nullptr, nullptr);
    ASSERT_EQ(1, copy.ReadXML(nullptr, xml.Root()));
    double r, g, b, a;
    copy.GetDiffuseColor().GetValues(r, g, b, a);
    EXPECT_EQ(0.75, b);
    EXPECT_EQ(0.9, a);
    // The bound name contains a backslash and must come back unchanged, still as a variable and
    // not just as the number 0.3.
    EXPECT_STREQ(L"Lamp\\blue", copy.GetAmbientColor().GetBlue()->GetVariableNameText());
    EXPECT_EQ(1, copy.Parallel);
    EXPECT_EQ(2.5, copy.SpotExponent);
    EXPECT_EQ(30, copy.SpotCutOff);
    EXPECT_EQ(0.5, copy.SpotConstAttenuation);
    EXPECT_EQ(0.125, copy.SpotLinearAttenuation);
    // One third has no finite decimal form, so it gets a tolerance; the other attenuations are
    // short decimals and must match exactly.
    EXPECT_NEAR(1.0 / 3.0, copy.SpotQuadraticAttenuation, 1e-15);
    // A null section is reported as 0 instead of being read.
    EXPECT_EQ(0, copy.ReadXML(nullptr, nullptr));
}

// Known older codes 0 to 4 map to the current type one higher, so 2 becomes 3 and 0 becomes 1; the
// unknown 9 falls back to 1.
TEST(GLLightTest, OlderFormReading) {
    // The keys are the XML inside the Light element, the rest is what reading must produce. With
    // no umbra or penumbra the spot cut-off is 25.78 degrees, which is 0.45 radians. A constant
    // attenuation of 0.5 survives once linear is 0.1, even with quadratic absent. In the last row
    // the explicit DiffuseOn key overrides the flag that the code alone would set.
    struct Case {
        const wchar_t* keys;
        int type;
        double cutOff, constant;
        int parallel, ambient, diffuse;
    } cases[] = {
        // A spot light without umbra and penumbra.
        {L"<LightType>2</LightType>", 3, 25.783100780887047, 1, 0, 0, 1},
        // A constant attenuation below 1 without the other two is raised to 1.
        {L"<LightType>1</LightType><Attenuation><Constant><Value>0.5</Value></Constant>"
         L"<Linear><Value>0</Value></Linear><Quadratic><Value>0</Value></Quadratic></Attenuation>",
         2, 180, 1, 0, 0, 1},
        {L"<LightType>1</LightType><Attenuation><Constant><Value>0.5</Value></Constant>"
         L"<Linear><Value>0.1</Value></Linear></Attenuation>",
         2, 180, 0.5, 0, 0, 1},
        // Ambient: parallel, no diffuse part.
        {L"<LightType>0</LightType>", 1, 180, 1, 1, 1, 0},
        // Directional and parallel point lights.
        {L"<LightType>3</LightType>", 4, 180, 1, 1, 0, 1},
        {L"<LightType>4</LightType>", 5, 180, 1, 1, 0, 1},
        // An unknown code is an ambient-type light with the diffuse flags set.
        {L"<LightType>9</LightType><DiffuseOn>false</DiffuseOn>", 1, 180, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys);
        ParsedXml xml(std::wstring(L"<Light>") + c.keys + L"</Light>");
        ASSERT_TRUE(xml.Loaded());
        GLLight light(nullptr, nullptr);
        // A nonzero exponent that no row's XML mentions, so a 0 afterwards can only come from the
        // reset.
        light.SpotExponent = 5;
        ASSERT_EQ(1, light.ReadXMLOld(nullptr, xml.Root()));
        EXPECT_EQ(c.type, light.GetLightType());
        // This compares doubles exactly, so even reordering the arithmetic of the radian
        // conversion can make it fail.
        EXPECT_EQ(c.cutOff, light.SpotCutOff);
        EXPECT_EQ(c.constant, light.SpotConstAttenuation);
        EXPECT_EQ(c.parallel, light.Parallel);
        EXPECT_EQ(c.ambient, light.AmbientOn);
        EXPECT_EQ(c.diffuse, light.DiffuseOn);
        EXPECT_EQ(0, light.SpotExponent);  // reset before reading
    }

    // "LightColor" of a spot light goes to diffuse and specular; the later
    // range key wins and all three parts take it.
    ParsedXml xml(L"<Light><LightType>2</LightType><LightColor><Color><X><Value>200</Value></X>"
                  L"<Y><Value>100</Value></Y></Color><Offset><X><Value>1</Value></X></Offset>"
                  L"<Direct3DColorRange>true</Direct3DColorRange><D3DColorRange>false</D3DColorRange>"
                  L"</LightColor></Light>");
    GLLight light(nullptr, nullptr);
    ASSERT_EQ(1, light.ReadXMLOld(nullptr, xml.Root()));
    double r, g, b, a;
    light.GetSpecularColor().GetValues(r, g, b, a);
    // Reading stores the component as written. The division by 255 happens only when effective
    // colours are computed.
    EXPECT_EQ(200, r);
    EXPECT_EQ(100, g);
    EXPECT_EQ(0, b);  // missing component
    EXPECT_EQ(1, a);
    EXPECT_EQ(1, light.GetDiffuseOffset().GetX());
    EXPECT_EQ(0, light.DiffuseColorRange);
    EXPECT_EQ(0, light.SpecularColorRange);
    EXPECT_EQ(0, light.AmbientColorRange);
}

TEST(GLLightTest, OlderFormWritingAndRoundTrip) {
    // A spot light with a 30-degree cut-off: umbra and penumbra in radians.
    GLLight spot(nullptr, nullptr);
    // The type has to be set before the cut-off, because SetLightType(3) itself sets the cut-off
    // to 90.
    spot.SetLightType(3);
    spot.SpotCutOff = 30;
    spot.SpotLinearAttenuation = 0.25;
    const std::wstring text = Element([&](MyString& t, int& d) { spot.WriteXMLOld(t, d); });
    EXPECT_NE(std::wstring::npos, text.find(L"<LightType>2</LightType>"));
    // 30 degrees is pi / 6 radians, printed with 17 significant digits, enough to restore the same
    // double.
    EXPECT_NE(std::wstring::npos, text.find(L"<Value>0.52359877559829882</Value>"));
    ParsedXml xml(text);
    ASSERT_TRUE(xml.Loaded());
    GLLight copy(nullptr, nullptr);
    ASSERT_EQ(1, copy.ReadXMLOld(nullptr, xml.Root()));
    EXPECT_EQ(3, copy.GetLightType());
    // Going from degrees to radians and back loses the last bit, so 30 returns as the double just
    // below it.
    EXPECT_EQ(29.999999999999996, copy.SpotCutOff);
    EXPECT_EQ(0.25, copy.SpotLinearAttenuation);
    EXPECT_EQ(0, copy.AmbientOn);
    EXPECT_EQ(1, copy.DiffuseOn);
    double r, g, b, a;
    copy.GetDiffuseColor().GetValues(r, g, b, a);
    EXPECT_EQ(0.5, r);

    // Nothing lit: code 3 with the diffuse colour and the ambient offset
    // and multipliers under "LightColor".
    GLLight dark(nullptr, nullptr);
    // With all three parts off the written code is 3, which the older reader maps to type 4, so
    // this light's type is not preserved by a round trip.
    dark.AmbientOn = dark.DiffuseOn = dark.SpecularOn = 0;
    dark.GetAmbientOffset().Set(0.5, 0, 0);
    const std::wstring darkText = Element([&](MyString& t, int& d) { dark.WriteXMLOld(t, d); });
    EXPECT_NE(std::wstring::npos, darkText.find(L"<LightType>3</LightType>"));
    ParsedXml darkXml(darkText);
    const XMLSection* colour = darkXml.Root()->FindSection(L"LightColor");
    ASSERT_NE(nullptr, colour);
    double x = 0;
    EXPECT_EQ(1, GetXmlChildDouble(colour, L"Color.X.Value", x));
    EXPECT_EQ(0.5, x);
    // The return value matters here: x already holds 0.5 from the colour, so only the 1 proves
    // that the offset was found.
    EXPECT_EQ(1, GetXmlChildDouble(colour, L"Offset.X.Value", x));
    EXPECT_EQ(0.5, x);
    EXPECT_EQ(std::wstring::npos, darkText.find(L"AmbientLight"));
    EXPECT_EQ(std::wstring::npos, darkText.find(L"Umbra"));

    // An ambient light writes code 0 and reads back as one.
    GLLight ambient(nullptr, nullptr);
    ambient.SetLightType(1);
    const std::wstring ambientText = Element([&](MyString& t, int& d) { ambient.WriteXMLOld(t, d); });
    EXPECT_NE(std::wstring::npos, ambientText.find(L"<LightType>0</LightType>"));
    EXPECT_EQ(std::wstring::npos, ambientText.find(L"Attenuation"));
    ParsedXml ambientXml(ambientText);
    GLLight back(nullptr, nullptr);
    back.ReadXMLOld(nullptr, ambientXml.Root());
    EXPECT_EQ(1, back.GetLightType());
    back.GetAmbientColor().GetValues(r, g, b, a);
    // The test never sets this colour; 0.3 is the light's own initial ambient red, carried through
    // the older form.
    EXPECT_EQ(0.3, r);
}

// The arm's quarter turn about x takes the light's local (0, 0, 4) to (0, -4, 0), and adding the
// arm's position (1, 2, 3) gives (1, -2, 3). The light's z axis becomes (0, -1, 0). The tolerances
// absorb the rounding of M_PI / 2.
TEST(GLLightTest, RayTraceLightInWorldCoordinates) {
    GLScene scene;
    auto* root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
    scene.SetRootFrame(root);
    auto* arm = new GLBasicObject(GLBasicObject::kFrame, &scene, root);
    arm->GetPosition().Set(1, 2, 3);
    arm->GetOrientation().GetAngles().Set(M_PI / 2, 0, 0);  // about x: z turns onto -y
    auto* light = new GLLight(&scene, arm);
    light->GetPosition().Set(0, 0, 4);
    light->GetDiffuseColor().SetValues(200, 100, 0, 1);
    light->DiffuseColorRange = 0;
    light->GetAmbientColor().SetValues(0.2, 0.3, 0.4, 1);
    light->SpecularOn = 0;

    RayTraceLight traced;
    light->GetRayTraceLight(&traced);
    EXPECT_EQ(0, traced.parallel);
    EXPECT_NEAR(1.0, traced.position.x, 1e-12);
    EXPECT_NEAR(-2.0, traced.position.y, 1e-12);
    EXPECT_NEAR(3.0, traced.position.z, 1e-12);
    EXPECT_NEAR(-1.0, traced.zAxis.y, 1e-12);
    EXPECT_EQ(1, traced.diffuseOn);
    EXPECT_EQ(0, traced.specularOn);
    // The effective colours, as the rendered scene lights with them.
    EXPECT_NEAR(200.0 / 255, traced.diffuse.red, 1e-15);
    // The specular colour is nonzero by default, so 0 here comes from the part being off.
    EXPECT_EQ(0.0, traced.specular.red);
    EXPECT_EQ(0.3, traced.ambient.green);

    light->Parallel = 1;
    // The same structure is filled again, so its parallel field must change from 0 to 1.
    light->GetRayTraceLight(&traced);
    EXPECT_EQ(1, traced.parallel);
}
