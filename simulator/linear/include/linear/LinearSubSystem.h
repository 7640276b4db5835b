// One role of a linear system model (the plant, the compensator, the loop
// transfer function, ... or the single system of a plain model): its
// LinearSystem, its frequency data and up to five analysis plots that it
// binds. The plots belong to the model's plot manager; the subsystem names
// their curves' variables, titles and scales them, and deletes them through
// the plot manager when it is destroyed.
//
// Every curve is a variable of the plot manager whose name is made from the
// subsystem's name by VariableName, the one place that forms these names
// for binding and for writing.
//
// No lock of its own: the model calls it under its model mutex and the
// simulation lock.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "linear/LinearSystem.h"
#include "platform/export.h"

class BodePlot;
class GraphPlot;
class LinearSystemModel;
class NicholsPlot;
class NyquistPlot;
class Plot;
class PoleZeroPlot;
class StepResponsePlot;

// The variables of a subsystem's curves.
enum class CurveVariable {
    Frequency,          // "<name> <frequency>"
    Magnitude,          // "<name> <amplitude>"
    Phase,              // "<name> <phase>"
    NyquistFrequency,   // "Nyquist <name> <frequency>"
    NyquistReal,        // "Nyquist <name> Re"
    NyquistImaginary,   // "Nyquist <name> Im"
    PoleZeroReal,       // "<name> RePoleZero"
    PoleZeroImaginary,  // "<name> ImPoleZero"
    LocusReal,          // "<name> ReLocus[i]"
    LocusImaginary,     // "<name> ImLocus[i]"
    LocusGain,          // "<name> K"
    StepResponseTime,   // "<name> StepResponseTime"
    StepResponse,       // "<name> y"
};

class VELTRA_EXPORT LinearSubSystem {
public:
    // A subsystem of the model holding the unit transfer function 1/1.
    LinearSubSystem(LinearSystemModel* model, const MyString& name);
    // Deletes the bound plots through the model's plot manager (when it
    // still exists), then the system.
    ~LinearSubSystem();
    LinearSubSystem(const LinearSubSystem&) = delete;
    LinearSubSystem& operator=(const LinearSubSystem&) = delete;

    const MyString& GetName() const { return name; }
    LinearSystem* GetSystem() const { return system; }
    LinearSystemModel* GetModel() const { return model; }

    // The name of a curve's variable; `index` is the branch of a locus.
    MyString VariableName(CurveVariable variable, int index = 0) const;

    // ---- Forwards to the system (0 or 0.0 without one) ----
    // The unit transfer function.
    int ResetSystem();
    int SetSampleTime(double sampleTime, c2dTransformMethod method);
    double GetSampleTime() const;
    int IsDiscrete() const;

    // ---- Plot bindings ----
    // Each binds the plot (null clears the binding) and names its curves'
    // variables; binding the plot already bound skips the set-up, except the
    // Bode plot's linear-system and decibel flags and the pole-zero plot's
    // curves, which are always set again.
    void SetStepResponsePlot(StepResponsePlot* plot);
    void SetBodePlot(BodePlot* plot);
    void SetNyquistPlot(NyquistPlot* plot);
    void SetNicholsPlot(NicholsPlot* plot);
    void SetPoleZeroPlot(PoleZeroPlot* plot);
    // Every binding equal to the plot becomes null.
    void ForgetPlot(const Plot* plot);
    // 1 when the plot is not null and bound, else 0.
    int UsesPlot(const Plot* plot) const;

    StepResponsePlot* GetStepResponsePlot() const { return stepResponsePlot; }
    BodePlot* GetBodePlot() const { return bodePlot; }
    NyquistPlot* GetNyquistPlot() const { return nyquistPlot; }
    NicholsPlot* GetNicholsPlot() const { return nicholsPlot; }
    PoleZeroPlot* GetPoleZeroPlot() const { return poleZeroPlot; }

    // Whether the root locus of this subsystem may be computed at all.
    void SetRootLocusAllowed(int allowed) { rootLocusAllowed = allowed; }
    int GetRootLocusAllowed() const { return rootLocusAllowed; }
    // The model asks for a root locus and this subsystem allows one.
    int IsRootLocusActive() const;

    // ---- Frequency data (filled by the frequency analysis) ----
    MyArray<double>& GetFrequencies() { return frequencies; }
    MyArray<double>& GetRealParts() { return realParts; }
    MyArray<double>& GetImagParts() { return imagParts; }
    MyArray<double>& GetMagnitudes() { return magnitudes; }
    MyArray<double>& GetPhases() { return phases; }
    int GetLastPoleCount() const { return lastPoleCount; }
    int GetLastRootLocusState() const { return lastRootLocusState; }

private:
    // "<format>" applied with the name first.
    MyString Named(const wchar_t* format, const wchar_t* argument) const;

    MyString name;
    LinearSystemModel* model;  // the owner, not owned
    LinearSystem* system;      // owned
    StepResponsePlot* stepResponsePlot = nullptr;
    BodePlot* bodePlot = nullptr;
    NyquistPlot* nyquistPlot = nullptr;
    NicholsPlot* nicholsPlot = nullptr;
    PoleZeroPlot* poleZeroPlot = nullptr;
    int rootLocusAllowed = 1;
    MyArray<double> frequencies;
    MyArray<double> realParts;
    MyArray<double> imagParts;
    MyArray<double> magnitudes;
    MyArray<double> phases;
    int lastPoleCount = 0;
    int lastRootLocusState = 0;
};
