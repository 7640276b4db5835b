// A body's share of the generated submodel: where it is (AbsH, and the
// centre of mass when that lies elsewhere) and its mass properties.
#include "foundation/MyMatrix.h"
#include "multibody/Body3D.h"
#include "multibody/HingePoint3D.h"
#include "GenerationNodes.h"

using generation::Equation;
using generation::MakeVariable;
using generation::Named;

// Adds the body's absolute placement and its mass properties to the equation tree, then passes the
// call on to its other hinge points. The attached hinge point must have generated first, because
// its AbsH node is a factor of the body's own. A failing hinge point ends the recursion with 0,
// and nodes made before it stay in the tree.
int Body3D::GenerateEquations(EquationTree* tree) {
    Primitive3DObject* attached = GetAttachedElement();
    ExpressionNode* absH = CreateAbsHNode(tree);
    if (attached) {
        MyString name;
        GetRelHName(name);
        ParameterNode* relH = MakeVariable<ParameterNode>(name, 4, 4, 1, tree);
        GetHMatrix(attached, relH->GetValueData(), 0);
        RelHNode = relH;
        Equation(absH, new MultiplyHNode(attached->GetAbsHNode(), relH, tree), tree);
    } else {
        ParameterNode* placement = MakeVariable<ParameterNode>(Named(Name, L"\\H"), 4, 4, 1, tree);
        GetHMatrix(nullptr, placement->GetValueData(), 0);
        Equation(absH, placement, tree);
    }
    if (!Inertia.IsCOMAtReference()) GenerateCOMEquations(tree);

    ParameterNode* inertia = MakeVariable<ParameterNode>(Named(Name, L"\\I"), 6, 6, 1, tree);
    MyMatrix perMass(6, 6);
    // The mass is left out of this matrix because the equation below multiplies it in: with mass
    // 2, an entry of 0.5 becomes 1 in mass_x_I.
    Inertia.GetInertiaMatrix(perMass, 0, 1);
    inertia->SetValue(perMass);
    InertiaNode = inertia;
    ParameterNode* mass = new ParameterNode(Named(Name, L"\\mass").Text(), tree);
    mass->SetValueAt(Inertia.Mass, 0, 0);
    if (Inertia.GetGenerateGlobalParam()) mass->SetGlobal(1);
    MassNode = mass;
    VariableNode* massInertia = MakeVariable<VariableNode>(Named(Name, L"\\mass_x_I"), 6, 6, 1, tree);
    MassInertiaNode = massInertia;
    Equation(massInertia, new MultiplyNode(mass, inertia, tree), tree);

    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        HingePoint3D* hingePoint = HingePoints[i];
        // The attached hinge point is where the recursion came from; generating it again would
        // lead back up the tree.
        if (!hingePoint || hingePoint == attached) continue;
        if (!hingePoint->GenerateEquations(tree)) return 0;
    }
    return 1;
}

// Needs AbsHNode, so GenerateEquations calls it only after CreateAbsHNode.
ExpressionNode* Body3D::GenerateCOMEquations(EquationTree* tree) {
    MyString absName;
    GetAbsHName(absName);
    VariableNode* com = MakeVariable<VariableNode>(Named(absName, L"COM"), 4, 4, 0, tree);
    COMAbsHNode = com;
    MyString relName;
    GetRelHName(relName);
    ParameterNode* relCom = MakeVariable<ParameterNode>(Named(relName, L"COM"), 4, 4, 1, tree);
    MyMatrix frame(4, 4);
    Inertia.GetCOMHMatrix(frame);
    // Adding 0 writes zeros without their sign.
    for (int i = 0; i < 16; ++i)
        frame.values[i] += 0.0;
    relCom->SetValue(frame);
    Equation(com, new MultiplyHNode(AbsHNode, relCom, tree), tree);
    return com;
}

// With an offset centre of mass the result is null between EnterTree and GenerateEquations.
ExpressionNode* Body3D::GetCOMAbsHNode() const { return Inertia.IsCOMAtReference() ? AbsHNode : COMAbsHNode; }
