// The code generators' targets, tokens and variable lists.

#include "model/CodeGenerator.h"

#include <cwchar>

#include "foundation/PathHelpers.h"
#include "model/CCodeTarget.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"

namespace {

keywordStruct* FindToken(const MyArray<keywordStruct*>& tokens, const wchar_t* name) {
    for (int i = 0; i < tokens.GetCount(); ++i)
        if (tokens[i] && MyStringEqualsWide(tokens[i]->name, name)) return tokens[i];
    return nullptr;
}

void SetToken(MyDeepDeleteArray<keywordStruct*>& tokens, const wchar_t* name, const wchar_t* value) {
    if (!name) return;
    if (keywordStruct* token = FindToken(tokens, name)) {
        token->value.AssignWide(value ? value : L"");
        return;
    }
    auto* token = new keywordStruct(name, value ? value : L"");
    if (tokens.Add(token) < 0) delete token;
}

// The n-th entry of a target's list, as the host reads it.
int NthVariable(const MyArray<Variable*>& list, int n, MyString& name, int* row, int* column) {
    if (n < 0 || n >= list.GetCount() || !list[n]) return 0;
    int r = -1, c = -1;
    name.Empty();
    list[n]->GetName(name, 0, &r, &c);
    if (row) *row = r;
    if (column) *column = c;
    return 1;
}

}  // namespace

// ---- CodeGenerator ----

CodeGenerator::~CodeGenerator() {
    for (int i = targets.GetCount() - 1; i >= 0; --i) delete targets[i];
    targets.RemoveAll();
}

int CodeGenerator::LoadTargets() {
    for (int i = targets.GetCount() - 1; i >= 0; --i) delete targets[i];
    targets.RemoveAll();
    return targets.GetCount() > 0 ? 1 : 0;
}

int CodeGenerator::LoadTargetsFromFolder(const MyString&) { return 0; }

void CodeGenerator::AddTargetFolder(const MyString& folder) {
    auto* copy = new MyString(folder);
    if (targetFolders.Add(copy) < 0) delete copy;
}

int CodeGenerator::FindTarget(const wchar_t* name) const {
    if (!name) return -1;
    MyString text;
    for (int i = 0; i < targets.GetCount(); ++i) {
        if (!targets[i]) continue;
        targets[i]->GetTargetName(text);
        if (MyStringEqualsWide(text, name)) return i;
    }
    for (int i = 0; i < targets.GetCount(); ++i) {
        if (!targets[i]) continue;
        targets[i]->GetSectionName(text);
        if (MyStringEqualsWide(text, name)) return i;
    }
    return -1;
}

void CodeGenerator::AddTarget(CCodeTarget* target) {
    if (target && targets.Add(target) < 0) delete target;
}

CCodeTarget* CodeGenerator::GetTarget(int index) const {
    return index >= 0 && index < targets.GetCount() ? targets[index] : nullptr;
}

void CodeGenerator::SelectTarget(int index) {
    if (targets.GetCount() == 0 || index == -1) {
        selectedTarget = -1;
        return;
    }
    if (index < 0 || index >= targets.GetCount()) index = 0;
    selectedTarget = index;
    MyString path;
    targets[index]->GetSubmodelName(path);
    UpdateSubmodelToken(path);
}

CCodeTarget* CodeGenerator::GetSelectedTarget() const { return GetTarget(selectedTarget); }

void CodeGenerator::AddKeyword(const wchar_t* name, const wchar_t* value) { SetToken(keywords, name, value); }

void CodeGenerator::ClearKeywords() { keywords.DeleteAll(); }

int CodeGenerator::GetKeyword(const wchar_t* name, MyString& value) const {
    keywordStruct* token = name ? FindToken(keywords, name) : nullptr;
    if (!token) return 0;
    value.Assign(token->value);
    return 1;
}

void CodeGenerator::RemoveKeyword(const wchar_t* name) {
    for (int i = 0; i < keywords.GetCount(); ++i) {
        if (keywords[i] && MyStringEqualsWide(keywords[i]->name, name)) {
            delete keywords[i];
            keywords.RemoveAt(i);
            return;
        }
    }
}

void CodeGenerator::UpdateSubmodelToken(const MyString& submodelPath) {
    if (submodelPath.GetLength() == 0) {
        RemoveKeyword(L"SUBMODEL_NAME");
        return;
    }
    MyString last;
    GetPathFileName(submodelPath.Text(), last);
    AddKeyword(L"SUBMODEL_NAME", last.Text());
}

int CodeGenerator::Generate() { return 0; }

int CodeGenerator::UpdateFavorites() {
    CCodeTarget* target = GetSelectedTarget();
    return target ? target->UpdateFavorites() : 0;
}

int CodeGenerator::GetNthOutputVariable(int n, MyString& name, int* row, int* column) const {
    CCodeTarget* target = GetSelectedTarget();
    if (!target) {
        name.Empty();
        return 0;
    }
    return NthVariable(target->GetOutputVariables(), n, name, row, column);
}

int CodeGenerator::GetNthInputParameter(int n, MyString& name, int* row, int* column) const {
    CCodeTarget* target = GetSelectedTarget();
    if (!target) {
        name.Empty();
        return 0;
    }
    return NthVariable(target->GetInputParameters(), n, name, row, column);
}

// ---- CCodeTarget ----

CCodeTarget::CCodeTarget(CodeGenerator* generator, const MyString& sectionName)
    : targetName(sectionName), generator(generator), name(sectionName) {}

CCodeTarget::~CCodeTarget() = default;

void CCodeTarget::SetSubmodelName(const wchar_t* path) {
    submodelName.AssignWide(path ? path : L"");
    if (generator) generator->UpdateSubmodelToken(submodelName);
}

int CCodeTarget::GetKeyword(const MyString& keyword, MyString& value) const {
    keywordStruct* token = FindToken(keywords, keyword.Text());
    if (!token) return 0;
    value.Assign(token->value);
    return 1;
}

void CCodeTarget::SetKeyword(const wchar_t* keyword, const wchar_t* value) { SetToken(keywords, keyword, value); }

int CCodeTarget::UpdateFavorites() {
    Model* model = generator ? generator->GetModel() : nullptr;
    if (!model) return 0;
    outputVariables.RemoveAll();
    inputParameters.RemoveAll();
    SimulationLock lock;
    lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutIdleEdit);
    const int prefixLength = submodelName.GetLength();
    auto copy = [&](const MyArray<Variable*>& favourites, MyArray<Variable*>& into) {
        for (int i = 0; i < favourites.GetCount(); ++i) {
            Variable* variable = favourites[i];
            if (!variable) continue;
            if (prefixLength > 0) {
                MyString full;
                variable->GetName(full, 1);
                if (std::wcsncmp(full.Text(), submodelName.Text(), prefixLength) != 0) continue;
            }
            into.Add(variable);
        }
    };
    copy(model->GetEntryList(kFavoriteVariables), outputVariables);
    copy(model->GetEntryList(kFavoriteParameters), inputParameters);
    return 1;
}
