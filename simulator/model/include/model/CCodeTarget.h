// One target of a code generator (CodeGenerator.h): a named recipe read from
// a section of a "targets.ini" file. It says which template files to expand,
// where the templates lie and where the results go, which commands run
// before and after the expansion, which integration methods it supports and
// which tokens it adds; it also keeps the submodel it generates for, its line
// ends and the variables of that submodel that the host asks for.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "foundation/TemplatePreprocessor.h"
#include "platform/export.h"

class CodeGenerator;
class Variable;

// A command of a target: its text and how it runs (1 wait for it, 2 start
// it and go on, 3 start the whole text as a program and go on, 4 wait for
// it and stop the list when it fails); -1 until read.
struct UserCommand {
    UserCommand() = default;
    UserCommand(const MyString& text, int kind) : command(text), kind(kind) {}
    MyString command;
    int kind = -1;
};

class VELTRA_EXPORT CCodeTarget {
public:
    // The target name starts as the section name.
    CCodeTarget(CodeGenerator* generator, const MyString& sectionName);
    ~CCodeTarget();
    CCodeTarget(const CCodeTarget&) = delete;
    CCodeTarget& operator=(const CCodeTarget&) = delete;

    CodeGenerator* GetGenerator() const { return generator; }
    void GetName(MyString& out) const { out.Assign(name); }
    void GetSectionName(MyString& out) const { out.Assign(name); }
    void GetTargetName(MyString& out) const { out.Assign(targetName); }
    void GetDescription(MyString& out) const { out.Assign(description); }
    void SetDescription(const wchar_t* text) { description.AssignWide(text ? text : L""); }
    void GetSubmodelName(MyString& out) const { out.Assign(submodelName); }
    // Stores the path and brings the generator's SUBMODEL_NAME token in line
    // (whether or not this target is the selected one).
    void SetSubmodelName(const wchar_t* path);
    // The folder the generated files go to; it may hold tokens.
    void SetTargetDirectory(const wchar_t* folder) { targetDirectory.AssignWide(folder ? folder : L""); }
    void GetTargetDirectory(MyString& out) const { out.Assign(targetDirectory); }
    // The full path of the "targets.ini" that defined the target.
    void GetDescriptionFile(MyString& out) const { out.Assign(descriptionFile); }
    void SetDescriptionFile(const MyString& path) { descriptionFile.Assign(path); }
    void GetIconFile(MyString& out) const { out.Assign(iconFile); }
    const MyDeepDeleteArray<MyString*>& GetTemplateFiles() const { return templateFiles; }
    const MyDeepDeleteArray<MyString*>& GetIntegrationMethods() const { return integrationMethods; }
    const MyDeepDeleteArray<UserCommand*>& GetPreCommands() const { return preCommands; }
    const MyDeepDeleteArray<UserCommand*>& GetPostCommands() const { return postCommands; }

    // The target's own tokens: 1 and the value of the first of exactly that
    // name, else 0.
    int GetKeyword(const MyString& keyword, MyString& value) const;
    void SetKeyword(const wchar_t* keyword, const wchar_t* value);
    const MyArray<keywordStruct*>& GetKeywords() const { return keywords; }
    // The tokens every target starts with, before its own lines: names and
    // array prefixes of the generated code, the tolerances and step sizes
    // of the model's current variable-step method, the simulator's event
    // delta and the library's version.
    void SetDefaultKeywords();

    // Applies one line of the target's section ("key = value"); keys are
    // compared without case, unknown keys and lines without "=" are ignored.
    // A token key ("%NAME%") whose last "%" is its first or second character
    // is refused with a message.
    void ParseLine(const MyString& line);

    // The first existing file of the icon's search places (itself, beside the
    // description file, in the template folder there, in the generator's
    // search folder); 1 and its path, else 0.
    int GetIconFilePath(MyString& path) const;

    // The variable lists from the model's favourites: all of them for a
    // target without submodel, else those whose names begin with the
    // submodel's path (compared with case). 0 without generator or model.
    int UpdateFavorites();
    const MyArray<Variable*>& GetOutputVariables() const { return outputVariables; }
    const MyArray<Variable*>& GetInputParameters() const { return inputParameters; }

    // ---- The generation run (CodeGeneration.cpp) ----
    // The template folder: the stored text with the generator's tokens
    // expanded (the expansion is stored back when it replaced a token).
    // With resolve, a relative folder is looked for beside the description
    // file: that folder joined with the text when it exists, else the
    // description file's folder when it exists, else the text.
    void GetTemplateDirectory(MyString& out, int resolve);
    // The target folder (expanded) made the commands' working folder,
    // cleared when the target asks for it, then the pre-commands; 1 when
    // they ran to their end.
    int PrepareTargetDirectory();
    // Runs a command list in the target folder; 1 when it ran to its end.
    int RunCommands(const MyDeepDeleteArray<UserCommand*>& commands);
    // Expands every template file into the target folder; 1 when all were
    // written (also for no template files).
    int GenerateFiles();
    // Expands one template file (its name may hold tokens, a subfolder or an
    // absolute path); 1 when written.
    int GenerateFile(const MyString& name);
    // The target's line end: "\r\n", "\r" or "\n" by the newline kind.
    const wchar_t* NewLineSequence() const;

    // ---- The integration method (CodeGenerationMethod.cpp) ----
    // 1 when the (possibly replaced) method name is accepted; asks the user
    // (or warns in script mode) when the name does not fit the target.
    int CheckIntegrationMethod(MyString& name);
    // 1 and a method of the target's list to propose, else 0.
    int FindCompatibleIntegrationMethod(MyString& name);

    MyString targetName;
    // 0 CR LF, 1 CR, 2 LF.
    int newLineCharacter = 0;
    // 1 when the target generates for a submodel the user chooses.
    int submodelSelection = 1;
    // 1 when the generated files are listed in the model's log at the end.
    int showResults = 1;
    // 1 when the files directly in the target folder are deleted before the
    // pre-commands run.
    int clearTargetDirectory = 0;

private:
    // The working folder of the commands of a run: the expanded target
    // folder once PrepareTargetDirectory made it so, else empty (the
    // process's own). Relative paths met after that are taken from it.
    friend class CodeGenerator;
    MyString ResolveAgainstWorkingFolder(const MyString& path) const;
    int EmptyTargetDirectory(const MyString& folder);

    CodeGenerator* generator;
    MyString name;
    MyString description;
    MyString descriptionFile;
    MyString templateDirectory;
    MyString targetDirectory;
    MyString iconFile;
    MyString submodelName;
    MyDeepDeleteArray<MyString*> templateFiles;
    MyDeepDeleteArray<MyString*> integrationMethods;
    MyDeepDeleteArray<UserCommand*> preCommands;
    MyDeepDeleteArray<UserCommand*> postCommands;
    MyDeepDeleteArray<keywordStruct*> keywords;
    MyString workingFolder;
    // Not owned.
    MyArray<Variable*> outputVariables;
    MyArray<Variable*> inputParameters;
};
