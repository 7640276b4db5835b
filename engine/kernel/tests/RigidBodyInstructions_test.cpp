/*
 * Checks the instructions that build, invert and multiply 4x4 homogeneous transforms and form the
 * 6x6 adjoint and 4x4 tilde matrices. A test puts its operands into matrices of the fixture, makes
 * an instruction by its kind name, executes it and reads the destination back. Matrices are listed
 * row by row. Execution returns 2 on success and 0 when a shape is wrong. Computed reference
 * values are compared with a tolerance, small integer cases exactly.
 */
#include <string>

#include "testing/engine/InstructionKindTestSupport.h"
#include "engine/RigidBodyInstructions.h"

namespace {

using Values = std::vector<double>;

// Reference values from data/matrix_reference.py (numpy).
const std::vector<double> kH1 = {0.7816391739070251,
                                 -0.4829292842142122,
                                 0.3947397981737998,
                                 0.5,
                                 0.5501172307043584,
                                 0.8320301337746348,
                                 -0.07139249941787591,
                                 -1.25,
                                 -0.29395787843858057,
                                 0.2729563388883143,
                                 0.9160150668873174,
                                 2.0,
                                 0.0,
                                 0.0,
                                 0.0,
                                 1.0};
// A second transform with a rotation and translation of its own, so that a product taken in the
// wrong order, or a block taken from the wrong operand, shows.
const std::vector<double> kH2 = {-0.228012718049331,
                                 0.7193607308543319,
                                 -0.6561481077565321,
                                 -3.0,
                                 -0.9734323276921246,
                                 -0.15390850230497488,
                                 0.16953370261435263,
                                 0.75,
                                 0.020969115662050508,
                                 0.6773716201782896,
                                 0.7353420866272993,
                                 1.5,
                                 0.0,
                                 0.0,
                                 0.0,
                                 1.0};
// The upper-left 3x3 block of kH1. With kP1, its fourth column, it is the two-operand form of the
// same transform, so both forms share their expected results.
const std::vector<double> kR1 = {0.7816391739070251,   -0.4829292842142122, 0.3947397981737998,
                                 0.5501172307043584,   0.8320301337746348,  -0.07139249941787591,
                                 -0.29395787843858057, 0.2729563388883143,  0.9160150668873174};
const std::vector<double> kP1 = {0.5, -1.25, 2.0};
// A point with fourth component 1, so that the translation counts once in the product.
const std::vector<double> kPoint = {1.5, -2.0, 0.25, 1.0};
// The angular part w = (0.3, -0.2, 0.9) comes first, then the linear part v = (1.1, -0.4, 0.6).
const std::vector<double> kTwist = {0.3, -0.2, 0.9, 1.1, -0.4, 0.6};
// The rotation block is the transpose R^T and the fourth column is -R^T p. Its first element is
// -(0.7816 * 0.5 + 0.5501 * -1.25 - 0.2940 * 2) = 0.8847. Some last digits differ from those of
// kH1, so this needs a comparison with a tolerance.
const std::vector<double> kInvH1 = {0.781639173907025,
                                    0.5501172307043583,
                                    -0.2939578784385805,
                                    0.8847427083040964,
                                    -0.4829292842142121,
                                    0.8320301337746345,
                                    0.2729563388883143,
                                    0.7355896315487706,
                                    0.39473979817379967,
                                    -0.07139249941787583,
                                    0.9160150668873173,
                                    -2.1186406571338794,
                                    0.0,
                                    0.0,
                                    0.0,
                                    1.0};
// The first element is 0.7816 * 1.5 + 0.4829 * 2 + 0.3947 * 0.25 + 0.5 = 2.7370.
const std::vector<double> kH1TimesPoint = {2.737002278832412, -2.106732546347201, 1.24215427128733, 1.0};
const std::vector<double> kH1TimesH2 = {0.3001526491512786,
                                        0.9039929868965946,
                                        -0.304475067697247,
                                        -1.615004787621035,
                                        -0.9368557924266004,
                                        0.21931696837392228,
                                        -0.2723991401968785,
                                        -2.383417840908913,
                                        -0.17947036358183552,
                                        0.3670105543782706,
                                        0.9127396351483583,
                                        4.460613489812953,
                                        0.0,
                                        0.0,
                                        0.0,
                                        1.0};
// Blocks of 3x3: R on the diagonal, zero at the upper right and [p]R at the lower left, where [p]
// is the cross-product matrix of p. The first element of the lower-left block is -2 * 0.5501 +
// -1.25 * -0.2940 = -0.7328.
const std::vector<double> kAdjointH1 = {0.7816391739070251,
                                        -0.4829292842142122,
                                        0.3947397981737998,
                                        0.0,
                                        0.0,
                                        0.0,
                                        0.5501172307043584,
                                        0.8320301337746348,
                                        -0.07139249941787591,
                                        0.0,
                                        0.0,
                                        0.0,
                                        -0.29395787843858057,
                                        0.2729563388883143,
                                        0.9160150668873174,
                                        0.0,
                                        0.0,
                                        0.0,
                                        -0.7327871133604911,
                                        -2.0052556911596624,
                                        -1.0022338347733948,
                                        0.7816391739070251,
                                        -0.4829292842142122,
                                        0.3947397981737998,
                                        1.7102572870333406,
                                        -1.1023367378725815,
                                        0.3314720629039409,
                                        0.5501172307043584,
                                        0.8320301337746348,
                                        -0.07139249941787591,
                                        1.2521075827359605,
                                        -0.18764653838044787,
                                        0.4577284980083118,
                                        -0.29395787843858057,
                                        0.2729563388883143,
                                        0.9160150668873174};
// The diagonal blocks are the rotation of kH2, while the lower-left block is that of kAdjointH1.
// The two operands thus feed different blocks.
const std::vector<double> kDAdjointH1H2 = {-0.228012718049331,
                                           0.7193607308543319,
                                           -0.6561481077565321,
                                           0.0,
                                           0.0,
                                           0.0,
                                           -0.9734323276921246,
                                           -0.15390850230497488,
                                           0.16953370261435263,
                                           0.0,
                                           0.0,
                                           0.0,
                                           0.020969115662050508,
                                           0.6773716201782896,
                                           0.7353420866272993,
                                           0.0,
                                           0.0,
                                           0.0,
                                           -0.7327871133604911,
                                           -2.0052556911596624,
                                           -1.0022338347733948,
                                           -0.228012718049331,
                                           0.7193607308543319,
                                           -0.6561481077565321,
                                           1.7102572870333406,
                                           -1.1023367378725815,
                                           0.3314720629039409,
                                           -0.9734323276921246,
                                           -0.15390850230497488,
                                           0.16953370261435263,
                                           1.2521075827359605,
                                           -0.18764653838044787,
                                           0.4577284980083118,
                                           0.020969115662050508,
                                           0.6773716201782896,
                                           0.7353420866272993};
// Blocks of 3x3: [w] on the diagonal, zero at the upper right and [v] at the lower left. The first
// row of [w] is 0, -w3, w2 = 0, -0.9, -0.2.
const std::vector<double> kAdjointTwist = {0.0, -0.9, -0.2, 0.0, 0.0, 0.0,  0.9, 0.0,  -0.3, 0.0, 0.0,  0.0,
                                           0.2, 0.3,  0.0,  0.0, 0.0, 0.0,  0.0, -0.6, -0.4, 0.0, -0.9, -0.2,
                                           0.6, 0.0,  -1.1, 0.9, 0.0, -0.3, 0.4, 1.1,  0.0,  0.2, 0.3,  0.0};
// [w] in the upper-left 3x3 block, v in the fourth column and a last row of zeros; unlike a
// homogeneous transform it has no 1 in the corner.
const std::vector<double> kTildeTwist = {0.0, -0.9, -0.2, 1.1, 0.9, 0.0, -0.3, -0.4,
                                         0.2, 0.3,  0.0,  0.6, 0.0, 0.0, 0.0,  0.0};

const Values kIdentity3 = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const Values kP123 = {1, 2, 3};

// Rows [r0, r1) and columns [c0, c1) of a matrix with `columns` columns.
Values Block(const Values& m, int columns, int r0, int r1, int c0, int c1) {
    // The ranges are half open: Block(m, 6, 3, 6, 0, 3) starts at m[3 * 6 + 0] = m[18] and gives
    // the nine elements of the lower-left block of a 6x6 matrix.
    Values block;
    for (int i = r0; i < r1; ++i)
        for (int j = c0; j < c1; ++j)
            block.push_back(m[i * columns + j]);
    return block;
}

} // namespace

class RigidBodyInstructions : public InstructionKindTest {
protected:
    // The values are listed row by row, rows * columns of them.
    struct Operand {
        int rows, columns;
        Values values;
    };
    // Runs a kind into a destination of the given shape; its values after.
    Values Run(const wchar_t* name, int rows, int columns, const Operand& a, const Operand* b = nullptr) {
        double* d = Matrix(rows, columns);
        // Elements that should become 0 or 1 start at 99, so one that the instruction fails to
        // write shows up in the comparison.
        Fill(d, 99);
        // Kinds with one operand get a null pointer in the second position.
        std::unique_ptr<Instruction> instruction = Make(name, d, Matrix(a.rows, a.columns, a.values),
                                                        b ? Matrix(b->rows, b->columns, b->values) : nullptr);
        EXPECT_EQ(instruction->ExecuteChecked(&sim), 2);
        // Only the pointer is passed: the fixture knows the shape that was given to Matrix for it.
        return ValuesOf(d);
    }
};

TEST_F(RigidBodyInstructions, HomogeneousTransformsMatchReferenceValues) {
    const Operand h1{4, 4, kH1}, h2{4, 4, kH2}, r1{3, 3, kR1}, p1{3, 1, kP1}, point{4, 1, kPoint};
    EXPECT_TRUE(AllNear(Run(L"homogeneous", 4, 4, r1, &p1), kH1));
    // Inverting the 4x4 matrix and inverting from rotation and position must agree on one
    // reference.
    EXPECT_TRUE(AllNear(Run(L"invH", 4, 4, h1), kInvH1));
    EXPECT_TRUE(AllNear(Run(L"invH1", 4, 4, r1, &p1), kInvH1));
    // The same kind multiplies a 4x1 point or a 4x4 transform; the shapes of its operands decide.
    EXPECT_TRUE(AllNear(Run(L"mulH", 4, 1, h1, &point), kH1TimesPoint));
    EXPECT_TRUE(AllNear(Run(L"mulH", 4, 4, h1, &h2), kH1TimesH2));
    EXPECT_TRUE(AllNear(Run(L"Adjoint", 6, 6, h1), kAdjointH1));
    EXPECT_TRUE(AllNear(Run(L"Adjoint1", 6, 6, r1, &p1), kAdjointH1));
    EXPECT_TRUE(AllNear(Run(L"dAdjoint", 6, 6, h1, &h2), kDAdjointH1H2));
}

TEST_F(RigidBodyInstructions, TwistMatricesMatchReferenceValues) {
    const Operand twist{6, 1, kTwist};
    // The 6x1 twist is split into its halves, so that the forms with one and with two operands are
    // held to the same expected matrices.
    const Operand w{3, 1, Values(kTwist.begin(), kTwist.begin() + 3)};
    const Operand v{3, 1, Values(kTwist.begin() + 3, kTwist.end())};
    EXPECT_TRUE(AllNear(Run(L"adjoint", 6, 6, twist), kAdjointTwist));
    EXPECT_TRUE(AllNear(Run(L"adjoint1", 6, 6, w, &v), kAdjointTwist));
    EXPECT_TRUE(AllNear(Run(L"tilde", 4, 4, twist), kTildeTwist));
    EXPECT_TRUE(AllNear(Run(L"tilde1", 4, 4, w, &v), kTildeTwist));
}

TEST_F(RigidBodyInstructions, SimpleTransformsExactly) {
    const Operand eye{3, 3, kIdentity3}, p{3, 1, kP123};
    // Identity rotation with translation (1, 2, 3). The arithmetic stays in small integers, which
    // doubles hold exactly, so plain equality will do.
    const Values h = {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1};
    EXPECT_EQ(Run(L"homogeneous", 4, 4, eye, &p), h);
    // With R the identity, -R^T p is just -p: the fourth column turns from 1, 2, 3 into -1, -2,
    // -3.
    EXPECT_EQ(Run(L"invH", 4, 4, Operand{4, 4, h}),
              (Values{1, 0, 0, -1, 0, 1, 0, -2, 0, 0, 1, -3, 0, 0, 0, 1}));
    // The fourth component is deliberately not 1. It is taken as 1 and returned as 1: the first
    // element is 1 + 1 = 2, where a full matrix product would give 1 + 7 = 8.
    const Operand point{4, 1, {1, 1, 1, 7}};
    EXPECT_EQ(Run(L"mulH", 4, 1, Operand{4, 4, h}, &point), (Values{2, 3, 4, 1}));

    Values adjoint = Run(L"Adjoint", 6, 6, Operand{4, 4, h});
    EXPECT_EQ(Block(adjoint, 6, 0, 3, 0, 3), kIdentity3);
    EXPECT_EQ(Block(adjoint, 6, 3, 6, 3, 6), kIdentity3);
    EXPECT_EQ(Block(adjoint, 6, 0, 3, 3, 6), Values(9, 0.0));
    // With R the identity the lower-left block is [p] itself, so p = (1, 2, 3) can be read from
    // it: the first row is 0, -p3, p2 = 0, -3, 2.
    EXPECT_EQ(Block(adjoint, 6, 3, 6, 0, 3), (Values{0, -3, 2, 3, 0, -1, -2, 1, 0}));

    // Negated zeros are -0.
    Values tilde = Run(L"tilde", 4, 4, Operand{6, 1, {0, 0, 1, 1, 0, 0}});
    // Here w = (0, 0, 1) and v = (1, 0, 0). The cells that hold -w1 and -w2 become -0, the one
    // that holds -w3 becomes -1, and the cells that are zero by construction stay +0.
    const Values expected = {0, -1, 0, 1, 1, 0, -0.0, 0, -0.0, 0, 0, 0, 0, 0, 0, 0};
    // Compared by bits, since == takes -0.0 and 0.0 as equal.
    for (int k = 0; k < 16; ++k)
        EXPECT_TRUE(SameBits(tilde[k], expected[k])) << "element " << k;

    // dAdjoint: with B the identity the diagonal blocks are the identity;
    // with A the identity the lower-left block is zero whatever B is.
    const Operand homogeneousOfIdentity{4, 4, h};
    // This second operand has an identity rotation but the translation (1, 2, 3).
    Values withIdentityB = Run(L"dAdjoint", 6, 6, Operand{4, 4, kH1}, &homogeneousOfIdentity);
    EXPECT_EQ(Block(withIdentityB, 6, 0, 3, 0, 3), kIdentity3);
    // Equal to the block of the first operand alone, so the translation of the second one does not
    // enter.
    EXPECT_TRUE(AllNear(Block(withIdentityB, 6, 3, 6, 0, 3), Block(kAdjointH1, 6, 3, 6, 0, 3)));
    const Operand identityH{4, 4, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}, h2{4, 4, kH2};
    Values withIdentityA = Run(L"dAdjoint", 6, 6, identityH, &h2);
    // The position of the first operand is zero, and with it the product [p]R, so exact zeros are
    // expected.
    EXPECT_EQ(Block(withIdentityA, 6, 3, 6, 0, 3), Values(9, 0.0));
    // The rotation of the second operand is copied, not computed, so it matches to the last bit.
    // The source has 4 columns and the result 6, hence the different widths.
    EXPECT_EQ(Block(withIdentityA, 6, 0, 3, 0, 3), Block(kH2, 4, 0, 3, 0, 3));
}

TEST_F(RigidBodyInstructions, ResultMayReplaceItsOperand) {
    double* h = Matrix(4, 4, kH1);
    // The destination is also the operand. Transposing the rotation overwrites elements that are
    // still to be read, so the result must not depend on operand elements already replaced.
    EXPECT_EQ(Make(L"invH", h, h)->Execute(), 2);
    EXPECT_TRUE(AllNear(ValuesOf(h), kInvH1));
    double* x = Matrix(4, 1, kPoint);
    // The vector is both factor and result: storing the first element, 2.7370, over 1.5 before the
    // other rows are formed would spoil them.
    EXPECT_EQ(Make(L"mulH", x, Matrix(4, 4, kH1), x)->Execute(), 2);
    EXPECT_TRUE(AllNear(ValuesOf(x), kH1TimesPoint));
}

TEST_F(RigidBodyInstructions, WrongShapesAreReportedInEveryMode) {
    struct Case {
        // The kind name that creates the instruction; text is the name in the error message, and
        // the two differ for "mulH", which reports itself as "multiplyH".
        const wchar_t* name;
        int dr, dc, ar, ac, br, bc; // br 0: one operand
        const wchar_t* text;
    };
    // The wrong shape may be the destination or either operand. Some have the right number of
    // elements, such as a 1x3 position or a 1x6 twist, so comparing element counts would not catch
    // them. "mulH" takes neither a 4x2 second operand nor a destination whose shape differs from
    // that operand's.
    const Case cases[] = {
        {L"homogeneous", 4, 4, 3, 3, 1, 3, L"homogeneous"},
        {L"invH", 4, 4, 3, 3, 0, 0, L"invH"},
        {L"invH1", 3, 4, 3, 3, 3, 1, L"invH1"},
        {L"mulH", 4, 2, 4, 4, 4, 2, L"multiplyH"},
        {L"mulH", 4, 1, 4, 4, 4, 4, L"multiplyH"},
        {L"mulH", 4, 1, 3, 3, 4, 1, L"multiplyH"},
        {L"Adjoint", 4, 4, 4, 4, 0, 0, L"Adjoint"},
        {L"Adjoint1", 6, 6, 3, 3, 1, 3, L"Adjoint1"},
        {L"dAdjoint", 6, 6, 4, 4, 3, 3, L"dAdjoint"},
        {L"adjoint", 6, 6, 1, 6, 0, 0, L"adjoint"},
        {L"adjoint1", 6, 6, 3, 1, 6, 1, L"adjoint1"},
        {L"tilde", 4, 4, 3, 1, 0, 0, L"tilde"},
        {L"tilde1", 4, 3, 3, 1, 3, 1, L"tilde1"},
    };
    // The shape check must hold with the warp flag off and on.
    for (int warp = 0; warp <= 1; ++warp) {
        sim.warp = warp;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << std::string(c.text, c.text + std::wcslen(c.text)) << " warp " << warp);
            // Drops the report of the case before, so that the messages checked below belong to
            // this one.
            ClearReports();
            double* d = Matrix(c.dr, c.dc);
            Fill(d, 99);
            std::unique_ptr<Instruction> instruction =
                Make(c.name, d, Matrix(c.ar, c.ac), c.br ? Matrix(c.br, c.bc) : nullptr);
            ASSERT_NE(instruction, nullptr);
            // Wrong shapes pass at creation without a message; they are found when the instruction
            // executes.
            EXPECT_TRUE(Errors().empty()) << "no creation check";
            // 0 in place of 2, the value of a successful execution.
            EXPECT_EQ(instruction->ExecuteChecked(&sim), 0);
            EXPECT_EQ(LastError(), std::wstring(L"Error during simulation:\nUncorrect sizes in ") + c.text +
                                       L" instruction");
            // The check comes before the first write, so the destination keeps its 99s.
            EXPECT_EQ(ValuesOf(d), Values(c.dr * c.dc, 99.0));
            ExpectRunStoppedAt7();
        }
    }
}

TEST_F(RigidBodyInstructions, PositionsAreRecordsExceptAnUnusedSecondOperand) {
    // The 4x4 shapes below are wrong for most of these kinds, which does not matter as the
    // instructions are made but not executed.
    const wchar_t* two[] = {L"homogeneous", L"invH1",    L"mulH",  L"Adjoint1",
                            L"dAdjoint",    L"adjoint1", L"tilde1"};
    for (const wchar_t* name : two) {
        std::unique_ptr<Instruction> instruction = Make(name, Matrix(4, 4), Matrix(4, 4), Matrix(4, 4));
        EXPECT_STREQ(instruction->GetName(), name);
        EXPECT_TRUE(instruction->IsIndirectResult(0));
        EXPECT_TRUE(instruction->IsIndirectOperand(0));
        EXPECT_TRUE(instruction->IsIndirectOperand(1));
    }
    const wchar_t* one[] = {L"invH", L"Adjoint", L"adjoint", L"tilde"};
    for (const wchar_t* name : one) {
        std::unique_ptr<Instruction> instruction = Make(name, Matrix(4, 4), Matrix(4, 4));
        EXPECT_STREQ(instruction->GetName(), name);
        EXPECT_TRUE(instruction->IsIndirectOperand(0));
        // A position without an operand must not be reported as a record, because there is nothing
        // behind it to look up.
        EXPECT_FALSE(instruction->IsIndirectOperand(1));
    }
    // A missing operand, unlike a wrong shape, is refused at creation: no instruction is made and
    // the message names the kind.
    EXPECT_EQ(Make(L"mulH", Matrix(4, 1), Matrix(4, 4)), nullptr);
    EXPECT_EQ(LastError(), L"Missing operand in \"mulH\" instruction... ignoring instruction");
}
