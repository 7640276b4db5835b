// A model's generator of code or documentation from its equations: kind 0
// writes C code, 1 MATLAB code, 2 documentation. A model keeps one of each
// kind. A generator holds the targets of its kind (CCodeTarget.h), the index
// of the selected one (-1 for none) and its tokens: named texts that
// replace %NAME% in templates, target folders and commands, which the host
// hands in before it generates. Token names are compared with case. A
// generator is used on one thread at a time (the host's, or the dialog's on
// it).
//
// Commands of a target never pass through a shell: a command line is split
// into words (blanks separate, double quotes group, nothing else is special),
// then each word is expanded, so a token's value stays inside one argument
// whatever it holds. A target that needs a pipeline ships a script in its
// template folder.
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
    // Replaces the targets by those of the kind's description files: the
    // profile value of the kind in "tools\code generation" (default: the
    // kind's folder below the installation folder), split at ";" and ",".
    // Each entry is read (a folder through its "targets.ini"), then every
    // folder directly inside the entry's folder. The selected index is kept.
    // 1 when at least one target was loaded.
    int LoadTargets();
    // Appends the targets of one description file: the path itself when its
    // extension is exactly "ini", else its "targets.ini". 1 when the file was
    // read and holds a "targets" section (also an empty one).
    int LoadTargetFile(const MyString& path);
    int LoadTargetsFromFolder(const MyString& folder) { return LoadTargetFile(folder); }
    // The folders the kind's description files are configured in, where
    // template folders may lie, and those added.
    void AddTargetFolder(const MyString& folder);
    const MyDeepDeleteArray<MyString*>& GetTargetFolders() const;
    // Appends a target; the generator owns it.
    void AddTarget(CCodeTarget* target);
    // The first target of a target name, else of a section name (compared
    // with case); null when none.
    CCodeTarget* FindTarget(const wchar_t* name) const;
    int GetTargetCount() const { return targets.GetCount(); }
    CCodeTarget* GetTarget(int index) const;
    int GetTargetIndex(const CCodeTarget* target) const;
    // -1 (or no targets) selects none; an index past the end selects the
    // first. The token SUBMODEL_NAME follows the selected target's submodel.
    void SelectTarget(int index);
    // Selects a target of the list as SelectTarget does (null selects none):
    // 1, or 0 for a target not in the list, the selection unchanged.
    int SelectTargetObject(CCodeTarget* target);
    int SelectTarget(CCodeTarget* target) { return SelectTargetObject(target); }
    int GetSelectedIndex() const { return selectedTarget; }
    // Null when none is selected or the index lies outside the targets.
    CCodeTarget* GetSelectedTarget() const;
    // The description file last read ("" before and after a failed read);
    // icons are also looked for beside it.
    const MyString& GetLastDescriptionFile() const { return lastDescriptionFile; }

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
    // The text with the generator's tokens expanded (ReplaceKeywords of the
    // template preprocessor); 1 when the first reference named a token.
    int ReplaceKeywords(const MyString& text, MyString& result, int once) const;

    // ---- Generation and the target's variables ----
    // The generation run of the selected target (CodeGeneration.cpp): the
    // run's tokens, the target folder (asked for or created), the
    // pre-commands, every template file, the post-commands and the list of
    // files in the log. 1 when everything succeeded.
    int Generate();
    // Copies the selected target's tokens into the generator and sets
    // TEMPLATENAME, TEMPLATEDIR, TEMPLATE_DIR, TOKENNAMES and TOKENS.
    void AddTargetKeywords();
    // The integration method of the run (CodeGenerationMethod.cpp): checks
    // it against the selected target and sets its name, step sizes and
    // tolerances as tokens; 0 when the run must stop.
    int SetIntegrationMethodKeywords();
    // The selected target's variable lists from the model's favourites; 0
    // without selected target.
    int UpdateFavorites();
    // The n-th output variable or input parameter of the selected target:
    // its name without element index and its 0-based row and column (-1,
    // -1 for a scalar); 1. Without selected target the name is emptied and
    // 0 returned; for n outside the list 0 with the name untouched.
    int GetNthOutputVariable(int n, MyString& name, int* row, int* column) const;
    int GetNthInputParameter(int n, MyString& name, int* row, int* column) const;

    // ---- Reports ----
    // In script mode the text goes to the model's log as an error; else it is
    // shown in a box with an OK button under the caption.
    void ReportError(const wchar_t* text, const wchar_t* caption) const;
    // An error in the model's log (nothing without a model).
    void LogError(const wchar_t* text) const;
    // Yes/No/Cancel under the caption; in script mode nothing is asked, the
    // text goes to the log as a warning and the answer is Yes. True for Yes.
    bool AskYesNoCancel(const wchar_t* question, const wchar_t* warning, const wchar_t* caption) const;
    bool InScriptMode() const;

private:
    Model* model;
    int kind;
    MyDeepDeleteArray<keywordStruct*> keywords;
    MyArray<CCodeTarget*> targets;
    // The folders added; GetTargetFolders adds the configured ones.
    MyDeepDeleteArray<MyString*> addedFolders;
    mutable MyDeepDeleteArray<MyString*> targetFolders;
    MyString lastDescriptionFile;
    int selectedTarget = -1;
};
