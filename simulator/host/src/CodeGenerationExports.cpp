// The exports on a model's code generators.

#include "host/CodeGenerationExports.h"

#include "host/ModelTable.h"
#include "host/ReturnBuffers.h"
#include "model/CCodeTarget.h"
#include "model/CodeGenerator.h"
#include "model/Model.h"
#include "views/ModelViews.h"

namespace {

const wchar_t* const kNoCodeText = nullptr;

int KindOf(int kind) { return kind >= 0 && kind <= 2 ? kind : kCCodeGenerator; }

// Runs fn on the model's generator of a kind; `failure` for a bad index.
template <class Result, class Fn> Result WithGenerator(int index, int kind, Result failure, Fn&& fn) {
    return WithModel(index, failure, [&](Model& model) -> Result {
        CodeGenerator* generator = model.GetCodeGenerator(KindOf(kind));
        return generator ? fn(*generator) : failure;
    });
}

// The same on the generator's selected target.
template <class Result, class Fn> Result WithSelectedTarget(int index, int kind, Result failure, Fn&& fn) {
    return WithGenerator(index, kind, failure, [&](CodeGenerator& generator) -> Result {
        CCodeTarget* target = generator.GetSelectedTarget();
        return target ? fn(*target) : failure;
    });
}

const wchar_t* NthVariable(int index, int n, int kind, int* row, int* column, bool outputs) {
    return WithGenerator(index, kind, kNoCodeText, [&](CodeGenerator& generator) -> const wchar_t* {
        MyString name;
        const int found = outputs ? generator.GetNthOutputVariable(n, name, row, column)
                                  : generator.GetNthInputParameter(n, name, row, column);
        return found ? ReturnName(name) : nullptr;
    });
}

}  // namespace

// ---- Generic forms ----

int ShowCodeDialog(int index, int kind) {
    return WithViews(index, 0,
                     [kind](ModelViews& views) { return views.ShowCodeGenerationDialog(KindOf(kind), nullptr); });
}

void AddCodeKeyword(int index, const wchar_t* keyword, const wchar_t* value, int kind) {
    WithGenerator(index, kind, 0, [&](CodeGenerator& generator) {
        if (keyword)
            generator.AddKeyword(keyword, value);
        else
            generator.ClearKeywords();
        return 0;
    });
}

const wchar_t* GetCodeKeyword(int index, const wchar_t* keyword, int kind) {
    if (!keyword) return nullptr;
    return WithSelectedTarget(index, kind, kNoCodeText, [&](CCodeTarget& target) -> const wchar_t* {
        MyString value;
        return target.GetKeyword(MyString(keyword), value) ? ReturnText(value) : nullptr;
    });
}

const wchar_t* GetCodeSubmodelName(int index, int kind) {
    return WithSelectedTarget(index, kind, kNoCodeText, [](CCodeTarget& target) -> const wchar_t* {
        MyString name;
        target.GetSubmodelName(name);
        return ReturnName(name);
    });
}

int GetCodeNewLineCharacter(int index, int kind) {
    return WithSelectedTarget(index, kind, -1, [](CCodeTarget& target) {
        const int code = target.newLineCharacter;
        return code >= 0 && code <= 2 ? code : -1;
    });
}

int GenerateCode(int index, int kind) {
    return WithGenerator(index, kind, 0, [](CodeGenerator& generator) { return generator.Generate(); });
}

int UpdateFavoritesCodeFor(int index, int kind) {
    return WithGenerator(index, kind, 0, [](CodeGenerator& generator) { return generator.UpdateFavorites(); });
}

const wchar_t* GetNthCodeOutputVar(int index, int n, int kind, int* row, int* column) {
    return NthVariable(index, n, kind, row, column, true);
}

const wchar_t* GetNthCodeInputPar(int index, int n, int kind, int* row, int* column) {
    return NthVariable(index, n, kind, row, column, false);
}

// ---- Fixed forms ----

int ShowCCodeDialog(int index) { return ShowCodeDialog(index, kCCodeGenerator); }
void AddCCodeKeyword(int index, const wchar_t* keyword, const wchar_t* value) {
    AddCodeKeyword(index, keyword, value, kCCodeGenerator);
}
const wchar_t* GetCCodeSubmodelName(int index) { return GetCodeSubmodelName(index, kCCodeGenerator); }
int GetCCodeNewLineCharacter(int index) { return GetCodeNewLineCharacter(index, kCCodeGenerator); }
int GenerateCCode(int index) { return GenerateCode(index, kCCodeGenerator); }
int UpdateFavoritesCCodeFor(int index) { return UpdateFavoritesCodeFor(index, kCCodeGenerator); }
const wchar_t* GetNthCCodeOutputVar(int index, int n, int* row, int* column) {
    return GetNthCodeOutputVar(index, n, kCCodeGenerator, row, column);
}
const wchar_t* GetNthCCodeInputPar(int index, int n, int* row, int* column) {
    return GetNthCodeInputPar(index, n, kCCodeGenerator, row, column);
}

int ShowMatlabCodeDialog(int index) { return ShowCodeDialog(index, kMatlabCodeGenerator); }
void AddMatlabCodeKeyword(int index, const wchar_t* keyword, const wchar_t* value) {
    AddCodeKeyword(index, keyword, value, kMatlabCodeGenerator);
}
const wchar_t* GetMatlabCodeSubmodelName(int index) { return GetCodeSubmodelName(index, kMatlabCodeGenerator); }
int GetMatlabCodeNewLineCharacter(int index) { return GetCodeNewLineCharacter(index, kMatlabCodeGenerator); }
int GenerateMatlabCode(int index) { return GenerateCode(index, kMatlabCodeGenerator); }
int UpdateFavoritesMatlabCodeFor(int index) { return UpdateFavoritesCodeFor(index, kMatlabCodeGenerator); }
const wchar_t* GetNthMatlabCodeOutputVar(int index, int n, int* row, int* column) {
    return GetNthCodeOutputVar(index, n, kMatlabCodeGenerator, row, column);
}
const wchar_t* GetNthMatlabCodeInputPar(int index, int n, int* row, int* column) {
    return GetNthCodeInputPar(index, n, kMatlabCodeGenerator, row, column);
}

int ShowDocumentationDialog(int index) { return ShowCodeDialog(index, kDocumentationGenerator); }
void AddDocumentationKeyword(int index, const wchar_t* keyword, const wchar_t* value) {
    AddCodeKeyword(index, keyword, value, kDocumentationGenerator);
}
const wchar_t* GetDocumentationSubmodelName(int index) { return GetCodeSubmodelName(index, kDocumentationGenerator); }
int GenerateXMLCode(int index) { return GenerateCode(index, kDocumentationGenerator); }
