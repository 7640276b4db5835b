// The variable-step methods against their peers on a chain of n masses
// (m = 1, springs k = 1, dampers c = 0.1, the first mass tied to a wall, the
// last one displaced by 1, all else at rest; 2n states), from t = 0 to 10 at
// rtol = atol = 1e-6, n = 10, 100 and 1000. The library's chain is built
// through its C interface as the host builds a model, in warp mode (native
// code). Pairs:
//   VodeAdams-adams   against plain CVODE (Adams, functional iteration)
//   VodeAdams-bdf     against plain CVODE (BDF, Newton with the dense solver)
//   BDFMethod         against plain IDA (the chain as a residual y' - f(y))
//   MeBDFiMethod      against plain IDA as well (no target: another formula)
//   RungeKuttaFehlberg against scipy's RK45, RungeKutta8 against DOP853
// Plain CVODE and IDA are called from C with a hand-written right-hand side
// and residual; scipy runs in Debian's python3 (scipy_chain.py, started with
// an argument vector once per round). A run's time is processor time (on
// both sides: the machine is shared). The benchmark takes three rounds; in
// each, scipy's script times its side once, then every line times each of
// its sides for at least 0.2 s, in twenty slices of at least 0.01 s that
// take turns (the order turned round every other slice; a side that has its
// 0.2 s before its last slice takes no more); a figure is the median of its
// three rounds. One line per pair:
//   <key> peer=<peer> n=<n> evals=<e> peer_evals=<p> eval_ratio=<e/p> time_ratio=<t/tp>
//       [major=<m>] [jacobian=<sparse|dense> dense_difference=<d>]
//       scipy=<method> scipy_evals=<s> scipy_speedup=<t_scipy/t>
//       [scipy_dense_evals=<s> scipy_dense_speedup=<t_scipy_dense/t>]
// For the CVODE and IDA pairs, evals counts the right-hand-side (residual)
// evaluations the solver asked for (its Jacobian's differences included, on
// both sides); the evaluation at each accepted point is printed apart as
// major=<m>. The implicit methods' lines name the Jacobian's form the method
// chose and the largest difference of the final states from a run with the
// Jacobian set to dense. Every line names its counterpart in scipy's
// solve_ivp (LSODA for Adams, BDF for the BDF methods, RK45 and DOP853) and
// how many times faster the library's method is; scipy's BDF is given the
// chain's sparsity, and its dense form (BDF-dense, no sparsity) is the second
// scipy column of the BDF lines, for n up to 100 unless --scipy-dense asks
// for every n (it takes minutes a run at n = 1000). Where scipy cannot be
// run a note says so and the scipy fields are left out.
//
//   veltra-bench-variable-step                   # every pair at n = 10, 100 and 1000
//   veltra-bench-variable-step Fehlberg 1000     # the pairs whose key has "Fehlberg", n = 1000
//   veltra-bench-variable-step --scipy-dense BDF 1000

#include <cvode/cvode.h>
#include <ida/ida.h>
#include <nvector/nvector_serial.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunmatrix/sunmatrix_dense.h>
#include <sunnonlinsol/sunnonlinsol_fixedpoint.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MassChain.h"
#include "engine/EngineExports.h"
#include "engine/SimulatorTable.h"
#include "engine/VariableStepMethods.h"
#include "host/HostSimulator.h"
#include "platform/process.h"
#include "platform/text.h"

namespace {

constexpr double kStiffness = 1.0;
constexpr double kDamping = 0.1;
constexpr double kInverseMass = 1.0;
constexpr double kFinish = 10.0;
constexpr double kTolerance = 1e-6;
constexpr double kSampleSeconds = 0.2;
// A round's sample of each side is taken in this many slices, the sides
// taking turns.
constexpr int kSlices = 20;
constexpr int kRounds = 3;
// scipy's dense BDF is timed up to this n unless asked for every n.
constexpr int kScipyDenseLargest = 100;

// Processor time of the process, not the wall clock: the machine is shared,
// and a run's wall time there is mostly the time it waits for a core.
double CpuSeconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

double InitialState(int n, int i) {
    return i == n - 1 ? 1.0 : 0.0;
}

// The processor seconds and the calls of one side's sample.
struct Sample {
    double seconds = 0.0;
    long calls = 0;
};

// Adds to a sample the run repeated until it has taken at least `budget`
// seconds, so that calls of some microseconds are timed together rather than
// one by one (the clock is read between batches, which double until a batch
// takes a millisecond: reading it costs as much as a short call). False when
// a call fails.
bool AddToSample(const std::function<bool()>& run, double budget, Sample& sample) {
    const double start = CpuSeconds();
    long calls = 0, batch = 1;
    double seconds = 0.0;
    do {
        for (long call = 0; call < batch; ++call)
            if (!run()) return false;
        calls += batch;
        seconds = CpuSeconds() - start;
        if (seconds < 1e-3) batch *= 2;
    } while (seconds < budget);
    sample.seconds += seconds;
    sample.calls += calls;
    return true;
}

double Median(std::vector<double> values) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The chain through the library (MassChain.h); one more instruction counts
// the evaluations of the dynamic part.
class EngineChain {
public:
    // dense: the implicit methods' Jacobian set to dense.
    EngineChain(int n, const std::string& key, int bdf, bool dense = false) : n(n), model(simulator) {
        if (key == "VodeAdams") {
            VodeAdams* vode = CreateGetAndSetVodeAdams(simulator.Index());
            ok = vode != nullptr;
            if (vode) {
                vode->SetUseBDF(bdf);
                vode->SetUseNewton(bdf);
                vode->DenseJacobian = dense ? 1 : 0;
                plan = &vode->GetJacobianPlan();
            }
        } else if (key == "BDFMethod" || key == "MeBDFiMethod") {
            BDFFamily* method = key == "BDFMethod" ? static_cast<BDFFamily*>(CreateGetAndSetBDFMethod(simulator.Index()))
                                                   : CreateGetAndSetMeBDFiMethod(simulator.Index());
            ok = method != nullptr;
            if (method) {
                method->AbsoluteTolerance = kTolerance;
                method->RelativeTolerance = kTolerance;
                method->DenseJacobian = dense ? 1 : 0;
                plan = &method->GetJacobianPlan();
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
        for (int i = 0; i < 2 * n; ++i)
            model.SetInitial(i, InitialState(n, i));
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
    // One evaluation of the dynamic part alone.
    bool Evaluate() { return CalculateSimulatorOnce(simulator.Index(), 1) != 0; }
    bool WarpOn() const { return GetWarpCode(simulator.Index()) == 1; }
    double Evaluations() const { return *evaluations; }
    long Steps() const { return steps; }
    std::vector<double> States() const { return {simulator.States(), simulator.States() + 2 * n}; }
    // "sparse" or "dense" for the implicit methods after a run, else null.
    const char* JacobianForm() const { return plan ? (plan->IsSparse() ? "sparse" : "dense") : nullptr; }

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
    const SparseJacobianPlan* plan = nullptr;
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
        for (int i = 0; i < m; ++i)
            NV_Ith_S(y, i) = InitialState(n, i);
        void* cvode = CVodeCreate(bdf ? CV_BDF : CV_ADAMS, context);
        SUNMatrix matrix = nullptr;
        SUNLinearSolver linear = nullptr;
        SUNNonlinearSolver fixedPoint = nullptr;
        bool ok = CVodeInit(cvode, ChainRates, 0.0, y) == CV_SUCCESS &&
                  CVodeSetUserData(cvode, &n) == CV_SUCCESS &&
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
        for (int i = 0; i < m; ++i)
            NV_Ith_S(y, i) = InitialState(n, i);
        ChainRates(0.0, y, yp, &n);
        void* ida = IDACreate(context);
        SUNMatrix matrix = SUNDenseMatrix(m, m, context);
        SUNLinearSolver linear = SUNLinSol_Dense(y, matrix, context);
        bool ok = IDAInit(ida, Residual, 0.0, y, yp) == IDA_SUCCESS &&
                  IDASetUserData(ida, &n) == IDA_SUCCESS &&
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
using ScipyResults = std::map<std::pair<std::string, int>, ScipyResult>;

// One round of scipy's side: its counts and times by (method, n), every
// method in one run of the script; empty, with the reason in note, where it
// cannot be run.
ScipyResults Scipy(const std::vector<std::string>& methods, const std::vector<int>& sizes, std::string& note) {
    ScipyResults found;
    if (methods.empty() || sizes.empty()) return found;
    std::string list;
    for (const std::string& method : methods)
        list += (list.empty() ? "" : ",") + method;
    platform::ProcessOptions options;
    options.arguments = {"/usr/bin/python3", "-I", VELTRA_SCIPY_SCRIPT, list};
    for (int n : sizes)
        options.arguments.push_back(std::to_string(n));
    const platform::ProcessResult result = platform::RunProcess(options, 3600000);
    if (!result.Succeeded()) {
        note = result.startError + result.errorOutput;
        while (!note.empty() && (note.back() == '\n' || note.back() == '\r'))
            note.pop_back();
        if (const size_t line = note.rfind('\n'); line != std::string::npos) note = note.substr(line + 1);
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
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        largest = std::max(largest, std::fabs(a[i] - b[i]));
    return largest;
}

// scipy's rounds: each figure the median of its rounds.
struct Scipys {
    std::vector<ScipyResults> rounds;

    bool Find(const std::string& method, int n, ScipyResult& result) const {
        std::vector<double> seconds;
        for (const ScipyResults& round : rounds) {
            const auto found = round.find({method, n});
            if (found == round.end()) continue;
            result.evaluations = found->second.evaluations;
            seconds.push_back(found->second.seconds);
        }
        result.seconds = Median(seconds);
        return !seconds.empty();
    }
    void Print(const char* method, int n, double seconds) const {
        ScipyResult r;
        if (Find(method, n, r))
            std::printf(" scipy=%s scipy_evals=%ld scipy_speedup=%.3g", method, r.evaluations, r.seconds / seconds);
        if (std::string(method) == "BDF" && Find("BDF-dense", n, r))
            std::printf(" scipy_dense_evals=%ld scipy_dense_speedup=%.3g", r.evaluations, r.seconds / seconds);
    }
};

// One line of the output: its sides, timed once per round, and what was
// counted before.
struct Line {
    std::string key, peer, counterpart;
    int n = 0;
    bool scipyPeer = false; // the Runge-Kutta lines: engine and model evaluation, scipy the peer
    std::vector<std::function<bool()>> sides;
    std::vector<std::vector<double>> seconds; // by side, one per round
    double evals = 0.0, peerEvals = 0.0;
    long major = -1;
    const char* jacobian = nullptr;
    double denseDifference = NAN;
    std::shared_ptr<void> keep; // the objects the sides run on
};

void PrintLine(const Line& line, const Scipys& scipy) {
    const double seconds = Median(line.seconds[0]);
    if (!line.scipyPeer) {
        std::printf("%s peer=%s n=%d evals=%.0f peer_evals=%.0f eval_ratio=%.3f time_ratio=%.3f", line.key.c_str(),
                    line.peer.c_str(), line.n, line.evals, line.peerEvals, line.evals / line.peerEvals,
                    seconds / Median(line.seconds[1]));
        if (line.major >= 0) std::printf(" major=%ld", line.major);
        if (line.jacobian) std::printf(" jacobian=%s dense_difference=%.3g", line.jacobian, line.denseDifference);
    } else {
        const double perEvaluation = seconds / line.evals;
        const double model = Median(line.seconds[1]);
        ScipyResult r;
        if (scipy.Find(line.counterpart, line.n, r)) {
            std::printf("%s peer=%s n=%d evals=%.0f peer_evals=%ld eval_ratio=%.3f time_ratio=%.3f", line.key.c_str(),
                        line.peer.c_str(), line.n, line.evals, r.evaluations, line.evals / double(r.evaluations),
                        seconds / r.seconds);
        } else {
            std::printf("%s n=%d evals=%.0f", line.key.c_str(), line.n, line.evals);
        }
        std::printf(" us_per_eval=%.3f model_us=%.3f overhead_us=%.3f", 1e6 * perEvaluation, 1e6 * model,
                    1e6 * (perEvaluation - model));
    }
    scipy.Print(line.counterpart.c_str(), line.n, seconds);
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    // Optional: --scipy-dense, a part of the keys to run, then the sizes.
    bool scipyDenseEverywhere = false;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && arguments[0] == "--scipy-dense") {
        scipyDenseEverywhere = true;
        arguments.erase(arguments.begin());
    }
    const std::string only = !arguments.empty() ? arguments[0] : "";
    std::vector<int> sizes;
    for (size_t i = 1; i < arguments.size(); ++i)
        sizes.push_back(std::atoi(arguments[i].c_str()));
    if (sizes.empty()) sizes = {10, 100, 1000};
    const auto chosen = [&](const char* key) { return std::string(key).find(only) != std::string::npos; };

    std::vector<std::string> counterparts;
    for (const auto& [key, method] : {std::pair{"VodeAdams-adams", "LSODA"},
                                      {"VodeAdams-bdf", "BDF"},
                                      {"BDFMethod", "BDF"},
                                      {"MeBDFiMethod", "BDF"},
                                      {"RungeKuttaFehlberg", "RK45"},
                                      {"RungeKutta8", "DOP853"}})
        if (chosen(key) && std::find(counterparts.begin(), counterparts.end(), method) == counterparts.end())
            counterparts.push_back(method);
    std::vector<int> denseSizes;
    if (std::find(counterparts.begin(), counterparts.end(), "BDF") != counterparts.end())
        for (int n : sizes)
            if (scipyDenseEverywhere || n <= kScipyDenseLargest) denseSizes.push_back(n);

    std::vector<Line> lines;
    struct CvodePair {
        const char* key;
        const char* peer;
        bool bdf;
        const char* counterpart;
    };
    const CvodePair cvodePairs[] = {
        {"VodeAdams-adams", "cvode-adams", false, "LSODA"},
        {"VodeAdams-bdf", "cvode-bdf", true, "BDF"},
    };
    for (const CvodePair& pair : cvodePairs) {
        if (!chosen(pair.key)) continue;
        for (int n : sizes) {
            auto chain = std::make_shared<EngineChain>(n, "VodeAdams", pair.bdf ? 1 : 0);
            auto plain = std::make_shared<PlainCvode>();
            if (!chain->Run() || !plain->Run(n, pair.bdf)) return 1;
            if (!chain->WarpOn()) std::fprintf(stderr, "warp mode is off for n = %d\n", n);
            const double difference = LargestDifference(chain->States(), plain->states);
            // The sparse Jacobian's run agrees with plain CVODE's dense one to
            // the tolerance only.
            if (difference > (chain->JacobianForm() && *chain->JacobianForm() == 's' ? 1e-3 : 1e-9))
                std::fprintf(stderr, "%s n=%d: the states differ from plain CVODE's by %.3g\n", pair.key, n,
                             difference);
            Line line{pair.key, pair.peer, pair.counterpart, n};
            line.major = chain->Steps();
            line.evals = chain->Evaluations() - double(line.major);
            line.peerEvals = double(plain->evaluations);
            if (pair.bdf) {
                EngineChain dense(n, "VodeAdams", 1, true);
                if (!dense.Run()) return 1;
                line.jacobian = chain->JacobianForm();
                line.denseDifference = LargestDifference(chain->States(), dense.States());
            }
            line.sides = {[chain] { return chain->Run(); }, [plain, n, bdf = pair.bdf] { return plain->Run(n, bdf); }};
            line.keep = std::make_shared<std::pair<std::shared_ptr<EngineChain>, std::shared_ptr<PlainCvode>>>(chain, plain);
            lines.push_back(std::move(line));
        }
    }

    // BDF against plain IDA; the modified BDF method against the same plain
    // IDA: another formula, so its states agree only to the tolerance and
    // its ratios are printed without a target.
    struct IdaPair {
        const char* key;
        double agreement;
    };
    for (const IdaPair& pair : {IdaPair{"BDFMethod", 1e-9}, IdaPair{"MeBDFiMethod", 1e-3}}) {
        if (!chosen(pair.key)) continue;
        for (int n : sizes) {
            auto chain = std::make_shared<EngineChain>(n, pair.key, 0);
            auto plain = std::make_shared<PlainIda>();
            if (!chain->Run() || !plain->Run(n)) return 1;
            const double agreement = chain->JacobianForm() && *chain->JacobianForm() == 's' ? 1e-3 : pair.agreement;
            const double difference = LargestDifference(chain->States(), plain->states);
            if (difference > agreement)
                std::fprintf(stderr, "%s n=%d: the states differ from plain IDA's by %.3g\n", pair.key, n,
                             difference);
            EngineChain dense(n, pair.key, 0, true);
            if (!dense.Run()) return 1;
            Line line{pair.key, "ida", "BDF", n};
            line.major = chain->Steps();
            line.evals = chain->Evaluations() - double(line.major);
            line.peerEvals = double(plain->evaluations);
            line.jacobian = chain->JacobianForm();
            line.denseDifference = LargestDifference(chain->States(), dense.States());
            line.sides = {[chain] { return chain->Run(); }, [plain, n] { return plain->Run(n); }};
            line.keep = std::make_shared<std::pair<std::shared_ptr<EngineChain>, std::shared_ptr<PlainIda>>>(chain, plain);
            lines.push_back(std::move(line));
        }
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
    // The Runge-Kutta lines also split the time per evaluation into the
    // model's own evaluation and what the method spends around it.
    for (const ScipyPair& pair : scipyPairs) {
        if (!chosen(pair.key)) continue;
        for (int n : sizes) {
            auto chain = std::make_shared<EngineChain>(n, pair.key, 0);
            if (!chain->Run()) return 1;
            Line line{pair.key, pair.peer, pair.method, n, true};
            line.evals = chain->Evaluations();
            line.sides = {[chain] { return chain->Run(); }, [chain] { return chain->Evaluate(); }};
            line.keep = chain;
            lines.push_back(std::move(line));
        }
    }

    // The rounds: scipy's side, then every line's sides in turn.
    Scipys scipy;
    std::string note;
    for (int round = 0; round < kRounds; ++round) {
        ScipyResults results = Scipy(counterparts, sizes, note);
        const ScipyResults dense = Scipy(denseSizes.empty() ? std::vector<std::string>{}
                                                            : std::vector<std::string>{"BDF-dense"},
                                         denseSizes, note);
        results.insert(dense.begin(), dense.end());
        if (!results.empty()) scipy.rounds.push_back(std::move(results));
        // A line's sides take turns in slices of the round's sample, in the
        // other order every other slice, so that a change in the machine's
        // load within the round meets its sides alike. A side whose sample
        // has its time already (runs longer than a slice) takes no more
        // slices.
        for (Line& line : lines) {
            const size_t count = line.sides.size();
            std::vector<Sample> samples(count);
            for (int slice = 0; slice < kSlices; ++slice) {
                for (size_t k = 0; k < count; ++k) {
                    const size_t side = slice % 2 == 0 ? k : count - 1 - k;
                    if (samples[side].seconds >= kSampleSeconds) continue;
                    if (!AddToSample(line.sides[side], kSampleSeconds / kSlices, samples[side])) return 1;
                }
            }
            line.seconds.resize(count);
            for (size_t side = 0; side < count; ++side)
                line.seconds[side].push_back(samples[side].seconds / double(samples[side].calls));
        }
    }
    if (!counterparts.empty() && scipy.rounds.empty())
        std::printf("note: scipy could not be run (%s); the lines have no scipy_speedup\n",
                    note.empty() ? "no figures" : note.c_str());
    for (const Line& line : lines)
        PrintLine(line, scipy);
    std::printf(
        "targets (reported, not asserted): CVODE and IDA pairs (MeBDFiMethod aside) time_ratio <= 1.3, "
        "eval_ratio 0.9-1.1; the implicit methods at n = 1000 scipy_speedup >= 1 with dense_difference within "
        "the tolerance; RungeKuttaFehlberg scipy_speedup >= 20 at n = 10 and >= 1 at n = 1000, overhead_us <= "
        "model_us at n = 1000\n");
    return 0;
}
