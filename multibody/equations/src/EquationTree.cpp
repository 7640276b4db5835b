// The equation tree: declared variables, sections and the model text.
#include "multibody/EquationTree.h"

#include <algorithm>

#include "multibody/ExpressionNode.h"
#include "multibody/VariableNodes.h"

namespace {

void StoreTrimmedRight(MyString& target, const MyString& text) {
    target.Assign(text);
    target.TrimRight();
}

bool HoldsMoreThanWhiteSpace(const MyString& text) {
    MyString trimmed(text);
    trimmed.Trim();
    return !trimmed.IsEmpty();
}

} // namespace

EquationTree::~EquationTree() {
    declared.clear();
    Clear();
}

void EquationTree::UnregisterVariable(BaseVariableNode* node) {
    auto at = std::find(declared.begin(), declared.end(), node);
    if (at != declared.end()) declared.erase(at);
}

void EquationTree::ForgetNode(Node* node) {
    declared.erase(std::remove(declared.begin(), declared.end(), node), declared.end());
    Tree::ForgetNode(node);
}

void EquationTree::SetExtraInitialEquations(const MyString& text) {
    StoreTrimmedRight(extraInitialEquations, text);
}

void EquationTree::SetExtraEquations(const MyString& text) {
    StoreTrimmedRight(extraEquations, text);
}

void EquationTree::SetExtraFinalEquations(const MyString& text) {
    StoreTrimmedRight(extraFinalEquations, text);
}

void EquationTree::WriteEquations(MyString& initial, MyString& ordinary, MyString& final) {
    for (TreeNode* root : Roots()) {
        MyString line;
        root->WriteText(line);
        if (line.IsEmpty()) continue;
        ExpressionNode* equation = dynamic_cast<ExpressionNode*>(root);
        int section = equation ? equation->GetSection() : kOrdinarySection;
        MyString& target = section == kInitialSection ? initial : section == kFinalSection ? final : ordinary;
        target.AppendWide(L"\t");
        target.Append(line);
        target.AppendWide(L"\n");
    }
}

void EquationTree::WriteModelText(MyString& text) {
    MyString constants, parameters, variables;
    auto declare = [this](int kind, MyString& section) {
        for (BaseVariableNode* node : declared) {
            if (node->GetKind() != kind) continue;
            MyString line;
            node->WriteDeclaration(line);
            section.Append(line);
            section.AppendWide(L"\n");
        }
    };
    auto appendLine = [](MyString& section, const MyString& extra) {
        if (extra.IsEmpty()) return;
        section.Append(extra);
        section.AppendWide(L"\n");
    };
    declare(kConstantNode, constants);
    declare(kParameterNode, parameters);
    appendLine(parameters, extraParameters);
    declare(kVariableNode, variables);
    appendLine(variables, extraVariables);

    MyString initial, ordinary, final;
    WriteEquations(initial, ordinary, final);
    appendLine(initial, extraInitialEquations);
    appendLine(ordinary, extraEquations);
    appendLine(final, extraFinalEquations);

    auto section = [&text](const wchar_t* heading, const MyString& body) {
        if (body.IsEmpty()) return;
        text.AppendWide(heading);
        text.Append(body);
    };
    section(L"constants\n", constants);
    section(L"variables\n", variables);
    section(L"parameters\n", parameters);
    section(L"initialequations\n", initial);
    section(L"equations\n", ordinary);
    if (HoldsMoreThanWhiteSpace(final)) section(L"finalequations\n", final);
}
