// Vectors, positions and rotations of the older scene kind, and the vector
// helpers on three floats.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>

#include "LegacySceneTest.h"
#include "foundation/XMLFunctions.h"
#include "legacy_scene/D3DVector.h"
#include "legacy_scene/D3DVectorMath.h"
#include "legacy_scene/LegacyText.h"

using legacy_test::ParsedXml;
using legacy_test::BindAll;
using legacy_test::TextOf;
using legacy_test::TwoRunManager;
using legacy_test::XmlOf;

TEST(D3DVectorMath, LengthsNormalsAndCrossProducts) {
    float v[3] = {3, 0, 4};
    EXPECT_FLOAT_EQ(5.0f, Vec3Length(v));
    EXPECT_EQ(1, Vec3Normalize(v));
    EXPECT_FLOAT_EQ(0.6f, v[0]);
    EXPECT_FLOAT_EQ(0.8f, v[2]);

    // Large and tiny components neither overflow nor vanish.
    float big[3] = {3e38f, 3e38f, 3e38f};
    EXPECT_TRUE(std::isinf(Vec3Length(big)));  // the length itself is beyond a float
    EXPECT_EQ(1, Vec3Normalize(big));
    EXPECT_NEAR(1.0 / std::sqrt(3.0), big[0], 1e-7);
    float tiny[3] = {0, 3e-40f, 4e-40f};
    EXPECT_EQ(1, Vec3Normalize(tiny));
    EXPECT_NEAR(0.6, tiny[1], 1e-6);

    float zero[3] = {0, 0, 0};
    EXPECT_EQ(0.0f, Vec3Length(zero));
    EXPECT_EQ(0, Vec3Normalize(zero));
    float nan[3] = {NAN, 1, 0};
    EXPECT_EQ(0, Vec3Normalize(nan));
    EXPECT_EQ(1.0f, nan[1]);

    float a[3] = {1, 0, 0}, b[3] = {0, 1, 0}, c[3];
    Vec3Cross(c, a, b);
    EXPECT_EQ(0.0f, c[0]);
    EXPECT_EQ(1.0f, c[2]);
    Vec3Cross(a, a, b);  // output may be an input
    EXPECT_EQ(1.0f, a[2]);
}

TEST(D3DVector, NormalizeScalesToUnitLength) {
    struct Case {
        float in[3], out[3];
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{1, 0, 0}, {1, 0, 0}},
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
        {{0, -2, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        D3DVector v;
        v.SetValues(c.in[0], c.in[1], c.in[2]);
        v.Normalize();
        float got[3];
        v.GetValues(got);
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(c.out[i], got[i]) << c.in[0] << "," << c.in[1] << "," << c.in[2];
    }
}

TEST(D3DVector, RotationCollectsItsFourthValueButWritesThree) {
    TwoRunManager f;
    D3DRotation rotation;
    rotation.SetX(new D3DValue(1.0f));
    rotation.SetW(new D3DVariable(&f.manager, MyString(L"c")));
    EXPECT_EQ(0, rotation.IsVariable());
    D3DValueList list;
    EXPECT_EQ(1, rotation.CollectVariables(list));
    ASSERT_EQ(1, list.GetCount());
    EXPECT_EQ(rotation.GetW(), list[0]);
    EXPECT_EQ(L"<Position>\n <X>\n  <Value>1.000000</Value>\n </X>\n</Position>\n", XmlOf(rotation, L"Position"));
    EXPECT_EQ("", TextOf(rotation));
    LegacyTextReader in("value\t1\r\n");
    EXPECT_EQ(1, rotation.ReadText(in, 3.2));
    std::string line;
    EXPECT_EQ(1, in.ReadLine(line));  // nothing consumed

    rotation.RenameVariables(MyString(L"c"), MyString(L"d"));
    MyString name;
    rotation.GetW()->GetVariableName(name);
    EXPECT_STREQ(L"c", name.GetString());  // bound: the data's name until the next rebinding
    EXPECT_STREQ(L"d", static_cast<D3DVariable*>(rotation.GetW())->GetStoredName().GetString());
}

TEST(D3DVector, CopyFromClonesTheComponents) {
    TwoRunManager f;
    D3DPosition source;
    source.SetValues(1, 2, 3);
    source.SetY(new D3DVariable(&f.manager, MyString(L"a\\b")));
    source.GetY()->SetValue(7);
    D3DVector copy;
    copy.CopyFrom(source);
    EXPECT_EQ(1.0f, copy.GetX()->GetValue());
    EXPECT_EQ(1, copy.GetY()->IsVariable());
    EXPECT_EQ(0.0f, copy.GetY()->GetValue());  // follows at its next update
    EXPECT_EQ(3.0f, copy.GetZ()->GetValue());
    EXPECT_NE(source.GetX(), copy.GetX());
    EXPECT_EQ(4, f.References(L"a\\b"));
    copy.CopyFrom(copy);
    EXPECT_EQ(3.0f, copy.GetZ()->GetValue());
}

TEST(D3DVector, XmlPieces) {
    D3DVector v;
    EXPECT_EQ(L"<Position>\n</Position>\n", XmlOf(v, L"Position"));
    v.SetValues(0, 0, 5);
    EXPECT_EQ(L"<Position>\n <Z>\n  <Value>5.000000</Value>\n </Z>\n</Position>\n", XmlOf(v, L"Position"));

    // A missing element resets its component: a variable to a constant 0.
    v.SetX(new D3DVariable(nullptr, MyString(L"x")));
    v.GetX()->SetValue(2);
    ParsedXml empty(L"<Position/>");
    EXPECT_EQ(1, v.ReadXML(empty.Root()));
    EXPECT_EQ(0, v.GetX()->IsVariable());
    float values[3];
    v.GetValues(values);
    EXPECT_EQ(0.0f, values[0]);
    EXPECT_EQ(0.0f, values[2]);
    EXPECT_EQ(0, v.ReadXML(nullptr));

    // Written, read, bound and written again: the same text.
    TwoRunManager f;
    ParsedXml xml(
        L"<Position><X><Value>-1.5</Value></X><Y><VariableName>a\\b</VariableName><Value>2</Value></Y>"
        L"<Z><Value>0</Value></Z></Position>");
    D3DVector read;
    ASSERT_EQ(1, read.ReadXML(xml.Root()));
    BindAll(read, f.manager);
    std::wstring first = XmlOf(read, L"Position");
    EXPECT_EQ(std::wstring::npos, first.find(L"<Z>"));
    ParsedXml again(first);
    D3DVector second;
    second.ReadXML(again.Root());
    BindAll(second, f.manager);
    EXPECT_EQ(first, XmlOf(second, L"Position"));
}

TEST(D3DVector, TextPieces) {
    TwoRunManager f;
    const std::string text = "value\t1\r\nvariable\t\"a\\b\"\t-2.5\r\nvalue\t1e+10\r\n";
    LegacyTextReader in(text + "next\r\n");
    D3DPosition v;
    EXPECT_EQ(1, v.ReadText(in, 3.2));
    BindAll(v, f.manager);
    EXPECT_EQ(text, TextOf(v));
    std::string line;
    EXPECT_EQ(1, in.ReadLine(line));
    EXPECT_EQ("next", line);

    // A text that ends early: the missing components are constants 0.
    LegacyTextReader cut("value\t4\r\n");
    D3DVector w;
    w.SetValues(9, 9, 9);
    EXPECT_EQ(0, w.ReadText(cut, 3.2));
    float values[3];
    w.GetValues(values);
    EXPECT_EQ(4.0f, values[0]);
    EXPECT_EQ(0.0f, values[1]);
    EXPECT_EQ(0.0f, values[2]);
}
