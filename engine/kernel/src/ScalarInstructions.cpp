// Scalar arithmetic and function instructions.

#include "engine/ScalarInstructions.h"

#include <cmath>
#include <cstdint>

#include "KindSupport.h"
#include "engine/MathErrors.h"
#include "engine/RunContext.h"

// Runs the kernel's scalar instructions: an Execute reads its operands through pointers, stores
// the result through destination and returns index + 1 to move on. A reported argument error ends
// Execute early, either straight through ReportRuntimeError or by way of Fail and FailFunction.
// Library functions are reached through GuardedMathCall, which gets the address of a local wrapper
// and a name for it. The two array instructions look up the holder of their array once, in the
// constructor, and check the index against it on each execution.
const double Logarithm2 = std::log(2.0);
// Both constants serve in two directions: ex2 and exx multiply by them before calling exp, while
// lg2 and lgx divide the natural logarithm by them.
const double Logarithm10 = std::log(10.0);

namespace {

// Library functions by address, so that the guarded calls name one overload.
double Sin(double x) {
    return std::sin(x);
}
double Cos(double x) {
    return std::cos(x);
}
double Tan(double x) {
    return std::tan(x);
}
double Asin(double x) {
    return std::asin(x);
}
double Acos(double x) {
    return std::acos(x);
}
double Atan(double x) {
    return std::atan(x);
}
double Atan2(double y, double x) {
    return std::atan2(y, x);
}
double Sinh(double x) {
    return std::sinh(x);
}
double Cosh(double x) {
    return std::cosh(x);
}
double Tanh(double x) {
    return std::tanh(x);
}
double Exp(double x) {
    return std::exp(x);
}
double Log(double x) {
    return std::log(x);
}
double Sqrt(double x) {
    return std::sqrt(x);
}
double Pow(double x, double y) {
    return std::pow(x, y);
}

} // namespace

// The key selects the message and GetName() fills in the instruction, so callers pass nothing but
// the key.
int ScalarInstruction::Fail(const wchar_t* key) {
    return ReportRuntimeError(simulator, lineNumber, key, GetName());
}

// The function named here is the step that failed, which need not match the instruction: ash
// passes "log" when its inner sum cannot go into the logarithm.
int ScalarInstruction::FailFunction(const wchar_t* function) {
    return ReportRuntimeError(simulator, lineNumber, L"BadArgumentForFunctionInInstruction", function,
                              GetName());
}

int movInstruction::Execute() {
    *destination = *operand1;
    return index + 1;
}

int invInstruction::Execute() {
    *destination = -*operand1;
    return index + 1;
}

int absInstruction::Execute() {
    *destination = std::fabs(*operand1);
    return index + 1;
}

int addInstruction::Execute() {
    *destination = *operand1 + *operand2;
    return index + 1;
}

int subInstruction::Execute() {
    *destination = *operand1 - *operand2;
    return index + 1;
}

int mulInstruction::Execute() {
    *destination = *operand1 * *operand2;
    return index + 1;
}

int divInstruction::Execute() {
    double b = *operand2;
    // The zero test must come before the division, since dividing doubles by zero would typically
    // give an infinity or NaN without any report. A divisor that IsKernelFinite turns down gets
    // the same message as zero.
    if (b == 0.0 || !IsKernelFinite(b)) {
        *destination = kKernelNaN;
        return ReportRuntimeError(simulator, lineNumber, L"DivisionByZero");
    }
    *destination = *operand1 / b;
    return index + 1;
}

// Integer division: the operands stay doubles and just the quotient is truncated, so 7.5 / 2 =
// 3.75 gives 3. The quotient passes through Trunc32, so it is tied to the 32-bit range.
int idvInstruction::Execute() {
    double b = *operand2;
    if (b == 0.0 || !IsKernelFinite(b)) {
        *destination = kKernelNaN;
        return ReportRuntimeError(simulator, lineNumber, L"DivisionByZero");
    }
    *destination = Trunc32(*operand1 / b);
    return index + 1;
}

// The remainder takes the sign of the dividend because the quotient is truncated toward zero: for
// -7 and 3 the quotient -2.33 becomes -2, and -7 + 6 leaves -1. Operands may be fractional.
int modInstruction::Execute() {
    double a = *operand1;
    double b = *operand2;
    if (b == 0.0) {
        ReportRuntimeError(simulator, lineNumber, L"BadArgumentForModuloSecondArgumentZero");
        *destination = kKernelNaN;
        return 0;
    }
    *destination = a - Trunc32(a / b) * b;
    return index + 1;
}

int pw2Instruction::Execute() {
    double a = *operand1;
    *destination = a * a;
    return index + 1;
}

int powInstruction::Execute() {
    double a = *operand1;
    double b = *operand2;
    // A negative base needs a whole exponent to have a real result. The tolerance of 1e-13 lets
    // through exponents that miss a whole number by rounding alone; -8 with 0.5 is refused.
    if (a < 0.0 && std::fabs(b - Trunc32(b)) > 1e-13) return Fail(L"BadArgumentForInstruction");
    // A zero base is settled here without calling pow. Zero to the power zero therefore gives 0,
    // where std::pow would give 1. A NaN exponent fails both comparisons below and goes on to the
    // guarded call.
    if (a == 0.0) {
        if (b < 0.0) return Fail(L"BadArgumentForInstruction");
        if (b >= 0.0) {
            *destination = 0.0;
            return index + 1;
        }
    }
    *destination = GuardedMathCall(&Pow, "pow", a, b);
    return index + 1;
}

// Raises to a whole power by repeated squaring, so the loop runs once per binary digit of the
// exponent, at most 32 times. The exponent is truncated first: 2.9 counts as 2. An exponent of 0
// skips the loop and gives 1 for any base, zero included.
int ipwInstruction::Execute() {
    double base = *operand1;
    int32_t n = Trunc32(*operand2);
    // |n| as an unsigned count, so that -2147483648 has a magnitude.
    uint32_t m = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    double result = 1.0;
    // At the top of each pass, result times base to the power m is the wanted power, apart from
    // rounding. For 3 to the 5th: m = 5 makes result 3 and base 9, m = 2 makes base 81, m = 1
    // makes result 243.
    while (m) {
        if (m & 1u) result *= base;
        m >>= 1;
        // The last squaring is skipped because its value would not be used, and it could overflow
        // for a large base.
        if (m) base *= base;
    }
    *destination = n < 0 ? 1.0 / result : result;
    return index + 1;
}

int sqtInstruction::Execute() {
    double a = *operand1;
    if (a < 0.0 || !IsKernelFinite(a)) {
        *destination = kKernelNaN;
        return Fail(L"BadArgumentForInstruction");
    }
    *destination = GuardedMathCall(&Sqrt, "sqrt", a);
    return index + 1;
}

int expInstruction::Execute() {
    double a = *operand1;
    // The two cut-offs keep exp within the normal range of a double. Beyond them the result is 0
    // or kKernelNaN, with no error reported and the run going on. A NaN operand fails both
    // comparisons and reaches the guarded call.
    if (a < -708.0)
        *destination = 0.0;
    else if (a > 708.0)
        *destination = kKernelNaN;
    else
        *destination = GuardedMathCall(&Exp, "exp", a);
    return index + 1;
}

// Computes 2 to the power a as exp(a * ln 2), so whole exponents can carry a rounding error: 3
// becomes exp(2.079...), which is 8 only to within rounding. The cut-offs of expInstruction are
// not applied here.
int ex2Instruction::Execute() {
    *destination = GuardedMathCall(&Exp, "exp", *operand1 * Logarithm2);
    return index + 1;
}

int exxInstruction::Execute() {
    *destination = GuardedMathCall(&Exp, "exp", *operand1 * Logarithm10);
    return index + 1;
}

int logInstruction::Execute() {
    double a = *operand1;
    // Zero is refused along with negative numbers, since the logarithm has no finite value there.
    if (a <= 0.0 || !IsKernelFinite(a)) {
        *destination = kKernelNaN;
        return Fail(L"BadArgumentForInstruction");
    }
    *destination = GuardedMathCall(&Log, "log", a);
    return index + 1;
}

int lg2Instruction::Execute() {
    double a = *operand1;
    if (a <= 0.0 || !IsKernelFinite(a)) {
        *destination = kKernelNaN;
        return Fail(L"BadArgumentForInstruction");
    }
    *destination = GuardedMathCall(&Log, "log", a) / Logarithm2;
    return index + 1;
}

int lgxInstruction::Execute() {
    double a = *operand1;
    if (a <= 0.0 || !IsKernelFinite(a)) {
        *destination = kKernelNaN;
        return Fail(L"BadArgumentForInstruction");
    }
    *destination = GuardedMathCall(&Log, "log", a) / Logarithm10;
    return index + 1;
}

int sinInstruction::Execute() {
    *destination = GuardedMathCall(&Sin, "sin", *operand1);
    return index + 1;
}

int cosInstruction::Execute() {
    *destination = GuardedMathCall(&Cos, "cos", *operand1);
    return index + 1;
}

int tanInstruction::Execute() {
    *destination = GuardedMathCall(&Tan, "tan", *operand1);
    return index + 1;
}

int asnInstruction::Execute() {
    double a = *operand1;
    // Both ends, -1 and 1, are valid. A NaN slips past the two comparisons, so rejecting it is
    // left to IsKernelFinite.
    if (a < -1.0 || a > 1.0 || !IsKernelFinite(a)) {
        *destination = kKernelNaN;
        return FailFunction(L"arcsin");
    }
    *destination = GuardedMathCall(&Asin, "asin", a);
    return index + 1;
}

int acsInstruction::Execute() {
    double a = *operand1;
    if (a < -1.0 || a > 1.0 || !IsKernelFinite(a)) {
        *destination = kKernelNaN;
        return FailFunction(L"arccos");
    }
    *destination = GuardedMathCall(&Acos, "acos", a);
    return index + 1;
}

int atnInstruction::Execute() {
    *destination = GuardedMathCall(&Atan, "atan", *operand1);
    return index + 1;
}

int at2Instruction::Execute() {
    *destination = GuardedMathCall(&Atan2, "atan2", *operand1, *operand2);
    return index + 1;
}

int snhInstruction::Execute() {
    double a = *operand1;
    // The limits lie about where sinh outgrows a double. This exit leaves the destination as it
    // was, unlike the checks that store kKernelNaN first.
    if (a >= 710.476 || a < -710.476) return FailFunction(L"sinh");
    *destination = GuardedMathCall(&Sinh, "sinh", a);
    return index + 1;
}

int cshInstruction::Execute() {
    double a = *operand1;
    if (a >= 710.476) return FailFunction(L"cosh");
    *destination = GuardedMathCall(&Cosh, "cosh", a);
    return index + 1;
}

int tnhInstruction::Execute() {
    *destination = GuardedMathCall(&Tanh, "tanh", *operand1);
    return index + 1;
}

// Inverse hyperbolic sine as log(a + sqrt(a * a + 1)).
int ashInstruction::Execute() {
    double a = *operand1;
    double s = GuardedMathCall(&Sqrt, "sqrt", a * a + 1.0) + a;
    // The sum is positive in exact arithmetic but can round to zero: for -1e9 the added 1 is lost,
    // the root is 1e9 and s is 0. Testing s keeps that zero out of the logarithm.
    if (s <= 0.0 || !IsKernelFinite(a) || !IsKernelFinite(s)) {
        *destination = kKernelNaN;
        return FailFunction(L"log");
    }
    *destination = GuardedMathCall(&Log, "log", s);
    return index + 1;
}

// Inverse hyperbolic cosine as log(a + sqrt(a * a - 1)); for 2 that is log(3.732), about 1.317.
// Operands between -1 and 1 stop at the root.
int achInstruction::Execute() {
    double a = *operand1;
    double q = a * a - 1.0;
    if (q < 0.0 || !IsKernelFinite(a) || !IsKernelFinite(q)) {
        *destination = kKernelNaN;
        return FailFunction(L"sqrt");
    }
    double s = a + GuardedMathCall(&Sqrt, "sqrt", q);
    // Operands of -1 or below pass the root test and are stopped here: -2 gives -2 + 1.732 =
    // -0.268, so the report names log and not sqrt.
    if (s <= 0.0 || !IsKernelFinite(s)) {
        *destination = kKernelNaN;
        return FailFunction(L"log");
    }
    *destination = GuardedMathCall(&Log, "log", s);
    return index + 1;
}

// Inverse hyperbolic tangent as half the logarithm of (1 + a) / (1 - a); 0.5 gives log(3) / 2,
// about 0.549. The range test admits both ends, and each end then gets its own report: 1 makes the
// denominator zero, -1 makes the quotient zero.
int athInstruction::Execute() {
    double a = *operand1;
    if (a < -1.0 || a > 1.0 || !IsKernelFinite(a)) {
        *destination = kKernelNaN;
        return FailFunction(L"arctan");
    }
    double denominator = 1.0 - a;
    if (denominator == 0.0) {
        *destination = kKernelNaN;
        return Fail(L"DivisionByZeroInInstruction");
    }
    double quotient = (a + 1.0) / denominator;
    if (quotient <= 0.0) {
        *destination = kKernelNaN;
        return FailFunction(L"log");
    }
    *destination = 0.5 * GuardedMathCall(&Log, "log", quotient);
    return index + 1;
}

// A NaN fails both comparisons and therefore yields 1.
int sgnInstruction::Execute() {
    double a = *operand1;
    *destination = a < 0.0 ? -1.0 : (a == 0.0 ? 0.0 : 1.0);
    return index + 1;
}

int truncInstruction::Execute() {
    *destination = Trunc32(*operand1);
    return index + 1;
}

int floorInstruction::Execute() {
    *destination = std::floor(*operand1);
    return index + 1;
}

int ceilInstruction::Execute() {
    *destination = std::ceil(*operand1);
    return index + 1;
}

// Halves round away from zero: 2.5 is not within 0.5 of 2, so ceil gives 3, and -2.5 goes through
// floor to -3. For 2.4 the truncated value 2 is kept.
int roundInstruction::Execute() {
    double a = *operand1;
    double t = Trunc32(a);
    if (std::fabs(a - t) < 0.5)
        *destination = t;
    else
        *destination = a >= 0.0 ? std::ceil(a) : std::floor(a);
    return index + 1;
}

// ---- Indexed arrays ----

void IndexedArray::Resolve(RunContext* simulator, const double* first) {
    // Cleared first, so that without a simulator the record stays null, which the other methods
    // read as an unknown length.
    record = nullptr;
    offset = 0;
    if (simulator) simulator->FindHolder(first, record, offset);
}

// Counts the elements from the resolved address to the end of its holder: 10 elements with offset
// 4 leave 6. An unknown holder gives -1, which keeps it distinct from an empty remainder, 0.
int32_t IndexedArray::Length() const {
    if (!record) return -1;
    int32_t length = record->ElementCount() - offset;
    return length > 0 ? length : 0;
}

marInstruction::marInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : ScalarInstruction(index, d, a, b, simulator) {
    // The holder must be known to the simulator by the time the instruction is built, as Execute
    // does not look it up again.
    array.Resolve(simulator, a);
}

// Takes a zero-based index. When the holder is unknown, only negative indexes are refused and
// there is no upper bound.
bool IndexedArray::Admits(int64_t k) const {
    return k >= 0 && (!record || k < Length());
}

// Gives the upper bound for error messages, with 1 in place of the -1 that Length returns for an
// unknown holder.
int32_t IndexedArray::ReportedLength() const {
    return record ? Length() : 1;
}

int marInstruction::Execute() {
    // Turns the model's one-based index into a zero-based one. Subtracting 0.9 and not 1 absorbs
    // small rounding errors: 3 becomes 2.1 and 2.95 becomes 2.05, and both select element 2. The
    // report adds 1 again to show a one-based index.
    int32_t k = Trunc32(*operand2 - 0.9);
    if (!array.Admits(k))
        return ReportRuntimeError(simulator, lineNumber, L"ArrayOutOfBounds", k + 1, 1, array.ReportedLength());
    *destination = operand1[k];
    return index + 1;
}

mraInstruction::mraInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : ScalarInstruction(index, d, a, b, simulator) {
    // Here the destination is the array, so its holder is the one to resolve; operand1 carries the
    // index and operand2 the value to store.
    array.Resolve(simulator, d);
}

int mraInstruction::Execute() {
    int32_t k = Trunc32(*operand1 - 0.9);
    if (!array.Admits(k))
        return ReportRuntimeError(simulator, lineNumber, L"ArrayOutOfBounds", k + 1, 1, array.ReportedLength());
    destination[k] = *operand2;
    return index + 1;
}

// ---- Creators ----

VELTRA_KIND_CREATOR(mov, kUsesDA)
VELTRA_KIND_CREATOR(inv, kUsesDA)
VELTRA_KIND_CREATOR(abs, kUsesDA)
VELTRA_KIND_CREATOR(add, kUsesDAB)
VELTRA_KIND_CREATOR(sub, kUsesDAB)
VELTRA_KIND_CREATOR(mul, kUsesDAB)
VELTRA_KIND_CREATOR(div, kUsesDAB)
VELTRA_KIND_CREATOR(idv, kUsesDAB)
VELTRA_KIND_CREATOR(mod, kUsesDAB)
VELTRA_KIND_CREATOR(pw2, kUsesDA)
VELTRA_KIND_CREATOR(pow, kUsesDAB)
VELTRA_KIND_CREATOR(ipw, kUsesDAB)
VELTRA_KIND_CREATOR(sqt, kUsesDA)
VELTRA_KIND_CREATOR(exp, kUsesDA)
VELTRA_KIND_CREATOR(ex2, kUsesDA)
VELTRA_KIND_CREATOR(exx, kUsesDA)
VELTRA_KIND_CREATOR(log, kUsesDA)
VELTRA_KIND_CREATOR(lg2, kUsesDA)
VELTRA_KIND_CREATOR(lgx, kUsesDA)
VELTRA_KIND_CREATOR(sin, kUsesDA)
VELTRA_KIND_CREATOR(cos, kUsesDA)
VELTRA_KIND_CREATOR(tan, kUsesDA)
VELTRA_KIND_CREATOR(asn, kUsesDA)
VELTRA_KIND_CREATOR(acs, kUsesDA)
VELTRA_KIND_CREATOR(atn, kUsesDA)
VELTRA_KIND_CREATOR(at2, kUsesDAB)
VELTRA_KIND_CREATOR(snh, kUsesDA)
VELTRA_KIND_CREATOR(csh, kUsesDA)
VELTRA_KIND_CREATOR(tnh, kUsesDA)
VELTRA_KIND_CREATOR(ash, kUsesDA)
VELTRA_KIND_CREATOR(ach, kUsesDA)
VELTRA_KIND_CREATOR(ath, kUsesDA)
VELTRA_KIND_CREATOR(sgn, kUsesDA)
VELTRA_KIND_CREATOR(trunc, kUsesDA)
VELTRA_KIND_CREATOR(floor, kUsesDA)
VELTRA_KIND_CREATOR(ceil, kUsesDA)
VELTRA_KIND_CREATOR(round, kUsesDA)
VELTRA_KIND_CREATOR(mar, kUsesDAB)
VELTRA_KIND_CREATOR(mra, kUsesDAB)
