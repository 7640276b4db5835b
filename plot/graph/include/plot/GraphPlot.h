// The two-dimensional plot, base of every graph kind (time plots, Bode,
// FFT, Nyquist, Nichols, step response, pole-zero, histogram, scope).
//
// A graph plot owns its curves, its X, Y and Z axes, its grid and its
// fonts. Each curve draws against the axis of its index in each list: the
// first axis when that direction is shared, else axis i, else the only
// axis, else none. The plot's settings come from the application profile
// ("GraphPlot" section) and are kept in four forms: settings text, text
// block, XML section and specification listing. No lock: callers hold the
// model's simulation lock.
#pragma once

#include <atomic>
#include <iosfwd>
#include <utility>
#include <vector>

#include "foundation/MyArray.h"
#include "platform/dc.h"
#include "plot/Axis.h"
#include "plot/Curve.h"
#include "plot/Grid.h"
#include "plot/Legenda.h"
#include "plot/Plot.h"

class VariableData;

// Receives the plot window's device context after the plot panels drew
// their plots (the numerical values window paints over the plot there).
class GraphPlotEndDrawCallback {
public:
    virtual ~GraphPlotEndDrawCallback() = default;
    virtual void OnEndDraw(CDC* dc) = 0;
};

// A candidate of a closest-point query: pixel (truncated), index within its
// run, curve id and run.
struct ClosestPoint {
    int x;
    int y;
    int index;
    int curveId;
    int run;
};

class GraphPlot : public Plot {
public:
    // The 18 colours new curves take, by curve id modulo 18.
    static const COLORREF kCurveColors[18];

    explicit GraphPlot(PlotManager* manager);
    GraphPlot(PlotManager* manager, const MyRect& rect);
    ~GraphPlot() override;

    // Every graph kind answers as a graph plot.
    Plot* AsGraphPlot() override { return this; }
    // 0 for the analysis kinds (step response, Bode, FFT, Bode gain and
    // phase, Nichols, Nyquist, pole-zero, scope, visual), else 1.
    int IsPureGraphPlot() override;
    int DrawLastPoints(int count, CDC* dc) override;
    int DrawLastPoint(CDC* dc) override;
    void SetBGColor(COLORREF color) override;
    void SetUseWindowsDefaultColors(int value) override;
    void OnNewRun() override;
    void RecalculateAxisRanges() override;
    void ReadDefaultSettings() override;
    void WriteDefaultSettings() override;
    int WriteSettingsText(std::ostream& out, double version) override;
    int ReadSettingsText(std::istream& in, double version) override;
    int WriteText(std::ostream& out, double version) override;
    int ReadText(std::istream& in, const char* blockName, double version) override;
    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(XMLSection* section, double version) override;
    void WriteSpecifications(MyArray<MyString*>& lines) override;
    void CollectVariableNames(MyArray<MyString*>& names) override;
    void ApplyVariableValue(const MyString& name, double value) override;

    // Layout and drawing. SetRect gives a provisional plot area 20 pixels
    // inside the rectangle; CalculatePlotArea measures the decorations and
    // leaves the plot area that remains; Draw fills the plot, draws the
    // decorations, grid, curves and legend (with recalculateLayout 1 after a
    // new layout of the plot's panel, or of the plot alone without one;
    // kOwnLayout lays out the plot alone, for a panel that draws each of
    // its plots in turn and so lays each out once).
    static constexpr int kOwnLayout = 2;
    int SetRect(const MyRect& rect, int force) override;
    double GetRelativeHeight() override;
    void Draw(CDC* dc, CDC* referenceDC, int recalculateLayout) override;
    virtual void CalculatePlotArea(CDC* dc, CDC* referenceDC, MyRect* out);
    virtual void DrawGrid(CDC* dc, CDC* referenceDC);
    virtual void DrawPoints(CDC* dc, CDC* referenceDC);
    virtual void DrawLegenda(CDC* dc, CDC* referenceDC);
    virtual void SetPlotAreaOffset(double offset) { plotAreaOffset = offset; }
    // The decoration pass: title, X values and label, Y labels with their
    // colour boxes, Y value columns and the scaling error texts. While
    // drawDecorations is 0 it only measures and moves the edges of `area`
    // so that the decorations fit into the plot's rectangle.
    virtual void DrawDecorations(MyRect& area, CDC* dc, CDC* attribDC);
    // Drawn alone into its window (not in a panel, whose drawing runs the
    // callbacks once all its plots are drawn), the plot runs its end-draw
    // callback afterwards.
    int DrawToWindow(int flag) override;
    void SetEndDrawCallback(GraphPlotEndDrawCallback* callback) { endDrawCallback = callback; }
    GraphPlotEndDrawCallback* GetEndDrawCallback() const { return endDrawCallback; }
    // Runs the end-draw callback on the plot window, one callback at a time
    // in the process.
    void DoEndDrawCallback();
    void SetStripChartState(int member, int showTitle, int showXValues, int position);
    double GetPlotAreaOffset() const { return plotAreaOffset; }
    // How often the plot's layout has been measured (CalculatePlotArea).
    unsigned GetLayoutCount() const { return layouts.load(); }
    // How many entries the passes over the curve list for curve ids and over
    // the Y axes for their linear flag have visited.
    unsigned long long GetListVisits() const { return listVisits; }

    // Zoom and pan. Each zoom ends with the provisional plot area (the
    // rectangle 20 pixels in) and, with redraw on a visible plot, a redraw
    // into the window with a new layout.
    virtual void ZoomToRectangle(MyRect* dragged, int redraw);
    virtual void ZoomIn(MyPoint* point, int redraw);
    virtual void ZoomOut(int redraw);
    virtual void ZoomNormal(int redraw);
    // Shifts the X and Y axes by a pixel displacement; x and y are unused.
    virtual void Pan(double x, double y, double dx, double dy);
    // Whether the next drawing is to redraw everything, as a control that
    // shows the plot marks it after a gesture; every drawing redraws the
    // whole plot, so the flag only records the request.
    void SetFullRedraw(int value) { fullRedraw = value; }
    int GetFullRedraw() const { return fullRedraw; }
    // Legend dragging: a press on the legend starts it, moves shift it.
    int OnButtonDown(int x, int y) override;
    int OnMouseMove(int dx, int dy) override;
    // The curve point nearest to a pixel: its index (-1 when none), pixel,
    // curve id and run; the earlier curve wins a tie.
    virtual int FindClosestPoint(MyPoint* point, MyPoint* outPixel, int* outCurveId, int* outRun);
    virtual int GetPointPosition(int run, int curveIndex, int pointIndex, double* out);
    // Inside the plot area grown by a pixel, and not on the legend unless
    // ignoreLegend is set.
    virtual int IsInPlotArea(MyPoint* point, int ignoreLegend);
    virtual GraphPlot* GetSubPlotAt(MyPoint*, int) { return this; }
    int IsStripChart() const { return 0; }
    // Curve distribution: with one Y axis per curve the curves are stacked
    // in bands (the state toggles); with a shared Y axis every curve but
    // the first moves into a plot of its own in a strip chart. 1 when
    // something was distributed or the plot is a strip-chart member.
    int ToggleCurveDistribution(int restore) override;
    // 1 when the curves moved into new plots of the panel; 0 without a
    // panel or when an axis of a moved curve is missing (the curve then
    // stays here).
    virtual int DistributeCurves();
    void ClearSubGraphPlots(int) {}

    // Fonts: made per pair of target and reference device.
    virtual void PrepareFonts(CDC* dc, CDC* referenceDC);
    virtual void RecreateFonts();
    // Makes a font from a description scaled by fontScale for the devices;
    // a font that cannot be made falls back to the default GUI font (the
    // failure is logged once). 0 without devices.
    int CreateScaledFont(CDC* dc, CDC* referenceDC, CFont* font, LOGFONTW* description, double fontScale,
                         int vertical);
    virtual int CollectExportColumns(MyArray<MyString*>& names, MyArray<UnitConversion>& conversions,
                                     MyArray<const double*>& buffers, int& length);

    // Curves.
    virtual int AddCurve();
    virtual int CopySettings(GraphPlot* other);
    virtual void SetPlotBGColor(COLORREF color);
    virtual void SetTitleFont(const LOGFONTW* font, COLORREF color);
    virtual void SetValuesFont(const LOGFONTW* font, COLORREF color);
    virtual void SetLabelFont(const LOGFONTW* font, COLORREF color);
    virtual Curve* GetCurveById(int id) const;
    virtual Curve* GetCurve(int index) const;
    virtual int GetCurveIndex(int id) const;
    virtual MyArray<Curve*>& GetCurves() { return curves; }
    virtual int GetNrOfCurves() const { return curves.GetCount(); }
    virtual void RemoveCurve(int id);
    virtual void RemoveAllCurves();
    virtual int SetXVariable(int curveId, const wchar_t* name, double* valuePointer, const UnitConversion& conversion);
    virtual void SetYVariable(int curveId, const wchar_t* name, double* valuePointer, const UnitConversion& conversion);
    virtual void SetZVariable(int curveId, const wchar_t* name, double* valuePointer, const UnitConversion& conversion);
    virtual VariableData* GetXVariableData(int index) const;
    virtual void MoveCurveUp(int id);
    virtual void MoveCurveDown(int id);
    virtual void SetXLinear(int value);
    virtual void SetYLinear(int value);
    virtual void SetZLinear(int value);
    virtual int GetXLinear() const;
    virtual int GetYLinear() const;
    virtual int GetZLinear() const;
    virtual void SetSharedXAxis(int value);
    virtual void SetSharedYAxis(int value);
    virtual int GetSharedYAxis() const { return sharedYAxis; }
    virtual int GetSharedXAxis() const { return sharedXAxis; }
    // A new legend when the legend is on, none otherwise.
    virtual void UpdateLegenda();
    virtual void DeleteLegenda();
    GraphPlotLegenda* GetLegenda() const { return legenda; }
    virtual const MyRect& GetPlotArea() const { return plotArea; }
    virtual void SetPlotArea(const MyRect& area) { plotArea = area; }
    virtual void SetShowXValues(int value) { showXValues = value; }
    virtual int GetShowXValues() const { return showXValues; }
    virtual int GetTitlePosition() const { return titlePosition; }
    virtual void SetTitlePosition(int position);
    virtual void ReadGraphDefaultSettings();
    virtual Curve* GetFirstCurve() const;
    virtual int GetFirstCurveIndex() const;
    virtual int FindCurveByYVariable(const wchar_t* name) const;
    virtual void SetUse3DLook(int value) { grid->SetUse3DLook(value); }

    int DeleteCurve(Curve* curve);
    // The order must be a permutation of the curve indices; 0 (nothing
    // changes) otherwise. The Y axes follow only when there is one per curve.
    int SetCurveOrder(const MyArray<int>& order);
    Axis* GetXAxis(int index) const;
    Axis* GetYAxis(int index) const;
    Axis* GetXAxisOfCurve(int curveId, int force) const;
    Axis* GetYAxisOfCurve(int curveId, int force) const;
    Axis* GetZAxisOfCurve(int curveId, int force) const;
    Axis* AddYAxis();
    int GetNrOfXAxes() const { return xAxes.GetCount(); }
    int GetNrOfYAxes() const { return yAxes.GetCount(); }
    int GetNrOfZAxes() const { return zAxes.GetCount(); }
    int GetUseLegenda() const { return useLegenda; }
    void SetUseLegenda(int value);
    int GetUse3DLook() const { return grid->GetUse3DLook(); }
    int InvertColors();
    Grid* GetGrid() const { return grid; }
    COLORREF GetPlotBGColor() const { return plotBGColor; }
    COLORREF GetTitleColor() const { return titleColor; }
    COLORREF GetValuesColor() const { return valuesColor; }
    COLORREF GetLabelColor() const { return labelColor; }
    const LOGFONTW& GetTitleLogFont() const { return titleLogFont; }
    const LOGFONTW& GetValuesLogFont() const { return valuesLogFont; }
    const LOGFONTW& GetLabelLogFont() const { return labelLogFont; }
    CFont* GetTitleFont() const { return titleFont; }
    CFont* GetLabelFont() const { return labelFont; }
    CFont* GetValuesFont() const { return valuesFont; }
    int FontsPrepared() const { return fontsPrepared; }
    double GetPixelScaleX() const { return pixelScaleX; }
    double GetPixelScaleY() const { return pixelScaleY; }
    double GetLineScale() const { return lineScale; }
    double GetFontScale() const { return fontScale; }
    int IsStripChartMember() const { return stripChartMember; }
    void SetLineScale(double value) { lineScale = value; }
    void SetFontScale(double value) { fontScale = value; }
    int GetDistributionState() const { return distributionState; }

    // Time intervals (start, stop) that a point of the plot is matched
    // against; nothing draws or stores them.
    void ClearRegions() { regions.clear(); }
    void AddRegion(double start, double stop) { regions.emplace_back(start, stop); }
    // The first interval holding the time under the window point x (the
    // plot area's left edge is the first X axis's minimum, its right edge
    // the maximum); -1 outside the plot area, without an X axis, with a
    // plot area of no width, or when no interval holds the time.
    int RegionAt(double x, double y) const;

protected:
    // The smallest non-negative id no curve uses.
    int GetFreeCurveId() const;
    // The index of the first curve with the id, -1 when none (the list
    // unchanged, as a scan in list order finds it).
    int FindCurveIndex(int id) const;
    // Called where the curve list loses or reorders entries: the index of
    // ids then checks each answer against the list.
    void CurvesRearranged() const { curveIdsComplete = false; }
    // A new curve with the free id and the colours of its id.
    Curve* NewCurve();
    // The axis of curve index i in a list: the first when shared, else axis
    // i, else the only axis, else none.
    static Axis* AxisOfIndex(const MyArray<Axis*>& list, int index, int shared);
    Axis* GetOrCreateXAxis();
    Axis* AddZAxis();
    void CreateDefaultAxes();
    void DeleteAllAxes();
    void DeleteAllCurves();
    void ReadFontDefaultSettings();
    int ParseTextLine(std::istream& in, const std::string& line, double version);
    // The common ending of the zoom operations.
    void EndZoom(int redraw);
    // The incremental draw: `draw` draws the newest samples of one curve and
    // answers 1 when an axis was refitted.
    template <typename DrawNewest>
    int DrawNewestOfCurves(CDC* dc, DrawNewest draw);

    // The routines of the decoration pass; L, R, T, B collect the extent of
    // everything placed.
    void DrawXAxisTexts(int& L, int& R, int& T, int& B, CDC* dc, CDC* attribDC);
    void DrawYAxisTexts(int& L, int& R, int& T, int& B, CDC* dc, CDC* attribDC);
    // 0 when the axis is missing, else 1.
    int DrawYAxisLabel(Axis* axis, Curve* curve, int centreY, int& x, CDC* dc, CDC* measureDC);
    int DrawYAxisValues(Axis* axis, MyArray<double>& ticks, int& x, int shownCurves, int& T, int& B, CDC* dc,
                        CDC* attribDC, CDC* measureDC);

    int stripChartMember = 0;
    int stripChartShowTitle = 1;
    int stripChartShowXValues = 1;
    int stripChartPosition = 0;
    int distributionState = 0;
    int fontsPrepared = 0;
    double pixelScaleX = 1.0;
    double pixelScaleY = 1.0;
    double lineScale = 1.0;
    double fontScale = 1.0;
    double plotAreaOffset = 0.0;
    int drawDecorations = 1;
    std::atomic<unsigned> layouts{0};
    MyRect plotArea{0, 0, 0, 0};
    MyArray<Curve*> curves;  // owned
    GraphPlotLegenda* legenda = nullptr;  // owned; exists while useLegenda is set
    int useLegenda = 1;
    int fullRedraw = 1;
    COLORREF plotBGColor = 0xFFFFFF;
    Grid* grid = nullptr;  // owned
    LOGFONTW titleLogFont{};
    LOGFONTW valuesLogFont{};
    LOGFONTW labelLogFont{};
    LOGFONTW verticalLabelLogFont{};
    COLORREF titleColor = 0;
    COLORREF valuesColor = 0;
    COLORREF labelColor = 0;
    CFont* labelFont = nullptr;  // owned, as the three below
    CFont* verticalLabelFont = nullptr;
    CFont* titleFont = nullptr;
    CFont* valuesFont = nullptr;
    int titlePosition = 1;
    int sharedXAxis = 1;
    int sharedYAxis = 1;
    int sharedZAxis = 0;
    MyArray<Axis*> xAxes;  // owned, as the two below
    MyArray<Axis*> yAxes;
    MyArray<Axis*> zAxes;
    int showXValues = 1;
    GraphPlotEndDrawCallback* endDrawCallback = nullptr;  // not owned
    std::vector<std::pair<double, double>> regions;

private:
    void Construct();
    // The index of curve ids: a model's plot of all its variables adds
    // 10^4 curves, each looked up by id as it is bound and drawn, and the
    // scans in list order made building and drawing such a plot grow as the
    // square of the count. Entry id holds the index of the curve with that
    // id (-1: none recorded). Appended curves are recorded as they are met;
    // an entry is used only when the curve at its index still has its id.
    // While curveIdsComplete is set every curve of the list is recorded, so
    // an empty entry means no curve has the id; removals and reorderings
    // clear it and a failed lookup then scans the list. Curve ids of a plot
    // are distinct (NewCurve takes a free one).
    void RecordCurveIds() const;
    void RebuildCurveIds() const;
    mutable std::vector<int> curveIndexOfId;
    mutable int recordedCurves = 0;
    mutable bool curveIdsComplete = true;
    mutable int freeCurveIdFrom = 0;  // while complete, every id below it is taken
    // SetYLinear sets the flag of every Y axis, also when SetYVariable
    // appends one axis for each new curve: with 10^4 curves that pass over
    // all axes was most of building the plot. After a pass every Y axis has
    // yLinearValue; while Axis::LinearChanges stays at yLinearChanges no
    // axis changed since, except the one SetYVariable appended last
    // (yLinearPending, the last axis when the list held yLinearPendingCount),
    // so a pass with the same value only sets that one.
    unsigned long long yLinearChanges = 0;  // 0: no pass recorded
    int yLinearValue = 1;
    const Axis* yLinearPending = nullptr;
    int yLinearPendingCount = 0;
    mutable unsigned long long listVisits = 0;
    // The keys of the settings text and the XML section, in the order of
    // the settings text (GraphPlotPersistence.cpp): the grid's, then the
    // plot's with the colours and the old forms, then the shared axes. The
    // fonts' keys are tables of their own.
    static const SettingsTable<GraphPlot>& GridSettings();
    static const SettingsTable<GraphPlot>& AppearanceSettings();
    static const SettingsTable<GraphPlot>& SharedAxesSettings();
};

// The graph plot behind a plot, null for other kinds.
inline GraphPlot* ToGraphPlot(Plot* plot) {
    return plot ? dynamic_cast<GraphPlot*>(plot->AsGraphPlot()) : nullptr;
}
