// The RKF45 routine: integrates y' = f(t, y) from t toward tout with
// Fehlberg's embedded Runge-Kutta pair of orders four and five and local
// error control.
//
// Three routines: Rkf45, the entry, splits the two workspaces and calls
// Rkf45Core, which checks the call, chooses step sizes, controls the error and
// counts the work; FehlbergStep evaluates the formulas over one step.
// Everything the routine remembers between calls lives in the caller's work
// and iwork arrays, so separate workspaces may be integrated on several
// threads at once. The derivative function finds its model through the
// context pointer handed to each call.
//
// iflag on entry: 1 start in interval mode (integrate until tout), -1 start
// in one-step mode (return after one step toward tout), 2/-2 continue,
// 3 continue after a raised relerr, 4 continue after too much work (the
// evaluation counter is reset), 5 continue after a failed pure relative test
// (only with abserr > 0).
// iflag on return: 2 t = tout reached, -2 one step taken, 3 relerr raised to
// 2*eps + 1e-12 and nothing integrated, 4 more than 3000 evaluations,
// 5 pure relative test impossible, 6 accuracy not reachable with the
// smallest step, 7 too many output points for the natural step, 8 invalid
// input (nothing else changed).
//
// Layout of work (6n+3 doubles, 0-based):
//   0..n-1   yp     derivatives at t
//   n        h      the step size to try next
//   n+1..2n  f1     stage derivative 1; fifth stage argument (*); new solution
//   2n+1..3n f2     stage derivative 2
//   3n+1..4n f3     stage derivative 3
//   4n+1..5n f4     stage derivative 4
//   5n+1..6n f5     stage derivative 5; first four stage arguments (*)
//   6n+1     savre  relerr of the previous call
//   6n+2     savae  abserr of the previous call
// (*) unless the caller gives a place for the stage arguments.
// Layout of iwork (5 ints): 0 nfe (evaluations since the last reset), 1 kop
// (calls whose natural step was at least twice the distance to tout), 2 init
// (1 once the starting step is computed), 3 jflag (mode of the previous call),
// 4 kflag (result kind of the previous call: 0, 3, 4 or 6).
//
// The last derivative evaluation before a return with 2 or -2 is at the
// returned t and y (up to the rounding of t + h against tout); before 4, 5 or
// 6 it is a stage of an unfinished step; before 3, 7 or 8 none is made.
#pragma once

// Fills yp with f(t, y); the result is ignored.
using Rkf45Derivative = int (*)(void* context, double* t, double* y, double* yp);

// The entry: all arguments by address as above; returns 0. Two places a
// caller may give (n doubles each, apart from y, the workspaces and each
// other), for a derivative function that reads its states from one place
// and leaves its derivatives in another: arguments, where the five stage
// arguments of a step are put for their evaluations instead of f5 and f1,
// and results, where f is asked to put every derivative (the routine then
// moves it into the workspace, a stage derivative as the next stage's sum
// reads it). The values, and the workspace after each call, are the same
// bits either way.
int Rkf45(Rkf45Derivative f, void* context, const int* neqn, double* y, double* t,
          const double* tout, double* relerr, const double* abserr, int* iflag, double* work,
          int* iwork, double* arguments = nullptr, double* results = nullptr);

// The checks, step-size choice, error control and work counting over the
// split workspace.
void Rkf45Core(Rkf45Derivative f, void* context, int neqn, double* y, double* t, double tout,
               double* relerr, double abserr, int* iflag, double* yp, double* h, double* f1,
               double* f2, double* f3, double* f4, double* f5, double* savre, double* savae,
               int* nfe, int* kop, int* init, int* jflag, int* kflag, double* arguments = nullptr,
               double* results = nullptr);

// One Fehlberg step of size h from (t, y) with yp = f(t, y): five evaluations
// at t + h/4, 3h/8, 12h/13, h and h/2, their arguments in f5 (the first four)
// and f1 (the fifth), or all in arguments when given, their derivatives in
// f1 to f5 (through results when given); the fifth-order solution goes to s
// (which may be f1).
void FehlbergStep(Rkf45Derivative f, void* context, int neqn, const double* y, double t, double h,
                  const double* yp, double* f1, double* f2, double* f3, double* f4, double* f5,
                  double* s, double* arguments = nullptr, double* results = nullptr);

// Whether the routine's loops over the components run four lanes wide with
// AVX (the processor has it and it is not switched off) rather than two with
// SSE2; the results are the same bits either way. Switching off is for
// tests.
bool Rkf45UsesAvx();
void SetRkf45UsesAvx(bool on);
