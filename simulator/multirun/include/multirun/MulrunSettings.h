// The settings of a model's multiple run (MulrunSettings) and its varied
// variables (MulrunVar): what kind of multiple run it is, how each of its
// simulations is run and judged, and which parameters or initial values
// change from run to run.
//
// Units. A varied variable keeps its bounds, mean, deviation and nominal
// value in the base unit of its model variable; operations whose names end
// in "Display" multiply by the variable's display factor when reading and
// divide by it when writing. `values` holds display-unit values.
//
// Locking: `values` of the variables of a multiple run's own settings, and
// the bindings (the result and compare variables and each varied variable's
// `variable`, which every run binds again), are guarded by that multiple
// run's results mutex (`resultsMutex`, handed in by CMultipleRun), so the
// result queries may read them from other threads; a copy (the wizard's
// working copy) has none. The lookups run before the mutex is taken.
#pragma once

#include <cstdint>
#include <mutex>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/export.h"

class Gauss;
class Model;
class Random;
class Variable;
class XMLSection;

// The kinds of multiple run (the field RunType).
enum class MulrunType : int {
    MultipleRun = 0,
    Optimization = 1,
    CurveFit = 2,
    MonteCarlo = 3,
    DLL = 4,
    Sensitivity = 5,
    SingleParameterTolerance = 6,
    MultipleParameterTolerance = 7,
    ToleranceAllocation = 8,
    ToleranceMonteCarlo = 9,
    ToleranceVarianceAnalysis = 10,
};

// How a run's result e (the result value minus the compare term) becomes
// its criterion (the field ResultVarUsage).
enum class ResultVarUsageKind : int {
    UseEndValue = 0,
    UseSumAbsolute = 1,
    UseSumSquare = 2,
    UseIntegralAbsolute = 3,
    UseIntegralSquare = 4,
};

// What one sweep step does to a varied variable, decided from the settings
// alone: nothing (unbound, no steps, a logarithmic range not wholly
// positive), keep the element's value and record it (one step), or set the
// value and record what the element then holds.
struct MulrunStep {
    enum Action { kNothing, kKeep, kSet };
    Action action = kNothing;
    double value = 0.0;  // base units, for kSet
    bool operator==(const MulrunStep&) const = default;
};

class VELTRA_EXPORT MulrunVar {
public:
    // Binds to the element [row, column] (-1 counts as 0; the first element
    // of a variable of fewer than two elements) and takes its value v: the
    // bounds 0.5 v and 1.5 v, mean and nominal v, fresh generators.
    MulrunVar(Variable* variable, const MyString& name, int row, int column);
    virtual ~MulrunVar();
    MulrunVar(const MulrunVar&) = delete;
    MulrunVar& operator=(const MulrunVar&) = delete;

    // The bound variable renames its names; a leading old path of Name is
    // replaced by the new one.
    virtual void RenameSubmodel(const MyString& oldPath, const MyString& newPath);

    double GetMinimum() const { return Minimum; }
    double GetMaximum() const { return Maximum; }
    double GetRangeLow() const { return rangeLow; }
    double GetRangeHigh() const { return rangeHigh; }
    double GetNominal() const { return Nominal; }
    double GetTolerancePercentage() const { return TolerancePercentage; }
    int GetDistribution() const { return Distribution; }
    // The field times the display factor; 0.0 when unbound (the nominal
    // value then takes the factor 1.0).
    double GetMinimumDisplay() const;
    double GetMaximumDisplay() const;
    double GetRangeLowDisplay() const;
    double GetRangeHighDisplay() const;
    double GetMeanDisplay() const;
    double GetDeviationDisplay() const;
    double GetNominalDisplay() const;
    // Store x divided by the display factor (1.0 when unbound).
    void SetMeanDisplay(double x);
    void SetDeviationDisplay(double x);
    void SetNominalDisplay(double x);
    // 0 and negative values become 1.0.
    void SetTolerancePercentage(double x);
    // The bounds and the sub-range; the nominal value is clamped into them.
    void SetRange(double low, double high);
    void SetRangeDisplay(double low, double high);
    // The sub-range, within the bounds.
    void SetSubRange(double low, double high);
    void SetSubRangeDisplay(double low, double high);

    // Sweep step `step` (0-based) of `steps`: planned from the settings
    // alone, then applied to the element and recorded in `values`.
    MulrunStep PlanStepValue(int step, int steps) const;
    void ApplyStep(const MulrunStep& planned);
    void SetStepValue(int step, int steps) { ApplyStep(PlanStepValue(step, steps)); }
    // Appends the element's value times the display factor (when bound).
    void RecordCurrentValue();
    // The element's value into savedValue, savedValue back into the
    // element, a value into the element (each only when bound).
    void SaveValue();
    void RestoreSavedValue();
    void SetValue(double value);
    double GetValue() const;
    double DisplayFactor() const;
    // A stored value as the variable shows it, and back (a spread such as
    // the deviation converts by the display factor alone).
    double Shown(double stored) const;
    double Stored(double shown) const;
    // Starts both generators on a sequence of their own from a seed.
    void SeedGenerators(int32_t seed);

    // Draws a value (uniformly in [Minimum, Maximum) when uniform is not 0
    // or Distribution is not 0, else normal with Mean and Deviation cut to
    // the bounds), sets and records it. 0 when unbound or when no value can
    // be drawn (Mean outside the bounds, or no normal draw inside them in
    // kMaxNormalDraws tries).
    int DrawValue(int uniform);
    static constexpr int kMaxNormalDraws = 10000;
    // The value clamped into [Minimum, Maximum], set and recorded (bound
    // only).
    void SetClampedValue(double value);
    // The element's value in base and in display units; 0.0 when unbound.
    double GetCurrentValue() const;
    double GetCurrentValueDisplay() const;
    // The value recorded for run k, set (bound, 0 <= k < the values).
    void ApplyRunValue(int k);
    // The value of a tolerance perturbation, centre minus (up 0) or plus
    // (up not 0) TolerancePercentage of the reference value |c| (the first
    // non-zero of savedValue, Mean, Deviation, Maximum, Minimum), set and
    // recorded; 0 and 0.0 recorded (the element unchanged) when unbound,
    // without tolerance or with an all-zero reference.
    int SetPerturbedValue(int up, double centre);
    double ReferenceValue() const;
    // The bound element; null when unbound.
    double* ElementPointer() const { return Element(); }
    // Records a value in display units as it is.
    void RecordValue(double displayValue) { AppendValue(displayValue); }

    // Copies of `values` (under the results mutex when there is one).
    MyArray<double>* CopyValues() const;
    int ValueCount() const;
    void ClearValues();
    void SetValuesMutex(std::mutex* mutex) { valuesMutex = mutex; }

    Variable* variable;
    MyString Name;
    double Minimum = 0.0;
    double Maximum = 0.0;
    double rangeLow = 0.0;
    double rangeHigh = 0.0;
    double Mean = 0.0;
    double Deviation = 0.0;
    double TolerancePercentage = 1.0;
    double Nominal = 0.0;
    int row = 0;
    int column = 0;
    int Distribution = 1;  // 1 uniform, 0 gaussian
    Gauss* gauss = nullptr;
    Random* random = nullptr;
    double savedValue = 0.0;
    int SweepMethod = 1;  // 1 linear, 0 logarithmic
    // The value of each run in display units (guarded by *valuesMutex).
    MyArray<double> values;

private:
    void AppendValue(double value);
    double* Element() const;
    std::mutex* valuesMutex = nullptr;
};

class VELTRA_EXPORT MulrunSettings {
public:
    explicit MulrunSettings(Model* model);
    // The wizard's working copy: the model of the other, then CopyFrom.
    MulrunSettings(const MulrunSettings& other);
    virtual ~MulrunSettings();
    MulrunSettings& operator=(const MulrunSettings&) = delete;

    // The bound result and compare variables and every varied variable
    // rename their names.
    virtual void RenameSubmodel(const MyString& oldPath, const MyString& newPath);
    // Copies the other's settings (its variables bound again first, with
    // the idle-only lookups); new varied variables with empty value lists
    // and fresh generators.
    void CopyFrom(MulrunSettings& other);
    // Binds the result variable by the idle-only lookup and stores its name.
    void SetResultVariableName(const MyString& name);
    // Binds the result, compare and varied variables (plain lookups) or,
    // with `whenIdle`, through the idle-only lookups.
    void BindVariables(bool whenIdle = false);
    // Binds only the varied variables, by the same rule.
    void BindVariedVariables(bool whenIdle = false);
    // The children of the XML form's "MultipleRun" element. Reading binds
    // the varied variables through the model's idle-only lookups; 0 without
    // an element or a model.
    void WriteXML(MyString& out, int& depth);
    int ReadXML(const XMLSection* section, Model* owner);
    // Deletes every varied variable.
    void ClearVariables();
    // Binds the result or compare variable to an element.
    void SetResultBinding(Variable* variable, int row, int column);
    void SetCompareBinding(Variable* variable, int row, int column);
    // Appends a varied variable (owned from now on).
    void AddVariable(MulrunVar* variable);
    // The varied variables' values are guarded by this mutex from now on.
    void SetValuesMutex(std::mutex* mutex);
    int GetVariableCount() const { return Variables.GetCount(); }
    MulrunVar* GetVariable(int i) const { return i >= 0 && i < Variables.GetCount() ? Variables[i] : nullptr; }

    Model* model;
    Variable* resultVariable = nullptr;
    Variable* compareVariable = nullptr;
    int RunType = 0;
    int OptimizationMethod = 0;
    MyString OptimizationVariable;
    MyString CompareVariable;
    int resultRow = 0;
    int resultColumn = 0;
    int compareRow = 0;
    int compareColumn = 0;
    double CompareValue = 0.0;
    int UseCompareValue = 1;
    int ActionBeforeOptimization = 0;
    int ResultVarUsage = 0;
    double BandwidthBelow = 5.0;
    double BandwidthAbove = 5.0;
    MyArray<MulrunVar*> Variables;
    int Minimize = 1;
    int DrawDuringSimulation = 1;
    int ClearAfterRun = 1;
    int RedrawAfterRun = 0;
    double Tolerance = 0.001;
    int CopyFromStates = 0;
    int Steps = 10;
    int JoinParameterVariation = 1;
    MyString DllName;
    MyString DllSettings;

private:
    void DeleteVariables();
    void SetBinding(Variable*& slot, int& slotRow, int& slotColumn, Variable* variable, int row, int column);
    std::mutex* valuesMutex = nullptr;
};
