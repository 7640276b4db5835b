// One target of a code generator (CodeGenerator.h): a named recipe for the
// files to generate, with tokens of its own, the submodel it generates for,
// its line ends and the variables of that submodel that the host asks for.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "foundation/TemplatePreprocessor.h"
#include "platform/export.h"

class CodeGenerator;
class Variable;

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
    void GetSubmodelName(MyString& out) const { out.Assign(submodelName); }
    // Stores the path and brings the generator's SUBMODEL_NAME token in line.
    void SetSubmodelName(const wchar_t* path);
    // The folder the generated files go to.
    void SetTargetDirectory(const wchar_t* folder) { targetDirectory.AssignWide(folder ? folder : L""); }
    void GetTargetDirectory(MyString& out) const { out.Assign(targetDirectory); }

    // The target's own tokens: 1 and the value of the first of exactly that
    // name, else 0.
    int GetKeyword(const MyString& keyword, MyString& value) const;
    void SetKeyword(const wchar_t* keyword, const wchar_t* value);

    // The variable lists from the model's favourites: all of them for a
    // target without submodel, else those whose names begin with the
    // submodel's path (compared with case). 0 without generator or model.
    int UpdateFavorites();
    const MyArray<Variable*>& GetOutputVariables() const { return outputVariables; }
    const MyArray<Variable*>& GetInputParameters() const { return inputParameters; }

    MyString targetName;
    // 0 CR LF, 1 CR, 2 LF.
    int newLineCharacter = 0;
    // 1 when the target generates for a submodel the user chooses.
    int submodelSelection = 1;

private:
    CodeGenerator* generator;
    MyString name;
    MyString submodelName;
    MyString targetDirectory;
    MyDeepDeleteArray<keywordStruct*> keywords;
    // Not owned.
    MyArray<Variable*> outputVariables;
    MyArray<Variable*> inputParameters;
};
