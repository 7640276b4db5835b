// A model's multiple run (parameter sweeps, Monte Carlo, optimisation): its
// settings, the run loop that carries out all of its simulations on the
// model's thread, each through Model::RunMultipleRunSimulation, and the
// criteria of the runs.
//
// Runs are independent: run k of a sweep is planned from the settings and
// its index alone (every varied value and the generators' seed), then
// executed. Only CopyFromStates chains a run to the one before it.
//
// The model owns one (made anew when the model is bound to its simulator
// and plot manager). Stop, the progress and the result queries may be asked
// from any thread; everything else runs on the model's thread or under the
// simulation lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <memory>
#include <string>
#include <mutex>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/MyMatrix.h"
#include "multirun/MulrunSettings.h"
#include "platform/export.h"
#include "platform/types.h"

class COptimizationMethod;
class Model;
class XMLSection;

// What an export of the results to MATLAB gathers before it writes.
struct MatlabExportNames {
    std::string folder;                       // the export folder (UTF-8)
    std::vector<double> results;
    std::vector<std::vector<double>> values;  // of each variable exported
    // The MATLAB identifiers and quoted axis labels of each variable, then
    // of the criterion.
    std::vector<std::string> ids, labels;
};

// 1 when the folder exists or was made (its parent must exist), else 0.
VELTRA_EXPORT int EnsureDirectory(const MyString& folder);

// What one run of a sweep does: the step of every varied variable (list
// order) and the seed of its generators.
struct MulrunRunPlan {
    int index = 0;
    std::vector<MulrunStep> steps;
    int32_t seed = 0;
    bool operator==(const MulrunRunPlan&) const = default;
};

class VELTRA_EXPORT CMultipleRun {
public:
    explicit CMultipleRun(Model* model);
    virtual ~CMultipleRun();
    CMultipleRun(const CMultipleRun&) = delete;
    CMultipleRun& operator=(const CMultipleRun&) = delete;

    // ---- Stored forms (MulrunSettingsForms.cpp) ----
    // The body of the text experiment's section, read from the line after
    // its header up to the line that ends it, and written at a format
    // version; 0 without settings. A value that does not read keeps its
    // setting and is logged as an error (in the XML form too).
    virtual int ReadText(std::istream& in);
    virtual int WriteText(std::ostream& out, double version);
    // The children of the XML experiment's "MultipleRun" element; the depth
    // is the one after its start tag, and holds it again on return.
    virtual int WriteXML(MyString& out, int* depth);
    virtual int ReadXML(const XMLSection* section);
    // One line of the text body (it may read further lines): 0 when the
    // body ends at it.
    int ReadTextLine(const std::string& line, std::istream& in);
    // The settings' lines of the experiment description.
    void WriteSettingsReport(MyArray<MyString*>& lines);

    // ---- MATLAB export (MultipleRunMatlab.cpp) ----
    // The export of the run type's results (a sweep's line or surface plot,
    // a Monte Carlo run's scatter plot, the path of an optimisation, curve
    // fit or library run; nothing for the others): a script and a data file
    // in the folder "matlab" beside the experiment file, which MATLAB then
    // runs. Every outcome goes to the model's log.
    void CreateMatlabPlot();
    void WriteMatlabSurfacePlot();
    void WriteMatlabMonteCarloPlot();
    void WriteMatlabTrajectoryPlot();

    // The whole multiple run on the model's thread, with the simulation
    // lock held by the model's handler: the varied variables bound, saved
    // and set to their nominal values, the run type's routine, then the
    // variables (and with CopyFromStates the initial states) put back, also
    // when the routine throws. 1 when the routine completed.
    virtual int Run();
    // Run type MultipleRun: 1 when every run reached its end.
    int RunParameterSweep();
    // One simulation with the after-run plot rule and the end-value
    // criterion; the result of Model::RunMultipleRunSimulation.
    int SimulateRun(int lastRun);
    // Appends the criterion to the results and returns it.
    double StoreCriterion();

    // Run k of a sweep, from the settings and k alone; its execution.
    MulrunRunPlan PlanRun(int k) const;
    void ApplyPlan(const MulrunRunPlan& plan);
    // The number of runs of a sweep.
    int SweepRunCount() const;
    // The base of the per-run seeds. Every Monte Carlo, tolerance Monte
    // Carlo or variance run draws a fresh one as it starts, unless one was
    // set, and logs the one it uses; with that seed set, its draws repeat.
    int32_t GetBaseSeed() const { return baseSeed.load(); }
    void SetBaseSeed(int32_t seed) {
        baseSeed.store(seed);
        baseSeedSet.store(true);
    }
    // The following runs draw fresh base seeds again.
    void ClearBaseSeed() { baseSeedSet.store(false); }
    // The seed of run k: one fixed mixing of the base seed and k.
    static int32_t RunSeed(int32_t base, int k);

    // Run type MonteCarlo: Steps runs, every varied variable drawn from its
    // distribution by generators seeded for the run. 0 when a simulation
    // failed or a value could not be drawn (logged), else 1.
    int RunMonteCarlo();
    // Seeds every varied variable's generators for run k (from the base
    // seed, k and the variable's index), as a sweep's plan does.
    void SeedRunGenerators(int k);
    // The base seed of a run of random draws that starts: a fresh one unless
    // one was set; logged either way.
    void ChooseBaseSeed();

    // Run types Optimization and CurveFit: an optional start-point search,
    // the method of the settings from the varied values, and a final run at
    // the point found. 1 when the search and the final run succeeded.
    int RunOptimization();
    // One evaluation of the search: x clamped into the bounds (and moved
    // there in place), one simulation, its criterion (negated when
    // maximising) into *value. 1 when the run reached its end.
    int EvaluateParameters(double* value, MyMatrix& x, int n, int lastRun);

    // Run types Sensitivity, ToleranceMonteCarlo and
    // ToleranceVarianceAnalysis: a nominal run, then the perturbed or drawn
    // runs. 0 when a simulation failed, a value could not be drawn or the
    // run type has no routine (logged), else 1.
    int RunAnalysis();
    // The criterion of the nominal run of the last analysis.
    double GetNominalResult() const { return nominalResult; }
    void SetNominalResult(double value) { nominalResult = value; }

    // Run type DLL: the multiple-run library of the settings decides the
    // runs. 1 when it ran, 0 when it did not start or was stopped (the
    // library's requests after the stop make no run, nor does the final
    // run).
    int RunLibrary();
    // One run the library asked for: the values it left clamped into the
    // bounds and recorded, a simulation, its result recorded.
    int DoLibrarySimulationRun();
    // The callback handed to the library: the run of the active library run;
    // 0 (and nothing runs) outside one.
    static int DoSimulationRun();
    // The library's own setup dialog; settings in and out. 0 when the
    // library does not load.
    int ShowLibrarySetupDialog(const MyString& name, MyString& settings);
    // Terminates and frees a loaded library.
    void UnloadLibrary();
    // The absolute path DllName names (a relative name against the
    // experiment's folder, then this library's folder; ".dll" and a name
    // without extension mean ".so"); empty when no such file exists.
    MyString ResolveLibraryPath(const MyString& name) const;

    // Asks the multiple run to end after its current simulation (an
    // optimisation after its current evaluation).
    void Stop();
    bool IsStopRequested() const { return stopRequested.load(); }
    // At every output point of a simulation run with accumulation on.
    virtual void AccumulateCriterion();
    // The end-value criterion from the result and compare variables.
    void ComputeEndValueCriterion();
    // Binds the result, compare and varied variables by name again: plain
    // lookups (after a load) or the idle-only ones (when the model is
    // cleared).
    virtual void BindVariables();
    void BindVariablesWhenIdle();
    void RenameSubmodel(const MyString& oldPath, const MyString& newPath);

    // The progress in percent; negative when the run type has no known
    // total.
    int GetProgressPercentage() const;
    // The runs done in the current multiple run.
    int GetRunCounter() const { return runCounter.load(); }
    void SetRunCounter(int count) { runCounter.store(count); }
    Model* GetModel() const { return model; }
    MulrunSettings* GetSettings() const { return settings; }
    double GetCriterion() const { return criterion; }
    void SetCriterion(double value) { criterion = value; }
    int GetFreshStart() const { return freshStart; }

    // ---- Results (under resultsMutex) ----
    std::vector<double> GetResults() const;
    int GetResultCount() const;
    // The first largest (smallest) result; -1 when the result variable is
    // unbound or there are none.
    int IndexOfLargestResult() const;
    int IndexOfSmallestResult() const;
    // The first best result (smallest when Minimize is 1, else largest).
    int IndexOfOptimumResult() const;
    // The result kind the host is told: 0 a sweep; 1 an optimisation, curve
    // fit, library run or tolerance analysis; 2 Monte Carlo runs; 3 a
    // sensitivity or variance analysis; -1 otherwise.
    int GetResultKind() const;
    // "Result" when a compare term is given, else the result variable's
    // name with its unit.
    void GetResultVariableText(MyString& text) const;
    // The name of varied variable n: 1, or 0 (text unchanged) for an index
    // outside the list.
    int GetNthParameterName(int n, MyString& text) const;
    // The smallest, largest and best result (0.0 when the result variable
    // is unbound or there are none), the mean and the sample deviation.
    double GetMinResult() const;
    double GetMaxResult() const;
    double GetOptimumResult() const;
    double GetMeanResult() const;
    double GetDeviationResult() const;
    // Varied variable n's value in the smallest, largest and best run
    // (without results the variable's bounds), the mean and deviation of its
    // values; 0.0 for an index outside the list.
    double GetNthMinResultParameter(int n) const;
    double GetNthMaxResultParameter(int n) const;
    double GetNthOptimumResultParameter(int n) const;
    double GetNthMeanParameter(int n) const;
    double GetNthDeviationParameter(int n) const;
    // The runs whose values lie inside every variable's sub-range.
    void SelectRunsInSubRanges();
    std::vector<int> GetSelectedRuns() const;

    // ---- Histograms (model's thread or under the simulation lock) ----
    // which 0: the results' histogram; k > 0: that of varied variable k - 1.
    void SetHistogram(int which, int plotId);
    // Deletes the plot and forgets its binding (which -1: every binding of
    // the plot).
    void ClearHistogram(int which, int plotId);
    // Hands the current lists to every bound histogram and redraws.
    void RefreshHistograms();
    // The result histogram's refresh after a run of random draws: after
    // every run while the runs are few, then whenever they have grown by a
    // 64th since the last refresh, so that the refreshes (each hands over
    // every result) cost a fixed multiple of the runs in all, not their
    // square. FinishHistogramRefresh shows the runs not shown yet; the run
    // types call it on every way out.
    void RefreshHistogramsAfterRun();
    void FinishHistogramRefresh();
    int GetHistogramPlotId() const { return histogramPlotId; }

protected:
    // Restores the saved values and states; freshStart becomes 1.
    void RestoreAfterRun();
    // The plot rule after a run (lastRun 1 keeps the run's plot data);
    // true when it removed the run's plot data.
    bool AfterRunPlotRule(int lastRun);
    void AppendResult(double value);
    // The result of a run of random draws: its criterion when the run
    // reached its end (ok), else no number.
    void StoreRunResult(int ok);
    double ResultAt(int index) const;
    double VariableValueAt(int n, int run) const;
    int PlotManagerOfModel() const;
    // Loads the library of DllName (logging the path) and calls its
    // "Initialize": 1 loaded, 0 not loaded, -1 "Initialize" failed (logged)
    // and the library freed.
    int LoadMultipleRunLibrary();
    // Whether the last SimulateRun removed its run's plot data.
    bool LastRunRemoved() const { return lastRunRemoved; }
    // The random sequence of the tolerance runs (uniform 1: every variable
    // drawn uniformly).
    int RunRandomSequence(int uniform);
    int RunSensitivitySequence();
    // The checks of an export, its folder and its names; false after the
    // message that ends it.
    bool PrepareMatlabExport(const char* kind, bool sweep, MatlabExportNames& names);
    // Writes the script and the data file, logs them and has MATLAB run the
    // script.
    void FinishMatlabExport(const MatlabExportNames& names, const char* scriptName, const char* dataName,
                            const std::string& script, const std::string& data, const wchar_t* scriptError,
                            const wchar_t* written, const char* command);
    // The varied variables' records after "NumberOfVariables", and the
    // library settings block.
    int ReadTextVariables(const std::string& line, std::istream& in);
    void ReadTextLibrarySettings(const std::string& line, std::istream& in);

private:
    Model* model;
    std::vector<double> savedStates;  // the initial-state vector while CopyFromStates chains runs
    bool haveSavedStates = false;
    // The time of the run's previous output point (display unit); NaN at a
    // run's start, where the first point takes the run's start time.
    double previousTime = std::numeric_limits<double>::quiet_NaN();
    double criterion = 0.0;
    double nominalResult = 0.0;
    // Guards results, selectedRuns, the varied variables' values and the
    // settings' variable bindings, which the result queries read from other
    // threads while the model's thread appends to them and binds again. Never
    // held while the simulation lock is taken.
    mutable std::mutex resultsMutex;
    MyArray<double> results;
    MyArray<int> selectedRuns;
    MulrunSettings* settings;
    std::atomic<int> runCounter{0};
    int freshStart = 1;
    std::atomic<int32_t> baseSeed{0};
    std::atomic<bool> baseSeedSet{false};
    std::atomic<bool> stopRequested{false};
    bool lastRunRemoved = false;
    // The method of the running optimisation (owned); created, deleted and
    // reached by Stop under optimizerMutex.
    std::mutex optimizerMutex;
    COptimizationMethod* optimizer = nullptr;
    // The loaded multiple-run library, and whether it is inside its
    // "StartMultipleRun".
    HMODULE library = nullptr;
    std::atomic<bool> libraryStarted{false};
    // A parameter histogram: the plot and the varied variable it shows.
    struct HistogramIndex {
        int plotId;
        int variableIndex;
    };
    int histogramPlotId = -1;
    MyArray<HistogramIndex*> histograms;  // owned
    // The results the result histogram was last given during a run.
    int histogramShownRuns = 0;
    struct HistogramRefreshGuard;
};
