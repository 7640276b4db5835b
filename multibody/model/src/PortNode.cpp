/*
 * Holds a port's declaration: its name, a domain number and its variables in the order they were
 * added.
 */
#include "multibody/PortNode.h"

namespace {

// The order is fixed by the numbers Port3D::GetTypeDomain returns; moving an entry would give
// ports another domain.
constexpr const wchar_t* kDomainNames[] = {
    L"signal",   L"power",    L"mechanical", L"translation",   L"rotation",       L"pneumatic",       L"thermal",
    L"electric", L"hydraulic", L"magnetic",  L"pseudoThermal", L"pseudoThermalH", L"pseudoHydraulic", L"pseudoPneumatic",
};

} // namespace

PortNode::PortNode(const wchar_t* name, int domain) : Domain(domain) { Name.AssignWide(name ? name : L""); }

void PortNode::AddVariable(PortVariableNode* variable) { Variables.Add(variable); }

void PortNode::AddVariablePair(PortVariableNode* first, PortVariableNode* second) {
    Variables.Add(first);
    Variables.Add(second);
}

// Domain 4 gives "rotation"; a number outside the table gives an empty text, not null.
const wchar_t* PortNode::GetDomainName() const {
    constexpr int count = sizeof(kDomainNames) / sizeof(kDomainNames[0]);
    return Domain >= 0 && Domain < count ? kDomainNames[Domain] : L"";
}
