// The variable-step methods against their peers on a chain of n masses
// (m = 1, springs k = 1, dampers c = 0.1, the first mass tied to a wall, the
// last one displaced by 1, all else at rest; 2n states), from t = 0 to 10 at
// rtol = atol = 1e-6. The library's chain is built through its C interface
// as the host builds a model, in warp mode (native code). Pairs:
//   VodeAdams-adams   against plain CVODE (Adams, functional iteration)
//   VodeAdams-bdf     against plain CVODE (BDF, Newton with the dense solver)
//   BDFMethod         against plain IDA (the chain as a residual y' - f(y))
//   MeBDFiMethod      against plain IDA as well (no target: another formula)
//   RungeKuttaFehlberg against scipy's RK45, RungeKutta8 against DOP853
// Plain CVODE and IDA are called from C with a hand-written right-hand side
// and residual; scipy
// runs in Debian's python3 (scipy_chain.py, started with an argument
// vector). Times are the best of repeats. One line per pair:
//   <key> peer=<peer> n=<n> evals=<e> peer_evals=<p> eval_ratio=<e/p> time_ratio=<t/tp>
// For the CVODE and IDA pairs, evals counts the right-hand-side (residual)
// evaluations the solver asked for (its Jacobian's differences included, on
// both sides);
// the evaluation at each accepted point is printed apart as major=<m>.
//
//   veltra-bench-variable-step

#include <cvode/cvode.h>
#include <ida/ida.h>
#include <nvector/nvector_serial.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunmatrix/sunmatrix_dense.h>
#include <sunnonlinsol/sunnonlinsol_fixedpoint.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/EngineExports.h"
#include "engine/VariableStepMethods.h"
#include "MassChain.h"
#include "host/HostSimulator.h"
#include "platform/process.h"
#include "platform/text.h"

namespace {

constexpr double kStiffness = 1.0;
constexpr double kDamping = 0.1;
constexpr double kInverseMass = 1.0;
constexpr double kFinish = 10.0;
constexpr double kTolerance = 1e-6;
constexpr double kMinimumSeconds = 1.0;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

double InitialState(int n, int i) {
    return i == n - 1 ? 1.0 : 0.0;
}

// Best times of two runs repeated in turn (so that a change in the load of
// the machine meets both alike), at least five times each and until each has
// run kMinimumSeconds; NaN when a call fails.
template <typename Ours, typename Theirs> std::pair<double, double> BestSecondsInTurn(Ours ours, Theirs theirs) {
    double best[2] = {INFINITY, INFINITY}, total[2] = {0.0, 0.0};
    for (int r = 0; r < 5 || total[0] < kMinimumSeconds || total[1] < kMinimumSeconds; ++r) {
        for (int side = 0; side < 2; ++side) {
            const auto start = Clock::now();
            if (!(side == 0 ? ours() : theirs())) return {NAN, NAN};
            const double seconds = Seconds(start);
            best[side] = std::min(best[side], seconds);
            total[side] += seconds;
        }
    }
    return {best[0], best[1]};
}

// The chain through the library (MassChain.h); one more instruction counts
// the evaluations of the dynamic part.
class EngineChain {
public:
    EngineChain(int n, const std::string& key, int bdf) : n(n), model(simulator) {
        if (key == "VodeAdams") {
            VodeAdams* vode = CreateGetAndSetVodeAdams(simulator.Index());
            ok = vode != nullptr;
            if (vode) {
                vode->SetUseBDF(bdf);
                vode->SetUseNewton(bdf);
            }
        } else {
            const int method = simulator.CreateMethod(key);
            ok = method >= 0;
            simulator.SelectMethod(method);
            simulator.SetMethodSetting(method, L"absolutetolerance", kTolerance);
            simulator.SetMethodSetting(method, L"relativetolerance", kTolerance);
        }
        ok = ok && simulator.Allocate(2 * n);
        if (!ok) return;
        bench::BuildMassChain(model, n, kStiffness, kDamping, kInverseMass);
        evaluations = model.CountEvaluations();
        SetWarpCode(simulator.Index(), 1);
    }

    // One whole run: the evaluations after the start and the steps taken.
    bool Run() {
        if (!ok) return Fail("the model cannot be built");
        for (int i = 0; i < 2 * n; ++i) model.SetInitial(i, InitialState(n, i));
        if (!simulator.Initialize(0.0, kFinish)) return Fail(nullptr);
        *evaluations = 0.0;
        steps = 0;
        int code = 1;
        while (code == 1) {
            code = simulator.Step();
            ++steps;
        }
        return code == 2 || Fail(nullptr);
    }
    bool WarpOn() const { return GetWarpCode(simulator.Index()) == 1; }
    double Evaluations() const { return *evaluations; }
    long Steps() const { return steps; }
    std::vector<double> States() const { return {simulator.States(), simulator.States() + 2 * n}; }

private:
    bool Fail(const char* what) {
        std::fprintf(stderr, "engine run failed: %s\n",
                     what ? what : platform::WideToUtf8(simulator.LastError()).c_str());
        return false;
    }

    int n;
    host::HostSimulator simulator;
    host::ModelBuilder model;
    double* evaluations = nullptr;
    long steps = 0;
    bool ok = false;
};

// The same equations by hand.
int ChainRates(double, N_Vector yv, N_Vector dyv, void* data) {
    const int n = *static_cast<int*>(data);
    const double* x = N_VGetArrayPointer(yv);
    const double* v = x + n;
    double* dy = N_VGetArrayPointer(dyv);
    double previous = kStiffness * x[0] + kDamping * v[0];
    for (int i = 0; i < n; ++i) {
        dy[i] = v[i];
        const double next = i + 1 < n ? kStiffness * (x[i + 1] - x[i]) + kDamping * (v[i + 1] - v[i]) : 0.0;
        dy[n + i] = kInverseMass * (i + 1 < n ? next - previous : -previous);
        previous = next;
    }
    return 0;
}

// Plain CVODE over the whole run, one internal step per call up to the
// stop time, as the library calls it; the solver's defaults otherwise.
struct PlainCvode {
    long evaluations = 0;
    std::vector<double> states;

    bool Run(int n, bool bdf) {
        SUNContext context = nullptr;
        if (SUNContext_Create(nullptr, &context) != 0) return false;
        int m = 2 * n;
        N_Vector y = N_VNew_Serial(m, context);
        for (int i = 0; i < m; ++i) NV_Ith_S(y, i) = InitialState(n, i);
        void* cvode = CVodeCreate(bdf ? CV_BDF : CV_ADAMS, context);
        SUNMatrix matrix = nullptr;
        SUNLinearSolver linear = nullptr;
        SUNNonlinearSolver fixedPoint = nullptr;
        bool ok = CVodeInit(cvode, ChainRates, 0.0, y) == CV_SUCCESS && CVodeSetUserData(cvode, &n) == CV_SUCCESS &&
                  CVodeSStolerances(cvode, kTolerance, kTolerance) == CV_SUCCESS;
        if (ok && bdf) {
            matrix = SUNDenseMatrix(m, m, context);
            linear = SUNLinSol_Dense(y, matrix, context);
            ok = CVodeSetLinearSolver(cvode, linear, matrix) == CV_SUCCESS;
        } else if (ok) {
            fixedPoint = SUNNonlinSol_FixedPoint(y, 0, context);
            ok = CVodeSetNonlinearSolver(cvode, fixedPoint) == CV_SUCCESS;
        }
        ok = ok && CVodeSetStopTime(cvode, kFinish) == CV_SUCCESS;
        double t = 0.0;
        while (ok && t < kFinish) {
            const int flag = CVode(cvode, kFinish, y, &t, CV_ONE_STEP);
            ok = flag == CV_SUCCESS || flag == CV_TSTOP_RETURN;
        }
        long nfe = 0, nfeLS = 0;
        CVodeGetNumRhsEvals(cvode, &nfe);
        if (bdf) CVodeGetNumLinRhsEvals(cvode, &nfeLS);
        evaluations = nfe + nfeLS;
        states.assign(NV_DATA_S(y), NV_DATA_S(y) + m);
        CVodeFree(&cvode);
        if (linear) SUNLinSolFree(linear);
        if (matrix) SUNMatDestroy(matrix);
        if (fixedPoint) SUNNonlinSolFree(fixedPoint);
        N_VDestroy(y);
        SUNContext_Free(&context);
        return ok;
    }
};

// Plain IDA over the whole run on the residual f(y) - y', one internal step
// per call up to the stop time; the iteration matrix by differences.
struct PlainIda {
    long evaluations = 0;
    std::vector<double> states;

    static int Residual(double t, N_Vector yy, N_Vector yp, N_Vector rr, void* data) {
        ChainRates(t, yy, rr, data);
        N_VLinearSum(1.0, rr, -1.0, yp, rr);
        return 0;
    }

    bool Run(int n) {
        SUNContext context = nullptr;
        if (SUNContext_Create(nullptr, &context) != 0) return false;
        int m = 2 * n;
        N_Vector y = N_VNew_Serial(m, context);
        N_Vector yp = N_VNew_Serial(m, context);
        for (int i = 0; i < m; ++i) NV_Ith_S(y, i) = InitialState(n, i);
        ChainRates(0.0, y, yp, &n);
        void* ida = IDACreate(context);
        SUNMatrix matrix = SUNDenseMatrix(m, m, context);
        SUNLinearSolver linear = SUNLinSol_Dense(y, matrix, context);
        bool ok = IDAInit(ida, Residual, 0.0, y, yp) == IDA_SUCCESS && IDASetUserData(ida, &n) == IDA_SUCCESS &&
                  IDASStolerances(ida, kTolerance, kTolerance) == IDA_SUCCESS &&
                  IDASetLinearSolver(ida, linear, matrix) == IDA_SUCCESS &&
                  IDASetStopTime(ida, kFinish) == IDA_SUCCESS;
        double t = 0.0;
        while (ok && t < kFinish) {
            const int flag = IDASolve(ida, kFinish, &t, y, yp, IDA_ONE_STEP);
            ok = flag == IDA_SUCCESS || flag == IDA_TSTOP_RETURN;
        }
        long nre = 0, nreLS = 0;
        IDAGetNumResEvals(ida, &nre);
        IDAGetNumLinResEvals(ida, &nreLS);
        evaluations = nre + nreLS;
        states.assign(NV_DATA_S(y), NV_DATA_S(y) + m);
        IDAFree(&ida);
        SUNLinSolFree(linear);
        SUNMatDestroy(matrix);
        N_VDestroy(yp);
        N_VDestroy(y);
        SUNContext_Free(&context);
        return ok;
    }
};

struct ScipyResult {
    long evaluations = 0;
    double seconds = NAN;
};

// scipy's counts and times by (method, n).
std::map<std::pair<std::string, int>, ScipyResult> Scipy(const std::string& method, const std::vector<int>& sizes) {
    platform::ProcessOptions options;
    options.arguments = {"/usr/bin/python3", "-I", VELTRA_SCIPY_SCRIPT, method};
    for (int n : sizes) options.arguments.push_back(std::to_string(n));
    const platform::ProcessResult result = platform::RunProcess(options, 1800000);
    std::map<std::pair<std::string, int>, ScipyResult> found;
    if (!result.Succeeded()) {
        std::fprintf(stderr, "scipy's %s could not be measured: %s%s\n", method.c_str(), result.startError.c_str(),
                     result.errorOutput.c_str());
        return found;
    }
    std::istringstream lines(result.output);
    std::string name;
    int n;
    ScipyResult r;
    while (lines >> name >> n >> r.evaluations >> r.seconds)
        found[{name, n}] = r;
    return found;
}

double LargestDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double largest = a.size() == b.size() ? 0.0 : INFINITY;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) largest = std::max(largest, std::fabs(a[i] - b[i]));
    return largest;
}

void PrintPair(const char* key, const char* peer, int n, double evals, double peerEvals, double seconds,
               double peerSeconds, long major) {
    std::printf("%s peer=%s n=%d evals=%.0f peer_evals=%.0f eval_ratio=%.3f time_ratio=%.3f", key, peer, n, evals,
                peerEvals, evals / peerEvals, seconds / peerSeconds);
    if (major >= 0) std::printf(" major=%ld", major);
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main() {
    const std::vector<int> sizes = {10, 100, 1000};

    struct CvodePair {
        const char* key;
        const char* peer;
        bool bdf;
        std::vector<int> sizes;
    };
    const CvodePair cvodePairs[] = {
        {"VodeAdams-adams", "cvode-adams", false, sizes},
        {"VodeAdams-bdf", "cvode-bdf", true, {100}},
    };
    for (const CvodePair& pair : cvodePairs) {
        for (int n : pair.sizes) {
            EngineChain chain(n, "VodeAdams", pair.bdf ? 1 : 0);
            PlainCvode plain;
            if (!chain.Run() || !plain.Run(n, pair.bdf)) return 1;
            if (!chain.WarpOn()) std::fprintf(stderr, "warp mode is off for n = %d\n", n);
            const double difference = LargestDifference(chain.States(), plain.states);
            if (difference > 1e-9)
                std::fprintf(stderr, "%s n=%d: the states differ from plain CVODE's by %.3g\n", pair.key, n,
                             difference);
            const long major = chain.Steps();
            const double evals = chain.Evaluations() - double(major);
            const double peerEvals = double(plain.evaluations);
            const auto [seconds, peerSeconds] =
                BestSecondsInTurn([&] { return chain.Run(); }, [&] { return plain.Run(n, pair.bdf); });
            PrintPair(pair.key, pair.peer, n, evals, peerEvals, seconds, peerSeconds, major);
        }
    }

    for (int n : {10, 100}) {
        EngineChain chain(n, "BDFMethod", 0);
        PlainIda plain;
        if (!chain.Run() || !plain.Run(n)) return 1;
        const double difference = LargestDifference(chain.States(), plain.states);
        if (difference > 1e-9)
            std::fprintf(stderr, "BDFMethod n=%d: the states differ from plain IDA's by %.3g\n", n, difference);
        const long major = chain.Steps();
        const double evals = chain.Evaluations() - double(major);
        const auto [seconds, peerSeconds] =
            BestSecondsInTurn([&] { return chain.Run(); }, [&] { return plain.Run(n); });
        PrintPair("BDFMethod", "ida", n, evals, double(plain.evaluations), seconds, peerSeconds, major);
    }

    // The modified BDF method against the same plain IDA: another formula,
    // so the states agree only to the tolerance and the ratios are printed
    // without a target.
    for (int n : {10, 100}) {
        EngineChain chain(n, "MeBDFiMethod", 0);
        PlainIda plain;
        if (!chain.Run() || !plain.Run(n)) return 1;
        const double difference = LargestDifference(chain.States(), plain.states);
        if (difference > 1e-3)
            std::fprintf(stderr, "MeBDFiMethod n=%d: the states differ from plain IDA's by %.3g\n", n, difference);
        const long major = chain.Steps();
        const double evals = chain.Evaluations() - double(major);
        const auto [seconds, peerSeconds] =
            BestSecondsInTurn([&] { return chain.Run(); }, [&] { return plain.Run(n); });
        PrintPair("MeBDFiMethod", "ida", n, evals, double(plain.evaluations), seconds, peerSeconds, major);
    }

    struct ScipyPair {
        const char* key;
        const char* method;
        const char* peer;
    };
    const ScipyPair scipyPairs[] = {
        {"RungeKuttaFehlberg", "RK45", "scipy-RK45"},
        {"RungeKutta8", "DOP853", "scipy-DOP853"},
    };
    for (const ScipyPair& pair : scipyPairs) {
        const auto scipy = Scipy(pair.method, sizes);
        for (int n : sizes) {
            const auto found = scipy.find({pair.method, n});
            if (found == scipy.end()) continue;
            EngineChain chain(n, pair.key, 0);
            if (!chain.Run()) return 1;
            const double evals = chain.Evaluations();
            const double seconds = BestSecondsInTurn([&] { return chain.Run(); }, [] { return true; }).first;
            PrintPair(pair.key, pair.peer, n, evals, double(found->second.evaluations), seconds,
                      found->second.seconds, -1);
        }
    }
    std::printf("targets (reported, not asserted): CVODE and IDA pairs (MeBDFiMethod aside) time_ratio <= 1.3, eval_ratio 0.9-1.1\n");
    return 0;
}
