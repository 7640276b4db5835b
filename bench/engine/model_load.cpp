// Timing of what loading a large model costs in the simulator, for doubling
// n: a model of n states whose rates each read an element of an array of its
// own (n host arrays of 3 elements, declared as the host declares its
// parameters, then n `mar` instructions, each looking its array up among the
// records), n variables of 3 elements checked as the model-library calls
// check their inputs (the storage room of each), n distinct constants (each
// number of a model text becomes a constant record; equal numbers share
// one), and a temporary array of n elements reached one element after the
// other, each element written by an instruction (as U1(0), U1(1), ... of a
// model text). Prints the seconds of each and the growth from the previous n
// (about 2 is linear, 4 quadratic).
//
//   veltra-bench-model-load [largest n] [smallest n]   (defaults 160000, 10000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/ContinuousSystem.h"
#include "engine/Simulator.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

struct Times {
    double arrays = 0, rooms = 0, constants = 0, elements = 0;
};

Times LoadModel(int n) {
    Times times;
    auto sim = std::make_unique<Simulator>();
    sim->AllocateStatesAndRates(n, 0, 0, 0);
    const ContinuousSlices& slices = sim->GetContinuousSystem()->GetModelSlices();
    std::vector<double> storage(size_t(3) * size_t(n), 1.0);
    std::vector<double*> arrays(static_cast<size_t>(n));
    auto start = Clock::now();
    for (int i = 0; i < n; ++i) {
        arrays[size_t(i)] = storage.data() + 3 * size_t(i);
        SimulationVariable* record = sim->AddVariableReference(arrays[size_t(i)]);
        record->rows = 3;
        record->columns = 1;
        record->capacity = 3;
    }
    double* index = sim->AddConstant(3.0)->values;
    for (int i = 0; i < n; ++i) {
        double* element = sim->GetVariable(0, 1, 1, 0);
        sim->AddDynamicInstruction(L"mar", element, arrays[size_t(i)], index, i);
        sim->AddDynamicInstruction(L"sub", slices.independentRates + i, element, slices.independentStates + i, i);
    }
    times.arrays = Seconds(start);

    // n variables of 3 elements, as the inputs of n model-library calls.
    std::vector<double*> inputs(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        inputs[size_t(i)] = sim->GetVariable(1 + i, 3, 1, 0);
    start = Clock::now();
    long long room = 0;
    for (int i = 0; i < n; ++i)
        room += sim->StorageRoom(inputs[size_t(i)]);
    times.rooms = Seconds(start);
    if (room != 3LL * n) std::printf("unexpected storage room %lld\n", room);

    start = Clock::now();
    for (int i = 0; i < n; ++i)
        sim->AddConstant(0.5 + i);
    times.constants = Seconds(start);

    start = Clock::now();
    const int temporary = n + 1;
    for (int i = 0; i < n; ++i)
        sim->AddDynamicInstruction(L"mov", sim->GetVariableElement(temporary, i), index, nullptr, i);
    times.elements = Seconds(start);
    return times;
}

} // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 160000;
    const int smallest = argc > 2 ? std::atoi(argv[2]) : 10000;
    std::printf("%8s %10s %7s %10s %7s %10s %7s %10s %7s\n", "n", "arrays", "growth", "rooms", "growth",
                "constants", "growth", "elements", "growth");
    Times last;
    for (int n = smallest; n <= largest; n *= 2) {
        const Times t = LoadModel(n);
        auto growth = [&](double now, double before) { return n > smallest && before > 0 ? now / before : 0.0; };
        std::printf("%8d %9.4fs %6.1fx %9.4fs %6.1fx %9.4fs %6.1fx %9.4fs %6.1fx\n", n, t.arrays,
                    growth(t.arrays, last.arrays), t.rooms, growth(t.rooms, last.rooms), t.constants,
                    growth(t.constants, last.constants), t.elements, growth(t.elements, last.elements));
        std::fflush(stdout);
        last = t;
    }
    return 0;
}
