// A port's share of the generated submodel: its declaration and the
// equations that join its variables to the mechanism.
#include <numbers>

#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/EquationTree.h"
#include "multibody/FunctionNodes.h"
#include "multibody/HingePoint3D.h"
#include "multibody/OperatorNodes.h"
#include "multibody/Port3D.h"
#include "multibody/PortNode.h"
#include "multibody/VariableNodes.h"
#include "platform/msgbox.h"
#include "GenerationNodes.h"

using generation::Entries;
using generation::Entry;
using generation::MakeVariable;
using generation::Named;

// Returns 1 when the equations were generated and 0 otherwise. The two helpers rely on the checks
// here: they use HingePoint and tree without testing them, and each handles just its own range of
// types.
int Port3D::GeneratePortEquations(int bodyNumber, int bodyIndex, int coordinateCount, EquationTree* tree) {
    if (!HingePoint || !tree) return 0;
    if (PortType >= kInputWrenchFull && PortType <= kOutputAccelerationOneComponent)
        return GenerateMotionEquations(bodyNumber, bodyIndex, tree);
    if (PortType >= kOutputHMatrix && PortType <= kOutputJMatrix)
        return GeneratePoseEquations(bodyNumber, coordinateCount, tree);
    return 0;
}

int Port3D::GenerateMotionEquations(int bodyNumber, int bodyIndex, EquationTree* tree) {
    const bool velocitySensor = PortType >= kOutputTwistFull && PortType <= kOutputTwistOneComponent;
    const bool accelerationSensor = PortType >= kOutputAccelerationFull && PortType <= kOutputAccelerationOneComponent;
    // Body number -1 is the first body. Refusing here, before anything is created, leaves neither
    // a declaration nor equations in the model.
    if (bodyNumber == -1 && (velocitySensor || accelerationSensor)) {
        MessageBox(nullptr,
                   velocitySensor ? L"Velocity Sensor on first body is not yet possible"
                                  : L"Acceleration Sensor on first body is not yet possible",
                   L"Veltra Warning", MB_OK);
        return 0;
    }
    // The transformation into the port's frame.
    ExpressionNode* transform = nullptr;
    // Case 1 leaves transform null, which the code below reads as "no change of coordinates". An
    // unknown value ends the method before the port is declared.
    switch (CoordinateType) {
    case 0: transform = HingePoint->GetInvAdjointHNode(tree); break;
    case 1: break;
    case 2: transform = HingePoint->GetInvAdjointNoOriHNode(tree); break;
    case 3: {
        // bodyIndex finds the body in the model, while bodyNumber, used further down, picks its
        // Jacobian. The two are not interchangeable.
        Body3D* body = OwnerModel ? OwnerModel->GetBodyByIndex(bodyIndex) : nullptr;
        if (!body || !body->GetAbsHNode()) return 0;
        transform = new AdjointNode(new InverseHNode(body->GetAbsHNode(), tree), tree);
        break;
    }
    default: return 0;
    }
    int size = 0;
    int columns = 0;
    // A coordinate count of 0 is enough, since only the Jacobian type uses it and that type goes
    // to GeneratePoseEquations.
    GetTypeSize(PortType, 0, size, columns);
    const int domain = GetTypeDomain(PortType, PortComponentSelector);
    const int actuator = IsActuator();
    const int component = PortComponentSelector;

    // The declaration and its variables: u the input, y the output.
    ExpressionNode* u = nullptr;
    ExpressionNode* y = nullptr;
    ExpressionNode* acceleration = nullptr;
    ExpressionNode* velocity = nullptr;
    PortNode* port = nullptr;
    // A power port declares an effort and a flow together, so both u and y are set whether the
    // type is an input or an output. A signal port declares a single variable and sets one of u, y
    // and acceleration.
    if (PowerPort) {
        port = new PortNode(Name.Text(), domain);
        PortVariableNode* effort = MakeVariable<PortVariableNode>(Named(Name, L".e"), size, 1, 0, tree);
        PortVariableNode* flow = MakeVariable<PortVariableNode>(Named(Name, L".f"), size, 1, 0, tree);
        port->AddVariablePair(effort, flow);
        u = effort;
        y = flow;
    } else {
        port = new PortNode(Name.Text(), 0);
        port->SetIsInput(actuator);
        // An acceleration sensor's port variable is the acceleration itself. The twist it is
        // derived from needs a six-vector of its own, and y stays null, so the final output step
        // is skipped.
        if (accelerationSensor) velocity = MakeVariable<VariableNode>(Named(Name, L"\\Vel"), 6, 1, 1, tree);
        PortVariableNode* variable = MakeVariable<PortVariableNode>(Name, size, 1, 0, tree);
        port->AddVariable(variable);
        if (actuator)
            u = variable;
        else if (accelerationSensor)
            acceleration = variable;
        else
            y = variable;
    }
    // The port node goes to the model, or is deleted when there is none. u, y and acceleration are
    // used below in both cases, so deleting a port node must leave its variables alone.
    if (OwnerModel)
        OwnerModel->AddPortNode(port);
    else
        delete port;

    // The six-vectors of the wrench (E) and the twist (F).
    ExpressionNode* effort6 = nullptr;
    ExpressionNode* flow6 = nullptr;
    // With size 6 the port's variables serve directly as the six-vectors. Smaller ports get helper
    // six-vectors, which equations below tie to the port's variable. Entries 0-2 are rotational
    // and 3-5 translational.
    if (size == 6) {
        effort6 = u;
        flow6 = y ? y : velocity;
    } else {
        if (u) effort6 = MakeVariable<VariableNode>(Named(Name, L"_Effort"), 6, 1, 1, tree);
        flow6 = y ? MakeVariable<VariableNode>(Named(Name, L"_Flow"), 6, 1, 1, tree) : velocity;
    }

    ExpressionNode* zero = new ZeroNode(tree);
    const int kind = PortType % 4;  // 0 full, 1 rotation, 2 translation, 3 one component
    // Entries the port does not drive are set to zero, so that all six are determined. A torque
    // input fills 0-2 and zeroes 3-5; a one-component input with selector 4 drives entry 4 and
    // zeroes the other five.
    if (effort6 && size < 6) {
        if (kind == 1) {
            new EquationNode(Entries(effort6, 0, 2, tree), u, tree, 1);
            new EquationNode(Entries(effort6, 3, 5, tree), zero, tree, 1);
        } else if (kind == 2) {
            new EquationNode(Entries(effort6, 0, 2, tree), zero, tree, 1);
            new EquationNode(Entries(effort6, 3, 5, tree), u, tree, 1);
        } else if (kind == 3) {
            for (int k = 0; k < 6; ++k)
                new EquationNode(Entry(effort6, k, tree), k == component ? u : zero, tree, 1);
        }
    }

    // A sensor's twist from the body's Jacobian and the joint velocities.
    if (!actuator && !PowerPort) {
        // The twist is the body's Jacobian times the joint velocities, moved into the port's frame
        // if there is a transform. Power ports skip this, as their flow is handed to
        // AddHingePortEquations below.
        ExpressionNode* jacobian = OwnerModel ? OwnerModel->GetGenerationList1Entry(bodyNumber) : nullptr;
        ExpressionNode* velocities = OwnerModel ? OwnerModel->GetVelocityNode() : nullptr;
        if (!jacobian || !velocities) return 0;
        ExpressionNode* twist = new MultiplyNode(jacobian, velocities, tree);
        new EquationNode(flow6, transform ? new MultiplyNode(transform, twist, tree) : twist, tree, 1);
    }

    // The wrench goes into the generalised forces; the model adds the flow.
    if (effort6 && OwnerModel)
        OwnerModel->AddHingePortEquations(bodyNumber, transform, new TransposeNode(effort6, tree), flow6, tree,
                                          CoordinateType != 1 ? 1 : 0);

    // A signal acceleration sensor differentiates the twist through a
    // first-order filter at FreqDiffLimit.
    if (accelerationSensor && !PowerPort) {
        // The equation is acceleration = 2 pi fh (selected - integral of acceleration). While the
        // twist changes slowly, the integral follows it and the acceleration approaches its
        // derivative; a constant twist lets it decay to zero. A limit of 100 gives a factor of
        // about 628. A higher limit follows faster changes.
        ExpressionNode* selected = flow6;
        if (kind == 1) selected = Entries(flow6, 0, 2, tree);
        if (kind == 2) selected = Entries(flow6, 3, 5, tree);
        if (kind == 3) selected = Entry(flow6, component, tree);
        ParameterNode* limit = new ParameterNode(Named(Name, L"\\fh").Text(), tree);
        limit->SetValueAt(FreqDiffLimit, 0, 0);
        ConstantNode* twoPi = new ConstantNode(L"twopi", tree);
        twoPi->SetValueAt(2.0 * std::numbers::pi, 0, 0);
        new EquationNode(acceleration,
                         new MultiplyNode(new MultiplyNode(twoPi, limit, tree),
                                          new MinusNode(selected, new IntNode(acceleration, tree), tree), tree),
                         tree, 1);
    }

    // The output picked from the six-vector.
    if (y && size < 6) {
        if (kind == 1) new EquationNode(y, Entries(flow6, 0, 2, tree), tree, 1);
        if (kind == 2) new EquationNode(y, Entries(flow6, 3, 5, tree), tree, 1);
        if (kind == 3) new EquationNode(y, Entry(flow6, component, tree), tree, 1);
    }
    return 1;
}

int Port3D::GeneratePoseEquations(int bodyNumber, int coordinateCount, EquationTree* tree) {
    int rows = 0;
    int columns = 0;
    // The coordinate count matters for the Jacobian output alone, whose variable gets that many
    // columns.
    GetTypeSize(PortType, coordinateCount, rows, columns);
    PortNode* port = new PortNode(Name.Text(), 0);
    port->SetIsInput(0);
    PortVariableNode* variable = MakeVariable<PortVariableNode>(Name, rows, columns, 0, tree);
    port->AddVariable(variable);
    if (OwnerModel)
        OwnerModel->AddPortNode(port);
    else
        delete port;
    // The pose outputs are cut from the hinge point's 4x4 matrix with zero-based indexes: rows and
    // columns 0-2 hold the rotation, and rows 0-2 of column 3 the position.
    ExpressionNode* h = HingePoint->GetAbsHNode();
    auto literal = [tree](int k) { return new LiteralNode(k, tree); };
    switch (PortType) {
    case kOutputHMatrix: new EquationNode(variable, h, tree, 1); break;
    case kOutputRotationMatrix: {
        ExpressionNode* range = new RangeNode(literal(0), literal(2), tree);
        new EquationNode(variable, new IndexNode(h, range, range, tree), tree, 1);
        break;
    }
    case kOutputPositionVector:
        new EquationNode(variable, new IndexNode(h, new RangeNode(literal(0), literal(2), tree), literal(3), tree),
                         tree, 1);
        break;
    case kOutputPositionComponent:
        // The selector is used directly as the row, so it has to be 0, 1 or 2; 1 gives the y
        // position.
        new EquationNode(variable, new IndexNode(h, literal(PortComponentSelector), literal(3), tree), tree, 1);
        break;
    default: {
        // The Jacobian output reads the entry stored for this body number, so that entry must
        // exist before the port is generated.
        ExpressionNode* jacobian = OwnerModel ? OwnerModel->GetGenerationList1Entry(bodyNumber) : nullptr;
        if (!jacobian) return 0;
        new EquationNode(variable, jacobian, tree, 1);
        break;
    }
    }
    return 1;
}
