// Vectors, positions, scales and rotations: descriptions, XML forms, transfer
// of bindings and ownership of the values they hold.
#include "scene/GLVector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testing/scene/SceneXml.h"

using scene_test::ParsedXml;
using scene_test::Squeeze;

namespace {

// The depth is passed by reference, and the writer must hand it back unchanged or whatever is
// written next would be indented wrongly.
std::wstring Written(GLVector& v) {
    MyString out;
    int depth = 0;
    v.WriteXML(out, depth);
    EXPECT_EQ(0, depth);
    return Squeeze(out.GetString());
}

std::wstring Description(const GLVector& v, int unit) {
    MyString out;
    v.GetDescription(out, unit);
    return out.GetString();
}

}  // namespace

TEST(GLVectorTest, ConstructionGivesConstants) {
    GLVector v;
    GLScale s;
    GLRotation r;
    EXPECT_EQ(0.0, v.GetX());
    EXPECT_EQ(1.0, s.GetX());
    EXPECT_EQ(1.0, s.GetZ());
    ASSERT_NE(nullptr, r.GetFourthValue());
    EXPECT_EQ(0, r.GetFourthValue()->IsVariable());
}

TEST(GLVectorTest, Descriptions) {
    GLVector angles;
    angles.Set(M_PI, 0.0, M_PI / 2);
    EXPECT_EQ(L"[180, 0, 90] {Degrees}", Description(angles, 1));
    EXPECT_EQ(L"[3.14159, 0, 1.5708] {Rad}", Description(angles, 0));
    EXPECT_EQ(L"[200, 0, 100] {Grads}", Description(angles, 2));
    // An unknown unit such as 5 leaves the numbers in radians and adds no label.
    EXPECT_EQ(L"[3.14159, 0, 1.5708]", Description(angles, 5));
    GLPosition position;
    position.Set(M_PI, -0.0, 2.0);
    // A position ignores the angle unit: with unit 1 its 3.14159 is not turned into 180, and the
    // label is metres.
    EXPECT_EQ(L"[3.14159, 0, 2] {m}", Description(position, 1));
}

// Vector contents -> written XML (without blanks).
TEST(GLVectorTest, WritesOnlyBoundOrNonZeroComponents) {
    GLPosition position;
    position.Set(1.0, 0.0, 0.0);
    // A bound component is written even at 0, because leaving it out would lose the name. The
    // vector takes over the object passed to SetY.
    position.SetY(new GLVariableValue(L"y", 0.0));
    EXPECT_EQ(L"<X><Value>1</Value></X><Y><VariableName>y</VariableName><Value>0</Value></Y>", Written(position));

    GLVector zero;
    EXPECT_EQ(L"", Written(zero));
    GLVector notANumber;
    // NaN is not equal to zero, so it counts as a component to write.
    notANumber.Set(0.0, 0.0, NAN);
    EXPECT_EQ(L"<Z><Value>nan</Value></Z>", Written(notANumber));
}

TEST(GLVectorTest, ReadResetsAndDropsBindingsOfMissingComponents) {
    struct Case {
        const wchar_t* xml;
        double x, y, z;
        int xBound;
    } cases[] = {
        {L"<P><Y><Value>2</Value></Y></P>", 0, 2, 0, 0},
        {L"<P/>", 0, 0, 0, 0},
        {L"<P><X><Value>1e-006</Value></X><Z><Value>-3</Value></Z></P>", 1e-6, 0, -3, 1},
        {L"<P><X/><Y><Value>5</Value></Y></P>", 0, 5, 0, 1},  // present without value: stays bound, 0
    };
    for (const auto& c : cases) {
        ParsedXml xml(c.xml);
        ASSERT_TRUE(xml.Loaded());
        GLVector v;
        // The nines make a component that is not reset stand out. X is bound as well, and as no
        // reader is installed, an X element keeps that binding while a missing one turns X into a
        // constant 0.
        v.Set(9, 9, 9);
        v.SetX(new GLVariableValue(L"bx", 9.0));
        EXPECT_EQ(1, v.ReadXML(nullptr, xml.Root()));
        EXPECT_EQ(c.x, v.GetX()) << c.xml;
        EXPECT_EQ(c.y, v.GetY()) << c.xml;
        EXPECT_EQ(c.z, v.GetZ()) << c.xml;
        EXPECT_EQ(c.xBound, v.GetXValue()->IsVariable()) << c.xml;
    }
}

TEST(GLVectorTest, RoundTripsThroughXmlWithTheVariableReader) {
    GLPosition source;
    source.Set(0.25, -1.0 / 3.0, 0.0);
    source.SetZ(new GLVariableValue(L"Model\\z", 0.0));
    MyString text(L"<Position>");
    int depth = 1;
    source.WriteXML(text, depth);
    text.AppendWide(L"</Position>");
    ParsedXml xml(text.GetString());
    ASSERT_TRUE(xml.Loaded());

    GLVariableValueReader reader;
    GLValueReaderScope scope(&reader);
    GLPosition copy;
    // Z is 0 in the source but was written for its binding, so it arrives bound again. X had no
    // name and stays constant.
    copy.ReadXML(nullptr, xml.Root());
    EXPECT_EQ(0.25, copy.GetX());
    EXPECT_NEAR(-1.0 / 3.0, copy.GetY(), 1e-15);
    EXPECT_EQ(0, copy.GetXValue()->IsVariable());
    ASSERT_EQ(1, copy.GetZValue()->IsVariable());
    EXPECT_STREQ(L"Model\\z", copy.GetZValue()->GetVariableNameText());
}

TEST(GLVectorTest, NormalizeAndSnap) {
    GLVector v;
    v.Set(3, 4, 0);
    v.Normalize();
    EXPECT_DOUBLE_EQ(0.6, v.GetX());
    EXPECT_DOUBLE_EQ(0.8, v.GetY());
    // A zero vector has no direction; it must stay zero instead of becoming NaN through 0 / 0.
    v.Set(0, 0, 0);
    v.Normalize();
    EXPECT_EQ(0.0, v.GetX());

    v.SetX(new GLVariableValue(L"x", 0.0));
    v.Set(0.26, -0.74, 1.01);
    // Each component goes to the nearest multiple of the step: 0.26 / 0.5 = 0.52 gives one step,
    // -0.74 / 0.5 = -1.48 gives minus one and 1.01 / 0.5 = 2.02 gives two. Only the number
    // changes, so X stays bound.
    v.SnapToStep(0.5);
    EXPECT_EQ(0.5, v.GetX());
    EXPECT_EQ(-0.5, v.GetY());
    EXPECT_EQ(1.0, v.GetZ());
    EXPECT_EQ(1, v.GetXValue()->IsVariable());
    // A step of 0 has no multiples to snap to and leaves the vector as it is.
    v.SnapToStep(0.0);
    EXPECT_EQ(0.5, v.GetX());
}

TEST(GLVectorTest, TransferMovesBindingsAndLeavesConstants) {
    GLPosition source, target;
    source.Set(1, 2, 3);
    auto* bound = new GLVariableValue(L"b", 2.0);
    source.SetY(bound);
    target.SetX(new GLVariableValue(L"old", 5.0));
    // The bound object itself moves, so the target now owns it and the source gets a constant with
    // the same number, 2. Constants pass on only their number, and the target's old binding on X
    // is dropped.
    source.TransferValuesTo(target);
    EXPECT_EQ(bound, target.GetYValue());
    EXPECT_EQ(0, target.GetXValue()->IsVariable());
    EXPECT_EQ(1.0, target.GetX());
    EXPECT_EQ(0, source.GetYValue()->IsVariable());
    EXPECT_EQ(2.0, source.GetY());
    EXPECT_EQ(3.0, source.GetZ());
}

// The fourth value of a rotation is a heap object of the rotation from its
// construction on, so a reader or a transfer may replace (and delete) it.
TEST(GLVectorTest, RotationFourthValueIsAlwaysOwned) {
    GLRotation source, target;
    source.GetFourthValue()->SetValue(0.7);
    GLValueList list;
    // A constant fourth value is not collected, whatever its number; once bound, it is collected
    // like the other components.
    EXPECT_EQ(0, source.CollectVariableValues(list));
    source.TransferValuesTo(target);
    EXPECT_EQ(0.7, target.GetFourthValue()->GetValue());
    EXPECT_EQ(0.7, source.GetFourthValue()->GetValue());

    auto* bound = new GLVariableValue(L"angle", 0.3);
    source.SetFourthValue(bound);
    EXPECT_EQ(1, source.CollectVariableValues(list));
    EXPECT_EQ(bound, list[0]);
    // After this call the target owns the bound object, and the source must hold a different one,
    // or both rotations would delete it.
    source.TransferValuesTo(target);
    EXPECT_EQ(bound, target.GetFourthValue());
    EXPECT_EQ(0, source.GetFourthValue()->IsVariable());
    EXPECT_EQ(0.3, source.GetFourthValue()->GetValue());

    // A reader replaces the fourth value as any other holder's value.
    ParsedXml xml(L"<W><Value>1.25</Value></W>");
    GLVariableValueReader reader;
    GLValueReaderScope scope(&reader);
    GLRotation fresh;
    // The reader gets the address of the rotation's own pointer, so it can exchange the object and
    // the rotation still deletes the right one.
    reader.ReadValue(nullptr, xml.Root(), fresh.FourthValueHolder());
    EXPECT_EQ(1.25, fresh.GetFourthValue()->GetValue());
}
