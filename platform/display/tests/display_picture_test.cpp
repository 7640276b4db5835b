// Pictures on the private X server as other programs read them back: the
// pixels of a window through a second connection, each of the 32 bits that
// a screenshot tool takes.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/ctrlconst.h"
#include "platform/dc.h"
#include "platform/image.h"
#include "platform/winapi.h"
#include "platform/winconst.h"
#include "testing/DisplayTest.h"

using testing_support::DisplayTest;

namespace {

class DisplayPictures : public DisplayTest {};

// Every bit of a pixel as the server sent it (XGetPixel keeps only the bits
// of the image's depth).
unsigned long PixelBits(const XImage* image, int x, int y) {
    const auto* at = reinterpret_cast<const unsigned char*>(image->data) + static_cast<ptrdiff_t>(y) * image->bytes_per_line +
                     static_cast<ptrdiff_t>(x) * (image->bits_per_pixel / 8);
    unsigned long pixel = 0;
    for (int i = 0; i < image->bits_per_pixel / 8; ++i) {
        const int shift = image->byte_order == LSBFirst ? 8 * i : 8 * (image->bits_per_pixel / 8 - 1 - i);
        pixel |= static_cast<unsigned long>(at[i]) << shift;
    }
    return pixel;
}

// The first pixel of the X window whose bits beyond the visual's colours are
// not all set, as "x,y: 0x..."; empty when every pixel is opaque. `seen` is
// false when the window could not be read.
std::string FirstTransparentPixel(Display* peer, unsigned long window, bool* seen) {
    *seen = false;
    XWindowAttributes a;
    if (!XGetWindowAttributes(peer, window, &a)) return {};
    int left = 0, top = 0;
    Window child = 0;
    XTranslateCoordinates(peer, window, DefaultRootWindow(peer), 0, 0, &left, &top, &child);
    XImage* image = XGetImage(peer, DefaultRootWindow(peer), left, top, static_cast<unsigned>(a.width),
                              static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (!image) return {};
    *seen = true;
    const unsigned long colours = a.visual->red_mask | a.visual->green_mask | a.visual->blue_mask;
    const unsigned long all = image->bits_per_pixel >= 32 ? 0xFFFFFFFFul : (1ul << image->bits_per_pixel) - 1;
    std::string first;
    for (int y = 0; y < a.height && first.empty(); ++y)
        for (int x = 0; x < a.width && first.empty(); ++x) {
            const unsigned long pixel = PixelBits(image, x, y);
            if ((pixel | colours) != all) {
                char text[64];
                std::snprintf(text, sizeof text, "%d,%d: 0x%08lx", x, y, pixel);
                first = text;
            }
        }
    XDestroyImage(image);
    return first;
}

// A window's pixels on the screen are opaque for a program that reads the
// 32 bits of each (a screenshot tool that takes the fourth byte as alpha):
// a bitmap in a static (the units editor's introduction picture, loaded from
// its PNG data), a bitmap put with BitBlt, and the caret of an edit drawn
// over them. Before, the bitmaps' pixels came through with a fourth
// byte of 0 while everything drawn around them had 0xFF, so such a tool
// showed each picture as a white (transparent) box, and the caret's
// inverting flipped the byte of the pixels under it.
TEST_F(DisplayPictures, PicturesOnTheScreenAreOpaque) {
    Display* peer = XOpenDisplay(DisplayName().c_str());
    ASSERT_NE(peer, nullptr);
    platform::Image stripes;
    ASSERT_TRUE(stripes.Create(40, 30, RGB(240, 220, 120)));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; x += 4) stripes.SetPixel(x, y, RGB(40, 80, 170));
    CBitmap bitmap;
    ASSERT_TRUE(stripes.ToBitmap(&bitmap));
    HWND top = CreateWindowExW(0, WC_DIALOG, L"Pictures", WS_POPUP | WS_CAPTION | WS_VISIBLE, 120, 100, 300, 200,
                               nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    HWND picture = CreateWindowExW(0, WC_STATIC, L"", WS_CHILD | WS_VISIBLE | SS_BITMAP | WS_BORDER, 10, 10, 60, 50,
                                   top, nullptr, nullptr, nullptr);
    SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap.GetSafeHandle()));
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDIT, L"42", WS_CHILD | WS_VISIBLE, 10, 80, 120, 24, top,
                                nullptr, nullptr, nullptr);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 2, 2);
    Settle();
    // The bitmap again, put on the window's client area by BitBlt.
    {
        HDC dc = GetDC(top);
        CDC* window = CDC::FromHandle(dc);
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(window));
        CBitmap* old = memory.SelectObject(&bitmap);
        window->BitBlt(150, 10, 40, 30, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
        ReleaseDC(top, dc);
    }
    Settle();
    ASSERT_NE(XWindowOf(top), 0u);
    // The stripes are on the screen.
    testing_support::Picture shown;
    ASSERT_TRUE(Screenshot(top, &shown));
    RECT client{};
    GetClientRect(top, &client);
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    RECT frame{};
    GetWindowRect(top, &frame);
    const size_t at = static_cast<size_t>(origin.y - frame.top + 10) * static_cast<size_t>(shown.width) +
                      static_cast<size_t>(origin.x - frame.left + 150);
    ASSERT_LT(at + 1, shown.pixels.size());
    EXPECT_EQ(shown.pixels[at], 0x2850AAu);
    EXPECT_EQ(shown.pixels[at + 1], 0xF0DC78u);
    bool seen = false;
    EXPECT_EQ(FirstTransparentPixel(peer, XWindowOf(top), &seen), "");
    EXPECT_TRUE(seen);
    DestroyWindow(top);
    XCloseDisplay(peer);
}

}  // namespace
