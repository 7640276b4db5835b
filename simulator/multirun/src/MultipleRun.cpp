// A model's multiple run.

#include "multirun/MultipleRun.h"

CMultipleRun::CMultipleRun(Model* owner) : model(owner), settings(std::make_unique<MulrunSettings>(owner)) {}

CMultipleRun::~CMultipleRun() = default;

void CMultipleRun::Run() { stopRequested.store(false); }

int CMultipleRun::GetProgressPercentage() const { return progressPercentage.load(); }

int CMultipleRun::GetRunCounter() const { return runCounter.load(); }

void CMultipleRun::SetProgress(int percentage, int counter) {
    progressPercentage.store(percentage);
    runCounter.store(counter);
}
