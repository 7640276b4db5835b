// A model's multiple run.

#include "multirun/MultipleRun.h"

CMultipleRun::CMultipleRun(Model* owner) : model(owner) {}

int CMultipleRun::GetProgressPercentage() const { return progressPercentage; }

int CMultipleRun::GetRunCounter() const { return runCounter; }

void CMultipleRun::SetProgress(int percentage, int counter) {
    progressPercentage = percentage;
    runCounter = counter;
}
