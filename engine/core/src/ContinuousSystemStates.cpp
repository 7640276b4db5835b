// The continuous system's vectors: the slice layout of the model storage,
// state mapping over the working vectors, the initial and previous values,
// and the steady-state samples.

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/ContinuousSystem.h"
#include "engine/DynamicStateMapper.h"
#include "engine/Simulator.h"
#include "engine/SteadyStateAnalyzer.h"

namespace {

// Lays the groups of a continuous system end to end in one state vector: independent states,
// dependent ones, algebraic-loop inputs, then constraint inputs. AllocateStates builds the model
// storage and points the working slices at it. When mappers exist, MapStates gives the working
// slices vectors of their own, in which the model's share comes first and the added parties
// follow. From then on LoadMappedValues and StoreMappedValues carry the model's share between the
// two storages. ResetStateMapping makes them one again.
void CopyValues(double* target, const double* source, int n) {
    if (n > 0 && target && source && target != source)
        std::memcpy(target, source, sizeof(double) * static_cast<size_t>(n));
}

// Clearing the bytes is enough because an IEEE double with all bits zero is 0.0. An absent slice
// or a count of 0 is passed over, so callers need not test for either.
void ZeroValues(double* target, int n) {
    if (n > 0 && target) std::memset(target, 0, sizeof(double) * static_cast<size_t>(n));
}

// Compares the addresses as integers, since C++ does not define the order of pointers into
// different arrays. The range is half open: for 3 doubles starting at byte 1000, bytes 1000 to
// 1023 lie inside and 1024 does not.
bool Lies(const double* address, const double* start, int count) {
    if (!start || count <= 0) return false;
    const uintptr_t a = reinterpret_cast<uintptr_t>(address);
    const uintptr_t s = reinterpret_cast<uintptr_t>(start);
    return a >= s && a < s + sizeof(double) * static_cast<size_t>(count);
}

// Offset of a slice pointer inside a slice that may be absent.
double* Advance(double* slice, int offset) {
    // An absent slice must stay null, because CopyValues, ZeroValues and Lies recognise it by
    // that.
    return slice ? slice + offset : nullptr;
}

} // namespace

// ---- Model storage ----

int ContinuousSystem::AllocateStates(int nIndep, int nDep, int nAlg, int nConstr) {
    // The sum is taken in long long so that large counts cannot wrap around before the limit is
    // tested. Each count is also tested alone, since a negative one could hide behind a larger
    // positive one in the total.
    const long long total = static_cast<long long>(nIndep) + nDep + nAlg + nConstr;
    if (nIndep < 0 || nDep < 0 || nAlg < 0 || nConstr < 0 || total > RunContext::kMaxVariableElements) {
        owner->ReportError(L"Invalid numbers of states, algebraic-loop variables or constraint variables", -1);
        return 0;
    }
    // Every vector is allocated first: when any of them cannot be had,
    // nothing changes.
    const int n = static_cast<int>(total);
    OwnedVector vectors[4]; // states, rates, initial and previous values
    for (OwnedVector& vector : vectors)
        vector = AllocateZeroedVector(n);
    // The independent rates have a vector of their own, outside the rates vector, whose part from
    // nIndep on serves the dependent rates. Unlike the optional vectors below, this one is
    // demanded even when nIndep is 0.
    OwnedVector independentRates(AllocateZeroedVector(nIndep));
    OwnedVector dependentStates(nDep > 0 ? AllocateZeroedVector(nDep) : nullptr);
    OwnedVector loopOutputs(nAlg > 0 ? AllocateZeroedVector(nAlg) : nullptr);
    OwnedVector constraintOutputs(nConstr > 0 ? AllocateZeroedVector(nConstr) : nullptr);
    const bool allocated = vectors[0] && vectors[1] && vectors[2] && vectors[3] && independentRates &&
                           (nDep == 0 || dependentStates) && (nAlg == 0 || loopOutputs) &&
                           (nConstr == 0 || constraintOutputs);
    if (!allocated) {
        owner->ReportError(L"Not enough memory for the states", -1);
        return 0;
    }
    // The Jacobian matrices (n x n) serve only a model that gives its own
    // Jacobian. A system too large for them (a matrix holds fewer than 2^31
    // elements: at most 46 340 states) or for the memory gets them empty
    // (0 x 0) and still runs with every method; PrepareRun refuses a model
    // whose Jacobian blocks would write into them.
    MyMatrix jacobian, validElements;
    // Both matrices are emptied when either fails, so they always have the same size.
    if (!jacobian.Resize(n, n) || !validElements.Resize(n, n)) {
        jacobian.Resize(0, 0);
        validElements.Resize(0, 0);
    }

    // Only now, with every allocation in hand, is the old state given up. Mappers hold pointers
    // into the model and working vectors that are about to be replaced, so they cannot outlive
    // them.
    DeleteStateMappers();
    DeleteSteadyStateAnalyzers();
    loopIteration.reset();
    loopIterationLength = 0;

    jacobianMatrix.Swap(jacobian);
    jacobianValidElements.Swap(validElements);
    modelCounts.independent = nIndep;
    modelCounts.dependent = nDep;
    modelCounts.algebraicLoop = nAlg;
    modelCounts.constraint = nConstr;
    // Has to come before states.Model() and rates.Model() are read below, because the slices are
    // cut from the new vectors.
    SetModelVectors(vectors, n);
    independentRateVector.SetModel(std::move(independentRates));
    dependentStateVector.SetModel(std::move(dependentStates));
    loopOutputVector.SetModel(std::move(loopOutputs));
    constraintOutputVector.SetModel(std::move(constraintOutputs));

    double* modelStates = states.Model();
    // Starts from empty slices so that a group with a count of 0 keeps null pointers. With counts
    // 2, 1, 3 and 1 the vectors hold 7 values: the dependent rate is at rates + 2, the loop inputs
    // start at states + 3 and the constraint input is at states + 6.
    model = ContinuousSlices();
    model.independentStates = modelStates;
    model.independentRates = independentRateVector.Model();
    if (nDep > 0) {
        model.dependentStates = dependentStateVector.Model();
        model.dependentRates = rates.Model() + nIndep;
    }
    if (nAlg > 0) {
        model.algebraicLoopInputs = modelStates + nIndep + nDep;
        model.algebraicLoopOutputs = loopOutputVector.Model();
    }
    if (nConstr > 0) {
        model.constraintInputs = modelStates + nIndep + nDep + nAlg;
        model.constraintOutputs = constraintOutputVector.Model();
    }
    // Without mappers both sets of slices name the same memory. CopyMappedSlices recognises this
    // by equal independentStates pointers and then copies nothing.
    working = model;
    workingCounts = modelCounts;
    return 1;
}

// Clears the working side only. The states and rates vectors already contain the loop inputs,
// constraint inputs and dependent rates; the independent rates, dependent states and outputs live
// in separate vectors and need their own clearing.
void ContinuousSystem::ClearStateValues() {
    const ContinuousCounts& c = workingCounts;
    ZeroValues(states.Working(), workingLength);
    ZeroValues(rates.Working(), workingLength);
    ZeroValues(working.independentRates, c.independent);
    ZeroValues(working.dependentStates, c.dependent);
    ZeroValues(working.algebraicLoopOutputs, c.algebraicLoop);
    ZeroValues(working.algebraicLoopInputs, c.algebraicLoop);
    ZeroValues(working.constraintOutputs, c.constraint);
    ZeroValues(working.constraintInputs, c.constraint);
}

// ---- State mappers ----

DynamicStateMapper* ContinuousSystem::CreateStateMapper() {
    return new ContinuousStateMapper;
}

// Gives null both for a missing mapper and for one that is not a continuous mapper, so callers
// test once.
ContinuousStateMapper* ContinuousSystem::GetContinuousStateMapper(int i) {
    DynamicStateMapper* mapper = GetStateMapper(i);
    return mapper ? mapper->AsContinuousStateMapper() : nullptr;
}

// Adds a party and returns a negative value on failure. The working slices do not change until
// MapStates runs.
int ContinuousSystem::AddStateMapper(int nIndep, int nDep, int nAlg, int nConstr) {
    if (nIndep < 0 || nDep < 0 || nAlg < 0 || nConstr < 0) {
        owner->ReportError(L"Invalid numbers of states for a state mapper", -1);
        return -1;
    }
    auto makeMapper = [](int i, int d, int a, int c) {
        auto* mapper = new ContinuousStateMapper;
        mapper->count = i;
        mapper->dependentCount = d;
        mapper->algebraicLoopCount = a;
        mapper->constraintCount = c;
        return mapper;
    };
    // The first added party also brings in a mapper for the model itself, which must be number 0:
    // MapStates and CopyMappedSlices treat that position as the model's share. For a model with 2
    // independent states and a party with 3, mapper 0 covers 2 and mapper 1 covers 3.
    if (GetStateMapperCount() == 0 &&
        AppendStateMapper(makeMapper(modelCounts.independent, modelCounts.dependent, modelCounts.algebraicLoop,
                                     modelCounts.constraint)) < 0)
        return -1;
    return AppendStateMapper(makeMapper(nIndep, nDep, nAlg, nConstr));
}

// The new vector is obtained before the old one is released, so a failure leaves vector and length
// as they were. The length has to equal the working loop count, or SolveAlgebraicLoops returns
// without solving.
bool ContinuousSystem::ReplaceLoopIterationVector() {
    OwnedVector fresh(AllocateZeroedVector(workingCounts.algebraicLoop));
    if (!fresh) return false;
    loopIteration = std::move(fresh);
    loopIterationLength = workingCounts.algebraicLoop;
    return true;
}

// Takes over the output vectors and cuts the working slices. The caller must already have set
// workingCounts and mapped the states and rates vectors, since the offsets and base pointers are
// read from them here.
void ContinuousSystem::LayOutWorkingSlices(MappedOutputs outputs) {
    const ContinuousCounts& c = workingCounts;
    independentRateVector.Map(std::move(outputs.independentRates));
    dependentStateVector.Map(std::move(outputs.dependentStates));
    loopOutputVector.Map(std::move(outputs.algebraicLoopOutputs));
    constraintOutputVector.Map(std::move(outputs.constraintOutputs));
    double* workingStates = states.Working();
    working = ContinuousSlices();
    working.independentStates = workingStates;
    working.independentRates = independentRateVector.Working();
    if (c.dependent > 0) {
        working.dependentStates = dependentStateVector.Working();
        working.dependentRates = Advance(rates.Working(), c.independent);
    }
    if (c.algebraicLoop > 0) {
        working.algebraicLoopInputs = Advance(workingStates, c.independent + c.dependent);
        working.algebraicLoopOutputs = loopOutputVector.Working();
    }
    if (c.constraint > 0) {
        working.constraintInputs = Advance(workingStates, c.independent + c.dependent + c.algebraicLoop);
        working.constraintOutputs = constraintOutputVector.Working();
    }
}

// Sums the mappers' counts, allocates working vectors of that size, and then hands each mapper its
// pointers. Returns 0 after RefuseMapping, otherwise 1.
int ContinuousSystem::MapStates() {
    const int mapperCount = GetStateMapperCount();
    // With no mappers the working slices stay on the model storage; only the solver's iteration
    // vector is needed, and only when there are loops.
    if (mapperCount == 0) {
        if (workingCounts.algebraicLoop > 0 && !ReplaceLoopIterationVector()) {
            RefuseMapping(L"Not enough memory for the mapped states");
            return 0;
        }
        return 1;
    }
    long long sums[4] = {0, 0, 0, 0};
    for (int i = 0; i < mapperCount; ++i) {
        const ContinuousStateMapper* m = stateMappers[i]->AsContinuousStateMapper();
        // Mappers of another kind are skipped here and again in the loop that assigns pointers, so
        // the offsets there add up to exactly these sums.
        if (!m) continue;
        sums[0] += m->count;
        sums[1] += m->dependentCount;
        sums[2] += m->algebraicLoopCount;
        sums[3] += m->constraintCount;
    }
    // Testing the long long sums first guarantees that the casts to int32_t below lose nothing and
    // that the total fits an int.
    if (sums[0] + sums[1] + sums[2] + sums[3] > INT_MAX / 2) {
        RefuseMapping(L"Invalid numbers of states for a state mapper");
        return 0;
    }
    ContinuousCounts counts;
    counts.independent = static_cast<int32_t>(sums[0]);
    counts.dependent = static_cast<int32_t>(sums[1]);
    counts.algebraicLoop = static_cast<int32_t>(sums[2]);
    counts.constraint = static_cast<int32_t>(sums[3]);
    // Every working vector first: when one cannot be had, the mapping stays
    // as it was (reset) and the run ends.
    const int n = counts.Total();
    OwnedVector mappedStates(AllocateZeroedVector(n)), mappedRates(AllocateZeroedVector(n));
    OwnedVector mappedPrevious(AllocateZeroedVector(n));
    MappedOutputs outputs;
    outputs.independentRates = AllocateZeroedVector(counts.independent);
    if (counts.dependent > 0) outputs.dependentStates = AllocateZeroedVector(counts.dependent);
    if (counts.algebraicLoop > 0) outputs.algebraicLoopOutputs = AllocateZeroedVector(counts.algebraicLoop);
    if (counts.constraint > 0) outputs.constraintOutputs = AllocateZeroedVector(counts.constraint);
    OwnedVector iteration(counts.algebraicLoop > 0 ? AllocateZeroedVector(counts.algebraicLoop) : nullptr);
    const bool allocated = mappedStates && mappedRates && mappedPrevious && outputs.independentRates &&
                           (counts.dependent == 0 || outputs.dependentStates) &&
                           (counts.algebraicLoop == 0 || (outputs.algebraicLoopOutputs && iteration)) &&
                           (counts.constraint == 0 || outputs.constraintOutputs);
    if (!allocated) {
        RefuseMapping(L"Not enough memory for the mapped states");
        return 0;
    }
    // Nothing can fail from here on, so the members change together.
    workingCounts = counts;
    states.Map(std::move(mappedStates));
    rates.Map(std::move(mappedRates));
    previousValues.Map(std::move(mappedPrevious));
    workingLength = n;
    LayOutWorkingSlices(std::move(outputs));
    if (counts.algebraicLoop > 0) {
        loopIteration = std::move(iteration);
        loopIterationLength = counts.algebraicLoop;
    }

    // Running start of each party within every slice. With 2 independent states in the model and
    // parties of 3 and 1, the parties start at 2 and 5 of a slice of 6.
    ContinuousCounts offset;
    for (int i = 0; i < mapperCount; ++i) {
        ContinuousStateMapper* m = stateMappers[i]->AsContinuousStateMapper();
        if (!m) continue;
        // Mapper 0 points at the model storage, whose values are copied to and from the start of
        // the working slices. The other mappers point straight into the working vectors and need
        // no copying.
        const ContinuousSlices& s = i == 0 ? model : working;
        const ContinuousCounts at = i == 0 ? ContinuousCounts() : offset;
        m->states = Advance(s.independentStates, at.independent);
        m->rates = Advance(s.independentRates, at.independent);
        m->dependentStates = Advance(s.dependentStates, at.dependent);
        m->dependentRates = Advance(s.dependentRates, at.dependent);
        m->algebraicLoopInputs = Advance(s.algebraicLoopInputs, at.algebraicLoop);
        m->algebraicLoopOutputs = Advance(s.algebraicLoopOutputs, at.algebraicLoop);
        m->constraintInputs = Advance(s.constraintInputs, at.constraint);
        m->constraintOutputs = Advance(s.constraintOutputs, at.constraint);
        // Mapper 0 advances the offsets too, although its own pointers ignore them; this reserves
        // the start of each working slice for the model.
        offset.independent += m->count;
        offset.dependent += m->dependentCount;
        offset.algebraicLoop += m->algebraicLoopCount;
        offset.constraint += m->constraintCount;
    }
    return 1;
}

// Copies the model's share of every slice, in the direction given by toWorking. The counts come
// from mapper 0, so values of the added parties are never touched.
[[gnu::hot]] void ContinuousSystem::CopyMappedSlices(bool toWorking) {
    if (working.independentStates == model.independentStates || GetStateMapperCount() == 0) return;
    const ContinuousStateMapper* own = stateMappers[0]->AsContinuousStateMapper();
    if (!own) return;
    const ContinuousSlices& w = working;
    const ContinuousSlices& m = model;
    const struct {
        double* working;
        double* model;
        int count;
    } pairs[] = {
        {w.independentStates, m.independentStates, own->count},
        {w.independentRates, m.independentRates, own->count},
        {w.dependentStates, m.dependentStates, own->dependentCount},
        {w.dependentRates, m.dependentRates, own->dependentCount},
        {w.algebraicLoopInputs, m.algebraicLoopInputs, own->algebraicLoopCount},
        {w.algebraicLoopOutputs, m.algebraicLoopOutputs, own->algebraicLoopCount},
        {w.constraintInputs, m.constraintInputs, own->constraintCount},
        {w.constraintOutputs, m.constraintOutputs, own->constraintCount},
    };
    for (const auto& pair : pairs) {
        if (toWorking)
            CopyValues(pair.working, pair.model, pair.count);
        else
            CopyValues(pair.model, pair.working, pair.count);
    }
}

// Model to working: called after something has written the model vectors, so that the working side
// sees the new values.
[[gnu::hot]] int ContinuousSystem::LoadMappedValues() {
    CopyMappedSlices(true);
    return 1;
}

// Working to model: called after the working vectors have changed.
[[gnu::hot]] int ContinuousSystem::StoreMappedValues() {
    CopyMappedSlices(false);
    return 1;
}

void ContinuousSystem::ResetStateMapping() {
    DynamicSystem::ResetStateMapping();
    for (SystemVector* output : {&independentRateVector, &dependentStateVector, &loopOutputVector,
                                 &constraintOutputVector})
        output->Unmap();
    // The slices are turned back to the model as well, because their output pointers still name
    // the vectors just unmapped.
    working = model;
    workingCounts = modelCounts;
}

// Translates an address in the model's independent or dependent states to its place in the working
// slices. The index carries over unchanged because the model's share starts each slice: element 2
// of the model becomes element 2 of the working slice. Addresses elsewhere, such as those of
// rates, come back as they are.
double* ContinuousSystem::MapStatePointer(double* address) {
    ContinuousStateMapper* own = GetContinuousStateMapper(0);
    if (!own) return address;
    if (Lies(address, own->states, own->count))
        return working.independentStates + (address - own->states);
    if (Lies(address, own->dependentStates, own->dependentCount))
        return working.dependentStates + (address - own->dependentStates);
    return address;
}

// ---- Initial and previous values ----

// The initial-value vector keeps the model layout and length; with extra
// mappers, the model's share of each input slice is its start (mapper 0),
// and the entries of the added parties are theirs to set.
void ContinuousSystem::InitialCondsToStates() {
    // With model counts 2, 1, 1 and 0, v[0] and v[1] go to the independent states, v[2] to the
    // dependent rate and v[3] to the loop input. For a dependent state the initial value is thus
    // its rate, not the state itself.
    const double* v = initialValues.Working();
    if (workingCounts.Total() != 0 && v) {
        const ContinuousCounts& c = modelCounts;
        CopyValues(working.independentStates, v, c.independent);
        CopyValues(working.dependentRates, v + c.independent, c.dependent);
        CopyValues(working.algebraicLoopInputs, v + c.independent + c.dependent, c.algebraicLoop);
        CopyValues(working.constraintInputs, v + c.independent + c.dependent + c.algebraicLoop, c.constraint);
    }
    StoreMappedValues();
}

void ContinuousSystem::CondsToInitialValues() {
    // The model vectors may hold newer values than the working ones, so they are loaded first;
    // otherwise old values would be saved. The rest mirrors InitialCondsToStates.
    LoadMappedValues();
    double* v = initialValues.Working();
    if (workingCounts.Total() == 0 || !v) return;
    const ContinuousCounts& c = modelCounts;
    CopyValues(v, working.independentStates, c.independent);
    CopyValues(v + c.independent, working.dependentRates, c.dependent);
    CopyValues(v + c.independent + c.dependent, working.algebraicLoopInputs, c.algebraicLoop);
    CopyValues(v + c.independent + c.dependent + c.algebraicLoop, working.constraintInputs, c.constraint);
}

void ContinuousSystem::SavePreviousStates() {
    double* previous = previousValues.Working();
    CopyValues(previous, states.Working(), workingLength);
    StoreMappedValues();
    // Has to follow the full copy, which fills this stretch from the states vector, where no slice
    // keeps dependent values. With counts 2, 1 and 1, previous[2] ends up as the dependent rate
    // and previous[3] stays the loop input.
    if (previous) CopyValues(previous + workingCounts.independent, working.dependentRates, workingCounts.dependent);
}

// Gives each analyzer one value, by position: independent rates first, then dependent states, loop
// inputs and constraint outputs. With counts 2, 1, 1 and 0, analyzers 0 and 1 get the rates, 2 the
// dependent state and 3 the loop input.
void ContinuousSystem::UpdateSteadyStateAnalyzers() {
    const int available = GetSteadyStateAnalyzerCount();
    int next = 0;
    // The position runs on across the calls below. When there are fewer analyzers than values, the
    // remaining values are dropped.
    auto feed = [&](const double* slice, int count) {
        for (int i = 0; i < count && slice && next < available; ++i)
            steadyStateAnalyzers[next++]->AddSample(owner->time, slice[i]);
    };
    const ContinuousCounts& c = workingCounts;
    feed(working.independentRates, c.independent);
    feed(working.dependentStates, c.dependent);
    feed(working.algebraicLoopInputs, c.algebraicLoop);
    feed(working.constraintOutputs, c.constraint);
}
