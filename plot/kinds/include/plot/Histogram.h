// The distribution of the logged values of one variable: the variable's
// range cut into equal bars (equal in decades on a logarithmic X axis),
// each counting the values of run 0 that fall into it, drawn as filled,
// outlined rectangles over the grid on a count axis from 0 with 20 %
// headroom. No curves and no legend.
#pragma once

#include "plot/GraphPlot.h"

class CurveData;

class Histogram : public GraphPlot {
public:
    explicit Histogram(PlotManager* manager);
    ~Histogram() override;

    Plot* AsGraphPlot() override { return this; }
    Plot* AsHistogram() override { return this; }
    void Draw(CDC* dc, CDC* referenceDC, int recalculateLayout) override;
    // Bins the values, fits the X axis to them and the count axis to 0 ..
    // 1.2 times the largest count.
    void RecalculateAxisRanges() override;
    void ReadDefaultSettings() override;
    // Stores the bar settings only.
    void WriteDefaultSettings() override;
    // The count axis keeps its scaling.
    void SetYLinear(int) override {}
    void SetZLinear(int) override {}
    void ReadGraphDefaultSettings() override;

    // Binds the variable (registered with the manager) whose values are
    // counted; replaceable X axes give way to one labelled with the name.
    void SetVariable(const MyString& name, double* valuePointer);
    Axis* GetFirstXAxis() const { return xAxes.GetCount() > 0 ? xAxes[0] : nullptr; }
    void SetNumberOfBars(int count);
    int GetNumberOfBars() const { return numberOfBars; }
    // Recounts the values of run 0 into the bars.
    void ComputeBins();
    const MyArray<int>& GetBarCounts() const { return barCounts; }
    CurveData* GetHistogramData() const { return histogramData; }

    COLORREF barColor = RGB(255, 0, 0);
    COLORREF lineColor = RGB(0, 0, 0);

private:
    void ReadBarSettings();
    // The bar of a value; -1 for a value that belongs to no bar (not
    // finite, or not positive on a logarithmic axis).
    int BarOf(double value, double dmin, double width, int logarithmic) const;

    CurveData* histogramData = nullptr;  // owned
    int numberOfBars = 20;
    MyArray<int> barCounts;
};
