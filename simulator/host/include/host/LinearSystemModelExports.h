// The simulator library's C interface to linear system models
// (linear/LinearSystemModel.h): the selected subsystem's representations,
// transforms and filters, the analysis settings and plots, the switches.
//
// Every export checks its model index as HostExports.h says and then that
// the model is a linear system model; a plain model gives the failure value
// of a bad index (in brackets below where it is not 0) and changes nothing.
// Exports on the selected subsystem give it too while none is selected. The
// subsystem roles: 0 PreFilter, 1 Compensator, 2 Plant, 3 Measurement, 4
// LoopTransferFunction, 5 SensitivityFunction, 6 ComplSensitivityFunction,
// 7 CommandResponse, 8 PlantSensitivityFunction, 9
// ControlSensitivityFunction. Arrays the host hands over hold as many
// doubles as the selected system's order needs
// (GetLinearSystemModelOrder).
#pragma once

#include <wchar.h>

#include "platform/export.h"

// ---- Selection and system data ----
// The selected role [-1], -1 also when none is selected.
VELTRA_C_EXPORT int GetSelectedLinearSubSystem(int index);
// Any number outside 0 to 9 selects none.
VELTRA_C_EXPORT void SetSelectedLinearSubSystem(int index, int role);
VELTRA_C_EXPORT int SetLinearSystemModelABCD(int index, const double* A, const double* B, const double* C,
                                             const double* D, int order);
// A (order x order, row by row), B, C (order) and D (1).
VELTRA_C_EXPORT int GetLinearSystemModelABCD(int index, double* A, double* B, double* C, double* D);
// Kind 0 state order, 1 transfer-function order, 2 number of poles [-1].
VELTRA_C_EXPORT int GetLinearSystemModelOrder(int index, int which);
VELTRA_C_EXPORT int GetLinearSystemModelNrZeros(int index);
VELTRA_C_EXPORT int GetLinearSystemModelNrPoles(int index);
// The zeros and poles as (real, imaginary) pairs, the system gain and the
// root-locus gain.
VELTRA_C_EXPORT int GetLinearSystemModelZerosPoles(int index, double* zeros, double* poles, double* systemGain,
                                                   double* rootLocusGain);
// Numerator and denominator of the transfer function of order `order`:
// order + 1 coefficients each, highest power first.
VELTRA_C_EXPORT int SetLinearSystemModelTransferPolynoms(int index, const double* numerator,
                                                         const double* denominator, int order);
VELTRA_C_EXPORT int GetLinearSystemModelTransferPolynoms(int index, double* numerator, double* denominator);
VELTRA_C_EXPORT int SetLinearSystemModelPolesZeros(int index, const double* polesReal, const double* polesImaginary,
                                                   int poleCount, const double* zerosReal,
                                                   const double* zerosImaginary, int zeroCount, double gain,
                                                   int flag);
VELTRA_C_EXPORT double GetLinearSystemModelDeadTime(int index);
VELTRA_C_EXPORT void SetLinearSystemModelDeadTime(int index, double deadTime);
VELTRA_C_EXPORT int LinearSystemModelBalanceABCD(int index);
VELTRA_C_EXPORT int LinearSystemModelReduceSystem(int index, double tolerance);
VELTRA_C_EXPORT int LinearSystemIsDiscrete(int index);
VELTRA_C_EXPORT double LinearSystemGetSampleTime(int index);
VELTRA_C_EXPORT int LinearSystemSetSampleTime(int index, double sampleTime);
// The sampling dialog, then every subsystem discrete: 1 when all took it, 0
// when cancelled.
VELTRA_C_EXPORT int LinearSystemContinuous2Discrete(int index);
VELTRA_C_EXPORT int LinearSystemDiscrete2Continuous(int index);

// ---- Filters on the selected subsystem ----
// Types: 1 low pass, 2 high pass, 3 band pass, 4 band stop (the second
// frequency for the band types).
VELTRA_C_EXPORT int LinearSystemButterworthFilter(int index, int order, double frequency, int type,
                                                  double secondFrequency);
VELTRA_C_EXPORT int LinearSystemBesselFilter(int index, int order, double frequency, int type,
                                             double secondFrequency);
VELTRA_C_EXPORT int LinearSystemChebychev1Filter(int index, int order, double frequency, int type,
                                                 double secondFrequency, double ripple);
VELTRA_C_EXPORT int LinearSystemChebychev2Filter(int index, int order, double frequency, int type,
                                                 double secondFrequency, double ripple);
VELTRA_C_EXPORT int LinearSystemApplyFilterSerial(int index, const double* numerator, const double* denominator,
                                                  int count);
VELTRA_C_EXPORT int LinearSystemApplyFilterParallel(int index, const double* numerator, const double* denominator,
                                                    int count);

// ---- Analysis settings, editors and plots ----
VELTRA_C_EXPORT void LinearSystemModelSetTolerance(int index, double tolerance);
VELTRA_C_EXPORT double LinearSystemModelGetTolerance(int index);
// The frequency range (unit flag 0: rad/s, which the model then uses);
// nothing is written to the settings. 1.
VELTRA_C_EXPORT int SetLinearSystemFrequencyRange(int index, int automatic, double lowest, double highest,
                                                  int unitFlag);
// Measured data into the selected subsystem; 1 whether or not the file
// could be read (a file that cannot is logged on the model).
VELTRA_C_EXPORT int LinearSystemLoadFreqGainPhase(int index, const wchar_t* fileName);
VELTRA_C_EXPORT int LinearSystemLoadFreqRealImag(int index, const wchar_t* fileName);
// The three editors of the selected subsystem; 1 when opened.
VELTRA_C_EXPORT int LinearSystemModelABCDEditDialog(int index, int a, int b);
VELTRA_C_EXPORT int LinearSystemModelTransferFunctionEditDialog(int index, int a, int b);
VELTRA_C_EXPORT int LinearSystemModelZerosPolesEditDialog(int index, int a, int b);
VELTRA_C_EXPORT void LinearSystemModelSetStepResponsePlot(int index, int plotId);
VELTRA_C_EXPORT void LinearSystemModelSetBodePlot(int index, int plotId);
VELTRA_C_EXPORT void LinearSystemModelSetNyquistPlot(int index, int plotId);
VELTRA_C_EXPORT void LinearSystemModelSetNicholsPlot(int index, int plotId);
VELTRA_C_EXPORT void LinearSystemModelSetPoleZeroPlot(int index, int plotId);
// The minimum B-spline width in a message box; 1, or 0 when it cannot be
// computed.
VELTRA_C_EXPORT int GetLinearSystemModelCalculateMinimumBSplineWidth(int index);

// ---- Switches (each setter writes its key of the settings section "LinearSystem") ----
VELTRA_C_EXPORT void LinearSystemModelSetUseRadPerSec(int index, int value);
VELTRA_C_EXPORT int GetLinearSystemModelUseRadPerSec(int index);
VELTRA_C_EXPORT void LinearSystemModelSetUseDecibels(int index, int value);
VELTRA_C_EXPORT int GetLinearSystemModelUseDecibels(int index);
VELTRA_C_EXPORT void LinearSystemModelSetUseDegrees(int index, int value);
VELTRA_C_EXPORT int GetLinearSystemModelUseDegrees(int index);
VELTRA_C_EXPORT void LinearSystemModelSetUseNegativeFrequencyNyquist(int index, int value);
VELTRA_C_EXPORT int GetLinearSystemModelUseNegativeFrequencyNyquist(int index);
VELTRA_C_EXPORT void LinearSystemModelSetCalculatePhaseGainMargin(int index, int value);
VELTRA_C_EXPORT int GetLinearSystemModelCalculatePhaseGainMargin(int index);
VELTRA_C_EXPORT void LinearSystemModelSetCalculateStabilityMargin(int index, int value);
VELTRA_C_EXPORT int GetLinearSystemModelCalculateStabilityMargin(int index);
VELTRA_C_EXPORT void LinearSystemModelSetCalculatePeakResponse(int index, int value);
VELTRA_C_EXPORT int GetLinearSystemModelCalculatePeakResponse(int index);
VELTRA_C_EXPORT void LinearSystemModelSetCalculateStepResponseValues(int index, int value);
VELTRA_C_EXPORT int GetLinearSystemModelCalculateStepResponseValues(int index);
VELTRA_C_EXPORT void LinearSystemModelSetCalculateRootLocus(int index, int value);
VELTRA_C_EXPORT int GetLinearSystemModelCalculateRootLocus(int index);
// [1]
VELTRA_C_EXPORT void LinearSystemModelSetUnwrapPhase(int index, int value);
VELTRA_C_EXPORT int LinearSystemModelGetUnwrapPhase(int index);
