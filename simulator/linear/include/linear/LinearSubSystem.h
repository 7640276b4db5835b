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

#include <cstddef>
#include <vector>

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

    // ---- Frequency data, margins and curves (LinearSubSystemFrequency.cpp) ----
    // The frequency response of the system over the model's range (or the
    // fixed visible range of the Bode plot): 1000 points a decade and one,
    // 10000 when that is fewer than 5000; magnitudes and phases in the
    // model's units, the phase unwrapped when the model asks for it. Empty
    // while no Bode, Nyquist or Nichols plot is bound.
    void CalculateFrequencyData();
    // The margin markers and every curve from the current data; mode 1 also
    // simulates the step response and rebuilds the pole-zero plot's curves
    // when the number of poles or the root-locus state changed.
    void Recalculate(int mode);
    // Clears and recomputes the gain, phase and stability margins and the
    // peak response of the Bode, Nyquist and Nichols plots.
    void UpdateMargins();
    // Converts the stored curves and labels to new units (bit 0 rad/s, bit
    // 1 decibels, bit 2 degrees) before the model's options change.
    void ChangeUnits(int units);

    // ---- Minimum B-spline width (LinearSubSystemBSpline.cpp) ----
    // From the largest amplitude A and the smallest amplitude B where
    // cos(arg(-T)) <= 0 of the system's response over its automatic range
    // (Hz): the smallest omega at which arg(-T) = arccos(-0.0147 A / B) - pi
    // gives the width 2 pi / omega (seconds). The text explains the steps
    // that were reached. 1 when a width was found; without a response point
    // both outputs stay as they were.
    int CalculateMinimumBSplineWidth(double& width, MyString& text) const;

    // ---- Measured frequency data (LinearSubSystemMeasured.cpp) ----
    // Three numbers a line, each of the first two followed by one separator
    // character, in the C locale; a first line that is no record is a
    // header; lines of frequency 0 are skipped; reading stops at the first
    // line that is no record. Gain-phase records hold an absolute gain and a
    // phase in radians. 1 when a point was read (it replaces the frequency
    // data); 0 leaves the data as they were.
    int LoadFreqGainPhase(const MyString& fileName);
    int LoadFreqRealImag(const MyString& fileName);
    struct MeasuredData {
        std::vector<double> frequencies, realParts, imagParts, magnitudes, phases;
    };
    // The points of a file's bytes in the given units (decibels, degrees
    // 1 or 0); 1 when there is one.
    static int ReadMeasuredData(const char* text, size_t size, int realImaginary, int decibels, int degrees,
                                MeasuredData& out);

    // ---- Frequency data (filled by the frequency analysis) ----
    MyArray<double>& GetFrequencies() { return frequencies; }
    MyArray<double>& GetRealParts() { return realParts; }
    MyArray<double>& GetImagParts() { return imagParts; }
    MyArray<double>& GetMagnitudes() { return magnitudes; }
    MyArray<double>& GetPhases() { return phases; }
    int GetLastPoleCount() const { return lastPoleCount; }
    int GetLastRootLocusState() const { return lastRootLocusState; }

private:
    void AddGainMargins();
    void AddPhaseMargins();
    // The end time from the system's frequencies and settling time, then
    // the engine's run with the first of BDF, Vode Adams, Runge-Kutta-
    // Fehlberg and Runge-Kutta 8 that succeeds.
    void CalculateStepResponse();
    void WriteBodeData();
    void WriteNyquistData();
    void WriteNicholsData();
    void WritePoleZeroData();
    void ChangeMagnitudeUnit(int decibels);
    void ChangePhaseUnit(int degrees);
    // A copy of the values to the plot manager's variable of the name.
    void Transfer(CurveVariable variable, const MyArray<double>& values, int index = 0) const;
    int LoadMeasuredData(const MyString& fileName, int realImaginary);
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
