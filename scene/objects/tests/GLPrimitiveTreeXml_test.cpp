// Squares, spirals, tori and springs in both XML forms and the keyword/tab
// text: a tree of one of each against golden files, read back through the
// kind table and written again unchanged; the older scene kind reads the
// text back; a spring's end frame bound to a matrix variable.
#include <gtest/gtest.h>

#include <string>

#include "testing/scene/SceneXml.h"
#include "legacy_scene/D3DFrame.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/D3DSpiral.h"
#include "legacy_scene/LegacyText.h"
#include "platform/text.h"
#include "scene/GLScene.h"
#include "scene/GLSpiral.h"
#include "scene/GLSpring.h"
#include "scene/GLSquare.h"
#include "scene/GLTorus.h"

#include "GoldenText.h"

namespace {

using scene_test::ExpectGolden;
using scene_test::ParsedXml;

// Wraps what the callback writes in an element of the given name. The callback gets the text and
// an int by reference, the two arguments that the WriteXML methods take, so one helper serves both
// forms and single objects as well as whole trees.
template <typename Write> std::wstring TreeElement(const wchar_t* name, Write write) {
    return scene_test::ElementText(name, write);
}

// One primitive of each class with settings that differ from the defaults.
struct PrimitiveTree {
    // The order of creation matters: the tests find the square, spiral, torus and spring again as
    // children 0 to 3 of the root. The struct keeps plain pointers and deletes none of them
    // itself.
    PrimitiveTree() {
        scene.Clear();
        root = scene.GetRootFrame();
        square = new GLSquare(&scene, root);
        square->XLength = 2.5;
        square->YLength = 0.75;
        square->BothSides = 0;
        square->CornerInOrigin = 1;
        square->Accuracy = 12;
        auto* wave = new WaveSquare;
        wave->Omega = 1.25;
        wave->Amplitude = 0.1;
        wave->LengthX = 0;
        square->AddWave(wave);
        // The second wave keeps its default values, so the golden files cover a changed and an
        // unchanged one. Only the older form brings the waves back: reading it gives 2, the
        // current form 0.
        square->AddWave(new WaveSquare);
        spiral = new GLSpiral(&scene, root);
        spiral->SetName(MyString(L"Coil"));
        spiral->NrTurns = 7.5;
        spiral->SpiralRadius = 0.3;
        spiral->TubeRadius = 0.02;
        spiral->Height = 2;
        spiral->Segments = 120;
        spiral->PointsPerSegment = 9;
        spiral->CenterInOrigin = 0;
        spiral->Closed = 0;
        spiral->ShowInnerSide = 1;
        torus = new GLTorus(&scene, root);
        torus->TorusRadius = 1.5;
        torus->TubeRadius = 0.25;
        torus->Segments = 36;
        torus->PointsPerSegment = 12;
        torus->CenterInOrigin = 0;
        torus->GetPosition().Set(0, 0, 0.5);
        spring = new GLSpring(&scene, root);
        spring->GetEndPosition().Set(0.5, 0, 2);
        // Set comes first and gives all three coordinates plain numbers. Only z is then replaced
        // by a value bound to a variable, with 2 as its present number, so the end position mixes
        // both kinds.
        spring->GetEndPosition().SetZ(new GLVariableValue(L"Model\\x", 2));
        spring->GetEndOrientation().GetAngles().Set(0, 0.25, 0);
        // The angle was set directly on the angles object, so the matrix is computed afterwards to
        // agree with it. The matrix variable test later compares this matrix with the one read
        // back.
        spring->GetEndOrientation().ComputeMatrix();
        spring->Thickness = 0.2;
        spring->Closed = 0;
        spring->SetSpringAccuracy(60);
        spring->SetCircleElements(10);
        spring->SetWireRadius(0.03);
        spring->SpringType = 2;
        spring->SpringRepresentation = 0;
        spring->DynamicSizing = 0;
        spring->NrTurns = 8;
        spring->RestRadius = 0.4;
    }
    // The element names here and in Older must match those used when the tree is written a second
    // time, since the texts are compared whole.
    std::wstring Current() {
        return TreeElement(L"MainFrame", [&](MyString& t, int& d) { root->WriteXML(t, d); });
    }
    std::wstring Older() {
        return TreeElement(L"Frame", [&](MyString& t, int& d) { root->WriteXMLOld(t, d); });
    }
    GLScene scene;
    GLBasicObject* root;
    GLSquare* square;
    GLSpiral* spiral;
    GLTorus* torus;
    GLSpring* spring;
};

} // namespace

// Each form goes through the same circle: write, compare with the golden file, parse into a new
// scene, check some fields and write again. The final comparison of the texts also covers the
// written settings that have no check of their own.
TEST(GLPrimitiveTreeXmlTest, BothFormsAndTheKeywordTextMatchTheirGoldenFilesAndReadBack) {
    PrimitiveTree tree;
    const std::wstring current = tree.Current();
    const std::wstring older = tree.Older();
    ExpectGolden("primitives_current.xml", current);
    ExpectGolden("primitives_older.xml", older);
    // The key spelled so in both forms.
    EXPECT_NE(std::wstring::npos, current.find(L"<SprialShowInnerSide>true</SprialShowInnerSide>"));
    EXPECT_NE(std::wstring::npos, older.find(L"<SprialShowInnerSide>true</SprialShowInnerSide>"));

    for (bool old : {false, true}) {
        SCOPED_TRACE(old ? "older form" : "current form");
        ParsedXml xml(old ? older : current);
        ASSERT_TRUE(xml.Loaded());
        GLScene scene;
        scene.Clear();
        GLVariableValueReader reader;
        // The reader is declared before the scope that holds its address, so it is destroyed after
        // it. Both stay alive for the whole read, which has to turn the stored name back into a
        // variable-bound z value.
        GLValueReaderScope scope(&reader);
        GLBasicObject* root = scene.GetRootFrame();
        ASSERT_EQ(1, old ? root->ReadXMLOld(nullptr, xml.Root()) : root->ReadXML(nullptr, xml.Root()));
        // Fatal, because the four lookups below rely on this number of children. The casts then
        // check the kinds, and the assertion after them stops the test before a null pointer is
        // used.
        ASSERT_EQ(4, root->GetChildCount());
        auto* square = dynamic_cast<GLSquare*>(root->GetChildObject(0));
        auto* spiral = dynamic_cast<GLSpiral*>(root->GetChildObject(1));
        auto* torus = dynamic_cast<GLTorus*>(root->GetChildObject(2));
        auto* spring = dynamic_cast<GLSpring*>(root->GetChildObject(3));
        ASSERT_TRUE(square && spiral && torus && spring);
        EXPECT_EQ(old ? 2 : 0, square->GetWaveCount());
        EXPECT_EQ(12, square->Accuracy);
        EXPECT_STREQ(L"Coil", spiral->GetNameText().GetString());
        EXPECT_EQ(120, spiral->Segments);
        EXPECT_EQ(1, spiral->ShowInnerSide);
        EXPECT_EQ(0.25, torus->TubeRadius);
        EXPECT_EQ(60, spring->GetSpringAccuracy());
        // 60 steps along the spring need 61 points. The path is therefore laid out for the stored
        // accuracy once the read is done, without a separate call here.
        EXPECT_EQ(61, spring->GetPathPoints().GetCount());
        EXPECT_EQ(0.03, spring->GetWireRadius());
        EXPECT_EQ(0, spring->ClosedCopy);
        EXPECT_STREQ(L"Model\\x", spring->GetEndPosition().GetZValue()->GetVariableNameText());
        EXPECT_NEAR(0.25, spring->GetEndOrientation().GetAngles().GetY(), 1e-15);
        const std::wstring again = old ? TreeElement(L"Frame", [&](MyString& t, int& d) { root->WriteXMLOld(t, d); })
                                       : TreeElement(L"MainFrame", [&](MyString& t, int& d) { root->WriteXML(t, d); });
        EXPECT_EQ(old ? older : current, again);
    }
}

TEST(GLPrimitiveTreeXmlTest, KeywordTextMatchesItsGoldenFileAndTheOlderSceneKindReadsIt) {
    PrimitiveTree tree;
    MyString text;
    GLObjectList none;
    // The casts to the base class are needed because a braced list in a range-based for must have
    // a single element type. All four objects append to the same text, in this order.
    for (GLBasicObject* object : {static_cast<GLBasicObject*>(tree.square), static_cast<GLBasicObject*>(tree.spiral),
                                  static_cast<GLBasicObject*>(tree.torus), static_cast<GLBasicObject*>(tree.spring)})
        ASSERT_EQ(1, object->WriteD3DText(text, MyString(L""), 1, &none, nullptr));
    ExpectGolden("primitives_legacy.txt", text.GetString());

    LegacyTextReader in(platform::WideToUtf8(text.GetString()));
    D3DScene legacy;
    D3DFrame holder(&legacy, nullptr);
    // Only the spiral was given a name in the tree; the square and the torus come back under the
    // names of their kinds. The list stops at three because the spring has no block that could be
    // read as a child.
    const wchar_t* names[] = {L"Square", L"Coil", L"Torus"};
    D3DBasicObject* objects[3] = {};
    for (int i = 0; i < 3; ++i) {
        objects[i] = holder.ReadChildFromText(in, 3.2);
        ASSERT_NE(nullptr, objects[i]) << i;
        EXPECT_STREQ(names[i], objects[i]->GetName().GetString());
    }
    // The spring writes the mesh lines only, without a block of its own.
    const std::wstring all = text.GetString();
    // The inner find makes the search start at the end of the torus, so the spring's lines must
    // follow it. If "TorusEnd" were absent, the inner result would be npos, the outer search would
    // fail too, and so would the check.
    EXPECT_NE(std::wstring::npos, all.find(L"BasicObjectEnd\nScaleValue\n", all.find(L"TorusEnd")));
    EXPECT_EQ(std::wstring::npos, all.find(L"Spring\n"));
    auto* spiral = dynamic_cast<D3DSpiral*>(objects[1]);
    ASSERT_NE(nullptr, spiral);
    EXPECT_EQ(7.5, spiral->NrTurns);
    EXPECT_EQ(120, spiral->SpiralSegments);
    EXPECT_EQ(0, spiral->CenterInOrigin);
}

TEST(GLPrimitiveTreeXmlTest, SpringFramesBoundToMatrixVariables) {
    PrimitiveTree tree;
    GLSpring& spring = *tree.spring;
    spring.StartMatrixVariable.AssignWide(L"H1");
    spring.EndMatrixVariable.AssignWide(L"H2");
    const std::wstring text = TreeElement(L"Spring3D", [&](MyString& t, int& d) { spring.WriteXML(t, d); });
    // With both variables set, the start frame's name is the one reported as the object's own
    // matrix variable, and the binding reads 2.
    EXPECT_STREQ(L"H1", spring.GetMatrixVariableName().GetString());
    EXPECT_EQ(2, spring.GetMatrixBinding());
    ParsedXml xml(text);
    ASSERT_TRUE(xml.Loaded());
    GLVariableValueReader reader;
    GLValueReaderScope scope(&reader);
    GLSpring back(nullptr, nullptr);
    ASSERT_EQ(1, back.ReadXML(nullptr, xml.Root()));
    // The end position is the matrix's fourth column, its axes the third
    // (direction) and second (up) columns, each holding the present number.
    EXPECT_STREQ(L"H2[1,4]", back.GetEndPosition().GetXValue()->GetVariableNameText());
    // The indices are row, then column, counted from 1, so [3,4] is the z of the position. The
    // matrix element has taken the place of the variable that z was bound to in the tree, while
    // the number stays 2.
    EXPECT_STREQ(L"H2[3,4]", back.GetEndPosition().GetZValue()->GetVariableNameText());
    EXPECT_EQ(2.0, back.GetEndPosition().GetZ());
    EXPECT_STREQ(L"H2[2,3]", back.GetEndOrientation().GetDirection().GetYValue()->GetVariableNameText());
    EXPECT_STREQ(L"H2[1,2]", back.GetEndOrientation().GetUp().GetXValue()->GetVariableNameText());
    double m[16], n[16];
    spring.GetEndOrientation().GetMatrix(m);
    back.GetEndOrientation().GetMatrix(n);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], n[i], 1e-14) << i;
    // A null node makes both readers return 0. The same object is used again for the two reads
    // below, so they start from a spring that already holds the bound end frame.
    EXPECT_EQ(0, back.ReadXML(nullptr, nullptr));
    EXPECT_EQ(0, back.ReadXMLOld(nullptr, nullptr));

    // Without the end keys the end frame goes back to its defaults.
    ParsedXml bare(L"<Spring3D><WireRadius>0.1</WireRadius></Spring3D>");
    ASSERT_EQ(1, back.ReadXML(nullptr, bare.Root()));
    EXPECT_EQ(1.0, back.GetEndPosition().GetZ());
    EXPECT_EQ(0.0, back.GetEndPosition().GetX());
    EXPECT_EQ(1, back.GetEndOrientation().GetOrientationType());
    EXPECT_EQ(0.0, back.GetEndOrientation().GetAngles().GetY());
    EXPECT_EQ(0.1, back.GetWireRadius());
    // Stored counts past the triangle limit are refused together.
    ParsedXml huge(L"<Spring><SpringAccuracy>5000000</SpringAccuracy><CircleElements>8</CircleElements></Spring>");
    // The read as a whole still returns 1. Although 8 circle elements would be a small number on
    // their own, they are dropped along with the 5000000, and the spring keeps the 60 and 10 it
    // was first written with, and its 61 path points.
    ASSERT_EQ(1, back.ReadXMLOld(nullptr, huge.Root()));
    EXPECT_EQ(60, back.GetSpringAccuracy());
    EXPECT_EQ(10, back.GetCircleElements());
    EXPECT_EQ(61, back.GetPathPoints().GetCount());
}
