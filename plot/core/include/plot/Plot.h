// The base class of every plot kind: the plot's rectangle in its window,
// background colours, title, ids, type code, the window it draws into and
// the visible and persistent flags. Its virtual operations are the interface
// through which the plot manager, the panels and the exported functions
// drive any kind; the base gives the shared behaviour and neutral defaults.
//
// No lock: callers hold the model's simulation lock. DrawToWindow may run on
// several drawing threads at once for plots of one window; each call uses
// its own device contexts and copies only its own rectangle.
#pragma once

#include <atomic>
#include <iosfwd>

#include "foundation/Geometry.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/types.h"

class CBitmap;
class CDC;
class PlotManager;
class PlotPanel;
class XMLSection;
template <class Owner> class SettingsTable;
namespace platform {
class Image;
}

// Plot kinds; kAnyPlotType is used by the finders to mean every kind.
enum PlotTypeCode {
    kGraphPlotType = 0,
    kD3DPlotType = 1,
    kGLPlotType = 2,
    kStepResponsePlotType = 3,
    kBodePlotType = 4,
    kBodeGainPlotType = 5,
    kBodePhasePlotType = 6,
    kFFTPlotType = 7,
    kNicholsPlotType = 8,
    kNyquistPlotType = 9,
    kPoleZeroPlotType = 10,
    kHistogramType = 11,
    kScopePlotType = 12,
    kVisualPlotType = 13,
    kAnyPlotType = 14,
};

class Plot;

// Gives a plot read without an id a panel of its own with its manager. The
// plot base knows no manager: the manager's area installs the call when a
// manager is made, and without it such a plot stays without a panel.
using PlotOwnPanelMaker = void (*)(Plot* plot);
void SetPlotOwnPanelMaker(PlotOwnPanelMaker maker);

class Plot {
public:
    // The rectangle (0, 0, 0, 0), or the one given; the default colours come
    // from the application profile when an application object exists.
    explicit Plot(PlotManager* manager);
    Plot(PlotManager* manager, const MyRect& rect);
    Plot(const Plot&) = delete;
    Plot& operator=(const Plot&) = delete;

    virtual void SetVisible(int value);
    virtual int IsVisible() const;
    virtual int IsInnerPlot() const;
    // The plot itself when its type code matches, else null.
    virtual Plot* AsGraphPlot();
    virtual Plot* AsD3DPlot();
    virtual Plot* AsGLPlot();
    virtual Plot* AsStepResponsePlot();
    virtual Plot* AsBodePlot();  // codes 4 and 7
    virtual Plot* AsBodeGainPlot();
    virtual Plot* AsBodePhasePlot();
    virtual Plot* AsFFTPlot();
    virtual Plot* AsNicholsPlot();
    virtual Plot* AsNyquistPlot();
    virtual Plot* AsPoleZeroPlot();
    virtual Plot* AsHistogram();
    virtual Plot* AsScopePlot();
    virtual Plot* AsVisualPlot();
    virtual int IsPureGraphPlot();
    virtual ~Plot();
    virtual int SetRectCoordinates(double left, double top, double right, double bottom, int flag);
    virtual int SetRect(const MyRect& rect, int flag);
    virtual double GetRelativeHeight();
    virtual void SetBGColor(COLORREF color);
    virtual void SetUseWindowsDefaultColors(int value);
    virtual void OnNewRun();
    virtual void RecalculateData();
    virtual void SetWindowHandle(HWND window);
    virtual HWND GetWindowHandle() const;
    // Double-buffered redraw into the window; nothing (0) without a visible
    // plot, a window or a drawable client area, else 1.
    virtual int DrawToWindow(int flag);
    // Draws what DrawToWindow shows into a new bitmap of the part of the
    // plot's rectangle inside the client rectangle (`area`, window
    // coordinates); 0 when nothing is visible. Touches no window, so plots
    // of one panel render on several threads at once, each into its own
    // memory DC. Kinds that do not draw through Draw (OpenGL) answer 0.
    virtual int RenderToBitmap(const RECT& client, CBitmap& bitmap, RECT& area, int flag);
    // Renders the plot as its window shows it into the image, at the
    // image's size: the kinds that draw with OpenGL read their scene back,
    // the base fills the image with the plot's background colour. 1 when
    // the image holds the picture, 0 for an image without pixels.
    virtual int RenderToImage(platform::Image& image);
    // Whether the plot redraws by itself when its scene changes (the kinds
    // that draw with OpenGL); the base has no such drawing: nothing, and 0.
    virtual void SetAutoRedraw(int value);
    virtual int GetAutoRedraw();
    virtual int DrawLastPointToWindow();
    virtual int DrawLastPointsToWindow(int count);
    virtual int SetPlaybackPosition(int position, int count);
    virtual int SetPlaybackPositionAndTime(int position, int count, double time);
    // The newest points only; every kind provides its own.
    virtual int DrawLastPoints(int count, CDC* dc) = 0;
    virtual int ToggleCurveDistribution(int value);
    // Fills the rectangle with the background colour.
    virtual void Draw(CDC* dc, CDC* attribDC, int flag);
    virtual int DrawLastPoint(CDC* dc) = 0;
    virtual void SetTitle(const MyString& text);
    virtual void SetShowTitle(int value);
    virtual void GetTitle(MyString& out) const;
    virtual int GetShowTitle() const;
    virtual int OnButtonDown(int x, int y);
    virtual int OnMouseMove(int x, int y);
    virtual void OnLeftDown3D(int x, int y, int flags);
    virtual void OnLeftUp3D(int x, int y, int flags);
    virtual void OnMouseMove3D(int x, int y, int dx, int dy);
    virtual int OnSceneCommand3D(int command, int a, int b, int c, int d);
    virtual void RecalculateAxisRanges();
    virtual void ReadDefaultSettings();
    virtual void WriteDefaultSettings();
    virtual int WriteSettingsText(std::ostream& out, double version);
    virtual int WriteText(std::ostream& out, double version);
    virtual int ReadSettingsText(std::istream& in, double version);
    virtual int ReadText(std::istream& in, const char* blockName, double version);
    virtual int WriteXML(MyString& out, int& depth);
    virtual int ReadXML(XMLSection* section, double version);
    virtual void WriteSpecifications(MyArray<MyString*>& lines);
    virtual int IsPersistent() const;
    virtual void SetPersistent(int value);
    virtual void ModelFileRenamed(const wchar_t* newFile, const wchar_t* oldFile);
    // The build text of the model file the plot is read from, given before
    // its XML is read (a 3D animation plot's scene keeps it as its version);
    // nothing by default.
    virtual void SetBuildText(const wchar_t* buildText);
    // The file path of the plot's scene, against which its relative file
    // names resolve; empty for a plot without a scene.
    virtual void GetSceneFilePath(MyString& out) const;
    virtual void CollectReferencedFiles(MyArray<MyString*>& files);
    virtual void CollectVariableNames(MyArray<MyString*>& names);
    virtual void RenameVariables(const wchar_t* oldFolder, const wchar_t* newFolder);
    virtual void ApplyVariableValue(const MyString& name, double value);

    int GetPlotId() const { return plotId; }
    void SetPlotId(int id) { plotId = id; }
    int GetLoadedId() const { return loadedId; }
    void SetLoadedId(int id) { loadedId = id; }
    PlotPanel* GetPlotPanel() const { return panel; }
    void SetPlotPanel(PlotPanel* value) { panel = value; }
    void GetRect(MyRect& out) const { out = rect; }
    const MyRect& GetRect() const { return rect; }
    int GetTypeCode() const { return typeCode; }
    PlotManager* GetManager() const { return manager; }
    COLORREF GetBGColor() const { return bgColor; }
    int GetUseWindowsDefaultColors() const { return useWindowsDefaultColors; }
    // How often the whole plot has been painted into its window: what was
    // drawn over it before (an inverted cross) is gone when this changed.
    unsigned GetWindowPaintCount() const { return windowPaints.load(); }
    void NoteWindowPainted() { windowPaints.fetch_add(1); }

    // Runs a drawing of this plot and keeps a fault of it inside: the plot is
    // skipped, the fault is written to the platform log once (once more only
    // after the plot has drawn without a fault in between), and the result
    // is false. Nothing leaves it, so it may be the body of a parallel loop.
    template <class F>
    bool DrawGuarded(F&& drawing) noexcept {
        try {
            drawing();
            drawingFaultLogged = false;
            return true;
        } catch (...) {
            ReportDrawingFault();
            return false;
        }
    }

protected:
    MyRect rect{0, 0, 0, 0};
    COLORREF bgColor = 0;
    COLORREF windowsDefaultColor = 0;
    int useWindowsDefaultColors = 1;
    PlotManager* manager = nullptr;
    int plotId = -1;
    int loadedId = -1;
    PlotPanel* panel = nullptr;
    int showTitle = 1;
    MyString title;
    int typeCode = kGraphPlotType;  // set by each kind's constructor
    HWND windowHandle = nullptr;
    int persistent = 1;
    int visible = 1;

private:
    void Initialise();
    // A panel of its own through the installed maker (SetPlotOwnPanelMaker).
    void TakeOwnPanel();
    // The base part's keys of the settings text and the XML section
    // (PlotPersistence.cpp).
    static const SettingsTable<Plot>& Settings();
    // Logs the fault being handled unless it was logged already (in a catch
    // block only).
    void ReportDrawingFault() noexcept;

    std::atomic<bool> drawingFaultLogged{false};
    std::atomic<unsigned> windowPaints{0};
    // The returned pointer is this plot when its code is one of the two.
    Plot* IfType(int code, int otherCode = -2) { return typeCode == code || typeCode == otherCode ? this : nullptr; }
};

// Copies a bitmap made by Plot::RenderToBitmap onto a window's device
// context at its area.
void CopyBitmapToWindow(HDC window, CBitmap& image, const RECT& area);
