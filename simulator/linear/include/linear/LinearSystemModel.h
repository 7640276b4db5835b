// The model behind the linear system editor and controller design: a Model
// (a thread with a model index and a plot manager) that holds no compiled
// model but up to ten linear subsystems, one per role, each with its own
// LinearSystem and analysis plots. A plain model holds the Plant role only;
// a controller-design model holds all ten, the first four entered by the
// user and the last six derived from them.
//
// The model handles no thread messages of its own: its operations run on
// the caller's thread (the host's exports, a plot window's callback). Every
// public operation takes the model mutex; one that touches the plot manager
// or the engine then takes the simulation lock. The order is always the
// model mutex first, then the simulation lock.
//
// Step responses are simulated with an engine simulator of the model's own
// (index -1 until the first build): BuildStepResponseModel turns one
// subsystem's A, B, C, D into instructions driven by a unit step and
// RunStepResponse integrates them from 0 to an end time, storing the
// response in "<name> y" over "<name> StepResponseTime".
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "linear/LinearSubSystem.h"
#include "linear/LinearSystem.h"
#include "model/Model.h"
#include "platform/export.h"

class BodePlot;
class CABCDEditorDialog;
class CTransferFunctionEditorDialog;
class CWnd;
class CZerosPolesEditorDialog;
class MyMatrix;

// The roles of a linear system model's subsystems; kNoSubSystem (or any
// value outside 0..9) selects nothing.
enum LinearSubSystemRole {
    PreFilter = 0,
    Compensator = 1,
    Plant = 2,
    Measurement = 3,
    LoopTransferFunction = 4,
    SensitivityFunction = 5,
    ComplSensitivityFunction = 6,
    CommandResponse = 7,
    PlantSensitivityFunction = 8,
    ControlSensitivityFunction = 9,
    kSubSystemRoleCount = 10,
    kNoSubSystem = 10,
};

class VELTRA_EXPORT LinearSystemModel : public Model {
public:
    LinearSystemModel();
    // Clears the engine simulator and its methods when the model made one,
    // deletes the step-response matrices and the subsystems (their plots go
    // from the plot manager), then the Model part goes.
    ~LinearSystemModel() override;

    // The thread factory of the class (StartModel, AfxBeginThread); null
    // when memory runs out.
    static CWinThread* CreateObject();

    // ---- Subsystems ----
    // Replaces every subsystem by those of a plain model (plain != 0: the
    // Plant role alone, named after "LinearSystem") or of a controller-design
    // model (all ten roles; no root locus for roles 5, 6, 8 and 9), then
    // selects the Plant.
    void CreateSubSystems(int plain);
    // The subsystem of a role; null outside 0..9 or for a role without one.
    LinearSubSystem* GetSubSystem(int role) const;

    // ---- Selection ----
    // Stores the index unchecked; a value outside 0..9 selects nothing.
    void SetSelectedSubSystem(int index);
    int GetSelectedSubSystem() const;
    // The selected subsystem, null when none is selected or the role has
    // none; its system, null also when it has none.
    LinearSubSystem* GetSelectedSubSystemObject() const;
    LinearSystem* GetSelectedLinearSystem() const;

    // Whether root loci are computed: 0 when the option is off or the
    // selected subsystem has a dead time above 0, else 1.
    int GetCalculateRootLocus() const;

    // ---- Model-wide sampling ----
    // Every subsystem takes the sample time (in role order, each called even
    // after one failed); 1 without subsystems, else the AND of their
    // results. A sample time above 0 is kept and makes the model discrete;
    // 0 or less makes it continuous and keeps the last one.
    int SetSampleTimeOfAll(double sampleTime, c2dTransformMethod method);
    // The Plant's sample time while the model is discrete, else the kept
    // one; 0.0 without a Plant.
    double GetProposedSampleTime() const;
    int IsPlantDiscrete() const;
    // The model's sampling state: 1 after a sample time above 0 was set.
    int IsModelDiscrete() const;

    // ---- Analysis options (LinearSystemModelOptions.cpp) ----
    // Each setter does nothing for the value the option has; otherwise it
    // stores the value and writes the option's key of the profile section
    // "LinearSystem". Seven keys are read when a model is made; the three
    // margin keys are written only, so every model starts with them off.
    // A unit (rad/s, decibels, degrees) converts the stored curves of every
    // subsystem in place and renews the margin marks, without a refresh; the
    // margins, peak, root locus, step-response values and unwrapping end
    // with the full refresh; negative Nyquist frequencies wait for the next
    // one.
    void SetUseRadPerSec(int value);
    void SetUseDecibels(int value);
    void SetUseDegrees(int value);
    void SetUseNegativeFrequencyNyquist(int value);
    void SetCalculatePhaseGainMargin(int value);
    void SetCalculateStabilityMargin(int value);
    void SetCalculatePeakResponse(int value);
    void SetCalculateRootLocus(int value);
    void SetCalculateStepResponseValues(int value);
    virtual void SetUnwrapPhase(int value);
    virtual int GetUnwrapPhase() const;
    int GetUseRadPerSec() const;
    int GetUseDecibels() const;
    int GetUseDegrees() const;
    int GetUseNegativeFrequencyNyquist() const;
    int GetCalculatePhaseGainMargin() const;
    int GetCalculateStabilityMargin() const;
    int GetCalculatePeakResponse() const;
    int GetCalculateRootLocusOption() const;
    int GetCalculateStepResponseValues() const;
    // The frequency range: automatic, or minimum..maximum when both are
    // above 0.
    int GetAutomaticFrequencyRange() const;
    double GetMinimumFrequency() const;
    double GetMaximumFrequency() const;

    // ---- Plot selection and measured data (LinearSystemModelOptions.cpp) ----
    // Binds the plot of the id, when it is a plot of that kind, to the
    // selected subsystem (another id clears that binding), then the full
    // refresh. A pole-zero plot id that names no pole-zero plot changes
    // nothing. Nothing without a selected subsystem.
    void SetStepResponsePlot(int plotId);
    void SetBodePlot(int plotId);
    void SetNyquistPlot(int plotId);
    void SetNicholsPlot(int plotId);
    void SetPoleZeroPlot(int plotId);
    // Binds a Bode plot of the caller's (null clears the binding).
    void SetBodePlotObject(BodePlot* plot);
    // Reads measured frequency data into the selected subsystem and shows
    // its curves as the run behind the computed ones. A file that cannot be
    // read is logged as an error on the model and changes nothing.
    void LoadFreqGainPhase(const MyString& fileName);
    void LoadFreqRealImag(const MyString& fileName);

    // ---- Transforms of the selected subsystem (LinearSystemModelTransforms.cpp) ----
    // Each answers its none value (0, 0.0, Tustin) without a selected
    // subsystem with a system and then changes nothing. Balancing and
    // reduction close the editors first and end with the full refresh
    // whatever the system answered.
    int BalanceABCD();
    int ReduceSystem(double tolerance);
    void SetTolerance(double tolerance);
    double GetTolerance() const;
    // The selected system converted with Tustin (no refresh); on success a
    // sample time above 0 is kept and makes the model discrete, any other
    // makes it continuous.
    int SetSampleTime(double sampleTime);
    double GetSampleTime() const;
    // Whether the selected system is discrete.
    int IsDiscrete() const;
    c2dTransformMethod GetTransformMethod() const;
    // The system's result; the full refresh follows in any case.
    int SetZerosPoles(const MyArray<Complex*>& zeros, const MyArray<Complex*>& poles, double gain, int gainKind,
                      int flag);
    double GetSystemGain() const;
    double GetRootLocusGain() const;
    // The analysis range (decade exponents are not involved: frequencies
    // in the unit that inHz names); the unit field follows without the
    // unit change. No refresh. Always 1.
    int SetFrequencyRange(int automatic, double minimum, double maximum, int inHz);
    // The complementary sensitivity function's analysis; 0 (outputs
    // untouched) without that role.
    int CalculateMinimumBSplineWidth(double& width, MyString& text) const;

    // ---- Sequences of the host's transform requests (LinearSystemModelTransforms.cpp) ----
    // Asks for a sample time and method in the sampling dialog (preset with
    // the proposed sample time and the selected system's method), then makes
    // every subsystem discrete with them and refreshes. 0 when cancelled
    // (nothing changes), else SetSampleTimeOfAll's result.
    int Continuous2Discrete(CWnd* parent = nullptr);
    // Every subsystem back to continuous time, then the full refresh.
    int Discrete2Continuous();
    // The selected system replaced by the designed filter (or combined with
    // the given one), then the full refresh; the system's result, 0 without
    // a selected system.
    int ButterworthFilter(int order, double frequency, int type, double secondFrequency);
    int BesselFilter(int order, double frequency, int type, double secondFrequency);
    int Chebychev1Filter(int order, double frequency, int type, double secondFrequency, double ripple);
    int Chebychev2Filter(int order, double frequency, int type, double secondFrequency, double ripple);
    int ApplyFilterSerial(const double* numerator, const double* denominator, int order);
    int ApplyFilterParallel(const double* numerator, const double* denominator, int order);

    // ---- Editors (LinearSystemModelEditors.cpp) ----
    // Each opens its editor modeless on the selected subsystem, filled with
    // its system, the proposed sample time, the Plant's discrete flag and
    // the dead time, after closing the open one; read-only for roles 4 to 7.
    // The host's window gets the message after each apply. 0, silently,
    // when a run holds the model (1000 ms) or nothing is selected. The
    // editors' windows belong to the calling thread.
    int ABCDEditDialog(HWND window, UINT message);
    int TransferFunctionEditDialog(HWND window, UINT message);
    int ZerosPolesEditDialog(HWND window, UINT message);
    // Closes the open editors of the model.
    void CloseEditors();
    // The model's dialogs, then its editors.
    void CloseDialogs() override;
    // The open editor of a kind; null when none.
    CABCDEditorDialog* GetABCDEditor() const;
    CTransferFunctionEditorDialog* GetTransferFunctionEditor() const;
    CZerosPolesEditorDialog* GetZerosPolesEditor() const;

    // ---- Full refresh (LinearSystemModelRefresh.cpp) ----
    // Mode 1 is the full refresh: the engine simulator made when missing, the
    // plot manager's newest run replaced by a fresh one, the interconnection
    // and frequency data, every subsystem recalculated, axis ranges and
    // drawing. Mode 0 recalculates the curves from the data as they are.
    void RecalculateSubSystems(int mode);
    // A controller-design model's six derived functions from F, C, P and M
    // (no cancellation), then every subsystem's frequency data.
    void CalculateInterconnection();
    // After a zoom or drag of a Bode plot that a subsystem shows: its four
    // axes keep their visible ranges and the full refresh computes the
    // response over them. Nothing for another plot.
    void RefreshBodePlot(int plotId);

    // ---- Model operations followed by a refresh (LinearSystemModelRefresh.cpp) ----
    // The Model's operation first (it takes and releases the simulation
    // lock), then, under the model mutex, the full refresh after changed
    // parameters. The views refresh after a zoom or drag of a plot
    // (RefreshBodePlot) and after the curves of a panel were distributed.
    void NotifyParametersChanged() override;
    // Every Bode plot of the panel that a subsystem shows keeps its ranges,
    // then one refresh.
    void KeepBodePlotRangesOfPanel(int panelId);

    // ---- Representations of the selected subsystem (LinearSystemModelRepresentations.cpp) ----
    // Each does nothing and answers its none value (0, -1 or 0.0) without a
    // selected subsystem with a system. The setters end with the full
    // refresh and answer the system's result; a refused representation
    // leaves the system as it was. The getters write only into arrays with
    // room enough (capacities in doubles) and answer 0 otherwise.
    int SetABCD(const double* a, const double* b, const double* c, const double* d, int n, int flag);
    int SetABCD(const MyMatrix& a, const MyMatrix& b, const MyMatrix& c, const MyMatrix& d, int flag);
    int GetABCD(double* a, int aCapacity, double* b, int bCapacity, double* c, int cCapacity, double* d,
                int dCapacity) const;
    int GetABCD(std::vector<double>& a, std::vector<double>& b, std::vector<double>& c, std::vector<double>& d) const;
    // Kind 0 state order, 1 transfer-function order, 2 number of poles.
    int GetOrder(int kind) const;
    int SetTransferPolynoms(const double* numerator, const double* denominator, int order, int flag);
    int GetTransferPolynoms(double* numerator, double* denominator, int capacity) const;
    int GetTransferPolynoms(std::vector<double>& numerator, std::vector<double>& denominator) const;
    // Gain kind 1: the system gain; any other: the root-locus gain.
    int SetPolesZeros(const double* poleRe, const double* poleIm, int poleCount, const double* zeroRe,
                      const double* zeroIm, int zeroCount, double gain, int gainKind, int reserved);
    // The roots as (re, im) pairs, then the system and root-locus gains.
    int GetZerosPoles(double* zeroPairs, int zeroCapacity, double* polePairs, int poleCapacity, double* systemGain,
                      double* rootLocusGain) const;
    int GetZerosPoles(std::vector<Complex>& zeros, std::vector<Complex>& poles, double& systemGain,
                      double& rootLocusGain) const;
    int GetNrZeros() const;
    int GetNrPoles() const;
    // No refresh: the next change shows the dead time.
    void SetDeadTime(double deadTime);
    double GetDeadTime() const;
    // The unit transfer function, without refresh.
    void ResetSelectedSystem();

    // ---- Plot panels ----
    // The subsystems forget the graph plots of the panel, then the Model
    // deletes the panel; its result.
    int DeletePlotPanel(int panelId) override;

    // ---- Step response ----
    // Rebuilds the model's content as the step-response model of the
    // subsystem (not necessarily the selected one; the dead time is the
    // selected subsystem's) with the integration method of an index: 0 BDF,
    // 1 Vode Adams, 2 Runge-Kutta-Fehlberg, 3 Runge-Kutta 8, 4 Runge-Kutta 4,
    // 5 Runge-Kutta 2, 6 Adams-Bashforth 2, 7 Euler, 8 Backward Euler, 9
    // modified BDF. 1 when built; 0 for no subsystem or system (nothing
    // changed), an index outside 0..9 (the simulator left cleared), or a
    // simulator or vectors that could not be made.
    int BuildStepResponseModel(LinearSubSystem* subSystem, int methodIndex);
    // Runs the built model from 0 to the end time on the calling thread; the
    // engine's result (non-zero when the run succeeded).
    int RunStepResponse(double endTime);
    int GetDiscreteSystemIndex() const;

    // Holds the model mutex for a caller that works on the subsystems across
    // several calls (the editors, the host's exports, tests), then the
    // simulation lock (5000 ms) when asked; Held() tells whether both are.
    class OperationLock {
    public:
        explicit OperationLock(const LinearSystemModel& model, bool simulation = true);
        bool Held() const { return held; }
        // The simulation lock, held when asked for.
        SimulationLock* Simulation() { return &simulationLock; }

    private:
        std::unique_lock<std::recursive_mutex> modelLock;
        SimulationLock simulationLock;
        bool held = false;
    };

private:
    // RefreshBodePlot's steps before its refresh: true when the plot is a
    // Bode plot that a subsystem shows, its four axes then fixed.
    bool FixBodePlot(int plotId);
    // The subsystems of the ten roles, owned.
    void DeleteSubSystems();
    // The selected subsystem's dead time, 0.0 without one.
    double SelectedDeadTime() const;
    void DeleteStepMatrices();
    // Writes an option's key of the profile section.
    static void WriteOption(const wchar_t* key, int value);
    // Stores an option and writes its key; false when it had the value.
    bool ChangeOption(int& field, const wchar_t* key, int value);
    // The unit change of an option that is bit `bit` of the units.
    void ChangeUnit(int& field, const wchar_t* key, int value, int bit);
    // An option that ends with the full refresh when it changed.
    void ChangeRefreshedOption(int& field, const wchar_t* key, int value);
    // Binds a plot of a kind to the selected subsystem, then the refresh.
    template <class Kind>
    void BindSelectedPlot(Kind* plot, void (LinearSubSystem::*bind)(Kind*));
    void LoadMeasuredData(const MyString& fileName, int realImaginary);
    template <class Editor, class Fill>
    int OpenEditor(Editor*& field, HWND window, UINT message, Fill fill);
    // The selected system with the model mutex held by the caller, the
    // editors closed first when asked; null without one.
    template <class Operation>
    int TransformSelected(bool closeEditors, Operation operation);

    // The model mutex: guards the subsystems and their plot bindings, the
    // selection, the sampling state, the options and the step-response
    // matrices and discrete system.
    mutable std::recursive_mutex modelMutex;

    LinearSubSystem* subSystems[kSubSystemRoleCount] = {};
    // The open editors, owned; at most one is set.
    CABCDEditorDialog* abcdEditor = nullptr;
    CTransferFunctionEditorDialog* transferFunctionEditor = nullptr;
    CZerosPolesEditorDialog* zerosPolesEditor = nullptr;
    int selectedSubSystem = kNoSubSystem;
    int discrete = 0;
    double sampleTime = 0.1;
    int discreteSystemIndex = -1;
    int useRadPerSec = 1;
    int useDecibels = 1;
    int useDegrees = 1;
    int unwrapPhase = 1;
    int calculatePhaseGainMargin = 0;
    int calculateStabilityMargin = 0;
    int calculatePeakResponse = 0;
    int calculateRootLocus = 0;
    int calculateStepResponseValues = 1;
    int calculateNegativeFrequencyNyquist = 0;
    int automaticFrequencyRange = 1;
    double minimumFrequency = 0.1;
    double maximumFrequency = 100000.0;
    // The step-response model's matrices, owned; the three of states, rates
    // and initial states are views over the engine's vectors.
    MyMatrix* stepInput = nullptr;
    MyMatrix* stepOutput = nullptr;
    MyMatrix* stepStates = nullptr;
    MyMatrix* stepRates = nullptr;
    MyMatrix* stepInitialStates = nullptr;
    MyMatrix* stepA = nullptr;
    MyMatrix* stepB = nullptr;
    MyMatrix* stepC = nullptr;
    MyMatrix* stepD = nullptr;
    MyMatrix* stepCx = nullptr;
    MyMatrix* stepDu = nullptr;
    MyMatrix* stepAx = nullptr;
    MyMatrix* stepBu = nullptr;
    // The engine's records over the matrices (LinearSystemModelImpl.h).
    struct StepResponseRecords;
    struct StepResponseRecordsDeleter {
        void operator()(StepResponseRecords* records) const;
    };
    std::unique_ptr<StepResponseRecords, StepResponseRecordsDeleter> stepRecords;
};
