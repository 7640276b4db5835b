// The additional code record of a model: read from it and written back.
// Only a maker of such records links the model's code through this source
// (compiled on its own for that reason), so a program that edits records of
// texts needs no more of the model than its ports.

#include "multibody/AdditionalCodeData.h"
#include "multibody/BodyEditor.h"
#include "multibody/ExternalPort.h"

namespace {

void WriteIntoModel(AdditionalCodeData& record) {
    BodyEditor& model = *record.GetModel();
    model.SetAdditionalVariables(record.variables);
    model.SetAdditionalParameters(record.parameters);
    model.SetAdditionalInitialEquations(record.initialCode);
    model.SetAdditionalNormalEquations(record.normalCode);
    model.SetAdditionalFinalEquations(record.finalCode);
    model.ClearAdditionalPorts();
    model.AddAdditionalPorts(record.ports);
}

}  // namespace

AdditionalCodeData::AdditionalCodeData(BodyEditor& source) : model(&source), writeToModel(&WriteIntoModel) {
    source.GetAdditionalVariables(variables);
    source.GetAdditionalParameters(parameters);
    source.GetAdditionalInitialEquations(initialCode);
    source.GetAdditionalNormalEquations(normalCode);
    source.GetAdditionalFinalEquations(finalCode);
    ReplacePorts(source.GetAdditionalPorts());
}
