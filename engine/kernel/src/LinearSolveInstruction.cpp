// The linear solve instruction: set-up (shape checks, options, the method's
// blocks), the four solves over LAPACK and the GMRES solver, and the saved
// starting vector.

#include "engine/LinearSolveInstruction.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <string>

#include "engine/GmresSolver.h"
#include "engine/RunContext.h"
#include "foundation/MyString.h"
#include "platform/format.h"
#include "platform/text.h"

extern "C" {
// LAPACK and BLAS: LU, QR and Cholesky factorisations and their solves.
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
// The trailing size_t parameters here and below carry the lengths of the character arguments,
// which Fortran expects by value after the ordinary ones. Each flag passed in this file is one
// letter, so the calls give 1 for each length.
void dgetrs_(const char* trans, const int* n, const int* nrhs, const double* a, const int* lda, const int* ipiv,
             double* b, const int* ldb, int* info, size_t transLength);
void dgeqrf_(const int* m, const int* n, double* a, const int* lda, double* tau, double* work, const int* lwork,
             int* info);
void dormqr_(const char* side, const char* trans, const int* m, const int* n, const int* k, const double* a,
             const int* lda, const double* tau, double* c, const int* ldc, double* work, const int* lwork,
             int* info, size_t sideLength, size_t transLength);
void dtrsm_(const char* side, const char* uplo, const char* transa, const char* diag, const int* m, const int* n,
            const double* alpha, const double* a, const int* lda, double* b, const int* ldb, size_t sideLength,
            size_t uploLength, size_t transaLength, size_t diagLength);
void dpotrf_(const char* uplo, const int* n, double* a, const int* lda, int* info, size_t uploLength);
void dpotrs_(const char* uplo, const int* n, const int* nrhs, const double* a, const int* lda, double* b,
             const int* ldb, int* info, size_t uploLength);
}

namespace {

// The option's text fills the %s. ReadOptions appends the OptionsHelp text to this format before
// formatting, so a percent sign in a help text would be taken for a conversion.
const wchar_t kUnknownOptionFormat[] = L"Unknown argument in linsolve instruction: \"%s\"\n";

// The rest of the warning about an unknown option, by the method in force.
const wchar_t* OptionsHelp(int method) {
    switch (method) {
    case linsolveInstruction::kLU:
        return L"LU-decomposition has no further options";
    case linsolveInstruction::kQR:
        return L"QR-factorization has no further options";
    case linsolveInstruction::kCholesky:
        return L"cholesky-factorization has no further options";
    case linsolveInstruction::kGMRES:
        return L"GMRES has the following possiblie options: 'tol=[tolerance] maxiter=[max iteration] "
               L"ortho=[1,2,3,4]'\n"
               L"\tortho-> 1 = modified Gramm-Schmidt\n"
               L"\tortho-> 2 = iterative Gramm-Schmidt\n"
               L"\tortho-> 3 = classical Gramm-Schmidt\n"
               L"\tortho-> 4 = iterative classical Gramm-Schmidt\n"
               L"example:      x = linsolve(A,b, 'gmres tol=1e-12 ortho=2')";
    // Reached while no method has been named yet: "foo lu" warns with this list of methods, but
    // "lu foo" warns with the LU text, because tokens are read from left to right.
    default:
        return L"possible options: '[lu,qr,cholesky,gmres]')";
    }
}

// An integer at the start of `text` (optional sign, digits); false when
// there is none.
bool ReadInteger(const std::wstring& text, int& value) {
    size_t k = 0;
    while (k < text.size() && (text[k] == L' ' || text[k] == L'\t')) ++k;
    if (k < text.size() && (text[k] == L'+' || text[k] == L'-')) ++k;
    // A sign without a digit after it is refused, and value then keeps what the caller put there.
    // Characters after the first digit are not checked here, so "12x" passes this test.
    if (k >= text.size() || !std::iswdigit(static_cast<wint_t>(text[k]))) return false;
    value = platform::StrToInt(text.c_str());
    return true;
}

// Searching backwards from position 0 can match at the start of the token and nowhere else, so
// this is a prefix test without a scan of the whole string.
bool StartsWith(const std::wstring& token, const wchar_t* prefix) {
    return token.rfind(prefix, 0) == 0;
}

} // namespace

linsolveInstruction::linsolveInstruction(int index, double* xSlot, double* aSlot, double* bSlot,
                                         RunContext* simulator)
    : Instruction(index, xSlot, aSlot, bSlot), simulator(simulator) {
    // The operands are taken before SetUp runs, because SetUp checks their shapes and sizes the
    // work buffers from them.
    x.Take(xSlot);
    a.Take(aSlot);
    b.Take(bSlot);
    SetUp(nullptr);
}

linsolveInstruction::linsolveInstruction(int index, MyArray<double*>& results, MyArray<double*>& operandList,
                                         RunContext* simulator)
    : Instruction(index, results, operandList), simulator(simulator) {
    x.Take(results[0]);
    a.Take(operandList[0]);
    b.Take(operandList[1]);
    // The third operand is optional and leads to the option text. Without it SetUp gets null and
    // keeps the defaults, as the other constructor does.
    SetUp(operandList.GetCount() > 2 ? TextOfSlot(operandList[2]) : nullptr);
}

// Defined here, where GmresSolver is a complete type, which destroying the owned solver requires.
linsolveInstruction::~linsolveInstruction() = default;

// The object stays constructed after a failed set-up. The cleared valid flag makes Execute report
// an error, and makes SaveState and RestoreState return at once, so the buffers that were not
// prepared are not touched.
void linsolveInstruction::FailSetUp(const wchar_t* text) {
    valid = 0;
    ReportErrorTextKeepingStopFlags(simulator, lineNumber, L"%s", text);
}

void linsolveInstruction::SetUp(const char* options) {
    // Registration comes before the checks, so an instruction whose set-up fails is in this list
    // as well. Code that walks the list must expect entries with valid equal to 0.
    if (simulator) simulator->linearSolves.Add(this);
    valid = 1;
    if (a.rows < a.columns) {
        FailSetUp(L"Error during initialization:\nMatrix must have equal or more rows than columns");
        return;
    }
    if (x.columns != 1) {
        FailSetUp(L"Error during initialization:\nInput vector must have only 1 column in linear solve instruction");
        return;
    }
    // x holds one value per unknown and b one row per equation: a 4 x 3 matrix needs 3 rows in x
    // and 4 in b. The copies at the end of the solves rely on these sizes.
    if (x.rows != a.columns) {
        FailSetUp(L"Error during initialization:\nDestination vector size does not match Matrix size in solve "
                  L"instruction");
        return;
    }
    if (b.rows != a.rows) {
        FailSetUp(
            L"Error during initialization:\nRight vector size does not match Matrix size in solve instruction");
        return;
    }
    // Defaults are set before the options are read, since ReadOptions changes just the settings
    // that the text names.
    tolerance = 1e-12;
    maxIterations = 100;
    orthogonalization = 0;
    method = kLU;
    if (options) ReadOptions(options);

    // The buffers are sized once, here, for the chosen method, and the solves reuse them at each
    // execution. A change of method or shape after this point would leave them missing or too
    // small.
    const int m = a.rows, n = a.columns;
    switch (method) {
    case kLU:
        factors.assign(size_t(m) * size_t(n), 0.0);
        pivots.assign(size_t(m) * size_t(n), 0);
        if (m != n) {
            // With more rows than columns, b is longer than x, so SolveLU cannot work in x and
            // needs this longer vector for the right-hand side.
            scratch.assign(size_t(std::max(m, n)) + 1, 0.0);
            if (simulator)
                simulator->ReportWarning(L"linsolve: with more rows than columns LU solves the system of the "
                                         L"leading pivoted rows; QR gives the least-squares solution",
                                         lineNumber);
        }
        break;
    case kQR:
        factors.assign(size_t(m) * size_t(n), 0.0);
        reflectors.assign(size_t(std::min(m, n)) + 1, 0.0);
        // One element more than the workLength that SolveQR passes to LAPACK: for m = 3 this is
        // 135 against 134. The two formulas must be changed together, or LAPACK may write past the
        // end.
        work.assign(34 * size_t(m) + 33, 0.0);
        scratch.assign(size_t(std::max(m, n)) + 1, 0.0);
        break;
    case kCholesky:
        // A Cholesky factorisation exists just for square matrices. Symmetry is not tested: the
        // solve reads one triangle and takes the other to be its mirror image.
        if (m != n) {
            FailSetUp(L"Error during initialization:\nMatrix is not square in linear solve instruction");
            return;
        }
        factors.assign(size_t(n) * size_t(n), 0.0);
        break;
    case kGMRES:
        // The solver receives the raw addresses of these four vectors. They must have their final
        // size before it is created and must not be resized or replaced later; SolveGMRES and
        // RestoreState therefore copy values into them.
        systemMatrix.assign(size_t(n) * size_t(n), 0.0);
        rightHandSide.assign(size_t(n), 0.0);
        solution.assign(size_t(n), 0.0);
        start.assign(size_t(n), 0.0);
        hasSavedStart = false;
        solver = std::make_unique<GmresSolver>(systemMatrix.data(), rightHandSide.data(), solution.data(),
                                               start.data(), n);
        solver->SetTolerance(tolerance);
        solver->SetOrthogonalization(orthogonalization);
        solver->SetMaxIterations(maxIterations);
        if (simulator) {
            RunContext* context = simulator;
            // The lambda holds a copy of the context pointer and not this instruction, so the
            // context must live as long as the solver may log.
            solver->SetSink([context](int, const std::string& text) {
                context->LogMessage(platform::Utf8ToWide(text).c_str());
            });
        }
        break;
    default:
        break;
    }
}

void linsolveInstruction::ReadOptions(const char* options) {
    MyString lowered;
    lowered.AppendWide(platform::Utf8ToWide(options).c_str());
    lowered.MakeLower();
    const std::wstring text = lowered.GetString();
    // Unset rather than LU during parsing, so that a warning can tell "no method named so far"
    // from a deliberate choice of LU.
    method = kUnset;
    bool warned = false;
    size_t k = 0;
    while (k < text.size()) {
        while (k < text.size() && (text[k] == L' ' || text[k] == L'\t')) ++k;
        const size_t end = text.find_first_of(L" \t", k);
        const std::wstring token = text.substr(k, end == std::wstring::npos ? std::wstring::npos : end - k);
        k = end == std::wstring::npos ? text.size() : end;
        // Trailing blanks leave an empty last token: k has then reached the end of the text, and
        // substr at that position gives an empty string.
        if (token.empty()) continue;
        // A later method name replaces an earlier one, so "lu qr" selects QR. Case does not
        // matter, as the text was lowered beforehand.
        if (token == L"lu") {
            method = kLU;
        } else if (token == L"qr") {
            method = kQR;
        } else if (token == L"cholesky") {
            method = kCholesky;
        } else if (token == L"gmres") {
            method = kGMRES;
        } else if (StartsWith(token, L"tol=")) {
            const wchar_t* number = token.c_str() + 4;
            const wchar_t* stop = number;
            const double value = platform::StrToDouble(number, &stop);
            // An unmoved stop pointer means that no number was read: "tol=abc" keeps the default
            // 1e-12 and gives no warning.
            if (stop != number) tolerance = value;
        } else if (StartsWith(token, L"maxiter=")) {
            int value = 0;
            if (ReadInteger(token.substr(8), value)) maxIterations = value;
        } else if (StartsWith(token, L"ortho=")) {
            int value = 0;
            // The text counts the variants from 1, the solver setting from 0: "ortho=2" gives 1.
            // Values outside the range go to the nearest end, so "ortho=0" gives 0 and "ortho=9"
            // gives 3.
            if (ReadInteger(token.substr(6), value)) orthogonalization = std::clamp(value - 1, 0, 3);
        } else if (!warned) {
            // Just the first unknown token is reported: "gmres foo bar" warns about foo and passes
            // over bar in silence.
            warned = true;
            if (simulator) {
                std::wstring format = kUnknownOptionFormat;
                format += OptionsHelp(method);
                simulator->ReportWarning(platform::FormatW(format.c_str(), token.c_str()).c_str(), lineNumber);
            }
        }
    }
    // Text that sets a tolerance or holds unknown words, but names no method, ends with LU, just
    // as no text does.
    if (method == kUnset) method = kLU;
}

// Takes the first column of b, whose values lie row by row: for a 3 x 2 b these are elements 0, 2
// and 4. It writes b.rows values, so the target must have room for that many. A column count of
// zero or less is treated as 1.
void linsolveInstruction::CopyRightHandSide(double* to) const {
    const double* values = b.Values();
    const int columns = b.columns > 0 ? b.columns : 1;
    for (int i = 0; i < b.rows; ++i)
        to[i] = values[size_t(i) * size_t(columns)];
}

// A successful run returns index + 1, the position of the next instruction. The failure paths
// return what the error report gives back instead.
int linsolveInstruction::Execute() {
    if (!valid) return ReportErrorTextKeepingStopFlags(simulator, lineNumber, L"%s",
                                                      L"Initialization not correct in solve instruction");
    // Set-up demands at least as many rows as columns, so one row leaves at most one unknown. It
    // is solved by a plain division whatever the method, without LAPACK or the GMRES solver.
    if (a.rows == 1) {
        const double coefficient = a.Values()[0];
        // A NaN coefficient is let through and makes x NaN by the division. Just a zero of either
        // sign is reported as a division by zero.
        if (coefficient != 0.0 || std::isnan(coefficient)) {
            x.Values()[0] = b.Values()[0] / coefficient;
            return index + 1;
        }
        // x is overwritten before the error is reported, so no value from an earlier execution
        // stays behind. The larger LU solve differs: it leaves x as it was when the factorisation
        // fails.
        x.Values()[0] = std::nan("");
        return ReportErrorKeepingStopFlags(simulator, lineNumber, L"DivisionByZeroInInstruction", L"linsolve");
    }
    switch (method) {
    case kQR:
        return SolveQR();
    case kCholesky:
        return SolveCholesky();
    case kGMRES:
        return SolveGMRES();
    default:
        return SolveLU();
    }
}

int linsolveInstruction::SolveLU() {
    const int m = a.rows, n = a.columns, one = 1;
    const double* values = a.Values();
    // LAPACK expects columns one after the other, while the operand is stored by rows. In a 3 x 2
    // matrix, row 1, column 0 moves from element 2 to element 1. The copy also protects A, because
    // the factorisation overwrites its input.
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            factors[size_t(i) + size_t(j) * size_t(m)] = values[size_t(i) * size_t(n) + size_t(j)];
    int info = 0;
    dgetrf_(&m, &n, factors.data(), &m, pivots.data(), &info);
    // A positive info means an exact zero pivot, so the matrix is singular. The return comes
    // before x is written.
    if (info != 0)
        return ReportErrorKeepingStopFlags(simulator, lineNumber, L"DivisionByZeroInInstruction", L"linsolve");
    if (m == n) {
        // dgetrs replaces the right-hand side with the solution, so in the square case b is copied
        // into x and solved there in place.
        CopyRightHandSide(x.Values());
        dgetrs_("N", &n, &one, factors.data(), &m, pivots.data(), x.Values(), &m, &info, 1);
    } else {
        // The pivots of the m x n factors may name any of the m rows.
        CopyRightHandSide(scratch.data());
        dgetrs_("N", &n, &one, factors.data(), &m, pivots.data(), scratch.data(), &m, &info, 1);
        std::copy(scratch.begin(), scratch.begin() + n, x.Values());
    }
    if (info != 0)
        return ReportErrorTextKeepingStopFlags(simulator, lineNumber, L"Error solving linear system in instruction: %s",
                                               L"linsolve");
    return index + 1;
}

int linsolveInstruction::SolveQR() {
    const int m = a.rows, n = a.columns, one = 1;
    // Must not exceed the size that SetUp gave to work.
    const int workLength = 34 * m + 32;
    const double* values = a.Values();
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            factors[size_t(i) + size_t(j) * size_t(m)] = values[size_t(i) * size_t(n) + size_t(j)];
    // b is copied to scratch because the next steps overwrite it, and because it has m values
    // where x has room for n.
    CopyRightHandSide(scratch.data());
    int info = 0;
    dgeqrf_(&m, &n, factors.data(), &m, reflectors.data(), work.data(), &workLength, &info);
    // Multiplies scratch by the transpose of Q, without ever forming Q: it is kept as reflectors,
    // below the diagonal of factors and in the reflectors vector.
    if (info == 0)
        dormqr_("L", "T", &m, &one, &n, factors.data(), &m, reflectors.data(), scratch.data(), &m, work.data(),
                &workLength, &info, 1, 1);
    // An exact zero on R's diagonal leaves the system without a solution:
    // the back substitution would divide by it.
    for (int i = 0; i < n && info == 0; ++i)
        if (factors[size_t(i) + size_t(i) * size_t(m)] == 0.0) info = i + 1;
    // One message serves a failed factorisation, a failed multiplication and a zero on the
    // diagonal. x has not been written yet and keeps its earlier value.
    if (info != 0) return ReportErrorTextKeepingStopFlags(simulator, lineNumber, L"%s", L"Error in QR calculation");
    // R x = (Q^T b) in the first n rows.
    const double unit = 1.0;
    // Solves with the upper triangle R alone; the reflectors stored below the diagonal are not
    // read.
    dtrsm_("L", "U", "N", "N", &n, &one, &unit, factors.data(), &m, scratch.data(), &m, 1, 1, 1, 1);
    // Entries after the first n belong to the part of b that no x can reach. Leaving them out
    // gives the least-squares solution when m is larger than n.
    std::copy(scratch.begin(), scratch.begin() + n, x.Values());
    return index + 1;
}

int linsolveInstruction::SolveCholesky() {
    const int n = a.rows, one = 1;
    // Read column-major, the row-major values are A's transpose: the upper
    // factorisation reads A's lower triangle.
    std::copy(a.Values(), a.Values() + size_t(n) * size_t(n), factors.begin());
    int info = 0;
    // Fails with a positive info when the matrix is not positive definite. x is filled only after
    // this succeeds, so a refused matrix leaves it unchanged.
    dpotrf_("U", &n, factors.data(), &n, &info, 1);
    if (info == 0) {
        CopyRightHandSide(x.Values());
        dpotrs_("U", &n, &one, factors.data(), &n, x.Values(), &n, &info, 1);
    }
    if (info != 0)
        return ReportErrorTextKeepingStopFlags(simulator, lineNumber, L"%s",
                                               L"Error Solving Linear System with cholesky factorization method");
    return index + 1;
}

int linsolveInstruction::SolveGMRES() {
    const int n = a.columns;
    // During initialisation the iteration starts from zero, so a solution left from an earlier run
    // cannot influence the new one.
    if (simulator && simulator->initialising == 1) {
        std::fill(start.begin(), start.end(), 0.0);
        if (!solver->Initialize())
            return ReportErrorTextKeepingStopFlags(simulator, lineNumber, L"Error Initializing GMRES Solver: %s",
                                                   platform::Utf8ToWide(solver->GetErrorText()).c_str());
    }
    // The solver was bound to these buffers at set-up, so the current operand values have to be
    // copied in before each Solve.
    std::copy(a.Values(), a.Values() + size_t(n) * size_t(n), systemMatrix.begin());
    CopyRightHandSide(rightHandSide.data());
    // Without a context the call counts as a major step: failures are reported and the solution is
    // kept as the next starting vector.
    const bool major = !simulator || simulator->majorStep == 1;
    if (!solver->Solve()) {
        // Intermediate evaluations of a step may fail silently; x stays.
        if (!major) return index + 1;
        return ReportErrorTextKeepingStopFlags(simulator, lineNumber,
                                               L"Error Solving Linear System with GMRES Solver: %s",
                                               platform::Utf8ToWide(solver->GetErrorText()).c_str());
    }
    std::copy(solution.begin(), solution.end(), x.Values());
    // Just a successful major step moves the starting vector. Intermediate evaluations write x but
    // leave start alone, so a step that is tried again begins from the same guess.
    if (major) std::copy(solution.begin(), solution.end(), start.begin());
    return index + 1;
}

void linsolveInstruction::SaveState() {
    // The other methods compute everything afresh from A and b at each execution, so they have
    // nothing to save.
    if (method != kGMRES || !valid) return;
    // There is one saved vector, and each save replaces the one before it.
    savedStart = start;
    hasSavedStart = true;
}

void linsolveInstruction::RestoreState() {
    if (method != kGMRES || !valid) return;
    // The solver keeps the starting vector's address: copy into it.
    if (hasSavedStart)
        std::copy(savedStart.begin(), savedStart.end(), start.begin());
    else
        std::fill(start.begin(), start.end(), 0.0);
}

// ---- Creators ----

Instruction* Create_linsolve(int index, double* x, double* a, double* b, RunContext* simulator) {
    // A refused instruction gives null, so the caller must test the result before using it.
    if (!x || !a || !b) {
        if (simulator)
            simulator->ReportError(
                FormatKernelMessage(L"Missing operand in \"%s\" instruction... ignoring instruction", L"linsolve"),
                -1);
        return nullptr;
    }
    return new linsolveInstruction(index, x, a, b, simulator);
}

Instruction* CreateExtended_linsolve(int index, MyArray<double*>& results, MyArray<double*>& operands,
                                     RunContext* simulator) {
    // The counts are tested before the elements are read, so short arrays are not indexed past
    // their end. The optional third operand is left out of the check.
    if (results.GetCount() < 1 || operands.GetCount() < 2 || !results[0] || !operands[0] || !operands[1]) {
        if (simulator)
            simulator->ReportError(
                FormatKernelMessage(L"Missing operand in \"%s\" instruction... ignoring instruction", L"linsolve"),
                -1);
        return nullptr;
    }
    return new linsolveInstruction(index, results, operands, simulator);
}
