// The integration method: advances the continuous states of a simulator.
//
// The simulator holds one current method and drives it through the virtual
// operations below: it checks the method against the model before a run,
// asks it to take steps, lets it step back and integrate over short
// intervals while event times are located, reads its step sizes and
// tolerances, and has it read and write its settings in the run
// specification (a text and an XML form), the run report and the scripting
// settings tree. The settings forms are generic: each class declares its
// settings once in a table (MethodSettings.h).
//
// Between IntegrationMethod and the concrete methods stand ExplicitMethod and
// ImplicitMethod (no members of their own) and the four family bases of
// IntegrationMethodFamilies.h, which hold the settings that all methods of a
// family share and implement everything except the step itself.
//
// A method is used by the thread that runs its simulator; it takes no locks.
// It does not own its simulator; the engine's method table owns the method.
#pragma once

#include <limits>

#include <cstdint>
#include <iosfwd>

#include "engine/MethodSettings.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class Simulator;
class ToolSettings;
class XMLSection;

class IntegrationMethod {
public:
    // Stores the simulator; both names empty, not advancing.
    explicit IntegrationMethod(Simulator* simulator);
    virtual ~IntegrationMethod();
    IntegrationMethod(const IntegrationMethod&) = delete;
    IntegrationMethod& operator=(const IntegrationMethod&) = delete;

    // ---- The virtual operations, in table order ----
    // The key name: how run specifications, reports and scripting names
    // address the method ("BackwardEuler").
    virtual const wchar_t* GetKeyName() const;
    // Checks the method against the model before a run; 0 refuses the run
    // (the reason has been reported).
    virtual int CheckModel() = 0;
    // Sets the method up at the current point: with evaluateModel the model
    // is evaluated there with the given major-step flag. 0 on failure.
    virtual int Initialize(int majorStep, int evaluateModel) = 0;
    // One integration step from the current time; the simulator's time moves
    // on by the step taken.
    virtual void Step() = 0;
    // One line of the old line-per-key text form; 1 when the first word is a
    // key of the method (also when its values cannot be read), else 0.
    virtual int ReadRunSpecLine(const char* line);
    // Integrates from the current point over an interval (event location).
    virtual void Advance(double interval) = 0;
    // The text form: key name on a line of its own, then the values.
    virtual int WriteSettings(std::ostream& out);
    // Reads the values of the text form (the key name has been read).
    virtual int ReadSettings(std::istream& in);
    // The XML form: one element per setting at the given depth.
    virtual int WriteProperties(MyString& text, int depth);
    virtual int ReadProperties(const XMLSection* section);
    // Appends the report lines (new strings that the list's owner deletes).
    virtual void WriteReport(MyArray<MyString*>& lines);
    // Adds a group named by the key name with the scripting settings to the
    // given group (which owns it); 1 when the settings were added.
    virtual int ListSettings(ToolSettings* group);
    // One scripting setting by name: an empty value receives the setting's
    // value, any other value is read into the setting. 1 when handled.
    virtual int GetOrSetSetting(const MyString& name, MyString& value);
    // The accepted point: remembered, and taken back while an event time is
    // located.
    virtual void RememberState() = 0;
    virtual void SetBackRememberedState() = 0;
    virtual double GetLastStepSize() const = 0;
    virtual int IsFixedStep() const = 0;
    virtual double GetInitialStepSize() const = 0;
    // -1 where the method has no such value.
    virtual double GetAbsoluteTolerance() const;
    virtual double GetRelativeTolerance() const;
    virtual double GetStartStepSize() const;
    virtual double GetMaximumStepSize() const;
    // The oldest run-specification version that can hold the method.
    virtual double GetMinimumVersion() const;
    // 1 when the method solves dependent states and algebraic-loop
    // variables as part of its own equations.
    virtual int SupportsDependentStates();
    virtual int SupportsConstraints();
    virtual int IsAvailable();
    // 1 while Advance of a variable-step method integrates over an interval.
    virtual int IsAdvancing() const;
    // The interval that Advance of a variable-step method integrates over
    // while it runs, else 0.
    double GetAdvanceInterval() const { return advanceInterval; }

    // The settings rows of the method: its family's, then its own
    // (MethodSettings.h). The forms above walk them; a method with no rows
    // writes nothing.
    virtual void CollectSettings(MethodSettingRows&) const {}

    // ---- Non-virtual operations ----
    // The name for people ("Backward Euler").
    const wchar_t* GetDisplayName() const;
    Simulator* GetSimulator() const { return simulator; }

protected:
    // Appends both names (each concrete constructor calls it once).
    void AppendNames(const wchar_t* display, const wchar_t* key);
    // The explicit families' check: models with dependent states or
    // constraint variables, and a start time not before the finish time, are
    // refused with their messages. 1 when the model is accepted.
    int CheckExplicitModel();
    // Refuses a fixed step size that is not above 0, or too small to move
    // the time of the run: a run with it would never advance. 1 when the
    // step size is usable.
    int CheckFixedStepSize(double stepSize);
    // Refuses the step sizes in use of a variable-step method that would
    // leave the run without an end: an initial step that is not a finite
    // number, a maximum step that is not a number or too small to move the
    // time of the run. 1 when they are usable.
    int CheckVariableStepSizes(int useInitial, double initial, int useMaximum, double maximum);
    // The explicit families' initialisation: with evaluateModel the static,
    // input, dynamic and output evaluations at the current point with the
    // given major-step flag; 0 as soon as one clears the no-error flag.
    int InitializeExplicit(int majorStep, int evaluateModel);
    // Advance of the fixed-step families: one step of the interval's length.
    void AdvanceFixedStep(double& stepSize, double interval);
    // The length of the fixed step of size h from t0: h, or the rest up to
    // the finish time where a step of h would end past it beyond rounding
    // (after an event, or with a finish time off the steps' grid), so that
    // a run ends on its finish time.
    double FixedStepLength(double t0, double h) const;
    // The end of a fixed step of size h from t0: origin + n x h from where
    // the steps of this size began (the start, an event, a new size), not a
    // sum of steps, then snapped to an output point or the finish time
    // within rounding (RunState::SnapStepEnd), and never past the finish
    // time when the step began before it.
    double FixedStepEnd(double t0, double h);
    // The end of a fixed step whose new values are not all finite numbers:
    // the run ends as a failure with the text of the key
    // "BadCalculationResult". The fixed-step methods have no error control
    // to refuse such a step, and a model that does not check its operands
    // (compiled code, model libraries) would carry infinities or NaN to the
    // finish time as a finished run. Nothing is reported when the run is
    // already ending (the model's own checks or a math error came first).
    void EndRunWhenNotFinite(const double* values, int n);
    // Advance of the variable-step families: the run cycle's step routine
    // repeated up to the current time + interval; with reinitialise the
    // method is set up at the point reached (without a model evaluation).
    void AdvanceVariableStep(double interval, bool reinitialise);
    // A new scripting group named by the key name under the parent (which
    // owns it); null without a parent.
    ToolSettings* CreateSettingsGroup(ToolSettings* parent);
    MethodSettingRows SettingRows() const;

    Simulator* simulator; // not owning
    MyString displayName;
    MyString keyName;
    int32_t advancing = 0;
    double advanceInterval = 0.0;
    // 1: the settings forms carry the key name (the text form's key line and
    // line ends, the report's first line, a scripting group of its own); 0:
    // they hold the settings alone, as a family's part of a method's forms.
    int32_t keyedSettings = 1;
    // What GetOrSetSetting answers for a name that no row has.
    int32_t unknownSettingAnswer = 0;
    // The steps of FixedStepEnd: where they began, how many, their size and
    // where the last one ended (a time other than that begins anew).
    double stepOrigin = 0.0;
    double stepsFromOrigin = 0.0;
    double originStepSize = 0.0;
    double lastStepEnd = std::numeric_limits<double>::quiet_NaN();
};

// The two kinds of method. Scripting answers 1 for any name that an
// explicit method does not know.
class ExplicitMethod : public IntegrationMethod {
public:
    explicit ExplicitMethod(Simulator* simulator) : IntegrationMethod(simulator) { unknownSettingAnswer = 1; }
};

class ImplicitMethod : public IntegrationMethod {
public:
    using IntegrationMethod::IntegrationMethod;
};
