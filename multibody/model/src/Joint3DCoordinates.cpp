// Joint coordinates in the generated submodel: the coordinate, rate and
// initial-value variables of each joint type with their integration
// equations, and the relative transformation "N\RelH" built from them.
#include "multibody/BodyEditor.h"
#include "multibody/Joint3D.h"
#include "multibody/PortNode.h"
#include "scene/GLOrientation.h"
#include "GenerationNodes.h"

using generation::Element;
using generation::Entries;
using generation::Entry;
using generation::Equation;
using generation::EskarotCall;
using generation::Literal;
using generation::MakeVariable;
using generation::Named;
using generation::Span;

namespace {

// A variable of the name, or with output the output signal port of that
// name holding one port variable (the model owns the port).
ExpressionNode* CoordinateVariable(const MyString& name, int output, BodyEditor* model, EquationTree* tree) {
    // With output unset this is a plain variable of the submodel and no port comes into being; the
    // callers use either kind through the same ExpressionNode pointer.
    if (!output) return new VariableNode(name.Text(), tree);
    PortNode* port = new PortNode(name.Text(), 0);
    PortVariableNode* variable = new PortVariableNode(name.Text(), tree);
    port->AddVariable(variable);
    port->SetIsInput(0);
    if (model)
        model->AddPortNode(port);
    else
        delete port;
    return variable;
}

// A hidden variable holding minus the node.
ExpressionNode* Negated(ExpressionNode* node, const MyString& name, EquationTree* tree) {
    // The suffix goes onto the coordinate's full name, so N\phi gives N\phiNegated and the
    // position and the rate of one joint get separate variables.
    VariableNode* negated = MakeVariable<VariableNode>(Named(name, L"Negated"), 1, 1, 1, tree);
    Equation(negated, new PrefixMinusNode(node, tree), tree);
    return negated;
}

// x = int (rate) + initial.
void Integrate(ExpressionNode* x, ExpressionNode* rate, ExpressionNode* initial, EquationTree* tree) {
    Equation(x, new PlusNode(new IntNode(rate, tree), initial, tree), tree);
}

} // namespace

int Joint3D::CreateRotationCoordinates(EquationTree* tree) { return CreateOneAxisCoordinates(tree, 1); }

int Joint3D::CreateTranslationCoordinates(EquationTree* tree) { return CreateOneAxisCoordinates(tree, 0); }

// Builds the coordinate, its rate, the start parameter and the one equation that integrates the
// rate. The rate itself gets no equation here.
int Joint3D::CreateOneAxisCoordinates(EquationTree* tree, int rotation) {
    // This test relies on the order of the joint type enumerators: a type placed after kWeldJoint
    // returns 0 before a variable or a member is touched.
    if (JointTypeValue > kWeldJoint) return 0;
    // An underscore marks a name that becomes an output signal, a backslash one that stays inside
    // the joint. The translation's rate may take its name from p: with only OutputPosition set the
    // pair is N_pos and N_posDot, with only OutputVelocity it is N\pos and N_Dot.
    const MyString p = Named(Name, rotation ? (OutputPosition ? L"_phi" : L"\\phi") : (OutputPosition ? L"_pos" : L"\\pos"));
    MyString r;
    if (rotation)
        r = Named(Name, OutputVelocity ? L"_omega" : L"\\omega");
    else
        r = OutputVelocity ? Named(Name, L"_Dot") : Named(p, L"Dot");

    // The position and its kinematic counterpart are one node at first; they part further down,
    // and only for a reversed joint.
    ExpressionNode* position = CoordinateVariable(p, OutputPosition, OwnerModel, tree);
    PositionNode = KinematicPositionNode = position;
    ExpressionNode* rate = CoordinateVariable(r, OutputVelocity, OwnerModel, tree);
    RateNode = KinematicRateNode = rate;

    // An empty InitialValue starts the joint at zero.
    const double initial = InitialValue.GetCount() > 0 ? InitialValue[0] : 0.0;
    ParameterNode* initialNode = generation::MakeParameter(Named(p, L"Initial"), initial, tree);
    InitialPositionNode = initialNode;
    // The cast is unchecked, so whatever CoordinateVariable returns must derive from
    // BaseVariableNode. The start value is stored in the variable as well as in the parameter, and
    // the two have to agree.
    static_cast<BaseVariableNode*>(position)->SetValueAt(initial, 0, 0);
    Integrate(position, rate, initialNode, tree);

    // Only the kinematic pair is turned. The integrated state keeps the joint's own sign, so a
    // state of 0.3 is seen by users of KinematicPositionNode as -0.3.
    if (Reversed) {
        KinematicPositionNode = Negated(position, p, tree);
        KinematicRateNode = Negated(rate, r, tree);
    }
    // The twist is the joint's own rate, not the negated one, also when the joint is reversed.
    if (rotation)
        AngularTwistNode = RateNode;
    else
        TwistNode = RateNode;
    ApplyInitialValues();
    return 1;
}

// The quaternion's rate matrix of a twist v = (a, b, c): the rows
// (0, -c, b, -a), (c, 0, -a, -b), (-b, a, 0, -c), (a, b, c, 0); a reversed
// joint negates every element.
void Joint3D::CreateQuaternionCoordinates(EquationTree* tree, const wchar_t* twistSuffix, int twistRows) {
    // The start passes through several forms: nine matrix values, three angles in a parameter, a
    // homogeneous matrix and at last a quaternion. From there quat is integrated with quatDot =
    // 0.5 * (QOmega * quat).
    TwistNode = nullptr;
    // The Bryant angles of the initial rotation (its nine values are the
    // rotation's columns).
    ParameterNode* euler = MakeVariable<ParameterNode>(Named(Name, L"\\EulerXYZInitial"), 3, 1, 0, tree);
    // With fewer than nine values the angles are not written, and the parameter stays as
    // MakeVariable made it.
    if (InitialValue.GetCount() >= 9) {
        GLOrientation orientation;
        orientation.SetOrientationType(1);
        orientation.SetMatrix3x3(InitialValue.GetData());
        // Adding 0 writes a zero angle without its sign.
        GLVector& angles = orientation.GetAngles();
        euler->SetValueAt(angles.GetX() + 0.0, 0, 0);
        euler->SetValueAt(angles.GetY() + 0.0, 1, 0);
        euler->SetValueAt(angles.GetZ() + 0.0, 2, 0);
    }
    ExpressionNode* rotation = MakeVariable<VariableNode>(Named(Name, L"\\rotationInitial"), 4, 4, 1, tree);
    Equation(rotation, EskarotCall(L"HMatrixFromEulXYZr", euler, tree), tree, kInitialSection);
    // The transpose of a rotation is its inverse. It may be taken of the whole 4 by 4 matrix
    // because this one is made from angles alone and has no translation. This turn belongs with
    // the negated signs of QOmega below: changing one without the other would make start and
    // motion disagree.
    if (Reversed) {
        ExpressionNode* transposed = MakeVariable<VariableNode>(Named(Name, L"\\rotationInitial_T"), 4, 4, 1, tree);
        Equation(transposed, new TransposeNode(rotation, tree), tree, kInitialSection);
        rotation = transposed;
    }
    ExpressionNode* quat = MakeVariable<VariableNode>(Named(Name, L"\\quat"), 4, 1, 0, tree);
    ExpressionNode* quatDot = MakeVariable<VariableNode>(Named(Name, L"\\quatDot"), 4, 1, 0, tree);
    PositionNode = quat;
    RateNode = quatDot;
    // There is no kinematic copy of the quaternion: the reversal is already in its start and in
    // its rate matrix. Code that reads these two members must expect null for this kind of joint.
    KinematicPositionNode = nullptr;
    KinematicRateNode = nullptr;
    ExpressionNode* quatInitial = MakeVariable<VariableNode>(Named(Name, L"\\quatInitial"), 4, 1, 1, tree);
    Equation(quatInitial, EskarotCall(L"QuaternionFromHMatrix", rotation, tree), tree, kInitialSection);

    ExpressionNode* omega = MakeVariable<VariableNode>(Named(Name, L"\\QOmega"), 4, 4, 0, tree);
    ExpressionNode* twist = MakeVariable<VariableNode>(Named(Name, twistSuffix), twistRows, 1, 0, tree);
    // The twist has three or six rows, but the quaternion uses only entries 0 to 2, the angular
    // part.
    TwistNode = twist;
    // Each element: the twist entry (0 a, 1 b, 2 c; -1 the zero) and its sign.
    static const int kEntries[4][4] = {{-1, 2, 1, 0}, {2, -1, 0, 1}, {1, 0, -1, 2}, {0, 1, 2, -1}};
    // Row 0, column 1 has entry 2 and sign -1, which gives -c, or c when reversed. The matrix is
    // antisymmetric, which keeps the quaternion's length constant under exact integration, so a
    // sign must be changed together with its mirror element. With quat = (0, 0, 0, 1) and v = (2,
    // 0, 0), quatDot is (-1, 0, 0, 0), and (1, 0, 0, 0) for a reversed joint.
    static const int kSigns[4][4] = {{1, -1, 1, -1}, {1, 1, -1, -1}, {-1, 1, 1, -1}, {1, 1, 1, 1}};
    std::vector<ExpressionNode*> elements;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int entry = kEntries[row][column];
            if (entry < 0) {
                elements.push_back(new ZeroNode(tree));
                continue;
            }
            ExpressionNode* element = Entry(twist, entry, tree);
            const int sign = Reversed ? -kSigns[row][column] : kSigns[row][column];
            elements.push_back(sign < 0 ? new PrefixMinusNode(element, tree) : element);
        }
    }
    Equation(omega, new MatrixNode(elements, 4, 4, tree), tree);
    Integrate(quat, quatDot, quatInitial, tree);
    Equation(quatDot,
             new MultiplyNode(new LiteralNode(0.5, tree), new ParenthesisNode(new MultiplyNode(omega, quat, tree), tree),
                              tree),
             tree);
}

int Joint3D::CreateFreeRotationCoordinates(EquationTree* tree) {
    CreateQuaternionCoordinates(tree, L"\\v", 3);
    ApplyInitialValues();
    return 1;
}

int Joint3D::CreateFreeMovingCoordinates(EquationTree* tree) {
    // This call must come first, since it sets the TwistNode read next. The twist is named \vgen
    // here because \v, its name in a free rotation, is needed for the rate of the translation.
    CreateQuaternionCoordinates(tree, L"\\vgen", 6);
    ExpressionNode* twist = TwistNode;
    ExpressionNode* x = MakeVariable<VariableNode>(Named(Name, L"\\x"), 3, 1, 0, tree);
    ExpressionNode* v = MakeVariable<VariableNode>(Named(Name, L"\\v"), 3, 1, 0, tree);
    TranslationNode = x;
    TranslationRateNode = v;
    ParameterNode* xInitial = MakeVariable<ParameterNode>(Named(Name, L"\\xInitial"), 3, 1, 1, tree);
    // A reversed joint's scene places its moved side at the translation
    // negated (ApplyInitialValues), and the state starts there too (0 - v
    // keeps a zero without a sign).
    for (int i = 0; i < 3; ++i) {
        // InitialValue holds the rotation in places 0 to 8 and the translation in 9 to 11; a
        // missing entry counts as zero.
        const double value = 9 + i < InitialValue.GetCount() ? InitialValue[9 + i] : 0.0;
        xInitial->SetValueAt(Reversed ? 0.0 - value : value, i, 0);
    }
    ExpressionNode* velocity = MakeVariable<VariableNode>(Named(Name, L"\\vel"), 3, 1, 0, tree);
    Equation(velocity, Entries(twist, 3, 5, tree), tree);
    // The rate of x is the cross product of the angular part with x, plus the linear part. With
    // angular part (0, 0, 2), x = (1, 0, 0) and no linear part it is (0, 2, 0).
    ExpressionNode* rate = new PlusNode(
        new MultiplyNode(new SkewNode(Entries(twist, 0, 2, tree), tree), x, tree), velocity, tree);
    // Reversal negates the whole sum, both the turning and the linear share, to match the negated
    // QOmega.
    Equation(v, Reversed ? new PrefixMinusNode(rate, tree) : rate, tree);
    Integrate(x, v, xInitial, tree);
    ApplyInitialValues();
    return 1;
}

// Relative transformations.

namespace {

// Per axis the rows of a rotation about it: 's' sine, 'c' cosine, 'm'
// minus the sine, '0' and '1' the literals.
const char* const kRotationRows[3] = {"1000cm0sc", "c0s010m0c", "cm0sc0001"};

} // namespace

// Sine and cosine become variables of their own, so that the matrix elements refer to them and the
// functions of q are written once.
void Joint3D::BuildRotationRelativeH(const MyString& base, ExpressionNode* relH, int axis, ExpressionNode* q,
                                     EquationTree* tree) {
    VariableNode* sine = new VariableNode(Named(base, L"\\sinTh").Text(), tree);
    Equation(sine, new SineNode(q, tree), tree);
    VariableNode* cosine = new VariableNode(Named(base, L"\\CosTh").Text(), tree);
    Equation(cosine, new CosineNode(q, tree), tree);
    ExpressionNode* rotation = MakeVariable<VariableNode>(Named(base, L"\\Rot"), 3, 3, 0, tree);
    ExpressionNode* position = MakeVariable<VariableNode>(Named(base, L"\\Pos"), 3, 1, 0, tree);
    // An axis outside 0 to 2 leaves relH without an equation, so the caller has to pass a valid
    // one.
    if (axis < 0 || axis > 2) return;
    std::vector<ExpressionNode*> elements;
    // The string is read row by row. Axis 2 gives (cos, -sin, 0), (sin, cos, 0), (0, 0, 1).
    for (const char* e = kRotationRows[axis]; *e; ++e) {
        switch (*e) {
        case 's': elements.push_back(sine); break;
        case 'c': elements.push_back(cosine); break;
        case 'm': elements.push_back(new PrefixMinusNode(sine, tree)); break;
        case '1': elements.push_back(new OneNode(tree)); break;
        default: elements.push_back(new ZeroNode(tree)); break;
        }
    }
    Equation(rotation, new MatrixNode(elements, 3, 3, tree), tree);
    Equation(position, new ZeroNode(tree), tree);
    Equation(relH, new HomogeneousNode(rotation, position, tree), tree);
}

// Null means that no turn applies, for equal axes as well as for an axis out of range. Callers
// must test for it and go on with an unturned frame.
ExpressionNode* Joint3D::MoveAxisTurnMatrix(int axis1, int axis2, EquationTree* tree) {
    if (axis1 < 0 || axis1 > 2 || axis2 < 0 || axis2 > 2 || axis1 == axis2) return nullptr;
    // A quarter turn about the third axis, whose sine is +1 or -1 and whose
    // cosine is 0.
    const double* turn = MoveAxisTurn(axis1, axis2);
    // Exactly one component is expected to be nonzero, and its sign is the sign of the sine. A
    // turn of (0, 0, -1) gives about = 2 and sine = -1, hence the rows (0, 1, 0), (-1, 0, 0), (0,
    // 0, 1).
    const int about = turn[0] != 0.0 ? 0 : turn[1] != 0.0 ? 1 : 2;
    const double sine = turn[about] > 0.0 ? 1.0 : -1.0;
    std::vector<ExpressionNode*> elements;
    for (const char* e = kRotationRows[about]; *e; ++e) {
        switch (*e) {
        case 's': elements.push_back(new LiteralNode(sine, tree)); break;
        case 'm': elements.push_back(new LiteralNode(-sine, tree)); break;
        case '1': elements.push_back(new OneNode(tree)); break;
        // This also takes the letter 'c', as the cosine of a quarter turn is zero.
        default: elements.push_back(new ZeroNode(tree)); break;
        }
    }
    return new MatrixNode(elements, 3, 3, tree);
}

void Joint3D::BuildTranslationRelativeH(const MyString& base, ExpressionNode* relH, int axis, int secondAxis,
                                        ExpressionNode* q, EquationTree* tree) {
    ExpressionNode* rotation = MakeVariable<VariableNode>(Named(base, L"\\Rot"), 3, 3, 0, tree);
    ExpressionNode* position = MakeVariable<VariableNode>(Named(base, L"\\Pos"), 3, 1, 0, tree);
    // The moved side stands turned so that its second axis lies along the
    // first (ApplyInitialValues).
    ExpressionNode* turn = MoveAxisTurnMatrix(axis, secondAxis, tree);
    Equation(rotation, turn ? turn : new EyeNode(new LiteralNode(3, tree), tree), tree);
    if (axis < 0 || axis > 2) return;
    // The coordinate stands in the row of the first axis, whatever the second one is: axis 1 with
    // q = 0.2 gives the position (0, 0.2, 0).
    std::vector<ExpressionNode*> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(i == axis ? q : new ZeroNode(tree));
    Equation(position, new MatrixNode(rows, 3, tree), tree);
    Equation(relH, new HomogeneousNode(rotation, position, tree), tree);
}

// The function's result fills the whole of relH, so no separate position is written as in the
// other builders.
ExpressionNode* Joint3D::BuildFreeRotationRelativeH(ExpressionNode* relH, ExpressionNode* quaternion,
                                                    EquationTree* tree) {
    return Equation(relH, EskarotCall(L"HMatrixFromQuaternion", quaternion, tree), tree);
}

void Joint3D::BuildFreeMovingRelativeH(const MyString& base, ExpressionNode* relH, ExpressionNode* quaternion,
                                       ExpressionNode* translation, EquationTree* tree) {
    // The bottom row (0, 0, 0, 1) never changes, so it is set in the initial section. The four
    // partial assignments of relH cover its 16 elements once each: 3 and 1 here, then 9 for the
    // rotation and 3 for the translation.
    Equation(new IndexNode(relH, Literal(3, tree), Span(0, 2, tree), tree), new ZeroNode(tree), tree,
             kInitialSection);
    Equation(Element(relH, 3, 3, tree), new OneNode(tree), tree, kInitialSection);
    // This variable is a full 4 by 4 matrix, unlike the 3 by 3 \Rot of the one-axis joints; only
    // its upper left block is copied.
    ExpressionNode* rotation = MakeVariable<VariableNode>(Named(base, L"_Rot"), 4, 4, 0, tree);
    Equation(rotation, EskarotCall(L"HMatrixFromQuaternion", quaternion, tree), tree);
    Equation(new IndexNode(relH, Span(0, 2, tree), Span(0, 2, tree), tree),
             new IndexNode(rotation, Span(0, 2, tree), Span(0, 2, tree), tree), tree);
    Equation(new IndexNode(relH, Span(0, 2, tree), Literal(3, tree), tree), translation, tree);
}
