/*
 * Joins a plot tree, a plot window and a row of replay controls in one panel and connects them to
 * the simulator. Nested panes hold the controls and forward their messages to the panel's
 * WindowProc, which hands them to the command, tree, slider and key handlers. User actions go out
 * through the callback or the plot window services. Replay state comes in through
 * UpdateReplayControls, which moves to the window's thread when needed, and UpdateReplayTools
 * shows the replay row only while a 3D plot is visible.
 */
#include "plot/SimulatorPlotPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/MyString.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/sync.h"
#include "platform/winapi.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "plot/PlotWindowServices.h"
#include "plot/SimulatorPlotPanelCallback.h"
#include "plot/PlotTreeDropTarget.h"
#include "plot/TreeItemDataHelper.h"
#include "plot/wxPlotWindow.h"
#include "plot/wxXmlResource.h"

namespace {

struct ToolEntry {
    UINT id;                // ID_SEPARATOR for a separator
    const wchar_t* image;   // resource name
    const wchar_t* tip;
};

// The replay tools in toolbar order.
constexpr ToolEntry kTools[] = {
    {ID_SEPARATOR, nullptr, nullptr},
    {SimulatorPlotPanel::kToBeginTool, L"media/24/Video-to begin.png", L"To Begin"},
    {SimulatorPlotPanel::kStepBackTool, L"media/24/Video-step-back.png", L"Step Back"},
    {SimulatorPlotPanel::kPlayTool, L"media/24/Video-play.png", L"Play"},
    {SimulatorPlotPanel::kStopTool, L"media/24/Video-stop.png", L"Stop"},
    {SimulatorPlotPanel::kStepForwardTool, L"media/24/Video-step-forward.png", L"Step Forward"},
    {SimulatorPlotPanel::kToEndTool, L"media/24/Video-to end.png", L"To End"},
    {ID_SEPARATOR, nullptr, nullptr},
    {SimulatorPlotPanel::kNextCameraTool, L"media/24/Camera.png", L"Next Camera"},
    {SimulatorPlotPanel::kLoopAnimationTool, L"media/24/Loop3DAnimation.png", L"Loop Animation"},
    {ID_SEPARATOR, nullptr, nullptr},
};

// The speed box's items with their factors; the last item ("user") has none.
struct SpeedEntry {
    const wchar_t* text;
    double factor;
};
// The combo box is filled in this order, so its item index is also the index here. The entry
// without a factor must stay last, and kSpeedItemsWithFactor must match the number of entries
// before it.
constexpr SpeedEntry kSpeeds[] = {{L"1x", 1.0}, {L"1/8x", 0.125}, {L"1/4x", 0.25}, {L"1/2x", 0.5},
                                  {L"2x", 2.0}, {L"4x", 4.0},     {L"8x", 8.0},    {L"user", 0.0}};
constexpr int kSpeedItemsWithFactor = 7;

constexpr int kButtonWidth = 31;
constexpr int kButtonHeight = 30;
constexpr int kTimeTextWidth = 70;
constexpr int kTimeTextBorder = 5;
constexpr int kSpeedBoxWidth = 60;

// The registered message that carries a replay state to the window's thread;
// its LPARAM owns a ReplayState.
UINT ReplayStateMessage() {
    static const UINT message = RegisterWindowMessageW(L"Veltra.SimulatorPlotPanel.ReplayControls");
    return message;
}

// "%.4g", with ".0" added when the text holds no point.
std::wstring TimeText(double value) {
    MyString text;
    text.Format(L"%.4g", value);
    std::wstring result = text.GetString();
    // So 10 gives "10.0" and 12.345678 gives "12.35".
    if (result.find(L'.') == std::wstring::npos) result += L".0";
    return result;
}

}  // namespace

// Carries one replay update between threads. The sender allocates it, and WindowProc deletes it
// once the values are applied.
struct SimulatorPlotPanel::ReplayState {
    double time, start, end, speed;
    bool keepSpeed;
};

// The callback is cleared first, so messages sent while the window is destroyed find none. The
// window is destroyed here, while WindowProc still is this class's, because its WM_DESTROY
// handling frees the tree items' data. The drop target goes last, after the tree it is registered
// with.
SimulatorPlotPanel::~SimulatorPlotPanel() {
    if (ownsCallback) delete callback;
    callback = nullptr;
    if (plotWindow) {
        plotWindow->SetOwner(nullptr);
        delete plotWindow;
    }
    if (GetSafeHwnd()) DestroyWindow();
    delete treeDropTarget;
}

BOOL SimulatorPlotPanel::Create(CWnd* parent, UINT id, DWORD style) {
    if (!CWnd::Create(AfxRegisterWndClass(0), L"panel", style | WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), parent, id))
        return FALSE;
    CreateControls();
    return TRUE;
}

// Builds from the outside in, since each control needs its parent's window. The panes name this
// panel as their target, which is how notifications from nested controls arrive in WindowProc. The
// split and the plot window's owner are set once everything exists.
void SimulatorPlotPanel::CreateControls() {
    splitter.CreatePane(this, kSplitterId, this);
    splitter.SetMinimumPaneSize(kMinimumPaneSize);
    tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_FULLROWSELECT | TVS_SHOWSELALWAYS,
                CRect(0, 0, 0, 0), &splitter, kTreeId);
    SetWindowTheme(tree.GetSafeHwnd(), L"Explorer", nullptr);
    CreateImageList();
    treeDropTarget = new PlotTreeDropTarget(this);
    treeDropTarget->Register(&tree);
    rightPane.CreatePane(&splitter, kRightPaneId, this);
    rightPane.SetSizeHandler([this] { LayOutRightPane(); });
    plotWindow = new wxPlotWindow(&rightPane, wxPlotWindow::kWindowId, RECT{0, 0, 0, 0}, WS_VISIBLE | WS_BORDER);

    toolbarPane.CreatePane(&rightPane, kToolbarPaneId, this, WS_CHILD | WS_VISIBLE | WS_BORDER);
    toolBar.CreateEx(&toolbarPane, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS,
                     CRect(0, 0, 0, 0), kToolbarId);
    toolBar.SetOwner(this);
    UINT ids[std::size(kTools)];
    for (size_t i = 0; i < std::size(kTools); ++i) ids[i] = kTools[i].id;
    toolBar.SetButtons(ids, static_cast<int>(std::size(kTools)));
    toolBar.SetSizes(CSize(kButtonWidth, kButtonHeight), CSize(24, 24));
    toolImages.Create(24, 24, ILC_COLOR32, 8, 0);
    // The toolbar numbers its images by button, skipping separators, so each tool must add exactly
    // one image in table order. A picture that cannot be loaded is replaced by a grey square;
    // without it, all later buttons would show their neighbour's image.
    for (const ToolEntry& tool : kTools) {
        if (!tool.image) continue;
        platform::Image image = GetBitmapResource(tool.image);
        CBitmap bitmap;
        if (image.IsValid() && image.ToBitmap(&bitmap)) {
            toolImages.Add(&bitmap, static_cast<CBitmap*>(nullptr));
        } else {
            platform::Image blank;
            blank.Create(24, 24, RGB(192, 192, 192));
            CBitmap empty;
            blank.ToBitmap(&empty);
            toolImages.Add(&empty, static_cast<CBitmap*>(nullptr));
        }
    }
    toolBar.GetToolBarCtrl().SetImageList(&toolImages);
    int loop = toolBar.CommandToIndex(kLoopAnimationTool);
    toolBar.SetButtonStyle(loop, toolBar.GetButtonStyle(loop) | TBBS_CHECKBOX);

    sliderPane.CreatePane(&rightPane, kSliderPaneId, this, WS_CHILD | WS_VISIBLE | WS_BORDER);
    slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ, CRect(0, 0, 0, 0), &sliderPane, kSliderId);
    // The slider counts in percent of the replay span; ApplyReplayControls and the WM_HSCROLL
    // handling rely on this range.
    slider.SetRange(0, 100);
    slider.SetPos(0);
    SetWindowTheme(slider.GetSafeHwnd(), L"Explorer", nullptr);
    timeText.Create(L"0.0", WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(0, 0, 0, 0), &sliderPane, kTimeTextId);
    // For a drop-down combo box the height includes the opened list, hence 200 here and in
    // LayOutRightPane.
    speedBox.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 0, 0, 200), &sliderPane, kSpeedBoxId);
    for (const SpeedEntry& entry : kSpeeds) speedBox.AddString(entry.text);
    speedBox.SetCurSel(0);

    splitter.SplitVertically(&tree, &rightPane, kSashPosition);
    plotWindowsItem = TVI_ROOT;
    plotWindow->SetOwner(this);
}

// Knows only the images of the tool table and returns an empty image for any other name. The
// folder prefix is cut off for the lookup, so "media/24/Camera.png" is loaded as "Camera.png";
// table names must begin with that prefix.
platform::Image SimulatorPlotPanel::GetBitmapResource(const wchar_t* name) {
    if (!name) return {};
    static const std::wstring prefix = L"media/24/";
    for (const ToolEntry& tool : kTools)
        if (tool.image && std::wcscmp(tool.image, name) == 0)
            return wxXmlResource::Get()->LoadBitmap(name + prefix.size());
    return {};
}

void SimulatorPlotPanel::SetCallback(SimulatorPlotPanelCallback* value, bool owns) {
    // Setting the same callback again does not delete it but can change who owns it. A null value
    // also ends the ownership.
    if (ownsCallback && callback != value) delete callback;
    callback = value;
    ownsCallback = value && owns;
}

void SimulatorPlotPanel::SetPlotManagerHandle(int handle) {
    plotManagerHandle = handle;
    if (plotWindow) plotWindow->SetPlotManager(handle);
}

void SimulatorPlotPanel::SetPlotPanelId(int panelId) {
    if (!plotWindow) return;
    plotWindow->SetPlotPanelId(panelId);
    // The panel takes the window's size at once, not only at the next resize.
    CRect client;
    plotWindow->GetClientRect(&client);
    plotWindow->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

bool SimulatorPlotPanel::RefreshPlots(int, MyArray<int>* plotIds, bool drawNow) {
    // Done before the plots are synchronized, because showing or hiding the replay row changes the
    // plot window's height.
    UpdateReplayTools();
    return plotWindow ? plotWindow->SynchronizeXAxes(plotIds, drawNow) : false;
}

void SimulatorPlotPanel::LayOut() {
    if (!GetSafeHwnd() || !splitter.GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    // Leaves a margin of one pixel on each side.
    splitter.MoveWindow(1, 1, std::max(0, client.Width() - 2), std::max(0, client.Height() - 2));
}

// Gives the plot window all the height above the replay row, or the whole pane when the row is
// hidden. It can be called by the pane's size handler before the plot window exists, so that case
// returns early.
void SimulatorPlotPanel::LayOutRightPane() {
    if (!rightPane.GetSafeHwnd() || !plotWindow) return;
    CRect client;
    rightPane.GetClientRect(&client);
    int row = replayShown ? kReplayRowHeight : 0;
    int plotHeight = std::max(0, static_cast<int>(client.Height()) - row);
    plotWindow->MoveWindow(0, 0, client.Width(), plotHeight);
    if (!replayShown) return;
    CSize bar = toolBar.CalcFixedLayout(FALSE, TRUE);
    // Two pixels more for the pane's border; the row's inner height below loses two for the same
    // reason.
    int barWidth = bar.cx + 2;
    toolbarPane.MoveWindow(0, plotHeight, barWidth, row);
    toolBar.MoveWindow(0, std::max(0, row - 2 - static_cast<int>(bar.cy)), bar.cx, bar.cy);
    int sliderLeft = barWidth + 2;
    int sliderWidth = std::max(0, static_cast<int>(client.Width()) - sliderLeft);
    sliderPane.MoveWindow(sliderLeft, plotHeight, sliderWidth, row);
    int inner = row - 2;
    // Laid out from the right edge: with a slider pane 400 wide, the speed box starts at 338, the
    // time text at 263 and the slider ends at 253. In a narrow pane the positions stop at 0.
    int speedLeft = std::max(0, sliderWidth - 2 - kSpeedBoxWidth);
    int textLeft = std::max(0, speedLeft - kTimeTextBorder - kTimeTextWidth);
    int sliderRight = std::max(0, textLeft - kTimeTextBorder - 5);
    slider.MoveWindow(0, 2, sliderRight, inner - 4);
    timeText.MoveWindow(textLeft, (inner - 16) / 2, kTimeTextWidth, 16);
    speedBox.MoveWindow(speedLeft, (inner - 21) / 2, kSpeedBoxWidth, 200);
}

// First shows or hides the replay row, then sets the buttons to match the replay clock. Call it
// after a change of the visible plots or of the clock's state.
int SimulatorPlotPanel::UpdateReplayTools() {
    bool shown = replayShown;
    bool animation = false;
    if (plotWindow)
        if (PlotPanel* panel = plotWindow->GetPlotPanel()) {
            MyArray<Plot*> visible;
            panel->GetVisiblePlots(visible);
            // One visible GL plot is enough to show the replay row.
            for (int i = 0; i < visible.GetCount() && !animation; ++i)
                animation = visible[i] && visible[i]->AsGLPlot() && visible[i]->IsVisible();
        }
    if (animation != shown && toolBar.GetSafeHwnd()) {
        int show = animation ? SW_SHOW : SW_HIDE;
        toolBar.ShowWindow(show);
        sliderPane.ShowWindow(show);
        toolbarPane.ShowWindow(show);
        // Must be set before the layout, which reads it to decide whether the row takes up height.
        replayShown = animation;
        LayOutRightPane();
    }
    const PlotWindowServices& services = GetPlotWindowServices();
    ReplayClockState state = services.GetReplayClockState ? services.GetReplayClockState(modelIndex)
                                                          : ReplayClockState::kNoModel;
    // Without a model, which is also assumed when the service is not set, the buttons stay as they
    // were.
    if (!animation || state == ReplayClockState::kNoModel || !toolBar.GetSafeHwnd()) return 1;
    CToolBarCtrl& tools = toolBar.GetToolBarCtrl();
    const UINT moving[] = {kToBeginTool, kStepBackTool, kPlayTool, kStepForwardTool, kToEndTool};
    if (state == ReplayClockState::kNoClock) {
        for (UINT id : moving) tools.EnableButton(static_cast<int>(id), TRUE);
        tools.EnableButton(kStopTool, FALSE);
        tools.CheckButton(kLoopAnimationTool, FALSE);
    } else {
        // While the clock runs only Stop can be pressed among the replay buttons; when it stands
        // still the others can and Stop cannot.
        playing = state == ReplayClockState::kActive ? 1 : 0;
        for (UINT id : moving) tools.EnableButton(static_cast<int>(id), playing == 0);
        tools.EnableButton(kStopTool, playing == 1);
    }
    tools.EnableButton(kNextCameraTool, TRUE);
    int loop = services.GetLoop3DAnimation ? services.GetLoop3DAnimation(modelIndex) : 0;
    tools.CheckButton(kLoopAnimationTool, loop != 0);
    return 1;
}

// May be called from a thread other than the window's. The values are then copied and posted, so
// the caller does not wait and the controls are touched only by their own thread. The result is 1
// even if the post fails.
int SimulatorPlotPanel::UpdateReplayControls(double time, double start, double end, double speed, bool keepSpeed) {
    if (GetSafeHwnd() && GetWindowThreadProcessId(m_hWnd, nullptr) != GetCurrentThreadId()) {
        auto* state = new ReplayState{time, start, end, speed, keepSpeed};
        // A posted state belongs to the receiver; after a failed post nobody else would free it.
        if (!PostMessageW(m_hWnd, ReplayStateMessage(), 0, reinterpret_cast<LPARAM>(state))) delete state;
        return 1;
    }
    ApplyReplayControls(time, start, end, speed, keepSpeed);
    return 1;
}

void SimulatorPlotPanel::ApplyReplayControls(double time, double start, double end, double speed, bool keepSpeed) {
    // Keeps a nested call, made while the controls are being changed, from starting a second
    // update.
    if (updating) return;
    updating = true;
    if (!replayShown || !slider.GetSafeHwnd()) {
        updating = false;
        return;
    }
    // Time 2.5 in a span from 0 to 10 gives 25. An empty span divides by zero, and the result,
    // which is not finite, puts the slider at 0.
    double position = (time - start) * 100.0 / (end - start);
    int value = 0;
    if (std::isfinite(position)) value = static_cast<int>(std::clamp(position, 0.0, 100.0));
    slider.SetPos(value);
    std::wstring text = TimeText(time) + L"/" + TimeText(end);
    timeText.SetWindowText(text.c_str());
    // With keepSpeed the box is left alone, so a text being typed there is not overwritten.
    if (!keepSpeed) {
        // Speeds are compared in whole thousandths, and the small factor lifts values just under a
        // step before the cut: 0.1249999999 becomes 125 and matches "1/8x". The range check keeps
        // the conversion to int defined; values outside it become 0 and match no item.
        double scaled = speed * 1.0000001 * 1000.0;
        int k = std::isfinite(scaled) && std::fabs(scaled) < 2e9 ? static_cast<int>(scaled) : 0;
        int item = -1;
        for (int i = 0; i < kSpeedItemsWithFactor; ++i)
            if (k == static_cast<int>(kSpeeds[i].factor * 1000.0)) item = i;
        if (item >= 0) {
            speedBox.SelectString(-1, kSpeeds[item].text);
        } else {
            // A speed outside the list is shown as a number: 0.3 gives 300, which no item has, so
            // the box reads "0.3".
            MyString number;
            number.Format(L"%lg", speed);
            speedBox.SetWindowText(number.GetString());
        }
    }
    updating = false;
}

// Returns 0 only when there is no host to call. A hidden panel is shown first, then the host gets
// the request as an XML-RPC text. The reply is not looked at, so 1 means that the request was
// handed over, not that it succeeded.
int SimulatorPlotPanel::ToFrontPlotPanel(int panelId) {
    const PlotWindowServices& services = GetPlotWindowServices();
    PlotWindowHostCallback host = services.GetXMLRPCBlock ? services.GetXMLRPCBlock() : nullptr;
    if (!host) return 0;
    if (PlotManager* manager = GetPlotManager(plotManagerHandle))
        if (PlotPanel* panel = manager->GetPlotPanelById(panelId))
            if (!panel->IsVisible() && services.HostShowPlotPanel) services.HostShowPlotPanel(modelIndex, panelId);
    MyString text;
    text.Format(L"<methodCall>\t<methodName>qorm.ToFrontPlotPanel</methodName>\t\t<params>\t\t\t<param>\t\t\t\t"
                L"<value>\t\t\t\t\t<integer>%d</integer>\t\t\t</value>\t\t</param>\t</params></methodCall>",
                panelId);
    wchar_t reply[4096] = {};
    host(modelIndex, text.GetString(), reply, 4096);
    return 1;
}

bool SimulatorPlotPanel::IsSimulationBusy() { return callback && callback->IsSimulationBusy(); }

int SimulatorPlotPanel::OrderPlots(int panelId) {
    const PlotWindowServices& services = GetPlotWindowServices();
    return services.ReorderPlotsDialog ? services.ReorderPlotsDialog(modelIndex, panelId) : 0;
}

void SimulatorPlotPanel::OnNextCameraTool() {
    if (!plotWindow || !GetPlotManager(plotManagerHandle)) return;
    PlotPanel* panel = plotWindow->GetPlotPanel();
    if (!panel) return;
    // Redraws the GL plots among the matches; the first index without a plot ends the search.
    for (int n = 0;; ++n) {
        Plot* plot = panel->GetNthPlotOfType(n, 2, 0);
        if (!plot) break;
        if (plot->AsGLPlot()) plot->DrawToWindow(1);
    }
}

void SimulatorPlotPanel::OnLoopAnimationTool() {
    const PlotWindowServices& services = GetPlotWindowServices();
    int loop = services.GetLoop3DAnimation ? services.GetLoop3DAnimation(modelIndex) : 0;
    if (services.SetLoop3DAnimation) services.SetLoop3DAnimation(modelIndex, loop ? 0 : 1);
    CToolBarCtrl& tools = toolBar.GetToolBarCtrl();
    tools.CheckButton(kLoopAnimationTool, !tools.IsButtonChecked(kLoopAnimationTool));
}

void SimulatorPlotPanel::OnSpeedSelected() {
    if (!callback) return;
    int item = speedBox.GetCurSel();
    // The last item has no factor, so choosing it sends nothing, and neither does an empty
    // selection (-1).
    if (item >= 0 && item < kSpeedItemsWithFactor) callback->SetReplaySpeed(kSpeeds[item].factor);
}

void SimulatorPlotPanel::OnSpeedEntered() {
    if (!callback) return;
    CString text;
    speedBox.GetWindowText(text);
    const wchar_t* begin = text.GetString();
    while (*begin == L' ' || *begin == L'\t') ++begin;
    const wchar_t* end = begin;
    double value = platform::StrToDouble(begin, &end);
    // When no number could be read, end stays at begin and the speed is left unchanged.
    if (end != begin) callback->SetReplaySpeed(value);
}

// Returns true for each id it knows, even if the service behind it is not set, and the message
// then stops here. False lets the base class handle it.
bool SimulatorPlotPanel::HandleCommand(UINT id, UINT code) {
    const PlotWindowServices& s = GetPlotWindowServices();
    auto call = [this](void (*f)(int)) {
        if (f) f(modelIndex);
    };
    switch (id) {
        case kToBeginTool: call(s.ReplayRealtimeLeftButton); return true;
        case kStepBackTool: call(s.ReplayRealtimeStepBackwardButton); return true;
        case kPlayTool: call(s.ReplayRealtimePlayButton); return true;
        case kStopTool: call(s.ReplayRealtimeStopButton); return true;
        case kStepForwardTool: call(s.ReplayRealtimeStepForwardButton); return true;
        case kToEndTool: call(s.ReplayRealtimeRightButton); return true;
        case kNextCameraTool: OnNextCameraTool(); return true;
        case kLoopAnimationTool: OnLoopAnimationTool(); return true;
        case kSpeedBoxId:
            if (code == CBN_SELCHANGE) OnSpeedSelected();
            else if (code == ReplaySpeedBox::kEnterNotification) OnSpeedEntered();
            return true;
        default: return false;
    }
}

// Handles only Escape, and counts it as used only if the service answers nonzero; otherwise the
// key goes on to the base class.
bool SimulatorPlotPanel::OnKeyDown(UINT key) {
    if (key != VK_ESCAPE || !plotWindow) return false;
    const PlotWindowServices& services = GetPlotWindowServices();
    if (!services.SetPlotPanelFullScreen) return false;
    return services.SetPlotPanelFullScreen(modelIndex, plotWindow->GetPlotPanelId(), 2) != 0;
}

LRESULT SimulatorPlotPanel::OnToolTipText(NMHDR* header) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    for (const ToolEntry& tool : kTools)
        if (tool.tip && tool.id == header->idFrom) {
            platform::SNPrintfW(info->szText, std::size(info->szText), L"%ls", tool.tip);
            // The text is in the notification's own buffer, so it stays valid after this handler
            // returns.
            info->lpszText = info->szText;
            return TRUE;
        }
    return FALSE;
}

// True means handled, with the reply for the tree in *result. False leaves *result unset and lets
// the base class handle the notification.
bool SimulatorPlotPanel::OnTreeNotify(NMHDR* header, LRESULT* result) {
    switch (header->code) {
        case TVN_DELETEITEMW: {
            auto* info = reinterpret_cast<NMTREEVIEWW*>(header);
            // The item owns its helper object through lParam, so removing an item by any route
            // frees it here.
            delete reinterpret_cast<TreeItemDataHelper*>(info->itemOld.lParam);
            *result = 0;
            return true;
        }
        case NM_CUSTOMDRAW: {
            auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(header);
            // The tree asks about single items only if the first stage requests it; without that
            // answer the text colours would never be applied.
            if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
                *result = CDRF_NOTIFYITEMDRAW;
            } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
                if (auto* data = reinterpret_cast<TreeItemDataHelper*>(draw->nmcd.lItemlParam))
                    draw->clrText = data->textColour;
                *result = CDRF_DODEFAULT;
            }
            return true;
        }
        case TVN_BEGINDRAGW:
            RunTreeDrag(reinterpret_cast<NMTREEVIEWW*>(header)->itemNew.hItem);
            *result = 0;
            return true;
        case NM_DBLCLK:
            // The reply of 1 keeps the tree from also expanding or collapsing the activated item.
            if (!ActivateItem(tree.GetSelectedItem())) return false;
            *result = 1;
            return true;
        case TVN_KEYDOWN:
            if (reinterpret_cast<NMTVKEYDOWN*>(header)->wVKey != VK_RETURN || !ActivateItem(tree.GetSelectedItem()))
                return false;
            *result = 1;
            return true;
        case NM_RCLICK: {
            // During a right click the tree marks the item under the pointer as the drop
            // highlight, while the selection can still be another item.
            HTREEITEM item = tree.GetDropHilightItem();
            if (!item || !RightClickItem(item)) return false;
            *result = 1;
            return true;
        }
        default: return false;
    }
}

// Registered messages are compared before the switch, as their numbers are known only at run time
// and cannot be case labels.
LRESULT SimulatorPlotPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == TreeRequestMessage()) {
        auto* request = reinterpret_cast<TreeRequest*>(lParam);
        // A curve change is first followed in the existing tree; if that fails, the tree is
        // rebuilt. The request is not deleted here, unlike a posted ReplayState.
        if (request && request->curveChange)
            return FollowTreeChange(request->plotId, request->curveId, request->change)
                       ? 1
                       : BuildTree(request->plotIds, request->fromOwner);
        return request ? BuildTree(request->plotIds, request->fromOwner) : 0;
    }
    if (message == ReplayStateMessage()) {
        auto* state = reinterpret_cast<ReplayState*>(lParam);
        if (state) ApplyReplayControls(state->time, state->start, state->end, state->speed, state->keepSpeed);
        delete state;
        return 0;
    }
    switch (message) {
        case WM_SIZE:
            LayOut();
            break;
        case WM_SETFOCUS:
            // The panel hands the keyboard to its first control, the plot tree,
            // whose keys move, open and activate its items.
            if (tree.GetSafeHwnd() && ::IsWindowVisible(tree.GetSafeHwnd())) tree.SetFocus();
            return 0;
        case WM_CLOSE: return 0;  // a close request does not close the panel
        case WM_DESTROY:
            // The items' data goes with them (TVN_DELETEITEMW).
            if (tree.GetSafeHwnd()) tree.DeleteAllItems();
            break;
        case WM_COMMAND:
            if (HandleCommand(LOWORD(wParam), HIWORD(wParam))) return 0;
            break;
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            // Tested before the tree's id, because idFrom holds the tool's id in this
            // notification.
            if (header && header->code == TTN_NEEDTEXTW) return OnToolTipText(header);
            LRESULT answer = 0;
            if (header && header->idFrom == kTreeId && OnTreeNotify(header, &answer)) return answer;
            break;
        }
        case WM_HSCROLL:
            // The second test matters because lParam is null for a window's own scroll bar and
            // would equal the handle of a slider not yet created. The callback gets a fraction:
            // position 25 is sent as 0.25.
            if (reinterpret_cast<HWND>(lParam) == slider.GetSafeHwnd() && slider.GetSafeHwnd()) {
                if (callback) callback->ReplaySliderMoved(slider.GetPos() / 100.0);
                return 0;
            }
            break;
        case WM_KEYDOWN:
            if (OnKeyDown(static_cast<UINT>(wParam))) return 0;
            break;
        case WM_CONTEXTMENU:
            // The keyboard asks for the menu of the tree's selected item
            // (the point is (-1, -1) then): the right click's menu.
            if (reinterpret_cast<HWND>(wParam) == tree.GetSafeHwnd() && tree.GetSafeHwnd() &&
                GET_X_LPARAM(lParam) == -1 && GET_Y_LPARAM(lParam) == -1 && MenuOfSelectedItem())
                return 0;
            break;
        default: break;
    }
    LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    return result;
}
