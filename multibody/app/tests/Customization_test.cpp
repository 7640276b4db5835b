// The main frame's customisation: the pages it sets up with their settings
// and sections, the workspace state saved at close (without child frames)
// and read at the next start, and the default layout of the four docking
// bars, applied at creation and by Default Window Layout, which also
// deletes the stored settings but the three kept sections.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "FrameFixture.h"
#include "multibody/BodyEditorCommands.h"
#include "multibody/BodyEditorSettings.h"
#include "platform/app.h"
#include "platform/commctrl.h"
#include "platform/cursor.h"
#include "platform/paint.h"
#include "platform/registry.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace customization_test {

class CustomizationTestDoc : public CDocument {
    DECLARE_DYNCREATE(CustomizationTestDoc)
};
IMPLEMENT_DYNCREATE(CustomizationTestDoc, CDocument)

class CustomizationTestView : public CView {
    DECLARE_DYNCREATE(CustomizationTestView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CustomizationTestView, CView)

// The application's profile where the editor keeps it, set before the
// frame is made, as the program's start-up does.
struct EditorProfileApp : frame_test::FrameTestApp {
    EditorProfileApp() {
        SetAppName(multibody::kEditorApplicationName);
        SetRegistryKey(multibody::EditorRegistryKey().c_str());
    }
};

struct FrameRun : frame_test::Windows<CMainFrame, EditorProfileApp> {
    FrameRun()
        : frame_test::Windows<CMainFrame, EditorProfileApp>(RUNTIME_CLASS(CustomizationTestDoc),
                                                           RUNTIME_CLASS(CustomizationTestView)) {}
};

// Every test starts without the settings an earlier test stored: the
// settings store is one for the whole test program.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Veltra"); }
};
class Customization : public SettingsTest {};
class DefaultLayout : public SettingsTest {};

// The screen rectangles of the four bars.
struct BarRects {
    CRect workspace, properties, representation, output;
};

BarRects RectsOf(CMainFrame* frame) {
    BarRects r;
    frame->GetWorkspaceBar().GetWindowRect(&r.workspace);
    frame->GetPropertiesBar().GetWindowRect(&r.properties);
    frame->GetRepresentationBar().GetWindowRect(&r.representation);
    frame->GetOutputBar().GetWindowRect(&r.output);
    return r;
}

TEST_F(DefaultLayout, TargetRectanglesFollowTheFrame) {
    const struct {
        CRect frame;
        CMainFrame::DefaultLayout expected;
    } cases[] = {
        {CRect(0, 0, 1000, 800),
         {CRect(0, 0, 250, 400), CRect(0, 400, 250, 645), CRect(0, 645, 250, 720), CRect(0, 720, 1000, 800)}},
        // yMid = 50 and y90 = 90: cut toward zero.
        {CRect(0, 0, 1000, 101),
         {CRect(0, 0, 250, 50), CRect(0, 50, 250, 15), CRect(0, 15, 250, 90), CRect(0, 90, 1000, 101)}},
        {CRect(100, 50, 1103, 850),
         {CRect(100, 50, 350, 450), CRect(100, 450, 350, 695), CRect(100, 695, 350, 770), CRect(100, 770, 1103, 850)}},
    };
    for (const auto& c : cases) {
        const CMainFrame::DefaultLayout layout = CMainFrame::DefaultLayoutFor(c.frame);
        EXPECT_EQ(c.expected.workspace, layout.workspace);
        EXPECT_EQ(c.expected.properties, layout.properties);
        EXPECT_EQ(c.expected.representation, layout.representation);
        EXPECT_EQ(c.expected.output, layout.output);
    }
}

TEST_F(DefaultLayout, BarsStackInTheLeftColumnOverTheOutputBar) {
    FrameRun run;
    ASSERT_TRUE(run.loaded);
    CMainFrame* frame = run.frame;
    frame->MoveWindow(0, 0, 1000, 800);
    const struct {
        const char* what;
        std::function<void()> act;
    } actions[] = {
        {"applied", [&] { frame->ApplyDefaultLayout(); }},
        {"after the bars were moved, Default Window Layout",
         [&] {
             frame->FloatControlBar(&frame->GetWorkspaceBar(), CPoint(500, 300));
             frame->DockControlBar(&frame->GetOutputBar(), AFX_IDW_DOCKBAR_TOP);
             frame->DockControlBar(&frame->GetRepresentationBar(), AFX_IDW_DOCKBAR_RIGHT);
             frame->ShowControlBar(&frame->GetPropertiesBar(), FALSE, FALSE);
             frame->SendMessage(WM_COMMAND, ID_DEFAULT_WINDOW_LAYOUT, 0);
         }},
    };
    for (const auto& action : actions) {
        SCOPED_TRACE(action.what);
        action.act();
        const BarRects r = RectsOf(frame);
        // The left column, a quarter of the frame wide, one bar under the
        // other down to the output bar; the frame's client is shorter than
        // the 720 pixels of the three, so they share it as 400 : 245 : 75.
        for (const CRect* bar : {&r.workspace, &r.properties, &r.representation}) {
            EXPECT_EQ(250, bar->Width());
            EXPECT_EQ(r.workspace.left, bar->left);
        }
        EXPECT_EQ(r.workspace.bottom, r.properties.top);
        EXPECT_EQ(r.properties.bottom, r.representation.top);
        EXPECT_EQ(r.representation.bottom, r.output.top);
        const double column = r.representation.bottom - r.workspace.top;
        EXPECT_NEAR(400 / 720.0, r.workspace.Height() / column, 0.01);
        EXPECT_NEAR(245 / 720.0, r.properties.Height() / column, 0.01);
        EXPECT_NEAR(75 / 720.0, r.representation.Height() / column, 0.01);
        EXPECT_EQ(80, r.output.Height());
        EXPECT_NE(0u, frame->GetOutputBar().GetBarStyle() & CBRS_ALIGN_BOTTOM) << "docked at the bottom";
        EXPECT_NE(0u, frame->GetWorkspaceBar().GetBarStyle() & CBRS_ALIGN_LEFT) << "docked at the left";
        for (COXSizeControlBar* bar :
             {static_cast<COXSizeControlBar*>(&frame->GetWorkspaceBar()),
              static_cast<COXSizeControlBar*>(&frame->GetPropertiesBar()),
              static_cast<COXSizeControlBar*>(&frame->GetRepresentationBar()),
              static_cast<COXSizeControlBar*>(&frame->GetOutputBar())}) {
            EXPECT_TRUE(bar->IsVisible());
            EXPECT_FALSE(bar->IsFloating());
        }
    }
}

TEST_F(Customization, PagesKeepTheFramesSettingsUnderTheirSections) {
    FrameRun run;
    ASSERT_TRUE(run.loaded);
    run.frame->InitializeCustomization();
    COXCustomizeManager& m = run.frame->GetCustomizeManager();
    using Page = COXCustomizeManager::Page;
    const std::pair<Page, const wchar_t*> sections[] = {
        {COXCustomizeManager::kInstanceManager, L"CustomizeInstanceManager"},
        {COXCustomizeManager::kToolbars, L"CustomizeToolbars"},
        {COXCustomizeManager::kCommands, L"CustomizeCommands"},
        {COXCustomizeManager::kCoolControls, L"CustomizeCoolControls"},
        {COXCustomizeManager::kShortkeys, L"CustomizeShortkeys"},
        {COXCustomizeManager::kTabbedMDI, L"CustomizeTabbedMDI"},
        {COXCustomizeManager::kWorkspaceState, L"CustomizeWorkspaceState"},
    };
    for (const auto& [page, section] : sections) {
        EXPECT_TRUE(m.IsPageInitialized(page)) << page;
        EXPECT_EQ(section, m.SectionOf(page));
    }
    EXPECT_EQ(L"SizeBarState", m.GetBarStateSection());
    EXPECT_EQ(1000, m.GetInstanceManager().GetMaxAllowedInstances());
    EXPECT_EQ(0u, m.GetMenuOrganizerStyle());
    EXPECT_EQ(1, m.Toolbars().coolLook);
    EXPECT_EQ(0, m.Toolbars().gripper);
    EXPECT_EQ(1, m.Toolbars().tooltips);
    EXPECT_EQ(1, m.Toolbars().borderSize);
    EXPECT_EQ(26031, m.Commands().imagesResource);
    EXPECT_EQ(static_cast<int>(RGB(192, 192, 192)), m.Commands().maskColor);
    EXPECT_EQ(1, m.Commands().iconsInMenus);
    EXPECT_EQ(1, m.Commands().onlyRecentlyUsed);
    EXPECT_EQ(0, m.CoolControls().convertCommonControls);
    EXPECT_EQ(run.frame, m.GetShortkeysFrame());
    EXPECT_EQ(1, m.TabbedMDI().tabbed);
    EXPECT_EQ(static_cast<int>(TCS_HOTTRACK), m.TabbedMDI().tabStyle);
    EXPECT_EQ(1, m.TabbedMDI().offset);
    EXPECT_EQ(1, m.WorkspaceState().includeMainWindow);
    EXPECT_EQ(1, m.WorkspaceState().includeBars);
    EXPECT_EQ(1, m.WorkspaceState().includeChildFrames);
    EXPECT_EQ(1, m.WorkspaceState().includeSplitters);
}

TEST_F(Customization, ACustomisedStateSurvivesARestartAndCloseLeavesChildFramesOut) {
    {
        FrameRun first;
        ASSERT_TRUE(first.loaded);
        first.frame->InitializeCustomization();
        first.frame->ApplyDefaultLayout();
        // The user hides a toolbar and turns the toolbars' tips off.
        first.frame->ShowControlBar(&first.frame->GetToolbar(3), FALSE, FALSE);
        first.frame->GetCustomizeManager().Toolbars().tooltips = 0;
        // A document window is open when the frame closes.
        first.app.OnFileNew();
        ASSERT_EQ(1, first.FrameCount());
        first.frame->SendMessage(WM_CLOSE);
        ASSERT_EQ(nullptr, first.app.m_pMainWnd) << "closed";
        EXPECT_EQ(0u, first.app.GetProfileInt(L"CustomizeWorkspaceState", L"IncludeChildFrames", 7));
        EXPECT_EQ(0u, first.app.GetProfileInt(L"CustomizeToolbars", L"Tooltips", 7));
        EXPECT_NE(7u, first.app.GetProfileInt(L"SizeBarState", L"Bars", 7));
    }
    // The next application object and frame, as the program starts them.
    FrameRun second;
    ASSERT_TRUE(second.loaded);
    EXPECT_TRUE(second.frame->GetToolbar(3).IsVisible()) << "before the saved state is read";
    second.frame->InitializeCustomization();
    second.frame->ApplyDefaultLayout();
    COXCustomizeManager& m = second.frame->GetCustomizeManager();
    EXPECT_FALSE(second.frame->GetToolbar(3).IsVisible());
    EXPECT_TRUE(second.frame->GetToolbar(2).IsVisible());
    EXPECT_EQ(0, m.Toolbars().tooltips);
    EXPECT_EQ(0, m.WorkspaceState().includeChildFrames);
    // The docking bars start in the default layout and shown all the same.
    EXPECT_TRUE(second.frame->GetWorkspaceBar().IsVisible());
    EXPECT_FALSE(second.frame->GetWorkspaceBar().IsFloating());
}

TEST_F(Customization, AStoredSettingThatCannotBeReadKeepsTheFramesValue) {
    {
        EditorProfileApp app;
        app.WriteProfileInt(L"CustomizeToolbars", L"CoolLook", 0);
        app.WriteProfileString(L"CustomizeToolbars", L"Tooltips", L"off");
        app.WriteProfileInt(L"CustomizeToolbars", L"BorderSize", -5000000);
        app.WriteProfileString(L"CustomizeWorkspaceState", L"IncludeBars", L"");
    }
    FrameRun run;
    ASSERT_TRUE(run.loaded);
    run.frame->InitializeCustomization();
    COXCustomizeManager& m = run.frame->GetCustomizeManager();
    EXPECT_EQ(0, m.Toolbars().coolLook) << "a stored number is read";
    EXPECT_EQ(1, m.Toolbars().tooltips) << "text instead of a number";
    EXPECT_EQ(1, m.Toolbars().borderSize) << "a number no page writes";
    EXPECT_EQ(1, m.WorkspaceState().includeBars);
    EXPECT_EQ(0, m.Toolbars().gripper) << "not stored";
}

TEST_F(Customization, DefaultWindowLayoutDeletesTheStoredSettingsButThreeSections) {
    FrameRun run;
    ASSERT_TRUE(run.loaded);
    run.frame->InitializeCustomization();
    CWinApp& app = run.app;
    app.WriteProfileString(L"Recent File List", L"File1", L"/tmp/a.gyx");
    app.WriteProfileString(L"InterCommunication", L"SubmodelName", L"Arm");
    app.WriteProfileString(L"Commandline", L"Action", L"FileNew");
    run.frame->GetCustomizeManager().SaveWorkspaceState();
    ASSERT_NE(7u, app.GetProfileInt(L"SizeBarState", L"Bars", 7));
    run.frame->SendMessage(WM_COMMAND, ID_DEFAULT_WINDOW_LAYOUT, 0);
    EXPECT_EQ(L"/tmp/a.gyx", std::wstring(app.GetProfileString(L"Recent File List", L"File1", L"")));
    EXPECT_EQ(L"Arm", std::wstring(app.GetProfileString(L"InterCommunication", L"SubmodelName", L"")));
    EXPECT_EQ(L"FileNew", std::wstring(app.GetProfileString(L"Commandline", L"Action", L"")));
    EXPECT_EQ(7u, app.GetProfileInt(L"SizeBarState", L"Bars", 7));
    EXPECT_EQ(7u, app.GetProfileInt(L"CustomizeToolbars", L"CoolLook", 7));
    // The settings in memory stay until the next save.
    EXPECT_EQ(1, run.frame->GetCustomizeManager().Toolbars().coolLook);
}

// The mouse on a docked bar's frame, as a person's press, moves and release
// reach it: the hit test, then the capture's window.
LRESULT PressAt(CWnd& bar, CPoint screen) {
    const LRESULT hit = bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    bar.SendMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
    return hit;
}
void DragTo(CPoint screen, bool release) {
    ::SetCursorPos(screen.x, screen.y);  // as the desktop's input puts the pointer
    HWND captured = ::GetCapture();
    ASSERT_NE(nullptr, captured);
    POINT c = screen;
    ::ScreenToClient(captured, &c);
    ::SendMessageW(captured, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    if (release) ::SendMessageW(captured, WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
}

TEST_F(DefaultLayout, TheLeftColumnIsResizedByItsEdgeSavedAndABarFloatsAndDocksByItsCaption) {
    FrameRun run;
    ASSERT_TRUE(run.loaded);
    CMainFrame* frame = run.frame;
    frame->InitializeCustomization();
    frame->MoveWindow(0, 0, 1000, 800);
    frame->ApplyDefaultLayout();
    const BarRects before = RectsOf(frame);
    // The workspace bar's right edge, 50 to the right: the whole column
    // follows, the output bar under it stays.
    const CPoint edge(before.workspace.right - 2, before.workspace.CenterPoint().y);
    ASSERT_EQ(HTRIGHT, PressAt(frame->GetWorkspaceBar(), edge));
    DragTo(edge + CSize(20, 0), false);
    DragTo(edge + CSize(50, 0), true);
    EXPECT_EQ(nullptr, ::GetCapture());
    const BarRects wider = RectsOf(frame);
    for (const auto& [was, now] : {std::pair{before.workspace, wider.workspace},
                                   std::pair{before.properties, wider.properties},
                                   std::pair{before.representation, wider.representation}}) {
        EXPECT_EQ(CRect(was.left, was.top, was.right + 50, was.bottom), now);
    }
    EXPECT_EQ(before.output, wider.output);
    // The view takes what the column leaves; the hosted windows fill their bars.
    CRect tabs, client;
    frame->GetWorkspaceBar().GetClientRect(&client);
    frame->GetWorkspaceBar().GetContainer().GetWindowRect(&tabs);
    EXPECT_EQ(client.Size(), tabs.Size());
    // The saved state keeps the new width; the default layout, then the
    // saved state, brings it back.
    frame->GetCustomizeManager().SaveWorkspaceState();
    CWinApp& app = run.app;
    const int count = static_cast<int>(app.GetProfileInt(L"SizeBarState", L"Bars", 0));
    bool found = false;
    for (int i = 0; i < count; ++i) {
        const std::wstring entry(app.GetProfileString(L"SizeBarState", (L"Bar" + std::to_wstring(i)).c_str()));
        if (entry.rfind(std::to_wstring(frame->GetWorkspaceBar().GetDlgCtrlID()) + L",", 0) == 0) {
            found = true;
            EXPECT_EQ(L",300", entry.substr(entry.rfind(L','))) << std::string(entry.begin(), entry.end());
        }
    }
    EXPECT_TRUE(found);
    frame->ApplyDefaultLayout();
    EXPECT_EQ(before.workspace, RectsOf(frame).workspace);
    frame->LoadBarState(L"SizeBarState");
    EXPECT_EQ(wider.workspace, RectsOf(frame).workspace);
    EXPECT_EQ(wider.properties, RectsOf(frame).properties);
    // The properties bar's caption, double-clicked, floats it; its floating
    // caption, double-clicked, docks it back where it was.
    COXSizeControlBar& props = frame->GetPropertiesBar();
    const CPoint caption(wider.properties.left + 40, wider.properties.top + 12);
    ASSERT_EQ(HTCAPTION, props.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)));
    props.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(caption.x, caption.y));
    ASSERT_TRUE(props.IsFloating());
    CRect tool;
    props.GetParent()->GetWindowRect(&tool);
    EXPECT_EQ(wider.properties.TopLeft(), tool.TopLeft());
    const CPoint floating(tool.left + 30, tool.top + 10);
    ASSERT_EQ(HTCAPTION, props.GetParent()->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(floating.x, floating.y)));
    props.GetParent()->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(floating.x, floating.y));
    ASSERT_FALSE(props.IsFloating());
    const BarRects back = RectsOf(frame);
    EXPECT_EQ(wider.workspace, back.workspace);
    EXPECT_EQ(wider.properties, back.properties);
    EXPECT_EQ(wider.representation, back.representation);
    EXPECT_EQ(wider.output, back.output);
    multibody::ResetWindowLayoutSettings();
}

// The properties bar floated by a double click on its caption, then its
// tool frame dragged by its caption: onto the right side it docks there as
// wide as it was in the left column, inside the column of the right
// toolbars, which keep their width, and the saved state keeps it there;
// onto the left side it is back in the left column where it was; let go in
// the middle, or at a side it does not take, it floats where it was let go.
TEST_F(DefaultLayout, AFloatingBarDraggedOntoASideOfTheFrameDocksThere) {
    FrameRun run;
    ASSERT_TRUE(run.loaded);
    CMainFrame* frame = run.frame;
    frame->InitializeCustomization();
    frame->MoveWindow(0, 0, 1000, 800);
    frame->ApplyDefaultLayout();
    const BarRects before = RectsOf(frame);
    COXSizeControlBar& props = frame->GetPropertiesBar();
    CRect client, toolbar;
    frame->GetClientRect(&client);
    frame->ClientToScreen(&client);
    frame->GetToolbar(1).GetWindowRect(&toolbar);  // Edit Mode, at the top of the right group
    ASSERT_EQ(client.right, toolbar.right);
    const CSize grab(30, 10);  // the pointer on the tool frame's caption
    auto floatIt = [&] {
        CRect docked;
        props.GetWindowRect(&docked);
        const CPoint caption(docked.left + 40, docked.top + 12);
        ASSERT_EQ(HTCAPTION, props.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)));
        props.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(caption.x, caption.y));
        ASSERT_TRUE(props.IsFloating());
    };
    // Drags the tool frame's top left to `to` (screen), through a point half way.
    auto dragTo = [&](CPoint to) {
        CWnd* tool = props.GetParent();
        CRect was;
        tool->GetWindowRect(&was);
        const CPoint from = was.TopLeft() + grab;
        ::SetCursorPos(from.x, from.y);
        ASSERT_EQ(HTCAPTION, PressAt(*tool, from));
        DragTo(CPoint((from.x + to.x + grab.cx) / 2, (from.y + to.y + grab.cy) / 2), false);
        DragTo(to + grab, true);
        EXPECT_EQ(nullptr, ::GetCapture());
    };
    auto toolAt = [&] {
        CRect r;
        props.GetParent()->GetWindowRect(&r);
        return r.TopLeft();
    };

    // Onto the right side, near its edge, level with the old place.
    floatIt();
    dragTo(CPoint(client.right - 50, before.properties.top));
    ASSERT_FALSE(props.IsFloating());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_RIGHT), props.GetBarStyle() & CBRS_ALIGN_ANY);
    CRect right, toolbarNow;
    props.GetWindowRect(&right);
    frame->GetToolbar(1).GetWindowRect(&toolbarNow);
    EXPECT_EQ(before.properties.Width(), right.Width());
    EXPECT_EQ(toolbar.Width(), toolbarNow.Width());
    EXPECT_EQ(toolbarNow.left, right.right) << "a column of its own inside the toolbars'";
    EXPECT_EQ(before.properties.top, right.top);
    // The other bars of the left column close the gap; the view takes the rest.
    EXPECT_EQ(before.workspace.Width(), RectsOf(frame).workspace.Width());
    frame->GetCustomizeManager().SaveWorkspaceState();
    frame->ApplyDefaultLayout();
    EXPECT_EQ(before.properties, RectsOf(frame).properties);
    frame->LoadBarState(L"SizeBarState");
    CRect loaded;
    props.GetWindowRect(&loaded);
    EXPECT_EQ(right, loaded);

    // Back onto the left side, level with its old place: where it was.
    floatIt();
    dragTo(CPoint(client.left - 10, before.properties.top));
    ASSERT_FALSE(props.IsFloating());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), props.GetBarStyle() & CBRS_ALIGN_ANY);
    const BarRects back = RectsOf(frame);
    EXPECT_EQ(before.workspace, back.workspace);
    EXPECT_EQ(before.properties, back.properties);
    EXPECT_EQ(before.representation, back.representation);
    EXPECT_EQ(before.output, back.output);

    // In the middle: floating where it was let go.
    floatIt();
    const CPoint middle = client.CenterPoint() - grab;
    dragTo(middle);
    ASSERT_TRUE(props.IsFloating());
    EXPECT_EQ(middle, toolAt());
    // At the right side, which it no longer takes: floating there.
    props.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_BOTTOM);
    const CPoint atRight(client.right - 50, before.properties.top);
    dragTo(atRight);
    ASSERT_TRUE(props.IsFloating());
    EXPECT_EQ(atRight, toolAt());
    multibody::ResetWindowLayoutSettings();
}

// The properties bar's docked caption dragged straight onto another side of
// the frame: onto the right side it docks there as wide as it was, in a
// column of its own inside the toolbars', the left column closing up, and
// the saved state keeps it there; onto the bottom side, above the output
// bar, it docks there in a row of its own with its thickness across the
// bottom; let go on the workspace bar, in its own column, nothing changes;
// let go in the middle, it floats where the drag took it.
TEST_F(DefaultLayout, ADockedBarDraggedByItsCaptionOntoAnotherSideDocksThere) {
    FrameRun run;
    ASSERT_TRUE(run.loaded);
    CMainFrame* frame = run.frame;
    frame->InitializeCustomization();
    frame->MoveWindow(0, 0, 1000, 800);
    frame->ApplyDefaultLayout();
    const BarRects before = RectsOf(frame);
    COXSizeControlBar& props = frame->GetPropertiesBar();
    CRect client, toolbar;
    frame->GetClientRect(&client);
    frame->ClientToScreen(&client);
    frame->GetToolbar(1).GetWindowRect(&toolbar);  // Edit Mode, at the top of the right group
    const CSize grab(40, 12);  // the pointer on the docked caption
    // Drags the docked caption so that the bar's top left would be at `to`
    // (screen), through a point half way.
    auto dragTo = [&](CPoint to) {
        CRect was;
        props.GetWindowRect(&was);
        const CPoint from = was.TopLeft() + grab;
        ::SetCursorPos(from.x, from.y);
        ASSERT_EQ(HTCAPTION, PressAt(props, from));
        DragTo(CPoint((from.x + to.x + grab.cx) / 2, (from.y + to.y + grab.cy) / 2), false);
        DragTo(to + grab, true);
        EXPECT_EQ(nullptr, ::GetCapture());
    };

    // On the workspace bar: nothing changes.
    dragTo(CPoint(before.workspace.left, before.workspace.top + 100));
    ASSERT_FALSE(props.IsFloating());
    BarRects now = RectsOf(frame);
    EXPECT_EQ(before.workspace, now.workspace);
    EXPECT_EQ(before.properties, now.properties);
    EXPECT_EQ(before.representation, now.representation);
    EXPECT_EQ(before.output, now.output);

    // Onto the right side, near its edge, level with its place.
    dragTo(CPoint(client.right - 50, before.properties.top));
    ASSERT_FALSE(props.IsFloating());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_RIGHT), props.GetBarStyle() & CBRS_ALIGN_ANY);
    CRect right, toolbarNow;
    props.GetWindowRect(&right);
    frame->GetToolbar(1).GetWindowRect(&toolbarNow);
    // Its thickness across a side of the left and right, its own length
    // there (the default layout shows it shrunk to fit the left column).
    const CSize down = props.CalcFixedLayout(FALSE, FALSE);
    EXPECT_EQ(before.properties.Width(), down.cx);
    EXPECT_EQ(CRect(toolbarNow.left - down.cx, before.properties.top, toolbarNow.left,
                    before.properties.top + down.cy),
              right);
    EXPECT_EQ(toolbar, toolbarNow);
    // The left column closes up: the representation bar follows the
    // workspace bar, both as wide as they were.
    now = RectsOf(frame);
    EXPECT_EQ(before.workspace.TopLeft(), now.workspace.TopLeft());
    EXPECT_EQ(before.workspace.Width(), now.workspace.Width());
    EXPECT_EQ(CRect(before.representation.left, now.workspace.bottom, before.representation.right,
                    now.workspace.bottom + now.representation.Height()),
              now.representation);
    EXPECT_EQ(before.output, now.output);
    frame->GetCustomizeManager().SaveWorkspaceState();
    frame->ApplyDefaultLayout();
    EXPECT_EQ(before.properties, RectsOf(frame).properties);
    frame->LoadBarState(L"SizeBarState");
    CRect loaded;
    props.GetWindowRect(&loaded);
    EXPECT_EQ(right, loaded);

    // Onto the bottom side, above the output bar.
    dragTo(CPoint(client.left + 300, before.output.top - 60));
    ASSERT_FALSE(props.IsFloating());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_BOTTOM), props.GetBarStyle() & CBRS_ALIGN_ANY);
    const CSize across = props.CalcFixedLayout(FALSE, TRUE);
    CRect bottom;
    props.GetWindowRect(&bottom);
    EXPECT_EQ(CRect(client.left + 300, before.output.top - across.cy, client.left + 300 + across.cx,
                    before.output.top),
              bottom);
    EXPECT_EQ(before.output, RectsOf(frame).output);

    // In the middle: floating where the drag took it.
    const CPoint middle = client.CenterPoint() - grab;
    dragTo(middle);
    ASSERT_TRUE(props.IsFloating());
    CRect tool;
    props.GetParent()->GetWindowRect(&tool);
    EXPECT_EQ(middle, tool.TopLeft());
    multibody::ResetWindowLayoutSettings();
}

// The edges between the bars of the left column are splitters: the one
// under the workspace bar 60 down gives the properties bar's upper 60 to
// it; the one under the properties bar far down leaves the 3D
// representation bar its least size. The saved state keeps the lengths.
TEST_F(DefaultLayout, TheEdgesBetweenTheBarsOfTheLeftColumnSplitTheirLengths) {
    FrameRun run;
    ASSERT_TRUE(run.loaded);
    CMainFrame* frame = run.frame;
    frame->InitializeCustomization();
    frame->MoveWindow(0, 0, 1000, 800);
    frame->ApplyDefaultLayout();
    const BarRects before = RectsOf(frame);
    const CPoint underWorkspace(before.workspace.CenterPoint().x, before.workspace.bottom - 1);
    ASSERT_EQ(HTBOTTOM, PressAt(frame->GetWorkspaceBar(), underWorkspace));
    DragTo(underWorkspace + CSize(0, 30), false);
    DragTo(underWorkspace + CSize(0, 60), true);
    EXPECT_EQ(nullptr, ::GetCapture());
    BarRects split = RectsOf(frame);
    EXPECT_EQ(CRect(before.workspace.left, before.workspace.top, before.workspace.right, before.workspace.bottom + 60),
              split.workspace);
    EXPECT_EQ(CRect(before.properties.left, before.properties.top + 60, before.properties.right,
                    before.properties.bottom),
              split.properties);
    EXPECT_EQ(before.representation, split.representation);
    EXPECT_EQ(before.output, split.output);

    const CPoint underProperties(split.properties.CenterPoint().x, split.properties.bottom - 1);
    ASSERT_EQ(HTBOTTOM, PressAt(frame->GetPropertiesBar(), underProperties));
    DragTo(underProperties + CSize(0, 300), true);
    split = RectsOf(frame);
    const int least = COXSizeControlBar::kMinSize;
    EXPECT_EQ(before.representation.bottom - least, split.properties.bottom);
    EXPECT_EQ(CRect(before.representation.left, before.representation.bottom - least, before.representation.right,
                    before.representation.bottom),
              split.representation);

    frame->GetCustomizeManager().SaveWorkspaceState();
    frame->ApplyDefaultLayout();
    EXPECT_EQ(before.properties, RectsOf(frame).properties);
    frame->LoadBarState(L"SizeBarState");
    const BarRects loaded = RectsOf(frame);
    EXPECT_EQ(split.workspace, loaded.workspace);
    EXPECT_EQ(split.properties, loaded.properties);
    EXPECT_EQ(split.representation, loaded.representation);
    multibody::ResetWindowLayoutSettings();
}

TEST_F(DefaultLayout, TheFrameWithItsBarsRendersAsTheReference) {
    FrameRun run;
    ASSERT_TRUE(run.loaded);
    run.frame->MoveWindow(0, 0, 800, 600);
    run.frame->ApplyDefaultLayout();
    run.frame->UpdateWindow();
    CBitmap picture;
    ASSERT_TRUE(platform::RenderWindow(run.frame->GetSafeHwnd(), &picture));
    EXPECT_EQ(picture.GetSize(), CSize(800, 600));
    EXPECT_TRUE(image_compare::MatchesReference(
        picture, testing_support::TestDataFile(__FILE__, "main_frame_bars.png"), 2000));
}

}  // namespace customization_test
