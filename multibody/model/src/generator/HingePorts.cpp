// The ports of the moving bodies' hinge points: a mechanical power port
// (effort "N.e", flow "N.f", both 6 x 1) where the hinge point generates a
// port, a 4 x 4 signal output "N_H" of its absolute H matrix where it
// outputs one; then every port element's own port and equations.
#include "../GenerationNodes.h"
#include "GeneratorRun.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/FunctionNodes.h"
#include "multibody/HingePoint3D.h"
#include "multibody/OperatorNodes.h"
#include "multibody/Port3D.h"
#include "multibody/PortNode.h"
#include "multibody/VariableNodes.h"

namespace generator {

namespace {

using generation::Equation;
using generation::MakeVariable;
using generation::Named;

void HingePointPorts(GeneratorRun& run, int position, Body3D* body) {
    BodyEditor& model = *run.model;
    EquationTree* tree = run.tree.get();
    MyArray<HingePoint3D*> hingePoints;
    body->GetOutputHingePoints(hingePoints);
    for (int i = 0; i < hingePoints.GetCount(); ++i) {
        HingePoint3D* h = hingePoints[i];
        const MyString& name = h->GetName();
        if (h->GetGeneratePort()) {
            ExpressionNode* transform = h->GetInvAdjointHNode(tree);
            PortNode* port = new PortNode(name.Text(), 2);
            model.AddPortNode(port);
            PortVariableNode* effort = MakeVariable<PortVariableNode>(Named(name, L".e"), 6, 1, 0, tree);
            PortVariableNode* flow = MakeVariable<PortVariableNode>(Named(name, L".f"), 6, 1, 0, tree);
            port->AddVariablePair(effort, flow);
            model.AddHingePortEquations(position, transform, new TransposeNode(effort, tree), flow, tree, 1);
        }
        if (h->GetOutputAbsHMatrix()) {
            const MyString outputName = Named(name, L"_H");
            PortNode* port = new PortNode(outputName.Text(), 0);
            port->SetIsInput(0);
            model.AddPortNode(port);
            PortVariableNode* matrix = MakeVariable<PortVariableNode>(outputName, 4, 4, 0, tree);
            port->AddVariable(matrix);
            Equation(matrix, h->GetAbsHNode(), tree);
        }
    }
}

} // namespace

int GenerateHingePorts(GeneratorRun& run) {
    BodyEditor& model = *run.model;
    EquationTree* tree = run.tree.get();
    for (int b = 0; b < run.bodyCount - 1; ++b)
        if (run.treeBodies[b]) HingePointPorts(run, b, run.treeBodies[b]);

    // A port element learns its body's place in the lists and the number
    // of joint coordinates, which sizes its Jacobian output.
    for (int i = 0; i < model.Ports.GetCount(); ++i) {
        Port3D* port = model.Ports[i];
        if (!port) continue;
        MyArray<HingePoint3D*> hingePoints;
        port->AddHingePointTo(hingePoints);
        int position = -1;
        int index = -1;
        if (hingePoints.GetCount() == 1 && hingePoints[0] && hingePoints[0]->GetBody()) {
            Body3D* body = hingePoints[0]->GetBody();
            index = body->GetBodyIndex();
            position = run.treeBodies.Find(body);
        }
        port->GeneratePortEquations(position, index, run.coordinateCount, tree);
    }
    return 1;
}

} // namespace generator
