// One curve of a graph plot: its X, Y and optional Z variables, its drawing
// settings (line colour, style, thickness, tick symbol, visibility, line
// order), one pen per run and the pixel polylines of every run.
//
// Drawing maps the values of each run to pixels of the plot area, clips them
// to its edges (parts outside run along the edges) and thins the polyline;
// older runs are drawn first in paler, thinner pens, the newest on top.
// CalculatePoints touches only this curve's polylines, so the curves of a
// plot may compute them concurrently; DrawCalculated reaches the device
// context and runs one curve at a time. No lock: callers hold the model's
// simulation lock.
#pragma once

#include <iosfwd>
#include <string>

#include "foundation/Geometry.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "foundation/UnitConversion.h"
#include "platform/rect.h"
#include "platform/types.h"

class Axis;
class CDC;
class CPen;
class CurveData;
class PlotManager;
class XMLSection;
template <class Owner> class SettingsTable;

class Curve {
public:
    static constexpr int kSaturation = 2147483646;
    // Polyline chunks: thin screen lines, and thick or printed lines.
    static constexpr int kThinChunk = 16383;
    static constexpr int kThickChunk = 1023;

    explicit Curve(int id);
    Curve(const Curve&) = delete;
    Curve& operator=(const Curve&) = delete;
    virtual ~Curve();

    // Binds a role to the variable the manager registers under the name;
    // nothing changes when the manager gives none.
    virtual void SetXVariable(PlotManager* manager, const wchar_t* name, double* valuePointer,
                              const UnitConversion& conversion);
    virtual void SetYVariable(PlotManager* manager, const wchar_t* name, double* valuePointer,
                              const UnitConversion& conversion);
    virtual void SetZVariable(PlotManager* manager, const wchar_t* name, double* valuePointer,
                              const UnitConversion& conversion);
    virtual int CollectExportColumns(MyArray<MyString*>& names, MyArray<UnitConversion>& conversions,
                                     MyArray<const double*>& buffers, int& length);
    virtual int CollectVariableNames(MyArray<MyString*>& names);
    // The text block and the XML elements of the curve's settings and
    // variable names. The version selects the text form's optional parts:
    // the pixel threshold after 3.1, the show-unit lines from 3.1 on.
    virtual void WriteSettingsText(std::ostream& out, double version);
    virtual void ReadSettingsText(PlotManager* manager, std::istream& in);
    virtual int WriteXML(MyString& out, int& depth);
    virtual int ReadXML(PlotManager* manager, XMLSection* section);
    // Takes over the other curve's drawing settings (not its variables).
    virtual void CopySettings(const Curve& other);
    // Applies one key line of the text block; 1 when it was one (a value
    // that does not read is noted, XMLValueProblems.h, and the field kept).
    int ParseSettingsLine(const char* line);
    // Whether the line can begin a curve's settings text: a key line of the
    // curve or a variable line ("TRUE", "FALSE").
    static bool StartsSettingsText(const std::string& line);
    // The tick style numbering of the text form and back.
    static int TickStyleToTextCode(int tickStyle);
    static int TextCodeToTickStyle(int code);

    void DeleteXData();
    void DeleteYData();
    void DeleteZData();

    void SetLineColor(COLORREF color);
    void SetBackgroundColor(COLORREF color);
    void SetLineStyle(int style);
    void SetLineThickness(int thickness);
    void SetTickStyle(int style) { tickStyle = style; }
    void SetTickColor(COLORREF color) { tickColor = color; }
    // Stored within 1 .. 1024.
    void SetPixelThreshold(int n);
    void SetVisible(int value) { visible = value; }
    void SetLineOrder(int value) { lineOrder = value; }
    void SetDirectionArrows(int value) { directionArrows = value; }
    // The pens of the older runs follow the number of runs; drawing makes
    // them again when that number changed, so a new run costs nothing here
    // however many runs are stored (pen 0, the newest run's, is the same for
    // any number).
    void OnNewRun() {
        if (pens.GetCount() == 0) RebuildPens();
    }
    int IsDrawn() const;

    int GetId() const { return id; }
    COLORREF GetLineColor() const { return lineColor; }
    COLORREF GetBackgroundColor() const { return fadeColor; }
    COLORREF GetTickColor() const { return tickColor; }
    int GetLineStyle() const { return lineStyle; }
    int GetTickStyle() const { return tickStyle; }
    int GetLineThickness() const { return lineThickness; }
    int GetPixelThreshold() const { return pixelThreshold; }
    int GetLineOrder() const { return lineOrder; }
    int IsVisible() const { return visible; }
    int GetShowYValues() const { return showYValues; }
    void SetShowYValues(int value) { showYValues = value; }
    int GetShowUnit(int axis) const { return axis == 0 ? showXUnit : axis == 1 ? showYUnit : showZUnit; }
    CurveData* GetXData() const { return xData; }
    CurveData* GetYData() const { return yData; }
    CurveData* GetZData() const { return zData; }

    // Full draw of every run: lines, arrows and tick symbols.
    void Draw(const MyRect& area, Axis* xAxis, Axis* yAxis, CDC* dc, CDC* refDC, double scaleX, double scaleY);
    // The two halves of Draw: the polylines of every run (no device
    // context), then the lines and symbols in the ordered section.
    void CalculatePoints(const MyRect& area, Axis* xAxis, Axis* yAxis);
    void DrawCalculated(const MyRect& area, Axis* xAxis, Axis* yAxis, CDC* dc, CDC* refDC);
    // The polyline of one run from its X and Y values.
    void CalculateRunPoints(int run, const MyRect& area, Axis* xAxis, Axis* yAxis, const double* xs, int nx,
                            const double* ys, int ny, const UnitConversion& cx, const UnitConversion& cy);
    // The newest sample during a run; 1 when an axis was refitted and the
    // plot must be redrawn completely.
    int DrawNewestPoint(const MyRect& area, Axis* xAxis, Axis* yAxis, CDC* dc, const MyRect* updateRect,
                        int* touched);
    int DrawNewestTick(const MyRect& area, Axis* xAxis, Axis* yAxis, CDC* dc, const MyRect* updateRect,
                       int* touched);
    // The newest n samples while a run goes on (the line, then the newest
    // tick symbol); 1 when a sample outside an axis refitted it and the
    // plot must be redrawn completely. A hit flag is set when a drawn point
    // lies in the hit rectangle.
    int DrawNewestPoints(int n, const MyRect& area, Axis* xAxis, Axis* yAxis, CDC* dc, const MyRect* hitRect,
                         int* hit);
    int DrawNewestLine(int n, const MyRect& area, Axis* xAxis, Axis* yAxis, CDC* dc, const MyRect* hitRect,
                       int* hit);
    // The index of the sample nearest to a pixel position (newer runs and
    // lower indices win ties) with its run and clamped pixel; -1 when none.
    int FindClosestPoint(const MyRect& area, Axis* xAxis, Axis* yAxis, const double position[2], MyPoint* pixel,
                         int* run);
    // The pixel of a sample, clamped into the area; 0 when there is none.
    int GetPointPosition(const MyRect& area, Axis* xAxis, Axis* yAxis, int index, int run, double position[2]);
    // Fits the axes to the curve's data (an axis without data to its own
    // range); nothing for a hidden curve.
    virtual void RecalculateAxisRanges(Axis* xAxis, Axis* yAxis);
    // The five lines of the specification listing.
    virtual void WriteSpecifications(MyArray<MyString*>& lines, Axis* xAxis, Axis* yAxis);
    // The unit of axis 0 (X), 1 (Y) or 2 (Z); 1 when it is not empty.
    int GetUnit(int axis, MyString& unit) const;
    // The axis label (else the Y variable name), with the Y unit in braces
    // when asked for and shown.
    void GetDisplayName(Axis* axis, MyString& name, int withUnit) const;
    void DrawLegendLine(const MyRect& rect, CDC* dc, CDC* refDC);
    void DrawLegendSymbol(const MyPoint& centre, CDC* dc, CDC* refDC);
    void RebuildPens();

    // The symbol of the tick style at origin: fixed 7 x 7 pixel patterns on
    // screen, shapes scaled to w x h with the selected pen and brush when
    // printing.
    void DrawTickSymbol(CDC* dc, POINT origin, int w, int h, COLORREF color);
    // The symbol size for print scales: 7 x 7 times the scales, made odd.
    static SIZE TickSymbolSize(double scaleX, double scaleY);

    // A polyline reduced for drawing: each maximal stretch of consecutive
    // points in one pixel column keeps its first two, its lowest, its highest
    // and its last two points, in their order. Stroked one pixel wide, it
    // covers the column's span between its extremes and joins the
    // neighbouring columns as the full polyline does.
    static void ReduceByColumn(const POINT* points, int count, MyArray<POINT>& out);

    // The polyline of a run as last computed; the pens.
    const MyArray<POINT>* GetRunPoints(int run) const;
    int GetPenCount() const { return pens.GetCount(); }
    CPen* GetPen(int run) const { return run >= 0 && run < pens.GetCount() ? pens[run] : nullptr; }
    // The number of leading runs that both the X and the Y data hold.
    int CountRuns() const;

protected:
    // Every line reaches the device context here, one chunk at a time.
    virtual void OutputPolyline(CDC* dc, const POINT* points, int count);

private:
    int DrawNewestSegment(const MyRect& area, Axis* xAxis, Axis* yAxis, CDC* dc, const MyRect* updateRect,
                          int* touched);
    void DrawTicks(const MyRect& area, Axis* xAxis, Axis* yAxis, CDC* dc, CDC* refDC);
    void DrawDirectionArrow(CDC* dc, const MyArray<POINT>& points);
    // The scales of a printing device context relative to its reference.
    void SetPrintScales(CDC* dc, CDC* refDC, double scaleX, double scaleY);
    // The keys of the settings text and the XML elements (CurvePersistence.cpp):
    // those before the settings text's tick style line and those after it.
    static const SettingsTable<Curve>& HeadSettings();
    static const SettingsTable<Curve>& TailSettings();

    int id;
    int showXUnit = 1;
    int showYUnit = 1;
    int showZUnit = 1;
    MyDeepDeleteArray<MyArray<POINT>*> runPoints;
    MyArray<POINT> reducedPoints;  // scratch of DrawCalculated: a dense run reduced by column
    COLORREF lineColor = 0xFF0000;
    COLORREF fadeColor = 0xFFFFFF;
    int lineStyle = 0;
    int tickStyle = 11;
    int visible = 1;
    COLORREF tickColor = 0xFF0000;
    int lineThickness = 1;
    double printScaleX = 1.0;
    double printScaleY = 1.0;
    int pixelThreshold = 1;
    int lineOrder = 1;
    int directionArrows = 0;
    CurveData* xData = nullptr;
    CurveData* yData = nullptr;
    CurveData* zData = nullptr;
    MyArray<CPen*> pens;  // owned; pen i belongs to run i
    int showYValues = 1;
};
