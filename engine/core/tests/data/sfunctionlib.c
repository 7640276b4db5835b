/* An S-function library for the tests. The tests set the numbers of states
 * that SFunctionInit announces; each model function of the four call forms
 * checks the record it receives, computes simple outputs from its inputs
 * and logs the record's time, major-step and initialisation flags:
 *   SF1 (u, x, y, dx)               y0 = u0 + x0;  dx0 = -x0
 *   SF2 (u, x, dr, y, dx, ds)       y0 = u0 + dr0; ds0 = 2 dr0; dx0 = 1
 *   SF3 (u, x, ai, y, dx, ao)       y0 = ai0;      ao0 = 0.5 ai0 + u0
 *   SF4 (u, x, dr, ai, y, dx, ds, ao)  all of SF2 and SF3, y0 = u0 + dr0 + ai0
 *   SFFail                          fails (0)
 * SFunctionGetInitialStates writes 10 + i, 20 + i and 30 + i into the
 * states, the dependent rates and the loop inputs. */
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "engine/SFunctionInfo.h"

#define EXPORT __attribute__((visibility("default")))

_Static_assert(sizeof(SFunctionInfo) == 64, "the record is 64 bytes");
_Static_assert(offsetof(SFunctionInfo, currentTime) == 48, "current time at byte 48");

static int states, dependents, loops, initResult = 1;
static char callLog[8192];

static void Log(const char* text) {
    if (strlen(callLog) + strlen(text) + 2 < sizeof callLog) {
        strcat(callLog, text);
        strcat(callLog, ";");
    }
}

static void LogCall(const char* name, const SFunctionInfo* info) {
    char text[160];
    snprintf(text, sizeof text, "%s(t=%g,major=%d,init=%d,in=%d,out=%d,v=%g)", name, info->currentTime,
             info->majorStep, info->initialCall, info->inputCount, info->outputCount, info->version);
    Log(text);
}

EXPORT const char* TestCallLog(void) {
    return callLog;
}
EXPORT void TestClearLog(void) {
    callLog[0] = 0;
}
EXPORT void TestSetCounts(int x, int dependent, int loop, int result) {
    states = x;
    dependents = dependent;
    loops = loop;
    initResult = result;
}

EXPORT int SFunctionInit(SFunctionInfo* info) {
    char text[160];
    snprintf(text, sizeof text, "SFunctionInit(v=%g,start=%g,finish=%g,t=%g)", info->version, info->startTime,
             info->finishTime, info->currentTime);
    Log(text);
    info->stateCount = states;
    info->dependentStateCount = dependents;
    info->algebraicLoopCount = loops;
    return initResult;
}

EXPORT int SFunctionGetInitialStates(double* x, double* dr, double* ai, SFunctionInfo* info) {
    int i;
    Log("SFunctionGetInitialStates");
    for (i = 0; i < info->stateCount; ++i)
        x[i] = 10 + i;
    for (i = 0; i < info->dependentStateCount; ++i)
        dr[i] = 20 + i;
    for (i = 0; i < info->algebraicLoopCount; ++i)
        ai[i] = 30 + i;
    return 1;
}

EXPORT const char* LastErrorMessage(void) {
    return "the S-function failed";
}

EXPORT int SF1(double* u, double* x, double* y, double* dx, SFunctionInfo* info) {
    LogCall("SF1", info);
    y[0] = u[0] + x[0];
    dx[0] = -x[0];
    return 1;
}

EXPORT int SF2(double* u, double* x, double* dr, double* y, double* dx, double* ds, SFunctionInfo* info) {
    LogCall("SF2", info);
    (void)x;
    y[0] = u[0] + dr[0];
    ds[0] = 2 * dr[0];
    dx[0] = 1;
    return 1;
}

EXPORT int SF3(double* u, double* x, double* ai, double* y, double* dx, double* ao, SFunctionInfo* info) {
    LogCall("SF3", info);
    (void)x;
    y[0] = ai[0];
    ao[0] = 0.5 * ai[0] + u[0];
    dx[0] = 1;
    return 2;
}

EXPORT int SF4(double* u, double* x, double* dr, double* ai, double* y, double* dx, double* ds, double* ao,
               SFunctionInfo* info) {
    LogCall("SF4", info);
    (void)x;
    y[0] = u[0] + dr[0] + ai[0];
    ds[0] = 2 * dr[0];
    ao[0] = 0.5 * ai[0] + u[0];
    dx[0] = 1;
    return -1;
}

EXPORT int SFFail(double* u, double* x, double* y, double* dx, SFunctionInfo* info) {
    (void)u;
    (void)x;
    (void)y;
    (void)dx;
    LogCall("SFFail", info);
    return 0;
}
