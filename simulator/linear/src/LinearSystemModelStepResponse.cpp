// The step-response simulation of a linear subsystem: its A, B, C, D become
// engine instructions driven by a unit step (x' = A x + B u, or x(k+1) =
// A x(k) + B u for a discrete system; y = C x + D u), integrated with one
// of the engine's methods on the model's own simulator.
//
// The engine reads a matrix operand through a record of its values, rows
// and columns (SimulationVariable); each matrix of the model has one record
// over its values.
#include <new>

#include "engine/AdamsBashforth2Method.h"
#include "engine/BackwardEulerMethod.h"
#include "engine/ContinuousSystem.h"
#include "engine/DiscreteSystem.h"
#include "engine/EngineExports.h"
#include "engine/EulerMethod.h"
#include "engine/RungeKuttaMethods.h"
#include "engine/SimulationVariable.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "engine/VariableStepMethods.h"
#include "foundation/MyMatrix.h"
#include "linear/LinearSystemModel.h"
#include "model/Variable.h"

namespace {

// The line number the step-response instructions carry in error reports.
constexpr int kStepResponseLine = -1;

// Tolerances of the variable-step methods and the step of the fixed-step
// ones.
constexpr double kStepResponseTolerance = 1e-6;
// Used by the methods with indices 4 to 8; the others get the tolerances instead.
constexpr double kStepResponseStepSize = 0.01;

// A template, because the tolerances are set through the concrete method type before the pointer
// is turned into the common base. A null method passes through, which lets the caller test for
// failure once.
template <class Method> IntegrationMethod* WithStepTolerances(Method* method) {
    if (method) {
        method->AbsoluteTolerance = kStepResponseTolerance;
        method->RelativeTolerance = kStepResponseTolerance;
    }
    return method;
}

// The same pattern for methods with a SetStepSize; null passes through here too.
template <class Method> IntegrationMethod* WithFixedStep(Method* method) {
    if (method) method->SetStepSize(kStepResponseStepSize);
    return method;
}

// The method of a build's index with its settings; null for an index
// outside 0..9 or a method that could not be made.
IntegrationMethod* CreateStepResponseMethod(int simulator, int index) {
    switch (index) {
        case 0:
            return WithStepTolerances(CreateGetAndSetBDFMethod(simulator));
        case 1:
            return WithStepTolerances(CreateGetAndSetVodeAdams(simulator));
        case 2:
            return WithStepTolerances(CreateGetAndSetRungeFehlberg(simulator));
        case 3:
            return WithStepTolerances(CreateGetAndSetRungeKutta8(simulator));
        case 4:
            return WithFixedStep(CreateGetAndSetRungeKutta4(simulator));
        case 5:
            return WithFixedStep(CreateGetAndSetRungeKutta2(simulator));
        case 6:
            return WithFixedStep(CreateGetAndSetAdamsBashforth2(simulator));
        case 7:
            return WithFixedStep(CreateGetAndSetEulerMethod(simulator));
        case 8: {
            // The step is a plain field in this class, so WithFixedStep, which calls SetStepSize,
            // can't be used.
            BackwardEuler* method = CreateGetAndSetBackwardEulerMethod(simulator);
            if (method) method->StepSize = kStepResponseStepSize;
            return method;
        }
        case 9:
            return WithStepTolerances(CreateGetAndSetMeBDFiMethod(simulator));
        default:
            return nullptr;
    }
}

MyString StepFormat(const wchar_t* format, int i) {
    MyString text;
    text.Format(format, i);
    return text;
}

// The two-index form names matrix elements: L"A[%d,%d]" with 2 and 1 gives A[2,1]. Indices in
// names count from 1, while storage offsets count from 0.
MyString StepFormat(const wchar_t* format, int i, int j) {
    MyString text;
    text.Format(format, i, j);
    return text;
}

}  // namespace

// The engine's records of the thirteen matrices, in their order.
struct LinearSystemModel::StepResponseRecords {
    // The instructions keep the addresses of these records as operands, so the records belong to
    // the model and must live as long as the instructions do, not just during the build.
    SimulationVariable input, output, states, rates, initialStates, a, b, c, d, cx, du, ax, bu;
};

// Defined here because the record type is complete only in this file; the owning pointer can be
// declared elsewhere without knowing its content.
void LinearSystemModel::StepResponseRecordsDeleter::operator()(StepResponseRecords* records) const { delete records; }

// A build that reuses the simulator sets this back to -1, and only a discrete build then gives it
// a new index.
int LinearSystemModel::GetDiscreteSystemIndex() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    return discreteSystemIndex;
}

// Turns the subsystem into a runnable model: it empties the simulator, chooses the method, creates
// matrices and variables, binds them to the engine's vectors and then adds the instructions.
// Returns 1 when all of this worked and 0 otherwise. A failure after the simulator was emptied
// does not bring the former model back, so RunStepResponse should follow only a result of 1.
int LinearSystemModel::BuildStepResponseModel(LinearSubSystem* subSystem, int methodIndex) {
    OperationLock lock(*this);
    if (!subSystem || !subSystem->GetSystem()) return 0;
    // The model's content is replaced only while no run of it goes on.
    if (!lock.Held() || IsBusy()) return 0;
    LinearSystem& system = *subSystem->GetSystem();

    int simulator = GetSimulatorIndex();
    if (simulator >= 0) {
        // The old instructions point into the step matrices and records, so they have to go before
        // the matrices are deleted further down.
        WithSimulator([&](Simulator& engine) {
            engine.ClearInstructions();
            if (discreteSystemIndex >= 0) engine.DeleteDiscreteSystem(discreteSystemIndex);
        });
        discreteSystemIndex = -1;
    } else {
        simulator = CreateSimulator();
        if (simulator < 0) return 0;
        // The simulator reports to this model's log like any model's.
        SetSimulatorAndPlotManager(GetModelIndex(), simulator, GetPlotManagerIndex());
    }
    // The methods of an earlier build are removed first, so the one created next is the
    // simulator's only choice.
    ClearIntegrationMethodsWithSimulator(simulator);
    // An index outside 0..9 ends the build here, before the model's variables are cleared.
    if (!CreateStepResponseMethod(simulator, methodIndex)) return 0;

    // The clear brings the model's own time variable back under the new
    // name; it closes the model's dialogs with the lock released meanwhile.
    MyString timeName;
    timeName.Format(L"%s %s", subSystem->GetName().GetString(), L"time");
    SetTimeVariableName(timeName);
    Clear(lock.Simulation(), 1);

    // The unreduced order sizes everything below. It may be 0 for a pure gain; the loops over the
    // states then do nothing and only D links input and output.
    const int n = system.GetMatrixUnreducedOrder();
    const bool isDiscrete = subSystem->IsDiscrete() != 0;
    DeleteStepMatrices();
    stepInput = new MyMatrix(1, 1);
    stepOutput = new MyMatrix(1, 1);
    stepA = new MyMatrix(n, n);
    stepB = new MyMatrix(n, 1);
    stepC = new MyMatrix(1, n);
    stepD = new MyMatrix(1, 1);
    stepCx = new MyMatrix(1, 1);
    stepDu = new MyMatrix(1, 1);
    stepAx = new MyMatrix(n, 1);
    stepBu = new MyMatrix(n, 1);

    // The variables, in the order of their lists' tables.
    auto add = [&](int list, int number, double* storage, char letter, int interesting, const MyString& name) {
        // The lambda creates a variable, appends it to its list and names it. A null storage means
        // that the values are attached later, and a null result is passed on for the caller to
        // test.
        Variable* variable = Variables().AppendVariable(list, new Variable(number, storage, kArithmeticReal, letter, interesting));
        if (variable) variable->AddAliasName(name);
        return variable;
    };
    // Failed entries stay in these lists as null, so that index i keeps belonging to state i + 1
    // when the storage is bound below.
    std::vector<Variable*> initials, states, rates;
    for (int i = 1; i <= n; ++i)
        initials.push_back(add(kListInitials, i - 1, nullptr, 'I', 1, StepFormat(L"x_init[%d]", i)));
    // k numbers the matrix parameters without gaps through A, B, C and D. For n = 2, A takes 0 to
    // 3, B 4 and 5, C 6 and 7, and D 8. A is stored by rows, so A[2,1] lies at offset (2 - 1) * 2
    // + 0 = 2.
    int k = 0;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j, ++k)
            add(kListParameters, k, stepA->values + (i - 1) * n + (j - 1), 'P', 0, StepFormat(L"A[%d,%d]", i, j));
    }
    for (int i = 1; i <= n; ++i, ++k) add(kListParameters, k, stepB->values + (i - 1), 'P', 0, StepFormat(L"B[%d]", i));
    for (int i = 1; i <= n; ++i, ++k) add(kListParameters, k, stepC->values + (i - 1), 'P', 0, StepFormat(L"C[%d]", i));
    add(kListParameters, k, stepD->values, 'P', 0, MyString(L"D"));
    // Input and output share the storage of their 1 by 1 matrices, so what an instruction writes
    // there is at once the variable's value.
    add(kListVariables, 1, stepInput->values, 'V', 0, MyString(L"u"));
    add(kListVariables, 2, stepOutput->values, 'V', 0, subSystem->VariableName(CurveVariable::StepResponse));
    double* timeAxis = nullptr;
    // The plotted time is a variable of its own, apart from the simulation time, because a
    // continuous response is shifted by the dead time.
    if (Variable* variable = add(kListVariables, 3, nullptr, 'V', 0,
                                 subSystem->VariableName(CurveVariable::StepResponseTime))) {
        timeAxis = variable->AllocateValues();
        if (timeAxis) *timeAxis = 0.0;
    }
    double* deadTime = nullptr;
    if (Variable* variable = add(kListParameters, 4, nullptr, 'P', 0, MyString(L"DeadTime"))) {
        deadTime = variable->AllocateValues();
        // The dead time is copied at build time; a later change reaches the time axis only through
        // a new build.
        if (deadTime) *deadTime = SelectedDeadTime();
    }
    double* time = SimulationTime();
    // States and rates start without storage, since the engine's vectors don't exist until the
    // allocation below.
    for (int i = 1; i <= n; ++i) states.push_back(add(kListIndependentStates, i - 1, nullptr, 's', 0, StepFormat(L"x[%d]", i)));
    for (int i = 1; i <= n; ++i)
        rates.push_back(add(kListIndependentRates, i - 1, nullptr, 'R', 0,
                            StepFormat(isDiscrete ? L"nextx[%d]" : L"xdot[%d]", i)));

    // The engine's vectors.
    double* stateVector = nullptr;
    double* rateVector = nullptr;
    double* initialVector = nullptr;
    bool allocated;
    // A discrete system has no continuous states, so the general allocation gets zeros and the n
    // states go to the discrete system. Its rate vector holds the next state x(k+1), not a
    // derivative, hence the name nextx above.
    if (isDiscrete) {
        allocated = WithSimulator(false, [&](Simulator& engine) {
            if (engine.AllocateStatesAndRates(0, 0, 0, 0) == 0) return false;
            discreteSystemIndex = engine.FindOrCreateDiscreteSystem(L"Discrete System", 0);
            if (discreteSystemIndex < 0 || !engine.GetDiscreteSystem(discreteSystemIndex) ||
                engine.AllocateDiscreteStatesAndRates(discreteSystemIndex, n) == 0)
                return false;
            stateVector = engine.GetDiscreteStates(discreteSystemIndex);
            rateVector = engine.GetDiscreteRates(discreteSystemIndex);
            initialVector = engine.GetInitialDiscreteStates(discreteSystemIndex);
            return true;
        });
    } else {
        // The n independent states are allocated along with whatever the model's other state and
        // loop lists contain, and the three vectors are then taken from the continuous system.
        allocated = WithSimulator(false, [&](Simulator& engine) {
            if (engine.AllocateStatesAndRates(n, Variables().GetVariableList(kListDependentStates).GetCount(),
                                              Variables().GetVariableList(kListAlgebraicLoopInputs).GetCount(),
                                              Variables().GetVariableList(kListConstraintInputs).GetCount()) == 0)
                return false;
            const ContinuousSystem& continuous = *engine.GetContinuousSystem();
            stateVector = continuous.GetModelSlices().independentStates;
            rateVector = continuous.GetModelSlices().independentRates;
            initialVector = continuous.GetInitialValueVector();
            return true;
        });
    }
    // With n = 0 the vectors may be null, so they are required only when there are states.
    if (!allocated || !time || !timeAxis || !deadTime || (n > 0 && (!stateVector || !rateVector || !initialVector))) {
        GetLog().LogError(L"Error Allocating memory");
        return 0;
    }
    Variables().FetchSimulatorVectors();

    // Every state starts at rest.
    for (int i = 0; i < n; ++i) {
        // Each variable is bound to its element of the engine's vector, so variable x[1] and the
        // first engine state are the same number. The initial value is zeroed even where the
        // variable is missing.
        if (initials[i]) initials[i]->SetValueStorage(initialVector + i);
        initialVector[i] = 0.0;
        if (states[i]) states[i]->SetValueStorage(stateVector + i);
        if (rates[i]) rates[i]->SetValueStorage(rateVector + i);
    }
    // The instructions read the states and write the rates through these matrices, so they can be
    // made only once the engine's vectors are known.
    stepStates = new MyMatrix(stateVector, n, 1);
    stepRates = new MyMatrix(rateVector, n, 1);
    stepInitialStates = new MyMatrix(initialVector, n, 1);

    // A system without matrices leaves them zero (GetABCD says so itself).
    system.GetABCD(stepA->values, n * n, stepB->values, n, stepC->values, n, stepD->values, 1);

    // Instructions take addresses, not numbers, so the step height of 1 needs storage that
    // outlives this method.
    double* amplitude = AddOwnedConstant(1.0);
    if (!amplitude) {
        GetLog().LogError(L"Error Allocating memory");
        return 0;
    }

    // The engine's records of the matrices.
    if (!stepRecords) stepRecords.reset(new (std::nothrow) StepResponseRecords);
    if (!stepRecords) {
        GetLog().LogError(L"Error Allocating memory");
        return 0;
    }
    // Matrix instructions need the dimensions as well as the values, so their operand is the
    // address of a record passed as a slot. For n = 2 the record of B gets 2 rows, 1 column and
    // capacity 2. The records are reused between builds, so every field is written again for the
    // new matrices.
    auto over = [](SimulationVariable& record, MyMatrix* matrix) {
        record.values = matrix->values;
        record.rows = matrix->rows;
        record.columns = matrix->columns;
        record.capacity = matrix->rows * matrix->columns;
        return AsSlot(&record);
    };
    StepResponseRecords& r = *stepRecords;
    double* const ax = over(r.ax, stepAx);
    double* const a = over(r.a, stepA);
    double* const x = over(r.states, stepStates);
    double* const bu = over(r.bu, stepBu);
    double* const b = over(r.b, stepB);
    double* const u = over(r.input, stepInput);
    double* const xNext = over(r.rates, stepRates);
    double* const cx = over(r.cx, stepCx);
    double* const c = over(r.c, stepC);
    // These four are filled although no slot is kept, so that no record still points to a deleted
    // matrix of an earlier build.
    over(r.output, stepOutput);
    over(r.initialStates, stepInitialStates);
    over(r.d, stepD);
    over(r.du, stepDu);

    // The 1 by 1 matrices are also used as plain numbers: mov, mul and add take the value's
    // address, while mmul takes the record's slot. Mixing up the two would make the engine read a
    // record as a number.
    double* const uValue = stepInput->values;
    double* const yValue = stepOutput->values;
    WithSimulator([&](Simulator& engine) {
        if (isDiscrete) {
            const int d = discreteSystemIndex;
            // Each instruction names its target first. The products must come before the sums that
            // use them. With A = 0.5, B = 1, C = 1, D = 0 and u = 1, the state runs 0, 1, 1.5 and
            // y follows it.
            engine.AddDiscreteInstruction(d, L"mov", uValue, amplitude, nullptr, kStepResponseLine);
            if (n >= 1) {
                engine.AddDiscreteInstruction(d, L"mmul", ax, a, x, kStepResponseLine);
                engine.AddDiscreteInstruction(d, L"mmul", bu, b, u, kStepResponseLine);
                engine.AddDiscreteInstruction(d, L"madd", xNext, ax, bu, kStepResponseLine);
                engine.AddDiscreteInstruction(d, L"mmul", cx, c, x, kStepResponseLine);
                engine.AddDiscreteInstruction(d, L"mul", stepDu->values, stepD->values, uValue, kStepResponseLine);
                engine.AddDiscreteInstruction(d, L"add", yValue, stepCx->values, stepDu->values, kStepResponseLine);
            } else {
                // Without states the matrix products would have empty operands, so the output is
                // just D times the step.
                engine.AddDiscreteInstruction(d, L"mul", yValue, stepD->values, uValue, kStepResponseLine);
            }
            if (DiscreteSystem* system = engine.GetDiscreteSystem(d))
                system->SetTimeInterval(subSystem->GetSampleTime());
            // The time axis of a discrete response is not shifted.
            engine.AddOutputInstruction(L"mov", timeAxis, time, nullptr, kStepResponseLine);
        } else {
            // The work is split by kind: the constant input is static, the rates needed for
            // integration are dynamic, and y and the time axis are output. With A = -2, B = 1, C =
            // 3 and D = 0, the rate at rest is 1 and y settles at 1.5, where x = 0.5 makes the
            // rate 0.
            engine.AddStaticInstruction(L"mov", uValue, amplitude, nullptr, kStepResponseLine);
            if (n >= 1) {
                engine.AddDynamicInstruction(L"mmul", ax, a, x, kStepResponseLine);
                engine.AddDynamicInstruction(L"mmul", bu, b, u, kStepResponseLine);
                engine.AddDynamicInstruction(L"madd", xNext, ax, bu, kStepResponseLine);
                engine.AddOutputInstruction(L"mmul", cx, c, x, kStepResponseLine);
                engine.AddOutputInstruction(L"mul", stepDu->values, stepD->values, uValue, kStepResponseLine);
                engine.AddOutputInstruction(L"add", yValue, stepCx->values, stepDu->values, kStepResponseLine);
            } else {
                engine.AddOutputInstruction(L"mul", yValue, stepD->values, uValue, kStepResponseLine);
            }
            // The delay only moves the time axis and the equations know nothing of it: with a dead
            // time of 2, the point simulated at time 0 is plotted at 2.
            engine.AddOutputInstruction(L"add", timeAxis, time, deadTime, kStepResponseLine);
        }
        // This comes last, after the complete set of instructions has been added.
        engine.InitializeWarp();
    });
    return 1;
}

// Runs the model left by BuildStepResponseModel from 0 to endTime. Returns 0 when the simulation
// lock can't be had in time or a run is going on, otherwise whether the engine's run succeeded.
int LinearSystemModel::RunStepResponse(double endTime) {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    const int simulator = GetSimulatorIndex();
    {
        SimulationLock lock;
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || IsBusy()) return 0;
        // endTime is simulated time, so a continuous response with endTime 10 and dead time 2 is
        // plotted from 2 to 12, plus the point stored at the origin.
        InitializeSimulatorTime(simulator, 0.0, endTime);
        SetSuppressPlotUpdates(1);
        if (SelectedDeadTime() > 0.0) {
            // The response starts at the origin and stays 0 up to the dead
            // time, where the simulated points begin.
            initializationMode = 0;
            // The clear comes before the store, so that the first point doesn't carry values left
            // by an earlier run; the variables have to be connected before a point can be stored.
            ClearComputedValues();
            ConnectVariables(1);
            StoreOutputPoint(1);
        }
    }
    // The start handler takes the simulation lock itself.
    OnStartSimulation(0, 0);
    // The 0 is the result when the simulator can't be reached.
    return WithSimulator(0, [](Simulator& engine) { return engine.RunSucceeded(); });
}
