// Icons with pixels from icon resources, drawn with their transparency.
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/dc.h"
#include "platform/image.h"
#include "platform/resources.h"
#include "platform/winapi.h"

TEST(Icons, IconResourcesLoadWithPixelsAndDrawWithTransparency) {
    // A 16 x 16 icon: a red opaque square in the middle of a transparent field,
    // with a half-transparent blue column at the left.
    platform::Image image;
    ASSERT_TRUE(image.Create(16, 16));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) image.SetPixel(x, y, RGB(0, 0, 0), 0);
        image.SetPixel(0, y, RGB(0, 0, 255), 128);
    }
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) image.SetPixel(x, y, RGB(255, 0, 0));
    static std::string png;
    ASSERT_TRUE(image.Encode(platform::ImageFormat::Png, &png));
    static const std::string garbage = "not an image";
    static platform::ResourceEntry entries[2];
    entries[0] = {RT_ICON, MAKEINTRESOURCE(5001), 0, png.data(), png.size()};
    entries[1] = {RT_ICON, MAKEINTRESOURCE(5002), 0, garbage.data(), garbage.size()};
    platform::ResourceRegistration registration(entries, 2);

    HICON icon = LoadIconW(nullptr, MAKEINTRESOURCE(5001));
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(icon, LoadIconW(nullptr, MAKEINTRESOURCE(5001)));  // shared
    SIZE size = platform::IconSize(icon);
    EXPECT_EQ(16, size.cx);
    EXPECT_EQ(16, size.cy);
    EXPECT_EQ(nullptr, LoadIconW(nullptr, MAKEINTRESOURCE(5002)));  // does not decode
    EXPECT_EQ(nullptr, LoadIconW(nullptr, MAKEINTRESOURCE(5003)));  // missing

    // The application's LoadIcon gives the same icon; without a resource a named handle.
    CWinApp app(L"Icons");
    EXPECT_EQ(icon, app.LoadIcon(5001));
    HICON named = app.LoadIcon(5003);
    EXPECT_NE(nullptr, named);
    EXPECT_EQ(0, platform::IconSize(named).cx);

    // Drawn on white: the square is red, the field stays white, the column blends.
    CBitmap target;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(target.CreateBitmap(40, 40, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&target);
    dc.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
    EXPECT_TRUE(DrawIcon(dc.m_hDC, 10, 10, icon));
    EXPECT_FALSE(DrawIcon(dc.m_hDC, 10, 10, named));
    EXPECT_FALSE(DrawIcon(nullptr, 10, 10, icon));
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(18, 18));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(12, 12));
    COLORREF blend = dc.GetPixel(10, 15);
    EXPECT_NEAR(127, GetRValue(blend), 3);
    EXPECT_NEAR(255, GetBValue(blend), 1);
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(5, 5));  // outside the icon
    dc.SelectObject(old);
    EXPECT_TRUE(DestroyIcon(icon));
}
