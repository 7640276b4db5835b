// Rigid-body matrix instructions.

#include "engine/RigidBodyInstructions.h"

#include <cstring>

#include "KindSupport.h"
#include "foundation/HomogeneousMatrix.h"

namespace {

// The homogeneous-matrix arithmetic is foundation's, shared with the
// collision library.
using rigid_matrix::AdjointOf;
using rigid_matrix::Block;
using rigid_matrix::Frame;
using rigid_matrix::InverseHomogeneous;
using rigid_matrix::kZeroBlock;
using rigid_matrix::PutBlock;

// Builds and combines 4x4 homogeneous matrices, 6x6 adjoint matrices and the matrices of twists.
// Each Execute first checks the dimensions of its records and leaves through FailSizes when they
// do not fit, then computes into a local array, and copies that to the destination with Store as
// its last act. Because nothing is written before the operands have been read, the destination may
// share its storage with an operand. Matrices are stored row by row, and a normal return is index
// + 1.
bool Is(const SimulationVariable* m, int rows, int columns) {
    return m->rows == rows && m->columns == columns;
}

// The skew-symmetric matrix of a 3-vector; the negatives flip the sign, so
// a zero component gives -0 where it is negated.
void Skew(const double* a, Block s) {
    // The product s * x is the cross product a x x. For a = (1, 2, 3) the rows are (0, -3, 2), (3,
    // 0, -1) and (-2, 1, 0).
    s[0][0] = 0.0, s[0][1] = -a[2], s[0][2] = a[1];
    s[1][0] = a[2], s[1][1] = 0.0, s[1][2] = -a[0];
    s[2][0] = -a[1], s[2][1] = a[0], s[2][2] = 0.0;
}

// [[R, p], [0 0 0 1]].
void Homogeneous(const Block R, const double* p, double* out) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            out[i * 4 + j] = R[i][j];
        // Element (i, j) lies at i * 4 + j, so the translation goes to 3, 7 and 11.
        out[i * 4 + 3] = p[i];
    }
    // The callers pass an uninitialised array, so the bottom row has to be written as well.
    out[12] = 0.0, out[13] = 0.0, out[14] = 0.0, out[15] = 1.0;
}

// [[~w, 0], [~v, ~w]].
void TwistAdjoint(const double* w, const double* v, double* out) {
    Block sw, sv;
    Skew(w, sw);
    Skew(v, sv);
    // w fills both diagonal blocks and v the lower left one; the upper right block is written too,
    // since the array arrives uninitialised.
    PutBlock(out, 0, 0, sw);
    PutBlock(out, 0, 1, kZeroBlock);
    PutBlock(out, 1, 0, sv);
    PutBlock(out, 1, 1, sw);
}

// [[~w, v], [0 0 0 0]].
void TwistMatrix(const double* w, const double* v, double* out) {
    Block sw;
    Skew(w, sw);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            out[i * 4 + j] = sw[i][j];
        out[i * 4 + 3] = v[i];
    }
    // The bottom row is all zeros, without the 1 of a homogeneous matrix: this is a velocity, not
    // a pose.
    out[12] = 0.0, out[13] = 0.0, out[14] = 0.0, out[15] = 0.0;
}

// Stores a finished result.
void Store(SimulationVariable* destination, const double* result, int count) {
    // The count is not compared with the record here. It has to match the size that Execute
    // checked, 16 for 4x4 and 36 for 6x6.
    std::memcpy(destination->values, result, sizeof(double) * count);
}

} // namespace

// The value of the error report becomes the result of Execute, in place of index + 1.
int RigidBodyInstruction::FailSizes(const wchar_t* kindText) {
    return ReportRuntimeErrorText(simulator, lineNumber,
                                  L"Error during simulation:\nUncorrect sizes in %s instruction", kindText);
}

int homogeneousInstruction::Execute() {
    if (!Is(D(), 4, 4) || !Is(A(), 3, 3) || !Is(B(), 3, 1)) return FailSizes(L"homogeneous");
    Frame f = Frame::OfParts(A()->values, B()->values);
    double result[16];
    Homogeneous(f.R, f.p, result);
    Store(D(), result, 16);
    return index + 1;
}

int invHInstruction::Execute() {
    if (!Is(D(), 4, 4) || !Is(A(), 4, 4)) return FailSizes(L"invH");
    double result[16];
    InverseHomogeneous(Frame::OfHomogeneous(A()->values), result);
    Store(D(), result, 16);
    return index + 1;
}

int invH1Instruction::Execute() {
    if (!Is(D(), 4, 4) || !Is(A(), 3, 3) || !Is(B(), 3, 1)) return FailSizes(L"invH1");
    double result[16];
    InverseHomogeneous(Frame::OfParts(A()->values, B()->values), result);
    Store(D(), result, 16);
    return index + 1;
}

int mulHInstruction::Execute() {
    const SimulationVariable* d = D();
    const SimulationVariable* b = B();
    // B is either one point (4x1) or a whole matrix (4x4), and the destination must have the same
    // shape.
    if (!Is(A(), 4, 4) || d->rows != 4 || b->rows != 4 || d->columns != b->columns ||
        (d->columns != 1 && d->columns != 4))
        return FailSizes(L"multiplyH");
    const Frame f = Frame::OfHomogeneous(A()->values);
    const double* x = b->values;
    double result[16];
    // A point is rotated and shifted: with R the identity, p = (1, 2, 3) and x = (4, 5, 6) the
    // result is (5, 7, 9, 1). The fourth component of x is not read; it counts as 1.
    if (d->columns == 1) {
        for (int i = 0; i < 3; ++i)
            result[i] = ((f.R[i][0] * x[0] + f.R[i][1] * x[1]) + f.R[i][2] * x[2]) + f.p[i];
        result[3] = 1.0;
        Store(D(), result, 4);
        return index + 1;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            result[i * 4 + j] = (f.R[i][0] * x[j] + f.R[i][1] * x[4 + j]) + f.R[i][2] * x[8 + j];
        // x[3], x[7] and x[11] are the translation of B. p is added in this column alone, because
        // the bottom row of B is taken as 0 0 0 1 without being read.
        result[i * 4 + 3] = ((f.R[i][0] * x[3] + f.R[i][1] * x[7]) + f.R[i][2] * x[11]) + f.p[i];
    }
    result[12] = 0.0, result[13] = 0.0, result[14] = 0.0, result[15] = 1.0;
    Store(D(), result, 16);
    return index + 1;
}

int AdjointInstruction::Execute() {
    if (!Is(D(), 6, 6) || !Is(A(), 4, 4)) return FailSizes(L"Adjoint");
    const Frame f = Frame::OfHomogeneous(A()->values);
    double result[36];
    // The same rotation serves for both diagonal arguments here; dAdjointInstruction passes two
    // different ones.
    AdjointOf(f.R, f.p, f.R, result);
    Store(D(), result, 36);
    return index + 1;
}

int Adjoint1Instruction::Execute() {
    if (!Is(D(), 6, 6) || !Is(A(), 3, 3) || !Is(B(), 3, 1)) return FailSizes(L"Adjoint1");
    const Frame f = Frame::OfParts(A()->values, B()->values);
    double result[36];
    AdjointOf(f.R, f.p, f.R, result);
    Store(D(), result, 36);
    return index + 1;
}

int dAdjointInstruction::Execute() {
    if (!Is(D(), 6, 6) || !Is(A(), 4, 4) || !Is(B(), 4, 4)) return FailSizes(L"dAdjoint");
    const Frame first = Frame::OfHomogeneous(A()->values);
    const Frame second = Frame::OfHomogeneous(B()->values);
    double result[36];
    // The second matrix gives just its rotation; its translation is not used. When A and B are
    // equal, the call is the one AdjointInstruction makes for A.
    AdjointOf(second.R, first.p, first.R, result);
    Store(D(), result, 36);
    return index + 1;
}

int adjointInstruction::Execute() {
    if (!Is(D(), 6, 6) || !Is(A(), 6, 1)) return FailSizes(L"adjoint");
    double twist[6];
    std::memcpy(twist, A()->values, sizeof twist);
    double result[36];
    // Components 0 to 2 of the 6-vector are w and 3 to 5 are v, the same order as in
    // tildeInstruction.
    TwistAdjoint(twist, twist + 3, result);
    Store(D(), result, 36);
    return index + 1;
}

int adjoint1Instruction::Execute() {
    if (!Is(D(), 6, 6) || !Is(A(), 3, 1) || !Is(B(), 3, 1)) return FailSizes(L"adjoint1");
    double result[36];
    TwistAdjoint(A()->values, B()->values, result);
    Store(D(), result, 36);
    return index + 1;
}

int tildeInstruction::Execute() {
    if (!Is(D(), 4, 4) || !Is(A(), 6, 1)) return FailSizes(L"tilde");
    double twist[6];
    std::memcpy(twist, A()->values, sizeof twist);
    double result[16];
    TwistMatrix(twist, twist + 3, result);
    Store(D(), result, 16);
    return index + 1;
}

int tilde1Instruction::Execute() {
    if (!Is(D(), 4, 4) || !Is(A(), 3, 1) || !Is(B(), 3, 1)) return FailSizes(L"tilde1");
    double result[16];
    // w comes from A and v from B, so the result equals that of tildeInstruction for the two
    // vectors stacked.
    TwistMatrix(A()->values, B()->values, result);
    Store(D(), result, 16);
    return index + 1;
}

// ---- Creators ----

VELTRA_KIND_CREATOR(homogeneous, kUsesDAB)
VELTRA_KIND_CREATOR(invH, kUsesDA)
VELTRA_KIND_CREATOR(invH1, kUsesDAB)
VELTRA_KIND_CREATOR(mulH, kUsesDAB)
VELTRA_KIND_CREATOR(Adjoint, kUsesDA)
VELTRA_KIND_CREATOR(Adjoint1, kUsesDAB)
VELTRA_KIND_CREATOR(dAdjoint, kUsesDAB)
VELTRA_KIND_CREATOR(adjoint, kUsesDA)
VELTRA_KIND_CREATOR(adjoint1, kUsesDAB)
VELTRA_KIND_CREATOR(tilde, kUsesDA)
VELTRA_KIND_CREATOR(tilde1, kUsesDAB)
