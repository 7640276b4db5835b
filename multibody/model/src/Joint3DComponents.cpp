// A joint's additional components in the generated submodel: a spring on
// the coordinate, a damper on the rate and two end stops, each a force
// variable whose term the caller adds into the effort of the direction.
//
// Signs: for a joint that is not reversed every force opposes the
// displacement beyond its reference (zero, or the bound) and the rate; a
// reversed joint turns every sign. The end stops bound the joint's own
// coordinate (a reversed joint's is its kinematic one turned round), so
// there they take that coordinate with the signs of a joint that is not
// reversed.
#include "multibody/Joint3D.h"
#include "GenerationNodes.h"

using generation::Element;
using generation::Entry;
using generation::Equation;
using generation::EskarotCall;
using generation::MakeParameter;
using generation::MakeVariable;
using generation::Named;

namespace {

ExpressionNode* Turned(ExpressionNode* node, bool negate, EquationTree* tree) {
    return negate ? new PrefixMinusNode(node, tree) : node;
}

// force = value, appended to the terms.
void Force(const MyString& name, ExpressionNode* value, MyArray<ExpressionNode*>& terms, EquationTree* tree) {
    VariableNode* force = new VariableNode(name.Text(), tree);
    Equation(force, value, tree);
    terms.Add(force);
}

} // namespace

int Joint3D::HasAdditionalComponents() const {
    return Components.HasSpring || Components.HasDamping || Components.HasMinimum || Components.HasMaximum ? 1 : 0;
}

int Joint3D::GenerateAdditionalComponentEquations(const MyString& base, ExpressionNode* q, ExpressionNode* qd,
                                                  MyArray<ExpressionNode*>& terms, EquationTree* tree,
                                                  int reversed, ExpressionNode* ownQ, ExpressionNode* ownQd) {
    const JointAdditionalComponents& c = Components;
    if (c.HasSpring) {
        ParameterNode* spring = MakeParameter(Named(base, L"\\Spring"), c.SpringValue, tree);
        Force(Named(base, L"\\SpringForce"), Turned(new MultiplyNode(q, spring, tree), !reversed, tree), terms, tree);
    }
    if (c.HasDamping) {
        ParameterNode* damping = MakeParameter(Named(base, L"\\Damping"), c.DampingValue, tree);
        Force(Named(base, L"\\DampingForce"), Turned(new MultiplyNode(qd, damping, tree), !reversed, tree), terms,
              tree);
    }
    if (!c.HasMinimum && !c.HasMaximum) return 1;
    // The bounds are values of the joint's own coordinate, as the editor
    // keeps the initial value between them; a reversed joint's q is that
    // coordinate turned round.
    if (ownQ && ownQd) {
        q = ownQ;
        qd = ownQd;
        reversed = 0;
    }
    ParameterNode* stopSpring = MakeParameter(Named(base, L"\\EndStopSpring"), c.SpringValueBounds, tree);
    ParameterNode* stopDamping = MakeParameter(Named(base, L"\\EndStopDamping"), c.DampingValueBounds, tree);
    // Beyond a bound: (bound - q) * spring and -(qd * damping).
    auto stop = [&](const wchar_t* boundSuffix, double value, int lower, const wchar_t* springSuffix,
                    const wchar_t* dampingSuffix) {
        ParameterNode* bound = MakeParameter(Named(base, boundSuffix), value, tree);
        auto beyond = [&]() -> ExpressionNode* {
            return lower ? static_cast<ExpressionNode*>(new SmallerNode(q, bound, tree)) : new GreaterNode(q, bound, tree);
        };
        ExpressionNode* springTerm =
            Turned(new MultiplyNode(new MinusNode(bound, q, tree), stopSpring, tree), reversed, tree);
        Force(Named(base, springSuffix), new IfExpressionNode(beyond(), springTerm, new ZeroNode(tree), tree), terms,
              tree);
        ExpressionNode* dampingTerm = Turned(new MultiplyNode(qd, stopDamping, tree), !reversed, tree);
        Force(Named(base, dampingSuffix), new IfExpressionNode(beyond(), dampingTerm, new ZeroNode(tree), tree), terms,
              tree);
    };
    if (c.HasMinimum)
        stop(L"\\MinimumEndStop", c.MinimumValue, 1, L"\\EndStopMinSpringForce", L"\\EndStopMinDampingForce");
    if (c.HasMaximum)
        stop(L"\\MaximumEndStop", c.MaximumValue, 0, L"\\EndStopMaxSpringForce", L"\\EndStopMaxDampingForce");
    return 1;
}

int Joint3D::GenerateDirectionComponents(const MyString& base, int direction, ExpressionNode* relH,
                                         const MyArray<ExpressionNode*>& rates, MyArray<ExpressionNode*>& terms,
                                         EquationTree* tree, int reversed) {
    if (direction < 0 || direction > 5) return 0;
    ExpressionNode* coordinate = nullptr;
    if (direction < 3) {
        // The Euler sequence that starts with the direction's own axis.
        static const wchar_t* const kSequences[3] = {L"XYZ", L"YXZ", L"ZXY"};
        MyString name;
        name.Format(L"%s_Euler%s", base.Text(), kSequences[direction]);
        MyString function;
        function.Format(L"Eul%srFromHMatrix", kSequences[direction]);
        ExpressionNode* angles = MakeVariable<VariableNode>(name, 3, 1, 0, tree);
        Equation(angles, EskarotCall(function.Text(), relH, tree), tree);
        coordinate = Entry(angles, 0, tree);
    } else {
        coordinate = Element(relH, direction - 3, 3, tree);
    }
    ExpressionNode* rate = direction < rates.GetCount() ? rates[direction] : nullptr;
    if (!reversed || !rate) return GenerateAdditionalComponentEquations(base, coordinate, rate, terms, tree, reversed);
    // The end stops bound the joint's own coordinate, relH's turned round.
    return GenerateAdditionalComponentEquations(base, coordinate, rate, terms, tree, reversed,
                                                new PrefixMinusNode(coordinate, tree), new PrefixMinusNode(rate, tree));
}
