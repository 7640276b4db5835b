// Colour values and plain colours: numbers, bindings and both XML forms.
#include "scene/GLColorValue.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testing/scene/SceneXml.h"
#include "scene/GLColor.h"

using scene_test::ParsedXml;
using scene_test::Squeeze;

namespace {

// Tests GLColorValue, whose components are value objects holding either a plain number or a named
// variable, and GLColor, which holds plain numbers. Values fetches the four numbers together, so a
// check needn't care which kind a component is. The XML tests parse a text, read it into a colour
// and compare numbers; the round trip first writes that text itself and keeps a variable reader in
// scope, so that bindings come back as variables.
struct Rgba {
    double r, g, b, a;
};

Rgba Values(const GLColorValue& c) {
    Rgba out{};
    c.GetValues(out.r, out.g, out.b, out.a);
    return out;
}

}  // namespace

TEST(GLColorValueTest, NewColourAndSetValues) {
    GLColorValue c;
    Rgba v = Values(c);
    EXPECT_EQ(0.0, v.r);
    EXPECT_EQ(1.0, v.a);
    // A negative alpha stands for "not given" and becomes 1.0.
    c.SetValues(0.1, 0.2, 0.3, -1.0);
    v = Values(c);
    EXPECT_EQ(0.3, v.b);
    EXPECT_EQ(1.0, v.a);
    // NaN fails every ordered comparison, so a plain test for alpha < 0 would let it through; it
    // must also end as 1.0.
    c.SetValues(0.1, 0.2, 0.3, NAN);
    EXPECT_EQ(1.0, Values(c).a);
    // Zero is a real alpha and must not be taken for a missing one.
    c.SetValues(0.1, 0.2, 0.3, 0.0);
    EXPECT_EQ(0.0, Values(c).a);
}

TEST(GLColorValueTest, CollectsBoundComponentsInOrder) {
    GLColorValue c;
    GLValueList list;
    EXPECT_EQ(0, c.CollectVariableValues(list));
    auto* green = new GLVariableValue(L"g", 0.5);
    auto* alpha = new GLVariableValue(L"a", 0.5);
    c.SetGreen(green);
    c.SetAlpha(alpha);
    EXPECT_NE(0, c.CollectVariableValues(list));
    ASSERT_EQ(2, list.GetCount());
    // The list holds the very objects that were set, not copies, so the pointers can be compared.
    EXPECT_EQ(green, list[0]);
    EXPECT_EQ(alpha, list[1]);
}

TEST(GLColorValueTest, CopyValuesKeepsTheKindOfEachComponent) {
    GLColorValue from, to;
    from.SetRed(new GLVariableValue(L"r", 0.75));
    to.CopyValuesFrom(from);
    EXPECT_EQ(0.75, Values(to).r);
    // The number 0.75 is taken over, but the binding to "r" is not: the target's red stays a plain
    // value.
    EXPECT_EQ(0, to.GetRed()->IsVariable());
}

// (XML, form) -> resulting numbers; the colour starts as (0.5, 0.5, 0.5, 0.5).
TEST(GLColorValueTest, ReadsBothForms) {
    // The two forms treat missing elements differently. Without a Green element green keeps its
    // 0.5, but a missing Y or Z becomes 0, so X = 0.9 alone gives (0.9, 0, 0). Alpha isn't part of
    // the XYZ form and keeps 0.5.
    struct Case {
        const wchar_t* xml;
        bool xyz;
        int result;
        Rgba expected;
    } cases[] = {
        {L"<C><Red><Value>1</Value></Red><Blue><Value>0.25</Value></Blue></C>", false, 1, {1, 0.5, 0.25, 0.5}},
        {L"<C><Alpha><Value>0</Value></Alpha></C>", false, 1, {0.5, 0.5, 0.5, 0}},
        {L"<C><X><Value>0.9</Value></X></C>", true, 1, {0.9, 0, 0, 0.5}},
        {L"<C><X><Value>0.9</Value></X><Z><Value>0.1</Value></Z></C>", true, 1, {0.9, 0, 0.1, 0.5}},
    };
    for (const Case& c : cases) {
        ParsedXml xml(c.xml);
        ASSERT_TRUE(xml.Loaded());
        GLColorValue colour;
        colour.SetValues(0.5, 0.5, 0.5, 0.5);
        int result = c.xyz ? colour.ReadXMLFromXYZ(nullptr, xml.Root()) : colour.ReadXML(nullptr, xml.Root());
        EXPECT_EQ(c.result, result) << c.xml;
        Rgba v = Values(colour);
        EXPECT_EQ(c.expected.r, v.r) << c.xml;
        EXPECT_EQ(c.expected.g, v.g) << c.xml;
        EXPECT_EQ(c.expected.b, v.b) << c.xml;
        EXPECT_EQ(c.expected.a, v.a) << c.xml;
    }
    GLColorValue colour;
    EXPECT_EQ(0, colour.ReadXML(nullptr, nullptr));
    EXPECT_EQ(0, colour.ReadXMLFromXYZ(nullptr, nullptr));
}

TEST(GLColorValueTest, RoundTripsWithBindings) {
    GLColorValue source;
    // One third has no finite decimal form, so it shows whether enough digits are written.
    source.SetValues(0.2, 1.0 / 3.0, 0.0, 0.8);
    source.SetBlue(new GLVariableValue(L"Sub\\blue", 0.4));
    for (bool xyz : {false, true}) {
        // The writers emit the components without an enclosing element, so the test supplies the
        // root that the parser needs.
        MyString text(L"<Colour>");
        int depth = 1;
        if (xyz) {
            source.WriteXMLAsXYZ(text, depth);
        } else {
            source.WriteXML(text, depth);
        }
        text.AppendWide(L"</Colour>");
        ParsedXml xml(text.GetString());
        ASSERT_TRUE(xml.Loaded());
        GLVariableValueReader reader;
        // Must be in place before the read, so that blue comes back bound to its name.
        GLValueReaderScope scope(&reader);
        GLColorValue copy;
        if (xyz) {
            copy.ReadXMLFromXYZ(nullptr, xml.Root());
        } else {
            copy.ReadXML(nullptr, xml.Root());
        }
        Rgba v = Values(copy);
        EXPECT_EQ(0.2, v.r);
        EXPECT_NEAR(1.0 / 3.0, v.g, 1e-15);
        EXPECT_EQ(0.4, v.b);
        // The XYZ form carries no alpha, so the copy keeps the 1.0 of a new colour instead of the
        // source's 0.8.
        EXPECT_EQ(xyz ? 1.0 : 0.8, v.a);
        ASSERT_EQ(1, copy.GetBlue()->IsVariable());
        EXPECT_STREQ(L"Sub\\blue", copy.GetBlue()->GetVariableNameText());
    }
}

TEST(GLColorTest, DefaultsSetAndXml) {
    GLColor c;
    EXPECT_EQ(1.0, c.alpha);
    c.Set(0.1, 0.2, 0.3, 0.4);
    // Leaving out alpha resets it to 1.0; the 0.4 from the call before must not survive.
    c.Set(0.5, 0.6, 0.7);
    EXPECT_EQ(1.0, c.alpha);

    GLColor written(0.1, 1.0 / 3.0, 0.0, 0.5);
    MyString text(L"<C>");
    written.WriteXML(text, 1);
    text.AppendWide(L"</C>");
    EXPECT_EQ(L"<C><Red>0.1</Red><Green>0.3333333333333333</Green><Blue>0</Blue><Alpha>0.5</Alpha></C>",
              Squeeze(text.GetString()));

    // Blue holds no number and red and alpha are missing, so these three keep 0.9. One readable
    // component is enough for a result of 1.
    ParsedXml green(L"<C><Green>0.25</Green><Blue>x</Blue></C>");
    GLColor read(0.9, 0.9, 0.9, 0.9);
    EXPECT_EQ(1, read.ReadXML(green.Root()));
    EXPECT_EQ(0.9, read.red);
    EXPECT_EQ(0.25, read.green);
    EXPECT_EQ(0.9, read.blue);
    EXPECT_EQ(0.9, read.alpha);
}
