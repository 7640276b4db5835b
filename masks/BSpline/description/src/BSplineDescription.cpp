// The description's objects: defaults and deep copies.

#include "bspline/BSplineDescription.h"

#include "platform/format.h"

namespace bspline {

CBSplineInput::CBSplineInput() {
    regions.SetGrowBy(1);
}

CBSplineInput::CBSplineInput(const wchar_t* inputName) : CBSplineInput() {
    name.AssignWide(inputName);
    AddRegion(new CBSplineRegion);
}

CBSplineInput::CBSplineInput(const CBSplineInput& other) : CBSplineInput() {
    name = other.name;
    CopyRegions(other);
}

CBSplineInput& CBSplineInput::operator=(const CBSplineInput& other) {
    if (this != &other) {
        name = other.name;
        regions.DeleteAll();
        CopyRegions(other);
    }
    return *this;
}

CBSplineInput::~CBSplineInput() {
    regions.DeleteAll();
}

void CBSplineInput::AddRegion(CBSplineRegion* region) {
    if (regions.Add(region) < 0) delete region;
}

void CBSplineInput::CopyRegions(const CBSplineInput& other) {
    for (int i = 0; i < other.regions.GetCount(); ++i)
        AddRegion(new CBSplineRegion(*other.regions[i]));
}

CBSplineDescription::CBSplineDescription() : CBSplineDescription(L"BSplineNetwork", 1, 1) {}

CBSplineDescription::CBSplineDescription(const wchar_t* networkName, int networkOrder, int inputCount)
    : order(networkOrder) {
    inputs.SetGrowBy(1);
    name.AssignWide(networkName);
    for (int i = 1; i <= inputCount; ++i)
        AddInput(new CBSplineInput(platform::FormatW(L"Input%d", i).c_str()));
}

CBSplineDescription::CBSplineDescription(const CBSplineDescription& other) {
    inputs.SetGrowBy(1);
    CopyFrom(other);
}

CBSplineDescription& CBSplineDescription::operator=(const CBSplineDescription& other) {
    if (this != &other) {
        inputs.DeleteAll();
        CopyFrom(other);
    }
    return *this;
}

CBSplineDescription::~CBSplineDescription() {
    inputs.DeleteAll();
}

void CBSplineDescription::AddInput(CBSplineInput* input) {
    if (inputs.Add(input) < 0) delete input;
}

void CBSplineDescription::CopyFrom(const CBSplineDescription& other) {
    name = other.name;
    typeText = other.typeText;
    implementationText = other.implementationText;
    order = other.order;
    learningRate = other.learningRate;
    onlineLearning = other.onlineLearning;
    regularization = other.regularization;
    regularizationWidth = other.regularizationWidth;
    loadWeights = other.loadWeights;
    saveWeights = other.saveWeights;
    discrete = other.discrete;
    inputSelectLearn = other.inputSelectLearn;
    for (int i = 0; i < other.inputs.GetCount(); ++i)
        AddInput(new CBSplineInput(*other.inputs[i]));
}

}  // namespace bspline
