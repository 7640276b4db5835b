// The model's side of the equation generation: the constraint parameters,
// the generator's lists and the building blocks the elements call.
#include "multibody/BodyEditor.h"
#include "multibody/EquationTree.h"
#include "multibody/OperatorNodes.h"
#include "multibody/VariableNodes.h"

namespace {

// The parameter of a field, made on the first request after a reset.
ParameterNode* ConstraintParameter(ParameterNode*& node, const wchar_t* name, double value, EquationTree* tree) {
    // Name, value and tree count only for the call that makes the node. A spring or damper value
    // changed afterwards reaches the equations only once ClearGenerationData has reset the field.
    if (!node) {
        node = new ParameterNode(name, tree);
        node->SetValueAt(value, 0, 0);
    }
    return node;
}

} // namespace

ParameterNode* BodyEditor::GetRotSpringParameter(EquationTree* tree) {
    return ConstraintParameter(RotSpringParameter, L"constraintRotSpringK", RotSpringConstraintValue, tree);
}

ParameterNode* BodyEditor::GetRotDamperParameter(EquationTree* tree) {
    return ConstraintParameter(RotDamperParameter, L"constraintRotDamperD", RotDamperConstraintValue, tree);
}

ParameterNode* BodyEditor::GetTransSpringParameter(EquationTree* tree) {
    return ConstraintParameter(TransSpringParameter, L"constraintTransSpringK", TransSpringConstraintValue, tree);
}

ParameterNode* BodyEditor::GetTransDamperParameter(EquationTree* tree) {
    return ConstraintParameter(TransDamperParameter, L"constraintTransDamperD", TransDamperConstraintValue, tree);
}

// Forgets the nodes without deleting them. It has to run before equations are built in another
// tree, since ConstraintParameter would otherwise hand out a node made for the former one.
void BodyEditor::ClearGenerationData() {
    VelocityNode = nullptr;
    PNode = nullptr;
    PDotNode = nullptr;
    PDotBodiesNode = nullptr;
    RotSpringParameter = nullptr;
    RotDamperParameter = nullptr;
    TransSpringParameter = nullptr;
    TransDamperParameter = nullptr;
    GenerationList1.RemoveAll();
    GenerationList2.RemoveAll();
    GenerationList3.RemoveAll();
    GenerationList4.RemoveAll();
    GenerationList5.RemoveAll();
}

int BodyEditor::GenerateModel(const MyString& name, const MyString& description,
                              const MyString& implementationHeader, MyString& output, double version) {
    const int result = GenerateSubmodelText(name, description, implementationHeader, output, version);
    // The editing hierarchy is rebuilt whatever the result; the reason of a
    // failure outlives it.
    const MyString reason(ErrorText);
    // The walk inside CreateHierarchy empties the error text, which is why the reason is copied
    // before this call. The rebuild's own result is not passed on; the caller gets that of the
    // generation.
    CreateHierarchy(0);
    if (!result) ErrorText.Assign(reason);
    return result;
}

// No terms give a zero node, so the caller gets an expression even then. A single term is returned
// as it is, and a, b, c become (a + b) + c.
ExpressionNode* BodyEditor::CreateSumOfTerms(const MyArray<ExpressionNode*>& terms, EquationTree* tree) {
    if (terms.GetCount() == 0) return new ZeroNode(tree);
    ExpressionNode* sum = terms[0];
    for (int i = 1; i < terms.GetCount(); ++i)
        sum = new PlusNode(sum, terms[i], tree);
    return sum;
}

void BodyEditor::AddHingePortEquations(int position, ExpressionNode* transform, ExpressionNode* wrench,
                                       ExpressionNode* flow, EquationTree* tree, int useTransform) {
    // A negative position has no entry in the lists: the flow is set equal to zero and the wrench
    // adds no term.
    if (position < 0) {
        if (flow) new EquationNode(flow, new ZeroNode(tree), tree, 1);
        return;
    }
    if (flow) {
        ExpressionNode* twist = position < GenerationList5.GetCount() ? GenerationList5[position] : nullptr;
        // The order of the factors matters, as these are matrix products. The flow is transform *
        // twist and the term below is wrench * transform * jacobian, so the same transform serves
        // both sides, and wrench * flow equals wrench * transform * twist.
        ExpressionNode* right = useTransform ? new MultiplyNode(transform, twist, tree) : twist;
        new EquationNode(flow, right, tree, 1);
    }
    if (wrench) {
        ExpressionNode* jacobian = position < GenerationList1.GetCount() ? GenerationList1[position] : nullptr;
        ExpressionNode* left = useTransform ? new MultiplyNode(wrench, transform, tree) : wrench;
        // The wrench makes no equation here; its term is only collected, and stays in the list
        // until ClearGenerationData empties it.
        GenerationList3.Add(new MultiplyNode(left, jacobian, tree));
    }
}

ExpressionNode* BodyEditor::GetGenerationList1Entry(int index) const {
    // With 3 entries, index 2 is the last that gives a node; 3 and -1 give nullptr, which the
    // caller has to expect.
    return index >= 0 && index < GenerationList1.GetCount() ? GenerationList1[index] : nullptr;
}
