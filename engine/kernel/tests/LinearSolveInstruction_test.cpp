// The linear solve instruction made as the host makes it: systems against
// stored numpy solutions, the options text, the set-up and run-time reports,
// GMRES's warm start with its saved starting vector, and a model that solves
// with GMRES in its dynamic block, compiled and interpreted.

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "testing/TestData.h"
#include "testing/engine/ContinuousSystemTestSupport.h"
#include "testing/engine/InstructionKindTestSupport.h"
#include "engine/EulerMethod.h"
#include "engine/LinearSolveInstruction.h"
#include "engine/RungeKuttaMethods.h"
#include "platform/text.h"

namespace {

// One system a x = b with its stored solution. The matrix is held row by row; b has one value per
// row and x one per column.
struct ReferenceSystem {
    int rows = 0, columns = 0;
    std::vector<double> a, b, x;
};

// The systems of data/linsolve_reference.txt by name.
std::map<std::string, ReferenceSystem> LoadSystems() {
    // A file that cannot be opened gives an empty map, which the callers notice when they look up
    // a name.
    std::ifstream in(testing_support::TestDataFile(__FILE__, "linsolve_reference.txt"));
    std::map<std::string, ReferenceSystem> systems;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        ReferenceSystem s;
        // Skips a line that does not start with a name and two integers, such as an empty line or
        // a remark in words.
        if (!(words >> name >> s.rows >> s.columns)) continue;
        auto read = [&](std::vector<double>& into, int count) {
            for (int k = 0; k < count; ++k) {
                // A line that is too short is filled up with zeros rather than rejected, because a
                // failed read leaves v at 0.
                double v = 0.0;
                words >> v;
                into.push_back(v);
            }
        };
        // The order of the numbers on a line is fixed: matrix, right side, solution. A system of 4
        // rows and 2 columns takes 8 + 4 + 2 = 14 of them.
        read(s.a, s.rows * s.columns);
        read(s.b, s.rows);
        read(s.x, s.columns);
        // If a name occurs twice, the later line wins.
        systems[name] = s;
    }
    return systems;
}

// Compared character for character as the tail of the warning about an unknown word after gmres,
// so it has to change together with the instruction's message.
const wchar_t kGmresHelp[] =
    L"GMRES has the following possiblie options: 'tol=[tolerance] maxiter=[max iteration] ortho=[1,2,3,4]'\n"
    L"\tortho-> 1 = modified Gramm-Schmidt\n\tortho-> 2 = iterative Gramm-Schmidt\n"
    L"\tortho-> 3 = classical Gramm-Schmidt\n\tortho-> 4 = iterative classical Gramm-Schmidt\n"
    L"example:      x = linsolve(A,b, 'gmres tol=1e-12 ortho=2')";

} // namespace

// Builds the instructions through the simulator's AddInstructionList instead of constructing them,
// so the options text, the set-up checks and the registration in sim.linearSolves are exercised
// too. The tests do not delete what they get back.
class LinearSolveInstruction : public InstructionKindTest {
protected:
    // x = linsolve(A, b[, options]) added to the dynamic block at line 7, as
    // the host adds it.
    linsolveInstruction* Add(double* x, double* a, double* b, const wchar_t* options = nullptr) {
        MyArray<double*> destinations, operands;
        destinations.Add(x);
        operands.Add(a);
        operands.Add(b);
        // Null leaves the third operand out altogether, while an empty string still passes one.
        // Both forms end up as LU with the default settings.
        if (options) operands.Add(sim.AddStringConstant(options)->values);
        // The cast is unchecked and relies on the name "linsolve" creating this type. A null
        // result stays null, so most callers assert on the pointer before using it.
        return static_cast<linsolveInstruction*>(
            sim.AddInstructionList(kDynamicBlockCode, L"linsolve", destinations, operands, 7));
    }
    // Hands the destination back through x, because the solution is written there and the tests
    // read it with ValuesOf. It has one row per column of the matrix: a 4 by 2 system is solved
    // for 2 values.
    linsolveInstruction* AddSystem(const ReferenceSystem& s, double*& x, const wchar_t* options) {
        x = Matrix(s.columns, 1);
        return Add(x, Matrix(s.rows, s.columns, s.a), Matrix(s.rows, 1, s.b), options);
    }
};

TEST_F(LinearSolveInstruction, SystemsMatchTheirReferences) {
    const auto systems = LoadSystems();
    struct Case {
        const char* system;
        const wchar_t* options; // null: the plain form
        int method;
    };
    // Each method gets at least one system. "QR" in capitals selects the same method as "qr", and
    // the 4 by 2 systems take QR and LU beyond square matrices.
    const Case cases[] = {
        {"square3", nullptr, linsolveInstruction::kLU},
        {"square3", L"qr", linsolveInstruction::kQR},
        {"square3", L"gmres", linsolveInstruction::kGMRES},
        {"square5", L"lu", linsolveInstruction::kLU},
        {"square5", L"QR", linsolveInstruction::kQR},
        {"square5", L"gmres tol=1e-14", linsolveInstruction::kGMRES},
        {"spd4", L"cholesky", linsolveInstruction::kCholesky},
        {"spd4", L"gmres", linsolveInstruction::kGMRES},
        {"lstsq4x2", L"qr", linsolveInstruction::kQR},
        {"leading4x2", nullptr, linsolveInstruction::kLU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " " + (c.options ? platform::WideToUtf8(c.options) : ""));
        ASSERT_EQ(systems.count(c.system), 1u);
        const ReferenceSystem& s = systems.at(c.system);
        // The warnings are counted per case, so those of the previous case must be gone before the
        // instruction is made.
        ClearReports();
        double* x = nullptr;
        linsolveInstruction* solve = AddSystem(s, x, c.options);
        ASSERT_NE(solve, nullptr);
        EXPECT_EQ(solve->method, c.method);
        // Execute returns the index of the instruction to run next. Index + 1 means carry on, and
        // a failed solve returns 0.
        EXPECT_EQ(solve->Execute(), solve->index + 1);
        EXPECT_TRUE(AllNear(ValuesOf(x), s.x, 1e-12));
        EXPECT_TRUE(Errors().empty());
        // LU over more rows than columns warns once, when it is made.
        EXPECT_EQ(CapturedTexts(kSimulatorWarning).size(), s.rows > s.columns && c.method == linsolveInstruction::kLU ? 1u : 0u);
    }
}

TEST_F(LinearSolveInstruction, OneByOneSystems) {
    double* x = Matrix(1, 1);
    linsolveInstruction* solve = Add(x, Matrix(1, 1, {2.0}), Matrix(1, 1, {3.0}));
    EXPECT_EQ(solve->Execute(), solve->index + 1);
    // Compared exactly: 3 / 2 = 1.5 has an exact binary representation.
    EXPECT_EQ(ValuesOf(x)[0], 1.5);

    ClearReports();
    // Starts at 5 so that the NaN below is seen to come from the solve. A 1 by 1 system overwrites
    // its destination on a zero divisor, whereas the larger failing systems in
    // SetUpAndRunTimeReports keep theirs.
    double* y = Matrix(1, 1, {5.0});
    linsolveInstruction* singular = Add(y, Matrix(1, 1, {0.0}), Matrix(1, 1, {3.0}), L"qr");
    EXPECT_EQ(singular->Execute(), 0);
    EXPECT_TRUE(std::isnan(ValuesOf(y)[0]));
    EXPECT_EQ(LastError(), L"Division by zero in linsolve instruction");
    // The report records the line and leaves the stop flags alone.
    EXPECT_EQ(sim.GetErrorLine(), 7);
    EXPECT_EQ(sim.finishRequest, 0);
    EXPECT_EQ(sim.normalStop, 1);
}

// Words are taken from left to right without regard to case, and the last method named wins: "qr
// lu" gives LU. A problem in the text costs a warning but never the instruction, which is still
// valid and solves its system.
TEST_F(LinearSolveInstruction, OptionsText) {
    struct Case {
        const wchar_t* options;
        int method;
        double tolerance;
        // The stored orthogonalization is the number in the text minus one, held within 0 to 3:
        // ortho=4 gives 3, ortho=2 gives 1, ortho=0 gives 0 and ortho=9 gives 3.
        int maxIterations, orthogonalization;
        std::wstring warning; // empty: none
    };
    // Values that cannot be read, as in "tol=x maxiter=", leave the defaults 1e-12 and 100 without
    // a warning. An unknown word is quoted in lower case, and of several only the first is
    // reported. The help that follows depends on the method known at that point: "foo gmres" gets
    // the general list, "gmres foo" the GMRES text.
    const Case cases[] = {
        {L"QR", linsolveInstruction::kQR, 1e-12, 100, 0, L""},
        {L"qr lu", linsolveInstruction::kLU, 1e-12, 100, 0, L""},
        {L"\tcholesky  ", linsolveInstruction::kCholesky, 1e-12, 100, 0, L""},
        {L"gmres tol=1e-8 maxiter=50 ortho=4", linsolveInstruction::kGMRES, 1e-8, 50, 3, L""},
        {L"GMRES ORTHO=0", linsolveInstruction::kGMRES, 1e-12, 100, 0, L""},
        {L"gmres ortho=9", linsolveInstruction::kGMRES, 1e-12, 100, 3, L""},
        {L"gmres ortho=2 tol=x maxiter=", linsolveInstruction::kGMRES, 1e-12, 100, 1, L""},
        {L"lu tol=1e-3", linsolveInstruction::kLU, 1e-3, 100, 0, L""},
        {L"", linsolveInstruction::kLU, 1e-12, 100, 0, L""},
        {L"gmres foo bar", linsolveInstruction::kGMRES, 1e-12, 100, 0,
         std::wstring(L"Unknown argument in linsolve instruction: \"foo\"\n") + kGmresHelp},
        {L"foo gmres", linsolveInstruction::kGMRES, 1e-12, 100, 0,
         L"Unknown argument in linsolve instruction: \"foo\"\npossible options: '[lu,qr,cholesky,gmres]')"},
        {L"lu Bar", linsolveInstruction::kLU, 1e-12, 100, 0,
         L"Unknown argument in linsolve instruction: \"bar\"\nLU-decomposition has no further options"},
        {L"qr x", linsolveInstruction::kQR, 1e-12, 100, 0,
         L"Unknown argument in linsolve instruction: \"x\"\nQR-factorization has no further options"},
        {L"cholesky y", linsolveInstruction::kCholesky, 1e-12, 100, 0,
         L"Unknown argument in linsolve instruction: \"y\"\ncholesky-factorization has no further options"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.options));
        ClearReports();
        linsolveInstruction* solve =
            Add(Matrix(2, 1), Matrix(2, 2, {2.0, 1.0, 1.0, 3.0}), Matrix(2, 1, {3.0, 5.0}), c.options);
        ASSERT_NE(solve, nullptr);
        EXPECT_EQ(solve->method, c.method);
        EXPECT_EQ(solve->tolerance, c.tolerance);
        EXPECT_EQ(solve->maxIterations, c.maxIterations);
        EXPECT_EQ(solve->orthogonalization, c.orthogonalization);
        const std::vector<std::wstring> warnings = CapturedTexts(kSimulatorWarning);
        // Compares the whole list, so a second warning or an unexpected one fails as well.
        EXPECT_EQ(warnings, c.warning.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.warning});
        // Every method solves this system.
        EXPECT_EQ(solve->Execute(), solve->index + 1);
        // The solution by hand: 2 * 0.8 + 1.4 = 3 and 0.8 + 3 * 1.4 = 5.
        EXPECT_TRUE(AllNear(ValuesOf(solve->destinations[0]), {0.8, 1.4}, 1e-10));
    }
}

// Two kinds of failure are told apart. Wrong shapes are found when the instruction is made: it is
// still returned, but with valid at 0, and refuses to run. Wrong values are found by Execute,
// since the matrix may change between solves.
TEST_F(LinearSolveInstruction, SetUpAndRunTimeReports) {
    const wchar_t* setUp = L"Error during initialization:\n";
    struct Case {
        const char* name;
        int xRows, xColumns, aRows, aColumns, bRows;
        // Left empty where just the shape matters; the loop below then fills in a matrix.
        std::vector<double> a;
        const wchar_t* options;
        std::wstring setUpText; // empty: made valid
        std::wstring runText;
    };
    // The value cases by hand: {1, 2, 2, 1} leaves 1 - 2 * 2 = -3 under the root for Cholesky's
    // second pivot, {1, 2, 2, 4} has the determinant 1 * 4 - 2 * 2 = 0, and both QR matrices have
    // a column of zeros.
    const Case cases[] = {
        {"more columns than rows", 3, 1, 2, 3, 2, {}, nullptr,
         std::wstring(setUp) + L"Matrix must have equal or more rows than columns",
         L"Initialization not correct in solve instruction"},
        {"two columns of x", 2, 2, 2, 2, 2, {}, nullptr,
         std::wstring(setUp) + L"Input vector must have only 1 column in linear solve instruction",
         L"Initialization not correct in solve instruction"},
        {"x of the wrong size", 3, 1, 2, 2, 2, {}, nullptr,
         std::wstring(setUp) + L"Destination vector size does not match Matrix size in solve instruction",
         L"Initialization not correct in solve instruction"},
        {"b of the wrong size", 2, 1, 2, 2, 3, {}, nullptr,
         std::wstring(setUp) + L"Right vector size does not match Matrix size in solve instruction",
         L"Initialization not correct in solve instruction"},
        {"cholesky of a non-square matrix", 2, 1, 4, 2, 4, {}, L"cholesky",
         std::wstring(setUp) + L"Matrix is not square in linear solve instruction",
         L"Initialization not correct in solve instruction"},
        {"cholesky of an indefinite matrix", 2, 1, 2, 2, 2, {1.0, 2.0, 2.0, 1.0}, L"cholesky", L"",
         L"Error Solving Linear System with cholesky factorization method"},
        {"LU of a singular matrix", 2, 1, 2, 2, 2, {1.0, 2.0, 2.0, 4.0}, nullptr, L"",
         L"Division by zero in linsolve instruction"},
        {"QR of a singular matrix", 2, 1, 2, 2, 2, {0.0, 1.0, 0.0, 2.0}, L"qr", L"", L"Error in QR calculation"},
        {"QR with a column of zeros", 2, 1, 3, 2, 3, {1.0, 0.0, 2.0, 0.0, 3.0, 0.0}, L"qr", L"",
         L"Error in QR calculation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearReports();
        // The 9s mark the destination, so that a failed solve writing into it would show.
        double* x = Matrix(c.xRows, c.xColumns, std::vector<double>(size_t(c.xRows * c.xColumns), 9.0));
        std::vector<double> a = c.a;
        // Puts 2 where k is a multiple of columns + 1 and 0.5 elsewhere. For 2 by 2 that is k = 0
        // and 3, the diagonal, which gives the regular matrix {2, 0.5, 0.5, 2}, so a report comes
        // from the shapes and not from the values.
        if (a.empty())
            for (int k = 0; k < c.aRows * c.aColumns; ++k) a.push_back(k % (c.aColumns + 1) == 0 ? 2.0 : 0.5);
        linsolveInstruction* solve = Add(x, Matrix(c.aRows, c.aColumns, a), Matrix(c.bRows, 1, std::vector<double>(size_t(c.bRows), 1.0)), c.options);
        ASSERT_NE(solve, nullptr);
        EXPECT_EQ(solve->valid, c.setUpText.empty() ? 1 : 0);
        EXPECT_EQ(Errors(), c.setUpText.empty() ? std::vector<std::wstring>{}
                                                : std::vector<std::wstring>{c.setUpText});
        EXPECT_EQ(sim.GetErrorLine(), -1) << "nothing is recorded at set-up";
        // Runs twice to show that the report comes with each execution and not just with the
        // first.
        for (int run = 0; run < 2; ++run) {
            // Drops the set-up text and the report of the previous run, so that exactly one
            // message is left to compare.
            CapturedMessages().clear();
            EXPECT_EQ(solve->Execute(), 0);
            EXPECT_EQ(Errors(), std::vector<std::wstring>{c.runText});
            EXPECT_EQ(ValuesOf(x), std::vector<double>(size_t(c.xRows * c.xColumns), 9.0)) << "x is kept";
        }
        // The line passed to AddInstructionList is recorded by Execute, not at set-up. The run is
        // not asked to finish; the recorded line is the sole trace checked here.
        EXPECT_EQ(sim.GetErrorLine(), 7);
        EXPECT_EQ(sim.finishRequest, 0);
    }
}

// GMRES starts from the last accepted solution; the simulator saves that
// starting vector at an accepted point and restores it when it goes back.
TEST_F(LinearSolveInstruction, GmresStartingVectorFollowsTheAcceptedPoints) {
    double* x = Matrix(2, 1);
    double* b = Matrix(2, 1, {3.0, 5.0});
    linsolveInstruction* solve = Add(x, Matrix(2, 2, {2.0, 1.0, 1.0, 3.0}), b, L"gmres");
    // The instruction has entered itself in the simulator's list of linear solves when it was
    // added, before any execution.
    ASSERT_EQ(sim.linearSolves.GetCount(), 1);
    EXPECT_EQ(sim.linearSolves[0], solve);
    sim.initialising = 1;
    sim.majorStep = 1;
    // A solve in a major evaluation makes its solution the next starting vector.
    ASSERT_EQ(solve->Execute(), solve->index + 1);
    sim.initialising = 0;
    EXPECT_TRUE(AllNear(solve->GetStartingVector(), {0.8, 1.4}, 1e-10));
    // Saves (0.8, 1.4) as the vector to go back to. The solves below move the current vector but
    // not this copy.
    sim.RememberPoint();

    // A minor evaluation leaves the starting vector; a major one moves it.
    AsRecord(b)->values[0] = 4.0; // x = (1.4, 1.2)
    // A minor evaluation still writes x, as the next checks show. Just the starting vector is held
    // back.
    sim.majorStep = 0;
    ASSERT_EQ(solve->Execute(), solve->index + 1);
    EXPECT_TRUE(AllNear(ValuesOf(x), {1.4, 1.2}, 1e-10));
    EXPECT_TRUE(AllNear(solve->GetStartingVector(), {0.8, 1.4}, 1e-10));
    sim.majorStep = 1;
    ASSERT_EQ(solve->Execute(), solve->index + 1);
    EXPECT_TRUE(AllNear(solve->GetStartingVector(), {1.4, 1.2}, 1e-10));

    // Back to the accepted point: the saved vector; zeros without one. (The
    // evaluation there is kept minor, so that it leaves the vector alone.)
    sim.majorStep = 0;
    sim.RestoreStepStart();
    sim.majorStep = 1;
    EXPECT_TRUE(AllNear(solve->GetStartingVector(), {0.8, 1.4}, 1e-10));
    // A second instruction for which no point has been remembered. It solves first, so that its
    // vector is known to be non-zero and the zeros after RestoreState are the work of the reset.
    linsolveInstruction* fresh = Add(Matrix(2, 1), Matrix(2, 2, {2.0, 1.0, 1.0, 3.0}), b, L"gmres");
    ASSERT_EQ(fresh->Execute(), fresh->index + 1);
    EXPECT_FALSE(AllNear(fresh->GetStartingVector(), {0.0, 0.0}));
    fresh->RestoreState();
    EXPECT_TRUE(AllNear(fresh->GetStartingVector(), {0.0, 0.0}));

    // The solver's records go to the log, its workspace warning once per
    // instruction however often it solves.
    int workspaceWarnings = 0;
    for (const std::wstring& text : CapturedTexts(kSimulatorLog))
        if (text.find(L"optimal value") != std::wstring::npos) ++workspaceWarnings;
    // One warning each for solve and fresh, although solve has executed at least three times.
    EXPECT_EQ(workspaceWarnings, 2);
}

// The same failing solve is run twice with nothing but majorStep changed. In a minor evaluation it
// reports nothing and lets the block continue; in a major one it reports the error, records the
// line and returns 0. The destination is kept both times.
TEST_F(LinearSolveInstruction, GmresWithoutConvergenceIsSilentInMinorEvaluations) {
    const auto systems = LoadSystems();
    const ReferenceSystem& s = systems.at("square5");
    double* x = nullptr;
    // One iteration is too few for this system of five unknowns at such a tight tolerance, so the
    // solve gives up each time.
    linsolveInstruction* solve = AddSystem(s, x, L"gmres maxiter=1 tol=1e-15");
    // Marks x after the instruction is made, so the 7s can be lost only to a solve.
    Fill(x, 7.0);
    ClearReports();
    sim.majorStep = 0;
    EXPECT_EQ(solve->Execute(), solve->index + 1);
    EXPECT_EQ(ValuesOf(x), std::vector<double>(5, 7.0));
    EXPECT_TRUE(Errors().empty());
    sim.majorStep = 1;
    EXPECT_EQ(solve->Execute(), 0);
    EXPECT_EQ(ValuesOf(x), std::vector<double>(5, 7.0));
    EXPECT_EQ(Errors(), std::vector<std::wstring>{L"Error Solving Linear System with GMRES Solver: No convergence"});
    EXPECT_EQ(sim.GetErrorLine(), 7);
}

// y' = -M^-1 y with M's inverse applied by a GMRES solve in the dynamic
// block: compiled and interpreted runs agree, and match the closed form of
// the diagonalisable system.
TEST_F(LinearSolveInstruction, ModelSolvesWithGmresCompiledAndInterpreted) {
    std::vector<std::vector<double>> finals;
    // 0 runs the block interpreted and 1 compiled, which HasNativeCode confirms further down.
    for (int warp : {0, 1}) {
        SCOPED_TRACE(warp);
        // Each pass builds its own simulator, so no state or starting vector carries over from the
        // interpreted run to the compiled one.
        Simulator model;
        ContinuousSystem& cs = *model.GetContinuousSystem();
        ASSERT_EQ(cs.AllocateStates(2, 0, 0, 0), 1);
        cs.GetInitialValueVector()[0] = 1.0;
        cs.GetInitialValueVector()[1] = 2.0;
        double* m = model.GetVariable(0, 2, 2, 1);
        double* rhs = model.GetVariable(1, 2, 1, 1);
        double* v = model.GetVariable(2, 2, 1, 1);
        const double mValues[4] = {2.0, 1.0, 1.0, 2.0};
        std::copy(mValues, mValues + 4, AsRecord(m)->values);
        InstructionBlock* dynamic = cs.GetBlock(kContinuousDynamicBlock);
        // The three instructions must be added in this order, since each reads what the one before
        // wrote: the right side from the states, the solve from the right side, the rates from the
        // solution.
        AppendInstruction(dynamic, new FunctionInstruction([&cs, rhs] {
                              // The slices are fetched on each call rather than captured once, so
                              // the function works on those current at that evaluation.
                              const ContinuousSlices& w = cs.GetWorkingSlices();
                              AsRecord(rhs)->values[0] = -w.independentStates[0];
                              AsRecord(rhs)->values[1] = -w.independentStates[1];
                          }));
        MyArray<double*> destinations, operands;
        destinations.Add(v);
        operands.Add(m);
        operands.Add(rhs);
        operands.Add(model.AddStringConstant(L"gmres tol=1e-14")->values);
        ASSERT_NE(model.AddInstructionList(kDynamicBlockCode, L"linsolve", destinations, operands, 3), nullptr);
        // Added after the solve, so the rates come from the solution of the same evaluation and
        // not from the one before.
        AppendInstruction(dynamic, new FunctionInstruction([&cs, v] {
                              const ContinuousSlices& w = cs.GetWorkingSlices();
                              w.independentRates[0] = AsRecord(v)->values[0];
                              w.independentRates[1] = AsRecord(v)->values[1];
                          }));
        RungeKutta4 method(&model);
        method.StepSize = 0.01;
        model.startTime = 0.0;
        model.finishTime = 1.0;
        model.SetWarpCode(warp);
        model.SetIntegrationMethod(&method);
        ASSERT_EQ(model.InitializeRun(), 1);
        EXPECT_EQ(dynamic->HasNativeCode(), warp == 1);
        int result = 1;
        // StepToNextOutput returns 1 while the run goes on and 2 when it has finished. The guard
        // keeps a run that never ends from hanging the test; the check for 2 then fails.
        for (int guard = 0; guard < 1000 && result == 1; ++guard) result = model.StepToNextOutput();
        EXPECT_EQ(result, 2);
        const ContinuousSlices& w = cs.GetWorkingSlices();
        finals.push_back({w.independentStates[0], w.independentStates[1]});
        // M has eigenvalues 3 (along (1, 1)) and 1 (along (1, -1)):
        // y = 1.5 e^(-t/3) (1, 1) - 0.5 e^(-t) (1, -1).
        const double t = model.time;
        // At t = 0 the formulas give 1.5 - 0.5 = 1 and 1.5 + 0.5 = 2, the initial values set
        // above. At t = 1 they give about 0.8909 and 1.2587.
        EXPECT_NEAR(w.independentStates[0], 1.5 * std::exp(-t / 3.0) - 0.5 * std::exp(-t), 1e-8);
        EXPECT_NEAR(w.independentStates[1], 1.5 * std::exp(-t / 3.0) + 0.5 * std::exp(-t), 1e-8);
        // The method is declared after the model and so is destroyed before it. Detaching it keeps
        // the model from holding a pointer to a dead object.
        model.SetIntegrationMethod(nullptr);
    }
    // Exact equality, not closeness: the compiled block has to produce the same bits as the
    // interpreted one.
    EXPECT_EQ(finals[0], finals[1]);
    EXPECT_TRUE(Errors().empty());
}

// y' = x[0] with x = M^-1 (1, 1), where M becomes singular at t = 0.5: the
// solve's report ends the run there, compiled as interpreted (its reports
// leave the stop to the recorded error line).
TEST_F(LinearSolveInstruction, ASingularSystemEndsTheRunCompiledAndInterpreted) {
    for (int warp : {0, 1}) {
        SCOPED_TRACE(warp);
        // The list of errors is compared as a whole below, so the report of the first pass must
        // not be left in it for the second.
        CapturedMessages().clear();
        Simulator model;
        ContinuousSystem& cs = *model.GetContinuousSystem();
        ASSERT_EQ(cs.AllocateStates(1, 0, 0, 0), 1);
        double* m = model.GetVariable(0, 2, 2, 1);
        double* rhs = model.GetVariable(1, 2, 1, 1);
        double* x = model.GetVariable(2, 2, 1, 1);
        AsRecord(rhs)->values[0] = AsRecord(rhs)->values[1] = 1.0;
        InstructionBlock* dynamic = cs.GetBlock(kContinuousDynamicBlock);
        AppendInstruction(dynamic, new FunctionInstruction([&model, m] {
                              // M is the identity before t = 0.5, which gives x = (1, 1) and a
                              // rate of 1. From then on it is all zeros, and the solve meets a
                              // zero divisor.
                              const double c = model.time < 0.5 ? 1.0 : 0.0;
                              const double values[4] = {c, 0.0, 0.0, c};
                              std::copy(values, values + 4, AsRecord(m)->values);
                          }));
        MyArray<double*> destinations, operands;
        destinations.Add(x);
        operands.Add(m);
        operands.Add(rhs);
        ASSERT_NE(model.AddInstructionList(kDynamicBlockCode, L"linsolve", destinations, operands, 3), nullptr);
        // Comes after the solve in the block and takes its rate from the solve's destination.
        AppendInstruction(dynamic, new FunctionInstruction([&cs, x] {
                              cs.GetWorkingSlices().independentRates[0] = AsRecord(x)->values[0];
                          }));
        EulerMethod method(&model);
        method.StepSize = 0.01;
        model.startTime = 0.0;
        model.finishTime = 1.0;
        model.SetWarpCode(warp);
        model.SetIntegrationMethod(&method);
        ASSERT_EQ(model.InitializeRun(), 1);
        EXPECT_EQ(dynamic->HasNativeCode(), warp == 1);
        int result = 1;
        for (int guard = 0; guard < 1000 && result == 1; ++guard) result = model.StepToNextOutput();
        // 0 means that the run ended on an error, as opposed to the 2 of a run that reaches its
        // finish time.
        EXPECT_EQ(result, 0);
        // The bound is one step of 0.01 past the point where M becomes singular, far short of the
        // finish time 1.
        EXPECT_LT(model.time, 0.51);
        // Exactly one report: the failing solve is not run again after the error that ends the
        // run.
        EXPECT_EQ(CapturedTexts(kSimulatorError), std::vector<std::wstring>{L"Division by zero in linsolve instruction"});
        // The line given to AddInstructionList above, recorded in the compiled pass too.
        EXPECT_EQ(model.GetErrorLine(), 3);
        // Detached before method goes out of scope, which happens ahead of the model's own
        // destruction.
        model.SetIntegrationMethod(nullptr);
    }
}
