// The logged values of one model variable over all runs of a model.
//
// Runs are kept newest first: run 0 receives the values of the current run.
// Four range fields (minimum, maximum and the smallest and largest strictly
// positive value) follow every append, so scaling axes during a run never
// scans the data; they are recomputed from the runs when runs are removed or
// replaced. An appended NaN takes no part in them. Ranges are in stored
// units; the display conversion applies only to GetMinimum and GetMaximum
// (whose positive range under a conversion with an offset scans the runs).
//
// One object is shared by reference count between the plot manager and the
// curves and scene values bound to the variable; it ends only through
// Release. No lock: callers hold the model's simulation lock.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "foundation/UnitConversion.h"
#include "plot/Run.h"

class VariableData {
public:
    VariableData(const wchar_t* name, double* valuePointer);
    VariableData(const VariableData&) = delete;
    VariableData& operator=(const VariableData&) = delete;

    // Appending to run 0; dropped without a run. A value the run cannot take
    // (no storage) is dropped and 0 returned; held values stay.
    virtual int AddValue(double value);
    virtual int AddCurrentValue();
    virtual int AddValues(const double* values, int count);
    // isConstant is accepted for the model's calls and not used.
    virtual void SetValuePointer(double* pointer, int isConstant = 0);
    virtual double* GetValuePointer() const;
    virtual int HasValues() const;
    // When name equals this variable's name, run 0 (made when there is none)
    // takes over the array's storage; 1 when taken, 0 otherwise.
    virtual int TransferDataArray(const wchar_t* name, MyArray<double>& values);

    Run* GetRun(int index) const;
    int GetRunCount() const { return runs.GetCount(); }
    void StartNewRun();
    void RemoveNewestRun();
    void ClearPreviousRuns();
    void ClearAllRuns();
    void KeepOnlyLastValue();
    void ClearNewestRun();
    void RemoveRunsFrom(int n);
    // Interpolates run 0, which must hold exactly expectedCount values, at
    // the fractional positions; the result replaces run 0 or, with
    // asNewRun, becomes a new run 0. Ranges are left as they were. Always 1.
    int ResampleNewestRun(int expectedCount, const MyArray<double>* positions, int asNewRun);
    void SwapRuns(int i, int j);
    void RecalculateRanges();

    // The minimum (or smallest positive value) as shown in the display unit;
    // 1 when any run holds a value, else 0. The output is written in both
    // cases.
    int GetMinimum(double& out, int positiveOnly) const;
    int GetMaximum(double& out, int positiveOnly) const;
    int RangesValid() const { return rangesValid; }

    void AddRef() { ++referenceCount; }
    // Destroys the object when the count drops to 0 or below.
    void Release();
    int GetReferenceCount() const { return referenceCount; }

    // A name that starts with oldFolder at a path separator gets newFolder
    // in its place.
    void ReplaceNamePrefix(const wchar_t* oldFolder, const wchar_t* newFolder);
    const wchar_t* GetName() const { return name.GetString(); }
    void SetUnit(const wchar_t* text) { unit.AssignWide(text); }
    void GetUnit(MyString& out) const { out.Assign(unit); }
    // How the stored values are shown (the display unit's factor and offset).
    void SetConversion(const UnitConversion& value) { conversion = value; }
    const UnitConversion& GetConversion() const { return conversion; }

protected:
    // Only Release ends an object.
    virtual ~VariableData();

private:
    void PositiveDisplayRange(double& low, double& high) const;
    void ResetRanges();
    void UpdateRanges(double value);

    MyString name;
    MyString unit;
    double* valuePointer = nullptr;
    double minimum = 0.0;
    double maximum = 0.0;
    double minimumPositive = 0.0;
    double maximumPositive = 0.0;
    MyArray<Run*> runs;  // newest first; owned
    int referenceCount = 0;
    int rangesValid = 0;
    UnitConversion conversion;
};
