// The exports of Dorrel.so as its callers call them: the mask exports as the
// host does, the run-time functions as a model's "dll" calls do, and models
// run by the engine with the generated submodel's layout, one of them on
// each of two threads at once.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/ContinuousSystem.h"
#include "engine/DllLibraryList.h"
#include "engine/RungeKuttaMethods.h"
#include "engine/Simulator.h"
#include "testing/MaskLibrary.h"

namespace {

using ModelFunction = int (*)(double*, int, double*, int, int);
using EntryPoint = int (*)();

// n, h, m, unipolar, linear, rate, momentum, fill 1, constants, no files.
std::vector<double> Vector(int n, int h, int m, double rate = 0.1) {
    return {double(n), double(h), double(m), 0, 0, rate, 0, 1, 1, 1, 0, 0};
}

struct DorrelSuite {
    static constexpr const char* kModuleFile = "Dorrel.so";
};

class DorrelExports : public testing_support::MaskModuleTest<DorrelSuite> {
protected:
    void SetUp() override {
        MaskModuleTest::SetUp();
        init = Export<ModelFunction>("DorrelInit");
        read = Export<ModelFunction>("DorrelRead");
        ASSERT_EQ(Export<EntryPoint>("InitializeRun")(), 0);
    }
    void TearDown() override {
        Export<EntryPoint>("InitializeRun")();
        MaskModuleTest::TearDown();
    }
    double Init(std::vector<double> vector, int* result = nullptr) {
        double id = -7;
        const int r = init(vector.data(), int(vector.size()), &id, 1, 1);
        if (result) *result = r;
        return id;
    }
    int Read(std::vector<double> in, std::vector<double>& out, int major = 0) {
        return read(in.data(), int(in.size()), out.data(), int(out.size()), major);
    }
    ModelFunction init = nullptr, read = nullptr;
};

} // namespace

TEST_F(DorrelExports, TheMaskTextsOfTheDefaultElement) {
    const std::string type = Get("GetTarskTypeText");
    EXPECT_EQ(type, "type DorrelNetwork\nports\nsignal in Input0;\nsignal out Output0;\nsignal in Output0_error;\nend;\n");
    const char* icon = Export<const char* (*)()>("GetTarskIconText")();
    EXPECT_EQ(std::string(icon).rfind(" icon bg\n  figures\n   rectangle 120.45188524565", 0), 0u);
    const std::string implementation = Get("GetTarskImplementationText");
    EXPECT_NE(implementation.find("\tdorrelId = dll('Dorrel.dll', 'DorrelInit', initInputs);\n"), std::string::npos);
    EXPECT_NE(implementation.find("\tOutput0 = dll('Dorrel.dll', 'DorrelRead', readInputs);\n"), std::string::npos);
    EXPECT_EQ(ShowEditor(), 0);
    // The host's text restores the settings and names.
    Set("SetTarskImplementationText",
        "/*\nNetworkName\t\"Net\"\nNrHiddenNeurons\t3\nInputNumber\t2\n\"u\"\n\"v\"\nOutputNumber\t1\n\"y\"\nNetworkEnd\n*/\n");
    EXPECT_EQ(Get("GetTarskTypeText"),
              "type DorrelNetwork\nports\nsignal in u;\nsignal in v;\nsignal out y;\nsignal in y_error;\nend;\n");
    EXPECT_NE(Get("GetTarskImplementationText").find("\treal hidden readInputs[4];\n\tinteger hidden dorrelId;\n"),
              std::string::npos);
    Set("SetTarskTypeText", "ignored");
    Set("SetTarskImplementationText", "/*\nNetworkName\t\"DorrelNetwork\"\nNrHiddenNeurons\t5\nInputNumber\t1\n"
                                      "\"Input0\"\nOutputNumber\t1\n\"Output0\"\nNetworkEnd\n*/\n");
}

// One network: n + m elements are layout A, 1 + n + m layout B.
TEST_F(DorrelExports, OneNetworksTwoLayouts) {
    ASSERT_EQ(Init(Vector(2, 3, 1)), 0);
    std::vector<double> a(1), b(1), c(1);
    EXPECT_EQ(Read({0.3, -0.4, 0.0}, a), 0);
    EXPECT_EQ(Read({99, 0.3, -0.4, 0.0}, b), 0);  // in[0] not used with one network
    EXPECT_EQ(a[0], b[0]);
    EXPECT_EQ(Read({0.5, 0.5, 0.0}, c), 0);
    EXPECT_NE(c[0], a[0]);
    // Without a major step the outputs are a function of the inputs.
    std::vector<double> again(1);
    EXPECT_EQ(Read({0.3, -0.4, 5.0}, again, 0), 0);
    EXPECT_EQ(again[0], a[0]);
    // A major step learns from the error before it evaluates.
    EXPECT_EQ(Read({0.3, -0.4, 5.0}, again, 1), 0);
    EXPECT_NE(again[0], a[0]);
}

TEST_F(DorrelExports, ThreeNetworksAreChosenByTheTruncatedIndex) {
    ASSERT_EQ(Init(Vector(1, 2, 1)), 0);
    ASSERT_EQ(Init(Vector(1, 2, 1)), 1);
    ASSERT_EQ(Init(Vector(1, 2, 1)), 2);
    std::vector<double> y(1), z(1);
    // Train network 2 only, then compare it with network 0.
    EXPECT_EQ(Read({2.9, 0.5, 1.0}, y, 1), 0);
    EXPECT_EQ(Read({2.0, 0.5, 0.0}, y), 0);
    EXPECT_EQ(Read({0.0, 0.5, 0.0}, z), 0);
    EXPECT_NE(y[0], z[0]);
    EXPECT_EQ(Read({1.5, 0.5, 0.0}, y), 0);
    EXPECT_EQ(y[0], z[0]);  // network 1 is untrained like network 0
}

TEST_F(DorrelExports, ShortLyingAndOutOfRangeCallsAnswerOne) {
    std::vector<double> y(2, -1.0);
    EXPECT_EQ(Read({0.5, 0.1}, y), 1);  // no network
    int result = 0;
    EXPECT_EQ(Init({2, 3, 1, 0, 0, 0.1, 0, 1, 1, 1, 0}, &result), -1);  // eleven elements
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Init({2e9, 3e9, 1, 0, 0, 0.1, 0, 1, 1, 1, 0, 0}, &result), -1);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Init({2, 0, 1, 0, 0, 0.1, 0, 1, 1, 1, 0, 0}, &result), -1);
    EXPECT_EQ(Init({2, 3, 2, 0, 0, 0.1, 0, 1, 1, 1, 0, 0}, &result), 0);
    EXPECT_EQ(Init({2, 3, 2, 0, 0, 0.1, 0, 1, 1, 1, 0, 0}, &result), 1);
    const double nan = std::nan("");
    for (double id : {-1.0, 2.0, 1e300, nan}) {
        y.assign(2, -1.0);
        EXPECT_EQ(Read({id, 0.1, 0.2, 0.3, 0.4}, y), 1) << id;
        EXPECT_EQ(y[0], -1.0);
    }
    y.assign(2, -1.0);
    EXPECT_EQ(Read({1, 0.1, 0.2, 0.3}, y), 1);  // cut short
    std::vector<double> one(1, -1.0);
    EXPECT_EQ(Read({1, 0.1, 0.2, 0.3, 0.4}, one), 1);  // fewer output slots than outputs
    EXPECT_EQ(one[0], -1.0);
    EXPECT_EQ(read(nullptr, 5, y.data(), 2, 0), 1);
    EXPECT_EQ(init(nullptr, 12, y.data(), 1, 0), 1);
    std::vector<double> vector = Vector(1, 1, 1);
    EXPECT_EQ(init(vector.data(), 12, nullptr, 1, 0), 1);
    EXPECT_EQ(Read({1, 0.1, 0.2, 0.3, 0.4}, y), 0);
}

namespace {

struct DorrelRun {
    int initialized = 0;
    int finished = 0;
    double id = -1;
    double earlyError = 0;  // mean |error| over the first 0.2 s
    double lateError = 0;   // ... and over the last 5 s
};

// The generated submodel's calls: DorrelInit on the twelve initial inputs,
// then DorrelRead with [id; x; delayed error] (layout B) every evaluation,
// learning the target sign * (1.5 + x^2) with x = sin(t).
DorrelRun RunDorrelModel(double sign) {
    DorrelRun run;
    Simulator sim;
    ContinuousSystem& cs = *sim.GetContinuousSystem();
    if (cs.AllocateStates(1, 0, 0, 0) != 1) return run;
    double* rate = cs.GetModelSlices().independentRates;
    cs.GetInitialValueVector()[0] = 0;
    int next = 0;
    auto variable = [&](int rows) { return sim.GetVariable(next++, rows, 1, 0); };
    double* initInputs = variable(12);
    double* readInputs = variable(3);
    double* y = variable(1);
    double* target = variable(1);
    const double init[12] = {1, 6, 1, 0, 0, 0.05, 0.0, 1, 1, 1, 0, 0};
    std::copy(init, init + 12, initInputs);
    double one = 1, three = 3, twelve = 12;
    auto text = [&](const wchar_t* t) { return sim.AddStringConstant(t)->values; };
    auto call = [&](const wchar_t* function, double* operands, double* count, double* out, int block) {
        MyArray<double*> destinations, args;
        destinations.Add(out);
        for (double* operand : {text(L"Dorrel.dll"), text(function), operands, count, out, &one})
            args.Add(operand);
        return sim.AddInstructionList(block, L"dll", destinations, args, 3) != nullptr;
    };
    if (!call(L"DorrelInit", initInputs, &twelve, readInputs, kInitialBlockCode)) return run;
    sim.AddDynamicInstruction(L"sin", readInputs + 1, &sim.time, nullptr, 2);
    if (!call(L"DorrelRead", readInputs, &three, y, kDynamicBlockCode)) return run;
    sim.AddDynamicInstruction(L"mul", target, readInputs + 1, readInputs + 1, 3);
    sim.AddDynamicInstruction(L"add", target, target, sim.AddConstant(1.5)->values, 3);
    sim.AddDynamicInstruction(L"mul", target, target, sim.AddConstant(sign)->values, 3);
    sim.AddDynamicInstruction(L"sub", readInputs + 2, target, y, 4);
    sim.AddDynamicInstruction(L"mov", rate, sim.AddConstant(1)->values, nullptr, 5);

    RungeKutta4 method(&sim);
    method.StepSize = 0.01;
    sim.SetIntegrationMethod(&method);
    sim.startTime = 0;
    sim.finishTime = 200;
    run.initialized = sim.InitializeRun();
    if (!run.initialized) return run;
    run.id = readInputs[0];
    int result = 1, early = 0, late = 0;
    for (int guard = 0; guard < 100000 && result == 1; ++guard) {
        result = sim.DoStep();
        if (sim.time <= 0.2) {
            run.earlyError += std::fabs(readInputs[2]);
            ++early;
        } else if (sim.time >= 195) {
            run.lateError += std::fabs(readInputs[2]);
            ++late;
        }
    }
    run.earlyError /= early ? early : 1;
    run.lateError /= late ? late : 1;
    run.finished = result == 2;
    sim.GetModelLibraries()->TerminateAll();
    return run;
}

} // namespace

TEST(DorrelModel, AGeneratedSubmodelsErrorFalls) {
    const DorrelRun run = RunDorrelModel(1.0);
    ASSERT_EQ(run.initialized, 1);
    EXPECT_EQ(run.id, 0);
    EXPECT_TRUE(run.finished);
    EXPECT_GT(run.earlyError, 0.25);
    EXPECT_LT(run.lateError, 0.05) << run.earlyError;
}

TEST(DorrelModel, TwoModelsOnTwoThreadsKeepTheirOwnNetworks) {
    DorrelRun runs[2];
    std::thread first([&] { runs[0] = RunDorrelModel(1.0); });
    std::thread second([&] { runs[1] = RunDorrelModel(-1.0); });
    first.join();
    second.join();
    for (const DorrelRun& run : runs) {
        ASSERT_EQ(run.initialized, 1);
        EXPECT_EQ(run.id, 0);
        EXPECT_GT(run.earlyError, 0.25);
        EXPECT_LT(run.lateError, 0.05) << run.earlyError;
    }
}

// ShowEditor opens the editor modeless and answers 0; CloseEditor destroys
// it.
TEST_F(DorrelExports, TheEditorOpensModelessAndCloses) {
    EXPECT_EQ(ShowEditor(), 0);
    const std::vector<HWND> shown = testing_support::WindowsCaptioned(L"Dorrel Editor");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(IsWindowVisible(shown[0]));
    CloseEditor();
    EXPECT_TRUE(testing_support::WindowsCaptioned(L"Dorrel Editor").empty());
}

namespace {

// A library used as a mask only: its networks' table is never made.
struct DorrelMaskSuite {
    static constexpr const char* kModuleFile = "Dorrel.so";
};
using DorrelMaskOnly = testing_support::MaskModuleTest<DorrelMaskSuite>;

}  // namespace

// The program ends after this suite has unloaded the library; the release
// at exit makes no table there.
TEST_F(DorrelMaskOnly, TextsWithoutNetworks) {
    EXPECT_EQ(Get("GetTarskTypeText").rfind("type DorrelNetwork\n", 0), 0u);
}
