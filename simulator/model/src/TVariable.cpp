// Leaves of the variable trees.

#include "model/TVariable.h"

#include "model/Variable.h"

TVariable::TVariable(const MyString& leafName, Variable* variable, int alias, int firstOfSeveral)
    : TreeNode(leafName), variable(variable), alias(alias), firstOfSeveral(firstOfSeveral) {
    if (!variable) return;
    attribute = variable->GetAttributeA();
    marked = variable->GetAttributeC() == 1 ? 1 : 0;
    Variable* owner = variable->GetRootVariable() ? variable->GetRootVariable() : variable;
    owner->RegisterTreeVariable(this);
}

TVariable::~TVariable() { Variable::ReleaseTreeVariable(this); }

void TVariable::TakeValuesFrom(const TVariable& other) {
    attribute = other.attribute;
    marked = other.marked;
}
