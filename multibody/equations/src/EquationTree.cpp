// The equation tree: declared variables, sections and the model text.
#include "multibody/EquationTree.h"

#include <algorithm>
#include <climits>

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

// The group of a root: initial, final or ordinary (every other section and
// a root that is no expression).
int SectionGroup(TreeNode* root) {
    ExpressionNode* equation = dynamic_cast<ExpressionNode*>(root);
    const int section = equation ? equation->GetSection() : kOrdinarySection;
    return section == kInitialSection || section == kFinalSection ? section : kOrdinarySection;
}

} // namespace

EquationTree::~EquationTree() {
    declared.clear();
    declaredCounts.clear();
    Clear();
}

void EquationTree::RegisterVariable(BaseVariableNode* node) {
    declared.push_back(node);
    if (declaredCounted) ++declaredCounts[node];
}

void EquationTree::UnregisterVariable(BaseVariableNode* node) {
    auto at = std::find(declared.begin(), declared.end(), node);
    if (at == declared.end()) return;
    declared.erase(at);
    if (!declaredCounted) return;
    auto count = declaredCounts.find(node);
    if (count != declaredCounts.end() && --count->second == 0) declaredCounts.erase(count);
}

void EquationTree::ForgetNode(Node* node) {
    if (!declared.empty()) {
        if (!declaredCounted) {
            for (BaseVariableNode* variable : declared)
                ++declaredCounts[variable];
            declaredCounted = true;
        }
        if (declaredCounts.erase(node))
            declared.erase(std::remove(declared.begin(), declared.end(), node), declared.end());
    }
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

int EquationTree::WriteSectionLines(int group, const wchar_t* heading, MyString& text) {
    int written = 0;
    for (TreeNode* root : Roots()) {
        if (text.GetLength() > textLimit) break;
        if (SectionGroup(root) != group) continue;
        MyString line;
        root->WriteText(line);
        if (line.IsEmpty()) continue;
        if (!written && heading) text.AppendWide(heading);
        written = 1;
        text.AppendWide(L"\t");
        text.Append(line);
        text.AppendWide(L"\n");
    }
    return written;
}

void EquationTree::WriteEquations(MyString& initial, MyString& ordinary, MyString& final) {
    WriteSectionLines(kInitialSection, nullptr, initial);
    WriteSectionLines(kOrdinarySection, nullptr, ordinary);
    WriteSectionLines(kFinalSection, nullptr, final);
}

void EquationTree::WriteModelText(MyString& text) {
    WriteModelTextWithin(text, INT_MAX);
}

// The equation sections go straight into the text, each heading before its
// first line: a generated submodel is mostly equations, and a copy of them
// per section would double what a large one holds in memory.
int EquationTree::WriteModelTextWithin(MyString& text, int limit) {
    textLimit = limit;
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

    MyString final;
    WriteSectionLines(kFinalSection, nullptr, final);
    appendLine(final, extraFinalEquations);

    auto section = [&text](const wchar_t* heading, const MyString& body) {
        if (body.IsEmpty()) return;
        text.AppendWide(heading);
        text.Append(body);
    };
    auto equations = [&](int group, const wchar_t* heading, const MyString& extra) {
        if (!WriteSectionLines(group, heading, text) && !extra.IsEmpty()) text.AppendWide(heading);
        appendLine(text, extra);
    };
    section(L"constants\n", constants);
    section(L"variables\n", variables);
    section(L"parameters\n", parameters);
    equations(kInitialSection, L"initialequations\n", extraInitialEquations);
    equations(kOrdinarySection, L"equations\n", extraEquations);
    if (HoldsMoreThanWhiteSpace(final)) section(L"finalequations\n", final);
    textLimit = INT_MAX;
    return text.GetLength() <= limit;
}
