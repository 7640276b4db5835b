// The work bound of generated shapes: the two measures and their messages,
// stored counts of every generated shape past the bound refused before
// anything is allocated (the shape keeps what it had), and rebuilds, setters
// and waves past it refused with the old shape kept.
#include "scene/GLShapeLimits.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testing/scene/SceneXml.h"
#include "scene/GLCircle.h"
#include "scene/GLCube.h"
#include "scene/GLCylinder.h"
#include "scene/GLLine.h"
#include "scene/GLSphere.h"
#include "scene/GLSpiral.h"
#include "scene/GLSpring.h"
#include "scene/GLSquare.h"
#include "scene/GLTorus.h"
#include "testing/LogCapture.h"

namespace {

// Everything logged since the capture began, in one text.
std::wstring Logged(testing_support::LogCapture& log) {
    std::wstring all;
    for (const std::wstring& text : log.texts()) all += text;
    return all;
}

TEST(GLShapeLimitsTest, BothMeasuresHaveTheirLimitAndMessage) {
    struct Case {
        GLShapeWork work;
        int accepted;
        const wchar_t* message;
    };
    const Case cases[] = {
        {{0, 0}, 1, L""},
        {{kMaxShapeTriangles, kMaxShapePoints}, 1, L""},
        {{-5, -5}, 1, L""},
        {{kMaxShapeTriangles + 1, 0}, 0, L"The shape would have 10000001 triangles; at most 10000000 can be built."},
        {{0, kMaxShapePoints + 1}, 0, L"The shape would have 1000001 points; at most 1000000 can be computed."},
        // The triangles are told first.
        {{kMaxShapeTriangles * 4, kMaxShapePoints * 4}, 0,
         L"The shape would have 40000000 triangles; at most 10000000 can be built."},
    };
    for (const Case& c : cases) {
        MyString error;
        EXPECT_EQ(c.accepted, CheckShapeWork(c.work, error)) << c.message;
        if (!c.accepted) {
            EXPECT_STREQ(c.message, error.GetString());
        }
    }
    testing_support::LogCapture logged;
    EXPECT_EQ(0, AcceptShapeWork({0, kMaxShapePoints + 1}, L"Coil", L"It stays as it was."));
    EXPECT_EQ(L"Coil: The shape would have 1000001 points; at most 1000000 can be computed. It stays as it was.",
              Logged(logged));
}

// One generated shape read from a stored element.
struct StoredShape {
    const char* what;
    std::function<GLBasicObject*()> make;
    const wchar_t* xml;
    bool olderForm;
    // The numbers that say what the shape is (counts, array sizes, waves).
    std::function<std::vector<long long>(GLBasicObject&)> state;
    // What the refusal's message holds; null when the read is taken.
    const wchar_t* refusal;
};

template <class T>
T& As(GLBasicObject& object) {
    return static_cast<T&>(object);
}

TEST(GLShapeLimitsTest, StoredCountsPastTheBoundAreRefusedAndTheShapeKeepsItsOwn) {
    const std::wstring sixWaves = [] {
        std::wstring w = L"<Waves>";
        for (int i = 0; i < 6; ++i) w += L"<Wave><Amplitude>0.1</Amplitude></Wave>";
        return w + L"</Waves>";
    }();
    const std::wstring squareWithWaves = L"<Square><Accuracy>1000</Accuracy>" + sixWaves + L"</Square>";
    const std::vector<StoredShape> cases = {
        // 1 ring point and 5e6 path intervals: 1e7 triangles, but 5e6 path
        // points with their frames (760 MB) are never allocated.
        {"spring", [] { return new GLSpring(nullptr, nullptr); },
         L"<Spring><SpringAccuracy>5000000</SpringAccuracy><CircleElements>1</CircleElements></Spring>", false,
         [](GLBasicObject& o) {
             auto& s = As<GLSpring>(o);
             return std::vector<long long>{s.GetSpringAccuracy(), s.GetCircleElements(), s.GetPathPoints().GetCount(),
                                           s.GetFrames().GetCount()};
         },
         L"points; at most 1000000"},
        {"spring triangles", [] { return new GLSpring(nullptr, nullptr); },
         L"<Spring><SpringAccuracy>100000</SpringAccuracy><CircleElements>60</CircleElements></Spring>", true,
         [](GLBasicObject& o) {
             auto& s = As<GLSpring>(o);
             return std::vector<long long>{s.GetSpringAccuracy(), s.GetCircleElements(), s.GetPathPoints().GetCount()};
         },
         L"triangles; at most 10000000"},
        // 10 rings per turn of 16 points: 70 001 rings are past the points.
        {"spiral", [] { return new GLSpiral(nullptr, nullptr); },
         L"<Spiral><NrTurns>7000</NrTurns><Segments>1000</Segments><PointsPerSegment>1000</PointsPerSegment></Spiral>",
         true,
         [](GLBasicObject& o) {
             auto& s = As<GLSpiral>(o);
             return std::vector<long long>{s.Segments, s.PointsPerSegment, (long long)s.NrTurns};
         },
         L"points; at most 1000000"},
        {"spiral within the points", [] { return new GLSpiral(nullptr, nullptr); },
         L"<Spiral><NrTurns>6000</NrTurns><Segments>1000</Segments><PointsPerSegment>1000</PointsPerSegment></Spiral>",
         true,
         [](GLBasicObject& o) {
             auto& s = As<GLSpiral>(o);
             return std::vector<long long>{s.Segments, s.PointsPerSegment, (long long)s.NrTurns};
         },
         nullptr},
        // One flat turn: the resolution rule keeps every torus small.
        {"torus", [] { return new GLTorus(nullptr, nullptr); },
         L"<Torus3D><TorusNrSegments>2000000000</TorusNrSegments><TorusPointsPerSegment>2000000000"
         L"</TorusPointsPerSegment></Torus3D>",
         false,
         [](GLBasicObject& o) {
             auto& t = As<GLTorus>(o);
             return std::vector<long long>{t.GetShapeWork().triangles, t.GetShapeWork().points};
         },
         nullptr},
        // 2e6 triangles that six waves move: past the triangles; the square
        // keeps the one wave it had.
        {"square with waves",
         [] {
             auto* square = new GLSquare(nullptr, nullptr);
             square->AddWave(new WaveSquare);
             return square;
         },
         squareWithWaves.c_str(), true,
         [](GLBasicObject& o) {
             auto& s = As<GLSquare>(o);
             return std::vector<long long>{s.GetWaveCount()};
         },
         L"triangles; at most 10000000"},
        {"sphere bands", [] { return new GLSphere(nullptr, nullptr); },
         L"<Sphere3D><Accuracy>4000</Accuracy></Sphere3D>", false,
         [](GLBasicObject& o) { return std::vector<long long>{As<GLSphere>(o).Accuracy}; },
         L"triangles; at most 10000000"},
        {"cylinder", [] { return new GLCylinder(nullptr, nullptr); },
         L"<Cylinder><CircleElements>2000000000</CircleElements></Cylinder>", true,
         [](GLBasicObject& o) { return std::vector<long long>{As<GLCylinder>(o).Accuracy}; },
         L"at most 10000000"},
        {"block", [] { return new GLCube(nullptr, nullptr); }, L"<Cube3D><Accuracy>3000</Accuracy></Cube3D>", false,
         [](GLBasicObject& o) { return std::vector<long long>{As<GLCube>(o).Accuracy}; }, L"at most 10000000"},
        {"disc", [] { return new GLCircle(nullptr, nullptr); },
         L"<Circle3D><Accuracy>2000000000</Accuracy></Circle3D>", false,
         [](GLBasicObject& o) { return std::vector<long long>{As<GLCircle>(o).Accuracy}; }, L"at most 10000000"},
        {"line as a cylinder", [] { return new GLLine(nullptr, nullptr); },
         L"<Line><UseCylinder>true</UseCylinder><CylinderAccuracy>2000000000</CylinderAccuracy></Line>", false,
         [](GLBasicObject& o) { return std::vector<long long>{As<GLLine>(o).circleElements}; },
         L"at most 10000000"},
    };
    for (const StoredShape& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::LogCapture logged;
        std::unique_ptr<GLBasicObject> shape(c.make());
        const std::vector<long long> before = c.state(*shape);
        scene_test::ParsedXml xml(c.xml);
        ASSERT_TRUE(xml.Loaded());
        EXPECT_EQ(1, c.olderForm ? shape->ReadXMLOld(nullptr, xml.Root()) : shape->ReadXML(nullptr, xml.Root()));
        if (c.refusal) {
            EXPECT_EQ(before, c.state(*shape));
            EXPECT_NE(std::wstring::npos, Logged(logged).find(c.refusal)) << logged.text();
        } else {
            EXPECT_TRUE(logged.texts().empty()) << logged.text();
        }
        if (auto* primitive = dynamic_cast<GLPrimitive*>(shape.get())) {
            MyString error;
            EXPECT_EQ(1, CheckShapeWork(primitive->GetShapeWork(), error));
        }
    }
}

TEST(GLShapeLimitsTest, ARebuildPastTheBoundKeepsTheOldSurfaceAndIsLoggedOnce) {
    testing_support::LogCapture logged;
    GLSphere sphere(nullptr, nullptr);
    sphere.Accuracy = 16;
    ASSERT_EQ(1, sphere.BuildIfNeeded());
    const long long built = sphere.GetBuiltTriangleCount();
    ASSERT_GT(built, 0);
    // A property page writes the member and asks for a rebuild.
    sphere.Accuracy = 5000;
    sphere.ReleaseGLResources();
    EXPECT_EQ(0, sphere.BuildIfNeeded());
    EXPECT_EQ(built, sphere.GetBuiltTriangleCount());
    EXPECT_NE(std::wstring::npos, Logged(logged).find(L"The shape is not rebuilt.")) << logged.text();
    // Once: until the next request the mark stands.
    EXPECT_EQ(1, sphere.BuildIfNeeded());
    EXPECT_EQ(1u, logged.texts().size()) << logged.text();
    sphere.Accuracy = 20;
    sphere.ReleaseGLResources();
    EXPECT_EQ(1, sphere.BuildIfNeeded());
    EXPECT_EQ(SphereTriangleCount(20, sphere.SideMode), sphere.GetBuiltTriangleCount());
    EXPECT_EQ(1u, logged.texts().size()) << logged.text();

    GLSpiral spiral(nullptr, nullptr);
    ASSERT_EQ(1, spiral.BuildIfNeeded());
    const long long tube = spiral.GetBuiltTriangleCount();
    spiral.NrTurns = 1e6;
    spiral.Segments = spiral.PointsPerSegment = 1000;
    spiral.ReleaseGLResources();
    EXPECT_EQ(0, spiral.BuildIfNeeded());
    EXPECT_EQ(tube, spiral.GetBuiltTriangleCount());
}

TEST(GLShapeLimitsTest, SettersAndWavesPastTheBoundAreRefused) {
    testing_support::LogCapture logged;
    GLSpring spring(nullptr, nullptr);
    ASSERT_EQ(1, spring.SetCircleElements(1));
    EXPECT_EQ(0, spring.SetSpringAccuracy(5000000));
    EXPECT_EQ(100, spring.GetSpringAccuracy());
    EXPECT_EQ(101, spring.GetPathPoints().GetCount());
    EXPECT_NE(std::wstring::npos, Logged(logged).find(L"The subdivision is refused.")) << logged.text();

    // 2e6 triangles per wave: the sixth wave would pass the bound.
    GLSquare square(nullptr, nullptr);
    square.Accuracy = 1000;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(1, square.AddWave(new WaveSquare)) << i;
    EXPECT_EQ(std::wstring::npos, Logged(logged).find(L"The wave is refused.")) << logged.text();
    EXPECT_EQ(0, square.AddWave(new WaveSquare));
    EXPECT_EQ(5, square.GetWaveCount());
    EXPECT_NE(std::wstring::npos, Logged(logged).find(L"The wave is refused.")) << logged.text();
}

}  // namespace
