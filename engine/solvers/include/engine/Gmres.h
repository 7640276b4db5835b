// The restarted GMRES module: solves A x = b by GMRES(m) with optional left
// and right preconditioning, by reverse communication. GmresDrive is called
// for every leg of a solve: it checks and corrects the controls on the first
// call, partitions the workspace and runs GmresIterate, which advances the
// iteration until it needs a matrix-vector product, a preconditioner or a
// block of dot products, writes the request and returns. The caller answers
// in the workspace and calls again until the request code is GmresRequestDone.
//
// Arrays are described from element 1.
// intControls (8): 1 error unit (negative: 6), 2 warning unit (0: none),
//   3 history unit (0: none), 4 preconditioning (0 none, 1 left, 2 right,
//   3 both), 5 orthogonalisation (0 modified, 1 iterative modified,
//   2 classical, 3 iterative classical Gram-Schmidt), 6 initial guess given
//   (1) or x = 0 (0), 7 iteration limit, 8 true residual at restart (1) or
//   the recurrence (0).
// realControls (5): 1 tolerance on the backward errors; 2, 3 scalings of A
//   and b for the unpreconditioned backward error (both 0: ||b||); 4, 5 the
//   same for the preconditioned system (both 0: ||M1^-1 b||).
// request (5): 1 the code, 2 ix, 3 iy, 4 iz (1-based workspace indices),
//   5 the number of dot products.
// info (3): 1 result (0, -1 n < 1, -2 m < 1, -3 workspace too small, -4 no
//   convergence, -5 undefined preconditioning), 2 iterations, 3 optimal lwork.
// backwardErrors (2): of the preconditioned and of the unpreconditioned system.
// Workspace: x (n), b (n), r, w, V (n m, or n (m+1) with the recurrence),
//   H ((m+1)^2), y (m), xc (n), s (m), c (m).
//
// Messages are records in the layout of Fortran edit descriptors, handed to
// the sink with the unit they are written to; nothing is written elsewhere.
#pragma once

#include <functional>
#include <string>

enum GmresRequest {
    GmresRequestDone = 0,
    GmresRequestMatVec = 1,
    GmresRequestPrecondLeft = 2,
    GmresRequestPrecondRight = 3,
    GmresRequestDotProducts = 4,
};

using GmresSink = std::function<void(int unit, const std::string& text)>;

// What persists between the calls of one solve; zero when none is running.
struct GmresIterationState {
    int resumePoint = 0;
    int strategy = 0;
    int j = 0;
    int cycles = 0;
    int passes = 0;
    int i = 0;
    double bNorm = 0.0, beta = 0.0;
    double sA = 0.0, sb = 0.0, sPA = 0.0, sPb = 0.0;
    double projSq = 0.0, hNorm = 0.0;
    double resEstimate = 0.0, xNorm = 0.0, arnoldiBe = 0.0, trueBe = 0.0, resNorm = 0.0;
    bool stopHeld = false;
    bool controlsValidated = false;
    double* work = nullptr;  // the workspace of the current call (for request indices)
};

void GmresSetDefaults(int* intControls, double* realControls);

int GmresDrive(GmresIterationState& state, const GmresSink& sink, int* n, int* nLocal, int* m,
               int* lwork, double* work, int* request, int* intControls, double* realControls,
               int* info, double* backwardErrors);

int GmresIterate(GmresIterationState& state, const GmresSink& sink, int* n, int* m, double* b,
                 double* x, double* H, double* w, double* r, double* V, double* y, double* xc,
                 double* s, double* c, int* request, int* intControls, double* realControls,
                 int* info, double* backwardErrors);
