// The simulator library's C interface that makes linear system models and
// linearises ordinary models.
//
// The two creators append a LinearSystemModel to the model table (a cleared
// position is not reused) with a plot manager of its own and no simulator;
// the model then takes the ordinary model exports and those of
// LinearSystemModelExports.h. The linearisation exports check their model
// index as HostExports.h says and pass their arguments on to the model's
// operations (model/Model.h, "Linearisation").
#pragma once

#include "platform/export.h"

// A model of one linear system; its index, -1 when the table cannot grow.
VELTRA_C_EXPORT int CreateLinearSystemModel(void);
// A model of the ten systems of a controller design; the same results.
VELTRA_C_EXPORT int CreateControllerDesignModel(void);
// The model linearised around its current state (Model::DetermineABCD, the
// eleven pointers in its order); 1 done, 0 refused or failed.
VELTRA_C_EXPORT int DetermineABCD(int index, int mode, double* p, double* q, double* r, double* A, double* B,
                                  double* C, double* D, double* input, double* output, double* inputValue,
                                  double* outputValue, double absoluteStep, double relativeStep);
// The same for one discrete system (its index the last argument).
VELTRA_C_EXPORT int DetermineDiscreteABCD(int index, int mode, double* p, double* q, double* r, double* A, double* B,
                                          double* C, double* D, double* input, double* output, double* inputValue,
                                          double* outputValue, double absoluteStep, double relativeStep,
                                          int discreteSystemIndex);
// An output's sensitivities to every parameter.
VELTRA_C_EXPORT int DetermineS(int index, int mode, double* sensitivities, double ignored, double* output);
// Puts back what the model's last DetermineABCD changed; the other
// arguments have no effect.
VELTRA_C_EXPORT void AfterCalculationOfABCD(int index, double a, int b, int c, int d);
