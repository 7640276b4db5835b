// A joint's share of the generated submodel: the order of its work, its
// absolute transformation, the wrench of a one-degree-of-freedom joint, the
// rate equations from the model's vectors and the motion axes.
#include "foundation/LanguageToggle.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "GenerationNodes.h"

using generation::Element;
using generation::Entries;
using generation::Entry;
using generation::Equation;
using generation::Literal;
using generation::MakeVariable;
using generation::Named;
using generation::RowsOf;
using generation::Span;

namespace {

ExpressionNode* Signed(ExpressionNode* node, int negate, EquationTree* tree) {
    return negate ? new PrefixMinusNode(node, tree) : node;
}

} // namespace

int Joint3D::GenerateEquations(EquationTree* tree) {
    Reversed = 0;
    GLBasicObject* moved = nullptr;
    FindMovedObject(moved, Reversed);
    if (IsSolvedAsConstraint()) return 1;
    Primitive3DObject* attached = GetAttachedElement();
    if (!attached) return 0;
    if (JointTypeValue == kScrewJoint || JointTypeValue == kFreeTranslationJoint) {
        // Their coordinates and motion axes are not defined: rather no
        // submodel than one whose RelH has no equation.
        if (OwnerModel) {
            const std::wstring format = g_languageToggle.GetMessageOr(
                L"IDS_JOINT_TYPE_NOT_GENERATED", L"Joint \"%s\": joint type %s cannot be generated.");
            MyString text;
            text.Format(format.c_str(), Name.Text(), TypeName(JointTypeValue));
            OwnerModel->SetErrorText(text.Text());
        }
        return 0;
    }

    ExpressionNode* absH = CreateAbsHNode(tree);
    ExpressionNode* relH = JointTypeValue != kWeldJoint ? CreateRelHNode(tree) : nullptr;
    switch (JointTypeValue) {
    case kPureRotationJoint:
        CreateRotationCoordinates(tree);
        BuildRotationRelativeH(Name, relH, MoveAxisFor(moved), KinematicPositionNode, tree);
        break;
    case kPureTranslationJoint:
        CreateTranslationCoordinates(tree);
        if (MoveAxisFor(moved) == MoveAxis1)
            BuildTranslationRelativeH(Name, relH, MoveAxis1, MoveAxis2, KinematicPositionNode, tree);
        else
            BuildTranslationRelativeH(Name, relH, MoveAxis2, MoveAxis1, KinematicPositionNode, tree);
        break;
    case kFreeRotationJoint:
        CreateFreeRotationCoordinates(tree);
        BuildFreeRotationRelativeH(relH, PositionNode, tree);
        break;
    case kFreeMovingJoint:
        CreateFreeMovingCoordinates(tree);
        BuildFreeMovingRelativeH(Name, relH, PositionNode, TranslationNode, tree);
        break;
    case kWeldJoint: break;
    default: return 0;
    }
    ExpressionNode* hingeH = attached->GetAbsHNode();
    Equation(absH, relH ? new MultiplyHNode(hingeH, relH, tree) : hingeH, tree);

    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        HingePoint3D* hingePoint = HingePoints[i];
        if (!hingePoint || hingePoint == attached) continue;
        if (!hingePoint->GenerateEquations(tree)) return 0;
    }
    if (JointTypeValue != kPureRotationJoint && JointTypeValue != kPureTranslationJoint &&
        JointTypeValue != kScrewJoint)
        return 1;
    if (HingePoints.GetCount() <= 1) return 1;
    if (!GeneratePort && !HasAdditionalComponents()) return 1;
    return GenerateOneAxisWrench(tree, moved);
}

int Joint3D::GenerateOneAxisWrench(EquationTree* tree, const GLBasicObject* moved) {
    VariableNode* wrench = MakeVariable<VariableNode>(Named(Name, L"\\Wrench"), 1, 6, 0, tree);
    WrenchNode = wrench;
    const wchar_t* effortSuffix = nullptr;
    if (GeneratePort) effortSuffix = JointTypeValue == kPureTranslationJoint ? L"\\force" : L"\\torque";
    MyArray<ExpressionNode*> terms;
    GenerateAdditionalComponentEquations(Name, KinematicPositionNode ? KinematicPositionNode : PositionNode,
                                         KinematicRateNode ? KinematicRateNode : RateNode, terms, tree, Reversed,
                                         Reversed ? PositionNode : nullptr, Reversed ? RateNode : nullptr);
    ExpressionNode* effort = effortSuffix ? new VariableNode(Named(Name, effortSuffix).Text(), tree) : nullptr;
    HingePoint3D* second = GetSecondHingePoint();
    if (!second) return 0;

    ExpressionNode* zero = new ZeroNode(tree);
    std::vector<ExpressionNode*> entries(6, zero);
    if (JointTypeValue == kPureRotationJoint || JointTypeValue == kPureTranslationJoint) {
        const int rotation = JointTypeValue == kPureRotationJoint;
        if (effort) {
            (rotation ? TorqueNode : ForceNode) = effort;
            terms.Add(effort);
        }
        // The wrench stands in the second hinge point's frame. A rotation's
        // RelH turns about the same axis in both hinge frames, the parent
        // side's; a translation's turns the second hinge point's axis onto
        // the parent side's, so there it runs along the axis the first hinge
        // point's object would move on, whichever object moves (MoveAxis2,
        // or MoveAxis1 when a document holds no axis there).
        const GLBasicObject* first = HingePoints[0] ? HingePoints[0]->GetMainGLObject() : nullptr;
        const int axis = MoveAxisFor(rotation ? moved : first);
        entries[rotation ? axis : axis + 3] = OwnerModel ? OwnerModel->CreateSumOfTerms(terms, tree) : zero;
    }
    ExpressionNode* product = new MultiplyNode(new MatrixNode(entries, 1, 6, tree),
                                               new AdjointNode(second->GetInverseHNode(tree), tree), tree);
    Equation(wrench, Signed(product, Reversed, tree), tree);
    return 1;
}

void Joint3D::GenerateRateEquations(ExpressionNode* v, EquationTree* tree) {
    if (!v || IsSolvedAsConstraint()) return;
    const int s = StateIndex;
    switch (JointTypeValue) {
    case kPureRotationJoint:
    case kPureTranslationJoint: {
        if (!RateNode) return;
        ExpressionNode* x = RowsOf(v) == 1 ? v : Entry(v, s, tree);
        Equation(RateNode, Signed(x, Reversed, tree), tree);
        return;
    }
    case kFreeRotationJoint:
    case kFreeMovingJoint: {
        if (!TwistNode) return;
        const int last = s + (JointTypeValue == kFreeRotationJoint ? 2 : 5);
        // A spring's state measures the pose from its attached hinge point
        // to the other, whichever of the two comes first, so its velocity is
        // the body's as it stands; a free joint's coordinates run from its
        // first hinge point, and a reversed one takes the velocity negated.
        const bool negate = Reversed && GetPairKind() != 1;
        Equation(TwistNode, Signed(Entries(v, s, last, tree), negate, tree), tree);
        return;
    }
    default: return;
    }
}

void Joint3D::GenerateFreeRateEquations(ExpressionNode* rates, EquationTree* tree) {
    BkNode = nullptr;
    if (!rates || IsSolvedAsConstraint()) return;
    const int s = StateIndex;
    if (JointTypeValue == kFreeRotationJoint) {
        BkNode = MakeVariable<VariableNode>(Named(Name, L"\\Bk"), 3, 3, 0, tree);
        Equation(BkNode, new SkewNode(Entries(rates, s, s + 2, tree), tree), tree);
        return;
    }
    if (JointTypeValue != kFreeMovingJoint) return;
    ExpressionNode* bk = MakeVariable<VariableNode>(Named(Name, L"\\Bk"), 6, 6, 0, tree);
    BkNode = bk;
    Equation(new IndexNode(bk, Span(3, 5, tree), Span(3, 5, tree), tree), new ZeroNode(tree), tree, kInitialSection);
    ExpressionNode* skewP = MakeVariable<VariableNode>(Named(Name, L"\\skewP4to6"), 3, 3, 1, tree);
    Equation(skewP, new SkewNode(Entries(rates, s + 3, s + 5, tree), tree), tree);
    Equation(new IndexNode(bk, Span(0, 2, tree), Span(0, 2, tree), tree),
             new SkewNode(Entries(rates, s, s + 2, tree), tree), tree);
    Equation(new IndexNode(bk, Span(3, 5, tree), Span(0, 2, tree), tree), skewP, tree);
    Equation(new IndexNode(bk, Span(0, 2, tree), Span(3, 5, tree), tree), skewP, tree);
}

// Motion axes: a rotation's unit twist is (w; p x w), w column k of H's
// rotation and p its position; a translation's is (0; w).
int Joint3D::GenerateMotionAxisEquations(ExpressionNode* axes, ExpressionNode* hinge, EquationTree* tree) {
    ExpressionNode* X = axes;
    ExpressionNode* H = hinge;
    int k = MoveAxis1;
    if (JointTypeValue == kPureTranslationJoint || JointTypeValue == kPureRotationJoint) {
        // H is the frame of the hinge point on the parent's side.
        GLBasicObject* moved = nullptr;
        int reversed = 0;
        FindMovedObject(moved, reversed);
        k = MoveAxisFor(moved);
    }
    auto h = [&](int row, int column) { return Element(H, row, column, tree); };
    switch (JointTypeValue) {
    case kPureRotationJoint: {
        Equation(Entries(X, 0, 2, tree), new IndexNode(H, Span(0, 2, tree), Literal(k, tree), tree), tree);
        // Row 3 + i: p[j] w[l] - p[l] w[j] for (i, j, l) cyclic.
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            const int l = (i + 2) % 3;
            Equation(Entry(X, 3 + i, tree),
                     new MinusNode(new MultiplyNode(h(j, 3), h(l, k), tree), new MultiplyNode(h(l, 3), h(j, k), tree),
                                   tree),
                     tree);
        }
        return 1;
    }
    case kPureTranslationJoint:
        Equation(Entries(X, 0, 2, tree), new LiteralNode(0.0, tree), tree);
        Equation(Entries(X, 3, 5, tree), new IndexNode(H, Span(0, 2, tree), Literal(k, tree), tree), tree);
        return 1;
    case kFreeRotationJoint: {
        ExpressionNode* rotation = new IndexNode(H, Span(0, 2, tree), Span(0, 2, tree), tree);
        Equation(new IndexNode(X, Span(0, 2, tree), Span(0, 2, tree), tree), rotation, tree);
        Equation(new IndexNode(X, Span(3, 5, tree), Span(0, 2, tree), tree),
                 new MultiplyNode(new SkewNode(new IndexNode(H, Span(0, 2, tree), Literal(3, tree), tree), tree),
                                  rotation, tree),
                 tree);
        return 1;
    }
    case kFreeMovingJoint: Equation(X, new AdjointNode(H, tree), tree); return 1;
    case kWeldJoint: return 1;
    default: return 0;
    }
}
