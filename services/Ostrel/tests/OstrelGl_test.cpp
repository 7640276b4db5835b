// The 3D control of the plot control library on the GL display: a scenery
// file or string read into it changes what it draws, and a scene value bound
// to a registered double follows the samples. GL frames reach the control's
// window on the window's render thread, so the test waits for the picture
// it expects (a frame may also be dropped by the frame-rate limit, so each
// wait asks for frames again).

#include "Ostrel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dc.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "platform/wnd.h"
#include "testing/GlDisplayTest.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

// The control's picture as its pixels.
std::vector<COLORREF> Picture(HWND window) {
    CBitmap image;
    if (!platform::RenderWindow(window, &image)) return {};
    const CSize size = image.GetSize();
    std::vector<COLORREF> pixels;
    pixels.reserve((size_t)size.cx * size.cy);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) pixels.push_back(image.GetPixel(x, y));
    return pixels;
}

// Asks for frames until the picture satisfies `wanted` (two minutes at most,
// for a loaded machine); the picture it ended with.
std::vector<COLORREF> WaitForPicture(HWND window, const std::function<void()>& ask,
                                     const std::function<bool(const std::vector<COLORREF>&)>& wanted) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    std::vector<COLORREF> now;
    do {
        ask();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        now = Picture(window);
        if (!now.empty() && wanted(now)) return now;
    } while (std::chrono::steady_clock::now() < deadline);
    return now;
}

const char kScenery[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Scenery3D>\n"
    " <Sphere><Name>Ball</Name><Position>"
    "<X><VariableName>pos</VariableName><Value>0</Value></X></Position></Sphere>\n"
    "</Scenery3D>\n";

class OstrelGl : public testing_support::GlDisplayTest {};

TEST_F(OstrelGl, AScenerySetsWhatTheControlDrawsAndItsValuesFollowTheSamples) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr,
                                nullptr));
    const int control = AddOstrel(0, parent.m_hWnd, 0, 0, 320, 240, 0);
    ASSERT_GE(control, 0);
    // The control's window, and the GL window on it that shows the frames.
    HWND controlWindow = ::GetWindow(parent.m_hWnd, GW_CHILD);
    ASSERT_NE(controlWindow, nullptr);
    HWND window = ::GetWindow(controlWindow, GW_CHILD);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CreateCurve(control, "x", "y", "", ""), -1) << "no curves on a 3D control";
    EXPECT_EQ(ReadXMLDescriptionFromString(control, L"<Other><Frame/></Other>"), 1) << "no scenery: nothing read";
    EXPECT_EQ(ReadXMLDescriptionFromString(control, L"<Scenery3D><Frame>"), 0) << "malformed";

    // The default scenery first.
    auto any = [](const std::vector<COLORREF>&) { return true; };
    const std::vector<COLORREF> before = WaitForPicture(window, [&] { NextCamera(control); }, any);
    ASSERT_FALSE(before.empty());

    testing_support::TempDir folder;
    const std::wstring file = platform::Utf8ToWide(folder.write("ball.scn", kScenery));
    ASSERT_EQ(ReadXMLDescriptionFromFile(control, file.c_str()), 1);
    // The scene's value named its variable in the active manager.
    bool named = false;
    for (int i = 0; const wchar_t* name = GetRegisteredName(i); ++i) named = named || std::wstring(name) == L"pos";
    EXPECT_TRUE(named);
    auto differs = [&](const std::vector<COLORREF>& now) { return now != before; };
    const std::vector<COLORREF> loaded = WaitForPicture(window, [&] { NextCamera(control); }, differs);
    EXPECT_NE(loaded, before) << "the scenery changed what is drawn";

    // Samples of the bound double move the ball, and back.
    double pos = 0;
    RegisterMemoryPointer("pos", &pos);
    CreateNewRun();
    auto sample = [&](double value) {
        return [&, value] {
            pos = value;
            AddPoint();
            DrawLastPoint(control);
        };
    };
    const std::vector<COLORREF> left = WaitForPicture(window, sample(-2), [&](const auto& now) { return now != loaded; });
    EXPECT_NE(left, loaded);
    const std::vector<COLORREF> right = WaitForPicture(window, sample(2), [&](const auto& now) { return now != left; });
    EXPECT_NE(right, left);
    const std::vector<COLORREF> back = WaitForPicture(window, sample(-2), [&](const auto& now) { return now == left; });
    EXPECT_EQ(back, left) << "the same sample draws the same picture";

    DeleteOstrel(control);
    parent.DestroyWindow();
}

// A white box of rib 2 at the origin, in the scenery files' form.
#define OSTREL_WHITE_BOX                                                                                  \
    "<Cube><RibLength>2</RibLength><OverrideColor>true</OverrideColor><MeshColor>"                        \
    "<X><Value>1</Value></X><Y><Value>1</Value></Y><Z><Value>1</Value></Z></MeshColor></Cube>"

// The box and one light that lights only through the ambient term: every
// face shows the same grey, 0.8 of white.
const char kLitBoxScenery[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Scenery3D>\n" OSTREL_WHITE_BOX
    "<Light><Name>Room</Name><LightType>0</LightType><LightColor><Color>"
    "<X><Value>0.8</Value></X><Y><Value>0.8</Value></Y><Z><Value>0.8</Value></Z></Color></LightColor></Light>\n"
    "</Scenery3D>\n";

bool IsGrey(COLORREF c) { return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c); }

TEST_F(OstrelGl, ASceneryReadFromAStringOrAFileShowsItsBoxLitByItsOwnLights) {
    constexpr int kWidth = 320, kHeight = 240;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                                nullptr));
    const int control = AddOstrel(0, parent.m_hWnd, 0, 0, kWidth, kHeight, 0);
    ASSERT_GE(control, 0);
    HWND window = ::GetWindow(::GetWindow(parent.m_hWnd, GW_CHILD), GW_CHILD);
    ASSERT_NE(window, nullptr);
    auto redraw = [&] { NextCamera(control); };
    auto centre = [&](const std::vector<COLORREF>& now) { return now[(kHeight / 2) * kWidth + kWidth / 2]; };
    const std::vector<COLORREF> before = WaitForPicture(window, redraw, [](const auto&) { return true; });
    ASSERT_EQ(before.size(), (size_t)kWidth * kHeight);

    // The string holds no camera and no light: the scene read gets the
    // default cameras and lights, and the window looks through its camera at
    // the lit box, on the white background of a scene without grid or
    // picture.
    ASSERT_EQ(ReadXMLDescriptionFromString(control, L"<Scenery3D>" OSTREL_WHITE_BOX "</Scenery3D>"), 1);
    auto boxOnWhite = [&](const std::vector<COLORREF>& now) {
        const COLORREF box = centre(now);
        return now[0] == RGB(255, 255, 255) && now.back() == RGB(255, 255, 255) && IsGrey(box) &&
               GetRValue(box) > 100 && GetRValue(box) < 250;
    };
    const std::vector<COLORREF> read = WaitForPicture(window, redraw, boxOnWhite);
    ASSERT_TRUE(boxOnWhite(read)) << "centre " << std::hex << centre(read) << ", corner " << read[0];

    // The file's box, with the file's one light in place of the default
    // ones: every pixel is the background or the box's even grey, which no
    // light of the scene before adds to.
    testing_support::TempDir folder;
    const std::wstring file = platform::Utf8ToWide(folder.write("box.scn", kLitBoxScenery));
    ASSERT_EQ(ReadXMLDescriptionFromFile(control, file.c_str()), 1);
    auto evenGrey = [&](const std::vector<COLORREF>& now) {
        int box = 0;
        for (COLORREF c : now) {
            if (c == RGB(255, 255, 255)) continue;
            if (!IsGrey(c) || GetRValue(c) < 201 || GetRValue(c) > 207) return false;
            ++box;
        }
        return box > kWidth * kHeight / 50;
    };
    const std::vector<COLORREF> lit = WaitForPicture(window, redraw, evenGrey);
    int box = 0, off = 0;
    for (COLORREF c : lit) {
        if (c == RGB(255, 255, 255)) continue;
        (IsGrey(c) && GetRValue(c) >= 201 && GetRValue(c) <= 207 ? box : off) += 1;
    }
    EXPECT_TRUE(evenGrey(lit)) << box << " pixels of the even grey, " << off << " of other colours; centre " << std::hex
                               << centre(lit);

    // A string whose box has a rib that does not read and a child of a kind
    // the reader does not know: the box is read, and the log names both.
    {
        testing_support::LogCapture log;
        ASSERT_EQ(ReadXMLDescriptionFromString(control, L"<Scenery3D><Cube><Name>Box</Name><RibLength>two</RibLength>"
                                                        L"<Childs><Teapot/></Childs></Cube></Scenery3D>"),
                  1);
        std::vector<std::wstring> said;
        for (const std::wstring& text : log.texts())
            if (text.rfind(L"Ostrel: ", 0) == 0) said.push_back(text);
        EXPECT_EQ((std::vector<std::wstring>{
                      L"Ostrel: the scenery text: An object of the unknown kind \"Teapot\" was passed over",
                      L"Ostrel: the scenery text: Cannot read \"two\" as the value of Cube \"Box\"/RibLength"}),
                  said);
    }

    DeleteOstrel(control);
    parent.DestroyWindow();
}

}  // namespace
