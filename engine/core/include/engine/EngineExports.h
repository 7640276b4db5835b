// The simulator library's C interface for the host and its own clients.
//
// The host never holds a simulator or method pointer across the interface
// boundary as a handle: it receives a simulator index from CreateSimulator
// and a method index from the method-creating functions, and passes them
// back. Indices are handed out 0, 1, 2 ... in order of creation; a cleared
// slot stays empty and is never reused; clearing all restarts at 0.
//
// Every function checks its indices: an index out of range or of a cleared
// slot has no effect and gives the function's failure value (-1, 0, 0.0 or
// null). Texts are wide-character (wchar_t) strings.
//
// Vector addresses point into the simulator's own storage and stay valid
// until the storage is reallocated (AllocateStatesAndRates,
// AllocateDiscreteStatesAndRates) or freed (ClearInstructions,
// CleanSimulator, ClearSimulator, ClearAllSimulators).
//
// The simulator and method tables are guarded for creation and deletion;
// a simulator must not be changed while it runs on another thread.
#pragma once

#include <wchar.h>

#include "platform/export.h"

#ifdef __cplusplus
class MyMatrix;
class MyString;
class IntegrationMethod;
class EulerMethod;
class BackwardEuler;
class AdamsBashforth2;
class RungeKutta2;
class RungeKutta4;
class RungeKutta8;
class RungeKuttaFehlberg;
class VodeAdams;
class BDFMethod;
class MeBDFiMethod;
class GeneralizedAdamsMoulton;
#else
typedef struct MyMatrix MyMatrix;
typedef struct MyString MyString;
typedef struct IntegrationMethod IntegrationMethod;
typedef struct EulerMethod EulerMethod;
typedef struct BackwardEuler BackwardEuler;
typedef struct AdamsBashforth2 AdamsBashforth2;
typedef struct RungeKutta2 RungeKutta2;
typedef struct RungeKutta4 RungeKutta4;
typedef struct RungeKutta8 RungeKutta8;
typedef struct RungeKuttaFehlberg RungeKuttaFehlberg;
typedef struct VodeAdams VodeAdams;
typedef struct BDFMethod BDFMethod;
typedef struct MeBDFiMethod MeBDFiMethod;
typedef struct GeneralizedAdamsMoulton GeneralizedAdamsMoulton;
#endif

// ---- Simulator life cycle ----
VELTRA_C_EXPORT int CreateSimulator(void);
VELTRA_C_EXPORT void ClearSimulator(int index);
VELTRA_C_EXPORT void ClearAllSimulators(void);
VELTRA_C_EXPORT void CleanSimulator(int index);
VELTRA_C_EXPORT void ClearInstructions(int index);
VELTRA_C_EXPORT void ClearAlgebraicInstructions(int index);
VELTRA_C_EXPORT void EngineCacheInstructions(int index);
VELTRA_C_EXPORT void EngineRestoreInstructions(int index);

// ---- States, rates and their vectors ----
// 1, or 0 for an invalid index or counts the system refuses.
VELTRA_C_EXPORT int AllocateStatesAndRates(int index, int nIndep, int nDep, int nAlgLoop, int nConstraint);
VELTRA_C_EXPORT double* GetIndepStates(int index);
VELTRA_C_EXPORT double* GetIndepRates(int index);
VELTRA_C_EXPORT int GetNrOfIndepStates(int index);
VELTRA_C_EXPORT double* GetDepStates(int index);
VELTRA_C_EXPORT double* GetDepRates(int index);
VELTRA_C_EXPORT int GetNrOfDepStates(int index);
VELTRA_C_EXPORT double* GetAlgLoopIn(int index);
VELTRA_C_EXPORT double* GetAlgLoopOut(int index);
VELTRA_C_EXPORT int GetNrOfAlgLoopIn(int index);
VELTRA_C_EXPORT int GetNrOfAlgLoopOut(int index);
VELTRA_C_EXPORT double* GetConstraintIn(int index);
VELTRA_C_EXPORT double* GetConstraintOut(int index);
VELTRA_C_EXPORT int GetNrOfConstraintIn(int index);
VELTRA_C_EXPORT int GetNrOfConstraintOut(int index);
VELTRA_C_EXPORT double* GetInitialStates(int index);
VELTRA_C_EXPORT int GetNrOfInitialStates(int index);
VELTRA_C_EXPORT MyMatrix* GetJacobianMatrix(int index);
VELTRA_C_EXPORT MyMatrix* GetJacobianValidElementsMatrix(int index);
VELTRA_C_EXPORT void AddStateVariable(int index, double* address, int count);
VELTRA_C_EXPORT void ClearStateVariableArray(int index);
VELTRA_C_EXPORT void CondsToInitialValues(int index);
VELTRA_C_EXPORT void InitialCondsToStates(int index);

// ---- Discrete systems ----
VELTRA_C_EXPORT int CreateDiscreteSystem(int index, const wchar_t* name, int eventDriven);
VELTRA_C_EXPORT void DeleteDiscreteSystem(int index, int discreteIndex);
VELTRA_C_EXPORT void TransferDiscreteSystemsToCache(int index);
VELTRA_C_EXPORT int GetNrDiscreteSystems(int index);
VELTRA_C_EXPORT int AllocateDiscreteStatesAndRates(int index, int discreteIndex, int count);
VELTRA_C_EXPORT double* GetDiscreteStates(int index, int discreteIndex);
VELTRA_C_EXPORT double* GetDiscreteRates(int index, int discreteIndex);
VELTRA_C_EXPORT double* GetInitialDiscreteStates(int index, int discreteIndex);
VELTRA_C_EXPORT int GetNrOfDiscreteStates(int index, int discreteIndex);
VELTRA_C_EXPORT int GetNrOfInitialDiscreteStates(int index, int discreteIndex);
VELTRA_C_EXPORT void SetDiscreteTimeInterval(int index, int discreteIndex, double interval);
VELTRA_C_EXPORT double* GetDiscreteTimeInterval(int index, int discreteIndex);

// ---- Adding instructions (by instruction name; line -1 when none) ----
VELTRA_C_EXPORT void AddInitInstruction(int index, const wchar_t* name, double* d, double* a, double* b,
                                        int line);
VELTRA_C_EXPORT void AddStaticInstruction(int index, const wchar_t* name, double* d, double* a, double* b,
                                          int line);
VELTRA_C_EXPORT void AddInputInstruction(int index, const wchar_t* name, double* d, double* a, double* b,
                                         int line);
VELTRA_C_EXPORT void AddDynamicInstruction(int index, const wchar_t* name, double* d, double* a, double* b,
                                           int line);
VELTRA_C_EXPORT void AddOutputInstruction(int index, const wchar_t* name, double* d, double* a, double* b,
                                          int line);
VELTRA_C_EXPORT void AddExitInstruction(int index, const wchar_t* name, double* d, double* a, double* b,
                                        int line);
VELTRA_C_EXPORT void AddAlgebraicInstruction(int index, const wchar_t* name, double* d, double* a, double* b,
                                             int line);
VELTRA_C_EXPORT void AddStaticJacobianInstruction(int index, const wchar_t* name, double* d, double* a,
                                                  double* b, int line);
VELTRA_C_EXPORT void AddJacobianInstruction(int index, const wchar_t* name, double* d, double* a, double* b,
                                            int line);
VELTRA_C_EXPORT void AddDiscreteInstruction(int index, int discreteIndex, const wchar_t* name, double* d,
                                            double* a, double* b, int line);
VELTRA_C_EXPORT void AddDiscreteStaticInstruction(int index, int discreteIndex, const wchar_t* name,
                                                  double* d, double* a, double* b, int line);
// Block codes 0..6 of the continuous system, 100 + i for discrete system i;
// other codes add nothing. The address arrays stay the caller's.
VELTRA_C_EXPORT void AddInstructionList(int index, int block, const wchar_t* name, double** destinations,
                                        int destinationCount, double** operands, int operandCount, int line);

// ---- Native code and initialisation ----
VELTRA_C_EXPORT void SetWarpCode(int index, int flag);
VELTRA_C_EXPORT int GetWarpCode(int index);
VELTRA_C_EXPORT void InitializeWarp(int index);
VELTRA_C_EXPORT int PreInitializeSimulator(int index);
VELTRA_C_EXPORT int EngineInitializeSimulator(int index);
VELTRA_C_EXPORT int InitializeSimulatorTime(int index, double startTime, double finishTime);
VELTRA_C_EXPORT int EngineIsSimulatorInitialized(int index);

// ---- Run status and results ----
VELTRA_C_EXPORT double GetStartTime(int index);
VELTRA_C_EXPORT double GetFinishTime(int index);
VELTRA_C_EXPORT double* GetSimulationTime(int index);
VELTRA_C_EXPORT double* GetLastStepSizePtr(int index);
VELTRA_C_EXPORT double* GetLastStepTimePtr(int index);
VELTRA_C_EXPORT double* GetNrCalculationsPtr(int index);
VELTRA_C_EXPORT double GetLastStepSize(int index);
VELTRA_C_EXPORT int GetNumberOfStepsTaken(int index);
VELTRA_C_EXPORT int GetFinishRequest(int index);
VELTRA_C_EXPORT const wchar_t* SimulatorGetLastError(int index);
VELTRA_C_EXPORT int GetErrorLineNumber(int index);
VELTRA_C_EXPORT void GetAdditionalInfo(int index, MyString* text);

// ---- Integration methods ----
// Each create function answers the new method index (-1 for an invalid
// simulator index); each create-select-and-return function also makes the
// new method the simulator's current one and answers it (null for an
// invalid simulator index).
VELTRA_C_EXPORT int CreateEulerMethod(int simulator);
VELTRA_C_EXPORT EulerMethod* CreateGetAndSetEulerMethod(int simulator);
VELTRA_C_EXPORT int CreateBackwardEulerMethod(int simulator);
VELTRA_C_EXPORT int CreateBackwardEuler(int simulator);
VELTRA_C_EXPORT BackwardEuler* CreateGetAndSetBackwardEulerMethod(int simulator);
VELTRA_C_EXPORT int CreateAdamsBashforth2(int simulator);
VELTRA_C_EXPORT AdamsBashforth2* CreateGetAndSetAdamsBashforth2(int simulator);
VELTRA_C_EXPORT int CreateRungeKutta2(int simulator);
VELTRA_C_EXPORT RungeKutta2* CreateGetAndSetRungeKutta2(int simulator);
VELTRA_C_EXPORT int CreateRungeKutta4(int simulator);
VELTRA_C_EXPORT RungeKutta4* CreateGetAndSetRungeKutta4(int simulator);
VELTRA_C_EXPORT int CreateRungeKutta8(int simulator);
VELTRA_C_EXPORT RungeKutta8* CreateGetAndSetRungeKutta8(int simulator);
VELTRA_C_EXPORT int CreateRungeKuttaFehlberg(int simulator);
VELTRA_C_EXPORT RungeKuttaFehlberg* CreateGetAndSetRungeFehlberg(int simulator);
VELTRA_C_EXPORT int CreateVodeAdams(int simulator);
VELTRA_C_EXPORT VodeAdams* CreateGetAndSetVodeAdams(int simulator);
VELTRA_C_EXPORT int CreateBDFMethod(int simulator);
VELTRA_C_EXPORT BDFMethod* CreateGetAndSetBDFMethod(int simulator);
VELTRA_C_EXPORT int CreateMeBDFiMethod(int simulator);
VELTRA_C_EXPORT MeBDFiMethod* CreateGetAndSetMeBDFiMethod(int simulator);
VELTRA_C_EXPORT int CreateGeneralizedAdamsMoulton(int simulator);
VELTRA_C_EXPORT GeneralizedAdamsMoulton* CreateGetAndSetGeneralizedAdamsMoulton(int simulator);

// Makes the method current; nothing when an index is invalid or the method
// belongs to another simulator.
VELTRA_C_EXPORT void SetIntegrationMethod(int simulator, int method);
VELTRA_C_EXPORT IntegrationMethod* GetIntegrationMethod(int method);
// The display name of the simulator's current method ("" without one) in a
// text of the calling thread that its next call overwrites; null for an
// invalid index.
VELTRA_C_EXPORT const wchar_t* GetIntegrationMethodName(int simulator);
// Deleting a method detaches it from its simulator when it is current there.
VELTRA_C_EXPORT void ClearIntegrationMethod(int method);
VELTRA_C_EXPORT void ClearIntegrationMethodsWithSimulator(int simulator);
VELTRA_C_EXPORT void ClearAllIntegrationMethods(void);
// Reads a run-specification file and selects the method it names; 1, or 0
// for an invalid simulator index.
VELTRA_C_EXPORT int LoadRunSpecs(int simulator, const wchar_t* fileName);
