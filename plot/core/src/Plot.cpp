// The plot base class: construction, the neutral defaults of the virtual
// operations, default colours and drawing into the plot's window.
#include "plot/Plot.h"

#include <algorithm>

#include "foundation/PathHelpers.h"
#include "platform/app.h"
#include "platform/dc.h"
#include "platform/image.h"
#include "platform/messages.h"
#include "platform/winapi.h"
#include "plot/detail/PlotWindowDC.h"

namespace {

// ReadDefaultSettings and WriteDefaultSettings share this section, so saved colours are found
// again only while both use the same text.
constexpr const wchar_t* kSection = L"GraphPlot";

// Installed by the manager's area; read by any thread that reads plots.
std::atomic<PlotOwnPanelMaker> ownPanelMaker{nullptr};

}  // namespace

// The release store pairs with the acquire load in TakeOwnPanel: a thread that sees the new maker
// also sees what was written before it was installed. A null maker turns TakeOwnPanel into a
// no-op.
void SetPlotOwnPanelMaker(PlotOwnPanelMaker maker) { ownPanelMaker.store(maker, std::memory_order_release); }

void Plot::TakeOwnPanel() {
    // Loaded once into a local, so the pointer tested is the pointer called even when another
    // thread replaces the maker in between.
    if (PlotOwnPanelMaker make = ownPanelMaker.load(std::memory_order_acquire)) make(this);
}

Plot::Plot(PlotManager* owner) : manager(owner) {
    // Qualified to run the base version: the part of the object that belongs to a derived kind
    // does not exist yet, so a kind with its own SetRect work must do it in its own constructor.
    Plot::SetRect(MyRect(0, 0, 0, 0), 0);
    Initialise();
}

Plot::Plot(PlotManager* owner, const MyRect& initial) : manager(owner) {
    Plot::SetRect(initial, 0);
    Initialise();
}

void Plot::Initialise() {
    panel = nullptr;
    plotId = -1;
    loadedId = -1;
    windowHandle = nullptr;
    useWindowsDefaultColors = 1;
    persistent = 1;
    visible = 1;
    showTitle = 1;
    // These two colours stand when there is no application object, because ReadDefaultSettings
    // then returns before touching them.
    windowsDefaultColor = GetSysColor(COLOR_BTNFACE);
    bgColor = windowsDefaultColor;
    // Must come last: the stored settings replace the colours and the useWindowsDefaultColors
    // value set above.
    Plot::ReadDefaultSettings();
}

Plot::~Plot() = default;

void Plot::SetVisible(int value) { visible = value; }
int Plot::IsVisible() const { return visible; }
int Plot::IsInnerPlot() const { return 0; }

Plot* Plot::AsGraphPlot() { return IfType(kGraphPlotType); }
Plot* Plot::AsD3DPlot() { return IfType(kD3DPlotType); }
Plot* Plot::AsGLPlot() { return IfType(kGLPlotType); }
Plot* Plot::AsStepResponsePlot() { return IfType(kStepResponsePlotType); }
// Passes two type codes, the second being the one AsFFTPlot passes alone; code that must tell an
// FFT plot from a Bode plot should ask AsFFTPlot.
Plot* Plot::AsBodePlot() { return IfType(kBodePlotType, kFFTPlotType); }
Plot* Plot::AsBodeGainPlot() { return IfType(kBodeGainPlotType); }
Plot* Plot::AsBodePhasePlot() { return IfType(kBodePhasePlotType); }
Plot* Plot::AsFFTPlot() { return IfType(kFFTPlotType); }
Plot* Plot::AsNicholsPlot() { return IfType(kNicholsPlotType); }
Plot* Plot::AsNyquistPlot() { return IfType(kNyquistPlotType); }
Plot* Plot::AsPoleZeroPlot() { return IfType(kPoleZeroPlotType); }
Plot* Plot::AsHistogram() { return IfType(kHistogramType); }
Plot* Plot::AsScopePlot() { return IfType(kScopePlotType); }
Plot* Plot::AsVisualPlot() { return IfType(kVisualPlotType); }
int Plot::IsPureGraphPlot() { return 0; }

int Plot::SetRectCoordinates(double left, double top, double right, double bottom, int flag) {
    return SetRect(MyRect(left, top, right, bottom), flag);
}

int Plot::SetRect(const MyRect& value, int) {
    rect = value;
    return 1;
}

double Plot::GetRelativeHeight() { return 1.0; }
void Plot::SetBGColor(COLORREF color) { bgColor = color; }

// Only the value 1 selects the system colour; the drawing code compares with 1, so any other
// value, even a non-zero one, gives bgColor.
void Plot::SetUseWindowsDefaultColors(int value) {
    useWindowsDefaultColors = value;
    if (value == 1 && AfxGetApp()) windowsDefaultColor = GetSysColor(COLOR_BTNFACE);
}

void Plot::OnNewRun() {}
void Plot::RecalculateData() {}
void Plot::SetWindowHandle(HWND window) { windowHandle = window; }
HWND Plot::GetWindowHandle() const { return windowHandle; }

// Returns 1 only when the bitmap holds the drawn plot. An invisible plot leaves area untouched,
// while the later failures leave it set to the clipped rectangle.
int Plot::RenderToBitmap(const RECT& client, CBitmap& bitmap, RECT& area, int flag) {
    if (!visible) return 0;
    RECT own;
    rect.ToRECT(own);
    // The part of the plot inside the client area, in window coordinates. A plot at (100,
    // 50)-(400, 250) in a 300 by 200 client gives (100, 50)-(300, 200), so a 200 by 150 bitmap. A
    // plot wholly outside gives right <= left or bottom <= top and ends at the next test.
    area = RECT{std::max(own.left, client.left), std::max(own.top, client.top), std::min(own.right, client.right),
                std::min(own.bottom, client.bottom)};
    if (area.right <= area.left || area.bottom <= area.top) return 0;
    CDC memory;
    if (!memory.CreateCompatibleDC(nullptr)) return 0;
    if (!bitmap.CreateCompatibleBitmap(&memory, area.right - area.left, area.bottom - area.top)) return 0;
    CBitmap* old = memory.SelectObject(&bitmap);
    // The bitmap holds the window's pixels of the area: window coordinates
    // are shifted by its top left corner.
    memory.SetViewportOrg(-area.left, -area.top);
    // Gives every pixel a defined colour first, since Draw may return without painting, as the
    // base version does for a rectangle of zero width or height.
    memory.FillSolidRect(&area, RGB(255, 255, 255));
    Draw(&memory, nullptr, flag);
    // The bitmap has to leave this context here: GDI lets a bitmap be selected into one context at
    // a time, and CopyBitmapToWindow selects it into another.
    memory.SelectObject(old);
    return 1;
}

// Recreates the image at its present size, filled with the background colour. The size is read
// from the image itself, hence the validity test first.
int Plot::RenderToImage(platform::Image& image) {
    if (!image.IsValid()) return 0;
    COLORREF color = useWindowsDefaultColors == 1 ? windowsDefaultColor : bgColor;
    return image.Create(image.Width(), image.Height(), color) ? 1 : 0;
}

// A result of 1 means that the window could be drawn to, not that pixels reached it: a plot lying
// outside the client area copies nothing and still gives 1.
int Plot::DrawToWindow(int flag) {
    if (!visible || !windowHandle || !IsWindow(windowHandle)) return 0;
    RECT client{};
    ::GetClientRect(windowHandle, &client);
    if (client.right - client.left < 1 || client.bottom - client.top < 1) return 0;
    CBitmap image;
    RECT area{};
    // The kind draws the whole plot into a bitmap of its own rectangle;
    // only that rectangle reaches the window, so the other plots of a
    // shared window stay untouched.
    int drawn = RenderToBitmap(client, image, area, flag);
    PlotWindowDC window(windowHandle);
    if (!window.Handle()) return 0;
    if (drawn) {
        CopyBitmapToWindow(window.Handle(), image, area);
        NoteWindowPainted();
    }
    return 1;
}

void CopyBitmapToWindow(HDC window, CBitmap& image, const RECT& area) {
    CDC target;
    target.Attach(window);
    CDC source;
    if (source.CreateCompatibleDC(&target)) {
        CBitmap* old = source.SelectObject(&image);
        // The source starts at 0, 0 because the bitmap's first pixel is the top left corner of
        // area.
        target.BitBlt(area.left, area.top, area.right - area.left, area.bottom - area.top, &source, 0, 0, SRCCOPY);
        source.SelectObject(old);
    }
    // The handle belongs to the caller, so it is detached before target is destroyed.
    target.Detach();
}

void Plot::SetAutoRedraw(int) {}

int Plot::GetAutoRedraw() { return 0; }

int Plot::DrawLastPointToWindow() {
    if (!windowHandle) return 0;
    PlotWindowDC window(windowHandle);
    if (!window.Get()) return 0;
    return DrawLastPoint(window.Get());
}

int Plot::DrawLastPointsToWindow(int count) {
    if (!windowHandle || count == 0) return 0;
    PlotWindowDC window(windowHandle);
    if (!window.Get()) return 0;
    // A negative count redraws the whole plot straight into the window, without the bitmap that
    // DrawToWindow uses; a positive count goes to DrawLastPoints.
    if (count < 0) {
        Draw(window.Get(), nullptr, 1);
        return 1;
    }
    return DrawLastPoints(count, window.Get());
}

int Plot::SetPlaybackPosition(int, int) { return 0; }
int Plot::SetPlaybackPositionAndTime(int, int, double) { return 0; }
int Plot::ToggleCurveDistribution(int) { return 1; }

void Plot::Draw(CDC* dc, CDC*, int) {
    if (!dc || !visible || rect.Width() == 0 || rect.Height() == 0) return;
    COLORREF color;
    // On paper the system button colour is replaced by white, but a colour chosen for the plot is
    // printed as it is.
    if (dc->IsPrinting()) color = useWindowsDefaultColors == 1 ? RGB(255, 255, 255) : bgColor;
    else color = useWindowsDefaultColors == 1 ? windowsDefaultColor : bgColor;
    RECT r;
    rect.ToRECT(r);
    CBrush brush(color);
    CBrush* old = dc->SelectObject(&brush);
    dc->FillRect(&r, &brush);
    // The old brush goes back before the local brush is destroyed, so the context is not left
    // holding a deleted object.
    dc->SelectObject(old);
}

void Plot::SetTitle(const MyString& text) { title.Assign(text); }
void Plot::SetShowTitle(int value) { showTitle = value; }
void Plot::GetTitle(MyString& out) const { out.Assign(title); }
int Plot::GetShowTitle() const { return showTitle; }
int Plot::OnButtonDown(int, int) { return 0; }
int Plot::OnMouseMove(int, int) { return 0; }
void Plot::OnLeftDown3D(int, int, int) {}
void Plot::OnLeftUp3D(int, int, int) {}
void Plot::OnMouseMove3D(int, int, int, int) {}
int Plot::OnSceneCommand3D(int, int, int, int, int) { return 0; }
void Plot::RecalculateAxisRanges() {}

void Plot::ReadDefaultSettings() {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    windowsDefaultColor = GetSysColor(COLOR_BTNFACE);
    // The current system colour is the fallback, so without a stored value the plot looks the same
    // whether or not system colours are in use.
    bgColor = app->GetProfileInt(kSection, L"BGColor", static_cast<int>(windowsDefaultColor));
    useWindowsDefaultColors = static_cast<int>(app->GetProfileInt(kSection, L"UseWindowsDefaultColors", 1));
}

void Plot::WriteDefaultSettings() {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    app->WriteProfileInt(kSection, L"BGColor", static_cast<int>(bgColor));
    app->WriteProfileInt(kSection, L"UseWindowsDefaultColors", useWindowsDefaultColors);
}

void Plot::WriteSpecifications(MyArray<MyString*>&) {}
int Plot::IsPersistent() const { return persistent; }
void Plot::SetPersistent(int value) { persistent = value; }

void Plot::GetSceneFilePath(MyString& out) const { out.AssignWide(L""); }

void Plot::SetBuildText(const wchar_t*) {}

// The title follows the file only while it is empty or still equals the old file's title: after a
// rename from motor to pump, "motor" becomes "pump", but "Speed" stays. A new name with the
// extension tmp, in any letter case, changes nothing.
void Plot::ModelFileRenamed(const wchar_t* newFile, const wchar_t* oldFile) {
    if (!newFile || !oldFile) return;
    MyString extension;
    if (GetPathExtension(newFile, extension) && extension.CompareNoCase(L"tmp") == 0) return;
    MyString oldTitle, newTitle;
    GetPathFileTitle(oldFile, oldTitle);
    GetPathFileTitle(newFile, newTitle);
    if (title.IsEmpty() || MyStringEquals(title, oldTitle)) title.Assign(newTitle);
}

// The base plot refers to no files or variables, so these defaults leave the caller's arrays as
// they were passed.
void Plot::CollectReferencedFiles(MyArray<MyString*>&) {}
void Plot::CollectVariableNames(MyArray<MyString*>&) {}
void Plot::RenameVariables(const wchar_t*, const wchar_t*) {}
void Plot::ApplyVariableValue(const MyString&, double) {}
