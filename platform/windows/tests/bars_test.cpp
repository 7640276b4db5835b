// Toolbars and the status bar of a frame, their command UI, prompts and
// tips, and tool tip controls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/app.h"
#include "platform/bars.h"
#include "platform/dlgres.h"
#include "platform/docview.h"
#include "platform/paint.h"
#include "platform/resources.h"
#include "platform/uidriver.h"

namespace {

constexpr UINT IDR_BARFRAME = 7300;
constexpr UINT ID_ADD = 7301;     // always enabled
constexpr UINT ID_REMOVE = 7302;  // enabled while something can be removed
constexpr UINT ID_GRID = 7303;    // checked while the grid is on
constexpr UINT ID_ORPHAN = 7304;  // no handler: disabled
constexpr UINT ID_INDICATOR_MODE = 7305;
constexpr UINT IDR_EDIT_TOOLS = 7310;  // toolbar resource and its image strip
constexpr UINT ID_MOVE = 7311;
constexpr UINT ID_TURN = 7312;
constexpr UINT ID_SCALE = 7313;  // enabled while scaling is possible
constexpr UINT IDR_PLAIN_TOOLS = 7314;  // a toolbar resource without images
constexpr UINT ID_MIRROR = 7315;        // a tip with a character beyond ASCII
constexpr UINT ID_LONG_TIP = 7316;      // a tip whose last character does not fit the narrow buffer

const UINT kEditToolItems[] = {ID_MOVE, ID_SEPARATOR, ID_TURN, ID_SCALE};
const platform::ToolBarTemplate kEditTools = {IDR_EDIT_TOOLS, L"IDR_EDIT_TOOLS", 24, 24, PLATFORM_ITEMS(kEditToolItems)};
const UINT kPlainToolItems[] = {ID_MOVE, ID_TURN};
const platform::ToolBarTemplate kPlainTools = {IDR_PLAIN_TOOLS, L"IDR_PLAIN_TOOLS", 16, 15,
                                               PLATFORM_ITEMS(kPlainToolItems)};
// A PNG strip of three 24 x 24 images with alpha: a red, a blue and a green
// square, each inside a transparent border of 3 pixels.
const unsigned char kEditToolImages[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x48, 0x00, 0x00, 0x00, 0x18, 0x08, 0x06, 0x00, 0x00, 0x00, 0x59, 0x63, 0xbb, 0xb0, 0x00, 0x00, 0x00, 0x4b, 0x49,
    0x44, 0x41, 0x54, 0x78, 0xda, 0xed, 0xd0, 0xb1, 0x0d, 0x00, 0x20, 0x0c, 0x03, 0x41, 0x26, 0xf1, 0xec, 0x0c, 0x96,
    0x5d, 0xc2, 0x04, 0x48, 0x14, 0x11, 0xd5, 0xbd, 0xe4, 0xd6, 0xc5, 0xad, 0x25, 0xe9, 0x57, 0x95, 0xf4, 0xc4, 0x6e,
    0xff, 0x49, 0xf5, 0xc4, 0xae, 0xff, 0x3b, 0x3d, 0x31, 0x40, 0x80, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40,
    0x80, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x00, 0xbd, 0x00, 0x49, 0x9a, 0xee, 0x00, 0x56, 0xfa,
    0xa3, 0xce, 0xa7, 0xdf, 0x87, 0x9d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
constexpr COLORREF kRed = RGB(220, 30, 30), kBlue = RGB(30, 30, 220), kGreen = RGB(30, 160, 30);

const platform::ResourceEntry kResources[] = {
    PLATFORM_STRING(IDR_BARFRAME, L"Bars"),
    PLATFORM_STRING(ID_ADD, L"Add a body\nAdd"),
    PLATFORM_STRING(ID_REMOVE, L"Remove the selected body"),
    PLATFORM_STRING(ID_INDICATOR_MODE, L"MODE"),
    PLATFORM_STRING(ID_MIRROR, L"Mirror the body\nMirror \u00fc"),
    PLATFORM_STRING(ID_LONG_TIP,
                    L"Long\n123456789012345678901234567890123456789012345678901234567890123456789012345678\u00fc"),
    PLATFORM_TOOLBAR(kEditTools),
    PLATFORM_TOOLBAR(kPlainTools),
    {RT_BITMAP, MAKEINTRESOURCE(IDR_EDIT_TOOLS), 0, kEditToolImages, sizeof(kEditToolImages)},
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
    bool scale = false;
    void OnAdd() { ++adds, ++count; }
    void OnUpdateScale(CCmdUI* ui) { ui->Enable(scale); }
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
    ON_COMMAND(ID_MOVE, &BarFrame::OnAdd)
    ON_COMMAND(ID_TURN, &BarFrame::OnAdd)
    ON_COMMAND(ID_SCALE, &BarFrame::OnAdd)
    ON_UPDATE_COMMAND_UI(ID_SCALE, &BarFrame::OnUpdateScale)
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

namespace {

// The colour of the frame's rendering at a point of a button's image (the
// image centred in the button).
COLORREF ImagePixel(const CBitmap& image, CFrameWnd* frame, CToolBar& bar, int index, int x, int y) {
    CRect button, window;
    bar.GetItemRect(index, &button);
    bar.ClientToScreen(&button);
    frame->GetWindowRect(&window);
    CSize size = bar.GetImageSize();
    return image.GetPixel(button.left - window.left + (button.Width() - size.cx) / 2 + x,
                          button.top - window.top + (button.Height() - size.cy) / 2 + y);
}

bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

}  // namespace

TEST(Bars, ToolbarResourceGivesButtonsAndImagesAndDisabledButtonsAreGreyed) {
    Bars bars;
    CToolBar tools;
    ASSERT_TRUE(tools.CreateEx(bars.frame, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC,
                               CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR + 5));
    EXPECT_FALSE(tools.LoadToolBar(7399));
    ASSERT_TRUE(tools.LoadToolBar(IDR_EDIT_TOOLS));
    EXPECT_EQ(4, tools.GetCount());
    EXPECT_EQ(ID_TURN, tools.GetItemID(2));
    EXPECT_EQ(TBBS_SEPARATOR, tools.GetButtonStyle(1));
    EXPECT_EQ(3, tools.CommandToIndex(ID_SCALE));
    EXPECT_EQ(CSize(31, 31), tools.GetButtonSize());
    EXPECT_EQ(CSize(24, 24), tools.GetImageSize());

    // The toolbar control sees the same buttons; the strip became its image list.
    CToolBarCtrl& ctrl = tools.GetToolBarCtrl();
    EXPECT_EQ(tools.GetSafeHwnd(), ctrl.GetSafeHwnd());
    EXPECT_EQ(4, ctrl.GetButtonCount());
    TBBUTTON button{};
    ASSERT_TRUE(ctrl.GetButton(3, &button));
    EXPECT_EQ(static_cast<int>(ID_SCALE), button.idCommand);
    EXPECT_EQ(2, button.iBitmap);
    ASSERT_TRUE(ctrl.GetButton(1, &button));
    EXPECT_EQ(TBSTYLE_SEP, button.fsStyle);
    EXPECT_FALSE(ctrl.GetButton(4, &button));
    ASSERT_NE(nullptr, ctrl.GetImageList());
    EXPECT_EQ(3, ctrl.GetImageList()->GetImageCount());
    EXPECT_EQ(MAKELONG(31, 31), static_cast<LONG>(ctrl.GetButtonSize()));

    // Nothing can be scaled: the command UI disables the button, which is greyed.
    bars.frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_TRUE(ctrl.IsButtonEnabled(ID_MOVE));
    EXPECT_FALSE(ctrl.IsButtonEnabled(ID_SCALE));
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(bars.frame->GetSafeHwnd(), &image));
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(kRed, ImagePixel(image, bars.frame, tools, 0, 12, 12));
    EXPECT_EQ(face, ImagePixel(image, bars.frame, tools, 0, 1, 1));  // the strip's transparent border
    EXPECT_EQ(kBlue, ImagePixel(image, bars.frame, tools, 2, 12, 12));
    // Greyed: the green's luminance at half strength over the face.
    int lum = (GetRValue(kGreen) * 299 + GetGValue(kGreen) * 587 + GetBValue(kGreen) * 114) / 1000;
    COLORREF greyed = ImagePixel(image, bars.frame, tools, 3, 12, 12);
    EXPECT_TRUE(Near(RGB(lum / 2 + GetRValue(face) / 2, lum / 2 + GetGValue(face) / 2, lum / 2 + GetBValue(face) / 2),
                     greyed, 4))
        << std::hex << greyed;
    bars.frame->scale = true;
    bars.frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    ASSERT_TRUE(platform::RenderWindow(bars.frame->GetSafeHwnd(), &image));
    EXPECT_EQ(kGreen, ImagePixel(image, bars.frame, tools, 3, 12, 12));

    // An image list of the caller's own, made from the same strip (loaded
    // over white, which the mask makes transparent) without its first image,
    // replaces the resource's.
    CBitmap strip;
    ASSERT_TRUE(strip.LoadBitmap(IDR_EDIT_TOOLS));
    CImageList mine;
    ASSERT_TRUE(mine.Create(24, 24, ILC_COLOR32 | ILC_MASK, 3, 0));
    EXPECT_EQ(0, mine.Add(&strip, RGB(255, 255, 255)));
    ASSERT_TRUE(mine.Remove(0));
    CImageList* before = ctrl.SetImageList(&mine);
    ASSERT_NE(nullptr, before);
    EXPECT_EQ(3, before->GetImageCount());
    EXPECT_EQ(mine.GetSafeHandle(), ctrl.GetImageList()->GetSafeHandle());
    ASSERT_TRUE(platform::RenderWindow(bars.frame->GetSafeHwnd(), &image));
    EXPECT_EQ(kBlue, ImagePixel(image, bars.frame, tools, 0, 12, 12));
    EXPECT_EQ(kGreen, ImagePixel(image, bars.frame, tools, 2, 12, 12));
    EXPECT_EQ(face, ImagePixel(image, bars.frame, tools, 2, 1, 1));
    ctrl.SetImageList(nullptr);

    // Hiding a button closes its gap; the control's states are the button styles.
    CRect scaleAt, scaleNow;
    tools.GetItemRect(3, &scaleAt);
    EXPECT_TRUE(ctrl.HideButton(ID_TURN));
    EXPECT_TRUE(ctrl.IsButtonHidden(ID_TURN));
    tools.GetItemRect(3, &scaleNow);
    EXPECT_EQ(scaleAt.left - 31, scaleNow.left);
    EXPECT_TRUE(ctrl.CheckButton(ID_MOVE));
    EXPECT_TRUE(tools.GetButtonStyle(0) & TBBS_CHECKED);
    EXPECT_TRUE(ctrl.IsButtonChecked(ID_MOVE));
    EXPECT_TRUE(ctrl.EnableButton(ID_MOVE, FALSE));
    EXPECT_TRUE(tools.GetButtonStyle(0) & TBBS_DISABLED);
    EXPECT_FALSE(ctrl.EnableButton(7399));

    // A toolbar resource without a bitmap gives buttons without images.
    CToolBar plain;
    ASSERT_TRUE(plain.Create(bars.frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR + 6));
    ASSERT_TRUE(plain.LoadToolBar(IDR_PLAIN_TOOLS));
    EXPECT_EQ(2, plain.GetCount());
    EXPECT_EQ(CSize(23, 22), plain.GetButtonSize());
    EXPECT_EQ(nullptr, plain.GetToolBarCtrl().GetImageList());
}

namespace {

// A frame that answers tips only in the narrow form, and tells tool tips so
// when `ansi` is set.
class NarrowFrame : public CFrameWnd {
public:
    CToolBar toolbar;
    bool ansi = false;
    LRESULT OnNotifyFormat(WPARAM, LPARAM query) {
        return query == NF_QUERY && ansi ? NFR_ANSI : NFR_UNICODE;
    }
    BOOL OnNarrowTip(UINT, NMHDR* header, LRESULT*) {
        if (header->idFrom != ID_MOVE && !(header->idFrom == ID_ADD && ansi)) return FALSE;
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        std::strcpy(info->szText, "narrow \xc3\xbc");
        info->lpszText = info->szText;
        return TRUE;
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(NarrowFrame, CFrameWnd)
    ON_MESSAGE(WM_NOTIFYFORMAT, &NarrowFrame::OnNotifyFormat)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, ID_ADD, ID_MOVE, &NarrowFrame::OnNarrowTip)
END_MESSAGE_MAP()

}  // namespace

TEST(Bars, TipsAreAskedInTheNarrowFormWhenTheWideOneGivesNothingOrTheOwnerWantsIt) {
    struct Case {
        UINT id;
        bool ansi;
        const wchar_t* tip;
    };
    const Case cases[] = {
        {ID_MOVE, false, L"narrow \u00fc"},  // no string: the wide request gets nothing
        {ID_ADD, false, L"Add"},             // the frame's default wide answer
        {ID_ADD, true, L"narrow \u00fc"},    // narrow first for an owner that asks so
        {ID_MIRROR, true, L"Mirror \u00fc"},  // the frame's default narrow answer (UTF-8)
        {ID_REMOVE, true, L"Remove the selected body"},
        {ID_ORPHAN, true, L""},
    };
    auto* frame = new NarrowFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_BARFRAME));
    ASSERT_TRUE(frame->toolbar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS));
    const UINT ids[] = {ID_ADD, ID_MOVE, ID_MIRROR, ID_REMOVE, ID_ORPHAN};
    ASSERT_TRUE(frame->toolbar.SetButtons(ids, 5));
    frame->ShowWindow(SW_SHOW);
    for (const Case& c : cases) {
        frame->ansi = c.ansi;
        EXPECT_EQ(c.tip, platform::user::PointAtToolbarButton(frame->toolbar, c.id)) << c.id << " " << c.ansi;
    }
    // The frame's default narrow tip is cut at a whole character.
    NMTTDISPINFOA info{};
    info.hdr.code = TTN_NEEDTEXTA;
    info.hdr.idFrom = ID_LONG_TIP;
    EXPECT_TRUE(frame->OnToolTipText(0, &info.hdr, nullptr));
    EXPECT_STREQ("123456789012345678901234567890123456789012345678901234567890123456789012345678", info.szText);
    frame->DestroyWindow();
}
