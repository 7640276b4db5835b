// Icons with pixels from icon resources, drawn with their transparency.
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/image.h"
#include "platform/paint.h"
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

namespace {

// PNG data of a size x size icon: transparent, with an opaque square of
// `color` from size/4 to 3*size/4 (the whole icon when `full`).
std::string IconPng(int size, COLORREF color, bool full) {
    platform::Image image;
    EXPECT_TRUE(image.Create(size, size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            bool inside = full || (x >= size / 4 && x < 3 * size / 4 && y >= size / 4 && y < 3 * size / 4);
            image.SetPixel(x, y, inside ? color : RGB(0, 0, 0), inside ? 255 : 0);
        }
    std::string png;
    EXPECT_TRUE(image.Encode(platform::ImageFormat::Png, &png));
    return png;
}

// Icons 5101 (16 x 16, a red square in a transparent field) and 5102 (32 x 32,
// all green). Resource tables belong to the module that holds them: static.
struct TestIcons {
    std::string red = IconPng(16, RGB(255, 0, 0), false);
    std::string green = IconPng(32, RGB(0, 160, 0), true);
    platform::ResourceEntry entries[2] = {{RT_ICON, MAKEINTRESOURCE(5101), 0, red.data(), red.size()},
                                          {RT_ICON, MAKEINTRESOURCE(5102), 0, green.data(), green.size()}};
    platform::ResourceRegistration registration{entries, 2};
    HICON square = LoadIconW(nullptr, MAKEINTRESOURCE(5101));
    HICON big = LoadIconW(nullptr, MAKEINTRESOURCE(5102));
};

const TestIcons& Loaded() {
    static TestIcons icons;
    return icons;
}

bool IsGrey(COLORREF c) { return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c); }

}  // namespace

TEST(Icons, ButtonsAndStaticControlsPaintTheirPictures) {
    const TestIcons& icons = Loaded();
    ASSERT_NE(nullptr, icons.square);
    const COLORREF face = GetSysColor(COLOR_BTNFACE), red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    CBitmap bitmap;  // 10 x 6, blue
    {
        ASSERT_TRUE(bitmap.CreateBitmap(10, 6, 1, 32, nullptr));
        CDC mem;
        ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
        CBitmap* old = mem.SelectObject(&bitmap);
        mem.FillSolidRect(0, 0, 10, 6, blue);
        mem.SelectObject(old);
    }
    HBITMAP hbitmap = static_cast<HBITMAP>(bitmap.m_hObject);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 200, 120, nullptr, nullptr));
    CButton iconButton, bitmapButton;
    ASSERT_TRUE(iconButton.Create(L"Send", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_ICON, CRect(10, 10, 50, 40), &parent, 1));
    ASSERT_TRUE(bitmapButton.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP, CRect(10, 60, 50, 90), &parent, 2));
    EXPECT_EQ(nullptr, iconButton.SetIcon(icons.square));
    EXPECT_EQ(icons.square, iconButton.GetIcon());
    EXPECT_EQ(nullptr, iconButton.GetBitmap());  // the picture is an icon
    bitmapButton.SetBitmap(hbitmap);
    EXPECT_EQ(hbitmap, bitmapButton.GetBitmap());
    CStatic corner, centred, picture;
    ASSERT_TRUE(corner.Create(L"", WS_CHILD | WS_VISIBLE | SS_ICON, CRect(100, 10, 140, 50), &parent, 3));
    ASSERT_TRUE(centred.Create(L"", WS_CHILD | WS_VISIBLE | SS_ICON | SS_CENTERIMAGE, CRect(100, 60, 140, 100), &parent, 4));
    ASSERT_TRUE(picture.Create(L"", WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_CENTERIMAGE, CRect(150, 10, 190, 40), &parent, 5));
    corner.SetIcon(icons.square);
    EXPECT_EQ(0, centred.SendMessage(STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icons.square)));
    picture.SetBitmap(hbitmap);
    EXPECT_EQ(icons.square, centred.GetIcon());
    EXPECT_EQ(nullptr, centred.GetBitmap());
    EXPECT_EQ(hbitmap, picture.GetBitmap());

    // The icon button's picture is centred inside its 2-pixel edge: at (10 + 12, 10 + 7).
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(parent, &image));
    EXPECT_EQ(red, image.GetPixel(22 + 8, 17 + 8));
    EXPECT_EQ(face, image.GetPixel(22 + 1, 17 + 1));  // transparent part of the icon
    EXPECT_EQ(face, image.GetPixel(22 + 12, 17 + 12));
    EXPECT_EQ(blue, image.GetPixel(10 + 20, 60 + 15));  // the bitmap button
    EXPECT_EQ(red, image.GetPixel(100 + 4, 10 + 4));     // SS_ICON: at the top left
    EXPECT_EQ(face, image.GetPixel(100 + 16, 10 + 8));
    EXPECT_EQ(red, image.GetPixel(100 + 12 + 4, 60 + 12 + 4));  // SS_CENTERIMAGE: centred
    EXPECT_EQ(face, image.GetPixel(100 + 4, 60 + 4));
    EXPECT_EQ(blue, image.GetPixel(150 + 15, 10 + 12));  // the bitmap: 15..25 x 12..18
    EXPECT_EQ(face, image.GetPixel(150 + 14, 10 + 12));

    // Pressed, the picture moves by one pixel; disabled, it is grey.
    iconButton.SetState(TRUE);
    CBitmap pressed;
    ASSERT_TRUE(platform::RenderWindow(parent, &pressed));
    EXPECT_EQ(red, pressed.GetPixel(22 + 12, 17 + 12));
    EXPECT_EQ(face, pressed.GetPixel(22 + 4, 17 + 4));
    iconButton.SetState(FALSE);
    iconButton.EnableWindow(FALSE);
    CBitmap disabled;
    ASSERT_TRUE(platform::RenderWindow(parent, &disabled));
    // Greyed: the red's luminance at half strength over the face.
    COLORREF greyed = disabled.GetPixel(22 + 8, 17 + 8);
    EXPECT_TRUE(IsGrey(greyed)) << std::hex << greyed;
    EXPECT_NEAR(299 * 255 / 1000 / 2 + GetRValue(face) / 2, GetRValue(greyed), 3);
    EXPECT_EQ(face, disabled.GetPixel(22 + 1, 17 + 1));
    parent.DestroyWindow();
}

TEST(Icons, TheCaptionShowsTheSmallIconOrTheBigOneMadeSmall) {
    const TestIcons& icons = Loaded();
    ASSERT_NE(nullptr, icons.big);
    CWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"Title", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 0, 200, 100, nullptr, nullptr));
    // The caption bar runs from (3, 3) for 20 pixels; a 16-pixel icon sits at (5, 5).
    // Where the title begins: the first dark pixel of the caption from the left.
    auto titleStart = [](const CBitmap& image) {
        for (int x = 3; x < 120; ++x)
            for (int y = 5; y < 21; ++y)
                if (GetRValue(image.GetPixel(x, y)) < 100 && GetGValue(image.GetPixel(x, y)) < 100) return x;
        return -1;
    };
    CBitmap plain;
    ASSERT_TRUE(platform::RenderWindow(w, &plain));
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), plain.GetPixel(6, 6));
    int plainStart = titleStart(plain);
    EXPECT_GE(plainStart, 9);
    EXPECT_LT(plainStart, 5 + 16 + 4);

    w.SetIcon(icons.big, TRUE);  // 32 x 32, drawn at 16 x 16
    CBitmap withBig;
    ASSERT_TRUE(platform::RenderWindow(w, &withBig));
    EXPECT_EQ(RGB(0, 160, 0), withBig.GetPixel(5 + 8, 5 + 8));
    EXPECT_EQ(RGB(0, 160, 0), withBig.GetPixel(5 + 14, 5 + 14));
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), withBig.GetPixel(5 + 17, 5 + 8));
    EXPECT_GE(titleStart(withBig), 5 + 16 + 4);

    w.SetIcon(icons.square, FALSE);  // the small icon wins
    CBitmap withSmall;
    ASSERT_TRUE(platform::RenderWindow(w, &withSmall));
    EXPECT_EQ(RGB(255, 0, 0), withSmall.GetPixel(5 + 8, 5 + 8));
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), withSmall.GetPixel(5 + 1, 5 + 1));
    w.DestroyWindow();
}
