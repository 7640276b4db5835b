// The exports that declare a model's storage and variables.

#include "host/VariableExports.h"

#include "host/ModelTable.h"
#include "host/ReturnBuffers.h"
#include "model/Model.h"

int ModelAllocateStatesAndRates(int index, int independentStates, int dependentStates, int algebraicLoopVariables,
                                int constraintVariables) {
    return WithModel(index, 0, [&](Model& model) {
        return model.Variables().ModelAllocateStatesAndRates(independentStates, dependentStates, algebraicLoopVariables,
                                                 constraintVariables);
    });
}

int ModelAllocateDiscreteStatesAndRates(int index, int discreteIndex, int count) {
    return WithModel(index, 0, [&](Model& model) {
        return model.Variables().ModelAllocateDiscreteStatesAndRates(discreteIndex, count);
    });
}

double* AddVariable(int index, const wchar_t* name, char letter, int arithmeticType, double* storage,
                    int interesting, const wchar_t* unit, const wchar_t* description) {
    if (arithmeticType < kArithmeticReal || arithmeticType > kArithmeticString) arithmeticType = kArithmeticReal;
    return WithModel(index, static_cast<double*>(nullptr), [&](Model& model) {
        return model.Variables().AddVariable(MyString(name), letter, arithmeticType, interesting ? 1 : 0, storage,
                                 MyString(unit), MyString(description));
    });
}

void AddVariableStructure(int index, VariableStructure* record) {
    WithModel(index, [&](Model& model) { model.Variables().AddVariableStructure(record); });
}

void SetModelNotInitialized(int index) {
    WithModel(index, [&](Model& model) { model.SetNotInitialized(); });
}

void SetUpdateAfterNPoints(int index, int n) {
    WithModel(index, [&](Model& model) { model.SetUpdateAfterNPoints(n); });
}

void AddAliasVariableName(int index, const wchar_t* name, const wchar_t* alias, int flag) {
    if (!name || !alias) return;
    WithModel(index,
              [&](Model& model) { model.Variables().AddAliasVariableName(MyString(name), MyString(alias), flag); });
}

void AddVariableToFavorites(const wchar_t* name, int index) {
    if (!name) return;
    WithModel(index, [&](Model& model) { model.Variables().AddVariableToFavorites(MyString(name)); });
}

void AddVariableToInputProbes(const wchar_t* name, int index) {
    if (!name) return;
    WithModel(index, [&](Model& model) { model.Variables().AddVariableToInputProbes(MyString(name)); });
}

void AddVariableToOutputProbes(const wchar_t* name, int index) {
    if (!name) return;
    WithModel(index, [&](Model& model) { model.Variables().AddVariableToOutputProbes(MyString(name)); });
}

const wchar_t* GetNthFavoriteVariable(int index, int n) {
    return WithModel<const wchar_t*>(index, nullptr, [&](Model& model) -> const wchar_t* {
        MyString name;
        model.Variables().GetEntryName(kFavoriteVariables, n, name);
        return ReturnName(name);
    });
}

const wchar_t* GetNthFavoriteParameter(int index, int n) {
    return WithModel<const wchar_t*>(index, nullptr, [&](Model& model) -> const wchar_t* {
        MyString name;
        model.Variables().GetEntryName(kFavoriteParameters, n, name);
        return ReturnName(name);
    });
}

void ClearModelVariables(int index) {
    WithModel(index, [&](Model& model) { model.Variables().ClearModelVariables(); });
}

void ReconnectSavedInformation(int index) {
    WithModel(index, [&](Model& model) { model.Variables().ReconnectSavedInformation(); });
}

int GetInWarpMode(int index) {
    return WithModel(index, 0, [&](Model& model) { return model.GetInWarpMode(); });
}

void SetWarpMode(int index, int warp) {
    WithModel(index, [&](Model& model) { model.SetWarpMode(warp); });
}

int GetFastMode(int index) {
    return WithModel(index, 0, [&](Model& model) { return model.GetFastMode(); });
}

void SetFastMode(int index, int fast) {
    WithModel(index, [&](Model& model) { model.SetFastMode(fast); });
}

void CacheInstructions(int index) {
    WithModel(index, [&](Model& model) { model.CacheInstructions(); });
}

void RestoreInstructions(int index) {
    WithModel(index, [&](Model& model) { model.RestoreInstructions(); });
}

void CopyStatesToInitials(int index) {
    WithModel(index, [&](Model& model) { model.CopyStatesToInitials(); });
}

void AddGDIPlusImageForNode(int index, const wchar_t* nodeName, int side, unsigned char* pixels) {
    WithModel(index,
              [&](Model& model) { model.AddGDIPlusImageForNode(MyString(nodeName), side, 32, pixels); });
}

void CreateNewRun(int index) {
    WithModel(index, [&](Model& model) { model.CreateNewRun(); });
}

void ClearLastRun(int index) {
    WithModel(index, [&](Model& model) { model.ClearLastRun(); });
}

void ClearPreviousRuns(int index) {
    WithModel(index, [&](Model& model) { model.ClearPreviousRuns(); });
}

void ClearAllRuns(int index) {
    WithModel(index, [&](Model& model) { model.ClearAllRuns(); });
}
