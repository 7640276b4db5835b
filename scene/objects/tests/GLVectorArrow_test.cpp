// The vector arrow: where its shaft and cone lie for a table of values,
// offsets and scales, its box, its two parts (never more, never fewer after
// a read), both XML forms and the keyword text against golden files with
// read-back, the older form's diameters, and a refused segment count.
#include "scene/GLVectorArrow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GoldenText.h"
#include "testing/scene/SceneXml.h"
#include "legacy_scene/D3DFrame.h"
#include "legacy_scene/D3DVectorArrow.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/LegacyText.h"
#include "platform/text.h"
#include "foundation/PathLists.h"
#include "scene/GLCylinder.h"
#include "scene/GLScene.h"
#include "testing/LogCapture.h"

namespace {

using scene_test::ElementText;
using scene_test::ExpectGolden;
using scene_test::ParsedXml;

// A point of a part in its own coordinates (before the mesh scale), in the
// arrow's coordinates.
GLVECTOR InArrow(GLCylinder* part, double x, double y, double z) {
    GLMATRIX m;
    part->GetMatrixRelativeTo(part->GetParent(), &m, false);
    const GLVECTOR scaled{x * part->GetMeshScale().GetX(), y * part->GetMeshScale().GetY(),
                          z * part->GetMeshScale().GetZ()};
    GLVECTOR out;
    TransformGLPoint(&out, &m, &scaled);
    return out;
}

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

int CountParts(GLVectorArrow& arrow) {
    return arrow.GetChildCount();
}

std::wstring Current(GLVectorArrow& a) {
    return ElementText(L"VectorArrow3D", [&](MyString& t, int& d) { EXPECT_EQ(1, a.WriteXML(t, d)); });
}

std::wstring Older(GLVectorArrow& a) {
    return ElementText(L"VectorArrow", [&](MyString& t, int& d) { EXPECT_EQ(1, a.WriteXMLOld(t, d)); });
}

std::wstring Legacy(GLVectorArrow& a) {
    MyString text;
    GLObjectList list;
    EXPECT_EQ(1, a.WriteD3DText(text, MyString(L""), 1, &list, nullptr));
    return text.GetString();
}

}  // namespace

TEST(GLVectorArrowTest, PartsFollowTheValueOffsetAndScale) {
    const struct Case {
        double value, offset, scale;
        double length;  // L, where the cone's base lies
        double tip;
    } cases[] = {
        {1, 0, 1, 1, 1.5},
        {-2, 0, 1, -2, -2.5},
        {0, 0, 1, 0, 0.5},
        {3, 1, 0.5, 2, 2.5},
        {-1, 3, -1, -2, -2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        GLVectorArrow arrow(nullptr, nullptr);
        arrow.GetVectorValue()->SetValue(c.value);
        arrow.VectorOffset = c.offset;
        arrow.VectorScale = c.scale;
        arrow.UpdateOrientation(true);
        GLCylinder* shaft = arrow.GetShaft();
        GLCylinder* cone = arrow.GetCone();
        EXPECT_DOUBLE_EQ(std::fabs(c.length), shaft->GetMeshScale().GetZ());
        const GLVECTOR bottom = InArrow(shaft, 0, 0, 0), top = InArrow(shaft, 0, 0, shaft->Height);
        EXPECT_NEAR(0, bottom.z, 1e-12);
        EXPECT_NEAR(c.length, top.z, 1e-12);
        EXPECT_NEAR(0, top.x, 1e-12);
        // The shaft's rim and the cone's base circle.
        // (x turns over with z when the arrow points down, y stays).
        EXPECT_NEAR(0.15, std::fabs(InArrow(shaft, shaft->LowerRadius, 0, 0).x), 1e-12);
        const GLVECTOR base = InArrow(cone, 0, 0, 0), tip = InArrow(cone, 0, 0, cone->Height);
        EXPECT_NEAR(c.length, base.z, 1e-12);
        EXPECT_NEAR(c.tip, tip.z, 1e-12);
        EXPECT_NEAR(0.25, cone->LowerRadius, 0);
        EXPECT_EQ(0.0, cone->UpperRadius);
        // Pointing down, both parts keep their y axis.
        const double sign = c.length >= 0 ? 1 : -1;
        EXPECT_EQ(sign, shaft->GetOrientation().GetDirection().GetZ());
        EXPECT_EQ(sign, cone->GetOrientation().GetDirection().GetZ());
        EXPECT_NEAR(1, InArrow(cone, 0, 1, 0).y - base.y, 1e-12);

        double box[6];
        ASSERT_EQ(1, arrow.GetBoundingBox(box));
        const double expected[6] = {-0.25, -0.25, 0, 0.25, 0.25, 1};
        for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(expected[i], box[i]) << i;
    }
}

TEST(GLVectorArrowTest, TwoUnlistedUnsavedPartsThatPickTheArrow) {
    GLScene scene;
    auto* root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
    scene.SetRootFrame(root);
    auto* arrow = new GLVectorArrow(&scene, root);
    MyString name;
    arrow->GetName(name);
    EXPECT_STREQ(L"VectorArrow", name.GetString());
    ASSERT_EQ(2, CountParts(*arrow));
    for (GLCylinder* part : {arrow->GetShaft(), arrow->GetCone()}) {
        EXPECT_EQ(arrow, part->GetParent());
        EXPECT_EQ(0, part->IsListed());
        EXPECT_EQ(0, part->GetSaved());
        EXPECT_EQ(0, part->CenterInOrigin);
        EXPECT_EQ(arrow->GetObjectId(), part->GetPickName());
    }
    // Selection goes to both parts; the arrow's own state stays.
    EXPECT_EQ(1, arrow->SetSelectionState(1, 0, 0, false));
    EXPECT_EQ(1, arrow->GetShaft()->GetSelectionState(0));
    EXPECT_EQ(0, arrow->GetSelectionState(0));
    // The arrow itself is never hit.
    RayTraceRay ray;
    RayHitCell cell;
    EXPECT_EQ(-1.0, arrow->IntersectRay(&ray, &cell));

    // A bound value is collected and renamed.
    arrow->SetVectorValue(new RenamedValue(L"Sub\\v"));
    GLValueList values;
    GLObjectList objects;
    EXPECT_TRUE(arrow->CollectVariableValues(values, objects));
    EXPECT_EQ(arrow->GetVectorValue(), values[values.GetCount() - 1]);
    arrow->RenameVariables(MyString(L"Sub"), MyString(L"New"));
    EXPECT_STREQ(L"New\\v", static_cast<RenamedValue*>(arrow->GetVectorValue())->path.GetString());

    // A part deleted is made again by the next read: two parts again.
    delete arrow->GetCone();
    EXPECT_EQ(nullptr, arrow->GetCone());
    ParsedXml xml(L"<VectorArrow3D/>");
    ASSERT_EQ(1, arrow->ReadXML(nullptr, xml.Root()));
    EXPECT_EQ(2, CountParts(*arrow));
    EXPECT_NE(nullptr, arrow->GetCone());
}

TEST(GLVectorArrowTest, EveryFormMatchesItsGoldenFileAndReadsBackWithTwoParts) {
    GLVectorArrow arrow(nullptr, nullptr);
    arrow.Accuracy = 12;
    arrow.CylinderRadius = 0.1;
    arrow.ConeRadius = 0.3;
    arrow.ConeHeight = 0.75;
    arrow.VectorOffset = 0.5;
    arrow.VectorScale = 2;
    arrow.GetVectorValue()->SetValue(-1.25);
    arrow.GetPosition().Set(1, 2, 3);
    // As a property page does: the parameters go to the parts.
    arrow.ReleaseGLResources();
    arrow.UpdateOrientation(true);
    const std::wstring current = Current(arrow), older = Older(arrow);
    ExpectGolden("vectorarrow_current.xml", current);
    ExpectGolden("vectorarrow_older.xml", older);
    ExpectGolden("vectorarrow_legacy.txt", Legacy(arrow));
    for (bool old : {false, true}) {
        SCOPED_TRACE(old ? "older form" : "current form");
        ParsedXml xml(old ? older : current);
        ASSERT_TRUE(xml.Loaded());
        GLVectorArrow back(nullptr, nullptr);
        ASSERT_EQ(1, old ? back.ReadXMLOld(nullptr, xml.Root()) : back.ReadXML(nullptr, xml.Root()));
        EXPECT_EQ(2, CountParts(back));
        EXPECT_EQ(old ? older : current, old ? Older(back) : Current(back));
        EXPECT_EQ(12, back.GetShaft()->Accuracy);
        EXPECT_DOUBLE_EQ(0.1, back.GetShaft()->LowerRadius);
        EXPECT_DOUBLE_EQ(0.3, back.GetCone()->LowerRadius);
        EXPECT_DOUBLE_EQ(0.75, back.GetCone()->Height);
        EXPECT_DOUBLE_EQ(-1.5, back.GetCone()->GetPosition().GetZ());
        // Read again into the same arrow: still two parts.
        ASSERT_EQ(1, old ? back.ReadXMLOld(nullptr, xml.Root()) : back.ReadXML(nullptr, xml.Root()));
        EXPECT_EQ(2, CountParts(back));
    }
    GLVectorArrow none(nullptr, nullptr);
    EXPECT_EQ(0, none.ReadXML(nullptr, nullptr));
    EXPECT_EQ(0, none.ReadXMLOld(nullptr, nullptr));
}

TEST(GLVectorArrowTest, OlderDiametersAndRefusedSegmentCounts) {
    GLVectorArrow arrow(nullptr, nullptr);
    ParsedXml older(L"<VectorArrow><CylinderDiameter>0.4</CylinderDiameter><ConeDiameter>0.6</ConeDiameter>"
                    L"<CircleElements>9</CircleElements></VectorArrow>");
    ASSERT_EQ(1, arrow.ReadXMLOld(nullptr, older.Root()));
    EXPECT_DOUBLE_EQ(0.2, arrow.CylinderRadius);
    EXPECT_DOUBLE_EQ(0.3, arrow.ConeRadius);
    EXPECT_DOUBLE_EQ(0.2, arrow.GetShaft()->UpperRadius);
    EXPECT_EQ(9, arrow.GetCone()->Accuracy);
    EXPECT_EQ(1.0, arrow.GetShaft()->GetMeshScale().GetX());

    // A count that would build past the triangle limit keeps the old one.
    testing_support::LogCapture log;
    ParsedXml huge(L"<VectorArrow3D><Accuracy>2000000000</Accuracy></VectorArrow3D>");
    ASSERT_EQ(1, arrow.ReadXML(nullptr, huge.Root()));
    EXPECT_EQ(9, arrow.Accuracy);
    EXPECT_EQ(9, arrow.GetShaft()->Accuracy);
    bool refused = false;
    for (const std::wstring& line : log.texts()) refused = refused || line.find(L"refused") != std::wstring::npos;
    EXPECT_TRUE(refused);
}

// The keyword text is what the older scene kind's arrow reads.
TEST(GLVectorArrowTest, TheOlderScenesArrowReadsTheKeywordText) {
    GLVectorArrow arrow(nullptr, nullptr);
    arrow.Accuracy = 10;
    arrow.CylinderRadius = 0.2;
    arrow.ConeRadius = 0.35;
    arrow.ConeHeight = 0.6;
    arrow.VectorOffset = 0.25;
    arrow.VectorScale = 3;
    arrow.GetVectorValue()->SetValue(-0.5);
    arrow.ReleaseGLResources();
    D3DScene legacy;
    D3DFrame holder(&legacy, nullptr);
    LegacyTextReader in(platform::WideToUtf8(Legacy(arrow)));
    auto* read = dynamic_cast<D3DVectorArrow*>(holder.ReadChildFromText(in, 3.2));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(10, read->CircleElements);
    EXPECT_FLOAT_EQ(0.4f, read->CylinderDiameter);
    EXPECT_FLOAT_EQ(0.7f, read->ConeDiameter);
    EXPECT_FLOAT_EQ(0.6f, read->ConeHeight);
    EXPECT_FLOAT_EQ(0.25f, read->VectorOffset);
    EXPECT_FLOAT_EQ(3.0f, read->VectorScale);
    EXPECT_FLOAT_EQ(-0.5f, read->GetVectorValue()->GetValue());
}
