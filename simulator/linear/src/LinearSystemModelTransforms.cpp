// Transforms of the selected subsystem's system (balancing, reduction, the
// sample time, zeros and poles, filters) and of every subsystem (the
// continuous/discrete conversion), the analysis range and the minimum
// B-spline width. Each runs under the model mutex; those that change a
// system end with the full refresh, which takes the simulation lock.
#include "linear/LinearSystemModel.h"
#include "linear/SampleDialog.h"

// Most operations that alter the selected system pass through this helper, which does the locking,
// the lookup of the selection and the refresh around a callable that does the real work. Without a
// selection it returns 0 before the editors or the subsystems are touched. The refresh runs even
// when the operation returns 0, because a failed operation can already have changed the system:
// LinearSystem::BalanceABCD writes the balanced matrices back before it derives the transfer
// function, which can still fail. The two continuous/discrete conversions act on every subsystem,
// so they lock and refresh by themselves.
template <class Operation>
int LinearSystemModel::TransformSelected(bool closeEditors, Operation operation) {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    if (!system) return 0;
    // Reached only with a system selected, so a call without one leaves open editors alone.
    if (closeEditors) CloseEditors();
    const int result = operation(*system);
    RecalculateSubSystems(1);
    return result;
}

int LinearSystemModel::BalanceABCD() {
    return TransformSelected(true, [](LinearSystem& system) { return system.BalanceABCD(); });
}

// The tolerance is a distance in the complex plane, compared strictly: at 0.01 a zero at -1 and a
// pole at -1.005 cancel, while at 0 nothing does. A system with states in which nothing cancels
// still returns 1, so the result does not tell whether the order dropped.
int LinearSystemModel::ReduceSystem(double tolerance) {
    return TransformSelected(true, [tolerance](LinearSystem& system) { return system.ReduceSystem(tolerance); });
}

void LinearSystemModel::SetTolerance(double tolerance) {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    // No refresh follows, so this call by itself does not recalculate any curves.
    if (LinearSystem* system = GetSelectedLinearSystem()) system->SetTolerance(tolerance);
}

double LinearSystemModel::GetTolerance() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    return system ? system->GetTolerance() : 0.0;
}

int LinearSystemModel::SetSampleTime(double time) {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    // The system decides first. The model's own fields below change only once it has accepted the
    // time, so a refusal leaves them as they were.
    if (!system || !system->SetSampleTime(time, Tustin)) return 0;
    if (time > 0.0) {
        sampleTime = time;
        discrete = 1;
    } else {
        // A time of 0 or less marks the model continuous but keeps the last positive sampleTime:
        // after 0.01 and then 0, sampleTime is still 0.01 and discrete is 0.
        discrete = 0;
    }
    return 1;
}

double LinearSystemModel::GetSampleTime() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    return system ? system->GetSampleTime() : 0.0;
}

int LinearSystemModel::IsDiscrete() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    return system ? system->IsDiscrete() : 0;
}

c2dTransformMethod LinearSystemModel::GetTransformMethod() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    // Tustin stands in when nothing is selected, so Continuous2Discrete can open its dialog with a
    // method in any case.
    return system ? system->GetTransformMethod() : Tustin;
}

int LinearSystemModel::SetZerosPoles(const MyArray<Complex*>& zeros, const MyArray<Complex*>& poles, double gain,
                                     int gainKind, int flag) {
    // The system's answer goes back, so that a refused list is seen as one.
    return TransformSelected(false, [&](LinearSystem& system) {
        return system.SetZerosPoles(zeros, poles, gain, gainKind, flag);
    });
}

double LinearSystemModel::GetSystemGain() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    return system ? system->GetSystemGain() : 0.0;
}

double LinearSystemModel::GetRootLocusGain() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    return system ? system->GetRootLocusGain() : 0.0;
}

int LinearSystemModel::SetFrequencyRange(int automatic, double minimum, double maximum, int inHz) {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    // Both limits are stored even when the automatic range is on.
    maximumFrequency = maximum;
    minimumFrequency = minimum;
    automaticFrequencyRange = automatic;
    // Only the field: the curves take the unit at the next refresh.
    useRadPerSec = inHz == 0 ? 1 : 0;
    return 1;
}

int LinearSystemModel::CalculateMinimumBSplineWidth(double& width, MyString& text) const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSubSystem* complementary = subSystems[ComplSensitivityFunction];
    // Without that subsystem the result is 0 and neither width nor text is written.
    return complementary ? complementary->CalculateMinimumBSplineWidth(width, text) : 0;
}

// ---- Sequences of the host's requests ----

int LinearSystemModel::Continuous2Discrete(CWnd* parent) {
    CSampleDialog dialog(parent);
    dialog.sampleTime = GetProposedSampleTime();
    dialog.SetTransformMethod(GetTransformMethod());
    // The dialog runs without the model mutex, so that the plot windows
    // stay served while it is open.
    if (dialog.DoModal() != IDOK) return 0;
    // The lock starts only now, so the conversion works on the subsystems as they are after the
    // dialog closes, which may differ from those that supplied its proposals.
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    const int result = SetSampleTimeOfAll(dialog.sampleTime, dialog.GetTransformMethod());
    RecalculateSubSystems(1);
    return result;
}

int LinearSystemModel::Discrete2Continuous() {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    // A sample time of 0 means continuous, the same convention as in SetSampleTime.
    const int result = SetSampleTimeOfAll(0.0, Tustin);
    RecalculateSubSystems(1);
    return result;
}

int LinearSystemModel::ButterworthFilter(int order, double frequency, int type, double secondFrequency) {
    // Capturing by reference holds because TransformSelected calls the operation before it returns
    // and does not store it.
    return TransformSelected(false, [&](LinearSystem& system) {
        return system.ButterworthFilter(order, frequency, type, secondFrequency);
    });
}

int LinearSystemModel::BesselFilter(int order, double frequency, int type, double secondFrequency) {
    return TransformSelected(false, [&](LinearSystem& system) {
        return system.BesselFilter(order, frequency, type, secondFrequency);
    });
}

int LinearSystemModel::Chebychev1Filter(int order, double frequency, int type, double secondFrequency,
                                        double ripple) {
    return TransformSelected(false, [&](LinearSystem& system) {
        return system.Chebychev1Filter(order, frequency, type, secondFrequency, ripple);
    });
}

int LinearSystemModel::Chebychev2Filter(int order, double frequency, int type, double secondFrequency,
                                        double ripple) {
    return TransformSelected(false, [&](LinearSystem& system) {
        return system.Chebychev2Filter(order, frequency, type, secondFrequency, ripple);
    });
}

// The arrays carry no length; order is the only size passed with them, and both must stay valid
// until the call returns.
int LinearSystemModel::ApplyFilterSerial(const double* numerator, const double* denominator, int order) {
    return TransformSelected(false, [&](LinearSystem& system) {
        return system.ApplyFilterSerial(numerator, denominator, order);
    });
}

int LinearSystemModel::ApplyFilterParallel(const double* numerator, const double* denominator, int order) {
    return TransformSelected(false, [&](LinearSystem& system) {
        return system.ApplyFilterParallel(numerator, denominator, order);
    });
}
