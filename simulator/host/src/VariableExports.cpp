// The exports that declare a model's storage and variables.

#include "host/VariableExports.h"

#include "host/ModelTable.h"
#include "host/ReturnBuffers.h"
#include "model/Model.h"

int ModelAllocateStatesAndRates(int index, int independentStates, int dependentStates, int algebraicLoopVariables,
                                int constraintVariables) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return 0;
    return model->ModelAllocateStatesAndRates(independentStates, dependentStates, algebraicLoopVariables,
                                              constraintVariables);
}

int ModelAllocateDiscreteStatesAndRates(int index, int discreteIndex, int count) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return 0;
    return model->ModelAllocateDiscreteStatesAndRates(discreteIndex, count);
}

double* AddVariable(int index, const wchar_t* name, char letter, int arithmeticType, double* storage, int interesting,
                    const wchar_t* unit, const wchar_t* description) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return nullptr;
    if (arithmeticType < kArithmeticReal || arithmeticType > kArithmeticString) arithmeticType = kArithmeticReal;
    return model->AddVariable(MyString(name), letter, arithmeticType, interesting ? 1 : 0, storage, MyString(unit),
                              MyString(description));
}

void AddVariableStructure(int index, VariableStructure* record) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->AddVariableStructure(record);
}

void SetModelNotInitialized(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->SetNotInitialized();
}

void SetUpdateAfterNPoints(int index, int n) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->SetUpdateAfterNPoints(n);
}

void AddAliasVariableName(int index, const wchar_t* name, const wchar_t* alias, int flag) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model || !name || !alias) return;
    model->AddAliasVariableName(MyString(name), MyString(alias), flag);
}

void AddVariableToFavorites(const wchar_t* name, int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model || !name) return;
    model->AddVariableToFavorites(MyString(name));
}

void AddVariableToInputProbes(const wchar_t* name, int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model || !name) return;
    model->AddVariableToInputProbes(MyString(name));
}

void AddVariableToOutputProbes(const wchar_t* name, int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model || !name) return;
    model->AddVariableToOutputProbes(MyString(name));
}

const wchar_t* GetNthFavoriteVariable(int index, int n) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return nullptr;
    MyString name;
    model->GetEntryName(kFavoriteVariables, n, name);
    return ReturnName(name);
}

const wchar_t* GetNthFavoriteParameter(int index, int n) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return nullptr;
    MyString name;
    model->GetEntryName(kFavoriteParameters, n, name);
    return ReturnName(name);
}

void ClearModelVariables(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (model) model->ClearModelVariables();
}

void ReconnectSavedInformation(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (model) model->ReconnectSavedInformation();
}

int GetInWarpMode(int index) {
    ModelHolder model = GetModelFromIndex(index);
    return model ? model->GetInWarpMode() : 0;
}

void SetWarpMode(int index, int warp) {
    ModelHolder model = GetModelFromIndex(index);
    if (model) model->SetWarpMode(warp);
}

int GetFastMode(int index) {
    ModelHolder model = GetModelFromIndex(index);
    return model ? model->GetFastMode() : 0;
}

void SetFastMode(int index, int fast) {
    ModelHolder model = GetModelFromIndex(index);
    if (model) model->SetFastMode(fast);
}

void CacheInstructions(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (model) model->CacheInstructions();
}

void RestoreInstructions(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (model) model->RestoreInstructions();
}

void CopyStatesToInitials(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (model) model->CopyStatesToInitials();
}

void AddGDIPlusImageForNode(int index, const wchar_t* nodeName, int side, unsigned char* pixels) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->AddGDIPlusImageForNode(MyString(nodeName), side, 32, pixels);
}

void CreateNewRun(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (model) model->CreateNewRun();
}

void ClearLastRun(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (model) model->ClearLastRun();
}

void ClearPreviousRuns(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (model) model->ClearPreviousRuns();
}

void ClearAllRuns(int index) {
    ModelHolder model = GetModelFromIndex(index);
    if (model) model->ClearAllRuns();
}
