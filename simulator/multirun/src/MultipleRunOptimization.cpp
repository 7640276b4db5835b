// Optimisation and curve fitting: the method of the settings searches the
// varied values, each of its evaluations one run of the model.

#include <limits>
#include <memory>

#include "base/SimulatorLanguage.h"
#include "engine/OptimizationMethod.h"
#include "model/Model.h"
#include "multirun/MultipleRun.h"

// The evaluations of a search, as runs of a multiple run.
class CMulipleRunOptimizationCallBackObject : public COptimizationCallBackObject {
public:
    CMulipleRunOptimizationCallBackObject(CMultipleRun* run, COptimizationMethod* const* method)
        : multipleRun(run), method(method) {}
    int Evaluate(double* value, MyMatrix& x, int n) override {
        const int ok = multipleRun->EvaluateParameters(value, x, n, 0);
        // A stop asked for before the method started its search (which
        // clears the request) still ends it.
        if (multipleRun->IsStopRequested() && *method) (*method)->RequestStop();
        return ok;
    }

    CMultipleRun* multipleRun;

private:
    COptimizationMethod* const* method;
};

int CMultipleRun::RunOptimization() {
    if (!settings) return 0;
    settings->BindVariables();
    if (!settings->resultVariable) {
        if (model)
            model->GetLog().LogError(SimulatorMessage(L"OptimVarNotFountSimNotPossible",
                                             L"Optimization Variable could not be found. Optimization not possible.")
                                .c_str());
        return 0;
    }
    // A tolerance that is not above 0 (an experiment may hold 0, a negative
    // number or no number) gives the methods no step: refused, as the
    // optimisation page refuses it, before any run.
    if (!(settings->Tolerance > 0.0)) {
        if (model)
            model->GetLog().LogError(
                SimulatorMessage(L"ToleranceGreaterThanZero", L"Tolerance should be greater than 0.0").c_str());
        return 0;
    }
    {
        std::lock_guard<std::mutex> lock(optimizerMutex);
        delete optimizer;
        optimizer = nullptr;
    }
    // The user's ClearAfterRun is back in force for the final run and on
    // every way out.
    const int savedClearAfterRun = settings->ClearAfterRun;
    struct ClearAfterRunGuard {
        MulrunSettings* settings;
        int saved;
        ~ClearAfterRunGuard() { settings->ClearAfterRun = saved; }
    } clearGuard{settings, savedClearAfterRun};
    settings->ClearAfterRun = 1;

    const int action = settings->ActionBeforeOptimization;
    if (action >= 1) {
        int ok = 1;
        if (action == 1)
            ok = RunParameterSweep();
        else if (action == 2)
            ok = RunMonteCarlo();
        const int best = settings->Minimize != 0 ? IndexOfSmallestResult() : IndexOfLargestResult();
        if (best != -1)
            for (int i = 0; i < settings->GetVariableCount(); ++i) settings->GetVariable(i)->ApplyRunValue(best);
        if (!ok) return 0;
    }

    COptimizationMethod* created = nullptr;
    CMulipleRunOptimizationCallBackObject callback(this, &optimizer);
    created = CreateOptimizationMethod(settings->OptimizationMethod, &callback);
    if (!created) return 0;
    {
        std::lock_guard<std::mutex> lock(optimizerMutex);
        optimizer = created;
    }
    struct OptimizerGuard {
        CMultipleRun* run;
        std::mutex& mutex;
        COptimizationMethod*& optimizer;
        ~OptimizerGuard() {
            std::lock_guard<std::mutex> lock(mutex);
            delete optimizer;
            optimizer = nullptr;
        }
    } optimizerGuard{this, optimizerMutex, optimizer};

    const int n = settings->GetVariableCount();
    MyMatrix x0(n, 1), scale(n, 1), xBest(n, 1);
    for (int i = 0; i < n; ++i) {
        const MulrunVar* varied = settings->GetVariable(i);
        x0.values[i] = varied->GetCurrentValue();
        const double width = varied->Maximum - varied->Minimum;
        scale.values[i] = width > 0.0 ? width : 1.0;
    }
    double value = 0.0;
    settings->ClearAfterRun = 0;
    int ok = EvaluateParameters(&value, x0, n, 1);
    settings->ClearAfterRun = 1;
    if (!ok || IsStopRequested()) return 0;
    const int found = created->Optimize(xBest, &value, x0, scale, settings->Tolerance, 0.1, n, 0);
    settings->ClearAfterRun = savedClearAfterRun;
    if (!found) return 0;
    return EvaluateParameters(&value, xBest, n, 1);
}

int CMultipleRun::EvaluateParameters(double* value, MyMatrix& x, int n, int lastRun) {
    if (!settings || !settings->resultVariable) return 0;
    if (n != settings->GetVariableCount()) return 0;
    for (int i = 0; i < n; ++i) {
        MulrunVar* varied = settings->GetVariable(i);
        if (varied->variable) varied->SetClampedValue(x.values[i]);
        // The method goes on from the point inside the bounds.
        x.values[i] = varied->GetCurrentValue();
    }
    runCounter.fetch_add(1);
    if (SimulateRun(lastRun)) {
        const double c = StoreCriterion();
        *value = settings->Minimize != 0 ? c : -c;
        return 1;
    }
    // A run that failed has no criterion: no number, which the methods take
    // as higher than every value and the best-result queries pass over. As
    // 0 it was the best a criterion of squares or absolute values can be,
    // so the search went into the parameters that make the run fail and the
    // results named such a run the optimum.
    *value = std::numeric_limits<double>::quiet_NaN();
    AppendResult(*value);
    return 0;
}
