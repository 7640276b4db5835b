// The person at the desktop as the UI driver: with no driver installed,
// message boxes and popup menus are windows on the private X server that
// XTest works as a person would.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/bars.h"
#include "platform/commdlg.h"
#include "platform/commctrl.h"
#include "platform/ctrlconst.h"
#include "platform/ole.h"
#include "platform/paint.h"
#include "platform/rect.h"
#include "platform/wnd.h"
#include "platform/files.h"
#include "platform/dlgres.h"
#include "platform/docview.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "platform/text.h"
#include "platform/winconst.h"
#include "platform/cursor.h"
#include "platform/sync.h"
#include "platform/detail/display_calls.h"
#include "platform/detail/x_connection.h"
#include "platform/display.h"
#include "testing/DisplayTest.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "platform/process.h"

using testing_support::DisplayTest;
using testing_support::FirstDifference;

namespace {

class DisplayPerson : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        ASSERT_EQ(platform::GetUiDriver(), nullptr);
    }

    // The centre of a window, in screen coordinates.
    static POINT Centre(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

// What a person does to a box, and the answer it gives.
struct BoxCase {
    const char* name;
    UINT type;
    // Clicks this button (0: presses `key` instead).
    int click;
    unsigned long key;
    int answer;
};

TEST_F(DisplayPerson, MessageBoxTakesTheButtonsAndKeys) {
    const BoxCase cases[] = {
        {"click No", MB_YESNOCANCEL, IDNO, 0, IDNO},
        {"click Retry", MB_RETRYCANCEL | MB_ICONWARNING, IDRETRY, 0, IDRETRY},
        {"Enter takes the default button", MB_YESNO | MB_DEFBUTTON2, 0, XK_Return, IDNO},
        {"Escape cancels", MB_OKCANCEL, 0, XK_Escape, IDCANCEL},
        {"Escape in a box with OK alone is OK", MB_OK, 0, XK_Escape, IDOK},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND box = nullptr;
        WhileModal({[&] {
            box = FindWindowW(WC_DIALOG, L"Person");
            if (!box || !XWindowOf(box) || !WaitForXFocus(box)) return false;
            if (c.click) {
                const POINT at = Centre(GetDlgItem(box, c.click));
                Click(at.x, at.y);
            } else {
                Tap(KeycodeOf(c.key));
            }
            return true;
        }});
        EXPECT_EQ(MessageBox(nullptr, L"The run ended.\nKeep its results?", L"Person", c.type), c.answer);
        EXPECT_FALSE(IsWindow(box));
    }
}

// A box without Cancel stays up for Escape and the close request, and
// answers the button the person then clicks (their input is handled in the
// order it was given).
TEST_F(DisplayPerson, MessageBoxWithoutCancelWaitsForAnAnswer) {
    WhileModal({[&] {
        HWND box = FindWindowW(WC_DIALOG, L"Person");
        if (!box || !XWindowOf(box) || !WaitForXFocus(box)) return false;
        Tap(KeycodeOf(XK_Escape));
        PostMessageW(box, WM_CLOSE, 0, 0);
        const POINT at = Centre(GetDlgItem(box, IDYES));
        Click(at.x, at.y);
        return true;
    }});
    EXPECT_EQ(MessageBox(nullptr, L"Overwrite the file?", L"Person", MB_YESNO), IDYES);
}

// While a modal box is up, the window it disabled takes no clicks, neither on
// itself nor on its children: a person's click on a child of the owner is
// dropped, and only the box's own button answers.
TEST_F(DisplayPerson, TheChildrenOfAWindowAModalBoxDisabledTakeNoClicks) {
    struct Owner {
        int clicks = 0;
        static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            auto* self = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            if (self && message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) ++self->clicks;
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
    } owner;
    WNDCLASSW cls{};
    cls.lpfnWndProc = &Owner::Proc;
    cls.lpszClassName = L"DisplayPersonDisabledOwner";
    RegisterClassW(&cls);
    HWND top = CreateWindowExW(0, cls.lpszClassName, L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 700, 500,
                               nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(top, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&owner));
    HWND button = CreateWindowExW(0, WC_BUTTON, L"Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 90, 30, top,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(601)), nullptr, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(top) != 0; }));
    const POINT go = Centre(button);
    // Enabled, the button takes the person's click.
    Click(go.x, go.y);
    ASSERT_TRUE(PumpUntil([&] { return owner.clicks == 1; }));
    WhileModal({[&] {
        HWND box = FindWindowW(WC_DIALOG, L"Person");
        if (!box || !XWindowOf(box) || !WaitForXFocus(box)) return false;
        EXPECT_FALSE(IsWindowEnabled(top));
        // The button lies beside the box, not under it.
        RECT r{};
        GetWindowRect(box, &r);
        EXPECT_FALSE(go.x >= r.left && go.x < r.right && go.y >= r.top && go.y < r.bottom);
        Click(go.x, go.y);
        const POINT ok = Centre(GetDlgItem(box, IDOK));
        Click(ok.x, ok.y);
        return true;
    }});
    EXPECT_EQ(MessageBox(top, L"The run ended.", L"Person", MB_OK), IDOK);
    EXPECT_EQ(owner.clicks, 1);
    EXPECT_TRUE(IsWindowEnabled(top));
    DestroyWindow(top);
}

// A window the program activates comes to the front, as on the window system:
// over the window that covered it, with the window it owns above it and a
// topmost window still above all.
TEST_F(DisplayPerson, AnActivatedWindowComesToTheFrontWithWhatItOwnsAbove) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = &DefWindowProcW;
    cls.lpszClassName = L"DisplayPersonStacked";
    RegisterClassW(&cls);
    auto make = [](const wchar_t* title, int at, HWND owner, DWORD exStyle) {
        return CreateWindowExW(exStyle, L"DisplayPersonStacked", title, WS_POPUP | WS_CAPTION | WS_VISIBLE, at, at,
                               260, 180, owner, nullptr, nullptr, nullptr);
    };
    HWND lower = make(L"Lower", 100, nullptr, 0);
    HWND owned = make(L"Owned", 130, lower, 0);
    HWND upper = make(L"Upper", 160, nullptr, 0);
    HWND topmost = make(L"Topmost", 190, nullptr, WS_EX_TOPMOST);
    ASSERT_TRUE(PumpUntil([&] {
        return XAbove(upper, owned) && XAbove(owned, lower) && XAbove(topmost, upper);
    }));
    SetActiveWindow(upper);
    SetActiveWindow(lower);
    EXPECT_TRUE(PumpUntil([&] { return XAbove(lower, upper) && XAbove(owned, lower) && XAbove(topmost, owned); }))
        << "lower above upper: " << XAbove(lower, upper) << ", owned above lower: " << XAbove(owned, lower)
        << ", topmost above owned: " << XAbove(topmost, owned);
    EXPECT_TRUE(WaitForXFocus(lower));
    for (HWND w : {topmost, upper, owned, lower}) DestroyWindow(w);
}

// A window that a topmost window owns comes above it, as a dialog that a
// topmost wizard opens must: activated (its modal loop activates it), it
// went below its owner, which as a topmost window was raised over it, and
// the person saw the wizard, disabled, in place of the dialog.
TEST_F(DisplayPerson, AWindowOwnedByATopmostWindowComesAboveIt) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = &DefWindowProcW;
    cls.lpszClassName = L"DisplayPersonOwnedByTopmost";
    RegisterClassW(&cls);
    auto make = [](const wchar_t* title, int at, HWND owner, DWORD exStyle) {
        return CreateWindowExW(exStyle, L"DisplayPersonOwnedByTopmost", title, WS_POPUP | WS_CAPTION | WS_VISIBLE,
                               at, at, 260, 180, owner, nullptr, nullptr, nullptr);
    };
    HWND other = make(L"Other", 100, nullptr, 0);
    HWND sheet = make(L"Sheet", 130, nullptr, WS_EX_TOPMOST);
    HWND chooser = make(L"Chooser", 160, sheet, 0);
    HWND box = make(L"Box", 190, chooser, 0);
    SetActiveWindow(other);
    SetActiveWindow(chooser);
    EXPECT_TRUE(PumpUntil([&] { return XAbove(chooser, sheet) && XAbove(box, chooser) && XAbove(sheet, other); }))
        << "chooser above sheet: " << XAbove(chooser, sheet) << ", box above chooser: " << XAbove(box, chooser)
        << ", sheet above other: " << XAbove(sheet, other);
    SetActiveWindow(other);
    SetActiveWindow(box);
    EXPECT_TRUE(PumpUntil([&] { return XAbove(box, chooser) && XAbove(chooser, sheet) && XAbove(sheet, other); }));
    for (HWND w : {box, chooser, sheet, other}) DestroyWindow(w);
}

// A window that owns the menus and records WM_INITMENUPOPUP.
struct MenuOwner {
    static std::vector<HMENU>& Opened() {
        static std::vector<HMENU> opened;
        return opened;
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_INITMENUPOPUP) Opened().push_back(reinterpret_cast<HMENU>(wParam));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    MenuOwner() {
        WNDCLASSW cls{};
        cls.lpfnWndProc = &Proc;
        cls.lpszClassName = L"DisplayPersonMenuOwner";
        RegisterClassW(&cls);
        hwnd = CreateWindowExW(0, cls.lpszClassName, L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 500, 400,
                               nullptr, nullptr, nullptr, nullptr);
        Opened().clear();
    }
    ~MenuOwner() { DestroyWindow(hwnd); }
    HWND hwnd = nullptr;
};

// The menu windows open now, the first level first (each opens right of
// the one before).
std::vector<HWND> MenuWindows() {
    std::vector<HWND> windows;
    HWND any = FindWindowW(L"#32768", nullptr);
    if (!any) return windows;
    for (HWND w = GetWindow(any, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassNameW(w, name, 16);
        if (std::wstring(name) == L"#32768") windows.push_back(w);
    }
    std::sort(windows.begin(), windows.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.left < rb.left;
    });
    return windows;
}

// The screen point inside item `index` of a menu window whose items are all
// of one height (no separators), `count` of them.
POINT ItemPoint(HWND window, int index, int count) {
    RECT r;
    GetWindowRect(window, &r);
    const int itemHeight = (r.bottom - r.top - 2) / count;
    return POINT{r.left + 30, r.top + 1 + itemHeight * index + itemHeight / 2};
}

enum : UINT { kOpen = 21, kSave, kExport, kLinear, kLog, kQuit };

// A menu: Open, Save, Scale > (Linear, Log), Export (greyed), Quit.
HMENU MakeMenu(HMENU* scale) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kOpen, L"&Open");
    AppendMenuW(menu, MF_STRING, kSave, L"&Save\tCtrl+S");
    *scale = CreatePopupMenu();
    AppendMenuW(*scale, MF_STRING, kLinear, L"&Linear");
    AppendMenuW(*scale, MF_STRING, kLog, L"L&ogarithmic");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(*scale), L"S&cale");
    AppendMenuW(menu, MF_STRING | MF_GRAYED, kExport, L"&Export");
    AppendMenuW(menu, MF_STRING, kQuit, L"&Quit");
    return menu;
}
constexpr int kItems = 5;

struct MenuCase {
    const char* name;
    std::vector<std::function<bool(HWND owner)>> steps;
    UINT chosen;
};

TEST_F(DisplayPerson, PopupMenuTakesPointerAndKeys) {
    auto keys = [](std::vector<unsigned long> syms) {
        return [syms](HWND owner) {
            if (MenuWindows().empty() || !WaitForXFocus(owner)) return false;
            // The pointer off the menu, so that it highlights nothing.
            RECT r;
            GetWindowRect(owner, &r);
            MoveTo(r.right - 20, r.bottom - 20);
            for (unsigned long sym : syms) Tap(KeycodeOf(sym));
            return true;
        };
    };
    auto clickItem = [](int level, int index, int count) {
        return [=](HWND) {
            std::vector<HWND> windows = MenuWindows();
            if (static_cast<int>(windows.size()) <= level || !XWindowOf(windows[static_cast<size_t>(level)]))
                return false;
            const POINT at = ItemPoint(windows[static_cast<size_t>(level)], index, count);
            Click(at.x, at.y);
            return true;
        };
    };
    auto hoverItem = [](int index) {
        return [=](HWND) {
            std::vector<HWND> windows = MenuWindows();
            if (windows.empty() || !XWindowOf(windows[0])) return false;
            const POINT at = ItemPoint(windows[0], index, kItems);
            MoveTo(at.x, at.y);
            return true;
        };
    };
    const MenuCase cases[] = {
        {"a click on an item", {clickItem(0, 1, kItems)}, kSave},
        {"a click on a greyed item does nothing", {clickItem(0, 3, kItems), clickItem(0, 4, kItems)}, kQuit},
        {"Down twice and Enter", {keys({XK_Down, XK_Down, XK_Return})}, kSave},
        {"Up from none goes to the last item", {keys({XK_Up, XK_Return})}, kQuit},
        {"Escape dismisses", {keys({XK_Escape})}, 0},
        {"a mnemonic chooses", {keys({XK_q})}, kQuit},
        {"Right opens the submenu and Enter chooses in it", {keys({XK_Down, XK_Down, XK_Down, XK_Right, XK_Down, XK_Return})},
         kLog},
        {"the mnemonic of a submenu opens it", {keys({XK_c, XK_o})}, kLog},
        {"hovering opens the submenu", {hoverItem(2), clickItem(1, 0, 2)}, kLinear},
        {"a press outside the menu dismisses",
         {[](HWND owner) {
             if (MenuWindows().empty()) return false;
             RECT r;
             GetWindowRect(owner, &r);
             Click(r.right - 20, r.bottom - 20);
             return true;
         }},
         0},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        MenuOwner owner;
        HMENU scale = nullptr;
        HMENU menu = MakeMenu(&scale);
        std::vector<std::function<bool()>> steps;
        for (const auto& step : c.steps) steps.push_back([&owner, step] { return step(owner.hwnd); });
        WhileModal(steps);
        // The menu opens over the owner, clear of the point a press outside uses.
        EXPECT_EQ(static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD, 120, 120, 0, owner.hwnd, nullptr)), c.chosen);
        EXPECT_TRUE(MenuWindows().empty());
        ASSERT_FALSE(MenuOwner::Opened().empty());
        EXPECT_EQ(MenuOwner::Opened().front(), menu);
        if (c.chosen == kLinear || c.chosen == kLog) {
            EXPECT_EQ(MenuOwner::Opened().back(), scale);
        }
        DestroyMenu(menu);
    }
}

// Without TPM_RETURNCMD the choice reaches the owner as WM_COMMAND.
TEST_F(DisplayPerson, PopupMenuPostsTheCommand) {
    MenuOwner owner;
    HMENU scale = nullptr;
    HMENU menu = MakeMenu(&scale);
    WhileModal({[&] {
        std::vector<HWND> windows = MenuWindows();
        if (windows.empty() || !XWindowOf(windows[0])) return false;
        const POINT at = ItemPoint(windows[0], 0, kItems);
        Click(at.x, at.y);
        return true;
    }});
    EXPECT_TRUE(TrackPopupMenu(menu, 0, 150, 150, 0, owner.hwnd, nullptr));
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, owner.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), kOpen);
    DestroyMenu(menu);
}

// ---- drags between programs ----

class DisplayDrags : public DisplayPerson {
protected:
// The other program of a drag (tests/data/xdnd_peer.py, with the
// distribution's python3-xlib): started against the private server, what it
// prints read line by line.
class Peer {
public:
    explicit Peer(const std::vector<std::string>& arguments) {
        platform::ProcessOptions options;
        options.arguments = {"/usr/bin/python3", testing_support::TestDataFile(__FILE__, "xdnd_peer.py")};
        options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
        options.environment = DisplayPerson::ToolEnvironment();
        options.input = platform::ChildStream::Null;
        options.output = platform::ChildStream::Pipe;
        options.error = platform::ChildStream::Pipe;
        std::string error;
        child_ = platform::Process::Start(options, &error);
        EXPECT_TRUE(child_) << error;
    }
    // Whether it printed a line starting with `start` (the line in *line),
    // the caller's thread pumping its messages meanwhile.
    bool Said(const std::string& start, std::string* line = nullptr) {
        const bool found = DisplayPerson::PumpUntil([&] {
            if (!child_) return true;
            child_->Pump(10);
            said_ += child_->TakeOutput();
            errors_ += child_->TakeErrorOutput();
            return FindLine(start, line);
        });
        return found && child_ && FindLine(start, line);
    }
    std::string Transcript() const { return said_ + errors_; }
    // Whether it ended, and with success.
    bool Ended() {
        if (!child_ || !DisplayPerson::PumpUntil([&] { return child_->Wait(10); })) return false;
        const platform::ProcessExit exit = child_->Exit();
        return exit.kind == platform::ProcessExit::Kind::Exited && exit.code == 0;
    }

private:
    bool FindLine(const std::string& start, std::string* line) const {
        size_t at = 0;
        while (at < said_.size()) {
            const size_t end = said_.find('\n', at);
            if (end == std::string::npos) return false;  // a line not yet whole
            const std::string l = said_.substr(at, end - at);
            if (l.compare(0, start.size(), start) == 0) {
                if (line) *line = l;
                return true;
            }
            at = end + 1;
        }
        return false;
    }
    std::unique_ptr<platform::Process> child_;
    std::string said_, errors_;
};
};

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) hex += {digits[c >> 4], digits[c & 15]};
    return hex;
}

// A window whose press drags files or a text (its blocks made by `make`).
class BlockSource : public CWnd {
public:
    std::function<void(COleDataSource*)> make;
    std::vector<DROPEFFECT> effects;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_LBUTTONDOWN) return CWnd::WindowProc(message, wParam, lParam);
        auto* source = new COleDataSource;
        make(source);
        effects.push_back(source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE));
        source->InternalRelease();
        return 0;
    }
};

// The person drags the process's data onto another program's window: it
// enters with the data's types, the other program asks for its data at the
// drop (files as a uri-list, text as UTF-8) and finishes with a copy, which
// is what DoDragDrop answers.
TEST_F(DisplayDrags, DragCarriesDataToAnotherProgram) {
    struct Case {
        const char* name;
        std::function<void(COleDataSource*)> make;
        std::string entered;  // the types the other program was offered
        std::string data;     // what it was given: type and bytes in hex
    };
    auto text = [](COleDataSource* source) {
        const std::wstring t = L"Body0 \u00e9";
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (t.size() + 1) * sizeof(wchar_t));
        std::memcpy(GlobalLock(block), t.c_str(), (t.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(block);
        source->CacheGlobalData(CF_UNICODETEXT, block);
    };
    auto files = [](COleDataSource* source) {
        // The last one lies in a folder named with Latin-1 bytes.
        source->CacheGlobalData(CF_HDROP, platform::MakeDropFiles({L"/tmp/run 1.csv", L"/tmp/\u00fc.mo",
                                                                   platform::FileNameToWide("/tmp/\xE9t\xE9/m.mo")}));
    };
    const Case cases[] = {
        {"text", text, "enter UTF8_STRING text/plain;charset=utf-8 text/plain", "data UTF8_STRING " + Hex("Body0 \xc3\xa9")},
        {"files", files, "enter text/uri-list",
         "data text/uri-list " + Hex("file:///tmp/run%201.csv\r\nfile:///tmp/%C3%BC.mo\r\nfile:///tmp/%E9t%E9/m.mo\r\n")},
    };
    BlockSource source;
    ASSERT_TRUE(source.CreateEx(0, nullptr, L"Library", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(100, 100, 400, 400),
                                nullptr, 0));
    Settle();
    int pressAt = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source.make = c.make;
        source.effects.clear();
        Peer peer({"target", "500", "120", "300", "200"});
        ASSERT_TRUE(peer.Said("ready")) << peer.Transcript();
        // Each press apart from the one before, so that it is no double click.
        MoveTo(pressAt, 250);
        pressAt += 60;
        Press(1);
        MoveTo(450, 250);
        MoveTo(600, 200);
        MoveTo(620, 210);
        Release(1);
        ASSERT_TRUE(PumpUntil([&] { return !source.effects.empty(); }));
        EXPECT_EQ(source.effects[0], DROPEFFECT_COPY) << peer.Transcript();
        std::string line;
        EXPECT_TRUE(peer.Said("enter", &line)) << peer.Transcript();
        EXPECT_EQ(line, c.entered);
        EXPECT_TRUE(peer.Said("data", &line)) << peer.Transcript();
        EXPECT_EQ(line, c.data);
        EXPECT_TRUE(peer.Said("finished")) << peer.Transcript();
        EXPECT_TRUE(peer.Ended());
    }
    source.DestroyWindow();
}

// A drop target of the process that takes files and text.
class FilesAndText : public COleDropTarget {
public:
    std::vector<std::wstring> files;
    std::wstring text;
    int drops = 0;
    CPoint at;
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_COPY; }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) override {
        return data->IsDataAvailable(CF_HDROP) || data->IsDataAvailable(CF_UNICODETEXT) ? DROPEFFECT_COPY
                                                                                         : DROPEFFECT_NONE;
    }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint point) override {
        ++drops;
        at = point;
        if (HGLOBAL block = data->GetGlobalData(CF_HDROP)) {
            const UINT n = DragQueryFileW(static_cast<HDROP>(block), 0xFFFFFFFFu, nullptr, 0);
            for (UINT i = 0; i < n; ++i) {
                wchar_t name[512];
                DragQueryFileW(static_cast<HDROP>(block), i, name, 512);
                files.push_back(name);
            }
            GlobalFree(block);
        }
        if (HGLOBAL block = data->GetGlobalData(CF_UNICODETEXT)) {
            text = static_cast<const wchar_t*>(GlobalLock(block));
            GlobalUnlock(block);
            GlobalFree(block);
        }
        return TRUE;
    }
};

// Another program drags onto a window of the process: a window with a drop
// target accepts with a copy and takes the files (a uri-list) and the text
// at the point of the drop; a damaged uri-list loses the files but not the
// text; a window without a target refuses and nothing is dropped.
TEST_F(DisplayDrags, DropsFromAnotherProgramReachTheTarget) {
    CWnd scene, plain;
    FilesAndText target;
    ASSERT_TRUE(scene.CreateEx(0, nullptr, L"Scene", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(100, 100, 400, 300),
                               nullptr, 0));
    ASSERT_TRUE(plain.CreateEx(0, nullptr, L"Plain", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(500, 100, 800, 300),
                               nullptr, 0));
    ASSERT_TRUE(target.Register(&scene));
    Settle();
    POINT origin{0, 0};
    ClientToScreen(scene.m_hWnd, &origin);
    // The last file lies in a folder named with Latin-1 bytes.
    const std::string uris = "file:///tmp/run%201.csv\r\nfile:///tmp/%C3%BC.mo\r\nfile:///tmp/%E9t%E9/m.mo\r\n";
    const std::string words = "na\xc3\xafve";
    struct Case {
        const char* name;
        HWND window;
        std::vector<std::string> offered;
        std::string status, finished;
        int drops;
        std::vector<std::wstring> files;
        std::wstring text;
    };
    const Case cases[] = {
        {"files and text", scene.m_hWnd,
         {"text/uri-list:" + Hex(uris), "text/plain;charset=utf-8:" + Hex(words)},
         "status 1 XdndActionCopy", "finished 1 XdndActionCopy", 1,
         {L"/tmp/run 1.csv", L"/tmp/\u00fc.mo", L"/tmp/\xDCE9t\xDCE9/m.mo"}, L"na\u00efve"},
        {"a damaged list", scene.m_hWnd,
         {"text/uri-list:" + Hex("http://elsewhere/x\r\n"), "UTF8_STRING:" + Hex(words)},
         "status 1 XdndActionCopy", "finished 1 XdndActionCopy", 1, {}, L"na\u00efve"},
        {"no target", plain.m_hWnd, {"UTF8_STRING:" + Hex(words)}, "status 0 None", "", 0, {}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.files.clear();
        target.text.clear();
        target.drops = 0;
        POINT at{0, 0};
        ClientToScreen(c.window, &at);
        std::vector<std::string> arguments = {"source", std::to_string(XWindowOf(c.window)),
                                              std::to_string(at.x + 30), std::to_string(at.y + 40)};
        arguments.insert(arguments.end(), c.offered.begin(), c.offered.end());
        Peer peer(arguments);
        std::string line;
        ASSERT_TRUE(peer.Said("status", &line)) << peer.Transcript();
        EXPECT_EQ(line, c.status);
        if (!c.finished.empty()) {
            ASSERT_TRUE(peer.Said("finished", &line)) << peer.Transcript();
            EXPECT_EQ(line, c.finished);
        }
        EXPECT_TRUE(peer.Ended());
        Settle();
        EXPECT_EQ(target.drops, c.drops);
        EXPECT_EQ(target.files, c.files);
        EXPECT_TRUE(target.text == c.text) << platform::WideToUtf8(target.text);
        if (c.drops) {
            EXPECT_EQ(target.at, CPoint(30, 40));
        }
    }
    target.Revoke();
    scene.DestroyWindow();
    plain.DestroyWindow();
}

}  // namespace

// ---- the common dialogs ----

class DisplayCommonDialogs : public DisplayPerson {
protected:
    void SetUp() override {
        DisplayPerson::SetUp();
        folder_ = platform::ResolvedPath(temp_.path());
        for (const char* name : {"a.txt", "b.csv", "sub/c.txt"}) {
            ASSERT_TRUE(platform::CreateFolders(folder_ + "/sub"));
            ASSERT_TRUE(platform::WriteFileAtomic(folder_ + "/" + name, "x", nullptr));
        }
    }
    std::wstring Folder() const { return platform::Utf8ToWide(folder_); }

    // The dialog called `caption` once it has the keyboard focus.
    static HWND Focused(const wchar_t* caption) {
        HWND d = FindWindowW(WC_DIALOG, caption);
        return d && XWindowOf(d) && WaitForXFocus(d) ? d : nullptr;
    }
    // The texts of a list box.
    static std::vector<std::wstring> ListTexts(HWND list) {
        std::vector<std::wstring> texts;
        const int n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            wchar_t text[256] = {};
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            texts.push_back(text);
        }
        return texts;
    }
    void Press(HWND dialog, int id) {
        const POINT at = Centre(GetDlgItem(dialog, id));
        Click(at.x, at.y);
    }

    testing_support::TempDir temp_;
    std::string folder_;
};

// Typing a name opens the file; typing a folder's name opens the folder.
TEST_F(DisplayCommonDialogs, FileOpenTakesTypedNamesAndFolders) {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, L"Text (*.txt)|*.txt|All (*.*)|*.*||");
    const std::wstring start = Folder();
    dialog.m_ofn.lpstrInitialDir = start.c_str();
    std::vector<std::wstring> listed, inSub;
    WhileModal({[&] {
                    HWND d = Focused(L"Open");
                    if (!d) return false;
                    listed = ListTexts(GetDlgItem(d, 101));
                    Type("sub");
                    Tap(KeycodeOf(XK_Return));
                    return true;
                },
                [&] {
                    HWND d = Focused(L"Open");
                    if (!d || ListTexts(GetDlgItem(d, 101)).size() != 2) return false;
                    inSub = ListTexts(GetDlgItem(d, 101));
                    Type("c.txt");
                    Tap(KeycodeOf(XK_Return));
                    return true;
                }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::wstring(dialog.GetPathName()), start + L"/sub/c.txt");
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"[..]", L"[sub]", L"a.txt"}));
    EXPECT_EQ(inSub, (std::vector<std::wstring>{L"[..]", L"c.txt"}));
}

// The type of files chosen lists what it matches, and a name that does not
// exist is refused with the prompt before the person cancels.
TEST_F(DisplayCommonDialogs, FileOpenFiltersAndRefusesMissingFiles) {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, L"Text (*.txt)|*.txt|Data (*.csv)|*.csv||");
    const std::wstring start = Folder();
    dialog.m_ofn.lpstrInitialDir = start.c_str();
    std::vector<std::wstring> listed;
    bool prompted = false;
    WhileModal({[&] {
                    HWND d = Focused(L"Open");
                    if (!d) return false;
                    SendMessageW(GetDlgItem(d, 103), CB_SETCURSEL, 1, 0);
                    SendMessageW(d, WM_COMMAND, MAKEWPARAM(103, CBN_SELCHANGE), 0);
                    listed = ListTexts(GetDlgItem(d, 101));
                    Type("missing.txt");
                    Tap(KeycodeOf(XK_Return));
                    return true;
                },
                [&] {
                    HWND box = Focused(L"Open");
                    // The prompt is a box of its own over the dialog.
                    if (!box || !GetDlgItem(box, 0xFFFF) || GetDlgItem(box, 101)) return false;
                    prompted = true;
                    Tap(KeycodeOf(XK_Return));
                    return true;
                },
                [&] {
                    HWND d = Focused(L"Open");
                    if (!d || !GetDlgItem(d, 101)) return false;
                    Press(d, IDCANCEL);
                    return true;
                }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(prompted);
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"[..]", L"[sub]", L"b.csv"}));
}

// Where several files may be chosen, every file the person picks is opened:
// the name box shows them in quotes and gives them all back.
TEST_F(DisplayCommonDialogs, FileOpenOfSeveralFilesTakesEveryFilePicked) {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT, L"All (*.*)|*.*||");
    const std::wstring start = Folder();
    dialog.m_ofn.lpstrInitialDir = start.c_str();
    std::vector<std::wstring> listed;
    std::wstring shown;
    WhileModal({[&] {
                    HWND d = Focused(L"Open");
                    if (!d) return false;
                    HWND list = GetDlgItem(d, 101);
                    listed = ListTexts(list);
                    // The rows of a.txt and b.csv, 13 pixels high each: a
                    // click on the first, a Ctrl+click adds the second.
                    const unsigned control = KeycodeOf(XK_Control_L);
                    for (int row : {2, 3}) {
                        POINT at{20, row * 13 + 4};
                        ClientToScreen(list, &at);
                        if (row == 3) Key(control, true);
                        Click(at.x, at.y);
                        if (row == 3) Key(control, false);
                    }
                    return true;
                },
                [&] {
                    HWND d = Focused(L"Open");
                    if (!d || SendMessageW(GetDlgItem(d, 101), LB_GETSELCOUNT, 0, 0) != 2) return false;
                    wchar_t text[256] = {};
                    GetWindowTextW(GetDlgItem(d, 102), text, 256);
                    shown = text;
                    Press(d, IDOK);
                    return true;
                }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"[..]", L"[sub]", L"a.txt", L"b.csv"}));
    EXPECT_EQ(shown, L"\"a.txt\" \"b.csv\"");
    std::vector<std::wstring> opened;
    for (void* at = dialog.GetStartPosition(); at;) opened.push_back(std::wstring(dialog.GetNextPathName(at)));
    EXPECT_EQ(opened, (std::vector<std::wstring>{start + L"/a.txt", start + L"/b.csv"}));
}

// Files whose names read like a folder entry ("[draft]") or a pattern
// ("what?.txt") are opened when picked in the list.
TEST_F(DisplayCommonDialogs, FileOpenTakesNamesInBracketsAndWithWildcards) {
    for (const char* name : {"[draft]", "what?.txt"}) ASSERT_TRUE(platform::WriteFileAtomic(folder_ + "/" + name, "x", nullptr));
    const std::wstring start = Folder();
    const std::vector<std::wstring> entries{L"[..]", L"[sub]", L"[draft]", L"a.txt", L"b.csv", L"what?.txt"};
    for (int row : {2, 5}) {
        SCOPED_TRACE(row);
        CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, L"All (*.*)|*.*||");
        dialog.m_ofn.lpstrInitialDir = start.c_str();
        std::vector<std::wstring> listed;
        WhileModal({[&] {
                        HWND d = Focused(L"Open");
                        if (!d) return false;
                        HWND list = GetDlgItem(d, 101);
                        listed = ListTexts(list);
                        POINT at{20, row * 13 + 4};
                        ClientToScreen(list, &at);
                        Click(at.x, at.y);
                        return true;
                    },
                    [&] {
                        HWND d = Focused(L"Open");
                        wchar_t text[256] = {};
                        if (d) GetWindowTextW(GetDlgItem(d, 102), text, 256);
                        if (!d || text != entries[static_cast<size_t>(row)]) return false;
                        Press(d, IDOK);
                        return true;
                    }});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(listed, entries);
        EXPECT_EQ(std::wstring(dialog.GetPathName()), start + L"/" + entries[static_cast<size_t>(row)]);
    }
}

// Saving over a file asks first; Yes takes the name.
TEST_F(DisplayCommonDialogs, FileSaveAsksBeforeReplacing) {
    CFileDialog dialog(FALSE, L"txt", nullptr, OFN_OVERWRITEPROMPT, L"Text (*.txt)|*.txt||");
    const std::wstring start = Folder();
    dialog.m_ofn.lpstrInitialDir = start.c_str();
    WhileModal({[&] {
                    HWND d = Focused(L"Save As");
                    if (!d) return false;
                    Type("a");  // the default extension makes it a.txt
                    Press(d, IDOK);
                    return true;
                },
                [&] {
                    HWND box = Focused(L"Save As");
                    if (!box || !GetDlgItem(box, IDYES)) return false;
                    Press(box, IDYES);
                    return true;
                }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::wstring(dialog.GetPathName()), start + L"/a.txt");
}

// Enter on a folder chosen in the list with the arrows opens it, in the file
// dialog and in the folder browser, as a double click does; Enter on a file
// of the list opens the file, Enter with nothing chosen takes the folder
// shown. Before, Enter on a folder did nothing in the file dialog and took
// the folder above it in the browser.
TEST_F(DisplayCommonDialogs, EnterOnAFolderOfTheListOpensIt) {
    const auto tap = [](unsigned long sym) { Tap(KeycodeOf(sym)); };
    const auto chosenRow = [](HWND d) { return SendMessageW(GetDlgItem(d, 101), LB_GETCURSEL, 0, 0); };
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, L"Text (*.txt)|*.txt||");
    const std::wstring start = Folder();
    dialog.m_ofn.lpstrInitialDir = start.c_str();
    // The rows: "[..]", "[sub]", "a.txt"; in sub: "[..]", "c.txt".
    WhileModal({[&] {
                    HWND d = Focused(L"Open");
                    if (!d) return false;
                    Key(KeycodeOf(XK_Shift_L), true);
                    tap(XK_Tab);
                    Key(KeycodeOf(XK_Shift_L), false);
                    tap(XK_Down);
                    tap(XK_Down);
                    return true;
                },
                [&] {
                    HWND d = Focused(L"Open");
                    if (!d || chosenRow(d) != 1) return false;
                    tap(XK_Return);
                    return true;
                },
                [&] {
                    HWND d = Focused(L"Open");
                    if (!d || ListTexts(GetDlgItem(d, 101)) != std::vector<std::wstring>{L"[..]", L"c.txt"}) return false;
                    tap(XK_Down);
                    tap(XK_Down);
                    return true;
                },
                [&] {
                    HWND d = Focused(L"Open");
                    if (!d || chosenRow(d) != 1) return false;
                    tap(XK_Return);
                    return true;
                }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::wstring(dialog.GetPathName()), start + L"/sub/c.txt");

    // The browser opens with the focus in its list: "[..]", "[sub]".
    std::wstring chosen;
    WhileModal({[&] {
                    HWND d = Focused(L"Browse for Folder");
                    if (!d) return false;
                    tap(XK_Down);
                    tap(XK_Down);
                    return true;
                },
                [&] {
                    HWND d = Focused(L"Browse for Folder");
                    if (!d || chosenRow(d) != 1) return false;
                    tap(XK_Return);
                    return true;
                },
                [&] {
                    HWND d = Focused(L"Browse for Folder");
                    if (!d || platform::user::Text(d, 102) != start + L"/sub") return false;
                    tap(XK_Return);
                    return true;
                }});
    ASSERT_TRUE(platform::BrowseForFolder(nullptr, L"Where do the results go?", start, &chosen));
    EXPECT_EQ(chosen, start + L"/sub");
}

// The colour, font, folder and print dialogs take what the person enters.
TEST_F(DisplayCommonDialogs, ColourFontFolderAndPrintDialogsTakeTheEntries) {
    {
        CColorDialog dialog(RGB(1, 2, 3));
        WhileModal({[&] {
                        HWND d = Focused(L"Color");
                        if (!d) return false;
                        TapWithControl(XK_a);
                        Type("200");
                        return true;
                    },
                    [&] {
                        // Once the keys are in, the blue edit as a program sets it.
                        HWND d = FindWindowW(WC_DIALOG, L"Color");
                        if (platform::user::Text(d, 104) != L"200") return false;
                        platform::user::SetText(d, 106, L"40");
                        Press(d, IDOK);
                        return true;
                    }});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetColor(), RGB(200, 2, 40));
    }
    {
        LOGFONTW initial{};
        initial.lfHeight = -16;  // 12 points
        wcscpy(initial.lfFaceName, L"Sans");
        CFontDialog dialog(&initial);
        WhileModal({[&] {
            HWND d = Focused(L"Font");
            if (!d) return false;
            platform::user::SetText(d, 107, L"Serif");
            platform::user::SetText(d, 108, L"18");
            Press(d, 109);  // bold
            Press(d, IDOK);
            return true;
        }});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        LOGFONTW chosen{};
        dialog.GetCurrentFont(&chosen);
        EXPECT_EQ(std::wstring(chosen.lfFaceName), L"Serif");
        EXPECT_EQ(chosen.lfHeight, -24);
        EXPECT_EQ(chosen.lfWeight, FW_BOLD);
    }
    {
        std::wstring chosen;
        WhileModal({[&] {
            HWND d = Focused(L"Browse for Folder");
            if (!d) return false;
            platform::user::SetText(d, 102, L"sub");
            Press(d, IDOK);
            return true;
        }});
        ASSERT_TRUE(platform::BrowseForFolder(nullptr, L"Where do the results go?", Folder(), &chosen));
        EXPECT_EQ(chosen, Folder() + L"/sub");
    }
    {
        CPrintDialog dialog(TRUE);  // set-up only: no printer DC to free
        WhileModal({[&] {
            HWND d = Focused(L"Print");
            if (!d) return false;
            TapWithControl(XK_a);
            Type("3");
            Press(d, IDOK);
            return true;
        }});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetCopies(), 3);
    }
}

// The edit keys of a person, in an edit and in the edit part of a drop-down
// combo box alike: arrows, Home and End move the caret (Ctrl+Left a word
// back), Shift extends the selection from where it started, Delete removes
// the selection or the character after the caret, Ctrl+A, Ctrl+C, Ctrl+X and
// Ctrl+V work the clipboard.
struct EditKeysCase {
    const char* name;
    const wchar_t* start;
    std::function<void()> keys;
    const wchar_t* text;  // the edit's text after the keys
};

TEST_F(DisplayPerson, EditKeysMoveSelectAndEdit) {
    auto tap = [](unsigned long sym) { Tap(KeycodeOf(sym)); };
    auto shifted = [](unsigned long sym) {
        const unsigned shift = KeycodeOf(XK_Shift_L);
        Key(shift, true);
        Tap(KeycodeOf(sym));
        Key(shift, false);
    };
    const EditKeysCase cases[] = {
        {"Home and typing", L"bc", [&] { tap(XK_Home); Type("a"); }, L"abc"},
        {"Left from the end", L"ac", [&] { tap(XK_Left); Type("b"); }, L"abc"},
        {"Left then Right", L"ac", [&] { tap(XK_Left); tap(XK_Left); tap(XK_Right); Type("b"); }, L"abc"},
        {"Delete after Home", L"xabc", [&] { tap(XK_Home); tap(XK_Delete); }, L"abc"},
        {"Shift+Left selects and typing replaces", L"abxy", [&] { shifted(XK_Left); shifted(XK_Left); Type("c"); }, L"abc"},
        {"Shift+Home selects to the start", L"xyz", [&] { shifted(XK_Home); tap(XK_Delete); }, L""},
        {"End after Home", L"ab", [&] { tap(XK_Home); tap(XK_End); Type("c"); }, L"abc"},
        {"Ctrl+A and typing", L"old", [&] { TapWithControl(XK_a); Type("new"); }, L"new"},
        {"Ctrl+X and Ctrl+V", L"ab", [&] { shifted(XK_Home); TapWithControl(XK_x); Type("c"); TapWithControl(XK_v); }, L"cab"},
        {"Ctrl+C keeps the text", L"ab", [&] { TapWithControl(XK_a); TapWithControl(XK_c); tap(XK_End); TapWithControl(XK_v); }, L"abab"},
        {"Ctrl+Left goes a word back", L"ab cd", [&] { TapWithControl(XK_Left); Type("x"); }, L"ab xcd"},
        {"Shift+Right after Home selects", L"xab", [&] { tap(XK_Home); shifted(XK_Right); Type("y"); }, L"yab"},
    };
    struct Field {
        const wchar_t* className;
        DWORD style;
        UINT caretAtEnd;  // the message that puts the caret after the text
    };
    const Field fields[] = {{L"Edit", WS_BORDER | ES_AUTOHSCROLL, EM_SETSEL}, {L"ComboBox", CBS_DROPDOWN, CB_SETEDITSEL}};
    for (const Field& field : fields) {
        for (const EditKeysCase& c : cases) {
            SCOPED_TRACE(testing::Message() << platform::WideToUtf8(field.className) << ": " << c.name);
            HWND top = CreateWindowExW(0, L"#32770", L"Keys", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 300, 120,
                                       nullptr, nullptr, nullptr, nullptr);
            HWND edit = CreateWindowExW(0, field.className, L"", WS_CHILD | WS_VISIBLE | field.style, 10, 10, 200, 24,
                                        top, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(300)), nullptr, nullptr);
            SetWindowTextW(edit, c.start);
            SetFocus(edit);
            const int n = GetWindowTextLengthW(edit);
            SendMessageW(edit, field.caretAtEnd, field.caretAtEnd == EM_SETSEL ? n : 0,
                         field.caretAtEnd == EM_SETSEL ? n : MAKELPARAM(n, n));
            ASSERT_TRUE(PumpUntil([&] { return XWindowOf(top) && WaitForXFocus(top); }));
            c.keys();
            const std::wstring wanted = c.text;
            EXPECT_TRUE(PumpUntil([&] { return platform::user::Text(top, 300) == wanted; }))
                << platform::WideToUtf8(platform::user::Text(top, 300));
            DestroyWindow(top);
        }
    }
}

// The focused edit's caret is drawn over the presented picture: the screen
// equals RenderWindow's picture, and differs from the picture without the
// caret in exactly the caret's rectangle (one pixel wide, a line high, its
// pixels inverted), which stands after the characters before it and follows
// Left, Right, Home and End. Losing the focus takes it away.
TEST_F(DisplayPerson, CaretShowsWhereTheEditKeysPutIt) {
    using testing_support::Picture;
    const std::wstring text = L"wide words";
    HWND top = CreateWindowExW(0, L"#32770", L"Caret", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 300, 120, nullptr,
                               nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExW(0, L"Edit", text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10,
                                200, 24, top, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(300)), nullptr, nullptr);
    HWND other = CreateWindowExW(0, L"Button", L"Other", WS_CHILD | WS_VISIBLE, 10, 50, 80, 24, top,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(301)), nullptr, nullptr);
    SetFocus(edit);
    const int n = static_cast<int>(text.size());
    SendMessageW(edit, EM_SETSEL, n, n);
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(top) && WaitForXFocus(top); }));
    // Where the caret must stand: the edit's client area in the window's
    // picture, its text two pixels in, the extent of the characters before.
    RECT windowRect, clientRect;
    GetWindowRect(top, &windowRect);
    GetClientRect(edit, &clientRect);
    POINT origin{0, 0};
    ClientToScreen(edit, &origin);
    origin.x -= windowRect.left, origin.y -= windowRect.top;
    HDC hdc = GetDC(edit);
    CDC dc;
    dc.Attach(hdc);
    const int lineHeight = dc.GetTextExtent(L" ", 1).cy;
    auto columnAfter = [&](int chars) {
        return origin.x + 2 + (chars ? dc.GetTextExtent(text.c_str(), chars).cx : 0);
    };
    const int rowTop = origin.y + 1 + (clientRect.bottom - 2 - lineHeight) / 2;
    // The screen once it shows the caret at `column`, checked against both
    // pictures.
    auto expectCaretAt = [&](int column) {
        Picture shown, rendered;
        EXPECT_TRUE(PumpUntil([&] {
            POINT at;
            if (!GetCaretPos(&at) || origin.x + at.x != column) return false;
            rendered = Rendered(top);
            return Screenshot(top, &shown) && shown == rendered;
        })) << FirstDifference(shown, rendered);
        HideCaret(edit);
        const Picture bare = Rendered(top);
        ShowCaret(edit);
        ASSERT_EQ(shown.width, bare.width);
        int differing = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) {
                const uint32_t a = shown.pixels[static_cast<size_t>(y * shown.width + x)];
                const uint32_t b = bare.pixels[static_cast<size_t>(y * bare.width + x)];
                const bool inCaret = x == column && y >= rowTop && y < rowTop + lineHeight;
                if (inCaret) EXPECT_EQ(a, b ^ 0xFFFFFFu) << x << "," << y;
                else if (a != b) ++differing;
            }
        EXPECT_EQ(differing, 0) << "pixels outside the caret differ";
    };
    struct Step {
        const char* name;
        unsigned long key;
        int chars;  // before the caret afterwards
    };
    const Step steps[] = {
        {"at the end", 0, n}, {"Home", XK_Home, 0}, {"Right", XK_Right, 1}, {"Right again", XK_Right, 2},
        {"End", XK_End, n},   {"Left", XK_Left, n - 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.key) Tap(KeycodeOf(step.key));
        expectCaretAt(columnAfter(step.chars));
    }
    dc.Detach();
    ReleaseDC(edit, hdc);
    // The focus moves on: no caret on the screen.
    SetFocus(other);
    Picture shown, rendered;
    EXPECT_TRUE(PumpUntil([&] {
        HWND caretTop = nullptr;
        RECT caret;
        rendered = Rendered(top);
        return !platform::ui::ShownCaret(GetCurrentThreadId(), &caretTop, &caret) && Screenshot(top, &shown) &&
               shown == rendered;
    })) << FirstDifference(shown, rendered);
    DestroyWindow(top);
}

// The caret of a drop-down combo box's edit part is the thread's caret, as an
// edit's is: it stands after the text, a pixel wide and as high as the
// field's inside, and blinks on the screen (off, then on again) with the
// caret blink time.
TEST_F(DisplayPerson, AComboBoxsCaretBlinks) {
    using testing_support::Picture;
    HWND top = CreateWindowExW(0, L"#32770", L"Combo", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 300, 160, nullptr,
                               nullptr, nullptr, nullptr);
    HWND combo = CreateWindowExW(0, WC_COMBOBOX, L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 10, 10, 200, 100, top,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(310)), nullptr, nullptr);
    SendMessageW(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"torque"));
    const UINT blink = GetCaretBlinkTime();
    SetCaretBlinkTime(60);
    SetFocus(combo);
    SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(6, 6));
    InvalidateRect(combo, nullptr, FALSE);
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(top) && WaitForXFocus(top); }));
    POINT at{};
    ASSERT_TRUE(PumpUntil([&] { return GetCaretPos(&at) && at.x > 4; }));
    const Picture on = Rendered(top);
    HideCaret(combo);
    const Picture off = Rendered(top);
    ShowCaret(combo);
    // The two pictures differ in the caret's column only, 13 pixels high.
    POINT origin{at.x, at.y};
    ClientToScreen(combo, &origin);
    RECT windowRect;
    GetWindowRect(top, &windowRect);
    origin.x -= windowRect.left, origin.y -= windowRect.top;
    int inCaret = 0, elsewhere = 0;
    for (int y = 0; y < on.height; ++y)
        for (int x = 0; x < on.width; ++x) {
            const size_t i = static_cast<size_t>(y * on.width + x);
            if (on.pixels[i] == off.pixels[i]) continue;
            (x == origin.x && y >= origin.y && y < origin.y + 13 ? inCaret : elsewhere) += 1;
        }
    EXPECT_EQ(inCaret, 13);
    EXPECT_EQ(elsewhere, 0);
    // On the screen the caret goes off and comes on again.
    Picture shown;
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_TRUE(PumpUntil([&] { return Screenshot(top, &shown) && shown == off; })) << FirstDifference(shown, off);
        EXPECT_TRUE(PumpUntil([&] { return Screenshot(top, &shown) && shown == on; })) << FirstDifference(shown, on);
    }
    SetCaretBlinkTime(blink);
    DestroyWindow(top);
}

// When another program takes the keyboard focus, the active window is
// deactivated (WM_ACTIVATE WA_INACTIVE) and an open menu is dismissed.
TEST_F(DisplayPerson, FocusLeavingDeactivatesAndDismissesTheMenu) {
    MenuOwner owner;
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(owner.hwnd) && WaitForXFocus(owner.hwnd) && GetActiveWindow() == owner.hwnd; }));
    FocusElsewhere();
    EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == nullptr; }));
    // Back again, then away while a menu is open.
    SetActiveWindow(owner.hwnd);
    {
        platform::display::XMutex& x = platform::display::XLock();
        std::lock_guard<platform::display::XMutex> g(x);
        Display* d = platform::display::DesktopConnection();
        XSetInputFocus(d, XWindowOf(owner.hwnd), RevertToParent, CurrentTime);
        XSync(d, False);
    }
    ASSERT_TRUE(WaitForXFocus(owner.hwnd));
    HMENU scale = nullptr;
    HMENU menu = MakeMenu(&scale);
    WhileModal({[&] {
        if (MenuWindows().empty() || !XWindowOf(MenuWindows()[0])) return false;
        FocusElsewhere();
        return true;
    }});
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 120, 120, 0, owner.hwnd, nullptr), 0);
    EXPECT_TRUE(MenuWindows().empty());
    DestroyMenu(menu);
}

// A drop-down list opens with a click on its box and takes a click on a row;
// a scroll bar's thumb follows the pressed pointer, the owner hearing
// SB_THUMBTRACK while it moves and SB_THUMBPOSITION where it is let go.
TEST_F(DisplayPerson, ComboListsAndThumbsFollowThePointer) {
    struct Owner {
        std::vector<int> comboCodes;
        std::vector<std::pair<int, int>> scrolls;  // code, position
        std::vector<int> trackPositions;          // SIF_TRACKPOS while SB_THUMBTRACK is heard
        static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            auto* self = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            if (self && message == WM_COMMAND && LOWORD(wParam) == 401) self->comboCodes.push_back(HIWORD(wParam));
            if (self && message == WM_HSCROLL) {
                self->scrolls.emplace_back(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
                if (LOWORD(wParam) == SB_THUMBTRACK) {
                    SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
                    GetScrollInfo(reinterpret_cast<HWND>(lParam), SB_CTL, &info);
                    self->trackPositions.push_back(info.nTrackPos);
                }
                if (LOWORD(wParam) == SB_THUMBTRACK || LOWORD(wParam) == SB_THUMBPOSITION)
                    SetScrollPos(reinterpret_cast<HWND>(lParam), SB_CTL, static_cast<short>(HIWORD(wParam)), TRUE);
            }
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
    } owner;
    WNDCLASSW cls{};
    cls.lpfnWndProc = &Owner::Proc;
    cls.lpszClassName = L"DisplayPersonControls";
    RegisterClassW(&cls);
    HWND top = CreateWindowExW(0, cls.lpszClassName, L"Controls", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 400, 250,
                               nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(top, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&owner));
    HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 150, 100, top,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(401)), nullptr, nullptr);
    for (const wchar_t* item : {L"Euler", L"Runge-Kutta", L"BDF"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    HWND bar = CreateWindowExW(0, L"ScrollBar", L"", WS_CHILD | WS_VISIBLE | SBS_HORZ, 10, 150, 300, 17, top,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(402)), nullptr, nullptr);
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    Settle();

    RECT box;
    GetWindowRect(combo, &box);
    Click(box.left + 40, box.top + 10);
    ASSERT_TRUE(PumpUntil([&] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
    // The third row of the list below the box (rows of 15 pixels from 22).
    Click(box.left + 40, box.top + 22 + 2 * 15 + 7);
    ASSERT_TRUE(PumpUntil([&] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(owner.comboCodes,
              (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));

    // The thumb starts after the left arrow (17 pixels); dragged by 120 of the
    // 266 - thumb pixels of room it goes to about the middle of 0..91.
    RECT b;
    GetWindowRect(bar, &b);
    const int y = (b.top + b.bottom) / 2;
    MoveTo(b.left + 17 + 5, y);
    Press(1);
    for (int x = 0; x <= 120; x += 40) MoveTo(b.left + 17 + 5 + x, y);
    Release(1);
    ASSERT_TRUE(PumpUntil([&] { return !owner.scrolls.empty() && owner.scrolls.back().first == SB_ENDSCROLL; }));
    ASSERT_GE(owner.scrolls.size(), 3u);
    const auto& position = owner.scrolls[owner.scrolls.size() - 2];
    EXPECT_EQ(position.first, SB_THUMBPOSITION);
    const int thumb = std::max(8, (300 - 34) * 10 / 101);
    const int expected = (120 * 91 + (266 - thumb) / 2) / (266 - thumb);
    EXPECT_EQ(position.second, expected);
    EXPECT_EQ(owner.scrolls.front().first, SB_THUMBTRACK);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), expected);
    // While the thumb is dragged, SIF_TRACKPOS gives where it is.
    std::vector<int> tracked;
    for (const auto& [code, pos] : owner.scrolls)
        if (code == SB_THUMBTRACK) tracked.push_back(pos);
    EXPECT_EQ(owner.trackPositions, tracked);
    DestroyWindow(top);
}

// The open list of a drop-down list with more items than rows takes a
// person's pointer on its bar: the lower arrow held scrolls row after row
// until let go, the thumb dragged to the top brings the first rows back, a
// press on a row then chooses the item it shows; the screen shows the list
// as its picture does.
TEST_F(DisplayPerson, AComboListsBarTakesThePointer) {
    HWND top = CreateWindowExW(0, L"STATIC", L"Combo", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 300, 180, nullptr,
                               nullptr, nullptr, nullptr);
    HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 150, 100, top,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(403)), nullptr, nullptr);
    for (int i = 0; i < 12; ++i)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((L"Method " + std::to_wstring(i)).c_str()));
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    Settle();
    RECT box;
    GetWindowRect(combo, &box);
    Click(box.left + 40, box.top + 10);
    ASSERT_TRUE(PumpUntil([&] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
    // The rows: five of 15 pixels from 22; the bar right of them, 17 wide.
    constexpr int kBar = 17, kListTop = 22, kListBottom = 22 + 5 * 15;
    const int x = box.right - 1 - kBar / 2;
    testing_support::Picture shown, rendered;
    const auto looksRendered = [&] {
        EXPECT_TRUE(PumpUntil([&] {
            rendered = Rendered(top);
            return Screenshot(top, &shown) && shown == rendered;
        })) << FirstDifference(shown, rendered);
    };
    looksRendered();
    // Where the thumb stands: its top, in pixels below the upper arrow, read
    // off the list's picture.
    int passed = 0;
    const auto counter = [&] {
        CBitmap image;
        platform::RenderWindow(combo, &image);
        for (int y = kListTop + kBar; y < kListBottom - kBar; ++y)
            if (image.GetPixel(box.right - box.left - 1 - kBar / 2, y) == GetSysColor(COLOR_BTNFACE))
                return y - (kListTop + kBar);
        return -1;
    };
    const int atStart = counter();  // the thumb's raised edge lies above it
    EXPECT_GE(atStart, 0);
    WhileModal({[&] {
        passed = counter();
        if (passed < atStart + 6) return false;  // the thumb has moved on by some rows
        Release(1);
        return true;
    }});
    MoveTo(x, box.top + kListBottom - 3);
    Press(1);
    EXPECT_TRUE(PumpUntil([&] { return passed >= atStart + 6 && GetCapture() == nullptr && GetKeyState(VK_LBUTTON) >= 0; }));
    EXPECT_NE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), 0) << "the list stays open";
    looksRendered();
    // The thumb, pressed where it is now and dragged past the top of the bar.
    const int thumbAt = box.top + kListTop + kBar + counter() + 4;
    MoveTo(x, thumbAt);
    Press(1);
    for (int k = 1; k <= 3; ++k) MoveTo(x, thumbAt - k * 30);
    Release(1);
    EXPECT_TRUE(PumpUntil([&] { return counter() == atStart && GetCapture() == nullptr; }));
    looksRendered();
    Click(box.left + 40, box.top + kListTop + 7);  // the first row
    EXPECT_TRUE(PumpUntil([&] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    DestroyWindow(top);
}

// Keys work the open list of a drop-down list: Up and Down a row, Page Up
// and Page Down the rows it shows less one, Home and End to the ends, each
// move heard as CBN_SELCHANGE; Enter keeps the row, Escape goes back to the
// row the list opened with.
TEST_F(DisplayPerson, OpenComboListTakesTheArrowKeys) {
    struct Owner {
        std::vector<int> codes;
        static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            auto* self = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            if (self && message == WM_COMMAND && LOWORD(wParam) == 411) self->codes.push_back(HIWORD(wParam));
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
    } owner;
    WNDCLASSW cls{};
    cls.lpfnWndProc = &Owner::Proc;
    cls.lpszClassName = L"DisplayPersonComboKeys";
    RegisterClassW(&cls);
    HWND top = CreateWindowExW(0, cls.lpszClassName, L"Combo keys", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 300,
                               200, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(top, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&owner));
    // Five rows show below the box (100 - 21 - 2 pixels in rows of 15).
    HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 150, 100, top,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(411)), nullptr, nullptr);
    for (const wchar_t* item : {L"Euler", L"Heun", L"Runge-Kutta", L"Dormand-Prince", L"BDF", L"Radau", L"Rosenbrock",
                                L"Adams", L"Gear", L"Verlet"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SetFocus(combo);
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(top) && WaitForXFocus(top); }));
    const int change = CBN_SELCHANGE, ok = CBN_SELENDOK, cancel = CBN_SELENDCANCEL, closed = CBN_CLOSEUP;
    struct Case {
        const char* name;
        std::vector<unsigned long> keys;  // after the list opened on row 2, the last one closes it
        int chosen;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"Down twice", {XK_Down, XK_Down, XK_Return}, 4, {change, change, ok, closed}},
        {"Up", {XK_Up, XK_Return}, 1, {change, ok, closed}},
        {"Up past the first row", {XK_Up, XK_Up, XK_Up, XK_Return}, 0, {change, change, ok, closed}},
        {"End, then Down stays", {XK_End, XK_Down, XK_Return}, 9, {change, ok, closed}},
        {"Home", {XK_Home, XK_Return}, 0, {change, ok, closed}},
        {"Page Down, then to the last", {XK_Page_Down, XK_Page_Down, XK_Return}, 9, {change, change, ok, closed}},
        {"Page Down", {XK_Page_Down, XK_Return}, 6, {change, ok, closed}},
        {"Page Up", {XK_Page_Up, XK_Return}, 0, {change, ok, closed}},
        {"Escape goes back", {XK_Down, XK_Escape}, 2, {change, change, cancel, closed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendMessageW(combo, CB_SETCURSEL, 2, 0);
        Tap(KeycodeOf(XK_F4));
        ASSERT_TRUE(PumpUntil([&] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
        owner.codes.clear();
        for (unsigned long key : c.keys) Tap(KeycodeOf(key));
        ASSERT_TRUE(PumpUntil([&] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
        EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), c.chosen);
        EXPECT_EQ(owner.codes, c.codes);
        // The closed list leaves no picture of itself on the screen.
        Settle();
        testing_support::Picture shown;
        ASSERT_TRUE(Screenshot(top, &shown));
        EXPECT_TRUE(shown == Rendered(top));
    }
    DestroyWindow(top);
}

// The thumb of a window's own scroll bar follows the pressed pointer: the
// window hears SB_THUMBTRACK at every move (GetScrollInfo's SIF_TRACKPOS
// giving the same position), then SB_THUMBPOSITION where it is let go and
// SB_ENDSCROLL; the same for a horizontal bar.
TEST_F(DisplayPerson, FrameScrollBarThumbsFollowThePointer) {
    struct Owner {
        std::vector<std::pair<int, int>> scrolls;  // code, position
        std::vector<int> trackPositions;          // SIF_TRACKPOS while SB_THUMBTRACK is heard
        static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            auto* self = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            if (self && (message == WM_VSCROLL || message == WM_HSCROLL)) {
                const int bar = message == WM_VSCROLL ? SB_VERT : SB_HORZ;
                self->scrolls.emplace_back(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
                if (LOWORD(wParam) == SB_THUMBTRACK) {
                    SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
                    GetScrollInfo(hwnd, bar, &info);
                    self->trackPositions.push_back(info.nTrackPos);
                }
                if (LOWORD(wParam) == SB_THUMBPOSITION) SetScrollPos(hwnd, bar, static_cast<short>(HIWORD(wParam)), TRUE);
                return 0;
            }
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
    } owner;
    WNDCLASSW cls{};
    cls.lpfnWndProc = &Owner::Proc;
    cls.lpszClassName = L"DisplayPersonFrameBars";
    RegisterClassW(&cls);
    HWND top = CreateWindowExW(0, cls.lpszClassName, L"Frame bars", WS_POPUP | WS_CAPTION | WS_VSCROLL | WS_HSCROLL,
                               150, 150, 400, 300, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(top, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&owner));
    for (int bar : {SB_VERT, SB_HORZ}) {
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
        SetScrollInfo(top, bar, &info, TRUE);
    }
    ShowWindow(top, SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(top) != 0; }));
    Settle();
    // The bars lie beside and below the client area, 17 pixels across; each
    // thumb starts after its first arrow.
    RECT client;
    GetClientRect(top, &client);
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    struct Case {
        const char* name;
        int bar;
        int length;  // of the bar, arrows included
        POINT start;  // a point 5 pixels into the thumb
        POINT step;   // the pointer's moves
    };
    const Case cases[] = {
        {"vertical", SB_VERT, client.bottom, {origin.x + client.right + 8, origin.y + 17 + 5}, {0, 40}},
        {"horizontal", SB_HORZ, client.right, {origin.x + 17 + 5, origin.y + client.bottom + 8}, {40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.scrolls.clear();
        owner.trackPositions.clear();
        MoveTo(c.start.x, c.start.y);
        Press(1);
        for (int k = 1; k <= 3; ++k) MoveTo(c.start.x + k * c.step.x, c.start.y + k * c.step.y);
        Release(1);
        ASSERT_TRUE(PumpUntil([&] { return !owner.scrolls.empty() && owner.scrolls.back().first == SB_ENDSCROLL; }));
        ASSERT_GE(owner.scrolls.size(), 3u);
        // Dragged by 120 of the room the thumb has: about there in 0..91.
        const int thumb = std::max(8, (c.length - 34) * 10 / 101);
        const int room = c.length - 34 - thumb;
        const int expected = (120 * 91 + room / 2) / room;
        const auto& position = owner.scrolls[owner.scrolls.size() - 2];
        EXPECT_EQ(position.first, SB_THUMBPOSITION);
        EXPECT_EQ(position.second, expected);
        EXPECT_EQ(owner.scrolls.front().first, SB_THUMBTRACK);
        std::vector<int> tracked;
        for (const auto& [code, pos] : owner.scrolls)
            if (code == SB_THUMBTRACK) tracked.push_back(pos);
        EXPECT_EQ(owner.trackPositions, tracked);
        EXPECT_EQ(tracked.back(), expected);
        EXPECT_EQ(GetScrollPos(top, c.bar), expected);
        // The button is up again: the next press works the bar as before.
        EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
    }
    DestroyWindow(top);
}

// A view that keeps the keys it hears.
class KeyedView : public CView {
public:
    std::vector<WPARAM> keys;
    void OnDraw(CDC*) override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KEYDOWN) keys.push_back(wParam);
        return CView::WindowProc(message, wParam, lParam);
    }
};

// A press on a view gives it the keyboard focus (WM_MOUSEACTIVATE, as the
// window system sends it) and makes it its frame's active view, so the keys
// the person presses next reach it; the edit that had the focus loses it.
TEST_F(DisplayPerson, APressOnAViewGivesItTheKeys) {
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->CreateEx(0, nullptr, L"Views", WS_OVERLAPPEDWINDOW, 100, 100, 600, 400, nullptr, nullptr));
    auto* view = new KeyedView;
    ASSERT_TRUE(view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 300, 300), frame, AFX_IDW_PANE_FIRST,
                             nullptr));
    HWND edit = CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 320, 10, 200, 24,
                                frame->GetSafeHwnd(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(edit);
    frame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(frame->GetSafeHwnd()) != 0 && WaitForXFocus(frame->GetSafeHwnd()); }));
    SetFocus(edit);
    Settle();
    RECT r;
    GetWindowRect(view->GetSafeHwnd(), &r);
    Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == view->GetSafeHwnd(); }));
    EXPECT_EQ(frame->GetActiveView(), view);
    Tap(KeycodeOf(XK_Delete));
    ASSERT_TRUE(PumpUntil([&] { return !view->keys.empty(); }));
    EXPECT_EQ(view->keys, std::vector<WPARAM>{VK_DELETE});
    frame->DestroyWindow();
}

// A person drags a floating toolbar's tool frame by its caption: the tool
// frame follows the pointer step by step (the program moves it, not the
// window manager), and let go at the frame's left edge the bar docks there
// upright.
TEST_F(DisplayPerson, AFloatingToolbarDraggedByItsCaptionDocksWhereItIsLetGo) {
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->CreateEx(0, nullptr, L"Dock frame", WS_OVERLAPPEDWINDOW, 100, 100, 600, 400, nullptr, nullptr));
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | CBRS_TOP | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC,
                             CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR));
    const UINT ids[3] = {7420, 7421, 7422};
    bar.SetButtons(ids, 3);
    bar.SetSizes(CSize(30, 28), CSize(24, 24));
    bar.SetWindowText(L"Tools");
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    frame->ShowWindow(SW_SHOW);
    frame->FloatControlBar(&bar, CPoint(350, 250));
    frame->ShowControlBar(&bar, TRUE, FALSE);
    const HWND tool = bar.GetParent()->GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(tool) != 0 && XWindowOf(frame->GetSafeHwnd()) != 0; }));
    Settle();
    RECT was;
    GetWindowRect(tool, &was);
    const POINT grab{30, 10};
    const POINT from{was.left + grab.x, was.top + grab.y};
    MoveTo(from.x, from.y);
    Press(1);
    ASSERT_TRUE(PumpUntil([&] { return GetCapture() == tool; }));
    CRect client;
    frame->GetClientRect(&client);
    frame->ClientToScreen(&client);
    const POINT end{client.left + 8, client.top + 150};
    for (int k = 1; k <= 4; ++k) {
        const POINT at{from.x + (end.x - from.x) * k / 4, from.y + (end.y - from.y) * k / 4};
        MoveTo(at.x, at.y);
        RECT now{};
        EXPECT_TRUE(PumpUntil([&] {
            GetWindowRect(tool, &now);
            return now.left == at.x - grab.x && now.top == at.y - grab.y;
        })) << "step " << k << ": the tool frame at " << now.left << "," << now.top;
    }
    Release(1);
    ASSERT_TRUE(PumpUntil([&] { return !bar.IsFloating(); }));
    EXPECT_FALSE(IsWindow(tool));
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), bar.GetBarStyle() & CBRS_ALIGN_ANY);
    CRect docked;
    bar.GetWindowRect(&docked);
    EXPECT_EQ(client.left, docked.left);
    EXPECT_LT(docked.Width(), docked.Height()) << "upright";
    EXPECT_EQ(nullptr, GetCapture());
    frame->DestroyWindow();
}

// ---- drags ----

// A source window whose press starts a drag of a text, and a target window
// that takes it.
class TextSource : public CWnd {
public:
    std::vector<DROPEFFECT> effects;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_LBUTTONDOWN) return CWnd::WindowProc(message, wParam, lParam);
        auto* source = new COleDataSource;
        const std::wstring text = L"Body0";
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        std::memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(block);
        source->CacheGlobalData(CF_UNICODETEXT, block);
        effects.push_back(source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE));
        source->InternalRelease();
        return 0;
    }
};

class TextTarget : public COleDropTarget {
public:
    std::vector<std::wstring> dropped;
    CPoint at;
    // The window holding the capture when the drop was heard.
    HWND captureAtDrop = reinterpret_cast<HWND>(1);
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_COPY; }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) override {
        return data->IsDataAvailable(CF_UNICODETEXT) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint point) override {
        HGLOBAL block = data->GetGlobalData(CF_UNICODETEXT);
        dropped.push_back(static_cast<const wchar_t*>(GlobalLock(block)));
        GlobalUnlock(block);
        GlobalFree(block);
        at = point;
        captureAtDrop = GetCapture();
        return TRUE;
    }
};

// The person presses on the source, moves to the target and lets go: the
// text is dropped at that point and the source learns the copy; the drag no
// longer holds the capture when the target hears the drop (a dialog the
// target opens takes the pointer); Escape on the way cancels the drag.
TEST_F(DisplayPerson, DragCarriesDataToAnotherWindow) {
    TextSource source;
    CWnd scene;
    TextTarget target;
    ASSERT_TRUE(source.CreateEx(0, nullptr, L"Library", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(100, 100, 400, 400),
                                nullptr, 0));
    ASSERT_TRUE(scene.CreateEx(0, nullptr, L"Scene", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(500, 100, 900, 400),
                               nullptr, 0));
    ASSERT_TRUE(target.Register(&scene));
    Settle();
    POINT origin{0, 0};
    ClientToScreen(scene.m_hWnd, &origin);
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "dropped");
        // The keys go to the thread's active window: the one shown last, then
        // the one the first drag pressed on.
        ASSERT_TRUE(PumpUntil([&] { return WaitForXFocus(cancel ? source.m_hWnd : scene.m_hWnd); }));
        // Apart from the first press, so that the second is no double click.
        MoveTo(cancel ? 260 : 200, 250);
        Press(1);
        MoveTo(400, 250);
        MoveTo(origin.x + 30, origin.y + 40);
        if (cancel) Tap(KeycodeOf(XK_Escape));
        Release(1);
        ASSERT_TRUE(PumpUntil([&] { return source.effects.size() == (cancel ? 2u : 1u); }));
        if (cancel) {
            EXPECT_EQ(source.effects.back(), DROPEFFECT_NONE);
            EXPECT_EQ(target.dropped.size(), 1u);
        } else {
            EXPECT_EQ(source.effects.back(), DROPEFFECT_COPY);
            ASSERT_EQ(target.dropped.size(), 1u);
            EXPECT_EQ(target.dropped[0], L"Body0");
            EXPECT_EQ(target.at, CPoint(30, 40));
            EXPECT_EQ(target.captureAtDrop, nullptr);
        }
    }
    target.Revoke();
    scene.DestroyWindow();
    source.DestroyWindow();
}

// A person's pointer on a tree: a press on an item's button expands it, a
// press on an item selects it by mouse and its release is a click, a double
// click is NM_DBLCLK (which expands the item when the parent answers 0), a
// right click is NM_RCLICK while the item under the pointer is the drop
// highlight and then WM_CONTEXTMENU, and a pressed item pulled away is
// dragged (TVN_BEGINDRAGW).
TEST_F(DisplayPerson, TreeItemsTakeThePointer) {
    struct Owner {
        HWND tree = nullptr;
        std::vector<std::pair<UINT, HTREEITEM>> heard;  // code, its item
        HTREEITEM highlightAtRightClick = nullptr;
        int contextMenus = 0;
        static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            auto* self = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            if (self && message == WM_CONTEXTMENU && reinterpret_cast<HWND>(wParam) == self->tree) ++self->contextMenus;
            if (self && message == WM_NOTIFY) {
                auto* header = reinterpret_cast<NMHDR*>(lParam);
                auto* tv = reinterpret_cast<NMTREEVIEWW*>(lParam);
                HTREEITEM selected =
                    reinterpret_cast<HTREEITEM>(SendMessageW(self->tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
                switch (header->code) {
                    case TVN_SELCHANGEDW:
                        if (tv->action == TVC_BYMOUSE) self->heard.emplace_back(header->code, tv->itemNew.hItem);
                        break;
                    case TVN_ITEMEXPANDEDW:
                    case TVN_BEGINDRAGW: self->heard.emplace_back(header->code, tv->itemNew.hItem); break;
                    case NM_RCLICK:
                        self->highlightAtRightClick =
                            reinterpret_cast<HTREEITEM>(SendMessageW(self->tree, TVM_GETNEXTITEM, TVGN_DROPHILITE, 0));
                        self->heard.emplace_back(header->code, selected);
                        return 0;
                    case NM_CLICK:
                    case NM_DBLCLK: self->heard.emplace_back(header->code, selected); return 0;
                    default: break;
                }
            }
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
    } owner;
    WNDCLASSW cls{};
    cls.lpfnWndProc = &Owner::Proc;
    cls.lpszClassName = L"DisplayPersonTree";
    RegisterClassW(&cls);
    HWND top = CreateWindowExW(0, cls.lpszClassName, L"Tree", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 300, 260,
                               nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(top, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&owner));
    owner.tree = CreateWindowExW(0, WC_TREEVIEW, L"", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                                 10, 10, 250, 200, top, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(501)), nullptr, nullptr);
    auto insert = [&](HTREEITEM parent, const wchar_t* text) {
        TVINSERTSTRUCTW in{};
        in.hParent = parent;
        in.hInsertAfter = TVI_LAST;
        in.item.mask = TVIF_TEXT;
        in.item.pszText = const_cast<wchar_t*>(text);
        return reinterpret_cast<HTREEITEM>(SendMessageW(owner.tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
    };
    HTREEITEM windows = insert(TVI_ROOT, L"Plot Windows");
    HTREEITEM first = insert(windows, L"first");
    HTREEITEM curve = insert(first, L"curve");
    HTREEITEM second = insert(windows, L"second");
    Settle();
    // The middle of an item's label, and of the button before it, on the screen.
    auto label = [&](HTREEITEM item) {
        RECT r{};
        std::memcpy(&r, &item, sizeof item);
        SendMessageW(owner.tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
        POINT p{r.left + 8, (r.top + r.bottom) / 2};
        ClientToScreen(owner.tree, &p);
        return p;
    };
    auto expanded = [&](HTREEITEM item) {
        return (SendMessageW(owner.tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    };
    using Heard = std::vector<std::pair<UINT, HTREEITEM>>;

    POINT button = label(windows);
    Click(button.x - 8 - 9, button.y);
    ASSERT_TRUE(PumpUntil([&] { return expanded(windows); }));
    EXPECT_EQ(owner.heard, (Heard{{TVN_ITEMEXPANDEDW, windows}}));
    EXPECT_EQ(GetFocus(), owner.tree);

    owner.heard.clear();
    POINT at = label(second);
    Click(at.x, at.y);
    ASSERT_TRUE(PumpUntil([&] { return owner.heard.size() == 2u; }));
    EXPECT_EQ(owner.heard, (Heard{{TVN_SELCHANGEDW, second}, {NM_CLICK, second}}));

    owner.heard.clear();
    at = label(first);
    Click(at.x, at.y);
    Click(at.x, at.y);
    ASSERT_TRUE(PumpUntil([&] { return expanded(first); }));
    EXPECT_EQ(owner.heard,
              (Heard{{TVN_SELCHANGEDW, first}, {NM_CLICK, first}, {NM_DBLCLK, first}, {TVN_ITEMEXPANDEDW, first}}));

    owner.heard.clear();
    at = label(second);
    Click(at.x, at.y, 3);
    ASSERT_TRUE(PumpUntil([&] { return owner.contextMenus == 1; }));
    EXPECT_EQ(owner.heard, (Heard{{NM_RCLICK, first}}));
    EXPECT_EQ(owner.highlightAtRightClick, second);
    EXPECT_EQ(SendMessageW(owner.tree, TVM_GETNEXTITEM, TVGN_DROPHILITE, 0), 0);

    owner.heard.clear();
    at = label(curve);
    MoveTo(at.x, at.y);
    Press(1);
    MoveTo(at.x + 3, at.y + 2);
    ASSERT_TRUE(PumpUntil([&] { return !owner.heard.empty(); }));
    Settle();
    EXPECT_EQ(owner.heard, (Heard{{TVN_SELCHANGEDW, curve}}));
    MoveTo(at.x + 20, at.y + 30);
    ASSERT_TRUE(PumpUntil([&] { return owner.heard.size() == 2u; }));
    Release(1);
    Settle();
    EXPECT_EQ(owner.heard, (Heard{{TVN_SELCHANGEDW, curve}, {TVN_BEGINDRAGW, curve}}));
    DestroyWindow(top);
}

// A person's keys for the context menu, the Menu key and Shift+F10, on a
// focused tree: its parent hears WM_CONTEXTMENU from the tree at (-1, -1),
// the point that asks for the menu of the selection.
TEST_F(DisplayPerson, TheMenuKeysAskATreeForItsContextMenu) {
    struct Owner {
        HWND tree = nullptr;
        std::vector<LPARAM> points;
        static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            auto* self = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            if (self && message == WM_CONTEXTMENU && reinterpret_cast<HWND>(wParam) == self->tree) {
                self->points.push_back(MAKELPARAM(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
                return 0;
            }
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
    } owner;
    WNDCLASSW cls{};
    cls.lpfnWndProc = &Owner::Proc;
    cls.lpszClassName = L"DisplayPersonMenuKeys";
    RegisterClassW(&cls);
    HWND top = CreateWindowExW(0, cls.lpszClassName, L"Tree", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 300, 200,
                               nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(top, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&owner));
    owner.tree = CreateWindowExW(0, WC_TREEVIEW, L"", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, 10, 10, 250, 150, top,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(502)), nullptr, nullptr);
    TVINSERTSTRUCTW in{};
    in.hParent = TVI_ROOT;
    in.hInsertAfter = TVI_LAST;
    in.item.mask = TVIF_TEXT;
    in.item.pszText = const_cast<wchar_t*>(L"Plot Windows");
    HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageW(owner.tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
    SendMessageW(owner.tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    SetFocus(owner.tree);
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(top) && WaitForXFocus(top); }));
    const unsigned menuKey = KeycodeOf(XK_Menu), shift = KeycodeOf(XK_Shift_L), f10 = KeycodeOf(XK_F10);
    ASSERT_NE(menuKey, 0u);
    Tap(menuKey);
    ASSERT_TRUE(PumpUntil([&] { return owner.points.size() == 1; }));
    Key(shift, true);
    Tap(f10);
    Key(shift, false);
    ASSERT_TRUE(PumpUntil([&] { return owner.points.size() == 2; }));
    const LPARAM none = MAKELPARAM(-1, -1);
    EXPECT_EQ(owner.points, (std::vector<LPARAM>{none, none}));
    DestroyWindow(top);
}

// A person's pointer on a list view: a press on a column's header is
// LVN_COLUMNCLICK, on a row it selects the row and its release is NM_CLICK, a
// double click is NM_DBLCLK, a right click selects the row and is NM_RCLICK,
// then WM_CONTEXTMENU, and a pressed row pulled away is dragged
// (LVN_BEGINDRAG).
TEST_F(DisplayPerson, ListRowsTakeThePointer) {
    struct Owner {
        HWND list = nullptr;
        std::vector<std::pair<UINT, int>> heard;  // code, its row (column for LVN_COLUMNCLICK)
        int contextMenus = 0;
        static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            auto* self = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            if (self && message == WM_CONTEXTMENU && reinterpret_cast<HWND>(wParam) == self->list) ++self->contextMenus;
            if (self && message == WM_NOTIFY) {
                auto* header = reinterpret_cast<NMHDR*>(lParam);
                switch (header->code) {
                    case LVN_COLUMNCLICK:
                        self->heard.emplace_back(header->code, reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem);
                        break;
                    case LVN_BEGINDRAG:
                        self->heard.emplace_back(header->code, reinterpret_cast<NMLISTVIEW*>(lParam)->iItem);
                        break;
                    case NM_CLICK:
                    case NM_DBLCLK:
                    case NM_RCLICK:
                        self->heard.emplace_back(header->code, reinterpret_cast<NMITEMACTIVATE*>(lParam)->iItem);
                        return 0;
                    default: break;
                }
            }
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
    } owner;
    WNDCLASSW cls{};
    cls.lpfnWndProc = &Owner::Proc;
    cls.lpszClassName = L"DisplayPersonList";
    RegisterClassW(&cls);
    HWND top = CreateWindowExW(0, cls.lpszClassName, L"List", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 320, 220, nullptr,
                               nullptr, nullptr, nullptr);
    SetWindowLongPtrW(top, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&owner));
    owner.list = CreateWindowExW(0, WC_LISTVIEW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, 10, 10, 280,
                                 160, top, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(502)), nullptr, nullptr);
    for (int c = 0; c < 2; ++c) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 120;
        column.pszText = const_cast<wchar_t*>(c == 0 ? L"Name" : L"Value");
        SendMessageW(owner.list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    for (int r = 0; r < 3; ++r) {
        std::wstring text = L"row " + std::to_wstring(r);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = r;
        item.pszText = text.data();
        SendMessageW(owner.list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    Settle();
    auto row = [&](int r) {
        RECT rect{};
        rect.left = LVIR_LABEL;
        SendMessageW(owner.list, LVM_GETITEMRECT, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&rect));
        POINT p{rect.left + 10, (rect.top + rect.bottom) / 2};
        ClientToScreen(owner.list, &p);
        return p;
    };
    auto selected = [&] { return static_cast<int>(SendMessageW(owner.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); };
    using Heard = std::vector<std::pair<UINT, int>>;

    POINT header{130 + 10, 10};
    ClientToScreen(owner.list, &header);
    Click(header.x, header.y);
    ASSERT_TRUE(PumpUntil([&] { return !owner.heard.empty(); }));
    EXPECT_EQ(owner.heard, (Heard{{LVN_COLUMNCLICK, 1}}));
    EXPECT_EQ(GetFocus(), owner.list);

    owner.heard.clear();
    POINT at = row(1);
    Click(at.x, at.y);
    ASSERT_TRUE(PumpUntil([&] { return !owner.heard.empty(); }));
    EXPECT_EQ(owner.heard, (Heard{{NM_CLICK, 1}}));
    EXPECT_EQ(selected(), 1);

    owner.heard.clear();
    at = row(2);
    Click(at.x, at.y);
    Click(at.x, at.y);
    ASSERT_TRUE(PumpUntil([&] { return owner.heard.size() == 2u; }));
    EXPECT_EQ(owner.heard, (Heard{{NM_CLICK, 2}, {NM_DBLCLK, 2}}));
    EXPECT_EQ(selected(), 2);

    owner.heard.clear();
    at = row(0);
    Click(at.x, at.y, 3);
    ASSERT_TRUE(PumpUntil([&] { return owner.contextMenus == 1; }));
    EXPECT_EQ(owner.heard, (Heard{{NM_RCLICK, 0}}));
    EXPECT_EQ(selected(), 0);

    owner.heard.clear();
    at = row(1);
    MoveTo(at.x, at.y);
    Press(1);
    ASSERT_TRUE(PumpUntil([&] { return selected() == 1; }));
    MoveTo(at.x + 20, at.y + 30);
    ASSERT_TRUE(PumpUntil([&] { return !owner.heard.empty(); }));
    Release(1);
    Settle();
    EXPECT_EQ(owner.heard, (Heard{{LVN_BEGINDRAG, 1}}));
    DestroyWindow(top);
}

namespace {

// A list box, a list view and a tree of `rows` rows, each made in `top` when
// asked; the list box with `listBoxStyle` besides its own.
struct ScrolledList {
    const wchar_t* name;
    std::function<HWND()> make;
    std::function<int(HWND)> first;  // the first row shown
    std::function<int(HWND)> shown;  // the rows the control has room for
};

std::vector<ScrolledList> ScrolledLists(HWND top, int rows, DWORD listBoxStyle) {
    auto texts = std::make_shared<std::vector<std::wstring>>();
    for (int i = 0; i < rows; ++i) texts->push_back(L"Row " + std::to_wstring(i));
    return {
        {L"list box",
         [=] {
             HWND h = CreateWindowExW(0, WC_LISTBOX, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY | listBoxStyle,
                                      10, 10, 300, 130, top, nullptr, nullptr, nullptr);
             for (const auto& t : *texts) SendMessageW(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
             return h;
         },
         [](HWND h) { return static_cast<int>(SendMessageW(h, LB_GETTOPINDEX, 0, 0)); },
         [](HWND h) {
             RECT c;
             GetClientRect(h, &c);
             return static_cast<int>(c.bottom / 13);
         }},
        {L"list view",
         [=] {
             HWND h = CreateWindowExW(0, WC_LISTVIEW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, 10, 10,
                                      300, 130, top, nullptr, nullptr, nullptr);
             LVCOLUMNW column{};
             column.mask = LVCF_TEXT | LVCF_WIDTH;
             column.cx = 200;
             column.pszText = const_cast<wchar_t*>(L"Name");
             SendMessageW(h, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
             for (int i = 0; i < rows; ++i) {
                 LVITEMW item{};
                 item.mask = LVIF_TEXT;
                 item.iItem = i;
                 item.pszText = const_cast<wchar_t*>((*texts)[static_cast<size_t>(i)].c_str());
                 SendMessageW(h, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
             }
             return h;
         },
         [](HWND h) { return static_cast<int>(SendMessageW(h, LVM_GETTOPINDEX, 0, 0)); },
         [](HWND h) { return static_cast<int>(SendMessageW(h, LVM_GETCOUNTPERPAGE, 0, 0)); }},
        {L"tree",
         [=] {
             HWND h = CreateWindowExW(0, WC_TREEVIEW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 300, 130, top,
                                      nullptr, nullptr, nullptr);
             for (const auto& t : *texts) {
                 TVINSERTSTRUCTW insert{};
                 insert.hParent = TVI_ROOT;
                 insert.hInsertAfter = TVI_LAST;
                 insert.item.mask = TVIF_TEXT;
                 insert.item.pszText = const_cast<wchar_t*>(t.c_str());
                 SendMessageW(h, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
             }
             return h;
         },
         [](HWND h) {
             HTREEITEM first = reinterpret_cast<HTREEITEM>(SendMessageW(h, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
             int n = 0;
             for (HTREEITEM i = reinterpret_cast<HTREEITEM>(SendMessageW(h, TVM_GETNEXTITEM, TVGN_ROOT, 0));
                  i && i != first; i = reinterpret_cast<HTREEITEM>(SendMessageW(h, TVM_GETNEXTITEM, TVGN_NEXT,
                                                                                reinterpret_cast<LPARAM>(i))))
                 ++n;
             return n;
         },
         [](HWND h) { return static_cast<int>(SendMessageW(h, TVM_GETVISIBLECOUNT, 0, 0)); }},
    };
}

}  // namespace

// The mouse wheel scrolls a list box, a list view and a tree three rows a
// notch, down to where the last row shows and back up to the first.
TEST_F(DisplayPerson, TheWheelScrollsListsListViewsAndTrees) {
    HWND top = CreateWindowExW(0, L"STATIC", L"Lists", WS_POPUP | WS_CAPTION | WS_VISIBLE, 150, 150, 360, 220,
                               nullptr, nullptr, nullptr, nullptr);
    constexpr int kRows = 40;
    for (const ScrolledList& kind : ScrolledLists(top, kRows, 0)) {
        SCOPED_TRACE(platform::WideToUtf8(kind.name));
        HWND control = kind.make();
        Settle();
        const int last = kRows - kind.shown(control);
        ASSERT_GT(last, 6);
        RECT r;
        GetWindowRect(control, &r);
        Click(r.left + 40, r.top + 8);
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == control; }));
        auto turn = [&](unsigned button, int notches, int expected) {
            for (int n = 0; n < notches; ++n) {
                Press(button);
                Release(button);
            }
            EXPECT_TRUE(PumpUntil([&] { return kind.first(control) == expected; }))
                << "the first row shown is " << kind.first(control) << ", not " << expected;
        };
        turn(5, 1, 3);           // down a notch
        turn(5, 2, 9);
        turn(5, 40, last);       // no further than the last row
        turn(4, 1, last - 3);    // up
        turn(4, 40, 0);
        DestroyWindow(control);
    }
    DestroyWindow(top);
}

// The own bar of a list box, a list view and a tree whose rows do not fit
// takes a person's pointer: a press on the lower arrow scrolls a row, on the
// track below the thumb a page, and the thumb dragged to the foot of the bar
// brings the last rows; the screen shows the list as its picture does.
TEST_F(DisplayPerson, ListBarsTakeThePointer) {
    HWND top = CreateWindowExW(0, L"STATIC", L"Lists", WS_POPUP | WS_CAPTION | WS_VISIBLE, 150, 150, 360, 220,
                               nullptr, nullptr, nullptr, nullptr);
    constexpr int kRows = 40, kBar = 17;
    for (const ScrolledList& kind : ScrolledLists(top, kRows, WS_VSCROLL)) {
        SCOPED_TRACE(platform::WideToUtf8(kind.name));
        HWND control = kind.make();
        ASSERT_TRUE(PumpUntil([&] { return (GetWindowLongPtrW(control, GWL_STYLE) & WS_VSCROLL) != 0; }));
        Settle();
        const int page = kind.shown(control);
        RECT r;
        GetWindowRect(control, &r);
        const int x = r.right - 1 - kBar / 2;
        auto expect = [&](int expected) {
            EXPECT_TRUE(PumpUntil([&] { return kind.first(control) == expected; }))
                << "the first row shown is " << kind.first(control) << ", not " << expected;
            EXPECT_EQ(GetScrollPos(control, SB_VERT), expected);
        };
        Click(x, r.bottom - 1 - kBar / 2);  // the lower arrow
        expect(1);
        Click(x, r.bottom - 1 - kBar - 4);  // the track below the thumb
        expect(1 + page);
        // The thumb, pressed where it is and dragged past the foot of the bar.
        const int track = r.bottom - r.top - 2 - 2 * kBar;
        const int thumb = std::max(8, track * page / kRows);
        const int at = r.top + 1 + kBar + (track - thumb) * (1 + page) / (kRows - page) + thumb / 2;
        MoveTo(x, at);
        Press(1);
        for (int k = 1; k <= 4; ++k) MoveTo(x, at + k * 40);
        Release(1);
        expect(kRows - page);
        EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
        testing_support::Picture shown, rendered;
        EXPECT_TRUE(PumpUntil([&] {
            rendered = Rendered(top);
            return Screenshot(top, &shown) && shown == rendered;
        })) << FirstDifference(shown, rendered);
        DestroyWindow(control);
    }
    DestroyWindow(top);
}

// A person holding the button on a list's lower arrow scrolls it row after
// row until the button is let go, and then it stays: the press's loop has
// ended and no more rows pass.
TEST_F(DisplayPerson, AHeldArrowScrollsUntilLetGo) {
    HWND top = CreateWindowExW(0, L"STATIC", L"Lists", WS_POPUP | WS_CAPTION | WS_VISIBLE, 150, 150, 360, 220,
                               nullptr, nullptr, nullptr, nullptr);
    constexpr int kRows = 40, kBar = 17;
    HWND list = ScrolledLists(top, kRows, WS_VSCROLL)[0].make();
    ASSERT_TRUE(PumpUntil([&] { return (GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL) != 0; }));
    Settle();
    RECT r;
    GetWindowRect(list, &r);
    const auto first = [&] { return static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0)); };
    // The person lets go once four rows have passed (from inside the press's loop).
    WhileModal({[&] {
        if (first() < 4) return false;
        Release(1);
        return true;
    }});
    MoveTo(r.right - 1 - kBar / 2, r.bottom - 1 - kBar / 2);
    Press(1);
    EXPECT_TRUE(PumpUntil([&] { return first() >= 4 && GetCapture() == nullptr && GetKeyState(VK_LBUTTON) >= 0; }))
        << "the first row shown is " << first();
    // Let go: the rows stay where they are while the window goes on (its
    // messages, the repeat's timer would be among them).
    const int stopped = first();
    Settle();
    EXPECT_EQ(first(), stopped);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), stopped);
    DestroyWindow(top);
}

// A person's pointer and keys on a list box: a press on a row chooses it, Up,
// Down, Home and End move the choice (held at the ends), a press below the
// last row changes nothing, and where several rows may be chosen a press
// toggles its row; the parent hears LBN_SELCHANGE at each change.
TEST_F(DisplayPerson, ListBoxRowsTakeThePointerAndKeys) {
    struct Owner {
        HWND list = nullptr;
        int changes = 0;
        static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            auto* self = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            if (self && message == WM_COMMAND && HIWORD(wParam) == LBN_SELCHANGE &&
                reinterpret_cast<HWND>(lParam) == self->list)
                ++self->changes;
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
    };
    WNDCLASSW cls{};
    cls.lpfnWndProc = &Owner::Proc;
    cls.lpszClassName = L"DisplayPersonListBox";
    RegisterClassW(&cls);
    for (const DWORD kind : {DWORD{0}, DWORD{LBS_MULTIPLESEL}}) {
        SCOPED_TRACE(kind ? "several" : "one");
        Owner owner;
        HWND top = CreateWindowExW(0, cls.lpszClassName, L"Points", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 320,
                                   220, nullptr, nullptr, nullptr, nullptr);
        SetWindowLongPtrW(top, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&owner));
        owner.list = CreateWindowExW(0, WC_LISTBOX, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY | kind, 10, 10,
                                     280, 120, top, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(503)), nullptr, nullptr);
        for (const wchar_t* text : {L"ConnectionPoint1", L"ConnectionPoint2", L"ConnectionPoint3"})
            SendMessageW(owner.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        if (!kind) SendMessageW(owner.list, LB_SETCURSEL, 0, 0);
        Settle();
        // The list paints its rows 13 pixels high from the top of its client area.
        auto row = [&](int r) {
            POINT p{20, r * 13 + 4};
            ClientToScreen(owner.list, &p);
            return p;
        };
        auto chosen = [&] { return static_cast<int>(SendMessageW(owner.list, LB_GETCURSEL, 0, 0)); };
        auto isChosen = [&](int r) { return SendMessageW(owner.list, LB_GETSEL, static_cast<WPARAM>(r), 0) > 0; };

        POINT at = row(1);
        Click(at.x, at.y);
        ASSERT_TRUE(PumpUntil([&] { return owner.changes == 1; }));
        EXPECT_EQ(GetFocus(), owner.list);
        EXPECT_TRUE(isChosen(1));
        if (kind) {
            // Row 2 in between, so that the second press on row 1 is no double click.
            const POINT other = row(2);
            Click(other.x, other.y);
            Click(at.x, at.y);
            ASSERT_TRUE(PumpUntil([&] { return owner.changes == 3; }));
            EXPECT_TRUE(isChosen(2));
            EXPECT_FALSE(isChosen(1)) << "a second press lets the row go";
            DestroyWindow(top);
            continue;
        }
        EXPECT_EQ(chosen(), 1);
        struct Step {
            unsigned long keysym;
            int row;
            int changes;
        };
        for (const Step& step : {Step{XK_Down, 2, 2}, Step{XK_Down, 2, 2}, Step{XK_Home, 0, 3}, Step{XK_Up, 0, 3},
                                 Step{XK_End, 2, 4}, Step{XK_Up, 1, 5}}) {
            Tap(KeycodeOf(step.keysym));
            Settle();
            ASSERT_TRUE(PumpUntil([&] { return owner.changes == step.changes; })) << step.keysym;
            EXPECT_EQ(chosen(), step.row) << step.keysym;
        }
        at = row(5);
        Click(at.x, at.y);
        Settle();
        EXPECT_EQ(chosen(), 1) << "a press below the rows chooses none";
        EXPECT_EQ(owner.changes, 5);
        DestroyWindow(top);
    }
}
