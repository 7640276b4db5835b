// Times the model evaluation of a chain of N masses joined by springs and
// dampers (the first one to a wall, the last one free; 2N states), built
// through the simulator library's C interface as the host builds a model and
// integrated with RK4 at a fixed step over a fixed span:
//   (a) interpreted instruction blocks,
//   (b) warp mode (native code for the blocks), also for the chain with its
//       temporaries numbered in a shuffled order: as entries of the
//       simulator's variable table (which lays them out where they are first
//       reached) and as host-owned values made before the chain (no fixed
//       strides between neighbouring instructions' values),
//   (c) a hand-written C++ function of the same equations with the same
//       arithmetic, stepped by a hand-written RK4 with the library's
//       arithmetic.
// The sides of each comparison are timed in turn, one call each per round
// (the best of the rounds is printed), so that a load that comes and goes
// falls on all of them alike. Two comparisons are printed:
//   run:   the whole fixed-step run divided by its number of model
//          evaluations (so each figure carries its integrator's share);
//   model: the derivative evaluation alone, called the same number of
//          times (the library's dynamic part against the hand function).
// Then the native code generator alone: a block of the chain's instructions
// compiled again and again, its time per 100 000 instructions and its bytes
// of code per instruction.
//
//   veltra-bench-engine               every table
//   veltra-bench-engine N ...         the evaluation table for these N only
//   veltra-bench-engine --generation  the code generator's table only
//   veltra-bench-engine --code N file [shuffled]   the chain's native code

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/EngineExports.h"
#include "engine/InstructionBlock.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "MassChain.h"
#include "host/HostSimulator.h"
#include "platform/text.h"

namespace {

constexpr double kStiffness = 1.0; // spring constant
constexpr double kDamping = 0.5;   // damper constant
constexpr double kInverseMass = 1.0;
constexpr double kStepSize = 1.0 / 1024; // exact in binary, so the span is a whole number of steps
constexpr double kSpan = 2.0;              // fixed span of every run: 2048 RK4 steps
constexpr double kMinimumSeconds = 0.3; // each figure: best of repeats filling this

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Initial positions: a smooth, non-trivial displacement; velocities zero.
double InitialPosition(int i) {
    return 0.1 * std::sin(0.3 * (i + 1));
}

// The chain through the library (MassChain.h).
class EngineChain {
public:
    // `counter` adds one instruction that counts model evaluations.
    // How the temporaries are numbered and where they lie.
    enum class Layout {
        Ordered,       // the builder's values in the order they are computed
        ShuffledTable, // the simulator's variable table, numbered in a shuffled order
        ShuffledHost,  // the builder's values, made first and numbered in a shuffled order
    };
    EngineChain(int n, bool warp, bool counter, Layout layout = Layout::Ordered) : n(n), model(simulator) {
        ok = simulator.UseMethod("RungeKutta4", kStepSize) >= 0 && simulator.Allocate(2 * n);
        if (!ok) return;
        if (layout == Layout::ShuffledTable) {
            SimulatorHold held = HoldSimulator(simulator.Index());
            if (!held) {
                ok = false;
                return;
            }
            bench::BuildShuffledMassChain(model, n, kStiffness, kDamping, kInverseMass,
                                          [&held](int number) { return held->GetVariable(number, 1, 1, 0); });
        } else if (layout == Layout::ShuffledHost) {
            bench::BuildShuffledMassChain(model, n, kStiffness, kDamping, kInverseMass);
        } else {
            bench::BuildMassChain(model, n, kStiffness, kDamping, kInverseMass);
        }
        if (counter) {
            evaluations = model.Temporary();
            model.Dynamic(L"add", evaluations, evaluations, model.Constant(1.0));
        }
        if (warp) SetWarpCode(simulator.Index(), 1);
    }

    // Initialises a run over the span; false with the library's error printed.
    bool Start() {
        if (!ok) return Fail("the model cannot be built");
        for (int i = 0; i < 2 * n; ++i) model.SetInitial(i, i < n ? InitialPosition(i) : 0.0);
        if (!simulator.Initialize(0.0, kSpan)) return Fail(nullptr);
        if (evaluations) *evaluations = 0.0; // the run's evaluations only
        return true;
    }
    // Steps to the end of the span; false with the library's error printed.
    bool Run() {
        int code = 1;
        while (code == 1) code = simulator.Step();
        return code == 2 || Fail(nullptr);
    }
    // One evaluation of the dynamic part (after Start).
    void Evaluate() { CalculateSimulatorOnce(simulator.Index(), 1); }

    bool WarpOn() const { return GetWarpCode(simulator.Index()) == 1; }
    double Evaluations() const { return evaluations ? *evaluations : 0.0; }
    double Time() const { return simulator.Time(); }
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
    bool ok = false;
};

// The same equations by hand, with the same operations in the same order.
// Kept out of line so that each evaluation is a real call, as a compiled
// model is called by its integrator.
[[gnu::noinline]] void ChainRates(int n, const double* y, double* dy, double* force) {
    const double* x = y;
    const double* v = y + n;
    force[0] = kStiffness * x[0] + kDamping * v[0];
    for (int j = 1; j < n; ++j) force[j] = kStiffness * (x[j] - x[j - 1]) + kDamping * (v[j] - v[j - 1]);
    for (int i = 0; i < n; ++i) {
        dy[i] = v[i];
        const double net = i + 1 < n ? force[i + 1] - force[i] : -force[i];
        dy[n + i] = kInverseMass * net;
    }
}

// The same equations by hand, storing every result the library stores:
// each link's kx, cv and force (and dx, dv after the first link) and each
// mass's net force, one after the other in the order the library's chain
// takes its temporaries (MassChain.h), besides the rates. Kept out of line
// like ChainRates. What the library must do, since the host may read any
// of its values, and the hand-written code need not.
[[gnu::noinline]] void ChainRatesStoringAll(int n, const double* y, double* dy, double* t) {
    const double* x = y;
    const double* v = y + n;
    // Link 0 at t[0..2] (kx, cv, force), link j >= 1 at t[5j - 2 .. 5j + 2]
    // (kx, cv, force, dx, dv), the net forces from t[5n - 2].
    t[0] = kStiffness * x[0];
    t[1] = kDamping * v[0];
    t[2] = t[0] + t[1];
    for (int j = 1; j < n; ++j) {
        double* link = t + 5 * j - 2;
        link[3] = x[j] - x[j - 1];
        link[4] = v[j] - v[j - 1];
        link[0] = kStiffness * link[3];
        link[1] = kDamping * link[4];
        link[2] = link[0] + link[1];
    }
    double* net = t + 5 * n - 2;
    for (int i = 0; i < n; ++i) {
        dy[i] = v[i];
        net[i] = i + 1 < n ? t[5 * (i + 1)] - t[i == 0 ? 2 : 5 * i] : -t[i == 0 ? 2 : 5 * i];
        dy[n + i] = kInverseMass * net[i];
    }
}

// The evaluation alone of ChainRatesStoringAll.
class StoringChain {
public:
    explicit StoringChain(int n)
        : n(n), y(2 * n), dy(2 * n), values(static_cast<size_t>(bench::MassChainTemporaries(n))) {
        for (int i = 0; i < n; ++i) y[i] = InitialPosition(i);
    }
    void Evaluate() { ChainRatesStoringAll(n, y.data(), dy.data(), values.data()); }

private:
    int n;
    std::vector<double> y, dy, values;
};

// RK4 by hand over the same span and step, with the library's arithmetic:
// the rates at the start of a step are those of the previous step's last
// evaluation (one evaluation at the start of the run), then four per step.
class HandChain {
public:
    explicit HandChain(int n)
        : n(n), y(2 * n), y0(2 * n), f(2 * n), k1(2 * n), k2(2 * n), k3(2 * n), k4(2 * n), force(n) {}

    void Start() {
        for (int i = 0; i < 2 * n; ++i) y[i] = i < n ? InitialPosition(i) : 0.0;
        Evaluate();
    }
    void Run() {
        const long steps = std::lround(kSpan / kStepSize);
        const double h = kStepSize;
        const double sixth = 1.0 / 6.0;
        const int m = 2 * n;
        for (long s = 0; s < steps; ++s) {
            for (int i = 0; i < m; ++i) {
                y0[i] = y[i];
                k1[i] = f[i] * h;
                y[i] = k1[i] * 0.5 + y0[i];
            }
            Evaluate();
            for (int i = 0; i < m; ++i) {
                k2[i] = f[i] * h;
                y[i] = k2[i] * 0.5 + y0[i];
            }
            Evaluate();
            for (int i = 0; i < m; ++i) {
                k3[i] = f[i] * h;
                y[i] = y0[i] + k3[i];
            }
            Evaluate();
            for (int i = 0; i < m; ++i) {
                k4[i] = f[i] * h;
                y[i] = (k1[i] + k2[i] + k2[i] + k3[i] + k3[i] + k4[i]) * sixth + y0[i];
            }
            Evaluate();
        }
    }
    void Evaluate() { ChainRates(n, y.data(), f.data(), force.data()); }
    double Evaluations() const { return 4.0 * std::lround(kSpan / kStepSize); }
    const std::vector<double>& States() const { return y; }

private:
    int n;
    std::vector<double> y, y0, f, k1, k2, k3, k4, force;
};

double LargestDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double largest = a.size() == b.size() ? 0.0 : INFINITY;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) largest = std::max(largest, std::fabs(a[i] - b[i]));
    return largest;
}

// Best time of repeated calls of `once`, repeated until kMinimumSeconds pass
// (at least three times, unless they take more than kLongSeconds in all);
// `prepare` runs untimed before each call.
constexpr double kLongSeconds = 3.0;
template <typename Prepare, typename Once>
double BestSeconds(Prepare prepare, Once once) {
    double best = INFINITY;
    double total = 0.0;
    for (int r = 0; (r < 3 && total < kLongSeconds) || total < kMinimumSeconds; ++r) {
        if (!prepare()) return NAN;
        const auto start = Clock::now();
        if (!once()) return NAN;
        const double seconds = Seconds(start);
        best = std::min(best, seconds);
        total += seconds;
    }
    return best;
}

// One side of a comparison: `prepare` runs untimed before each timed call
// of `once`; the best time and the total.
struct Side {
    std::function<bool()> prepare, once;
    double best = INFINITY, total = 0.0;
};

// The sides timed in turn, one call each per round, until every side has
// had its rounds by BestSeconds' rule: a load that comes and goes then
// falls on all sides alike. False when a call failed.
bool TimeInTurn(std::vector<Side>& sides) {
    for (int r = 0;; ++r) {
        for (Side& side : sides) {
            if (!side.prepare()) return false;
            const auto start = Clock::now();
            if (!side.once()) return false;
            const double seconds = Seconds(start);
            side.best = std::min(side.best, seconds);
            side.total += seconds;
        }
        bool more = false;
        for (const Side& side : sides)
            more = more || (r < 2 && side.total < kLongSeconds) || side.total < kMinimumSeconds;
        if (!more) return true;
    }
}

// The chain's equations as one instruction block of a simulator of its own,
// over values laid out as a model's (states and rates in two arrays, each
// constant and temporary a value of its own).
class CompiledChain {
public:
    // `shuffled` lays the temporaries out in a shuffled order.
    explicit CompiledChain(int n, bool shuffled = false) : block(&simulator), states(2 * n + 1), rates(2 * n + 1) {
        block.SetLockMemory(0);
        values.reserve(6 * static_cast<size_t>(n) + 3); // never moves
        double* k = Value(kStiffness);
        double* c = Value(kDamping);
        double* invm = Value(kInverseMass);
        std::vector<double*> pool(static_cast<size_t>(bench::MassChainTemporaries(n)));
        for (double*& value : pool) value = Value(0);
        if (shuffled) {
            std::mt19937 generator(20261228);
            std::shuffle(pool.begin(), pool.end(), generator);
        }
        size_t next = 0;
        auto temporary = [&] { return pool[next++]; };
        std::vector<double*> force(n);
        auto add = [this](const wchar_t* name, double* d, double* a, double* b) {
            block.AddInstructionByName(name, d, a, b, -1);
        };
        for (int j = 0; j < n; ++j) {
            double* kx = temporary();
            double* cv = temporary();
            force[j] = temporary();
            if (j == 0) {
                add(L"mul", kx, k, &states[0]);
                add(L"mul", cv, c, &states[n]);
            } else {
                double* dx = temporary();
                double* dv = temporary();
                add(L"sub", dx, &states[j], &states[j - 1]);
                add(L"sub", dv, &states[n + j], &states[n + j - 1]);
                add(L"mul", kx, k, dx);
                add(L"mul", cv, c, dv);
            }
            add(L"add", force[j], kx, cv);
        }
        for (int i = 0; i < n; ++i) {
            double* net = temporary();
            add(L"mov", &rates[i], &states[n + i], nullptr);
            if (i + 1 < n)
                add(L"sub", net, force[i + 1], force[i]);
            else
                add(L"inv", net, force[i], nullptr);
            add(L"mul", &rates[n + i], invm, net);
        }
    }
    int Instructions() const { return block.GetCount() - 2; }
    bool Compile() { return block.Compile(); }
    int CodeBytes() const { return block.GetNativeCodeSize(); }
    const unsigned char* Code() const { return block.GetNativeCode(); }

private:
    // Each value in a place of its own that does not move, one after the
    // other as the host lays out a model's constants and temporaries
    // (host::ModelBuilder).
    double* Value(double value) {
        values.push_back(value);
        return &values.back();
    }

    Simulator simulator;
    InstructionBlock block;
    std::vector<double> states, rates;
    std::vector<double> values;
};

} // namespace

// The native code generator alone: time per 100 000 instructions and bytes of
// code per instruction of the chain's block.
int PrintGeneration() {
    std::printf("native code generation (the chain's block alone)\n");
    std::printf("%-6s %12s %16s %16s\n", "N", "instructions", "ms per 100 000", "bytes per instr");
    for (int n : {1000, 12500}) {
        CompiledChain chain(n);
        const double seconds = BestSeconds([] { return true; }, [&] { return chain.Compile(); });
        if (std::isnan(seconds)) {
            std::fprintf(stderr, "the chain's block did not compile for N = %d\n", n);
            return 1;
        }
        const double instructions = chain.Instructions();
        std::printf("%-6d %12.0f %16.2f %16.2f\n", n, instructions, seconds / instructions * 1e5 * 1e3,
                    chain.CodeBytes() / instructions);
    }
    std::printf("target: below 50 ms per 100 000 instructions\n");
    return 0;
}

// Writes the native code of the chain's block for N masses to a file, for a
// disassembler (objdump -D -b binary -m i386:x86-64).
int WriteCode(int n, const char* path, bool shuffled) {
    CompiledChain chain(n, shuffled);
    if (n < 1 || !chain.Compile()) {
        std::fprintf(stderr, "the chain's block did not compile for N = %d\n", n);
        return 1;
    }
    FILE* file = std::fopen(path, "wb");
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    const size_t size = static_cast<size_t>(chain.CodeBytes());
    const bool written = std::fwrite(chain.Code(), 1, size, file) == size;
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    std::printf("%zu bytes of code for %d instructions written to %s\n", size, chain.Instructions(), path);
    return 0;
}

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--generation") return PrintGeneration();
    if ((argc == 4 || argc == 5) && std::string(argv[1]) == "--code")
        return WriteCode(std::atoi(argv[2]), argv[3], argc == 5 && std::string(argv[4]) == "shuffled");
    std::vector<int> sizes = {10, 100, 1000, 10000};
    if (argc > 1) {
        sizes.clear();
        for (int k = 1; k < argc; ++k) {
            const int n = std::atoi(argv[k]);
            if (n < 1) {
                std::fprintf(stderr, "not a chain size: %s\n", argv[k]);
                return 2;
            }
            sizes.push_back(n);
        }
    }
    const long steps = std::lround(kSpan / kStepSize);

    // Agreement once at start: the same run interpreted, in warp mode and by
    // hand; also counts the library's evaluations per run.
    double evaluationsPerRun = 0.0;
    {
        const int n = 100;
        EngineChain interpreted(n, false, true);
        EngineChain warp(n, true, true);
        HandChain hand(n);
        hand.Start();
        hand.Run();
        if (!interpreted.Start() || !interpreted.Run() || !warp.Start() || !warp.Run()) return 1;
        if (!warp.WarpOn()) {
            std::fprintf(stderr, "warp mode did not stay on\n");
            return 1;
        }
        evaluationsPerRun = interpreted.Evaluations();
        const double warpDifference = LargestDifference(interpreted.States(), warp.States());
        const double handDifference = LargestDifference(interpreted.States(), hand.States());
        std::printf("check (N = %d, %ld RK4 steps): interpreted and warp results %s (largest difference %.3g); "
                    "hand-written against interpreted: largest difference %.3g; evaluations per run %.0f (library, "
                    "end time %g) and %.0f (hand)\n",
                    n, steps, warpDifference == 0.0 ? "agree bit for bit" : "DIFFER", warpDifference,
                    handDifference, evaluationsPerRun, interpreted.Time(), hand.Evaluations());
        if (warp.Evaluations() != evaluationsPerRun) std::printf("warning: warp counted %.0f evaluations\n",
                                                                 warp.Evaluations());
    }

    std::printf("\nRK4, step %g, span %g (%ld steps); times in microseconds per model evaluation\n", kStepSize,
                kSpan, steps);
    std::printf("%-6s %-6s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s\n", "N", "what", "interpreted",
                "warp", "hand", "interp/hand", "warp/hand", "shuffled", "shuf/hand", "host-shuf", "hshuf/hand",
                "hand-stores", "stores/hand");
    for (int n : sizes) {
        EngineChain interpreted(n, false, false);
        EngineChain warp(n, true, false);
        EngineChain shuffled(n, true, false, EngineChain::Layout::ShuffledTable);
        EngineChain hostShuffled(n, true, false, EngineChain::Layout::ShuffledHost);
        HandChain hand(n);
        StoringChain storing(n);
        if (!warp.Start() || !warp.WarpOn() || !shuffled.Start() || !shuffled.WarpOn() || !hostShuffled.Start() ||
            !hostShuffled.WarpOn()) {
            std::fprintf(stderr, "warp mode is off for N = %d\n", n);
            return 1;
        }

        // The whole run per evaluation, the sides in turn.
        std::vector<Side> runs = {
            {[&] { return interpreted.Start(); }, [&] { return interpreted.Run(); }},
            {[&] { return warp.Start(); }, [&] { return warp.Run(); }},
            {[&] { hand.Start(); return true; }, [&] { hand.Run(); return true; }},
            {[&] { return shuffled.Start(); }, [&] { return shuffled.Run(); }},
            {[&] { return hostShuffled.Start(); }, [&] { return hostShuffled.Run(); }},
        };
        if (!TimeInTurn(runs)) return 1;
        const double usI = runs[0].best / evaluationsPerRun * 1e6;
        const double usW = runs[1].best / evaluationsPerRun * 1e6;
        const double usH = runs[2].best / hand.Evaluations() * 1e6;
        const double usS = runs[3].best / evaluationsPerRun * 1e6;
        const double usT = runs[4].best / evaluationsPerRun * 1e6;
        std::printf("%-6d %-6s %12.4f %12.4f %12.4f %12.2f %12.2f %12.4f %12.2f %12.4f %12.2f\n", n, "run", usI, usW,
                    usH, usI / usH, usW / usH, usS, usS / usH, usT, usT / usH);
        if (shuffled.States() != warp.States()) std::printf("warning: the shuffled chain's states differ\n");
        if (hostShuffled.States() != warp.States())
            std::printf("warning: the host-shuffled chain's states differ\n");

        // The derivative evaluation alone: the best of many short batches of
        // the same number of calls each (a batch of well under a millisecond
        // is seldom cut by the other work of a shared machine).
        const long calls = std::max(1L, 100000L / (7L * n));
        auto batch = [calls](auto& chain) -> Side {
            return {[] { return true; }, [&chain, calls] {
                        for (long i = 0; i < calls; ++i) chain.Evaluate();
                        return true;
                    }};
        };
        if (!interpreted.Start() || !warp.Start() || !shuffled.Start() || !hostShuffled.Start()) return 1;
        hand.Start();
        std::vector<Side> models = {batch(interpreted), batch(warp),         batch(hand),
                                    batch(shuffled),    batch(hostShuffled), batch(storing)};
        if (!TimeInTurn(models)) return 1;
        const double evalI = models[0].best / calls * 1e6;
        const double evalW = models[1].best / calls * 1e6;
        const double evalH = models[2].best / calls * 1e6;
        const double evalS = models[3].best / calls * 1e6;
        const double evalT = models[4].best / calls * 1e6;
        const double evalA = models[5].best / calls * 1e6;
        if (!warp.WarpOn() || !shuffled.WarpOn() || !hostShuffled.WarpOn())
            std::fprintf(stderr, "warp mode went off for N = %d\n", n);
        std::printf("%-6d %-6s %12.4f %12.4f %12.4f %12.2f %12.2f %12.4f %12.2f %12.4f %12.2f %12.4f %12.2f\n", n,
                    "model", evalI, evalW, evalH, evalI / evalH, evalW / evalH, evalS, evalS / evalH, evalT,
                    evalT / evalH, evalA, evalA / evalH);
    }
    std::printf("\nrun: whole RK4 run / evaluations (integrator work included); model: derivative evaluation "
                "alone.\ntargets (reported, not asserted): model warp/hand <= 1.2 at N = 1000 and <= 1.5 at N = 10000, run "
                "warp/hand <= 1.2 at both; interp/hand <= 5 at N = 1000 and 10000; shuffled (warp mode, the "
                "temporaries numbered in a shuffled order in the simulator's variable table)/hand <= 1.5 at N = "
                "1000; host-shuf: the same numbers over host-owned values made before the chain; hand-stores: the "
                "hand-written evaluation storing every result the library stores\n");

    if (argc > 1) return 0;
    std::printf("\n");
    return PrintGeneration();
}
