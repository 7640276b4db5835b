// The camera of the older scene kind: aiming, navigation by keys and mouse
// with each lock, the projection switch and its stored forms.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ObjectTestSupport.h"
#include "legacy_scene/D3DCamera.h"
#include "legacy_scene/D3DFrame.h"
#include "legacy_scene/D3DScene.h"

using legacy_test::ReadBlock;
using legacy_test::TextOfTree;

namespace {

// Pi / 360 in radians, the angle by which one unit of mouse movement turns the camera in the cases
// below.
const float kHalfDegree = 3.14159265358979323846f / 360.0f;

// A camera at (0, 0, 10) looking down -z with y up (x axis (-1, 0, 0)), the
// steps 0.1 and half a degree.
void PlaceCamera(D3DCamera& camera, int lookAt) {
    // With lookAt 1 the camera is tied to its look-at point, and with 0 it moves freely; the
    // navigation tests rely on this difference.
    camera.UseLookAtPosition = lookAt;
    camera.UseAlwaysLookUp = 0;
    camera.Position.SetValues(0.0f, 0.0f, 10.0f);
    camera.Orientation.SetOrientationType(kOrientationAxes);
    camera.Orientation.ZAxis.SetValues(0.0f, 0.0f, -1.0f);
    camera.Orientation.YAxis.SetValues(0.0f, 1.0f, 0.0f);
    // The axes were written directly, so the matrix is computed once both are in place.
    camera.Orientation.ComputeMatrix();
}

// Compares each component within 1e-5; the text in what names the failing case, since many cases
// share this helper.
void ExpectVector(const D3DVector& vector, float x, float y, float z, const std::string& what) {
    float v[3];
    vector.GetValues(v);
    EXPECT_NEAR(x, v[0], 1e-5) << what;
    EXPECT_NEAR(y, v[1], 1e-5) << what;
    EXPECT_NEAR(z, v[2], 1e-5) << what;
}

}  // namespace

// A new camera stands at (10, 5, 5) and looks at the origin: (-2, -1, -1) has the length sqrt(4 +
// 1 + 1), hence the division by sqrt(6).
TEST(D3DCamera, NewCameraAndItsPlaceInTheScene) {
    D3DScene scene;
    D3DFrame root(&scene, nullptr);
    D3DCamera* camera = new D3DCamera(&scene, &root);
    EXPECT_STREQ(L"Camera", camera->GetName().GetString());
    ExpectVector(camera->Position, 10, 5, 5, "position");
    float length = std::sqrt(6.0f);
    ExpectVector(camera->Orientation.ZAxis, -2 / length, -1 / length, -1 / length, "z axis");
    EXPECT_EQ(1, camera->UseLookAtPosition);
    EXPECT_EQ(0, camera->IsRotatable());
    EXPECT_EQ(0, scene.GetCameraCount());
    camera->UpdateObject();
    // The second call shows that a camera already in the scene's list is not added again.
    camera->UpdateObject();
    EXPECT_EQ(1, scene.GetCameraCount());
    // DeleteChild destroys the camera, which is why it was made with new, and the scene's list
    // must let go of it.
    root.DeleteChild(camera);
    EXPECT_EQ(0, scene.GetCameraCount());

    D3DScene old;
    // The version is set before the camera is made, because a new camera takes its look-at default
    // from the scene's version: off and rotatable at 3.1.
    old.SetVersion(3.1);
    D3DCamera oldCamera(&old, nullptr);
    EXPECT_EQ(0, oldCamera.UseLookAtPosition);
    EXPECT_EQ(1, oldCamera.IsRotatable());
}

TEST(D3DCamera, AimsAtItsPoint) {
    D3DScene scene;
    D3DCamera camera(&scene, nullptr);
    camera.UpdateFromVariables(0);  // constants: no aiming
    float before[3];
    camera.Orientation.ZAxis.GetValues(before);
    camera.UpdateFromVariables(1);
    // From (10, 5, 5) to the origin the distance is sqrt(100 + 25 + 25), so the unit direction is
    // (-10, -5, -5) divided by it.
    float n = std::sqrt(150.0f);
    ExpectVector(camera.Orientation.ZAxis, -10 / n, -5 / n, -5 / n, "z toward the origin");
    float y[3], z[3];
    camera.Orientation.YAxis.GetValues(y);
    camera.Orientation.ZAxis.GetValues(z);
    // Aiming must leave y at a right angle to z, so their dot product is 0, and with its z
    // component upward.
    EXPECT_NEAR(0.0f, y[0] * z[0] + y[1] * z[1] + y[2] * z[2], 1e-6);
    EXPECT_GT(y[2], 0.0f);
    float row[3], ignore[3], rowZ[3];
    // The axes taken through GetAxes must agree with the stored ones, which shows that aiming
    // updated both.
    camera.Orientation.GetAxes(row, ignore, rowZ);
    EXPECT_NEAR(z[0], rowZ[0], 1e-6);

    // Standing on the point keeps the orientation.
    D3DCamera onPoint(&scene, nullptr);
    // Position and look-at point now coincide, so there is no direction to aim along and the old
    // axes have to survive.
    onPoint.Position.SetValues(0, 0, 0);
    onPoint.Orientation.ZAxis.GetValues(before);
    onPoint.UpdateFromVariables(1);
    ExpectVector(onPoint.Orientation.ZAxis, before[0], before[1], before[2], "on the point");
}

TEST(D3DCamera, NavigationStepsAndLocks) {
    // In these cases modeB 0 moves, with modeA 1 for dolly and 0 for pan, and modeB 1 turns, with
    // modeA 1 for roll. A dolly with dy 2 goes 2 * 0.1 from 10 to 10.2. A turn with dx 2 and dy 1
    // changes the y angle by two half degrees and the x angle by one, and a roll adds both to
    // three.
    struct Case {
        const char* name;
        int dx, dy, modeA, modeB;
        int lockPosition[3];
        int lockRotation[3];
        float position[3];
        float angles[3];  // change of the Bryant angles; all 0 when the form stays axes
    } cases[] = {
        {"dolly", 0, 2, 1, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 10.2f}, {0, 0, 0}},
        {"dolly, z locked", 0, 2, 1, 0, {0, 0, 1}, {0, 0, 0}, {0, 0, 10}, {0, 0, 0}},
        {"pan right", 1, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, {0.1f, 0, 10}, {0, 0, 0}},
        {"pan, x locked", 1, 0, 0, 0, {1, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0, 0, 0}},
        {"pan up", 0, 1, 0, 0, {0, 0, 0}, {0, 0, 0}, {0, -0.1f, 10}, {0, 0, 0}},
        {"pan up, y locked", 0, 1, 0, 0, {0, 1, 0}, {0, 0, 0}, {0, 0, 10}, {0, 0, 0}},
        {"turn", 2, 1, 0, 1, {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {-kHalfDegree, -2 * kHalfDegree, 0}},
        {"turn, y locked", 2, 1, 0, 1, {0, 0, 0}, {0, 1, 0}, {0, 0, 10}, {-kHalfDegree, 0, 0}},
        {"turn, x locked", 2, 1, 0, 1, {0, 0, 0}, {1, 0, 0}, {0, 0, 10}, {0, -2 * kHalfDegree, 0}},
        {"roll", 2, 1, 1, 1, {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0, 0, -3 * kHalfDegree}},
        {"roll, z locked", 2, 1, 1, 1, {0, 0, 0}, {0, 0, 1}, {0, 0, 10}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Each case gets its own scene and camera, so locks and orientation do not carry over to
        // the next one.
        D3DScene scene;
        D3DCamera camera(&scene, nullptr);
        PlaceCamera(camera, 0);
        camera.LockPositionX = c.lockPosition[0];
        camera.LockPositionY = c.lockPosition[1];
        camera.LockPositionZ = c.lockPosition[2];
        camera.LockRotationX = c.lockRotation[0];
        camera.LockRotationY = c.lockRotation[1];
        camera.LockRotationZ = c.lockRotation[2];
        float start[3] = {0, 0, 0};
        if (c.modeB == 1) {
            // The turn switches the orientation to Bryant angles first.
            D3DCamera reference(&scene, nullptr);
            PlaceCamera(reference, 0);
            // A second camera in the same pose, switched the same way, gives the angles before the
            // move. The table can then list the change alone.
            reference.Orientation.SetOrientationType(kOrientationBryant);
            reference.Orientation.Angles.GetValues(start);
        }
        // Goes through the scene, which passes the move on to the camera; the tests around the
        // look-at point call the camera directly.
        scene.MoveObjectWithMouse(&camera, c.dx, c.dy, c.modeA, c.modeB);
        ExpectVector(camera.Position, c.position[0], c.position[1], c.position[2], c.name);
        if (c.modeB == 1) {
            EXPECT_EQ(kOrientationBryant, camera.Orientation.GetOrientationType()) << c.name;
            ExpectVector(camera.Orientation.Angles, start[0] + c.angles[0], start[1] + c.angles[1],
                         start[2] + c.angles[2], c.name);
        } else {
            EXPECT_EQ(kOrientationAxes, camera.Orientation.GetOrientationType()) << c.name;
        }
    }
    D3DScene scene;
    // Without an object the call has to return without doing anything.
    scene.MoveObjectWithMouse(nullptr, 1, 1, 0, 0);
}

TEST(D3DCamera, NavigationAroundTheLookAtPoint) {
    D3DScene scene;
    // Panning orbits the point at the same distance and keeps aiming at it.
    D3DCamera orbit(&scene, nullptr);
    PlaceCamera(orbit, 1);
    orbit.BackPlane = 1000.0f;  // a step of 1
    orbit.MoveWithMouse(3, 2, 0, 0);
    float p[3];
    orbit.Position.GetValues(p);
    // Orbiting keeps the distance of 10 to the origin, whatever the direction of the move.
    EXPECT_NEAR(10.0f, std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 1e-4);
    float z[3];
    orbit.Orientation.ZAxis.GetValues(z);
    // The z axis is the unit vector from the camera to the origin, which is -p / 10 at this
    // distance.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(-p[i] / 10.0f, z[i], 1e-4);

    // With modeB 1 and a look-at point a move pans; the x lock holds.
    D3DCamera locked(&scene, nullptr);
    PlaceCamera(locked, 1);
    locked.LockPositionX = 1;
    locked.MoveWithMouse(5, 0, 0, 1);
    locked.Position.GetValues(p);
    // Compared exactly, since a locked coordinate must not be touched at all, not even by
    // rounding.
    EXPECT_EQ(0.0f, p[0]);

    // Dollying onto the point steps through it.
    D3DCamera through(&scene, nullptr);
    PlaceCamera(through, 1);
    // Two steps of 0.1 from 0.2 would end on the point itself, where no direction is left. The
    // camera is expected on the other side at -0.2 instead.
    through.Position.SetValues(0.0f, 0.0f, 0.2f);
    through.MoveWithMouse(0, -2, 1, 0);
    ExpectVector(through.Position, 0, 0, -0.2f, "through the point");
}

// Switching to the parallel projection multiplies PlaneField by the distance to the look-at point:
// 0.5 * 10 gives 5.
TEST(D3DCamera, PerspectiveSwitchKeepsTheVisibleSize) {
    D3DScene scene;
    D3DCamera camera(&scene, nullptr);
    camera.Position.SetValues(0, 0, 10);
    EXPECT_EQ(0, camera.SetPerspective(1));  // already perspective: nothing
    EXPECT_FLOAT_EQ(0.5f, camera.PlaneField);
    camera.SetPerspective(0);
    EXPECT_EQ(0, camera.Perspective);
    EXPECT_FLOAT_EQ(5.0f, camera.PlaneField);
    // At distance 0 the field cannot be divided back by the distance, so the value 0.5 is
    // expected.
    camera.Position.SetValues(0, 0, 0);
    camera.SetPerspective(1);
    EXPECT_FLOAT_EQ(0.5f, camera.PlaneField);
    // A front plane of 0 does not survive the switch to the parallel projection; it becomes 1.
    camera.FrontPlane = 0.0f;
    camera.SetPerspective(0);
    EXPECT_FLOAT_EQ(1.0f, camera.FrontPlane);
}

// The look-at point belongs to the text form from version 3.2 on: the 3.1 text must not mention
// it, and a camera read from that text has it off.
TEST(D3DCamera, StoredFormsByVersion) {
    D3DScene scene;
    D3DCamera camera(&scene, nullptr);
    camera.UseLookAtPosition = 1;
    camera.LookAtPosition.SetValues(1, 2, 3);
    std::string at31 = TextOfTree(camera, 3.1);
    EXPECT_EQ(std::string::npos, at31.find("LookAt"));
    // A scene of version 3.1 reads it.
    D3DScene oldScene;
    oldScene.SetVersion(3.1);
    std::unique_ptr<D3DBasicObject> read31 = ReadBlock(at31, 3.1, &oldScene);
    ASSERT_NE(nullptr, read31);
    EXPECT_EQ(0, static_cast<D3DCamera*>(read31.get())->UseLookAtPosition);

    std::string at32 = TextOfTree(camera, 3.2);
    std::unique_ptr<D3DBasicObject> read32 = ReadBlock(at32, 3.2, &scene);
    ASSERT_NE(nullptr, read32);
    EXPECT_EQ(1, static_cast<D3DCamera*>(read32.get())->UseLookAtPosition);
    ExpectVector(static_cast<D3DCamera*>(read32.get())->LookAtPosition, 1, 2, 3, "look-at point");
    // The same 3.2 text read as version 3.1 gives a camera without look-at, although its scene is
    // not set to 3.1: the version passed to the reader decides.
    std::unique_ptr<D3DBasicObject> readAs31 = ReadBlock(at32, 3.1, &scene);
    ASSERT_NE(nullptr, readAs31);
    EXPECT_EQ(0, static_cast<D3DCamera*>(readAs31.get())->UseLookAtPosition);

    // Here the name stands inside the camera's block and no ObjectName follows, so CameraName has
    // to become the object's name. The selected mark makes the camera active as it is read.
    std::string named =
        "D3DCamera\nCameraName\t\"Old\"\nCameraIsSelected\t1\nCameraEnd\nNumberOfChilds\t0\nBasicObjectEnd\n";
    std::unique_ptr<D3DBasicObject> old = ReadBlock(named, 3.2, &scene);
    ASSERT_NE(nullptr, old);
    EXPECT_STREQ(L"Old", old->GetName().GetString());
    EXPECT_EQ(old.get(), scene.GetActiveCamera());
    // When both names are given, ObjectName wins.
    std::unique_ptr<D3DBasicObject> overridden =
        ReadBlock("D3DCamera\nCameraName\t\"Old\"\nCameraEnd\nObjectName\t\"New\"\nBasicObjectEnd\n", 3.2, &scene);
    ASSERT_NE(nullptr, overridden);
    EXPECT_STREQ(L"New", overridden->GetName().GetString());

    // The truth values are words in either case. The look-at point names Y alone, so X and Z are
    // expected to be 0.
    std::unique_ptr<D3DBasicObject> xml = legacy_test::ReadXmlTree(
        "<Camera><FrontPlane>2</FrontPlane><RightHand>false</RightHand><IsSelectedCamera>TRUE</IsSelectedCamera>"
        "<LookatPosition><Y><Value>4</Value></Y></LookatPosition></Camera>",
        &scene);
    ASSERT_NE(nullptr, xml);
    D3DCamera* fromXml = static_cast<D3DCamera*>(xml.get());
    EXPECT_FLOAT_EQ(2.0f, fromXml->FrontPlane);
    EXPECT_EQ(0, fromXml->UseField);
    EXPECT_EQ(0, fromXml->RightHanded);
    EXPECT_EQ(fromXml, scene.GetActiveCamera());
    ExpectVector(fromXml->LookAtPosition, 0, 4, 0, "XML look-at point");
}
