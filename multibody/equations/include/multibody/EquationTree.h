// The tree of one generated submodel: its equations are the roots; it keeps
// the declared variables, texts added verbatim, and writes the equation part
// of the submodel in the model language.
#pragma once

#include <climits>
#include <unordered_map>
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

    virtual void RegisterVariable(BaseVariableNode* node);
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
    // As WriteModelText, but a text that holds more than limit characters
    // (those it held before included) stops growing at the next equation:
    // 0 then, the text cut off somewhere past the limit; else 1.
    int WriteModelTextWithin(MyString& text, int limit);

    const std::vector<BaseVariableNode*>& GetDeclaredVariables() const { return declared; }

protected:
    void ForgetNode(Node* node) override;
    // Appends "\t", the text and "\n" of each root of the section group
    // (initial, final, or ordinary for any other), in their order, with the
    // heading (when given) before the first; 1 when it wrote one.
    int WriteSectionLines(int group, const wchar_t* heading, MyString& text);

private:
    std::vector<BaseVariableNode*> declared;
    // How often each node stands in declared (made at the first deletion),
    // so that forgetting a node that is not declared does not search them.
    std::unordered_map<const Node*, size_t> declaredCounts;
    bool declaredCounted = false;
    int oneBased = 1;
    // The limit of the text being written (WriteModelTextWithin).
    int textLimit = INT_MAX;
    MyString extraVariables, extraParameters, extraInitialEquations, extraEquations, extraFinalEquations;
};
