// The trees' picture pairs: all pairs or none, and each picture blended over
// the ground colour by its alpha as Python's imaging library blends the
// drawn PNG.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "multibody/TreeImages.h"
#include "platform/ctrlconst.h"
#include "platform/dc.h"
#include "platform/listctrl.h"
#include "platform/winconst.h"
#include "testing/RunPython.h"
#include "testing/TestData.h"

namespace tree_images_test {

// Covers the all-or-none rule from both sides of a pair: in the second and third cases the first
// pair is good, yet nothing of it may stay in the list once the second pair fails.
TEST(TreeImages, EveryPairIsAddedOrNoneWhenAPictureIsMissing) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> pairs;
        // Counts pairs, not pictures: two good pairs give 2 here and 4 images in the list.
        int added;
    };
    const Case cases[] = {
        {"two pairs", {{174, 1174}, {209, 1209}}, 2},
        {"a missing normal picture", {{174, 1174}, {99999, 1209}}, 0},
        {"a missing selected picture", {{174, 1174}, {209, 99999}}, 0},
        {"a picture of another type", {{174, 275}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageList list;
        // A fresh, empty list for each case, so the image count below comes from this case's pairs
        // alone.
        ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24, 0, 1));
        EXPECT_EQ(multibody::AddTreeImagePairs(list, c.pairs), c.added);
        EXPECT_EQ(list.GetImageCount(), 2 * c.added);
    }
}

TEST(TreeImages, APictureIsBlendedOverTheGroundByItsAlpha) {
    // The body picture has transparent and opaque pixels.
    const std::string path = testing_support::TestDataFile(__FILE__, "../../images/174.png");
    // Must stay equal to the ground tuple in the Python script, or the two blends differ wherever
    // alpha is below 255.
    const COLORREF ground = RGB(10, 200, 30);
    CBitmap picture;
    ASSERT_TRUE(multibody::LoadBlendedPicture(174, L"PNG", ground, picture));
    ASSERT_EQ(picture.GetSize(), CSize(16, 16));
    // The script rounds by adding 127 before dividing by 255. A channel of 100 with alpha 128 over
    // ground 10 gives (12800 + 1270 + 127) // 255 = 55; alpha 0 gives the ground itself.
    const std::string expected = RunPython(
        "import sys\n"
        "from PIL import Image\n"
        "image = Image.open(sys.argv[1]).convert('RGBA')\n"
        "ground = (10, 200, 30)\n"
        "for y in range(16):\n"
        "    for x in range(16):\n"
        "        r, g, b, a = image.getpixel((x, y))\n"
        "        print(' '.join(str((v * a + u * (255 - a) + 127) // 255) for v, u in zip((r, g, b), ground)))\n",
        path);
    // Read row by row, y outside and x inside, in the order the script prints.
    std::istringstream lines(expected);
    int transparent = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int r = -1, g = -1, b = -1;
            ASSERT_TRUE(lines >> r >> g >> b) << expected.substr(0, 200);
            const COLORREF pixel = picture.GetPixel(x, y);
            // One step of difference per channel is allowed, so the two blends may round
            // differently.
            EXPECT_NEAR(GetRValue(pixel), r, 1) << x << "," << y;
            EXPECT_NEAR(GetGValue(pixel), g, 1) << x << "," << y;
            EXPECT_NEAR(GetBValue(pixel), b, 1) << x << "," << y;
            // Counts exact matches with the ground; without one, the picture would not have shown
            // that the ground comes through.
            transparent += pixel == ground;
        }
    EXPECT_GT(transparent, 0);
}

}  // namespace tree_images_test
