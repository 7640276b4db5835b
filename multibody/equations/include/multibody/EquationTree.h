// The tree of one generated submodel: its equations are the roots; it keeps
// the declared variables, texts added verbatim, and writes the equation part
// of the submodel in the model language.
#pragma once

#include <vector>

#include "multibody/Graph.h"

class BaseVariableNode;

class EquationTree : public Tree, public HierarchyInterface {
public:
    EquationTree() : Tree(L"") {}
    ~EquationTree() override;

    const wchar_t* GetClassName() const override { return L"EquationTree"; }
    // Each equation into initial (section 2), final (6) or ordinary.
    void WriteEquations(MyString& initial, MyString& ordinary, MyString& final) override;
    int GetOneBasedIndices() const override { return oneBased; }

    virtual void RegisterVariable(BaseVariableNode* node) { declared.push_back(node); }
    virtual void UnregisterVariable(BaseVariableNode* node);
    virtual void SetOneBasedIndices(int flag) { oneBased = flag; }
    virtual void SetExtraVariables(const MyString& text) { extraVariables.Assign(text); }
    virtual void SetExtraParameters(const MyString& text) { extraParameters.Assign(text); }
    // These three drop trailing white space.
    virtual void SetExtraInitialEquations(const MyString& text);
    virtual void SetExtraEquations(const MyString& text);
    virtual void SetExtraFinalEquations(const MyString& text);
    // Appends the sections "constants", "variables", "parameters",
    // "initialequations", "equations", "finalequations" that hold something.
    virtual void WriteModelText(MyString& text);

    const std::vector<BaseVariableNode*>& GetDeclaredVariables() const { return declared; }

protected:
    void ForgetNode(Node* node) override;

private:
    std::vector<BaseVariableNode*> declared;
    int oneBased = 1;
    MyString extraVariables, extraParameters, extraInitialEquations, extraEquations, extraFinalEquations;
};
