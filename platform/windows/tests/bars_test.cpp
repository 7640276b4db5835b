// Toolbars and the status bar of a frame, their command UI, prompts and
// tips, and tool tip controls.
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/bars.h"
#include "platform/docview.h"
#include "platform/resources.h"
#include "platform/uidriver.h"

namespace {

constexpr UINT IDR_BARFRAME = 7300;
constexpr UINT ID_ADD = 7301;     // always enabled
constexpr UINT ID_REMOVE = 7302;  // enabled while something can be removed
constexpr UINT ID_GRID = 7303;    // checked while the grid is on
constexpr UINT ID_ORPHAN = 7304;  // no handler: disabled
constexpr UINT ID_INDICATOR_MODE = 7305;

const platform::ResourceEntry kResources[] = {
    PLATFORM_STRING(IDR_BARFRAME, L"Bars"),
    PLATFORM_STRING(ID_ADD, L"Add a body\nAdd"),
    PLATFORM_STRING(ID_REMOVE, L"Remove the selected body"),
    PLATFORM_STRING(ID_INDICATOR_MODE, L"MODE"),
};
PLATFORM_MODULE_RESOURCES(kResources);

class BarFrame : public CFrameWnd {
public:
    CToolBar toolbar;
    CStatusBar status;
    int adds = 0;
    int count = 0;
    bool grid = false;
    bool mode = false;
    void OnAdd() { ++adds, ++count; }
    void OnRemove() { --count; }
    void OnGrid() { grid = !grid; }
    void OnUpdateRemove(CCmdUI* ui) { ui->Enable(count > 0); }
    void OnUpdateGrid(CCmdUI* ui) { ui->SetCheck(grid ? 1 : 0); }
    void OnUpdateMode(CCmdUI* ui) { ui->Enable(mode); }
    // A tip of the frame's own for the grid button.
    BOOL OnGridTip(UINT, NMHDR* header, LRESULT*) {
        if (header->idFrom != ID_GRID) return FALSE;
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        info->lpszText = const_cast<LPWSTR>(grid ? L"Hide the grid" : L"Show the grid");
        return TRUE;
    }
    // A text for the tool tip control's callback tools.
    BOOL OnCallbackTip(UINT, NMHDR* header, LRESULT*) {
        if (header->hwndFrom == toolbar.GetSafeHwnd()) return FALSE;
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        wcscpy(info->szText, L"from the owner");
        info->lpszText = info->szText;
        return TRUE;
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(BarFrame, CFrameWnd)
    ON_COMMAND(ID_ADD, &BarFrame::OnAdd)
    ON_COMMAND(ID_REMOVE, &BarFrame::OnRemove)
    ON_COMMAND(ID_GRID, &BarFrame::OnGrid)
    ON_UPDATE_COMMAND_UI(ID_REMOVE, &BarFrame::OnUpdateRemove)
    ON_UPDATE_COMMAND_UI(ID_GRID, &BarFrame::OnUpdateGrid)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_MODE, &BarFrame::OnUpdateMode)
    ON_NOTIFY_EX(TTN_NEEDTEXTW, ID_GRID, &BarFrame::OnGridTip)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &BarFrame::OnCallbackTip)
END_MESSAGE_MAP()

const UINT kButtons[] = {ID_ADD, ID_SEPARATOR, ID_REMOVE, ID_GRID, ID_ORPHAN};
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_MODE};

// A shown frame with a toolbar and a status bar.
struct Bars {
    BarFrame* frame = new BarFrame;
    Bars() {
        EXPECT_TRUE(frame->LoadFrame(IDR_BARFRAME));
        EXPECT_TRUE(frame->toolbar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY));
        EXPECT_TRUE(frame->toolbar.SetButtons(kButtons, 5));
        EXPECT_TRUE(frame->status.Create(frame));
        EXPECT_TRUE(frame->status.SetIndicators(kIndicators, 2));
        frame->ShowWindow(SW_SHOW);
    }
    ~Bars() { frame->DestroyWindow(); }
    HWND Toolbar() const { return frame->toolbar.GetSafeHwnd(); }
};

}  // namespace

TEST(Bars, ToolbarButtonsFollowCommandUiAndSendCommands) {
    Bars bars;
    CToolBar& tb = bars.frame->toolbar;
    EXPECT_EQ(5, tb.GetCount());
    EXPECT_EQ(2, tb.CommandToIndex(ID_REMOVE));
    EXPECT_EQ(-1, tb.CommandToIndex(ID_SEPARATOR));
    EXPECT_EQ(TBBS_SEPARATOR, tb.GetButtonStyle(1));
    EXPECT_EQ(bars.frame->GetControlBar(AFX_IDW_TOOLBAR), &tb);

    // Nothing to remove yet: the button is disabled and a click does nothing.
    EXPECT_FALSE(platform::user::ClickToolbarButton(bars.Toolbar(), ID_REMOVE));
    EXPECT_TRUE(tb.GetButtonStyle(2) & TBBS_DISABLED);
    EXPECT_TRUE(tb.GetButtonStyle(4) & TBBS_DISABLED);  // no handler
    EXPECT_FALSE(platform::user::ClickToolbarButton(bars.Toolbar(), ID_ORPHAN));
    EXPECT_TRUE(platform::user::ClickToolbarButton(bars.Toolbar(), ID_ADD));
    EXPECT_EQ(1, bars.frame->adds);
    EXPECT_TRUE(platform::user::ClickToolbarButton(bars.Toolbar(), ID_REMOVE));
    EXPECT_EQ(0, bars.frame->count);
    EXPECT_FALSE(tb.GetButtonStyle(2) & TBBS_PRESSED);

    // Check state from the update handler.
    EXPECT_TRUE(platform::user::ClickToolbarButton(bars.Toolbar(), ID_GRID));
    bars.frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_TRUE(tb.GetButtonStyle(3) & TBBS_CHECKED);

    // A hidden bar cannot be clicked; the view area grows back.
    bars.frame->ShowControlBar(&tb, FALSE, FALSE);
    EXPECT_FALSE(platform::user::ClickToolbarButton(bars.Toolbar(), ID_ADD));
    EXPECT_FALSE(platform::user::ClickToolbarButton(nullptr, ID_ADD));
}

TEST(Bars, PromptsAndTipsComeFromStringResourcesOrTheFrame) {
    Bars bars;
    // Fly-by: the prompt (before the line break) goes to the first pane.
    EXPECT_EQ(L"Add", platform::user::PointAtToolbarButton(bars.Toolbar(), ID_ADD));
    EXPECT_EQ(L"Add a body", bars.frame->status.GetPaneText(0));
    // A text without a line break is both prompt and tip.
    EXPECT_EQ(L"Remove the selected body", platform::user::PointAtToolbarButton(bars.Toolbar(), ID_REMOVE));
    EXPECT_EQ(L"Remove the selected body", bars.frame->status.GetPaneText(0));
    // The frame's own handler comes before the default one.
    EXPECT_EQ(L"Show the grid", platform::user::PointAtToolbarButton(bars.Toolbar(), ID_GRID));
    // No string: no tip, the prompt is cleared.
    EXPECT_EQ(L"", platform::user::PointAtToolbarButton(bars.Toolbar(), ID_ORPHAN));
    EXPECT_EQ(L"", bars.frame->status.GetPaneText(0));
    // Without CBRS_TOOLTIPS there are no tips.
    bars.frame->toolbar.SetBarStyle(bars.frame->toolbar.GetBarStyle() & ~CBRS_TOOLTIPS);
    EXPECT_EQ(L"", platform::user::PointAtToolbarButton(bars.Toolbar(), ID_ADD));
}

TEST(Bars, StatusBarPanesAndLayout) {
    Bars bars;
    CStatusBar& sb = bars.frame->status;
    EXPECT_EQ(2, sb.GetCount());
    EXPECT_EQ(L"MODE", sb.GetPaneText(1));
    EXPECT_EQ(1, sb.CommandToIndex(ID_INDICATOR_MODE));
    EXPECT_TRUE(sb.SetPaneText(0, L"Ready"));
    EXPECT_EQ(L"Ready", sb.GetPaneText(0));
    EXPECT_FALSE(sb.SetPaneText(2, L"x"));
    EXPECT_EQ(L"", sb.GetPaneText(-1));
    const UINT missing[] = {ID_SEPARATOR, 7399};
    CStatusBar other;
    ASSERT_TRUE(other.Create(bars.frame, WS_CHILD | CBRS_BOTTOM, AFX_IDW_STATUS_BAR + 1));
    EXPECT_FALSE(other.SetIndicators(missing, 2));  // an indicator without its text

    // The indicator's update handler disables the pane.
    bars.frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_TRUE(sb.GetPaneStyle(1) & SBPS_DISABLED);
    bars.frame->mode = true;
    bars.frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_FALSE(sb.GetPaneStyle(1) & SBPS_DISABLED);

    // The toolbar is along the top, the status bar along the bottom.
    bars.frame->MoveWindow(0, 0, 400, 300);
    CRect client, tb, st;
    bars.frame->GetClientRect(&client);
    bars.frame->toolbar.GetWindowRect(&tb);
    sb.GetWindowRect(&st);
    bars.frame->ScreenToClient(&tb);
    bars.frame->ScreenToClient(&st);
    EXPECT_EQ(0, tb.top);
    EXPECT_EQ(client.Width(), tb.Width());
    EXPECT_EQ(client.bottom, st.bottom);
    EXPECT_EQ(sb.BarHeight(), st.Height());
    CRect pane0, pane1;
    sb.GetItemRect(0, &pane0);
    sb.GetItemRect(1, &pane1);
    EXPECT_EQ(pane0.right, pane1.left);
    EXPECT_GT(pane0.Width(), pane1.Width());  // the first pane stretches
}

TEST(Bars, ToolTipControlsKnowTheirToolsAndAskTheOwner) {
    Bars bars;
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(bars.frame));
    CWnd tool;
    ASSERT_TRUE(tool.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), bars.frame, 1234));
    EXPECT_TRUE(tips.AddTool(&tool, L"Fixed text"));
    EXPECT_TRUE(tips.AddTool(&tool, LPSTR_TEXTCALLBACK, nullptr, 5));
    EXPECT_FALSE(tips.AddTool(nullptr, L"x"));
    EXPECT_EQ(2, tips.GetToolCount());
    EXPECT_EQ(L"Fixed text", platform::user::ToolTipText(tips, tool));
    EXPECT_EQ(L"from the owner", platform::user::ToolTipText(tips, tool, 5));
    EXPECT_EQ(L"", platform::user::ToolTipText(tips, tool, 6));
    tips.UpdateTipText(L"Changed", &tool);
    EXPECT_EQ(L"Changed", platform::user::ToolTipText(tips, tool));
    MSG msg{};
    msg.hwnd = tool;
    msg.message = WM_MOUSEMOVE;
    tips.RelayEvent(&msg);
    EXPECT_EQ(tool.GetSafeHwnd(), tips.LastRelayedWindow());
    tips.Activate(FALSE);
    EXPECT_EQ(L"", platform::user::ToolTipText(tips, tool));
    tips.Activate(TRUE);
    tips.DelTool(&tool);
    EXPECT_EQ(1, tips.GetToolCount());
    tool.DestroyWindow();
    tips.DestroyWindow();
}
