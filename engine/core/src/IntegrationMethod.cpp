// The integration-method base and the family bases: names, the model check
// and initialisation of the explicit families, Advance, and the queries.
// The settings forms are in MethodSettings.cpp, the families' tables in
// IntegrationMethodFamiliesSettings.cpp.

#include "engine/IntegrationMethod.h"

#include <algorithm>
#include <cmath>

#include "CoreTexts.h"
#include "engine/IntegrationMethodFamilies.h"
#include "engine/MathErrors.h"
#include "engine/Simulator.h"
#include "foundation/ToolSettings.h"

// ---- IntegrationMethod ----

IntegrationMethod::IntegrationMethod(Simulator* simulator) : simulator(simulator) {}

IntegrationMethod::~IntegrationMethod() = default;

const wchar_t* IntegrationMethod::GetKeyName() const {
    return keyName.GetString();
}

const wchar_t* IntegrationMethod::GetDisplayName() const {
    return displayName.GetString();
}

// Appends to the names already there, so a second call would lengthen both instead of replacing
// them.
void IntegrationMethod::AppendNames(const wchar_t* display, const wchar_t* key) {
    displayName.AppendWide(display);
    keyName.AppendWide(key);
}

double IntegrationMethod::GetAbsoluteTolerance() const {
    return -1.0;
}

double IntegrationMethod::GetRelativeTolerance() const {
    return -1.0;
}

double IntegrationMethod::GetStartStepSize() const {
    return GetInitialStepSize();
}

double IntegrationMethod::GetMaximumStepSize() const {
    return -1.0;
}

double IntegrationMethod::GetMinimumVersion() const {
    return 3.0;
}

int IntegrationMethod::SupportsDependentStates() {
    return 0;
}

int IntegrationMethod::SupportsConstraints() {
    return 0;
}

int IntegrationMethod::IsAvailable() {
    return 1;
}

// Nonzero while AdvanceVariableStep makes its inner steps; AdvanceFixedStep leaves it alone.
[[gnu::hot]] int IntegrationMethod::IsAdvancing() const {
    return advancing;
}

ToolSettings* IntegrationMethod::CreateSettingsGroup(ToolSettings* parent) {
    if (!parent) return nullptr;
    return new ToolSettings(parent, keyName.GetString()); // the parent owns it
}

// ---- Shared algorithms of the families ----

int IntegrationMethod::CheckExplicitModel() {
    if (simulator->GetNrOfDependentStates() > 0 || simulator->GetNrOfConstraintVariables() > 0) {
        simulator->ReportError(ImplicitModelText(), -1);
        return 0;
    }
    if (!simulator->RunTimesValid()) {
        simulator->ReportError(FinishBeforeTimeText(), -1);
        return 0;
    }
    return 1;
}

namespace {

// A step of h (> 0) that no longer moves the time where the run's times are
// largest: the run would stand there without an end.
bool StepStandsStill(const Simulator& simulator, double h) {
    // The gap between neighbouring doubles grows with their size, so the larger end of the run
    // decides. Near 1e6 the gap is about 1.2e-10: a step of 1e-11 is rounded away there, while one
    // of 1e-9 still moves the time.
    const double largest = std::max(std::fabs(simulator.startTime), std::fabs(simulator.finishTime));
    // An infinite run time has to be left out, because infinity plus h is never larger than
    // infinity and every step would count as standing still.
    return h > 0.0 && std::isfinite(largest) && !(largest + h > largest);
}

} // namespace

int IntegrationMethod::CheckFixedStepSize(double stepSize) {
    // Written as a negated comparison so that NaN is refused together with zero and negative
    // sizes.
    if (!(stepSize > 0.0)) {
        simulator->ReportError(StepSizeNotPositiveText(), -1);
        return 0;
    }
    if (StepStandsStill(*simulator, stepSize)) {
        simulator->ReportError(StepSizeTooSmallText(), -1);
        return 0;
    }
    return 1;
}

int IntegrationMethod::CheckVariableStepSizes(int useInitial, double initial, int useMaximum, double maximum) {
    const wchar_t* error = nullptr;
    // A limit is judged only while its flag is 1, and the first objection found is the one
    // reported. An infinite maximum passes, as it limits nothing; a maximum of zero or below
    // passes too, since StepStandsStill looks at positive steps only.
    if (useInitial == 1 && !std::isfinite(initial))
        error = InitialStepSizeNotFiniteText();
    else if (useMaximum == 1 && std::isnan(maximum))
        error = MaximumStepSizeNotANumberText();
    else if (useMaximum == 1 && StepStandsStill(*simulator, maximum))
        error = StepSizeTooSmallText();
    if (!error) return 1;
    simulator->ReportError(error, -1);
    return 0;
}

int IntegrationMethod::InitializeExplicit(int majorStep, int evaluateModel) {
    // Without evaluation this succeeds at once and leaves even majorStep as it was.
    if (!evaluateModel) return 1;
    simulator->majorStep = majorStep;
    simulator->CalculateStatic();
    // Checked after each stage, so that no stage works on the results of one that failed.
    if (!simulator->noError) return 0;
    simulator->CalculateInput();
    if (!simulator->noError) return 0;
    simulator->CalculateDynamic();
    if (!simulator->noError) return 0;
    simulator->CalculateOutput();
    if (!simulator->noError) return 0;
    return 1;
}

void IntegrationMethod::AdvanceFixedStep(double& stepSize, double interval) {
    // stepSize refers to the family's own StepSize, which Step reads; that is how the interval
    // reaches it. An interval of 0.5 with a StepSize of 0.1 makes one step of 0.5, not five of
    // 0.1.
    const double kept = stepSize;
    stepSize = interval;
    // Evaluates the model at the present time first, because an explicit step starts from the
    // rates already in the simulator.
    Initialize(0, 1);
    simulator->majorStep = 1;
    Step();
    stepSize = kept;
    simulator->CalculateOutput();
}

double IntegrationMethod::FixedStepLength(double t0, double h) const {
    const double finish = simulator->finishTime;
    // Only a step that starts before the finish time is shortened; from there on, or for a size
    // that is not positive, h goes back unchanged.
    if (!(t0 < finish) || !(h > 0.0)) return h;
    // Predicts the end that FixedStepEnd will compute for the same step, so the two conditions and
    // formulas must stay alike. Nothing is stored here.
    const bool continues = t0 == lastStepEnd && h == originStepSize;
    const double end = continues ? stepOrigin + (stepsFromOrigin + 1.0) * h : t0 + h;
    // An end that snaps onto the finish time keeps the full h, so rounding alone does not shorten
    // a step. Otherwise, with a finish of 1, a step of 0.3 from 0.9 is cut to about 0.1.
    if (!(end > finish) || simulator->SnapStepEnd(end, h) == finish) return h;
    return finish - t0;
}

void IntegrationMethod::EndRunWhenNotFinite(const double* values, int n) {
    // A run that is already stopping, or has a math error flagged, keeps its first cause and gets
    // no second message.
    if (!values || simulator->finishRequest || MathErrorFlag()) return;
    for (int i = 0; i < n; ++i) {
        if (std::isfinite(values[i])) continue;
        simulator->finishRequest = 1;
        simulator->normalStop = 0;
        simulator->ReportError(BadStepResultText(), -1);
        return;
    }
}

double IntegrationMethod::FixedStepEnd(double t0, double h) {
    // A time set from elsewhere or another step size starts a new count from t0.
    if (t0 != lastStepEnd || h != originStepSize) {
        stepOrigin = t0;
        stepsFromOrigin = 0.0;
        originStepSize = h;
    }
    stepsFromOrigin += 1.0;
    // Multiplying from the origin keeps rounding errors from piling up: adding 0.1 ten times gives
    // 0.9999999999999999, while 0 + 10 * 0.1 gives 1.
    lastStepEnd = simulator->SnapStepEnd(stepOrigin + stepsFromOrigin * h, h);
    // A step from before the finish time ends on it at the latest; steps
    // after it (a run continued) begin anew there.
    const double finish = simulator->finishTime;
    if (t0 < finish && lastStepEnd > finish) {
        lastStepEnd = finish;
        stepOrigin = finish;
        stepsFromOrigin = 0.0;
    }
    return lastStepEnd;
}

void IntegrationMethod::AdvanceVariableStep(double interval, bool reinitialise) {
    const double keptFinish = simulator->finishTime;
    // The inner loop stops at this borrowed finish time. At time 2 with an interval of 0.5 it is
    // 2.5, and the run's own finish time comes back after the loop.
    simulator->finishTime = simulator->time + interval;
    advancing = 1;
    advanceInterval = interval;
    Initialize(0, 1);
    simulator->majorStep = 1;
    // 1 means the time is still below the temporary finish time.
    while (simulator->Step(this) == 1) {
    }
    simulator->finishTime = keptFinish;
    // Comes after the finish time is restored and while advancing is still 1. InitializeExplicit
    // itself does nothing when evaluateModel is 0.
    if (reinitialise) Initialize(1, 0);
    advancing = 0;
    advanceInterval = 0.0;
}

// ---- ExplicitFixedStep ----

int ExplicitFixedStep::CheckModel() {
    if (!CheckExplicitModel()) return 0;
    return CheckFixedStepSize(StepSize);
}

int ExplicitFixedStep::Initialize(int majorStep, int evaluateModel) {
    return InitializeExplicit(majorStep, evaluateModel);
}

void ExplicitFixedStep::Advance(double interval) {
    AdvanceFixedStep(StepSize, interval);
}

int ExplicitFixedStep::SetStepSize(double h) {
    // Refuses NaN as well, and a refused size leaves the old one in place.
    if (!(h > 0.0)) return 0;
    StepSize = h;
    return 1;
}

// ---- ExplicitVariableStep ----

int ExplicitVariableStep::CheckModel() {
    if (!CheckExplicitModel()) return 0;
    return CheckVariableStepSizes(UseInitialStepSize, InitialStepSize, UseMaximumStepSize, MaximumStepSize);
}

int ExplicitVariableStep::Initialize(int majorStep, int evaluateModel) {
    return InitializeExplicit(majorStep, evaluateModel);
}

void ExplicitVariableStep::Advance(double interval) {
    AdvanceVariableStep(interval, true);
}

// ---- ImplicitFixedStep ----

void ImplicitFixedStep::Advance(double interval) {
    AdvanceFixedStep(StepSize, interval);
}

// ---- ImplicitVariableStep ----

void ImplicitVariableStep::Advance(double interval) {
    AdvanceVariableStep(interval, false);
}
