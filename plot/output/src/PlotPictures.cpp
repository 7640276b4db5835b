// Picture files of plots and plot windows: metafile files (the drawing
// layer's SVG pictures), bitmap files through platform::Image, the
// clipboard copy that shares the metafile's path, and the metafiles of a
// graph plot alone at its window's size.
#include <string>

#include "PlotPicturesImpl.h"
#include "foundation/MyString.h"
#include "foundation/PathHelpers.h"
#include "foundation/PathLists.h"
#include "platform/clipboard.h"
#include "platform/commdlg.h"
#include "platform/dc.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/image.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotMetaFile.h"
#include "plot/PlotPanel.h"
#include "plot/PlotPictures.h"

using plot_output::LogFault;

// Turns plots and plot panels into metafile files, bitmap files, clipboard contents or an
// in-memory image. Calls enter through the PlotManager functions at the end, which run the workers
// inside Guarded so that an exception is logged instead of reaching the caller. Exports of a plot
// or panel record into an in-memory metafile with PlotManagerRenderToMetaFile; that recording is
// then copied to a file, handed to the clipboard or played into an image. The graph-only metafiles
// instead call the plot's own Draw against a Reference device context. A panel id and plot id of
// -1 together mean one numbered file per panel.
const wchar_t* GetMetafileFileFilter() {
    return L"SVG (*.svg)|*.svg|All Files (*.*)|*.*||";
}

const wchar_t* GetBitmapSaveFileFilter() {
    return L"CompuServe PNG (*.png)|*.png|Windows Bitmap (*.bmp)|*.bmp|JPEG File Interchange (*.jpg)|*.jpg|"
           L"CompuServe Bitmap (*.gif)|*.gif||";
}

namespace plot_output {

// Builds the name of panel n in a series by putting a number between title and extension. The
// index counts from zero and the number from one, padded to two digits: folder plots, title run,
// extension svg and n = 0 give plots/run01.svg, while n = 99 gives run100.svg.
std::wstring SeriesFileName(const wchar_t* name, int n) {
    MyString folder, title, extension;
    GetPathDirectory(name, folder, 1);
    GetPathFileTitle(name, title);
    GetPathExtension(name, extension);
    // GetString may give null, which std::wstring must not be built from, so null becomes empty
    // text.
    auto text = [](const MyString& s) { return std::wstring(s.GetString() ? s.GetString() : L""); };
    std::wstring result = text(folder);
    if (!result.empty() && result.back() != L'/' && result.back() != L'\\') result += L'/';
    result += text(title) + platform::FormatW(L"%02d", n + 1);
    if (!extension.IsEmpty()) result += L"." + text(extension);
    return result;
}

// Returns false both on cancel and on an empty name. The filter index is written only after OK, so
// a caller's starting value survives a cancel.
bool AskSaveName(const wchar_t* filter, const wchar_t* defaultExtension, bool overwritePrompt,
                 std::wstring* name, int* filterIndex) {
    CFileDialog dialog(FALSE, defaultExtension, nullptr,
                       OFN_HIDEREADONLY | (overwritePrompt ? OFN_OVERWRITEPROMPT : 0), filter, nullptr);
    if (dialog.DoModal() != IDOK) return false;
    *name = dialog.GetPathName().GetString();
    // The dialog counts its filters from 1, not 0.
    if (filterIndex) *filterIndex = static_cast<int>(dialog.m_ofn.nFilterIndex);
    return !name->empty();
}

} // namespace plot_output

namespace {

using plot_output::SeriesFileName;

// A file name as this system writes it ('\\' separators allowed).
std::wstring NativeName(const std::wstring& name) {
    return platform::FileNameToWide(ToNativePath(name.c_str()));
}

// What an export draws: its window and whether OpenGL content is in it.
struct ExportSource {
    HWND window = nullptr;
    bool threeD = false;
    bool singleGL = false;
    Plot* glPlot = nullptr;
};

// Resolves the ids to a window and notes OpenGL content. The manager is held only inside this
// call, so what the caller keeps is the window handle and flags, and later steps look the plot up
// again by id.
bool FindExportSource(int handle, int panelId, int plotId, HWND window, ExportSource* out) {
    PlotManagerRef manager = LockPlotManager(handle);
    if (!manager) return false;
    // A negative panel id selects the plot, which must be a graph or an OpenGL plot.
    if (panelId < 0) {
        Plot* plot = plotId >= 0 ? manager->GetPlotById(plotId) : nullptr;
        if (!plot || !(plot->AsGraphPlot() || plot->AsGLPlot())) return false;
        out->threeD = out->singleGL = plot->AsGLPlot() != nullptr;
        out->glPlot = plot->AsGLPlot();
        // A window passed by the caller wins over the plot's own.
        out->window = window ? window : plot->GetWindowHandle();
    } else {
        PlotPanel* panel = manager->GetPlotPanelById(panelId);
        if (!panel) return false;
        // A panel counts as 3D as soon as it holds one OpenGL plot, but singleGL stays false, so
        // its clipboard bitmap comes from the metafile.
        out->threeD = panel->GetFirstPlot(kGLPlotType, 1) != nullptr;
        out->window = window ? window : panel->GetWindowHandle();
    }
    return out->window != nullptr;
}

void ExportPicture(int handle, int panelId, int plotId, HWND window, int dpi, int toClipboard,
                   const wchar_t* file) {
    // Each panel goes back through the guarded entry point, so a fault in one is logged and the
    // loop goes on to the next. The first panel gets number 01.
    if (panelId == -1 && plotId == -1 && file) {
        PlotManagerRef manager = LockPlotManager(handle);
        if (!manager) return;
        for (int n = 0; PlotPanel* panel = manager->GetNthPlotPanel(n, 1); ++n)
            PlotManagerExportPicture(handle, panel->GetPlotPanelId(), -1, window, dpi, toClipboard,
                                     SeriesFileName(file, n).c_str());
        return;
    }
    ExportSource source;
    if (!FindExportSource(handle, panelId, plotId, window, &source)) return;
    // The clipboard is opened before anything is drawn, so the return below and the end of the
    // function both have to close it.
    if (toClipboard && !plot_output::OpenClipboardForCopy(source.window)) return;
    CMetaFileDC drawing;
    RECT picture{}, frame{};
    if (!PlotManagerRenderToMetaFile(handle, panelId, plotId, dpi, toClipboard, source.window, &drawing,
                                     &picture, &frame, nullptr, 0, nullptr, -1, -1, 1.0, 1.0)) {
        if (toClipboard) CloseClipboard();
        return;
    }
    // The second metafile, written to the caller's file if one is given; the
    // bitmap of the clipboard copy is played from it.
    const bool toFile = file && *file;
    const std::wstring name = toFile ? NativeName(file) : std::wstring();
    CMetaFileDC copy;
    // The copy uses the open recording as its reference device, so it must be created before
    // CloseEnhanced ends that recording. Only the closed handle can then be played into it. When a
    // file was asked for but its name converts to nothing, no copy is made.
    bool copying = (!toFile || !name.empty()) &&
                   copy.CreateEnhanced(&drawing, toFile ? name.c_str() : nullptr, &frame, L"Veltra");
    HENHMETAFILE metafile = drawing.CloseEnhanced();
    bool taken = false;
    // Pictures with OpenGL content go to the clipboard as a bitmap only. Once taken is true the
    // clipboard owns the handle: it may still be played below while the clipboard is open, but
    // must not be deleted here.
    if (metafile && toClipboard && !source.threeD) taken = plot_output::PutMetaFileOnClipboard(metafile);
    HENHMETAFILE written = nullptr;
    if (copying) {
        if (metafile) copy.PlayMetaFile(metafile, &picture);
        written = copy.CloseEnhanced();
    }
    if (copying && toClipboard) {
        platform::Image image;
        bool made = false;
        if (source.singleGL) {
            // The scene rendered straight into the picture's size.
            PlotManagerRef manager = LockPlotManager(handle);
            Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
            if (plot && image.Create(picture.right - picture.left, picture.bottom - picture.top)) {
                // The plot takes on the picture's rectangle just for this render and gets its
                // former one back afterwards, so its place in the window is unchanged.
                MyRect kept = plot->GetRect();
                plot->SetRect(MyRect(picture), 0);
                made = plot->RenderToImage(image) != 0;
                plot->SetRect(kept, 0);
            }
        } else if (written) {
            made = image.FromMetaFile(written, picture.right - picture.left, picture.bottom - picture.top);
        }
        if (made) plot_output::PutImageOnClipboard(image);
    }
    // Deleting the handle of a metafile that was written to disk frees the handle and leaves the
    // file.
    if (written) DeleteEnhMetaFile(written);
    if (metafile && !taken) DeleteEnhMetaFile(metafile);
    if (toClipboard) CloseClipboard();
}

// The format of a bitmap file from its name's extension; `format` when the
// extension names none.
int FormatOfName(const std::wstring& name, int format) {
    MyString extension;
    if (!GetPathExtension(name.c_str(), extension) || !extension.GetString()) return format;
    // Case is folded first, so plot.PNG and plot.png are treated alike. An extension other than
    // the four below keeps the format passed in.
    const std::wstring e = platform::FoldCase(extension.GetString());
    if (e == L"png") return kPicturePng;
    if (e == L"bmp") return kPictureBmp;
    if (e == L"gif") return kPictureGif;
    if (e == L"jpg") return kPictureJpeg;
    return format;
}

// Any value other than the three listed is saved as PNG.
platform::ImageFormat ImageFormatOf(int format) {
    switch (format) {
    case kPictureBmp:
        return platform::ImageFormat::Bmp;
    case kPictureGif:
        return platform::ImageFormat::Gif;
    case kPictureJpeg:
        return platform::ImageFormat::Jpeg;
    default:
        return platform::ImageFormat::Png;
    }
}

// Returns 1 when the file, or the whole series, was written and 0 on cancel or failure. Width,
// height and dpi are requests that PlotOutputSize settles before the image is created.
int WriteBitmap(int handle, int panelId, int plotId, const wchar_t* file, int width, int height, int dpi) {
    MyString trimmed(file);
    // A name of blanks alone trims to empty and brings up the dialog, just as a null name does.
    trimmed.Trim();
    std::wstring name = trimmed.GetString() ? trimmed.GetString() : L"";
    int format = kPicturePng;
    if (name.empty()) {
        // The dialog's filters in order: PNG, BMP, JPEG, GIF.
        static const int kFormats[] = {kPicturePng, kPictureBmp, kPictureJpeg, kPictureGif};
        int index = 1;
        if (!plot_output::AskSaveName(GetBitmapSaveFileFilter(), nullptr, false, &name, &index)) return 0;
        // The dialog's index starts at 1 and the table at 0, so filter 3 reads kFormats[2], JPEG.
        if (index >= 1 && index <= 4) format = kFormats[index - 1];
    }
    // The extension overrules the chosen filter: plot.gif typed under the BMP filter is saved as
    // GIF.
    format = FormatOfName(name, format);
    if (panelId == -1 && plotId == -1) {
        PlotManagerRef manager = LockPlotManager(handle);
        if (!manager) return 0;
        // The first panel that fails ends the series with 0, and files already written stay. A
        // manager without panels gives 1.
        for (int n = 0; PlotPanel* panel = manager->GetNthPlotPanel(n, 1); ++n)
            if (!PlotManagerWriteBitmap(handle, panel->GetPlotPanelId(), -1,
                                        SeriesFileName(name.c_str(), n).c_str(), width, height, dpi))
                return 0;
        return 1;
    }
    if (dpi < 1) dpi = plot_output::ScreenResolution();
    double sx = 1.0, sy = 1.0;
    // The size and both scales go in by address, so the values used from here on are those
    // PlotOutputSize leaves in them.
    if (!PlotOutputSize(handle, panelId, plotId, dpi, &width, &height, &sx, &sy)) return 0;
    platform::Image image;
    if (!image.Create(width, height, RGB(255, 255, 255))) return 0;
    // Set before rendering, because RenderToImage carries the resolution over to the image it puts
    // in this one's place.
    image.dpiX = image.dpiY = dpi;
    if (!PlotManagerRenderToImage(handle, panelId, plotId, &image, sx, sy, dpi)) return 0;
    return image.Save(ToNativePath(name.c_str()), ImageFormatOf(format)) ? 1 : 0;
}

// Draws into a picture of its own and replaces the caller's image only at the very end, so a
// return of 0 leaves that image as it was.
int RenderToImage(int handle, int panelId, int plotId, platform::Image* image, double sx, double sy,
                  int dpi) {
    if (!image || !image->IsValid()) return 0;
    HWND window = nullptr;
    {
        // The manager is held just long enough to find the window. A panel id that is negative or
        // unknown falls back to the plot id.
        PlotManagerRef manager = LockPlotManager(handle);
        if (!manager) return 0;
        if (PlotPanel* panel = panelId >= 0 ? manager->GetPlotPanelById(panelId) : nullptr) {
            window = panel->GetWindowHandle();
        } else {
            Plot* plot = manager->GetPlotById(plotId);
            if (!plot) return 0;
            window = plot->GetWindowHandle();
        }
    }
    if (!window) return 0;
    int width = image->Width(), height = image->Height();
    if (dpi < 1) dpi = plot_output::ScreenResolution();
    PlotOutputSize(handle, panelId, plotId, dpi, &width, &height, &sx, &sy);
    // Recorded in memory and played into the image: no file between them.
    CMetaFileDC drawing;
    RECT picture{}, frame{};
    if (!PlotManagerRenderToMetaFile(handle, panelId, plotId, dpi, 1, window, &drawing, &picture, &frame,
                                     nullptr, 0, nullptr, width, height, sx, sy))
        return 0;
    HENHMETAFILE closed = drawing.CloseEnhanced();
    platform::Image drawn;
    // The metafile is scaled to the image's own pixel size, whatever width and height the
    // recording was laid out for.
    bool read = closed && drawn.FromMetaFile(closed, image->Width(), image->Height());
    if (closed) DeleteEnhMetaFile(closed);
    if (!read) return 0;
    // The assignment below replaces the whole image, so the caller's resolution and JPEG quality
    // are moved across first.
    drawn.dpiX = image->dpiX;
    drawn.dpiY = image->dpiY;
    drawn.jpegQuality = image->jpegQuality;
    *image = drawn;
    return 1;
}

// The graph plot of an id, null for other kinds and bad ids.
GraphPlot* FindGraphPlot(PlotManager& manager, int plotId) {
    return ToGraphPlot(manager.GetPlotById(plotId));
}

// A device context and its window: the one given (found by WindowFromDC),
// or the window's own.
class Reference {
public:
    // A given device context takes precedence and the window argument is then ignored.
    // WindowFromDC gives null for a context that belongs to no window, such as a memory one, so
    // callers check Window() as well as Get().
    Reference(HDC dc, HWND window) {
        if (dc) {
            window_ = WindowFromDC(dc);
            dc_.Attach(dc);
        } else if (window && IsWindow(window)) {
            window_ = window;
            // Only a context obtained here is marked as owned and released later; one passed in
            // stays the caller's.
            if (HDC own = ::GetDC(window)) dc_.Attach(own), owned_ = true;
        }
    }
    // Detaching first keeps the CDC member from deleting a context that must be released with
    // ReleaseDC or left to the caller.
    ~Reference() {
        HDC dc = dc_.Detach();
        if (owned_ && dc) ::ReleaseDC(window_, dc);
    }
    // A copy would release the same context twice.
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;
    CDC* Get() { return dc_.GetSafeHdc() ? &dc_ : nullptr; }
    HWND Window() const { return window_; }

private:
    CDC dc_;
    HWND window_ = nullptr;
    bool owned_ = false;
};

// Draws the graph at its current rectangle, with a border of 10 pixels around the window's client
// area. The manager reference is kept to the end because the graph pointer comes from it.
void OldStyleMetaFile(int handle, int plotId, HDC dc, HWND window, const wchar_t* file) {
    PlotManagerRef manager = LockPlotManager(handle);
    GraphPlot* graph = manager ? FindGraphPlot(*manager, plotId) : nullptr;
    if (!graph) return;
    std::wstring name = file && *file ? NativeName(file) : std::wstring();
    if (name.empty() && !plot_output::AskSaveName(GetMetafileFileFilter(), nullptr, true, &name)) return;
    Reference reference(dc, window);
    if (!reference.Get() || !reference.Window()) return;
    RECT client{};
    GetClientRect(reference.Window(), &client);
    // A client area of 800 by 600 becomes -10 to 810 by -10 to 610, which is 820 by 620.
    RECT r{client.left - 10, client.top - 10, client.right + 10, client.bottom + 10};
    // The picture's frame: the rectangle at the reference's resolution.
    double perPixel = 2540.0 / reference.Get()->GetDeviceCaps(LOGPIXELSX);
    RECT frame{0, 0, static_cast<LONG>((r.right - r.left) * perPixel),
               static_cast<LONG>((r.bottom - r.top) * perPixel)};
    CMetaFileDC metafile;
    if (!metafile.CreateEnhanced(reference.Get(), name.c_str(), &frame, nullptr)) return;
    // The mapping mode comes first because extents are ignored in the fixed modes. Equal window
    // and viewport extents keep the scale at 1:1, so only the origin moves: client point (0, 0)
    // lands at (10, 10), inside the border.
    metafile.SetMapMode(MM_ANISOTROPIC);
    metafile.SetWindowExt(r.right - r.left, r.bottom - r.top);
    metafile.SetViewportExt(r.right - r.left, r.bottom - r.top);
    metafile.SetWindowOrg(r.left, r.top);
    graph->Draw(&metafile, reference.Get(), 1);
    if (HENHMETAFILE closed = metafile.CloseEnhanced()) DeleteEnhMetaFile(closed);
}

// Unlike OldStyleMetaFile, this fits the graph to the client area for the drawing and can send the
// result to the clipboard. A name is needed, and asked for, only when writing a file.
void EnhancedMetaFile(int handle, int plotId, HDC dc, HWND window, const wchar_t* file, bool toClipboard) {
    PlotManagerRef manager = LockPlotManager(handle);
    GraphPlot* graph = manager ? FindGraphPlot(*manager, plotId) : nullptr;
    if (!graph) return;
    std::wstring name;
    if (!toClipboard) {
        name = file && *file ? NativeName(file) : std::wstring();
        if (name.empty() && !plot_output::AskSaveName(GetMetafileFileFilter(), nullptr, true, &name)) return;
    }
    Reference reference(dc, window);
    // From here on each way out has to close the clipboard again if it was opened.
    if (toClipboard && !plot_output::OpenClipboardForCopy(reference.Window())) return;
    if (!reference.Get() || !reference.Window()) {
        if (toClipboard) CloseClipboard();
        return;
    }
    RECT client{};
    GetClientRect(reference.Window(), &client);
    CDC* r = reference.Get();
    // Hundredths of a millimetre per pixel, worked out for each axis from the device's physical
    // size. A device 508 mm and 1920 pixels wide gives about 26.46, so a client right edge of 800
    // becomes 21176. The 10 added to the frame is therefore a tenth of a millimetre, not ten
    // pixels.
    double h = r->GetDeviceCaps(HORZSIZE) * 100.0 / r->GetDeviceCaps(HORZRES);
    double v = r->GetDeviceCaps(VERTSIZE) * 100.0 / r->GetDeviceCaps(VERTRES);
    RECT frame{static_cast<LONG>(client.left * h - 10), static_cast<LONG>(client.top * v - 10),
               static_cast<LONG>(client.right * h + 10), static_cast<LONG>(client.bottom * v + 10)};
    CMetaFileDC metafile;
    if (!metafile.CreateEnhanced(r, toClipboard ? nullptr : name.c_str(), &frame, kPlotPictureDescription)) {
        if (toClipboard) CloseClipboard();
        return;
    }
    // The graph's rectangle is borrowed for this drawing and restored right after it.
    MyRect kept = graph->GetRect();
    graph->SetRect(MyRect(client), 0);
    graph->Draw(&metafile, r, 1);
    graph->SetRect(kept, 0);
    HENHMETAFILE closed = metafile.CloseEnhanced();
    if (toClipboard) {
        // The handle passes to the clipboard only on success; if it is refused it still belongs
        // here and is deleted.
        if (!closed || !plot_output::PutMetaFileOnClipboard(closed)) {
            if (closed) DeleteEnhMetaFile(closed);
        }
        CloseClipboard();
    } else if (closed) {
        DeleteEnhMetaFile(closed);
    }
}

// Runs an operation; a fault is logged and gives `failure`.
template <class R, class F> R Guarded(const char* operation, R failure, F&& run) {
    try {
        return run();
    } catch (...) {
        LogFault(operation);
        return failure;
    }
}

// For operations without a result: the 0 only satisfies the overload above and is dropped.
template <class F> void Guarded(const char* operation, F&& run) {
    Guarded(operation, 0, [&] {
        run();
        return 0;
    });
}

} // namespace

void PlotManagerExportPicture(int handle, int panelId, int plotId, HWND window, int dpi, int toClipboard,
                              const wchar_t* file) {
    Guarded("Writing a plot picture",
            [&] { ExportPicture(handle, panelId, plotId, window, dpi, toClipboard, file); });
}

// Asks for a name if none is given, and a cancel writes nothing. The null window makes the export
// use the panel's or plot's own. With both ids -1 the chosen name is the base of the numbered
// series.
void PlotManagerWriteMetaFile(int handle, int panelId, int plotId, const wchar_t* file, int dpi) {
    std::wstring name = file && *file ? std::wstring(file) : std::wstring();
    if (name.empty() && !plot_output::AskSaveName(GetMetafileFileFilter(), nullptr, true, &name)) return;
    PlotManagerExportPicture(handle, panelId, plotId, nullptr, dpi, 0, name.c_str());
}

// A fault counts as failure and gives 0, which also stops a series that is calling this for its
// panels.
int PlotManagerWriteBitmap(int handle, int panelId, int plotId, const wchar_t* file, int width, int height,
                           int dpi) {
    return Guarded("Writing a plot bitmap", 0,
                   [&] { return WriteBitmap(handle, panelId, plotId, file, width, height, dpi); });
}

int PlotManagerRenderToImage(int handle, int panelId, int plotId, platform::Image* image, double scaleX,
                             double scaleY, int dpi) {
    return Guarded("Drawing plots into an image", 0,
                   [&] { return RenderToImage(handle, panelId, plotId, image, scaleX, scaleY, dpi); });
}

// The metafiles of a graph plot alone: the device context or window given
// must be there.
void PlotManagerWriteOldStyleMetaFileFromDC(int handle, int plotId, HDC dc, const wchar_t* file) {
    if (dc) Guarded("Writing a plot metafile", [&] { OldStyleMetaFile(handle, plotId, dc, nullptr, file); });
}

void PlotManagerWriteOldStyleMetaFileFromWindow(int handle, int plotId, HWND window, const wchar_t* file) {
    if (window)
        Guarded("Writing a plot metafile", [&] { OldStyleMetaFile(handle, plotId, nullptr, window, file); });
}

void PlotManagerWriteMetaFileFromDC(int handle, int plotId, HDC dc, const wchar_t* file) {
    if (dc)
        Guarded("Writing a plot metafile",
                [&] { EnhancedMetaFile(handle, plotId, dc, nullptr, file, false); });
}

void PlotManagerWriteMetaFileFromWindow(int handle, int plotId, HWND window, const wchar_t* file) {
    if (window)
        Guarded("Writing a plot metafile",
                [&] { EnhancedMetaFile(handle, plotId, nullptr, window, file, false); });
}

// No file name is passed because the clipboard path never reads one; the metafile is recorded in
// memory.
void PlotManagerCopyMetaFileFromDCToClipboard(int handle, int plotId, HDC dc) {
    if (dc)
        Guarded("Copying a plot metafile",
                [&] { EnhancedMetaFile(handle, plotId, dc, nullptr, nullptr, true); });
}
