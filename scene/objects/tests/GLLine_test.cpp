// Lines: the cylinder transformation against numpy (line_reference.py) for a
// line whose ends move, the Part-listed edge transforms, box, scaling,
// variables, the cylinders handed to the ray tracer and freed again, both
// XML forms and the keyword text against golden files with their reading
// rules.
#include "scene/GLLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GoldenText.h"
#include "testing/scene/SceneXml.h"
#include "legacy_scene/D3DFrame.h"
#include "legacy_scene/D3DLine.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/LegacyText.h"
#include "platform/text.h"
#include "foundation/PathLists.h"
#include "scene/GLCylinder.h"
#include "scene/GLScene.h"
#include "testing/TestData.h"

namespace {

using scene_test::ElementText;
using scene_test::ExpectGolden;
using scene_test::ParsedXml;

// Wraps what WriteXML produces in a Line3D element. The returned text is both compared with golden
// files and parsed again, so a failed write shows up here first, before the comparison that uses
// its text.
std::wstring Current(GLLine& l) {
    return ElementText(L"Line3D", [&](MyString& t, int& d) { EXPECT_EQ(1, l.WriteXML(t, d)); });
}

std::wstring Older(GLLine& l) {
    return ElementText(L"Line", [&](MyString& t, int& d) { EXPECT_EQ(1, l.WriteXMLOld(t, d)); });
}

// The object list is new for each call, so the text of one line can't depend on a line written
// before it.
std::wstring Legacy(GLLine& l) {
    MyString text;
    GLObjectList list;
    EXPECT_EQ(1, l.WriteD3DText(text, MyString(L""), 1, &list, nullptr));
    return text.GetString();
}

// The tolerance is absolute and nearly exact: between 4 and 8 neighbouring doubles lie about 9e-16
// apart, so a value such as 6 may be off by one step at most.
void ExpectVector(GLVector& v, double x, double y, double z, const char* what) {
    EXPECT_NEAR(x, v.GetX(), 1e-15) << what;
    EXPECT_NEAR(y, v.GetY(), 1e-15) << what;
    EXPECT_NEAR(z, v.GetZ(), 1e-15) << what;
}

}  // namespace

// One line whose two ends take new numbers case after case, as bound
// values do while a simulation runs.
TEST(GLLineTest, CylinderTransformFollowsBothEndsAsNumpySays) {
    const testing_support::NamedRows& rows =
        testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "line_reference.txt"));
    // rows.at below throws for a missing name; this check ends the test with a readable failure
    // instead.
    ASSERT_EQ(1u, rows.count("line"));
    GLScene scene;
    auto* root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
    scene.SetRootFrame(root);
    // The same line serves every row, so anything left over from the previous row's ends or
    // thickness would show up in the next comparison.
    auto* line = new GLLine(&scene, root);
    line->SetUseCylinder(1);
    for (const std::vector<double>& r : rows.at("line")) {
        // Layout of a row: 0 to 2 the position, 3 to 5 the end, 6 the thickness, 7 to 9 the
        // expected mesh scale, 10 to 25 the expected world matrix in the element order of
        // GLMATRIX::m.
        ASSERT_EQ(26u, r.size());
        line->GetPosition().Set(r[0], r[1], r[2]);
        line->GetEndPosition().Set(r[3], r[4], r[5]);
        line->cylinderThickness = r[6];
        // Must follow the three assignments above: the mesh scale and the matrix read below are
        // derived here from both ends and the thickness.
        line->UpdateCylinderTransform();
        EXPECT_EQ(r[7], line->GetMeshScale().GetX());
        EXPECT_EQ(r[8], line->GetMeshScale().GetY());
        EXPECT_EQ(r[9], line->GetMeshScale().GetZ());
        GLMATRIX world;
        line->GetMatrixRelativeTo(nullptr, &world, false);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(r[10 + i], world.m[i], 1e-12) << "element " << i << " of " << r[3];
    }
}

TEST(GLLineTest, EdgeTransformsBoxAndScaling) {
    // The blocks of this test share one line and run in order; several start from the state the
    // block before has left.
    GLLine line(nullptr, nullptr);
    MyString name;
    line.GetName(name);
    EXPECT_STREQ(L"Line", name.GetString());
    EXPECT_EQ(GLBasicObject::kLine, line.GetKind());
    double box[6];
    ASSERT_EQ(1, line.GetBoundingBox(box));
    // A box is the first corner's x, y, z followed by the second's. A new line runs from (0, 0, 0)
    // to (0, 0, 1).
    const double lineBox[6] = {0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(lineBox[i], box[i]) << i;
    EXPECT_FALSE(line.IsMovable(false));

    line.SetUseCylinder(1);
    // The position is still the origin, so the end is also the segment's vector: (3, 0, 0) gives
    // length 3 and the unit direction (1, 0, 0). The case without length has to stay last, because
    // the EndsCoincide check after the loop relies on it.
    const struct Case {
        double end[3];
        double length;
        double direction[3];
        double up[3];
    } cases[] = {
        {{0, 0, 2}, 2, {0, 0, 1}, {0, 1, 0}},
        {{3, 0, 0}, 3, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 0}, 0, {0, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        line.GetEndPosition().Set(c.end[0], c.end[1], c.end[2]);
        line.UpdateCylinderTransform();
        // x and y carry the default cylinder thickness of 0.1, z the length of the segment.
        ExpectVector(line.GetMeshScale(), 0.1, 0.1, c.length, "mesh scale");
        ExpectVector(line.GetOrientation().GetDirection(), c.direction[0], c.direction[1], c.direction[2], "direction");
        ExpectVector(line.GetOrientation().GetUp(), c.up[0], c.up[1], c.up[2], "up");
        double m[16];
        line.GetOrientation().GetMatrix(m);
        // A segment of length 0 has no direction to normalise; a division by that length would put
        // NaN into the matrix.
        for (double v : m) EXPECT_TRUE(std::isfinite(v));
    }
    EXPECT_EQ(1, line.EndsCoincide());
    ASSERT_EQ(1, line.GetBoundingBox(box));
    // The box is that of a cylinder of diameter 1 and height 1, before the mesh scale. Thickness
    // and length sit in the scale, so the box is the same even now that the ends coincide.
    const double cylinderBox[6] = {-0.5, -0.5, 0, 0.5, 0.5, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(cylinderBox[i], box[i]) << i;

    // Off: the cylinder form's transformation goes.
    line.GetEndPosition().Set(0, 0, 2);
    // Gives the line a mesh scale of (0.1, 0.1, 2), so that the return to (1, 1, 1) below is a
    // real change.
    line.UpdateCylinderTransform();
    line.SetUseCylinder(0);
    ExpectVector(line.GetMeshScale(), 1, 1, 1, "mesh scale after");
    EXPECT_EQ(1, line.GetOrientation().GetOrientationType());
    ExpectVector(line.GetOrientation().GetAngles(), 0, 0, 0, "angles after");
    // Without the cylinder the box runs to the end, unsorted.
    line.GetPosition().Set(1, 1, 1);
    // The box is relative to the position: (0, 3, 1) minus (1, 1, 1) is (-1, 2, 0). The second
    // corner's x is then below the first's, so a caller can't take the first corner as the
    // minimum.
    line.GetEndPosition().Set(0, 3, 1);
    ASSERT_EQ(1, line.GetBoundingBox(box));
    const double segmentBox[6] = {0, 0, 0, -1, 2, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(segmentBox[i], box[i]) << i;

    // Scaling: the cylinder's thickness and both ends, never the pixels.
    line.SetUseCylinder(1);
    line.ScaleBy(2);
    EXPECT_DOUBLE_EQ(0.2, line.cylinderThickness);
    EXPECT_EQ(1.0, line.lineThickness);
    ExpectVector(line.GetPosition(), 2, 2, 2, "position scaled");
    ExpectVector(line.GetEndPosition(), 0, 6, 2, "end scaled");
}

namespace {

// A value bound by name that follows renames.
class LineRenamedValue : public GLValue {
public:
    explicit LineRenamedValue(const wchar_t* name) : path(name) {}
    // Makes the value count as bound, which is what lets CollectVariableValues pick it up while
    // the constants beside it are passed over.
    int IsVariable() const override { return 1; }
    void RenameVariable(const MyString& oldPath, const MyString& newPath) override {
        ReplacePathPrefix(oldPath, newPath, path);
    }
    MyString path;
};

}  // namespace

TEST(GLLineTest, EndPositionValuesAreCollectedAndRenamed) {
    GLLine line(nullptr, nullptr);
    auto* bound = new LineRenamedValue(L"Sub\\y");
    // Only y is bound; x and z stay constants, hence exactly one collected value. The vector keeps
    // this very object, as the pointer comparison below shows.
    line.GetEndPosition().SetY(bound);
    GLValueList values;
    GLObjectList objects;
    EXPECT_TRUE(line.CollectVariableValues(values, objects));
    ASSERT_EQ(1, values.GetCount());
    EXPECT_EQ(bound, values[0]);
    line.RenameVariables(MyString(L"Sub"), MyString(L"New"));
    EXPECT_STREQ(L"New\\y", bound->path.GetString());
}

// Each collection hands the tracer one cylinder child along the segment,
// listed after the line; freeing deletes them all.
TEST(GLLineTest, RayTracingCylindersComeAndGo) {
    for (int useCylinder : {1, 0}) {
        SCOPED_TRACE(useCylinder);
        GLScene scene;
        auto* root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
        scene.SetRootFrame(root);
        auto* line = new GLLine(&scene, root);
        line->SetUseCylinder(useCylinder);
        line->GetPosition().Set(1, 0, 0);
        line->GetEndPosition().Set(1, 3, 0);
        MyArray<GLMesh*> meshes;
        // The line is entered by hand, so the cylinder it adds lands at index 1.
        meshes.Add(line);
        line->CollectRayPrimitives(&meshes);
        ASSERT_EQ(1, line->rayCylinders.GetCount());
        GLCylinder* cylinder = line->rayCylinder;
        ASSERT_EQ(2, meshes.GetCount());
        EXPECT_EQ(cylinder, meshes[1]);
        EXPECT_EQ(line, cylinder->GetParent());
        // The child exists only for tracing, until FreeRayTriangles, and is therefore marked as
        // neither saved nor listed.
        EXPECT_EQ(0, cylinder->GetSaved());
        EXPECT_EQ(0, cylinder->IsListed());
        EXPECT_EQ(0, cylinder->CenterInOrigin);
        // Its top lies at the line's end, whichever way the line is drawn.
        GLMATRIX world;
        cylinder->GetMatrixRelativeTo(nullptr, &world, false);
        // The world matrix leaves out the mesh scale, so the height is multiplied by it before the
        // point is transformed.
        const GLVECTOR top{0, 0, cylinder->GetMeshScale().GetZ() * cylinder->Height};
        GLVECTOR at;
        TransformGLPoint(&at, &world, &top);
        EXPECT_NEAR(1, at.x, 1e-6);
        EXPECT_NEAR(3, at.y, 1e-6);
        EXPECT_NEAR(0, at.z, 1e-6);
        // The cylinder form uses radius 0.5, matching its box of diameter 1. A GL line has no
        // thickness in scene units, so its radius is 1 percent of the scene's reference frame
        // size.
        EXPECT_EQ(useCylinder ? 0.5 : 0.01 * scene.GetRefFramesSize(), cylinder->LowerRadius);
        // The line's own form is as it was.
        EXPECT_EQ(useCylinder, line->useCylinder);
        if (!useCylinder) {
            // The segment is 3 long; a 3 here would mean that the transformation used for tracing
            // had stayed on the line.
            EXPECT_EQ(1.0, line->GetMeshScale().GetZ());
        }

        RayTraceRay ray;
        RayHitCell cell;
        // -1 means no hit: the line itself is never met, only its cylinder child is.
        EXPECT_EQ(-1.0, line->IntersectRay(&ray, &cell));
        // Collecting again without freeing adds a second cylinder, so freeing has to go through
        // the whole list and not just rayCylinder.
        line->CollectRayPrimitives(&meshes);
        EXPECT_EQ(2, line->rayCylinders.GetCount());
        // After this call, cylinder and the entries added to meshes point to deleted objects and
        // must not be used.
        line->FreeRayTriangles();
        EXPECT_EQ(0, line->rayCylinders.GetCount());
        EXPECT_EQ(nullptr, line->rayCylinder);
        EXPECT_EQ(0, line->GetChildCount());
    }
    // Coinciding ends give no cylinder.
    GLLine point(nullptr, nullptr);
    // The position is the origin by default, so this end coincides with it.
    point.GetEndPosition().Set(0, 0, 0);
    MyArray<GLMesh*> meshes;
    meshes.Add(&point);
    point.CollectRayPrimitives(&meshes);
    EXPECT_EQ(0, point.rayCylinders.GetCount());
    EXPECT_EQ(1, meshes.GetCount());
}

// Collected from the root, the line turns to its segment after its parent
// asked its world matrix: the cylinder still lies along the segment.
TEST(GLLineTest, ARayMeetsTheCylinderOfALineCollectedFromTheRoot) {
    for (int useCylinder : {1, 0}) {
        SCOPED_TRACE(useCylinder);
        GLScene scene;
        auto* root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
        scene.SetRootFrame(root);
        auto* frame = new GLBasicObject(GLBasicObject::kFrame, &scene, root);
        auto* line = new GLLine(&scene, frame);
        line->SetUseCylinder(useCylinder);
        line->GetPosition().Set(1, 0, 0);
        line->GetEndPosition().Set(1, 3, 0);
        MyArray<GLMesh*> meshes;
        meshes.Add(line);
        // The call goes from the root through the frame down to the line, which appends its
        // cylinder after the entry made by hand.
        root->CollectRayPrimitives(&meshes);
        ASSERT_EQ(2, meshes.GetCount());
        // The trees are built from what was collected, so this comes after collecting and before
        // any IntersectRay.
        for (int i = 0; i < meshes.GetCount(); ++i) meshes[i]->BuildRayTree();
        // Down onto the middle of the segment.
        RayTraceRay ray;
        ray.origin = {1, 1.5, 10};
        ray.direction = {0, 0, -1};
        ray.nearestDistance = 100000;
        RayHitCell cell;
        // The axis lies at z = 0 and the ray starts at z = 10, so the distance is 10 less the
        // radius. A cylinder still pointing along z from (1, 0, 0) would be missed at y = 1.5 and
        // give -1.
        const double distance = meshes[1]->IntersectRay(&ray, &cell);
        EXPECT_GT(distance, 9.0);
        EXPECT_LT(distance, 10.0);
        line->FreeRayTriangles();
    }
}

TEST(GLLineTest, EveryFormMatchesItsGoldenFileAndReadsBack) {
    for (int useCylinder : {1, 0}) {
        SCOPED_TRACE(useCylinder);
        GLLine line(nullptr, nullptr);
        line.SetUseCylinder(useCylinder);
        // 2.5, 0.125 and 6.5 are exact in binary, so rounding can't blur the comparison of the
        // texts.
        line.lineThickness = 2.5;
        line.cylinderThickness = 0.125;
        line.circleElements = 20;
        // (A line drawn as a GL line reads "Closed" back as 1.)
        line.closed = line.lowerClosed = useCylinder ? 0 : 1;
        line.GetPosition().Set(1, 2, 3);
        line.GetEndPosition().Set(4, 5, 6.5);
        const std::string stem = useCylinder ? "line_cylinder" : "line";
        const std::wstring current = Current(line), older = Older(line);
        ExpectGolden(stem + "_current.xml", current);
        ExpectGolden(stem + "_older.xml", older);
        ExpectGolden(stem + "_legacy.txt", Legacy(line));
        for (bool old : {false, true}) {
            SCOPED_TRACE(old ? "older form" : "current form");
            ParsedXml xml(old ? older : current);
            ASSERT_TRUE(xml.Loaded());
            GLLine back(nullptr, nullptr);
            // The flag already has its final value here, so this test shows only that reading
            // keeps it; the next test covers texts that change it.
            back.SetUseCylinder(useCylinder);
            ASSERT_EQ(1, old ? back.ReadXMLOld(nullptr, xml.Root()) : back.ReadXML(nullptr, xml.Root()));
            // Writing the line again and comparing the text checks every written property at once.
            EXPECT_EQ(old ? older : current, old ? Older(back) : Current(back));
            EXPECT_EQ(useCylinder, back.useCylinder);
        }
    }
    GLLine none(nullptr, nullptr);
    EXPECT_EQ(0, none.ReadXML(nullptr, nullptr));
    EXPECT_EQ(0, none.ReadXMLOld(nullptr, nullptr));
}

TEST(GLLineTest, ReadingRulesAndTheDefaultLinesText) {
    const struct Case {
        const wchar_t* xml;
        bool older;
        int useCylinderBefore;
        int useCylinder;
        int closed;
        double end[3];
    } cases[] = {
        // Without "UseCylinder" the current form keeps the flag, the older
        // form makes a cylinder.
        {L"<L><EndPosition><X><Value>2</Value></X></EndPosition></L>", false, 0, 0, 1, {2, 0, 0}},
        {L"<L/>", false, 1, 1, 1, {0, 0, 1}},
        {L"<L/>", true, 0, 1, 1, {0, 0, 1}},
        // "Closed" counts only for a cylinder.
        {L"<L><UseCylinder>false</UseCylinder><Closed>false</Closed></L>", false, 1, 0, 1, {0, 0, 1}},
        {L"<L><UseCylinder>TRUE</UseCylinder><Closed>false</Closed></L>", false, 0, 1, 0, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        GLLine line(nullptr, nullptr);
        line.useCylinder = c.useCylinderBefore;
        // An end that no case expects, so a value left from before reading would be noticed. A
        // missing EndPosition gives the default (0, 0, 1), but one that holds only X = 2 gives (2,
        // 0, 0): the absent Z becomes 0, not 1.
        line.GetEndPosition().Set(7, 7, 7);
        ParsedXml xml(c.xml);
        ASSERT_EQ(1, c.older ? line.ReadXMLOld(nullptr, xml.Root()) : line.ReadXML(nullptr, xml.Root()));
        EXPECT_EQ(c.useCylinder, line.useCylinder);
        EXPECT_EQ(c.closed, line.closed);
        EXPECT_EQ(c.closed, line.lowerClosed);
        ExpectVector(line.GetEndPosition(), c.end[0], c.end[1], c.end[2], "end");
    }
    // "Thickness" sets both thicknesses in the older form.
    GLLine older(nullptr, nullptr);
    ParsedXml thick(L"<Line><Thickness>3</Thickness></Line>");
    ASSERT_EQ(1, older.ReadXMLOld(nullptr, thick.Root()));
    EXPECT_EQ(3.0, older.lineThickness);
    EXPECT_EQ(3.0, older.cylinderThickness);

    GLLine line(nullptr, nullptr);
    const std::wstring text = Legacy(line);
    // Position 0 means that the text begins with these lines; whatever follows them is not
    // compared.
    EXPECT_EQ(0u, text.find(L"D3DLine\nCircleElements\t15\nClosedCircle\t1\nLineThickness\t10\nEndPosition\n"
                            L"value\t0\nvalue\t0\nvalue\t1\nLineEnd\n"));
}

TEST(GLLineTest, OlderFormRefersToTheMatrixVariables) {
    GLLine line(nullptr, nullptr);
    line.SetStartMatrixName(L"Body1.T");
    line.SetEndMatrixName(L"Body2.T");
    line.GetEndPosition().Set(1, 2, 3);
    const std::wstring older = Older(line);
    // Indices count from 1, and column 4 holds the translation of a 4 by 4 matrix, so [1,4] stands
    // for the end's x and [3,4] for its z.
    EXPECT_NE(std::wstring::npos, older.find(L"Body2.T[1,4]"));
    EXPECT_NE(std::wstring::npos, older.find(L"Body2.T[3,4]"));
    EXPECT_STREQ(L"Body1.T", line.GetMatrixVariableName().GetString());
    EXPECT_EQ(0, line.GetMatrixBinding());
    // The end's own values stay constants.
    EXPECT_EQ(0, line.GetEndPosition().GetXValue()->IsVariable());
}

// The keyword text is what the older scene kind's line reads.
TEST(GLLineTest, TheOlderScenesLineReadsTheKeywordText) {
    GLLine line(nullptr, nullptr);
    // In this form the keyword text takes its thickness from cylinderThickness, the 0.25 expected
    // below. The 24 elements and the open circle differ from the defaults 15 and 1, so a reader
    // that skipped them would fail.
    line.SetUseCylinder(1);
    line.circleElements = 24;
    line.closed = 0;
    line.cylinderThickness = 0.25;
    line.GetEndPosition().Set(1, -2, 3.5);
    D3DScene legacy;
    D3DFrame holder(&legacy, nullptr);
    LegacyTextReader in(platform::WideToUtf8(Legacy(line)));
    // The cast gives null if the text led to another kind of object, and the check below then
    // stops the test before read is used.
    auto* read = dynamic_cast<D3DLine*>(holder.ReadChildFromText(in, 3.2));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(24, read->CircleElements);
    EXPECT_EQ(0, read->ClosedCircle);
    EXPECT_FLOAT_EQ(0.25f, read->LineThickness);
    float end[3];
    read->EndPosition.GetValues(end);
    EXPECT_FLOAT_EQ(1.0f, end[0]);
    EXPECT_FLOAT_EQ(-2.0f, end[1]);
    EXPECT_FLOAT_EQ(3.5f, end[2]);
}
