// Every kinematic pair's rates from "v", then a power port for every joint
// that generates one, parent joints in body order before the constraint
// joints: the effort "N.e" drives the joint's torque or force, the flow
// "N.f" is its rate. A port that has no actuation (or no rate where one is
// needed) to connect fails the run rather than leaving an equation without
// a side.
#include "../GenerationNodes.h"
#include "GeneratorRun.h"
#include "foundation/LanguageToggle.h"
#include "multibody/BodyEditor.h"
#include "multibody/Joint3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/PortNode.h"
#include "multibody/VariableNodes.h"

namespace generator {

namespace {

// The power domain of a joint's port by its type.
int PortDomain(int type) {
    switch (type) {
    case kPureRotationJoint:
    case kScrewJoint:
    case kFreeRotationJoint: return 4;
    case kPureTranslationJoint:
    case kFreeTranslationJoint: return 3;
    default: return 2;
    }
}

int JointPort(GeneratorRun& run, Joint3D* joint) {
    BodyEditor& model = *run.model;
    EquationTree* tree = run.tree.get();
    const int type = joint->GetJointType();
    const int withFlow =
        joint->IsSolvedAsConstraint() || type == kPureRotationJoint || type == kPureTranslationJoint;
    ExpressionNode* effort = joint->GetJointEffortNode();
    ExpressionNode* flow = withFlow ? joint->GetJointFlowNode() : nullptr;
    if (!effort || (withFlow && !flow)) {
        MyString reason;
        reason.Format(g_languageToggle
                          .GetMessageOr(L"IDS_JOINT_PORT_NOT_GENERATED",
                                        L"Joint \"%s\": its port has no actuation or rate to connect.")
                          .c_str(),
                      joint->GetName().Text());
        return ReportRunFault(run, reason.Text());
    }
    const MyString& name = joint->GetName();
    PortNode* port = new PortNode(name.Text(), PortDomain(type));
    model.AddPortNode(port);
    PortVariableNode* portEffort = new PortVariableNode(generation::Named(name, L".e").Text(), tree);
    PortVariableNode* portFlow = new PortVariableNode(generation::Named(name, L".f").Text(), tree);
    port->AddVariablePair(portEffort, portFlow);
    generation::Equation(effort, portEffort, tree);
    if (withFlow) generation::Equation(portFlow, flow, tree);
    return 1;
}

} // namespace

int GenerateJointRates(GeneratorRun& run) {
    BodyEditor& model = *run.model;
    EquationTree* tree = run.tree.get();
    // Without moving bodies there is no v, and the pairs write nothing.
    for (int i = 0; i < model.KinematicPairs.GetCount(); ++i)
        if (model.KinematicPairs[i]) model.KinematicPairs[i]->GenerateRateEquations(model.GetVelocityNode(), tree);

    for (int i = 0; i < run.parentJoints.GetCount(); ++i) {
        Joint3D* joint = run.parentJoints[i];
        if (!joint || !joint->GetGeneratePort()) continue;
        if (!EntryAt(run.relativeTwistList, i) && !joint->IsSolvedAsConstraint()) continue;
        if (!JointPort(run, joint)) return 0;
    }
    for (int i = 0; i < run.constraintJoints.GetCount(); ++i) {
        Joint3D* joint = run.constraintJoints[i];
        if (joint && joint->GetGeneratePort() && !JointPort(run, joint)) return 0;
    }
    return 1;
}

} // namespace generator
