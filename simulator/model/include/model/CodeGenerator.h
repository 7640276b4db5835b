// A model's generator of code or documentation from its equations: kind 0
// writes C code, 1 MATLAB code, 2 documentation. A model keeps one of each
// kind. A generator holds the targets of its kind (CCodeTarget.h), the index
// of the selected one (-1 for none) and its tokens: named texts that
// replace %NAME% in templates, which the host hands in before it generates.
// Token names are compared with case. A generator is used on one thread at
// a time (the host's, or the dialog's on it).
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "foundation/TemplatePreprocessor.h"
#include "platform/export.h"

class CCodeTarget;
class Model;

enum CodeGeneratorKind {
    kCCodeGenerator = 0,
    kMatlabCodeGenerator = 1,
    kDocumentationGenerator = 2,
};

class VELTRA_EXPORT CodeGenerator {
public:
    CodeGenerator(Model* model, int kind) : model(model), kind(kind) {}
    // Deletes the targets from last to first, then the tokens.
    virtual ~CodeGenerator();
    CodeGenerator(const CodeGenerator&) = delete;
    CodeGenerator& operator=(const CodeGenerator&) = delete;

    int GetKind() const { return kind; }
    Model* GetModel() const { return model; }

    // ---- Targets ----
    // Replaces the targets by those of the kind's description files; 1 when
    // at least one was loaded. The description files are read by the
    // target loader that comes with the generation run; until then no
    // target is loaded.
    int LoadTargets();
    // The targets file of a folder (its targets.ini, or the .ini file
    // named) in place of the targets; 1 when read. Read by the same loader
    // as LoadTargets: until then nothing is read and the targets stay (0).
    int LoadTargetsFromFolder(const MyString& folder);
    // The folders of the kind's target description files, where template
    // folders may lie (the loader configures them).
    void AddTargetFolder(const MyString& folder);
    const MyDeepDeleteArray<MyString*>& GetTargetFolders() const { return targetFolders; }
    // Appends a target; the generator owns it.
    void AddTarget(CCodeTarget* target);
    // The index of the target of a target name, else of a section name
    // (compared with case); -1 when none.
    int FindTarget(const wchar_t* name) const;
    int GetTargetCount() const { return targets.GetCount(); }
    CCodeTarget* GetTarget(int index) const;
    // -1 (or no targets) selects none; an index past the end selects the
    // first. The token SUBMODEL_NAME follows the selected target's submodel.
    void SelectTarget(int index);
    int GetSelectedIndex() const { return selectedTarget; }
    // Null when none is selected or the index lies outside the targets.
    CCodeTarget* GetSelectedTarget() const;

    // ---- Tokens ----
    // The first token of exactly that name takes the value; else a new one
    // is appended.
    void AddKeyword(const wchar_t* name, const wchar_t* value);
    void SetKeyword(const wchar_t* name, const wchar_t* value) { AddKeyword(name, value); }
    void ClearKeywords();
    const MyArray<keywordStruct*>& GetKeywords() const { return keywords; }
    // The first token's value of a name: 1, else 0 with the value untouched.
    int GetKeyword(const wchar_t* name, MyString& value) const;
    // Removes the first token of a name.
    void RemoveKeyword(const wchar_t* name);
    // SUBMODEL_NAME from a submodel path: its last part, or no token for an
    // empty path.
    void UpdateSubmodelToken(const MyString& submodelPath);

    // ---- Generation and the target's variables ----
    // The generation run of the selected target: 0 without one. The run
    // itself (templates, commands) comes with the generation dialogs; until
    // then it generates nothing and answers 0.
    int Generate();
    // The selected target's variable lists from the model's favourites; 0
    // without selected target.
    int UpdateFavorites();
    // The n-th output variable or input parameter of the selected target:
    // its name without element index and its 0-based row and column (-1,
    // -1 for a scalar); 1. Without selected target the name is emptied and
    // 0 returned; for n outside the list 0 with the name untouched.
    int GetNthOutputVariable(int n, MyString& name, int* row, int* column) const;
    int GetNthInputParameter(int n, MyString& name, int* row, int* column) const;

private:
    Model* model;
    int kind;
    MyDeepDeleteArray<keywordStruct*> keywords;
    MyArray<CCodeTarget*> targets;
    MyDeepDeleteArray<MyString*> targetFolders;
    int selectedTarget = -1;
};
