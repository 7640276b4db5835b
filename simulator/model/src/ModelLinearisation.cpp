// Linearisation of a model around an operating point: the state-space
// matrices of one input and one output by central differences over repeated
// evaluations of the model, for the continuous system and for one discrete
// system, the sensitivities of an output to the parameters, and the set-back
// of the simulator after a continuous linearisation.
//
// Every operation holds the simulation lock with the model idle for its whole
// length; the continuous evaluations run on the model's thread on the
// caller's behalf (CalculateModelOnceWhileLocked) while the caller waits.

#include <cmath>
#include <functional>
#include <vector>

#include "engine/ContinuousSystem.h"
#include "engine/DiscreteSystem.h"
#include "engine/DynamicSystem.h"
#include "engine/Simulator.h"
#include "foundation/MyMatrix.h"
#include "model/Model.h"
#include "model/ModelLinearisation.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"
#include "platform/format.h"

// What a continuous linearisation changed, to be put back: the three combined
// vectors and the three times. One set per model.
struct ModelLinearisation::LinearisationSetBack {
    // Each gets one entry per independent state, dependent state and algebraic loop variable.
    // DetermineABCD fills them and AfterCalculationOfABCD takes them away.
    std::vector<double> states, rates, initialValues;
    double startTime = 0, currentTime = 0, finishTime = 0;
};

namespace {

// The central difference of one quantity s with step h: the responses after
// s0 + h and s0 - h give (f(s0 + h) - f(s0 - h)) / 2h in `columns`, one
// entry per response (`references` holds their values f0). A zero step gives
// a zero column: the quantity is the input itself, whose own perturbation
// carries its effect.
struct Responses {
    // Pointers into the model's storage, not copies: they are read afresh after every evaluation,
    // so that storage has to stay in place until the last column is done.
    std::vector<const double*> values;  // the response quantities
    std::vector<double> references;     // their values at the operating point

    // The order of the Add calls fixes the position of each response in a column; the offsets used
    // with SetColumn depend on it.
    void Add(const double* first, int count) {
        for (int i = 0; i < count; ++i) values.push_back(first + i);
    }
    void TakeReferences() {
        references.clear();
        for (const double* value : values) references.push_back(*value);
    }
};

// For f(s) = s * s at s0 = 3 with h = 0.1 the reference is 9: the first pass gives (9.61 - 9) /
// 0.1 = 6.1, the second (8.41 - 9) / 0.1 = -5.9, and half their difference is 6. The quantity is
// put back at the end but not evaluated again, so the responses still belong to s0 - h on return.
void CentralDifference(double* s, double h, Responses& responses, const std::function<void()>& evaluate,
                       std::vector<double>& column) {
    const size_t m = responses.values.size();
    // Sized before the early return, so that a zero step still gives a column of full length for
    // SetColumn to index.
    column.assign(m, 0.0);
    if (h == 0.0) return;
    const double s0 = *s;
    *s = s0 + h;
    evaluate();
    for (size_t k = 0; k < m; ++k) column[k] = (*responses.values[k] - responses.references[k]) / h;
    *s = s0 - h;
    evaluate();
    // Subtracting the two one-sided slopes cancels the reference, which leaves the central
    // difference.
    for (size_t k = 0; k < m; ++k) column[k] = (column[k] - (*responses.values[k] - responses.references[k]) / h) * 0.5;
    *s = s0;
}

// A rows x columns block of zeros.
MyMatrix Block(int rows, int columns) { return MyMatrix(rows, columns, 0); }

// a * b into a new matrix of the fitting size.
MyMatrix Product(const MyMatrix& a, const MyMatrix& b) {
    MyMatrix out(a.rows, b.columns, 0);
    out.AssignProduct(a, b);
    return out;
}

MyMatrix Sum(const MyMatrix& a, const MyMatrix& b) {
    MyMatrix out(a, 0);
    out.AddInPlace(b);
    return out;
}

// I - a for a square a.
MyMatrix IdentityLess(const MyMatrix& a) {
    MyMatrix out(a.rows, a.columns, 0);
    out.SetIdentity();
    out.SubtractInPlace(a);
    return out;
}

// Column j of a block from the column of responses starting at `from`.
void SetColumn(MyMatrix& block, int j, const std::vector<double>& column, size_t from) {
    // With 2 states and 1 dependent state, from = 2 picks the dependent state's entry out of the
    // column.
    for (int i = 0; i < block.rows; ++i) block.SetAt(column[from + (size_t)i], i, j);
}

// A linearisation whose evaluation failed (it threw, or the model's thread did
// not run it in time) has a wrong column: it fails as a whole.
int EvaluationFailed(Model& model) {
    model.GetLog().LogError(L"Linearisation: an evaluation of the model failed");
    return 0;
}

// A value of -200 with a relative step of 1e-6 and an absolute step of 1e-5 gives 2.1e-4. With an
// absolute step of 0, a value of 0 gives a zero step, which the callers refuse.
double Step(double value, double absoluteStep, double relativeStep) {
    return std::fabs(value) * relativeStep + absoluteStep;
}

}  // namespace

// Fills p with x, w, z and r with x', v, t, in that order: independent states, dependent states,
// loop inputs; and their rates, dependent rates, loop outputs. q gets the initial values. With 2
// states, 1 dependent state and 1 loop variable, each needs room for 4 values. On a late failure
// p, q and r may already be written, but A to D are written only on success.
int ModelLinearisation::DetermineABCD(int mode, double* p, double* q, double* r, double* A, double* B, double* C, double* D,
                         double* input, double* output, double* inputValue, double* outputValue, double absoluteStep,
                         double relativeStep) {
    if (!p || !q || !r || !A || !B || !C || !D || !input || !output || !inputValue || !outputValue) return 0;
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    return model.WithSimulator(0, [&](Simulator& simulator) -> int {
        ContinuousSystem* system = simulator.GetContinuousSystem();
        if (!system) return 0;
        const int n = simulator.GetNrOfStates();
        const int nd = simulator.GetNrOfDependentStates();
        const int na = simulator.GetNrOfAlgebraicLoopVariables();
        // The elimination below has no terms for constraint variables, so a model that has them is
        // refused.
        if (simulator.GetNrOfConstraintVariables() >= 1) return 0;
        const int total = n + nd + na;
        const ContinuousSlices& slices = system->GetWorkingSlices();
        double* states = system->GetStateVector();
        double* rates = system->GetRateVector();
        double* initials = system->GetInitialValueVector();
        // A model without any states may have null vectors, since nothing is then read from them.
        if (total > 0 && (!states || !rates || !initials)) return 0;

        // Every step is known before anything changes: a zero step (of a
        // quantity other than the input itself) would divide by zero.
        auto stepAt = [&](const double* value) { return value == input ? 0.0 : Step(*value, absoluteStep, relativeStep); };
        // Returns 0 so that the checks can log and leave in one statement. The index in the
        // message counts from zero.
        auto refuseZero = [&](const wchar_t* quantity, int index) {
            model.GetLog().LogError(platform::FormatW(L"Linearisation: the perturbation step of %s %d is zero", quantity, index).c_str());
            return 0;
        };
        // The operating point's values decide the steps: in mode 1 the
        // current ones, else the initial values.
        const double* xAt = mode == 1 ? slices.independentStates : initials;
        const double* vAt = mode == 1 ? slices.dependentRates : initials + n;
        const double* zAt = mode == 1 ? slices.algebraicLoopInputs : initials + n + nd;
        for (int i = 0; i < n; ++i) {
            // The address tells whether this state is the chosen input itself. Its step is then
            // zero on purpose and must not be refused here; the input has its own check below.
            if (slices.independentStates + i != input && Step(xAt[i], absoluteStep, relativeStep) == 0.0)
                return refuseZero(L"state", i);
        }
        for (int i = 0; i < nd; ++i) {
            if (slices.dependentRates + i != input && Step(vAt[i], absoluteStep, relativeStep) == 0.0)
                return refuseZero(L"dependent rate", i);
        }
        for (int i = 0; i < na; ++i) {
            if (slices.algebraicLoopInputs + i != input && Step(zAt[i], absoluteStep, relativeStep) == 0.0)
                return refuseZero(L"algebraic-loop input", i);
        }
        if (Step(*input, absoluteStep, relativeStep) == 0.0) return refuseZero(L"input", 0);

        *inputValue = *input;
        // q is copied before mode 1 overwrites the initial values with the current ones.
        for (int i = 0; i < total; ++i) q[i] = initials[i];
        auto setBack = std::make_shared<LinearisationSetBack>();
        // The times are taken before InitializeWarp and the vectors after it, but all of them
        // before the operating point is set.
        setBack->startTime = simulator.GetStartTime();
        setBack->currentTime = simulator.time;
        setBack->finishTime = simulator.GetFinishTime();
        if (!simulator.InitializeWarp()) return 0;
        setBack->states.assign(states, states + total);
        setBack->rates.assign(rates, rates + total);
        setBack->initialValues.assign(initials, initials + total);
        // Stored before the operating point changes anything, so AfterCalculationOfABCD can also
        // undo a linearisation that fails further on. A second linearisation without a set-back in
        // between replaces this set by the state the first one left behind.
        linearisationSetBack = setBack;

        // The operating point.
        if (mode == 1) {
            for (int i = 0; i < n; ++i) p[i] = slices.independentStates[i];
            for (int i = 0; i < nd; ++i) r[n + i] = slices.dependentRates[i];
            for (int i = 0; i < na; ++i) p[n + nd + i] = slices.algebraicLoopInputs[i];
            // The current values become the initial values before InitializeTime, so that the
            // operating point is also what the initial value vector holds.
            for (int i = 0; i < n; ++i) initials[i] = p[i];
            for (int i = 0; i < nd; ++i) initials[n + i] = r[n + i];
            for (int i = 0; i < na; ++i) initials[n + nd + i] = p[n + nd + i];
            const double t = simulator.time;
            // The second time lies above the first for any t from 0 up: 0 gives 1, and 5 gives 11.
            simulator.InitializeTime(t, 2 * t + 1);
        } else {
            for (int i = 0; i < n; ++i) p[i] = initials[i];
            for (int i = 0; i < nd; ++i) r[n + i] = initials[n + i];
            for (int i = 0; i < na; ++i) p[n + nd + i] = initials[n + nd + i];
            simulator.InitializeRun();
        }
        // The slices may have moved with the initialisation.
        const ContinuousSlices& at = system->GetWorkingSlices();

        // The references.
        for (int i = 0; i < na; ++i) at.algebraicLoopInputs[i] = at.algebraicLoopOutputs[i];
        *outputValue = *output;
        // r and p are completed only now, because the rates, dependent states and loop outputs are
        // results of the initialised model.
        for (int i = 0; i < n; ++i) r[i] = at.independentRates[i];
        for (int i = 0; i < nd; ++i) p[n + i] = at.dependentStates[i];
        for (int i = 0; i < na; ++i) r[n + nd + i] = at.algebraicLoopOutputs[i];

        // Responses: x' (n), w (nd), t (na), y (1).
        Responses all;
        // With n = 2, nd = 1 and na = 1, a column holds the rates at 0 and 1, the dependent state
        // at 2, the loop output at 3 and the output at 4. The offsets w0, t0 and y0 further down
        // are 2, 3 and 4.
        all.Add(at.independentRates, n);
        all.Add(at.dependentStates, nd);
        all.Add(at.algebraicLoopOutputs, na);
        all.Add(output, 1);
        all.TakeReferences();
        // After a failed evaluation the rest are skipped.
        bool failed = false;
        // The loops carry on after a failure, with CentralDifference still putting each quantity
        // back; the flag is looked at once, after the last column.
        auto evaluate = [&] { failed = failed || !model.CalculateModelOnceWhileLocked(1); };

        // In Jab, a is the response and b the perturbed quantity: x' (written x), w, t or y
        // against x, v, z or u.
        MyMatrix Jxx = Block(n, n), Jwx = Block(nd, n), Jtx = Block(na, n), Jyx = Block(1, n);
        MyMatrix Jxv = Block(n, nd), Jtv = Block(na, nd), Jyv = Block(1, nd);
        MyMatrix Jxz = Block(n, na), Jwz = Block(nd, na), Jtz = Block(na, na), Jyz = Block(1, na);
        MyMatrix Jxu = Block(n, 1), Jwu = Block(nd, 1), Jtu = Block(na, 1), Jyu = Block(1, 1);
        std::vector<double> column;
        const size_t w0 = (size_t)n, t0 = (size_t)(n + nd), y0 = (size_t)(n + nd + na);
        for (int i = 0; i < n; ++i) {
            // When a state is the input itself, stepAt gives 0 and its column stays zero; its
            // effect is then found in the input's column, and so in B and D.
            CentralDifference(at.independentStates + i, stepAt(at.independentStates + i), all, evaluate, column);
            SetColumn(Jxx, i, column, 0);
            SetColumn(Jwx, i, column, w0);
            SetColumn(Jtx, i, column, t0);
            SetColumn(Jyx, i, column, y0);
        }
        // The last column left the responses at s0 - h. This brings the model back to the
        // operating point before the next kind of quantity is perturbed, and so after each block
        // below.
        evaluate();
        for (int i = 0; i < nd; ++i) {
            // A dependent rate is perturbed as if it were free; the elimination ties it to the
            // state rates again through v = Hw x'.
            CentralDifference(at.dependentRates + i, stepAt(at.dependentRates + i), all, evaluate, column);
            SetColumn(Jxv, i, column, 0);
            SetColumn(Jtv, i, column, t0);
            SetColumn(Jyv, i, column, y0);
        }
        evaluate();
        for (int i = 0; i < na; ++i) {
            // Likewise each loop input is moved without closing the loop, so Jtz is the open-loop
            // gain from loop inputs to loop outputs.
            CentralDifference(at.algebraicLoopInputs + i, stepAt(at.algebraicLoopInputs + i), all, evaluate, column);
            SetColumn(Jxz, i, column, 0);
            SetColumn(Jwz, i, column, w0);
            SetColumn(Jtz, i, column, t0);
            SetColumn(Jyz, i, column, y0);
        }
        evaluate();
        // Step is called directly, because stepAt would give 0 for the input.
        CentralDifference(input, Step(*input, absoluteStep, relativeStep), all, evaluate, column);
        SetColumn(Jxu, 0, column, 0);
        SetColumn(Jwu, 0, column, w0);
        SetColumn(Jtu, 0, column, t0);
        SetColumn(Jyu, 0, column, y0);
        evaluate();
        if (failed) return EvaluationFailed(model);

        // Elimination of the algebraic loops and the dependent states.
        MyMatrix Mz = IdentityLess(Jtz);
        // Closing the loops means z = t, so (I - Jtz) z = Jtx x + Jtv v + Jtu u. A singular I -
        // Jtz has no unique solution and ends the linearisation. Without loop variables the block
        // is empty and is not inverted.
        if (na > 0 && !Mz.InvertInPlace()) return 0;
        // Fz and Ez are the closed loops' response to the states and to the input. With Jtz = 0.5
        // and Jtx = 0.5, Mz becomes 2 and Fz is 1.
        const MyMatrix Fz = Product(Mz, Jtx);
        const MyMatrix Ez = Product(Mz, Jtu);
        // Hw takes x to w with the loops closed, and is used again for the rates as v = Hw x'. Kz
        // is then what those rates add to the loop inputs.
        const MyMatrix Hw = Sum(Jwx, Product(Jwz, Fz));
        const MyMatrix Kz = Product(Mz, Product(Jtv, Hw));
        // The state rates appear on both sides, through the dependent rates and through the loops.
        // Gathering them on the left gives Dx x' = (Jxx + Jxz Fz) x + (Jxu + Jxz Ez) u, so Dx has
        // to be invertible.
        MyMatrix Dx = IdentityLess(Sum(Product(Jxv, Hw), Product(Jxz, Kz)));
        if (n > 0 && !Dx.InvertInPlace()) return 0;
        // In the scalar case with Jxx = -2, Jxz = 1, Fz = 1 and no dependent state, Dx is 1 and a
        // is -2 + 1 = -1.
        const MyMatrix a = Product(Dx, Sum(Jxx, Product(Jxz, Fz)));
        const MyMatrix b = Product(Dx, Sum(Jxu, Product(Jxz, Ez)));
        // Sy is the effect of x' on the output. Putting a x + b u in place of x' turns it into the
        // last term of c and of d, which is why a and b come first.
        const MyMatrix Sy = Sum(Product(Jyv, Hw), Product(Jyz, Kz));
        const MyMatrix c = Sum(Sum(Jyx, Product(Jyz, Fz)), Product(Sy, a));
        const MyMatrix d = Sum(Sum(Product(Jyz, Ez), Jyu), Product(Sy, b));
        for (int i = 0; i < n * n; ++i) A[i] = a.values[i];
        for (int i = 0; i < n; ++i) {
            B[i] = b.values[i];
            C[i] = c.values[i];
        }
        D[0] = d.values[0];
        return 1;
    });
}

// Meant to follow DetermineABCD, which gives up the lock on its return and leaves the model at the
// linearisation's operating point.
int ModelLinearisation::AfterCalculationOfABCD() {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    // Moving the pointer out makes the set-back usable once: a second call finds nothing, logs the
    // error and returns 0.
    std::shared_ptr<LinearisationSetBack> setBack = std::move(linearisationSetBack);
    if (!setBack) {
        model.GetLog().LogError(L"no arrays to set back");
        return 0;
    }
    model.WithSimulator([&](Simulator& simulator) {
        ContinuousSystem* system = simulator.GetContinuousSystem();
        if (!system) return;
        simulator.time = setBack->currentTime;
        simulator.SetStartTime(setBack->startTime);
        simulator.SetFinishTime(setBack->finishTime);
        // The counts of now, within what was saved.
        const size_t total = std::min<size_t>(
            setBack->states.size(), (size_t)(simulator.GetNrOfStates() + simulator.GetNrOfDependentStates() +
                                             simulator.GetNrOfAlgebraicLoopVariables()));
        // The two arrays run in the same order, so vectors[k] is restored from saved[k].
        double* vectors[] = {system->GetStateVector(), system->GetRateVector(), system->GetInitialValueVector()};
        const std::vector<double>* saved[] = {&setBack->states, &setBack->rates, &setBack->initialValues};
        for (int k = 0; k < 3; ++k) {
            if (!vectors[k]) continue;
            for (size_t i = 0; i < total; ++i) vectors[k][i] = (*saved[k])[i];
        }
    });
    // Evaluates the model again, so that its computed quantities follow the restored vectors.
    model.CalculateModelOnceWhileLocked(0);
    return 1;
}

// Here inputValue is read and written into the input, whereas the continuous version reports the
// input through it. No set-back is stored, and the states are left at the operating point. A and C
// are filled column by column, so they may hold values even when the result is 0.
int ModelLinearisation::DetermineDiscreteABCD(int mode, double* p, double* q, double* r, double* A, double* B, double* C, double* D,
                                 double* input, double* output, double* inputValue, double* outputValue,
                                 int discreteSystemIndex, double absoluteStep, double relativeStep) {
    if (!p || !q || !r || !A || !B || !C || !D || !input || !output || !inputValue || !outputValue) return 0;
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    return model.WithSimulator(0, [&](Simulator& simulator) -> int {
        DiscreteSystem* system = simulator.GetDiscreteSystem(discreteSystemIndex);
        if (!system) return 0;
        const int n = simulator.GetNrOfDiscreteStates(discreteSystemIndex);
        double* states = system->GetStateVector();
        double* next = system->GetRateVector();
        double* initials = system->GetInitialValueVector();
        if (n > 0 && (!states || !next || !initials)) return 0;
        // Mode 1 linearises around the current states, any other mode around the initial values.
        const double* operating = mode == 1 ? states : initials;
        for (int i = 0; i < n; ++i) {
            if (states + i != input && Step(operating[i], absoluteStep, relativeStep) == 0.0) {
                model.GetLog().LogError(platform::FormatW(L"Linearisation: the perturbation step of discrete state %d is zero", i).c_str());
                return 0;
            }
        }
        if (Step(*inputValue, absoluteStep, relativeStep) == 0.0) {
            model.GetLog().LogError(L"Linearisation: the perturbation step of the input is zero");
            return 0;
        }
        for (int i = 0; i < n; ++i) {
            const double value = operating[i];
            p[i] = value;
            // p and q get the same values, since a discrete system here has no dependent states or
            // loops to tell apart.
            q[i] = value;
            states[i] = value;
        }
        *input = *inputValue;
        if (!simulator.InitializeWarp()) return 0;
        bool failed = false;
        auto evaluate = [&] { failed = failed || !model.CalculateDiscreteModelOnce(discreteSystemIndex); };
        // One evaluation at the operating point gives the output and the next states, which serve
        // as the references for every column.
        evaluate();
        if (failed) return EvaluationFailed(model);
        *outputValue = *output;
        for (int i = 0; i < n; ++i) r[i] = next[i];

        Responses all;
        all.Add(next, n);
        all.Add(output, 1);
        all.TakeReferences();
        std::vector<double> column;
        for (int i = 0; i < n; ++i) {
            const double h = states + i == input ? 0.0 : Step(states[i], absoluteStep, relativeStep);
            CentralDifference(states + i, h, all, evaluate, column);
            // A is stored row by row: with n = 3, A[5] is the effect of state 2 on the next value
            // of state 1. The output was added last, so its entry is column[n].
            for (int k = 0; k < n; ++k) A[k * n + i] = column[(size_t)k];
            C[i] = column[(size_t)n];
        }
        // Recalculates with the last state put back before the input is perturbed.
        evaluate();
        CentralDifference(input, Step(*inputValue, absoluteStep, relativeStep), all, evaluate, column);
        if (failed) return EvaluationFailed(model);
        for (int k = 0; k < n; ++k) B[k] = column[(size_t)k];
        D[0] = column[(size_t)n];
        return 1;
    });
}

// Gives the derivative of one output to each entry of the parameter list, so sensitivities needs
// room for as many values as that list has entries. Mode 1 keeps the current states; other modes
// use the initial values for the duration of the call.
int ModelLinearisation::DetermineS(int mode, double* sensitivities, double /*ignored*/, double* output) {
    if (!sensitivities || !output) return 0;
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    std::vector<double> saved;
    double* states = nullptr;
    model.WithSimulator([&](Simulator& simulator) {
        ContinuousSystem* system = simulator.GetContinuousSystem();
        if (!system) return;
        const int n = simulator.GetNrOfStates();
        states = system->GetWorkingSlices().independentStates;
        if (!states) return;
        // Only the independent states are saved, as these are what the other modes overwrite.
        saved.assign(states, states + n);
        if (mode != 1) {
            const double* initials = system->GetInitialValueVector();
            for (int i = 0; i < n && initials; ++i) states[i] = initials[i];
        }
    });
    // This evaluation gives the reference output, so it has to come after the states are set.
    bool failed = !model.CalculateModelOnceWhileLocked(0);
    Responses y;
    y.Add(output, 1);
    y.TakeReferences();
    auto evaluate = [&] { failed = failed || !model.CalculateModelOnceWhileLocked(1); };
    const VariableList& parameters = model.variables.GetVariableList(kListParameters);
    std::vector<double> column;
    for (int i = 0; i < parameters.GetCount(); ++i) {
        Variable* parameter = parameters[i];
        double* value = parameter ? parameter->GetValueStorage() : nullptr;
        if (!value) {
            // A parameter without storage keeps its place with a zero, so that the results stay in
            // step with the list.
            sensitivities[i] = 0.0;
            continue;
        }
        // The fixed 1e-5 keeps the step above zero for a parameter that is 0; a value of 200 gives
        // 2e-6 + 1e-5 = 1.2e-5.
        CentralDifference(value, std::fabs(*value) * 1e-8 + 1e-5, y, evaluate, column);
        sensitivities[i] = column[0];
    }
    if (states) {
        for (size_t i = 0; i < saved.size(); ++i) states[i] = saved[i];
    }
    // Recalculates with the states and the last parameter put back. A failure here also fails the
    // call, although the sensitivities are already written.
    evaluate();
    return failed ? EvaluationFailed(model) : 1;
}
