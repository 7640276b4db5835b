// One port declaration of the generated submodel: its name, domain,
// direction and port variables. The node owns its list, not the variable
// nodes, which belong to the equation tree.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class PortVariableNode;

class PortNode {
public:
    // Domain 0 is a signal port, 1-13 a power port; the node starts as an
    // input.
    PortNode(const wchar_t* name, int domain);
    PortNode(const PortNode&) = delete;
    PortNode& operator=(const PortNode&) = delete;

    void AddVariable(PortVariableNode* variable);
    // The effort first, then the flow.
    void AddVariablePair(PortVariableNode* first, PortVariableNode* second);
    void GetName(MyString& out) const { out.Assign(Name); }
    // The keyword of the domain; the empty text outside 0-13.
    const wchar_t* GetDomainName() const;

    int GetDomain() const { return Domain; }
    int GetIsInput() const { return IsInput; }
    void SetIsInput(int value) { IsInput = value; }
    const MyArray<PortVariableNode*>& GetVariables() const { return Variables; }

private:
    MyString Name;
    int Domain;
    int IsInput = 1;
    MyArray<PortVariableNode*> Variables;
};
