// Rigid-body arithmetic on row-major homogeneous matrices: the inverse of a
// rigid transformation and the 6 x 6 adjoint that carries twists and
// wrenches between frames. The engine's matrix instructions and the
// collision library share these routines, so both compute the same numbers.
//
// A homogeneous matrix is [R p; 0 0 0 1] with a rotation R and a position p.
// Twists are (w, v) and the adjoint of [R p] is [[R, 0], [~p R, R]], where
// ~p is the cross-product matrix of p (~p u = p x u).
#pragma once

class MyMatrix;

namespace rigid_matrix {

using Block = double[3][3];

// A rotation block and a position, read from a homogeneous matrix or from a
// 3 x 3 rotation and a 3 x 1 position (both row-major).
struct Frame {
    double R[3][3];
    double p[3];

    static Frame OfHomogeneous(const double* h);
    static Frame OfParts(const double* rotation, const double* position);
};

extern const Block kZeroBlock;

// ~p R, element by element.
void SkewTimesRotation(const double* p, const Block R, Block out);
// Writes a 3 x 3 block at block row br, block column bc of a 6 x 6 matrix.
void PutBlock(double* m, int br, int bc, const Block block);
// [[R^T, -R^T p], [0 0 0 1]] into 16 doubles.
void InverseHomogeneous(const Frame& f, double* out);
// [[Rd, 0], [~p R, Rd]] into 36 doubles (Rd = R gives the adjoint of [R p]).
void AdjointOf(const Block diagonal, const double* p, const Block R, double* out);

} // namespace rigid_matrix

// The text both helpers report for matrices of the wrong sizes.
extern const wchar_t* const kAdjointSizeText;

// dst (6 x 6) = the adjoint of the homogeneous matrix h (4 x 4). Other sizes
// leave dst's values alone, set its valid flag to 0 and report
// kAdjointSizeText through matrixMessageHook (model index -1, kind 1).
void Adjoint(MyMatrix& dst, const MyMatrix& h);
// dst (4 x 4) = the inverse of the homogeneous matrix h (4 x 4); other sizes
// fail as Adjoint does.
void InverseH(MyMatrix& dst, const MyMatrix& h);
