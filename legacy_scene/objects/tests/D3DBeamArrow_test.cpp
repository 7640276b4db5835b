// The beam, the square and the vector arrow of the older scene kind: the
// beam's bound names per matrix size and its refusal of hostile sizes, the
// version rules of the three blocks, the arrow's shaft and head following
// its value, and both stored forms read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ObjectTestSupport.h"
#include "legacy_scene/D3DBeam.h"
#include "legacy_scene/D3DCilinder.h"
#include "legacy_scene/D3DCone.h"
#include "legacy_scene/D3DCube.h"
#include "legacy_scene/D3DFrame.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/D3DSquare.h"
#include "legacy_scene/D3DVectorArrow.h"

using legacy_test::BindTree;
using legacy_test::ReadBlock;
using legacy_test::ReadXmlTree;
using legacy_test::TextOfTree;
using legacy_test::TwoRunManager;
using legacy_test::XmlOfTree;

namespace {

std::vector<std::wstring> Names(const D3DValueList& list) {
    std::vector<std::wstring> names;
    for (int i = 0; i < list.GetCount(); ++i) {
        MyString name;
        list[i]->GetVariableName(name);
        names.push_back(name.GetString() ? name.GetString() : L"");
    }
    return names;
}

TEST(D3DBeam, BindsTheMatrixElementsBySize) {
    struct Case {
        int rows, columns;
        std::vector<std::wstring> first, second;
        int twoLists;
    };
    const Case cases[] = {
        {1, 5, {L"w[1,1]", L"w[1,2]", L"w[1,3]", L"w[1,4]", L"w[1,5]"}, {}, 0},
        {5, 1, {L"w[1]", L"w[2]", L"w[3]", L"w[4]", L"w[5]"}, {}, 0},
        {3, 2, {L"w[1,1]", L"w[2,1]", L"w[3,1]"}, {L"w[1,2]", L"w[2,2]", L"w[3,2]"}, 1},
        {2, 2, {L"w[1,1]", L"w[2,1]"}, {L"w[1,2]", L"w[2,2]"}, 1},
        {2, 3, {L"w[1,1]", L"w[1,2]", L"w[1,3]"}, {L"w[2,1]", L"w[2,2]", L"w[2,3]"}, 1},
        {3, 3, {}, {}, 0},
        {0, 4, {}, {}, 0},
        {0, 0, {}, {}, 0},
    };
    D3DScene scene;
    for (const Case& c : cases) {
        D3DBeam beam(&scene, nullptr);
        beam.SetVariable(MyString(L"w"), c.rows, c.columns);
        EXPECT_EQ(Names(beam.GetFirstValues()), c.first) << c.rows << "x" << c.columns;
        EXPECT_EQ(Names(beam.GetSecondValues()), c.second) << c.rows << "x" << c.columns;
        EXPECT_EQ(beam.GetTwoLists(), c.twoLists) << c.rows << "x" << c.columns;
        D3DValueList values;
        D3DObjectList objects;
        EXPECT_EQ(beam.CollectVariables(values, objects), 1);
        EXPECT_EQ(values.GetCount(), (int)(c.first.size() + c.second.size()));
    }
}

TEST(D3DBeam, SetVariableAnswersANewNameAndAlwaysRebinds) {
    TwoRunManager data;
    D3DScene scene(&data.manager);
    D3DBeam beam(&scene, nullptr);
    EXPECT_EQ(beam.SetVariable(MyString(L"a"), 1, 2), 1);
    EXPECT_EQ(beam.SetVariable(MyString(L"a"), 3, 1), 0);
    EXPECT_EQ(beam.GetFirstValues().GetCount(), 3);
    // Refused sizes change nothing.
    EXPECT_EQ(beam.SetVariable(MyString(L"b"), -1, 5), 0);
    EXPECT_EQ(beam.SetVariable(MyString(L"b"), 100000, 100000), 0);
    EXPECT_EQ(beam.GetVariableName().CompareWide(L"a"), 0);
    EXPECT_EQ(beam.GetRows(), 3);
    EXPECT_EQ(beam.GetFirstValues().GetCount(), 3);
    beam.SetThickness(-2);
    EXPECT_EQ(beam.GetThickness(), 2);
}

// Every element is a variable of the plot manager: beams bind their elements
// while the manager then holds at most kMaxBoundVariables variables, and a
// beam rebinding its own elements counts the ones it holds already.
TEST(D3DBeam, BeamsOfAManagerBindAtMostTheBoundOfVariables) {
    TwoRunManager data;
    D3DScene scene(&data.manager);
    const int perBeam = static_cast<int>(D3DBeam::kMaxElements);
    const int fitting = D3DBeam::kMaxBoundVariables / perBeam - 1;
    std::vector<std::unique_ptr<D3DBeam>> beams;
    for (int i = 0; i < fitting; ++i) {
        beams.push_back(std::make_unique<D3DBeam>(&scene, nullptr));
        beams.back()->SetVariable(MyString((L"b" + std::to_wstring(i)).c_str()), perBeam, 1);
        EXPECT_EQ(beams.back()->GetFirstValues().GetCount(), perBeam) << i;
    }
    const int held = data.manager.GetVariableCount();
    EXPECT_LE(held, D3DBeam::kMaxBoundVariables);
    D3DBeam over(&scene, nullptr);
    over.SetVariable(MyString(L"over"), perBeam, 1);
    EXPECT_EQ(over.GetFirstValues().GetCount(), 0);
    EXPECT_EQ(data.manager.GetVariableCount(), held);
    // Rebinding a full beam under another name still fits.
    beams.front()->SetVariable(MyString(L"again"), perBeam, 1);
    EXPECT_EQ(beams.front()->GetFirstValues().GetCount(), perBeam);
    EXPECT_EQ(data.manager.GetVariableCount(), held);
}

std::string BeamBlock(const std::string& keys) {
    D3DScene scene;
    D3DBeam beam(&scene, nullptr);
    std::string text = TextOfTree(beam, 3.3);
    size_t begin = text.find("VariableName");
    size_t end = text.find("BeamEnd");
    return text.substr(0, begin) + keys + text.substr(end);
}

TEST(D3DBeam, KeyLinesAndHostileSizes) {
    struct Case {
        const char* keys;
        int rows, columns, firstValues;
        double thickness;
    };
    const Case cases[] = {
        {"VariableName\t\"w\"\r\nRowsColumns\t4\t1\r\nThickness\t-2\r\n", 4, 1, 4, -2},
        // A bad line keeps what the beam had; the keys after it are read and
        // the lists built from what was read.
        {"VariableName\t\"w\"\r\nRowsColumns\t-1\t5\r\nThickness\t3\r\n", 0, 0, 0, 3},
        {"VariableName\t\"w\"\r\nRowsColumns\t4\t1\r\nRowsColumns\t100000\t100000\r\n", 4, 1, 4, 1},
        {"VariableName\t\"w\"\r\nRowsColumns\t99999999999\t1\r\n", 0, 0, 0, 1},
        {"VariableName\t\"w\"\r\nRowsColumns\t4\r\n", 0, 0, 0, 1},
        {"VariableName\tw\r\nRowsColumns\t4\t1\r\n", 4, 1, 4, 1},
    };
    D3DScene scene;
    for (const Case& c : cases) {
        int result = 0;
        std::unique_ptr<D3DBasicObject> object = ReadBlock(BeamBlock(c.keys), 3.3, &scene, &result);
        ASSERT_TRUE(object) << c.keys;
        auto* beam = static_cast<D3DBeam*>(object.get());
        EXPECT_EQ(beam->GetRows(), c.rows) << c.keys;
        EXPECT_EQ(beam->GetColumns(), c.columns) << c.keys;
        EXPECT_EQ(beam->GetFirstValues().GetCount(), c.firstValues) << c.keys;
        EXPECT_EQ(beam->GetThickness(), c.thickness) << c.keys;
    }
}

// A frame holding a cube, a beam on a bound matrix, a square and an arrow on
// a bound value.
std::unique_ptr<D3DFrame> BuildMeshes(D3DScene* scene) {
    auto root = std::make_unique<D3DFrame>(scene, nullptr);
    (new D3DCube(scene, root.get()))->RibLength = 2.5f;
    D3DBeam* beam = new D3DBeam(scene, root.get());
    beam->SetVariable(MyString(L"a\\b"), 2, 2);
    beam->SetRibLength(0.25);
    beam->SetRibLengthY(1.0 / 3.0);
    beam->SetThickness(0.125);
    (new D3DSquare(scene, root.get()))->CornerInOrigin = 1;
    D3DVectorArrow* arrow = new D3DVectorArrow(scene, root.get());
    arrow->SetVectorValue(new D3DVariable(scene->GetManager(), MyString(L"c")));
    arrow->VectorOffset = 1.0f;
    arrow->VectorScale = 2.0f;
    arrow->CircleElements = 8;
    arrow->GetCone()->ClosedCone = 0;
    return root;
}

TEST(D3DMeshKinds, VersionRulesOfTheThreeBlocks) {
    TwoRunManager data;
    D3DScene scene(&data.manager);
    std::unique_ptr<D3DFrame> root = BuildMeshes(&scene);
    struct Case {
        double version;
        int children;
        bool beam, arrow, corner;
    };
    const Case cases[] = {
        {3.1, 2, false, false, false},
        {3.2, 3, false, true, true},
        {3.3, 4, true, true, true},
        {3.6, 4, true, true, true},
    };
    for (const Case& c : cases) {
        std::string text = TextOfTree(*root, c.version);
        EXPECT_EQ(text.find("D3DBeam") != std::string::npos, c.beam) << c.version;
        EXPECT_EQ(text.find("D3DVectorArrow") != std::string::npos, c.arrow) << c.version;
        EXPECT_EQ(text.find("CornerInOrigin") != std::string::npos, c.corner) << c.version;
        // The parts of the arrow are never stored children.
        EXPECT_NE(text.find("NumberOfChilds\t" + std::to_string(c.children)), std::string::npos) << c.version;
        int result = 0;
        std::unique_ptr<D3DBasicObject> back = ReadBlock(text, c.version, &scene, &result);
        ASSERT_TRUE(back) << c.version;
        EXPECT_EQ(back->GetChildCount(), c.children) << c.version;
        // Values read are unbound until the plot binds them.
        BindTree(*back, data.manager);
        // The objects after the beam's place keep their places and settings.
        EXPECT_EQ(back->GetChild(0)->GetKind(), kD3DKindCube) << c.version;
        EXPECT_EQ(back->GetChild(c.children - 1)->GetKind(), c.arrow ? kD3DKindVectorArrow : kD3DKindSquare) << c.version;
        EXPECT_EQ(TextOfTree(*back, c.version), text) << c.version;
    }
}

// A scene text read in a process whose locale has a decimal comma keeps the
// beam's rib lengths (and every other number) as written.
TEST(D3DMeshKinds, TheTextReadsBackTheSameUnderADecimalCommaLocale) {
    TwoRunManager data;
    D3DScene scene(&data.manager);
    std::unique_ptr<D3DFrame> root = BuildMeshes(&scene);
    const std::string text = TextOfTree(*root, 3.6);
    ASSERT_NE(text.find("RibLength\t0.25\t"), std::string::npos) << text;
    legacy_test::DecimalCommaLocale locale;
    if (!locale.Active()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    int result = 0;
    std::unique_ptr<D3DBasicObject> back = ReadBlock(text, 3.6, &scene, &result);
    ASSERT_TRUE(back);
    BindTree(*back, data.manager);
    EXPECT_EQ(TextOfTree(*back, 3.6), text);
}

TEST(D3DMeshKinds, TextAndXmlKeepEverySetting) {
    TwoRunManager data;
    D3DScene scene(&data.manager);
    std::unique_ptr<D3DFrame> root = BuildMeshes(&scene);
    std::string xml = XmlOfTree(*root);
    int result = 0;
    std::unique_ptr<D3DBasicObject> fromXml = ReadXmlTree(xml, &scene, &result);
    ASSERT_TRUE(fromXml);
    EXPECT_EQ(result, 1);
    BindTree(*fromXml, data.manager);
    EXPECT_EQ(XmlOfTree(*fromXml), xml);
    std::unique_ptr<D3DBasicObject> fromText = ReadBlock(TextOfTree(*root, 3.6), 3.6, &scene, &result);
    ASSERT_TRUE(fromText);
    for (D3DBasicObject* back : {fromXml.get(), fromText.get()}) {
        BindTree(*back, data.manager);
        auto* beam = static_cast<D3DBeam*>(back->GetChild(1));
        EXPECT_EQ(beam->GetRows(), 2);
        EXPECT_EQ(beam->GetTwoLists(), 1);
        EXPECT_EQ(Names(beam->GetSecondValues()), (std::vector<std::wstring>{L"a\\b[1,2]", L"a\\b[2,2]"}));
        EXPECT_DOUBLE_EQ(beam->GetRibLength(), 0.25);
        EXPECT_EQ(beam->GetThickness(), 0.125);
        EXPECT_EQ(static_cast<D3DSquare*>(back->GetChild(2))->CornerInOrigin, 1);
        auto* arrow = static_cast<D3DVectorArrow*>(back->GetChild(3));
        EXPECT_EQ(arrow->GetChildCount(), 2);
        EXPECT_EQ(arrow->CircleElements, 8);
        EXPECT_EQ(arrow->VectorScale, 2.0f);
        EXPECT_EQ(arrow->GetCone()->ClosedCone, 0);
        MyString name;
        arrow->GetVectorValue()->GetVariableName(name);
        EXPECT_EQ(name.CompareWide(L"c"), 0);
        // c's newest run holds 0.5: (0.5 + 1) * 2 = 3.
        arrow->GetVectorValue()->UpdateToLastPoint();
        arrow->UpdateFromVariables(0);
        EXPECT_FLOAT_EQ(arrow->GetCone()->Position.GetZ()->GetValue(), 3.0f);
    }
}

TEST(D3DVectorArrow, ShaftAndHeadFollowTheValue) {
    struct Case {
        float value, offset, scale;
        float length, direction, head;
    };
    const Case cases[] = {
        {-3.0f, 1.0f, 2.0f, 4.0f, -1.0f, -4.0f},
        {2.0f, 0.0f, 1.0f, 2.0f, 1.0f, 2.0f},
        {-1.0f, 1.0f, 5.0f, 0.0f, 1.0f, 0.0f},
    };
    D3DScene scene;
    for (const Case& c : cases) {
        D3DVectorArrow arrow(&scene, nullptr);
        arrow.SetVectorValue(new D3DValue(c.value));
        arrow.VectorOffset = c.offset;
        arrow.VectorScale = c.scale;
        arrow.UpdateFromVariables(1);
        // A zero scale is kept just above zero.
        EXPECT_NEAR(arrow.GetCylinder()->ScaleValue.GetZ()->GetValue(), c.length, 1e-6) << c.value;
        EXPECT_FLOAT_EQ(arrow.GetCylinder()->Orientation.ZAxis.GetZ()->GetValue(), c.direction) << c.value;
        EXPECT_FLOAT_EQ(arrow.GetCone()->Orientation.ZAxis.GetZ()->GetValue(), c.direction) << c.value;
        EXPECT_FLOAT_EQ(arrow.GetCone()->Position.GetZ()->GetValue(), c.head) << c.value;
        EXPECT_EQ(arrow.IsScalable(), 0);
    }
}

TEST(D3DVectorArrow, AFailingPartEndsTheKeysAndTheBlockIsSkipped) {
    D3DScene scene;
    D3DVectorArrow arrow(&scene, nullptr);
    arrow.CircleElements = 9;
    std::string text = TextOfTree(arrow, 3.2);
    // The cylinder's block is cut: its object part never ends before the
    // arrow's end keyword, so the stream runs out.
    size_t cylinder = text.find("D3DCylinder");
    size_t cone = text.find("D3DCone");
    ASSERT_NE(cylinder, std::string::npos);
    std::string broken = text.substr(0, cylinder) + "D3DCylinder\r\nNoSuchKey\r\nCylinderEnd\r\n" + text.substr(cone);
    int result = 0;
    std::unique_ptr<D3DBasicObject> back = ReadBlock(broken, 3.2, &scene, &result);
    ASSERT_TRUE(back);
    EXPECT_EQ(static_cast<D3DVectorArrow*>(back.get())->CircleElements, 9);
    // A value line that cannot be read spends the stream.
    std::string cut = text.substr(0, text.find("VectorValue") + 13);
    EXPECT_FALSE(ReadBlock(cut, 3.2, &scene));
}

}  // namespace
