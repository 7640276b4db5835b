// Windows on an X11 display: the private X server of the test program shows
// the platform's windows, and XTest plays the person.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/cursor.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/dlgres.h"
#include "platform/menu.h"
#include "platform/propsheet.h"
#include "platform/rect.h"
#include "platform/sync.h"
#include "platform/text.h"
#include "platform/tracker.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/DisplayTest.h"
#include "testing/SampleDialog.h"

using testing_support::DisplayTest;
using testing_support::FirstDifference;
using testing_support::Picture;

namespace {

enum {
    IDD_VALUE = 701,
    IDD_PAGE_ONE = 702,
    IDD_SPEED = 703,
    IDD_DISABLED_PAGE = 704,
    IDD_BROWSE_PAGE = 705,
    IDD_KIND = 706,
    IDC_VALUE_EDIT = 1200,
    IDC_VALUE_LABEL,
    IDC_MODE_CHECK,
    IDC_PAGE_TEXT,
    IDC_SLOW,
    IDC_MEDIUM,
    IDC_FAST,
    IDC_OPTIONS_GROUP,
    IDC_APPLY,
    IDC_BROWSE,
    IDC_SWEEP,
    IDC_FIT,
    IDC_TOLERANCE,
    IDC_RUNS_EDIT
};

const platform::DialogItemTemplate kValueItems[] = {
    {IDC_VALUE_LABEL, L"IDC_VALUE_LABEL", WC_STATIC, SS_LEFT, 0, 7, 9, 40, 8, L"&Value:"},
    {IDC_VALUE_EDIT, L"IDC_VALUE_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 50, 7, 60, 14, L""},
    {IDC_MODE_CHECK, L"IDC_MODE_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 7, 28, 100, 10, L"&Fast mode"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 40, 50, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 96, 50, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kValueDialog = {IDD_VALUE, L"IDD_VALUE", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                               0, 0, 0, 160, 72, L"Value", 8, L"MS Sans Serif",
                                               PLATFORM_ITEMS(kValueItems)};
const platform::DialogItemTemplate kPageItems[] = {
    {IDC_PAGE_TEXT, L"IDC_PAGE_TEXT", WC_STATIC, SS_LEFT, 0, 10, 10, 150, 20, L"The settings of the first page."},
    {IDC_VALUE_EDIT, L"IDC_VALUE_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 10, 34, 60, 14, L"7"},
};
const platform::DialogTemplate kPageOne = {IDD_PAGE_ONE, L"IDD_PAGE_ONE", WS_CHILD | WS_CAPTION | DS_SETFONT, 0, 0, 0,
                                           180, 80, L"First", 8, L"MS Sans Serif", PLATFORM_ITEMS(kPageItems)};
// A label, an edit, a group of radio buttons, a check box in a group box and a
// push button, each with a mnemonic.
const platform::DialogItemTemplate kSpeedItems[] = {
    {IDC_VALUE_LABEL, L"IDC_VALUE_LABEL", WC_STATIC, SS_LEFT, 0, 7, 9, 40, 8, L"&Value:"},
    {IDC_VALUE_EDIT, L"IDC_VALUE_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 50, 7, 60, 14, L""},
    {IDC_SLOW, L"IDC_SLOW", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 7, 28, 60, 10, L"&Slow"},
    {IDC_MEDIUM, L"IDC_MEDIUM", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 7, 40, 60, 10, L"&Medium"},
    {IDC_FAST, L"IDC_FAST", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 7, 52, 60, 10, L"F&ast"},
    {IDC_OPTIONS_GROUP, L"IDC_OPTIONS_GROUP", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 76, 18, 80, 24, L"&Options"},
    {IDC_MODE_CHECK, L"IDC_MODE_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 0, 80, 28, 70, 10,
     L"&Fast mode"},
    {IDC_APPLY, L"IDC_APPLY", WC_BUTTON, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 0, 96, 48, 50, 14, L"A&pply"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 0, 40, 70, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 96, 70, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kSpeedDialog = {IDD_SPEED, L"IDD_SPEED", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                               0, 0, 0, 160, 92, L"Speed", 8, L"MS Sans Serif",
                                               PLATFORM_ITEMS(kSpeedItems)};
// A page template as a resource editor makes it: a disabled child with a
// caption, which the sheet enables when it makes the page.
const platform::DialogItemTemplate kDisabledPageItems[] = {
    {IDC_MODE_CHECK, L"IDC_MODE_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 10, 10, 100, 10, L"&Fast mode"},
    {IDC_VALUE_EDIT, L"IDC_VALUE_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 10, 34, 60, 14, L""},
};
const platform::DialogTemplate kDisabledPage = {IDD_DISABLED_PAGE, L"IDD_DISABLED_PAGE",
                                                WS_CHILD | WS_DISABLED | WS_CAPTION | DS_SETFONT, 0, 0, 0, 180, 80,
                                                L"Options", 8, L"MS Sans Serif", PLATFORM_ITEMS(kDisabledPageItems)};
// A page with a push button of its own, as a file name with its browse button.
const platform::DialogItemTemplate kBrowsePageItems[] = {
    {IDC_VALUE_EDIT, L"IDC_VALUE_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 10, 10, 100, 14, L""},
    {IDC_BROWSE, L"IDC_BROWSE", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 116, 10, 50, 14, L"&Browse..."},
};
const platform::DialogTemplate kBrowsePage = {IDD_BROWSE_PAGE, L"IDD_BROWSE_PAGE",
                                              WS_CHILD | WS_DISABLED | WS_CAPTION | DS_SETFONT, 0, 0, 0, 180, 60,
                                              L"File", 8, L"MS Sans Serif", PLATFORM_ITEMS(kBrowsePageItems)};
// A group of radio buttons each of which is a tab stop, as several of the
// system's templates make them, between two edits.
const platform::DialogItemTemplate kKindItems[] = {
    {IDC_VALUE_EDIT, L"IDC_VALUE_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 7, 60, 14, L""},
    {IDC_SWEEP, L"IDC_SWEEP", WC_BUTTON, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 0, 7, 28, 70, 10, L"&Sweep"},
    {IDC_FIT, L"IDC_FIT", WC_BUTTON, BS_AUTORADIOBUTTON | WS_TABSTOP, 0, 7, 40, 70, 10, L"Curve &fit"},
    {IDC_TOLERANCE, L"IDC_TOLERANCE", WC_BUTTON, BS_AUTORADIOBUTTON | WS_TABSTOP, 0, 7, 52, 70, 10, L"&Tolerance"},
    {IDC_RUNS_EDIT, L"IDC_RUNS_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 0, 86, 28, 60, 14,
     L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 40, 70, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 96, 70, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kKindDialog = {IDD_KIND, L"IDD_KIND", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                              0, 0, 0, 160, 92, L"Kind", 8, L"MS Sans Serif", PLATFORM_ITEMS(kKindItems)};
const platform::ResourceEntry kResources[] = {PLATFORM_DIALOG(kValueDialog), PLATFORM_DIALOG(kPageOne),
                                              PLATFORM_DIALOG(kSpeedDialog), PLATFORM_DIALOG(kDisabledPage),
                                              PLATFORM_DIALOG(kBrowsePage),  PLATFORM_DIALOG(kKindDialog)};
PLATFORM_MODULE_RESOURCES(kResources);

class ValueDialog : public CDialog {
public:
    ValueDialog() : CDialog(IDD_VALUE) {}
    int m_value = 0;
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_VALUE_EDIT, m_value); }
    // The edit starts empty, so that what the person types is all it holds.
    BOOL OnInitDialog() override {
        BOOL result = CDialog::OnInitDialog();
        SetDlgItemTextW(m_hWnd, IDC_VALUE_EDIT, L"");
        return result;
    }
};

// A window class that paints a curve, as plot panels do, and records what
// it is told.
struct Recorded {
    std::vector<UINT> messages;
    std::vector<POINT> points;   // client points of button messages
    std::vector<SIZE> sizes;     // WM_SIZE client sizes
    SIZE minimum{0, 0};          // WM_GETMINMAXINFO's minimum track size (0: none)
    DWORD thread = 0;
};

LRESULT CALLBACK CurveProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Recorded* r = reinterpret_cast<Recorded*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            CDC* cdc = CDC::FromHandle(dc);
            RECT c;
            GetClientRect(hwnd, &c);
            cdc->FillSolidRect(&c, RGB(255, 255, 255));
            CPen pen(PS_SOLID, 2, RGB(200, 30, 30));
            CPen* old = cdc->SelectObject(&pen);
            for (int x = 0; x < c.right; ++x) {
                int y = c.bottom / 2 + static_cast<int>(std::lround(std::sin(x / 20.0) * c.bottom / 3.0));
                if (x == 0) cdc->MoveTo(x, y);
                else cdc->LineTo(x, y);
            }
            cdc->SelectObject(old);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_GETMINMAXINFO:
            if (r && r->minimum.cx) {
                auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
                info->ptMinTrackSize = POINT{r->minimum.cx, r->minimum.cy};
            }
            return 0;
        case WM_SIZE:
            if (r) r->sizes.push_back(SIZE{LOWORD(lParam), HIWORD(lParam)});
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
            if (r) {
                r->messages.push_back(message);
                r->points.push_back(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
                r->thread = GetCurrentThreadId();
            }
            return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void RegisterCurveClass() {
    // Windows of several threads register it once.
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSW cls{};
        cls.lpfnWndProc = &CurveProc;
        cls.lpszClassName = L"DisplayTestCurve";
        RegisterClassW(&cls);
    });
}

HWND MakeCurveWindow(DWORD style, int x, int y, int width, int height, Recorded* record) {
    RegisterCurveClass();
    HWND hwnd = CreateWindowExW(0, L"DisplayTestCurve", L"Curve", style, x, y, width, height, nullptr, nullptr, nullptr,
                                nullptr);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
    return hwnd;
}

POINT CentreOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A driver that waits for the person: the modal loop waits for input, and
// on its first idle turn `act` runs once (it plays the person through XTest).
class PersonDriver : public platform::UiDriver {
public:
    explicit PersonDriver(std::function<void(HWND)> act) : act_(std::move(act)) {}
    platform::ModalAction OnModalIdle(HWND dialog) override {
        if (act_) {
            auto act = std::move(act_);
            act_ = nullptr;
            act(dialog);
        }
        return platform::ModalAction::Wait;
    }
    int OnMessageBox(HWND, const std::wstring&, const std::wstring&, UINT) override { return IDOK; }
    UINT OnPopupMenu(HWND, HMENU) override { return 0; }
    bool OnFileDialog(HWND, const platform::FileDialogRequest&, platform::FileDialogAnswer*) override { return false; }
    bool OnFolderDialog(HWND, const std::wstring&, const std::wstring&, std::wstring*) override { return false; }
    bool OnColorDialog(HWND, COLORREF, COLORREF*) override { return false; }
    bool OnFontDialog(HWND, const LOGFONTW&, LOGFONTW*, COLORREF*) override { return false; }
    bool OnPrintDialog(HWND, platform::PrintSetup*) override { return false; }

private:
    std::function<void(HWND)> act_;
};

class DisplayWindows : public DisplayTest {};

// The caption reaches the server in both names a window has: _NET_WM_NAME in
// UTF-8 and WM_NAME in the older conventions (Latin-1 text as STRING, other
// text as COMPOUND_TEXT), so that a window manager or tool that reads only
// WM_NAME shows the same title, also after the program retitles the window.
TEST_F(DisplayWindows, TheCaptionIsTheXWindowsNameInEachEncoding) {
    Display* peer = XOpenDisplay(DisplayName().c_str());
    ASSERT_NE(peer, nullptr);
    // WM_NAME as UTF-8, and whether its type is STRING.
    auto wmName = [&](unsigned long window, bool* latin1) {
        XTextProperty property{};
        std::string text;
        if (!XGetWMName(peer, window, &property)) return text;
        *latin1 = property.encoding == XA_STRING;
        char** list = nullptr;
        int count = 0;
        if (Xutf8TextPropertyToTextList(peer, &property, &list, &count) >= Success && count > 0) text = list[0];
        if (list) XFreeStringList(list);
        XFree(property.value);
        return text;
    };
    struct Case {
        const char* name;
        const wchar_t* title;
        bool latin1;
    };
    const Case cases[] = {
        {"ASCII", L"Positions", true},
        {"Latin-1", L"Gr\u00f6\u00dfe \u00fc", true},
        {"beyond Latin-1", L"Gr\u00f6\u00dfe \u2013 \u65e5\u672c", false},
    };
    HWND top = CreateWindowExW(0, WC_STATIC, L"start", WS_POPUP | WS_CAPTION | WS_VISIBLE, 60, 60, 300, 120, nullptr,
                               nullptr, nullptr, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(top) != 0; }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWindowTextW(top, c.title);
        const std::string expected = platform::WideToUtf8(c.title);
        bool latin1 = !c.latin1;
        EXPECT_TRUE(PumpUntil([&] { return wmName(XWindowOf(top), &latin1) == expected; }))
            << wmName(XWindowOf(top), &latin1);
        EXPECT_EQ(latin1, c.latin1);
    }
    DestroyWindow(top);
    XCloseDisplay(peer);
}

// What the X window shows is what RenderWindow paints, exactly, for every
// kind of top-level window (modal ones looked at from inside their loops),
// and again after the program resizes it.
TEST_F(DisplayWindows, ScreenShowsRenderedPicture) {
    ASSERT_EQ(platform::CurrentDisplay(), platform::DisplayKind::X11);
    Recorded record;
    // Compares the screen with the rendered picture, resizes and compares again.
    auto check = [&](HWND top) {
        ASSERT_TRUE(IsWindow(top));
        Settle();
        ASSERT_NE(XWindowOf(top), 0u);
        Picture shown;
        ASSERT_TRUE(Screenshot(top, &shown));
        Picture rendered = Rendered(top);
        EXPECT_EQ(FirstDifference(shown, rendered), "");
        RECT before;
        GetWindowRect(top, &before);
        SetWindowPos(top, nullptr, 0, 0, before.right - before.left + 40, before.bottom - before.top + 30,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Settle();
        ASSERT_TRUE(Screenshot(top, &shown));
        EXPECT_EQ(shown.width, before.right - before.left + 40);
        rendered = Rendered(top);
        EXPECT_EQ(FirstDifference(shown, rendered), "");
        RECT geometry;
        ASSERT_TRUE(XGeometry(top, &geometry));
        RECT now;
        GetWindowRect(top, &now);
        EXPECT_EQ(CRect(geometry), CRect(now));
    };
    struct Case {
        const char* name;
        // Shows the window, calls the check with it and ends it.
        std::function<void()> run;
    };
    auto modeless = [&](const std::function<HWND()>& make, const std::function<void()>& destroy) {
        return [&, make, destroy] {
            HWND top = make();
            check(top);
            destroy();
            EXPECT_EQ(XWindowOf(top), 0u);
        };
    };
    ValueDialog dialog;
    CSampleDialog sample;
    CPropertySheet sheet(L"Settings");
    CPropertyPage page(IDD_PAGE_ONE);
    HWND curve = nullptr, popup = nullptr;
    const Case cases[] = {
        {"dialog with its edit focused", modeless(
                       [&] {
                           dialog.Create(IDD_VALUE);
                           dialog.ShowWindow(SW_SHOW);
                           // The caret shows after the text, on the screen and in the picture.
                           SetDlgItemTextW(dialog.m_hWnd, IDC_VALUE_EDIT, L"42");
                           ::SetFocus(::GetDlgItem(dialog.m_hWnd, IDC_VALUE_EDIT));
                           SendDlgItemMessageW(dialog.m_hWnd, IDC_VALUE_EDIT, EM_SETSEL, 2, 2);
                           return dialog.m_hWnd;
                       },
                       [&] { dialog.DestroyWindow(); })},
        {"sample dialog", modeless(
                              [&] {
                                  sample.Create(IDD_SAMPLE);
                                  sample.ShowWindow(SW_SHOW);
                                  return sample.m_hWnd;
                              },
                              [&] { sample.DestroyWindow(); })},
        {"property sheet", modeless(
                               [&] {
                                   sheet.AddPage(&page);
                                   sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
                                   return sheet.m_hWnd;
                               },
                               [&] { sheet.DestroyWindow(); })},
        {"plot window", modeless(
                            [&] {
                                curve = MakeCurveWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 40, 420, 300, &record);
                                return curve;
                            },
                            [&] { DestroyWindow(curve); })},
        {"popup list", modeless(
                           [&] {
                               popup = MakeCurveWindow(WS_POPUP | WS_BORDER | WS_VISIBLE, 300, 200, 160, 120, &record);
                               return popup;
                           },
                           [&] { DestroyWindow(popup); })},
        {"message box",
         [&] {
             WhileModal({[&] {
                 HWND box = FindWindowW(WC_DIALOG, L"Question");
                 if (!box || !XWindowOf(box)) return false;
                 check(box);
                 PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
                 return true;
             }});
             EXPECT_EQ(MessageBox(nullptr, L"Save the changes to the model before it is closed?", L"Question",
                                  MB_YESNOCANCEL | MB_ICONQUESTION),
                       IDNO);
         }},
        {"open menu",
         [&] {
             HMENU menu = CreatePopupMenu();
             AppendMenuW(menu, MF_STRING, 11, L"&Copy\tCtrl+C");
             AppendMenuW(menu, MF_STRING | MF_CHECKED, 12, L"&Grid");
             AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
             AppendMenuW(menu, MF_STRING | MF_GRAYED, 13, L"&Paste");
             HMENU sub = CreatePopupMenu();
             AppendMenuW(sub, MF_STRING, 14, L"Linear");
             AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&Scale");
             WhileModal({[&] {
                 HWND window = FindWindowW(L"#32768", nullptr);
                 if (!window || !XWindowOf(window)) return false;
                 check(window);
                 // The first item chooses.
                 RECT r;
                 GetWindowRect(window, &r);
                 Click(r.left + 30, r.top + 6);
                 return true;
             }});
             EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 240, 180, 0, nullptr, nullptr), 11);
             DestroyMenu(menu);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
    }
}

// A window's region (SetWindowRgn, as the splash window takes the shape of
// its picture) is its shape on the screen: the desktop shows where the region
// leaves the window out, whether the region came before the window was shown
// or after, and the whole window shows again once the region is taken away.
// Before, the X window stayed a rectangle with the window's own background
// where the region cut it.
TEST_F(DisplayWindows, AWindowsRegionIsItsShapeOnTheScreen) {
    Display* peer = XOpenDisplay(DisplayName().c_str());
    ASSERT_NE(peer, nullptr);
    const int left = 300, top = 200, width = 160, height = 120;
    // The screen's pixels over the window's place.
    auto screen = [&] {
        Picture p;
        XImage* image = XGetImage(peer, DefaultRootWindow(peer), left, top, width, height, AllPlanes, ZPixmap);
        if (!image) return p;
        p.width = width;
        p.height = height;
        p.pixels.resize(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                p.pixels[static_cast<size_t>(y) * width + x] = static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
        XDestroyImage(image);
        return p;
    };
    // An L: the upper half, and the left half of the lower half.
    auto lShape = [&] {
        CRgn region, foot;
        region.CreateRectRgn(0, 0, width, height / 2);
        foot.CreateRectRgn(0, height / 2, width / 2, height);
        region.CombineRgn(&region, &foot, RGN_OR);
        return static_cast<HRGN>(region.Detach());
    };
    // What the screen shows over the window: the desktop from `desktop`
    // where the L leaves the window out (or nowhere), the window's picture
    // elsewhere.
    auto wanted = [&](HWND window, const Picture& desktop, bool shaped) {
        Picture p = Rendered(window);
        if (p.width != width || p.height != height) return Picture{};
        if (shaped)
            for (int y = height / 2; y < height; ++y)
                for (int x = width / 2; x < width; ++x)
                    p.pixels[static_cast<size_t>(y) * width + x] = desktop.pixels[static_cast<size_t>(y) * width + x];
        return p;
    };
    Recorded record;
    for (const bool beforeShown : {true, false}) {
        SCOPED_TRACE(beforeShown ? "region set before the window was shown" : "region set on the shown window");
        Settle();
        const Picture desktop = screen();
        ASSERT_EQ(desktop.width, width);
        HWND window = MakeCurveWindow(WS_POPUP, left, top, width, height, &record);
        if (beforeShown) SetWindowRgn(window, lShape(), TRUE);
        ShowWindow(window, SW_SHOWNA);
        if (!beforeShown) {
            Settle();
            SetWindowRgn(window, lShape(), TRUE);
        }
        Picture seen;
        EXPECT_TRUE(PumpUntil([&] { return (seen = screen()) == wanted(window, desktop, true); }))
            << FirstDifference(seen, wanted(window, desktop, true));
        SetWindowRgn(window, nullptr, TRUE);
        EXPECT_TRUE(PumpUntil([&] { return (seen = screen()) == wanted(window, desktop, false); }))
            << FirstDifference(seen, wanted(window, desktop, false));
        DestroyWindow(window);
    }
    XCloseDisplay(peer);
}

// A shown window that SetParent takes out of its parent (as a plot panel
// goes full screen) shows on the screen as a top-level window of its own,
// with its picture; put back, its X window goes and the parent shows it in
// its own picture again.
TEST_F(DisplayWindows, AWindowTakenOutOfItsParentShowsOnTheScreen) {
    Recorded record;
    HWND top = MakeCurveWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, &record);
    HWND child = CreateWindowExW(0, L"DisplayTestCurve", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 20, 200, 120, top,
                                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(child);
    Settle();
    EXPECT_EQ(XWindowOf(child), 0u);

    SetParent(child, nullptr);
    SetWindowPos(child, HWND_TOPMOST, 0, 0, 320, 240, SWP_SHOWWINDOW);
    Settle();
    ASSERT_NE(XWindowOf(child), 0u);
    RECT placed{};
    ASSERT_TRUE(XGeometry(child, &placed));
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(placed.right, 320);
    EXPECT_EQ(placed.bottom, 240);
    Picture shown;
    ASSERT_TRUE(PumpUntil([&] { return Screenshot(child, &shown) && FirstDifference(shown, Rendered(child)).empty(); }))
        << FirstDifference(shown, Rendered(child));

    SetParent(child, top);
    SetWindowPos(child, HWND_TOP, 20, 20, 200, 120, SWP_SHOWWINDOW);
    Settle();
    EXPECT_EQ(XWindowOf(child), 0u);
    ASSERT_TRUE(PumpUntil([&] { return Screenshot(top, &shown) && FirstDifference(shown, Rendered(top)).empty(); }))
        << FirstDifference(shown, Rendered(top));
    DestroyWindow(top);
}

// A window drawn anew covers the siblings above it that it overlaps, and
// they paint again on top: when a property sheet's tabs change while a page
// shows (a page of another kind taking the place of the second one), the tab
// control beneath the page is drawn anew and the screen still shows the
// page's controls as they were.
TEST_F(DisplayWindows, APageStaysOnTheScreenWhenTheSheetsTabsChange) {
    CPropertySheet sheet(L"Representation");
    CPropertyPage first(IDD_PAGE_ONE), second(IDD_PAGE_ONE), third(IDD_PAGE_ONE);
    second.m_strCaption = L"Second";
    third.m_strCaption = L"Third";
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE));
    HWND top = sheet.m_hWnd;
    Settle();
    ASSERT_NE(XWindowOf(top), 0u);
    const Picture before = Rendered(top);
    RECT window{}, page{};
    GetWindowRect(top, &window);
    first.GetWindowRect(&page);
    page = RECT{page.left - window.left, page.top - window.top, page.right - window.left, page.bottom - window.top};

    sheet.RemovePage(1);
    sheet.AddPage(&third);
    EXPECT_EQ(0, sheet.GetActiveIndex());
    // The page's part of the screen, against its part of the picture before.
    auto pagePart = [&](const Picture& picture) {
        std::vector<uint32_t> part;
        for (int y = page.top; y < page.bottom; ++y)
            for (int x = page.left; x < page.right; ++x)
                part.push_back(picture.pixels[static_cast<size_t>(y) * picture.width + x]);
        return part;
    };
    Picture shown;
    EXPECT_TRUE(PumpUntil([&] {
        Settle();
        return Screenshot(top, &shown) && shown.width == before.width && pagePart(shown) == pagePart(before);
    }));
    sheet.DestroyWindow();
}

class DisplayInput : public DisplayTest {};

// GetMessage sleeps until the display thread hands it the click, which
// arrives as WM_LBUTTONDOWN at the client point under the pointer, even
// through a filter that names the window and the message.
TEST_F(DisplayInput, GetMessageWakesForClick) {
    Recorded record;
    HWND hwnd = MakeCurveWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, &record);
    Settle();
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    Click(origin.x + 25, origin.y + 17);
    MSG msg{};
    ASSERT_EQ(GetMessageW(&msg, hwnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(msg.hwnd, hwnd);
    EXPECT_EQ(static_cast<short>(LOWORD(msg.lParam)), 25);
    EXPECT_EQ(static_cast<short>(HIWORD(msg.lParam)), 17);
    EXPECT_TRUE(msg.wParam & MK_LBUTTON);
    DispatchMessageW(&msg);
    ASSERT_TRUE(PumpUntil([&] { return record.messages.size() >= 2; }));
    EXPECT_EQ(record.messages[1], static_cast<UINT>(WM_LBUTTONUP));
    DestroyWindow(hwnd);
}

// A rubber band the person drags: the tracker's loop waits for the pointer
// between moves (its queue runs empty while the button is down) and ends
// with the rectangle where the button comes up.
TEST_F(DisplayInput, ARubberBandFollowsThePersonUntilTheButtonComesUp) {
    class Band : public CWnd {
    public:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            if (message == WM_LBUTTONDOWN) {
                CRectTracker tracker;
                tracked = tracker.TrackRubberBand(this, CPoint(lParam), TRUE);
                rect = tracker.m_rect;
                done = true;
                return 0;
            }
            return CWnd::WindowProc(message, wParam, lParam);
        }
        BOOL tracked = FALSE;
        CRect rect;
        bool done = false;
    };
    Band band;
    ASSERT_TRUE(band.CreateEx(0, nullptr, L"Band", WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 300), nullptr, 0));
    Settle();
    POINT origin{0, 0};
    ClientToScreen(band.m_hWnd, &origin);
    MoveTo(origin.x + 20, origin.y + 20);
    // The press, then from inside the tracker's loop the moves (each once the
    // band has taken the one before) and the release.
    WhileModal({[&] {
                    Press(1);
                    return true;
                },
                [&] {
                    MoveTo(origin.x + 70, origin.y + 50);
                    return true;
                },
                [&] {
                    MoveTo(origin.x + 120, origin.y + 80);
                    return true;
                },
                [&] {
                    Release(1);
                    return true;
                }});
    ASSERT_TRUE(PumpUntil([&] { return band.done; }));
    EXPECT_TRUE(band.tracked);
    EXPECT_EQ(band.rect, CRect(20, 20, 120, 80));
    band.DestroyWindow();
}

// A person clicks into the edit, types 42 and clicks OK: the modal dialog
// ends with IDOK and 42 exchanged.
TEST_F(DisplayInput, DialogTakesClickTypingAndOk) {
    ValueDialog dialog;
    PersonDriver driver([this](HWND d) {
        POINT edit = CentreOf(GetDlgItem(d, IDC_VALUE_EDIT));
        Click(edit.x, edit.y);
        Tap(KeycodeOf(XK_4));
        Tap(KeycodeOf(XK_2));
        POINT ok = CentreOf(GetDlgItem(d, IDOK));
        Click(ok.x, ok.y);
    });
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_value, 42);
}

// A group box frames controls without covering them: a person's click on a
// check box or an edit inside it reaches the control (the box lets the
// pointer through, HTTRANSPARENT), and the click on the box's own frame
// goes to the window below.
TEST_F(DisplayInput, ControlsInsideAGroupBoxTakeThePointer) {
    HWND top = CreateWindowExW(0, L"Static", L"Group", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
    // The box first, so that it lies above the controls it frames.
    HWND group = CreateWindowExW(0, WC_BUTTON, L"Scaling", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 10, 10, 260, 120, top,
                                 nullptr, nullptr, nullptr);
    HWND check = CreateWindowExW(0, WC_BUTTON, L"Manual", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 20, 30, 100, 20, top,
                                 nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 20, 70, 100, 22,
                                top, nullptr, nullptr, nullptr);
    ASSERT_TRUE(group && check && edit);
    Settle();
    POINT c = CentreOf(check);
    Click(c.x, c.y);
    ASSERT_TRUE(PumpUntil([&] { return SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    POINT e = CentreOf(edit);
    Click(e.x, e.y);
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == edit; }));
    Tap(KeycodeOf(XK_4));
    Tap(KeycodeOf(XK_2));
    ASSERT_TRUE(PumpUntil([&] { return platform::WindowText(edit) == L"42"; })) << platform::WideToUtf8(platform::WindowText(edit));
    DestroyWindow(top);
}

// A page whose template is disabled, as page templates are, still takes the
// person's clicks once its sheet shows it: its check box checks, its edit
// takes the focus and the typing (the sheet enables the page it makes).
TEST_F(DisplayInput, ThePageOfADisabledTemplateTakesThePointer) {
    CPropertySheet sheet(L"Options");
    CPropertyPage page(IDD_DISABLED_PAGE);
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE));
    Settle();
    HWND check = GetDlgItem(page.m_hWnd, IDC_MODE_CHECK), edit = GetDlgItem(page.m_hWnd, IDC_VALUE_EDIT);
    ASSERT_TRUE(check && edit);
    POINT c = CentreOf(check);
    Click(c.x, c.y);
    EXPECT_TRUE(PumpUntil([&] { return SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    POINT e = CentreOf(edit);
    Click(e.x, e.y);
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == edit; }));
    Tap(KeycodeOf(XK_4));
    Tap(KeycodeOf(XK_2));
    EXPECT_TRUE(PumpUntil([&] { return platform::WindowText(edit) == L"42"; }))
        << platform::WideToUtf8(platform::WindowText(edit));
    sheet.DestroyWindow();
}

// A closed combo box takes the pointer on its box alone: the controls below
// it, where its list drops (a dialog template gives a combo box the height of
// its dropped list), take the person's clicks; dropped, the list takes them.
TEST_F(DisplayInput, TheControlsBelowAClosedComboBoxTakeThePointer) {
    HWND top = CreateWindowExW(0, L"Static", L"Combo", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 300, 220, nullptr,
                               nullptr, nullptr, nullptr);
    // The combo box first, so that its window lies above the controls below its box.
    HWND combo = CreateWindowExW(0, WC_COMBOBOX, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 10, 10,
                                 200, 160, top, nullptr, nullptr, nullptr);
    HWND check = CreateWindowExW(0, WC_BUTTON, L"Manual", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 20, 45, 100, 20, top,
                                 nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 20, 80, 100, 22,
                                top, nullptr, nullptr, nullptr);
    ASSERT_TRUE(combo && check && edit);
    for (const wchar_t* item : {L"stop_time", L"vMax", L"aMax", L"jMax"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    SetFocus(combo);
    Settle();
    POINT c = CentreOf(check);
    Click(c.x, c.y);
    EXPECT_TRUE(PumpUntil([&] { return SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    POINT e = CentreOf(edit);
    Click(e.x, e.y);
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == edit; }));
    Tap(KeycodeOf(XK_4));
    Tap(KeycodeOf(XK_2));
    EXPECT_TRUE(PumpUntil([&] { return platform::WindowText(edit) == L"42"; }))
        << platform::WideToUtf8(platform::WindowText(edit));
    // Dropped, the list lies over the edit and takes the press there.
    RECT box;
    GetWindowRect(combo, &box);
    Click(box.left + 20, box.top + 8);
    ASSERT_TRUE(PumpUntil([&] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
    // The fourth row (rows of 15 pixels from 22), over the edit.
    Click(e.x, box.top + 22 + 3 * 15 + 7);
    EXPECT_TRUE(PumpUntil([&] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(platform::WindowText(edit), L"42");
    DestroyWindow(top);
}

// An open list shows and takes the presses over the controls it drops onto,
// also over those that lie above the combo box in the z-order (made before
// it, as a dialog template's earlier controls are); closed, the box goes back
// to its place in the z-order, which is the tab order.
TEST_F(DisplayInput, AnOpenComboListLiesOverTheControlsAboveTheBox) {
    HWND top = CreateWindowExW(0, L"Static", L"Combo", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 300, 220, nullptr,
                               nullptr, nullptr, nullptr);
    HWND check = CreateWindowExW(0, WC_BUTTON, L"Manual", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 20, 60,
                                 150, 30, top, nullptr, nullptr, nullptr);
    HWND combo = CreateWindowExW(0, WC_COMBOBOX, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 10, 10,
                                 200, 160, top, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 20, 180, 100, 22, top,
                                nullptr, nullptr, nullptr);
    ASSERT_TRUE(check && combo && edit);
    for (const wchar_t* item : {L"Ramp", L"Trapezoidal", L"Sine", L"Cubic", L"Cycloidal"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    const auto order = [&] {
        std::vector<HWND> children;
        for (HWND c = GetWindow(top, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
        return children;
    };
    const std::vector<HWND> before = order();
    Settle();
    RECT box;
    GetWindowRect(combo, &box);
    Click(box.left + 20, box.top + 8);
    ASSERT_TRUE(PumpUntil([&] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
    // The fourth row (rows of 15 pixels from 22) lies over the check box.
    POINT row{box.left + 60, box.top + 22 + 3 * 15 + 7};
    RECT c;
    GetWindowRect(check, &c);
    ASSERT_TRUE(row.x >= c.left && row.x < c.right && row.y >= c.top && row.y < c.bottom);
    Click(row.x, row.y);
    EXPECT_TRUE(PumpUntil([&] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(order(), before);
    DestroyWindow(top);
}

// A static control without SS_NOTIFY lets the pointer through to the window
// below it, as a GL view's drawing surface (a static over the whole view)
// leaves the person's clicks to the view; with SS_NOTIFY it takes the click
// and its parent hears STN_CLICKED.
TEST_F(DisplayInput, AStaticTakesThePointerOnlyWithNotify) {
    struct Owner {
        int presses = 0;
        int clicked = 0;
        static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            auto* self = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            if (self && message == WM_LBUTTONDOWN) ++self->presses;
            if (self && message == WM_COMMAND && HIWORD(wParam) == STN_CLICKED) ++self->clicked;
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
    };
    WNDCLASSW cls{};
    cls.lpfnWndProc = &Owner::Proc;
    cls.lpszClassName = L"DisplayInputStaticOwner";
    RegisterClassW(&cls);
    for (const DWORD notify : {DWORD{0}, DWORD{SS_NOTIFY}}) {
        SCOPED_TRACE(notify ? "with SS_NOTIFY" : "without SS_NOTIFY");
        Owner owner;
        HWND top = CreateWindowExW(0, cls.lpszClassName, L"View", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 300, 200,
                                   nullptr, nullptr, nullptr, nullptr);
        SetWindowLongPtrW(top, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&owner));
        RECT client{};
        GetClientRect(top, &client);
        HWND surface = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | notify, 0, 0,
                                       client.right, client.bottom, top, nullptr, nullptr, nullptr);
        ASSERT_TRUE(surface);
        Settle();
        POINT c = CentreOf(surface);
        Click(c.x, c.y);
        ASSERT_TRUE(PumpUntil([&] { return owner.presses + owner.clicked == 1; }));
        EXPECT_EQ(owner.presses, notify ? 0 : 1);
        EXPECT_EQ(owner.clicked, notify ? 1 : 0);
        DestroyWindow(top);
    }
}

// With no UI driver installed, a modal dialog on the desktop waits for the
// person (no time limit), who clicks OK.
TEST_F(DisplayInput, ModalDialogWaitsForThePerson) {
    ASSERT_EQ(platform::GetUiDriver(), nullptr);
    struct Shown : ValueDialog {
        std::atomic<HWND> shown{nullptr};
        BOOL OnInitDialog() override {
            BOOL result = ValueDialog::OnInitDialog();
            SetDlgItemTextW(m_hWnd, IDC_VALUE_EDIT, L"17");
            shown = m_hWnd;
            return result;
        }
    } dialog;
    std::atomic<bool> ended{false};
    std::thread person([&] {
        // Until the dialog is on the screen, then OK is clicked again until
        // the dialog has ended: a click the server delivers before the
        // window is mapped reaches nothing. Bounded, so that a failure
        // cancels the dialog rather than hanging the test.
        for (int i = 0; i < 4000 && !ended; ++i) {
            HWND d = dialog.shown.load();
            if (d && XWindowOf(d) && IsWindowVisible(d)) {
                RECT ok;
                GetWindowRect(GetDlgItem(d, IDOK), &ok);
                Click((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
                for (int j = 0; j < 100 && !ended; ++j) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!ended) {
            if (HWND d = dialog.shown.load()) PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
    });
    const INT_PTR result = dialog.DoModal();
    ended = true;
    person.join();
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_value, 17);
}

// A modal dialog opens with the keyboard focus in its first control that
// takes the Tab key: what the person types without clicking goes there.
TEST_F(DisplayInput, AModalDialogTakesTypingInItsFirstControl) {
    ASSERT_EQ(platform::GetUiDriver(), nullptr);
    ValueDialog dialog;
    WhileModal({[&] {
                    HWND d = dialog.GetSafeHwnd();
                    return d && XWindowOf(d) && WaitForXFocus(d);
                },
                [&] {
                    Type("42");
                    return true;
                },
                [&] {
                    HWND edit = GetDlgItem(dialog.GetSafeHwnd(), IDC_VALUE_EDIT);
                    if (platform::WindowText(edit) != L"42") return false;
                    POINT ok = CentreOf(GetDlgItem(dialog.GetSafeHwnd(), IDOK));
                    Click(ok.x, ok.y);
                    return true;
                }});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_value, 42);
}

// When a modal dialog closes, the window that was active before it is
// active again, with the keyboard: its X window has the server's focus and
// the control that had the focus has it again, so that what the person
// types next reaches it with the pointer away from every window. So for a
// dialog without an owner (shown over the desktop) as for one owned.
TEST_F(DisplayInput, TheKeyboardGoesBackWhereItWasWhenAModalDialogCloses) {
    ASSERT_EQ(platform::GetUiDriver(), nullptr);
    Recorded record;
    HWND main = MakeCurveWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 300, 200, &record);
    HWND edit = CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 20, 20, 120, 24,
                                main, nullptr, nullptr, nullptr);
    SetFocus(edit);
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(main) && WaitForXFocus(main); }));
    // Keys go to the focused X window alone, not to the one under the pointer.
    MoveTo(1900, 1060);
    struct Case {
        const char* name;
        bool owned;
        const char* typed;
    };
    const Case cases[] = {{"without an owner", false, "7"}, {"owned", true, "8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWindowTextW(edit, L"");
        ValueDialog dialog;
        dialog.m_pParentWnd = c.owned ? CWnd::FromHandle(main) : CWnd::GetDesktopWindow();
        WhileModal({[&] {
            HWND d = dialog.GetSafeHwnd();
            if (!d || !XWindowOf(d) || !WaitForXFocus(d)) return false;
            Tap(KeycodeOf(XK_Escape));
            return true;
        }});
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(GetActiveWindow(), main);
        EXPECT_EQ(GetFocus(), edit);
        EXPECT_TRUE(WaitForXFocus(main));
        Type(c.typed);
        EXPECT_TRUE(PumpUntil([&] { return platform::WindowText(edit) == platform::Utf8ToWide(c.typed); }))
            << platform::WideToUtf8(platform::WindowText(edit));
    }
    DestroyWindow(main);
}

// Alt+F4 closes a dialog and nothing more: the Alt let go after it is no
// Alt alone, so the menu bar of the window under it stays out of keyboard
// mode and what the person types next reaches that window's edit.
TEST_F(DisplayInput, AltF4ClosesADialogWithoutTakingTheMenuBar) {
    ASSERT_EQ(platform::GetUiDriver(), nullptr);
    Recorded record;
    HWND main = MakeCurveWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 300, 200, &record);
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 41, L"&New");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    CWnd::FromHandle(main)->SetMenu(CMenu::FromHandle(bar));
    HWND edit = CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 20, 20, 120, 24,
                                main, nullptr, nullptr, nullptr);
    SetFocus(edit);
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(main) && WaitForXFocus(main); }));
    MoveTo(1900, 1060);
    ValueDialog dialog;
    dialog.m_pParentWnd = CWnd::FromHandle(main);
    WhileModal({[&] {
        HWND d = dialog.GetSafeHwnd();
        if (!d || !XWindowOf(d) || !WaitForXFocus(d)) return false;
        Key(KeycodeOf(XK_Alt_L), true);
        Tap(KeycodeOf(XK_F4));
        return true;
    }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_TRUE(WaitForXFocus(main));
    Key(KeycodeOf(XK_Alt_L), false);
    // A bar in keyboard mode would take the 7 and leave with Escape.
    Type("7");
    Tap(KeycodeOf(XK_Escape));
    EXPECT_TRUE(PumpUntil([&] { return platform::WindowText(edit) == L"7"; }));
    EXPECT_EQ(platform::GetMenuBarHighlight(main), -1);
    DestroyWindow(main);
    DestroyMenu(bar);
}

// The keys of a dialog: Tab reaches a group of radio buttons at its chosen
// one; Alt and a mnemonic ticks a check box, chooses a radio button, and
// puts the focus in the control after a label or a group box, and presses a
// push button; where the focus is on a button, the letter alone does. Each
// row: the keys, then where the focus is, which radio button is chosen,
// whether the check box is ticked and how often the push button was pressed.
TEST_F(DisplayInput, TabAndMnemonicsMoveTheFocusAndPressTheControls) {
    ASSERT_EQ(platform::GetUiDriver(), nullptr);
    struct SpeedDialog : CDialog {
        int applied = 0;
        SpeedDialog() : CDialog(IDD_SPEED) {}
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            ::CheckRadioButton(m_hWnd, IDC_SLOW, IDC_FAST, IDC_MEDIUM);
            return TRUE;
        }
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
            if (LOWORD(wParam) == IDC_APPLY && HIWORD(wParam) == BN_CLICKED) ++applied;
            return CDialog::OnCommand(wParam, lParam);
        }
    } dialog;
    struct Row {
        const char* keys;  // "tab", "alt+x" or a letter
        int focus;
        int chosen;
        bool ticked;
        int applied = 0;
    };
    const Row rows[] = {
        {"tab", IDC_MEDIUM, IDC_MEDIUM, false},    {"alt+f", IDC_MODE_CHECK, IDC_MEDIUM, true},
        {"alt+v", IDC_VALUE_EDIT, IDC_MEDIUM, true}, {"alt+a", IDC_FAST, IDC_FAST, true},
        {"tab", IDC_MODE_CHECK, IDC_FAST, true},     {"s", IDC_SLOW, IDC_SLOW, true},
        {"f", IDC_MODE_CHECK, IDC_SLOW, false},     {"alt+p", IDC_APPLY, IDC_SLOW, false, 1},
        {"alt+o", IDC_MODE_CHECK, IDC_SLOW, false, 1},
    };
    const auto press = [&](const std::string& keys) {
        if (keys == "tab") {
            Tap(KeycodeOf(XK_Tab));
        } else if (keys.rfind("alt+", 0) == 0) {
            Key(KeycodeOf(XK_Alt_L), true);
            Tap(KeycodeOf(static_cast<unsigned long>(keys[4])));
            Key(KeycodeOf(XK_Alt_L), false);
        } else {
            Tap(KeycodeOf(static_cast<unsigned long>(keys[0])));
        }
    };
    std::vector<std::function<bool()>> steps;
    steps.push_back([&] {
        HWND d = dialog.GetSafeHwnd();
        if (!d || !XWindowOf(d) || !WaitForXFocus(d) || GetFocus() != GetDlgItem(d, IDC_VALUE_EDIT)) return false;
        press(rows[0].keys);
        return true;
    });
    const size_t n = sizeof(rows) / sizeof(rows[0]);
    for (size_t i = 0; i < n; ++i)
        steps.push_back([&, i] {
            HWND d = dialog.GetSafeHwnd();
            const Row& row = rows[i];
            const int chosen = IsDlgButtonChecked(d, IDC_SLOW)     ? IDC_SLOW
                               : IsDlgButtonChecked(d, IDC_MEDIUM) ? IDC_MEDIUM
                               : IsDlgButtonChecked(d, IDC_FAST)   ? IDC_FAST
                                                                   : 0;
            if (GetFocus() != GetDlgItem(d, row.focus) || chosen != row.chosen ||
                (IsDlgButtonChecked(d, IDC_MODE_CHECK) == BST_CHECKED) != row.ticked || dialog.applied != row.applied)
                return false;
            if (i + 1 < n) press(rows[i + 1].keys);
            else Tap(KeycodeOf(XK_Escape));
            return true;
        });
    WhileModal(std::move(steps));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// The arrow keys go round a group of radio buttons, choosing as they go,
// past a group box that closes the group without a WS_GROUP of its own (the
// sample dialog's "When" box after its three buttons): before, the box took
// the focus for one press, which showed nothing and chose nothing.
TEST_F(DisplayInput, TheArrowsGoRoundARadioGroupPastItsGroupBox) {
    ASSERT_EQ(platform::GetUiDriver(), nullptr);
    CSampleDialog dialog;
    struct Row {
        unsigned long key;  // with Alt for a letter
        int chosen;         // which is also where the focus is
    };
    const Row rows[] = {{XK_o, IDC_ONCE_RADIO},    {XK_Down, IDC_ALWAYS_RADIO}, {XK_Down, IDC_NEVER_RADIO},
                        {XK_Down, IDC_ONCE_RADIO}, {XK_Up, IDC_NEVER_RADIO},    {XK_Right, IDC_ONCE_RADIO}};
    const auto press = [&](unsigned long key) {
        if (key == XK_o) {
            Key(KeycodeOf(XK_Alt_L), true);
            Tap(KeycodeOf(key));
            Key(KeycodeOf(XK_Alt_L), false);
        } else {
            Tap(KeycodeOf(key));
        }
    };
    std::vector<std::function<bool()>> steps;
    steps.push_back([&] {
        HWND d = dialog.GetSafeHwnd();
        if (!d || !XWindowOf(d) || !WaitForXFocus(d)) return false;
        press(rows[0].key);
        return true;
    });
    const size_t n = sizeof(rows) / sizeof(rows[0]);
    for (size_t i = 0; i < n; ++i)
        steps.push_back([&, i] {
            HWND d = dialog.GetSafeHwnd();
            if (GetFocus() != GetDlgItem(d, rows[i].chosen) || IsDlgButtonChecked(d, rows[i].chosen) != BST_CHECKED)
                return false;
            if (i + 1 < n) press(rows[i + 1].key);
            else Tap(KeycodeOf(XK_Escape));
            return true;
        });
    WhileModal(std::move(steps));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Tab and Shift+Tab enter a group of radio buttons once, at its chosen one,
// and leave it whole, also where each of its buttons is a tab stop: before,
// Tab from the chosen button went to the next button of the group and from
// there back to the chosen one, so the focus never left the group.
TEST_F(DisplayInput, TabLeavesARadioGroupWhoseButtonsAreAllTabStops) {
    ASSERT_EQ(platform::GetUiDriver(), nullptr);
    struct KindDialog : CDialog {
        KindDialog() : CDialog(IDD_KIND) {}
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            ::CheckRadioButton(m_hWnd, IDC_SWEEP, IDC_TOLERANCE, IDC_FIT);
            return TRUE;
        }
    } dialog;
    struct Row {
        bool back;
        int focus;
    };
    const Row rows[] = {{false, IDC_FIT}, {false, IDC_RUNS_EDIT}, {false, IDOK},   {true, IDC_RUNS_EDIT},
                        {true, IDC_FIT},  {true, IDC_VALUE_EDIT}, {false, IDC_FIT}};
    const auto press = [&](bool back) {
        if (back) Key(KeycodeOf(XK_Shift_L), true);
        Tap(KeycodeOf(XK_Tab));
        if (back) Key(KeycodeOf(XK_Shift_L), false);
    };
    std::vector<std::function<bool()>> steps;
    steps.push_back([&] {
        HWND d = dialog.GetSafeHwnd();
        if (!d || !XWindowOf(d) || !WaitForXFocus(d) || GetFocus() != GetDlgItem(d, IDC_VALUE_EDIT)) return false;
        press(rows[0].back);
        return true;
    });
    const size_t n = sizeof(rows) / sizeof(rows[0]);
    for (size_t i = 0; i < n; ++i)
        steps.push_back([&, i] {
            HWND d = dialog.GetSafeHwnd();
            // Tab chooses nothing.
            if (GetFocus() != GetDlgItem(d, rows[i].focus) || IsDlgButtonChecked(d, IDC_FIT) != BST_CHECKED) return false;
            if (i + 1 < n) press(rows[i + 1].back);
            else Tap(KeycodeOf(XK_Escape));
            return true;
        });
    WhileModal(std::move(steps));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Enter on a focused push button of a property page presses it, as Space
// does: the page hears the click (before, the sheet was told and the page's
// button did nothing). Enter on the sheet's own Cancel still cancels.
TEST_F(DisplayInput, EnterPressesTheFocusedButtonOfAPropertyPage) {
    ASSERT_EQ(platform::GetUiDriver(), nullptr);
    struct BrowsePage : CPropertyPage {
        int browsed = 0;
        BrowsePage() : CPropertyPage(IDD_BROWSE_PAGE) {}
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
            if (LOWORD(wParam) == IDC_BROWSE && HIWORD(wParam) == BN_CLICKED) ++browsed;
            return CPropertyPage::OnCommand(wParam, lParam);
        }
    } page;
    CPropertySheet sheet(L"Export");
    sheet.AddPage(&page);
    const auto focused = [&](HWND parent, int id) { return parent && GetFocus() == GetDlgItem(parent, id); };
    WhileModal({[&] {
                    HWND d = sheet.GetSafeHwnd();
                    if (!d || !XWindowOf(d) || !WaitForXFocus(d) || !focused(page.m_hWnd, IDC_VALUE_EDIT)) return false;
                    Tap(KeycodeOf(XK_Tab));
                    return true;
                },
                [&] {
                    if (!focused(page.m_hWnd, IDC_BROWSE)) return false;
                    Tap(KeycodeOf(XK_Return));
                    return true;
                },
                [&] {
                    if (page.browsed != 1) return false;
                    Tap(KeycodeOf(XK_space));
                    return true;
                },
                [&] {
                    if (page.browsed != 2) return false;
                    // The tab strip, OK, Cancel.
                    for (int i = 0; i < 3; ++i) Tap(KeycodeOf(XK_Tab));
                    return true;
                },
                [&] {
                    if (!focused(sheet.GetSafeHwnd(), IDCANCEL)) return false;
                    Tap(KeycodeOf(XK_Return));
                    return true;
                }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(page.browsed, 2);
}

// A dialog made hidden and shown afterwards (a modeless editor) opens with
// the keyboard focus in its first control that takes the Tab key: what the
// person types without clicking goes there.
TEST_F(DisplayInput, AModelessDialogShownAfterwardsTakesTypingInItsFirstControl) {
    ValueDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_VALUE, nullptr));
    HWND d = dialog.GetSafeHwnd();
    ASSERT_FALSE(IsWindowVisible(d));
    dialog.ShowWindow(SW_SHOW);
    HWND edit = GetDlgItem(d, IDC_VALUE_EDIT);
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(d) && WaitForXFocus(d); }));
    EXPECT_EQ(GetFocus(), edit);
    Type("42");
    EXPECT_TRUE(PumpUntil([&] { return platform::WindowText(edit) == L"42"; }));
    dialog.DestroyWindow();
}

// Under a German layout the key where a US keyboard has "y" types "z", and
// the dead circumflex followed by "e" types "ê".
TEST_F(DisplayInput, KeysTypeWhatTheLayoutSays) {
    // The keys by their place, found in the US layout.
    ASSERT_TRUE(RunTool({"setxkbmap", "-layout", "us"}).Succeeded());
    const unsigned yKey = KeycodeOf(XK_y), eKey = KeycodeOf(XK_e), graveKey = KeycodeOf(XK_grave);
    ASSERT_TRUE(yKey && eKey && graveKey);
    platform::ProcessResult german = RunTool({"setxkbmap", "-layout", "de"});
    ASSERT_TRUE(german.Succeeded()) << german.errorOutput << german.startError;
    ValueDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_VALUE));
    dialog.ShowWindow(SW_SHOW);
    Settle();
    POINT edit = CentreOf(dialog.GetDlgItem(IDC_VALUE_EDIT)->m_hWnd);
    Click(edit.x, edit.y);
    Tap(yKey);
    Tap(graveKey);  // the dead circumflex in the German layout
    Tap(eKey);
    const std::wstring wanted = L"z\u00ea";
    EXPECT_TRUE(PumpUntil([&] { return platform::user::Text(dialog.m_hWnd, IDC_VALUE_EDIT) == wanted; }))
        << platform::WideToUtf8(platform::user::Text(dialog.m_hWnd, IDC_VALUE_EDIT));
    dialog.DestroyWindow();
    RunTool({"setxkbmap", "-layout", "us"});
}

// A window that a window manager resizes below its minimum gets WM_SIZE
// within the minimum, and its X window is held there too.
TEST_F(DisplayInput, ResizeFromOutsideKeepsMinimum) {
    Recorded record;
    record.minimum = SIZE{300, 200};
    HWND hwnd = MakeCurveWindow(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, 150, 120, 400, 300, &record);
    Settle();
    record.sizes.clear();
    ResizeFromOutside(hwnd, 120, 90);
    ASSERT_TRUE(PumpUntil([&] { return !record.sizes.empty(); }));
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 200);
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(record.sizes.back().cx, client.right);
    EXPECT_EQ(record.sizes.back().cy, client.bottom);
    EXPECT_TRUE(PumpUntil([&] {
        RECT g;
        return XGeometry(hwnd, &g) && g.right - g.left == 300 && g.bottom - g.top == 200;
    }));
    // A size above the minimum is taken as it is.
    ResizeFromOutside(hwnd, 500, 350);
    ASSERT_TRUE(PumpUntil([&] { return !record.sizes.empty() && record.sizes.back().cx > client.right; }));
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.right - r.left, 500);
    EXPECT_EQ(r.bottom - r.top, 350);
    DestroyWindow(hwnd);
}

// Two threads each own a window; each takes only the clicks on its own.
TEST_F(DisplayInput, TwoThreadsTakeOnlyTheirOwnClicks) {
    struct Side {
        Recorded record;
        HWND hwnd = nullptr;
        DWORD thread = 0;
        int x = 0;
    };
    Side sides[2];
    sides[0].x = 80;
    sides[1].x = 600;
    std::mutex mutex;
    std::condition_variable changed;
    int ready = 0;
    std::thread threads[2];
    for (int i = 0; i < 2; ++i) {
        threads[i] = std::thread([&, i] {
            Side& s = sides[i];
            HWND hwnd = MakeCurveWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, s.x, 300, 300, 200, &s.record);
            MSG msg;
            PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // presents the picture
            {
                std::lock_guard<std::mutex> lock(mutex);
                s.hwnd = hwnd;
                s.thread = GetCurrentThreadId();
                ++ready;
            }
            changed.notify_all();
            while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
                std::lock_guard<std::mutex> lock(mutex);
                DispatchMessageW(&msg);
                changed.notify_all();
            }
            DestroyWindow(hwnd);
        });
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return ready == 2; }));
    }
    Settle();
    for (int i : {0, 1, 0}) {
        POINT c = CentreOf(sides[i].hwnd);
        Click(c.x, c.y);
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] {
            return sides[0].record.messages.size() == 4 && sides[1].record.messages.size() == 2;
        }));
        for (const Side& s : sides) {
            EXPECT_EQ(s.record.thread, s.thread);
            for (UINT m : s.record.messages) EXPECT_TRUE(m == WM_LBUTTONDOWN || m == WM_LBUTTONUP) << m;
        }
    }
    for (const Side& s : sides) PostThreadMessageW(s.thread, WM_QUIT, 0, 0);
    for (auto& t : threads) t.join();
}

// Where a person presses on a window's frame decides what happens: the
// caption and the sizing edges hand the move or resize to the window manager
// (_NET_WM_MOVERESIZE with the edge's direction), the close box closes it.
TEST_F(DisplayInput, FramePressesMoveSizeAndClose) {
    Recorded record;
    HWND hwnd = MakeCurveWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, 400, 300, &record);
    Settle();
    RECT r;
    GetWindowRect(hwnd, &r);
    const struct {
        const char* name;
        POINT at;  // in window coordinates
        LRESULT hit;
        long direction;
    } cases[] = {
        {"caption", {100, 12}, HTCAPTION, 8},     {"left edge", {1, 150}, HTLEFT, 7},
        {"right edge", {398, 150}, HTRIGHT, 3},   {"top edge", {200, 1}, HTTOP, 1},
        {"bottom edge", {200, 298}, HTBOTTOM, 5}, {"top left", {1, 1}, HTTOPLEFT, 0},
        {"top right", {398, 2}, HTTOPRIGHT, 2},   {"bottom left", {2, 297}, HTBOTTOMLEFT, 6},
        {"bottom right", {398, 298}, HTBOTTOMRIGHT, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const POINT screen{r.left + c.at.x, r.top + c.at.y};
        EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)), c.hit);
        Click(screen.x, screen.y);
        MoveResizeRequest request;
        ASSERT_TRUE(NextMoveResize(&request));
        EXPECT_EQ(request.window, XWindowOf(hwnd));
        EXPECT_EQ(request.direction, c.direction);
        EXPECT_EQ(request.at.x, screen.x);
        EXPECT_EQ(request.at.y, screen.y);
    }
    // The client area is no frame.
    EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(r.left + 200, r.top + 150)), HTCLIENT);
    // The close box at the caption's right end.
    const int side = GetSystemMetrics(SM_CYCAPTION) - 6;
    const POINT close{r.right - 4 - 3 - side / 2, r.top + 4 + 3 + side / 2};
    EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y)), HTCLOSE);
    Click(close.x, close.y);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(hwnd); }));
}

// A window that asked for WM_MOUSELEAVE gets it when the pointer moves to
// another window, and when it leaves the process's windows.
TEST_F(DisplayInput, LeavingAWindowSendsMouseLeave) {
    struct Watch {
        static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            auto* leaves = reinterpret_cast<std::vector<HWND>*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            if (message == WM_MOUSEMOVE) {
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
                TrackMouseEvent(&track);
            } else if (message == WM_MOUSELEAVE && leaves) {
                leaves->push_back(hwnd);
            }
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
    };
    WNDCLASSW cls{};
    cls.lpfnWndProc = &Watch::Proc;
    cls.lpszClassName = L"DisplayTestWatch";
    RegisterClassW(&cls);
    std::vector<HWND> leaves;
    HWND top = CreateWindowExW(0, L"DisplayTestWatch", L"Watch", WS_POPUP | WS_VISIBLE, 300, 300, 300, 100, nullptr,
                               nullptr, nullptr, nullptr);
    HWND a = CreateWindowExW(0, L"DisplayTestWatch", L"", WS_CHILD | WS_VISIBLE, 0, 0, 150, 100, top, nullptr,
                             nullptr, nullptr);
    HWND b = CreateWindowExW(0, L"DisplayTestWatch", L"", WS_CHILD | WS_VISIBLE, 150, 0, 150, 100, top, nullptr,
                             nullptr, nullptr);
    for (HWND h : {top, a, b}) SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&leaves));
    Settle();
    MoveTo(350, 350);  // over a
    MoveTo(360, 352);
    MoveTo(500, 350);  // over b
    ASSERT_TRUE(PumpUntil([&] { return leaves.size() == 1; }));
    EXPECT_EQ(leaves[0], a);
    MoveTo(510, 352);
    MoveTo(1500, 900);  // over no window of ours
    ASSERT_TRUE(PumpUntil([&] { return leaves.size() == 2; }));
    EXPECT_EQ(leaves[1], b);
    DestroyWindow(top);
}

// The cursor a window sets for WM_SETCURSOR is what the desktop shows: the
// I-beam over an edit, the arrow beside it.
TEST_F(DisplayInput, CursorFollowsWmSetCursor) {
    ValueDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_VALUE));
    dialog.ShowWindow(SW_SHOW);
    Settle();
    const POINT edit = CentreOf(dialog.GetDlgItem(IDC_VALUE_EDIT)->m_hWnd);
    MoveTo(edit.x, edit.y);
    EXPECT_TRUE(PumpUntil([&] { return CursorName() == "xterm"; })) << CursorName();
    RECT r;
    GetWindowRect(dialog.m_hWnd, &r);
    MoveTo(r.left + 10, r.bottom - 10);
    EXPECT_TRUE(PumpUntil([&] { return CursorName() == "left_ptr"; })) << CursorName();
    dialog.DestroyWindow();
}

// A window made after the cursor was set shows that cursor: the I-beam set
// for an earlier window stays the cursor, so the new dialog's edit, which
// sets it again, changes nothing and must find it shown already.
TEST_F(DisplayInput, AWindowMadeAfterTheCursorWasSetShowsIt) {
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
    ValueDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_VALUE));
    RECT r;
    GetWindowRect(dialog.m_hWnd, &r);
    MoveTo(r.right + 20, r.bottom + 20);
    dialog.ShowWindow(SW_SHOW);
    Settle();
    const POINT edit = CentreOf(dialog.GetDlgItem(IDC_VALUE_EDIT)->m_hWnd);
    MoveTo(edit.x, edit.y);
    EXPECT_TRUE(PumpUntil([&] { return CursorName() == "xterm"; })) << CursorName();
    dialog.DestroyWindow();
}

}  // namespace

// A press on a slider or on a tab strip gives it the focus, so that the keys
// the person presses next go to it: Right moves the thumb a line, Left
// chooses the tab before; the edit that had the focus keeps its text.
TEST_F(DisplayInput, APressOnASliderOrATabStripGivesItTheKeys) {
    CSampleDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_SAMPLE, nullptr));
    dialog.ShowWindow(SW_SHOW);
    Settle();
    HWND d = dialog.m_hWnd, edit = GetDlgItem(d, IDC_NAME_EDIT);
    HWND slider = GetDlgItem(d, IDC_SLIDER), tabs = GetDlgItem(d, IDC_TABS);
    ASSERT_TRUE(edit && slider && tabs);
    const std::wstring name = platform::WindowText(edit);
    auto focusTheEdit = [&] {
        POINT e = CentreOf(edit);
        Click(e.x, e.y);
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == edit; }));
    };

    focusTheEdit();
    // On the thumb (at 25 of 0..100), so that the press leaves it where it is.
    RECT s;
    GetClientRect(slider, &s);
    POINT thumb{8 + (s.right - 16) / 4, s.bottom / 2};
    ClientToScreen(slider, &thumb);
    Click(thumb.x, thumb.y);
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == slider; }));
    const LRESULT pressed = SendMessageW(slider, TBM_GETPOS, 0, 0);
    Tap(KeycodeOf(XK_Right));
    EXPECT_TRUE(PumpUntil([&] { return SendMessageW(slider, TBM_GETPOS, 0, 0) == pressed + 1; }))
        << SendMessageW(slider, TBM_GETPOS, 0, 0) << " for " << pressed + 1;

    focusTheEdit();
    RECT item{};
    SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    POINT second{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(tabs, &second);
    Click(second.x, second.y);
    ASSERT_TRUE(PumpUntil([&] { return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == 1; }));
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == tabs; }));
    Tap(KeycodeOf(XK_Left));
    EXPECT_TRUE(PumpUntil([&] { return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == 0; }));
    EXPECT_EQ(platform::WindowText(edit), name);
    dialog.DestroyWindow();
}
