// Drawing plots again into metafiles: the size and frame rules, the layout
// of the plots on the picture and the borrowing of the plots while they
// draw it.
#include "plot/PlotMetaFile.h"

#include <exception>
#include <vector>

#include "PlotPicturesImpl.h"
#include "foundation/Configuration.h"
#include "platform/dc.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/winapi.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"

// Draws a single plot, or the visible plots of a panel, again into an enhanced metafile.
// PlotManagerRenderToMetaFile picks the reference device, has PlotOutputSize fill in the size and
// scales, and calls RenderPlotsToMetaFile, which keeps the manager alive and logs faults. Render
// works out frame and picture, moves the plots onto the picture, draws them and gives them back
// their screen state through Loan. DrawFromDC is a shorter path that draws a graph plot straight
// into a given device context.
const wchar_t* const kPlotPictureDescription = L"Veltra " CONFIG_DEFAULT_VERSION;

namespace plot_output {

// Call it from a catch block only: it throws the current exception again to learn its type, and
// without one the program would be terminated.
void LogFault(const char* operation) {
    std::string text = std::string(operation) + ": ";
    try {
        throw;
    } catch (const std::exception& error) {
        text += error.what();
    } catch (...) {
        text += "unknown fault";
    }
    platform::Log(platform::LogLevel::Error, text);
}

void WindowResolution(HWND window, int* x, int* y) {
    *x = *y = 0;
    HDC dc = window ? ::GetDC(window) : nullptr;
    if (dc) {
        CDC cdc;
        cdc.Attach(dc);
        *x = cdc.GetDeviceCaps(LOGPIXELSX);
        *y = cdc.GetDeviceCaps(LOGPIXELSY);
        // The DC belongs to the window, so it is detached before it is released; otherwise the CDC
        // would delete it when it goes out of scope.
        cdc.Detach();
        ::ReleaseDC(window, dc);
    }
    if (*x < 1 || *y < 1) {
        // No window to ask: the screen's.
        CDC screen;
        screen.CreateCompatibleDC(nullptr);
        *x = screen.GetDeviceCaps(LOGPIXELSX);
        *y = screen.GetDeviceCaps(LOGPIXELSY);
    }
}

// Cuts toward zero and keeps the result within 2^30 either way, because converting a double that
// doesn't fit an int is undefined. 2.9 gives 2, -2.9 gives -2, 3e9 gives 1073741824 and NaN gives
// 0.
int Truncated(double value) {
    constexpr double kLargest = 1 << 30;
    if (!(value == value)) return 0; // NaN
    if (value > kLargest) return static_cast<int>(kLargest);
    if (value < -kLargest) return static_cast<int>(-kLargest);
    return static_cast<int>(value);
}

int ScreenResolution() {
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    return screen.GetDeviceCaps(LOGPIXELSX);
}

} // namespace plot_output

namespace {

using plot_output::LogFault;
using plot_output::Truncated;

// A window's device context for the length of an output.
class WindowDC {
public:
    explicit WindowDC(HWND window) : window_(window) {
        HDC dc = ::GetDC(window);
        if (dc) dc_.Attach(dc);
    }
    ~WindowDC() {
        if (HDC dc = dc_.Detach()) ::ReleaseDC(window_, dc);
    }
    // A copy would release the same DC a second time.
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    CDC* Get() { return dc_.GetSafeHdc() ? &dc_ : nullptr; }
    // Gives the DC back early. The destructor then finds nothing attached and does nothing, so
    // calling both is fine.
    void Release() {
        if (HDC dc = dc_.Detach()) ::ReleaseDC(window_, dc);
    }

private:
    HWND window_;
    CDC dc_;
};

// The metrics of a device: millimetres and pixels, each axis.
struct Metrics {
    double mmX, mmY, pixelsX, pixelsY;
    explicit Metrics(CDC* dc)
        : mmX(dc->GetDeviceCaps(HORZSIZE)), mmY(dc->GetDeviceCaps(VERTSIZE)),
          pixelsX(dc->GetDeviceCaps(HORZRES)), pixelsY(dc->GetDeviceCaps(VERTRES)) {}
    // Render divides by these numbers, so it stops when a device reports zero for one of them.
    bool Valid() const { return mmX > 0 && mmY > 0 && pixelsX > 0 && pixelsY > 0; }
};

// What a plot gives up while it draws the picture, and gets back.
struct Borrowed {
    Plot* plot;
    MyRect rect;
    GraphPlot* graph; // null for other kinds
    MyRect plotArea;
};

// Gives the plots their rectangles, plot areas and fonts back, also when
// the drawing ends with a fault.
class Loan {
public:
    explicit Loan(bool single) : single_(single) {}
    ~Loan() { GiveBack(); }
    Loan(const Loan&) = delete;
    Loan& operator=(const Loan&) = delete;
    // Has to be called before the plot's rectangle or plot area is changed, since it stores what
    // GiveBack restores.
    void Take(Plot* plot) {
        Borrowed b{plot, plot->GetRect(), ToGraphPlot(plot), MyRect()};
        if (b.graph) b.plotArea = b.graph->GetPlotArea();
        plots_.push_back(b);
    }
    void GiveBack() {
        for (Borrowed& b : plots_) {
            b.plot->SetRect(b.rect, 0);
            if (b.graph) {
                // The scales return to 1.0 before the fonts are made again, so that the fonts are
                // not built while the picture's scales are still set.
                b.graph->SetLineScale(1.0);
                b.graph->SetFontScale(1.0);
                b.graph->SetPlotArea(b.plotArea);
                b.graph->RecreateFonts();
            }
            // A single plot is drawn to its window here; for a panel, Render draws the whole panel
            // once instead.
            if (single_) b.plot->DrawToWindow(1);
        }
        // Empties the list, so the destructor restores nothing again after an explicit call.
        plots_.clear();
    }

private:
    bool single_;
    std::vector<Borrowed> plots_;
};

// The panel's rectangle, else the plot's.
MyRect RectOf(const PlotPanel* panel, const Plot* plot) {
    MyRect rect;
    if (panel)
        panel->GetRect(rect);
    else
        plot->GetRect(rect);
    return rect;
}

// Draws an image into a DC at its own size (no smoothing, no clipping).
void DrawImage(CDC* dc, const platform::Image& image, int x, int y) {
    CBitmap bitmap;
    if (!image.ToBitmap(&bitmap)) return;
    CDC memory;
    if (!memory.CreateCompatibleDC(dc)) return;
    CBitmap* old = memory.SelectObject(&bitmap);
    dc->BitBlt(x, y, image.Width(), image.Height(), &memory, 0, 0, SRCCOPY);
    // The old bitmap is selected back first, because GDI can't delete a bitmap that is still
    // selected into a DC.
    memory.SelectObject(old);
}

int Render(CDC* reference, double sx, double sy, PlotManager& manager, int panelId, int plotId, int noFit,
           HWND window, CMetaFileDC* metafile, RECT* outPicture, RECT* outFrame, const wchar_t* file,
           int width, int height) {
    if (!reference || !reference->GetSafeHdc() || !metafile) return 0;
    // The plots to draw and the window they are measured with.
    MyArray<Plot*> plots;
    PlotPanel* panel = nullptr;
    // A negative panel id asks for the single plot of plotId, which must be a visible graph or GL
    // plot. Otherwise the panel decides and plotId is not used.
    if (panelId < 0) {
        if (plotId < 0) return 0;
        Plot* plot = manager.GetPlotById(plotId);
        if (!plot || !(plot->AsGraphPlot() || plot->AsGLPlot()) || !plot->IsVisible()) return 0;
        plots.Add(plot);
        if (!window) window = plot->GetWindowHandle();
    } else {
        panel = manager.GetPlotPanelById(panelId);
        if (!panel) return 0;
        panel->GetVisiblePlots(plots);
        if (!window) window = panel->GetWindowHandle();
    }
    if (plots.GetCount() == 0 || !window || !IsWindow(window)) return 0;

    MyRect source = RectOf(panel, plots[0]);
    RECT p0{0, 0, width, height};
    // Unless both sides are at least 1, both are taken from the panel or plot; a single given side
    // is not kept here.
    if (width < 1 || height < 1) p0 = RECT{0, 0, Truncated(source.Width()), Truncated(source.Height())};

    Metrics r(reference);
    WindowDC windowDC(window);
    if (!windowDC.Get()) return 0;
    Metrics w(windowDC.Get());
    if (!r.Valid() || !w.Valid()) return 0;

    // The frame in 0.01 mm, measured on the window, one border unit around.
    double fl = p0.left * w.mmX * 100 / w.pixelsX - 10, ft = p0.top * w.mmY * 100 / w.pixelsY - 10;
    // With a window device of 1920 pixels and 480 mm, a picture 960 pixels wide ends at 960 * 480
    // * 100 / 1920 + 10 = 24010, and its left edge is at -10.
    double fr = p0.right * w.mmX * 100 / w.pixelsX + 10, fb = p0.bottom * w.mmY * 100 / w.pixelsY + 10;
    // The picture in pixels of the reference.
    RECT picture{0, 0, Truncated((fr - fl) * r.pixelsX / (r.mmX * 100)),
                 Truncated((fb - ft) * r.pixelsY / (r.mmY * 100))};
    if (!noFit && (fr - fl > r.mmX * 100 || fb - ft > r.mmY * 100) && fb != 0) {
        // Larger than the reference's surface: shrunk onto it, same aspect.
        double aspect = fr / fb, s;
        // Picks the side that limits the picture. On a reference of 1000 by 800 (ratio 1.25), a
        // frame of aspect 2 is limited by the width and becomes 1000 by 500. s is how many times
        // too large that side was, so it is read before the side is overwritten: 3000 pixels give
        // s = 3.
        if (aspect <= r.pixelsX / r.pixelsY) {
            s = picture.bottom / r.pixelsY;
            picture.bottom = Truncated(r.pixelsY);
            picture.right = Truncated(aspect * r.pixelsY);
        } else {
            s = picture.right / r.pixelsX;
            picture.right = Truncated(r.pixelsX);
            picture.bottom = Truncated(r.pixelsX / aspect);
        }
        if (s > 0) {
            // The frame shrinks by the same factor as the picture, so with s = 3 a right edge of
            // 24010 becomes 8003.
            fl = Truncated(fl / s), ft = Truncated(ft / s);
            fr = Truncated(fr / s), fb = Truncated(fb / s);
        }
    }
    RECT frame{Truncated(fl), Truncated(ft), Truncated(fr), Truncated(fb)};
    // Both are handed out before the metafile is created, so the caller has them even when a later
    // step returns 0.
    if (outPicture) *outPicture = picture;
    if (outFrame) *outFrame = frame;

    MyRect total = RectOf(panel, plots[0]);
    // The loop below divides by these sides; testing them here also means that no metafile is
    // started for an empty source.
    if (total.Width() == 0 || total.Height() == 0) return 0;
    if (!metafile->CreateEnhanced(reference, file, &frame, kPlotPictureDescription)) return 0;

    CDC* windowContext = windowDC.Get();
    double pw = picture.right - picture.left, ph = picture.bottom - picture.top;
    Loan loan(panel == nullptr);
    // Each plot keeps its place in the panel, scaled onto the picture.
    for (int i = 0; i < plots.GetCount(); ++i) {
        Plot* plot = plots[i];
        loan.Take(plot);
        const MyRect& own = plot->GetRect();
        // Size and offset as fractions of the whole. A plot 300 wide that starts at 100 in a panel
        // 400 wide has fx 0.75 and ox 0.25; on a picture 800 wide it runs from 200 to 800. The old
        // rectangle is read in full before SetRect replaces it.
        double fx = own.Width() / total.Width(), fy = own.Height() / total.Height();
        double ox = (own.left - total.left) / total.Width(), oy = (own.top - total.top) / total.Height();
        MyRect placed;
        placed.left = panel ? ox * pw + picture.left : 0;
        placed.top = panel ? oy * ph + picture.top : 0;
        placed.right = fx * pw + placed.left;
        placed.bottom = fy * ph + placed.top;
        plot->SetRect(placed, 0);
        if (GraphPlot* graph = ToGraphPlot(plot)) {
            metafile->SetPrinting(TRUE);
            graph->RecreateFonts();
            if (sx != 1.0 || sy != 1.0) {
                graph->SetLineScale(sx);
                graph->SetFontScale(sy);
            }
        }
    }
    metafile->SetPrinting(TRUE);
    if (panel) {
        // Runs after the loop, since the areas are computed for the panel as a whole and all its
        // plots must have their new rectangles by then.
        panel->CalculatePlotAreas(metafile, windowContext);
    } else if (GraphPlot* graph = ToGraphPlot(plots[0])) {
        MyRect work;
        graph->CalculatePlotArea(metafile, windowContext, &work);
    }
    for (int i = 0; i < plots.GetCount(); ++i) {
        Plot* plot = plots[i];
        if (GraphPlot* graph = ToGraphPlot(plot)) {
            metafile->SetPrinting(TRUE);
            graph->RecreateFonts();
            plot->Draw(metafile, windowContext, 0);
            graph->SetLineScale(1.0);
            graph->SetFontScale(1.0);
            graph->RecreateFonts();
        } else if (plot->AsGLPlot()) {
            RECT placed;
            plot->GetRect().ToRECT(placed);
            platform::Image image;
            // A GL plot is rendered into an image of exactly its placed size, so it can be copied
            // without stretching. If the image can't be made or rendered, its place stays empty
            // and the output goes on.
            if (image.Create(placed.right - placed.left, placed.bottom - placed.top) &&
                plot->RenderToImage(image))
                DrawImage(metafile, image, placed.left, placed.top);
        }
        // Other kinds (the older 3D plots) are left out; the rest keep their places.
    }
    windowDC.Release();
    // Called explicitly and not left to the destructor, because the panel must be drawn with the
    // old rectangles and fonts.
    loan.GiveBack();
    if (panel) panel->Draw();
    return 1;
}

} // namespace

int PlotOutputSize(int handle, int panelId, int plotId, int dpi, int* width, int* height, double* scaleX,
                   double* scaleY) {
    PlotManagerRef manager = LockPlotManager(handle);
    if (!manager || !width || !height || !scaleX || !scaleY) return 0;
    PlotPanel* panel = panelId >= 0 ? manager->GetPlotPanelById(panelId) : nullptr;
    // The plot is looked up when no panel was found, so an unknown panel id falls back to plotId.
    Plot* plot = panel || plotId < 0 ? nullptr : manager->GetPlotById(plotId);
    if (!panel && !plot) return 0;
    MyRect source = RectOf(panel, plot);
    int dx, dy;
    plot_output::WindowResolution(panel ? panel->GetWindowHandle() : plot->GetWindowHandle(), &dx, &dy);
    // Without a wanted dpi the window's own is used, which makes scaleX 1. For 300 dpi on a window
    // of 96 the scale is 3.125, and a source 600 pixels wide becomes 1875.
    double d = dpi > 0 ? dpi : dx;
    *scaleX = d / dx;
    *scaleY = d / dy;
    if (*width < 1 && *height < 1) {
        *height = Truncated(source.Height() / dy * d);
        *width = Truncated(source.Width() / dx * d);
    } else if (*width < 1) {
        // The missing side follows from the given one and the source's aspect: a height of 300 for
        // a source of 800 by 600 gives a width of 400.
        if (source.Height() > 0) *width = Truncated(*height * source.Width() / source.Height());
    } else if (*height < 1) {
        if (source.Width() > 0) *height = Truncated(*width * source.Height() / source.Width());
    }
    return 1;
}

int RenderPlotsToMetaFile(CDC* reference, double scaleX, double scaleY, int handle, int panelId, int plotId,
                          int noFit, HWND window, CMetaFileDC* metafile, RECT* picture, RECT* frame,
                          const wchar_t* file, int width, int height) {
    // The reference keeps the manager alive until the drawing is done, even if its handle is
    // cleared meanwhile.
    PlotManagerRef manager = LockPlotManager(handle);
    if (!manager) return 0;
    try {
        return Render(reference, scaleX, scaleY, *manager, panelId, plotId, noFit, window, metafile, picture,
                      frame, file, width, height);
    } catch (...) {
        LogFault("Drawing plots into a metafile");
        return 0;
    }
}

int PlotManagerRenderToMetaFile(int handle, int panelId, int plotId, int dpi, int noFit, HWND window,
                                CMetaFileDC* metafile, RECT* picture, RECT* frame, CDC* referenceDC,
                                int referenceKind, const wchar_t* file, int width, int height, double scaleX,
                                double scaleY) {
    // The screen, through a memory DC compatible with it.
    CDC memory;
    if (!memory.CreateCompatibleDC(nullptr)) return 0;
    CDC* reference = &memory;
    if (!noFit && referenceKind != 0) {
        // A reference kind other than 0 must be 1 and come with a usable DC. With noFit set the
        // kind is not looked at and the screen is the reference.
        if (referenceKind != 1 || !referenceDC || !referenceDC->GetSafeHdc()) return 0;
        reference = referenceDC;
    }
    // The result is not needed: when it fails, the manager, panel or plot is missing, and the
    // rendering below returns 0 for the same reason.
    PlotOutputSize(handle, panelId, plotId, dpi, &width, &height, &scaleX, &scaleY);
    return RenderPlotsToMetaFile(reference, scaleX, scaleY, handle, panelId, plotId, noFit, window, metafile,
                                 picture, frame, file, width, height);
}

// Does nothing for an unknown handle, a null dc or a plot that is no graph plot. The caller gets
// no result; a fault is only logged.
void DrawFromDC(int handle, int plotId, HDC dc) {
    PlotManagerRef manager = LockPlotManager(handle);
    if (!manager || !dc) return;
    try {
        GraphPlot* graph = ToGraphPlot(manager->GetPlotById(plotId));
        if (!graph) return;
        CDC target;
        target.Attach(dc);
        graph->Draw(&target, nullptr, 1);
        target.Detach();
    } catch (...) {
        LogFault("Drawing a plot into a device context");
    }
}
