// A dense linear system A x = b solved with the restarted GMRES module
// (Gmres.h), answering its requests itself: products with the dense matrix
// (read row by row, zero entries skipped) and blocks of dot products. No
// preconditioning. The arrays are the caller's; the workspace is allocated
// once, at the first Initialize, and every solve starts from the current
// initial guess and right-hand side.
//
// All per-solve state of the module lives in the solver, so solvers of
// different models solve at the same time. The module's messages (units 6
// for errors and warnings) go to the solver's sink; the workspace warning
// that the module writes at every solve is passed on once per solver.
#pragma once

#include <memory>
#include <vector>

#include "engine/Gmres.h"

class MyMatrix;

class GmresSolver {
public:
    // A is n x n, row-major; b, the solution and the initial guess n values.
    GmresSolver(double* matrixValues, double* rhs, double* solution, double* initialGuess, int n);
    ~GmresSolver();
    GmresSolver(const GmresSolver&) = delete;
    GmresSolver& operator=(const GmresSolver&) = delete;

    // Stored unless negative.
    void SetTolerance(double tolerance);
    // Stored when 0 .. 3 (modified, iterative modified, classical, iterative
    // classical Gram-Schmidt).
    void SetOrthogonalization(int scheme);
    // Stored when at least 1.
    void SetMaxIterations(int iterations);
    // Where the module's records go (unit, text); empty: discarded.
    void SetSink(GmresSink sink) { sink_ = std::move(sink); }

    // Loads the initial guess and right-hand side and resets the controls;
    // false with the error text when an array is missing.
    bool Initialize();
    // One complete solve; false with the error text on failure, the solution
    // then unchanged.
    bool Solve();
    const char* GetErrorText() const { return errorText; }
    // Iterations and backward errors of the last solve.
    int Iterations() const { return info[1]; }
    double BackwardError() const { return backwardErrors[1]; }

private:
    void SetError(const char* text);

    double* matrixValues;
    double* rhs;
    double* solution;
    double* initialGuess;
    std::unique_ptr<MyMatrix> matrix;
    int n;
    int nLocal;
    int restart = 0;
    int workLength = 0;
    std::vector<double> work;
    int request[5] = {};
    int intControls[8] = {};
    double realControls[5] = {};
    int info[3] = {};
    double backwardErrors[2] = {};
    double tolerance = 1e-10;
    int historyUnit = 0;
    int preconditioning = 0;
    int orthogonalisation = 1;
    int maxIterations = 100;
    int initialised = 0;
    char errorText[64] = {};
    GmresIterationState state;
    GmresSink sink_;
    bool workspaceWarningPassed = false;
};
