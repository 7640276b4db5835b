/*
 * Checks the scalar instructions one kind at a time, by name, against tables of operands and
 * expected outcomes. Most tables pass through RunDirect, which executes a single instruction
 * without the surrounding checks and compares the destination, the returned next index and the
 * reported error. Other tests use ExecuteChecked or a whole InstructionBlock to show what a run
 * adds. Errors take two routes: an instruction's own error stops the run through the simulator,
 * while a math library error goes to a process-wide handler and flag, which tests reset before
 * relying on them.
 */
#include <cmath>
#include <string>

#include "testing/engine/InstructionKindTestSupport.h"
#include "engine/MathErrors.h"
#include "engine/ScalarInstructions.h"
#include "testing/LogCapture.h"

namespace {

constexpr double kKept = 99.0; // the destination's value before a run
constexpr int kNext = 2;       // index + 1 of an instruction at position 1

// One row of a table. Kinds with a single operand leave b at 0; it is passed all the same. A row
// with an error still states the destination, because some kinds write NaN before they fail and
// others leave it alone.
struct ScalarCase {
    const wchar_t* name;
    double a, b;
    double expected; // the destination afterwards (kKept: unchanged)
    int next;        // kNext, or 0 after an error
    const wchar_t* error;
};

// Captures the math errors handed to the handler.
std::vector<std::wstring>& MathMessages() {
    // A static inside a function, because the handler is a plain function pointer and has no
    // object of its own to collect into.
    static std::vector<std::wstring> messages;
    return messages;
}

// Stores a copy of the text, so the message pointer need not stay valid after the call.
void CaptureMathError(const MathErrorRecord&, const wchar_t* message) {
    MathMessages().push_back(message);
}

} // namespace

class ScalarInstructions : public InstructionKindTest {
protected:
    // Runs one case with Execute (no checks around it).
    void RunDirect(const ScalarCase& c) {
        ClearReports();
        // The destination begins at 99, so a kind that fails without writing can be told from one
        // that writes NaN or 0.
        double* d = Value(kKept);
        std::unique_ptr<Instruction> instruction = Make(c.name, d, Value(c.a), Value(c.b));
        ASSERT_NE(instruction, nullptr);
        EXPECT_EQ(instruction->Execute(), c.next);
        // Near also has to settle the rows that expect NaN, which a plain == could never match.
        EXPECT_TRUE(Near(*d, c.expected, 1e-14));
        // -0.0 == 0.0 holds, so this branch is taken for both zeros and the comparison of bits
        // then tells them apart: inv of 0.0 must give -0.0, abs of -0.0 must give 0.0.
        if (c.expected == 0.0) {
            EXPECT_TRUE(SameBits(*d, c.expected)) << "sign of zero";
        }
        if (c.error) {
            EXPECT_EQ(LastError(), c.error);
            ExpectRunStoppedAt7();
        } else {
            EXPECT_TRUE(Errors().empty()) << "unexpected error";
            // An accepted case must not ask for the end of the run either.
            EXPECT_EQ(sim.finishRequest, 0);
        }
    }
};

TEST_F(ScalarInstructions, ArithmeticDivisionAndModulo) {
    // div refuses more than zero: an infinite, NaN or largest-double divisor gives the same
    // message. idv cuts towards zero, so -7 / 2 = -3.5 becomes -3, and a quotient beyond 32 bits,
    // such as 3e9, ends as -2147483648. mod takes the sign of its first operand: -7 mod 3 is -1, 7
    // mod -3 is 1. Failing kinds here write NaN.
    const ScalarCase cases[] = {
        {L"mov", 3.5, 0, 3.5, kNext, nullptr},
        {L"inv", 0.0, 0, -0.0, kNext, nullptr},
        {L"inv", -2.5, 0, 2.5, kNext, nullptr},
        {L"abs", -2.0, 0, 2.0, kNext, nullptr},
        {L"abs", -0.0, 0, 0.0, kNext, nullptr},
        {L"add", 1.0, 2.0, 3.0, kNext, nullptr},
        {L"add", kNaN, 2.0, kNaN, kNext, nullptr},
        {L"sub", 1.0, 2.5, -1.5, kNext, nullptr},
        {L"mul", 3.0, -4.0, -12.0, kNext, nullptr},
        {L"pw2", -3.0, 0, 9.0, kNext, nullptr},
        {L"div", 1.0, 4.0, 0.25, kNext, nullptr},
        {L"div", 1.0, 0.0, kNaN, 0, L"division by zero"},
        {L"div", 1.0, kInf, kNaN, 0, L"division by zero"},
        {L"div", 1.0, kNaN, kNaN, 0, L"division by zero"},
        {L"div", 1.0, kMaxDouble, kNaN, 0, L"division by zero"},
        {L"idv", 7.0, 2.0, 3.0, kNext, nullptr},
        {L"idv", -7.0, 2.0, -3.0, kNext, nullptr},
        {L"idv", 3e9, 1.0, -2147483648.0, kNext, nullptr},
        {L"idv", 1.0, 0.0, kNaN, 0, L"division by zero"},
        {L"mod", 7.0, 3.0, 1.0, kNext, nullptr},
        {L"mod", -7.0, 3.0, -1.0, kNext, nullptr},
        {L"mod", 7.0, -3.0, 1.0, kNext, nullptr},
        {L"mod", 5.5, 2.0, 1.5, kNext, nullptr},
        {L"mod", 5.0, 0.0, kNaN, 0, L"bad argument for modulo instruction, second argument is zero."},
    };
    for (const ScalarCase& c : cases) {
        // The trace names the case in a failure. The wide name is narrowed character by character,
        // which loses nothing as the names are plain ASCII.
        SCOPED_TRACE(testing::Message()
                     << std::string(c.name, c.name + std::wcslen(c.name)) << " " << c.a << " " << c.b);
        RunDirect(c);
    }
}

TEST_F(ScalarInstructions, PowersExponentialsAndLogarithms) {
    // pow and ipw differ at 0 to the power 0: pow gives 0, ipw gives 1. ipw cuts its exponent to
    // an integer, so 2 to the 2.9 is 4, and the exponent -2147483648 is included because its
    // negation does not fit in 32 bits. A refused pow leaves the destination as it was, while sqt
    // and the logarithms write NaN. exp answers 0 at -709 and NaN at 709 without an error of its
    // own.
    const ScalarCase cases[] = {
        {L"pow", 0.0, 0.0, 0.0, kNext, nullptr},
        {L"pow", 0.0, 2.5, 0.0, kNext, nullptr},
        {L"pow", -2.0, 3.0, -8.0, kNext, nullptr},
        {L"pow", 2.0, 0.5, std::sqrt(2.0), kNext, nullptr},
        {L"pow", -8.0, 1.0 / 3.0, kKept, 0, L"bad argument for pow instruction"},
        {L"pow", 0.0, -1.0, kKept, 0, L"bad argument for pow instruction"},
        {L"pow", kNaN, 2.0, kNaN, kNext, nullptr},
        {L"ipw", 2.0, -2.0, 0.25, kNext, nullptr},
        {L"ipw", 2.0, 2.9, 4.0, kNext, nullptr},
        {L"ipw", 0.0, 0.0, 1.0, kNext, nullptr},
        {L"ipw", 3.0, 5.0, 243.0, kNext, nullptr},
        {L"ipw", -1.0, -2147483648.0, 1.0, kNext, nullptr},
        {L"sqt", 6.25, 0, 2.5, kNext, nullptr},
        {L"sqt", -1.0, 0, kNaN, 0, L"bad argument for sqt instruction"},
        {L"sqt", kMaxDouble, 0, kNaN, 0, L"bad argument for sqt instruction"},
        {L"sqt", kNaN, 0, kNaN, 0, L"bad argument for sqt instruction"},
        {L"exp", 1.0, 0, std::exp(1.0), kNext, nullptr},
        {L"exp", -709.0, 0, 0.0, kNext, nullptr},
        {L"exp", 709.0, 0, kNaN, kNext, nullptr},
        {L"exp", kNaN, 0, kNaN, kNext, nullptr},
        {L"ex2", 3.0, 0, 8.0, kNext, nullptr},
        {L"exx", 2.0, 0, 100.0, kNext, nullptr},
        {L"log", std::exp(2.0), 0, 2.0, kNext, nullptr},
        {L"log", 0.0, 0, kNaN, 0, L"bad argument for log instruction"},
        {L"log", kInf, 0, kNaN, 0, L"bad argument for log instruction"},
        {L"log", kNaN, 0, kNaN, 0, L"bad argument for log instruction"},
        {L"lg2", 8.0, 0, 3.0, kNext, nullptr},
        {L"lg2", -1.0, 0, kNaN, 0, L"bad argument for lg2 instruction"},
        {L"lgx", 1000.0, 0, 3.0, kNext, nullptr},
        {L"lgx", 0.0, 0, kNaN, 0, L"bad argument for lgx instruction"},
    };
    for (const ScalarCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::string(c.name, c.name + std::wcslen(c.name)) << " " << c.a << " " << c.b);
        RunDirect(c);
    }
}

TEST_F(ScalarInstructions, TrigonometricAndHyperbolicFunctions) {
    const double pi = std::acos(-1.0);
    // snh and csh refuse 710.476 themselves but let -710.476 and -800 through to the library,
    // where they overflow. The messages of ash, ach and ath name the failing part of the logarithm
    // form. For ash at -1e9, x * x + 1 rounds to 1e18, its root is 1e9, and x plus the root is 0,
    // which has no logarithm. For ach, 0.5 makes the root's argument 0.25 - 1 negative, while -1
    // passes the root and fails in the logarithm.
    const ScalarCase cases[] = {
        {L"sin", 0.5, 0, std::sin(0.5), kNext, nullptr},
        {L"cos", 0.5, 0, std::cos(0.5), kNext, nullptr},
        {L"tan", 0.5, 0, std::tan(0.5), kNext, nullptr},
        {L"atn", 1.0, 0, pi / 4, kNext, nullptr},
        {L"at2", 1.0, -1.0, 3 * pi / 4, kNext, nullptr}, // a is y, b is x
        {L"asn", 1.0, 0, pi / 2, kNext, nullptr},
        {L"asn", 1.5, 0, kNaN, 0, L"bad argument for arcsin function in asn instruction"},
        {L"asn", kNaN, 0, kNaN, 0, L"bad argument for arcsin function in asn instruction"},
        {L"acs", -1.0, 0, pi, kNext, nullptr},
        {L"acs", -1.5, 0, kNaN, 0, L"bad argument for arccos function in acs instruction"},
        {L"snh", 1.0, 0, std::sinh(1.0), kNext, nullptr},
        {L"snh", 710.476, 0, kKept, 0, L"bad argument for sinh function in snh instruction"},
        {L"snh", -710.5, 0, kKept, 0, L"bad argument for sinh function in snh instruction"},
        {L"snh", -710.476, 0, 0.0, kNext, nullptr}, // overflow: the math-error route answers 0
        {L"csh", 1.0, 0, std::cosh(1.0), kNext, nullptr},
        {L"csh", 710.476, 0, kKept, 0, L"bad argument for cosh function in csh instruction"},
        {L"csh", -800.0, 0, 0.0, kNext, nullptr}, // overflow: the math-error route answers 0
        {L"tnh", 0.5, 0, std::tanh(0.5), kNext, nullptr},
        {L"ash", 1.0, 0, std::asinh(1.0), kNext, nullptr},
        {L"ash", -1e9, 0, kNaN, 0, L"bad argument for log function in ash instruction"},
        {L"ash", kInf, 0, kNaN, 0, L"bad argument for log function in ash instruction"},
        {L"ach", 1.0, 0, 0.0, kNext, nullptr},
        {L"ach", 2.0, 0, std::acosh(2.0), kNext, nullptr},
        {L"ach", 0.5, 0, kNaN, 0, L"bad argument for sqrt function in ach instruction"},
        {L"ach", -1.0, 0, kNaN, 0, L"bad argument for log function in ach instruction"},
        {L"ath", 0.5, 0, std::atanh(0.5), kNext, nullptr},
        {L"ath", 1.0, 0, kNaN, 0, L"Division by zero in ath instruction"},
        {L"ath", -1.0, 0, kNaN, 0, L"bad argument for log function in ath instruction"},
        {L"ath", 2.0, 0, kNaN, 0, L"bad argument for arctan function in ath instruction"},
    };
    for (const ScalarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + std::wcslen(c.name)) << " " << c.a);
        RunDirect(c);
    }
}

TEST_F(ScalarInstructions, SignAndRounding) {
    // trunc passes through a 32-bit integer, so 3e9 and NaN both end as -2147483648. round does
    // not: 2147483648.5 becomes 2147483649. Halves go away from zero, 2.5 to 3 and -2.5 to -3. sgn
    // answers 1 for NaN and a positive zero for -0.0.
    const ScalarCase cases[] = {
        {L"sgn", -3.0, 0, -1.0, kNext, nullptr},
        {L"sgn", -0.0, 0, 0.0, kNext, nullptr},
        {L"sgn", 1e-300, 0, 1.0, kNext, nullptr},
        {L"sgn", kNaN, 0, 1.0, kNext, nullptr},
        {L"trunc", -3.7, 0, -3.0, kNext, nullptr},
        {L"trunc", 3e9, 0, -2147483648.0, kNext, nullptr},
        {L"trunc", kNaN, 0, -2147483648.0, kNext, nullptr},
        {L"floor", -1.5, 0, -2.0, kNext, nullptr},
        {L"ceil", -1.5, 0, -1.0, kNext, nullptr},
        {L"round", 2.5, 0, 3.0, kNext, nullptr},
        {L"round", -2.5, 0, -3.0, kNext, nullptr},
        {L"round", 2.4999, 0, 2.0, kNext, nullptr},
        {L"round", 2147483648.5, 0, 2147483649.0, kNext, nullptr},
        {L"round", -2147483649.5, 0, -2147483650.0, kNext, nullptr},
        {L"round", kNaN, 0, kNaN, kNext, nullptr},
    };
    for (const ScalarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + std::wcslen(c.name)) << " " << c.a);
        RunDirect(c);
    }
}

// In a run the checked execution refuses non-finite operands before a kind
// runs, and reports a non-finite result that a kind leaves.
TEST_F(ScalarInstructions, CheckedExecutionReportsWhatTheKindsLeave) {
    struct Case {
        const wchar_t* name;
        double a;
        const wchar_t* error;
    };
    // The first two rows fail after the kind has run, on the NaN or infinity it leaves; the last
    // two fail before it runs. So sqt of the largest double gives the general message here, not
    // sqt's own, which the direct run reports.
    const Case cases[] = {
        {L"exp", 709.0, L"bad calculation result in \"exp\" instruction"},
        {L"ipw", 0.0, L"bad calculation result in \"ipw\" instruction"}, // 0 to the power -1
        {L"sqt", kMaxDouble, L"Use of uninitialized variable"},
        {L"add", kNaN, L"Use of uninitialized variable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + std::wcslen(c.name)));
        ClearReports();
        double* d = Value(kKept);
        // The second operand is -1 for every row because ipw needs it as the exponent; exp and sqt
        // have no use for it.
        std::unique_ptr<Instruction> instruction = Make(c.name, d, Value(c.a), Value(-1.0));
        EXPECT_EQ(instruction->ExecuteChecked(&sim), 0);
        EXPECT_EQ(LastError(), c.error);
        ExpectRunStoppedAt7();
    }
}

TEST_F(ScalarInstructions, MathLibraryErrorsGoToTheMathErrorHandler) {
    struct Case {
        const wchar_t* name;
        double a, b;
        const wchar_t* message;
    };
    // 3.0 + 1e-14 is near enough to an integer for pow's own check to let the negative base
    // through, but the library sees a fractional exponent and reports a domain error. ex2 is
    // computed through exp, so its message shows exp and 2000 * ln 2 = 1386.29 in place of 2000.
    const Case cases[] = {
        {L"sin", kInf, 0, L"Math Error: Argument domain error\nin math-function sin(inf...)"},
        {L"tan", -kInf, 0, L"Math Error: Argument domain error\nin math-function tan(-inf...)"},
        {L"pow", 10.0, 400.0, L"Math Error: Overflow range error\nin math-function pow(10...)"},
        {L"pow", -8.0, 3.0 + 1e-14, L"Math Error: Argument domain error\nin math-function pow(-8...)"},
        {L"ex2", 2000.0, 0, L"Math Error: Overflow range error\nin math-function exp(1386.29...)"},
        {L"csh", -800.0, 0, L"Math Error: Overflow range error\nin math-function cosh(-800...)"},
        {L"snh", -710.476, 0, L"Math Error: Overflow range error\nin math-function sinh(-710.476...)"},
    };
    // The handler is shared by the whole process; the former one is kept and put back at the end
    // of the test.
    MathErrorHandler previous = SetMathErrorHandler(&CaptureMathError);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + std::wcslen(c.name)));
        ClearReports();
        MathMessages().clear();
        // The flag stays set once an error has occurred, so it is cleared for each case; a 1 seen
        // later then belongs to this case.
        MathErrorFlag() = 0;
        double* d = Value(kKept);
        std::unique_ptr<Instruction> instruction = Make(c.name, d, Value(c.a), Value(c.b));
        // Execution carries on to the next instruction: a library error is not an error of the
        // instruction, and the flag is the trace it leaves for the run.
        EXPECT_EQ(instruction->Execute(), kNext);
        EXPECT_TRUE(SameBits(*d, 0.0)) << "the failing call answers 0";
        ASSERT_EQ(MathMessages().size(), 1u);
        EXPECT_EQ(MathMessages()[0], c.message);
        EXPECT_EQ(MathErrorFlag(), 1);
        EXPECT_TRUE(Errors().empty()) << "not an instruction error";
    }
    // In a run the answer 0.0 passes the checked execution; the flag ends
    // the run in the run cycle.
    MathMessages().clear();
    MathErrorFlag() = 0;
    double* d = Value(kKept);
    // The temporary instruction lives until the end of this full expression, long enough for the
    // call. Its answer 0.0 is finite, so the checks of ExecuteChecked find nothing to report.
    EXPECT_EQ(Make(L"pow", d, Value(10.0), Value(400.0))->ExecuteChecked(&sim), kNext);
    EXPECT_EQ(*d, 0.0);
    EXPECT_EQ(MathErrorFlag(), 1);
    EXPECT_TRUE(Errors().empty());

    // Calls within range and underflows are not math errors.
    MathMessages().clear();
    MathErrorFlag() = 0;
    // exp(-700) is about 1e-304, tiny but still a normal double.
    Make(L"exp", d, Value(-700.0))->Execute();
    Make(L"sin", d, Value(1.0))->Execute();
    EXPECT_TRUE(MathMessages().empty());
    EXPECT_EQ(MathErrorFlag(), 0);
    SetMathErrorHandler(previous);
}

TEST_F(ScalarInstructions, MathErrorsGoToThePlatformLogUntilAHandlerIsInstalled) {
    std::vector<std::wstring> lines;
    {
        testing_support::LogCapture log;
        // A null handler selects the platform log. It is set while the capture is active so that
        // the message is caught.
        SetMathErrorHandler(nullptr);
        MathErrorFlag() = 0;
        EXPECT_EQ(HandleMathError(kMathErrorSingularity, "log", 0.0, 0.0), 0.0);
        // The texts are copied out before the capture ends with this block.
        lines = log.texts();
    }
    ASSERT_EQ(lines.size(), 1u);
    // Searched for, not compared whole, so the log may put other text around the message.
    EXPECT_NE(lines[0].find(L"Math Error: Argument singularity\nin math-function log(0...)"),
              std::wstring::npos);
    EXPECT_EQ(MathErrorFlag(), 1);
    // Cleared so that the error provoked here does not reach a later test.
    MathErrorFlag() = 0;
}

TEST_F(ScalarInstructions, MessageTextsOfEveryMathErrorType) {
    const wchar_t* expected[] = {
        L"Math Error: Argument domain error\nin math-function f(1.5...)",
        L"Math Error: Argument singularity\nin math-function f(1.5...)",
        L"Math Error: Overflow range error\nin math-function f(1.5...)",
        L"Math Error: The result is too small to be represented. (This condition is not currently "
        L"supported.)\nin math-function f(1.5...)",
        L"Math Error: Total loss of significance\nin math-function f(1.5...)",
        L"Math Error: Partial loss of significance\nin math-function f(1.5...)",
        L"Math Error: Unknown math-library exception\nin math-function f(1.5...)",
    };
    // Types count from 1 and the table from 0, hence type - 1 below. Type 7 lies past the six
    // named ones and must get the text for an unknown error.
    for (int type = 1; type <= 7; ++type) {
        MathErrorRecord record;
        record.type = type;
        record.function = "f";
        record.argument1 = 1.5;
        EXPECT_EQ(MathErrorMessage(record), expected[type - 1]);
    }
}

TEST_F(ScalarInstructions, IndexedReadAndWriteStayInsideTheirArray) {
    double* array = Matrix(5, 1, {10, 20, 30, 40, 50});
    // The instructions work on the address of the first element, not on the address of the matrix,
    // so the record's value pointer is taken.
    double* first = AsRecord(array)->values;
    struct Case {
        double index;
        double expected;
        const wchar_t* error;
    };
    // Indices count from 1 and need not be whole. The conversion leans slightly upwards and then
    // cuts towards zero: 1.95 reads element 2, 1.9 still element 1. Cutting towards zero also
    // brings index 0.0 to element 1, while -0.2 falls outside and is reported as 0. NaN converts
    // to -2147483648, and the count from 1 makes that -2147483647 in the message.
    const Case reads[] = {
        {1.0, 10, nullptr},
        {1.95, 20, nullptr},
        {1.9, 10, nullptr},
        {0.0, 10, nullptr},
        {5.0, 50, nullptr},
        {6.0, kKept, L"Array index out of bounds. index is 6, and should be between 1 and 5"},
        {-0.2, kKept, L"Array index out of bounds. index is 0, and should be between 1 and 5"},
        {kNaN, kKept, L"Array index out of bounds. index is -2147483647, and should be between 1 and 5"},
    };
    for (const Case& c : reads) {
        SCOPED_TRACE(c.index);
        ClearReports();
        double* d = Value(kKept);
        std::unique_ptr<Instruction> mar = Make(L"mar", d, first, Value(c.index));
        EXPECT_EQ(mar->Execute(), c.error ? 0 : kNext);
        EXPECT_EQ(*d, c.expected);
        // No error is expressed as an empty string, so one comparison serves both kinds of row.
        EXPECT_EQ(LastError(), c.error ? c.error : L"");
    }
    // An array that starts inside a variable ends with the variable.
    ClearReports();
    double* d = Value(kKept);
    // Starting at the third of five elements leaves three, 30, 40 and 50. Index 3 therefore reads
    // 50, and 4 is refused although the message counts from the shifted start.
    std::unique_ptr<Instruction> tail = Make(L"mar", d, first + 2, Value(3.0));
    EXPECT_EQ(tail->Execute(), kNext);
    EXPECT_EQ(*d, 50.0);
    *tail->operand2 = 4.0;
    // The same instruction runs again with a new index: operands are read through their pointers
    // at each Execute, so nothing has to be rebuilt.
    EXPECT_EQ(tail->Execute(), 0);
    EXPECT_EQ(LastError(), L"Array index out of bounds. index is 4, and should be between 1 and 3");

    // Writing: a rejected index leaves every element alone.
    ClearReports();
    // For mra the destination is the array, the first operand the index and the second the value,
    // so this stores -7 in element 2.
    std::unique_ptr<Instruction> mra = Make(L"mra", first, Value(2.0), Value(-7.0));
    EXPECT_EQ(mra->Execute(), kNext);
    *mra->operand1 = 6.0;
    EXPECT_EQ(mra->Execute(), 0);
    EXPECT_EQ(LastError(), L"Array index out of bounds. index is 6, and should be between 1 and 5");
    // The -7 from the accepted write is the one change; the refused write at 6 touched nothing.
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(ValuesOf(array), (std::vector<double>{10, -7, 30, 40, 50}));
}

// Arrays in memory that no variable record lists (the state vector, a model
// library's memory) have no known length: every index from 1 up reads and
// writes, interpreted and native alike; an index below 1 is refused.
TEST_F(ScalarInstructions, IndexedArrayInUnlistedMemoryHasNoUpperBound) {
    double states[4] = {1.5, 2.5, 3.5, 4.5}; // stands for the state vector
    struct Case {
        double index;
        double read; // the value read, kKept when refused
        bool refused;
    };
    const Case cases[] = {
        {1.0, 1.5, false},
        {2.0, 2.5, false},
        {4.0, 4.5, false},
        {-2.0, kKept, true},
    };
    for (int warp = 0; warp <= 1; ++warp) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "warp " << warp << " index " << c.index);
            ClearReports();
            double* d = Value(kKept);
            double* index = Value(c.index);
            // A new block for each pass, so a compiled one is never left over for the interpreted
            // case.
            InstructionBlock block(&sim);
            // The block reads an element into d and then writes d back to the same index. With
            // working reads and writes the array ends as it began, which the last check of the
            // test confirms for both ways of running.
            ASSERT_NE(block.AddInstructionByName(L"mar", d, states, index, 3), nullptr);
            ASSERT_NE(block.AddInstructionByName(L"mra", states, index, d, 4), nullptr);
            if (warp) {
                // The native code has to exist before sim.warp selects it below.
                ASSERT_TRUE(block.Compile());
            }
            sim.warp = warp;
            block.Execute();
            // Set back at once, so the interpreted setting is in force again whatever the checks
            // below find.
            sim.warp = 0;
            EXPECT_EQ(*d, c.read);
            const std::wstring error = LastError();
            EXPECT_EQ(error.empty(), !c.refused) << error;
            if (c.refused) {
                // With no known length the message can give no real upper bound; it names 1 as
                // both ends although larger indices are accepted.
                EXPECT_NE(error.find(L"should be between 1 and 1"), std::wstring::npos) << error;
            }
        }
    }
    EXPECT_EQ((std::vector<double>(states, states + 4)), (std::vector<double>{1.5, 2.5, 3.5, 4.5}));
}

TEST_F(ScalarInstructions, IndexedArrayFollowsItsVariableWhenTheStorageGrows) {
    double* first = sim.GetVariable(0, 3, 1, 0);
    first[0] = 1, first[1] = 2, first[2] = 3;
    // Variable 0 was taken by hand above, so Value has to hand out variables from 1 on or it would
    // reuse the array's.
    nextVariable = 1;
    double* d = Value(kKept);
    double* index = Value(8.0);
    // Added to the simulator and not made on its own, since the simulator must know the
    // instruction in order to move its operands along with the storage.
    Instruction* mar = sim.AddDynamicInstruction(L"mar", d, first, index, 3);
    ASSERT_NE(mar, nullptr);
    EXPECT_EQ(mar->Execute(), 0);
    EXPECT_EQ(LastError(), L"Array index out of bounds. index is 8, and should be between 1 and 3");
    ClearReports();
    // Growing the variable moves its storage; the instruction's operand
    // moves with it and the array now has ten elements.
    double* grown = sim.GetVariableElement(0, 9) - 9;
    // grown[7] is the element that index 8 names, the index refused before the variable grew.
    grown[7] = 80.0;
    EXPECT_EQ(mar->operand1, grown);
    // Compared with the instruction's own index plus 1, because kNext holds just for an
    // instruction at position 1.
    EXPECT_EQ(mar->Execute(), mar->index + 1);
    EXPECT_EQ(*d, 80.0);
    *index = 11.0;
    EXPECT_EQ(mar->Execute(), 0);
    EXPECT_EQ(LastError(), L"Array index out of bounds. index is 11, and should be between 1 and 10");
}

TEST_F(ScalarInstructions, MissingOperandsLeaveTheInstructionOut) {
    InstructionBlock block(&sim);
    double* d = Value(0);
    // add needs both operands. The null is caught when the instruction is added, so Execute never
    // meets it.
    EXPECT_EQ(block.AddInstructionByName(L"add", d, Value(1), nullptr, 4), nullptr);
    EXPECT_EQ(block.AddInstructionByName(L"sin", nullptr, Value(1), nullptr, 4), nullptr);
    EXPECT_EQ(block.GetCount(), 2);
    std::vector<std::wstring> errors = Errors();
    // At least one message is required and the first is pinned down; the text for the missing
    // destination is left open.
    ASSERT_GE(errors.size(), 1u);
    EXPECT_EQ(errors[0], L"Missing operand in \"add\" instruction... ignoring instruction");
    // After the refusals the block still takes a complete instruction. sin has one operand, so its
    // null second one is not missing.
    EXPECT_NE(block.AddInstructionByName(L"sin", d, Value(1), nullptr, 4), nullptr);
}

TEST_F(ScalarInstructions, NamesAndLogarithmConstants) {
    const wchar_t* names[] = {L"mov", L"inv", L"abs", L"add",   L"sub",   L"mul",  L"div",  L"idv",
                              L"mod", L"pw2", L"pow", L"ipw",   L"sqt",   L"exp",  L"ex2",  L"exx",
                              L"log", L"lg2", L"lgx", L"sin",   L"cos",   L"tan",  L"asn",  L"acs",
                              L"atn", L"at2", L"snh", L"csh",   L"tnh",   L"ash",  L"ach",  L"ath",
                              L"sgn", L"mar", L"mra", L"trunc", L"floor", L"ceil", L"round"};
    for (const wchar_t* name : names) {
        std::unique_ptr<Instruction> instruction = Make(name, Value(0), Value(1), Value(1));
        ASSERT_NE(instruction, nullptr);
        // The name has to survive the round trip, since it is also what the error messages above
        // quote.
        EXPECT_STREQ(instruction->GetName(), name);
        // None of these kinds reaches its result or operands through a further pointer. That
        // includes mar and mra, although they pick an element by index.
        EXPECT_FALSE(instruction->IsIndirectResult(0));
        EXPECT_FALSE(instruction->IsIndirectOperand(0));
        EXPECT_FALSE(instruction->IsIndirectOperand(1));
    }
    // EXPECT_DOUBLE_EQ allows 4 units in the last place, so the constants may differ from the
    // library's logarithm by rounding alone.
    EXPECT_DOUBLE_EQ(Logarithm2, std::log(2.0));
    EXPECT_DOUBLE_EQ(Logarithm10, std::log(10.0));
}
