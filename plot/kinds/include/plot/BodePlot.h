// The Bode diagram: a gain and a phase half stacked in the plot's
// rectangle that share the frequency axis. The plot itself draws nothing;
// it owns the halves, lays them out (the upper half for the gain, the lower
// for the phase, or the whole rectangle for the gain alone), passes its
// settings, fonts, titles, mouse actions, zooms and persistence on to them,
// and keeps their frequency ranges and plot-area widths in step. Its own
// curves, axes and grid only hold the settings passed on.
#pragma once

#include "plot/BodeGainPlot.h"
#include "plot/BodePhasePlot.h"
#include "plot/GraphPlot.h"

class BodePlot : public GraphPlot {
public:
    explicit BodePlot(PlotManager* manager);
    ~BodePlot() override;

    Plot* AsGraphPlot() override { return this; }
    Plot* AsBodePlot() override { return this; }
    int SetRect(const MyRect& rect, int force) override;
    double GetRelativeHeight() override;
    void SetBGColor(COLORREF color) override;
    void SetUseWindowsDefaultColors(int value) override;
    void RecalculateData() override;
    void SetWindowHandle(HWND window) override;
    void Draw(CDC* dc, CDC* referenceDC, int recalculateLayout) override;
    int DrawLastPoint(CDC* dc) override;
    void SetTitle(const MyString& text) override;
    void SetShowTitle(int value) override;
    int OnButtonDown(int x, int y) override;
    int OnMouseMove(int dx, int dy) override;
    void RecalculateAxisRanges() override;
    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(XMLSection* section, double version) override;
    void PrepareFonts(CDC* dc, CDC* referenceDC) override;
    void RecreateFonts() override;
    int CollectExportColumns(MyArray<MyString*>& names, MyArray<UnitConversion>& conversions, MyArray<const double*>& buffers,
                             int& length) override;
    const MyRect& GetPlotArea() const override;
    // The half under (x, y) pans by (dx, dy); the other follows in X only.
    void Pan(double x, double y, double dx, double dy) override;
    // Takes another plot's settings but keeps the axes' linearity.
    int CopySettings(GraphPlot* other) override;
    void SetPlotBGColor(COLORREF color) override;
    void SetTitleFont(const LOGFONTW* font, COLORREF color) override;
    void SetValuesFont(const LOGFONTW* font, COLORREF color) override;
    void SetLabelFont(const LOGFONTW* font, COLORREF color) override;
    MyArray<Curve*>& GetCurves() override;
    // The half whose plot area holds the point, or null.
    GraphPlot* GetSubPlotAt(MyPoint* point, int flag) override;
    void SetXLinear(int value) override;
    // With decibels the gain axis is always linear; the phase axis is.
    void SetYLinear(int value) override;
    void SetZLinear(int value) override;
    void ZoomIn(MyPoint* point, int redraw) override;
    // A zoom in one half narrows the other's frequency range alike.
    void ZoomToRectangle(MyRect* dragged, int redraw) override;
    void ZoomOut(int redraw) override;
    void ZoomNormal(int redraw) override;
    // Lays out both halves and gives their plot areas one horizontal extent.
    void CalculatePlotArea(CDC* dc, CDC* referenceDC, MyRect* out) override;
    void SetShowXValues(int value) override;
    void SetTitlePosition(int position) override;
    int FindClosestPoint(MyPoint* point, MyPoint* outPixel, int* outCurveId, int* outRun) override;
    int IsInPlotArea(MyPoint* point, int ignoreLegend) override;
    Curve* GetFirstCurve() const override;
    void SetUse3DLook(int value) override;

    // 1 shows the gain half alone over the whole rectangle.
    void SetGainOnly(int value);
    int GetGainOnly() const { return gainOnly; }
    void SetLinearSystemPlot(int value) { linearSystemPlot = value; }
    int IsLinearSystemPlot() const { return linearSystemPlot; }
    // Takes effect at the next SetYLinear.
    void SetUseDecibels(int value) { useDecibels = value; }
    int GetUseDecibels() const { return useDecibels; }
    // The phase half's frequency axis takes the gain half's range, label
    // and scaling mode.
    void SynchronizeFrequencyAxes();
    void ClearMargins();
    BodeGainPlot* GetGainPlot() const { return gainPlot; }
    BodePhasePlot* GetPhasePlot() const { return phasePlot; }

protected:
    void LayOutHalves();

    BodeGainPlot* gainPlot = nullptr;    // owned, never null after construction
    BodePhasePlot* phasePlot = nullptr;  // owned, never null after construction
    int gainOnly = 0;
    int linearSystemPlot = 0;
    int useDecibels = 0;
};
