/* A user model library for the tests: every entry point of the contract
 * writes its name into a call log that the tests read back, and the results
 * of Initialize and InitializeRun and the message texts are set by the
 * tests. Its model functions:
 *   Scale    outputs[i] = inputs[i] * HelperScale() (from the library beside
 *            it); logs "Scale(inputCount,outputCount,majorStep)"
 *   Coded    returns (int)inputs[0]; outputs[0] = inputs[1] + 1
 *   exported as "_Underscored" only: outputs[0] = -inputs[0]
 * It has no S-function entry points. */
#include <stdio.h>
#include <string.h>

#define EXPORT __attribute__((visibility("default")))

int HelperScale(void);

static char callLog[8192];
static int initializeResult;
static int initializeRunResult;
static const char* errorText = "the error of the library";
static const char* warningText = "the warning of the library";
static char modelPath[1024];

static void Log(const char* text) {
    size_t used = strlen(callLog);
    if (used + strlen(text) + 2 < sizeof callLog) {
        strcat(callLog, text);
        strcat(callLog, ";");
    }
}

EXPORT const char* TestCallLog(void) {
    return callLog;
}
EXPORT void TestClearLog(void) {
    callLog[0] = 0;
}
EXPORT const char* TestModelPath(void) {
    return modelPath;
}
EXPORT void TestSetResults(int initialize, int initializeRun) {
    initializeResult = initialize;
    initializeRunResult = initializeRun;
}
EXPORT void TestSetMessages(const char* error, const char* warning) {
    errorText = error;
    warningText = warning;
}

EXPORT void RegisterResourceHandle(void* module) {
    Log(module ? "RegisterResourceHandle" : "RegisterResourceHandle(null)");
}
EXPORT void RegisterModelPath(const char* folder) {
    snprintf(modelPath, sizeof modelPath, "%s", folder ? folder : "(null)");
    Log("RegisterModelPath");
}
EXPORT int Initialize(void) {
    Log("Initialize");
    return initializeResult;
}
EXPORT int InitializeRun(void) {
    Log("InitializeRun");
    return initializeRunResult;
}
EXPORT void RememberState(void) {
    Log("RememberState");
}
EXPORT void SetBackRememberedState(void) {
    Log("SetBackRememberedState");
}
EXPORT void TerminateRun(void) {
    Log("TerminateRun");
}
EXPORT void Terminate(void) {
    Log("Terminate");
}
EXPORT const char* LastErrorMessage(void) {
    Log("LastErrorMessage");
    return errorText;
}
EXPORT const char* LastWarningMessage(void) {
    Log("LastWarningMessage");
    return warningText;
}

EXPORT int Scale(double* inputs, int inputCount, double* outputs, int outputCount, int majorStep) {
    char text[64];
    int i;
    snprintf(text, sizeof text, "Scale(%d,%d,%d)", inputCount, outputCount, majorStep);
    Log(text);
    for (i = 0; i < outputCount && i < inputCount; ++i)
        outputs[i] = inputs[i] * HelperScale();
    return 0;
}

EXPORT int Coded(double* inputs, int inputCount, double* outputs, int outputCount, int majorStep) {
    (void)majorStep;
    if (inputCount < 2 || outputCount < 1) return 1;
    outputs[0] = inputs[1] + 1;
    return (int)inputs[0];
}

EXPORT int UnderscoredOnly(double* inputs, int inputCount, double* outputs, int outputCount,
                           int majorStep) __asm__("_Underscored");
EXPORT int UnderscoredOnly(double* inputs, int inputCount, double* outputs, int outputCount, int majorStep) {
    (void)majorStep;
    if (inputCount > 0 && outputCount > 0) outputs[0] = -inputs[0];
    return 0;
}
