// The model's queries of its multiple run's results and its histogram
// operations (members of Model, defined with the multiple run they read).
// The queries take no simulation lock: the multiple run guards its results
// with a lock of its own.

#include "model/Model.h"
#include "multirun/MultipleRun.h"

// Answers the model's questions about its multiple run by passing them on to the run, and hands
// histogram and plot requests to it as well. Queries only read, and each has a fixed answer when
// the model has no multiple run: -1 for the type, 0 for the text queries and 0.0 for the numbers.
// The operations at the end first try for the simulation lock and do nothing when they don't get
// it.
int Model::GetMulrunType() {
    const CMultipleRun* run = GetMultipleRun();
    return run ? run->GetResultKind() : -1;
}

int Model::GetMulrunResultVariable(MyString& text) {
    const CMultipleRun* run = GetMultipleRun();
    if (!run) return 0;
    run->GetResultVariableText(text);
    return 1;
}

// Returns 1 with the name in text, or 0 with text left as it was. The missing run, missing
// settings and missing variable all end in the same null check.
int Model::GetNthMulrunParameter(int n, MyString& text) {
    const CMultipleRun* run = GetMultipleRun();
    const MulrunVar* varied = run && run->GetSettings() ? run->GetSettings()->GetVariable(n) : nullptr;
    if (!varied) return 0;
    text.Assign(varied->Name);
    return 1;
}

namespace {

// A query of the model's multiple run; 0.0 without one.
template <class Query> double MulrunQuery(const Model& model, Query&& query) {
    const CMultipleRun* run = model.GetMultipleRun();
    // A result of 0.0 looks the same as having no run, so a caller that must tell them apart can
    // ask GetMulrunType, which gives -1 without a run.
    return run ? query(*run) : 0.0;
}

}  // namespace

double Model::GetMulrunMinResultVariableValue() {
    return MulrunQuery(*this, [](const CMultipleRun& run) { return run.GetMinResult(); });
}
double Model::GetMulrunMaxResultVariableValue() {
    return MulrunQuery(*this, [](const CMultipleRun& run) { return run.GetMaxResult(); });
}
double Model::GetNthMulrunMinResultParameterValue(int n) {
    return MulrunQuery(*this, [n](const CMultipleRun& run) { return run.GetNthMinResultParameter(n); });
}
double Model::GetNthMulrunMaxResultParameterValue(int n) {
    return MulrunQuery(*this, [n](const CMultipleRun& run) { return run.GetNthMaxResultParameter(n); });
}
double Model::GetMulrunOptimumResultVariableValue() {
    return MulrunQuery(*this, [](const CMultipleRun& run) { return run.GetOptimumResult(); });
}
double Model::GetNthMulrunOptimumResultParameterValue(int n) {
    return MulrunQuery(*this, [n](const CMultipleRun& run) { return run.GetNthOptimumResultParameter(n); });
}
double Model::GetMulrunMeanResultVariableValue() {
    return MulrunQuery(*this, [](const CMultipleRun& run) { return run.GetMeanResult(); });
}
double Model::GetNthMulrunMeanResultParameterValue(int n) {
    return MulrunQuery(*this, [n](const CMultipleRun& run) { return run.GetNthMeanParameter(n); });
}
double Model::GetMulrunDeviationResultVariableValue() {
    return MulrunQuery(*this, [](const CMultipleRun& run) { return run.GetDeviationResult(); });
}
double Model::GetNthMulrunDeviationResultParameterValue(int n) {
    return MulrunQuery(*this, [n](const CMultipleRun& run) { return run.GetNthDeviationParameter(n); });
}

// The run is fetched only after the lock is held, and the lock object lives until the method
// returns, so it spans the whole call into the run. A refused lock drops the request without
// telling the caller.
void Model::SetHistogram(int item, int plotId) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    if (CMultipleRun* run = GetMultipleRun()) run->SetHistogram(item, plotId);
}

void Model::CreateMultipleRunMatlabPlot() {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    if (CMultipleRun* run = GetMultipleRun()) run->CreateMatlabPlot();
}

void Model::ClearHistogram(int item, int plotId) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    if (CMultipleRun* run = GetMultipleRun()) run->ClearHistogram(item, plotId);
}
