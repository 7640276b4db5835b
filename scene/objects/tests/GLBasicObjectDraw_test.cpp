// Drawing of objects: the passes (solo, hidden, main and overlay), the
// duplicates' matrices, the placing and the geometry of move and rotation
// handles, reference frames with their letters and cached arrow heads, links
// to children, the grid plane with its marker, selection colours, and one
// scene of them all rendered against hand-projected pixels and a reference
// picture.
#include <GL/glew.h>

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "testing/scene/SceneFeedback.h"
#include "testing/scene/SceneGlContext.h"
#include "testing/scene/SceneOffscreen.h"
#include "testing/scene/SceneXml.h"
#include "CameraTestViewport.h"
#include "platform/dc.h"
#include "platform/wgl.h"
#include "scene/GLCamera.h"
#include "scene/GLFont.h"
#include "scene/GLFrame.h"
#include "scene/GLLight.h"
#include "scene/GLManager.h"
#include "scene/GLMesh.h"
#include "scene/GLScene.h"
#include "scene/GLShapeBuilders.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

using scene_test::FeedbackPrimitive;
using scene_test::ReadFeedback;

struct DrawRecord {
    std::string name;
    int pass;
    double matrix[16];
};

// An object that logs every drawing of its own (as objects with geometry
// draw: after the base, not in a solo pass unless solo, not when hidden),
// with the pass and the model-view matrix; the drawing state is open to the
// tests.
class Probe : public GLBasicObject {
public:
    Probe(GLScene* scene, GLBasicObject* parent, std::vector<DrawRecord>* log = nullptr, std::string label = "")
        : GLBasicObject(kCube, scene, parent), log(log), label(std::move(label)) {}
    bool Render(bool applyTransformation, int mode) override {
        if (!GLBasicObject::Render(applyTransformation, mode)) return false;
        if ((mode & 4) && !GetDrawSolo()) return true;
        if (GetDrawHidden() || !log) return true;
        DrawRecord record{label, mode & 3, {}};
        glGetDoublev(GL_MODELVIEW_MATRIX, record.matrix);
        log->push_back(record);
        return true;
    }
    using GLBasicObject::FrameArrowMesh;
    using GLBasicObject::FrameArrowThickness;
    using GLBasicObject::markerCountdown;
    using GLBasicObject::markerPosition;
    using GLBasicObject::markerSize;
    using GLBasicObject::moveHandlesAxis;
    using GLBasicObject::moveHandlesCentre;
    using GLBasicObject::moveHandlesPlaced;
    using GLBasicObject::moveHandlesSize;
    using GLBasicObject::rotateHandlesAxis;
    using GLBasicObject::rotateHandlesPlaced;
    using GLBasicObject::rotateHandlesSize;
    using GLBasicObject::showRotateHandles;

    std::vector<DrawRecord>* log;
    std::string label;
};

// A mesh with a box of its own, drawn as the box's faces; its bounding box
// lies the margin outside them.
class BoxMesh : public GLMesh {
public:
    BoxMesh(GLScene* scene, GLBasicObject* parent, double sx, double sy, double sz, double margin = 0)
        : GLMesh(kCube, scene, parent), half{sx / 2 + margin, sy / 2 + margin, sz / 2 + margin} {
        auto* surface = new GLSurface;
        AddSurface(surface);
        BuildBox(0, 0, 0, sx, sy, sz, 0, 2, 1, surface);
    }
    int DrawShape() override { return DrawMesh(0); }
    using GLBasicObject::rotateHandlesSize;
    int GetBoundingBox(double box[6]) override {
        for (int i = 0; i < 3; ++i) {
            box[i] = -half[i];
            box[i + 3] = half[i];
        }
        return 1;
    }
    double half[3];
};

using GLBasicObjectDrawTest = scene_test::GlContextTest;

bool Near(const std::array<double, 3>& p, double x, double y, double z, double tolerance = 0.02) {
    return std::fabs(p[0] - x) < tolerance && std::fabs(p[1] - y) < tolerance && std::fabs(p[2] - z) < tolerance;
}

bool SameColour(const std::array<double, 4>& c, double r, double g, double b) {
    return std::fabs(c[0] - r) < 0.01 && std::fabs(c[1] - g) < 0.01 && std::fabs(c[2] - b) < 0.01;
}

// Whether a line from a to b (either way round) of the colour (any colour
// for a negative red) was drawn.
bool HasLine(const std::vector<FeedbackPrimitive>& drawn, const double a[3], const double b[3], double r, double g,
             double bl) {
    for (const FeedbackPrimitive& p : drawn) {
        if (p.kind != FeedbackPrimitive::kLine || (r >= 0 && !SameColour(p.colour, r, g, bl))) continue;
        if ((Near(p.corners[0], a[0], a[1], a[2]) && Near(p.corners[1], b[0], b[1], b[2])) ||
            (Near(p.corners[1], a[0], a[1], a[2]) && Near(p.corners[0], b[0], b[1], b[2])))
            return true;
    }
    return false;
}

size_t CountKind(const std::vector<FeedbackPrimitive>& drawn, int kind) {
    size_t count = 0;
    for (const FeedbackPrimitive& p : drawn)
        count += p.kind == kind;
    return count;
}

}  // namespace

TEST(GLBasicObjectDrawColourTest, SelectionColourFollowsTheThreeLists) {
    struct Case {
        int list0, list1, list2;
        double rgb[3];
    } cases[] = {
        {0, 0, 0, {1, 0, 1}},    {1, 0, 0, {1, 1, 0}},       {0, 1, 0, {0, 1, 0}},     {1, 1, 0, {1, 1, 0}},
        {0, 0, 1, {0, 1, 1}},    {1, 0, 1, {0.85, 0.85, 0}}, {0, 1, 1, {0, 0.85, 0}}, {1, 1, 1, {0.85, 0.85, 0}},
    };
    for (const Case& c : cases) {
        GLFrame frame(nullptr, nullptr);
        frame.SetSelectionState(c.list0, 0, 0, false);
        frame.SetSelectionState(c.list1, 1, 0, false);
        frame.SetSelectionState(c.list2, 2, 0, false);
        GLColor colour;
        frame.GetSelectionColour(colour);
        EXPECT_EQ(c.rgb[0], colour.red) << c.list0 << c.list1 << c.list2;
        EXPECT_EQ(c.rgb[1], colour.green) << c.list0 << c.list1 << c.list2;
        EXPECT_EQ(c.rgb[2], colour.blue) << c.list0 << c.list1 << c.list2;
    }
}

// The scene's passes over a tree root > A > B and root > C: which objects
// draw in which pass, with solo and hidden objects.
TEST_F(GLBasicObjectDrawTest, PassesWithSoloAndHiddenObjects) {
    struct Case {
        const char* what;
        bool soloA, soloB, hiddenA;
        const char* drawn;
    } cases[] = {
        // An object logs after its children have drawn.
        {"plain", false, false, false, "B1 A1 C1 B2 A2 C2"},
        // The solo pass draws the solo subtree whole, and the frame is done.
        {"A solo", true, false, false, "B1 A1 B2 A2"},
        {"B solo below A", false, true, false, "B1 B2"},
        {"A hidden", false, false, true, "C1 C2"},
        // Hidden and solo: nothing, and the solo pass still ends the frame.
        {"A hidden and solo", true, false, true, ""},
    };
    for (const Case& c : cases) {
        GLScene scene;
        scene.Clear();
        std::vector<DrawRecord> log;
        auto* a = new Probe(&scene, nullptr, &log, "A");
        auto* b = new Probe(&scene, a, &log, "B");
        new Probe(&scene, nullptr, &log, "C");
        a->SetDrawSolo(c.soloA, false);
        b->SetDrawSolo(c.soloB, false);
        a->SetDrawHidden(c.hiddenA, false);
        glLoadIdentity();
        scene.Render3D();
        std::string drawn;
        for (const DrawRecord& r : log)
            drawn += (drawn.empty() ? "" : " ") + r.name + std::to_string(r.pass);
        EXPECT_EQ(c.drawn, drawn) << c.what;
    }
}

// The main pass draws the aids attached to objects (here the root's axes and
// a selected child's box), the overlay pass the root's grid plane; pass 0
// both, pass 3 neither. The box of a child in another list is drawn too.
TEST_F(GLBasicObjectDrawTest, MainAndOverlayPassesDrawTheirOwnAids) {
    GLScene scene;
    scene.Clear();
    scene.SetGridNrSquares(2);
    scene.SetActiveCamera(scene.NewCamera(nullptr));
    GLBasicObject* root = scene.GetRootFrame();
    root->SetShowReferenceFrame(1, false);
    auto* box = new BoxMesh(&scene, nullptr, 1, 1, 1, 0.5);
    box->GetColorValue().SetValues(1, 1, 1, 0);  // invisible: only its box shows
    scene.AddToSelection(box, false, 1, 0, false);
    struct Case {
        int mode;
        bool axes, box, grid;
    } cases[] = {{1, true, true, false}, {2, false, false, true}, {0, true, true, true}, {3, false, false, false}};
    for (const Case& c : cases) {
        glDisable(GL_LIGHTING);
        const auto drawn = ReadFeedback([&] { root->Render(true, c.mode); });
        const double o[3] = {0, 0, 0}, x[3] = {0.85, 0, 0}, corner[3] = {-1, -1, -1}, edge[3] = {1, -1, -1};
        const double gx[3] = {-1, 0, 0}, gy[3] = {1, 0, 0};
        EXPECT_EQ(c.axes, HasLine(drawn, o, x, 1, 0, 0)) << c.mode;
        EXPECT_EQ(c.box, HasLine(drawn, corner, edge, 0, 1, 0)) << c.mode;  // list 1: green
        // After the axes lighting is on again: the grid's lines are lit.
        EXPECT_EQ(c.grid, HasLine(drawn, gx, gy, c.axes ? -1 : 1, 0.7, 0.7)) << c.mode;
    }
}

// Copy i is moved by i position offsets, turned by i angle offsets about x,
// y, z and scaled by 1 + i (offset - 1); the object itself is the first copy.
TEST_F(GLBasicObjectDrawTest, DuplicatesAreMovedTurnedAndScaledStepByStep) {
    std::vector<DrawRecord> log;
    Probe probe(nullptr, nullptr, &log, "P");
    probe.GetPosition().Set(0, 2, 0);
    const double pos[3] = {1, 0, 0}, ori[3] = {0, 0, M_PI / 2}, scale[3] = {1.1, 1, 1};
    probe.SetDuplicates(1, 4, pos, ori, scale);
    glLoadIdentity();
    ASSERT_TRUE(probe.Render(true, 1));
    ASSERT_EQ(4u, log.size());
    // Columns x and y of the rotation-and-scale part and the translation.
    const double expected[4][3][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 2, 0}},
        {{0, 1.1, 0}, {-1, 0, 0}, {1, 2, 0}},
        {{-1.2, 0, 0}, {0, -1, 0}, {2, 2, 0}},
        {{0, -1.3, 0}, {1, 0, 0}, {3, 2, 0}},
    };
    // The copies draw inside the object's drawing, before the object logs
    // itself; GL keeps its matrices in floats.
    for (int i = 0; i < 4; ++i) {
        const double* m = log[(i + 3) % 4].matrix;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(expected[i][0][k], m[k], 1e-6) << "copy " << i;
            EXPECT_NEAR(expected[i][1][k], m[4 + k], 1e-6) << "copy " << i;
            EXPECT_NEAR(expected[i][2][k], m[12 + k], 1e-6) << "copy " << i;
        }
        EXPECT_NEAR(1.0, m[10], 1e-6);
    }
    EXPECT_EQ(1, probe.GetHasDuplicates());

    // One copy, or duplicates switched off: the object alone.
    for (auto [has, count] : {std::pair{1, 1}, std::pair{0, 4}}) {
        log.clear();
        probe.SetDuplicates(has, count, pos, ori, scale);
        probe.Render(true, 1);
        EXPECT_EQ(1u, log.size()) << has << " " << count;
    }
}

TEST(GLBasicObjectDrawCountTest, DuplicateCountsAreBounded) {
    const double zero[3] = {0, 0, 0}, one[3] = {1, 1, 1};
    GLFrame frame(nullptr, nullptr);
    frame.SetDuplicates(1, INT_MAX, zero, zero, one);
    EXPECT_EQ(GLBasicObject::kMaxDuplicates, frame.GetNrDuplicates());
    for (const wchar_t* form : {L"<Frame3D><HasDuplicates>TRUE</HasDuplicates><NrDuplicates>2147483647"
                                L"</NrDuplicates></Frame3D>",
                                L"<Frame><HasDuplicates>TRUE</HasDuplicates><NrDuplicates>2000000000"
                                L"</NrDuplicates></Frame>"}) {
        scene_test::ParsedXml xml(form);
        ASSERT_TRUE(xml.Loaded());
        GLFrame read(nullptr, nullptr);
        if (form[6] == L'3')
            read.ReadXML(nullptr, xml.Root());
        else
            read.ReadXMLOld(nullptr, xml.Root());
        EXPECT_EQ(GLBasicObject::kMaxDuplicates, read.GetNrDuplicates());
        EXPECT_EQ(1, read.GetHasDuplicates());
    }
}

TEST(GLBasicObjectHandlesTest, PlacementFollowsTheLocks) {
    // Locks x, y, z, pitch, yaw, roll.
    struct Case {
        const char* what;
        int locks[6];
        bool rotation;
        // Where the handles go: 0 the object, 1 its parent; which kind
        // (0 move, 1 rotation) and along which axis.
        int holder, kind, axis;
    } cases[] = {
        {"free move", {0, 0, 0, 0, 0, 0}, false, 0, 0, -1},
        {"move along x", {0, 1, 1, 0, 0, 0}, false, 0, 0, 0},
        {"move along y", {1, 0, 1, 0, 0, 0}, false, 0, 0, 1},
        {"move along z", {1, 1, 0, 0, 0, 0}, false, 0, 0, 2},
        {"only roll free: turn handles", {1, 1, 1, 1, 1, 0}, false, 0, 1, 2},
        {"fixed place, free turns: parent", {1, 1, 1, 0, 0, 0}, false, 1, 0, -1},
        {"free turn", {0, 0, 0, 0, 0, 0}, true, 0, 1, -1},
        {"turn about x", {0, 0, 0, 0, 1, 1}, true, 0, 1, 0},
        {"turn about z", {0, 0, 0, 1, 1, 0}, true, 0, 1, 2},
        {"no turns: parent", {0, 0, 0, 1, 1, 1}, true, 1, 1, -1},
    };
    for (const Case& c : cases) {
        GLScene scene;
        scene.Clear();
        scene.SetRefFramesSize(2.0, 0);
        auto* parent = new Probe(&scene, nullptr);
        auto* object = new Probe(&scene, parent);
        for (int i = 0; i < 6; ++i)
            object->SetLock(i, c.locks[i]);
        object->SetSelectionState(1, 0, c.rotation ? 3 : 2, true);
        object->PlaceHandles(c.rotation, nullptr, false);
        Probe* holder = c.holder ? parent : object;
        Probe* other = c.holder ? object : parent;
        EXPECT_EQ(c.kind == 0 ? 1 : 0, holder->moveHandlesPlaced) << c.what;
        EXPECT_EQ(c.kind == 1 ? 1 : 0, holder->rotateHandlesPlaced) << c.what;
        EXPECT_EQ(c.axis, c.kind == 0 ? holder->moveHandlesAxis : holder->rotateHandlesAxis) << c.what;
        EXPECT_EQ(3.0, c.kind == 0 ? holder->moveHandlesSize[1] : holder->rotateHandlesSize[1]) << c.what;
        EXPECT_EQ(0, other->moveHandlesPlaced + other->rotateHandlesPlaced) << c.what;
        // The rotate flag borrowed for the hand-over is given back.
        EXPECT_EQ(c.rotation ? 1 : 0, object->showRotateHandles) << c.what;
    }

    // Nothing asked for, nothing placed; force places anyway.
    GLScene scene;
    scene.Clear();
    Probe object(&scene, nullptr);
    object.PlaceHandles(false, nullptr, false);
    EXPECT_EQ(0, object.moveHandlesPlaced);
    object.PlaceHandles(false, nullptr, true);
    EXPECT_EQ(1, object.moveHandlesPlaced);
    EXPECT_EQ(1.5, object.moveHandlesSize[0]);

    // A mesh sizes them by its scaled box, at least one frame size.
    BoxMesh mesh(&scene, nullptr, 2, 4, 0.5);
    mesh.GetMeshScale().Set(1, 1, 12);
    mesh.PlaceHandles(true, nullptr, true);
    EXPECT_EQ(6.0, mesh.rotateHandlesSize[2]);
    BoxMesh small(&scene, nullptr, 0.2, 0.2, 0.2);
    small.PlaceHandles(true, nullptr, true);
    EXPECT_EQ(1.0, small.rotateHandlesSize[0]);
}

TEST_F(GLBasicObjectDrawTest, MoveHandlesGeometry) {
    for (int reversed : {0, 1}) {
        Probe probe(nullptr, nullptr);
        probe.SetReversed(reversed);
        probe.moveHandlesPlaced = 1;
        probe.moveHandlesAxis = -1;
        probe.moveHandlesCentre[1] = 1;
        probe.moveHandlesSize[0] = 2;
        probe.moveHandlesSize[1] = 4;
        probe.moveHandlesSize[2] = 2;
        glDisable(GL_LIGHTING);
        const auto drawn = ReadFeedback([&] { probe.DrawMoveHandles(); });
        EXPECT_EQ(0, probe.moveHandlesPlaced);
        EXPECT_EQ(12u, drawn.size());
        // x: the shaft, the stem beyond it, the head spread along y.
        const double a[3] = {-2, 1, 0}, b[3] = {2, 1, 0}, c[3] = {2.2, 1, 0}, d[3] = {2.45, 1, 0};
        EXPECT_TRUE(HasLine(drawn, a, b, 1, 0, 0));
        EXPECT_TRUE(HasLine(drawn, c, d, 1, 0, 0));
        const double tip[3] = {reversed ? 2.2 : 2.45, 1, 0};
        const double wing[3] = {reversed ? 2.2625 : 2.3875, 1 - 0.0625, 0};
        EXPECT_TRUE(HasLine(drawn, wing, tip, 1, 0, 0)) << reversed;
        // y: half length 4 around the centre, the head spread along x.
        const double ya[3] = {0, -3, 0}, yb[3] = {0, 5, 0};
        EXPECT_TRUE(HasLine(drawn, ya, yb, 0, 1, 0));
        const double ytip[3] = {0, reversed ? 5.4 : 5.9, 0};
        const double ywing[3] = {0.125, reversed ? 5.525 : 5.775, 0};
        EXPECT_TRUE(HasLine(drawn, ywing, ytip, 0, 1, 0)) << reversed;
        // z: blue along z.
        const double za[3] = {0, 1, -2}, zb[3] = {0, 1, 2};
        EXPECT_TRUE(HasLine(drawn, za, zb, 0, 0, 1));
        // Drawn once per placing.
        EXPECT_TRUE(ReadFeedback([&] { probe.DrawMoveHandles(); }).empty());
    }
    // One axis only.
    Probe probe(nullptr, nullptr);
    probe.moveHandlesPlaced = 1;
    probe.moveHandlesAxis = 2;
    const auto drawn = ReadFeedback([&] { probe.DrawMoveHandles(); });
    ASSERT_EQ(4u, drawn.size());
    for (const FeedbackPrimitive& p : drawn)
        EXPECT_TRUE(SameColour(p.colour, 0, 0, 1));
}

TEST_F(GLBasicObjectDrawTest, RotateHandlesGeometry) {
    for (int reversed : {0, 1}) {
        Probe probe(nullptr, nullptr);
        probe.SetReversed(reversed);
        probe.rotateHandlesPlaced = 1;
        probe.rotateHandlesAxis = 0;
        probe.rotateHandlesSize[0] = 4;
        glDisable(GL_LIGHTING);
        const auto drawn = ReadFeedback([&] { probe.DrawRotateHandles(); });
        EXPECT_EQ(0, probe.rotateHandlesPlaced);
        // The axis, 269 pieces of arc over 270 degrees, two of the head.
        ASSERT_EQ(1u + 269u + 2u, drawn.size());
        const double s = reversed ? -1 : 1;
        // The arc starts at angle 0 at the handle's end, radius h / 8; a
        // reversed handle is turned half way round z.
        const double start[3] = {4 * s, 0.5 * s, 0}, next[3] = {4 * s, 0.5 * std::cos(M_PI / 180) * s,
                                                                0.5 * std::sin(M_PI / 180)};
        EXPECT_TRUE(HasLine(drawn, start, next, 1, 0, 0)) << reversed;
        const double head[3] = {4 * s, 0, -0.5}, wing[3] = {4 * s, -0.125 * s, -0.375};
        EXPECT_TRUE(HasLine(drawn, wing, head, 1, 0, 0)) << reversed;
    }
}

TEST_F(GLBasicObjectDrawTest, ReferenceFrameAxesHeadsAndTheirCache) {
    Probe probe(nullptr, nullptr);
    glDisable(GL_LIGHTING);
    auto drawn = ReadFeedback([&] { probe.DrawReferenceFrame(2.0, 1.0); });
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    const double o[3] = {0, 0, 0}, x[3] = {1.7, 0, 0}, y[3] = {0, 1.7, 0}, z[3] = {0, 0, 1.7};
    EXPECT_TRUE(HasLine(drawn, o, x, 1, 0, 0));
    EXPECT_TRUE(HasLine(drawn, o, y, 0, 1, 0));
    EXPECT_TRUE(HasLine(drawn, o, z, 0, 0, 1));
    // The heads: cones from 0.85 to 1 of the size along each axis, of base
    // radius size x 0.05 x (0.05 thickness + 1), in the axis' colour.
    auto headExtent = [](const std::vector<FeedbackPrimitive>& d, int axis, double rgb0, double rgb1,
                         double rgb2, double& low, double& high, double& radius) {
        low = 1e9, high = -1e9, radius = 0;
        for (const FeedbackPrimitive& p : d) {
            if (p.kind != FeedbackPrimitive::kPolygon || !SameColour(p.colour, rgb0, rgb1, rgb2)) continue;
            for (const auto& c : p.corners) {
                low = std::min(low, c[axis]);
                high = std::max(high, c[axis]);
                double r2 = 0;
                for (int k = 0; k < 3; ++k)
                    if (k != axis) r2 += c[k] * c[k];
                radius = std::max(radius, std::sqrt(r2));
            }
        }
    };
    const double colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        double low, high, radius;
        headExtent(drawn, axis, colours[axis][0], colours[axis][1], colours[axis][2], low, high, radius);
        EXPECT_NEAR(1.7, low, 0.01) << axis;
        EXPECT_NEAR(2.0, high, 0.01) << axis;
        EXPECT_NEAR(0.105, radius, 0.005) << axis;
    }
    // The cone is kept while size and thickness stay, and built anew once
    // when the thickness changes.
    const GLTriangle* cached = probe.FrameArrowMesh.GetData();
    const int count = probe.FrameArrowMesh.GetCount();
    EXPECT_GT(count, 0);
    ReadFeedback([&] { probe.DrawReferenceFrame(2.0, 1.0); });
    EXPECT_EQ(cached, probe.FrameArrowMesh.GetData());
    drawn = ReadFeedback([&] { probe.DrawReferenceFrame(2.0, 3.0); });
    EXPECT_EQ(count, probe.FrameArrowMesh.GetCount());
    EXPECT_EQ(3.0, probe.FrameArrowThickness);
    double low, high, radius;
    headExtent(drawn, 0, 1, 0, 0, low, high, radius);
    EXPECT_NEAR(0.115, radius, 0.005);
    // Size 0: nothing at all.
    EXPECT_TRUE(ReadFeedback([&] { probe.DrawReferenceFrame(0.0, 1.0); }).empty());
}

// Triangles as outlines (three lines each) or filled, once or also in the
// opposite winding; the normals go with their corners.
TEST_F(GLBasicObjectDrawTest, TrianglesFilledOnceOrBothWaysOrAsOutlines) {
    MyArray<GLTriangle> triangles;
    const double a[3] = {0, 0, 0}, b[3] = {2, 0, 0}, c[3] = {0, 2, 0}, n[3] = {0, 0, 1};
    triangles.Add(MakeFlatTriangle(a, b, c, n));
    Probe probe(nullptr, nullptr);
    glDisable(GL_LIGHTING);
    glColor3d(1, 1, 1);
    struct Case {
        bool outline, bothSides;
        size_t lines, polygons;
    } cases[] = {{true, false, 3, 0}, {true, true, 3, 0}, {false, false, 0, 1}, {false, true, 0, 2}};
    for (const Case& k : cases) {
        std::vector<FeedbackPrimitive> drawn;
        drawn = ReadFeedback([&] { EXPECT_TRUE(probe.DrawTriangles(triangles, k.outline, k.bothSides)); });
        EXPECT_EQ(k.lines, CountKind(drawn, FeedbackPrimitive::kLine)) << k.outline << k.bothSides;
        EXPECT_EQ(k.polygons, CountKind(drawn, FeedbackPrimitive::kPolygon)) << k.outline << k.bothSides;
        if (k.polygons == 2) {
            // The second copy runs 0, 2, 1.
            EXPECT_TRUE(Near(drawn[1].corners[1], 0, 2, 0));
            EXPECT_TRUE(Near(drawn[1].corners[2], 2, 0, 0));
        }
    }
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(1.0f, width);
}

// A 2D scene's root draws the flat line grid: every 20 units over 2000 by
// 1500 at z = -90.
TEST_F(GLBasicObjectDrawTest, FlatGridOfA2DScene) {
    GLScene scene(nullptr, 0);
    scene.Clear();
    GLBasicObject* root = scene.GetRootFrame();
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-100, 2100, -100, 1600, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    root->DrawGrid();
    const GLint used = glRenderMode(GL_RENDER);
    EXPECT_EQ((100 + 75) * 5, used);  // a token and two corners per line
}

// A manager whose large outline font is made in the test's context: Arial
// outlines, 100 pixels high.
class OutlineFontManager : public GLManager {
public:
    explicit OutlineFontManager(HDC dc) : dc(dc) {}
    GLFont* CreateFont(bool large) override {
        if (!large) return nullptr;
        auto* font = new GLFont;
        font->listBase = glGenLists(256);
        CFont outline;
        LOGFONTW description{};
        description.lfHeight = -100;
        description.lfWeight = 400;
        std::wcscpy(description.lfFaceName, L"Arial");
        outline.CreateFontIndirect(&description);
        CDC* context = CDC::FromHandle(dc);
        CFont* previous = context->SelectObject(&outline);
        wglUseFontOutlinesW(dc, 0, 256, font->listBase, 0.0f, 0.0f, WGL_FONT_POLYGONS, nullptr);
        GetCharWidth32W(dc, 0, 255, font->advances);
        font->lineHeight = 100;
        if (previous) context->SelectObject(previous);
        ++made;
        return font;
    }
    void DeleteFont(GLFont* font) override {
        if (!font) return;
        glDeleteLists(font->listBase, 256);
        delete font;
    }
    HDC dc;
    int made = 0;
};

// The letters stand beyond the axes' ends, about 0.2 sizes high, and face
// the active camera: seen from that camera (down the z axis) X and Y lie
// flat beside the ends of their axes and Z over the origin. Without a camera
// only X and Y are lettered, upright in planes through the axes, so that
// from above they are edges and Z is missing.
TEST_F(GLBasicObjectDrawTest, ReferenceFrameLettersThroughTheOutlineFont) {
    ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
    const int size = 200;  // 25 pixels per unit over [-4, 4]
    scene_test::OffscreenTarget target(size, size);
    ASSERT_TRUE(target.complete);
    OutlineFontManager manager(dc);
    GLScene scene(&manager);
    scene.Clear();
    ASSERT_NE(nullptr, scene.GetTextFont());
    auto* object = new Probe(&scene, nullptr);
    GLCamera* camera = scene.NewCamera(nullptr);
    camera->GetPosition().Set(0, 0, 10);
    camera->GetOrientation().GetAngles().Set(M_PI, 0, 0);
    camera->GetOrientation().ComputeMatrix();
    // Pixels of the colour inside the square of half side 0.3 units around
    // (x, y), as seen from above.
    auto count = [&](double x, double y, const int rgb[3]) {
        int n = 0;
        for (int py = 0; py < size; ++py)
            for (int px = 0; px < size; ++px) {
                const double ux = (px + 0.5) / 25.0 - 4, uy = 4 - (py + 0.5) / 25.0;
                if (std::fabs(ux - x) > 0.3 || std::fabs(uy - y) > 0.3) continue;
                int p[3];
                target.Pixel(px, py, p);
                n += std::abs(p[0] - rgb[0]) < 40 && std::abs(p[1] - rgb[1]) < 40 && std::abs(p[2] - rgb[2]) < 40;
            }
        return n;
    };
    auto draw = [&] {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-4, 4, -4, 4, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        object->DrawReferenceFrame(2.0, 1.0);
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    };
    const int red[3] = {255, 0, 0}, green[3] = {0, 255, 0}, blue[3] = {0, 0, 255};
    scene.SetActiveCamera(camera);
    draw();
    // A letter 0.2 x 2 units high shows its thin strokes in some 10 to 100
    // pixels at 25 per unit; Z stands over the blue arrow head seen end on.
    const int x = count(2.2, 0.0, red), y = count(0.0, 2.2, green), z = count(0.0, 0.0, blue);
    for (int n : {x, y})
        EXPECT_TRUE(n > 8 && n < 100) << n;
    // Nothing red near the Y end, nothing green near the X end.
    EXPECT_EQ(0, count(0.0, 2.2, red));
    EXPECT_EQ(0, count(2.2, 0.0, green));

    scene.SetActiveCamera(nullptr);
    draw();
    EXPECT_LT(count(2.2, 0.0, red), 5);
    EXPECT_LT(count(0.0, 2.2, green), 5);
    EXPECT_GT(z - count(0.0, 0.0, blue), 4);
    EXPECT_EQ(1, manager.made);
}

TEST_F(GLBasicObjectDrawTest, LinksToChildrenWithArrowHeadsHalfWay) {
    GLScene scene;
    scene.Clear();
    scene.SetGridSize(2.0, 0);
    auto* parent = new GLFrame(&scene, nullptr);
    parent->SetShowChildLinks(1);
    (new GLFrame(&scene, parent))->GetPosition().Set(4, 0, 0);
    new GLFrame(&scene, parent);  // at the origin: a line of length 0, no head
    glDisable(GL_LIGHTING);
    const auto drawn = ReadFeedback([&] { parent->Render(true, 1); });
    const double o[3] = {0, 0, 0}, far[3] = {4, 0, 0};
    EXPECT_TRUE(HasLine(drawn, o, far, 0.7, 0, 0.7));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
    // One cone: from x = 2 to 2.2 (0.1 grid size), radius 0.1 (0.05 grid
    // size).
    double low = 1e9, high = -1e9, radius = 0;
    size_t polygons = 0;
    for (const FeedbackPrimitive& p : drawn) {
        if (p.kind != FeedbackPrimitive::kPolygon) continue;
        ++polygons;
        for (const auto& c : p.corners) {
            low = std::min(low, c[0]);
            high = std::max(high, c[0]);
            radius = std::max(radius, std::hypot(c[1], c[2]));
        }
    }
    EXPECT_GE(polygons, 16u);
    EXPECT_NEAR(2.0, low, 0.01);
    EXPECT_NEAR(2.2, high, 0.01);
    EXPECT_NEAR(0.1, radius, 0.01);
}

// The root's grid plane follows the active camera: axis lines and the
// checkerboard in the plane of its view, the move marker for as many frames
// as its countdown says.
TEST_F(GLBasicObjectDrawTest, GridPlaneFollowsTheCameraAndTheMarkerCountsDown) {
    struct Case {
        int perspective, cameraType, gridType;
        int normal;  // axis normal to the plane drawn
    } cases[] = {
        {0, 1, 0, 2}, {0, 2, 0, 1}, {0, 3, 2, 0}, {0, 7, 0, 2}, {1, 0, 1, 1}, {1, 0, 0, 0}, {1, 0, 2, 2},
    };
    for (const Case& c : cases) {
        GLScene scene;
        scene.Clear();
        scene.SetGridNrSquares(4);
        scene.SetGridSize(0.5, 0);
        scene.SetGridType(c.gridType);
        GLCamera* camera = scene.NewCamera(nullptr);
        camera->Perspective = c.perspective;
        camera->CameraType = c.cameraType;
        scene.SetActiveCamera(camera);
        GLBasicObject* root = scene.GetRootFrame();
        glDisable(GL_LIGHTING);
        const auto drawn = ReadFeedback([&] { root->DrawGrid(); });
        // Two axis lines of length 2 L = 2 through the origin in the plane.
        size_t lines = 0, cells = 0;
        for (const FeedbackPrimitive& p : drawn) {
            for (const auto& corner : p.corners)
                EXPECT_NEAR(0.0, corner[c.normal], 1e-3) << c.cameraType << " " << c.gridType;
            if (p.kind == FeedbackPrimitive::kLine) {
                ++lines;
                int along = -1;
                for (int k = 0; k < 3; ++k)
                    if (std::fabs(p.corners[0][k]) > 0.5) along = k;
                ASSERT_GE(along, 0);
                EXPECT_NE(c.normal, along);
                EXPECT_NEAR(2.0, std::fabs(p.corners[1][along] - p.corners[0][along]), 1e-3);
                EXPECT_NEAR(along == 0 ? 1.0 : 0.7, p.colour[0], 0.01);
            } else if (p.kind == FeedbackPrimitive::kPolygon) {
                ++cells;
                EXPECT_NEAR(0.25, p.colour[3], 0.01);
            }
        }
        EXPECT_EQ(2u, lines);
        EXPECT_EQ(16u * 2u * 2u, cells);  // both faces of every cell, as two triangles each
    }

    // A stored count far beyond what can be drawn is cut to 1000 squares a
    // side: the axis lines, drawn first, end at 500 squares.
    {
        GLScene scene;
        scene.Clear();
        scene.SetGridNrSquares(INT_MAX);
        scene.SetGridSize(0.01, 0);
        scene.SetActiveCamera(scene.NewCamera(nullptr));
        glDisable(GL_LIGHTING);
        const auto drawn = ReadFeedback([&] { scene.GetRootFrame()->DrawGrid(); }, 4096, true);
        ASSERT_GE(drawn.size(), 2u);
        const double from[3] = {-5, 0, 0}, to[3] = {5, 0, 0};
        EXPECT_TRUE(HasLine(drawn, from, to, 1, 0.7, 0.7));
    }

    // The marker: four frames of a square in the plane, then none; without
    // the scene's grid flag only the marker.
    GLScene scene;
    scene.Clear();
    scene.SetActiveCamera(scene.NewCamera(nullptr));
    scene.GetActiveCamera()->Perspective = 0;
    scene.GetActiveCamera()->CameraType = 1;
    scene.SetShowGrid(0);
    Probe* root = new Probe(&scene, nullptr);  // in the tree; draws its grid as a root would
    root->SetShowGrid(1);
    root->markerCountdown = 4;
    root->markerPosition[0] = 1;
    root->markerPosition[1] = -1;
    root->markerPosition[2] = 5;
    root->markerSize = 0.5;
    std::vector<size_t> perFrame;
    for (int frame = 0; frame < 6; ++frame)
        perFrame.push_back(ReadFeedback([&] { root->DrawGrid(); }).size());
    EXPECT_EQ((std::vector<size_t>{4, 4, 4, 4, 0, 0}), perFrame);
    root->markerCountdown = 1;
    const auto marker = ReadFeedback([&] { root->DrawGrid(); });
    const double a[3] = {0.75, -1.25, 0}, b[3] = {1.25, -1.25, 0};
    EXPECT_TRUE(HasLine(marker, a, b, 0, 0, 1));
}

// One scene of it all, seen through a lit perspective camera: the root's
// lettered reference frame, a link to a child frame, a selected box with its
// box and move handles, a small box drawn three times, the checkerboard.
// Some pixels are checked where the GL matrices project known points, the
// whole picture against the reference.
TEST_F(GLBasicObjectDrawTest, SceneOfObjectsWithAidsMatchesTheReference) {
    ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
    ASSERT_TRUE(GLEW_EXT_framebuffer_object);
    const int width = 200, height = 150;
    scene_test::OffscreenTarget target(width, height);
    ASSERT_TRUE(target.complete);

    OutlineFontManager manager(dc);
    GLScene scene(&manager);
    scene.Clear();
    scene.SetBackgroundColor(0.2, 0.3, 0.4, 1);
    scene.SetGridNrSquares(8);
    scene.SetGridSize(0.5, 0);
    scene.SetRefFramesThickness(2);
    GLBasicObject* root = scene.GetRootFrame();
    root->SetShowReferenceFrame(1, false);
    root->SetShowChildLinks(1);
    auto* arm = new GLFrame(&scene, nullptr);
    arm->GetPosition().Set(0, 1.8, 1.0);
    arm->SetShowReferenceFrame(1, false);
    auto* selected = new BoxMesh(&scene, nullptr, 0.8, 0.8, 0.8, 0.05);
    selected->GetPosition().Set(-1.2, -0.6, 0.4);
    selected->GetColorValue().SetValues(0.9, 0.5, 0.1, 1);
    scene.AddToSelection(selected, false, 0, 2, true);
    auto* copies = new BoxMesh(&scene, nullptr, 0.3, 0.3, 0.3);
    copies->GetPosition().Set(1.2, -1.2, 0.15);
    copies->GetColorValue().SetValues(0.2, 0.8, 0.3, 1);
    const double step[3] = {0, 0.6, 0}, none[3] = {0, 0, 0}, same[3] = {1, 1, 1};
    copies->SetDuplicates(1, 3, step, none, same);
    auto* light = new GLLight(&scene, nullptr);
    light->SetShowReferenceFrame(0, false);
    light->GetPosition().Set(2, -3, 6);
    auto* camera = new GLCamera(&scene, nullptr);
    camera->GetPosition().Set(3.5, -5, 4);
    camera->GetAlwaysUpVector().Set(0, 0, 1);
    scene.SetActiveCamera(camera);

    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_NORMALIZE);
    scene_test::CameraTestViewport viewport(width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    ASSERT_EQ(1, camera->SetupProjection(&viewport));
    ASSERT_EQ(1, camera->SetupModelView(&viewport));
    GLdouble model[16], projection[16];
    GLint port[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, port);
    ASSERT_EQ(1, scene.Render());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());

    // The colour nearest to the wanted one within a pixel of where the point
    // projects.
    auto nearest = [&](double x, double y, double z, const int want[3]) {
        GLdouble wx, wy, wz;
        gluProject(x, y, z, model, projection, port, &wx, &wy, &wz);
        int best = 1 << 30;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int rgb[3];
                target.Pixel(static_cast<int>(wx) + dx, height - 1 - static_cast<int>(wy) + dy, rgb);
                int distance = 0;
                for (int k = 0; k < 3; ++k)
                    distance = std::max(distance, std::abs(rgb[k] - want[k]));
                best = std::min(best, distance);
            }
        return best;
    };
    // Whether a pixel within one of the point's shows the channels of the
    // mask (bit 0 red, 1 green, 2 blue) clearly above the others (lit
    // colours).
    auto dominant = [&](double x, double y, double z, int mask) {
        GLdouble wx, wy, wz;
        gluProject(x, y, z, model, projection, port, &wx, &wy, &wz);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int rgb[3];
                target.Pixel(static_cast<int>(wx) + dx, height - 1 - static_cast<int>(wy) + dy, rgb);
                int weakest = 255, others = 0;
                for (int k = 0; k < 3; ++k) {
                    if (mask & (1 << k))
                        weakest = std::min(weakest, rgb[k]);
                    else
                        others = std::max(others, rgb[k]);
                }
                if (weakest > 60 && weakest > 3 * others / 2) return true;
            }
        return false;
    };
    const int red[3] = {255, 0, 0}, green[3] = {0, 255, 0}, blue[3] = {0, 0, 255}, yellow[3] = {255, 255, 0};
    // Unlit: the root's z axis (0.85 sizes long), the raised arm's x and y
    // axes, the selection box's top front edge.
    EXPECT_LE(nearest(0, 0, 0.5, blue), 8);
    EXPECT_LE(nearest(0.5, 1.8, 1.0, red), 8);
    EXPECT_LE(nearest(0, 1.8 + 0.5, 1.0, green), 8);
    EXPECT_LE(nearest(-1.2, -0.6 - 0.45, 0.4 + 0.45, yellow), 8);
    // Lit: the move handle's z shaft above the selected box, the link to the
    // arm, the three small green boxes and no fourth.
    EXPECT_TRUE(dominant(-1.2, -0.6, 1.2, 4));
    EXPECT_TRUE(dominant(0, 0.45, 0.25, 5));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(dominant(1.2, -1.2 + 0.6 * i, 0.3, 2)) << i;
    EXPECT_FALSE(dominant(1.2, -1.2 + 0.6 * 3, 0.3, 2));

    CBitmap image;
    ASSERT_TRUE(target.Picture(image));
    EXPECT_TRUE(image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, "object_aids.png"), 30));
}
