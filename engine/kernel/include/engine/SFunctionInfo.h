/* The information record that the simulator exchanges with S-function
 * model libraries, and the signatures of a model library's entry points.
 *
 * This header is plain C so that model libraries written in C include it as
 * it is. The record is 64 bytes, little-endian, fields at fixed offsets:
 *
 *    0  double   interface version (3.1)
 *    8  int32    number of inputs            (set before every model call)
 *   12  int32    number of outputs           (set before every model call)
 *   16  int32    independent states          (written by SFunctionInit)
 *   20  int32    dependent states            (written by SFunctionInit)
 *   24  int32    algebraic-loop variables    (written by SFunctionInit)
 *   28  int32    reserved, 0
 *   32  double   start time
 *   40  double   finish time
 *   48  double   current time                (set before every model call)
 *   56  int32    major-step flag             (set before every model call)
 *   60  int32    initialisation flag: 1 during the call that the run's
 *                initial evaluation makes for an "sfunctiondll" instruction
 *
 * Entry points, all optional except the model function an instruction
 * names, looked up by name (else by "_" + name), C linkage:
 *
 *   void RegisterResourceHandle(void* module)
 *   void RegisterModelPath(const char* folder)        UTF-8, during the call only
 *   int  Initialize(void)                             1 error, 2 warning, else success
 *   int  InitializeRun(void)                          as Initialize
 *   void RememberState(void)
 *   void SetBackRememberedState(void)
 *   void TerminateRun(void)
 *   void Terminate(void)
 *   const char* LastErrorMessage(void)                UTF-8 or null
 *   const char* LastWarningMessage(void)              UTF-8 or null
 *   int  SFunctionInit(SFunctionInfo* info)           0 failure
 *   int  SFunctionGetInitialStates(double* states, double* dependentRates,
 *                                  double* algebraicInputs, SFunctionInfo* info)
 *   model function of "dll":
 *   int  f(double* inputs, int inputCount, double* outputs, int outputCount,
 *          int majorStep)                             0 success, 1 error, 2 warning
 *   model function of "sfunctiondll"/"sfunctiondll2", by the library's
 *   counts (u inputs, y outputs, x/dx states and rates, dr/ds dependent rates
 *   and states, ai/ao algebraic-loop inputs and outputs), 0 failure:
 *     form 1  int f(u, x, y, dx, info)                 no dependent, no loop
 *     form 2  int f(u, x, dr, y, dx, ds, info)         dependent states only
 *     form 3  int f(u, x, ai, y, dx, ao, info)         loop variables only
 *     form 4  int f(u, x, dr, ai, y, dx, ds, ao, info) both
 */
#ifndef ENGINE_SFUNCTIONINFO_H
#define ENGINE_SFUNCTIONINFO_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SFunctionInfo {
    double version;
    int32_t inputCount;
    int32_t outputCount;
    int32_t stateCount;
    int32_t dependentStateCount;
    int32_t algebraicLoopCount;
    int32_t reserved;
    double startTime;
    double finishTime;
    double currentTime;
    int32_t majorStep;
    int32_t initialCall;
} SFunctionInfo;

#define SFUNCTION_INTERFACE_VERSION 3.1

typedef int (*DllModelFunction)(double* inputs, int inputCount, double* outputs, int outputCount,
                                int majorStep);
typedef int (*SFunctionForm1)(double* u, double* x, double* y, double* dx, SFunctionInfo* info);
typedef int (*SFunctionForm2)(double* u, double* x, double* dr, double* y, double* dx, double* ds,
                              SFunctionInfo* info);
typedef int (*SFunctionForm3)(double* u, double* x, double* ai, double* y, double* dx, double* ao,
                              SFunctionInfo* info);
typedef int (*SFunctionForm4)(double* u, double* x, double* dr, double* ai, double* y, double* dx,
                              double* ds, double* ao, SFunctionInfo* info);

#ifdef __cplusplus
}

static_assert(sizeof(SFunctionInfo) == 64, "the record is 64 bytes");
#endif

#endif
