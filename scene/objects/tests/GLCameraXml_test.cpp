// Cameras in the current and the older XML form and in the keyword/tab text.
#include <gtest/gtest.h>

#include <string>

#include "testing/scene/SceneXml.h"
#include "scene/GLCamera.h"
#include "scene/GLScene.h"

namespace {

using scene_test::ParsedXml;

// The older-form test wraps its text in Camera3D through this helper as well, while the
// hand-written older cases use Camera. ReadXMLOld gets the parsed root in both, so neither test
// depends on the element's name.
template <typename Write>
std::wstring Element(Write write) {
    return scene_test::ElementText(L"Camera3D", write);
}

}  // namespace

TEST(GLCameraXmlTest, CurrentFormRoundTripsAndMarksTheActiveCamera) {
    GLScene scene;
    // A camera made with a null parent goes under the scene's root frame, so the frame is set
    // before the cameras are made.
    scene.SetRootFrame(new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr));
    auto* first = new GLCamera(&scene, nullptr);
    auto* second = new GLCamera(&scene, nullptr);
    first->Front = 0.1234567890123456;  // sixteen digits
    first->Fieldy = 33.25;
    // The flags go to 0 because a new camera has them nonzero. Had the reader skipped one, the
    // copy would still hold its default and the checks below would fail.
    first->AutoFrontBack = 0;
    first->RightHand = 0;
    first->Perspective = 0;
    first->CameraType = 3;
    first->LeftPlane = -4;
    first->GetLookAtPosition().Set(1, -2, 0.5);
    // The Y coordinate is bound to a variable whose name holds a backslash, so the round trip also
    // shows that the name comes back unchanged.
    first->GetLookAtPosition().SetY(new GLVariableValue(L"Body\\y", -2));
    first->GetAlwaysUpVector().Set(0, 1, 0);
    scene.SetActiveCamera(second);

    const std::wstring firstText = Element([&](MyString& t, int& d) { first->WriteXML(t, d); });
    const std::wstring secondText = Element([&](MyString& t, int& d) { second->WriteXML(t, d); });
    // The element is written for the active camera and left out for the other one, so its absence
    // is what says "not active".
    EXPECT_EQ(std::wstring::npos, firstText.find(L"CameraIsActive"));
    EXPECT_NE(std::wstring::npos, secondText.find(L"<CameraIsActive>true</CameraIsActive>"));
    EXPECT_NE(std::wstring::npos, firstText.find(L"<Front>0.1234567890123456</Front>"));
    EXPECT_NE(std::wstring::npos, firstText.find(L"<AutoFrontBack>false</AutoFrontBack>"));
    EXPECT_NE(std::wstring::npos, firstText.find(L"<CameraType>3</CameraType>"));

    ParsedXml xml(firstText);
    ASSERT_TRUE(xml.Loaded());
    GLVariableValueReader reader;
    // The scope has to be open before ReadXML runs. Without a reader that binds variables, Y would
    // come back as a plain number with a null name and the name check below would fail.
    GLValueReaderScope scope(&reader);
    // Declared after the scene, the copy is destroyed first and takes itself out of the scene's
    // camera list and active slot.
    GLCamera copy(&scene, nullptr);
    ASSERT_EQ(1, copy.ReadXML(nullptr, xml.Root()));
    // Compared without a tolerance: the text must carry enough digits to give back the very same
    // double.
    EXPECT_EQ(first->Front, copy.Front);
    EXPECT_EQ(33.25, copy.Fieldy);
    EXPECT_EQ(0, copy.AutoFrontBack);
    EXPECT_EQ(0, copy.RightHand);
    EXPECT_EQ(0, copy.Perspective);
    EXPECT_EQ(3, copy.GetCameraType());
    EXPECT_EQ(-4, copy.LeftPlane);
    EXPECT_EQ(0.5, copy.GetLookAtPosition().GetZ());
    EXPECT_STREQ(L"Body\\y", copy.GetLookAtPosition().GetYValue()->GetVariableNameText());
    EXPECT_EQ(1, copy.GetAlwaysUpVector().GetY());

    // Reading the active camera's text makes the reader the active camera.
    ParsedXml active(secondText);
    ASSERT_EQ(1, copy.ReadXML(nullptr, active.Root()));
    EXPECT_EQ(&copy, scene.GetActiveCamera());
    EXPECT_EQ(0, copy.ReadXML(nullptr, nullptr));
    // A missing "RightHand" reads as 1.
    ParsedXml bare(L"<Camera3D><Front>2</Front></Camera3D>");
    // Set to 0 first, so that the 1 expected below can come from nothing but the read.
    copy.RightHand = 0;
    copy.ReadXML(nullptr, bare.Root());
    EXPECT_EQ(1, copy.RightHand);
    EXPECT_EQ(2, copy.Front);
}

TEST(GLCameraXmlTest, OlderFormReadsFieldsPlanesAndTypes) {
    GLScene scene;
    // "Field" is read as the perspective field at the front plane even for an
    // orthographic camera (whose field angle nothing uses until it becomes a
    // perspective camera again, which derives the angle from its planes).
    const double kDegrees = 57.29577951308232;
    // The expected field is 2 * Field / front plane in radians, turned into degrees. Field 0.25 at
    // front plane 0.5 gives 1 radian, 57.2958 degrees; Field 3 with the default front plane 0.01
    // gives 600 radians, about 34377 degrees. "plane" is the half extent expected on each side.
    struct Case {
        const wchar_t* keys;
        double field, plane;
        int perspective, type;
        double upZ;
    } cases[] = {
        // Orthographic with Field 3 and the up vector along Y: planes +-3, type 1.
        {L"<Perspective>false</Perspective><Field>3</Field><UseAlwaysLookUp>true</UseAlwaysLookUp>"
         L"<LookUpVector><X><Value>0</Value></X><Y><Value>1</Value></Y><Z><Value>0</Value></Z></LookUpVector>",
         3 * kDegrees * 2 / 0.01, 3, 0, 1, 0},
        // A zero up vector becomes (0, 0, 1): type 3.
        {L"<Perspective>false</Perspective><Field>3</Field><UseAlwaysLookUp>true</UseAlwaysLookUp>"
         L"<LookUpVector><X><Value>0</Value></X><Y><Value>0</Value></Y><Z><Value>0</Value></Z></LookUpVector>",
         3 * kDegrees * 2 / 0.01, 3, 0, 3, 1},
        // A stored type wins unless the up vector classifies the camera.
        {L"<Perspective>false</Perspective><Field>2</Field><UseAlwaysLookUp>false</UseAlwaysLookUp>"
         L"<CameraType>2</CameraType>",
         2 * kDegrees * 2 / 0.01, 2, 0, 2, 1},
        // Perspective: the field from "Field" and the front plane.
        {L"<Perspective>true</Perspective><FrontPlane>0.5</FrontPlane><Field>0.25</Field>", 57.29577951308232, 10,
         1, 0, 1},
        // "Fieldy" overrides; no "Field" and a zero front plane give 45.
        {L"<Perspective>true</Perspective><FrontPlane>0</FrontPlane>", 45, 10, 1, 0, 1},
        {L"<Perspective>true</Perspective><Field>0.25</Field><Fieldy>12</Fieldy>", 12, 10, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys);
        ParsedXml xml(std::wstring(L"<Camera>") + c.keys + L"</Camera>");
        ASSERT_TRUE(xml.Loaded());
        // A new camera for each case, so keys left out of the text meet the defaults and not the
        // values of the case before.
        GLCamera camera(&scene, nullptr);
        ASSERT_EQ(1, camera.ReadXMLOld(nullptr, xml.Root()));
        // Around 34377 neighbouring doubles lie about 7e-12 apart, so there the tolerance asks for
        // the identical number. The expected values depend on their order of multiplication and
        // division for that reason.
        EXPECT_NEAR(c.field, camera.Fieldy, 1e-12);
        EXPECT_EQ(c.plane, camera.RightPlane);
        EXPECT_EQ(c.plane, camera.TopPlane);
        EXPECT_EQ(-c.plane, camera.LeftPlane);
        EXPECT_EQ(c.perspective, camera.Perspective);
        EXPECT_EQ(c.type, camera.GetCameraType());
        EXPECT_EQ(c.upZ, camera.GetAlwaysUpVector().GetZ());
        // None of the cases has an IsSelectedCamera element, so reading them must leave the scene
        // without an active camera.
        EXPECT_EQ(nullptr, scene.GetActiveCamera());
    }
}

TEST(GLCameraXmlTest, OlderFormRoundTrips) {
    GLScene scene;
    for (int perspective : {1, 0}) {
        GLCamera camera(&scene, nullptr);
        camera.Perspective = perspective;
        // The older text holds no CameraType, as checked below. Type 4 therefore has to come from
        // the reader, which arrives at it for an orthographic camera without a fixed up vector.
        camera.CameraType = perspective ? 0 : 4;
        camera.Front = 0.25;
        camera.Back = 80;
        camera.Fieldy = 50;
        camera.TopPlane = camera.RightPlane = 6;
        camera.LeftPlane = camera.BottomPlane = -6;
        camera.AlwaysUseUp = 0;
        camera.GetLookAtPosition().Set(1, 2, 3);
        // Active while it is written, so that the text carries IsSelectedCamera. The slot is
        // emptied again before the read, which leaves the copy's own text as the one thing that
        // can fill it.
        scene.SetActiveCamera(&camera);
        const std::wstring text = Element([&](MyString& t, int& d) { camera.WriteXMLOld(t, d); });
        EXPECT_NE(std::wstring::npos, text.find(L"<IsSelectedCamera>true</IsSelectedCamera>"));
        EXPECT_EQ(std::wstring::npos, text.find(L"CameraType"));
        scene.SetActiveCamera(nullptr);
        ParsedXml xml(text);
        GLCamera copy(&scene, nullptr);
        ASSERT_EQ(1, copy.ReadXMLOld(nullptr, xml.Root()));
        EXPECT_EQ(perspective, copy.Perspective);
        EXPECT_EQ(perspective ? 0 : 4, copy.GetCameraType());
        EXPECT_NEAR(50, copy.Fieldy, 1e-12);
        EXPECT_EQ(0.25, copy.Front);
        EXPECT_EQ(80, copy.Back);
        EXPECT_EQ(6, copy.TopPlane);
        EXPECT_EQ(-6, copy.BottomPlane);
        EXPECT_EQ(0, copy.AlwaysUseUp);
        EXPECT_EQ(3, copy.GetLookAtPosition().GetZ());
        EXPECT_EQ(&copy, scene.GetActiveCamera());
        // Both cameras end with this pass of the loop, so the scene lets go of the copy first.
        scene.SetActiveCamera(nullptr);
    }
}

TEST(GLCameraXmlTest, KeywordText) {
    // There is no scene behind this camera, and the text still gives CameraIsSelected as 1.
    GLCamera camera(nullptr, nullptr);
    camera.Front = 0.5;
    camera.Fieldy = 45;
    camera.GetLookAtPosition().Set(1, 2, 3);
    GLObjectList none;
    MyString text;
    camera.WriteD3DText(text, MyString(L""), 1, &none, nullptr);
    // The camera's head, then the common block of every object.
    EXPECT_EQ(0u, std::wstring(text.GetString()).find(L"D3DCamera\nFrontPlane\t0.5\nBackPlane\t100\nPlaneLeft\t-10\nPlaneRight\t10\nPlaneBottom\t-10\n"
                 L"PlaneTop\t10\nPlaneField\t0.25\nUseField\t1\nRightHanded\t1\nPerspective\t1\n"
                 L"CameraIsSelected\t1\nUseLookAtPosition\t1\nLookAtPosition\nvalue 1\nvalue 2\nvalue 3\n"
                 L"UseAlwaysLookUp\t1\nAlwaysLookUpVector\nvalue 0\nvalue 0\nvalue 1\nCameraEnd\nObjectName\t\"No NameCamera\"\n"));
    // Without the look-at point the head ends right after the flag: the position and the up vector
    // with its own flag are both left out.
    camera.UseLookAt = 0;
    MyString bare;
    camera.WriteD3DText(bare, MyString(L""), 1, &none, nullptr);
    EXPECT_NE(nullptr, wcsstr(bare.GetString(), L"UseLookAtPosition\t0\nCameraEnd\n"));
}
