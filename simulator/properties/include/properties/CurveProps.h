// The editable copy of one curve or one axis of a graph plot, as the axis
// and curve page edits it: the curve's appearance, one of its axes (the
// record's axis kind) with its range, label and scaling, and the variable
// bound to that axis. Records change only the page; the page carries them
// back into the plot when the sheet applies it (Apply, in three passes:
// new, kept, deleted).
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "foundation/UnitConversion.h"
#include "platform/export.h"
#include "platform/types.h"

class Axis;
class Curve;
class CurveData;
class GraphPlot;
class PlotManager;

class VELTRA_EXPORT CurveProps {
public:
    // Axis kinds.
    enum { kXAxis = 1, kYAxis = 2, kZAxis = 3 };
    // The line style that draws no line and the tick style that draws no
    // ticks.
    static constexpr int kNoLine = 5;
    static constexpr int kNoTicks = 11;

    // The defaults; `curve` (null for a record of a curve still to be added)
    // and `plot` are not owned.
    CurveProps(Curve* curve, GraphPlot* plot, int axisKind, int perCurve);

    // The line thickness new records start with: "GraphPlot",
    // "CurveLineThickness" of the application profile (1 when absent).
    static int DefaultLineThickness();

    // Fills the record from the curve (a given curve becomes the record's):
    // the axis of the record's kind goes back to its stored range first.
    void ReadFromPlot(Curve* curve);
    // Writes the record into the curve, its axis and its curve data; X
    // variables are registered with the manager by name.
    void WriteToPlot(Curve* curve, PlotManager* manager);
    // Carries the record into its plot; the id of a curve it adds is
    // appended to `addedIds`.
    void Apply(MyArray<int>& addedIds);

    COLORREF lineColor = 0xFF0000;
    COLORREF tickColor = 0xFF0000;
    int lineThickness = 1;
    int lineStyle = 0;
    int tickStyle = kNoTicks;
    int pixelThreshold = 1;
    int lineOrder = 1;
    MyString label;
    MyString variableName;
    double minimum = 0.0;
    double maximum = 10.0;
    int scaling = 1;
    int showValues = 1;
    int separateX = 0;
    MyString separateXName;
    int isNew = 0;
    int isDeleted = 0;
    // The live value of a variable chosen since the page was bound (it points
    // into the model's storage, so a record lives only while its sheet is
    // open); null keeps the curve's binding.
    double* valuePointer = nullptr;
    UnitConversion conversion;
    Curve* curve = nullptr;     // not owned
    GraphPlot* plot = nullptr;  // not owned
    int axisKind = kYAxis;
    int perCurve = 1;
    int showUnit = 1;

private:
    // The axis of the record's kind of the curve (Y forced per curve).
    Axis* AxisOf(Curve* of) const;
    CurveData* DataOf(Curve* of) const;
    // Binds the record's variable to its axis of the curve; false for an
    // axis kind that binds nothing.
    bool BindVariable(int curveId);
};
