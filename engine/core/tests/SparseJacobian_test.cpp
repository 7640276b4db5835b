// The implicit methods' sparse Jacobians: the dependencies found from the
// instruction lists against a numpy difference Jacobian of the same small
// models (data/sparsity_reference.txt, made by the script beside it), the
// choice and its log line, and a table of (model, method, dense or sparse)
// whose runs end on the same states within the tolerance.
#include <cmath>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "testing/engine/EngineTestSupport.h"
#include "engine/ContinuousSystem.h"
#include "engine/SparseJacobian.h"
#include "engine/RungeKuttaMethods.h"
#include "engine/VariableStepMethods.h"

namespace {

// A model of named instructions in a simulator of its own: its states,
// rates and the other slices are the continuous system's model storage;
// constants and temporaries are the model's.
struct InstructionModel {
    Simulator sim;
    std::deque<double> values;

    InstructionModel(int s, int d, int a, std::vector<double> initial, int c = 0) {
        EXPECT_EQ(cs().AllocateStates(s, d, a, c), 1);
        for (size_t i = 0; i < initial.size(); ++i)
            cs().GetInitialValueVector()[i] = initial[i];
    }
    ~InstructionModel() { sim.SetIntegrationMethod(nullptr); }
    ContinuousSystem& cs() { return *sim.GetContinuousSystem(); }
    const ContinuousSlices& M() { return cs().GetModelSlices(); }
    double* Constant(double v) { return &values.emplace_back(v); }
    double* Temporary() { return &values.emplace_back(0.0); }
    void Add(const wchar_t* kind, double* d, double* a, double* b = nullptr) {
        EXPECT_NE(cs().GetBlock(kContinuousDynamicBlock)->AddInstructionByName(kind, d, a, b, 1), nullptr);
    }

    // A run from 0 to finish; 2 at a normal end.
    int Run(IntegrationMethod& method, double finish) {
        sim.startTime = 0.0;
        sim.finishTime = finish;
        sim.SetIntegrationMethod(&method);
        if (sim.InitializeRun() != 1) return -1;
        int last = -1;
        for (int guard = 0; guard < 1000000; ++guard) {
            last = sim.StepToNextOutput();
            if (last != 1) break;
        }
        return last;
    }
    std::vector<double> States(int count) {
        const double* v = cs().GetStateVector();
        return {v, v + count};
    }
};

// The benchmarks' chain of masses (bench/support/MassChain.h) with k = 1,
// c = 0.1, m = 1, the last mass displaced by 1: its instructions, into a
// model of 2 masses states.
void BuildChain(InstructionModel& model, int masses) {
    double* x = model.M().independentStates;
    double* v = x + masses;
    double* rate = model.M().independentRates;
    double* k = model.Constant(1.0);
    double* c = model.Constant(0.1);
    std::vector<double*> force(static_cast<size_t>(masses));
    for (int j = 0; j < masses; ++j) {
        double* kx = model.Temporary();
        double* cv = model.Temporary();
        force[size_t(j)] = model.Temporary();
        if (j == 0) {
            model.Add(L"mul", kx, k, x);
            model.Add(L"mul", cv, c, v);
        } else {
            double* dx = model.Temporary();
            double* dv = model.Temporary();
            model.Add(L"sub", dx, x + j, x + j - 1);
            model.Add(L"sub", dv, v + j, v + j - 1);
            model.Add(L"mul", kx, k, dx);
            model.Add(L"mul", cv, c, dv);
        }
        model.Add(L"add", force[size_t(j)], kx, cv);
    }
    for (int i = 0; i < masses; ++i) {
        model.Add(L"mov", rate + i, v + i);
        if (i + 1 < masses)
            model.Add(L"sub", rate + masses + i, force[size_t(i) + 1], force[size_t(i)]);
        else
            model.Add(L"inv", rate + masses + i, force[size_t(i)]);
    }
}

std::unique_ptr<InstructionModel> Chain(int masses) {
    std::vector<double> initial(size_t(2 * masses), 0.0);
    initial[size_t(masses - 1)] = 1.0;
    auto m = std::make_unique<InstructionModel>(2 * masses, 0, 0, initial);
    BuildChain(*m, masses);
    return m;
}

// x0' = sin(x1 x2) - x0, x1' = x0^2 + exp(x3), x2' = x2 / x3, x3' = -x3.
std::unique_ptr<InstructionModel> Nonlinear() {
    auto m = std::make_unique<InstructionModel>(4, 0, 0, std::vector<double>{0.3, 0.7, -1.1, 0.5});
    double* x = m->M().independentStates;
    double* r = m->M().independentRates;
    double* t0 = m->Temporary();
    double* t1 = m->Temporary();
    double* t2 = m->Temporary();
    double* t3 = m->Temporary();
    m->Add(L"mul", t0, x + 1, x + 2);
    m->Add(L"sin", t1, t0);
    m->Add(L"sub", r + 0, t1, x + 0);
    m->Add(L"pw2", t2, x + 0);
    m->Add(L"exp", t3, x + 3);
    m->Add(L"add", r + 1, t2, t3);
    m->Add(L"div", r + 2, x + 2, x + 3);
    m->Add(L"inv", r + 3, x + 3);
    return m;
}

// `copies` of: x0' = z x1, x1' = -x0, loop output 0.2 cos(z) + x0.
std::unique_ptr<InstructionModel> Loop(int copies = 1) {
    std::vector<double> initial;
    for (int i = 0; i < copies; ++i)
        initial.push_back(0.4 + 0.01 * i);
    for (int i = 0; i < copies; ++i)
        initial.push_back(-0.3);
    for (int i = 0; i < copies; ++i)
        initial.push_back(0.8);
    // States: x0 of every copy, then x1 of every copy.
    auto m = std::make_unique<InstructionModel>(2 * copies, 0, copies, initial);
    double* x = m->M().independentStates;
    double* r = m->M().independentRates;
    double* z = m->M().algebraicLoopInputs;
    double* zo = m->M().algebraicLoopOutputs;
    double* fifth = m->Constant(0.2);
    for (int i = 0; i < copies; ++i) {
        double* x0 = x + i;
        double* x1 = x + copies + i;
        m->Add(L"mul", r + i, z + i, x1);
        m->Add(L"inv", r + copies + i, x0);
        double* cz = m->Temporary();
        double* scaled = m->Temporary();
        m->Add(L"cos", cz, z + i);
        m->Add(L"mul", scaled, fifth, cz);
        m->Add(L"add", zo + i, scaled, x0);
    }
    return m;
}

// `copies` of: x0' = -x0, the dependent state q = x0^2, x1' = q'.
std::unique_ptr<InstructionModel> Dependent(int copies = 1) {
    std::vector<double> initial(size_t(3 * copies), 0.0);
    for (int i = 0; i < copies; ++i)
        initial[size_t(i)] = 0.6 + 0.01 * i;
    auto m = std::make_unique<InstructionModel>(2 * copies, copies, 0, initial);
    double* x = m->M().independentStates;
    double* r = m->M().independentRates;
    for (int i = 0; i < copies; ++i) {
        m->Add(L"inv", r + i, x + i);
        m->Add(L"pw2", m->M().dependentStates + i, x + i);
        m->Add(L"mov", r + copies + i, m->M().dependentRates + i);
    }
    return m;
}

// `copies` pendulums of length 1 from rest at (1, 0), each held by its
// index-3 constraint x^2 + y^2 - 1 = 0 with the multiplier l: x' = u,
// y' = v, u' = -l x, v' = -l y - g. The velocities are index-2 unknowns.
std::unique_ptr<InstructionModel> Pendulums(int copies) {
    std::vector<double> initial(size_t(5 * copies), 0.0);
    for (int k = 0; k < copies; ++k)
        initial[size_t(4 * k)] = 1.0;
    auto m = std::make_unique<InstructionModel>(4 * copies, 0, 0, initial, copies);
    double* g = m->Constant(9.81);
    double* one = m->Constant(1.0);
    for (int k = 0; k < copies; ++k) {
        double* s = m->M().independentStates + 4 * k;
        double* r = m->M().independentRates + 4 * k;
        double* l = m->M().constraintInputs + k;
        double* lx = m->Temporary();
        double* ly = m->Temporary();
        double* up = m->Temporary();
        double* xx = m->Temporary();
        double* yy = m->Temporary();
        double* sum = m->Temporary();
        m->Add(L"mov", r + 0, s + 2);
        m->Add(L"mov", r + 1, s + 3);
        m->Add(L"mul", lx, l, s + 0);
        m->Add(L"inv", r + 2, lx);
        m->Add(L"mul", ly, l, s + 1);
        m->Add(L"inv", up, ly);
        m->Add(L"sub", r + 3, up, g);
        m->Add(L"pw2", xx, s + 0);
        m->Add(L"pw2", yy, s + 1);
        m->Add(L"add", sum, xx, yy);
        m->Add(L"sub", m->M().constraintOutputs + k, sum, one);
    }
    return m;
}

// The stored entries "model row column" by model.
std::map<std::string, std::set<std::pair<int, int>>> ReferencePatterns() {
    std::ifstream file(std::string(ENGINE_SOURCE_DIR) + "/core/tests/data/sparsity_reference.txt");
    std::map<std::string, std::set<std::pair<int, int>>> patterns;
    std::string name;
    int row, column;
    while (file >> name >> row >> column)
        patterns[name].insert({row, column});
    return patterns;
}

std::set<std::pair<int, int>> Entries(const SystemDependencies& found, int rows) {
    std::set<std::pair<int, int>> entries;
    for (int j = 0; j < int(found.rowsOfInput.size()); ++j)
        for (int i : found.rowsOfInput[size_t(j)])
            if (i < rows) entries.insert({i, j});
    return entries;
}

} // namespace

class SparseJacobianTest : public EngineTest {};

TEST_F(SparseJacobianTest, DependenciesFromTheInstructionListsAreTheDifferenceJacobiansPattern) {
    const auto reference = ReferencePatterns();
    ASSERT_EQ(reference.size(), 5u);
    struct Case {
        const char* name;
        std::function<std::unique_ptr<InstructionModel>()> make;
        bool loopsInside;
        int rows; // the outputs compared (the rates alone with the loops inside)
    };
    const Case cases[] = {
        {"chain", [] { return Chain(3); }, false, 6},
        {"nonlinear", [] { return Nonlinear(); }, false, 4},
        {"loop", [] { return Loop(); }, false, 3},
        {"loop-inside", [] { return Loop(); }, true, 2},
        {"dependent", [] { return Dependent(); }, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<InstructionModel> model = c.make();
        SystemDependencies found;
        std::wstring reason;
        ASSERT_TRUE(FindSystemDependencies(model->cs(), c.loopsInside, found, reason)) << reason.size();
        std::set<std::pair<int, int>> entries = Entries(found, c.rows);
        if (c.loopsInside) {
            // The loop input is no input then.
            std::erase_if(entries, [](const std::pair<int, int>& e) { return e.second >= 2; });
        }
        EXPECT_EQ(entries, reference.at(c.name));
    }
}

TEST_F(SparseJacobianTest, ModelsThatCannotBeFollowedStayDenseWithTheirReason) {
    std::unique_ptr<InstructionModel> model = Nonlinear();
    model->Add(L"mar", model->Temporary(), model->M().independentStates, model->Constant(2.0));
    SystemDependencies found;
    std::wstring reason;
    EXPECT_FALSE(FindSystemDependencies(model->cs(), false, found, reason));
    EXPECT_EQ(reason, L"the instruction lists cannot be followed at mar");
}

// Each (model, method) runs with the Jacobian set to dense and chosen by
// itself (sparse for these sizes); the final states agree within the
// tolerance, and the log names the choice.
TEST_F(SparseJacobianTest, SparseAndDenseRunsEndOnTheSameStates) {
    struct Case {
        const char* model;
        std::function<std::unique_ptr<InstructionModel>()> make;
        int states;
        const char* method;
        const wchar_t* logged;
        size_t index2 = 0; // the modified BDF method's index-2 states
    };
    const Case cases[] = {
        {"chain of 30", [] { return Chain(30); }, 60, "VodeAdams", L"Vode Adams: sparse Jacobian, 60 unknowns"},
        {"chain of 30", [] { return Chain(30); }, 60, "BDF", L"BDF: sparse Jacobian, 60 unknowns"},
        {"chain of 30", [] { return Chain(30); }, 60, "MeBDFi", L"MeBDFi: sparse Jacobian, 60 unknowns"},
        {"20 loops", [] { return Loop(20); }, 40, "VodeAdams", L"Vode Adams: sparse Jacobian, 40 unknowns"},
        {"20 loops", [] { return Loop(20); }, 40, "BDF", L"BDF: sparse Jacobian, 60 unknowns"},
        {"20 loops", [] { return Loop(20); }, 40, "MeBDFi", L"MeBDFi: sparse Jacobian, 60 unknowns"},
        {"20 dependent states", [] { return Dependent(20); }, 40, "BDF", L"BDF: sparse Jacobian, 60 unknowns"},
        {"20 dependent states", [] { return Dependent(20); }, 40, "MeBDFi", L"MeBDFi: sparse Jacobian, 60 unknowns"},
        // The solver's order of the unknowns: the velocities after the
        // positions, the multipliers last.
        {"8 pendulums", [] { return Pendulums(8); }, 32, "MeBDFi", L"MeBDFi: sparse Jacobian, 40 unknowns", 16},
    };
    const double tolerance = 1e-8;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.method);
        std::vector<double> ends[2];
        for (int dense = 1; dense >= 0; --dense) {
            CapturedMessages().clear();
            std::unique_ptr<InstructionModel> model = c.make();
            std::unique_ptr<IntegrationMethod> method;
            const SparseJacobianPlan* plan = nullptr;
            if (std::string(c.method) == "VodeAdams") {
                auto vode = std::make_unique<VodeAdams>(&model->sim);
                vode->AbsoluteTolerance = vode->RelativeTolerance = tolerance;
                vode->DenseJacobian = dense;
                plan = &vode->GetJacobianPlan();
                method = std::move(vode);
            } else {
                std::unique_ptr<BDFFamily> bdf;
                if (std::string(c.method) == "BDF")
                    bdf = std::make_unique<BDFMethod>(&model->sim);
                else
                    bdf = std::make_unique<MeBDFiMethod>(&model->sim);
                bdf->AbsoluteTolerance = bdf->RelativeTolerance = tolerance;
                bdf->AlgebraicAbsoluteTolerance = bdf->AlgebraicRelativeTolerance = tolerance;
                bdf->DenseJacobian = dense;
                plan = &bdf->GetJacobianPlan();
                method = std::move(bdf);
            }
            ASSERT_EQ(model->Run(*method, 5.0), 2);
            EXPECT_EQ(plan->IsSparse(), dense == 0);
            if (auto* mebdfi = dynamic_cast<MeBDFiMethod*>(method.get()))
                EXPECT_EQ(mebdfi->GetIndex2States().size(), c.index2);
            const std::vector<std::wstring> logs = CapturedTexts(kSimulatorLog);
            ASSERT_FALSE(logs.empty());
            if (dense)
                EXPECT_NE(logs.front().find(L"dense Jacobian (set to dense)"), std::wstring::npos);
            else
                EXPECT_EQ(logs.front().rfind(c.logged, 0), 0u) << logs.front().size();
            ends[dense] = model->States(c.states);
        }
        ASSERT_EQ(ends[0].size(), ends[1].size());
        for (size_t i = 0; i < ends[0].size(); ++i)
            EXPECT_NEAR(ends[0][i], ends[1][i], 1e3 * tolerance * (1.0 + std::fabs(ends[1][i]))) << i;
    }
}

// A method run again on a model of another pattern (the same number of
// states) uses the new pattern: its run is that of a fresh method.
TEST_F(SparseJacobianTest, ARunAfterAChangedModelUsesItsOwnPattern) {
    const double tolerance = 1e-8;
    std::unique_ptr<InstructionModel> chain = Chain(30);
    VodeAdams fresh(&chain->sim);
    fresh.AbsoluteTolerance = fresh.RelativeTolerance = tolerance;
    ASSERT_EQ(chain->Run(fresh, 5.0), 2);

    // The same states, first as independent decays, then as the chain.
    std::unique_ptr<InstructionModel> model = Chain(30);
    VodeAdams method(&model->sim);
    method.AbsoluteTolerance = method.RelativeTolerance = tolerance;
    model->cs().ClearInstructions();
    double* rate = model->Constant(-0.5);
    for (int i = 0; i < 60; ++i)
        model->Add(L"mul", model->M().independentRates + i, rate, model->M().independentStates + i);
    ASSERT_EQ(model->Run(method, 5.0), 2);
    EXPECT_EQ(method.GetJacobianPlan().Pattern().NonZeros(), 60);
    model->cs().ClearInstructions();
    BuildChain(*model, 30);
    ASSERT_EQ(model->Run(method, 5.0), 2);
    EXPECT_EQ(method.GetJacobianPlan().Pattern().NonZeros(), fresh.GetJacobianPlan().Pattern().NonZeros());
    EXPECT_EQ(method.GetSolverEvaluations(), fresh.GetSolverEvaluations());
    EXPECT_EQ(model->States(60), chain->States(60));
}

namespace {

// x0' = -x0, xi' = x(i-1) - xi from x = (1, 0, 0, ...): xi(t) = t^i e^-t / i!.
// Null when the states cannot be allocated.
std::unique_ptr<InstructionModel> Cascade(int n) {
    auto m = std::make_unique<InstructionModel>(n, 0, 0, std::vector<double>{});
    if (m->cs().GetModelLength() != n) return nullptr;
    m->cs().GetInitialValueVector()[0] = 1.0;
    double* x = m->M().independentStates;
    double* r = m->M().independentRates;
    m->Add(L"inv", r, x);
    for (int i = 1; i < n; ++i)
        m->Add(L"sub", r + i, x + i - 1, x + i);
    return m;
}

} // namespace

// A system of more states than a matrix can hold as N x N (46 340) gets no
// Jacobian matrices and runs with every method that needs no dense
// Jacobian; a method set to a dense one, and a model whose Jacobian blocks
// would fill the matrices, are refused with the system's text before
// anything that size is allocated.
TEST_F(SparseJacobianTest, ASystemTooLargeForDenseMatricesRunsWithoutThem) {
    constexpr int kStates = 50000;
    struct Case {
        const char* method;
        int dense;
        bool ownJacobian;
        bool runs;
    };
    const Case cases[] = {
        {"RungeKutta4", 0, false, true}, {"VodeAdams", 0, false, true}, {"BDF", 0, false, true},
        {"MeBDFi", 0, false, true},      {"VodeAdams", 1, false, false}, {"BDF", 1, false, false},
        {"RungeKutta4", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + (c.dense ? " dense" : "") + (c.ownJacobian ? " own Jacobian" : ""));
        CapturedMessages().clear();
        std::unique_ptr<InstructionModel> model = Cascade(kStates);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->cs().GetJacobianMatrix()->GetElementCount(), 0);
        EXPECT_EQ(model->cs().GetJacobianValidElementsMatrix()->GetElementCount(), 0);
        if (c.ownJacobian) {
            double* x = model->M().independentStates;
            EXPECT_NE(model->cs().AddJacobianInstruction(L"mov", model->Temporary(), x, nullptr, 1), nullptr);
        }
        std::unique_ptr<IntegrationMethod> method;
        const double tolerance = 1e-8;
        if (std::string(c.method) == "RungeKutta4") {
            auto rk = std::make_unique<RungeKutta4>(&model->sim);
            rk->StepSize = 0.01;
            method = std::move(rk);
        } else if (std::string(c.method) == "VodeAdams") {
            auto vode = std::make_unique<VodeAdams>(&model->sim);
            vode->AbsoluteTolerance = vode->RelativeTolerance = tolerance;
            vode->DenseJacobian = c.dense;
            method = std::move(vode);
        } else {
            std::unique_ptr<BDFFamily> bdf;
            if (std::string(c.method) == "BDF")
                bdf = std::make_unique<BDFMethod>(&model->sim);
            else
                bdf = std::make_unique<MeBDFiMethod>(&model->sim);
            bdf->AbsoluteTolerance = bdf->RelativeTolerance = tolerance;
            bdf->DenseJacobian = c.dense;
            method = std::move(bdf);
        }
        const int result = model->Run(*method, 1.0);
        if (c.runs) {
            ASSERT_EQ(result, 2) << (CapturedTexts(kSimulatorError).empty() ? std::wstring()
                                                                             : CapturedTexts(kSimulatorError)[0]);
            const std::vector<double> x = model->States(4);
            const double e = std::exp(-1.0);
            const double exact[] = {e, e, e / 2.0, e / 6.0};
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(x[size_t(i)], exact[i], 1e-5) << i;
        } else {
            EXPECT_NE(result, 2);
            const std::vector<std::wstring> errors = CapturedTexts(kSimulatorError);
            ASSERT_FALSE(errors.empty());
            EXPECT_EQ(errors.front(), kJacobianMemoryText);
        }
    }
}
