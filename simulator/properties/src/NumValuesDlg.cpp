// The numerical values window.

#include "properties/NumValuesDlg.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "app/HelpTopics.h"
#include "app/DialogPlacement.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "foundation/PathLists.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/SimulationLock.h"
#include "platform/commctrl.h"
#include "platform/dc.h"
#include "platform/format.h"
#include "platform/menu.h"
#include "platform/resources.h"
#include "platform/winapi.h"
#include "plot/Axis.h"
#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManagerTable.h"
#include "plot/Run.h"

namespace {

// Shows the values of a plot's curves at one sample index and marks the selected point in the plot
// itself. A click in the plot comes in through DrawCross, the list and the run number through
// Reselect, and the scroll bar and the find box through ShowSample. Each takes the old marker off,
// refills the list and then places the marker again; the refill stores the sample position that
// the placing reads. The selection is shared with the plot's end-draw callback, and markerMutex
// guards the marker's place and saved pixels. Where a method needs the simulation lock too, it
// takes that first.
const LPCWSTR kFindKinds[] = {L"Global Maximum",         L"Global Minimum",          L"Next Local Maximum",
                              L"Next Local Minimum",     L"Previous Local Maximum",  L"Previous Local Minimum",
                              L"Next Zero Crossing",     L"Previous Zero Crossing"};

// The spin control has no automatic buddy style, so OnInitDialog ties it to the run number box.
// The Mark box is hidden in the template and is shown there as well.
const platform::DialogItemTemplate kNumValuesItems[] = {
    {CNumValuesDlg::kRunNumberLabel, L"IDC_RUN_NUMBER_STATIC", WC_STATIC, SS_LEFT, 0, 7, 9, 44, 8, L"Run Number:"},
    {CNumValuesDlg::kRunNumber, L"IDC_RUN_NUMBER_EDIT", WC_EDIT, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 0,
     54, 7, 36, 12, L""},
    {CNumValuesDlg::kRunNumberSpin, L"IDC_RUN_NUMBER_SPIN", UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 0, 90, 7,
     10, 12, L""},
    {CNumValuesDlg::kMark, L"IDC_MARK_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 120, 8, 40,
     10, L"Mark"},
    {CNumValuesDlg::kValueList, L"IDC_VALUES_LIST", WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
     0, 7, 24, 186, 100, L""},
    {CNumValuesDlg::kSamples, L"IDC_SAMPLE_SCROLLBAR", WC_SCROLLBAR, SBS_HORZ, 0, 7, 128, 186, 10, L""},
    {CNumValuesDlg::kFindLabel, L"IDC_FIND_STATIC", WC_STATIC, SS_LEFT, 0, 7, 146, 20, 8, L"Find:"},
    {CNumValuesDlg::kFindKind, L"IDC_FIND_COMBO", WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 30, 144,
     110, 100, L"", kFindKinds, sizeof(kFindKinds) / sizeof(kFindKinds[0])},
    {CNumValuesDlg::kFindButton, L"IDC_FIND_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 146, 143, 47, 14,
     L"&Find"},
    {CNumValuesDlg::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 86, 166, 50, 14, L"&Help"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 143, 166, 50, 14, L"&Close"},
};
// The thick frame lets the user resize the window; each WM_SIZE then runs LayOut, so the positions
// given here serve mainly as the source of the control sizes.
const platform::DialogTemplate kNumValues = {
    CNumValuesDlg::IDD, L"IDD_NUMERICAL_VALUES_DIALOG", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0,
    200, 186, L"Numerical Values", 8, L"MS Sans Serif", PLATFORM_ITEMS(kNumValuesItems)};
// The first entry is the popup at level 0 and the two commands lie below it at level 1, which is
// why OnListRightClick takes sub menu 0.
const platform::MenuItemTemplate kListMenuItems[] = {
    {0, MF_POPUP, 0, L"ListPopupMenu"},
    {1, 0, CNumValuesDlg::kCopyXValue, L"Copy &X-Value"},
    {1, 0, CNumValuesDlg::kCopyYValue, L"Copy &Y-Value"},
};
const platform::MenuTemplate kListMenu = {CNumValuesDlg::kListMenu, L"IDR_LIST_POPUP_MENU", kListMenuItems,
                                          sizeof(kListMenuItems) / sizeof(kListMenuItems[0])};
// The tool tips of the list and the find box.
constexpr UINT kListTip = CNumValuesDlg::kValueList;
// The tips' string resources reuse the ids of the controls they describe, so these strings must
// not clash with another string of the module.
constexpr UINT kFindTip = CNumValuesDlg::kFindKind;
const platform::ResourceEntry kNumValuesResources[] = {
    PLATFORM_DIALOG(kNumValues), PLATFORM_MENU(kListMenu),
    PLATFORM_STRING(kListTip, L"Show the numerical values of the points in the graph"),
    PLATFORM_STRING(kFindTip, L"Find Point on curve")};
PLATFORM_MODULE_RESOURCES(kNumValuesResources);

// The window's place in the application profile.
constexpr const wchar_t* kPlacementName = L"NumericalValuesDialog";

// The window cannot be made smaller than this (pixels).
constexpr int kNumValuesMinimumWidth = 200;
constexpr int kNumValuesMinimumHeight = 240;

// A value as the list shows it: 13 digits and the unit in braces.
std::wstring Shown(double value, const MyString& unit) {
    // Thirteen significant digits without trailing zeros: 2.5 with the unit m becomes "2.5 {m}". A
    // null or empty unit leaves the braces out.
    std::wstring text = platform::FormatW(L"%.13lg", value);
    if (unit.GetString() && *unit.GetString()) text += L" {" + std::wstring(unit.GetString()) + L"}";
    return text;
}

// Each step of the sample scroll bar waits this long, with the simulation
// lock released, so that a held arrow key steps at a pace one can follow.
constexpr auto kScrollStepPause = std::chrono::milliseconds(20);

// A mark dot's saved square and its place from the dot's centre.
constexpr int kDotSquare = 8;
// The square runs from the centre minus 3 to the centre plus 4. For a centre at 50 that is 47 to
// 54, which encloses the dot's pixels 48 to 52, so putting the square back erases the whole dot.
constexpr int kDotCorner = 3;

// The client area of the plot's window to draw the marker on; null when it
// is no window.
std::unique_ptr<CClientDC> ClientDCOf(HWND window) {
    // The marker methods accept the null returned here: the selection and the list still change,
    // only the drawing is left out.
    if (!window || !::IsWindow(window)) return nullptr;
    auto dc = std::make_unique<CClientDC>(CWnd::FromHandle(window));
    if (!dc->GetSafeHdc()) return nullptr;
    return dc;
}

}  // namespace

// The plot's end-draw callback: the marker again after each drawing.
class NumericalValuesPlotEndDrawCallback : public GraphPlotEndDrawCallback {
public:
    explicit NumericalValuesPlotEndDrawCallback(CNumValuesDlg* window) : window(window) {}
    void OnEndDraw(CDC* dc) override { window->OnPlotDrawn(dc); }

private:
    // Not owned. The dialog owns this callback through endDraw and its destructor takes it off the
    // plot, so the pointer does not outlive the window object.
    CNumValuesDlg* window;
};

// Some of these notifications also come from the dialog's own changes: SetDlgItemInt raises
// EN_CHANGE, and selecting a row during a refill raises LVN_ITEMCHANGED. Their handlers must tell
// these from user input, by the busy flag or by comparing with the current curve.
BEGIN_MESSAGE_MAP(CNumValuesDlg, CDialog)
    ON_WM_HSCROLL()
    ON_WM_GETMINMAXINFO()
    ON_BN_CLICKED(CNumValuesDlg::kFindButton, &CNumValuesDlg::OnFindButton)
    ON_BN_CLICKED(CNumValuesDlg::kHelpButton, &CNumValuesDlg::OnHelpButton)
    ON_NOTIFY(NM_CLICK, CNumValuesDlg::kValueList, &CNumValuesDlg::OnListClick)
    ON_NOTIFY(LVN_ITEMCHANGED, CNumValuesDlg::kValueList, &CNumValuesDlg::OnListItemChanged)
    ON_EN_CHANGE(CNumValuesDlg::kRunNumber, &CNumValuesDlg::OnRunNumberChange)
    ON_WM_SIZE()
    ON_BN_CLICKED(CNumValuesDlg::kMark, &CNumValuesDlg::OnMarkClicked)
    ON_NOTIFY(NM_RCLICK, CNumValuesDlg::kValueList, &CNumValuesDlg::OnListRightClick)
    ON_COMMAND(CNumValuesDlg::kCopyXValue, &CNumValuesDlg::OnCopyXValue)
    ON_COMMAND(CNumValuesDlg::kCopyYValue, &CNumValuesDlg::OnCopyYValue)
END_MESSAGE_MAP()

void CNumValuesDlg::OnHelpButton() { ShowHelpTopic(L"Simulator/Running/numericalvalues.htm", 1); }

CNumValuesDlg::CNumValuesDlg(int plotManager, int plotId, HWND plotWindow, CWnd* parent)
    : CDialog(IDD, parent), plotManager(plotManager), plotId(plotId), plotWindow(plotWindow) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
    // The callback is set before any window exists. Drawings that end in the meantime are harmless
    // to the selection because OnPlotDrawn returns while m_hWnd is null.
    if (GraphPlot* graph = GetGraphPlot()) {
        endDraw = std::make_unique<NumericalValuesPlotEndDrawCallback>(this);
        graph->SetEndDrawCallback(endDraw.get());
    }
}

// The window goes first, while the saved pixels are still there to erase the marker with. The
// callback is cleared only if the plot still holds this dialog's own one, so that a callback set
// later by someone else stays. It must be off the plot before endDraw is destroyed.
CNumValuesDlg::~CNumValuesDlg() {
    DestroyValuesWindow();
    if (icon) ::DestroyIcon(icon);
    if (GraphPlot* graph = GetGraphPlot())
        if (endDraw && graph->GetEndDrawCallback() == endDraw.get()) graph->SetEndDrawCallback(nullptr);
}

bool CNumValuesDlg::Create() {
    // A second call keeps the existing window and counts as success.
    if (m_hWnd && ::IsWindow(m_hWnd)) return true;
    const platform::DialogTemplate* tmpl = FindTemplate();
    return tmpl && CreateIndirect(tmpl, nullptr);
}

void CNumValuesDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kValueList, list);
    DDX_Control(dx, kSamples, samples);
    DDX_Control(dx, kFindKind, findKind);
    DDX_Control(dx, kRunNumberSpin, runSpin);
}

BOOL CNumValuesDlg::OnInitDialog() {
    // The base class runs DoDataExchange, which attaches list, samples, findKind and runSpin to
    // their controls. Nothing below may use them before this call.
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    HINSTANCE module = SimulatorResourceModule();
    icon = ::LoadIconW(module, MAKEINTRESOURCEW(kIcon));
    if (icon) SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    if (markerImage.LoadBitmap(kMarkerImage, module)) {
        // The marker's real size decides how many pixels are saved, drawn and restored. If the
        // image cannot be read, markerSize keeps the value it had.
        BITMAP info{};
        if (markerImage.GetBitmap(&info) && info.bmWidth > 0 && info.bmHeight > 0)
            markerSize = MyPoint(info.bmWidth, info.bmHeight);
    }
    markerMask.LoadBitmap(kMarkerMask, module);
    CBitmap listImage;
    images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1);
    // White pixels of the bitmap become the transparent part of the list's images.
    if (listImage.LoadBitmap(kListImage, module)) images.Add(&listImage, RGB(255, 255, 255));
    list.SetImageList(&images, LVSIL_SMALL);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    // These four columns are permanent. ShowDifferences adds its five behind them from kDXColumn
    // on and removes them again, so the X column must stay the last one here; GetRows relies on
    // that too.
    list.InsertColumn(kNameColumn, g_languageToggle.GetMessageOr(L"Name", L"Name").c_str(), LVCFMT_LEFT, 145);
    list.InsertColumn(kTypeColumn, g_languageToggle.GetMessageOr(L"Type", L"Type").c_str(), LVCFMT_LEFT, 40);
    list.InsertColumn(kYColumn, g_languageToggle.GetMessageOr(L"YValue", L"Y-Value").c_str(), LVCFMT_LEFT, 124);
    list.InsertColumn(kXColumn, g_languageToggle.GetMessageOr(L"XValue", L"X-Value").c_str(), LVCFMT_LEFT, 124);
    runSpin.SetBuddy(GetDlgItem(kRunNumber));
    runSpin.SetRange32(0, 32767);
    findKind.SetCurSel(0);
    if (CWnd* mark = GetDlgItem(kMark)) mark->ShowWindow(SW_SHOW);
    // The range stays empty until a curve is selected; FillValuesList then sets it from the length
    // of that curve's run.
    samples.SetScrollRange(0, 0, FALSE);
    samples.SetScrollPos(0, FALSE);
    RECT client{};
    GetClientRect(&client);
    // The controls are arranged for the template's size first. If restoring the placement changes
    // the size, OnSize arranges them again.
    LayOut(client.right, client.bottom);
    RestorePlacement();
    if (toolTips.Create(this)) {
        CString listTip, findTip;
        listTip.LoadString(module, kListTip);
        findTip.LoadString(module, kFindTip);
        toolTips.AddTool(&list, listTip.GetString());
        toolTips.AddTool(&findKind, findTip.GetString());
        toolTips.Activate(TRUE);
    }
    return TRUE;
}

BOOL CNumValuesDlg::PreTranslateMessage(MSG* msg) {
    // A tool tip control sees only the mouse messages relayed to it, so this must happen before
    // the dialog handles the message.
    if (toolTips.GetSafeHwnd()) toolTips.RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
}

void CNumValuesDlg::RestorePlacement() { RestoreDialogPlacement(*this, kPlacementName, PlacementRule::kOverlappingOnly); }

void CNumValuesDlg::SavePlacement() {
    if (!m_hWnd) return;
    RECT now{};
    GetWindowRect(&now);
    SaveDialogPlacement(kPlacementName, now);
}

// The plot is looked up by its ids on each call and no pointer is kept for this, so every user has
// to allow for null.
GraphPlot* CNumValuesDlg::GetGraphPlot() { return PlotManagerGetGraphPlot(plotManager, plotId); }

// The plot that the selection belongs to: the sub-plot under the marker, or the whole plot if
// there is none. GetMarkerPosition locks markerMutex, which is not recursive, so code that already
// holds the mutex must not call this; UpdateMarkerPositionLocked therefore does its own lookup.
GraphPlot* CNumValuesDlg::ShownPlot() {
    GraphPlot* graph = GetGraphPlot();
    if (!graph) return nullptr;
    MyPoint at = GetMarkerPosition();
    GraphPlot* sub = graph->GetSubPlotAt(&at, 0);
    return sub ? sub : graph;
}

// While the scroll bar exists it holds the position; before that the stored value answers.
// FillValuesList sets both, so they agree after each refill.
int CNumValuesDlg::GetPosition() const { return samples.GetSafeHwnd() ? samples.GetScrollPos() : position.load(); }

// Saved pixels alone do not prove that a marker is visible. If the plot's window was painted
// since, the count differs and the marker went with the old picture.
bool CNumValuesDlg::HasMarker() {
    std::lock_guard<std::mutex> lock(markerMutex);
    GraphPlot* graph = GetGraphPlot();
    return backgroundSaved && graph && graph->GetWindowPaintCount() == backgroundPaintCount;
}

MyPoint CNumValuesDlg::GetMarkerPosition() {
    std::lock_guard<std::mutex> lock(markerMutex);
    return markerPosition;
}

std::vector<MyPoint> CNumValuesDlg::GetMarkPoints() {
    std::lock_guard<std::mutex> lock(markerMutex);
    return markPoints;
}

std::vector<std::vector<std::wstring>> CNumValuesDlg::GetRows() const {
    std::vector<std::vector<std::wstring>> rows;
    if (!list.GetSafeHwnd()) return rows;
    // The difference columns exist only while differencesShown is set, so a row has either four
    // texts or nine.
    const int last = differencesShown ? kYPercentColumn : kXColumn;
    for (int r = 0; r < list.GetItemCount(); ++r) {
        std::vector<std::wstring> row;
        for (int c = kNameColumn; c <= last; ++c) row.emplace_back(list.GetItemText(r, c).GetString());
        rows.push_back(std::move(row));
    }
    return rows;
}

// Works out the pixel place of the selected sample afresh from curve, run and position, since the
// plot's scaling may have changed since the last drawing. It also collects the points of the other
// curves at the same run and sample index, for the small dots. The caller must hold markerMutex.
// If the selected point no longer exists, curve and run both become -1, which the callers test
// before they draw.
void CNumValuesDlg::UpdateMarkerPositionLocked() {
    markPoints.clear();
    GraphPlot* graph = GetGraphPlot();
    const int curve = currentCurve.load(), run = currentRun.load();
    if (!graph || curve < 0 || run < 0) return;
    // The old marker place still decides which sub-plot is meant. A copy is passed, so
    // markerPosition itself stays unchanged until a new point has been found.
    MyPoint at = markerPosition;
    GraphPlot* sub = graph->GetSubPlotAt(&at, 0);
    if (!sub) sub = graph;
    const int index = sub->GetCurveIndex(curve);
    double place[2];
    if (index < 0 || !sub->GetPointPosition(run, index, position.load(), place)) {
        // The selected curve has no point there any more (its run went).
        currentCurve = -1;
        currentRun = -1;
        return;
    }
    markerPosition = MyPoint(place[0], place[1]);
    MyArray<Curve*>& curves = sub->GetCurves();
    for (int i = 0; i < curves.GetCount(); ++i) {
        // The selected curve gets the marker image instead of a dot. With three curves and index 1
        // selected, markPoints receives the points of curves 0 and 2, as far as they have one.
        if (i == index || !curves[i]) continue;
        if (sub->GetPointPosition(run, i, position.load(), place)) markPoints.emplace_back(place[0], place[1]);
    }
}

// Copies the pixels that the marker and the dots are about to cover. It must run after
// UpdateMarkerPositionLocked, which sets the places, and before DrawMarkerLocked; otherwise the
// copy would contain the marker itself and restoring it would leave the marker in the plot. The
// caller must hold markerMutex.
void CNumValuesDlg::SaveBackgroundLocked(CDC* dc) {
    GraphPlot* graph = GetGraphPlot();
    backgroundSaved = false;
    dotBackgrounds.clear();
    if (!dc || !graph || currentCurve.load() < 0 || currentRun.load() < 0) return;
    CDC memory;
    if (!memory.CreateCompatibleDC(dc)) return;
    const int width = static_cast<int>(markerSize.x), height = static_cast<int>(markerSize.y);
    // This bitmap is made once and then used again for every marker, which works because
    // markerSize is fixed in OnInitDialog.
    if (!markerBackground.GetSafeHandle() && !markerBackground.CreateCompatibleBitmap(dc, width, height)) return;
    CBitmap* old = memory.SelectObject(&markerBackground);
    // markerPosition is the data point and markerOffset leads from the image's corner to it. A
    // point at x 100 with an offset of 8 puts the left edge at 92. Drawing and restoring must use
    // the same sum.
    memory.BitBlt(0, 0, width, height, dc, static_cast<int>(markerPosition.x - markerOffset.x),
                  static_cast<int>(markerPosition.y - markerOffset.y), SRCCOPY);
    for (const MyPoint& point : markPoints) {
        auto square = std::make_unique<CBitmap>();
        if (!square->CreateCompatibleBitmap(dc, kDotSquare, kDotSquare)) continue;
        memory.SelectObject(square.get());
        memory.BitBlt(0, 0, kDotSquare, kDotSquare, dc, static_cast<int>(point.x) - kDotCorner,
                      static_cast<int>(point.y) - kDotCorner, SRCCOPY);
        dotBackgrounds.push_back(std::move(square));
    }
    // A bitmap can be selected into only one device context at a time. Putting the first one back
    // frees the saved bitmaps for RestoreBackgroundLocked.
    memory.SelectObject(old);
    backgroundSaved = true;
    // Ties the saved pixels to the picture they were taken from. A later paint changes the count
    // and so makes them invalid.
    backgroundPaintCount = graph->GetWindowPaintCount();
}

void CNumValuesDlg::DrawMarkerLocked(CDC* dc) {
    // Without saved pixels the marker could not be taken off again, so it is not drawn at all.
    if (!dc || !backgroundSaved) return;
    const int x = static_cast<int>(markerPosition.x - markerOffset.x);
    const int y = static_cast<int>(markerPosition.y - markerOffset.y);
    const int width = static_cast<int>(markerSize.x), height = static_cast<int>(markerSize.y);
    CDC memory;
    if (markerImage.GetSafeHandle() && markerMask.GetSafeHandle() && memory.CreateCompatibleDC(dc)) {
        CBitmap* old = memory.SelectObject(&markerMask);
        // The usual two steps for a transparent image: AND with the mask blackens the marker's
        // shape and keeps the plot where the mask is white, then OR puts the image into the black
        // shape. The order cannot be swapped.
        dc->BitBlt(x, y, width, height, &memory, 0, 0, SRCAND);
        memory.SelectObject(&markerImage);
        dc->BitBlt(x, y, width, height, &memory, 0, 0, SRCPAINT);
        memory.SelectObject(old);
    }
    CBrush black(RGB(0, 0, 0));
    CPen outline(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush* oldBrush = dc->SelectObject(&black);
    CPen* oldPen = dc->SelectObject(&outline);
    for (const MyPoint& point : markPoints) {
        const int px = static_cast<int>(point.x), py = static_cast<int>(point.y);
        // Ellipse leaves out the right and bottom edge, so a centre at 50 fills 48 to 52, five
        // pixels each way.
        dc->Ellipse(px - 2, py - 2, px + 3, py + 3);
    }
    // The device context belongs to the caller, and the pen and brush above are destroyed at the
    // end of this method, so they must not remain selected.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

// Puts the saved pixels back at markerPosition and markPoints, so it has to run before either of
// them changes. Whether or not anything could be painted, the saved state and the dots are dropped
// afterwards. PlaceMarker therefore begins by working the points out again. The caller must hold
// markerMutex.
void CNumValuesDlg::RestoreBackgroundLocked(CDC* dc) {
    GraphPlot* graph = GetGraphPlot();
    // A plot painted since the pixels were saved took the marker with it.
    if (backgroundSaved && dc && graph && graph->GetWindowPaintCount() == backgroundPaintCount) {
        CDC memory;
        if (memory.CreateCompatibleDC(dc)) {
            CBitmap* old = memory.SelectObject(&markerBackground);
            dc->BitBlt(static_cast<int>(markerPosition.x - markerOffset.x),
                       static_cast<int>(markerPosition.y - markerOffset.y), static_cast<int>(markerSize.x),
                       static_cast<int>(markerSize.y), &memory, 0, 0, SRCCOPY);
            for (size_t i = 0; i < dotBackgrounds.size() && i < markPoints.size(); ++i) {
                memory.SelectObject(dotBackgrounds[i].get());
                dc->BitBlt(static_cast<int>(markPoints[i].x) - kDotCorner, static_cast<int>(markPoints[i].y) - kDotCorner,
                           kDotSquare, kDotSquare, &memory, 0, 0, SRCCOPY);
            }
            memory.SelectObject(old);
        }
    }
    backgroundSaved = false;
    dotBackgrounds.clear();
    markPoints.clear();
}

// With a null device context nothing is painted, but the marker is still forgotten.
void CNumValuesDlg::RemoveMarker(CDC* dc) {
    std::lock_guard<std::mutex> lock(markerMutex);
    RestoreBackgroundLocked(dc);
}

// The previous marker must have been removed first, as its pixels would otherwise be saved as part
// of the plot.
void CNumValuesDlg::PlaceMarker(CDC* dc) {
    std::lock_guard<std::mutex> lock(markerMutex);
    UpdateMarkerPositionLocked();
    if (currentCurve.load() < 0 || currentRun.load() < 0) return;
    SaveBackgroundLocked(dc);
    DrawMarkerLocked(dc);
}

// Runs at the end of a plot drawing. A dialog that was closed with OnOK is only hidden and still
// has its callback set, so the visibility test keeps the marker out of the plot then.
void CNumValuesDlg::OnPlotDrawn(CDC* dc) {
    if (!m_hWnd || !::IsWindow(m_hWnd) || !::IsWindowVisible(m_hWnd)) return;
    std::lock_guard<std::mutex> lock(markerMutex);
    GraphPlot* graph = GetGraphPlot();
    if (!graph) return;
    // Only newest points drawn: the marker is still there.
    if (backgroundSaved && graph->GetWindowPaintCount() == backgroundPaintCount) return;
    // The old pixels belong to the old picture: they are dropped.
    backgroundSaved = false;
    dotBackgrounds.clear();
    // The new picture may have other axis ranges, so the marker's pixel has to be worked out again
    // before the new background is saved.
    UpdateMarkerPositionLocked();
    if (currentCurve.load() < 0 || currentRun.load() < 0) return;
    SaveBackgroundLocked(dc);
    DrawMarkerLocked(dc);
}

// Selects the sample nearest to a point in the plot's window. The old marker is erased first
// because that needs the old markerPosition. Curve, run and the new pixel are set before
// FillValuesList, which reads them to find the plot and the rows, and PlaceMarker comes last
// because it uses the position stored by the refill.
void CNumValuesDlg::DrawCross(CDC* dc, const MyPoint& point, int) {
    SimulationLock held;
    if (!held.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return;
    GraphPlot* graph = GetGraphPlot();
    if (!dc || !graph) return;
    RemoveMarker(dc);
    // The search gets a copy of the point; pixel, curve id and run come back through the other
    // pointers, and the result is the sample index or a negative number.
    MyPoint at = point;
    GraphPlot* sub = graph->GetSubPlotAt(&at, 0);
    MyPoint pixel;
    int curveId = -1, run = -1;
    const int index = sub ? sub->FindClosestPoint(&at, &pixel, &curveId, &run) : -1;
    if (index < 0) {
        // No sample near: nothing is selected any more.
        currentCurve = -1;
        currentRun = -1;
        FillValuesList(-1);
        return;
    }
    currentCurve = curveId;
    currentRun = run;
    {
        // The mutex is held for this assignment only. FillValuesList reaches GetMarkerPosition
        // through ShownPlot, which locks it again and would otherwise block forever.
        std::lock_guard<std::mutex> lock(markerMutex);
        markerPosition = pixel;
    }
    FillValuesList(index);
    PlaceMarker(dc);
}

// Any missing link on the way from plot to run gives 0, which ShowSample takes as nothing to show.
int CNumValuesDlg::SelectedRunLength() {
    GraphPlot* graph = ShownPlot();
    Curve* curve = graph ? graph->GetCurveById(currentCurve.load()) : nullptr;
    CurveData* y = curve ? curve->GetYData() : nullptr;
    const Run* run = y && currentRun.load() >= 0 ? y->GetRun(currentRun.load()) : nullptr;
    return run ? run->GetCount() : 0;
}

// Moves the selection along its curve to another sample. ScrollTo, Find and OnHScroll call it with
// the simulation lock already held.
void CNumValuesDlg::ShowSample(int index) {
    const int length = SelectedRunLength();
    if (length <= 0) return;
    // With 100 samples an index of 150 becomes 99 and -1 becomes 0. The test above is needed
    // because clamp requires a lower bound not above the upper one, and a length of 0 would give 0
    // and -1.
    index = std::clamp(index, 0, length - 1);
    std::unique_ptr<CClientDC> dc = ClientDCOf(plotWindow);
    RemoveMarker(dc.get());
    FillValuesList(index);
    PlaceMarker(dc.get());
}

void CNumValuesDlg::ScrollTo(int value) {
    SimulationLock held;
    if (!held.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return;
    // Without a selected curve there is nothing to move along.
    if (currentCurve.load() < 0 || currentRun.load() < 0) return;
    ShowSample(value);
}

// Rebuilds the list for one sample index, with row r standing for curve r of the shown plot;
// SelectCurveOfRow, OnListRightClick and CopyValue depend on that match. A negative index or a
// missing selection only empties the list and leaves the position as it was. Otherwise it also
// updates the run number, the scroll bar and the selected row and tells the model thread.
void CNumValuesDlg::FillValuesList(int index) {
    if (list.GetSafeHwnd()) list.DeleteAllItems();
    rowValues.clear();
    GraphPlot* graph = ShownPlot();
    if (!graph || currentCurve < 0 || currentRun < 0 || index < 0) return;
    MyArray<Curve*>& curves = graph->GetCurves();
    if (curves.GetCount() == 0 || !graph->GetCurveById(currentCurve)) return;
    // A reference of another plot or run no longer applies.
    if (differencesShown && (markedPlot != graph || markedRun != currentRun)) ShowDifferences(false);
    // With a shared X axis the first curve's unit, read below, stands in every row. Otherwise each
    // curve replaces it by its own.
    const bool sharedX = graph->GetSharedXAxis() != 0;
    MyString xUnit;
    if (CurveData* firstX = curves[0] ? curves[0]->GetXData() : nullptr) firstX->GetUnit(xUnit);
    if (GetDlgItem(kRunNumber)) {
        busy = true;  // the number shown is no change by the user
        // Runs are numbered backwards from the latest: of 5 runs, index 4 shows as 1 and index 0
        // as 5. OnRunNumberChange turns this round.
        SetDlgItemInt(kRunNumber, static_cast<UINT>(std::max(0, RunCount() - currentRun)));
        busy = false;
    }
    for (int r = 0; r < curves.GetCount(); ++r) {
        Curve* curve = curves[r];
        CurveData* y = curve ? curve->GetYData() : nullptr;
        // Stopping here instead of skipping the curve keeps row numbers equal to curve indexes.
        if (!y) break;
        CurveData* x = curve->GetXData();
        MyString yUnit, name;
        y->GetUnit(yUnit);
        if (x && !sharedX) x->GetUnit(xUnit);
        // The curve's own Y axis names its row, also where the plot shows one
        // shared axis (whose label is the first curve's).
        Axis* axis = graph->GetYAxisOfCurve(curve->GetId(), 1);
        if (axis && axis->GetLabel() && *axis->GetLabel()) name = MyString(axis->GetLabel());
        else y->GetName(name);
        const std::wstring notAvailable = g_languageToggle.GetMessageOr(L"NotAvailable", L"Not Available");
        // The five texts follow the order of the added columns: dX, dY, dY/dX, then the two
        // percentages. Index c goes to column kDXColumn + c.
        std::wstring xText, yText, texts[5];
        std::pair<std::wstring, std::wstring> copied;
        double dx = 0;
        bool haveDX = false;
        if (x) {
            const Run* xs = x->GetRun(currentRun);
            const UnitConversion cx = x->GetConversion();
            if (xs && index < xs->GetCount()) {
                // The stored number is converted to the display unit first, so the differences
                // below are in the unit that is shown beside them.
                const double value = cx.Apply((*xs)[index]);
                xText = Shown(value, xUnit);
                // The text for the clipboard has 15 digits and no unit, unlike the one in the
                // list.
                copied.first = platform::FormatW(L"%.15lg", value);
                if (differencesShown && markedSample < xs->GetCount()) {
                    const double marked = cx.Apply((*xs)[markedSample]);
                    dx = value - marked;
                    haveDX = true;
                    texts[0] = Shown(dx, xUnit);
                    // The current value as a percentage of the marked one: 6 against a marked 4
                    // gives 150 %. A marked value of zero cannot be divided by and shows as not
                    // available.
                    texts[3] = marked != 0 ? platform::FormatW(L"%.8lg", 100 * value / marked) + L" %" : notAvailable;
                } else if (differencesShown && xs->GetCount() > 0) {
                    // The marked sample lies beyond the end of this run, so the comparison ends.
                    // This deletes the added columns from the rows already inserted, and the
                    // remaining rows are filled without them.
                    ShowDifferences(false);
                }
            } else {
                xText = notAvailable;
                if (xs) ShowDifferences(false);
            }
        }
        const Run* ys = y->GetRun(currentRun);
        const UnitConversion cy = y->GetConversion();
        if (ys && index < ys->GetCount()) {
            const double value = cy.Apply((*ys)[index]);
            yText = Shown(value, yUnit);
            copied.second = platform::FormatW(L"%.15lg", value);
            if (differencesShown && markedSample < ys->GetCount()) {
                const double marked = cy.Apply((*ys)[markedSample]);
                const double dy = value - marked;
                texts[1] = Shown(dy, yUnit);
                texts[4] = marked != 0 ? platform::FormatW(L"%.8lg", 100 * value / marked) + L" %" : notAvailable;
                // The slope of the straight line from the marked sample to this one: a dY of 3
                // over a dX of 0.5 gives 6. At the marked sample itself dX is 0 and there is no
                // slope.
                texts[2] = haveDX && dx != 0 ? platform::FormatW(L"%.13lg", dy / dx) : notAvailable;
            } else if (differencesShown && ys->GetCount() > 0) {
                ShowDifferences(false);
            }
        } else {
            yText = notAvailable;
        }
        if (list.GetSafeHwnd()) {
            const int row = list.InsertItem(r, name.GetString() ? name.GetString() : L"");
            list.SetItemText(row, kTypeColumn, L"Real");
            list.SetItemText(row, kYColumn, yText.c_str());
            list.SetItemText(row, kXColumn, xText.c_str());
            if (differencesShown)
                for (int c = 0; c < 5; ++c) list.SetItemText(row, kDXColumn + c, texts[c].c_str());
        }
        // One pair is stored for each row, even if a value is missing; its text is then empty.
        // CopyValue can so use the row number as the index.
        rowValues.push_back(std::move(copied));
        // Only the selected curve decides the range: a run of 101 samples gives 0 to 100. It has
        // to be set before the scroll position below, which is limited to the range.
        if (curve->GetId() == currentCurve && samples.GetSafeHwnd())
            samples.SetScrollRange(0, std::max(0, ys ? ys->GetCount() - 1 : 0), FALSE);
    }
    position = index;
    if (samples.GetSafeHwnd()) samples.SetScrollPos(index);
    if (list.GetSafeHwnd()) {
        const int selected = graph->GetCurveIndex(currentCurve);
        list.SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // Animations follow the selection: the model thread moves the replay
    // position of its visible plots to this sample.
    if (model) model->PostThreadMessage(ModelMessageId(ModelMessage::DrawPoint), static_cast<WPARAM>(currentRun), index);
}

// Adds or removes the five comparison columns. The early return prevents a second set of columns,
// and lets FillValuesList call this several times during one refill.
void CNumValuesDlg::ShowDifferences(bool show) {
    if (show == differencesShown) return;
    differencesShown = show;
    if (list.GetSafeHwnd()) {
        if (show) {
            const wchar_t* headings[] = {L"dX", L"dY", L"dY/dX", L"dX (%)", L"dY (%)"};
            for (int c = 0; c < 5; ++c) list.InsertColumn(kDXColumn + c, headings[c], LVCFMT_LEFT, 124);
        } else {
            // From right to left, because deleting a column moves those behind it one index down.
            for (int c = kYPercentColumn; c >= kDXColumn; --c) list.DeleteColumn(c);
        }
    }
    // The comparison can also end without a click, for instance when another run is chosen, and
    // the box has to follow. Checking it from code sends no click notification, so OnMarkClicked
    // is not called again.
    if (!show && GetDlgItem(kMark)) CheckDlgButton(kMark, BST_UNCHECKED);
}

// A nonzero argument makes the current sample the reference for the comparison, zero ends it. The
// result is false if the lock was not obtained or no curve is selected.
bool CNumValuesDlg::Mark(int mark) {
    SimulationLock held;
    if (!held.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return false;
    GraphPlot* graph = GetGraphPlot();
    if (GetDlgItem(kMark)) CheckDlgButton(kMark, mark ? BST_CHECKED : BST_UNCHECKED);
    if (!mark) {
        ShowDifferences(false);
        FillValuesList(GetPosition());
        return true;
    }
    if (!graph || currentCurve < 0 || currentRun < 0) {
        if (GetDlgItem(kMark)) CheckDlgButton(kMark, BST_UNCHECKED);
        return false;
    }
    // Plot, run and sample must be stored before the refill below, which compares the first two
    // with the current selection and would end the comparison at once if they were old.
    markedPlot = ShownPlot();
    markedRun = currentRun;
    markedSample = GetPosition();
    ShowDifferences(true);
    FillValuesList(GetPosition());
    return true;
}

void CNumValuesDlg::OnListRightClick(NMHDR* header, LRESULT* result) {
    if (result) *result = 0;
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
    const int row = click ? click->iItem : -1;
    // A click beside the rows reports -1, and then there is no menu.
    if (row < 0) return;
    // CopyValue reads the selected row, so the row under the pointer has to be selected before the
    // menu opens.
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    GraphPlot* graph = ShownPlot();
    Curve* curve = graph ? graph->GetCurve(row) : nullptr;
    if (curve && curve->GetId() != currentCurve) Reselect(curve->GetId(), currentRun);
    CMenu menu;
    if (!menu.LoadMenu(kListMenu, SimulatorResourceModule())) return;
    CMenu* popup = menu.GetSubMenu(0);
    POINT at = click->ptAction;
    // The notification gives the point relative to the list, whereas the menu needs screen
    // coordinates.
    list.ClientToScreen(&at);
    if (popup) popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

void CNumValuesDlg::CopyValue(bool x) {
    const int row = list.GetSafeHwnd() ? list.GetNextItem(-1, LVNI_SELECTED) : -1;
    // Covers both no selected row and a list that has been emptied together with rowValues.
    if (row < 0 || row >= static_cast<int>(rowValues.size())) return;
    const std::wstring& text = x ? rowValues[static_cast<size_t>(row)].first : rowValues[static_cast<size_t>(row)].second;
    MyString error;
    if (!CopyTextToClipboard(m_hWnd, MyString(text.c_str()), error) && model) model->GetLog().LogError(error.GetString());
}

void CNumValuesDlg::OnCopyXValue() { CopyValue(true); }

void CNumValuesDlg::OnCopyYValue() { CopyValue(false); }

// The box has already changed its state when the click is reported, so this reads the new state.
void CNumValuesDlg::OnMarkClicked() { Mark(IsDlgButtonChecked(kMark) == BST_CHECKED ? 1 : 0); }

// The first curve's X data stands for the whole plot. Showing and reading the run number both use
// this count, so they stay consistent.
int CNumValuesDlg::RunCount() {
    GraphPlot* graph = ShownPlot();
    Curve* first = graph ? graph->GetCurve(0) : nullptr;
    CurveData* x = first ? first->GetXData() : nullptr;
    return x ? x->GetNrOfRuns() : 0;
}

// Moves the selection to another curve or run at the same sample index. The target point is tested
// before anything changes, so a failed request leaves selection and marker as they were.
bool CNumValuesDlg::Reselect(int curveId, int run) {
    SimulationLock held;
    if (!held.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return false;
    GraphPlot* graph = ShownPlot();
    if (!graph || curveId < 0 || run < 0 || currentCurve < 0) return false;
    double at[2];
    if (!graph->GetPointPosition(run, graph->GetCurveIndex(curveId), GetPosition(), at)) {
        // The refill puts the unchanged selection back into the run number box and the list, where
        // the user may have entered or clicked something else.
        FillValuesList(GetPosition());
        return false;
    }
    std::unique_ptr<CClientDC> dc = ClientDCOf(plotWindow);
    // The old marker is erased while the old selection still applies; only then do curve and run
    // change.
    RemoveMarker(dc.get());
    currentCurve = curveId;
    currentRun = run;
    FillValuesList(GetPosition());
    PlaceMarker(dc.get());
    return true;
}

void CNumValuesDlg::OnListClick(NMHDR* header, LRESULT* result) {
    if (result) *result = 0;
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
    int row = click ? click->iItem : -1;
    // A click on the empty part of the list gives -1 and falls back to the row that is selected.
    if (row < 0) row = list.GetNextItem(-1, LVNI_SELECTED);
    SelectCurveOfRow(row);
}

void CNumValuesDlg::OnListItemChanged(NMHDR* header, LRESULT* result) {
    if (result) *result = 0;
    // A row selected with the keys (arrows, Home, End) selects its curve as a
    // clicked one does. The list's own refill selects the current curve's
    // row, which changes nothing here.
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if (ListViewItemBecameSelected(change)) SelectCurveOfRow(change->iItem);
}

void CNumValuesDlg::SelectCurveOfRow(int row) {
    GraphPlot* graph = ShownPlot();
    Curve* curve = graph && row >= 0 ? graph->GetCurve(row) : nullptr;
    // The test for the current curve keeps the refill's own row selection from starting another
    // Reselect, which would refill the list again.
    if (curve && curve->GetId() != currentCurve) Reselect(curve->GetId(), currentRun);
}

void CNumValuesDlg::OnRunNumberChange() {
    // FillValuesList sets busy while it writes the number itself; that is no request for another
    // run.
    if (busy || currentCurve < 0) return;
    BOOL read = FALSE;
    const int number = static_cast<int>(GetDlgItemInt(kRunNumber, &read, TRUE));
    // An empty box, as happens while a new number is typed, cannot be read and is ignored.
    if (!read) return;
    // The inverse of the shown number: with 5 runs, typing 2 selects run index 3. For a number
    // without a matching run Reselect finds no point and writes the current number back.
    const int run = RunCount() - number;
    if (run != currentRun) Reselect(currentCurve, run);
}

void CNumValuesDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    LayOut(cx, cy);
}

// All margins 10 pixels; the controls keep their sizes but for the widths
// of the find box, the scroll bar and the list and the list's height.
void CNumValuesDlg::LayOut(int width, int height) {
    CWnd* close = GetDlgItem(IDOK);
    // WM_SIZE can arrive while the window is still being created, before the controls are
    // attached.
    if (!close || !list.GetSafeHwnd()) return;
    auto rectOf = [this](int id) {
        RECT r{};
        if (CWnd* control = GetDlgItem(id)) {
            control->GetWindowRect(&r);
            // GetWindowRect answers in screen coordinates, but MoveWindow expects those of the
            // dialog's client area. A control that is not there gives an empty rectangle.
            ScreenToClient(&r);
        }
        return r;
    };
    auto place = [this](int id, int left, int top, int right, int bottom) {
        if (CWnd* control = GetDlgItem(id)) control->MoveWindow(left, top, right - left, bottom - top);
    };
    const int margin = 10;
    const RECT closeRect = rectOf(IDOK), help = rectOf(kHelpButton), find = rectOf(kFindButton);
    const RECT kind = rectOf(kFindKind), label = rectOf(kFindLabel), bar = rectOf(kSamples);
    const RECT runNumber = rectOf(kRunNumber);
    const int closeWidth = closeRect.right - closeRect.left, closeHeight = closeRect.bottom - closeRect.top;
    // The layout is built from the bottom up. With a height of 300, buttons 23 high, a label of 13
    // and a bar of 16, closeTop is 267, findBottom 257, labelBottom 255, barBottom 228 and barTop
    // 212, and the list ends at 202.
    const int closeTop = height - margin - closeHeight;
    place(IDOK, width - margin - closeWidth, closeTop, width - margin, height - margin);
    const int helpRight = width - margin - closeWidth - margin;
    place(kHelpButton, helpRight - (help.right - help.left), height - margin - (help.bottom - help.top), helpRight,
          height - margin);
    const int findBottom = closeTop - margin;
    const int findLeft = width - margin - (find.right - find.left);
    place(kFindButton, findLeft, findBottom - (find.bottom - find.top), width - margin, findBottom);
    const int labelWidth = label.right - label.left, labelHeight = label.bottom - label.top;
    // The combo box's window holds its dropped list below the closed box:
    // its top goes level with the Find button's.
    const int findTop = findBottom - (find.bottom - find.top);
    // The 20 pixels are the margin before the label and the one between label and box.
    place(kFindKind, labelWidth + 20, findTop, findLeft - margin, findTop + (kind.bottom - kind.top));
    const int labelBottom = findBottom - 2;
    place(kFindLabel, margin, labelBottom - labelHeight, margin + labelWidth, labelBottom);
    const int barBottom = labelBottom - labelHeight - 14;
    const int barTop = barBottom - (bar.bottom - bar.top);
    place(kSamples, margin, barTop, width - margin, barBottom);
    // The list takes the height that is left between the run number box, which never moves, and
    // the scroll bar.
    place(kValueList, margin, runNumber.bottom + 5, width - margin, barTop - margin);
}

// The two global kinds search the whole run, the others start from the current sample. A negative
// result means that nothing was found; the position then stays and false is returned.
bool CNumValuesDlg::Find(FindKind kind) {
    SimulationLock held;
    if (!held.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return false;
    GraphPlot* graph = ShownPlot();
    Curve* curve = graph && currentCurve >= 0 ? graph->GetCurveById(currentCurve) : nullptr;
    CurveData* y = curve ? curve->GetYData() : nullptr;
    if (!y || currentRun < 0) return false;
    const int from = GetPosition();
    int found = -1;
    switch (kind) {
        case kGlobalMaximum: found = y->FindMaximum(currentRun); break;
        case kGlobalMinimum: found = y->FindMinimum(currentRun); break;
        case kNextLocalMaximum: found = y->NextMaximum(from, currentRun); break;
        case kNextLocalMinimum: found = y->NextMinimum(from, currentRun); break;
        case kPreviousLocalMaximum: found = y->PreviousMaximum(from, currentRun); break;
        case kPreviousLocalMinimum: found = y->PreviousMinimum(from, currentRun); break;
        case kNextZeroCrossing: found = y->NextZeroCrossing(from, currentRun); break;
        case kPreviousZeroCrossing: found = y->PreviousZeroCrossing(from, currentRun); break;
    }
    if (found < 0) {
        FillValuesList(from);
        return false;
    }
    ShowSample(found);
    return true;
}

void CNumValuesDlg::OnFindButton() {
    const int kind = findKind.GetSafeHwnd() ? findKind.GetCurSel() : -1;
    // The box's index is used directly as a FindKind, so kFindKinds must keep the order of that
    // enumeration. The box is not sorted, which preserves it.
    if (kind >= kGlobalMaximum && kind <= kPreviousZeroCrossing) Find(static_cast<FindKind>(kind));
}

void CNumValuesDlg::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    // Steps that come while one is shown are dropped.
    if (busy || currentCurve < 0 || currentRun < 0) return;
    busy = true;
    {
    SimulationLock held;
    if (!held.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) {
        busy = false;
        return;
    }
    int minimum = 0, maximum = 0;
    samples.GetScrollRange(&minimum, &maximum);
    // A page is 5 percent of a range above 1000 and otherwise 10 samples: a range of 2000 moves by
    // 100, one of exactly 1000 by 10.
    const int page = maximum - minimum > 1000 ? static_cast<int>(0.05 * (maximum - minimum)) : 10;
    int target = GetPosition();
    switch (code) {
        case SB_LINELEFT: target -= 1; break;
        case SB_LINERIGHT: target += 1; break;
        case SB_PAGELEFT: target -= page; break;
        case SB_PAGERIGHT: target += page; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            // The thumb moves over the system bar's range; a run of more
            // samples than that is mapped onto it.
            samples.SetScrollPosFromThumb(static_cast<int>(pos), FALSE);
            target = samples.GetScrollPos();
            break;
        case SB_LEFT: target = minimum; break;
        case SB_RIGHT: target = maximum; break;
        default: break;
    }
    // Releasing the bar sends SB_ENDSCROLL, which brings no new position and so needs neither a
    // refill nor a pause.
    if (code != SB_ENDSCROLL) ShowSample(std::clamp(target, minimum, maximum));
    }
    if (code != SB_ENDSCROLL) std::this_thread::sleep_for(kScrollStepPause);
    busy = false;
    CDialog::OnHScroll(code, pos, bar);
}

void CNumValuesDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (!info) return;
    info->ptMinTrackSize.x = kNumValuesMinimumWidth;
    info->ptMinTrackSize.y = kNumValuesMinimumHeight;
}

// Close hides the window with its marker; the next request for values makes
// a new one.
void CNumValuesDlg::OnOK() {
    {
        SimulationLock held;
        held.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw);
        std::unique_ptr<CClientDC> dc = ClientDCOf(plotWindow);
        RemoveMarker(dc.get());
    }
    // Once the window is hidden, OnPlotDrawn no longer draws the marker, so a repaint of the plot
    // does not bring it back. The base class is not called, as its EndDialog is meant for modal
    // dialogs.
    ShowWindow(SW_HIDE);
}

// Escape and the close box of the title bar arrive here and do the same as the Close button.
void CNumValuesDlg::OnCancel() { OnOK(); }

// Also runs from the destructor, so it must work without a window and when called twice. The
// marker is taken off first, while its saved pixels can still be put back.
void CNumValuesDlg::DestroyValuesWindow() {
    {
        SimulationLock held;
        held.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw);
        std::unique_ptr<CClientDC> dc = ClientDCOf(plotWindow);
        RemoveMarker(dc.get());
    }
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        // The placement is read from the window's rectangle and so has to be saved before the
        // window is destroyed.
        SavePlacement();
        DestroyWindow();
    }
}
