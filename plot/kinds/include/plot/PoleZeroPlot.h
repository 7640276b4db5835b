// The poles and zeros of a linear system in the complex plane (real part on
// X, imaginary part on Y): poles as crosses, zeros as circles, over a grid
// of damping-ratio rays and natural-frequency half circles (continuous
// systems) or the unit circle (discrete systems). The axis ranges frame
// the poles, zeros and break-away points of a root locus; the root-locus
// branches are ordinary curves.
#pragma once

#include "plot/GraphPlot.h"

class PoleZeroPlot : public GraphPlot {
public:
    explicit PoleZeroPlot(PlotManager* manager);
    ~PoleZeroPlot() override;

    Plot* AsGraphPlot() override { return this; }
    Plot* AsPoleZeroPlot() override { return this; }
    int ToggleCurveDistribution(int) override { return 1; }
    // The curves carry direction arrows.
    void Draw(CDC* dc, CDC* referenceDC, int recalculateLayout) override;
    // Frames the poles, zeros and break-away points on axes that follow the
    // data; Manual and ClipToBounds axes keep their ranges.
    void RecalculateAxisRanges() override;
    void ReadDefaultSettings() override;
    void WriteDefaultSettings() override;
    // Binds the X variable of the curves with that id only; an X axis is
    // added only when there is none. 0 when no curve has the id.
    int SetXVariable(int curveId, const wchar_t* name, double* valuePointer, const UnitConversion& conversion) override;
    // The Y axis is always shared.
    void SetSharedYAxis(int) override;
    void ZoomNormal(int redraw) override;
    // The grid of the system kind, the ordinary grid, then the symbols.
    void DrawGrid(CDC* dc, CDC* referenceDC) override;
    void ReadGraphDefaultSettings() override;
    int DistributeCurves() override { return 1; }
    void WritePoleZeroDefaults();

    // Copies of the given values replace the lists.
    void SetPolesAndZeros(const MyArray<Complex*>& poles, const MyArray<Complex*>& zeros);
    void SetBreakAwayPoints(const MyArray<double>& values);
    void SetDiscrete(int value) { isDiscrete = value; }
    // Before the curves are rebuilt. A new curve takes the smallest id no
    // curve holds, so with the first curve (id 0) left alone the next one
    // gets id 1 without a counter to reset.
    void ResetNextCurveId() {}
    int GetDiscrete() const { return isDiscrete; }
    void SetPoleZeroThickness(int value) { poleZeroThickness = value; }
    int GetPoleZeroThickness() const { return poleZeroThickness; }
    const MyArray<Complex*>& GetPoles() const { return poles; }
    const MyArray<Complex*>& GetZeros() const { return zeros; }

private:
    void DeletePolesAndZeros();
    void DrawUnitCircle(CDC* dc);
    void DrawContinuousGrid(CDC* dc);
    void DrawPolesAndZeros(CDC* dc);
    // The grid steps' mapping of a value pair to a pixel.
    POINT GridPixel(double x, double y) const;
    int HasRanges() const;

    MyArray<Complex*> poles;  // owned records
    MyArray<Complex*> zeros;  // owned records
    MyArray<double> breakAwayPoints;
    LOGFONTW annotationFontDescription{};
    CFont* annotationFont = nullptr;  // owned
    int isDiscrete = 0;
    int poleZeroThickness = 3;
};
