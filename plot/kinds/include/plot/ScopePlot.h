// A graph plot that keeps the time base of an oscilloscope while values
// arrive: the X range stays fixed until the newest X value of the first
// curve passes its right end, then jumps forward by one width; a newest
// value before its left end (a new run) moves it back to start there.
#pragma once

#include "plot/GraphPlot.h"

class ScopePlot : public GraphPlot {
public:
    explicit ScopePlot(PlotManager* manager);

    Plot* AsGraphPlot() override { return this; }
    Plot* AsScopePlot() override { return this; }
    // After a jump the whole plot is drawn again (result 1).
    int DrawLastPoints(int count, CDC* dc) override;
    // After a jump the whole plot is drawn again (result 0).
    int DrawLastPoint(CDC* dc) override;
    void ReadDefaultSettings() override;
    void WriteDefaultSettings() override;
    void ReadGraphDefaultSettings() override;
    // 1 when the X range moved.
    virtual int AdvanceXRange();
};
