// Inverse and adjoint of homogeneous matrices.
#include "foundation/HomogeneousMatrix.h"

#include "foundation/MyMatrix.h"
#include "MyMatrixImpl.h"

namespace rigid_matrix {

// Reads a row-major 4 x 4: the position comes from h[3], h[7] and h[11], and the bottom row is not
// read but taken to be 0 0 0 1.
Frame Frame::OfHomogeneous(const double* h) {
    Frame f;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            f.R[i][j] = h[i * 4 + j];
        f.p[i] = h[i * 4 + 3];
    }
    return f;
}

Frame Frame::OfParts(const double* rotation, const double* position) {
    Frame f;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            f.R[i][j] = rotation[i * 3 + j];
        f.p[i] = position[i];
    }
    return f;
}

const Block kZeroBlock = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};

// Column j of out is the cross product of p with column j of R, so the skew matrix is never built.
// With p = (1, 2, 3) and R the identity, row 0 becomes 0, -3, 2. out must not be R, since later
// rows still read the elements that earlier ones would have overwritten.
void SkewTimesRotation(const double* p, const Block R, Block out) {
    for (int j = 0; j < 3; ++j) {
        out[0][j] = p[1] * R[2][j] - p[2] * R[1][j];
        out[1][j] = p[2] * R[0][j] - p[0] * R[2][j];
        out[2][j] = p[0] * R[1][j] - p[1] * R[0][j];
    }
}

// br and bc count 3 x 3 blocks, not elements: br = 1, bc = 0 starts at index 18, which is row 3,
// column 0 of the 6 x 6.
void PutBlock(double* m, int br, int bc, const Block block) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[(3 * br + i) * 6 + 3 * bc + j] = block[i][j];
}

// The transpose of R stands in for its inverse, so the result is an inverse only while R is
// orthonormal. The new position is -(R transposed * p).
void InverseHomogeneous(const Frame& f, double* out) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            out[i * 4 + j] = f.R[j][i];
        out[i * 4 + 3] = -((f.R[0][i] * f.p[0] + f.R[1][i] * f.p[1]) + f.R[2][i] * f.p[2]);
    }
    out[12] = 0.0, out[13] = 0.0, out[14] = 0.0, out[15] = 1.0;
}

void AdjointOf(const Block diagonal, const double* p, const Block R, double* out) {
    Block lower;
    SkewTimesRotation(p, R, lower);
    PutBlock(out, 0, 0, diagonal);
    PutBlock(out, 0, 1, kZeroBlock);
    PutBlock(out, 1, 0, lower);
    PutBlock(out, 1, 1, diagonal);
}

} // namespace rigid_matrix

const wchar_t* const kAdjointSizeText = L"Error during simulation:\nUncorrect sizes in Adjoint instruction.";

namespace {

bool HomogeneousSizes(const MyMatrix& dst, int rows, int columns, const MyMatrix& h) {
    return dst.values && h.values && dst.rows == rows && dst.columns == columns && h.rows == 4 && h.columns == 4;
}

void FailHomogeneousSizes(MyMatrix& dst) {
    // Only the flag changes; the destination keeps its size and its old values.
    dst.valid = 0;
    matrix_impl::ReportMatrixError(kAdjointSizeText);
}

} // namespace

void Adjoint(MyMatrix& dst, const MyMatrix& h) {
    if (!HomogeneousSizes(dst, 6, 6, h)) return FailHomogeneousSizes(dst);
    const rigid_matrix::Frame f = rigid_matrix::Frame::OfHomogeneous(h.values);
    double result[36];
    rigid_matrix::AdjointOf(f.R, f.p, f.R, result);
    dst.SetValues(result);
}

void InverseH(MyMatrix& dst, const MyMatrix& h) {
    if (!HomogeneousSizes(dst, 4, 4, h)) return FailHomogeneousSizes(dst);
    const rigid_matrix::Frame f = rigid_matrix::Frame::OfHomogeneous(h.values);
    // The result is built apart and copied last, so dst and h may be the same matrix.
    double result[16];
    rigid_matrix::InverseHomogeneous(f, result);
    dst.SetValues(result);
}
