// The fake model of the multiple-run tests.

#include "host/FakeRunModel.h"

#include <cmath>

#include "multirun/MultipleRun.h"
#include "views/ModelViews.h"

namespace host {

FakeRunModel::FakeRunModel() {
    const MyString none;
    // Each AddVariable must hand back the address of the member itself, so later writes to the
    // members are what readers of the variables see. The && chain ends at the first mismatch: the
    // variables after it are not declared and declared is false.
    declared = Variables().AddVariable(MyString(L"k"), 'P', 0, 1, &k, none, none) == &k &&
               Variables().AddVariable(MyString(L"T"), 'P', 0, 1, &T, none, none) == &T &&
               Variables().AddVariable(MyString(L"y0"), 'B', 0, 1, &y0, none, none) == &y0 &&
               Variables().AddVariable(MyString(L"y"), 'V', 0, 1, &y, none, none) == &y &&
               Variables().AddVariable(MyString(L"time"), 'V', 0, 1, &time, none, none) == &time &&
               Variables().AddVariable(MyString(L"target"), 'V', 0, 1, &target, none, none) == &target;
    SetMultipleRun(new CMultipleRun(this));
}

FakeRunModel::~FakeRunModel() { SetMultipleRun(nullptr); }

int FakeRunModel::RunMultipleRunSimulation() {
    // The inputs are recorded before anything is computed, so even a run that throws is in seen.
    // The run number is the new size and so counts from 1.
    seen.push_back({k, T, y0});
    const int run = static_cast<int>(seen.size());
    CMultipleRun* multipleRun = GetMultipleRun();
    for (int i = 0; i < kPoints; ++i) {
        time = i * kInterval;
        const double decay = std::exp(-time / T);
        // At time 0 decay is 1 and y equals y0; later y approaches k. With k = 2, y0 = 0 and time
        // = T, decay is about 0.368 and y about 1.264.
        y = k * (1.0 - decay) + y0 * decay;
        const double targetDecay = std::exp(-time / targetT);
        target = targetK * (1.0 - targetDecay) + y0 * targetDecay;
        // Accumulates once per point, after time, y and target all belong to that point.
        if (multipleRun) multipleRun->AccumulateCriterion();
    }
    if (onRun) onRun(run);
    if (run == stopRequestAtRun && multipleRun) multipleRun->Stop();
    if (run == throwAtRun) throw std::wstring(L"the run broke");
    return run == stopAtRun ? 0 : 1;
}

std::shared_ptr<FakeRunModel> MakeFakeRunModel() {
    auto model = std::make_shared<FakeRunModel>();
    // Its dialogs open from its views, as those of a model the host starts.
    model->SetWindows(std::make_shared<ModelViews>(*model));
    return model;
}

}  // namespace host
