// One axis role (X, Y or Z) of a curve bound to the logged values of one
// variable. It holds a counted reference to the variable's data while it
// lives and asks the plot manager to drop the data afterwards once no one
// else uses it. Searches step through one run: they read the run's own
// length and compare the values as they are shown (in the display unit).
// No lock: callers hold the model's simulation lock.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "foundation/UnitConversion.h"

class Axis;
class PlotManager;
class Run;
class VariableData;

class CurveData {
public:
    CurveData(PlotManager* manager, VariableData* data);
    CurveData(const CurveData&) = delete;
    CurveData& operator=(const CurveData&) = delete;
    virtual ~CurveData();

    // Adds run 0 as an export column: 1 when added or when there is nothing
    // to add (an empty run, a buffer already collected), 0 without data or
    // when its length differs from the columns collected before.
    virtual int AddToExport(MyArray<MyString*>& names, MyArray<UnitConversion>& conversions,
                            MyArray<const double*>& buffers, int& length);
    // Appends a new string with the variable's name (empty without data); 1.
    virtual int AppendName(MyArray<MyString*>& names);

    Run* GetRun(int run) const;
    int GetName(MyString& out) const;
    // 1 with data; the unit is assigned only while it is shown.
    int GetUnit(MyString& out) const;
    // How the values are shown (the display unit's factor and offset); none
    // without data.
    UnitConversion GetConversion() const;
    int GetNrOfRuns() const;
    VariableData* GetVariableData() const { return variableData; }
    int GetShowUnit() const { return showUnit; }
    void SetShowUnit(int value) { showUnit = value; }

    // Fits the axis to the variable's range (positive values only on a
    // logarithmic axis); an Automatic axis fits as Post for this call.
    void FitAxis(Axis* axis) const;

    // Sample indices, -1 when there is none.
    int FindMaximum(int run) const;
    int FindMinimum(int run) const;
    int NextMaximum(int index, int run) const;
    int NextMinimum(int index, int run) const;
    int PreviousMaximum(int index, int run) const;
    int PreviousMinimum(int index, int run) const;
    int NextZeroCrossing(int index, int run) const;
    int PreviousZeroCrossing(int index, int run) const;

private:
    VariableData* variableData;
    int showUnit = 1;
    PlotManager* manager;
};
