// The brick game's window on the desktop: the image library's own X11 display
// window, on the display that DISPLAY names (never the private X server of the
// GL contexts). It opens only for a person: with a UI driver installed (a
// test) or without a display the game gets no window.
//
// The image library is compiled here with its X11 display, and inside a
// namespace of this file, so that its classes, built differently elsewhere
// (without a display), are other classes here.

// What the library includes, included first and outside the namespace (its
// file headers it includes itself).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <fnmatch.h>
#include <pthread.h>
#include <sys/time.h>
#include <sys/types.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#define cimg_display 1
#define cimg_verbosity 0
namespace brick_window {
#include <CImg.h>
}  // namespace brick_window

#include "app/BrickGame.h"
#include "platform/uidriver.h"

namespace {

using brick_window::cimg_library::CImg;
using brick_window::cimg_library::CImgDisplay;
namespace cimg = brick_window::cimg_library::cimg;

class DesktopDisplay : public BrickGameDisplay {
public:
    DesktopDisplay(const unsigned char* planes, int width, int height, const std::string& title)
        : display(CImg<unsigned char>(planes, width, height, 1, 3, false), title.c_str(), 0, false, false) {
        // The drawing area in the middle of the screen.
        display.move((CImgDisplay::screen_width() - width) / 2, (CImgDisplay::screen_height() - height) / 2);
    }

    void Show(const unsigned char* planes, int width, int height) override {
        display.display(CImg<unsigned char>(planes, width, height, 1, 3, true));
    }
    int PointerX() override { return display.mouse_x(); }
    int PointerY() override { return display.mouse_y(); }
    unsigned Buttons() override { return display.button(); }
    unsigned Key() override {
        const unsigned key = display.key();
        if (key == cimg::keyESC) return BrickGame::kEscape;
        if (key == cimg::keyQ) return BrickGame::kLetterQ;
        return key;
    }
    bool IsClosed() override { return display.is_closed(); }
    bool IsResized() override { return display.is_resized(); }
    void Resize(int width, int height) override { display.resize(width, height); }
    void SetTitle(const std::string& title) override { display.set_title("%s", title.c_str()); }
    void MovePointer(int x, int y) override { display.set_mouse(x, y); }
    void ShowPointer(bool shown) override {
        if (shown)
            display.show_mouse();
        else
            display.hide_mouse();
    }
    void WaitForEvent() override { display.wait(); }
    uint64_t Milliseconds() override { return cimg::time(); }
    void Sleep(uint64_t milliseconds) override { cimg::sleep(static_cast<unsigned int>(milliseconds)); }

private:
    CImgDisplay display;
};

}  // namespace

std::unique_ptr<BrickGameDisplay> MakeDesktopBrickGameDisplay(const unsigned char* planes, int width, int height,
                                                              const std::string& title, std::wstring& why) {
    if (platform::GetUiDriver()) {
        why = L"a UI driver is installed, so nobody plays";
        return nullptr;
    }
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        why = L"DISPLAY is not set";
        return nullptr;
    }
    cimg::exception_mode(0);
    try {
        return std::make_unique<DesktopDisplay>(planes, width, height, title);
    } catch (const brick_window::cimg_library::CImgException& fault) {
        why = L"the window could not be opened on " + std::wstring(name, name + std::strlen(name));
        return nullptr;
    }
}
