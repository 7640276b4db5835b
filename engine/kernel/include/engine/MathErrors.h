// Math errors of the mathematics-library calls that instructions make.
//
// A function kind first checks its arguments itself and reports a bad
// argument with its own text. A call that passes those checks is made
// through GuardedMathCall, which clears the floating-point exception flags
// before the call and tests them after it: an invalid operation (domain), a
// division by zero (singularity) or an overflow raised by the call is a math
// error. Underflow and inexact results are not.
//
// A math error is handled in one place (HandleMathError): its message text
// ("Math Error: ...\nin math-function name(argument...)") goes to the
// installed math-error handler, the calling thread's math-error flag is set,
// and the failing call answers 0.0 to the model. The run cycle installs the
// handler that shows the text to the user and consumes the flag after every
// evaluation; until one is installed the text goes to the platform log.
#pragma once

#include <string>

// Kinds of math error, as the message texts number them.
enum MathErrorType {
    kMathErrorDomain = 1,
    kMathErrorSingularity = 2,
    kMathErrorOverflow = 3,
    kMathErrorUnderflow = 4,
    kMathErrorTotalLoss = 5,
    kMathErrorPartialLoss = 6,
};

// One failing call.
struct MathErrorRecord {
    int type = 0;              // MathErrorType
    const char* function = ""; // name of the mathematics-library function
    double argument1 = 0.0;
    double argument2 = 0.0;
    double result = 0.0; // what the call answers to the model
};

// Shows (or logs) the message of a math error. Runs on the thread that made
// the call.
using MathErrorHandler = void (*)(const MathErrorRecord& record, const wchar_t* message);

// Installs the handler and returns the previous one; null restores the
// default, which writes the message to the platform log.
MathErrorHandler SetMathErrorHandler(MathErrorHandler handler);

// The message text of a math error.
std::wstring MathErrorMessage(const MathErrorRecord& record);

// The math-error flag of the calling thread: set by every math error, tested
// and cleared by the run cycle of the simulator that runs on the thread.
int& MathErrorFlag();

// Handles a math error: message to the handler, flag set; answers the value
// the failing call gives the model (0.0).
double HandleMathError(int type, const char* function, double argument1, double argument2);

// Floating-point exceptions that make a math error.
enum MathExceptionMask {
    kMathWatchInvalid = 1,
    kMathWatchDivideByZero = 2,
    kMathWatchOverflow = 4,
    kMathWatchAll = 7,
};

// Calls function(argument) (or function(argument1, argument2)) with the
// exceptions of `watch` cleared before and tested after; a raised one is a
// math error (HandleMathError) and its value is the result.
double GuardedMathCall(double (*function)(double), const char* name, double argument,
                       int watch = kMathWatchAll);
double GuardedMathCall(double (*function)(double, double), const char* name, double argument1,
                       double argument2, int watch = kMathWatchAll);
