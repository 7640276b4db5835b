// The run-time exports of BSpline.so, called as a model's "dll" calls call
// them: through the library loaded by path, and from models that the engine
// runs, one of them on each of two threads at once.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/ContinuousSystem.h"
#include "engine/DllLibraryList.h"
#include "engine/InstructionBlock.h"
#include "engine/ModelCall.h"
#include "engine/RungeKuttaMethods.h"
#include "engine/Simulator.h"
#include "engine/SimulatorMessages.h"
#include "platform/text.h"
#include "testing/MaskLibrary.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

using ModelFunction = int (*)(double*, int, double*, int, int);
using EntryPoint = int (*)();

// The network vector of one input of ten splines on [0, 100] at order 2.
std::vector<double> TenSplines(double rate = 0.1, double load = 0) {
    return {1, 2, rate, 1, 0, 0, load, 0, 1, 0, 10, 100};
}

class BSplineExports : public ::testing::Test {
protected:
    static void SetUpTestSuite() { module = testing_support::LoadModuleBesideTests("BSpline.so"); }
    static void TearDownTestSuite() {
        if (module) FreeLibrary(module);
        module = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(module, nullptr);
        init = Export<ModelFunction>("BSplineInit");
        read = Export<ModelFunction>("BSplineRead");
        setName = Export<ModelFunction>("SetBSplineName");
        selects = Export<ModelFunction>("BSplineSetInputSelectsUpdate");
        ASSERT_EQ(Export<EntryPoint>("Initialize")(), 0);
    }
    void TearDown() override { Export<EntryPoint>("Terminate")(); }

    template <class F> static F Export(const char* name) { return testing_support::ModuleExport<F>(module, name); }

    // BSplineInit of a vector: the id it writes.
    double Init(std::vector<double> vector, int* result = nullptr) {
        double id = -7;
        const int r = init(vector.data(), int(vector.size()), &id, 1, 1);
        if (result) *result = r;
        return id;
    }
    // A network of weights 1 ... 11, loaded from a weight file.
    double InitWithWeights() {
        const std::string path = dir.write("w.wgt", "1 2 3 4 5 6 7 8 9 10 11");
        platform::ScriptedUiDriver driver;
        driver.File(platform::Utf8ToWide(path));
        platform::UiDriverScope scope(&driver);
        const double id = Init(TenSplines(0.1, 1));
        EXPECT_TRUE(driver.Finished());
        return id;
    }
    // BSplineRead of a vector: its result, with the output in *y.
    int Read(std::vector<double> in, double* y, int major = 0) {
        return read(in.data(), int(in.size()), y, 1, major);
    }

    static inline HMODULE module = nullptr;
    ModelFunction init = nullptr, read = nullptr, setName = nullptr, selects = nullptr;
    testing_support::TempDir dir;
};

} // namespace

TEST_F(BSplineExports, IdsCountFromZeroUntilTheTableIsEmptied) {
    EXPECT_EQ(Init(TenSplines()), 0);
    EXPECT_EQ(Init(TenSplines()), 1);
    EXPECT_EQ(Export<EntryPoint>("Terminate")(), 0);
    EXPECT_EQ(Init(TenSplines()), 0);
    EXPECT_EQ(Export<EntryPoint>("InitializeRun")(), 0);
    EXPECT_EQ(Init(TenSplines()), 0);
    EXPECT_EQ(Export<EntryPoint>("TerminateRun")(), 0);
    EXPECT_EQ(Init(TenSplines()), 0);
}

TEST_F(BSplineExports, SevenElementsLeaveANetworkThatIsNotSetUp) {
    int result = 0;
    std::vector<double> seven = TenSplines();
    seven.resize(7);
    EXPECT_EQ(Init(seven, &result), 0);
    EXPECT_EQ(result, 1);
    double y = -1;
    EXPECT_EQ(Read({0, 0.1, 1, 25}, &y, 1), 0);
    EXPECT_EQ(y, 0.0);
    y = -1;
    EXPECT_EQ(Read({0.1, 1, 25}, &y, 1), 0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(Init(TenSplines(), &result), 1);
    EXPECT_EQ(result, 0);
}

// With one network, d + 3 elements carry the id in front and d + 2 are the
// time, the error and the inputs; any other length is read without the id.
TEST_F(BSplineExports, OneNetworksTwoLayouts) {
    ASSERT_EQ(InitWithWeights(), 0);
    double y = 0;
    EXPECT_EQ(Read({0, 0.0, 0.0, 25}, &y), 0);
    EXPECT_DOUBLE_EQ(y, 3.5);
    EXPECT_EQ(Read({0.0, 0.0, 25}, &y), 0);
    EXPECT_DOUBLE_EQ(y, 3.5);
    EXPECT_EQ(Read({0.0, 0.0, 0, 25, 99}, &y), 0);  // read without the id: the input is 0
    EXPECT_DOUBLE_EQ(y, 1.0);
    // Too short for either layout.
    y = -1;
    EXPECT_EQ(Read({0.0, 0.0}, &y), 1);
    EXPECT_EQ(y, -1.0);
    // No output slot: nothing is written, and the call succeeds.
    std::vector<double> in = {0, 0, 0, 25};
    EXPECT_EQ(read(in.data(), 4, nullptr, 0, 0), 0);
}

TEST_F(BSplineExports, BadIdsAndShortOrLyingVectorsAnswerOne) {
    double y = -1;
    EXPECT_EQ(Read({0, 0, 0, 25}, &y), 1);  // no network yet
    EXPECT_EQ(InitWithWeights(), 0);
    EXPECT_EQ(Init(TenSplines()), 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double id : {-1.0, 2.0, 2.5, 1e300, -1e300, nan}) {
        y = -1;
        EXPECT_EQ(Read({id, 0, 0, 25}, &y), 1) << id;
        EXPECT_EQ(y, -1.0) << id;
        double name[2] = {id, 0};
        EXPECT_EQ(setName(name, 2, nullptr, 0, 0), 1) << id;
        EXPECT_EQ(selects(name, 1, nullptr, 0, 0), 1) << id;
    }
    // With two networks the id is always read: 0.9 names network 0.
    EXPECT_EQ(Read({0.9, 0, 0, 25}, &y), 0);
    EXPECT_DOUBLE_EQ(y, 3.5);
    EXPECT_EQ(Read({1, 0, 0}, &y), 1);  // the input missing
    EXPECT_EQ(Read({}, &y), 1);
    EXPECT_EQ(read(nullptr, 4, &y, 1, 0), 1);
    EXPECT_EQ(read(nullptr, 0, &y, 1, 0), 1);
    double in[4] = {0, 0, 0, 25};
    EXPECT_EQ(read(in, 4, nullptr, 1, 0), 1);
    EXPECT_EQ(read(in, -3, &y, 1, 0), 1);
    double name[1] = {0};
    EXPECT_EQ(setName(name, 1, nullptr, 0, 0), 1);
    // BSplineInit refuses to make a network it cannot hand back.
    std::vector<double> vector = TenSplines();
    EXPECT_EQ(init(vector.data(), int(vector.size()), nullptr, 0, 0), 1);
    EXPECT_EQ(init(nullptr, 12, &y, 1, 0), 1);
    EXPECT_EQ(Init(TenSplines()), 2);
    // Lying vectors: counts that the elements present do not hold.
    for (std::vector<double> lying : std::vector<std::vector<double>>{
             {1e9, 2, 0.1, 1, 0, 0, 0, 0, 1, 0, 10, 100},
             {1, 2, 0.1, 1, 0, 0, 0, 0, 1e9, 0, 10, 100},
             {1, 2, 0.1, 1, 0, 0, 0, 0, 2, 0, 10, 100},
             {2, 25, 0.1, 1, 0, 0, 0, 0, 1, 0, 2e9, 100, 1, 0, 2e9, 100},
             {1, 2, 0.1, 1, 0, 0, 0, 0, -1, 0, 10, 100}}) {
        int result = 0;
        const double id = Init(lying, &result);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(Read({id, 0, 1, 25}, &y, 1), 0);
        EXPECT_EQ(y, 0.0);
    }
}

TEST_F(BSplineExports, AnInputAboveTheUpperBoundIsTakenJustBelowIt) {
    ASSERT_EQ(InitWithWeights(), 0);
    double below = 0, at = 0, above = 0;
    EXPECT_EQ(Read({0, 0, 0, std::nextafter(100.0, 0.0)}, &below), 0);
    EXPECT_EQ(Read({0, 0, 0, 100}, &at), 0);
    EXPECT_EQ(Read({0, 0, 0, 1e308}, &above), 0);
    EXPECT_NEAR(below, 11.0, 1e-12);
    EXPECT_EQ(at, below);
    EXPECT_EQ(above, below);
}

// In learn-select mode the network learns on the select values' active
// combinations of the same step, while its output is at the inputs.
TEST_F(BSplineExports, LearnSelectModeLearnsWhereTheSelectValuesPoint) {
    ASSERT_EQ(Init(TenSplines(1.0)), 0);
    double id[1] = {0};
    EXPECT_EQ(selects(id, 1, nullptr, 0, 0), 0);
    double y = -1;
    EXPECT_EQ(Read({0, 0.0, 1.0, 25, 75}, &y, 1), 0);  // the first evaluation: no learning
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(Read({0, 0.1, 1.0, 25, 75}, &y, 1), 0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(Read({0, 0.2, 0.0, 75, 75}, &y, 0), 0);
    EXPECT_DOUBLE_EQ(y, 0.5);
}

TEST_F(BSplineExports, TheNameReachesTheDialogTitles) {
    ASSERT_EQ(Init({1, 2, 0.1, 1, 0, 0, 0, 1, 1, 0, 10, 100}), 0);
    const char* name = "Valve";
    double in[2] = {0, 0};
    SetTextSlot(in + 1, name);
    EXPECT_EQ(setName(in, 2, nullptr, 0, 0), 0);
    platform::ScriptedUiDriver driver;
    driver.CancelFile();
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(Export<EntryPoint>("Terminate")(), 0);
    ASSERT_EQ(driver.Events().size(), 1u);
    EXPECT_EQ(driver.Events()[0].caption, L"Save Weight File for \"Valve\"");
}

namespace {

struct BSplineSuite {
    static constexpr const char* kModuleFile = "BSpline.so";
};
using BSplineMask = testing_support::MaskModuleTest<BSplineSuite>;

}  // namespace

// The editor is the mask interface's: ShowEditor makes a new shown window
// (answering 0), the next one replaces it and CloseEditor destroys it; OK
// posts the ready message once and the texts then follow the edit.
TEST_F(BSplineMask, TheEditorOpensModelessAndOkChangesTheTexts) {
    constexpr UINT kReady = WM_APP + 5;
    HWND host = CreateWindowExW(0, L"Static", L"host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    RegisterReadyMessage(host, kReady, 1, 2);
    EXPECT_EQ(ShowEditor(), 0);
    std::vector<HWND> shown = testing_support::WindowsCaptioned(L"Veltra BSpline Editor");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(IsWindowVisible(shown[0]));
    EXPECT_EQ(ShowEditor(), 0);
    const std::vector<HWND> again = testing_support::WindowsCaptioned(L"Veltra BSpline Editor");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_FALSE(IsWindow(shown[0]) && shown[0] != again[0]);
    platform::user::Click(again[0], 1001);  // Add Input
    platform::user::Click(again[0], IDOK);
    WPARAM w = 0;
    LPARAM l = 0;
    EXPECT_EQ(testing_support::TakePostedMessages(host, kReady, &w, &l), 1);
    EXPECT_EQ(Get("GetTarskTypeText"),
              "type BSplineNetwork\n ports\nsignal in error;\nsignal in Input1;\nsignal in Input2;\n"
              "signal out output;\nend;\n");
    CloseEditor();
    EXPECT_TRUE(testing_support::WindowsCaptioned(L"Veltra BSpline Editor").empty());
    // Back to the fresh description for the other tests.
    Set("SetTarskImplementationText", "/*\nNetworkName\t\"BSplineNetwork\"\nInputNumber\t1\nInputName\t\"Input1\"\n"
                                      "RegionNumber\t1\nLower\t0\nUpper\t100\nNumberOfSplines\t10\nRegionEnd\n"
                                      "InputEnd\nNetworkEnd\n*/\n");
    RegisterReadyMessage(nullptr, 0, 0, 0);
    DestroyWindow(host);
}
