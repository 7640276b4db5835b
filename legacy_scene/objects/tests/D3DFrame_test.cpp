// The reference frame of the older scene kind: its scale values in the text
// and XML forms and its description.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ObjectTestSupport.h"
#include "legacy_scene/D3DFrame.h"
#include "legacy_scene/D3DScene.h"

using legacy_test::ReadBlock;
using legacy_test::ReadXmlTree;
using legacy_test::TwoRunManager;

namespace {

void ExpectScale(D3DBasicObject* object, float x, float y, float z, const char* what) {
    ASSERT_NE(nullptr, object) << what;
    float v[3];
    static_cast<D3DFrame*>(object)->ScaleValue().GetValues(v);
    EXPECT_FLOAT_EQ(x, v[0]) << what;
    EXPECT_FLOAT_EQ(y, v[1]) << what;
    EXPECT_FLOAT_EQ(z, v[2]) << what;
}

}  // namespace

TEST(D3DFrame, NewFrameDescribesItselfAndCannotMoveAsRoot) {
    D3DScene scene;
    D3DFrame frame(&scene, nullptr);
    MyString text(L"old");
    frame.GetDescription(text);
    EXPECT_STREQ(L"Reference Frame\r\nObject Name: Reference Frame\r\n\r\nScale Values :\r\n\tx: \t1\r\n\ty: \t1\r\n"
                 L"\tz: \t1\r\n",
                 text.GetString());
    EXPECT_EQ(1, frame.ShowReferenceFrame);
    EXPECT_EQ(0, frame.IsMovable());
    EXPECT_EQ(0, frame.IsRotatable());
    EXPECT_EQ(0, frame.IsScalable());
    EXPECT_EQ(1, frame.GetTransformationCount());
}

TEST(D3DFrame, DescriptionNamesBoundScaleValues) {
    TwoRunManager runs;
    D3DScene scene;
    D3DFrame frame(&scene, nullptr);
    frame.ScaleValue().SetZ(new D3DVariable(&runs.manager, MyString(L"c")));
    frame.ScaleValue().GetZ()->UpdateToLastPoint();
    MyString text;
    frame.GetDescription(text);
    EXPECT_NE(nullptr, wcsstr(text.GetString(), L"\tz: c\t0.5\r\n"));
}

TEST(D3DFrame, ScaleInTextAndXml) {
    D3DScene scene;
    const char* tail = "ObjectName\t\"f\"\nNumberOfChilds\t0\nBasicObjectEnd\n";
    struct Case {
        const char* name;
        std::string text;
        float x, y, z;
    } cases[] = {
        {"only FrameEnd keeps the scale", std::string("D3DFrame\nFrameEnd\n") + tail, 1, 1, 1},
        {"scale lines", std::string("D3DFrame\nScaleValue\nvalue\t2\nvalue\t3\nvalue\t4\nFrameEnd\n") + tail, 2, 3, 4},
        {"repeated scale, last wins",
         std::string("D3DFrame\nScaleValue\nvalue\t2\nvalue\t3\nvalue\t4\nScaleValue\nvalue\t5\nvalue\t6\nvalue\t7\n"
                     "FrameEnd\n") +
             tail,
         5, 6, 7},
        {"an unknown key is passed over, the keys after it read",
         std::string("D3DFrame\nBogus\nScaleValue\nvalue\t2\nvalue\t3\nvalue\t4\nFrameEnd\n") + tail, 2, 3, 4},
        {"a missing scale line leaves the next key to the frame",
         std::string("D3DFrame\nScaleValue\nvalue\t2\nvalue\t3\nFrameEnd\n") + tail, 2, 3, 1},
    };
    for (const Case& c : cases) {
        int result = 0;
        std::unique_ptr<D3DBasicObject> frame = ReadBlock(c.text, 3.2, &scene, &result);
        EXPECT_EQ(1, result) << c.name;
        ExpectScale(frame.get(), c.x, c.y, c.z, c.name);
    }

    ExpectScale(ReadXmlTree("<Frame><Name>f</Name></Frame>", &scene).get(), 1, 1, 1, "XML without ScaleValue");
    ExpectScale(ReadXmlTree("<Frame><ScaleValue><X><Value>1</Value></X><Z><Value>2</Value></Z></ScaleValue></Frame>",
                            &scene)
                    .get(),
                1, 0, 2, "XML scale 1 0 2");
}
