// Math errors: detection around mathematics-library calls, the message
// texts, the handler and the per-thread flag.

#include "engine/MathErrors.h"

#include <atomic>
#include <cfenv>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/text.h"

namespace {

// The handler in force until another is installed. It writes the finished message to the log and
// has no use for the separate fields of the record.
void LogMathError(const MathErrorRecord&, const wchar_t* message) {
    platform::Log(platform::LogLevel::Error, std::wstring_view(message));
}

// Installed once by the run cycle before runs start; read on model threads.
std::atomic<MathErrorHandler> g_mathErrorHandler{&LogMathError};

// One call can raise several flags, and the first match in this order decides the type: domain,
// singularity, overflow. Flags outside the watch mask are ignored, so an overflow under a mask
// with just the invalid bit returns 0.
int RaisedType(int raised, int watch) {
    if ((watch & kMathWatchInvalid) && (raised & FE_INVALID)) return kMathErrorDomain;
    if ((watch & kMathWatchDivideByZero) && (raised & FE_DIVBYZERO)) return kMathErrorSingularity;
    if ((watch & kMathWatchOverflow) && (raised & FE_OVERFLOW)) return kMathErrorOverflow;
    return 0;
}

// The guards clear and test this same set. Underflow and inexact results are left alone, as they
// are no reason to reject a value.
constexpr int kWatchedExceptions = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

} // namespace

MathErrorHandler SetMathErrorHandler(MathErrorHandler handler) {
    // Null puts the logging handler back, so the stored pointer is never null and can be called
    // without a test. The previous handler is returned so that a caller can restore it.
    return g_mathErrorHandler.exchange(handler ? handler : &LogMathError);
}

std::wstring MathErrorMessage(const MathErrorRecord& record) {
    const wchar_t* what;
    switch (record.type) {
    case kMathErrorDomain:
        what = L"Math Error: Argument domain error";
        break;
    case kMathErrorSingularity:
        what = L"Math Error: Argument singularity";
        break;
    case kMathErrorOverflow:
        what = L"Math Error: Overflow range error";
        break;
    case kMathErrorUnderflow:
        what = L"Math Error: The result is too small to be represented. (This condition is not currently "
               L"supported.)";
        break;
    case kMathErrorTotalLoss:
        what = L"Math Error: Total loss of significance";
        break;
    case kMathErrorPartialLoss:
        what = L"Math Error: Partial loss of significance";
        break;
    default:
        what = L"Math Error: Unknown math-library exception";
        break;
    }
    // A missing name becomes an empty string, so the message can still be built.
    std::wstring name = platform::Utf8ToWide(record.function ? record.function : "");
    return platform::FormatW(L"%s\nin math-function %s(%lg...)", what, name.c_str(), record.argument1);
}

// Each thread has its own flag, so an error on one model thread does not show on another. The code
// here just sets it; the returned reference lets a caller read and reset it.
[[gnu::hot]] int& MathErrorFlag() {
    thread_local int flag = 0;
    return flag;
}

double HandleMathError(int type, const char* function, double argument1, double argument2) {
    MathErrorRecord record;
    record.type = type;
    record.function = function;
    record.argument1 = argument1;
    record.argument2 = argument2;
    record.result = 0.0;
    std::wstring message = MathErrorMessage(record);
    // The handler runs before the flag is set, on the thread that made the call. The message text
    // lives just until this function returns, so a handler that keeps it must copy it.
    g_mathErrorHandler.load()(record, message.c_str());
    MathErrorFlag() = 1;
    return 0.0;
}

// The guards are out-of-line functions so that nothing but the call itself
// runs between clearing and testing the exception flags (an ordered
// comparison with a NaN raises the invalid flag too).
double GuardedMathCall(double (*function)(double), const char* name, double argument, int watch) {
    // Exception flags stay set until they are cleared, so one left by earlier arithmetic would
    // otherwise be blamed on this call.
    std::feclearexcept(kWatchedExceptions);
    double result = function(argument);
    int type = RaisedType(std::fetestexcept(kWatchedExceptions), watch);
    // On a watched error the library's result is dropped and 0.0 is returned: a logarithm of -1
    // gives 0.0 and a set flag instead of NaN. A caller can tell this from a true zero by
    // MathErrorFlag.
    if (type) return HandleMathError(type, name, argument, 0.0);
    return result;
}

double GuardedMathCall(double (*function)(double, double), const char* name, double argument1,
                       double argument2, int watch) {
    std::feclearexcept(kWatchedExceptions);
    double result = function(argument1, argument2);
    int type = RaisedType(std::fetestexcept(kWatchedExceptions), watch);
    // Both arguments go into the record, though the message text shows just the first.
    if (type) return HandleMathError(type, name, argument1, argument2);
    return result;
}
