// The linear solve instruction: x = linsolve(A, b) or
// x = linsolve(A, b, 'options') solves A x = b inside a model evaluation.
//
// Methods: LU decomposition (the default), QR factorization (least squares
// when A has more rows than columns), Cholesky factorization (A taken as
// symmetric: its lower triangle, diagonal included, is read) and restarted
// GMRES warm-started from the last accepted solution. The options text is
// lower-cased and split at blanks and tabs: "lu", "qr", "cholesky", "gmres"
// choose the method (the last one given counts), "tol=", "maxiter=" and
// "ortho=" (1 .. 4) set GMRES's tolerance, iteration limit and
// orthogonalisation; the first unknown word is warned about once.
//
// A has at least as many rows as columns, x is a column of A's columns and
// b has A's rows; the right-hand side is b's first column. The shapes are
// checked and every work block is allocated when the instruction is made, so
// a solve allocates nothing; a failed check is reported then and at every
// run. LU with more rows than columns solves the leading system of the
// pivoted rows (not a least-squares solution; a warning at set-up says so).
//
// Errors are reported with the instruction's line, which makes the run
// count as failed; the run's stop flags are left as they are. GMRES failures
// in minor evaluations are silent and leave x as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Instruction.h"
#include "engine/MatrixInstructions.h"

class GmresSolver;
class RunContext;

class linsolveInstruction : public Instruction {
public:
    enum Method : int32_t { kUnset = -1, kLU = 0, kQR = 1, kCholesky = 2, kGMRES = 3 };

    // Plain form: x, A, b; the method is LU.
    linsolveInstruction(int index, double* x, double* a, double* b, RunContext* simulator);
    // Array form: x is the first result, A and b the first two operands and
    // a third operand, when present, the options text (a string constant).
    linsolveInstruction(int index, MyArray<double*>& results, MyArray<double*>& operands,
                        RunContext* simulator);
    ~linsolveInstruction() override;

    int Execute() override;
    const wchar_t* GetName() const override { return L"linsolve"; }
    // x, A and b are records; the options text is a value position.
    bool IsIndirectResult(int position) const override { return position == 0; }
    bool IsIndirectOperand(int position) const override { return position == 0 || position == 1; }

    // GMRES: the starting vector is saved at an accepted point and restored
    // when the run goes back to it (zeros when nothing was saved).
    void SaveState();
    void RestoreState();

    RunContext* simulator;
    int32_t valid = 1;
    MatrixView x, a, b;
    int32_t method = kLU;
    double tolerance = 1e-12;
    int32_t maxIterations = 100;
    int32_t orthogonalization = 0; // GMRES's scheme 0 .. 3

    const std::vector<double>& GetStartingVector() const { return start; }

private:
    // The shape checks, the options and the method's blocks.
    void SetUp(const char* options);
    void ReadOptions(const char* options);
    // Set-up report (line -1); the valid flag becomes 0.
    void FailSetUp(const wchar_t* text);

    int SolveLU();
    int SolveQR();
    int SolveCholesky();
    int SolveGMRES();
    // b's first column into `to` (A's rows values).
    void CopyRightHandSide(double* to) const;

    // Blocks of the direct methods, column-major.
    std::vector<double> factors;  // A's shape (LU, QR) or n x n (Cholesky)
    std::vector<int> pivots;
    std::vector<double> reflectors;
    std::vector<double> work;
    std::vector<double> scratch;
    // GMRES: the solver works on copies of A, b and x, taken at each solve,
    // so that moved operand storage never reaches it.
    std::vector<double> systemMatrix, rightHandSide, solution;
    std::vector<double> start, savedStart;
    bool hasSavedStart = false;
    std::unique_ptr<GmresSolver> solver;
};
